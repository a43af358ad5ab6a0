// Numbrook's rules on hand-made boards: which tiles may touch, which targets a placement
// removes, the seven outcomes of putting a tile down, picking up, and the deal.
#include "framework.h"
#include "headless.h"
#include "numbrook.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace numbrook;

namespace {

struct Cell {
    int row, column, value;
};

void clear_board() {
    for (auto& row : board_cells)
        for (int& cell : row) cell = 0;
}

void lay(const std::vector<Cell>& cells) {
    clear_board();
    for (const Cell& c : cells) board_cells[c.row][c.column] = c.value;
}

// The numbers that may go at (row, column) on the board laid.
std::vector<int> fitting(int row, int column) {
    std::vector<int> numbers;
    for (int n = 1; n <= 9; ++n)
        if (can_place_tile(row, column, n) == 1) numbers.push_back(n);
    return numbers;
}

TEST(NumbrookRule, TouchingTilesRunInOrder) {
    struct Row {
        const char* what;
        std::vector<Cell> board;
        std::vector<int> fits;   // the numbers that may go at (4, 4)
    };
    const Row rows[] = {
        {"9 on the left: 1 fits (and 9)", {{4, 3, 9}}, {1, 9}},
        {"1 on the left: 1 and 2, never 9", {{4, 3, 1}}, {1, 2}},
        {"4 below: 3 and 4", {{5, 4, 4}}, {3, 4}},
        {"4 above: 4 and 5", {{3, 4, 4}}, {4, 5}},
        {"9 on the right: 8 and 9", {{4, 5, 9}}, {8, 9}},
        {"1 on the right: 1 and 9", {{4, 5, 1}}, {1, 9}},
        {"fits the left neighbour, not the one below", {{4, 3, 3}, {5, 4, 3}}, {3}},
        {"between 3 and 5 only 4", {{4, 3, 3}, {4, 5, 5}}, {4}},
        {"between 8 and 1 only 9", {{4, 3, 8}, {4, 5, 1}}, {9}},
        {"diagonals play no part", {{3, 3, 5}, {5, 5, 5}}, {}},
        {"only targets and empty cells around", {{4, 3, 15}, {3, 4, 12}, {5, 4, 19}}, {}},
        {"a target beside a tile is ignored", {{4, 3, 6}, {4, 5, 11}}, {6, 7}},
    };
    for (const Row& row : rows) {
        lay(row.board);
        EXPECT_EQ(fitting(4, 4), row.fits) << row.what;
    }
    // A corner cell reads the border as empty.
    lay({{1, 2, 5}});
    EXPECT_EQ(fitting(1, 1), (std::vector<int>{4, 5})) << "corner with a 5 on its right";
    lay({});
    EXPECT_EQ(fitting(8, 8), std::vector<int>{}) << "a lone corner cell";
}

TEST(NumbrookRule, APlacementRemovesTheTargetsNextToItThatCanNoLongerBeMet) {
    struct Row {
        const char* what;
        std::vector<Cell> board;   // the tile just placed is at (4, 4)
        std::vector<Cell> after;   // cells to check afterwards
    };
    const Row rows[] = {
        {"a 5 left of the target 7 removes it", {{4, 4, 5}, {4, 5, 17}}, {{4, 5, 0}}},
        {"a 6 left of the target 7 keeps it", {{4, 4, 6}, {4, 5, 17}}, {{4, 5, 17}}},
        {"a 6 keeps it, but a 6 below the target removes it",
         {{4, 4, 6}, {4, 5, 17}, {5, 5, 6}},
         {{4, 5, 0}, {5, 5, 6}}},
        {"all four sides at once",
         {{4, 4, 5}, {3, 4, 13}, {4, 5, 18}, {5, 4, 14}, {4, 3, 17}},
         {{3, 4, 0}, {4, 5, 0}, {5, 4, 0}, {4, 3, 0}}},
        {"targets that still fit stay",
         {{4, 4, 5}, {3, 4, 14}, {4, 5, 15}, {5, 4, 16}, {4, 3, 15}},
         {{3, 4, 14}, {4, 5, 15}, {5, 4, 16}, {4, 3, 15}}},
        {"targets further away and placed tiles stay",
         {{4, 4, 5}, {4, 6, 19}, {5, 5, 12}, {4, 5, 9}},
         {{4, 6, 19}, {5, 5, 12}, {4, 5, 9}}},
    };
    for (const Row& row : rows) {
        lay(row.board);
        prune_targets(4, 4);
        for (const Cell& c : row.after)
            EXPECT_EQ(board_cells[c.row][c.column], c.value) << row.what << " at " << c.row << "," << c.column;
        EXPECT_EQ(board_cells[4][4], row.board[0].value) << row.what << ": the placed tile stays";
    }
}

class NumbrookTable : public test_support::StartedGame<start_numbrook> {
protected:
    static std::vector<std::string> sounds_since(size_t before) {
        const auto all = headless::sounds_started();
        return {all.begin() + static_cast<long>(before), all.end()};
    }
};

TEST_F(NumbrookTable, PuttingATileDownHasSevenOutcomes) {
    struct Row {
        const char* what;
        std::vector<Cell> board;
        int first;            // first_move before the drop
        int tile;             // the carried number
        int row, column;      // where its centre lands; row 0: over the piles
        std::vector<Cell> after;
        int still_held;       // 1 when the tile stays carried
        int score;            // numbrook_score afterwards (from 0)
        std::vector<std::string> sounds;
        int pile_gain;        // tiles back on the carried tile's pile
    };
    const Row rows[] = {
        {"the first move goes anywhere", {}, 1, 4, 6, 6, {{6, 6, 4}}, 0, 0, {}, 0},
        {"the first move may score on its own target", {{2, 2, 14}}, 1, 4, 2, 2, {{2, 2, 4}}, 0, 4,
         {"sounds/magic.wav"}, 0},
        {"over the piles the tile goes home silently", {{4, 4, 5}}, 0, 7, 0, 0, {{4, 4, 5}}, 0, 0, {}, 1},
        {"on a placed tile: beep, still carried", {{4, 4, 5}}, 0, 5, 4, 4, {{4, 4, 5}}, 1, 0,
         {"sounds/beep.wav"}, 0},
        {"an empty cell that fits: placed, and the targets it spoils go",
         {{4, 4, 5}, {4, 6, 18}}, 0, 6, 4, 5, {{4, 5, 6}, {4, 6, 0}}, 0, 0, {}, 0},
        {"an empty cell touching nothing: beep", {{4, 4, 5}}, 0, 5, 7, 7, {{7, 7, 0}}, 1, 0,
         {"sounds/beep.wav"}, 0},
        {"an empty cell out of order: beep", {{4, 4, 5}}, 0, 7, 4, 5, {{4, 5, 0}}, 1, 0,
         {"sounds/beep.wav"}, 0},
        {"its own target: scores, magic, and the spoilt targets go",
         {{4, 4, 6}, {4, 5, 17}, {3, 5, 11}}, 0, 7, 4, 5, {{4, 5, 7}, {3, 5, 0}}, 0, 7,
         {"sounds/magic.wav"}, 0},
        {"another number's target: covered, nothing else happens",
         {{4, 4, 6}, {4, 5, 16}, {3, 5, 11}}, 0, 7, 4, 5, {{4, 5, 7}, {3, 5, 11}}, 0, 0, {}, 0},
        {"a target where the tile does not fit: beep", {{4, 4, 6}, {4, 5, 19}}, 0, 9, 4, 5,
         {{4, 5, 19}}, 1, 0, {"sounds/beep.wav"}, 0},
    };
    for (const Row& row : rows) {
        lay(row.board);
        for (int i = 1; i <= 9; ++i) tile_piles[i]->n = 8;
        tile_piles[row.tile]->n = 7;
        first_move = row.first;
        numbrook_score = 0;
        held_tile = row.tile;
        grab_dx = 12;
        grab_dy = 20;
        // The pointer that puts the tile's centre in the middle of the cell, or over pile 2.
        const int cx = row.row == 0 ? 100 : cell_x(row.column) + 27;
        const int cy = row.row == 0 ? 80 : cell_y(row.row) + 27;
        point_at(cx + grab_dx - 28, cy + grab_dy - 28);
        const size_t sounds_before = headless::sounds_started().size();
        const int frames_before = headless::frames_presented();
        const int clock_before = headless::now();
        headless::run([] { numbrook_board_click(); });
        for (const Cell& c : row.after)
            EXPECT_EQ(board_cells[c.row][c.column], c.value) << row.what << " at " << c.row << "," << c.column;
        EXPECT_EQ(held_tile, row.still_held ? row.tile : 0) << row.what;
        EXPECT_EQ(numbrook_score, row.score) << row.what;
        EXPECT_EQ(sounds_since(sounds_before), row.sounds) << row.what;
        EXPECT_EQ(tile_piles[row.tile]->n, 7 + row.pile_gain) << row.what;
        const bool placed = !row.still_held && row.row != 0;
        EXPECT_EQ(first_move, placed ? 0 : row.first) << row.what;
        // A score shows its glow frame and holds it for half a second.
        if (row.score > 0) {
            EXPECT_EQ(headless::frames_presented(), frames_before + 1) << row.what;
            EXPECT_GE(headless::now() - clock_before, 500) << row.what;
        } else {
            EXPECT_EQ(headless::frames_presented(), frames_before) << row.what;
        }
    }
}

TEST_F(NumbrookTable, TheGlowFrameShowsTheScoreAndTheGlowOverTheCell) {
    lay({{4, 4, 6}, {4, 5, 17}});
    for (int i = 1; i <= 9; ++i) tile_piles[i]->n = 8;
    first_move = 0;
    numbrook_score = 0;
    held_tile = 7;
    grab_dx = grab_dy = 28;
    point_at(cell_x(5) + 28, cell_y(4) + 28);
    headless::run([] { numbrook_board_click(); });
    const headless::Frame glow_frame = headless::last_frame();
    // Drawn again without the glow, the same place is darker: the glow lights it.
    headless::run([] {
        numbrook_draw_screen();
        PresentFrame(0);
    });
    const headless::Frame plain = headless::last_frame();
    // The warm glow yellows what lies round the cell, and fades out before its picture's edge.
    auto blue = [](std::uint32_t p) { return static_cast<int>(p & 255); };
    const int near_x = cell_x(5) - 8, edge_x = cell_x(5) - 29, y = cell_y(4) + 27;
    EXPECT_LT(blue(glow_frame.at(near_x, y)), blue(plain.at(near_x, y)) - 30);
    EXPECT_NEAR(blue(glow_frame.at(edge_x, y)), blue(plain.at(edge_x, y)), 8);
    // The new score shows in the glow frame already.
    int yellow = 0;
    for (int y = 513; y < 598; ++y)
        for (int x = 651; x < 790; ++x) {
            const std::uint32_t p = glow_frame.at(x, y);
            yellow += ((p >> 16) & 255) == 255 && ((p >> 8) & 255) == 255 && (p & 255) == 192;
        }
    EXPECT_GT(yellow, 50);
}

TEST_F(NumbrookTable, OnlyAPilesTopTileCanBeTaken) {
    headless::run([] {
        numbrook_new_round();
        numbrook_draw_screen();   // the drawing writes where each pile's top tile lies
    });
    const int top_x = pile_x + fan_dx * 7, top_y = pile_y + pile_step * 2 + fan_dy * 7;
    EXPECT_EQ(tile_piles[3]->x, top_x);
    EXPECT_EQ(tile_piles[3]->y, top_y);
    point_at(pile_x + 5, pile_y + pile_step * 2 + 30);   // the first tile, left of the top one
    headless::run([] { numbrook_board_click(); });
    EXPECT_EQ(held_tile, 0);
    point_at(top_x + 40, top_y + 50);
    headless::run([] { numbrook_board_click(); });
    EXPECT_EQ(held_tile, 3);
    EXPECT_EQ(tile_piles[3]->n, 7);
    EXPECT_EQ(grab_dx, 40);
    EXPECT_EQ(grab_dy, 50);
    // An empty pile cannot be clicked even where its last tile was drawn.
    held_tile = 0;
    tile_piles[5]->n = 0;
    point_at(tile_piles[5]->x + 10, tile_piles[5]->y + 10);
    headless::run([] { numbrook_board_click(); });
    EXPECT_EQ(held_tile, 0);
}

int target_sum() {
    int sum = 0;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            if (board_cells[r][c] > 10) sum += board_cells[r][c] - 10;
    return sum;
}

TEST_F(NumbrookTable, EveryDealPassesTheLimitByLessThanATarget) {
    for (int seed = 1; seed <= 300; ++seed) {
        held_tile = 4;
        numbrook_score = 9;
        first_move = 0;
        lay({{3, 3, 5}});
        SeedRandom(seed);
        numbrook_new_round();
        const int sum = target_sum();
        EXPECT_GE(sum, 121) << "seed " << seed;
        EXPECT_LE(sum, 129) << "seed " << seed;
        for (int i = 0; i <= 9; ++i)
            EXPECT_TRUE(board_cells[0][i] == 0 && board_cells[9][i] == 0 && board_cells[i][0] == 0 &&
                        board_cells[i][9] == 0)
                << "seed " << seed;
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c) ASSERT_TRUE(board_cells[r][c] == 0 || board_cells[r][c] > 10);
        for (int i = 1; i <= 9; ++i) EXPECT_EQ(tile_piles[i]->n, 8);
        EXPECT_EQ(held_tile, 0);
        EXPECT_EQ(first_move, 1);
        EXPECT_EQ(numbrook_score, 0);
    }
}

