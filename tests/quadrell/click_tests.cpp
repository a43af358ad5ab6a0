// Quadrell's board clicks: every target with an empty and a full hand, the hit squares of the
// cells and stacks, and the tile count that every click keeps.
#include "board_fixture.h"
#include "framework.h"
#include "headless.h"
#include "quadrell.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace quadrell;
using namespace quadrell_test;

namespace {

struct Point {
    int x, y;
};

// Adding 30 to a cell's corner lands well inside its square, clear of the border lines that
// neighbouring cells share.
Point cell_point(int r, int c) { return {cell_x(c) + 30, cell_y(r) + 30}; }
// Reads stack_count at the time of the call, so the point goes stale as soon as stack s gains or
// loses a tile.
Point stack_point(int s) { return {stack_tile_x(stack_count[s]) + 30, stack_y(s) + 30}; }
// y 590 is one pixel below the board's last row of pixels, 526 + 63 = 589.
constexpr Point off_board{206, 590};

class QuadrellClicks : public test_support::StartedGame<start_quadrell> {
protected:
    // This overload hides the base's two-number version, so the call inside has to be qualified.
    static void point_at(Point p) { StartedGame::point_at(p.x, p.y); }

    // Clicks the board at p; gives how many beeps it started.
    static int click_at(Point p) {
        // click_board takes no position, so the pointer must be in place before it runs.
        point_at(p);
        // The sound log keeps growing through a test; only entries from this index on belong to
        // this click.
        const size_t before = headless::sounds_started().size();
        const auto result = headless::run([] { click_board(); });
        EXPECT_EQ(result.ending, headless::Ending::returned);
        int beeps = 0;
        const auto sounds = headless::sounds_started();
        for (size_t i = before; i < sounds.size(); ++i) beeps += sounds[i] == "sounds/beep.wav";
        return beeps;
    }
};

// Sums the marks of cells 1 to 9 both ways, leaving out the unused index 0. Callers only ask
// whether the sum is above zero.
int count_marks(const int (&m)[10][10]) {
    int n = 0;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) n += m[r][c];
    return n;
}

}  // namespace

