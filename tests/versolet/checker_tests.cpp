// The committed puzzle files, checked on their own terms: the file grammar, the letters of the
// answers against the quotation's, the first letters against the source, the clue texts and
// their widths as the game draws them, and each puzzle loaded by the game, every box linked,
// and solved by typing its answers in order; across the collection, each clue text for one
// answer and no answer from the blocked list; and the letter strip's tile.
#include "fixture.h"
#include "framework.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace versolet;

// These are the source tree's copies; the game reads its own through puzzle_path, and the first
// test compares the two byte for byte.
const fs::path committed = fs::path(PARLOUR_SOURCE_DIR) / "tools/versolet/puzzles";

// Binary mode keeps any carriage return for parse to report. A file that cannot be opened gives an
// empty string, which parse then fails for its missing last line feed.
std::string read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// answers and clue_texts run in parallel: entry k of each comes from the same clue line. Answers
// keep their hyphens.
struct puzzle_file {
    std::vector<std::string> quotation, answers, clue_texts;
    std::string source;
};

// Splits a file into its sections, reporting every break of the grammar as a failure.
puzzle_file parse(const std::string& name, const std::string& text) {
    // The checks here do not stop the parse, so one run reports several breaks and the result may
    // be incomplete.
    puzzle_file p;
    EXPECT_EQ(text.find('\r'), std::string::npos) << name << ": line feeds only";
    EXPECT_TRUE(!text.empty() && text.back() == '\n') << name << ": ends with a line feed";
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line feeds and makes no extra empty line after the last one, which the
    // exact line count further down relies on.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::regex words("[A-Z]+( [A-Z]+)*");
    // Group 1 is the whole answer and group 3 the clue text; group 2 is just the repeated hyphen
    // part. "A-B ab" gives "A-B" and "ab".
    const std::regex clue_line("([A-Z]+(-[A-Z]+)*) (.+)");
    size_t i = 0;
    for (; i < lines.size() && lines[i] != "*"; ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], words)) << name << ": quotation line \"" << lines[i] << "\"";
        EXPECT_LE(lines[i].size(), 46u) << name;
        p.quotation.push_back(lines[i]);
    }
    // The ++i steps over the first "*". Without one, i is already past the end, the loop does not
    // run and the check for the second "*" fails.
    for (++i; i < lines.size() && lines[i] != "*"; ++i) {
        std::smatch m;
        if (!std::regex_match(lines[i], m, clue_line)) {
            ADD_FAILURE() << name << ": clue line \"" << lines[i] << "\"";
            // A bad line is left out of both lists, which keeps them in step, but later clues move
            // up by one and may cause further failures.
            continue;
        }
        // Hyphens count towards the 16, since each takes up a box of the answer.
        EXPECT_LE(m[1].length(), 16) << name << ": " << m[1];
        EXPECT_EQ(lines[i].back() == ' ', false) << name << ": trailing space";
        p.answers.push_back(m[1]);
        p.clue_texts.push_back(m[3]);
    }
    EXPECT_LT(i, lines.size()) << name << ": no second \"*\"";
    // With the source line missing, source stays empty and fails the pattern check instead of
    // being read past the end.
    if (i + 1 < lines.size()) p.source = lines[i + 1];
    EXPECT_TRUE(std::regex_match(p.source, words)) << name << ": source \"" << p.source << "\"";
    // i stands on the second "*". One quotation line and two clues put it at index 4 and the
    // source at 5, so the file has 6 lines.
    EXPECT_EQ(lines.size(), i + 2) << name << ": lines after the source";
    EXPECT_GE(p.quotation.size(), 1u) << name;
    EXPECT_LE(p.quotation.size(), 6u) << name;
    EXPECT_GE(p.answers.size(), 1u) << name;
    EXPECT_LE(p.answers.size(), 26u) << name;
    return p;
}

std::string letters_of(const std::string& text) {
    std::string letters;
    for (char c : text)
        if (c >= 'A' && c <= 'Z') letters += c;
    return letters;
}

