/*
 * Exercises TScreenSS: the choice and substitution of fonts, locks that stop a window from
 * repainting, the reading, setting and correcting of window bounds, and the test for Windows 11.
 * Font choice, desktop correction and version test are fed made-up values, so their results do not
 * depend on the machine. The lock tests check the widget's updatesEnabled flag together with the
 * lines caught by TraceFang. Those that lock the main window first register one through the global
 * hook and put the former one back afterwards.
 */
#include "core/hooks.h"
#include "services/screen/screenoop.h"
#include "tracefang.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>
#include <gtest/gtest.h>

using namespace melvok;
using melvok::testhilfe::TraceFang;

namespace {

// Keeps a main window registered for one test.
class HauptfensterFuerTest {
public:
    HauptfensterFuerTest() : m_alt(hauptSkalForm())
    {
        fenster.setObjectName(QStringLiteral("TContestBrow"));
        fenster.resize(300, 200);
        // Shown because a lock is refused on a hidden control.
        fenster.show();
        setHauptSkalForm(&fenster);
    }
    // A destructor's body runs before the members are destroyed, so the hook lets go of fenster
    // while it still exists. The former main window, or null, is back for the next test.
    ~HauptfensterFuerTest() { setHauptSkalForm(m_alt); }
    QWidget fenster;

private:
    QWidget* m_alt;
};

} // namespace

TEST(ScreenFonts, ChoiceFollowsTheInstalledFonts)
{
    struct Fall {
        QStringList installiert;
        const char* light;
        const char* semibold;
        const char* ui6;
        const char* ui7;
        const char* fixed;
    };
    const Fall faelle[] = {
        {{}, "", "", "Arial", "Arial", "Courier New"},
        {{"Segoe UI", "Consolas"}, "", "", "Segoe UI", "Segoe UI", "Consolas"},
        {{"Segoe UI Variable Text"}, "", "", "Arial", "Segoe UI Variable Text", "Courier New"},
        {{"Segoe UI", "Segoe UI Semilight", "Segoe UI Semibold", "Segoe UI Variable Text"},
         "Segoe UI Semilight", "Segoe UI Semibold", "Segoe UI", "Segoe UI Variable Text",
         "Courier New"},
    };
    // One object serves all rows, so each choice must replace the former one completely: FontFixed
    // is Consolas after the second row and has to be Courier New again after the third.
    TScreenSS s;
    for (const Fall& f : faelle) {
        // The function passed in answers whether a font is installed, in place of the machine's
        // own fonts.
        s.waehleFonts([&f](const QString& n) { return f.installiert.contains(n); });
        SCOPED_TRACE(f.installiert.join(u',').toStdString());
        EXPECT_EQ(s.FontLight.toStdString(), f.light);
        EXPECT_EQ(s.FontSemibold.toStdString(), f.semibold);
        EXPECT_EQ(s.FontUI_6.toStdString(), f.ui6);
        EXPECT_EQ(s.FontUI_7.toStdString(), f.ui7);
        EXPECT_EQ(s.FontFixed.toStdString(), f.fixed);
    }
}

TEST(ScreenFonts, IstFontUICountsLetterCase)
{
    TScreenSS s;
    s.waehleFonts([](const QString& n) { return n == QLatin1String("Segoe UI"); });
    // With Segoe UI as the one installed font it becomes the interface font, and the comparison is
    // exact. fontexists, in contrast, finds "dejavu sans" in lower case.
    EXPECT_TRUE(s.IstFontUI(QStringLiteral("Segoe UI")));
    EXPECT_FALSE(s.IstFontUI(QStringLiteral("segoe ui")));
    EXPECT_FALSE(s.IstFontUI(QStringLiteral("Arial")));
}

