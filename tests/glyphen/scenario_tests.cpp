// Glyphen played through its real main program on the headless machine, with the letters dealt
// from chosen places in the bag: a word scored and listed with its points, the pause frame, a
// take-back, new rounds by key and button, a placement under the help panel, the standard keys,
// and a missing word list.
#include "close_request.h"
#include "framework.h"
#include "glyphen.h"
#include "headless.h"
#include "scenario.h"
#include "required_files.h"
#include "standard_keys.h"
#include "glyphen/script.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using glyphen_script::bag_positions;
using glyphen_script::click_cell;

using glyphen::grid;

using test_support::blue;
using test_support::green;
using test_support::red;
bool pale_yellow(std::uint32_t p) { return red(p) == 255 && green(p) == 255 && blue(p) == 192; }

// The buttons, by their centres.
void click_help() { headless::click(693, 505); headless::wait(700); }
void click_new_round() { headless::click(693, 540); headless::wait(700); }

headless::RunResult play() {
    return headless::run([] { program_entry(glyphen::main_program); });
}

// The horizontal extent of the pale yellow text in a band of the frame.
struct Extent {
    int x0 = 800, x1 = -1, pixels = 0;
};
Extent yellow_in(const headless::Frame& f, int x0, int x1, int y0, int y1) {
    Extent e;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pale_yellow(f.at(x, y))) {
                e.x0 = std::min(e.x0, x);
                e.x1 = std::max(e.x1, x);
                ++e.pixels;
            }
    return e;
}

int text_width(const std::string& text) {
    SelectFont(glyphen::score_font);
    return MeasureTextWidth(text);
}

// Text of score_font drawn with its left edge at x (or centred on x) must cover about its
// measured width there.
void expect_text_at(const Extent& e, const std::string& text, int x, bool centred) {
    const int w = text_width(text);
    const int left = centred ? x - w / 2 : x;
    const int slack = w / 6 + 3;  // side bearings: the ink lies a little inside the advance
    EXPECT_GT(e.pixels, 20) << "no pale yellow \"" << text << "\"";
    EXPECT_GE(e.x0, left - 1) << text;
    EXPECT_LE(e.x0, left + slack) << text;
    EXPECT_LE(e.x1, left + w + 1) << text;
    EXPECT_GE(e.x1, left + w - slack) << text;
}

// The rows of the right column where the score line and the k-th listed entry stand.
Extent score_line(const headless::Frame& f) { return yellow_in(f, 600, 800, 15, 60); }
Extent list_entry(const headless::Frame& f, int k) {
    const int y = 218 + 44 * (k - 1);
    return yellow_in(f, 590, 800, y, std::min(y + 44, 600));
}

// The background under the well where the offered tile lies, against the frame there.
int well_differences(const headless::Frame& f) {
    const Image bgd = LoadImageFile("images/grid/bgd.png", 0);
    SetBlendMode(BlendMasked);
    SetDrawColor(255, 255, 255);
    DrawImageFrame(bgd, 0, 0);
    int n = 0;
    for (int y = 120; y < 210; ++y)
        for (int x = 640; x < 730; ++x)
            if ((f.at(x, y) & 0xFFFFFF) != (headless::back_buffer_pixel(x, y) & 0xFFFFFF)) ++n;
    return n;
}

class GlyphenScenario : public test_support::Test {};

// The placement's pause and a button's pressed look hold no close request.
TEST_F(GlyphenScenario, ACloseRequestEndsThePlacementsPauseAndAButtonsAtOnce) {
    struct Row {
        const char* what;
        int x, y;   // the click
    };
    const Row rows[] = {
        {"a letter placed", glyphen::grid_x + 45, glyphen::grid_y + 45},
        {"the help button", 693, 505},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        headless::reset();
        headless::queue_random(bag_positions("CASTE"));
        headless::wait(100);
        headless::click(row.x, row.y);
        headless::wait(100);
        headless::close_request();
        test_support::expect_ended_by(test_support::run_main_program(glyphen::main_program), 200);
    }
}

