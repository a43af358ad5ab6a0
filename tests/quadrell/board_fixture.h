// Helpers for Quadrell's tests: boards written as text, a small exhaustive solver, and the
// tile count that every move must keep.
#pragma once

#include "quadrell.h"
#include "quadrell/script.h"

#include <array>
#include <initializer_list>
#include <string>

namespace quadrell_test {

using Grid = std::array<std::array<int, 10>, 10>;   // [row][column], 1-based

using quadrell_script::load_board;
using quadrell_script::load_stored_puzzle;

// A board holding only the listed digits, all of them the player's.
struct Placed {
    int r, c, digit;
};
inline void load_cells(std::initializer_list<Placed> cells) {
    std::string text(81, '.');
    for (const Placed& p : cells) text[(p.r - 1) * 9 + (p.c - 1)] = char('a' + p.digit - 1);
    load_board(text);
}

inline Grid current_board() {
    Grid g{};
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) g[r][c] = quadrell::board_digits[r][c];
    return g;
}

inline Grid marks(const int (&m)[10][10]) {
    Grid g{};
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) g[r][c] = m[r][c];
    return g;
}

// Counts solutions of g up to limit by trying every candidate of the most constrained cell;
// the first solution found is left in first.
class Solver {
public:
    int count(Grid g, int limit, Grid* first = nullptr) {
        solutions_ = 0;
        limit_ = limit;
        first_ = first;
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                if (g[r][c] && !allowed(g, r, c, g[r][c])) return 0;
        search(g);
        return solutions_;
    }

private:
    static bool allowed(const Grid& g, int r, int c, int d) {
        for (int k = 1; k <= 9; ++k)
            if ((k != c && g[r][k] == d) || (k != r && g[k][c] == d)) return false;
        const int r0 = (r - 1) / 3 * 3 + 1, c0 = (c - 1) / 3 * 3 + 1;
        for (int i = r0; i < r0 + 3; ++i)
            for (int j = c0; j < c0 + 3; ++j)
                if ((i != r || j != c) && g[i][j] == d) return false;
        return true;
    }
    void search(Grid& g) {
        if (solutions_ >= limit_) return;
        int best_r = 0, best_c = 0, best_n = 10;
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c) {
                if (g[r][c]) continue;
                int n = 0;
                for (int d = 1; d <= 9; ++d) n += allowed(g, r, c, d);
                if (n < best_n) best_r = r, best_c = c, best_n = n;
            }
        if (best_r == 0) {
            if (solutions_++ == 0 && first_) *first_ = g;
            return;
        }
        for (int d = 1; d <= 9 && solutions_ < limit_; ++d)
            if (allowed(g, best_r, best_c, d)) {
                g[best_r][best_c] = d;
                search(g);
                g[best_r][best_c] = 0;
            }
    }
    int solutions_ = 0, limit_ = 0;
    Grid* first_ = nullptr;
};

// Tiles of each digit on the board, in its stack and in the hand; 9 each when nothing is lost.
inline std::array<int, 10> tiles_of_each_digit() {
    using namespace quadrell;
    std::array<int, 10> n{};
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) n[board_digits[r][c]] += 1;
    for (int d = 1; d <= 9; ++d) n[d] += stack_count[d] + (held_digit == d ? 1 : 0);
    n[0] = 0;
    return n;
}

inline bool nine_of_each_digit() {
    const auto n = tiles_of_each_digit();
    for (int d = 1; d <= 9; ++d)
        if (n[d] != 9) return false;
    return true;
}

}  // namespace quadrell_test
