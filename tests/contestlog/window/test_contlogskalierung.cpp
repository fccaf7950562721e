// The log window's geometry: the font scale of the entry area and the log
// list through the font buttons, the layout pass of the content panel
// (margins, the foot of the left column), the widening of the entry row in
// a wide window, the painting lock of every pass, and pictures at four
// screen scales and two widths.
#include "../contlog_fixture.h"

#include "contestlog/window/fontscalectrl.h"
#include "core/services/programmfkt.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/lefontscale.h"
#include "ui/forms/grafik.h"

#include <QCheckBox>
#include <QMap>
#include <QScrollArea>
#include <QTest>

#include <cfenv>
#include <cmath>
#include <stdexcept>

namespace melvok::contlogtest {
namespace {

// Grid step in design pixels at 96 dpi. The tables below give horizontal places as multiples of C
// and vertical ones as multiples of R, so eCall at 7 * C and R + 3 stands at 56,20.
constexpr int C = 8;
constexpr int R = 17;

// A screen of a given resolution (per-monitor mode).
struct SkalDesktop : TestDesktop {
    // The three overrides return this one value, so a query for the screen, the window or the
    // monitor gets the same resolution. It is set before the object is handed to ToWinskal.
    int dpi = 96;
    int BildschirmDPI() const override { return dpi; }
    int FensterPPI(const QWidget*) const override { return dpi; }
    int MonitorPPI(const QWidget*) const override { return dpi; }
};

// A design value on a screen of dpi: rounded, halves to even.
int S(int v, int dpi) { return int(std::nearbyint(double(v) * dpi / 96.0)); }

// The tests write the layout settings through lay(), open a window and compare its geometry with
// values worked out here. Settings have to be in place before oeffne() or before the pass or click
// that is to read them.
class Skalierung : public ContLogTest {
protected:
    // std::nearbyint follows the current rounding mode, and S() as well as the expected fonts and
    // widths depend on halves going to even: S(24, 138) is 34.5 and gives 34. A fatal failure here
    // keeps the test body from running.
    void SetUp() override
    {
        ContLogTest::SetUp();
        ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    }
    // Replaces the global scaling object, which is owned through a plain pointer. Callers that
    // loop over resolutions close their window first, so that no window lives across the exchange.
    void setzeDpi(int dpi)
    {
        auto d = std::make_shared<SkalDesktop>();
        d->dpi = dpi;
        delete oWinskal;
        oWinskal = new ToWinskal(d);
    }
    // Gives write access to the layout settings in place; no setter runs, so a change has no
    // effect on an open window until a pass or a button handler reads it.
    static ToSetupLayout& lay() { return *const_cast<ToSetupLayout*>(oSetups->getLayout()); }
    // Every control of the entry area: bounds and font size.
    static QMap<QString, QPair<QRect, int>> entwurf(TContestLogStd& f)
    {
        // Pending resize and layout events have to be worked off first, otherwise the map would
        // hold bounds from before the last pass.
        QCoreApplication::processEvents();
        QMap<QString, QPair<QRect, int>> m;
        // A QPointer turns null when its widget is deleted, hence the first test. isVisibleTo()
        // leaves out controls hidden within the window without asking whether the window itself is
        // on screen. The object name is the key, so of two controls with one name the later would
        // replace the earlier.
        for (const QPointer<QWidget>& w : f.components())
            if (w && f.panelObenUntergrund->isAncestorOf(w) && w->isVisibleTo(&f))
                m.insert(w->objectName(), {w->geometry(), w->font().pointSize()});
        return m;
    }
    // The controls whose bounds or font differ, readable.
    static std::vector<std::string> unterschiede(const QMap<QString, QPair<QRect, int>>& a,
                                                 const QMap<QString, QPair<QRect, int>>& b)
    {
        std::vector<std::string> u;
        // The walk follows a: a control missing in b is reported with 0,0 0x0 0pt, but one found
        // in b alone goes unnoticed. An empty result means agreement, and comparing it with an
        // empty vector prints the differing controls when a test fails.
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto jt = b.find(it.key());
            if (jt == b.end() || jt.value() != it.value()) {
                const QRect r1 = it.value().first;
                const QRect r2 = jt == b.end() ? QRect() : jt.value().first;
                u.push_back(QStringLiteral("%1 %2,%3 %4x%5 %6pt / %7,%8 %9x%10 %11pt")
                                .arg(it.key()).arg(r1.x()).arg(r1.y()).arg(r1.width()).arg(r1.height())
                                .arg(it.value().second).arg(r2.x()).arg(r2.y()).arg(r2.width()).arg(r2.height())
                                .arg(jt == b.end() ? 0 : jt.value().second)
                                .toStdString());
            }
        }
        return u;
    }
    // The picture with the mouse over the log list (not over a menu label).
    void bildOhneMaus(TContestLogStd& f, const QString& name)
    {
        QTest::mouseMove(f.BrowLogbuch, f.BrowLogbuch->rect().center());
        QCoreApplication::processEvents();
        bild(f, name);
    }
    // The window wider than 800 scaled pixels or not.
    void breite(TContestLogStd& f, int w)
    {
        // The width is in device pixels, so callers on another resolution than 96 dpi pass it
        // through S(). The events are worked off so that the layout pass belonging to the resize
        // has run on return.
        f.resize(w, f.height());
        QCoreApplication::processEvents();
    }
};

// --- Sizes and factors -----------------------------------------------------------------------

TEST_F(Skalierung, FontSizeAndHeightFactorFollowThePercentage)
{
    struct Fall {
        int prozent;
        bool felder;
        int groesse;
        double faktor;
    };
    // The size is the base of 10 times the percentage, halves to even: 105 gives 10.5 and so 10,
    // 115 gives 11.5 and so 12, 125 gives 12.5 and again 12. Each point above 10 adds 0.08 to the
    // factor, so 21 points give 0.88. A percentage of 0 or a switched-off field scale leaves 10.
    const Fall faelle[] = {
        {100, true, 10, 0.0}, {105, true, 10, 0.0},  {106, true, 11, 0.08}, {114, true, 11, 0.08},
        {115, true, 12, 0.16}, {125, true, 12, 0.16}, {144, true, 14, 0.32}, {173, true, 17, 0.56},
        {208, true, 21, 0.88}, {250, true, 25, 1.2},  {250, false, 10, 0.0}, {0, true, 10, 0.0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.prozent);
        lay().ContScalei = fall.prozent;
        lay().ContScaleFelder = fall.felder;
        const int g = TFontScaleCtrl::getFSize(0, 10, nullptr, true);
        EXPECT_EQ(g, fall.groesse);
        // Multiples of 0.08 have no exact binary form, so the factor is compared within a
        // tolerance.
        EXPECT_NEAR(TFontScaleCtrl::getAfaktor(g), fall.faktor, 1e-9);
    }
    // A base of 0: 10 for an edit, 9 otherwise; another source: 100 %.
    lay().ContScalei = 200;
    lay().ContScaleFelder = true;
    // At 200 percent source 0 doubles the default bases, 10 to 20 and 9 to 18, while source 7
    // ignores the percentage and returns the plain 9.
    EXPECT_EQ(TFontScaleCtrl::getFSize(0, 0, nullptr, true), 20);
    EXPECT_EQ(TFontScaleCtrl::getFSize(0, 0, nullptr, false), 18);
    EXPECT_EQ(TFontScaleCtrl::getFSize(7, 0, nullptr, false), 9);
}

// --- Font buttons --------------------------------------------------------------------------------

TEST_F(Skalierung, BiggerFromAllOffGives120AndScalesTheEntryPanelOnly)
{
    // The base must be 10 points for the sizes below to hold. The switches start off, so that the
    // click itself has to turn the entry fields on.
    lay().FontSize = 10;
    lay().ContScalei = 0;
    lay().ContScaleFelder = lay().ContScaleListe = lay().ContScaleAndere = false;
    lay().ContScaleSpeichern = true;
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    // The unscaled state, taken before the first click. It is the measure for the factor checks
    // and for the exact return to 100 percent at the end.
    const auto vorher = entwurf(f);
    const int eCallFont = f.eCall->font().pointSize();
    ASSERT_EQ(eCallFont, 10);

    // The stored 0 counts as 100, and one step multiplies by 1.2, giving 120. That makes 12 points
    // out of 10, and 12 points mean a factor of 0.16 on top of 1.
    QTest::mouseClick(f.btnSchriftgrossa, Qt::LeftButton);
    EXPECT_EQ(oSetups->getLayout()->ContScalei, 120);
    EXPECT_TRUE(oSetups->getLayout()->ContScaleFelder);
    // Size 12: factor 1.16 on tops and heights, cut; fonts rounded;
    // labels at least as large as their text.
    for (QWidget* w : std::initializer_list<QWidget*>{f.eCall, f.eRSTr1, f.ezeitT, f.leCall, f.lezeit, f.panelmulties,
                                                      f.leNummer}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // A control absent from the earlier state falls back to its present bounds; the check of
        // the top then fails as soon as that top is 7 or more, because 7 * 1.16 is already cut to
        // 8.
        const QRect alt = vorher.value(w->objectName(), {w->geometry(), 0}).first;
        // The font scale stretches the rows and leaves the columns alone: a top of 20 becomes 23.2
        // and is cut to 23, while the left edge stays.
        EXPECT_EQ(w->y(), int(std::trunc(alt.y() * 1.16)));
        EXPECT_EQ(w->x(), alt.x());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_GE(l->width(), l->sizeHint().width());
            EXPECT_GE(l->height(), l->sizeHint().height());
        } else {
            EXPECT_EQ(w->height(), int(std::trunc(alt.height() * 1.16)));
        }
    }
    EXPECT_EQ(f.eCall->font().pointSize(), 12);
    EXPECT_EQ(f.leCall->font().pointSize(), int(std::nearbyint(vorher[QStringLiteral("leCall")].second * 1.16)));
    // The button rows and the Enter hint keep their design.
    for (const QString& n : {QStringLiteral("btnCleara1"), QStringLiteral("lenter"), QStringLiteral("panelButtonsa")}) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_EQ(f.findChild<QWidget*>(n)->geometry(), vorher[n].first);
    }
    // The button row keeps its height, so the background panel grows by just what the entry panel
    // gains. Scaling the whole background instead would leave a gap below the buttons.
    EXPECT_EQ(f.panelObenUntergrund->height(), f.panelEingabe->height() + f.panelButtonsa->height());
    // The frame colour tells which way the zoom has gone: above 100 percent the bigger button is
    // marked and the smaller one is not.
    EXPECT_EQ(f.btnSchriftgrossa->hpnichtTransparentRahmenColor(), TColor(65280));
    EXPECT_EQ(f.btnSchriftkleinb->hpnichtTransparentRahmenColor(), TColor(0));

    // A further pass at the same scale does not compound.
    const auto einmal = entwurf(f);
    // The pass has to start from the remembered design and not from the present bounds. Otherwise
    // a top of 20, now at 23, would move on to 26.
    f.ScaleCont();
    EXPECT_EQ(unterschiede(entwurf(f), einmal), std::vector<std::string>{});

    // Back to 100 restores the design exactly.
    QTest::mouseClick(f.btnSchriftkleinb, Qt::LeftButton);
    // 120 divided by 1.2 is 100. Cut and rounded values cannot be divided back without loss, so an
    // exact match shows that the design values themselves were put back.
    EXPECT_EQ(oSetups->getLayout()->ContScalei, 100);
    EXPECT_EQ(unterschiede(entwurf(f), vorher), std::vector<std::string>{});
    EXPECT_EQ(f.btnSchriftgrossa->hpnichtTransparentRahmenColor(), TColor(0));
}

