// Ductory's program: hands its main program to the framework.
#include "ductory.h"
#include "framework.h"

int main() { program_entry(ductory::main_program); }
