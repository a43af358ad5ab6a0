// The asset tool's toolkit: drawing into pictures with the platform's renderer, the PNG, BMP,
// WAV and Ogg Vorbis writers the generators use, the JPEG reader and writer, and cropping and
// area downscaling for photographs.
#include "assets.h"
#include "render/target.h"

#include <SDL_ttf.h>
#include <png.h>
#include <unistd.h>
// libjpeg's header needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <csetjmp>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace assets {

// ---- Drawing ---------------------------------------------------------------------------------

namespace {
render::Surface drawing_surface;   // the renderer keeps a pointer to it while a picture is drawn
// Only the renderer and the decoders: the runtime start would move the current folder.
void start_platform() { StartGraphicsModule(); }
}  // namespace

// The picture's pixels are borrowed, not copied, so the picture must stay alive and keep its size
// until end_drawing. There is one surface for the whole tool: a second begin_drawing replaces the
// first picture instead of stacking on it, which is why ink_bounds saves and restores it by hand.
void begin_drawing(Picture& picture) {
    start_platform();
    drawing_surface = {picture.pixels.data(), picture.width, picture.height};
    render::set_target(&drawing_surface);
}

// The target is cleared before the surface, so the renderer is never left pointing at an emptied
// one. A null pixel pointer afterwards is how ink_bounds tells that no picture is being drawn.
void end_drawing() {
    render::set_target(nullptr);
    drawing_surface = {};
}

// The picture goes through a PNG file so the image carries its alpha exactly as a game would
// load the same picture from the data folder.
Image to_image(const Picture& picture, int flags) {
    start_platform();
    static int counter = 0;
    // The process id keeps two runs of the tool apart in the shared temporary folder, and the
    // counter keeps calls within one run apart.
    const fs::path path = fs::temp_directory_path() /
                          ("parlour_assets_" + std::to_string(getpid()) + "_" +
                           std::to_string(++counter) + ".png");
    write_png(picture, path.string());
    Image image = LoadImageFile(path.string(), flags);
    // The temporary file is removed before the image is checked, so a failed load leaves nothing
    // behind either. Failing to remove it is not an error.
    std::error_code ignored;
    fs::remove(path, ignored);
    if (!image) throw std::runtime_error("cannot load back the picture written to " + path.string());
    return image;
}

