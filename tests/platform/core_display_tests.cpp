// Opening the display (window or full screen by the mode list), frame pacing on the virtual
// clock, and the desktop refresh rate behind the device-context calls.
#include "headless.h"
#include "pictures.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// Opens displays on the headless machine, presents frames and reads back what the machine
// recorded, to pin down what a game can rely on. SetUp resets the machine before each test, then
// lists a single mode and sets a 60 Hz desktop; tests that need other modes or rates set them row
// by row. Pacing is judged on the virtual clock, so the expected times are exact milliseconds
// counted from the last reset. Frames are read by reference from the machine's own list, so a
// later present or reset changes what such a reference shows.
class CoreDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        headless::set_display_modes({{1024, 768, 32, 60}});
        headless::set_desktop_rate(60);
    }
};

// Width and height decide between full screen and a window, provided the depth is not 0. The
// listed rate and depth play no part: 800x600 is listed at 32 bits and 75 Hz, yet asking for 16
// bits at 60 Hz still opens full screen with 16 bits.
TEST_F(CoreDisplay, OpensFullScreenOnlyForAListedSize) {
    struct Row {
        const char* what;
        std::vector<DisplayMode> modes;
        int width, height, depth, rate;
        bool fullscreen;
        // The depth asked for when full screen, but 0 in a window even if another was asked: the
        // 1280x1024 row asks for 32 and reads 0.
        int depth_read;
    };
    const std::vector<DisplayMode> listed = {{640, 480, 16, 60}, {800, 600, 32, 75}, {1024, 768, 16, 60}};
    const Row rows[] = {
        {"listed size at another rate and depth", listed, 800, 600, 16, 60, true, 16},
        {"listed size, depth 32", listed, 1024, 768, 32, 60, true, 32},
        {"depth 0 asks for a window", listed, 800, 600, 0, 60, false, 0},
        {"size not listed falls back to a window", listed, 1280, 1024, 32, 60, false, 0},
        {"no modes at all", {}, 800, 600, 32, 75, false, 0},
        {"empty entries never match", {{0, 0, 0, 0}}, 800, 600, 32, 60, false, 0},
    };
    for (const Row& row : rows) {
        headless::set_display_modes(row.modes);
        // The list comes back unfiltered, so the all-zero entry still counts as one mode here and
        // is passed over when a size is matched.
        EXPECT_EQ(ListDisplayModes().size(), row.modes.size()) << row.what;
        const Display display = OpenDisplay(row.width, row.height, row.depth, row.rate, 0);
        ASSERT_TRUE(display) << row.what;
        const headless::DisplayInfo info = headless::display();
        EXPECT_EQ(info.fullscreen, row.fullscreen) << row.what;
        EXPECT_EQ(info.width, row.width) << row.what;
        EXPECT_EQ(info.height, row.height) << row.what;
        EXPECT_EQ(DisplayWidth(), row.width) << row.what;
        EXPECT_EQ(DisplayHeight(), row.height) << row.what;
        EXPECT_EQ(DisplayDepth(), row.depth_read) << row.what;
        // The rate read back is the one asked for, in a window too: the row without modes reads
        // 75.
        EXPECT_EQ(DisplayRefreshRate(), row.rate) << row.what;
        EXPECT_EQ(info.depth, row.depth_read) << row.what;
    }
}

