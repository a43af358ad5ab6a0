// Kwirt's pictures: one stained-glass window (sky, sun, clouds, hills, a river, a tree and
// flowers in leaded glass) cut into the ten pieces, each piece's gold glow, the bronze frame
// round the board, and the ten finished pictures composed from the turned and mirrored pieces.
#include "assets.h"
#include "tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using assets::argb;
using assets::mix;
using assets::Picture;
using assets::Rgb;
using assets::rgb_of;
using assets::scale;

constexpr int cell = kwirt::cell_size;
constexpr int window = kwirt::board_cells * cell;   // 320
constexpr int ss = 4;                               // supersampling of the window
constexpr int big = window * ss;

// The cut of the window into the pieces, as puzzle 1 lays them (row 0 at the top, A = 10).
constexpr const char* cut[kwirt::board_cells] = {
    "321111AA", "321111AA", "3222666A", "33826999",
    "33826999", "77885499", "77885444", "77775555",
};

int piece_at(int col, int row) {
    const char c = cut[row][col];
    return c == 'A' ? 10 : c - '0';
}

// No channel reaches 0, so no pixel is pure black: the game's copies make pure black a hole.
std::uint32_t opaque(Rgb c) { return assets::opaque_pixel(c, 6); }

constexpr Rgb lead{46, 36, 30};

// A fixed hash for the per-cell shades and the scatter of the glass cells.
double hash01(std::uint32_t a, std::uint32_t b = 0) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / double(0x1000000);
}

double smoothstep(double e0, double e1, double v) {
    const double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// ---- The scene ---------------------------------------------------------------------------------

// Regions of the scene. The open areas are cut into glass cells; the sun's heart, its ring and
// rays, and every petal and flower heart are each one whole piece of glass.
enum Region { sky, cloud, far_hill, near_hill, meadow, river, trunk, crown, sun_heart };
constexpr int sun_wedges = 8, rays = 12, petals = 5;
constexpr int sun_ring_first = sun_heart + 1;
constexpr int ray_first = sun_ring_first + sun_wedges;
constexpr int flower_first = ray_first + rays;   // flower f: petals flower_first + 6f + 0..4, heart + 5

bool whole_piece(int region) { return region >= sun_heart; }

struct Circle {
    double x, y, r;
};
constexpr Circle sun_disc{246, 66, 29};
constexpr double sun_heart_r = 13, sun_halo = 46;
constexpr Circle cloud_parts[] = {{132, 50, 17}, {154, 40, 21}, {178, 50, 16}, {156, 58, 15},
                                  {284, 130, 10}, {298, 123, 13}, {314, 131, 10},
                                  {20, 30, 10}, {36, 24, 13}, {52, 32, 9}};
constexpr Circle crown_parts[] = {{68, 110, 38}, {40, 138, 26}, {98, 136, 27}, {70, 150, 26},
                                  {66, 80, 24}};
struct Flower {
    double x, y, r;
    Rgb petals, heart;
};
constexpr Rgb poppy{222, 44, 52}, buttercup{252, 222, 70}, daisy{240, 240, 244}, violet{150, 70, 196},
    orange{250, 146, 40}, gold{252, 206, 64}, brown{150, 84, 34};
const Flower flowers[] = {
    {24, 290, 15, poppy, gold},     {66, 306, 13, buttercup, brown}, {110, 282, 14, daisy, gold},
    {148, 305, 14, violet, gold},   {264, 286, 15, poppy, gold},     {302, 305, 12, daisy, gold},
    {228, 306, 11, orange, brown},  {88, 262, 9, violet, gold},      {294, 262, 10, buttercup, brown},
    {12, 258, 9, daisy, gold},      {180, 284, 10, buttercup, brown}, {50, 266, 8, poppy, gold},
};

bool in(Circle c, double x, double y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) < c.r * c.r; }

