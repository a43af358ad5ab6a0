// The drawing routines: outlines and frames, the message box's geometry and the state it
// leaves, shadowed text, blocks of lines and the other boxes against their composition by hand,
// the help panel's line positions, and the fatal-error screen.
#include "../support/scenario.h"
#include "support.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using fwtest::pixel;

// A black screen gives an inverted box, with left greater than right, so one comparison per edge
// also covers routines that should draw nothing.
struct Box {
    int left, top, right, bottom;   // inclusive
};

// The bounding box of the pixels that are not black.
Box lit_area() {
    // The edges start beyond the opposite sides, so the first lit pixel sets all four. With
    // nothing lit the start values come back as {800, 600, -1, -1}, which the thickness 0 row
    // below expects.
    Box b{DisplayWidth(), DisplayHeight(), -1, -1};
    for (int y = 0; y < DisplayHeight(); ++y)
        for (int x = 0; x < DisplayWidth(); ++x)
            if (pixel(x, y) != 0) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// lit_area counts whatever is not black, so the tests on this fixture need the black clear colour
// set here as well as the cleared screen. The fatal-error test does its own set-up for each row
// instead.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        fwtest::open_window();
        prologue_resources();
        SetClearColor(0, 0, 0);
        ClearScreen();
    }
};

// The lit box pins the outer edges and the dark pixels pin the thickness. The outline and the
// frames count differently: an outline 5 wide at x 10 ends at x 15, while an inside frame 10 wide
// at x 10 ends at x 19.
TEST_F(Drawing, OutlinesAndFramesCoverTheirPixels) {
    struct Row {
        const char* what;
        // A plain function pointer, so the lambdas in the rows must not capture; their arguments
        // are written inside them.
        void (*draw)();
        Box lit;   // left > right: nothing lit
        // Chosen next to the border where that matters. An inside frame of thickness 2 on x
        // 10..19, y 20..27 leaves x 12..17, y 22..25 dark, so (12, 22) and (17, 25) catch a border
        // one pixel too thick.
        std::vector<std::pair<int, int>> dark;   // pixels inside that stay black
    };
    const Row rows[] = {
        {"outline of 0 x 0 marks one pixel", [] { draw_rect_outline(10, 20, 0, 0); },
         {10, 20, 10, 20}, {}},
        {"outline covers x..x+w and y..y+h", [] { draw_rect_outline(10, 20, 5, 3); },
         {10, 20, 15, 23}, {{12, 21}, {14, 22}}},
        {"frame inside stays inside", [] { draw_frame_inside(10, 20, 10, 8, 2); },
         {10, 20, 19, 27}, {{12, 22}, {17, 25}}},
        {"frame outside rings the rectangle", [] { draw_frame_outside(10, 20, 10, 8, 3); },
         {7, 17, 22, 30}, {{10, 20}, {19, 27}}},
        {"frame outside of thickness 0 draws nothing", [] { draw_frame_outside(10, 20, 10, 8, 0); },
         {800, 600, -1, -1}, {}},
    };
    for (const Row& row : rows) {
        // lit_area scans the whole screen, so pixels left from the row before would widen the
        // measured box.
        ClearScreen();
        row.draw();
        const Box b = lit_area();
        EXPECT_EQ(b.left, row.lit.left) << row.what;
        EXPECT_EQ(b.top, row.lit.top) << row.what;
        EXPECT_EQ(b.right, row.lit.right) << row.what;
        EXPECT_EQ(b.bottom, row.lit.bottom) << row.what;
        for (auto [x, y] : row.dark) EXPECT_EQ(pixel(x, y), 0u) << row.what << " at " << x << "," << y;
    }
}