TEST_F(CoreDisplay, OpeningGivesTheTitleAndABlackBackBuffer) {
    ApplicationTitle = "Quadrell";
    ASSERT_TRUE(OpenDisplay(200, 100, 0, 60, 0));
    EXPECT_EQ(headless::window_title(), "Quadrell");
    // The mask drops the top byte, so the check is on colour alone and holds whatever the alpha
    // is. The two pixels are opposite corners of the 200x100 buffer.
    EXPECT_EQ(headless::back_buffer_pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(headless::back_buffer_pixel(199, 99) & 0xFFFFFF, 0u);
    EXPECT_FALSE(OpenDisplay(0, 100, 0, 60, 0)) << "a display without pixels is refused";
    EXPECT_EQ(DisplayWidth(), 200) << "a refused display leaves the open one";

    EXPECT_FALSE(headless::pointer_hidden());
    HideMousePointer();
    EXPECT_TRUE(headless::pointer_hidden());
}

// A waiting present ends at the next slot boundary, rounded up to a whole millisecond, and slots
// stay on the grid from the start instead of being counted from the last present. At 60 Hz, 10 ms
// of drawing after 50 gives 60 and the wait ends at 67. Another 20 ms gives 87, which has missed
// the slot at 83.3, so the frame ends at 100.
TEST_F(CoreDisplay, PresentPacesToFrameSlotsOfTheRate) {
    struct Step {
        int sync;
        // Milliseconds slept before the present, standing for the time a game spends drawing.
        int sleep_before;
        int clock_after;
    };
    struct Row {
        int rate;
        std::vector<Step> steps;
    };
    // 60 Hz slots lie at 16.7 ms steps (17, 34, 50, ...); 0 presents without waiting; time spent
    // drawing is absorbed by the wait for the slot.
    const Row rows[] = {
        {60, {{-1, 0, 17}, {-1, 0, 34}, {0, 0, 34}, {1, 0, 50}, {-1, 10, 67}, {-1, 20, 100}}},
        {50, {{-1, 0, 20}, {1, 0, 40}, {0, 5, 45}, {-1, 0, 60}}},
        {0, {{-1, 0, 17}}},   // a display opened without a rate paces at 60
    };
    for (const Row& row : rows) {
        // The expected clock times and frame count are absolute, so each row needs the clock and
        // the counter back at zero. The display is opened after the reset for the same reason.
        headless::reset();
        ASSERT_TRUE(OpenDisplay(64, 48, 0, row.rate, 0));
        int presented = 0;
        for (const Step& step : row.steps) {
            SleepMillis(step.sleep_before);
            // Both -1 and 1 wait for one slot, while 0 leaves the clock where it is: in the 50 Hz
            // row, 5 ms of sleep after 40 ends at 45, and the next waiting present still lands on
            // 60.
            PresentFrame(step.sync);
            ++presented;
            EXPECT_EQ(headless::now(), step.clock_after) << "rate " << row.rate << ", frame " << presented;
        }
        EXPECT_EQ(headless::frames_presented(), presented);
    }
}

TEST_F(CoreDisplay, FramesAreRecordedNewestLast) {
    ASSERT_TRUE(OpenDisplay(4, 2, 0, 60, 0));
    for (int i = 0; i < 6; ++i) {
        SetClearColor(i * 10, 0, 0);
        ClearScreen();
        PresentFrame(0);
    }
    EXPECT_EQ(headless::frames_presented(), 6);
    const auto& frames = headless::recent_frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_LE(frames.size(), 6u);
    // Compares addresses: the last frame is the list's newest element itself, not a copy of it.
    EXPECT_EQ(&frames.back(), &headless::last_frame());
    EXPECT_EQ(headless::last_frame().width, 4);
    EXPECT_EQ(headless::last_frame().height, 2);
    EXPECT_EQ((headless::last_frame().at(3, 1) >> 16) & 0xFF, 50u);
    // Works for however many frames are kept. Frame i has red 10 * i, so with four of six kept the
    // oldest is frame 2 and its red is 10 * (6 - 4) = 20.
    EXPECT_EQ((frames.front().at(0, 0) >> 16) & 0xFF, 10u * (6 - frames.size()));

    // The saved picture is the frame as shown: same size, same colour, opaque.
    const std::string path = (std::filesystem::temp_directory_path() / "parlour-frame.png").string();
    ASSERT_TRUE(headless::save_frame_png(headless::last_frame(), path));
    const test_support::Picture saved = test_support::read_picture(path);
    EXPECT_EQ(saved.width, 4);
    EXPECT_EQ(saved.height, 2);
    ASSERT_EQ(saved.argb.size(), 8u);
    // Frame 5 was cleared to red 50, which is 0x32, and the leading 0xFF is the opaque alpha.
    EXPECT_EQ(saved.at(3, 1), 0xFF320000u);
    std::remove(path.c_str());
    EXPECT_FALSE(headless::save_frame_png(headless::Frame{}, path)) << "no picture in an empty frame";
}

// An animation's frames: kept as many as asked, or heard one by one as they are presented.
TEST_F(CoreDisplay, ATestKeepsOrHearsEveryFrame) {
    ASSERT_TRUE(OpenDisplay(4, 2, 0, 50, 0));
    headless::keep_frames(18);
    std::vector<std::pair<int, std::uint32_t>> heard;   // time, red of the first pixel
    // The listener holds a reference to the local vector, so it must be gone before this test
    // returns; the reset further down removes it. The whole pixel is stored, and the red is
    // shifted out when it is checked.
    headless::on_frame([&](const headless::Frame& f) { heard.emplace_back(headless::now(), f.at(0, 0)); });
    for (int i = 0; i < 20; ++i) {
        SetClearColor(i, 0, 0);
        ClearScreen();
        PresentFrame(-1);
    }
    const auto& kept = headless::recent_frames();
    ASSERT_EQ(kept.size(), 18u);
    // Twenty frames with 18 kept lose the first two, so kept frame 0 has red 2 and kept frame 17
    // has red 19.
    for (size_t k = 0; k < kept.size(); ++k) EXPECT_EQ((kept[k].at(0, 0) >> 16) & 0xFF, k + 2);
    ASSERT_EQ(heard.size(), 20u);
    for (size_t k = 0; k < heard.size(); ++k) {
        EXPECT_EQ((heard[k].second >> 16) & 0xFF, k) << "frame " << k;
        // The listener runs before the wait for the slot: frame 0 is heard at 0, although its
        // present returns at 20, and frame 1 is heard at 20.
        EXPECT_EQ(heard[k].first, 20 * int(k)) << "frame " << k << ", paced at 50 Hz";
    }
    headless::keep_frames(3);
    EXPECT_EQ(headless::recent_frames().size(), 3u) << "fewer kept: the oldest go";
    EXPECT_EQ((headless::last_frame().at(0, 0) >> 16) & 0xFF, 19u);

    headless::reset();   // back to four frames and no listener
    for (int i = 0; i < 6; ++i) PresentFrame(0);
    EXPECT_EQ(headless::recent_frames().size(), 4u);
    // Six more frames were presented after the reset, so an unchanged count shows that the
    // listener was dropped.
    EXPECT_EQ(heard.size(), 20u);
}

// A desktop rate of -1 makes the machine give no device context, and the rate then reads 0. A rate
// of 0 also reads 0 but with a valid context, so the two cases differ in the handle alone.
TEST_F(CoreDisplay, DesktopRateThroughTheDeviceContext) {
    struct Row {
        int desktop;
        bool has_context;
        int rate_read;
    };
    const Row rows[] = {{75, true, 75}, {60, true, 60}, {0, true, 0}, {-1, false, 0}};
    for (const Row& row : rows) {
        headless::set_desktop_rate(row.desktop);
        const DesktopWindow window = GetDesktopWindow();
        const DeviceContext dc = GetDC(window);
        EXPECT_EQ(dc != 0, row.has_context) << "desktop " << row.desktop;
        EXPECT_EQ(GetDeviceCaps(dc, VREFRESH), row.rate_read) << "desktop " << row.desktop;
        EXPECT_EQ(GetDeviceCaps(dc, 8), 0) << "only the refresh rate is answered";
        ReleaseDC(window, dc);
    }
}

}  // namespace
