// Legibility of one colour on another, for the generators and the data tests: the contrast ratio of two sRGB
// colours (0xRRGGBB), from 1 (the same) to 21 (black on white).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace contrast {

inline double relative_luminance(std::uint32_t rgb) {
    auto linear = [](std::uint32_t v) {
        const double s = (v & 255) / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

inline double ratio(std::uint32_t a, std::uint32_t b) {
    const double la = relative_luminance(a), lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace contrast
