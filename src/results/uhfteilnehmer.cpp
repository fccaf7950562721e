// The participant dialog of the EDI export.
#include "results/uhfteilnehmer.h"

#include "refdata/baender.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/kleinectrls.h"
#include "ui/forms/formbauer.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace melvok {

namespace {

QLabel* uhfLabel(ThpForm* f, QWidget* parent, const QString& name, const QString& text, const QRect& r,
                 QWidget* buddy = nullptr)
{
    auto* l = erzeugeKomponente<QLabel>(f, parent, name, r);
    l->setText(text);
    l->setTextFormat(Qt::PlainText);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

ThpEdit* uhfEdit(ThpForm* f, QWidget* parent, const QString& name, const QRect& r, int maxLaenge = 0)
{
    auto* e = erzeugeKomponente<ThpEdit>(f, parent, name, r);
    if (maxLaenge > 0)
        e->setMaxLength(maxLaenge);
    return e;
}

QGroupBox* uhfGruppe(ThpForm* f, const QString& name, const QString& titel, const QRect& r)
{
    auto* g = erzeugeKomponente<QGroupBox>(f, nullptr, name, r);
    g->setTitle(titel);
    return g;
}

} // namespace

Tuhfteilnehmer::Tuhfteilnehmer(QWidget* owner) : ThpForm(owner, false)
{
    setObjectName(QStringLiteral("uhfteilnehmer"));
    BorderStyle = bsDialog;
    setWindowTitle(QStringLiteral("VHF/UHF-Contest"));
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));

    // Participant.
    gTeilnehmer = uhfGruppe(this, QStringLiteral("gTeilnehmer"), QStringLiteral("Teilnehmer"), QRect(6, 4, 531, 164));
    pcall = uhfEdit(this, gTeilnehmer, QStringLiteral("pcall"), QRect(112, 18, 120, 21), 20);
    uhfLabel(this, gTeilnehmer, QStringLiteral("lpcall"), QStringLiteral("Call"), QRect(8, 21, 102, 16), pcall);
    ploc = uhfEdit(this, gTeilnehmer, QStringLiteral("ploc"), QRect(330, 18, 90, 21), 6);
    uhfLabel(this, gTeilnehmer, QStringLiteral("lploc"), QStringLiteral("Locator"), QRect(240, 21, 88, 16), ploc);
    padr1 = uhfEdit(this, gTeilnehmer, QStringLiteral("padr1"), QRect(112, 42, 409, 21), 50);
    uhfLabel(this, gTeilnehmer, QStringLiteral("lpadr1"), QStringLiteral("Adresszeile 1"), QRect(8, 45, 102, 16), padr1);
    padr2 = uhfEdit(this, gTeilnehmer, QStringLiteral("padr2"), QRect(112, 66, 409, 21), 50);
    uhfLabel(this, gTeilnehmer, QStringLiteral("lpadr2"), QStringLiteral("Adresszeile 2"), QRect(8, 69, 102, 16), padr2);
    psect = erzeugeKomponente<QComboBox>(this, gTeilnehmer, QStringLiteral("psect"), QRect(112, 90, 120, 21));
    psect->setEditable(true);
    uhfLabel(this, gTeilnehmer, QStringLiteral("lpsect"), QStringLiteral("Wertungs- gruppe:"), QRect(8, 93, 102, 16),
             psect);
    pband = erzeugeKomponente<QComboBox>(this, gTeilnehmer, QStringLiteral("pband"), QRect(330, 90, 130, 21));
    uhfLabel(this, gTeilnehmer, QStringLiteral("lpband"), QStringLiteral("Band"), QRect(240, 93, 88, 16), pband);
    pclub1 = uhfEdit(this, gTeilnehmer, QStringLiteral("pclub1"), QRect(112, 114, 120, 21), 30);
    uhfLabel(this, gTeilnehmer, QStringLiteral("lpclub1"), QStringLiteral("Club"), QRect(8, 117, 102, 16), pclub1);
    pclub2 = uhfEdit(this, gTeilnehmer, QStringLiteral("pclub2"), QRect(330, 114, 90, 21), 10);
    uhfLabel(this, gTeilnehmer, QStringLiteral("lpclub2"), QStringLiteral("DOK"), QRect(240, 117, 88, 16), pclub2);
    remail = uhfEdit(this, gTeilnehmer, QStringLiteral("remail"), QRect(112, 138, 409, 21), 50);
    uhfLabel(this, gTeilnehmer, QStringLiteral("lremail"), QStringLiteral("EMail"), QRect(8, 141, 102, 16), remail);

    // Responsible operator.
    gVerantwortlich = uhfGruppe(this, QStringLiteral("gVerantwortlich"), QString::fromUtf8("zuständiger Funkamateur"),
                                QRect(6, 170, 531, 136));
    rname = uhfEdit(this, gVerantwortlich, QStringLiteral("rname"), QRect(96, 18, 425, 21), 50);
    uhfLabel(this, gVerantwortlich, QStringLiteral("lrname"), QStringLiteral("Name"), QRect(8, 21, 86, 16), rname);
    radr1 = uhfEdit(this, gVerantwortlich, QStringLiteral("radr1"), QRect(96, 42, 425, 21), 50);
    uhfLabel(this, gVerantwortlich, QStringLiteral("lradr1"), QStringLiteral("Adresszeile 1"), QRect(8, 45, 86, 16),
             radr1);
    radr2 = uhfEdit(this, gVerantwortlich, QStringLiteral("radr2"), QRect(96, 66, 425, 21), 50);
    uhfLabel(this, gVerantwortlich, QStringLiteral("lradr2"), QStringLiteral("Adresszeile 2"), QRect(8, 69, 86, 16),
             radr2);
    rpoco = uhfEdit(this, gVerantwortlich, QStringLiteral("rpoco"), QRect(96, 90, 70, 21), 10);
    uhfLabel(this, gVerantwortlich, QStringLiteral("lrpoco"), QStringLiteral("PLZ"), QRect(8, 93, 86, 16), rpoco);
    rcity = uhfEdit(this, gVerantwortlich, QStringLiteral("rcity"), QRect(218, 90, 170, 21), 40);
    uhfLabel(this, gVerantwortlich, QStringLiteral("lrcity"), QStringLiteral("Stadt"), QRect(174, 93, 42, 16), rcity);
    rcoun = uhfEdit(this, gVerantwortlich, QStringLiteral("rcoun"), QRect(441, 90, 80, 21), 20);
    uhfLabel(this, gVerantwortlich, QStringLiteral("lrcoun"), QStringLiteral("Land"), QRect(396, 93, 43, 16), rcoun);
    cspeichern = erzeugeKomponente<ThpCheckBox>(this, gVerantwortlich, QStringLiteral("cspeichern"),
                                                QRect(96, 114, 425, 18));
    cspeichern->setText(QStringLiteral("Adresse als eigene Standardadresse speichern"));

    // Station.
    gStation = uhfGruppe(this, QStringLiteral("gStation"), QStringLiteral("Station"), QRect(6, 308, 531, 46));
    rpower = uhfEdit(this, gStation, QStringLiteral("rpower"), QRect(56, 18, 80, 21), 20);
    uhfLabel(this, gStation, QStringLiteral("lrpower"), QStringLiteral("Power"), QRect(8, 21, 46, 16), rpower);
    rtrx = uhfEdit(this, gStation, QStringLiteral("rtrx"), QRect(180, 18, 150, 21), 40);
    uhfLabel(this, gStation, QStringLiteral("lrtrx"), QStringLiteral("TRX"), QRect(144, 21, 34, 16), rtrx);
    rant = uhfEdit(this, gStation, QStringLiteral("rant"), QRect(376, 18, 145, 21), 40);
    uhfLabel(this, gStation, QStringLiteral("lrant"), QStringLiteral("Ant."), QRect(338, 21, 36, 16), rant);

    // Multi-operator station.
    gMehrmann = uhfGruppe(this, QStringLiteral("gMehrmann"), QStringLiteral("Mehrmann"), QRect(6, 356, 531, 100));
    uhfLabel(this, gMehrmann, QStringLiteral("lmope"), QStringLiteral("Teilnehmer (Rufzeichen mit ; trennen)"),
             QRect(8, 16, 513, 16));
    mope1 = uhfEdit(this, gMehrmann, QStringLiteral("mope1"), QRect(8, 32, 253, 21), 100);
    mope2 = uhfEdit(this, gMehrmann, QStringLiteral("mope2"), QRect(268, 32, 253, 21), 100);
    rremarks = erzeugeKomponente<QPlainTextEdit>(this, gMehrmann, QStringLiteral("rremarks"), QRect(168, 58, 353, 36));
    rremarks->setTabChangesFocus(true);
    uhfLabel(this, gMehrmann, QStringLiteral("lrremarks"), QString::fromUtf8("Bemerkungen, Ausrüstung"),
             QRect(8, 60, 158, 16), rremarks);
    CheckBoxDOK = erzeugeKomponente<ThpCheckBox>(this, nullptr, QStringLiteral("CheckBoxDOK"), QRect(8, 460, 527, 18));

    Panel1 = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("Panel1"), QRect(0, 480, 543, 41), alBottom);
    btnOK = erzeugeKomponente<ThpBitBtn>(this, Panel1, QStringLiteral("btnOK"), QRect(352, 6, 88, 29));
    btnOK->SethpKind(bkOK);
    btnOK->setText(QStringLiteral("&OK"));
    btnOK->SetModalResult(mrOk);
    btnAbbruch = erzeugeKomponente<ThpBitBtn>(this, Panel1, QStringLiteral("btnAbbruch"), QRect(447, 6, 88, 29));
    btnAbbruch->SethpKind(bkCancel);
    btnAbbruch->setText(QStringLiteral("Abbrechen"));
    btnAbbruch->SetModalResult(mrCancel);

    QStringList baender;
    if (oBaender)
        oBaender->getListeFreqnamen(baender);
    pband->addItems(baender);

    setzeClientGroesse(this, 543, 521);
    verketteTabOrder(this);
    erzeugungsMuster(this, false, true);
}

