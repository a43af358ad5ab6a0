// Fitwell's screens: the chooser, the fresh board in its trays, a board mid-game with a group
// carried over its shadow and the sparkles of the last join, the preview, and the framed finish.
#include "fitwell.h"
#include "gallery.h"
#include "fitwell/fixtures.h"

#include <vector>

namespace {

using namespace fitwell_test;

// The top-left block of the picture put together at home, and a few more pieces nearby.
void part_built() {
    for (int k : {1, 2, 3, 9, 10, 11, 17, 18, 4, 12}) put_home(k);
    move_piece(26, 600, 470);
    move_piece(40, 700, 520);
}

void ticks(int count) {
    for (int i = 0; i < count; ++i) {
        headless::tick();
        headless::wait(20);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return gallery::run(
        "fitwell", fitwell::main_program,
        {
            {"chooser", [] { headless::wait(300); headless::move(640, 420); headless::wait(200); }, {}},
            {"trays",
             [] {   // shuffled, as a player finds them
                 headless::wait(200);
                 headless::click(780, 386);   // the boats
                 headless::wait(300);
                 headless::move(560, 360);
                 ticks(2);
             },
             {}},
            {"carried",
             [] {
                 learn_the_trays();
                 part_built();
                 put_home(19);   // joins the block: a sparkle between 19 and 11, one with 18
                 ticks(4);
                 // The block picked up by piece 10 and carried off down and to the right.
                 headless::click(places[10].x0, places[10].y0);
                 headless::wait(40);
                 headless::move(places[10].x0 + 60, places[10].y0 + 50);
                 ticks(3);
             },
             {}},
            {"preview",
             [] {
                 learn_the_trays();
                 part_built();
                 headless::click(132, 55);   // "picture"
                 headless::wait(700);
                 headless::move(520, 330);
                 ticks(2);
             },
             {}},
            {"finished",
             [] {
                 choose_first_jigsaw();
                 for (int i = 0; i < 3; ++i) headless::key('9');
                 headless::wait(20000);
                 headless::move(900, 700);
                 ticks(2);
             },
             {}},
        },
        argc, argv);
}
