#pragma once
// TContLogFenster: the bits of entry-window behaviour that every contest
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
class QObject;
class QWidget;

namespace melvok {

class TContLogAlle;
class ThpForm;
class TdbContest;
class ThpBrow;
class ThpEdit;
class ThpForm;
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

    // --- Keys and focus of the entry row ---------------------------------------
    // Enter after an exchange, QTH or time field: from the last visible
    // exchange field (or, with the name and QTH shown, from eqth) to the
    // time field, from the time field to the date field, each only when the
    // target can take the focus. True when the focus moved.
    static bool NaechstesEingabeFeld(QWidget* sender, ThpEdit* eRSTr4, ThpEdit* eRSTr3, ThpEdit* eRSTr2,
                                     ThpEdit* eRSTr1, bool swlmode, ThpEdit* eqth, QWidget* ezeit, QWidget* edatum);
    // The next entry field in tab order: the edits on paneleingabe that can
    // take the focus and stop on Tab (and eMode when it lies outside the
    // panel), after the last the first; a field on panel2 outside the set
    // goes to the first.
    static void eCallKeyDownPrim(QObject* Sender, QWidget* OwnerForm, QWidget* paneleingabe, QWidget* panel2,
                                 ThpEdit* eMode);
    // The key filter of the entry fields: "0" becomes the slashed zero where
    // the field and the settings ask for it; "#" in the call field appends
    // "/p" (unless the text holds "/p") and acts as Enter, after which Key is
    // null (consumed).
    static void CallKeyPress(ThpEdit* Sender, QChar& Key, QWidget* AktivForm);
    // Enter to the focused control of aktivform (an edit or a list).
    static void btnDefaultClick_(QWidget* aktivform);
    // Shows the name, QTH and frequency edits instead of the call-name label,
    // or the other way round.
    static void NameqthChangeVis(QLabel* leFreq, QLabel* leName, QLabel* leQTH, ThpEdit* eFreq, ThpEdit* eName,
                                 ThpEdit* eQTH, QLabel* lCallName);

    // --- The log list -----------------------------------------------------------
    // Sets the log list up over the log's QSO table (key 1, no search, no tab
    // stops, footer tools and sort list hidden, filling its parent).
    static void InitBrowLayout(ThpBrow* brow, int browID, TdbContest& dbContestQSO, ThpForm* SkalForm);
    // The screen width of column i (1..20) as stored; 100 for a column that
    // was never stored.
    static int GetLogSpalten(int i, ThpBrow* brow, char16_t contesttyp, TdbContest& dbContestKopf,
                             bool formskaliert);
    // The widths of a list's columns from its captions (and the column-width
    // event); answers their sum with grid lines and 5.
    static int GridResetColwidths(ThpBrow* owner);

    // --- Windows and files the entry area opens ------------------------------------
    // Shows KorrForm modally at the place it had the last time (kept in the
    // rules engine) and keeps its place for the next time; the header goes
    // back to its record.
    static void ShowKorrekturWindow(ThpForm* KorrForm, TdbContest& dbContestKopf, TContLogAlle& regeln);
    // The log's note file (named after the log). True, and the QSO table on
    // the newest QSO, when the entry row holds no call.
    static bool btnNotizClick(TdbContest& dbContestKopf, TdbContest& dbContestQSO);
    // The note file's name of a log name: blanks, "+", "-", "_", digits and
    // letters A-Z kept, ".TXT" appended.
    static QString NotizDateiname(const QString& logName);
    // The program help (Nr is not used).
    static void btnHilfeClick(int Nr, QWidget* owner);

    // A table object of kind qsotyp on log LogNr (SQLite); True.
    static bool OeffneDateien_alt(std::unique_ptr<TdbContest>& dbContestQSO, enumContest qsotyp, int LogNr);
    // Writes the header and the supplement back (each cleared instead when
    // its Nummer is 0 or less) and frees the QSO table object. False when a
    // write did not go through.
    static bool SchliesseDateien_alt(std::unique_ptr<TdbContest>& dbContestQSO, TdbContest& dbContestKopf,
                                     TdbContest& dbContestKopfZus);

    // --- Colours of the field labels (a label belongs to the field it is the
    // buddy of; labels with a Tag of 9999 or more are never recoloured) ---
    // Every maroon or red label of OwnerForm that belongs to a field turns
    // teal, unless its field is the active control of aktivForm's scaling
    // form.
    static void Reseteffekte(ThpForm* OwnerForm, ThpForm* aktivForm);
    // Reseteffekte, then the labels of field sender turn red.
    static void SetRedAktControl(ThpForm* OwnerForm, ThpForm* aktivForm, QObject* sender);
    // Reseteffekte, then the labels of field sender turn maroon unless
    // sender is the active control.
    static void SetMaroonMouseControl(ThpForm* OwnerForm, ThpForm* aktivForm, QObject* sender);
    // Reseteffekte, then label sender turns maroon unless its field is the
    // active control.
    static void SetMaroonMouseLabel(ThpForm* OwnerForm, ThpForm* aktivForm, QObject* sender);
    // On the labels of the panel: those of field Sender turn maroon unless
    // red; other maroon labels take the panel's contrast colour.
    static void SetLabelColorEditMouseEnter(QWidget* paneleingabe, QObject* Sender);
    // The labels of field Sender that are not red take the panel's contrast
    // colour.
    static void SetLabelColorEditMouseLeave(QWidget* paneleingabe, QObject* Sender);
    // Only the newer window look colours here; it is off in this program.
    static void SetLabelColorMouseEnter(QWidget* paneleingabe, QObject* Sender);
    // A label Sender that belongs to a field and is not red takes the
    // panel's contrast colour.
    static void SetLabelColorMouseLeave(QWidget* paneleingabe, QObject* Sender);
};

} // namespace melvok
