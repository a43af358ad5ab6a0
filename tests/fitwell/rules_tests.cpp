// Fitwell's rules on a 6 x 8 fixture: the fit tolerance on either axis, joins with several
// neighbours and groups, the group numbers, a drop that fits nothing, the pile's order; and the
// trays' places for pieces of equal, odd and uneven sizes.
#include "fitwell.h"
#include "headless.h"
#include "fitwell/fixtures.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fitwell::pieces;
using fitwell_test::put;

class FitwellRules : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        StartRuntimeModule();
        StartAudioModule();
        fitwell_test::lay_grid();
    }
    // Piece k dropped where it lies.
    static void drop(int k) {
        fitwell::carried_piece = k;
        fitwell::snap_dropped_piece();
    }
    static int sparkles() { return ListLength(fitwell::sparkles); }
    static int clicks() { return test_support::count_sound("click"); }
};

TEST_F(FitwellRules, NeighboursFitWithinTheToleranceOnBothAxes) {
    struct Row {
        int dx, dy;
        bool joins;
    };
    const Row rows[] = {{45, 45, true}, {-45, -45, true}, {46, 0, false}, {0, 46, false},
                        {-46, 10, false}, {10, -46, false}, {0, 0, true}};
    ASSERT_EQ(fitwell::snap_tolerance, 46);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.dx) + ", " + std::to_string(row.dy));
        fitwell_test::lay_grid();
        put(1, 0, 0);
        put(2, row.dx, row.dy);   // the east neighbour of 1
        drop(2);
        EXPECT_EQ(pieces[2].gp != 0, row.joins);
        EXPECT_EQ(pieces[1].gp, pieces[2].gp);
        if (row.joins) {
            EXPECT_EQ(pieces[1].x, pieces[1].x0) << "the neighbour keeps its place";
            EXPECT_EQ(pieces[2].x, pieces[2].x0) << "the dropped piece lines up on it";
            EXPECT_EQ(pieces[2].y, pieces[2].y0);
        } else {
            EXPECT_EQ(pieces[2].x, pieces[2].x0 + row.dx) << "a drop that fits nothing stays put";
            EXPECT_EQ(pieces[2].y, pieces[2].y0 + row.dy);
        }
    }
}

TEST_F(FitwellRules, ADropFittingNorthAndEastMakesOneGroupOfThree) {
    put(2, 0, 0);      // north of 10
    put(11, 30, -20);  // east of 10
    put(10, 20, 10);
    fitwell::next_group = 4;
    drop(10);
    for (int k : {2, 10, 11}) EXPECT_EQ(pieces[k].gp, 5) << k;
    EXPECT_EQ(fitwell::next_group, 5);
    for (int k : {2, 10, 11}) {
        EXPECT_EQ(pieces[k].x, pieces[k].x0) << "lined up on the north neighbour: " << k;
        EXPECT_EQ(pieces[k].y, pieces[k].y0) << k;
    }
    EXPECT_EQ(clicks(), 2);
    ASSERT_EQ(sparkles(), 2);
    // Each sparkle refers to the joined pieces themselves, not to copies of them.
    const auto first = *fitwell::sparkles.begin();
    EXPECT_EQ(first->p1, &pieces[10]);
    EXPECT_EQ(first->p2, &pieces[2]);
}

TEST_F(FitwellRules, TwoContactsWithOneGroupGiveOneGroupTwoClicksTwoSparkles) {
    for (int k : {1, 2, 9}) {   // one group, lying 20 right of home
        put(k, 20, 0);
        pieces[k].gp = 1;
    }
    fitwell::next_group = 1;
    put(10, 25, 5);   // fits its north (2) and its west (9)
    drop(10);
    for (int k : {1, 2, 9, 10}) EXPECT_EQ(pieces[k].gp, 2) << k;
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(sparkles(), 2);
    for (int k : {1, 2, 9, 10}) EXPECT_EQ(pieces[k].x, pieces[k].x0 + 20) << k;
}

TEST_F(FitwellRules, AGroupDroppedOntoTwoGroupsMergesAllThreeOnTheFirstFit) {
    // Carried: 10 and 11 (group 1). Group 2: 2 and 3, north of them; group 3: 19 and 20, south
    // of 11 only by 19. The first fit, in member and direction order, is 10's north: 2.
    for (int k : {10, 11}) {
        put(k, 300, 200);
        pieces[k].gp = 1;
    }
    for (int k : {2, 3}) {
        put(k, 310, 205);
        pieces[k].gp = 2;
    }
    for (int k : {19, 20}) {
        put(k, 280, 190);
        pieces[k].gp = 3;
    }
    fitwell::next_group = 3;
    drop(10);
    for (int k : {2, 3, 10, 11, 19, 20}) {
        EXPECT_EQ(pieces[k].gp, 4) << k;
        EXPECT_EQ(pieces[k].x, pieces[k].x0 + 310) << "aligned on piece 2: " << k;
        EXPECT_EQ(pieces[k].y, pieces[k].y0 + 205) << k;
    }
    // 10 north (2), 11 north (3), 11 south (19): three contacts.
    EXPECT_EQ(clicks(), 3);
    EXPECT_EQ(sparkles(), 3);
}

