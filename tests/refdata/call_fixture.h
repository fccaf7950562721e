#pragma once
// Call-table fixture: a temporary data folder for every table group the
// call tables use, the SQLite connection list and the call table
// definitions, made and freed around each test.

#include "core/hooks.h"
#include "refdata/dbcall.h"
#include "refdata/dbcalldat.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace melvok::calltest {

// Folders of the settings pointing into the test folder.
class CallTestSetups : public SetupsView {
public:
    SetupDirsView dirs{};
    bool schnell = false;
    bool exists() const override { return true; }
    SetupDirsView getDirs() const override { return dirs; }
    bool datenbankenSchnellSchliessen() const override { return schnell; }
};

// Counts the statements SQLite runs on a connection.
struct CallSqlZaehler {
    int anzahl = 0;
    static int cb(unsigned typ, void* ctx, void*, void*)
    {
        if (typ == SQLITE_TRACE_STMT)
            ++static_cast<CallSqlZaehler*>(ctx)->anzahl;
        return 0;
    }
    void an(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &CallSqlZaehler::cb, this); }
    static void aus(sqlite3* db) { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
};

class CallDbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString ordner = dir.path() + QLatin1Char('/');
        for (auto& d : setups.dirs)
            d = ordner;
        installSetupsView(&setups);
        if (!oSQLiteDriverListe) {
            oSQLiteDriverListe = new ToSQLiteDriverListe;
            eigeneListe = true;
        }
        if (!oDatCall) {
            oDatCall = new ToDatCall;
            eigeneDefs = true;
        }
    }
    void TearDown() override
    {
        oSQLiteDriverListe->SchliesseConnections(false, false);
        if (eigeneDefs) {
            delete oDatCall;
            oDatCall = nullptr;
        }
        if (eigeneListe) {
            delete oSQLiteDriverListe;
            oSQLiteDriverListe = nullptr;
        }
        installSetupsView(nullptr);
    }
    SqlDb* daten() const { return oSQLiteDriverListe->connection(eTreiberTabDaten); }
    SqlDb* calls() const { return oSQLiteDriverListe->connection(eTreiberTabUserCalls); }

    // Adds a callbook or background-data record with a call and fields.
    static bool neuerEintrag(TdbCall& t, const QString& call, const QString& dok = {}, const QString& dig = {},
                             const QString& name = {})
    {
        t.Clear();
        t.SetCall(call);
        if (!dok.isEmpty())
            t.SetDOK(dok);
        if (!dig.isEmpty())
            t.SetDIG(dig);
        if (!name.isEmpty())
            t.SetName(name);
        return t.Add(eDBAddStd);
    }

    QTemporaryDir dir;
    CallTestSetups setups;
    bool eigeneListe = false;
    bool eigeneDefs = false;
};

} // namespace melvok::calltest
