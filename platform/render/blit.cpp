// The pixel pipeline: blend modes per row, untransformed blits, fills, and the inverse-mapped
// path for scaled, turned and mirrored images (exact integer mapping for quarter turns).
#include "renderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace render {
namespace {

// The draw state reduced to what the pixel loops need, in fixed point.
struct Paint {
    int mode = BlendMasked;
    // True when the tint is 255, 255, 255, which would leave colours as they are; the rows then
    // skip tint() altogether.
    bool white = true;
    std::uint32_t tr = 256, tg = 256, tb = 256;   // tint, 0..256
    std::uint32_t op = 256;                       // opacity, 0..256
    // 256 is above what an 8-bit alpha can reach, so it stands for "draw nothing".
    std::uint32_t threshold = 128;                // masked: the least source alpha drawn
};

Paint make_paint() {
    const DrawState& st = state();
    Paint p;
    p.mode = st.blend;
    p.white = st.r == 255 && st.g == 255 && st.b == 255;
    // Adding the top bit widens 0..255 to 0..256, so a shift by 8 can replace a division by 255:
    // 255 becomes 256 and leaves a channel unchanged, 128 becomes 129, 127 stays 127.
    p.tr = std::uint32_t(st.r + (st.r >> 7));
    p.tg = std::uint32_t(st.g + (st.g >> 7));
    p.tb = std::uint32_t(st.b + (st.b >> 7));
    p.op = std::uint32_t(std::lround(st.opacity * 256.0f));
    // Drawn when alpha / 255 x opacity >= 1/2.
    p.threshold = st.opacity <= 0.0f
                      ? 256u
                      : std::uint32_t(std::min(256.0, std::ceil(127.5 / st.opacity - 1e-9)));
    // At opacity 1 the threshold is ceil(127.5) = 128, at 0.5 it is 255, and at 0.4 the quotient
    // of about 318 is capped to 256. The small subtraction keeps a quotient that should be whole
    // from being rounded up to the next integer by floating-point error.
    return p;
}

// Callers test this before they pick a row. For masked drawing it also guarantees a threshold of
// at most 255, which pick_row() relies on when it copies opaque sources without looking at their
// alpha. Solid ignores opacity, so it is not cut short here.
bool draws_nothing(const Paint& p) {
    if (p.mode == BlendMasked) return p.threshold > 255;
    if (p.mode == BlendTranslucent || p.mode == BlendLight) return p.op == 0;
    return false;
}

// Source alpha passes through untouched, because the rows still need it for the threshold or the
// weight. With a factor of 256 a channel of 255 gives 255 x 256 >> 8 = 255, so nothing is lost at
// full tint.
inline std::uint32_t tint(std::uint32_t s, const Paint& p) {
    std::uint32_t r = (((s >> 16) & 255u) * p.tr) >> 8;
    std::uint32_t g = (((s >> 8) & 255u) * p.tg) >> 8;
    std::uint32_t b = ((s & 255u) * p.tb) >> 8;
    return (s & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// alpha x opacity, 0..255.
inline std::uint32_t weight_of(std::uint32_t alpha, const Paint& p) {
    // Full alpha at full opacity must stay 255: (255 x 256 + 128) >> 8 = 255. At half opacity, op
    // = 128, it gives 128.
    return (alpha * p.op + 128) >> 8;
}

// x / 255 rounded, for the two 16-bit fields of x at once (each at most 255 x 255).
inline std::uint32_t div255_pair(std::uint32_t x) {
    // Adds one half, then x / 256 as a correction for dividing by 256 instead of 255: 127 gives 0,
    // 128 gives 1 and 65025 gives 255. The largest intermediate is 65407, so the low field cannot
    // carry into the high one. The inner mask drops the high field's bits that the shift moves
    // down.
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// (s x w + d x (255 - w)) / 255 per channel, opaque.
inline std::uint32_t lerp(std::uint32_t d, std::uint32_t s, std::uint32_t w) {
    // The two weights add up to 255, which keeps each sum within the 255 x 255 that div255_pair()
    // accepts. A w above 255 would wrap iw round to a huge value.
    std::uint32_t iw = 255 - w;
    std::uint32_t rb = div255_pair((s & 0xFF00FFu) * w + (d & 0xFF00FFu) * iw);
    std::uint32_t g = div255_pair(((s >> 8) & 255u) * w + ((d >> 8) & 255u) * iw);
    return 0xFF000000u | rb | (g << 8);
}

// d + s x w / 255, saturating per channel, opaque.
inline std::uint32_t add(std::uint32_t d, std::uint32_t s, std::uint32_t w) {
    // Each channel sum can reach 510, so it needs a ninth bit. Red and blue have an empty byte
    // above them for it, and green is summed in a word of its own for the same reason.
    std::uint32_t rb = (d & 0xFF00FFu) + div255_pair((s & 0xFF00FFu) * w);
    std::uint32_t g = (d & 0xFF00u) + (div255_pair(((s >> 8) & 255u) * w) << 8);
    std::uint32_t m = rb & 0x01000100u;
    // An overflowed channel has its carry bit set, and carry minus carry >> 8 is eight ones just
    // below it. For 200 + 100 = 0x12C the carry 0x100 turns into 0xFF, and OR with the mask leaves
    // 255. Channels without a carry get zero and keep their sum.
    rb = (rb | (m - (m >> 8))) & 0xFF00FFu;
    m = g & 0x10000u;
    g = (g | (m - (m >> 8))) & 0xFF00u;
    return 0xFF000000u | rb | g;
}

// d x (s blended towards white where the source is faint), per channel.
inline std::uint32_t shade(std::uint32_t d, std::uint32_t s, std::uint32_t w) {
    // The destination alpha is kept as it was, so this one function serves both the back buffer
    // and pictures.
    std::uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        std::uint32_t sc = (s >> shift) & 255u, dc = (d >> shift) & 255u;
        // The factor runs from 255 at w = 0, which leaves d unchanged, down to the source channel
        // at w = 255. With sc = 100 and w = 128 it is 177, so a destination of 200 becomes 139.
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
        if (a >= p.threshold) d = s | 0xFF000000u;
        return;
    case BlendSolid:
        // The source alpha is stored as well, so solid drawing can make parts of a picture
        // transparent. The row for the back buffer forces alpha to 255 instead.
        d = s;
        return;
    case BlendTranslucent: {
        std::uint32_t ea = weight_of(a, p);
        if (ea == 0) return;
        std::uint32_t da = d >> 24;
        // Source-over with straight alpha: the destination counts only by its own alpha times what
        // the source lets through. With ea = 128 and da = 128, keep is 16256 and the new alpha is
        // 128 + 64 = 192.
        std::uint32_t keep = da * (255 - ea);   // destination share, x 255
        std::uint32_t out_a = ea + (keep + 127) / 255;
        if (out_a == 0) return;
        std::uint32_t out = std::min<std::uint32_t>(out_a, 255) << 24;
        for (int shift = 0; shift <= 16; shift += 8) {
            std::uint32_t sc = (s >> shift) & 255u, dc = (d >> shift) & 255u;
            // Dividing by the result's alpha turns the weighted sum back into straight colour.
            // Continuing with ea = da = 128, source 200 over destination 100 gives 166. Over a
            // fully transparent destination keep is 0 and the source colour comes out exactly,
            // whatever colour lay hidden there.
            std::uint32_t c = (sc * ea * 255 + dc * keep) / (out_a * 255);
            out |= std::min<std::uint32_t>(c, 255) << shift;
        }
        d = out;
        return;
    }
    case BlendLight: {
        std::uint32_t w = weight_of(a, p);
        if (w == 0) return;
        std::uint32_t da = std::min<std::uint32_t>(255, (d >> 24) + w);
        // add() returns an opaque pixel, so its alpha is masked off and replaced by the
        // destination's alpha raised by the weight, at most 255. Light drawn on an empty part of a
        // picture thus becomes visible there.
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

// Mode and tinting are template arguments, so both choices are settled at compile time and the
// loop makes no mode decision per pixel. Results get alpha 255, except for shade, which keeps the
// destination's.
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
            // Zero weight would leave the destination as it is in each of these modes, so the
            // pixel is skipped before it is tinted.
            if (w == 0) continue;
            std::uint32_t c = White ? px : tint(px, p);
            if constexpr (Mode == BlendTranslucent)
                d[i] = w == 255 ? (c | 0xFF000000u) : lerp(d[i], c, w);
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

#if defined(__SSE2__)
// The wide rows: SSE2 is always there on x86-64, AVX2 is used where the processor has it.
namespace sse2 {

struct V {
    using T = __m128i;
    static constexpr int lanes = 4;
    static constexpr unsigned all = 0xFFFFu;
    static T load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
    static void store(std::uint32_t* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
    static T zero() { return _mm_setzero_si128(); }
    static T set16(int x) { return _mm_set1_epi16(short(x)); }
    static T set32(std::uint32_t x) { return _mm_set1_epi32(int(x)); }
    static T set64(std::uint64_t x) { return _mm_set1_epi64x(std::int64_t(x)); }
    static T lo8(T a) { return _mm_unpacklo_epi8(a, zero()); }
    static T hi8(T a) { return _mm_unpackhi_epi8(a, zero()); }
    static T pack(T a, T b) { return _mm_packus_epi16(a, b); }
    static T mul(T a, T b) { return _mm_mullo_epi16(a, b); }
    static T add(T a, T b) { return _mm_add_epi16(a, b); }
    static T sub(T a, T b) { return _mm_sub_epi16(a, b); }
    static T shr8(T a) { return _mm_srli_epi16(a, 8); }
    static T adds8(T a, T b) { return _mm_adds_epu8(a, b); }
    static T shr24(T a) { return _mm_srli_epi32(a, 24); }
    static T gt32(T a, T b) { return _mm_cmpgt_epi32(a, b); }
    static T eq32(T a, T b) { return _mm_cmpeq_epi32(a, b); }
    static T or_(T a, T b) { return _mm_or_si128(a, b); }
    static T and_(T a, T b) { return _mm_and_si128(a, b); }
    static T andnot(T a, T b) { return _mm_andnot_si128(a, b); }
    static unsigned mask(T a) { return unsigned(_mm_movemask_epi8(a)); }
    static T alpha_lanes(T px) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF); }
    static void leave() {}
};

#include "wide_rows.h"

}  // namespace sse2

#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {

struct V {
    using T = __m256i;
    static constexpr int lanes = 8;
    static constexpr unsigned all = 0xFFFFFFFFu;
    static T load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const T*>(p)); }
    static void store(std::uint32_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
    static T zero() { return _mm256_setzero_si256(); }
    static T set16(int x) { return _mm256_set1_epi16(short(x)); }
    static T set32(std::uint32_t x) { return _mm256_set1_epi32(int(x)); }
    static T set64(std::uint64_t x) { return _mm256_set1_epi64x(std::int64_t(x)); }
    static T lo8(T a) { return _mm256_unpacklo_epi8(a, zero()); }
    static T hi8(T a) { return _mm256_unpackhi_epi8(a, zero()); }
    static T pack(T a, T b) { return _mm256_packus_epi16(a, b); }
    static T mul(T a, T b) { return _mm256_mullo_epi16(a, b); }
    static T add(T a, T b) { return _mm256_add_epi16(a, b); }
    static T sub(T a, T b) { return _mm256_sub_epi16(a, b); }
    static T shr8(T a) { return _mm256_srli_epi16(a, 8); }
    static T adds8(T a, T b) { return _mm256_adds_epu8(a, b); }
    static T shr24(T a) { return _mm256_srli_epi32(a, 24); }
    static T gt32(T a, T b) { return _mm256_cmpgt_epi32(a, b); }
    static T eq32(T a, T b) { return _mm256_cmpeq_epi32(a, b); }
    static T or_(T a, T b) { return _mm256_or_si256(a, b); }
    static T and_(T a, T b) { return _mm256_and_si256(a, b); }
    static T andnot(T a, T b) { return _mm256_andnot_si256(a, b); }
    static unsigned mask(T a) { return unsigned(_mm256_movemask_epi8(a)); }
    static T alpha_lanes(T px) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px, 0xFF), 0xFF); }
    static void leave() { _mm256_zeroupper(); }
};

#include "wide_rows.h"

}  // namespace avx2
#pragma GCC pop_options