TEST_F(FitwellRules, GroupNumbersCountJoinsEvenWhenTheSecondMergesIntoTheFirst) {
    put(1, 0, 0);
    put(2, 5, 5);
    drop(2);
    EXPECT_EQ(pieces[1].gp, 1);
    EXPECT_EQ(pieces[2].gp, 1);
    put(3, 3, -4);
    drop(3);
    for (int k : {1, 2, 3}) EXPECT_EQ(pieces[k].gp, 2) << k;
    EXPECT_EQ(fitwell::next_group, 2);
    EXPECT_EQ(fitwell::all_pieces_joined(), 0);
}

TEST_F(FitwellRules, RaisingPutsThePieceOrItsGroupOnTopInNumberOrder) {
    for (int k : {30, 5, 17}) pieces[k].gp = 7;
    fitwell::raise_piece(20);
    EXPECT_EQ(fitwell::stacking_order[48], 20);
    EXPECT_EQ(fitwell::stacking_order[20], 21) << "the pieces above moved down one";
    EXPECT_EQ(fitwell::stacking_order[19], 19);
    fitwell::raise_piece_or_group(30);
    EXPECT_EQ(fitwell::stacking_order[46], 5);
    EXPECT_EQ(fitwell::stacking_order[47], 17);
    EXPECT_EQ(fitwell::stacking_order[48], 30);
    EXPECT_EQ(fitwell::stacking_order[45], 20);
    std::vector<int> seen(49, 0);
    for (int slot = 1; slot <= 48; ++slot) ++seen[fitwell::stacking_order[slot]];
    for (int k = 1; k <= 48; ++k) EXPECT_EQ(seen[k], 1) << k;
}

TEST_F(FitwellRules, NeighbourLinksAndTheGridsEdges) {
    EXPECT_EQ(fitwell::piece_number_at(0, 3), 0);
    EXPECT_EQ(fitwell::piece_number_at(2, 9), 0);
    EXPECT_EQ(fitwell::piece_number_at(7, 1), 0);
    EXPECT_EQ(fitwell::piece_number_at(6, 8), 48);
    EXPECT_EQ(pieces[9].n, 1);
    EXPECT_EQ(pieces[9].e, 10);
    EXPECT_EQ(pieces[9].w, 0);
    EXPECT_EQ(pieces[9].s, 17);
}

// ---- Trays ------------------------------------------------------------------------------------

class FitwellTrays : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        StartRuntimeModule();
        StartGraphicsModule();
        fitwell_test::lay_grid();
    }
    static void sizes(int w, int h) {
        for (int k = 1; k <= 48; ++k) pieces[k].img = CreateBlankImage(w, h, 1, 0);
    }
    struct Centre {
        int position, x, y;
    };
    static void expect(const std::vector<Centre>& centres) {
        fitwell::arrange_trays();
        for (const Centre& c : centres) {
            const fitwell::piece_type& p = pieces[fitwell::stacking_order[c.position]];
            EXPECT_EQ(p.x, c.x) << "position " << c.position;
            EXPECT_EQ(p.y, c.y) << "position " << c.position;
        }
    }
};

TEST_F(FitwellTrays, SixtyByFiftyPiecesLieAtTheTablesCentres) {
    sizes(60, 50);
    std::vector<Centre> centres;
    const int right_y[] = {220, 273, 326, 379};
    for (int i = 0; i < 4; ++i) {
        centres.push_back({1 + i, 811, right_y[i]});
        centres.push_back({5 + i, 871, right_y[i]});
    }
    for (int i = 0; i < 8; ++i) {
        centres.push_back({9 + i, 299 + 63 * i, 25});
        centres.push_back({17 + i, 299 + 63 * i, 75});
    }
    for (int i = 0; i < 10; ++i) {
        centres.push_back({25 + i, 90 + 63 * i, 601});
        centres.push_back({35 + i, 90 + 63 * i, 651});
    }
    for (int i = 0; i < 4; ++i) centres.push_back({45 + i, 130, 230 + 53 * i});
    expect(centres);
}

// Odd sizes: the right tray steps by the whole height, the others by twice its half.
TEST_F(FitwellTrays, OddSizesStepByTheirHalvesExceptDownTheRightTray) {
    sizes(61, 51);
    expect({{1, 811, 220}, {2, 811, 274}, {5, 872, 220}, {9, 299, 25}, {10, 362, 25}, {17, 299, 76},
            {25, 90, 601}, {26, 153, 601}, {35, 90, 652}, {45, 130, 230}, {46, 130, 283}});
}

TEST_F(FitwellTrays, AWideOrTallPieceMovesTheSecondColumnOrRow) {
    sizes(60, 50);
    pieces[3].img = CreateBlankImage(88, 50, 1, 0);    // the right tray's first column
    pieces[12].img = CreateBlankImage(60, 88, 1, 0);   // the top tray's first row
    pieces[30].img = CreateBlankImage(60, 80, 1, 0);   // the bottom tray's first row
    pieces[40].img = CreateBlankImage(60, 88, 1, 0);   // the bottom tray's second row: no effect
    expect({{5, 899, 220}, {4, 811, 379}, {17, 299, 113}, {24, 740, 113}, {35, 90, 681}, {44, 657, 681}});
}

}  // namespace
