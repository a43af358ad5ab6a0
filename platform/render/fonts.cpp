// Fonts: TrueType faces through SDL2_ttf and the built-in bitmap font, measured and drawn from a
// per-font cache of rendered strings.
#include "core/paths.h"
#include "default_font.h"
#include "frame_memo.h"
#include "renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

// A put-off draw keeps only a plain pointer to its font, so draws of the current batch that use
// this one are made first, while its face and cached strings still exist.
FontData::~FontData() {
    render::releasing(put_off_in);
    if (font) TTF_CloseFont(font);
}

namespace {

// Per font; a game screen holds far fewer texts. The pixel bound keeps long texts in check.
constexpr std::size_t string_budget = 256;
// 2,097,152 pixels, or 8 MiB at four bytes each. A single larger text is still kept, since room is
// made before it is added.
constexpr std::size_t pixel_budget = 2 << 20;

// The static keeps the first outcome, so a failed start is not tried again.
bool ttf_ready() {
    static bool ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    return ready;
}

// Its face pointer stays null, which is what sends rendered and MeasureTextWidth to the bitmap
// glyphs.
FontData& built_in() {
    static FontData font = [] {
        FontData f;
        f.height = render::default_font::height;
        return f;
    }();
    return font;
}

// Null selects the built-in font.
Font g_selected;

FontData& current() { return g_selected ? *g_selected : built_in(); }

void render_built_in(const std::string& text, render::TextBitmap& out) {
    namespace df = render::default_font;
    // "AB" gives 2 * 12 = 24 by 22 pixels.
    out.width = int(text.size()) * df::advance;
    out.height = df::height;
    out.pixels.assign(std::size_t(out.width) * out.height, 0u);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* g = df::glyph(static_cast<unsigned char>(text[i]));
        for (int row = 0; row < df::rows; ++row)
            for (int col = 0; col < df::columns; ++col) {
                // Glyph rows start six characters apart, five cells and a space, so row 2, column
                // 3 is at index 15.
                if (g[row * (df::columns + 1) + col] != '#') continue;
                // Each set cell becomes a 2 x 2 block: for the second letter, row 0, column 1
                // starts at x = 12 + 2 = 14, y = 2.
                int x0 = int(i) * df::advance + col * df::scale, y0 = df::top + row * df::scale;
                for (int y = y0; y < y0 + df::scale; ++y)
                    std::fill_n(out.pixels.begin() + std::size_t(y) * out.width + x0, df::scale,
                                0xFFFFFFFFu);
            }
    }
    out.alpha = render::AlphaKind::binary;
}

void render_ttf(FontData& font, const std::string& text, render::TextBitmap& out) {
    // SDL_ttf's Text calls take Latin-1, which is how the games' bytes are meant.
    SDL_Surface* s = TTF_RenderText_Blended(font.font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // The bitmap stays empty; rendered caches it like any other, and text_now skips it.
    if (!s) return;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb && SDL_LockSurface(argb) == 0) {
        out.width = argb->w;
        out.height = argb->h;
        out.pixels.resize(std::size_t(out.width) * out.height);
        for (int y = 0; y < out.height; ++y) {
            // The pitch is in bytes and may exceed the width times four, so rows are found and
            // copied one at a time.
            auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch);
            std::copy(row, row + out.width, out.pixels.begin() + std::size_t(y) * out.width);
        }
        SDL_UnlockSurface(argb);
        // Without smoothing, coverage of 128 or more becomes solid white and 127 or less vanishes;
        // the alpha is classified after this so that it describes the final pixels.
        if (!font.smooth)
            for (std::uint32_t& px : out.pixels) px = (px >> 24) >= 128 ? 0xFFFFFFFFu : 0u;
        out.alpha = render::classify_alpha(out.pixels.data(), out.pixels.size());
    }
    if (argb && argb != s) SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
}

// The reference lasts only until the entry is evicted, which a later call for the same font may
// do.
const render::TextBitmap& rendered(FontData& font, const std::string& text) {
    auto found = font.by_text.find(text);
    if (found != font.by_text.end()) {
        // Splicing moves the node without invalidating the iterator held in by_text.
        font.recent.splice(font.recent.begin(), font.recent, found->second);
        return found->second->second;
    }
    render::TextBitmap made;
    if (font.font)
        render_ttf(font, text, made);
    else
        render_built_in(text, made);
    // The new bitmap is counted before evicting, so the loop makes room for it as well.
    font.cached_pixels += made.pixels.size();
    while (!font.recent.empty() &&
           (font.recent.size() >= string_budget || font.cached_pixels > pixel_budget)) {
        font.cached_pixels -= font.recent.back().second.pixels.size();
        // The key is read from the list node, so the map entry must go before the node does.
        font.by_text.erase(font.recent.back().first);
        font.recent.pop_back();
    }
    font.recent.emplace_front(text, std::move(made));
    font.by_text[text] = font.recent.begin();
    return font.recent.front().second;
}

}  // namespace

Font LoadFontFile(const std::string& path, int pixel_size, int style) {
    if (pixel_size <= 0 || !core::regular_file(path) || !ttf_ready()) return nullptr;
    TTF_Font* face = TTF_OpenFont(core::native_path(path).c_str(), pixel_size);
    if (!face) return nullptr;
    auto font = std::make_shared<FontData>();
    font->font = face;
    font->smooth = (style & FontSmooth) != 0;
    font->height = TTF_FontHeight(face);
    return font;
}

void SelectFont(const Font& font) { g_selected = font; }

int MeasureTextWidth(const std::string& text) {
    FontData& font = current();
    if (!font.font) return int(text.size()) * render::default_font::advance;
    int w = 0, h = 0;
    // Empty text and a failed measurement both give 0.
    if (text.empty() || TTF_SizeText(font.font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int MeasureTextHeight(const std::string&) { return current().height; }

void render::text_now(FontData& font, const std::string& text, float x, float y) {
    const render::TextBitmap& bitmap = rendered(font, text);
    if (bitmap.pixels.empty()) return;
    // The clamp keeps huge coordinates within the range of an int.
    render::blit({bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.alpha},
                 render::first_pixel(std::clamp(double(x), -1e9, 1e9)),
                 render::first_pixel(std::clamp(double(y), -1e9, 1e9)));
}

void DrawTextAt(const std::string& text, float x, float y) {
    // A NaN would pass through the clamp in text_now, so it is stopped here.
    if (text.empty() || !std::isfinite(x) || !std::isfinite(y)) return;
    render::draw(render::Draw::text_in(current(), text, x, y));
}
