// Decoding picture files: PNG through libpng and JPEG through libjpeg, each with error handlers of
// our own so that a damaged file prints nothing and is simply refused, BMP through SDL; the size
// limits, the memory budget every image of the program shares, and decoding a list of files on a
// few threads.
#include "picture_files.h"

#include "core/paths.h"

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace render {

namespace {

std::atomic<std::size_t> budget{default_image_budget};
std::atomic<std::size_t> held{0};

struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using file_handle = std::unique_ptr<std::FILE, file_closer>;

bool acceptable_size(long long width, long long height) {
    return width > 0 && height > 0 && width <= picture_side_limit && height <= picture_side_limit &&
           width * height <= picture_pixel_limit;
}

// Pictures decoded together take their room in the budget in list order, as they would one by
// one: a picture takes its turn once every picture before it has taken its room or ended without
// needing any. One the budget refuses first waits for all those before it to end, since any of
// them may still fail and give its room back, and asks again: the budget then holds what it
// would hold at that picture one by one, and no picture after it holds anything yet.
class room_turns {
public:
    explicit room_turns(std::size_t count) : passed_(count, 0), ended_(count, 0) {}

    bool take(std::size_t item, budget_share& share, std::size_t bytes) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return turn_ == item; });
        bool taken = share.take(bytes);
        if (!taken && ended_before_ < item) {
            changed_.wait(lock, [&] { return ended_before_ >= item; });
            taken = share.take(bytes);
        }
        pass(item);
        return taken;
    }

    // The picture is decoded, or refused with its room given back.
    void ended(std::size_t item) {
        std::lock_guard lock(mutex_);
        pass(item);
        ended_[item] = 1;
        while (ended_before_ < ended_.size() && ended_[ended_before_]) ++ended_before_;
        changed_.notify_all();
    }

private:
    void pass(std::size_t item) {
        passed_[item] = 1;
        while (turn_ < passed_.size() && passed_[turn_]) ++turn_;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<char> passed_, ended_;   // per picture
    std::size_t turn_ = 0;               // the first picture that has not passed its turn
    std::size_t ended_before_ = 0;       // the first picture that has not ended
};

// Where a decoding takes its room: straight from the budget, or in its turn in a list.
struct room_claim {
    room_turns* turns = nullptr;
    std::size_t item = 0;

    bool take(budget_share& share, std::size_t bytes) const {
        return turns ? turns->take(item, share, bytes) : share.take(bytes);
    }
};

// Room in the budget and the pixels of a width x height picture; false when either fails.
bool make_room(Decoded& out, int width, int height, const room_claim& claim) {
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (!claim.take(out.share, count * sizeof(std::uint32_t))) return false;
    out.width = width;
    out.height = height;
    out.pixels.assign(count, 0u);
    return true;
}

// ---- PNG --------------------------------------------------------------------------------------

// libpng reports through these: an error jumps back to the decoder, a warning (an ancillary chunk
// it passes over) is dropped. Nothing reaches the error output.
[[noreturn]] void png_failed(png_structp png, png_const_charp) {
    std::longjmp(*static_cast<std::jmp_buf*>(png_get_error_ptr(png)), 1);
}
void png_warned(png_structp, png_const_charp) {}

// Only trivially destructible locals live here: an error longjmps back to the setjmp.
bool read_png(std::FILE* file, Decoded& out, bool& has_alpha, const room_claim& claim) {
    std::jmp_buf failure;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, png_failed, png_warned);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(failure)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    // Absurd sizes are refused as the header is read, before anything is allocated for them.
    png_set_user_limits(png, picture_side_limit, picture_side_limit);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int colour_type = png_get_color_type(png, info);
    has_alpha = (colour_type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (!acceptable_size(width, height)) png_error(png, "size");

    // Whatever the file holds becomes 8-bit B, G, R, A bytes: 0xAARRGGBB read as one word.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!has_alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) png_error(png, "layout");
    if (!make_room(out, int(width), int(height), claim)) png_error(png, "budget");
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(out.pixels.data() + std::size_t(y) * width), nullptr);
    // The chunks after the data, up to the end chunk, are checked too: a file cut short is refused.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ---- JPEG -------------------------------------------------------------------------------------

