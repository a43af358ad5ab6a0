// Turned, mirrored and scaled images: exact quarter turns, scaling about the handle, free turns
// and bilinear filtering.
#include "render_support.h"

#include <functional>
#include <limits>

using render_test::Canvas;
using render_test::image_from;

namespace {

using TransformTest = Canvas;

// Every pixel of a w x h picture distinct and never black.
std::vector<std::uint32_t> numbered(int w, int h) {
    // Widening w before the multiplication keeps the product in size_t rather than int.
    std::vector<std::uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[static_cast<size_t>(y) * w + x] = 0xFF000000u | (std::uint32_t(x + 1) << 8) | std::uint32_t(y + 1);
    return p;
}
// Repeats the packing in numbered(), so the two must change together. Green holds x + 1 and blue y
// + 1: (99, 49) gives 0xFF006432. A picture more than 255 rows high would carry y into the bits of
// x.
std::uint32_t numbered_at(int x, int y) { return 0xFF000000u | (std::uint32_t(x + 1) << 8) | std::uint32_t(y + 1); }

// A 100 x 50 picture drawn with its top-left handle at (400, 300).
TEST_F(TransformTest, QuarterTurnsAndMirrorsMapPixelsExactly) {
    struct Row {
        const char* what;
        float degrees, sx, sy;
        int x0, y0, x1, y1;                                  // the covered area, inclusive
        std::function<std::pair<int, int>(int, int)> source;   // screen pixel -> source pixel
    };
    // The source functions are inverses of the turn. At 90 degrees source pixel (u, v) lands on
    // (399 - v, 300 + u), hence u = y - 300 and v = 399 - x. The last row fixes the order:
    // mirroring first puts the area up and left of the handle, while turning first would put it
    // elsewhere.
    const Row rows[] = {
        {"turn 90", 90, 1, 1, 350, 300, 399, 399, [](int x, int y) { return std::pair{y - 300, 399 - x}; }},
        {"turn 180", 180, 1, 1, 300, 250, 399, 299, [](int x, int y) { return std::pair{399 - x, 299 - y}; }},
        {"turn 270", 270, 1, 1, 400, 200, 449, 299, [](int x, int y) { return std::pair{299 - y, x - 400}; }},
        {"turn -90 is 270", -90, 1, 1, 400, 200, 449, 299, [](int x, int y) { return std::pair{299 - y, x - 400}; }},
        {"mirror h", 0, -1, 1, 300, 300, 399, 349, [](int x, int y) { return std::pair{399 - x, y - 300}; }},
        {"mirror v", 0, 1, -1, 400, 250, 499, 299, [](int x, int y) { return std::pair{x - 400, 299 - y}; }},
        {"mirror h, then turn 90", 90, -1, 1, 350, 200, 399, 299, [](int x, int y) { return std::pair{299 - y, 399 - x}; }},
    };
    Image image = image_from(numbered(100, 50), 100, 50);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fill(0xFF000000);
        SetDrawTransform(row.degrees, row.sx, row.sy);
        DrawImageFrame(image, 400, 300);
        // 100 x 50 pixels. The count alone doesn't say where they are; together with the scan
        // below, which finds all 5000 inside the expected area, it rules out strays.
        EXPECT_EQ(count_not(0xFF000000), 5000) << "nothing drawn outside the area";
        int wrong = 0;
        for (int y = row.y0; y <= row.y1; ++y)
            for (int x = row.x0; x <= row.x1; ++x) {
                auto [u, v] = row.source(x, y);
                // Mismatches are summed so that a wrong turn gives one failure per row of the
                // table instead of thousands.
                wrong += at(x, y) != numbered_at(u, v);
            }
        EXPECT_EQ(wrong, 0) << "pixels not where the turn puts them";
    }
    // The transform stays set between draws, so the mirror left by the last row has to be replaced
    // here.
    SetDrawTransform(90, 1, 1);
    fill(0xFF000000);
    DrawImageFrame(image, 400, 300);
    EXPECT_EQ(at(399, 300), numbered_at(0, 0)) << "turned by 90, the top-right pixel is the source's top-left";
}

