// Frame benchmark: one typical game frame drawn by our renderer into the back buffer and the
// same drawing through SDL's own software renderer, alternated round by round, at 800 x 600
// and 1024 x 768, with each kind of drawing also timed on its own, and a mipmapped sparkle
// drawn shrunk to a quarter and a fortieth.
#include "platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The count is odd, so the median of a size's seven values is a measured one, the fourth after
// sorting. Ratios pooled over both sizes come to 14, and there the middle two are averaged.
constexpr int rounds = 7;
constexpr int frames_per_measure = 40;
const char* const font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int font_size = 24;

// Scene::text holds one place for each of these lines, and both draw functions use the same index
// for line and place. SDL's side has glyphs for codes 32 to 126 only, so new lines should keep to
// plain ASCII.
const std::vector<std::string> text_lines = {
    "Place the digits so that every row holds each once.",
    "A placement is accepted only when it is forced.",
    "Score: 1250     Misses: 3     Puzzle 4 of 5",
    "Click a stack to pick up a tile, click again to drop it.",
    "The quick brown fox jumps over the lazy dog 0123456789",
    "Press Escape to end, X for the title line, F12 for the mode.",
};

// ---- The pictures, made in memory -----------------------------------------------------------

using Painter = std::function<std::uint32_t(int x, int y)>;

// Calls paint once for each pixel and stores the result as ARGB8888. Rows are found through the
// pitch, which is in bytes and may be larger than width * 4. The caller owns the returned surface.
SDL_Surface* make_picture(int width, int height, const Painter& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) row[x] = paint(x, y);
    }
    return s;
}