const bool has_avx2 = __builtin_cpu_supports("avx2");
#endif

// A row of a translucent or light fill of one opaque colour c at weight w (1..254).
using FillFn = void (*)(std::uint32_t* d, int n, std::uint32_t c, std::uint32_t w);

FillFn pick_fill(int mode) {
#if defined(__SSE2__)
    if (mode == BlendTranslucent) return has_avx2 ? avx2::fill_translucent : sse2::fill_translucent;
    return has_avx2 ? avx2::fill_light : sse2::fill_light;
#else
    if (mode == BlendTranslucent)
        return [](std::uint32_t* d, int n, std::uint32_t c, std::uint32_t w) {
            for (int i = 0; i < n; ++i) d[i] = lerp(d[i], c, w);
        };
    return [](std::uint32_t* d, int n, std::uint32_t c, std::uint32_t w) {
        for (int i = 0; i < n; ++i) d[i] = add(d[i], c, w);
    };
#endif
}

template <bool White>
RowFn pick_opaque(int mode) {
    switch (mode) {
#if defined(__SSE2__)
    case BlendMasked: return has_avx2 ? avx2::row<BlendMasked, White> : sse2::row<BlendMasked, White>;
    case BlendTranslucent:
        return has_avx2 ? avx2::row<BlendTranslucent, White> : sse2::row<BlendTranslucent, White>;
    case BlendLight: return has_avx2 ? avx2::row<BlendLight, White> : sse2::row<BlendLight, White>;
#else
    case BlendMasked: return row_opaque<BlendMasked, White>;
    case BlendTranslucent: return row_opaque<BlendTranslucent, White>;
    case BlendLight: return row_opaque<BlendLight, White>;
#endif
    case BlendSolid: return row_opaque<BlendSolid, White>;
    default: return row_opaque<BlendShade, White>;
    }
}