// The framework's copies: mirror "h" then "v" by capture equals a half turn.
TEST_F(TransformTest, HalfTurnEqualsMirrorHThenV) {
    Image source = image_from(numbered(100, 50), 100, 50, 9);
    // Draws with the given transform, then captures 100 x 50 pixels from (cx, cy), which must be
    // the top-left corner of the area the transformed picture covers.
    auto copy = [](const Image& from, float degrees, float sx, float sy, float cx, float cy) {
        fill(0xFF000000);
        SetDrawTransform(degrees, sx, sy);
        DrawImageFrame(from, 400, 300);
        SetDrawTransform(0, 1, 1);
        Image out = CreateBlankImage(100, 50, 1, 9);
        CaptureToImage(out, cx, cy, 0);
        return out;
    };
    // A horizontal mirror about x = 400 covers 300 to 399, so the capture starts at 300; the
    // vertical one below covers 250 to 299.
    Image h = copy(source, 0, -1, 1, 300, 300);
    Image hv = copy(h, 0, 1, -1, 400, 250);
    Image turned = copy(source, 180, 1, 1, 300, 250);
    EXPECT_EQ(hv->frames[0].pixels, turned->frames[0].pixels);
    // Equality alone would also hold for two equally wrong copies, so one corner is checked
    // against the known source pixel.
    EXPECT_EQ(render_test::pixel_of(turned, 0, 0), numbered_at(99, 49));
    Image hh = copy(h, 0, -1, 1, 300, 300);
    EXPECT_EQ(hh->frames[0].pixels, source->frames[0].pixels) << "mirroring twice restores";
}

// The handle is the picture's centre, (5, 5). At scale 2 the picture spans 90 to 109 both ways,
// and screen x shows source column (x - 90) / 2: 92 gives 1, 100 gives 5.
TEST_F(TransformTest, ScaleAboutACentredHandle) {
    Image image = image_from(numbered(10, 10), 10, 10);
    CenterImageHandle(image);
    SetDrawScale(2, 2);
    DrawImageFrame(image, 100, 100);
    EXPECT_EQ(count_not(0xFF000000), 400);
    EXPECT_EQ(at(90, 90), numbered_at(0, 0));
    EXPECT_EQ(at(91, 91), numbered_at(0, 0));
    EXPECT_EQ(at(92, 91), numbered_at(1, 0));
    EXPECT_EQ(at(109, 109), numbered_at(9, 9));
    EXPECT_EQ(at(100, 100), numbered_at(5, 5)) << "the handle stays put";
    EXPECT_EQ(at(89, 90), 0xFF000000u);
    EXPECT_EQ(at(110, 100), 0xFF000000u);

    fill(0xFF000000);
    SetDrawScale(0.5f, 3);
    DrawImageFrame(image, 100, 100);
    // Half width spans 97.5 to 102.5. Pixel centres on the left edge count and those on the right
    // edge don't, leaving columns 97 to 101.
    EXPECT_EQ(count_not(0xFF000000), 5 * 30);
    EXPECT_EQ(at(97, 85), numbered_at(0, 0));
    // The source is sampled at the pixel's centre: (101.5 - 100) / 0.5 + 5 = 8 across and (114.5 -
    // 100) / 3 + 5 = 9.8, so row 9, down.
    EXPECT_EQ(at(101, 114), numbered_at(8, 9));

    fill(0xFF000000);
    SetDrawScale(0, 1);   // nothing to draw
    DrawImageFrame(image, 100, 100);
    EXPECT_EQ(count_not(0xFF000000), 0);
}

// The button's pressed look: a masked picture shrunk by two pixels, one pixel in.
TEST_F(TransformTest, ShrunkButtonFitsTwoPixelsSmaller) {
    std::vector<std::uint32_t> pixels(120 * 30, 0xFF40A040);
    Image button = image_from(pixels, 120, 30, 9);
    // These ratios are not exact in float, yet the drawn size must come to exactly 118 x 28,
    // without a column or row gained or lost to rounding.
    SetDrawScale(118.0f / 120.0f, 28.0f / 30.0f);
    DrawImageFrame(button, 341, 201);
    EXPECT_EQ(count_not(0xFF000000), 118 * 28);
    EXPECT_EQ(at(341, 201), 0xFF40A040u);
    // The last covered pixel: 341 + 118 - 1 and 201 + 28 - 1.
    EXPECT_EQ(at(458, 228), 0xFF40A040u);
    EXPECT_EQ(at(459, 228), 0xFF000000u);
    EXPECT_EQ(at(458, 229), 0xFF000000u);
}