// Takes a copy, so the caller's text keeps its order. Two texts use the same letters equally often
// exactly when their sorted forms are equal.
std::string sorted(std::string text) {
    std::sort(text.begin(), text.end());
    return text;
}

// Builds the pattern drawn after a clue: "TIME-TIDE" has its dash at 4, giving "4,", then start is
// 5 and the end 9, giving "(4,4)". An answer without a hyphen gives one number, as "(7)".
std::string word_lengths(const std::string& answer) {
    std::string pattern = "(";
    size_t start = 0;
    for (size_t dash = answer.find('-'); ; dash = answer.find('-', start)) {
        const size_t end = dash == std::string::npos ? answer.size() : dash;
        pattern += std::to_string(end - start);
        if (dash == std::string::npos) break;
        pattern += ",";
        start = dash + 1;
    }
    return pattern + ")";
}

void check_invariants(const std::string& name, const puzzle_file& p, const Font& arial18) {
    std::string quoted, answered, initials;
    for (const std::string& line : p.quotation) quoted += letters_of(line);
    for (const std::string& answer : p.answers) {
        answered += letters_of(answer);
        // The clue-line pattern demands at least one letter, so answer[0] exists.
        initials += answer[0];
    }
    EXPECT_EQ(sorted(quoted), sorted(answered)) << name << ": the answers' letters are the quotation's";
    EXPECT_EQ(initials, letters_of(p.source)) << name << ": the first letters spell the source";
    // Sorting brings equal answers side by side for adjacent_find. It works on a copy because the
    // order of p.answers decides each clue's column below.
    std::vector<std::string> seen = p.answers;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << name << ": an answer twice";

    const int n = static_cast<int>(p.answers.size());
    // The left column takes the odd clue: 5 clues split into 3 and 2.
    const int left_count = n / 2 + n % 2;
    // MeasureTextWidth measures in the selected font, so this must come before the widths are
    // taken.
    SelectFont(arial18);
    for (int k = 0; k < n; ++k) {
        const std::string& clue = p.clue_texts[k];
        const std::string& answer = p.answers[k];
        // Brackets are kept out of clue texts because the word-length pattern adds its own. The
        // break limits a bad clue to one failure here.
        for (char c : clue) {
            EXPECT_TRUE(c >= ' ' && c <= '~' && c != '(' && c != ')') << name << ": " << clue;
            if (!(c >= ' ' && c <= '~' && c != '(' && c != ')')) break;
        }
        // Despite its name this holds the clue in capitals, to compare with the answers, and each
        // other character becomes a space: "time's up" gives TIME, S and UP. Words are compared
        // whole, so "timely" does not count as TIME.
        std::string lower_clue;
        for (char c : clue) lower_clue += std::isalpha(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : ' ';
        std::istringstream clue_words(lower_clue);
        for (std::string w; clue_words >> w;) {
            std::istringstream parts(std::string(answer.begin(), answer.end()));
            std::string part;
            while (std::getline(parts, part, '-'))
                EXPECT_NE(w, part) << name << ": clue \"" << clue << "\" holds its answer";
        }
        const bool left = k < left_count;
        const int x0 = left ? 8 : 520;
        // Each box is 21 wide, hyphens included, with 10 before the text. An 8-box answer on the
        // left puts the text at 8 + 168 + 10 = 186, leaving 319 for clue and pattern up to 505.
        const int end = x0 + 21 * static_cast<int>(answer.size()) + 10 +
                        MeasureTextWidth(clue + " " + word_lengths(answer));
        EXPECT_LE(end, left ? 505 : 1012) << name << ": \"" << clue << "\" leaves its column";
    }
}

// Every puzzle as the game loads it from the data folder: each box linked, and typing the
// answers in order, with no wrong letter, finishes it.
void check_in_game(const std::string& name, const puzzle_file& p) {
    // Loads the puzzle that quotation_number names, so the caller sets that first. The game's box
    // tables count from 1, unlike p.answers.
    load_quotation();
    for (int r = 1; r <= quote_rows; ++r)
        for (int c = 1; c <= quote_cols; ++c)
            if (holds_letter(quote_letters[r][c])) {
                EXPECT_TRUE(answer_box_in_range(quote_letters[r][c].match_r, quote_letters[r][c].match_c))
                    << name << ": quotation box " << r << "," << c << " unlinked";
            }
    for (int k = 1; k <= static_cast<int>(p.answers.size()); ++k)
        for (int j = 1; j <= max_answer; ++j)
            if (holds_letter(answer_letters[k][j])) {
                EXPECT_TRUE(quote_box_in_range(answer_letters[k][j].match_r, answer_letters[k][j].match_c))
                    << name << ": answer box " << k << "," << j << " unlinked";
            }
    // Mode 0 walks in answer order. In quotation order the cursor would expect other letters than
    // the ones typed below.
    cursor_box.mode = 0;
    for (const std::string& answer : p.answers)
        for (char c : answer) {
            // The cursor passes over a hyphen's box by itself, so no key is typed for it.
            if (c == '-') continue;
            if (quotation_finished != 0) {
                ADD_FAILURE() << name << ": finished before the last letter";
                return;
            }
            enter_answer_letter(std::string(1, c));
        }
    EXPECT_EQ(quotation_finished, 1) << name;
}

TEST(CommittedPuzzles, FollowTheGrammarAndTheInvariantsAndPlayThrough) {
    // Counts the unbroken run from 1.txt. With 1, 2 and 4 present it stops at 2 while names holds
    // 3, and the size check below fails.
    int count = 0;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(committed))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
    while (std::find(names.begin(), names.end(), std::to_string(count + 1) + ".txt") != names.end()) ++count;
    EXPECT_GE(count, 40);
    EXPECT_LE(count, 101);
    EXPECT_EQ(static_cast<int>(names.size()), count) << "files beside the unbroken run 1.txt ...";
    EXPECT_TRUE(fs::exists(committed / "LICENCE-WordNet"));

    headless::reset();
    headless::set_program_folder(PARLOUR_DATA_DIR);
    StartRuntimeModule();
    StartGraphicsModule();
    // The relative paths below, such as the font's, are looked up from the program folder.
    fs::current_path(ProgramFolder());
    EXPECT_TRUE(fs::exists("licences/wordnet.txt"));
    const Font arial18 = LoadFontFile("fonts/Arial.ttf", 18, FontSmooth);
    ASSERT_TRUE(arial18);
    // count_quotations works on this global, so its starting value is set just before the call.
    quotation_count = first_counted;
    count_quotations();
    EXPECT_EQ(quotation_count, count) << "the game counts what was committed";
    create_letter_boxes();
    // load_quotation measures the word-length patterns in clue_font, so it is set before the first
    // puzzle loads.
    clue_font = arial18;

    for (int n = 1; n <= count; ++n) {
        const std::string name = std::to_string(n) + ".txt";
        const std::string text = read_whole(committed / name);
        EXPECT_EQ(read_whole(puzzle_path(n)), text) << name << ": the build's copy differs";
        const puzzle_file p = parse(name, text);
        check_invariants(name, p, arial18);
        quotation_number = n;
        check_in_game(name, p);
    }
    clue_font = nullptr;
    // A wrong letter beeps and leaves its box empty. This one look covers the typing of every
    // puzzle, so a failure does not tell which puzzle it was.
    for (const std::string& sound : headless::sounds_started())
        EXPECT_EQ(sound.find("beep"), std::string::npos) << "a letter was refused";
}

