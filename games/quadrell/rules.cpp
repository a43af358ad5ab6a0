// Quadrell's rules: the five stored puzzles, a new game with its disguise, the fit, forced-place
// and forced-digit tests, the hint and the end-of-game test. Nothing here draws.
#include "quadrell.h"

#include "framework.h"

#include <utility>

namespace quadrell {

// clang-format off
const int number_puzzles[6][81] = {
    {},
    // Three rows a line, each puzzle row by row.
    {0,0,1, 0,0,0, 6,0,0,  0,5,0, 0,3,0, 0,7,0,  9,0,0, 1,0,6, 0,0,4,
     0,0,2, 0,7,0, 8,0,0,  0,7,0, 4,0,3, 0,9,0,  0,0,4, 0,1,0, 2,0,0,
     5,0,0, 7,0,9, 0,0,2,  0,1,0, 0,6,0, 0,3,0,  0,0,9, 0,0,0, 5,0,0},
    {9,7,0, 3,0,4, 0,6,5,  0,2,0, 5,0,6, 0,8,0,  0,0,0, 0,0,0, 0,0,0,
     0,0,5, 8,0,2, 9,0,0,  0,0,2, 0,4,0, 3,0,0,  0,0,8, 7,0,5, 1,0,0,
     0,0,0, 0,0,0, 0,0,0,  0,6,0, 2,0,8, 0,3,0,  8,4,0, 1,0,9, 0,2,7},
    {0,9,8, 5,0,0, 2,0,0,  1,0,0, 0,0,0, 0,0,4,  0,5,0, 0,0,0, 0,3,0,
     0,0,2, 6,4,3, 1,0,0,  0,0,0, 9,0,8, 0,0,0,  0,0,7, 1,5,2, 6,0,0,
     0,7,0, 0,0,0, 0,8,0,  2,0,0, 0,0,0, 0,0,7,  0,0,6, 0,0,1, 5,2,0},
    {3,0,2, 0,7,0, 5,0,4,  0,0,0, 0,0,0, 0,0,0,  0,0,6, 2,5,4, 0,0,0,
     0,9,0, 0,0,0, 6,0,0,  0,0,8, 9,6,5, 1,0,0,  0,0,5, 0,0,0, 0,2,0,
     0,0,0, 1,9,7, 8,0,0,  0,0,0, 0,0,0, 0,0,0,  5,0,7, 0,8,0, 2,0,6},
    {0,0,0, 0,4,1, 0,0,0,  0,6,0, 0,0,0, 2,0,0,  0,0,0, 0,0,0, 0,0,0,
     3,2,0, 6,0,0, 0,0,0,  0,0,0, 0,5,0, 0,4,1,  7,0,0, 0,0,0, 0,0,0,
     0,0,0, 2,0,0, 3,0,0,  0,4,8, 0,0,0, 0,0,0,  5,0,1, 0,0,0, 0,0,0},
};
// clang-format on

int board_digits[10][10];
int given_cells[10][10];
int stack_count[10];
int symbol_map[10];
int conflict_marks[10][10];
int alternative_marks[10][10];
int held_digit = 0;
rc_type hint_cell;
rc_type glow_cell;
int display_state = display_normal;
rc_type rc_cell;

// The disguise: two rows of a band, two columns of a stack, two stacks or two bands, five times.
// Every step keeps rows, columns and boxes whole, so the puzzle keeps its one solution.
static void pick_two_in_band(int& a, int& b) {
    a = RandomInRange(1, 3);
    b = RandomInRange(1, 3);
    const int band = RandomInRange(1, 3);
    const int offset = 3 * (band - 1);
    a += offset;
    b += offset;
}

static void pick_two_bands(int& d, int& e) {
    do {
        d = RandomInRange(1, 3);
        e = RandomInRange(1, 3);
    } while (d >= e);
}

void mix_grid() {
    for (int step = 1; step <= 5; ++step) {
        const int kind = RandomInRange(1, 4);
        int a = 0, b = 0;
        switch (kind) {
        case 1:
            pick_two_in_band(a, b);
            swap_rows(a, b);
            break;
        case 2:
            pick_two_in_band(a, b);
            swap_columns(a, b);
            break;
        case 3:
            pick_two_bands(a, b);
            for (int i = 1; i <= 3; ++i) swap_columns(3 * (a - 1) + i, 3 * (b - 1) + i);
            break;
        default:
            pick_two_bands(a, b);
            for (int i = 1; i <= 3; ++i) swap_rows(3 * (a - 1) + i, 3 * (b - 1) + i);
            break;
        }
    }
}

void swap_rows(int a, int b) {
    for (int c = 1; c <= 9; ++c) {
        std::swap(board_digits[a][c], board_digits[b][c]);
        std::swap(given_cells[a][c], given_cells[b][c]);
    }
}

void swap_columns(int a, int b) {
    for (int r = 1; r <= 9; ++r) {
        std::swap(board_digits[r][a], board_digits[r][b]);
        std::swap(given_cells[r][a], given_cells[r][b]);
    }
}

void new_number_game() {
    for (int d = 1; d <= 9; ++d) stack_count[d] = 9;
    const int p = RandomInRange(1, 5);
    int next = 0;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            board_digits[r][c] = 0;
            given_cells[r][c] = 0;
            const int v = number_puzzles[p][next++];
            if (v > 0) {
                board_digits[r][c] = v;
                given_cells[r][c] = 1;
                stack_count[v] -= 1;
            }
        }
    }
    held_digit = 0;  // the tile in the hand is dropped: the stacks were counted afresh
    shuffle_1_to_9(symbol_map);
    mix_grid();
    clear_conflicts();
    clear_alternatives();
    glow_cell.r = 0;
    display_state = display_normal;
    hint_cell.r = 0;
    set_buttons_active("new", 0);
    set_buttons_active("help", 1);
}

