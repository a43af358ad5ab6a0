// The millisecond clock, blocking delays, the tick timer and the random generator.
#include "backend.h"
#include "platform.h"
#include "test_seam.h"

#include <algorithm>
#include <cstdint>
#include <random>

struct TimerData {
    int rate = 0;
};

namespace {

// Busy waits read the clock in a tight loop; pumping on every read would be wasted work, but
// pumping every few milliseconds keeps Escape visible during a blocking animation.
constexpr int clock_pump_interval_ms = 4;
int last_clock_pump = 0;

std::mt19937& generator() {
    static std::mt19937 g(1);
    return g;
}

test_seam::RandomSource random_source = nullptr;

}  // namespace

void test_seam::set_random_source(RandomSource source) { random_source = source; }

int MillisecondsNow() {
    int now = backend::now_ms();
    if (now - last_clock_pump >= clock_pump_interval_ms || now < last_clock_pump) {
        last_clock_pump = now;
        backend::pump();
    }
    return now;
}

void SleepMillis(int ms) {
    if (ms > 0) backend::sleep_ms(ms);
    backend::pump();
}

Timer CreateTickTimer(int rate, const Timer& /*unused*/) {
    if (rate <= 0) return nullptr;
    backend::start_tick_timer(rate);
    auto timer = std::make_shared<TimerData>();
    timer->rate = rate;
    return timer;
}

void SeedRandom(int seed) { generator().seed(static_cast<std::uint32_t>(seed)); }

int RandomInRange(int a, int b) {
    int low = std::min(a, b), high = std::max(a, b);
    int scripted = 0;
    if (random_source && random_source(low, high, scripted)) return scripted;
    // Rejection sampling keeps every value of the range equally likely.
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{high} - low) + 1;
    const std::uint64_t draws = std::uint64_t{1} << 32;
    const std::uint64_t limit = draws - draws % span;
    std::uint64_t r = 0;
    do {
        r = generator()();
    } while (r >= limit);
    return static_cast<int>(std::int64_t{low} + static_cast<std::int64_t>(r % span));
}
