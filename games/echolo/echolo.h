// Echolo, the sequence-memory game: the sequence and the player's answers, the twelve object
// cells, the pictures and fonts, and the game's routines.
#pragma once

#include "platform.h"

#include <vector>

namespace echolo {

// ---- The sequence and the answer check (rules.cpp) --------------------------------------------

// Entries 1..sequence_length are object numbers, two neighbours never the same; entry 0 unused.
// Both sequences start with 100 entries and grow with the sequence, which has no fixed limit.
extern std::vector<int> object_sequence;
extern int sequence_length;           // 0 until the first "start" or "new"
extern std::vector<int> step_clicks;  // entry i: the object accepted as the pass's i-th click
extern int step_pos;                  // correct clicks so far in this pass
extern int input_on;                  // 1 while clicks on objects are judged
extern int wrong_object;              // the wrong click's object (the red cross), 0 none
extern int expected_object;           // the object it should have been (the green box), 0 none

constexpr int cell_w = 200, cell_h = 170;
extern int cell_x[13], cell_y[13];    // entries 1..12: the top-left corner of object k's cell

void start_sequence();     // a new sequence of one object; "start" goes
int object_at_mouse();     // the object under the pointer, 0 below the cells
void check_answer();       // a left click on no button
void extend_sequence();    // one more object, unlike the last

// ---- The screen and the main program (screen.cpp, main_program.cpp) ---------------------------

extern Image shadow_image, box_image, cross_image, faded_image, glow_strip;
extern Font progress_font;
extern int help_shown;

// The start-up of echolo_main, up to its event loop (tests start the game with it).
void start_echolo();
void echolo_main();
void echolo_setup();           // the pictures, the cell corners and the buttons
void echolo_draw_screen();     // the whole frame but the pointer
void draw_progress();          // "n out of m" while a pass has correct clicks
void echolo_help();
void show_sequence();          // the playback: blocks until every object has been lit
void click_feedback(int frame);   // lights object frame + 1 after a correct click

inline void main_program() { echolo_main(); }

}  // namespace echolo
