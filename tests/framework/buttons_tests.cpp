// Screen buttons: their geometry, the image made of the pictures and the label, the order in
// which overlapping buttons win, inclusive edges, switching by name lists, the click's pressed
// look, sound and pause, the games' click variants, and the builder leaving the screen as it was.
#include "scenario.h"
#include "support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <unistd.h>

namespace {

using fwtest::pixel;

class Buttons : public test_support::Test {
protected:
    void SetUp() override {
        test_support::Test::SetUp();
        fwtest::open_window();
        prologue_pointer();
        prologue_resources();
    }

    // Clicks at (x, y) on a fresh script; gives the name, the virtual time the click took and
    // the sounds it started.
    struct Click {
        std::string name;
        int elapsed = 0;
        std::vector<std::string> sounds;
    };
    Click click_at(int x, int y, std::string (*press)() = click_button) {
        headless::reset();
        headless::move(x, y);
        Click c;
        headless::run([&] {
            fwtest::pump_input();
            const int t0 = headless::now();
            c.name = press();
            c.elapsed = headless::now() - t0;
        });
        c.sounds = headless::sounds_started();
        return c;
    }
};

TEST_F(Buttons, SizeAndPlaceFollowTheLabel) {
    struct Row {
        const char* what;
        int (*add)(const std::string&, const std::string&, int, int, int, int);
        const Font* font;
        int height, margin;
        std::string label;
        int x, y, centred;
    };
    const Row rows[] = {
        {"30 high, centred", add_button30, &font20, 30, 10, "new game", 400, 560, 1},
        {"30 high, odd width centred", add_button30, &font20, 30, 10, "help me!", 401, 10, 1},
        {"50 high, left edge", add_button50, &font25, 50, 15, "exit", 20, 500, 0},
        {"70 high, left edge", add_button, &font36, 70, 20, "start", 100, 100, 0},
    };
    for (const Row& row : rows) {
        SelectFont(*row.font);
        const int width = MeasureTextWidth(row.label) + 2 * row.margin;
        EXPECT_EQ(row.add(row.label, row.label, row.x, row.y, 1, row.centred), width) << row.what;
        const auto b = button_list.items().back();
        const int x1 = row.centred ? row.x - width / 2 : row.x;
        EXPECT_EQ(b->name, row.label) << row.what;
        EXPECT_EQ(b->x1, x1) << row.what;
        EXPECT_EQ(b->x2, x1 + width) << row.what;
        EXPECT_EQ(b->y1, row.y) << row.what;
        EXPECT_EQ(b->y2, row.y + row.height) << row.what;
        EXPECT_EQ(GetImageWidth(b->img_up), width) << row.what;
        EXPECT_EQ(GetImageHeight(b->img_up), row.height) << row.what;
        EXPECT_FLOAT_EQ(b->fw, float(width - 2) / float(width)) << row.what;
        EXPECT_FLOAT_EQ(b->fh, float(row.height - 2) / float(row.height)) << row.what;
    }
    EXPECT_EQ(ListLength(button_list), 4);
}

TEST_F(Buttons, TheBuilderLeavesTheScreenAsItWas) {
    fwtest::draw_test_pattern();
    // Where the screen is pure black the saved copy cannot put it back (the backup is
    // masked), so the builder's corner of the pattern is made non-black.
    SetDrawColor(90, 90, 90);
    FillRect(0, 0, 800, 80);
    SetDrawColor(255, 255, 255);
    const auto before = fwtest::back_buffer();
    const int frames = headless::frames_presented();
    add_button("a", "A rather long label", 10, 10, 1, 0);
    add_button30("b", "short", 10, 10, 1, 0);
    EXPECT_TRUE(fwtest::back_buffer() == before);
    EXPECT_EQ(headless::frames_presented(), frames);
}

// A picture's pixels as drawn alone on black at the screen's corner, row by row.
std::vector<std::uint32_t> drawn_alone(const Image& image, int w, int h) {
    SetClearColor(0, 0, 0);
    ClearScreen();
    DrawImageFrame(image, 0, 0, 0);
    return fwtest::region(0, 0, w, h);
}

TEST_F(Buttons, TheImageIsTheLeftPictureClosedByTheRightEndWithAGreenLabel) {
    struct Row {
        const char* what;
        int (*add)(const std::string&, const std::string&, int, int, int, int);
        const Image *left, *right;
        const Font* font;
        int height, margin, label_y;
    };
    const Row rows[] = {
        {"70 high", add_button, &button_image, &button_right_image, &font36, 70, 20, 12},
        {"50 high", add_button50, &button50_image, &button50_right_image, &font25, 50, 15, 7},
        {"30 high", add_button30, &button30_image, &button30_right_image, &font20, 30, 10, 1},
    };
    const std::string label = "Go on";
    for (const Row& row : rows) {
        SelectFont(*row.font);
        const int width = MeasureTextWidth(label) + 2 * row.margin;
        const int tw = MeasureTextWidth(label), th = MeasureTextHeight(label);
        const int h = row.height;

        // Built over a grey screen, in another blend mode and font.
        SetClearColor(70, 70, 70);
        ClearScreen();
        SetBlendMode(BlendSolid);
        SelectFont(font24);
        ASSERT_EQ(row.add("go", label, 300, 200, 1, 0), width) << row.what;
        EXPECT_EQ(GetBlendMode(), BlendSolid) << row.what << ": blend mode restored";
        const DrawColor c = GetDrawColor();
        EXPECT_EQ(c.r + c.g + c.b, 3 * 255) << row.what << ": colour left white";
        EXPECT_EQ(MeasureTextWidth(label) + 2 * row.margin, width) << row.what << ": label font selected";
        EXPECT_EQ(MeasureTextHeight(label), th) << row.what << ": label font selected";
        EXPECT_EQ(fwtest::pixel(5, 5), 0x464646u) << row.what << ": the screen put back";
        SetBlendMode(BlendMasked);

        const auto left = drawn_alone(*row.left, width, h);
        const auto right = drawn_alone(*row.right, 10, h);
        const auto button = drawn_alone(button_list.items().back()->img_up, width, h);
        // Outside the label's box every pixel is the left picture's, or in the last ten
        // columns the right end's; inside it the green label darkens red and blue.
        int outside = 0, label_pixels = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t got = button[size_t(y) * width + x];
                const std::uint32_t under = x >= width - 10 ? right[size_t(y) * 10 + x - (width - 10)]
                                                            : left[size_t(y) * width + x];
                const bool in_label = x >= row.margin && x < row.margin + tw && y >= row.label_y &&
                                      y < row.label_y + th;
                if (!in_label) outside += got != under;
                else if ((got >> 16 & 255) < (under >> 16 & 255) && (got & 255) < (under & 255))
                    ++label_pixels;
            }
        EXPECT_EQ(outside, 0) << row.what;
        EXPECT_GT(label_pixels, tw) << row.what << ": the label shows";

        // The saved screen is masked: built on black, the button's picture stays in the corner.
        SetClearColor(0, 0, 0);
        ClearScreen();
        row.add("go", label, 300, 200, 1, 0);
        EXPECT_EQ(fwtest::differing(fwtest::region(0, 0, width, h), button), 0)
            << row.what << ": black is not written back";
    }
}

