// Lumera played through its real main program on the generated data, the set-up's draws
// scripted: a stack one pick-up from solved, the win at that pick-up with the layer still
// carried, the finished picture, a new puzzle with another picture, help and the title line.
#include "close_request.h"
#include "framework.h"
#include "headless.h"
#include "lumera.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using lumera::layers;

// The set-up's draws: solution row 1 (5, 4, 7, 8, 1, 2, 9, 3, 6 from the bottom); every layer at
// (160, 120) but layer 6, the solution's top, 40 left of and 40 below them, away from cell 3, the
// own cell of layer 3 that lies on top; the stack the solution with its top two swapped; then
// texture map swaps that exchange textures 1 and 2 and leave the rest.
std::vector<int> nearly_solved_draws() {
    std::vector<int> draws{1};
    for (int k = 1; k <= 9; ++k) {
        draws.push_back(k == 6 ? 120 : 160);
        draws.push_back(k == 6 ? 160 : 120);
    }
    lumera::nine stack{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const lumera::nine wanted{0, 5, 4, 7, 8, 1, 2, 9, 6, 3};
    int swaps = 0;
    for (int i = 1; i <= 9; ++i, ++swaps) {
        const int j = static_cast<int>(std::find(stack.begin() + i, stack.end(), wanted[i]) - stack.begin());
        std::swap(stack[i], stack[j]);
        draws.insert(draws.end(), {i, j});
    }
    for (; swaps < 50; ++swaps) draws.insert(draws.end(), {9, 9});
    draws.insert(draws.end(), {1, 2});
    for (int n = 1; n < 50; ++n) draws.insert(draws.end(), {3, 3});
    return draws;
}

constexpr int pick_x = 160 + 300, pick_y = 120 + 200;   // in layer 6's cell, clear of layer 3

// The main program itself after the platform's start-up, as program_entry would run it: a
// process may run it more than once.
headless::RunResult play() { return scenario::run_main_program(lumera::main_program); }

int count_sound(const std::string& name) {
    const auto sounds = headless::sounds_started();
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                          [&](const std::string& s) { return s.find(name) != std::string::npos; }));
}

// Pixels of the rectangle that differ between the frame and what the test draws itself.
int mismatches(const headless::Frame& f, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            n += (f.at(x, y) & 0xFFFFFF) != (headless::back_buffer_pixel(x, y) & 0xFFFFFF);
    return n;
}

// The first picture in listing order fills cell 1 of the chooser.
void choose_first_picture() {
    headless::wait(300);
    headless::click(133, 100);
    headless::wait(5000);   // the reveal takes 3.6 s
}

class LumeraScenario : public scenario::Test {};

// The reveal holds no close request.
TEST_F(LumeraScenario, ACloseRequestEndsTheRevealAtOnce) {
    headless::queue_random(nearly_solved_draws());
    headless::wait(300);
    headless::click(133, 100);
    headless::wait(1000);   // a third into the reveal
    headless::close_request();
    close_request::expect_ended_by(play(), 300 + 1000);
    EXPECT_NE(lumera::picture_name, "") << "the picture was chosen";
}

