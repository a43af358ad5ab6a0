// Seekery's pictures: 71 objects drawn from the colour emoji font, scaled onto 120 x 120 with
// soft edges and a faint light rim, and for each a glow: a warm halo round its shape and a white
// wash over it.
#include "assets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

using assets::argb;
using assets::Picture;

// The name also serves as the file name of both pictures, so it has to be valid in a path.
struct Emoji {
    const char* name;
    std::uint32_t code_point;
};

// Names must be unique: two entries sharing one would write to the same pair of paths.
constexpr Emoji objects[] = {
    {"apple", 0x1F34E},     {"banana", 0x1F34C},     {"cherry", 0x1F352},    {"grapes", 0x1F347},
    {"lemon", 0x1F34B},     {"pineapple", 0x1F34D},  {"strawberry", 0x1F353}, {"watermelon", 0x1F349},
    {"carrot", 0x1F955},    {"mushroom", 0x1F344},   {"corn", 0x1F33D},      {"pizza", 0x1F355},
    {"cheese", 0x1F9C0},    {"donut", 0x1F369},      {"anchor", 0x2693},     {"key", 0x1F511},
    {"umbrella", 0x2602},   {"bell", 0x1F514},       {"clock", 0x23F0},      {"hourglass", 0x231B},
    {"lightbulb", 0x1F4A1}, {"candle", 0x1F56F},     {"scissors", 0x2702},   {"hammer", 0x1F528},
    {"wrench", 0x1F527},    {"magnet", 0x1F9F2},     {"lock", 0x1F512},      {"broom", 0x1F9F9},
    {"bucket", 0x1FAA3},    {"ladder", 0x1FA9C},     {"teapot", 0x1FAD6},    {"pencil", 0x270F},
    {"paperclip", 0x1F4CE}, {"book", 0x1F4D5},       {"envelope", 0x2709},   {"camera", 0x1F4F7},
    {"telephone", 0x260E},  {"television", 0x1F4FA}, {"battery", 0x1F50B},   {"trophy", 0x1F3C6},
    {"gift", 0x1F381},      {"balloon", 0x1F388},    {"kite", 0x1FA81},      {"ball", 0x26BD},
    {"dice", 0x1F3B2},      {"teddy", 0x1F9F8},      {"puzzle", 0x1F9E9},    {"guitar", 0x1F3B8},
    {"trumpet", 0x1F3BA},   {"violin", 0x1F3BB},     {"drum", 0x1F941},      {"glasses", 0x1F453},
    {"crown", 0x1F451},     {"ring", 0x1F48D},       {"fire", 0x1F525},      {"boot", 0x1F462},
    {"sock", 0x1F9E6},      {"rocket", 0x1F680},     {"car", 0x1F697},       {"bicycle", 0x1F6B2},
    {"plane", 0x2708},      {"sailboat", 0x26F5},    {"tractor", 0x1F69C},   {"tree", 0x1F333},
    {"cactus", 0x1F335},    {"sunflower", 0x1F33B},  {"leaf", 0x1F341},      {"star", 0x2B50},
    {"rainbow", 0x1F308},   {"snowflake", 0x2744},   {"house", 0x1F3E0},
};
// Adding or removing an object stops the build until this count is changed with it.
static_assert(std::size(objects) == 71);

constexpr int canvas = 120, drawing = 112;
// The glow's side is the canvas plus a margin on both sides, 120 + 2 * 35 = 190; change one and
// the others must follow, or the shape no longer sits centred.
constexpr int glow_size = 190, glow_margin = 35;

// Every object's faint light rim: its shape grown by this many pixels, in warm white at this
// opacity, under the drawing. The dark outlines and the reds of many emoji would otherwise melt
// into the dark red ground; alone, the rim stays below the half opacity that counts for a click.
constexpr double rim_width = 2.5, rim_opacity = 0.42;
constexpr assets::Rgb rim_colour{255, 244, 226};

// The emoji's drawing (the strike's central 128 x 128) scaled to 112 and centred on the canvas,
// over its rim.
Picture object_picture(std::uint32_t code_point) {
    const Picture glyph = assets::render_emoji(code_point);
    const Picture small = assets::downscale_area(
        assets::crop(glyph, assets::emoji_drawing_x, 0, assets::emoji_drawing_size, assets::emoji_drawing_size),
        drawing, drawing);
    Picture drawn(canvas, canvas);
    const int inset = (canvas - drawing) / 2;
    for (int y = 0; y < drawing; ++y)
        for (int x = 0; x < drawing; ++x) drawn.at(x + inset, y + inset) = small.at(x, y);
    auto alpha = [&](int x, int y) {
        return x < 0 || y < 0 || x >= canvas || y >= canvas ? 0.0 : (drawn.at(x, y) >> 24) / 255.0;
    };
    constexpr int reach = static_cast<int>(rim_width) + 1;
    Picture out(canvas, canvas);
    for (int y = 0; y < canvas; ++y)
        for (int x = 0; x < canvas; ++x) {
            double grown = 0;   // the shape grown by a disc, its edge anti-aliased
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    grown = std::max(grown, alpha(x + dx, y + dy) *
                                                std::clamp(rim_width + 0.5 - std::hypot(dx, dy), 0.0, 1.0));
            const double rim = grown * rim_opacity, own = alpha(x, y);
            const double a = own + rim * (1 - own);
            if (a <= 0) continue;
            const assets::Rgb c = assets::rgb_of(drawn.at(x, y));
            auto over = [&](double object_channel, double rim_channel) {
                return static_cast<int>(std::lround((object_channel * own + rim_channel * rim * (1 - own)) / a));
            };
            out.at(x, y) = argb(static_cast<int>(std::lround(a * 255)), over(c.r, rim_colour.r), over(c.g, rim_colour.g),
                                over(c.b, rim_colour.b));
        }
    return out;
}

