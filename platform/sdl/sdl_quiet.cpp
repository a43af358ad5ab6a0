// Keeps the messages that the sound and display libraries print themselves off the error output:
// on a machine without a sound card ALSA reports every device it probes, and the Wayland client
// library reports a session it cannot find, although the program runs on (silently, or without
// that driver). The programs' own one-line messages are unaffected.
#include "sdl_backend.h"

#include <dlfcn.h>

#include <cstdarg>

namespace {

// snd_lib_error_handler_t: (file, line, function, err, fmt, ...).
void ignore_alsa(const char*, int, const char*, int, const char*, ...) {}
// wl_log_func_t: (fmt, args).
void ignore_wayland(const char*, va_list) {}

// The library SDL itself opens later is the same one (the loader hands out one copy), so the
// handler set here is the one its messages reach. A library that is not installed is skipped.
template <class Setter, class Handler>
void set_handler(const char* library, const char* setter_name, Handler handler) {
    void* lib = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    if (auto setter = reinterpret_cast<Setter>(dlsym(lib, setter_name))) setter(handler);
    // Kept open for the whole run: the handler must stay in place while SDL uses the library.
}

}  // namespace

namespace sdl_backend {

void quiet_library_messages() {
    using alsa_handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using wayland_handler = void (*)(const char*, va_list);
    set_handler<int (*)(alsa_handler)>("libasound.so.2", "snd_lib_error_set_handler", ignore_alsa);
    set_handler<void (*)(wayland_handler)>("libwayland-client.so.0", "wl_log_set_handler_client",
                                           ignore_wayland);
}

}  // namespace sdl_backend
