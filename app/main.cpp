// The program's entry: everything from the global objects to the end of the
// message loop is the shell's program start.
#include "shell/shell_globals.h"

int main(int argc, char** argv) { return melvok::MelvokMain(argc, argv); }
