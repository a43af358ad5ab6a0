// Ductory's pictures: the background, the start and finish cells, the offered copper pipe
// pieces (all opaque), the route cells' stones, and the empty cell and laid pieces that lie over
// them (the pipes alone).
#include "assets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace {

using assets::argb;
using assets::Picture;

constexpr int cell = 64;
constexpr int ss = 4;  // supersampling factor: shapes are drawn large and averaged down

using assets::mix;
using assets::Rgb;

void colour(Rgb c) {
    auto clamp = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    SetDrawColor(clamp(c.r), clamp(c.g), clamp(c.b));
}

// ---- Palette ----------------------------------------------------------------------------------

constexpr Rgb stone_light{224, 214, 190}, stone{204, 192, 166}, stone_dark{158, 144, 118};
constexpr Rgb copper_hi{255, 226, 180}, copper{206, 118, 58}, copper_dark{118, 56, 24};
constexpr Rgb outline{58, 28, 14};
constexpr Rgb brass_hi{255, 240, 176}, brass{190, 150, 60}, brass_dark{104, 76, 24};
// The board is a light steel-blue blueprint, so the route's dark red outline reads against it.
constexpr Rgb sheet{120, 150, 178}, sheet_deep{84, 108, 134}, grid_line{154, 182, 206};
constexpr Rgb steel_hi{200, 208, 218}, steel{150, 158, 170}, steel_dark{104, 112, 124};

// A tube lit from the viewer: brightest along its middle, so every cut across it looks the same
// and pieces join whichever way they turn. t is 0 on the centre line, 1 at the rim.
Rgb tube_shade(double t, Rgb hi, Rgb base, Rgb dark) {
    t = std::clamp(t, 0.0, 1.0);
    if (t > 0.88) return outline;
    if (t < 0.18) return mix(hi, base, std::pow(t / 0.18, 1.5) * 0.6);
    if (t < 0.55) return mix(mix(hi, base, 0.6), base, (t - 0.18) / 0.37);
    return mix(base, dark, (t - 0.55) / 0.33);
}

// ---- Layers -----------------------------------------------------------------------------------

// A drawing at ss times the size, kept as three layers: the ground, the pipes, and a mask that
// says where the pipes cover the ground.
struct Layers {
    Picture ground, pipe, mask;
    explicit Layers(int w, int h)
        : ground(w * ss, h * ss, argb(255, 0, 0, 0)),
          pipe(w * ss, h * ss, argb(255, 0, 0, 0)),
          mask(w * ss, h * ss, argb(255, 0, 0, 0)) {}
};

// Pipes over ground where the mask is white, averaged down to the final size.
Picture flatten(const Layers& layers) {
    const int w = layers.ground.width / ss, h = layers.ground.height / ss;
    Picture out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const int px = x * ss + sx, py = y * ss + sy;
                    const std::uint32_t gr = layers.ground.at(px, py), pp = layers.pipe.at(px, py);
                    const double m = ((layers.mask.at(px, py) >> 16) & 255) / 255.0;
                    r += ((gr >> 16) & 255) * (1 - m) + ((pp >> 16) & 255) * m;
                    g += ((gr >> 8) & 255) * (1 - m) + ((pp >> 8) & 255) * m;
                    b += (gr & 255) * (1 - m) + (pp & 255) * m;
                }
            const double n = ss * ss;
            out.at(x, y) = argb(255, static_cast<int>(std::lround(r / n)),
                                static_cast<int>(std::lround(g / n)), static_cast<int>(std::lround(b / n)));
        }
    return out;
}

// The pipes alone, for a route cell drawn over its own stone: opaque where the mask is whole,
// clear where there is no pipe, and partly covered along the edges, so they stay smooth.
Picture pipes_only(const Layers& layers) {
    const int w = layers.ground.width / ss, h = layers.ground.height / ss;
    Picture out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double m = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const int px = x * ss + sx, py = y * ss + sy;
                    const std::uint32_t pp = layers.pipe.at(px, py);
                    const double k = ((layers.mask.at(px, py) >> 16) & 255) / 255.0;
                    m += k;
                    r += ((pp >> 16) & 255) * k;
                    g += ((pp >> 8) & 255) * k;
                    b += (pp & 255) * k;
                }
            if (m == 0) continue;
            out.at(x, y) = argb(static_cast<int>(std::lround(255 * m / (ss * ss))),
                                static_cast<int>(std::lround(r / m)), static_cast<int>(std::lround(g / m)),
                                static_cast<int>(std::lround(b / m)));
        }
    return out;
}

