#pragma once
// Test fixture of the set-up controller: the start-up list up to the contest
// model, a fresh settings object per test whose folders (data, contest,
// temp) and the working folder are one temporary folder, a main prefix row
// for the own call, the module object's header and supplement tables and
// contest definition, and a scripted window that shows the records it is
// given and hands them back changed.

#include "aufzeichnendedialoge.h"
#include "contest/contest_globals.h"
#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "globals_setzen.h"
#include "refdata/dbprefix.h"
#include "refdata/refdata_globals.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "setup_ordner.h"
#include "shell/eingcontctrl.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace melvok::shelltest {

// What the scripted window does in one run.
struct FensterSkript {
    int modalResult = 6;
    // Runs inside the modal run (a button of the window).
    std::function<void(TEingContStdCtrl&)> imLauf;
    std::function<void(TEingContStdCtrlRec&)> aendern;
    std::function<void(TEingContStdCtrlZusatzRec&)> aendernZusatz;
    // What the window was given.
    TEingContStdCtrlRec gezeigt;
    TEingContStdCtrlZusatzRec gezeigtZusatz;
    int laeufe = 0;
    int fuellungen = 0;
};

// Shows the records, and hands back what it showed with the script's
// changes, as the real window reads its controls back.
class SkriptFenster : public TEingContStdAnsicht {
public:
    SkriptFenster(FensterSkript& s, TEingContStdCtrl& ctrl) : m_s(s), m_ctrl(ctrl) {}
    void DatenInForm(const TEingContStdCtrlRec& r) override
    {
        m_s.gezeigt = r;
        ++m_s.fuellungen;
    }
    void DatenInFormZusatz(const TEingContStdCtrlZusatzRec& r) override { m_s.gezeigtZusatz = r; }
    int ShowTransparentModal() override
    {
        ++m_s.laeufe;
        if (m_s.imLauf)
            m_s.imLauf(m_ctrl);
        return m_s.modalResult;
    }
    void DatenAusForm(TEingContStdCtrlRec& r) override
    {
        r = m_s.gezeigt;
        if (m_s.aendern)
            m_s.aendern(r);
    }
    void DatenAusFormZusatz(TEingContStdCtrlZusatzRec& r) override
    {
        r = m_s.gezeigtZusatz;
        if (m_s.aendernZusatz)
            m_s.aendernZusatz(r);
    }

private:
    FensterSkript& m_s;
    TEingContStdCtrl& m_ctrl;
};

class EingContTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals, installRefdataGlobals,
            installContestGlobals
        });
    }
    static void TearDownTestSuite() { freeGlobals(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ordner = dir.path() + QLatin1Char('/');
        freigebeSetups();
        erzeugeSetups();
        testsupport::setupOrdner(ordner, {DirDaten, DirEinstellungen, DirContest, DirTemp, DirImport});
        oSetups->GlobCall_ = "DL1ABC";
        ToSetupEigDaten eig = *oSetups->getEigDaten();
        eig.EigLoc = "JN68AB";
        eig.VDOK = "U 12";
        eig.VOrt = "94032 Passau";
        oSetups->setEigDaten(eig);
        setIsamPathPrefix(ordner);
        installUserDialogs(&meldungen);
        UTCAutomatisch = false;
        UTCVersatzStunden = -2;
        // Summer in Berlin: the computer's clock is two hours ahead of UTC.
        uhr = std::make_unique<FixedDateClock>(QDate(2025, 6, 14), QTime(12, 0), QTimeZone("Europe/Berlin"));
        oDates->setClock(uhr.get());
        installEingContStdForm([this](TEingContStdCtrl& ctrl, std::uint8_t, bool) {
            return std::make_unique<SkriptFenster>(skript, ctrl);
        });

        // The own call's entity.
        TdbPrefix t(ePrefix, eTreiberSQLite);
        ASSERT_NE(t.getDB(), nullptr);
        t.Clear();
        t.SetPrefix(QStringLiteral("DL"));
        t.SetDXCC(QStringLiteral("DL"));
        t.SetCountry(QStringLiteral("Deutschland"));
        t.SetContinent(QStringLiteral("EU"));
        t.SetWAZ(QStringLiteral("14"));
        t.SetITU(QStringLiteral("28"));
        t.SetIstPref(QLatin1Char('J'));
        ASSERT_TRUE(t.Add(eDBAddStd));

        kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
        kopfZus = std::make_unique<TdbContest>(eContestKopfZus, 0, eTreiberSQLite);
        ASSERT_NE(kopf->getDB(), nullptr);
        ASSERT_NE(kopfZus->getDB(), nullptr);
    }
    void TearDown() override
    {
        installEingContStdForm({});
        kopf.reset();
        kopfZus.reset();
        oSQLiteDriverListe->SchliesseConnections(false, false);
        oDates->setClock(nullptr);
        installUserDialogs(nullptr);
        setIsamPathPrefix(QString());
    }

    // The module object's run for a new log (wie 0) or for log nr (wie 1):
    // the definition filled as the module object fills it, then the set-up
    // run through the module object's entry.
    bool lauf(char16_t typ, std::uint8_t wie, std::int32_t nr = 0, bool beimEnde = false)
    {
        if (wie != 0) {
            EXPECT_TRUE(kopf->FindeNr(nr));
            if (!kopfZus->FindeNr(nr))
                kopfZus->Clear();
        }
        {
            // As the module object: a failed header write of the fill is
            // the set-up window's to say.
            const TDBFehlerSammlung kopfSchreiben;
            oContestFkt->InitContestRec(rec, *kopf, typ, wie != 0, wie);
        }
        dbRef = 0;
        return eingContStdAusfuehren(typ, wie, beimEnde, *kopf, *kopfZus, rec, dbRef, startMitLive);
    }
    // A new log of the contest, stored through one run; its number.
    std::int32_t neuesLog(char16_t typ)
    {
        skript.modalResult = 6;
        EXPECT_FALSE(lauf(typ, 0));
        return gespeicherterKopf(-1).Nummer;
    }
    // The stored header of log nr (-1: the last one), read from the table.
    static TContestKopf gespeicherterKopf(std::int32_t nr)
    {
        TdbContest t(eContestKopf, 0, eTreiberSQLite);
        TContestKopf k{};
        const bool da = nr < 0 ? t.Letzte(t.getHauptKeyNr(), eDBLimit1) : t.FindeNr(nr);
        if (da)
            t.getRecKopf(k);
        return k;
    }
    // The stored header of log nr changed by aendern, as an older version
    // or another program may have left it; false where it is not stored.
    static bool aendereKopf(std::int32_t nr, const std::function<void(TContestKopf&)>& aendern)
    {
        TdbContest t(eContestKopf, 0, eTreiberSQLite);
        if (!t.FindeNr(nr))
            return false;
        TContestKopf k{};
        t.getRecKopf(k);
        aendern(k);
        t.setRec(k);
        return t.Change(eDBChangeStd);
    }
    static bool zusatzDa(std::int32_t nr, TContestKopfZus* zus = nullptr)
    {
        TdbContest t(eContestKopfZus, 0, eTreiberSQLite);
        const bool da = t.FindeNr(nr);
        if (da && zus)
            t.getRecKopfZus(*zus);
        return da;
    }
    static int kopfZeilen()
    {
        TdbContest t(eContestKopf, 0, eTreiberSQLite);
        return t.Zaehle({}, QStringLiteral("*"));
    }

    QTemporaryDir dir;
    QString ordner;
    testsupport::AufzeichnendeDialoge meldungen;
    std::unique_ptr<FixedDateClock> uhr;
    FensterSkript skript;
    std::unique_ptr<TdbContest> kopf;
    std::unique_ptr<TdbContest> kopfZus;
    TContestRec rec{};
    std::int32_t dbRef = 0;
    std::uint8_t startMitLive = 0;
};

} // namespace melvok::shelltest
