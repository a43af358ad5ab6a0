// Picture files that are damaged or cut short are refused without a word on the error output,
// the memory budget all images share, and decoding on several threads at once.
#include "render/picture_files.h"
#include "render_support.h"

#include <SDL.h>
#include <SDL_image.h>


using render_test::read_bytes;
using render_test::temp_folder;
using render_test::write_bytes;

namespace {

// 64 x 48 of noise, so that every part of the file's data matters.
Pixmap noise_pixmap() {
    auto pixmap = std::make_shared<PixmapData>();
    pixmap->width = 64;
    pixmap->height = 48;
    std::uint32_t seed = 7;
    for (int i = 0; i < 64 * 48; ++i) {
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

}  // namespace
