// Seekery's screens: the start, a find's glow, the help panel with a status box, "Well done!".
#include "gallery.h"
#include "seekery.h"

#include <algorithm>
#include <vector>

namespace {

using namespace seekery;

// Draws that leave both shuffles as they are, and scatter the decoys, so the layout is known:
// target entry 31 + k lies on grid place k, and entry 32 is named first.
void known_layout() {
    std::vector<int> draws(2 * num_objects * num_objects, 1);
    for (int i = 1; i < first_target; ++i) draws.insert(draws.end(), {30 + (97 * i) % 860, 20 + (53 * i) % 500});
    draws.insert(draws.end(), 2 * num_targets * num_targets, 1);
    headless::queue_random(draws);
    headless::wait(200);
}

// The middle of grid place k (1..40), where target 31 + k lies.
int place_x(int k) { return (k - 1) % grid_columns * grid_column_step + 60; }
int place_y(int k) { return std::min((k - 1) / grid_columns * grid_row_step, 520) + 60; }

void find(int k) {
    headless::click(place_x(k), place_y(k));
    headless::wait(700);
}

}  // namespace

int main(int argc, char** argv) {
    return gallery::run(
        "seekery", seekery::main_program,
        {
            {"first", [] { known_layout(); headless::move(700, 700); headless::wait(100); }, {}},
            {"glow",
             [] {
                 known_layout();
                 for (int k = 1; k <= 3; ++k) find(k);
                 headless::click(place_x(4), place_y(4));
                 headless::wait(100);
             },
             // The frame held for half a second, with the glow over the object found.
             [] { return headless::recent_frames()[headless::recent_frames().size() - 2]; }},
            {"help",
             [] {
                 known_layout();
                 find(1);
                 headless::click(960, 670);
                 headless::wait(700);
                 headless::key('X');
                 headless::wait(100);
             },
             {}},
            {"done",
             [] {
                 known_layout();
                 for (int k = 1; k <= num_targets; ++k) find(k);
             },
             {}},
        },
        argc, argv);
}
