// The text operations on bytes, the numeric helpers, and random draws (range, order, seeding
// and the values a test queues).
#include "headless.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>

namespace {

// Checks text, number and random helpers mostly through tables of inputs and expected results.
// Integer results are turned into text, so one table can hold all the text operations, and
// comparisons are reduced to their sign because only the direction matters. The random tests share
// a generator and a queue that live outside the fixture, so they reset the headless state first
// and seed before any check that depends on repeatable draws.
int sign(int n) { return (n > 0) - (n < 0); }
std::string num(int n) { return std::to_string(n); }

TEST(CoreText, Operations) {
    struct Row {
        const char* what;
        // Each call is wrapped and runs only in the loop below, where a mismatch is reported with
        // its row's name.
        std::function<std::string()> got;
        std::string expected;
    };
    // Text positions count from 1, and FindText gives 0 for "not found". Substring("hello", 2, 3)
    // takes bytes 2 to 4, "ell"; a count of -1 takes the rest, and a start of 0 acts as 1.
    // StringToInt skips leading spaces, takes a sign and stops at the first byte that is no digit,
    // so "  -12abc" gives -12.
    const Row rows[] = {
        {"concat", [] { return ConcatStrings("ab", "cd"); }, "abcd"},
        {"compare by code", [] { return num(sign(CompareStrings("abc", "abd"))); }, "-1"},
        {"compare upper before lower", [] { return num(sign(CompareStrings("Z", "a"))); }, "-1"},
        {"compare bytes unsigned", [] { return num(sign(CompareStrings("\xe9", "z"))); }, "1"},
        {"compare then by length", [] { return num(sign(CompareStrings("abc", "ab"))); }, "1"},
        {"compare equal", [] { return num(CompareStrings("ab", "ab")); }, "0"},
        {"int to text", [] { return IntToString(-42); }, "-42"},
        {"text to int, spaces and sign", [] { return num(StringToInt("  -12abc")); }, "-12"},
        {"text to int, plus sign", [] { return num(StringToInt("+7\r")); }, "7"},
        {"text to int, no number", [] { return num(StringToInt("x5")); }, "0"},
        {"text to int, empty", [] { return num(StringToInt("")); }, "0"},
        {"char to text", [] { return CharToString(65); }, "A"},
        {"char to text above 127", [] { return CharToString(233); }, "\xe9"},
        {"char out of byte range", [] { return CharToString(256); }, ""},
        {"first code of empty", [] { return num(FirstCharCode("")); }, "-1"},
        {"first code unsigned", [] { return num(FirstCharCode("\xe9x")); }, "233"},
        {"substring", [] { return Substring("hello", 2, 3); }, "ell"},
        {"substring, the rest", [] { return Substring("hello", 2, -1); }, "ello"},
        {"substring, default count", [] { return Substring("hello", 4); }, "lo"},
        {"substring past the end", [] { return Substring("hello", 5, 10); }, "o"},
        {"substring starting after the end", [] { return Substring("hello", 6, 1); }, ""},
        {"substring from 0 starts at 1", [] { return Substring("hello", 0, 2); }, "he"},
        {"find", [] { return num(FindText("ab cd ef", " ", 1)); }, "3"},
        {"find from a start", [] { return num(FindText("ab cd ef", " ", 4)); }, "6"},
        {"find at the start position", [] { return num(FindText("abcabc", "abc", 4)); }, "4"},
        {"find absent", [] { return num(FindText("abc", "d", 1)); }, "0"},
        {"find beyond the end", [] { return num(FindText("abc", "c", 4)); }, "0"},
        {"find empty part", [] { return num(FindText("abc", "", 1)); }, "0"},
        {"left", [] { return LeftChars("abc", 2); }, "ab"},
        {"left, more than held", [] { return LeftChars("abc", 5); }, "abc"},
        {"left, none", [] { return LeftChars("abc", 0); }, ""},
        {"right", [] { return RightChars("name.png", 4); }, ".png"},
        {"right, more than held", [] { return RightChars("ab", 4); }, "ab"},
        {"right, negative", [] { return RightChars("abc", -1); }, ""},
        {"replace", [] { return ReplaceAll("a|b|c", "|", "\""); }, "a\"b\"c"},
        {"replace without overlap", [] { return ReplaceAll("aaa", "aa", "b"); }, "ba"},
        {"replace growing", [] { return ReplaceAll("xax", "x", "xx"); }, "xxaxx"},
        {"replace empty pattern", [] { return ReplaceAll("abc", "", "x"); }, "abc"},
        {"lower case A-Z only", [] { return ToLowerCase("AbZ@[\xc9"); }, "abz@[\xc9"},
        {"upper case a-z only", [] { return ToUpperCase("azA`{\xe9"); }, "AZA`{\xe9"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.got(), row.expected) << row.what;
}

TEST(CoreNumbers, DegreesAndTruncation) {
    struct Row {
        double degrees, sin, cos;
    };
    // Angles below 0 and above 360 must wrap: 450 is a full turn plus 90, and -90 matches 270.
    const Row rows[] = {{0, 0, 1},      {90, 1, 0},     {180, 0, -1}, {270, -1, 0},
                        {-90, -1, 0},   {450, 1, 0},    {30, 0.5, std::sqrt(3.0) / 2},
                        {-150, -0.5, -std::sqrt(3.0) / 2}};
    for (const Row& row : rows) {
        EXPECT_NEAR(SinDegrees(row.degrees), row.sin, 1e-12) << row.degrees;
        EXPECT_NEAR(CosDegrees(row.degrees), row.cos, 1e-12) << row.degrees;
    }
    // Quarter turns are exact, so a position turned by them stays on its pixel.
    EXPECT_EQ(TruncToInt(100 * CosDegrees(90)), 0);
    EXPECT_EQ(TruncToInt(100 * SinDegrees(180)), 0);
    EXPECT_EQ(TruncToInt(-100 * CosDegrees(270)), 0);

    // Truncation goes toward zero, so -2.9 gives -2 where rounding down would give -3.
    EXPECT_EQ(TruncToInt(2.9), 2);
    EXPECT_EQ(TruncToInt(-2.9), -2);
    // A plain cast of a value outside the int range, or of NaN, is undefined in C++. The helper
    // has to pin these to the nearest limit and to 0.
    EXPECT_EQ(TruncToInt(1e10), INT_MAX);
    EXPECT_EQ(TruncToInt(-1e10), INT_MIN);
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

class CoreRandom : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
};

TEST_F(CoreRandom, CoversTheClosedRangeInEitherOrder) {
    SeedRandom(12345);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Odd turns pass the bounds low first and even turns high first; both mean the same six
        // values, -2 to 3.
        const int r = i % 2 ? RandomInRange(-2, 3) : RandomInRange(3, -2);
        ASSERT_GE(r, -2);
        ASSERT_LE(r, 3);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(RandomInRange(7, 7), 7);
    // The widest range must neither overflow nor stick to one half.
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // This range holds 2^32 values, one more than a 32-bit unsigned count can express, and the
        // difference of its bounds overflows int.
        const int wide = RandomInRange(INT_MAX, INT_MIN);
        negative |= wide < 0;
        positive |= wide > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(CoreRandom, DrawsAreRoughlyUniform) {
    SeedRandom(99);
    int counts[9] = {};
    const int draws = 90000;
    // Draws of 1 to 9 become indexes 0 to 8, so the array is only large enough while RandomInRange
    // keeps to its bounds.
    for (int i = 0; i < draws; ++i) ++counts[RandomInRange(1, 9) - 1];
    // The expected count is 90000 / 9 = 10000 with 1000 allowed either way. Chance alone spreads a
    // count by about 94, so an even generator stays far inside.
    for (int c : counts) EXPECT_NEAR(c, draws / 9, draws / 9 / 10);
}

TEST_F(CoreRandom, TheSameSeedGivesTheSameDraws) {
    // Seeds on every call, so the twenty values depend on the seed alone and not on earlier draws.
    auto draw = [](int seed) {
        SeedRandom(seed);
        std::vector<int> values;
        for (int i = 0; i < 20; ++i) values.push_back(RandomInRange(0, 1000));
        return values;
    };
    EXPECT_EQ(draw(5), draw(5));
    EXPECT_NE(draw(5), draw(6));
}

TEST_F(CoreRandom, QueuedValuesComeFirstAndMustFitTheRange) {
    headless::queue_random({4, 2, 6});
    EXPECT_EQ(RandomInRange(1, 6), 4);
    EXPECT_EQ(RandomInRange(6, 1), 2) << "the range is the same in either order";
    // Only 6 fits this range, but the draw still has to use up the queued 6. Left in the queue, it
    // would come out below in place of a generated value.
    EXPECT_EQ(RandomInRange(6, 6), 6);
    SeedRandom(1);
    const int drawn = RandomInRange(1, 6);
    SeedRandom(1);
    EXPECT_EQ(RandomInRange(1, 6), drawn) << "with the queue empty the generator draws";

    // A queued value outside the range is refused with an exception, not clamped to 6 or skipped,
    // so a test that queues the wrong number fails where it is drawn.
    headless::queue_random({9});
    EXPECT_THROW(RandomInRange(1, 6), std::out_of_range);
}

}  // namespace
