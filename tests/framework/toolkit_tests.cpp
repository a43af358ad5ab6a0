// The asset tool's toolkit: drawing into a picture, every writer read back by a decoder, the
// JPEG reader, and the crops and area downscale used for photographs.
#include "assets.h"
#include "headless.h"
#include "pictures.h"
#include "wav.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using assets::argb;
using assets::Picture;

// Every test in one process shares the same folder, since its name comes from the process id, so a
// test must not count on files from an earlier one. The id also keeps test processes running side
// by side out of each other's folders.
class Toolkit : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("parlour_toolkit_" + std::to_string(getpid()));
    // Removes leftovers but does not create the folder: the first writer called has to make it,
    // along with any folders in the name it is given. Removing a folder that is not there is no
    // error.
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
    std::string path(const std::string& name) const { return (folder / name).string(); }
};

// The factors keep each channel within a byte: alpha reaches 240, red 180, green 200, and blue
// falls from 200 to 80. Pixel (2, 1) with alpha is argb(80, 60, 50, 160). With alpha, column 0 is
// fully transparent yet still coloured, so an exact read-back also demands that colour under zero
// alpha survives.
Picture sample_picture(bool with_alpha) {
    Picture p(7, 5);   // odd width: BMP rows need padding
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.at(x, y) = argb(with_alpha ? 40 * x : 255, 30 * x, 50 * y, 200 - 20 * x);
    return p;
}

TEST_F(Toolkit, PictureWritersReadBackExactly) {
    struct Row {
        const char* file;
        bool alpha_written, with_alpha;
        void (*write)(const Picture&, const std::string&);
    };
    // The BMP row is given a picture with alpha on purpose, to show that the writer drops it; the
    // first path has two folders that do not exist yet.
    const Row rows[] = {
        {"deep/down/rgba.png", true, true, assets::write_png},
        {"opaque.png", true, false, assets::write_png},
        {"picture.bmp", false, true, assets::write_bmp},
    };
    for (const Row& row : rows) {
        const Picture p = sample_picture(row.with_alpha);
        row.write(p, path(row.file));
        const std::vector<std::uint32_t> back = test_support::read_picture(path(row.file)).argb;
        // The loop below indexes both pictures by this size, so a mismatch must stop the test
        // here.
        ASSERT_EQ(back.size(), p.pixels.size()) << row.file;
        for (size_t i = 0; i < back.size(); ++i) {
            // Without stored alpha the decoder reports opaque pixels: 0x281E00B4 at (1, 0) is
            // expected back as 0xFF1E00B4, colour unchanged.
            const std::uint32_t want = row.alpha_written ? p.pixels[i] : (p.pixels[i] | 0xFF000000u);
            EXPECT_EQ(back[i], want) << row.file << " pixel " << i;
        }
    }
}

TEST_F(Toolkit, WavHoldsClampedSixteenBitSamples) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f};
    assets::write_wav(samples, 11025, path("s/t.wav"));
    const test_support::Wav wav = test_support::read_wav(path("s/t.wav"));
    ASSERT_TRUE(wav.read);
    EXPECT_EQ(wav.rate, 11025);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_TRUE(wav.signed_16_bit);
    ASSERT_EQ(wav.bytes, samples.size() * 2);
    // These are the samples clamped to -1..1, times 32767, with halves rounded away from zero: 0.5
    // gives 16383.5, so 16384, where truncation would give 16383. The scale is symmetric, so -1
    // becomes -32767 and not -32768, and 1.7 and -3 end on the same values as 1 and -1.
    const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767};
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(wav.samples[i], expected[i]) << i;
}

TEST_F(Toolkit, OggIsStereoVorbisOfTheGivenLength) {
    const int rate = 22050, n = rate / 2;
    std::vector<float> left(n), right(n);
    for (int i = 0; i < n; ++i) {
        left[i] = 0.5f * std::sin(i * 0.05f);
        right[i] = 0.5f * std::sin(i * 0.08f);
    }
    assets::write_ogg(left, right, rate, path("music.ogg"));
    OggVorbis_File ogg;
    ASSERT_EQ(ov_fopen(path("music.ogg").c_str(), &ogg), 0);
    const vorbis_info* info = ov_info(&ogg, -1);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->rate, rate);
    // The total counts samples per channel, so it is n (11025, half a second) and not twice that.
    // Vorbis codes whole blocks, so an exact match needs the end of the stream marked at the true
    // length.
    EXPECT_EQ(ov_pcm_total(&ogg, -1), n);
    // Also closes the file that ov_fopen opened.
    ov_clear(&ogg);
}

