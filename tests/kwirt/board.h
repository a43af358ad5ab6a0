// The board as Kwirt's loaded pieces cover it and show it, read back from the headless screen.
#pragma once

#include "headless.h"
#include "kwirt.h"

#include <cstdint>
#include <vector>

namespace kwirt_board {

// How many of the loaded puzzle's pieces, drawn as the game draws them at their targets, cover
// each pixel of the board.
inline std::vector<int> board_cover() {
    std::vector<int> cover(size_t(320) * 320);
    for (int k = 1; k <= kwirt::piece_count; ++k) {
        const kwirt::piece_type& piece = kwirt::pieces[k];
        SetClearColor(255, 0, 255);
        ClearScreen();
        SetBlendMode(BlendMasked);
        DrawImageFrame(piece.img, piece.x0, piece.y0, 0);
        const int w = GetImageWidth(piece.img), h = GetImageHeight(piece.img);
        for (int y = piece.y0; y < piece.y0 + h && y < 600; ++y)
            for (int x = piece.x0; x < piece.x0 + w && x < 800; ++x) {
                if ((headless::back_buffer_pixel(x, y) & 0xFFFFFF) == 0xFF00FF) continue;
                const int bx = x - kwirt::board_x, by = y - kwirt::board_y;
                if (bx < 0 || by < 0 || bx >= 320 || by >= 320) {
                    cover[0] += 1000;   // spills off the board: can never cover it exactly once
                    continue;
                }
                ++cover[size_t(by) * 320 + bx];
            }
    }
    SetClearColor(0, 0, 0);
    return cover;
}

// The board with every piece of the loaded puzzle drawn on its target, 0xRRGGBB row by row.
inline std::vector<std::uint32_t> finished_board() {
    SetClearColor(255, 0, 255);
    ClearScreen();
    SetBlendMode(BlendMasked);
    for (int k = 1; k <= kwirt::piece_count; ++k)
        DrawImageFrame(kwirt::pieces[k].img, kwirt::pieces[k].x0, kwirt::pieces[k].y0, 0);
    std::vector<std::uint32_t> board;
    for (int y = kwirt::board_y; y < kwirt::board_y + 320; ++y)
        for (int x = kwirt::board_x; x < kwirt::board_x + 320; ++x)
            board.push_back(headless::back_buffer_pixel(x, y) & 0xFFFFFF);
    SetClearColor(0, 0, 0);
    return board;
}

}  // namespace kwirt_board
