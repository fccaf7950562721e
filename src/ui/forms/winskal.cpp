// ToWinskal: conversions of design values and the scaling of windows.
#include "ui/forms/winskal.h"

#include "core/services/programmfkt.h"
#include "services/screen/screenoop.h"
#include "ui/forms/controls.h"
#include "ui/forms/grafik.h"
#include "ui/forms/hpform.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/vcldocklayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <cmath>

namespace melvok {

// Converts design values made for 96 dpi into screen values and back, and scales whole windows.
// ToWinskal gets resolutions and screen sizes from a TWinskalUmgebung; the one here asks Qt, or
// oScreenSS for sizes when that is set. SkalMode and the scaled marks on the form decide which
// conversions apply. ScaleForm enlarges a form through ChangeScale unless it already counts as
// scaled, and then calls RescaleForm, which fits fixed-size forms to the screen. RescaleForm notes
// its factor in Form_SkalFaktorRescale so that ReRescaleForm can take it back.
ToWinskal* oWinskal = nullptr;

// --- Production environment ------------------------------------------------------

namespace {

QScreen* primaerBildschirm()
{
    // Without a GUI application object there is no screen to ask; the callers then use fixed
    // fallback values.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

QScreen* bildschirmVon(const QWidget* f)
{
    if (f && f->screen())
        return f->screen();
    return primaerBildschirm();
}

// Without a screen the answer is 96, the value at which the conversions change nothing.
int dpiVon(const QScreen* s) { return s ? int(std::lround(s->logicalDotsPerInchX())) : 96; }

} // namespace

int TWinskalQtUmgebung::BildschirmDPI() const { return dpiVon(primaerBildschirm()); }
int TWinskalQtUmgebung::FensterPPI(const QWidget* f) const { return dpiVon(bildschirmVon(f)); }
int TWinskalQtUmgebung::SchriftPPI(const QObject* fontowner) const
{
    (void)fontowner; // Qt fonts are made for the device they paint on
    // 0 means no known font resolution; kernWert2Screen then leaves out its correction by font
    // ppi.
    return 0;
}
int TWinskalQtUmgebung::MonitorPPI(const QWidget* f) const { return dpiVon(bildschirmVon(f)); }
int TWinskalQtUmgebung::MonitorNummer(const QWidget* f) const
{
    QScreen* s = bildschirmVon(f);
    return s ? int(QGuiApplication::screens().indexOf(s)) : 0;
}
int TWinskalQtUmgebung::ScreenHeight(const QWidget* f) const
{
    if (oScreenSS)
        return oScreenSS->currentheight(f);
    QScreen* s = primaerBildschirm();
    // The available geometry leaves out areas such as the task bar.
    return s ? s->availableGeometry().height() : 1080;
}
int TWinskalQtUmgebung::ScreenWidth(const QWidget* f) const
{
    if (oScreenSS)
        return oScreenSS->currentwidth(f);
    QScreen* s = primaerBildschirm();
    return s ? s->availableGeometry().width() : 1920;
}
int TWinskalQtUmgebung::DesktopWidth() const
{
    if (oScreenSS)
        return oScreenSS->alldesktopwidth();
    QScreen* s = primaerBildschirm();
    // The virtual geometry spans all screens that form one desktop with the primary one.
    return s ? s->virtualGeometry().width() : 1920;
}
int TWinskalQtUmgebung::DesktopHeight() const
{
    if (oScreenSS)
        return oScreenSS->alldesktopheight();
    QScreen* s = primaerBildschirm();
    return s ? s->virtualGeometry().height() : 1080;
}

// --- Object --------------------------------------------------------------------------

namespace {

// Differs from toolkitSkaliert by also counting Form_warscaled and Form_neuscaled, so a form that
// ScaleForm enlarged by hand gets its values converted too.
bool markiertSkaliert(const ThpForm* f)
{
    return f->Scaled || f->Form_origscaled || f->Form_warscaled || f->Form_neuscaled;
}

bool toolkitSkaliert(const ThpForm* f) { return f->Scaled || f->Form_origscaled; }

bool festeGroesse(const ThpForm* f)
{
    return (f->BorderStyle != bsSizeable && f->BorderStyle != bsSizeToolWin) || f->Form_scale_wie_nosizeable;
}

// The product is formed in double, so a large i times m cannot overflow an int. Example: 16 at 120
// over 96 gives 20; a divisor of 0 returns i unchanged.
int mulDiv(int i, int m, int d) { return d == 0 ? i : RoundGerade(double(i) * m / d); }

QString modusText(enumSkalMode m)
{
    switch (m) {
    case eSkalModeWin10: return QStringLiteral(" 10 ");
    case eSkalModeWin7: return QStringLiteral(" 7 ");
    default: return QStringLiteral(" None ");
    }
}

} // namespace

// A null environment is replaced by the Qt one. It must be in place before InitHighDPI asks it for
// the mode.
ToWinskal::ToWinskal(std::shared_ptr<TWinskalUmgebung> umgebung)
    : m_umgebung(umgebung ? std::move(umgebung) : std::make_shared<TWinskalQtUmgebung>())
{
    GlobFontScaleVonWindows = 1;
    InitHighDPI();
}

void ToWinskal::InitHighDPI() { SkalMode = m_umgebung->SkalMode(); }

int ToWinskal::getBildschirmAufloesungDC() const { return m_umgebung->BildschirmDPI(); }

int ToWinskal::getBildschirmAufloesung(const QWidget* f)
{
    (void)f;
    // The value is kept after the first query, except in Win10 mode, where it is read again at
    // each call. The form plays no part: this is the resolution of the primary screen in the Qt
    // environment, not that of the form's monitor.
    if (Bildschirmaufloesung <= 0 || SkalMode == eSkalModeWin10)
        Bildschirmaufloesung = getBildschirmAufloesungDC();
    return Bildschirmaufloesung;
}

bool ToWinskal::vergroessert(const QWidget* f) { return getBildschirmAufloesung(f) > 96; }

int ToWinskal::kernWert2Screen(int i, const ThpForm* f, bool schrift, const QObject* fontowner)
{
    int dpi = getBildschirmAufloesung(f);
    if (dpi == 96)
        return i;
    if (SkalMode == eSkalModeWin7)
        return mulDiv(i, dpi, 96);
    // A form the toolkit did not scale needs the full factor for fonts as well as lengths.
    if (!toolkitSkaliert(f))
        return mulDiv(i, dpi, 96);
    if (!schrift)
        return mulDiv(i, dpi, 96);
    // From here on only font values of toolkit-scaled forms are left. They are returned as they
    // are unless the owner's font resolution is known and differs.
    if (!fontowner)
        return i;
    if (SkalMode == eSkalModeWin10)
        dpi = m_umgebung->FensterPPI(f);
    const int schriftPPI = m_umgebung->SchriftPPI(fontowner);
    // Example: a window at 144 ppi and a font at 96 turn 10 into 15.
    if (schriftPPI > 0 && schriftPPI != dpi)
        return mulDiv(i, dpi, schriftPPI);
    return i;
}

int ToWinskal::Wert2ScreenX(int i, const ThpForm* f, bool schrift, enumFontFaktor eFontFaktor,
                            const QObject* fontowner)
{
    if (!f)
        return i;
    // The resolution applies only to forms marked as scaled, the font factor to any form. A null
    // form returns the value untouched.
    const int v = markiertSkaliert(f) ? kernWert2Screen(i, f, schrift, fontowner) : i;
    return const_cast<ThpForm*>(f)->MultFontFaktor(v, eFontFaktor);
}

int ToWinskal::Screen2WertX(int i, const ThpForm* f, bool schrift, enumFontFaktor eFontFaktor,
                            const QObject* fontowner)
{
    (void)fontowner;
    if (!f)
        return i;
    int v = i;
    if (markiertSkaliert(f)) {
        const int dpi = getBildschirmAufloesung(f);
        if (dpi == 96 || dpi <= 0)
            v = i;
        else if (schrift && toolkitSkaliert(f) && (SkalMode == eSkalModeNone || SkalMode == eSkalModeWin10))
            v = i;
        else
            v = mulDiv(i, 96, dpi);
    }
    return const_cast<ThpForm*>(f)->DivFontFaktor(v, eFontFaktor);
}

// This pair converts only in mode None and the alt2 pair only in the other modes, so for one
// scaled form just one pair has an effect. At 144 dpi 20 becomes 30, and Screen2Wertalt turns 30
// back into 20.
int ToWinskal::Wert2Screenalt(bool FormIstSkaliert, int i, const QWidget* f)
{
    const int dpi = getBildschirmAufloesung(f);
    return dpi != 96 && FormIstSkaliert && SkalMode == eSkalModeNone ? mulDiv(i, dpi, 96) : i;
}

int ToWinskal::Screen2Wertalt(bool FormIstSkaliert, int i, const QWidget* f)
{
    const int dpi = getBildschirmAufloesung(f);
    return dpi != 96 && dpi > 0 && FormIstSkaliert && SkalMode == eSkalModeNone ? mulDiv(i, 96, dpi) : i;
}

int ToWinskal::Wert2Screenalt2(bool FormIstSkaliert, int i, const QWidget* f)
{
    const int dpi = getBildschirmAufloesung(f);
    return dpi != 96 && FormIstSkaliert && SkalMode != eSkalModeNone ? mulDiv(i, dpi, 96) : i;
}

int ToWinskal::Screen2Wertalt2(bool FormIstSkaliert, int i, const QWidget* f)
{
    const int dpi = getBildschirmAufloesung(f);
    return dpi != 96 && dpi > 0 && FormIstSkaliert && SkalMode != eSkalModeNone ? mulDiv(i, 96, dpi) : i;
}

// Goes by the monitor that shows the handle, not by the stored screen resolution, and needs no
// scaled form.
int ToWinskal::Wert2ScreenFontdialog(int i, const QWidget* handle) const
{
    const int ppi = m_umgebung->MonitorPPI(handle);
    return ppi != 96 && ppi > 0 && SkalMode != eSkalModeNone ? mulDiv(i, ppi, 96) : i;
}

int ToWinskal::Screen2WertFontdialog(int i, const QWidget* handle) const
{
    const int ppi = m_umgebung->MonitorPPI(handle);
    return ppi != 96 && ppi > 0 && SkalMode != eSkalModeNone ? mulDiv(i, 96, ppi) : i;
}

bool ToWinskal::Skal10(ThpForm* f, bool ppianpassungwennaufhauptwin)
{
    (void)ppianpassungwennaufhauptwin; // the newer look's scaling to the main window
    // Scaled is noted because the result is false in Win10 mode even for a scaled form;
    // toolkitSkaliert can still tell through Form_origscaled.
    f->Form_origscaled = f->Scaled;
    return SkalMode == eSkalModeWin10 ? false : f->Scaled;
}

// --- Scaling a window ---------------------------------------------------------------

void ToWinskal::ChangeScale(ThpForm* f, int m, int d, bool nurKinder)
{
    // Multiplies bounds and font sizes by m / d, rounding each value on its own, so scaling there
    // and back may be off by a pixel.
    if (m == d || d == 0)
        return;
    for (const auto& c : f->components()) {
        QWidget* w = c.data();
        if (!w)
            continue;
        const QRect g = w->geometry();
        w->setGeometry(mulDiv(g.left(), m, d), mulDiv(g.top(), m, d), mulDiv(g.width(), m, d),
                       mulDiv(g.height(), m, d));
        // The anchor distances noted so far fit the old bounds; if kept, the next dock layout
        // would pull the control back to them.
        ankerNeuMerken(w);
        // Only a font set on the control itself is scaled; an inherited one follows its parent. A
        // font given in pixels has point size -1 and is left alone.
        if (w->testAttribute(Qt::WA_SetFont) && w->font().pointSize() > 0) {
            QFont fnt = w->font();
            fnt.setPointSize(mulDiv(fnt.pointSize(), m, d));
            w->setFont(fnt);
        }
    }
    if (!nurKinder) {
        if (f->font().pointSize() > 0) {
            QFont fnt = f->font();
            fnt.setPointSize(mulDiv(fnt.pointSize(), m, d));
            f->setFont(fnt);
        }
        // Resized after the children, so that a dock layout set off by it measures the anchor
        // distances between bounds that are both scaled already.
        f->resize(mulDiv(f->width(), m, d), mulDiv(f->height(), m, d));
    }
}

void ToWinskal::FormChangeScale(ThpForm* f, int m, int d) { ChangeScale(f, m, d, false); }

void ToWinskal::AfterMonitorDpiChanged(ThpForm* f, int OldDpi, int NewDpi)
{
    (void)OldDpi; (void)NewDpi;
    // The two resolutions are not used; the form is only fitted to the screen again.
    RescaleForm(f);
}

bool ToWinskal::ScaleForm(ThpForm* f, QWidget* testobject)
{
    const int dpi0 = getBildschirmAufloesung(f);
    ProtokollZeile(QStringLiteral("ScaleF: ") + f->objectName() + modusText(SkalMode)
                   + (f->Scaled ? QStringLiteral(" s ") : QString())
                   + (f->Form_warscaled ? QStringLiteral(" w ") : QString()) + QString::number(dpi0)
                   + QLatin1Char(' ') + QString::number(m_umgebung->FensterPPI(f)) + QStringLiteral(" 96 ")
                   + QString::number(m_umgebung->MonitorPPI(f)) + QLatin1Char(' ') + QString::number(f->width())
                   + QLatin1Char(' ') + QString::number(f->height()));
    const int screenH = m_umgebung->ScreenHeight(f);

    if (f->Scaled || f->Form_warscaled) {
        // Must be set before ScaleRichEditInForm reads it: a form marked only by Form_warscaled
        // would otherwise not count as scaled there.
        f->Form_neuscaled = true;
        ScaleRichEditInForm(f);
        RescaleForm(f);
        return true;
    }
    const int dpi = dpi0;
    // At 96 dpi nothing is converted; false tells the caller that the form was not scaled.
    if (dpi == 96) {
        RescaleForm(f);
        return false;
    }

    // Scaled by hand.
    const bool maximiert = f->isMaximized();
    // The bounds before any scaling; a sizeable form gets its final bounds from them at the end.
    const QRect alt = f->geometry();
    std::vector<QWidget*> leistenKnoepfe;
    for (const auto& c : f->components())
        if (auto* k = qobject_cast<QToolButton*>(c.data()); k && qobject_cast<QToolBar*>(k->parentWidget()))
            leistenKnoepfe.push_back(k);
    const int hT = testobject ? testobject->height() : 1;
    // A whole percentage, cut off: 120 dpi gives 125, 144 dpi gives 150.
    const int p = int(std::trunc(dpi * 100.0 / 96));
    const bool fest = festeGroesse(f);
    // A fixed-size form is scaled together with its children. For a sizeable one only the children
    // change here.
    ChangeScale(f, p, 100, !fest);

    // Corrects a test control that grew over 10 percent more than planned. Height 20 at p = 150
    // should give 30; if it is 36, ueber is 20, c is 10, and everything is scaled by 100 / 110.
    // Only half the excess is taken back.
    if (testobject && testobject->height() > RoundGerade(p * hT * 1.1 / 100)) {
        const int ueber = RoundGerade(testobject->height() / (hT * p / 100.0) * 100) - 100;
        const int c = RoundGerade(ueber / 2.0);
        ChangeScale(f, 100, 100 + c, !fest);
    }

    for (const auto& c : f->components()) {
        QWidget* w = c.data();
        if (auto* brow = dynamic_cast<IhpBrow*>(w)) {
            // The list keeps its grid as the list control sized it.
            if (QWidget* grid = brow->DBControl()) {
                const QRect g = grid->geometry();
                // Scales by 100 / p, against the first ChangeScale: at p = 150 a width of 300 goes
                // back to 200.
                grid->setGeometry(mulDiv(g.left(), 100, p), mulDiv(g.top(), 100, p), mulDiv(g.width(), 100, p),
                                  mulDiv(g.height(), 100, p));
            }
        } else if (auto* leiste = qobject_cast<QToolBar*>(w)) {
            const QRect g = leiste->geometry();
            // The tool bar keeps its scaled position; only its size is taken back.
            leiste->setGeometry(g.left(), g.top(), mulDiv(g.width(), 100, p), mulDiv(g.height(), 100, p));
        }
    }
    for (QWidget* k : leistenKnoepfe)
        k->move(k->x(), 0);
    if (maximiert)
        f->showMaximized();
    f->Form_neuscaled = true;

    // Leaves 50 pixels of the screen height free. With 1080 and a form 1200 high, 1030 * 100 /
    // 1200 is cut to 85 and the form becomes 1020 high.
    if (fest && f->height() > screenH - 50 && f->height() > 0)
        ChangeScale(f, int(std::trunc((screenH - 50) * 100.0 / f->height())), 100, false);

    for (const auto& c : f->components()) {
        QWidget* w = c.data();
        if (auto* brow = dynamic_cast<IhpBrow*>(w)) {
            for (int i = 0; i < brow->GridColCount(); ++i)
                brow->GridSetColwidths(i, int(std::trunc(brow->GridColWidths(i, false, true) * dpi / 96.0)), false,
                                       true);
        } else if (dynamic_cast<ISAPLinie*>(w)) {
            // Scaling thickened the line as well; it goes back to 2 pixels and keeps its length.
            w->resize(w->width(), 2);
        }
    }
    // Taken from the noted bounds, so earlier steps add no rounding: 800 wide at 120 dpi becomes
    // 1000. Maximised and minimised windows keep the size their state gives them.
    if (!fest && !f->isMaximized() && !f->isMinimized())
        f->setGeometry(int(std::trunc(alt.left() * dpi / 96.0)), int(std::trunc(alt.top() * dpi / 96.0)),
                       int(std::trunc(alt.width() * dpi / 96.0)), int(std::trunc(alt.height() * dpi / 96.0)));
    RescaleForm(f);
    return true;
}

void ToWinskal::RescaleForm(ThpForm* f)
{
    ProtokollZeile(QStringLiteral("wsrf1:") + QString::number(f->width()) + QLatin1Char(' ')
                   + QString::number(f->height()));
    const int dpi = getBildschirmAufloesung(f);
    const int screenH = m_umgebung->ScreenHeight(f);
    const int screenW = m_umgebung->ScreenWidth(f);
    const bool fest = festeGroesse(f);
    const bool xv5 = ToLayout && ToLayout->layoutXv5();

    // Only at 96 dpi and with the Xv5 layout are fixed-size forms enlarged, by up to 15 percent
    // and no further than 50 pixels below the screen height.
    if (dpi == 96 && !f->Form_norescale && (f->height() < screenH - 50 || f->width() < screenW) && xv5 && fest
        && !f->AutoSize && f->height() > 0) {
        const int ziel = std::min(RoundGerade(f->height() * 1.15), screenH - 50);
        // Gains of 20 pixels or less are not worth scaling for: height 600 aims at 690 and gives k
        // = 115, while height 100 aims at 115 and stays.
        if (ziel - f->height() > 20) {
            const int k = int(std::trunc(ziel * 100.0 / f->height()));
            ChangeScale(f, k, 100, false);
            f->Form_SkalFaktorRescale = k;
        }
    }
    // Shrinks a fixed-size form that is too high. The test for 0 keeps a factor already noted from
    // being overwritten, since ReRescaleForm can take back only one.
    if ((f->height() > screenH - 50 || f->width() > screenW) && f->Form_SkalFaktorRescale == 0 && fest
        && !f->AutoSize && f->height() > screenH - 50 && f->height() > 0) {
        const int k = int(std::trunc((screenH - 50) * 100.0 / f->height()));
        ChangeScale(f, k, 100, false);
        f->Form_SkalFaktorRescale = k;
    }
    ProtokollZeile(QStringLiteral("wsrf2:") + QString::number(f->width()) + QLatin1Char(' ')
                   + QString::number(f->height()));
}

void ToWinskal::ReRescaleForm(ThpForm* f)
{
    if (f->Form_SkalFaktorRescale == 0)
        return;
    // The swapped arguments invert the factor: noted as 115, a height of 690 returns to 600.
    // Setting the field to 0 makes a second call do nothing.
    ChangeScale(f, 100, f->Form_SkalFaktorRescale, false);
    f->Form_SkalFaktorRescale = 0;
}

void ToWinskal::ScaleRichEditInForm(ThpForm* f)
{
    if (SkalMode != eSkalModeWin10)
        return;
    const bool skaliert = f->Form_neuscaled || f->Scaled || f->Form_origscaled;
    // A std::function because the lambda calls itself. It walks the widget tree and so also
    // reaches rich edits nested inside other controls.
    std::function<void(QWidget*)> gehe = [&](QWidget* w) {
        for (QObject* o : w->children()) {
            auto* kind = qobject_cast<QWidget*>(o);
            if (!kind)
                continue;
            if (auto* rtf = qobject_cast<QTextEdit*>(kind)) {
                QFont fnt = rtf->font();
                if (fnt.pointSize() > 0) {
                    // Divides the point size by the screen factor: at 144 dpi a scaled form's 15
                    // becomes 10. The null form does no harm, as getBildschirmAufloesung ignores
                    // it.
                    fnt.setPointSize(Screen2Wertalt2(skaliert, fnt.pointSize(), nullptr));
                    rtf->setFont(fnt);
                }
                continue; // a rich edit's own children are not visited
            }
            gehe(kind);
        }
    };
    gehe(f);
}

} // namespace melvok
