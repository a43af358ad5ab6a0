// The draw state, the back buffer and the current drawing target with its clip rectangle.
#include "frame_memo.h"
#include "renderer.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace render {
namespace {

// Keeps one shared drawing state that the setters below change and the drawing code reads through
// state(), target() and clip(). Setters bring colours, opacity and blend mode into range as they
// store them, whereas the clip rectangle is stored as given and cut to the target on each call of
// clip(). Changing the target discards the clip, so a clip has to be set after the target it is
// meant for.
DrawState g_state;
std::vector<std::uint32_t> g_back_pixels;
Surface g_back;
Surface* g_target = nullptr;              // null: the back buffer
ClipSetting g_clip;                       // as set; intersected with the target when used

int clamp_channel(int v) { return std::clamp(v, 0, 255); }

}  // namespace

DrawState& state() { return g_state; }

Surface& target() { return g_target ? *g_target : g_back; }
bool target_is_back_buffer() { return g_target == nullptr || g_target == &g_back; }

Rect clip() {
    const Surface& t = target();
    if (g_clip.whole) return {0, 0, t.width, t.height};
    const Rect& c = g_clip.rect;
    // On a 640 x 480 target, a clip from x 600 to 700 comes back as 600 to 640. One lying wholly
    // outside would come out inverted, so it is returned as the zero rectangle instead.
    Rect r{std::max(c.x0, 0), std::max(c.y0, 0), std::min(c.x1, t.width), std::min(c.y1, t.height)};
    if (r.empty()) return {};
    return r;
}

ClipSetting clip_setting() { return g_clip; }
void restore_clip(const ClipSetting& setting) { g_clip = setting; }

void set_target(Surface* surface) {
    // The back buffer is stored as null, so passing its address acts like passing nullptr and
    // leaves the frame record alone.
    if (surface == &g_back) surface = nullptr;
    // Drawing elsewhere may change pictures that draws put off use.
    if (surface) forget_frames();
    g_target = surface;
    g_clip.whole = true;
}

void resize_back_buffer(int width, int height) {
    new_back_buffer();
    width = std::max(width, 0);
    height = std::max(height, 0);
    g_back_pixels.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
    // assign may move the storage, so the surface must be pointed at it again after every resize.
    g_back.pixels = g_back_pixels.empty() ? nullptr : g_back_pixels.data();
    g_back.width = width;
    g_back.height = height;
    // A clip set on a picture in memory survives the resize, as that target's size has not
    // changed.
    if (target_is_back_buffer()) g_clip.whole = true;
}

Surface& back_buffer() {
    forget_frames();
    return g_back;
}

const Surface& drawn_back_buffer() { return g_back; }

}  // namespace render

using render::g_state;

void SetDrawColor(int r, int g, int b) {
    g_state.r = render::clamp_channel(r);
    g_state.g = render::clamp_channel(g);
    g_state.b = render::clamp_channel(b);
}

DrawColor GetDrawColor() { return {g_state.r, g_state.g, g_state.b}; }

void SetBlendMode(int mode) {
    // A mode outside the range is ignored and the previous one stays in force.
    if (mode >= BlendMasked && mode <= BlendShade) g_state.blend = mode;
}

int GetBlendMode() { return g_state.blend; }

void SetDrawOpacity(float opacity) {
    // NaN is tested first because std::clamp would pass it through unchanged.
    g_state.opacity = std::isnan(opacity) ? 0.0f : std::clamp(opacity, 0.0f, 1.0f);
}

float GetDrawOpacity() { return g_state.opacity; }

void SetDrawRotation(float degrees) { g_state.rotation = degrees; }

void SetDrawScale(float x, float y) {
    g_state.scale_x = x;
    g_state.scale_y = y;
}

void SetDrawTransform(float degrees, float x_scale, float y_scale) {
    g_state.rotation = degrees;
    g_state.scale_x = x_scale;
    g_state.scale_y = y_scale;
}

void SetClearColor(int r, int g, int b) {
    // Alpha is fixed at 255: (300, 128, -5) clamps to (255, 128, 0) and is stored as 0xFFFF8000.
    g_state.clear = 0xFF000000u | (std::uint32_t(render::clamp_channel(r)) << 16) |
                    (std::uint32_t(render::clamp_channel(g)) << 8) |
                    std::uint32_t(render::clamp_channel(b));
}

void render::clear_now() {
    Surface& t = target();
    // Fills the whole target whatever the clip, with the clear colour held at the time of this
    // call.
    if (t.pixels) std::fill_n(t.pixels, static_cast<std::size_t>(t.width) * t.height, g_state.clear);
}

void ClearScreen() { render::draw(render::Draw::shape(render::Draw::Kind::clear, 0, 0, 0, 0)); }

void SetClipRect(int x, int y, int width, int height) {
    // The far edges are summed wide: a rectangle reaching past the int range ends at its edge.
    auto far_edge = [](int start, int extent) {
        // A negative extent counts as 0 and gives an empty clip, while start 2147483000 with
        // extent 1000 ends at INT_MAX, 2147483647.
        return static_cast<int>(std::min<long long>(INT_MAX, (long long)start + std::max(extent, 0)));
    };
    render::g_clip = {{x, y, far_edge(x, width), far_edge(y, height)}, false};
}
