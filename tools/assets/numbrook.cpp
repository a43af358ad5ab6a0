// Numbrook's pictures: a games table of dark green felt with a walnut rack for the nine piles and
// a framed board of cream cells; ivory number tiles with a coloured pip each; a warm glow.
#include "assets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using assets::argb;
using assets::mix;
using assets::Picture;
using assets::Rgb;
using assets::scale;

// Opaque, and never pure black: the background is drawn masked over a screen never cleared.
std::uint32_t opaque(Rgb c) { return assets::opaque_pixel(c, 3); }
Rgb unpack(std::uint32_t p) { return assets::rgb_of(p); }

// Smooth value noise on a lattice of the given cell size, 0..1, the same for every run.
double lattice(int x, int y, unsigned seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}
double noise(double x, double y, double cell, unsigned seed) {
    const double fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Text in the selected font, centred on (cx, cy) by its ink, drawn into the current picture.
void draw_centred(const std::string& text, double cx, double cy) {
    const assets::Bounds b = assets::ink_bounds(text);
    DrawTextAt(text, static_cast<float>(std::lround(cx - (b.x0 + b.x1 + 1) / 2.0)),
               static_cast<float>(std::lround(cy - (b.y0 + b.y1 + 1) / 2.0)));
}

// ---- Palette ----------------------------------------------------------------------------------

constexpr Rgb felt{30, 92, 56}, felt_deep{14, 52, 32};
constexpr Rgb walnut{104, 64, 38}, walnut_light{146, 96, 58}, walnut_dark{54, 32, 20};
constexpr Rgb groove_floor{62, 38, 24};
constexpr Rgb cream{240, 231, 206}, cream_shade{221, 208, 178}, grout{128, 108, 80};
constexpr Rgb ivory{250, 244, 226}, ivory_shade{228, 216, 188}, tile_edge{132, 112, 84};
constexpr Rgb ink{38, 34, 52};
// One pip colour per number; none of them red, so a tile never looks like a target.
constexpr Rgb pips[10] = {{0, 0, 0},       {232, 176, 36}, {58, 156, 72},  {28, 150, 164},
                          {48, 98, 196},   {128, 78, 188}, {176, 72, 168}, {140, 92, 52},
                          {86, 108, 130},  {128, 142, 40}};

constexpr int rack_right = 216;   // the walnut rack spans x 0..215
constexpr int band_top = 515;     // the darker band under the buttons and the score
constexpr int frame_x0 = 265, frame_y0 = 37, frame_x1 = 741, frame_y1 = 513;
constexpr int board_x = 279, board_y = 51, cell_step = 56, cell = 55;

Rgb felt_at(int x, int y) {
    const double grain = 0.85 + 0.1 * noise(x, y, 3, 1) + 0.08 * noise(x, y, 40, 2);
    const double dx = (x - 500) / 520.0, dy = (y - 280) / 420.0;
    const double vignette = 1.0 - 0.35 * std::min(1.0, dx * dx + dy * dy);
    Rgb c = scale(felt, grain * vignette);
    if (y >= band_top) c = mix(c, felt_deep, std::min(1.0, (y - band_top) / 6.0) * 0.75);
    return c;
}

Rgb walnut_at(int x, int y) {
    const double warp = 9 * noise(x, y, 60, 3);
    const double ring = 0.5 + 0.5 * std::sin((y + warp + 3 * noise(x, y, 8, 4)) * 0.55);
    const double streak = noise(x * 0.2, y * 3.0, 4, 5);
    return mix(walnut, walnut_light, 0.25 * ring + 0.3 * streak);
}

// ---- The background ---------------------------------------------------------------------------

Picture background() {
    Picture pic(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            Rgb c = felt_at(x, y);
            if (x < rack_right) {
                c = walnut_at(x, y);
                if (x >= rack_right - 3) c = mix(c, walnut_dark, (x - (rack_right - 4)) / 3.0);
                if (x < 2 || y < 2) c = mix(c, walnut_light, 0.5);
                if (y > 597) c = mix(c, walnut_dark, 0.6);
            }
            pic.at(x, y) = opaque(c);
        }
    // A soft shadow of the rack on the felt.
    for (int y = 0; y < 600; ++y)
        for (int x = rack_right; x < rack_right + 14; ++x) {
            const double k = 1.0 - 0.45 * std::pow(1.0 - (x - rack_right) / 14.0, 2.0);
            pic.at(x, y) = opaque(scale(unpack(pic.at(x, y)), k));
        }
    // The nine grooves: recessed, lit from above, so a pile's tiles lie in them.
    for (int i = 1; i <= 9; ++i) {
        const int gy0 = 10 + 64 * (i - 1) - 2, gy1 = gy0 + 63 + 3, gx0 = 7, gx1 = 209;
        for (int y = gy0 - 1; y <= gy1; ++y)
            for (int x = gx0 - 1; x <= gx1; ++x) {
                Rgb c = unpack(pic.at(x, y));
                if (y == gy0 - 1 || x == gx0 - 1) c = mix(c, walnut_dark, 0.7);
                else if (y == gy1 || x == gx1) c = mix(c, walnut_light, 0.8);
                else {
                    const double depth = std::min({(y - gy0) / 6.0, (x - gx0) / 5.0, 1.0});
                    c = mix(scale(walnut_dark, 0.9), mix(groove_floor, walnut_at(x, y), 0.25), depth);
                }
                pic.at(x, y) = opaque(c);
            }
    }
    // The board's frame: walnut, bevelled, round the grout that shows between the cells.
    for (int y = frame_y0; y < frame_y1; ++y)
        for (int x = frame_x0; x < frame_x1; ++x) {
            Rgb c = walnut_at(x + 300, y);
            const int edge = std::min({x - frame_x0, y - frame_y0, frame_x1 - 1 - x, frame_y1 - 1 - y});
            if (edge < 2) c = mix(c, (x - frame_x0 < 2 || y - frame_y0 < 2) ? walnut_light : walnut_dark, 0.7);
            const bool inside = x >= board_x - 2 && x < board_x + 8 * cell_step + 1 && y >= board_y - 2 &&
                                y < board_y + 8 * cell_step + 1;
            if (inside) c = grout;
            else if (x >= board_x - 5 && x < board_x + 8 * cell_step + 4 && y >= board_y - 5 &&
                     y < board_y + 8 * cell_step + 4)
                c = mix(c, (x < board_x - 2 || y < board_y - 2) ? walnut_dark : walnut_light, 0.6);
            pic.at(x, y) = opaque(c);
        }
    // Drop shadow of the frame on the felt, below and to the right.
    for (int y = frame_y0 + 6; y < frame_y1 + 7; ++y)
        for (int x = frame_x0 + 6; x < frame_x1 + 7; ++x) {
            if (x < frame_x1 && y < frame_y1) continue;
            if (x >= 800 || y >= 600) continue;
            const int d = std::max(x - frame_x1 + 1, y - frame_y1 + 1);
            pic.at(x, y) = opaque(scale(unpack(pic.at(x, y)), 0.55 + 0.06 * d));
        }
    // The 64 cream cells, each slightly hollow so its centre is the lightest.
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
            const int x0 = board_x + cell_step * (c - 1), y0 = board_y + cell_step * (r - 1);
            for (int y = y0; y < y0 + cell; ++y)
                for (int x = x0; x < x0 + cell; ++x) {
                    const double u = (x - x0 - 27.0) / 27.0, v = (y - y0 - 27.0) / 27.0;
                    Rgb col = mix(cream, cream_shade, 0.35 * (u * u + v * v));
                    col = scale(col, 0.97 + 0.04 * noise(x, y, 2, 7 + r * 8 + c));
                    if (y == y0 || x == x0) col = mix(col, cream_shade, 0.6);
                    pic.at(x, y) = opaque(col);
                }
        }
    // Each pile's number faintly stencilled where its first tile lies, so an empty pile reads.
    assets::begin_drawing(pic);
    const Font font = LoadFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 34, FontSmooth);
    SelectFont(font);
    SetBlendMode(BlendTranslucent);
    SetDrawOpacity(0.35f);
    SetDrawColor(178, 132, 90);
    for (int i = 1; i <= 9; ++i) draw_centred(std::to_string(i), 10 + 27.5, 10 + 64 * (i - 1) + 27.5);
    SetDrawOpacity(1);
    SetDrawColor(255, 255, 255);
    SetBlendMode(BlendMasked);
    SelectFont(nullptr);
    assets::end_drawing();
    return pic;
}

