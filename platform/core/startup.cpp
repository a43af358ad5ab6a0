// Start-up of the platform's services, each running once, the error output and the end of the
// program.
#include "backend.h"
#include "platform.h"

#include <cstdio>

namespace {

// Runs start once per process; the flags are never reset, not even by the headless reset.
template <class F>
void once(bool& done, F start) {
    if (done) return;
    done = true;
    start();
}

bool runtime_started = false, system_started = false, graphics_started = false,
     audio_started = false, input_started = false;

}  // namespace

void StartRuntimeModule() { once(runtime_started, [] { backend::start(); }); }

// The system layer, the renderer and the input queue need no work at start: their state is
// ready from the first call. The flags keep the run-once contract visible all the same.
void StartSystemModule() { once(system_started, [] {}); }
void StartGraphicsModule() { once(graphics_started, [] {}); }
void StartInputModule() { once(input_started, [] {}); }

void StartAudioModule() { once(audio_started, [] { backend::start_audio(); }); }

void ExitProgram(int status) { backend::exit_program(status); }

void WriteErrorLine(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}