TEST_F(Toolkit, DrawingGoesIntoThePictureUntilEnded) {
    Picture p(20, 10);
    assets::begin_drawing(p);
    SetDrawColor(255, 0, 0);
    FillRect(2, 3, 4, 2);
    SetDrawColor(255, 255, 255);
    assets::end_drawing();
    // The rectangle covers x 2 to 5 and y 3 to 4. The first two checks are its opposite corners,
    // the next two lie one pixel outside it and must still hold the zero a new picture starts
    // with.
    EXPECT_EQ(p.at(2, 3), argb(255, 255, 0, 0));
    EXPECT_EQ(p.at(5, 4), argb(255, 255, 0, 0));
    EXPECT_EQ(p.at(6, 4), 0u);
    EXPECT_EQ(p.at(2, 5), 0u);

    // A picture with alpha drawn into another through an image keeps its alpha.
    Picture half(2, 2, argb(128, 0, 0, 200));
    const Image image = assets::to_image(half);
    ASSERT_EQ(GetImageWidth(image), 2);
    Picture under(4, 4, argb(255, 0, 0, 0));
    assets::begin_drawing(under);
    SetBlendMode(BlendTranslucent);
    DrawImageFrame(image, 1, 1, 0);
    SetBlendMode(BlendMasked);
    assets::end_drawing();
    // Blue 200 at alpha 128 over black gives 200 * 128 / 255, about 100; the tolerance of 2 leaves
    // room for rounding in the blend.
    EXPECT_NEAR(int(under.at(1, 1) & 0xFF), 100, 2);
    EXPECT_EQ(under.at(0, 0), argb(255, 0, 0, 0));
}

TEST_F(Toolkit, FilesAndFolders) {
    assets::make_folders(path("a/b/c"));
    EXPECT_TRUE(fs::is_directory(folder / "a/b/c"));
    assets::write_wav({0.1f}, 8000, path("a/one.wav"));
    assets::copy_file(path("a/one.wav"), path("x/y/two.wav"));
    EXPECT_EQ(fs::file_size(folder / "x/y/two.wav"), fs::file_size(folder / "a/one.wav"));
    // A plain std::filesystem::copy_file refuses an existing target by default; here an exception
    // would fail the test, so overwriting is part of the contract.
    assets::copy_file(path("a/one.wav"), path("x/y/two.wav"));   // over an existing copy
    // EXPECT_THROW also accepts derived types, so a std::filesystem::filesystem_error would
    // satisfy this too.
    EXPECT_THROW(assets::copy_file(path("missing"), path("z")), std::runtime_error);
}

TEST_F(Toolkit, JpegKeepsThePictureCloseAndReadsBackAsTheDecoderDoes) {
    // Smooth ramps lose little in JPEG, which makes the tight error limit below possible; the
    // largest values, 252 and 235, stay within a byte.
    Picture p(64, 48);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.at(x, y) = argb(255, 4 * x, 5 * y, 255 - 3 * x);
    assets::write_jpeg(p, path("deep/photo.jpg"), 92);
    const Picture back = assets::read_jpeg(path("deep/photo.jpg"));
    ASSERT_EQ(back.width, 64);
    ASSERT_EQ(back.height, 48);
    const std::vector<std::uint32_t> decoded = test_support::read_picture(path("deep/photo.jpg")).argb;
    ASSERT_EQ(decoded.size(), back.pixels.size());
    double error = 0;
    int worst_from_decoder = 0;
    for (size_t i = 0; i < back.pixels.size(); ++i) {
        EXPECT_EQ(back.pixels[i] >> 24, 0xFFu) << "opaque";
        // The shifts pick blue, green and red in turn; alpha is checked apart because JPEG has
        // none and the reader must fill it in.
        for (int shift : {0, 8, 16}) {
            const int got = (back.pixels[i] >> shift) & 255;
            error += std::abs(got - static_cast<int>((p.pixels[i] >> shift) & 255));
            worst_from_decoder = std::max(worst_from_decoder, std::abs(got - static_cast<int>((decoded[i] >> shift) & 255)));
        }
    }
    // The sum runs over 64 * 48 * 3 = 9216 channel values, so it has to stay below 18432.
    EXPECT_LT(error / (back.pixels.size() * 3), 2.0) << "mean error per channel at quality 92";
    // Two decoders may round differently, so a channel may differ by up to 2 between them.
    EXPECT_LE(worst_from_decoder, 2) << "the game's decoder sees the same picture";
}

