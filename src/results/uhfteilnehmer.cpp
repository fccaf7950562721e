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

#include <algorithm>
#include <iterator>

namespace melvok {

namespace {

// Plain text format keeps Qt from guessing rich text out of the content. The buddy ties the
// caption to its input control.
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

// A maxLaenge of 0 or below leaves the control's own length limit alone.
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

// Builds the form in a fixed order: the groups, then the fields from a table, then the button
// panel, and at the end size and tab order. Values come later through DatenInForm; only the band
// list is filled here.
Tuhfteilnehmer::Tuhfteilnehmer(QWidget* owner) : ThpForm(owner, false)
{
    setObjectName(QStringLiteral("uhfteilnehmer"));
    BorderStyle = bsDialog;
    setWindowTitle(QStringLiteral("VHF/UHF-Contest"));
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));

    // Each entry field with its caption: where it stands, how long it may be.
    struct Feld {
        // Pointers to members let the table name controls that do not exist yet; baue stores each
        // new edit through this one.
        ThpEdit* Tuhfteilnehmer::*edit;
        QGroupBox* Tuhfteilnehmer::*gruppe;
        const char* name;
        QRect r;
        int laenge;
        const char* beschriftung;
        QRect lr;
    };
    // One table serves all instances, since it holds member pointers and no object addresses. Each
    // caption ends two pixels before its field and sits three lower: for pcall 8 + 102 = 110
    // against 112, and 21 against 18.
    static const Feld felder[] = {
        {&Tuhfteilnehmer::pcall, &Tuhfteilnehmer::gTeilnehmer, "pcall", {112, 18, 120, 21}, 20, "Call", {8, 21, 102, 16}},
        {&Tuhfteilnehmer::ploc, &Tuhfteilnehmer::gTeilnehmer, "ploc", {330, 18, 90, 21}, 6, "Locator", {240, 21, 88, 16}},
        {&Tuhfteilnehmer::padr1, &Tuhfteilnehmer::gTeilnehmer, "padr1", {112, 42, 409, 21}, 50, "Adresszeile 1",
         {8, 45, 102, 16}},
        {&Tuhfteilnehmer::padr2, &Tuhfteilnehmer::gTeilnehmer, "padr2", {112, 66, 409, 21}, 50, "Adresszeile 2",
         {8, 69, 102, 16}},
        {&Tuhfteilnehmer::pclub1, &Tuhfteilnehmer::gTeilnehmer, "pclub1", {112, 114, 120, 21}, 30, "Club",
         {8, 117, 102, 16}},
        {&Tuhfteilnehmer::pclub2, &Tuhfteilnehmer::gTeilnehmer, "pclub2", {330, 114, 90, 21}, 10, "DOK",
         {240, 117, 88, 16}},
        {&Tuhfteilnehmer::remail, &Tuhfteilnehmer::gTeilnehmer, "remail", {112, 138, 409, 21}, 50, "EMail",
         {8, 141, 102, 16}},
        {&Tuhfteilnehmer::rname, &Tuhfteilnehmer::gVerantwortlich, "rname", {96, 18, 425, 21}, 50, "Name",
         {8, 21, 86, 16}},
        {&Tuhfteilnehmer::radr1, &Tuhfteilnehmer::gVerantwortlich, "radr1", {96, 42, 425, 21}, 50, "Adresszeile 1",
         {8, 45, 86, 16}},
        {&Tuhfteilnehmer::radr2, &Tuhfteilnehmer::gVerantwortlich, "radr2", {96, 66, 425, 21}, 50, "Adresszeile 2",
         {8, 69, 86, 16}},
        {&Tuhfteilnehmer::rpoco, &Tuhfteilnehmer::gVerantwortlich, "rpoco", {96, 90, 70, 21}, 10, "PLZ",
         {8, 93, 86, 16}},
        {&Tuhfteilnehmer::rcity, &Tuhfteilnehmer::gVerantwortlich, "rcity", {218, 90, 170, 21}, 40, "Stadt",
         {174, 93, 42, 16}},
        {&Tuhfteilnehmer::rcoun, &Tuhfteilnehmer::gVerantwortlich, "rcoun", {441, 90, 80, 21}, 20, "Land",
         {396, 93, 43, 16}},
        {&Tuhfteilnehmer::rpower, &Tuhfteilnehmer::gStation, "rpower", {56, 18, 80, 21}, 20, "Power", {8, 21, 46, 16}},
        {&Tuhfteilnehmer::rtrx, &Tuhfteilnehmer::gStation, "rtrx", {180, 18, 150, 21}, 40, "TRX", {144, 21, 34, 16}},
        {&Tuhfteilnehmer::rant, &Tuhfteilnehmer::gStation, "rant", {376, 18, 145, 21}, 40, "Ant.", {338, 21, 36, 16}},
    };

