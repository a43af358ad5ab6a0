// Outlines and frames, centred and shadowed text, blocks of lines, the message boxes and the
// fatal-error screen, all drawn into the back buffer.
#include "framework.h"

#include <algorithm>

// Draws shapes, text and message boxes into the back buffer; of these routines only fatal_error
// presents a frame. Text placement rests on two helpers that turn a centring flag into half the
// measured size, so the font must be selected before text is placed. Routines that switch the
// blend mode save it first and put it back, while the message boxes do not restore the caller's
// colour, opacity or font. fatal_error reuses message_box for its screen, then waits in a loop of
// its own and never returns.
void draw_rect_outline(int x, int y, int w, int h) {
    DrawLineSegment(x, y, x + w, y);
    DrawLineSegment(x + w, y, x + w, y + h);
    DrawLineSegment(x + w, y + h, x, y + h);
    DrawLineSegment(x, y + h, x, y);
}

// The bars overlap at the corners, so with translucent blending each t by t corner is painted
// twice. With w 100 and t 3 the right bar covers x + 97 to x + 99.
void draw_frame_inside(int x, int y, int w, int h, int t) {
    FillRect(x, y, w, t);
    FillRect(x, y, t, h);
    FillRect(x, y + h - t, w, t);
    FillRect(x + w - t, y, t, h);
}

// The w by h interior stays untouched. The last two bars start at x and y because the first two
// already cover those ends.
void draw_frame_outside(int x, int y, int w, int h, int t) {
    FillRect(x - t, y - t, w + 2 * t, t);
    FillRect(x - t, y - t, t, h + 2 * t);
    FillRect(x, y + h, w + t, t);
    FillRect(x + w, y, t, h + t);
}

static int half_width(const std::string& text, int centre) {
    // A flag of 0 skips the measuring; an odd width rounds down, 101 giving 50.
    return centre != 0 ? MeasureTextWidth(text) / 2 : 0;
}
static int half_height(const std::string& text, int centre) {
    return centre != 0 ? MeasureTextHeight(text) / 2 : 0;
}

void draw_text_centred(const std::string& text, int x, int y, int centre_x, int centre_y) {
    DrawTextAt(text, x - half_width(text, centre_x), y - half_height(text, centre_y));
}

void draw_text_shadowed(const std::string& text, int x, int y, int centre_x, int centre_y,
                        int shadow) {
    const int mode = GetBlendMode();
    SetBlendMode(BlendTranslucent);
    const int dx = half_width(text, centre_x), dy = half_height(text, centre_y);
    if (shadow != 0) {
        // The caller's colour must be read before the shadow replaces it, since the text itself is
        // drawn in it afterwards.
        const DrawColor colour = GetDrawColor();
        SetDrawColor(8, 8, 8);
        SetDrawOpacity(0.5f);
        DrawTextAt(text, x - dx + 5, y - dy + 5);
        SetDrawColor(colour.r, colour.g, colour.b);
    }
    SetDrawOpacity(1);
    DrawTextAt(text, x - dx, y - dy);
    SetBlendMode(mode);
}

void draw_text_lines(std::span<const std::string> lines, int shadow, int top, int dx) {
    const DrawColor colour = GetDrawColor();
    const int mode = GetBlendMode();
    const int n = static_cast<int>(lines.size());
    // One sample sets the height of every row, so spacing stays even whatever letters a line
    // holds.
    const int lh = MeasureTextHeight("Yy");
    const int pitch = lh + 10;
    // With height 600, three lines and lh 20, pitch is 30 and y is 300 - 45 - 12 = 243; the rows
    // are then centred on 265, 295 and 325.
    int y = top > 0 ? top : DisplayHeight() / 2 - (n * pitch) / 2 - 12;
    SetBlendMode(BlendTranslucent);
    const int cx = DisplayWidth() / 2 + dx;
    for (const std::string& line : lines) {
        const int cy = y + lh / 2 + 12;
        if (shadow != 0) {
            SetDrawColor(0, 0, 0);
            draw_text_centred(line, cx + lh / 10, cy + lh / 10, 1, 1);
            SetDrawColor(colour.r, colour.g, colour.b);
        }
        draw_text_centred(line, cx, cy, 1, 1);
        y += pitch;
    }
    SetBlendMode(mode);
}

