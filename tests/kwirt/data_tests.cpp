// Kwirt's generated pictures: every file at its size, pieces opaque on whole cells only and
// never pure black, glows fading out before their edge, and in every puzzle the loaded pieces,
// turned and mirrored by the game's own copies, covering the board exactly once.
#include "framework.h"
#include "headless.h"
#include "kwirt.h"
#include "board.h"
#include "drawn.h"
#include "pictures.h"
#include "required_files.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using test_support::read_picture;

int alpha(std::uint32_t p) { return p >> 24; }
int red(std::uint32_t p) { return (p >> 16) & 255; }
int green(std::uint32_t p) { return (p >> 8) & 255; }
int blue(std::uint32_t p) { return p & 255; }

class KwirtPictures : public test_support::DrawnPictures {};

std::string piece_path(int k) { return "images/kwirt/" + std::to_string(k) + ".png"; }

TEST_F(KwirtPictures, PiecesAreOpaqueOnWholeCellsAndNeverPureBlack) {
    for (int k = 1; k <= kwirt::piece_count; ++k) {
        const auto piece = read_picture(piece_path(k));
        ASSERT_EQ(piece.width, kwirt::piece_sizes[k][0]) << "piece " << k;
        ASSERT_EQ(piece.height, kwirt::piece_sizes[k][1]) << "piece " << k;
        int opaque_cells = 0;
        for (int cy = 0; cy < piece.height; cy += kwirt::cell_size)
            for (int cx = 0; cx < piece.width; cx += kwirt::cell_size) {
                const int first = alpha(piece.at(cx, cy));
                ASSERT_TRUE(first == 0 || first == 255) << "piece " << k << " at " << cx << "," << cy;
                for (int y = cy; y < cy + kwirt::cell_size; ++y)
                    for (int x = cx; x < cx + kwirt::cell_size; ++x) {
                        ASSERT_EQ(alpha(piece.at(x, y)), first) << "piece " << k << ": cell at " << cx
                                                                << "," << cy << " is not whole at " << x
                                                                << "," << y;
                        if (first == 255) {
                            ASSERT_NE(piece.at(x, y) & 0xFFFFFF, 0u) << "piece " << k << ": pure black";
                        }
                    }
                opaque_cells += first == 255;
            }
        // The top-left cell of every piece's picture is part of the piece.
        EXPECT_EQ(alpha(piece.at(0, 0)), 255) << "piece " << k;
        EXPECT_GT(opaque_cells, 0) << "piece " << k;
    }
}

TEST_F(KwirtPictures, GlowsHaloTheShapeAndFadeOutBeforeTheirEdge) {
    for (int k = 1; k <= kwirt::piece_count; ++k) {
        const auto glow = read_picture("images/kwirt/glow/" + std::to_string(k) + ".png");
        ASSERT_EQ(glow.width, kwirt::piece_sizes[k][0] + 2 * kwirt::glow_dx) << "glow " << k;
        ASSERT_EQ(glow.height, kwirt::piece_sizes[k][1] + 2 * kwirt::glow_dy) << "glow " << k;
        for (int x = 0; x < glow.width; ++x) {
            EXPECT_EQ(alpha(glow.at(x, 0)), 0) << "glow " << k;
            EXPECT_EQ(alpha(glow.at(x, glow.height - 1)), 0) << "glow " << k;
        }
        for (int y = 0; y < glow.height; ++y) {
            EXPECT_EQ(alpha(glow.at(0, y)), 0) << "glow " << k;
            EXPECT_EQ(alpha(glow.at(glow.width - 1, y)), 0) << "glow " << k;
        }
        // A light wash in the middle of the top-left cell, a strong halo just outside its top.
        const int cx = kwirt::glow_dx + kwirt::cell_size / 2, cy = kwirt::glow_dy + kwirt::cell_size / 2;
        EXPECT_NEAR(alpha(glow.at(cx, cy)), 90, 15) << "glow " << k;
        const std::uint32_t halo = glow.at(cx, kwirt::glow_dy - 1);
        EXPECT_NEAR(alpha(halo), 200, 30) << "glow " << k;
        // Warm gold: more red than green, more green than blue.
        EXPECT_GT(red(halo), green(halo)) << "glow " << k;
        EXPECT_GT(green(halo), blue(halo)) << "glow " << k;
    }
}

TEST_F(KwirtPictures, FrameAndFinishedPicturesAreOpaqueAtTheirSizes) {
    struct File {
        std::string path;
        int w, h;
    };
    std::vector<File> files{{"images/kwirt/frame.png", 340, 340}};
    for (int n = 1; n <= kwirt::puzzle_count; ++n)
        files.push_back({"images/kwirt/soln/" + std::to_string(n) + ".png", 160, 160});
    for (const File& file : files) {
        const auto picture = read_picture(file.path);
        ASSERT_EQ(picture.width, file.w) << file.path;
        ASSERT_EQ(picture.height, file.h) << file.path;
        int not_opaque = 0, black = 0;
        for (std::uint32_t p : picture.argb) {
            not_opaque += alpha(p) != 255;
            black += (p & 0xFFFFFF) == 0;
        }
        EXPECT_EQ(not_opaque, 0) << file.path;
        EXPECT_EQ(black, 0) << file.path;
    }
}

