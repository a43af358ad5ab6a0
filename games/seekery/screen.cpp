// Seekery's scene: the objects on dark red, the count still to find and the name to look for,
// the buttons, the help panel and the status box over it.
#include "seekery.h"

#include "framework.h"

#include <array>
#include <string>

namespace seekery {

void seekery_draw_scene() {
    const int kept_mode = GetBlendMode();
    SetClearColor(128, 0, 0);
    ClearScreen();
    SetBlendMode(BlendTranslucent);
    for (int i = 1; i <= num_objects; ++i) {
        const seekery_type& object = *seekery_objects[i];
        if (object.visible != 0) DrawImageFrame(object.img, object.x, object.y, 0);
    }
    SetBlendMode(kept_mode);
    SelectFont(name_font);
    SetDrawColor(255, 255, 192);
    std::string text = "Well done!";
    if (targets_found < num_targets) {
        draw_text_shadowed(std::to_string(num_targets - targets_found), 10, 650, 0, 0, 1);
        text = seekery_objects[current_target]->name;
    }
    draw_text_shadowed(text, 512, 650, 1, 0, 1);
    SetDrawColor(255, 255, 255);
    draw_buttons();
    if (help_shown == 1) seekery_help();
    // The status box lies over the help panel.
    if (!status_message.empty()) message_box("", 0);
}

void seekery_help() {
    // The slots after the last one given stay blank.
    const std::array<std::string, 10> lines = {
        "SEEKERY OBJECTS",
        "",
        "The number tells you how many objects.",
        "",
        "Click on the named object.",
        "",
        "Click anywhere if you can't find it.",
        "",
        "Click on the help button to clear this display.",
    };
    draw_help_panel(lines, 0, 0, 128, 202, 153, 618, 414, 0.8f, 0);
}

void show_find_glow(const seekery_type& target) {
    const int kept_mode = GetBlendMode();
    SetBlendMode(BlendTranslucent);
    DrawImageFrame(target.glow, target.x - glow_offset, target.y - glow_offset, 0);
    SetBlendMode(kept_mode);
    PresentFrame(1);
    pause_millis(500);
}

}  // namespace seekery
