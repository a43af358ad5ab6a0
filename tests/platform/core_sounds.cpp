// Sound loading (null exactly when a file is missing or undecodable), the record of sounds
// started, and channels that play for the sound's length on the virtual clock.
#include "headless.h"
#include "platform.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Encodes small WAV and Ogg files byte by byte into a temporary folder, loads them through the
// platform calls and plays them. The lengths are chosen in milliseconds, so that sleeps can land
// just before or just after the end of a sound. The headless state is reset before each test,
// because the list of started sounds lives outside the fixture and is compared as a whole. The
// folder goes away with each test, so a file one test writes can't be used by another.
class CoreSounds : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        // mkdtemp overwrites the six X characters in place, so it needs this writable string,
        // which afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "parlour-sounds-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // A mono 8-bit WAV of the given length at 8000 Hz.
    std::string write_wav(const std::string& name, int ms) const {
        // One sample is one byte here, so this count is also the size of the data chunk: 100 ms
        // gives 8000 * 100 / 1000 = 800.
        const std::uint32_t samples = 8000u * static_cast<std::uint32_t>(ms) / 1000u;
        std::string bytes = "RIFF";
        // WAV numbers are little-endian, so the low byte goes first whatever the byte order of the
        // machine.
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
        };
        auto u16 = [&](std::uint16_t v) {
            bytes.push_back(static_cast<char>(v));
            bytes.push_back(static_cast<char>(v >> 8));
        };
        // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk
        // and 8 for the data header make 36. A 100 ms file states 836.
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
        // 8-bit WAV samples are unsigned, so 128 is the middle level and the sound is silence.
        bytes.append(samples, static_cast<char>(128));
        return write(name, bytes);
    }

    // A mono Ogg Vorbis file of the given length, a quiet tone at 22050 Hz.
    std::string write_ogg(const std::string& name, int ms) const {
        // The Vorbis objects build on each other: info, then the analysis state, then the block.
        // They are cleared in the opposite order at the end.
        vorbis_info info;
        vorbis_info_init(&info);
        EXPECT_EQ(vorbis_encode_init_vbr(&info, 1, 22050, 0.1f), 0);
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        vorbis_dsp_state dsp;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block block;
        vorbis_block_init(&dsp, &block);
        ogg_stream_state stream;
        ogg_stream_init(&stream, 1);
        std::string bytes;
        ogg_page page;
        // With flush set, a partly filled page is forced out; otherwise a page comes only once
        // libogg has enough data for one. The page points into the stream's own buffers, so its
        // bytes are copied before the next call.
        auto take_pages = [&](bool flush) {
            while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
                bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
                bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
            }
        };
        ogg_packet header, header_comment, header_code;
        vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &header_comment);
        ogg_stream_packetin(&stream, &header_code);
        // Vorbis audio has to begin on a new page, so the three headers are flushed before the
        // first audio packet.
        take_pages(true);
        const int samples = 22050 * ms / 1000;
        float** buffer = vorbis_analysis_buffer(&dsp, samples);
        // The value switches between 0 and 0.1 every 25 samples, a period of 50 samples, or 22050
        // / 50 = 441 Hz.
        for (int i = 0; i < samples; ++i) buffer[0][i] = 0.1f * static_cast<float>((i / 25) % 2);
        vorbis_analysis_wrote(&dsp, samples);
        // Writing zero samples marks the end of the input. Without it the encoder would hold back
        // the last blocks, waiting for more.
        vorbis_analysis_wrote(&dsp, 0);
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                take_pages(false);
            }
        }
        take_pages(true);
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        return write(name, bytes);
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
    // Reads the click.wav written by the first check, so that one has to run before this.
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
    // The clock is now past the 100 ms click but well inside the 1000 ms chimes, so the two
    // channels must end independently.
    SleepMillis(150);
    EXPECT_EQ(IsChannelPlaying(first), 0);
    EXPECT_EQ(IsChannelPlaying(second), 1);
    SetChannelLevel(second, 0.5f);
    StopSoundChannel(second);
    EXPECT_EQ(IsChannelPlaying(second), 0);

    const Channel tune = StartSound(music);
    // 450 ms falls short of the 500 ms tune and the next 100 ms bring it to 550, which brackets
    // the end from both sides.
    SleepMillis(450);
    EXPECT_EQ(IsChannelPlaying(tune), 1);
    SleepMillis(100);
    EXPECT_EQ(IsChannelPlaying(tune), 0);

    // Entries are full paths in order of starting, and stopping the chimes early doesn't take
    // theirs out.
    EXPECT_EQ(headless::sounds_started(), (std::vector<std::string>{root + "/click.wav", root + "/chimes.wav",
                                                                   root + "/music.ogg"}));

    // Null sounds and channels do nothing.
    EXPECT_FALSE(StartSound(nullptr));
    StopSoundChannel(nullptr);
    SetChannelLevel(nullptr, 1.0f);
    EXPECT_EQ(IsChannelPlaying(nullptr), 0);
    EXPECT_EQ(headless::sounds_started().size(), 3u);
}

}  // namespace
