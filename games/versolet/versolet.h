// Versolet, the quotation puzzle: the letter boxes of the quotation and the answers, the clues,
// the cursor, the screen's fonts and pictures, and the game's routines.
#pragma once

#include "platform.h"

#include <cstdint>
#include <string>

namespace versolet {

// ---- Puzzle files, letter boxes and links (puzzle.cpp) ----------------------------------------

constexpr int quote_rows = 6;        // quotation lines kept
constexpr int quote_cols = 46;       // characters kept of a quotation line
constexpr int max_clues = 26;        // clue lines kept
constexpr int max_answer = 16;       // characters kept of an answer
constexpr int first_counted = 40;    // the count of puzzle files starts at this number
constexpr int last_counted = 101;    // and never goes past it

// One letter box of the quotation or of an answer. It covers the 16 x 21 rectangle at
// (x + 4, y + 7); a filled-in letter is drawn with its origin at (x, y).
struct letter_type {
    std::string ch;    // "" no box here, " " a gap between words, else the letter
    int visible = 0;   // 1 once filled in or revealed
    int x = 0, y = 0;
    int colour = 0;    // colour group 1..3 of an answer's first letter, else 0
    // The linked box of the other grid: in a quotation box (clue, letter index), in an answer
    // box (quotation row, column); match_r 0 = not linked.
    int match_r = 0, match_c = 0;
};

// A box holds a letter when it is neither "" nor a gap; it is empty while that letter is hidden.
inline bool holds_letter(const letter_type& box) { return box.ch != "" && box.ch != " "; }
inline bool is_empty(const letter_type& box) { return holds_letter(box) && box.visible == 0; }

struct clue_type {
    std::string s;     // the clue as shown, with its word-length pattern when that fits
    int x = 0, y = 0;  // left edge; the text is drawn 2 pixels above y
};

// Index 0 of every dimension stays unused.
extern letter_type quote_letters[quote_rows + 1][quote_cols + 1];
extern letter_type answer_letters[max_clues + 1][max_answer + 1];
extern clue_type clues[max_clues + 1];

extern int quotation_number;   // the puzzle file shown
extern int quotation_count;    // the number of puzzles (40 until counted)
extern Image tile_image;       // one tile of the letter strip
constexpr int strip_x = 5, strip_y = 247, strip_step = 39;

std::string puzzle_path(int number);   // "text/vrs/" + number + ".txt"
void count_quotations();               // quotation_count from the unbroken run 40, 41, ...
void create_letter_boxes();            // every box and clue record, quotation boxes in place
void init_letter_grid();               // the count, every box and clue, the tile, the buttons
void load_quotation();                 // reads and lays out puzzle quotation_number
void link_letters();                   // links each quotation letter with an answer letter
bool quote_box_in_range(int r, int c);
bool answer_box_in_range(int k, int j);

// ---- Typing, cursor and give-up (rules.cpp) ---------------------------------------------------

struct cursor_type {
    int clue = 0, letter = 0;   // the answer box the next letter goes into
    int mode = 0;               // 0 answer order, 1 quotation order
};
extern cursor_type cursor_box;
extern int quotation_finished;   // 1 once every box is filled or the player gave up
extern std::int32_t typed_number;   // the digits typed since the last letter or accepted Enter
extern std::string key_text;     // the name of the last key, set by key_name

void key_name(int key);
void handle_quotation_key(int key);   // a key the standard handling left to the game
void type_digit(int digit);
void choose_typed_quotation();        // Enter
void next_quotation();
void prev_quotation();
void click_quotation();
void enter_answer_letter(const std::string& letter);
void next_empty_box();
void finish_quotation();
void give_up_quotation();

// ---- Screen, help and main loop (screen.cpp, main_program.cpp) --------------------------------

extern Font filled_font, clue_font, initial_font, strip_font;
constexpr int empty_grey = 220;
extern int help_shown;

// The start-up of quotation_main, up to its event loop (tests start the game with it).
void start_versolet();
void quotation_main();
void draw_quotation();
void draw_quotation_help();

// What main() hands to program_entry.
inline void main_program() { quotation_main(); }

}  // namespace versolet
