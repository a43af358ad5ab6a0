// Kwirt played through its real main program on the headless machine: the start-up on the
// fixed full screen, carrying a piece home, the finished picture, "next puzzle", the help
// panel and the standard keys, the button row, and a missing piece picture.
#include "close_request.h"
#include "framework.h"
#include "error_screen.h"
#include "headless.h"
#include "kwirt.h"
#include "scenario.h"
#include "script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using kwirt::pieces;
using namespace kwirt_script;

headless::RunResult play() { return scenario::run_main_program(kwirt::main_program); }

// How many pixels of the w x h rectangle at (x, y) differ between the frame and the image
// drawn there alone.
int differences(const headless::Frame& f, const Image& image, int x, int y, int w, int h) {
    SetClearColor(128, 0, 0);
    ClearScreen();
    SetBlendMode(BlendMasked);
    DrawImageFrame(image, x, y, 0);
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            n += (f.at(i, j) & 0xFFFFFF) != (headless::back_buffer_pixel(i, j) & 0xFFFFFF);
    return n;
}

constexpr int next_x = 260, picture_x = 395, help_x = 470, button_y = 505;

// A button pressed, and its half-second pressed look over before the next step.
void press(int x) {
    headless::click(x, button_y);
    headless::wait(600);
}

class KwirtScenario : public scenario::Test {
protected:
    void SetUp() override {
        scenario::Test::SetUp();
        headless::set_display_modes({{1024, 768, 32, 60}, {800, 600, 32, 60}});
    }
};

TEST_F(KwirtScenario, StartsOnTheFixedFullScreenAndCarriesAPieceHome) {
    const Scatter s = queue_puzzle(1);
    headless::wait(500);
    // Piece 10 picked up and carried over the board, not yet dropped.
    click_at(s.at[10].x + 20, s.at[10].y + 20);
    headless::move(470, 200);
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);

    const headless::DisplayInfo display = headless::display();
    EXPECT_TRUE(display.fullscreen);
    EXPECT_EQ(display.width, 800);
    EXPECT_EQ(display.height, 600);
    EXPECT_EQ(display.depth, 32);
    EXPECT_EQ(display.rate, 60);
    EXPECT_EQ(headless::window_title(), "Kwirt");
    EXPECT_EQ(version_string, "2.1");
    EXPECT_EQ(headless::tick_timer_rate(), 50);
    EXPECT_TRUE(headless::pointer_hidden());
    EXPECT_EQ(desktop_hz, 0);

    EXPECT_EQ(kwirt::held_piece, 10);
    EXPECT_EQ(pieces[10].x, 450);
    EXPECT_EQ(pieces[10].y, 180);
    // The carried piece takes the pointer's place: nothing is drawn over it at the mouse.
    const headless::Frame carried = headless::last_frame();
    EXPECT_EQ(differences(carried, pieces[10].img, 450, 180, 40, 40), 0);

    // Again, now dropped a few pixels off its target.
    headless::reset();
    headless::set_display_modes({{800, 600, 32, 60}});
    const Scatter again = queue_puzzle(1);
    headless::wait(500);
    const Corner t = target(1, 10);
    carry(1, again.at[10], 10, {t.x + 6, t.y - 9});
    headless::tick();
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(pieces[10].locked, 1);
    EXPECT_EQ(pieces[10].x, t.x);
    EXPECT_EQ(pieces[10].y, t.y);
    EXPECT_EQ(kwirt::placed_count, 1);
    EXPECT_EQ(count_sound("magic"), 1);
    // With no piece carried the pointer is drawn again.
    const headless::Frame f = headless::last_frame();
    EXPECT_GT(differences(f, pieces[10].img, t.x, t.y, 80, 120), 0);
}

// A piece parked loose on the board stays within reach when another piece locks over it.
TEST_F(KwirtScenario, APieceLockedOverALooseOneLeavesItToBePickedUp) {
    const Scatter s = queue_puzzle(1);
    headless::wait(500);
    const Corner park = target(1, 9);   // a wrong corner for piece 4, the home of piece 9
    carry(1, s.at[4], 4, park);
    carry(1, s.at[9], 9, park);
    const Shape l = shape(1, 4);
    click_at(park.x + l.grip_x, park.y + l.grip_y);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(pieces[4].locked, 0);
    EXPECT_EQ(pieces[9].locked, 1);
    EXPECT_EQ(kwirt::held_piece, 4) << "the parked piece was not picked up";
    EXPECT_EQ(count_sound("chimes"), 0);
}

// The glow's half second and a button's pressed look hold no close request.
TEST_F(KwirtScenario, ACloseRequestEndsTheGlowAndAButtonsPauseAtOnce) {
    struct Row {
        const char* what;
        bool lock;   // a piece carried home; else a press of "help"
    };
    for (const Row& row : {Row{"the glow of a piece put in place", true}, Row{"a button's pressed look", false}}) {
        SCOPED_TRACE(row.what);
        headless::reset();
        headless::set_display_modes({{800, 600, 32, 60}});
        const Scatter s = queue_puzzle(1);
        headless::wait(500);
        const Corner home = target(1, 10);
        const Shape p = shape(1, 10);
        if (row.lock) {
            click_at(s.at[10].x + p.grip_x, s.at[10].y + p.grip_y);
            headless::move(home.x + p.grip_x, home.y + p.grip_y);
            headless::wait(50);
            headless::click(home.x + p.grip_x, home.y + p.grip_y);
        } else {
            headless::wait(100);
            headless::click(help_x, button_y);
        }
        headless::wait(200);
        headless::close_request();
        close_request::expect_ended_by(play(), 500 + 100 + 200);
        EXPECT_EQ(pieces[10].locked, row.lock ? 1 : 0);
    }
}

