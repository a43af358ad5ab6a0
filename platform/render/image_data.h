// The records behind the platform's image, font and pixmap handles, shared inside the renderer.
#pragma once

#include "platform.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace render {

// How a block of pixels uses alpha; lets the blitter skip per-pixel work.
enum class AlphaKind { opaque, binary, blended };   // all 255 / only 0 and 255 / anything

AlphaKind classify_alpha(const std::uint32_t* pixels, std::size_t count);

// A number never given out before (on any thread): it names the contents of a frame or a font,
// so that draws of the same contents are known the same even after the memory is reused.
inline std::uint64_t new_serial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// The memory every image of the program holds, loaded or made, is kept within one budget; an
// image past it is not made. A share is what one image (or a picture being decoded) holds of
// it, given back when the share goes.
constexpr std::size_t default_image_budget = std::size_t(512) << 20;

class budget_share {
public:
    budget_share() = default;
    budget_share(budget_share&& other) noexcept : bytes_(other.bytes_) { other.bytes_ = 0; }
    budget_share& operator=(budget_share&& other) noexcept;
    budget_share(const budget_share&) = delete;
    budget_share& operator=(const budget_share&) = delete;
    ~budget_share() { give_back(); }
    bool take(std::size_t bytes);   // false, taking nothing, when the budget cannot hold them
    void give_back();

private:
    std::size_t bytes_ = 0;
};

std::size_t image_bytes_held();                  // by every share at this moment
std::size_t set_image_budget(std::size_t bytes);   // for tests; gives the budget before

// A box-filtered copy of a frame at half the size of the one before, premultiplied and framed
// by its edge pixels like Frame::premultiplied.
struct Level {
    int width = 0, height = 0;
    std::vector<std::uint32_t> framed;   // (width + 2) x (height + 2)
};

struct Frame {
    std::vector<std::uint32_t> pixels;   // 0xAARRGGBB straight alpha, width x height
    AlphaKind alpha = AlphaKind::blended;
    // Premultiplied copy framed by its edge pixels, for bilinear sampling; made on first use,
    // cleared when the pixels change.
    mutable std::vector<std::uint32_t> premultiplied;
    // Mipmapped images only: the halved levels (half, quarter, ... down to one pixel), made as
    // far as a minified draw first needs them, cleared when the pixels change.
    mutable std::vector<Level> levels;
    // Per row, the columns [first, last) outside which every pixel is fully transparent, for
    // drawing only what shows; made on first use, cleared when the pixels change.
    struct Ink {
        int first = 0, last = 0;
    };
    mutable std::vector<Ink> ink;
    // The samples of a scaled draw made again unchanged (a picture shown shrunk on every frame):
    // what it took from the frame, row by row, so that the next identical draw only blends them.
    struct Samples {
        std::array<double, 16> key{};         // the draw's place, scale, clip and sampling
        bool ready = false;                   // pixels hold the samples of the draw in key
        std::vector<std::uint32_t> pixels;    // the rows of samples, one after another
        std::vector<std::uint8_t> taken;      // per row: 1 where the row was drawn
    };
    mutable Samples samples;
    std::uint64_t serial = new_serial();   // new whenever the pixels change
    void changed() { changed(classify_alpha(pixels.data(), pixels.size())); }
    // The same when how the pixels use alpha is already known.
    void changed(AlphaKind kind) {
        serial = new_serial();
        alpha = kind;
        premultiplied.clear();
        levels.clear();
        ink.clear();
        samples = {};
    }
};

// A rendered string: white text whose alpha is the glyph coverage, tinted when drawn.
struct TextBitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    AlphaKind alpha = AlphaKind::blended;
};

}  // namespace render

struct ImageData {
    int width = 0, height = 0;
    int flags = 0;
    int handle_x = 0, handle_y = 0;
    std::vector<render::Frame> frames;
    render::budget_share share;   // the frames' pixels
    mutable std::uint64_t put_off_in = 0;   // a draw of it was put off in this batch (frame_memo.h)
    ImageData() = default;
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;
    ~ImageData();
};

struct FontData {
    _TTF_Font* font = nullptr;           // null: the built-in bitmap font
    bool smooth = true;
    int height = 0;
    // Recently drawn strings, newest first; games redraw the same texts every frame.
    std::list<std::pair<std::string, render::TextBitmap>> recent;
    std::unordered_map<std::string, decltype(recent)::iterator> by_text;
    std::size_t cached_pixels = 0;
    std::uint64_t serial = render::new_serial();
    std::uint64_t put_off_in = 0;   // a draw in it was put off in this batch (frame_memo.h)
    ~FontData();
};

struct PixmapData {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;   // 0xAARRGGBB
};
