// Scenario-test support: when a test has failed, its last presented frame is written as a PNG
// named after the test, so one can look at what the program showed; runs of a main program;
// the sounds a run started.
#pragma once

#include "headless.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace test_support {

// Writes headless::last_frame() to <test folder>/<Suite>.<Test>.png when the running test has
// failed; does nothing otherwise. The test folder is the one current before the platform's
// start-up moved to the program folder.
inline void save_last_frame_if_failed() {
    if (!::testing::Test::HasFailure()) return;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scenario";
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ' ') c = '_';
    if (headless::frames_presented() == 0) {
        std::printf("[scenario] %s failed before any frame was presented\n", name.c_str());
        return;
    }
    const std::string path = headless::start_folder() + "/" + name + ".png";
    if (headless::save_frame_png(headless::last_frame(), path))
        std::printf("[scenario] last frame written to %s\n", path.c_str());
    else
        std::printf("[scenario] could not write the last frame to %s\n", path.c_str());
}

// Runs a game's main program once more in this process. program_entry runs once per process,
// so a table of runs calls this after each headless::reset: it starts the platform's core
// services as program_entry would, then the main program.
inline headless::RunResult run_main_program(void (*main_program)()) {
    return headless::run([main_program] {
        StartRuntimeModule();
        main_program();
    });
}

// How many of the sounds started so far have name in their path ("click", "sounds/beep.wav").
inline int count_sound(const std::string& name) {
    int n = 0;
    for (const std::string& s : headless::sounds_started()) n += s.find(name) != std::string::npos;
    return n;
}

// Keeps the last frame of a failed test: declare one at the top of a test body.
struct FrameOnFailure {
    FrameOnFailure() = default;
    FrameOnFailure(const FrameOnFailure&) = delete;
    FrameOnFailure& operator=(const FrameOnFailure&) = delete;
    ~FrameOnFailure() { save_last_frame_if_failed(); }
};

// A fixture for scenario tests: every test starts from a fresh headless machine and keeps its
// last frame when it fails.
class Test : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
    void TearDown() override { save_last_frame_if_failed(); }
};

// A fixture for tests that call a game's routines one by one: the game started by its start
// function, as its main program starts it, without the loop; every call then runs in a headless
// run of its own, the pointer put where point_at says.
template <void (*start)()>
class StartedGame : public Test {
protected:
    void SetUp() override {
        Test::SetUp();
        const headless::RunResult started = headless::run(start);
        ASSERT_EQ(started.ending, headless::Ending::returned);
    }
    static void point_at(int x, int y) {
        headless::move(x, y);
        headless::run([] { PollNextEvent(); });
    }
};

// A scenario fixture whose program folder is an empty temporary folder of its own, made current
// as the platform's start-up would (also when an earlier test of this process started up), and
// removed afterwards. A test fills root with the data its case needs.
class FolderTest : public Test {
protected:
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("parlour_folder_" + std::to_string(getpid()));
    void SetUp() override {
        Test::SetUp();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        headless::set_program_folder(root.string());
        std::filesystem::current_path(root);
    }
    void TearDown() override {
        Test::TearDown();
        std::filesystem::current_path(PARLOUR_DATA_DIR);
        headless::set_program_folder(PARLOUR_DATA_DIR);
        std::filesystem::remove_all(root);
    }
};

}  // namespace test_support
