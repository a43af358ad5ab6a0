// Images: loading picture files (one, or a list at once) and strips, blank images, captures of
// the target, drawing frames at their handle, and pixel-exact overlap.
#include "core/paths.h"
#include "frame_memo.h"
#include "picture_files.h"
#include "renderer.h"

#include <algorithm>
#include <memory>

namespace render {

// One partly transparent pixel settles the answer and ends the scan: alphas 255, 0, 255 give
// binary, 255, 128 give blended. No pixels at all count as opaque.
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

// Members are destroyed after this body, so the frames are still there for any put-off draws that
// have to be made now.
ImageData::~ImageData() { render::releasing(put_off_in); }

namespace {

// The default is recognised as a whole value before masking; any other value keeps only its low
// four bits.
int normal_flags(int flags) { return flags == ImageDefault ? (ImageMasked | ImageFiltered) : flags & 15; }

using render::Decoded;

bool decode(const std::string& path, int flags, Decoded& out) {
    return render::decode_picture_file(core::native_path(path), normal_flags(flags) & ImageMasked, out);
}

// Takes the pixels and the budget share out of d, so the memory stays counted without a copy and
// is given back when the image goes.
Image image_of(Decoded&& d, int flags) {
    auto image = std::make_shared<ImageData>();
    image->width = d.width;
    image->height = d.height;
    image->flags = normal_flags(flags);
    image->share = std::move(d.share);
    image->frames.emplace_back();
    render::Frame& frame = image->frames.back();
    frame.pixels = std::move(d.pixels);
    // A known alpha kind saves a scan of every pixel; either call also gives the frame a new
    // serial.
    if (d.alpha_known)
        frame.changed(d.alpha_kind);
    else
        frame.changed();
    return image;
}

// The rectangle must lie inside the picture, since nothing is checked here; LoadImageStrip makes
// sure of it by counting whole cells.
render::Frame cut(const Decoded& d, int x, int y, int w, int h) {
    render::Frame f;
    f.pixels.resize(std::size_t(w) * h);
    for (int row = 0; row < h; ++row) {
        auto from = d.pixels.begin() + std::size_t(y + row) * d.width + x;
        std::copy(from, from + w, f.pixels.begin() + std::size_t(row) * w);
    }
    f.changed();
    return f;
}

// Null covers a missing image as well as a frame number out of range, so callers need a single
// test.
const render::Frame* frame_of(const Image& image, int frame) {
    if (!image || frame < 0 || frame >= int(image->frames.size())) return nullptr;
    return &image->frames[std::size_t(frame)];
}

}  // namespace

Image LoadImageFile(const std::string& path, int flags) {
    Decoded d;
    if (!decode(path, flags, d)) return nullptr;
    return image_of(std::move(d), flags);
}

std::vector<Image> LoadImageFiles(const std::vector<std::string>& paths, int flags) {
    std::vector<std::string> native;
    native.reserve(paths.size());
    for (const std::string& path : paths) native.push_back(core::native_path(path));
    std::vector<Decoded> decoded = render::decode_picture_files(native, normal_flags(flags) & ImageMasked);
    std::vector<Image> images;
    images.reserve(paths.size());
    // An entry of width 0 becomes a null image rather than being left out, so later images keep
    // their positions.
    for (Decoded& d : decoded) images.push_back(d.width > 0 ? image_of(std::move(d), flags) : nullptr);
    return images;
}

Image LoadImageStrip(const std::string& path, int cell_width, int cell_height, int first_cell,
                     int cell_count, int flags) {
    if (cell_width <= 0 || cell_height <= 0 || first_cell < 0 || cell_count <= 0) return nullptr;
    Decoded d;
    if (!decode(path, flags, d)) return nullptr;
    // Only whole cells count: a 100 x 70 picture with 32 x 32 cells has 3 across and 2 down, and
    // the leftover edges are ignored.
    long long across = d.width / cell_width, down = d.height / cell_height;
    // A zero across must be refused before the loop divides by it. A zero down makes the product
    // 0, which any request exceeds. The sum is made in long long so that it cannot overflow.
    if (across == 0 || (long long)first_cell + cell_count > across * down) return nullptr;
    auto image = std::make_shared<ImageData>();
    // The cells are copies and need a share of their own, taken before any is allocated; a refusal
    // leaves nothing to undo.
    if (!image->share.take(std::size_t(cell_width) * cell_height * cell_count * sizeof(std::uint32_t)))
        return nullptr;
    image->width = cell_width;
    image->height = cell_height;
    image->flags = normal_flags(flags);
    // Cells run left to right, then down: with 3 across, cell 4 is column 1, row 1, so 32 x 32
    // cells are cut from x = 32, y = 32.
    for (int i = first_cell; i < first_cell + cell_count; ++i)
        image->frames.push_back(cut(d, int(i % across) * cell_width, int(i / across) * cell_height,
                                    cell_width, cell_height));
    return image;
}

Image CreateBlankImage(int width, int height, int frames, int flags) {
    // Each factor is below 2^31, so the products are checked one step at a time.
    constexpr long long pixel_limit = 1LL << 28;
    // The order matters: once width * height is known to be at most 2^28, multiplying by frames
    // stays below 2^59 and fits a long long.
    if (width <= 0 || height <= 0 || frames <= 0 || (long long)width * height > pixel_limit ||
        (long long)width * height * frames > pixel_limit)
        return nullptr;
    auto image = std::make_shared<ImageData>();
    if (!image->share.take(std::size_t(width) * height * frames * sizeof(std::uint32_t))) return nullptr;
    image->width = width;
    image->height = height;
    image->flags = normal_flags(flags) | ImageDynamic;
    image->frames.resize(std::size_t(frames));
    for (render::Frame& f : image->frames) {
        f.pixels.assign(std::size_t(width) * height, 0u);
        // The frames are new, with fresh serials and empty caches, so setting the kind is enough;
        // all-zero pixels are binary without a scan.
        f.alpha = render::AlphaKind::binary;
    }
    return image;
}

void CaptureToImage(const Image& image, float x, float y, int frame) {
    if (!frame_of(image, frame) || !std::isfinite(x) || !std::isfinite(y)) return;
    render::Frame& f = image->frames[std::size_t(frame)];
    // Put-off draws must reach the target before it is read, and any that use this very image must
    // be made before its pixels are overwritten below.
    render::catch_up();
    const render::Surface& t = render::target();
    bool masked = image->flags & ImageMasked;
    int ox = render::first_pixel(std::clamp(double(x), -1e9, 1e9));
    int oy = render::first_pixel(std::clamp(double(y), -1e9, 1e9));
    int w = image->width;
    for (int row = 0; row < image->height; ++row) {
        std::uint32_t* out = f.pixels.data() + std::size_t(row) * w;
        int sy = oy + row;
        // Rows and columns outside the target become transparent, even when the image is not
        // masked.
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
            // The target's own alpha byte is dropped. Black turns transparent in a masked image;
            // everything else becomes opaque, so 0x00123456 is stored as 0xFF123456.
            std::uint32_t px = in[sx] & 0xFFFFFFu;
            out[col] = (masked && px == 0) ? 0u : (px | 0xFF000000u);
        }
    }
    // The new serial keeps a later draw of this frame from passing as a repeat of one with the old
    // contents, and the copies derived from the old pixels are dropped.
    f.changed();
}