// What no single file shows: across the collection a clue text names one answer only (one clue
// for REPLY and ANSWER leaves the solver guessing), and no answer is one the generator's
// blocked list keeps out (a file edited by hand, or written before the word was blocked).
TEST(CommittedPuzzles, EachClueNamesOneAnswerAndNoAnswerIsBlocked) {
    std::set<std::string> blocked;
    std::ifstream blocked_file(fs::path(PARLOUR_SOURCE_DIR) / "tools/versolet/blocked.txt");
    ASSERT_TRUE(blocked_file);
    for (std::string line; std::getline(blocked_file, line);)
        if (!line.empty() && line[0] != '#') blocked.insert(line);
    // An empty list would let every answer pass unnoticed.
    EXPECT_FALSE(blocked.empty());

    std::map<std::string, std::pair<std::string, std::string>> answer_of;   // lower-case clue -> answer, file
    for (int n = 1; fs::exists(committed / (std::to_string(n) + ".txt")); ++n) {
        const std::string name = std::to_string(n) + ".txt";
        const puzzle_file p = parse(name, read_whole(committed / name));
        for (size_t k = 0; k < p.answers.size(); ++k) {
            EXPECT_EQ(blocked.count(p.answers[k]), 0u) << name << ": " << p.answers[k] << " is blocked";
            std::string key = p.clue_texts[k];
            // The cast matters because tolower is undefined for negative char values other than
            // EOF.
            for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // insert leaves an existing entry alone, so seen points to the first answer and file
            // recorded for this clue. The same clue may return with the same answer, but not with
            // another.
            const auto [seen, first] = answer_of.insert({key, {p.answers[k], name}});
            EXPECT_TRUE(first || seen->second.first == p.answers[k])
                << "\"" << p.clue_texts[k] << "\" stands for " << seen->second.first << " in "
                << seen->second.second << " and " << p.answers[k] << " in " << name;
        }
    }
    // Guards against a pass with few or no files, since the loop above ends at the first missing
    // number.
    EXPECT_GE(answer_of.size(), 40u);
}

}  // namespace