// The margin is 12 pixels on each side. A text 100 wide and 29 high, centred, gives left 400 - 50
// - 12 = 338 and right 338 + 123 = 461, top 300 - 14 - 12 = 274 and bottom 274 + 52 = 326.
TEST_F(Drawing, MessageBoxIsTwelvePixelsLargerThanItsTextAndCentred) {
    struct Row {
        const char* what;
        std::string status, text;
        int top;          // as passed
        int expect_top;   // -1: centred on the screen
    };
    const Row rows[] = {
        {"status line, centred", "Quadrell 1.0 from parlour.example", "", 0, -1},
        {"given text at top 50", "", "please wait", 50, 50},
        {"negative top centres", "", "please wait", -5, -1},
        {"empty status gives an empty box", "", "", 0, -1},
    };
    for (const Row& row : rows) {
        ClearScreen();
        status_message = row.status;
        // Blend mode, tint, opacity and font all differ from what is expected afterwards or from
        // the default, so the checks can tell what the box restores (the blend mode) from what it
        // resets (colour, opacity and font).
        SetBlendMode(BlendLight);
        SetDrawColor(10, 20, 30);
        SetDrawOpacity(0.3f);
        SelectFont(font36);
        message_box(row.text, row.top);
        EXPECT_EQ(GetBlendMode(), BlendLight) << row.what << ": blend mode restored";
        const DrawColor c = GetDrawColor();
        // With channels up to 255, the sum 765 is reached just when all three are full, so one
        // comparison checks for white.
        EXPECT_EQ(c.r + c.g + c.b, 3 * 255) << row.what << ": colour left white";
        EXPECT_EQ(GetDrawOpacity(), 1.0f) << row.what;
        // The height of a sample text stands in for the selected font. It has to be measured
        // before the test selects font24 itself, or the comparison below would prove nothing.
        const int height_now = MeasureTextHeight("Yy");
        SetBlendMode(BlendMasked);

        // A given text wins over the status line. With both empty the width is 0 and the box still
        // spans x 388 to 411, its two margins alone.
        const std::string& shown = row.text.empty() ? row.status : row.text;
        SelectFont(font24);
        EXPECT_EQ(height_now, MeasureTextHeight("Yy")) << row.what << ": font24 left selected";
        const int tw = MeasureTextWidth(shown), th = MeasureTextHeight(shown);
        const int left = 400 - tw / 2 - 12;
        const int top = row.expect_top >= 0 ? row.expect_top : 300 - th / 2 - 12;
        const Box b = lit_area();
        EXPECT_EQ(b.left, left) << row.what;
        EXPECT_EQ(b.top, top) << row.what;
        // The box is tw + 24 wide and lit_area's edges are inclusive, hence 23.
        EXPECT_EQ(b.right, left + tw + 23) << row.what;
        EXPECT_EQ(b.bottom, top + th + 23) << row.what;
        // The 2-pixel border is the darker blue, the inner box cyan over it.
        const std::uint32_t border = pixel(left, top), inner = pixel(left + 2, top + 2);
        // The colours are blended with the black screen, so the test compares channels instead of
        // exact values. Both samples lie within the 12-pixel margin, where no letter can cover
        // them.
        EXPECT_GT(border & 0xFF, (border >> 16) & 0xFF) << row.what;
        EXPECT_GT((inner >> 8) & 0xFF, (border >> 8) & 0xFF) << row.what;
    }
}