// The frame number is used unchecked here; DrawImageFrame has already refused bad ones.
void render::image_now(const ImageData& image, int frame, float x, float y) {
    const Frame& f = image.frames[std::size_t(frame)];
    Pixels src{f.pixels.data(), image.width, image.height, f.alpha, &f};
    draw_transformed(src, image.flags & ImageFiltered, image.flags & ImageMipmapped, x, y,
                     image.handle_x, image.handle_y);
}

void DrawImageFrame(const Image& image, float x, float y, int frame) {
    // The check has to come before the draw is recorded, because Draw::image_frame indexes the
    // frames directly.
    const render::Frame* f = frame_of(image, frame);
    if (!f) return;
    render::draw(render::Draw::image_frame(*image, frame, x, y));
}

int GetImageWidth(const Image& image) { return image ? image->width : 0; }
int GetImageHeight(const Image& image) { return image ? image->height : 0; }
int GetImageFrames(const Image& image) { return image ? int(image->frames.size()) : 0; }

// Odd sizes round down: a width of 33 puts the handle at 16.
void CenterImageHandle(const Image& image) {
    if (!image) return;
    image->handle_x = image->width / 2;
    image->handle_y = image->height / 2;
}

// Works from the stored pixels alone, never the target, so put-off draws need not be made first.
// Rotation, scale and opacity play no part.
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
    // Only the shared rectangle is searched: 10-pixel-wide images at 0 and 6 share columns 6 to 9.
    // When they are apart, left reaches or passes right and the loops find nothing.
    int left = std::max(ax, bx), right = std::min(ax + image1->width, bx + image2->width);
    int top = std::max(ay, by), bottom = std::min(ay + image1->height, by + image2->height);
    for (int y = top; y < bottom; ++y) {
        // The shared rows are in target coordinates; subtracting each image's own origin turns
        // them into its rows.
        const std::uint32_t* r1 = f1->pixels.data() + std::size_t(y - ay) * image1->width;
        const std::uint32_t* r2 = f2->pixels.data() + std::size_t(y - by) * image2->width;
        for (int x = left; x < right; ++x)
            if ((r1[x - ax] >> 24) >= 128 && (r2[x - bx] >> 24) >= 128) return 1;
    }
    return 0;
}
