// Versolet's test fixtures: a program folder holding puzzle files written by the test, and the
// game's boxes made afresh over it, as the main program would before its first puzzle.
#pragma once

#include "headless.h"
#include "versolet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace versolet_test {

namespace fs = std::filesystem;

class PuzzleFolder {
public:
    PuzzleFolder() {
        static int made = 0;
        root_ = fs::temp_directory_path() /
                ("versolet-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        fs::create_directories(root_ / "text/vrs");
        // A wrong letter beeps: the generated sounds stand beside the puzzles.
        fs::create_directory_symlink(fs::path(PARLOUR_DATA_DIR) / "sounds", root_ / "sounds");
    }
    ~PuzzleFolder() {
        headless::set_program_folder(PARLOUR_DATA_DIR);
        std::error_code ignored;
        fs::current_path(PARLOUR_DATA_DIR, ignored);
        fs::remove_all(root_, ignored);
    }
    PuzzleFolder(const PuzzleFolder&) = delete;
    PuzzleFolder& operator=(const PuzzleFolder&) = delete;

    void write(int number, const std::string& text) const {
        std::ofstream(root_ / ("text/vrs/" + std::to_string(number) + ".txt"), std::ios::binary) << text;
    }
    void remove(int number) const { fs::remove(root_ / ("text/vrs/" + std::to_string(number) + ".txt")); }
    const fs::path& root() const { return root_; }

    // The platform started on this folder; the count and the boxes as at the game's start.
    void enter() const {
        headless::reset();
        headless::set_program_folder(root_.string());
        StartRuntimeModule();
        StartGraphicsModule();
        fs::current_path(ProgramFolder());   // start-up moves there only once a process
        versolet::quotation_count = versolet::first_counted;
        versolet::quotation_number = 1;
        versolet::cursor_box = versolet::cursor_type{};
        versolet::count_quotations();
        versolet::create_letter_boxes();
    }

private:
    fs::path root_;
};

// Puzzle 1 of the folder loaded.
inline void load_first(const PuzzleFolder& folder, const std::string& text) {
    folder.write(1, text);
    folder.enter();
    versolet::quotation_number = 1;
    versolet::load_quotation();
}

// The quotation row as its boxes hold it, "" boxes ending it.
inline std::string quote_row(int r) {
    std::string row;
    for (int c = 1; c <= versolet::quote_cols && versolet::quote_letters[r][c].ch != ""; ++c)
        row += versolet::quote_letters[r][c].ch;
    return row;
}

// The answer as its boxes hold it, gaps as "-".
inline std::string answer_of(int k) {
    std::string answer;
    for (int j = 1; j <= versolet::max_answer && versolet::answer_letters[k][j].ch != ""; ++j)
        answer += versolet::answer_letters[k][j].ch == " " ? "-" : versolet::answer_letters[k][j].ch;
    return answer;
}

// The toy puzzle: two quotation lines, four clues, a source of two words.
inline const char* toy_puzzle =
    "TIME AND TIDE\n"
    "WAIT FOR NONE\n"
    "*\n"
    "WAIT-FOR Stay until it comes\n"
    "AND Joins two words\n"
    "NONE Not one\n"
    "TIME-TIDE What waits for no one\n"
    "*\n"
    "W ANT\n";

}  // namespace versolet_test