TEST_F(TransformTest, FreeTurnCoversTheTurnedSquare) {
    std::vector<std::uint32_t> pixels(40 * 40, 0xFFFFFFFF);
    Image image = image_from(pixels, 40, 40);
    CenterImageHandle(image);
    SetDrawRotation(45);
    DrawImageFrame(image, 200, 200);
    // A turn keeps the area of 40 x 40; the tolerance allows for the stepped edges.
    EXPECT_NEAR(count_not(0xFF000000), 1600, 40);
    EXPECT_EQ(at(200, 200), 0xFFFFFFFFu);
    // Half the diagonal is about 28.3, so a point 27 above the centre is still inside the tip.
    EXPECT_EQ(at(200, 200 - 27), 0xFFFFFFFFu) << "a corner now points up";
    EXPECT_EQ(at(200 - 19, 200 - 19), 0xFF000000u) << "where the unturned corner was";
    // Clockwise: a mark at the top-right of the picture turns to the right-hand side.
    std::vector<std::uint32_t> marked(40 * 40, 0xFFFFFFFF);
    // An 8 x 8 mark, 12 to 20 right of the centre and 12 to 20 above it. A clockwise quarter turn
    // moves it to 212 to 219 on both axes; the other direction would put it top-left.
    for (int y = 0; y < 8; ++y)
        for (int x = 32; x < 40; ++x) marked[static_cast<size_t>(y) * 40 + x] = 0xFFFF0000;
    Image mark = image_from(marked, 40, 40);
    CenterImageHandle(mark);
    fill(0xFF000000);
    SetDrawRotation(90);
    DrawImageFrame(mark, 200, 200);
    EXPECT_EQ(at(216, 216), 0xFFFF0000u) << "top-right corner turned to bottom-right";
    SetDrawRotation(30);
    fill(0xFF000000);
    DrawImageFrame(mark, 200, 200);
    int red_right_half = 0, red_left_half = 0;
    // The window holds the whole turned square, which reaches at most 28.3 from (200, 200).
    for (int y = 150; y < 250; ++y)
        for (int x = 150; x < 250; ++x)
            if (at(x, y) == 0xFFFF0000u) (x >= 200 ? red_right_half : red_left_half)++;
    // The mark has 64 pixels; the lower bound leaves room for losses along its slanted edges.
    EXPECT_GT(red_right_half, 40);
    EXPECT_EQ(red_left_half, 0);
}