TEST_F(QuadrellClicks, EveryTargetWithAnEmptyAndAFullHand) {
    // Puzzle 1 with one tile of the player's already placed (P, by a hint); F is the next
    // forced cell, C a cell where the carried digit clashes, U one where it fits unforced.
    load_stored_puzzle(1);
    ASSERT_EQ(show_me(), 1);
    const rc_type placed = hint_cell;
    const int placed_digit = board_digits[placed.r][placed.c];
    ASSERT_EQ(show_me(), 1);
    const rc_type forced = hint_cell;
    const int forced_digit = board_digits[forced.r][forced.c];
    // The second hint is undone by hand: its tile leaves the board and goes back on its stack.
    // That keeps nine tiles of the digit and leaves an empty cell whose forced digit is known.
    board_digits[forced.r][forced.c] = 0;
    stack_count[forced_digit] += 1;
    hint_cell = {};

    // Cells count from 1, so r 0 means nothing found yet, and the first match in reading order is
    // kept.
    rc_type clash{}, unforced{}, given{};
    int clash_digit = 0, unforced_digit = 0;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            if (given_cells[r][c] && given.r == 0) given = {r, c};
            if (board_digits[r][c] != 0) continue;
            for (int d = 1; d <= 9; ++d) {
                // The rule checks are given only a cell, so the digit to try goes through
                // held_digit. No stack is reduced for it, which is why the hand must be emptied
                // again after the scan.
                held_digit = d;
                if (digit_fits(r, c) == 0) {
                    if (clash.r == 0) clash = {r, c}, clash_digit = d;
                } else if (only_place(r, c) == 0 && only_digit(r, c) == 0 && unforced.r == 0) {
                    unforced = {r, c}, unforced_digit = d;
                }
            }
        }
    held_digit = 0;
    ASSERT_GT(clash.r, 0);
    ASSERT_GT(unforced.r, 0);
    const int other_stack = forced_digit == 1 ? 2 : 1;
    // Saves the position in load_board's notation, so that every row can start from it: a given 3
    // becomes '3', a 3 placed by the player 'c', an empty cell '.'.
    const std::string start = [] {
        std::string text;
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c) {
                const int d = board_digits[r][c];
                text += d == 0 ? '.' : given_cells[r][c] ? char('0' + d) : char('a' + d - 1);
            }
        return text;
    }();

    struct Row {
        const char* what;
        int held;       // carried before the click (taken from its stack), 0 for none
        Point at;
        int held_after;
        rc_type cell;   // a cell whose digit changes, r 0 for none
        int cell_after;
        int display;
        int beeps;
    };
    const Point p_placed = cell_point(placed.r, placed.c);
    const Point p_given = cell_point(given.r, given.c);
    const Point p_forced = cell_point(forced.r, forced.c);
    // The points are worked out here, with an empty hand and the stacks as they are in start. The
    // one for other_stack still holds while forced_digit is carried, because that shortens only
    // the carried digit's own stack.
    const Row rows[] = {
        {"empty hand on a stack: its top tile is taken", 0, stack_point(forced_digit), forced_digit, {}, 0, 1, 0},
        {"empty hand on a given cell", 0, p_given, 0, {}, 0, 1, 0},
        {"empty hand on a placed tile: picked up", 0, p_placed, placed_digit, placed, 0, 1, 0},
        {"empty hand on an empty cell", 0, p_forced, 0, {}, 0, 1, 0},
        {"empty hand off the board", 0, off_board, 0, {}, 0, 1, 0},
        {"full hand on another stack: back to its own", forced_digit, stack_point(other_stack), 0, {}, 0, 1, 0},
        {"full hand on a given cell: back to its stack", forced_digit, p_given, 0, {}, 0, 1, 0},
        {"full hand on a placed tile: kept", forced_digit, p_placed, forced_digit, {}, 0, 1, 0},
        {"full hand on the forced cell: accepted", forced_digit, p_forced, 0, forced, forced_digit, 1, 0},
        {"full hand on a clash: refused", clash_digit, cell_point(clash.r, clash.c), clash_digit, {}, 0,
         display_conflicts, 1},
        {"full hand on an unforced cell: refused", unforced_digit, cell_point(unforced.r, unforced.c),
         unforced_digit, {}, 0, display_alternatives, 1},
        {"full hand off the board: back to its stack", forced_digit, off_board, 0, {}, 0, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Reloading undoes the previous row's click, so the rows don't depend on their order.
        load_board(start);
        if (row.held) {
            held_digit = row.held;
            // The carried tile has to come off its stack, or the digit would count ten tiles.
            stack_count[row.held] -= 1;
        }
        // Board and stacks are recorded after the hand is filled, so later differences come from
        // the click alone.
        const Grid board_before = current_board();
        int stacks_before[10];
        std::copy(std::begin(stack_count), std::end(stack_count), stacks_before);

        EXPECT_EQ(click_at(row.at), row.beeps);

        EXPECT_EQ(held_digit, row.held_after);
        Grid expected = board_before;
        // Comparing whole grids also catches a change to a cell the row doesn't name.
        if (row.cell.r) expected[row.cell.r][row.cell.c] = row.cell_after;
        EXPECT_EQ(current_board(), expected);
        EXPECT_EQ(display_state, row.display);
        EXPECT_EQ(glow_cell.r, 0) << "the glow lasts one frame";
        EXPECT_EQ(count_marks(conflict_marks) > 0, row.display == display_conflicts);
        EXPECT_EQ(count_marks(alternative_marks) > 0, row.display == display_alternatives);
        EXPECT_TRUE(nine_of_each_digit());
        // Only a tile taken from a stack or put back on one changes the stacks.
        for (int d = 1; d <= 9; ++d) {
            int change = 0;
            // A carried tile that left the hand without reaching a cell went back on its stack. On
            // the forced cell row.cell is set, so no change is expected.
            if (d == row.held && row.held_after == 0 && !row.cell.r) change = 1;
            // A tile that came into an empty hand with no cell changed was taken from a stack; one
            // picked up from the board leaves the stacks alone.
            if (row.held == 0 && d == row.held_after && !row.cell.r) change = -1;
            EXPECT_EQ(stack_count[d], stacks_before[d] + change) << "stack " << d;
        }
    }
}

