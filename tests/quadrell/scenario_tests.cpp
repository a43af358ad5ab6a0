// Quadrell played through its real main program on the headless backend: a new game, carrying
// and placing tiles, the refusal displays, the hint, the automatic solve, the win and the ways out.
#include "board_fixture.h"
#include "close_request.h"
#include "framework.h"
#include "headless.h"
#include "quadrell.h"
#include "scenario.h"
#include "standard_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace quadrell;
using namespace quadrell_test;

namespace {

using test_support::count_sound;

using quadrell_script::click_stack;
using quadrell_script::help_x;
using quadrell_script::help_y;
using quadrell_script::plain_game;

headless::RunResult play() {
    return headless::run([] { program_entry(quadrell::main_program); });
}

// A table of runs plays again in the same process.
headless::RunResult play_again() { return test_support::run_main_program(quadrell::main_program); }

struct Rgb {
    int r, g, b;
};
Rgb rgb(std::uint32_t p) { return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)}; }
Rgb pixel(const headless::Frame& f, int x, int y) { return rgb(f.at(x, y)); }
bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A point on a tile's face, clear of its digit.
int face_x(int c) { return cell_x(c) + 10; }
int face_y(int r) { return cell_y(r) + 10; }

// A point on the grid's frame, left of the board.
constexpr int frame_x = 206, frame_y = 300;

// The first empty cell, in row order, and the lowest digit held there for which test(r, c)
// holds; digit 0 when there is none. Leaves the last digit tried in the hand.
template <class Test>
std::pair<rc_type, int> first_empty_cell_where(Test test) {
    for (int i = 0; i < 81; ++i) {
        const int r = i / 9 + 1, c = i % 9 + 1;
        if (board_digits[r][c]) continue;
        for (int k = 1; k <= 9; ++k) {
            held_digit = k;
            if (test(r, c)) return {rc_type{r, c}, k};
        }
    }
    return {rc_type{}, 0};
}

// The player's tiles now on the board (cells that were not given).
int player_tiles_on_board() {
    int placed = 0;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) placed += board_digits[r][c] && !given_cells[r][c];
    return placed;
}

// Stored puzzle p, solved by the test's own solver.
Grid solution_of(int p) {
    load_stored_puzzle(p);
    Grid solution{};
    Solver().count(current_board(), 1, &solution);
    return solution;
}

// How many hints fill the loaded puzzle, and the cell the last one fills with its digit; the
// first one's cell, a forced move at the start, its digit and that digit's tiles at the start.
struct Hints {
    int count = 0;
    rc_type last{};
    int last_digit = 0;
    rc_type first{};
    int first_digit = 0, first_tiles = 0;
};
Hints hints_of(const Grid& solution) {
    Hints h;
    while (show_me() == 1) {
        if (++h.count == 1) {
            h.first = hint_cell;
            h.first_digit = solution[h.first.r][h.first.c];
            h.first_tiles = stack_count[h.first_digit] + 1;
        }
        h.last = hint_cell;
    }
    h.last_digit = solution[h.last.r][h.last.c];
    return h;
}

using QuadrellScenario = test_support::Test;

// The keys and mouse presses every game shares, and the ways out.
TEST_F(QuadrellScenario, StandardKeysAndWaysOut) {
    test_support::expect_standard_handling(
        {quadrell::main_program, "Quadrell", "2.0", 50, 20, 580, 400, 300});
}

}  // namespace

