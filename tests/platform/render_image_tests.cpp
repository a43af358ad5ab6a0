// Images: PNG, JPEG and BMP decoding with masks, rejected files, strips, blank images, captures,
// overlap, null handles and pixmaps.
#include "render_support.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <climits>

using render_test::Canvas;
using render_test::image_from;
using render_test::near_pixel;
using render_test::pixel_of;
using render_test::read_bytes;
using render_test::temp_folder;
using render_test::write_bytes;

namespace {

// 16 x 16 in four 8 x 8 blocks: black, red, green, white.
std::uint32_t quadrant_colour(int x, int y) {
    static const std::uint32_t colours[4] = {0xFF000000, 0xFFC81E28, 0xFF14B43C, 0xFFFFFFFF};
    // Each coordinate divided by 8 gives 0 or 1. (12, 3) gives 0 * 2 + 1 = 1, red, and (3, 12)
    // gives 1 * 2 + 0 = 2, green.
    return colours[(y / 8) * 2 + x / 8];
}

// A failed ASSERT returns from this function only, which is why it returns void. The calling test
// goes on and then fails where it uses the file.
void save_rgb(const std::string& path, int kind) {   // 0 BMP, 1 PNG, 2 JPEG
    // The format has no alpha channel, so a saved file says nothing about transparency and the
    // loader's mask flag alone decides about black.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint32_t c = quadrant_colour(x, y);
            SDL_Rect r{x, y, 1, 1};
            SDL_FillRect(s, &r, SDL_MapRGB(s->format, Uint8(c >> 16), Uint8(c >> 8), Uint8(c)));
        }
    int rc = kind == 0 ? SDL_SaveBMP(s, path.c_str())
             : kind == 1 ? IMG_SavePNG(s, path.c_str())
                         : IMG_SaveJPG(s, path.c_str(), 95);
    // Freed before the result is checked, as a failing ASSERT returns at once and would leak the
    // surface.
    SDL_FreeSurface(s);
    ASSERT_EQ(rc, 0) << SDL_GetError();
}

// The same picture with an alpha channel: a transparent black block, a half-transparent red one.
void save_rgba_png(const std::string& path) {
    // The picture goes through SavePixmapAsPng, so the loading test also relies on that function
    // keeping alpha.
    auto pixmap = std::make_shared<PixmapData>();
    pixmap->width = pixmap->height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint32_t c = quadrant_colour(x, y);
            if (x < 8 && y < 8) c = 0x00000000;
            // Only the top byte changes, so (9, 1) must load as 80C81E28, with its red not
            // darkened by the alpha.
            if (x >= 8 && y < 8) c = (c & 0xFFFFFF) | 0x80000000;
            if (x < 8 && y >= 8) c = 0xFF000000;   // opaque black stays in a picture with alpha
            pixmap->pixels.push_back(c);
        }
    ASSERT_EQ(SavePixmapAsPng(pixmap, path), 1);
}

