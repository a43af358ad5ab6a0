// Quadrell's screens, all on stored puzzle 1 shown as stored: a new game, tiles placed with one
// in the hand, a clash, an unforced placement, a hint, the celebration and the won board.
#include "gallery.h"
#include "quadrell.h"

#include <vector>

using namespace quadrell;

namespace {

// The draws that make the first game show stored puzzle 1 as it is stored: the symbol shuffle
// swaps 1 with 1, and every disguise step swaps row 1 with itself.
std::vector<int> plain_puzzle_1() {
    std::vector<int> draws{1};
    draws.insert(draws.end(), 100, 1);
    for (int step = 0; step < 5; ++step) draws.insert(draws.end(), {1, 1, 1, 1});
    return draws;
}

// The game's globals as the first game leaves them, worked on by the game's own rules to plan
// the script; the run starts the globals afresh.
void load_puzzle_1() {
    for (int d = 1; d <= 9; ++d) {
        stack_count[d] = 9;
        symbol_map[d] = d;
    }
    for (int i = 0; i < 81; ++i) {
        const int r = i / 9 + 1, c = i % 9 + 1, v = number_puzzles[1][i];
        board_digits[r][c] = v;
        given_cells[r][c] = v > 0;
        if (v > 0) stack_count[v] -= 1;
    }
    held_digit = 0;
}

struct Move {
    int r = 0, c = 0, digit = 0;
};

// The first empty cell, in row order, and digit whose placement ends as asked: accepted, or
// refused as a clash or as a legal but unforced place.
enum class Outcome { accepted, clash, unforced };
Move find_move(Outcome want) {
    for (int i = 0; i < 81; ++i) {
        const int r = i / 9 + 1, c = i % 9 + 1;
        if (board_digits[r][c] != 0) continue;
        for (int d = 1; d <= 9; ++d) {
            if (stack_count[d] == 0) continue;
            held_digit = d;
            const bool fits = digit_fits(r, c) == 1;
            const bool forced = fits && (only_place(r, c) == 1 || only_digit(r, c) == 1);
            held_digit = 0;
            const Outcome outcome = !fits ? Outcome::clash : forced ? Outcome::accepted : Outcome::unforced;
            if (outcome == want) return {r, c, d};
        }
    }
    return {};
}

// Clicks that take digit d's top tile and drop it on (r, c); the plan's board follows.
void carry(const Move& m) {
    headless::click(stack_tile_x(stack_count[m.digit]) + 30, stack_y(m.digit) + 30);
    headless::wait(100);
    headless::click(cell_x(m.c) + 30, cell_y(m.r) + 30);
    headless::wait(400);  // past the placement's glow
}
void place(const Move& m) {
    carry(m);
    board_digits[m.r][m.c] = m.digit;
    stack_count[m.digit] -= 1;
}

// A new game and the first few accepted placements (all there are, with a count of -1).
void opening(int placements) {
    headless::queue_random(plain_puzzle_1());
    load_puzzle_1();
    headless::wait(200);
    for (int i = 0; i != placements; ++i) {
        const Move m = find_move(Outcome::accepted);
        if (m.digit == 0) break;
        place(m);
    }
}

// Opens the game, then carries a tile that the board refuses in the given way.
void refusal(Outcome way) {
    opening(6);
    carry(find_move(way));
    headless::wait(100);
}

// Every tile placed by the player, the last one winning.
void solve() {
    opening(-1);
    headless::wait(20000);
}

// The celebration's last frame, every letter shown: the one before the board drawn after it.
headless::Frame celebration() {
    const auto& frames = headless::recent_frames();
    return frames.size() >= 2 ? frames[frames.size() - 2] : headless::last_frame();
}

}  // namespace

int main(int argc, char** argv) {
    return gallery::run(
        "quadrell", quadrell::main_program,
        {
            {"first", [] { opening(0); headless::move(600, 300); headless::wait(200); }, {}},
            {"move",
             [] {
                 opening(9);
                 // A tile on its way from its stack to the board.
                 const Move next = find_move(Outcome::accepted);
                 headless::click(stack_tile_x(stack_count[next.digit]) + 30, stack_y(next.digit) + 30);
                 headless::wait(100);
                 headless::move(cell_x(next.c) + 10, cell_y(next.r) - 40);
                 headless::wait(100);
             },
             {}},
            {"clash", [] { refusal(Outcome::clash); }, {}},
            {"unforced", [] { refusal(Outcome::unforced); }, {}},
            {"hint",
             [] {
                 opening(3);
                 headless::click(90, 580);  // "help me!"
                 headless::wait(700);
                 headless::move(600, 300);
                 headless::wait(100);
             },
             {}},
            {"win", solve, celebration},
            {"end",
             [] {
                 solve();
                 headless::move(600, 300);
                 headless::wait(100);
             },
             {}},
        },
        argc, argv);
}
