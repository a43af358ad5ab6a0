// The eight sound effects: the prologue loads those the game plays, so that a broken
// installation is reported at the start and never in the middle of a game, and never opens the
// others; a routine whose slot is still empty (an effect its game does not play, or a program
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

constexpr unsigned bit(int effect) { return 1u << effect; }

// The effects each game's rules play, besides the click of its buttons, which every program
// that runs this prologue step plays (all but Fitwell, whose own click goes unchecked). No game
// plays bounce, ping or fail.
struct GameEffects {
    const char* game;   // its ApplicationTitle
    unsigned effects;
};

const GameEffects played_by[] = {
    {"Quadrell", bit(beep) | bit(magic)},
    {"Versolet", bit(beep)},
    {"Rollquist", bit(beep) | bit(glass)},
    {"Lumera", bit(magic)},
    {"Ductory", bit(beep) | bit(magic)},
    {"Glyphen", bit(magic)},
    {"Kwirt", bit(chimes) | bit(magic)},
    {"Numbrook", bit(beep) | bit(magic)},
};

unsigned effects_of(const std::string& game) {
    unsigned effects = bit(click);
    for (const GameEffects& g : played_by)
        if (game == g.game) effects |= g.effects;
    return effects;
}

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
    const unsigned played = effects_of(ApplicationTitle);
    for (int e = click; e <= glass; ++e)
        if ((played & bit(e)) != 0) load(effects[e]);
}

void play_click() { play(effects[click]); }
void play_chimes() { play(effects[chimes]); }
void play_beep() { play(effects[beep]); }
void play_magic() { play(effects[magic]); }
void play_bounce() { play(effects[bounce]); }
void play_ping() { play(effects[ping]); }
void play_fail() { play(effects[fail]); }
void play_glass() { play(effects[glass]); }
