// Sound output of the programs through SDL_mixer: loading, one fresh channel per start, and
// channel handles that stay tied to the one start that made them.
#include "sdl_backend.h"

#include "backend.h"
#include "core/sound_files.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Sounds longer than this are decoded behind the program's back (SoundData).
constexpr int longest_decoded_at_once_ms = 2000;

bool mixer_tried = false;
bool mixer_open = false;

// What each of SDL_mixer's channel numbers plays: its start count, which makes every handle
// unique, and the sound it holds so that a sound the game lets go of plays to its end.
struct ChannelTable {
    std::vector<std::uint64_t> generation;
    std::vector<Sound> sound;
};

// Never destroyed: channel handles in the games' globals outlive every other static.
ChannelTable& table() {
    static ChannelTable* t = new ChannelTable;
    return *t;
}

bool open_mixer() {
    return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

}  // namespace

// A long Ogg Vorbis file (music) is decoded on a thread of its own once its headers have been
// read, so that the start of a program does not wait for music it plays later; whatever needs
// the samples waits for that thread.
struct SoundData {
    SoundData();
    ~SoundData();
    Mix_Chunk* chunk();   // null when the file did not decode
    void decode_later(const std::string& path);
    void set_chunk(Mix_Chunk* decoded) { chunk_ = decoded; }
    void free_chunk();

private:
    static int decode(void* sound);
    Mix_Chunk* chunk_ = nullptr;
    SDL_Thread* decoding_ = nullptr;
    std::string path_;   // what is decoding
};

namespace {

// Every live sound, so that closing the mixer frees the chunks of sounds the games still hold;
// never destroyed, since those sounds die among the last statics.
std::unordered_set<SoundData*>& live_sounds() {
    static auto* sounds = new std::unordered_set<SoundData*>;
    return *sounds;
}

}  // namespace

SoundData::SoundData() { live_sounds().insert(this); }

SoundData::~SoundData() {
    live_sounds().erase(this);
    free_chunk();
}

Mix_Chunk* SoundData::chunk() {
    if (decoding_) SDL_WaitThread(decoding_, nullptr);   // chunk_ is written before it ends
    decoding_ = nullptr;
    return chunk_;
}

int SoundData::decode(void* sound) {
    auto* self = static_cast<SoundData*>(sound);
    self->chunk_ = Mix_LoadWAV(self->path_.c_str());
    return 0;
}

void SoundData::decode_later(const std::string& path) {
    path_ = path;
    decoding_ = SDL_CreateThread(decode, "parlour sound", this);
    if (!decoding_) decode(this);
}

void SoundData::free_chunk() {
    if (Mix_Chunk* decoded = chunk()) Mix_FreeChunk(decoded);
    chunk_ = nullptr;
}

struct ChannelData {
    int number = 0;
    std::uint64_t generation = 0;
};

namespace {

// The handle still names the start that made it: its channel number has not been reused since.
bool current(const Channel& channel) {
    if (!channel || !mixer_open) return false;
    const ChannelTable& t = table();
    auto n = static_cast<size_t>(channel->number);
    return n < t.generation.size() && t.generation[n] == channel->generation;
}

}  // namespace

namespace sdl_backend {

void close_audio() {
    if (!mixer_open) return;
    Mix_HaltChannel(-1);
    table().sound.clear();
    for (SoundData* sound : live_sounds()) sound->free_chunk();
    Mix_CloseAudio();
    Mix_Quit();
    mixer_open = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace sdl_backend

namespace backend {

void start_audio() {
    if (mixer_tried) return;
    mixer_tried = true;
    Mix_Init(MIX_INIT_OGG);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && open_mixer()) {
        mixer_open = true;
        return;
    }
    // No sound device (or no usable driver): the dummy driver consumes the mix in real time,
    // so the program runs the same, silently (the games log nothing). The hint overrides an
    // SDL_AUDIODRIVER setting.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && open_mixer()) {
        mixer_open = true;
        return;
    }
    // Not even the dummy driver: sounds still load (see load_sound) and play silently.
}

Sound load_sound(const std::string& path) {
    start_audio();
    // Without any audio output a sound that decodes still gives a handle, which plays
    // silently: a missing device must not read as a missing file.
    if (!mixer_open) return core::sound_length_ms(path) >= 0 ? std::make_shared<SoundData>() : nullptr;
    // Mix_LoadWAV decodes WAV and Ogg Vorbis alike into the device's format.
    auto sound = std::make_shared<SoundData>();
    if (core::ogg_length_ms(path) > longest_decoded_at_once_ms) {
        sound->decode_later(path);
        return sound;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return nullptr;
    sound->set_chunk(chunk);
    return sound;
}

Channel start_sound(const Sound& sound) {
    if (!sound || !mixer_open || !sound->chunk()) return nullptr;
    ChannelTable& t = table();
    int count = Mix_AllocateChannels(-1);
    // Sounds whose play has ended are let go here, on the program's thread, never in the
    // mixer's callback.
    int free_channel = -1;
    for (int i = 0; i < count; ++i) {
        if (Mix_Playing(i)) continue;
        if (static_cast<size_t>(i) < t.sound.size()) t.sound[static_cast<size_t>(i)].reset();
        if (free_channel < 0) free_channel = i;
    }
    if (free_channel < 0) {
        int grown = Mix_AllocateChannels(std::max(8, count * 2));
        if (grown <= count) return nullptr;
        free_channel = count;
        count = grown;
    }
    if (t.generation.size() < static_cast<size_t>(count)) {
        t.generation.resize(static_cast<size_t>(count), 0);
        t.sound.resize(static_cast<size_t>(count));
    }
    // A reused channel number keeps the level its last sound was given.
    Mix_Volume(free_channel, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(free_channel, sound->chunk(), 0) < 0) return nullptr;
    auto n = static_cast<size_t>(free_channel);
    t.sound[n] = sound;
    auto channel = std::make_shared<ChannelData>();
    channel->number = free_channel;
    channel->generation = ++t.generation[n];
    return channel;
}

void stop_channel(const Channel& channel) {
    if (!current(channel)) return;
    Mix_HaltChannel(channel->number);
    table().sound[static_cast<size_t>(channel->number)].reset();
}

bool channel_playing(const Channel& channel) {
    return current(channel) && Mix_Playing(channel->number) != 0;
}

void set_channel_level(const Channel& channel, float level) {
    if (!current(channel)) return;
    float clamped = std::clamp(level, 0.0f, 1.0f);
    Mix_Volume(channel->number, static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}

}  // namespace backend