TEST_F(KwirtScenario, PictureShowsTheFinishedPictureUntilPressedAgain) {
    headless::queue_random({3});
    headless::wait(500);
    press(picture_x);
    headless::move(700, 560);
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);
    ASSERT_TRUE(kwirt::solution_image);
    EXPECT_EQ(differences(headless::last_frame(), LoadImageFile("images/kwirt/soln/3.png", 0), 10, 10,
                          160, 160),
              0);

    headless::reset();
    headless::queue_random({3});
    headless::wait(500);
    press(picture_x);
    press(picture_x);
    headless::move(700, 560);
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_FALSE(kwirt::solution_image);
    const headless::Frame& f = headless::last_frame();
    EXPECT_EQ(f.at(90, 90) & 0xFFFFFF, 0x800000u) << "the picture is still shown";
}

TEST_F(KwirtScenario, NextPuzzleAfterTheTenthLoadsTheFirstAndDropsTheCarriedPiece) {
    const Scatter s = queue_puzzle(10);
    headless::wait(500);
    press(picture_x);
    const Shape p = shape(10, 1);
    click_at(s.at[1].x + p.grip_x, s.at[1].y + p.grip_y);
    headless::move(next_x, button_y);
    headless::wait(50);
    press(next_x);
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(kwirt::puzzle_number, 1);
    EXPECT_EQ(kwirt::held_piece, 0);
    EXPECT_FALSE(kwirt::solution_image);
    EXPECT_EQ(pieces[3].locked, 1) << "puzzle 1 starts with piece 3 in place";
    for (int k = 1; k <= kwirt::piece_count; ++k) EXPECT_EQ(pieces[k].transform, 0) << k;
    EXPECT_EQ(count_sound("click"), 2);
}

TEST_F(KwirtScenario, TheTitleLineClosesTheHelpPanelAndARightClickOnlyClearsIt) {
    headless::queue_random({1});
    headless::wait(500);
    press(help_x);
    headless::wait(50);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(kwirt::help_shown, 1);

    headless::reset();
    headless::queue_random({1});
    headless::wait(500);
    press(help_x);
    headless::key('X');
    headless::wait(50);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(kwirt::help_shown, 0);
    EXPECT_EQ(status_message, std::string("Kwirt 2.1 from ") + maker_web_address);

    // A right click on a loose piece: the title line goes, nothing is picked up.
    headless::reset();
    const Scatter s = queue_puzzle(1);
    headless::wait(500);
    headless::key('X');
    headless::wait(50);
    headless::click(s.at[1].x + 20, s.at[1].y + 20, 2);
    headless::wait(50);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(status_message, "");
    EXPECT_EQ(kwirt::held_piece, 0);
    EXPECT_EQ(count_sound("click"), 0);
}

TEST_F(KwirtScenario, EscapeEndsWithStatus0) {
    headless::queue_random({6});
    headless::wait(300);
    headless::key(KeyEscape);
    headless::wait(100);
    const headless::RunResult result = play();
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(result.status, 0);
}

TEST_F(KwirtScenario, TheFourButtonsSitSideBySideWithoutOverlapping) {
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);
    std::vector<const button_type*> row;
    for (const auto& b : button_list.items()) row.push_back(b.get());
    ASSERT_EQ(row.size(), 4u);
    const char* names[] = {"new", "picture", "help", "exit"};
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->name, names[i]);
        EXPECT_EQ(row[i]->y1, 490);
        if (i + 1 < row.size()) {
            EXPECT_LT(row[i]->x2, row[i + 1]->x1) << row[i]->label << " runs into " << row[i + 1]->label;
        }
    }
    EXPECT_LT(row.back()->x2, kwirt::board_x + 320 + 15) << "exit reaches the right-hand scatter";
}

// The finished picture is loaded only when shown: its absence ends the program then.
TEST_F(KwirtScenario, AMissingFinishedPictureEndsOnTheErrorScreenWhenShown) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("parlour_kwirt_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::copy(PARLOUR_DATA_DIR, folder, fs::copy_options::recursive);
    const std::string file = "images/kwirt/soln/5.png";
    fs::remove(folder / file);
    headless::set_program_folder(folder.string());
    headless::queue_random({5});
    headless::wait(300);
    press(picture_x);
    headless::key(KeySpace);
    // Start-up moves into the program folder only once per process.
    const fs::path here = fs::current_path();
    fs::current_path(folder);
    const headless::RunResult result = play();
    fs::current_path(here);
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(result.status, 1);
    ASSERT_GT(headless::frames_presented(), 0);
    test_support::expect_error_screen(headless::last_frame(), "Can't find " + file);
    fs::remove_all(folder);
}

}  // namespace
