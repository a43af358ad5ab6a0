// Ductory's screen: the board with its route cells, the offered pieces, the misses line and the
// help panel, drawn from the game's state.
#include "ductory.h"

#include "framework.h"

#include <array>
#include <string>

namespace ductory {

namespace {

int cell_x(int col) { return grid_x - tile_size + col * tile_size; }
int cell_y(int row) { return grid_y + (row - 1) * tile_size; }

bool is_start(int r, int c) { return r == 1 && c == 0; }
bool is_finish(int r, int c) { return r == path_rows && c == path_cols + 1; }

// An empty or laid route cell: its stone, then the cell's pipes over it, edges blended.
void draw_route_cell(int r, int c) {
    DrawImageFrame(stone_image, cell_x(c), cell_y(r), stone_of(r, c));
    const int mode = GetBlendMode();
    SetBlendMode(BlendTranslucent);
    DrawImageFrame(tile_images[path_grid[r][c]], cell_x(c), cell_y(r));
    SetBlendMode(mode);
}

}  // namespace

// 7 a row and 3 a column: since none of 3, 7, 7 + 3 and 7 - 3 is a multiple of the count, no
// cell shares its stone with any of its eight neighbours.
int stone_of(int row, int col) { return (7 * row + 3 * col) % stone_count; }

void draw_board_cells() {
    DrawImageFrame(bgd_image, 0, 0);
    // All frames first: each reaches 4 pixels into its neighbours, and the cells drawn next
    // cover those parts again, so only the route's outline stays framed.
    for (int r = 1; r <= path_rows; ++r)
        for (int c = 0; c <= path_cols + 1; ++c)
            if (path_grid[r][c] > -1 || is_finish(r, c)) {
                SetDrawColor(128, 0, 0);
                draw_frame_outside(cell_x(c), cell_y(r), tile_size, tile_size, 4);
                SetDrawColor(255, 255, 255);
            }
    for (int r = 1; r <= path_rows; ++r)
        for (int c = 0; c <= path_cols + 1; ++c) {
            if (is_start(r, c))
                DrawImageFrame(start_image, cell_x(c), cell_y(r));
            else if (is_finish(r, c))
                DrawImageFrame(finish_image, cell_x(c), cell_y(r));
            else if (path_grid[r][c] > -1)
                draw_route_cell(r, c);
        }
}

void draw_board_overlays() {
    if (finished == 0) {
        SetDrawColor(0, 255, 0);
        draw_frame_inside(cell_x(cur_col), cell_y(cur_row), tile_size, tile_size, 4);
        SetDrawColor(255, 255, 255);
        for (int k = 1; k <= 3; ++k) {
            const int x = offer_x + (k - 1) * offer_step;
            DrawImageFrame(tile_images[k], x, offer_y);
            SetDrawColor(128, 0, 0);
            draw_frame_outside(x, offer_y, tile_size, tile_size, 4);
            SetDrawColor(255, 255, 255);
        }
    }
    if (misses > 0) {
        SelectFont(status_font);
        SetDrawColor(0, 0, 0);
        draw_text_shadowed("misses: " + std::to_string(misses), 400, 5, 1, 0, 0);
        SetDrawColor(255, 255, 255);
    }
    draw_buttons();
    if (!status_message.empty()) message_box("", 0);
    if (help_shown == 1) draw_path_help();
}

void draw_board() {
    draw_board_cells();
    draw_board_overlays();
}

void draw_path_help() {
    // The slots after the last one given stay blank.
    const std::array<std::string, 10> lines = {
        "DUCTORY",
        "",
        "Click on one of the three pieces",
        "at the bottom of the screen.",
        "",
        "Click on the help button to clear this display.",
    };
    draw_help_panel(lines, 0, 0, 128, 104, 69, 591, 300, 0.8f, 0);
}

}  // namespace ductory
