// Numbrook's generated pictures: the table with its light cells and no pure black, the strip
// of nine opaque tiles that differ, the glow fading out at its edge; and each of them required.
#include "drawn.h"
#include "headless.h"
#include "numbrook.h"
#include "required_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using NumbrookPictures = test_support::DrawnPictures;

int brightness(std::uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); }

TEST_F(NumbrookPictures, TheTableHasNoBlackAndLightCellsForTheRedNumbers) {
    const Image bgd = LoadImageFile("images/numbrook/bgd.png", 0);
    ASSERT_EQ(GetImageWidth(bgd), 800);
    ASSERT_EQ(GetImageHeight(bgd), 600);
    const auto pixels = drawn(bgd);
    for (std::uint32_t p : pixels) ASSERT_NE(p, 0u) << "pure black would show the last frame";
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
            const int x = 279 + 56 * (c - 1), y = 51 + 56 * (r - 1);
            for (auto [dx, dy] : {std::pair{3, 3}, {27, 27}, {51, 51}, {51, 3}})
                EXPECT_GT(brightness(pixels[(y + dy) * 800 + x + dx]), 560) << "cell " << r << "," << c;
        }
    // The band under the buttons and the score is darker than the cells, for the light text.
    EXPECT_LT(brightness(pixels[555 * 800 + 720]), 200);
}

TEST_F(NumbrookPictures, TheStripCutsNineOpaqueTilesThatDiffer) {
    const Image tiles = LoadImageStrip("images/numbrook/tiles.png", 55, 55, 0, 9, 0);
    ASSERT_TRUE(tiles);
    EXPECT_EQ(GetImageFrames(tiles), 9);
    EXPECT_EQ(GetImageWidth(tiles), 55);
    EXPECT_EQ(GetImageHeight(tiles), 55);
    std::set<std::vector<std::uint32_t>> faces;
    for (int k = 0; k < 9; ++k) {
        const auto pixels = drawn(tiles, k);
        for (std::uint32_t p : pixels) ASSERT_NE(p, 0xFF00FFu) << "tile " << k + 1 << " lets the screen show";
        // No red anywhere, so a tile never looks like a target.
        for (std::uint32_t p : pixels) {
            const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            ASSERT_FALSE(r > 150 && g < 80 && b < 80) << "tile " << k + 1;
        }
        faces.insert(pixels);
    }
    EXPECT_EQ(faces.size(), 9u);
}

TEST_F(NumbrookPictures, TheGlowFadesToNothingAtItsEdge) {
    const Image glow = LoadImageFile("images/numbrook/glow.png", -1);
    ASSERT_EQ(GetImageWidth(glow), 116);
    ASSERT_EQ(GetImageHeight(glow), 112);
    SetClearColor(0, 0, 0);
    ClearScreen();
    SetBlendMode(BlendTranslucent);
    DrawImageFrame(glow, 0, 0);
    SetBlendMode(BlendMasked);
    for (int x = 0; x < 116; ++x) {
        EXPECT_LT(brightness(headless::back_buffer_pixel(x, 0)), 12) << x;
        EXPECT_LT(brightness(headless::back_buffer_pixel(x, 111)), 12) << x;
    }
    EXPECT_GT(brightness(headless::back_buffer_pixel(20, 56)), 200) << "bright just outside the cell";
}

TEST(NumbrookData, EachPictureIsRequired) {
    required_files::expect_each_ends_the_program(
        numbrook::main_program,
        {"images/numbrook/bgd.png", "images/numbrook/glow.png", "images/numbrook/tiles.png"});
}

}  // namespace

// The sound effects Numbrook plays stop it at the start when missing; it never opens the others.
TEST(NumbrookSoundEffects, OnlyThoseItPlaysAreRequired) {
    required_files::expect_only_its_effects_required(numbrook::main_program, {"sounds/click.wav", "sounds/beep.wav", "sounds/magic.wav"});
}