TEST_F(LumeraScenario, OnePickUpSolvesAndTheWholePictureShows) {
    headless::queue_random(nearly_solved_draws());
    choose_first_picture();
    headless::click(pick_x, pick_y);
    headless::wait(300);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(lumera::picture_name, "freshflower.png");
    EXPECT_EQ(lumera::stack_order, lumera::solution_order);
    EXPECT_EQ(lumera::solved, 1);
    EXPECT_EQ(lumera::held_layer, 6) << "solved at the pick-up: the layer stays carried";
    EXPECT_EQ(count_sound("magic"), 1);
    EXPECT_EQ(button_is_active("new"), 1);
    EXPECT_EQ(lumera::texture_map, (lumera::nine{0, 2, 1, 3, 4, 5, 6, 7, 8, 9}))
        << "the map is shuffled after the build, from the identity";

    // The first puzzle built layer k on texture k: layer 1 (the fifth from the bottom) carries
    // texture 1 over cell 2, the cell of a layer above it.
    const Image texture1 = LoadImageFile("images/lumera/textures/1.jpg", 0);
    SetBlendMode(BlendMasked);
    SetClearColor(255, 0, 255);
    ClearScreen();
    DrawImageFrame(texture1, 0, 0);
    const std::uint32_t want = headless::back_buffer_pixel(240, 60);
    ClearScreen();
    DrawImageFrame(layers[1].img, 0, 0);
    EXPECT_EQ(headless::back_buffer_pixel(240, 60), want);

    // The picture centred and framed in white; no pointer over it, though the mouse is there.
    ASSERT_GT(headless::frames_presented(), 0);
    const headless::Frame& f = headless::last_frame();
    SetClearColor(0, 0, 128);
    ClearScreen();
    DrawImageFrame(LoadImageFile("images/lumera/freshflower.png", ImageDefault), 160, 120);
    EXPECT_EQ(mismatches(f, 161, 121, 478, 358), 0);
    EXPECT_EQ(f.at(160, 200) & 0xFFFFFF, 0xFFFFFFu) << "the frame";
    EXPECT_EQ(f.at(639, 200) & 0xFFFFFF, 0xFFFFFFu) << "the frame";
    EXPECT_EQ(f.at(159, 200) & 0xFFFFFF, 0x000080u);
}

TEST_F(LumeraScenario, ANewPictureStartsANewPuzzleWithTheLayerStillCarried) {
    headless::queue_random(nearly_solved_draws());
    choose_first_picture();
    headless::click(pick_x, pick_y);
    headless::wait(300);
    headless::move(500, 330);        // the carried layer follows even after the win
    headless::wait(100);
    headless::click(400, 565);       // New Puzzle
    headless::wait(1000);
    headless::click(400, 100);       // the second picture
    headless::wait(5000);
    headless::click(40, 565);        // help
    headless::wait(1000);
    headless::key('X');
    headless::wait(300);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(lumera::picture_name, "garden.png");
    EXPECT_EQ(lumera::solved, 0);
    EXPECT_EQ(button_is_active("new"), 0);
    EXPECT_EQ(lumera::held_layer, 6);
    EXPECT_EQ(lumera::help_shown, 1);
    EXPECT_EQ(status_message, "Lumera 2.0 from " + std::string(maker_web_address));
    // The set-up keeps the grab; the move onto the help button carried the layer along.
    EXPECT_EQ(lumera::grab_dx, pick_x - 120);
    EXPECT_EQ(lumera::grab_dy, pick_y - 160);
    EXPECT_EQ(layers[6].x, 40 - lumera::grab_dx);
    EXPECT_EQ(layers[6].y, 565 - lumera::grab_dy);
    ASSERT_GT(headless::frames_presented(), 0);
    const headless::Frame& f = headless::last_frame();
    const std::uint32_t panel = f.at(110, 75) & 0xFFFFFF;
    EXPECT_GT((panel >> 16) & 255, 90u) << "the dark red help panel";
    EXPECT_LT(panel & 255, 40u);
}

TEST_F(LumeraScenario, ChoosingTheSamePictureLeavesTheSolvedPuzzle) {
    headless::queue_random(nearly_solved_draws());
    choose_first_picture();
    headless::click(pick_x, pick_y);
    headless::wait(300);
    headless::click(400, 565);       // New Puzzle
    headless::wait(1000);
    headless::click(133, 100);       // the same picture
    headless::wait(1000);
    headless::click(300, 300);       // a board click after the win: nothing
    headless::wait(300);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(lumera::solved, 1);
    EXPECT_EQ(button_is_active("new"), 1);
    EXPECT_EQ(lumera::held_layer, 6);
    EXPECT_EQ(count_sound("magic"), 1);
}

}  // namespace