// Clamps each channel before packing it, so a painter may overshoot: the tile's lit edge asks for
// red 220 + 60 = 280 and gets 255. Without the clamp the surplus bit would spill into the next
// channel.
std::uint32_t argb(int a, int r, int g, int b) {
    auto c = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// A wood-and-felt background with a soft vignette: opaque, detailed, full screen.
SDL_Surface* background_picture(int width, int height) {
    return make_picture(width, height, [=](int x, int y) {
        // The offsets run from -0.5 to about 0.5 whatever the size, so the vignette is 1 in the
        // middle and 1 - 0.8 * (0.25 + 0.25) = 0.6 in the corners.
        double dx = (x - width / 2.0) / width, dy = (y - height / 2.0) / height;
        double vignette = 1.0 - 0.8 * (dx * dx + dy * dy);
        // The inner sine bends the stripes from row to row, and the grain stays between -12 and
        // 12. It is added to red and green but not to blue.
        int grain = static_cast<int>(12 * std::sin(x * 0.07 + std::sin(y * 0.05) * 3));
        return argb(255, static_cast<int>((40 + grain) * vignette),
                    static_cast<int>((110 + grain) * vignette), static_cast<int>(70 * vignette));
    });
}

// A bevelled tile with cut corners (transparent), like a number tile on a board.
SDL_Surface* tile_picture() {
    constexpr int n = 56;
    return make_picture(n, n, [](int x, int y) {
        // Adds the distances to the nearest vertical and horizontal side, so each corner loses a
        // triangle: (5, 0) gives 5 and is cut, (6, 0) and (3, 3) give 6 and stay.
        int corner = std::min(x, n - 1 - x) + std::min(y, n - 1 - y);
        if (corner < 6) return argb(0, 0, 0, 0);
        int edge = std::min({x, y, n - 1 - x, n - 1 - y});
        // The bevel is 4 pixels wide. x < y holds along the left and bottom sides, which are
        // lightened by 60; the top and right sides are darkened by as much.
        int light = edge < 4 ? (x < y ? 60 : -60) : 0;
        bool mark = std::abs(x - n / 2) < 4 && y > 14 && y < n - 14;   // a "1" on the face
        if (mark) return argb(255, 40, 30, 20);
        return argb(255, 220 + light, 200 + light, 150 + light);
    });
}

// A soft glow: smooth alpha falling off from the centre.
SDL_Surface* glow_picture() {
    constexpr int n = 64;
    return make_picture(n, n, [](int x, int y) {
        // The half-pixel shift puts the centre between pixels 31 and 32, which makes the glow
        // symmetrical. Alpha falls with the square of the distance left: halfway out, at d = 0.5,
        // it is 255 * 0.25, cut to 63.
        double d = std::hypot(x - n / 2.0 + 0.5, y - n / 2.0 + 0.5) / (n / 2.0);
        int a = d >= 1 ? 0 : static_cast<int>(255 * (1 - d) * (1 - d));
        return argb(a, 255, 230, 120);
    });
}

// A puzzle piece: an opaque picture with a round notch cut out (transparent).
SDL_Surface* piece_picture() {
    constexpr int n = 96;
    return make_picture(n, n, [](int x, int y) {
        // The circle's centre is at (48, 4) with radius 18, so the notch is open at the top edge
        // and reaches down to y = 21.
        if (std::hypot(x - n / 2.0, y - 4.0) < 18) return argb(0, 0, 0, 0);
        return argb(255, 60 + x * 2, 80 + y, 200 - x);
    });
}

// A sparkle-like 128 x 128 picture: fine checks under a soft glow, the worst case to shrink.
SDL_Surface* sparkle_picture() {
    constexpr int n = 128;
    return make_picture(n, n, [](int x, int y) {
        double d = std::hypot(x - n / 2.0 + 0.5, y - n / 2.0 + 0.5) / (n / 2.0);
        int a = d >= 1 ? 0 : static_cast<int>(255 * (1 - d));
        // Neighbouring pixels alternate between 255 and 60 in red and green, so a shrink that
        // picks single pixels gives other colours than one that averages them.
        int v = (x + y) % 2 ? 255 : 60;
        return argb(a, v, v, 200);
    });
}

// Returns the path of the written file, ready to pass to LoadImageFile. A failed write ends the
// whole program, so callers need no check. A file of the same name is replaced.
std::string save_png(SDL_Surface* picture, const fs::path& folder, const std::string& name) {
    std::string path = (folder / name).string();
    if (IMG_SavePNG(picture, path.c_str()) != 0) {
        std::fprintf(stderr, "render_bench: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        std::exit(1);
    }
    return path;
}

// ---- The drawing list -------------------------------------------------------------------------

struct Place {
    int x, y;
};

// x and y are where the centre of the piece goes, not its corner. A negative scale_x mirrors the
// picture from left to right.
struct Turned {
    int x, y;
    float degrees, scale_x, scale_y;
};

// Colours run from 0 to 255 and opacity from 0 to 1. Our renderer takes the opacity as it is; for
// SDL it becomes a byte, so 0.5 turns into 127.
struct Rectangle {
    int x, y, w, h, r, g, b;
    float opacity;
};

// The sparkle drawn shrunk, many times a frame at positions a fraction of a pixel apart.
struct Minified {
    float scale;
    const char* name;
};
// The 128-pixel sparkle comes out 32 pixels wide at 1/4 and 3.2 pixels wide at 1/40. The names
// start with two spaces to stand as sub-rows in the report.
const Minified minified[] = {{0.25f, "  128 mipmapped at 1/4"}, {1 / 40.0f, "  128 mipmapped at 1/40"}};
// Both draw loops lay the copies out as 10 columns by 10 rows through i % 10 and i / 10; a larger
// count adds rows further down.
constexpr int minified_copies = 100;

struct Scene {
    int width = 0, height = 0;
    std::vector<Place> tiles, glows;
    std::vector<Turned> turned;
    std::vector<Rectangle> rects;
    std::vector<Place> text;
};

// Everything is worked out from the size without random numbers, so both renderers draw the same
// list and every run repeats it.
Scene make_scene(int width, int height) {
    Scene s;
    s.width = width;
    s.height = height;
    // Centres a 9 x 9 board with a 60-pixel step: at 800 x 600 it starts at (130, 30), at 1024 x
    // 768 at (242, 114). The tiles are 56 pixels wide, which leaves gaps of 4.
    const int board_x = (width - 9 * 60) / 2, board_y = (height - 9 * 60) / 2;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) s.tiles.push_back({board_x + col * 60, board_y + row * 60});
    // The remainder by width - 64 and height - 64 keeps each 64-pixel glow fully on the screen. At
    // 800 x 600, number 9 lands at x = 873 % 736 = 137 and y = 477 + 31 = 508.
    for (int i = 0; i < 40; ++i)
        s.glows.push_back({(i * 97) % (width - 64), (i * 53 + (i / 8) * 31) % (height - 64)});
    // The first five entries are turned and the last five only scaled; the fifth is also mirrored.
    // Both arrays are read with the same index, so they must keep equal length and order.
    const float degrees[] = {15, 33.5f, 90, 200, 270, 0, 0, 0, 0, 0};
    const float scales[][2] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {-1, 1},
                               {1.5f, 1.5f}, {0.5f, 0.5f}, {2, 2}, {0.75f, 1.25f}, {1.25f, 0.8f}};
    // Two rows of five: at 800 x 600 the centres are at x = 100, 250, 400, 550 and 700, with the
    // turned ones at y = 150 and the scaled ones at y = 450.
    for (int i = 0; i < 10; ++i)
        s.turned.push_back({100 + (i % 5) * (width - 200) / 4, i < 5 ? height / 4 : 3 * height / 4,
                            degrees[i], scales[i][0], scales[i][1]});
    s.rects = {{width / 2 - 250, height / 2 - 60, 500, 120, 20, 40, 160, 0.6f},
               {width / 2 - 240, height / 2 - 50, 480, 100, 0, 200, 220, 0.4f},
               {50, 60, width - 100, height - 120, 0, 0, 0, 0.3f},
               {20, height - 60, 200, 40, 255, 255, 255, 0.5f},
               {240, height - 60, 200, 40, 255, 255, 255, 0.5f},
               {width - 220, height - 60, 200, 40, 200, 40, 40, 0.5f}};
    for (size_t i = 0; i < text_lines.size(); ++i)
        s.text.push_back({40, 70 + static_cast<int>(i) * 34});
    return s;
}

