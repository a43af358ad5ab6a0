// Fonts: TrueType measuring and drawing, the masked threshold on smooth text, the built-in font.
#include "render_support.h"

#include <SDL_ttf.h>

#include <cstdio>

using render_test::Canvas;
using render_test::dejavu;

namespace {

using FontTest = Canvas;

// The pixels that changed from black, with their bounding box.
struct Ink {
    // An empty box: the minimum lies beyond any coordinate and the maximum below zero, so the
    // first pixel found sets all four edges. Without ink, count stays 0 and the box is
    // meaningless.
    int count = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
Ink ink_on_black() {
    const render::Surface& b = render::back_buffer();
    Ink ink;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.pixels[static_cast<size_t>(y) * b.width + x] != 0xFF000000u) {
                ++ink.count;
                ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x), ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}

TEST_F(FontTest, MeasuresWidthAndTheFontHeight) {
    Font font = LoadFontFile(dejavu, 24, FontSmooth);
    ASSERT_NE(font, nullptr);
    SelectFont(font);
    const int height = MeasureTextHeight("Yy");
    // The height belongs to the font, not to the letters, so an empty string and a row of dots
    // measure the same as "Yy". Lines of any text can then be spaced evenly.
    EXPECT_EQ(height, TTF_FontHeight(font->font));
    EXPECT_GT(height, 20);
    EXPECT_EQ(MeasureTextHeight(""), height);
    EXPECT_EQ(MeasureTextHeight("...."), height);
    EXPECT_EQ(MeasureTextWidth(""), 0);
    const int one = MeasureTextWidth("W");
    EXPECT_GT(one, 10);
    EXPECT_GT(MeasureTextWidth("WW"), one);
    // A lone E9 byte is not valid UTF-8, so the string measures wider than its "t" only if each
    // such byte is taken as a letter of its own.
    EXPECT_GT(MeasureTextWidth("\xE9t\xE9"), MeasureTextWidth("t")) << "bytes above 127 are Latin-1";
    Font bigger = LoadFontFile(dejavu, 48, FontSmooth);
    SelectFont(bigger);
    EXPECT_GT(MeasureTextHeight(""), height);
    EXPECT_EQ(LoadFontFile("/no/such/font.ttf", 24, FontSmooth), nullptr);
    EXPECT_EQ(LoadFontFile(dejavu, 0, FontSmooth), nullptr);
    // This file exists and can be read, so it fails on its content, unlike the missing path and
    // the size of 0 above.
    const std::string junk = render_test::temp_folder() + "/junk.ttf";
    std::FILE* out = std::fopen(junk.c_str(), "wb");
    std::fputs("not a font, only some bytes that claim nothing", out);
    std::fclose(out);
    EXPECT_EQ(LoadFontFile(junk, 24, FontSmooth), nullptr);
    SelectFont(nullptr);
    EXPECT_GT(MeasureTextHeight(""), 0) << "the built-in font after a failed load";
}

TEST_F(FontTest, DrawsTintedTextAtItsTopLeftCorner) {
    Font font = LoadFontFile(dejavu, 30, FontSmooth);
    ASSERT_NE(font, nullptr);
    SelectFont(font);
    // The ink has to stay within these measures: exactly in height, and with two pixels of slack
    // on the right.
    const int w = MeasureTextWidth("Hello"), h = MeasureTextHeight("Hello");
    struct Row {
        const char* what;
        int mode;
        bool only_opaque_colour;   // every touched pixel is exactly the colour
    };
    const Row rows[] = {{"masked", BlendMasked, true}, {"translucent", BlendTranslucent, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fill(0xFF000000);
        SetBlendMode(row.mode);
        SetDrawColor(255, 0, 0);
        DrawTextAt("Hello", 100, 50);
        DrawTextAt("Hello", 100, 50);   // the second comes from the cache: same pixels
        Ink ink = ink_on_black();
        EXPECT_GT(ink.count, 100);
        EXPECT_GE(ink.x0, 100);
        EXPECT_GE(ink.y0, 50);
        EXPECT_LT(ink.x1, 100 + w + 2);
        EXPECT_LT(ink.y1, 50 + h);
        EXPECT_LT(ink.x0, 100 + 6) << "starts at the left edge";
        // Text is blended twice here, yet smooth edges remain. An edge pixel of half coverage ends
        // at 1 - 0.5 * 0.5 = 0.75 red, which is still neither black nor full red.
        int exact = 0, partial = 0;
        const render::Surface& b = render::back_buffer();
        for (int y = 50; y < 50 + h; ++y)
            for (int x = 100; x < 100 + w + 2; ++x) {
                std::uint32_t px = b.pixels[static_cast<size_t>(y) * b.width + x];
                if (px == 0xFFFF0000u) ++exact;
                else if (px != 0xFF000000u) ++partial;
                // The mask keeps green and blue, which must stay 0 at the edges too, because the
                // tint and the background have neither.
                EXPECT_EQ(px & 0xFFFFu, 0u) << "only red at " << x << "," << y;
            }
        EXPECT_GT(exact, 50);
        if (row.only_opaque_colour)
            EXPECT_EQ(partial, 0) << "masked text is thresholded, not blended";
        else
            EXPECT_GT(partial, 10) << "smooth edges";
    }
    SetBlendMode(BlendMasked);
    fill(0xFF000000);
    // The clip ends 20 pixels to the right of where the text starts.
    SetClipRect(0, 0, 120, 600);
    DrawTextAt("Hello", 100, 50);
    EXPECT_LT(ink_on_black().x1, 120) << "text is clipped";
}

// Strings are rendered once and kept; colours apply when drawn, and evicted strings come back
// the same.
TEST_F(FontTest, CachedTextDrawsAsFreshText) {
    Font font = LoadFontFile(dejavu, 20, FontSmooth);
    ASSERT_NE(font, nullptr);
    SelectFont(font);
    // A copy of the whole buffer, which stays valid while the buffer itself is drawn over.
    auto snapshot = [] {
        const render::Surface& b = render::back_buffer();
        return std::vector<std::uint32_t>(b.pixels, b.pixels + W * H);
    };
    SetBlendMode(BlendTranslucent);
    SetDrawColor(0, 0, 255);
    DrawTextAt("Score: 120", 40, 40);
    const std::vector<std::uint32_t> blue = snapshot();
    fill(0xFF000000);
    SetDrawColor(0, 255, 0);
    DrawTextAt("Score: 120", 40, 40);
    // The same string in another colour must look different; if the colour were kept along with
    // the string, it would come out blue again.
    EXPECT_NE(snapshot(), blue);
    EXPECT_EQ(at(0, 0), 0xFF000000u);
    // These strings differ from one another and from the first, so they compete with it for room
    // in the cache. The fill that follows wipes their ink, which would otherwise spoil the last
    // comparison.
    for (int i = 0; i < 600; ++i) DrawTextAt("line " + std::to_string(i), 40, 300);
    fill(0xFF000000);
    SetDrawColor(0, 0, 255);
    DrawTextAt("Score: 120", 40, 40);
    EXPECT_EQ(snapshot(), blue);
}

TEST_F(FontTest, BuiltInFontDrawsWithoutAnyFile) {
    SelectFont(nullptr);
    const int h = MeasureTextHeight("");
    EXPECT_GE(h, 12);
    EXPECT_EQ(MeasureTextHeight("Yy"), h);
    const int w = MeasureTextWidth("A");
    EXPECT_GE(w, 8);
    // Each built-in letter has the same width, so a string's width is its length times that of
    // "A".
    EXPECT_EQ(MeasureTextWidth("ABC"), 3 * w);
    SetDrawColor(0, 255, 0);
    DrawTextAt("A", 10, 20);
    Ink a = ink_on_black();
    EXPECT_GT(a.count, 20);
    EXPECT_GE(a.x0, 10);
    EXPECT_GE(a.y0, 20);
    EXPECT_LT(a.x1, 10 + w);
    EXPECT_LT(a.y1, 20 + h);
    // The left edge of the ink at half height must be the full draw colour, not a shade of it.
    EXPECT_EQ(at(a.x0, a.y0 + (a.y1 - a.y0) / 2) & 0xFFFFFFu, 0x00FF00u);
    // Copied because the next fill wipes the buffer.
    std::vector<std::uint32_t> first(render::back_buffer().pixels, render::back_buffer().pixels + W * H);
    fill(0xFF000000);
    DrawTextAt("B", 10, 20);
    EXPECT_NE(std::vector<std::uint32_t>(render::back_buffer().pixels, render::back_buffer().pixels + W * H), first)
        << "letters differ";
    fill(0xFF000000);
    DrawTextAt("\x01\xFF~", 10, 20);   // no glyph: boxes, no crash
    EXPECT_GT(ink_on_black().count, 0);
    fill(0xFF000000);
    // A space has a width but no ink, and an empty string has neither.
    DrawTextAt(" ", 10, 20);
    DrawTextAt("", 10, 20);
    EXPECT_EQ(ink_on_black().count, 0);
}

}  // namespace
