// The eight sound effects: each plays its own file on a channel of its own, loaded once; a
// missing file ends the program on the error screen naming it.
#include "support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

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
        EXPECT_FALSE(*e.slot) << e.file << ": not loaded before it is first played";
        e.play();
        const Sound loaded = *e.slot;
        EXPECT_TRUE(loaded) << e.file;
        e.play();
        EXPECT_EQ(headless::sounds_started(), (std::vector<std::string>{e.file, e.file})) << e.file;
        EXPECT_EQ(*e.slot, loaded) << e.file << ": loaded once";
        EXPECT_EQ(headless::frames_presented(), 0) << e.file;
    }
}

// A folder holding every effect but one; the message names the missing one.
TEST(SoundEffects, AMissingFileEndsOnTheErrorScreenNamingIt) {
    fwtest::open_window();
    prologue_resources();   // the error screen's font
    const std::string data = ProgramFolder();
    for (const Effect& e : effects) {
        const fs::path folder = fs::temp_directory_path() / ("parlour_effects_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(fs::path(data) / "sounds", folder / "sounds");
        fs::remove(folder / e.file);
        fs::current_path(folder);
        for (const Effect& other : effects) *other.slot = nullptr;

        headless::reset();
        headless::wait(100);
        headless::key(KeySpace);
        const headless::RunResult result = headless::run(e.play);
        EXPECT_EQ(result.ending, headless::Ending::exited) << e.file;
        EXPECT_GE(headless::now(), 100) << e.file << ": the screen waits for the key";
        EXPECT_TRUE(headless::sounds_started().empty()) << e.file;
        fwtest::expect_error_screen(headless::last_frame(), "Can't find " + e.file);

        // The other effects still play.
        headless::reset();
        for (const Effect& other : effects)
            if (other.slot != e.slot) other.play();
        EXPECT_EQ(headless::sounds_started().size(), std::size(effects) - 1) << e.file;
        fs::current_path(data);
        fs::remove_all(folder);
    }
}

}  // namespace
