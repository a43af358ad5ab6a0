// The event queue and input states as the headless script feeds them, the virtual clock, and
// how a headless run ends.
#include "scenario.h"
#include "headless.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Feeds scripted input to the event queue and checks what a program reads from it, when it
// arrives, and how a run ends. Script calls such as key, move and click add items at the script's
// current time, and wait moves that time on for the items that follow. Nothing reaches the program
// until it polls, waits, sleeps or reads the clock or an input state, which brings in the items
// that are due. Events go through the queue, while key, button and pointer states are kept beside
// it, so clearing or reading one leaves the other as it was. SetUp resets the machine, so each
// test starts at time 0 with an empty script.
constexpr int KeyB = KeyA + 1;

class CoreEvents : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
};

using IdData = std::pair<int, int>;

// Empties the queue in order. The id and data belong to the event taken last, so they are read
// straight after each poll. The final, empty poll also clears the current event.
std::vector<IdData> drain() {
    std::vector<IdData> got;
    while (PollNextEvent() != 0) got.push_back({CurrentEventId(), CurrentEventData()});
    return got;
}

TEST_F(CoreEvents, QueueKeepsOrderAndCoalescesMovesAndTicks) {
    headless::move(1, 1);
    headless::key(KeyA);
    // Joining keeps the place of the first move, ahead of the key press, but the pointer position
    // becomes the newest one, so a program sees (5, 6) when it handles that event.
    headless::move(5, 6);          // joins the pending move
    headless::tick();
    headless::tick();              // joins the pending tick
    headless::press_button(2);
    headless::close_request();
    headless::key(KeyEscape);

    const std::vector<IdData> expected = {{EventMouseMove, 0}, {EventKeyDown, KeyA},
                                          {EventTimerTick, 0}, {EventMouseDown, 2},
                                          {EventCloseRequest, 0}, {EventKeyDown, KeyEscape}};
    EXPECT_EQ(drain(), expected);
    EXPECT_EQ(MousePosX(), 5);
    EXPECT_EQ(MousePosY(), 6);
    EXPECT_EQ(CurrentEventId(), 0) << "an empty poll leaves no current event";

    // Once the pending move and tick are taken, new ones queue again.
    headless::wait(10);
    headless::move(7, 8);
    headless::tick();
    // The new items are due 10 ms into the script, so the clock has to be moved there before
    // polling finds them.
    SleepMillis(10);
    const std::vector<IdData> later = {{EventMouseMove, 0}, {EventTimerTick, 0}};
    EXPECT_EQ(drain(), later);
    EXPECT_EQ(MousePosX(), 7);
}

// A program that reads no events for a long time fills the queue; once it reads them again,
// moves and ticks must queue as before.
TEST_F(CoreEvents, AfterAFullQueueMovesAndTicksQueueAgain) {
    // The 5000 keys, one move and one tick make 5002 items, all due at time 0. The sleep below
    // brings them in before anything is polled, so the queue overflows.
    for (int i = 0; i < 5000; ++i) headless::key(KeyA);
    headless::move(3, 4);
    headless::tick();
    SleepMillis(1);
    int taken = 0;
    while (PollNextEvent() != 0) ++taken;
    EXPECT_GT(taken, 1000);
    EXPECT_LT(taken, 5002) << "the queue is bounded";

    // A move or tick lost to a full queue must not go on counting as pending. If it did, these new
    // ones would join an entry that is not in the queue and would not be seen.
    headless::wait(10);
    headless::move(7, 8);
    headless::tick();
    SleepMillis(20);
    const std::vector<IdData> expected = {{EventMouseMove, 0}, {EventTimerTick, 0}};
    EXPECT_EQ(drain(), expected);
    EXPECT_EQ(MousePosX(), 7);
}

TEST_F(CoreEvents, KeyHitCountsAndHeldKeys) {
    headless::key(KeyA);
    headless::key(KeyA);
    headless::press_key(KeyB);
    EXPECT_EQ(KeyHitCount(KeyA), 2);
    EXPECT_EQ(KeyHitCount(KeyA), 0) << "counts restart once asked";
    // key() is a press with its release, so KeyA reads up although it was counted twice, while
    // press_key() leaves KeyB held.
    EXPECT_EQ(IsKeyDown(KeyA), 0);
    EXPECT_EQ(IsKeyDown(KeyB), 1);

    ClearKeyStates();
    EXPECT_EQ(IsKeyDown(KeyB), 0);
    EXPECT_EQ(KeyHitCount(KeyB), 0);
    // Two presses of KeyA and one of KeyB: releases add no event of their own.
    EXPECT_EQ(drain().size(), 3u) << "clearing the key states leaves the queue alone";

    // Key numbers outside the table, below or above it, read as not pressed.
    EXPECT_EQ(IsKeyDown(-1) + IsKeyDown(1000) + KeyHitCount(1000), 0);
}