    // The groups must exist before baue runs, which reads them as parents. They stack with a gap
    // of two: 4 + 164 = 168, next at 170. A changed height moves everything below it.
    gTeilnehmer = uhfGruppe(this, QStringLiteral("gTeilnehmer"), QStringLiteral("Teilnehmer"), QRect(6, 4, 531, 164));
    gVerantwortlich = uhfGruppe(this, QStringLiteral("gVerantwortlich"), QString::fromUtf8("zuständiger Funkamateur"),
                                QRect(6, 170, 531, 136));
    gStation = uhfGruppe(this, QStringLiteral("gStation"), QStringLiteral("Station"), QRect(6, 308, 531, 46));
    // Creates one table row: the edit first, because its label needs it as buddy. The label's
    // object name is the edit's with an l in front, as in lpcall.
    const auto baue = [this](const Feld& feld) {
        QGroupBox* g = this->*feld.gruppe;
        const QString name = QLatin1String(feld.name);
        ThpEdit* e = uhfEdit(this, g, name, feld.r, feld.laenge);
        this->*feld.edit = e;
        uhfLabel(this, g, QLatin1Char('l') + name, QString::fromUtf8(feld.beschriftung), feld.lr, e);
    };
    // Call, locator and the address lines, then the two lists, then the rest:
    // the creation order is the tab order.
    const auto* const nachAdresse = std::begin(felder) + 4;
    // The first four rows, pcall to padr2. A row added or removed among them has to change the 4
    // above, or the lists land at another place in the tab order.
    std::for_each(std::begin(felder), nachAdresse, baue);
    psect = erzeugeKomponente<QComboBox>(this, gTeilnehmer, QStringLiteral("psect"), QRect(112, 90, 120, 21));
    // Editable, so a text that is not in the list can be typed and DatenInForm can show one; on a
    // fixed list setCurrentText would ignore it.
    psect->setEditable(true);
    uhfLabel(this, gTeilnehmer, QStringLiteral("lpsect"), QStringLiteral("Wertungs- gruppe:"), QRect(8, 93, 102, 16),
             psect);
    // Not editable, so DatenInForm has to append a band the list lacks.
    pband = erzeugeKomponente<QComboBox>(this, gTeilnehmer, QStringLiteral("pband"), QRect(330, 90, 130, 21));
    uhfLabel(this, gTeilnehmer, QStringLiteral("lpband"), QStringLiteral("Band"), QRect(240, 93, 88, 16), pband);
    std::for_each(nachAdresse, std::end(felder), baue);

    cspeichern = erzeugeKomponente<ThpCheckBox>(this, gVerantwortlich, QStringLiteral("cspeichern"),
                                                QRect(96, 114, 425, 18));
    cspeichern->setText(QStringLiteral("Adresse als eigene Standardadresse speichern"));

    // Multi-operator station.
    gMehrmann = uhfGruppe(this, QStringLiteral("gMehrmann"), QStringLiteral("Mehrmann"), QRect(6, 356, 531, 100));
    uhfLabel(this, gMehrmann, QStringLiteral("lmope"), QStringLiteral("Teilnehmer (Rufzeichen mit ; trennen)"),
             QRect(8, 16, 513, 16));
    mope1 = uhfEdit(this, gMehrmann, QStringLiteral("mope1"), QRect(8, 32, 253, 21), 100);
    mope2 = uhfEdit(this, gMehrmann, QStringLiteral("mope2"), QRect(268, 32, 253, 21), 100);
    rremarks = erzeugeKomponente<QPlainTextEdit>(this, gMehrmann, QStringLiteral("rremarks"), QRect(168, 58, 353, 36));
    // Without this the Tab key would write a tab into the remarks instead of moving on.
    rremarks->setTabChangesFocus(true);
    uhfLabel(this, gMehrmann, QStringLiteral("lrremarks"), QString::fromUtf8("Bemerkungen, Ausrüstung"),
             QRect(8, 60, 158, 16), rremarks);
    CheckBoxDOK = erzeugeKomponente<ThpCheckBox>(this, nullptr, QStringLiteral("CheckBoxDOK"), QRect(8, 460, 527, 18));

    Panel1 = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("Panel1"), QRect(0, 480, 543, 41), alBottom);
    btnOK = erzeugeKnopf(this, Panel1, QStringLiteral("btnOK"), QRect(352, 6, 88, 29),
                         bkOK, QStringLiteral("&OK"), mrOk);
    btnAbbruch = erzeugeKnopf(this, Panel1, QStringLiteral("btnAbbruch"), QRect(447, 6, 88, 29),
                              bkCancel, QStringLiteral("Abbrechen"), mrCancel);

    QStringList baender;
    // Without the band table the list stays empty, and DatenInForm adds the record's own band, if
    // it has one.
    if (oBaender)
        oBaender->getListeFreqnamen(baender);
    pband->addItems(baender);

    // The height is the panel's lower edge, 480 + 41 = 521.
    setzeClientGroesse(this, 543, 521);
    // Has to come after the last control, as it links those that exist in their creation order.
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
    // Emptied first, so a second call does not double the entries.
    psect->clear();
    psect->addItems(w.psectItems);
    // Follows addItems, because the first entry added to an empty box becomes the current one and
    // would replace the text.
    psect->setCurrentText(w.psect);
    // The search is exact and minds upper and lower case; -1 means not found. An unknown band is
    // then appended, while an empty one leaves the current selection.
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

// Counterpart of DatenInForm: a field added there needs its line here too, or w keeps the old
// value. The title, the psect entries and the caption of CheckBoxDOK are input only and stay
// untouched.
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

// The form lives on the stack and is gone on return. Without an owner it is built on the active
// window, while ShowTransparentModal still gets the null pointer.
bool ZeigeUhfTeilnehmer(TUhfTeilnehmerWerte& w, QWidget* owner)
{
    Tuhfteilnehmer f(owner ? owner : QApplication::activeWindow());
    f.DatenInForm(w);
    f.pcall->setFocus(Qt::OtherFocusReason);
    const bool ok = f.ShowTransparentModal(owner) == mrOk;
    // Also runs after a cancel, so a caller that wants its old values back has to keep a copy of
    // w.
    f.DatenAusForm(w);
    return ok;
}

} // namespace melvok
