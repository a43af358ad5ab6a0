// Rollquist played through its real main program on the headless machine, with scripted dice:
// the click dispatch over buttons shown and hidden, the quick pressed look, the thermometer at
// and past the target with its fountain, Escape during the animations, the start-up, a game in
// each mode, and the pictures the game cannot do without.
#include "close_request.h"
#include "framework.h"
#include "headless.h"
#include "required_files.h"
#include "rollquist.h"
#include "scenario.h"
#include "standard_keys.h"
#include "rollquist/cabinet.h"
#include "rollquist/scripted_dice.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>


namespace {

using test_support::count_sound;

using scripted_dice::spin_draws;

using test_support::blue;
using test_support::green;
using test_support::red;
bool rgb_is(std::uint32_t p, int r, int g, int b) { return red(p) == r && green(p) == g && blue(p) == b; }

// ---- The script -------------------------------------------------------------------------------

// Long enough for any spin: the next click must not arrive while the dice still roll, or it
// would be handled where the pointer is by then.
rollquist_script::Cabinet cabinet{10000};
int& button_clicks = cabinet.button_clicks;
int& script_time = cabinet.time;

void pause(int ms) { cabinet.pause(ms); }
void click(int x, int y, int wait = 400) { cabinet.click(x, y, wait); }
void press(int x, int y, int wait = 400) { cabinet.press(x, y, wait); }
void spin() { cabinet.spin(); }
void keep(int n) { cabinet.keep(n); }
void new_game() { cabinet.new_game(); }
void hard() { cabinet.hard(); }
void place(int i, bool easy = true) { cabinet.place(i, easy); }
// Longer than any fountain: it stops once its last drops, thrown up at 5 s, have fallen.
void wait_out_the_fountain() { pause(12000); }

// The dice of four turns in easy mode that score 5, 5, 5 and then last, placed in rows 1 to 4.
std::vector<std::vector<int>> easy_spins(int last) {
    std::vector<int> fourth{4, 4, 5, 5, 5};
    if (last == 1) fourth = {4, 1, 1, 1, 1};
    return {spin_draws({1, 1, 1, 1, 1}, true), spin_draws({2, 2, 2, 2, 2}, true),
            spin_draws({3, 3, 3, 3, 3}, true), spin_draws(fourth, true)};
}
void easy_turns() {
    for (int i = 1; i <= 4; ++i) {
        spin();
        place(i);
    }
}
std::vector<std::vector<int>> joined(std::vector<std::vector<int>> a, const std::vector<std::vector<int>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> sounds() {
    std::vector<std::string> names;
    for (const std::string& path : headless::sounds_started()) {
        const size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
        names.push_back(path.substr(slash + 1, dot - slash - 1));
    }
    return names;
}
headless::RunResult play() {
    return headless::run([] { program_entry(rollquist::main_program); });
}

class RollquistScenario : public test_support::Test {
protected:
    void SetUp() override {
        test_support::Test::SetUp();
        button_clicks = 0;
        script_time = 0;
    }
};

// ---- Clicks -----------------------------------------------------------------------------------

const rollquist::cell_type& die(int i) { return rollquist::dice[i]; }

TEST_F(RollquistScenario, ClicksOnShownAndHiddenButtonsAndOnTheBoard) {
    struct Row {
        const char* what;
        std::function<void()> before;        // the state the click meets
        std::function<std::pair<int, int>()> point;
        std::vector<std::string> sounds;     // of the click itself
        std::function<void()> after;
    };
    const std::vector<int> first = spin_draws({1, 2, 3, 4, 5}, true), next = spin_draws({5, 5, 5, 5}, false);
    auto at = [](int x, int y) { return [x, y] { return std::pair{x, y}; }; };
    auto after_spins = [&](int n) {
        return [&, n] {
            std::vector<std::vector<int>> spins{first};
            for (int k = 1; k < n; ++k) spins.push_back(next);
            scripted_dice::script_spins(spins);
            spin();
            keep(2);
            for (int k = 1; k < n; ++k) spin();
        };
    };
    auto mode_button = [](const char* name) {
        for (const auto& b : button_list)
            if (b->name == name) return *b;
        return button_type{};
    };
    // In easy mode the hidden "easy" reaches past the shown "hard": just past "hard" is a click
    // on a hidden button.
    auto past_shown_hard = [mode_button] {
        return std::pair{mode_button("hard").x2 + 1, 230};
    };
    // In hard mode the hidden "hard" lies wholly under the shown "easy": even its last column
    // is a click on "easy".
    auto hidden_hard_edge = [mode_button] {
        const button_type hard = mode_button("hard"), easy = mode_button("easy");
        EXPECT_EQ(hard.x1, easy.x1);
        EXPECT_LE(hard.x2, easy.x2);
        return std::pair{hard.x2, 230};
    };
    const Row rows[] = {
        {"the board before a spin", [] {}, at(400, 290), {"beep"},
         [] { EXPECT_EQ(rollquist::categories[1].score, -1); }},
        {"a hidden keep button before a spin", [] {}, at(232, 170), {"click", "beep"},
         [] {
             EXPECT_EQ(die(1).locked, 0);
             EXPECT_EQ(button_is_active("keep1"), 0);
         }},
        {"a kept die's red box at spin 1", after_spins(1), at(310, 170), {"click"},
         [] {
             EXPECT_EQ(die(2).locked, 0);
             EXPECT_EQ(button_is_active("keep2"), 1);
         }},
        {"a kept die's red box at spin 2", after_spins(2), at(340, 184), {"click"},
         [] {
             EXPECT_EQ(die(2).locked, 0);
             EXPECT_EQ(button_is_active("keep2"), 1);
         }},
        {"a hidden keep button at spin 3", after_spins(3), at(232, 170), {"click", "beep"},
         [] {
             EXPECT_EQ(die(1).locked, 1);
             EXPECT_EQ(button_is_active("keep1"), 0);
         }},
        {"the hidden spin button at spin 3", after_spins(3), at(446, 230), {"click", "beep"},
         [] { EXPECT_EQ(rollquist::spins, 3); }},
        {"a row at spin 3", after_spins(3), at(400, 546), {},
         [] {
             EXPECT_EQ(rollquist::categories[5].score, 4);
             EXPECT_EQ(rollquist::spins, 0);
         }},
        {"beside the rows after a spin", after_spins(1), at(600, 300), {},
         [] { EXPECT_EQ(rollquist::spins, 1); }},
        {"the hidden spin button once every row is used",
         [] {
             std::vector<std::vector<int>> spins;
             // Two dice of the row's colour each time: the total stays below the target.
             for (int i = 1; i <= 5; ++i) spins.push_back(spin_draws({i, i, i % 5 + 1, (i + 1) % 5 + 1, (i + 2) % 5 + 1}, true));
             scripted_dice::script_spins(spins);
             for (int i = 1; i <= 5; ++i) {
                 spin();
                 place(i);
             }
         },
         at(446, 230), {"click", "beep"},
         [] {
             EXPECT_EQ(rollquist::dice_total, 10);
             EXPECT_EQ(button_is_active("spin"), 0);
         }},
        {"the hidden one of easy and hard", [] {}, past_shown_hard, {"click", "beep"},
         [] { EXPECT_EQ(rollquist::easy_mode, 1); }},
        {"the hidden one of easy and hard in hard mode cannot be reached", [] { hard(); },
         hidden_hard_edge, {"click"}, [] { EXPECT_EQ(rollquist::easy_mode, 1); }},
    };
    bool first_run = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        headless::reset();
        button_clicks = 0;
        pause(200);
        row.before();
        // The buttons' places are those of the runs before (the same in every run).
        const std::pair<int, int> p = row.point();
        click(p.first, p.second);
        const auto result = first_run ? play() : test_support::run_main_program(rollquist::main_program);
        first_run = false;
        EXPECT_EQ(result.ending, headless::Ending::script_used_up);
        std::vector<std::string> want(button_clicks, "click");
        want.insert(want.end(), row.sounds.begin(), row.sounds.end());
        EXPECT_EQ(sounds(), want);
        row.after();
    }
}

// The pressed look shows for 200 ms before the button acts, not the framework's 500.
TEST_F(RollquistScenario, APressedButtonShowsForAFifthOfASecond) {
    std::vector<std::pair<int, bool>> frames;   // time, whether "help" shows pressed
    headless::on_frame([&](const headless::Frame& f) {
        frames.push_back({headless::now(), scripted_dice::shows_pressed(f, "help")});
    });
    pause(200);
    press(330, 230);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(rollquist::help_shown, 1);
    size_t pressed = 0;
    while (pressed < frames.size() && !frames[pressed].second) ++pressed;
    ASSERT_LT(pressed + 1, frames.size()) << "no pressed look, or nothing after it";
    const int held = frames[pressed + 1].first - frames[pressed].first;
    EXPECT_GE(held, 200);
    EXPECT_LT(held, 260);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
}

// ---- The thermometer and the fountain ---------------------------------------------------------

// The mercury's colour in column x of the tube, at screen row y.
bool mercury_at(const headless::Frame& f, int y) { return rgb_is(f.at(49, y), 32, 2, 159); }

TEST_F(RollquistScenario, ATotalAtTheTargetFillsTheTubeWithoutAFountain) {
    scripted_dice::script_spins(easy_spins(1));   // 5 + 5 + 5 + 1 = 16
    pause(200);
    easy_turns();
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(rollquist::dice_total, 16);
    EXPECT_EQ(count_sound("glass"), 0);
    EXPECT_EQ(rollquist::thermometer.done, 0);
    const headless::Frame& f = headless::last_frame();
    EXPECT_TRUE(mercury_at(f, 65)) << "the bar reaches the target's mark";
    EXPECT_TRUE(mercury_at(f, 508));
    EXPECT_FALSE(mercury_at(f, 64));
    for (int x : {42, 56}) EXPECT_TRUE(rgb_is(f.at(x, 300), 32, 2, 159)) << x;
    for (int x : {41, 57}) EXPECT_FALSE(rgb_is(f.at(x, 300), 32, 2, 159)) << x;
}

// A frame of the fountain shows the board's snapshot: no total, though the total is above 0.
bool total_shown(const headless::Frame& f) {
    for (int y = 125; y < 180; ++y)
        for (int x = 90; x < 150; ++x)
            if (rgb_is(f.at(x, y), 0, 255, 0)) return true;
    return false;
}
int drops(const headless::Frame& f) {
    // A plain loop over the pixels: the tests are compiled unoptimised in the sanitizer build.
    const std::uint32_t* p = f.pixels.data();
    int n = 0;
    for (size_t i = 0, size = f.pixels.size(); i < size; ++i) n += (p[i] & 0xFFFFFF) == 0x0003FF;
    return n;
}

struct Seen {
    int time;
    bool total;
    int drops;
};

// The frames of each fountain: runs of frames without the total, after frames that showed it.
std::vector<std::vector<Seen>> fountains(const std::vector<Seen>& frames) {
    std::vector<std::vector<Seen>> runs;
    bool total_before = false, in_run = false;
    for (const Seen& s : frames) {
        if (!s.total && s.drops > 0 && total_before && !in_run) {
            runs.emplace_back();
            in_run = true;
        }
        if (s.total) in_run = false;
        if (in_run) runs.back().push_back(s);
        if (s.total) total_before = true;
    }
    return runs;
}

TEST_F(RollquistScenario, PassingTheTargetRunsTheFountainOncePerGame) {
    std::vector<Seen> frames;
    scripted_dice::script_spins(joined(easy_spins(2), easy_spins(2)), [&](const headless::Frame& f) {
        // Drops are counted only where they matter, in the frames without the total: counting
        // them in every frame of every spin would take most of the test's time.
        const bool total = total_shown(f);
        frames.push_back({headless::now(), total, total ? 0 : drops(f)});
    });
    pause(200);
    easy_turns();   // 5 + 5 + 5 + 2 = 17
    wait_out_the_fountain();
    new_game();
    easy_turns();
    wait_out_the_fountain();
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(rollquist::dice_total, 17);
    EXPECT_EQ(count_sound("glass"), 2) << "once in each game";
    EXPECT_EQ(rollquist::thermometer.done, 1);
    EXPECT_EQ(ListLength(rollquist::fountain_drops), 0);

    const auto runs = fountains(frames);
    ASSERT_EQ(runs.size(), 2u);
    for (const auto& run : runs) {
        ASSERT_GT(run.size(), 50u);
        for (size_t i = 1; i < run.size(); ++i) EXPECT_GE(run[i].time - run[i - 1].time, 81) << "frame " << i;
        EXPECT_GE(run.back().time - run.front().time, 4900) << "the fountain stops on its own after 5 s";
        int most = 0;
        for (const Seen& s : run) most = std::max(most, s.drops);
        EXPECT_GT(most, 1000) << "drops in the fullest frame";
    }
    // After the fountain the passed thermometer shows, without the bar.
    const headless::Frame& f = headless::last_frame();
    EXPECT_TRUE(total_shown(f));
    EXPECT_FALSE(mercury_at(f, 300));
}

// Escape ends the program at once, in the middle of the fountain or of a spin, and so does a
// close request.
TEST_F(RollquistScenario, EscapeOrACloseRequestEndsTheProgramDuringTheAnimations) {
    struct Case {
        const char* what;
        bool during_spin;
        bool close;   // a close request in place of the Escape
    };
    for (const Case k : {Case{"Escape during a spin", true, false}, Case{"Escape during the fountain", false, false},
                         Case{"a close during a spin", true, true}, Case{"a close during the fountain", false, true}}) {
        SCOPED_TRACE(k.what);
        headless::reset();
        script_time = 0;
        std::vector<int> times;
        scripted_dice::script_spins(k.during_spin ? std::vector<std::vector<int>>{spin_draws({1, 2, 3, 4, 5}, true)}
                                                  : easy_spins(2),
                                    [&](const headless::Frame&) { times.push_back(headless::now()); });
        pause(200);
        if (k.during_spin) {
            click(446, 230, 300);   // the dice start rolling after the 200 ms pressed look
        } else {
            easy_turns();
            pause(1500 - 400);      // 1.5 s after the placement that passed the target
        }
        const int escape_at = script_time;
        if (k.close)
            headless::close_request();
        else
            headless::key(KeyEscape);
        const auto result = k.during_spin && !k.close ? play() : test_support::run_main_program(rollquist::main_program);
        EXPECT_EQ(result.ending, headless::Ending::exited);
        if (k.close) test_support::expect_ended_by(result, escape_at);
        ASSERT_FALSE(times.empty());
        // A spin ends after the frame's two passes; the fountain after its frame, then the main
        // loop presents one more before it reads the Escape.
        EXPECT_LE(times.back() - escape_at, k.during_spin ? 40 : 120) << "frames after the Escape";
        if (k.during_spin) {
            for (int i = 1; i <= 5; ++i) EXPECT_EQ(die(i).done, 0) << "die " << i << " stopped";
        } else {
            EXPECT_EQ(count_sound("glass"), 1) << "the fountain ran";
            // Escape stops the fountain and the loop then ends; a close ends it inside.
            EXPECT_EQ(rollquist::thermometer.done, k.close ? 0 : 1);
        }
    }
}

// ---- Start-up and a game in each mode ---------------------------------------------------------

TEST_F(RollquistScenario, StartsInAWindowAndPlaysAnEasyGameThenAHardOne) {
    headless::set_display_modes({{1024, 768, 32, 60}});
    bool first_frame_seen = false;
    scripted_dice::script_spins(joined(easy_spins(2), {spin_draws({2, 5, 1, 4, 3}, true)}),
                                [&](const headless::Frame& f) {
                                    if (first_frame_seen) return;
                                    first_frame_seen = true;
                                    // "please wait": dark blue round the message box.
                                    EXPECT_TRUE(rgb_is(f.at(5, 5), 0, 0, 80));
                                    EXPECT_FALSE(rgb_is(f.at(400, 300), 0, 0, 80)) << "no message box";
                                });
    pause(200);
    easy_turns();
    wait_out_the_fountain();
    hard();
    spin();
    place(10, false);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);

