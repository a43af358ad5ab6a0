// Lumera's program: hands its main program to the framework.
#include "framework.h"
#include "lumera.h"

int main() { program_entry(lumera::main_program); }
