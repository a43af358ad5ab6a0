// A close request (the window's close button, or an interrupt or termination signal) that comes
// during a pause or a blocking animation ends the program at once, as the main loop's close does.
#pragma once

#include "headless.h"

#include <gtest/gtest.h>

namespace close_request {

// How long a wait may hold a close request, on the virtual clock.
constexpr int obeyed_within_ms = 200;

// The run ended on the close request queued at close_at (the script's time).
inline void expect_ended_by(const headless::RunResult& result, int close_at) {
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(result.status, 0) << "the main loop's close status";
    EXPECT_GE(headless::now(), close_at) << "ended before the close request";
    EXPECT_LE(headless::now() - close_at, obeyed_within_ms) << "ms from the close request to the end";
}

}  // namespace close_request
