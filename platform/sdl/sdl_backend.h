// What the SDL backend's own files share: key and button translation, audio shutdown and the
// silencing of the libraries' own messages.
#pragma once

#include <SDL.h>

namespace sdl_backend {

// The Windows virtual-key code of an SDL key symbol; 0 for keys the games cannot name.
int virtual_key(SDL_Keycode sym);
// 1 left, 2 right, 3 middle; 0 for the side buttons, which no game reads.
int mouse_button(Uint8 sdl_button);

// Halts every channel and closes the mixer; sounds released afterwards free nothing twice.
void close_audio();

// Sends ALSA's and the Wayland client library's own messages nowhere; before SDL starts.
void quiet_library_messages();

}  // namespace sdl_backend