TEST_F(QuadrellScenario, ANewGameIsShown) {
    headless::queue_random(plain_game(3));
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(headless::window_title(), "Quadrell");
    EXPECT_EQ(headless::display().width, 800);
    EXPECT_EQ(headless::display().height, 600);
    EXPECT_EQ(headless::tick_timer_rate(), 50);
    load_stored_puzzle(3);
    const Grid stored = current_board();
    const auto& f = headless::last_frame();
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            ASSERT_EQ(board_digits[r][c], stored[r][c]);
            // Given tiles are light; empty wells are dark.
            const Rgb face = pixel(f, face_x(c), face_y(r));
            if (stored[r][c])
                EXPECT_GT(face.r, 180) << r << "," << c;
            else
                EXPECT_LT(face.r, 90) << r << "," << c;
        }
    EXPECT_TRUE(nine_of_each_digit());
    const Rgb stack_tile = pixel(f, stack_tile_x(1) + 8, stack_y(1) + 8);
    EXPECT_GT(stack_tile.b, stack_tile.r) << "the player's tiles are drawn in their own colour";
    EXPECT_EQ(button_is_active("help"), 1);
    EXPECT_EQ(button_is_active("new"), 0);
    EXPECT_FALSE(same(pixel(f, help_x, help_y), {40, 40, 40})) << "\"help me!\" is shown";
}

TEST_F(QuadrellScenario, ATileCarriedToAForcedCellIsAccepted) {
    const Grid solution = solution_of(1);
    ASSERT_EQ(show_me(), 1);
    const rc_type cell = hint_cell;
    const int d = solution[cell.r][cell.c];
    const int tiles = stack_count[d] + 1;

    headless::queue_random(plain_game(1));
    headless::wait(100);
    click_stack(d, tiles);
    headless::wait(100);
    headless::move(cell_x(cell.c) + 20, cell_y(cell.r) + 25);
    headless::wait(100);
    headless::click(cell_x(cell.c) + 30, cell_y(cell.r) + 30);
    headless::wait(1000);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(board_digits[cell.r][cell.c], d);
    EXPECT_EQ(given_cells[cell.r][cell.c], 0);
    EXPECT_EQ(held_digit, 0);
    EXPECT_EQ(stack_count[d], tiles - 1);
    EXPECT_EQ(display_state, display_normal);
    EXPECT_TRUE(nine_of_each_digit());
    EXPECT_EQ(count_sound("sounds/beep.wav"), 0);
    // The frame before the last shows the glow over the new tile; the last one does not.
    const auto& frames = headless::recent_frames();
    ASSERT_GE(frames.size(), 2u);
    const Rgb glowing = pixel(frames[frames.size() - 2], face_x(cell.c), face_y(cell.r));
    const Rgb plain = pixel(frames.back(), face_x(cell.c), face_y(cell.r));
    EXPECT_GT(glowing.r + glowing.g + glowing.b, plain.r + plain.g + plain.b);
}

TEST_F(QuadrellScenario, TheCarriedTileKeepsTheOffsetAtWhichItWasGrabbed) {
    load_stored_puzzle(1);
    const int d = 5, tiles = stack_count[d];
    const int grab_x = 3, grab_y = 4;   // near the tile's top-left corner
    const int to_x = 500, to_y = 300;

    headless::queue_random(plain_game(1));
    headless::move(300, 590);
    headless::wait(100);
    headless::click(stack_tile_x(tiles) + grab_x, stack_y(d) + grab_y);
    headless::wait(100);
    headless::move(to_x, to_y);
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(held_digit, d);
    EXPECT_EQ(stack_count[d], tiles - 1);
    // The tile shows in place of the pointer, its corner where the stack's top tile had it.
    const auto& frames = headless::recent_frames();
    ASSERT_EQ(frames.size(), 4u);
    const auto& on_stack = frames[0];   // the pointer still far below the stacks
    const auto& carried = frames.back();
    for (const auto& [ox, oy] : {std::pair{grab_x, grab_y}, std::pair{30, 30}, std::pair{1, 58}, std::pair{58, 1}})
        EXPECT_TRUE(same(pixel(carried, to_x - grab_x + ox, to_y - grab_y + oy),
                         pixel(on_stack, stack_tile_x(tiles) + ox, stack_y(d) + oy)))
            << "tile pixel " << ox << "," << oy;
}

