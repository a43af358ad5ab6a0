// The celebration flash: its letter timing on the virtual clock, the frames it presents, where
// the sparkle and the letters land, the words it picks, and the state and font it leaves.
#include "scenario.h"
#include "support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Flash : public test_support::Test {
protected:
    void SetUp() override {
        test_support::Test::SetUp();
        fwtest::open_window();
        prologue_resources();
        SetClearColor(255, 255, 255);
        ClearScreen();
        SetClearColor(0, 0, 0);
    }
};

TEST_F(Flash, ALetterTakesNineTimedFramesAndThreeUntimedOnes) {
    // A display paced at 1000 Hz makes a frame without a wait cost about a millisecond, so each
    // frame's time on screen shows how long it was held.
    fwtest::open_window(800, 600, 1000);
    prologue_resources();
    std::vector<int> presented_at;
    headless::on_frame([&](const headless::Frame&) { presented_at.push_back(headless::now()); });
    SelectFont(font36);
    EXPECT_EQ(flash_letter("A", 400, 300, 36), MeasureTextWidth("A"));
    const int ended_at = headless::now();
    ASSERT_EQ(presented_at.size(), 12u);
    for (size_t k = 0; k + 1 < presented_at.size(); ++k) {
        const int held = presented_at[k + 1] - presented_at[k];
        if (k < 9) {
            EXPECT_GT(held, 50) << "frame " << k + 1 << " is held past 50 ms";
        } else {
            EXPECT_LE(held, 2) << "frame " << k + 1 << " is not held";
        }
    }
    EXPECT_LE(ended_at - presented_at.back(), 2) << "the last frame is not held either";

    presented_at.clear();
    const int t1 = headless::now();
    EXPECT_EQ(flash_letter(" ", 400, 300, 36), MeasureTextWidth(" "));
    EXPECT_TRUE(presented_at.empty()) << "a space shows no sparkle";
    EXPECT_LE(headless::now() - t1, 2);
}