    const headless::DisplayInfo display = headless::display();
    EXPECT_FALSE(display.fullscreen) << "800 x 600 is not listed";
    EXPECT_EQ(display.width, 800);
    EXPECT_EQ(display.height, 600);
    EXPECT_EQ(headless::window_title(), "Rollquist");
    EXPECT_EQ(version_string, "2.1");
    EXPECT_TRUE(headless::pointer_hidden());
    EXPECT_EQ(headless::tick_timer_rate(), 50);
    EXPECT_TRUE(first_frame_seen);

    EXPECT_EQ(count_sound("glass"), 1) << "the easy game passed 16";
    EXPECT_EQ(rollquist::easy_mode, 0);
    EXPECT_EQ(rollquist::category_count, 10);
    EXPECT_EQ(rollquist::row_shift, 0);
    EXPECT_EQ(rollquist::target_score, 50);
    EXPECT_EQ(rollquist::thermometer.top, 50);
    EXPECT_EQ(button_is_active("easy"), 1);
    EXPECT_EQ(button_is_active("hard"), 0);
    EXPECT_EQ(rollquist::categories[10].score, 20) << "five colours in the rainbow row";
    EXPECT_EQ(rollquist::dice_total, 20);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(rollquist::categories[i].score, -1) << i;
    // The bar stands at 20 of 50: 444 x 20 / 50 = 177.6 pixels above y 509.
    const headless::Frame& f = headless::last_frame();
    EXPECT_TRUE(mercury_at(f, 509 - 176));
    EXPECT_FALSE(mercury_at(f, 509 - 179));
}

