// The data every game reads: the pointer and probe images, the button pictures, the fonts and
// their licences, the sound effects and the celebration sparkle frames.
#include "assets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using assets::argb;
using assets::Picture;

constexpr double pi = 3.14159265358979323846;

int clamp255(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

using assets::mix;
using assets::Rgb;

std::uint32_t opaque(Rgb c) { return argb(255, clamp255(c.r), clamp255(c.g), clamp255(c.b)); }

// ---- The pointer ------------------------------------------------------------------------------

bool inside_polygon(const std::vector<std::pair<double, double>>& poly, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto [xi, yi] = poly[i];
        const auto [xj, yj] = poly[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// An arrow with its tip on pixel (0, 0): a light face inside a near-black rim, on pure black
// (the mask). Hard edges, since the mask leaves no room for soft ones.
Picture pointer_picture() {
    const std::vector<std::pair<double, double>> arrow = {
        {0, 0}, {0, 22}, {5.2, 17.2}, {9, 26}, {12.6, 24.5}, {8.8, 16}, {15.5, 16}};
    Picture pic(18, 28, argb(255, 0, 0, 0));
    auto in = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) return false;
        return (x == 0 && y == 0) || inside_polygon(arrow, x + 0.5, y + 0.5);
    };
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            if (!in(x, y)) continue;
            const bool rim = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            if (rim) {
                pic.at(x, y) = argb(255, 18, 18, 24);
            } else {
                // A faint top-to-bottom shade gives the face some body.
                const double t = y / 26.0;
                pic.at(x, y) = opaque(mix({255, 255, 255}, {214, 222, 236}, t));
            }
        }
    return pic;
}

// ---- The buttons ------------------------------------------------------------------------------

// A raised ivory key: a glossy upper half that breaks crisply at the middle into a deeper lower
// half, a one-pixel bevel (light above and left, shaded below and right) inside a thin dark rim,
// and a faint glow of reflected light just above the lower bevel. Every column but the ends is
// the same, so the long left picture and the 10-pixel right end join seamlessly at any width.
// Even the darkest rows the label crosses stay light enough for its green to read.
constexpr Rgb key_rim{62, 56, 46}, key_corner{104, 98, 86};
constexpr Rgb gloss_top{250, 249, 244}, gloss_bottom{248, 245, 233};
constexpr Rgb body_top{236, 229, 204}, body_bottom{196, 183, 144}, key_reflection{224, 214, 182};
constexpr Rgb bevel_light{255, 255, 255}, bevel_shade{168, 156, 124}, bevel_deep{138, 126, 96};

// The face colour of row y of a key h pixels high (rim rows excluded by the caller).
Rgb key_face(int y, int h) {
    const double t = (y + 0.5) / h;
    constexpr double gloss_end = 0.5;
    if (t < gloss_end) return mix(gloss_top, gloss_bottom, t / gloss_end);
    const double u = (t - gloss_end) / (1 - gloss_end);
    // Darkening mostly below the label's baseline, where only descenders reach.
    Rgb c = mix(body_top, body_bottom, u * u);
    // Light reflected from below brightens the last rows above the bevel a little.
    const double glow = std::max(0.0, 1 - std::abs(u - 0.86) / 0.12);
    return mix(c, key_reflection, 0.7 * glow);
}

// left_part: the long picture that starts the button (its left end, no right end); otherwise
// the 10-pixel right end.
Picture button_picture(int width, int h, bool left_part) {
    Picture pic(width, h);
    // Larger keys get a deeper bevel below.
    const int shade_rows = h >= 50 ? 2 : 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < width; ++x) {
            const int from_end = left_part ? x : width - 1 - x;  // pixels from the closed end
            const bool top = y == 0, bottom = y == h - 1, end = from_end == 0;
            Rgb c = key_face(y, h);
            if ((top || bottom) && end) {
                c = key_corner;  // softens the square corner a little
            } else if (top || bottom || end) {
                c = key_rim;
            } else if (y >= h - 1 - shade_rows) {
                c = y == h - 2 ? bevel_deep : bevel_shade;
            } else if (!left_part && from_end <= shade_rows) {
                c = from_end == 1 ? bevel_deep : bevel_shade;
            } else if (y == 1 || (left_part && from_end == 1)) {
                c = mix(bevel_light, c, y == 1 ? 0.0 : 0.25);
            }
            pic.at(x, y) = opaque(c);
        }
    return pic;
}

