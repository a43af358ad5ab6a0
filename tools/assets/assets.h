// The asset tool's toolkit: pictures drawn with the platform's own renderer, the writers for
// PNG, BMP, WAV and Ogg Vorbis, and the registry of per-game generators.
#pragma once

#include "platform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assets {

// A picture in memory, 0xAARRGGBB with straight alpha; starts transparent black.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    Picture() = default;
    Picture(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    std::uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

constexpr std::uint32_t argb(int a, int r, int g, int b) {
    return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// While a picture is the target, FillRect, FillOval, DrawImageFrame, DrawTextAt ... draw into it
// with the current draw state. end_drawing() returns the renderer to the back buffer.
void begin_drawing(Picture& picture);
void end_drawing();

// A colour emoji of the system's emoji font (fonts-noto-color-emoji): its one bitmap strike,
// 136 x 128 whatever size is asked, with straight alpha. Throws when the font or the glyph is
// missing, so the build stops rather than ship a blank picture.
Picture render_emoji(std::uint32_t code_point);

// The credit of the emoji pictures, with the font package's copyright and the licence text,
// as licences/emoji.txt below the output folder.
void write_emoji_credit(const std::string& out);

// The picture resampled to width x height by averaging every source pixel under each target
// pixel, weighted by its opacity (so transparent pixels lend no colour to the edges).
Picture scale_area(const Picture& picture, int width, int height);

// Signed distance from (px, py) to the rectangle [x0, x1] x [y0, y1] with corners rounded by
// radius: negative inside. clamp(0.5 - distance, 0, 1) is an anti-aliased cover.
double rounded_rect_distance(double px, double py, double x0, double y0, double x1, double y1,
                             double radius);

// An image handle holding a copy of the picture (to draw one picture into another).
Image to_image(const Picture& picture, int flags = 0);

// Writers; folders on the way are created. They throw std::runtime_error on failure.
void write_png(const Picture& picture, const std::string& path);   // RGBA, or RGB when opaque
void write_bmp(const Picture& picture, const std::string& path);   // 24-bit, alpha dropped
void write_wav(const std::vector<float>& samples, int rate, const std::string& path);   // mono 16-bit, -1..1
void write_ogg(const std::vector<float>& left, const std::vector<float>& right, int rate,
               const std::string& path);                            // stereo Ogg Vorbis
void copy_file(const std::string& from, const std::string& to);
void make_folders(const std::string& path);   // like mkdir -p

// The generators: each writes its files below the output folder (build/bin).
using Generator = std::function<void(const std::string& out)>;
struct Registration {
    Registration(const char* name, Generator generator);
};
#define ASSET_GENERATOR(name)                                                            \
    static void generate_##name(const std::string& out);                                 \
    static ::assets::Registration registration_##name(#name, generate_##name);          \
    static void generate_##name(const std::string& out)

}  // namespace assets
