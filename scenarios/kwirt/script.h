// Kwirt scripts for the headless machine: a puzzle with a known scatter, the clicks that carry
// a piece from where it was scattered, and the sounds the game started.
#pragma once

#include "headless.h"
#include "kwirt.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kwirt_script {

using kwirt::board_x;
using kwirt::board_y;
using kwirt::cell_size;

inline int orientation(int puzzle, int k) {
    if (puzzle >= 2 && puzzle <= 4) return puzzle - 1;
    return puzzle >= 5 ? kwirt::transform_table[puzzle][k] : 0;
}

// Piece k's picture in a puzzle: its size, and a point inside the cell its stored top-left
// cell (part of every piece) is turned or mirrored to.
struct Shape {
    int w, h, grip_x, grip_y;
};
inline Shape shape(int puzzle, int k) {
    const int code = orientation(puzzle, k);
    const bool swap = code == 1 || code == 3 || code == 5 || code == 7;
    const int w = kwirt::piece_sizes[k][swap ? 1 : 0], h = kwirt::piece_sizes[k][swap ? 0 : 1];
    const bool right = code == 1 || code == 2 || code == 4 || code == 7;
    const bool bottom = code == 2 || code == 3 || code == 6 || code == 7;
    return {w, h, right ? w - cell_size / 2 : cell_size / 2, bottom ? h - cell_size / 2 : cell_size / 2};
}

struct Corner {
    int x = 0, y = 0;
};
inline Corner target(int puzzle, int k) {
    return {board_x + cell_size * kwirt::position_table[puzzle][k][0],
            board_y + cell_size * kwirt::position_table[puzzle][k][1]};
}

// Queues the draws of a start on the puzzle: odd pieces left of the board, even ones right of
// it, stacked down each side. Gives where each piece lies.
struct Scatter {
    Corner at[kwirt::piece_count + 1];
};
inline Scatter queue_puzzle(int puzzle) {
    Scatter s{};
    std::vector<int> draws{puzzle};
    for (int k = 1; k <= kwirt::piece_count; ++k) {
        const Shape p = shape(puzzle, k);
        const int slot = (k - 1) / 2;
        Corner& c = s.at[k];
        if (k % 2 == 1) {
            c = {std::min(15 + (slot % 2) * 20, 225 - p.w), std::min(185 + slot * 70, 585 - p.h)};
            draws.insert(draws.end(), {1, c.x, c.y});
        } else {
            c = {std::min(575 + (slot % 2) * 20, 785 - p.w), std::min(15 + slot * 100, 585 - p.h)};
            draws.insert(draws.end(), {2, c.x, c.y});
        }
    }
    headless::queue_random(draws);
    return s;
}

// How many sounds whose path holds the name have started.
inline void click_at(int x, int y) {
    headless::click(x, y);
    headless::wait(50);
}

// Picks piece k up where it lies and drops it with its corner at (x, y); the glow, if any, has
// ended before the next step.
inline void carry(int puzzle, Corner from, int k, Corner to) {
    const Shape p = shape(puzzle, k);
    click_at(from.x + p.grip_x, from.y + p.grip_y);
    headless::move(to.x + p.grip_x, to.y + p.grip_y);
    headless::wait(50);
    click_at(to.x + p.grip_x, to.y + p.grip_y);
    headless::wait(600);
}

}  // namespace kwirt_script