// Text and boxes drawn by the routines against the same picture composed by hand, over a grey
// screen in a caller's state that the routines must not keep: light blending, a tint, and for
// the routines that set their own opacity a faint one.
TEST_F(Drawing, TextRoutinesAndBoxesMatchTheirComposition) {
    struct Row {
        const char* what;
        float opacity, opacity_after;   // the caller's, and as the routine leaves it
        void (*draw)();
        void (*compose)();        // by hand, in the translucent mode, from colour white
        DrawColor colour_after;   // {200, 100, 50} is the caller's tint
        const Font* font_after;
    };
    // Static because the lambdas below must stay captureless to become function pointers, and such
    // lambdas can still use static locals.
    static const std::string lines[3] = {"First", "", "The third line"};
    static int lh = 0;   // the line height of font36, which the rows draw in
    const Row rows[] = {
        {"shadowed text, centred", 0.3f, 1.0f, [] { draw_text_shadowed("Shadow", 400, 300, 1, 1, 1); },
         [] {
             // The shadow is half opaque, 5 pixels right and down, and goes first so that the text
             // covers it where they overlap. The opacity must be back at 1 before the text, which
             // takes the caller's tint.
             const int dx = MeasureTextWidth("Shadow") / 2, dy = MeasureTextHeight("Shadow") / 2;
             SetDrawColor(8, 8, 8);
             SetDrawOpacity(0.5f);
             DrawTextAt("Shadow", 400 - dx + 5, 300 - dy + 5);
             SetDrawOpacity(1);
             SetDrawColor(200, 100, 50);
             DrawTextAt("Shadow", 400 - dx, 300 - dy);
         },
         {200, 100, 50}, &font36},
        {"shadowed text without its shadow, not centred", 0.3f, 1.0f,
         [] { draw_text_shadowed("Plain", 100, 90, 0, 0, 0); },
         [] {
             // Without centring, the given point is the text's top-left corner.
             SetDrawColor(200, 100, 50);
             DrawTextAt("Plain", 100, 90);
         },
         {200, 100, 50}, &font36},
        {"lines with a shadow, moved right", 1.0f, 1.0f, [] { draw_text_lines(lines, 1, 0, 30); },
         [] {
             // With lh 40 the pitch is 50 and y starts at 300 - 75 - 12 = 213. The halves of lh
             // cancel, so the first line's top is 213 + 12 = 225, which centres three pitches on
             // 300. The shadow's offset grows with the font: 40 / 10 = 4 pixels.
             const int pitch = lh + 10;
             int y = 300 - (3 * pitch) / 2 - 12;
             for (const std::string& line : lines) {
                 const int x = 430 - MeasureTextWidth(line) / 2, top = y + lh / 2 + 12 - lh / 2;
                 SetDrawColor(0, 0, 0);
                 DrawTextAt(line, x + lh / 10, top + lh / 10);
                 SetDrawColor(200, 100, 50);
                 DrawTextAt(line, x, top);
                 // The empty second line draws nothing but still takes its slot, so the third line
                 // stays two pitches below the first.
                 y += pitch;
             }
         },
         {200, 100, 50}, &font36},
        {"lines at a fixed top", 1.0f, 1.0f, [] { draw_text_lines(lines, 0, 100, 0); },
         [] {
             // A given top of 100 puts the first line at 112, the same 12-pixel inset as in the
             // centred case.
             SetDrawColor(200, 100, 50);
             for (int k = 0; k < 3; ++k)
                 DrawTextAt(lines[k], 400 - MeasureTextWidth(lines[k]) / 2, 112 + k * (lh + 10));
         },
         {200, 100, 50}, &font36},
        {"message box of lines", 0.3f, 1.0f, [] { message_box_lines(lines); },
         [] {
             SelectFont(font24);
             const int h = MeasureTextHeight("Yy"), block = 3 * (h + 10);
             // The last line is the longest of the three, and the widest line sets the box's
             // width.
             const int mw = MeasureTextWidth(lines[2]);
             const int left = 400 - mw / 2 - 12, top = 300 - block / 2 - 12;
             SetDrawOpacity(0.5f);
             SetDrawColor(64, 64, 255);
             // The box reaches 17 pixels past the widest line on both sides: it starts at left -
             // 5, the text at left + 12, and 17 + mw + 17 is mw + 34. With h 30 the block is 120,
             // top is 228 and the lines start at 240, 280 and 320.
             FillRect(left - 5, top, mw + 34, block + 24);
             SetDrawColor(0, 255, 255);
             // Two pixels in from each side of the blue box. Both fills are half opaque, so the
             // cyan mixes with the blue beneath it and swapping them would change the colours.
             FillRect(left - 3, top + 2, mw + 30, block + 20);
             SetDrawOpacity(1);
             for (int k = 0; k < 3; ++k) {
                 const int x = 400 - MeasureTextWidth(lines[k]) / 2, y = top + k * (h + 10) + 12;
                 SetDrawColor(0, 0, 0);
                 DrawTextAt(lines[k], x + 1, y + 1);
                 SetDrawColor(255, 255, 192);
                 DrawTextAt(lines[k], x, y);
             }
         },
         {255, 255, 255}, &font24},
        {"bottom message, bars shown as quotes", 0.3f, 1.0f,
         [] {
             // The message is a global that the routine reads, so the row sets it just before the
             // call.
             bottom_message = "say |hi|";
             draw_bottom_message();
         },
         [] {
             SelectFont(font24);
             const std::string text = "say \"hi\"";
             // Measured after the bars have become quotes, since the two characters may differ in
             // width and the box must fit what is shown.
             const int tw = MeasureTextWidth(text), th = MeasureTextHeight(text);
             // The top stays at 520 whatever the text's height, so this box is centred across the
             // screen but not down it.
             const int left = 400 - tw / 2 - 12, top = 600 - 80;
             SetDrawOpacity(0.5f);
             SetDrawColor(64, 64, 255);
             FillRect(left, top, tw + 24, th + 24);
             SetDrawColor(0, 255, 255);
             FillRect(left + 2, top + 2, tw + 20, th + 20);
             SetDrawOpacity(1);
             SetDrawColor(0, 0, 0);
             DrawTextAt(text, 400 - tw / 2 + 1, top + 13);
             SetDrawColor(255, 255, 192);
             DrawTextAt(text, 400 - tw / 2, top + 12);
         },
         {255, 255, 255}, &font24},
        {"no bottom message, nothing drawn", 0.3f, 0.3f,
         [] {
             // An empty message must leave the caller's state alone too: opacity 0.3, the tint and
             // font36 are expected unchanged, unlike in the row above.
             bottom_message = "";
             draw_bottom_message();
         },
         [] {}, {200, 100, 50}, &font36},
    };
    for (const Row& row : rows) {
        // The row before may have left font24 selected. lh must be measured in font36 before
        // compose runs, because the line rows read it.
        SelectFont(font36);
        lh = MeasureTextHeight("Yy");
        SetClearColor(60, 60, 60);
        ClearScreen();
        SetBlendMode(BlendTranslucent);
        row.compose();
        SetBlendMode(BlendMasked);
        SetDrawOpacity(1);
        const std::vector<std::uint32_t> expected = fwtest::back_buffer();

        SelectFont(font36);
        ClearScreen();
        // The reference was composed in translucent mode, so a routine that kept the caller's
        // light blending would give different pixels.
        SetBlendMode(BlendLight);
        SetDrawColor(200, 100, 50);
        SetDrawOpacity(row.opacity);
        row.draw();
        EXPECT_EQ(GetBlendMode(), BlendLight) << row.what << ": blend mode restored";
        EXPECT_EQ(GetDrawOpacity(), row.opacity_after) << row.what;
        const DrawColor c = GetDrawColor();
        EXPECT_EQ(c.r, row.colour_after.r) << row.what;
        EXPECT_EQ(c.g, row.colour_after.g) << row.what;
        EXPECT_EQ(c.b, row.colour_after.b) << row.what;
        const int height_now = MeasureTextHeight("Yy");
        SelectFont(*row.font_after);
        EXPECT_EQ(height_now, MeasureTextHeight("Yy")) << row.what << ": font left selected";
        SetBlendMode(BlendMasked);
        // The next row's compose starts from white at full opacity, which it gets from here.
        SetDrawColor(255, 255, 255);
        SetDrawOpacity(1);
        // The whole screen is compared, so a stray pixel far from the text fails as well.
        EXPECT_EQ(fwtest::differing(fwtest::back_buffer(), expected), 0) << row.what;
    }
}

