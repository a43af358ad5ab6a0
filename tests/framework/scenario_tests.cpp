// A minimal game built the way every game is: the prologue steps, two buttons and the standard
// loop, driven by scripted input on the headless machine.
#include "close_request.h"
#include "scenario.h"
#include "support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

struct Seen {
    int id = 0, data = 0;
    std::string status;   // after the event was handled
};

std::vector<Seen> seen;
std::vector<int> game_keys;
std::vector<std::string> board_clicks;
int help_shown = 0;
int draws = 0, draws_while_hidden = 0;

void draw_minimal() {
    ++draws;
    if (DisplayHidden()) ++draws_while_hidden;
    SetClearColor(40, 40, 40);
    ClearScreen();
    draw_buttons();
    if (!status_message.empty()) message_box("", 0);
}

void minimal_main_prologue() {
    prologue_start("Minimal", "1.0");
    prologue_open_display(800, 600);
    prologue_pointer();
    prologue_resources();
    prologue_timer();
}

void minimal_main() {
    minimal_main_prologue();
    add_button30("help", "help", 100, 560, 1, 1);
    add_button30("exit", "exit", 700, 560, 1, 1);
    loop_head head{.draw = draw_minimal, .help_shown = &help_shown};
    while (true) {
        const loop_event event = next_loop_event(head);
        if (event.own == 1 && event.id == EventKeyDown) game_keys.push_back(event.data);
        if (event.own == 1 && event.id == EventMouseDown) board_clicks.push_back(event.name);
        if (event.id != EventMouseMove) seen.push_back({event.id, event.data, status_message});
    }
}

class MinimalGame : public test_support::Test {
protected:
    void SetUp() override {
        test_support::Test::SetUp();
        headless::set_display_modes({{1024, 768, 32, 60}});   // no full-screen 800 x 600
        headless::set_desktop_rate(60);
        seen.clear();
        game_keys.clear();
        board_clicks.clear();
        help_shown = 0;
        draws = draws_while_hidden = 0;
    }
};

// While the window is minimised the loop runs on, its ticks and keys handled, but it draws and
// presents no frame; the first pass after the window shows again draws a whole one.
TEST_F(MinimalGame, AMinimisedWindowGetsNoFrameUntilItShowsAgain) {
    headless::wait(100);
    headless::hide_display();
    for (int i = 0; i < 5; ++i) {
        headless::wait(20);
        headless::tick();
    }
    headless::key('X');
    headless::wait(100);
    headless::show_display();
    headless::tick();
    headless::wait(100);
    headless::key(KeyEscape);
    static int draws_at_first_tick;
    draws_at_first_tick = 0;
    const headless::RunResult result = headless::run([] {
        program_entry([] {
            minimal_main_prologue();
            loop_head head{.draw = draw_minimal, .help_shown = &help_shown};
            while (true) {
                const loop_event event = next_loop_event(head);
                if (event.id == EventTimerTick && draws_at_first_tick == 0) draws_at_first_tick = draws;
                seen.push_back({event.id, event.data, status_message});
            }
        });
    });
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(draws_while_hidden, 0);
    int ticks = 0;
    for (const Seen& s : seen) ticks += s.id == EventTimerTick;
    EXPECT_EQ(ticks, 6) << "the loop runs on while hidden";
    EXPECT_EQ(headless::frames_presented(), draws) << "every frame drawn is presented";
    // One frame before the window was hidden (the first pass), none for the ticks and the key
    // while hidden, then one for the pass after the tick that came once it showed again.
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(draws_at_first_tick, 1) << "nothing drawn for the ticks while hidden";
    EXPECT_EQ(seen.back().status, "Minimal 1.0 from parlour.example") << "the key was handled while hidden";
}

