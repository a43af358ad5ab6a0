// Quadrell's screen: the board, the stacks, the hint frame and the two displays of a refused
// placement, all drawn from the game's globals.
#include "quadrell.h"

#include "framework.h"

namespace quadrell {

int cell_x(int c) { return board_x + cell_pitch * (c - 1) + (c > 3 ? box_gap : 0) + (c > 6 ? box_gap : 0); }
int cell_y(int r) { return board_y + cell_pitch * (r - 1) + (r > 3 ? box_gap : 0) + (r > 6 ? box_gap : 0); }
int stack_y(int d) { return board_y - 6 + (cell_pitch - 1) * (d - 1); }
int stack_tile_x(int k) { return 5 + 17 * (k - 1); }

static void draw_grid() { DrawImageFrame(grid_image, 204, 2); }

static void draw_hint_frame() {
    const int x = cell_x(hint_cell.c), y = cell_y(hint_cell.r);
    SetDrawColor(0, 0, 0);
    draw_frame_outside(x, y, 60, 60, 7);
    SetDrawColor(0, 255, 0);
    draw_frame_inside(x, y, 60, 60, 2);
    draw_frame_outside(x - 7, y - 7, 74, 74, 2);
    SetDrawColor(255, 255, 255);
}

// The caller's colour tints the tiles and the glow.
void draw_number_board() {
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            const int d = board_digits[r][c];
            if (d == 0) continue;
            DrawImageFrame(given_cells[r][c] ? tiles1_image : tiles2_image, cell_x(c), cell_y(r),
                           symbol_map[d]);
        }
    if (glow_cell.r > 0) {
        const int mode = GetBlendMode();
        SetBlendMode(BlendTranslucent);
        DrawImageFrame(glow_image, cell_x(glow_cell.c) - 36, cell_y(glow_cell.r) - 36);
        SetBlendMode(mode);
    }
    if (hint_cell.r > 0) draw_hint_frame();
}

void draw_stacks() {
    for (int d = 1; d <= 9; ++d)
        for (int k = 1; k <= stack_count[d]; ++k)
            DrawImageFrame(tiles2_image, stack_tile_x(k), stack_y(d), symbol_map[d]);
}

void draw_number_screen() {
    SetClearColor(40, 40, 40);
    ClearScreen();
    draw_grid();
    draw_number_board();
    draw_stacks();
    draw_buttons();
    if (status_message != "") message_box("", 0);
}

// The board goes red and the clashing tiles stand out in full colour, in the given tiles' look.
void draw_conflicts() {
    SetClearColor(40, 40, 40);
    ClearScreen();
    draw_stacks();
    SetDrawColor(200, 0, 0);
    draw_grid();
    draw_number_board();
    SetDrawColor(255, 255, 255);
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (conflict_marks[r][c] == 1)
                DrawImageFrame(tiles1_image, cell_x(c), cell_y(r), symbol_map[board_digits[r][c]]);
}

// The board dims and every other place the carried digit could go shows green.
void draw_alternatives() {
    SetClearColor(40, 40, 40);
    ClearScreen();
    draw_grid();
    draw_stacks();
    SetDrawColor(80, 80, 80);
    draw_number_board();
    SetDrawColor(0, 200, 0);
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (alternative_marks[r][c] == 1) FillRect(cell_x(c), cell_y(r), 60, 60);
    SetDrawColor(255, 255, 255);
}

}  // namespace quadrell
