// The celebration flash: its letter timing on the virtual clock, the frames it presents, where
// the sparkle and the letters land, the words it picks, and the state and font it leaves.
#include "../support/scenario.h"
#include "support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Flash : public scenario::Test {
protected:
    void SetUp() override {
        scenario::Test::SetUp();
        fwtest::open_window();
        prologue_resources();
        SetClearColor(255, 255, 255);
        ClearScreen();
        SetClearColor(0, 0, 0);
    }
};

TEST_F(Flash, ALetterTakesNineTimedFramesAndThreeUntimedOnes) {
    // A display paced at 1000 Hz makes a frame without a wait cost about a millisecond, so the
    // count of frames held past 50 ms shows in the total.
    fwtest::open_window(800, 600, 1000);
    prologue_resources();
    SelectFont(font36);
    const int t0 = headless::now();
    EXPECT_EQ(flash_letter("A", 400, 300, 36), MeasureTextWidth("A"));
    const int elapsed = headless::now() - t0;
    EXPECT_EQ(headless::frames_presented(), 12);
    EXPECT_GT(elapsed, 9 * 50) << "nine frames held past 50 ms";
    EXPECT_LT(elapsed, 10 * 50) << "and no tenth";

    const int frames = headless::frames_presented(), t1 = headless::now();
    EXPECT_EQ(flash_letter(" ", 400, 300, 36), MeasureTextWidth(" "));
    EXPECT_EQ(headless::frames_presented(), frames) << "a space shows no sparkle";
    EXPECT_LE(headless::now() - t1, 2);
}

// The frames of one letter, against each composed by hand: the sparkle added (light) centred on
// the letter's point, then the letter fading in under the dim tail, then the letter alone. The
// screen is black left of the point and grey right of it: a snapshot that dropped the black
// would leave the sparkle behind there.
TEST_F(Flash, ALetterComesOutOfASparkleCentredOnItsPoint) {
    const int x = 300, y = 200;
    auto background = [&] {
        ClearScreen();
        SetDrawColor(50, 50, 50);
        FillRect(x, 0, 800 - x, 600);
        SetDrawColor(255, 255, 255);
    };
    background();
    SelectFont(font36);
    const int w = MeasureTextWidth("W"), h = MeasureTextHeight("W");
    auto sparkle = [&](int i) {
        const Image frame = LoadImageFile("images/flash/1/" + std::to_string(i) + ".png", -1);
        CenterImageHandle(frame);
        SetBlendMode(BlendLight);
        DrawImageFrame(frame, x, y, 0);
        SetBlendMode(BlendMasked);
    };
    auto letter = [&](float opacity) {
        SetBlendMode(BlendTranslucent);
        SetDrawOpacity(opacity);
        SetDrawColor(255, 255, 128);
        DrawTextAt("W", x - w / 2, y - h / 2);
        SetDrawColor(255, 255, 255);
        SetDrawOpacity(1);
        SetBlendMode(BlendMasked);
    };
    auto expect_frames = [&](const char* what, const std::vector<std::function<void()>>& composed) {
        const auto& shown = headless::recent_frames();
        ASSERT_EQ(shown.size(), composed.size()) << what;
        for (size_t k = 0; k < composed.size(); ++k) {
            background();
            composed[k]();
            EXPECT_EQ(fwtest::differing(fwtest::region(shown[k], 0, 0, 800, 600), fwtest::back_buffer()), 0)
                << what << ", frame " << k + 1;
        }
    };

    // The first four frames (about 52 ms apart): the run is cut short soon after the fourth.
    headless::set_idle_limit(4 * 52 - 10);
    EXPECT_EQ(headless::run([&] { flash_letter("W", x, y, 36); }).ending, headless::Ending::time_limit);
    ASSERT_EQ(headless::frames_presented(), 4);
    expect_frames("sparkle", {[&] { sparkle(1); }, [&] { sparkle(2); }, [&] { sparkle(3); },
                              [&] { sparkle(4); }});

    // The last four: fade frames 6 and 5 at opacities 0.5 and 0.75, then the letter twice.
    headless::reset();
    headless::set_idle_limit(60000);
    SetBlendMode(BlendMasked);
    background();
    EXPECT_EQ(flash_letter("W", x, y, 36), w);
    EXPECT_EQ(headless::frames_presented(), 12);
    expect_frames("fade", {[&] { letter(0.5f); sparkle(6); }, [&] { letter(0.75f); sparkle(5); },
                           [&] { letter(1); }, [&] { letter(1); }});
    EXPECT_EQ(GetBlendMode(), BlendMasked);
    EXPECT_EQ(GetDrawOpacity(), 1.0f);
}

