// The renderer's pixel loops as they were before their fast paths: the plain per-pixel mapping
// that the fast paths must match, kept for the tests only.
#include "render_reference.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render::reference {
namespace {

// The draw state reduced to what the pixel loops need, in fixed point.
struct Paint {
    int mode = BlendMasked;
    // Lets the rows skip the tint multiplication when the draw colour is 255, 255, 255.
    bool white = true;
    // 256 rather than 255 is full strength, so that a product shifted right by 8 gives the channel
    // back unchanged.
    std::uint32_t tr = 256, tg = 256, tb = 256;   // tint, 0..256
    std::uint32_t op = 256;                       // opacity, 0..256
    // At opacity 1 this is ceil(127.5) = 128; at 0.5 it is 255, so just fully opaque source pixels
    // are drawn. 256 lies above every alpha and means nothing is drawn.
    std::uint32_t threshold = 128;                // masked: the least source alpha drawn
};

Paint make_paint() {
    const DrawState& st = state();
    Paint p;
    p.mode = st.blend;
    p.white = st.r == 255 && st.g == 255 && st.b == 255;
    // Adding the top bit stretches 0..255 to 0..256: 127 stays 127, 128 becomes 129 and 255
    // becomes 256.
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

// Callers test this before choosing a row function, because row_copy looks at no threshold or
// opacity. Solid mode ignores opacity altogether, so it is not ruled out here.
bool draws_nothing(const Paint& p) {
    if (p.mode == BlendMasked) return p.threshold > 255;
    if (p.mode == BlendTranslucent || p.mode == BlendLight) return p.op == 0;
    return false;
}

// Alpha passes through untouched. With a tint of 128, stored as 129, a channel of 255 becomes 255
// x 129 >> 8 = 128.
inline std::uint32_t tint(std::uint32_t s, const Paint& p) {
    std::uint32_t r = (((s >> 16) & 255u) * p.tr) >> 8;
    std::uint32_t g = (((s >> 8) & 255u) * p.tg) >> 8;
    std::uint32_t b = ((s & 255u) * p.tb) >> 8;
    return (s & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// alpha x opacity, 0..255.
inline std::uint32_t weight_of(std::uint32_t alpha, const Paint& p) {
    // Adding 128 rounds to nearest. Alpha 255 at half opacity (128) gives (32640 + 128) >> 8 =
    // 128, and at full opacity 255 stays 255.
    return (alpha * p.op + 128) >> 8;
}

// x / 255 rounded, for the two 16-bit fields of x at once (each at most 255 x 255).
inline std::uint32_t div255_pair(std::uint32_t x) {
    // The largest field, 65025, grows to 65153 here and to 65407 once its own high byte is added,
    // so neither field carries into the other. That largest value ends as 65407 >> 8 = 255.
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// (s x w + d x (255 - w)) / 255 per channel, opaque.
inline std::uint32_t lerp(std::uint32_t d, std::uint32_t s, std::uint32_t w) {
    // The two weights sum to 255, which keeps each field within the 255 x 255 that div255_pair
    // accepts. Red and blue share one multiplication; green goes through alone so that its product
    // has room.
    std::uint32_t iw = 255 - w;
    std::uint32_t rb = div255_pair((s & 0xFF00FFu) * w + (d & 0xFF00FFu) * iw);
    std::uint32_t g = div255_pair(((s >> 8) & 255u) * w + ((d >> 8) & 255u) * iw);
    return 0xFF000000u | rb | (g << 8);
}

// d + s x w / 255, saturating per channel, opaque.
inline std::uint32_t add(std::uint32_t d, std::uint32_t s, std::uint32_t w) {
    std::uint32_t rb = (d & 0xFF00FFu) + div255_pair((s & 0xFF00FFu) * w);
    std::uint32_t g = (d & 0xFF00u) + (div255_pair(((s >> 8) & 255u) * w) << 8);
    // A channel that passed 255 has left a carry in the bit above it. Subtracting the carry
    // shifted down by 8 turns it into 0xFF over that channel: 200 + 100 = 0x12C has carry 0x100,
    // 0x100 - 1 = 0xFF, and the channel becomes 255.
    std::uint32_t m = rb & 0x01000100u;
    rb = (rb | (m - (m >> 8))) & 0xFF00FFu;
    // Green is held in bits 8 to 15, so its carry is bit 16 and the fill is 0xFF00.
    m = g & 0x10000u;
    g = (g | (m - (m >> 8))) & 0xFF00u;
    return 0xFF000000u | rb | g;
}

// d x (s blended towards white where the source is faint), per channel.
inline std::uint32_t shade(std::uint32_t d, std::uint32_t s, std::uint32_t w) {
    // The destination keeps its own alpha; shading changes colour alone.
    std::uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        std::uint32_t sc = (s >> shift) & 255u, dc = (d >> shift) & 255u;
        // Weight 0 gives the factor 255, which leaves the destination as it is. A black source at
        // weight 128 gives (255 x 127 + 127) / 255 = 127, so a channel of 200 becomes 100.
        std::uint32_t f = (sc * w + 255u * (255 - w) + 127) / 255;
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
        // A pixel that passes the threshold lands fully opaque, whatever its own alpha was; the
        // others leave the destination alone.
        if (a >= p.threshold) d = s | 0xFF000000u;
        return;
    case BlendSolid:
        // The source alpha is copied too, so transparent source pixels make the picture
        // transparent there. row_opaque forces alpha to 255 in the same mode.
        d = s;
        return;
    case BlendTranslucent: {
        std::uint32_t ea = weight_of(a, p);
        if (ea == 0) return;
        std::uint32_t da = d >> 24;
        // Source over destination with straight alpha. With ea = 128 and da = 128, keep is 128 x
        // 127 = 16256 and out_a is 128 + 64 = 192; a source channel of 255 over 0 then becomes 255
        // x 128 / 192 = 170.
        std::uint32_t keep = da * (255 - ea);   // destination share, x 255
        std::uint32_t out_a = ea + (keep + 127) / 255;
        if (out_a == 0) return;
        std::uint32_t out = std::min<std::uint32_t>(out_a, 255) << 24;
        for (int shift = 0; shift <= 16; shift += 8) {
            std::uint32_t sc = (s >> shift) & 255u, dc = (d >> shift) & 255u;
            // Colours are weighted by their share of the alpha and divided by the resulting alpha,
            // because the picture stores straight alpha. out_a is rounded, so the quotient can
            // come out slightly above 255 and is capped on the next line.
            std::uint32_t c = (sc * ea * 255 + dc * keep) / (out_a * 255);
            out |= std::min<std::uint32_t>(c, 255) << shift;
        }
        d = out;
        return;
    }
    case BlendLight: {
        std::uint32_t w = weight_of(a, p);
        if (w == 0) return;
        // Light adds its weight to the coverage, up to 255. add() returns an opaque pixel, so its
        // alpha is replaced by this one.
        std::uint32_t da = std::min<std::uint32_t>(255, (d >> 24) + w);
        d = (add(d, s, w) & 0x00FFFFFFu) | (da << 24);
        return;
    }
    default:
        // Shade leaves the destination's alpha alone, so a fully transparent part of a picture
        // stays transparent.
        d = shade(d, s, weight_of(a, p));
        return;
    }
}

// ---- Rows onto an opaque destination (the back buffer) ---------------------------------------

using RowFn = void (*)(std::uint32_t* d, const std::uint32_t* s, int n, const Paint& p);

// Copies alpha as well, so it suits opaque sources alone; pick_row checks that. The two rows must
// not overlap, as memcpy requires.
void row_copy(std::uint32_t* d, const std::uint32_t* s, int n, const Paint&) {
    std::memcpy(d, s, sizeof(std::uint32_t) * std::size_t(n));
}

// Mode and White are template parameters, so the choices between them are settled at compile time
// and the loop tests just the pixel's own alpha or weight.
template <int Mode, bool White>
void row_opaque(std::uint32_t* d, const std::uint32_t* s, int n, const Paint& p) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t px = s[i];
        std::uint32_t a = px >> 24;
        if constexpr (Mode == BlendMasked) {
            if (a >= p.threshold) d[i] = (White ? px : tint(px, p)) | 0xFF000000u;
        } else if constexpr (Mode == BlendSolid) {
            // Alpha is forced to 255 so that the back buffer stays opaque, which the other rows
            // here count on.
            d[i] = (White ? px : tint(px, p)) | 0xFF000000u;
        } else {
            std::uint32_t w = weight_of(a, p);
            if (w == 0) continue;
            std::uint32_t c = White ? px : tint(px, p);
            // At weight 255 lerp would return the source colour exactly, so taking it directly is
            // a shortcut with the same result.
            if constexpr (Mode == BlendTranslucent)
                d[i] = w == 255 ? (c | 0xFF000000u) : lerp(d[i], c, w);
            else if constexpr (Mode == BlendLight)
                d[i] = add(d[i], c, w);
            else
                d[i] = shade(d[i], c, w);
        }
    }
}

// Tints before composing, as the opaque rows do; the tint leaves alpha alone, so the weights and
// the threshold are unaffected.
void row_general(std::uint32_t* d, const std::uint32_t* s, int n, const Paint& p) {
    for (int i = 0; i < n; ++i) apply_general(d[i], p.white ? s[i] : tint(s[i], p), p);
}

#if defined(__SSE2__)
// Four pixels at a time, channels widened to 16 bits; the same arithmetic as the scalar rows,
// which finish each row's last pixels.
namespace simd {

// The same rounding as div255_pair, on eight lanes. Inputs up to 255 x 255 stay below 65536
// throughout, and the shifts are logical, so lanes above 32767 are handled as unsigned.
inline __m128i div255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Selector 0xFF picks lane 3 four times, in the low and then the high half, so each of the two
// pixels has its alpha in all four of its lanes, ready to multiply its channels.
inline __m128i alpha_lanes(__m128i px) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF);
}

template <int Mode, bool White>
void row(std::uint32_t* d, const std::uint32_t* s, int n, const Paint& p) {
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255);
    // Opacity 256 times alpha 255 is 65280, and 65408 after rounding, which still fits an unsigned
    // 16-bit lane.
    const __m128i c128 = _mm_set1_epi16(128), op = _mm_set1_epi16(short(p.op));
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    // Arguments run from the highest lane down: alpha, red, green, blue. The alpha factor of 256
    // returns alpha unchanged after the shift by 8.
    const __m128i tint = _mm_set_epi16(256, short(p.tr), short(p.tg), short(p.tb), 256,
                                       short(p.tr), short(p.tg), short(p.tb));
    // SSE2 compares 32-bit integers by greater-than, so alpha >= threshold is written as alpha >
    // threshold - 1. Both sides are small and non-negative, so the signed comparison is right.
    const __m128i below = _mm_set1_epi32(int(p.threshold) - 1);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i alpha = _mm_srli_epi32(sv, 24);
        if constexpr (Mode == BlendMasked) {
            __m128i take = _mm_cmpgt_epi32(alpha, below);
            // Four mask bits per pixel: 0 means no pixel passes and the block is skipped, 0xFFFF
            // means all four pass and the old destination need not be read.
            int mask = _mm_movemask_epi8(take);
            if (mask == 0) continue;
            if constexpr (!White) {
                __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), tint), 8);
                __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), tint), 8);
                sv = _mm_packus_epi16(lo, hi);
            }
            sv = _mm_or_si128(sv, opaque);
            auto* out = reinterpret_cast<__m128i*>(d + i);
            if (mask != 0xFFFF)
                sv = _mm_or_si128(_mm_and_si128(take, sv), _mm_andnot_si128(take, _mm_loadu_si128(out)));
            _mm_storeu_si128(out, sv);
        } else {
            // Skips a block whose four sources are all fully transparent. In a mixed block a pixel
            // of weight 0 is written back with its own colour and alpha 255, which matches the
            // scalar row's skip because the destination is opaque.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
            auto* out = reinterpret_cast<__m128i*>(d + i);
            __m128i dv = _mm_loadu_si128(out);
            __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
            if constexpr (!White) {
                slo = _mm_srli_epi16(_mm_mullo_epi16(slo, tint), 8);
                shi = _mm_srli_epi16(_mm_mullo_epi16(shi, tint), 8);
            }
            __m128i wlo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(alpha_lanes(slo), op), c128), 8);
            __m128i whi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(alpha_lanes(shi), op), c128), 8);
            if constexpr (Mode == BlendTranslucent) {
                __m128i dlo = _mm_unpacklo_epi8(dv, zero), dhi = _mm_unpackhi_epi8(dv, zero);
                // The weights sum to 255, so the sum of products is at most 65025 and fits the
                // lane. Weight 255 needs no special case: s x 255 / 255 is s. The alpha lanes are
                // blended along with the rest and then overwritten by the final OR.
                __m128i xlo = _mm_add_epi16(_mm_mullo_epi16(slo, wlo), _mm_mullo_epi16(dlo, _mm_sub_epi16(c255, wlo)));
                __m128i xhi = _mm_add_epi16(_mm_mullo_epi16(shi, whi), _mm_mullo_epi16(dhi, _mm_sub_epi16(c255, whi)));
                dv = _mm_packus_epi16(div255(xlo), div255(xhi));
            } else {
                __m128i lift = _mm_packus_epi16(div255(_mm_mullo_epi16(slo, wlo)),
                                                div255(_mm_mullo_epi16(shi, whi)));
                // The saturating byte addition does what the carry bits do in the scalar add().
                dv = _mm_adds_epu8(dv, lift);
            }
            _mm_storeu_si128(out, _mm_or_si128(dv, opaque));
        }
    }
    // Finishes the last 0 to 3 pixels. For n = 10 the loop handles 8 and stops with i = 8, leaving
    // 2; a row shorter than 4 is done entirely here.
    row_opaque<Mode, White>(d + i, s + i, n - i, p);
}

}  // namespace simd
#endif

