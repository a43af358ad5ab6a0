// Glyphen's generated data: the word lists in their fixed-record form, sorted and free of the
// words the generator leaves out, the word list's licence beside them, and the three pictures
// at their sizes and opaque, the tile's face centred on the letters drawn on it.
#include "required_files.h"
#include "glyphen.h"
#include "drawn.h"
#include "framework.h"
#include "headless.h"
#include "pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(GlyphenData, WordListsAreSortedFixedRecordsOfPlainWords) {
    const fs::path data = PARLOUR_DATA_DIR;
    // Roman numerals, abbreviations with and without vowels, and an offensive word go; words
    // that only look like them stay.
    const std::set<std::string> left_out = {"xii", "lxiv", "xix", "bpm", "mph", "tbsp", "adj",
                                            "etc", "hwy", "govt", "shit"};
    const std::set<std::string> kept = {"mix", "brr", "nth", "psst", "cat", "word", "glyph", "puzzle"};
    std::set<std::string> seen;
    for (int n = 3; n <= 6; ++n) {
        SCOPED_TRACE("words/" + std::to_string(n) + ".txt");
        const std::string bytes = read_bytes(data / "words" / (std::to_string(n) + ".txt"));
        const size_t record = n + 2;
        ASSERT_GT(bytes.size(), 100 * record);
        ASSERT_EQ(bytes.size() % record, 0u) << "not whole records";
        std::string previous;
        for (size_t at = 0; at < bytes.size(); at += record) {
            const std::string word = bytes.substr(at, n);
            ASSERT_EQ(bytes.substr(at + n, 2), "\r\n") << "record " << at / record;
            for (char c : word) ASSERT_TRUE(c >= 'a' && c <= 'z') << word;
            ASSERT_LT(previous, word) << "out of order or repeated";
            previous = word;
            EXPECT_FALSE(left_out.count(word)) << word;
            seen.insert(word);
        }
    }
    for (const std::string& word : kept) EXPECT_TRUE(seen.count(word)) << word;
    EXPECT_TRUE(fs::is_regular_file(data / "licences" / "wamerican.txt"));
}

TEST(GlyphenData, PicturesAreThereAtTheirSizesAndOpaque) {
    struct Size {
        const char* name;
        int w, h;
    };
    for (const Size& size : {Size{"bgd", 800, 600}, Size{"board", 570, 570}, Size{"tile", 90, 90}}) {
        SCOPED_TRACE(size.name);
        const test_support::Picture p =
            test_support::read_picture(std::string(PARLOUR_DATA_DIR) + "/images/grid/" + size.name + ".png");
        ASSERT_FALSE(p.argb.empty());
        EXPECT_EQ(p.width, size.w);
        EXPECT_EQ(p.height, size.h);
        int seen_through = 0;
        for (std::uint32_t px : p.argb)
            if ((px >> 24) != 255) ++seen_through;
        EXPECT_EQ(seen_through, 0);
    }
}

// The tile's lit face (its highlight and face, above the shaded front edge) is centred where the
// letters' ink is, drawn as the game draws them: Tahoma 72 centred on (45, 35).
using GlyphenTile = test_support::DrawnPictures;

TEST_F(GlyphenTile, ItsLitFaceIsCentredOnItsLetters) {
    auto brightness = [](std::uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); };

    const auto tile = drawn(LoadImageFile("images/grid/tile.png", 0));
    ASSERT_EQ(tile.size(), 90u * 90u);
    int face_top = -1, face_bottom = -1;
    for (int y = 0; y < 90; ++y)
        if (brightness(tile[y * 90 + 45]) > 690) {
            if (face_top < 0) face_top = y;
            face_bottom = y;
        }
    ASSERT_GE(face_top, 0) << "no lit face";
    EXPECT_LT(face_bottom, 86) << "no shaded front edge";

    SelectFont(LoadFontFile("fonts/Tahoma.ttf", 72, FontSmooth));
    int ink_top = 90, ink_bottom = -1, ink_left = 90, ink_right = -1;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        SetClearColor(255, 255, 255);
        ClearScreen();
        SetDrawColor(0, 0, 70);
        draw_text_shadowed(std::string(1, letter), 45, 35, 1, 1, 0);
        SetDrawColor(255, 255, 255);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 90; ++x)
                if (brightness(headless::back_buffer_pixel(x, y)) < 500) {
                    ink_top = std::min(ink_top, y), ink_bottom = std::max(ink_bottom, y);
                    ink_left = std::min(ink_left, x), ink_right = std::max(ink_right, x);
                }
    }
    EXPECT_GE(ink_top, 0);
    EXPECT_LE(ink_bottom, face_bottom + 1) << "descenders run onto the front edge";
    EXPECT_GE(ink_left, 4);
    EXPECT_LE(ink_right, 85);
    EXPECT_LE(std::abs((face_top + face_bottom) - (ink_top + ink_bottom)), 4)
        << "face rows " << face_top << "-" << face_bottom << ", ink rows " << ink_top << "-" << ink_bottom;
}

}  // namespace

// The sound effects Glyphen plays stop it at the start when missing; it never opens the others.
TEST(GlyphenSoundEffects, OnlyThoseItPlaysAreRequired) {
    required_files::expect_only_its_effects_required(glyphen::main_program, {"sounds/click.wav", "sounds/magic.wav"});
}
