// The drawing routines: outlines and frames, the message box's geometry and the state it
// leaves, where shadowed text, blocks of lines and the other boxes put their ink and edges, the
// help panel's line slots, and the fatal-error screen.
#include "scenario.h"
#include "support.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using fwtest::pixel;

struct Box {
    int left, top, right, bottom;   // inclusive
};

// The bounding box of the pixels that are not black.
Box lit_area() {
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

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        fwtest::open_window();
        prologue_resources();
        SetClearColor(0, 0, 0);
        ClearScreen();
    }
};

TEST_F(Drawing, OutlinesAndFramesCoverTheirPixels) {
    struct Row {
        const char* what;
        void (*draw)();
        Box lit;   // left > right: nothing lit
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
        SetBlendMode(BlendLight);
        SetDrawColor(10, 20, 30);
        SetDrawOpacity(0.3f);
        SelectFont(font36);
        message_box(row.text, row.top);
        EXPECT_EQ(GetBlendMode(), BlendLight) << row.what << ": blend mode restored";
        const DrawColor c = GetDrawColor();
        EXPECT_EQ(c.r + c.g + c.b, 3 * 255) << row.what << ": colour left white";
        EXPECT_EQ(GetDrawOpacity(), 1.0f) << row.what;
        const int height_now = MeasureTextHeight("Yy");
        SetBlendMode(BlendMasked);

        const std::string& shown = row.text.empty() ? row.status : row.text;
        SelectFont(font24);
        EXPECT_EQ(height_now, MeasureTextHeight("Yy")) << row.what << ": font24 left selected";
        const int tw = MeasureTextWidth(shown), th = MeasureTextHeight(shown);
        const int left = 400 - tw / 2 - 12;
        const int top = row.expect_top >= 0 ? row.expect_top : 300 - th / 2 - 12;
        const Box b = lit_area();
        EXPECT_EQ(b.left, left) << row.what;
        EXPECT_EQ(b.top, top) << row.what;
        EXPECT_EQ(b.right, left + tw + 23) << row.what;
        EXPECT_EQ(b.bottom, top + th + 23) << row.what;
        // The 2-pixel border is the darker blue, the inner box cyan over it.
        const std::uint32_t border = pixel(left, top), inner = pixel(left + 2, top + 2);
        EXPECT_GT(border & 0xFF, (border >> 16) & 0xFF) << row.what;
        EXPECT_GT((inner >> 8) & 0xFF, (border >> 8) & 0xFF) << row.what;
    }
}

// The bounding box of the pixels in area that differ from bg (left > right: none).
Box changed_in(Box area, std::uint32_t bg) {
    Box b{area.right + 1, area.bottom + 1, area.left - 1, area.top - 1};
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            if (pixel(x, y) != bg) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Whether a pixel shows colour, each channel within 2 (the blends round).
bool shows(std::uint32_t p, std::uint32_t colour) {
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(int((p >> shift) & 255) - int((colour >> shift) & 255)) > 2) return false;
    return true;
}

int count_in(Box area, std::uint32_t colour) {
    int n = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) n += shows(pixel(x, y), colour);
    return n;
}

