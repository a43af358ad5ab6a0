// Versolet played through its real main program on the headless machine, on the generated
// puzzles: letters typed right and wrong, clicks on the quotation and the letter strip, give-up,
// a puzzle chosen by number and by the buttons, the help panel and the title line, the pixels
// of a coloured first letter and of the cursor frame, the buttons' places, and missing files.
#include "required_files.h"
#include "fixture.h"
#include "framework.h"
#include "error_screen.h"
#include "headless.h"
#include "pixels.h"
#include "scenario.h"
#include "standard_keys.h"
#include "versolet/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::count_sound;

namespace fs = std::filesystem;
using namespace versolet;

class Versolet : public test_support::Test {
protected:
    void SetUp() override {
        test_support::Test::SetUp();
        headless::set_program_folder(PARLOUR_DATA_DIR);
    }
};

// The platform's start-up moves to the program folder only once a process, so each run moves
// there itself before it starts the main program.
headless::RunResult play() {
    return headless::run([] {
        StartRuntimeModule();
        fs::current_path(ProgramFolder());
        versolet::main_program();
    });
}

using test_support::blue;
using test_support::green;
using test_support::red;

void click_box(const letter_type& box) {
    headless::click(box.x + 12, box.y + 17);
    headless::wait(100);
}

// The pressed look holds half a second.
void click_named_button(const std::string& name) { versolet_script::click_button(name, 700); }

// A pass with nothing scripted runs the game to its first frame, so its state can be read.
void start_game() {
    headless::wait(100);
    play();
}

TEST_F(Versolet, LettersTypedRightFillBothBoxesAndWrongOnesBeep) {
    start_game();
    const letter_type& first = answer_letters[1][1];
    const char right = first.ch[0];
    const char wrong = right == 'Z' ? 'Y' : 'Z';
    headless::reset();
    headless::wait(100);
    headless::key(wrong);
    headless::wait(100);
    headless::key(right);
    headless::wait(100);
    play();
    EXPECT_EQ(count_sound("beep"), 1);
    EXPECT_EQ(answer_letters[1][1].visible, 1);
    EXPECT_EQ(quote_letters[answer_letters[1][1].match_r][answer_letters[1][1].match_c].visible, 1);
    EXPECT_EQ(cursor_box.clue, 1);   // the generated answers are single words
    EXPECT_EQ(cursor_box.letter, 2);
    // The first letter shows in its group's red.
    const headless::Frame& f = headless::last_frame();
    int reds = 0;
    for (int y = first.y; y < first.y + 32; ++y)
        for (int x = first.x; x < first.x + 20; ++x)
            if (red(f.at(x, y)) > 200 && green(f.at(x, y)) < 80 && blue(f.at(x, y)) < 80) ++reds;
    EXPECT_GT(reds, 20);
}

TEST_F(Versolet, AQuotationBoxChoosesQuotationOrderAndTileFiveEntersE) {
    start_game();
    // The first E of the quotation, and the answer box it is linked to.
    int row = 0, col = 0;
    for (int r = 1; r <= quote_rows && row == 0; ++r)
        for (int c = 1; c <= quote_cols; ++c)
            if (quote_letters[r][c].ch == "E") {
                row = r;
                col = c;
                break;
            }
    ASSERT_NE(row, 0);
    const letter_type e = quote_letters[row][col];
    headless::reset();
    headless::wait(100);
    click_box(e);
    headless::click(strip_x + strip_step * 4 + 18, strip_y + 25);
    headless::wait(100);
    play();
    EXPECT_EQ(cursor_box.mode, 1);
    EXPECT_EQ(quote_letters[row][col].visible, 1);
    EXPECT_EQ(answer_letters[e.match_r][e.match_c].visible, 1);
    EXPECT_EQ(count_sound("beep"), 0);
}

// Each run below starts the program afresh on puzzle 1 and plays one script through.
TEST_F(Versolet, GivingUpShowsEverythingWithoutTheCursorFrames) {
    start_game();
    const letter_type cursor = answer_letters[1][1];
    const int frame_x = cursor.x + 4 - 2, frame_y = cursor.y + 7 + 10;   // inside the green frame
    auto green_frame_at = [&](const headless::Frame& f) {
        const std::uint32_t p = f.at(frame_x, frame_y);
        return red(p) == 0 && green(p) == 180 && blue(p) == 0;
    };
    ASSERT_TRUE(green_frame_at(headless::last_frame())) << "no cursor frame to begin with";
    headless::reset();
    headless::wait(100);
    click_named_button("give up");
    headless::key('Q');   // a letter after the end changes nothing
    headless::tick();
    headless::wait(100);
    play();
    EXPECT_EQ(quotation_finished, 1);
    for (int k = 1; k <= max_clues; ++k)
        for (int j = 1; j <= max_answer && answer_letters[k][j].ch != ""; ++j)
            EXPECT_EQ(answer_letters[k][j].visible, 1) << k << "," << j;
    EXPECT_FALSE(green_frame_at(headless::last_frame()));
    EXPECT_EQ(count_sound("beep"), 0);
}

