// Glyphen's dictionary: lookups in fixture word lists (ends of the list, words between records,
// case, lengths that open nothing, an empty list, a last record without its line end), one open
// and one count per length, and agreement with a binary search in memory on random lists.
#include "fixture.h"
#include "glyphen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using glyphen::lookup_word;
using glyphen::word_counts;
using glyphen::word_streams;
using glyphen_test::records;
namespace fs = std::filesystem;

class GlyphenWordLookup : public glyphen_test::FolderTest {};

TEST_F(GlyphenWordLookup, FindsExactlyTheRecordsOfItsLength) {
    write("words/3.txt", records({"ant", "bee", "cat", "dog", "elk", "fox", "gnu"}));
    write("words/4.txt", "bark\r\nbeam\r\nzone");  // the last record has no line end
    write("words/5.txt", "");
    struct Row {
        const char* what;
        std::string word;
        int found;
    };
    const Row rows[] = {
        {"the first record", "ant", 1},
        {"the last record", "gnu", 1},
        {"a middle record", "dog", 1},
        {"each of the others", "bee", 1},
        {"", "cat", 1},
        {"", "elk", 1},
        {"", "fox", 1},
        {"before the first", "aaa", 0},
        {"after the last", "zzz", 0},
        {"between two records", "cow", 0},
        {"capitals", "CAT", 1},
        {"mixed case", "dOg", 1},
        {"capitals, not a record", "COW", 0},
        {"a last record without CR LF", "zone", 1},
        {"its neighbour", "beam", 1},
        {"after it", "zoom", 0},
        {"an empty list", "apple", 0},
        {"an empty list, the lowest word", "aaaaa", 0},
        {"one letter", "a", 0},
        {"no letters", "", 0},
        {"23 letters", std::string(23, 'a'), 0},
    };
    for (const Row& row : rows) EXPECT_EQ(lookup_word(row.word), row.found) << row.what << ": " << row.word;
    EXPECT_EQ(word_counts[3], 7);
    EXPECT_EQ(word_counts[4], 3) << "the last record counts like the others";
    EXPECT_EQ(word_counts[5], 0);
    for (int n : {0, 1, 23, 24}) EXPECT_FALSE(word_streams[n]) << "a list of " << n << " letters was opened";
}

TEST_F(GlyphenWordLookup, EachLengthIsOpenedAndCountedOnce) {
    write("words/3.txt", records({"ant", "cat", "gnu"}));
    write("words/4.txt", records({"bark", "beam"}));
    ASSERT_EQ(lookup_word("cat"), 1);
    const Stream three = word_streams[3];
    ASSERT_TRUE(three);
    EXPECT_FALSE(word_streams[4]) << "opened before its first lookup";
    // The list grows, and then goes from the folder: later lookups answer from the open stream
    // and the first count.
    write("words/3.txt", records({"yak"}), true);
    ASSERT_TRUE(fs::remove(folder / "words/3.txt"));
    EXPECT_EQ(lookup_word("yak"), 0) << "recounted";
    EXPECT_EQ(lookup_word("gnu"), 1);
    EXPECT_EQ(lookup_word("ant"), 1);
    EXPECT_EQ(word_streams[3], three) << "reopened";
    EXPECT_EQ(word_counts[3], 3);
    // Another length has its own stream and count.
    EXPECT_EQ(lookup_word("BEAM"), 1);
    EXPECT_TRUE(word_streams[4]);
    EXPECT_NE(word_streams[4], three);
    EXPECT_EQ(word_counts[4], 2);
    EXPECT_EQ(lookup_word("cat"), 1);
}

TEST_F(GlyphenWordLookup, AgreesWithABinarySearchOnRandomLists) {
    std::mt19937 random(20261221);
    // Words over four letters, so that many probes are records and many fall between them.
    auto random_word = [&](int n) {
        std::string w;
        for (int i = 0; i < n; ++i) w += static_cast<char>('a' + random() % 4);
        return w;
    };
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 2 + trial % 4;
        const int size = static_cast<int>(random() % 51);
        std::set<std::string> unique;
        while (static_cast<int>(unique.size()) < std::min(size, 1 << (2 * n))) unique.insert(random_word(n));
        const std::vector<std::string> list(unique.begin(), unique.end());
        forget_word_lists();
        write("words/" + std::to_string(n) + ".txt", records(list));
        std::vector<std::string> probes = list;
        for (int i = 0; i < 30; ++i) probes.push_back(random_word(n));
        probes.push_back(std::string(n, 'a'));
        probes.push_back(std::string(n, 'z'));
        for (const std::string& probe : probes)
            ASSERT_EQ(lookup_word(probe), std::binary_search(list.begin(), list.end(), probe) ? 1 : 0)
                << "trial " << trial << ", " << list.size() << " words, probe " << probe;
        ASSERT_EQ(word_counts[n], static_cast<int>(list.size()));
    }
}

}  // namespace
