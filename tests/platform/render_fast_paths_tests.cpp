// The renderer's fast paths (scaling without a turn, bilinear rows, mipmapped shrinking, the
// transparent edges of pictures passed over, fills)
// against the plain per-pixel loops they replace: the same pixels within 1 per channel, on the back
// buffer and on a picture, over scales, offsets, clips, flags and blend modes.
#include "render_reference.h"
#include "render_support.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The size of the back buffer and of the picture alike. compare copies W * H pixels to and from
// the back buffer, so SetUp has to make it exactly this large.
constexpr int W = 96, H = 72;

// A destination with every channel varied; on a picture the alpha too, some of it zero.
std::vector<std::uint32_t> backdrop(bool picture) {
    std::vector<std::uint32_t> px(std::size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::uint32_t a = picture ? std::uint32_t((x * 37 + y * 11) % 256) : 255u;
            // These pixels keep a colour beneath their zero alpha, so a blend that lets the colour
            // of an invisible destination through gives a visible difference.
            if (picture && (x + y) % 7 == 0) a = 0;
            px[std::size_t(y) * W + x] = a << 24 | std::uint32_t(x * 5 % 256) << 16 |
                                         std::uint32_t(y * 7 % 256) << 8 | std::uint32_t((x * y) % 256);
        }
    return px;
}

// A 21 x 15 picture: alpha running from 0 to 255 with holes, opaque runs and transparent margins,
// or opaque throughout.
Image source_picture(bool opaque, int flags) {
    const int w = 21, h = 15;
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The later rules override the earlier ones, so their order matters. At (4, 4) the
            // base is 52 + 116 = 168; x * y = 16 leaves 1 by 5, which makes it 0; x + 2 * y = 12
            // divides by 6, which makes it 255, and neither of the last two rules applies.
            std::uint32_t a = opaque ? 255u : std::uint32_t((x * 13 + y * 29) % 256);
            if (!opaque && (x * y) % 5 == 1) a = 0;
            if (!opaque && (x + 2 * y) % 6 == 0) a = 255;
            if (!opaque && y >= 8 && y <= 10 && x >= 2) a = 255;                 // opaque runs
            // The side margins stop above row 7. The picture so has rows with a transparent border
            // and rows whose visible pixels reach its sides.
            if (!opaque && (y == 0 || y == 14 || (y < 7 && (x < 3 || x > 17)))) a = 0;   // margins
            // Red climbs to 40 + 20 * 10 = 240 and green falls to 250 - 14 * 15 = 40, so both fit
            // in a byte without a remainder.
            px[std::size_t(y) * w + x] = a << 24 | std::uint32_t(40 + x * 10) << 16 |
                                         std::uint32_t(250 - y * 15) << 8 | std::uint32_t((x * 31 + y * 17) % 256);
        }
    return render_test::image_from(px, w, h, flags);
}

// A set of draw settings for apply, with a name that goes into the failure message.
struct Paint {
    const char* what;
    int mode, r, g, b;
    float opacity;
};
// The order matters: the test of repeated draws takes paints[4], the tinted translucent entry, by
// its index.
const Paint paints[] = {
    {"masked", BlendMasked, 255, 255, 255, 1},        {"masked, tinted, 0.7", BlendMasked, 200, 120, 255, 0.7f},
    {"solid", BlendSolid, 255, 255, 255, 1},          {"translucent", BlendTranslucent, 255, 255, 255, 1},
    {"translucent, tinted, 0.6", BlendTranslucent, 90, 255, 180, 0.6f},
    {"light, 0.7", BlendLight, 255, 255, 255, 0.7f},  {"shade, 0.9", BlendShade, 255, 200, 255, 0.9f},
};

void apply(const Paint& p) {
    SetBlendMode(p.mode);
    SetDrawColor(p.r, p.g, p.b);
    SetDrawOpacity(p.opacity);
}

