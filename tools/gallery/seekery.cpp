// Seekery's screens: the start, a find's glow, the help panel with a status box, "Well done!".
#include "gallery.h"
#include "seekery/layout.h"   // the known layout the tests use too
#include "seekery.h"

#include <vector>

namespace {

using namespace seekery;

// Where grid place k's target (entry 31 + k) can be clicked, with the shuffles left as they are.
std::vector<scenarios::Point> target_points;

void known_layout() {
    StartRuntimeModule();
    StartGraphicsModule();
    target_points = seekery_test::target_points();
    headless::queue_random(seekery_test::unshuffled(seekery_test::spread_decoys()));
    headless::wait(200);
}

void find(int k) {
    headless::click(target_points[k].x, target_points[k].y);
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
                 headless::click(target_points[4].x, target_points[4].y);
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
