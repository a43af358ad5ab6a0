// The headless backend: a machine made up by the test (modes, desktop rate, folder, random
// draws), scripted input on a virtual clock, and a record of what the program showed and played.
#include "headless.h"

#include "backend.h"
#include "core/input.h"
#include "core/sound_files.h"
#include "core/test_seam.h"
#include "render/target.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <stdexcept>

struct SoundData {
    std::string path;
    int length_ms = 0;
};

// Nothing ticks while a channel plays: whether it still sounds is worked out from started_at and
// the virtual clock. Holding the Sound keeps its length available after the program drops its own
// handle.
struct ChannelData {
    Sound sound;
    int started_at = 0;
    bool stopped = false;
    float level = 1.0f;
};

namespace {

// Thrown to end a run from wherever the program is; caught by headless::run only. Not derived
// from std::exception, so a program's own handlers do not swallow it.
struct RunEnd {
    headless::Ending ending;
    int status = 0;
};

enum class Act { move, press_button, release_button, press_key, release_key, close, tick, hide, show };

// One scripted action. The meaning of a and b depends on act: a position for move, the button or
// key in a for presses and releases, unused otherwise.
struct Item {
    int due = 0;
    Act act = Act::tick;
    int a = 0, b = 0;
};

constexpr size_t default_frames_kept = 4;

struct Machine {
    std::vector<DisplayMode> modes{{1024, 768, 32, 60}};
    int desktop_rate = 60;
    bool displays_refused = false;
    std::string program_folder = PARLOUR_DATA_DIR;
    std::string start_folder;
    std::deque<int> randoms;
    // Virtual ms the clock may run past the end of the script before the run is ended; a negative
    // value turns the limit off.
    int idle_limit = 60000;

    std::vector<Item> script;
    size_t next_item = 0;
    // The script time at which the next added item falls due. Only wait moves it forward, so items
    // are stored in order of due time, which pump relies on.
    int cursor = 0;

    int clock = 0;
    // Set by a clock read, cleared when the clock moves: the next read at the same instant
    // moves it on by 1 ms, so a busy wait on the clock ends.
    bool read_at_this_instant = false;

    int frames = 0;
    size_t frames_kept = default_frames_kept;
    std::vector<headless::Frame> recent;
    std::function<void(const headless::Frame&)> frame_listener;
    std::vector<std::string> sounds;

    headless::DisplayInfo display;
    bool pointer_hidden = false;
    bool display_hidden = false;
    std::string title;
    int timer_rate = 0;
    bool audio = false;
};

Machine& machine() {
    static Machine m;
    return m;
}

// The clock must also reach the cursor, so a wait at the end of a script still passes before the
// script counts as used up.
bool script_used_up() {
    const Machine& m = machine();
    return m.next_item >= m.script.size() && m.clock >= m.cursor;
}

// Every move of the clock during a run goes through here, so a program that only sleeps or polls
// the time still ends. With the cursor at 500 and a limit of 60000, 60500 is accepted and 60501
// throws.
void set_clock(int t) {
    Machine& m = machine();
    m.clock = t;
    m.read_at_this_instant = false;
    if (script_used_up() && m.idle_limit >= 0 && m.clock - m.cursor > m.idle_limit)
        throw RunEnd{headless::Ending::time_limit};
}

void add(Act act, int a = 0, int b = 0) {
    Machine& m = machine();
    m.script.push_back({m.cursor, act, a, b});
}

// Input goes through the shared queue, while hide and show only flip a flag and so produce no
// event.
void perform(const Item& item) {
    switch (item.act) {
    case Act::move: input::post_mouse_move(item.a, item.b); break;
    case Act::press_button: input::post_mouse_down(item.a); break;
    case Act::release_button: input::post_mouse_up(item.a); break;
    case Act::press_key: input::post_key_down(item.a); break;
    case Act::release_key: input::post_key_up(item.a); break;
    case Act::close: input::post_close(); break;
    case Act::tick: input::post_tick(); break;
    case Act::hide: machine().display_hidden = true; break;
    case Act::show: machine().display_hidden = false; break;
    }
}

// RandomInRange takes the draws a test queued, in order, before its own generator's.
bool take_queued_random(int low, int high, int& value) {
    Machine& m = machine();
    if (m.randoms.empty()) return false;
    value = m.randoms.front();
    m.randoms.pop_front();
    // A queued value outside the range is an error in the test. This is an ordinary exception, not
    // a RunEnd, so headless::run lets it through to the caller.
    if (value < low || value > high)
        throw std::out_of_range("headless: queued random value " + std::to_string(value) +
                                " lies outside RandomInRange(" + std::to_string(low) + ", " +
                                std::to_string(high) + ")");
    return true;
}

}  // namespace

// ---- The backend ------------------------------------------------------------------------------

