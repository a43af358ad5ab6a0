// Images: decoding through SDL2_image, strips, blank images, captures of the target, drawing
// frames at their handle, and pixel-exact overlap.
#include "core/paths.h"
#include "renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace render {

// Stops at the first partial alpha; otherwise one fully clear pixel is enough to turn opaque into
// binary. An empty block counts as opaque.
AlphaKind classify_alpha(const std::uint32_t* pixels, std::size_t count) {
    bool all_opaque = true;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t a = pixels[i] >> 24;
        if (a == 255) continue;
        if (a != 0) return AlphaKind::blended;
        all_opaque = false;
    }
    return all_opaque ? AlphaKind::opaque : AlphaKind::binary;
}

}  // namespace render

namespace {

// ImageDefault stands for masked and filtered; other values keep only their low four bits.
int normal_flags(int flags) { return flags == ImageDefault ? (ImageMasked | ImageFiltered) : flags & 15; }

// A decoded picture as 0xAARRGGBB, with black made transparent when it is masked and has no
// transparency of its own.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

// The largest picture decoded: a side of 16384 and 2^26 pixels (256 MB as 0xAARRGGBB). A
// header may claim any size; such a file is refused before a decoder allocates for it.
constexpr long long decoded_side_limit = 16384;
// Both limits are needed: 16384 x 16384 passes the side check but has 2^28 pixels, while 16384 x
// 4096 is exactly 2^26 and passes.
constexpr long long decoded_pixel_limit = 1LL << 26;

struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Takes at most four bytes, the most an unsigned holds here; the bytes 0x01 0x40 give 320.
unsigned big_endian(const unsigned char* b, int n) {
    unsigned v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[i];
    return v;
}

long long little_endian_signed32(const unsigned char* b) {
    // The top byte is shifted as unsigned because shifting it into the sign bit of an int could
    // overflow. The result is widened to long long, so the caller can take the absolute value even
    // of -2^31.
    return static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (unsigned(b[3]) << 24));
}

// The width and height a PNG, JPEG or BMP file declares; false for anything else or a header
// that ends too soon.
bool declared_size(std::FILE* file, long long& width, long long& height) {
    unsigned char b[26] = {};
    // 26 bytes reach the end of the height field in the longer BMP header, the furthest field read
    // from this buffer. A shorter file of any kind is refused.
    if (std::fread(b, 1, sizeof b, file) != sizeof b) return false;
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::equal(png, png + 8, b)) {
        // A PNG must start with its IHDR chunk: after the 8-byte signature come a 4-byte length,
        // the type at 12, then width at 16 and height at 20.
        if (std::memcmp(b + 12, "IHDR", 4) != 0) return false;
        width = big_endian(b + 16, 4);
        height = big_endian(b + 20, 4);
        return true;
    }
    if (b[0] == 'B' && b[1] == 'M') {
        if (b[14] == 12 && b[15] == 0 && b[16] == 0 && b[17] == 0) {   // the old 12-byte header
            width = b[18] | (b[19] << 8);
            height = b[20] | (b[21] << 8);
        } else {
            width = std::llabs(little_endian_signed32(b + 18));
            height = std::llabs(little_endian_signed32(b + 22));   // negative: rows top down
        }
        return true;
    }
    if (b[0] == 0xFF && b[1] == 0xD8) {
        // The frame header (SOFn) follows the markers before it; each has a 2-byte length.
        long at = 2;
        for (;;) {
            unsigned char m[9];
            if (std::fseek(file, at, SEEK_SET) != 0 || std::fread(m, 1, 4, file) != 4) return false;
            if (m[0] != 0xFF) return false;
            // Any number of 0xFF bytes may pad a marker, so this steps one byte and looks again.
            if (m[1] == 0xFF) {   // fill byte
                ++at;
                continue;
            }
            const unsigned marker = m[1];
            // These markers stand alone, with no length field after them, so only their two bytes
            // are skipped.
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
                at += 2;
                continue;
            }
            if (marker == 0xDA || marker == 0xD9) return false;   // image data before any frame
            // The frame markers are C0 to CF, except C4, C8 and CC, which share the range but
            // carry no picture size.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                               marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // The segment goes on with one byte of sample precision at m[4], then the height
                // before the width.
                if (std::fread(m + 4, 1, 5, file) != 5) return false;
                height = big_endian(m + 5, 2);
                width = big_endian(m + 7, 2);
                return true;
            }
            const unsigned length = big_endian(m + 2, 2);
            // The length counts its own two bytes, so less than 2 is malformed. A marker at 2 with
            // length 16 puts the next one at 2 + 2 + 16 = 20.
            if (length < 2) return false;
            at += 2 + static_cast<long>(length);
        }
    }
    return false;
}

bool acceptable_size(long long width, long long height) {
    // The sides are checked before the product, so the multiplication sees at most 2^28 and cannot
    // overflow.
    return width > 0 && height > 0 && width <= decoded_side_limit && height <= decoded_side_limit &&
           width * height <= decoded_pixel_limit;
}