TEST_F(RollquistScenario, AFullScreenWhen800By600IsListed) {
    headless::set_display_modes({{1024, 768, 32, 60}, {800, 600, 32, 60}});
    pause(200);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_TRUE(headless::display().fullscreen);
    EXPECT_EQ(headless::display().depth, 32);
    EXPECT_EQ(headless::display().rate, 60);
}

// ---- Missing pictures -------------------------------------------------------------------------

TEST(RollquistPictures, AMissingPictureEndsTheProgramNamingIt) {
    test_support::FrameOnFailure keep;
    test_support::expect_each_ends_the_program(
        rollquist::main_program,
        {"images/rollquist/frame.png", "images/rollquist/frame_small.png", "images/rollquist/gradient.bmp",
         "images/rollquist/rainbow.png", "images/rollquist/colours.png", "images/rollquist/colours_med.png",
         "images/rollquist/colours_small.png", "images/therm.png", "images/therm_vosk_blue.png"});
}

// The keys and mouse presses every game shares, and the ways out.
TEST_F(RollquistScenario, StandardKeysAndWaysOut) {
    test_support::expect_standard_handling(
        {.main_program = rollquist::main_program, .title = "Rollquist", .version = "2.1", .tick_rate = 50,
         .exit_x = 680, .exit_y = 230, .quiet_x = 400, .quiet_y = 580});
}

}  // namespace