// ---- The tiles --------------------------------------------------------------------------------

// Nine square ivory tiles with a bevelled edge: square, so fanned and overlapping tiles show no
// corners of another colour; a coloured pip at the top left shows along a fanned pile.
Picture tiles() {
    Picture pic(9 * cell, cell);
    for (int k = 1; k <= 9; ++k) {
        const int x0 = (k - 1) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                Rgb c = mix(ivory, ivory_shade, y / double(cell - 1) * 0.7);
                const int left = x, top = y, right = cell - 1 - x, bottom = cell - 1 - y;
                const int edge = std::min({left, top, right, bottom});
                if (edge == 0) c = tile_edge;
                else if (edge <= 3) {
                    const double t = (4 - edge) / 4.0;
                    if (std::min(right, bottom) < std::min(left, top)) c = mix(c, scale(ivory_shade, 0.82), t);
                    else c = mix(c, Rgb{255, 253, 246}, t);
                }
                // The pip: a small bead, anti-aliased, lit from the top left.
                const double d = std::hypot(x + 0.5 - 11.0, y + 0.5 - 11.0) - 4.5;
                if (d < 1.0) {
                    const double a = std::clamp(0.5 - d, 0.0, 1.0);
                    const double light = std::clamp(1.0 - std::hypot(x + 0.5 - 9.5, y + 0.5 - 9.5) / 6.0, 0.0, 1.0);
                    c = mix(c, mix(pips[k], Rgb{255, 255, 255}, 0.45 * light * light), a);
                }
                pic.at(x0 + x, y) = opaque(c);
            }
    }
    assets::begin_drawing(pic);
    const Font font = LoadFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 38, FontSmooth);
    SelectFont(font);
    SetBlendMode(BlendTranslucent);
    for (int k = 1; k <= 9; ++k) {
        const double cx = (k - 1) * cell + 29.5, cy = 29.0;
        SetDrawColor(255, 252, 240);   // a light lip below the digit, as if pressed into the face
        draw_centred(std::to_string(k), cx, cy + 1.5);
        SetDrawColor(static_cast<int>(ink.r), static_cast<int>(ink.g), static_cast<int>(ink.b));
        draw_centred(std::to_string(k), cx, cy);
    }
    SetDrawColor(255, 255, 255);
    SetBlendMode(BlendMasked);
    SelectFont(nullptr);
    assets::end_drawing();
    for (auto& p : pic.pixels) p |= 0xFF000000u;
    return pic;
}

