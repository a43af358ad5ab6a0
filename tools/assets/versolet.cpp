// Versolet's data: the ivory key cap of the letter strip, and the committed puzzle files with
// the licence of the word net their clues come from.
#include "assets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

using assets::argb;
using assets::Picture;

constexpr int tile_w = 37, tile_h = 50;
constexpr int face_h = 42;         // the cap's top face; the front edge lies below it
constexpr double radius = 5.5;     // the cap's outer corners
constexpr int samples = 4;         // samples across each pixel, each way

using assets::mix;
using assets::Rgb;

constexpr Rgb clear_colour{225, 255, 225};   // the screen behind the strip
constexpr Rgb rim{150, 128, 96};
constexpr Rgb face_top{255, 252, 240}, face_bottom{240, 230, 204};
constexpr Rgb face_glint{255, 255, 252};
constexpr Rgb edge_top{214, 196, 158}, edge_bottom{176, 154, 114};

// The colour at a point of the tile, at full resolution: the rim, the face lit from above with
// a glint along its top, the shaded front edge, and the screen's colour outside the corners.
Rgb cap_colour(double x, double y) {
    const double outer = assets::rounded_rect_distance(x, y, 0, 0, tile_w, tile_h, radius);
    if (outer > 0) return clear_colour;
    if (outer > -1) return rim;
    const double face = assets::rounded_rect_distance(x, y, 1, 1, tile_w - 1, face_h, radius - 1);
    if (face <= 0) {
        if (face > -1 && y > face_h - 2) return mix(rim, edge_top, 0.5);   // the face's lower lip
        if (y < 3.2 && face < -1) return mix(face_glint, face_top, (y - 1) / 2.2);
        return mix(face_top, face_bottom, std::clamp((y - 1) / (face_h - 1), 0.0, 1.0));
    }
    return mix(edge_top, edge_bottom, std::clamp((y - face_h) / (tile_h - 1 - face_h), 0.0, 1.0));
}

Picture letter_tile() {
    Picture tile(tile_w, tile_h);
    for (int y = 0; y < tile_h; ++y)
        for (int x = 0; x < tile_w; ++x) {
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const Rgb c = cap_colour(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            const double n = samples * samples;
            tile.at(x, y) = argb(255, static_cast<int>(std::lround(sum.r / n)),
                                 static_cast<int>(std::lround(sum.g / n)),
                                 static_cast<int>(std::lround(sum.b / n)));
        }
    return tile;
}

}  // namespace

ASSET_GENERATOR(versolet) {
    assets::write_png(letter_tile(), out + "/images/vrs/tile.png");
    // The puzzles are made once by tools/versolet/ from the word net and committed; the build
    // only copies them.
    const std::filesystem::path puzzles = PARLOUR_VERSOLET_PUZZLES_DIR;
    for (const auto& entry : std::filesystem::directory_iterator(puzzles)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".txt")
            assets::copy_file(entry.path().string(), out + "/text/vrs/" + name);
    }
    assets::copy_file((puzzles / "LICENCE-WordNet").string(), out + "/licences/wordnet.txt");
}
