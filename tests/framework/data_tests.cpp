// The shared data the asset tool writes: the pictures' sizes and colours, the sparkle frames,
// the fonts under the names the games open, and sound effects that decode, fit in a second and
// do not clip.
#include "contrast.h"
#include "pictures.h"
#include "support.h"
#include "wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const std::string data = PARLOUR_DATA_DIR;

using test_support::read_picture;

TEST(SharedData, ButtonPicturesAreOpaqueWithoutPureBlack) {
    struct Row {
        const char* file;
        int height;
        bool right_end;
    };
    const Row rows[] = {
        {"button.png", 70, false},      {"button_right.png", 70, true},
        {"button50.png", 50, false},    {"button50_right.png", 50, true},
        {"button30.png", 30, false},    {"button30_right.png", 30, true},
    };
    for (const Row& row : rows) {
        const test_support::Picture p = read_picture(data + "/images/" + row.file);
        ASSERT_EQ(p.height, row.height) << row.file;
        if (row.right_end) EXPECT_EQ(p.width, 10) << row.file;
        else EXPECT_GE(p.width, 400) << row.file;
        int transparent = 0, black = 0;
        for (std::uint32_t c : p.argb) {
            transparent += (c >> 24) != 0xFF;
            black += (c & 0xFFFFFF) == 0;
        }
        EXPECT_EQ(transparent, 0) << row.file;
        EXPECT_EQ(black, 0) << row.file;
        // The green label must stand out from the face in the middle of the button.
        const std::uint32_t face = p.at(p.width / 2, p.height / 2);
        const int luminance = ((face >> 16) & 0xFF) + ((face >> 8) & 0xFF) + (face & 0xFF);
        EXPECT_GT(luminance, 3 * 160) << row.file << ": a light face for the dark green label";
    }
}

// A button is its long picture cut at the label's width and closed by the right end, so every
// column of the long picture past its left end must be alike, and the right end must carry on
// from them until its own closing columns.
TEST(SharedData, ButtonRightEndsJoinAtAnyWidth) {
    for (const char* name : {"button", "button50", "button30"}) {
        const test_support::Picture left = read_picture(data + "/images/" + name + ".png");
        const test_support::Picture right = read_picture(data + "/images/" + name + "_right.png");
        ASSERT_GT(left.width, 8) << name;
        ASSERT_EQ(right.width, 10) << name;
        ASSERT_EQ(left.height, right.height) << name;
        const int first = 4;   // past the left rim and bevel
        for (int y = 0; y < left.height; ++y) {
            for (int x = first; x < left.width; ++x)
                if (left.at(x, y) != left.at(first, y)) {
                    ADD_FAILURE() << name << ".png: column " << x << " differs at row " << y;
                    break;
                }
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(right.at(x, y), left.at(first, y)) << name << "_right.png: column " << x << ", row " << y;
        }
    }
}

// The green label (0, 128, 0) must read on every row of the face that the body of its letters
// crosses: from a third of the font's size below the label's top to four fifths of it.
TEST(SharedData, ButtonLabelsReadOnTheFace) {
    struct Row {
        const char* file;
        int label_y, font_size;
    };
    const Row rows[] = {{"button.png", 12, 36}, {"button50.png", 7, 25}, {"button30.png", 1, 20}};
    for (const Row& row : rows) {
        const test_support::Picture p = read_picture(data + "/images/" + row.file);
        ASSERT_GT(p.width, 30) << row.file;
        for (int y = row.label_y + row.font_size / 3; y <= row.label_y + row.font_size * 4 / 5; ++y) {
            EXPECT_GE(contrast::ratio(p.at(30, y) & 0xFFFFFF, 0x008000), 3.5) << row.file << ", row " << y;
        }
    }
}

TEST(SharedData, PointerAndProbe) {
    const test_support::Picture pointer = read_picture(data + "/images/pointer.bmp");
    ASSERT_GT(pointer.width, 8);
    ASSERT_GT(pointer.height, 8);
    EXPECT_NE(pointer.at(0, 0) & 0xFFFFFF, 0u) << "the tip is drawn";
    EXPECT_EQ(pointer.at(pointer.width - 1, 0) & 0xFFFFFF, 0u) << "pure black around the arrow is the mask";
    int drawn = 0;
    for (std::uint32_t c : pointer.argb) drawn += (c & 0xFFFFFF) != 0;
    EXPECT_GT(drawn, 60);

    const test_support::Picture white = read_picture(data + "/images/white.bmp");
    ASSERT_EQ(white.width, 1);
    ASSERT_EQ(white.height, 1);
    EXPECT_EQ(white.at(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(SharedData, SparkleFramesGrowThenFade) {
    std::vector<long> brightness;
    for (int i = 1; i <= 7; ++i) {
        const std::string file = data + "/images/flash/1/" + std::to_string(i) + ".png";
        const test_support::Picture p = read_picture(file);
        ASSERT_GE(p.width, 64) << file;
        ASSERT_GE(p.height, 64) << file;
        EXPECT_EQ(p.at(0, 0) & 0xFFFFFF, 0u) << file << ": black corners add nothing";
        EXPECT_NE(p.at(p.width / 2, p.height / 2) & 0xFFFFFF, 0u) << file << ": lit at its centre";
        long sum = 0;
        for (std::uint32_t c : p.argb) sum += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
        brightness.push_back(sum);
    }
    EXPECT_LT(brightness[0], brightness[3]) << "the sparkle grows";
    EXPECT_GT(brightness[4], brightness[5]) << "and fades";
    EXPECT_GT(brightness[5], brightness[6]);
    EXPECT_LT(brightness[6], brightness[3] / 2) << "the last frames are a dim tail";
}

TEST(SharedData, FontsLoadUnderTheGamesNames) {
    for (const char* f : {"Tahoma.ttf", "Arial.ttf", "cour.ttf", "couri.ttf", "courbi.ttf"})
        EXPECT_TRUE(LoadFontFile(data + "/fonts/" + f, 20, FontSmooth)) << f;
}

TEST(SharedData, SoundEffectsAreShortCleanSixteenBitMono) {
    for (const char* name : {"click", "chimes", "beep", "magic", "bounce", "ping", "fail", "glass"}) {
        const std::string file = data + "/sounds/" + name + ".wav";
        const test_support::Wav wav = test_support::read_wav(file);
        ASSERT_TRUE(wav.read) << file;
        EXPECT_TRUE(wav.signed_16_bit) << file;
        EXPECT_EQ(wav.channels, 1) << file;
        EXPECT_LT(wav.samples.size(), static_cast<size_t>(wav.rate)) << file << ": under a second";
        int peak = 0;
        for (std::int16_t v : wav.samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 8000) << file << ": audible";
        EXPECT_LT(peak, 32000) << file << ": not clipped";
    }
}

}  // namespace
