// Fitwell's data: nine jigsaws cut from the committed photographs (48 pieces with classic knobs
// and a bevel along every cut, their piece list and the thumbnail), the chooser's walnut and
// felt background, the gilded frame for the finished picture, the join sparkle and the music.
#include "assets.h"
#include "contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using assets::argb;
using assets::mix;
using assets::Picture;
using assets::Rgb;
using assets::rgb_of;

constexpr double pi = 3.14159265358979323846;

// The photographs, as the photograph tool named them in tools/photos/pictures/fitwell/; each
// gives the jigsaw folder of the same name.
const char* const photographs[] = {"eveningglow", "safelanding", "colorfulcups", "fallenleaf", "path",
                                   "bythewater",  "autumn",      "elephants",    "dune"};

constexpr int rows = 6, cols = 8, cell = 64;
constexpr int picture_w = cols * cell, picture_h = rows * cell;   // 512 x 384
constexpr double max_depth = 12;   // no knob reaches further into its neighbour

int clamp255(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }
int red(std::uint32_t p) { return (p >> 16) & 255; }


// A fixed generator, so every run cuts the same pieces and grows the same grain.
struct Chance {
    std::uint32_t state;
    double next() {   // 0 .. 1
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
    double between(double a, double b) { return a + (b - a) * next(); }
};

// Smooth value noise on a lattice of the given spacing: 0 .. 1.
double lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFFFF) / 16777216.0;
}
double value_noise(double x, double y, std::uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}
double fractal_noise(double x, double y, std::uint32_t seed, int octaves = 4) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * value_noise(x, y, seed + o * 17);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

// ---- The cut ----------------------------------------------------------------------------------

struct Point {
    double x, y;
};

// One cut between two neighbouring cells: a polyline from one corner to the other, straight but
// for a classic knob (a narrow neck under a round head) in its middle.
struct Cut {
    std::vector<Point> line;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // the knob's bounding box
};

Point bezier(Point a, Point b, Point c, Point d, double t) {
    const double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// The knob's outline in its own terms: p across the knob's base (-1 .. 1), q out of the edge
// (0 .. 1 at the head's top), as cubic segments from the left shoulder to the top. The head is
// an arc of a round circle (0.6 across, 0.47 out, centred 0.53 out, round at the usual half
// width and depth) that closes in below to a neck half as wide.
const Point knob_segments[][4] = {
    {{-1.0, 0.0}, {-0.62, 0.0}, {-0.197, 0.064}, {-0.344, 0.145}},   // in to the neck
    {{-0.344, 0.145}, {-0.504, 0.233}, {-0.6, 0.377}, {-0.6, 0.53}},  // up the head's side
    {{-0.6, 0.53}, {-0.6, 0.79}, {-0.331, 1.0}, {0.0, 1.0}},          // over the top
};

// A cut along an edge of one cell side from `from` to `to`; the knob bulges towards `out` (a unit
// vector across the edge) by depth, its base centred at `centre` (0 .. 1 along the edge).
Cut make_cut(Point from, Point to, Point out, double centre, double half_width, double depth) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const Point along{(to.x - from.x) / length, (to.y - from.y) / length};
    auto place = [&](double p, double q) {
        const double u = centre * length + p * half_width;
        return Point{from.x + along.x * u + out.x * q * depth, from.y + along.y * u + out.y * q * depth};
    };
    Cut cut;
    cut.line.push_back(from);
    constexpr int steps = 14;
    for (int side = 0; side < 2; ++side) {   // the left half, then the right half mirrored
        for (int s = 0; s < 3; ++s) {
            const int seg = side == 0 ? s : 2 - s;
            for (int k = 0; k <= steps; ++k) {
                const double t = side == 0 ? static_cast<double>(k) / steps : 1.0 - static_cast<double>(k) / steps;
                Point a = bezier(knob_segments[seg][0], knob_segments[seg][1], knob_segments[seg][2],
                                 knob_segments[seg][3], t);
                if (side == 1) a.x = -a.x;
                if (side == 1 && s == 0 && k == 0) continue;   // the top's point once
                cut.line.push_back(place(a.x, a.y));
            }
        }
    }
    cut.line.push_back(to);
    cut.x0 = cut.y0 = 1e9;
    cut.x1 = cut.y1 = -1e9;
    for (size_t i = 1; i + 1 < cut.line.size(); ++i) {
        cut.x0 = std::min(cut.x0, cut.line[i].x);
        cut.x1 = std::max(cut.x1, cut.line[i].x);
        cut.y0 = std::min(cut.y0, cut.line[i].y);
        cut.y1 = std::max(cut.y1, cut.line[i].y);
    }
    return cut;
}

