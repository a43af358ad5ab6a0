// Echolo script steps for the headless machine that the tests and the screen gallery share:
// where each object's cell is, and a click followed by a wait.
#pragma once

#include "headless.h"

namespace echolo_script {

// The middle of object k's cell.
inline int object_x(int k) { return 200 * ((k - 1) % 4) + 100; }
inline int object_y(int k) { return 170 * ((k - 1) / 4) + 85; }

inline void click(int x, int y, int wait) {
    headless::click(x, y);
    headless::wait(wait);
}

}  // namespace echolo_script
