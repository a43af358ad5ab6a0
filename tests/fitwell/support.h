// Fitwell's test fixtures: a 6 x 8 jigsaw laid out in memory without its pictures, and the draws
// that make a load keep the pile in piece order.
#pragma once

#include "fitwell.h"
#include "headless.h"

#include <string>
#include <vector>

namespace fitwell_test {

// Home of piece (r, c) on a 64-pixel grid over the picture area.
inline int home_x(int c) { return fitwell::area_x + 32 + 64 * (c - 1); }
inline int home_y(int r) { return fitwell::area_y + 32 + 64 * (r - 1); }

// The 6 x 8 grid of a load: neighbours linked, every piece loose and far from fitting any other
// (each lies 100 pixels further right of home than the one before), the pile in piece order.
inline void lay_grid() {
    using namespace fitwell;
    grid_rows = 6;
    grid_cols = 8;
    piece_count = 48;
    snap_tolerance = (370 - piece_count) / 7;
    next_group = 0;
    carried_piece = 0;
    sparkles = NewObjectList<sparkle_type>();
    for (int r = 1; r <= grid_rows; ++r)
        for (int c = 1; c <= grid_cols; ++c) {
            const int k = piece_number_at(r, c);
            piece_type& p = pieces[k];
            p = piece_type{};
            p.x0 = home_x(c);
            p.y0 = home_y(r);
            p.x = p.x0 + 100 * k;
            p.y = p.y0;
            p.n = piece_number_at(r - 1, c);
            p.e = piece_number_at(r, c + 1);
            p.w = piece_number_at(r, c - 1);
            p.s = piece_number_at(r + 1, c);
            stacking_order[k] = k;
        }
}

// Piece k put with its centre off home by (dx, dy).
inline void put(int k, int dx, int dy) {
    fitwell::pieces[k].x = fitwell::pieces[k].x0 + dx;
    fitwell::pieces[k].y = fitwell::pieces[k].y0 + dy;
}

// The load's draws that leave the pile in piece order (each swap a slot with itself) and
// scatter every piece to one place before the trays take them.
inline std::vector<int> pile_in_order() {
    std::vector<int> draws(2000, 1);
    for (int k = 1; k <= fitwell::max_pieces; ++k) {
        draws.push_back(400);
        draws.push_back(300);
    }
    return draws;
}

inline int count_sound(const std::string& name) {
    int n = 0;
    for (const std::string& s : headless::sounds_started()) n += s.find(name) != std::string::npos;
    return n;
}

}  // namespace fitwell_test
