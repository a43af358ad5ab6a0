// Reading a picture file back for a test, decoded apart from the platform's own decoders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;   // 0xAARRGGBB rows; empty when the file could not be read
    std::uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

Picture read_picture(const std::string& path);

}  // namespace test_support