// A tile that may not go where it is put stays in the hand with a beep, and the board shows
// why until the pointer moves more than 5 pixels from the refused click: a clash with a given
// tile, or the other places where the digit could go.
TEST_F(QuadrellScenario, ARefusedPlacementIsShownUntilThePointerMovesAway) {
    struct Row {
        const char* what;
        bool (*refused)(int r, int c);                 // the cell and digit to try
        std::pair<int, int> within5, beyond5;          // the two moves, from the click
        // Checks the refused frame against the one before it; marks hold the other places.
        std::function<void(const headless::Frame& before, const headless::Frame& shown, const Grid& marks)> shows;
        bool (*still_shown)(const headless::Frame& f, const Grid& marks);
    };
    const Row rows[] = {
        {"a clash", [](int r, int c) { return digit_fits(r, c) == 0; }, {5, -5}, {6, 0},
         [](const headless::Frame& before, const headless::Frame& shown, const Grid&) {
             rc_type clashing{}, other{};
             for (int r = 1; r <= 9; ++r)
                 for (int c = 1; c <= 9; ++c) {
                     if (conflict_marks[r][c] && !clashing.r) clashing = {r, c};
                     if (given_cells[r][c] && !conflict_marks[r][c] && !other.r) other = {r, c};
                 }
             const Rgb grid = pixel(shown, frame_x, frame_y);
             EXPECT_GT(grid.r, 0);
             EXPECT_EQ(grid.g + grid.b, 0) << "the board is tinted red";
             EXPECT_TRUE(same(pixel(shown, face_x(clashing.c), face_y(clashing.r)),
                              pixel(before, face_x(clashing.c), face_y(clashing.r))))
                 << "the clashing tile stands out in full colour";
             const Rgb tinted = pixel(shown, face_x(other.c), face_y(other.r));
             EXPECT_EQ(tinted.g + tinted.b, 0) << "the other tiles are red";
         },
         [](const headless::Frame& f, const Grid&) { return pixel(f, frame_x, frame_y).g == 0; }},
        {"an unforced placement",
         [](int r, int c) { return digit_fits(r, c) && !only_place(r, c) && !only_digit(r, c); },
         {-5, -5}, {0, -6},
         [](const headless::Frame& before, const headless::Frame& shown, const Grid& places) {
             EXPECT_TRUE(same(pixel(shown, frame_x, frame_y), pixel(before, frame_x, frame_y)))
                 << "the grid is not dimmed";
             for (int r = 1; r <= 9; ++r)
                 for (int c = 1; c <= 9; ++c) {
                     const Rgb p = pixel(shown, face_x(c), face_y(r));
                     if (places[r][c]) {
                         EXPECT_TRUE(same(p, {0, 200, 0})) << "other place " << r << "," << c;
                     } else if (board_digits[r][c]) {
                         EXPECT_LT(p.r, 100) << "dimmed tile " << r << "," << c;
                     }
                 }
         },
         [](const headless::Frame& f, const Grid& places) {
             for (int i = 0; i < 81; ++i)
                 if (places[i / 9 + 1][i % 9 + 1])
                     return same(pixel(f, face_x(i % 9 + 1), face_y(i / 9 + 1)), {0, 200, 0});
             return false;
         }},
    };
    for (const Row& row : rows) {
        load_stored_puzzle(1);
        const auto [cell, d] = first_empty_cell_where(row.refused);
        ASSERT_GT(d, 0) << row.what;
        const Grid places = marks(alternative_marks);
        const int tiles = stack_count[d];
        const int x = cell_x(cell.c) + 30, y = cell_y(cell.r) + 30;

        headless::reset();
        headless::queue_random(plain_game(1));
        headless::wait(100);
        click_stack(d, tiles);
        headless::wait(100);
        headless::click(x, y);
        headless::wait(100);
        headless::move(x + row.within5.first, y + row.within5.second);
        headless::wait(100);
        headless::move(x + row.beyond5.first, y + row.beyond5.second);
        headless::wait(100);
        ASSERT_EQ(play_again().ending, headless::Ending::script_used_up) << row.what;

        EXPECT_EQ(held_digit, d) << row.what << ": a refused tile stays in the hand";
        EXPECT_EQ(board_digits[cell.r][cell.c], 0) << row.what;
        EXPECT_EQ(count_sound("sounds/beep.wav"), 1) << row.what;
        EXPECT_EQ(display_state, display_normal) << row.what;
        EXPECT_EQ(marks(alternative_marks), places) << row.what;
        const auto& frames = headless::recent_frames();
        ASSERT_EQ(frames.size(), 4u) << row.what;
        const auto &before = frames[0], &refused = frames[1], &moved5 = frames[2], &moved6 = frames[3];
        SCOPED_TRACE(row.what);
        row.shows(before, refused, places);
        EXPECT_TRUE(row.still_shown(refused, places));
        EXPECT_TRUE(row.still_shown(moved5, places)) << "5 pixels keep the display";
        EXPECT_FALSE(row.still_shown(moved6, places)) << "6 pixels end it";
        EXPECT_TRUE(same(pixel(moved6, frame_x, frame_y), pixel(before, frame_x, frame_y)));
        // The stacks keep their colours, and the buttons are not drawn while it shows.
        const int s = d % 9 + 1;
        EXPECT_TRUE(same(pixel(refused, stack_tile_x(1) + 8, stack_y(s) + 30),
                         pixel(before, stack_tile_x(1) + 8, stack_y(s) + 30)));
        EXPECT_FALSE(same(pixel(before, help_x, help_y), {40, 40, 40}));
        EXPECT_TRUE(same(pixel(refused, help_x, help_y), {40, 40, 40}));
        EXPECT_FALSE(same(pixel(moved6, help_x, help_y), {40, 40, 40}));
    }
}

