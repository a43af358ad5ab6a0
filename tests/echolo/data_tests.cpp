// Echolo's generated pictures: the plain and faded screens, the strip of twelve lit cards, and
// the box and cross that are tinted when drawn; and each of them required.
#include "echolo.h"
#include "drawn.h"
#include "headless.h"
#include "required_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using EcholoPictures = test_support::DrawnPictures;

int brightness(std::uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); }

TEST_F(EcholoPictures, TheFadedScreenIsDarkerOnlyAboveTheBand) {
    const Image shadow = LoadImageFile("images/echolo/shadow.png", 0);
    const Image faded = LoadImageFile("images/echolo/faded.png", 0);
    ASSERT_EQ(GetImageWidth(shadow), 800);
    ASSERT_EQ(GetImageHeight(shadow), 600);
    ASSERT_EQ(GetImageWidth(faded), 800);
    ASSERT_EQ(GetImageHeight(faded), 600);
    const auto plain = drawn(shadow, 0, BlendSolid), dim = drawn(faded, 0, BlendSolid);
    for (std::uint32_t p : plain) ASSERT_NE(p, 0xFF00FFu) << "opaque";
    long above_plain = 0, above_dim = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const size_t i = static_cast<size_t>(y) * 800 + x;
            if (y >= 510) ASSERT_EQ(plain[i], dim[i]) << "the band is unchanged at " << x << "," << y;
            else {
                above_plain += brightness(plain[i]);
                above_dim += brightness(dim[i]);
                // Only pixels darker than the slate itself (the cards' shadows) may lift a little.
                ASSERT_LE(brightness(dim[i]), std::max(brightness(plain[i]), 125)) << x << "," << y;
            }
        }
    EXPECT_LT(above_dim, above_plain * 7 / 10);
}

TEST_F(EcholoPictures, TheStripCutsTwelveLitCardsThatDiffer) {
    const Image strip = LoadImageStrip("images/echolo/glow.png", 200, 170, 0, 12, -1);
    ASSERT_TRUE(strip);
    EXPECT_EQ(GetImageFrames(strip), 12);
    std::set<std::vector<int>> means;
    for (int k = 0; k < 12; ++k) {
        const auto pixels = drawn(strip, k, BlendMasked);
        long r = 0, g = 0, b = 0;
        for (std::uint32_t p : pixels) {
            ASSERT_NE(p, 0xFF00FFu) << "cell " << k + 1 << " has a hole";
            r += (p >> 16) & 255, g += (p >> 8) & 255, b += p & 255;
        }
        means.insert({static_cast<int>(r / 3400), static_cast<int>(g / 3400), static_cast<int>(b / 3400)});
    }
    EXPECT_EQ(means.size(), 12u);
}

TEST_F(EcholoPictures, TheBoxAndTheCrossAreWhiteShapesWithSoftEdges) {
    for (const char* name : {"box", "cross"}) {
        const Image mark = LoadImageFile(std::string("images/echolo/") + name + ".png", -1);
        ASSERT_EQ(GetImageWidth(mark), 200) << name;
        ASSERT_EQ(GetImageHeight(mark), 170) << name;
        SetClearColor(0, 0, 0);
        ClearScreen();
        SetBlendMode(BlendTranslucent);
        DrawImageFrame(mark, 0, 0);
        SetBlendMode(BlendMasked);
        int clear = 0, full = 0, partial = 0;
        for (int y = 0; y < 170; ++y)
            for (int x = 0; x < 200; ++x) {
                const int v = headless::back_buffer_pixel(x, y) & 255;
                clear += v == 0, full += v == 255, partial += v > 0 && v < 255;
            }
        EXPECT_GT(clear, 10000) << name;
        EXPECT_GT(full, 2000) << name;
        EXPECT_GT(partial, 200) << name << ": anti-aliased";
    }
}

TEST(EcholoData, EachPictureIsRequired) {
    std::vector<std::string> files;
    for (const char* name : {"shadow", "box", "cross", "faded", "glow"})
        files.push_back(std::string("images/echolo/") + name + ".png");
    required_files::expect_each_ends_the_program(echolo::main_program, files);
}

}  // namespace

// The sound effects Echolo plays stop it at the start when missing; it never opens the others.
TEST(EcholoSoundEffects, OnlyThoseItPlaysAreRequired) {
    required_files::expect_only_its_effects_required(echolo::main_program, {"sounds/click.wav"});
}
