// The pixel pipeline: blend modes per row, untransformed blits, fills, and the inverse-mapped
// path for scaled, turned and mirrored images (exact integer mapping for quarter turns).
#include "renderer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace render {
namespace {

// The draw state reduced to what the pixel loops need, in fixed point.
struct Paint {
    int mode = BlendMasked;
    bool white = true;
    std::uint32_t tr = 256, tg = 256, tb = 256;   // tint, 0..256
    std::uint32_t op = 256;                       // opacity, 0..256
    std::uint32_t threshold = 128;                // masked: the least source alpha drawn
};

Paint make_paint() {
    const DrawState& st = state();
    Paint p;
    p.mode = st.blend;
    p.white = st.r == 255 && st.g == 255 && st.b == 255;
    p.tr = std::uint32_t(st.r + (st.r >> 7));
    p.tg = std::uint32_t(st.g + (st.g >> 7));
    p.tb = std::uint32_t(st.b + (st.b >> 7));
    p.op = std::uint32_t(std::lround(st.opacity * 256.0f));
    // Drawn when alpha / 255 x opacity >= 1/2.
    p.threshold = st.opacity <= 0.0f
                      ? 256u
                      : std::uint32_t(std::min(256.0, std::ceil(127.5 / st.opacity - 1e-9)));
    return p;
}

bool draws_nothing(const Paint& p) {
    if (p.mode == BlendMasked) return p.threshold > 255;
    if (p.mode == BlendTranslucent || p.mode == BlendLight) return p.op == 0;
    return false;
}

inline std::uint32_t tint(std::uint32_t s, const Paint& p) {
    std::uint32_t r = (((s >> 16) & 255u) * p.tr) >> 8;
    std::uint32_t g = (((s >> 8) & 255u) * p.tg) >> 8;
    std::uint32_t b = ((s & 255u) * p.tb) >> 8;
    return (s & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// alpha x opacity on the 0..256 scale (255 x 256 gives 256).
inline std::uint32_t weight_of(std::uint32_t alpha, const Paint& p) {
    std::uint32_t t = alpha * p.op;
    return (t + (t >> 8) + 128) >> 8;
}

// d + (s - d) x w / 256, two channels at a time.
inline std::uint32_t lerp(std::uint32_t d, std::uint32_t s, std::uint32_t w) {
    std::uint32_t iw = 256 - w;
    std::uint32_t rb = (((s & 0xFF00FFu) * w + (d & 0xFF00FFu) * iw) >> 8) & 0xFF00FFu;
    std::uint32_t g = (((s & 0xFF00u) * w + (d & 0xFF00u) * iw) >> 8) & 0xFF00u;
    return 0xFF000000u | rb | g;
}

// d + s x w / 256, saturating per channel.
inline std::uint32_t add(std::uint32_t d, std::uint32_t s, std::uint32_t w) {
    std::uint32_t rb = (d & 0xFF00FFu) + ((((s & 0xFF00FFu) * w) >> 8) & 0xFF00FFu);
    std::uint32_t g = (d & 0xFF00u) + ((((s & 0xFF00u) * w) >> 8) & 0xFF00u);
    std::uint32_t m = rb & 0x01000100u;
    rb = (rb | (m - (m >> 8))) & 0xFF00FFu;
    m = g & 0x10000u;
    g = (g | (m - (m >> 8))) & 0xFF00u;
    return 0xFF000000u | rb | g;
}

// d x (s blended towards white where the source is faint), per channel.
inline std::uint32_t shade(std::uint32_t d, std::uint32_t s, std::uint32_t w) {
    std::uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        std::uint32_t sc = (s >> shift) & 255u, dc = (d >> shift) & 255u;
        std::uint32_t f = (sc * w + 255u * (256 - w)) >> 8;   // 0..255
        out |= ((dc * f + 127) / 255) << shift;
    }
    return out;
}

// Any mode onto a destination that may be transparent (drawing into a picture): the alpha of
// the result is composed too.
inline void apply_general(std::uint32_t& d, std::uint32_t s, const Paint& p) {
    std::uint32_t a = s >> 24;
    switch (p.mode) {
    case BlendMasked:
        if (a >= p.threshold) d = s | 0xFF000000u;
        return;
    case BlendSolid:
        d = s;
        return;
    case BlendTranslucent: {
        std::uint32_t ea = std::min<std::uint32_t>(255, (a * p.op + 128) >> 8);
        if (ea == 0) return;
        std::uint32_t da = d >> 24;
        std::uint32_t keep = da * (255 - ea);   // destination share, x 255
        std::uint32_t out_a = ea + (keep + 127) / 255;
        if (out_a == 0) return;
        std::uint32_t out = std::min<std::uint32_t>(out_a, 255) << 24;
        for (int shift = 0; shift <= 16; shift += 8) {
            std::uint32_t sc = (s >> shift) & 255u, dc = (d >> shift) & 255u;
            std::uint32_t c = (sc * ea * 255 + dc * keep) / (out_a * 255);
            out |= std::min<std::uint32_t>(c, 255) << shift;
        }
        d = out;
        return;
    }
    case BlendLight: {
        std::uint32_t w = weight_of(a, p);
        if (w == 0) return;
        std::uint32_t da = std::min<std::uint32_t>(255, (d >> 24) + ((a * p.op + 128) >> 8));
        d = (add(d, s, w) & 0x00FFFFFFu) | (da << 24);
        return;
    }
    default:
        d = shade(d, s, weight_of(a, p));
        return;
    }
}

// ---- Rows onto an opaque destination (the back buffer) ---------------------------------------

using RowFn = void (*)(std::uint32_t* d, const std::uint32_t* s, int n, const Paint& p);

void row_copy(std::uint32_t* d, const std::uint32_t* s, int n, const Paint&) {
    std::memcpy(d, s, sizeof(std::uint32_t) * std::size_t(n));
}

template <int Mode, bool White>
void row_opaque(std::uint32_t* d, const std::uint32_t* s, int n, const Paint& p) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t px = s[i];
        std::uint32_t a = px >> 24;
        if constexpr (Mode == BlendMasked) {
            if (a >= p.threshold) d[i] = (White ? px : tint(px, p)) | 0xFF000000u;
        } else if constexpr (Mode == BlendSolid) {
            d[i] = (White ? px : tint(px, p)) | 0xFF000000u;
        } else {
            std::uint32_t w = weight_of(a, p);
            if (w == 0) continue;
            std::uint32_t c = White ? px : tint(px, p);
            if constexpr (Mode == BlendTranslucent)
                d[i] = w == 256 ? (c | 0xFF000000u) : lerp(d[i], c, w);
            else if constexpr (Mode == BlendLight)
                d[i] = add(d[i], c, w);
            else
                d[i] = shade(d[i], c, w);
        }
    }
}