// The picture's cuts: horizontal[r][c] below cell (r, c), vertical[r][c] right of it; every
// inner edge has a knob, tab or blank, from a fixed seed, its place and size varied a little.
struct Cuts {
    Cut horizontal[rows][cols];
    Cut vertical[rows][cols];
};

Cuts cut_picture(std::uint32_t seed) {
    Cuts cuts;
    Chance chance{seed};
    auto knob = [&](Point from, Point to, Point across) {
        const double sign = chance.next() < 0.5 ? -1 : 1;
        const double centre = chance.between(0.45, 0.55);
        const double half_width = chance.between(8.6, 9.6);
        const double depth = chance.between(10.8, max_depth - 0.3);
        return make_cut(from, to, {across.x * sign, across.y * sign}, centre, half_width, depth);
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double x = c * cell, y = r * cell;
            if (r + 1 < rows) cuts.horizontal[r][c] = knob({x, y + cell}, {x + cell, y + cell}, {0, 1});
            if (c + 1 < cols) cuts.vertical[r][c] = knob({x + cell, y}, {x + cell, y + cell}, {1, 0});
        }
    return cuts;
}

// Whether p lies beyond a horizontal cut (below it) or a vertical one (right of it): the number
// of crossings of the cut on a ray from p upwards, or leftwards, is odd.
bool beyond(const Cut& cut, Point p, bool horizontal) {
    if (p.x < cut.x0 || p.x > cut.x1 || p.y < cut.y0 || p.y > cut.y1) {
        const Point& a = cut.line.front();
        return horizontal ? p.y > a.y : p.x > a.x;
    }
    int crossings = 0;
    for (size_t i = 0; i + 1 < cut.line.size(); ++i) {
        Point a = cut.line[i], b = cut.line[i + 1];
        if (!horizontal) {   // the same test with the axes exchanged
            std::swap(a.x, a.y);
            std::swap(b.x, b.y);
        }
        const double px = horizontal ? p.x : p.y, py = horizontal ? p.y : p.x;
        if ((a.x <= px) == (b.x <= px)) continue;
        const double y = a.y + (b.y - a.y) * (px - a.x) / (b.x - a.x);
        if (y < py) ++crossings;
    }
    return crossings % 2 == 1;
}

// The piece (0-based row * cols + column) that owns the picture point p.
int owner(const Cuts& cuts, Point p) {
    int r = std::clamp(static_cast<int>(p.y / cell), 0, rows - 1);
    int c = std::clamp(static_cast<int>(p.x / cell), 0, cols - 1);
    if (r > 0 && !beyond(cuts.horizontal[r - 1][c], p, true)) --r;
    else if (r + 1 < rows && beyond(cuts.horizontal[r][c], p, true)) ++r;
    else if (c > 0 && !beyond(cuts.vertical[r][c - 1], p, false)) --c;
    else if (c + 1 < cols && beyond(cuts.vertical[r][c], p, false)) ++c;
    return r * cols + c;
}

// The bevel's width along every cut, in pixels.
constexpr double bevel_width = 2.2;

// The distance from p to a polyline, and the direction from p to its nearest point. Segments
// whose bounding box lies further than reach from p are passed over (1e9 when all are): the
// bevel needs only the segments within its width, and most pixels are far from every cut.
double distance_to(const std::vector<Point>& line, Point p, double reach, Point& towards) {
    double best = 1e9;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Point a = line[i], b = line[i + 1];
        if (p.x < std::min(a.x, b.x) - reach || p.x > std::max(a.x, b.x) + reach ||
            p.y < std::min(a.y, b.y) - reach || p.y > std::max(a.y, b.y) + reach)
            continue;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        const double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
        const double d = std::hypot(qx, qy);
        if (d < best) {
            best = d;
            towards = {qx, qy};
        }
    }
    return best;
}

