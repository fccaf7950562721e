/*
 * Answers questions about monitors, fonts and system version through Qt, holds back repainting and
 * fits saved bounds onto the desktop. Repaint locks take two separate ways: Lockwindow and
 * Unlockwindow act directly on the given control, while the form and main-window locks all pass
 * through sperreFensterUpdate, which remembers one window in m_gesperrt. Neither way counts nested
 * locks, so one release ends them all. Saved bounds run from KorrekturFensterKoordinaten, which
 * fills in missing ones, to KorrekturAufDesktop, which treats both axes by the same rule.
 */
#include "services/screen/screenoop.h"

#include "core/hooks.h"
#include "core/services/programmfkt.h"

#include <QCursor>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QOperatingSystemVersion>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace melvok {

TScreenSS* oScreenSS = nullptr;

namespace {

QString screenJaNein(bool b)
{
    return b ? QStringLiteral("ja") : QStringLiteral("nein");
}

// internalWinId() answers 0 while no native window exists; winId() would create one just for the
// trace line.
QString screenHandleText(const QWidget* w)
{
    return QString::number(w ? quint64(w->internalWinId()) : 0);
}

// The virtual geometry spans all monitors, so left and top are negative when one stands left of or
// above the primary screen. Without a screen the rectangle is empty, which
// KorrekturFensterKoordinaten tests.
QRect screenDesktop()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->virtualGeometry() : QRect();
}

// Callers whose repaint locks come so often that a trace line would drown
// the rest.
bool screenOhneTrace(const QString& wo)
{
    return wo == QLatin1String("ThpBrow.AnpassungPanels")
           || wo == QLatin1String("ThpSeitenschalterPanel.update");
}

} // namespace

