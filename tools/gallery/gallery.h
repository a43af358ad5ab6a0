// The screen gallery: each game's gallery file names a few fixed states (its first screen, a move
// in progress, a refusal or miss, the help panel, the end); each state runs the game's real main
// program on the headless machine with a fixed script, and the frame it showed is kept as
// <folder>/<game>-<state>.png; <folder>/<game>.txt lists the states in order for the sheet.
#pragma once

#include "headless.h"

#include <functional>
#include <string>
#include <vector>

namespace gallery {

struct State {
    std::string name;                  // the file name's second part: <game>-<name>.png
    std::function<void()> prepare;     // sets up the machine and queues the script (headless::...)
    // The frame to keep, chosen once the run has ended; the last one presented when not given.
    std::function<headless::Frame()> pick;
};

// A game's gallery program: main() { return gallery::run("ductory", ductory::main_program,
// {...}, argc, argv); } with the output folder as its one argument. Each state runs in a child
// process of its own (the program entry runs once per process). 0 when every state wrote its file.
int run(const std::string& game, void (*main_program)(), const std::vector<State>& states,
        int argc, char** argv);

}  // namespace gallery