// Checks the declared size, loads the file through SDL_image, and copies it into packed 0xAARRGGBB
// rows. On false, out must not be used.
bool decode(const std::string& path, int flags, Decoded& out) {
    const std::string native = core::native_path(path);
    if (!core::regular_file(native)) return false;
    {
        // The scope closes this handle before IMG_Load opens the file again by name.
        std::unique_ptr<std::FILE, file_closer> file(std::fopen(native.c_str(), "rb"));
        long long width = 0, height = 0;
        if (!file || !declared_size(file.get(), width, height) || !acceptable_size(width, height))
            return false;
    }
    SDL_Surface* loaded = IMG_Load(native.c_str());
    if (!loaded) return false;
    // Transparency is looked up before the conversion, since an ARGB8888 surface has an alpha mask
    // whatever the source was. An alpha channel, a colour key or a palette entry that is not fully
    // opaque each count.
    bool has_alpha = loaded->format->Amask != 0 || SDL_HasColorKey(loaded);
    if (SDL_Palette* palette = loaded->format->palette)
        for (int i = 0; i < palette->ncolors; ++i)
            if (palette->colors[i].a != 255) has_alpha = true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    // The lock comes last in the condition, so it is taken only for a picture with pixels, and ok
    // also means that there is a lock to release.
    bool ok = argb->w > 0 && argb->h > 0 && SDL_LockSurface(argb) == 0;
    if (ok) {
        out.width = argb->w;
        out.height = argb->h;
        out.pixels.resize(std::size_t(out.width) * out.height);
        for (int y = 0; y < out.height; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                               std::size_t(y) * argb->pitch);
            std::copy(row, row + out.width, out.pixels.begin() + std::size_t(y) * out.width);
        }
        SDL_UnlockSurface(argb);
        // A picture with its own transparency keeps its black pixels even when masked. Otherwise
        // 0x000000 becomes clear if masked, and every other pixel is made fully opaque.
        if (!has_alpha) {
            bool masked = normal_flags(flags) & ImageMasked;
            for (std::uint32_t& px : out.pixels)
                px = (masked && (px & 0xFFFFFFu) == 0) ? 0u : (px | 0xFF000000u);
        }
    }
    SDL_FreeSurface(argb);
    return ok;
}

// The rectangle must lie inside the picture; the callers see to that, as nothing is checked here.
render::Frame cut(const Decoded& d, int x, int y, int w, int h) {
    render::Frame f;
    f.pixels.resize(std::size_t(w) * h);
    for (int row = 0; row < h; ++row) {
        auto from = d.pixels.begin() + std::size_t(y + row) * d.width + x;
        std::copy(from, from + w, f.pixels.begin() + std::size_t(row) * w);
    }
    // Sets the alpha kind from the copied pixels; until then the frame holds its default of
    // blended.
    f.changed();
    return f;
}

// The one check of image and frame number for the calls below; null means there is nothing to work
// on. The pointer goes into the frames vector and must not outlive a change to it.
const render::Frame* frame_of(const Image& image, int frame) {
    if (!image || frame < 0 || frame >= int(image->frames.size())) return nullptr;
    return &image->frames[std::size_t(frame)];
}

}  // namespace

Image LoadImageFile(const std::string& path, int flags) {
    Decoded d;
    if (!decode(path, flags, d)) return nullptr;
    auto image = std::make_shared<ImageData>();
    image->width = d.width;
    image->height = d.height;
    image->flags = normal_flags(flags);
    image->frames.push_back(cut(d, 0, 0, d.width, d.height));
    return image;
}

Image LoadImageStrip(const std::string& path, int cell_width, int cell_height, int first_cell,
                     int cell_count, int flags) {
    if (cell_width <= 0 || cell_height <= 0 || first_cell < 0 || cell_count <= 0) return nullptr;
    Decoded d;
    if (!decode(path, flags, d)) return nullptr;
    // Only whole cells count. A 100 x 64 picture with 32 x 32 cells has 3 across and 2 down; the
    // last 4 columns are ignored.
    long long across = d.width / cell_width, down = d.height / cell_height;
    // The sum is taken as long long so that large arguments cannot wrap. With across at least 1,
    // the division and remainder below are defined, and a picture lower than one cell fails
    // because it has no cells.
    if (across == 0 || (long long)first_cell + cell_count > across * down) return nullptr;
    auto image = std::make_shared<ImageData>();
    image->width = cell_width;
    image->height = cell_height;
    image->flags = normal_flags(flags);
    // Cells are numbered row by row from the top left: with 3 across, cell 4 is column 1, row 1.
    // Frame 0 of the image is first_cell, not the strip's cell 0.
    for (int i = first_cell; i < first_cell + cell_count; ++i)
        image->frames.push_back(cut(d, int(i % across) * cell_width, int(i / across) * cell_height,
                                    cell_width, cell_height));
    return image;
}

