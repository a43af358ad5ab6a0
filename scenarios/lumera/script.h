// Lumera script steps for the headless machine that the tests and the screen gallery share.
#pragma once

#include "headless.h"

namespace lumera_script {

// The first picture in listing order, in cell 1 of the chooser, chosen; then a wait past its
// reveal (3.6 s).
inline void choose_first_picture() {
    headless::wait(300);
    headless::click(133, 100);
    headless::wait(5000);
}

}  // namespace lumera_script
