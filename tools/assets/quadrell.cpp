// Quadrell's pictures: the given and the player's digit tiles, the board's grid with its 81
// wells, and the soft glow of a placement.
#include "assets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using assets::argb;
using assets::Picture;

constexpr int ss = 4;  // supersampling: shapes are drawn ss times larger and averaged down

using assets::mix;
using assets::Rgb;

int channel(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

void colour(Rgb c) { SetDrawColor(channel(c.r), channel(c.g), channel(c.b)); }

// ---- Palette: slate board, warm given tiles, cool player's tiles ------------------------------

constexpr Rgb frame_light{150, 162, 196}, frame{112, 124, 160}, frame_dark{74, 84, 114};
constexpr Rgb thin_line{66, 76, 104};
constexpr Rgb well{30, 34, 50}, well_shadow{16, 18, 28}, well_lip{52, 58, 80};
// The screen's ground, which the game clears to: a tile's margin and corners are painted in it,
// so fanned tiles on the ground part by a clean gap, and every well of the grid is ringed by it,
// so a tile sits in its well without a seam.
constexpr Rgb ground{40, 40, 40};
constexpr int tile_margin = 3;   // the ground round a tile's body, in final pixels
constexpr int body_radius = 6;

struct TileLook {
    Rgb face, highlight, shade, rim, ink, emboss;
};
constexpr TileLook given_look{{255, 220, 132}, {255, 244, 204}, {210, 156, 62}, {150, 100, 34},
                              {86, 44, 12}, {255, 246, 214}};
constexpr TileLook player_look{{150, 214, 255}, {224, 244, 255}, {80, 146, 220}, {44, 96, 164},
                               {14, 40, 100}, {226, 244, 255}};

// ---- Drawing helpers (coordinates in supersampled pixels) -----------------------------------

// How far row y of a w x h rectangle with rounded corners of the radius is indented.
double corner_inset(int y, int h, int radius) {
    const double from_edge = std::min(y + 0.5, h - y - 0.5);
    if (from_edge >= radius) return 0;
    const double t = radius - from_edge;
    return radius - std::sqrt(std::max(0.0, double(radius) * radius - t * t));
}

// A rectangle with rounded corners, one row at a time, each row in shade(t), t 0 at the top
// and 1 at the bottom.
template <class Shade>
void fill_round_rect(int x, int y, int w, int h, int radius, Shade shade) {
    radius = std::min({radius, w / 2, h / 2});
    for (int row = 0; row < h; ++row) {
        const int inset = static_cast<int>(std::lround(corner_inset(row, h, radius)));
        colour(shade(h > 1 ? double(row) / (h - 1) : 0.0));
        FillRect(x + inset, y + row, w - 2 * inset, 1);
    }
}

void fill_round_rect(int x, int y, int w, int h, int radius, Rgb c) {
    fill_round_rect(x, y, w, h, radius, [c](double) { return c; });
}

// Averages ss x ss blocks, weighting colour by opacity so soft edges keep their colour.
Picture downsample(const Picture& big) {
    Picture out(big.width / ss, big.height / ss);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            double a = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const std::uint32_t p = big.at(x * ss + sx, y * ss + sy);
                    const double pa = (p >> 24) / 255.0;
                    a += pa;
                    r += ((p >> 16) & 255) * pa;
                    g += ((p >> 8) & 255) * pa;
                    b += (p & 255) * pa;
                }
            if (a > 0) out.at(x, y) = argb(channel(a * 255 / (ss * ss)), channel(r / a), channel(g / a), channel(b / a));
        }
    return out;
}

// ---- The tiles ------------------------------------------------------------------------------

// The largest size of the font at which every digit's ink is at most max_width wide, so the
// part of a fanned tile that its neighbour leaves showing holds no speck of its digit.
Font digit_font(const std::string& path, int max_width) {
    for (int size = 46;; --size) {
        const Font font = LoadFontFile(path, size * ss, FontSmooth);
        SelectFont(font);
        int widest = 0;
        for (int i = 1; i <= 9; ++i) {
            const assets::Bounds b = assets::ink_bounds(std::to_string(i));
            widest = std::max(widest, b.x1 - b.x0 + 1);
        }
        if (widest <= max_width * ss || size <= 24) return font;
    }
}

// A strip of ten 60 x 60 tiles, cell 0 left blank: a square body with softly rounded corners, a
// rim a shade darker than the face, a light bevel above and to the left and a deeper one below
// and to the right, and the digit pressed into the face with a light lip below; round the body,
// a margin of the ground.
Picture tile_strip(const TileLook& look, const Font& font) {
    constexpr int cell = 60 * ss, m = tile_margin * ss, body = cell - 2 * m, r = body_radius * ss;
    SelectFont(font);
    assets::Bounds bounds[10];
    for (int i = 1; i <= 9; ++i) bounds[i] = assets::ink_bounds(std::to_string(i));
    Picture big(10 * cell, cell, argb(255, 0, 0, 0));
    assets::begin_drawing(big);
    SetBlendMode(BlendMasked);
    for (int i = 1; i <= 9; ++i) {
        const int x = i * cell;
        colour(ground);
        FillRect(x, 0, cell, cell);
        fill_round_rect(x + m, m, body, body, r, look.rim);
        fill_round_rect(x + m + ss, m + ss, body - 2 * ss, body - 2 * ss, r - ss, look.shade);
        fill_round_rect(x + m + ss, m + ss, body - 5 * ss, body - 5 * ss, r - ss, look.highlight);
        // The face brightens towards the top.
        const Rgb top = mix(look.face, look.highlight, 0.45);
        fill_round_rect(x + m + 3 * ss, m + 3 * ss, body - 7 * ss, body - 7 * ss, r - 2 * ss,
                        [&](double t) { return mix(top, look.face, std::min(1.0, t * 1.6)); });
        const std::string digit = std::to_string(i);
        const assets::Bounds& b = bounds[i];
        const int dx = x + (cell - (b.x1 - b.x0 + 1)) / 2 - b.x0;
        const int dy = (cell - 10 - (b.y1 - b.y0 + 1)) / 2 - b.y0;
        colour(look.emboss);
        DrawTextAt(digit, dx, dy + 5);
        colour(look.ink);
        DrawTextAt(digit, dx, dy);
    }
    SetDrawColor(255, 255, 255);
    assets::end_drawing();
    return downsample(big);
}

