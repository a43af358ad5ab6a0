// The asset tool's toolkit: pictures drawn with the platform's own renderer, the writers for
// PNG, BMP, WAV and Ogg Vorbis, the JPEG reader and writer and the picture resampling used for
// photographs, and the registry of per-game generators.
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

// A colour with fractional channels, for mixing and shading before it is stored.
struct Rgb {
    double r = 0, g = 0, b = 0;
};
inline Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb scale(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb rgb_of(std::uint32_t p) {
    return {double((p >> 16) & 255), double((p >> 8) & 255), double(p & 255)};
}
// The colour as an opaque pixel, each channel rounded and kept within floor..255 (a floor above
// 0 keeps it from pure black, which masked pictures treat as transparent).
std::uint32_t opaque_pixel(Rgb c, int floor = 0);

// While a picture is the target, FillRect, FillOval, DrawImageFrame, DrawTextAt ... draw into it
// with the current draw state. end_drawing() returns the renderer to the back buffer.
void begin_drawing(Picture& picture);
void end_drawing();

// A colour emoji of the system's emoji font (fonts-noto-color-emoji): its one bitmap strike,
// 136 x 128 whatever size is asked, with straight alpha; the drawing lies in the central
// 128 x 128 (emoji_drawing). Throws when the font or the glyph is
// missing, so the build stops rather than ship a blank picture.
Picture render_emoji(std::uint32_t code_point);
constexpr int emoji_drawing_x = 4, emoji_drawing_size = 128;

// The committed licence text of a Debian package (tools/assets/licences/<package>.txt), as
// licences/<package>.txt below the output folder.
void copy_licence(const std::string& package, const std::string& out);
// The credit of the emoji pictures, with the font package's copyright and the licence text,
// as licences/emoji.txt below the output folder.
void write_emoji_credit(const std::string& out);


// Signed distance from (px, py) to the rectangle [x0, x1] x [y0, y1] with corners rounded by
// radius: negative inside. clamp(0.5 - distance, 0, 1) is an anti-aliased cover.
double rounded_rect_distance(double px, double py, double x0, double y0, double x1, double y1,
                             double radius);

// The ink of a text drawn at (0, 0) in the selected font: the first and last columns and rows
// it covers, found by drawing it (-1 for the last ones when it covers nothing).
struct Bounds {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
Bounds ink_bounds(const std::string& text);

// An image handle holding a copy of the picture (to draw one picture into another).
Image to_image(const Picture& picture, int flags = 0);

// Writers; folders on the way are created. They throw std::runtime_error on failure.
void write_png(const Picture& picture, const std::string& path);   // RGBA, or RGB when opaque
void write_bmp(const Picture& picture, const std::string& path);   // 24-bit, alpha dropped
void write_wav(const std::vector<float>& samples, int rate, const std::string& path);   // mono 16-bit, -1..1
void write_ogg(const std::vector<float>& left, const std::vector<float>& right, int rate,
               const std::string& path);                            // stereo Ogg Vorbis
// JPEG: read as an opaque picture (grey or colour); written as 8-bit YCbCr at quality 1..100.
Picture read_jpeg(const std::string& path);
void write_jpeg(const Picture& picture, const std::string& path, int quality);
void copy_file(const std::string& from, const std::string& to);
void make_folders(const std::string& path);   // like mkdir -p

// ---- Resampling -------------------------------------------------------------------------------

// The rectangle (x, y, width, height) of a picture; it must lie inside it.
Picture crop(const Picture& picture, int x, int y, int width, int height);
// The largest rectangle of the aspect aspect_w : aspect_h inside the picture, placed so that its
// centre lies as near (centre_x, centre_y) as fits (fractions of the picture's size).
Picture crop_to_aspect(const Picture& picture, int aspect_w, int aspect_h, double centre_x,
                       double centre_y);
// An area (box) downscale: every new pixel is the mean of the source area it covers, partly
// covered pixels weighted by their share, colour weighted by alpha. Not larger than the source.
Picture downscale_area(const Picture& picture, int width, int height);

// ---- Photographs ------------------------------------------------------------------------------

// The path of a photograph the photograph tool committed (name as "lumera/garden.jpg").
std::string committed_photo(const std::string& name);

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
