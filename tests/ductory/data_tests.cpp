// Ductory's generated pictures: every file the game loads is there at its size, the misses line
// has its light plaque, pipes leaving one cell meet the pipes of the next without a seam, and
// the game cannot start without any of them.
#include "ductory.h"
#include "headless.h"
#include "required_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class DuctoryPictures : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        StartRuntimeModule();
        StartGraphicsModule();
        OpenDisplay(800, 600, 0, 60, 0);
    }
    // The picture as the game draws it, read back from the screen.
    static std::vector<std::uint32_t> drawn(const std::string& name, int& w, int& h) {
        const Image image = LoadImageFile("images/ductory/" + name + ".png", 0);
        w = GetImageWidth(image);
        h = GetImageHeight(image);
        SetClearColor(255, 0, 255);
        ClearScreen();
        DrawImageFrame(image, 0, 0);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels.push_back(headless::back_buffer_pixel(x, y));
        return pixels;
    }
};

int brightness(std::uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); }

TEST_F(DuctoryPictures, EveryPictureIsThereAtItsSizeAndOpaque) {
    std::vector<std::string> cells = {"start", "finish", "0"};
    for (const char* number : {"1", "2", "3"})
        for (const char* suffix : {"", "t", "b", "g"}) cells.push_back(std::string(number) + suffix);
    for (const std::string& name : cells) {
        int w = 0, h = 0;
        const auto pixels = drawn(name, w, h);
        EXPECT_EQ(w, 64) << name;
        EXPECT_EQ(h, 64) << name;
        for (std::uint32_t p : pixels)
            if ((p & 0xFFFFFF) == 0xFF00FF) {
                ADD_FAILURE() << name << " lets the screen show through";
                break;
            }
    }
    int w = 0, h = 0;
    const auto bgd = drawn("bgd", w, h);
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
    // Black text must read at the top centre: light there, darker at the top corners.
    EXPECT_GT(brightness(bgd[20 * 800 + 400]), 600);
    EXPECT_LT(brightness(bgd[20 * 800 + 40]), 300);
}

TEST_F(DuctoryPictures, PipesMeetWithoutASeam) {
    // Which pictures carry a pipe out of which side (t, r, b, l).
    struct Exit {
        const char* name;
        const char* sides;
    };
    const Exit exits[] = {{"start", "r"}, {"finish", "l"}, {"1t", "tb"}, {"1b", "lr"},
                          {"2t", "lt"},   {"2b", "rb"},    {"3t", "tr"}, {"3b", "lb"}};
    // The pipe's cross-section along a side: the pixels of the collar, centred on the side.
    auto section = [&](const std::string& name, char side) {
        int w = 0, h = 0;
        const auto px = drawn(name, w, h);
        std::vector<std::uint32_t> cut;
        for (int i = 32 - 13; i <= 32 + 13; ++i) {
            const int x = side == 'l' ? 0 : side == 'r' ? 63 : i;
            const int y = side == 't' ? 0 : side == 'b' ? 63 : i;
            cut.push_back(px[y * 64 + x]);
        }
        return cut;
    };
    auto opposite = [](char side) { return side == 't' ? 'b' : side == 'b' ? 't' : side == 'l' ? 'r' : 'l'; };
    for (const Exit& from : exits)
        for (const char* s = from.sides; *s; ++s)
            for (const Exit& to : exits)
                for (const char* t = to.sides; *t; ++t) {
                    if (*t != opposite(*s)) continue;
                    const auto a = section(from.name, *s), b = section(to.name, *t);
                    int worst = 0;
                    for (size_t i = 0; i < a.size(); ++i)
                        for (int shift : {0, 8, 16})
                            worst = std::max(worst, std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)));
                    EXPECT_LE(worst, 2) << from.name << " side " << *s << " against " << to.name << " side " << *t;
                }
}

}  // namespace

TEST(DuctoryData, EachPictureIsRequired) {
    std::vector<std::string> files;
    for (const char* name : {"0", "1", "2", "3", "1t", "2t", "3t", "1b", "2b", "3b", "1g", "2g", "3g",
                             "bgd", "start", "finish"})
        files.push_back(std::string("images/ductory/") + name + ".png");
    required_files::expect_each_ends_the_program(ductory::main_program, files);
}
