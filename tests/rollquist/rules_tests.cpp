// Rollquist's rules: the category scores, and a turn driven by direct calls after the game's
// start-up on the headless machine, with scripted draws: the spins, keeping, the rows' hit
// rectangles in both modes, filled rows and the end of a game.
#include "framework.h"
#include "headless.h"
#include "pictures.h"
#include "rollquist.h"
#include "scenario.h"
#include "rollquist/scripted_dice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace rollquist;
using scripted_dice::spin_draws;

void set_dice(const std::vector<int>& colours) {
    for (int i = 1; i <= 5; ++i) dice[i].v = colours[i - 1];
}

TEST(RollquistScores, EveryPatternInEveryCategory) {
    struct Row {
        const char* what;
        std::vector<int> dice;
        int scores[12];   // categories 0..11
    };
    const Row rows[] = {
        {"five alike", {4, 4, 4, 4, 4}, {0, 0, 0, 0, 5, 0, 4, 6, 10, 20, 0, 0}},
        {"five different", {3, 1, 5, 2, 4}, {0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 20, 0}},
        {"three and two", {2, 5, 2, 5, 2}, {0, 0, 3, 0, 0, 2, 4, 6, 0, 0, 0, 0}},
        {"two, two and one", {1, 3, 3, 1, 4}, {0, 2, 0, 2, 1, 0, 4, 0, 0, 0, 0, 0}},
        {"four and one", {5, 5, 1, 5, 5}, {0, 1, 0, 0, 0, 4, 4, 6, 10, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        set_dice(row.dice);
        for (int category = 0; category <= 11; ++category)
            EXPECT_EQ(category_score(category), row.scores[category]) << row.what << ", category " << category;
    }
}

// The game started as its main program starts it, then body; the script may be added to as the
// body goes (moves are entered when the program next pumps input).
headless::RunResult with_game(const std::function<void()>& body) {
    headless::set_idle_limit(-1);   // the body never waits for input
    const headless::RunResult result = headless::run([&] {
        StartRuntimeModule();
        start_rollquist();
        body();
    });
    headless::set_idle_limit(60000);
    return result;
}

void point_at(int x, int y) {
    headless::move(x, y);
    SleepMillis(1);
}

void spin_to(const std::vector<int>& stops) {
    headless::queue_random(spin_draws(stops, spins == 0));
    spin_dice();
    update_offers();
}

// The middle of row i's rectangle in the current mode.
void point_at_row(int i) { point_at(categories[i].x + row_shift + 100, categories[i].y + 20); }

int beeps() {
    const auto sounds = headless::sounds_started();
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                          [](const std::string& s) { return s.find("beep") != std::string::npos; }));
}

std::vector<int> colours() {
    std::vector<int> v;
    for (int i = 1; i <= 5; ++i) v.push_back(dice[i].v);
    return v;
}

class RollquistTurn : public test_support::Test {};

TEST_F(RollquistTurn, AFirstSpinRollsEveryDieAndClearsTheKeptMarks) {
    const auto result = with_game([] {
        EXPECT_EQ(spins, 0);
        spin_to({1, 2, 3, 4, 5});
        EXPECT_EQ(colours(), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(spins, 1);
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(button_is_active("keep" + std::to_string(n)), 1) << n;
        keep_die(2);
        keep_die(4);
        spin_to({5, 5, 5});   // dice 1, 3 and 5 roll
        EXPECT_EQ(colours(), (std::vector<int>{5, 2, 5, 4, 5}));
        point_at_row(5);
        place_in_category();
        EXPECT_EQ(categories[5].score, 3);
        EXPECT_EQ(spins, 0);
        EXPECT_EQ(dice[2].locked, 1) << "a placement leaves the kept marks";
        EXPECT_EQ(dice[4].locked, 1);
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(button_is_active("keep" + std::to_string(n)), 0) << n;
        spin_to({3, 3, 1, 1, 2});
        EXPECT_EQ(colours(), (std::vector<int>{3, 3, 1, 1, 2})) << "every die rolled";
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(dice[i].locked, 0) << i;
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(button_is_active("keep" + std::to_string(n)), 1) << n;
    });
    EXPECT_EQ(result.ending, headless::Ending::returned);
}

TEST_F(RollquistTurn, ASpinWithEveryDieKeptRollsNothingInOneFrame) {
    const auto result = with_game([] {
        spin_to({2, 2, 4, 4, 1});
        for (int n = 1; n <= 5; ++n) keep_die(n);
        // Any draw now would be out of its range and fail the test.
        headless::queue_random({99});
        const int before = headless::frames_presented();
        spin_dice();
        EXPECT_EQ(headless::frames_presented() - before, 5)
            << "the screen twice, one frame of two passes, the screen once more";
        EXPECT_EQ(spins, 2);
        EXPECT_EQ(colours(), (std::vector<int>{2, 2, 4, 4, 1}));
    });
    EXPECT_EQ(result.ending, headless::Ending::returned);
}

TEST_F(RollquistTurn, AfterTheThirdSpinEveryDieIsKeptAndSpinIsOff) {
    const auto result = with_game([] {
        spin_to({1, 1, 1, 1, 1});
        keep_die(3);
        spin_to({2, 2, 2, 2});
        EXPECT_EQ(button_is_active("spin"), 1);
        EXPECT_EQ(button_is_active("keep3"), 0);
        EXPECT_EQ(button_is_active("keep1"), 1);
        release_die(3);
        EXPECT_EQ(button_is_active("keep3"), 1);
        spin_to({4, 4, 4, 4, 4});
        EXPECT_EQ(spins, 3);
        EXPECT_EQ(colours(), (std::vector<int>{4, 4, 4, 4, 4}));
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(dice[i].locked, 1) << i;
            EXPECT_EQ(button_is_active("keep" + std::to_string(i)), 0) << i;
        }
        EXPECT_EQ(button_is_active("spin"), 0);
        point_at_row(4);
        place_in_category();
        EXPECT_EQ(categories[4].score, 5);
        EXPECT_EQ(button_is_active("spin"), 1) << "the next turn can start";
    });
    EXPECT_EQ(result.ending, headless::Ending::returned);
}

