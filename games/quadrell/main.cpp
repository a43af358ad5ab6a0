// The Quadrell program: hands the game's main program to the framework's program entry.
#include "framework.h"
#include "quadrell.h"

int main() { program_entry(quadrell::main_program); }