void row_general(std::uint32_t* d, const std::uint32_t* s, int n, const Paint& p) {
    for (int i = 0; i < n; ++i) apply_general(d[i], p.white ? s[i] : tint(s[i], p), p);
}

template <bool White>
RowFn pick_opaque(int mode) {
    switch (mode) {
    case BlendMasked: return row_opaque<BlendMasked, White>;
    case BlendSolid: return row_opaque<BlendSolid, White>;
    case BlendTranslucent: return row_opaque<BlendTranslucent, White>;
    case BlendLight: return row_opaque<BlendLight, White>;
    default: return row_opaque<BlendShade, White>;
    }
}

RowFn pick_row(const Paint& p, AlphaKind kind) {
    bool opaque_dst = target_is_back_buffer();
    if (p.white && kind == AlphaKind::opaque &&
        (p.mode == BlendMasked || p.mode == BlendSolid ||
         (p.mode == BlendTranslucent && p.op == 256)))
        return row_copy;
    if (!opaque_dst) return row_general;
    return p.white ? pick_opaque<true>(p.mode) : pick_opaque<false>(p.mode);
}

// A row buffer for sampled pixels.
std::vector<std::uint32_t>& scratch(int n) {
    static std::vector<std::uint32_t> buffer;
    if (buffer.size() < std::size_t(n)) buffer.resize(std::size_t(n));
    return buffer;
}