RowFn pick_row(const Paint& p, AlphaKind kind) {
    bool opaque_dst = target_is_back_buffer();
    // The copy is right only where neither tint nor weight can change a pixel. Masked qualifies at
    // any opacity that gets past draws_nothing(), because alpha 255 then meets the threshold;
    // translucent needs full opacity. It comes before the destination test because copying opaque
    // pixels suits pictures too.
    if (p.white && kind == AlphaKind::opaque &&
        (p.mode == BlendMasked || p.mode == BlendSolid ||
         (p.mode == BlendTranslucent && p.op == 256)))
        return row_copy;
    if (!opaque_dst) return row_general;
    return p.white ? pick_opaque<true>(p.mode) : pick_opaque<false>(p.mode);
}

const std::vector<Frame::Ink>& ink_of(const Frame& frame, int width, int height) {
    if (frame.ink.size() != std::size_t(height)) {
        frame.ink.assign(std::size_t(height), {});
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* row = frame.pixels.data() + std::size_t(y) * width;
            int first = 0, last = width;
            while (first < last && (row[first] >> 24) == 0) ++first;
            while (last > first && (row[last - 1] >> 24) == 0) --last;
            frame.ink[std::size_t(y)] = {first, last};
        }
    }
    return frame.ink;
}

// A row buffer for sampled pixels.
std::vector<std::uint32_t>& scratch(int n) {
    // One buffer for all callers. It only grows, is not cleared between uses, and may move when it
    // grows, so callers fetch the pointer again for each row and overwrite the pixels they use.
    // Being static and unlocked, it ties drawing to one thread at a time.
    static std::vector<std::uint32_t> buffer;
    if (buffer.size() < std::size_t(n)) buffer.resize(std::size_t(n));
    return buffer;
}

