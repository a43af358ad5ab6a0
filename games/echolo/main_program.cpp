// Echolo's main program: start-up, the pictures, cells and buttons, and the event loop that
// hands clicks on objects to the answer check.
#include "echolo.h"

#include "framework.h"

#include <string>

namespace echolo {

// Start-up fills the cell table and resets the sequence state before the loop reads a click, since
// drawing, hit test and playback share both. A press then either starts, replays or resets a
// sequence, or goes to the answer check, which itself triggers the next playback after a completed
// pass. Playback blocks the loop and turns input on at its end.
Image shadow_image, box_image, cross_image, faded_image, glow_strip;
Font progress_font;
int help_shown = 0;

void echolo_setup() {
    shadow_image = load_required_image("images/echolo/shadow.png", 0);
    box_image = load_required_image("images/echolo/box.png", -1);
    cross_image = load_required_image("images/echolo/cross.png", -1);
    faded_image = load_required_image("images/echolo/faded.png", 0);
    glow_strip = load_required_strip("images/echolo/glow.png", cell_w, cell_h, 0, 12, -1);
    // Cells count from 1, row by row, so k = 6 lands at (200, 170); 0 stays free to mean no
    // object.
    int k = 1;
    for (int y : {0, 170, 340})
        for (int x : {0, 200, 400, 600}) {
            cell_x[k] = x;
            cell_y[k] = y;
            ++k;
        }
    add_button30("start", "start", 400, 563, 1, 1);
    // Shares its place with "start", so the two must not be active together.
    add_button30("again", "show me again", 400, 563, 0, 1);
    add_button30("help", "help", 552, 563, 1, 0);
    add_button30("new", "new round", 617, 563, 1, 0);
    add_button30("exit", "exit", 741, 563, 1, 0);
}

void start_echolo() {
    prologue_start("Echolo", "2.0");
    prologue_open_display(800, 600);
    prologue_pointer();
    prologue_resources();
    progress_font = LoadFontFile("fonts/Tahoma.ttf", 36, FontSmooth);
    // Entry 0 of step_clicks stays 0, which no object number equals, so a pass's first click is
    // never taken for a repeat.
    object_sequence.assign(100, 0);
    step_clicks.assign(100, 0);
    sequence_length = step_pos = input_on = wrong_object = expected_object = 0;
    for (int k = 0; k <= 12; ++k) cell_x[k] = cell_y[k] = 0;
    help_font = LoadFontFile("fonts/Arial.ttf", 28, FontSmooth);
    help_shown = 0;
    echolo_setup();
}

void echolo_main() {
    start_echolo();
    loop_head head{.draw = echolo_draw_screen, .help_shown = &help_shown};
    while (true) {
        // Echolo has no keys of its own.
        const loop_event event = next_loop_event(head);
        if (event.id != EventMouseDown || event.own == 0) continue;
        if (event.name.empty()) {
            check_answer();
        } else if (event.name == "start") {
            start_sequence();
            show_sequence();
        } else if (event.name == "again") {
            show_sequence();
        } else if (event.name == "new") {
            start_sequence();
            // Must follow start_sequence, which switches this button off; pressing it draws a
            // fresh first object.
            set_buttons_active("start", 1);
            set_buttons_active("again", 0);
        }
    }
}

}  // namespace echolo
