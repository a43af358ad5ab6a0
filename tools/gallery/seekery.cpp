// Seekery's screens: the start, a find's glow, the help panel with a status box, "Well done!".
#include "gallery.h"
#include "hit_point.h"
#include "seekery.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace seekery;

// Where grid place k's target (entry 31 + k) can be clicked, with the shuffles left as they are.
std::vector<scenario::Point> target_points;

// Draws that leave both shuffles as they are and spread the decoys, so the layout is known:
// target entry 31 + k lies on grid place k, and entry 32 is named first.
void known_layout() {
    StartRuntimeModule();
    StartGraphicsModule();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(objects_folder))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    target_points.assign(num_targets + 1, {});
    for (int k = 1; k <= num_targets && 30 + k < static_cast<int>(files.size()); ++k) {
        const scenario::Point p = scenario::hit_point(objects_folder + files[30 + k], -1, 60, 60);
        target_points[k] = {(k - 1) % grid_columns * grid_column_step + p.x,
                            std::min((k - 1) / grid_columns * grid_row_step, 520) + p.y};
    }
    std::vector<int> draws(2 * num_objects * num_objects, 1);
    for (int i = 1; i < first_target; ++i) draws.insert(draws.end(), {1 + (379 * i) % 900, 1 + (211 * i) % 515});
    draws.insert(draws.end(), 2 * num_targets * num_targets, 1);
    headless::queue_random(draws);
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
