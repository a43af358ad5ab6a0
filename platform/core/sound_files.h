// Reading a sound file's length without a sound device, for the backends that have none.
#pragma once

#include <string>

namespace core {

// The playing time of a WAV or Ogg Vorbis file in ms; -1 when the file is neither or cannot be
// decoded.
int sound_length_ms(const std::string& path);
// The same for an Ogg Vorbis file, from its headers alone; -1 for any other file.
int ogg_length_ms(const std::string& path);

}  // namespace core
