// Fitwell played through its real main program on the generated data: the start and the
// chooser, carrying and joining, a key or a right click while carrying, the preview, the solve
// shortcut with its two flights to music and the framed finish, the new-puzzle command, and the
// standard keys and ways out.
#include "close_request.h"
#include "fitwell.h"
#include "framework.h"
#include "headless.h"
#include "scenario.h"
#include "support.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using fitwell::pieces;
using fitwell_test::count_sound;

using fitwell_test::carry_to;
using fitwell_test::choose_first_jigsaw;
using fitwell_test::learn_the_trays;
using fitwell_test::pick_up;
using fitwell_test::places;
using fitwell_test::put_home;

headless::RunResult play() { return fitwell_test::run_game(); }

class FitwellScenario : public scenario::Test {};

TEST_F(FitwellScenario, StartUpAndTheChoiceOfAJigsaw) {
    std::vector<headless::Frame> first;
    headless::on_frame([&](const headless::Frame& f) {
        if (first.empty()) first.push_back(f);
    });
    choose_first_jigsaw();
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(headless::window_title(), "Fitwell");
    EXPECT_EQ(version_string, "5.3");
    EXPECT_EQ(headless::display().width, 1024);
    EXPECT_EQ(headless::display().height, 768);
    EXPECT_EQ(headless::tick_timer_rate(), 50);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].at(5, 5) & 0xFFFFFF, 0xFFFFC0u) << "\"please wait\" on light yellow";
    EXPECT_NE(first[0].at(512, 384) & 0xFFFFFF, 0xFFFFC0u) << "the box in the middle";

    EXPECT_EQ(fitwell::jigsaw_name, "autumn");
    EXPECT_EQ(fitwell::jigsaw_path, "jigsaw/autumn");
    EXPECT_EQ(fitwell::piece_count, 48);
    for (int pos = 1; pos <= 48; ++pos) EXPECT_EQ(fitwell::stacking_order[pos], pos);
    // Every piece in a tray, none on the picture area.
    for (int k = 1; k <= 48; ++k) {
        const bool on_area = pieces[k].x > 256 + 44 && pieces[k].x < 768 - 44 && pieces[k].y > 192 + 44 &&
                             pieces[k].y < 576 - 44;
        EXPECT_FALSE(on_area) << k;
        EXPECT_EQ(pieces[k].gp, 0);
    }
    EXPECT_EQ(button_is_active("exit"), 0);
    EXPECT_EQ(button_is_active("choose"), 1);
    EXPECT_EQ(button_is_active("picture"), 1);
    EXPECT_EQ(count_sound("click"), 0) << "the chooser's cell is no button";
}

TEST_F(FitwellScenario, AJoiningDropPlaysTwoClicksAndStartsOneSparkle) {
    learn_the_trays();
    put_home(1);
    pick_up(2);
    carry_to(places[2].x0 + 30, places[2].y0 - 20);
    headless::click(places[2].x0 + 30, places[2].y0 - 20);   // 30 right and 20 up: it fits
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(count_sound("click"), 4 + 1) << "four presses and one join";
    EXPECT_EQ(ListLength(fitwell::sparkles), 1);
    EXPECT_EQ(pieces[1].gp, 1);
    EXPECT_EQ(pieces[2].gp, 1);
    EXPECT_EQ(pieces[2].x, places[2].x0) << "lined up on piece 1, which stayed home";
    EXPECT_EQ(pieces[2].y, places[2].y0);
    EXPECT_EQ(fitwell::stacking_order[47], 1);
    EXPECT_EQ(fitwell::stacking_order[48], 2);
    EXPECT_EQ(fitwell::carried_piece, 0);
}

TEST_F(FitwellScenario, TheCarriedPieceFollowsThePointerOverItsShadow) {
    learn_the_trays();
    pick_up(20);
    carry_to(500, 380);
    headless::tick();
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(fitwell::carried_piece, 20);
    EXPECT_EQ(pieces[20].x, 500);
    EXPECT_EQ(pieces[20].y, 380);
    const headless::Frame& f = headless::last_frame();
    const std::uint32_t board = f.at(600, 300) & 0xFFFFFF;
    EXPECT_NE(f.at(500, 380) & 0xFFFFFF, board) << "the piece";
    // Its shadow lies 6 down and right, darker than the board; no pointer is drawn.
    const std::uint32_t shadow = f.at(500 + 30, 380 + 34) & 0xFFFFFF;
    EXPECT_LT((shadow >> 16) & 255, (board >> 16) & 255);
    EXPECT_LT(shadow & 255, board & 255);
}

