// The quick font-scaling dialog.
#include "ui/controls/lefontscale.h"

#include "settings/projectbase.h"
#include "settings/project.h"
#include "settings/projecte.h"
#include "settings/setups.h"
#include "storage/recordfile/driver/isamerror.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/layoutbasis.h"

#include <QLabel>
#include <QPushButton>

namespace melvok {

namespace {

// The label's own font is taken as the base, so family and size stay as they were and only the
// underline is added; the blue colour and hand cursor complete the look of a link.
QLabel* macheLink(ThpForm* f, QWidget* parent, const QString& name, const QRect& r, const QString& text)
{
    auto* l = erzeugeKomponente<QLabel>(f, parent, name, r);
    l->setText(text);
    QFont fnt = l->font();
    fnt.setUnderline(true);
    setzeEigeneSchrift(l, fnt);
    setzeSchriftfarbe(l, RGBColor(0, 0, 255));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

// Builds the window in fixed pixel geometry, parents before children. FormCreate has to come last,
// because it hides, assigns and links widgets that exist only by then. The controller is kept as a
// plain pointer and is not owned here.
TLEFontscaleForm::TLEFontscaleForm(QWidget* owner, TLEFontscaleCtrl* ctrl) : ThpForm(owner), Ctrl(ctrl)
{
    setObjectName(QStringLiteral("LEFontscaleForm"));
    setWindowTitle(QStringLiteral("DXCluster"));
    BorderStyle = bsDialog;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));
    setzeClientGroesse(this, 539, 364);
    setProperty("HelpContext", 500100001);