TEST_F(Flash, ModeZeroOnlyTintsTwice) {
    flash_text(0, "HELLO", 400, 300, 40, 0, 0, 150);
    EXPECT_EQ(headless::frames_presented(), 2);
    const DrawColor c = GetDrawColor();
    EXPECT_EQ(c.r + c.g + c.b, 3 * 255) << "the tint is not kept";
    EXPECT_EQ(headless::last_frame().at(10, 10) & 0xFFFFFF, 0x000096u);
    EXPECT_EQ(headless::last_frame().at(400, 300) & 0xFFFFFF, 0x000096u);
}

TEST_F(Flash, LettersLandSideBySideOnTheTintedScreen) {
    const std::string text = "A B!";
    flash_text(1, text, 400, 300, 40, 0, 0, 150);
    EXPECT_EQ(headless::frames_presented(), 2 + 3 * 12);
    const headless::Frame shown = headless::last_frame();

    // The same picture drawn directly: each letter centred on its point, the points one
    // letter's width apart starting half the text's width left of x.
    SetClearColor(0, 0, 150);
    ClearScreen();
    SetBlendMode(BlendTranslucent);
    SetDrawColor(255, 255, 128);
    const int hw = MeasureTextWidth(text) / 2, hh = MeasureTextHeight(text) / 2;
    int cx = 400;
    for (char c : text) {
        const std::string letter(1, c);
        const int w = MeasureTextWidth(letter), h = MeasureTextHeight(letter);
        if (c != ' ') DrawTextAt(letter, cx - hw - w / 2, 300 - hh - h / 2);
        cx += w;
    }
    int differ = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) differ += (shown.at(x, y) & 0xFFFFFF) != fwtest::pixel(x, y);
    EXPECT_EQ(differ, 0);
}

TEST_F(Flash, CelebratePicksOneOfFourWordsAndLeavesTheFlashFontSelected) {
    struct Row {
        int draw;
        const char* word;
        int letters;   // not counting spaces
    };
    const Row rows[] = {
        {0, "CONGRATULATIONS!", 16}, {1, "WELL DONE!", 9}, {2, "GREAT WORK!", 10}, {3, "IMPRESSIVE!", 11}};
    constexpr int marker = 777;
    for (const Row& row : rows) {
        headless::reset();
        headless::queue_random({row.draw, marker});
        const int t0 = headless::now();
        celebrate(400, 300, 48);
        EXPECT_EQ(RandomInRange(1, 1000), marker) << row.word << ": one draw";
        EXPECT_EQ(headless::frames_presented(), 2 + 12 * row.letters) << row.word;
        EXPECT_GT(headless::now() - t0, row.letters * 450) << row.word;
        EXPECT_EQ(GetBlendMode(), BlendMasked) << row.word;
        EXPECT_EQ(GetDrawOpacity(), 1.0f) << row.word;
        const DrawColor c = GetDrawColor();
        EXPECT_EQ(c.r + c.g + c.b, 3 * 255) << row.word;

        const int width = MeasureTextWidth(row.word), height = MeasureTextHeight("W");
        const Font reference = LoadFontFile("fonts/courbi.ttf", 48, FontSmooth);
        ASSERT_TRUE(reference);
        SelectFont(reference);
        EXPECT_EQ(width, MeasureTextWidth(row.word)) << row.word;
        EXPECT_EQ(height, MeasureTextHeight("W")) << row.word;
        SelectFont(LoadFontFile("fonts/Tahoma.ttf", 48, FontSmooth));
        EXPECT_NE(width, MeasureTextWidth(row.word)) << "the widths tell the fonts apart";
    }
}

}  // namespace
