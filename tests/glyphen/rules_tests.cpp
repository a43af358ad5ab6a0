// Glyphen's rules on small grids over a fixture dictionary: the scan across and down, repeated
// and overlapping words, the new words of a placement as a multiset, placing, taking back and
// pointing at the last letter, the saved letter across a new round, the last letter of a round,
// and the magic sound.
#include "fixture.h"
#include "framework.h"
#include "glyphen.h"
#include "headless.h"
#include "glyphen/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace glyphen;
namespace fs = std::filesystem;

namespace {

using glyphen_script::bag_positions;

class GlyphenRules : public glyphen_test::FolderTest {
protected:
    void SetUp() override {
        headless::reset();
        StartRuntimeModule();
        StartGraphicsModule();
        StartAudioModule();
        OpenDisplay(800, 600, 0, 60, 0);
        FolderTest::SetUp();
        fs::create_directories(folder / "sounds");
        fs::copy_file(fs::path(PARLOUR_DATA_DIR) / "sounds/magic.wav", folder / "sounds/magic.wav");
        write("words/3.txt", glyphen_test::records({"act", "ant", "ate", "cat", "eat", "sat", "tab", "tea"}));
        write("words/4.txt", glyphen_test::records({"cats", "seat"}));
        write("words/5.txt", glyphen_test::records({"scats"}));
        write("words/6.txt", "");
        for (auto& row : grid)
            for (int& cell : row) cell = 0;
        found_count = previous_count = new_count = placed_count = saved_letter = 0;
    }

    // Rows from the top, '.' for an empty cell.
    static void set_grid(const std::vector<std::string>& rows) {
        placed_count = 0;
        for (int r = 1; r <= grid_size; ++r)
            for (int c = 1; c <= grid_size; ++c) {
                const char ch = r <= static_cast<int>(rows.size()) ? rows[r - 1][c - 1] : '.';
                grid[r][c] = ch == '.' ? 0 : ch - 64;
                if (ch != '.') ++placed_count;
            }
    }
    static std::vector<std::string> words(const std::string* list, int count) {
        return std::vector<std::string>(list + 1, list + 1 + count);
    }
    static int magic_sounds() {
        const auto sounds = headless::sounds_started();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [](const std::string& s) {
            return s.find("magic") != std::string::npos;
        }));
    }
    // Puts the letter on offer into (row, col) the way a click does.
    static void place(int row, int col) {
        cursor_row = row;
        cursor_col = col;
        place_letter();
    }
};

TEST_F(GlyphenRules, TheScanReadsRowsAcrossAndColumnsDown) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> found;  // sorted
        int score;
    };
    const Case cases[] = {
        {"CATS holds CAT and CATS", {"CATS..", "......"}, {"CAT", "CATS"}, 7},
        {"a gap splits a run", {"CA.TS.", "C.ATS."}, {}, 0},
        {"rows only left to right", {"TAC...", "STAC.."}, {}, 0},
        {"columns top down", {"C.T...", "A.A...", "T.C..."}, {"CAT"}, 3},
        {"no diagonals", {"C.....", ".A....", "..T..."}, {}, 0},
        {"a word standing twice counts twice", {"CAT...", "......", "..CAT."}, {"CAT", "CAT"}, 6},
        {"overlapping stretches", {"SCATS."}, {"CAT", "CATS", "SCATS"}, 12},
        {"a row and a column share a letter", {"TEA...", "A.....", "B....."}, {"TAB", "TEA"}, 6},
        {"runs at the far edges", {"......", "......", "......", "......", "......", "...ACT"},
         {"ACT"}, 3},
        {"six letters, none a word", {"CATSAT"}, {"CAT", "CATS", "SAT"}, 10},
        {"an empty grid", {}, {}, 0},
    };
    for (const Case& k : cases) {
        set_grid(k.rows);
        found_count = 0;
        find_all_words();
        EXPECT_EQ(words(found_words, found_count), k.found) << k.what;
        EXPECT_EQ(total_score(), k.score) << k.what;
    }
}

