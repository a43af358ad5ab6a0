// Echolo's screens: waiting for "start", an object lit in a playback, the progress text, a
// wrong click's marks, the help panel.
#include "echolo.h"
#include "gallery.h"
#include "echolo/script.h"

namespace {

using echolo_script::click;
using echolo_script::object_x;
using echolo_script::object_y;

// "start" with the sequence 6, then the right answer, then a playback of 6, 11.
void two_passes() {
    headless::queue_random({6, 11});
    headless::wait(100);
    click(400, 578, 500 + 1000 + 2000 + 200);
    click(object_x(6), object_y(6), 200 + 1000 + 1000 + 4000 + 200);
}

}  // namespace

int main(int argc, char** argv) {
    return gallery::run(
        "echolo", echolo::main_program,
        {
            {"waiting", [] { headless::wait(100); headless::move(470, 300); headless::wait(50); }, {}},
            {"playback",
             [] {
                 headless::queue_random({6});
                 headless::wait(100);
                 click(400, 578, 500 + 1000 + 500);
             },
             // The object lit, before the loop's own frame after the playback.
             [] { return headless::recent_frames()[headless::recent_frames().size() - 2]; }},
            {"progress",
             [] {
                 two_passes();
                 click(object_x(6), object_y(6), 300);
             },
             {}},
            {"wrong",
             [] {
                 two_passes();
                 click(object_x(6), object_y(6), 300);
                 click(object_x(3), object_y(3), 300);
             },
             {}},
            {"help", [] { headless::wait(100); click(570, 578, 700); }, {}},
        },
        argc, argv);
}