template <bool White>
RowFn pick_opaque(int mode) {
    switch (mode) {
#if defined(__SSE2__)
    case BlendMasked: return simd::row<BlendMasked, White>;
    case BlendTranslucent: return simd::row<BlendTranslucent, White>;
    case BlendLight: return simd::row<BlendLight, White>;
#else
    case BlendMasked: return row_opaque<BlendMasked, White>;
    case BlendTranslucent: return row_opaque<BlendTranslucent, White>;
    case BlendLight: return row_opaque<BlendLight, White>;
#endif
    // Solid and shade use the scalar row in both builds.
    case BlendSolid: return row_opaque<BlendSolid, White>;
    default: return row_opaque<BlendShade, White>;
    }
}

RowFn pick_row(const Paint& p, AlphaKind kind) {
    bool opaque_dst = target_is_back_buffer();
    // A plain copy gives the mode's result when each source pixel is opaque and untinted. Masked
    // mode qualifies because callers have already returned on a threshold of 256. This holds for
    // either kind of destination, hence the test comes before the one on opaque_dst.
    if (p.white && kind == AlphaKind::opaque &&
        (p.mode == BlendMasked || p.mode == BlendSolid ||
         (p.mode == BlendTranslucent && p.op == 256)))
        return row_copy;
    if (!opaque_dst) return row_general;
    return p.white ? pick_opaque<true>(p.mode) : pick_opaque<false>(p.mode);
}

