// The program's entry: everything from the global objects to the end of the
// message loop is the shell's program start; the log window and the results
// sit above the shell and install their global objects through its seam.
#include "contestlog/contestlog_globals.h"
#include "results/results_globals.h"
#include "shell/shell_globals.h"

int main(int argc, char** argv)
{
    return melvok::MelvokMain(argc, argv, [] {
        melvok::installContestlogGlobals();
        melvok::installResultsGlobals();
    });
}
