// Lumera, the layered-picture puzzle: the layers, the stacking orders, the picture chooser, play
// and the screen.
#pragma once

#include "platform.h"

#include <array>
#include <string>

namespace lumera {

// ---- Layers and set-up (layers.cpp) ------------------------------------------------------------

// One layer: its own cell of the picture, its texture over the cells of the layers that lie
// above it in the solution, holes over those below; the size of the picture, masked.
struct piece_type {
    int x = 0, y = 0;   // top-left corner on the screen
    Image img;
};

// Arrays of ten, used 1 to 9 (element 0 stays empty).
using nine = std::array<int, 10>;

extern std::array<piece_type, 10> layers;   // layer k carries cell k of the picture
extern std::array<Image, 10> textures;
extern nine stack_order;      // layer numbers, bottom of the stack first
extern nine texture_map;      // texture_map[k]: the texture layer k is built on
extern nine solution_order;   // the stacking order that solves the puzzle, bottom first
extern int order_row;         // the row of order_table the puzzle uses, 1 to 6
extern std::string picture_name;   // the picture's file name in images/lumera/
extern Image picture_image;
extern int cell_w, cell_h;    // the picture's size divided by 3
extern int solved;            // 1 while the finished picture is shown

// Seven stacking orders, bottom to top; row 7 is never chosen.
extern const int order_table[8][10];

void init_layers();            // once: layer records, textures, buttons
void setup_puzzle();           // a new puzzle for picture_name
void build_layers();           // the solution and the nine layer images
void black_out_cell(int n);    // cell n of the picture area at the screen origin, in black
void reveal_layers();          // the layers appear one by one in stacking order
void draw_layer(int k);        // layer k with its shadow at its position

// ---- Picture chooser (chooser.cpp) -----------------------------------------------------------

// One picture of the chooser, alive for one call.
struct choose_pic_type {
    std::string name;
    Image img;
    int x = 0, y = 0;   // the top-left corner of its grid cell
    float f = 0;        // the thumbnail's scale
    int w = 0, h = 0;   // the thumbnail's size
};

constexpr int max_pictures = 36;   // the chooser shows at most this many

// The file name of the picture chosen from images/<folder>/; ends the program on Escape, a
// close request or when no picture can be shown.
std::string choose_pic(const std::string& folder);
void new_puzzle();             // the "new" button: choose, and set up when the choice changed

// ---- Play (rules.cpp) ------------------------------------------------------------------------

extern int held_layer;         // the layer being carried, 0 when none
extern int grab_dx, grab_dy;   // the pointer's offset from the carried layer's corner

void click_layer();            // a left click on the board: put down, or pick up
int top_layer_under_mouse();   // the topmost layer whose opaque pixel is under the pointer, or 0
int layer_under_mouse(int k);
void raise_layer(int k);       // layer k to the top of the stack
int puzzle_solved();           // the stack is the solution and all lie within 40 of layer 1

// ---- Screen and main program (screen.cpp, main_program.cpp) ----------------------------------

extern int help_shown;

// The start-up of layers_main, up to its event loop (tests start the game with it).
void start_lumera();
void layers_main();            // the program's main program
void draw_screen();            // one frame but the pointer
void draw_layers_help();

// What main() hands to program_entry.
inline void main_program() { layers_main(); }

}  // namespace lumera
