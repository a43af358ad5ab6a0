// The waits of the pauses and blocking animations: input that arrives meanwhile stays queued
// for the loop, but a close request ends the program during the wait.
#include "framework.h"

namespace {

// Short enough that a close request is obeyed at once, long enough that the steps' own costs
// do not add up over a pause of seconds.
constexpr int pause_step_ms = 20;

}  // namespace

void pause_millis(int ms) {
    for (int left = ms; left > 0; left -= pause_step_ms) {
        SleepMillis(left < pause_step_ms ? left : pause_step_ms);
        end_if_close_requested();
    }
}

// The close is looked for also when the time is already past: an animation whose frames take
// longer than its wait still obeys it on every frame.
void wait_past(int start, int ms) {
    do
        end_if_close_requested();
    while (MillisecondsNow() - start <= ms);
}
