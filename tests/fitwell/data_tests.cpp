// Fitwell's generated data: nine jigsaw folders whose 48 pieces, put at their homes, cover the
// picture area exactly once, each within the trays' bounds; the pictures at their sizes; the
// music; and the files the game cannot do without.
#include "contrast.h"
#include "fitwell.h"
#include "headless.h"
#include "pictures.h"
#include "required_files.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string data = PARLOUR_DATA_DIR;

// Reads one whole number from each line. A file that can't be opened gives an empty list, which
// the caller's size check catches; a line that doesn't start with a number, even an empty one,
// makes std::stoi throw.
std::vector<int> read_numbers(const std::string& path) {
    std::ifstream file(path);
    std::vector<int> numbers;
    for (std::string line; std::getline(file, line);) numbers.push_back(std::stoi(line));
    return numbers;
}

// What the board must let a player see: the carried piece's shadow over it (the tint of a white
// piece, (8, 8, 8), at 0.4), the darkest quarter of the picture (their mean colour) and the frame
// round the picture area, drawn in the board's inverse.
void expect_board_sets_off(std::uint32_t board, std::vector<std::pair<double, std::uint32_t>> by_light) {
    // Blends one channel as 0.6 of the board plus 0.4 of 8: a board channel of 100 gives 60 + 3.2,
    // rounded to 63.
    auto channel = [&](int shift) { return static_cast<int>(std::lround(((board >> shift) & 255) * 0.6 + 8 * 0.4)); };
    const std::uint32_t shadow = (channel(16) << 16) | (channel(8) << 8) | channel(0);
    EXPECT_GE(contrast::ratio(board, shadow), 1.3) << "the carried piece's shadow";
    ASSERT_FALSE(by_light.empty());
    const size_t quarter = by_light.size() / 4;
    // The pairs compare by luminance first, so this moves the darkest quarter to the front. Its
    // order doesn't matter for a mean, so no full sort is needed. The list came by value, and the
    // caller's copy keeps its order.
    std::nth_element(by_light.begin(), by_light.begin() + quarter, by_light.end());
    double r = 0, g = 0, b = 0;
    for (size_t i = 0; i < quarter; ++i) {
        r += (by_light[i].second >> 16) & 255;
        g += (by_light[i].second >> 8) & 255;
        b += by_light[i].second & 255;
    }
    auto mean = [&](double sum) { return static_cast<std::uint32_t>(std::lround(sum / quarter)); };
    const std::uint32_t dark = (mean(r) << 16) | (mean(g) << 8) | mean(b);
    EXPECT_GE(contrast::ratio(board, dark), 1.5) << "the darkest quarter of the picture";
    // The subtraction inverts each channel without a borrow. A mid-grey board fails here, as its
    // inverse is nearly the same grey: 0x808080 against 0x7F7F7F.
    EXPECT_GE(contrast::ratio(board, 0xFFFFFF - board), 3) << "the frame round the picture area";
}