TEST_F(Versolet, PuzzlesAreChosenByNumberAndByTheButtons) {
    struct Row {
        const char* what;
        std::function<void()> script;
        std::function<int()> expected;
    };
    const Row rows[] = {
        {"7 Enter", [] { headless::key('7'); headless::key(KeyEnter); }, [] { return 7; }},
        {"prev on the first", [] { click_named_button("prev"); }, [] { return quotation_count; }},
        {"next on the last", [] { click_named_button("prev"); click_named_button("next"); }, [] { return 1; }},
    };
    for (const Row& row : rows) {
        headless::reset();
        headless::wait(100);
        row.script();
        headless::wait(100);
        play();
        EXPECT_EQ(quotation_number, row.expected()) << row.what;
        EXPECT_GE(quotation_count, 40) << row.what;
    }
}

TEST_F(Versolet, F2ShowsTheTitleLineAndClosesTheHelpPanel) {
    struct Row {
        const char* what;
        std::vector<int> keys;
        int help;
        bool title;
    };
    const Row rows[] = {
        {"help alone", {}, 1, false},
        {"then F2", {KeyF2}, 0, true},
        // X is a letter here, not the title key: it only clears the message.
        {"then F2 and X", {KeyF2, 'X'}, 0, false},
    };
    for (const Row& row : rows) {
        headless::reset();
        headless::wait(100);
        click_named_button("help");
        for (int key : row.keys) headless::key(key);
        headless::wait(100);
        play();
        EXPECT_EQ(help_shown, row.help) << row.what;
        EXPECT_EQ(status_message.rfind("Versolet 1.4 ", 0) == 0, row.title) << row.what << ": " << status_message;
    }
}

TEST_F(Versolet, TheDisplayAndTheButtonsAreInPlace) {
    start_game();
    EXPECT_EQ(headless::display().width, 1024);
    EXPECT_EQ(headless::display().height, 768);
    EXPECT_EQ(headless::tick_timer_rate(), 50);
    std::vector<const button_type*> buttons;
    for (const auto& b : button_list) buttons.push_back(b.get());
    ASSERT_EQ(buttons.size(), 5u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_LE(buttons[i]->x2, 1024) << buttons[i]->name;
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_TRUE(buttons[i]->x2 < buttons[j]->x1 || buttons[j]->x2 < buttons[i]->x1)
                << buttons[i]->name << " and " << buttons[j]->name << " overlap";
    }
}

// A program folder like the generated one but missing one file the game opens itself.
class PartialFolder {
public:
    explicit PartialFolder(const std::string& missing) {
        root_ = fs::temp_directory_path() / ("versolet-partial-" + std::to_string(getpid()));
        fs::remove_all(root_);
        copy_except(PARLOUR_DATA_DIR, root_, missing);
    }
    ~PartialFolder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    std::string path() const { return root_.string(); }

private:
    // Folders are made anew, files linked, so only the one file is left out.
    static void copy_except(const fs::path& from, const fs::path& to, const std::string& missing,
                            const std::string& relative = "") {
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from)) {
            const std::string name = relative + entry.path().filename().string();
            if (name == missing) continue;
            if (entry.is_directory())
                copy_except(entry.path(), to / entry.path().filename(), missing, name + "/");
            else if (entry.path().filename() != "versolet")
                fs::create_symlink(entry.path(), to / entry.path().filename());
        }
    }
    fs::path root_;
};

TEST_F(Versolet, AMissingFileEndsTheProgramNamingIt) {
    for (const std::string missing : {"text/vrs/1.txt", "images/vrs/tile.png"}) {
        PartialFolder folder(missing);
        headless::reset();
        headless::set_program_folder(folder.path());
        headless::wait(100);
        headless::key(KeySpace);
        const headless::RunResult result = play();
        EXPECT_EQ(result.ending, headless::Ending::exited) << missing;
        EXPECT_GE(headless::now(), 100) << missing << ": ended before the key";
        test_support::expect_error_screen(headless::last_frame(), "Can't find " + missing);
        headless::set_program_folder(PARLOUR_DATA_DIR);
    }
}

// The keys and mouse presses every game shares, and the ways out.
TEST_F(Versolet, StandardKeysAndWaysOut) {
    test_support::expect_standard_handling(
        {.main_program = versolet::main_program, .title = "Versolet", .version = "1.4", .tick_rate = 50,
         .exit_x = 965, .exit_y = 738, .quiet_x = 20, .quiet_y = 700, .width = 1024, .height = 768,
         .depth = 32, .title_key = KeyF2});
}

}  // namespace

// The sound effects Versolet plays stop it at the start when missing; it never opens the others.
TEST(VersoletSoundEffects, OnlyThoseItPlaysAreRequired) {
    test_support::expect_only_its_effects_required(versolet::main_program, {"sounds/click.wav", "sounds/beep.wav"});
}
