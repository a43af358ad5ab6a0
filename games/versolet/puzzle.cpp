// Versolet's puzzle files: counting them, reading one into the quotation and answer boxes (a file
// that is damaged or could never be finished is refused), laying out the clues with their
// word-length patterns and colour groups, and linking the letters.
#include "versolet.h"

#include "framework.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace versolet {

letter_type quote_letters[quote_rows + 1][quote_cols + 1];
letter_type answer_letters[max_clues + 1][max_answer + 1];
clue_type clues[max_clues + 1];
int quotation_number = 1;
int quotation_count = first_counted;
Image tile_image;

namespace {

constexpr int left_x0 = 8, right_x0 = 520, answers_top = 309, answer_step = 31;
constexpr int box_step = 21;

// "(5)" for CLOUD, "(3,2)" for ABC-DE, "(0,2)" for -AB, "(0)" for no answer.
std::string word_lengths(const std::string& answer) {
    std::string pattern = "(";
    int length = 0;
    for (char ch : answer) {
        if (ch == '-') {
            pattern += std::to_string(length) + ",";
            length = 0;
        } else {
            ++length;
        }
    }
    return pattern + std::to_string(length) + ")";
}

// The first "*" section and the clue section of an open puzzle file, as far as the game keeps
// them; lines_read counts every quotation line, kept or not, so the second reading can skip them.
struct file_shape {
    int lines_read = 0;
    int clue_count = 0;   // clue lines kept (at most max_clues)
    std::string source;
};

file_shape read_quotation_lines(const Stream& file) {
    file_shape shape;
    while (StreamAtEnd(file) == 0) {
        const std::string line = ReadTextLine(file);
        if (line == "*") break;
        ++shape.lines_read;
        if (shape.lines_read > quote_rows) continue;
        const int length = std::min(static_cast<int>(line.size()), quote_cols);
        for (int c = 1; c <= length; ++c)
            quote_letters[shape.lines_read][c].ch = line.substr(c - 1, 1);
    }
    int clue_lines = 0;
    while (StreamAtEnd(file) == 0) {
        if (ReadTextLine(file) == "*") break;
        ++clue_lines;
    }
    shape.clue_count = std::min(clue_lines, max_clues);
    shape.source = ReadTextLine(file);
    return shape;
}

[[noreturn]] void refuse_puzzle() { fatal_error("Can't find " + puzzle_path(quotation_number)); }

Stream open_puzzle() {
    const Stream file = OpenFileForReading(puzzle_path(quotation_number));
    if (!file) refuse_puzzle();
    return file;
}

// A puzzle can be finished only when its quotation holds a letter, every letter is one the
// player can type, and the answers' letters are the quotation's letters rearranged: each
// quotation letter is then revealed through the answer letter linked to it.
bool can_be_finished() {
    int balance[26] = {};   // quotation letters less answer letters, A to Z
    int quotation_letters = 0;
    // False for a letter the player cannot type.
    auto count = [&balance](const letter_type& box, int step) {
        if (!holds_letter(box)) return true;
        const char ch = box.ch[0];
        if (ch < 'A' || ch > 'Z') return false;
        balance[ch - 'A'] += step;
        return true;
    };
    for (int r = 1; r <= quote_rows; ++r)
        for (int c = 1; c <= quote_cols && quote_letters[r][c].ch != ""; ++c) {
            if (!count(quote_letters[r][c], 1)) return false;
            quotation_letters += holds_letter(quote_letters[r][c]) ? 1 : 0;
        }
    for (int k = 1; k <= max_clues; ++k)
        for (int j = 1; j <= max_answer && answer_letters[k][j].ch != ""; ++j)
            if (!count(answer_letters[k][j], -1)) return false;
    return quotation_letters > 0 && std::all_of(std::begin(balance), std::end(balance), [](int n) { return n == 0; });
}

}  // namespace

std::string puzzle_path(int number) { return "text/vrs/" + std::to_string(number) + ".txt"; }

bool quote_box_in_range(int r, int c) { return r >= 1 && r <= quote_rows && c >= 1 && c <= quote_cols; }
bool answer_box_in_range(int k, int j) { return k >= 1 && k <= max_clues && j >= 1 && j <= max_answer; }

void count_quotations() {
    int n = quotation_count;
    while (n <= last_counted) {
        const Stream file = OpenFileForReading(puzzle_path(n));
        if (!file) break;
        CloseFileStream(file);
        ++n;
    }
    quotation_count = n - 1;
}