// A row buffer for sampled pixels.
std::vector<std::uint32_t>& scratch(int n) {
    // One buffer serves all calls and grows without shrinking. What it holds is left from earlier
    // rows, so a caller must write its n pixels before reading them, and a later call may move the
    // storage. It is not for use from two threads at once.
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
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined; steep or tiny slopes give such values.
    auto to_int = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    // t0 is where the line crosses 0 and t1 where it reaches the limit. For a = 0.5, b = -1, limit
    // = 4 these are 2 and 10, giving [2, 10): t = 10 would hit 4, which is excluded.
    double t0 = -b / a, t1 = (limit - b) / a;
    if (a > 0) {
        lo = std::max(lo, to_int(std::ceil(t0)));
        hi = std::min(hi, to_int(std::ceil(t1)));
    } else {
        // With a falling line the ends swap, and the excluded limit is now at the low end, hence
        // floor + 1. For a = -1, b = 3, limit = 4, t1 = -1 and t0 = 3 give [0, 4).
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
        // The value is b - t. For b = 9 and limit = 4 the range is [6, 10), where it runs from 3
        // down to 0.
        lo = std::max(lo, b - limit + 1);
        hi = std::min(hi, b + 1);
    }
}

// Straight alpha to premultiplied.
std::uint32_t premultiply(std::uint32_t px) {
    std::uint32_t a = px >> 24;
    if (a == 255) return px;
    if (a == 0) return 0;
    // Stretches alpha towards 256 as make_paint does for the tint: alpha 128 gives 129, and a
    // channel of 255 becomes 128. A premultiplied channel does not exceed its alpha.
    std::uint32_t w = a + (a >> 7);
    return (px & 0xFF000000u) | ((((px & 0xFF00FFu) * w) >> 8) & 0xFF00FFu) |
           ((((px & 0xFF00u) * w) >> 8) & 0xFF00u);
}

