// Versolet's typing on fixture puzzles: the cursor's walk in both orders with its wraps, a walk
// that starts on a box without a link, finishing, give-up, the typed puzzle number, clicks on
// boxes an earlier puzzle left behind, and the word-length patterns whatever font was selected.
#include "fixture.h"
#include "framework.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace versolet;
using versolet_test::load_first;
using versolet_test::PuzzleFolder;

void expect_cursor(int clue, int letter, const char* what) {
    EXPECT_EQ(cursor_box.clue, clue) << what;
    EXPECT_EQ(cursor_box.letter, letter) << what;
}

// Clue 1 "CD" with its C filled, 24 clues "E", clue 26 "A-B": after clue 26 the walk goes on
// with clue 1, passing the gap and the filled box.
TEST(Cursor, AnswerOrderWrapsFromTheLastClueToTheFirst) {
    std::string clues_text = "CD c\n";
    for (int k = 2; k <= 25; ++k) clues_text += "E e\n";
    clues_text += "A-B ab\n";
    PuzzleFolder folder;
    load_first(folder, "CD" + std::string(24, 'E') + "AB\n*\n" + clues_text + "*\nX\n");
    answer_letters[1][1].visible = 1;
    cursor_box = cursor_type{26, 1, 0};
    enter_answer_letter("A");
    expect_cursor(26, 3, "over the gap");
    enter_answer_letter("B");
    expect_cursor(1, 2, "on to clue 1, past its filled C");
    EXPECT_EQ(quotation_finished, 0);
}

// A full line of 46 goes on at column 1 of the next line; line 6 goes back to line 1.
TEST(Cursor, QuotationOrderWrapsLineByLine) {
    const std::string a16(16, 'A');
    PuzzleFolder folder;
    load_first(folder, std::string(45, 'A') + "B\nC\nD\nD\nD\nEF\n*\n" + a16 + " a\n" + a16 + " a\n" +
                           std::string(13, 'A') + " a\nBCDDDEF b\n*\nX\n");
    ASSERT_EQ(quote_letters[1][46].match_r, 4);
    cursor_box = cursor_type{4, 1, 1};   // the B that ends line 1
    enter_answer_letter("B");
    expect_cursor(4, 2, "the C at the start of line 2");
    cursor_box = cursor_type{4, 7, 1};   // the F that ends line 6
    enter_answer_letter("F");
    expect_cursor(1, 1, "the first A of line 1");
}

// An answer letter with no partner in the quotation (no file that loads makes one; it is made
// here by hand): the walk from it still ends, on the next empty box or, with none left, by
// finishing.
TEST(Cursor, AWalkFromAnUnlinkedBoxEnds) {
    // The quotation "A Z" of the loaded puzzle cut to "A", which leaves the answer's Z unlinked.
    auto load_without_the_z = [] {
        load_quotation();
        quote_letters[1][3].ch = "";
        answer_letters[1][1].match_r = 0;
    };
    PuzzleFolder folder;
    load_first(folder, "A Z\n*\nZA z\n*\nZ\n");
    load_without_the_z();
    cursor_box = cursor_type{1, 1, 1};
    enter_answer_letter("Z");
    expect_cursor(1, 2, "the quotation's A");
    EXPECT_EQ(quotation_finished, 0);

    load_without_the_z();
    quote_letters[1][1].visible = 1;
    cursor_box = cursor_type{1, 1, 1};
    enter_answer_letter("Z");
    EXPECT_EQ(quotation_finished, 1);
}

TEST(Cursor, TheLastLetterFinishesAndAWrongOneOnlyBeeps) {
    PuzzleFolder folder;
    load_first(folder, versolet_test::toy_puzzle);
    const std::string answers[] = {"WAITFOR", "AND", "NONE", "TIMETIDE"};
    enter_answer_letter("Q");
    expect_cursor(1, 1, "a wrong letter");
    EXPECT_EQ(answer_letters[1][1].visible, 0);
    for (const std::string& answer : answers)
        for (char c : answer) {
            ASSERT_EQ(quotation_finished, 0);
            enter_answer_letter(std::string(1, c));
        }
    EXPECT_EQ(quotation_finished, 1);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= quote_cols; ++c)
            if (is_empty(quote_letters[r][c])) ADD_FAILURE() << "quotation box " << r << "," << c << " still empty";
}

TEST(GiveUp, RevealsEverythingUpToTheLastOfSixteenBoxes) {
    PuzzleFolder folder;
    load_first(folder, "ABCDEFGHIJKLMNOP\n*\nABCDEFGHIJKLMNOP Sixteen\n*\nA\n");
    give_up_quotation();
    EXPECT_EQ(quotation_finished, 1);
    for (int j = 1; j <= max_answer; ++j) EXPECT_EQ(answer_letters[1][j].visible, 1) << j;
    for (int c = 1; c <= 16; ++c) EXPECT_EQ(quote_letters[1][c].visible, 1) << c;
    EXPECT_EQ(answer_letters[2][1].visible, 0);
}

