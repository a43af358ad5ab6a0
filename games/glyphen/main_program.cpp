// Glyphen's main program: start-up, the pictures and buttons, and the event loop.
#include "framework.h"
#include "glyphen.h"

#include <string>

namespace glyphen {

Font letter_font, score_font;
Image bgd_image, board_image, tile_image;
int help_shown = 0;

void setup_word_grid() {
    bgd_image = load_required_image("images/grid/bgd.png", 0);
    board_image = load_required_image("images/grid/board.png", 0);
    tile_image = load_required_image("images/grid/tile.png", 0);
    add_button30("help", "help", 693, 490, 1, 1);
    add_button30("new", "new round", 693, 525, 1, 1);
    add_button30("exit", "exit", 693, 560, 1, 1);
}

namespace {

// The globals made at start-up: no list open yet, empty word lists and grid.
void make_game_globals() {
    for (int n = 0; n < 25; ++n) {
        word_streams[n] = nullptr;
        word_counts[n] = 0;
    }
    letter_font = LoadFontFile("fonts/Tahoma.ttf", 72, FontSmooth);
    score_font = LoadFontFile("fonts/Tahoma.ttf", 36, FontSmooth);
    for (int i = 0; i < word_slots; ++i) {
        found_words[i] = "";
        previous_words[i] = "";
        new_words[i] = "";
    }
    found_count = previous_count = new_count = 0;
    half_cell = cell_size / 2;
    for (auto& row : grid)
        for (int& cell : row) cell = 0;
    saved_letter = 0;
    help_font = LoadFontFile("fonts/Arial.ttf", 28, FontSmooth);
    help_shown = 0;
}

}  // namespace

void start_glyphen() {
    prologue_start("Glyphen", "2.1");
    prologue_open_display(800, 600);
    prologue_pointer();
    prologue_resources();
    make_game_globals();  // no tick timer: the screen is redrawn only after an event
    setup_word_grid();
    new_round();
}

void word_grid_main() {
    start_glyphen();
    loop_head head{.draw = draw_word_grid, .help_shown = &help_shown};
    while (true) {
        const loop_event event = next_loop_event(head);
        if (event.own == 0) continue;
        if (event.id == EventKeyDown) {
            if (event.data == 'N') new_round();
        } else if (event.name == "new") {
            new_round();
        } else if (event.name.empty() && placed_count < grid_size * grid_size &&
                   grid_cell_at_mouse() == 1) {
            place_letter();  // the help panel does not stand in the way
        }
    }
}

}  // namespace glyphen
