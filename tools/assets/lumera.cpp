// Lumera's pictures and textures: the six committed photographs as opaque PNG with no black
// pixel (black would turn into holes in the masked layers), and nine bold patterns, one per
// layer texture, drawn with the renderer and written as JPEG.
#include "assets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using assets::argb;
using assets::Picture;

// The photographs, as the photograph tool named them in tools/photos/pictures/lumera/.
const char* const photographs[] = {"garden", "yellowflower", "freshflower",
                                   "twowings", "raindrops", "ladybird"};

constexpr int texture_w = 800, texture_h = 600;
constexpr int ss = 2;   // textures are drawn at twice the size and area-scaled down
constexpr int W = texture_w * ss, H = texture_h * ss;

// Every channel raised to at least floor.
void lift(Picture& picture, int floor) {
    for (std::uint32_t& p : picture.pixels) {
        const int r = std::max<int>((p >> 16) & 255, floor);
        const int g = std::max<int>((p >> 8) & 255, floor);
        const int b = std::max<int>(p & 255, floor);
        p = argb(255, r, g, b);
    }
}

struct Rgb {
    int r, g, b;
};
void colour(Rgb c) { SetDrawColor(c.r, c.g, c.b); }
Rgb shade(Rgb c, double f) {
    auto s = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 255); };
    return {s(c.r), s(c.g), s(c.b)};
}

void fill(Rgb c) {
    colour(c);
    FillRect(0, 0, W, H);
}

// A shape given by its top and bottom edge in every column, filled column by column.
template <class Edges>
void fill_columns(double x0, double x1, Edges edges) {
    for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
        double top = 0, bottom = 0;
        edges(x + 0.5, top, bottom);
        if (bottom > top) FillRect(static_cast<float>(x), static_cast<float>(top), 1, static_cast<float>(bottom - top));
    }
}

// ---- The nine patterns ------------------------------------------------------------------------

// Navy and gold fans: rows of overlapping concentric rings, each row tucked under the next.
void fans(Picture&) {
    const Rgb navy{28, 42, 104}, gold{232, 178, 48}, deep{24, 30, 72};
    fill(deep);
    const double r = 56 * ss;
    const int rings = 5;
    for (int row = -1; row * r / 2 < H + r; ++row) {
        const double cy = row * r / 2;
        const double offset = (row % 2 != 0) ? r : 0;
        for (double cx = -2 * r + offset; cx < W + 2 * r; cx += 2 * r)
            for (int k = 0; k < rings; ++k) {
                const double rr = r * (1.0 - k / static_cast<double>(rings));
                colour(k % 2 == 0 ? navy : gold);
                if (k == 0) colour(deep);
                const double inset = (k == 0) ? 0 : 3 * ss;
                FillOval(static_cast<float>(cx - rr + inset), static_cast<float>(cy - rr + inset),
                         static_cast<float>(2 * (rr - inset)), static_cast<float>(2 * (rr - inset)));
            }
    }
}

// Red gingham: translucent red bands across and down over cream; darker where they cross.
void gingham(Picture&) {
    fill({250, 240, 226});
    const int band = 40 * ss;
    SetBlendMode(BlendTranslucent);
    SetDrawOpacity(0.55f);
    colour({204, 28, 40});
    for (int x = 0; x < W; x += 2 * band) FillRect(x, 0, band, H);
    for (int y = 0; y < H; y += 2 * band) FillRect(0, y, W, band);
    // A fine weave: faint lines every few pixels.
    SetDrawOpacity(0.12f);
    colour({120, 20, 28});
    for (int x = 0; x < W; x += 6 * ss) FillRect(x, 0, ss, H);
    SetDrawOpacity(1);
    SetBlendMode(BlendMasked);
}

