// Reading a WAV file back for a test: decoded by SDL's WAV loader.
#include "wav.h"

#include <SDL.h>

namespace test_support {

Wav read_wav(const std::string& path) {
    Wav w;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes)) return w;
    w.read = true;
    w.rate = spec.freq;
    w.channels = spec.channels;
    w.bytes = bytes;
    w.signed_16_bit = spec.format == AUDIO_S16LSB;
    if (w.signed_16_bit) {
        const auto* s = reinterpret_cast<const std::int16_t*>(buffer);
        w.samples.assign(s, s + bytes / 2);
    }
    SDL_FreeWAV(buffer);
    return w;
}

}  // namespace test_support
