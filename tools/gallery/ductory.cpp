// Ductory's screens, all on one fixed winding route: a fresh board, pieces laid, a miss, the
// help panel, the "Perfect!" flash and the finished board.
#include "ductory.h"
#include "gallery.h"
#include "ductory/script.h"

#include <vector>

namespace {

using ductory_script::click_offer;

// The walk's draws (1 up, 2 down, 3 left, 4 right) for a route that winds right, down, right,
// up, right and down to the finish, and the pieces that lay it.
const std::vector<int> route_draws = {4, 4, 2, 2, 2, 4, 4, 4, 1, 1, 4, 4, 4, 2, 2, 2, 2, 2, 4};
const std::vector<int> route_pieces = {1, 1, 3, 1, 1, 3, 1, 1, 2, 1, 2, 1, 1, 3, 1, 1, 1, 1, 3, 1};

// The route and its first pieces laid.
void lay(size_t pieces) {
    headless::queue_random(route_draws);
    headless::wait(200);
    for (size_t i = 0; i < pieces && i < route_pieces.size(); ++i) click_offer(route_pieces[i]);
}

void rest_pointer() {
    headless::move(600, 120);
    headless::wait(100);
}

// The flash's frame with every letter shown: the one before the frame completed after it.
headless::Frame flash_frame() {
    const auto& frames = headless::recent_frames();
    return frames.size() >= 2 ? frames[frames.size() - 2] : headless::last_frame();
}

}  // namespace

int main(int argc, char** argv) {
    return gallery::run(
        "ductory", ductory::main_program,
        {
            {"first", [] { lay(0); rest_pointer(); }, {}},
            {"move",
             [] {
                 lay(9);
                 headless::move(ductory::offer_x + ductory::offer_step + 40, ductory::offer_y + 30);
                 headless::wait(100);
             },
             {}},
            {"miss", [] { lay(6); click_offer(2); click_offer(2); rest_pointer(); }, {}},
            {"help", [] { lay(4); headless::click(670, 565); headless::wait(200); }, {}},
            {"perfect", [] { lay(route_pieces.size()); headless::wait(15000); }, flash_frame},
            {"end",
             [] {
                 lay(route_pieces.size());
                 headless::wait(15000);
                 rest_pointer();
             },
             {}},
        },
        argc, argv);
}
