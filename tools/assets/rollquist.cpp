// Rollquist's pictures: the five glossy colour faces with their emblems at three sizes, the
// rainbow label, the reel strip seen through a spinning die, the bevelled reel cabinet, the
// category row's frame, and the thermometer, empty and full.
//
// Every picture is shaded per sample, 4 x 4 samples a pixel, from distance functions, so edges
// are smooth while the pictures stay opaque where the game draws them masked. Nothing is pure
// black: the fountain's masked snapshot would let drops smear wherever black showed.
#include "assets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace {

using assets::mix;
using assets::Picture;
using assets::Rgb;
using assets::scale;

// ---- Colour -----------------------------------------------------------------------------------

constexpr Rgb white{255, 255, 255};
constexpr Rgb purple{64, 0, 64};   // the game's background
constexpr Rgb ink{26, 6, 30};      // the darkest shade anywhere

// A colour with straight alpha, for the pictures drawn translucent.
struct Rgba {
    Rgb c;
    double a = 0;
};
// b over a.
Rgba over(Rgba a, Rgba b) {
    const double out = b.a + a.a * (1 - b.a);
    if (out <= 0) return {};
    const double wa = a.a * (1 - b.a) / out, wb = b.a / out;
    return {{a.c.r * wa + b.c.r * wb, a.c.g * wa + b.c.g * wb, a.c.b * wa + b.c.b * wb}, out};
}

double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }
double smooth(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

std::uint32_t pack(Rgb c, double a = 1) {
    std::uint32_t p = assets::opaque_pixel(c) & 0xFFFFFF;
    if (p == 0) p = 1;   // never the mask colour
    return static_cast<std::uint32_t>(std::clamp(std::lround(a * 255), 0L, 255L)) << 24 | p;
}

// ---- Rendering --------------------------------------------------------------------------------

constexpr int ss = 4;   // samples across a pixel

// An opaque picture: shade (x, y) gives the colour at a point in pixel units.
Picture render(int w, int h, const std::function<Rgb(double, double)>& shade) {
    Picture out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb sum;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const Rgb c = shade(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            out.at(x, y) = pack(scale(sum, 1.0 / (ss * ss)));
        }
    return out;
}

// A picture with alpha, averaged with premultiplied colour.
Picture render_alpha(int w, int h, const std::function<Rgba(double, double)>& shade) {
    Picture out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb sum;
            double alpha = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const Rgba c = shade(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss);
                    sum = {sum.r + c.c.r * c.a, sum.g + c.c.g * c.a, sum.b + c.c.b * c.a};
                    alpha += c.a;
                }
            const double a = alpha / (ss * ss);
            out.at(x, y) = a <= 0 ? 0 : pack(scale(sum, 1.0 / alpha), a);
        }
    return out;
}

Rgb at(const Picture& p, double x, double y) {
    const int px = std::clamp(static_cast<int>(x), 0, p.width - 1);
    const int py = std::clamp(static_cast<int>(y), 0, p.height - 1);
    return assets::rgb_of(p.at(px, py));
}

// ---- Shapes: signed distances, negative inside --------------------------------------------------

struct Vec {
    double x = 0, y = 0;
};

// A rectangle centred on (cx, cy) with half sizes hw, hh and corner radius r.
double round_box(double x, double y, double cx, double cy, double hw, double hh, double r) {
    return assets::rounded_rect_distance(x, y, cx - hw, cy - hh, cx + hw, cy + hh, r);
}

// The rectangle (x0, y0, w, h) with square corners.
double box(double x, double y, double x0, double y0, double w, double h) {
    return round_box(x, y, x0 + w / 2, y0 + h / 2, w / 2, h / 2, 0);
}

