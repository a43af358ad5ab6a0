// The eight sound effects: each loads its file on first play and ends the program with a
// message naming the file when it cannot.
#include "framework.h"

static void play_effect(Sound& slot, const std::string& path) {
    if (!slot) slot = LoadSoundFile(path, 0);
    if (!slot) fatal_error("Can't find " + path);
    StartSound(slot, nullptr);
}

void play_click() { play_effect(click_sound, "sounds/click.wav"); }
void play_chimes() { play_effect(chimes_sound, "sounds/chimes.wav"); }
void play_beep() { play_effect(beep_sound, "sounds/beep.wav"); }
void play_magic() { play_effect(magic_sound, "sounds/magic.wav"); }
void play_bounce() { play_effect(bounce_sound, "sounds/bounce.wav"); }
void play_ping() { play_effect(ping_sound, "sounds/ping.wav"); }
void play_fail() { play_effect(fail_sound, "sounds/fail.wav"); }
void play_glass() { play_effect(glass_sound, "sounds/glass.wav"); }
