// Helpers shared by the framework tests: a fresh headless machine with a display, the input
// pumped, a test pattern, and the shared pixel helpers under short names.
#pragma once

#include "framework.h"
#include "error_screen.h"
#include "headless.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fwtest {

// A fresh machine with the program folder current and a window of the given size open.
inline void open_window(int width = 800, int height = 600, int rate = 60) {
    headless::reset();
    StartRuntimeModule();
    OpenDisplay(width, height, 0, rate, 0);
}

using test_support::back_buffer;
using test_support::differing;
using test_support::pixel;
using test_support::region;
using test_support::rgb;

// Lets the due script items (a mouse move, presses) reach the input state.
inline void pump_input() {
    while (PollNextEvent() != 0) {
    }
}

// A screen that is neither black nor uniform, with some pure black pixels among the colours.
inline void draw_test_pattern() {
    const int w = DisplayWidth(), h = DisplayHeight();
    for (int y = 0; y < h; y += 20)
        for (int x = 0; x < w; x += 20) {
            const int k = (x / 20 + y / 20) % 4;
            if (k == 0) SetDrawColor(0, 0, 0);
            else SetDrawColor(40 + x % 200, 60 * k, 255 - y % 200);
            FillRect(x, y, 20, 20);
        }
    SetDrawColor(255, 255, 255);
}

using test_support::expect_error_screen;

}  // namespace fwtest
