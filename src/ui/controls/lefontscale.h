#pragma once
// "Schnelle Skalierung": to which areas of the contest log window the quick
// font scaling applies, whether the scale is kept, or the scaling removed.
// The dialog reads and writes the layout settings' ContScale values; the
// log window applies them after a confirmed run.

#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/kleinectrls.h"
#include "ui/forms/hpform.h"

#include <QPointer>

class QLabel;

namespace melvok {

class TdbProjectBase;
class TLEFontscaleCtrl;

struct TLEFontscaleCtrlRec {
    bool cFelder_b = false;
    bool cListe_b = false;
    bool cAndere_b = false;
    bool cSpeichern_b = false;
    bool LEContest_v = false;
};

// The modal result of "Skalierung entfernen".
inline constexpr int mrSkalierungEntfernen = 6;

class TLEFontscaleForm : public ThpForm {
public:
    TLEFontscaleForm(QWidget* owner, TLEFontscaleCtrl* ctrl);

    void DatenInForm(const TLEFontscaleCtrlRec& R);
    void DatenAusForm(TLEFontscaleCtrlRec& R) const;

    ThpPanel* panelCaptions = nullptr;
    ThpPanel* panelCaption = nullptr;
    ThpPanel* panelCaption1 = nullptr;
    QLabel* lCaption1 = nullptr;
    ThpPanel* panelCaption2 = nullptr;
    QLabel* lCaption2 = nullptr;
    ThpPanel* panelAllgemein = nullptr;
    ThpPanel* panelbuttonsxv4 = nullptr;
    ThpPanel* panelschalter = nullptr;
    ThpBitBtn* btnabbruchxv4 = nullptr;
    ThpBitBtn* btnEndexv4 = nullptr;
    ThpCheckBox* cFelder = nullptr;
    ThpCheckBox* cListe = nullptr;
    ThpCheckBox* cAndere = nullptr;
    ThpCheckBox* cSpeichern = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;

    TLEFontscaleCtrl* Ctrl = nullptr;

private:
    void FormCreate();
    void btnStartClick() { setModalResult(mrOk); }
    void Label3Click();
    void Label4Click();
    void Label5Click() {}
};

class TLEFontscaleCtrl {
public:
    TLEFontscaleCtrl(bool LEContest, TdbProjectBase* dbProject, ThpForm* LEContestForm);
    virtual ~TLEFontscaleCtrl();
    TLEFontscaleCtrl(const TLEFontscaleCtrl&) = delete;
    TLEFontscaleCtrl& operator=(const TLEFontscaleCtrl&) = delete;
    // The preload constructor: the current project, the window made at once.
    static TLEFontscaleCtrl* Preload();

    void InitMitDaten(bool LEContest, TdbProjectBase* dbProject, ThpForm* LEContestForm);
    bool Execute();
    // The two link labels' operations do nothing in this program.
    void LESchrift() {}
    void XVEinstellung() {}
    void DatenInRec(TLEFontscaleCtrlRec& R) const;
    // Virtual so that a test can stand in a store that fails.
    virtual void Speichern(const TLEFontscaleCtrlRec& R, int mr);

    bool LEContest = false;
    TdbProjectBase* dbProject = nullptr;
    QPointer<ThpForm> LEContestForm;
    QPointer<TLEFontscaleForm> Form;
    int setupid = 0;
};

} // namespace melvok