// At 105 percent the entry font works out at 10.5, which rounds to 10 and yields a factor of 0.
// The list and the other parts take the percentage directly and so do get 1.05.
TEST_F(Skalierung, At105TheEntryAreaStaysAndTheListAndOtherPartsTakeTheZoom)
{
    lay().ContScaleSpeichern = true;
    lay().ContScalei = 105;
    lay().ContScaleFelder = lay().ContScaleListe = lay().ContScaleAndere = true;
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    const int hoehe = f.eCall->height();
    f.ScaleCont();
    EXPECT_EQ(f.eCall->height(), hoehe);
    // With a factor of 0 the control must not even be recorded as changed.
    EXPECT_FALSE(f.FontScaleCtrl->getGeaendert(f.eCall));
    EXPECT_DOUBLE_EQ(f.BrowLogbuch->FScale, 1.05);
    EXPECT_DOUBLE_EQ(f.LEScaleAlle, 1.05);
    // Without the list switch the list stays at 1.
    lay().ContScaleListe = false;
    // The switches are read again by the next pass, which must put both scales back to 1 rather
    // than leave the last value standing.
    lay().ContScaleAndere = false;
    f.ScaleCont();
    EXPECT_DOUBLE_EQ(f.BrowLogbuch->FScale, 1.0);
    EXPECT_DOUBLE_EQ(f.LEScaleAlle, 1.0);
}