// The bevel: within two pixels of its piece's edge a pixel is lit where the edge faces the light
// (top left) and shaded where it faces away, with a fine dark line right on the cut.
Rgb bevelled(Rgb c, double d, Point towards) {
    constexpr double width = bevel_width;
    if (d >= width) return c;
    const double n = std::hypot(towards.x, towards.y);
    const double lit = n > 1e-6 ? (towards.x * -0.7071 + towards.y * -0.7071) / n : 0;
    const double w = std::pow(1 - d / width, 1.3);
    if (lit > 0)
        c = mix(c, {255, 250, 235}, 0.5 * lit * w);
    else
        c = mix(c, {0, 0, 0}, 0.5 * -lit * w);
    if (d < 0.8) c = mix(c, {0, 0, 0}, 0.22 * (1 - d / 0.8));
    return c;
}

// ---- The board --------------------------------------------------------------------------------

std::uint32_t packed(Rgb c) { return assets::opaque_pixel(c) & 0xFFFFFFu; }

// The carried piece's shadow over the board: the tinted piece, at most (8, 8, 8), drawn at 0.4.
Rgb shadowed(Rgb board) { return mix(board, {8, 8, 8}, 0.4); }

// The board: a grey with a hint of the picture's mean colour (so pieces of that hue do not melt
// into it), at a brightness where the carried piece's shadow darkens it visibly (1.33:1), the
// mean colour of the picture's darkest quarter stands apart from it (1.55:1, lighter or darker)
// and the frame round the picture area, drawn in the board's inverse, reads on it (3:1); the
// first two a little above what the eye needs, since the pieces' bevels shift the darkest
// quarter slightly. Of those, the darkest one that loses hardly more of the picture's pixels in
// it (within 1.5:1) than the best: a dark picture gets a light board, a light one a dark board.
Rgb board_colour(const Picture& photo) {
    Rgb mean{0, 0, 0};
    std::vector<std::pair<double, std::uint32_t>> by_light;
    by_light.reserve(photo.pixels.size());
    for (std::uint32_t p : photo.pixels) {
        const Rgb c = rgb_of(p);
        mean = {mean.r + c.r, mean.g + c.g, mean.b + c.b};
        by_light.emplace_back(contrast::relative_luminance(p), p);
    }
    mean = assets::scale(mean, 1.0 / photo.pixels.size());
    const double grey = (mean.r + mean.g + mean.b) / 3;
    const Rgb tone = mix({grey, grey, grey}, mean, 0.3);
    std::sort(by_light.begin(), by_light.end());
    Rgb dark_sum{0, 0, 0};
    const size_t quarter = by_light.size() / 4;
    for (size_t i = 0; i < quarter; ++i) {
        const Rgb c = rgb_of(by_light[i].second);
        dark_sum = {dark_sum.r + c.r, dark_sum.g + c.g, dark_sum.b + c.b};
    }
    const std::uint32_t dark = packed(assets::scale(dark_sum, 1.0 / quarter));
    // The share of pixels within 1.5:1 of luminance l.
    auto lost = [&](double l) {
        const auto from = std::lower_bound(by_light.begin(), by_light.end(), std::make_pair((l + 0.05) / 1.5 - 0.05, 0u));
        const auto to = std::upper_bound(by_light.begin(), by_light.end(), std::make_pair(1.5 * (l + 0.05) - 0.05, ~0u));
        return static_cast<double>(to - from) / by_light.size();
    };
    const double top = 255 / std::max({tone.r, tone.g, tone.b, 1.0});
    std::vector<std::pair<Rgb, double>> boards;   // the fitting ones, darkest first, each with its loss
    double least = 1;
    for (double k = 0.02; k <= top; k += 0.005) {
        const Rgb board = assets::scale(tone, k);
        const std::uint32_t b = packed(board);
        if (contrast::ratio(b, packed(shadowed(board))) < 1.33 || contrast::ratio(b, dark) < 1.55 ||
            contrast::ratio(b, 0xFFFFFFu - b) < 3)
            continue;
        boards.emplace_back(board, lost(contrast::relative_luminance(b)));
        least = std::min(least, boards.back().second);
    }
    for (const auto& [board, share] : boards)
        if (share <= least + 0.05) return board;
    throw std::runtime_error("no board colour sets the picture off");
}

struct Box {
    int x0 = picture_w, y0 = picture_h, x1 = -1, y1 = -1;   // inclusive
};

void write_text(const std::string& text, const std::string& path) {
    assets::make_folders(path.substr(0, path.find_last_of('/')));
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) throw std::runtime_error("cannot write " + path);
}

