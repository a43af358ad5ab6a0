// Versolet's screens, all on puzzle 1: the fresh puzzle, half its answers typed in, the puzzle
// given up, and the help panel.
#include "gallery.h"
#include "versolet/script.h"
#include "versolet.h"

#include "platform.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// The answers of puzzle 1, read from the data folder the game reads it from.
std::vector<std::string> first_answers() {
    std::ifstream in(ProgramFolder() + "/text/vrs/1.txt");
    std::vector<std::string> answers;
    std::string line;
    while (std::getline(in, line) && line != "*") {
    }
    while (std::getline(in, line) && line != "*") answers.push_back(line.substr(0, line.find(' ')));
    return answers;
}

void type_half_the_answers() {
    const std::vector<std::string> answers = first_answers();
    headless::wait(200);
    for (size_t k = 0; k < answers.size() / 2; ++k)
        for (char c : answers[k])
            if (c != '-') headless::key(c);
    headless::wait(500);
}

// A click on a button once the puzzle is up, and time for its answer to show.
void click_after_start(const char* button) {
    headless::wait(200);
    versolet_script::click_button(button, 1000);
}

}  // namespace

int main(int argc, char** argv) {
    return gallery::run("versolet", versolet::main_program,
                        {
                            {"fresh", [] { headless::wait(500); }, {}},
                            {"half", type_half_the_answers, {}},
                            {"given-up", [] { click_after_start("give up"); }, {}},
                            {"help", [] { click_after_start("help"); }, {}},
                        },
                        argc, argv);
}
