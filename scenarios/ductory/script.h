// Ductory script steps for the headless machine that the tests and the screen gallery share.
#pragma once

#include "ductory.h"
#include "headless.h"

namespace ductory_script {

// A click on offered piece k (1..3), and a wait well past the two frames a click makes.
inline void click_offer(int k) {
    headless::click(ductory::offer_x + (k - 1) * ductory::offer_step + 32, ductory::offer_y + 32);
    headless::wait(100);
}

}  // namespace ductory_script