// One jigsaw folder: tn.png, pieces.txt and 1.png .. 48.png.
void write_jigsaw(const Picture& photo, std::uint32_t seed, const std::string& folder) {
    const Cuts cuts = cut_picture(seed);
    std::vector<int> owners(static_cast<size_t>(picture_w) * picture_h);
    std::array<Box, rows * cols> boxes;
    for (int y = 0; y < picture_h; ++y)
        for (int x = 0; x < picture_w; ++x) {
            const int k = owner(cuts, {x + 0.5, y + 0.5});
            owners[static_cast<size_t>(y) * picture_w + x] = k;
            Box& b = boxes[k];
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
        }

    std::string list = std::to_string(rows) + "\n" + std::to_string(cols) + "\n" + std::to_string(cell) + "\n" +
                       std::to_string(cell) + "\n";
    for (int k = 0; k < rows * cols; ++k) {
        const Box& b = boxes[k];
        const int w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
        const int r = k / cols, c = k % cols;
        // The piece's own outline: its four cell sides, the outer ones straight.
        const double left = c * cell, top = r * cell;
        std::vector<const std::vector<Point>*> outline;
        const std::vector<Point> top_side{{left, top}, {left + cell, top}}, bottom_side{{left, top + cell}, {left + cell, top + cell}};
        const std::vector<Point> left_side{{left, top}, {left, top + cell}}, right_side{{left + cell, top}, {left + cell, top + cell}};
        outline.push_back(r > 0 ? &cuts.horizontal[r - 1][c].line : &top_side);
        outline.push_back(r + 1 < rows ? &cuts.horizontal[r][c].line : &bottom_side);
        outline.push_back(c > 0 ? &cuts.vertical[r][c - 1].line : &left_side);
        outline.push_back(c + 1 < cols ? &cuts.vertical[r][c].line : &right_side);

        Picture piece(w, h);
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) {
                if (owners[static_cast<size_t>(y) * picture_w + x] != k) continue;
                const Point p{x + 0.5, y + 0.5};
                double d = 1e9;
                Point towards{0, 0};
                for (const auto* side : outline) {
                    Point t{0, 0};
                    // A pixel's distance counts only within the bevel; a pixel wider off keeps its colour.
                    const double e = distance_to(*side, p, bevel_width + 1, t);
                    if (e < d) {
                        d = e;
                        towards = t;
                    }
                }
                piece.at(x - b.x0, y - b.y0) = assets::opaque_pixel(bevelled(rgb_of(photo.at(x, y)), d, towards));
            }
        assets::write_png(piece, folder + "/" + std::to_string(k + 1) + ".png");
        list += std::to_string(b.x0 + w / 2) + "\n" + std::to_string(b.y0 + h / 2) + "\n";
    }
    const Rgb board = board_colour(photo);
    list += std::to_string(clamp255(board.r)) + "\n" + std::to_string(clamp255(board.g)) + "\n" +
            std::to_string(clamp255(board.b)) + "\n";
    write_text(list, folder + "/pieces.txt");
    assets::write_png(assets::downscale_area(photo, 264, 198), folder + "/tn.png");
}

Picture picture_area(const std::string& name) {
    Picture photo = assets::read_jpeg(assets::committed_photo("fitwell/" + name + ".jpg"));
    if (photo.width != picture_w || photo.height != picture_h)
        photo = assets::downscale_area(assets::crop_to_aspect(photo, 4, 3, 0.5, 0.5), picture_w, picture_h);
    return photo;
}


// ---- The chooser's background -----------------------------------------------------------------

constexpr int screen_w = 1024, screen_h = 768;
constexpr int panel_x0 = 114, panel_y0 = 86, panel_x1 = 912, panel_y1 = 686;   // behind the grid

// Dark walnut boards running across the table, each with its own tone and grain.
Rgb walnut(double x, double y) {
    const int board = static_cast<int>(y / 96);
    const double tone = lattice(board, 7, 99) * 0.35;
    const double warp = fractal_noise(x / 180.0, y / 40.0, 31 + board) * 9;
    const double grain = 0.5 + 0.5 * std::sin((y + warp * 3) * 0.55 + fractal_noise(x / 60.0, y / 12.0, 5) * 4);
    const double fibre = fractal_noise(x / 3.0, y / 0.9, 77, 2);
    Rgb c = mix({44, 27, 17}, {86, 56, 34}, 0.25 + tone + 0.25 * std::pow(grain, 3) + 0.2 * fibre);
    const double seam = std::fmod(y, 96.0);
    if (seam < 1.5) c = mix(c, {16, 9, 5}, 0.8);        // the joint between two boards
    else if (seam < 3) c = mix(c, {120, 84, 54}, 0.25);  // its lit lip
    return c;
}

