// The SDL backend on SDL's dummy video and audio drivers: key and button codes, event
// translation, signals, the tick timer, the clock and its origin, the mode list, sound channels,
// sounds without any audio output, quiet libraries and the exit.
#include "backend.h"
#include "core/input.h"
#include "render/target.h"
#include "platform.h"
#include "sdl/sdl_backend.h"
#include "sounds.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using test_support::write_ogg_tone;
using test_support::write_wav_tone;

// Each test runs in its own process, so the platform starts here once per test.
class SdlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (!getenv("PARLOUR_TEST_AUDIO_DRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder = fs::temp_directory_path() / ("parlour-sdl-" + std::to_string(getpid()));
        fs::create_directories(folder);
        // Start-up, not the test runner, must make the program's folder current.
        fs::current_path("/");
        StartRuntimeModule();
        StartSystemModule();
        StartGraphicsModule();
        StartAudioModule();
        StartInputModule();
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string file(const std::string& name) const { return (folder / name).string(); }

    // Drains the queue, giving each event as (id, data).
    static std::vector<std::pair<int, int>> drain() {
        std::vector<std::pair<int, int>> events;
        while (PollNextEvent() != 0) events.emplace_back(CurrentEventId(), CurrentEventData());
        return events;
    }

    fs::path folder;
};

void push_key(SDL_EventType type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = sym;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void push_button(SDL_EventType type, Uint8 button, int x, int y, Uint32 window_id = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window_id;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void push_motion(int x, int y, Uint32 window_id = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window_id;
    event.motion.x = x;
    event.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

SDL_Window* the_window() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

TEST(SdlKeys, SymbolsBecomeVirtualKeyCodes) {
    struct Row {
        const char* what;
        SDL_Keycode sym;
        int code;
    };
    static const Row rows[] = {
        {"letter a", SDLK_a, 65},         {"letter z", SDLK_z, 90},
        {"digit 0", SDLK_0, 48},          {"digit 9", SDLK_9, 57},
        {"keypad 0", SDLK_KP_0, 96},      {"keypad 1", SDLK_KP_1, 97},
        {"keypad 9", SDLK_KP_9, 105},     {"F1", SDLK_F1, 112},
        {"F2", SDLK_F2, 113},             {"F10", SDLK_F10, 121},
        {"F12", SDLK_F12, 123},           {"Escape", SDLK_ESCAPE, 27},
        {"Enter", SDLK_RETURN, 13},       {"keypad Enter", SDLK_KP_ENTER, 13},
        {"Space", SDLK_SPACE, 32},        {"Backspace", SDLK_BACKSPACE, 8},
        {"Tab", SDLK_TAB, 9},             {"Left", SDLK_LEFT, 37},
        {"Up", SDLK_UP, 38},              {"Right", SDLK_RIGHT, 39},
        {"Down", SDLK_DOWN, 40},          {"unnamed key", SDLK_AUDIOPLAY, 0},
    };
    for (const Row& row : rows) EXPECT_EQ(sdl_backend::virtual_key(row.sym), row.code) << row.what;
}

TEST(SdlKeys, MouseButtonsAreLeftRightMiddle) {
    EXPECT_EQ(sdl_backend::mouse_button(SDL_BUTTON_LEFT), 1);
    EXPECT_EQ(sdl_backend::mouse_button(SDL_BUTTON_RIGHT), 2);
    EXPECT_EQ(sdl_backend::mouse_button(SDL_BUTTON_MIDDLE), 3);
    EXPECT_EQ(sdl_backend::mouse_button(SDL_BUTTON_X1), 0);
}

TEST_F(SdlBackend, EventsArriveTranslatedInOrderWithoutAutoRepeat) {
    ASSERT_TRUE(OpenDisplay(800, 600, 0, 60, 0));
    drain();
    push_key(SDL_KEYDOWN, SDLK_a);
    push_key(SDL_KEYDOWN, SDLK_a, true);   // auto-repeat: no event, no hit
    push_key(SDL_KEYUP, SDLK_a);
    push_key(SDL_KEYDOWN, SDLK_KP_ENTER);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 120, 80);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 120, 80);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 120, 80);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);

    std::vector<std::pair<int, int>> expected = {
        {EventKeyDown, 65}, {EventKeyDown, 13}, {EventMouseMove, 0}, {EventMouseDown, 2},
        {EventMouseDown, 3}, {EventCloseRequest, 0}};
    std::vector<std::pair<int, int>> got = drain();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first) << "event " << i;
        if (expected[i].first != EventMouseMove) {
            EXPECT_EQ(got[i].second, expected[i].second) << "event " << i;
        }
    }
    EXPECT_EQ(MousePosX(), 120);
    EXPECT_EQ(MousePosY(), 80);
    EXPECT_EQ(KeyHitCount(KeyA), 1);
    EXPECT_EQ(IsKeyDown(KeyA), 0);
    EXPECT_EQ(IsMouseButtonDown(2), 0);
    EXPECT_EQ(IsMouseButtonDown(3), 1);
    EXPECT_EQ(CloseRequested(), 1);
}