// Narrows [lo, hi) to the integers t with 0 <= a t + b < limit.
void narrow(double a, double b, double limit, int& lo, int& hi) {
    if (lo >= hi) return;
    if (a == 0) {
        // With no slope every t gives the same value b, so the range is either kept whole or
        // emptied.
        if (!(b >= 0 && b < limit)) hi = lo;
        return;
    }
    // Converting a double outside the range of int is undefined, and a tiny slope can make the
    // quotients enormous, so they are clamped first.
    auto to_int = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    double t0 = -b / a, t1 = (limit - b) / a;
    if (a > 0) {
        // The lower bound is inclusive and the upper exclusive, so both round up. With a = 0.5, b
        // = 0.25 and limit 4 the bounds are -0.5 and 7.5, giving t from 0 to 7; t = 7 maps to 3.75
        // and t = 8 would map to 4.25.
        lo = std::max(lo, to_int(std::ceil(t0)));
        hi = std::min(hi, to_int(std::ceil(t1)));
    } else {
        // A falling line swaps the ends: t must lie strictly above t1 and may equal t0, hence
        // floor plus one on both. With a = -1, b = 4 and limit 4 this gives t = 1..4, mapping to
        // 3..0.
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
        // For a mirrored row with b = 3 and limit 4 this gives [0, 4), which reads source columns
        // 3, 2, 1, 0.
        lo = std::max(lo, b - limit + 1);
        hi = std::min(hi, b + 1);
    }
}

// Straight alpha to premultiplied.
std::uint32_t premultiply(std::uint32_t px) {
    std::uint32_t a = px >> 24;
    if (a == 255) return px;
    if (a == 0) return 0;
    // Widened to 0..256 like the tint, so the shift by 8 can stand in for a division: a channel of
    // 200 at alpha 128 becomes 200 x 129 >> 8 = 100.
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
    // A frame keeps its result between draws and only the size is compared, so changed pixels of
    // the same size are not noticed here. Pixels without a frame share one static buffer, which is
    // refilled on each call; the pointer from the previous call then no longer holds its image.
    if (!src.frame || pm.size() != std::size_t(stride) * (h + 2)) {
        pm.resize(std::size_t(stride) * (h + 2));
        for (int y = -1; y <= h; ++y) {
            const std::uint32_t* in = src.data + std::size_t(std::clamp(y, 0, h - 1)) * w;
            std::uint32_t* out = pm.data() + std::size_t(y + 1) * stride;
            for (int x = -1; x <= w; ++x) out[x + 1] = premultiply(in[std::clamp(x, 0, w - 1)]);
        }
    }
    // Points at source pixel (0, 0) inside the frame, so row and column -1 as well as w and h are
    // readable with a pitch of w + 2.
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
        // Integer scaling splits odd sizes without gaps or overlap: 5 pixels into 2 gives the
        // blocks 0..1 and 2..4. A side that is already 1 stays 1 while the other goes on
        // shrinking.
        const int y0 = y * h / level.height, y1 = std::max(y0 + 1, (y + 1) * h / level.height);
        for (int x = 0; x < level.width; ++x) {
            const int x0 = x * w / level.width, x1 = std::max(x0 + 1, (x + 1) * w / level.width);
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    const std::uint32_t px = pm[yy * stride + xx];
                    for (int c = 0; c < 4; ++c) sum[c] += (px >> (8 * c)) & 255u;
                }
            const std::uint32_t n = std::uint32_t((y1 - y0) * (x1 - x0));
            std::uint32_t out = 0;
            // Rounded average over the block's real pixel count. Because the input is
            // premultiplied, transparent pixels add no colour and cannot stain the edges of the
            // image.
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
    // The levels live in the frame, so src.frame must not be null and n must be at least 1. An 8 x
    // 2 image yields 4 x 1, 2 x 1 and 1 x 1; asking for level 5 returns the last of these.
    std::vector<Level>& levels = src.frame->levels;
    while (int(levels.size()) < n) {
        const bool first = levels.empty();
        const int w = first ? src.width : levels.back().width;
        const int h = first ? src.height : levels.back().height;
        if (w == 1 && h == 1) break;
        // w + 3 skips the top frame row of w + 2 pixels and the left frame pixel. This pointer may
        // lead into the last level, which is fine because halved() has finished reading before
        // push_back can move the vector.
        const std::uint32_t* pm = first ? premultiplied(src) : levels.back().framed.data() + w + 3;
        levels.push_back(halved(pm, w, h, w + 2));
    }
    if (levels.empty()) return nullptr;
    return &levels[std::size_t(std::min(n, int(levels.size()))) - 1];
}

