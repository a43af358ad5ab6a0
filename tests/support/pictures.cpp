// Reading a picture file back for a test: decoded by SDL_image into 0xAARRGGBB rows.
#include "pictures.h"

#include <SDL.h>
#include <SDL_image.h>

namespace test_support {

Picture read_picture(const std::string& path) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.width = s->w;
    p.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
        p.argb.insert(p.argb.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return p;
}

}  // namespace test_support
