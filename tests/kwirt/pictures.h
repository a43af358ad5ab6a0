// Reading Kwirt's pictures back from the headless screen: a picture's opacity pixel by pixel,
// and a board with the loaded puzzle's pieces on their targets.
#pragma once

#include "headless.h"
#include "kwirt.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kwirt_pictures {

inline int red(std::uint32_t p) { return (p >> 16) & 255; }
inline int green(std::uint32_t p) { return (p >> 8) & 255; }
inline int blue(std::uint32_t p) { return p & 255; }

// A picture drawn translucent over black and over white at the top-left corner: where both
// agree the pixel is opaque, where both show the ground it is transparent.
struct Readback {
    int w = 0, h = 0;
    std::vector<std::uint32_t> on_black, on_white;
    std::uint32_t colour(int x, int y) const { return on_black[size_t(y) * w + x] & 0xFFFFFF; }
    // Opacity 0..255 from the two grounds.
    int alpha(int x, int y) const {
        const std::uint32_t b = on_black[size_t(y) * w + x], wh = on_white[size_t(y) * w + x];
        return 255 - (green(wh) - green(b));
    }
};

inline Readback read_image(const Image& image) {
    Readback r;
    r.w = GetImageWidth(image);
    r.h = GetImageHeight(image);
    const int mode = GetBlendMode();
    for (int ground : {0, 255}) {
        SetClearColor(ground, ground, ground);
        ClearScreen();
        SetBlendMode(BlendTranslucent);
        DrawImageFrame(image, 0, 0, 0);
        auto& out = ground == 0 ? r.on_black : r.on_white;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) out.push_back(headless::back_buffer_pixel(x, y));
    }
    SetBlendMode(mode);
    SetClearColor(0, 0, 0);
    return r;
}

inline Readback read_file(const std::string& path, int flags) { return read_image(LoadImageFile(path, flags)); }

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

}  // namespace kwirt_pictures
