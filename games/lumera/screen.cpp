// Lumera's screen: the stacked layers with their shadows, or the finished picture centred, the
// buttons, the status box and the help panel.
#include "framework.h"
#include "lumera.h"

#include <array>
#include <string>

namespace lumera {

void draw_screen() {
    SetClearColor(0, 0, 128);
    ClearScreen();
    if (solved == 1) {
        const int w = GetImageWidth(picture_image);
        const int h = GetImageHeight(picture_image);
        const int x0 = 400 - w / 2;
        const int y0 = 300 - h / 2;
        DrawImageFrame(picture_image, static_cast<float>(x0), static_cast<float>(y0));
        SetDrawColor(255, 255, 255);
        draw_frame_inside(x0, y0, w, h, 1);
    } else {
        for (int i = 1; i <= 9; ++i) draw_layer(stack_order[i]);
    }
    draw_buttons();
    if (!status_message.empty()) message_box("", 0);
    if (help_shown == 1) draw_layers_help();
}

void draw_layers_help() {
    // The slots after the last one given stay blank.
    const std::array<std::string, 10> lines = {
        "LUMERA",
        "",
        "Stack the pieces one on top of the other",
        "so the complete picture is visible.",
        "",
        "Click on the help button to clear this display.",
    };
    draw_help_panel(lines, 128, 0, 0, 104, 69, 591, 300, 0.8f, 0);
}

}  // namespace lumera