TEST(ImageCodecs, LoadsPngJpegBmpWithMasks) {
    const std::string dir = temp_folder();
    save_rgb(dir + "/rgb.bmp", 0);
    save_rgb(dir + "/rgb.png", 1);
    save_rgb(dir + "/rgb.jpg", 2);
    save_rgba_png(dir + "/rgba.png");
    // 4 x 1 palette picture: black opaque, red half, blue transparent, green opaque.
    std::filesystem::copy_file(PARLOUR_SOURCE_DIR "/tests/platform/data/palette_alpha.png",
                               dir + "/palette_alpha.png");
    struct Row {
        const char* what;
        const char* file;
        int flags;
        int x, y;
        std::uint32_t expected;
        int tolerance;
    };
    // The mask turns pure black transparent only where a picture has no alpha of its own. Black at
    // (0, 0) of rgb.png vanishes under ImageMasked, while the opaque black at (1, 9) of rgba.png
    // stays. JPEG is lossy, so only its rows allow a difference.
    const Row rows[] = {
        {"BMP colour", "rgb.bmp", 0, 12, 3, 0xFFC81E28, 0},
        {"BMP black kept without the mask", "rgb.bmp", 0, 2, 2, 0xFF000000, 0},
        {"BMP black transparent with the mask", "rgb.bmp", ImageMasked, 2, 2, 0x00000000, 0},
        {"BMP default flags mask too", "rgb.bmp", ImageDefault, 7, 7, 0x00000000, 0},
        {"BMP white stays under the mask", "rgb.bmp", ImageMasked, 15, 15, 0xFFFFFFFF, 0},
        {"PNG without alpha, masked", "rgb.png", ImageMasked, 0, 0, 0x00000000, 0},
        {"PNG without alpha, green", "rgb.png", ImageMasked, 3, 12, 0xFF14B43C, 0},
        {"PNG without alpha, black kept without the mask", "rgb.png", 0, 0, 0, 0xFF000000, 0},
        {"PNG alpha: transparent", "rgba.png", ImageMasked, 1, 1, 0x00000000, 0},
        {"PNG alpha: half", "rgba.png", 0, 9, 1, 0x80C81E28, 0},
        {"PNG alpha: black kept under the mask", "rgba.png", ImageMasked, 1, 9, 0xFF000000, 0},
        {"palette alpha: black kept under the mask", "palette_alpha.png", ImageMasked, 0, 0, 0xFF000000, 0},
        {"palette alpha: half", "palette_alpha.png", ImageMasked, 1, 0, 0x80FF0000, 0},
        {"palette alpha: transparent", "palette_alpha.png", ImageMasked, 2, 0, 0x000000FF, 0},
        {"JPEG red", "rgb.jpg", 0, 12, 3, 0xFFC81E28, 14},
        {"JPEG white", "rgb.jpg", 0, 12, 12, 0xFFFFFFFF, 8},
        {"JPEG masked, white", "rgb.jpg", ImageMasked, 12, 12, 0xFFFFFFFF, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Image image = LoadImageFile(dir + "/" + row.file, row.flags);
        ASSERT_NE(image, nullptr);
        // The palette picture is 4 x 1; the others are 16 pixels wide.
        EXPECT_EQ(GetImageWidth(image), std::string(row.file) == "palette_alpha.png" ? 4 : 16);
        EXPECT_EQ(GetImageFrames(image), 1);
        EXPECT_TRUE(near_pixel(pixel_of(image, row.x, row.y), row.expected, row.tolerance));
        // How the frame is taken to use alpha is what its pixels hold (the blitter trusts it).
        const render::Frame& frame = image->frames[0];
        EXPECT_EQ(frame.alpha, render::classify_alpha(frame.pixels.data(), frame.pixels.size()));
    }
    // Backslashes separate too.
    EXPECT_NE(LoadImageFile(dir + "\\rgb.bmp", 0), nullptr);
}

TEST(ImageCodecs, RejectedFilesGiveNull) {
    const std::string dir = temp_folder();
    save_rgb(dir + "/good.png", 1);
    const std::string png = read_bytes(dir + "/good.png");
    save_rgb(dir + "/good.bmp", 0);
    std::string bmp = read_bytes(dir + "/good.bmp");
    std::string corrupt_png = png;
    // The signature and the header chunk take the first 33 bytes and the end chunk the last 12.
    // All of them stay intact, so the file still looks like a PNG and fails only on what lies
    // between.
    for (size_t i = 40; i < corrupt_png.size() - 12; ++i) corrupt_png[i] = char(0x5A ^ i);
    std::string huge_bmp = bmp;
    // Bytes 18 to 21 of a BMP hold its width, lowest byte first. The fourth stays 0, so the width
    // becomes 7F7F7F, or 8355711, with data for 16 pixels a row.
    huge_bmp[18] = huge_bmp[19] = huge_bmp[20] = char(0x7F);   // width far beyond the data
    struct Row {
        const char* what;
        std::string bytes;
    };
    // The header chunk of a PNG ends at byte 33, so 30 bytes cut into it. The two headers of a BMP
    // take at least 54 bytes, so 40 do the same there.
    const Row rows[] = {
        {"empty", ""},
        {"text", "this is not a picture at all\n"},
        {"PNG signature only", png.substr(0, 8)},
        {"PNG cut in its header", png.substr(0, 30)},
        {"PNG cut in its data", png.substr(0, png.size() / 2)},
        {"PNG with scrambled data", corrupt_png},
        {"BMP cut short", bmp.substr(0, 40)},
        {"BMP claiming a huge width", huge_bmp},
        {"JPEG signature then junk", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(200, '\x13')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row overwrites the same file, the BMP and JPEG bytes included, so the name is no
        // guide to the content.
        write_bytes(dir + "/bad.png", row.bytes);
        EXPECT_EQ(LoadImageFile(dir + "/bad.png", ImageDefault), nullptr);
        // The strip loader has to refuse the same bytes, even though a single 4 x 4 cell would fit
        // in the undamaged picture.
        EXPECT_EQ(LoadImageStrip(dir + "/bad.png", 4, 4, 0, 1, 0), nullptr);
    }
    EXPECT_EQ(LoadImageFile(dir + "/missing.png", 0), nullptr);
    EXPECT_EQ(LoadImageFile(dir, 0), nullptr) << "a folder";
}

std::string big_endian32(unsigned v) {
    // Each cast keeps the lowest byte: 4097 gives 00 00 10 01. Built from a list, the string keeps
    // its zero bytes.
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A PNG chunk with its length and checksum.
std::string png_chunk(const std::string& type, const std::string& data) {
    // The checksum covers the type and the data but not the length in front. It has to be right,
    // or a decoder could refuse the file as damaged and the claimed size would never be put to the
    // test.
    const std::string body = type + data;
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : body) {
        crc ^= c;
        // One bit at a time: 0 - (crc & 1) is all ones when the low bit is set and zero when it is
        // not, so the constant is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The length counts the data alone, without type or checksum, so the empty end chunk has
    // length 0.
    return big_endian32(unsigned(data.size())) + body + big_endian32(~crc);
}

// A well-formed PNG header claiming width x height (8-bit RGB), one short data chunk and the end.
std::string png_claiming(unsigned width, unsigned height) {
    // The last five bytes are 8 bits per channel, colour type 2 for RGB, and three zeros. The
    // explicit length is needed because a string built from the bare literal would stop at the
    // first zero.
    const std::string header = big_endian32(width) + big_endian32(height) + std::string("\x08\x02\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1A\n", 8) + png_chunk("IHDR", header) +
           png_chunk("IDAT", std::string("\x78\x9C\x63\0\0\0\x01\0\x01", 9)) + png_chunk("IEND", "");
}

// A JPEG whose frame header, after an APP0 segment, claims width x height.
std::string jpeg_claiming(unsigned width, unsigned height) {
    // The length field, 16, counts itself but not the two marker bytes, so the segment is 18 bytes
    // long.
    std::string app0 = std::string("\xFF\xE0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);
    // The height comes before the width here, each in 16 bits, so no more than 65535 can be
    // claimed. The length field, 17, covers its own two bytes, the precision, both sizes and the
    // ten bytes of component data.
    std::string sof = std::string("\xFF\xC0\0\x11\x08", 5) + char(height >> 8) + char(height) +
                      char(width >> 8) + char(width) + std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
    return std::string("\xFF\xD8", 2) + app0 + sof + std::string(64, '\x11');
}

// A wide, one-pixel-high PNG saved for real.
void save_wide_png(const std::string& path, int width) {
    // With a single row even 4097 pixels are a tiny picture, so only the length of its side can be
    // the reason to refuse it.
    auto pixmap = std::make_shared<PixmapData>();
    pixmap->width = width;
    pixmap->height = 1;
    pixmap->pixels.assign(size_t(width), 0xFF336699u);
    ASSERT_EQ(SavePixmapAsPng(pixmap, path), 1);
}

// A header may claim any size; a decoder trusting it allocates gigabytes (or aborts). Pictures
// over 4096 on a side (and so over 2^24 pixels) are refused before decoding, and quickly.
TEST(ImageCodecs, PicturesOfAbsurdSizesAreRefusedFromTheirHeader) {
    const std::string dir = temp_folder();
    save_rgb(dir + "/good.bmp", 0);
    std::string huge_bmp = read_bytes(dir + "/good.bmp");
    // The width is at bytes 18 to 21 and the height at 22 to 25, both lowest byte first: 40 9C is
    // 9C40, or 40000.
    huge_bmp.replace(18, 8, std::string("\x40\x9C\0\0\x40\x9C\0\0", 8));   // 40000 x 40000
    save_wide_png(dir + "/wide.png", 4097);
    struct Row {
        const char* what;
        std::string bytes;   // empty: the file is already there
        const char* file;
    };
    // The rows lie on both sides of plausible: some claim gigabytes, while others pass the limit
    // by a single pixel on one side.
    const Row rows[] = {
        {"PNG of 65535 x 65535", png_claiming(65535, 65535), "absurd.png"},
        {"PNG of 100000 x 100000", png_claiming(100000, 100000), "absurd.png"},
        {"PNG of 4096 x 4097", png_claiming(4096, 4097), "absurd.png"},
        {"PNG of 16384 x 4096", png_claiming(16384, 4096), "absurd.png"},
        {"PNG 4097 wide, real", "", "wide.png"},
        {"JPEG of 4097 x 16", jpeg_claiming(4097, 16), "absurd.jpg"},
        {"JPEG of 65500 x 65500", jpeg_claiming(65500, 65500), "absurd.jpg"},
        {"BMP of 40000 x 40000", huge_bmp, "absurd.bmp"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.bytes.empty()) write_bytes(dir + "/" + row.file, row.bytes);
        // The time covers both loaders. At four bytes a pixel, 65535 x 65535 would need about 17
        // GB, so a loader that allocates or decodes before it refuses is likely to show here.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(LoadImageFile(dir + "/" + row.file, ImageDefault), nullptr);
        EXPECT_EQ(LoadImageStrip(dir + "/" + row.file, 64, 64, 0, 1, 0), nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    save_wide_png(dir + "/widest.png", 4096);
    EXPECT_EQ(GetImageWidth(LoadImageFile(dir + "/widest.png", 0)), 4096) << "the side limit itself";
}

TEST(ImageStrips, CellsAreCutRowByRow) {
    const std::string dir = temp_folder();
    // 3 whole cells across (plus a 5-pixel remainder) and 2 down, cell i filled with colour i + 1.
    auto pixmap = std::make_shared<PixmapData>();
    pixmap->width = 35;
    pixmap->height = 25;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 35; ++x) {
            // (12, 15) lies in cell 1 * 3 + 1 = 4 and gets the colour 505050. The remainder on the
            // right and at the bottom gets A0A0A0, which belongs to no cell, so a frame that
            // reaches into it is noticed.
            int cell = (x < 30 && y < 20) ? (y / 10) * 3 + x / 10 : 9;
            pixmap->pixels.push_back(0xFF000000u | std::uint32_t(cell + 1) * 0x101010u);
        }
    ASSERT_EQ(SavePixmapAsPng(pixmap, dir + "/strip.png"), 1);
    struct Row {
        const char* what;
        int first, count;
        bool loads;
    };
    // A strip loads only if it has at least one frame and first + count is no more than the six
    // whole cells. It is not shortened to the cells that exist.
    const Row rows[] = {
        {"all six", 0, 6, true},
        {"from the second", 1, 5, true},
        {"the second row", 3, 3, true},
        {"one too many", 0, 7, false},
        {"starting past the end", 6, 1, false},
        {"none", 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Image strip = LoadImageStrip(dir + "/strip.png", 10, 10, row.first, row.count, 0);
        ASSERT_EQ(strip != nullptr, row.loads);
        if (!strip) continue;
        EXPECT_EQ(GetImageFrames(strip), row.count);
        EXPECT_EQ(GetImageWidth(strip), 10);
        EXPECT_EQ(GetImageHeight(strip), 10);
        for (int f = 0; f < row.count; ++f) {
            // Frame f shows cell first + f, so frame 0 of "the second row" is cell 3, in colour
            // 404040.
            std::uint32_t want = 0xFF000000u | std::uint32_t(row.first + f + 1) * 0x101010u;
            // Two opposite corners are enough: a cut that is off by a pixel picks up a neighbour's
            // colour at one of them.
            EXPECT_EQ(pixel_of(strip, 0, 0, f), want) << "frame " << f;
            EXPECT_EQ(pixel_of(strip, 9, 9, f), want) << "frame " << f;
        }
    }
    EXPECT_EQ(LoadImageStrip(dir + "/strip.png", 40, 10, 0, 1, 0), nullptr) << "cell wider than the picture";
    EXPECT_EQ(LoadImageStrip(dir + "/strip.png", 0, 10, 0, 1, 0), nullptr);
}

using ImageTest = Canvas;

TEST_F(ImageTest, BlankImagesAndNullHandlesAreHarmless) {
    Image blank = CreateBlankImage(8, 6, 3, 0);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(GetImageFrames(blank), 3);
    // No flags were asked for, so the image gets this one from being created blank.
    EXPECT_EQ(blank->flags & ImageDynamic, ImageDynamic);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(pixel_of(blank, 7, 5, f), 0u) << "transparent black";
    // The last real frame. It is drawn but leaves nothing, as all its pixels are transparent.
    DrawImageFrame(blank, 10, 10, 2);
    DrawImageFrame(blank, 10, 10, 3);    // no such frame
    DrawImageFrame(blank, 10, 10, -1);
    EXPECT_EQ(count_not(0xFF000000), 0);
    EXPECT_EQ(CreateBlankImage(0, 5, 1, 0), nullptr);
    EXPECT_EQ(CreateBlankImage(5, 5, 0, 0), nullptr);
    // Absurd sizes are refused, also where the pixel count wraps round 64 bits (2^30 x 2^30 x 16).
    EXPECT_EQ(CreateBlankImage(1 << 30, 1 << 30, 16, 0), nullptr);
    EXPECT_EQ(CreateBlankImage(INT_MAX, INT_MAX, INT_MAX, 0), nullptr);

    // An empty handle. Drawing, capturing and centring must ignore it, and its sizes and frame
    // count read as 0.
    Image none;
    DrawImageFrame(none, 0, 0);
    CaptureToImage(none, 0, 0, 0);
    // The blank image has frames 0 to 2, so this capture must be dropped rather than written past
    // them.
    CaptureToImage(blank, 0, 0, 7);
    CenterImageHandle(none);
    EXPECT_EQ(GetImageWidth(none), 0);
    EXPECT_EQ(GetImageHeight(none), 0);
    EXPECT_EQ(GetImageFrames(none), 0);
    std::vector<std::uint32_t> solid(16, 0xFFFFFFFF);
    Image one = image_from(solid, 4, 4);
    EXPECT_EQ(ImagesOverlap(none, 0, 0, 0, one, 0, 0, 0), 0);
    EXPECT_EQ(ImagesOverlap(one, 0, 0, 0, none, 0, 0, 0), 0);
    EXPECT_EQ(ImagesOverlap(one, 0, 0, 0, one, 0, 0, 1), 0) << "no such frame";
    // None of the calls above may have left a mark on the buffer.
    EXPECT_EQ(count_not(0xFF000000), 0);
}

TEST_F(ImageTest, CaptureMakesBlackTransparentOnlyWhenMasked) {
    FillRect(10, 10, 4, 4);                     // white square in black surroundings
    put(11, 11, 0xFF010000);                    // near black is not black
    Image masked = CreateBlankImage(6, 6, 2, ImageMasked);
    Image plain = CreateBlankImage(6, 6, 1, 0);
    // Captured from (9, 9), so pixel (0, 0) of the copy is the black surround, (1, 1) the first
    // white pixel and (2, 2) the near-black one at (11, 11).
    CaptureToImage(masked, 9, 9, 1);
    CaptureToImage(plain, 9, 9, 0);
    EXPECT_EQ(pixel_of(masked, 0, 0, 1), 0u);
    EXPECT_EQ(pixel_of(masked, 1, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(pixel_of(masked, 2, 2, 1), 0xFF010000u);
    EXPECT_EQ(pixel_of(masked, 0, 0, 0), 0u) << "other frames untouched";
    EXPECT_EQ(pixel_of(plain, 0, 0), 0xFF000000u);
    EXPECT_EQ(pixel_of(plain, 1, 1), 0xFFFFFFFFu);

    // Drawn back over red, the masked copy keeps the red where black was.
    fill(0xFFFF0000);
    DrawImageFrame(masked, 100, 100, 1);
    EXPECT_EQ(at(100, 100), 0xFFFF0000u);
    EXPECT_EQ(at(101, 101), 0xFFFFFFFFu);

    // Beyond the buffer's edge the copy is transparent black.
    Image edge = CreateBlankImage(4, 4, 1, 0);
    // The copy starts two columns before the right edge and two rows above the top. Only its
    // columns 0 and 1 in rows 2 and 3 lie on the buffer: (0, 2) comes from (W - 2, 0) and (1, 3)
    // from (W - 1, 1).
    CaptureToImage(edge, float(W - 2), -2, 0);
    EXPECT_EQ(pixel_of(edge, 0, 0), 0u);
    EXPECT_EQ(pixel_of(edge, 3, 1), 0u);
    EXPECT_EQ(pixel_of(edge, 0, 2), 0xFFFF0000u);
    EXPECT_EQ(pixel_of(edge, 1, 3), 0xFFFF0000u);
}

TEST_F(ImageTest, OverlapComparesOnlyPixelsOfAlphaAtLeastHalf) {
    // 4 x 4 pictures with a single solid pixel in a corner; the rest below half alpha.
    std::vector<std::uint32_t> a(16, 0x7FFFFFFF), b(16, 0x00000000);
    a[0] = 0x80FFFFFF;        // top-left counts (alpha 128)
    b[15] = 0xFFFFFFFF;       // bottom-right counts
    Image ia = image_from(a, 4, 4), ib = image_from(b, 4, 4);
    struct Row {
        const char* what;
        float ax, ay, bx, by;
        int expected;
    };
    // The solid pixel of ia is at (ax, ay) and that of ib at (bx + 3, by + 3). With ib at (7, 7)
    // both are at (10, 10) and meet; with ib at (7, 6) they are one row apart.
    const Row rows[] = {
        {"boxes overlap, solid pixels apart", 0, 0, 1, 1, 0},
        {"solid pixels meet", 10, 10, 7, 7, 1},
        {"one pixel off", 10, 10, 7, 6, 0},
        {"far apart", 0, 0, 100, 100, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ImagesOverlap(ia, row.ax, row.ay, 0, ib, row.bx, row.by, 0), row.expected);
        // The answer must not depend on which picture is named first.
        EXPECT_EQ(ImagesOverlap(ib, row.bx, row.by, 0, ia, row.ax, row.ay, 0), row.expected);
    }
    // Handles place the pictures: centred, (10, 10) puts the top-left pixel at (8, 8).
    CenterImageHandle(ia);
    EXPECT_EQ(ImagesOverlap(ia, 10, 10, 0, ib, 5, 5, 0), 1);
    // Here ib's solid pixel is at (10, 10), where ia's would be if its handle were ignored.
    EXPECT_EQ(ImagesOverlap(ia, 10, 10, 0, ib, 7, 7, 0), 0);
}

TEST_F(ImageTest, PixmapsCaptureResizeAndSave) {
    put(0, 0, 0xFFFF0000);
    put(1, 0, 0xFF00FF00);
    put(0, 1, 0xFF0000FF);
    put(1, 1, 0xFFFFFFFF);
    // Pixels are stored row by row, so pixels[1] is the green one at (1, 0).
    Pixmap p = CaptureToPixmap(0, 0, 2, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pixels[1], 0xFF00FF00u);
    Pixmap big = ResizePixmapBilinear(p, 4, 4);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->pixels[0], 0xFFFF0000u) << "corners keep their colour";
    EXPECT_EQ(big->pixels[15], 0xFFFFFFFFu);
    // With pixel centres lined up, column 1 of 4 falls at 1.5 * 2 / 4 - 0.5 = 0.25 in the source.
    // That gives 0.75 of red, 191 or BF, and 0.25 of green, 64 or 40. Column 0 falls at -0.25 and
    // is held at 0, so it stays pure red.
    EXPECT_TRUE(near_pixel(big->pixels[1], 0xFFBF4000, 1)) << "a quarter of the way to green";
    EXPECT_EQ(ResizePixmapBilinear(nullptr, 4, 4), nullptr);
    EXPECT_EQ(ResizePixmapBilinear(p, 0, 4), nullptr);

    const std::string dir = temp_folder();
    ASSERT_EQ(SavePixmapAsPng(big, dir + "/big.png"), 1);
    Image back = LoadImageFile(dir + "/big.png", 0);
    ASSERT_NE(back, nullptr);
    // PNG loses nothing, so the pixels have to come back exactly, without any tolerance.
    EXPECT_EQ(back->frames[0].pixels, big->pixels);
    EXPECT_EQ(SavePixmapAsPng(nullptr, dir + "/none.png"), 0);
    // Missing folders are not created; the save reports 0 instead.
    EXPECT_EQ(SavePixmapAsPng(big, dir + "/no/such/folder/x.png"), 0);
}

}  // namespace