// The values index case_names and the result arrays in Size, so the order must match the names and
// case_count must stay last.
enum Case { background_case, tiles_case, glows_case, turned_case, text_case, rects_case, case_count };
const char* const case_names[case_count] = {"background picture", "81 tiles",
                                            "40 translucent images", "10 turned or scaled",
                                            "text (6 lines)", "6 translucent rectangles"};

// ---- Our renderer -------------------------------------------------------------------------------

struct Ours {
    Image background, tile, glow, piece;
    Font font;
};

// The tenths spread the copies over fractions of a pixel: copy 37 goes to x = 100 + 420 + 0.3 and
// y = 100 + 120 + 0.7. The sparkle's handle must be centred to match the SDL version. Scale and
// blend mode are put back for whatever is drawn next.
void draw_minified_ours(const Minified& m, const Image& sparkle) {
    SetBlendMode(BlendTranslucent);
    SetDrawScale(m.scale, m.scale);
    for (int i = 0; i < minified_copies; ++i)
        DrawImageFrame(sparkle, 100 + (i % 10) * 60 + i / 10 * 0.1f, 100 + (i / 10) * 40 + i % 10 * 0.1f);
    SetDrawScale(1, 1);
    SetBlendMode(BlendMasked);
}

void draw_turned_ours(const Turned& t, const Ours& o) {
    SetBlendMode(BlendMasked);
    SetDrawTransform(t.degrees, t.scale_x, t.scale_y);
    DrawImageFrame(o.piece, float(t.x), float(t.y));
    SetDrawTransform(0, 1, 1);
}

