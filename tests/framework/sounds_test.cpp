// The eight sound effects: each plays its own file on a channel of its own; where the prologue
// did not load them (it loads those its game plays, and reports a missing one at the start), a
// missing file ends the program on the error screen naming it at its first play.
#include "required_files.h"
#include "support.h"

#include <gtest/gtest.h>

namespace {

struct Effect {
    void (*play)();
    Sound* slot;
    std::string file;
};

const Effect effects[] = {
    {play_click, &click_sound, "sounds/click.wav"},   {play_chimes, &chimes_sound, "sounds/chimes.wav"},
    {play_beep, &beep_sound, "sounds/beep.wav"},      {play_magic, &magic_sound, "sounds/magic.wav"},
    {play_bounce, &bounce_sound, "sounds/bounce.wav"}, {play_ping, &ping_sound, "sounds/ping.wav"},
    {play_fail, &fail_sound, "sounds/fail.wav"},      {play_glass, &glass_sound, "sounds/glass.wav"},
};

TEST(SoundEffects, EachPlaysItsOwnFileOnAChannelOfItsOwn) {
    fwtest::open_window();
    for (const Effect& e : effects) {
        headless::reset();
        e.play();
        const Sound loaded = *e.slot;
        EXPECT_TRUE(loaded) << e.file << ": loaded on its first play";
        e.play();
        EXPECT_EQ(headless::sounds_started(), (std::vector<std::string>{e.file, e.file})) << e.file;
        EXPECT_EQ(*e.slot, loaded) << e.file << ": not loaded again";
        EXPECT_EQ(headless::frames_presented(), 0) << e.file;
    }
}

// A program that skips the prologue's loading plays each effect from its file on first play;
// a missing one ends it there, on the error screen naming the file.
void play_every_effect_unloaded() {
    OpenDisplay(800, 600, 0, 60, 0);
    prologue_message_font(24);   // the error screen's font
    for (const Effect& e : effects) *e.slot = nullptr;
    for (const Effect& e : effects) e.play();
}

TEST(SoundEffects, AMissingFileEndsOnTheErrorScreenNamingIt) {
    std::vector<std::string> files;
    for (const Effect& e : effects) files.push_back(e.file);
    required_files::expect_each_ends_the_program(play_every_effect_unloaded, files);
}

}  // namespace
