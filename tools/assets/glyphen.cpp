// Glyphen's data: the word lists of three to six letters, made from Debian's American English
// word list with its copyright notice, and the pictures: the indigo background with its sunken
// well, the board with its 36 cells, and the ivory letter tile, all opaque.
#include "assets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using assets::argb;
using assets::Picture;

// ---- Word lists -------------------------------------------------------------------------------

const char* const word_source = "/usr/share/dict/american-english";

// Abbreviations that read as words to the letter test.
const std::set<std::string> abbreviations = {
    "abbr", "adj",  "adv",  "amt",  "approx", "assn", "asst", "atty", "avg",  "corp", "cont",
    "dept", "doz",  "dpi",  "esp",  "est",    "etc",  "gov",  "govt", "hwy",  "ibid", "inc",
    "ind",  "int",  "misc", "natl", "obj",    "pres", "ques", "recd", "rte",  "tel",  "treas",
    "ttys", "var",  "viz",  "vol",  "wkly",   "yrs",
};

// Slurs, obscenities and the like: no player should see them listed as a find.
const std::set<std::string> offensive = {
    "ass",    "asses",  "bitch",  "bitchy", "boob",  "boobs",  "chink",  "chinks", "cock",
    "cocks",  "coon",   "coons",  "crap",   "crappy", "cum",   "cums",   "cunt",   "cunts",
    "dick",   "dicks",  "dyke",   "dykes",  "fag",   "fagged", "faggot", "fagot",  "fagots",
    "fags",   "fart",   "farted", "farts",  "fuck",  "fucked", "fucker", "fucks",  "gook",
    "gooks",  "nigga",  "niggas", "niggaz", "nigger", "piss",  "pissed", "pisses", "porn",
    "porno",  "prick",  "pricks", "rape",   "raped",  "rapes", "raping", "rapist", "shit",
    "shits",  "shitty", "slut",   "sluts",  "tit",    "tits",  "turd",   "turds",  "wank",
    "wanked", "wanks",  "whore",  "whores",
};

// Interjections with no vowel that are words all the same.
const std::set<std::string> vowelless_words = {"brr", "nth", "psst"};

bool is_roman_numeral(const std::string& word) {
    static const std::regex numeral("m{0,3}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})");
    return word != "mix" && std::regex_match(word, numeral);
}

bool kept(const std::string& word) {
    if (is_roman_numeral(word)) return false;
    if (word.find_first_of("aeiouy") == std::string::npos && !vowelless_words.count(word))
        return false;
    return !abbreviations.count(word) && !offensive.count(word);
}

// words/N.txt for N = 3..6: every kept lower-case a-z word of N letters, unique, in byte order,
// each as its letters + CR + LF.
void write_word_lists(const std::string& out) {
    std::ifstream in(word_source, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + word_source);
    std::set<std::string> lists[7];  // std::string orders by byte value, as the lookup does
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool letters_only =
            std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (line.size() >= 3 && line.size() <= 6 && letters_only && kept(line))
            lists[line.size()].insert(line);
    }
    for (int n = 3; n <= 6; ++n) {
        std::string bytes;
        for (const std::string& word : lists[n]) bytes += word + "\r\n";
        const std::string path = out + "/words/" + std::to_string(n) + ".txt";
        assets::make_folders(out + "/words");
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        if (!(file << bytes) || !file.flush()) throw std::runtime_error("cannot write " + path);
    }
    assets::copy_licence("wamerican", out);
}

// ---- Pictures ---------------------------------------------------------------------------------

using assets::Rgb;

Rgb blend(Rgb a, Rgb b, double t) { return assets::mix(a, b, std::clamp(t, 0.0, 1.0)); }

