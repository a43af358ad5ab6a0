// Glyphen's screen: the board with its tiles and cell frames, the offered letter, the score, the
// words of the last placement, the buttons, the status box and the help panel.
#include "framework.h"
#include "glyphen.h"

#include <array>
#include <string>

namespace glyphen {

namespace {

// A tile with its letter in navy lower case, centred a little above the tile's middle.
void draw_tile(int letter, int x, int y) {
    DrawImageFrame(tile_image, x, y);
    SelectFont(letter_font);
    SetDrawColor(0, 0, 70);
    draw_text_shadowed(CharToString(letter + 96), x + half_cell, y + half_cell - 10, 1, 1, 0);
    SetDrawColor(255, 255, 255);
}

// Pale yellow text over a black copy two pixels right and down.
void draw_lit_text(const std::string& text, int x, int y, int centre_x) {
    SetDrawColor(0, 0, 0);
    draw_text_shadowed(text, x + 2, y + 2, centre_x, 0, 0);
    SetDrawColor(255, 255, 192);
    draw_text_shadowed(text, x, y, centre_x, 0, 0);
    SetDrawColor(255, 255, 255);
}

}  // namespace

void draw_word_grid() {
    DrawImageFrame(bgd_image, 0, 0);
    DrawImageFrame(board_image, grid_x - 15, grid_y - 15);
    for (int i = 1; i <= grid_size; ++i)
        for (int j = 1; j <= grid_size; ++j) {
            const int x = grid_x + cell_size * (j - 1), y = grid_y + cell_size * (i - 1);
            if (grid[i][j] > 0) draw_tile(grid[i][j], x, y);
            const bool cursor = i == cursor_row && j == cursor_col;
            if (cursor)
                SetDrawColor(0, 255, 0);
            else
                SetDrawColor(87, 71, 181);
            draw_frame_inside(x, y, cell_size, cell_size, cursor ? 3 : 1);
            SetDrawColor(255, 255, 255);
        }
    if (current_letter > 0) draw_tile(current_letter, 640, 120);
    SelectFont(score_font);
    if (total_score() > 0) draw_lit_text("Score: " + IntToString(total_score()), 618, 15, 0);
    // The list has no limit: a long one runs over the buttons and off the screen.
    int y = 218;
    for (int k = 1; k <= new_count; ++k, y += 44) draw_lit_text(ToLowerCase(new_words[k]), 685, y, 1);
    if (new_count > 0) draw_lit_text(IntToString(new_words_score()), 685, y, 1);
    draw_buttons();
    if (!status_message.empty()) message_box("", 0);
    if (help_shown == 1) draw_word_help();
}

void draw_word_help() {
    // The slots after the last one given stay blank.
    const std::array<std::string, 10> lines = {
        "GLYPHEN",
        "",
        "Click to place the letter on the grid.",
        "You score for any 3,4,5 or 6 letter words.",
        "One point per letter.",
        "You can take back the last letter by clicking on it.",
        "",
        "Click on the help button to clear this display.",
    };
    draw_help_panel(lines, 0, 128, 0, 78, 71, 648, 376, 0.8f, 0);
}

void show_placement_pause() {
    draw_word_grid();
    PresentFrame(-1);
    pause_millis(500);
}

}  // namespace glyphen
