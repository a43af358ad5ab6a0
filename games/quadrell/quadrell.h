// Quadrell's records and globals: the board and its tiles, the stacks, the carried tile, the
// marks of a refused placement, the screen layout, and the routines that work on them.
#pragma once

#include "platform.h"

namespace quadrell {

// One board position; rows and columns run from 1 to 9, 0 meaning none.
struct rc_type {
    int r = 0;
    int c = 0;
};

// ---- The board and the tiles (every array one larger than used, index 0 empty) ----------------

// The five stored puzzles, row by row; 0 an empty cell. Row 0 of the table is unused.
extern const int number_puzzles[6][81];

extern int board_digits[10][10];        // digit in each cell, 0 = empty
extern int given_cells[10][10];         // 1 where the cell is a given of the puzzle
extern int stack_count[10];             // tiles of digit d still in stack d
extern int symbol_map[10];              // symbol_map[d]: the tile picture frame showing digit d
extern int conflict_marks[10][10];      // cells clashing with the carried digit at the last fit test
extern int alternative_marks[10][10];   // other places of the carried digit at the last refusal
extern int held_digit;                  // the tile in the player's hand, 0 = empty hand
extern rc_type hint_cell;               // cell framed by the last hint; r 0 = none
extern rc_type glow_cell;               // cell glowing just after a placement; r 0 = none
extern int display_state;               // 1 normal, 2 showing the clashes, 3 showing other places
extern rc_type rc_cell;                 // the shared position written by cell_under_mouse, box_origin

constexpr int display_normal = 1;
constexpr int display_conflicts = 2;
constexpr int display_alternatives = 3;

// ---- The screen layout and pictures ---------------------------------------------------------

extern Image tiles1_image;              // the given tiles, frames 1..9
extern Image tiles2_image;              // the player's tiles: stacks, placed and carried
extern Image grid_image;                // the board's grid, drawn at (204, 2)
extern Image glow_image;                // the placement glow
extern int board_x, board_y;            // left edge of column 1, top edge of row 1
extern int cell_pitch;                  // cell to cell; also the reach of every hit square
extern int box_gap;                     // extra space after columns and rows 3 and 6
extern int grab_dx, grab_dy;            // mouse minus the picked tile's corner at the pick-up
extern int mark_click_x, mark_click_y;  // mouse at the click that showed the marks

// Top-left corner of cell (r, c)'s tile, of stack d's row, and of a stack's k-th tile.
int cell_x(int c);
int cell_y(int r);
int stack_y(int d);
int stack_tile_x(int k);

// ---- Rules (rules.cpp): work on the globals, draw nothing ------------------------------------

void new_number_game();
int digit_fits(int r, int c);
int only_place(int r, int c);
int only_digit(int r, int c);
void box_origin(int r, int c);
void clear_conflicts();
void clear_alternatives();
int number_board_full();
void mix_grid();
void swap_rows(int a, int b);
void swap_columns(int a, int b);
int row_valid(int r);
int column_valid(int c);
int box_valid(int r, int c);
void reload_numbers();
void count_revealed();
int show_me();

// ---- Screen (screen.cpp): draws from the globals, changes no game state -----------------------

void draw_number_screen();
void draw_conflicts();
void draw_alternatives();
void draw_number_board();
void draw_stacks();

// ---- The program (main_program.cpp) --------------------------------------------------------

void init_number_board();
int stack_under_mouse();
int cell_under_mouse();
void click_board();
void auto_solve();
void number_game_won();
// The start-up of numbers_main, up to its event loop (tests start the game with it).
void start_quadrell();
[[noreturn]] void numbers_main();
// What the framework's program entry runs.
void main_program();

}  // namespace quadrell
