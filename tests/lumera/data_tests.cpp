// Lumera's generated data: six opaque 480 x 360 pictures without a black pixel and nothing else
// the chooser would offer, nine 800 x 600 textures no decoded pixel of which is black and each
// unlike the others, and the photographs' credits beside the programs.
#include "required_files.h"
#include "lumera.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const pictures[] = {"freshflower.png", "garden.png", "ladybird.png",
                                "raindrops.png", "twowings.png", "yellowflower.png"};

class LumeraData : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        StartRuntimeModule();
        StartGraphicsModule();
        OpenDisplay(800, 600, 0, 60, 0);
        SetBlendMode(BlendMasked);
    }
    // The image as the game draws it, unmasked, over magenta, read back.
    static std::vector<std::uint32_t> drawn(const std::string& path, int& w, int& h) {
        const Image image = LoadImageFile(path, 0);
        w = GetImageWidth(image);
        h = GetImageHeight(image);
        SetClearColor(255, 0, 255);
        ClearScreen();
        DrawImageFrame(image, 0, 0);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels.push_back(headless::back_buffer_pixel(x, y) & 0xFFFFFF);
        return pixels;
    }
};

int darkest_channel(const std::vector<std::uint32_t>& pixels) {
    int darkest = 255;
    for (std::uint32_t p : pixels)
        for (int shift : {0, 8, 16}) darkest = std::min(darkest, static_cast<int>((p >> shift) & 255));
    return darkest;
}

TEST_F(LumeraData, TheChooserFindsExactlyTheSixPictures) {
    std::set<std::string> offered;
    for (const auto& entry : fs::directory_iterator("images/lumera")) {
        const std::string name = entry.path().filename().string();
        const std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : "";
        if (ending == ".png" || ending == ".jpg" || ending == ".bmp") offered.insert(name);
    }
    EXPECT_EQ(offered, std::set<std::string>(std::begin(pictures), std::end(pictures)));
}

TEST_F(LumeraData, EachPictureIs480By360OpaqueWithNoChannelBelowEight) {
    for (const char* name : pictures) {
        int w = 0, h = 0;
        const auto pixels = drawn(std::string("images/lumera/") + name, w, h);
        EXPECT_EQ(w, 480) << name;
        EXPECT_EQ(h, 360) << name;
        EXPECT_GE(darkest_channel(pixels), 8) << name;   // the magenta would show through too
        // A photograph, not a flat fill: many different colours.
        EXPECT_GT(std::set<std::uint32_t>(pixels.begin(), pixels.end()).size(), 5000u) << name;
    }
}

TEST_F(LumeraData, TheNineTexturesAreLargeNeverBlackAndEachUnlikeTheOthers) {
    std::vector<std::array<double, 3>> means;
    for (int k = 1; k <= 9; ++k) {
        const std::string path = "images/lumera/textures/" + std::to_string(k) + ".jpg";
        int w = 0, h = 0;
        const auto pixels = drawn(path, w, h);
        EXPECT_EQ(w, 800) << path;
        EXPECT_EQ(h, 600) << path;
        // Compression may push one channel of a sharp edge to 0; the pixel must stay far from
        // black, which would be a hole in the layer.
        int darkest_pixel = 255;
        for (std::uint32_t p : pixels)
            darkest_pixel = std::min(darkest_pixel, static_cast<int>(std::max({(p >> 16) & 255, (p >> 8) & 255, p & 255})));
        EXPECT_GE(darkest_pixel, 24) << path << ": a decoded pixel close to black";
        std::array<double, 3> mean{};
        for (std::uint32_t p : pixels)
            for (int c = 0; c < 3; ++c) mean[c] += ((p >> (16 - 8 * c)) & 255) / static_cast<double>(pixels.size());
        means.push_back(mean);
    }
    for (size_t a = 0; a < means.size(); ++a)
        for (size_t b = a + 1; b < means.size(); ++b) {
            double distance = 0;
            for (int c = 0; c < 3; ++c) distance += std::abs(means[a][c] - means[b][c]);
            EXPECT_GT(distance, 40) << "textures " << a + 1 << " and " << b + 1 << " look alike";
        }
}

TEST_F(LumeraData, ThePhotographsAreCreditedWithTheirLicences) {
    std::ifstream in("licences/photographs.txt");
    ASSERT_TRUE(in) << "no licences/photographs.txt beside the programs";
    std::stringstream text;
    text << in.rdbuf();
    for (const char* name : pictures) {
        std::string jpeg = std::string("lumera/") + name;
        jpeg.replace(jpeg.size() - 4, 4, ".jpg");
        EXPECT_NE(text.str().find(jpeg + "\n  package: mate-backgrounds"), std::string::npos) << jpeg;
    }
    EXPECT_TRUE(fs::is_regular_file("licences/photographs-GPL-2.txt"));
}

}  // namespace

// The sound effects Lumera plays stop it at the start when missing; it never opens the others.
TEST(LumeraSoundEffects, OnlyThoseItPlaysAreRequired) {
    required_files::expect_only_its_effects_required(lumera::main_program, {"sounds/click.wav", "sounds/magic.wav"});
}