TEST_F(Drawing, HelpPanelLinesSitOnFixedSlots) {
    // The panel draws in this global font, so it must be loaded before the call.
    help_font = LoadFontFile("fonts/Arial.ttf", 28, FontSmooth);
    ASSERT_TRUE(help_font);
    std::array<std::string, 10> lines;
    lines[0] = "GAME";
    lines[2] = "Click on the pieces.";
    lines[9] = "Click on the help button to clear this display.";
    SelectFont(help_font);
    const int lh = MeasureTextHeight("Yy"), pitch = lh + 10;

    struct Row {
        const char* what;
        int top;
        int first_line_top;   // top edge of line 0
    };
    const Row rows[] = {
        {"top 0 centres ten lines", 0, 300 - (10 * pitch) / 2 - 12 + 12},
        {"top 305 starts 12 pixels lower", 305, 317},
    };
    for (const Row& row : rows) {
        // The reference: each filled line drawn by itself with its top-left corner where its slot
        // puts it, in the panel's colour.
        ClearScreen();
        SetBlendMode(BlendTranslucent);
        SetDrawColor(255, 255, 128);
        SelectFont(help_font);
        for (int k = 0; k < 10; ++k) {
            const int y = row.first_line_top + k * pitch;
            DrawTextAt(lines[k], 400 - MeasureTextWidth(lines[k]) / 2, y);
        }
        SetBlendMode(BlendMasked);
        SetDrawColor(255, 255, 255);
        const std::vector<std::uint32_t> expected = fwtest::back_buffer();

        ClearScreen();
        // A nearly black tint that would show at once if the panel drew its text in the caller's
        // colour instead of its own.
        SetDrawColor(1, 2, 3);
        draw_help_panel(lines, 0, 0, 0, 0, 0, 800, 600, 0.0f, row.top);   // an invisible box
        EXPECT_TRUE(fwtest::back_buffer() == expected) << row.what;
        const DrawColor c = GetDrawColor();
        EXPECT_EQ(c.r + c.g + c.b, 3 * 255) << row.what;
    }

    // The box itself: its rectangle at its opacity, whatever the text does.
    ClearScreen();
    draw_help_panel(lines, 0, 0, 200, 104, 69, 591, 300, 0.5f, 0);
    // Blue 200 at opacity 0.5 over black gives 100. The box starts at (104, 69) and is 591 by 300,
    // so its last column is 104 + 590 = 694 and its last row 69 + 299 = 368.
    EXPECT_EQ(pixel(104, 69), 100u);
    EXPECT_EQ(pixel(103, 69), 0u);
    EXPECT_EQ(pixel(694, 368), 100u);
    EXPECT_EQ(pixel(695, 368), 0u);
}

