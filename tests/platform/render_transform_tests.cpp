// Turned, mirrored and scaled images: exact quarter turns, scaling about the handle, free turns,
// bilinear filtering and the halved levels of mipmapped images.
#include "render_support.h"

#include <functional>
#include <limits>

using render_test::Canvas;
using render_test::image_from;

namespace {

using TransformTest = Canvas;

// Every pixel of a w x h picture distinct and never black.
std::vector<std::uint32_t> numbered(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[static_cast<size_t>(y) * w + x] = 0xFF000000u | (std::uint32_t(x + 1) << 8) | std::uint32_t(y + 1);
    return p;
}
std::uint32_t numbered_at(int x, int y) { return 0xFF000000u | (std::uint32_t(x + 1) << 8) | std::uint32_t(y + 1); }

// A 100 x 50 picture drawn with its top-left handle at (400, 300).
TEST_F(TransformTest, QuarterTurnsAndMirrorsMapPixelsExactly) {
    struct Row {
        const char* what;
        float degrees, sx, sy;
        int x0, y0, x1, y1;                                  // the covered area, inclusive
        std::function<std::pair<int, int>(int, int)> source;   // screen pixel -> source pixel
    };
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
        EXPECT_EQ(count_not(0xFF000000), 5000) << "nothing drawn outside the area";
        int wrong = 0;
        for (int y = row.y0; y <= row.y1; ++y)
            for (int x = row.x0; x <= row.x1; ++x) {
                auto [u, v] = row.source(x, y);
                wrong += at(x, y) != numbered_at(u, v);
            }
        EXPECT_EQ(wrong, 0) << "pixels not where the turn puts them";
    }
    SetDrawTransform(90, 1, 1);
    fill(0xFF000000);
    DrawImageFrame(image, 400, 300);
    EXPECT_EQ(at(399, 300), numbered_at(0, 0)) << "turned by 90, the top-right pixel is the source's top-left";
}

// The framework's copies: mirror "h" then "v" by capture equals a half turn.
TEST_F(TransformTest, HalfTurnEqualsMirrorHThenV) {
    Image source = image_from(numbered(100, 50), 100, 50, 9);
    auto copy = [](const Image& from, float degrees, float sx, float sy, float cx, float cy) {
        fill(0xFF000000);
        SetDrawTransform(degrees, sx, sy);
        DrawImageFrame(from, 400, 300);
        SetDrawTransform(0, 1, 1);
        Image out = CreateBlankImage(100, 50, 1, 9);
        CaptureToImage(out, cx, cy, 0);
        return out;
    };
    Image h = copy(source, 0, -1, 1, 300, 300);
    Image hv = copy(h, 0, 1, -1, 400, 250);
    Image turned = copy(source, 180, 1, 1, 300, 250);
    EXPECT_EQ(hv->frames[0].pixels, turned->frames[0].pixels);
    EXPECT_EQ(render_test::pixel_of(turned, 0, 0), numbered_at(99, 49));
    Image hh = copy(h, 0, -1, 1, 300, 300);
    EXPECT_EQ(hh->frames[0].pixels, source->frames[0].pixels) << "mirroring twice restores";
}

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
    EXPECT_EQ(count_not(0xFF000000), 5 * 30);
    EXPECT_EQ(at(97, 85), numbered_at(0, 0));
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
    SetDrawScale(118.0f / 120.0f, 28.0f / 30.0f);
    DrawImageFrame(button, 341, 201);
    EXPECT_EQ(count_not(0xFF000000), 118 * 28);
    EXPECT_EQ(at(341, 201), 0xFF40A040u);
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
    EXPECT_NEAR(count_not(0xFF000000), 1600, 40);
    EXPECT_EQ(at(200, 200), 0xFFFFFFFFu);
    EXPECT_EQ(at(200, 200 - 27), 0xFFFFFFFFu) << "a corner now points up";
    EXPECT_EQ(at(200 - 19, 200 - 19), 0xFF000000u) << "where the unturned corner was";
    // Clockwise: a mark at the top-right of the picture turns to the right-hand side.
    std::vector<std::uint32_t> marked(40 * 40, 0xFFFFFFFF);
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
    for (int y = 150; y < 250; ++y)
        for (int x = 150; x < 250; ++x)
            if (at(x, y) == 0xFFFF0000u) (x >= 200 ? red_right_half : red_left_half)++;
    EXPECT_GT(red_right_half, 40);
    EXPECT_EQ(red_left_half, 0);
}

