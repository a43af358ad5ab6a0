// Rollquist's program: hands its main program to the framework.
#include "framework.h"
#include "rollquist.h"

int main() { program_entry(rollquist::main_program); }
