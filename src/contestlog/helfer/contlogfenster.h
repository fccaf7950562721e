#pragma once
// TContLogFenster: the pieces of entry-window behaviour that every contest
// log window shares and that need controls, so they cannot live with the
// rules engine in the contest model below the windows: the automatic UTC
// date and time, the button panels and caption while the log list has the
// focus, the colours of the field labels, the next entry field on Enter,
// the key filter of the entry fields, the set-up of the log list and its
// column widths, and the old-style open and close of a log's tables. They
// act only on the controls and table objects passed in.

#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QWidget;

namespace melvok {

class TdbContest;
class ThpBrow;
class ThpEdit;
class TPanel;
enum enumContest : std::uint8_t;

class TContLogFenster {
public:
    // With datumauto: the QSO's date := today in UTC, eDatum and lDatum show
    // it as "dd.mm.yyyy"; with zeitauto: the QSO's time := now in UTC, eZeit
    // shows "hh:mm" and lZeit "hh:mm:ss". Fields and labels may be nullptr.
    static void alleZeitTimer(TdbContest& dbContestQSO, ThpEdit* eDatum, ThpEdit* eZeit, QLabel* lDatum,
                              QLabel* lZeit, bool datumauto, bool zeitauto);

    // en: the entry is active (False: the log list has the focus). The
    // buttons of the upper bars follow en, those of the lower bar the
    // opposite; the list's caption panel turns navy or red with its text.
    // Any panel, the label and the list may be nullptr.
    static void EnableButtonsOben(bool en, QWidget* panelButtonsObena, QWidget* panelButtonsObenb,
                                  QWidget* panelButtonsUnten, QWidget* panelBrowCaption, QLabel* lBrowCaption,
                                  ThpBrow* brow, const QString& Logname, void* browCtrl);

    // Scales the positions (and for edits, panels and group boxes the
    // widths) of the children of c by faktor.
    static void setzeumaufgross(QWidget* c, double faktor);

    // Stores the widths of the log list's columns (code 0: into the log
    // header, which is written back).
    static void speicherLogSpalten(ThpBrow* brow, char16_t contesttyp, TdbContest& dbContestKopf, bool formskaliert);

    // A table object of kind qsotyp on log LogNr (SQLite); True.
    static bool OeffneDateien_alt(std::unique_ptr<TdbContest>& dbContestQSO, enumContest qsotyp, int LogNr);
    // Writes the header and the supplement back (each cleared instead when
    // its Nummer is 0 or less) and frees the QSO table object. False when a
    // write did not go through.
    static bool SchliesseDateien_alt(std::unique_ptr<TdbContest>& dbContestQSO, TdbContest& dbContestKopf,
                                     TdbContest& dbContestKopfZus);
};

} // namespace melvok
