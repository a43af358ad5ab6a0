// Numbrook's screens: a fresh round, a carried tile, a scoring glow, the help panel under a
// status box.
#include "gallery.h"
#include "numbrook/script.h"
#include "numbrook.h"

#include <vector>

namespace {

using numbrook_script::cell_mid_x;
using numbrook_script::cell_mid_y;
using numbrook_script::pile_top_x;
using numbrook_script::pile_top_y;

void seeded() { headless::wait(100); }

// Pile `pile`'s top tile, the pile full, dropped on (row, column).
void lay(int pile, int row, int column) { numbrook_script::carry_to(pile, 8, row, column); }

// A first round's state with a few tiles down along a target.
void a_few_tiles() {
    seeded();
    lay(4, 4, 3);
    lay(5, 4, 4);
    lay(5, 5, 4);
    lay(6, 5, 5);
}

}  // namespace

int main(int argc, char** argv) {
    return gallery::run(
        "numbrook", numbrook::main_program,
        {
            {"first", [] { seeded(); headless::move(600, 560); headless::wait(50); }, {}},
            {"carry",
             [] {
                 a_few_tiles();
                 headless::click(pile_top_x(), pile_top_y(7));
                 headless::wait(100);
                 headless::move(cell_mid_x(6) + 8, cell_mid_y(5) + 6);
                 headless::wait(100);
             },
             {}},
            {"glow",
             [] {
                 // The target 3 at the top left, 9s along the bottom rows.
                 std::vector<int> deal = {1, 3};
                 for (int k = 0; k < 8 * 6 - 1; ++k) deal.push_back(7);
                 for (int k = 0; k < 14; ++k) deal.insert(deal.end(), {1, 9});
                 headless::queue_random(deal);
                 headless::wait(100);
                 lay(3, 1, 1);
             },
             // The glow shows in the frame held for half a second, before the next redraw.
             [] {
                 const auto& frames = headless::recent_frames();
                 return frames[frames.size() - 2];
             }},
            {"help",
             [] {
                 a_few_tiles();
                 headless::click(275, 565);
                 headless::wait(600);
                 headless::key('X');
                 headless::wait(100);
             },
             {}},
        },
        argc, argv);
}
