// The small utilities: hit tests, digits, capitalisation, parity, the shuffles' draws, the skip
// test's draining of the queue and the pixel-exact test under the mouse.
#include "support.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Utilities, RectangleTestsIncludeTheirEdges) {
    struct Row {
        int x, y, expected;
    };
    // The last two rectangle arguments are the far corner, not a size: (20, 20) is inside and (21,
    // 20) is not.
    const Row rows[] = {{10, 10, 1}, {20, 20, 1}, {15, 15, 1}, {21, 20, 0}, {20, 21, 0}, {9, 15, 0}, {15, 9, 0}};
    fwtest::open_window();
    for (const Row& row : rows) {
        EXPECT_EQ(point_in_rect(row.x, row.y, 10, 10, 20, 20), row.expected) << row.x << "," << row.y;
        headless::reset();
        headless::move(row.x, row.y);
        // A scripted move reaches the mouse state only once events are polled, so the pump has to
        // run before mouse_in_rect is asked.
        headless::run(fwtest::pump_input);
        EXPECT_EQ(mouse_in_rect(10, 10, 20, 20), row.expected) << "mouse at " << row.x << "," << row.y;
    }
}

TEST(Utilities, DigitsValueSkipsEverythingButDigits) {
    struct Row {
        std::string text;
        int value;
    };
    // Digits on both sides of other characters join into one number and a minus sign is skipped
    // like the rest. The last text is 2^32 + 1, which leaves 1 after wrapping.
    const Row rows[] = {
        {"", 0}, {"12 34", 1234}, {"-5", 5}, {"1a2", 12}, {"no digits", 0}, {"007", 7},
        {"4294967297", 1},   // wraps like a 32-bit int
    };
    for (const Row& row : rows) EXPECT_EQ(digits_value(row.text), row.value) << '"' << row.text << '"';
}

TEST(Utilities, CapitalisationKeepsTheFirstWord) {
    struct Row {
        std::string text;
        int keep_rest;
        std::string word, words;
    };
    // With keep_rest 0 the letters after the first are lowered, with 1 they stay as they are. A
    // word starting with a digit gets no capital further in, so "1st" is unchanged, and runs of
    // spaces are kept.
    const Row rows[] = {
        {"hELLo wORLD", 0, "Hello", "Hello World"},
        {"hELLo wORLD", 1, "HELLo", "HELLo WORLD"},
        {"", 0, "", ""},
        {"x", 0, "X", "X"},
        {"1st place", 0, "1st", "1st Place"},
        {"\xe9t\xc9 ok", 0, "\xe9t\xc9", "\xe9t\xc9 Ok"},   // only A-Z and a-z change
        {"two  spaces", 0, "Two", "Two  Spaces"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(capitalise_word(row.text, row.keep_rest), row.word) << '"' << row.text << '"';
        EXPECT_EQ(capitalise_words(row.text, row.keep_rest), row.words) << '"' << row.text << '"';
    }
}

TEST(Utilities, Parity) {
    // In C++ -3 % 2 is -1, so a parity test comparing the remainder with 1 would get the negative
    // odd row wrong.
    const std::pair<int, int> rows[] = {{0, 1}, {-3, 0}, {-4, 1}, {7, 0}, {1 << 30, 1}};
    for (auto [n, even] : rows) {
        EXPECT_EQ(is_even(n), even) << n;
        EXPECT_EQ(is_odd(n), 1 - even) << n;
    }
    EXPECT_EQ(do_nothing(), 0);
}

// The shuffles draw their swap pairs from RandomInRange: queued draws fix them, and a marker
// queued behind shows that exactly the expected number were taken.
constexpr int marker = 777;
// Takes one draw itself, so it can be asked only once per queue. If the shuffle drew too little,
// one of its leftover draws, at most 9, comes back instead of the marker; if it drew too much, the
// marker is already gone.
bool next_draw_is_marker() { return RandomInRange(1, 1000) == marker; }

TEST(Shuffles, DrawTheirSwapCountsAndLeaveElementZero) {
    headless::reset();
    {
        // Length 5: 16 swaps among elements 1 to 4; the first two exchange 1-2 and 3-4.
        std::vector<int> draws = {1, 2, 3, 4};
        // The other 14 pairs name the same element twice, such as 3 and 3 for k = 2, so they use
        // up draws without changing the order the first two swaps made.
        for (int k = 2; k < 16; ++k) draws.insert(draws.end(), {k % 4 + 1, k % 4 + 1});
        draws.push_back(marker);
        headless::queue_random(draws);
        std::array<std::uint8_t, 5> bytes = {9, 10, 20, 30, 40};
        shuffle_bytes(bytes);
        EXPECT_TRUE(next_draw_is_marker()) << "16 swaps, two draws each";
        EXPECT_EQ(bytes, (std::array<std::uint8_t, 5>{9, 20, 10, 40, 30}));
    }
    // With element zero left alone there is nothing to swap at these lengths, and a range from 1
    // to length - 1 would be empty.
    for (size_t length : {0u, 1u}) {
        headless::queue_random({marker});
        std::vector<std::uint8_t> bytes(length, 5);
        shuffle_bytes(bytes);
        EXPECT_TRUE(next_draw_is_marker()) << "length " << length << " draws nothing";
    }
    {
        std::vector<int> draws;
        // The two positions are 4 apart modulo 9, so they never coincide and every swap moves
        // something: k = 0 swaps 1 and 5, k = 5 swaps 6 and 1.
        for (int k = 0; k < 50; ++k) draws.insert(draws.end(), {k % 9 + 1, (k + 4) % 9 + 1});
        draws.push_back(marker);
        headless::queue_random(draws);
        int digits[10] = {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        shuffle_1_to_9(digits);
        EXPECT_TRUE(next_draw_is_marker()) << "50 swaps, two draws each";
        EXPECT_EQ(digits[0], -1);
        std::array<int, 10> expected = {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // Replays the same swaps in the same order; as they overlap, another order could give
        // another result.
        for (int k = 0; k < 50; ++k) std::swap(expected[k % 9 + 1], expected[(k + 4) % 9 + 1]);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), digits));
    }
}

