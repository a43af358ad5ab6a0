// Fitwell's own forms of framework routines: its click and magic sounds without the missing-file
// test, the button click that uses that click, the centred message box and error screen in the
// 18-pixel font, and three small routines that nothing calls.
#include "fitwell.h"

#include <algorithm>

namespace fitwell {

namespace {

void play_unchecked(Sound& slot, const std::string& path) {
    if (!slot) slot = LoadSoundFile(path, 0);
    StartSound(slot);
}

}  // namespace

void play_click_unchecked() { play_unchecked(click_sound, "sounds/click.wav"); }
void play_magic_unchecked() { play_unchecked(magic_sound, "sounds/magic.wav"); }

std::string click_button() { return click_button_with(500, play_click_unchecked); }

// font24 holds this game's 18-pixel face, so the framework's centred box is this game's box.
void message_box_centred(const std::string& text) { message_box(text, 0); }

void fatal_error_centred(const std::string& text) { fatal_error(text); }

void save_screen_thumbnail(const std::string& path, float scale, int width, int height) {
    Pixmap copy = CaptureToPixmap(0, 0, width, height);
    if (scale < 1) copy = ResizePixmapBilinear(copy, TruncToInt(width * scale), TruncToInt(height * scale));
    SavePixmapAsPng(copy, path, 5);
}

std::string drop_last_char(const std::string& text) {
    return text.empty() ? text : LeftChars(text, static_cast<int>(text.size()) - 1);
}

void shuffle_int_array(std::span<int> array, int n) {
    n = std::min(n, static_cast<int>(array.size()) - 1);   // element 0 is never used
    if (n < 1) return;
    for (int k = 0; k < n * n; ++k) {
        const int i = RandomInRange(1, n);
        const int j = RandomInRange(1, n);
        std::swap(array[i], array[j]);
    }
}

}  // namespace fitwell
