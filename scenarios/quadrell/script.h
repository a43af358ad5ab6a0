// Quadrell script steps for the headless machine that the tests and the screen gallery share:
// the draws that deal a stored puzzle as it is stored, boards written as text loaded into the
// game's globals to plan a script with the game's own rules, and the clicks on stacks and on
// "help me!".
#pragma once

#include "headless.h"
#include "quadrell.h"

#include <string>
#include <string_view>
#include <vector>

namespace quadrell_script {

// The random draws that make the next new game show stored puzzle p as it is stored: the
// symbol shuffle swaps 1 with 1, and every disguise step swaps row 1 with itself.
inline std::vector<int> plain_game(int p) {
    std::vector<int> draws{p};
    draws.insert(draws.end(), 100, 1);
    for (int step = 0; step < 5; ++step) draws.insert(draws.end(), {1, 1, 1, 1});
    return draws;
}

// 81 characters, row by row: '.' an empty cell, '1'..'9' a given digit, 'a'..'i' a placed
// (player's) digit 1..9. Spaces and line breaks are skipped. Stacks hold what the board lacks.
inline void load_board(std::string_view text) {
    using namespace quadrell;
    int n = 0;
    for (int d = 1; d <= 9; ++d) stack_count[d] = 9;
    for (char ch : text) {
        if (ch == ' ' || ch == '\n') continue;
        const int r = n / 9 + 1, c = n % 9 + 1;
        ++n;
        int digit = 0, given = 0;
        if (ch >= '1' && ch <= '9') digit = ch - '0', given = 1;
        if (ch >= 'a' && ch <= 'i') digit = ch - 'a' + 1;
        board_digits[r][c] = digit;
        given_cells[r][c] = given;
        if (digit) stack_count[digit] -= 1;
    }
    held_digit = 0;
    hint_cell = {};
    glow_cell = {};
    display_state = display_normal;
    clear_conflicts();
    clear_alternatives();
    for (int d = 1; d <= 9; ++d) symbol_map[d] = d;
}

// Stored puzzle p as a new game shows it after plain_game(p).
inline void load_stored_puzzle(int p) {
    std::string text;
    for (int i = 0; i < 81; ++i) text += quadrell::number_puzzles[p][i] ? char('0' + quadrell::number_puzzles[p][i]) : '.';
    load_board(text);
}

// A press on digit d's top tile while its stack holds `tiles`.
inline void click_stack(int d, int tiles) {
    headless::click(quadrell::stack_tile_x(tiles) + 30, quadrell::stack_y(d) + 30);
}

constexpr int help_x = 90, help_y = 580;   // "help me!" and "new game" share this place

}  // namespace quadrell_script
