// The built-in bitmap font: printable ASCII drawn on a 5 x 9 grid (7 rows above the baseline,
// 2 below), shown at twice that size so that text stays readable without any font file.
#pragma once

namespace render::default_font {

constexpr int columns = 5, rows = 9;
constexpr int scale = 2;
constexpr int advance = (columns + 1) * scale;   // one empty column between letters
constexpr int top = 1 * scale;                   // one empty row above the tallest letters
constexpr int height = (rows + 2) * scale;

// The glyph of a byte as nine rows of five cells ('#' set), rows separated by a space; bytes
// outside 32..126 show as a hollow box.
const char* glyph(unsigned char code);

}  // namespace render::default_font