TEST_F(Skalierung, SmallerStepsEndAtTwoAndMarkTheSmallerButtons)
{
    lay().ContScaleSpeichern = true;
    lay().ContScaleFelder = true;
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    // Start and result of one step down, a division by 1.2: 100 gives 83.3 and so 83, 250 gives
    // 208.3 and so 208, 3 gives 2.5 and so 2. From 2 the result 1.67 is 2 again, which makes 2 the
    // lower end.
    for (auto [von, nach] : {std::pair{100, 83}, {3, 2}, {2, 2}, {250, 208}}) {
        SCOPED_TRACE(von);
        lay().ContScalei = von;
        QTest::mouseClick(f.btnSchriftkleina, Qt::LeftButton);
        EXPECT_EQ(oSetups->getLayout()->ContScalei, nach);
        // The mark depends on the percentage reached and not on the button pressed: 208 is still
        // above 100, so the smaller button stays unmarked.
        EXPECT_EQ(f.btnSchriftkleina->hpnichtTransparentRahmenColor(), nach < 100 ? TColor(65280) : TColor(0));
    }
    // The button of the second row takes the same step up, and 250 is no upper limit: 250 * 1.2 is
    // 300.
    lay().ContScalei = 250;
    QTest::mouseClick(f.btnSchriftgrossb, Qt::LeftButton);
    EXPECT_EQ(oSetups->getLayout()->ContScalei, 300);
}