TEST_F(QuadrellScenario, F10FillsTheBoardSilently) {
    const Grid solution = solution_of(1);
    headless::queue_random(plain_game(1));
    headless::key(KeyF10);
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(current_board(), solution);
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(stack_count[d], 0);
    EXPECT_TRUE(headless::sounds_started().empty()) << "no sound, no win sequence";
    EXPECT_EQ(button_is_active("new"), 1);
    EXPECT_EQ(button_is_active("help"), 0);
    EXPECT_EQ(status_message, "");
    EXPECT_EQ(hint_cell.r, 0);
    // One step each 200 ms, and no four-second pause of a win.
    EXPECT_GE(headless::now(), 53 * 200);
    EXPECT_LT(headless::now(), 53 * 200 + 4000);
    EXPECT_FALSE(same(pixel(headless::last_frame(), help_x, help_y), {40, 40, 40})) << "\"new game\" is shown";
}

TEST_F(QuadrellScenario, ASpacePressedBeforeF10StopsTheSolveAfterOneStep) {
    headless::queue_random(plain_game(1));
    headless::key(KeySpace);
    headless::wait(100);
    headless::key(KeyF10);
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);

    const int placed = player_tiles_on_board();
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(button_is_active("help"), 1);
}

TEST_F(QuadrellScenario, ASpacePressedDuringTheSolveStopsIt) {
    headless::queue_random(plain_game(1));
    headless::key(KeyF10);
    headless::wait(1100);
    headless::key(KeySpace);
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);

    const int placed = player_tiles_on_board();
    // Each step takes at least 200 ms, and the Space is seen at the end of the step it falls in.
    EXPECT_GT(placed, 1);
    EXPECT_LE(placed, 1100 / 200 + 1);
    EXPECT_EQ(hint_cell.r, 0);
    EXPECT_EQ(status_message, "");
    EXPECT_EQ(button_is_active("help"), 1);
    EXPECT_EQ(button_is_active("new"), 0);
}

