// The one hook a test backend has into the platform's core beyond the backend calls: random
// draws queued by a test. Programs never set it; only platform/ includes this header.
#pragma once

namespace test_seam {

// When set, RandomInRange asks it first: true with value set when a queued draw was taken.
using RandomSource = bool (*)(int low, int high, int& value);
void set_random_source(RandomSource source);

}  // namespace test_seam
