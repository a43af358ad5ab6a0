// Quadrell's rules without a display: the stored puzzles, the disguise, the fit, forced-place
// and forced-digit tests, the hint and the end-of-game test.
#include "board_fixture.h"
#include "framework.h"
#include "headless.h"
#include "quadrell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace quadrell;
using namespace quadrell_test;

namespace {

// Slot 0 stands unused so that a puzzle's number, 1 to 5, is its index. The hint test works from
// these counts too: puzzle 1 with 28 givens must take 81 - 28 = 53 hints.
constexpr int stored_givens[6] = {0, 28, 31, 28, 27, 17};

using Cells = std::set<std::pair<int, int>>;

// Turns a 1-based mark array into a set of (row, column) pairs, so a test can compare all the
// marks at once and a stray one fails it. Row 0 and column 0 are not read.
Cells marked(const int (&m)[10][10]) {
    Cells cells;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (m[r][c]) cells.insert({r, c});
    return cells;
}

// Stepping by 3 visits the top-left cells of the boxes, at rows and columns 1, 4 and 7. The tests
// also call this on unsolved puzzles, so the three checks have to accept empty cells.
bool board_is_valid() {
    for (int i = 1; i <= 9; ++i)
        if (!row_valid(i) || !column_valid(i)) return false;
    for (int r = 1; r <= 9; r += 3)
        for (int c = 1; c <= 9; c += 3)
            if (!box_valid(r, c)) return false;
    return true;
}

class QuadrellRules : public ::testing::Test {
protected:
    // The rules work on global state, so besides this reset each test sets up the position it
    // needs.
    void SetUp() override { headless::reset(); }
};

}  // namespace

// ---- The stored puzzles --------------------------------------------------------------------

TEST_F(QuadrellRules, EveryStoredPuzzleHasExactlyOneSolution) {
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE("puzzle " + std::to_string(p));
        load_stored_puzzle(p);
        int givens = 0;
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c) givens += given_cells[r][c];
        EXPECT_EQ(givens, stored_givens[p]);
        EXPECT_TRUE(board_is_valid());
        // A limit of 2 is enough to tell one solution from several: 0 means none, 1 exactly one,
        // and 2 more than one.
        EXPECT_EQ(Solver().count(current_board(), 2), 1);
    }
}

// Plays hints until show_me gives something other than 1, comparing each placed digit with the
// solver's solution. The solution is taken before the first hint, while the board still holds just
// the givens.
TEST_F(QuadrellRules, HintsAloneSolveEveryStoredPuzzle) {
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE("puzzle " + std::to_string(p));
        load_stored_puzzle(p);
        Grid solution{};
        ASSERT_EQ(Solver().count(current_board(), 1, &solution), 1);
        int steps = 0;
        while (show_me() == 1) {
            ++steps;
            ASSERT_GT(hint_cell.r, 0);
            EXPECT_EQ(board_digits[hint_cell.r][hint_cell.c], solution[hint_cell.r][hint_cell.c])
                << "hint at " << hint_cell.r << "," << hint_cell.c;
            // No board has more than 81 cells to fill, so this ends the loop if show_me keeps
            // reporting success without filling one.
            ASSERT_LE(steps, 81);
        }
        EXPECT_EQ(steps, 81 - stored_givens[p]);
        EXPECT_EQ(current_board(), solution);
        EXPECT_EQ(hint_cell.r, 0) << "a hint that finds nothing leaves no frame";
        EXPECT_TRUE(marked(conflict_marks).empty());
        EXPECT_TRUE(marked(alternative_marks).empty());
        for (int d = 1; d <= 9; ++d) EXPECT_EQ(stack_count[d], 0);
    }
}

TEST_F(QuadrellRules, HintsNeverUseTheCarriedTile) {
    load_stored_puzzle(1);
    Grid solution{};
    ASSERT_EQ(Solver().count(current_board(), 1, &solution), 1);
    held_digit = 4;
    // Picking up a tile is imitated by hand: the stack must lose the tile that held_digit gains,
    // or nine_of_each_digit would count ten 4s.
    stack_count[4] -= 1;
    while (show_me() == 1) {
        EXPECT_EQ(held_digit, 4);
        EXPECT_EQ(board_digits[hint_cell.r][hint_cell.c], solution[hint_cell.r][hint_cell.c]);
        EXPECT_TRUE(nine_of_each_digit());
    }
    // With one of the 81 tiles in the hand, at most 80 can lie on the board. The hints may also
    // stop earlier, so the test asks for at least one empty cell and not exactly one.
    int empty = 0;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) empty += board_digits[r][c] == 0;
    EXPECT_GE(empty, 1) << "the tile in the hand is never placed by a hint";
    EXPECT_EQ(stack_count[4], 0);
}

// ---- A new game and its disguise -------------------------------------------------------------