// The premultiplied pixels framed by a copy of their edge pixels, (w + 2) x (h + 2), so that
// bilinear samples never need clamping.
const std::uint32_t* premultiplied(const Pixels& src) {
    static std::vector<std::uint32_t> unowned;   // for pixels that belong to no frame
    std::vector<std::uint32_t>& pm = src.frame ? src.frame->premultiplied : unowned;
    const int w = src.width, h = src.height, stride = w + 2;
    // A frame's cached copy is rebuilt on a change of size alone, so code that alters the frame's
    // pixels must also empty this vector. Pixels without a frame are converted on each call, into
    // storage that the next such call overwrites.
    if (!src.frame || pm.size() != std::size_t(stride) * (h + 2)) {
        pm.resize(std::size_t(stride) * (h + 2));
        for (int y = -1; y <= h; ++y) {
            const std::uint32_t* in = src.data + std::size_t(std::clamp(y, 0, h - 1)) * w;
            std::uint32_t* out = pm.data() + std::size_t(y + 1) * stride;
            for (int x = -1; x <= w; ++x) out[x + 1] = premultiply(in[std::clamp(x, 0, w - 1)]);
        }
    }
    // Points at pixel (0, 0), past the top border row and one border pixel. Columns -1 to w and
    // rows -1 to h can therefore be read from it.
    return pm.data() + stride + 1;
}