TEST_F(TransformTest, FilteredImagesBlendWhenScaledUnfilteredDoNot) {
    const std::vector<std::uint32_t> two{0xFFFF0000, 0xFF0000FF};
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
    EXPECT_GT(blended_pixels(ImageFiltered), 10);
    fill(0xFF000000);
    DrawImageFrame(image_from(two, 2, 1, ImageFiltered), 0, 0);
    EXPECT_EQ(at(0, 0), 0xFFFF0000u) << "the outer edge keeps its colour";
    EXPECT_EQ(at(39, 19), 0xFF0000FFu);
    // Transparent neighbours leave no dark fringe: red fading out over white stays full red.
    fill(0xFFFFFFFF);
    SetBlendMode(BlendTranslucent);
    SetDrawScale(20, 20);
    DrawImageFrame(image_from({0xFFFF0000, 0x00000000}, 2, 1, ImageFiltered), 0, 0);
    int faded = 0;
    for (int x = 0; x < 40; ++x) {
        std::uint32_t px = at(x, 10);
        EXPECT_EQ(px >> 16, 0xFFFFu) << "red channel at " << x;
        faded += (px & 0xFFu) > 0 && (px & 0xFFu) < 255;
    }
    EXPECT_GT(faded, 10);
    // A capture into a filtered picture shows in its next scaled draw.
    Image canvas = CreateBlankImage(2, 1, 1, ImageFiltered);
    fill(0xFF00FF00);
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
    EXPECT_EQ(at(8, 12), numbered_at(2, 1));
}

// Absurd positions, sizes, scales and angles draw at most inside the clip and never crash.
// A 128 x 128 checkerboard of one-pixel squares: at any shrink its average is mid grey, and a
// renderer that samples a few of its pixels shows white, black or a mix that changes with the
// position by a fraction of a pixel.
std::vector<std::uint32_t> checkerboard(std::uint32_t light, std::uint32_t dark) {
    std::vector<std::uint32_t> p(128 * 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) p[size_t(y) * 128 + x] = (x + y) % 2 ? dark : light;
    return p;
}

// What a shrunk image shows at seven positions a fraction of a pixel apart: the colours of its
// drawn pixels (on red, which it never is) and how many it drew.
struct Shown {
    std::vector<std::uint32_t> colours;
    int drawn = 0;
};
template <typename Draw>
std::vector<Shown> at_subpixel_positions(Draw draw) {
    std::vector<Shown> all;
    for (int k = 0; k < 7; ++k) {
        render::Surface& b = render::back_buffer();
        std::fill_n(b.pixels, size_t(b.width) * b.height, 0xFFFF0000u);
        draw(400 + k / 7.0f, 300 + k / 5.0f);
        Shown s;
        for (int y = 290; y < 310; ++y)
            for (int x = 390; x < 410; ++x) {
                const std::uint32_t px = b.pixels[size_t(y) * b.width + x];
                if (px == 0xFFFF0000u) continue;
                s.colours.push_back(px);
                ++s.drawn;
            }
        all.push_back(s);
    }
    return all;
}

TEST_F(TransformTest, MipmappedImagesShrinkToTheAverageOfTheirPixels) {
    struct Row {
        const char* what;
        int flags, blend;
        std::vector<std::uint32_t> pixels;
        std::uint32_t average;   // what every drawn pixel shows
    };
    const Row rows[] = {
        {"filtered, opaque", ImageFiltered | ImageMipmapped, BlendSolid,
         checkerboard(0xFFFFFFFFu, 0xFF000000u), 0xFF808080u},
        // The sparkle's kind: masked and mipmapped, unfiltered; half its pixels transparent.
        {"masked, unfiltered", ImageMasked | ImageMipmapped, BlendMasked,
         checkerboard(0xFFFFFFFFu, 0x00000000u), 0xFFFFFFFFu},
    };
    for (const Row& row : rows) {
        const Image image = image_from(row.pixels, 128, 128, row.flags);
        CenterImageHandle(image);
        SetBlendMode(row.blend);
        SetDrawScale(1 / 40.0f, 1 / 40.0f);
        const auto shown = at_subpixel_positions([&](float x, float y) { DrawImageFrame(image, x, y); });
        for (size_t k = 0; k < shown.size(); ++k) {
            EXPECT_GE(shown[k].drawn, 9) << row.what << ", position " << k << ": 3.2 pixels square";
            EXPECT_LE(shown[k].drawn, 16) << row.what << ", position " << k;
            for (std::uint32_t px : shown[k].colours)
                EXPECT_TRUE(render_test::near_pixel(px, row.average, 1)) << row.what << ", position " << k;
        }

        // Without the flag the same draw shows the pattern's pixels, and they change with the
        // position: what the chain of levels is for.
        const Image plain = image_from(row.pixels, 128, 128, row.flags & ~ImageMipmapped);
        CenterImageHandle(plain);
        int off_average = 0;
        for (const Shown& s : at_subpixel_positions([&](float x, float y) { DrawImageFrame(plain, x, y); })) {
            off_average += s.drawn < 9;   // a masked pattern may vanish at some positions
            for (std::uint32_t px : s.colours) off_average += !render_test::near_pixel(px, row.average, 1);
        }
        EXPECT_GT(off_average, 0) << row.what << ": unmipmapped";
        SetDrawScale(1, 1);
        SetBlendMode(BlendMasked);
    }
}

