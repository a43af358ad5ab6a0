// Kwirt's screens: the scattered start, the wait screen, a piece carried, a glow, the help panel, a mosaic puzzle
// at its start, and every puzzle finished with its picture shown.
#include "gallery.h"
#include "kwirt.h"

#include "kwirt/script.h"   // the scripted scatter and carrying the tests use too

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace kwirt_script;

void start() { headless::set_display_modes({{800, 600, 32, 60}}); }

// Every loose piece onto its target, the topmost first, then the finished picture shown.
void finish(int puzzle) {
    start();
    const Scatter s = queue_puzzle(puzzle);
    headless::wait(500);
    for (int k = kwirt::piece_count; k >= 1; --k)
        if (kwirt::position_table[puzzle][k][0] != 0 || kwirt::position_table[puzzle][k][1] != 0)
            carry(puzzle, s.at[k], k, target(puzzle, k));
    click_at(395, 505);   // "picture"
    headless::move(700, 560);
    headless::wait(700);
}

// The frame in which the board, lit by the glow, is brightest.
headless::Frame brightest() {
    const headless::Frame* best = nullptr;
    long best_sum = -1;
    for (const headless::Frame& f : headless::recent_frames()) {
        long sum = 0;
        for (int y = board_y - 20; y < board_y + 340; y += 2)
            for (int x = board_x - 20; x < board_x + 340; x += 2) {
                const std::uint32_t p = f.at(x, y);
                sum += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
            }
        if (sum > best_sum) {
            best_sum = sum;
            best = &f;
        }
    }
    return best ? *best : headless::last_frame();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<gallery::State> states = {
        {"first", [] { start(); headless::queue_random({1}); headless::wait(1000); }, {}},
        // The wait screen is the frame before the first board.
        {"wait",
         [] { start(); headless::queue_random({4}); },
         [] {
             const auto& frames = headless::recent_frames();
             return frames.size() >= 2 ? frames[frames.size() - 2] : headless::last_frame();
         }},
        {"carry",
         [] {
             start();
             const Scatter s = queue_puzzle(1);
             headless::wait(500);
             click_at(s.at[10].x + 20, s.at[10].y + 20);
             headless::move(470, 200);
             headless::wait(300);
         },
         {}},
        {"glow",
         [] {
             start();
             const Scatter s = queue_puzzle(1);
             headless::wait(500);
             carry(1, s.at[10], 10, target(1, 10));
         },
         brightest},
        {"help",
         [] {
             start();
             headless::queue_random({1});
             headless::wait(500);
             click_at(465, 505);
             headless::wait(700);
         },
         {}},
        {"mosaic-start", [] { start(); headless::queue_random({8}); headless::wait(1000); }, {}},
    };
    for (int n = 1; n <= kwirt::puzzle_count; ++n)
        states.push_back({"puzzle-" + std::to_string(n), [n] { finish(n); }, {}});
    return gallery::run("kwirt", kwirt::main_program, states, argc, argv);
}
