// Kwirt's play on the loaded pieces of the real game: the drop with its snap and lock, what a
// click picks up, the draw order, the finish, and the glow turned with its piece.
#include "framework.h"
#include "headless.h"
#include "kwirt.h"
#include "scenario.h"
#include "script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kwirt::pieces;
using namespace kwirt_script;

int red(std::uint32_t p) { return (p >> 16) & 255; }
int green(std::uint32_t p) { return (p >> 8) & 255; }
int blue(std::uint32_t p) { return p & 255; }

// The pointer moved there, as the main loop would see it.
void point_at(int x, int y) {
    headless::move(x, y);
    while (PollNextEvent() != 0) {
    }
}

// The game started for real on puzzle 1 with a known scatter; each test then plays on its
// pieces directly.
class KwirtPlay : public scenario::Test {
protected:
    void SetUp() override {
        scenario::Test::SetUp();
        headless::set_display_modes({{800, 600, 32, 60}});
        scatter = queue_puzzle(1);
        headless::wait(100);
        ASSERT_EQ(scenario::run_main_program(kwirt::main_program).ending,
                  headless::Ending::script_used_up);
    }
    void load(int puzzle) {
        kwirt::puzzle_number = puzzle;
        kwirt::load_puzzle();
    }
    // Piece k dropped with its corner at (x, y).
    static void drop(int k, int x, int y) {
        pieces[k].x = x;
        pieces[k].y = y;
        kwirt::held_piece = k;
        kwirt::click_piece();
    }
    Scatter scatter;
};

TEST_F(KwirtPlay, ADropSnapsWithin19PixelsAndLocksOnlyOnItsTarget) {
    struct Row {
        const char* what;
        int puzzle, piece;
        int dx, dy;          // the drop, from the target corner
        int snap_dx, snap_dy;  // where it ends, from the target corner
        int locked;
    };
    const Row rows[] = {
        {"19 right and below", 1, 1, 19, 19, 0, 0, 1},
        {"19 left and above", 1, 1, -19, -19, 0, 0, 1},
        {"20 right", 1, 1, 20, 0, 20, 0, 0},
        {"20 above", 1, 1, 0, -20, 0, -20, 0},
        {"20 left and 19 below", 1, 6, -20, 19, -20, 19, 0},
        {"near a wrong corner", 1, 1, 47, 75, 40, 80, 0},
        {"puzzle 4, piece 4 at (5, 0)", 4, 4, 5, -7, 0, 0, 1},
        {"puzzle 4, piece 5 at (5, 0)", 4, 5, -3, 12, 0, 0, 1},
    };
    for (const Row& row : rows) {
        load(row.puzzle);
        const int magic = count_sound("magic");
        const Corner t = target(row.puzzle, row.piece);
        // A lock puts the piece under all the others, who keep their order; a loose drop
        // changes no order.
        std::vector<int> order(kwirt::draw_order + 1, kwirt::draw_order + 11);
        if (row.locked == 1) {
            order.erase(std::find(order.begin(), order.end(), row.piece));
            order.insert(order.begin(), row.piece);
        }
        drop(row.piece, t.x + row.dx, t.y + row.dy);
        EXPECT_EQ(std::vector<int>(kwirt::draw_order + 1, kwirt::draw_order + 11), order) << row.what;
        EXPECT_EQ(pieces[row.piece].x, t.x + row.snap_dx) << row.what;
        EXPECT_EQ(pieces[row.piece].y, t.y + row.snap_dy) << row.what;
        EXPECT_EQ(pieces[row.piece].locked, row.locked) << row.what;
        EXPECT_EQ(kwirt::placed_count, row.locked) << row.what;
        EXPECT_EQ(count_sound("magic") - magic, row.locked) << row.what;
        EXPECT_EQ(kwirt::held_piece, 0) << row.what;
    }
    // Both pieces of puzzle 4 that share a corner lock there in the same puzzle.
    load(4);
    drop(4, kwirt::board_x + 200, kwirt::board_y);
    drop(5, kwirt::board_x + 200 + 10, kwirt::board_y + 10);
    EXPECT_EQ(pieces[4].locked + pieces[5].locked, 2);
    EXPECT_EQ(kwirt::placed_count, 2);
    EXPECT_EQ(kwirt::draw_order[1], 5);
    EXPECT_EQ(kwirt::draw_order[2], 4);
}

TEST_F(KwirtPlay, AClickChimesOnALockedPieceAndPassesThroughTransparentParts) {
    // Puzzle 1 starts with piece 3 locked at the board's corner: a column of five cells and two
    // cells to its lower right, so its picture is transparent right of the column's top.
    ASSERT_EQ(pieces[3].locked, 1);
    pieces[2].x = kwirt::board_x;  // a loose piece under the locked one (lower in draw order)
    pieces[2].y = kwirt::board_y;
    pieces[1].x = kwirt::board_x + 40;  // and one under its transparent part
    pieces[1].y = kwirt::board_y;

    point_at(kwirt::board_x + 20, kwirt::board_y + 20);
    kwirt::click_piece();
    EXPECT_EQ(count_sound("chimes"), 1);
    EXPECT_EQ(kwirt::held_piece, 0);

    point_at(kwirt::board_x + 60, kwirt::board_y + 20);
    kwirt::click_piece();
    EXPECT_EQ(kwirt::held_piece, 1) << "the click did not reach the piece below";
    EXPECT_EQ(kwirt::grab_dx, 20);
    EXPECT_EQ(kwirt::grab_dy, 20);
    const int order[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1};
    EXPECT_TRUE(std::equal(order + 1, order + 11, kwirt::draw_order + 1)) << "not brought to the top";

    // Dropped off the board it stays where it is, and on top.
    pieces[1].x = 700;
    pieces[1].y = 500;
    kwirt::click_piece();
    EXPECT_EQ(kwirt::held_piece, 0);
    EXPECT_EQ(pieces[1].x, 700);
    EXPECT_EQ(pieces[1].y, 500);
    EXPECT_TRUE(std::equal(order + 1, order + 11, kwirt::draw_order + 1));
    EXPECT_EQ(count_sound("magic"), 0);
    EXPECT_EQ(count_sound("chimes"), 1);
}