TEST_F(Skalierung, SettingsButtonRunsTheDialogAndScalesAfterOk)
{
    lay().ContScaleSpeichern = true;
    lay().ContScalei = 144;
    lay().ContScaleFelder = false;
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    // The zoom is stored as 144 but the fields are switched off, so this is the unscaled height.
    // Switching them on gives 14 points and a factor of 1.32.
    const int hoehe = f.eCall->height();
    {
        // The operator switches the entry fields on and confirms.
        ModalTreiber t([](ThpForm& d) {
            // A cast to a reference throws if another dialog comes up, so the clicks cannot land
            // in a wrong form unnoticed.
            auto& dlg = dynamic_cast<TLEFontscaleForm&>(d);
            EXPECT_FALSE(dlg.cFelder->isChecked());
            // A check box reacts to clicks on its box and text, while a click without a position
            // goes to the middle of the widget, which may lie beside the text. Five pixels from
            // the left edge hit the box.
            QTest::mouseClick(dlg.cFelder, Qt::LeftButton, {}, QPoint(5, dlg.cFelder->height() / 2));
            QTest::mouseClick(dlg.btnEndexv4, Qt::LeftButton);
        });
        QTest::mouseClick(f.btnSchrifteinstellunga, Qt::LeftButton);
        EXPECT_EQ(t.laeufe, 1);
    }
    EXPECT_TRUE(oSetups->getLayout()->ContScaleFelder);
    EXPECT_EQ(f.eCall->height(), int(std::trunc(hoehe * 1.32)));
    {
        // Cancelled: nothing is applied.
        ModalTreiber t([](ThpForm& d) {
            QTest::mouseClick(dynamic_cast<TLEFontscaleForm&>(d).btnabbruchxv4, Qt::LeftButton);
        });
        // The percentage is changed behind the window's back. A pass run in spite of the cancel
        // would bring the height back to its unscaled value, so the unchanged height proves that
        // none ran.
        lay().ContScalei = 100;
        QTest::mouseClick(f.btnSchrifteinstellungb, Qt::LeftButton);
        EXPECT_EQ(t.laeufe, 1);
    }
    EXPECT_EQ(f.eCall->height(), int(std::trunc(hoehe * 1.32)));
}