TEST_F(CoreEvents, ClearedMouseButtonReadsUpUntilPressedAgain) {
    headless::press_button(1);
    EXPECT_EQ(IsMouseButtonDown(1), 1);
    ClearMouseStates();
    EXPECT_EQ(IsMouseButtonDown(1), 0);
    EXPECT_EQ(PollNextEvent(), EventMouseDown) << "the queue keeps the press";

    // The release falls at 10 ms and the new press at 20 ms. The first sleep therefore reaches the
    // release alone, and the button reads down again after the second.
    headless::wait(10);
    headless::release_button(1);
    headless::wait(10);
    headless::press_button(1);
    SleepMillis(10);
    EXPECT_EQ(IsMouseButtonDown(1), 0);
    SleepMillis(10);
    EXPECT_EQ(IsMouseButtonDown(1), 1);
}

// The wait drops key presses that are already due, then passes over the mouse input at 100 ms and
// returns at the first new key, at 200 ms.
TEST_F(CoreEvents, WaitForKeyHitIgnoresEarlierKeysAndMouseButtons) {
    headless::key(KeyA);           // due before the wait begins
    headless::wait(100);
    headless::click(5, 5, 1);
    headless::press_button(2);
    headless::wait(100);
    headless::key(KeyB);
    headless::wait(100);
    headless::key(KeyEnter);
    EXPECT_EQ(WaitForKeyHit(), KeyB);
    EXPECT_EQ(headless::now(), 200);
    EXPECT_EQ(KeyHitCount(KeyA), 0) << "the earlier press is forgotten";
    // The key that ended the wait stays counted, so a later hit count still reports it once.
    EXPECT_EQ(KeyHitCount(KeyB), 1);
    EXPECT_EQ(WaitForKeyHit(), KeyEnter);
}

TEST_F(CoreEvents, CloseRequestedAnswersOnce) {
    EXPECT_EQ(CloseRequested(), 0);
    headless::close_request();
    EXPECT_EQ(CloseRequested(), 1);
    EXPECT_EQ(CloseRequested(), 0);
    // Asking for the request clears the flag but leaves the event, so a loop that polls afterwards
    // still receives it.
    EXPECT_EQ(PollNextEvent(), EventCloseRequest);
}

// ---- The script's due times and the virtual clock ----------------------------------------------

TEST_F(CoreEvents, ScriptItemsEnterWhenTheClockReachesThem) {
    headless::key(KeyA);
    headless::wait(50);
    headless::key(KeyB);
    EXPECT_EQ(PollNextEvent(), EventKeyDown);
    EXPECT_EQ(CurrentEventData(), KeyA);
    SleepMillis(49);
    EXPECT_EQ(PollNextEvent(), 0);
    // An empty poll returns at once and does not move the clock, so one more millisecond is
    // exactly what KeyB needs to fall due at 50.
    EXPECT_EQ(headless::now(), 49);
    SleepMillis(1);
    EXPECT_EQ(PollNextEvent(), EventKeyDown);
    EXPECT_EQ(CurrentEventData(), KeyB);
}

TEST_F(CoreEvents, WaitingJumpsTheClockToTheNextItem) {
    headless::wait(300);
    headless::release_key(KeyA);   // due but queues nothing: the wait goes on to the next item
    headless::wait(200);
    headless::click(10, 20);
    EXPECT_EQ(WaitNextEvent(), EventMouseMove);
    EXPECT_EQ(headless::now(), 500);
    // A click is a move followed by a press, both due at 500, so this second wait returns without
    // moving the clock.
    EXPECT_EQ(WaitNextEvent(), EventMouseDown);
    EXPECT_EQ(CurrentEventData(), 1);
}

TEST_F(CoreEvents, ClockReadsAdvanceSoBusyWaitsEnd) {
    SleepMillis(100);
    const int start = MillisecondsNow();
    EXPECT_EQ(start, 100);
    EXPECT_EQ(MillisecondsNow(), 101);
    // A read that follows another read moves the clock on by 1 ms, which lets a loop without any
    // sleep finish. It stops at the read of 151, as 151 - 100 = 51 is the first difference above
    // 50.
    while (MillisecondsNow() - start <= 50) {
    }
    EXPECT_EQ(headless::now(), 151);
}