namespace backend {

void start() {
    Machine& m = machine();
    // Recorded before chdir, since the original folder can't be found afterwards.
    m.start_folder = std::filesystem::current_path().string();
    if (chdir(m.program_folder.c_str()) != 0)
        std::fprintf(stderr, "headless: cannot enter the program folder %s\n", m.program_folder.c_str());
}

std::string program_folder() { return machine().program_folder; }

std::vector<DisplayMode> list_modes() { return machine().modes; }

int desktop_rate() { return machine().desktop_rate; }

bool open_display(int width, int height, bool fullscreen) {
    if (machine().displays_refused) return false;
    // Depth and rate stay 0 here, because the backend isn't told them; headless::display fills
    // them in from the shared display code.
    machine().display = {true, fullscreen, width, height, 0, 0};
    return true;
}

void present(const std::uint32_t* pixels, int width, int height, bool /*repeated*/) {
    Machine& m = machine();
    ++m.frames;
    // An animation presents thousands of frames: the frame that drops out lends its storage to
    // the new one, and the copy is a memcpy (the address sanitizer checks it and copies at full
    // speed, where its memmove goes byte by byte).
    headless::Frame frame;
    // frames_kept is at least 1, so a full list has a front to take. The emptied entry is erased
    // just below, and the resize then reuses the moved storage.
    if (m.recent.size() >= m.frames_kept) frame = std::move(m.recent.front());
    while (m.recent.size() >= m.frames_kept) m.recent.erase(m.recent.begin());
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(size_t(width) * height);
    std::memcpy(frame.pixels.data(), pixels, frame.pixels.size() * sizeof(std::uint32_t));
    m.recent.push_back(std::move(frame));
    // The listener runs after the frame is stored and counted, so last_frame and frames_presented
    // already include it.
    if (m.frame_listener) m.frame_listener(m.recent.back());
}

bool display_hidden() { return machine().display_hidden; }

void hide_pointer() { machine().pointer_hidden = true; }

void set_title(const std::string& title) { machine().title = title; }

// Delivers every item due by now, including those due at this very instant, without moving the
// clock. next_item advances before each item is performed.
void pump() {
    Machine& m = machine();
    while (m.next_item < m.script.size() && m.script[m.next_item].due <= m.clock)
        perform(m.script[m.next_item++]);
}

// Only moves time; the caller pumps afterwards to receive the item. At clock 100 with the next
// item due at 250, the clock jumps to 250. After the last item it first jumps over any trailing
// wait, and the next call ends the run.
void wait_for_input() {
    Machine& m = machine();
    if (m.next_item < m.script.size()) {
        if (m.script[m.next_item].due > m.clock) set_clock(m.script[m.next_item].due);
    } else if (m.clock < m.cursor) {
        set_clock(m.cursor);
    } else {
        throw RunEnd{headless::Ending::script_used_up};
    }
}

// Repeated reads starting at 100 return 100, 101, 102 and so on. Since a read can move the clock,
// it can also end the run through the idle limit.
int now_ms() {
    Machine& m = machine();
    if (m.read_at_this_instant) set_clock(m.clock + 1);
    m.read_at_this_instant = true;
    return m.clock;
}

void sleep_ms(int ms) {
    if (ms > 0) set_clock(machine().clock + ms);
}

// The rate is only recorded. No ticks follow from it: they come from the script through
// headless::tick.
void start_tick_timer(int rate) { machine().timer_rate = rate; }

void start_audio() { machine().audio = true; }

Sound load_sound(const std::string& path) {
    const int length = core::sound_length_ms(path);
    if (length < 0) return nullptr;
    auto sound = std::make_shared<SoundData>();
    sound->path = path;
    sound->length_ms = length;
    return sound;
}

Channel start_sound(const Sound& sound) {
    Machine& m = machine();
    // Logged at every start, so a sound played twice appears twice, in playing order.
    m.sounds.push_back(sound->path);
    auto channel = std::make_shared<ChannelData>();
    channel->sound = sound;
    channel->started_at = m.clock;
    return channel;
}

void stop_channel(const Channel& channel) { channel->stopped = true; }

// The end is exclusive: a 500 ms sound started at 1000 plays at 1499 and no longer at 1500. A
// sound of length 0 never counts as playing.
bool channel_playing(const Channel& channel) {
    return !channel->stopped && machine().clock - channel->started_at < channel->sound->length_ms;
}

void set_channel_level(const Channel& channel, float level) { channel->level = level; }

// Throwing unwinds the program's stack, so its destructors run and the test process carries on.
void exit_program(int status) { throw RunEnd{headless::Ending::exited, status}; }

}  // namespace backend

// ---- Test control -----------------------------------------------------------------------------

