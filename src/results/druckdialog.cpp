// The print settings dialog over the printer service.
#include "results/druckdialog.h"

#include "services/printing/printoop.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/sysdialogs.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/layoutbasis.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>

#include <cmath>
#include <exception>

namespace melvok {

namespace {

// Whole millimetres, halves to the even neighbour.
std::int32_t ganzeMm(double mm) { return std::int32_t(std::nearbyint(mm)); }

// Labels have no user input here; the printer name and the font description pass through them as
// well as the fixed captions.
QLabel* druckLabel(ThpForm* f, QWidget* parent, const char* name, const QString& text, const QRect& r)
{
    auto* l = erzeugeKomponente<QLabel>(f, parent, QString::fromLatin1(name), r);
    // Printer and font names come from the system; with plain text set, a name holding characters
    // such as < or & is shown as it is and not read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

ThpEdit* randFeld(ThpForm* f, const char* name, const QRect& r)
{
    auto* e = erzeugeKomponente<ThpEdit>(f, nullptr, QString::fromLatin1(name), r);
    e->SetDataType(dtLongint);
    // Three characters cap a typed margin at 999 mm.
    e->setMaxLength(3);
    return e;
}

} // namespace

// Builds the controls only and leaves the margin fields, printer line and font line without
// values; DatenInForm supplies those and the enabled states. ctrl is kept as a plain pointer for
// the two change buttons and is not owned.
TToolsDruckDialogForm::TToolsDruckDialogForm(QWidget* owner, TToolsDruckDialogCtrl* ctrl)
    : ThpForm(owner, false), Ctrl(ctrl)
{
    setObjectName(QStringLiteral("ToolsDruckDialogForm"));
    BorderStyle = bsDialog;
    // CustomizeWindowHint switches off the default title bar buttons, so the window has a title
    // but no close button of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));
    setWindowTitle(QStringLiteral("Druckabfrage"));

    lueberschrift = druckLabel(this, nullptr, "lueberschrift", QStringLiteral("Druckeinstellungen"), QRect(12, 8, 380, 20));
    // Taken from the heading after the form's font is set, so the bold variant keeps that face and
    // size; the two section titles further down use it too.
    QFont fett = lueberschrift->font();
    fett.setBold(true);
    lueberschrift->setFont(fett);
    lunterschrift = druckLabel(this, nullptr, "lunterschrift", QStringLiteral("Drucker und Druckoptionen"),
                               QRect(12, 28, 380, 16));

    ldrucker = druckLabel(this, nullptr, "ldrucker", QString(), QRect(12, 58, 270, 20));
    SAPBtn1 = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("SAPBtn1"), QRect(290, 54, 100, 27));
    SAPBtn1->setText(QString::fromUtf8("ändern..."));
    SAPBtn1->SethpnichtFlat(true); // reads as a button beside a plain label
    SAPBtn1->OnClick = [this] { SAPBtn1Click(); };

    lraender = druckLabel(this, nullptr, "lraender", QString::fromUtf8("Seitenränder (mm)"), QRect(12, 94, 380, 18));
    lraender->setFont(fett);
    llinks = druckLabel(this, nullptr, "llinks", QStringLiteral("links"), QRect(12, 120, 50, 20));
    elinks = randFeld(this, "elinks", QRect(66, 118, 50, 22));
    lrechts = druckLabel(this, nullptr, "lrechts", QStringLiteral("rechts"), QRect(200, 120, 50, 20));
    erechts = randFeld(this, "erechts", QRect(254, 118, 50, 22));
    loben = druckLabel(this, nullptr, "loben", QStringLiteral("oben"), QRect(12, 150, 50, 20));
    eoben = randFeld(this, "eoben", QRect(66, 148, 50, 22));
    lunten = druckLabel(this, nullptr, "lunten", QStringLiteral("unten"), QRect(200, 150, 50, 20));
    eunten = randFeld(this, "eunten", QRect(254, 148, 50, 22));
    llinks->setBuddy(elinks);
    lrechts->setBuddy(erechts);
    loben->setBuddy(eoben);
    lunten->setBuddy(eunten);

