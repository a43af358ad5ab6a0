// Quadrell's generated pictures have the shape the game cuts and draws them by: two opaque
// strips of ten 60 x 60 tiles in different colours with a margin of the ground, the 594 x 594
// grid with every well ringed by the ground, and a soft glow; and the game cannot start without
// any of them.
#include "headless.h"
#include "platform.h"
#include "quadrell.h"
#include "required_files.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

std::uint32_t rgb_at(int x, int y) { return headless::back_buffer_pixel(x, y) & 0xFFFFFFu; }

using QuadrellData = scenario::Test;

}  // namespace

TEST_F(QuadrellData, ThePicturesHaveTheirShapes) {
    const auto result = headless::run([] {
        StartRuntimeModule();
        StartGraphicsModule();
        OpenDisplay(800, 600, 0, 60, 0);
        const Image tiles[2] = {LoadImageStrip("images/quadrell/tiles1.png", 60, 60, 0, 10, 0),
                                LoadImageStrip("images/quadrell/tiles2.png", 60, 60, 0, 10, 0)};
        for (const Image& strip : tiles) {
            ASSERT_NE(strip, nullptr);
            EXPECT_EQ(GetImageFrames(strip), 10);
            EXPECT_EQ(GetImageWidth(strip), 60);
            EXPECT_EQ(GetImageHeight(strip), 60);
        }
        const Image grid = LoadImageFile("images/quadrell/grid.png", 0);
        EXPECT_EQ(GetImageWidth(grid), 594);
        EXPECT_EQ(GetImageHeight(grid), 594);
        const Image glow = LoadImageFile("images/quadrell/glow.png", ImageDefault);
        EXPECT_EQ(GetImageWidth(glow), 132);
        EXPECT_EQ(GetImageHeight(glow), 132);

        // Every tile covers its whole cell; the two kinds differ in their face colour.
        SetClearColor(255, 0, 255);
        ClearScreen();
        for (int k = 0; k < 2; ++k)
            for (int frame = 1; frame <= 9; ++frame) DrawImageFrame(tiles[k], 60 * frame, 60 * k, frame);
        int holes = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 60; x < 600; ++x) holes += rgb_at(x, y) == 0xFF00FFu;
        EXPECT_EQ(holes, 0);
        for (int frame = 1; frame <= 9; ++frame)
            EXPECT_NE(rgb_at(60 * frame + 10, 10), rgb_at(60 * frame + 10, 70)) << "frame " << frame;

        // A tile's margin is the screen's ground (40, 40, 40), so fanned tiles part cleanly on
        // it; the grid rings every well with the same colour, so a placed tile shows no seam.
        constexpr std::uint32_t ground = 0x282828u;
        for (int k = 0; k < 2; ++k)
            for (int frame = 1; frame <= 9; ++frame)
                for (auto [x, y] : {std::pair{0, 0}, {59, 59}, {1, 30}, {30, 1}, {58, 30}, {30, 58}})
                    EXPECT_EQ(rgb_at(60 * frame + x, 60 * k + y), ground)
                        << "tiles" << k + 1 << " frame " << frame << " at " << x << "," << y;
        ClearScreen();
        DrawImageFrame(grid, 0, 0);
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c) {
                const int x = quadrell::cell_x(c) - 204, y = quadrell::cell_y(r) - 2;
                for (auto [dx, dy] : {std::pair{0, 0}, {59, 59}, {1, 30}, {58, 30}})
                    EXPECT_EQ(rgb_at(x + dx, y + dy), ground) << "well (" << r << ", " << c << ")";
            }

        // The glow fades out before its rim and shows in its middle.
        SetClearColor(0, 0, 0);
        ClearScreen();
        SetBlendMode(BlendTranslucent);
        DrawImageFrame(glow, 0, 0);
        SetBlendMode(BlendMasked);
        EXPECT_EQ(rgb_at(2, 2), 0u);
        EXPECT_EQ(rgb_at(66, 1), 0u);
        EXPECT_NE(rgb_at(66, 66), 0u);
        EXPECT_NE(rgb_at(66, 66 - 36), 0u);
    });
    EXPECT_EQ(result.ending, headless::Ending::returned);
}

TEST_F(QuadrellData, EachPictureIsRequired) {
    required_files::expect_each_ends_the_program(
        quadrell::main_program, {"images/quadrell/tiles1.png", "images/quadrell/tiles2.png",
                                 "images/quadrell/grid.png", "images/quadrell/glow.png"});
}

// The sound effects Quadrell plays stop it at the start when missing; it never opens the others.
TEST(QuadrellSoundEffects, OnlyThoseItPlaysAreRequired) {
    required_files::expect_only_its_effects_required(quadrell::main_program, {"sounds/click.wav", "sounds/beep.wav", "sounds/magic.wav"});
}
