// Seekery's generated pictures: 71 objects of 120 x 120 with opaque pixels and soft edges, each
// outlined so that it stands out on the dark red ground, and a 190 x 190 glow for each that
// fades out before its edge; and the sound effects it needs.
#include "contrast.h"
#include "required_files.h"
#include "headless.h"
#include "pictures.h"
#include "seekery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Walks the objects folder and pairs each picture with the glow of the same file name, so a glow
// that is missing or the wrong size fails under that name. A failed ASSERT ends the whole walk,
// while a failed EXPECT lets the remaining pictures be tested.
TEST(SeekeryPictures, SeventyOneObjectsEachWithItsGlow) {
    headless::reset();
    StartRuntimeModule();
    StartGraphicsModule();
    OpenDisplay(1024, 768, 0, 60, 0);
    const Image probe = LoadImageFile("images/white.bmp", 0);
    int count = 0;
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(seekery::objects_folder)) {
        const std::string file = entry.path().filename();
        // A name shorter than four characters would make substr throw, because the subtraction
        // wraps round.
        ASSERT_EQ(file.substr(file.size() - 4), ".png") << file;
        ++count;
        names.insert(file);
        const Image object = LoadImageFile(seekery::objects_folder + file, -1);
        ASSERT_EQ(GetImageWidth(object), 120) << file;
        ASSERT_EQ(GetImageHeight(object), 120) << file;
        // The probe visits 30 x 30 = 900 positions, four pixels apart.
        int hits = 0;
        for (int y = 0; y < 120; y += 4)
            for (int x = 0; x < 120; x += 4) hits += ImagesOverlap(object, 0, 0, 0, probe, x, y, 0);
        EXPECT_GT(hits, 120) << file << ": too little of it can be clicked";
        EXPECT_EQ(ImagesOverlap(object, 0, 0, 0, probe, 1, 1, 0), 0) << file << ": the corner is clear";
        const Image glow = LoadImageFile(seekery::glow_folder + file, -1);
        ASSERT_EQ(GetImageWidth(glow), 190) << file;
        ASSERT_EQ(GetImageHeight(glow), 190) << file;
        // Clearing to black for each picture keeps the previous glow out of the pixel readings
        // below.
        SetClearColor(0, 0, 0);
        ClearScreen();
        SetBlendMode(BlendTranslucent);
        DrawImageFrame(glow, 0, 0);
        SetBlendMode(BlendMasked);
        // Steps of 7 run from 0 to 189 exactly, so both ends of the top row and right column are
        // sampled.
        for (int i = 0; i < 190; i += 7) {
            EXPECT_EQ(headless::back_buffer_pixel(i, 0) & 0xFFFFFF, 0u) << file;
            EXPECT_EQ(headless::back_buffer_pixel(189, i) & 0xFFFFFF, 0u) << file;
        }
        // The object sits centred in its glow: (190 - 120) / 2 = 35, hence 35 to 154. Only the
        // brightest blue value counts.
        unsigned lit = 0;   // the white wash over the object's own pixels
        for (int y = 35; y < 155; ++y)
            for (int x = 35; x < 155; ++x) lit = std::max(lit, headless::back_buffer_pixel(x, y) & 0xFF);
        EXPECT_GT(lit, 90u) << file << ": lit over the object";
    }
    EXPECT_EQ(count, 71);
    EXPECT_TRUE(names.count("watermelon.png"));
}

// Drawn as the scene draws it on the dark red ground, every object's outline stands out: round
// the part of it that counts for a click, half the outline's pixels find within two pixels a
// colour at least 2.5:1 from the ground (its own edge or its rim). Thin dark shapes and red
// objects are the ones that would melt into the ground.
TEST(SeekeryPictures, EveryObjectsOutlineStandsOutOnTheDarkRedGround) {
    headless::reset();
    StartRuntimeModule();
    StartGraphicsModule();
    OpenDisplay(1024, 768, 0, 60, 0);
    constexpr std::uint32_t ground = 0x800000;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(seekery::objects_folder)) {
        const std::string file = entry.path().filename();
        const test_support::Picture picture = test_support::read_picture(seekery::objects_folder + file);
        ASSERT_EQ(picture.width, 120) << file;
        ++count;
        SetClearColor(128, 0, 0);
        ClearScreen();
        SetBlendMode(BlendTranslucent);
        DrawImageFrame(LoadImageFile(seekery::objects_folder + file, -1), 0, 0, 0);
        SetBlendMode(BlendMasked);
        auto inside = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < 120 && y < 120 && (picture.at(x, y) >> 24) >= 128;
        };
        std::vector<double> outline;   // per outline pixel, the best contrast near it
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                if (!inside(x, y) || (inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1))) continue;
                double best = 1;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int px = x + dx, py = y + dy;
                        if (px >= 0 && py >= 0 && px < 120 && py < 120)
                            best = std::max(best, contrast::ratio(headless::back_buffer_pixel(px, py) & 0xFFFFFF, ground));
                    }
                outline.push_back(best);
            }
        ASSERT_FALSE(outline.empty()) << file;
        std::nth_element(outline.begin(), outline.begin() + outline.size() / 2, outline.end());
        EXPECT_GE(outline[outline.size() / 2], 2.5) << file << ": melts into the ground";
    }
    EXPECT_EQ(count, 71);
}

// The sound effects Seekery plays stop it at the start when missing; it never opens the others.
TEST(SeekerySoundEffects, OnlyThoseItPlaysAreRequired) {
    required_files::expect_only_its_effects_required(seekery::main_program, {"sounds/click.wav"});
}