TEST_F(Buttons, ClickFindsTheFirstActiveButtonWithInclusiveEdges) {
    // "first" and "second" overlap; "hidden" lies over both but is inactive.
    add_button30("hidden", "hidden", 0, 0, 0, 0);
    const int w1 = add_button30("first", "first", 100, 100, 1, 0);
    add_button30("second", "second", 100 + w1 / 2, 110, 1, 0);
    set_buttons_active("hidden", 0);
    const auto second = button_list.items().back();
    struct Row {
        int x, y;
        std::string name;
    };
    const Row rows[] = {
        {100, 100, "first"},
        {100 + w1, 130, "first"},   // x2 and y2 still count
        {100 + w1 + 1, 130, "second"},
        {second->x2, second->y2, "second"},
        {second->x2 + 1, second->y2, ""},
        {99, 100, ""},
        {10, 10, ""},   // only the inactive button is there
    };
    for (const Row& row : rows) {
        const Click c = click_at(row.x, row.y);
        EXPECT_EQ(c.name, row.name) << "at " << row.x << "," << row.y;
        if (row.name.empty()) {
            EXPECT_EQ(c.elapsed, 0) << "a miss answers at once, at " << row.x << "," << row.y;
            EXPECT_TRUE(c.sounds.empty()) << "a miss is silent, at " << row.x << "," << row.y;
        } else {
            EXPECT_GE(c.elapsed, 500) << "at " << row.x << "," << row.y;
            EXPECT_EQ(c.sounds, std::vector<std::string>{"sounds/click.wav"});
        }
    }

    const Click inactive = click_at(10, 10, click_inactive_button);
    EXPECT_EQ(inactive.name, "hidden");
    EXPECT_EQ(inactive.elapsed, 0) << "no pause for an inactive button";
    EXPECT_EQ(inactive.sounds, std::vector<std::string>{"sounds/click.wav"});
    EXPECT_EQ(click_at(110, 105, click_inactive_button).name, "");
}