// The real start-up on the fixed full screen, then every puzzle loaded in turn as "next
// puzzle" would, each of puzzles 1 to 4 right after one of 5 or more: the pieces, turned and
// mirrored by the game's own copies, cover the board once and show its finished picture.
TEST(KwirtBoard, EveryPuzzleCoversTheBoardOnceShowsItsPictureAndStartsWithOnePieceInPlace) {
    headless::reset();
    headless::set_display_modes({{800, 600, 32, 60}});
    headless::queue_random({1});
    headless::wait(100);
    ASSERT_EQ(scenario::run_main_program(kwirt::main_program).ending,
              headless::Ending::script_used_up);

    const int in_place[kwirt::puzzle_count + 1] = {0, 3, 7, 5, 10, 2, 6, 1, 8, 9, 4};
    for (int n : {5, 1, 6, 2, 7, 3, 8, 4, 9, 10}) {
        kwirt::puzzle_number = n;
        kwirt::load_puzzle();
        const std::vector<int> cover = kwirt_board::board_cover();
        int uncovered = 0, twice = 0;
        for (int c : cover) {
            uncovered += c == 0;
            twice += c > 1;
        }
        EXPECT_EQ(uncovered, 0) << "puzzle " << n;
        EXPECT_EQ(twice, 0) << "puzzle " << n;
        EXPECT_EQ(kwirt::placed_count, 0) << "puzzle " << n;
        // The finished picture is that board at half size.
        const std::vector<std::uint32_t> board = kwirt_board::finished_board();
        const auto picture = read_picture("images/kwirt/soln/" + std::to_string(n) + ".png");
        ASSERT_EQ(picture.width, 160);
        int unlike = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x) {
                int mean[3] = {0, 0, 0};
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i) {
                        const std::uint32_t p = board[size_t(2 * y + j) * 320 + 2 * x + i];
                        mean[0] += red(p);
                        mean[1] += green(p);
                        mean[2] += blue(p);
                    }
                const std::uint32_t q = picture.at(x, y);
                if (std::abs(mean[0] / 4 - red(q)) > 2 || std::abs(mean[1] / 4 - green(q)) > 2 ||
                    std::abs(mean[2] / 4 - blue(q)) > 2)
                    ++unlike;
            }
        EXPECT_EQ(unlike, 0) << "puzzle " << n << ": the finished picture is not the board";
        for (int k = 1; k <= kwirt::piece_count; ++k) {
            const kwirt::piece_type& piece = kwirt::pieces[k];
            EXPECT_EQ(piece.locked, k == in_place[n] ? 1 : 0) << "puzzle " << n << " piece " << k;
            if (k == in_place[n]) {
                EXPECT_EQ(piece.x, kwirt::board_x) << "puzzle " << n;
                EXPECT_EQ(piece.y, kwirt::board_y) << "puzzle " << n;
            }
            if (piece.locked == 0) {
                // Scattered fully on screen, 15 pixels clear of the board; on the left below
                // the finished picture.
                const int w = GetImageWidth(piece.img), h = GetImageHeight(piece.img);
                const bool left = piece.x + w <= kwirt::board_x - 15;
                EXPECT_TRUE(left || piece.x >= kwirt::board_x + 320 + 15) << "puzzle " << n << " piece " << k;
                EXPECT_GE(piece.x, 15);
                EXPECT_LE(piece.x + w, 785);
                EXPECT_GE(piece.y, left ? 185 : 15) << "puzzle " << n << " piece " << k;
                EXPECT_LE(piece.y + h, 585);
            }
            const int code = n <= 4 ? 0 : kwirt::transform_table[n][k];
            EXPECT_EQ(piece.transform, code) << "puzzle " << n << " piece " << k;
        }
    }
}

}  // namespace

TEST(KwirtData, EachPictureIsRequired) {
    std::vector<std::string> files{"images/kwirt/frame.png"};
    for (int k = 1; k <= kwirt::piece_count; ++k) {
        files.push_back("images/kwirt/" + std::to_string(k) + ".png");
        files.push_back("images/kwirt/glow/" + std::to_string(k) + ".png");
    }
    required_files::expect_each_ends_the_program(kwirt::main_program, files);
}

// The sound effects Kwirt plays stop it at the start when missing; it never opens the others.
TEST(KwirtSoundEffects, OnlyThoseItPlaysAreRequired) {
    required_files::expect_only_its_effects_required(kwirt::main_program, {"sounds/click.wav", "sounds/chimes.wav", "sounds/magic.wav"});
}
