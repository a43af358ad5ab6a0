// Control of the headless backend, for tests: the machine a program sees (display modes, the
// desktop rate, the program folder, random draws), a script of input with due times on a
// virtual clock, and what the program showed and played.
#pragma once

#include "platform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// ---- The machine ------------------------------------------------------------------------------

void set_display_modes(std::vector<DisplayMode> modes);   // default: 1024 x 768 x 32 at 60
void set_desktop_rate(int hz);            // default 60; 0 unknown; -1 "no device context"
void refuse_displays(bool refused);       // no window or full screen can be opened
void set_program_folder(const std::string& folder);   // default: where the generated data lies
// The folder that was current before start-up moved to the program folder (where a test
// writes its own files, such as the frame of a failed scenario).
std::string start_folder();
// Values RandomInRange gives next, in order, each one within the range asked for (otherwise
// RandomInRange throws std::out_of_range, failing the test); when none are queued it draws
// from its seeded generator.
void queue_random(std::vector<int> values);

// ---- The input script -------------------------------------------------------------------------
// Items are due at the script's time cursor, which starts at 0 ms and moves only by wait().
// A wait at the end of the script lets the program run on until the cursor's time.
//
// The virtual clock starts at 0 and moves only thus: SleepMillis advances it at once;
// PresentFrame (-1) and (1) advance it to the next frame slot of the display's rate, (0) not at
// all; a MillisecondsNow read advances it by 1 ms when the clock was already read at this
// instant (so a busy wait ends); a wait for an event (WaitNextEvent, WaitForKeyHit) with
// nothing due jumps it to the next item. Items enter the queue and the key and button states,
// in order, whenever the program pumps input and the clock has reached them. Timers never tick
// by themselves: only tick() queues a timer tick.

void wait(int ms);                        // moves the cursor on
void move(int x, int y);
void press_button(int button);            // 1 left, 2 right, 3 middle
void release_button(int button);
void click(int x, int y, int button = 1); // move, press, release
void press_key(int key);
void release_key(int key);
void key(int key);                        // press, release
void close_request();
void tick();
void hide_display();                      // the window minimised: DisplayHidden says so
void show_display();                      // and restored

// ---- Running ----------------------------------------------------------------------------------

// time_limit: the program kept running without waiting for input well past the script's end
// (a busy loop); see set_idle_limit.
enum class Ending { exited, script_used_up, returned, time_limit };
struct RunResult {
    Ending ending = Ending::returned;
    int status = 0;                       // the ExitProgram status when exited
};
// Runs program to its end: ExitProgram (from however deep), a wait for input with the script
// used up, a normal return, or the idle limit.
RunResult run(const std::function<void()>& program);
// How long past the script's end (virtual ms) a run may go on without waiting; default 60,000.
void set_idle_limit(int ms);

// Forgets the script, frames, sounds, input state and the virtual clock, and goes back to
// keeping 4 frames with no frame listener; the platform's run-once start-up flags stay set.
void reset();

// ---- What the program showed and played -------------------------------------------------------

struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;    // 0xAARRGGBB
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
int frames_presented();
const Frame& last_frame();                // the most recent presented frame
const std::vector<Frame>& recent_frames();   // the last kept_frames, oldest first

// An animation that presents many frames (a reveal, a spin, a playback) is seen one of two ways:
//   headless::keep_frames(40);            then recent_frames() holds the last 40 presented;
//   headless::on_frame([&](const headless::Frame& f) { ... });   hears each one as it is
//                                         presented, with now() the time it was presented at.
// The listener runs inside PresentFrame, before the program goes on; it must not draw. Both
// last until reset(), which goes back to keeping 4 frames and no listener.
void keep_frames(int count);              // at least 1
void on_frame(std::function<void(const Frame&)> listener);   // an empty function: none
bool save_frame_png(const Frame& frame, const std::string& path);
std::uint32_t back_buffer_pixel(int x, int y);   // the back buffer now (presented or not)

std::vector<std::string> sounds_started();   // file paths as loaded, in order
int now();                                // the virtual clock, without advancing it

// What the program asked of the machine.
struct DisplayInfo {
    bool open = false, fullscreen = false;
    int width = 0, height = 0, depth = 0, rate = 0;   // as OpenDisplay opened it
};
DisplayInfo display();
bool pointer_hidden();
std::string window_title();
int tick_timer_rate();                    // the rate of the last CreateTickTimer, 0 when none
bool audio_started();

}  // namespace headless
