// The audio operations, handed to the backend; null sounds and channels do nothing.
#include "backend.h"
#include "paths.h"
#include "platform.h"

Sound LoadSoundFile(const std::string& path, int /*flags*/) {
    if (!core::regular_file(path)) return nullptr;
    return backend::load_sound(core::native_path(path));
}

Channel StartSound(const Sound& sound, const Channel& /*unused*/) {
    if (!sound) return nullptr;
    return backend::start_sound(sound);
}

void StopSoundChannel(const Channel& channel) {
    if (channel) backend::stop_channel(channel);
}

int IsChannelPlaying(const Channel& channel) {
    return channel && backend::channel_playing(channel) ? 1 : 0;
}

void SetChannelLevel(const Channel& channel, float level) {
    if (!channel) return;
    if (!(level >= 0.0f)) level = 0.0f;   // also catches NaN
    if (level > 1.0f) level = 1.0f;
    backend::set_channel_level(channel, level);
}
