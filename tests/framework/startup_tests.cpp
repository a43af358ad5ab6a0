// Start-up: the desktop rate, the display-mode choice with its window fallback, the fixed full
// screen, the display description, the run-once program entry, the prologue's missing-file
// screen, pictures loaded together and the sound effects it loads.
#include "required_files.h"
#include "support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(DisplayMode, ChoosesAListedFullScreenModeOrFallsBackToAWindow) {
    struct Row {
        const char* what;
        int hz;
        std::vector<DisplayMode> modes;
        int result;        // of set_graphics_mode
        bool fullscreen;   // after the prologue's open step
        int depth, rate;   // as opened
    };
    const Row rows[] = {
        {"75 Hz desktop, 32-bit 75 Hz listed", 75,
         {{640, 480, 32, 75}, {800, 600, 16, 75}, {800, 600, 32, 75}}, 1, true, 32, 75},
        {"75 Hz desktop, only 16-bit at 75 Hz", 75, {{800, 600, 16, 75}, {800, 600, 32, 60}}, 1,
         true, 16, 75},
        {"75 Hz desktop, 800 x 600 listed at 60 Hz only", 75,
         {{800, 600, 32, 60}, {800, 600, 16, 60}}, 0, false, 0, 60},
        {"rate unknown, only a 32-bit mode", 0, {{800, 600, 32, 60}, {1024, 768, 16, 60}}, 0,
         false, 0, 60},
        {"rate unknown, a 16-bit mode opens at 60 Hz whatever it lists", 0,
         {{800, 600, 32, 75}, {800, 600, 16, 85}}, 1, true, 16, 60},
        {"empty entries are skipped", 60, {{0, 0, 0, 0}, {800, 600, 32, 60}}, 1, true, 32, 60},
        {"no modes at all", 60, {}, 0, false, 0, 60},
    };
    headless::reset();
    StartRuntimeModule();
    for (const Row& row : rows) {
        headless::set_display_modes(row.modes);
        desktop_hz = row.hz;
        OpenDisplay(100, 100, 0, 30, 0);   // a marker: left alone when no mode fits
        EXPECT_EQ(set_graphics_mode(800, 600), row.result) << row.what;
        if (row.result == 0) {
            EXPECT_EQ(headless::display().width, 100) << row.what;
        }
        prologue_open_display(800, 600);
        const headless::DisplayInfo d = headless::display();
        EXPECT_EQ(d.fullscreen, row.fullscreen) << row.what;
        EXPECT_EQ(d.width, 800) << row.what;
        EXPECT_EQ(d.height, 600) << row.what;
        EXPECT_EQ(d.depth, row.depth) << row.what;
        EXPECT_EQ(d.rate, row.rate) << row.what;
    }
}

// startup_init runs once per process, so each desktop is its own test.
class DesktopRate : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DesktopRate, IsReadOnceAtStartUp) {
    headless::reset();
    headless::set_desktop_rate(GetParam().first);
    startup_init();
    EXPECT_EQ(desktop_hz, GetParam().second);
    EXPECT_TRUE(headless::audio_started());
    headless::set_desktop_rate(50);
    startup_init();
    EXPECT_EQ(desktop_hz, GetParam().second) << "a second start-up reads nothing";
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopRate,
                         ::testing::Values(std::pair{75, 75}, std::pair{0, 0},
                                           std::pair{-1, 0}));   // -1: no device context

TEST(DisplayMode, DescribesTheOpenDisplay) {
    struct Row {
        std::vector<DisplayMode> modes;
        int depth, rate;
        const char* text;
    };
    const Row rows[] = {
        {{{1024, 768, 32, 60}}, 0, 60, "width:800 height:600 depth:0 freq:60"},
        {{{800, 600, 32, 60}}, 32, 60, "width:800 height:600 depth:32 freq:60"},
        {{{800, 600, 16, 75}}, 16, 75, "width:800 height:600 depth:16 freq:75"},
    };
    headless::reset();
    StartRuntimeModule();
    for (const Row& row : rows) {
        headless::set_display_modes(row.modes);
        OpenDisplay(800, 600, row.depth, row.rate, 0);
        show_graphics_info();
        EXPECT_EQ(status_message, row.text);
    }
}