TEST_F(SdlBackend, MousePositionsAreDisplayPixelsWhenTheWindowIsScaled) {
    ASSERT_TRUE(OpenDisplay(800, 600, 0, 60, 0));
    SDL_Window* window = the_window();
    ASSERT_NE(window, nullptr);
    // Twice the display's width but only 1.5 times its height: the picture is 1200 x 900
    // with 200-pixel bars left and right.
    SDL_SetWindowSize(window, 1600, 900);
    PresentFrame(0);
    drain();
    const Uint32 id = SDL_GetWindowID(window);
    push_motion(200 + 600, 450, id);
    PresentFrame(0);
    EXPECT_EQ(MousePosX(), 400);
    EXPECT_EQ(MousePosY(), 300);
    push_motion(10, 899, id);   // on the left bar, at the bottom edge
    PresentFrame(0);
    EXPECT_EQ(MousePosX(), 0);
    EXPECT_EQ(MousePosY(), 599);
}

// The window's picture as 0xAARRGGBB rows: its surface, or what its renderer shows once the
// picture is scaled (the viewport is where the picture lies in the window).
std::vector<std::uint32_t> shown(SDL_Rect& viewport) {
    SDL_Window* window = the_window();
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (!renderer) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        viewport = {0, 0, surface->w, surface->h};
        std::vector<std::uint32_t> pixels(static_cast<size_t>(surface->w) * surface->h);
        EXPECT_EQ(SDL_ConvertPixels(surface->w, surface->h, surface->format->format,
                                    surface->pixels, surface->pitch, SDL_PIXELFORMAT_ARGB8888,
                                    pixels.data(), surface->w * 4), 0);
        return pixels;
    }
    SDL_RenderGetViewport(renderer, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);   // the viewport is given in display pixels
    viewport.x = static_cast<int>(std::lround(viewport.x * sx));
    viewport.y = static_cast<int>(std::lround(viewport.y * sy));
    viewport.w = static_cast<int>(std::lround(viewport.w * sx));
    viewport.h = static_cast<int>(std::lround(viewport.h * sy));
    std::vector<std::uint32_t> pixels(static_cast<size_t>(viewport.w) * viewport.h);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                   viewport.w * 4), 0);
    return pixels;
}

TEST_F(SdlBackend, PresentShowsTheBackBufferThroughTheWindowSurface) {
    ASSERT_TRUE(OpenDisplay(800, 600, 0, 60, 0));
    SetBlendMode(BlendSolid);
    SetDrawColor(200, 30, 10);
    FillRect(10, 20, 30, 40);
    SetDrawColor(255, 255, 255);
    FillRect(799, 599, 1, 1);
    PresentFrame(0);
    // A window of the picture's size needs no renderer.
    EXPECT_EQ(SDL_GetRenderer(the_window()), nullptr);
    SDL_Rect viewport;
    std::vector<std::uint32_t> pixels = shown(viewport);
    ASSERT_EQ(viewport.w, 800);
    ASSERT_EQ(viewport.h, 600);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 800 + x] & 0xFFFFFFu; };
    EXPECT_EQ(at(10, 20), 0xC81E0Au);
    EXPECT_EQ(at(39, 59), 0xC81E0Au);
    EXPECT_EQ(at(40, 60), 0u);
    EXPECT_EQ(at(9, 20), 0u);
    EXPECT_EQ(at(799, 599), 0xFFFFFFu);
}