TEST_F(FitwellScenario, AKeyDropsTheCarriedPieceWhereItIsUnjoined) {
    learn_the_trays();
    put_home(1);
    pick_up(2);
    carry_to(places[2].x0 + 5, places[2].y0);   // where a click would join it
    headless::key('A');
    headless::wait(60);
    carry_to(700, 500);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(fitwell::carried_piece, 0);
    EXPECT_EQ(pieces[2].x, places[2].x0 + 5);
    EXPECT_EQ(pieces[2].gp, 0);
    EXPECT_EQ(pieces[1].gp, 0);
    EXPECT_EQ(count_sound("click"), 3);
    EXPECT_EQ(ListLength(fitwell::sparkles), 0);
}

TEST_F(FitwellScenario, ARightClickOnlyClicksAndClearsTheStatus) {
    learn_the_trays();
    headless::key('X');
    headless::wait(60);
    headless::click(places[5].x, places[5].y, 2);
    headless::wait(60);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(status_message, "");
    EXPECT_EQ(fitwell::carried_piece, 0);
    EXPECT_EQ(count_sound("click"), 1);
}

TEST_F(FitwellScenario, ThePreviewHidesTheButtonsUntilItIsClicked) {
    learn_the_trays();
    headless::click(132, 55);   // "picture": two clicks, the loop's and the button's
    headless::wait(700);
    headless::click(132, 105);  // where "new puzzle" was: inside the preview, which it closes
    headless::wait(60);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(count_sound("click"), 3);
    EXPECT_EQ(fitwell::preview.visible, 0);
    EXPECT_EQ(button_is_active("choose"), 1);
    EXPECT_EQ(button_is_active("picture"), 1);
    EXPECT_EQ(button_is_active("exit"), 0);
    EXPECT_EQ(fitwell::jigsaw_name, "autumn") << "the click closed the preview and did nothing else";

    headless::reset();
    choose_first_jigsaw();
    headless::click(132, 55);
    headless::wait(700);
    headless::key('X');
    headless::wait(60);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(fitwell::preview.visible, 1);
    for (const auto& b : button_list) EXPECT_EQ(b->active, 0) << b->name;
    EXPECT_EQ(status_message.substr(0, 12), "Fitwell 5.3 ") << "keys still work";
    // The preview: the thumbnail with its top-left corner on the screen's.
    const headless::Frame& f = headless::last_frame();
    EXPECT_NE(f.at(10, 10) & 0xFFFFFF, f.at(5, 300) & 0xFFFFFF) << "the board shows beside it";
}

// The shortcut digit three times in a row: the pieces fly home, the completion test fires, they
// go back to the trays and fly home again to music, and the frame closes round the picture.
TEST_F(FitwellScenario, ThreeNinesSolveTheJigsawAndItsFinishFramesIt) {
    int frames = 0;
    headless::on_frame([&](const headless::Frame&) { ++frames; });
    choose_first_jigsaw();
    const int before = frames;
    for (int i = 0; i < 3; ++i) headless::key('9');
    headless::wait(30000);
    headless::tick();
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_GE(frames - before, 2 * 200) << "two flights";
    EXPECT_EQ(count_sound("music.ogg"), 1);
    EXPECT_EQ(fitwell::completed, 1);
    for (int k = 1; k <= 48; ++k) {
        EXPECT_EQ(pieces[k].gp, 1) << k;
        EXPECT_EQ(pieces[k].x, pieces[k].x0) << k;
        EXPECT_EQ(pieces[k].y, pieces[k].y0) << k;
    }
    // The gilded frame over the picture's edge: gold, warm and bright.
    const headless::Frame& f = headless::last_frame();
    for (auto [x, y] : {std::pair{240, 384}, {512, 176}, {783, 384}, {512, 590}}) {
        const std::uint32_t p = f.at(x, y);
        EXPECT_GT((p >> 16) & 255, (p & 255) + 40) << x << ", " << y;
    }
}