// ---- The glow ---------------------------------------------------------------------------------

// A warm halo hugging the cell, strongest just outside its edge and fading to nothing at the
// picture's rim, with a light wash over the tile itself.
Picture glow() {
    constexpr int w = 116, h = 112;
    constexpr Rgb warm{255, 214, 112};
    Picture pic(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = assets::rounded_rect_distance(x + 0.5, y + 0.5, 30, 28, 30 + cell, 28 + cell, 6);
            double a = d < 0 ? 0.16 + 0.5 * std::exp(d / 4.0) : 0.85 * std::exp(-d * d / 260.0);
            const double rim = std::min({x + 0.5, y + 0.5, w - x - 0.5, h - y - 0.5});
            a *= std::clamp(rim / 10.0, 0.0, 1.0);
            const Rgb c = mix(warm, Rgb{255, 250, 228}, d < 0 ? 0.6 : 0.0);
            pic.at(x, y) = argb(std::clamp(static_cast<int>(std::lround(a * 255)), 0, 255),
                                static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b));
        }
    return pic;
}

}  // namespace

ASSET_GENERATOR(numbrook) {
    const std::string folder = out + "/images/numbrook/";
    assets::write_png(background(), folder + "bgd.png");
    assets::write_png(tiles(), folder + "tiles.png");
    assets::write_png(glow(), folder + "glow.png");
}
