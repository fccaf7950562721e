#pragma once
// The participant dialog of the EDI export ("VHF/UHF-Contest"): the
// participant, the responsible operator, the station and the operators of a
// multi-operator station, shown before an EDI file is written.

#include "results/edi.h"
#include "ui/forms/hpform.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace melvok {

class ThpBitBtn;
class ThpCheckBox;
class ThpEdit;
class ThpPanel;

class Tuhfteilnehmer : public ThpForm {
public:
    explicit Tuhfteilnehmer(QWidget* owner = nullptr);

    void DatenInForm(const TUhfTeilnehmerWerte& w);
    void DatenAusForm(TUhfTeilnehmerWerte& w) const;

    QGroupBox* gTeilnehmer = nullptr;
    ThpEdit* pcall = nullptr;
    ThpEdit* ploc = nullptr;
    ThpEdit* padr1 = nullptr;
    ThpEdit* padr2 = nullptr;
    QComboBox* psect = nullptr;
    QComboBox* pband = nullptr;
    ThpEdit* pclub1 = nullptr;
    ThpEdit* pclub2 = nullptr;
    ThpEdit* remail = nullptr;
    QGroupBox* gVerantwortlich = nullptr;
    ThpEdit* rname = nullptr;
    ThpEdit* radr1 = nullptr;
    ThpEdit* radr2 = nullptr;
    ThpEdit* rpoco = nullptr;
    ThpEdit* rcity = nullptr;
    ThpEdit* rcoun = nullptr;
    ThpCheckBox* cspeichern = nullptr;
    QGroupBox* gStation = nullptr;
    ThpEdit* rpower = nullptr;
    ThpEdit* rtrx = nullptr;
    ThpEdit* rant = nullptr;
    QGroupBox* gMehrmann = nullptr;
    ThpEdit* mope1 = nullptr;
    ThpEdit* mope2 = nullptr;
    QPlainTextEdit* rremarks = nullptr;
    ThpCheckBox* CheckBoxDOK = nullptr;
    ThpPanel* Panel1 = nullptr;
    ThpBitBtn* btnOK = nullptr;
    ThpBitBtn* btnAbbruch = nullptr;
};

// Fills the dialog with w, shows it modally and reads it back into w; True
// when it was closed with OK (w is read back however it closed).
bool ZeigeUhfTeilnehmer(TUhfTeilnehmerWerte& w, QWidget* owner = nullptr);

} // namespace melvok