    lschriftTitel = druckLabel(this, nullptr, "lschriftTitel", QStringLiteral("Schrift"), QRect(12, 184, 380, 18));
    lschriftTitel->setFont(fett);
    lschrift = druckLabel(this, nullptr, "lschrift", QString(), QRect(12, 210, 270, 20));
    btnschrift = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("btnschrift"), QRect(290, 206, 100, 27));
    btnschrift->setText(QString::fromUtf8("ändern..."));
    btnschrift->SethpnichtFlat(true);
    btnschrift->OnClick = [this] { btnschriftClick(); };

    panelbuttonsxv4 =
        erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("panelbuttonsxv4"), QRect(0, 246, 404, 46), alBottom);
    // Carries no modal result, unlike the cancel button below with its mrCancel; the click handler
    // closes the form with mrOk.
    btnEndexv4 = erzeugeKomponente<ThpBitBtn>(this, panelbuttonsxv4, QStringLiteral("btnEndexv4"), QRect(180, 8, 100, 30));
    btnEndexv4->SethpKind(bkDruck);
    btnEndexv4->setText(QStringLiteral("Drucken"));
    btnEndexv4->OnClick = [this] { btnEndexv3Click(); };
    btnabbruchxv4 = erzeugeKnopf(this, panelbuttonsxv4, QStringLiteral("btnabbruchxv4"), QRect(290, 8, 100, 30),
                                 bkCancel, QStringLiteral("Abbrechen"), mrCancel);
    // The height is the button bar's top plus its height: 246 + 46 = 292.
    setzeClientGroesse(this, 404, 292);
    verketteTabOrder(this);
    erzeugungsMuster(this, true, true);
}

// Shows the record without checking or changing it. A field is filled even when it is disabled, so
// the user still sees the margin that will be used.
void TToolsDruckDialogForm::DatenInForm(const TToolsDruckDialogCtrlRec& r)
{
    const auto feld = [](QLabel* l, ThpEdit* e, bool an, std::int32_t wert) {
        l->setEnabled(an);
        e->setEnabled(an);
        e->SetValue(wert);
    };
    feld(llinks, elinks, r.elinks_en, r.elinks_i);
    feld(lrechts, erechts, r.erechts_en, r.erechts_i);
    feld(loben, eoben, r.eoben_en, r.eoben_i);
    feld(lunten, eunten, r.eunten_en, r.eunten_i);
    lschrift->setEnabled(r.schrift_en);
    btnschrift->setEnabled(r.schrift_en);
    ldrucker->setText(r.ldrucker_s);
    lschrift->setText(r.lschrift_s);
    // The first field that can be edited takes the focus.
    for (ThpEdit* e : {elinks, erechts, eoben, eunten})
        if (e->isEnabled()) {
            // With all four margins disabled the focus is left as it is.
            e->setFocus(Qt::OtherFocusReason);
            break;
        }
}

// Reads the margins and both texts but leaves the enabled flags of r as they were. The texts are
// read back from the labels so that a later DatenInForm with the same record does not blank a line
// that no dialog has changed.
void TToolsDruckDialogForm::DatenAusForm(TToolsDruckDialogCtrlRec& r)
{
    elinks->GetValueX(r.elinks_i);
    erechts->GetValueX(r.erechts_i);
    eoben->GetValueX(r.eoben_i);
    eunten->GetValueX(r.eunten_i);
    r.ldrucker_s = ldrucker->text();
    r.lschrift_s = lschrift->text();
}

// The button bar is taken out of the layout while a system dialog is open
// and put back afterwards, also when the dialog fails.
void TToolsDruckDialogForm::mitSystemDialog(const std::function<void(TToolsDruckDialogCtrlRec&)>& dialog)
{
    if (ToLayout)
        ToLayout->AusForm(panelbuttonsxv4, nullptr);
    try {
        // Margins already typed but not yet confirmed live only in the fields, so they travel
        // through this record and are still there after the system dialog.
        TToolsDruckDialogCtrlRec r;
        DatenAusForm(r);
        dialog(r);
        DatenInForm(r);
    } catch (...) {
        // The bar comes back; the failure goes on to the handler's report.
        if (ToLayout)
            ToLayout->InForm(panelbuttonsxv4, nullptr);
        throw;
    }
    if (ToLayout)
        ToLayout->InForm(panelbuttonsxv4, nullptr);
}