// ---- The celebration sparkle ------------------------------------------------------------------

// A four-pointed star with a round glow and fainter diagonal rays, growing over frames 1 to 4
// and fading over 5 to 7, on black so it only adds light.
Picture sparkle_frame(int frame) {
    static const double reach[8] = {0, 16, 28, 40, 47, 47, 46, 45};
    static const double level[8] = {0, 0.55, 0.85, 1.0, 0.9, 0.5, 0.32, 0.18};
    constexpr int size = 96, ss = 4;
    const double c = size / 2.0, r = reach[frame], lv = level[frame];
    Picture pic(size, size, argb(255, 0, 0, 0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const double dx = x + (sx + 0.5) / ss - c, dy = y + (sy + 0.5) / ss - c;
                    const double d = std::hypot(dx, dy);
                    double v = std::exp(-(d * d) / (2 * (r * 0.16) * (r * 0.16)));   // core
                    v += 0.35 * std::exp(-d / (r * 0.35));                            // halo
                    auto ray = [&](double along, double across, double length, double thick) {
                        if (std::abs(along) >= length) return 0.0;
                        const double taper = 1 - std::abs(along) / length;
                        return std::exp(-std::abs(across) / (thick * taper + 0.15)) * taper;
                    };
                    v += ray(dx, dy, r, 1.3) + ray(dy, dx, r, 1.3);
                    const double u = (dx + dy) * std::sqrt(0.5), w = (dx - dy) * std::sqrt(0.5);
                    v += 0.5 * (ray(u, w, r * 0.55, 0.9) + ray(w, u, r * 0.55, 0.9));
                    sum += std::min(v, 1.6);
                }
            // Fades to nothing before the frame's edge, so no square outline shows.
            const double edge = std::hypot(x + 0.5 - c, y + 0.5 - c) / (c - 1);
            const double window = edge >= 1 ? 0 : (1 - edge * edge) * (1 - edge * edge);
            const double v = lv * window * sum / (ss * ss);
            const Rgb warm = mix({255, 200, 90}, {255, 255, 240}, std::min(1.0, v));
            pic.at(x, y) = opaque({warm.r * std::min(1.0, v), warm.g * std::min(1.0, v),
                                   warm.b * std::min(1.0, v)});
        }
    return pic;
}

// ---- The sound effects ------------------------------------------------------------------------

constexpr int rate = 44100;   // the mixer's own rate: loading converts nothing but the channel count

// A fixed linear congruential generator keeps the noise the same on every machine.
struct noise_source {
    std::uint32_t state = 12345;
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 8388608.0 - 1.0;
    }
};

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f);
}

