// Fitwell's generated data: nine jigsaw folders whose 48 pieces, put at their homes, cover the
// picture area exactly once, each within the trays' bounds; the pictures at their sizes; the
// music; and the files the game cannot do without.
#include "fitwell.h"
#include "headless.h"
#include "pictures.h"
#include "required_files.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string data = PARLOUR_DATA_DIR;

std::vector<int> read_numbers(const std::string& path) {
    std::ifstream file(path);
    std::vector<int> numbers;
    for (std::string line; std::getline(file, line);) numbers.push_back(std::stoi(line));
    return numbers;
}

TEST(FitwellData, NineJigsawsCutIntoFortyEightPiecesThatTileThePicture) {
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(data + "/jigsaw")) {
        ASSERT_TRUE(entry.is_directory()) << entry.path() << ": only jigsaw folders belong here";
        folders.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(folders.size(), 9u) << "a full 3 x 3 chooser";
    EXPECT_FALSE(fs::exists(data + "/tn.png"));
    EXPECT_FALSE(fs::exists(data + "/jigsaw/tn.png")) << "\".\" would be offered";
    for (const std::string& name : folders) {
        SCOPED_TRACE(name);
        const std::string folder = data + "/jigsaw/" + name;
        const std::vector<int> list = read_numbers(folder + "/pieces.txt");
        ASSERT_EQ(list.size(), 4u + 96u + 3u);
        EXPECT_EQ(list[0], 6);
        EXPECT_EQ(list[1], 8);
        EXPECT_FALSE(fs::exists(folder + "/1.bmp")) << "it would turn every piece to BMP";
        const test_support::Picture thumbnail = test_support::read_picture(folder + "/tn.png");
        EXPECT_EQ(thumbnail.width, 264);
        EXPECT_EQ(thumbnail.height, 198);
        for (std::uint32_t p : thumbnail.argb) ASSERT_EQ(p >> 24, 255u) << "tn.png is opaque";
        // The board's colour is dark, so its inverse, the outline, reads light.
        for (int i = 100; i < 103; ++i) {
            EXPECT_GE(list[i], 0);
            EXPECT_LE(list[i], 64);
        }

        std::vector<int> cover(fitwell::area_w * fitwell::area_h, 0);
        for (int k = 1; k <= 48; ++k) {
            const test_support::Picture piece = test_support::read_picture(folder + "/" + std::to_string(k) + ".png");
            ASSERT_GT(piece.width, 0) << k;
            EXPECT_LE(piece.width, 88) << k;
            EXPECT_LE(piece.height, 88) << k;
            EXPECT_GE(piece.width, 64) << k;
            EXPECT_GE(piece.height, 64) << k;
            // The centred handle at the home centre: the picture's top-left corner.
            const int left = list[4 + 2 * (k - 1)] - piece.width / 2;
            const int top = list[5 + 2 * (k - 1)] - piece.height / 2;
            for (int y = 0; y < piece.height; ++y)
                for (int x = 0; x < piece.width; ++x) {
                    const std::uint32_t alpha = piece.at(x, y) >> 24;
                    ASSERT_TRUE(alpha == 0 || alpha == 255) << k << ": hard alpha";
                    if (alpha == 0) continue;
                    const int px = left + x, py = top + y;
                    ASSERT_TRUE(px >= 0 && py >= 0 && px < fitwell::area_w && py < fitwell::area_h)
                        << "piece " << k << " reaches out of the picture at " << px << ", " << py;
                    ++cover[py * fitwell::area_w + px];
                }
        }
        int wrong = 0;
        for (int c : cover) wrong += c != 1;
        EXPECT_EQ(wrong, 0) << "pixels of the picture not covered exactly once";
    }
}

TEST(FitwellData, TheBackgroundFrameAndSparkleAtTheirSizes) {
    const test_support::Picture background = test_support::read_picture(data + "/images/bgd.jpg");
    EXPECT_EQ(background.width, 1024);
    EXPECT_EQ(background.height, 768);

    const test_support::Picture frame = test_support::read_picture(data + "/images/frame.png");
    ASSERT_EQ(frame.width, 560);
    ASSERT_EQ(frame.height, 432);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const bool opening = x >= 24 && x < 536 && y >= 24 && y < 408;
            ASSERT_EQ(frame.at(x, y) >> 24, opening ? 0u : 255u) << x << ", " << y;
        }

    const test_support::Picture sparkle = test_support::read_picture(data + "/images/sparkle.png");
    ASSERT_EQ(sparkle.width, 128);
    ASSERT_EQ(sparkle.height, 128);
    int opaque = 0;
    for (std::uint32_t p : sparkle.argb) {
        ASSERT_TRUE((p >> 24) == 0 || (p >> 24) == 255) << "hard alpha";
        opaque += (p >> 24) == 255;
    }
    EXPECT_EQ(sparkle.at(64, 64) >> 24, 255u) << "the heart";
    EXPECT_EQ(sparkle.at(64, 12) >> 24, 255u) << "the top point";
    EXPECT_EQ(sparkle.at(20, 20) >> 24, 0u) << "between the points";
    EXPECT_LT(opaque, 128 * 128 / 3);
}

TEST(FitwellData, TheMusicIsAStereoTuneOfTwelveToTwentySeconds) {
    OggVorbis_File file;
    ASSERT_EQ(ov_fopen((data + "/sounds/music.ogg").c_str(), &file), 0);
    EXPECT_EQ(ov_info(&file, -1)->channels, 2);
    const double seconds = ov_time_total(&file, -1);
    EXPECT_GE(seconds, 12);
    EXPECT_LE(seconds, 20);
    ov_clear(&file);
}

TEST(FitwellData, EachFileTheGameNeedsEndsItWhenMissing) {
    required_files::expect_each_ends_the_program(
        fitwell::main_program, {"images/frame.png", "images/sparkle.png", "sounds/music.ogg", "images/bgd.jpg"});
}

}  // namespace

// Fitwell plays its own unchecked click and none of the shared effects: it starts without any.
TEST(FitwellSoundEffects, OnlyThoseItPlaysAreRequired) {
    required_files::expect_only_its_effects_required(fitwell::main_program, {});
}
