// Numbrook's screens: a fresh round, a carried tile, a scoring glow, the help panel under a
// status box.
#include "gallery.h"
#include "numbrook.h"

#include <vector>

namespace {

// The middle of full pile i's top tile, and of a board cell.
int pile_x(int i) { (void)i; return numbrook::pile_x + numbrook::fan_dx * 7 + 27; }
int pile_y(int i) { return numbrook::pile_y + numbrook::pile_step * (i - 1) + 7 + 27; }
int cell_x(int c) { return numbrook::cell_x(c) + 27; }
int cell_y(int r) { return numbrook::cell_y(r) + 27; }

void seeded() { headless::wait(100); }

void lay(int pile, int row, int column) {
    headless::click(pile_x(pile), pile_y(pile));
    headless::wait(100);
    headless::click(cell_x(column), cell_y(row));
    headless::wait(600);
}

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
                 headless::click(pile_x(7), pile_y(7));
                 headless::wait(100);
                 headless::move(cell_x(6) + 8, cell_y(5) + 6);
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
