// Lumera's picture chooser in fixture program folders: which entries are pictures, the grids,
// the limit of 36, pictures that cannot be used, clicks on the cells and the ways out; and the
// textures the game cannot do without.
#include "assets.h"
#include "error_screen.h"
#include "framework.h"
#include "headless.h"
#include "lumera.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The fixture root is the program folder; each case fills its images/lumera/ anew.
class LumeraChooser : public test_support::FolderTest {
protected:
    void SetUp() override {
        test_support::FolderTest::SetUp();
        fs::create_directories(root / "images" / "lumera");
    }
    fs::path folder() const { return root / "images" / "lumera"; }
    // Every pixel is opaque 200, 120, 40, which is the 0xC87828 the thumbnail case looks for. The
    // name may hold a subfolder, as in textures/1.png, but the case has to create that folder
    // first.
    void picture(const std::string& name, int w = 48, int h = 36) {
        assets::write_png(assets::Picture(w, h, assets::argb(255, 200, 120, 40)), (folder() / name).string());
    }
    void pictures(int n) {   // p01.png, p02.png, ... in listing order
        // Two digits keep the order of the names equal to the order of the numbers: unpadded, p10
        // would sort before p2.
        for (int i = 1; i <= n; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "p%02d.png", i);
            picture(name);
        }
    }
    // SetUp runs once per case, so a case that loops over rows calls this at the top of each pass,
    // before it queues that row's waits and clicks.
    void reset_folder() {
        fs::remove_all(folder());
        fs::create_directories(folder());
        headless::reset();
    }
};

// At namespace scope, so that the lambda in choose(), which captures nothing, can write it.
std::string chosen;

// Input must be queued before the call, since the script plays during the run. Clearing the last
// choice first means an empty string afterwards shows that choose_pic never returned a name.
headless::RunResult choose() {
    chosen.clear();
    return headless::run([] {
        StartRuntimeModule();
        StartGraphicsModule();
        StartInputModule();
        OpenDisplay(800, 600, 0, 60, 0);
        chosen = lumera::choose_pic("lumera");
    });
}

// No input is queued: if a second entry counted as a picture, the grid would wait for a click and
// the run would not end as returned.
TEST_F(LumeraChooser, OnlyExactEndingsArePicturesAndOnePictureReturnsAtOnce) {
    picture("a.png");
    picture("b.PNG");
    picture("c.jpeg");
    picture("d.JPG");
    fs::create_directories(folder() / "textures");
    picture("textures/1.png");
    const auto result = choose();
    EXPECT_EQ(result.ending, headless::Ending::returned);
    EXPECT_EQ(chosen, "a.png");
    EXPECT_EQ(headless::frames_presented(), 2) << "two \"please wait\" frames and no grid";
}

TEST_F(LumeraChooser, CellsAreTakenRowByRowInAGridOfThreeOrSix) {
    // On the 800 x 600 display, a click at 700, 500 in the 3 x 3 grid has column 700 / 266 = 2 and
    // row 500 / 200 = 2, counted from 0, so it takes picture 2 * 3 + 2 + 1 = 9. Nine pictures are
    // the most that 3 x 3 holds, and ten the fewest that need 6 x 6.
    struct Row {
        int pictures, x, y;
        const char* chosen;
    } rows[] = {
        {2, 400, 100, "p02.png"},    // 3 x 3: cells of 266 x 200
        {9, 700, 500, "p09.png"},
        {9, 100, 300, "p04.png"},
        {10, 450, 150, "p10.png"},   // 6 x 6: cells of 133 x 100; row 2, column 4
        {36, 790, 590, "p36.png"},
        {40, 790, 590, "p36.png"},   // the first 36 in listing order; the rest is not read
        {40, 10, 10, "p01.png"},
    };
    for (const Row& row : rows) {
        reset_folder();
        pictures(row.pictures);
        headless::wait(100);
        headless::click(row.x, row.y);
        const auto result = choose();
        EXPECT_EQ(result.ending, headless::Ending::returned) << row.pictures << " pictures";
        EXPECT_EQ(chosen, row.chosen) << row.pictures << " pictures, click at " << row.x << ", " << row.y;
    }
}

TEST_F(LumeraChooser, AThumbnailIsScaledToItsCellAndFramedInWhite) {
    pictures(2);   // 48 x 36: f = min(266 / 58, 200 / 46) = 4.3478, so 208 x 156
    headless::wait(100);
    const auto result = choose();
    // Without a click the chooser keeps waiting until the script runs out, so the last frame is
    // the grid.
    EXPECT_EQ(result.ending, headless::Ending::script_used_up);
    const headless::Frame& f = headless::last_frame();
    // The thumbnail is centred in the first cell, at 29, 22. Its frame runs from column 29 to
    // column 237, and column 28 is already background.
    const int x = (266 - 208) / 2, y = (200 - 156) / 2;
    EXPECT_EQ(f.at(x, y + 50) & 0xFFFFFF, 0xFFFFFFu) << "the frame's left edge";
    EXPECT_EQ(f.at(x + 208, y + 50) & 0xFFFFFF, 0xFFFFFFu) << "the frame's right edge";
    EXPECT_EQ(f.at(x + 100, y + 80) & 0xFFFFFF, 0xC87828u) << "the picture inside";
    EXPECT_EQ(f.at(x - 1, y + 50) & 0xFFFFFF, 0x000080u) << "dark blue around it";
    EXPECT_EQ(f.at(400, 400) & 0xFFFFFF, 0x000080u) << "an empty cell";
}

