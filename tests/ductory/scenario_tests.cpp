// Ductory played through its real main program on the headless machine: the board as drawn,
// the offers' squares, misses, the finish, the "Perfect!" flash and its hold, a new path, the
// help panel, the standard keys and the ways out.
#include "ductory.h"
#include "close_request.h"
#include "framework.h"
#include "headless.h"
#include "scenario.h"
#include "standard_keys.h"
#include "ductory/script.h"
#include "pictures.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using ductory_script::click_offer;

using test_support::count_sound;

using ductory::path_cols;
using ductory::path_rows;

using test_support::blue;
using test_support::green;
using test_support::red;

using test_support::Picture;
using test_support::read_picture;

// Right along row 1, then down the last column: the draws that make that route, and the pieces
// that lay it (straights, the turn down, straights, the turn into the finish).
std::vector<int> top_route_draws() {
    std::vector<int> draws(path_cols - 1, 4);
    draws.insert(draws.end(), path_rows - 1, 2);
    return draws;
}
std::vector<int> top_route_pieces() {
    std::vector<int> pieces(path_cols - 1, 1);
    pieces.push_back(3);
    pieces.insert(pieces.end(), path_rows - 2, 1);
    pieces.push_back(3);
    return pieces;
}

// Down the first column, then right along the last row.
std::vector<int> left_route_draws() {
    std::vector<int> draws(path_rows - 1, 2);
    draws.insert(draws.end(), path_cols - 1, 4);
    return draws;
}
std::vector<int> left_route_pieces() {
    std::vector<int> pieces{3};
    pieces.insert(pieces.end(), path_rows - 2, 1);
    pieces.push_back(3);
    pieces.insert(pieces.end(), path_cols - 1, 1);
    return pieces;
}

void lay(const std::vector<int>& pieces) {
    for (int k : pieces) click_offer(k);
}

// Dark pixels on the light plaque at the top, where the misses line is written.
int dark_pixels_in_status_line(const headless::Frame& f) {
    int n = 0;
    for (int y = 5; y < 36; ++y)
        for (int x = 320; x < 480; ++x)
            if (red(f.at(x, y)) + green(f.at(x, y)) + blue(f.at(x, y)) < 200) ++n;
    return n;
}

// The flash tints the whole screen dark blue: the plaque, cream elsewhere, loses all its red.
bool tinted(const headless::Frame& f) { return red(f.at(300, 20)) < 10 && red(f.at(10, 10)) < 10; }

// The flash's letters are pale yellow, over the middle of the screen.
int flash_letter_pixels(const headless::Frame& f) {
    int n = 0;
    for (int y = 250; y < 350; ++y)
        for (int x = 200; x < 600; ++x)
            if (red(f.at(x, y)) > 240 && green(f.at(x, y)) > 240 && blue(f.at(x, y)) < 150) ++n;
    return n;
}

headless::RunResult play() {
    return headless::run([] { program_entry(ductory::main_program); });
}

// A table of runs plays again in the same process.
headless::RunResult play_again() { return test_support::run_main_program(ductory::main_program); }

int cell_x(int c) { return 16 + 64 * c; }
int cell_y(int r) { return 50 + 64 * (r - 1); }

bool rgb_is(std::uint32_t p, int r, int g, int b) {
    return red(p) == r && green(p) == g && blue(p) == b;
}

// A generated picture read back from its file, apart from the game's own loading.
const Picture& picture(const std::string& name) {
    static std::map<std::string, Picture> read;
    auto it = read.find(name);
    if (it == read.end()) it = read.emplace(name, read_picture("images/ductory/" + name + ".png")).first;
    EXPECT_FALSE(it->second.argb.empty()) << "images/ductory/" << name << ".png unreadable";
    return it->second;
}

// What a rectangle of the screen must show: for each pixel, the least and the greatest value of
// each channel (the same where the colour is exact; apart where a picture's edge is blended).
struct Expected {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<std::uint32_t> lo, hi;
    Expected(int x0, int y0, int w0, int h0) : x(x0), y(y0), w(w0), h(h0), lo(w0 * h0), hi(w0 * h0) {}
    size_t index(int i, int j) const { return static_cast<size_t>(j - y) * w + (i - x); }
    void exact(int i, int j, std::uint32_t c) { lo[index(i, j)] = hi[index(i, j)] = c & 0xFFFFFF; }
    void between(int i, int j, std::uint32_t a, std::uint32_t b) {
        std::uint32_t l = 0, g = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int ca = (a >> shift) & 255, cb = (b >> shift) & 255;
            l |= static_cast<std::uint32_t>(std::max(0, std::min(ca, cb) - 1)) << shift;
            g |= static_cast<std::uint32_t>(std::min(255, std::max(ca, cb) + 1)) << shift;
        }
        lo[index(i, j)] = l;
        hi[index(i, j)] = g;
    }
    bool holds(int i, int j, std::uint32_t p) const {
        for (int shift = 0; shift <= 16; shift += 8) {
            const int c = (p >> shift) & 255;
            if (c < static_cast<int>((lo[index(i, j)] >> shift) & 255) ||
                c > static_cast<int>((hi[index(i, j)] >> shift) & 255))
                return false;
        }
        return true;
    }
};

