// Versolet's puzzle files on fixture folders: the sections, clue lines without answers, gaps and
// word-length patterns, what is kept of oversized files, the count of the files, the columns,
// the colour groups of the source line, the links between quotation and answer letters, and
// puzzles that could never be finished refused.
#include "fixture.h"
#include "framework.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace versolet;
using versolet_test::answer_of;
using versolet_test::load_first;
using versolet_test::PuzzleFolder;
using versolet_test::quote_row;

std::string repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// n clue lines "A<k> clue k": one-letter answers A, so the quotation is n A's.
std::string clue_lines(int n) {
    std::string lines;
    for (int k = 1; k <= n; ++k) lines += "A Clue " + std::to_string(k) + "\n";
    return lines;
}

TEST(PuzzleFile, SectionsAndClueLines) {
    struct Row {
        const char* what;
        std::string file;
        std::function<void()> check;
    };
    const Row rows[] = {
        {"the toy puzzle", versolet_test::toy_puzzle,
         [] {
             EXPECT_EQ(quote_row(1), "TIME AND TIDE");
             EXPECT_EQ(quote_row(2), "WAIT FOR NONE");
             EXPECT_EQ(quote_row(3), "");
             EXPECT_EQ(answer_of(1), "WAIT-FOR");
             EXPECT_EQ(answer_of(4), "TIME-TIDE");
             EXPECT_EQ(answer_of(5), "");
             EXPECT_EQ(clues[1].s, "Stay until it comes (4,3)");
             EXPECT_EQ(clues[3].s, "Not one (4)");
             EXPECT_EQ(clues[5].s, "");
             // W ANT: the first answer is a word alone, the other three the next word.
             EXPECT_EQ(answer_letters[1][1].colour, 1);
             EXPECT_EQ(answer_letters[2][1].colour, 2);
             EXPECT_EQ(answer_letters[4][1].colour, 2);
             EXPECT_EQ(answer_letters[1][2].colour, 0);
         }},
        {"no second separator: every later line is a clue, all in the first colour",
         "AB SOURCE\n*\nA One\nB Two\nSOURCE LINE\n",
         [] {
             EXPECT_EQ(answer_of(3), "SOURCE");
             EXPECT_EQ(clues[3].s, "LINE (6)");
             for (int k = 1; k <= 3; ++k) EXPECT_EQ(answer_letters[k][1].colour, 1) << k;
         }},
        {"a clue line without a space, and one that starts with a space",
         "AB\n*\nNOSPACE\n Leading space\nAB Last\n*\nX Y\n",
         [] {
             EXPECT_EQ(answer_of(1), "");
             EXPECT_EQ(clues[1].s, "NOSPACE (0)");
             EXPECT_EQ(answer_of(2), "");
             EXPECT_EQ(clues[2].s, "Leading space (0)");
             EXPECT_EQ(answer_of(3), "AB");
         }},
        {"a hyphen is a gap box and splits the pattern",
         "ABC DE\n*\nABC-DE Two words\n*\nA\n",
         [] {
             const char* boxes[] = {"A", "B", "C", " ", "D", "E", ""};
             for (int j = 1; j <= 7; ++j) EXPECT_EQ(answer_letters[1][j].ch, boxes[j - 1]) << j;
             EXPECT_EQ(clues[1].s, "Two words (3,2)");
             EXPECT_EQ(clues[1].x, 8 + 6 * 21 + 10);
         }},
        {"a clue too wide for its column keeps its text and drops the pattern",
         "A\n*\nA " + repeat("wide ", 120) + "\n*\nA\n",
         [] { EXPECT_EQ(clues[1].s, repeat("wide ", 120)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PuzzleFolder folder;
        load_first(folder, row.file);
        row.check();
    }
}

// Seven lines of fifty characters, thirty clues, a twenty-letter answer: the game keeps six
// rows of 46, 26 clues and 16 boxes, and the seventh line is not taken for a clue. What is kept
// of the answers is the kept quotation's letters again, so the puzzle can still be played.
TEST(PuzzleFile, OversizedPartsAreCutAndTheRestStillLines) {
    std::string file;
    for (int r = 1; r <= 7; ++r) file += repeat(std::string(1, static_cast<char>('A' + r - 1)), 50) + "\n";
    file += "*\nABCDEFABCDEFABCDWXYZ Twenty letters\n";
    // The kept quotation's letters less the first answer's 16, in 25 answers of 11 or 10.
    std::string rest;
    for (char ch = 'A'; ch <= 'F'; ++ch) rest += std::string(ch <= 'D' ? 43 : 44, ch);
    for (int k = 1, at = 0; k <= 25; at += k <= 10 ? 11 : 10, ++k)
        file += rest.substr(at, k <= 10 ? 11 : 10) + " Clue " + std::to_string(k) + "\n";
    for (int k = 26; k <= 29; ++k) file += "QQ Clue " + std::to_string(k) + "\n";
    file += "*\nA\n";
    PuzzleFolder folder;
    load_first(folder, file);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(quote_row(r), repeat(std::string(1, static_cast<char>('A' + r - 1)), 46)) << r;
    EXPECT_EQ(answer_of(1), "ABCDEFABCDEFABCD");
    EXPECT_EQ(clues[1].x, 8 + 16 * 21 + 10);
    EXPECT_EQ(answer_of(2), rest.substr(0, 11));
    EXPECT_EQ(clues[2].s.rfind("Clue 1", 0), 0u);
    EXPECT_EQ(clues[26].s.rfind("Clue 25", 0), 0u);
    // 26 clues kept: 13 a column.
    EXPECT_EQ(answer_letters[13][1].x, 8);
    EXPECT_EQ(answer_letters[14][1].x, 520);
    EXPECT_EQ(answer_letters[14][1].y, 309);
}

TEST(PuzzleFile, CountReadsFromFortyToTheFirstGap) {
    struct Row {
        const char* what;
        int first, last, missing, count;
    };
    const Row rows[] = {
        {"1 to 45", 1, 45, 0, 45},
        {"40 missing", 1, 60, 40, 39},
        {"40 to 120", 40, 120, 0, 101},
    };
    for (const Row& row : rows) {
        PuzzleFolder folder;
        for (int n = row.first; n <= row.last; ++n)
            if (n != row.missing) folder.write(n, versolet_test::toy_puzzle);
        folder.enter();
        EXPECT_EQ(quotation_count, row.count) << row.what;
    }
}

TEST(PuzzleFile, ColumnsSplitTheClues) {
    struct Row {
        int clues, left;
    };
    for (const Row row : {Row{26, 13}, Row{25, 13}, Row{1, 1}}) {
        PuzzleFolder folder;
        load_first(folder, std::string(row.clues, 'A') + "\n*\n" + clue_lines(row.clues) + "*\nA\n");
        for (int k = 1; k <= row.clues; ++k) {
            const bool left = k <= row.left;
            const int place = left ? k : k - row.left;
            EXPECT_EQ(answer_letters[k][1].x, left ? 8 : 520) << row.clues << " clues, clue " << k;
            EXPECT_EQ(answer_letters[k][1].y, 309 + 31 * (place - 1)) << row.clues << " clues, clue " << k;
            EXPECT_EQ(clues[k].y, 309 + 31 * (place - 1) + 11) << row.clues << " clues, clue " << k;
        }
    }
}

TEST(PuzzleFile, SourceSpacesStepTheColourGroups) {
    PuzzleFolder folder;
    load_first(folder, "ABCDEF\n*\nA a\nB b\nC c\nD d\nE e\nF f\n*\nAB CDE F\n");
    const int groups[] = {1, 1, 2, 2, 2, 3};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(answer_letters[k][1].colour, groups[k - 1]) << k;
}

// The quotation's E's, in reading order, take the answers' E's in clue order, then letter order.
TEST(Links, EqualLettersPairInReadingOrder) {
    PuzzleFolder folder;
    load_first(folder, "E E\nEX\n*\nXE One\nEE Two\n*\nX E\n");
    EXPECT_EQ(quote_letters[1][1].match_r, 1);
    EXPECT_EQ(quote_letters[1][1].match_c, 2);
    EXPECT_EQ(quote_letters[1][3].match_r, 2);
    EXPECT_EQ(quote_letters[1][3].match_c, 1);
    EXPECT_EQ(quote_letters[2][1].match_r, 2);
    EXPECT_EQ(quote_letters[2][1].match_c, 2);
    EXPECT_EQ(answer_letters[2][2].match_r, 2);
    EXPECT_EQ(answer_letters[2][2].match_c, 1);
    EXPECT_EQ(answer_letters[1][1].match_r, 2);   // the X, last in the quotation
    EXPECT_EQ(answer_letters[1][1].match_c, 2);
}

// A puzzle that could never be finished ends the program on the error screen naming its file,
// also when a good puzzle was shown before it.
TEST(PuzzleFile, APuzzleThatCouldNeverBeFinishedIsRefused) {
    std::string random_bytes;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1103515245u + 12345u;
        random_bytes += static_cast<char>(seed >> 24);
    }
    struct Row {
        const char* what;
        std::string file;
    };
    const Row rows[] = {
        {"an empty file", ""},
        {"a quotation of spaces only", "   \n*\n*\nX\n"},
        {"answer letters that are none of the quotation's", "QQ\n*\nZZ Nothing matches\n*\nZ\n"},
        {"a quotation letter no answer holds", "ABC\n*\nAB Letters\n*\nA\n"},
        {"an answer letter the quotation lacks", "AB\n*\nABC Letters\n*\nA\n"},
        {"letters the player cannot type", "ab\n*\nab Letters\n*\nA\n"},
        {"a seventh quotation line whose letters the answers hold",
         "A\nA\nA\nA\nA\nA\nB\n*\nAAAAAAB Letters\n*\nA\n"},
        {"4 KB of random bytes", random_bytes},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PuzzleFolder folder;
        folder.write(2, row.file);
        load_first(folder, "AB\n*\nAB Letters\n*\nA\n");
        headless::wait(100);   // the error screen forgets keys pressed before it shows
        headless::key(KeySpace);
        ::testing::internal::CaptureStderr();
        const headless::RunResult result = headless::run([] {
            quotation_number = 2;
            load_quotation();
        });
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Can't find text/vrs/2.txt\n");
        EXPECT_EQ(result.ending, headless::Ending::exited);
        EXPECT_EQ(result.status, 1);
    }
}

TEST(Loading, PutsTheCursorOnTheFirstBoxAndKeepsItsOrder) {
    PuzzleFolder folder;
    load_first(folder, versolet_test::toy_puzzle);
    cursor_box = cursor_type{3, 2, 1};
    quotation_finished = 1;
    load_quotation();
    EXPECT_EQ(cursor_box.clue, 1);
    EXPECT_EQ(cursor_box.letter, 1);
    EXPECT_EQ(cursor_box.mode, 1);
    EXPECT_EQ(quotation_finished, 0);
}

}  // namespace