TEST_F(Toolkit, ABrokenOrMissingJpegIsAnError) {
    std::ofstream(path("broken.jpg")) << "\xFF\xD8 not really";
    EXPECT_THROW(assets::read_jpeg(path("broken.jpg")), std::runtime_error);
    EXPECT_THROW(assets::read_jpeg(path("missing.jpg")), std::runtime_error);
    EXPECT_THROW(assets::write_jpeg(Picture(), path("empty.jpg"), 90), std::runtime_error);
}

TEST_F(Toolkit, AnAreaDownscaleAveragesWhatEachPixelCovers) {
    struct Row {
        const char* what;
        std::vector<std::uint32_t> from;   // one row
        int to;
        std::vector<std::uint32_t> want;
    } rows[] = {
        {"halving", {argb(255, 0, 0, 0), argb(255, 100, 40, 2), argb(255, 10, 10, 10), argb(255, 30, 50, 70)},
         2, {argb(255, 50, 20, 1), argb(255, 20, 30, 40)}},
        {"three into two: the middle pixel shared",
         {argb(255, 0, 0, 0), argb(255, 90, 90, 90), argb(255, 180, 180, 180)}, 2,
         {argb(255, 30, 30, 30), argb(255, 150, 150, 150)}},
        {"colour weighted by alpha", {argb(0, 255, 0, 0), argb(255, 0, 0, 200)}, 1, {argb(128, 0, 0, 200)}},
        {"all transparent", {0, 0}, 1, {0}},
    };
    // In the three-into-two row each target pixel covers 1.5 source pixels: (0 + 90 / 2) / 1.5 =
    // 30 and (90 / 2 + 180) / 1.5 = 150. In the alpha row the mean alpha 127.5 rounds to 128,
    // while the transparent red adds nothing to the colour. The last row has a total alpha of
    // zero, so the colour must not be divided by it.
    for (const Row& row : rows) {
        Picture line(static_cast<int>(row.from.size()), 1);
        line.pixels = row.from;
        const Picture small = assets::downscale_area(line, row.to, 1);
        EXPECT_EQ(small.pixels, row.want) << row.what;
    }
    // Both axes at once: a 4 x 4 checkerboard of 2 x 2 squares to 2 x 2 keeps the squares.
    Picture board(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) board.at(x, y) = ((x / 2 + y / 2) % 2) ? argb(255, 200, 0, 0) : argb(255, 0, 0, 100);
    const Picture two = assets::downscale_area(board, 2, 2);
    EXPECT_EQ(two.pixels, (std::vector<std::uint32_t>{argb(255, 0, 0, 100), argb(255, 200, 0, 0),
                                                      argb(255, 200, 0, 0), argb(255, 0, 0, 100)}));
    // One column wider than the source: enlarging is refused, not approximated.
    EXPECT_THROW(assets::downscale_area(board, 5, 4), std::runtime_error);
}

TEST_F(Toolkit, ACropToAnAspectIsTheLargestThatFitsNearItsCentre) {
    Picture p(160, 100);
    // Each pixel stores its own x in red and y in green, so the first pixel of a crop tells where
    // it was cut.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.at(x, y) = argb(255, x, y, 0);
    struct Row {
        double cx, cy;
        int w, h, left, top;
    } rows[] = {
        {0.5, 0.5, 133, 100, 14, 0},   // 4:3 of 160 x 100
        {0.95, 0.5, 133, 100, 27, 0},  // as far right as fits
        {0.0, 0.0, 133, 100, 0, 0},
    };
    // The full height of 100 allows a width of 133. Centred at 0.5 the left edge falls at 80 -
    // 66.5 = 13.5, expected as 14; at 0.95 it would be 85.5 and is held at 160 - 133 = 27; at 0 it
    // is held at 0.
    for (const Row& row : rows) {
        const Picture c = assets::crop_to_aspect(p, 4, 3, row.cx, row.cy);
        EXPECT_EQ(c.width, row.w);
        EXPECT_EQ(c.height, row.h);
        EXPECT_EQ(c.at(0, 0), argb(255, row.left, row.top, 0)) << row.cx;
    }
    // Here the width is the limit: 30 * 3 / 4 = 22.5, and the height is rounded down to 22.
    const Picture tall = assets::crop_to_aspect(Picture(30, 100, argb(255, 1, 2, 3)), 4, 3, 0.5, 0.5);
    EXPECT_EQ(tall.width, 30);
    EXPECT_EQ(tall.height, 22);
    // Columns 100 to 160 are asked for, but the last one is 159: a crop past the edge throws
    // instead of being shortened.
    EXPECT_THROW(assets::crop(p, 100, 0, 61, 10), std::runtime_error);
}

}  // namespace