    panelCaptions = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("panelCaptions"), QRect(8, 8, 523, 89));
    panelCaptions->BevelOuter = bvNone;
    setzeFarbe(panelCaptions, clWhite);
    panelCaption = erzeugeKomponente<ThpPanel>(this, panelCaptions, QStringLiteral("panelCaption"),
                                               QRect(8, 4, 506, 41));
    panelCaption->BevelOuter = bvNone;
    panelCaption->SetBorderColor(RGBColor(192, 192, 192));
    panelCaption1 = erzeugeKomponente<ThpPanel>(this, panelCaption, QStringLiteral("panelCaption1"),
                                                QRect(2, 2, 500, 35));
    panelCaption1->BevelOuter = bvNone;
    lCaption1 = erzeugeKomponente<QLabel>(this, panelCaption1, QStringLiteral("lCaption1"), QRect(8, 6, 480, 24));
    lCaption1->setText(QStringLiteral("Schrifteinstellung"));
    {
        // Font heights in pixels are kept as points (px × 0.75 at 96 dpi),
        // so the font pass can grow them.
        QFont f(QStringLiteral("Arial"));
        // 14.25 points stand for a height of 19 pixels: 19 × 0.75.
        f.setPointSizeF(14.25);
        setzeEigeneSchrift(lCaption1, f);
    }
    panelCaption2 = erzeugeKomponente<ThpPanel>(this, panelCaptions, QStringLiteral("panelCaption2"),
                                                QRect(8, 56, 257, 22));
    panelCaption2->BevelOuter = bvNone;
    setTag(panelCaption2, 10004);
    lCaption2 = erzeugeKomponente<QLabel>(this, panelCaption2, QStringLiteral("lCaption2"), QRect(8, 3, 240, 16));
    lCaption2->setText(QStringLiteral("Schnelle Skalierung"));
    {
        // A font height of 13 pixels is 9.75 points at 96 dpi.
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9.75);
        f.setBold(true);
        setzeEigeneSchrift(lCaption2, f);
    }

    panelAllgemein = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("panelAllgemein"),
                                                 QRect(8, 96, 523, 209));
    panelAllgemein->BevelOuter = bvNone;
    setzeFarbe(panelAllgemein, clWhite);

    // The bar starts at 364 - 46 = 318, below panelAllgemein, which ends at 96 + 209 = 305.
    panelbuttonsxv4 = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("panelbuttonsxv4"),
                                                  QRect(0, 364 - 46, 539, 46), alBottom);
    panelbuttonsxv4->BevelOuter = bvNone;
    panelschalter = erzeugeKomponente<ThpPanel>(this, panelbuttonsxv4, QStringLiteral("panelschalter"),
                                                QRect(0, 0, 539, 46), alClient);
    panelschalter->BevelOuter = bvNone;
    panelschalter->BorderWidth = 5;
    panelschalter->setContentsMargins(5, 5, 5, 5);
    // The two buttons meet without a gap: this one covers 414 to 534, which leaves the border of 5
    // pixels to 539, and btnEndexv4 covers 324 to 414.
    btnabbruchxv4 = erzeugeKomponente<ThpBitBtn>(this, panelschalter, QStringLiteral("btnabbruchxv4"),
                                                 QRect(414, 5, 120, 36), alRight);
    btnabbruchxv4->SethpKind(bkCancel, true);
    btnEndexv4 = erzeugeKomponente<ThpBitBtn>(this, panelschalter, QStringLiteral("btnEndexv4"),
                                              QRect(324, 5, 90, 36), alRight);
    btnEndexv4->SethpKind(bkOK, true);
    // btnStartClick sets mrOk, one of the two results that Execute takes as a confirmation.
    btnEndexv4->OnClick = [this] { btnStartClick(); };

    // The three arrays are read with the same index, so an entry moved in one must move in the
    // others and in the assignments after the loop. The areas are 23 pixels apart; the fourth box
    // sits at 171, set off because it decides about keeping the scale and not about an area.
    const QString texte[4] = {QStringLiteral("QSO-Eingabefelder"), QStringLiteral("QSO-Liste"),
                              QStringLiteral("Statistik, DX-Alarm u.a."), QStringLiteral("Skalierung speichern")};
    const QString namen[4] = {QStringLiteral("cFelder"), QStringLiteral("cListe"), QStringLiteral("cAndere"),
                              QStringLiteral("cSpeichern")};
    const int tops[4] = {71, 94, 117, 171};
    ThpCheckBox* boxen[4] = {};
    for (int i = 0; i < 4; ++i) {
        boxen[i] = erzeugeKomponente<ThpCheckBox>(this, panelAllgemein, namen[i], QRect(11, tops[i], 300, 17));
        boxen[i]->setText(texte[i]);
    }
    cFelder = boxen[0];
    cListe = boxen[1];
    cAndere = boxen[2];
    cSpeichern = boxen[3];

    Label2 = erzeugeKomponente<QLabel>(this, panelAllgemein, QStringLiteral("Label2"), QRect(11, 8, 500, 56));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setText(QStringLiteral(
        "Zusätzlich zur  Einstellung der Schriften im Optionenfenster kann über die beiden Schalter mit dem großen "
        "und kleinen A für die unten aufgeführte Elemente ein  schnelle Größenänderung eingestellt werden."));
    {
        QFont f(QStringLiteral("Arial"));
        // 8.25 points are 11 pixels at 96 dpi.
        f.setPointSizeF(8.25);
        setzeEigeneSchrift(Label2, f);
        setzeSchriftfarbe(Label2, RGBColor(0, 0, 128));
    }
    // The links continue the 23-pixel steps of their heading Label1 at 71: 94, 117 and 140.
    Label3 = macheLink(this, panelAllgemein, QStringLiteral("Label3"), QRect(270, 94, 240, 15),
                       QStringLiteral("allgemeine Schriftgröße für gesamtes Programm"));
    Label4 = macheLink(this, panelAllgemein, QStringLiteral("Label4"), QRect(270, 117, 240, 15),
                       QStringLiteral("Spezielle Einstellung für QSO-Eingabefelder"));
    Label5 = macheLink(this, panelAllgemein, QStringLiteral("Label5"), QRect(270, 140, 240, 15),
                       QStringLiteral("Spezielle Einstellung für DX-Alarm-Listen"));
    Label1 = erzeugeKomponente<QLabel>(this, panelAllgemein, QStringLiteral("Label1"), QRect(270, 71, 240, 15));
    Label1->setText(QStringLiteral("Weitere Schrift-Einstellmöglichkeiten"));

    Button1 = erzeugeKomponente<QPushButton>(this, panelschalter, QStringLiteral("Button1"), QRect(5, 5, 128, 36),
                                             alLeft);
    Button1->setText(QStringLiteral("Skalierung entfernen"));
    // This result also counts as a confirmed run: the check boxes are read back as with OK, and
    // Speichern then resets the scale.
    setzeModalResult(this, Button1, mrSkalierungEntfernen);

    FormCreate();
}

void TLEFontscaleForm::FormCreate()
{
    erzeugungsMuster(this, true, true);
    // A hidden cAndere still carries its state: DatenInForm sets it and DatenAusForm reads it, so
    // the stored value passes through a confirmed run unchanged.
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, Label1, Label3, Label4, cAndere})
        w->hide();
    Form_ClientElement = panelAllgemein;
    verketteTabOrder(this);
}

void TLEFontscaleForm::Label3Click()
{
    if (Ctrl)
        Ctrl->XVEinstellung();
}

void TLEFontscaleForm::Label4Click()
{
    if (Ctrl)
        Ctrl->LESchrift();
}

void TLEFontscaleForm::DatenInForm(const TLEFontscaleCtrlRec& R)
{
    cFelder->setChecked(R.cFelder_b);
    cListe->setChecked(R.cListe_b);
    cAndere->setChecked(R.cAndere_b);
    cSpeichern->setChecked(R.cSpeichern_b);
    if (!R.LEContest_v) {
        Label4->hide();
        Label5->hide();
    }
}

// Overwrites the four check box flags only; LEContest_v keeps what DatenInRec put there.
void TLEFontscaleForm::DatenAusForm(TLEFontscaleCtrlRec& R) const
{
    R.cFelder_b = cFelder->isChecked();
    R.cListe_b = cListe->isChecked();
    R.cAndere_b = cAndere->isChecked();
    R.cSpeichern_b = cSpeichern->isChecked();
}