// --- Layout pass and grid --------------------------------------------------------------------------

TEST_F(Skalierung, MarginsFollowThePanelHeightAndTheImportButtonsKeepTenPixels)
{
    // 138 dpi is a factor of 1.4375, which leaves fractions in most products and so brings the
    // rounding into play.
    for (int dpi : {96, 138}) {
        SCOPED_TRACE(dpi);
        setzeDpi(dpi);
        neuesLog(u'A');
        TContestLogStd& f = oeffne();
        ASSERT_FALSE(f.btnLDKDiplom->isHidden());
        // One pixel decides: a content panel higher than 800 scaled pixels gets the wide margins,
        // one of exactly 800 the narrow ones.
        for (int plus : {1, 0}) {
            SCOPED_TRACE(plus);
            // The content panel fills the client height.
            const int ziel = S(800, dpi) + plus;
            // The window is higher than its content panel by an amount not known here, so it is
            // resized by the difference still missing. The assertion below confirms that the
            // target was met.
            f.resize(f.width(), f.height() + ziel - f.pFormContlogStd->height());
            QCoreApplication::processEvents();
            ASSERT_EQ(f.pFormContlogStd->height(), ziel);
            const int H = f.pFormContlogStd->contentsRect().height();
            EXPECT_EQ(f.MenueBeenden->height(), S(20, dpi));
            EXPECT_EQ(f.MenueBeenden->y(), plus ? S(24, dpi) : S(5, dpi));
            // The panel follows the menu label: at 96 dpi it stands at 24 + 20 + 20 = 64 with the
            // wide margins and at 5 + 20 + 5 = 30 with the narrow ones.
            EXPECT_EQ(f.panelauswertung->y(), f.MenueBeenden->y() + S(20, dpi) + (plus ? S(20, dpi) : S(5, dpi)));
            EXPECT_EQ(f.panelContLog->y(), plus ? S(20, dpi) : S(5, dpi));
            EXPECT_EQ(f.panelContLog->height(), H - (plus ? S(40, dpi) : S(10, dpi)));
            // The foot is stacked from the bottom upwards, each control placed from the top of the
            // one below it. A wrong height low in the column therefore moves everything above.
            EXPECT_EQ(f.btnweitere->y(), H - f.btnweitere->height() - S(5, dpi));
            EXPECT_EQ(f.lCopyright->y(), f.btnweitere->y() - f.lCopyright->height() - S(10, dpi));
            EXPECT_EQ(f.btnadifimport->y(), f.lCopyright->y() - f.btnadifimport->height() - S(10, dpi));
            // This one gap is 10 device pixels on either screen, whereas the gaps below it are
            // scaled and measure 14 at 138 dpi.
            EXPECT_EQ(f.btnLDKDiplom->y() + f.btnLDKDiplom->height() + 10, f.btnadifimport->y());
            EXPECT_FALSE(f.inpform_resize);
            EXPECT_FALSE(f.allwindowlocked);
        }
        fenster.reset();
    }
}