struct jpeg_failure {
    jpeg_error_mgr manager;   // first, so that libjpeg's pointer to it is one to this record
    std::jmp_buf jump;
};

// Errors and warnings alike end the decoding: libjpeg warns of data that ends early or is
// corrupt, and would otherwise fill the rest of the picture with grey.
[[noreturn]] void jpeg_failed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<jpeg_failure*>(info->err)->jump, 1);
}
void jpeg_message(j_common_ptr info, int level) {
    if (level < 0) jpeg_failed(info);   // level 0 and up are traces, never printed
}
void jpeg_silent(j_common_ptr) {}

// Only trivially destructible locals live here: an error longjmps back to the setjmp.
bool read_jpeg(std::FILE* file, Decoded& out, const room_claim& claim) {
    jpeg_decompress_struct info{};   // zeroed, so that destroying it before creation is harmless
    jpeg_failure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpeg_failed;
    failure.manager.emit_message = jpeg_message;
    failure.manager.output_message = jpeg_silent;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (!acceptable_size(info.image_width, info.image_height)) jpeg_failed(reinterpret_cast<j_common_ptr>(&info));
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    if (!make_room(out, int(info.output_width), int(info.output_height), claim))
        jpeg_failed(reinterpret_cast<j_common_ptr>(&info));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.pixels.data() + std::size_t(info.output_scanline) * out.width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// ---- BMP --------------------------------------------------------------------------------------

long long little_endian_signed32(const unsigned char* b) {
    return static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (unsigned(b[3]) << 24));
}

// The width and height a BMP header declares; false for a header that ends too soon.
bool bmp_declared_size(std::FILE* file, long long& width, long long& height) {
    unsigned char b[26] = {};
    if (std::fread(b, 1, sizeof b, file) != sizeof b) return false;
    if (b[14] == 12 && b[15] == 0 && b[16] == 0 && b[17] == 0) {   // the old 12-byte header
        width = b[18] | (b[19] << 8);
        height = b[20] | (b[21] << 8);
    } else {
        width = std::llabs(little_endian_signed32(b + 18));
        height = std::llabs(little_endian_signed32(b + 22));   // negative: rows top down
    }
    return true;
}

bool read_bmp(std::FILE* file, const std::string& path, Decoded& out, bool& has_alpha,
              const room_claim& claim) {
    long long width = 0, height = 0;
    if (!bmp_declared_size(file, width, height) || !acceptable_size(width, height)) return false;
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) return false;
    has_alpha = loaded->format->Amask != 0 || SDL_HasColorKey(loaded);
    if (SDL_Palette* palette = loaded->format->palette)
        for (int i = 0; i < palette->ncolors; ++i)
            if (palette->colors[i].a != 255) has_alpha = true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    bool ok = acceptable_size(argb->w, argb->h) && make_room(out, argb->w, argb->h, claim) &&
              SDL_LockSurface(argb) == 0;
    if (ok) {
        for (int y = 0; y < out.height; ++y)
            std::memcpy(out.pixels.data() + std::size_t(y) * out.width,
                        static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch,
                        std::size_t(out.width) * sizeof(std::uint32_t));
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
    return ok;
}

}  // namespace

// ---- The budget -------------------------------------------------------------------------------

bool budget_share::take(std::size_t bytes) {
    std::size_t now = held.load();
    do {
        if (bytes > budget.load() || now > budget.load() - bytes) return false;
    } while (!held.compare_exchange_weak(now, now + bytes));
    bytes_ += bytes;
    return true;
}

void budget_share::give_back() {
    held -= bytes_;
    bytes_ = 0;
}

budget_share& budget_share::operator=(budget_share&& other) noexcept {
    if (this != &other) {
        give_back();
        bytes_ = other.bytes_;
        other.bytes_ = 0;
    }
    return *this;
}

