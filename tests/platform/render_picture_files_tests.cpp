// Picture files that are damaged or cut short are refused without a word on the error output,
// the memory budget all images share, decoding on several threads at once, and lists of files
// decoded together as they would be one by one.
#include "render/picture_files.h"
#include "render_support.h"

#include <SDL.h>
#include <SDL_image.h>


using render_test::read_bytes;
using render_test::temp_folder;
using render_test::write_bytes;

namespace {

// Noise, 64 x 48 unless told, so that every part of the file's data matters.
Pixmap noise_pixmap(int width = 64, int height = 48) {
    auto pixmap = std::make_shared<PixmapData>();
    pixmap->width = width;
    pixmap->height = height;
    std::uint32_t seed = 7;
    for (int i = 0; i < width * height; ++i) {
        seed = seed * 1103515245u + 12345u;
        pixmap->pixels.push_back(0xFF000000u | (seed >> 8));
    }
    return pixmap;
}

void save_noise(const std::string& dir) {
    const Pixmap pixmap = noise_pixmap();
    ASSERT_EQ(SavePixmapAsPng(pixmap, dir + "/noise.png"), 1);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixmap->pixels.data(), 64, 48, 32, 64 * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SaveJPG(s, (dir + "/noise.jpg").c_str(), 90), 0);
    ASSERT_EQ(SDL_SaveBMP(s, (dir + "/noise.bmp").c_str()), 0);
    SDL_FreeSurface(s);
}

// The offset of the first chunk of the given type in a PNG file.
size_t chunk_at(const std::string& png, const std::string& type) {
    const size_t at = png.find(type);
    EXPECT_NE(at, std::string::npos) << type;
    return at - 4;
}

std::string flipped(std::string bytes, size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    return bytes;
}

