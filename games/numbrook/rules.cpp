// Numbrook's rules: the deal of targets, picking a tile off its pile, putting it down under the
// touching-and-order rule, scoring on its own target, and removing targets no tile can take.
#include "numbrook.h"

#include "framework.h"

namespace numbrook {

std::shared_ptr<last_tile_type> tile_piles[10];
int board_cells[10][10] = {};
int held_tile = 0;
int grab_dx = 0, grab_dy = 0;
int numbrook_score = 0;
int first_move = 1;
Image bgd_image, glow_image, tiles_image;

void numbrook_setup() {
    bgd_image = load_required_image("images/numbrook/bgd.png", -1);
    glow_image = load_required_image("images/numbrook/glow.png", -1);
    tiles_image = load_required_strip("images/numbrook/tiles.png", 55, 55, 0, 9, 0);
    add_button50("help", "help", 260, 540, 1, 0);
    add_button50("new", "new round", 367, 540, 1, 0);
    add_button50("exit", "exit", 542, 540, 1, 0);
    for (int i = 1; i <= 9; ++i) tile_piles[i] = std::make_shared<last_tile_type>();
}

namespace {

bool board_has_empty_cell() {
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            if (board_cells[r][c] == 0) return true;
    return false;
}

// Sweeps the board row by row, dealing a target to a free cell with chance 2 in 7, until the
// dealt numbers pass the limit. A board already full of targets ends the deal, since no sweep
// could add another.
void deal_targets() {
    int sum = 0;
    while (true) {
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c) {
                const int d = RandomInRange(1, 7);
                if (d < 3 && board_cells[r][c] == 0) {
                    const int a = RandomInRange(1, 9);
                    board_cells[r][c] = a + 10;
                    sum += a;
                    if (sum > target_sum_limit) return;
                }
            }
        if (!board_has_empty_cell()) return;
    }
}

// A placed tile's number, or 0 for an empty cell, a target or the border.
int placed_number(int row, int column) {
    const int v = board_cells[row][column];
    return v >= 1 && v <= 9 ? v : 0;
}

// Reading left to right and top to bottom, numbers stay or rise by one, and 9 is followed by 1.
bool follows(int before, int after) {
    return after == before || after == before + 1 || (before == 9 && after == 1);
}

}  // namespace

void numbrook_new_round() {
    for (int i = 1; i <= 9; ++i) tile_piles[i]->n = 8;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) board_cells[r][c] = 0;
    deal_targets();
    held_tile = 0;
    numbrook_score = 0;
    first_move = 1;
}

void numbrook_board_click() {
    if (held_tile != 0) {
        put_down_tile();
        return;
    }
    for (int i = 1; i <= 9; ++i) {
        last_tile_type& pile = *tile_piles[i];
        if (pile.n == 0) continue;
        if (mouse_in_rect(pile.x, pile.y, pile.x + hit_span, pile.y + hit_span)) {
            held_tile = i;
            pile.n -= 1;
            grab_dx = MousePosX() - pile.x;
            grab_dy = MousePosY() - pile.y;
            return;
        }
    }
}

namespace {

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

}  // namespace

void put_down_tile() {
    const int centre_x = MousePosX() - grab_dx + 28;
    const int centre_y = MousePosY() - grab_dy + 28;
    int row = 0, column = 0;
    for (int r = 1; r <= 8 && row == 0; ++r)
        for (int c = 1; c <= 8; ++c)
            if (point_in_rect(centre_x, centre_y, cell_x(c), cell_y(r), cell_x(c) + hit_span,
                              cell_y(r) + hit_span)) {
                row = r;
                column = c;
                break;
            }
    if (row == 0) {
        tile_piles[held_tile]->n += 1;
        held_tile = 0;
        return;
    }
    const int cell = board_cells[row][column];
    if (cell >= 1 && cell <= 9) {
        play_beep();
        return;
    }
    const bool allowed = first_move == 1 || can_place_tile(row, column, held_tile) == 1;
    if (!allowed) {
        play_beep();
        return;
    }
    first_move = 0;
    const int number = held_tile;
    board_cells[row][column] = number;
    held_tile = 0;
    if (cell == 0) {
        prune_targets(row, column);
    } else if (cell - 10 == number) {
        play_magic();
        numbrook_score += number;
        glow_flash(row, column);
        prune_targets(row, column);
    }
    // A target of another number is simply covered: no sound, no score, no removal.
}

int can_place_tile(int row, int column, int n) {
    struct Neighbour {
        int row, column;
        bool before;   // before the cell in reading order (left or up)
    };
    const Neighbour neighbours[] = {{row, column - 1, true},
                                    {row, column + 1, false},
                                    {row - 1, column, true},
                                    {row + 1, column, false}};
    int counted = 0;
    for (const Neighbour& nb : neighbours) {
        const int v = placed_number(nb.row, nb.column);
        if (v == 0) continue;
        ++counted;
        if (!(nb.before ? follows(v, n) : follows(n, v))) return 0;
    }
    return counted > 0 ? 1 : 0;
}

void prune_targets(int row, int column) {
    const int around[4][2] = {{row - 1, column}, {row, column + 1}, {row + 1, column}, {row, column - 1}};
    for (const auto& [r, c] : around) {
        const int v = board_cells[r][c];
        if (v > 10 && can_place_tile(r, c, v - 10) == 0) board_cells[r][c] = 0;
    }
}

}  // namespace numbrook
