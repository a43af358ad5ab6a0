// Versolet's program: hands its main program to the framework.
#include "framework.h"
#include "versolet.h"

int main() { program_entry(versolet::main_program); }