// A negative which draws the whole frame, otherwise only the Case of that number. Colour, opacity
// and blend mode are set at the start and put back by each section that changes them, so a case
// timed alone runs with the same state as within the frame.
void draw_ours(const Scene& s, const Ours& o, int which) {
    auto want = [&](Case c) { return which < 0 || which == c; };
    SetDrawColor(255, 255, 255);
    SetDrawOpacity(1);
    SetBlendMode(BlendMasked);
    if (want(background_case)) DrawImageFrame(o.background, 0, 0);
    if (want(tiles_case))
        for (const Place& p : s.tiles) DrawImageFrame(o.tile, float(p.x), float(p.y));
    if (want(glows_case)) {
        SetBlendMode(BlendTranslucent);
        SetDrawOpacity(0.7f);
        for (const Place& p : s.glows) DrawImageFrame(o.glow, float(p.x), float(p.y));
        SetDrawOpacity(1);
        SetBlendMode(BlendMasked);
    }
    if (want(turned_case)) {
        for (const Turned& t : s.turned) draw_turned_ours(t, o);
    }
    if (want(text_case)) {
        SelectFont(o.font);
        SetDrawColor(255, 250, 200);
        for (size_t i = 0; i < s.text.size(); ++i)
            DrawTextAt(text_lines[i], float(s.text[i].x), float(s.text[i].y));
        SetDrawColor(255, 255, 255);
    }
    if (want(rects_case)) {
        SetBlendMode(BlendTranslucent);
        for (const Rectangle& r : s.rects) {
            SetDrawColor(r.r, r.g, r.b);
            SetDrawOpacity(r.opacity);
            FillRect(float(r.x), float(r.y), float(r.w), float(r.h));
        }
        SetDrawOpacity(1);
        SetDrawColor(255, 255, 255);
        SetBlendMode(BlendMasked);
    }
}

// ---- SDL's software renderer --------------------------------------------------------------------

struct Glyph {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0, advance = 0;
};

// The renderer draws into target, and the textures belong to the renderer, so both must live as
// long as drawing goes on. Copying or moving the struct copies only pointers. Glyphs are indexed
// by character code; unfilled ones keep a null texture and no advance.
struct Sdl {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture *background = nullptr, *tile = nullptr, *glow = nullptr, *piece = nullptr;
    SDL_Texture* sparkle = nullptr;
    int tile_size = 0, glow_size = 0, piece_size = 0;
    Glyph glyphs[128];
};

// SDL copies the pixels into the texture, so the caller still owns the picture and may free it
// straight afterwards.
SDL_Texture* texture_of(SDL_Renderer* renderer, SDL_Surface* picture, SDL_BlendMode mode,
                        SDL_ScaleMode scale) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureScaleMode(t, scale);
    return t;
}

Sdl make_sdl(int width, int height, SDL_Surface* background, SDL_Surface* tile, SDL_Surface* glow,
             SDL_Surface* piece, TTF_Font* font) {
    Sdl s;
    s.target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    s.renderer = SDL_CreateSoftwareRenderer(s.target);
    // Opaque pictures are copied, pictures with cut-outs and glows blended: the nearest SDL has
    // to our masked and translucent modes.
    s.background = texture_of(s.renderer, background, SDL_BLENDMODE_NONE, SDL_ScaleModeNearest);
    s.tile = texture_of(s.renderer, tile, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest);
    s.glow = texture_of(s.renderer, glow, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest);
    // The piece is filtered because it is the one picture here drawn turned or scaled; background,
    // tile and glow are drawn at their own size, where nearest sampling is enough.
    s.piece = texture_of(s.renderer, piece, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear);
    s.tile_size = tile->w;
    s.glow_size = glow->w;
    s.piece_size = piece->w;
    for (int c = 32; c < 127; ++c) {
        Glyph& g = s.glyphs[c];
        int minx, maxx, miny, maxy;
        // The advance is stored before the glyph is rendered, so a character that yields no
        // surface still moves the pen.
        TTF_GlyphMetrics(font, static_cast<Uint16>(c), &minx, &maxx, &miny, &maxy, &g.advance);
        // Rendered in white because the colour mod set while drawing multiplies the texture's
        // colour; white lets the text take exactly that colour.
        SDL_Surface* surface = TTF_RenderGlyph_Blended(font, static_cast<Uint16>(c), {255, 255, 255, 255});
        if (!surface) continue;
        g.width = surface->w;
        g.height = surface->h;
        g.texture = texture_of(s.renderer, surface, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest);
        SDL_FreeSurface(surface);
    }
    return s;
}

