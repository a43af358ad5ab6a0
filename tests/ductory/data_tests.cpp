// Ductory's generated pictures: every file the game loads is there at its size, opaque or, for
// the route cells drawn over their stones, clear round the pipes; the misses line has its light
// plate and the dark red frames read against the board; pipes leaving one cell meet the pipes of
// the next without a seam; and the game cannot start without any of them.
#include "contrast.h"
#include "ductory.h"
#include "headless.h"
#include "required_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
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
    // The picture (or a frame of a strip of 64-pixel cells) as the game draws it, blended over
    // magenta, read back from the screen.
    static std::vector<std::uint32_t> drawn(const std::string& name, int& w, int& h, int frame = -1) {
        const std::string path = "images/ductory/" + name + ".png";
        const Image image = frame < 0 ? LoadImageFile(path, 0) : LoadImageStrip(path, 64, 64, 0, frame + 1, 0);
        w = GetImageWidth(image);
        h = GetImageHeight(image);
        SetClearColor(255, 0, 255);
        ClearScreen();
        SetBlendMode(BlendTranslucent);
        DrawImageFrame(image, 0, 0, frame < 0 ? 0 : frame);
        SetBlendMode(BlendMasked);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels.push_back(headless::back_buffer_pixel(x, y));
        return pixels;
    }
};

int brightness(std::uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); }

bool shows_magenta(std::uint32_t p) { return (p & 0xFFFFFF) == 0xFF00FF; }

TEST_F(DuctoryPictures, EveryPictureIsThereAtItsSizeAndOpaque) {
    // The start, the finish, the offers and their unused glow versions stand alone.
    std::vector<std::string> cells = {"start", "finish"};
    for (const char* number : {"1", "2", "3"})
        for (const char* suffix : {"", "g"}) cells.push_back(std::string(number) + suffix);
    for (const std::string& name : cells) {
        int w = 0, h = 0;
        const auto pixels = drawn(name, w, h);
        EXPECT_EQ(w, 64) << name;
        EXPECT_EQ(h, 64) << name;
        EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), shows_magenta), 0)
            << name << " lets the screen show through";
    }
    // The stones: eight opaque cells, each unlike the others.
    std::vector<std::vector<std::uint32_t>> stones;
    for (int k = 0; k < 8; ++k) {
        int w = 0, h = 0;
        stones.push_back(drawn("stones", w, h, k));
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 64);
        EXPECT_EQ(std::count_if(stones[k].begin(), stones[k].end(), shows_magenta), 0) << "stone " << k;
        for (int j = 0; j < k; ++j) EXPECT_NE(stones[j], stones[k]) << "stones " << j << " and " << k;
    }
    // The empty cell and the laid pieces: the pipes alone, clear where their stone shows.
    for (const char* name : {"0", "1t", "1b", "2t", "2b", "3t", "3b"}) {
        int w = 0, h = 0;
        const auto pixels = drawn(name, w, h);
        EXPECT_EQ(w, 64) << name;
        EXPECT_EQ(h, 64) << name;
        EXPECT_TRUE(shows_magenta(pixels[2 * 64 + 2]) && shows_magenta(pixels[61 * 64 + 61])) << name;
    }
    {
        int w = 0, h = 0;
        const auto empty = drawn("0", w, h);
        EXPECT_EQ(std::count_if(empty.begin(), empty.end(), shows_magenta), 64 * 64) << "an empty cell is its stone";
    }
    int w = 0, h = 0;
    const auto bgd = drawn("bgd", w, h);
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
    // Black text must read at the top centre: light there, darker at the top corners.
    EXPECT_GT(brightness(bgd[20 * 800 + 400]), 600);
    EXPECT_LT(brightness(bgd[20 * 800 + 40]), 300);
    // The dark red (128, 0, 0) frames of the route and the offers must read against the board
    // and the tray beside them: a contrast of at least 3 to 1.
    for (auto [x, y] : {std::pair{100, 300}, {700, 120}, {262, 550}, {350, 550}, {450, 530}})
        EXPECT_GE(contrast::ratio(bgd[y * 800 + x] & 0xFFFFFF, 0x800000), 3.0) << "at " << x << "," << y;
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

// Every cell of the playing area and its border stands on a stone unlike those of its eight
// neighbours, so no two touching cells show the same grain.
TEST(DuctoryStones, NoCellSharesItsStoneWithANeighbour) {
    for (int r = 1; r <= ductory::path_rows; ++r)
        for (int c = 0; c <= ductory::path_cols + 1; ++c) {
            const int stone = ductory::stone_of(r, c);
            EXPECT_GE(stone, 0);
            EXPECT_LT(stone, ductory::stone_count);
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0) continue;
                    EXPECT_NE(stone, ductory::stone_of(r + dr, c + dc)) << "cell (" << r << ", " << c << ")";
                }
        }
}

}  // namespace

TEST(DuctoryData, EachPictureIsRequired) {
    std::vector<std::string> files;
    for (const char* name : {"0", "1", "2", "3", "1t", "2t", "3t", "1b", "2b", "3b", "1g", "2g", "3g",
                             "bgd", "start", "finish", "stones"})
        files.push_back(std::string("images/ductory/") + name + ".png");
    required_files::expect_each_ends_the_program(ductory::main_program, files);
}

// The sound effects Ductory plays stop it at the start when missing; it never opens the others.
TEST(DuctorySoundEffects, OnlyThoseItPlaysAreRequired) {
    required_files::expect_only_its_effects_required(ductory::main_program, {"sounds/click.wav", "sounds/beep.wav", "sounds/magic.wav"});
}