// Signed distance from a point to the rectangle's edge: negative inside, 0 on the edge, positive
// outside. The rectangle is shrunk by the radius, measured against, and grown back. For a square
// from 0 to 10 with radius 2, the centre (5, 5) has qx = qy = -3 and gives -3 - 2 = -5, while the
// corner (10, 10) has qx = qy = 2 and gives 2.83 - 2 = 0.83, just outside the rounding.
double rounded_rect_distance(double px, double py, double x0, double y0, double x1, double y1,
                             double radius) {
    const double hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    const double qx = std::abs(px - (x0 + x1) / 2) - hx, qy = std::abs(py - (y0 + y1) / 2) - hy;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Measured on a scratch picture of its own; the picture being drawn and the draw state stay as
// they were, so a generator may measure in the middle of a drawing.
Bounds ink_bounds(const std::string& text) {
    // Everything the measuring changes is saved first: begin_drawing below overwrites
    // drawing_surface, and the three setters overwrite the blend mode, colour and opacity.
    const render::Surface drawing = drawing_surface;
    const int mode = GetBlendMode();
    const DrawColor colour = GetDrawColor();
    const float opacity = GetDrawOpacity();
    Picture scratch(MeasureTextWidth(text) + 8, MeasureTextHeight(text) + 8);
    begin_drawing(scratch);
    SetBlendMode(BlendTranslucent);
    SetDrawColor(255, 255, 255);
    SetDrawOpacity(1);
    DrawTextAt(text, 0, 0);
    end_drawing();
    // The box starts inside out, so the first inked pixel sets all four sides. A pixel counts as
    // ink from alpha 128 up. The far sides are inclusive: ink in columns 3 to 9 gives x0 = 3 and
    // x1 = 9, a width of 7.
    Bounds b{scratch.width, scratch.height, -1, -1};
    for (int y = 0; y < scratch.height; ++y)
        for (int x = 0; x < scratch.width; ++x)
            if ((scratch.at(x, y) >> 24) >= 128) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
    // x1 is still -1 only when no pixel counted as ink, as with an empty or blank text; the
    // inside-out box must not reach the caller.
    if (b.x1 < 0) b = Bounds{};
    // Only an interrupted drawing is resumed. Outside one the target stays null, as end_drawing
    // left it.
    if (drawing.pixels) {
        drawing_surface = drawing;
        render::set_target(&drawing_surface);
    }
    SetBlendMode(mode);
    SetDrawColor(colour.r, colour.g, colour.b);
    SetDrawOpacity(opacity);
    return b;
}

// ---- Emoji ----------------------------------------------------------------------------------

Picture render_emoji(std::uint32_t code_point) {
    static const char* const font_path = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    // SDL_ttf must be running before the font is opened, and it is started only if nobody has done
    // so yet.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    // Opened once, on the first call that gets this far, and kept for the life of the program. A
    // failed open is remembered too, so later calls throw again without another try.
    static TTF_Font* const font = TTF_OpenFont(font_path, 109);
    if (!font) throw std::runtime_error(std::string("cannot open ") + font_path + " (fonts-noto-color-emoji)");
    // The code point in its usual notation, for the error messages: 0x1F600 becomes "U+1F600", and
    // shorter ones are padded to four digits.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point));
    if (!TTF_GlyphIsProvided32(font, code_point)) throw std::runtime_error(std::string("no emoji for ") + name);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, code_point, SDL_Color{255, 255, 255, 255});
    if (!rendered) throw std::runtime_error(std::string("cannot render ") + name + ": " + TTF_GetError());
    // ARGB8888 holds each pixel as one 32-bit value with alpha on top, the same layout as a
    // Picture's pixels, so whole rows can be copied below.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the conversion is checked, so it is released on the failing path as well.
    SDL_FreeSurface(rendered);
    if (!argb) throw std::runtime_error(std::string("cannot convert ") + name);
    Picture picture(argb->w, argb->h);
    // Copied row by row because a surface's pitch may be larger than its width times 4, while a
    // Picture's rows follow each other without gaps.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&picture.at(0, y), static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return picture;
}

// ---- Colours ---------------------------------------------------------------------------------

std::uint32_t opaque_pixel(Rgb c, int floor) {
    auto channel = [floor](double v) { return std::clamp(static_cast<int>(std::lround(v)), floor, 255); };
    return argb(255, channel(c.r), channel(c.g), channel(c.b));
}

// ---- Files -----------------------------------------------------------------------------------

void make_folders(const std::string& path) {
    if (path.empty()) return;
    std::error_code error;
    fs::create_directories(path, error);
    if (error) throw std::runtime_error("cannot create folder " + path + ": " + error.message());
}

// A bare file name such as "a.png" has no parent and needs no folder.
static void make_parent_folders(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) make_folders(parent.string());
}

std::string committed_photo(const std::string& name) { return std::string(PARLOUR_PHOTOS_DIR) + "/" + name; }

// An existing file at the destination is replaced.
void copy_file(const std::string& from, const std::string& to) {
    make_parent_folders(to);
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) throw std::runtime_error("cannot copy " + from + " to " + to + ": " + error.message());
}

