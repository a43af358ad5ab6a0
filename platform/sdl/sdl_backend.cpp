// The window backend of the programs: an SDL window or full-screen display showing the back
// buffer, SDL events fed into the shared queue, the real clock and the tick timer.
#include "sdl_backend.h"

#include "backend.h"
#include "core/input.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>
#include <unistd.h>

namespace {

// A window, or a full screen in a listed mode, is the picture's size: frames are copied into
// SDL's window surface (shared-memory images on X11). Only a display larger than the picture
// scales it, through a renderer made when that first happens, so that OpenGL and its libraries
// are not even loaded otherwise.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // the scaler, once the picture must be scaled
    SDL_Texture* texture = nullptr;
    bool scaler_tried = false;         // made once; a failure is not retried every frame
    int width = 0, height = 0;         // the back buffer's size: the display coordinates
    std::vector<std::uint32_t> shown;  // what the display shows: the last frame, black at first
    bool shown_is_last = false;        // shown holds the pixels of the last present
};

Window win;
bool video_ok = false;
std::string title;
int mouse_x = -1, mouse_y = -1;        // the last position handed to the queue

// Ticks are raised on the program's own thread: pump() queues the one due, and a wait for input
// ends when it falls due. A timer thread would have to wake the display connection to hand each
// tick over, which costs more than the rest of a waiting program.
int tick_interval = 0;        // ms; 0 when no ticks run
Uint64 next_tick = 0;         // SDL_GetTicks64() when the next tick is due

void raise_due_tick() {
    if (tick_interval == 0) return;
    const Uint64 now = SDL_GetTicks64();
    if (now < next_tick) return;
    input::post_tick();   // at most one waits in the queue
    // A program busy for a while finds one tick, not a burst: the ticks it missed are dropped,
    // and the next falls where it would have anyway.
    next_tick += tick_interval * ((now - next_tick) / tick_interval + 1);
}

// The games' texts are Latin-1 bytes; SDL wants UTF-8 for the caption.
std::string latin1_to_utf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void close_window() {
    if (win.texture) SDL_DestroyTexture(win.texture);
    if (win.renderer) SDL_DestroyRenderer(win.renderer);
    if (win.window) SDL_DestroyWindow(win.window);
    win = Window{};
}

void show_texture() {
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(win.renderer);
    SDL_RenderCopy(win.renderer, win.texture, nullptr, nullptr);
    SDL_RenderPresent(win.renderer);
}

bool needs_scaler() {
    if (win.scaler_tried) return false;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(win.window, &w, &h);
    return w != win.width || h != win.height;
}

// The renderer that scales the picture to the display, its aspect kept (black bars beside or
// above it); mouse positions then come back in picture pixels through its logical size.
void make_scaler() {
    win.scaler_tried = true;
    // No vsync: frames are paced by the clock, and a second wait in the driver would halve the
    // rate on displays that do honour it.
    win.renderer = SDL_CreateRenderer(win.window, -1, 0);
    if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (win.renderer) {
        win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, win.width, win.height);
    }
    if (!win.texture) {
        // The window surface then shows what fits of the picture.
        std::fprintf(stderr, "parlour: cannot scale the picture: %s\n", SDL_GetError());
        if (win.renderer) SDL_DestroyRenderer(win.renderer);
        win.renderer = nullptr;
        return;
    }
    SDL_RenderSetLogicalSize(win.renderer, win.width, win.height);
    SDL_SetTextureBlendMode(win.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(win.texture, SDL_ScaleModeLinear);
}

