// Kwirt's tables, shared by the game and the asset tool that draws its pictures: the board,
// the pieces' sizes, and for every puzzle where each piece belongs and how it is turned.
#pragma once

namespace kwirt {

constexpr int piece_count = 10;
constexpr int puzzle_count = 10;
constexpr int cell_size = 40;
constexpr int board_cells = 8;
constexpr int glow_dx = 20, glow_dy = 20;     // how far a glow reaches left of and above its piece

// The width and height of each piece's stored picture (before any turn), which the scatter
// and the layout of the screen were made for.
constexpr int piece_sizes[piece_count + 1][2] = {
    {}, {160, 80}, {120, 200}, {80, 200}, {120, 80}, {160, 120},
    {120, 120}, {160, 120}, {80, 160}, {120, 120}, {80, 120}};

// For each puzzle 1..10 and piece 1..10: column, row of the board cell where the picture's
// top-left corner belongs. Exactly one piece per puzzle has (0, 0) and starts there.
inline constexpr int position_table[puzzle_count + 1][piece_count + 1][2] = {
    {},
    {{}, {2, 0}, {1, 0}, {0, 0}, {5, 5}, {4, 5}, {4, 2}, {0, 5}, {2, 3}, {5, 3}, {6, 0}},
    {{}, {6, 2}, {3, 1}, {3, 0}, {1, 5}, {0, 4}, {3, 4}, {0, 0}, {1, 2}, {2, 5}, {5, 6}},
    {{}, {2, 6}, {4, 3}, {6, 3}, {0, 1}, {0, 0}, {1, 3}, {4, 0}, {4, 1}, {0, 2}, {0, 5}},
    {{}, {0, 2}, {0, 4}, {0, 6}, {5, 0}, {5, 0}, {2, 1}, {5, 4}, {3, 4}, {3, 0}, {0, 0}},
    {{}, {6, 4}, {0, 0}, {1, 0}, {5, 2}, {3, 4}, {0, 5}, {3, 1}, {0, 3}, {2, 5}, {5, 0}},
    {{}, {0, 6}, {3, 0}, {6, 1}, {4, 5}, {0, 3}, {0, 0}, {4, 3}, {1, 0}, {0, 2}, {6, 5}},
    {{}, {0, 0}, {5, 3}, {2, 6}, {0, 4}, {2, 0}, {5, 0}, {1, 4}, {6, 1}, {3, 0}, {0, 6}},
    {{}, {6, 4}, {3, 3}, {2, 1}, {3, 6}, {4, 0}, {0, 5}, {1, 4}, {0, 0}, {2, 2}, {0, 2}},
    {{}, {0, 3}, {2, 1}, {6, 3}, {2, 0}, {4, 0}, {0, 5}, {3, 4}, {5, 2}, {0, 0}, {2, 4}},
    {{}, {0, 3}, {2, 1}, {6, 3}, {0, 0}, {4, 0}, {0, 5}, {3, 4}, {5, 2}, {1, 0}, {2, 4}},
};

// For each puzzle 5..10 and piece 1..10: the turn-or-mirror code (rows 0..4 unused).
inline constexpr int transform_table[puzzle_count + 1][piece_count + 1] = {
    {}, {}, {}, {}, {},
    {0, 1, 0, 1, 2, 5, 3, 0, 2, 0, 1},
    {0, 0, 1, 2, 3, 4, 0, 1, 3, 1, 2},
    {0, 1, 0, 3, 0, 7, 1, 2, 0, 2, 3},
    {0, 1, 1, 5, 4, 2, 3, 0, 1, 0, 4},
    {0, 1, 1, 4, 3, 2, 2, 3, 2, 3, 7},
    {0, 1, 1, 4, 1, 2, 2, 3, 2, 1, 7},
};

}  // namespace kwirt
