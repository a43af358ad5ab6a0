// The row blends and fills over a vector of pixels V, written once: blit.cpp includes this twice,
// for SSE2 (four pixels a step) and, compiled for AVX2 and chosen at run time, eight.
// Channels are widened to 16 bits; the arithmetic is that of the scalar rows, which finish each
// row's last pixels.

inline V::T div255(V::T x) {
    x = V::add(x, V::set16(128));
    return V::shr8(V::add(x, V::shr8(x)));
}

template <int Mode, bool White>
void row(std::uint32_t* d, const std::uint32_t* s, int n, const Paint& p) {
    using T = V::T;
    const T zero = V::zero(), c255 = V::set16(255), c128 = V::set16(128), op = V::set16(int(p.op));
    const T opaque = V::set32(0xFF000000u);
    const T tint = V::set64(std::uint64_t(p.tb) | std::uint64_t(p.tg) << 16 |
                            std::uint64_t(p.tr) << 32 | std::uint64_t(256) << 48);
    const T below = V::set32(p.threshold - 1), all_alpha = V::set32(255);
    const bool whole = p.op == 256;
    int i = 0;
    for (; i + V::lanes <= n; i += V::lanes) {
        T sv = V::load(s + i);
        const T alpha = V::shr24(sv);
        if constexpr (Mode == BlendMasked) {
            const T take = V::gt32(alpha, below);
            const unsigned mask = V::mask(take);
            if (mask == 0) continue;
            if constexpr (!White) sv = V::pack(V::shr8(V::mul(V::lo8(sv), tint)), V::shr8(V::mul(V::hi8(sv), tint)));
            sv = V::or_(sv, opaque);
            if (mask != V::all) sv = V::or_(V::and_(take, sv), V::andnot(take, V::load(d + i)));
            V::store(d + i, sv);
        } else {
            if (V::mask(V::eq32(alpha, zero)) == V::all) continue;
            if (Mode == BlendTranslucent && whole && V::mask(V::eq32(alpha, all_alpha)) == V::all) {
                // Opaque pixels at full opacity are simply the (tinted) source.
                if constexpr (!White) sv = V::pack(V::shr8(V::mul(V::lo8(sv), tint)), V::shr8(V::mul(V::hi8(sv), tint)));
                V::store(d + i, V::or_(sv, opaque));
                continue;
            }
            T dv = V::load(d + i);
            T slo = V::lo8(sv), shi = V::hi8(sv);
            if constexpr (!White) {
                slo = V::shr8(V::mul(slo, tint));
                shi = V::shr8(V::mul(shi, tint));
            }
            const T wlo = V::shr8(V::add(V::mul(V::alpha_lanes(slo), op), c128));
            const T whi = V::shr8(V::add(V::mul(V::alpha_lanes(shi), op), c128));
            if constexpr (Mode == BlendTranslucent) {
                const T xlo = V::add(V::mul(slo, wlo), V::mul(V::lo8(dv), V::sub(c255, wlo)));
                const T xhi = V::add(V::mul(shi, whi), V::mul(V::hi8(dv), V::sub(c255, whi)));
                dv = V::pack(div255(xlo), div255(xhi));
            } else {
                dv = V::adds8(dv, V::pack(div255(V::mul(slo, wlo)), div255(V::mul(shi, whi))));
            }
            V::store(d + i, V::or_(dv, opaque));
        }
    }
    V::leave();   // before the scalar tail: SSE code after dirty upper halves runs slowly
    row_opaque<Mode, White>(d + i, s + i, n - i, p);
}

// Fills of one opaque colour c at weight w (1..254) onto the back buffer: the rows above with the
// colour's share worked out once.
void fill_translucent(std::uint32_t* d, int n, std::uint32_t c, std::uint32_t w) {
    using T = V::T;
    const T share = V::mul(V::lo8(V::set32(c)), V::set16(int(w))), keep = V::set16(int(255 - w));
    const T opaque = V::set32(0xFF000000u);
    int i = 0;
    for (; i + V::lanes <= n; i += V::lanes) {
        const T dv = V::load(d + i);
        const T lo = V::add(V::mul(V::lo8(dv), keep), share), hi = V::add(V::mul(V::hi8(dv), keep), share);
        V::store(d + i, V::or_(V::pack(div255(lo), div255(hi)), opaque));
    }
    V::leave();
    for (; i < n; ++i) d[i] = lerp(d[i], c, w);
}

void fill_light(std::uint32_t* d, int n, std::uint32_t c, std::uint32_t w) {
    using T = V::T;
    const T lift = V::set32(add(0xFF000000u, c, w) & 0x00FFFFFFu);   // c x w / 255 per channel
    const T opaque = V::set32(0xFF000000u);
    int i = 0;
    for (; i + V::lanes <= n; i += V::lanes) V::store(d + i, V::or_(V::adds8(V::load(d + i), lift), opaque));
    V::leave();
    for (; i < n; ++i) d[i] = add(d[i], c, w);
}
