// Glyphen's screens: a fresh round, a round under way with the last placement's words listed,
// the pause after that placement, a full grid that scored, and the help panel.
#include "gallery.h"
#include "glyphen.h"

#include <string>
#include <vector>

namespace {

struct Placement {
    int row, col;
    char letter;
};

// S T O N, S A L T down, L A T E across, then the E that makes "stone", "tone" and "one".
const std::vector<Placement> round_under_way = {
    {1, 1, 'S'}, {1, 2, 'T'}, {1, 3, 'O'}, {1, 4, 'N'}, {2, 1, 'A'}, {3, 1, 'L'},
    {4, 1, 'T'}, {3, 2, 'A'}, {3, 3, 'T'}, {3, 4, 'E'}, {1, 5, 'E'},
};

void click_cell(int row, int col) {
    headless::click(glyphen::grid_x + 90 * (col - 1) + 45, glyphen::grid_y + 90 * (row - 1) + 45);
    headless::wait(700);
}

// A full grid that scored: row by row HEARTS, ASTERN, STARES, PARENT, TRENDS, STARTS, the last
// S making "starts", "tarts" and "arts".
const std::vector<Placement> full_grid = [] {
    const char* rows[] = {"HEARTS", "ASTERN", "STARES", "PARENT", "TRENDS", "STARTS"};
    std::vector<Placement> placements;
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c) placements.push_back({r, c, rows[r - 1][c - 1]});
    return placements;
}();

// Deals the letters of the placements (the one after them is R) and makes them.
void place(const std::vector<Placement>& placements) {
    std::vector<int> draws;
    const std::string bag = glyphen::letter_bag;
    for (const Placement& p : placements) draws.push_back(static_cast<int>(bag.find(p.letter)) + 1);
    draws.push_back(static_cast<int>(bag.find('R')) + 1);
    headless::queue_random(draws);
    headless::wait(300);
    for (const Placement& p : placements) click_cell(p.row, p.col);
}

void place_round_under_way() { place(round_under_way); }

void move_pointer_aside() {
    headless::move(760, 420);
    headless::wait(100);
}

void play_round_under_way() {
    place_round_under_way();
    move_pointer_aside();
}

}  // namespace

int main(int argc, char** argv) {
    return gallery::run(
        "glyphen", glyphen::main_program,
        {
            {"first", [] { headless::wait(300); headless::move(400, 300); headless::wait(300); }, {}},
            {"under-way", play_round_under_way, {}},
            {"pause", place_round_under_way,
             // The frame shown during the last placement's pause, before the loop's next one.
             [] {
                 const auto& frames = headless::recent_frames();
                 return frames.size() >= 2 ? frames[frames.size() - 2] : frames.front();
             }},
            {"full",
             [] {
                 place(full_grid);
                 move_pointer_aside();
             },
             {}},
            {"help",
             [] {
                 place_round_under_way();
                 headless::click(693, 505);
                 headless::wait(700);
                 move_pointer_aside();
             },
             {}},
        },
        argc, argv);
}