double polygon(double x, double y, const std::vector<Vec>& v) {
    double d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
    double s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const double ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const double wx = x - v[i].x, wy = y - v[i].y;
        const double t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        const double bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        const bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// The outward direction of a shape at a point, from its distance function.
Vec normal(const std::function<double(double, double)>& d, double x, double y) {
    const double e = 0.25;
    const double nx = d(x + e, y) - d(x - e, y), ny = d(x, y + e) - d(x, y - e);
    const double len = std::hypot(nx, ny);
    return len > 0 ? Vec{nx / len, ny / len} : Vec{};
}

// How much a bevel facing n catches the light from the upper left: -1 .. 1.
double lit(Vec n) { return -(n.x * 0.6 + n.y * 0.8); }

// ---- The faces --------------------------------------------------------------------------------

struct Face {
    Rgb light, base, dark;
};

// Ruby, amber, emerald, sapphire, pearl: colour c is element c - 1.
const std::array<Face, 5> faces = {{
    {{255, 140, 158}, {226, 42, 78}, {128, 12, 40}},
    {{255, 230, 130}, {242, 164, 24}, {150, 82, 8}},
    {{130, 242, 176}, {22, 168, 92}, {8, 88, 48}},
    {{140, 188, 255}, {44, 104, 232}, {16, 42, 134}},
    {{255, 255, 255}, {226, 220, 238}, {146, 136, 170}},
}};

// The emblem of colour c (circle, diamond, triangle, square, star) in a unit square centred on
// the origin, radius about 1.
double emblem(int c, double x, double y) {
    switch (c) {
        case 1: return std::hypot(x, y) - 0.86;
        case 2: return polygon(x, y, {{0, -1.08}, {0.8, 0}, {0, 1.08}, {-0.8, 0}});
        case 3: return polygon(x, y, {{0, -1.02}, {0.98, 0.76}, {-0.98, 0.76}});
        case 4: return round_box(x, y, 0, 0, 0.76, 0.76, 0.12);
        default: {
            std::vector<Vec> star;
            for (int k = 0; k < 10; ++k) {
                const double a = M_PI * (-0.5 + k / 5.0), r = k % 2 == 0 ? 1.08 : 0.46;
                star.push_back({r * std::cos(a), r * std::sin(a) + 0.08});
            }
            return polygon(x, y, star);
        }
    }
}

// What a face's body shows at (u, v) in the tile (0..1 across and down): colour c, or for the
// rainbow label (c 0) the wedge of the colour around the centre.
Face body_face(int c, double u, double v) {
    if (c != 0) return faces[c - 1];
    double a = std::atan2(u - 0.5, -(v - 0.5)) / (2 * M_PI);   // 0 at the top, clockwise
    if (a < 0) a += 1;
    return faces[std::min(4, static_cast<int>(a * 5))];
}

// A glossy tile of colour c (0: the rainbow) filling a size x size cell, its corners and drop
// shadow over background (x, y).
Picture face_tile(int c, int size, const std::function<Rgb(double, double)>& background) {
    const double s = size;
    const double margin = std::max(1.5, s * 0.045), radius = s * 0.2;
    const double half = s / 2 - margin;
    auto tile = [=](double x, double y) { return round_box(x, y, s / 2, s / 2, half, half, radius); };
    const double bevel = std::max(1.5, s * 0.07), rim = std::max(0.7, s * 0.014);
    const double emblem_r = s * 0.25;
    auto mark = [=](double x, double y) {
        return emblem(c, (x - s / 2) / emblem_r, (y - s * 0.53) / emblem_r) * emblem_r;
    };
    return render(size, size, [=](double x, double y) {
        const double d = tile(x, y);
        if (d > 0) {
            // A soft shadow below and to the right of the tile.
            const double sd = tile(x - s * 0.02, y - s * 0.035);
            return mix(background(x, y), ink, 0.55 * (1 - smooth(0, s * 0.07, sd)));
        }
        const double u = x / s, v = y / s;
        const Face f = body_face(c, u, v);
        Rgb col = v < 0.5 ? mix(mix(f.light, f.base, 0.45), f.base, v / 0.5)
                          : mix(f.base, f.dark, (v - 0.5) / 0.5 * 0.75);
        // The bevelled rim, lit from the upper left.
        if (-d < bevel) {
            const double k = 1 - (-d / bevel);
            const double l = lit(normal(tile, x, y)) * k * k;
            col = l > 0 ? mix(col, f.light, 0.8 * l) : mix(col, f.dark, -0.9 * l);
        }
        if (c == 0) {
            // Fine light seams between the wedges, and a pearl hub.
            double a = std::atan2(u - 0.5, -(v - 0.5)) / (2 * M_PI) * 5;
            a -= std::floor(a);
            const double seam = std::min(a, 1 - a) * 2 * M_PI / 5 * std::hypot(x - s / 2, y - s / 2);
            col = mix(col, white, 0.55 * (1 - smooth(0.3, 1.0, seam)));
            const double hub = std::hypot(x - s / 2, y - s / 2) - s * 0.12;
            if (hub < 0) col = mix(faces[4].base, faces[4].light, clamp01(-hub / (s * 0.12)));
            else col = mix(col, faces[4].dark, 0.6 * (1 - smooth(0, 1.2, hub)));
        } else {
            // The emblem: raised and lighter, with a dark edge and a shadow below it.
            const double e = mark(x, y);
            const double shadow = mark(x - s * 0.02, y - s * 0.03);
            if (e > 0 && shadow < 0) col = mix(col, f.dark, 0.55);
            if (e < 0) {
                const double t = clamp01((y - s * 0.28) / (s * 0.5));
                Rgb fill = mix(mix(f.light, white, 0.55), f.light, t);
                if (c == 5) fill = mix(Rgb{214, 200, 240}, Rgb{150, 128, 190}, t);   // lilac on pearl
                const double edge = std::max(0.8, s * 0.022), bevel_in = std::max(1.0, s * 0.045);
                if (-e < edge) {
                    col = mix(f.dark, ink, 0.25);
                } else {
                    col = fill;
                    // The emblem's own bevel: its upper-left edges catch the light.
                    if (-e < edge + bevel_in) {
                        const double k = 1 - (-e - edge) / bevel_in;
                        const double l = lit(normal(mark, x, y)) * k;
                        col = l > 0 ? mix(col, white, 0.7 * l) : mix(col, f.dark, -0.45 * l);
                    }
                    if (c == 5) {
                        // Pearl's star carries a faint sheen of the other colours.
                        const double hue = std::fmod((x + y) / s * 2.5, 1.0);
                        col = mix(col, faces[std::min(3, static_cast<int>(hue * 4))].light, 0.22);
                    }
                }
            }
        }
        if (-d < rim) col = mix(col, f.dark, 0.7);
        // The gloss: a soft band of light over the upper half.
        const double gx = (u - 0.5) / 0.41, gy = (v - 0.25) / 0.21;
        const double e = gx * gx + gy * gy;
        if (e < 1) col = mix(col, white, 0.48 * (1 - smooth(0.8, 1.0, e)) * (1 - smooth(0.06, 0.44, v)));
        return col;
    });
}

// Five faces side by side, each cell size x size.
Picture face_strip(int size, const std::function<Rgb(double, double)>& background) {
    Picture strip(5 * size, size);
    for (int c = 1; c <= 5; ++c) {
        const Picture one = face_tile(c, size, background);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) strip.at((c - 1) * size + x, y) = one.at(x, y);
    }
    return strip;
}

