// The progress window driven as its callers drive it: updates from a work
// loop, the Cancel button, the throughput chart on a clock the test moves.
#include "controls_fixture.h"

#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "ui/controls/fortschritt.h"
#include "ui/forms/formbauer.h"

#include "formstest.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace melvok {
namespace {

class FortschrittFixture : public ControlsFixture {
protected:
    void TearDown() override
    {
        if (oDates)
            oDates->setClock(nullptr);
        ControlsFixture::TearDown();
    }
    static void speichere(QWidget& f, const QString& name)
    {
        EXPECT_TRUE(f.grab().save(bilderOrdner() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    // Number of pixels of the chart's outline colour.
    static int blauePunkte(const QImage& bild)
    {
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                n += c.blue() > 200 && c.red() < 80 && c.green() < 80;
            }
        return n;
    }
};

TEST_F(FortschrittFixture, TheLowerLayersGetTheRealWindowAndItsPartsOnlyAfterExecute)
{
    std::unique_ptr<ProgressWindow> w = createProgressWindow();
    auto* ctrl = dynamic_cast<TFortschrittWinCtrl*>(w.get());
    ASSERT_NE(ctrl, nullptr);
    ctrl->Init(nullptr, QStringLiteral("Umwandlung"), QStringLiteral("Tabelle QSO"), 1000, false, false, false);
    EXPECT_EQ(ctrl->getProgressEinzeln(), nullptr);
    EXPECT_EQ(ctrl->getProgressGesamt(), nullptr);
    EXPECT_EQ(ctrl->GetLabelAnzEinzeln(), nullptr);
    EXPECT_EQ(ctrl->GetLabelAnzGesamt(), nullptr);
    // An update before Execute only keeps the new maximum.
    bool abbruch = false;
    ctrl->UpdateAnzeige(QString(), 5, abbruch, 2000);
    EXPECT_EQ(ctrl->ProgressmaxEinzeln, 2000);
    EXPECT_FALSE(abbruch);

    EXPECT_TRUE(ctrl->Execute());
    ASSERT_NE(ctrl->getProgressEinzeln(), nullptr);
    EXPECT_EQ(ctrl->getProgressEinzeln()->maximum(), 2000);
    EXPECT_EQ(ctrl->FortschrittWinForm->windowTitle(), QStringLiteral("Umwandlung"));
    EXPECT_TRUE(ctrl->FortschrittWinForm->isVisible());
    EXPECT_TRUE(ctrl->FortschrittWinForm->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(ctrl->FortschrittWinForm->windowFlags() & Qt::WindowCloseButtonHint);

    // A window closed by other means never leaves the controller dangling.
    ctrl->FortschrittWinForm->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ctrl->getProgressEinzeln(), nullptr);
    ctrl->UpdateAnzeige(QStringLiteral("weiter"), 10, abbruch, 0);
}

TEST_F(FortschrittFixture, UpdatesKeepWhatTheyAreNotGiven)
{
    TFortschrittWinCtrl ctrl;
    ctrl.InitMitGesamt(nullptr, QString(), QStringLiteral("Datei 1"), QStringLiteral("0 kB"),
                       QStringLiteral("Gesamt"), QStringLiteral("0 von 3"), 500, 3, false, false);
    ctrl.Execute();
    TFortschrittWinForm& f = *ctrl.FortschrittWinForm;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Fortschritt"));
    bool abbruch = true;
    ctrl.UpdateAnzeigeMitGesamt(QStringLiteral("Datei 2"), QStringLiteral("10 kB"), QString(), QStringLiteral("1 von 3"),
                                120, 1, abbruch, 0, 0);
    EXPECT_FALSE(abbruch);
    EXPECT_EQ(f.fortschritteinzeln->value(), 120);
    EXPECT_EQ(f.fortschrittgesamt->value(), 1);
    // Position 0 (a counter at its wrap), empty texts and maximum 0 change nothing.
    ctrl.UpdateAnzeigeMitGesamt(QString(), QString(), QString(), QString(), 0, 0, abbruch, 0, 0);
    EXPECT_EQ(f.fortschritteinzeln->value(), 120);
    EXPECT_EQ(f.fortschrittgesamt->value(), 1);
    EXPECT_EQ(f.fortschritteinzeln->maximum(), 500);
    EXPECT_EQ(f.fortschrittgesamt->maximum(), 3);
    EXPECT_EQ(f.lwaseinzeln->text(), QStringLiteral("Datei 2"));
    EXPECT_EQ(f.lanzeinzeln->text(), QStringLiteral("10 kB"));
    EXPECT_EQ(f.lwasgesamt->text(), QStringLiteral("Gesamt"));
    EXPECT_EQ(f.lanzgesamt->text(), QStringLiteral("1 von 3"));
    // A new maximum is taken at once, by the bar and the controller.
    ctrl.UpdateAnzeigeMitGesamt(QString(), QString(), QString(), QString(), 0, 2, abbruch, 800, 4);
    EXPECT_EQ(f.fortschritteinzeln->maximum(), 800);
    EXPECT_EQ(f.fortschrittgesamt->maximum(), 4);
    EXPECT_EQ(ctrl.ProgressmaxEinzeln, 800);
    EXPECT_EQ(ctrl.ProgressmaxGesamt, 4);
    EXPECT_EQ(ctrl.GetLabelAnzGesamt(), f.lanzgesamt);
    speichere(f, QStringLiteral("fortschritt_zwei_balken"));
}

TEST_F(FortschrittFixture, WithoutSecondBarAndChartTheWindowIs73Lower)
{
    struct Fall {
        bool gesamt, grafik;
        int hoehe;
    };
    for (const Fall& fall : {Fall{false, false, 166 - 73}, Fall{false, true, 166}, Fall{true, false, 166}}) {
        TFortschrittWinCtrl ctrl;
        if (fall.gesamt)
            ctrl.InitMitGesamt(nullptr, QString(), QStringLiteral("a"), QString(), QStringLiteral("b"), QString(), 10,
                               10, false, false);
        else
            ctrl.Init(nullptr, QString(), QStringLiteral("a"), 10, false, false, fall.grafik);
        ctrl.Execute();
        TFortschrittWinForm& f = *ctrl.FortschrittWinForm;
        EXPECT_EQ(f.height(), fall.hoehe) << fall.gesamt << fall.grafik;
        EXPECT_EQ(!f.fortschrittgesamt->isHidden(), fall.gesamt);
        EXPECT_EQ(!f.Image1->isHidden(), fall.grafik);
        EXPECT_TRUE(f.Button1->isHidden());
        // Nothing shown lies outside the window.
        for (QWidget* w : {static_cast<QWidget*>(f.lwaseinzeln), static_cast<QWidget*>(f.fortschritteinzeln),
                           static_cast<QWidget*>(f.lanzeinzeln)})
            EXPECT_TRUE(f.rect().contains(QRect(w->mapTo(&f, QPoint()), w->size()))) << w->objectName().toStdString();
    }
}

TEST_F(FortschrittFixture, AfterCancelEveryUpdateReportsIt)
{
    TFortschrittWinCtrl ctrl;
    ctrl.Init(nullptr, QString(), QStringLiteral("Neuberechnung"), 500, true, false, false);
    ctrl.Execute();
    TFortschrittWinForm& f = *ctrl.FortschrittWinForm;
    ASSERT_FALSE(f.Button1->isHidden());
    bool abbruch = false;
    ctrl.UpdateAnzeige(QString(), 10, abbruch, 0);
    EXPECT_FALSE(abbruch);
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    for (int i = 0; i < 3; ++i) {
        abbruch = false;
        ctrl.UpdateAnzeige(QString(), 20 + i, abbruch, 0);
        EXPECT_TRUE(abbruch) << i;
    }
    f.ResetAbbruch();
    ctrl.UpdateAnzeige(QString(), 30, abbruch, 0);
    EXPECT_FALSE(abbruch);
}

// The job runs beneath the window's pump, often with a write batch open on
// the tables it rewrites: of the user's input only the cancel button and
// Esc get through; a window the job itself opens meanwhile takes its input.
TEST_F(FortschrittFixture, WhileTheJobPumpsOnlyTheCancelButtonTakesInput)
{
    ThpForm haupt;
    haupt.setObjectName(QStringLiteral("Hauptfenster"));
    haupt.resize(300, 120);
    auto* knopf = erzeugeKomponente<QPushButton>(&haupt, nullptr, QStringLiteral("neu"), QRect(10, 10, 80, 25));
    knopf->setText(QStringLiteral("Neu"));
    auto* eingabe = erzeugeKomponente<QLineEdit>(&haupt, nullptr, QStringLiteral("eingabe"), QRect(10, 50, 120, 22));
    int klicks = 0, kuerzel = 0;
    QObject::connect(knopf, &QPushButton::clicked, [&] { ++klicks; });
    auto* aktion = new QAction(&haupt);
    aktion->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    aktion->setShortcutContext(Qt::ApplicationShortcut);
    haupt.addAction(aktion);
    QObject::connect(aktion, &QAction::triggered, [&] { ++kuerzel; });
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    eingabe->setFocus();

    TFortschrittWinCtrl ctrl;
    ctrl.Init(&haupt, QString(), QStringLiteral("Neuberechnung"), 500, true, false, false);
    ctrl.Execute();
    TFortschrittWinForm& f = *ctrl.FortschrittWinForm;
    // The operator turns to the main window while the job runs.
    haupt.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt));
    // One update of the job; the input arrives while it pumps.
    auto update = [&](const std::function<void()>& eingabeWaehrend) {
        bool abbruch = false;
        QMetaObject::invokeMethod(&haupt, eingabeWaehrend, Qt::QueuedConnection);
        ctrl.UpdateAnzeige(QString(), 10, abbruch, 0);
        return abbruch;
    };

