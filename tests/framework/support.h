// Helpers shared by the framework tests: a fresh headless machine with a display, and reading
// the back buffer.
#pragma once

#include "framework.h"
#include "error_screen.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fwtest {

// A fresh machine with the program folder current and a window of the given size open.
inline void open_window(int width = 800, int height = 600, int rate = 60) {
    headless::reset();
    StartRuntimeModule();
    OpenDisplay(width, height, 0, rate, 0);
}

inline std::uint32_t rgb(std::uint32_t argb) { return argb & 0xFFFFFFu; }
inline std::uint32_t pixel(int x, int y) { return rgb(headless::back_buffer_pixel(x, y)); }

inline std::vector<std::uint32_t> back_buffer() {
    std::vector<std::uint32_t> all;
    const int w = DisplayWidth(), h = DisplayHeight();
    all.reserve(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) all.push_back(pixel(x, y));
    return all;
}

// The back buffer's pixels in a rectangle, row by row.
inline std::vector<std::uint32_t> region(int x, int y, int w, int h) {
    std::vector<std::uint32_t> all;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) all.push_back(pixel(col, row));
    return all;
}

// The same rectangle of a presented frame.
inline std::vector<std::uint32_t> region(const headless::Frame& f, int x, int y, int w, int h) {
    std::vector<std::uint32_t> all;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) all.push_back(rgb(f.at(col, row)));
    return all;
}

// How many pixels of two pictures of the same size differ.
inline int differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// Lets the due script items (a mouse move, presses) reach the input state.
inline void pump_input() {
    while (PollNextEvent() != 0) {
    }
}

// A screen that is neither black nor uniform, with some pure black pixels among the colours.
inline void draw_test_pattern() {
    const int w = DisplayWidth(), h = DisplayHeight();
    for (int y = 0; y < h; y += 20)
        for (int x = 0; x < w; x += 20) {
            const int k = (x / 20 + y / 20) % 4;
            if (k == 0) SetDrawColor(0, 0, 0);
            else SetDrawColor(40 + x % 200, 60 * k, 255 - y % 200);
            FillRect(x, y, 20, 20);
        }
    SetDrawColor(255, 255, 255);
}

using test_support::expect_error_screen;

}  // namespace fwtest
