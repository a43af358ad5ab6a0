// Kwirt, the shaped-piece picture puzzle: the pieces, the two puzzle tables, the play state and
// the routines of the board.
#pragma once

#include "platform.h"
#include "tables.h"

namespace kwirt {

// ---- Pieces and puzzles (rules.cpp) -----------------------------------------------------------

constexpr int board_x = 240, board_y = 100;   // top-left corner of board cell (0, 0)

struct piece_type {
    Image img;           // the picture, turned or mirrored for this puzzle; top-left at (x, y)
    Image img_glow;      // the glow as stored, never turned: glow_piece turns it when drawing
    int x0 = 0, y0 = 0;  // the target's top-left corner on screen
    int x = 0, y = 0;    // where the picture lies now
    int locked = 0;      // 1 once in place: it can no longer be picked up
    int transform = 0;   // turn-or-mirror code 0..7 in puzzles 5 to 10; 0 in puzzles 1 to 4
};

extern piece_type pieces[piece_count + 1];   // pieces 1..10
extern int draw_order[piece_count + 1];      // slots 1..10: piece numbers, bottom to top
extern int puzzle_number;                    // 1..10
extern int placed_count;                     // pieces the player has put in place, 0..9
extern int held_piece;                       // the carried piece, 0 = none
extern int grab_dx, grab_dy;                 // pointer minus the carried piece's corner

// The orientation of a piece in the current puzzle as a turn-or-mirror code: puzzles 2 to 4
// turn every piece as codes 1 to 3 do.
int piece_orientation(int k);
// The scatter position of a w x h picture, fully on screen and clear of the board: the random
// draws come in the order side, x, y.
void scatter_position(int w, int h, int& x, int& y);

void click_piece();               // a left click off the buttons: drop, or pick up
int mouse_over_piece(int k);      // 1 when an opaque pixel of piece k lies under the pointer
int piece_under_mouse();          // the topmost piece under the pointer, 0 when none
void bring_to_front(int k);
void send_to_back(int k);         // to slot 1, under every other piece
void snap_to_grid(int k);         // onto the board corner within 19 pixels on both axes, if any

// ---- Loading and the main program (main_program.cpp) -----------------------------------------

extern Image frame_image;      // the board's moulding, at (board_x - 10, board_y - 10)
extern Image solution_image;   // the finished picture while it is shown, else null
extern int help_shown;

// The picture as the code turns or mirrors it (a new copy; code 0 gives it back as it is).
Image transformed_image(const Image& image, int code);
void setup_pieces();   // once: the pieces, draw order, frame, first puzzle and the buttons
void load_puzzle();    // puzzle puzzle_number: pictures, scatter, targets, the piece in place
// The start-up of piece_puzzle_main, up to its event loop (tests start the game with it).
void start_kwirt();
void piece_puzzle_main();

// ---- The screen (screen.cpp) ------------------------------------------------------------------

void draw_puzzle_board();   // one whole frame but the pointer; presents nothing
void draw_wait_screen();    // "PLease wait for Puzzle No." n, presented
void draw_puzzle_help();
void glow_piece(int k);     // piece k's glow over the board for half a second (blocks)

// What main() hands to program_entry.
inline void main_program() { piece_puzzle_main(); }

}  // namespace kwirt
