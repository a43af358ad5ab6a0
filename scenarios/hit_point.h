// Where a click finds a picture: the pixel nearest a given point that the pixel-exact hit test
// counts (ImagesOverlap with a 1 x 1 probe), for scripts that click objects of any shape.
#pragma once

#include "platform.h"

#include <string>

namespace scenarios {

struct Point {
    int x = -1, y = -1;   // -1, -1 when no pixel of the picture counts
};

// Searches outwards from (near_x, near_y) in the picture at path, loaded with flags. Needs the
// graphics module and a probe picture (the program folder's images/white.bmp).
inline Point hit_point(const std::string& path, int flags, int near_x, int near_y) {
    const Image picture = LoadImageFile(path, flags);
    const Image probe = LoadImageFile("images/white.bmp", 0);
    const int w = GetImageWidth(picture), h = GetImageHeight(picture);
    for (int radius = 0; radius < w + h; ++radius)
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                if (dx != -radius && dx != radius && dy != -radius && dy != radius) continue;
                const int x = near_x + dx, y = near_y + dy;
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                if (ImagesOverlap(picture, 0, 0, 0, probe, static_cast<float>(x), static_cast<float>(y), 0))
                    return {x, y};
            }
    return {};
}

}  // namespace scenarios