TEST_F(QuadrellScenario, F10WithATileInTheHandNeverCompletesTheBoard) {
    load_stored_puzzle(1);
    const int d = 5, tiles = stack_count[d];

    headless::queue_random(plain_game(1));
    headless::wait(100);
    click_stack(d, tiles);
    headless::wait(100);
    headless::key(KeyF10);
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);

    EXPECT_EQ(held_digit, d) << "the solve leaves the hand alone";
    EXPECT_TRUE(nine_of_each_digit());
    int empty = 0;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) empty += board_digits[r][c] == 0;
    EXPECT_GE(empty, 1);
    EXPECT_EQ(hint_cell.r, 0);
    EXPECT_TRUE(headless::sounds_started().empty());
    bool stacks_empty = true;
    for (int k = 1; k <= 9; ++k) stacks_empty = stacks_empty && stack_count[k] == 0;
    // It ends either on empty stacks, which count as a finished game, or with the failure.
    if (stacks_empty) {
        EXPECT_EQ(empty, 1);
        EXPECT_EQ(status_message, "");
        EXPECT_EQ(button_is_active("new"), 1);
        EXPECT_EQ(button_is_active("help"), 0);
    } else {
        EXPECT_EQ(status_message, "Unable to solve - please try a new puzzle");
        EXPECT_EQ(button_is_active("new"), 0);
        EXPECT_EQ(button_is_active("help"), 1);
    }
}

// Puzzle 2 solved hint by hint with "help me!", the last hint left to the player or taken
// too; each row ends the game its own way.
TEST_F(QuadrellScenario, EndingsAfterTheHintsFillTheBoard) {
    const Grid solution = solution_of(2);
    const Hints h = hints_of(solution);
    const int hints = h.count, last_digit = h.last_digit;
    const rc_type last = h.last;

    struct Row {
        const char* what;
        bool last_hint_too;
        std::function<void()> ending;   // the script after the hints
        bool won;
        std::string status;
        int new_active;
    };
    const Row rows[] = {
        {"the player lays the last tile", false,
         [&] {
             click_stack(last_digit, 1);
             headless::wait(100);
             headless::click(cell_x(last.c) + 30, cell_y(last.r) + 30);
         },
         true, "", 1},
        {"a Space stops the solve on the last cell, before the end test", false,
         [] {
             headless::key(KeySpace);
             headless::key(KeyF10);
             headless::wait(200);
         },
         false, "", 0},
        {"F10 after the last hint gives up; the end test then runs", true,
         [] { headless::key(KeyF10); }, false, "Unable to solve - please try a new puzzle", 1},
        {"replacing a hint's tile wins", true,
         [&] {
             headless::click(cell_x(last.c) + 30, cell_y(last.r) + 30);   // picked up
             headless::wait(100);
             headless::click(cell_x(last.c) + 30, cell_y(last.r) + 30);   // and put down again
         },
         true, "", 1},
    };
    headless::Frame bare_board;
    for (const Row& row : rows) {
        headless::reset();
        headless::queue_random(plain_game(2));
        const int clicks = row.last_hint_too ? hints : hints - 1;
        for (int i = 0; i < clicks; ++i) {
            headless::wait(600);
            headless::click(help_x, help_y);
        }
        headless::wait(600);
        row.ending();
        headless::wait(100);
        ASSERT_EQ(play_again().ending, headless::Ending::script_used_up) << row.what;

        EXPECT_EQ(current_board(), solution) << row.what;
        EXPECT_EQ(held_digit, 0) << row.what;
        EXPECT_EQ(status_message, row.status) << row.what;
        EXPECT_EQ(button_is_active("new"), row.new_active) << row.what;
        EXPECT_EQ(button_is_active("help"), 1 - row.new_active) << row.what;
        const auto sounds = headless::sounds_started();
        EXPECT_EQ(count_sound("sounds/click.wav"), clicks) << row.what;
        EXPECT_EQ(count_sound("sounds/beep.wav"), 0) << row.what;
        EXPECT_EQ(count_sound("sounds/magic.wav"), row.won ? 1 : 0) << row.what;
        if (row.won) {
            EXPECT_EQ(sounds.back(), "sounds/magic.wav") << row.what;
            EXPECT_EQ(given_cells[last.r][last.c], 0) << row.what << ": the player's tile";
            // The frame before the last is the celebration's: the whole screen tinted dark blue.
            const auto& frames = headless::recent_frames();
            ASSERT_GE(frames.size(), 2u) << row.what;
            const Rgb tint = pixel(frames[frames.size() - 2], frame_x, frame_y);
            EXPECT_EQ(tint.r + tint.g, 0) << row.what;
            EXPECT_GT(tint.b, 0) << row.what;
        }
        // The status line shows in its box centred on the screen, blue rimmed cyan at half
        // opacity over the finished board, which a row without a status shows bare.
        const headless::Frame& f = headless::last_frame();
        if (row.status.empty()) {
            if (bare_board.pixels.empty()) bare_board = f;
            continue;
        }
        ASSERT_FALSE(bare_board.pixels.empty());
        SelectFont(font24);
        const int left = 400 - MeasureTextWidth(row.status) / 2 - 12;
        auto half_over = [](Rgb under, Rgb over) {
            return Rgb{(under.r + over.r) / 2, (under.g + over.g) / 2, (under.b + over.b) / 2};
        };
        auto near = [](Rgb a, Rgb b) {
            return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
        };
        for (int y : {300 - 20, 300 + 20}) {
            const Rgb under = pixel(bare_board, left, y);
            const Rgb rim = half_over(under, {64, 64, 255});
            EXPECT_TRUE(same(pixel(f, left - 1, y), pixel(bare_board, left - 1, y))) << row.what << ": left of the box";
            EXPECT_TRUE(near(pixel(f, left, y), rim)) << row.what << ": the box's rim at row " << y;
            EXPECT_TRUE(near(pixel(f, left + 2, y), half_over(half_over(pixel(bare_board, left + 2, y), {64, 64, 255}), {0, 255, 255})))
                << row.what << ": the box's inside at row " << y;
        }
    }
}

