// Echolo's pictures: twelve emoji objects on light cards over a deep slate ground, the dimmed
// copy shown during a playback, the lit cards that light an object up, and the white box and
// the dark-rimmed cross of a wrong click.
#include "assets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

using assets::argb;
using assets::Picture;

using assets::mix;
using assets::Rgb;
using assets::rgb_of;

// Opaque and never pure black (the lit cards are loaded masked).
std::uint32_t opaque(Rgb c) { return assets::opaque_pixel(c, 4); }
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

constexpr std::uint32_t objects[12] = {0x1F34E, 0x1F41F, 0x2B50,  0x1F9F8, 0x1F333, 0x1F347,
                                       0x1F680, 0x1F955, 0x1F48E, 0x1F451, 0x26BD,  0x1F344};
constexpr int cell_w = 200, cell_h = 170, band_top = 510, object_size = 110;
constexpr double card_x0 = 14, card_y0 = 12, card_x1 = 186, card_y1 = 158, card_radius = 18;

// The ground is close to the slate the playback dims towards, so a lit card drawn over the
// dimmed picture sits as seamlessly as over the plain one.
constexpr Rgb ground_top{36, 44, 64}, ground_bottom{28, 34, 50}, slate{30, 37, 54};
constexpr Rgb band{22, 26, 38}, band_edge{70, 78, 108};
constexpr Rgb card{246, 242, 230}, card_low{232, 226, 210}, lit_card{255, 251, 232};
constexpr Rgb gold{255, 200, 84};

// The ground behind the cards: a slate gradient, darker towards the corners.
Rgb ground(int x, int y) {
    const double dx = (x - 400) / 420.0, dy = (y - 255) / 300.0;
    const Rgb c = mix(ground_top, ground_bottom, y / double(band_top));
    return mix(c, slate, clamp01(0.6 * (dx * dx + dy * dy)));
}

// The object's picture scaled to its card.
Picture object_picture(std::uint32_t code_point) {
    return assets::downscale_area(assets::crop(assets::render_emoji(code_point), assets::emoji_drawing_x, 0,
                                               assets::emoji_drawing_size, assets::emoji_drawing_size),
                                  object_size, object_size);
}

// One cell: the card with its shadow and the object on it; lit, the card brightens, takes a
// gold rim and a golden halo behind the object, and glows onto the ground round it.
Picture cell_picture(const Picture& object, int cx, int cy, bool lit) {
    Picture cell(cell_w, cell_h);
    const double ox = (cell_w - object_size) / 2.0, oy = (card_y0 + card_y1 - object_size) / 2.0;
    for (int y = 0; y < cell_h; ++y)
        for (int x = 0; x < cell_w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            Rgb c = ground(cx + x, cy + y);
            const double d = assets::rounded_rect_distance(px, py, card_x0, card_y0, card_x1, card_y1, card_radius);
            if (lit && d > 0) {
                // The glow dies out before the cell's edge, where the ground takes over.
                const double edge = std::min({px, py, cell_w - px, cell_h - py});
                c = mix(c, gold, 0.6 * std::exp(-d / 4.0) * clamp01((edge - 2) / 6.0));
            }
            // A soft shadow below and to the right of the card.
            const double ds = assets::rounded_rect_distance(px - 3, py - 5, card_x0, card_y0, card_x1, card_y1, card_radius);
            c = mix(c, Rgb{8, 10, 18}, 0.5 * clamp01(1 - (ds + 1) / 9.0));
            const double cover = clamp01(0.5 - d);
            if (cover > 0) {
                Rgb face = mix(lit ? lit_card : card, lit ? lit_card : card_low, (py - card_y0) / (card_y1 - card_y0) * 0.8);
                if (lit) {
                    const double r = std::hypot(px - cell_w / 2.0, py - (card_y0 + card_y1) / 2) / 68.0;
                    face = mix(face, gold, 0.75 * std::exp(-r * r * 1.6));
                    face = mix(face, Rgb{236, 164, 40}, clamp01(1 - (-d - 0.5) / 3.0));   // the rim
                } else {
                    face = mix(face, Rgb{255, 255, 255}, clamp01(1 - (-d - 0.5) / 2.0) * 0.6);
                }
                c = mix(c, face, cover);
            }
            const int ix = static_cast<int>(std::floor(px - ox)), iy = static_cast<int>(std::floor(py - oy));
            if (ix >= 0 && iy >= 0 && ix < object_size && iy < object_size) {
                const std::uint32_t p = object.at(ix, iy);
                c = mix(c, rgb_of(p), (p >> 24) / 255.0);
            }
            cell.at(x, y) = opaque(c);
        }
    return cell;
}