TEST_F(KwirtPlay, TheNinthLockCompletesThePuzzleWithoutAMessage) {
    for (int k = 1; k <= kwirt::piece_count; ++k)
        if (pieces[k].locked == 0) drop(k, pieces[k].x0 + 3, pieces[k].y0 - 3);
    EXPECT_EQ(kwirt::placed_count, 9);
    for (int k = 1; k <= kwirt::piece_count; ++k) EXPECT_EQ(pieces[k].locked, 1) << k;
    EXPECT_EQ(count_sound("magic"), 9);
    EXPECT_EQ(headless::sounds_started().size(), 9u);
    EXPECT_EQ(status_message, "");
    // Afterwards a click on a piece only chimes.
    point_at(pieces[7].x0 + 20, pieces[7].y0 + 20);
    kwirt::click_piece();
    EXPECT_EQ(kwirt::held_piece, 0);
    EXPECT_EQ(count_sound("chimes"), 1);
}

TEST_F(KwirtPlay, TheGlowTurnsAndMirrorsAsItsPieceAndStaysHalfASecond) {
    // Piece 2's glow is 160 x 240, taller than wide, so a turn that forgets to swap shows.
    const int k = 2;
    const int gw = kwirt::piece_sizes[k][0] + 40, gh = kwirt::piece_sizes[k][1] + 40;
    enum Corner4 { top_left, top_right, bottom_right, bottom_left };
    struct Row {
        int puzzle, code;
        Corner4 mark;  // where the stored picture's top-left pixel must land
    };
    const Row rows[] = {{1, 0, top_left},     {2, 0, top_right},    {3, 0, bottom_right},
                        {4, 0, bottom_left},  {5, 4, top_right},    {5, 5, top_left},
                        {5, 6, bottom_left},  {5, 7, bottom_right}};
    for (const Row& row : rows) {
        load(row.puzzle);
        pieces[k].transform = row.code;
        // A fixture glow: opaque blue with its top-left pixel red.
        SetClearColor(0, 0, 0);
        ClearScreen();
        SetDrawColor(0, 0, 200);
        FillRect(0, 0, gw, gh);
        SetDrawColor(255, 0, 0);
        FillRect(0, 0, 1, 1);
        SetDrawColor(255, 255, 255);
        const Image glow = CreateBlankImage(gw, gh, 1, ImageMasked | ImageDynamic);
        CaptureToImage(glow, 0, 0, 0);
        pieces[k].img_glow = glow;
        pieces[k].x = 300;
        pieces[k].y = 150;

        const int start = headless::now();
        kwirt::glow_piece(k);
        const int took = headless::now() - start;
        EXPECT_GT(took, 500) << row.puzzle << "/" << row.code;
        EXPECT_LT(took, 530) << row.puzzle << "/" << row.code;

        const bool swapped = row.puzzle == 2 || row.puzzle == 4 || row.code == 5 || row.code == 7;
        const int w = swapped ? gh : gw, h = swapped ? gw : gh;
        const int x0 = 300 - kwirt::glow_dx, y0 = 150 - kwirt::glow_dy;
        const headless::Frame& f = headless::last_frame();
        int min_x = 800, min_y = 600, max_x = -1, max_y = -1, marks = 0, mark_x = -1, mark_y = -1;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const std::uint32_t p = f.at(x, y);
                const bool is_mark = red(p) == 255 && green(p) == 0 && blue(p) == 0;
                if (!is_mark && !(red(p) == 0 && green(p) == 0 && blue(p) == 200)) continue;
                min_x = std::min(min_x, x);
                max_x = std::max(max_x, x);
                min_y = std::min(min_y, y);
                max_y = std::max(max_y, y);
                if (is_mark) {
                    ++marks;
                    mark_x = x;
                    mark_y = y;
                }
            }
        const std::string what = "puzzle " + std::to_string(row.puzzle) + " code " + std::to_string(row.code);
        EXPECT_EQ(min_x, x0) << what;
        EXPECT_EQ(min_y, y0) << what;
        EXPECT_EQ(max_x, x0 + w - 1) << what;
        EXPECT_EQ(max_y, y0 + h - 1) << what;
        ASSERT_EQ(marks, 1) << what;
        const bool right = row.mark == top_right || row.mark == bottom_right;
        const bool bottom = row.mark == bottom_left || row.mark == bottom_right;
        EXPECT_EQ(mark_x, right ? x0 + w - 1 : x0) << what;
        EXPECT_EQ(mark_y, bottom ? y0 + h - 1 : y0) << what;
    }
}

}  // namespace
