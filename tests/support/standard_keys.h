// A check every game passes: the keys and mouse presses all games share (the title line, the
// display description, any key or a right click clearing the status line) and the ways out,
// with the screen, title, version and timer the game sets up.
#pragma once

#include "framework.h"
#include "headless.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_support {

struct Game {
    void (*main_program)();
    std::string title, version;
    int tick_rate;          // 50, or 0 for a game that waits for input alone
    int exit_x, exit_y;     // a point on the "exit" button; -1, -1 for a game without one
    int quiet_x, quiet_y;   // where a right click does nothing but clear the status line
    int width = 800, height = 600;   // the screen the game opens
    int depth = 0;                   // 0 for a window, 32 for a listed full-screen mode
    int title_key = 'X';             // Versolet's is F2
    std::function<void()> to_play = {};   // script steps from the start to play (a choice made)
};

// Runs the game once per case; after_each (when given) adds the game's own checks of a run.
inline void expect_standard_handling(const Game& game, const std::function<void()>& after_each = {}) {
    enum Act { key, left_click, right_click, close };
    struct Step {
        Act act;
        int a, b;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        headless::Ending ending;
        std::string status;  // the status line afterwards, as far as it is given
    };
    const std::string screen =
        "width:" + std::to_string(game.width) + " height:" + std::to_string(game.height) +
        " depth:" + std::to_string(game.depth) + " freq:60";
    std::vector<Case> cases = {
        {"the title key shows the title line", {{key, game.title_key, 0}}, headless::Ending::script_used_up,
         game.title + " " + game.version + " from " + maker_web_address},
        {"F12 describes the screen", {{key, KeyF12, 0}}, headless::Ending::script_used_up, screen},
        {"another key clears the line", {{key, game.title_key, 0}, {key, 'A', 0}},
         headless::Ending::script_used_up, ""},
        {"a right click clears it", {{key, game.title_key, 0}, {right_click, game.quiet_x, game.quiet_y}},
         headless::Ending::script_used_up, ""},
        {"Escape ends the program", {{key, KeyEscape, 0}}, headless::Ending::exited, ""},
        {"so does a close request", {{close, 0, 0}}, headless::Ending::exited, ""},
    };
    if (game.exit_x >= 0)
        cases.push_back({"the exit button ends it", {{left_click, game.exit_x, game.exit_y}},
                         headless::Ending::exited, ""});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        headless::reset();
        status_message = "";
        if (game.to_play) game.to_play();
        headless::wait(100);
        for (const Step& s : k.steps) {
            if (s.act == key) headless::key(s.a);
            if (s.act == left_click) headless::click(s.a, s.b);
            if (s.act == right_click) headless::click(s.a, s.b, 2);
            if (s.act == close) headless::close_request();
            headless::wait(700);
        }
        const headless::RunResult result = test_support::run_main_program(game.main_program);
        EXPECT_EQ(result.ending, k.ending);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(headless::window_title(), game.title);
        EXPECT_EQ(version_string, game.version);
        EXPECT_EQ(headless::display().width, game.width);
        EXPECT_EQ(headless::display().height, game.height);
        EXPECT_TRUE(headless::pointer_hidden());
        EXPECT_EQ(headless::tick_timer_rate(), game.tick_rate);
        if (k.ending == headless::Ending::script_used_up) {
            EXPECT_EQ(status_message.substr(0, k.status.size()), k.status) << status_message;
        }
        if (k.status.empty()) {
            EXPECT_EQ(status_message, "");
        }
        if (after_each) after_each();
    }
}

}  // namespace test_support