// p + (q - p) x f / 256 on all four premultiplied channels.
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
    std::uint32_t g = 256 - f;
    std::uint32_t rb = (((p & 0xFF00FFu) * g + (q & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    std::uint32_t ag = (((p >> 8) & 0xFF00FFu) * g + ((q >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied back to straight alpha, by a table of reciprocals.
constexpr auto reciprocals = [] {
    std::array<std::uint32_t, 256> r{};
    for (std::uint32_t a = 1; a < 256; ++a) r[a] = (255u * 65536u + a / 2) / a;
    return r;
}();

inline std::uint32_t unpremultiply(std::uint32_t px) {
    const std::uint32_t a = px >> 24;
    if (a == 255) return px;
    if (a == 0) return 0;
    const std::uint32_t k = reciprocals[a];
    auto channel = [&](int shift) {
        return std::min<std::uint32_t>(255, (((px >> shift) & 255u) * k + 32768) >> 16) << shift;
    };
    return (px & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// out[i] = a[i] + (b[i] - a[i]) x f / 256 on all four channels: the vertical half of a bilinear
// sample, for a whole row of source pixels at once.
void mix_rows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n,
              std::uint32_t f) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wa = _mm_set1_epi16(short(256 - f)), wb = _mm_set1_epi16(short(f));
    for (; i + 4 <= n; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), wa),
                                                        _mm_mullo_epi16(_mm_unpacklo_epi8(y, zero), wb)), 8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), wa),
                                                        _mm_mullo_epi16(_mm_unpackhi_epi8(y, zero), wb)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) out[i] = mix(a[i], b[i], f);
}

// The horizontal half of bilinear samples: out[k] mixes line[column[k]] and its right neighbour
// by weights[8k..8k+7] (see draw_axis_aligned); even: the columns are consecutive with one weight.
void mix_columns(std::uint32_t* out, const std::uint32_t* line, const std::int32_t* column,
                 const std::uint16_t* weights, int n, bool even) {
    if (even) {
        mix_rows(out, line + column[0], line + column[0] + 1, n, weights[4]);
        return;
    }
    int k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    auto pair = [&](int i) {
        const __m128i px = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + column[i]));
        return _mm_mullo_epi16(_mm_unpacklo_epi8(px, zero),
                               _mm_load_si128(reinterpret_cast<const __m128i*>(weights + 8 * i)));
    };
    for (; k + 2 <= n; k += 2) {
        const __m128i a = pair(k), b = pair(k + 1);
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(sum, sum));
    }
#endif
    for (; k < n; ++k) {
        const std::uint32_t* at = line + column[k];
        out[k] = mix(at[0], at[1], weights[8 * k + 4]);
    }
}

#if defined(__SSE2__)
// The reciprocals split for 16-bit lanes: per alpha, four lanes of k >> 16 and of k & 0xFFFF for
// blue, green and red, 1 and 0 in alpha's own lane so that it keeps its value; zero for alpha 0.
struct SplitReciprocals {
    std::uint64_t high[256], low[256];
};
constexpr SplitReciprocals split_reciprocals = [] {
    SplitReciprocals t{};
    for (std::uint32_t a = 1; a < 256; ++a) {
        const std::uint64_t h = reciprocals[a] >> 16, l = reciprocals[a] & 0xFFFFu;
        t.high[a] = h | h << 16 | h << 32 | std::uint64_t(1) << 48;
        t.low[a] = l | l << 16 | l << 32;
    }
    return t;
}();

// unpremultiply() of two pixels widened to 16-bit lanes, whose alphas are a0 and a1:
// (c k + 32768) >> 16 as c (k >> 16) + the high half of c (k & 0xFFFF), rounded by its low half.
inline __m128i unpremultiply_pair(__m128i px, std::uint32_t a0, std::uint32_t a1) {
    const SplitReciprocals& t = split_reciprocals;
    const __m128i high = _mm_set_epi64x(std::int64_t(t.high[a1]), std::int64_t(t.high[a0]));
    const __m128i low = _mm_set_epi64x(std::int64_t(t.low[a1]), std::int64_t(t.low[a0]));
    const __m128i rounded = _mm_add_epi16(_mm_mulhi_epu16(px, low), _mm_srli_epi16(_mm_mullo_epi16(px, low), 15));
    const __m128i x = _mm_adds_epu16(_mm_mullo_epi16(px, high), rounded);
    return _mm_sub_epi16(x, _mm_subs_epu16(x, _mm_set1_epi16(255)));   // at most 255
}
#endif