// Runs draw on a fresh destination through the renderer, then through the reference, and
// returns where they differ by more than 1, or "" when they agree.
template <typename Draw, typename Reference>
std::string compare(bool picture, bool clipped, Draw draw, Reference reference) {
    // Built on the first call and kept, as compare is called thousands of times. The flag itself
    // is the index: 0 opaque, 1 with alpha.
    static const std::vector<std::uint32_t> backdrops[2] = {backdrop(false), backdrop(true)};
    // Both sides start from identical pixels, so whatever differs afterwards comes from the two
    // ways of drawing.
    std::vector<std::uint32_t> ours = backdrops[picture], theirs = ours;
    render::Surface surface{nullptr, W, H};
    // Draws one side of the comparison. A picture is drawn into directly, with the vector as its
    // pixels, whereas the back buffer owns its memory and so needs a copy in beforehand and a copy
    // out afterwards.
    auto run = [&](std::vector<std::uint32_t>& pixels, auto&& how) {
        render::Surface& back = render::back_buffer();
        if (picture) {
            surface.pixels = pixels.data();
            render::set_target(&surface);
        } else {
            std::copy(pixels.begin(), pixels.end(), back.pixels);
        }
        // This has to follow set_target, because a new target resets the clip to all of it.
        if (clipped) SetClipRect(13, 9, 57, 41);
        how();
        if (!picture) std::copy(back.pixels, back.pixels + pixels.size(), pixels.begin());
        // The renderer must let go of the vector here, and the next run has to begin on the back
        // buffer without this one's clip.
        render::set_target(nullptr);
        SetClipRect(0, 0, W, H);
    };
    run(ours, draw);
    run(theirs, reference);
    int wrong = 0;
    std::ostringstream where;
    // Compares the four bytes one by one, alpha included. Subtracting whole pixels would not do,
    // since a difference of 1 in red is 65536 in the number.
    auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift = 0; shift <= 24; shift += 8)
            if (std::abs(int((a >> shift) & 255u) - int((b >> shift) & 255u)) > 1) return false;
        return true;
    };
    for (int i = 0; i < W * H; ++i)
        if (ours[std::size_t(i)] != theirs[std::size_t(i)] && !near(ours[std::size_t(i)], theirs[std::size_t(i)])) {
            // Only the first difference is written out with its place and both values; the others
            // just raise the count.
            if (wrong++ == 0)
                where << "first at (" << i % W << ", " << i / W << "): " << std::hex << ours[std::size_t(i)]
                      << " against " << theirs[std::size_t(i)] << std::dec;
        }
    if (wrong == 0) return "";
    where << "; " << wrong << " pixels differ";
    return where.str();
}

class FastPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // compare relies on this size when it copies into the back buffer.
        render::resize_back_buffer(W, H);
        render_test::reset_draw_state();
    }
    // The draw state outlives the fixture, so the scale, tint or mode of the last draw would
    // otherwise carry over into the next test.
    void TearDown() override { render_test::reset_draw_state(); }
};

TEST_F(FastPathTest, ScaledImagesMatchThePlainMapping) {
    struct Scale {
        float degrees, sx, sy;
    };
    // A negative factor mirrors the picture. A half turn still maps rows to rows, a quarter turn
    // maps rows to columns and 15 degrees does neither, so draws with and without a real turn are
    // both held against the reference.
    const Scale scales[] = {{0, 1.5f, 1.5f}, {0, 2, 2},      {0, 3, 0.4f},   {0, 0.75f, 1.25f},
                            {0, 1.25f, 0.8f}, {0, 0.5f, 0.5f}, {0, 0.3f, 0.7f}, {0, 0.25f, 0.25f},
                            {0, 0.12f, 0.2f}, {0, -1.5f, 2},   {0, 1.7f, -0.6f}, {180, 1.3f, 1.3f},
                            {180, -0.45f, 2.5f}, {0, 1, 2},    {0, 2, 1},       {15, 1.4f, 0.9f},
                            {0, 1, 1},        {90, 1, -1}};
    struct Place {
        float x, y;
        bool clipped;
    };
    // A whole position, a fractional one, one anchored left of the buffer, and one drawn under the
    // clip.
    const Place places[] = {{40, 30, false}, {40.37f, 29.81f, false}, {-3.6f, 61.2f, false}, {20.5f, 12.25f, true}};
    const int flag_sets[] = {0, ImageFiltered, ImageMipmapped, ImageFiltered | ImageMipmapped};
    for (bool opaque : {false, true})
        for (int flags : flag_sets) {
            Image image = source_picture(opaque, flags);
            const render::Frame& f = image->frames[0];
            // This only points at the frame and its pixels, so image has to stay alive through all
            // the draws below.
            const render::Pixels src{f.pixels.data(), image->width, image->height, f.alpha, &f};
            // With the outer loops this makes 2 * 4 * 18 * 4 * 7 * 2 = 8064 comparisons, so the
            // message has to name the whole combination.
            for (const Scale& s : scales)
                for (const Place& at : places)
                    for (const Paint& p : paints)
                        for (bool picture : {false, true}) {
                            // Wraps a drawing function into the argumentless callable that compare
                            // expects, so that both sides get the same settings, transform and
                            // arguments. The inner lambda copies how, a parameter that is gone
                            // once draw returns; everything else it refers to outlives the call.
                            auto draw = [&](auto how) {
                                return [&, how] {
                                    apply(p);
                                    SetDrawTransform(s.degrees, s.sx, s.sy);
                                    how(src, flags & ImageFiltered, flags & ImageMipmapped, at.x, at.y, 7, 4);
                                };
                            };
                            std::string wrong = compare(
                                picture, at.clipped,
                                draw([](auto&&... a) { render::draw_transformed(a...); }),
                                draw([](auto&&... a) { render::reference::draw_transformed(a...); }));
                            EXPECT_EQ(wrong, "")
                                << (opaque ? "opaque" : "translucent") << " picture, flags " << flags
                                << ", turn " << s.degrees << ", scale " << s.sx << " x " << s.sy << " at ("
                                << at.x << ", " << at.y << ")" << (at.clipped ? " clipped" : "") << ", "
                                << p.what << (picture ? ", onto a picture" : "");
                        }
        }
}