double far_line(double x) { return 160 + 13 * std::sin(x * 0.026 + 0.6) + 6 * std::sin(x * 0.071 + 1.3); }
double near_line(double x) { return 200 + 16 * std::sin(x * 0.019 + 2.1) + 5 * std::sin(x * 0.055); }
double meadow_line(double x) { return 246 + 5 * std::sin(x * 0.045 + 0.5); }
// The river winds from the far hills down to the bottom edge, widening as it nears.
double river_centre(double y) { return 196 + 26 * std::sin((y - 160) * 0.035) - (y - 160) * 0.25; }
double river_half(double y) { return 2 + (y - 160) * 0.16; }

// Which of n equal wedges round (cx, cy) the point lies in, the first centred on `start`.
int wedge(double x, double y, double cx, double cy, int n, double start) {
    const double turn = std::atan2(y - cy, x - cx) / (2 * std::numbers::pi) * n + n + 0.5 - start;
    return int(std::floor(turn)) % n;
}

int region_at(double x, double y) {
    if (y >= meadow_line(x) - 14)
        for (int f = 0; f < int(std::size(flowers)); ++f) {
            const Flower& fl = flowers[f];
            const double d = std::hypot(x - fl.x, y - fl.y);
            if (d < fl.r * 0.36) return flower_first + 6 * f + 5;
            // Five rounded petals, each its own piece.
            const double a = std::atan2(y - fl.y, x - fl.x) + f;
            if (d < fl.r * (0.74 + 0.26 * std::cos(petals * a)))
                return flower_first + 6 * f + wedge(x, y, fl.x, fl.y, petals, f * petals / (2 * std::numbers::pi) + 0.5);
        }
    if (x >= 58 && x < 76 && y >= 150 && y < meadow_line(x) + 6) return trunk;
    for (const Circle& c : crown_parts)
        if (in(c, x, y)) return crown;
    if (y >= far_line(x)) {
        if (std::abs(x - river_centre(y)) < river_half(y)) return river;
        if (y >= meadow_line(x)) return meadow;
        if (y >= near_line(x)) return near_hill;
        return far_hill;
    }
    const double ds = std::hypot(x - sun_disc.x, y - sun_disc.y);
    if (ds < sun_heart_r) return sun_heart;
    if (ds < sun_disc.r) return sun_ring_first + wedge(x, y, sun_disc.x, sun_disc.y, sun_wedges, 0);
    // Pointed rays: each wedge reaches out further at its middle than at its sides.
    if (ds < sun_halo) {
        const int w = wedge(x, y, sun_disc.x, sun_disc.y, rays, 0.5);
        const double a = std::atan2(y - sun_disc.y, x - sun_disc.x) / (2 * std::numbers::pi) * rays + rays;
        const double off = std::abs(a - std::floor(a) - 0.5) * 2;   // 0 mid-wedge, 1 at its sides
        const double reach = w % 2 == 0 ? sun_halo - 10 * off : sun_halo - 8 - 6 * off;
        if (ds < reach) return ray_first + w;
    }
    for (const Circle& c : cloud_parts)
        if (in(c, x, y)) return cloud;
    return sky;
}

// The glass colour of a region at a point (a cell takes the colour at its centre).
Rgb region_colour(int region, double x, double y) {
    if (region >= flower_first) {
        const int f = (region - flower_first) / 6, part = (region - flower_first) % 6;
        if (part == 5) return flowers[f].heart;
        return scale(flowers[f].petals, part % 2 == 0 ? 1.0 : 0.9);
    }
    if (region >= ray_first) return (region - ray_first) % 2 == 0 ? Rgb{255, 234, 150} : Rgb{252, 198, 100};
    if (region >= sun_ring_first) return (region - sun_ring_first) % 2 == 0 ? Rgb{255, 204, 64} : Rgb{250, 178, 46};
    switch (region) {
        case sun_heart: return {255, 236, 120};
        case sky: return mix({34, 70, 158}, {150, 200, 236}, smoothstep(0, 175, y));
        case cloud: return mix({246, 248, 252}, {196, 210, 234}, smoothstep(36, 66, y));
        case far_hill: return mix({108, 150, 170}, {84, 136, 122}, smoothstep(150, 200, y));
        case near_hill: return mix({120, 180, 76}, {80, 150, 62}, smoothstep(190, 250, y));
        case meadow: return mix({72, 150, 56}, {44, 112, 44}, smoothstep(240, 320, y));
        case river: return mix({150, 206, 238}, {56, 122, 200}, smoothstep(160, 320, y));
        case trunk: return mix({132, 86, 50}, {96, 60, 36}, smoothstep(58, 76, x));
        default: {
            // The crown, lit from the sun at the upper right.
            const double light = smoothstep(40, 110, x) * 0.6 + (1 - smoothstep(70, 170, y)) * 0.4;
            return mix({30, 92, 48}, {104, 170, 70}, light);
        }
    }
}

