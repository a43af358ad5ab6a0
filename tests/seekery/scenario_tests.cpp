// Seekery played through its real main program on the generated pictures, with the shuffles
// left as they are so the layout is known: the first name, a find with its glow, a miss, the
// help panel under the status box, the right button, all forty found, and Escape.
#include "close_request.h"
#include "fixture.h"
#include "hit_point.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace seekery;
using namespace seekery_test;

namespace {

int red(std::uint32_t p) { return (p >> 16) & 255; }
int green(std::uint32_t p) { return (p >> 8) & 255; }
int blue(std::uint32_t p) { return p & 255; }

// The light-yellow ink of the texts below the play area, in columns x0..x1.
struct Ink {
    int pixels = 0, left = 1024, right = -1, top = 768;
};
Ink yellow_ink(const headless::Frame& f, int x0, int x1) {
    Ink ink;
    for (int y = 640; y < 768; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = f.at(x, y);
            if (red(p) == 255 && green(p) == 255 && blue(p) == 192) {
                ++ink.pixels;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
            }
        }
    return ink;
}

class SeekeryPlay : public scenario::Test {
protected:
    // Where to click grid place k's target (31 + k).
    std::vector<scenario::Point> target_point;

    void SetUp() override {
        scenario::Test::SetUp();
        StartRuntimeModule();
        StartGraphicsModule();
        ASSERT_EQ(std::distance(fs::directory_iterator(objects_folder), fs::directory_iterator()), 71);
        target_point = target_points();
        for (int k = 1; k <= num_targets; ++k) ASSERT_GE(target_point[k].x, 0) << "target " << k;
        headless::queue_random(unshuffled(spread_decoys()));
        headless::wait(200);
    }

    void find(int k, int wait = 700) {
        headless::click(target_point[k].x, target_point[k].y);
        headless::wait(wait);
    }

    static headless::RunResult play() {
        return headless::run([] { program_entry(seekery::main_program); });
    }
};

TEST_F(SeekeryPlay, TheCountAndTheFirstNameAFindWithItsGlowAndAMiss) {
    find(1, 100);
    play();
    EXPECT_EQ(seekery_objects[32]->visible, 0);
    EXPECT_EQ(targets_found, 1);
    EXPECT_EQ(current_target, 33);
    EXPECT_GE(headless::now(), 200 + 500) << "the glow holds half a second";
    // Before the find, and the glow frame with the object lit.
    const auto& frames = headless::recent_frames();
    ASSERT_GE(frames.size(), 3u);
    const headless::Frame& before = frames[frames.size() - 3];
    const headless::Frame& glow = frames[frames.size() - 2];
    const int x = target_point[1].x, y = target_point[1].y;
    auto brightness = [](std::uint32_t p) { return red(p) + green(p) + blue(p); };
    EXPECT_GT(brightness(glow.at(x, y)), brightness(before.at(x, y)) + 30) << "the wash lights the object";
    const Ink count = yellow_ink(before, 0, 300);
    EXPECT_GT(count.pixels, 100) << "the count at the left";
    EXPECT_TRUE(count.top >= 650 && count.top < 670);
    const Ink name = yellow_ink(before, 300, 930);
    EXPECT_NEAR((name.left + name.right) / 2.0, 512, 4) << "the name centred";

    headless::reset();
    headless::queue_random(unshuffled(spread_decoys()));
    headless::wait(200);
    find(1);
    headless::click(600, 700);   // below the play area, on no button: a miss
    headless::wait(300);
    scenario::run_main_program(seekery::main_program);
    EXPECT_EQ(targets_found, 1);
    EXPECT_EQ(current_target, 34);
    EXPECT_EQ(seekery_objects[33]->visible, 1);
}

// The glow's half second and a button's pressed look hold no close request.
TEST_F(SeekeryPlay, ACloseRequestEndsTheGlowAndAButtonsPauseAtOnce) {
    headless::click(937 + 20, 650 + 20);   // help
    headless::wait(100);
    headless::close_request();
    close_request::expect_ended_by(play(), 200 + 100);

    headless::reset();
    headless::queue_random(unshuffled(spread_decoys()));
    headless::wait(200);
    find(1, 100);
    headless::close_request();
    close_request::expect_ended_by(scenario::run_main_program(seekery::main_program), 200 + 100);
    EXPECT_EQ(seekery_objects[32]->visible, 0) << "the close came during the find's glow";
}

TEST_F(SeekeryPlay, UnderTheHelpPanelAFindStillCountsAndTheStatusBoxLiesOverIt) {
    headless::click(960, 670);   // "help"
    headless::wait(700);
    find(1);
    headless::key('X');
    headless::wait(100);
    play();
    EXPECT_EQ(help_shown, 1);
    EXPECT_EQ(targets_found, 1);
    const headless::Frame& f = headless::last_frame();
    const std::uint32_t panel = f.at(230, 200);
    EXPECT_GT(blue(panel), red(panel) + 40) << "the blue panel";
    int cyan = 0;   // the status box's light inner box, across the middle of the screen
    for (int x = 280; x < 750; ++x) cyan += green(f.at(x, 400)) > 140 && blue(f.at(x, 400)) > 200;
    EXPECT_GT(cyan, 300);
}

TEST_F(SeekeryPlay, TheRightButtonOnlyClearsTheStatus) {
    headless::key('X');
    headless::wait(100);
    headless::click(target_point[1].x, target_point[1].y, 2);
    headless::wait(100);
    play();
    EXPECT_EQ(status_message, "");
    EXPECT_EQ(targets_found, 0);
    EXPECT_EQ(current_target, 32);
    EXPECT_EQ(click_pending, 0);
}

TEST_F(SeekeryPlay, AllFortyFoundShowWellDoneAndNothingMoreHappensUntilEscape) {
    for (int k = 1; k <= num_targets; ++k) find(k);
    headless::click(target_point[5].x, target_point[5].y);   // where a target was: nothing
    headless::wait(200);
    headless::click(100, 100);
    headless::wait(200);
    headless::key(KeyEscape);
    const headless::RunResult result = play();
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(targets_found, 40);
    const headless::Frame& f = headless::last_frame();
    EXPECT_EQ(yellow_ink(f, 0, 300).pixels, 0) << "no count";
    const Ink done = yellow_ink(f, 300, 930);
    EXPECT_NEAR((done.left + done.right) / 2.0, 512, 4);
    EXPECT_GE(done.top, 650);
    EXPECT_LT(done.top, 670);
    SelectFont(name_font);
    EXPECT_NEAR(done.right - done.left, MeasureTextWidth("Well done!"), 25) << "the ink, a little narrower";
}

}  // namespace
