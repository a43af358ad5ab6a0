// Rollquist's generated pictures: each at the size and cell count the game cuts it by, none with
// a pure black pixel, the faces opaque and blended into what lies round them on the screen, the
// reel strip's period and its colour at each stopping place, and the thermometer's clear areas.
#include "required_files.h"
#include "rollquist.h"
#include "contrast.h"
#include "pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {

using test_support::Picture;
using test_support::read_picture;

const std::string images = std::string(PARLOUR_DATA_DIR) + "/images/";

Picture picture(const std::string& name) { return read_picture(images + name); }

std::uint32_t rgb(std::uint32_t p) { return p & 0xFFFFFF; }
int channel(std::uint32_t p, int shift) { return (p >> shift) & 255; }
int distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(channel(a, shift) - channel(b, shift));
    return d;
}

constexpr std::uint32_t purple = 0x400040;

TEST(RollquistPictures, SizesAndNoPureBlack) {
    struct Row {
        const char* file;
        int width, height;
        bool opaque;
    };
    const Row rows[] = {
        {"rollquist/colours.png", 450, 90, true},       {"rollquist/colours_med.png", 225, 45, true},
        {"rollquist/colours_small.png", 175, 35, true}, {"rollquist/rainbow.png", 45, 45, true},
        {"rollquist/gradient.bmp", 90, 570, true},      {"rollquist/frame.png", 544, 157, true},
        {"rollquist/frame_small.png", 205, 45, true},   {"therm.png", 90, 522, false},
        {"therm_vosk_blue.png", 90, 522, false},
    };
    for (const Row& row : rows) {
        const Picture p = picture(row.file);
        ASSERT_EQ(p.width, row.width) << row.file;
        ASSERT_EQ(p.height, row.height) << row.file;
        int black = 0, clear = 0;
        for (std::uint32_t c : p.argb) {
            black += (c >> 24) != 0 && rgb(c) == 0;
            clear += (c >> 24) != 0xFF;
        }
        EXPECT_EQ(black, 0) << row.file;
        if (row.opaque) {
            EXPECT_EQ(clear, 0) << row.file;
        }
    }
    // 24 bits a pixel, as the strip is read.
    std::ifstream bmp(images + "rollquist/gradient.bmp", std::ios::binary);
    char header[30] = {};
    bmp.read(header, sizeof header);
    EXPECT_EQ(header[28], 24);
}

// Each face's corners carry what the game shows round it: the cabinet's window, the purple
// beside the rows, a row's socket.
TEST(RollquistPictures, FacesBlendIntoTheirSurroundings) {
    const Picture frame = picture("rollquist/frame.png"), row = picture("rollquist/frame_small.png");
    struct Row {
        const char* file;
        int cell;
        std::function<std::uint32_t(int, int)> around;   // at (x, y) of a cell
    };
    const Row rows[] = {
        {"rollquist/colours.png", 90, [&](int x, int y) { return rgb(frame.at(17 + x, 17 + y)); }},
        {"rollquist/colours_med.png", 45, [](int, int) { return purple; }},
        {"rollquist/colours_small.png", 35, [&](int x, int y) { return rgb(row.at(5 + x, 5 + y)); }},
        {"rollquist/rainbow.png", 45, [](int, int) { return purple; }},
    };
    for (const Row& r : rows) {
        const Picture p = picture(r.file);
        const int last = r.cell - 1;
        for (int x0 = 0; x0 < p.width; x0 += r.cell) {
            SCOPED_TRACE(std::string(r.file) + ", cell at " + std::to_string(x0));
            EXPECT_EQ(rgb(p.at(x0, 0)), r.around(0, 0)) << "top-left corner";
            EXPECT_EQ(rgb(p.at(x0 + last, 0)), r.around(last, 0)) << "top-right corner";
            EXPECT_EQ(rgb(p.at(x0, last)), r.around(0, last)) << "bottom-left corner";
            // The face itself stands out from its surroundings.
            EXPECT_GT(distance(p.at(x0 + r.cell / 5, r.cell / 2), r.around(r.cell / 5, r.cell / 2)), 120);
        }
    }
    // The row's sockets are one flat colour, which the small faces blend into.
    for (int k = 0; k < 5; ++k)
        for (int y = 5; y < 40; y += 7)
            EXPECT_EQ(rgb(row.at(5 + 40 * k + 17, y)), rgb(row.at(5, 5))) << "socket " << k << ", row " << y;
}

// Each keep slot of the cabinet is exactly as wide as its keep button (and a kept die's red box),
// 63 x 30 at (31 + 105 (n - 1), 117) in the picture: flat inside, with its walls showing on
// both sides, so no strip of the slot shows beside the button and no wall is hidden under it.
TEST(RollquistPictures, EachKeepSlotFitsItsButton) {
    const Picture frame = picture("rollquist/frame.png");
    constexpr int left = 31, top = 117, width = 63, height = 30, pitch = 105;
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE("slot " + std::to_string(n + 1));
        const int x0 = left + pitch * n, x1 = x0 + width - 1, middle = top + height / 2;
        const std::uint32_t inside = rgb(frame.at(x0 + width / 2, middle));
        for (int x = x0; x <= x1; ++x) EXPECT_EQ(rgb(frame.at(x, middle)), inside) << "under the button at " << x;
        for (int y = top + 4; y < top + height; ++y) EXPECT_EQ(rgb(frame.at(x1, y)), inside) << "at its right, row " << y;
        EXPECT_GT(distance(frame.at(x0 - 1, middle), inside), 20) << "the left wall";
        EXPECT_GT(distance(frame.at(x1 + 1, middle), inside), 20) << "the right wall";
    }
}

