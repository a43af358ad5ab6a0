// Fitwell's jigsaw folders in fixture program folders: piece lists as the reader takes them, the
// jigsaws it refuses, and the chooser's scan, grids, cells and limit of 36.
#include "assets.h"
#include "fitwell.h"
#include "headless.h"
#include "scenario.h"
#include "fitwell/fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The fixture root is the program folder; jigsaw/ and images/bgd.jpg are made for each case.
class FitwellFolders : public test_support::FolderTest {
protected:
    // The base set-up comes first, because every path below hangs from its root.
    void SetUp() override {
        test_support::FolderTest::SetUp();
        fs::create_directories(root / "jigsaw");
        fs::create_directories(root / "images");
        // copy_file throws when the target already exists, so this copy is made once for a root;
        // reset_jigsaws() leaves images/ alone for that reason.
        fs::copy_file(fs::path(PARLOUR_DATA_DIR) / "images" / "bgd.jpg", root / "images" / "bgd.jpg");
    }
    // Lets one test run several rows. Folders left by an earlier row would change the chooser's
    // count and cells, and a picture removed for one row would stay missing in the next. It also
    // resets the headless state, so a row's input has to be scripted after this call.
    void reset_jigsaws() {
        fs::remove_all(root / "jigsaw");
        fs::create_directories(root / "jigsaw");
        headless::reset();
    }
    // Makes the folder with any missing parents, then a plain 264 x 198 tn.png. Its colour 90,
    // 140, 200 is the 0x5A8CC8 that the drawing test looks for; being one flat colour, it reads
    // the same at any scale.
    void thumbnail(const fs::path& folder) {
        fs::create_directories(folder);
        assets::write_png(assets::Picture(264, 198, assets::argb(255, 90, 140, 200)), (folder / "tn.png").string());
    }
    void jigsaws(int n) {   // j01, j02, ... in listing order
        for (int i = 1; i <= n; ++i) {
            char name[16];
            // The zero padding keeps name order equal to number order: j02 sorts before j10, which
            // an unpadded j2 would not.
            std::snprintf(name, sizeof name, "j%02d", i);
            thumbnail(root / "jigsaw" / name);
        }
    }
    // A jigsaw "t" with 48 pieces of 20 x 20 and the piece list given.
    void jigsaw_with_list(const std::string& list) {
        const fs::path folder = root / "jigsaw" / "t";
        thumbnail(folder);
        // Pictures are numbered from 1, as the pieces are.
        for (int k = 1; k <= 48; ++k)
            assets::write_png(assets::Picture(20, 20, assets::argb(255, 200, 100, 50)),
                              (folder / (std::to_string(k) + ".png")).string());
        // Binary mode writes the line ends just as the row gives them. The unnamed stream closes
        // at the end of the statement, so the list is on disk before load() reads it.
        std::ofstream(folder / "pieces.txt", std::ios::binary) << list;
    }
};

// Called inside headless::run by both choose() and load(), so each run has its own start-up, an
// open display and an empty button list before any Fitwell code.
void start_display() {
    StartRuntimeModule();
    StartGraphicsModule();
    StartAudioModule();
    StartInputModule();
    OpenDisplay(1024, 768, 0, 60, 0);
    button_list = NewObjectList<button_type>();
}

headless::RunResult choose() {
    // A marker no folder here bears: if it is still there after the run, the chooser never set the
    // name.
    fitwell::jigsaw_name = "?";
    return headless::run([] {
        start_display();
        fitwell::choose_jigsaw();
    });
}

// load_jigsaw() takes its jigsaw from the global name, so that is set just before the call. The
// lambda holds its own copy of the string.
headless::RunResult load(const std::string& name) {
    return headless::run([name] {
        start_display();
        fitwell::jigsaw_name = name;
        fitwell::load_jigsaw();
    });
}

// A piece list: rows, columns, the cell size, then 48 homes (x = 10 k, y = k) and what follows.
std::string piece_list(const std::string& rows, const std::string& cols, const std::string& tail = "",
                       const std::string& eol = "\n") {
    // Four lines here and two for each of 48 homes make the 100 lines a list needs. The tail is
    // added as it stands and must bring its own line ends.
    std::string list = rows + eol + cols + eol + "64" + eol + "64" + eol;
    for (int k = 1; k <= 48; ++k) list += std::to_string(10 * k) + eol + std::to_string(k) + eol;
    return list + tail;
}

