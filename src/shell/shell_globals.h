#pragma once
// The global objects of the shell and the program start.

#include <QString>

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

// Installs the global objects of the libraries above the shell (the log
// window, the results): the executable and the tests that start the whole
// program pass it; it runs after the shell's own install, before the global
// objects are made.
using ObereGlobals = std::function<void()>;

// The program from its global objects to the end: installs every library's
// global objects, creates them, runs ProgrammLauf and frees everything
// again. Needs a QApplication.
int MelvokProgramm(const Hauptschleife& schleife = {}, const ObereGlobals& obere = {});
// With the global objects made: sets the working folder (the current
// folder), starts the data layer, makes the main window and runs it.
// Answers the exit code: 1, before any window, when the data layer does not
// start, or when the disk of a database turns out full while the main
// window is made (the data layer says it once; the window is not shown).
int ProgrammLauf(const Hauptschleife& schleife = {});

// The program's data folder: MELVOK_DATA_DIR (a relative one taken from
// the current folder), else "Melvok" under the user's documents folder
// (the home folder's "Documents" where the desktop names none, or names
// the home folder itself).
QString MelvokDatenOrdner();
// Makes the data folder when missing and makes it the current folder, the
// program's working folder; gewaehlt, when given, gets its absolute path,
// the one to use from then on (MelvokDatenOrdner() would resolve a relative
// MELVOK_DATA_DIR from the new current folder). False (fehler says why,
// with the file system's reason where a folder cannot be made) when that
// fails; the folders it made by then are taken back, each while empty.
// angelegt, when given, gets the outermost folder this call made (the data
// folder itself, or the first of its parents that was missing); empty when
// the data folder was there.
bool MelvokDatenOrdnerWaehlen(QString& fehler, QString* gewaehlt = nullptr, QString* angelegt = nullptr);
// Takes back the folders a start made for the data folder ordner, from
// ordner up to angelegt (as MelvokDatenOrdnerWaehlen named it), each only
// while it is empty: a folder that holds anything stays, and with it the
// folders above it.
void DatenOrdnerZuruecknehmen(const QString& ordner, const QString& angelegt);

// The program's hold on its data folder, so that two programs never write
// the same databases. A lock of the kernel on a file of its own in the
// folder (".melvok.lock", left in place and empty), held as long as the
// object lives: a program that ends in any way, killed too, lets go of it,
// and nothing the program does with other files, or with this one, frees
// it before then. A hold is taken only on the lock file that stands under
// its name, so one taken back (nimmZurueck) never leaves two holders.
class DatenOrdnerSperre {
public:
    DatenOrdnerSperre() = default;
    DatenOrdnerSperre(const DatenOrdnerSperre&) = delete;
    DatenOrdnerSperre& operator=(const DatenOrdnerSperre&) = delete;
    ~DatenOrdnerSperre() { gibFrei(); }

    // Takes the folder ordner for this program. False when another program
    // holds it or it cannot be locked; fehler then holds the whole message,
    // and the folder is as it was. A folder nobody may write in is left to
    // the data layer, which refuses it with a message of its own: true,
    // without a hold.
    bool nimm(const QString& ordner, QString& fehler);
    void gibFrei();
    // Lets go, and removes the lock file when this hold made it: a start
    // that is refused leaves the folder as it found it.
    void nimmZurueck();
    [[nodiscard]] bool haelt() const { return datei_ >= 0; }

private:
    int datei_ = -1;
    // The lock file, when this hold made it.
    QString angelegt_;
};

// main(): the application object with the program's pinned style and name,
// the data folder chosen (the program never works in the folder it was
// started from), then MelvokProgramm() with the higher libraries' globals.
// Exit code 1 when the data folder cannot be made.
int MelvokMain(int argc, char** argv, const ObereGlobals& obere = {});
// MelvokMain's part after the application object: the data folder chosen
// and held (DatenOrdnerSperre) until the program ends, then
// MelvokProgramm(). A data folder that cannot be made, or one another
// program holds, or whose lock file finds no room (as a full disk, in the
// start's words), is said in a plain message window (and on the error
// output): exit code 1. A start that is refused (exit code 1) takes back
// what it made for itself: the lock file, and the data folder and its
// parents where it made them and they stayed empty.
int MelvokStart(const ObereGlobals& obere = {});

} // namespace melvok