TEST_F(LumeraChooser, PicturesThatCannotBeUsedAreSkippedUncounted) {
    std::ofstream(folder() / "a-broken.png") << "not a picture";
    picture("b-too-wide.png", 900, 600);
    picture("c-too-tall.png", 800, 601);
    picture("d.png");
    // Exactly 800 x 600 is over on neither side, while the two above are each over on one side
    // alone.
    picture("e.png", 800, 600);
    headless::wait(100);
    // Skipped files take up no cell, so d.png, fourth by name, is expected here.
    headless::click(100, 100);   // the first cell
    headless::wait(100);
    const auto result = choose();
    EXPECT_EQ(result.ending, headless::Ending::returned);
    EXPECT_EQ(chosen, "d.png");
}

TEST_F(LumeraChooser, AClickOnASharedEdgeGoesToTheEarlierCellAndOutsideAllCellsToNone) {
    pictures(5);
    headless::wait(100);
    headless::click(100, 500);      // cell 7: empty
    headless::wait(100);
    // This point lies in cell 1, so a right click wrongly accepted would also choose p01.png; only
    // the time checked at the end tells the two apart.
    headless::click(100, 100, 2);   // the right button: nothing
    headless::wait(100);
    headless::key(KeySpace);        // other keys: nothing
    headless::wait(100);
    headless::click(266, 200);      // the corner of cells 1, 2, 4 and 5
    const auto result = choose();
    EXPECT_EQ(result.ending, headless::Ending::returned);
    EXPECT_EQ(chosen, "p01.png");
    // The four waits of 100 add up to 400, so a smaller value means an earlier click or key ended
    // the chooser.
    EXPECT_GE(headless::now(), 400) << "chosen only at the last click";
}

TEST_F(LumeraChooser, EscapeAndACloseRequestEndTheProgram) {
    for (bool escape : {true, false}) {
        reset_folder();
        pictures(3);
        headless::wait(100);
        if (escape)
            headless::key(KeyEscape);
        else
            headless::close_request();
        const auto result = choose();
        // The program ends inside choose_pic, so the assignment to chosen is never reached.
        EXPECT_EQ(result.ending, headless::Ending::exited) << (escape ? "Escape" : "close");
        EXPECT_EQ(chosen, "") << (escape ? "Escape" : "close");
    }
}

TEST_F(LumeraChooser, NoPictureLeftEndsOnTheErrorScreen) {
    struct Row {
        const char* what;
        void (*fill)(const fs::path&);
    } rows[] = {
        {"an empty folder", [](const fs::path&) {}},
        {"only pictures that cannot be used",
         [](const fs::path& f) {
             std::ofstream(f / "x.png") << "broken";
             // One pixel too wide and far from too tall, so the width alone rules it out.
             assets::write_png(assets::Picture(801, 10, assets::argb(255, 9, 9, 9)), (f / "y.png").string());
         }},
        {"no folder at all", [](const fs::path& f) { fs::remove_all(f); }},
    };
    for (const Row& row : rows) {
        reset_folder();
        // Filling comes after the reset, which creates the folder again; the last row depends on
        // this order to have it missing.
        row.fill(folder());
        headless::wait(100);
        // The chooser ignores Space, but the error screen takes it and lets the program exit.
        headless::key(KeySpace);
        const auto result = choose();
        EXPECT_EQ(result.ending, headless::Ending::exited) << row.what;
        EXPECT_EQ(chosen, "") << row.what;
        // Names the row in failures reported inside the helper, which the streamed messages above
        // do not cover.
        SCOPED_TRACE(row.what);
        test_support::expect_error_screen(headless::last_frame(), "Unable to find a picture");
    }
}

// A program folder with the generated data but one texture.
TEST(LumeraTextures, AMissingTextureEndsTheProgramNamingIt) {
    test_support::FrameOnFailure keep;
    headless::reset();
    // The process id keeps test processes running side by side out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("parlour_lumera_tex_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* part : {"images", "fonts", "sounds"})
        fs::copy(fs::path(PARLOUR_DATA_DIR) / part, folder / part, fs::copy_options::recursive);
    fs::remove(folder / "images" / "lumera" / "textures" / "4.jpg");
    headless::set_program_folder(folder.string());
    fs::current_path(folder);
    headless::wait(100);
    // The middle of the first cell, 266 / 2 by 200 / 2: the generated pictures fit the 3 x 3 grid.
    headless::click(133, 100);
    headless::wait(100);
    headless::key(KeySpace);
    // Unlike choose(), this opens no display itself, because the whole main program runs here.
    const auto result = headless::run([] {
        StartRuntimeModule();
        lumera::main_program();
    });
    EXPECT_EQ(result.ending, headless::Ending::exited);
    test_support::expect_error_screen(headless::last_frame(), "Can't find images/lumera/textures/4.jpg");
    // Leaves the temporary folder before deleting it, so that the process does not keep a working
    // directory that is gone.
    fs::current_path(PARLOUR_DATA_DIR);
    fs::remove_all(folder);
}

}  // namespace
