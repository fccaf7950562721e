// The locator calculator: conversions, controller and window.
#include "results/kalkloc.h"

#include "core/text/hpstrings.h"
#include "refdata/locator.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/formbauer.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>

#include <cmath>
#include <exception>

namespace melvok {

// Starts null. The controller's coordinate and locator steps test it before they call it: without
// the object the first show the error message and the second give an empty locator.
TToolKalkLocFkt* oToolKalkLocFkt = nullptr;

namespace {

QString kalkZahl(double e, int width, int decimals)
{
    if (oStrings)
        return oStrings->Str(e, width, decimals, QLatin1Char(','));
    // Without oStrings the number is built here: fixed decimals, a comma for the point, blanks on
    // the left up to width. A longer text stays whole, so 12.5 with width 4 and 3 decimals gives
    // "12,500".
    return QString::number(e, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(',')).rightJustified(width);
}

// The direction letters of the lists: latitude index 1 south, longitude
// index 1 east.
QChar breitenRichtung(int index) { return index == 1 ? QLatin1Char('S') : QLatin1Char('N'); }
// Every index other than 1, also the -1 of a list without a selection, counts as west here and as
// north above. The indexes follow the order in which the constructor fills eSBRicht and eSLRicht;
// change both together.
QChar laengenRichtung(int index) { return index == 1 ? QLatin1Char('O') : QLatin1Char('W'); }

// Takes both letters for east, the English E and the German O. For another letter s keeps the text
// it had.
void laengenText(QChar r, QString& s)
{
    if (r == u'E' || r == u'O')
        s = QStringLiteral("Ost");
    else if (r == u'W')
        s = QStringLiteral("West");
}

void breitenText(QChar r, QString& s)
{
    if (r == u'N')
        s = QStringLiteral("Nord");
    else if (r == u'S')
        s = QString::fromUtf8("Süd");
}

// The one way from a locator to its coordinates; the three GetKoordinaten methods each pick their
// notation from its results. Longitude stands before latitude in every pair, the reverse of those
// methods' own order. gl and gb are decimal degrees, lmd and bmd decimal minutes. Without oLocator
// it returns false and leaves the outputs as they were.
bool rohKoordinaten(const QString& loc, int& lg, int& lm, int& ls, int& bg, int& bm, int& bs, double& gl, double& gb,
                    double& lmd, double& bmd, QChar& lr, QChar& br)
{
    if (!oLocator)
        return false;
    return oLocator->Loc2GradEx(loc.trimmed().toUpper(), lg, lm, ls, bg, bm, bs, gl, gb, lmd, bmd, lr, br, false);
}

void fehlerKoordinaten()
{
    if (oMessages)
        oMessages->hpFehler(QString::fromUtf8("Ungültige Eingabe: Koordinaten können nicht ermittelt werden"));
}

// Decimal minutes as whole minutes and seconds.
void minSek(double m, int& min, int& sek)
{
    // Both parts are cut, not rounded, so seconds stay below 60: 30.75 gives 30 min 45 sec, and
    // 12.99 gives 12 min 59 sec (59.4 cut).
    if (m == 0) {
        min = sek = 0;
        return;
    }
    min = int(std::trunc(m));
    sek = int(std::trunc((m - std::trunc(m)) * 60));
}

} // namespace

// --- Conversions ---------------------------------------------------------------------------

bool TToolKalkLocFkt::GetKoordinatenGMS(const QString& loc, int& bg, int& bm, int& bs, QChar& br, int& lg, int& lm,
                                        int& ls, QChar& lr) const
{
    double gl = 0, gb = 0, lmd = 0, bmd = 0;
    if (!rohKoordinaten(loc, lg, lm, ls, bg, bm, bs, gl, gb, lmd, bmd, lr, br))
        return false;
    // The hemisphere is told by lr and br alone, so the degrees lose their sign. Minutes and
    // seconds pass on as the locator routine gave them.
    lg = std::abs(lg);
    bg = std::abs(bg);
    return true;
}

bool TToolKalkLocFkt::GetKoordinatenGM(const QString& loc, int& bg, double& bm, QChar& br, int& lg, double& lm,
                                       QChar& lr) const
{
    int ls = 0, bs = 0, lmi = 0, bmi = 0;
    double gl = 0, gb = 0;
    // The caller's lm and bm stand in the places of the decimal minutes; whole minutes and seconds
    // go into locals and are dropped.
    if (!rohKoordinaten(loc, lg, lmi, ls, bg, bmi, bs, gl, gb, lm, bm, lr, br))
        return false;
    lg = std::abs(lg);
    bg = std::abs(bg);
    return true;
}

bool TToolKalkLocFkt::GetKoordinatenG(const QString& loc, double& b, QChar& br, double& l, QChar& lr) const
{
    int lg = 0, lm = 0, ls = 0, bg = 0, bm = 0, bs = 0;
    double lmd = 0, bmd = 0;
    // Here l and b take the places of the decimal degrees, and all finer parts are dropped.
    if (!rohKoordinaten(loc, lg, lm, ls, bg, bm, bs, l, b, lmd, bmd, lr, br))
        return false;
    l = std::abs(l);
    b = std::abs(b);
    return true;
}

QString TToolKalkLocFkt::GetLocFromGMS(int bg, int bm, int bs, QChar br, int lg, int lm, int ls, QChar lr) const
{
    QString loc;
    // GradEx2Loc wants longitude before latitude, while this method takes latitude first; swapped
    // arguments would still compile, as all six are int. Without oLocator the result is an empty
    // string.
    if (oLocator)
        oLocator->GradEx2Loc(lg, lm, ls, bg, bm, bs, lr, br, loc);
    return loc;
}

QString TToolKalkLocFkt::GetLocFromGM(int bg, double bm, QChar br, int lg, double lm, QChar lr) const
{
    int bmi = 0, bs = 0, lmi = 0, ls = 0;
    // Brings decimal minutes to whole minutes and seconds, so that GetLocFromGMS stays the only
    // place that builds a locator.
    minSek(bm, bmi, bs);
    minSek(lm, lmi, ls);
    return GetLocFromGMS(bg, bmi, bs, br, lg, lmi, ls, lr);
}

QString TToolKalkLocFkt::GetLocFromG(double b, QChar br, double l, QChar lr) const
{
    // Splits decimal degrees into whole degrees, minutes and seconds, each cut: 11.515625 gives
    // 11, then 0.515625 * 60 = 30.9375 gives 30, then 0.9375 * 60 = 56.25 gives 56.
    const auto teile = [](double d, int& g, int& m, int& s) {
        if (d == 0) {
            g = m = s = 0;
            return;
        }
        g = int(std::trunc(d));
        // Taken from the absolute value, so minutes and seconds are not negative; the degrees
        // alone keep a sign: -8.75 gives -8, 45, 0.
        const double e = (std::abs(d) - std::trunc(std::abs(d))) * 60;
        m = int(std::trunc(e));
        s = int(std::trunc((e - std::trunc(e)) * 60));
    };
    int bg = 0, bm = 0, bs = 0, lg = 0, lm = 0, ls = 0;
    teile(b, bg, bm, bs);
    teile(l, lg, lm, ls);
    return GetLocFromGMS(bg, bm, bs, br, lg, lm, ls, lr);
}

// --- Controller ---------------------------------------------------------------------------------

TToolsKalklocCtrl::~TToolsKalklocCtrl() { DestroyForm(); }

// Keeps a form that already exists. The form gets this controller, because its buttons call back
// into the calculation steps.
void TToolsKalklocCtrl::ErstelleForm()
{
    if (!Form)
        Form = new TToolsKalklocForm(QApplication::activeWindow(), this);
}

void TToolsKalklocCtrl::DestroyForm()
{
    // Deleting null does nothing, so the destructor may call this again after Execute has cleaned
    // up. The pointer must go back to null, or ErstelleForm would keep a dead form and the next
    // delete would hit it twice.
    delete Form;
    Form = nullptr;
}

// Runs the window once and returns true when it was closed with Übernahme. The locator found is
// not in the return value: it stays in suebernahme, which outlives the form, and the caller
// fetches it with GetErgebnis. suebernahme is not cleared at the start, so it counts only after a
// true result.
bool TToolsKalklocCtrl::Execute()
{
    ErstelleForm();
    aktiv = true;
    TToolsKalklocCtrlRec r;
    // The form goes whatever ends the run; a failure reaches the caller.
    const auto aufraeumen = qScopeGuard([this] {
        aktiv = false;
        DestroyForm();
    });
    // The empty record clears the fields and puts the direction lists on index 0, north and west.
    Form->DatenInForm(r);
    const bool ok = Form->ShowTransparentModal(nullptr) == mrOk;
    if (ok)
        Form->DatenAusForm(r);
    return ok;
}

// Reads the two locators from r and writes distance and beam back as texts. Both are trimmed and
// upper-cased for the call only; the fields in r keep what was typed.
void TToolsKalklocCtrl::BerechneEntfernung(TToolsKalklocCtrlRec& r)
{
    double entf = 0, beam = 0;
    if (!oLocator
        || !oLocator->LocLoc2Entf(r.eLoc1_s.trimmed().toUpper(), r.eLoc2_s.trimmed().toUpper(), entf, beam,
                                  QStringLiteral("Locatorberechnungen"))) {
        // A failure sets both values to zero and still goes on to the lines below, so the labels
        // show zeros instead of the result of an earlier pair.
        entf = beam = 0;
        if (oMessages)
            oMessages->hpFehler(QString::fromUtf8("Ungültige Eingabe: Entfernung kann nicht berechnet werden."));
    }
    r.lQRB_s = kalkZahl(entf, 7, 0);
    // The width of 3 pads nothing, since a number with two decimals has at least four characters
    // ("0,00").
    r.lBeam_s = kalkZahl(beam, 3, 2);
}

// Locator to degrees, minutes and seconds. Koordinaten2 and Koordinaten3 follow the same steps for
// the other two notations, each on its own numbered fields of the record.
void TToolsKalklocCtrl::Koordinaten1(TToolsKalklocCtrlRec& r)
{
    // Set before the check, so loc1_s holds the entered text also when the conversion fails.
    r.loc1_s = r.eKLoc1_s;
    int bg = 0, bm = 0, bs = 0, lg = 0, lm = 0, ls = 0;
    QChar br, lr;
    if (!oToolKalkLocFkt || !oToolKalkLocFkt->GetKoordinatenGMS(r.eKLoc1_s, bg, bm, bs, br, lg, lm, ls, lr)) {
        fehlerKoordinaten();
        // Leaves the coordinate texts in r untouched; as rechne filled them from the labels, the
        // window goes on showing the earlier coordinates. BerechneEntfernung differs: it resets
        // its results.
        return;
    }
    r.lKBgrad1_s = QString::number(bg) + QStringLiteral(" grd");
    r.lKBmin1_s = QString::number(bm) + QStringLiteral(" min");
    r.lKBsec1_s = QString::number(bs) + QStringLiteral(" sec");
    r.lKLgrad1_s = QString::number(lg) + QStringLiteral(" grd");
    r.lKLmin1_s = QString::number(lm) + QStringLiteral(" min");
    r.lKLsec1_s = QString::number(ls) + QStringLiteral(" sec");
    laengenText(lr, r.llricht1_s);
    breitenText(br, r.lbricht1_s);
}

void TToolsKalklocCtrl::Koordinaten2(TToolsKalklocCtrlRec& r)
{
    r.loc1_s = r.eKLoc2_s;
    int bg = 0, lg = 0;
    double bm = 0, lm = 0;
    QChar br, lr;
    if (!oToolKalkLocFkt || !oToolKalkLocFkt->GetKoordinatenGM(r.eKLoc2_s, bg, bm, br, lg, lm, lr)) {
        fehlerKoordinaten();
        return;
    }
    r.lKBgrad2_s = QString::number(bg) + QStringLiteral(" grd");
    // Minutes with three decimals and a comma: 30.75 becomes "30,750 min".
    r.lKBmin2_s = kalkZahl(bm, 4, 3) + QStringLiteral(" min");
    r.lKLgrad2_s = QString::number(lg) + QStringLiteral(" grd");
    r.lKLmin2_s = kalkZahl(lm, 4, 3) + QStringLiteral(" min");
    laengenText(lr, r.llricht2_s);
    breitenText(br, r.lbricht2_s);
}

void TToolsKalklocCtrl::Koordinaten3(TToolsKalklocCtrlRec& r)
{
    r.loc1_s = r.eKLoc3_s;
    double b = 0, l = 0;
    QChar br, lr;
    if (!oToolKalkLocFkt || !oToolKalkLocFkt->GetKoordinatenG(r.eKLoc3_s, b, br, l, lr)) {
        fehlerKoordinaten();
        return;
    }
    // Only the degrees carry a number in this notation, so the record has no minute or second
    // fields for group 3.
    r.lKBgrad3_s = kalkZahl(b, 4, 3) + QStringLiteral(" grd");
    r.lKLgrad3_s = kalkZahl(l, 4, 3) + QStringLiteral(" grd");
    laengenText(lr, r.llricht3_s);
    breitenText(br, r.lbricht3_s);
}

void TToolsKalklocCtrl::GetLoc1(TToolsKalklocCtrlRec& r)
{
    QString loc;
    // All six numbers at zero count as no input and give an empty locator; one number other than
    // zero is enough to calculate. The direction lists play no part in this test.
    if (oToolKalkLocFkt
        && (r.esbgrad1_i || r.esbmin1_i || r.esbsec1_i || r.eslgrad1_i || r.eslmin1_i || r.eslsec1_i))
        loc = oToolKalkLocFkt->GetLocFromGMS(r.esbgrad1_i, r.esbmin1_i, r.esbsec1_i, breitenRichtung(r.eSBRicht1_i),
                                             r.eslgrad1_i, r.eslmin1_i, r.eslsec1_i, laengenRichtung(r.eSLRicht1_i));
    r.lsloc1_s = loc;
    // All three searches write to the same field, so the last one run decides what GetErgebnis
    // returns, whichever notation it used.
    suebernahme = loc;
}

void TToolsKalklocCtrl::GetLoc2(TToolsKalklocCtrlRec& r)
{
    QString loc;
    // The degrees are whole numbers here and the minutes decimal; as in GetLoc1, four zeros mean
    // no input.
    if (oToolKalkLocFkt && (r.esbgrad2_i || r.esbmin2_d != 0 || r.eslgrad2_i || r.eslmin2_d != 0))
        loc = oToolKalkLocFkt->GetLocFromGM(r.esbgrad2_i, r.esbmin2_d, breitenRichtung(r.eSBRicht2_i), r.eslgrad2_i,
                                            r.eslmin2_d, laengenRichtung(r.eSLRicht2_i));
    r.lsloc2_s = loc;
    suebernahme = loc;
}

void TToolsKalklocCtrl::GetLoc3(TToolsKalklocCtrlRec& r)
{
    QString loc;
    if (oToolKalkLocFkt && (r.esbgrad3_d != 0 || r.eslgrad3_d != 0))
        loc = oToolKalkLocFkt->GetLocFromG(r.esbgrad3_d, breitenRichtung(r.eSBRicht3_i), r.eslgrad3_d,
                                           laengenRichtung(r.eSLRicht3_i));
    r.lsloc3_s = loc;
    suebernahme = loc;
}

// --- Window -------------------------------------------------------------------------------------

TToolsKalklocForm::TToolsKalklocForm(QWidget* owner, TToolsKalklocCtrl* ctrl) : ThpForm(owner, false), Ctrl(ctrl)
{
    setObjectName(QStringLiteral("ToolsKalklocForm"));
    BorderStyle = bsDialog;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));
    setWindowTitle(QStringLiteral("Locatorberechnungen"));
    // These three helpers create a control with its name and place. Plain text format keeps label
    // texts from being read as rich text.
    const auto label = [this](QWidget* parent, const QString& name, const QString& text, const QRect& r) {
        auto* l = erzeugeKomponente<QLabel>(this, parent, name, r);
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        return l;
    };
    const auto knopf = [this](QWidget* parent, const QString& name, const QRect& r) {
        auto* b = erzeugeKomponente<ThpBitBtn>(this, parent, name, r);
        b->setText(QStringLiteral("berechnen"));
        b->SethpnichtFlat(true); // reads as a button among the value labels
        return b;
    };
    // The data type given here decides how the field is read later: it must fit the int or double
    // that DatenInForm and DatenAusForm use for it.
    const auto feld = [this](QWidget* parent, const QString& name, const QRect& r, hpeditdatatype typ) {
        auto* e = erzeugeKomponente<ThpEdit>(this, parent, name, r);
        e->SetDataType(typ);
        return e;
    };
    QLabel* kopf = label(nullptr, QStringLiteral("lkopf"), QStringLiteral("Berechnungen"), QRect(12, 6, 300, 20));
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    label(nullptr, QStringLiteral("lkopf2"), QStringLiteral("Entfernungsberechnung"), QRect(12, 26, 300, 16));

    label(nullptr, QStringLiteral("lLoc1"), QStringLiteral("Locator 1"), QRect(12, 52, 70, 20));
    eLoc1 = feld(nullptr, QStringLiteral("eLoc1"), QRect(86, 50, 80, 22), dtString);
    eLoc1->SetCharCase(ecUpperCase);
    // Room for a six-character locator such as JO62QM; the three eKLoc fields have the same limit.
    eLoc1->setMaxLength(6);
    label(nullptr, QStringLiteral("lLoc2"), QStringLiteral("Locator 2"), QRect(12, 80, 70, 20));
    eLoc2 = feld(nullptr, QStringLiteral("eLoc2"), QRect(86, 78, 80, 22), dtString);
    eLoc2->SetCharCase(ecUpperCase);
    eLoc2->setMaxLength(6);
    label(nullptr, QStringLiteral("lQRBText"), QStringLiteral("QRB (km) : "), QRect(190, 52, 90, 20));
    lQRB = label(nullptr, QStringLiteral("lQRB"), QString(), QRect(284, 52, 90, 20));
    label(nullptr, QStringLiteral("lBeamText"), QStringLiteral("Beam (grd) :"), QRect(190, 80, 90, 20));
    lBeam = label(nullptr, QStringLiteral("lBeam"), QString(), QRect(284, 80, 90, 20));
    btnEntfernung = knopf(nullptr, QStringLiteral("btnEntfernung"), QRect(430, 62, 110, 28));
    // Passes false, because a distance gives no locator to take over.
    btnEntfernung->OnClick = [this] {
        rechne([this](TToolsKalklocCtrlRec& r) { Ctrl->BerechneEntfernung(r); }, false);
    };

    QLabel* kopf3 = label(nullptr, QStringLiteral("lUmrechnung"), QStringLiteral("Koordinaten-Umrechnungen"),
                          QRect(12, 114, 220, 20));
    kopf3->setFont(fett);
    label(nullptr, QStringLiteral("lGradauswahl"), QStringLiteral("Gradangabe"), QRect(250, 114, 80, 20));
    eGradauswahl = erzeugeKomponente<QComboBox>(this, nullptr, QStringLiteral("eGradauswahl"), QRect(334, 112, 206, 24));
    eGradauswahl->addItems({QStringLiteral("grd, min, sec"), QStringLiteral("grd, min (dec)"), QStringLiteral("grd (dec)")});
    // Connected after addItems on purpose of order: filling an empty list moves its index to 0 and
    // sends this signal, and eGradauswahlChange would then use group boxes that the loop below has
    // yet to create.
    QObject::connect(eGradauswahl, &QComboBox::currentIndexChanged, this,
                     [this](int) { guarded(this, [this] { eGradauswahlChange(); }); });

    const char* const einheiten[3] = {"grd", "min", "sec"};
    // One pass for each notation: 0 is degrees, minutes, seconds; 1 is degrees and decimal
    // minutes; 2 is decimal degrees. The pairs of group boxes lie on the same spot, and
    // eGradauswahlChange shows one pair at a time.
    for (int g = 0; g < 3; ++g) {
        // Object names count from 1 and the arrays from 0, so index 0 holds eKLoc1, matching the
        // numbers in the record's fields.
        const QString n = QString::number(g + 1);
        // Locator to coordinates.
        auto* k = erzeugeKomponente<QGroupBox>(this, nullptr, QStringLiteral("Koordinaten") + n, QRect(8, 144, 262, 150));
        k->setTitle(QStringLiteral("Suche Koordinaten"));
        Koordinaten[g] = k;
        label(k, QStringLiteral("lKLoc") + n, QStringLiteral("Locator"), QRect(10, 28, 60, 20));
        eKLoc[g] = feld(k, QStringLiteral("eKLoc") + n, QRect(74, 26, 70, 22), dtString);
        eKLoc[g]->SetCharCase(ecUpperCase);
        eKLoc[g]->setMaxLength(6);
        btnKoordinaten[g] = knopf(k, QStringLiteral("btnKoordinaten") + n, QRect(152, 24, 100, 26));
        label(k, QStringLiteral("lKBreite") + n, QStringLiteral("Breite"), QRect(10, 64, 50, 20));
        label(k, QStringLiteral("lKLaenge") + n, QString::fromUtf8("Länge"), QRect(10, 96, 50, 20));
        const int spalten = 3 - g; // degrees, minutes, seconds as the notation has them
        // The widths fit the values into the box of 262: for g = 0 three columns of 44 + 4 put the
        // direction at 62 + 144 = 206, and its 50 end at 256.
        const int breite = g == 0 ? 44 : (g == 1 ? 66 : 100);
        for (int s = 0; s < 4; ++s) {
            // Column 3 is the direction and exists in every notation. A skipped column leaves its
            // entries in lKB and lKL null, which DatenInForm and DatenAusForm test for.
            if (s < 3 && s >= spalten)
                continue;
            // The direction follows the last value column directly: with two columns of 66 + 4 it
            // stands at 62 + 140 = 202.
            const int x = s < 3 ? 62 + s * (breite + 4) : 62 + spalten * (breite + 4);
            const int w = s < 3 ? breite : 50;
            lKB[g][s] = label(k, QStringLiteral("lKB%1_%2").arg(s).arg(n), QString(), QRect(x, 64, w, 20));
            lKL[g][s] = label(k, QStringLiteral("lKL%1_%2").arg(s).arg(n), QString(), QRect(x, 96, w, 20));
        }
        // A copy for this pass, which both click handlers capture by value, as they run long after
        // the loop has ended.
        const int nr = g;
        btnKoordinaten[g]->OnClick = [this, nr] {
            rechne(
                [this, nr](TToolsKalklocCtrlRec& r) {
                    if (nr == 0)
                        Ctrl->Koordinaten1(r);
                    else if (nr == 1)
                        Ctrl->Koordinaten2(r);
                    else
                        Ctrl->Koordinaten3(r);
                },
                false);
        };

        // Coordinates to locator.
        auto* s = erzeugeKomponente<QGroupBox>(this, nullptr, QStringLiteral("Suchen") + n, QRect(278, 144, 262, 150));
        s->setTitle(QStringLiteral("Suche Locator"));
        Suchen[g] = s;
        label(s, QStringLiteral("lSBreite") + n, QStringLiteral("Breite"), QRect(8, 46, 44, 20));
        label(s, QStringLiteral("lSLaenge") + n, QString::fromUtf8("Länge"), QRect(8, 76, 44, 20));
        const int fb = g == 0 ? 34 : (g == 1 ? 54 : 90);
        for (int t = 0; t < spalten; ++t) {
            const int x = 54 + t * (fb + 4);
            label(s, QStringLiteral("lEinheit%1_%2").arg(t).arg(n), QString::fromLatin1(einheiten[t]),
                  QRect(x, 22, fb, 18));
            // Decimal are the minutes of the second notation and the degrees of the third; all
            // other inputs are whole numbers. eSBmin2Exit also goes by this type.
            const hpeditdatatype typ = (g == 1 && t == 1) || g == 2 ? dtDouble : dtLongint;
            eSB[g][t] = feld(s, QStringLiteral("eSB%1_%2").arg(t).arg(n), QRect(x, 44, fb, 22), typ);
            eSL[g][t] = feld(s, QStringLiteral("eSL%1_%2").arg(t).arg(n), QRect(x, 74, fb, 22), typ);
        }
        // The direction list starts after the last input and fills the box up to 250: for g = 0
        // that is 54 + 3 * 38 = 168, leaving 82.
        const int rx = 54 + spalten * (fb + 4);
        eSBRicht[g] = erzeugeKomponente<QComboBox>(this, s, QStringLiteral("eSBRicht") + n, QRect(rx, 44, 250 - rx, 22));
        eSBRicht[g]->addItems({QStringLiteral("Nord"), QString::fromUtf8("Süd")});
        eSLRicht[g] = erzeugeKomponente<QComboBox>(this, s, QStringLiteral("eSLRicht") + n, QRect(rx, 74, 250 - rx, 22));
        eSLRicht[g]->addItems({QStringLiteral("West"), QStringLiteral("Ost")});
        btnSuchen[g] = knopf(s, QStringLiteral("btnSuchen") + n, QRect(8, 110, 100, 28));
        lSLoc[g] = label(s, QStringLiteral("lSLoc") + n, QString(), QRect(120, 114, 130, 20));
        lSLoc[g]->setFont(fett);
        // Passes true: a search sets suebernahme, so rechne may enable the Übernahme button.
        btnSuchen[g]->OnClick = [this, nr] {
            rechne(
                [this, nr](TToolsKalklocCtrlRec& r) {
                    if (nr == 0)
                        Ctrl->GetLoc1(r);
                    else if (nr == 1)
                        Ctrl->GetLoc2(r);
                    else
                        Ctrl->GetLoc3(r);
                },
                true);
        };
    }

    panelbuttonsxv4 =
        erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("panelbuttonsxv4"), QRect(0, 304, 548, 46), alBottom);
    btnuebernahme = erzeugeKnopf(this, panelbuttonsxv4, QStringLiteral("btnuebernahme"), QRect(296, 8, 120, 30),
                                 bkUebernahme, QString::fromUtf8("Übernahme"), mrOk);
    // Stays off until rechne has run a search, as there is no locator to take over before.
    btnuebernahme->setEnabled(false);
    btnabbruchxv4 = erzeugeKnopf(this, panelbuttonsxv4, QStringLiteral("btnabbruchxv4"), QRect(422, 8, 118, 30),
                                 bkCancel, QStringLiteral("Schließen"), mrCancel);
    setzeClientGroesse(this, 548, 350);
    verketteTabOrder(this);
    erzeugungsMuster(this, true, true);
    // Leaving a minutes or seconds field checks its range, after the
    // field's own leaving.
    for (int g = 0; g < 2; ++g)
        for (int t = 1; t < 3 - g; ++t)
            for (ThpEdit* e : {eSB[g][t], eSL[g][t]}) {
                e->InitEnterExit();
                // Assigning OnExit replaces the handler, so the present one is copied and called
                // first. InitEnterExit comes before the copy, so that it holds whatever that call
                // sets up. This covers six fields: minutes and seconds of the first notation and
                // minutes of the second, each for latitude and longitude.
                auto eigen = e->OnExit;
                e->OnExit = [this, e, eigen](QObject* s) {
                    if (eigen)
                        eigen(s);
                    eSBmin2Exit(e);
                };
            }
    eGradauswahl->setCurrentIndex(0);
    // Called directly because the index is already 0 after addItems: setting it again sends no
    // signal, and all three pairs of boxes would stay visible on top of each other.
    eGradauswahlChange();
}