// One pass of a box blur along rows (or columns), radius r, on a float field.
std::vector<double> box_blur(const std::vector<double>& in, int size, int r, bool rows) {
    // The result needs its own buffer, because the sliding window still reads input values at
    // positions already written.
    std::vector<double> out(in.size(), 0.0);
    for (int line = 0; line < size; ++line) {
        double sum = 0;
        auto at = [&](int i) { return rows ? in[static_cast<size_t>(line) * size + i] : in[static_cast<size_t>(i) * size + line]; };
        // The first window is centred on 0. Positions off the field count as zero while the
        // divisor stays 2r + 1, so values sink towards the border.
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < size) ? at(i) : 0.0;
        for (int i = 0; i < size; ++i) {
            (rows ? out[static_cast<size_t>(line) * size + i] : out[static_cast<size_t>(i) * size + line]) = sum / (2 * r + 1);
            // Sliding the window costs one addition and one subtraction whatever the radius. With
            // r = 5, going from 0 to 1 adds position 6 and would drop -5, which was never in the
            // sum.
            const int add = i + r + 1, drop = i - r;
            if (add < size) sum += at(add);
            if (drop >= 0) sum -= at(drop);
        }
    }
    return out;
}

// The glow, drawn translucent 35 pixels up and left of the object: the object's shape grown
// and blurred into a white-gold halo that dies out before the picture's edge, and a white
// wash over the object's own pixels.
Picture glow_picture(const Picture& object) {
    const int n = glow_size;
    // Holds the object's opacity from 0 to 1, row by row, shifted by the margin: object pixel (0,
    // 0) lands on (35, 35) and (119, 119) on (154, 154).
    std::vector<double> shape(static_cast<size_t>(n) * n, 0.0);
    for (int y = 0; y < canvas; ++y)
        for (int x = 0; x < canvas; ++x)
            shape[static_cast<size_t>(y + glow_margin) * n + x + glow_margin] = (object.at(x, y) >> 24) / 255.0;
    // Grown by 6 pixels (a disc), then blurred three times (close to a Gaussian).
    std::vector<double> grown(shape.size(), 0.0);
    constexpr int grow = 6;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Each pixel takes the strongest opacity found within the disc, so soft edges stay
            // soft as they move outwards.
            double m = 0;
            for (int dy = -grow; dy <= grow; ++dy)
                for (int dx = -grow; dx <= grow; ++dx) {
                    // Keeps the reach round: offset (4, 4) gives 32 and counts, (5, 4) gives 41
                    // against 36 and does not.
                    if (dx * dx + dy * dy > grow * grow) continue;
                    const int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < n && sy < n) m = std::max(m, shape[static_cast<size_t>(sy) * n + sx]);
                }
            grown[static_cast<size_t>(y) * n + x] = m;
        }
    // Three passes of radius 5 spread the shape by 15 pixels on top of the 6 it grew. That total
    // of 21 must stay below the 35-pixel margin, or the halo would be cut off at the border.
    for (int pass = 0; pass < 3; ++pass) grown = box_blur(box_blur(grown, n, 5, true), n, 5, false);

    Picture glow(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double edge = std::min({x + 0.5, y + 0.5, n - x - 0.5, n - y - 0.5});
            // Measured from pixel centres: the outermost pixel gets 0.5 / 14, about 0.04, and the
            // fifteenth is the first at full strength.
            const double fade = std::clamp(edge / 14.0, 0.0, 1.0);
            // The gain makes the halo level off where the blurred shape reaches 0.8, and its
            // opacity peaks at 0.8.
            const double halo = std::min(1.0, grown[static_cast<size_t>(y) * n + x] * 1.25) * 0.8 * fade;
            const double wash = shape[static_cast<size_t>(y) * n + x] * (110.0 / 255.0);
            // The wash lies over the halo, which shows only through what the wash leaves open.
            // Inside a solid object, 0.431 + 0.8 * 0.569 gives about 0.886, an alpha of 226.
            const double a = wash + halo * (1 - wash);
            // Guards the division by a below, and also catches tiny negative remainders that the
            // blur's running sums can leave.
            if (a <= 0) continue;
            const double gold_r = 255, gold_g = 226, gold_b = 140;
            // Dividing by a gives the colour unmultiplied by alpha. Where the wash is zero this is
            // plain gold; inside a solid object blue becomes (110 + 63.7) / 0.886, about 196.
            auto mixc = [&](double gold) { return (255 * wash + gold * halo * (1 - wash)) / a; };
            glow.at(x, y) = argb(std::clamp(static_cast<int>(std::lround(a * 255)), 0, 255),
                                 static_cast<int>(std::lround(mixc(gold_r))), static_cast<int>(std::lround(mixc(gold_g))),
                                 static_cast<int>(std::lround(mixc(gold_b))));
        }
    return glow;
}

}  // namespace

ASSET_GENERATOR(seekery) {
    for (const Emoji& e : objects) {
        const Picture object = object_picture(e.code_point);
        assets::write_png(object, out + "/images/seekery/objects/" + e.name + ".png");
        assets::write_png(glow_picture(object), out + "/images/seekery/glow/" + e.name + ".png");
    }
}
