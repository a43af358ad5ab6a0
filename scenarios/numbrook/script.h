// Numbrook script steps for the headless machine that the tests and the screen gallery share:
// where a pile's top tile and a board cell are, and carrying a tile from one to the other.
#pragma once

#include "headless.h"
#include "numbrook.h"

namespace numbrook_script {

// The middle of pile i's top tile while the pile holds n tiles (full, eight), and of a board cell.
inline int pile_top_x(int n = 8) { return numbrook::pile_x + numbrook::fan_dx * (n - 1) + 27; }
inline int pile_top_y(int i, int n = 8) {
    return numbrook::pile_y + numbrook::pile_step * (i - 1) + numbrook::fan_dy * (n - 1) + 27;
}
inline int cell_mid_x(int c) { return numbrook::cell_x(c) + 27; }
inline int cell_mid_y(int r) { return numbrook::cell_y(r) + 27; }

// The top tile of pile `pile` (holding n) dropped on (row, column). Each event costs the loop a
// frame, and the pointer is read when the press is handled: the script leaves room after every
// click, and after a drop room for a scoring glow's pause.
inline void carry_to(int pile, int n, int row, int column) {
    headless::click(pile_top_x(n), pile_top_y(pile, n));
    headless::wait(100);
    headless::click(cell_mid_x(column), cell_mid_y(row));
    headless::wait(600);
}

}  // namespace numbrook_script
