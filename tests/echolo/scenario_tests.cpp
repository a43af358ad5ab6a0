// Echolo played through its real main program: "start" and its playback, answers that grow the
// sequence, the progress text, a wrong click's marks and "new round", "show me again", Escape
// during a playback, and the help panel closed by a status message.
#include "close_request.h"
#include "echolo.h"
#include "framework.h"
#include "headless.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace echolo;

namespace {

int red(std::uint32_t p) { return (p >> 16) & 255; }
int green(std::uint32_t p) { return (p >> 8) & 255; }
int blue(std::uint32_t p) { return p & 255; }

int object_x(int k) { return 200 * ((k - 1) % 4) + 100; }
int object_y(int k) { return 170 * ((k - 1) / 4) + 85; }
// A point on object k's card beside its picture: lit, dimmed or plain tells the frames apart.
int card_x(int k) { return 200 * ((k - 1) % 4) + 24; }
int card_y(int k) { return 170 * ((k - 1) / 4) + 140; }

constexpr int start_x = 400, buttons_y = 578;
constexpr int pressed = 500;   // a button's pressed look

void click(int x, int y, int wait) {
    headless::click(x, y);
    headless::wait(wait);
}

headless::RunResult play() {
    return headless::run([] { program_entry(echolo::main_program); });
}

// The light-yellow progress text in the band below the cells.
int progress_ink(const headless::Frame& f) {
    int n = 0;
    for (int y = 530; y < 600; ++y)
        for (int x = 20; x < 320; ++x) {
            const std::uint32_t p = f.at(x, y);
            n += red(p) == 255 && green(p) == 255 && blue(p) == 192;
        }
    return n;
}

// How many pixels of the frame's rectangle (x, y, w, h) differ from the image's frame drawn
// there on the display the game left open.
int differing(const headless::Frame& f, const Image& image, int frame, int x, int y, int w, int h) {
    SetBlendMode(BlendMasked);
    SetDrawColor(255, 255, 255);
    DrawImageFrame(image, x, y, frame);
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += (f.at(i, j) & 0xFFFFFF) != (headless::back_buffer_pixel(i, j) & 0xFFFFFF);
    return n;
}

class EcholoPlay : public scenario::Test {};

TEST_F(EcholoPlay, StartPlaysTheSequenceOnTheFadedPictureThenWaitsForTheAnswer) {
    headless::queue_random({6});
    headless::wait(100);
    click(start_x, buttons_y, 200);
    std::vector<int> presented_at;
    headless::on_frame([&](const headless::Frame&) { presented_at.push_back(headless::now()); });
    play();
    // The faded picture for a second, the lit object for two, each paced to a frame slot.
    ASSERT_GE(presented_at.size(), 3u);
    const size_t n = presented_at.size();
    EXPECT_GE(presented_at[n - 2] - presented_at[n - 3], 1000);
    EXPECT_LE(presented_at[n - 2] - presented_at[n - 3], 1000 + 17);
    EXPECT_GE(presented_at[n - 1] - presented_at[n - 2], 2000);
    EXPECT_LE(presented_at[n - 1] - presented_at[n - 2], 2000 + 17);
    EXPECT_EQ(sequence_length, 1);
    EXPECT_EQ(input_on, 1);
    EXPECT_EQ(button_is_active("start"), 0);
    EXPECT_EQ(button_is_active("again"), 1);
    EXPECT_GE(headless::now(), 100 + pressed + 1000 + 2000);
    const auto& frames = headless::recent_frames();
    ASSERT_GE(frames.size(), 3u);
    const headless::Frame &faded = frames[frames.size() - 3], &lit = frames[frames.size() - 2],
                          &after = frames.back();
    // The faded picture alone, then the same with object 6's lit card, then the plain screen.
    EXPECT_EQ(differing(faded, faded_image, 0, 0, 0, 800, 510), 0);
    EXPECT_EQ(differing(lit, glow_strip, 5, 200, 170, 200, 170), 0);
    EXPECT_EQ(lit.at(card_x(7), card_y(7)), faded.at(card_x(7), card_y(7))) << "the others stay dimmed";
    EXPECT_EQ(differing(after, shadow_image, 0, 0, 0, 800, 510), 0);
    EXPECT_EQ(progress_ink(after), 0);
}

TEST_F(EcholoPlay, RightAnswersGrowTheSequenceAndShowTheProgress) {
    headless::queue_random({6, 11});
    headless::wait(100);
    click(start_x, buttons_y, pressed + 3000 + 200);
    click(object_x(6), object_y(6), 200 + 1000 + 1000 + 2 * 2000 + 200);
    click(object_x(6), object_y(6), 400);
    play();
    EXPECT_EQ(sequence_length, 2);
    EXPECT_EQ(object_sequence[2], 11);
    EXPECT_EQ(step_pos, 1);
    const headless::Frame& f = headless::last_frame();
    EXPECT_GT(progress_ink(f), 100) << "1 out of 2";
    EXPECT_EQ(button_is_active("again"), 0) << "gone at the pass's first click";
}

TEST_F(EcholoPlay, AWrongClickLeavesItsMarksUntilNewRound) {
    headless::queue_random({6});
    headless::wait(100);
    click(start_x, buttons_y, pressed + 3000 + 200);
    click(object_x(2), object_y(2), 300);
    play();
    EXPECT_EQ(wrong_object, 2);
    EXPECT_EQ(expected_object, 6);
    EXPECT_EQ(button_is_active("start"), 1);
    const headless::Frame marked = headless::last_frame();
    // The red cross over object 2's middle, the green box round object 6.
    const int arm_x = 200 + 76, arm_y = 57;   // on a stroke, clear of the pointer at the middle
    EXPECT_GT(red(marked.at(arm_x, arm_y)) - green(marked.at(arm_x, arm_y)), 60);
    const int box_x = 200 * 1 + 11, box_y = 170 * 1 + 85;
    EXPECT_GT(green(marked.at(box_x, box_y)) - red(marked.at(box_x, box_y)), 60);

    headless::reset();
    headless::queue_random({6});
    headless::wait(100);
    click(start_x, buttons_y, pressed + 3000 + 200);
    click(object_x(2), object_y(2), 300);
    click(650, buttons_y, 700);   // "new round"
    click(object_x(3), object_y(3), 200);   // ignored until "start"
    scenario::run_main_program(echolo::main_program);
    EXPECT_EQ(wrong_object, 0);
    EXPECT_EQ(expected_object, 0);
    EXPECT_EQ(input_on, 0);
    EXPECT_EQ(step_pos, 0);
    EXPECT_EQ(button_is_active("start"), 1);
    EXPECT_EQ(button_is_active("again"), 0);
    const headless::Frame& cleared = headless::last_frame();
    EXPECT_EQ(cleared.at(box_x, box_y) & 0xFFFFFF, 0xFFFFFFu & marked.at(box_x + 400, box_y)) << "no box";
}

TEST_F(EcholoPlay, ShowMeAgainReplaysFromTheFirstObject) {
    headless::queue_random({6, 11});
    headless::wait(100);
    click(start_x, buttons_y, pressed + 3000 + 200);
    click(object_x(6), object_y(6), 200 + 1000 + 1000 + 2 * 2000 + 200);
    click(start_x, buttons_y, pressed + 1000 + 2 * 2000 + 200);   // "show me again"
    click(object_x(6), object_y(6), 400);
    play();
    EXPECT_EQ(step_pos, 1) << "the answer starts again from the first object";
    EXPECT_EQ(wrong_object, 0);
    EXPECT_EQ(sequence_length, 2);
}

TEST_F(EcholoPlay, EscapeDuringAPlaybackEndsAtTheNextObject) {
    headless::queue_random({6});
    headless::wait(100);
    click(start_x, buttons_y, pressed + 300);
    headless::key(KeyEscape);
    const headless::RunResult result = play();
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_GE(headless::now(), 100 + pressed + 1000) << "when the object was shown";
    EXPECT_LT(headless::now(), 100 + pressed + 1000 + 2000) << "not after its two seconds";
}

// A close request ends the program at once wherever the playback or an answer's feedback waits.
TEST_F(EcholoPlay, ACloseRequestEndsThePlaybackAndTheFeedbackAtOnce) {
    struct Row {
        const char* what;
        int answer_at;   // when object 6 is clicked; 0: not
        int close_at;
    };
    const int shown = 100 + pressed + 1000 + 2000;   // the one-object playback is over
    const Row rows[] = {
        {"the start button's pressed look", 0, 100 + 200},
        {"the faded second before the first object", 0, 100 + pressed + 300},
        {"an object's two seconds", 0, 100 + pressed + 1000 + 700},
        {"an answer's lit card", shown + 200, shown + 200 + 100},
        {"the second after a completed pass", shown + 200, shown + 200 + 600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        headless::reset();
        headless::queue_random({6, 11});
        headless::wait(100);
        click(start_x, buttons_y, (row.answer_at ? row.answer_at : row.close_at) - 100);
        if (row.answer_at) click(object_x(6), object_y(6), row.close_at - row.answer_at);
        headless::close_request();
        close_request::expect_ended_by(scenario::run_main_program(echolo::main_program), row.close_at);
    }
}

TEST_F(EcholoPlay, AStatusMessageClosesTheHelpPanelForGood) {
    headless::wait(100);
    click(565, buttons_y, 700);   // "help"
    headless::key('X');
    headless::wait(100);
    headless::key(KeySpace);      // clears the title line
    headless::wait(100);
    play();
    EXPECT_EQ(help_shown, 0);
    EXPECT_EQ(status_message, "");
    // Neither the red panel nor the status box: the plain picture.
    const headless::Frame& f = headless::last_frame();
    EXPECT_LT(red(f.at(200, 165)) - blue(f.at(200, 165)), 10) << "the slate between the cards";
}

TEST_F(EcholoPlay, TheRightButtonOnlyClearsTheStatus) {
    headless::queue_random({6});
    headless::wait(100);
    click(start_x, buttons_y, pressed + 3000 + 200);
    headless::key('X');
    headless::wait(100);
    headless::click(object_x(6), object_y(6), 2);
    headless::wait(100);
    play();
    EXPECT_EQ(status_message, "");
    EXPECT_EQ(step_pos, 0);
    EXPECT_EQ(input_on, 1);
}

}  // namespace
