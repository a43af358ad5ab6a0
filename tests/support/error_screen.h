// The fatal-error screen as a test sees it: black, with the message box centred on the screen
// and exactly as wide as the message in font24 plus the box's margin, pixel for pixel the
// framework's message box on black (drawn again on the display the run left open).
#pragma once

#include "framework.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <string>

namespace test_support {

// message is the text given to fatal_error; the screen adds " - press any key".
inline void expect_error_screen(const headless::Frame& f, const std::string& message) {
    ASSERT_GT(f.width, 0) << message << ": no frame";
    EXPECT_EQ(f.at(5, 5) & 0xFFFFFF, 0u) << message << ": a black screen";
    SelectFont(font24);
    const int box_left = f.width / 2 - MeasureTextWidth(message + " - press any key") / 2 - 12;
    EXPECT_EQ(f.at(box_left - 1, f.height / 2) & 0xFFFFFF, 0u) << message << ": left of the box";
    EXPECT_NE(f.at(box_left, f.height / 2) & 0xFFFFFF, 0u) << message << ": the box's left edge";
    SetClearColor(0, 0, 0);
    ClearScreen();
    message_box(message + " - press any key", 0);
    int differing = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            differing += (f.at(x, y) & 0xFFFFFF) != (headless::back_buffer_pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0) << message << ": pixels unlike the message box on black";
}

}  // namespace test_support
