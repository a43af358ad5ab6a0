// The celebration flash: the screen tinted twice, then a word revealed letter by letter, each
// letter fading in under a seven-frame sparkle. It blocks and presents its own frames, busy-
// waiting on the clock between them so the letters keep a steady pace whatever the display's
// rate.
#include "framework.h"

#include <array>

void celebrate(int x, int y, int size) {
    static const char* const words[4] = {"CONGRATULATIONS!", "WELL DONE!", "GREAT WORK!",
                                         "IMPRESSIVE!"};
    flash_text(1, words[RandomInRange(0, 3)], x, y, size, 0, 0, 150);
}

void flash_text(int mode, const std::string& text, int x, int y, int size, int r, int g, int b) {
    const Font font = LoadFontFile("fonts/courbi.ttf", size, FontSmooth);
    const Image snapshot = CreateBlankImage(800, 600, 1, ImageDefault);
    CaptureToImage(snapshot, 0, 0, 0);
    // Each pass starts again from the untinted snapshot, so the second tint does not deepen the
    // first.
    for (int k = 0; k < 2; ++k) {
        SetDrawColor(r, g, b);
        DrawImageFrame(snapshot, 0, 0, 0);
        SetDrawColor(255, 255, 255);
        PresentFrame(-1);
    }
    SelectFont(font);
    const int hw = MeasureTextWidth(text) / 2, hh = MeasureTextHeight(text) / 2;
    if (mode != 1) return;
    int cx = x;
    // flash_letter takes a letter's centre and gives its full width, which moves cx on. With x
    // 400, a text 200 wide and a first letter 20 wide, the first two centres are 300 and 320.
    for (size_t i = 0; i < text.size(); ++i)
        cx += flash_letter(text.substr(i, 1), cx - hw, y - hh, size);
}

int flash_letter(const std::string& letter, int x, int y, int /*size*/) {
    std::array<Image, 8> frames;   // 1 to 7
    for (int i = 1; i <= 7; ++i) {
        frames[i] = LoadImageFile("images/flash/1/" + IntToString(i) + ".png", ImageDefault);
        CenterImageHandle(frames[i]);
    }
    const int mode = GetBlendMode();
    // Taken after the earlier letters were drawn, so redrawing it wipes this letter's last frame
    // but keeps the word so far.
    const Image snapshot = CreateBlankImage(800, 600, 1, 0);
    CaptureToImage(snapshot, 0, 0, 0);
    const int w = MeasureTextWidth(letter), h = MeasureTextHeight(letter);
    // A space presents no frame and takes no wait; it only moves the next letter along.
    if (letter == " ") return w;

    for (int i = 1; i <= 7; ++i) {
        const int t = MillisecondsNow();
        DrawImageFrame(snapshot, 0, 0, 0);
        SetBlendMode(BlendLight);
        DrawImageFrame(frames[i], x, y, 0);
        SetBlendMode(mode);
        PresentFrame(-1);
        wait_past(t, 50);
    }

    // The sparkle runs backwards as the letter fades in: frames 7, 6 and 5 go with opacity 0.25,
    // 0.5 and 0.75.
    float opacity = 0.25f;
    for (int i = 7; i >= 5; --i, opacity += 0.25f) {
        const int t = MillisecondsNow();
        DrawImageFrame(snapshot, 0, 0, 0);
        SetBlendMode(BlendTranslucent);
        SetDrawOpacity(opacity);
        SetDrawColor(255, 255, 128);
        DrawTextAt(letter, x - w / 2, y - h / 2);
        // The draw colour tints images too, so it must be white again before the sparkle is drawn.
        SetDrawColor(255, 255, 255);
        SetDrawOpacity(1);
        SetBlendMode(BlendLight);
        DrawImageFrame(frames[i], x, y, 0);
        SetBlendMode(mode);
        PresentFrame(-1);
        // Frame 5 has no wait, so the solid letter follows directly. The nine waits make a visible
        // letter last over 450 ms.
        if (i > 5) wait_past(t, 50);
    }

    // Full opacity without the sparkle: this is the picture the next letter's snapshot builds on.
    for (int k = 0; k < 2; ++k) {
        DrawImageFrame(snapshot, 0, 0, 0);
        SetBlendMode(BlendTranslucent);
        SetDrawColor(255, 255, 128);
        DrawTextAt(letter, x - w / 2, y - h / 2);
        SetDrawColor(255, 255, 255);
        SetBlendMode(mode);
        PresentFrame(-1);
    }
    return w;
}