TEST_F(GlyphenRules, ANewWordIsWhatThePlacementAdded) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int row, col;
        char letter;
        std::vector<std::string> added;
        int points;
        int magic;
    };
    const Case cases[] = {
        {"a second copy is listed once", {"CAT...", "......", "CA...."}, 3, 3, 'T', {"CAT"}, 3, 1},
        {"joining two runs", {"CA.S.."}, 1, 3, 'T', {"CAT", "CATS"}, 7, 1},
        {"across and down at once", {"CA.S..", "..A...", "..B..."}, 1, 3, 'T', {"CAT", "CATS", "TAB"}, 10, 1},
        {"joining a run onto a word", {"CAT...", "...S.."}, 2, 1, 'A', {}, 0, 0},
        {"a placement that adds nothing", {"CAT..."}, 4, 4, 'Q', {}, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        set_grid(k.rows);
        found_count = 0;
        find_all_words();
        const std::vector<std::string> before = words(found_words, found_count);
        const int sounds = magic_sounds();
        headless::queue_random({1});
        current_letter = k.letter - 64;
        place(k.row, k.col);
        EXPECT_EQ(words(new_words, new_count), k.added);
        EXPECT_EQ(new_words_score(), k.points);
        EXPECT_EQ(magic_sounds() - sounds, k.magic);
        // Every word found before is still there, and so is every new one.
        std::vector<std::string> expected = before;
        expected.insert(expected.end(), k.added.begin(), k.added.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(words(found_words, found_count), expected);
    }
}

TEST_F(GlyphenRules, PlacingTakingBackAndPointingAtTheLastLetter) {
    // Dealt: C at the round's start, then A, T, S after each placement.
    headless::queue_random(bag_positions("CATSE"));
    new_round();
    EXPECT_EQ(current_letter, 'C' - 64);
    EXPECT_EQ(cursor_row, 1);
    EXPECT_EQ(cursor_col, 1);
    EXPECT_EQ(total_score(), 0);
    place(1, 1);
    place(1, 2);
    const int before_pause = headless::now();
    place(1, 3);
    EXPECT_GE(headless::now() - before_pause, 500) << "no pause after a placement";
    EXPECT_EQ(placed_count, 3);
    EXPECT_EQ(total_score(), 3);
    EXPECT_EQ(last_row, 1);
    EXPECT_EQ(last_col, 3);
    EXPECT_EQ(current_letter, 'S' - 64);
    EXPECT_EQ(magic_sounds(), 1);

    // An occupied cell that is not the last one: the cursor goes to the last letter.
    place(1, 1);
    EXPECT_EQ(cursor_col, 3);
    EXPECT_EQ(placed_count, 3);
    EXPECT_EQ(grid[1][1], 'C' - 64);

    // The last letter: taken back, put on offer; the S waits.
    place(1, 3);
    EXPECT_EQ(grid[1][3], 0);
    EXPECT_EQ(placed_count, 2);
    EXPECT_EQ(current_letter, 'T' - 64);
    EXPECT_EQ(saved_letter, 'S' - 64);
    EXPECT_EQ(total_score(), 0);
    EXPECT_EQ(new_count, 0);
    EXPECT_EQ(last_row, 0);
    EXPECT_EQ(cursor_row, 1);
    EXPECT_EQ(cursor_col, 3) << "the cursor stays on the emptied cell";
    EXPECT_EQ(magic_sounds(), 1) << "a take-back played the sound";

    // No second take-back: the cursor leaves the grid instead.
    place(1, 2);
    EXPECT_EQ(grid[1][2], 'A' - 64);
    EXPECT_EQ(cursor_row, 0);
    EXPECT_EQ(cursor_col, 0);

    // Placing the T again deals the S that waited, with no draw from the bag.
    place(1, 3);
    EXPECT_EQ(current_letter, 'S' - 64);
    EXPECT_EQ(saved_letter, 0);
    place(1, 4);
    EXPECT_EQ(total_score(), 7);
    EXPECT_EQ(current_letter, 'E' - 64) << "the next letter comes from the bag";
    EXPECT_EQ(magic_sounds(), 3);
}

TEST_F(GlyphenRules, ANewRoundDealsTheLetterThatWaited) {
    headless::queue_random(bag_positions("TAQ"));
    new_round();
    place(2, 2);             // T; A is offered
    place(2, 2);             // T back on offer, A waits
    ASSERT_EQ(saved_letter, 'A' - 64);
    new_round();             // the A comes first; the T is dropped
    EXPECT_EQ(current_letter, 'A' - 64);
    EXPECT_EQ(saved_letter, 0);
    EXPECT_EQ(placed_count, 0);
    EXPECT_EQ(grid[2][2], 0);
    EXPECT_EQ(found_count, 0);
    EXPECT_EQ(new_count, 0);
    EXPECT_EQ(last_row, 0);
    EXPECT_EQ(cursor_row, 1);
    EXPECT_EQ(cursor_col, 1);
    place(1, 1);
    EXPECT_EQ(current_letter, 'Q' - 64);
}

TEST_F(GlyphenRules, TheLastLetterEndsTheRoundWithoutAPause) {
    // 35 letters that make no word, one cell left: the T that completes CAT in the last row.
    set_grid({"QQQQQQ", "QQQQQQ", "QQQQQQ", "QQQQQQ", "QQQQQQ", "CA.QQQ"});
    found_count = 0;
    find_all_words();
    ASSERT_EQ(found_count, 0);
    last_row = 6;
    last_col = 6;
    current_letter = 'T' - 64;
    const int before = headless::now();
    const int frames = headless::frames_presented();
    place(6, 3);
    EXPECT_EQ(placed_count, 36);
    EXPECT_LT(headless::now() - before, 500) << "paused after the last letter";
    EXPECT_EQ(headless::frames_presented(), frames) << "a pause frame after the last letter";
    EXPECT_EQ(current_letter, 0);
    EXPECT_EQ(cursor_row, 0);
    EXPECT_EQ(cursor_col, 0);
    EXPECT_EQ(words(new_words, new_count), std::vector<std::string>{"CAT"});
    EXPECT_EQ(magic_sounds(), 1);
}

// A cell covers its 90 pixels and both its edges; a point on a border two cells share belongs
// to the upper or left one; off the grid the cursor stays.
TEST_F(GlyphenRules, TheCellUnderThePointer) {
    struct Row {
        int x, y;
        int hit, row, col;
    };
    const Row rows[] = {
        {30, 30, 1, 1, 1},   {120, 30, 1, 1, 1},  {121, 30, 1, 1, 2},  {75, 120, 1, 1, 1},
        {75, 121, 1, 2, 1},  {570, 570, 1, 6, 6}, {301, 400, 1, 5, 4}, {29, 100, 0, 5, 4},
        {571, 300, 0, 5, 4}, {300, 571, 0, 5, 4}, {300, 29, 0, 5, 4},
    };
    cursor_row = cursor_col = 0;
    for (const Row& row : rows) {
        headless::move(row.x, row.y);
        SleepMillis(1);  // lets the move reach the input state
        EXPECT_EQ(grid_cell_at_mouse(), row.hit) << row.x << ", " << row.y;
        EXPECT_EQ(cursor_row, row.row) << row.x << ", " << row.y;
        EXPECT_EQ(cursor_col, row.col) << row.x << ", " << row.y;
    }
}

TEST_F(GlyphenRules, TheBagDealsTheLetterAtTheDrawnPosition) {
    struct Row {
        int position;
        char letter;
    };
    const Row rows[] = {{1, 'E'}, {12, 'E'}, {13, 'A'}, {51, 'T'}, {94, 'K'}, {98, 'Z'}};
    for (const Row& row : rows) {
        headless::queue_random({row.position});
        EXPECT_EQ(next_letter(), row.letter - 64) << row.position;
    }
    EXPECT_EQ(std::string(letter_bag).size(), 98u);
}

}  // namespace