// The error screen reports failure: status 1 and the message as one line on the error output.
// A click does not end it; a key or a close request (the window's close box, or an interrupt
// or termination signal, which the window backend turns into one) does.
TEST(FatalError, ShowsTheMessageOnBlackAndEndsOnAKeyOrACloseNotAClick) {
    struct Row {
        const char* what;
        void (*end)();
    };
    const Row rows[] = {
        {"a key", [] { headless::key(KeyA); }},
        {"a close request", [] { headless::close_request(); }},
    };
    for (const Row& row : rows) {
        scenario::FrameOnFailure keep_frame;
        fwtest::open_window();
        prologue_resources();
        // Something for the error screen to clear away; on a screen already black, a missing clear
        // would go unnoticed.
        fwtest::draw_test_pattern();
        // The input is scripted before the run on the virtual clock: the click at 100, the ending
        // event at 200 and a spare key at 300. If the ending event were ignored, the spare key
        // would end the wait and the time check below would fail.
        headless::wait(100);
        headless::click(400, 300);
        headless::wait(100);
        row.end();
        headless::wait(100);
        headless::key(KeySpace);   // never reached
        ::testing::internal::CaptureStderr();
        // fatal_error ends the program, and the headless run turns that into a result, so the test
        // can go on to the next row.
        const headless::RunResult result = headless::run([] { fatal_error("Can't find sounds/x.wav"); });
        // An exact match, so extra output or a missing line end fails too.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Can't find sounds/x.wav\n") << row.what;
        EXPECT_EQ(result.ending, headless::Ending::exited) << row.what;
        EXPECT_EQ(result.status, 1) << row.what;
        // An end before 200 would mean that the click at 100 was taken, and one at 300 or later
        // that the ending event was not.
        EXPECT_GE(headless::now(), 200) << row.what;
        EXPECT_LT(headless::now(), 300) << row.what;
        // The screen is presented once and not again while it waits for input.
        EXPECT_EQ(headless::frames_presented(), 1) << row.what;
        fwtest::expect_error_screen(headless::last_frame(), "Can't find sounds/x.wav");
    }
}

}  // namespace