// Frames a level's pixels with copies of their edge pixels, as premultiplied() does.
void frame_level(Level& level, const std::vector<std::uint32_t>& pixels) {
    const int w = level.width, h = level.height, stride = w + 2;
    level.framed.assign(std::size_t(stride) * (h + 2), 0);
    for (int y = -1; y <= h; ++y) {
        const std::uint32_t* in = pixels.data() + std::size_t(std::clamp(y, 0, h - 1)) * w;
        std::uint32_t* out = level.framed.data() + std::size_t(y + 1) * stride;
        for (int x = -1; x <= w; ++x) out[x + 1] = in[std::clamp(x, 0, w - 1)];
    }
}

// The next level down from premultiplied pixels (w x h, row pitch stride): each pixel the
// average of the block of pixels it covers, 2 x 2 where the size is even.
Level halved(const std::uint32_t* pm, int w, int h, std::ptrdiff_t stride) {
    Level level;
    level.width = std::max(1, w / 2);
    level.height = std::max(1, h / 2);
    std::vector<std::uint32_t> pixels(std::size_t(level.width) * level.height);
    for (int y = 0; y < level.height; ++y) {
        // Integer division shares out odd sizes without gaps or overlap: height 5 halves to 2,
        // with rows 0 to 1 going to the first pixel and rows 2 to 4 to the second.
        const int y0 = y * h / level.height, y1 = std::max(y0 + 1, (y + 1) * h / level.height);
        for (int x = 0; x < level.width; ++x) {
            const int x0 = x * w / level.width, x1 = std::max(x0 + 1, (x + 1) * w / level.width);
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    // Averaging premultiplied values keeps the colour of transparent pixels from
                    // bleeding into the result.
                    const std::uint32_t px = pm[yy * stride + xx];
                    for (int c = 0; c < 4; ++c) sum[c] += (px >> (8 * c)) & 255u;
                }
            const std::uint32_t n = std::uint32_t((y1 - y0) * (x1 - x0));
            std::uint32_t out = 0;
            // Adding n / 2 rounds the average to nearest.
            for (int c = 0; c < 4; ++c) out |= ((sum[c] + n / 2) / n) << (8 * c);
            pixels[std::size_t(y) * level.width + x] = out;
        }
    }
    frame_level(level, pixels);
    return level;
}