// The path of every calculation button: the form's contents go into a record, schritt changes its
// own fields there, and the whole record goes back. If schritt throws, the form is not written and
// the button keeps its state.
void TToolsKalklocForm::rechne(const std::function<void(TToolsKalklocCtrlRec&)>& schritt, bool suche)
{
    guarded(this, [&] {
        if (!Ctrl)
            return;
        // A fresh record for each click; what must survive between clicks has to stand on the form
        // or in the controller.
        TToolsKalklocCtrlRec r;
        DatenAusForm(r);
        schritt(r);
        DatenInForm(r);
        // Distance and coordinate steps leave the button as it is, so a locator found earlier can
        // still be taken over.
        if (suche)
            btnuebernahme->setEnabled(true);
    });
}

void TToolsKalklocForm::eGradauswahlChange()
{
    const int i = eGradauswahl->currentIndex();
    // An index of -1, no selection, falls back to the first notation, so one pair of boxes is
    // always visible.
    const int zeige = i == 1 ? 1 : (i == 2 ? 2 : 0);
    for (int g = 0; g < 3; ++g) {
        Koordinaten[g]->setVisible(g == zeige);
        Suchen[g]->setVisible(g == zeige);
    }
}

bool TToolsKalklocForm::eSBmin2Exit(ThpEdit* feld)
{
    const double v = ThpEdit::LeseZahl(feld->text());
    // In a whole-number field the fraction is cut before the check, so 60.5 counts as 60 and
    // passes; in a decimal field it is refused.
    const double wert = feld->DataType() == dtDouble ? v : std::trunc(v);
    // Both ends are allowed, so 60 itself passes.
    if (wert >= 0 && wert <= 60)
        return true;
    if (oMessages)
        oMessages->hpHinweis(QStringLiteral("Locatorberechnung"), QStringLiteral("Falsche Angabe"),
                             QStringLiteral("Minuten- und Sekundenangaben erfolgen im Bereich 0..60"), false);
    // Back to the field just left, so that the value can be corrected there.
    feld->setFocus(Qt::OtherFocusReason);
    return false;
}

