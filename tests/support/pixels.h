// Pixels as tests read them: the colour without alpha, its channels, the back buffer's or a
// presented frame's pixels in a rectangle, and how many of two such pictures differ.
#pragma once

#include "headless.h"
#include "platform.h"

#include <cstdint>
#include <vector>

namespace test_support {

inline std::uint32_t rgb(std::uint32_t argb) { return argb & 0xFFFFFFu; }
inline int red(std::uint32_t p) { return (p >> 16) & 255; }
inline int green(std::uint32_t p) { return (p >> 8) & 255; }
inline int blue(std::uint32_t p) { return p & 255; }

// The back buffer's pixel at (x, y), 0xRRGGBB.
inline std::uint32_t pixel(int x, int y) { return rgb(headless::back_buffer_pixel(x, y)); }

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

// The whole back buffer, row by row.
inline std::vector<std::uint32_t> back_buffer() { return region(0, 0, DisplayWidth(), DisplayHeight()); }

// How many pixels of two pictures of the same size differ; -1 when the sizes differ.
inline int differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

}  // namespace test_support