// The grid positions at four screen scales, each at 100 % and 144 % font
// scale, in a window of 800 scaled pixels (not widened).
TEST_F(Skalierung, EntryControlsStandOnTheGridAtEveryScale)
{
    struct Platz {
        const char* name;
        int links, oben, breite;  // design units; breite 0: own width
    };
    // The divisions are whole-number ones: R / 2 is 8 and R / 3 is 5, so lezeit stands at 161 and
    // panelmulties at 90. Labels sit three pixels lower than the fields beside them.
    const Platz plaetze[] = {
        {"leCall", 1 * C, R + 6, 0},     {"eCall", 7 * C, R + 3, 10 * C},        {"eRSTr1", 50 * C, R + 3, 4 * C},
        {"lerstr", 45 * C, R + 6, 0},    {"lezeit", 1 * C, 9 * R + R / 2, 0},     {"ezeitT", 7 * C, 9 * R + R / 2 - 3, 10 * C},
        {"panelmulties", 19 * C, 5 * R + R / 3, 57 * C},
    };
    for (int prozent : {100, 120, 144, 250}) {
        // The scales become whole resolutions: 120 percent is 115.2 and so 115 dpi, 144 percent is
        // 138 and 250 percent is 240.
        const int dpi = int(std::lround(96.0 * prozent / 100.0));
        for (int zoom : {100, 144}) {
            SCOPED_TRACE(QStringLiteral("%1 %, zoom %2").arg(prozent).arg(zoom).toStdString());
            setzeDpi(dpi);
            lay().ContScaleSpeichern = true;
            lay().ContScaleFelder = true;
            lay().ContScalei = zoom;
            neuesLog(u'W');
            TContestLogStd& f = oeffne();
            breite(f, S(800, dpi));
            const double a = 1.0 + TFontScaleCtrl::getAfaktor(TFontScaleCtrl::getFSize(0, 10, nullptr, true));
            for (const Platz& p : plaetze) {
                SCOPED_TRACE(p.name);
                QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(p.name));
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->x(), S(p.links, dpi));
                // The order of rounding matters. lezeit at 161 gives 231 on 138 dpi, and 231 *
                // 1.32 is cut to 304; without the first rounding the result would be 305. Left
                // edges and widths take the screen scale alone.
                EXPECT_EQ(w->y(), int(std::trunc(S(p.oben, dpi) * a)));
                if (p.breite > 0) {
                    EXPECT_EQ(w->width(), S(p.breite, dpi));
                }
            }
            EXPECT_EQ(f.panelEingabe->height(), int(std::trunc(S(15 * R, dpi) * a)));
            fenster.reset();
        }
    }
}

TEST_F(Skalierung, WideWindowSpreadsTheEntryRowAndNarrowingGivesTheGridBack)
{
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    breite(f, 800);
    const QRect eCall = f.eCall->geometry();
    const QRect eRSTr2 = f.eRSTr2->geometry();
    const int leCallX = f.leCall->x();
    const int leCallB = f.leCall->width();
    ASSERT_EQ(eCall.x(), 7 * C);

    breite(f, 1600);
    // The panel width is set against the grid's own width: panelmulties starts at 19 * C and is 57
    // * C wide, and 20 remain beside it, 628 together. A panel of 1256 would give 2 and move eCall
    // from 56 to 112.
    const double faktor = double(f.panelEingabe->width()) / double(20 + 19 * C + 57 * C);
    ASSERT_GT(faktor, 1.0);
    EXPECT_EQ(f.eCall->x(), int(std::nearbyint(faktor * eCall.x())));
    EXPECT_EQ(f.eCall->width(), int(std::nearbyint(faktor * eCall.width())));
    EXPECT_EQ(f.eRSTr2->x(), int(std::nearbyint(faktor * eRSTr2.x())));
    // Labels move and keep their width.
    EXPECT_EQ(f.leCall->x(), int(std::nearbyint(faktor * leCallX)));
    EXPECT_EQ(f.leCall->width(), leCallB);
    EXPECT_EQ(f.checkboxmulti->x(), f.imgLegende_deu->x());
    // Growing again does not compound; narrowing gives the grid back.
    breite(f, 1601);
    breite(f, 1600);
    EXPECT_EQ(f.eCall->x(), int(std::nearbyint(faktor * eCall.x())));
    breite(f, 800);
    EXPECT_EQ(f.eCall->geometry(), eCall);
    EXPECT_EQ(f.eRSTr2->geometry(), eRSTr2);
}

