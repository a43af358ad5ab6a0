// The gallery runner: one child process per state, each running the game on a fresh headless
// machine and writing the frame it chose.
#include "gallery.h"

#include "framework.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace gallery {

namespace {

void (*program)() = nullptr;

// In the child: plays the state's script through the real main program and writes its frame.
int shoot(const State& state, const std::string& path) {
    headless::reset();
    if (state.prepare) state.prepare();
    headless::run([] { program_entry(program); });
    if (headless::frames_presented() == 0) {
        std::fprintf(stderr, "gallery: %s: no frame was presented\n", path.c_str());
        return 1;
    }
    const headless::Frame frame = state.pick ? state.pick() : headless::last_frame();
    if (!headless::save_frame_png(frame, path)) {
        std::fprintf(stderr, "gallery: could not write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int run(const std::string& game, void (*main_program)(), const std::vector<State>& states,
        int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    if (!folder.empty() && folder[0] != '/') {
        // The headless start-up moves to the program folder; keep the path the caller meant.
        char here[4096];
        if (getcwd(here, sizeof here)) folder = std::string(here) + "/" + folder;
    }
    program = main_program;
    // The states in their order, for the contact sheet's row of this game.
    std::ofstream order(folder + "/" + game + ".txt");
    for (const State& state : states) order << state.name << "\n";
    order.close();
    if (!order) {
        std::fprintf(stderr, "gallery: could not write %s/%s.txt\n", folder.c_str(), game.c_str());
        return 1;
    }
    int failures = 0;
    for (const State& state : states) {
        const std::string path = folder + "/" + game + "-" + state.name + ".png";
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) _exit(shoot(state, path));
        int status = 1;
        if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "gallery: %s-%s failed\n", game.c_str(), state.name.c_str());
            ++failures;
        } else {
            std::printf("%s\n", path.c_str());
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace gallery