// Whole bilinear samples for columns far apart: out[k] mixes the pairs at column[k] of rows a
// and b by f, then across by weights[8k..8k+7], as mix_rows and mix_columns would.
void mix_pairs(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b,
               const std::int32_t* column, const std::uint16_t* weights, int n, std::uint32_t f) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wa = _mm_set1_epi16(short(256 - f)), wb = _mm_set1_epi16(short(f));
    for (int k = 0; k < n; ++k) {
        const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + column[k])), zero);
        const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + column[k])), zero);
        const __m128i down = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wa), _mm_mullo_epi16(bottom, wb)), 8);
        const __m128i across = _mm_mullo_epi16(down, _mm_load_si128(reinterpret_cast<const __m128i*>(weights + 8 * k)));
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), 8);
        out[k] = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
    }
#else
    for (int k = 0; k < n; ++k) {
        const std::uint32_t* p = a + column[k];
        const std::uint32_t* q = b + column[k];
        out[k] = mix(mix(p[0], q[0], f), mix(p[1], q[1], f), weights[8 * k + 4]);
    }
#endif
}

// unpremultiply() over a row, passing over runs of opaque pixels four at a time.
void unpremultiply_row(std::uint32_t* px, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(px + i);
        const __m128i v = _mm_loadu_si128(at);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, opaque), opaque)) == 0xFFFF) continue;
        const __m128i lo = unpremultiply_pair(_mm_unpacklo_epi8(v, zero), px[i] >> 24, px[i + 1] >> 24);
        const __m128i hi = unpremultiply_pair(_mm_unpackhi_epi8(v, zero), px[i + 2] >> 24, px[i + 3] >> 24);
        _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) px[i] = unpremultiply(px[i]);
}

// Where a scaled or turned draw takes its samples: the frame's own pixels, or premultiplied
// pixels framed by their edge pixels (for bilinear samples, and the halved levels).
struct Source {
    const std::uint32_t* pixels = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0, height = 0;
    bool bilinear = false, premultiplied = false, opaque = false;
};

// Scaled, perhaps mirrored, but not turned: every row of the span takes the same source columns,
// so their positions and weights are worked out once per draw; each source row then gets its
// vertical blend once, and the columns take their pairs from that. Rows that sample the same
// source row again reuse the samples. The positions are the same 16.16 steps as the general path,
// so the pixels are too.
void draw_axis_aligned(const Source& s, const Frame* frame, RowFn row, const Paint& p, int lo, int hi,
                       int by0, int by1, std::int64_t u, std::int64_t su, double E, double F, double ky,
                       int src_height) {
    const int n = hi - lo, rows = by1 - by0;
    // A draw repeated exactly reuses its samples: made on its second time, used from its third.
    Frame::Samples* keep = nullptr;
    if (frame && std::int64_t(n) * rows <= (std::int64_t(1) << 20)) {
        const std::array<double, 16> key = {double(u), double(su), E, F, ky, double(src_height),
                                         double(lo), double(hi), double(by0), double(by1),
                                         double(s.width), double(s.height), double(s.stride),
                                         double(reinterpret_cast<std::uintptr_t>(s.pixels)),
                                         double(s.bilinear), double(s.premultiplied)};
        Frame::Samples& c = frame->samples;
        if (c.key == key && c.ready) {
            Surface& t = target();
            for (int r = 0; r < rows; ++r)
                if (c.taken[std::size_t(r)])
                    row(t.pixels + std::size_t(by0 + r) * t.width + lo, c.pixels.data() + std::size_t(r) * n, n, p);
            return;
        }
        if (c.key == key) {
            keep = &c;
            c.pixels.resize(std::size_t(n) * rows);
            c.taken.assign(std::size_t(rows), 0);
        } else {
            c.key = key;   // seen once: kept if the next draw is the same
            c.ready = false;
        }
    }
    // Each column's left source pixel, and for bilinear samples its pair of weights, (256 - f)
    // for the left pixel's four channels and f for the right's.
    struct alignas(16) Weights {
        std::uint16_t w[8];
    };
    static std::vector<std::int32_t> column;
    static std::vector<Weights> weights;
    static std::vector<std::uint32_t> vertical;
    column.resize(std::size_t(n));
    if (s.bilinear) weights.resize(std::size_t(n));
    int first = s.width, last = -1;
    if (s.bilinear) u -= 32768;
    const int least = s.bilinear ? -1 : 0;
    bool even = true;   // consecutive columns, one weight: the whole row mixes as one
    for (int k = 0; k < n; ++k, u += su) {
        const int c = std::clamp(int(u >> 16), least, s.width - 1);
        column[std::size_t(k)] = c;
        first = std::min(first, c);
        last = std::max(last, c);
        if (s.bilinear) {
            const std::uint16_t f = std::uint16_t(std::uint32_t(u >> 8) & 255u), g = std::uint16_t(256 - f);
            weights[std::size_t(k)] = {{g, g, g, g, f, f, f, f}};
            even = even && c == column[0] + k && f == weights[0].w[4];
        }
    }
    const int span = last - first + 2;   // the columns used, and the right neighbour of the last
    // Shrunk to less than half, most source columns go unused: each sample then mixes its own
    // four pixels rather than the whole source row being blended first.
    const bool sparse = span > 2 * n;
    if (s.bilinear) vertical.resize(std::size_t(span));
    Surface& t = target();
    std::uint32_t* buf = scratch(n).data();
    int sampled_row = -2;
    std::uint32_t sampled_weight = 256;
    for (int dy = by0; dy < by1; ++dy) {
        const double bv = E * dy + F;
        if (!(bv >= 0 && bv < src_height)) continue;
        std::int64_t v = std::llround(bv * ky * 65536.0);
        int y0;
        std::uint32_t fy = 0;
        if (s.bilinear) {
            v -= 32768;
            y0 = std::clamp(int(v >> 16), -1, s.height - 1);
            fy = std::uint32_t(v >> 8) & 255u;
        } else {
            y0 = std::clamp(int(v >> 16), 0, s.height - 1);
        }
        std::uint32_t* out = t.pixels + std::size_t(dy) * t.width + lo;
        if (keep) {
            std::uint32_t* kept = keep->pixels.data() + std::size_t(dy - by0) * n;
            if (y0 == sampled_row && fy == sampled_weight) std::memcpy(kept, buf, sizeof(std::uint32_t) * std::size_t(n));
            buf = kept;
            keep->taken[std::size_t(dy - by0)] = 1;
        }
        if (row == row_copy && !s.bilinear && !s.premultiplied && !keep) {
            // Plain copies take their pixels straight into the destination.
            const std::uint32_t* line = s.pixels + y0 * s.stride;
            for (int k = 0; k < n; ++k) out[k] = line[column[std::size_t(k)]];
            continue;
        }
        if (y0 != sampled_row || fy != sampled_weight) {
            sampled_row = y0;
            sampled_weight = fy;
            const std::uint32_t* line = s.pixels + y0 * s.stride;
            if (s.bilinear && sparse && fy != 0) {
                mix_pairs(buf, line, line + s.stride, column.data(), weights.data()->w, n, fy);
                if (!s.opaque) unpremultiply_row(buf, n);
            } else if (s.bilinear) {
                line += first;
                if (fy != 0) {
                    mix_rows(vertical.data(), line, line + s.stride, span, fy);
                    line = vertical.data();
                }
                mix_columns(buf, line - first, column.data(), weights.data()->w, n, even);
                if (!s.opaque) unpremultiply_row(buf, n);
            } else if (s.premultiplied) {
                for (int k = 0; k < n; ++k) buf[k] = line[column[std::size_t(k)]];
                unpremultiply_row(buf, n);
            } else {
                for (int k = 0; k < n; ++k) buf[k] = line[column[std::size_t(k)]];
            }
        }
        row(out, buf, n, p);
    }
    if (keep) keep->ready = true;
}