// Each face reads on the purple background, and the colours differ from one another.
TEST(RollquistPictures, FacesReadOnThePurple) {
    const Picture med = picture("rollquist/colours_med.png");
    for (int c = 0; c < 5; ++c) {
        const std::uint32_t body = rgb(med.at(45 * c + 8, 30));
        EXPECT_GE(contrast::ratio(body, purple), 2.5) << "colour " << c + 1;
        for (int other = 0; other < c; ++other)
            EXPECT_GT(distance(body, med.at(45 * other + 8, 30)), 100) << c + 1 << " and " << other + 1;
    }
}

// The strip repeats every 480 rows, and a window standing at colour c's offset shows that
// colour, solid, across its middle forty rows: the colour of face c.
TEST(RollquistPictures, TheReelStripShowsEachColourAtItsOffset) {
    const Picture strip = picture("rollquist/gradient.bmp");
    const Picture faces = picture("rollquist/colours.png");
    for (int y = 480; y < 570; ++y)
        for (int x = 0; x < 90; x += 9) ASSERT_EQ(strip.at(x, y), strip.at(x, y - 480)) << x << ", " << y;
    const int offsets[5] = {32, 110, 182, 334, 431};
    for (int c = 0; c < 5; ++c) {
        const int centre = offsets[c] + 45;
        for (int x : {10, 45, 80})
            for (int y = centre - 19; y <= centre + 19; ++y)
                EXPECT_EQ(strip.at(x, y % 480), strip.at(x, centre)) << "colour " << c + 1 << ", row " << y;
        // The face it stops on is the nearest in colour (its body, left of the emblem).
        int nearest = -1, best = 1 << 30;
        for (int f = 0; f < 5; ++f) {
            const int d = distance(strip.at(45, centre), faces.at(90 * f + 14, 52));
            if (d < best) {
                best = d;
                nearest = f;
            }
        }
        EXPECT_EQ(nearest, c) << "the strip at colour " << c + 1;
    }
    // Between the bands the colour blends: half way from colour 3 to colour 4 is neither.
    const std::uint32_t between = strip.at(45, (227 + 379) / 2);
    EXPECT_GT(distance(between, strip.at(45, 227)), 60);
    EXPECT_GT(distance(between, strip.at(45, 379)), 60);
    // The drum is shaded: darker at its sides than a third of the way across.
    EXPECT_LT(channel(strip.at(1, 77), 16), channel(strip.at(30, 77), 16));
}

// The thermometer leaves room for the scale's labels and the total, has its bulb in the mercury
// colour, and shows full in the second picture.
TEST(RollquistPictures, TheThermometer) {
    const Picture empty = picture("therm.png"), full = picture("therm_vosk_blue.png");
    for (const Picture* p : {&empty, &full}) {
        for (int y = 0; y < 522; ++y)
            for (int x = 48; x < 90; ++x) ASSERT_EQ(p->at(x, y) >> 24, 0u) << x << ", " << y;
    }
    // Drawn at half opacity over the purple, the bulb shows as the bar drawn above it.
    auto on_screen = [](std::uint32_t p) {
        const double a = (p >> 24) / 255.0 * 0.5;
        std::uint32_t out = 0;
        for (int shift : {0, 8, 16}) {
            const double v = channel(p, shift) * a + channel(purple, shift) * (1 - a);
            out |= static_cast<std::uint32_t>(v + 0.5) << shift;
        }
        return out;
    };
    EXPECT_LE(distance(on_screen(empty.at(36, 492)), 0x20029F), 12) << "the bulb";
    // The tube is empty glass above zero and full in the second picture.
    EXPECT_LT(empty.at(33, 250) >> 24, 200u);
    EXPECT_EQ(full.at(33, 250) >> 24, 255u);
    EXPECT_GT(channel(full.at(33, 250), 0), 200);
    // The three long ticks of the scale, right of the tube.
    for (int y : {25, 247, 469}) {
        EXPECT_EQ(empty.at(46, y) >> 24, 255u) << "tick at " << y;
        EXPECT_EQ(empty.at(46, y + 5) >> 24, 0u) << "below the tick at " << y;
    }
}

}  // namespace

// The sound effects Rollquist plays stop it at the start when missing; it never opens the others.
TEST(RollquistSoundEffects, OnlyThoseItPlaysAreRequired) {
    required_files::expect_only_its_effects_required(rollquist::main_program, {"sounds/click.wav", "sounds/beep.wav", "sounds/glass.wav"});
}