// An 800 x 600 window that has shown one frame of a single colour; solid drawing is left on.
bool open_showing(int r, int g, int b) {
    if (!OpenDisplay(800, 600, 0, 60, 0)) return false;
    SetBlendMode(BlendSolid);
    SetDrawColor(r, g, b);
    FillRect(0, 0, 800, 600);
    PresentFrame(0);
    return true;
}

// Marks on the window surface that the game did not draw survive exactly where no changed row
// of the next frame is sent.
TEST_F(SdlBackend, OnlyRowsThatChangedAreSentAgain) {
    ASSERT_TRUE(open_showing(0, 90, 0));
    SDL_Surface* surface = SDL_GetWindowSurface(the_window());
    ASSERT_NE(surface, nullptr);
    const Uint32 mark = SDL_MapRGB(surface->format, 255, 0, 255);
    auto scribble = [&](int y) { SDL_Rect r{0, y, 800, 1}; SDL_FillRect(surface, &r, mark); };
    auto marked = [&](int y) {
        SDL_Rect viewport;
        return (shown(viewport)[static_cast<size_t>(y) * 800 + 400] & 0xFFFFFFu) == 0xFF00FFu;
    };
    scribble(100);
    scribble(300);
    PresentFrame(0);   // the same frame: nothing is sent
    EXPECT_TRUE(marked(100));
    EXPECT_TRUE(marked(300));
    SetDrawColor(0, 0, 200);
    FillRect(50, 290, 10, 20);   // rows 290 to 309 change, row 100 does not
    PresentFrame(0);
    EXPECT_TRUE(marked(100));
    EXPECT_FALSE(marked(300));
    SDL_Rect viewport;
    std::vector<std::uint32_t> pixels = shown(viewport);
    EXPECT_EQ(pixels[300u * 800 + 55] & 0xFFFFFFu, 0x0000C8u);
    EXPECT_EQ(pixels[300u * 800 + 400] & 0xFFFFFFu, 0x005A00u);
}

// While the window is hidden nothing reaches it, the back buffer keeps the frames drawn, and the
// first frame once it shows again brings the whole picture up to date.
TEST_F(SdlBackend, AHiddenWindowIsSentNothingAndCatchesUpWhenShown) {
    ASSERT_TRUE(open_showing(0, 90, 0));
    EXPECT_FALSE(DisplayHidden());
    SDL_HideWindow(the_window());
    PresentFrame(0);
    EXPECT_TRUE(DisplayHidden());
    SetDrawColor(0, 0, 200);
    FillRect(50, 290, 10, 20);
    PresentFrame(0);
    SDL_Rect viewport;
    EXPECT_EQ(shown(viewport)[300u * 800 + 55] & 0xFFFFFFu, 0x005A00u) << "sent while hidden";
    EXPECT_EQ(render::back_buffer().pixels[300u * 800 + 55] & 0xFFFFFFu, 0x0000C8u);
    SDL_ShowWindow(the_window());
    PresentFrame(0);
    EXPECT_FALSE(DisplayHidden());
    std::vector<std::uint32_t> pixels = shown(viewport);
    EXPECT_EQ(pixels[300u * 800 + 55] & 0xFFFFFFu, 0x0000C8u);
    EXPECT_EQ(pixels[300u * 800 + 400] & 0xFFFFFFu, 0x005A00u);
}

