// Numbrook, the numbered-tile game: the piles, the board with its targets, the carried tile,
// the score, the game's pictures and fonts, and its routines.
#pragma once

#include "platform.h"

#include <memory>

namespace numbrook {

// ---- The piles, the board and the round (rules.cpp) -------------------------------------------

// One pile of tiles: how many are left, and where its top tile was last drawn.
struct last_tile_type {
    int n = 0;   // tiles left, 0..8
    int x = 0;   // left edge of the top tile as last drawn (written by the screen drawing)
    int y = 0;   // top edge of the top tile as last drawn
};

// Entries 1..9 are the piles of those numbers; entry 0 stays empty.
extern std::shared_ptr<last_tile_type> tile_piles[10];

// [row][column]: rows and columns 1..8 are the board, 0 and 9 a border that is never written.
// 0 empty, 1..9 a placed tile, 11..19 a target showing the value minus 10.
extern int board_cells[10][10];

extern int held_tile;          // 0 when nothing is carried, else the carried tile's number
extern int grab_dx, grab_dy;   // pointer minus the carried tile's top-left corner
extern int numbrook_score;     // the numbers of the tiles put on their own targets this round
extern int first_move;         // 1 until the round's first tile is placed

constexpr int pile_x = 10, pile_y = 10, pile_step = 64;
constexpr int fan_dx = 20, fan_dy = 1;
constexpr int board_x = 279, board_y = 51, cell_step = 56;
constexpr int hit_span = 55;
constexpr int target_sum_limit = 120;

inline int cell_x(int column) { return board_x + cell_step * (column - 1); }
inline int cell_y(int row) { return board_y + cell_step * (row - 1); }

extern Image bgd_image, glow_image, tiles_image;

void make_tile_piles();       // the nine piles' records
void numbrook_new_round();    // full piles, an empty board and a new deal of targets
void numbrook_board_click();  // a left click on no button: pick up, or put down what is carried
void put_down_tile();
int can_place_tile(int row, int column, int n);   // 1 when n may go there after the first move
void prune_targets(int row, int column);          // drops the neighbouring targets made impossible

// ---- The screen and the main program (screen.cpp, main_program.cpp) ---------------------------

extern Font target_font, score_font;
extern int help_shown;

// The start-up of numbrook_main, up to its event loop (tests start the game with it).
void start_numbrook();
void numbrook_main();          // the program's main program
void numbrook_draw_screen();   // the whole frame but the pointer or the carried tile
void numbrook_help();
void draw_pointer_or_tile();   // the carried tile at its grab offset, else the pointer
// The scoring flash: the screen as it stands with the glow over the cell, shown for 500 ms.
void glow_flash(int row, int column);
void numbrook_setup();        // the pictures, the buttons and the nine piles; once at start

inline void main_program() { numbrook_main(); }

}  // namespace numbrook
