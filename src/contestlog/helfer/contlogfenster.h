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
class QObject;
class QWidget;

namespace melvok {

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