// A tiny fixed generator, so the stone grain is the same on every run.
struct Grain {
    std::uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

// ---- Cell ground ------------------------------------------------------------------------------

// A stone tile with a soft bevel; every route cell, empty or laid, stands on one. The seed
// gives each stone its own grain, and the tone (-1 darker .. 1 lighter) its own shade.
void draw_stone(Picture& target, std::uint32_t seed, double tone = 0) {
    assets::begin_drawing(target);
    const int s = cell * ss;
    const Rgb base = mix(stone, tone < 0 ? stone_dark : stone_light, 0.22 * std::abs(tone));
    colour(base);
    FillRect(0, 0, s, s);
    Grain grain{seed};
    // A few broad clouds first, then the fine grain.
    for (int i = 0; i < 7; ++i) {
        const double x = grain.next() * s, y = grain.next() * s, d = (14 + grain.next() * 22) * ss;
        colour(mix(base, grain.next() < 0.5 ? stone_light : stone_dark, 0.12 + grain.next() * 0.1));
        FillOval(x - d / 2, y - d / 2, d, d * (0.5 + grain.next() * 0.5));
    }
    for (int i = 0; i < 260; ++i) {
        const double x = grain.next() * s, y = grain.next() * s, d = 2 + grain.next() * 7;
        colour(mix(base, grain.next() < 0.5 ? stone_light : stone_dark, 0.25 + grain.next() * 0.3));
        FillOval(x - d / 2, y - d / 2, d, d);
    }
    const int bevel = 3 * ss;
    for (int i = 0; i < bevel; ++i) {
        const double fade = 1.0 - static_cast<double>(i) / bevel;
        colour(mix(base, stone_light, 0.8 * fade));
        FillRect(i, i, s - 2 * i, 1);
        FillRect(i, i, 1, s - 2 * i);
        colour(mix(base, stone_dark, 0.9 * fade));
        FillRect(i, s - 1 - i, s - 2 * i, 1);
        FillRect(s - 1 - i, i, 1, s - 2 * i);
    }
    assets::end_drawing();
}

// ---- Pipes ------------------------------------------------------------------------------------

constexpr double pipe_half = 11.5 * ss;  // half the pipe's width
constexpr double flange_half = 14.5 * ss;
constexpr double flange_depth = 4 * ss;

enum Side { top, right, bottom, left };

// A straight run from the centre of the cell to one of its sides (or across it, when whole).
void straight(Layers& l, bool vertical, double from, double to) {
    const double c = cell * ss / 2.0;
    assets::begin_drawing(l.pipe);
    for (int i = 0; i < static_cast<int>(2 * pipe_half); ++i) {
        const double t = std::abs(i + 0.5 - pipe_half) / pipe_half;
        colour(tube_shade(t, copper_hi, copper, copper_dark));
        if (vertical)
            FillRect(c - pipe_half + i, from, 1, to - from);
        else
            FillRect(from, c - pipe_half + i, to - from, 1);
    }
    assets::end_drawing();
    assets::begin_drawing(l.mask);
    SetDrawColor(255, 255, 255);
    if (vertical)
        FillRect(c - pipe_half, from, 2 * pipe_half, to - from);
    else
        FillRect(from, c - pipe_half, to - from, 2 * pipe_half);
    assets::end_drawing();
}

// A quarter turn about a corner of the cell, its centre line meeting the two sides' midpoints.
void bend(Layers& l, double corner_x, double corner_y) {
    const double radius = cell * ss / 2.0;
    assets::begin_drawing(l.pipe);
    for (double r = radius + pipe_half; r > radius - pipe_half; r -= 1) {
        colour(tube_shade(std::abs(r - 0.5 - radius) / pipe_half, copper_hi, copper, copper_dark));
        FillOval(corner_x - r, corner_y - r, 2 * r, 2 * r);
    }
    assets::end_drawing();
    assets::begin_drawing(l.mask);
    SetDrawColor(255, 255, 255);
    const double outer = radius + pipe_half, inner = radius - pipe_half;
    FillOval(corner_x - outer, corner_y - outer, 2 * outer, 2 * outer);
    SetDrawColor(0, 0, 0);
    FillOval(corner_x - inner, corner_y - inner, 2 * inner, 2 * inner);
    assets::end_drawing();
}

// A brass collar where the pipe leaves the cell; two cells' collars meet as one coupling.
void flange(Layers& l, Side side) {
    const double s = cell * ss, c = s / 2.0;
    const bool across_x = side == top || side == bottom;  // the collar spans x
    const double depth_at = side == top || side == left ? 0 : s - flange_depth;
    assets::begin_drawing(l.pipe);
    for (int i = 0; i < static_cast<int>(2 * flange_half); ++i) {
        const double t = std::abs(i + 0.5 - flange_half) / flange_half;
        colour(tube_shade(t, brass_hi, brass, brass_dark));
        if (across_x)
            FillRect(c - flange_half + i, depth_at, 1, flange_depth);
        else
            FillRect(depth_at, c - flange_half + i, flange_depth, 1);
    }
    // A dark seam on the collar's inner edge separates it from the pipe.
    colour(outline);
    const double seam_at = side == top || side == left ? flange_depth - ss : s - flange_depth;
    if (across_x)
        FillRect(c - flange_half, seam_at, 2 * flange_half, ss);
    else
        FillRect(seam_at, c - flange_half, ss, 2 * flange_half);
    assets::end_drawing();
    assets::begin_drawing(l.mask);
    SetDrawColor(255, 255, 255);
    if (across_x)
        FillRect(c - flange_half, depth_at, 2 * flange_half, flange_depth);
    else
        FillRect(depth_at, c - flange_half, flange_depth, 2 * flange_half);
    assets::end_drawing();
}

// A round fitting at the cell's centre (the crossing of the straight offer, the start valve).
void disc(Layers& l, double radius, Rgb hi, Rgb base, Rgb dark, bool into_mask = true) {
    const double c = cell * ss / 2.0;
    assets::begin_drawing(l.pipe);
    for (double r = radius; r > 0; r -= 1) {
        // Lit from the upper left: each ring is shifted a little towards the light.
        const double shift = (radius - r) * 0.35;
        colour(tube_shade(r / radius, hi, base, dark));
        FillOval(c - r - shift, c - r - shift, 2 * r, 2 * r);
    }
    assets::end_drawing();
    if (!into_mask) return;
    assets::begin_drawing(l.mask);
    SetDrawColor(255, 255, 255);
    FillOval(c - radius, c - radius, 2 * radius, 2 * radius);
    assets::end_drawing();
}

Layers stone_cell(std::uint32_t seed) {
    Layers l(cell, cell);
    draw_stone(l.ground, seed);
    return l;
}

void write(const Picture& picture, const std::string& out, const std::string& name) {
    assets::write_png(picture, out + "/images/ductory/" + name + ".png");
}

constexpr double S = cell * ss;
constexpr double C = S / 2.0;

// The laid pieces and their drawings, named after the sides they join.
void straight_tb(Layers& l) { straight(l, true, 0, S); flange(l, top); flange(l, bottom); }
void straight_lr(Layers& l) { straight(l, false, 0, S); flange(l, left); flange(l, right); }
void bend_lt(Layers& l) { bend(l, 0, 0); flange(l, left); flange(l, top); }
void bend_tr(Layers& l) { bend(l, S, 0); flange(l, top); flange(l, right); }
void bend_rb(Layers& l) { bend(l, S, S); flange(l, right); flange(l, bottom); }
void bend_lb(Layers& l) { bend(l, 0, S); flange(l, left); flange(l, bottom); }

// The start: a green tank with a red valve wheel, feeding the pipe to the right.
Picture start_cell() {
    Layers l = stone_cell(11);
    straight(l, false, C, S);
    flange(l, right);
    disc(l, 21 * ss, {170, 236, 170}, {52, 150, 76}, {18, 70, 34});
    // The wheel: a red rim and four spokes on the tank.
    assets::begin_drawing(l.pipe);
    const Rgb red{200, 40, 36}, red_hi{255, 140, 120};
    for (double r = 13 * ss; r > 9.5 * ss; r -= 1) {
        colour(tube_shade(std::abs(r - 11.25 * ss) / (1.75 * ss), red_hi, red, {110, 16, 14}));
        FillOval(C - r, C - r, 2 * r, 2 * r);
    }
    colour({52, 150, 76});
    FillOval(C - 9.5 * ss, C - 9.5 * ss, 19 * ss, 19 * ss);
    colour(red);
    FillRect(C - 10 * ss, C - 1.5 * ss, 20 * ss, 3 * ss);
    FillRect(C - 1.5 * ss, C - 10 * ss, 3 * ss, 20 * ss);
    colour(red_hi);
    FillOval(C - 3.5 * ss, C - 3.5 * ss, 7 * ss, 7 * ss);
    colour(red);
    FillOval(C - 2.5 * ss, C - 2.5 * ss, 5 * ss, 5 * ss);
    assets::end_drawing();
    return flatten(l);
}

// The finish: the pipe from the left ends in a brass-rimmed basin of water.
Picture finish_cell() {
    Layers l = stone_cell(12);
    straight(l, false, 0, C);
    flange(l, left);
    disc(l, 22 * ss, brass_hi, brass, brass_dark);
    assets::begin_drawing(l.pipe);
    const Rgb water_hi{150, 220, 255}, water{40, 120, 200}, water_deep{14, 50, 110};
    for (double r = 17 * ss; r > 0; r -= 1) {
        colour(mix(water_deep, water, r / (17.0 * ss)));
        FillOval(C - r, C - r, 2 * r, 2 * r);
    }
    // Ripples and a glint, so the basin reads as water rather than a hole.
    for (double rr : {6.0, 11.0}) {
        colour(mix(water, water_hi, 0.55));
        FillOval(C - rr * ss, C - rr * ss, 2 * rr * ss, 2 * rr * ss);
        colour(mix(water_deep, water, (rr - 1.2) / 17.0));
        const double in = (rr - 1.2) * ss;
        FillOval(C - in, C - in, 2 * in, 2 * in);
    }
    colour(water_hi);
    FillOval(C - 11 * ss, C - 12 * ss, 7 * ss, 4 * ss);
    assets::end_drawing();
    return flatten(l);
}

// ---- The background ---------------------------------------------------------------------------

constexpr int bs = 2;  // the background is smooth enough at twice the size

// A rounded rectangle shaded from top to bottom, built row by row.
void gradient_round_rect(double x, double y, double w, double h, double r, Rgb top_colour,
                         Rgb bottom_colour) {
    for (int row = 0; row < static_cast<int>(h); ++row) {
        const double cy = row + 0.5;
        double inset = 0;
        if (cy < r) inset = r - std::sqrt(std::max(0.0, r * r - (r - cy) * (r - cy)));
        if (cy > h - r) inset = r - std::sqrt(std::max(0.0, r * r - (cy - (h - r)) * (cy - (h - r))));
        colour(mix(top_colour, bottom_colour, cy / h));
        FillRect(x + inset, y + row, w - 2 * inset, 1);
    }
}

// The misses line's place: a small ivory nameplate in a brass edge, screwed onto the top of
// the board's frame like a maker's plate, so it reads as a fitting of the board whether or not
// a line is written on it. The middle, where the line goes, stays plain.
void screw(double cx, double cy) {
    gradient_round_rect((cx - 5) * bs, (cy - 5) * bs, 10 * bs, 10 * bs, 5 * bs, {96, 84, 60}, {150, 134, 100});
    gradient_round_rect((cx - 4) * bs, (cy - 4) * bs, 8 * bs, 8 * bs, 4 * bs, {236, 222, 180}, {170, 150, 104});
    colour({110, 96, 66});
    FillRect((cx - 3) * bs, cy * bs - 1, 6 * bs, 2);  // the slot
}

void nameplate() {
    constexpr double x = 290, y = 3, w = 220, h = 38;
    // A soft shadow on the wall and the frame, then the brass edge and the ivory face.
    SetBlendMode(BlendTranslucent);
    for (int i = 0; i < 4; ++i) {
        SetDrawOpacity(0.18f);
        gradient_round_rect((x - 3 + i) * bs, (y - 1 + i) * bs, (w + 6 - 2 * i) * bs, (h + 5 - i) * bs,
                            (10 - i) * bs, {0, 0, 0}, {0, 0, 0});
    }
    SetDrawOpacity(1);
    SetBlendMode(BlendMasked);
    gradient_round_rect(x * bs, y * bs, w * bs, h * bs, 8 * bs, {214, 184, 116}, {116, 90, 44});
    gradient_round_rect((x + 2) * bs, (y + 2) * bs, (w - 4) * bs, (h - 4) * bs, 6 * bs, {255, 251, 238},
                        {226, 212, 174});
    screw(x + 12, y + h / 2);
    screw(x + w - 12, y + h / 2);
}

// The tray that holds the three offered pieces: brushed steel with a recessed bay under each
// offer. Each bay carries a quiet engraving that the offers cover while the route is laid and
// show once it is finished: the valve wheel of the start, a pipe bend, the water of the finish.
constexpr int bay_size = 72;   // an offer's square and the 4-pixel frame round it
constexpr int bay_y = 516;
constexpr int bay_x(int k) { return 264 + 100 * k; }

// The engraving of bay k as a white shape on black, at the background's scale.
Picture bay_mark(int k) {
    constexpr int n = bay_size * bs;
    constexpr double c = n / 2.0;
    Picture mask(n, n, argb(255, 0, 0, 0));
    assets::begin_drawing(mask);
    auto disc = [](double x, double y, double r, bool cut) {
        SetDrawColor(cut ? 0 : 255, cut ? 0 : 255, cut ? 0 : 255);
        FillOval(x - r, y - r, 2 * r, 2 * r);
    };
    if (k == 0) {
        disc(c, c, 21 * bs, false);
        disc(c, c, 17 * bs, true);
        SetDrawColor(255, 255, 255);
        FillRect(c - 18 * bs, c - 1.75 * bs, 36 * bs, 3.5 * bs);
        FillRect(c - 1.75 * bs, c - 18 * bs, 3.5 * bs, 36 * bs);
        disc(c, c, 6 * bs, false);
        disc(c, c, 2.5 * bs, true);
    } else if (k == 1) {
        // A bend from the left side round to the bottom, as a pipe's two walls.
        const double ox = 6 * bs, oy = n - 6 * bs;
        disc(ox, oy, 46 * bs, false);
        disc(ox, oy, 42.5 * bs, true);
        disc(ox, oy, 27 * bs, false);
        disc(ox, oy, 23.5 * bs, true);
    } else {
        // A drop of water in outline above two ripples.
        auto drop = [&](double inset, bool cut) {
            const double cy = c + 3 * bs, r = 14 * bs - inset, tip = c - 24 * bs + 1.6 * inset;
            disc(c, cy, r, cut);
            for (double y = tip; y < cy; y += 1) {
                const double t = (y - tip) / (cy - tip);
                const double half = r * std::sin(t * 1.5707963);
                FillRect(c - half, y, 2 * half, 1);
            }
        };
        drop(0, false);
        drop(3.5 * bs, true);
        SetDrawColor(255, 255, 255);
        FillRect(c - 22 * bs, c + 22 * bs, 10 * bs, 2.5 * bs);
        FillRect(c + 12 * bs, c + 22 * bs, 10 * bs, 2.5 * bs);
    }
    SetDrawColor(255, 255, 255);
    assets::end_drawing();
    return mask;
}

// Cuts a mask into the picture at (x, y), inside the bay's rim: darker where the shape is, with a light lip along the
// edges the light from the upper left falls on.
void engrave(Picture& big, const Picture& mask, int x, int y) {
    const int lip = bs;
    auto covered = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < mask.width && j < mask.height && (mask.at(i, j) & 0xFF) > 127;
    };
    auto scale = [](std::uint32_t p, double f) {
        auto ch = [&](int shift) { return std::clamp(static_cast<int>(((p >> shift) & 255) * f), 0, 255); };
        return argb(255, ch(16), ch(8), ch(0));
    };
    for (int j = 3 * bs; j < mask.height - 3 * bs; ++j)
        for (int i = 3 * bs; i < mask.width - 3 * bs; ++i) {
            std::uint32_t& p = big.at(x + i, y + j);
            if (covered(i, j))
                p = scale(p, 0.8);
            else if (covered(i - lip, j - lip))
                p = scale(p, 1.14);
        }
}