// Without fonts text renders as boxes and printouts hold no text: the
// program's fonts must land on installed families, with the same metrics
// where a compatible family exists.
TEST(ScreenFonts, NamedFontsResolveToInstalledFamilies)
{
    TScreenSS s; // registers the substitutions
    const QStringList installiert = QFontDatabase::families();
    ASSERT_FALSE(installiert.isEmpty()) << "no fonts installed";

    // QFont keeps the name that was asked for; QFontInfo tells the family really used, and that
    // one must be installed.
    const QString appFamilie = QFontInfo(QApplication::font()).family();
    EXPECT_TRUE(installiert.contains(appFamilie)) << appFamilie.toStdString();

    // On this machine neither Segoe UI nor Consolas exists.
    EXPECT_TRUE(s.fontexists(QStringLiteral("dejavu sans")));
    // A substitution does not make a font exist: Segoe UI is drawn with DejaVu Sans, as the table
    // below expects, yet is reported missing. The font choice therefore falls back to Arial and
    // Courier New.
    EXPECT_FALSE(s.fontexists(QStringLiteral("Segoe UI")));
    EXPECT_EQ(s.FontUI_6.toStdString(), "Arial");
    EXPECT_EQ(s.FontFixed.toStdString(), "Courier New");

    // The Liberation families have the same character widths as the first three names, so line
    // breaks stay where they were. The DejaVu families are merely similar replacements.
    const struct {
        const char* gefragt;
        const char* erwartet;
    } faelle[] = {
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"Segoe UI", "DejaVu Sans"},
        {"Consolas", "DejaVu Sans Mono"},
    };
    for (const auto& f : faelle) {
        const QString familie = QFontInfo(QFont(QString::fromLatin1(f.gefragt), 10)).family();
        EXPECT_EQ(familie.toStdString(), f.erwartet) << f.gefragt;
        EXPECT_TRUE(installiert.contains(familie)) << f.gefragt;
    }
}

TEST(ScreenLocks, LockwindowRefusesMissingOrHiddenControls)
{
    TScreenSS s;
    TraceFang spur;
    EXPECT_FALSE(s.Lockwindow(nullptr, QStringLiteral("Test")));
    // Never shown, so the lock is refused, and its updates must stay enabled: a caller told false
    // has nothing to unlock.
    QWidget versteckt;
    EXPECT_FALSE(s.Lockwindow(&versteckt, QStringLiteral("Test")));
    EXPECT_TRUE(versteckt.updatesEnabled());
    s.Unlockwindow(nullptr, QStringLiteral("Test")); // nothing happens
    EXPECT_EQ(spur.zeilen(), 0);
}

TEST(ScreenLocks, LockwindowStopsAndUnlockResumesPainting)
{
    TScreenSS s;
    TraceFang spur;
    QWidget w;
    w.setObjectName(QStringLiteral("Panel1"));
    // Without show() the lock below would be refused.
    w.show();
    ASSERT_TRUE(s.Lockwindow(&w, QStringLiteral("ThpBrow.Test")));
    EXPECT_FALSE(w.updatesEnabled());
    EXPECT_TRUE(spur.text().contains(QStringLiteral("TScreenSS.Lockwindow ThpBrow.Test Panel1")));
    s.Unlockwindow(&w, QStringLiteral("ThpBrow.Test"));
    EXPECT_TRUE(w.updatesEnabled());
    EXPECT_TRUE(spur.text().contains(QStringLiteral("TScreenSS.unLockwindow ThpBrow.Test Panel1")));

    // The busiest callers stay out of the trace.
    spur.leeren();
    // The caller's name decides about the trace line, not about the lock. Lock and unlock carry
    // different names here and still belong together, as the last check shows.
    ASSERT_TRUE(s.Lockwindow(&w, QStringLiteral("ThpBrow.AnpassungPanels")));
    s.Unlockwindow(&w, QStringLiteral("ThpSeitenschalterPanel.update"));
    EXPECT_EQ(spur.zeilen(), 0);
    EXPECT_TRUE(w.updatesEnabled());
}