// The background picture over a rectangle.
Expected background(int x, int y, int w, int h) {
    Expected e(x, y, w, h);
    const Picture& bgd = picture("bgd");
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) e.exact(i, j, bgd.at(i, j));
    return e;
}

// Each route cell's stone, from the strip of eight: 7 a row and 3 a column.
std::uint32_t stone_pixel(int r, int c, int i, int j) {
    return picture("stones").at(64 * ((7 * r + 3 * c) % 8) + i, j);
}

// The 64-pixel cell at (x, y) with the picture of that name drawn masked over the background:
// its pixels of alpha from one half up cover it.
Expected picture_at(const std::string& name, int x, int y) {
    Expected e = background(x, y, 64, 64);
    const Picture& p = picture(name);
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i)
            if ((p.at(i, j) >> 24) >= 128) e.exact(x + i, y + j, p.at(i, j));
    return e;
}

// Route cell (r, c) showing the picture of that name (an empty cell or a laid piece) blended
// over the cell's own stone: the picture where it is opaque, the stone where it is clear, and
// between the two on its soft edges.
Expected route_cell_showing(const std::string& name, int r, int c) {
    const int x = cell_x(c), y = cell_y(r);
    Expected e(x, y, 64, 64);
    const Picture& p = picture(name);
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t top = p.at(i, j), under = stone_pixel(r, c, i, j);
            const std::uint32_t a = top >> 24;
            if (a == 255) e.exact(x + i, y + j, top);
            else if (a == 0) e.exact(x + i, y + j, under);
            else e.between(x + i, y + j, under, top);
        }
    return e;
}

// The same rectangle seen through the flash's tint (0, 0, 150): no red or green, and blue at
// 150/255 of its own, give or take one.
Expected tinted_blue(const Expected& plain) {
    Expected e = plain;
    for (size_t k = 0; k < e.lo.size(); ++k) {
        const int lo = blue(plain.lo[k]) * 150 / 255, hi = (blue(plain.hi[k]) * 150 + 254) / 255;
        e.lo[k] = static_cast<std::uint32_t>(std::max(0, lo - 1));
        e.hi[k] = static_cast<std::uint32_t>(std::min(255, hi + 1));
    }
    return e;
}

// Pixels of the expected rectangle, less inset pixels along each edge, whose colour in the
// frame is out of bounds.
int mismatches(const headless::Frame& f, const Expected& want, int inset = 0) {
    int n = 0;
    for (int j = want.y + inset; j < want.y + want.h - inset; ++j)
        for (int i = want.x + inset; i < want.x + want.w - inset; ++i)
            if (!want.holds(i, j, f.at(i, j))) ++n;
    return n;
}

// The top band above the board as it must look, down to the board's frame at y 46: the
// background with the misses line, if any, in black Tahoma 24 centred on x 400 with its top at
// y 5. The letters' shapes come from the text set alone in black on white: where that is black
// the band is black, where it is white the band is the background, and between the two on the
// letters' soft edges.
Expected status_band(const std::string& text) {
    Expected e = background(0, 0, 800, 44);
    if (text.empty()) return e;
    SetBlendMode(BlendTranslucent);
    SetDrawOpacity(1);
    SetClearColor(255, 255, 255);
    ClearScreen();
    SelectFont(LoadFontFile("fonts/Tahoma.ttf", 24, FontSmooth));
    SetDrawColor(0, 0, 0);
    DrawTextAt(text, 400 - MeasureTextWidth(text) / 2, 5);
    SetDrawColor(255, 255, 255);
    SetBlendMode(BlendMasked);
    const Picture& bgd = picture("bgd");
    for (int j = 0; j < 44; ++j)
        for (int i = 0; i < 800; ++i) {
            const std::uint32_t alone = test_support::pixel(i, j);
            if (alone == 0) e.exact(i, j, 0);
            else if (alone != 0xFFFFFF) e.between(i, j, 0, bgd.at(i, j));
        }
    return e;
}