// ---- The window --------------------------------------------------------------------------------

// Glass cells about 16 pixels across: a jittered grid of seeds, each pixel in the cell of its
// nearest seed, split further where the scene's regions meet.
constexpr int seed_step = 16;
constexpr int seeds_across = window / seed_step;

struct Seed {
    double x, y;
};

std::vector<Seed> make_seeds() {
    std::vector<Seed> seeds;
    for (int j = 0; j < seeds_across; ++j)
        for (int i = 0; i < seeds_across; ++i) {
            const std::uint32_t id = j * seeds_across + i;
            seeds.push_back({(i + 0.5 + (hash01(id, 1) - 0.5) * 0.8) * seed_step,
                             (j + 0.5 + (hash01(id, 2) - 0.5) * 0.8) * seed_step});
        }
    return seeds;
}

int nearest_seed(const std::vector<Seed>& seeds, double x, double y) {
    const int gi = std::clamp(int(x / seed_step), 0, seeds_across - 1);
    const int gj = std::clamp(int(y / seed_step), 0, seeds_across - 1);
    int best = 0;
    double best_d = 1e18;
    for (int j = std::max(0, gj - 2); j <= std::min(seeds_across - 1, gj + 2); ++j)
        for (int i = std::max(0, gi - 2); i <= std::min(seeds_across - 1, gi + 2); ++i) {
            const Seed& s = seeds[j * seeds_across + i];
            const double d = (s.x - x) * (s.x - x) + (s.y - y) * (s.y - y);
            if (d < best_d) {
                best_d = d;
                best = j * seeds_across + i;
            }
        }
    return best;
}