void tray(Picture& big) {
    gradient_round_rect(244 * bs, 506 * bs, 312 * bs, 92 * bs, 11 * bs, {40, 44, 52}, {22, 24, 30});
    gradient_round_rect(246 * bs, 507 * bs, 308 * bs, 89 * bs, 10 * bs, {214, 220, 228}, {126, 134, 146});
    gradient_round_rect(249 * bs, 510 * bs, 302 * bs, 83 * bs, 8 * bs, {178, 186, 196}, {148, 156, 168});
    for (int k = 0; k < 3; ++k) {
        const int bx = bay_x(k);
        gradient_round_rect(bx * bs, bay_y * bs, bay_size * bs, bay_size * bs, 4 * bs, {84, 90, 100},
                            {196, 204, 214});
        gradient_round_rect((bx + 2) * bs, (bay_y + 2) * bs, (bay_size - 3) * bs, (bay_size - 3) * bs,
                            3 * bs, {108, 116, 128}, {128, 136, 148});
    }
    assets::end_drawing();
    for (int k = 0; k < 3; ++k) engrave(big, bay_mark(k), bay_x(k) * bs, bay_y * bs);
    assets::begin_drawing(big);
}

Picture background() {
    Picture big(800 * bs, 600 * bs, argb(255, 0, 0, 0));
    assets::begin_drawing(big);
    // The wall: dark slate, a little lighter towards the top.
    for (int y = 0; y < 600 * bs; ++y) {
        colour(mix({52, 60, 72}, {26, 30, 38}, static_cast<double>(y) / (600 * bs)));
        FillRect(0, y, 800 * bs, 1);
    }
    // The board's frame: steel, lit from the top left.
    const int fx = 12, fy = 46, fw = 776, fh = 456, ft = 6;
    colour({18, 20, 26});
    FillRect((fx - ft - 2) * bs, (fy - ft - 2) * bs, (fw + 2 * ft + 4) * bs, (fh + 2 * ft + 4) * bs);
    for (int i = 0; i < ft * bs; ++i) {
        const double t = static_cast<double>(i) / (ft * bs);
        const double x = (fx - ft) * bs + i, y = (fy - ft) * bs + i;
        const double w = (fw + 2 * ft) * bs - 2 * i, h = (fh + 2 * ft) * bs - 2 * i;
        colour(mix({196, 204, 214}, {120, 128, 140}, t));
        FillRect(x, y, w, 1);
        FillRect(x, y, 1, h);
        colour(mix({70, 76, 88}, {108, 116, 128}, t));
        FillRect(x, y + h - 1, w, 1);
        FillRect(x + w - 1, y, 1, h);
    }
    // The board: a blueprint sheet with a faint grid on the cells, a fine one between.
    colour(sheet);
    FillRect(fx * bs, fy * bs, fw * bs, fh * bs);
    colour(mix(sheet, grid_line, 0.35));
    for (int x = 16; x <= 784; x += 16) FillRect(x * bs, fy * bs, 1, fh * bs);
    for (int y = 50; y <= 498; y += 16) FillRect(fx * bs, y * bs, fw * bs, 1);
    colour(grid_line);
    for (int x = 16; x <= 784; x += 64) FillRect(x * bs, fy * bs, bs, fh * bs);
    for (int y = 50; y <= 498; y += 64) FillRect(fx * bs, y * bs, fw * bs, bs);
    // An inner shadow under the frame's top and left edges sets the sheet into the frame.
    SetBlendMode(BlendTranslucent);
    for (int i = 0; i < 6 * bs; ++i) {
        SetDrawOpacity(0.45f * (1.0f - static_cast<float>(i) / (6 * bs)));
        colour(sheet_deep);
        FillRect(fx * bs, fy * bs + i, fw * bs, 1);
        FillRect(fx * bs + i, fy * bs, 1, fh * bs);
    }
    SetDrawOpacity(1);
    SetBlendMode(BlendMasked);

    tray(big);
    nameplate();
    SetDrawColor(255, 255, 255);
    assets::end_drawing();

    Picture out(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            int r = 0, g = 0, b = 0;
            for (int sy = 0; sy < bs; ++sy)
                for (int sx = 0; sx < bs; ++sx) {
                    const std::uint32_t p = big.at(x * bs + sx, y * bs + sy);
                    r += (p >> 16) & 255;
                    g += (p >> 8) & 255;
                    b += p & 255;
                }
            out.at(x, y) = argb(255, r / (bs * bs), g / (bs * bs), b / (bs * bs));
        }
    return out;
}

