// Ductory's rules: the route generator over many seeds and scripted draws, and the laying of
// pieces along hand-made and generated routes.
#include "ductory.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace ductory;

namespace {

using Cell = std::pair<int, int>;

// Both ends lie in the border columns, beside the first and last playing cells, so a route enters
// (1, 1) moving right and leaves its last cell moving right.
constexpr Cell start_cell{1, 0};
constexpr Cell finish_cell{path_rows, path_cols + 1};

// The grid as the generator leaves it before the walk: border -1, playing area 0.
void clear_grid() {
    // The two extra rows and columns are the border ring, so a neighbour of a playing cell can be
    // looked up without a bounds check.
    for (int r = 0; r < path_rows + 2; ++r)
        for (int c = 0; c < path_cols + 2; ++c)
            path_grid[r][c] = r >= 1 && r <= path_rows && c >= 1 && c <= path_cols ? 0 : -1;
}

bool in_play(int r, int c) { return r >= 1 && r <= path_rows && c >= 1 && c <= path_cols; }

// Up, down, left, right: the same order as the draws 1 to 4 that the scripted walks below queue.
const Cell steps[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// The route read back from the grid, from (1, 1) on through the empty cells. Fails the test when
// the empty cells do not form one simple chain that no two cells touch but in sequence.
std::vector<Cell> read_route() {
    std::vector<Cell> route;
    std::set<Cell> empty;
    for (int r = 1; r <= path_rows; ++r)
        for (int c = 1; c <= path_cols; ++c)
            if (path_grid[r][c] == 0) empty.insert({r, c});
    // The corner (0, 0) stands for "came from nowhere": it is not in the set of empty cells, so no
    // neighbour of (1, 1) is struck out on the first pass.
    Cell at{1, 1}, from{0, 0};
    while (true) {
        // Later cells come out of the set itself, so this can fail for (1, 1) alone. It returns
        // before route.back() below would read an empty vector.
        if (!empty.count(at)) {
            ADD_FAILURE() << "route breaks off at (" << at.first << ", " << at.second << ")";
            return route;
        }
        route.push_back(at);
        std::vector<Cell> onward;
        // touching counts the cell just left as well, onward does not. A middle cell therefore has
        // two touching and one onward; (1, 1) has one of each, because the start beside it holds 7
        // and is not empty.
        int touching = 0;
        for (auto [dr, dc] : steps) {
            const Cell n{at.first + dr, at.second + dc};
            if (!empty.count(n)) continue;
            ++touching;
            if (n != from) onward.push_back(n);
        }
        const bool end = at == Cell{path_rows, path_cols};
        const bool first = route.size() == 1;
        EXPECT_EQ(touching, (first || end) ? 1 : 2)
            << "route cell (" << at.first << ", " << at.second << ") touches " << touching;
        // None onward is a dead end, two or more a fork. Stopping at forks also keeps the loop
        // finite, since a chain can run into a ring of cells only through a cell with two ways on.
        if (end || onward.size() != 1) break;
        from = at;
        at = onward[0];
    }
    EXPECT_EQ(route.back(), (Cell{path_rows, path_cols}));
    // The walk sees just the cells joined to (1, 1); comparing the counts catches an empty cell or
    // group lying apart from them.
    EXPECT_EQ(route.size(), empty.size()) << "empty cells off the route";
    return route;
}

// Headless program folder and start-up, so the beep and magic sounds load from the data.
class DuctoryRules : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        StartRuntimeModule();
        StartAudioModule();
        // These are the game's own globals and outlive a test. The grid is not touched here: the
        // tests that use it fill it themselves.
        finished = misses = perfect_shown = 0;
    }
    // Matches any part of the sound's name, so callers need not give a folder or file ending.
    static int count_sound(const std::string& name) {
        const auto sounds = headless::sounds_started();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const std::string& s) {
            return s.find(name) != std::string::npos;
        }));
    }
};