TEST(ScreenLocks, MainWindowLockIsTakenOnceAndReleasedWithNull)
{
    TScreenSS s;
    HauptfensterFuerTest haupt;
    TraceFang spur;

    EXPECT_TRUE(s.LockForm(&haupt.fenster, QStringLiteral("A")));
    EXPECT_TRUE(s.hauptwinlocked);
    EXPECT_FALSE(haupt.fenster.updatesEnabled());
    // The line is checked in two pieces, which leaves open the value between them; it is 0 for the
    // null form further down.
    EXPECT_TRUE(spur.text().contains(QStringLiteral("TScreenSS.LockForm Hauptwin A ")));
    EXPECT_TRUE(spur.text().contains(QStringLiteral("(war gelockt:nein)")));

    const int zeilenVorher = spur.zeilen();
    // Locks do not nest: a second one is refused with false, whoever asks. The single release
    // below therefore ends the lock, however many calls were refused before.
    EXPECT_FALSE(s.LockForm(&haupt.fenster, QStringLiteral("B")));
    EXPECT_EQ(spur.zeilen(), zeilenVorher) << "a refused lock writes no trace line";

    // A null form means release. It returns true here because there was a lock to end.
    EXPECT_TRUE(s.LockForm(nullptr, QStringLiteral("C")));
    EXPECT_FALSE(s.hauptwinlocked);
    EXPECT_TRUE(haupt.fenster.updatesEnabled());
    EXPECT_TRUE(spur.text().contains(QStringLiteral("TScreenSS.LockForm Hauptwin C 0 (war gelockt:ja)")));
}

TEST(ScreenLocks, UnlockHauptwinReleasesOrSaysItWasNotLocked)
{
    TScreenSS s;
    HauptfensterFuerTest haupt;
    TraceFang spur;

    // Releasing without a lock is allowed and leaves one trace line saying so.
    s.UnlockHauptwin(QStringLiteral("X"));
    EXPECT_EQ(spur.zeilen(), 1);
    EXPECT_TRUE(spur.text().endsWith(QStringLiteral("TScreenSS.UnLockHauptwin X war nicht gelockt")));

    // No window is passed: the one registered by haupt is used.
    EXPECT_TRUE(s.LockHauptWin(QStringLiteral("Y")));
    EXPECT_FALSE(haupt.fenster.updatesEnabled());
    EXPECT_FALSE(s.LockHauptWin(QStringLiteral("Y"))) << "was locked already";
    // Another name than the one that locked: the release does not ask who took the lock.
    s.UnlockHauptwin(QStringLiteral("Z"));
    EXPECT_FALSE(s.hauptwinlocked);
    EXPECT_TRUE(haupt.fenster.updatesEnabled());
}

TEST(ScreenBounds, SetCBoundsSetsWhatDiffers)
{
    TScreenSS s;
    QWidget eltern;
    eltern.resize(800, 600);
    QWidget kind(&eltern);
    kind.setGeometry(10, 20, 100, 50);

    // b is carried from step to step, so fields left alone already match the widget. First the
    // width goes from 100 to 180, then left from 10 to 40 and width from 180 to 90, last the top
    // from 20 to 70.
    TCBounds b;
    s.InitCBounds(&kind, b);
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.top, 20);
    EXPECT_EQ(b.width, 100);
    EXPECT_EQ(b.height, 50);

    b.width = 180; // only the width: resized, not moved
    s.SetCBounds(&kind, b, true);
    EXPECT_EQ(kind.geometry(), QRect(10, 20, 180, 50));

    b.left = 40; // two differ: all four at once
    b.width = 90;
    s.SetCBounds(&kind, b, false);
    EXPECT_EQ(kind.geometry(), QRect(40, 20, 90, 50));

    b.top = 70; // only the top: moved, not resized
    s.SetCBounds(&kind, b, false);
    EXPECT_EQ(kind.geometry(), QRect(40, 70, 90, 50));
}