// Deep green felt with a fine nap.
Rgb felt(double x, double y) {
    const double nap = fractal_noise(x / 2.2, y / 2.2, 11, 3);
    const double cloud = fractal_noise(x / 90.0, y / 90.0, 13, 3);
    return mix({22, 62, 44}, {40, 92, 64}, 0.3 * cloud + 0.45 * nap);
}

// Gold from dark to bright: t 0 .. 1.
Rgb gold(double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (t < 0.4) return mix({64, 40, 10}, {170, 120, 40}, t / 0.4);
    if (t < 0.8) return mix({170, 120, 40}, {246, 208, 120}, (t - 0.4) / 0.4);
    return mix({246, 208, 120}, {255, 248, 216}, (t - 0.8) / 0.2);
}

// Text as a coverage mask (the red channel), white drawn on black.
Picture text_mask(const std::string& text, const std::string& font_path, int size, int width, int height, int x, int y) {
    Picture mask(width, height, argb(255, 0, 0, 0));
    assets::begin_drawing(mask);
    const Font font = LoadFontFile(font_path, size, FontSmooth);
    if (!font) throw std::runtime_error("cannot load " + font_path);
    SelectFont(font);
    SetBlendMode(BlendTranslucent);
    SetDrawColor(255, 255, 255);
    DrawTextAt(text, static_cast<float>(x - MeasureTextWidth(text) / 2), static_cast<float>(y));
    SetBlendMode(BlendMasked);
    assets::end_drawing();
    SelectFont(nullptr);
    return mask;
}

Picture chooser_background() {
    Picture out(screen_w, screen_h);
    // The panel sits in a gilt slip 10 pixels wide, sunk into the table.
    constexpr int slip = 10;
    for (int y = 0; y < screen_h; ++y)
        for (int x = 0; x < screen_w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            Rgb c;
            const bool in_panel = x >= panel_x0 && x < panel_x1 && y >= panel_y0 && y < panel_y1;
            const bool in_slip = x >= panel_x0 - slip && x < panel_x1 + slip && y >= panel_y0 - slip && y < panel_y1 + slip;
            if (in_panel) {
                c = felt(px, py);
                // The felt lies below the slip: shadowed under its top and left edges.
                const double dt = py - panel_y0, dl = px - panel_x0;
                const double shade = std::max(std::exp(-dt / 7.0), std::exp(-dl / 7.0)) * 0.65;
                c = mix(c, {4, 12, 8}, shade);
            } else if (in_slip) {
                // A bevelled slip: lit on its top and left faces, dark on the others.
                const double to_outer = std::min({px - (panel_x0 - slip), (panel_x1 + slip) - px, py - (panel_y0 - slip),
                                                  (panel_y1 + slip) - py});
                const double to_inner = std::min({std::abs(px - panel_x0), std::abs(px - panel_x1), std::abs(py - panel_y0),
                                                  std::abs(py - panel_y1)});
                const bool top_left = (py < panel_y0 && py - (panel_y0 - slip) <= (panel_x1 + slip) - px) ||
                                      (px < panel_x0 && px - (panel_x0 - slip) <= (panel_y1 + slip) - py);
                const double ridge = std::sin(pi * std::clamp(to_outer / slip, 0.0, 1.0));
                double t = top_left ? 0.45 + 0.45 * ridge : 0.25 + 0.3 * ridge;
                if (to_inner < 1.2) t = 0.9;   // a bright fillet along the felt
                if (to_outer < 1.0) t = 0.1;
                c = gold(t + 0.06 * fractal_noise(px / 1.5, py / 1.5, 3, 2));
            } else {
                c = walnut(px, py);
                // The slip's shadow on the table, cast down and to the right.
                const double ox = std::max({panel_x0 - slip - px, 0.0, px - (panel_x1 + slip) + 5});
                const double oy = std::max({panel_y0 - slip - py, 0.0, py - (panel_y1 + slip) + 5});
                if (ox < 5 && oy < 5 && px > panel_x0 - slip + 4 && py > panel_y0 - slip + 4)
                    c = mix(c, {0, 0, 0}, 0.55 * (1 - std::max(ox, oy) / 5));
            }
            out.at(x, y) = assets::opaque_pixel(c);
        }
    // A vignette darkens the corners of the table.
    for (int y = 0; y < screen_h; ++y)
        for (int x = 0; x < screen_w; ++x) {
            const double dx = (x - screen_w / 2.0) / (screen_w / 2.0), dy = (y - screen_h / 2.0) / (screen_h / 2.0);
            const double v = std::clamp((dx * dx + dy * dy - 0.55) * 0.35, 0.0, 0.35);
            out.at(x, y) = assets::opaque_pixel(mix(rgb_of(out.at(x, y)), {0, 0, 0}, v));
        }
    // "Fitwell" in gold above the panel, engraved: a dark shadow below and right, a light rim above.
    const Picture mask = text_mask("Fitwell", "/usr/share/fonts/truetype/liberation/LiberationSerif-BoldItalic.ttf", 58,
                                   screen_w, panel_y0, screen_w / 2, 6);
    auto cover = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < mask.width && y < mask.height ? red(mask.at(x, y)) / 255.0 : 0.0;
    };
    int top = mask.height, bottom = 0;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (cover(x, y) > 0.5) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    for (int y = 0; y < mask.height + 3; ++y)
        for (int x = 0; x < screen_w; ++x) {
            Rgb c = rgb_of(out.at(x, y));
            c = mix(c, {8, 4, 2}, 0.75 * cover(x - 2, y - 3));
            const double a = cover(x, y);
            if (a > 0) {
                const double t = bottom > top ? static_cast<double>(y - top) / (bottom - top) : 0.5;
                // Bright at the top, a darker band across the middle, warm again below.
                const double lum = 0.95 - 0.55 * std::exp(-std::pow((t - 0.55) / 0.18, 2)) - 0.15 * t;
                const double rim = std::max(0.0, a - cover(x + 1, y + 1)) * 0.5;
                c = mix(c, gold(lum + rim), a);
            }
            out.at(x, y) = assets::opaque_pixel(c);
        }
    return out;
}

