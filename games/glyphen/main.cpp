// Glyphen's program: hands its main program to the framework.
#include "framework.h"
#include "glyphen.h"

int main() { program_entry(glyphen::main_program); }