TEST_F(MinimalGame, StandardKeysAndButtons) {
    headless::wait(100);
    headless::key('X');
    headless::wait(100);
    headless::key(KeyF12);
    headless::wait(100);
    headless::key(KeyA);
    headless::wait(100);
    headless::key('X');
    headless::wait(100);
    headless::click(400, 300, 2);   // right button: only clears the status line
    headless::wait(100);
    headless::click(400, 300);      // left, on no button: the board's click
    headless::wait(100);
    headless::click(100, 570);      // help
    headless::wait(1000);
    headless::click(700, 565);      // exit
    const int exit_click_at = 7 * 100 + 1000;
    const headless::RunResult result = headless::run([] { program_entry(minimal_main); });

    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_GE(headless::now(), exit_click_at + 500) << "the exit button's feedback came first";

    const headless::DisplayInfo d = headless::display();
    EXPECT_TRUE(d.open);
    EXPECT_FALSE(d.fullscreen);
    EXPECT_EQ(d.width, 800);
    EXPECT_EQ(d.height, 600);
    EXPECT_EQ(d.rate, 60);
    EXPECT_TRUE(headless::pointer_hidden());
    EXPECT_EQ(headless::tick_timer_rate(), 50);
    EXPECT_EQ(headless::window_title(), "Minimal");

    struct Expect {
        int id, data;
        std::string status;
    };
    const Expect expected[] = {
        {EventKeyDown, 'X', "Minimal 1.0 from parlour.example"},
        {EventKeyDown, KeyF12, "width:800 height:600 depth:0 freq:60"},
        {EventKeyDown, KeyA, ""},
        {EventKeyDown, 'X', "Minimal 1.0 from parlour.example"},
        {EventMouseDown, 2, ""},
        {EventMouseDown, 1, ""},
        {EventMouseDown, 1, ""},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].id, expected[i].id) << "event " << i;
        EXPECT_EQ(seen[i].data, expected[i].data) << "event " << i;
        EXPECT_EQ(seen[i].status, expected[i].status) << "event " << i;
    }
    EXPECT_EQ(game_keys, std::vector<int>{KeyA});
    EXPECT_EQ(board_clicks, std::vector<std::string>{""});
    EXPECT_EQ(help_shown, 1);
    EXPECT_EQ(headless::sounds_started(),
              (std::vector<std::string>{"sounds/click.wav", "sounds/click.wav"}));

    // The last frame is the exit button's pressed look over the screen.
    const headless::Frame& f = headless::last_frame();
    const auto exit_button = button_list.items().back();
    EXPECT_EQ(f.at(exit_button->x1, exit_button->y1) & 0xFFFFFF, 0x606060u);
}

TEST_F(MinimalGame, EscapeAndCloseEndAtOnce) {
    struct Row {
        const char* what;
        void (*script)();
    };
    const Row rows[] = {
        {"Escape", [] { headless::key(KeyEscape); }},
        {"close request", [] { headless::close_request(); }},
    };
    for (const Row& row : rows) {
        headless::reset();
        headless::wait(100);
        row.script();
        headless::wait(100);
        headless::key(KeyA);   // never reached
        game_keys.clear();
        const headless::RunResult result = headless::run(minimal_main);
        EXPECT_EQ(result.ending, headless::Ending::exited) << row.what;
        EXPECT_TRUE(game_keys.empty()) << row.what;
        EXPECT_LT(headless::now(), 200) << row.what;
    }
}

// The framework's own waits, a button's pressed look and the celebration flash, end at once
// on a close request; so do the plain waits every game's animations use.
TEST_F(MinimalGame, ACloseRequestEndsTheFrameworksWaitsAtOnce) {
    struct Row {
        const char* what;
        void (*program)();
        int close_at;
    };
    const Row rows[] = {
        {"a button's pressed look", [] { program_entry(minimal_main); }, 100 + 300},
        {"the celebration flash",
         [] {
             minimal_main_prologue();
             celebrate(400, 300, 48);   // more than four seconds
             ExitProgram(3);
         },
         2000},
        {"a pause", [] { pause_millis(1000); ExitProgram(3); }, 300},
        {"a busy wait", [] { wait_past(MillisecondsNow(), 1000); ExitProgram(3); }, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        headless::reset();
        headless::wait(100);
        headless::click(100, 570);   // help, in the minimal game
        headless::wait(row.close_at - 100);
        headless::close_request();
        test_support::expect_ended_by(headless::run(row.program), row.close_at);
        EXPECT_EQ(help_shown, 0) << "the button's action never came";
    }
}

TEST_F(MinimalGame, AMissingClickSoundEndsOnTheErrorScreenAtTheStart) {
    // A program folder with everything but the click sound.
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("parlour_fw_sound_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::copy(PARLOUR_DATA_DIR, folder, fs::copy_options::recursive);
    fs::remove(folder / "sounds" / "click.wav");
    headless::set_program_folder(folder.string());

    headless::wait(100);
    headless::click(100, 570);   // help: the first click sound
    headless::wait(100);
    headless::click(400, 300);
    headless::wait(100);
    headless::key(KeySpace);
    const headless::RunResult result = headless::run([] { program_entry(minimal_main); });
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_GE(headless::now(), 300) << "ended on the key, not the click";
    EXPECT_EQ(help_shown, 0) << "the button's action never came";
    EXPECT_TRUE(headless::sounds_started().empty());
    EXPECT_EQ(headless::frames_presented(), 1) << "the error screen, before the game's first frame";
    fwtest::expect_error_screen(headless::last_frame(), "Can't find sounds/click.wav");
    fs::remove_all(folder);
}

}  // namespace