TEST_F(QuadrellRules, NewGameFollowsItsRandomDrawsInOrder) {
    // Puzzle 2; the symbol shuffle swaps 1-2 and 5-9 and wastes 48 swaps; then five steps:
    // rows 4-6; columns 2-2 (no change); column stacks 1-3 after two refused pairs; row bands
    // 1-2; columns 7-8.
    std::vector<int> draws = {2, 1, 2};
    // With the 1-2 swap before them and the 5-9 swap after them, these make 50 swaps. Swapping 3
    // with itself changes nothing but still uses up two draws.
    for (int i = 0; i < 48; ++i) draws.insert(draws.end(), {3, 3});
    draws.insert(draws.end(), {5, 9});
    // Each step opens with its kind: 1 swaps rows within a band, 2 columns within a stack, 3
    // column stacks, 4 row bands. For kinds 1 and 2 the last value picks the band or stack, so 1,
    // 3, 2 means the first and third rows of band 2, rows 4 and 6. In the third step the pairs 2,
    // 1 and 3, 3 are refused before 1, 3 is taken.
    draws.insert(draws.end(), {1, 1, 3, 2,  2, 2, 2, 1,  3, 2, 1, 3, 3, 1, 3,  4, 1, 2,  2, 1, 2, 3});
    draws.push_back(4);  // left over: proves the game drew exactly the values before it
    headless::queue_random(draws);

    load_board(std::string(81, 'a'));  // a full board and a carried tile, both to be replaced
    held_digit = 1;
    new_number_game();

    Grid digits{}, givens{};
    // Index i runs along the rows from 0, so i = 40 lands on row 5, column 5.
    for (int i = 0; i < 81; ++i) {
        digits[i / 9 + 1][i % 9 + 1] = number_puzzles[2][i];
        givens[i / 9 + 1][i % 9 + 1] = number_puzzles[2][i] ? 1 : 0;
    }
    // Digits and givens must take the same moves, in the order of the draws. The order matters:
    // the stack swap brings the old columns 1 and 2 to 7 and 8, and the last swap then exchanges
    // those. Swapping 7 and 8 first would leave the exchanged pair in columns 1 and 2.
    for (Grid* g : {&digits, &givens}) {
        std::swap((*g)[4], (*g)[6]);
        for (int r = 1; r <= 9; ++r)
            for (int i = 1; i <= 3; ++i) std::swap((*g)[r][i], (*g)[r][i + 6]);
        for (int i = 1; i <= 3; ++i) std::swap((*g)[i], (*g)[i + 3]);
        for (int r = 1; r <= 9; ++r) std::swap((*g)[r][7], (*g)[r][8]);
    }
    EXPECT_EQ(current_board(), digits);
    EXPECT_EQ(marks(given_cells), givens);
    // The symbol swaps show up here alone; the board compared above keeps its stored digits, moved
    // but not renamed.
    const int expected_map[10] = {0, 2, 1, 3, 4, 9, 6, 7, 8, 5};
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(symbol_map[d], expected_map[d]) << "digit " << d;
    EXPECT_EQ(held_digit, 0);
    EXPECT_TRUE(nine_of_each_digit());
    EXPECT_EQ(RandomInRange(1, 5), 4);
}

TEST_F(QuadrellRules, DisguisedPuzzlesStaySolvableOneWay) {
    // Swaps only reorder a map, so it starts as a full set of the nine symbols.
    for (int d = 1; d <= 9; ++d) symbol_map[d] = d;
    for (int seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRandom(seed);
        new_number_game();
        int givens = 0;
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c) {
                EXPECT_EQ(given_cells[r][c], board_digits[r][c] != 0 ? 1 : 0);
                givens += given_cells[r][c];
            }
        // Moving rows and columns keeps the number of givens. The search starts after slot 0, so
        // an empty board with 0 givens does not pass.
        EXPECT_NE(std::find(std::begin(stored_givens) + 1, std::end(stored_givens), givens),
                  std::end(stored_givens));
        EXPECT_TRUE(board_is_valid());
        EXPECT_EQ(Solver().count(current_board(), 2), 1);
        EXPECT_TRUE(nine_of_each_digit());
        // The set drops duplicates, so a symbol used twice would leave fewer than nine entries and
        // fail the comparison.
        std::set<int> symbols(symbol_map + 1, symbol_map + 10);
        EXPECT_EQ(symbols, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(display_state, display_normal);
        EXPECT_EQ(hint_cell.r, 0);
        EXPECT_EQ(glow_cell.r, 0);
        EXPECT_TRUE(marked(conflict_marks).empty());
        EXPECT_TRUE(marked(alternative_marks).empty());
    }
}

// ---- The fit test ----------------------------------------------------------------------------