class DuctoryScenario : public test_support::Test {};

TEST_F(DuctoryScenario, OneWrongChoiceIsCountedAndTheFinishHasNoFlash) {
    headless::queue_random(top_route_draws());
    headless::wait(100);
    click_offer(2);  // turns a route entering from the left upwards, into the border
    lay(top_route_pieces());
    click_offer(1);  // after the finish the offers are gone: nothing happens
    headless::wait(100);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(ductory::misses, 1);
    EXPECT_EQ(ductory::finished, 1);
    EXPECT_EQ(ductory::perfect_shown, 0);
    EXPECT_EQ(count_sound("beep"), 1);
    EXPECT_EQ(count_sound("magic"), 1);
    ASSERT_GT(headless::frames_presented(), 0);
    const headless::Frame& f = headless::last_frame();
    EXPECT_GT(dark_pixels_in_status_line(f), 40) << "no misses line";
    EXPECT_EQ(mismatches(f, status_band("misses: 1")), 0)
        << "the misses line is not \"misses: 1\" at the top centre";
    EXPECT_FALSE(tinted(f));
    EXPECT_EQ(flash_letter_pixels(f), 0);
    for (const headless::Frame& seen : headless::recent_frames()) EXPECT_FALSE(tinted(seen));
}

TEST_F(DuctoryScenario, TheBoardShowsTheRouteItsPiecesAndTheOffers) {
    headless::queue_random(top_route_draws());
    headless::wait(100);
    click_offer(2);  // up into the border
    click_offer(3);  // down off the route
    // Along row 1, the turn down, and two cells down the last column: (4, 10) is next.
    lay({1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1});
    headless::move(799, 599);  // the pointer off everything that is checked
    headless::wait(50);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    ASSERT_EQ(ductory::cur_row, 4);
    ASSERT_EQ(ductory::cur_col, path_cols);
    const headless::Frame f = headless::last_frame();

    // What each cell shows: the start and finish by their places, a laid piece by its code
    // (1t/1b the straights, 2t/2b and 3t/3b the bends), an empty route cell as 0; "" is off the
    // route, where the background shows.
    auto expected = [](int r, int c) -> std::string {
        if (r == 1 && c == 0) return "start";
        if (r == path_rows && c == path_cols + 1) return "finish";
        if (r == 1 && c >= 1 && c < path_cols) return "1b";
        if (r == 1 && c == path_cols) return "3b";
        if (c == path_cols && r <= 3) return "1t";
        if (c == path_cols) return "0";
        return "";
    };
    for (int r = 1; r <= path_rows; ++r)
        for (int c = 0; c <= path_cols + 1; ++c) {
            const std::string name = expected(r, c);
            SCOPED_TRACE("cell (" + std::to_string(r) + ", " + std::to_string(c) + ") " + name);
            const int x = cell_x(c), y = cell_y(r);
            const bool end = name == "start" || name == "finish";
            const Expected want = name.empty() ? background(x, y, 64, 64)
                                  : end        ? picture_at(name, x, y)
                                               : route_cell_showing(name, r, c);
            const bool current = r == 4 && c == path_cols;
            // The frames of neighbouring route cells reach 4 pixels into cells off the route;
            // the current cell carries its green frame inside.
            EXPECT_EQ(mismatches(f, want, name.empty() || current ? 4 : 0), 0);
            if (current) {
                for (auto [i, j] : {std::pair{1, 32}, {62, 32}, {32, 1}, {32, 62}})
                    EXPECT_TRUE(rgb_is(f.at(x + i, y + j), 0, 255, 0)) << "green frame at " << i << "," << j;
            }
        }
    // The route's dark red outline: above the start, below the first cell, right of the finish.
    EXPECT_TRUE(rgb_is(f.at(cell_x(0) + 32, cell_y(1) - 2), 128, 0, 0));
    EXPECT_TRUE(rgb_is(f.at(cell_x(1) + 32, cell_y(2) + 1), 128, 0, 0));
    EXPECT_TRUE(rgb_is(f.at(cell_x(path_cols + 1) + 65, cell_y(path_rows) + 32), 128, 0, 0));

    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("offered piece " + std::to_string(k));
        const int x = ductory::offer_x + (k - 1) * ductory::offer_step;
        EXPECT_EQ(x, 168 + 100 * k);
        EXPECT_EQ(mismatches(f, picture_at(std::to_string(k), x, ductory::offer_y)), 0);
        for (auto [i, j] : {std::pair{-2, 32}, {65, 32}, {32, -2}, {32, 65}})
            EXPECT_TRUE(rgb_is(f.at(x + i, ductory::offer_y + j), 128, 0, 0)) << "frame at " << i << "," << j;
    }
    EXPECT_EQ(mismatches(f, status_band("misses: 2")), 0);

    struct Button {
        const char* name;
        const char* label;
        int x, y;
    };
    const Button buttons[] = {{"new", "new path", 20, 550}, {"help", "help", 650, 550}, {"exit", "exit", 725, 550}};
    ASSERT_EQ(ListLength(button_list), 3);
    int i = 0;
    for (const auto& b : button_list) {
        const Button& want = buttons[i++];
        EXPECT_EQ(b->name, want.name);
        EXPECT_EQ(b->label, want.label);
        EXPECT_EQ(b->x1, want.x);
        EXPECT_EQ(b->y1, want.y);
        EXPECT_EQ(b->y2 - b->y1, 30) << want.name;
        EXPECT_EQ(b->active, 1) << want.name;
    }
}

