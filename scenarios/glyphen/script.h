// Glyphen script steps for the headless machine that the tests and the screen gallery share.
#pragma once

#include "glyphen.h"
#include "headless.h"

namespace glyphen_script {

// A click on grid cell (row, col), 1..6 each, and a wait past the placement's pause.
inline void click_cell(int row, int col) {
    headless::click(glyphen::grid_x + 90 * (col - 1) + 45, glyphen::grid_y + 90 * (row - 1) + 45);
    headless::wait(700);
}

}  // namespace glyphen_script
