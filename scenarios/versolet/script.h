// Versolet script steps for the headless machine that the tests and the screen gallery share:
// a click on one of the buttons along the bottom row.
#pragma once

#include "headless.h"

#include <map>
#include <string>

namespace versolet_script {

// A click on the named button ("give up", "help", "prev" or "next"), then the wait. The places
// are written here because a script is written before the program has made the buttons (their
// left edges are at 449, 554, 634 and 810).
inline void click_button(const std::string& name, int wait) {
    static const std::map<std::string, int> x = {{"give up", 480}, {"help", 580}, {"prev", 654}, {"next", 830}};
    headless::click(x.at(name), 738);
    headless::wait(wait);
}

}  // namespace versolet_script