// ---- The frame round the finished picture ----------------------------------------------------

constexpr int frame_w = 560, frame_h = 432, moulding = 24;

// The moulding's height across its width (0 at the outer edge, moulding at the opening): an
// outer bead, a cove, a row of pearls and a flat band down to a dark sight edge.
double moulding_height(double t, double s) {
    if (t < 1.5) return 2 + t;
    if (t < 8) return 3.5 + 3 * std::sin(pi * (t - 1.5) / 6.5);          // the outer bead
    if (t < 14) return 3.5 - 1.6 * std::sin(pi * (t - 8) / 6);            // the cove
    if (t < 18.5) {                                                        // the pearls
        const double along = std::fmod(s + 1000, 5.0) - 2.5, across = t - 16.25;
        const double r2 = along * along + across * across;
        return 3.5 + (r2 < 4.4 ? std::sqrt(4.4 - r2) : 0);
    }
    if (t < 22) return 3.2 - 0.15 * (t - 18.5);                            // the flat band
    return 1.2;                                                            // the sight edge
}

Picture picture_frame() {
    constexpr int ss = 4;
    Picture out(frame_w, frame_h);
    // The light comes from the top left and above.
    const double lx = -0.45, ly = -0.6, lz = 0.66;
    for (int y = 0; y < frame_h; ++y)
        for (int x = 0; x < frame_w; ++x) {
            if (x >= moulding && x < frame_w - moulding && y >= moulding && y < frame_h - moulding) continue;
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const double px = x + (sx + 0.5) / ss, py = y + (sy + 0.5) / ss;
                    // The side whose outer edge is nearest: mitred corners.
                    const double d[4] = {py, frame_w - px, frame_h - py, px};   // top, right, bottom, left
                    const int side = static_cast<int>(std::min_element(d, d + 4) - d);
                    const double t = d[side];
                    const double s = side == 0 || side == 2 ? px : py;
                    const double slope = (moulding_height(t + 0.25, s) - moulding_height(t - 0.25, s)) / 0.5;
                    const double along_slope = (moulding_height(t, s + 0.25) - moulding_height(t, s - 0.25)) / 0.5;
                    // The height's gradient on the screen: across the side (inwards) and along it.
                    const double ix[4] = {0, -1, 0, 1}, iy[4] = {1, 0, -1, 0};
                    const double ax = side % 2 == 0 ? 1 : 0, ay = 1 - ax;
                    double nx = -(slope * ix[side] + along_slope * ax);
                    double ny = -(slope * iy[side] + along_slope * ay);
                    double nz = 1;
                    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
                    nx /= len;
                    ny /= len;
                    nz /= len;
                    const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
                    // The reflection of the light: a warm sheen where the surface turns to it.
                    const double rz = 2 * diffuse * nz - lz;
                    const double specular = std::pow(std::max(0.0, rz), 18);
                    double lum = 0.06 + 0.8 * diffuse + 0.6 * specular;
                    lum += 0.05 * (fractal_noise(px / 2, py / 2, 21, 2) - 0.5);
                    if (t < 0.8 || t > moulding - 1.2) lum *= 0.35;   // dark outer and sight edges
                    const Rgb c = gold(lum);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            const double n = ss * ss;
            out.at(x, y) = assets::opaque_pixel({sum.r / n, sum.g / n, sum.b / n});
        }
    return out;
}

