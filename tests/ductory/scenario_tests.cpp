// Ductory played through its real main program on the headless machine: misses, the finish,
// the "Perfect!" flash, a new path, the help panel and the way out.
#include "ductory.h"
#include "framework.h"
#include "headless.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using ductory::path_cols;
using ductory::path_rows;

int red(std::uint32_t p) { return (p >> 16) & 255; }
int green(std::uint32_t p) { return (p >> 8) & 255; }
int blue(std::uint32_t p) { return p & 255; }

// Right along row 1, then down the last column: the draws that make that route, and the pieces
// that lay it (straights, the turn down, straights, the turn into the finish).
std::vector<int> top_route_draws() {
    std::vector<int> draws(path_cols - 1, 4);
    draws.insert(draws.end(), path_rows - 1, 2);
    return draws;
}
std::vector<int> top_route_pieces() {
    std::vector<int> pieces(path_cols - 1, 1);
    pieces.push_back(3);
    pieces.insert(pieces.end(), path_rows - 2, 1);
    pieces.push_back(3);
    return pieces;
}

// Down the first column, then right along the last row.
std::vector<int> left_route_draws() {
    std::vector<int> draws(path_rows - 1, 2);
    draws.insert(draws.end(), path_cols - 1, 4);
    return draws;
}
std::vector<int> left_route_pieces() {
    std::vector<int> pieces{3};
    pieces.insert(pieces.end(), path_rows - 2, 1);
    pieces.push_back(3);
    pieces.insert(pieces.end(), path_cols - 1, 1);
    return pieces;
}

void click_offer(int k) {
    headless::click(ductory::offer_x + (k - 1) * ductory::offer_step + 32, ductory::offer_y + 32);
    headless::wait(100);  // well past the two frames a click makes
}

void lay(const std::vector<int>& pieces) {
    for (int k : pieces) click_offer(k);
}

int count_sound(const std::string& name) {
    const auto sounds = headless::sounds_started();
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const std::string& s) {
        return s.find(name) != std::string::npos;
    }));
}

// Dark pixels on the light plaque at the top, where the misses line is written.
int dark_pixels_in_status_line(const headless::Frame& f) {
    int n = 0;
    for (int y = 5; y < 36; ++y)
        for (int x = 320; x < 480; ++x)
            if (red(f.at(x, y)) + green(f.at(x, y)) + blue(f.at(x, y)) < 200) ++n;
    return n;
}

// The flash tints the whole screen dark blue: the plaque, cream elsewhere, loses all its red.
bool tinted(const headless::Frame& f) { return red(f.at(300, 20)) < 10 && red(f.at(10, 10)) < 10; }

// The flash's letters are pale yellow, over the middle of the screen.
int flash_letter_pixels(const headless::Frame& f) {
    int n = 0;
    for (int y = 250; y < 350; ++y)
        for (int x = 200; x < 600; ++x)
            if (red(f.at(x, y)) > 240 && green(f.at(x, y)) > 240 && blue(f.at(x, y)) < 150) ++n;
    return n;
}

headless::RunResult play() {
    return headless::run([] { program_entry(ductory::main_program); });
}

class DuctoryScenario : public scenario::Test {};

TEST_F(DuctoryScenario, OneWrongChoiceIsCountedAndTheFinishHasNoFlash) {
    headless::queue_random(top_route_draws());
    headless::wait(100);
    click_offer(2);  // turns a route entering from the left upwards, into the border
    lay(top_route_pieces());
    click_offer(1);  // after the finish the offers are gone: nothing happens
    headless::wait(100);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(ductory::misses, 1);
    EXPECT_EQ(ductory::finished, 1);
    EXPECT_EQ(ductory::perfect_shown, 0);
    EXPECT_EQ(count_sound("beep"), 1);
    EXPECT_EQ(count_sound("magic"), 1);
    ASSERT_GT(headless::frames_presented(), 0);
    const headless::Frame& f = headless::last_frame();
    EXPECT_GT(dark_pixels_in_status_line(f), 40) << "no misses line";
    EXPECT_FALSE(tinted(f));
    EXPECT_EQ(flash_letter_pixels(f), 0);
    for (const headless::Frame& seen : headless::recent_frames()) EXPECT_FALSE(tinted(seen));
}

TEST_F(DuctoryScenario, PerfectRouteFlashesOnce) {
    headless::queue_random(top_route_draws());
    headless::wait(100);
    lay(top_route_pieces());
    headless::wait(12000);  // the flash and its pause are over well before this
    headless::tick();
    headless::wait(50);
    headless::tick();
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(ductory::misses, 0);
    EXPECT_EQ(ductory::finished, 1);
    EXPECT_EQ(ductory::perfect_shown, 1);
    EXPECT_EQ(count_sound("beep"), 0);
    EXPECT_EQ(count_sound("magic"), 2);  // at the finish, and again with the flash

    // The recent frames: the flash's last, the frame completed over it, then two plain ones.
    const auto& frames = headless::recent_frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_TRUE(tinted(frames[1]));
    EXPECT_GT(flash_letter_pixels(frames[1]), 200) << "no \"Perfect!\" over the tint";
    EXPECT_FALSE(tinted(frames[3]));
    EXPECT_EQ(flash_letter_pixels(frames[3]), 0);
    EXPECT_EQ(dark_pixels_in_status_line(frames[3]), 0) << "a misses line after a perfect route";
}

TEST_F(DuctoryScenario, NewPathDiscardsTheRouteAndItsMisses) {
    std::vector<int> draws = top_route_draws();
    const std::vector<int> second = left_route_draws();
    draws.insert(draws.end(), second.begin(), second.end());
    headless::queue_random(draws);
    headless::wait(100);
    click_offer(3);  // a miss
    lay({1, 1, 1});
    headless::click(40, 565);  // "new path"
    headless::wait(600);
    lay(left_route_pieces());
    headless::wait(12000);
    headless::tick();
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(count_sound("click"), 1);
    EXPECT_EQ(count_sound("beep"), 1);
    EXPECT_EQ(ductory::misses, 0);
    EXPECT_EQ(ductory::finished, 1);
    EXPECT_EQ(ductory::perfect_shown, 1);
    // Only the second route is laid; the first one's cells are off the board.
    for (int r = 1; r <= path_rows; ++r)
        for (int c = 1; c <= path_cols; ++c) {
            const bool second_route = c == 1 || r == path_rows;
            EXPECT_EQ(ductory::path_grid[r][c] >= 4, second_route) << r << ", " << c;
        }
    EXPECT_EQ(ductory::path_grid[1][1], 9);
    EXPECT_EQ(ductory::path_grid[path_rows][1], 6);
}

TEST_F(DuctoryScenario, HelpTogglesAndEscapeEnds) {
    headless::wait(100);
    headless::click(660, 565);  // "help"
    headless::wait(600);
    headless::tick();
    headless::wait(50);
    headless::key(KeyEscape);
    const headless::RunResult result = play();
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ductory::help_shown, 1);
    ASSERT_GT(headless::frames_presented(), 0);
    // The panel's heading, "DUCTORY" in pale yellow, above the middle of the board.
    const headless::Frame& f = headless::last_frame();
    int heading = 0;
    for (int y = 80; y < 135; ++y)
        for (int x = 320; x < 480; ++x)
            if (red(f.at(x, y)) > 230 && green(f.at(x, y)) > 230 && blue(f.at(x, y)) < 160) ++heading;
    EXPECT_GT(heading, 50);
}

}  // namespace