void Tuhfteilnehmer::DatenInForm(const TUhfTeilnehmerWerte& w)
{
    setWindowTitle(w.caption.isEmpty() ? QStringLiteral("VHF/UHF-Contest") : w.caption);
    pcall->SetValue(w.pcall);
    ploc->SetValue(w.ploc);
    padr1->SetValue(w.padr1);
    padr2->SetValue(w.padr2);
    psect->clear();
    psect->addItems(w.psectItems);
    psect->setCurrentText(w.psect);
    const int b = pband->findText(w.pband);
    if (b >= 0)
        pband->setCurrentIndex(b);
    else if (!w.pband.isEmpty()) {
        pband->addItem(w.pband);
        pband->setCurrentIndex(pband->count() - 1);
    }
    pclub1->SetValue(w.pclub1);
    pclub2->SetValue(w.pclub2);
    remail->SetValue(w.remail);
    rname->SetValue(w.rname);
    radr1->SetValue(w.radr1);
    radr2->SetValue(w.radr2);
    rpoco->SetValue(w.rpoco);
    rcity->SetValue(w.rcity);
    rcoun->SetValue(w.rcoun);
    cspeichern->setChecked(w.cspeichern);
    rpower->SetValue(w.rpower);
    rtrx->SetValue(w.rtrx);
    rant->SetValue(w.rant);
    mope1->SetValue(w.mope1);
    mope2->SetValue(w.mope2);
    rremarks->setPlainText(w.rremarks);
    CheckBoxDOK->setText(w.checkDOKCaption);
    CheckBoxDOK->setChecked(w.checkDOK);
}