TEST_F(Skalierung, MultiplierCellsStandInRowsAsSoonAsTheWindowShows)
{
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    // The comparison needs two cells; with fewer the indexing below would run past the end.
    ASSERT_GE(f.multiZellen.size(), 2);
    // Before the arranging timer: the cells flow left to right already.
    EXPECT_TRUE(f.timeranordnen->isActive());
    // The timer is still pending, so these places come from the pass made on showing the window.
    // The second cell starts no further left than the right edge of the first, and the content is
    // high enough for the last row.
    const QRect erste = f.multiZellen[0].platz;
    const QRect zweite = f.multiZellen[1].platz;
    const QRect letzte = f.multiZellen[f.multiZellen.size() - 1].platz;
    EXPECT_EQ(zweite.y(), erste.y());
    EXPECT_GT(zweite.x(), erste.x() + erste.width() - 1);
    EXPECT_LE(letzte.y() + letzte.height(), f.ScrollBoxMultiesInhalt->height());
}

// --- Painting lock ---------------------------------------------------------------------------------

TEST_F(Skalierung, EveryPassUnlocksPaintingAlsoWhenAnExceptionPasses)
{
    // The trace writer serves two ends: its lines show the order of locking and unlocking, and its
    // clock, asked for while a line is being written, is the place to raise an exception in the
    // middle of a pass.
    TSQLMonitorSchreiber schreiber;
    schreiber.anzeige = schreiber.sichtbar = true;
    bool werfen = false;
    schreiber.uhr = [&] {
        // The first line written while the content panel is locked fails.
        if (werfen && !schreiber.zeilen.isEmpty()
            && schreiber.zeilen.first().contains(QStringLiteral("Lockwindow pformcontestlogStd"))) {
            // Cleared before throwing, so that it fails once: lines written while the exception
            // unwinds the pass must not throw again, since that would end the program. It also
            // lets the test see that the throw took place.
            werfen = false;
            throw std::runtime_error("trace");
        }
        return QTime(12, 0);
    };
    oProgrammFkt->setSQLMonitorSchreiber(&schreiber);
    // Takes the writer out again however the test ends, also after a failed assertion. Being
    // declared later than the writer, it is destroyed earlier, so the program does not keep a
    // pointer to a dead object.
    struct Weg {
        ~Weg() { oProgrammFkt->setSQLMonitorSchreiber(nullptr); }
    } weg;
    neuesLog(u'W');
    TContestLogStd& f = oeffne();

    // A plain pass: locked once, unlocked before its closing line.
    schreiber.zeilen.clear();
    f.pFormContlogStdResize();
    QStringList zeilen = schreiber.zeilen;
    // The writer puts the newest line first. Turned round, the list runs in time order and index()
    // finds the earliest match.
    std::reverse(zeilen.begin(), zeilen.end());
    auto index = [&](const QString& s) {
        for (int i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].contains(s))
                return i;
        return -1;
    };
    // The leading "TScreenSS." is needed, because the name of the unlock call contains that of the
    // lock call and a shorter search text would match both.
    const int lock = index(QStringLiteral("TScreenSS.Lockwindow pformcontestlogStd"));
    const int unlock = index(QStringLiteral("TScreenSS.unLockwindow pformcontestlogStd"));
    ASSERT_GE(lock, 0);
    EXPECT_GT(unlock, lock);
    // A missing closing line gives -1 and fails here as well, just as a missing unlock line fails
    // the comparison above.
    EXPECT_LT(unlock, index(QStringLiteral("TContestLogStd.pFormContlogStdResize out")));
    EXPECT_TRUE(f.pFormContlogStd->updatesEnabled());

    // Failing inside the scale pass, run alone and from the layout pass.
    for (int lauf = 0; lauf < 2; ++lauf) {
        // Run 0 enters the scale pass directly, run 1 through the layout pass, where the exception
        // has to cross both on its way out.
        SCOPED_TRACE(lauf);
        werfen = true;
        if (lauf == 0) {
            EXPECT_THROW(f.ScaleCont(), std::runtime_error);
        } else {
            EXPECT_THROW(f.pFormContlogStdResize(), std::runtime_error);
        }
        EXPECT_FALSE(werfen);
        // With updates left disabled the panel would no longer repaint, so the lock has to be
        // released during unwinding, together with both flags.
        EXPECT_TRUE(f.pFormContlogStd->updatesEnabled());
        EXPECT_FALSE(f.allwindowlocked);
        EXPECT_FALSE(f.inpform_resize);
    }
}

