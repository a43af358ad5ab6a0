// Reading a WAV file back for a test, decoded apart from the platform's own sound loading.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct Wav {
    bool read = false;              // false when the file could not be read as WAV
    int rate = 0, channels = 0;
    bool signed_16_bit = false;     // little-endian signed 16-bit samples
    std::vector<std::int16_t> samples;   // interleaved; only when signed_16_bit
    size_t bytes = 0;                    // of sample data, whatever the format
};

Wav read_wav(const std::string& path);

}  // namespace test_support
