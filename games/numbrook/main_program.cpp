// Numbrook's main program: start-up with the game's fonts and arrays, then the event loop with
// the N key, the buttons and the board click.
#include "numbrook.h"

#include "framework.h"

#include <string>

namespace numbrook {

// Start-up opens the display, loads fonts and pictures, and deals the first round. An endless loop
// then takes one event at a time and passes it to the new-round or board-click routine. Drawing
// goes through the callbacks in the loop head.
Font target_font, score_font;
int help_shown = 0;

void numbrook_setup() {
    bgd_image = load_required_image("images/numbrook/bgd.png", -1);
    glow_image = load_required_image("images/numbrook/glow.png", -1);
    tiles_image = load_required_strip("images/numbrook/tiles.png", 55, 55, 0, 9, 0);
    add_button50("help", "help", 260, 540, 1, 0);
    add_button50("new", "new round", 367, 540, 1, 0);
    add_button50("exit", "exit", 542, 540, 1, 0);
    make_tile_piles();
}

void start_numbrook() {
    prologue_start("Numbrook", "2.0");
    prologue_open_display(800, 600);
    prologue_pointer();
    prologue_resources();
    target_font = LoadFontFile("fonts/Tahoma.ttf", 45, FontSmooth);
    score_font = LoadFontFile("fonts/Tahoma.ttf", 72, FontSmooth);
    for (auto& pile : tile_piles) pile.reset();
    // Covers the border rows and columns 0 and 9 too; play never writes them, so they stay 0.
    for (auto& row : board_cells)
        for (int& cell : row) cell = 0;
    help_font = LoadFontFile("fonts/Arial.ttf", 28, FontSmooth);
    help_shown = 0;
    // Must precede the round: the piles are null after the reset until make_tile_piles runs in
    // here.
    numbrook_setup();
    numbrook_new_round();
}

void numbrook_main() {
    start_numbrook();
    loop_head head{.draw = numbrook_draw_screen, .pointer = draw_pointer_or_tile,
                   .help_shown = &help_shown};
    while (true) {
        const loop_event event = next_loop_event(head);
        if (event.own == 0) continue;
        if (event.id == EventKeyDown) {
            if (event.data == 78) numbrook_new_round();
        } else if (event.name == "new") {
            numbrook_new_round();
        } else if (event.name.empty()) {
            numbrook_board_click();
        }
    }
}

}  // namespace numbrook