void TToolsKalklocForm::DatenInForm(const TToolsKalklocCtrlRec& r)
{
    eLoc1->SetValue(r.eLoc1_s);
    eLoc2->SetValue(r.eLoc2_s);
    lQRB->setText(r.lQRB_s);
    lBeam->setText(r.lBeam_s);
    const QString* kloc[3] = {&r.eKLoc1_s, &r.eKLoc2_s, &r.eKLoc3_s};
    for (int g = 0; g < 3; ++g)
        eKLoc[g]->SetValue(*kloc[g]);
    // Rows are the notations, columns degrees, minutes, seconds, direction, the same order as lKB.
    // The null entries are the columns the constructor skipped. DatenAusForm has the same tables
    // and must change with these.
    const QString* kb[3][4] = {{&r.lKBgrad1_s, &r.lKBmin1_s, &r.lKBsec1_s, &r.lbricht1_s},
                               {&r.lKBgrad2_s, &r.lKBmin2_s, nullptr, &r.lbricht2_s},
                               {&r.lKBgrad3_s, nullptr, nullptr, &r.lbricht3_s}};
    const QString* kl[3][4] = {{&r.lKLgrad1_s, &r.lKLmin1_s, &r.lKLsec1_s, &r.llricht1_s},
                               {&r.lKLgrad2_s, &r.lKLmin2_s, nullptr, &r.llricht2_s},
                               {&r.lKLgrad3_s, nullptr, nullptr, &r.llricht3_s}};
    for (int g = 0; g < 3; ++g)
        for (int s = 0; s < 4; ++s) {
            // Label and text must both exist; a column missing from the notation has neither.
            if (lKB[g][s] && kb[g][s])
                lKB[g][s]->setText(*kb[g][s]);
            if (lKL[g][s] && kl[g][s])
                lKL[g][s]->setText(*kl[g][s]);
        }
    // Whole-number inputs go in as 32-bit integers and decimal ones as double, in line with the
    // types the constructor gave the fields.
    eSB[0][0]->SetValue(std::int32_t(r.esbgrad1_i));
    eSB[0][1]->SetValue(std::int32_t(r.esbmin1_i));
    eSB[0][2]->SetValue(std::int32_t(r.esbsec1_i));
    eSL[0][0]->SetValue(std::int32_t(r.eslgrad1_i));
    eSL[0][1]->SetValue(std::int32_t(r.eslmin1_i));
    eSL[0][2]->SetValue(std::int32_t(r.eslsec1_i));
    eSB[1][0]->SetValue(std::int32_t(r.esbgrad2_i));
    eSB[1][1]->SetValue(r.esbmin2_d);
    eSL[1][0]->SetValue(std::int32_t(r.eslgrad2_i));
    eSL[1][1]->SetValue(r.eslmin2_d);
    eSB[2][0]->SetValue(r.esbgrad3_d);
    eSL[2][0]->SetValue(r.eslgrad3_d);
    const int sbr[3] = {r.eSBRicht1_i, r.eSBRicht2_i, r.eSBRicht3_i};
    const int slr[3] = {r.eSLRicht1_i, r.eSLRicht2_i, r.eSLRicht3_i};
    const QString* sloc[3] = {&r.lsloc1_s, &r.lsloc2_s, &r.lsloc3_s};
    for (int g = 0; g < 3; ++g) {
        // The lists are set by index, not by text; the GetLoc steps read the same index to choose
        // the direction letter.
        eSBRicht[g]->setCurrentIndex(sbr[g]);
        eSLRicht[g]->setCurrentIndex(slr[g]);
        lSLoc[g]->setText(*sloc[g]);
    }
}