    EXPECT_FALSE(update([&] { QTest::mouseClick(knopf, Qt::LeftButton); }));
    EXPECT_FALSE(update([&] { QTest::keyClicks(eingabe, QStringLiteral("ab")); }));
    EXPECT_FALSE(update([&] { QTest::keyClick(eingabe, Qt::Key_N, Qt::ControlModifier); }));
    EXPECT_FALSE(update([&] { QTest::mouseDClick(knopf, Qt::LeftButton); }));
    // The window manager's close box of the main window.
    EXPECT_FALSE(update([&] {
        QCloseEvent zu;
        QCoreApplication::sendEvent(haupt.windowHandle(), &zu);
    }));
    EXPECT_TRUE(haupt.isVisible());
    EXPECT_EQ(klicks, 0);
    EXPECT_EQ(kuerzel, 0);
    EXPECT_EQ(eingabe->text(), QString());

    // A message the job shows while it runs is answered as usual.
    ThpForm meldung;
    meldung.resize(160, 80);
    auto* ok = erzeugeKomponente<QPushButton>(&meldung, nullptr, QStringLiteral("ok"), QRect(40, 40, 80, 25));
    ok->setText(QStringLiteral("OK"));
    setzeModalResult(&meldung, ok, mrOk);
    int antwort = -1;
    {
        ModalTreiber treiber([&](ThpForm&) { QTest::mouseClick(ok, Qt::LeftButton); });
        EXPECT_FALSE(update([&] { antwort = meldung.ShowTransparentModal(&haupt); }));
        EXPECT_FALSE(treiber.zeitUeberschritten);
    }
    EXPECT_EQ(antwort, mrOk);