// ---- The join sparkle -------------------------------------------------------------------------

// A four-pointed star with concave sides, white at the heart and gold towards the points, with a
// thin darker gold edge so it reads on light pictures too.
Picture sparkle() {
    constexpr int size = 128, ss = 4;
    constexpr double c = size / 2.0, radius = 62, power = 0.55;
    auto inside = [&](double x, double y) {   // the star's level: below 1 inside
        return std::pow(std::abs(x - c) / radius, power) + std::pow(std::abs(y - c) / radius, power);
    };
    Picture out(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const double px = x + (sx + 0.5) / ss, py = y + (sy + 0.5) / ss;
                    const double level = inside(px, py);
                    if (level >= 1) continue;
                    ++hits;
                    const double r = std::hypot(px - c, py - c) / radius;
                    Rgb col = mix({255, 255, 250}, {255, 214, 90}, std::clamp((r - 0.06) / 0.5, 0.0, 1.0));
                    if (level > 0.86) col = mix(col, {214, 140, 20}, (level - 0.86) / 0.14);
                    sum = {sum.r + col.r, sum.g + col.g, sum.b + col.b};
                }
            if (hits * 2 < ss * ss) continue;   // hard alpha: the pixel is in or out
            out.at(x, y) = assets::opaque_pixel({sum.r / hits, sum.g / hits, sum.b / hits});
        }
    return out;
}

// ---- The music --------------------------------------------------------------------------------

constexpr int rate = 44100;

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(double seconds) : left(static_cast<size_t>(seconds * rate)), right(left.size()) {}
};

double midi_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A struck bell: inharmonic partials that die away at their own pace, placed by pan (-1 .. 1).
void bell(Stereo& out, double start, int note, double amp, double pan) {
    static const double ratio[] = {1.0, 2.0, 2.76, 4.07, 5.4}, weight[] = {1.0, 0.5, 0.32, 0.16, 0.08};
    const double f = midi_hz(note);
    const size_t first = static_cast<size_t>(start * rate);
    const size_t length = static_cast<size_t>(3.5 * rate);
    const double gl = std::sqrt(0.5 * (1 - pan)), gr = std::sqrt(0.5 * (1 + pan));
    for (size_t i = 0; i < length && first + i < out.left.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        for (int k = 0; k < 5; ++k) v += weight[k] * std::exp(-t * (1.2 + 1.6 * k)) * std::sin(2 * pi * f * ratio[k] * t);
        v *= amp * std::min(1.0, t / 0.002);
        out.left[first + i] += static_cast<float>(v * gl);
        out.right[first + i] += static_cast<float>(v * gr);
    }
}

// A soft pad chord: each note a few slightly detuned voices, the left and right a little apart.
void pad(Stereo& out, double start, double length, const std::vector<int>& notes, double amp) {
    const size_t first = static_cast<size_t>(start * rate);
    const size_t count = static_cast<size_t>((length + 1.2) * rate);
    for (int note : notes) {
        const double f = midi_hz(note);
        for (size_t i = 0; i < count && first + i < out.left.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double attack = std::min(1.0, t / 0.7);
            const double release = t < length ? 1.0 : std::exp(-(t - length) / 0.35);
            const double env = amp * attack * release;
            const double l = std::sin(2 * pi * f * 0.998 * t) + 0.35 * std::sin(2 * pi * f * 2.001 * t) +
                             0.6 * std::sin(2 * pi * f * 1.003 * t + 1.0);
            const double r = std::sin(2 * pi * f * 1.002 * t + 0.5) + 0.35 * std::sin(2 * pi * f * 1.999 * t) +
                             0.6 * std::sin(2 * pi * f * 0.997 * t + 2.0);
            out.left[first + i] += static_cast<float>(env * l);
            out.right[first + i] += static_cast<float>(env * r);
        }
    }
}