// A close request ends the program at once in every pause and animation.
TEST_F(QuadrellScenario, ACloseRequestEndsEveryPauseAtOnce) {
    const Grid solution = solution_of(2);
    const Hints h = hints_of(solution);
    // Puzzle 2 hinted up to its last cell, the player lays the last tile: the win, at the
    // time given. The celebration says "WELL DONE!" for about five seconds, then the game
    // pauses four more.
    auto up_to_the_win = [h] {
        for (int i = 0; i < h.count - 1; ++i) {
            headless::wait(600);
            headless::click(help_x, help_y);
        }
        headless::wait(600);
        click_stack(h.last_digit, 1);
        headless::wait(100);
        headless::click(cell_x(h.last.c) + 30, cell_y(h.last.r) + 30);
        return 600 * h.count + 100;
    };
    struct Row {
        const char* what;
        std::function<int()> script;   // the input up to the close request; gives its time
    };
    const Row rows[] = {
        {"a button's pressed look",
         [] {
             headless::wait(100);
             headless::click(help_x, help_y);
             headless::wait(200);
             return 300;
         }},
        {"the glow of a tile laid",
         [h] {
             click_stack(h.first_digit, h.first_tiles);
             headless::wait(100);
             headless::click(cell_x(h.first.c) + 30, cell_y(h.first.r) + 30);
             headless::wait(100);
             return 200;
         }},
        {"F10's solve",
         [] {
             headless::key(KeyF10);
             headless::wait(1100);
             return 1100;
         }},
        {"the celebration of the win",
         [&] {
             const int won = up_to_the_win();
             headless::wait(1000);
             return won + 1000;
         }},
        {"the pause after the celebration",
         [&] {
             const int won = up_to_the_win();
             headless::wait(6000);
             return won + 6000;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        headless::reset();
        headless::queue_random(plain_game(2));
        headless::queue_random({1});   // the celebration's word
        const int close_at = row.script();
        headless::close_request();
        test_support::expect_ended_by(play_again(), close_at);
    }
}

TEST_F(QuadrellScenario, TheHintIsFramedUntilTheNextMousePress) {
    headless::queue_random(plain_game(1));
    headless::click(help_x, help_y);
    headless::wait(600);
    headless::click(help_x + 300, help_y, 2);  // a right click
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);

    int placed = 0;
    rc_type cell{};
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (board_digits[r][c] && !given_cells[r][c]) ++placed, cell = {r, c};
    ASSERT_EQ(placed, 1);
    EXPECT_EQ(hint_cell.r, 0);
    EXPECT_EQ(held_digit, 0);
    // Before the right click: a green line around a black band around the tile; after: neither.
    const auto& frames = headless::recent_frames();
    ASSERT_GE(frames.size(), 2u);
    const int x = cell_x(cell.c), y = cell_y(cell.r) + 30;
    const auto& framed = frames[frames.size() - 2];
    EXPECT_TRUE(same(pixel(framed, x - 8, y), {0, 255, 0}));
    EXPECT_TRUE(same(pixel(framed, x - 3, y), {0, 0, 0}));
    EXPECT_TRUE(same(pixel(framed, x + 1, y), {0, 255, 0}));
    EXPECT_FALSE(same(pixel(frames.back(), x - 8, y), {0, 255, 0}));
    EXPECT_FALSE(same(pixel(frames.back(), x - 3, y), {0, 0, 0}));
}

TEST_F(QuadrellScenario, NewGameStartsAnotherPuzzle) {
    std::vector<int> draws = plain_game(1);
    const std::vector<int> second = plain_game(4);
    draws.insert(draws.end(), second.begin(), second.end());
    headless::queue_random(draws);
    headless::key(KeyF10);
    headless::wait(20000);
    headless::click(help_x, help_y);
    headless::wait(100);
    ASSERT_EQ(play().ending, headless::Ending::script_used_up);

    const Grid shown = current_board();
    int stacks[10];
    std::copy(std::begin(stack_count), std::end(stack_count), stacks);
    EXPECT_EQ(held_digit, 0);
    EXPECT_EQ(display_state, display_normal);
    load_stored_puzzle(4);
    EXPECT_EQ(shown, current_board());
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(stacks[d], stack_count[d]) << "stack " << d;
    EXPECT_EQ(headless::sounds_started(), std::vector<std::string>{"sounds/click.wav"});
    EXPECT_EQ(button_is_active("help"), 1);
    EXPECT_EQ(button_is_active("new"), 0);
    // After the pressed button the finished board is shown once more, then the new one.
    const auto& frames = headless::recent_frames();
    ASSERT_EQ(frames.size(), 4u);
    const auto &pressed = frames[1], &again = frames[2], &next = frames[3];
    EXPECT_TRUE(same(pixel(pressed, 70, 567), {96, 96, 96}));
    EXPECT_FALSE(same(pixel(again, 70, 567), {96, 96, 96}));
    rc_type cell{};
    for (int i = 0; i < 81 && !cell.r; ++i)
        if (shown[i / 9 + 1][i % 9 + 1] == 0) cell = {i / 9 + 1, i % 9 + 1};
    ASSERT_GT(cell.r, 0);
    const Rgb old_face = pixel(again, face_x(cell.c), face_y(cell.r));
    const Rgb new_face = pixel(next, face_x(cell.c), face_y(cell.r));
    EXPECT_GT(old_face.r + old_face.g + old_face.b, 400) << "the old board's tile";
    EXPECT_LT(new_face.r + new_face.g + new_face.b, 200) << "the new board's empty cell";
}

TEST_F(QuadrellScenario, TheExitButtonEndsTheProgram) {
    headless::click(20, 580);
    const auto result = play();
    EXPECT_EQ(result.ending, headless::Ending::exited);
    EXPECT_EQ(count_sound("sounds/click.wav"), 1);
}