    // The cancel button, and Esc wherever the focus is, ask for the cancel;
    // the same update reports it.
    EXPECT_TRUE(update([&] { QTest::mouseClick(f.Button1, Qt::LeftButton); }));
    f.ResetAbbruch();
    EXPECT_TRUE(update([&] { QTest::keyClick(eingabe, Qt::Key_Escape); }));
    f.ResetAbbruch();
    // So does the progress window's close box; the window stays.
    EXPECT_TRUE(update([&] {
        QCloseEvent zu;
        QCoreApplication::sendEvent(f.windowHandle(), &zu);
    }));
    ASSERT_TRUE(ctrl.FortschrittWinForm);
    EXPECT_TRUE(f.isVisible());
    f.ResetAbbruch();
    EXPECT_FALSE(update([] {}));

    // Once the job is done the main window takes input again.
    ctrl.FortschrittWinForm->close();
    haupt.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt));
    QTest::mouseClick(knopf, Qt::LeftButton);
    QTest::keyClicks(eingabe, QStringLiteral("ab"));
    QTest::keyClick(eingabe, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(klicks, 1);
    EXPECT_EQ(kuerzel, 1);
    EXPECT_EQ(eingabe->text(), QStringLiteral("ab"));
}

TEST_F(FortschrittFixture, TheChartDrawsTheThroughputOnTheDatesClock)
{
    FixedDateClock uhr(QDate(2026, 3, 1), QTime(12, 0, 0), QTimeZone::utc());
    oDates->setClock(&uhr);
    TFortschrittWinCtrl ctrl;
    ctrl.Init(nullptr, QString(), QStringLiteral("Zählung"), 1000, false, false, true);
    ctrl.Execute();
    TFortschrittWinForm& f = *ctrl.FortschrittWinForm;
    EXPECT_EQ(f.Image1->width(), 369 - 68); // the bar's width less the text label's
    bool abbruch = false;
    ctrl.UpdateAnzeige(QString(), 0, abbruch, 0); // starts the chart
    EXPECT_EQ(f.imgx, 1);
    EXPECT_EQ(blauePunkte(f.Image1->Picture), 0);
    for (int pos = 100; pos <= 600; pos += 100) {
        uhr.advanceMs(500);
        ctrl.UpdateAnzeige(QString(), pos, abbruch, 0);
    }
    // 100 positions every 500 ms: 200 a second.
    EXPECT_EQ(f.Label1->text(), QStringLiteral("200 QSOs pro sec"));
    EXPECT_EQ(f.imgx, int(std::nearbyint(600.0 * (f.Image1->width() - 2) / 1000)));
    EXPECT_GT(blauePunkte(f.Image1->Picture), 20);
    // Updates closer than 10 ms apart leave the chart alone.
    const int x = f.imgx;
    uhr.advanceMs(5);
    ctrl.UpdateAnzeige(QString(), 900, abbruch, 0);
    EXPECT_EQ(f.imgx, x);
    speichere(f, QStringLiteral("fortschritt_ein_balken_grafik"));
}

// Without a maximum the chart has no scale: it draws nothing and does not fail.
TEST_F(FortschrittFixture, AChartWithoutMaximumDrawsNothing)
{
    FixedDateClock uhr(QDate(2026, 3, 1), QTime(12, 0, 0), QTimeZone::utc());
    oDates->setClock(&uhr);
    TFortschrittWinCtrl ctrl;
    ctrl.Init(nullptr, QString(), QStringLiteral("Zählung"), 0, false, false, true);
    ctrl.Execute();
    TFortschrittWinForm& f = *ctrl.FortschrittWinForm;
    bool abbruch = false;
    ctrl.UpdateAnzeige(QString(), 0, abbruch, 0);
    const QImage vorher = f.Image1->Picture;
    for (int pos = 10; pos <= 30; pos += 10) {
        uhr.advanceMs(500);
        ctrl.UpdateAnzeige(QString(), pos, abbruch, 0);
    }
    EXPECT_EQ(f.Image1->Picture, vorher);
    EXPECT_EQ(f.imgx, 1);
    EXPECT_TRUE(f.Label1->text().isEmpty());
}

} // namespace
} // namespace melvok