// Every knob, measured on the laid-out picture: its width across the edge line at each depth
// beyond it is a neck narrower than the head above it, and the head is round, not a flat cap.
void expect_round_knobs(const std::vector<int>& owner) {
    // owner holds the piece number at each pixel of the picture area. The grid is 6 rows by 8
    // columns of 64-pixel cells, and a knob is followed up to 12 pixels past its edge line.
    constexpr int rows = 6, cols = 8, cell = 64, depth = 12;
    auto at = [&](int x, int y) { return owner[y * fitwell::area_w + x]; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            for (const bool down : {false, true}) {
                // The last row has no neighbour below and the last column none to the right, so
                // each inner edge is visited once, from its upper or left piece.
                if (down ? r + 1 == rows : c + 1 == cols) continue;
                // Pieces are numbered from 1, row by row: r = 1, c = 2 is piece 11, with 12 to its
                // right and 19 below.
                const int near = r * cols + c + 1, far = down ? near + cols : near + 1;
                // width[d]: the knob's width d pixels beyond the edge, whichever way it points.
                int width[depth + 1] = {};
                for (int d = 0; d <= depth; ++d)
                    for (int i = 0; i < cell; ++i) {
                        const int along = (down ? c : r) * cell + i, edge = (down ? r + 1 : c + 1) * cell;
                        // The two pixels lie d steps to either side of the edge. For the right
                        // edge of piece 1, at 64, depth 0 looks at 64 and 63. A knob shows as the
                        // near piece beyond the edge or as the far piece before it, so one test
                        // serves both directions.
                        const int out = edge + d, in = edge - 1 - d;
                        auto owner_at = [&](int across) { return down ? at(along, across) : at(across, along); };
                        width[d] += owner_at(out) == near || owner_at(in) == far;
                    }
                SCOPED_TRACE("the knob below or right of piece " + std::to_string(near));
                // The search for the head starts at depth 1, so head_at is at least 1 and the
                // range searched for the neck, which ends before the head, is never empty.
                const int head_at = static_cast<int>(std::max_element(width + 1, width + depth + 1) - width);
                const int neck_at = static_cast<int>(std::min_element(width, width + head_at) - width);
                // The tip is the last depth of the unbroken run with any width, at most 12.
                int tip = 0;
                while (tip < depth && width[tip + 1] > 0) ++tip;
                // Whole numbers stand in for the ratio 0.7: a head 20 wide allows a neck of 14 at
                // most.
                EXPECT_LE(width[neck_at] * 10, width[head_at] * 7) << "a neck narrower than the head";
                // The head may be at most 1.4 times as wide as the knob is long from neck to tip.
                // With the neck at 2 and the tip at 12 that is 11 depths, so 15 pixels pass and 16
                // fail.
                EXPECT_LE(width[head_at] * 10, (tip - neck_at + 1) * 14) << "a round head, not a flat cap";
            }
}

TEST(FitwellData, NineJigsawsCutIntoFortyEightPiecesThatTileThePicture) {
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(data + "/jigsaw")) {
        ASSERT_TRUE(entry.is_directory()) << entry.path() << ": only jigsaw folders belong here";
        folders.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(folders.size(), 9u) << "a full 3 x 3 chooser";
    EXPECT_FALSE(fs::exists(data + "/tn.png"));
    EXPECT_FALSE(fs::exists(data + "/jigsaw/tn.png")) << "\".\" would be offered";
    for (const std::string& name : folders) {
        SCOPED_TRACE(name);
        const std::string folder = data + "/jigsaw/" + name;
        const std::vector<int> list = read_numbers(folder + "/pieces.txt");
        // The list has four leading numbers, a home centre for each of the 48 pieces and the
        // board's three colour channels. The size is asserted because everything below reads it by
        // fixed index.
        ASSERT_EQ(list.size(), 4u + 96u + 3u);
        EXPECT_EQ(list[0], 6);
        EXPECT_EQ(list[1], 8);
        EXPECT_FALSE(fs::exists(folder + "/1.bmp")) << "it would turn every piece to BMP";
        const test_support::Picture thumbnail = test_support::read_picture(folder + "/tn.png");
        EXPECT_EQ(thumbnail.width, 264);
        EXPECT_EQ(thumbnail.height, 198);
        for (std::uint32_t p : thumbnail.argb) ASSERT_EQ(p >> 24, 255u) << "tn.png is opaque";
        // Each channel must fit in eight bits, or packing the board colour would spill into the
        // neighbouring channel.
        for (int i = 100; i < 103; ++i) {
            EXPECT_GE(list[i], 0);
            EXPECT_LE(list[i], 255);
        }
        const std::uint32_t board = (list[100] << 16) | (list[101] << 8) | list[102];

        // cover counts the pieces that paint each pixel, and owner keeps the number of the last
        // one to do so. The two agree on one piece per pixel only where the count is 1.
        std::vector<int> cover(fitwell::area_w * fitwell::area_h, 0), owner(cover.size(), 0);
        std::vector<std::pair<double, std::uint32_t>> by_light;   // the pieces' pixels, as laid out
        // Piece k has its centre at indices 4 + 2(k - 1) and the next: 4 and 5 for piece 1, 98 and
        // 99 for piece 48, just before the colour at 100.
        for (int k = 1; k <= 48; ++k) {
            const test_support::Picture piece = test_support::read_picture(folder + "/" + std::to_string(k) + ".png");
            ASSERT_GT(piece.width, 0) << k;
            // A piece is at least its 64-pixel cell and at most that plus a 12-pixel knob on both
            // sides, 88.
            EXPECT_LE(piece.width, 88) << k;
            EXPECT_LE(piece.height, 88) << k;
            EXPECT_GE(piece.width, 64) << k;
            EXPECT_GE(piece.height, 64) << k;
            // The centred handle at the home centre: the picture's top-left corner.
            const int left = list[4 + 2 * (k - 1)] - piece.width / 2;
            // Odd sizes truncate: a height of 75 puts the top 37 pixels above the centre.
            const int top = list[5 + 2 * (k - 1)] - piece.height / 2;
            for (int y = 0; y < piece.height; ++y)
                for (int x = 0; x < piece.width; ++x) {
                    const std::uint32_t alpha = piece.at(x, y) >> 24;
                    // Half-transparent edges would make covering a pixel exactly once meaningless,
                    // so a pixel either belongs to the piece or doesn't.
                    ASSERT_TRUE(alpha == 0 || alpha == 255) << k << ": hard alpha";
                    if (alpha == 0) continue;
                    const int px = left + x, py = top + y;
                    // This has to come before the indexing: an x beyond the right side would
                    // otherwise count as a pixel of the next row.
                    ASSERT_TRUE(px >= 0 && py >= 0 && px < fitwell::area_w && py < fitwell::area_h)
                        << "piece " << k << " reaches out of the picture at " << px << ", " << py;
                    ++cover[py * fitwell::area_w + px];
                    owner[py * fitwell::area_w + px] = k;
                    by_light.emplace_back(contrast::relative_luminance(piece.at(x, y) & 0xFFFFFF), piece.at(x, y));
                }
        }
        // A gap counts 0 and an overlap 2 or more, and both are wrong. They are summed so that a
        // bad cut gives one failure with its size instead of one for each pixel.
        int wrong = 0;
        for (int c : cover) wrong += c != 1;
        EXPECT_EQ(wrong, 0) << "pixels of the picture not covered exactly once";
        expect_board_sets_off(board, by_light);
        expect_round_knobs(owner);
    }
}

TEST(FitwellData, TheBackgroundFrameAndSparkleAtTheirSizes) {
    const test_support::Picture background = test_support::read_picture(data + "/images/bgd.jpg");
    EXPECT_EQ(background.width, 1024);
    EXPECT_EQ(background.height, 768);

    const test_support::Picture frame = test_support::read_picture(data + "/images/frame.png");
    ASSERT_EQ(frame.width, 560);
    ASSERT_EQ(frame.height, 432);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            // The opening leaves a 24-pixel border all round, so it measures 512 by 384, the size
            // of 8 by 6 cells of 64.
            const bool opening = x >= 24 && x < 536 && y >= 24 && y < 408;
            ASSERT_EQ(frame.at(x, y) >> 24, opening ? 0u : 255u) << x << ", " << y;
        }

    const test_support::Picture sparkle = test_support::read_picture(data + "/images/sparkle.png");
    ASSERT_EQ(sparkle.width, 128);
    ASSERT_EQ(sparkle.height, 128);
    int opaque = 0;
    for (std::uint32_t p : sparkle.argb) {
        ASSERT_TRUE((p >> 24) == 0 || (p >> 24) == 255) << "hard alpha";
        opaque += (p >> 24) == 255;
    }
    EXPECT_EQ(sparkle.at(64, 64) >> 24, 255u) << "the heart";
    EXPECT_EQ(sparkle.at(64, 12) >> 24, 255u) << "the top point";
    EXPECT_EQ(sparkle.at(20, 20) >> 24, 0u) << "between the points";
    // The limit is 5461 of 16384 pixels, so a filled square, disc or diamond fails and only a slim
    // star passes.
    EXPECT_LT(opaque, 128 * 128 / 3);
}