TEST_F(RollquistTurn, KeepingBeforeTheFirstSpinBeeps) {
    const auto result = with_game([] {
        keep_die(1);
        release_die(2);
        EXPECT_EQ(beeps(), 2);
        EXPECT_EQ(dice[1].locked, 0);
        EXPECT_EQ(button_is_active("keep1"), 0);
        EXPECT_EQ(button_is_active("keep2"), 0);
    });
    EXPECT_EQ(result.ending, headless::Ending::returned);
}

// A row's rectangle runs from (x + row_shift, y) to (x + row_shift + 205, y + 45), both edges
// counting; easy mode plays rows 1..5 only, shifted right by 156.
TEST_F(RollquistTurn, RowsAreHitInsideTheirRectanglesInEitherMode) {
    struct Point {
        const char* what;
        bool easy;
        int x, y;
        int row;   // 0: none
    };
    const Point points[] = {
        {"easy, row 1 top-left corner", true, 344, 270, 1},
        {"easy, left of row 1", true, 343, 290, 0},
        {"easy, row 1 bottom-right corner", true, 549, 315, 1},
        {"easy, right of row 1", true, 550, 290, 0},
        {"easy, below row 1", true, 400, 316, 0},
        {"easy, row 5 bottom edge", true, 400, 571, 5},
        {"easy, where row 6 would be", true, 700, 290, 0},
        {"easy, where row 10 would be", true, 700, 540, 0},
        {"hard, row 1 top-left corner", false, 188, 270, 1},
        {"hard, row 1 right edge", false, 393, 300, 1},
        {"hard, right of row 1", false, 394, 300, 0},
        {"hard, row 6 left edge", false, 533, 270, 6},
        {"hard, row 10 bottom-right corner", false, 738, 571, 10},
        {"hard, right of row 10", false, 739, 571, 0},
        {"hard, between rows 2 and 3", false, 250, 390, 0},
    };
    const auto result = with_game([&] {
        for (const Point& p : points) {
            if ((easy_mode == 1) != p.easy) {
                easy_mode = p.easy ? 1 : 0;
                set_mode_layout();
            }
            new_dice_game();
            spin_to({1, 1, 2, 2, 3});
            point_at(p.x, p.y);
            place_in_category();
            for (int i = 1; i <= 10; ++i)
                EXPECT_EQ(categories[i].score != -1, i == p.row) << p.what << ", row " << i;
            EXPECT_EQ(dice_total, p.row == 0 ? 0 : category_score(p.row)) << p.what;
            EXPECT_EQ(spins, p.row == 0 ? 1 : 0) << p.what;
        }
        EXPECT_EQ(beeps(), 0) << "a click beside every row is silent";
    });
    EXPECT_EQ(result.ending, headless::Ending::returned);
}

TEST_F(RollquistTurn, AFilledRowBeepsAndTheLastRowEndsTheGame) {
    const auto result = with_game([] {
        for (int i = 1; i <= 5; ++i) {
            spin_to({i, i, i, 1, 2});
            if (i == 3) {
                point_at_row(1);
                place_in_category();
                EXPECT_EQ(beeps(), 1) << "row 1 holds dice";
                EXPECT_EQ(categories[1].score, 4);
                EXPECT_EQ(spins, 1) << "the turn goes on";
            }
            point_at_row(i);
            place_in_category();
            EXPECT_EQ(button_is_active("spin"), i < 5 ? 1 : 0) << "after row " << i;
        }
        EXPECT_EQ(all_categories_used(), 1);
        EXPECT_EQ(dice_total, 4 + 4 + 3 + 3 + 3);
        EXPECT_EQ(categories[2].v[4], 1);
        EXPECT_EQ(categories[2].v[5], 2);
        new_dice_game();
        EXPECT_EQ(button_is_active("spin"), 1);
        EXPECT_EQ(dice_total, 0);
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(categories[i].score, -1) << i;
            EXPECT_EQ(categories[i].v[1], 0) << i;
        }
    });
    EXPECT_EQ(result.ending, headless::Ending::returned);
}

