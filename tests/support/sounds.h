// Sound files made for a test: a 440 Hz tone of a given length, written as WAV or as Ogg Vorbis
// by the asset tool's writers (the test links asset_toolkit).
#pragma once

#include "assets.h"

#include <cmath>
#include <string>
#include <vector>

namespace test_support {

constexpr int tone_rate = 22050;

inline std::vector<float> tone(double seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * tone_rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.4f * static_cast<float>(std::sin(2 * M_PI * 440.0 * double(i) / tone_rate));
    return samples;
}

inline void write_wav_tone(const std::string& path, double seconds) {
    assets::write_wav(tone(seconds), tone_rate, path);
}

inline void write_ogg_tone(const std::string& path, double seconds) {
    const std::vector<float> samples = tone(seconds);
    assets::write_ogg(samples, samples, tone_rate, path);
}

}  // namespace test_support