// The twelve frames of one letter: seven of the sparkle lit (added) around the letter's point,
// three of the letter fading in under the sparkle's tail, two of the letter alone. The screen
// is black left of the point and grey right of it: a snapshot that dropped the black would
// leave the sparkle behind there.
TEST_F(Flash, ALetterComesOutOfASparkleCentredOnItsPoint) {
    const int x = 300, y = 200;
    ClearScreen();
    SetDrawColor(50, 50, 50);
    FillRect(x, 0, 800 - x, 600);
    SetDrawColor(255, 255, 255);
    const auto before = fwtest::back_buffer();
    SelectFont(font36);
    const int w = MeasureTextWidth("W"), h = MeasureTextHeight("W");
    headless::keep_frames(12);
    EXPECT_EQ(flash_letter("W", x, y, 36), w);
    const auto& shown = headless::recent_frames();
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(GetBlendMode(), BlendMasked);
    EXPECT_EQ(GetDrawOpacity(), 1.0f);

    // What each frame adds to the screen underneath, and where.
    auto changed = [&](const headless::Frame& f, int px, int py) {
        return fwtest::rgb(f.at(px, py)) != before[size_t(py) * 800 + px];
    };
    const int half = 48;   // the sparkle pictures are 96 pixels square, centred on the point
    for (size_t k = 0; k < 10; ++k) {
        int inside = 0, outside = 0, darker = 0;
        for (int py = y - 60; py < y + 60; ++py)
            for (int px = x - 60; px < x + 60; ++px) {
                const bool in_box = px >= x - half && px < x + half && py >= y - half && py < y + half;
                if (!changed(shown[k], px, py)) continue;
                (in_box ? inside : outside) += 1;
                const std::uint32_t now = fwtest::rgb(shown[k].at(px, py)), was = before[size_t(py) * 800 + px];
                for (int shift = 0; shift <= 16; shift += 8)
                    darker += ((now >> shift) & 255) < ((was >> shift) & 255);
            }
        EXPECT_GT(inside, 0) << "frame " << k + 1 << " shows the sparkle";
        EXPECT_EQ(outside, 0) << "frame " << k + 1 << ": nothing beyond the sparkle's square";
        if (k < 7) {
            EXPECT_EQ(darker, 0) << "frame " << k + 1 << ": the sparkle only adds light";
        }
    }

    // The letter alone: centred on the point in its pale yellow, the rest as it was.
    const headless::Frame& last = shown[11];
    const int lx = x - w / 2, ly = y - h / 2;
    int stray = 0, full = 0;
    for (int py = y - 60; py < y + 60; ++py)
        for (int px = x - 60; px < x + 60; ++px) {
            const bool in_letter = px >= lx && px < lx + w && py >= ly && py < ly + h;
            if (!in_letter) stray += changed(last, px, py);
            else full += fwtest::rgb(last.at(px, py)) == 0xFFFF80u;
        }
    EXPECT_EQ(stray, 0) << "no sparkle left behind";
    EXPECT_GT(full, 10) << "the letter's strokes in full";
    EXPECT_EQ(fwtest::differing(fwtest::region(shown[10], 0, 0, 800, 600), fwtest::region(last, 0, 0, 800, 600)), 0);

    // The fade: on black, a stroke pixel at opacity 1/4, 1/2 and 3/4 under the light of the
    // sparkle's frames 7, 6 and 5, whose light the first seven frames show on their own.
    int strokes = 0;
    for (int py = ly; py < ly + h; ++py)
        for (int px = lx; px < std::min(x, lx + w); ++px) {
            if (fwtest::rgb(last.at(px, py)) != 0xFFFF80u) continue;
            ++strokes;
            for (int k = 0; k < 3; ++k) {
                const float opacity = 0.25f * float(k + 1);
                const std::uint32_t light = fwtest::rgb(shown[6 - k].at(px, py));   // sparkle 7 - k on black
                const std::uint32_t got = fwtest::rgb(shown[7 + k].at(px, py));
                const int letter[3] = {128, 255, 255};   // blue, green, red
                for (int c = 0; c < 3; ++c) {
                    const int want = std::min(255, int(std::lround(letter[c] * opacity)) + int((light >> (8 * c)) & 255));
                    EXPECT_NEAR(int((got >> (8 * c)) & 255), want, 3)
                        << "fade frame " << k + 1 << " at " << px << "," << py << ", channel " << c;
                }
            }
        }
    EXPECT_GT(strokes, 5);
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
    const headless::Frame& shown = headless::last_frame();

    // Each letter lies in its own box, centred on its point; the points lie one letter's width
    // apart from half the text's width left of x. Elsewhere the screen is the tint.
    struct Box {
        int x0, y0, x1, y1;
        int lit = 0;
    };
    std::vector<Box> boxes;
    const int hw = MeasureTextWidth(text) / 2, hh = MeasureTextHeight(text) / 2;
    int cx = 400;
    for (char c : text) {
        const std::string letter(1, c);
        const int w = MeasureTextWidth(letter), h = MeasureTextHeight(letter);
        const int left = cx - hw - w / 2, top = 300 - hh - h / 2;
        boxes.push_back({left, top, left + w, top + h});
        cx += w;
    }
    int stray = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if (fwtest::rgb(shown.at(x, y)) == 0x000096u) continue;
            bool placed = false;
            for (Box& b : boxes)
                if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) {
                    ++b.lit;
                    placed = true;
                    break;
                }
            stray += !placed;
        }
    EXPECT_EQ(stray, 0) << "nothing outside the letters' boxes";
    EXPECT_GT(boxes[0].lit, 20) << "A";
    EXPECT_EQ(boxes[1].lit, 0) << "the space";
    EXPECT_GT(boxes[2].lit, 20) << "B";
    EXPECT_GT(boxes[3].lit, 5) << "!";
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