void draw_turned_sdl(const Turned& t, Sdl& d) {
    // The piece's handle is its centre, as CenterImageHandle puts ours.
    int w = static_cast<int>(std::lround(d.piece_size * std::fabs(t.scale_x)));
    // The size is taken without its sign, since the mirroring goes through flip. A scale of 0.75 x
    // 1.25 turns the 96-pixel piece into 72 x 120, and half of that is taken off to get from the
    // centre to the corner.
    int h = static_cast<int>(std::lround(d.piece_size * std::fabs(t.scale_y)));
    SDL_Rect to{t.x - w / 2, t.y - h / 2, w, h};
    SDL_RendererFlip flip = t.scale_x < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // The null centre makes SDL turn the picture about the middle of the target rectangle. Nothing
    // is flushed here, so a caller that times this draw must flush the renderer itself.
    SDL_RenderCopyEx(d.renderer, d.piece, nullptr, &to, t.degrees, nullptr, flip);
}

void draw_minified_sdl(const Minified& m, SDL_Renderer* r, SDL_Texture* sparkle) {
    for (int i = 0; i < minified_copies; ++i) {
        // At 1/40 the width is 3.2 pixels, which is why the float rectangle is used: whole numbers
        // would lose both the size and the tenths in the position.
        const float w = 128 * m.scale;
        SDL_FRect to{100 + (i % 10) * 60 + i / 10 * 0.1f - w / 2, 100 + (i / 10) * 40 + i % 10 * 0.1f - w / 2, w, w};
        SDL_RenderCopyF(r, sparkle, nullptr, &to);
    }
    SDL_RenderFlush(r);
}

// Follows the order and the meaning of which in draw_ours, so that the same number times the same
// work on both sides. A change to one function needs its counterpart in the other.
void draw_sdl(const Scene& s, Sdl& d, int which) {
    auto want = [&](Case c) { return which < 0 || which == c; };
    SDL_Renderer* r = d.renderer;
    if (want(background_case)) SDL_RenderCopy(r, d.background, nullptr, nullptr);
    if (want(tiles_case)) {
        for (const Place& p : s.tiles) {
            SDL_Rect to{p.x, p.y, d.tile_size, d.tile_size};
            SDL_RenderCopy(r, d.tile, nullptr, &to);
        }
    }
    if (want(glows_case)) {
        // The SDL counterpart of our opacity of 0.7: 178 of 255. It is a property of the texture,
        // so setting it once covers all the glows.
        SDL_SetTextureAlphaMod(d.glow, static_cast<Uint8>(0.7f * 255));
        for (const Place& p : s.glows) {
            SDL_Rect to{p.x, p.y, d.glow_size, d.glow_size};
            SDL_RenderCopy(r, d.glow, nullptr, &to);
        }
    }
    if (want(turned_case))
        for (const Turned& t : s.turned) draw_turned_sdl(t, d);
    if (want(text_case)) {
        for (size_t i = 0; i < s.text.size(); ++i) {
            int x = s.text[i].x;
            for (unsigned char c : text_lines[i]) {
                // Bytes from 128 up are shown as a question mark, which keeps the index inside the
                // 128 glyphs. The loop reads unsigned chars so that such bytes do not turn
                // negative.
                const Glyph& g = d.glyphs[c < 128 ? c : '?'];
                if (g.texture) {
                    SDL_SetTextureColorMod(g.texture, 255, 250, 200);
                    SDL_Rect to{x, s.text[i].y, g.width, g.height};
                    SDL_RenderCopy(r, g.texture, nullptr, &to);
                }
                x += g.advance;
            }
        }
    }
    if (want(rects_case)) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (const Rectangle& q : s.rects) {
            SDL_SetRenderDrawColor(r, static_cast<Uint8>(q.r), static_cast<Uint8>(q.g),
                                   static_cast<Uint8>(q.b), static_cast<Uint8>(q.opacity * 255));
            SDL_Rect to{q.x, q.y, q.w, q.h};
            SDL_RenderFillRect(r, &to);
        }
    }
    // The renderer queues its commands; the frame is done only when they have run.
    SDL_RenderFlush(r);
}