// The whole window at full size, opaque: glass with its shade and sheen, and 2-pixel leads
// between the cells.
Picture stained_glass() {
    const std::vector<Seed> seeds = make_seeds();
    const int regions = flower_first + 6 * int(std::size(flowers));
    // A glass piece is one seed's cell within one region.
    std::vector<int> piece(static_cast<size_t>(big) * big);
    for (int y = 0; y < big; ++y)
        for (int x = 0; x < big; ++x) {
            const double wx = (x + 0.5) / ss, wy = (y + 0.5) / ss;
            const int region = region_at(wx, wy);
            piece[size_t(y) * big + x] = (whole_piece(region) ? 0 : nearest_seed(seeds, wx, wy)) * regions + region;
        }
    // Each glass piece's centre, for its colour and its sheen.
    const size_t count = seeds.size() * regions;
    std::vector<double> sum_x(count), sum_y(count), area(count);
    for (int y = 0; y < big; ++y)
        for (int x = 0; x < big; ++x) {
            const int id = piece[size_t(y) * big + x];
            sum_x[id] += x;
            sum_y[id] += y;
            area[id] += 1;
        }
    std::vector<Rgb> glass(count);
    for (size_t id = 0; id < count; ++id) {
        if (area[id] == 0) continue;
        const double cx = sum_x[id] / area[id] / ss, cy = sum_y[id] / area[id] / ss;
        const double shade = 1 + (hash01(std::uint32_t(id), 7) - 0.5) * 0.16;
        const Rgb tint{(hash01(std::uint32_t(id), 8) - 0.5) * 10, (hash01(std::uint32_t(id), 9) - 0.5) * 10,
                       (hash01(std::uint32_t(id), 10) - 0.5) * 10};
        const Rgb base = scale(region_colour(int(id % regions), cx, cy), shade);
        glass[id] = {base.r + tint.r, base.g + tint.g, base.b + tint.b};
    }
    // A subpixel is lead when another glass piece lies within one pixel of it.
    constexpr int reach = ss;
    std::vector<std::array<int, 2>> disc;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (dx * dx + dy * dy <= reach * reach) disc.push_back({dx, dy});

    Picture out(window, window);
    for (int y = 0; y < window; ++y)
        for (int x = 0; x < window; ++x) {
            Rgb acc{0, 0, 0};
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const int px = x * ss + sx, py = y * ss + sy;
                    const int id = piece[size_t(py) * big + px];
                    bool is_lead = false;
                    for (const auto& d : disc) {
                        const int qx = px + d[0], qy = py + d[1];
                        if (qx < 0 || qy < 0 || qx >= big || qy >= big) continue;
                        if (piece[size_t(qy) * big + qx] != id) {
                            is_lead = true;
                            break;
                        }
                    }
                    Rgb c = lead;
                    if (!is_lead) {
                        const double wx = (px + 0.5) / ss, wy = (py + 0.5) / ss;
                        const double cx = sum_x[id] / area[id] / ss, cy = sum_y[id] / area[id] / ss;
                        // Each pane brighter towards its upper left, as if light caught its
                        // surface; soft diagonal streaks of sheen across the whole window;
                        // a faint ripple in the glass.
                        double light = 1 + std::clamp(((cx - wx) + (cy - wy)) / 14.0, -1.0, 1.0) * 0.07;
                        const double s = wx + 0.75 * wy;
                        light += 0.13 * std::exp(-std::pow((s - 150) / 20, 2)) +
                                 0.08 * std::exp(-std::pow((s - 196) / 9, 2)) +
                                 0.06 * std::exp(-std::pow((s - 420) / 16, 2));
                        light += 0.025 * std::sin(wx * 0.9 + std::sin(wy * 0.5) * 2) * std::sin(wy * 0.7);
                        c = scale(glass[id], light);
                    }
                    acc.r += c.r;
                    acc.g += c.g;
                    acc.b += c.b;
                }
            out.at(x, y) = opaque(scale(acc, 1.0 / (ss * ss)));
        }
    return out;
}

// ---- The pieces --------------------------------------------------------------------------------

struct Box {
    int col = 99, row = 99, cols = 0, rows = 0;
};

Box bounding_box(int k) {
    int c0 = 99, r0 = 99, c1 = -1, r1 = -1;
    for (int r = 0; r < kwirt::board_cells; ++r)
        for (int c = 0; c < kwirt::board_cells; ++c)
            if (piece_at(c, r) == k) {
                c0 = std::min(c0, c);
                r0 = std::min(r0, r);
                c1 = std::max(c1, c);
                r1 = std::max(r1, r);
            }
    return {c0, r0, c1 - c0 + 1, r1 - r0 + 1};
}

// 1 where the piece's picture is opaque.
std::vector<std::uint8_t> piece_mask(int k, const Box& box) {
    const int w = box.cols * cell, h = box.rows * cell;
    std::vector<std::uint8_t> mask(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask[size_t(y) * w + x] = piece_at(box.col + x / cell, box.row + y / cell) == k;
    return mask;
}

// The piece cut from the window with a 2-pixel lead rim along its own outline; transparent off
// its cells.
Picture piece_picture(const Picture& glass, int k) {
    const Box box = bounding_box(k);
    const int w = box.cols * cell, h = box.rows * cell;
    const std::vector<std::uint8_t> mask = piece_mask(k, box);
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask[size_t(y) * w + x]; };
    Picture out(w, h, argb(0, lead.r, lead.g, lead.b));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inside(x, y)) continue;
            int edge = 9;   // distance in pixels to the nearest outside pixel, up to 3
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (!inside(x + dx, y + dy)) edge = std::min(edge, std::max(std::abs(dx), std::abs(dy)));
            Rgb c = rgb_of(glass.at(box.col * cell + x, box.row * cell + y));
            if (edge <= 2) c = edge == 1 ? lead : mix(lead, {84, 68, 56}, 0.5);
            else if (edge == 3) c = scale(c, 0.8);   // the glass darkens where the lead holds it
            out.at(x, y) = opaque(c);
        }
    return out;
}