// A small hall: a few feedback delays per side, different left and right, mixed in softly.
void hall(std::vector<float>& s, const std::vector<double>& delays_ms, double mix_level) {
    std::vector<float> wet(s.size(), 0.0f);
    for (double ms : delays_ms) {
        const size_t d = static_cast<size_t>(ms * rate / 1000);
        std::vector<float> line(s.size(), 0.0f);
        for (size_t i = 0; i < s.size(); ++i) {
            const float back = i >= d ? line[i - d] : 0.0f;
            line[i] = s[i] + 0.72f * back;
            wet[i] += back;
        }
    }
    for (size_t i = 0; i < s.size(); ++i) s[i] += static_cast<float>(mix_level / delays_ms.size()) * wet[i];
}

// Sixteen seconds in F major at 84 beats a minute: pad chords F, Dm, Bb, C and home to F, with a
// bell tune over them that rises, turns and comes to rest on the keynote.
Stereo music() {
    constexpr double beat = 60.0 / 84;
    Stereo out(16.5);
    const std::vector<std::vector<int>> chords = {{53, 57, 60, 65}, {50, 57, 62, 65}, {46, 58, 62, 65},
                                                  {48, 55, 60, 64}, {41, 57, 60, 65}};
    for (size_t k = 0; k < chords.size(); ++k)
        pad(out, k * 4 * beat, k + 1 < chords.size() ? 4 * beat : 6 * beat, chords[k], 0.05);
    struct Note {
        double at;   // in beats
        int note;
        double amp;
    };
    const Note tune[] = {
        {0, 72, 0.5},  {1, 77, 0.45}, {2, 76, 0.4},  {2.5, 74, 0.35}, {3, 72, 0.45},
        {4, 74, 0.5},  {5, 77, 0.45}, {6, 81, 0.5},  {7, 79, 0.4},
        {8, 77, 0.5},  {9, 74, 0.4},  {10, 77, 0.45}, {10.5, 79, 0.35}, {11, 81, 0.45},
        {12, 79, 0.5}, {13, 76, 0.4}, {14, 72, 0.45}, {15, 74, 0.35},  {15.5, 76, 0.35},
        {16, 77, 0.6}, {16, 69, 0.3}, {17, 72, 0.25}, {18, 81, 0.3},
    };
    int i = 0;
    for (const Note& n : tune) bell(out, n.at * beat, n.note, n.amp, (i++ % 2 == 0 ? -0.35 : 0.35));
    hall(out.left, {37, 53, 71, 97}, 0.55);
    hall(out.right, {41, 59, 67, 89}, 0.55);
    float peak = 0;
    for (size_t k = 0; k < out.left.size(); ++k) peak = std::max({peak, std::abs(out.left[k]), std::abs(out.right[k])});
    const size_t fade = static_cast<size_t>(1.5 * rate);
    for (size_t k = 0; k < out.left.size(); ++k) {
        float g = 0.8f / peak;
        if (k < 220) g *= static_cast<float>(k) / 220;
        if (k + fade > out.left.size()) g *= static_cast<float>(out.left.size() - k) / fade;
        out.left[k] *= g;
        out.right[k] *= g;
    }
    return out;
}

}  // namespace

ASSET_GENERATOR(fitwell) {
    std::uint32_t seed = 4711;
    for (const char* name : photographs) write_jigsaw(picture_area(name), seed++, out + "/jigsaw/" + name);
    assets::write_jpeg(chooser_background(), out + "/images/bgd.jpg", 92);
    assets::write_png(picture_frame(), out + "/images/frame.png");
    assets::write_png(sparkle(), out + "/images/sparkle.png");
    const Stereo tune = music();
    assets::write_ogg(tune.left, tune.right, rate, out + "/sounds/music.ogg");
    SetDrawColor(255, 255, 255);
}
