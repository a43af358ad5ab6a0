// Numbrook's screen: the background, the fanned piles, the board with its tiles and red target
// numbers, the score, the buttons, the help panel and the status box over it.
#include "numbrook.h"

#include "framework.h"

#include <array>
#include <string>

namespace numbrook {

Image bgd_image, glow_image, tiles_image;

namespace {

// Each tile overwrites the pile's x and y, so after the loop they hold the top tile's corner, the
// one numbrook_board_click tests. Pile 3 with 8 tiles starts at y 10 + 64 * 2 = 138 and ends at x
// 10 + 20 * 7 = 150, y 138 + 7 = 145. An empty pile keeps its old position, which is harmless
// because the click skips piles with n at 0.
void draw_piles() {
    for (int i = 1; i <= 9; ++i) {
        last_tile_type& pile = *tile_piles[i];
        const int base_y = pile_y + pile_step * (i - 1);
        for (int k = 1; k <= pile.n; ++k) {
            pile.x = pile_x + fan_dx * (k - 1);
            pile.y = base_y + fan_dy * (k - 1);
            DrawImageFrame(tiles_image, pile.x, pile.y, i - 1);
        }
    }
}

void draw_board_cells() {
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
            const int v = board_cells[r][c];
            // A cell of 13 is a target and shows a red 3; a cell of 3 is a placed tile and uses
            // frame 2, as frames count from 0.
            if (v > 10) {
                SelectFont(target_font);
                SetDrawColor(255, 0, 0);
                draw_text_shadowed(std::to_string(v - 10), cell_x(c) + 28, cell_y(r) + 24, 1, 1, 1);
                SetDrawColor(255, 255, 255);
            } else if (v >= 1) {
                DrawImageFrame(tiles_image, cell_x(c), cell_y(r), v - 1);
            }
        }
}

void draw_score() {
    if (numbrook_score <= 0) return;
    SelectFont(score_font);
    SetDrawColor(255, 255, 192);
    draw_text_shadowed(std::to_string(numbrook_score), 720, 555, 1, 1, 1);
    SetDrawColor(255, 255, 255);
}

}  // namespace

// Later calls paint over earlier ones. The scoring flash calls this too, after the tile is on the
// board and held_tile is 0.
void numbrook_draw_screen() {
    DrawImageFrame(bgd_image, 0, 0);
    draw_piles();
    draw_board_cells();
    draw_score();
    draw_buttons();
    if (help_shown == 1) numbrook_help();
    // The status box lies over the help panel.
    if (!status_message.empty()) message_box("", 0);
}

void numbrook_help() {
    // The slots after the last one given stay blank.
    const std::array<std::string, 10> lines = {
        "NUMBROOK",
        "",
        "Click a tile to pick it up & click to put it down.",
        "Tiles must be touching and in numerical order",
        "or of the same value across the screen or down.",
        "You score when a tile goes on its own number.",
        "",
        "Click on the help button to clear this display.",
    };
    draw_help_panel(lines, 0, 90, 0, 76, 71, 644, 372, 0.8f, 0);
}

// Subtracting the grab offset keeps the tile under the pointer at the point where it was picked
// up.
void draw_pointer_or_tile() {
    if (held_tile != 0)
        DrawImageFrame(tiles_image, MousePosX() - grab_dx, MousePosY() - grab_dy, held_tile - 1);
    else
        draw_pointer();
}

// The scoring flash: the screen as it now stands, the glow over the cell, and a pause.
void glow_flash(int row, int column) {
    numbrook_draw_screen();
    const int kept_mode = GetBlendMode();
    SetBlendMode(BlendTranslucent);
    DrawImageFrame(glow_image, cell_x(column) - 30, cell_y(row) - 28);
    SetBlendMode(kept_mode);
    PresentFrame(-1);
    pause_millis(500);
}

}  // namespace numbrook