Image CreateBlankImage(int width, int height, int frames, int flags) {
    // Each factor is below 2^31, so the products are checked one step at a time.
    constexpr long long pixel_limit = 1LL << 28;
    if (width <= 0 || height <= 0 || frames <= 0 || (long long)width * height > pixel_limit ||
        (long long)width * height * frames > pixel_limit)
        return nullptr;
    auto image = std::make_shared<ImageData>();
    image->width = width;
    image->height = height;
    image->flags = normal_flags(flags) | ImageDynamic;
    // Every frame starts fully clear, so binary can be set directly without scanning the pixels.
    image->frames.resize(std::size_t(frames));
    for (render::Frame& f : image->frames) {
        f.pixels.assign(std::size_t(width) * height, 0u);
        f.alpha = render::AlphaKind::binary;
    }
    return image;
}

// Copies the target's pixels at x, y into an existing frame, whose size sets the area. The image's
// handle plays no part.
void CaptureToImage(const Image& image, float x, float y, int frame) {
    if (!frame_of(image, frame) || !std::isfinite(x) || !std::isfinite(y)) return;
    render::Frame& f = image->frames[std::size_t(frame)];
    const render::Surface& t = render::target();
    bool masked = image->flags & ImageMasked;
    // The clamp keeps huge coordinates within int, with room left for adding a row or column
    // number below.
    int ox = render::first_pixel(std::clamp(double(x), -1e9, 1e9));
    int oy = render::first_pixel(std::clamp(double(y), -1e9, 1e9));
    int w = image->width;
    for (int row = 0; row < image->height; ++row) {
        std::uint32_t* out = f.pixels.data() + std::size_t(row) * w;
        int sy = oy + row;
        // Parts of the frame outside the target are cleared, not left as they were, so nothing of
        // an earlier capture remains.
        if (sy < 0 || sy >= t.height || !t.pixels) {
            std::fill(out, out + w, 0u);
            continue;
        }
        const std::uint32_t* in = t.pixels + std::size_t(sy) * t.width;
        for (int col = 0; col < w; ++col) {
            int sx = ox + col;
            if (sx < 0 || sx >= t.width) {
                out[col] = 0;
                continue;
            }
            std::uint32_t px = in[sx] & 0xFFFFFFu;
            // The target's own alpha is dropped: a captured pixel is opaque, or clear if it is
            // black and the image is masked.
            out[col] = (masked && px == 0) ? 0u : (px | 0xFF000000u);
        }
    }
    // Must follow the writes: it reclassifies the alpha and drops the premultiplied and halved
    // copies, which would otherwise still show the old picture.
    f.changed();
}

void DrawImageFrame(const Image& image, float x, float y, int frame) {
    const render::Frame* f = frame_of(image, frame);
    if (!f) return;
    // The frame goes along with its pixels because it holds the copies made on demand for filtered
    // and minified drawing.
    render::Pixels src{f->pixels.data(), image->width, image->height, f->alpha, f};
    render::draw_transformed(src, image->flags & ImageFiltered, image->flags & ImageMipmapped, x, y,
                             image->handle_x, image->handle_y);
}

int GetImageWidth(const Image& image) { return image ? image->width : 0; }
int GetImageHeight(const Image& image) { return image ? image->height : 0; }
int GetImageFrames(const Image& image) { return image ? int(image->frames.size()) : 0; }

void CenterImageHandle(const Image& image) {
    if (!image) return;
    // Odd sizes round down: a width of 33 gives 16. The handle belongs to the image, so it applies
    // to all its frames.
    image->handle_x = image->width / 2;
    image->handle_y = image->height / 2;
}

// Returns 1 as soon as one target pixel is covered by both frames with alpha of at least 128, else
// 0. Scale and rotation are not considered.
int ImagesOverlap(const Image& image1, float x1, float y1, int frame1, const Image& image2,
                  float x2, float y2, int frame2) {
    const render::Frame* f1 = frame_of(image1, frame1);
    const render::Frame* f2 = frame_of(image2, frame2);
    if (!f1 || !f2 || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) ||
        !std::isfinite(y2))
        return 0;
    // Placed as DrawImageFrame places them, untransformed.
    auto place = [](float v, int handle) {
        return render::first_pixel(std::clamp(double(v) - handle, -1e9, 1e9));
    };
    int ax = place(x1, image1->handle_x), ay = place(y1, image1->handle_y);
    int bx = place(x2, image2->handle_x), by = place(y2, image2->handle_y);
    // The shared rectangle, right and bottom exclusive. With 32-wide images at 10 and 30, it spans
    // columns 30 to 41. If the images lie apart, right or bottom does not exceed its start and the
    // loops do not run.
    int left = std::max(ax, bx), right = std::min(ax + image1->width, bx + image2->width);
    int top = std::max(ay, by), bottom = std::min(ay + image1->height, by + image2->height);
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* r1 = f1->pixels.data() + std::size_t(y - ay) * image1->width;
        const std::uint32_t* r2 = f2->pixels.data() + std::size_t(y - by) * image2->width;
        for (int x = left; x < right; ++x)
            if ((r1[x - ax] >> 24) >= 128 && (r2[x - bx] >> 24) >= 128) return 1;
    }
    return 0;
}