TEST_F(Buttons, ThePressedLookIsPresentedBeforeThePause) {
    const int w = add_button30("new", "new game", 200, 300, 1, 0);
    const auto up = drawn_alone(button_list.items().back()->img_up, w, 30);
    SetClearColor(40, 40, 40);
    ClearScreen();
    draw_buttons();
    const Click c = click_at(210, 310);
    ASSERT_EQ(c.name, "new");
    ASSERT_EQ(headless::frames_presented(), 1);
    const headless::Frame& f = headless::last_frame();
    EXPECT_EQ(f.at(200, 300) & 0xFFFFFF, 0x606060u) << "outer outline";
    EXPECT_EQ(f.at(200 + w - 1, 329) & 0xFFFFFF, 0x606060u);
    EXPECT_EQ(f.at(201, 301) & 0xFFFFFF, 0x404040u) << "inner outline";
    EXPECT_EQ(f.at(200 + w - 2, 328) & 0xFFFFFF, 0x404040u);
    EXPECT_EQ(f.at(200 + w, 310) & 0xFFFFFF, 0x282828u) << "nothing drawn beyond the button";
    EXPECT_EQ(f.at(205, 330) & 0xFFFFFF, 0x282828u) << "nor below it";
    EXPECT_EQ(f.at(210, 310) & 0xFFFFFF, 0x121218u) << "the pointer's rim at the mouse";

    // Inside the outlines, the button's picture shrunk by two pixels each way from one pixel in:
    // each pixel shows the picture's pixel its centre maps back to.
    const float fw = float(w - 2) / float(w), fh = 28.0f / 30.0f;
    int compared = 0;
    for (int j = 2; j < 26; j += 3)
        for (int i = 30; i < w - 4; i += 7) {
            const float u = (i + 0.5f) / fw, v = (j + 0.5f) / fh;
            if (u - std::floor(u) < 0.02f || v - std::floor(v) < 0.02f) continue;   // a seam
            EXPECT_EQ(f.at(201 + i, 301 + j) & 0xFFFFFF, up[size_t(v) * w + size_t(u)])
                << "pressed pixel " << i << "," << j;
            ++compared;
        }
    EXPECT_GT(compared, 20);
}

// Two games click differently: one pauses 200 ms, the other plays a click that does not check
// for its file. Each is made from the framework's pieces as the game makes it.
std::string click_button_quick() { return click_button_with(200, play_click); }

void play_click_unchecked() {
    if (!click_sound) click_sound = LoadSoundFile("sounds/click.wav", 0);
    StartSound(click_sound, nullptr);
}
std::string click_button_unchecked() { return click_button_with(500, play_click_unchecked); }