TEST_F(NumbrookTable, TheDealDrawsForEveryCellVisitedAndStopsAtOnceOverTheLimit) {
    // Sweep one: a 9 on every other cell of row 1, none in rows 2 to 7, a 9 on every cell of row 8.
    std::vector<int> draws;
    for (int c = 1; c <= 8; ++c) {
        if (c % 2 == 1) draws.insert(draws.end(), {1, 9});
        else draws.push_back(7);
    }
    for (int k = 0; k < 8 * 6; ++k) draws.push_back(5);
    for (int c = 1; c <= 8; ++c) draws.insert(draws.end(), {2, 9});
    // Sweep two: a dealt cell still draws d, and a low d there draws no number; the free cells
    // (1, 2) and (1, 4) take two more 9s, and the second passes the limit.
    draws.insert(draws.end(), {7, 1, 9, 1, 1, 9});
    headless::queue_random(draws);
    headless::run([] { numbrook_new_round(); });
    EXPECT_EQ(target_sum(), 4 * 9 + 8 * 9 + 2 * 9);
    EXPECT_EQ(board_cells[1][2], 19);
    EXPECT_EQ(board_cells[1][4], 19);
    EXPECT_EQ(board_cells[1][6], 0) << "the deal ends at once";
    EXPECT_EQ(board_cells[8][8], 19);
    EXPECT_EQ(board_cells[2][1], 0);
}

TEST_F(NumbrookTable, ABoardFullOfTargetsUnderTheLimitEndsTheDeal) {
    std::vector<int> draws;
    for (int k = 0; k < 64; ++k) draws.insert(draws.end(), {1, 1});
    headless::queue_random(draws);
    held_tile = 2;
    numbrook_score = 5;
    first_move = 0;
    const auto result = headless::run([] { numbrook_new_round(); });
    EXPECT_EQ(result.ending, headless::Ending::returned);
    EXPECT_EQ(target_sum(), 64);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) EXPECT_EQ(board_cells[r][c], 11);
    EXPECT_EQ(held_tile, 0);
    EXPECT_EQ(numbrook_score, 0);
    EXPECT_EQ(first_move, 1);
}

}  // namespace
