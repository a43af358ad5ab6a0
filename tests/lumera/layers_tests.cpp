// Lumera's layers built by the real routine on the headless renderer from a fixture picture of
// nine flat colours and nine flat textures, the stacking-order table, raising and picking, and
// the win test.
#include "framework.h"
#include "headless.h"
#include "lumera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using lumera::layers;

// None of the fixture's cell, texture or strip colours equals it, so a magenta pixel in a drawn
// layer can only be one the layer left uncovered.
constexpr std::uint32_t hole = 0xFF00FF;   // the magenta the test clears to

// Colours of the fixture: cell c of the picture, texture t, the strip a picture of a size not a
// multiple of three keeps.
std::uint32_t cell_colour(int c) { return 0x101010u * static_cast<std::uint32_t>(c) + 0x204000u; }
// The step of 0x20 carries from blue into green at t = 8, giving 0x30A100; the nine values stay
// distinct and clear of the cell colours.
std::uint32_t texture_colour(int t) { return 0x000020u * static_cast<std::uint32_t>(t) + 0x30A000u; }
constexpr std::uint32_t strip_colour = 0xC0C0C0;

void set_colour(std::uint32_t c) { SetDrawColor((c >> 16) & 255, (c >> 8) & 255, c & 255); }

// Drawn on the back buffer and captured, as any picture the game loads.
Image flat_image(int w, int h, int flags, const std::function<void()>& paint) {
    // Whatever paint leaves uncovered is captured black. The capture starts at the back buffer's
    // origin, so a picture has to be painted there and fit in 800 x 600.
    SetClearColor(0, 0, 0);
    ClearScreen();
    paint();
    // Puts the draw colour back to white, so that the last fill's colour does not carry over into
    // later drawing.
    SetDrawColor(255, 255, 255);
    const Image image = CreateBlankImage(w, h, 1, flags);
    CaptureToImage(image, 0, 0, 0);
    return image;
}

// A test calls use_picture before build: the first sets the picture, the cell size and nine blank
// layers, the second lets the real routine fill them.
class LumeraLayers : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        StartRuntimeModule();
        StartGraphicsModule();
        StartInputModule();
        // The display has to be open before the textures are made, since flat_image paints each
        // one on the back buffer.
        OpenDisplay(800, 600, 0, 60, 0);
        SetBlendMode(BlendMasked);
        for (int t = 1; t <= 9; ++t)
            lumera::textures[t] = flat_image(800, 600, 0, [t] {
                set_colour(texture_colour(t));
                FillRect(0, 0, 800, 600);
            });
        // A map that is not the identity, so that the test sees which texture each layer took.
        lumera::texture_map = {0, 4, 7, 1, 9, 2, 8, 3, 6, 5};
        // Slot 0 is a filler; slot 1 is the bottom of the stack and slot 9 the top.
        lumera::stack_order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    }

    // The picture w x h: the strip colour, with the nine cells of cw x ch over it.
    void use_picture(int w, int h) {
        // Integer division leaves the remainder to the strip: 481 x 362 gives cells of 160 x 120,
        // with one column and two rows left over.
        const int cw = w / 3, ch = h / 3;
        lumera::picture_image = flat_image(w, h, ImageDefault, [=] {
            set_colour(strip_colour);
            FillRect(0, 0, w, h);
            for (int c = 1; c <= 9; ++c) {
                set_colour(cell_colour(c));
                // Cells run row by row from 1: cell 6 has 5 % 3 = 2 and 5 / 3 = 1, so it lies in
                // the last column of the middle row.
                FillRect((c - 1) % 3 * cw, (c - 1) / 3 * ch, cw, ch);
            }
        });
        lumera::cell_w = cw;
        lumera::cell_h = ch;
        for (int k = 1; k <= 9; ++k) {
            // A fresh piece drops any position an earlier test left in these globals.
            layers[k] = lumera::piece_type{};
            // Each layer is as large as the whole picture, not one cell, so layers drawn at the
            // same point line up.
            layers[k].img = CreateBlankImage(w, h, 1, ImageDefault);
        }
    }

    void build(int row) {
        // The row must be queued before the build, which takes its stacking order from that draw.
        headless::queue_random({row});
        lumera::build_layers();
    }
};

// The screen after drawing the layers in the order given, all at the origin, over magenta.
std::vector<std::uint32_t> drawn(const std::vector<int>& order, int w, int h) {
    SetClearColor(255, 0, 255);
    ClearScreen();
    // A later layer covers an earlier one, so the order is read from the bottom up.
    for (int k : order) DrawImageFrame(layers[k].img, 0, 0);
    std::vector<std::uint32_t> pixels;
    // Row by row, so pixel (x, y) ends up at index y * w + x, which the tests rely on.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(headless::back_buffer_pixel(x, y) & 0xFFFFFF);
    return pixels;
}

int cell_of(int x, int y, int cw, int ch) {
    if (x >= 3 * cw || y >= 3 * ch) return 0;   // the strip
    // With cells of 160 x 120, the point (170, 130) gives 1 * 3 + 1 + 1 = 5, the middle cell.
    return y / ch * 3 + x / cw + 1;
}