// The glow versions of the offers: the same pipes on a green-lit tile.
Picture glow(Layers l) {
    assets::begin_drawing(l.ground);
    SetBlendMode(BlendTranslucent);
    SetDrawOpacity(0.45f);
    SetDrawColor(120, 255, 120);
    FillRect(0, 0, S, S);
    SetDrawOpacity(1);
    SetBlendMode(BlendMasked);
    SetDrawColor(255, 255, 255);
    assets::end_drawing();
    return flatten(l);
}

}  // namespace

ASSET_GENERATOR(ductory) {
    SetBlendMode(BlendMasked);
    SetDrawOpacity(1);
    SetDrawScale(1, 1);
    SetDrawRotation(0);

    write(background(), out, "bgd");
    write(start_cell(), out, "start");
    write(finish_cell(), out, "finish");
    // The route cells' stones, one strip of eight, each with its own grain and shade; the empty
    // cell and the laid pieces are the pipes alone, drawn over the stone of their cell.
    constexpr int stones = 8;
    static const double tones[stones] = {0.0, 0.6, -0.5, 0.25, -0.15, 0.85, -0.7, 0.4};
    Picture strip(stones * cell, cell);
    for (int k = 0; k < stones; ++k) {
        Layers l(cell, cell);
        draw_stone(l.ground, 101 + 17 * k, tones[k]);
        const Picture one = flatten(l);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) strip.at(k * cell + x, y) = one.at(x, y);
    }
    write(strip, out, "stones");
    write(pipes_only(Layers(cell, cell)), out, "0");

    // Offers: the straight piece shows both of its ways as a crossing; each bend piece shows its
    // pair of turns.
    Layers offer1 = stone_cell(2);
    straight_tb(offer1);
    straight_lr(offer1);
    disc(offer1, 14.5 * ss, brass_hi, brass, brass_dark);
    Layers offer2 = stone_cell(3);
    bend_lt(offer2);
    bend_rb(offer2);
    Layers offer3 = stone_cell(4);
    bend_tr(offer3);
    bend_lb(offer3);
    write(flatten(offer1), out, "1");
    write(flatten(offer2), out, "2");
    write(flatten(offer3), out, "3");
    write(glow(offer1), out, "1g");
    write(glow(offer2), out, "2g");
    write(glow(offer3), out, "3g");

    struct Laid {
        const char* name;
        void (*draw)(Layers&);
    };
    const Laid laid[] = {{"1t", straight_tb}, {"1b", straight_lr}, {"2t", bend_lt},
                         {"2b", bend_rb},     {"3t", bend_tr},     {"3b", bend_lb}};
    for (const Laid& piece : laid) {
        Layers l(cell, cell);
        piece.draw(l);
        write(pipes_only(l), out, piece.name);
    }
    SetDrawColor(255, 255, 255);
}
