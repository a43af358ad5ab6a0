// Echolo's generated pictures: the plain and faded screens, the strip of twelve lit cards, and
// the box and cross that are tinted when drawn, the cross legible over every card; and each of
// them required.
#include "contrast.h"
#include "echolo.h"
#include "drawn.h"
#include "headless.h"
#include "pictures.h"
#include "required_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using EcholoPictures = test_support::DrawnPictures;

// Adds the three colour channels unweighted, ignoring the top byte, so results run from 0 for
// black to 765 for white; a grey of 40 per channel gives 120.
int brightness(std::uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); }

TEST_F(EcholoPictures, TheFadedScreenIsDarkerOnlyAboveTheBand) {
    const Image shadow = LoadImageFile("images/echolo/shadow.png", 0);
    const Image faded = LoadImageFile("images/echolo/faded.png", 0);
    // The loops below index pixels with a fixed row length of 800, so a picture of another size
    // must stop the test here.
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
            // The band starts below three rows of cells, 3 * 170 = 510, and must match exactly,
            // top byte included.
            if (y >= 510) ASSERT_EQ(plain[i], dim[i]) << "the band is unchanged at " << x << "," << y;
            else {
                above_plain += brightness(plain[i]);
                above_dim += brightness(dim[i]);
                // Only pixels darker than the slate itself (the cards' shadows) may lift a little.
                ASSERT_LE(brightness(dim[i]), std::max(brightness(plain[i]), 125)) << x << "," << y;
            }
        }
    // The per-pixel check would accept two identical pictures; this total also demands that the
    // cell area lose more than 30% of its summed brightness.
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
        // A cell has 200 * 170 = 34000 pixels, so dividing by 3400 keeps each channel's mean in
        // tenths: a mean of 120.5 is stored as 1205. Cells whose three values all agree merge in
        // the set and lower its size.
        means.insert({static_cast<int>(r / 3400), static_cast<int>(g / 3400), static_cast<int>(b / 3400)});
    }
    EXPECT_EQ(means.size(), 12u);
}

TEST_F(EcholoPictures, TheBoxAndTheCrossAreWhiteShapesWithSoftEdges) {
    for (const char* name : {"box", "cross"}) {
        const Image mark = LoadImageFile(std::string("images/echolo/") + name + ".png", -1);
        ASSERT_EQ(GetImageWidth(mark), 200) << name;
        ASSERT_EQ(GetImageHeight(mark), 170) << name;
        // White drawn translucently over black leaves each pixel's opacity as its grey level, so
        // the blue channel alone tells clear (0), full (255) and partly covered pixels apart.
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
        // The three counts add up to 34000; the minimums rule out a blank image, a filled
        // rectangle and a hard-edged shape.
        EXPECT_GT(clear, 10000) << name;
        EXPECT_GT(full, 2000) << name;
        EXPECT_GT(partial, 200) << name << ": anti-aliased";
    }
}

// The cross drawn as the game draws it, tinted red at half opacity, over each card as it shows
// plain, lit and faded: along three quarters of its edge (the outer four pixels of what counts
// for the mask) the drawn pixels stand at least 1.5:1 from what lay under them, over the red
// objects too.
TEST_F(EcholoPictures, TheCrossReadsOverEveryCardPlainLitAndFaded) {
    const Image shadow = LoadImageFile("images/echolo/shadow.png", 0);
    const Image faded = LoadImageFile("images/echolo/faded.png", 0);
    const Image strip = LoadImageStrip("images/echolo/glow.png", 200, 170, 0, 12, -1);
    const Image cross = LoadImageFile("images/echolo/cross.png", -1);
    const test_support::Picture mark = test_support::read_picture("images/echolo/cross.png");
    ASSERT_TRUE(shadow && faded && strip && cross);
    ASSERT_EQ(mark.width, 200);
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < 200 && y < 170 && (mark.at(x, y) >> 24) >= 128; };
    std::vector<std::pair<int, int>> edge;
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 200; ++x) {
            bool near_outside = false;
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx) near_outside = near_outside || !inside(x + dx, y + dy);
            if (inside(x, y) && near_outside) edge.emplace_back(x, y);
        }
    ASSERT_GT(edge.size(), 500u);
    for (const char* shown : {"plain", "lit", "faded"})
        for (int k = 0; k < 12; ++k) {
            const int cx = 200 * (k % 4), cy = 170 * (k / 4);
            SetBlendMode(BlendSolid);
            DrawImageFrame(std::string(shown) == "faded" ? faded : shadow, 0, 0);
            if (std::string(shown) == "lit") {
                SetBlendMode(BlendMasked);
                DrawImageFrame(strip, cx, cy, k);
            }
            std::vector<std::uint32_t> under;
            for (const auto& [x, y] : edge) under.push_back(headless::back_buffer_pixel(cx + x, cy + y) & 0xFFFFFF);
            SetDrawColor(255, 0, 0);
            SetBlendMode(BlendTranslucent);
            SetDrawOpacity(0.5f);
            DrawImageFrame(cross, cx, cy);
            SetDrawOpacity(1);
            SetDrawColor(255, 255, 255);
            std::vector<double> ratios;
            for (size_t i = 0; i < edge.size(); ++i)
                ratios.push_back(contrast::ratio(headless::back_buffer_pixel(cx + edge[i].first, cy + edge[i].second) & 0xFFFFFF, under[i]));
            std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 4, ratios.end());
            EXPECT_GE(ratios[ratios.size() / 4], 1.5) << "over card " << k + 1 << ", " << shown;
        }
}

TEST(EcholoData, EachPictureIsRequired) {
    std::vector<std::string> files;
    // These are the same five pictures the tests above load; a new one is covered only once its
    // name is added here.
    for (const char* name : {"shadow", "box", "cross", "faded", "glow"})
        files.push_back(std::string("images/echolo/") + name + ".png");
    required_files::expect_each_ends_the_program(echolo::main_program, files);
}

}  // namespace

// The sound effects Echolo plays stop it at the start when missing; it never opens the others.
TEST(EcholoSoundEffects, OnlyThoseItPlaysAreRequired) {
    required_files::expect_only_its_effects_required(echolo::main_program, {"sounds/click.wav"});
}