void TToolsDruckDialogForm::SAPBtn1Click()
{
    guarded(this, [this] {
        mitSystemDialog([this](TToolsDruckDialogCtrlRec& r) {
            if (Ctrl)
                Ctrl->DruckerDialog(r);
        });
    });
}

void TToolsDruckDialogForm::btnschriftClick()
{
    guarded(this, [this] {
        mitSystemDialog([this](TToolsDruckDialogCtrlRec& r) {
            // DatenAusForm does not fill the flags, while DatenInForm applies them. Without these
            // copies the default false would disable the margins and the font button once the font
            // dialog closes.
            r.schrift_en = btnschrift->isEnabled();
            r.elinks_en = elinks->isEnabled();
            r.erechts_en = erechts->isEnabled();
            r.eoben_en = eoben->isEnabled();
            r.eunten_en = eunten->isEnabled();
            if (Ctrl)
                Ctrl->SchriftDialog(r);
        });
    });
}

// Only ends the modal run. The fields are read afterwards by Execute, while the form still exists.
void TToolsDruckDialogForm::btnEndexv3Click()
{
    guarded(this, [this] { done(mrOk); });
}

// After a finished Execute the pointer is null and the delete does nothing.
TToolsDruckDialogCtrl::~TToolsDruckDialogCtrl() { delete Form; }

// Only stores the offered values; the printer service sees them when Execute runs. A margin or
// font size of 0 or less, an empty font name and an invalid colour leave the service's own
// setting, whereas orientation and style are applied in any case.
void TToolsDruckDialogCtrl::InitDirekt(std::int32_t Nr_, std::int32_t linksr_, std::int32_t rechtsr_,
                                       std::int32_t obrand_, std::int32_t untrand_, bool oquer_,
                                       const QString& afname_, std::int32_t afsize_, const QColor& afcolor_,
                                       TFontStyles afstyle_)
{
    Nr = Nr_;
    linksr = linksr_;
    rechtsr = rechtsr_;
    obrand = obrand_;
    untrand = untrand_;
    oquer = oquer_;
    afname = afname_;
    afsize = afsize_;
    afcolor = afcolor_;
    afstyle = afstyle_;
}

QString TToolsDruckDialogCtrl::SchriftText(const QString& name, std::int32_t size, TFontStyles style)
{
    // For example Arial, 9 and both bold and italic give "Arial  9pt fett kursiv".
    QString s = name + QStringLiteral("  ") + QString::number(size) + QStringLiteral("pt");
    if (style & fsBold)
        s += QStringLiteral(" fett");
    if (style & fsItalic)
        s += QStringLiteral(" kursiv");
    return s;
}

// First writes the offered values into the service, then fills the record from the service, so the
// dialog shows the settings in force even where nothing was offered. With linksr = 15 the left
// field shows 15 and can be edited; with linksr = 0 it shows the service's margin and stays
// disabled. The caller must have checked oPrintSS.
void TToolsDruckDialogCtrl::InitDatenRec(TToolsDruckDialogCtrlRec& r)
{
    TPrintSS& p = *oPrintSS;
    // An offered margin goes into the service at once, so it also stands
    // there when the dialog is cancelled.
    if (linksr > 0) {
        p.DruckLRandmm = linksr;
        r.elinks_en = true;
    }
    if (rechtsr > 0) {
        p.DruckRRandmm = rechtsr;
        r.erechts_en = true;
    }
    if (obrand > 0) {
        p.DruckORandmm = obrand;
        r.eoben_en = true;
    }
    if (untrand > 0) {
        p.DruckURandmm = untrand;
        r.eunten_en = true;
    }
    // There is no value that means "keep" for the orientation, so each run overwrites the
    // service's setting; the same goes for the style below.
    p.DruckQuer = oquer;
    if (!afname.isEmpty())
        p.DruckFName = afname;
    // The size alone decides whether the font can be changed in the dialog: a name offered without
    // a size is applied but leaves the button disabled.
    if (afsize > 0) {
        p.DruckFSize = afsize;
        r.schrift_en = true;
    }
    if (afcolor.isValid())
        p.DruckFColor = afcolor;
    p.DruckFStyle = afstyle;
    r.ldrucker_s = p.getAktPrinterName();
    // A margin of 12.5 mm is shown as 12, one of 13.5 mm as 14.
    r.elinks_i = ganzeMm(p.DruckLRandmm);
    r.erechts_i = ganzeMm(p.DruckRRandmm);
    r.eoben_i = ganzeMm(p.DruckORandmm);
    r.eunten_i = ganzeMm(p.DruckURandmm);
    r.lschrift_s = SchriftText(p.DruckFName, p.DruckFSize, p.DruckFStyle);
}