void clear_conflicts() {
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) conflict_marks[r][c] = 0;
}

void clear_alternatives() {
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) alternative_marks[r][c] = 0;
}

void box_origin(int r, int c) {
    for (int r0 = 1; r0 <= 7; r0 += 3)
        for (int c0 = 1; c0 <= 7; c0 += 3)
            if (r0 <= r && r < r0 + 3 && c0 <= c && c < c0 + 3) {
                rc_cell.r = r0;
                rc_cell.c = c0;
                return;
            }
}

// Every clashing cell is marked, not just the first; the cell itself is not looked at.
int digit_fits(int r, int c) {
    const int d = held_digit;
    clear_conflicts();
    int result = 1;
    for (int j = 1; j <= 9; ++j)
        if (j != c && board_digits[r][j] == d) {
            conflict_marks[r][j] = 1;
            result = 0;
        }
    for (int i = 1; i <= 9; ++i)
        if (i != r && board_digits[i][c] == d) {
            conflict_marks[i][c] = 1;
            result = 0;
        }
    box_origin(r, c);
    const int r0 = rc_cell.r, c0 = rc_cell.c;
    for (int i = r0; i < r0 + 3; ++i)
        for (int j = c0; j < c0 + 3; ++j)
            if (i != r && j != c && board_digits[i][j] == d) {
                conflict_marks[i][j] = 1;
                result = 0;
            }
    return result;
}

static bool can_go(int r, int c) { return board_digits[r][c] == 0 && digit_fits(r, c) == 1; }