TEST_F(QuadrellRules, DigitFitsMarksEveryClash) {
    // The board member does not own its cells: an initializer_list refers to an array that lives
    // as long as the rows table here. Rows are therefore read by reference and should not outlive
    // the table.
    struct Row {
        const char* what;
        std::initializer_list<Placed> board;
        int r, c;
        int expected;
        Cells marks;
    };
    // The digit tried is 5. In the first row the 5 at (2, 9) shares neither row, column nor box
    // with (1, 2), so it stays unmarked, while (3, 3) clashes through the box alone.
    const Row rows[] = {
        {"clashes in row, column and box", {{1, 7, 5}, {8, 2, 5}, {3, 3, 5}, {2, 9, 5}}, 1, 2, 0,
         {{1, 7}, {8, 2}, {3, 3}}},
        {"two clashes in one row", {{1, 5, 5}, {1, 8, 5}}, 1, 2, 0, {{1, 5}, {1, 8}}},
        {"a box-mate in the same row", {{1, 1, 5}}, 1, 2, 0, {{1, 1}}},
        {"other digits around", {{1, 1, 4}, {2, 2, 6}, {9, 2, 7}, {4, 4, 5}}, 1, 2, 1, {}},
        {"the cell itself is not looked at", {{1, 2, 5}}, 1, 2, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        load_cells(row.board);
        conflict_marks[9][9] = 1;  // left from an earlier test
        held_digit = 5;
        EXPECT_EQ(digit_fits(row.r, row.c), row.expected);
        EXPECT_EQ(marked(conflict_marks), row.marks);
    }
}

// ---- The forced-place test -------------------------------------------------------------------

TEST_F(QuadrellRules, OnlyPlaceTriesRowThenColumnThenBox) {
    // The carried digit is 1 and the cell (5, 5).
    Cells row_col_and_box;
    // Column 1 and row 1 are left out because the 1 at (1, 1) rules out (5, 1) and (1, 5). That
    // leaves seven places in the row, seven in the column and the four box corners added next, 18
    // in all.
    for (int k : {2, 3, 4, 6, 7, 8, 9}) row_col_and_box.insert({5, k}), row_col_and_box.insert({k, 5});
    row_col_and_box.insert({{4, 4}, {4, 6}, {6, 4}, {6, 6}});
    struct Row {
        const char* what;
        std::initializer_list<Placed> board;
        int expected;
        Cells marks;
    };
    // One unit without another place is enough for 1, and the marks then come back empty even if
    // an earlier unit had places. In the fourth row the cells beside (5, 5) are empty, but each
    // clashes: the 1 at (4, 2) rules out (5, 2) through both column and box.
    const Row rows[] = {
        {"the row is full but for the cell",
         {{5, 1, 2}, {5, 2, 3}, {5, 3, 4}, {5, 4, 5}, {5, 6, 6}, {5, 7, 7}, {5, 8, 8}, {5, 9, 9}}, 1, {}},
        {"places in the row, none in the column",
         {{1, 5, 2}, {2, 5, 3}, {3, 5, 4}, {4, 5, 5}, {6, 5, 6}, {7, 5, 7}, {8, 5, 8}, {9, 5, 9}}, 1, {}},
        {"places in row and column, none in the box",
         {{4, 4, 2}, {4, 5, 3}, {4, 6, 4}, {5, 4, 5}, {5, 6, 6}, {6, 4, 7}, {6, 5, 8}, {6, 6, 9}}, 1, {}},
        {"cells that clash are no places",
         {{1, 1, 1}, {4, 2, 1}, {7, 3, 1}, {2, 4, 1}, {8, 6, 1}, {3, 7, 1}, {6, 8, 1}, {9, 9, 1}}, 1, {}},
        {"places in all three", {{1, 1, 1}}, 0, row_col_and_box},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        load_cells(row.board);
        alternative_marks[9][1] = 1;  // left from an earlier test
        held_digit = 1;
        ASSERT_EQ(digit_fits(5, 5), 1);
        EXPECT_EQ(only_place(5, 5), row.expected);
        EXPECT_EQ(marked(alternative_marks), row.marks);
        EXPECT_EQ(held_digit, 1);
    }
}

// ---- The forced-digit test -------------------------------------------------------------------

TEST_F(QuadrellRules, OnlyDigitCountsOnlyRivalsWithTilesLeft) {
    // Row 1 holds 3 to 9, so only 1 and 2 fit (1, 1).
    struct Row {
        const char* what;
        int held;
        int empty_stack;  // a digit whose stack is emptied, 0 for none
        int expected;
    };
    // The emptied stack decides the second and fourth rows: a digit that would fit but has no tile
    // left is no rival. The carried digit itself never counts against the placement.
    const Row rows[] = {
        {"a rival with tiles left", 1, 0, 0},
        {"the rival's stack is empty, and the carried digit is no rival", 1, 2, 1},
        {"carrying the other digit", 2, 0, 0},
        {"carrying the other digit, its rival's stack empty", 2, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        load_cells({{1, 3, 3}, {1, 4, 4}, {1, 5, 5}, {1, 6, 6}, {1, 7, 7}, {1, 8, 8}, {1, 9, 9}});
        // The stack is emptied without placing its tiles, so the count of nine per digit does not
        // hold in this test.
        if (row.empty_stack) stack_count[row.empty_stack] = 0;
        held_digit = row.held;
        EXPECT_EQ(only_digit(1, 1), row.expected);
        EXPECT_EQ(held_digit, row.held);
    }
}

// ---- Positions and the end test --------------------------------------------------------------

TEST_F(QuadrellRules, BoxOriginFindsTheBoxAndIgnoresOffBoardPositions) {
    // Each entry is a position followed by the expected top-left cell of its box: (5, 6) lies in
    // the middle box, which starts at (4, 4).
    const int rows[][4] = {{1, 1, 1, 1}, {3, 3, 1, 1}, {5, 6, 4, 4}, {9, 1, 7, 1}, {7, 9, 7, 7}};
    for (const auto& row : rows) {
        box_origin(row[0], row[1]);
        EXPECT_EQ(rc_cell.r, row[2]) << row[0] << "," << row[1];
        EXPECT_EQ(rc_cell.c, row[3]) << row[0] << "," << row[1];
    }
    // Both calls must leave rc_cell as the table's last entry set it, (7, 7). An entry added after
    // that one would change the values expected here.
    box_origin(0, 5);
    box_origin(5, 10);
    EXPECT_EQ(rc_cell.r, 7);
    EXPECT_EQ(rc_cell.c, 7);
}

TEST_F(QuadrellRules, TheGameEndsWhenTheStacksAreEmpty) {
    load_stored_puzzle(2);
    while (show_me() == 1) {
    }
    // Take a placed tile back into the hand: every stack is still empty.
    ASSERT_EQ(given_cells[9][3], 0);
    held_digit = board_digits[9][3];
    board_digits[9][3] = 0;
    // The end test looks at the stacks, not at the cells: (9, 3) is empty here, yet the game
    // counts as over until the tile goes back on its stack.
    EXPECT_EQ(number_board_full(), 1) << "the last tile in the hand still ends the game";
    stack_count[held_digit] += 1;
    held_digit = 0;
    EXPECT_EQ(number_board_full(), 0);
}

// ---- The routines no key or button reaches -----------------------------------------------------

TEST_F(QuadrellRules, ReloadingEmptiesThePlayersCellsAndRefillsTheStacks) {
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE("puzzle " + std::to_string(p));
        load_stored_puzzle(p);
        const Grid start = current_board();
        int start_stacks[10];
        std::copy(std::begin(stack_count), std::end(stack_count), start_stacks);
        // The fullest puzzle has 31 givens and so 50 cells to fill, which leaves room for ten
        // hints in each. Afterwards hint_cell names the tenth tile placed.
        for (int i = 0; i < 10; ++i) show_me();
        // A placed tile back in the hand, marks, glow and a refusal display left from play.
        const rc_type placed = hint_cell;
        // The tile moves from board to hand with its stack untouched, so reloading has to return
        // it as well as the tiles still on the board.
        held_digit = board_digits[placed.r][placed.c];
        board_digits[placed.r][placed.c] = 0;
        conflict_marks[1][1] = alternative_marks[2][2] = 1;
        glow_cell = {3, 3};
        display_state = display_alternatives;

        reload_numbers();

        EXPECT_EQ(current_board(), start);
        for (int d = 1; d <= 9; ++d) EXPECT_EQ(stack_count[d], start_stacks[d]) << "stack " << d;
        EXPECT_EQ(held_digit, 0) << "the carried tile went back with the others";
        EXPECT_TRUE(nine_of_each_digit());
        EXPECT_EQ(marks(given_cells), [&] {
            Grid g{};
            for (int r = 1; r <= 9; ++r)
                for (int c = 1; c <= 9; ++c) g[r][c] = start[r][c] ? 1 : 0;
            return g;
        }());
        EXPECT_TRUE(marked(conflict_marks).empty());
        EXPECT_TRUE(marked(alternative_marks).empty());
        EXPECT_EQ(glow_cell.r, 0);
        EXPECT_EQ(hint_cell.r, 0);
        EXPECT_EQ(display_state, display_normal);
    }
}

TEST_F(QuadrellRules, CountRevealedNamesTheGivens) {
    for (int p = 1; p <= 5; ++p) {
        load_stored_puzzle(p);
        count_revealed();
        EXPECT_EQ(status_message, "There are " + std::to_string(stored_givens[p]) + " revealed squares");
    }
    // The message is a global that outlives the test, so it is cleared again.
    status_message = "";
}