std::vector<int> solution() {
    return {lumera::solution_order.begin() + 1, lumera::solution_order.end()};
}

TEST(LumeraTable, EveryRowIsAStackingOrderOfTheNineLayers) {
    for (int row = 1; row <= 7; ++row) {
        std::vector<int> order(lumera::order_table[row] + 1, lumera::order_table[row] + 10);
        // Once sorted, a missing or doubled layer number shows as a difference from 1 to 9.
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "row " << row;
    }
}

TEST_F(LumeraLayers, EachLayerHoldsItsCellItsTextureAboveAndHolesBelow) {
    use_picture(480, 360);
    for (int row = 1; row <= 6; ++row) {
        build(row);
        EXPECT_EQ(lumera::order_row, row);
        const std::vector<int> order = solution();
        ASSERT_EQ(order, std::vector<int>(lumera::order_table[row] + 1, lumera::order_table[row] + 10));
        for (int i = 0; i < 9; ++i) {
            const int k = order[i];
            const auto pixels = drawn({k}, 480, 360);
            int wrong = 0;
            for (int y = 0; y < 360; ++y)
                for (int x = 0; x < 480; ++x) {
                    const int c = cell_of(x, y, 160, 120);
                    // The place in the stack of the layer that owns this pixel's cell, counted
                    // from 0 at the bottom like i.
                    const int place = static_cast<int>(std::find(order.begin(), order.end(), c) - order.begin());
                    // In row 2 (3, 2, 5, 6, 1, 4, 9, 8, 7), layer 5 has i = 2: cells 3 and 2 are
                    // holes, cell 5 shows the picture, and the other six show texture 2, its entry
                    // in the map.
                    const std::uint32_t want = c == k      ? cell_colour(k)
                                               : place < i ? hole
                                                           : texture_colour(lumera::texture_map[k]);
                    // Counted rather than checked one by one, so a bad layer gives one message
                    // instead of up to 172800.
                    wrong += pixels[static_cast<size_t>(y) * 480 + x] != want;
                }
            EXPECT_EQ(wrong, 0) << "row " << row << ", layer " << k << " (" << i + 1 << ". from the bottom)";
        }
    }
}

// In the right order every layer has holes over the cells of those beneath it. When two neighbours
// change places, the one now on top covers the other's cell with its texture, and the layers above
// both still have holes there.
TEST_F(LumeraLayers, TheSolutionShowsThePictureAndEveryAdjacentSwapATexture) {
    use_picture(480, 360);
    for (int row = 1; row <= 6; ++row) {
        build(row);
        const std::vector<int> order = solution();
        const auto whole = drawn(order, 480, 360);
        int wrong = 0;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 480; ++x)
                wrong += whole[static_cast<size_t>(y) * 480 + x] != cell_colour(cell_of(x, y, 160, 120));
        EXPECT_EQ(wrong, 0) << "row " << row << ": the solved stack does not show the picture";
        for (int i = 0; i + 1 < 9; ++i) {
            std::vector<int> swapped = order;
            std::swap(swapped[i], swapped[i + 1]);
            const auto pixels = drawn(swapped, 480, 360);
            bool texture_shows = false;
            for (int t = 1; t <= 9 && !texture_shows; ++t)
                texture_shows = std::count(pixels.begin(), pixels.end(), texture_colour(t)) > 0;
            EXPECT_TRUE(texture_shows) << "row " << row << ", layers " << i + 1 << " and " << i + 2 << " swapped";
        }
    }
}

TEST_F(LumeraLayers, APictureNotAMultipleOfThreeKeepsItsStripInEveryLayer) {
    // The strip is column 480 and rows 360 and 361, for which cell_of returns 0.
    use_picture(481, 362);
    build(3);
    EXPECT_EQ(lumera::cell_w, 160);
    EXPECT_EQ(lumera::cell_h, 120);
    for (int k = 1; k <= 9; ++k) {
        const auto pixels = drawn({k}, 481, 362);
        int wrong = 0;
        for (int y = 0; y < 362; ++y)
            for (int x = 0; x < 481; ++x)
                if (cell_of(x, y, 160, 120) == 0) wrong += pixels[static_cast<size_t>(y) * 481 + x] != strip_colour;
        EXPECT_EQ(wrong, 0) << "layer " << k;
    }
}

