// The image copies: each quarter turn and mirror maps every pixel where it belongs, and the
// back buffer is left exactly as it was, with nothing presented; the plain copies are filtered
// and the strict ones not, and the strict ones end the program when an image cannot be made.
#include "support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int src_w = 100, src_h = 50;

// Every pixel of the source tells where it came from; none is pure black.
std::uint32_t source_colour(int x, int y) {
    return (std::uint32_t(10 + 2 * x) << 16) | (std::uint32_t(10 + 4 * y) << 8) | 77u;
}

Image make_source() {
    ClearScreen();
    for (int y = 0; y < src_h; ++y)
        for (int x = 0; x < src_w; ++x) {
            const std::uint32_t c = source_colour(x, y);
            SetDrawColor(c >> 16, (c >> 8) & 0xFF, c & 0xFF);
            FillRect(x, y, 1, 1);
        }
    SetDrawColor(255, 255, 255);
    Image image = CreateBlankImage(src_w, src_h, 1, ImageMasked | ImageDynamic);
    CaptureToImage(image, 0, 0, 0);
    return image;
}

TEST(ImageCopies, TurnsAndMirrorsMapEveryPixelAndLeaveTheScreen) {
    struct Row {
        const char* what;
        std::function<Image(const Image&)> copy;
        int w, h;
        // The source pixel that lands on (x, y) of the copy.
        std::function<std::pair<int, int>(int, int)> from;
    };
    const Row rows[] = {
        {"90", [](const Image& i) { return rotate_image_checked(i, 90); }, src_h, src_w,
         [](int x, int y) { return std::pair{y, src_h - 1 - x}; }},
        {"180", [](const Image& i) { return rotate_image_checked(i, 180); }, src_w, src_h,
         [](int x, int y) { return std::pair{src_w - 1 - x, src_h - 1 - y}; }},
        {"270", [](const Image& i) { return rotate_image_checked(i, 270); }, src_h, src_w,
         [](int x, int y) { return std::pair{src_w - 1 - y, x}; }},
        {"mirror h", [](const Image& i) { return flip_image_checked(i, "h"); }, src_w, src_h,
         [](int x, int y) { return std::pair{src_w - 1 - x, y}; }},
        {"mirror v", [](const Image& i) { return flip_image_checked(i, "v"); }, src_w, src_h,
         [](int x, int y) { return std::pair{x, src_h - 1 - y}; }},
        {"plain 90", [](const Image& i) { return rotate_image(i, 90); }, src_h, src_w,
         [](int x, int y) { return std::pair{y, src_h - 1 - x}; }},
        {"plain mirror h", [](const Image& i) { return flip_image(i, "h"); }, src_w, src_h,
         [](int x, int y) { return std::pair{src_w - 1 - x, y}; }},
        {"mirror h twice", [](const Image& i) { return flip_image_checked(flip_image_checked(i, "h"), "h"); },
         src_w, src_h, [](int x, int y) { return std::pair{x, y}; }},
        {"mirror h then v is 180", [](const Image& i) { return flip_image_checked(flip_image_checked(i, "h"), "v"); },
         src_w, src_h, [](int x, int y) { return std::pair{src_w - 1 - x, src_h - 1 - y}; }},
    };
    fwtest::open_window();
    const Image source = make_source();
    for (const Row& row : rows) {
        fwtest::draw_test_pattern();
        const std::vector<std::uint32_t> before = fwtest::back_buffer();
        const int frames = headless::frames_presented();

        const Image copy = row.copy(source);

        EXPECT_TRUE(fwtest::back_buffer() == before) << row.what << ": the screen came back";
        EXPECT_EQ(headless::frames_presented(), frames) << row.what << ": nothing presented";
        ASSERT_EQ(GetImageWidth(copy), row.w) << row.what;
        ASSERT_EQ(GetImageHeight(copy), row.h) << row.what;

        ClearScreen();
        DrawImageFrame(copy, 0, 0, 0);
        int wrong = 0;
        for (int y = 0; y < row.h; ++y)
            for (int x = 0; x < row.w; ++x) {
                const auto [sx, sy] = row.from(x, y);
                wrong += fwtest::pixel(x, y) != source_colour(sx, sy);
            }
        EXPECT_EQ(wrong, 0) << row.what;
        EXPECT_EQ(fwtest::pixel(row.w, 0), 0u) << row.what << ": nothing beyond the copy";
    }
    // The top-right pixel of the quarter turn is the source's top-left one.
    ClearScreen();
    DrawImageFrame(rotate_image_checked(source, 90), 0, 0, 0);
    EXPECT_EQ(fwtest::pixel(src_h - 1, 0), source_colour(0, 0));
}

