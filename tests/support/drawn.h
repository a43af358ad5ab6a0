// A game's picture as the renderer draws it, for data tests: a fresh headless window, and an
// image's frame drawn on magenta (so holes show) and read back.
#pragma once

#include "headless.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace test_support {

// Every test starts from a fresh machine with an 800 x 600 window open on the program folder.
class DrawnPictures : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        StartRuntimeModule();
        StartGraphicsModule();
        OpenDisplay(800, 600, 0, 60, 0);
    }
    // The frame's pixels (0xRRGGBB, row by row) drawn at (0, 0) in the blend mode given over
    // magenta, 0xFF00FF, where nothing is drawn.
    static std::vector<std::uint32_t> drawn(const Image& image, int frame = 0, int mode = BlendSolid) {
        SetClearColor(255, 0, 255);
        ClearScreen();
        SetBlendMode(mode);
        DrawImageFrame(image, 0, 0, frame);
        SetBlendMode(BlendMasked);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < GetImageHeight(image); ++y)
            for (int x = 0; x < GetImageWidth(image); ++x)
                pixels.push_back(headless::back_buffer_pixel(x, y) & 0xFFFFFF);
        return pixels;
    }
};

}  // namespace test_support