TEST(ScreenBounds, SavedBoundsArePulledOntoTheDesktop)
{
    struct Fall {
        const char* was;
        QRect desktop;
        TCBounds vorher;
        TCBounds nachher;
    };
    const QRect fullHd(0, 0, 1920, 1080);
    // The desktop starts at -1920 here, so a negative left edge can be valid: -1800 stays, while
    // -300 on the single monitor is pulled to 0.
    const QRect zweiLinks(-1920, 0, 3840, 1080); // second monitor left of the primary
    // A window beyond an edge is moved, not cut: 1920 - 800 = 1120 from the left, 1080 - 600 = 480
    // from the top. The size changes if it is under 100 or larger than the desktop, as with 2500
    // cut to 1920.
    const Fall faelle[] = {
        {"inside stays", fullHd, {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"too small grows", fullHd, {100, 100, 50, 50}, {100, 100, 100, 100}},
        {"far right", fullHd, {5000, 100, 800, 600}, {1120, 100, 800, 600}},
        {"over the right edge", fullHd, {1500, 100, 800, 600}, {1120, 100, 800, 600}},
        {"left of desktop", fullHd, {-300, 100, 800, 600}, {0, 100, 800, 600}},
        {"below", fullHd, {100, 3000, 800, 600}, {100, 480, 800, 600}},
        {"wider than desktop", fullHd, {0, 0, 2500, 600}, {0, 0, 1920, 600}},
        {"left monitor", zweiLinks, {-1800, 50, 800, 600}, {-1800, 50, 800, 600}},
        {"wider than two monitors", zweiLinks, {-1920, 0, 5000, 600}, {-1920, 0, 3840, 600}},
    };
    for (const Fall& f : faelle) {
        TCBounds b = f.vorher;
        TScreenSS::KorrekturAufDesktop(b, f.desktop);
        EXPECT_EQ(b.left, f.nachher.left) << f.was;
        EXPECT_EQ(b.top, f.nachher.top) << f.was;
        EXPECT_EQ(b.width, f.nachher.width) << f.was;
        EXPECT_EQ(b.height, f.nachher.height) << f.was;
    }
}

TEST(ScreenBounds, ZeroBoundsTakeTheWindowsOwn)
{
    TScreenSS s;
    QWidget f;
    f.move(30, 40);
    f.resize(320, 240);
    // All four values zero stand for bounds not saved yet, and the window's present ones are
    // filled in.
    TCBounds b{};
    s.KorrekturFensterKoordinaten(&f, b);
    // Compared with the window's own answer, so it does not matter if the platform places it
    // elsewhere than at 30, 40.
    EXPECT_EQ(b.left, f.x());
    EXPECT_EQ(b.top, f.y());
    EXPECT_EQ(b.width, 320);
    EXPECT_EQ(b.height, 240);

    // The offscreen screen is the desktop here: a window off its right edge
    // comes back with its right edge on the desktop's.
    TCBounds weg{s.alldesktopleft() + s.alldesktopwidth() + 500, 10, 200, 150};
    // Bounds that are already filled can be corrected without a window. The left edge ends up 200,
    // the window's width, before the desktop's right edge.
    s.KorrekturFensterKoordinaten(nullptr, weg);
    EXPECT_EQ(weg.left + weg.width, s.alldesktopleft() + s.alldesktopwidth());
}

TEST(ScreenSystem, Windows11IsBuild22000OrLater)
{
    // Windows 11 still reports version 10.0, so the build number has to decide.
    EXPECT_FALSE(TScreenSS::istWin11Version(10, 0, 19045));
    EXPECT_TRUE(TScreenSS::istWin11Version(10, 0, 22000));
    EXPECT_TRUE(TScreenSS::istWin11Version(10, 0, 22631));
    EXPECT_FALSE(TScreenSS::istWin11Version(6, 3, 9600));
    TScreenSS s;
    EXPECT_FALSE(s.abWin11()) << "not Windows at all";
}