// --- The controller ----------------------------------------------------------------------

TLEFontscaleCtrl::TLEFontscaleCtrl(bool LEContest_, TdbProjectBase* dbProject_, ThpForm* LEContestForm_)
    : LEContest(LEContest_), dbProject(dbProject_), LEContestForm(LEContestForm_)
{
}

// Form is a QPointer, so after Execute has deleted the window this deletes null, which does
// nothing.
TLEFontscaleCtrl::~TLEFontscaleCtrl() { delete Form.data(); }

// The controller is made first because the window needs its pointer. The caller owns the result
// and can supply the real context later through InitMitDaten.
TLEFontscaleCtrl* TLEFontscaleCtrl::Preload()
{
    auto* c = new TLEFontscaleCtrl(false, oProjecte ? oProjecte->getAktProject() : nullptr, nullptr);
    c->Form = new TLEFontscaleForm(nullptr, c);
    return c;
}

// Exchanges the context and leaves Form alone, so a preloaded window stays usable. Call it before
// Execute, which reads these fields when it fills the window.
void TLEFontscaleCtrl::InitMitDaten(bool LEContest_, TdbProjectBase* dbProject_, ThpForm* LEContestForm_)
{
    LEContest = LEContest_;
    dbProject = dbProject_;
    LEContestForm = LEContestForm_;
}

// The flag LEContest picks the source, the project or the global layout. If the chosen source is
// null, the four flags stay false.
void TLEFontscaleCtrl::DatenInRec(TLEFontscaleCtrlRec& R) const
{
    // Clears flags left from earlier use; LEContest_v is therefore set after it, at the end.
    R = TLEFontscaleCtrlRec();
    if (LEContest) {
        if (dbProject) {
            R.cFelder_b = dbProject->LEScaleFelder();
            R.cListe_b = dbProject->LEScaleListe();
            R.cAndere_b = dbProject->LEScaleAndere();
            R.cSpeichern_b = dbProject->LEScaleSpeichern();
        }
    } else if (oSetups) {
        const ToSetupLayout& lay = *oSetups->getLayout();
        R.cFelder_b = lay.ContScaleFelder;
        R.cListe_b = lay.ContScaleListe;
        R.cAndere_b = lay.ContScaleAndere;
        R.cSpeichern_b = lay.ContScaleSpeichern;
    }
    R.LEContest_v = LEContest;
}

void TLEFontscaleCtrl::Speichern(const TLEFontscaleCtrlRec& R, int mr)
{
    if (LEContest || !oSetups)
        return;
    // Works on a copy, so layout values that the dialog does not know are written back as they
    // were read.
    ToSetupLayout lay = *oSetups->getLayout();
    lay.ContScaleFelder = R.cFelder_b;
    lay.ContScaleListe = R.cListe_b;
    lay.ContScaleAndere = R.cAndere_b;
    lay.ContScaleSpeichern = R.cSpeichern_b;
    // Has to follow the copying of the flags, or a ticked cSpeichern would win. With the box
    // ticked and this result, ContScalei ends at 100 and ContScaleSpeichern at false, while the
    // three area flags keep the state of their boxes.
    if (mr == mrSkalierungEntfernen) {
        lay.ContScalei = 100;
        lay.ContScaleSpeichern = false;
    }
    oSetups->setLayout(lay);
}

// Runs the dialog once: fill the record, show it in the window, wait for the modal result, read
// back and save. True means that the run was confirmed and Speichern returned without an EDBError;
// cancelling gives false.
bool TLEFontscaleCtrl::Execute()
{
    bool ergebnis = false;
    // Form is set after Preload, and null on a first run without it or after an earlier run.
    if (!Form)
        Form = new TLEFontscaleForm(nullptr, this);
    TLEFontscaleCtrlRec R;
    DatenInRec(R);
    Form->DatenInForm(R);
    try {
        const int mr = Form->ShowTransparentModal(LEContestForm);
        // Form is tested again because the window can be destroyed while the modal loop runs; the
        // QPointer is null then and nothing is read back.
        if (Form && (mr == mrOk || mr == mrSkalierungEntfernen)) {
            Form->DatenAusForm(R);
            Speichern(R, mr);
            ergebnis = true;
        }
    } catch (const EDBError& e) {
        // The layout settings are written in one assignment at the end of
        // Speichern, so a failure leaves them as they were; the operator
        // learns that the choice was not kept.
        ergebnis = false;
        // Without oMessages the failure shows only in the return value.
        if (oMessages)
            oMessages->hpFehler(QStringLiteral("Die Schriftskalierung konnte nicht gespeichert werden.")
                                + QStringLiteral("\r\n") + e.Meldung);
    }
    // Reached after a confirmed, a cancelled and a failed run alike. The QPointer turns null, so
    // the next Execute builds a new window.
    delete Form.data();
    return ergebnis;
}

} // namespace melvok
