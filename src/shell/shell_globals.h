#pragma once
// The global objects of the shell and the program start.

#include <functional>

namespace melvok {

class TContestBrow;

// Fills the start-up list's slot of the module object (oModulContestFkt)
// and puts the maker's other-programs window behind the contest
// definitions. Call before createGlobals().
void installShellGlobals();

// Registers the shell's bundled pages and pictures (once is enough; more
// calls do no harm).
void registriereShellRessourcen();

// How the program runs its main window once it is made: the default shows
// it and runs the message loop until it closes. Tests drive the window
// instead; the answer is the loop's exit code.
using Hauptschleife = std::function<int(TContestBrow& fenster)>;

// The program from its global objects to the end: installs every library's
// global objects, creates them, runs ProgrammLauf and frees everything
// again. Needs a QApplication.
int MelvokProgramm(const Hauptschleife& schleife = {});
// With the global objects made: sets the working folder (the current
// folder), starts the data layer, makes the main window and runs it.
// Answers the exit code: 1, before any window, when the data layer does not
// start.
int ProgrammLauf(const Hauptschleife& schleife = {});

// main(): the application object with the program's pinned style and name,
// then MelvokProgramm().
int MelvokMain(int argc, char** argv);

} // namespace melvok
