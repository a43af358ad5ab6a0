// A check every game passes: each file it cannot do without, removed in turn from a copy of the
// data folders, ends the program on the error screen naming it, with status 1 and the message
// on the error output. A file the game opens only when play needs it is given the input that
// leads there. The sound effects a game plays are required that way, and no other.
#pragma once

#include "error_screen.h"
#include "framework.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace test_support {

// A copy of the generated data folders in a temporary folder of this process, made the program
// folder.
inline std::filesystem::path copy_of_the_data(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / (prefix + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(PARLOUR_DATA_DIR))
        if (entry.is_directory())
            fs::copy(entry.path(), folder / entry.path().filename(), fs::copy_options::recursive);
    headless::set_program_folder(folder.string());
    return folder;
}

inline void expect_each_ends_the_program(void (*main_program)(), const std::vector<std::string>& files,
                                         const std::function<void()>& play_until_needed = {}) {
    namespace fs = std::filesystem;
    const fs::path folder = copy_of_the_data("parlour_required_");

    for (const std::string& file : files) {
        ASSERT_TRUE(fs::remove(folder / file)) << file << " is not among the generated data";
        headless::reset();
        headless::wait(100);
        if (play_until_needed) play_until_needed();
        headless::click(400, 300);   // the error screen waits for a key, not a click
        headless::wait(100);
        headless::key(KeySpace);
        ::testing::internal::CaptureStderr();
        const headless::RunResult result = headless::run([&] {
            StartRuntimeModule();
            fs::current_path(folder);   // start-up moved there only in the first run
            main_program();
        });
        const std::string error_output = ::testing::internal::GetCapturedStderr();
        fs::copy_file(fs::path(PARLOUR_DATA_DIR) / file, folder / file);

        const std::string message = "Can't find " + file;
        EXPECT_EQ(result.ending, headless::Ending::exited) << file;
        EXPECT_EQ(result.status, 1) << file;
        EXPECT_EQ(error_output, message + "\n") << file;
        EXPECT_GE(headless::now(), 200) << file << ": ended on the key";
        test_support::expect_error_screen(headless::last_frame(), message);
    }
    fs::remove_all(folder);
}

// The eight sound effects of the shared data.
inline const std::vector<std::string> sound_effects = {
    "sounds/click.wav",  "sounds/chimes.wav", "sounds/beep.wav", "sounds/magic.wav",
    "sounds/bounce.wav", "sounds/ping.wav",   "sounds/fail.wav", "sounds/glass.wav"};

// The effects a game plays are required at the start, each on its own; the others are never
// opened: with only its own effects in the data folder the game starts and waits for input.
inline void expect_only_its_effects_required(void (*main_program)(), const std::vector<std::string>& effects) {
    if (!effects.empty()) expect_each_ends_the_program(main_program, effects);

    namespace fs = std::filesystem;
    const fs::path folder = copy_of_the_data("parlour_effects_");
    for (const std::string& effect : sound_effects) {
        if (std::find(effects.begin(), effects.end(), effect) == effects.end()) {
            ASSERT_TRUE(fs::remove(folder / effect)) << effect << " is not among the generated data";
        }
    }
    headless::reset();
    headless::wait(100);
    ::testing::internal::CaptureStderr();
    const headless::RunResult result = headless::run([&] {
        StartRuntimeModule();
        fs::current_path(folder);
        main_program();
    });
    const std::string error_output = ::testing::internal::GetCapturedStderr();
    fs::current_path(PARLOUR_DATA_DIR);
    headless::set_program_folder(PARLOUR_DATA_DIR);
    fs::remove_all(folder);
    EXPECT_EQ(result.ending, headless::Ending::script_used_up) << "with only its own effects";
    EXPECT_EQ(error_output, "");
}

}  // namespace test_support
