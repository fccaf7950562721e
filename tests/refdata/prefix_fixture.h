/*
 * Gives each prefix test its own data folder, connection list, table definitions and prefix object
 * under a clock that stands still. The global objects are created once per test suite; SetUp()
 * then swaps in fresh ones and TearDown() puts the former pointers back. Tests describe rows as PZ
 * values and write them with schreibe(), which passes each through fuelle() into a table of the
 * wanted kind. PrefixSqlSammler can listen on a connection to show which statements ran.
 */
#pragma once
// Prefix-table fixture: a temporary data folder, the SQLite connection list,
// the prefix table definitions and the prefix object, a fixed clock, and
// helpers that write main, special and own rows.

#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "refdata/dbprefix.h"
#include "refdata/prefix.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace melvok::prefixtest {

class PrefixTestSetups : public SetupsView {
public:
    SetupDirsView dirs{};
    bool exists() const override { return true; }
    SetupDirsView getDirs() const override { return dirs; }
};

// Records every statement text SQLite prepares on a connection.
struct PrefixSqlSammler {
    QStringList texte;
    // The event comes when a statement starts to run, so one that runs twice is listed twice.
    // sqlite3_sql gives the text with its parameter marks, not the bound values.
    static int cb(unsigned typ, void* ctx, void* p, void*)
    {
        if (typ == SQLITE_TRACE_STMT) {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
            static_cast<PrefixSqlSammler*>(ctx)->texte << QString::fromUtf8(sql ? sql : "");
        }
        return 0;
    }
    // SQLite keeps the pointer to this collector, so aus() has to be called before the collector
    // goes out of scope.
    void an(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &PrefixSqlSammler::cb, this); }
    static void aus(sqlite3* db) { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
};

// One row as the tests describe it.
struct PZ {
    QString prefix;
    QString dxcc;
    QString menue = {};
    QString country = {};
    char vonChar = 0;
    std::int32_t seit = 0;
    std::int32_t bis = 0;
    QString wiePref = {};
    QString dxcc2 = {};
    std::int32_t dxcc2bis = 0;
    char sel = 0;
    char istPref = 'J';
    int adif = 0;
};

class PrefixDbFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        installCoreGlobals();
        installServicesGlobals();
        createGlobals();
    }
    static void TearDownTestSuite() { freeGlobals(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (auto& d : setups.dirs)
            d = dir.path() + QLatin1Char('/');
        installSetupsView(&setups);
        installUserDialogs(&dialoge);
        // Fresh objects for every test; whatever the start-up list made is
        // put back afterwards.
        vorherListe = oSQLiteDriverListe;
        // The former pointers are saved before they are overwritten; TearDown() could not restore
        // them otherwise.
        vorherDat = oDatPrefix;
        vorherPrefix = oPrefix;
        oSQLiteDriverListe = new ToSQLiteDriverListe;
        oDatPrefix = new ToDatPrefix;
        oPrefix = new ToPrefix;
        // A fixed moment keeps results that depend on the current date the same on every day the
        // tests run.
        uhr.setNowUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), QTimeZone::utc()));
        oDates->setClock(&uhr);
        installAuswahlDXCC({});
    }
    void TearDown() override
    {
        installAuswahlDXCC({});
        // The clock is a member of the fixture, so oDates must let go of it before the fixture is
        // destroyed.
        oDates->setClock(nullptr);
        delete oPrefix;
        oPrefix = vorherPrefix;
        // Connections are closed while the list still exists and before the temporary folder, a
        // member, is removed with the fixture.
        oSQLiteDriverListe->SchliesseConnections(false, false);
        delete oDatPrefix;
        oDatPrefix = vorherDat;
        delete oSQLiteDriverListe;
        oSQLiteDriverListe = vorherListe;
        installUserDialogs(nullptr);
        installSetupsView(nullptr);
    }

    static std::int32_t tag(int d, int m, int y) { return ToDates::DMYtoDate(d, m, y); }

    static void fuelle(TdbPrefix& t, const PZ& z)
    {
        // One table object serves all rows of a batch, so it is emptied first to keep values of
        // the previous row out.
        t.Clear();
        t.SetPrefix(z.prefix);
        t.SetDXCC(z.dxcc);
        t.SetMenue(z.menue);
        // An empty country is filled from the DXCC text: "DL" gives "Land DL".
        t.SetCountry(z.country.isEmpty() ? QStringLiteral("Land ") + z.dxcc : z.country);
        t.SetWAZ(QStringLiteral("14"));
        t.SetITU(QStringLiteral("28"));
        t.SetContinent(QStringLiteral("EU"));
        t.SetLoc(QStringLiteral("JO40"));
        // A 0 in the row stands for no character and is passed on as a null QChar.
        t.SetVonChar(z.vonChar ? QChar(z.vonChar) : QChar());
        t.SetSeit(z.seit);
        t.SetBis(z.bis);
        t.SetwiePref(z.wiePref);
        t.SetDXCC2(z.dxcc2);
        t.SetDXCC2Bis(z.dxcc2bis);
        t.SetSel(z.sel ? QChar(z.sel) : QChar());
        t.SetIstPref(QChar(z.istPref));
        t.SetADIFNr(z.adif);
        t.SetBemerk(QStringLiteral("Bem ") + z.prefix);
    }

    // Writes rows into a table of the kind (in one batch).
    static void schreibe(enumPrefix art, const QVector<PZ>& zeilen)
    {
        TdbPrefix t(art);
        ASSERT_TRUE(t.getDB() != nullptr);
        // The batch opened here is closed by EndCache() after the last row. A failed ASSERT leaves
        // only this helper, so the calling test runs on unless it checks for the failure.
        ASSERT_TRUE(t.StartCache(true, true));
        for (const auto& z : zeilen) {
            fuelle(t, z);
            ASSERT_TRUE(t.Add(eDBAddStd)) << z.prefix.toStdString();
        }
        ASSERT_TRUE(t.EndCache(true));
    }

    SqlDb* daten() const { return oSQLiteDriverListe->connection(eTreiberTabDaten); }
    SqlDb* user() const { return oSQLiteDriverListe->connection(eTreiberTabUserDaten); }

    QTemporaryDir dir;
    PrefixTestSetups setups;
    UserDialogs dialoge;
    FixedDateClock uhr;
    ToSQLiteDriverListe* vorherListe = nullptr;
    ToDatPrefix* vorherDat = nullptr;
    ToPrefix* vorherPrefix = nullptr;
};

} // namespace melvok::prefixtest