// Narrows [lo, hi) to the integers t with 0 <= a t + b < limit.
void narrow(double a, double b, double limit, int& lo, int& hi) {
    if (lo >= hi) return;
    if (a == 0) {
        if (!(b >= 0 && b < limit)) hi = lo;
        return;
    }
    auto to_int = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    double t0 = -b / a, t1 = (limit - b) / a;
    if (a > 0) {
        lo = std::max(lo, to_int(std::ceil(t0)));
        hi = std::min(hi, to_int(std::ceil(t1)));
    } else {
        lo = std::max(lo, to_int(std::floor(t1)) + 1);
        hi = std::min(hi, to_int(std::floor(t0)) + 1);
    }
}

// The same for a = -1, 0 or 1 and integer b, with 0 <= a t + b <= limit - 1.
void narrow_int(int a, int b, int limit, int& lo, int& hi) {
    if (a == 0) {
        if (b < 0 || b >= limit) hi = lo;
    } else if (a > 0) {
        lo = std::max(lo, -b);
        hi = std::min(hi, limit - b);
    } else {
        lo = std::max(lo, b - limit + 1);
        hi = std::min(hi, b + 1);
    }
}

// Straight alpha to premultiplied.
std::uint32_t premultiply(std::uint32_t px) {
    std::uint32_t a = px >> 24;
    if (a == 255) return px;
    if (a == 0) return 0;
    std::uint32_t w = a + (a >> 7);
    return (px & 0xFF000000u) | ((((px & 0xFF00FFu) * w) >> 8) & 0xFF00FFu) |
           ((((px & 0xFF00u) * w) >> 8) & 0xFF00u);
}

const std::uint32_t* premultiplied(const Pixels& src) {
    if (src.alpha == AlphaKind::opaque || !src.frame) return src.data;
    std::vector<std::uint32_t>& pm = src.frame->premultiplied;
    if (pm.size() != std::size_t(src.width) * src.height) {
        pm.resize(std::size_t(src.width) * src.height);
        for (std::size_t i = 0; i < pm.size(); ++i) pm[i] = premultiply(src.data[i]);
    }
    return pm.data();
}