// A warm gold halo round the piece's shape, fading out before the picture's edge, and a light
// wash over the shape; 40 pixels larger than the piece, the shape at (20, 20).
Picture glow_picture(int k) {
    const Box box = bounding_box(k);
    const int w = box.cols * cell, h = box.rows * cell;
    const int gw = w + 2 * kwirt::glow_dx, gh = h + 2 * kwirt::glow_dy;
    const std::vector<std::uint8_t> mask = piece_mask(k, box);
    Picture out(gw, gh, argb(0, 255, 200, 80));
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            const double px = x + 0.5 - kwirt::glow_dx, py = y + 0.5 - kwirt::glow_dy;
            // Distance from the shape (0 inside), and inside, distance to its outline.
            double outside = 1e9, border = 1e9;
            for (int r = 0; r < box.rows; ++r)
                for (int c = 0; c < box.cols; ++c) {
                    if (!mask[size_t(r * cell) * w + c * cell]) continue;
                    const double dx = std::max({c * cell - px, 0.0, px - (c + 1) * cell});
                    const double dy = std::max({r * cell - py, 0.0, py - (r + 1) * cell});
                    outside = std::min(outside, std::hypot(dx, dy));
                }
            const bool in_shape = outside == 0;
            if (in_shape) {
                const int ix = int(px), iy = int(py);
                for (int dy = -6; dy <= 6; ++dy)
                    for (int dx = -6; dx <= 6; ++dx) {
                        const int qx = ix + dx, qy = iy + dy;
                        const bool out_q = qx < 0 || qy < 0 || qx >= w || qy >= h || !mask[size_t(qy) * w + qx];
                        if (out_q) border = std::min(border, std::hypot(dx, dy));
                    }
            }
            double alpha;
            Rgb c;
            if (in_shape) {
                const double rim = std::max(0.0, 1 - border / 7);
                alpha = 90 + 110 * rim * rim;
                c = mix({255, 248, 214}, {255, 214, 110}, rim);
            } else {
                const double t = std::max(0.0, 1 - outside / 19.0);
                alpha = 200 * std::pow(t, 1.4);
                c = mix({255, 150, 40}, {255, 214, 110}, t);
            }
            const int a = std::clamp(static_cast<int>(std::lround(alpha)), 0, 255);
            out.at(x, y) = a == 0 ? argb(0, 255, 200, 80) : (opaque(c) & 0xFFFFFF) | (std::uint32_t(a) << 24);
        }
    return out;
}

// ---- The frame -----------------------------------------------------------------------------------

constexpr Rgb backing{34, 30, 38}, backing_line{50, 45, 56};

