// Quadrell's screens, all on stored puzzle 1 shown as stored: a new game, tiles placed with one
// in the hand, a clash, an unforced placement, a hint, the celebration and the won board.
#include "gallery.h"
#include "quadrell/script.h"
#include "quadrell.h"

#include <vector>

using namespace quadrell;

namespace {

using quadrell_script::click_stack;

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
    click_stack(m.digit, stack_count[m.digit]);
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
    headless::queue_random(quadrell_script::plain_game(1));
    quadrell_script::load_stored_puzzle(1);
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
                 click_stack(next.digit, stack_count[next.digit]);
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
                 headless::click(quadrell_script::help_x, quadrell_script::help_y);  // "help me!"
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