// ---- The reel strip ---------------------------------------------------------------------------

// The rows at which each colour's band is centred: the strip's offsets + 45, the middle row of
// a window standing at the offset.
constexpr std::array<double, 5> band_centres = {77, 155, 227, 379, 476};
constexpr double band_half = 20;
constexpr int strip_period = 480;

Rgb strip_colour(double row) {
    double t = std::fmod(row, strip_period);
    if (t < band_centres[0] - band_half) t += strip_period;
    for (int c = 0; c < 5; ++c) {
        const double centre = band_centres[c];
        const double next = c < 4 ? band_centres[c + 1] : band_centres[0] + strip_period;
        if (t <= centre + band_half) return faces[c].base;
        if (t < next - band_half) {
            const double k = smooth(centre + band_half, next - band_half, t);
            return mix(faces[c].base, faces[(c + 1) % 5].base, k);
        }
    }
    return faces[0].base;
}

Picture gradient() {
    return render(90, 570, [](double x, double y) {
        // A drum: darker towards both sides, with a highlight a third of the way across.
        const double across = std::sin(M_PI * x / 90);
        Rgb col = scale(strip_colour(y), 0.45 + 0.55 * std::pow(across, 0.7));
        col = mix(col, white, 0.3 * std::exp(-std::pow((x - 30) / 9, 2)));
        return mix(col, ink, 0.25 * (1 - across));
    });
}