// --- Pictures ----------------------------------------------------------------------------------------

TEST_F(Skalierung, PicturesAtFourScreenScalesAndTwoWidths)
{
    for (int groesse : {9, 12}) {
        lay().FontSize = groesse;
        for (int prozent : {100, 120, 144, 250}) {
            SCOPED_TRACE(prozent);
            const int dpi = int(std::lround(96.0 * prozent / 100.0));
            setzeDpi(dpi);
            neuesLog(u'W');
            TContestLogStd& f = oeffne();
            // The larger of the two is taken, so the window is at least 1000 by 700 scaled pixels
            // and does not fall below the size it opened with.
            f.resize(std::max(f.width(), S(1000, dpi)), std::max(f.height(), S(700, dpi)));
            QCoreApplication::processEvents();
            f.eCall->SetValue("QA1QRP");
            // As the arranging timer leaves the multiplier cells.
            f.timeranordnenTimer();
            bildOhneMaus(f, QStringLiteral("skalierung_%1_%2").arg(prozent).arg(groesse));
            fenster.reset();
        }
        // The loop above ended at 240 dpi; the widths that follow are plain pixels and need 96.
        setzeDpi(96);
        for (int w : {900, 1200, 1700}) {
            neuesLog(u'W');
            TContestLogStd& f = oeffne();
            breite(f, w);
            f.eCall->SetValue("QA1QRP");
            // As the arranging timer leaves the multiplier cells.
            f.timeranordnenTimer();
            // The Enter hint is whole at any width and font.
            EXPECT_LE(f.lenter->x() + f.lenter->width(), f.panelEingabe->width()) << w << " " << groesse;
            bildOhneMaus(f, QStringLiteral("breite_%1_%2").arg(w).arg(groesse));
            fenster.reset();
        }
        // A locator contest with the beam heading shown, at 100 % and at
        // the operator's zoom of 144 %.
        for (int zoom : {100, 144}) {
            lay().ContScaleSpeichern = true;
            lay().ContScaleFelder = true;
            lay().ContScalei = zoom;
            neuesLog(u'N');
            TContestLogStd& f = oeffne();
            f.eCall->SetValue("QA1QRP");
            // The heading is put in by hand. Text, size and visibility are set before the pass, so
            // that it works with the labels as they will be seen.
            f.lbeam->setText(QStringLiteral(" 123.4 °"));
            f.lbeam->adjustSize();
            f.lebeam->show();
            f.lbeam->show();
            f.ScaleCont();
            QCoreApplication::processEvents();
            // "Beam" stands under "QSO", its value under the serial.
            EXPECT_GE(f.lebeam->y(), f.leNummer->y() + f.leNummer->height());
            // The value may reach two pixels into the height of the serial label, which the text
            // label above may not do.
            EXPECT_GE(f.lbeam->y(), f.lNummer->y() + f.lNummer->height() - 2);
            EXPECT_GE(f.lebeam->width(), f.lebeam->sizeHint().width());
            EXPECT_GE(f.leNummer->width(), f.leNummer->sizeHint().width());
            f.timeranordnenTimer();
            bildOhneMaus(f, QStringLiteral("beam_%1_%2").arg(zoom).arg(groesse));
            fenster.reset();
        }
        // The operator's zoom at 144 %.
        lay().ContScaleSpeichern = true;
        lay().ContScaleFelder = true;
        lay().ContScalei = 144;
        neuesLog(u'W');
        TContestLogStd& f = oeffne();
        f.eCall->SetValue("QA1QRP");
        f.timeranordnenTimer();
        bildOhneMaus(f, QStringLiteral("zoom_144_%1").arg(groesse));
        fenster.reset();
        // The second font size starts the loop again with pictures meant to be without zoom, so
        // the percentage must not stay at 144.
        lay().ContScalei = 100;
    }
}

} // namespace
} // namespace melvok::contlogtest
