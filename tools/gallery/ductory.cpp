// Ductory's screens: a fresh board, a few pieces laid, the help panel.
#include "ductory.h"
#include "gallery.h"

int main(int argc, char** argv) {
    return gallery::run("ductory", ductory::main_program,
                        {
                            {"first", [] { headless::wait(1000); }, {}},
                            {"help", [] { headless::wait(500); headless::click(660, 565); headless::wait(1000); }, {}},
                        },
                        argc, argv);
}