void installiereSchriftErsatz()
{
    // Qt keeps the substitutions for the whole application, so one run per process is enough,
    // however many TScreenSS objects are made.
    static bool erledigt = false;
    if (erledigt)
        return;
    erledigt = true;
    // The order within a list is the order of preference: the second name counts only where the
    // first is not installed.
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList serif = {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    const QStringList mono = {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    // Metric-compatible where such a font exists ...
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), serif);
    QFont::insertSubstitutions(QStringLiteral("Courier New"), mono);
    QFont::insertSubstitutions(QStringLiteral("Courier"), mono);
    // ... and the closest installed look otherwise.
    const QStringList dejavuSans = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    for (const char* name : {"Segoe UI", "Segoe UI Semilight", "Segoe UI Semibold",
                             "Segoe UI Variable Text", "Segoe UI Symbol", "Tahoma", "Verdana"})
        QFont::insertSubstitutions(QString::fromLatin1(name), dejavuSans);
    QFont::insertSubstitutions(QStringLiteral("Consolas"),
                               {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    QFont::insertSubstitutions(QStringLiteral("Georgia"),
                               {QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif")});
}

// fontexists() looks at the installed families alone, so a name that merely has a substitute still
// counts as missing in the choice below.
TScreenSS::TScreenSS()
{
    installiereSchriftErsatz();
    waehleFonts([this](const QString& s) { return fontexists(s); });
}

// Missing light and semibold faces leave their names empty, while the other three names have a
// fallback. With only "Segoe UI" installed, FontUI_6 and FontUI_7 are both "Segoe UI" and
// FontFixed is "Courier New".
void TScreenSS::waehleFonts(const std::function<bool(const QString&)>& installiert)
{
    FontLight = installiert(QStringLiteral("Segoe UI Semilight")) ? QStringLiteral("Segoe UI Semilight")
                                                                   : QString();
    FontSemibold = installiert(QStringLiteral("Segoe UI Semibold")) ? QStringLiteral("Segoe UI Semibold")
                                                                     : QString();
    FontUI_6 = QStringLiteral("Arial");
    if (installiert(QStringLiteral("Segoe UI")))
        FontUI_6 = QStringLiteral("Segoe UI");
    // FontUI_7 starts from the finished choice of FontUI_6, so this assignment has to follow the
    // test for "Segoe UI".
    FontUI_7 = FontUI_6;
    if (installiert(QStringLiteral("Segoe UI Variable Text")))
        FontUI_7 = QStringLiteral("Segoe UI Variable Text");
    FontFixed = installiert(QStringLiteral("Consolas")) ? QStringLiteral("Consolas")
                                                        : QStringLiteral("Courier New");
}

bool TScreenSS::IstFontUI(const QString& fname) const
{
    return fname == FontUI_6 || fname == FontUI_7;
}

std::int32_t TScreenSS::alldesktopleft() const { return screenDesktop().left(); }
std::int32_t TScreenSS::alldesktoptop() const { return screenDesktop().top(); }
std::int32_t TScreenSS::alldesktopwidth() const { return screenDesktop().width(); }
std::int32_t TScreenSS::alldesktopheight() const { return screenDesktop().height(); }

std::int32_t TScreenSS::currentwidth(const QWidget* win) const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    // The window's own screen counts only with the zoom feature on; otherwise, or when the window
    // has no screen, the primary screen stays in force.
    if (win && setupsView().XV7Fkt(eXV7FktZoom) && win->screen())
        s = win->screen();
    return s ? s->geometry().width() : 0;
}

std::int32_t TScreenSS::currentheight(const QWidget* win) const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (win && setupsView().XV7Fkt(eXV7FktZoom) && win->screen())
        s = win->screen();
    return s ? s->geometry().height() : 0;
}

std::int32_t TScreenSS::pixelsperinch() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a screen 96 is the answer, so callers that divide by it never meet a zero.
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

bool TScreenSS::fontexists(const QString& s) const
{
    // The font database needs a GUI application. Without one every font counts as missing, and the
    // constructor ends up with the fallback names "Arial" and "Courier New".
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QFontDatabase::families().contains(s, Qt::CaseInsensitive);
}

// --- Repaint locks ------------------------------------------------------------

bool TScreenSS::Lockwindow(QWidget* tw, const QString& wo)
{
    if (!tw || !tw->testAttribute(Qt::WA_WState_Created) || !tw->isVisible())
        return false;
    if (!screenOhneTrace(wo))
        programmTrace(QStringLiteral("TScreenSS.Lockwindow ") + wo + QLatin1Char(' ')
                          + tw->objectName(),
                      0);
    // Qt keeps a plain on/off state here, not a counter: after two locks the first Unlockwindow
    // lets the control paint again.
    tw->setUpdatesEnabled(false);
    return true;
}

void TScreenSS::Unlockwindow(QWidget* tw, const QString& wo)
{
    if (!tw)
        return;
    if (!screenOhneTrace(wo))
        programmTrace(QStringLiteral("TScreenSS.unLockwindow ") + wo + QLatin1Char(' ')
                          + tw->objectName(),
                      0);
    if (tw->testAttribute(Qt::WA_WState_Created)) {
        // Enabling the control also enables its children, except those whose updates were switched
        // off on their own.
        tw->setUpdatesEnabled(true);
        tw->update();
    }
}

void TScreenSS::sperreFensterUpdate(QWidget* fenster)
{
    // One window at a time may be locked; a second lock fails until the
    // first is released, and releasing lets the window paint again.
    if (!fenster) {
        // m_gesperrt is a QPointer and turns null when the window is destroyed, so a window
        // deleted while locked is not touched here and does not block the next lock.
        if (m_gesperrt) {
            m_gesperrt->setUpdatesEnabled(true);
            m_gesperrt->update();
        }
        m_gesperrt = nullptr;
        return;
    }
    // Locking the window that is already held passes this test and changes nothing; a single
    // release still frees it.
    if (m_gesperrt && m_gesperrt != fenster)
        return;
    fenster->setUpdatesEnabled(false);
    m_gesperrt = fenster;
}

bool TScreenSS::LockForm(QWidget* handle, const QString& wo)
{
    QWidget* haupt = oProgrammFkt ? oProgrammFkt->GetHauptSkalForm() : nullptr;
    // Testing handle first keeps a release (nullptr) from being taken for the main form while no
    // main form exists.
    const bool istHaupt = handle && handle == haupt;
    if (hauptwinlocked && istHaupt)
        return false;
    programmTrace(QStringLiteral("TScreenSS.LockForm Hauptwin ") + wo + QLatin1Char(' ')
                      + screenHandleText(handle) + QStringLiteral(" (war gelockt:")
                      + screenJaNein(hauptwinlocked) + QLatin1Char(')'),
                  0);
    sperreFensterUpdate(handle);
    // Locking the main form sets the flag and a release clears it; locking some other window
    // leaves it as it was.
    if (istHaupt)
        hauptwinlocked = true;
    else if (!handle)
        hauptwinlocked = false;
    return true;
}

bool TScreenSS::LockHauptWin(const QString& wo)
{
    QWidget* haupt = oProgrammFkt ? oProgrammFkt->GetHauptSkalForm() : nullptr;
    programmTrace(QStringLiteral("TScreenSS.LockHauptwin ") + wo + QLatin1Char(' ')
                      + screenHandleText(haupt) + QStringLiteral(" (war gelockt:")
                      + screenJaNein(hauptwinlocked) + QLatin1Char(')'),
                  0);
    // The answer describes the state before this call: the first caller gets True, a nested one
    // False. Since UnlockHauptwin does not count, only the caller that got True should release.
    // Without a main form the flag stays unchanged.
    const bool warFrei = !hauptwinlocked;
    if (haupt) {
        sperreFensterUpdate(haupt);
        hauptwinlocked = true;
    }
    return warFrei;
}

void TScreenSS::UnlockHauptwin(const QString& wo)
{
    // With the flag off only a trace is written, so a lock that LockForm holds on another window
    // stays in place.
    if (hauptwinlocked) {
        programmTrace(QStringLiteral("TScreenSS.UnLockHauptwin ") + wo + QLatin1Char(' '), 0);
        sperreFensterUpdate(nullptr);
        hauptwinlocked = false;
    } else {
        programmTrace(QStringLiteral("TScreenSS.UnLockHauptwin ") + wo
                          + QStringLiteral(" war nicht gelockt"),
                      0);
    }
}

// --- Bounds -------------------------------------------------------------------------

void TScreenSS::InitCBounds(const QWidget* Control, TCBounds& Bounds) const
{
    if (!Control)
        return;
    // For a window x() and y() include the frame, while width() and height() do not; SetCBounds
    // compares and writes the same values.
    Bounds.left = Control->x();
    Bounds.top = Control->y();
    Bounds.width = Control->width();
    Bounds.height = Control->height();
}

void TScreenSS::SetCBounds(QWidget* Control, const TCBounds& Bounds, bool schnell) const
{
    (void)schnell;
    if (!Control)
        return;
    const bool l = Bounds.left != Control->x();
    const bool t = Bounds.top != Control->y();
    const bool w = Bounds.width != Control->width();
    const bool h = Bounds.height != Control->height();
    // The count picks the cheapest call. If only top changes from 40 to 60, one move() is enough;
    // equal bounds cause no call at all.
    const int anzahl = int(l) + int(t) + int(w) + int(h);
    if (anzahl == 0)
        return;
    if (anzahl == 1) {
        if (l || t)
            Control->move(Bounds.left, Bounds.top);
        else
            Control->resize(Bounds.width, Bounds.height);
        return;
    }
    // A window's position is that of its frame, as x() and y() read it.
    if (Control->isWindow()) {
        Control->move(Bounds.left, Bounds.top);
        Control->resize(Bounds.width, Bounds.height);
    } else {
        // One call for position and size spares a child control the intermediate state between a
        // move and a resize.
        Control->setGeometry(Bounds.left, Bounds.top, Bounds.width, Bounds.height);
    }
}

void TScreenSS::KorrekturAufDesktop(TCBounds& b, const QRect& desktop)
{
    // The minimum of 100 comes before the fitting, so on a desktop smaller than that the cut at
    // the end still wins.
    b.width = std::max<std::int32_t>(b.width, 100);
    b.height = std::max<std::int32_t>(b.height, 100);
    // Fits one axis by moving first and shortening only as a last resort. On a desktop from 0 to
    // 1920, position 1800 with length 400 moves to 1520; position 100 with length 2500 goes to
    // -580, back to 0, and is then cut to 1920.
    auto achse = [](std::int32_t& pos, std::int32_t& laenge, std::int32_t dPos,
                    std::int32_t dLaenge) {
        const std::int32_t ende = dPos + dLaenge;
        if (pos > ende)
            pos = ende - laenge;
        if (pos < dPos)
            pos = dPos;
        if (pos + laenge > ende)
            pos = ende - laenge;
        // Needed a second time: pulling a window that is longer than the desktop back from the far
        // edge pushes its start out in front.
        if (pos < dPos)
            pos = dPos;
        // A window larger than the desktop is cut at the desktop's far edge
        // (not at its width counted from 0, which misses a desktop whose
        // monitors reach left of or above the primary one).
        if (pos + laenge > ende)
            laenge = ende - pos;
    };
    achse(b.left, b.width, desktop.left(), desktop.width());
    achse(b.top, b.height, desktop.top(), desktop.height());
}

void TScreenSS::KorrekturFensterKoordinaten(const QWidget* f, TCBounds& abounds) const
{
    // Only four zeros together mean that nothing was saved; a window stored at 0/0 with a real
    // size keeps its bounds.
    if (f && abounds.left == 0 && abounds.top == 0 && abounds.width == 0 && abounds.height == 0)
        InitCBounds(f, abounds);
    const QRect desktop = screenDesktop();
    if (desktop.isEmpty()) {
        // Without a screen there is nothing to fit into; only the sizes.
        abounds.width = std::max<std::int32_t>(abounds.width, 100);
        abounds.height = std::max<std::int32_t>(abounds.height, 100);
        return;
    }
    KorrekturAufDesktop(abounds, desktop);
}

// --- System -------------------------------------------------------------------------

bool TScreenSS::istWin11Version(int major, int minor, int build)
{
    // Windows 11 still reports version 10.0 and differs only by its build number: 10.0.19045 gives
    // False, 10.0.22631 gives True.
    return major >= 10 && minor == 0 && build >= 22000;
}

bool TScreenSS::abWin11() const
{
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    return v.type() == QOperatingSystemVersion::Windows
           && istWin11Version(v.majorVersion(), v.minorVersion(), v.microVersion());
}

bool TScreenSS::ForceForegroundWindow(QWidget* hwnd)
{
    if (!hwnd)
        return false;
    // A child control may be passed as well; its top-level window is the one brought forward.
    QWidget* fenster = hwnd->window();
    if (fenster->isMinimized())
        fenster->showNormal();
    if (fenster->isActiveWindow())
        return true;
    fenster->raise();
    fenster->activateWindow();
    // Activation is a request to the window system, which may refuse it or carry it out later, so
    // False can also mean "not yet".
    return fenster->isActiveWindow();
}

void TScreenSS::SetMouseToControl(const QWidget* Control)
{
    if (!Control)
        return;
    QCursor::setPos(Control->mapToGlobal(QPoint(Control->width() / 2, Control->height() / 2)));
}

} // namespace melvok
