// Sound loading (null exactly when a file is missing or undecodable), the record of sounds
// started, and channels that play for the sound's length on the virtual clock.
#include "headless.h"
#include "platform.h"
#include "sounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Checks sound loading, channel lifetimes and the list of started sounds, with tone files made by
// the shared test_support writers. The fixture turns lengths in milliseconds into the seconds
// those writers take and hands back the full path, which is also the form the list of started
// sounds is compared in. The headless state is reset and a new folder made before each test, so
// neither recorded sounds nor files carry over.
class CoreSounds : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        // The pattern must be a writable string: mkdtemp replaces the X characters in it with the
        // name it picked.
        std::string pattern = (fs::temp_directory_path() / "parlour-sounds-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    std::string write_wav(const std::string& name, int ms) const {
        // Dividing by 1000.0 keeps the fraction, 100 ms becoming 0.1 s; an integer division would
        // give 0.
        test_support::write_wav_tone(root + "/" + name, ms / 1000.0);
        return root + "/" + name;
    }

    std::string write_ogg(const std::string& name, int ms) const {
        test_support::write_ogg_tone(root + "/" + name, ms / 1000.0);
        return root + "/" + name;
    }

    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = root + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string root;
};

TEST_F(CoreSounds, LoadGivesNullOnlyForMissingOrUndecodableFiles) {
    EXPECT_TRUE(LoadSoundFile(write_wav("click.wav", 100)));
    EXPECT_TRUE(LoadSoundFile(write_ogg("music.ogg", 300)));
    // Needs the click.wav from the first line of this test, now named with backslashes throughout.
    EXPECT_TRUE(LoadSoundFile(ReplaceAll(root, "/", "\\") + "\\click.wav")) << "backslash path";
    EXPECT_FALSE(LoadSoundFile(root + "/missing.wav"));
    EXPECT_FALSE(LoadSoundFile(write("noise.wav", "RIFF\x10\0\0\0WAVEjunk")));
    EXPECT_FALSE(LoadSoundFile(write("broken.ogg", "OggS not really")));
    EXPECT_FALSE(LoadSoundFile(""));
}

TEST_F(CoreSounds, ChannelsPlayForTheSoundsLengthAndAreRecorded) {
    const Sound click = LoadSoundFile(write_wav("click.wav", 100));
    const Sound chimes = LoadSoundFile(write_wav("chimes.wav", 1000));
    const Sound music = LoadSoundFile(write_ogg("music.ogg", 500));
    ASSERT_TRUE(click && chimes && music);

    const Channel first = StartSound(click);
    const Channel second = StartSound(chimes);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "a new channel each time";
    EXPECT_EQ(IsChannelPlaying(first), 1);
    // Ends the 100 ms click with 50 ms to spare and leaves the chimes 850 ms to play, so only
    // StopSoundChannel can explain their silence below.
    SleepMillis(150);
    EXPECT_EQ(IsChannelPlaying(first), 0);
    EXPECT_EQ(IsChannelPlaying(second), 1);
    SetChannelLevel(second, 0.5f);
    StopSoundChannel(second);
    EXPECT_EQ(IsChannelPlaying(second), 0);

    const Channel tune = StartSound(music);
    // The tune lasts 500 ms: it is checked at 450 and again at 550.
    SleepMillis(450);
    EXPECT_EQ(IsChannelPlaying(tune), 1);
    SleepMillis(100);
    EXPECT_EQ(IsChannelPlaying(tune), 0);

    EXPECT_EQ(headless::sounds_started(), (std::vector<std::string>{root + "/click.wav", root + "/chimes.wav",
                                                                   root + "/music.ogg"}));

    // Null sounds and channels do nothing.
    EXPECT_FALSE(StartSound(nullptr));
    StopSoundChannel(nullptr);
    SetChannelLevel(nullptr, 1.0f);
    EXPECT_EQ(IsChannelPlaying(nullptr), 0);
    // Still three, so the refused null start above left no entry.
    EXPECT_EQ(headless::sounds_started().size(), 3u);
}

}  // namespace
