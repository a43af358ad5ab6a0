// Helpers for the renderer tests: a fresh back buffer with the starting draw state, pixel reads,
// and images made straight from pixel lists.
#pragma once

#include "platform.h"
#include "render/image_data.h"
#include "render/target.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace render_test {

// The TrueType font the renderer tests draw with.
inline constexpr const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline void reset_draw_state() {
    render::set_target(nullptr);
    SetDrawColor(255, 255, 255);
    SetBlendMode(BlendMasked);
    SetDrawOpacity(1);
    SetDrawTransform(0, 1, 1);
    SetClearColor(0, 0, 0);
    SelectFont(nullptr);
}

// A back buffer of the given size, black, with the starting draw state.
class Canvas : public ::testing::Test {
protected:
    static constexpr int W = 800, H = 600;
    void SetUp() override {
        render::resize_back_buffer(W, H);
        reset_draw_state();
    }
    static std::uint32_t at(int x, int y) {
        const render::Surface& b = render::back_buffer();
        return b.pixels[static_cast<size_t>(y) * b.width + x];
    }
    static void put(int x, int y, std::uint32_t v) {
        render::Surface& b = render::back_buffer();
        b.pixels[static_cast<size_t>(y) * b.width + x] = v;
    }
    static void fill(std::uint32_t v) {
        render::Surface& b = render::back_buffer();
        std::fill_n(b.pixels, static_cast<size_t>(b.width) * b.height, v);
    }
    // Pixels that differ from v.
    static int count_not(std::uint32_t v) {
        const render::Surface& b = render::back_buffer();
        int n = 0;
        for (int i = 0; i < b.width * b.height; ++i) n += b.pixels[i] != v;
        return n;
    }
};

// A one-frame image holding pixels (w x h, row by row).
inline Image image_from(const std::vector<std::uint32_t>& pixels, int w, int h, int flags = 0) {
    Image image = CreateBlankImage(w, h, 1, flags);
    image->frames[0].pixels = pixels;
    image->frames[0].changed();
    return image;
}

inline std::uint32_t pixel_of(const Image& image, int x, int y, int frame = 0) {
    return image->frames[static_cast<size_t>(frame)].pixels[static_cast<size_t>(y) * image->width + x];
}

inline int channel(std::uint32_t px, int shift) { return static_cast<int>((px >> shift) & 255u); }

// Each channel of a within tolerance of b.
inline ::testing::AssertionResult near_pixel(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift <= 24; shift += 8)
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << a << " is not within " << std::dec << tolerance << " of 0x"
                   << std::hex << b;
    return ::testing::AssertionSuccess();
}

// A folder of its own for each test's files, emptied first.
inline std::string temp_folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                (std::string("parlour_render_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A whole file's bytes, and a file written with the given bytes.
inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
inline void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace render_test
