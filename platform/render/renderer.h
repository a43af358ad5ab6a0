// The renderer's internal interface: the draw state, the current target and its clip, and the
// blitters that images, text and shapes share.
#pragma once

#include "image_data.h"
#include "render/target.h"

#include <cmath>
#include <cstdint>

namespace render {

struct DrawState {
    int r = 255, g = 255, b = 255;
    int blend = BlendMasked;
    float opacity = 1.0f;
    float rotation = 0.0f;                // degrees, clockwise on screen
    float scale_x = 1.0f, scale_y = 1.0f;
    std::uint32_t clear = 0xFF000000u;
    bool operator==(const DrawState&) const = default;
};

DrawState& state();

// Half-open pixel rectangle.
struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const Rect&) const = default;
};

// The clip rectangle as set, before it meets the target: all of it (whole), or rect.
struct ClipSetting {
    Rect rect;
    bool whole = true;
    bool operator==(const ClipSetting&) const = default;
};

Surface& target();
bool target_is_back_buffer();
Rect clip();                              // the clip rectangle within the current target
ClipSetting clip_setting();
void restore_clip(const ClipSetting& setting);

// The first pixel whose centre lies at or right of v: edges at v cover pixels from here.
inline int first_pixel(double v) {
    return static_cast<int>(std::ceil(std::fmax(std::fmin(v, 1e9), -1e9) - 0.5));
}

// A block of source pixels to draw.
struct Pixels {
    const std::uint32_t* data = nullptr;
    int width = 0, height = 0;
    AlphaKind alpha = AlphaKind::blended;
    const Frame* frame = nullptr;         // the image frame they belong to, if any
};

// Draws src with its top-left pixel at (x, y), untransformed, under the current colour (as a
// tint), blend mode, opacity and clip.
void blit(const Pixels& src, int x, int y);
// Draws src with its handle (hx, hy) at (x, y) under the current scale and rotation as well.
// filtered: bilinear samples. mipmapped: shrunk to half or less, it is sampled from the halved
// level of its frame that fits, so every source pixel counts and nothing flickers.
void draw_transformed(const Pixels& src, bool filtered, bool mipmapped, double x, double y, int hx,
                      int hy);
// Fills the spans [x0, x1) of row y with the draw colour under the current mode and opacity;
// the caller clips.
void fill_span(int y, int x0, int x1);
// The same for the rows [y0, y1).
void fill_rect(int x0, int y0, int x1, int y1);

}  // namespace render