// ---- The cabinet ------------------------------------------------------------------------------

constexpr Rgb gold_light{255, 236, 160}, gold{214, 164, 62}, gold_dark{118, 78, 22};
constexpr Rgb plum_top{112, 32, 106}, plum_bottom{62, 12, 68};
constexpr Rgb recess_shadow{34, 10, 38}, recess_light{168, 96, 160};
constexpr Rgb glass_top{40, 18, 52}, glass_bottom{22, 8, 30};
constexpr Rgb socket{44, 16, 52};

Rgb gold_bevel(Vec n, double depth) {
    const double l = lit(n);
    Rgb col = mix(gold, gold_light, clamp01(l) * 0.9);
    col = mix(col, gold_dark, clamp01(-l) * 0.85);
    return mix(col, gold_dark, 0.3 * depth);
}

// A recess's wall: dark where it faces away from the light.
Rgb recess_wall(Vec n) {
    const double l = lit(n);
    return l > 0 ? mix(recess_shadow, recess_light, 0.15) : mix(recess_shadow, recess_light, -l);
}

Rgb plum(double y, double h) { return mix(plum_top, plum_bottom, y / h); }

// A panel of w x h with a gold rim over the purple background, its body shaded by body(x, y).
Rgb panel(double x, double y, double w, double h, double radius, double rim,
          const std::function<Rgb(double, double)>& body) {
    auto outer = [=](double px, double py) { return round_box(px, py, w / 2, h / 2, w / 2 - 0.5, h / 2 - 0.5, radius); };
    const double d = outer(x, y);
    if (d > 0) return purple;
    if (-d < rim) {
        Rgb col = gold_bevel(normal(outer, x, y), -d / rim);
        if (-d > rim - 1) col = mix(col, gold_dark, 0.6);   // the rim's inner line
        return col;
    }
    return body(x, y);
}

// The gold-bezelled window of the cabinet at (wx, wy), 90 x 90; the body's colour elsewhere.
bool window_part(double x, double y, double wx, double wy, double w, double h, Rgb& col) {
    const double d = box(x, y, wx, wy, w, h);
    auto shape = [=](double px, double py) { return box(px, py, wx, wy, w, h); };
    if (d < 0) {
        const double down = (y - wy) / h;
        col = mix(glass_top, glass_bottom, down);
        col = mix(col, recess_shadow, 0.7 * std::exp(-(y - wy) / 5));   // the top wall's shade
        col = mix(col, recess_light, 0.1 * std::exp(-std::pow((x - wx - (y - wy) * 0.6 - 10) / 6, 2)));
        return true;
    }
    if (d < 2.5) {
        col = recess_wall(normal(shape, x, y));
        return true;
    }
    if (d < 5.5) {
        auto ring = [=](double px, double py) { return std::abs(box(px, py, wx, wy, w, h) - 4) - 1.5; };
        col = gold_bevel(normal(ring, x, y), 0);
        return true;
    }
    return false;
}

