// Every text reader of the games fed damaged files: Versolet's puzzle, Glyphen's word list and
// Fitwell's piece list, each empty, random, truncated, huge (sparse) and with an over-long
// line. A file the game cannot be played from ends the program on the error screen naming it;
// the rest are read as the games read any file (an empty word list finds no word, missing or
// malformed piece-list lines read as 0, a puzzle without its second "*" reads on as clues).
#include "error_screen.h"
#include "fitwell.h"
#include "framework.h"
#include "glyphen.h"
#include "headless.h"
#include "versolet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A program folder that is the generated data with one file replaced: every folder on the
// file's path is made afresh and everything else in it linked to the generated data.
class ReplacedFile {
public:
    explicit ReplacedFile(const std::string& file)
        : root_(fs::temp_directory_path() / ("parlour_damaged_" + std::to_string(getpid()))), file_(file) {
        fs::remove_all(root_);
        const fs::path data = PARLOUR_DATA_DIR;
        fs::path made;   // relative to both
        for (const fs::path& part : fs::path(file)) {
            fs::create_directories(root_ / made);
            for (const fs::directory_entry& entry : fs::directory_iterator(data / made))
                if (entry.path().filename() != part)
                    fs::create_symlink(entry.path(), root_ / made / entry.path().filename());
            made /= part;
        }
        original_ = read_bytes(data / file);
    }
    ~ReplacedFile() {
        std::error_code ignored;
        fs::current_path(PARLOUR_DATA_DIR, ignored);
        fs::remove_all(root_, ignored);
    }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    const std::string& original() const { return original_; }
    void write(const std::string& bytes) const {
        std::ofstream(root_ / file_, std::ios::binary | std::ios::trunc) << bytes;
    }
    void write_sparse(std::uintmax_t size) const {
        write("");
        fs::resize_file(root_ / file_, size);
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
    std::string file_;
    std::string original_;
};

enum class Fixture { empty, random, truncated, huge, long_line, crafted };

std::string random_bytes(int count) {
    std::string bytes;
    std::uint32_t seed = 2024;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 24);
    }
    return bytes;
}

// The readers as the games run them, each from a fresh start.
void read_puzzle() {
    using namespace versolet;
    quotation_count = first_counted;
    quotation_number = 1;
    cursor_box = cursor_type{};
    count_quotations();
    create_letter_boxes();
    load_quotation();
}

void look_up_words() {
    for (int n = 0; n < 25; ++n) {
        glyphen::word_streams[n] = nullptr;
        glyphen::word_counts[n] = 0;
    }
    glyphen::lookup_word("cat");
}

void read_piece_list() {
    fitwell::jigsaw_name = "autumn";
    fitwell::load_jigsaw();
}

struct Reader {
    const char* file;
    void (*read)();
    const char* refusal;   // the error screen's message
};
const Reader puzzle{"text/vrs/1.txt", read_puzzle, "Can't find text/vrs/1.txt"};
const Reader word_list{"words/3.txt", look_up_words, "Can't find words/3.txt"};
const Reader piece_list{"jigsaw/autumn/pieces.txt", read_piece_list, "Unable to find a jigsaw"};

// A piece list of 6 x 8 pieces with these lines after the two ignored ones.
std::string pieces_with(const std::string& homes) { return "6\n8\n64\n64\n" + homes; }

