#pragma once
// Teingcont2alle: helpers for the entry fields of the log's dialogs: the
// start of a field selected, Enter to the next field, the signal report
// by mode, and a frequency field tied to a band list.

#include <QString>

class QComboBox;
class QWidget;

namespace melvok {

class ThpEdit;
class ThpForm;

class Teingcont2alle {
public:
    // Caret at the start, the first 10 characters selected.
    void autosel(ThpEdit* e);
    // Enter (13) moves the focus to the next field in tab order, wrapping
    // to the first; answers true when the key was consumed.
    bool keydown(ThpForm* form, QWidget* sender, int key);
    // Both reports adapted to the mode: CW "59" and "59 " become "599";
    // otherwise "599" becomes "59 ".
    void setRST(bool cw, ThpEdit* rsts, ThpEdit* rstr);
    static QString rstFuerMode(bool cw, const QString& rst);
    // The frequency bounded by the band plan; outside every band it takes
    // the chosen band's frequency, on another band the band box follows it.
    void eFreq2Combobox(QComboBox* band, ThpEdit* freq, bool& combobandinchange);
};

// The one object, made with the log window's globals.
Teingcont2alle& eingcont2alle();

} // namespace melvok
