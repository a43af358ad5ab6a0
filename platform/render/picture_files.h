// Decoding a picture file (PNG, JPEG or BMP) into 0xAARRGGBB pixels within the size limits and
// the image budget.
#pragma once

#include "image_data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// The largest picture decoded: a side of 4096 and 2^24 pixels (64 MB as 0xAARRGGBB). A header
// may claim any size; such a file is refused before anything is allocated for it.
constexpr int picture_side_limit = 4096;
constexpr long long picture_pixel_limit = 1LL << 24;

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    budget_share share;   // the pixels' part of the image budget
    // Whether alpha_kind is already known to hold for the pixels (a picture without alpha of
    // its own is opaque, or binary where masking cleared black), sparing a pass over them.
    bool alpha_known = false;
    AlphaKind alpha_kind = AlphaKind::blended;
};

// false, with nothing printed, for a file that is missing or not a regular file (never opened),
// of another kind, damaged or cut short, past the size limits, or past the budget. Black turns
// transparent when masked and the picture has no transparency of its own. Safe to call from
// several threads at once; BMP goes through SDL, which keeps an error text per thread that only
// threads SDL made free as they end.
bool decode_picture_file(const std::string& native_path, bool masked, Decoded& out);

// The files decoded on a few threads at once, each as decode_picture_file decodes it (a refused
// one is left empty, width 0) with alpha_known set. The budget refuses room to exactly the
// pictures it would refuse decoding them one by one in list order, as long as nothing else takes
// from it or changes it meanwhile.
std::vector<Decoded> decode_picture_files(const std::vector<std::string>& native_paths, bool masked);

}  // namespace render
