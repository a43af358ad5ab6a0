// Ductory's rules: the random route generator and the laying of pieces along the route.
#include "ductory.h"

#include "framework.h"

namespace ductory {

int path_grid[path_rows + 2][path_cols + 2];
int prev_row = 1, prev_col = 0;
int cur_row = 1, cur_col = 1;
int finished = 0;
int misses = 0;
int perfect_shown = 0;

int path_neighbours(int row, int col) {
    int count = 0;
    if (row > 1 && path_grid[row - 1][col] > 0) ++count;
    if (row < path_rows && path_grid[row + 1][col] > 0) ++count;
    if (col > 1 && path_grid[row][col - 1] > 0) ++count;
    if (col < path_cols && path_grid[row][col + 1] > 0) ++count;
    return count;
}

int walk_step() {
    // A direction is drawn afresh on each try, repeats included, so a walk can give up even
    // when one way on was open; the caller then starts a new attempt.
    for (int tries = 0; tries < 20; ++tries) {
        int row = cur_row, col = cur_col;
        switch (RandomInRange(1, 4)) {
            case 1: --row; break;
            case 2: ++row; break;
            case 3: --col; break;
            default: ++col; break;
        }
        // Border cells hold -1, so the walk never leaves the playing area; touching only the
        // present cell keeps the route from running side by side with itself.
        if (path_grid[row][col] == 0 && path_neighbours(row, col) == 1) {
            cur_row = row;
            cur_col = col;
            path_grid[row][col] = 1;
            return 1;
        }
    }
    return 0;
}

int generate_path() {
    prev_row = 1;
    prev_col = 0;
    for (auto& line : path_grid)
        for (int& cell : line) cell = -1;
    for (int r = 1; r <= path_rows; ++r)
        for (int c = 1; c <= path_cols; ++c) path_grid[r][c] = 0;
    cur_row = 1;
    cur_col = 1;
    path_grid[1][1] = 1;
    for (int step = 0; step < 100; ++step) {
        if (walk_step() == 0) return 0;
        if (cur_row == path_rows && cur_col == path_cols) {
            cur_row = 1;
            cur_col = 1;
            path_grid[1][0] = 7;
            return 1;
        }
    }
    return 0;
}

void new_path() {
    while (generate_path() == 0) {
    }
    for (int r = 1; r <= path_rows; ++r)
        for (int c = 1; c <= path_cols; ++c) {
            int& cell = path_grid[r][c];
            if (cell == 0)
                cell = -1;
            else if (cell == 1)
                cell = 0;
        }
    finished = 0;
    misses = 0;
    perfect_shown = 0;
}

namespace {

enum Heading { moving_right, moving_left, moving_down, moving_up };

struct Lay {
    int drow, dcol;  // the next cell, relative to the current one
    int code;        // what the current cell holds once the piece is laid
};

// Rows: the heading on entering the cell; columns: pieces 1 (straight), 2 and 3 (the bends).
constexpr Lay lay_table[4][3] = {
    {{0, 1, 7}, {-1, 0, 5}, {1, 0, 9}},   // moving right
    {{0, -1, 7}, {1, 0, 8}, {-1, 0, 6}},  // moving left
    {{1, 0, 4}, {0, -1, 5}, {0, 1, 6}},   // moving down
    {{-1, 0, 4}, {0, 1, 8}, {0, -1, 9}},  // moving up
};

}  // namespace

void place_piece(int k) {
    // Once finished the current cell is the finish cell, whose neighbours lie outside the grid.
    if (finished != 0 || k < 1 || k > 3) return;
    Heading heading;
    if (cur_row == prev_row)
        heading = cur_col > prev_col ? moving_right : moving_left;
    else
        heading = cur_row > prev_row ? moving_down : moving_up;
    const Lay& lay = lay_table[heading][k - 1];
    const int next_row = cur_row + lay.drow, next_col = cur_col + lay.dcol;
    const bool into_finish = next_row == path_rows && next_col == path_cols + 1;
    // The route never runs side by side with itself, so the only empty neighbour is the next
    // route cell.
    if (path_grid[next_row][next_col] == 0 || into_finish) {
        path_grid[cur_row][cur_col] = lay.code;
        prev_row = cur_row;
        prev_col = cur_col;
        cur_row = next_row;
        cur_col = next_col;
        if (into_finish) {
            finished = 1;
            play_magic();
        }
    } else {
        play_beep();
        ++misses;
    }
}

bool perfect_flash_due() { return misses == 0 && finished == 1 && perfect_shown == 0; }

}  // namespace ductory
