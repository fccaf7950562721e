#pragma once
// Test fixture of the contest log window: every library's global objects as
// the program makes them (the log window's included), a temporary folder as
// working, data and contest folder with the SQLite tables in it, a fixed UTC
// clock, a log header of a real contest made current in the module object,
// and a helper that opens the log window on it without the modal loop.

#include "contest/contest_globals.h"
#include "contest/definitions/contestcodes.h"
#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/contestlog_globals.h"
#include "contestlog/window/contlogstd.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "services/screen/screenoop.h"
#include "aufzeichnendedialoge.h"
#include "formstest.h"
#include "globals_setzen.h"
#include "bilder_ordner.h"
#include "logbook/logbook_globals.h"
#include "refdata/dbprefix.h"
#include "refdata/refdata_globals.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "setup_ordner.h"
#include "shell/modulcontest.h"
#include "shell/shell_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "storage/table/dbfkt.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/hpedit.h"
#include "ui/forms/forms_globals.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"
#include "ui/forms/winskal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace melvok::contlogtest {

// A desktop of a given height (the window's zoom check reads it).
struct TestDesktop : TWinskalQtUmgebung {
    int hoehe = 1080;
    int DesktopWidth() const override { return 1920; }
    int DesktopHeight() const override { return hoehe; }
};

// The storage driver's database errors (its plain message box) are
// recorded instead of shown: a test that meets one fails at its end rather
// than waiting on a window. Every other request goes on to the program's
// message windows, which the tests drive or answer from a script.
struct DBMeldungenDialoge : WeitergebendeDialoge {
    // The recorded messages in order.
    QStringList texte;
    void showMessage(const QString& t) override { texte << t; }
    void leeren() { texte.clear(); }
};

class ContLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ordner = dir.path() + QLatin1Char('/');
        altOrdner = QDir::currentPath();
        QDir::setCurrent(dir.path());
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals, installRefdataGlobals,
            installLogbookGlobals, installContestGlobals, installFormsGlobals, installControlsGlobals,
            installShellGlobals, installContestlogGlobals
        });
        installiereSchriftErsatz();
        dbMeldungen.setWeiter(&userDialogs());
        installUserDialogs(&dbMeldungen);
        desktop = std::make_shared<TestDesktop>();
        delete oWinskal;
        oWinskal = new ToWinskal(desktop);
        const_cast<ToSetupLayout*>(oSetups->getLayout())->FontSize = 9;
        testsupport::alleSetupOrdner(ordner);
        setIsamPathPrefix(ordner);
        ASSERT_TRUE(oDBFkt->Initialisiere_Datenbanken());
        oSetups->GlobCall_ = "DL1ABC";
        ToSetupEigDaten eig = *oSetups->getEigDaten();
        eig.EigLoc = "JN68AB";
        oSetups->setEigDaten(eig);
        UTCAutomatisch = false;
        UTCVersatzStunden = 0;
        stelleUhr(QDate(2025, 6, 14), QTime(8, 0));

        // The own call's entity and one for the calls worked.
        TdbPrefix t(ePrefix, eTreiberSQLite);
        ASSERT_NE(t.getDB(), nullptr);
        for (auto [p, d, c] : {std::tuple{"DL", "DL", "EU"}, std::tuple{"QA", "QA", "EU"}}) {
            t.Clear();
            t.SetPrefix(QString::fromLatin1(p));
            t.SetDXCC(QString::fromLatin1(d));
            t.SetContinent(QString::fromLatin1(c));
            t.SetIstPref(QLatin1Char('J'));
            ASSERT_TRUE(t.Add(eDBAddStd));
        }
        oModulContestFkt->ErzeugeKopfTabellen();
    }

    void TearDown() override
    {
        fenster.reset();
        // A test that expects a database message reads and clears them.
        EXPECT_TRUE(dbMeldungen.texte.isEmpty())
            << "database message: " << dbMeldungen.texte.join(QLatin1Char('\n')).toStdString();
        installModalRunner({});
        installAntwortGeber(nullptr);
        oDates->setClock(nullptr);
        oModulContestFkt->FreigebenKopfTabellen();
        QString offen;
        oDBFkt->Schliesse_Datenbanken(offen);
        freeGlobals();
        setIsamPathPrefix(QString());
        QDir::setCurrent(altOrdner);
    }

    void stelleUhr(QDate d, QTime t)
    {
        uhr = std::make_unique<FixedDateClock>(d, t, QTimeZone::utc());
        oDates->setClock(uhr.get());
    }

    // A log of contest typ (category teilnahmeart), made current in the
    // module object; change adjusts the header before it is stored. A
    // failure is fatal: callers wrap it in ASSERT_NO_FATAL_FAILURE.
    std::int32_t neuesLog(char16_t typ, std::uint8_t teilnahmeart = 0,
                          const std::function<void(TContestKopf&)>& change = {},
                          const std::function<void(TContestKopfZus&)>& changeZus = {})
    {
        std::int32_t nr = 0;
        legeLogAn(nr, typ, teilnahmeart, change, changeZus);
        return nr;
    }

    void legeLogAn(std::int32_t& nr, char16_t typ, std::uint8_t teilnahmeart,
                   const std::function<void(TContestKopf&)>& change,
                   const std::function<void(TContestKopfZus&)>& changeZus)
    {
        TdbContest& kopf = *oModulContestFkt->aktdbContestKopf;
        kopf.Clear();
        TContestKopf k{};
        kopf.getRecKopf(k);
        k.typ = char(typ);
        k.Name = "Testlog";
        k.Teilnahmeart = teilnahmeart;
        // The usual set-up: the sent report fixed, the received one typed.
        k.RSTs_vorgeben = 0;
        k.RSTr_vorgeben = 1;
        if (change)
            change(k);
        kopf.setRec(k);
        ASSERT_TRUE(kopf.Add(eDBAddStd));
        kopf.getRecKopf(k);
        TdbContest& zus = *oModulContestFkt->aktdbContestKopfZus;
        zus.Clear();
        TContestKopfZus z{};
        zus.getRecKopfZus(z);
        z.Nummer = k.Nummer;
        if (changeZus)
            changeZus(z);
        zus.setRec(z);
        ASSERT_TRUE(zus.Add(eDBAddStd));
        TContestRec rec{};
        ASSERT_TRUE(kopf.FindeNr(k.Nummer));
        oContestFkt->InitContestRec(rec, kopf, typ, true, 1);
        oModulContestFkt->SetAktContest(k.Nummer, rec);
        nr = k.Nummer;
    }

    // A QSO stored directly in log nr.
    void speichereQSO(std::int32_t nr, const QString& call, char band, const QString& mode, std::int32_t lfd,
                      std::int32_t nrAufBand, std::uint16_t nrAufMode)
    {
        TdbContest& kopf = *oModulContestFkt->aktdbContestKopf;
        TdbContest q(kopf.GetQSOTyp(), nr, eTreiberSQLite);
        q.Clear();
        q.setclCALL(call);
        q.setclBandcode(band);
        q.setclMode(mode);
        q.setcllfdNummer(lfd);
        q.setclNrAufBand(nrAufBand);
        q.setclNrAufMode(nrAufMode);
        q.setclDatum(oDates->TodayUTC());
        q.setclZeit(8 * 3600);
        q.setclMulti(QStringLiteral("x"));
        q.setclmulti2(QStringLiteral("x"));
        ASSERT_TRUE(q.Add(eDBAddStd));
    }

    // The window on the current log, created as the module object creates
    // it; shown without the modal loop when zeigen is set.
    TContestLogStd& oeffne(bool zeigen = true)
    {
        fenster = TContestLogStd::initDirekt(nullptr, 0);
        fenster->timerzeit->stop();
        if (zeigen) {
            fenster->show();
            QCoreApplication::processEvents();
            fenster->timerzeit->stop();
        }
        return *fenster;
    }

    // A Bayern-Ost log whose QSOs need only a call and a DOK (both reports
    // fixed, date and time from the clock), open in its window, active and
    // with its clock still: what the tests of a save on a full disk type into.
    TContestLogStd& oeffneCallUndDokLog()
    {
        neuesLog(u'U', 1, [](TContestKopf& k) {
            k.RSTr_vorgeben = 0;
            k.DatumAuto = 1;
            k.ZeitAuto = 1;
        });
        TContestLogStd& f = oeffne();
        f.timerzeitTimer(nullptr);
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }

    static QString text(ThpEdit* e)
    {
        QString s;
        e->GetValue(s);
        return s;
    }

    // The window's picture at font size 9 or 12.
    void bild(TContestLogStd& f, const QString& name)
    {
        const QString pfad = testsupport::fensterBilderOrdner(QStringLiteral("contestlog")) + QLatin1Char('/') + name
                             + QStringLiteral(".png");
        EXPECT_TRUE(f.grab().save(pfad));
    }

    QTemporaryDir dir;
    QString ordner;
    QString altOrdner;
    DBMeldungenDialoge dbMeldungen;
    std::unique_ptr<FixedDateClock> uhr;
    std::unique_ptr<TContestLogStd> fenster;
    std::shared_ptr<TestDesktop> desktop;
};

} // namespace melvok::contlogtest
