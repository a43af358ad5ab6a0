// Sound loading (null exactly when a file is missing or undecodable), the record of sounds
// started, and channels that play for the sound's length on the virtual clock.
#include "headless.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        std::string pattern = (fs::temp_directory_path() / "parlour-sounds-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // A mono 8-bit WAV of the given length at 8000 Hz.
    std::string write_wav(const std::string& name, int ms) const {
        const std::uint32_t samples = 8000u * static_cast<std::uint32_t>(ms) / 1000u;
        std::string bytes = "RIFF";
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
        };
        auto u16 = [&](std::uint16_t v) {
            bytes.push_back(static_cast<char>(v));
            bytes.push_back(static_cast<char>(v >> 8));
        };
        u32(36 + samples);
        bytes += "WAVEfmt ";
        u32(16);
        u16(1);      // PCM
        u16(1);      // mono
        u32(8000);   // samples per second
        u32(8000);   // bytes per second
        u16(1);      // block size
        u16(8);      // bits per sample
        bytes += "data";
        u32(samples);
        bytes.append(samples, static_cast<char>(128));
        return write(name, bytes);
    }

    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = root + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string root;
};

TEST_F(Sounds, LoadGivesNullOnlyForMissingOrUndecodableFiles) {
    EXPECT_TRUE(LoadSoundFile(write_wav("click.wav", 100)));
    EXPECT_TRUE(LoadSoundFile(ReplaceAll(root, "/", "\\") + "\\click.wav")) << "backslash path";
    EXPECT_FALSE(LoadSoundFile(root + "/missing.wav"));
    EXPECT_FALSE(LoadSoundFile(write("noise.wav", "RIFF\x10\0\0\0WAVEjunk")));
    EXPECT_FALSE(LoadSoundFile(write("music.ogg", "OggS not really")));
    EXPECT_FALSE(LoadSoundFile(""));
}

TEST_F(Sounds, ChannelsPlayForTheSoundsLengthAndAreRecorded) {
    const Sound click = LoadSoundFile(write_wav("click.wav", 100));
    const Sound chimes = LoadSoundFile(write_wav("chimes.wav", 1000));
    ASSERT_TRUE(click && chimes);

    const Channel first = StartSound(click);
    const Channel second = StartSound(chimes);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "a new channel each time";
    EXPECT_EQ(IsChannelPlaying(first), 1);
    SleepMillis(150);
    EXPECT_EQ(IsChannelPlaying(first), 0);
    EXPECT_EQ(IsChannelPlaying(second), 1);
    SetChannelLevel(second, 0.5f);
    StopSoundChannel(second);
    EXPECT_EQ(IsChannelPlaying(second), 0);

    EXPECT_EQ(headless::sounds_started(),
              (std::vector<std::string>{root + "/click.wav", root + "/chimes.wav"}));

    // Null sounds and channels do nothing.
    EXPECT_FALSE(StartSound(nullptr));
    StopSoundChannel(nullptr);
    SetChannelLevel(nullptr, 1.0f);
    EXPECT_EQ(IsChannelPlaying(nullptr), 0);
    EXPECT_EQ(headless::sounds_started().size(), 2u);
}

}  // namespace