void type_keys(const std::string& keys) {
    for (char c : keys) handle_quotation_key(c == '\n' ? KeyEnter : c);
}

TEST(TypedNumber, ChoosesAPuzzleAndWrapsLikeA32BitCount) {
    PuzzleFolder folder;
    for (int n = 2; n <= 9; ++n) folder.write(n, versolet_test::toy_puzzle);
    load_first(folder, versolet_test::toy_puzzle);
    quotation_count = 9;   // the count itself starts at 40
    struct Row {
        const char* what;
        std::string keys;
        int start, number;
        std::int32_t typed;
    };
    const Row rows[] = {
        {"7 Enter", "7\n", 1, 7, 0},
        {"0 Enter steps on", "0\n", 3, 4, 0},
        {"the last steps to the first", "\n", 9, 1, 0},
        {"a letter clears the number", "5W\n", 2, 3, 0},
        // 123456789012 wraps to -1097262572: out of range, so Enter steps on and keeps it.
        {"twelve digits", "123456789012\n", 5, 6, -1097262572},
    };
    for (const Row& row : rows) {
        typed_number = 0;
        quotation_number = row.start;
        load_quotation();
        type_keys(row.keys);
        EXPECT_EQ(quotation_number, row.number) << row.what;
        EXPECT_EQ(typed_number, row.typed) << row.what;
    }
}

TEST(PuzzleChoice, ButtonsWrapAtBothEnds) {
    PuzzleFolder folder;
    for (int n = 2; n <= 5; ++n) folder.write(n, versolet_test::toy_puzzle);
    load_first(folder, versolet_test::toy_puzzle);
    quotation_count = 5;
    prev_quotation();
    EXPECT_EQ(quotation_number, 5);
    next_quotation();
    EXPECT_EQ(quotation_number, 1);
}

void point_at(int x, int y) {
    headless::move(x, y);
    PollNextEvent();
}

// After a puzzle of two clues, one of four: clue 2 moves to the left column, but its boxes past
// its end keep their places in the right one, over clue 3's boxes. A click there must reach
// clue 3.
TEST(Click, BoxesPastAnAnswersEndTakeNoClick) {
    PuzzleFolder folder;
    folder.write(2, "ABCDEFGHIJKLMNO\n*\nAB ab\nCD cd\nEFGHIJ ej\nKLMNO ko\n*\nA\n");
    load_first(folder, "ABCDEFGHIJ\n*\nAB ab\nCDEFGHIJ cj\n*\nA\n");
    quotation_number = 2;
    load_quotation();
    const letter_type& target = answer_letters[3][5];
    ASSERT_EQ(target.x, answer_letters[2][5].x);
    ASSERT_EQ(target.y, answer_letters[2][5].y);
    point_at(target.x + 12, target.y + 17);
    click_quotation();
    expect_cursor(3, 5, "clue 3, box 5");
    EXPECT_EQ(cursor_box.mode, 0);
}

TEST(Click, AQuotationBoxChoosesQuotationOrderAndATileEntersItsLetter) {
    PuzzleFolder folder;
    load_first(folder, versolet_test::toy_puzzle);
    const letter_type& e = quote_letters[1][4];   // the E of TIME
    point_at(e.x + 10, e.y + 10);
    click_quotation();
    EXPECT_EQ(cursor_box.mode, 1);
    EXPECT_EQ(e.match_r, cursor_box.clue);
    EXPECT_EQ(answer_letters[cursor_box.clue][cursor_box.letter].ch, "E");
    tile_image = LoadImageFile(std::string(PARLOUR_DATA_DIR) + "/images/vrs/tile.png", 0);
    point_at(strip_x + strip_step * 4 + 5, strip_y + 5);   // tile 5
    click_quotation();
    EXPECT_EQ(e.visible, 1);
}

// The fit test measures in the clue font, whichever font the last frame left selected.
TEST(Patterns, AreMeasuredInTheClueFont) {
    const std::string fonts = std::string(PARLOUR_DATA_DIR) + "/fonts/";
    PuzzleFolder folder;
    // 8 boxes from x 8 end at 176: the text fits before 510 in Arial 18, not in Arial 28.
    load_first(folder, "ABCDEFGH\n*\nABCDEFGH The first eight letters of the alphabet\n*\nA\n");
    clue_font = LoadFontFile(fonts + "Arial.ttf", 18, FontSmooth);
    const Font others[] = {LoadFontFile(fonts + "Arial.ttf", 28, FontSmooth),
                           LoadFontFile(fonts + "Tahoma.ttf", 20, FontSmooth)};
    SelectFont(clue_font);
    ASSERT_LT(176 + MeasureTextWidth("The first eight letters of the alphabet (8)"), 510);
    for (const Font& other : others) {
        SelectFont(other);
        ASSERT_GE(176 + MeasureTextWidth("The first eight letters of the alphabet (8)"), 510);
        load_quotation();
        EXPECT_EQ(clues[1].s, "The first eight letters of the alphabet (8)");
    }
    clue_font = nullptr;
}

}  // namespace