void message_box(const std::string& text_in, int top) {
    const std::string& text = text_in.empty() ? status_message : text_in;
    const int mode = GetBlendMode();
    SelectFont(font24);
    const int tw = MeasureTextWidth(text), th = MeasureTextHeight(text);
    const int w = DisplayWidth(), h = DisplayHeight();
    const int left = w / 2 - tw / 2 - 12;
    // The 12 is the margin round the text: th 30 on a 600-high screen gives top 273, and the text
    // centre 273 + 15 + 12 is 300 again.
    if (top <= 0) top = h / 2 - th / 2 - 12;
    SetBlendMode(BlendTranslucent);
    SetDrawOpacity(0.5f);
    SetDrawColor(64, 64, 255);
    FillRect(left, top, tw + 24, th + 24);
    SetDrawColor(0, 255, 255);
    // Inset by 2 on every side, so the first fill shows unmixed only as a two-pixel border.
    FillRect(left + 2, top + 2, tw + 20, th + 20);
    SetDrawOpacity(1);
    SetDrawColor(0, 0, 0);
    draw_text_centred(text, w / 2 + 1, top + th / 2 + 13, 1, 1);
    SetDrawColor(255, 255, 192);
    draw_text_centred(text, w / 2, top + th / 2 + 12, 1, 1);
    SetDrawColor(255, 255, 255);
    SetBlendMode(mode);
}

void message_box_lines(std::span<const std::string> lines) {
    const int mode = GetBlendMode();
    SelectFont(font24);
    const int n = static_cast<int>(lines.size());
    int mw = 0;
    for (const std::string& line : lines) mw = std::max(mw, MeasureTextWidth(line));
    const int lh = MeasureTextHeight("Yy");
    const int block = n * (lh + 10);
    const int w = DisplayWidth(), h = DisplayHeight();
    const int left = w / 2 - mw / 2 - 12;
    const int top = h / 2 - block / 2 - 12;
    SetBlendMode(BlendTranslucent);
    SetDrawOpacity(0.5f);
    SetDrawColor(64, 64, 255);
    // Five pixels wider on each side than message_box: with mw 200 on an 800-wide screen the box
    // runs from 283 to 517 round text from 300 to 500.
    FillRect(left - 5, top, mw + 34, block + 24);
    SetDrawColor(0, 255, 255);
    FillRect(left - 3, top + 2, mw + 30, block + 20);
    SetDrawOpacity(1);
    int y = top;
    for (const std::string& line : lines) {
        SetDrawColor(0, 0, 0);
        draw_text_centred(line, w / 2 + 1, y + lh / 2 + 13, 1, 1);
        SetDrawColor(255, 255, 192);
        draw_text_centred(line, w / 2, y + lh / 2 + 12, 1, 1);
        y += lh + 10;
    }
    SetDrawColor(255, 255, 255);
    SetBlendMode(mode);
}

void draw_bottom_message() {
    if (bottom_message.empty()) return;
    message_box(ReplaceAll(bottom_message, "|", "\""), DisplayHeight() - 80);
}

void fatal_error(const std::string& text) {
    // Written first, so the text gets out even when no display can be opened.
    WriteErrorLine(text);
    // A required file can be missing before the display is open (one game loads its resources
    // first); without a display the message could not be seen nor a key be read.
    if (DisplayWidth() == 0) OpenDisplay(800, 600, 0, 60, 0);
    if (DisplayWidth() == 0) ExitProgram(1);
    SetClearColor(0, 0, 0);
    ClearScreen();
    // The suffix keeps the string from being empty, so message_box cannot fall back to
    // status_message here.
    message_box(text + " - press any key", 0);
    PresentFrame(-1);
    // Keys pressed before the screen showed are forgotten; a click does not count, but a close
    // request (the window's close box, or an interrupt or termination signal) ends it too.
    while (PollNextEvent() != 0) {
    }
    while (CloseRequested() == 0)
        if (WaitNextEvent() == EventKeyDown) break;
    ExitProgram(1);
}