// Offered piece k answers a left click anywhere on its square, edges included; clicks between
// or beside the pieces, and a right click on one, do nothing.
TEST_F(DuctoryScenario, AnOfferAnswersALeftClickOnItsSquareOnly) {
    struct Click {
        const char* what;
        int x, y, button;
    };
    // At (1, 1), entered moving right on a route that goes on right: piece 1 is right there and
    // at (1, 2); pieces 2 and 3 are misses.
    const Click clicks[] = {
        {"piece 1, bottom-right corner", 332, 584, 1},  // lays (1, 1)
        {"right of piece 1", 333, 550, 1},
        {"left of piece 2", 367, 550, 1},
        {"piece 2, top-left corner", 368, 520, 1},  // miss
        {"above piece 2", 400, 519, 1},
        {"below piece 2", 400, 585, 1},
        {"piece 3, bottom-right corner", 532, 584, 1},  // miss
        {"right of piece 3", 533, 550, 1},
        {"piece 1 with the right button", 300, 550, 2},
    };
    headless::queue_random(top_route_draws());
    headless::wait(100);
    for (const Click& c : clicks) {
        headless::click(c.x, c.y, c.button);
        headless::wait(100);
    }
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(ductory::cur_row, 1);
    EXPECT_EQ(ductory::cur_col, 2) << "a click off piece 1 laid a straight";
    EXPECT_EQ(ductory::path_grid[1][1], 7);
    EXPECT_EQ(ductory::misses, 2) << "a click off pieces 2 and 3 counted";
    EXPECT_EQ(count_sound("beep"), 2);
    EXPECT_EQ(count_sound("click"), 0);
}