// A short fade at both ends keeps every sound free of clicks.
void soften_edges(std::vector<float>& s, double fade_in = 0.003, double fade_out = 0.02) {
    const size_t in = static_cast<size_t>(fade_in * rate), out = static_cast<size_t>(fade_out * rate);
    for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

void normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

// A bell-like note: a few inharmonic partials, each decaying at its own pace.
void add_bell(std::vector<float>& s, double start, double freq, double amp, double decay) {
    static const double ratio[4] = {1.0, 2.0, 2.76, 5.4}, weight[4] = {1.0, 0.45, 0.3, 0.12};
    const size_t first = static_cast<size_t>(start * rate);
    for (size_t i = first; i < s.size(); ++i) {
        const double t = static_cast<double>(i - first) / rate;
        const double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (int k = 0; k < 4; ++k)
            v += weight[k] * std::exp(-t * (k + 1) / decay) * std::sin(2 * pi * freq * ratio[k] * t);
        s[i] += static_cast<float>(amp * attack * v);
    }
}

std::vector<float> click_sound() {
    auto s = silence(0.05);
    noise_source noise;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = std::exp(-t / 0.004);
        s[i] = static_cast<float>(env * (0.55 * std::sin(2 * pi * 1900 * t) + 0.45 * noise.next()) +
                                  0.3 * std::exp(-t / 0.012) * std::sin(2 * pi * 620 * t));
    }
    normalise(s, 0.7f);
    soften_edges(s, 0.0005, 0.01);
    return s;
}

// Two soft low notes, the second lower: "not there".
std::vector<float> beep_sound() {
    auto s = silence(0.32);
    auto note = [&](double start, double length, double freq) {
        const size_t a = static_cast<size_t>(start * rate), n = static_cast<size_t>(length * rate);
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double env = std::min(1.0, t / 0.008) * std::min(1.0, (length - t) / 0.03);
            const double v = std::sin(2 * pi * freq * t) + 0.3 * std::sin(2 * pi * 3 * freq * t) +
                             0.12 * std::sin(2 * pi * 5 * freq * t);
            s[a + i] += static_cast<float>(env * v);
        }
    };
    note(0.0, 0.13, 330);
    note(0.15, 0.16, 247);
    normalise(s, 0.6f);
    soften_edges(s);
    return s;
}

std::vector<float> chimes_sound() {
    auto s = silence(0.95);
    add_bell(s, 0.00, 1046.5, 1.0, 0.35);
    add_bell(s, 0.14, 1318.5, 0.9, 0.35);
    add_bell(s, 0.28, 1568.0, 0.85, 0.4);
    add_bell(s, 0.42, 2093.0, 0.7, 0.4);
    normalise(s, 0.7f);
    soften_edges(s, 0.001, 0.15);
    return s;
}

// A quick rising run of bright notes under a trembling shimmer.
std::vector<float> magic_sound() {
    auto s = silence(0.85);
    static const double run[8] = {784, 988, 1175, 1397, 1568, 1976, 2349, 3136};
    for (int k = 0; k < 8; ++k) add_bell(s, k * 0.055, run[k], 0.55 + 0.05 * k, 0.16);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double freq = 1400 + 1800 * t;
        const double env = std::sin(pi * std::min(1.0, t / 0.85)) * 0.25;
        const double tremble = 0.6 + 0.4 * std::sin(2 * pi * 23 * t);
        s[i] += static_cast<float>(env * tremble * std::sin(2 * pi * freq * t));
    }
    normalise(s, 0.65f);
    soften_edges(s, 0.002, 0.12);
    return s;
}

std::vector<float> glass_sound() {
    auto s = silence(0.9);
    add_bell(s, 0.0, 2637.0, 1.0, 0.45);
    add_bell(s, 0.0, 3951.0, 0.35, 0.3);
    normalise(s, 0.6f);
    soften_edges(s, 0.001, 0.15);
    return s;
}

// Two springy bounces, each a falling sweep, the second shorter and softer.
std::vector<float> bounce_sound() {
    auto s = silence(0.5);
    auto boing = [&](double start, double length, double amp) {
        const size_t a = static_cast<size_t>(start * rate), n = static_cast<size_t>(length * rate);
        double phase = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double freq = 520 * std::exp(-t * 7) + 140;
            phase += 2 * pi * freq / rate;
            const double env = std::min(1.0, t / 0.004) * std::exp(-t / (length * 0.4));
            s[a + i] += static_cast<float>(amp * env * std::sin(phase));
        }
    };
    boing(0.0, 0.28, 1.0);
    boing(0.26, 0.22, 0.55);
    normalise(s, 0.65f);
    soften_edges(s);
    return s;
}