TEST_F(DuctoryRules, NewPathMakesAValidRouteAndResetsPlay) {
    for (int seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRandom(seed);
        // Deliberately stale values, so the zeros expected after new_path() prove that it resets
        // them.
        finished = 1;
        misses = 5;
        perfect_shown = 1;
        new_path();
        const std::vector<Cell> route = read_route();
        // From (1, 1) to (7, 10) takes at least 6 steps down and 9 right, 15 moves in all, which
        // makes 16 cells.
        EXPECT_GE(route.size(), 16u);
        const std::set<Cell> on_route(route.begin(), route.end());
        for (int r = 0; r < path_rows + 2; ++r)
            for (int c = 0; c < path_cols + 2; ++c) {
                // After generation 0 means a route cell still to be filled, -1 everything off the
                // route, the finish included, and 7 the start, which counts as already laid.
                const int want = Cell{r, c} == start_cell ? 7 : on_route.count({r, c}) ? 0 : -1;
                ASSERT_EQ(path_grid[r][c], want) << "cell (" << r << ", " << c << ")";
            }
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(misses, 0);
        EXPECT_EQ(perfect_shown, 0);
        EXPECT_EQ((Cell{prev_row, prev_col}), start_cell);
        EXPECT_EQ((Cell{cur_row, cur_col}), (Cell{1, 1}));
        // One bad seed is enough: the trace names it, and hundreds of repeats would bury it.
        if (HasFailure()) return;
    }
}

TEST_F(DuctoryRules, WalkStepWithScriptedDraws) {
    struct Case {
        const char* what;
        Cell at;
        std::vector<Cell> visited;  // besides the walk's present cell
        std::vector<int> draws;
        // 1 when the walk moved on, 0 when it gave up after twenty refused draws.
        int result;
        Cell after;
    };
    // At (1, 1) with (2, 1) visited, 1 and 3 run into the border and 2 into the visited cell; just
    // 4, to the right, would succeed. The second list swaps its twentieth draw for that 4, which
    // pins the limit at exactly twenty.
    const std::vector<int> twenty_misses = {1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 3};
    std::vector<int> late_hit(twenty_misses.begin(), twenty_misses.begin() + 19);
    late_hit.push_back(4);
    // In the touching case the walk stands on (2, 1): draw 4 aims at (2, 2), which lies under the
    // visited (1, 2), so it is refused twice before 2 leads down to (3, 1).
    const Case cases[] = {
        {"walled in at the corner", {1, 1}, {{1, 2}, {2, 1}}, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}, 0, {1, 1}},
        {"twenty draws miss the only way on", {1, 1}, {{2, 1}}, twenty_misses, 0, {1, 1}},
        {"the twentieth draw finds it", {1, 1}, {{2, 1}}, late_hit, 1, {1, 2}},
        {"a cell touching another visited cell is refused", {2, 1}, {{1, 1}, {1, 2}}, {4, 4, 2}, 1, {3, 1}},
        {"the border is never entered", {7, 10}, {{6, 10}}, {2, 4, 2, 3}, 1, {7, 9}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clear_grid();
        for (auto [r, c] : k.visited) path_grid[r][c] = 1;
        path_grid[k.at.first][k.at.second] = 1;
        cur_row = k.at.first;
        cur_col = k.at.second;
        std::vector<int> draws = k.draws;
        draws.push_back(77);  // must still be queued afterwards: walk_step draws no more
        headless::queue_random(draws);
        EXPECT_EQ(walk_step(), k.result);
        // Checks the number of draws both ways: had walk_step() drawn too few, a leftover 1 to 4
        // would come out here; had it drawn too many, the 77 would be gone.
        EXPECT_EQ(RandomInRange(1, 100), 77);
        EXPECT_EQ((Cell{cur_row, cur_col}), k.after);
        for (int r = 0; r < path_rows + 2; ++r)
            for (int c = 0; c < path_cols + 2; ++c) {
                const bool was_set = Cell{r, c} == k.at ||
                    std::find(k.visited.begin(), k.visited.end(), Cell{r, c}) != k.visited.end();
                // Refused draws must leave no mark: apart from the cells set up above, just the
                // cell moved to may turn to 1.
                const int want = was_set || (k.result == 1 && Cell{r, c} == k.after) ? 1
                                 : in_play(r, c) ? 0 : -1;
                ASSERT_EQ(path_grid[r][c], want) << "cell (" << r << ", " << c << ")";
            }
    }
}