// A frame drawn while hidden and repeated once shown is sent then, though it repeats the last
// frame presented; a repeat of a frame shown is not sent again.
TEST_F(SdlBackend, AFrameRepeatedOnceShownIsSentThen) {
    ASSERT_TRUE(open_showing(0, 90, 0));
    auto frame = [](int blue) {
        SetClearColor(0, 90, 0);
        ClearScreen();
        SetDrawColor(0, 0, blue);
        FillRect(50, 290, 10, 20);
        PresentFrame(0);
    };
    SDL_Rect viewport;
    auto shown_at = [&](int x, int y) { return shown(viewport)[y * 800u + x] & 0xFFFFFFu; };
    SDL_HideWindow(the_window());
    frame(200);
    frame(200);
    ASSERT_EQ(shown_at(55, 300), 0x005A00u) << "sent while hidden";
    SDL_ShowWindow(the_window());
    frame(200);
    EXPECT_EQ(shown_at(55, 300), 0x0000C8u);
    SDL_Surface* surface = SDL_GetWindowSurface(the_window());
    SDL_Rect spot{55, 300, 1, 1};
    SDL_FillRect(surface, &spot, SDL_MapRGB(surface->format, 255, 0, 255));
    frame(200);
    EXPECT_EQ(shown_at(55, 300), 0xFF00FFu) << "a repeat is not sent";
    frame(100);
    EXPECT_EQ(shown_at(55, 300), 0x000064u);
}

// A window made larger after frames were shown: from the next frame on the whole picture is
// scaled, also the rows that did not change.
TEST_F(SdlBackend, ALargerWindowShowsThePictureScaledWithItsAspect) {
    ASSERT_TRUE(open_showing(80, 80, 80));
    SDL_SetWindowSize(the_window(), 1600, 900);
    SetDrawColor(0, 0, 255);
    FillRect(0, 0, 400, 300);   // the top left quarter blue, the rest grey as before
    PresentFrame(0);
    PresentFrame(0);
    SDL_Rect viewport;
    std::vector<std::uint32_t> pixels = shown(viewport);
    EXPECT_EQ(viewport.x, 200);   // bars of 200 pixels left and right
    EXPECT_EQ(viewport.y, 0);
    ASSERT_EQ(viewport.w, 1200);
    ASSERT_EQ(viewport.h, 900);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 1200 + x] & 0xFFFFFFu; };
    EXPECT_EQ(at(10, 10), 0x0000FFu);
    EXPECT_EQ(at(590, 440), 0x0000FFu);
    EXPECT_EQ(at(10, 890), 0x505050u);
    EXPECT_EQ(at(1190, 10), 0x505050u);
}

// A full screen larger than the picture (the dummy driver's one mode is 1024 x 768) scales it
// from its first frame on: the renderer is made when the display opens.
TEST_F(SdlBackend, AFullScreenLargerThanThePictureShowsItScaled) {
    ASSERT_TRUE(backend::open_display(800, 600, true));
    SDL_Window* window = the_window();
    ASSERT_NE(SDL_GetRenderer(window), nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    ASSERT_EQ(w, 1024);
    ASSERT_EQ(h, 768);
    std::vector<std::uint32_t> picture(800u * 600u, 0xFF505050u);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) picture[static_cast<size_t>(y) * 800 + x] = 0xFF0000FFu;
    backend::present(picture.data(), 800, 600, false);
    SDL_Rect viewport;
    std::vector<std::uint32_t> pixels = shown(viewport);
    EXPECT_EQ(viewport.x, 0);   // the same aspect: no bars
    EXPECT_EQ(viewport.y, 0);
    ASSERT_EQ(viewport.w, 1024);
    ASSERT_EQ(viewport.h, 768);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 1024 + x] & 0xFFFFFFu; };
    EXPECT_EQ(at(10, 10), 0x0000FFu);
    EXPECT_EQ(at(500, 370), 0x0000FFu);   // picture pixel (390, 289)
    EXPECT_EQ(at(530, 10), 0x505050u);    // picture pixel (414, 8)
    EXPECT_EQ(at(1020, 760), 0x505050u);
}

