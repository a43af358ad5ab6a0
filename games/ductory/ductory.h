// Ductory, the path game: the route grid, the play state, the board's pictures and its routines.
#pragma once

#include "platform.h"

namespace ductory {

// ---- The route (rules.cpp) --------------------------------------------------------------------

constexpr int path_rows = 7;   // rows of the playing area
constexpr int path_cols = 10;  // columns of the playing area

// The playing area is rows 1..path_rows, columns 1..path_cols, with a one-cell border on every
// side: the start cell (1, 0) and the finish cell (path_rows, path_cols + 1) lie in it.
// -1: off the route (also the finish cell, known by its position); 0: an empty route cell;
// 1: visited by the walk (during generation only); 4..9: the code of the piece laid there;
// 7 at (1, 0): the start cell, which is known by its position too.
extern int path_grid[path_rows + 2][path_cols + 2];

extern int prev_row, prev_col;  // the cell the route enters the current cell from
extern int cur_row, cur_col;    // the walk's cell while generating; then the cell to fill next

extern int finished;       // 1 once the route has reached the finish cell
extern int misses;         // wrong piece choices on the current route
extern int perfect_shown;  // 1 once the "Perfect!" flash has run for the current route

void new_path();                      // a new route and a new game on it
int generate_path();                  // one attempt at a route: 1 on success, 0 on failure
int walk_step();                      // one step of the walk: 1 moved, 0 stuck
int path_neighbours(int row, int col);  // orthogonal playing-area neighbours holding > 0
void place_piece(int k);              // the player's choice of offered piece k (1..3)
bool perfect_flash_due();             // a faultless finish not yet celebrated

// ---- The board (screen.cpp, main_program.cpp) -------------------------------------------------

constexpr int tile_size = 64;
extern int grid_x, grid_y;  // top-left corner of playing cell (1, 1)
constexpr int offer_x = 268, offer_y = 520, offer_step = 100;

// 0 the empty route cell; 1..3 the offered pieces; 4..9 the laid pieces by code; 10..12 unused.
extern Image tile_images[13];
extern Image bgd_image, start_image, finish_image;
// The stones the empty and laid route cells lie on, one strip; each cell has its own, so the
// grain does not repeat from cell to cell.
constexpr int stone_count = 8;
extern Image stone_image;
int stone_of(int row, int col);   // the stone of cell (row, col): 0..stone_count - 1
extern Font status_font;  // the misses line; the help panel uses the framework's help_font
extern int help_shown;

// The start-up of path_main, up to its event loop (tests start the game with it).
void start_ductory();
void path_main();                 // the program's main program
void load_board();                // once at start: grid border, pictures, buttons
void draw_board();                // one whole frame but the pointer
void draw_board_cells();          // the background and the route: what the "Perfect!" flash shows
void draw_board_overlays();       // the offers, the misses line, buttons, status box, help
int offered_piece_under_mouse();  // 1..3, or 0 when the pointer is over none
void draw_path_help();

// What main() hands to program_entry.
inline void main_program() { path_main(); }

}  // namespace ductory
