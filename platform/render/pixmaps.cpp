// Plain pixel copies of the target: capture, bilinear resize and PNG writing with libpng.
#include "frame_memo.h"
#include "renderer.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

// Copies pixels between the render target, pixmaps in memory and PNG files. Capture reads a
// rectangle of the current target into a new pixmap, resize builds a second pixmap from a first
// and leaves that one unchanged, and saving reorders the pixels into bytes for libpng. Resize and
// save both accept a null pixmap and answer with null or 0, so a refused capture can be passed
// along unchecked. Pixels stay 0xAARRGGBB words in rows without padding until they are saved.
Pixmap CaptureToPixmap(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0 || (long long)width * height > (1LL << 28)) return nullptr;
    auto pixmap = std::make_shared<PixmapData>();
    pixmap->width = width;
    pixmap->height = height;
    // Zero is transparent black, and it is what remains wherever the rectangle reaches outside the
    // target or the target has no pixels.
    pixmap->pixels.assign(std::size_t(width) * height, 0u);
    render::catch_up();
    const render::Surface& t = render::target();
    if (!t.pixels) return pixmap;
    for (int row = 0; row < height; ++row) {
        // Summed as long long, since y + row could overflow an int for a rectangle placed near the
        // int limits.
        long long sy = (long long)y + row;
        if (sy < 0 || sy >= t.height) continue;
        for (int col = 0; col < width; ++col) {
            long long sx = (long long)x + col;
            if (sx >= 0 && sx < t.width)
                pixmap->pixels[std::size_t(row) * width + col] = t.pixels[sy * t.width + sx];
        }
    }
    return pixmap;
}

Pixmap ResizePixmapBilinear(const Pixmap& pixmap, int width, int height) {
    if (!pixmap || pixmap->width <= 0 || pixmap->height <= 0 || width <= 0 || height <= 0 ||
        (long long)width * height > (1LL << 28))
        return nullptr;
    auto out = std::make_shared<PixmapData>();
    out->width = width;
    out->height = height;
    out->pixels.resize(std::size_t(width) * height);
    const int sw = pixmap->width, sh = pixmap->height;
    // Source pixels per output pixel. Centres are mapped to centres: widening 2 pixels to 4 gives
    // kx = 0.5 and positions -0.25, 0.25, 0.75 and 1.25, clamped to 0 and 1 at the ends, so
    // channel values 0 and 200 become 0, 50, 150, 200.
    const double kx = double(sw) / width, ky = double(sh) / height;
    for (int y = 0; y < height; ++y) {
        double fy = std::clamp((y + 0.5) * ky - 0.5, 0.0, double(sh - 1));
        // On the last row y1 falls back to y0, which keeps the read inside the source.
        int y0 = int(fy), y1 = std::min(y0 + 1, sh - 1);
        double wy = fy - y0;
        for (int x = 0; x < width; ++x) {
            double fx = std::clamp((x + 0.5) * kx - 0.5, 0.0, double(sw - 1));
            int x0 = int(fx), x1 = std::min(x0 + 1, sw - 1);
            double wx = fx - x0;
            std::uint32_t q00 = pixmap->pixels[std::size_t(y0) * sw + x0];
            std::uint32_t q01 = pixmap->pixels[std::size_t(y0) * sw + x1];
            std::uint32_t q10 = pixmap->pixels[std::size_t(y1) * sw + x0];
            std::uint32_t q11 = pixmap->pixels[std::size_t(y1) * sw + x1];
            std::uint32_t px = 0;
            // Each byte, alpha included, is blended by itself. The weights add up to 1, so a
            // rounded result stays within 255 and cannot spill into the next channel.
            for (int shift = 0; shift <= 24; shift += 8) {
                double top = ((q00 >> shift) & 255u) * (1 - wx) + ((q01 >> shift) & 255u) * wx;
                double bottom = ((q10 >> shift) & 255u) * (1 - wx) + ((q11 >> shift) & 255u) * wx;
                px |= std::uint32_t(std::lround(top * (1 - wy) + bottom * wy)) << shift;
            }
            out->pixels[std::size_t(y) * width + x] = px;
        }
    }
    return out;
}

namespace {

// libpng reports errors by longjmp: everything with a destructor is made before the jump point.
bool write_png(const char* path, int width, int height, int level, std::vector<png_bytep>& rows) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Set only once png_write_end has returned, so an error jump lands in the cleanup below with
    // it still false.
    volatile bool ok = false;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, level);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Closing flushes buffered data, so a full disk may show only here.
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

}  // namespace

int SavePixmapAsPng(const Pixmap& pixmap, const std::string& path, int level) {
    if (!pixmap || pixmap->width <= 0 || pixmap->height <= 0 || level < 0 || level > 9) return 0;
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    std::vector<png_byte> bytes(std::size_t(pixmap->width) * pixmap->height * 4);
    // Relies on pixels holding exactly width * height entries, the size bytes was given.
    // 0x80FF4020 is stored as FF 40 20 80.
    for (std::size_t i = 0; i < pixmap->pixels.size(); ++i) {
        std::uint32_t px = pixmap->pixels[i];
        bytes[4 * i] = png_byte(px >> 16);
        bytes[4 * i + 1] = png_byte(px >> 8);
        bytes[4 * i + 2] = png_byte(px);
        bytes[4 * i + 3] = png_byte(px >> 24);
    }
    std::vector<png_bytep> rows(std::size_t(pixmap->height));
    // The rows point into bytes, which must not be resized before write_png returns.
    for (int y = 0; y < pixmap->height; ++y) rows[std::size_t(y)] = &bytes[std::size_t(y) * pixmap->width * 4];
    return write_png(native.c_str(), pixmap->width, pixmap->height, level, rows) ? 1 : 0;
}