TEST(PictureFiles, DamagedOrCutShortIsUnloadableAndPrintsNothing) {
    const std::string dir = temp_folder();
    save_noise(dir);
    const std::string png = read_bytes(dir + "/noise.png");
    const std::string jpeg = read_bytes(dir + "/noise.jpg");
    const size_t idat = chunk_at(png, "IDAT"), iend = chunk_at(png, "IEND");
    struct Row {
        const char* what;
        std::string bytes;
    };
    const Row rows[] = {
        {"PNG cut in its data", png.substr(0, idat + (iend - idat) / 2)},
        {"PNG without its end chunk", png.substr(0, iend)},
        {"PNG with a byte of its data changed", flipped(png, idat + 40)},
        {"PNG with its header's checksum changed", flipped(png, chunk_at(png, "IHDR") + 8 + 13)},
        {"JPEG cut in half", jpeg.substr(0, jpeg.size() / 2)},
        {"JPEG cut before its last scan lines", jpeg.substr(0, jpeg.size() - 40)},
        {"JPEG without its end marker", jpeg.substr(0, jpeg.size() - 2)},
    };
    ::testing::internal::CaptureStderr();
    for (const Row& row : rows) {
        write_bytes(dir + "/damaged.pic", row.bytes);
        EXPECT_EQ(LoadImageFile(dir + "/damaged.pic", ImageDefault), nullptr) << row.what;
        EXPECT_EQ(LoadImageStrip(dir + "/damaged.pic", 8, 8, 0, 1, 0), nullptr) << row.what;
    }
    for (const char* good : {"noise.png", "noise.jpg", "noise.bmp"})
        EXPECT_EQ(GetImageWidth(LoadImageFile(dir + "/" + good, 0)), 64) << good;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The budget is made small here so that a few small pictures fill it.
class ImageBudget : public ::testing::Test {
protected:
    void SetUp() override { before = render::set_image_budget(4 * 64 * 48 * 4); }
    void TearDown() override { render::set_image_budget(before); }
    std::size_t before = 0;
};

TEST_F(ImageBudget, ImagesPastItAreNotMadeAndAReleaseGivesItsShareBack) {
    const std::string dir = temp_folder();
    save_noise(dir);
    const std::size_t held = render::image_bytes_held();
    {
        std::vector<Image> images;
        images.push_back(LoadImageFile(dir + "/noise.png", 0));
        images.push_back(LoadImageFile(dir + "/noise.jpg", 0));
        images.push_back(LoadImageStrip(dir + "/noise.bmp", 32, 48, 0, 2, 0));
        images.push_back(CreateBlankImage(64, 48, 1, 0));
        for (const Image& image : images) ASSERT_NE(image, nullptr);
        EXPECT_EQ(render::image_bytes_held() - held, std::size_t(4 * 64 * 48 * 4)) << "the budget, full";

        // Full: nothing more is loaded or made, not even a pixel.
        EXPECT_EQ(LoadImageFile(dir + "/noise.png", 0), nullptr);
        EXPECT_EQ(LoadImageStrip(dir + "/noise.png", 8, 8, 0, 1, 0), nullptr);
        EXPECT_EQ(CreateBlankImage(1, 1, 1, 0), nullptr);

        // Two pictures' room again. A strip of half a picture takes half of one, but the whole
        // picture counts while it is cut: with one picture's room left, it no longer loads.
        images.resize(2);
        const Image strip = LoadImageStrip(dir + "/noise.png", 32, 48, 0, 1, 0);
        const Image half = CreateBlankImage(32, 48, 1, 0);
        EXPECT_NE(strip, nullptr);
        EXPECT_NE(half, nullptr);
        EXPECT_EQ(LoadImageStrip(dir + "/noise.png", 32, 48, 0, 1, 0), nullptr) << "no room to cut it";
        EXPECT_NE(CreateBlankImage(64, 48, 1, 0), nullptr) << "room for one picture";
    }
    EXPECT_EQ(render::image_bytes_held(), held) << "every share given back";
}

// The real budget, 512 MB, refused without allocating: a picture's worth over it.
TEST(ImageBudgetLimit, HalfAGigabyteInAllAndNoMore) {
    const Image held = CreateBlankImage(16, 16, 1, 0);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(CreateBlankImage(4096, 4096, 8, 0), nullptr);
    EXPECT_EQ(CreateBlankImage(4096, 4096, 9, 0), nullptr);
}

// Start-up pictures may be decoded on several threads: each decoder keeps its state to itself.
// The threads are SDL's, which free SDL's own per-thread error text as they end.
struct decoding_thread {
    std::string dir;
    const std::vector<std::string>* files = nullptr;
    const std::vector<std::vector<std::uint32_t>>* expected = nullptr;
    int first = 0;
    int mismatches = 0;
};

int decode_rounds(void* data) {
    auto& t = *static_cast<decoding_thread*>(data);
    const size_t n = t.files->size();
    for (int round = 0; round < 25; ++round)
        for (size_t i = 0; i < n; ++i) {
            const size_t k = (i + size_t(t.first)) % n;
            const Image image = LoadImageFile(t.dir + "/" + (*t.files)[k], ImageMasked);
            const std::vector<std::uint32_t> got = image ? image->frames[0].pixels : std::vector<std::uint32_t>{};
            if (got != (*t.expected)[k]) ++t.mismatches;
        }
    return 0;
}

TEST(PictureFiles, DecodeOnSeveralThreadsAtOnce) {
    const std::string dir = temp_folder();
    save_noise(dir);
    const std::string png = read_bytes(dir + "/noise.png");
    write_bytes(dir + "/damaged.png", png.substr(0, png.size() / 2));
    const std::vector<std::string> files = {"noise.png", "noise.jpg", "noise.bmp", "damaged.png"};
    std::vector<std::vector<std::uint32_t>> expected;
    for (const std::string& file : files) {
        const Image image = LoadImageFile(dir + "/" + file, ImageMasked);
        expected.push_back(image ? image->frames[0].pixels : std::vector<std::uint32_t>{});
    }
    ASSERT_TRUE(expected.back().empty());
    decoding_thread work[4];
    SDL_Thread* threads[4];
    for (int t = 0; t < 4; ++t) {
        work[t] = decoding_thread{dir, &files, &expected, t, 0};
        threads[t] = SDL_CreateThread(decode_rounds, "decoding", &work[t]);
        ASSERT_NE(threads[t], nullptr) << SDL_GetError();
    }
    for (SDL_Thread* thread : threads) SDL_WaitThread(thread, nullptr);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(work[t].mismatches, 0) << "thread " << t;
}

// ---- Lists decoded together -------------------------------------------------------------------

// Two loads of one file agree: both null, or the same size, flags, pixels and use of alpha.
::testing::AssertionResult same_load(const Image& list, const Image& alone) {
    if (!list || !alone) {
        if (list == alone) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (list ? "loaded only in the list" : "loaded only alone");
    }
    if (list->width != alone->width || list->height != alone->height || list->flags != alone->flags)
        return ::testing::AssertionFailure() << "another size or flags";
    if (list->frames.size() != 1 || alone->frames.size() != 1)
        return ::testing::AssertionFailure() << "another number of frames";
    const render::Frame &a = list->frames[0], &b = alone->frames[0];
    if (a.pixels != b.pixels) return ::testing::AssertionFailure() << "other pixels";
    if (a.alpha != b.alpha) return ::testing::AssertionFailure() << "another use of alpha";
    return ::testing::AssertionSuccess();
}

// Noise with every fifth pixel black, in files without alpha (PNG, BMP, JPEG) that masking
// clears in part, and as a PNG whose alpha takes every level; a 512 x 512 picture of noise, so
// that decoding it takes a while, and the same without its end chunk, refused only at its end.
void save_list_files(const std::string& dir) {
    save_noise(dir);
    Pixmap spotted = noise_pixmap();
    for (std::size_t i = 0; i < spotted->pixels.size(); i += 5) spotted->pixels[i] = 0xFF000000u;
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(spotted->pixels.data(), 64, 48, 32, 64 * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(argb, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    ASSERT_EQ(IMG_SavePNG(rgb, (dir + "/spotted.png").c_str()), 0);
    ASSERT_EQ(SDL_SaveBMP(rgb, (dir + "/spotted.bmp").c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(rgb, (dir + "/spotted.jpg").c_str(), 90), 0);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(argb);
    for (std::size_t i = 0; i < spotted->pixels.size(); ++i)
        spotted->pixels[i] = (spotted->pixels[i] & 0xFFFFFFu) | std::uint32_t(i % 256) << 24;
    ASSERT_EQ(SavePixmapAsPng(spotted, dir + "/graded.png"), 1);

    ASSERT_EQ(SavePixmapAsPng(noise_pixmap(512, 512), dir + "/large.png", 1), 1);
    const std::string large = read_bytes(dir + "/large.png");
    write_bytes(dir + "/large_unended.png", large.substr(0, chunk_at(large, "IEND")));
    write_bytes(dir + "/damaged.png", read_bytes(dir + "/noise.png").substr(0, 200));
}

TEST(PictureFiles, AListLoadsAsEachFileAlone) {
    const std::string dir = temp_folder();
    save_list_files(dir);
    const std::vector<std::string> files = {
        "noise.png",   "noise.jpg",  "noise.bmp",         "spotted.png", "spotted.bmp", "spotted.jpg",
        "graded.png",  "large.png",  "large_unended.png", "damaged.png", "missing.png", "",
    };
    // Each file a few times over, in an order that mixes the slow with the quick.
    std::vector<std::string> paths;
    for (int round = 0; round < 4; ++round)
        for (std::size_t i = 0; i < files.size(); ++i)
            paths.push_back(dir + "/" + files[(i * 5 + std::size_t(round)) % files.size()]);
    paths.push_back(dir);   // a folder
    paths.push_back(dir + "\\noise.png");   // backslashes separate too
    for (const int flags : {0, ImageMasked, ImageDefault, ImageMasked | ImageMipmapped}) {
        ::testing::internal::CaptureStderr();
        const std::vector<Image> list = LoadImageFiles(paths, flags);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "flags " << flags;
        ASSERT_EQ(list.size(), paths.size());
        int loaded = 0;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            EXPECT_TRUE(same_load(list[i], LoadImageFile(paths[i], flags)))
                << paths[i] << ", flags " << flags;
            loaded += list[i] != nullptr;
        }
        EXPECT_EQ(loaded, 4 * 8 + 1) << "flags " << flags;
    }
    EXPECT_TRUE(LoadImageFiles({}, 0).empty());
}

// The budget refuses room in a list to exactly the pictures it refuses one by one in list
// order: a picture's room is not taken by one after it, nor kept from it by one before it that
// fails once it has room.
TEST_F(ImageBudget, AListIsRefusedWhereOneByOneItWouldBe) {
    const std::string dir = temp_folder();
    save_list_files(dir);
    constexpr std::size_t noise = 64 * 48 * 4, large = 512 * 512 * 4;
    struct Row {
        const char* what;
        std::size_t budget;
        std::vector<std::string> files;
        std::string loaded;   // per file: 1 loaded, 0 refused
    };
    const std::vector<std::string> seven(7, "noise.png");
    const Row rows[] = {
        {"room for four of seven: the first four", 4 * noise, seven, "1111000"},
        {"the large picture first, then one small one", large + noise,
         {"large.png", "noise.png", "noise.png", "noise.jpg"}, "1100"},
        {"a large picture past the room the small ones before it left", large + noise,
         {"noise.png", "noise.jpg", "large.png", "noise.bmp"}, "1101"},
        {"a picture refused at its end gives its room to those after it", large,
         {"large_unended.png", "noise.png", "noise.jpg", "noise.bmp"}, "0111"},
        {"no room for the unended one after a small one; the small ones still load", large,
         {"noise.png", "large_unended.png", "noise.jpg", "large.png", "noise.bmp"}, "10101"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> paths;
        for (const std::string& file : row.files) paths.push_back(dir + "/" + file);
        const std::size_t held = render::image_bytes_held();
        render::set_image_budget(held + row.budget);
        std::string in_list, alone;
        std::size_t list_held = 0;
        {
            const std::vector<Image> images = LoadImageFiles(paths, 0);
            for (const Image& image : images) in_list += image ? '1' : '0';
            list_held = render::image_bytes_held() - held;
        }
        {
            std::vector<Image> images;
            for (const std::string& path : paths) images.push_back(LoadImageFile(path, 0));
            for (const Image& image : images) alone += image ? '1' : '0';
            EXPECT_EQ(render::image_bytes_held() - held, list_held) << row.what;
        }
        EXPECT_EQ(in_list, row.loaded) << row.what;
        EXPECT_EQ(alone, row.loaded) << row.what << ", one by one";
        EXPECT_LE(list_held, row.budget) << row.what;
        EXPECT_EQ(render::image_bytes_held(), held) << row.what << ": every share given back";
    }
}

}  // namespace