void create_letter_boxes() {
    for (int r = 1; r <= quote_rows; ++r)
        for (int c = 1; c <= quote_cols; ++c) {
            quote_letters[r][c] = letter_type{};
            quote_letters[r][c].x = 27 + box_step * (c - 1);
            quote_letters[r][c].y = 12 + 36 * (r - 1);
        }
    for (int k = 1; k <= max_clues; ++k) {
        clues[k] = clue_type{};
        for (int j = 1; j <= max_answer; ++j) answer_letters[k][j] = letter_type{};
    }
}

void init_letter_grid() {
    count_quotations();
    create_letter_boxes();
    tile_image = load_required_image("images/vrs/tile.png", 0);
    add_button30("give up", "give up", 449, 723, 1, 0);
    add_button30("help", "help", 554, 723, 1, 0);
    add_button30("prev", "previous puzzle", 634, 723, 1, 0);
    add_button30("next", "next puzzle", 810, 723, 1, 0);
    add_button30("exit", "exit", 950, 723, 1, 0);
}

void load_quotation() {
    // Links are reset too, so a broken file can never reach through a stale one.
    for (int r = 1; r <= quote_rows; ++r)
        for (int c = 1; c <= quote_cols; ++c) {
            letter_type& box = quote_letters[r][c];
            box.ch = "";
            box.visible = 0;
            box.match_r = box.match_c = 0;
        }
    Stream file = open_puzzle();
    const file_shape shape = read_quotation_lines(file);
    if (StreamDamaged(file)) refuse_puzzle();
    CloseFileStream(file);
    const int n = shape.clue_count;
    const int left_count = n / 2 + (is_odd(n) ? 1 : 0);

    for (int k = 1; k <= max_clues; ++k) {
        clues[k].s = "";
        for (int j = 1; j <= max_answer; ++j) {
            letter_type& box = answer_letters[k][j];
            box.ch = "";
            box.visible = 0;
            box.colour = 0;
            box.match_r = box.match_c = 0;
        }
    }

    file = open_puzzle();
    for (int i = 0; i < shape.lines_read + 1; ++i) ReadTextLine(file);
    // The fit test measures in the font the clues are drawn in, whatever the last frame left.
    SelectFont(clue_font);
    int x0 = left_x0, y = answers_top, group = 1;
    size_t pos = 0;   // the source line's character that the next answer's first letter takes
    for (int k = 1; k <= n; ++k) {
        const std::string line = ReadTextLine(file);
        const size_t space = line.find(' ');
        std::string answer, text;
        if (space == std::string::npos) {
            text = line;
        } else {
            answer = line.substr(0, space);
            text = line.substr(space + 1);
        }
        answer.resize(std::min(answer.size(), static_cast<size_t>(max_answer)));
        if (k == left_count + 1) {
            x0 = right_x0;
            y = answers_top;
        }
        int x = x0;
        for (int j = 1; j <= static_cast<int>(answer.size()); ++j) {
            letter_type& box = answer_letters[k][j];
            if (j == 1) {
                box.colour = group;
                ++pos;
                // Only one space is passed at a time: a space ends a word of the source.
                if (pos < shape.source.size() && shape.source[pos] == ' ') {
                    ++pos;
                    group = group % 3 + 1;
                }
            }
            box.ch = answer[j - 1] == '-' ? " " : answer.substr(j - 1, 1);
            box.x = x;
            box.y = y;
            x += box_step;
        }
        const std::string with_pattern = text + " " + word_lengths(answer);
        const int limit = x >= 512 ? 1020 : 510;
        clues[k].s = x + MeasureTextWidth(with_pattern) < limit ? with_pattern : text;
        clues[k].x = x + 10;
        clues[k].y = y + 11;
        y += answer_step;
    }
    const bool damaged = StreamDamaged(file) != 0;
    CloseFileStream(file);
    if (damaged || !can_be_finished()) refuse_puzzle();

    link_letters();
    quotation_finished = 0;
    cursor_box.clue = 1;
    cursor_box.letter = 1;
}

void link_letters() {
    for (int k = 1; k <= max_clues; ++k)
        for (int j = 1; j <= max_answer; ++j) answer_letters[k][j].match_r = 0;
    for (int r = 1; r <= quote_rows; ++r)
        for (int c = 1; c <= quote_cols; ++c) {
            letter_type& letter = quote_letters[r][c];
            if (letter.ch == "") break;
            if (!holds_letter(letter)) continue;
            for (int k = 1, found = 0; k <= max_clues && !found; ++k)
                for (int j = 1; j <= max_answer && !found; ++j) {
                    letter_type& answer = answer_letters[k][j];
                    if (answer.match_r != 0 || answer.ch != letter.ch) continue;
                    answer.match_r = r;
                    answer.match_c = c;
                    letter.match_r = k;
                    letter.match_c = j;
                    found = 1;
                }
        }
}

}  // namespace versolet
