// A check every game passes: each file it cannot do without, removed in turn from a copy of the
// data folders, ends the program on the error screen naming it, with status 1 and the message
// on the error output. A file the game opens only when play needs it is given the input that
// leads there.
#pragma once

#include "error_screen.h"
#include "framework.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace test_support {

inline void expect_each_ends_the_program(void (*main_program)(), const std::vector<std::string>& files,
                                         const std::function<void()>& play_until_needed = {}) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("parlour_required_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(PARLOUR_DATA_DIR))
        if (entry.is_directory())
            fs::copy(entry.path(), folder / entry.path().filename(), fs::copy_options::recursive);
    headless::set_program_folder(folder.string());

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

}  // namespace test_support