// ---- The spin's frames, heard as they are presented ----------------------------------------------

// What die i's square shows in a frame: the face of a colour, or the strip at a window position.
struct Square {
    int face = 0;      // 1..5, or 0
    int strip = -1;    // the strip's row at the window's top, or -1
};

class Looks {
public:
    Looks()
        : faces_(test_support::read_picture(std::string(PARLOUR_DATA_DIR) + "/images/rollquist/colours.png")),
          strip_(test_support::read_picture(std::string(PARLOUR_DATA_DIR) + "/images/rollquist/gradient.bmp")) {}

    Square square(const headless::Frame& f, int i) const {
        const int x0 = dice_left + (die_size + die_gap) * (i - 1);
        Square s;
        for (int c = 1; c <= 5 && s.face == 0; ++c)
            if (same(f, x0, [&](int x, int y) { return faces_.at(90 * (c - 1) + x, y); })) s.face = c;
        for (int p = 0; p <= 480 && s.face == 0 && s.strip < 0; ++p)
            if (same(f, x0, [&](int x, int y) { return strip_.at(x, y + p); })) s.strip = p;
        return s;
    }

private:
    // Every pixel of the square at (x0, dice_top) against the picture's (x, y).
    template <class At>
    static bool same(const headless::Frame& f, int x0, At at) {
        for (int y = 0; y < die_size; ++y)
            for (int x = 0; x < die_size; ++x)
                if ((f.at(x0 + x, dice_top + y) & 0xFFFFFF) != (at(x, y) & 0xFFFFFF)) return false;
        return true;
    }
    test_support::Picture faces_, strip_;
};

// A second spin with dice 2 and 4 kept: the frames come in pairs 1/60 s apart; the kept dice
// keep their faces; a rolling die shows the strip at one window position in both passes of a
// frame, 12 to 17 rows on from the frame before (wrapping at 480), until it shows its new face
// for good; the last frame shows every die stopped.
TEST_F(RollquistTurn, TheSpinsFramesRollTheStripsPastTheKeptDice) {
    const Looks looks;
    struct Heard {
        int time;
        Square dice[6];
    };
    std::vector<Heard> heard;
    const auto result = with_game([&] {
        spin_to({1, 2, 3, 4, 5});
        keep_die(2);
        keep_die(4);
        headless::on_frame([&](const headless::Frame& f) {
            Heard h{headless::now(), {}};
            for (int i = 1; i <= 5; ++i) h.dice[i] = looks.square(f, i);
            heard.push_back(h);
        });
        spin_to({5, 4, 1});
        headless::on_frame({});
    });
    ASSERT_EQ(result.ending, headless::Ending::returned);
    EXPECT_EQ(colours(), (std::vector<int>{5, 2, 4, 4, 1}));
    // The screen twice, the animation's frames of two passes each, the screen once more.
    ASSERT_GE(heard.size(), 5u);
    ASSERT_EQ(heard.size() % 2, 1u);
    const size_t first = 2, last = heard.size() - 1;
    const int before_spin[6] = {0, 1, 2, 3, 4, 5}, stops[6] = {0, 5, 2, 4, 4, 1};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(heard[0].dice[i].face, before_spin[i]) << "die " << i;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(heard[last].dice[i].face, stops[i]) << "die " << i << " at the end";
    for (size_t k = first; k < last; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        // Paced to the display's 60 Hz (the clock reads between presents move it a little).
        EXPECT_GE(heard[k].time - heard[k - 1].time, 14);
        EXPECT_LE(heard[k].time - heard[k - 1].time, 19);
        EXPECT_EQ(heard[k].dice[2].face, 2);
        EXPECT_EQ(heard[k].dice[4].face, 4);
        for (int i : {1, 3, 5}) {
            const Square now = heard[k].dice[i], before = heard[k - 1].dice[i];
            if (now.face != 0) {
                EXPECT_EQ(now.face, stops[i]) << "die " << i;
                continue;
            }
            ASSERT_GE(now.strip, 0) << "die " << i << " shows neither a face nor the strip";
            if (k > first) {
                EXPECT_EQ(before.face, 0) << "die " << i << " rolls again after stopping";
            }
            const bool second_pass = (k - first) % 2 == 1;
            if (second_pass) {
                EXPECT_EQ(now.strip, before.strip) << "die " << i << ": both passes at one place";
            } else if (k > first) {
                const int step = (now.strip - before.strip + 480) % 480;
                EXPECT_GE(step, 12) << "die " << i;
                EXPECT_LE(step, 17) << "die " << i;
            }
        }
    }
    const double mean = double(heard[last - 1].time - heard[first].time) / double(last - 1 - first);
    EXPECT_NEAR(mean, 1000.0 / 60, 0.5);
    // The frame before the last shows every die stopped in both passes.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(heard[last - 1].dice[i].face, stops[i]) << "die " << i;
}

}  // namespace