TEST_F(SdlBackend, CaptionIsTheTitleAndThePointerHides) {
    ApplicationTitle = "Caf\xE9 puzzles";   // Latin-1 bytes
    ASSERT_TRUE(OpenDisplay(800, 600, 0, 60, 0));
    EXPECT_STREQ(SDL_GetWindowTitle(the_window()), "Caf\xC3\xA9 puzzles");
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    HideMousePointer();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST_F(SdlBackend, TicksNeverPileUp) {
    ASSERT_TRUE(OpenDisplay(800, 600, 0, 60, 0));
    drain();
    CreateTickTimer(100);
    SDL_Delay(300);   // thirty ticks' worth, with nobody reading the queue
    // Ticks are raised as input is read: after the one taken nothing else is queued, however
    // long taking it took.
    EXPECT_EQ(PollNextEvent(), EventTimerTick);
    EXPECT_FALSE(input::tick_pending());
    // And the ticks go on at their pace, a wait for the next ending when it is due.
    const int start = MillisecondsNow();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(WaitNextEvent(), EventTimerTick);
    EXPECT_GE(MillisecondsNow() - start, 90);
    EXPECT_LT(MillisecondsNow() - start, 1000);
}

TEST_F(SdlBackend, ClockFollowsSleeps) {
    const int start = MillisecondsNow();
    SleepMillis(60);
    const int elapsed = MillisecondsNow() - start;
    EXPECT_GE(elapsed, 60);
    EXPECT_LT(elapsed, 1000);
}

// The games seed their first puzzle from the clock: two runs must not count from the same
// origin. Each start happens in a fresh process; their counters lie much further apart than
// the time the starts took.
TEST(SdlClock, EachRunCountsFromItsOwnOrigin) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death tests' processes run this body again: they find the parent's file by name.
    if (!getenv("PARLOUR_CLOCK_FILE"))
        setenv("PARLOUR_CLOCK_FILE",
               (fs::temp_directory_path() / ("parlour-clock-" + std::to_string(getpid()))).c_str(), 1);
    const std::string file = getenv("PARLOUR_CLOCK_FILE");
    std::vector<long long> counts;
    const auto began = std::chrono::steady_clock::now();
    for (int run = 0; run < 4; ++run) {
        EXPECT_EXIT(
            {
                setenv("SDL_VIDEODRIVER", "dummy", 1);
                setenv("SDL_AUDIODRIVER", "dummy", 1);
                StartRuntimeModule();
                std::ofstream(file) << MillisecondsNow();
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        long long count = -1;
        std::ifstream(file) >> count;
        ASSERT_GE(count, 0) << "run " << run;
        EXPECT_LT(count, (1LL << 20) + 60000) << "run " << run << ": the origin lies below 2^20 ms";
        counts.push_back(count);
    }
    fs::remove(file);
    const long long took = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - began).count();
    const auto [low, high] = std::minmax_element(counts.begin(), counts.end());
    EXPECT_GT(*high - *low, 10 * took + 1000) << "four starts within " << took << " ms";
}

TEST_F(SdlBackend, InterruptAndTerminationSignalsAreCloseRequests) {
    ASSERT_TRUE(OpenDisplay(800, 600, 0, 60, 0));
    for (int sig : {SIGTERM, SIGINT}) {
        drain();
        ASSERT_EQ(std::raise(sig), 0);
        const std::vector<std::pair<int, int>> got = drain();
        ASSERT_EQ(got.size(), 1u) << sig;
        EXPECT_EQ(got[0].first, EventCloseRequest) << sig;
    }
}

TEST_F(SdlBackend, ModesAndDesktopRateComeFromTheDriver) {
    // The dummy driver offers one 1024 x 768 mode in 24-bit colour, at an unknown rate.
    std::vector<DisplayMode> modes = ListDisplayModes();
    ASSERT_FALSE(modes.empty());
    bool found = false;
    for (const DisplayMode& m : modes)
        found = found || (m.width == 1024 && m.height == 768 && m.depth == 32);
    EXPECT_TRUE(found);
    DeviceContext dc = GetDC(GetDesktopWindow());
    EXPECT_NE(dc, 0);
    EXPECT_EQ(GetDeviceCaps(dc, VREFRESH), 0);
}

TEST_F(SdlBackend, ProgramFolderIsTheCurrentFolder) {
    std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder[0], '/');
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(fs::current_path(), fs::path(folder));
    EXPECT_TRUE(fs::exists(fs::path(folder) / "sdl_backend_tests"));
}

