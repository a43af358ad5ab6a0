// The eight sound effects: loaded by the prologue, so that a broken installation is reported at
// the start and never in the middle of a game; a routine whose slot is still empty (a program
// that skipped the prologue) loads its file on first play. A file that cannot be loaded ends
// the program with a message naming it.
#include "framework.h"

namespace {

struct Effect {
    Sound* slot;
    const char* path;
};

enum { click, chimes, beep, magic, bounce, ping, fail, glass };

const Effect effects[] = {
    {&click_sound, "sounds/click.wav"},   {&chimes_sound, "sounds/chimes.wav"},
    {&beep_sound, "sounds/beep.wav"},     {&magic_sound, "sounds/magic.wav"},
    {&bounce_sound, "sounds/bounce.wav"}, {&ping_sound, "sounds/ping.wav"},
    {&fail_sound, "sounds/fail.wav"},     {&glass_sound, "sounds/glass.wav"},
};

void load(const Effect& effect) {
    *effect.slot = LoadSoundFile(effect.path, 0);
    if (!*effect.slot) fatal_error(std::string("Can't find ") + effect.path);
}

void play(const Effect& effect) {
    if (!*effect.slot) load(effect);
    StartSound(*effect.slot, nullptr);
}

}  // namespace

void load_sound_effects() {
    for (const Effect& effect : effects) load(effect);
}

void play_click() { play(effects[click]); }
void play_chimes() { play(effects[chimes]); }
void play_beep() { play(effects[beep]); }
void play_magic() { play(effects[magic]); }
void play_bounce() { play(effects[bounce]); }
void play_ping() { play(effects[ping]); }
void play_fail() { play(effects[fail]); }
void play_glass() { play(effects[glass]); }