// A plain recess (the keep slots and the row sockets): flat inside, an inset wall around.
bool recess_part(double x, double y, double rx, double ry, double w, double h, double wall, Rgb inside, Rgb& col) {
    const double d = box(x, y, rx, ry, w, h);
    if (d < 0) {
        col = inside;
        return true;
    }
    if (d < wall) {
        col = recess_wall(normal([=](double px, double py) { return box(px, py, rx, ry, w, h); }, x, y));
        return true;
    }
    return false;
}

constexpr int frame_w = 544, frame_h = 157;
constexpr int window_left = 17, window_top = 17, window_pitch = 105, window_size = 90;
// Each keep slot is as wide as the keep button and the red box of a kept die that sit in it, so
// its walls show all round them.
constexpr int slot_left = 31, slot_top = 117, slot_w = 63, slot_h = 30;

Picture cabinet() {
    return render(frame_w, frame_h, [](double x, double y) {
        return panel(x, y, frame_w, frame_h, 14, 6, [](double px, double py) {
            Rgb col;
            for (int i = 0; i < 5; ++i) {
                if (window_part(px, py, window_left + window_pitch * i, window_top, window_size, window_size, col))
                    return col;
                if (recess_part(px, py, slot_left + window_pitch * i, slot_top, slot_w, slot_h, 2.5,
                                mix(recess_shadow, socket, 0.5), col))
                    return col;
            }
            // Gold studs between the keep slots, and as far out beyond the first and the last.
            for (double sx : {18.5, 115.0, 220.0, 325.0, 430.0, 525.5}) {
                auto stud = [sx](double qx, double qy) { return std::hypot(qx - sx, qy - 132) - 3.5; };
                const double sd = stud(px, py);
                if (sd < 0) return gold_bevel(normal(stud, px, py), clamp01(-sd / 3.5) * 0.2);
                if (sd < 1.5 && py > 132) return mix(plum(py, frame_h), ink, 0.5);
            }
            // A lacquered body with a sheen along its top.
            col = plum(py, frame_h);
            col = mix(col, white, 0.08 * std::exp(-(py - 6) / 14));
            return col;
        });
    });
}

constexpr int row_w = 205, row_h = 45, socket_left = 5, socket_pitch = 40, socket_size = 35;

Picture row_frame() {
    return render(row_w, row_h, [](double x, double y) {
        return panel(x, y, row_w, row_h, 8, 3, [](double px, double py) {
            Rgb col;
            for (int k = 0; k < 5; ++k)
                if (recess_part(px, py, socket_left + socket_pitch * k, socket_left, socket_size, socket_size, 2,
                                socket, col))
                    return col;
            return mix(plum(py, row_h), white, 0.07 * std::exp(-(py - 3) / 6));
        });
    });
}

// ---- The thermometer --------------------------------------------------------------------------

constexpr int therm_w = 90, therm_h = 522;
constexpr double tube_cx = 29.5, tube_inner = 7.5, tube_outer = 11.5;
constexpr double tube_cap = 19, tube_end = 470;   // the tube's axis, top and bottom
constexpr double bulb_cy = 488, bulb_outer = 18, bulb_inner = 14.5;   // clear of the labels at x 48
constexpr double target_row = 25, zero_row = 469;
// Drawn at half opacity over the purple, this shows as the mercury colour (32, 2, 159).
constexpr Rgb mercury_picture{0, 4, 254};

double capsule(double x, double y, double r) {
    const double cy = std::clamp(y, tube_cap, tube_end);
    return std::hypot(x - tube_cx, y - cy) - r;
}