namespace {

// Lets file_ptr close the file on every way out of a writer or reader, thrown exceptions included.
struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using file_ptr = std::unique_ptr<std::FILE, file_closer>;

// Binary mode keeps the platform from translating line ends. An existing file is emptied as soon
// as it is opened, so callers check their arguments first.
file_ptr open_for_writing(const std::string& path) {
    make_parent_folders(path);
    file_ptr file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    return file;
}

// Low byte first, as both BMP and WAV want it, whatever the machine's own byte order: 0x1234 is
// written as 34 12.
void put_u16(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
// The low half goes first, so the four bytes also run from lowest to highest: 54 becomes 36 00 00
// 00 in hex.
void put_u32(std::string& out, std::uint32_t v) {
    put_u16(out, v & 0xffff);
    put_u16(out, v >> 16);
}

// The BMP and WAV writers build the whole file in memory and hand it over here, so their headers
// and data go out in one write and a short write throws.
void write_all(const std::string& bytes, const std::string& path) {
    file_ptr file = open_for_writing(path);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

// ---- PNG -------------------------------------------------------------------------------------

void write_png(const Picture& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0) throw std::runtime_error("empty picture for " + path);
    // A picture with no transparency at all is stored as RGB, a quarter less raw data; a single
    // pixel below full alpha makes it RGBA.
    const bool opaque = std::all_of(picture.pixels.begin(), picture.pixels.end(),
                                    [](std::uint32_t p) { return (p >> 24) == 0xff; });
    const int channels = opaque ? 3 : 4;
    std::vector<png_byte> rows(static_cast<size_t>(picture.width) * picture.height * channels);
    size_t k = 0;
    // Taken apart by shifts, giving the R, G, B, A byte order PNG needs on any machine.
    for (std::uint32_t p : picture.pixels) {
        rows[k++] = static_cast<png_byte>(p >> 16);
        rows[k++] = static_cast<png_byte>(p >> 8);
        rows[k++] = static_cast<png_byte>(p);
        if (!opaque) rows[k++] = static_cast<png_byte>(p >> 24);
    }

    file_ptr file = open_for_writing(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One of the two structures may exist when the other failed; the destroy call accepts null for
    // either.
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not start for " + path);
    }
    // With no error handlers of its own, libpng jumps back here on a fatal error. The row buffer
    // and the file were made before this point, so both are intact and the throw releases them; a
    // C++ object created after it would be skipped by the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed writing " + path);
    }
    png_init_io(png, file.get());
    // The header settings must be in place before png_write_info writes them, and the rows must
    // have exactly this layout: 8 bits a channel, three or four channels.
    png_set_IHDR(png, info, picture.width, picture.height, 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(picture.width) * channels;
    for (int y = 0; y < picture.height; ++y) png_write_row(png, &rows[y * stride]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

// ---- BMP -------------------------------------------------------------------------------------

void write_bmp(const Picture& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0) throw std::runtime_error("empty picture for " + path);
    // BMP rows are padded to a multiple of 4 bytes. A width of 5 needs 15 bytes and gets 16; a
    // width of 4 needs 12 and stays at 12.
    const std::uint32_t row_bytes = (static_cast<std::uint32_t>(picture.width) * 3 + 3) & ~3u;
    const std::uint32_t data_bytes = row_bytes * static_cast<std::uint32_t>(picture.height);
    std::string out;
    out += "BM";
    // The whole file's size: 14 bytes of file header, 40 of picture header, then the pixels. The
    // 54 written two fields later is where the pixels start.
    put_u32(out, 54 + data_bytes);
    put_u32(out, 0);
    put_u32(out, 54);
    put_u32(out, 40);                                   // BITMAPINFOHEADER
    put_u32(out, static_cast<std::uint32_t>(picture.width));
    put_u32(out, static_cast<std::uint32_t>(picture.height));   // positive: bottom-up rows
    put_u16(out, 1);
    put_u16(out, 24);
    put_u32(out, 0);                                    // no compression
    put_u32(out, data_bytes);
    put_u32(out, 2835);                                 // 72 dpi
    put_u32(out, 2835);
    put_u32(out, 0);
    put_u32(out, 0);
    // The positive height above promises the bottom row first, so the loop runs upwards. Pixels go
    // out as blue, green, red, and alpha is dropped.
    for (int y = picture.height - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < picture.width; ++x, written += 3) {
            const std::uint32_t p = picture.at(x, y);
            out.push_back(static_cast<char>(p & 0xff));
            out.push_back(static_cast<char>((p >> 8) & 0xff));
            out.push_back(static_cast<char>((p >> 16) & 0xff));
        }
        // Fills the row up to row_bytes; without it each following row would be read shifted.
        for (; written < row_bytes; ++written) out.push_back(0);
    }
    write_all(out, path);
}

// ---- WAV -------------------------------------------------------------------------------------

static std::int16_t to_pcm16(float s) {
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

void write_wav(const std::vector<float>& samples, int rate, const std::string& path) {
    if (rate <= 0) throw std::runtime_error("bad sample rate for " + path);
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size()) * 2;
    std::string out;
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header minus 8 is 36, plus the
    // samples. An empty sample list gives a valid header with no data.
    put_u32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put_u32(out, 16);
    put_u16(out, 1);                                    // PCM
    put_u16(out, 1);                                    // mono
    put_u32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second: mono at 2 bytes a sample, so a rate of 44100 gives 88200. The next two
    // fields are the bytes per sample frame and the bits per sample.
    put_u32(out, static_cast<std::uint32_t>(rate) * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    out += "data";
    put_u32(out, data_bytes);
    for (float s : samples) put_u16(out, static_cast<std::uint16_t>(to_pcm16(s)));
    write_all(out, path);
}

// ---- Ogg Vorbis ------------------------------------------------------------------------------

void write_ogg(const std::vector<float>& left, const std::vector<float>& right, int rate,
               const std::string& path) {
    if (left.size() != right.size()) throw std::runtime_error("channel lengths differ for " + path);
    file_ptr file = open_for_writing(path);

    vorbis_info vi;
    vorbis_info_init(&vi);
    // Variable bit rate, two channels, with the quality on libvorbis's scale that ends at 1.0. The
    // settings can be refused, for instance for an unsupported rate, and only vi needs clearing at
    // this point.
    if (vorbis_encode_init_vbr(&vi, 2, rate, 0.4f) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis encoder refused the settings for " + path);
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 20240 + rate);   // a fixed serial keeps the output deterministic

    // A failed write is only remembered: later pages are skipped, the encoding runs to its end,
    // the libraries' memory is released, and then the function throws.
    bool ok = true;
    auto write_page = [&](const ogg_page& page) {
        ok = ok && std::fwrite(page.header, 1, page.header_len, file.get()) ==
                       static_cast<size_t>(page.header_len);
        ok = ok && std::fwrite(page.body, 1, page.body_len, file.get()) ==
                       static_cast<size_t>(page.body_len);
    };

    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&vd, &vc, &header, &header_comment, &header_code);
    // The three header packets must come first and in this order. Flushing them onto pages of
    // their own makes the audio start on a fresh page, as the format requires.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comment);
    ogg_stream_packetin(&os, &header_code);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) write_page(page);

    constexpr size_t chunk = 4096;
    size_t done = 0;
    bool end_of_stream = false;
    while (!end_of_stream) {
        // Feeds at most 4096 samples at a time. 10000 samples go in as 4096, 4096 and 1808, and a
        // fourth pass finds n == 0. Empty input reaches that pass at once.
        const size_t n = std::min(chunk, left.size() - done);
        if (n == 0) {
            // Zero samples is how libvorbis is told the input is over; it then finishes its last
            // blocks and marks the final packet as the end of the stream.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = std::clamp(left[done + i], -1.0f, 1.0f);
                buffer[1][i] = std::clamp(right[done + i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        // One chunk may complete no block or several, so all that are ready are drained before
        // more samples go in. Each block is analysed, passed through the bitrate manager and taken
        // out again as packets.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                // Hands out a page only once enough data has gathered, or when the stream ends.
                // The page points into the stream's own buffers, so it is written before the next
                // call.
                while (!end_of_stream && ogg_stream_pageout(&os, &page) != 0) {
                    write_page(page);
                    if (ogg_page_eos(&page) != 0) end_of_stream = true;
                }
            }
        }
        // Makes the pass with n == 0 the last one, even if no page carrying the end mark came out
        // of the loop above.
        if (n == 0 && !end_of_stream) {
            // Everything is analysed; whatever remains in the stream ends it.
            while (ogg_stream_flush(&os, &page) != 0) write_page(page);
            end_of_stream = true;
        }
    }

    // Released in the reverse order of setup: the block and the encoder state refer to vi, so vi
    // goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (!ok) throw std::runtime_error("cannot write " + path);
}

// ---- JPEG ------------------------------------------------------------------------------------

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the reader or writer, which cleans up and throws.
struct jpeg_error {
    // Must stay the first member: libjpeg only knows a pointer to the manager, and jpeg_error_exit
    // casts it back to the whole jpeg_error.
    jpeg_error_mgr manager;
    std::jmp_buf back;
    // The text is formatted before the jump, while the failing libjpeg object still holds the
    // details, and read after that object is destroyed.
    char message[JMSG_LENGTH_MAX];
};

void jpeg_error_exit(j_common_ptr info) {
    auto* error = reinterpret_cast<jpeg_error*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->back, 1);
}

file_ptr open_for_reading(const std::string& path) {
    file_ptr file(std::fopen(path.c_str(), "rb"));
    if (!file) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    return file;
}

}  // namespace

