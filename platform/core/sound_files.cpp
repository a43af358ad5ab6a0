// Sound lengths from the files themselves: WAV through SDL, Ogg Vorbis through vorbisfile.
#include "sound_files.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

namespace core {

int sound_length_ms(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes)) {
        SDL_FreeWAV(buffer);
        // Bytes per second: 44100 Hz, two channels and 16 bits give 176400, so 352800 bytes last
        // 2000 ms. The arithmetic is 64-bit because bytes * 1000 passes 32 bits at about 4 MB.
        const long long per_second =
            static_cast<long long>(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
        return per_second > 0 ? static_cast<int>(bytes * 1000LL / per_second) : 0;
    }
    return ogg_length_ms(path);
}

int ogg_length_ms(const std::string& path) {
    OggVorbis_File ogg;
    // A failed open leaves nothing for ov_clear to release.
    if (ov_fopen(path.c_str(), &ogg) != 0) return -1;
    const double seconds = ov_time_total(&ogg, -1);
    ov_clear(&ogg);
    return seconds >= 0 ? static_cast<int>(seconds * 1000.0) : -1;
}

}  // namespace core
