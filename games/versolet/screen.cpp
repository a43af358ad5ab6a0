// Versolet's screen: the letter strip, the quotation and answer boxes, the clues, the puzzle
// number, the cursor's green frames, the buttons, the status box and the help panel.
#include "versolet.h"

#include "framework.h"

#include <array>
#include <string>

namespace versolet {

namespace {

// This rectangle is also the one click_quotation tests and draw_cursor_frame surrounds, so all
// three must change together. A box at (48, 12) fills x 52 to 68 and y 19 to 40.
void draw_empty_box(const letter_type& box) {
    SetDrawColor(empty_grey, empty_grey, empty_grey);
    FillRect(box.x + 4, box.y + 7, 16, 21);
}

// Selects no font: the caller must have filled_font selected.
void draw_letter(const letter_type& box) {
    SetDrawColor(0, 0, 0);
    DrawTextAt(box.ch, box.x, box.y);
}

void draw_first_letter(const letter_type& box) {
    switch (box.colour) {
        case 1: SetDrawColor(255, 0, 0); break;
        case 2: SetDrawColor(0, 180, 0); break;
        case 3: SetDrawColor(0, 0, 255); break;
        default: SetDrawColor(0, 0, 0); break;
    }
    // Only this letter uses initial_font; filled_font goes back afterwards because draw_letter
    // draws the rest of the answer without choosing a font.
    SelectFont(initial_font);
    DrawTextAt(box.ch, box.x, box.y);
    SelectFont(filled_font);
}

void draw_box(const letter_type& box, bool first_letter) {
    // A gap between words draws nothing, so the background shows through.
    if (!holds_letter(box)) return;
    if (box.visible == 0)
        draw_empty_box(box);
    else if (first_letter)
        draw_first_letter(box);
    else
        draw_letter(box);
}

void draw_cursor_frame(const letter_type& box) {
    draw_frame_outside(box.x + 4, box.y + 7, 16, 21, 4);
}

}  // namespace

void draw_quotation() {
    const int blend = GetBlendMode();
    SetClearColor(225, 255, 225);
    ClearScreen();
    for (int i = 1; i <= 26; ++i) DrawImageFrame(tile_image, strip_x + strip_step * (i - 1), strip_y, 0);

    SetDrawColor(128, 0, 0);
    SelectFont(strip_font);
    SetBlendMode(3);
    // Each letter sits one pixel right of its tile's left edge: C, with i = 3, has its tile at 5 +
    // 39 * 2 = 83 and is drawn at 84.
    for (int i = 1; i <= 26; ++i)
        DrawTextAt(std::string(1, static_cast<char>('A' + i - 1)), strip_x + 1 + strip_step * (i - 1),
                   strip_y - 8);

    SelectFont(filled_font);
    for (int r = 1; r <= quote_rows; ++r)
        for (int c = 1; c <= quote_cols && quote_letters[r][c].ch != ""; ++c)
            draw_box(quote_letters[r][c], false);

    for (int k = 1; k <= max_clues; ++k) {
        // Selected again for each clue, since the clue text below leaves clue_font behind.
        SelectFont(filled_font);
        for (int j = 1; j <= max_answer && answer_letters[k][j].ch != ""; ++j)
            draw_box(answer_letters[k][j], j == 1);
        SelectFont(clue_font);
        SetDrawColor(0, 0, 100);
        DrawTextAt(clues[k].s, clues[k].x, clues[k].y - 2);
    }
    // Drawn in the clue font and dark blue left by the last pass of the loop above.
    DrawTextAt(std::to_string(quotation_number) + " of " + std::to_string(quotation_count), 10, 735);

    if (quotation_finished == 0) {
        SetDrawColor(0, 180, 0);
        const letter_type& cursor = answer_letters[cursor_box.clue][cursor_box.letter];
        draw_cursor_frame(cursor);
        // An unlinked answer box has match_r 0, which fails the range test, so only the answer box
        // is framed.
        if (quote_box_in_range(cursor.match_r, cursor.match_c))
            draw_cursor_frame(quote_letters[cursor.match_r][cursor.match_c]);
    }

    SetDrawColor(255, 255, 255);
    SetBlendMode(blend);
    draw_buttons();
    if (!status_message.empty()) {
        // Cleared before the help test below, so a status message closes the help panel for good
        // instead of covering it for a while.
        help_shown = 0;
        message_box("", 0);
    }
    if (help_shown == 1) draw_quotation_help();
}

void draw_quotation_help() {
    // The slots after the last one given stay blank.
    const std::array<std::string, 10> lines = {
        "The green box is where the next letter will go.",
        "",
        "You can place it anywhere by clicking.",
        "",
        "Click on the letter you want to go in the green box.",
        "",
        "The words at the top are a quote from the book",
        "whose author & title are spelt out by the coloured letters.",
        "",
        "Click on the help button to clear this display.",
    };
    draw_help_panel(lines, 128, 0, 0, 120, 146, 777, 459, 0.8f, 0);
}

}  // namespace versolet