// Two games open a fixed 800 x 600 x 32 full screen at 60 Hz and never read the desktop rate;
// they show a "please wait" box on dark blue while they load.
TEST(DisplayMode, TheFixedFullScreenAndItsPleaseWaitBox) {
    headless::reset();
    headless::set_display_modes({{1024, 768, 32, 75}, {800, 600, 32, 75}});
    headless::set_desktop_rate(75);
    desktop_hz = 0;
    prologue_start_services("Kwirt", "1.0");
    EXPECT_EQ(desktop_hz, 0);
    EXPECT_EQ(ApplicationTitle, "Kwirt");
    EXPECT_EQ(version_string, "1.0");
    EXPECT_TRUE(headless::audio_started());
    prologue_open_fixed_display();
    const headless::DisplayInfo d = headless::display();
    EXPECT_TRUE(d.fullscreen);
    EXPECT_EQ(d.width, 800);
    EXPECT_EQ(d.height, 600);
    EXPECT_EQ(d.depth, 32);
    EXPECT_EQ(d.rate, 60);

    prologue_resources();
    const int t0 = headless::now();
    show_please_wait();
    EXPECT_EQ(headless::frames_presented(), 1);
    EXPECT_GT(headless::now(), t0) << "presented waiting for the frame slot";
    const headless::Frame& f = headless::last_frame();
    EXPECT_EQ(f.at(0, 0) & 0xFFFFFF, 0x000050u);
    SelectFont(font24);
    const int tw = MeasureTextWidth("please wait");
    EXPECT_EQ(f.at(400 - tw / 2 - 13, 300) & 0xFFFFFF, 0x000050u) << "the box's left edge";
    EXPECT_NE(f.at(400 - tw / 2 - 12, 300) & 0xFFFFFF, 0x000050u);
}

// When no display can be opened at all, nothing could be shown and no key read: the program
// ends at once with status 1 instead of waiting unseen.
TEST(DisplayMode, NoDisplayAtAllEndsTheProgram) {
    struct Row {
        const char* what;
        void (*program)();
    };
    const Row rows[] = {
        {"listed mode or window", [] { prologue_open_display(800, 600); }},
        {"fixed full screen", [] { prologue_open_fixed_display(); }},
        {"error screen", [] { fatal_error("Can't find sounds/click.wav"); }},
    };
    StartRuntimeModule();
    for (const Row& row : rows) {
        headless::reset();
        headless::refuse_displays(true);
        headless::key(KeyEnter);   // would end a wait for a key, if one were made
        const headless::RunResult result = headless::run(row.program);
        EXPECT_EQ(result.ending, headless::Ending::exited) << row.what;
        EXPECT_EQ(result.status, 1) << row.what;
        EXPECT_EQ(headless::frames_presented(), 0) << row.what;
    }
    headless::refuse_displays(false);
}

// The older form of the prologue puts the game's own resources between the framework's steps
// and loads the message font at 18 pixels: it is built from the same steps.
TEST(Prologue, TheOlderOrderIsBuiltFromTheSteps) {
    headless::reset();
    headless::set_display_modes({{1024, 768, 32, 60}});
    headless::set_desktop_rate(60);
    struct Seen {
        bool hotspot = false, message_font = false, buttons = false, backup = false;
    };
    auto look = [] {
        return Seen{bool(hotspot_image), bool(font24), bool(button30_right_image), bool(backup_image)};
    };
    Seen after_hotspot, after_buttons;
    const headless::RunResult result = headless::run([&] {
        prologue_start("Fitwell", "5.3");
        prologue_open_display(1024, 768);
        prologue_pointer();
        prologue_hotspot();
        after_hotspot = look();   // the game's first resources go here
        prologue_message_font(18);
        prologue_buttons();
        after_buttons = look();   // and its others here, before the timer
        prologue_timer();
    });
    EXPECT_EQ(result.ending, headless::Ending::returned);
    EXPECT_TRUE(after_hotspot.hotspot);
    EXPECT_FALSE(after_hotspot.message_font || after_hotspot.buttons || after_hotspot.backup);
    EXPECT_TRUE(after_buttons.message_font && after_buttons.buttons && after_buttons.backup);
    EXPECT_EQ(ListLength(button_list), 0);
    EXPECT_EQ(headless::display().width, 1024);
    EXPECT_TRUE(headless::display().fullscreen);
    EXPECT_EQ(headless::tick_timer_rate(), 50);
    SelectFont(font24);
    const int height = MeasureTextHeight("Yy");
    SelectFont(LoadFontFile("fonts/Tahoma.ttf", 18, FontSmooth));
    EXPECT_EQ(height, MeasureTextHeight("Yy")) << "the message font at 18 pixels";
    SelectFont(LoadFontFile("fonts/Tahoma.ttf", 24, FontSmooth));
    EXPECT_NE(height, MeasureTextHeight("Yy"));
}