TEST_F(CoreEvents, ClockReadsPumpInputEveryFewMilliseconds) {
    // The pointer position is read without pumping, so only the clock reads can bring the move.
    headless::wait(30);
    headless::move(40, 50);
    const int start = MillisecondsNow();
    int seen_at = -1;
    while (MillisecondsNow() - start < 100)
        if (seen_at < 0 && MousePosX() == 40) seen_at = headless::now();
    // The move is due at 30, but input is not brought in on every read, so up to 5 ms of delay is
    // accepted.
    EXPECT_GE(seen_at, 30);
    EXPECT_LE(seen_at, 35);
}

// ---- How a run ends -----------------------------------------------------------------------------

[[noreturn]] void exit_from_deep_inside(int depth, int status) {
    // ExitProgram does not come back. If it did, depth 0 would go on to call itself with -1 and
    // the recursion would have no end.
    if (depth == 0) ExitProgram(status);
    exit_from_deep_inside(depth - 1, status);
}

TEST_F(CoreEvents, RunEndings) {
    struct Row {
        const char* what;
        void (*program)();
        headless::Ending ending;
        int status;
    };
    const Row rows[] = {
        {"ExitProgram deep inside", [] { exit_from_deep_inside(20, 3); }, headless::Ending::exited, 3},
        {"ExitProgram with the default status", [] { ExitProgram(); }, headless::Ending::exited, 0},
        {"a wait with the script used up", [] { WaitNextEvent(); }, headless::Ending::script_used_up, 0},
        {"WaitForKeyHit with the script used up", [] { WaitForKeyHit(); },
         headless::Ending::script_used_up, 0},
        {"a plain return", [] {}, headless::Ending::returned, 0},
        {"a busy loop that never waits", [] { for (;;) SleepMillis(1000); },
         headless::Ending::time_limit, 0},
    };
    for (const Row& row : rows) {
        // Each program starts with an empty script and a clock at zero, so the waits find nothing
        // left to come, and the sleeping loop meets the time limit on the virtual clock without
        // real waiting.
        headless::reset();
        const headless::RunResult result = headless::run(row.program);
        EXPECT_EQ(result.ending, row.ending) << row.what;
        EXPECT_EQ(result.status, row.status) << row.what;
    }
}

TEST_F(CoreEvents, TrailingWaitLetsTheProgramRunOn) {
    headless::key(KeyA);
    headless::wait(500);
    int events = 0;
    const auto result = headless::run([&] {
        for (;;) {
            // The first wait returns the key. The second moves the clock through the trailing 500
            // ms and then ends the run from inside the call, so the counter stays at 1.
            WaitNextEvent();
            ++events;
        }
    });
    EXPECT_EQ(result.ending, headless::Ending::script_used_up);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(headless::now(), 500);
}

// A small program in the shape of a game's main loop, run to its end by a script.
TEST_F(CoreEvents, ScriptedMainLoopRunsToItsEnd) {
    test_support::FrameOnFailure keep_frame;
    OpenDisplay(320, 200, 0, 60, 0);
    headless::wait(100);
    headless::click(10, 10);
    headless::wait(100);
    headless::click(20, 30, 2);
    headless::wait(100);
    headless::key(KeyEscape);
    std::vector<IdData> clicks;
    const auto result = headless::run([&] {
        for (;;) {
            // Each pass presents before it waits. The four mouse events lead to four further
            // frames after the first, and Escape ends the run before another is presented, which
            // gives five.
            PresentFrame(-1);
            WaitNextEvent();
            if (CurrentEventId() == EventKeyDown && CurrentEventData() == KeyEscape) ExitProgram(7);
            // The pointer position is the current one and is not stored with the press. The 100 ms
            // between the clicks leave time for the paced frames, so each press is handled before
            // the next move arrives.
            if (CurrentEventId() == EventMouseDown) clicks.push_back({MousePosX(), MousePosY()});
        }
    });
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(result.status, 7);
    EXPECT_EQ(clicks, (std::vector<IdData>{{10, 10}, {20, 30}}));
    // One frame before the first wait, then one per event: two moves, two presses, Escape.
    EXPECT_EQ(headless::frames_presented(), 5);
    EXPECT_EQ(headless::now(), 300);
}

}  // namespace
