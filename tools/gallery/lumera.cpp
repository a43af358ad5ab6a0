// Lumera's screens: the chooser, the scattered layers after the reveal, a layer carried, the
// stack one pick-up from solved and the finished picture, the help panel.
#include "gallery.h"
#include "lumera.h"
#include "lumera/script.h"

#include <utility>
#include <vector>

namespace {

using lumera_script::choose_first_picture;

// The set-up's draws for a puzzle on solution row 1 whose layers all lie at (160, 120) but the
// top one of the solution, which lies 40 left and 40 down, and whose stack is the solution with
// its last two layers swapped: one pick-up of that layer solves it.
void nearly_solved_puzzle() {
    std::vector<int> draws{1};
    for (int k = 1; k <= 9; ++k) {
        draws.push_back(k == 6 ? 120 : 160);
        draws.push_back(k == 6 ? 160 : 120);
    }
    int stack[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const int wanted[10] = {0, 5, 4, 7, 8, 1, 2, 9, 6, 3};
    int swaps = 0;
    for (int i = 1; i <= 9; ++i) {
        int j = i;
        while (stack[j] != wanted[i]) ++j;
        std::swap(stack[i], stack[j]);
        draws.push_back(i);
        draws.push_back(j);
        ++swaps;
    }
    for (; swaps < 100; ++swaps) {   // the rest of the stack's swaps, and the texture map's
        draws.push_back(1);
        draws.push_back(1);
    }
    headless::queue_random(draws);
}

}  // namespace

int main(int argc, char** argv) {
    return gallery::run(
        "lumera", lumera::main_program,
        {
            {"chooser", [] { headless::wait(500); headless::move(420, 330); headless::wait(300); }, {}},
            {"layers", [] { choose_first_picture(); headless::move(700, 300); headless::wait(300); }, {}},
            {"carried",
             [] {
                 nearly_solved_puzzle();
                 choose_first_picture();
                 headless::click(560, 180);   // layer 3's own cell, on top
                 headless::wait(200);
                 headless::move(620, 260);
                 headless::wait(300);
             },
             {}},
            {"solved",
             [] {
                 nearly_solved_puzzle();
                 choose_first_picture();
                 headless::click(460, 320);   // the displaced top layer of the solution
                 headless::wait(1000);
             },
             {}},
            {"help",
             [] {
                 choose_first_picture();
                 headless::click(40, 565);
                 headless::wait(1000);
             },
             {}},
        },
        argc, argv);
}
