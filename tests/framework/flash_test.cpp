// The celebration flash: its letter timing on the virtual clock, the frames it presents, where
// the letters land, and the font it leaves selected.
#include "../support/scenario.h"
#include "support.h"

#include <gtest/gtest.h>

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
    SelectFont(font36);
    const int t0 = headless::now();
    EXPECT_EQ(flash_letter("A", 400, 300, 36), MeasureTextWidth("A"));
    const int elapsed = headless::now() - t0;
    EXPECT_EQ(headless::frames_presented(), 12);
    // Nine frames each held past 50 ms; the last three only wait for their frame slot (60 Hz).
    EXPECT_GT(elapsed, 9 * 50);
    EXPECT_LE(elapsed, 9 * 53 + 3 * 17);

    const int frames = headless::frames_presented(), t1 = headless::now();
    EXPECT_EQ(flash_letter(" ", 400, 300, 36), MeasureTextWidth(" "));
    EXPECT_EQ(headless::frames_presented(), frames) << "a space shows no sparkle";
    EXPECT_LE(headless::now() - t1, 2);
}

TEST_F(Flash, ModeZeroOnlyTintsTwice) {
    flash_text(0, "HELLO", 400, 300, 40, 0, 0, 150);
    EXPECT_EQ(headless::frames_presented(), 2);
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

TEST_F(Flash, CelebrateLeavesTheFlashFontSelected) {
    headless::queue_random({1});   // "WELL DONE!"
    const int t0 = headless::now();
    celebrate(400, 300, 48);
    EXPECT_EQ(headless::frames_presented(), 2 + 9 * 12) << "nine letters and a space";
    EXPECT_GT(headless::now() - t0, 9 * 450);
    EXPECT_EQ(GetBlendMode(), BlendMasked);
    EXPECT_EQ(GetDrawOpacity(), 1.0f);

    const Font reference = LoadFontFile("fonts/courbi.ttf", 48, FontSmooth);
    ASSERT_TRUE(reference);
    const int width = MeasureTextWidth("WELL DONE!"), height = MeasureTextHeight("W");
    SelectFont(reference);
    EXPECT_EQ(width, MeasureTextWidth("WELL DONE!"));
    EXPECT_EQ(height, MeasureTextHeight("W"));
    SelectFont(LoadFontFile("fonts/Tahoma.ttf", 48, FontSmooth));
    EXPECT_NE(width, MeasureTextWidth("WELL DONE!")) << "the widths tell the fonts apart";
}

}  // namespace