// Whether an image is sampled bilinearly: drawn enlarged, it differs from an unfiltered copy of
// its own pixels drawn the same way.
bool draws_filtered(const Image& image) {
    const int w = GetImageWidth(image), h = GetImageHeight(image);
    ClearScreen();
    DrawImageFrame(image, 0, 0, 0);
    const Image unfiltered = CreateBlankImage(w, h, 1, ImageMasked | ImageDynamic);
    CaptureToImage(unfiltered, 0, 0, 0);
    SetDrawScale(2.5f, 2.5f);
    ClearScreen();
    DrawImageFrame(unfiltered, 0, 0, 0);
    const std::vector<std::uint32_t> plain = fwtest::back_buffer();
    ClearScreen();
    DrawImageFrame(image, 0, 0, 0);
    SetDrawScale(1, 1);
    return fwtest::back_buffer() != plain;
}

TEST(ImageCopies, PlainCopiesAreFilteredAndStrictOnesAreNot) {
    struct Row {
        const char* what;
        std::function<Image(const Image&)> copy;
        bool filtered;
    };
    const Row rows[] = {
        {"grab", [](const Image&) { return grab_screen(); }, true},
        {"strict grab", [](const Image&) { return grab_screen_checked(); }, false},
        {"mirror", [](const Image& i) { return flip_image(i, "v"); }, true},
        {"strict mirror", [](const Image& i) { return flip_image_checked(i, "v"); }, false},
        {"turn", [](const Image& i) { return rotate_image(i, 270); }, true},
        {"strict turn", [](const Image& i) { return rotate_image_checked(i, 270); }, false},
    };
    fwtest::open_window();
    const Image source = make_source();
    for (const Row& row : rows) {
        ClearScreen();
        DrawImageFrame(source, 0, 0, 0);   // what the grabs take
        const Image copy = row.copy(source);
        ASSERT_TRUE(copy) << row.what;
        EXPECT_EQ(draws_filtered(copy), row.filtered) << row.what;
    }
}

TEST(ImageCopies, StrictCopiesEndTheProgramWhenNoImageCanBeMade) {
    // A null source has no size, and an image of no size cannot be created.
    struct Row {
        const char* what;
        std::function<Image()> copy;
        bool ends;
    };
    const Row rows[] = {
        {"strict mirror", [] { return flip_image_checked(nullptr, "h"); }, true},
        {"strict turn", [] { return rotate_image_checked(nullptr, 90); }, true},
        {"plain mirror", [] { return flip_image(nullptr, "h"); }, false},
        {"plain turn", [] { return rotate_image(nullptr, 90); }, false},
    };
    for (const Row& row : rows) {
        fwtest::open_window();
        fwtest::draw_test_pattern();
        const std::vector<std::uint32_t> before = fwtest::back_buffer();
        Image copy = CreateBlankImage(1, 1, 1, 0);   // not null, so that a null result shows
        const headless::RunResult result = headless::run([&] { copy = row.copy(); });
        EXPECT_EQ(result.ending, row.ends ? headless::Ending::exited : headless::Ending::returned)
            << row.what;
        EXPECT_EQ(headless::frames_presented(), 0) << row.what << ": no message either";
        if (!row.ends) {
            EXPECT_FALSE(copy) << row.what;
            EXPECT_TRUE(fwtest::back_buffer() == before) << row.what << ": the screen came back";
        }
    }
}

TEST(ImageCopies, GrabTakesTheWholeScreen) {
    fwtest::open_window(640, 480);
    fwtest::draw_test_pattern();
    const std::vector<std::uint32_t> before = fwtest::back_buffer();
    const Image grabbed = grab_screen_checked();
    ASSERT_EQ(GetImageWidth(grabbed), 640);
    ASSERT_EQ(GetImageHeight(grabbed), 480);
    ClearScreen();
    DrawImageFrame(grabbed, 0, 0, 0);
    EXPECT_TRUE(fwtest::back_buffer() == before);
}

}  // namespace