Rgba thermometer_at(double x, double y, bool full) {
    const double inner = std::min(capsule(x, y, tube_inner), std::hypot(x - tube_cx, y - bulb_cy) - bulb_inner);
    const double outer = std::min(capsule(x, y, tube_outer), std::hypot(x - tube_cx, y - bulb_cy) - bulb_outer);
    Rgba out;
    if (full && outer > 0 && x < 47) {
        // The glow round the full tube.
        out = {{150, 170, 255}, 0.75 * std::exp(-outer / 2.2)};
    }
    if (outer <= 0) {
        // The glass: bright on its left, lavender on its right.
        const double across = (x - tube_cx) / tube_outer;
        Rgb glass = mix(Rgb{255, 255, 255}, Rgb{196, 184, 236}, clamp01((across + 1) / 2));
        out = over(out, {glass, full ? 0.95 : 0.85});
    }
    if (inner <= 0) {
        const bool in_bulb = y > zero_row;
        if (full || in_bulb) {
            // Mercury, lit from the upper left.
            const double across = (x - tube_cx) / tube_inner;
            Rgb m = mix(mercury_picture, Rgb{90, 110, 255}, 0.45 * std::exp(-std::pow((across + 0.35) / 0.3, 2)));
            if (y > bulb_cy - bulb_inner) {
                const double spot = std::hypot(x - (tube_cx - 5), y - (bulb_cy - 6));
                m = mix(m, Rgb{190, 200, 255}, 0.75 * std::exp(-spot * spot / 12));
            }
            if (full) m = mix(m, Rgb{120, 150, 255}, 0.25);
            out = over(out, {m, 1});
        } else {
            // Empty glass, pale, with a streak of light.
            const double streak = std::exp(-std::pow((x - (tube_cx - 3.5)) / 1.3, 2));
            out = {mix(Rgb{214, 206, 244}, white, streak), 0.3 + 0.5 * streak};
        }
    }
    // The scale's ticks on the right of the tube: long at the target, the middle and zero.
    for (int k = 0; k <= 10; ++k) {
        const double row = target_row + (zero_row - target_row) * k / 10.0;
        const bool major = k % 5 == 0;
        const double half_thick = major ? 1.0 : 0.6, right = major ? 47 : 45;
        if (x >= 42 && x <= right && std::abs(y - row) <= half_thick) out = over(out, {white, 1});
    }
    if (full) {
        // A sparkle at the top of the tube, where the fountain starts.
        const double dx = x - tube_cx, dy = y - 9;
        const double star = std::exp(-std::abs(dx) * 1.5) * std::exp(-std::abs(dy) / 3.5) +
                            std::exp(-std::abs(dy) * 1.5) * std::exp(-std::abs(dx) / 3.5);
        if (x < 47) out = over(out, {white, clamp01(star)});
    }
    return out;
}

Picture thermometer(bool full) {
    return render_alpha(therm_w, therm_h, [full](double x, double y) { return thermometer_at(x, y, full); });
}

void write(const Picture& p, const std::string& path) {
    if (path.size() > 4 && path.substr(path.size() - 4) == ".bmp")
        assets::write_bmp(p, path);
    else
        assets::write_png(p, path);
}

}  // namespace

ASSET_GENERATOR(rollquist) {
    const std::string dir = out + "/images/rollquist/";
    const Picture frame = cabinet();
    const Picture small = row_frame();
    write(frame, dir + "frame.png");
    write(small, dir + "frame_small.png");
    write(gradient(), dir + "gradient.bmp");
    // Each face is drawn over what lies around it where the game shows it: the cabinet's first
    // window, the purple beside the rows, the first socket of a row.
    write(face_strip(90, [&](double x, double y) { return at(frame, window_left + x, window_top + y); }),
          dir + "colours.png");
    write(face_strip(45, [](double, double) { return purple; }), dir + "colours_med.png");
    write(face_strip(35, [&](double x, double y) { return at(small, socket_left + x, socket_left + y); }),
          dir + "colours_small.png");
    write(face_tile(0, 45, [](double, double) { return purple; }), dir + "rainbow.png");
    write(thermometer(false), out + "/images/therm.png");
    write(thermometer(true), out + "/images/therm_vosk_blue.png");
}
