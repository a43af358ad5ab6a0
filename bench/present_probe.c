// A preloaded library for the idle benchmark: notes when a program first shows a frame, without
// changing the program. PROBE_T0 (seconds since the epoch, as bash's EPOCHREALTIME gives it just
// before the program starts) is the start; PROBE_OUT names the file the times go to:
//   present MS   the first frame presented into a visible window, whatever it shows
//   picture MS   the first such frame that is not a single colour (the program's own picture)
// each followed by the CPU time in ms the process had used by then.
// With PROBE_TRACE set, the SDL calls that start-up is made of are also written there, one line
// each: "call NAME AT_MS TOOK_MS".
#define _GNU_SOURCE
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double start_s = -1;
static FILE* out = NULL;
static int tracing = 0;
static int present_seen = 0, picture_seen = 0;
static int quiet = 0;   // the probe's own calls are not traced

static double now_s(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static double since_start_ms(double at_s) { return (at_s - start_s) * 1000.0; }

__attribute__((constructor)) static void probe_start(void) {
    const char* t0 = getenv("PROBE_T0");
    const char* path = getenv("PROBE_OUT");
    start_s = t0 ? atof(t0) : now_s();
    if (path) out = fopen(path, "w");
    tracing = getenv("PROBE_TRACE") != NULL;
    if (tracing && out) {
        // The libraries are loaded and relocated; the program's own start comes next.
        fprintf(out, "call (libraries-loaded) %.1f 0.0\n", since_start_ms(now_s()));
        fflush(out);
    }
}

// The process's CPU time so far (all threads), which the machine's load does not stretch.
static double cpu_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static void note(const char* what, double at_s) {
    if (!out) return;
    fprintf(out, "%s %.1f %.1f\n", what, since_start_ms(at_s), cpu_ms());
    fflush(out);
}

static void trace(const char* name, double began_s) {
    if (!out || !tracing || quiet) return;
    fprintf(out, "call %s %.1f %.1f\n", name, since_start_ms(began_s), (now_s() - began_s) * 1000.0);
    fflush(out);
}

static void* next(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "present_probe: no %s\n", name);
        abort();
    }
    return f;
}

static int visible(SDL_Window* window) {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) &&
           !(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
}

// True when every pixel of the 32-bit picture has the first pixel's colour.
static int uniform(const void* pixels, int width, int height, int pitch) {
    const Uint32 first = *(const Uint32*)pixels;
    for (int y = 0; y < height; ++y) {
        const Uint32* row = (const Uint32*)((const char*)pixels + (size_t)y * (size_t)pitch);
        for (int x = 0; x < width; ++x)
            if ((row[x] & 0xFFFFFF) != (first & 0xFFFFFF)) return 0;
    }
    return 1;
}

static void seen_surface_frame(SDL_Window* window, double at_s) {
    if (picture_seen || !visible(window)) return;
    if (!present_seen) note("present", at_s);
    present_seen = 1;
    quiet = 1;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    quiet = 0;
    if (s && s->format->BytesPerPixel == 4 && !uniform(s->pixels, s->w, s->h, s->pitch)) {
        note("picture", at_s);
        picture_seen = 1;
    }
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*real)(SDL_Window*) = NULL;
    if (!real) real = next("SDL_UpdateWindowSurface");
    const double began = now_s();
    seen_surface_frame(window, began);
    const int result = real(window);
    trace("SDL_UpdateWindowSurface", began);
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static int (*real)(SDL_Window*, const SDL_Rect*, int) = NULL;
    if (!real) real = next("SDL_UpdateWindowSurfaceRects");
    const double began = now_s();
    seen_surface_frame(window, began);
    const int result = real(window, rects, count);
    trace("SDL_UpdateWindowSurfaceRects", began);
    return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*) = NULL;
    if (!real) real = next("SDL_RenderPresent");
    const double at = now_s();
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!picture_seen && visible(window)) {
        if (!present_seen) note("present", at);
        present_seen = 1;
        // Read back what is about to be shown; done only until the first picture is found.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        void* pixels = w > 0 && h > 0 ? malloc((size_t)w * (size_t)h * 4) : NULL;
        if (pixels) {
            SDL_RenderSetViewport(renderer, NULL);
            if (SDL_RenderReadPixels(renderer, NULL, SDL_PIXELFORMAT_ARGB8888, pixels, w * 4) == 0 &&
                !uniform(pixels, w, h, w * 4)) {
                note("picture", at);
                picture_seen = 1;
            }
            free(pixels);
        }
    }
    real(renderer);
}

// ---- Start-up calls, timed when tracing --------------------------------------------------------

#define TRACED(ret, name, params, args)            \
    ret name params {                              \
        static ret(*real) params = NULL;           \
        if (!real) real = next(#name);             \
        const double began = now_s();              \
        ret result = real args;                    \
        trace(#name, began);                       \
        return result;                             \
    }

#define TRACED_VOID(name, params, args)            \
    void name params {                            \
        static void(*real) params = NULL;         \
        if (!real) real = next(#name);            \
        const double began = now_s();             \
        real args;                                \
        trace(#name, began);                      \
    }

TRACED(int, SDL_Init, (Uint32 flags), (flags))
TRACED(int, SDL_InitSubSystem, (Uint32 flags), (flags))
TRACED_VOID(SDL_QuitSubSystem, (Uint32 flags), (flags))
TRACED(SDL_Window*, SDL_CreateWindow, (const char* t, int x, int y, int w, int h, Uint32 f),
       (t, x, y, w, h, f))
TRACED(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* w, int index, Uint32 flags), (w, index, flags))
TRACED(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window* w), (w))
TRACED(int, Mix_Init, (int flags), (flags))
TRACED(int, Mix_OpenAudio, (int rate, Uint16 format, int channels, int chunk),
       (rate, format, channels, chunk))
TRACED(Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops* src, int freesrc), (src, freesrc))
TRACED(int, TTF_Init, (void), ())
TRACED(TTF_Font*, TTF_OpenFont, (const char* file, int size), (file, size))
TRACED(SDL_Surface*, IMG_Load, (const char* file), (file))
TRACED(SDL_TimerID, SDL_AddTimer, (Uint32 interval, SDL_TimerCallback callback, void* param),
       (interval, callback, param))

TRACED_VOID(SDL_ShowWindow, (SDL_Window* w), (w))
TRACED(int, SDL_ShowCursor, (int toggle), (toggle))
TRACED(int, SDL_GetNumDisplayModes, (int display), (display))