// ---- Measuring ---------------------------------------------------------------------------------

double ms_per_frame(const std::function<void()>& frame) {
    frame();   // warm the caches
    // The clock starts after the first call, so one-off work, such as making the sparkle's smaller
    // levels, stays out of the result: 41 calls are made and 40 are timed.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames_per_measure; ++i) frame();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames_per_measure;
}

// Takes a copy, so sorting leaves the caller's values in round order. Seven values give v[3];
// fourteen give the mean of v[6] and v[7]. The list must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One screen size with its scene, both renderers' pictures and its results. The upper part is
// filled before the first round; after that each round adds one value to every list of times.
struct Size {
    int width, height;
    Scene scene;
    Ours ours;
    Sdl sdl;
    std::vector<double> ours_ms, sdl_ms, ratios;
    std::vector<double> case_ours[case_count], case_sdl[case_count];
    std::vector<std::vector<double>> turned_ours, turned_sdl;   // per turned or scaled image
    std::vector<double> minified_ours[std::size(minified)], minified_sdl[std::size(minified)];
};

std::string describe(const Turned& t) {
    char text[64];
    std::snprintf(text, sizeof text, "  turn %g, scale %g x %g", t.degrees, t.scale_x, t.scale_y);
    return text;
}

// Both renderers' pictures of the whole frame, for looking at side by side.
void save_frames(Size& s, const char* folder) {
    // The whole frame is drawn afresh because the last timings left single cases and shrunk
    // sparkles behind; the full-size background covers them.
    draw_ours(s.scene, s.ours, -1);
    std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    SavePixmapAsPng(CaptureToPixmap(0, 0, s.width, s.height),
                    std::string(folder) + "/ours-" + size + ".png");
    draw_sdl(s.scene, s.sdl, -1);
    IMG_SavePNG(s.sdl.target, (std::string(folder) + "/sdl-" + size + ".png").c_str());
}

}  // namespace