TEST_F(DuctoryScenario, PerfectRouteFlashesOnce) {
    headless::queue_random(top_route_draws());
    headless::wait(100);
    lay(top_route_pieces());
    headless::wait(12000);  // the flash and its pause are over well before this
    headless::tick();
    headless::wait(50);
    headless::tick();
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(ductory::misses, 0);
    EXPECT_EQ(ductory::finished, 1);
    EXPECT_EQ(ductory::perfect_shown, 1);
    EXPECT_EQ(count_sound("beep"), 0);
    EXPECT_EQ(count_sound("magic"), 2);  // at the finish, and again with the flash

    // The recent frames: the flash's last, the frame completed over it, then two plain ones.
    const auto& frames = headless::recent_frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_TRUE(tinted(frames[1]));
    EXPECT_GT(flash_letter_pixels(frames[1]), 200) << "no \"Perfect!\" over the tint";
    EXPECT_FALSE(tinted(frames[3]));
    EXPECT_EQ(flash_letter_pixels(frames[3]), 0);
    EXPECT_EQ(dark_pixels_in_status_line(frames[3]), 0) << "a misses line after a perfect route";

    // The flash tints the board as drawn up to the misses line, the offers not yet drawn, in
    // (0, 0, 150).
    const Expected tinted_background = tinted_blue(background(0, 0, 800, 600));
    EXPECT_EQ(mismatches(frames[1], tinted_blue(background(0, 0, 800, 44))), 0)
        << "the top of the screen is not the background tinted (0, 0, 150)";
    EXPECT_EQ(mismatches(frames[1], tinted_blue(background(260, 512, 180, 80))), 0)
        << "offers drawn under the flash";
    EXPECT_EQ(mismatches(frames[1], tinted_blue(route_cell_showing("3t", path_rows, path_cols))), 0)
        << "the last piece is not laid under the flash";
    EXPECT_EQ(mismatches(frames[3], status_band("")), 0);
    // The buttons come after the flash: not under its tint, drawn as in the plain frames.
    for (auto [x, y] : {std::pair{40, 565}, {680, 565}, {750, 565}}) {
        EXPECT_TRUE(tinted_background.holds(x, y, frames[0].at(x, y))) << "button at " << x << " under the flash";
        EXPECT_EQ(frames[1].at(x, y), frames[3].at(x, y)) << "button at " << x << " tinted";
    }

    // "Perfect!" in the flash font at 64 pixels, centred on (400, 300): its letters are centred
    // on the line half a text height above y 300, the first one half its width left of the
    // centred text's left edge.
    SelectFont(LoadFontFile("fonts/courbi.ttf", 64, FontSmooth));
    const int w = MeasureTextWidth("Perfect!"), h = MeasureTextHeight("Perfect!");
    const int left = 400 - w / 2 - MeasureTextWidth("P") / 2, top = 300 - h / 2 - h / 2;
    int x0 = 800, x1 = -1, y0 = 600, y1 = -1;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const std::uint32_t p = frames[1].at(x, y);
            if (red(p) > 240 && green(p) > 240 && blue(p) < 150) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    const int slack = 4;  // italic strokes lean a little past their advance
    EXPECT_GE(x0, left - slack);
    EXPECT_LE(x0, left + w / 8);
    EXPECT_LE(x1, left + w + slack);
    EXPECT_GE(x1, left + w - w / 8);
    EXPECT_GE(y0, top - slack);
    EXPECT_LE(y1, top + h + slack);
    EXPECT_GE(y1 - y0, h / 2) << "letters from " << y0 << " to " << y1;
}

// The finish's hold, timed on the virtual clock from the last click to the program waiting
// again: a faultless finish runs the flash (eight letters of more than 450 ms each) and then
// holds the screen four seconds more; a finish with misses does not hold it at all.
TEST_F(DuctoryScenario, OnlyAFaultlessFinishHoldsTheScreen) {
    struct Case {
        const char* what;
        bool with_miss;
        int at_least, below;  // ms from the last click
    };
    const Case cases[] = {
        {"faultless", false, 4000 + 8 * 450, 4000 + 8 * 700},
        {"with a miss", true, 0, 1000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        headless::reset();
        headless::queue_random(top_route_draws());
        headless::wait(100);
        if (k.with_miss) click_offer(2);
        std::vector<int> pieces = top_route_pieces();
        const int last = pieces.back();
        pieces.pop_back();
        lay(pieces);
        const int last_click = 100 + 100 * (static_cast<int>(pieces.size()) + (k.with_miss ? 1 : 0));
        headless::click(ductory::offer_x + (last - 1) * ductory::offer_step + 32, ductory::offer_y + 32);
        EXPECT_EQ(play_again().ending, headless::Ending::script_used_up);
        ASSERT_EQ(ductory::finished, 1);
        const int held = headless::now() - last_click;
        EXPECT_GE(held, k.at_least);
        EXPECT_LT(held, k.below);
        EXPECT_EQ(count_sound("magic"), k.with_miss ? 1 : 2);
    }
}

// The "Perfect!" flash, of about four seconds, and the four-second hold after it end at once
// on a close request.
TEST_F(DuctoryScenario, ACloseRequestEndsTheFlashAndItsHoldAtOnce) {
    const std::pair<const char*, int> rows[] = {{"during the flash", 1000}, {"during the hold", 6000}};
    for (const auto& [what, after] : rows) {
        SCOPED_TRACE(what);
        headless::reset();
        headless::queue_random(top_route_draws());
        headless::wait(100);
        const std::vector<int> pieces = top_route_pieces();
        lay(pieces);   // the last piece laid 100 ms before the script's time of 100 + 100 per piece
        headless::wait(after);
        headless::close_request();
        test_support::expect_ended_by(play_again(), 100 + 100 * static_cast<int>(pieces.size()) + after);
        EXPECT_EQ(ductory::perfect_shown, after > 4000 ? 1 : 0);
    }
}

TEST_F(DuctoryScenario, NewPathDiscardsTheRouteAndItsMisses) {
    std::vector<int> draws = top_route_draws();
    const std::vector<int> second = left_route_draws();
    draws.insert(draws.end(), second.begin(), second.end());
    headless::queue_random(draws);
    headless::wait(100);
    click_offer(3);  // a miss
    lay({1, 1, 1});
    headless::click(40, 565);  // "new path"
    headless::wait(600);
    lay(left_route_pieces());
    headless::wait(12000);
    headless::tick();
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(count_sound("click"), 1);
    EXPECT_EQ(count_sound("beep"), 1);
    EXPECT_EQ(ductory::misses, 0);
    EXPECT_EQ(ductory::finished, 1);
    EXPECT_EQ(ductory::perfect_shown, 1);
    // Only the second route is laid; the first one's cells are off the board.
    for (int r = 1; r <= path_rows; ++r)
        for (int c = 1; c <= path_cols; ++c) {
            const bool second_route = c == 1 || r == path_rows;
            EXPECT_EQ(ductory::path_grid[r][c] >= 4, second_route) << r << ", " << c;
        }
    EXPECT_EQ(ductory::path_grid[1][1], 9);
    EXPECT_EQ(ductory::path_grid[path_rows][1], 6);
}

TEST_F(DuctoryScenario, HelpTogglesAndEscapeEnds) {
    headless::wait(100);
    headless::click(660, 565);  // "help"
    headless::wait(600);
    headless::tick();
    headless::wait(50);
    headless::key(KeyEscape);
    const headless::RunResult result = play();
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ductory::help_shown, 1);
    ASSERT_GT(headless::frames_presented(), 0);
    // The panel's heading, "DUCTORY" in pale yellow, above the middle of the board.
    const headless::Frame& f = headless::last_frame();
    int heading = 0;
    for (int y = 80; y < 135; ++y)
        for (int x = 320; x < 480; ++x)
            if (red(f.at(x, y)) > 230 && green(f.at(x, y)) > 230 && blue(f.at(x, y)) < 160) ++heading;
    EXPECT_GT(heading, 50);
}