// ---- The grid -------------------------------------------------------------------------------

// The board, drawn at (204, 2): a bevelled slate frame whose wide bands part the 3 x 3 boxes,
// thin lines between the cells of a box, and a recessed well under every cell.
Picture grid_picture() {
    constexpr int size = 594;
    constexpr int well_at[9] = {10, 73, 136, 204, 267, 330, 398, 461, 524};
    Picture big(size * ss, size * ss, argb(255, 0, 0, 0));
    assets::begin_drawing(big);
    SetBlendMode(BlendMasked);
    colour(frame_dark);
    FillRect(0, 0, size * ss, size * ss);
    colour(frame_light);
    FillRect(0, 0, size * ss - 3 * ss, size * ss - 3 * ss);
    colour(frame);
    FillRect(3 * ss, 3 * ss, (size - 6) * ss, (size - 6) * ss);
    for (int bi = 0; bi < 3; ++bi)
        for (int bj = 0; bj < 3; ++bj) {
            const int x = well_at[3 * bj] * ss, y = well_at[3 * bi] * ss, span = 186 * ss;
            colour(frame_dark);
            FillRect(x - 2 * ss, y - 2 * ss, span + 4 * ss, span + 4 * ss);
            colour(frame_light);
            FillRect(x, y, span + 2 * ss, span + 2 * ss);
            colour(thin_line);
            FillRect(x, y, span, span);
        }
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            // The ground's ring, then a recess the shape of a tile's body.
            colour(ground);
            FillRect(well_at[c] * ss, well_at[r] * ss, 60 * ss, 60 * ss);
            const int x = (well_at[c] + tile_margin) * ss, y = (well_at[r] + tile_margin) * ss;
            const int w = (60 - 2 * tile_margin) * ss;
            fill_round_rect(x, y, w, w, body_radius * ss, well_lip);
            fill_round_rect(x, y, w - ss, w - ss, body_radius * ss, well_shadow);
            // A soft inner shadow from the top left, fading into the floor of the well.
            for (int k = 0; k <= 4; ++k) {
                const int inset = ss + k * ss;
                fill_round_rect(x + inset, y + inset, w - inset - ss, w - inset - ss,
                                (body_radius - 1) * ss, mix(well_shadow, well, k / 4.0));
            }
        }
    SetDrawColor(255, 255, 255);
    assets::end_drawing();
    return downsample(big);
}

// ---- The glow -------------------------------------------------------------------------------

// A warm halo, strongest around the tile's edge and fading to nothing at the picture's rim;
// drawn as grey rings (the opacity), then turned into a colour with that opacity.
Picture glow_picture() {
    constexpr int size = 132;
    constexpr Rgb warm{255, 246, 196};
    Picture big(size * ss, size * ss, argb(255, 0, 0, 0));
    assets::begin_drawing(big);
    SetBlendMode(BlendMasked);
    const int centre = size * ss / 2;
    for (int radius = centre; radius > 0; radius -= 2) {
        const double d = double(radius) / centre;  // 1 at the rim, 0 in the middle
        const double halo = 0.8 * std::exp(-std::pow((d - 0.52) / 0.2, 2.0));
        const double alpha = (d < 0.52 ? std::max(0.35, halo) : halo) * (1.0 - std::pow(d, 8.0));
        const int g = channel(255 * std::min(alpha, 1.0));
        SetDrawColor(g, g, g);
        FillOval(centre - radius, centre - radius, 2 * radius, 2 * radius);
    }
    SetDrawColor(255, 255, 255);
    assets::end_drawing();
    Picture out(size, size);
    const Picture grey = downsample(big);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out.at(x, y) = argb((grey.at(x, y) >> 16) & 255, channel(warm.r), channel(warm.g), channel(warm.b));
    return out;
}

}  // namespace

ASSET_GENERATOR(quadrell) {
    const std::string folder = out + "/images/quadrell/";
    // A fanned tile shows 14 pixels of its body left of the next one's margin: the digits stay
    // within the middle 22 pixels.
    const Font font = digit_font("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 22);
    assets::write_png(tile_strip(given_look, font), folder + "tiles1.png");
    assets::write_png(tile_strip(player_look, font), folder + "tiles2.png");
    SelectFont(nullptr);
    assets::write_png(grid_picture(), folder + "grid.png");
    assets::write_png(glow_picture(), folder + "glow.png");
}