// Level n (1: half size) of a frame's chain, made down to there on first use; the smallest
// level when the chain ends at one pixel sooner; null for a frame of one pixel.
const Level* mip_level(const Pixels& src, int n) {
    // Needs a frame, since the chain is stored there; draw_transformed checks for one first.
    std::vector<Level>& levels = src.frame->levels;
    while (int(levels.size()) < n) {
        const bool first = levels.empty();
        const int w = first ? src.width : levels.back().width;
        const int h = first ? src.height : levels.back().height;
        if (w == 1 && h == 1) break;
        // Levels after the first are made from the one before. Its pixel (0, 0) lies at w + 3: a
        // border row of w + 2 and one border pixel.
        const std::uint32_t* pm = first ? premultiplied(src) : levels.back().framed.data() + w + 3;
        // halved() has finished reading pm before push_back can move the levels. For the same
        // reason a returned Level pointer holds just until the chain grows.
        levels.push_back(halved(pm, w, h, w + 2));
    }
    if (levels.empty()) return nullptr;
    // Level n is stored at index n - 1. An 8 x 2 frame has the levels 4 x 1, 2 x 1 and 1 x 1, so
    // asking for level 5 returns the third.
    return &levels[std::size_t(std::min(n, int(levels.size()))) - 1];
}

// p + (q - p) x f / 256 on all four premultiplied channels.
[[maybe_unused]] inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
    std::uint32_t g = 256 - f;
    std::uint32_t rb = (((p & 0xFF00FFu) * g + (q & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    // Alpha and green are shifted down before multiplying, so their products land back in place
    // and need just the mask.
    std::uint32_t ag = (((p >> 8) & 0xFF00FFu) * g + ((q >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied back to straight alpha, by a table of reciprocals.
inline std::uint32_t unpremultiply(std::uint32_t px) {
    static const auto reciprocal = [] {
        std::vector<std::uint32_t> r(256, 0);
        // 255 / a in 16.16 fixed point. For alpha 128 the entry is 130560, and a premultiplied 64
        // becomes (64 x 130560 + 32768) >> 16 = 128. Entry 0 stays unused, as alpha 0 returns
        // early.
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

// Bilinear sample of framed premultiplied pixels at 16.16 fixed-point (u, v), already moved
// back by half a pixel.
inline std::uint32_t sample_bilinear(const std::uint32_t* pm, int w, int h, std::int64_t u,
                                     std::int64_t v) {
    // Clamping to -1..w - 1 keeps the right and lower neighbours within the border. The shift
    // rounds down for negatives too: u = -32768 gives column -1 with fraction 128, half border and
    // half pixel 0, which hold the same colour.
    const int x0 = std::clamp(int(u >> 16), -1, w - 1), y0 = std::clamp(int(v >> 16), -1, h - 1);
    const std::uint32_t fx = std::uint32_t(u >> 8) & 255u, fy = std::uint32_t(v >> 8) & 255u;
    const std::ptrdiff_t stride = w + 2;
    const std::uint32_t* r0 = pm + y0 * stride + x0;
    const std::uint32_t* r1 = r0 + stride;
#if defined(__SSE2__)
    // Left and right texels side by side in 16-bit lanes: down the columns, then across.
    const __m128i zero = _mm_setzero_si128();
    // Loads 8 bytes, the texel and its right neighbour, and widens them to eight 16-bit lanes.
    __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), zero);
    __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1)), zero);
    __m128i columns = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(256 - fy))),
                      _mm_mullo_epi16(bottom, _mm_set1_epi16(short(fy)))),
        8);
    const short l = short(256 - fx), r = short(fx);
    __m128i across = _mm_mullo_epi16(columns, _mm_set_epi16(r, r, r, r, l, l, l, l));
    // Shifting by 8 bytes brings the right texel's lanes over the left one's, so the addition
    // completes the horizontal blend in the low four lanes.
    __m128i sum = _mm_srli_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), 8);
    return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
    return mix(mix(r0[0], r0[1], fx), mix(r1[0], r1[1], fx), fy);
#endif
}

}  // namespace