Picture shadow_picture(const Picture (&cells)[12]) {
    Picture pic(800, 600);
    for (int k = 0; k < 12; ++k) {
        const int cx = cell_w * (k % 4), cy = cell_h * (k / 4);
        for (int y = 0; y < cell_h; ++y)
            for (int x = 0; x < cell_w; ++x) pic.at(cx + x, cy + y) = cells[k].at(x, y);
    }
    for (int y = band_top; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            Rgb c = mix(band, Rgb{16, 19, 28}, (y - band_top) / 90.0);
            if (y < band_top + 2) c = band_edge;
            pic.at(x, y) = opaque(c);
        }
    return pic;
}

// The playback's picture: the cards dimmed towards the slate, the band below as it was.
Picture faded_picture(const Picture& shadow) {
    Picture pic = shadow;
    for (int y = 0; y < band_top; ++y)
        for (int x = 0; x < 800; ++x) pic.at(x, y) = opaque(mix(rgb_of(shadow.at(x, y)), slate, 0.55));
    return pic;
}

// The expected object's box: a rounded frame 10 pixels thick, inset 6.
Picture box_picture() {
    Picture pic(cell_w, cell_h);
    for (int y = 0; y < cell_h; ++y)
        for (int x = 0; x < cell_w; ++x) {
            const double d = assets::rounded_rect_distance(x + 0.5, y + 0.5, 6, 6, cell_w - 6, cell_h - 6, 22);
            const double a = clamp01(0.5 - d) * clamp01(0.5 + d + 10);
            if (a > 0) pic.at(x, y) = argb(static_cast<int>(std::lround(a * 255)), 255, 255, 255);
        }
    return pic;
}

// Distance from a point to the segment from a to b.
double segment_distance(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay;
    const double t = clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
    return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

// The wrong click's cross: two bold strokes with round ends, white inside a dark rim. The game
// tints it red, so only its red channel shows: over a red card the white melts into the card,
// and the dark rim is what outlines the cross there; on light cards both read. The rim is not
// pure black, so that masking never cuts it out.
Picture cross_picture() {
    constexpr double core = 10.5, rim = 5;   // half the white stroke's width; the rim round it
    constexpr Rgb white{255, 255, 255}, dark{18, 18, 18};
    Picture pic(cell_w, cell_h);
    for (int y = 0; y < cell_h; ++y)
        for (int x = 0; x < cell_w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double d = std::min(segment_distance(px, py, 54, 32, 146, 138), segment_distance(px, py, 146, 32, 54, 138));
            const double a = clamp01(core + rim + 0.5 - d);
            if (a <= 0) continue;
            const Rgb c = mix(white, dark, clamp01(d - core + 0.5));
            pic.at(x, y) = argb(static_cast<int>(std::lround(a * 255)), static_cast<int>(std::lround(c.r)),
                                static_cast<int>(std::lround(c.g)), static_cast<int>(std::lround(c.b)));
        }
    return pic;
}

}  // namespace

ASSET_GENERATOR(echolo) {
    const std::string folder = out + "/images/echolo/";
    Picture plain[12], lit[12];
    Picture strip(800, band_top);
    for (int k = 0; k < 12; ++k) {
        const Picture object = object_picture(objects[k]);
        const int cx = cell_w * (k % 4), cy = cell_h * (k / 4);
        plain[k] = cell_picture(object, cx, cy, false);
        lit[k] = cell_picture(object, cx, cy, true);
        for (int y = 0; y < cell_h; ++y)
            for (int x = 0; x < cell_w; ++x) strip.at(cx + x, cy + y) = lit[k].at(x, y);
    }
    const Picture shadow = shadow_picture(plain);
    assets::write_png(shadow, folder + "shadow.png");
    assets::write_png(faded_picture(shadow), folder + "faded.png");
    assets::write_png(strip, folder + "glow.png");
    assets::write_png(box_picture(), folder + "box.png");
    assets::write_png(cross_picture(), folder + "cross.png");
}