TEST_F(Buttons, ClickVariantsDifferOnlyInTheirPauseAndClick) {
    add_button30("spin", "spin", 300, 200, 1, 0);
    struct Row {
        const char* what;
        std::string (*press)();
        int pause;
    };
    const Row rows[] = {
        {"standard", click_button, 500},
        {"quick", click_button_quick, 200},
        {"unchecked click", click_button_unchecked, 500},
    };
    std::vector<std::uint32_t> standard_look;
    for (const Row& row : rows) {
        ClearScreen();
        draw_buttons();
        const Click hit = click_at(310, 210, row.press);
        EXPECT_EQ(hit.name, "spin") << row.what;
        // The pause follows the frame, which waits for its slot of at most a 60th of a second.
        EXPECT_GE(hit.elapsed, row.pause) << row.what;
        EXPECT_LE(hit.elapsed, row.pause + 17) << row.what;
        EXPECT_EQ(hit.sounds, std::vector<std::string>{"sounds/click.wav"}) << row.what;
        const auto look = fwtest::region(headless::last_frame(), 290, 190, 120, 50);
        if (standard_look.empty()) standard_look = look;
        EXPECT_EQ(fwtest::differing(look, standard_look), 0) << row.what << ": the same pressed look";

        const Click miss = click_at(310, 250, row.press);
        EXPECT_EQ(miss.name, "") << row.what;
        EXPECT_EQ(miss.elapsed, 0) << row.what;
        EXPECT_TRUE(miss.sounds.empty()) << row.what;
    }

    // Without the click's file the unchecked click stays silent and the click goes on; the
    // standard one ends the program on the error screen.
    const std::string data = ProgramFolder();
    const auto folder = std::filesystem::temp_directory_path() / ("parlour_nosound_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    click_sound = nullptr;
    EXPECT_EQ(click_at(310, 210, click_button_unchecked).name, "spin");
    EXPECT_EQ(headless::frames_presented(), 1) << "the pressed look, no error screen";
    headless::reset();
    headless::move(310, 210);
    headless::wait(100);
    headless::key(KeySpace);
    const headless::RunResult ended = headless::run([] {
        fwtest::pump_input();
        click_button();
    });
    EXPECT_EQ(ended.ending, headless::Ending::exited);
    fwtest::expect_error_screen(headless::last_frame(), "Can't find sounds/click.wav");
    std::filesystem::current_path(data);
    std::filesystem::remove_all(folder);
}

TEST_F(Buttons, NameListsSwitchExactNames) {
    add_button30("new", "new", 0, 0, 0, 0);
    add_button30("help", "help", 0, 40, 0, 0);
    add_button30("", "blank", 0, 80, 0, 0);
    add_button30("new|help", "bar", 0, 120, 0, 0);
    struct Row {
        std::string names;
        std::vector<int> active;   // new, help, "", new|help
    };
    const Row rows[] = {
        {"help", {0, 1, 0, 0}},
        {"|help|", {0, 1, 0, 0}},
        {"hel", {0, 0, 0, 0}},
        {"Help", {0, 0, 0, 0}},
        {"new|help", {1, 1, 0, 0}},   // two names; the button whose name holds a bar is neither
        {"|new|help|", {1, 1, 0, 0}},
        {"new||help", {1, 1, 1, 0}},
        {"", {0, 0, 0, 0}},   // becomes "|", which holds no name
        {"||", {0, 0, 1, 0}},
    };
    for (const Row& row : rows) {
        set_all_buttons_active(0);
        set_buttons_active(row.names, 1);
        std::vector<int> got;
        for (const auto& b : button_list) got.push_back(b->active);
        EXPECT_EQ(got, row.active) << "list \"" << row.names << "\"";
    }
    set_all_buttons_active(1);
    EXPECT_EQ(button_is_active("help"), 1);
    set_buttons_active("help", 0);
    EXPECT_EQ(button_is_active("help"), 0);
    EXPECT_EQ(button_is_active("nothing"), 0);
}

TEST_F(Buttons, OnlyActiveButtonsAreDrawn) {
    add_button30("on", "on", 10, 10, 1, 0);
    add_button30("off", "off", 10, 100, 0, 0);
    ClearScreen();
    draw_buttons();
    EXPECT_NE(pixel(12, 12), 0u);
    EXPECT_EQ(pixel(12, 102), 0u);
}

}  // namespace
