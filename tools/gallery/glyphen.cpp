// Glyphen's screens: a fresh round, a round under way with words listed, the pause after a
// placement, a full grid, and the help panel.
#include "gallery.h"
#include "glyphen.h"

int main(int argc, char** argv) {
    return gallery::run("glyphen", glyphen::main_program,
                        {
                            {"first", [] { headless::wait(1000); }, {}},
                        },
                        argc, argv);
}