std::vector<float> ping_sound() {
    auto s = silence(0.6);
    add_bell(s, 0.0, 1760.0, 1.0, 0.3);
    normalise(s, 0.6f);
    soften_edges(s, 0.001, 0.1);
    return s;
}

// A sagging three-note fall, soft triangle waves.
std::vector<float> fail_sound() {
    auto s = silence(0.95);
    auto note = [&](double start, double length, double freq, double bend) {
        const size_t a = static_cast<size_t>(start * rate), n = static_cast<size_t>(length * rate);
        double phase = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            phase += (freq * (1 - bend * t / length)) / rate;
            const double tri = 4 * std::abs(phase - std::floor(phase + 0.5)) - 1;
            const double env = std::min(1.0, t / 0.01) * std::min(1.0, (length - t) / 0.05);
            s[a + i] += static_cast<float>(env * tri);
        }
    };
    note(0.00, 0.22, 392, 0.0);
    note(0.24, 0.22, 370, 0.0);
    note(0.48, 0.42, 349, 0.06);
    normalise(s, 0.6f);
    soften_edges(s);
    return s;
}

}  // namespace

ASSET_GENERATOR(shared) {
    const std::string images = out + "/images/", fonts = out + "/fonts/", sounds = out + "/sounds/";

    assets::write_bmp(pointer_picture(), images + "pointer.bmp");
    assets::write_bmp(Picture(1, 1, argb(255, 255, 255, 255)), images + "white.bmp");

    struct button_file {
        const char* name;
        int height;
    };
    for (const button_file& b : {button_file{"button", 70}, button_file{"button50", 50},
                                 button_file{"button30", 30}}) {
        assets::write_png(button_picture(800, b.height, true), images + b.name + ".png");
        assets::write_png(button_picture(10, b.height, false), images + b.name + "_right.png");
    }

    for (int frame = 1; frame <= 7; ++frame)
        assets::write_png(sparkle_frame(frame), images + "flash/1/" + std::to_string(frame) + ".png");

    // Tahoma.ttf must have Tahoma's widths, for which the screens are laid out: the metric-
    // compatible face from fonts-wine. The others come from fonts-liberation.
    const std::string liberation = "/usr/share/fonts/truetype/liberation/";
    assets::copy_file("/usr/share/wine/fonts/tahoma.ttf", fonts + "Tahoma.ttf");
    assets::copy_file(liberation + "LiberationSans-Regular.ttf", fonts + "Arial.ttf");
    assets::copy_file(liberation + "LiberationMono-Regular.ttf", fonts + "cour.ttf");
    assets::copy_file(liberation + "LiberationMono-Italic.ttf", fonts + "couri.ttf");
    assets::copy_file(liberation + "LiberationMono-BoldItalic.ttf", fonts + "courbi.ttf");

    // The licence of every Debian package whose files the data folders hold (the asset tool
    // also draws Quadrell's tiles in DejaVu Sans Bold), one file per package.
    for (const char* package : {"fonts-wine", "fonts-liberation", "fonts-dejavu-core"}) assets::copy_licence(package, out);
    // The credit of Seekery's and Echolo's object pictures, written once for both.
    assets::write_emoji_credit(out);

    assets::write_wav(click_sound(), rate, sounds + "click.wav");
    assets::write_wav(beep_sound(), rate, sounds + "beep.wav");
    assets::write_wav(chimes_sound(), rate, sounds + "chimes.wav");
    assets::write_wav(magic_sound(), rate, sounds + "magic.wav");
    assets::write_wav(glass_sound(), rate, sounds + "glass.wav");
    assets::write_wav(bounce_sound(), rate, sounds + "bounce.wav");
    assets::write_wav(ping_sound(), rate, sounds + "ping.wav");
    assets::write_wav(fail_sound(), rate, sounds + "fail.wav");
}
