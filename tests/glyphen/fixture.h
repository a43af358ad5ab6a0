// Glyphen test support: a folder of the test's own, made current while a test runs, into which
// it writes the word lists it needs.
#pragma once

#include "glyphen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace glyphen_test {

namespace fs = std::filesystem;

// The records of a word list: each word + CR + LF.
inline std::string records(const std::vector<std::string>& words) {
    std::string bytes;
    for (const std::string& w : words) bytes += w + "\r\n";
    return bytes;
}

class FolderTest : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("glyphen_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "words");
        here = fs::current_path();
        fs::current_path(folder);
        forget_word_lists();
    }
    void TearDown() override {
        forget_word_lists();  // closes the streams before their files go
        fs::current_path(here);
        fs::remove_all(folder);
    }
    // As at start-up: no list opened or counted yet.
    static void forget_word_lists() {
        for (int n = 0; n < 25; ++n) {
            glyphen::word_streams[n] = nullptr;
            glyphen::word_counts[n] = 0;
        }
    }
    void write(const std::string& name, const std::string& bytes, bool append = false) {
        std::ofstream out(folder / name, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
        out << bytes;
    }

private:
    fs::path here;
};

}  // namespace glyphen_test
