// Fitwell's sparkles and flights on the headless machine: a sparkle's size on its drawn frames
// and its end, the star's shape as drawn, and the flight home on the virtual clock: its frames,
// its exact arrival and the held button that cuts it short with the music.
#include "fitwell.h"
#include "headless.h"
#include "fitwell/fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fitwell::pieces;

class FitwellBoard : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        StartRuntimeModule();
        StartGraphicsModule();
        StartAudioModule();
        StartInputModule();
        OpenDisplay(1024, 768, 0, 60, 0);
        button_list = NewObjectList<button_type>();
        status_message = "";
        fitwell::background_colour = {0, 0, 77};
        fitwell::preview = {};
        fitwell::completed = 0;
        fitwell_test::lay_grid();
        for (int k = 1; k <= 48; ++k) pieces[k].img = CreateBlankImage(20, 20, 1, 0);
    }
    // The extent across of what a draw_sparkles pass drew over a black screen.
    static int drawn_width() {
        SetClearColor(0, 0, 0);
        ClearScreen();
        fitwell::draw_sparkles();
        int x0 = 1024, x1 = -1;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if ((headless::back_buffer_pixel(x, y) & 0xFFFFFF) != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                }
        return x1 < 0 ? 0 : x1 - x0 + 1;
    }
};

// A plain 128-pixel square in place of the star shows the scale exactly.
TEST_F(FitwellBoard, ASparkleGrowsToHalfSizeAndShrinksOverFortyFrames) {
    SetClearColor(255, 255, 255);
    ClearScreen();
    fitwell::sparkle_image = CreateBlankImage(128, 128, 1, ImageMasked);
    CaptureToImage(fitwell::sparkle_image, 0, 0, 0);
    CenterImageHandle(fitwell::sparkle_image);
    fitwell::add_sparkle(pieces[1], pieces[2]);
    struct Row {
        int frame, width;   // 128 x the scale, 1/40 .. 1/2
    };
    const Row rows[] = {{1, 3}, {2, 6}, {20, 64}, {21, 64}, {22, 61}, {40, 3}, {41, 0}};
    int frame = 0;
    for (const Row& row : rows) {
        int width = 0;
        while (frame < row.frame) {
            ++frame;
            width = drawn_width();
        }
        EXPECT_NEAR(width, row.width, 1) << "frame " << row.frame;
    }
    EXPECT_EQ(ListLength(fitwell::sparkles), 0) << "removed on its 41st frame";
}

// The sparkle follows its pieces: drawn at their current midpoint, halves truncated.
TEST_F(FitwellBoard, ASparkleStaysBetweenItsPiecesAsTheyMove) {
    fitwell::sparkle_image = LoadImageFile("images/sparkle.png", ImageMasked | ImageMipmapped);
    ASSERT_TRUE(fitwell::sparkle_image);
    CenterImageHandle(fitwell::sparkle_image);
    fitwell::add_sparkle(pieces[1], pieces[2]);
    for (int i = 0; i < 19; ++i) fitwell::draw_sparkles();
    pieces[1].x = 401;
    pieces[1].y = 300;
    pieces[2].x = 600;
    pieces[2].y = 301;
    SetClearColor(0, 0, 0);
    ClearScreen();
    fitwell::draw_sparkles();   // frame 20: half size, 64 x 64 about (500, 300)
    EXPECT_NE(headless::back_buffer_pixel(500, 300) & 0xFFFFFF, 0u) << "the heart";
    EXPECT_NE(headless::back_buffer_pixel(500, 300 - 20) & 0xFFFFFF, 0u) << "the upper point";
    EXPECT_NE(headless::back_buffer_pixel(500 + 20, 300) & 0xFFFFFF, 0u) << "the right point";
    // A four-pointed star: the corners of its square stay clear.
    EXPECT_EQ(headless::back_buffer_pixel(500 - 20, 300 - 20) & 0xFFFFFF, 0u) << "a corner";
    EXPECT_EQ(headless::back_buffer_pixel(500 + 20, 300 + 20) & 0xFFFFFF, 0u) << "a corner";
}

TEST_F(FitwellBoard, AFlightWithEveryPieceHomeDrawsTwoFrames) {
    for (int k = 1; k <= 48; ++k) fitwell_test::put(k, 0, 0);
    fitwell::fly_pieces_home();
    EXPECT_EQ(headless::frames_presented(), 2);
}

TEST_F(FitwellBoard, EveryPieceEndsExactlyHome) {
    const int offsets[][2] = {{-700, 333}, {1, -1}, {389, -191}, {-3, 977}, {0, 5}, {-251, -77}};
    for (int k = 1; k <= 48; ++k) fitwell_test::put(k, offsets[k % 6][0] + k, offsets[k % 6][1] - 3 * k);
    const int start = headless::now();
    fitwell::fly_pieces_home();
    for (int k = 1; k <= 48; ++k) {
        EXPECT_EQ(pieces[k].x, pieces[k].x0) << k;
        EXPECT_EQ(pieces[k].y, pieces[k].y0) << k;
    }
    // Two hundred steps of more than 20 ms each, and one with nothing moving.
    EXPECT_GE(headless::frames_presented(), 200);
    EXPECT_LE(headless::frames_presented(), 202);
    EXPECT_GT(headless::now() - start, 200 * 20);
}

TEST_F(FitwellBoard, AHeldButtonEndsTheFlightAndTheMusic) {
    fitwell::music_sound = LoadSoundFile("sounds/music.ogg", 0);
    ASSERT_TRUE(fitwell::music_sound);
    fitwell::music_channel = StartSound(fitwell::music_sound);
    for (int k = 1; k <= 48; ++k) fitwell_test::put(k, 400, 0);
    headless::wait(1000);
    headless::press_button(1);
    headless::wait(50);
    headless::release_button(1);
    fitwell::fly_pieces_home();
    EXPECT_GE(headless::now(), 1000);
    EXPECT_LT(headless::now(), 1100);
    EXPECT_EQ(IsChannelPlaying(fitwell::music_channel), 0);
    EXPECT_GT(pieces[1].x, pieces[1].x0) << "stopped on the way";
    EXPECT_LT(pieces[1].x, pieces[1].x0 + 400);
    EXPECT_EQ(PollNextEvent(), 0) << "the queue was emptied";
    fitwell::snap_all_home();
    for (int k = 1; k <= 48; ++k) {
        EXPECT_EQ(pieces[k].x, pieces[k].x0);
        EXPECT_EQ(pieces[k].gp, 1);
    }
}

}  // namespace