void Tuhfteilnehmer::DatenAusForm(TUhfTeilnehmerWerte& w) const
{
    w.pcall = pcall->text();
    w.ploc = ploc->text();
    w.padr1 = padr1->text();
    w.padr2 = padr2->text();
    w.psect = psect->currentText();
    w.pband = pband->currentText();
    w.pclub1 = pclub1->text();
    w.pclub2 = pclub2->text();
    w.remail = remail->text();
    w.rname = rname->text();
    w.radr1 = radr1->text();
    w.radr2 = radr2->text();
    w.rpoco = rpoco->text();
    w.rcity = rcity->text();
    w.rcoun = rcoun->text();
    w.cspeichern = cspeichern->isChecked();
    w.rpower = rpower->text();
    w.rtrx = rtrx->text();
    w.rant = rant->text();
    w.mope1 = mope1->text();
    w.mope2 = mope2->text();
    w.rremarks = rremarks->toPlainText();
    w.checkDOK = CheckBoxDOK->isChecked();
}

bool ZeigeUhfTeilnehmer(TUhfTeilnehmerWerte& w, QWidget* owner)
{
    Tuhfteilnehmer f(owner ? owner : QApplication::activeWindow());
    f.DatenInForm(w);
    f.pcall->setFocus(Qt::OtherFocusReason);
    const bool ok = f.ShowTransparentModal(owner) == mrOk;
    f.DatenAusForm(w);
    return ok;
}

} // namespace melvok
