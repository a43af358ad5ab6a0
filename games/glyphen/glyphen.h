// Glyphen, the letter-grid word game: the word lists, the grid and its words, the screen's
// pictures and fonts, and the game's routines.
#pragma once

#include "platform.h"

#include <string>

namespace glyphen {

// ---- The word lists (word_list.cpp) -----------------------------------------------------------

// words/N.txt holds the N-letter words, one record of N lower-case letters + CR + LF each,
// sorted by character code. A list is opened and counted at the first lookup of its length and
// then searched on disk.
constexpr int shortest_lookup = 2, longest_lookup = 22;  // other lengths are never words
extern Stream word_streams[25];     // by word length; null until that length is first asked
extern int word_counts[25];         // records counted when the list was opened

// 1 when the word, in lower case, is a record of the list of its length. A list that cannot be
// opened ends the program ("Can't find words/N.txt").
int lookup_word(const std::string& word);

// ---- The grid and its words (rules.cpp) -------------------------------------------------------

// Letters are 1..26 for A..Z, 0 for none.
constexpr int grid_size = 6;
constexpr int grid_x = 30, grid_y = 30;  // top-left corner of cell (1, 1)
constexpr int cell_size = 90;
extern int half_cell;

constexpr int word_slots = 200;  // a full grid holds at most 120 word occurrences

extern int grid[grid_size + 1][grid_size + 1];  // [row][column], 1..6 each
extern int placed_count;    // letters on the grid
extern int current_letter;  // the letter on offer; 0 during the pause and once the grid is full
extern int saved_letter;    // dealt next, kept by a take-back; 0 = none
extern int cursor_row, cursor_col;  // the highlighted cell; (0, 0) = none
extern int last_row, last_col;      // the only cell whose letter can be taken back; (0, 0) = none
// Word texts in capitals, slots 1..count.
extern std::string found_words[word_slots];     // every word on the grid, sorted
extern int found_count;
extern std::string previous_words[word_slots];  // the found words before the last placement
extern int previous_count;
extern std::string new_words[word_slots];       // the words the last placement added
extern int new_count;

// 98 capitals, drawn with replacement.
inline constexpr const char* letter_bag =
    "EEEEEEEEEEEEAAAAAAAAAIIIIIIIIIOOOOOOOONNNNNNRRRRRRTTTTTTLLLLSSSSUUUUDDDDGGGBBCCMMPPFFHHVVWWYYKJXQZ";

std::string random_letter();   // one capital from the bag
int next_letter();             // the saved letter if any, else a random one; clears the saved one
void new_round();
int grid_cell_at_mouse();      // moves the cursor to the cell under the pointer: 1, or 0 for none
void place_letter();           // places, takes back, or points the cursor at the last letter
void rescan_words();           // found_words afresh; the magic sound when there are more
void find_all_words();
void find_words_of_length(int length);
void sort_words();
int total_score();
int new_words_score();

// ---- The screen (screen.cpp, main_program.cpp) ------------------------------------------------

extern Font letter_font, score_font;
extern Image bgd_image, board_image, tile_image;
extern int help_shown;

// The start-up of word_grid_main, up to its event loop (tests start the game with it).
void start_glyphen();
void word_grid_main();     // the program's main program
void setup_word_grid();    // the three pictures and the three buttons
void draw_word_grid();     // one whole frame but the pointer (also the pause frame)
void show_placement_pause();   // the whole frame but the pointer, shown for 500 ms
void draw_word_help();

// What main() hands to program_entry.
inline void main_program() { word_grid_main(); }

}  // namespace glyphen