// Right along row 1, then down column 10: the one route these draws can make.
std::vector<int> edge_route_draws() {
    // Nine draws of 4 and six of 2, one for each move from (1, 1) to (7, 10).
    std::vector<int> draws(path_cols - 1, 4);
    draws.insert(draws.end(), path_rows - 1, 2);
    return draws;
}

TEST_F(DuctoryRules, NewPathRetriesAfterAStuckAttempt) {
    // The first attempt bumps into the top border twenty times and gives up.
    std::vector<int> draws(20, 1);
    // These draws give the expected route only if the second attempt starts again from (1, 1) on a
    // cleared grid. The 77 behind them shows that the walk stops drawing once it reaches the last
    // cell.
    const std::vector<int> route = edge_route_draws();
    draws.insert(draws.end(), route.begin(), route.end());
    draws.push_back(77);
    headless::queue_random(draws);
    new_path();
    EXPECT_EQ(RandomInRange(1, 100), 77);
    for (int r = 1; r <= path_rows; ++r)
        for (int c = 1; c <= path_cols; ++c)
            EXPECT_EQ(path_grid[r][c], r == 1 || c == path_cols ? 0 : -1) << r << "," << c;
    EXPECT_EQ(path_grid[1][0], 7);
}

TEST_F(DuctoryRules, PlacePieceByEntryAndPiece) {
    struct Case {
        const char* entering;
        Cell from;  // relative to the current cell
        // Indexed by piece number less one: next[1] is where the route goes when piece 2 is right,
        // and code[1] what the cell then holds. Moving right, piece 2 leads from the left side up
        // to (-1, 0) and is laid as 5.
        Cell next[3];
        int code[3];
    };
    // Piece 1 passes straight on; piece 2 joins left-top or right-bottom; piece 3 top-right or
    // left-bottom.
    const Case cases[] = {
        {"moving right", {0, -1}, {{0, 1}, {-1, 0}, {1, 0}}, {7, 5, 9}},
        {"moving left", {0, 1}, {{0, -1}, {1, 0}, {-1, 0}}, {7, 8, 6}},
        {"moving down", {-1, 0}, {{1, 0}, {0, -1}, {0, 1}}, {4, 5, 6}},
        {"moving up", {1, 0}, {{-1, 0}, {0, 1}, {0, -1}}, {4, 8, 9}},
    };
    // Well inside the board, so all four neighbours are playing cells and no combination can reach
    // the finish.
    const Cell at{4, 5};
    for (const Case& k : cases)
        for (int right = 1; right <= 3; ++right)
            for (int chosen = 1; chosen <= 3; ++chosen) {
                SCOPED_TRACE(std::string(k.entering) + ", route goes on as piece " +
                             std::to_string(right) + ", piece " + std::to_string(chosen) + " chosen");
                // A three-cell route: the filled cell behind, the current cell, the next one.
                for (auto& line : path_grid)
                    for (int& cell : line) cell = -1;
                // With all else at -1, the one empty neighbour decides which piece is right. Four
                // entries, three ways on and three choices give 36 runs, 12 of them right.
                const Cell behind{at.first + k.from.first, at.second + k.from.second};
                const Cell next{at.first + k.next[right - 1].first, at.second + k.next[right - 1].second};
                path_grid[behind.first][behind.second] = 7;
                path_grid[at.first][at.second] = 0;
                path_grid[next.first][next.second] = 0;
                prev_row = behind.first;
                prev_col = behind.second;
                cur_row = at.first;
                cur_col = at.second;
                misses = 0;
                finished = 0;
                place_piece(chosen);
                if (chosen == right) {
                    EXPECT_EQ(misses, 0);
                    EXPECT_EQ((Cell{cur_row, cur_col}), next);
                    EXPECT_EQ((Cell{prev_row, prev_col}), at);
                    EXPECT_EQ(path_grid[at.first][at.second], k.code[chosen - 1]);
                } else {
                    EXPECT_EQ(misses, 1);
                    EXPECT_EQ((Cell{cur_row, cur_col}), at);
                    EXPECT_EQ((Cell{prev_row, prev_col}), behind);
                    EXPECT_EQ(path_grid[at.first][at.second], 0);
                }
                // The next cell becomes current but stays empty until its own piece is laid.
                EXPECT_EQ(path_grid[next.first][next.second], 0);
                EXPECT_EQ(path_grid[behind.first][behind.second], 7);
                EXPECT_EQ(finished, 0);
            }
}

