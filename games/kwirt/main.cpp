// Kwirt's program: hands its main program to the framework.
#include "framework.h"
#include "kwirt.h"

int main() { program_entry(kwirt::main_program); }