TEST_F(FitwellFolders, PieceListsAsTheReaderTakesThem) {
    struct Row {
        const char* what;
        std::string list;
        int r, g, b;
        int home1_x, home1_y;   // piece 1's home, on the screen
        int home48_x;
    };
    // Dropping one character removes the whole line end only because the default is a single line
    // feed.
    std::string no_final_feed = piece_list("6", "8");
    no_final_feed.pop_back();
    std::string short_list = "6\n8\n64\n64\n";
    // Only five homes are given. Homes are moved by 256, 192 onto the screen, so piece 1 at 10, 1
    // lands on 266, 193; piece 48, with no line of its own, counts as 0 and lands on x = 256
    // instead of 480 + 256 = 736.
    for (int k = 1; k <= 5; ++k) short_list += std::to_string(10 * k) + "\n" + std::to_string(k) + "\n";
    const Row rows[] = {
        {"exactly the 100 lines", piece_list("6", "8"), 0, 0, 77, 266, 193, 736},
        {"no line feed after the last", no_final_feed, 0, 0, 77, 266, 193, 736},
        {"colour lines", piece_list("6", "8", "12\n34\n56\n"), 12, 34, 56, 266, 193, 736},
        {"one extra empty line", piece_list("6", "8", "\n"), 0, 0, 0, 266, 193, 736},
        {"carriage returns", piece_list("6", "8", "7\r\n8\r\n9\r\n", "\r\n"), 7, 8, 9, 266, 193, 736},
        {"leading spaces and text after", piece_list("  6abc", " 8 rows"), 0, 0, 77, 266, 193, 736},
        {"a short file", short_list, 0, 0, 77, 266, 193, 256},
        {"8 rows of 6", piece_list("8", "6"), 0, 0, 77, 266, 193, 736},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        reset_jigsaws();
        jigsaw_with_list(row.list);
        EXPECT_EQ(load("t").ending, headless::Ending::returned);
        EXPECT_EQ(fitwell::piece_count, 48);
        EXPECT_EQ(fitwell::snap_tolerance, 46);
        EXPECT_EQ(fitwell::background_colour.r, row.r);
        EXPECT_EQ(fitwell::background_colour.g, row.g);
        EXPECT_EQ(fitwell::background_colour.b, row.b);
        EXPECT_EQ(fitwell::pieces[1].x0, row.home1_x);
        EXPECT_EQ(fitwell::pieces[1].y0, row.home1_y);
        EXPECT_EQ(fitwell::pieces[48].x0, row.home48_x);
        for (int k = 1; k <= 48; ++k) EXPECT_EQ(fitwell::pieces[k].gp, 0) << k;
        // The preview's centre is half the 264 x 198 thumbnail, which puts its top-left corner at
        // 0, 0.
        EXPECT_EQ(fitwell::preview.x, 132);
        EXPECT_EQ(fitwell::preview.y, 99);
    }
    // "  -12abc" as a red line reads -12.
    reset_jigsaws();
    jigsaw_with_list(piece_list("6", "8", "  -12abc\n1\n2\n"));
    load("t");
    // A colour line is kept as read, with no clamping to 0..255.
    EXPECT_EQ(fitwell::background_colour.r, -12);
}

// One 1.bmp makes every piece a BMP, whatever PNGs lie beside them.
TEST_F(FitwellFolders, OneBmpTurnsEveryPieceToBmp) {
    jigsaw_with_list(piece_list("6", "8"));
    // 30 x 24 differs from the 20 x 20 PNGs, so the loaded size tells which file was used.
    assets::Picture bmp(30, 24, assets::argb(255, 40, 160, 90));
    for (int k = 1; k <= 48; ++k)
        assets::write_bmp(bmp, (root / "jigsaw" / "t" / (std::to_string(k) + ".bmp")).string());
    EXPECT_EQ(load("t").ending, headless::Ending::returned);
    for (int k = 1; k <= 48; ++k) {
        EXPECT_EQ(GetImageWidth(fitwell::pieces[k].img), 30) << k;
        EXPECT_EQ(GetImageHeight(fitwell::pieces[k].img), 24) << k;
    }
}

TEST_F(FitwellFolders, JigsawsThatAreNotFortyEightPiecesAreRefused) {
    struct Row {
        const char* what;
        std::string rows, cols;
        const char* missing;   // a piece picture removed, or ""
    };
    // Two rows go beyond a plain product check: -6 x -8 does give 48 and must still be refused,
    // and 65536 x 65536 is 2^32, too large for a 32-bit int. The last row has a good list and
    // fails on its pictures alone.
    const Row rows[] = {
        {"7 x 7", "7", "7", ""},          {"0 x 48", "0", "48", ""},
        {"-6 x -8", "-6", "-8", ""},      {"65536 x 65536", "65536", "65536", ""},
        {"1 x 49", "1", "49", ""},        {"a missing 17.png", "6", "8", "17.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        reset_jigsaws();
        jigsaw_with_list(piece_list(row.rows, row.cols));
        if (*row.missing) fs::remove(root / "jigsaw" / "t" / row.missing);
        // Input is scripted ahead and played during the run, so the key must be queued before
        // load().
        headless::wait(100);
        headless::key(KeySpace);
        ::testing::internal::CaptureStderr();
        const headless::RunResult result = load("t");
        // Ends the capture as well as reading it; GoogleTest allows one stderr capture at a time,
        // and the next row starts another.
        const std::string error_output = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.ending, headless::Ending::exited);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(error_output, "Unable to find a jigsaw\n");
    }
}