TEST_F(DuctoryRules, LastCellLeadsIntoTheFinish) {
    struct Case {
        const char* what;
        Cell behind;
        int right_piece;
        int code;
    };
    // The way out is to the right in both cases, so the entry decides: left to right is the
    // straight, piece 1, and top to right the bend, piece 3.
    const Case cases[] = {
        {"entered from the left", {path_rows, path_cols - 1}, 1, 7},
        {"entered from above", {path_rows - 1, path_cols}, 3, 6},
    };
    for (const Case& k : cases)
        for (int chosen = 1; chosen <= 3; ++chosen) {
            SCOPED_TRACE(std::string(k.what) + ", piece " + std::to_string(chosen));
            // Clears the list of started sounds, so each of the six runs counts its own beep or
            // magic from zero.
            headless::reset();
            for (auto& line : path_grid)
                for (int& cell : line) cell = -1;
            path_grid[k.behind.first][k.behind.second] = 4;
            // The finish itself stays at -1 like the border, so the last cell has no empty
            // neighbour to lead on to; the step into the finish has to be recognised by place.
            path_grid[path_rows][path_cols] = 0;
            prev_row = k.behind.first;
            prev_col = k.behind.second;
            cur_row = path_rows;
            cur_col = path_cols;
            finished = misses = 0;
            place_piece(chosen);
            if (chosen == k.right_piece) {
                EXPECT_EQ(finished, 1);
                EXPECT_EQ((Cell{cur_row, cur_col}), finish_cell);
                EXPECT_EQ(path_grid[path_rows][path_cols], k.code);
                EXPECT_EQ(count_sound("magic"), 1);
                // Once finished, further choices change nothing.
                place_piece(chosen);
                EXPECT_EQ(misses, 0);
                EXPECT_EQ((Cell{cur_row, cur_col}), finish_cell);
            } else {
                EXPECT_EQ(finished, 0);
                EXPECT_EQ(misses, 1);
                EXPECT_EQ(count_sound("beep"), 1);
                EXPECT_EQ(count_sound("magic"), 0);
            }
        }
}

enum Side { top, right, bottom, left };

// Expects two cells that share a side. Rows grow downwards, so a smaller row is the top; columns
// are compared only when the rows are equal.
Side side_towards(Cell from, Cell to) {
    if (to.first < from.first) return top;
    if (to.first > from.first) return bottom;
    return to.second < from.second ? left : right;
}