// With a folder as argument, the first round's frames of both renderers are written there.
int main(int argc, char** argv) {
    const char* save_folder = argc > 1 ? argv[1] : nullptr;
    StartRuntimeModule();
    StartSystemModule();
    StartGraphicsModule();
    StartInputModule();
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "render_bench: %s\n", TTF_GetError());
        return 1;
    }
    // The same font file is opened once for each renderer at the same size, so both draw the same
    // text. SDL's copy is needed only while make_sdl renders the glyphs.
    TTF_Font* sdl_font = TTF_OpenFont(font_path, font_size);
    Font font = LoadFontFile(font_path, font_size, FontSmooth);
    if (!sdl_font || !font) {
        std::fprintf(stderr, "render_bench: cannot open %s\n", font_path);
        return 1;
    }

    // The process id in the name keeps two benchmarks running at once from overwriting each
    // other's pictures.
    fs::path folder = fs::temp_directory_path() / ("render-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    SDL_Surface* tile = tile_picture();
    SDL_Surface* glow = glow_picture();
    SDL_Surface* piece = piece_picture();
    // The pictures go through PNG files so that our loader starts from the same pixels SDL gets
    // straight from the surfaces.
    Image tile_image = LoadImageFile(save_png(tile, folder, "tile.png"), ImageDefault);
    Image glow_image = LoadImageFile(save_png(glow, folder, "glow.png"), ImageDefault);
    Image piece_image = LoadImageFile(save_png(piece, folder, "piece.png"), ImageDefault);
    // Only the piece and the sparkle are centred, as the SDL side takes off half the size for just
    // these two; tiles and glows are placed by their corner.
    CenterImageHandle(piece_image);
    SDL_Surface* sparkle = sparkle_picture();
    const std::string sparkle_path = save_png(sparkle, folder, "sparkle.png");
    Image sparkle_image = LoadImageFile(sparkle_path, ImageFiltered | ImageMipmapped);
    CenterImageHandle(sparkle_image);
    // The halved levels are made on the first shrunk draw: what that first draw costs.
    double first_minified_ms = 0;
    {
        if (!OpenDisplay(800, 600, 0, 60, 0)) return 1;
        // Loaded separately from sparkle_image so that the timed draw is the first one of this
        // image. The clock starts after loading, so reading the file is not counted.
        const Image fresh = LoadImageFile(sparkle_path, ImageFiltered | ImageMipmapped);
        CenterImageHandle(fresh);
        SetDrawScale(1 / 40.0f, 1 / 40.0f);
        auto start = std::chrono::steady_clock::now();
        DrawImageFrame(fresh, 400, 300);
        first_minified_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        SetDrawScale(1, 1);
    }

    std::vector<Size> sizes;
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1024, 768}}) {
        Size s;
        s.width = w;
        s.height = h;
        s.scene = make_scene(w, h);
        SDL_Surface* background = background_picture(w, h);
        // Written and loaded within the same pass, since the second size writes its own background
        // under the same file name.
        s.ours = {LoadImageFile(save_png(background, folder, "background.png"), ImageDefault),
                  tile_image, glow_image, piece_image, font};
        s.sdl = make_sdl(w, h, background, tile, glow, piece, sdl_font);
        s.sdl.sparkle = texture_of(s.sdl.renderer, sparkle, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear);
        // By now the file and the SDL texture are made. The tile, glow, piece and sparkle surfaces
        // are kept, as the next size builds its textures from them.
        SDL_FreeSurface(background);
        if (!s.ours.background || !s.ours.tile || !s.ours.glow || !s.ours.piece) {
            std::fprintf(stderr, "render_bench: our renderer could not load the pictures\n");
            return 1;
        }
        sizes.push_back(std::move(s));
    }
    fs::remove_all(folder);

    for (int round = 0; round < rounds; ++round) {
        // Sizes alternate inside each round, so a slow spell of the machine spreads over both
        // instead of falling on one. The display is opened again each time because the size
        // changes.
        for (Size& s : sizes) {
            if (!OpenDisplay(s.width, s.height, 0, 60, 0)) {
                std::fprintf(stderr, "render_bench: cannot open a %dx%d display\n", s.width, s.height);
                return 1;
            }
            double ours = ms_per_frame([&] { draw_ours(s.scene, s.ours, -1); });
            double sdl = ms_per_frame([&] { draw_sdl(s.scene, s.sdl, -1); });
            s.ours_ms.push_back(ours);
            s.sdl_ms.push_back(sdl);
            // The ratio is taken from two measurements made right after each other, so a load that
            // slows both largely cancels out.
            s.ratios.push_back(ours / sdl);
            for (int c = 0; c < case_count; ++c) {
                s.case_ours[c].push_back(ms_per_frame([&] { draw_ours(s.scene, s.ours, c); }));
                s.case_sdl[c].push_back(ms_per_frame([&] { draw_sdl(s.scene, s.sdl, c); }));
            }
            // Has an effect only in the first round; later calls find the right size and keep the
            // values gathered so far.
            s.turned_ours.resize(s.scene.turned.size());
            s.turned_sdl.resize(s.scene.turned.size());
            for (size_t i = 0; i < s.scene.turned.size(); ++i) {
                const Turned& t = s.scene.turned[i];
                s.turned_ours[i].push_back(ms_per_frame([&] { draw_turned_ours(t, s.ours); }));
                s.turned_sdl[i].push_back(ms_per_frame([&] {
                    draw_turned_sdl(t, s.sdl);
                    // SDL only queues the copy, so without this flush the timing would miss the
                    // drawing itself.
                    SDL_RenderFlush(s.sdl.renderer);
                }));
            }
            for (size_t i = 0; i < std::size(minified); ++i) {
                s.minified_ours[i].push_back(ms_per_frame([&] { draw_minified_ours(minified[i], sparkle_image); }));
                s.minified_sdl[i].push_back(ms_per_frame([&] { draw_minified_sdl(minified[i], s.sdl.renderer, s.sdl.sparkle); }));
            }
            // Comes after all of the round's timings for this size, so drawing and writing the
            // pictures does not count in them.
            if (round == 0 && save_folder) save_frames(s, save_folder);
        }
    }

    std::printf("render_bench: %d rounds, ours and SDL's software renderer alternated, %d frames "
                "each; medians in ms per frame\n\n", rounds, frames_per_measure);
    std::printf("%-26s", "case");
    for (const Size& s : sizes) std::printf("  %4dx%-4d ours    sdl  ratio", s.width, s.height);
    std::printf("\n");
    for (int c = 0; c < case_count; ++c) {
        std::printf("%-26s", case_names[c]);
        for (const Size& s : sizes) {
            // The ratio in these rows is the quotient of the two medians, while the whole-frame
            // row shows the median of the per-round ratios, which may differ slightly from the
            // quotient of the numbers beside it.
            double o = median(s.case_ours[c]), d = median(s.case_sdl[c]);
            std::printf("  %14.3f %6.3f %6.2f", o, d, o / d);
        }
        std::printf("\n");
    }
    // The labels come from the first size; angles and scales are the same in both, only the
    // positions differ.
    for (size_t i = 0; i < sizes[0].scene.turned.size(); ++i) {
        std::printf("%-26s", describe(sizes[0].scene.turned[i]).c_str());
        for (const Size& s : sizes) {
            double o = median(s.turned_ours[i]), d = median(s.turned_sdl[i]);
            std::printf("  %14.3f %6.3f %6.2f", o, d, o / d);
        }
        std::printf("\n");
    }
    for (size_t i = 0; i < std::size(minified); ++i) {
        std::printf("%-26s", minified[i].name);
        for (const Size& s : sizes) {
            double o = median(s.minified_ours[i]), d = median(s.minified_sdl[i]);
            std::printf("  %14.3f %6.3f %6.2f", o, d, o / d);
        }
        std::printf("\n");
    }
    std::printf("%-26s", "whole frame");
    std::vector<double> all_ratios;
    for (const Size& s : sizes) {
        std::printf("  %14.3f %6.3f %6.2f", median(s.ours_ms), median(s.sdl_ms), median(s.ratios));
        all_ratios.insert(all_ratios.end(), s.ratios.begin(), s.ratios.end());
    }
    std::printf("\n\n");
    for (const Size& s : sizes)
        std::printf("%dx%d: ours %.3f ms per frame, sdl %.3f ms per frame\n", s.width, s.height,
                    median(s.ours_ms), median(s.sdl_ms));
    std::printf("shrunk sparkles: %d copies a frame; our first 1/40 draw, making the levels: %.3f ms\n",
                minified_copies, first_minified_ms);
    // Below 1 our renderer is faster: 0.50 means it needs half of SDL's time. Both sizes weigh the
    // same, with seven ratios each.
    std::printf("ratio ours/sdl: %.2f\n", median(all_ratios));
    return 0;
}