// The row, the column and the box are tried in that order; the first without another place
// decides. On a refusal the marks hold every other place in all three.
int only_place(int r, int c) {
    clear_alternatives();
    bool found = false;
    for (int j = 1; j <= 9; ++j)
        if (j != c && can_go(r, j)) {
            alternative_marks[r][j] = 1;
            found = true;
        }
    if (!found) return 1;

    found = false;
    for (int i = 1; i <= 9; ++i)
        if (i != r && can_go(i, c)) {
            alternative_marks[i][c] = 1;
            found = true;
        }
    if (!found) {
        clear_alternatives();
        return 1;
    }

    found = false;
    box_origin(r, c);
    const int r0 = rc_cell.r, c0 = rc_cell.c;
    for (int i = r0; i < r0 + 3; ++i)
        for (int j = c0; j < c0 + 3; ++j)
            if ((i != r || j != c) && can_go(i, j)) {
                alternative_marks[i][j] = 1;
                found = true;
            }
    if (!found) {
        clear_alternatives();
        return 1;
    }
    return 0;
}

// Digits whose stacks are empty are all on the board, so they are no rivals for an empty cell.
int only_digit(int r, int c) {
    const int d = held_digit;
    for (int i = 1; i <= 9; ++i) {
        if (stack_count[i] <= 0 || i == d) continue;
        held_digit = i;
        const int f = digit_fits(r, c);
        held_digit = d;
        if (f == 1) return 0;
    }
    return 1;
}

// Counts stack tiles, not empty cells: with the last tile in the hand the game is over too.
int number_board_full() {
    for (int d = 1; d <= 9; ++d)
        if (stack_count[d] > 0) return 0;
    set_buttons_active("new", 1);
    set_buttons_active("help", 0);
    return 1;
}

// The hint: the first digit, cells in row order and digits upwards, that fits its cell and has
// no other place in the row, the column or the box. The tile comes from the stack, not the hand.
int show_me() {
    hint_cell.r = 0;
    const int h = held_digit;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            if (board_digits[r][c] != 0) continue;
            for (int d = 1; d <= 9; ++d) {
                if (stack_count[d] <= 0) continue;
                held_digit = d;
                int ok = digit_fits(r, c);
                clear_conflicts();
                if (ok) {
                    ok = only_place(r, c);
                    clear_alternatives();
                }
                held_digit = h;
                if (ok) {
                    board_digits[r][c] = d;
                    stack_count[d] -= 1;
                    hint_cell.r = r;
                    hint_cell.c = c;
                    return 1;
                }
            }
        }
    return 0;
}

// ---- Checks and resets kept for completeness; no key or button reaches them ------------------

static int no_repeats(const int (&cells)[9]) {
    int seen[10] = {};
    for (int v : cells) {
        if (v == 0) continue;
        if (seen[v]) return 0;
        seen[v] = 1;
    }
    return 1;
}

int row_valid(int r) {
    int cells[9];
    for (int c = 1; c <= 9; ++c) cells[c - 1] = board_digits[r][c];
    return no_repeats(cells);
}

int column_valid(int c) {
    int cells[9];
    for (int r = 1; r <= 9; ++r) cells[r - 1] = board_digits[r][c];
    return no_repeats(cells);
}

int box_valid(int r, int c) {
    box_origin(r, c);
    int cells[9];
    int n = 0;
    for (int i = rc_cell.r; i < rc_cell.r + 3; ++i)
        for (int j = rc_cell.c; j < rc_cell.c + 3; ++j) cells[n++] = board_digits[i][j];
    return no_repeats(cells);
}

// Also drops a carried tile, which the stacks count afresh: otherwise its digit had ten tiles.
void reload_numbers() {
    held_digit = 0;
    for (int d = 1; d <= 9; ++d) stack_count[d] = 9;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            if (given_cells[r][c])
                stack_count[board_digits[r][c]] -= 1;
            else
                board_digits[r][c] = 0;
        }
    clear_conflicts();
    clear_alternatives();
    glow_cell.r = 0;
    hint_cell.r = 0;
    display_state = display_normal;
}

void count_revealed() {
    int n = 0;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) n += given_cells[r][c];
    status_message = "There are " + IntToString(n) + " revealed squares";
}

}  // namespace quadrell