// A scaled draw made again and again keeps its samples; new pixels in the picture, or another
// clip, replace them.
TEST_F(FastPathTest, RepeatedScaledDrawsMatchThePlainMappingUntilThePixelsChange) {
    struct Scale {
        float sx, sy;
    };
    const Scale scales[] = {{0.3f, 0.3f}, {1.5f, 2}, {-0.75f, 1.25f}, {0.25f, 0.25f}};
    const int flag_sets[] = {0, ImageFiltered, ImageFiltered | ImageMipmapped};
    for (int flags : flag_sets)
        for (const Scale& s : scales) {
            Image image = source_picture(false, flags);
            render::Frame& f = image->frames[0];
            // Passes 0 to 2 repeat one draw, pass 3 changes the pixels first, pass 6 alone is
            // clipped and pass 7 is back to the full buffer. Samples kept for the clipped draw
            // must therefore not serve the one after it.
            for (int pass = 0; pass < 8; ++pass) {
                if (pass == 3) {
                    // Inverts the colour and keeps the alpha. No channel equals its own inverse,
                    // so each old sample is wrong in colour, while the frame's alpha kind still
                    // fits its pixels.
                    for (std::uint32_t& px : f.pixels) px = (px & 0xFF000000u) | (~px & 0x00FFFFFFu);
                    // The pixels were rewritten in place, at the same address and size, so nothing
                    // else shows that samples kept from them are out of date.
                    f.changed();
                }
                const render::Pixels src{f.pixels.data(), image->width, image->height, f.alpha, &f};
                auto draw = [&](auto how) {
                    return [&, how] {
                        apply(paints[4]);
                        SetDrawTransform(0, s.sx, s.sy);
                        how(src, flags & ImageFiltered, flags & ImageMipmapped, 40.25f, 30.5f, 7, 4);
                    };
                };
                std::string wrong = compare(false, pass == 6,
                                            draw([](auto&&... a) { render::draw_transformed(a...); }),
                                            draw([](auto&&... a) { render::reference::draw_transformed(a...); }));
                EXPECT_EQ(wrong, "") << "flags " << flags << ", scale " << s.sx << " x " << s.sy << ", draw "
                                     << pass + 1;
            }
        }
}

TEST_F(FastPathTest, FilledRectanglesMatchTheRowBlends) {
    struct Rect {
        int x0, y0, x1, y1;
    };
    // Half-open, with widths of 96, 3, 1 and 63 columns; the third is a single pixel.
    const Rect rects[] = {{0, 0, W, H}, {5, 3, 8, 40}, {17, 20, 18, 21}, {30, 11, 93, 70}};
    // On a scale of 255 the first is about 1 and the fourth about 254, the steps right beside
    // nothing and full.
    const float opacities[] = {0.004f, 0.3f, 0.5f, 0.996f, 1};
    for (const Paint& p : paints)
        for (float opacity : opacities)
            for (const Rect& r : rects)
                for (bool picture : {false, true}) {
                    // apply sets the paint's own opacity, so the one under test has to be set
                    // after it.
                    auto paint = [&] {
                        apply(p);
                        SetDrawOpacity(opacity);
                    };
                    std::string wrong = compare(
                        picture, false, [&] { paint(), render::fill_rect(r.x0, r.y0, r.x1, r.y1); },
                        [&] {
                            paint();
                            // The reference fills one row at a time, from x0 up to but not
                            // including x1, over the same half-open rows.
                            for (int y = r.y0; y < r.y1; ++y) render::reference::fill_span(y, r.x0, r.x1);
                        });
                    EXPECT_EQ(wrong, "") << p.what << " at " << opacity << ", rows " << r.y0 << ".." << r.y1
                                         << ", columns " << r.x0 << ".." << r.x1
                                         << (picture ? ", onto a picture" : "");
                }
}

}  // namespace