int to_byte(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

// A picture whose pixel colours are the average of shade() over a grid of samples per pixel,
// which smooths every edge the shade function draws.
Picture shaded(int w, int h, const std::function<Rgb(double x, double y)>& shade, int samples = 4) {
    Picture out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const Rgb c = shade(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            const double n = samples * samples;
            out.at(x, y) = argb(255, to_byte(r / n), to_byte(g / n), to_byte(b / n));
        }
    return out;
}

// A soft ordered grain, the same on every run, so large flat areas do not band.
double grain(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0 - 0.5;
}

// Signed distance from (x, y) to a rectangle with rounded corners: negative inside.
double round_rect_distance(double x, double y, double left, double top, double w, double h,
                           double radius) {
    const double cx = left + w / 2, cy = top + h / 2;
    const double qx = std::abs(x - cx) - (w / 2 - radius), qy = std::abs(y - cy) - (h / 2 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// A bevel band of the given width just inside a square's edges: the top and left lit, the
// bottom and right in shade, mitred at the corners. Gives the lighting -1 (shade) .. 1 (light)
// and how deep into the band the point lies (0 at the edge, 1 at the band's inner side), or
// nothing outside the band.
struct Bevel {
    bool inside = false;
    double light = 0, depth = 0;
};
Bevel bevel_at(double x, double y, double size, double top_left_width, double bottom_width,
               double right_width) {
    const double from_left = x, from_top = y, from_right = size - x, from_bottom = size - y;
    struct Side {
        double distance, width, light;
    };
    const Side sides[] = {{from_top, top_left_width, 1.0},
                          {from_left, top_left_width, 0.75},
                          {from_bottom, bottom_width, -1.0},
                          {from_right, right_width, -0.6}};
    // The side whose band the point lies deepest in the face of, relative to its width.
    Bevel best;
    double best_ratio = 1.0;
    for (const Side& s : sides) {
        const double ratio = s.distance / s.width;
        if (ratio < best_ratio) {
            best_ratio = ratio;
            best = {true, s.light, ratio};
        }
    }
    return best;
}

// ---- Palette ----------------------------------------------------------------------------------

constexpr Rgb indigo_top{40, 32, 98}, indigo_bottom{20, 16, 58}, indigo_deep{12, 10, 36};
constexpr Rgb column_top{26, 20, 66}, column_bottom{16, 12, 44};
constexpr Rgb frame_light{176, 184, 236}, frame_mid{112, 116, 196}, frame_dark{44, 40, 110};
constexpr Rgb cell_face{214, 222, 242}, cell_shadow{160, 170, 208}, cell_light{236, 240, 252};
constexpr Rgb ivory{253, 247, 228}, ivory_light{255, 255, 248}, ivory_shade{178, 152, 104},
              ivory_side{236, 224, 190};

// ---- The background ---------------------------------------------------------------------------

// The board's place (15..585), the right column (590..800) and the well (640, 120, 90 x 90).
constexpr double well_x = 640, well_y = 120, well_size = 90, well_rim = 7;

Rgb background_at(double x, double y) {
    const double t = y / 600.0;
    Rgb c = blend(indigo_top, indigo_bottom, t);
    // A soft glow behind the board's middle, darker towards the corners.
    const double glow = std::exp(-(std::pow((x - 300) / 420, 2) + std::pow((y - 300) / 380, 2)));
    c = blend(indigo_deep, c, 0.55 + 0.45 * glow);
    // The right column: a darker panel with rounded corners and a faint lit edge.
    const double panel = round_rect_distance(x, y, 598, 8, 194, 584, 14);
    if (panel < 0) {
        Rgb col = blend(column_top, column_bottom, t);
        if (panel > -2) col = blend(col, {70, 64, 150}, 0.6 * (panel + 2) / 2);
        c = col;
    } else if (panel < 6) {
        c = blend(indigo_deep, c, panel / 6);  // its shadow on the ground
    }
    // The well: a bevelled rim around a sunken square, shadowed at the top and left.
    const double rim = round_rect_distance(x, y, well_x - well_rim, well_y - well_rim,
                                           well_size + 2 * well_rim, well_size + 2 * well_rim, 6);
    const bool in_well = x >= well_x && x < well_x + well_size && y >= well_y && y < well_y + well_size;
    if (in_well) {
        const double from_top = y - well_y, from_left = x - well_x;
        Rgb floor = blend({30, 24, 78}, {44, 36, 104}, (y - well_y) / well_size);
        const double shadow = std::max(std::exp(-from_top / 5), std::exp(-from_left / 5));
        c = blend(floor, {6, 4, 20}, 0.85 * shadow);
    } else if (rim < 0) {
        // Slopes falling into the well: the lower and right ones catch the light.
        const double dx = x < well_x ? well_x - x : x >= well_x + well_size ? x - (well_x + well_size) : 0;
        const double dy = y < well_y ? well_y - y : y >= well_y + well_size ? y - (well_y + well_size) : 0;
        const bool lit = (y >= well_y + well_size && dy >= dx) || (x >= well_x + well_size && dx >= dy);
        c = lit ? blend({92, 86, 176}, {64, 58, 140}, std::max(dx, dy) / well_rim)
                : blend({14, 10, 40}, {30, 24, 74}, std::max(dx, dy) / well_rim);
        if (rim > -1.2) c = blend(c, {80, 74, 160}, 0.5);
    }
    const double g = grain(static_cast<int>(x * 4), static_cast<int>(y * 4)) * 3;
    return {c.r + g, c.g + g, c.b + g};
}

// ---- The board --------------------------------------------------------------------------------

constexpr int board_size = 570, frame_width = 15, cell = 90;

// One empty cell, 90 x 90, seen from its own top-left corner: a pale square sunk a little into
// the board, shadowed along the top and left and lit along the bottom and right.
Rgb cell_at(double x, double y) {
    Rgb c = blend(cell_face, blend(cell_face, cell_light, 0.6), (x + y) / (2.0 * cell));
    const double shadow = std::max(std::exp(-(y - 1) / 3.5), std::exp(-(x - 1) / 3.5));
    c = blend(c, cell_shadow, 0.8 * shadow);
    const double lit = std::max(std::exp(-(cell - 1 - y) / 2.0), std::exp(-(cell - 1 - x) / 2.0));
    return blend(c, cell_light, 0.7 * lit);
}

Rgb board_at(double x, double y) {
    const double inner = board_size - 2 * frame_width;
    const double ix = x - frame_width, iy = y - frame_width;
    if (ix >= 0 && iy >= 0 && ix < inner && iy < inner)
        return cell_at(std::fmod(ix, cell), std::fmod(iy, cell));
    // The frame: a raised bevel, its outer half sloping up towards the light, its inner half
    // down into the cells.
    const Bevel b = bevel_at(x, y, board_size, frame_width, frame_width, frame_width);
    const double slope = b.depth < 0.5 ? b.light : -b.light * 0.8;
    Rgb c = slope >= 0 ? blend(frame_mid, frame_light, slope) : blend(frame_mid, frame_dark, -slope);
    if (b.depth < 0.07 || b.depth > 0.93) c = blend(c, frame_dark, 0.7);  // crisp edges
    return c;
}

// ---- The tile ---------------------------------------------------------------------------------

// The game writes the letter in Tahoma 72 centred on (45, 35); its ink lies in rows 1-70 (the
// x-height in rows 16-56) and columns 20-70. A 3-pixel highlight at the top and left and a
// 20-pixel front edge at the bottom put the face in rows 3-70, centred where the letters are;
// the right side falls away in a 4-pixel shade.
constexpr double tile_highlight = 3, tile_front = 20, tile_right = 4;

Rgb tile_at(double x, double y) {
    const Bevel b = bevel_at(x, y, cell, tile_highlight, tile_front, tile_right);
    if (!b.inside) {
        // The face: ivory, lit from the top left, a touch warmer towards the bottom right.
        const double t = (x + y) / (2.0 * (cell - tile_front / 2));
        return blend(blend(ivory_light, ivory, 0.35), blend(ivory, ivory_side, 0.3), t);
    }
    if (b.light > 0.9) return blend(ivory_light, ivory, b.depth * 0.5);  // the top
    if (b.light > 0) return blend(ivory_light, ivory, 0.2 + b.depth * 0.5);  // the left
    if (b.light > -0.8) return blend(ivory_side, ivory_shade, 0.5 - b.depth * 0.4);  // the right
    // The front edge: a bright lip under the face, then shading down to the foot.
    const double from_face = (1 - b.depth) * tile_front;
    if (from_face < 1.2) return blend(ivory_light, ivory, 0.3);
    return blend(ivory_side, ivory_shade, std::pow((from_face - 1.2) / (tile_front - 1.2), 0.8));
}

void write_pictures(const std::string& out) {
    const std::string folder = out + "/images/grid/";
    assets::write_png(shaded(800, 600, background_at, 2), folder + "bgd.png");
    assets::write_png(shaded(board_size, board_size, board_at), folder + "board.png");
    assets::write_png(shaded(cell, cell, tile_at), folder + "tile.png");
}

}  // namespace

ASSET_GENERATOR(glyphen) {
    write_word_lists(out);
    write_pictures(out);
}