TEST_F(LumeraLayers, APickUpTakesTheTopmostLayerShowingUnderThePointer) {
    hotspot_image = LoadImageFile("images/white.bmp", 0);
    ASSERT_TRUE(hotspot_image);
    use_picture(480, 360);
    build(2);   // 3, 2, 5, 6, 1, 4, 9, 8, 7 from the bottom
    lumera::stack_order = lumera::solution_order;
    // Away from the origin, so a mix-up of screen and picture coordinates would show.
    for (int k = 1; k <= 9; ++k) layers[k].x = 100, layers[k].y = 50;
    struct Row {
        const char* what;
        int x, y, layer;
    } rows[] = {
        {"cell 7: the top layer's own cell", 100 + 20, 50 + 250, 7},
        {"cell 3: through every hole to the bottom layer", 100 + 400, 50 + 10, 3},
        {"cell 5: through the holes of the layers above", 100 + 240, 50 + 180, 5},
        {"the dark blue beside the stack", 90, 300, 0},
        {"the picture's last pixel", 100 + 479, 50 + 359, 9},
        {"one past it", 100 + 480, 50 + 359, 0},
    };
    for (const Row& row : rows) {
        headless::move(row.x, row.y);
        // The queue is drained so that the move has been taken in before the pointer is tested.
        while (PollNextEvent() != 0) {
        }
        EXPECT_EQ(lumera::top_layer_under_mouse(), row.layer) << row.what;
    }
    // Cell 9's own layer lies under 8 and 7, both with holes there.
    headless::move(100 + 479, 50 + 359);
    while (PollNextEvent() != 0) {
    }
    // The click must start with nothing carried, or it would put a layer down instead of picking
    // one up.
    lumera::held_layer = 0;
    lumera::click_layer();
    EXPECT_EQ(lumera::held_layer, 9);
    // The grab is the pointer less the layer's corner: 579 - 100 = 479 across and 409 - 50 = 359
    // down.
    EXPECT_EQ(lumera::grab_dx, 479);
    EXPECT_EQ(lumera::grab_dy, 359);
    // Layer 9 leaves slot 7 for slot 9, and 8 and 7 each move down one.
    EXPECT_EQ(lumera::stack_order, (lumera::nine{0, 3, 2, 5, 6, 1, 4, 8, 7, 9}));
    lumera::click_layer();
    EXPECT_EQ(lumera::held_layer, 0) << "the next click puts it down";
    EXPECT_EQ(lumera::stack_order, (lumera::nine{0, 3, 2, 5, 6, 1, 4, 8, 7, 9}));
}

TEST(LumeraRaise, ALayerGoesToTheTopAndTheOthersKeepTheirOrder) {
    struct Row {
        const char* what;
        int k;
        lumera::nine after;
    } rows[] = {
        {"from the bottom", 5, {0, 4, 7, 8, 1, 2, 9, 3, 6, 5}},
        {"from the middle", 1, {0, 5, 4, 7, 8, 2, 9, 3, 6, 1}},
        {"already on top", 6, {0, 5, 4, 7, 8, 1, 2, 9, 3, 6}},
    };
    for (const Row& row : rows) {
        // Set anew for each row, because raise_layer changes the global order in place.
        lumera::stack_order = {0, 5, 4, 7, 8, 1, 2, 9, 3, 6};
        lumera::raise_layer(row.k);
        EXPECT_EQ(lumera::stack_order, row.after) << row.what;
    }
}

// The limit of 40 is inclusive and holds for each axis apart: (-40, -40) still wins though the
// straight distance is about 57. Only the distance to layer 1 counts, not that between two other
// layers.
TEST(LumeraWin, TheStackMustBeTheSolutionAndEveryLayerWithinFortyOfLayerOne) {
    struct Move {
        int k, dx, dy;
    };
    struct Row {
        const char* what;
        int x, y;                  // where all layers lie
        std::vector<Move> moves;   // then these layers moved by (dx, dy)
        bool swap_top_two;
        int solved;
    } rows[] = {
        {"all at one place", 200, 100, {}, false, 1},
        {"one 40 right", 200, 100, {{5, 40, 0}}, false, 1},
        {"one 40 up and left", 200, 100, {{5, -40, -40}}, false, 1},
        {"one 41 right", 200, 100, {{5, 41, 0}}, false, 0},
        {"one 41 down", 200, 100, {{9, 0, 41}}, false, 0},
        {"layer 1 itself 41 away from the others", 200, 100, {{1, -41, 0}}, false, 0},
        {"two others 80 apart, each 40 from layer 1", 200, 100, {{2, 40, 40}, {3, -40, -40}}, false, 1},
        {"aligned, the top two swapped", 200, 100, {}, true, 0},
        {"off the screen", -900, 1500, {{4, 40, -40}}, false, 1},
    };
    for (const Row& row : rows) {
        lumera::solution_order = {0, 5, 4, 7, 8, 1, 2, 9, 3, 6};
        lumera::stack_order = lumera::solution_order;
        // Slots 8 and 9 hold layers 3 and 6; the positions still agree, so only the order can make
        // this row fail.
        if (row.swap_top_two) std::swap(lumera::stack_order[8], lumera::stack_order[9]);
        for (int k = 1; k <= 9; ++k) layers[k].x = row.x, layers[k].y = row.y;
        // Moves are added after all nine layers are placed, so each offset is relative to the
        // common position, and moving layer 1 shifts it against all the others.
        for (const Move& m : row.moves) layers[m.k].x += m.dx, layers[m.k].y += m.dy;
        EXPECT_EQ(lumera::puzzle_solved(), row.solved) << row.what;
    }
}

}  // namespace