// The piece joining two sides of a cell and the code it is laid as, read off the drawings:
// 1t top-bottom, 1b left-right, 2t left-top, 2b right-bottom, 3t top-right, 3b left-bottom.
std::pair<int, int> piece_joining(Side a, Side b) {
    // The order of the two sides does not matter, so a route may cross the cell either way. The
    // codes follow a pattern: piece number plus 3 for the t drawings, plus 6 for the b ones.
    auto is = [&](Side x, Side y) { return (a == x && b == y) || (a == y && b == x); };
    if (is(top, bottom)) return {1, 4};
    if (is(left, right)) return {1, 7};
    if (is(left, top)) return {2, 5};
    if (is(right, bottom)) return {2, 8};
    if (is(top, right)) return {3, 6};
    // Left-bottom is the one pair remaining, provided the two sides differ, as they do on a route
    // that does not turn back.
    return {3, 9};
}

// The whole route state: the grid and the current and previous cells.
std::vector<int> snapshot() {
    // Copies the grid row after row as one run of 108 numbers, then adds the four positions. The
    // misses are left out because a wrong choice is meant to change them.
    std::vector<int> all(&path_grid[0][0], &path_grid[0][0] + (path_rows + 2) * (path_cols + 2));
    all.insert(all.end(), {cur_row, cur_col, prev_row, prev_col});
    return all;
}

TEST_F(DuctoryRules, FollowingTheRouteReachesTheFinish) {
    for (int seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        headless::reset();
        SeedRandom(seed);
        new_path();
        std::vector<Cell> route = read_route();
        // With the start and finish added, each playing cell has a neighbour before and after it
        // in the list, so i - 1 and i + 1 below stay in range.
        route.insert(route.begin(), start_cell);
        route.push_back(finish_cell);
        int wrong = 0;
        for (size_t i = 1; i + 1 < route.size(); ++i) {
            const Cell at = route[i];
            ASSERT_EQ((Cell{cur_row, cur_col}), at);
            // For the first cell the start lies to the left; if the route goes on to (1, 2), the
            // sides are left and right, giving piece 1 and code 7.
            const auto [piece, code] =
                piece_joining(side_towards(at, route[i - 1]), side_towards(at, route[i + 1]));
            if (i % 3 == 0) {  // a wrong choice first now and then: counted, nothing else moves
                const std::vector<int> before = snapshot();
                // Turns 1 into 2, 2 into 3 and 3 into 1, so it is a valid piece but not the right
                // one. A route of 16 cells gets five such misses, at i = 3, 6, 9, 12 and 15.
                place_piece(piece % 3 + 1);
                ++wrong;
                EXPECT_EQ(misses, wrong);
                EXPECT_EQ(finished, 0);
                EXPECT_EQ(snapshot(), before) << "a miss changed the route or the current cell";
            }
            place_piece(piece);
            // Stops at once, because after a refused piece the current cell no longer keeps step
            // with the list.
            ASSERT_EQ(misses, wrong) << "right piece refused at (" << at.first << ", " << at.second << ")";
            EXPECT_EQ(path_grid[at.first][at.second], code);
        }
        EXPECT_EQ(finished, 1);
        EXPECT_EQ((Cell{cur_row, cur_col}), finish_cell);
        EXPECT_EQ(count_sound("beep"), wrong);
        EXPECT_EQ(count_sound("magic"), 1);
        if (HasFailure()) return;
    }
}

TEST_F(DuctoryRules, PerfectFlashIsDueOnlyAfterAFaultlessFinish) {
    struct Case {
        int finished, misses, perfect_shown;
        bool due;
    };
    // Each of the last three rows changes one value of the first, so every condition is shown to
    // block the flash by itself: a miss, an unfinished route, a flash already shown.
    const Case cases[] = {{1, 0, 0, true}, {1, 1, 0, false}, {0, 0, 0, false}, {1, 0, 1, false}};
    for (const Case& k : cases) {
        finished = k.finished;
        misses = k.misses;
        perfect_shown = k.perfect_shown;
        EXPECT_EQ(perfect_flash_due(), k.due) << k.finished << k.misses << k.perfect_shown;
    }
}

}  // namespace
