// Numbrook played through its real main program on the headless machine: carrying a tile,
// refused and returned drops, a new round while carrying, scoring, the help panel under the
// status box, the right button.
#include "close_request.h"
#include "framework.h"
#include "headless.h"
#include "numbrook.h"
#include "scenario.h"
#include "standard_keys.h"
#include "numbrook/script.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace numbrook;

namespace {

using test_support::blue;
using test_support::green;
using test_support::red;

// A deal with the target 3 at (1, 1) and 8 at (1, 6), nothing else above row 7, and 9s on
// rows 7 and 8 until the limit is passed.
std::vector<int> known_deal() {
    std::vector<int> draws = {1, 3, 7, 7, 7, 7, 1, 8, 7, 7};
    for (int k = 0; k < 8 * 5; ++k) draws.push_back(7);
    for (int k = 0; k < 13; ++k) draws.insert(draws.end(), {1, 9});
    return draws;
}

using numbrook_script::carry_to;
using numbrook_script::cell_mid_x;
using numbrook_script::cell_mid_y;
using numbrook_script::pile_top_x;
using numbrook_script::pile_top_y;

headless::RunResult play() {
    return headless::run([] { program_entry(numbrook::main_program); });
}

// How many pixels of the frame in the rectangle are the score's light yellow.
int score_ink(const headless::Frame& f, int& min_x, int& max_x) {
    int n = 0;
    min_x = 800, max_x = -1;
    for (int y = 505; y < 600; ++y)
        for (int x = 620; x < 800; ++x) {
            const std::uint32_t p = f.at(x, y);
            if (red(p) == 255 && green(p) == 255 && blue(p) == 192) {
                ++n;
                min_x = std::min(min_x, x);
                max_x = std::max(max_x, x);
            }
        }
    return n;
}

class NumbrookPlay : public test_support::Test {};

TEST_F(NumbrookPlay, ACarriedTileFollowsThePointerAtItsGripInPlaceOfThePointer) {
    headless::queue_random(known_deal());
    headless::wait(100);
    headless::click(pile_x + 10, pile_top_y(3));   // a lower tile of pile 3: nothing
    headless::wait(100);
    headless::click(pile_top_x() - 17, pile_top_y(3) - 12);   // its top tile, gripped at (10, 15)
    headless::wait(100);
    headless::move(400, 300);
    headless::wait(100);
    play();
    EXPECT_EQ(held_tile, 3);
    EXPECT_EQ(tile_piles[3]->n, 7);
    EXPECT_EQ(grab_dx, 10);
    EXPECT_EQ(grab_dy, 15);
    const headless::Frame carried = headless::last_frame();
    int min_x = 0, max_x = 0;
    EXPECT_EQ(score_ink(carried, min_x, max_x), 0) << "no score before the first";
    // The frame holds exactly the tile where it is carried: no pointer on top of it.
    headless::run([] {
        SetBlendMode(BlendMasked);
        DrawImageFrame(tiles_image, 0, 0, 2);
    });
    int differing = 0;
    for (int y = 0; y < 55; ++y)
        for (int x = 0; x < 55; ++x)
            differing += (carried.at(390 + x, 285 + y) & 0xFFFFFF) != (headless::back_buffer_pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
}

TEST_F(NumbrookPlay, RefusedAndReturnedDropsAndANewRoundWhileCarrying) {
    headless::queue_random(known_deal());
    headless::wait(100);
    carry_to(5, 8, 4, 4);                       // the first move goes anywhere
    headless::click(pile_top_x(8), pile_top_y(2));
    headless::wait(100);
    headless::click(cell_mid_x(8), cell_mid_y(6));   // touches nothing: refused
    headless::wait(100);
    headless::click(100, 300);                   // over the piles: goes home
    headless::wait(100);
    headless::click(pile_top_x(8), pile_top_y(2));   // carried again
    headless::wait(100);
    play();
    EXPECT_EQ(board_cells[4][4], 5);
    EXPECT_EQ(board_cells[6][8], 0);
    EXPECT_EQ(held_tile, 2);
    EXPECT_EQ(tile_piles[2]->n, 7);
    EXPECT_EQ(tile_piles[5]->n, 7);
    EXPECT_EQ(headless::sounds_started(), std::vector<std::string>{"sounds/beep.wav"});

    headless::reset();
    headless::queue_random(known_deal());
    headless::wait(100);
    carry_to(5, 8, 4, 4);
    headless::click(pile_top_x(8), pile_top_y(2));
    headless::wait(100);
    headless::key('N');
    headless::wait(100);
    test_support::run_main_program(numbrook::main_program);
    EXPECT_EQ(held_tile, 0);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(tile_piles[i]->n, 8) << "pile " << i;
    EXPECT_EQ(board_cells[4][4], 0);
    EXPECT_EQ(first_move, 1);
}

TEST_F(NumbrookPlay, ScoringThreeAndThenEightShowsElevenCentredUnderTheBoard) {
    headless::queue_random(known_deal());
    headless::wait(100);
    carry_to(3, 8, 1, 1);   // on its own target
    for (int n = 4; n <= 8; ++n) carry_to(n, 8, 1, n - 2);   // 4 5 6 7 in a row, 8 on its target
    play();
    EXPECT_EQ(numbrook_score, 11);
    const auto sounds = headless::sounds_started();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/magic.wav"), 2);
    int min_x = 0, max_x = 0;
    EXPECT_GT(score_ink(headless::last_frame(), min_x, max_x), 100);
    EXPECT_NEAR((min_x + max_x) / 2.0, 720, 3);
}

// The scoring glow's half second holds no close request.
TEST_F(NumbrookPlay, ACloseRequestEndsTheScoringGlowAtOnce) {
    headless::queue_random(known_deal());
    headless::wait(100);
    headless::click(pile_top_x(8), pile_top_y(3, 8));
    headless::wait(100);
    headless::click(cell_mid_x(1), cell_mid_y(1));   // the 3 on its own target scores
    headless::wait(100);
    headless::close_request();
    test_support::expect_ended_by(play(), 300);
    EXPECT_EQ(numbrook_score, 3) << "the close came during the glow";
}

TEST_F(NumbrookPlay, TheStatusBoxLiesOverTheHelpPanelAndPlayGoesOnUnderIt) {
    headless::queue_random(known_deal());
    headless::wait(100);
    headless::click(275, 565);   // "help"
    headless::wait(600);
    headless::click(pile_top_x(), pile_top_y(6));
    headless::wait(100);
    headless::key('X');
    headless::wait(100);
    play();
    EXPECT_EQ(help_shown, 1);
    EXPECT_EQ(held_tile, 6);
    EXPECT_NE(status_message.find("Numbrook"), std::string::npos);
    const headless::Frame& f = headless::last_frame();
    const std::uint32_t panel = f.at(100, 100);
    EXPECT_GT(green(panel), blue(panel) + 30) << "the green panel";
    int cyan = 0;   // the status box's light inner box, over the middle of the panel
    for (int y = 270; y < 330; ++y)
        for (int x = 150; x < 650; ++x) cyan += green(f.at(x, y)) > 140 && blue(f.at(x, y)) > 200;
    EXPECT_GT(cyan, 4000);
}

TEST_F(NumbrookPlay, TheRightButtonOnlyClearsTheStatusAndEscapeEnds) {
    headless::queue_random(known_deal());
    headless::wait(100);
    headless::key('X');
    headless::wait(100);
    headless::click(pile_top_x(), pile_top_y(1), 2);
    headless::wait(100);
    headless::key(KeyEscape);
    const headless::RunResult result = play();
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(status_message, "");
    EXPECT_EQ(held_tile, 0);
    EXPECT_EQ(tile_piles[1]->n, 8);
    EXPECT_TRUE(headless::sounds_started().empty());
}

// The keys and mouse presses every game shares, and the ways out.
TEST_F(NumbrookPlay, StandardKeysAndWaysOut) {
    test_support::expect_standard_handling(
        {numbrook::main_program, "Numbrook", "2.0", 0, 560, 560, 400, 20});
}

}  // namespace
