// What a backend provides to the shared platform code: the display surface, native input, the
// clock, timers, sound and the end of the program. Only platform/ includes this header.
#pragma once

#include "platform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace backend {

// Process start: makes the program's folder the current folder.
void start();
std::string program_folder();

std::vector<DisplayMode> list_modes();
int desktop_rate();                          // Hz; 0 unknown; -1 no device context
// Opens a window (fullscreen false) or a full-screen display in a listed mode.
bool open_display(int width, int height, bool fullscreen);
// 0xAARRGGBB, rows packed; repeated: the same pixels as the last present.
void present(const std::uint32_t* pixels, int width, int height, bool repeated);
bool display_hidden();                       // minimised or fully hidden; nothing presented shows
void hide_pointer();
void set_title(const std::string& title);

// Moves native input into the shared queue (platform/core/input.h). Called on every platform
// call that waits or asks for input.
void pump();
// Blocks until native input may be pending or the next tick falls due. The headless backend
// jumps its clock to the next script item instead, and ends the run when the script is used up.
void wait_for_input();

int now_ms();
void sleep_ms(int ms);
void start_tick_timer(int rate);

// Audio.
void start_audio();
Sound load_sound(const std::string& path);
Channel start_sound(const Sound& sound);
void stop_channel(const Channel& channel);
bool channel_playing(const Channel& channel);
void set_channel_level(const Channel& channel, float level);

[[noreturn]] void exit_program(int status);

}  // namespace backend