void TToolsKalklocForm::DatenAusForm(TToolsKalklocCtrlRec& r)
{
    eLoc1->GetValue(r.eLoc1_s);
    eLoc2->GetValue(r.eLoc2_s);
    // Results are read back as well as inputs. rechne writes the whole record to the form
    // afterwards, and a label not collected here would be blanked by every other calculation.
    r.lQRB_s = lQRB->text();
    r.lBeam_s = lBeam->text();
    eKLoc[0]->GetValue(r.eKLoc1_s);
    eKLoc[1]->GetValue(r.eKLoc2_s);
    eKLoc[2]->GetValue(r.eKLoc3_s);
    QString* kb[3][4] = {{&r.lKBgrad1_s, &r.lKBmin1_s, &r.lKBsec1_s, &r.lbricht1_s},
                         {&r.lKBgrad2_s, &r.lKBmin2_s, nullptr, &r.lbricht2_s},
                         {&r.lKBgrad3_s, nullptr, nullptr, &r.lbricht3_s}};
    QString* kl[3][4] = {{&r.lKLgrad1_s, &r.lKLmin1_s, &r.lKLsec1_s, &r.llricht1_s},
                         {&r.lKLgrad2_s, &r.lKLmin2_s, nullptr, &r.llricht2_s},
                         {&r.lKLgrad3_s, nullptr, nullptr, &r.llricht3_s}};
    for (int g = 0; g < 3; ++g)
        for (int s = 0; s < 4; ++s) {
            if (lKB[g][s] && kb[g][s])
                *kb[g][s] = lKB[g][s]->text();
            if (lKL[g][s] && kl[g][s])
                *kl[g][s] = lKL[g][s]->text();
        }
    // A carrier for the whole-number fields: GetValueX fills it and the value moves on to the
    // record's int. The decimal fields below are filled directly.
    std::int32_t v = 0;
    eSB[0][0]->GetValueX(v); r.esbgrad1_i = v;
    eSB[0][1]->GetValueX(v); r.esbmin1_i = v;
    eSB[0][2]->GetValueX(v); r.esbsec1_i = v;
    eSL[0][0]->GetValueX(v); r.eslgrad1_i = v;
    eSL[0][1]->GetValueX(v); r.eslmin1_i = v;
    eSL[0][2]->GetValueX(v); r.eslsec1_i = v;
    eSB[1][0]->GetValueX(v); r.esbgrad2_i = v;
    eSL[1][0]->GetValueX(v); r.eslgrad2_i = v;
    eSB[1][1]->GetValueX(r.esbmin2_d);
    eSL[1][1]->GetValueX(r.eslmin2_d);
    eSB[2][0]->GetValueX(r.esbgrad3_d);
    eSL[2][0]->GetValueX(r.eslgrad3_d);
    r.eSBRicht1_i = eSBRicht[0]->currentIndex();
    r.eSLRicht1_i = eSLRicht[0]->currentIndex();
    r.eSBRicht2_i = eSBRicht[1]->currentIndex();
    r.eSLRicht2_i = eSLRicht[1]->currentIndex();
    r.eSBRicht3_i = eSBRicht[2]->currentIndex();
    r.eSLRicht3_i = eSLRicht[2]->currentIndex();
    // The found locators of all three notations are kept too, so a search in one leaves the
    // others' results standing.
    r.lsloc1_s = lSLoc[0]->text();
    r.lsloc2_s = lSLoc[1]->text();
    r.lsloc3_s = lSLoc[2]->text();
}

} // namespace melvok
