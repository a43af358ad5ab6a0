// The Numbrook program: hands the game's main program to the framework's program entry.
#include "framework.h"
#include "numbrook.h"

int main() { program_entry(numbrook::main_program); }