bool TToolsDruckDialogCtrl::Execute()
{
    if (!oPrintSS)
        return false;
    // Kept for the guard below, in case a system dialog opened during the run changes the working
    // folder of the process.
    const QString ordner = QDir::currentPath();
    bool ok = false;
    // Null after a finished run; a form that is still there is deleted before the pointer is
    // overwritten.
    delete Form;
    Form = new TToolsDruckDialogForm(QApplication::activeWindow(), this);
    TToolsDruckDialogCtrlRec r;
    InitDatenRec(r);
    // The form goes and the folder comes back whatever ends the run; a
    // failure reaches the caller, which reports it.
    const auto aufraeumen = qScopeGuard([this, &ordner] {
        delete Form;
        Form = nullptr;
        QDir::setCurrent(ordner);
    });
    Form->DatenInForm(r);
    ok = Form->ShowTransparentModal(nullptr) == mrOk;
    // Cancelling discards only the margins typed in the fields. What the printer and font dialogs
    // have changed in the service stays.
    if (ok) {
        Form->DatenAusForm(r);
        // All four margins are stored, those of disabled fields included, in the whole millimetres
        // the fields hold.
        oPrintSS->DruckLRandmm = r.elinks_i;
        oPrintSS->DruckRRandmm = r.erechts_i;
        oPrintSS->DruckORandmm = r.eoben_i;
        oPrintSS->DruckURandmm = r.eunten_i;
    }
    return ok;
}

// On false, with no service or a cancelled dialog, r and DruckQuer are untouched.
bool TToolsDruckDialogCtrl::DruckerDialog(TToolsDruckDialogCtrlRec& r)
{
    if (!oPrintSS || !oPrintSS->DoPrintDialog())
        return false;
    // The two have opposite senses, hence the negation. The orientation picked in the printer
    // dialog replaces the one offered through InitDirekt.
    oPrintSS->DruckQuer = !oPrintSS->getAktPrinterHochQuer();
    r.ldrucker_s = oPrintSS->getAktPrinterName();
    return true;
}

// The font dialog works on local copies, so the service changes only when it is confirmed, and
// then at once, without waiting for the print dialog's own OK.
bool TToolsDruckDialogCtrl::SchriftDialog(TToolsDruckDialogCtrlRec& r)
{
    if (!oPrintSS || !oSysDialogs)
        return false;
    TPrintSS& p = *oPrintSS;
    QString name = p.DruckFName;
    int size = p.DruckFSize;
    TFontStyles stil = p.DruckFStyle;
    // A colour not yet set is offered as black, but remains unset in the service if the font
    // dialog is cancelled.
    const QColor c = p.DruckFColor.isValid() ? p.DruckFColor : QColor(Qt::black);
    // TColor holds red in the lowest byte, then green, then blue: red 255, green 128, blue 0
    // become 255 + 128 * 256 = 33023.
    TColor farbe = TColor(c.red() | (c.green() << 8) | (c.blue() << 16));
    const bool ok = oSysDialogs->GetSchrift(name, size, stil, farbe, Form, true);
    if (ok) {
        p.DruckFName = name;
        p.DruckFSize = size;
        p.DruckFStyle = stil;
        // Unpacks in the same byte order: 33023 gives red 255, green 128, blue 0 again.
        p.DruckFColor = QColor(farbe & 0xff, (farbe >> 8) & 0xff, (farbe >> 16) & 0xff);
    }
    // Built from the service, so after a cancelled font dialog it is the description of the
    // unchanged font.
    r.lschrift_s = SchriftText(p.DruckFName, p.DruckFSize, p.DruckFStyle);
    return ok;
}

} // namespace melvok