// Bilinear sample of framed premultiplied pixels at 16.16 fixed-point (u, v), already moved
// back by half a pixel.
inline std::uint32_t sample_bilinear(const std::uint32_t* pm, int w, int h, std::int64_t u,
                                     std::int64_t v) {
    // The left texel may be -1 and the right one w, both inside the frame. At u = -32768, the
    // image's very edge, x0 is -1 and fx is 128: a half-and-half mix of the edge pixel and its
    // copy, which is the edge colour.
    const int x0 = std::clamp(int(u >> 16), -1, w - 1), y0 = std::clamp(int(v >> 16), -1, h - 1);
    const std::uint32_t fx = std::uint32_t(u >> 8) & 255u, fy = std::uint32_t(v >> 8) & 255u;
    const std::ptrdiff_t stride = w + 2;
    const std::uint32_t* r0 = pm + y0 * stride + x0;
    const std::uint32_t* r1 = r0 + stride;
#if defined(__SSE2__)
    // Left and right texels side by side in 16-bit lanes: down the columns, then across.
    const __m128i zero = _mm_setzero_si128();
    // Loads 8 bytes, the texel and its right neighbour. Weights add up to 256, so lane sums stay
    // at or below 65280 and fit unsigned 16 bits.
    __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), zero);
    __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1)), zero);
    __m128i columns = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(256 - fy))),
                      _mm_mullo_epi16(bottom, _mm_set1_epi16(short(fy)))),
        8);
    const short l = short(256 - fx), r = short(fx);
    __m128i across = _mm_mullo_epi16(columns, _mm_set_epi16(r, r, r, r, l, l, l, l));
    // Shifting by 8 bytes brings the weighted right texel onto the left one's lanes; only the low
    // four lanes of the sum matter.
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
    int x0 = std::max(x, c.x0), x1 = std::min(x + src.width, c.x1);
    int y0 = std::max(y, c.y0), y1 = std::min(y + src.height, c.y1);
    if (x0 >= x1 || y0 >= y1) return;
    Paint p = make_paint();
    if (draws_nothing(p)) return;
    RowFn row = pick_row(p, src.alpha);
    if (src.frame && src.alpha != AlphaKind::opaque && p.mode != BlendSolid) {
        // A fully transparent pixel leaves the destination as it is in every other mode.
        const std::vector<Frame::Ink>& ink = ink_of(*src.frame, src.width, src.height);
        for (int yy = y0; yy < y1; ++yy) {
            const Frame::Ink& in = ink[std::size_t(yy - y)];
            const int lo = std::max(x0, x + in.first), hi = std::min(x1, x + in.last);
            if (lo < hi)
                row(t.pixels + std::size_t(yy) * t.width + lo,
                    src.data + std::size_t(yy - y) * src.width + (lo - x), hi - lo, p);
        }
        return;
    }
    if (row == row_copy && x0 == 0 && x1 == t.width && src.width == t.width) {
        // Whole rows on both sides (a background): one copy.
        std::memcpy(t.pixels + std::size_t(y0) * t.width, src.data + std::size_t(y0 - y) * src.width,
                    sizeof(std::uint32_t) * std::size_t(y1 - y0) * std::size_t(t.width));
        return;
    }
    for (int yy = y0; yy < y1; ++yy)
        row(t.pixels + std::size_t(yy) * t.width + x0,
            src.data + std::size_t(yy - y) * src.width + (x0 - x), x1 - x0, p);
}