// Neighbouring squares overlap by one pixel: x 277 belongs to columns 1 and 2 alike, so the search
// order decides, and column 2 gets it only when column 1 is skipped.
TEST_F(QuadrellClicks, SharedLinesGoToTheCellOrStackFoundFirst) {
    struct Row {
        const char* what;
        const char* board;
        Point at;
        int cell_r, cell_c;  // the cell found, 0 for none
        int stack;           // the stack found, 0 for none
    };
    // The rows keep pointers into these two strings, which must therefore outlive the table.
    const std::string empty(81, '.');
    const std::string given_first = "1" + std::string(80, '.');
    const Row rows[] = {
        {"the line between columns 1 and 2 goes to column 1", empty.c_str(), {277, 40}, 1, 1, 0},
        {"one pixel on is column 2", empty.c_str(), {278, 40}, 1, 2, 0},
        {"a given cell is skipped, so its neighbour gets the line", given_first.c_str(), {277, 40}, 1, 2, 0},
        {"a given cell is never found", given_first.c_str(), {240, 40}, 0, 0, 0},
        {"the box gap is no cell", empty.c_str(), {405, 40}, 0, 0, 0},
        {"the last pixel of the board", empty.c_str(), {788 + 3, 526 + 63}, 9, 9, 0},
        {"the lines shared by stacks 1 and 2 go to stack 1", empty.c_str(), {151, 69}, 0, 0, 1},
        {"below them is stack 2", empty.c_str(), {151, 70}, 0, 0, 2},
        {"only a stack's top tile is hit", empty.c_str(), {stack_tile_x(8) + 10, 40}, 0, 0, 0},
        {"the top tile's square reaches 63 pixels right", empty.c_str(), {stack_tile_x(9) + 63, 40}, 0, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        load_board(row.board);
        // The stack points assume nine tiles, with the top one at stack_tile_x(9), so the stacks
        // are filled whatever the board holds. With a given 1 that makes ten tiles of digit 1, and
        // the tile count isn't checked here.
        for (int d = 1; d <= 9; ++d) stack_count[d] = 9;
        point_at(row.at);
        // Cleared so that a cell found for an earlier row can't pass for this one's.
        rc_cell = {};
        int stack = 0, cell = 0;
        headless::run([&] {
            stack = stack_under_mouse();
            cell = cell_under_mouse();
        });
        EXPECT_EQ(stack, row.stack);
        EXPECT_EQ(cell, row.cell_r ? 1 : 0);
        if (row.cell_r) {
            EXPECT_EQ(rc_cell.r, row.cell_r);
            EXPECT_EQ(rc_cell.c, row.cell_c);
        }
    }
}

TEST_F(QuadrellClicks, AnEmptyStackIsNeverHit) {
    load_board(std::string(81, '.'));
    stack_count[1] = 0;
    // This pixel is shared by stacks 1 and 2 and goes to stack 1 while that has tiles; with it
    // empty, the search must move on to stack 2.
    point_at({151, 69});
    int stack = -1;
    headless::run([&] { stack = stack_under_mouse(); });
    EXPECT_EQ(stack, 2);
}

TEST_F(QuadrellClicks, TheOnlyDigitThatFitsIsAcceptedThoughItCouldGoElsewhere) {
    // Play puzzle 1 by hints until some empty cell takes one digit only while that digit still
    // has other places in the cell's row, column and box.
    load_stored_puzzle(1);
    rc_type cell{};
    int digit = 0;
    // Each pass scans the whole board before asking for another hint. Once a digit is found,
    // show_me is not called again, so the position stays as scanned; the loop also ends when no
    // hint is given.
    do {
        for (int i = 0; i < 81 && !digit; ++i) {
            // Turns 0 to 80 into a row and column from 1: i = 10 gives row 2, column 2.
            const int r = i / 9 + 1, c = i % 9 + 1;
            if (board_digits[r][c]) continue;
            for (int d = 1; d <= 9 && !digit; ++d) {
                // A digit with no tile left on its stack can't be carried, and taking one below
                // would make the count negative.
                if (stack_count[d] == 0) continue;
                held_digit = d;
                if (digit_fits(r, c) && !only_place(r, c) && only_digit(r, c)) cell = {r, c}, digit = d;
            }
            held_digit = 0;
        }
    } while (!digit && show_me() == 1);
    // Without such a cell the test must fail here, since the checks below would have nothing to
    // click.
    ASSERT_GT(digit, 0) << "no such cell on the way";
    // The click should start with no marks or hint cell left from the scan and the hints.
    clear_conflicts();
    clear_alternatives();
    hint_cell = {};
    held_digit = digit;
    stack_count[digit] -= 1;

    // A refused tile beeps and stays in the hand, so silence and an empty hand together show that
    // it was accepted.
    EXPECT_EQ(click_at(cell_point(cell.r, cell.c)), 0);
    EXPECT_EQ(board_digits[cell.r][cell.c], digit);
    EXPECT_EQ(held_digit, 0);
    EXPECT_EQ(display_state, display_normal);
    EXPECT_TRUE(nine_of_each_digit());
}