// The panel's box: (0, 0, 128) at opacity 0.8 over x 104 to 694, y 69 to 368; a second click
// on "help" takes it away again.
TEST_F(DuctoryScenario, TheHelpPanelsBoxAndASecondClickHidesIt) {
    headless::queue_random(left_route_draws());  // leaves the box's right, top and bottom clear
    headless::wait(100);
    headless::click(660, 565);
    headless::wait(600);
    headless::tick();
    headless::wait(50);
    headless::click(660, 565);
    headless::wait(600);
    headless::tick();
    headless::wait(50);
    EXPECT_EQ(play().ending, headless::Ending::script_used_up);
    EXPECT_EQ(ductory::help_shown, 0);
    EXPECT_EQ(count_sound("click"), 2);
    // The frames kept: the panel, the second click's pressed look, then two without the panel.
    const auto& frames = headless::recent_frames();
    ASSERT_EQ(frames.size(), 4u);

    const Expected plain = background(0, 0, 800, 600);
    // Inside the box: four fifths of (0, 0, 128) over one fifth of the background, give or take one.
    Expected boxed = plain;
    const Picture& bgd = picture("bgd");
    auto channel = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0)); };
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const std::uint32_t d = bgd.at(x, y);
            const double r = 0.2 * red(d), g = 0.2 * green(d), b = 0.2 * blue(d) + 0.8 * 128;
            boxed.lo[boxed.index(x, y)] = channel(std::floor(r) - 1) << 16 | channel(std::floor(g) - 1) << 8 |
                                          channel(std::floor(b) - 1);
            boxed.hi[boxed.index(x, y)] = channel(std::ceil(r) + 1) << 16 | channel(std::ceil(g) + 1) << 8 |
                                          channel(std::ceil(b) + 1);
        }
    struct Point {
        const char* what;
        int x, y;
        bool inside;
    };
    const Point points[] = {
        {"right edge", 694, 200, true}, {"right of it", 695, 200, false},
        {"top edge", 400, 69, true},    {"above it", 400, 68, false},
        {"bottom edge", 400, 368, true}, {"below it", 400, 369, false},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE((p.inside ? boxed : plain).holds(p.x, p.y, frames[0].at(p.x, p.y)));
        EXPECT_TRUE(plain.holds(p.x, p.y, frames[3].at(p.x, p.y)));
    }
}

// The keys and mouse presses every game shares, and the three ways out.
TEST_F(DuctoryScenario, StandardKeysAndWaysOut) {
    test_support::expect_standard_handling({ductory::main_program, "Ductory", "2.0", 50, 740, 565, 400, 300});
}

}  // namespace
