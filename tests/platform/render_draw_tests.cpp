// The draw state, blend modes, tint, clip, rectangles, lines and ovals.
#include "render_support.h"

#include "headless.h"

#include <climits>

using render_test::Canvas;
using render_test::image_from;
using render_test::near_pixel;

namespace {

using DrawTest = Canvas;

// The settings are read back through their getters, so this covers both the starting values and
// the limits the setters apply.
TEST_F(DrawTest, StartingStateIsWhiteMaskedOpaqueUnturned) {
    render::resize_back_buffer(4, 4);
    DrawColor c = GetDrawColor();
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(GetBlendMode(), BlendMasked);
    EXPECT_FLOAT_EQ(GetDrawOpacity(), 1.0f);
    EXPECT_EQ(at(0, 0), 0xFF000000u) << "the back buffer starts black";
    // Values outside the range are held at its ends. Cut down to a byte instead, 300 would read
    // back as 44 and -5 as 251, so the two ways cannot be confused.
    SetDrawColor(300, -5, 7);
    c = GetDrawColor();
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 7);
    SetDrawOpacity(1.5f);
    EXPECT_FLOAT_EQ(GetDrawOpacity(), 1.0f);
}

// One source pixel, as a 1x1 image or the fill colour, onto one known destination pixel.
TEST_F(DrawTest, BlendModesOnAKnownPixel) {
    struct Row {
        const char* what;
        bool fill;               // FillRect with the colour, else a 1x1 image tinted by it
        int mode;
        float opacity;
        int r, g, b;             // the draw colour
        // Fill rows leave this 0, since FillRect takes its pixel from the draw colour alone.
        std::uint32_t source;    // the image pixel
        std::uint32_t dest;
        std::uint32_t expected;
        // Slack handed to near_pixel. Rows that mix or multiply channels allow 1, because a
        // rounded product may fall on either side.
        int tolerance;
    };
    // The mode numbers are 1 masked, 2 solid, 3 translucent, 4 light and 5 shade. Masked compares
    // alpha times opacity with one half and then draws fully or not at all. "Translucent fill"
    // keeps 0.75 of red, 191 or BF, and adds 0.25 of blue, 64 or 40. "Light by opacity" adds half
    // of 128 to 128 and gets 192, C0. "Shade multiplies" takes 128 * 128 / 255, about 64, hence
    // 40.
    const Row rows[] = {
        {"masked opaque", false, 1, 1, 255, 255, 255, 0xFF3366CC, 0xFF102030, 0xFF3366CC, 0},
        {"masked alpha 128 is drawn opaque", false, 1, 1, 255, 255, 255, 0x803366CC, 0xFF102030, 0xFF3366CC, 0},
        {"masked alpha 127 is skipped", false, 1, 1, 255, 255, 255, 0x7F3366CC, 0xFF102030, 0xFF102030, 0},
        {"masked opacity 0.5 draws", false, 1, 0.5f, 255, 255, 255, 0xFF3366CC, 0xFF102030, 0xFF3366CC, 0},
        {"masked opacity 0.4 skips", false, 1, 0.4f, 255, 255, 255, 0xFF3366CC, 0xFF102030, 0xFF102030, 0},
        {"masked fill opacity 0.4 skips", true, 1, 0.4f, 200, 100, 50, 0, 0xFF102030, 0xFF102030, 0},
        {"masked fill", true, 1, 1, 200, 100, 50, 0, 0xFF102030, 0xFFC86432, 0},
        {"masked tint", false, 1, 1, 255, 128, 0, 0xFFFFFFFF, 0xFF102030, 0xFFFF8000, 1},
        {"tint halves grey", false, 1, 1, 128, 128, 128, 0xFF808080, 0xFF000000, 0xFF404040, 1},
        {"solid ignores alpha", false, 2, 1, 255, 255, 255, 0x203366CC, 0xFF102030, 0xFF3366CC, 0},
        {"translucent half opacity", false, 3, 0.5f, 255, 255, 255, 0xFFFF0000, 0xFF0000FF, 0xFF800080, 1},
        {"translucent by source alpha", false, 3, 1, 255, 255, 255, 0x80FF0000, 0xFF0000FF, 0xFF80007F, 1},
        {"translucent alpha x opacity", false, 3, 0.5f, 255, 255, 255, 0x80FFFFFF, 0xFF000000, 0xFF404040, 1},
        {"translucent fill", true, 3, 0.25f, 0, 0, 255, 0, 0xFFFF0000, 0xFFBF0040, 1},
        {"light adds", false, 4, 1, 255, 255, 255, 0xFF204060, 0xFF102030, 0xFF306090, 1},
        {"light saturates", false, 4, 1, 255, 255, 255, 0xFF808080, 0xFF808080, 0xFFFFFFFF, 0},
        {"light by opacity", false, 4, 0.5f, 255, 255, 255, 0xFF808080, 0xFF808080, 0xFFC0C0C0, 1},
        {"light fill", true, 4, 1, 0, 255, 0, 0, 0xFFF0F0F0, 0xFFF0FFF0, 0},
        {"shade multiplies", false, 5, 1, 255, 255, 255, 0xFF80FF00, 0xFF808080, 0xFF408000, 1},
        {"shade fill", true, 5, 1, 128, 255, 0, 0, 0xFFFFFFFF, 0xFF80FF00, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row sets mode, opacity and colour itself, but anything else a draw depends on has
        // to start the same for all rows.
        render_test::reset_draw_state();
        put(10, 10, row.dest);
        // No row expects this value as a result, so a draw that spills one pixel to the right
        // shows up.
        put(11, 10, 0xFF010203);
        SetBlendMode(row.mode);
        SetDrawOpacity(row.opacity);
        SetDrawColor(row.r, row.g, row.b);
        if (row.fill)
            FillRect(10, 10, 1, 1);
        else
            DrawImageFrame(image_from({row.source}, 1, 1), 10, 10);
        EXPECT_TRUE(near_pixel(at(10, 10), row.expected, row.tolerance));
        EXPECT_EQ(at(11, 10), 0xFF010203u) << "the neighbour is untouched";
    }
}

TEST_F(DrawTest, FillRectCoversExactlyItsPixels) {
    // This covers x 2..5 and y 3..7, which is 4 * 5 = 20 pixels. The two black probes sit one
    // pixel past the right and the bottom edge.
    FillRect(2, 3, 4, 5);
    EXPECT_EQ(count_not(0xFF000000), 20);
    EXPECT_EQ(at(2, 3), 0xFFFFFFFFu);
    EXPECT_EQ(at(5, 7), 0xFFFFFFFFu);
    EXPECT_EQ(at(6, 7), 0xFF000000u);
    EXPECT_EQ(at(5, 8), 0xFF000000u);
    FillRect(-50, -50, 10, 10);        // entirely off the buffer
    // The buffer is 800 x 600, so only x 790..799 and y 590..599 are left, 10 * 10 = 100 more
    // pixels.
    FillRect(790, 590, 100, 100);      // partly off
    EXPECT_EQ(count_not(0xFF000000), 20 + 100);
}

TEST_F(DrawTest, ClipLimitsEveryDrawingButClear) {
    // The clip takes in x 100..149 and y 100..139. The last three probes stand around its far
    // corner: one just inside, one a pixel to the right, one a pixel below.
    SetClipRect(100, 100, 50, 40);
    FillRect(0, 0, 800, 600);
    EXPECT_EQ(count_not(0xFF000000), 50 * 40);
    EXPECT_EQ(at(100, 100), 0xFFFFFFFFu);
    EXPECT_EQ(at(149, 139), 0xFFFFFFFFu);
    EXPECT_EQ(at(150, 139), 0xFF000000u);
    EXPECT_EQ(at(149, 140), 0xFF000000u);

    // The buffer goes back to black before each count, so that the count sees only what was drawn
    // since.
    fill(0xFF000000);
    DrawLineSegment(0, 120, 799, 120);
    // The ellipse is centred on (400, 300) with half-axes 800 and 700, so it covers the clip
    // completely. The count is then exactly the clip's 2000 pixels, and any part of the line at y
    // = 120 that escaped the clip would raise it.
    FillOval(-400, -400, 1600, 1400);
    EXPECT_EQ(count_not(0xFF000000), 50 * 40);

    fill(0xFF000000);
    std::vector<std::uint32_t> red(300 * 300, 0xFFFF0000);
    DrawImageFrame(image_from(red, 300, 300), 0, 0);
    EXPECT_EQ(count_not(0xFF000000), 50 * 40);
    SetDrawRotation(30);
    fill(0xFF000000);
    // Turned by 30 degrees about (120, 0), the square still covers the whole clip, so the expected
    // count stays the same as for the upright one.
    DrawImageFrame(image_from(red, 300, 300), 120, 0);
    EXPECT_EQ(count_not(0xFF000000), 50 * 40) << "turned drawing is clipped too";
    SetDrawRotation(0);

    // Blue is on the buffer nowhere yet. A clear held to the clip would leave 480000 - 2000 =
    // 478000 pixels of another colour.
    SetClearColor(0, 0, 255);
    ClearScreen();
    EXPECT_EQ(count_not(0xFF0000FF), 0) << "clearing ignores the clip";

    render::set_target(nullptr);   // a new target resets the clip to all of it
    FillRect(0, 0, 800, 600);
    EXPECT_EQ(count_not(0xFFFFFFFF), 0);
}

// A clip rectangle stretching past the int range is cut at the screen's edge, not wrapped.
TEST_F(DrawTest, ClipRectanglesOfAnySizeKeepTheirNearEdges) {
    struct Row {
        const char* what;
        int x, y, width, height;
        int x0, y0, x1, y1;   // the pixels drawn, half-open
    };
    // 700 + INT_MAX does not fit in an int; wrapped round it would be negative and the clip would
    // come out empty instead of reaching W. In the third row y runs from -60 to 40, of which 0..39
    // is on the screen.
    const Row rows[] = {
        {"ordinary", 100, 100, 50, 40, 100, 100, 150, 140},
        {"to the far end of the int range", 700, 500, INT_MAX, INT_MAX, 700, 500, W, H},
        {"started left of the screen", -50, -60, INT_MAX, 100, 0, 0, W, 40},
        {"negative size", 100, 100, -5, 40, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fill(0xFF000000);
        SetClipRect(row.x, row.y, row.width, row.height);
        FillRect(0, 0, W, H);
        // The empty clip has four zeros here, so the product is 0 and the corner probes below are
        // skipped.
        EXPECT_EQ(count_not(0xFF000000), (row.x1 - row.x0) * (row.y1 - row.y0));
        if (row.x1 > row.x0) {
            EXPECT_EQ(at(row.x0, row.y0), 0xFFFFFFFFu);
            EXPECT_EQ(at(row.x1 - 1, row.y1 - 1), 0xFFFFFFFFu);
        }
    }
}

TEST_F(DrawTest, LinesIncludeBothEndPixels) {
    struct Row {
        const char* what;
        float x1, y1, x2, y2;
        int pixels;
    };
    // A line lights one pixel per step along its longer axis, plus one. From x = 60 to 40 there
    // are 20 steps, so 21 pixels, however far y moves. The line from x = -10 loses its ten columns
    // left of the buffer and keeps 0..5, which is 6.
    const Row rows[] = {
        {"horizontal", 10, 10, 20, 10, 11},
        {"vertical upwards", 30, 40, 30, 20, 21},
        {"diagonal", 0, 0, 5, 5, 6},
        {"shallow, right to left", 60, 10, 40, 15, 21},
        {"single point", 7, 7, 7, 7, 1},
        {"partly off the buffer", -10, 5, 5, 5, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fill(0xFF000000);
        DrawLineSegment(row.x1, row.y1, row.x2, row.y2);
        EXPECT_EQ(count_not(0xFF000000), row.pixels);
        if (row.x2 >= 0) {
            EXPECT_EQ(at(int(row.x2), int(row.y2)), 0xFFFFFFFFu) << "end pixel";
        }
        // A line that starts left of the buffer has no start pixel to read; its pixel count still
        // checks it.
        if (row.x1 >= 0) {
            EXPECT_EQ(at(int(row.x1), int(row.y1)), 0xFFFFFFFFu) << "start pixel";
        }
    }
    // A translucent outline's corners are where two lines meet; each line alone is even.
    fill(0xFF000000);
    SetBlendMode(BlendTranslucent);
    SetDrawOpacity(0.5f);
    DrawLineSegment(0, 50, 20, 57);
    // The line falls 7 rows over 20 columns, so x is its longer axis and each column from 0 to 20
    // must hold one pixel, with neither gaps nor doubled steps.
    for (int x = 0; x <= 20; ++x) {
        int lit = 0;
        for (int y = 50; y <= 57; ++y) lit += at(x, y) != 0xFF000000u;
        EXPECT_EQ(lit, 1) << "column " << x;
    }
}

TEST_F(DrawTest, FillOvalIsAnEllipseInItsRectangle) {
    FillOval(100, 200, 40, 20);
    const int area = count_not(0xFF000000);
    // The area of an ellipse with half-axes 20 and 10 is about 628. The slack of 20 is for rim
    // pixels, which are either wholly in or wholly out.
    EXPECT_NEAR(area, 3.14159 * 20 * 10, 20);
    EXPECT_EQ(at(120, 210), 0xFFFFFFFFu) << "centre";
    // Both sizes are even, so the centre lies between rows 209 and 210. Both are middle rows and
    // reach the full width, which is why the two ends may be probed on different rows.
    EXPECT_EQ(at(100, 210), 0xFFFFFFFFu) << "left end of the middle row";
    EXPECT_EQ(at(139, 209), 0xFFFFFFFFu) << "right end of the middle row";
    EXPECT_EQ(at(120, 200), 0xFFFFFFFFu) << "top of the middle column";
    EXPECT_EQ(at(120, 219), 0xFFFFFFFFu) << "bottom of the middle column";
    for (auto [x, y] : {std::pair{100, 200}, {139, 200}, {100, 219}, {139, 219}})
        EXPECT_EQ(at(x, y), 0xFF000000u) << "corner " << x << "," << y;
    int inside_rect = 0;
    for (int y = 200; y < 220; ++y)
        for (int x = 100; x < 140; ++x) inside_rect += at(x, y) != 0xFF000000u;
    EXPECT_EQ(inside_rect, area) << "nothing outside the rectangle";
    for (int y = 200; y < 220; ++y) {   // left-right symmetric
        int left = 0, right = 0;
        // Column 100 + k mirrors column 139 - k. Only the number of pixels in each half is
        // compared, not their places.
        for (int x = 100; x < 120; ++x) left += at(x, y) != 0xFF000000u;
        for (int x = 120; x < 140; ++x) right += at(x, y) != 0xFF000000u;
        EXPECT_EQ(left, right) << "row " << y;
    }
}

// Drawing into a picture of its own (as the asset tool does) composes alpha too.
TEST(DrawIntoPicture, TargetWithAlpha) {
    // With an empty back buffer the picture set below is the only thing that can be drawn into.
    render::resize_back_buffer(0, 0);
    std::vector<std::uint32_t> pixels(16 * 16, 0u);
    // The surface only points at the vector's pixels. The vector must not be resized or destroyed
    // while it is the target, and set_target(nullptr) below ends that before both go out of scope.
    render::Surface picture{pixels.data(), 16, 16};
    render_test::reset_draw_state();
    render::set_target(&picture);
    SetBlendMode(BlendTranslucent);
    SetDrawOpacity(0.5f);
    SetDrawColor(255, 0, 0);
    FillRect(0, 0, 8, 8);
    EXPECT_TRUE(near_pixel(pixels[0], 0x80FF0000, 1)) << "half-covered red on transparent";
    // Coverage adds up as a + (1 - a) * old: 0.5 first, then 0.5 + 0.5 * 0.5 = 0.75, about BF. The
    // red stays at FF both times, since a transparent pixel lends no colour to the mix.
    FillRect(0, 0, 8, 8);
    EXPECT_TRUE(near_pixel(pixels[0], 0xBFFF0000, 1)) << "twice: three quarters";
    SetBlendMode(BlendMasked);
    SetDrawOpacity(1);
    SetDrawColor(0, 0, 255);
    FillOval(8, 8, 8, 8);
    // The index is row * width + column. (12, 12) is in the middle of the oval; column 0 of row
    // 15, read next, is outside both the square and the oval.
    EXPECT_EQ(pixels[12 * 16 + 12], 0xFF0000FFu);
    EXPECT_EQ(pixels[15 * 16 + 0], 0u) << "untouched stays transparent";
    render::set_target(nullptr);
    EXPECT_EQ(render::back_buffer().width, 0) << "no display: the back buffer is empty";
    FillRect(0, 0, 10, 10);   // nothing to draw into: harmless
}

}  // namespace

namespace {

// The display's back buffer is what the renderer draws into and what a frame presents.
TEST(DrawOnDisplay, PresentedFrameHoldsTheDrawing) {
    headless::reset();
    ASSERT_NE(OpenDisplay(320, 240, 0, 60, 0), nullptr);
    render_test::reset_draw_state();
    ASSERT_EQ(render::back_buffer().width, 320);
    ASSERT_EQ(render::back_buffer().height, 240);
    SetDrawColor(10, 200, 30);
    // The square runs past the right and bottom edges, leaving x 300..319 and y 220..239. That
    // includes the corner (319, 239) but not (299, 239).
    FillRect(300, 220, 50, 50);
    PresentFrame(0);
    const headless::Frame& frame = headless::last_frame();
    ASSERT_EQ(frame.width, 320);
    // The mask drops the top byte, so only the colour is compared: (10, 200, 30) is 0A C8 1E.
    EXPECT_EQ(frame.at(319, 239) & 0xFFFFFFu, 0x0AC81Eu);
    EXPECT_EQ(frame.at(299, 239) & 0xFFFFFFu, 0u);
    EXPECT_EQ(render::back_buffer().pixels[239 * 320 + 319], 0xFF0AC81Eu) << "kept after presenting";
}

}  // namespace
