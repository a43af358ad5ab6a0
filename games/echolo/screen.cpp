// Echolo's screen: the picture of the twelve objects, the marks of a wrong click, the progress
// text, the buttons, the status box and the help panel; and the frames of a playback and of the
// feedback after a correct click.
#include "echolo.h"

#include "framework.h"

#include <array>
#include <string>

namespace echolo {

void echolo_draw_screen() {
    DrawImageFrame(shadow_image, 0, 0);
    if (wrong_object != 0) {
        SetDrawColor(255, 0, 0);
        const int kept_mode = GetBlendMode();
        SetBlendMode(BlendTranslucent);
        SetDrawOpacity(0.5f);
        DrawImageFrame(cross_image, cell_x[wrong_object], cell_y[wrong_object]);
        SetDrawColor(0, 255, 0);
        SetDrawOpacity(0.6f);
        DrawImageFrame(box_image, cell_x[expected_object], cell_y[expected_object]);
        SetBlendMode(kept_mode);
        SetDrawOpacity(1);
        SetDrawColor(255, 255, 255);
    }
    draw_progress();
    draw_buttons();
    // A status message closes the help panel.
    if (!status_message.empty()) {
        help_shown = 0;
        message_box("", 0);
    }
    if (help_shown == 1) echolo_help();
}

void draw_progress() {
    if (step_pos <= 0) return;
    const std::string text = std::to_string(step_pos) + " out of " + std::to_string(sequence_length);
    SelectFont(progress_font);
    SetDrawColor(0, 0, 0);
    draw_text_shadowed(text, 32, 542, 0, 0, 0);
    SetDrawColor(255, 255, 192);
    draw_text_shadowed(text, 30, 540, 0, 0, 0);
    SetDrawColor(255, 255, 255);
}

void echolo_help() {
    static const std::array<std::string, 10> lines = {
        "ECHOLO", "", "Your task is to repeat", "the sequence of objects", "by clicking on them.", "",
        "Click on the help button to clear this display.", "", "", "",
    };
    draw_help_panel(lines, 128, 0, 0, 104, 69, 591, 324, 0.8f, 0);
}

void show_sequence() {
    const int n = sequence_length;
    DrawImageFrame(faded_image, 0, 0);
    draw_buttons();
    PresentFrame(-1);
    pause_millis(1000);
    for (int i = 1; i <= n; ++i) {
        const int k = object_sequence[i];
        DrawImageFrame(faded_image, 0, 0);
        DrawImageFrame(glow_strip, cell_x[k], cell_y[k], k - 1);
        draw_buttons();
        PresentFrame(-1);
        if (KeyHitCount(KeyEscape) > 0) ExitProgram();
        pause_millis(2000);
    }
    input_on = 1;
    wrong_object = 0;
    expected_object = 0;
    set_buttons_active("again", 1);
}

void click_feedback(int frame) {
    DrawImageFrame(shadow_image, 0, 0);
    DrawImageFrame(glow_strip, cell_x[frame + 1], cell_y[frame + 1], frame);
    draw_progress();
    draw_buttons();
    PresentFrame(-1);
    pause_millis(200);
    // A completed pass keeps its count on the plain picture for a second before the next playback.
    if (step_pos == sequence_length) {
        DrawImageFrame(shadow_image, 0, 0);
        draw_progress();
        draw_buttons();
        PresentFrame(-1);
        pause_millis(1000);
    }
}

}  // namespace echolo