TEST(SkipRequested, AHeldButtonOrEscapeDrainsTheQueue) {
    struct Row {
        const char* what;
        void (*hold)();
        int expected;
    };
    const Row rows[] = {
        {"right button held", [] { headless::press_button(2); }, 1},
        {"left button held", [] { headless::press_button(1); }, 1},
        {"Escape held", [] { headless::press_key(KeyEscape); }, 1},
        {"middle button held", [] { headless::press_button(3); }, 0},
        {"a key pressed and let go", [] { headless::key(KeyA); }, 0},
    };
    fwtest::open_window();
    for (const Row& row : rows) {
        headless::reset();
        // The hold comes first, then a move and a key press, so the queue still has events in it
        // that a skip must drain and a refusal must leave.
        row.hold();
        headless::move(50, 50);
        headless::key(KeySpace);
        // Neither value can be -1 after the program has run, so a body that never ran fails both
        // checks.
        int result = -1, left_queued = -1;
        headless::run([&] {
            result = skip_requested();
            left_queued = PollNextEvent() != 0 ? 1 : 0;
        });
        EXPECT_EQ(result, row.expected) << row.what;
        // A skip leaves nothing queued, while without one the waiting events must still be there
        // for the game to read.
        EXPECT_EQ(left_queued, 1 - row.expected) << row.what;
    }
}

TEST(MouseOverImage, CountsOnlyVisiblePixels) {
    fwtest::open_window();
    // The pictures are loaded once, ahead of the loop, so the test relies on pointer_image staying
    // usable across each headless::reset.
    prologue_pointer();
    prologue_resources();
    // The pointer picture: its tip pixel is drawn, the black beside its tip is the mask.
    struct Row {
        int mx, my, expected;
    };
    // The picture's top left corner is put at (100, 100): (116, 100) is inside it but masked,
    // while (99, 100) and (100, 99) are one pixel outside and must give 0 too.
    const Row rows[] = {{100, 100, 1}, {100, 110, 1}, {116, 100, 0}, {99, 100, 0}, {100, 99, 0}};
    for (const Row& row : rows) {
        headless::reset();
        headless::move(row.mx, row.my);
        headless::run(fwtest::pump_input);
        EXPECT_EQ(mouse_over_image(pointer_image, 100, 100, 0), row.expected) << row.mx << "," << row.my;
    }
}

}  // namespace
