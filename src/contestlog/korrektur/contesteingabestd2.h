#pragma once
// "QSO ändern": the dialog that changes one stored QSO of the current log.
// The controller loads the QSO from the log window's QSO table into the
// record, the form shows it; every way of closing the dialog takes the
// edits into the table's buffer. The dialog writes nothing and holds no
// batch while the operator edits: the log session stores the buffer
// afterwards, in one transaction with the work it needs. The controller
// tells whether the change needs a recount of the log (dosetze).

#include "contest/definitions/contesttype.h"
#include "ui/forms/hpform.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QComboBox;
class QLabel;

namespace melvok {

class TContLogAlle;
class TdbContest;
class ThpBitBtn;
class ThpEdit;

struct TContestEingabeStd2CtrlRec {
    QString eCall_s, eDatum_s, ezeit_s, eRSTs1_s, eRSTr1_s, eMulti_s, lemulti_s, eRSTs2_s, eRSTr2_s, eName_s,
        eQTH_s, eCall2_s, eRSTs3_s, eRSTr3_s, eRSTs4_s, eRSTr4_s, emode_s;
    bool eRSTr2_v = false, eRSTr3_v = false, eRSTr4_v = false, eCall2_v = false, lcall2_v = false;
    QString lnummer_s, lerstr_s;
    float eFreq_si = 0;
    bool mitdigital = false;
    QStringList mode_ts, band_ts;
    int mode_i = -1, band_i = -1;
    QString band_tss, mode_tss;
    char eQSLw_c = 0, eqslr_c = 0;
};

class TContestEingabeStd2Ctrl;

class TContestEingabeStd2Form : public ThpForm {
public:
    TContestEingabeStd2Form(QWidget* owner, TContestEingabeStd2Ctrl* ctrl);

    void DatenInForm(const TContestEingabeStd2CtrlRec& r);
    void DatenAusForm(TContestEingabeStd2CtrlRec& r);

    ThpEdit *eCall, *eCall2, *eRSTs1, *eRSTs2, *eRSTs3, *eRSTs4, *eRSTr1, *eRSTr2, *eRSTr3, *eRSTr4, *emode,
        *eDatum, *ezeit, *eQSLw, *eqslr, *eMulti, *eName, *eQTH, *eFreq;
    QComboBox *combomode, *comboband;
    QLabel *lcall2, *lersts, *lerstr, *lemulti, *Label4, *Label5, *lnummer;
    ThpBitBtn *BitBtn1, *btnHoleDXCC;
    bool combobandinchange = false;
    bool inDateninform = false;
    TContestEingabeStd2Ctrl* Ctrl;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void eCallChange();
    void combobandChange();
    void combomodeChange();
    void eFreqExit();
    void btnHoleDXCCClick();
    void schliessen();
    // Whether date and time read; else the field that does not is named in
    // a message and the operator goes back into it (the dialog stays open).
    bool datumZeitLesbar();
    // Whether the received locator and DOK are values the checks take; else
    // the same with the check's message ("Fehler bei Locator-Angabe").
    bool empfangGenommen();
    // Both checks above: the dialog may close and store the change.
    bool darfSchliessen() { return datumZeitLesbar() && empfangGenommen(); }
    void passeGroesseAn();
};

class TContestEingabeStd2Ctrl {
public:
    TContestEingabeStd2Ctrl(QWidget* owner, TdbContest& dbQSO, TdbContest& kopf, const TContestRec& rec,
                            bool eRSTr2, bool eRSTr3, bool eRSTr4, TContLogAlle* contlogalle,
                            TBerechnePunkteFunc berechnePunkte);

    // Runs the dialog; true when its edits stand in the QSO table's buffer
    // (and dosetze is set), ready for the session to store. Nothing is
    // written here. A cancelled dialog answers false without a word; an
    // exception goes on to the caller's guarded handler.
    [[nodiscard]] bool Execute();
    void CallChange(TContestEingabeStd2CtrlRec& r);

    bool dosetze = false;

    // The loaded values.
    QString temp_call, temp_call2, temp_loc, temp_mode, temp_name, temp_qth, temp_prefix, temp_dxcc, temp_dok,
        temp_rsts, temp_rstr, temp_usstaat, temp_district;
    std::int32_t temp_datum = 0, temp_zeit = 0, temp_lfdnummer = 0;
    double temp_freq = 0;
    char temp_bandcode = 0, temp_qsls = 0, temp_qslr = 0;

    // For tests: the form while it runs.
    TContestEingabeStd2Form* form() const { return m_form; }

private:
    void Laden(TContestEingabeStd2CtrlRec& r);
    // The edits into the buffer, the points and dosetze with them.
    void InPufferUebernehmen(const TContestEingabeStd2CtrlRec& r);
    bool mitPrefix() const;
    bool serie(std::int32_t art) const { return art == eRSTLfdNr; }
    // The fault the checks name for the received part wert of kind art of a
    // QSO with call ("Fehler bei Locator-Angabe", "Fehler bei DOK-Angabe"),
    // else empty: a locator of 4 or more characters that is none, a youth
    // DOK of a German station.
    QString empfangFehler(std::int32_t art, const QString& wert, const QString& call) const;

    QWidget* aowner;
    TdbContest& dbQSO;
    TdbContest& dbKopf;
    const TContestRec& R;
    bool eRSTr2, eRSTr3, eRSTr4;
    TContLogAlle* ContLogAlle;
    TBerechnePunkteFunc fBerechnePunkte;
    TContestEingabeStd2Form* m_form = nullptr;
    friend class TContestEingabeStd2Form;
};

} // namespace melvok