TEST_F(FitwellFolders, OneJigsawIsTakenWithoutAGrid) {
    thumbnail(root / "jigsaw" / "only");
    thumbnail(root / "jigsaw" / "no-thumbnail" / "inner");   // tn.png one folder too deep
    std::ofstream(root / "jigsaw" / "plain-file") << "x";
    // No input is scripted: a chooser that waited for a click would end as script_used_up, not
    // returned.
    EXPECT_EQ(choose().ending, headless::Ending::returned);
    EXPECT_EQ(fitwell::jigsaw_name, "only");
    EXPECT_EQ(headless::frames_presented(), 1) << "only the \"please wait\" box";
}

TEST_F(FitwellFolders, TheChoosersCellsInGridsOfThreeAndSix) {
    struct Row {
        int jigsaws, x, y;
        const char* chosen;
    };
    // The grid starts at 114, 86. Up to 9 jigsaws get 3 x 3 cells 266 wide, so the first two meet
    // at x = 380, where the earlier one wins. From 10 on it is 6 x 6: for 520, 200, (520 - 114) /
    // 133 is just over 3 and (200 - 86) / 100 just over 1, hence column 4 of row 2, the tenth.
    const Row rows[] = {
        {2, 150, 150, "j01"},
        {2, 380, 150, "j01"},   // the line two cells share
        {2, 381, 150, "j02"},
        {9, 900, 680, "j09"},
        {10, 520, 200, "j10"},  // 6 x 6 of 133 x 100: row 2, column 4
        {36, 905, 680, "j36"},
        {37, 120, 90, "j02"},   // the first in listing order is not offered
        {37, 905, 680, "j37"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.jigsaws) + " jigsaws, click at " + std::to_string(row.x) + ", " +
                     std::to_string(row.y));
        reset_jigsaws();
        jigsaws(row.jigsaws);
        headless::wait(100);
        headless::click(row.x, row.y);
        EXPECT_EQ(choose().ending, headless::Ending::returned);
        EXPECT_EQ(fitwell::jigsaw_name, row.chosen);
    }
}

TEST_F(FitwellFolders, AnEmptyCellOrAMissChoosesNothing) {
    jigsaws(2);
    headless::wait(100);
    headless::click(700, 150);   // the third cell: no jigsaw
    headless::wait(100);
    headless::click(60, 400);    // beside the grid
    headless::wait(100);
    headless::click(2, 2, 2);    // a right click
    headless::wait(100);
    // The chooser was still waiting when the input ran out, so none of the three clicks ended it.
    EXPECT_EQ(choose().ending, headless::Ending::script_used_up);
    EXPECT_EQ(fitwell::jigsaw_name, "");
}

TEST_F(FitwellFolders, TheProgramsFolderIsOfferedWhenItHoldsAThumbnail) {
    // This thumbnail lies in jigsaw/ itself, which is listed as "." and takes the first cell,
    // ahead of x.
    assets::write_png(assets::Picture(264, 198, assets::argb(255, 1, 2, 3)), (root / "jigsaw" / "tn.png").string());
    thumbnail(root / "jigsaw" / "x");
    headless::wait(100);
    headless::click(150, 150);
    EXPECT_EQ(choose().ending, headless::Ending::returned);
    EXPECT_EQ(fitwell::jigsaw_name, ".");
}

TEST_F(FitwellFolders, ThumbnailsAreDrawnInTheirCellsAtTheirScale) {
    jigsaws(10);
    // A wait and no click: the run ends with the chooser still open, so the last frame shows its
    // grid.
    headless::wait(100);
    EXPECT_EQ(choose().ending, headless::Ending::script_used_up);
    const headless::Frame& f = headless::last_frame();
    const std::uint32_t thumb = 0x5A8CC8;
    EXPECT_EQ(f.at(114, 86) & 0xFFFFFF, thumb) << "the first cell's corner";
    // The last pixel of a 132 x 99 picture is at offset 131, 98. Cells are 133 wide, which leaves
    // the one-pixel gap checked next.
    EXPECT_EQ(f.at(114 + 131, 86 + 98) & 0xFFFFFF, thumb) << "half size: 132 x 99";
    EXPECT_NE(f.at(114 + 132, 86 + 50) & 0xFFFFFF, thumb) << "the gap before the next cell";
    EXPECT_EQ(f.at(114 + 133, 86 + 50) & 0xFFFFFF, thumb) << "the second cell";
    // 114 + 3 x 133 = 513 and 86 + 100 = 186. The mask drops the top byte, so only red, green and
    // blue are compared.
    EXPECT_EQ(f.at(513, 186) & 0xFFFFFF, thumb) << "the tenth: row 2, column 4";
    EXPECT_NE(f.at(513 + 133 + 10, 186 + 10) & 0xFFFFFF, thumb) << "no eleventh";
}

}  // namespace