void draw_transformed(const Pixels& src, bool filtered, bool mipmapped, double x, double y, int hx,
                      int hy) {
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
    // Shrunk to half or less, a mipmapped image is sampled from the level whose pixels come
    // closest to the screen's without being smaller (level n: 2^n source pixels to one).
    const Level* level = nullptr;
    if (mipmapped && src.frame) {
        const double texels_per_pixel = std::max(std::hypot(A, D), std::hypot(B, E));
        if (texels_per_pixel >= 2) {
            const int n = static_cast<int>(std::min(std::floor(std::log2(texels_per_pixel)), 30.0));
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
    if (B == 0 && D == 0) {
        // No turn: the span is the same on every row.
        int lo = bx0, hi = bx1;
        narrow(A, C, src.width, lo, hi);
        if (lo >= hi) return;
        Source s;
        s.bilinear = bilinear;
        s.premultiplied = pm != nullptr;
        s.opaque = opaque_samples;
        s.pixels = pm ? pm : src.data;
        s.stride = pm ? sw + 2 : src.width;
        s.width = sw;
        s.height = sh;
        draw_axis_aligned(s, src.frame, row, p, lo, hi, by0, by1,
                          std::llround((A * lo + C) * kx * 65536.0), su, E, F, ky, src.height);
        return;
    }
    for (int dy = by0; dy < by1; ++dy) {
        double bu = B * dy + C, bv = E * dy + F;
        int lo = bx0, hi = bx1;
        narrow(A, bu, src.width, lo, hi);
        narrow(D, bv, src.height, lo, hi);
        if (lo >= hi) continue;
        int n = hi - lo;
        std::uint32_t* buf = scratch(n).data();
        std::int64_t u = std::llround((A * lo + bu) * kx * 65536.0);
        std::int64_t v = std::llround((D * lo + bv) * ky * 65536.0);
        if (bilinear) {
            u -= 32768;
            v -= 32768;
            for (int k = 0; k < n; ++k, u += su, v += sv) buf[k] = sample_bilinear(pm, sw, sh, u, v);
            if (!opaque_samples) unpremultiply_row(buf, n);
        } else if (level) {
            const int wmax = sw - 1, hmax = sh - 1;
            const std::ptrdiff_t stride = sw + 2;
            for (int k = 0; k < n; ++k, u += su, v += sv) {
                int ui = std::clamp(int(u >> 16), 0, wmax), vi = std::clamp(int(v >> 16), 0, hmax);
                buf[k] = pm[vi * stride + ui];
            }
            unpremultiply_row(buf, n);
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

void fill_span(int y, int x0, int x1) { fill_rect(x0, y, x1, y + 1); }

void fill_rect(int x0, int y0, int x1, int y1) {
    Surface& t = target();
    if (!t.pixels || x0 >= x1 || y0 >= y1) return;
    Paint p = make_paint();
    if (draws_nothing(p)) return;
    const DrawState& st = state();
    const std::uint32_t colour = 0xFF000000u | (std::uint32_t(st.r) << 16) |
                                 (std::uint32_t(st.g) << 8) | std::uint32_t(st.b);
    const int n = x1 - x0;
    std::uint32_t* d = t.pixels + std::size_t(y0) * t.width + x0;
    const std::uint32_t w = weight_of(255, p);
    if (p.mode == BlendMasked || p.mode == BlendSolid || (p.mode == BlendTranslucent && w == 255)) {
        for (int y = y0; y < y1; ++y, d += t.width) std::fill(d, d + n, colour);
        return;
    }
    if (target_is_back_buffer() && (p.mode == BlendTranslucent || p.mode == BlendLight)) {
        const FillFn fill = pick_fill(p.mode);
        for (int y = y0; y < y1; ++y, d += t.width) fill(d, n, colour, w);
        return;
    }
    // The colour as a row of source pixels, through the same rows as images.
    p.white = true;
    std::uint32_t* row = scratch(n).data();
    std::fill(row, row + n, colour);
    const RowFn blend = pick_row(p, AlphaKind::opaque);
    for (int y = y0; y < y1; ++y, d += t.width) blend(d, row, n, p);
}

}  // namespace render