// The T joins C A and S: "cat" and "cats" are listed with their 7 points, after a pause
// that shows them with no letter on offer.
TEST_F(GlyphenScenario, AWordIsScoredAndListedWithItsPoints) {
    headless::queue_random(bag_positions("CASTE"));
    headless::wait(100);
    click_cell(1, 1);
    click_cell(1, 2);
    click_cell(1, 4);
    click_cell(1, 3);
    // Each frame shown with no letter on offer is a pause; the next frame ends it.
    std::vector<int> pauses_from, pauses_to;
    headless::Frame pause;
    headless::on_frame([&](const headless::Frame& f) {
        if (pauses_to.size() < pauses_from.size()) pauses_to.push_back(headless::now());
        if (glyphen::current_letter == 0) {
            pauses_from.push_back(headless::now());
            pause = f;
        }
    });
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    ASSERT_EQ(pauses_from.size(), 4u) << "one pause after each placement";
    ASSERT_EQ(pauses_to.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_GE(pauses_to[i] - pauses_from[i], 500) << "pause " << i + 1;
    EXPECT_EQ(glyphen::placed_count, 4);
    EXPECT_EQ(glyphen::total_score(), 7);
    ASSERT_EQ(glyphen::new_count, 2);
    EXPECT_EQ(glyphen::new_words[1], "CAT");
    EXPECT_EQ(glyphen::new_words[2], "CATS");
    EXPECT_EQ(glyphen::current_letter, 'E' - 64);

    // The pause after the T, and the frame the loop drew after it.
    const headless::Frame& after = headless::last_frame();
    for (const headless::Frame* f : {&std::as_const(pause), &after}) {
        SCOPED_TRACE(f == &pause ? "the pause" : "after it");
        expect_text_at(score_line(*f), "Score: 7", 618, false);
        expect_text_at(list_entry(*f, 1), "cat", 685, true);
        expect_text_at(list_entry(*f, 2), "cats", 685, true);
        expect_text_at(list_entry(*f, 3), "7", 685, true);
        EXPECT_EQ(list_entry(*f, 4).pixels, 0) << "more than the two words and their points";
    }
    EXPECT_EQ(well_differences(pause), 0) << "a letter on offer during the pause";
    EXPECT_GT(well_differences(after), 90 * 90 / 2) << "no tile on offer after the pause";
    // The T's tile is in its cell during the pause: ivory, brighter than an empty cell.
    const std::uint32_t t_tile = pause.at(30 + 180 + 80, 30 + 60), empty = pause.at(30 + 450 + 80, 30 + 60);
    EXPECT_GT(red(t_tile) + green(t_tile), red(empty) + green(empty));
}

// Each row plays C A T S into the first row and then does one thing more.
TEST_F(GlyphenScenario, TakeBackNewRoundsAndHelp) {
    enum Act { none, take_back, key_n, new_round_button, help_then_place };
    struct Case {
        const char* what;
        Act act;
        int score, placed, offered, help;
    };
    const Case cases[] = {
        {"nothing more", none, 7, 4, 'E', 0},
        {"the S taken back", take_back, 3, 3, 'S', 0},
        {"N starts a new round", key_n, 0, 0, 'O', 0},
        {"so does the new round button", new_round_button, 0, 0, 'O', 0},
        {"a letter placed under the help panel", help_then_place, 7, 5, 'O', 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        headless::reset();
        status_message = "";
        headless::queue_random(bag_positions("CATSEO"));
        headless::wait(100);
        for (int c = 1; c <= 4; ++c) click_cell(1, c);
        if (k.act == take_back) click_cell(1, 4);
        if (k.act == key_n) {
            headless::key('N');
            headless::wait(100);
        }
        if (k.act == new_round_button) click_new_round();
        if (k.act == help_then_place) {
            click_help();
            click_cell(3, 3);
        }
        headless::move(790, 590);  // the pointer off everything checked
        headless::wait(100);
        EXPECT_EQ(test_support::run_main_program(glyphen::main_program).ending, headless::Ending::script_used_up);
        EXPECT_EQ(glyphen::total_score(), k.score);
        EXPECT_EQ(glyphen::placed_count, k.placed);
        EXPECT_EQ(glyphen::current_letter, k.offered - 64);
        EXPECT_EQ(glyphen::help_shown, k.help);
        const headless::Frame& f = headless::last_frame();
        if (k.score > 0)
            expect_text_at(score_line(f), "Score: " + std::to_string(k.score), 618, false);
        else
            EXPECT_EQ(score_line(f).pixels, 0) << "a score line with no score";
        if (k.act == take_back) {
            EXPECT_EQ(grid[1][4], 0);
            EXPECT_EQ(glyphen::saved_letter, 'E' - 64);
            EXPECT_EQ(list_entry(f, 1).pixels, 0) << "words listed after a take-back";
        }
        if (k.act == key_n || k.act == new_round_button) {
            for (int c = 1; c <= 4; ++c) EXPECT_EQ(grid[1][c], 0);
        }
        if (k.act == help_then_place) {
            EXPECT_EQ(grid[3][3], 'E' - 64);
            // The panel's green box over the board, and its yellow lines.
            const std::uint32_t p = f.at(100, 100);
            EXPECT_GT(green(p), red(p) + 40) << "no help panel";
            int lines = 0;
            for (int y = 71; y < 447; ++y)
                for (int x = 78; x < 726; ++x)
                    if (f.at(x, y) == 0xFFFFFF80u) ++lines;
            EXPECT_GT(lines, 500) << "no help text";
        }
    }
}

// The keys every game shares, the window this game opens, and the ways out; Glyphen has no
// timer, and none of these clicks places a letter.
TEST_F(GlyphenScenario, StandardKeysAndWaysOut) {
    test_support::expect_standard_handling({glyphen::main_program, "Glyphen", "2.1", 0, 693, 575, 75, 75},
                                            [] { EXPECT_EQ(glyphen::placed_count, 0); });
}

// The last of 36 letters: no pause and no offer, and later clicks on the grid do nothing.
TEST_F(GlyphenScenario, AFullGridIgnoresClicks) {
    headless::queue_random(std::vector<int>(36, bag_positions("Q")[0]));
    headless::wait(100);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c) click_cell(r, c);
    click_cell(2, 2);
    click_cell(6, 6);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(glyphen::placed_count, 36);
    EXPECT_EQ(glyphen::current_letter, 0);
    EXPECT_EQ(glyphen::cursor_row, 0);
    EXPECT_EQ(glyphen::last_row, 6) << "the last letter became the one to take back";
    EXPECT_EQ(glyphen::last_col, 5);
    EXPECT_EQ(grid[6][6], 'Q' - 64);
    EXPECT_EQ(well_differences(headless::last_frame()), 0) << "a letter on offer";
}

// Each picture is needed at start-up; a word list at the first lookup of its length, here the
// fourth letter of a row, after the three-letter lookups have scored.
TEST_F(GlyphenScenario, EachPictureAndWordListIsRequired) {
    test_support::expect_each_ends_the_program(
        glyphen::main_program, {"images/grid/bgd.png", "images/grid/board.png", "images/grid/tile.png"});
    test_support::expect_each_ends_the_program(glyphen::main_program, {"words/4.txt"}, [] {
        headless::queue_random(bag_positions("CATS"));
        for (int c = 1; c <= 4; ++c) click_cell(1, c);
    });
    EXPECT_EQ(glyphen::total_score(), 3);
    EXPECT_EQ(glyphen::placed_count, 4);
}

}  // namespace
