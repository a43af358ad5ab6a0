// The record of each frame's draws, and the putting off of draws while a frame repeats the last.
#include "frame_memo.h"

#include "target.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace render {

Draw Draw::shape(Kind kind, float x, float y, float x2, float y2) {
    Draw d;
    d.kind = kind;
    d.x = x, d.y = y, d.x2 = x2, d.y2 = y2;
    return d;
}

Draw Draw::text_in(FontData& font, const std::string& text, float x, float y) {
    Draw d = shape(Kind::text, x, y, 0, 0);
    d.text = text;
    d.font = &font;
    d.font_serial = font.serial;
    return d;
}

Draw Draw::image_frame(const ImageData& image, int frame, float x, float y) {
    Draw d = shape(Kind::image, x, y, 0, 0);
    d.image = &image;
    d.frame = frame;
    d.frame_serial = image.frames[std::size_t(frame)].serial;
    d.width = image.width, d.height = image.height, d.flags = image.flags;
    d.handle_x = image.handle_x, d.handle_y = image.handle_y;
    return d;
}

bool Draw::same_as(const Draw& o) const {
    if (kind != o.kind || !(state == o.state) || !(clip == o.clip) || x != o.x || y != o.y ||
        x2 != o.x2 || y2 != o.y2)
        return false;
    switch (kind) {
        case Kind::text:
            return font_serial == o.font_serial && text == o.text;
        case Kind::image:
            return frame_serial == o.frame_serial && frame == o.frame && width == o.width &&
                   height == o.height && flags == o.flags && handle_x == o.handle_x &&
                   handle_y == o.handle_y;
        default:
            return true;
    }
}

namespace {

// A frame of more draws than this is drawn as it comes and not recorded.
constexpr std::size_t most_recorded = 20000;

enum class Stage {
    unbegun,     // no draw into the back buffer since the frame began
    repeating,   // every draw so far repeats the last frame's, and is put off
    drawing,     // draws are made as they come
};

struct Memo {
    Stage stage = Stage::unbegun;
    std::vector<Draw> last;       // the frame before, when it can be repeated
    bool last_repeatable = false;
    std::vector<Draw> now;        // this frame's draws so far, while it may be repeated later
    bool now_repeatable = false;
    // Numbers the batches of draws put off, so that a font or image known to be in one
    // tells whether it still is.
    std::uint64_t batch = 1;
};

Memo memo;

// Whether d leaves the whole back buffer the same whatever it held: a clear, or an opaque
// rectangle or picture over all of it, unturned and unscaled.
bool covers_buffer(const Draw& d) {
    if (d.kind == Draw::Kind::clear) return true;
    const DrawState& s = d.state;
    if ((s.blend != BlendMasked && s.blend != BlendSolid) || s.opacity != 1.0f) return false;
    double left, top, right, bottom;
    if (d.kind == Draw::Kind::rect) {
        if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.x2) || !std::isfinite(d.y2))
            return false;
        left = std::fmin(d.x, double(d.x) + d.x2), right = std::fmax(d.x, double(d.x) + d.x2);
        top = std::fmin(d.y, double(d.y) + d.y2), bottom = std::fmax(d.y, double(d.y) + d.y2);
    } else if (d.kind == Draw::Kind::image) {
        if (s.rotation != 0.0f || s.scale_x != 1.0f || s.scale_y != 1.0f ||
            d.image->frames[std::size_t(d.frame)].alpha != AlphaKind::opaque)
            return false;
        left = first_pixel(double(d.x) - d.handle_x), top = first_pixel(double(d.y) - d.handle_y);
        right = left + d.width, bottom = top + d.height;
    } else {
        return false;
    }
    const Surface& t = drawn_back_buffer();
    const Rect c = clip();
    return c == Rect{0, 0, t.width, t.height} && first_pixel(left) <= 0 && first_pixel(top) <= 0 &&
           first_pixel(right) >= t.width && first_pixel(bottom) >= t.height;
}

void make(Draw& d) {
    switch (d.kind) {
        case Draw::Kind::clear: clear_now(); break;
        case Draw::Kind::rect: fill_rect_now(d.x, d.y, d.x2, d.y2); break;
        case Draw::Kind::line: line_now(d.x, d.y, d.x2, d.y2); break;
        case Draw::Kind::oval: oval_now(d.x, d.y, d.x2, d.y2); break;
        case Draw::Kind::text: text_now(*d.font, d.text, d.x, d.y); break;
        case Draw::Kind::image: image_now(*d.image, d.frame, d.x, d.y); break;
    }
}

// The fonts and images of the draws put off are no longer needed by them.
void end_batch() {
    ++memo.batch;
    for (Draw& d : memo.now) d.font = nullptr, d.image = nullptr;
}

// Makes every draw of the frame so far, each under the state and clip it was called with; from
// here on the frame is drawn as it comes.
void make_put_off() {
    if (memo.stage != Stage::repeating) return;
    memo.stage = Stage::drawing;
    const DrawState state_now = state();
    const ClipSetting clip_now = clip_setting();
    for (Draw& d : memo.now) {
        state() = d.state;
        restore_clip(d.clip);
        make(d);
    }
    state() = state_now;
    restore_clip(clip_now);
    end_batch();
}

}  // namespace

void draw(Draw d) {
    if (!target_is_back_buffer() || !drawn_back_buffer().pixels) {
        make(d);
        return;
    }
    d.state = state();
    d.clip = clip_setting();
    if (memo.stage == Stage::unbegun) {
        memo.now_repeatable = covers_buffer(d);
        memo.stage = memo.now_repeatable && memo.last_repeatable ? Stage::repeating : Stage::drawing;
    }
    if (memo.now_repeatable && memo.now.size() == most_recorded) {
        make_put_off();
        memo.now_repeatable = false;
        memo.now.clear();
    }
    if (!memo.now_repeatable) {
        make(d);
        return;
    }
    memo.now.push_back(std::move(d));
    Draw& added = memo.now.back();
    if (memo.stage == Stage::repeating) {
        const std::size_t i = memo.now.size() - 1;
        if (i < memo.last.size() && added.same_as(memo.last[i])) {
            if (added.font) added.font->put_off_in = memo.batch;
            if (added.image) added.image->put_off_in = memo.batch;
            return;
        }
        make_put_off();   // makes the new draw too
        return;
    }
    make(added);
    added.font = nullptr;
    added.image = nullptr;
}

void catch_up() { make_put_off(); }

void forget_frames() {
    make_put_off();
    memo.last.clear();
    memo.last_repeatable = false;
    if (memo.stage != Stage::unbegun) {
        memo.now.clear();
        memo.now_repeatable = false;
    }
}

void new_back_buffer() {
    forget_frames();
    memo.now.clear();
    memo.now_repeatable = false;
    memo.stage = Stage::unbegun;
}

bool end_frame() {
    const bool repeated = memo.stage == Stage::repeating && memo.now.size() == memo.last.size();
    if (repeated) {
        end_batch();   // last already holds the same draws
    } else {
        make_put_off();
        memo.last_repeatable = memo.stage != Stage::unbegun && memo.now_repeatable;
        memo.last.swap(memo.now);
    }
    memo.now.clear();
    memo.now_repeatable = false;
    memo.stage = Stage::unbegun;
    return repeated;
}

void releasing(std::uint64_t put_off_in) {
    // Pictures decoded on other threads and dropped there were never drawn (0).
    if (put_off_in != 0 && put_off_in == memo.batch && memo.stage == Stage::repeating) make_put_off();
}

}  // namespace render