TEST_F(SdlBackend, SoundsLoadFromWavAndOggAndFailCleanly) {
    write_wav_tone(file("tone.wav"), 0.2);
    write_ogg_tone(file("tone.ogg"), 0.2);
    std::ofstream(file("broken.wav")) << "RIFF this is no sound at all";
    EXPECT_NE(LoadSoundFile(file("tone.wav")), nullptr);
    EXPECT_NE(LoadSoundFile(file("tone.ogg")), nullptr);
    EXPECT_EQ(LoadSoundFile(file("missing.wav")), nullptr);
    EXPECT_EQ(LoadSoundFile(file("broken.wav")), nullptr);
    EXPECT_EQ(StartSound(nullptr), nullptr);
    EXPECT_EQ(IsChannelPlaying(nullptr), 0);
}

TEST_F(SdlBackend, EveryStartGetsItsOwnChannel) {
    write_ogg_tone(file("long.ogg"), 3.0);
    Sound sound = LoadSoundFile(file("long.ogg"));
    ASSERT_NE(sound, nullptr);
    std::vector<Channel> channels;
    for (int i = 0; i < 20; ++i) channels.push_back(StartSound(sound));   // more than mixed at first
    for (size_t i = 0; i < channels.size(); ++i) {
        ASSERT_NE(channels[i], nullptr) << i;
        EXPECT_EQ(IsChannelPlaying(channels[i]), 1) << i;
    }
    EXPECT_EQ(std::set<Channel>(channels.begin(), channels.end()).size(), channels.size());
    StopSoundChannel(channels[5]);
    EXPECT_EQ(IsChannelPlaying(channels[5]), 0);
    for (size_t i = 0; i < channels.size(); ++i)
        if (i != 5) {
            EXPECT_EQ(IsChannelPlaying(channels[i]), 1) << i;
        }
}

// Music (a long Ogg Vorbis file) decodes after LoadSoundFile has returned: its first play waits
// for it, and music let go or never played while it decodes is freed cleanly.
TEST_F(SdlBackend, MusicDecodesBehindTheLoadAndPlaysWhenAsked) {
    write_ogg_tone(file("music.ogg"), 8.0);
    Sound dropped = LoadSoundFile(file("music.ogg"));
    ASSERT_NE(dropped, nullptr);
    dropped = nullptr;
    Sound music = LoadSoundFile(file("music.ogg"));
    ASSERT_NE(music, nullptr);
    Channel channel = StartSound(music);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(IsChannelPlaying(channel), 1);
    Sound unplayed = LoadSoundFile(file("music.ogg"));
    ASSERT_NE(unplayed, nullptr);
    sdl_backend::close_audio();   // as the program ends
    EXPECT_EQ(IsChannelPlaying(channel), 0);
}