std::size_t image_bytes_held() { return held.load(); }

std::size_t set_image_budget(std::size_t bytes) { return budget.exchange(bytes); }

// ---- Decoding ---------------------------------------------------------------------------------

namespace {

bool decode_file(const std::string& path, bool masked, Decoded& out, const room_claim& claim) {
    if (!core::regular_file(path)) return false;
    file_handle file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    unsigned char signature[8] = {};
    const std::size_t got = std::fread(signature, 1, sizeof signature, file.get());
    std::rewind(file.get());
    bool has_alpha = false, ok = false;
    if (got == 8 && png_sig_cmp(signature, 0, 8) == 0)
        ok = read_png(file.get(), out, has_alpha, claim);
    else if (got >= 2 && signature[0] == 0xFF && signature[1] == 0xD8)
        ok = read_jpeg(file.get(), out, claim);
    else if (got >= 2 && signature[0] == 'B' && signature[1] == 'M')
        ok = read_bmp(file.get(), path, out, has_alpha, claim);
    if (!ok) {
        out = Decoded{};
        return false;
    }
    if (has_alpha) return true;
    // Without alpha of its own the picture is opaque, but for the black that masking clears.
    // PNG and JPEG rows come with opaque alpha already; SDL's BMP conversion is made sure of.
    const bool bmp = signature[0] == 'B';
    std::uint32_t cleared = 0;
    if (masked) {
        for (std::uint32_t& px : out.pixels) {
            const std::uint32_t black = (px & 0xFFFFFFu) == 0;
            cleared |= black;
            px = black ? 0u : (px | 0xFF000000u);
        }
    } else if (bmp) {
        for (std::uint32_t& px : out.pixels) px |= 0xFF000000u;
    }
    out.alpha_known = true;
    out.alpha_kind = cleared ? AlphaKind::binary : AlphaKind::opaque;
    return true;
}

// At most how many threads, the calling one among them, decode a list (and no more than the
// machine has processors): six decode Seekery's 142 start-up pictures four to five times as fast
// as one, and more gain little.
constexpr std::size_t decoding_threads = 6;

// Threads decoding one list: each takes the next picture not yet begun until none is left.
struct decoding_work {
    const std::vector<std::string>& paths;
    bool masked;
    std::vector<Decoded>& out;
    room_turns turns;
    std::atomic<std::size_t> next{0};
};

int decode_list(void* data) {
    auto& work = *static_cast<decoding_work*>(data);
    for (std::size_t i = work.next++; i < work.paths.size(); i = work.next++) {
        Decoded& d = work.out[i];
        const bool ok = decode_file(work.paths[i], work.masked, d, room_claim{&work.turns, i});
        work.turns.ended(i);
        // The pass over the pixels that the image would otherwise make on the loading thread.
        if (ok && !d.alpha_known) {
            d.alpha_kind = classify_alpha(d.pixels.data(), d.pixels.size());
            d.alpha_known = true;
        }
    }
    return 0;
}

}  // namespace

bool decode_picture_file(const std::string& path, bool masked, Decoded& out) {
    return decode_file(path, masked, out, room_claim{});
}

std::vector<Decoded> decode_picture_files(const std::vector<std::string>& paths, bool masked) {
    std::vector<Decoded> out(paths.size());
    decoding_work work{paths, masked, out, room_turns(paths.size())};
    // The calling thread decodes too. A thread SDL cannot make leaves its share to the others.
    const std::size_t processors = std::size_t(std::max(SDL_GetCPUCount(), 1));
    const std::size_t workers =
        std::clamp<std::size_t>(paths.size(), 1, std::min(decoding_threads, processors));
    std::vector<SDL_Thread*> threads;
    for (std::size_t t = 1; t < workers; ++t)
        if (SDL_Thread* thread = SDL_CreateThread(decode_list, "decoding", &work)) threads.push_back(thread);
    decode_list(&work);
    for (SDL_Thread* thread : threads) SDL_WaitThread(thread, nullptr);
    return out;
}

}  // namespace render
