// Fitwell's program: hands its main program to the framework.
#include "fitwell.h"
#include "framework.h"

int main() { program_entry(fitwell::main_program); }
