#pragma once
// Fixture of the log window's save road and keys: every library's globals
// up to the log window, a temporary data folder, one log of a given contest
// type made current in the module object, the window made on it (not shown
// modally), a fixed clock and scripted answers for the message dialogs.

#include "../../shell/shell_fixture.h"
#include "../log_helfer.h"

#include "bilder_ordner.h"
#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/contestlog_globals.h"
#include "contestlog/window/contlogstd.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"

#include <QTimeZone>
#include "formstest.h"

#include <QApplication>
#include <QFont>
#include <QTest>

#include <functional>
#include <memory>

namespace melvok::contestlogtest {

class FensterSpeichernTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        installContestlogGlobals();
        createGlobals();
        antworten = std::make_unique<SkriptAntworten>();
        einPraefix();
    }
    void TearDown() override
    {
        fenster.reset();
        antworten.reset();
        if (oDates)
            oDates->setClock(nullptr);
        uhr.reset();
        ShellTest::TearDown();
    }

    // Log of type typ (category teilnahmeart) made current; the window
    // opened on it at 12:34:00 UTC on 13.12.2026. live: date and time from
    // the clock, else typed. change adjusts the header before it is stored.
    void oeffne(char typ, bool live = true, std::uint8_t teilnahmeart = 0,
                const std::function<void(TContestKopf&)>& change = {})
    {
        // Live logging: date and time come from the clock.
        qint64 ref = 0;
        {
            TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
            kopf.Clear();
            kopf.neuRecContestKopf.typ = typ;
            kopf.neuRecContestKopf.Name = QStringLiteral("Testlog");
            kopf.neuRecContestKopf.DatumAuto = live ? 1 : 0;
            kopf.neuRecContestKopf.ZeitAuto = live ? 1 : 0;
            kopf.neuRecContestKopf.Teilnahmeart = teilnahmeart;
            if (change)
                change(kopf.neuRecContestKopf);
            ASSERT_TRUE(kopf.Add(eDBAddStd));
            ref = kopf.getWorkRefNr();
        }
        TXVModulContestFkt& m = *oModulContestFkt;
        m.ErzeugeKopfTabellen();
        ASSERT_TRUE(m.aktdbContestKopf->reloadRef(ref));
        oContestFkt->InitContestRec(m.AktContestRec, *m.aktdbContestKopf, char16_t(typ), false, 1);
        m.SetAktContest(m.aktKopfNummer(), m.AktContestRec);
        uhr = std::make_unique<FixedDateClock>(QDate(2026, 12, 13), QTime(12, 34, 0), QTimeZone::utc());
        oDates->setClock(uhr.get());
        fenster = TContestLogStd::initDirekt(nullptr, 0);
        fenster->resize(1200, 800);
        fenster->show();
        QApplication::processEvents();
    }
    // The QSOs of the log as stored.
    int anzahlQSOs()
    {
        return offeneQSOTabelle()->Zaehle({}, QStringLiteral("*"));
    }
    void tippe(QWidget* w, const QString& text)
    {
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    // The window's picture at the font size it was opened with.
    void bild(const QString& name)
    {
        const int pt = oSetups ? oSetups->getLayout()->FontSize : 0;
        EXPECT_TRUE(fenster->grab().save(testsupport::fensterBilderOrdner(QStringLiteral("contestlog")) + QLatin1Char('/')
                                         + name + QStringLiteral("_") + QString::number(pt) + QStringLiteral(".png")));
    }
    // The font size of the windows opened from now on.
    static void schriftgroesse(int pt) { const_cast<ToSetupLayout*>(oSetups->getLayout())->FontSize = pt; }

    std::unique_ptr<SkriptAntworten> antworten;
    std::unique_ptr<FixedDateClock> uhr;
    std::unique_ptr<TContestLogStd> fenster;
};

} // namespace melvok::contestlogtest