// A held Escape cuts the flight short and, its key event discarded, does not end the program.
TEST_F(FitwellScenario, EscapeHeldDuringTheFlightOnlyCutsItShort) {
    choose_first_jigsaw();
    for (int i = 0; i < 3; ++i) headless::key('9');
    headless::wait(1000);
    headless::press_key(KeyEscape);
    headless::wait(100);
    headless::release_key(KeyEscape);
    headless::wait(30000);
    headless::tick();
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(fitwell::completed, 1) << "the cut flight still snapped every piece home";
    for (int k = 1; k <= 48; ++k) EXPECT_EQ(pieces[k].x, pieces[k].x0) << k;
}

// A close request ends the program at once during either flight home (each about four
// seconds): the shortcut's, and the finish's that follows to music.
TEST_F(FitwellScenario, ACloseRequestEndsEitherFlightAtOnce) {
    const std::pair<const char*, int> rows[] = {{"the shortcut's flight", 1000}, {"the finish's flight", 6000}};
    for (const auto& [what, after] : rows) {
        SCOPED_TRACE(what);
        headless::reset();
        choose_first_jigsaw();
        for (int i = 0; i < 3; ++i) headless::key('9');
        headless::wait(after);
        headless::close_request();
        close_request::expect_ended_by(play(), 500 + after);
        EXPECT_EQ(count_sound("music.ogg"), after > 5000 ? 1 : 0);
    }
}

TEST_F(FitwellScenario, OnlyThreeDigitsInARowSolve) {
    enum Act { digit, other_key, left_click };
    struct Case {
        const char* what;
        std::vector<Act> acts;
        bool solves;
    };
    const Case cases[] = {
        {"digit, digit, digit", {digit, digit, digit}, true},
        {"digit, digit, X, digit", {digit, digit, other_key, digit}, false},
        {"digit, digit, a click, digit", {digit, digit, left_click, digit}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        choose_first_jigsaw();
        for (Act a : c.acts) {
            if (a == digit) headless::key(fitwell::shortcut_key);
            if (a == other_key) headless::key('X');
            if (a == left_click) headless::click(600, 400);   // the empty picture area
            headless::wait(60);
        }
        headless::wait(30000);
        headless::tick();
        EXPECT_EQ(play().ending, headless::Ending::script_used_up);
        EXPECT_EQ(fitwell::completed, c.solves ? 1 : 0);
        EXPECT_EQ(fitwell::shortcut_presses, c.solves ? 0 : 1);
    }
}

TEST_F(FitwellScenario, ChoosingTheSameJigsawAgainKeepsTheBoard) {
    learn_the_trays();
    put_home(7);
    headless::key('N');
    headless::wait(300);
    headless::click(247, 186);
    headless::wait(300);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(pieces[7].x, places[7].x0);
    EXPECT_EQ(fitwell::stacking_order[48], 7);
    EXPECT_EQ(button_is_active("exit"), 0);
    EXPECT_EQ(button_is_active("choose"), 1);

    // Another jigsaw is loaded afresh.
    headless::reset();
    choose_first_jigsaw();
    headless::click(132, 105);   // "new puzzle"
    headless::wait(800);
    headless::click(512, 186);   // the second cell
    headless::wait(300);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(fitwell::jigsaw_name, "bythewater");
    EXPECT_EQ(button_is_active("exit"), 0);
}

TEST_F(FitwellScenario, StandardKeysAndWaysOut) {
    struct Case {
        const char* what;
        int key;           // 0: a close request
        bool in_chooser;   // before a jigsaw is chosen
        headless::Ending ending;
        std::string status;
    };
    const Case cases[] = {
        {"X shows the title line", 'X', false, headless::Ending::script_used_up, "Fitwell 5.3 from "},
        {"F12 describes the display", KeyF12, false, headless::Ending::script_used_up,
         "width:1024 height:768 depth:32 freq:60"},   // the machine lists 1024 x 768 x 32 at 60
        {"Escape ends play", KeyEscape, false, headless::Ending::exited, ""},
        {"Escape ends the chooser", KeyEscape, true, headless::Ending::exited, ""},
        {"a close request ends it", 0, false, headless::Ending::exited, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        status_message = "";
        if (!c.in_chooser) choose_first_jigsaw();
        headless::wait(100);
        if (c.key == 0) headless::close_request();
        else headless::key(c.key);
        headless::wait(100);
        const headless::RunResult result = play();
        EXPECT_EQ(result.ending, c.ending);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(status_message.substr(0, c.status.size()), c.status) << status_message;
    }
    // The chooser's "exit" button.
    headless::reset();
    headless::wait(200);
    headless::click(940, 730);
    const headless::RunResult result = play();
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(count_sound("click"), 1);
}

}  // namespace
