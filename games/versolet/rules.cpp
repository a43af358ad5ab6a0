// Versolet's typing: key names, letters tried at the cursor, the cursor's walk in answer or
// quotation order, clicks on the boxes and the letter strip, give-up, and choosing a puzzle.
#include "versolet.h"

#include "framework.h"

#include <cstdint>
#include <string>

namespace versolet {

cursor_type cursor_box;
int quotation_finished = 0;
std::int32_t typed_number = 0;
std::string key_text;

namespace {

// The quotation box linked to an answer box, or null when the link names no box.
letter_type* linked_quote_box(const letter_type& answer) {
    if (!quote_box_in_range(answer.match_r, answer.match_c)) return nullptr;
    return &quote_letters[answer.match_r][answer.match_c];
}

void move_cursor_to(int clue, int letter, int mode) {
    cursor_box.clue = clue;
    cursor_box.letter = letter;
    cursor_box.mode = mode;
}

struct box_place {
    int row = 0, col = 0;   // 0, 0: none
};

// One walk through a grid of boxes from just after (row, col), in reading order: the rest of a
// row is passed over at its first "" box, and the last row goes on with the first. Gives the
// first box that `wanted` accepts, or none once the walk is back at its start; one lap at most,
// so a start that is no box at all ends it too.
template <int rows, int cols, class Wanted>
box_place walk_from(const letter_type (&grid)[rows + 1][cols + 1], box_place start, Wanted wanted) {
    int r = start.row, c = start.col;
    for (int step = 0; step < rows * cols; ++step) {
        if (++c > cols) {
            c = 1;
            r = r % rows + 1;
        }
        const letter_type& box = grid[r][c];
        if (box.ch == "") {
            c = 0;
            r = r % rows + 1;
        } else if (wanted(box)) {
            return {r, c};
        }
        if (r == start.row && c == start.col) break;
    }
    return {};
}

// Answer order: on through the answer, then the next clue, clue 26 going back to clue 1.
void next_in_answers() {
    const box_place found = walk_from<max_clues, max_answer>(
        answer_letters, {cursor_box.clue, cursor_box.letter}, [](const letter_type& box) { return is_empty(box); });
    if (found.row == 0) {
        finish_quotation();
        return;
    }
    cursor_box.clue = found.row;
    cursor_box.letter = found.col;
}

// Quotation order: on along the quotation line, then the next line, the last going back to the
// first; the cursor shows in the answer box that takes the quotation's next letter. A cursor
// box without a link starts the walk at the quotation's beginning.
void next_in_quotation() {
    const letter_type& cursor = answer_letters[cursor_box.clue][cursor_box.letter];
    const box_place start = quote_box_in_range(cursor.match_r, cursor.match_c)
                                ? box_place{cursor.match_r, cursor.match_c}
                                : box_place{1, 0};
    const box_place found = walk_from<quote_rows, quote_cols>(quote_letters, start, [](const letter_type& box) {
        return is_empty(box) && answer_box_in_range(box.match_r, box.match_c);
    });
    if (found.row == 0) {
        finish_quotation();
        return;
    }
    const letter_type& box = quote_letters[found.row][found.col];
    cursor_box.clue = box.match_r;
    cursor_box.letter = box.match_c;
}

}  // namespace

void key_name(int key) {
    if (key >= KeyA && key <= KeyA + 25)
        key_text = std::string(1, static_cast<char>(key));
    else if (key >= Key0 && key <= Key0 + 9)
        key_text = std::string(1, static_cast<char>(key));
    else if (key == KeyBackspace)
        key_text = "BACKSPACE";
    else if (key == KeyEnter)
        key_text = "RETURN";
    else if (key == KeySpace)
        key_text = "SPACE";
    else if (key == KeyLeft)
        key_text = "LEFT";
    else if (key == KeyRight)
        key_text = "RIGHT";
    else
        key_text = "";
}

void handle_quotation_key(int key) {
    key_name(key);
    if (key_text.size() != 1) {
        if (key == KeyEnter) choose_typed_quotation();
        return;
    }
    if (key_text >= "0" && key_text <= "9") {
        type_digit(digits_value(key_text));
        return;
    }
    typed_number = 0;
    if (quotation_finished == 0) enter_answer_letter(key_text);
}

// Digits keep going however many are typed: the number wraps as a 32-bit count would.
void type_digit(int digit) {
    const std::uint32_t wide = static_cast<std::uint32_t>(typed_number) * 10u + static_cast<std::uint32_t>(digit);
    typed_number = static_cast<std::int32_t>(wide);
}

void choose_typed_quotation() {
    if (typed_number > 0 && typed_number <= quotation_count) {
        quotation_number = typed_number;
        typed_number = 0;
        load_quotation();
        return;
    }
    next_quotation();
}

void next_quotation() {
    quotation_number = quotation_number + 1 > quotation_count ? 1 : quotation_number + 1;
    load_quotation();
}

void prev_quotation() {
    quotation_number = quotation_number - 1 < 1 ? quotation_count : quotation_number - 1;
    load_quotation();
}

void enter_answer_letter(const std::string& letter) {
    letter_type& box = answer_letters[cursor_box.clue][cursor_box.letter];
    if (box.ch != letter) {
        play_beep();
        return;
    }
    box.visible = 1;
    if (letter_type* quote = linked_quote_box(box)) quote->visible = 1;
    next_empty_box();
}

void next_empty_box() {
    if (cursor_box.mode == 0)
        next_in_answers();
    else
        next_in_quotation();
}

void finish_quotation() { quotation_finished = 1; }

void give_up_quotation() {
    for (int r = 1; r <= quote_rows; ++r)
        for (int c = 1; c <= quote_cols; ++c) quote_letters[r][c].visible = 1;
    for (int k = 1; k <= max_clues; ++k)
        for (int j = 1; j <= max_answer && answer_letters[k][j].ch != ""; ++j)
            answer_letters[k][j].visible = 1;
    quotation_finished = 1;
}

void click_quotation() {
    auto box_hit = [](const letter_type& box) {
        return mouse_in_rect(box.x + 4, box.y + 7, box.x + 20, box.y + 28) != 0;
    };
    // Boxes past an answer's end keep an old puzzle's places: each answer stops at its end.
    for (int k = 1; k <= max_clues; ++k)
        for (int j = 1; j <= max_answer && answer_letters[k][j].ch != ""; ++j) {
            const letter_type& box = answer_letters[k][j];
            if (!box_hit(box)) continue;
            if (is_empty(box)) move_cursor_to(k, j, 0);
            return;
        }
    for (int r = 1; r <= quote_rows; ++r)
        for (int c = 1; c <= quote_cols; ++c) {
            const letter_type& box = quote_letters[r][c];
            if (!box_hit(box)) continue;
            if (is_empty(box) && answer_box_in_range(box.match_r, box.match_c))
                move_cursor_to(box.match_r, box.match_c, 1);
            return;
        }
    const int w = GetImageWidth(tile_image), h = GetImageHeight(tile_image);
    for (int i = 1; i <= 26; ++i) {
        const int x = strip_x + strip_step * (i - 1);
        if (mouse_in_rect(x, strip_y, x + w, strip_y + h)) {
            enter_answer_letter(std::string(1, static_cast<char>('A' + i - 1)));
            return;
        }
    }
}

}  // namespace versolet