void blit(const Pixels& src, int x, int y) {
    Surface& t = target();
    if (!t.pixels || !src.data) return;
    Rect c = clip();
    // The clipped rectangle is in target coordinates; taking x and y off again gives the source
    // position. With x = -5 and a clip from 0, drawing starts at source column 5.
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

// Works backwards from screen to source, so each covered pixel is written once. An unturned,
// unscaled image goes to blit, quarter turns at scale 1 or -1 use whole-pixel steps, and the rest
// are sampled in fixed point into scratch() and then drawn by a row function.
void draw_transformed(const Pixels& src, bool filtered, bool mipmapped, double x, double y, int hx,
                      int hy) {
    const DrawState& st = state();
    double sx = st.scale_x, sy = st.scale_y;
    if (!src.data || !std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0 ||
        !std::isfinite(st.rotation) || !std::isfinite(x) || !std::isfinite(y))
        return;
    // Brings the angle into 0..360, so that -90 is met as 270 by the exact comparisons below.
    double deg = std::fmod(double(st.rotation), 360.0);
    if (deg < 0) deg += 360.0;
    double co, si;
    bool quarter = true;
    // Quarter turns get exact values, because cos and sin of the rounded radians would leave tiny
    // remainders where 0 is needed.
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
        reference::blit(src, first_pixel(x - hx), first_pixel(y - hy));
        return;
    }
    Surface& t = target();
    if (!t.pixels) return;
    Paint p = make_paint();
    if (draws_nothing(p)) return;

    // Screen = (x, y) + R S (source - handle); inverted for destination pixel centres:
    // u = A dx + B dy + C, v = D dx + E dy + F.
    double A = co / sx, B = si / sx, D = -si / sy, E = co / sy;
    // The 0.5 aims at pixel centres. At scale 2 with x = 10 and handle 0, A is 0.5 and C is -4.75:
    // pixels 10 and 11 map to 0.25 and 0.75, both in source column 0, and pixel 12 to 1.25.
    double C = A * (0.5 - x) + B * (0.5 - y) + hx;
    double F = D * (0.5 - x) + E * (0.5 - y) + hy;

    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    for (int k = 0; k < 4; ++k) {
        // The two bits of k select the four corners, taken relative to the handle and then mapped
        // forwards to bound the area on screen.
        double pu = ((k & 1) ? src.width : 0) - hx, pv = ((k & 2) ? src.height : 0) - hy;
        double qx = x + co * sx * pu - si * sy * pv, qy = y + si * sx * pu + co * sy * pv;
        minx = std::min(minx, qx), maxx = std::max(maxx, qx);
        miny = std::min(miny, qy), maxy = std::max(maxy, qy);
    }
    Rect c = clip();
    auto to_int = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    // Rounded outwards, since this box is just a first limit; each row is narrowed to the source
    // below.
    int bx0 = std::max(c.x0, to_int(std::floor(minx))), bx1 = std::min(c.x1, to_int(std::ceil(maxx)));
    int by0 = std::max(c.y0, to_int(std::floor(miny))), by1 = std::min(c.y1, to_int(std::ceil(maxy)));
    if (bx0 >= bx1 || by0 >= by1) return;

    bool exact = quarter && std::fabs(sx) == 1 && std::fabs(sy) == 1;
    if (exact) {
        // Every coefficient is -1, 0 or 1: whole-pixel steps, no rounding anywhere.
        int a = int(A), b = int(B), d = int(D), e = int(E);
        // The steps are whole numbers, so flooring the constant once equals flooring each sum.
        // Mirrored with x = 10 and handle 0, C is 9.5 and cu 9, so screen pixel 9 takes source
        // column 0.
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
            // Here the source run is already contiguous and left to right, so it is drawn without
            // a copy.
            if (a == 1 && d == 0) {
                row(out, src.data + std::size_t(v) * src.width + u, n, p);
                continue;
            }
            std::uint32_t* buf = scratch(n).data();
            const std::uint32_t* at = src.data + std::size_t(v) * src.width + u;
            // The distance in the source for one pixel to the right on screen: -1 for a half turn
            // at scale 1, and -src.width, one row up, for a turn of 90 degrees.
            std::ptrdiff_t step = a + std::ptrdiff_t(d) * src.width;
            for (int k = 0; k < n; ++k, at += step) buf[k] = *at;
            row(out, buf, n, p);
        }
        return;
    }

    // Free turns and scales: 16.16 fixed-point steps along each row's span.
    bool bilinear = filtered;
    // Opaque pixels equal their premultiplied form, and blending between them keeps alpha at 255,
    // so their samples need no conversion back.
    bool opaque_samples = src.alpha == AlphaKind::opaque;
    // Shrunk to half or less, a mipmapped image is sampled from the level whose pixels come
    // closest to the screen's without being smaller (level n: 2^n source pixels to one).
    const Level* level = nullptr;
    if (mipmapped && src.frame) {
        // The source distance covered by one screen pixel across and one down; the larger decides.
        // At scale 0.3 it is about 3.33, whose log2 of 1.74 floors to level 1.
        const double texels_per_pixel = std::max(std::hypot(A, D), std::hypot(B, E));
        if (texels_per_pixel >= 2) {
            const int n = static_cast<int>(std::min(std::floor(std::log2(texels_per_pixel)), 30.0));
            // Stays null for a frame of one pixel, in which case the source pixels themselves are
            // sampled.
            level = mip_level(src, n);
        }
    }
    // Sample positions in the sampled pixels' own units.
    const double kx = level ? double(level->width) / src.width : 1.0;
    const double ky = level ? double(level->height) / src.height : 1.0;
    const int sw = level ? level->width : src.width, sh = level ? level->height : src.height;
    RowFn row = pick_row(p, (bilinear || level) && !opaque_samples ? AlphaKind::blended : src.alpha);
    const std::uint32_t* pm =
        level ? level->framed.data() + level->width + 3 : bilinear ? premultiplied(src) : nullptr;
    // Steps this large leave spans of one pixel; the bound keeps the sums from overflowing.
    const double limit = 1099511627776.0;
    const std::int64_t su = std::llround(std::clamp(A * kx * 65536.0, -limit, limit));
    const std::int64_t sv = std::llround(std::clamp(D * ky * 65536.0, -limit, limit));
    for (int dy = by0; dy < by1; ++dy) {
        double bu = B * dy + C, bv = E * dy + F;
        int lo = bx0, hi = bx1;
        // Narrowing is done in source units, before kx and ky apply, so the edges of the image do
        // not depend on the level chosen.
        narrow(A, bu, src.width, lo, hi);
        narrow(D, bv, src.height, lo, hi);
        if (lo >= hi) continue;
        int n = hi - lo;
        std::uint32_t* buf = scratch(n).data();
        // Each row starts afresh from the doubles, so the rounding of su and sv builds up along
        // one row at most.
        std::int64_t u = std::llround((A * lo + bu) * kx * 65536.0);
        std::int64_t v = std::llround((D * lo + bv) * ky * 65536.0);
        if (bilinear) {
            // Half a pixel back, so that a position on a pixel's centre has fraction 0 and yields
            // that pixel unmixed.
            u -= 32768;
            v -= 32768;
            for (int k = 0; k < n; ++k, u += su, v += sv) {
                std::uint32_t px = sample_bilinear(pm, sw, sh, u, v);
                buf[k] = opaque_samples ? px : unpremultiply(px);
            }
        } else if (level) {
            const int wmax = sw - 1, hmax = sh - 1;
            const std::ptrdiff_t stride = sw + 2;
            for (int k = 0; k < n; ++k, u += su, v += sv) {
                // The rounded steps can drift just past the edge near the end of a span, so the
                // position is clamped.
                int ui = std::clamp(int(u >> 16), 0, wmax), vi = std::clamp(int(v >> 16), 0, hmax);
                buf[k] = unpremultiply(pm[vi * stride + ui]);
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

// Does no clipping: y and x0 to x1 must already lie within the target.
void fill_span(int y, int x0, int x1) {
    Surface& t = target();
    if (!t.pixels || x0 >= x1) return;
    Paint p = make_paint();
    if (draws_nothing(p)) return;
    const DrawState& st = state();
    std::uint32_t colour = 0xFF000000u | (std::uint32_t(st.r) << 16) | (std::uint32_t(st.g) << 8) |
                           std::uint32_t(st.b);
    std::uint32_t* d = t.pixels + std::size_t(y) * t.width;
    // The colour has alpha 255, which passes each threshold that draws_nothing lets through, so
    // both modes reduce to a fill.
    if (p.mode == BlendMasked || p.mode == BlendSolid) {
        std::fill(d + x0, d + x1, colour);
        return;
    }
    // The colour as a row of source pixels, through the same rows as images.
    p.white = true;
    // The colour already carries the tint, so the paint is marked white to keep it from being
    // applied twice.
    std::uint32_t* row = scratch(x1 - x0).data();
    std::fill(row, row + (x1 - x0), colour);
    pick_row(p, AlphaKind::opaque)(d + x0, row, x1 - x0, p);
}

}  // namespace render::reference