Picture read_jpeg(const std::string& path) {
    file_ptr file = open_for_reading(path);
    jpeg_decompress_struct info{};
    jpeg_error error{};
    // Fills in all the standard handlers, so the override of error_exit has to come after it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpeg_error_exit;
    // Declared before the jump point so that their values survive a longjmp.
    Picture picture;
    std::vector<JSAMPLE> row;
    // Set before the first call that can fail, jpeg_create_decompress included. Because info
    // starts zeroed, destroying it is harmless even if creation never finished.
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        throw std::runtime_error("libjpeg failed reading " + path + ": " + error.message);
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.get());
    jpeg_read_header(&info, TRUE);
    // Has to stand between reading the header, which picks a default colour space, and starting
    // the decompression, which fixes it.
    info.out_color_space = JCS_RGB;   // grey and YCbCr pictures alike come out as RGB
    jpeg_start_decompress(&info);
    // The output size is only known once decompression has started.
    picture = Picture(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    row.resize(static_cast<size_t>(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines moves output_scanline on by the row
        // it delivers.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < picture.width; ++x)
            picture.at(x, y) = argb(255, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

void write_jpeg(const Picture& picture, const std::string& path, int quality) {
    if (picture.width <= 0 || picture.height <= 0) throw std::runtime_error("empty picture for " + path);
    file_ptr file = open_for_writing(path);
    jpeg_compress_struct info{};
    jpeg_error error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpeg_error_exit;
    // One row is reused for the whole picture. It is made before the jump point, so an error
    // cannot skip its release.
    std::vector<JSAMPLE> row(static_cast<size_t>(picture.width) * 3);
    if (setjmp(error.back)) {
        jpeg_destroy_compress(&info);
        throw std::runtime_error("libjpeg failed writing " + path + ": " + error.message);
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set just above and include a quality of their
    // own, so the requested quality must follow them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    info.optimize_coding = TRUE;   // smaller files, the same pixels
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.at(x, y);
            // JPEG has no alpha, so only the three colour channels are stored, whatever the
            // pixel's transparency.
            row[x * 3] = static_cast<JSAMPLE>(p >> 16);
            row[x * 3 + 1] = static_cast<JSAMPLE>(p >> 8);
            row[x * 3 + 2] = static_cast<JSAMPLE>(p);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Finishing the compression pushes out libjpeg's buffer; the stream's error flag is checked
    // after libjpeg's memory has been released.
    if (std::ferror(file.get())) throw std::runtime_error("cannot write " + path);
}

// ---- Resampling ------------------------------------------------------------------------------

Picture crop(const Picture& picture, int x, int y, int width, int height) {
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > picture.width ||
        y + height > picture.height)
        throw std::runtime_error("crop rectangle outside the picture");
    Picture out(width, height);
    for (int j = 0; j < height; ++j)
        std::copy_n(&picture.pixels[static_cast<size_t>(y + j) * picture.width + x], width,
                    &out.pixels[static_cast<size_t>(j) * width]);
    return out;
}

// Cuts the largest rectangle of the wanted shape, keeping the full height of a picture that is too
// wide and the full width otherwise. A 1000 x 600 picture cut to 4:3 compares 3000 with 2400 and
// becomes 800 x 600. A side that rounds down to 0, as for 1 x 5 cut to 10:1, makes crop throw.
Picture crop_to_aspect(const Picture& picture, int aspect_w, int aspect_h, double centre_x,
                       double centre_y) {
    if (aspect_w <= 0 || aspect_h <= 0) throw std::runtime_error("bad aspect for a crop");
    int w = picture.width, h = picture.height;
    // Integer cross-multiplication keeps the shape exact where the sizes allow it.
    if (static_cast<long long>(w) * aspect_h > static_cast<long long>(h) * aspect_w)
        w = static_cast<int>(static_cast<long long>(h) * aspect_w / aspect_h);
    else
        h = static_cast<int>(static_cast<long long>(w) * aspect_h / aspect_w);
    // The centre is a fraction of the picture's side, and the rectangle is pushed back inside when
    // it would stick out. With 800 of 1000 pixels, a centre of 0.5 starts at 100, 0.1 gives -300
    // and starts at 0, and 1.0 gives 600 and starts at 200.
    auto place = [](double centre, int size, int whole) {
        const int at = static_cast<int>(std::lround(centre * whole - size / 2.0));
        return std::clamp(at, 0, whole - size);
    };
    return crop(picture, place(centre_x, w, picture.width), place(centre_y, h, picture.height), w, h);
}

namespace {

// For one axis: the source pixels each destination pixel covers, with their shares (summing to
// 1 for every destination pixel).
struct Tap {
    int source;
    double weight;
};
// Each destination pixel covers a stretch of step source pixels, and those at its ends count only
// for the part inside. From 5 to 2 the step is 2.5: the first pixel takes sources 0, 1 and 2 with
// weights 0.4, 0.4 and 0.2, the second takes 2, 3 and 4 with 0.2, 0.4 and 0.4.
std::vector<std::vector<Tap>> area_taps(int from, int to) {
    std::vector<std::vector<Tap>> taps(to);
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * step, b = (i + 1) * step;
        for (int s = static_cast<int>(a); s < from && s < b; ++s) {
            const double share = std::min(b, s + 1.0) - std::max(a, static_cast<double>(s));
            // Rounding in a and b can leave a sliver of a neighbour that is not really covered; it
            // is dropped.
            if (share > 1e-12) taps[i].push_back({s, share / step});
        }
    }
    return taps;
}

}  // namespace

// Works in two passes, across and then down, which gives the same average as weighing whole
// rectangles with far fewer steps. An unchanged size is allowed and gives every pixel a single
// source of weight 1.
Picture downscale_area(const Picture& picture, int width, int height) {
    if (width <= 0 || height <= 0 || width > picture.width || height > picture.height)
        throw std::runtime_error("an area downscale only makes pictures smaller");
    const auto across = area_taps(picture.width, width);
    const auto down = area_taps(picture.height, height);
    // Premultiplied channels (alpha, red x alpha, green x alpha, blue x alpha), rows scaled first.
    const size_t row_cells = static_cast<size_t>(width) * 4;
    // Holds the picture at its new width but old height. It stays in doubles, so rounding happens
    // just once, at the end.
    std::vector<double> rows(row_cells * picture.height, 0.0);
    for (int y = 0; y < picture.height; ++y) {
        double* out = &rows[y * row_cells];
        for (int x = 0; x < width; ++x)
            for (const Tap& t : across[x]) {
                const std::uint32_t p = picture.at(t.source, y);
                // Colours are weighted by alpha so that clear pixels add none of theirs. Opaque
                // red averaged with transparent black gives alpha 0.5 and red 127.5; dividing
                // below restores red 255 at alpha 128, where a plain average would darken the
                // edge.
                const double a = (p >> 24) / 255.0 * t.weight;
                out[x * 4] += a;
                out[x * 4 + 1] += ((p >> 16) & 255) * a;
                out[x * 4 + 2] += ((p >> 8) & 255) * a;
                out[x * 4 + 3] += (p & 255) * a;
            }
    }
    Picture result(width, height);
    auto to_byte = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (const Tap& t : down[y])
                for (int c = 0; c < 4; ++c) sum[c] += rows[t.source * row_cells + x * 4 + c] * t.weight;
            // Also keeps the divisions below from dividing by zero.
            if (sum[0] <= 0) continue;   // wholly transparent stays transparent black
            result.at(x, y) = argb(to_byte(sum[0] * 255), to_byte(sum[1] / sum[0]),
                                   to_byte(sum[2] / sum[0]), to_byte(sum[3] / sum[0]));
        }
    return result;
}

}  // namespace assets