int main_program_runs = 0;
void counting_main_program() { ++main_program_runs; }

TEST(ProgramEntry, RunsTheMainProgramOnce) {
    headless::reset();
    program_entry(counting_main_program);
    program_entry(counting_main_program);
    EXPECT_EQ(main_program_runs, 1);
}

// A program folder holding only some of the shared files.
fs::path partial_data_folder(const std::vector<std::string>& files) {
    const fs::path folder = fs::temp_directory_path() / ("parlour_fw_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "images");
    for (const std::string& f : files) fs::copy_file(fs::path(PARLOUR_DATA_DIR) / f, folder / f);
    return folder;
}

// Where the message box's left edge lies on the black error screen's middle row.
int left_edge_on_row(const headless::Frame& f, int y) {
    for (int x = 0; x < f.width; ++x)
        if ((f.at(x, y) & 0xFFFFFF) != 0) return x;
    return -1;
}

TEST(Prologue, AMissingPictureEndsOnTheErrorScreenAfterAKey) {
    struct Row {
        const char* what;
        std::vector<std::string> present;
        std::string message;
    };
    const Row rows[] = {
        {"no pointer", {}, "Can't find images/pointer.bmp - press any key"},
        {"no probe image", {"images/pointer.bmp"}, "Can't find images/white.bmp - press any key"},
        {"no 50-pixel right end",
         {"images/pointer.bmp", "images/white.bmp", "images/button.png", "images/button_right.png",
          "images/button50.png"},
         "Can't find images/button50_right.png - press any key"},
    };
    for (const Row& row : rows) {
        font24 = nullptr;   // the error screen's font, while it is not loaded
        const fs::path folder = partial_data_folder(row.present);
        headless::set_program_folder(folder.string());
        headless::reset();
        headless::wait(100);
        headless::click(10, 10);
        headless::wait(100);
        headless::key(KeySpace);
        const headless::RunResult result = headless::run([] {
            StartRuntimeModule();
            fs::current_path(ProgramFolder());   // start-up moved there only in the first row
            OpenDisplay(800, 600, 0, 60, 0);
            prologue_pointer();
            prologue_resources();
        });
        EXPECT_EQ(result.ending, headless::Ending::exited) << row.what;
        EXPECT_GE(headless::now(), 200) << row.what << ": ended before the key, on the click";
        const headless::Frame& f = headless::last_frame();
        ASSERT_EQ(f.width, 800) << row.what;
        EXPECT_EQ(f.at(0, 0) & 0xFFFFFF, 0u) << row.what;
        EXPECT_EQ(f.at(799, 599) & 0xFFFFFF, 0u) << row.what;
        // The box's width tells the message's: it is centred, 12 pixels wider on each side.
        SelectFont(font24);
        EXPECT_EQ(left_edge_on_row(f, 300), 400 - MeasureTextWidth(row.message) / 2 - 12) << row.what;
        fs::remove_all(folder);
    }
}

// One game loads its resources before it opens its display: the error screen must still show.
TEST(Prologue, AMissingPictureBeforeTheDisplayOpensStillShowsTheMessage) {
    const fs::path folder = partial_data_folder({"images/pointer.bmp"});
    headless::set_program_folder(folder.string());
    headless::reset();
    headless::wait(100);
    headless::key(KeySpace);
    const headless::RunResult result = headless::run([] {
        StartRuntimeModule();
        prologue_resources();
    });
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_GE(headless::now(), 100);
    EXPECT_EQ(headless::frames_presented(), 1);
    EXPECT_EQ(headless::last_frame().width, 800);
    EXPECT_EQ(headless::last_frame().height, 600);
    fs::remove_all(folder);
}

// Pictures needed together are decoded at once on several threads, yet a failure names the
// first in list order that cannot load: here a large picture that is refused only at its end,
// after a missing one later in the list has long failed on another thread.
TEST(Prologue, RequiredPicturesLoadedTogetherNameTheFirstThatFails) {
    const fs::path folder = fs::temp_directory_path() / ("parlour_fw_list_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path data(PARLOUR_DATA_DIR);
    fs::copy_file(data / "images/button.png", folder / "good.png");
    std::ifstream in(data / "images/grid/bgd.png", std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    std::ofstream(folder / "unended.png", std::ios::binary) << png.substr(0, png.rfind("IEND") - 4);
    const std::string good = (folder / "good.png").string(), unended = (folder / "unended.png").string(),
                      missing = (folder / "missing.png").string();
    struct Row {
        const char* what;
        std::vector<std::string> paths;
        std::string failing;   // "" when every picture loads
    };
    const Row rows[] = {
        {"all there", {good, good, good}, ""},
        {"the unended first, the missing last", {unended, good, good, good, good, missing}, unended},
        {"the missing one among good ones, the unended after it", {good, missing, good, unended}, missing},
    };
    for (const Row& row : rows) {
        headless::reset();
        headless::wait(100);
        headless::key(KeySpace);
        std::vector<Image> images;
        ::testing::internal::CaptureStderr();
        const headless::RunResult result = headless::run([&] {
            StartRuntimeModule();
            images = load_required_images(row.paths, -1);
        });
        const std::string error_output = ::testing::internal::GetCapturedStderr();
        if (row.failing.empty()) {
            EXPECT_EQ(result.ending, headless::Ending::returned) << row.what;
            ASSERT_EQ(images.size(), row.paths.size()) << row.what;
            for (const Image& image : images) EXPECT_EQ(GetImageWidth(image), 800) << row.what;
            continue;
        }
        EXPECT_EQ(result.ending, headless::Ending::exited) << row.what;
        EXPECT_EQ(result.status, 1) << row.what;
        EXPECT_EQ(error_output, "Can't find " + row.failing + "\n") << row.what;
    }
    fs::remove_all(folder);
}

// The prologue as Kwirt runs it, which plays the click, the chimes and the magic.
void prologue_only() {
    prologue_start("Kwirt", "1.0");
    prologue_open_display(800, 600);
    prologue_pointer();
    prologue_resources();
}

// A broken installation is reported at the start, not at the first play of the broken sound;
// an effect the game never plays is never opened.
TEST(Prologue, LoadsTheSoundEffectsItsGamePlays) {
    test_support::expect_each_ends_the_program(
        prologue_only, {"sounds/click.wav", "sounds/chimes.wav", "sounds/magic.wav"});

    headless::set_program_folder(PARLOUR_DATA_DIR);
    headless::reset();
    Sound* const slots[] = {&click_sound, &chimes_sound, &beep_sound, &magic_sound,
                            &bounce_sound, &ping_sound, &fail_sound, &glass_sound};
    for (Sound* slot : slots) *slot = nullptr;
    const headless::RunResult result = headless::run([] {
        fs::current_path(PARLOUR_DATA_DIR);
        prologue_only();
    });
    EXPECT_EQ(result.ending, headless::Ending::returned);
    const bool played[] = {true, true, false, true, false, false, false, false};
    for (int e = 0; e < 8; ++e) EXPECT_EQ(*slots[e] != nullptr, played[e]) << "effect " << e;
    EXPECT_TRUE(headless::sounds_started().empty()) << "loaded, not played";
}

}  // namespace