// The bounding box of the pixels in area that show colour.
Box where_in(Box area, std::uint32_t colour) {
    Box b{area.right + 1, area.bottom + 1, area.left - 1, area.top - 1};
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            if (shows(pixel(x, y), colour)) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// The box a text takes with its top-left corner at (x, y) in the selected font.
Box text_box(const std::string& text, int x, int y) {
    return {x, y, x + MeasureTextWidth(text) - 1, y + MeasureTextHeight(text) - 1};
}

// The ink of a text lies in its box and reaches within a few pixels of the box's left and
// right sides: it stands where the box says, not a letter's width off.
::testing::AssertionResult ink_fills(Box ink, Box box) {
    if (ink.left > ink.right) return ::testing::AssertionFailure() << "no ink at all";
    if (ink.left < box.left || ink.right > box.right || ink.top < box.top || ink.bottom > box.bottom ||
        ink.left - box.left > 4 || box.right - ink.right > 4)
        return ::testing::AssertionFailure()
               << "ink " << ink.left << ".." << ink.right << " x " << ink.top << ".." << ink.bottom
               << " outside or short of the box " << box.left << ".." << box.right << " x " << box.top
               << ".." << box.bottom;
    return ::testing::AssertionSuccess();
}

constexpr std::uint32_t grey = 0x3C3C3Cu;      // the screen the rows draw on
constexpr std::uint32_t tint = 0xC86432u;      // the caller's colour, (200, 100, 50)
// Half of (64, 64, 255) over grey, and half of (0, 255, 255) over that: a message box's rim
// and inside.
constexpr std::uint32_t box_rim = 0x3E3E9Eu, box_inside = 0x1F9FCFu;
const Box screen{0, 0, 799, 599};

// The rim of a message box spanning left..right x top..bottom (inclusive), two pixels wide,
// over grey.
void expect_box(const char* what, int left, int top, int right, int bottom) {
    EXPECT_EQ(pixel(left - 1, top + 5), grey) << what << ": left of the box";
    EXPECT_EQ(pixel(left, top + 5), box_rim) << what << ": the rim's left edge";
    EXPECT_EQ(pixel(left + 2, top + 5), box_inside) << what;
    EXPECT_EQ(pixel(right, bottom - 5), box_rim) << what << ": the rim's right edge";
    EXPECT_EQ(pixel(right + 1, bottom - 5), grey) << what << ": right of the box";
    EXPECT_EQ(pixel(left + 5, top - 1), grey) << what << ": above the box";
    EXPECT_EQ(pixel(left + 5, top), box_rim) << what;
    EXPECT_EQ(pixel(left + 5, bottom), box_rim) << what;
    EXPECT_EQ(pixel(left + 5, bottom + 1), grey) << what << ": below the box";
}

// Text and boxes over a grey screen, drawn in a caller's state that the routines must not keep:
// light blending, a tint, and for the routines that set their own opacity a faint one. Each row
// pins where the ink, the shadow and the box edges fall and the colours they show.
TEST_F(Drawing, TextRoutinesAndBoxesShowWhereTheySay) {
    struct Row {
        const char* what;
        float opacity, opacity_after;   // the caller's, and as the routine leaves it
        void (*draw)();
        void (*check)(const char* what);
        DrawColor colour_after;   // {200, 100, 50} is the caller's tint
        const Font* font_after;
    };
    static const std::string lines[3] = {"First", "", "The third line"};
    const Row rows[] = {
        {"shadowed text, centred", 0.3f, 1.0f, [] { draw_text_shadowed("Shadow", 400, 300, 1, 1, 1); },
         [](const char* what) {
             SelectFont(font36);
             const int tw = MeasureTextWidth("Shadow"), th = MeasureTextHeight("Shadow");
             const Box box = text_box("Shadow", 400 - tw / 2, 300 - th / 2);
             const Box both{box.left, box.top, box.right + 5, box.bottom + 5};
             EXPECT_TRUE(ink_fills(changed_in(screen, grey), both)) << what << ": text and shadow";
             EXPECT_GT(count_in(box, tint), 10) << what << ": the text at full opacity";
             // The shadow, half of (8, 8, 8) over grey, 5 pixels right of and below the text:
             // where the text does not hide it, it ends 5 pixels beyond the text's ink.
             const Box text = where_in(both, tint), shadow = where_in(both, 0x222222u);
             EXPECT_EQ(shadow.right, text.right + 5) << what << ": the shadow";
             EXPECT_EQ(shadow.bottom, text.bottom + 5) << what << ": the shadow";
         },
         {200, 100, 50}, &font36},
        {"shadowed text without its shadow, not centred", 0.3f, 1.0f,
         [] { draw_text_shadowed("Plain", 100, 90, 0, 0, 0); },
         [](const char* what) {
             SelectFont(font36);
             const Box box = text_box("Plain", 100, 90);
             EXPECT_TRUE(ink_fills(changed_in(screen, grey), box)) << what;
             EXPECT_GT(count_in(box, tint), 10) << what;
             EXPECT_EQ(count_in(screen, 0x222222u), 0) << what << ": no shadow";
         },
         {200, 100, 50}, &font36},
        {"lines with a shadow, moved right", 1.0f, 1.0f, [] { draw_text_lines(lines, 1, 0, 30); },
         [](const char* what) {
             // Line slots of the font's height + 10, the block centred on the screen 12 pixels
             // higher, each line centred at x 430 in its slot; the shadow a tenth of the
             // height right and below.
             SelectFont(font36);
             const int lh = MeasureTextHeight("Yy"), pitch = lh + 10, drop = lh / 10;
             const int first = 300 - (3 * pitch) / 2 - 12 + 12;
             for (int k = 0; k < 3; ++k) {
                 const int top = first + k * pitch;
                 const Box slot{0, top, 799, top + pitch - 1};
                 const Box ink = changed_in(slot, grey);
                 if (lines[k].empty()) {
                     EXPECT_GT(ink.left, ink.right) << what << ": the empty line";
                     continue;
                 }
                 Box box = text_box(lines[k], 430 - MeasureTextWidth(lines[k]) / 2, top);
                 box.right += drop;
                 box.bottom += drop;
                 EXPECT_TRUE(ink_fills(ink, box)) << what << ": line " << k;
                 EXPECT_GT(count_in(box, tint), 5) << what << ": line " << k;
                 EXPECT_GT(count_in(box, 0u), 0) << what << ": line " << k << "'s black shadow";
             }
         },
         {200, 100, 50}, &font36},
        {"lines at a fixed top", 1.0f, 1.0f, [] { draw_text_lines(lines, 0, 100, 0); },
         [](const char* what) {
             SelectFont(font36);
             const int lh = MeasureTextHeight("Yy");
             EXPECT_TRUE(ink_fills(changed_in({0, 0, 799, 111 + lh}, grey),
                                   text_box(lines[0], 400 - MeasureTextWidth(lines[0]) / 2, 112)))
                 << what << ": the first line 12 pixels below the top";
             EXPECT_TRUE(ink_fills(changed_in({0, 112 + 2 * (lh + 10), 799, 599}, grey),
                                   text_box(lines[2], 400 - MeasureTextWidth(lines[2]) / 2, 112 + 2 * (lh + 10))))
                 << what << ": the third line";
             EXPECT_EQ(count_in(screen, 0u), 0) << what << ": no shadow";
         },
         {200, 100, 50}, &font36},
        {"message box of lines", 0.3f, 1.0f, [] { message_box_lines(lines); },
         [](const char* what) {
             // As wide as the longest line + 34 (5 more on the left), as high as the slots + 24.
             SelectFont(font24);
             const int h = MeasureTextHeight("Yy"), block = 3 * (h + 10);
             const int mw = MeasureTextWidth(lines[2]);
             const int left = 400 - mw / 2 - 12, top = 300 - block / 2 - 12;
             expect_box(what, left - 5, top, left - 5 + mw + 33, top + block + 23);
             EXPECT_GT(count_in(screen, 0xFFFFC0u), 10) << what << ": the text in pale yellow";
             const Box third = text_box(lines[2], 400 - mw / 2, top + 2 * (h + 10) + 12);
             EXPECT_GT(count_in(third, 0xFFFFC0u), 10) << what << ": the third line in its slot";
         },
         {255, 255, 255}, &font24},
        {"bottom message, bars shown as quotes", 0.3f, 1.0f,
         [] {
             bottom_message = "say |hi|";
             draw_bottom_message();
         },
         [](const char* what) {
             SelectFont(font24);
             const std::string text = "say \"hi\"";
             const int tw = MeasureTextWidth(text), th = MeasureTextHeight(text);
             ASSERT_NE(tw, MeasureTextWidth("say |hi|"));
             const int left = 400 - tw / 2 - 12, top = 520;
             expect_box(what, left, top, left + tw + 23, top + th + 23);
             EXPECT_GT(count_in(text_box(text, 400 - tw / 2, top + 12), 0xFFFFC0u), 10) << what;
         },
         {255, 255, 255}, &font24},
        {"no bottom message, nothing drawn", 0.3f, 0.3f,
         [] {
             bottom_message = "";
             draw_bottom_message();
         },
         [](const char* what) { EXPECT_GT(changed_in(screen, grey).left, 799) << what; },
         {200, 100, 50}, &font36},
    };
    for (const Row& row : rows) {
        SelectFont(font36);
        SetClearColor(60, 60, 60);
        ClearScreen();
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
        SetDrawColor(255, 255, 255);
        SetDrawOpacity(1);
        row.check(row.what);
    }
}

TEST_F(Drawing, HelpPanelLinesSitOnFixedSlots) {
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
        ClearScreen();
        SetDrawColor(1, 2, 3);
        draw_help_panel(lines, 0, 0, 0, 0, 0, 800, 600, 0.0f, row.top);   // an invisible box
        const DrawColor c = GetDrawColor();
        EXPECT_EQ(c.r + c.g + c.b, 3 * 255) << row.what;
        SelectFont(help_font);
        // Each slot holds its line centred, in pale yellow, or nothing.
        for (int k = 0; k < 10; ++k) {
            const int top = row.first_line_top + k * pitch;
            const Box slot{0, std::max(0, top), 799, std::min(599, top + pitch - 1)};
            if (slot.top > slot.bottom) continue;
            const Box ink = changed_in(slot, 0u);
            if (lines[k].empty()) {
                EXPECT_GT(ink.left, ink.right) << row.what << ", slot " << k;
                continue;
            }
            EXPECT_TRUE(ink_fills(ink, text_box(lines[k], 400 - MeasureTextWidth(lines[k]) / 2, top)))
                << row.what << ", line " << k;
            EXPECT_GT(count_in(slot, 0xFFFF80u), 5) << row.what << ", line " << k;
        }
    }

    // The box itself: its rectangle at its opacity, whatever the text does.
    ClearScreen();
    draw_help_panel(lines, 0, 0, 200, 104, 69, 591, 300, 0.5f, 0);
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
        test_support::FrameOnFailure keep_frame;
        fwtest::open_window();
        prologue_resources();
        fwtest::draw_test_pattern();
        headless::wait(100);
        headless::click(400, 300);
        headless::wait(100);
        row.end();
        headless::wait(100);
        headless::key(KeySpace);   // never reached
        ::testing::internal::CaptureStderr();
        const headless::RunResult result = headless::run([] { fatal_error("Can't find sounds/x.wav"); });
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Can't find sounds/x.wav\n") << row.what;
        EXPECT_EQ(result.ending, headless::Ending::exited) << row.what;
        EXPECT_EQ(result.status, 1) << row.what;
        EXPECT_GE(headless::now(), 200) << row.what;
        EXPECT_LT(headless::now(), 300) << row.what;
        EXPECT_EQ(headless::frames_presented(), 1) << row.what;
        fwtest::expect_error_screen(headless::last_frame(), "Can't find sounds/x.wav");
    }
}

}  // namespace