// Green herringbone: bricks turned 45 degrees one way in a column, the other way in the next.
void herringbone(Picture& canvas) {
    const Rgb grout{30, 52, 30};
    fill(grout);
    const int bw = 84 * ss, bh = 26 * ss, gap = 3 * ss;
    Picture brick(bw, bh);
    assets::begin_drawing(brick);
    const Rgb light{104, 176, 88}, mid{64, 136, 60}, dark{42, 100, 44};
    for (int y = 0; y < bh; ++y) {
        const double t = static_cast<double>(y) / (bh - 1);
        const Rgb c = t < 0.5 ? Rgb{light.r + static_cast<int>((mid.r - light.r) * t * 2),
                                    light.g + static_cast<int>((mid.g - light.g) * t * 2),
                                    light.b + static_cast<int>((mid.b - light.b) * t * 2)}
                              : Rgb{mid.r + static_cast<int>((dark.r - mid.r) * (t - 0.5) * 2),
                                    mid.g + static_cast<int>((dark.g - mid.g) * (t - 0.5) * 2),
                                    mid.b + static_cast<int>((dark.b - mid.b) * (t - 0.5) * 2)};
        colour(c);
        FillRect(0, y, bw, 1);
    }
    assets::begin_drawing(canvas);
    const Image brick_image = assets::to_image(brick, ImageFiltered);
    CenterImageHandle(brick_image);
    // One column: bricks along a 45-degree line, stepping down by the brick's height plus gap
    // (times the square root of two along the slope).
    const double step = (bh + gap) * std::sqrt(2.0);
    const double column = (bw - bh) / std::sqrt(2.0) + step / 2;
    colour({255, 255, 255});
    for (int c = -1; c * column < W + column; ++c) {
        const bool left = c % 2 == 0;
        const double cx = c * column;
        SetDrawRotation(left ? 45.0f : -45.0f);
        for (double cy = -bw + (left ? 0 : step / 2); cy < H + bw; cy += step)
            DrawImageFrame(brick_image, static_cast<float>(cx), static_cast<float>(cy));
    }
    SetDrawRotation(0);
}

// Violet polka dots: lilac dots with a soft shadow in a staggered grid.
void polka_dots(Picture&) {
    fill({104, 40, 150});
    const double pitch = 70 * ss, r = 19 * ss;
    for (int row = -1; row * pitch / 2 < H + pitch; ++row) {
        const double cy = row * pitch / 2;
        const double offset = (row % 2 != 0) ? pitch / 2 : 0;
        for (double cx = offset - pitch; cx < W + pitch; cx += pitch) {
            colour({70, 26, 104});
            FillOval(static_cast<float>(cx - r + 3 * ss), static_cast<float>(cy - r + 4 * ss),
                     static_cast<float>(2 * r), static_cast<float>(2 * r));
            colour({236, 214, 250});
            FillOval(static_cast<float>(cx - r), static_cast<float>(cy - r), static_cast<float>(2 * r),
                     static_cast<float>(2 * r));
        }
    }
}

// Teal waves: bands whose edges follow one sine, each a shade of teal, with a foam line on top.
void waves(Picture&) {
    const Rgb shades[] = {{20, 120, 128}, {34, 150, 152}, {60, 182, 176}, {28, 98, 112}};
    const double band = 46 * ss, amplitude = 14 * ss, length = 180 * ss;
    fill(shades[3]);
    for (int k = -1; k * band < H + band; ++k) {
        const double base = k * band;
        const double phase = (k % 2 != 0) ? 0.5 : 0.0;
        auto wave = [&](double x) {
            return base + amplitude * std::sin(2 * 3.14159265358979 * (x / length + phase));
        };
        colour(shades[((k % 4) + 4) % 4]);
        fill_columns(0, W, [&](double x, double& top, double& bottom) {
            top = wave(x);
            bottom = H;
        });
        colour({214, 244, 236});
        fill_columns(0, W, [&](double x, double& top, double& bottom) {
            top = wave(x);
            bottom = top + 3 * ss;
        });
    }
}

// Orange chevrons: zigzag bands of orange and cream.
void chevrons(Picture&) {
    const Rgb bands[] = {{236, 112, 24}, {252, 236, 206}, {196, 74, 20}, {252, 236, 206}};
    const double pitch = 40 * ss, half = 60 * ss, rise = 60 * ss;
    fill(bands[0]);
    for (int k = -4; k * pitch < H + rise; ++k) {
        colour(bands[((k % 4) + 4) % 4]);
        fill_columns(0, W, [&](double x, double& top, double& bottom) {
            const double u = std::fmod(x, 2 * half);
            top = k * pitch + rise * std::abs(u - half) / half;
            bottom = top + pitch;
        });
    }
}

