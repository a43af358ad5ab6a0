// Glyphen script steps for the headless machine that the tests and the screen gallery share.
#pragma once

#include "glyphen.h"
#include "headless.h"

#include <string>
#include <vector>

namespace glyphen_script {

// The values RandomInRange must give to deal the given capitals: where each first stands in
// the bag, from 1.
inline std::vector<int> bag_positions(const std::string& letters) {
    const std::string bag = glyphen::letter_bag;
    std::vector<int> positions;
    for (char c : letters) positions.push_back(static_cast<int>(bag.find(c)) + 1);
    return positions;
}

// A click on grid cell (row, col), 1..6 each, and a wait past the placement's pause.
inline void click_cell(int row, int col) {
    headless::click(glyphen::grid_x + 90 * (col - 1) + 45, glyphen::grid_y + 90 * (row - 1) + 45);
    headless::wait(700);
}

}  // namespace glyphen_script
