// Glyphen's rules: the letter bag, placing and taking back letters, and the scan of the grid for
// words across and down with their scores.
#include "framework.h"
#include "glyphen.h"

#include <utility>

namespace glyphen {

int half_cell = cell_size / 2;
int grid[grid_size + 1][grid_size + 1];
int placed_count = 0;
int current_letter = 0;
int saved_letter = 0;
int cursor_row = 0, cursor_col = 0;
int last_row = 0, last_col = 0;
std::string found_words[word_slots];
int found_count = 0;
std::string previous_words[word_slots];
int previous_count = 0;
std::string new_words[word_slots];
int new_count = 0;

std::string random_letter() {
    const std::string bag = letter_bag;
    return Substring(bag, RandomInRange(1, static_cast<int>(bag.size())), 1);
}

int next_letter() {
    int letter = saved_letter;
    if (letter <= 0) letter = FirstCharCode(random_letter()) - 64;
    saved_letter = 0;
    return letter;
}

void new_round() {
    for (int r = 1; r <= grid_size; ++r)
        for (int c = 1; c <= grid_size; ++c) grid[r][c] = 0;
    found_count = 0;
    cursor_row = 1;
    cursor_col = 1;
    // A letter kept by a take-back in the last round is dealt first.
    current_letter = next_letter();
    placed_count = 0;
    saved_letter = 0;
    last_row = 0;
    last_col = 0;
    new_count = 0;
}

int grid_cell_at_mouse() {
    for (int r = 1; r <= grid_size; ++r)
        for (int c = 1; c <= grid_size; ++c) {
            const int x = grid_x + cell_size * (c - 1), y = grid_y + cell_size * (r - 1);
            if (mouse_in_rect(x, y, x + cell_size, y + cell_size)) {
                cursor_row = r;
                cursor_col = c;
                return 1;
            }
        }
    return 0;
}

namespace {

// The words of the last placement: the found words less the previous ones, each previous
// occurrence cancelling one found occurrence.
void list_new_words() {
    new_count = 0;
    for (int i = 1; i <= found_count; ++i) {
        bool matched = false;
        for (int k = 1; k <= previous_count && !matched; ++k)
            if (CompareStrings(found_words[i], previous_words[k]) == 0) {
                previous_words[k] = "*";
                matched = true;
            }
        if (!matched) new_words[++new_count] = found_words[i];
    }
}

void place_in_empty_cell() {
    int& cell = grid[cursor_row][cursor_col];
    cell = current_letter;
    ++placed_count;
    const int filled_row = cursor_row, filled_col = cursor_col;
    if (placed_count == grid_size * grid_size) {
        cursor_row = 0;
        cursor_col = 0;
    }
    for (int i = 1; i <= found_count; ++i) previous_words[i] = found_words[i];
    previous_count = found_count;
    rescan_words();
    list_new_words();
    current_letter = 0;
    if (placed_count == grid_size * grid_size) return;  // the round is over: no pause, no offer
    // The pause shows the letter in its cell and the new words, with nothing on offer.
    draw_word_grid();
    PresentFrame(-1);
    pause_millis(500);
    last_row = filled_row;
    last_col = filled_col;
    current_letter = next_letter();
}

void take_back() {
    int& cell = grid[cursor_row][cursor_col];
    saved_letter = current_letter;  // the letter on offer waits its turn
    current_letter = cell;
    cell = 0;
    last_row = 0;
    last_col = 0;
    --placed_count;
    rescan_words();
    new_count = 0;
}

}  // namespace

void place_letter() {
    if (grid[cursor_row][cursor_col] == 0) {
        place_in_empty_cell();
    } else if (cursor_row == last_row && cursor_col == last_col) {
        take_back();
    } else {
        cursor_row = last_row;
        cursor_col = last_col;
    }
}

void rescan_words() {
    const int before = found_count;
    found_count = 0;
    find_all_words();
    if (found_count > before) play_magic();
}

void find_all_words() {
    for (int length = 3; length <= grid_size; ++length) find_words_of_length(length);
    sort_words();
}

void find_words_of_length(int length) {
    // Each line is read as a run of letters; every stretch of exactly `length` letters in a run
    // is looked up once, so overlapping and repeated words all count.
    auto scan_line = [length](auto letter_at) {
        std::string run;
        for (int i = 1; i <= grid_size; ++i) {
            const int letter = letter_at(i);
            if (letter == 0) {
                run = "";
                continue;
            }
            run = ConcatStrings(run, CharToString(letter + 64));
            if (static_cast<int>(run.size()) == length) {
                if (lookup_word(run) == 1) found_words[++found_count] = run;
                run = Substring(run, 2);
            }
        }
    };
    for (int r = 1; r <= grid_size; ++r) scan_line([r](int c) { return grid[r][c]; });
    for (int c = 1; c <= grid_size; ++c) scan_line([c](int r) { return grid[r][c]; });
}

void sort_words() {
    for (int i = found_count - 1; i >= 1; --i)
        for (int j = 1; j <= i; ++j)
            if (CompareStrings(found_words[j], found_words[j + 1]) > 0)
                std::swap(found_words[j], found_words[j + 1]);
}

namespace {

// One point per letter of every word in slots 1..count.
int letters_in(const std::string* words, int count) {
    int letters = 0;
    for (int i = 1; i <= count; ++i) letters += static_cast<int>(words[i].size());
    return letters;
}

}  // namespace

int total_score() { return letters_in(found_words, found_count); }

int new_words_score() { return letters_in(new_words, new_count); }

}  // namespace glyphen
