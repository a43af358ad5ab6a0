// Rollquist, the colour-dice game: the dice and category rows, the thermometer and its fountain,
// the game's pictures and fonts, and its routines.
#pragma once

#include "platform.h"

#include <string>

namespace rollquist {

// ---- Records ----------------------------------------------------------------------------------

// One die.
struct cell_type {
    int x = 0, y = 0;  // top-left corner of its 90 x 90 square
    int locked = 0;    // 1: kept, the next spin leaves it alone
    int v = 0;         // the colour shown, 1..5
    int p = 0;         // while spinning: the strip's row at the top of the window, 0..480
    int count = 0;     // while spinning: closeness tests so far that found the target colour near
    int done = 0;      // while spinning: 1 once stopped
};

// One scoring category row.
struct grid_type {
    int x = 0, y = 0;  // top-left corner before row_shift is added
    int v[6] = {};     // v[k]: the colour of die k placed here, 0 = none; v[0] unused
    int offer = 0;     // what the current dice would score here
    int score = 0;     // the placed score; -1 while the row is free
};

// The score thermometer.
struct therm_type {
    int x = 0, y = 0;   // top-left corner on screen
    int top = 0;        // full scale: the target score
    int done = 0;       // 1 once the total passed top and the fountain ran
    Image img0, img1;   // 90 x 522 over the background: the scale, and the passed picture
    int r = 0, g = 0, b = 0;   // the mercury colour
};

// One drop of the fountain.
struct fountain_type {
    int x = 0, y = 0;
    int k = 0;          // frames lived
    int dx = 0, dy = 0; // pixels per frame; dy gains 1 every frame
};

// ---- Layout -----------------------------------------------------------------------------------

constexpr int dice_left = 188, dice_top = 55, die_size = 90, die_gap = 15;
constexpr int rows_left = dice_left, rows_top = dice_top + 215;
constexpr int second_column_dx = 345, row_pitch = 64;
constexpr int row_width = 205, row_height = 45;   // a row's hit rectangle, both edges counting

// ---- The game's state (rules.cpp) -------------------------------------------------------------

extern cell_type dice[6];          // 1..5, die 1 on the left
extern grid_type categories[11];   // 1..10: 1..5 the colours, 6..9 two to five alike, 10 all differ
extern int spins;                  // spins made in this turn, 0..3
extern int strip_offsets[6];       // window position at which the strip shows colour c
extern int dice_total;             // the scores placed in this game
extern int easy_mode;              // 1 easy (five rows, target 16), 0 hard (ten rows, target 50)
extern int category_count;         // rows in play
extern int row_shift;              // added to every row's x: 156 in easy mode
extern int target_score;

// The pictures, loaded once by setup_dice_board.
extern Image frame_image, frame_small_image, gradient_image, rainbow_image;
extern Image colours_image, colours_med_image, colours_small_image;   // strips: frame c-1 is colour c

void setup_dice_board();       // the buttons, the dice, the pictures and the rows; once
void new_dice_game();          // a new game in the current mode
void set_mode_layout();        // the mode's rows and target; rebuilds the thermometer
void spin_dice();              // one spin with its animation; returns once every die stopped
int category_score(int category);   // what the dice score in category 1..10; 0 for any other
void update_offers();
int all_categories_used();
void keep_die(int n);
void release_die(int n);
void place_in_category();      // the dice into the row under the pointer

// ---- The screen (screen.cpp) ------------------------------------------------------------------

extern therm_type thermometer;
extern ObjectList<fountain_type> fountain_drops;   // empty between fountains
extern Image therm_picture;        // the thermometer picture last loaded
extern Font scale_font, label_font, offer_font, total_font;
extern int help_shown;

void draw_dice_screen();       // one whole frame but the pointer; runs the fountain when due
void init_thermometer(int x, int y, int top, int r, int g, int b);
void update_thermometer(int total);
void draw_thermometer_scale();
int spawn_fountain_drops();
void run_fountain(const Image& snapshot);
void draw_dice_help();

// ---- The program (main_program.cpp) -----------------------------------------------------------

// The start-up of rollquist_main, up to and with the first new game (tests drive the rules from
// there).
void start_rollquist();
void rollquist_main();
// The active button under the pointer after its click and a 200 ms pressed look; "" when none.
std::string click_button_quick();

inline void main_program() { rollquist_main(); }

}  // namespace rollquist