// Honey parquet: squares of four planks, laid across and down in turn, with a fine grain.
void parquet(Picture&) {
    const Rgb gap{96, 58, 24};
    fill(gap);
    const int square = 100 * ss, planks = 4, plank = square / planks, seam = ss;
    const Rgb tones[] = {{222, 164, 82}, {210, 150, 70}, {232, 178, 96}, {200, 140, 62}};
    int tone = 0;
    for (int sy = 0; sy < H; sy += square)
        for (int sx = 0; sx < W; sx += square) {
            const bool across = ((sx + sy) / square) % 2 == 0;
            for (int p = 0; p < planks; ++p) {
                const Rgb base = tones[(tone++ * 7 + p) % 4];
                const int x = across ? sx : sx + p * plank;
                const int y = across ? sy + p * plank : sy;
                const int w = across ? square : plank;
                const int h = across ? plank : square;
                colour(base);
                FillRect(x + seam, y + seam, w - 2 * seam, h - 2 * seam);
                colour(shade(base, 0.86));
                for (int g = 1; g < 5; ++g) {
                    const int along = (g * 37 + p * 11) % (across ? h - 4 : w - 4) + 2;
                    if (across)
                        FillRect(x + 6 * ss, y + along, w - 12 * ss, 1);
                    else
                        FillRect(x + along, y + 6 * ss, 1, h - 12 * ss);
                }
            }
        }
}

// Pink diagonal stripes: wide and narrow stripes running from bottom left to top right.
void diagonal_stripes(Picture&) {
    const Rgb pink{236, 96, 150}, pale{252, 214, 228}, rose{190, 50, 104};
    fill(pale);
    const double pitch = 72 * ss;
    auto stripe = [&](double from, double width, Rgb c) {
        colour(c);
        // x + y between from and from + width: in column x, y from from - x to from + width - x.
        for (double k = -H; k < W + H; k += pitch)
            fill_columns(0, W, [&](double x, double& top, double& bottom) {
                top = k + from - x;
                bottom = top + width;
            });
    };
    stripe(0, 30 * ss, pink);
    stripe(42 * ss, 8 * ss, rose);
}

// Slate hexagons: grey-blue tiles of a few tones with dark grout.
void hexagons(Picture&) {
    fill({36, 42, 52});
    const double r = 42 * ss;                 // centre to corner (flat-topped hexagons)
    const double hw = r, hh = r * std::sqrt(3.0) / 2;
    const double grout = 3 * ss;
    const Rgb tones[] = {{96, 112, 130}, {84, 98, 116}, {110, 124, 140}, {74, 88, 106}};
    for (int col = -1; col * 1.5 * r < W + r; ++col)
        for (int row = -1; row * 2 * hh < H + 2 * hh; ++row) {
            const double cx = col * 1.5 * r;
            const double cy = row * 2 * hh + ((col % 2 != 0) ? hh : 0);
            const Rgb c = tones[((col + 2) * 3 + (row + 2) * 5 + (col * row) % 3 + 3) % 4];
            auto hexagon = [&](double inset, Rgb fill_colour) {
                const double a = hw - inset, b = hh - inset * std::sqrt(3.0) / 2;
                colour(fill_colour);
                fill_columns(cx - a, cx + a, [&](double x, double& top, double& bottom) {
                    const double dx = std::abs(x - cx);
                    const double half = dx < a / 2 ? b : b * (a - dx) / (a / 2);
                    top = cy - half;
                    bottom = cy + half;
                });
            };
            hexagon(grout, shade(c, 1.18));
            hexagon(grout + 3 * ss, c);
        }
}

void write_texture(void (*draw)(Picture&), int k, const std::string& out) {
    Picture big(W, H);
    assets::begin_drawing(big);
    SetBlendMode(BlendMasked);
    SetDrawOpacity(1);
    SetDrawRotation(0);
    SetDrawScale(1, 1);
    draw(big);
    SetDrawColor(255, 255, 255);
    assets::end_drawing();
    Picture texture = assets::downscale_area(big, texture_w, texture_h);
    lift(texture, 24);   // no channel so dark that a decoded pixel could come out black
    assets::write_jpeg(texture, out + "/images/lumera/textures/" + std::to_string(k) + ".jpg", 90);
}

}  // namespace

ASSET_GENERATOR(lumera) {
    for (const char* name : photographs) {
        Picture picture = assets::read_jpeg(assets::committed_photo(std::string("lumera/") + name + ".jpg"));
        lift(picture, 8);
        assets::write_png(picture, out + "/images/lumera/" + name + ".png");
    }
    void (*const patterns[])(Picture&) = {fans,    gingham, herringbone,      polka_dots, waves,
                                  chevrons, parquet, diagonal_stripes, hexagons};
    int k = 1;
    for (auto pattern : patterns) write_texture(pattern, k++, out);
}