namespace {

// The letter strip's tile as the game draws it: 37 x 50, opaque, its corners in the screen's
// colour, an ivory face over a darker front edge.
TEST(LetterTile, IsAnOpaqueKeyCapOfItsSize) {
    headless::reset();
    headless::set_program_folder(PARLOUR_DATA_DIR);
    StartRuntimeModule();
    StartGraphicsModule();
    fs::current_path(ProgramFolder());
    OpenDisplay(1024, 768, 0, 60, 0);
    const Image tile = LoadImageFile("images/vrs/tile.png", 0);
    // The pixel loops below rely on this exact size, so a mismatch ends the test here.
    ASSERT_EQ(GetImageWidth(tile), 37);
    ASSERT_EQ(GetImageHeight(tile), 50);
    // Magenta serves as a marker: wherever it is still found after drawing, the tile left the
    // screen uncovered.
    SetClearColor(255, 0, 255);
    ClearScreen();
    DrawImageFrame(tile, 0, 0);
    // The mask drops the top byte and leaves red, green and blue for comparison.
    auto rgb = [](int x, int y) { return headless::back_buffer_pixel(x, y) & 0xFFFFFF; };
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 37; ++x)
            if (rgb(x, y) == 0xFF00FF) {
                ADD_FAILURE() << "the screen shows through at " << x << "," << y;
                return;
            }
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{36, 0}, std::pair{0, 49}, std::pair{36, 49}})
        EXPECT_EQ(rgb(x, y), 0xE1FFE1u) << x << "," << y;
    // The sum of the three channels, from 0 to 765. The face's limit of 680 is an average of about
    // 227 a channel.
    auto brightness = [&](int x, int y) {
        const std::uint32_t p = rgb(x, y);
        return static_cast<int>(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255));
    };
    EXPECT_GT(brightness(18, 20), 680);                       // the ivory face
    // Both points lie in the middle column, 18 of 0 to 36. A face of 700 needs an edge below 600.
    EXPECT_LT(brightness(18, 46), brightness(18, 20) - 100);  // the front edge below it
}

}  // namespace