// Shows rows first..last of the picture; the rest of the display keeps what it shows.
void send_rows(const std::uint32_t* pixels, int first, int last) {
    const int width = win.width, rows = last - first + 1;
    const std::uint32_t* from = pixels + static_cast<size_t>(first) * width;
    if (win.texture) {
        SDL_Rect band{0, first, width, rows};
        if (SDL_UpdateTexture(win.texture, &band, from, width * 4) == 0) show_texture();
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(win.window);
    if (!surface || first >= surface->h) return;
    const int w = std::min(width, surface->w), h = std::min(rows, surface->h - first);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    char* to = static_cast<char*>(surface->pixels) + static_cast<size_t>(first) * surface->pitch;
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
        // The usual X11 surface: our own pixel layout, its top byte unused.
        for (int y = 0; y < h; ++y)
            std::memcpy(to + static_cast<size_t>(y) * surface->pitch,
                        from + static_cast<size_t>(y) * width, static_cast<size_t>(w) * 4);
    } else {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, from, width * 4,
                          surface->format->format, to, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_Rect band{0, first, w, h};
    SDL_UpdateWindowSurfaceRects(win.window, &band, 1);
}

// The window was uncovered or changed size: the last frame is shown again at once, without
// waiting for the game, and scaled from now on if the window no longer fits the picture.
void show_again() {
    if (win.shown.empty()) return;
    if (needs_scaler()) make_scaler();
    send_rows(win.shown.data(), 0, win.height - 1);
}

void post_position(int x, int y) {
    // Window pixels are display pixels (a scaler's logical size maps them back); outside the
    // picture (borders of a scaled display, a captured drag) the position stays on its edge.
    if (win.width > 0) x = std::clamp(x, 0, win.width - 1);
    if (win.height > 0) y = std::clamp(y, 0, win.height - 1);
    if (x == mouse_x && y == mouse_y) return;
    mouse_x = x;
    mouse_y = y;
    input::post_mouse_move(x, y);
}

void translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            input::post_close();
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (int key = sdl_backend::virtual_key(event.key.keysym.sym)) input::post_key_down(key);
            break;
        case SDL_KEYUP:
            if (int key = sdl_backend::virtual_key(event.key.keysym.sym)) input::post_key_up(key);
            break;
        case SDL_MOUSEMOTION:
            post_position(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A press where no motion was seen (the pointer entered by a click) still lands
            // at its own position.
            post_position(event.button.x, event.button.y);
            int button = sdl_backend::mouse_button(event.button.button);
            if (button == 0) break;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input::post_mouse_down(button);
            else
                input::post_mouse_up(button);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                show_again();
            break;
        default:
            break;
    }
}

// SDL falls back to its offscreen or dummy driver when it finds no display; a window there is
// seen by nobody and waits for ever. Only a driver named in SDL_VIDEODRIVER counts as wanted.
bool shows_anything() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string current = driver;
    if (current != "offscreen" && current != "dummy") return true;
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string list = named ? named : "";
    for (size_t from = 0; from <= list.size();) {
        size_t comma = std::min(list.find(',', from), list.size());
        if (SDL_strcasecmp(list.substr(from, comma - from).c_str(), driver) == 0) return true;
        from = comma + 1;
    }
    return false;
}

// The clock counts from an origin that differs between runs, so that a game seeded from it
// starts differently each time: the wall clock's microseconds, mixed so that runs started close
// together still lie far apart, below 2^20 ms so that the count stays far from the int's limit.
Uint64 clock_origin = 0;

Uint64 run_origin() {
    using namespace std::chrono;
    auto x = static_cast<std::uint64_t>(
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    x ^= x >> 31;
    return x % (Uint64{1} << 20);
}

}  // namespace

namespace backend {

std::string program_folder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return exe.parent_path().string();
    if (char* base = SDL_GetBasePath()) {
        std::string folder = base;
        SDL_free(base);
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    }
    return std::filesystem::current_path(error).string();
}

void start() {
    if (chdir(program_folder().c_str()) != 0) std::perror("parlour: cannot enter the program's folder");
    clock_origin = run_origin();
    sdl_backend::quiet_library_messages();
    // The games read key presses, never composed text: an empty compose table spares Xlib
    // reading the locale's whole table at every start (a fifth of the time to the first frame).
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
        std::fprintf(stderr, "parlour: SDL: %s\n", SDL_GetError());
    video_ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (video_ok && !shows_anything()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        video_ok = false;
        std::fprintf(stderr, "parlour: no display could be opened\n");
    } else if (!video_ok) {
        std::fprintf(stderr, "parlour: no display could be opened: %s\n", SDL_GetError());
    }
}

std::vector<DisplayMode> list_modes() {
    std::vector<DisplayMode> modes;
    if (!video_ok) return modes;
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        int depth = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
        if (depth == 24) depth = 32;   // 24 colour bits are held in 32-bit pixels
        DisplayMode m{mode.w, mode.h, depth, mode.refresh_rate};
        bool seen = false;
        for (const DisplayMode& o : modes)
            seen = seen || (o.width == m.width && o.height == m.height && o.depth == m.depth &&
                            o.rate == m.rate);
        if (!seen) modes.push_back(m);
    }
    return modes;
}

