// The Echolo program: hands the game's main program to the framework's program entry.
#include "echolo.h"
#include "framework.h"

int main() { program_entry(echolo::main_program); }