// At a quarter of its size each screen pixel is the average of a 4 x 4 block, in its place: a
// picture whose left half is the checkerboard and whose right half is white shows grey on the
// left 16 columns and white on the right 16.
TEST_F(TransformTest, AQuarterSizeDrawAveragesBlocksInPlace) {
    std::vector<std::uint32_t> pixels = checkerboard(0xFFFFFFFFu, 0xFF000000u);
    for (int y = 0; y < 128; ++y)
        for (int x = 64; x < 128; ++x) pixels[size_t(y) * 128 + x] = 0xFF3060C0u;
    const Image image = image_from(pixels, 128, 128, ImageFiltered | ImageMipmapped);
    SetBlendMode(BlendSolid);
    SetDrawScale(0.25f, 0.25f);
    DrawImageFrame(image, 100, 100);
    for (int y = 100; y < 132; y += 5)
        for (int x = 100; x < 132; ++x)
            EXPECT_TRUE(render_test::near_pixel(at(x, y), x < 116 ? 0xFF808080u : 0xFF3060C0u, 1))
                << "at " << x << "," << y;
    EXPECT_EQ(at(99, 110), 0xFF000000u);
    EXPECT_EQ(at(132, 110), 0xFF000000u);

    // A new picture in the frame makes new levels.
    pixels.assign(pixels.size(), 0xFF20A040u);
    image->frames[0].pixels = pixels;
    image->frames[0].changed();
    DrawImageFrame(image, 100, 100);
    EXPECT_TRUE(render_test::near_pixel(at(105, 105), 0xFF20A040u, 1));
    SetDrawScale(1, 1);
}

// Each size is drawn from its own level, whichever smaller size came first: stripes 8 pixels
// wide drawn at a quarter still show as stripes 2 wide after a draw at 1/40 made the whole chain.
TEST_F(TransformTest, ASmallerDrawFirstLeavesEachSizeItsOwnLevel) {
    std::vector<std::uint32_t> pixels(128 * 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) pixels[size_t(y) * 128 + x] = (x / 8) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    const Image image = image_from(pixels, 128, 128, ImageMasked | ImageMipmapped);
    SetBlendMode(BlendSolid);
    SetDrawScale(1 / 40.0f, 1 / 40.0f);
    DrawImageFrame(image, 300, 300);
    SetDrawScale(0.25f, 0.25f);
    DrawImageFrame(image, 100, 100);
    SetDrawScale(1, 1);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(at(100 + x, 110), (x / 2) % 2 ? 0xFFFFFFFFu : 0xFF000000u) << "column " << x;
    SetBlendMode(BlendMasked);
}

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
        SetClipRect(50, 50, 100, 100);
        SetDrawTransform(row.degrees, row.sx, row.sy);
        DrawImageFrame(image, row.x, row.y);
        SetDrawTransform(0, 1, 1);
        FillRect(row.x, row.y, row.sx, row.sy);
        FillOval(row.x, row.y, row.sx, -row.sy);
        DrawLineSegment(row.x, row.y, -row.x, row.sx);
        DrawTextAt("text", row.x, row.y);
        Image grab = CreateBlankImage(4, 4, 1, 0);
        CaptureToImage(grab, row.x, row.y, 0);
        ImagesOverlap(grab, row.x, row.y, 0, image, row.y, row.x, 0);
        int outside = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (x < 50 || x >= 150 || y < 50 || y >= 150) outside += at(x, y) != 0xFF000000u;
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