int desktop_rate() {
    SDL_DisplayMode mode;
    if (!video_ok || SDL_GetDesktopDisplayMode(0, &mode) != 0) return -1;
    return mode.refresh_rate;
}

bool open_display(int width, int height, bool fullscreen) {
    if (!video_ok || width <= 0 || height <= 0) return false;
    close_window();
    Uint32 flags = SDL_WINDOW_HIDDEN | (fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    win.window = SDL_CreateWindow(latin1_to_utf8(title).c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!win.window) {
        std::fprintf(stderr, "parlour: no window: %s\n", SDL_GetError());
        return false;
    }
    if (fullscreen) {
        SDL_DisplayMode want{0, width, height, 0, nullptr}, got;
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) want.refresh_rate = desktop.refresh_rate;
        if (SDL_GetClosestDisplayMode(0, &want, &got)) SDL_SetWindowDisplayMode(win.window, &got);
    }
    win.width = width;
    win.height = height;
    win.shown.assign(static_cast<size_t>(width) * height, 0);
    // The window surface is a plain image in memory, not a texture drawn by OpenGL (an
    // SDL_FRAMEBUFFER_ACCELERATION setting in the environment still wins).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_ShowWindow(win.window);
    // A full screen larger than the picture shows it scaled; any other display starts black.
    if (needs_scaler()) make_scaler();
    send_rows(win.shown.data(), 0, height - 1);
    mouse_x = mouse_y = -1;
    return true;
}

bool display_hidden() {
    return win.window && (SDL_GetWindowFlags(win.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

void present(const std::uint32_t* pixels, int width, int height, bool repeated) {
    if (!win.window || !pixels || width != win.width || height != win.height) return;
    // Nobody sees a minimised or unmapped window: nothing is compared or sent. The display keeps
    // the frame shown last, shown again when it is uncovered, and the next frame brings it up to
    // date, since only rows differing from that frame are sent.
    if (display_hidden()) {
        win.shown_is_last = false;
        return;
    }
    // Only the band of rows that differ from the frame shown last is sent; an unchanged frame
    // is not sent at all, and a frame the renderer knows to repeat the last is not even
    // compared. A scaler made now starts empty and gets the whole frame.
    const bool fresh = needs_scaler();
    if (repeated && win.shown_is_last && !fresh) return;
    win.shown_is_last = true;
    if (fresh) make_scaler();
    const size_t row = static_cast<size_t>(width);
    auto same = [&](int y) {
        return !fresh && std::memcmp(pixels + y * row, win.shown.data() + y * row, row * 4) == 0;
    };
    int first = 0, last = height - 1;
    while (first < height && same(first)) ++first;
    if (first == height) return;
    while (same(last)) --last;
    std::memcpy(win.shown.data() + first * row, pixels + first * row,
                static_cast<size_t>(last - first + 1) * row * 4);
    send_rows(pixels, first, last);
}

void hide_pointer() { SDL_ShowCursor(SDL_DISABLE); }

void set_title(const std::string& text) {
    title = text;
    if (win.window) SDL_SetWindowTitle(win.window, latin1_to_utf8(title).c_str());
}

void pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event);
    raise_due_tick();
}

void wait_for_input() {
    if (tick_interval == 0) {
        SDL_WaitEvent(nullptr);
        return;
    }
    const Uint64 now = SDL_GetTicks64();
    if (next_tick > now) SDL_WaitEventTimeout(nullptr, static_cast<int>(next_tick - now));
}

int now_ms() { return static_cast<int>(clock_origin + SDL_GetTicks64()); }

void sleep_ms(int ms) {
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

void start_tick_timer(int rate) {
    // One tick stream serves the program; a new rate replaces the old one.
    tick_interval = rate > 0 ? std::max(1, 1000 / rate) : 0;
    next_tick = SDL_GetTicks64() + static_cast<Uint64>(tick_interval);
}

void exit_program(int status) {
    tick_interval = 0;
    sdl_backend::close_audio();
    close_window();
    SDL_Quit();
    std::exit(status);
}

}  // namespace backend
