// Fitwell's scripted states for the tests and the screen gallery: a 6 x 8 jigsaw laid out in
// memory without its pictures, the draws that make a load keep the pile in piece order, and
// scripts that carry pieces of the first jigsaw from the places a first run has shown.
#pragma once

#include "fitwell.h"
#include "headless.h"

#include <array>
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

// The first jigsaw in the chooser, its pile in piece order.
inline void choose_first_jigsaw() {
    headless::queue_random(pile_in_order());
    headless::wait(200);
    headless::click(247, 186);
    headless::wait(300);
}

inline headless::RunResult run_game() {
    return headless::run([] {
        StartRuntimeModule();
        fitwell::main_program();
    });
}

// Where each piece lies in its tray and its home, learnt from a run that lays the same pile;
// learn_the_trays leaves the machine reset with the first jigsaw chosen again.
struct Place {
    int x, y, x0, y0;
};
inline std::array<Place, fitwell::max_pieces + 1> places;

inline void learn_the_trays() {
    headless::reset();
    choose_first_jigsaw();
    run_game();
    for (int k = 1; k <= fitwell::max_pieces; ++k) {
        const fitwell::piece_type& p = fitwell::pieces[k];
        places[k] = {p.x, p.y, p.x0, p.y0};
    }
    headless::reset();
    choose_first_jigsaw();
}

inline void pick_up(int k) {
    headless::click(places[k].x, places[k].y);
    headless::wait(60);
}
inline void carry_to(int x, int y) {
    headless::move(x, y);
    headless::wait(60);
}
inline void put_down(int x, int y) {
    headless::click(x, y);
    headless::wait(60);
}
// Piece k carried from its tray and put down with its centre at (x, y), or at home.
inline void move_piece(int k, int x, int y) {
    pick_up(k);
    carry_to(x, y);
    put_down(x, y);
}
inline void put_home(int k) { move_piece(k, places[k].x0, places[k].y0); }

}  // namespace fitwell_test
