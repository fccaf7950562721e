#pragma once
// The log hub TLogFkt (font-scale dialog and the small call search of the
// log lists) and the small call search window TSucheQE_.

#include "ui/forms/hpform.h"

#include <QPointer>

class QLabel;

namespace melvok {

class TdbProjectBase;
class ThpBitBtn;
class ThpBrow;
class ThpEdit;

// "Suche": narrows a log list to the QSOs of one call.
class TSucheQE_ : public ThpForm {
public:
    // initDirekt: the window for a list.
    TSucheQE_(QWidget* owner, ThpBrow* list, TdbProjectBase* project);
    void initMitDaten(ThpBrow* list, TdbProjectBase* project);
    // "&Suchen": key, range and position of the list; closes with OK.
    void btnendexv3Click();

    ThpEdit* eSuche;
    QLabel* lRufzeichen;
    ThpBitBtn *btnendexv4, *btnAbbruchxv4;
    TdbProjectBase* dbProject = nullptr;
    QPointer<ThpBrow> brow;
    // The list shows the suite's own logbook, not a contest log.
    bool lbSuite = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TLogFkt {
public:
    // The font-scale dialog for a window; kind 0 the contest log window,
    // 1 a project's entry window. True when confirmed.
    bool ZeigeFontScaleEinstellung(int kind, TdbProjectBase* project, ThpForm* window);
    // The small call search over a list, modally.
    void ZeigeSucheKlein(ThpBrow* list, TdbProjectBase* project, bool contest);
};

TLogFkt& logFkt();

} // namespace melvok
