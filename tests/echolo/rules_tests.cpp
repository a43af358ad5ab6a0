// Echolo's rules: which cell a point belongs to, the answer check as a table of clicks, growing
// the sequence unlike its last object, and a sequence that grows past a hundred.
#include "echolo.h"
#include "framework.h"
#include "headless.h"
#include "scenario.h"
#include "echolo/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace echolo;

namespace {

using EcholoRules = test_support::StartedGame<start_echolo>;

using echolo_script::object_x;
using echolo_script::object_y;

// Cells are 200 by 170 and numbered row by row, four to a row, and a point right on a shared
// border counts for the cell to its left or above. So x = 200 is still column one and 201 starts
// column two, just as y = 170 is row one and 171 row two. Object 0 means no cell.
TEST_F(EcholoRules, ACellsBorderGoesToTheLowerNumber) {
    struct Row {
        int x, y, object;
    };
    // (601, 341) is the first point of the last cell: fourth column, third row, so 2 * 4 + 4 = 12.
    // The far corner (800, 510) still belongs to it, and one pixel lower gives 0.
    const Row rows[] = {{0, 0, 1},   {200, 0, 1},   {200, 170, 1}, {201, 0, 2},  {0, 171, 5},
                        {601, 341, 12}, {800, 510, 12}, {800, 511, 0}, {400, 600, 0}};
    for (const Row& row : rows) {
        point_at(row.x, row.y);
        EXPECT_EQ(object_at_mouse(), row.object) << row.x << "," << row.y;
    }
}

TEST_F(EcholoRules, TheAnswerCheck) {
    struct Click {
        int x, y;
    };
    struct Row {
        const char* what;
        std::vector<int> sequence;
        int input;                   // input_on before the clicks
        // These entries outlive their pass while step_pos goes back to 0. In the third row
        // step_clicks[2] is still 7, yet a click on 7 has to be compared with object 3, the first
        // of the sequence, and not be ignored as a repeat.
        std::vector<int> accepted;   // step_clicks 1.. left by an earlier pass
        std::vector<Click> clicks;
        int step;                    // step_pos after the clicks
        int wrong, expected;         // the marks
        int start_active, again_active;
        // A right click that leaves the pass unfinished presents one frame; wrong and ignored
        // clicks present none. The wrong second click therefore expects 1, from the right click
        // before it.
        int frames;                  // frames the clicks presented
    };
    const Click below{400, 540};
    const Row rows[] = {
        {"a right click lights the object", {3, 7}, 1, {}, {{object_x(3), object_y(3)}}, 1, 0, 0, 0, 0, 1},
        {"the same object again is ignored", {3, 7}, 1, {},
         {{object_x(3), object_y(3)}, {object_x(3), object_y(3) + 40}}, 1, 0, 0, 0, 0, 1},
        {"a pass's first click is judged, even on the last pass's last object", {3, 7, 5}, 1, {3, 7},
         {{object_x(7), object_y(7)}}, 0, 7, 3, 1, 0, 0},
        {"a wrong first click: the cross, the box, no progress, start", {3}, 1, {},
         {{object_x(5), object_y(5)}}, 0, 5, 3, 1, 0, 0},
        {"a wrong second click keeps the progress", {3, 7}, 1, {},
         {{object_x(3), object_y(3)}, {object_x(8), object_y(8)}}, 1, 8, 7, 1, 0, 1},
        {"a click below the cells keeps \"show me again\"", {3}, 1, {}, {below}, 0, 0, 0, 0, 1, 0},
        {"a click while the input is off does nothing", {3}, 0, {}, {{object_x(3), object_y(3)}}, 0, 0, 0,
         0, 1, 0},
    };
    for (const Row& row : rows) {
        // Both arrays count from 1 and leave index 0 unused, so 100 elements hold steps 1 to 99.
        // Refilling them keeps one row's clicks out of the next.
        object_sequence.assign(100, 0);
        step_clicks.assign(100, 0);
        for (size_t i = 0; i < row.sequence.size(); ++i) object_sequence[i + 1] = row.sequence[i];
        for (size_t i = 0; i < row.accepted.size(); ++i) step_clicks[i + 1] = row.accepted[i];
        sequence_length = static_cast<int>(row.sequence.size());
        step_pos = 0;
        input_on = row.input;
        wrong_object = expected_object = 0;
        // The buttons begin opposite to what a wrong click leaves, "start" off and "again" on, so
        // a row that changes either of them shows it.
        set_buttons_active("start", 0);
        set_buttons_active("again", 1);
        const int frames_before = headless::frames_presented();
        for (const Click& click : row.clicks) {
            point_at(click.x, click.y);
            // Each click gets its own check, so the second click of a row is judged against the
            // state the first one left.
            headless::run([] { check_answer(); });
        }
        EXPECT_EQ(step_pos, row.step) << row.what;
        EXPECT_EQ(wrong_object, row.wrong) << row.what;
        EXPECT_EQ(expected_object, row.expected) << row.what;
        // Only a wrong click turns the input off; otherwise it keeps the value the row gave it.
        EXPECT_EQ(input_on, row.wrong != 0 ? 0 : row.input) << row.what;
        EXPECT_EQ(button_is_active("start"), row.start_active) << row.what;
        EXPECT_EQ(button_is_active("again"), row.again_active) << row.what;
        EXPECT_EQ(headless::frames_presented() - frames_before, row.frames) << row.what;
    }
}

// The pass stands one click before its end, with 3 accepted and 7 due. The click on 7 makes the
// single check_answer call give the feedback, add an object and play the sequence back before it
// returns.
TEST_F(EcholoRules, ACompletedPassAddsAnObjectAndPlaysItAllBack) {
    object_sequence.assign(100, 0);
    step_clicks.assign(100, 0);
    object_sequence[1] = 3;
    object_sequence[2] = 7;
    sequence_length = 2;
    step_pos = 1;
    step_clicks[1] = 3;
    input_on = 1;
    headless::queue_random({7, 7, 3});   // drawn again while it equals the last object
    point_at(object_x(7), object_y(7));
    const int frames_before = headless::frames_presented(), clock_before = headless::now();
    headless::run([] { check_answer(); });
    EXPECT_EQ(sequence_length, 3);
    EXPECT_EQ(object_sequence[3], 3);
    EXPECT_EQ(step_pos, 0);
    EXPECT_EQ(input_on, 1);
    EXPECT_EQ(button_is_active("again"), 1);
    // Feedback (lit, then the count for a second), then the faded picture and three objects.
    EXPECT_EQ(headless::frames_presented() - frames_before, 2 + 1 + 3);
    // The least time is 200 ms lit, 1000 for the count, 1000 for the faded picture and 2000 for
    // each of three objects: 8200 ms.
    EXPECT_GE(headless::now() - clock_before, 200 + 1000 + 1000 + 3 * 2000);
}

// With 100 elements the last usable index is 99, so the object added after a pass of 99 needs
// index 100 and both arrays must grow.
TEST_F(EcholoRules, ASequenceGrowsPastAHundredObjects) {
    object_sequence.assign(100, 0);
    step_clicks.assign(100, 0);
    for (int i = 1; i <= 99; ++i) object_sequence[i] = 1 + i % 12;
    for (int i = 1; i <= 98; ++i) step_clicks[i] = object_sequence[i];
    sequence_length = 99;
    step_pos = 98;
    input_on = 1;
    headless::queue_random({5});
    headless::set_idle_limit(300000);   // the playback of 100 objects takes 201 seconds
    // Object 99 is 1 + 99 % 12 = 4, so the queued 5 differs from it and is taken at the first
    // draw.
    const int last = object_sequence[99];
    point_at(object_x(last), object_y(last));
    headless::run([] { check_answer(); });
    EXPECT_EQ(sequence_length, 100);
    // The sizes are asserted first because the checks below index element 100.
    ASSERT_GE(object_sequence.size(), 101u);
    ASSERT_GE(step_clicks.size(), 101u);
    EXPECT_EQ(object_sequence[100], 5);
    EXPECT_EQ(step_clicks[99], last);
    EXPECT_EQ(input_on, 1);
    // The next pass can be answered to its end: the hundredth click lands in the grown array.
    for (int i = 1; i <= 99; ++i) step_clicks[i] = object_sequence[i];
    // Step 100 expects the 5 just added, while step_clicks[99] holds 4, so this click is not taken
    // for a repeat.
    step_pos = 99;
    headless::queue_random({9});
    point_at(object_x(5), object_y(5));
    headless::run([] { check_answer(); });
    EXPECT_EQ(sequence_length, 101);
    EXPECT_EQ(step_clicks[100], 5);
    EXPECT_EQ(object_sequence[101], 9);
}

// extend_sequence is called directly, without a started game. Only the last object is barred:
// after 5 both queued fives are passed over for 9, and after 9 a 5 is allowed again.
TEST(EcholoSequence, ANewObjectDiffersFromTheLast) {
    object_sequence.assign(100, 0);
    step_clicks.assign(100, 0);
    object_sequence[1] = 5;
    sequence_length = 1;
    headless::reset();
    headless::queue_random({5, 5, 9});
    extend_sequence();
    EXPECT_EQ(sequence_length, 2);
    EXPECT_EQ(object_sequence[2], 9);
    headless::queue_random({5});
    extend_sequence();
    EXPECT_EQ(object_sequence[3], 5) << "an object may come back after another";
}

}  // namespace
