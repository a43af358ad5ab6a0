// Seekery's rules on fixture folders: which entries the scan counts and what it refuses, the
// layout of decoys and targets, the next name, and the click test.
#include "fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

using namespace seekery;
using namespace seekery_test;

namespace {

// Runs Seekery on folders of made-up pictures and then reads the globals the run leaves behind:
// seekery_objects, current_target and targets_found. Entries count from 1, with decoys at 1 to 31
// and targets at 32 to 71, so grid place k holds entry 31 + k. Most tests queue the random draws
// so that every position is known in advance, and do so inside the script passed to play_in. The
// last test needs no folder or run: it fills the table by hand and calls next_target directly.
class SeekeryFolder : public ::testing::Test {
protected:
    void TearDown() override {
        // The process id in the name keeps test processes that run side by side from deleting each
        // other's folder.
        fs::remove_all(fs::temp_directory_path() / ("parlour_seekery_" + std::to_string(getpid())));
        // Later tests in this process would otherwise look for their data in the folder just
        // removed.
        headless::set_program_folder(PARLOUR_DATA_DIR);
    }
};

// Slot 0 holds no entry, so the search starts at 1. The match is exact, including case, which lets
// a row tell "cup" from "Cup".
bool named(const std::string& name) {
    for (int i = 1; i <= num_objects; ++i)
        if (seekery_objects[i] && seekery_objects[i]->name == name) return true;
    return false;
}

TEST_F(SeekeryFolder, TheScanCountsExactPngEndingsAndNeedsSeventyOne) {
    auto with = [](std::vector<Picture> pictures, std::vector<Picture> more) {
        pictures.insert(pictures.end(), more.begin(), more.end());
        return pictures;
    };
    // The index counts from 0 while names and entries count from 1: index 4 is o05.png, entry 5.
    auto broken = [](std::vector<Picture> pictures, size_t index) {
        pictures[index].broken = true;
        return pictures;
    };
    auto glowless = [](std::vector<Picture> pictures, size_t index) {
        pictures[index].glow = false;
        return pictures;
    };
    // A row with an error expects the program to stop at the start with that message; a row
    // without one expects play to begin, and only then are its names looked up.
    struct Row {
        const char* what;
        std::vector<Picture> pictures;
        bool folder = true;
        std::string error = {};                  // "" when the game starts
        std::vector<std::string> names = {};     // names that must be used
        std::vector<std::string> unused = {};    // names that must not
    };
    const Row rows[] = {
        {"cup.png is named cup; Cup.PNG and cup.png.bak do not count",
         with(numbered(70), {{"cup.png"}, {"Cup.PNG", 120, 120, 0, true}, {"cup.png.bak", 120, 120, 0, true}}),
         true, "", {"cup", "o70"}, {"Cup", "cup.png"}},
        {"of 72 the first 71 in listing order; the 72nd is never loaded",
         broken(numbered(72), 71), true, "", {"o01", "o71"}, {"o72"}},
        {"70 pictures end on the error screen", numbered(70), true, "Can't find 71 pictures in images/seekery/objects/"},
        {"no folder", {}, false, "Can't find images/seekery/objects/"},
        {"a counted picture that does not load", broken(numbered(71), 4), true,
         "Can't find images/seekery/objects/o05.png"},
        {"a target's missing glow", glowless(numbered(71), 39), true, "Can't find images/seekery/glow/o40.png"},
        // Entry 5 is dealt as a decoy: its glow is checked all the same.
        {"a decoy's missing glow", glowless(numbered(71), 4), true, "Can't find images/seekery/glow/o05.png"},
    };
    for (const Row& row : rows) {
        const fs::path folder = fixture_folder(row.pictures, row.folder);
        std::string error_output;
        const headless::RunResult result = play_in(
            folder,
            [] {
                headless::queue_random(unshuffled(spread_decoys()));
                headless::wait(100);
                // Dismisses the error screen, which waits for a key. When the game does start, the
                // same key must not end it, so the run lasts until the script is used up.
                headless::key(KeySpace);
            },
            &error_output);
        if (!row.error.empty()) {
            EXPECT_EQ(result.ending, headless::Ending::exited) << row.what;
            EXPECT_EQ(result.status, 1) << row.what;
            EXPECT_EQ(error_output, row.error + "\n") << row.what;
            test_support::expect_error_screen(headless::last_frame(), row.error);
            // After a failed start the table cannot be relied on to be full, and the checks below
            // dereference every entry.
            continue;
        }
        EXPECT_EQ(result.ending, headless::Ending::script_used_up) << row.what;
        for (const std::string& name : row.names) EXPECT_TRUE(named(name)) << row.what << ": " << name;
        for (const std::string& name : row.unused) EXPECT_FALSE(named(name)) << row.what << ": " << name;
        // Only targets keep a glow picture; a decoy's pointer stays null even though its file must
        // exist.
        for (int i = 1; i <= num_objects; ++i)
            EXPECT_EQ(seekery_objects[i]->glow != nullptr, i >= first_target) << row.what << ": entry " << i;
    }
}

TEST_F(SeekeryFolder, TargetsKeepInsideThePlayAreaAndDecoysLieWithinTheirRange) {
    std::vector<Picture> pictures = numbered(71);
    // Entry 39 is place 8, the eighth column: 7 * 128 = 896, and 896 + 128 just reaches 1024, so
    // it need not move.
    pictures[38].width = 128;   // entry 39: the last place of row 1, at x 896
    pictures[46].width = 130;   // entry 47: the last place of row 2
    pictures[2].width = 300;    // a decoy wider than most
    pictures[3].height = 200;
    const fs::path folder = fixture_folder(pictures);
    play_in(folder, [] {
        std::vector<int> decoys = spread_decoys();
        // The draws hold x and y in turn for each decoy, so decoy n has its x at index 2(n - 1)
        // and its y right after: decoy 3's x is at 4, decoy 4's y at 7.
        decoys[4] = 1024 - 300;   // decoy 3 as far right as it may go
        decoys[7] = 640 - 200;    // decoy 4 as far down
        headless::queue_random(unshuffled(decoys));
        headless::wait(100);
    });
    EXPECT_EQ(seekery_objects[39]->x, 896) << "128 wide ends at 1024";
    EXPECT_EQ(seekery_objects[47]->x, 894) << "130 wide moves left by 2";
    for (int k = 33; k <= 40; ++k) EXPECT_EQ(seekery_objects[31 + k]->y, 520) << "the bottom row moves up";
    EXPECT_EQ(seekery_objects[63]->y, 399);
    EXPECT_EQ(seekery_objects[3]->x, 724);
    EXPECT_EQ(seekery_objects[4]->y, 440);

    // With real draws: every target on a grid place of its own, every decoy inside its range.
    play_in(folder, [] { headless::wait(100); });
    // Two targets sharing a place would merge into one element, so a size of 40 proves all the
    // places differ.
    std::set<std::pair<int, int>> places;
    for (int i = first_target; i <= num_objects; ++i) {
        const seekery_type& t = *seekery_objects[i];
        // Targets at the right and bottom edges are moved back, which would make the division land
        // one place short. The small additions make up for that: x 894 gives 896 / 128 = 7, and y
        // 520 gives 533 / 133 = 4.
        const int column = (t.x + 2) / grid_column_step, row = std::min((t.y + 13) / grid_row_step, 4);
        places.insert({row, column});
    }
    EXPECT_EQ(places.size(), 40u);
    for (int i = 1; i < first_target; ++i) {
        const seekery_type& d = *seekery_objects[i];
        EXPECT_GE(d.x, 1);
        EXPECT_GE(d.y, 1);
        EXPECT_LE(d.x + GetImageWidth(d.img), 1024) << i;
        EXPECT_LE(d.y + GetImageHeight(d.img), 640) << i;
    }
}

TEST_F(SeekeryFolder, AClickFindsTheNamedTargetUnderAnotherAndMissesItsHoles) {
    std::vector<Picture> pictures = numbered(71);
    pictures[31].width = 200;   // entry 32, under entry 33 from x 128 on
    pictures[33].hole = 30;     // entry 34 (place 3, x 256) has a hole at (296, 40)
    const fs::path folder = fixture_folder(pictures);
    play_in(folder, [] {
        headless::queue_random(unshuffled(spread_decoys()));
        headless::wait(100);
        // The named target starts at 32 and every click moves it on. (150, 60) finds 32 beneath
        // 33; (600, 700) lies below the play area while 33 is named; (310, 55) falls in the hole
        // of 34; (270, 100) hits solid 34, but 35 is named by then. That leaves 36.
        for (auto [x, y] : {std::pair{150, 60}, {600, 700}, {310, 55}, {270, 100}}) {
            headless::click(x, y);
            // Outlasts the half-second glow of a find, so the next click comes after it.
            headless::wait(700);
        }
    });
    EXPECT_EQ(seekery_objects[32]->visible, 0) << "found where entry 33 lies over it";
    EXPECT_EQ(targets_found, 1);
    EXPECT_EQ(seekery_objects[33]->visible, 1);
    EXPECT_EQ(seekery_objects[34]->visible, 1) << "its hole is a miss, and later it was not named";
    EXPECT_EQ(current_target, 36) << "a find and three misses each moved the name on";
}

// The decoys are visible here too, so going from 71 to 32 also shows that the search skips entries
// 1 to 31.
TEST(SeekeryNext, TheNameMovesToTheNextTargetNotFound) {
    struct Row {
        const char* what;
        int current;
        std::vector<int> found;   // entries already found; "all" below
        bool all_found;
        int expected_current;
        int result;
    };
    const Row rows[] = {
        {"the next entry", 40, {}, false, 41, 1},
        {"past the ones found", 40, {41, 42, 43}, false, 44, 1},
        {"from 71 round to 32", 71, {}, false, 32, 1},
        {"round, past the ones found", 70, {71, 32, 33}, false, 34, 1},
        {"a single target left stays current", 50, {}, true, 50, 1},
        {"none left keeps the entry", 55, {}, true, 55, 0},
    };
    seekery_objects.assign(num_objects + 1, nullptr);
    for (int i = 1; i <= num_objects; ++i) seekery_objects[i] = std::make_shared<seekery_type>();
    for (const Row& row : rows) {
        // Visible means not yet found. Every entry is set again because the rows share one table.
        for (int i = 1; i <= num_objects; ++i) seekery_objects[i]->visible = row.all_found ? 0 : 1;
        for (int e : row.found) seekery_objects[e]->visible = 0;
        // Leaves the current entry as the only one unfound, so the search must go all the way
        // round and come back to it.
        if (row.result == 1 && row.all_found) seekery_objects[row.current]->visible = 1;
        current_target = static_cast<std::uint8_t>(row.current);
        // This call changes current_target, so it has to come before the check of the new value.
        EXPECT_EQ(next_target(), row.result) << row.what;
        EXPECT_EQ(current_target, row.expected_current) << row.what;
    }
}

}  // namespace
