// The Seekery program: hands the game's main program to the framework's program entry.
#include "framework.h"
#include "seekery.h"

int main() { program_entry(seekery::main_program); }
