// Seekery's known layout for scripts (the tests and the gallery): random draws that leave both
// shuffles as they are, so entry i is the i-th picture of the listing and target 31 + k lies
// on grid place k, and where each of those targets can be clicked.
#pragma once

#include "hit_point.h"
#include "seekery.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace seekery_test {

// Equal pairs for both shuffles; the decoys go where the draws given put them.
inline std::vector<int> unshuffled(const std::vector<int>& decoy_places) {
    std::vector<int> draws(2 * seekery::num_objects * seekery::num_objects, 1);
    draws.insert(draws.end(), decoy_places.begin(), decoy_places.end());
    draws.insert(draws.end(), 2 * seekery::num_targets * seekery::num_targets, 1);
    return draws;
}

// Decoys spread over the play area.
inline std::vector<int> spread_decoys() {
    std::vector<int> places;
    for (int i = 1; i < seekery::first_target; ++i)
        places.insert(places.end(), {1 + (379 * i) % 900, 1 + (211 * i) % 515});
    return places;
}

// Entry k (1..40): where grid place k's target is clicked in the unshuffled layout, the
// counted pixel of its 120 x 120 picture nearest its middle; -1, -1 for a picture no pixel of
// which counts. Needs the graphics module and the program folder current.
inline std::vector<scenarios::Point> target_points() {
    using namespace seekery;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(objects_folder))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    std::vector<scenarios::Point> points(num_targets + 1);
    for (int k = 1; k <= num_targets && 30 + k < static_cast<int>(files.size()); ++k) {
        const scenarios::Point p = scenarios::hit_point(objects_folder + files[30 + k], -1, 60, 60);
        if (p.x < 0) continue;
        const int gx = (k - 1) % grid_columns * grid_column_step;
        const int gy = std::min((k - 1) / grid_columns * grid_row_step, play_height - 120);
        points[k] = {gx + p.x, gy + p.y};
    }
    return points;
}

}  // namespace seekery_test