TEST(DamagedData, EveryTextReaderRefusesOrReadsOnAsTheGameDoes) {
    struct Row {
        const char* what;
        const Reader& reader;
        Fixture fixture;
        std::string crafted;             // the file, for Fixture::crafted
        std::function<void()> read_on;   // null: refused; else checks what was read
    };
    const Row rows[] = {
        {"puzzle: empty", puzzle, Fixture::empty, "", nullptr},
        {"puzzle: random", puzzle, Fixture::random, "", nullptr},
        {"puzzle: truncated", puzzle, Fixture::truncated, "", nullptr},
        {"puzzle: huge", puzzle, Fixture::huge, "", nullptr},
        {"puzzle: over-long line", puzzle, Fixture::long_line, "", nullptr},
        {"puzzle: no second separator, the source line read as a clue", puzzle, Fixture::crafted,
         "AB SOURCE\n*\nA One\nB Two\nSOURCE LINE\n",
         [] {
             EXPECT_EQ(versolet::clues[3].s, "LINE (6)");
             EXPECT_EQ(versolet::answer_letters[3][1].colour, 1);
         }},

        {"word list: empty finds no word", word_list, Fixture::empty, "",
         [] {
             EXPECT_EQ(glyphen::word_counts[3], 0);
             EXPECT_EQ(glyphen::lookup_word("ant"), 0);
         }},
        {"word list: random bytes are searched, and the search ends", word_list, Fixture::random, "",
         [] {
             EXPECT_GT(glyphen::word_counts[3], 0);
             glyphen::lookup_word("zzz");
         }},
        {"word list: truncated keeps its first half", word_list, Fixture::truncated, "",
         [] {
             EXPECT_EQ(glyphen::lookup_word("ace"), 1);
             EXPECT_EQ(glyphen::lookup_word("you"), 0);
         }},
        {"word list: huge", word_list, Fixture::huge, "", nullptr},
        {"word list: over-long line", word_list, Fixture::long_line, "", nullptr},

        {"piece list: empty", piece_list, Fixture::empty, "", nullptr},
        {"piece list: random", piece_list, Fixture::random, "", nullptr},
        {"piece list: truncated, the missing homes read as 0", piece_list, Fixture::truncated, "",
         [] {
             EXPECT_EQ(fitwell::pieces[48].x0, fitwell::area_x);
             EXPECT_EQ(fitwell::pieces[48].y0, fitwell::area_y);
             EXPECT_EQ(fitwell::background_colour.b, 77);
         }},
        {"piece list: huge", piece_list, Fixture::huge, "", nullptr},
        {"piece list: over-long line", piece_list, Fixture::long_line, "", nullptr},
        {"piece list: malformed lines read as 0", piece_list, Fixture::crafted,
         pieces_with("x12\n\n-\n40 pixels\n"),
         [] {
             EXPECT_EQ(fitwell::pieces[1].x0, fitwell::area_x);
             EXPECT_EQ(fitwell::pieces[1].y0, fitwell::area_y);
             EXPECT_EQ(fitwell::pieces[2].y0, fitwell::area_y + 40);
         }},
        {"piece list: a home far off the screen", piece_list, Fixture::crafted,
         pieces_with("2147483647\n2147483647\n"), nullptr},
        {"piece list: a home just off the screen's right edge", piece_list, Fixture::crafted,
         pieces_with("768\n0\n"), nullptr},
        {"piece list: a home just above the screen", piece_list, Fixture::crafted,
         pieces_with("0\n-193\n"), nullptr},
        {"piece list: homes on the screen's corners", piece_list, Fixture::crafted,
         pieces_with("-256\n-192\n767\n575\n"),
         [] {
             EXPECT_EQ(fitwell::pieces[1].x0, 0);
             EXPECT_EQ(fitwell::pieces[2].y0, 767);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ReplacedFile folder(row.reader.file);
        const std::string& original = folder.original();
        switch (row.fixture) {
            case Fixture::empty: folder.write(""); break;
            case Fixture::random: folder.write(random_bytes(4096)); break;
            case Fixture::truncated: folder.write(original.substr(0, original.size() / 2)); break;
            case Fixture::huge: folder.write_sparse(std::uintmax_t(1) << 30); break;
            case Fixture::long_line: {
                const size_t first_line = original.find('\n') + 1;
                folder.write(original.substr(0, first_line) + std::string(5000, '7') + "\n" +
                             original.substr(first_line));
                break;
            }
            case Fixture::crafted: folder.write(row.crafted); break;
        }
        headless::reset();
        headless::set_program_folder(folder.root().string());
        headless::wait(100);   // the error screen forgets keys pressed before it shows
        headless::key(KeySpace);
        ::testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        const headless::RunResult result = headless::run([&] {
            StartRuntimeModule();
            StartGraphicsModule();
            fs::current_path(folder.root());   // start-up moves there only once a process
            row.reader.read();
        });
        const auto took = std::chrono::steady_clock::now() - start;
        const std::string error_output = ::testing::internal::GetCapturedStderr();
        EXPECT_LT(took, std::chrono::seconds(2));
        if (row.read_on) {
            EXPECT_EQ(result.ending, headless::Ending::returned);
            EXPECT_EQ(error_output, "");
            row.read_on();
        } else {
            EXPECT_EQ(result.ending, headless::Ending::exited);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(error_output, std::string(row.reader.refusal) + "\n");
            test_support::expect_error_screen(headless::last_frame(), row.reader.refusal);
        }
    }
    headless::set_program_folder(PARLOUR_DATA_DIR);
}

}  // namespace