// A 10-pixel bevelled bronze moulding round a dark backing with a faint grid of the cells.
Picture frame_picture() {
    constexpr int size = window + 20, rim = 10;
    Picture out(size, size);
    // The moulding's profile from its outer edge inwards: a lit lip, a cove, a bright bead and a
    // dark step down to the board.
    constexpr double profile[rim] = {0.78, 1.22, 1.08, 0.82, 0.72, 0.96, 1.30, 1.12, 0.70, 0.50};
    constexpr Rgb bronze{178, 124, 64};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int left = x, top = y, right = size - 1 - x, bottom = size - 1 - y;
            const int d = std::min({left, top, right, bottom});
            Rgb c;
            if (d < rim) {
                // Mitred corners: each side lit as light from the upper left finds it.
                double side = 1.0;
                if (d == top) side = 1.18;
                else if (d == left) side = 1.06;
                else if (d == right) side = 0.80;
                else side = 0.68;
                const double grain = 1 + 0.04 * std::sin(x * 0.7 + y * 0.3) * std::sin(y * 0.9 - x * 0.2);
                c = scale(bronze, profile[d] * side * grain);
                if (profile[d] * side > 1.3) c = mix(c, {255, 236, 190}, 0.25);
            } else {
                const int bx = x - rim, by = y - rim;
                const bool grid = (bx % cell == 0 || by % cell == 0) && bx > 0 && by > 0;
                c = grid ? backing_line : backing;
                // A soft shadow under the moulding's inner edge.
                const int inner = d - rim;
                if (inner < 6) c = scale(c, 0.62 + 0.38 * inner / 6.0);
            }
            out.at(x, y) = opaque(c);
        }
    return out;
}

// ---- The finished pictures -------------------------------------------------------------------

// The picture as the game's copies turn or mirror it under code 0..7.
Picture transformed(const Picture& p, int code) {
    const int w = p.width, h = p.height;
    const bool swap = code == 1 || code == 3 || code == 5 || code == 7;
    Picture out(swap ? h : w, swap ? w : h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int nx = x, ny = y;
            switch (code) {
                case 1: nx = h - 1 - y; ny = x; break;
                case 2: nx = w - 1 - x; ny = h - 1 - y; break;
                case 3: nx = y; ny = w - 1 - x; break;
                case 4: nx = w - 1 - x; ny = y; break;
                case 5: nx = y; ny = x; break;
                case 6: nx = x; ny = h - 1 - y; break;
                case 7: nx = h - 1 - y; ny = w - 1 - x; break;
                default: break;
            }
            out.at(nx, ny) = p.at(x, y);
        }
    return out;
}

int orientation(int puzzle, int k) {
    if (puzzle >= 2 && puzzle <= 4) return puzzle - 1;
    return puzzle >= 5 ? kwirt::transform_table[puzzle][k] : 0;
}

// The finished board at half size: every piece, turned or mirrored, on its target.
Picture solution_picture(const std::array<Picture, kwirt::piece_count + 1>& piece_pictures, int puzzle) {
    Picture board(window, window, opaque(backing));
    for (int k = 1; k <= kwirt::piece_count; ++k) {
        const Picture p = transformed(piece_pictures[k], orientation(puzzle, k));
        const int ox = kwirt::position_table[puzzle][k][0] * cell, oy = kwirt::position_table[puzzle][k][1] * cell;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if ((p.at(x, y) >> 24) == 255 && ox + x < window && oy + y < window) board.at(ox + x, oy + y) = p.at(x, y);
    }
    return assets::downscale_area(board, window / 2, window / 2);
}

}  // namespace

ASSET_GENERATOR(kwirt) {
    const std::string folder = out + "/images/kwirt/";
    const Picture glass = stained_glass();
    std::array<Picture, kwirt::piece_count + 1> piece_pictures;
    for (int k = 1; k <= kwirt::piece_count; ++k) {
        piece_pictures[k] = piece_picture(glass, k);
        if (piece_pictures[k].width != kwirt::piece_sizes[k][0] || piece_pictures[k].height != kwirt::piece_sizes[k][1])
            throw std::runtime_error("piece " + std::to_string(k) + " of the cut has the wrong size");
        assets::write_png(piece_pictures[k], folder + std::to_string(k) + ".png");
        assets::write_png(glow_picture(k), folder + "glow/" + std::to_string(k) + ".png");
    }
    for (int n = 1; n <= kwirt::puzzle_count; ++n)
        assets::write_png(solution_picture(piece_pictures, n), folder + "soln/" + std::to_string(n) + ".png");
    assets::write_png(frame_picture(), folder + "frame.png");
}