TEST_F(SdlBackend, AnOldHandleNeverReachesTheChannelsNextSound) {
    write_wav_tone(file("short.wav"), 0.05);
    write_wav_tone(file("long.wav"), 3.0);
    Sound short_sound = LoadSoundFile(file("short.wav"));
    Sound long_sound = LoadSoundFile(file("long.wav"));
    ASSERT_TRUE(short_sound && long_sound);
    Channel old_channel = StartSound(short_sound);
    ASSERT_NE(old_channel, nullptr);
    SetChannelLevel(old_channel, 0.25f);
    for (int i = 0; i < 200 && IsChannelPlaying(old_channel); ++i) SleepMillis(10);
    ASSERT_EQ(IsChannelPlaying(old_channel), 0);

    // The lowest free channel number is the one the short sound had.
    Channel new_channel = StartSound(long_sound);
    ASSERT_NE(new_channel, nullptr);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);   // the old level does not carry over
    EXPECT_EQ(IsChannelPlaying(old_channel), 0);
    StopSoundChannel(old_channel);
    SetChannelLevel(old_channel, 0.0f);
    EXPECT_EQ(IsChannelPlaying(new_channel), 1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    SetChannelLevel(new_channel, 0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
}

TEST_F(SdlBackend, AReleasedSoundPlaysToItsEnd) {
    write_wav_tone(file("tone.wav"), 1.5);
    Sound sound = LoadSoundFile(file("tone.wav"));
    Channel channel = StartSound(sound);
    ASSERT_NE(channel, nullptr);
    std::weak_ptr<SoundData> watch = sound;
    sound.reset();
    EXPECT_FALSE(watch.expired());
    SleepMillis(100);
    EXPECT_EQ(IsChannelPlaying(channel), 1);
    for (int i = 0; i < 1000 && IsChannelPlaying(channel); ++i) SleepMillis(10);
    EXPECT_EQ(IsChannelPlaying(channel), 0);
    // The next start lets go of the finished sound.
    write_wav_tone(file("other.wav"), 0.05);
    StartSound(LoadSoundFile(file("other.wav")));
    EXPECT_TRUE(watch.expired());
}

// Names an audio driver that does not exist, so the fallback decides the driver.
class SdlAudioFallback : public SdlBackend {
protected:
    void SetUp() override {
        setenv("PARLOUR_TEST_AUDIO_DRIVER", "1", 1);
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        SdlBackend::SetUp();
    }
};

TEST_F(SdlAudioFallback, WithoutADeviceSoundRunsSilently) {
    ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    write_wav_tone(file("tone.wav"), 1.0);
    Sound sound = LoadSoundFile(file("tone.wav"));
    ASSERT_NE(sound, nullptr);
    Channel channel = StartSound(sound);
    EXPECT_EQ(IsChannelPlaying(channel), 1);
}

// Not even the dummy driver: a sound file that decodes still gives a handle, so that a game
// never reports a sound file as missing when the device is; it plays silently.
TEST_F(SdlBackend, WithNoAudioOutputAtAllReadableSoundsStillLoad) {
    sdl_backend::close_audio();
    write_wav_tone(file("tone.wav"), 0.2);
    write_ogg_tone(file("tone.ogg"), 0.2);
    std::ofstream(file("broken.wav")) << "RIFF this is no sound at all";
    for (const char* name : {"tone.wav", "tone.ogg"}) {
        const Sound sound = LoadSoundFile(file(name));
        ASSERT_NE(sound, nullptr) << name;
        const Channel channel = StartSound(sound);
        EXPECT_EQ(IsChannelPlaying(channel), 0) << name;
        SetChannelLevel(channel, 0.5f);
        StopSoundChannel(channel);
    }
    EXPECT_EQ(LoadSoundFile(file("missing.wav")), nullptr);
    EXPECT_EQ(LoadSoundFile(file("broken.wav")), nullptr);
}

// On a machine without a sound card ALSA reports each device it probes on the error output; the
// program falls back to silence all the same, and says nothing.
TEST(SdlQuiet, AudioLibrariesPrintNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "alsa", 1);
            StartRuntimeModule();
            StartAudioModule();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

TEST_F(SdlBackend, ExitProgramClosesEverythingAndEndsWithTheStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    write_wav_tone(file("tone.wav"), 1.0);
    EXPECT_EXIT(
        {
            // A sound and a channel still held when the program ends, as games hold them.
            static Sound sound = LoadSoundFile(file("tone.wav"));
            static Channel channel = StartSound(sound);
            OpenDisplay(800, 600, 0, 60, 0);
            CreateTickTimer(50);
            ExitProgram(3);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