TEST(FitwellData, TheMusicIsAStereoTuneOfTwelveToTwentySeconds) {
    OggVorbis_File file;
    // The open is asserted because the calls below need a valid file. Passing -1 to ov_time_total
    // asks for the length of the whole file, and ov_clear closes it at the end.
    ASSERT_EQ(ov_fopen((data + "/sounds/music.ogg").c_str(), &file), 0);
    EXPECT_EQ(ov_info(&file, -1)->channels, 2);
    const double seconds = ov_time_total(&file, -1);
    EXPECT_GE(seconds, 12);
    EXPECT_LE(seconds, 20);
    ov_clear(&file);
}

// These names are relative to the data folder, unlike the full paths the other tests build from
// data.
TEST(FitwellData, EachFileTheGameNeedsEndsItWhenMissing) {
    required_files::expect_each_ends_the_program(
        fitwell::main_program, {"images/frame.png", "images/sparkle.png", "sounds/music.ogg", "images/bgd.jpg"});
}

}  // namespace

// Fitwell plays its own unchecked click and none of the shared effects: it starts without any.
TEST(FitwellSoundEffects, OnlyThoseItPlaysAreRequired) {
    // The empty list means that no shared effect may stop the program when it is missing.
    required_files::expect_only_its_effects_required(fitwell::main_program, {});
}
