// Small utilities: rectangle and pixel hit tests, the animation skip test, digits, word
// capitalisation, parity and the two shuffles.
#include "framework.h"

// Answers yes-or-no questions as 1 or 0, turns text into numbers or capitalised words, and mixes
// arrays in place. The mouse tests read the pointer position at the moment of the call, and the
// image test also needs hotspot_image, which prologue_hotspot loads. Text positions count from 1,
// and a search result of 0 means not found.
int mouse_in_rect(int x1, int y1, int x2, int y2) {
    return point_in_rect(MousePosX(), MousePosY(), x1, y1, x2, y2);
}

// All four edges count as inside, so rectangles sharing an edge both contain its points.
int point_in_rect(int px, int py, int x1, int y1, int x2, int y2) {
    return (x1 <= px && px <= x2 && y1 <= py && py <= y2) ? 1 : 0;
}

int skip_requested() {
    if (IsMouseButtonDown(1) != 0 || IsKeyDown(KeyEscape) != 0 || IsMouseButtonDown(2) != 0) {
        // Empties the event queue, so the press that asked for the skip is not handled again by an
        // event loop.
        while (PollNextEvent() != 0) {
        }
        return 1;
    }
    return 0;
}

// Skips everything but digits: "a1-b2" gives 12, and text without digits gives 0.
int digits_value(const std::string& text) {
    // Wraps like a 32-bit int on overflow, without the undefined behaviour of signed overflow.
    std::uint32_t value = 0;
    for (unsigned char c : text)
        if (c >= '0' && c <= '9') value = value * 10u + static_cast<std::uint32_t>(c - '0');
    return static_cast<int>(value);
}

std::string capitalise_word(const std::string& text_in, int keep_rest) {
    std::string text = text_in;
    if (!text.empty()) {
        std::string rest = Substring(text, 2);
        if (keep_rest == 0) rest = ToLowerCase(rest);
        text = ToUpperCase(LeftChars(text, 1)) + rest;
    }
    const int space = FindText(text, " ");
    return space != 0 ? LeftChars(text, space - 1) : text;
}

// Two spaces in a row have an empty word between them, so the spacing survives.
std::string capitalise_words(const std::string& text, int keep_rest) {
    std::string result;
    int start = 1;
    while (true) {
        const int space = FindText(text, " ", start);
        const std::string word =
            space != 0 ? Substring(text, start, space - start) : Substring(text, start);
        if (start > 1) result += " ";
        result += capitalise_word(word, keep_rest);
        if (space == 0) break;
        start = space + 1;
    }
    return result;
}

int is_even(int n) { return (n & 1) == 0 ? 1 : 0; }
int is_odd(int n) { return 1 - is_even(n); }
int do_nothing() { return 0; }

// Entry 0 never moves: a span of 4 gives n = 3 and 9 swaps among entries 1 to 3.
void shuffle_bytes(std::span<std::uint8_t> array) {
    const int n = static_cast<int>(array.size()) - 1;
    if (n < 1) return;
    for (int k = 0; k < n * n; ++k) {
        const int i = RandomInRange(1, n);
        const int j = RandomInRange(1, n);
        std::swap(array[i], array[j]);
    }
}

void shuffle_1_to_9(std::span<int, 10> array) {
    for (int k = 0; k < 50; ++k) {
        const int i = RandomInRange(1, 9);
        const int j = RandomInRange(1, 9);
        std::swap(array[i], array[j]);
    }
}

int mouse_over_image(const Image& image, int x, int y, int frame) {
    return ImagesOverlap(image, x, y, frame, hotspot_image, MousePosX(), MousePosY(), 0);
}