// p + (q - p) x f / 256 on all four premultiplied channels.
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
    std::uint32_t g = 256 - f;
    std::uint32_t rb = (((p & 0xFF00FFu) * g + (q & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    std::uint32_t ag = (((p >> 8) & 0xFF00FFu) * g + ((q >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied back to straight alpha, by a table of reciprocals.
inline std::uint32_t unpremultiply(std::uint32_t px) {
    static const auto reciprocal = [] {
        std::vector<std::uint32_t> r(256, 0);
        for (std::uint32_t a = 1; a < 256; ++a) r[a] = (255u * 65536u + a / 2) / a;
        return r;
    }();
    std::uint32_t a = px >> 24;
    if (a == 255 || a == 0) return a ? px : 0;
    std::uint32_t k = reciprocal[a], out = px & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= std::min<std::uint32_t>(255, (((px >> shift) & 255u) * k + 32768) >> 16) << shift;
    return out;
}

// Bilinear sample of premultiplied pixels at 16.16 fixed-point (u, v) already moved back by
// half a pixel, edges clamped.
inline std::uint32_t sample_bilinear(const std::uint32_t* pm, int w, int h, std::int64_t u,
                                     std::int64_t v) {
    int x0 = int(u >> 16), y0 = int(v >> 16);
    std::uint32_t fx = std::uint32_t(u >> 8) & 255u, fy = std::uint32_t(v >> 8) & 255u;
    int x1 = std::clamp(x0 + 1, 0, w - 1), y1 = std::clamp(y0 + 1, 0, h - 1);
    x0 = std::clamp(x0, 0, w - 1);
    y0 = std::clamp(y0, 0, h - 1);
    const std::uint32_t* r0 = pm + std::size_t(y0) * w;
    const std::uint32_t* r1 = pm + std::size_t(y1) * w;
    return mix(mix(r0[x0], r0[x1], fx), mix(r1[x0], r1[x1], fx), fy);
}

}  // namespace

void blit(const Pixels& src, int x, int y) {
    Surface& t = target();
    if (!t.pixels || !src.data) return;
    Rect c = clip();
    int x0 = std::max(x, c.x0), x1 = std::min(x + src.width, c.x1);
    int y0 = std::max(y, c.y0), y1 = std::min(y + src.height, c.y1);
    if (x0 >= x1 || y0 >= y1) return;
    Paint p = make_paint();
    if (draws_nothing(p)) return;
    RowFn row = pick_row(p, src.alpha);
    for (int yy = y0; yy < y1; ++yy)
        row(t.pixels + std::size_t(yy) * t.width + x0,
            src.data + std::size_t(yy - y) * src.width + (x0 - x), x1 - x0, p);
}

void draw_transformed(const Pixels& src, bool filtered, double x, double y, int hx, int hy) {
    const DrawState& st = state();
    double sx = st.scale_x, sy = st.scale_y;
    if (!src.data || !std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0 ||
        !std::isfinite(st.rotation) || !std::isfinite(x) || !std::isfinite(y))
        return;
    double deg = std::fmod(double(st.rotation), 360.0);
    if (deg < 0) deg += 360.0;
    double co, si;
    bool quarter = true;
    if (deg == 0) co = 1, si = 0;
    else if (deg == 90) co = 0, si = 1;
    else if (deg == 180) co = -1, si = 0;
    else if (deg == 270) co = 0, si = -1;
    else {
        quarter = false;
        double rad = deg * (3.14159265358979323846 / 180.0);
        co = std::cos(rad);
        si = std::sin(rad);
    }
    if (quarter && co == 1 && sx == 1 && sy == 1) {
        blit(src, first_pixel(x - hx), first_pixel(y - hy));
        return;
    }
    Surface& t = target();
    if (!t.pixels) return;
    Paint p = make_paint();
    if (draws_nothing(p)) return;

    // Screen = (x, y) + R S (source - handle); inverted for destination pixel centres:
    // u = A dx + B dy + C, v = D dx + E dy + F.
    double A = co / sx, B = si / sx, D = -si / sy, E = co / sy;
    double C = A * (0.5 - x) + B * (0.5 - y) + hx;
    double F = D * (0.5 - x) + E * (0.5 - y) + hy;

    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    for (int k = 0; k < 4; ++k) {
        double pu = ((k & 1) ? src.width : 0) - hx, pv = ((k & 2) ? src.height : 0) - hy;
        double qx = x + co * sx * pu - si * sy * pv, qy = y + si * sx * pu + co * sy * pv;
        minx = std::min(minx, qx), maxx = std::max(maxx, qx);
        miny = std::min(miny, qy), maxy = std::max(maxy, qy);
    }
    Rect c = clip();
    auto to_int = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    int bx0 = std::max(c.x0, to_int(std::floor(minx))), bx1 = std::min(c.x1, to_int(std::ceil(maxx)));
    int by0 = std::max(c.y0, to_int(std::floor(miny))), by1 = std::min(c.y1, to_int(std::ceil(maxy)));
    if (bx0 >= bx1 || by0 >= by1) return;

    bool exact = quarter && std::fabs(sx) == 1 && std::fabs(sy) == 1;
    if (exact) {
        // Every coefficient is -1, 0 or 1: whole-pixel steps, no rounding anywhere.
        int a = int(A), b = int(B), d = int(D), e = int(E);
        int cu = int(std::floor(C)), cv = int(std::floor(F));
        RowFn row = pick_row(p, src.alpha);
        for (int dy = by0; dy < by1; ++dy) {
            int bu = b * dy + cu, bv = e * dy + cv;
            int lo = bx0, hi = bx1;
            narrow_int(a, bu, src.width, lo, hi);
            narrow_int(d, bv, src.height, lo, hi);
            if (lo >= hi) continue;
            std::uint32_t* out = t.pixels + std::size_t(dy) * t.width + lo;
            int u = a * lo + bu, v = d * lo + bv, n = hi - lo;
            if (a == 1 && d == 0) {
                row(out, src.data + std::size_t(v) * src.width + u, n, p);
                continue;
            }
            std::uint32_t* buf = scratch(n).data();
            const std::uint32_t* at = src.data + std::size_t(v) * src.width + u;
            std::ptrdiff_t step = a + std::ptrdiff_t(d) * src.width;
            for (int k = 0; k < n; ++k, at += step) buf[k] = *at;
            row(out, buf, n, p);
        }
        return;
    }

    // Free turns and scales: 16.16 fixed-point steps along each row's span.
    bool bilinear = filtered;
    bool opaque_samples = src.alpha == AlphaKind::opaque;
    RowFn row = pick_row(p, bilinear && !opaque_samples ? AlphaKind::blended : src.alpha);
    const std::uint32_t* pm = bilinear ? premultiplied(src) : nullptr;
    // Steps this large leave spans of one pixel; the bound keeps the sums from overflowing.
    const double limit = 1099511627776.0;
    const std::int64_t su = std::llround(std::clamp(A * 65536.0, -limit, limit));
    const std::int64_t sv = std::llround(std::clamp(D * 65536.0, -limit, limit));
    for (int dy = by0; dy < by1; ++dy) {
        double bu = B * dy + C, bv = E * dy + F;
        int lo = bx0, hi = bx1;
        narrow(A, bu, src.width, lo, hi);
        narrow(D, bv, src.height, lo, hi);
        if (lo >= hi) continue;
        int n = hi - lo;
        std::uint32_t* buf = scratch(n).data();
        std::int64_t u = std::llround((A * lo + bu) * 65536.0);
        std::int64_t v = std::llround((D * lo + bv) * 65536.0);
        if (bilinear) {
            u -= 32768;
            v -= 32768;
            for (int k = 0; k < n; ++k, u += su, v += sv) {
                std::uint32_t px = sample_bilinear(pm, src.width, src.height, u, v);
                buf[k] = opaque_samples ? px : unpremultiply(px);
            }
        } else {
            const int wmax = src.width - 1, hmax = src.height - 1;
            for (int k = 0; k < n; ++k, u += su, v += sv) {
                int ui = std::clamp(int(u >> 16), 0, wmax), vi = std::clamp(int(v >> 16), 0, hmax);
                buf[k] = src.data[std::size_t(vi) * src.width + ui];
            }
        }
        row(t.pixels + std::size_t(dy) * t.width + lo, buf, n, p);
    }
}

void fill_span(int y, int x0, int x1) {
    Surface& t = target();
    if (!t.pixels || x0 >= x1) return;
    Paint p = make_paint();
    if (draws_nothing(p)) return;
    const DrawState& st = state();
    std::uint32_t colour = 0xFF000000u | (std::uint32_t(st.r) << 16) | (std::uint32_t(st.g) << 8) |
                           std::uint32_t(st.b);
    std::uint32_t* d = t.pixels + std::size_t(y) * t.width;
    if (p.mode == BlendMasked || p.mode == BlendSolid) {
        std::fill(d + x0, d + x1, colour);
        return;
    }
    if (!target_is_back_buffer()) {
        p.white = true;
        for (int i = x0; i < x1; ++i) apply_general(d[i], colour, p);
        return;
    }
    std::uint32_t w = weight_of(255, p);
    if (p.mode == BlendTranslucent) {
        std::uint32_t srb = (colour & 0xFF00FFu) * w, sg = (colour & 0xFF00u) * w, iw = 256 - w;
        for (int i = x0; i < x1; ++i) {
            std::uint32_t dd = d[i];
            d[i] = 0xFF000000u | (((srb + (dd & 0xFF00FFu) * iw) >> 8) & 0xFF00FFu) |
                   (((sg + (dd & 0xFF00u) * iw) >> 8) & 0xFF00u);
        }
    } else if (p.mode == BlendLight) {
        for (int i = x0; i < x1; ++i) d[i] = add(d[i], colour, w);
    } else {
        for (int i = x0; i < x1; ++i) d[i] = shade(d[i], colour, w);
    }
}

}  // namespace render