namespace headless {

void set_display_modes(std::vector<DisplayMode> modes) { machine().modes = std::move(modes); }
void set_desktop_rate(int hz) { machine().desktop_rate = hz; }
void refuse_displays(bool refused) { machine().displays_refused = refused; }

// Made absolute at once, because start changes the current folder and a relative path would then
// point elsewhere.
void set_program_folder(const std::string& folder) {
    machine().program_folder = std::filesystem::absolute(folder).lexically_normal().string();
}

std::string start_folder() {
    const Machine& m = machine();
    return m.start_folder.empty() ? std::filesystem::current_path().string() : m.start_folder;
}

// The hook stays installed once set; with the queue empty it declines and RandomInRange uses its
// generator again.
void queue_random(std::vector<int> values) {
    test_seam::set_random_source(take_queued_random);
    for (int v : values) machine().randoms.push_back(v);
}

// Moves the script's cursor, not the clock: wait(100) followed by press_key makes the key due 100
// ms after the previous item.
void wait(int ms) {
    if (ms > 0) machine().cursor += ms;
}
void move(int x, int y) { add(Act::move, x, y); }
void press_button(int button) { add(Act::press_button, button); }
void release_button(int button) { add(Act::release_button, button); }
// All three items share one due time, so a single pump delivers them. The press event is queued,
// but IsMouseButtonDown already sees the button up; put a wait between press and release to hold
// it.
void click(int x, int y, int button) {
    move(x, y);
    press_button(button);
    release_button(button);
}
void press_key(int key) { add(Act::press_key, key); }
void release_key(int key) { add(Act::release_key, key); }
void key(int key) {
    press_key(key);
    release_key(key);
}
void close_request() { add(Act::close); }
void tick() { add(Act::tick); }
void hide_display() { add(Act::hide); }
void show_display() { add(Act::show); }

// Whatever the program showed and played stays in the machine for inspection after the run, until
// reset.
RunResult run(const std::function<void()>& program) {
    try {
        program();
    } catch (const RunEnd& end) {
        return {end.ending, end.status};
    }
    return {Ending::returned, 0};
}

void set_idle_limit(int ms) { machine().idle_limit = ms; }

// Clears the script, the clock and the recordings. The made-up machine (modes, rates, folder, idle
// limit) and the display, title, pointer, timer and audio records keep their values.
void reset() {
    Machine& m = machine();
    m.randoms.clear();
    m.script.clear();
    m.next_item = 0;
    m.cursor = 0;
    m.clock = 0;
    m.read_at_this_instant = false;
    m.frames = 0;
    m.frames_kept = default_frames_kept;
    m.recent.clear();
    m.frame_listener = nullptr;
    m.sounds.clear();
    m.display_hidden = false;
    input::reset();
}

int frames_presented() { return machine().frames; }

// With no frame presented, the static empty one is returned so the reference stays valid. A
// reference to a real frame holds only until the list changes, so copy it to compare across
// presents.
const Frame& last_frame() {
    static const Frame none;
    const Machine& m = machine();
    return m.recent.empty() ? none : m.recent.back();
}

const std::vector<Frame>& recent_frames() { return machine().recent; }

void keep_frames(int count) {
    Machine& m = machine();
    // Zero and negative counts become 1, since present needs room for the newest frame.
    m.frames_kept = static_cast<size_t>(std::max(count, 1));
    while (m.recent.size() > m.frames_kept) m.recent.erase(m.recent.begin());
}

void on_frame(std::function<void(const Frame&)> listener) {
    machine().frame_listener = std::move(listener);
}

bool save_frame_png(const Frame& frame, const std::string& path) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    // The picture as the screen shows it: whatever alpha the back buffer holds, it is opaque.
    std::vector<std::uint32_t> opaque(frame.pixels);
    for (auto& p : opaque) p |= 0xFF000000u;
    // The surface borrows the pixels of opaque instead of copying them, so the vector must outlive
    // it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        opaque.data(), frame.width, frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// Reads what is being drawn now, not the last presented frame. Outside the buffer it gives 0,
// which a real pixel may also hold.
std::uint32_t back_buffer_pixel(int x, int y) {
    const render::Surface& b = render::back_buffer();
    if (!b.pixels || x < 0 || y < 0 || x >= b.width || y >= b.height) return 0;
    return b.pixels[static_cast<size_t>(y) * b.width + x];
}

std::vector<std::string> sounds_started() { return machine().sounds; }
int now() { return machine().clock; }

DisplayInfo display() {
    DisplayInfo info = machine().display;
    if (info.open) {
        // The depth is 0 for a window, and the rate is the one passed to OpenDisplay, not the
        // desktop's.
        info.depth = DisplayDepth();
        info.rate = DisplayRefreshRate();
    }
    return info;
}

bool pointer_hidden() { return machine().pointer_hidden; }
std::string window_title() { return machine().title; }
int tick_timer_rate() { return machine().timer_rate; }
bool audio_started() { return machine().audio; }

}  // namespace headless