TEST_F(TransformTest, FilteredImagesBlendWhenScaledUnfilteredDoNot) {
    const std::vector<std::uint32_t> two{0xFFFF0000, 0xFF0000FF};
    // Counts the pixels of one row through the middle of the 40 x 20 result that hold both red and
    // blue, which neither source pixel does.
    auto blended_pixels = [&](int flags) {
        fill(0xFF000000);
        SetDrawScale(20, 20);
        DrawImageFrame(image_from(two, 2, 1, flags), 0, 0);
        int mixed = 0;
        for (int x = 0; x < 40; ++x) {
            std::uint32_t px = at(x, 10);
            mixed += (px & 0xFF0000u) && (px & 0xFFu);
        }
        return mixed;
    };
    EXPECT_EQ(blended_pixels(0), 0);
    // The source pixel centres fall at x = 10 and x = 30, so blending spans about 20 columns.
    EXPECT_GT(blended_pixels(ImageFiltered), 10);
    fill(0xFF000000);
    // Still at scale 20, left set by the lambda.
    DrawImageFrame(image_from(two, 2, 1, ImageFiltered), 0, 0);
    EXPECT_EQ(at(0, 0), 0xFFFF0000u) << "the outer edge keeps its colour";
    EXPECT_EQ(at(39, 19), 0xFF0000FFu);
    // Transparent neighbours leave no dark fringe: red fading out over white stays full red.
    fill(0xFFFFFFFF);
    SetBlendMode(BlendTranslucent);
    SetDrawScale(20, 20);
    // The transparent pixel's colour is black. Blending colours without weighting them by alpha
    // would pull red below 255 in the transition.
    DrawImageFrame(image_from({0xFFFF0000, 0x00000000}, 2, 1, ImageFiltered), 0, 0);
    int faded = 0;
    for (int x = 0; x < 40; ++x) {
        std::uint32_t px = at(x, 10);
        // Alpha and red are checked together; only green and blue may show the white coming
        // through.
        EXPECT_EQ(px >> 16, 0xFFFFu) << "red channel at " << x;
        faded += (px & 0xFFu) > 0 && (px & 0xFFu) < 255;
    }
    EXPECT_GT(faded, 10);
    // A capture into a filtered picture shows in its next scaled draw.
    Image canvas = CreateBlankImage(2, 1, 1, ImageFiltered);
    fill(0xFF00FF00);
    // This capture and the draw after it give the picture an earlier green state, so a second draw
    // from stale pixels would show green instead of blue.
    CaptureToImage(canvas, 0, 0, 0);
    DrawImageFrame(canvas, 100, 100);
    fill(0xFF0000FF);
    CaptureToImage(canvas, 0, 0, 0);
    DrawImageFrame(canvas, 100, 100);
    EXPECT_EQ(at(110, 110), 0xFF0000FFu);
    SetBlendMode(BlendMasked);
    // Quarter turns of a filtered picture still copy pixels exactly.
    fill(0xFF000000);
    SetDrawTransform(90, 1, 1);
    DrawImageFrame(image_from(numbered(3, 2), 3, 2, ImageFiltered), 10, 10);
    EXPECT_EQ(at(9, 10), numbered_at(0, 0));
    // The far corner of the 3 x 2 source: x = 10 - 1 - 1 and y = 10 + 2.
    EXPECT_EQ(at(8, 12), numbered_at(2, 1));
}

// Absurd positions, sizes, scales and angles draw at most inside the clip and never crash.
TEST_F(TransformTest, ExtremeArgumentsStayInsideTheClip) {
    const float huge = 1e30f, nan = std::numeric_limits<float>::quiet_NaN();
    Image image = image_from(numbered(8, 8), 8, 8, ImageFiltered);
    struct Row {
        const char* what;
        float degrees, sx, sy, x, y;
    };
    const Row rows[] = {
        {"far away", 0, 1, 1, huge, -huge},
        {"huge scale", 0, huge, huge, 100, 100},
        {"tiny scale", 0, 1e-30f, 1e-30f, 100, 100},
        {"huge mirrored scale turned", 33, -huge, huge, 100, 100},
        {"huge angle", huge, 1, 1, 100, 100},
        {"not a number", nan, nan, 1, nan, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fill(0xFF000000);
        // Covers 50 to 149 on both axes, the bounds used by the scan below.
        SetClipRect(50, 50, 100, 100);
        SetDrawTransform(row.degrees, row.sx, row.sy);
        DrawImageFrame(image, row.x, row.y);
        // The shapes below take the row's scales as plain sizes, so the image transform is reset
        // first.
        SetDrawTransform(0, 1, 1);
        FillRect(row.x, row.y, row.sx, row.sy);
        // The negated height also tries a size of the opposite sign.
        FillOval(row.x, row.y, row.sx, -row.sy);
        DrawLineSegment(row.x, row.y, -row.x, row.sx);
        DrawTextAt("text", row.x, row.y);
        Image grab = CreateBlankImage(4, 4, 1, 0);
        CaptureToImage(grab, row.x, row.y, 0);
        // The result is ignored: the call only has to return. Swapping x and y puts the second
        // picture at a different extreme position.
        ImagesOverlap(grab, row.x, row.y, 0, image, row.y, row.x, 0);
        // Only pixels outside the clip are judged, since what such arguments draw inside it is
        // left open.
        int outside = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (x < 50 || x >= 150 || y < 50 || y >= 150) outside += at(x, y) != 0xFF000000u;
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
