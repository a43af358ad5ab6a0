// Filled rectangles, lines and ovals in the draw colour, under the blend mode, opacity and clip.
#include "frame_memo.h"
#include "renderer.h"

#include <algorithm>
#include <cstdlib>

using render::Rect;

// Turns rectangles, lines and ovals with float coordinates into pixel spans. The public functions
// at the end only pack their four numbers into a Draw and pass it to render::draw; the functions
// ending in _now do the pixel work. Those ignore a shape with a non-finite coordinate and cut it
// to the clip themselves, because fill_rect and fill_span leave clipping to the caller.
void render::fill_rect_now(float x, float y, float width, float height) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height))
        return;
    // x must move before width changes sign: x = 10, width = -4 becomes x = 6, width = 4.
    if (width < 0) x += width, width = -width;
    if (height < 0) y += height, height = -height;
    Rect c = render::clip();
    // A pixel is covered when its centre lies in [x, x + width): x = 1.5 with width 2 fills pixels
    // 1 and 2.
    int x0 = std::max(c.x0, render::first_pixel(std::max(double(x), -1e9)));
    int x1 = std::min(c.x1, render::first_pixel(std::min(double(x) + width, 1e9)));
    int y0 = std::max(c.y0, render::first_pixel(std::max(double(y), -1e9)));
    int y1 = std::min(c.y1, render::first_pixel(std::min(double(y) + height, 1e9)));
    render::fill_rect(x0, y0, x1, y1);
}

void render::line_now(float x1, float y1, float x2, float y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    // Floor rather than a plain cast, which would send both -0.5 and 0.5 to pixel 0. The clamp
    // keeps the cast and the error sums below within int.
    auto to_int = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e8f, 1e8f))); };
    int ax = to_int(x1), ay = to_int(y1), bx = to_int(x2), by = to_int(y2);
    Rect c = render::clip();
    if (std::max(ax, bx) < c.x0 || std::min(ax, bx) >= c.x1 || std::max(ay, by) < c.y0 ||
        std::min(ay, by) >= c.y1)
        return;
    // Bresenham, both ends included, each pixel once (so translucent lines stay even).
    int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    int step_x = ax < bx ? 1 : -1, step_y = ay < by ? 1 : -1;
    // From (0,0) to (3,1), err starts at 3 - 1 = 2 and the walk visits (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy;
    for (;;) {
        // Testing each pixel, instead of cutting the ends to the clip, keeps the line's pixels the
        // same under every clip.
        if (ax >= c.x0 && ax < c.x1 && ay >= c.y0 && ay < c.y1) render::fill_span(ay, ax, ax + 1);
        // Checked after drawing, so a line whose ends share a pixel still draws it.
        if (ax == bx && ay == by) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, ax += step_x;
        if (e2 <= dx) err += dx, ay += step_y;
    }
}

void render::oval_now(float x, float y, float width, float height) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height))
        return;
    if (width < 0) x += width, width = -width;
    if (height < 0) y += height, height = -height;
    // A zero height would make the division by ry below meaningless.
    if (width == 0 || height == 0) return;
    // Pixels whose centres lie inside the ellipse inscribed in the rectangle.
    double rx = width / 2.0, ry = height / 2.0, cx = x + rx, cy = y + ry;
    Rect c = render::clip();
    int y0 = std::max(c.y0, render::first_pixel(std::max(double(y), -1e9)));
    int y1 = std::min(c.y1, render::first_pixel(std::min(double(y) + height, 1e9)));
    for (int yy = y0; yy < y1; ++yy) {
        // The row centre's distance from the middle, in units of ry. In a 4 x 4 oval at the
        // origin, row 0 has t = -0.75 and half = 1.32, which fills pixels 1 and 2; row 1 fills 0
        // to 3.
        double t = (yy + 0.5 - cy) / ry;
        double q = 1.0 - t * t;
        if (q <= 0) continue;
        double half = rx * std::sqrt(q);
        int x0 = std::max(c.x0, render::first_pixel(std::max(cx - half, -1e9)));
        int x1 = std::min(c.x1, render::first_pixel(std::min(cx + half, 1e9)));
        render::fill_span(yy, x0, x1);
    }
}

void FillRect(float x, float y, float width, float height) {
    render::draw(render::Draw::shape(render::Draw::Kind::rect, x, y, width, height));
}

// The last two numbers are the second end point here, not a size.
void DrawLineSegment(float x1, float y1, float x2, float y2) {
    render::draw(render::Draw::shape(render::Draw::Kind::line, x1, y1, x2, y2));
}

void FillOval(float x, float y, float width, float height) {
    render::draw(render::Draw::shape(render::Draw::Kind::oval, x, y, width, height));
}
