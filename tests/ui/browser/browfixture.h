#pragma once
// A contest log's QSO table on the table layer (hrowID, CALL, WKD,
// QSO_DATE, TIME_ON, NAME and the record image) with keys on CALL, on
// date and time, on WKD and on NAME,CALL; filled straight through SQL. A
// record browser over it in a window of its own, set up as a list
// controller sets it up.

#include "aufzeichnendedialoge.h"
#include "bilder_ordner.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "services/screen/screenoop.h"
#include "globals_setzen.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "storage/table/datbase.h"
#include "storage/table/dbbase.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/mausgrids.h"
#include "ui/forms/forms_globals.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace melvok::browtest {

#pragma pack(push, 1)
struct TBrowQso {
    std::int32_t Nr;
    std::uint8_t CallLen;
    char Call[12];
    std::uint8_t WkdLen;
    char Wkd[12];
    std::int32_t Datum;
    std::int32_t Zeit;
    std::uint8_t NameLen;
    char Name[60];
};
#pragma pack(pop)
static_assert(sizeof(TBrowQso) == 99);

inline void browQsoZuordnen(char*, TSqliteFelder&, bool, TSqLiteDriver&) {}

class ToDatBrowQso : public ToDatBase {
public:
    std::uint8_t oeffne(TdbTreiber*& local, const QString& ordner)
    {
        ToKeys keys;
        keys.add(12, true, QStringLiteral("CALL"));
        keys.add(8, true, QStringLiteral("QSO_DATE,TIME_ON"));
        keys.add(12, true, QStringLiteral("WKD"));
        keys.add(50, true, QStringLiteral("NAME,CALL"));
        const QStringList spalten{QStringLiteral("CALL:string[12]:KEY"), QStringLiteral("WKD:string[12]:KEY"),
                                  QStringLiteral("QSO_DATE:longint:KEY"), QStringLiteral("TIME_ON:longint:KEY"),
                                  QStringLiteral("NAME:string[60]:KEY"), QStringLiteral("Rec:BLOB:")};
        TdbTreiber* geteilt = nullptr;
        return initTreiber(eTreiberSQLite, geteilt, int(sizeof(TBrowQso)), int(sizeof(TBrowQso)),
                           QStringLiteral("XVLK0001"), ordner + QStringLiteral("XVLK0001"), 4, nullptr, false,
                           eTreiberTabUserContest, eTreiberKonvertNo, spalten, browQsoZuordnen, local, nullptr, &keys,
                           nullptr);
    }
};

class TdbBrowQso : public TdbBase {
public:
    TdbBrowQso() : TdbBase(eTreiberSQLite) {}
    TdbTreiber* getDB() override
    {
        return TreiberLocal && TreiberLocal->trCheckTreiberTyp(eTreiberSQLite) ? TreiberLocal : nullptr;
    }
    void reload_(bool, bool, bool) override {}
};

// The rows of the test log: call, worked call, date, time, name.
struct BrowZeile {
    QString call, wkd;
    int datum = 20250101;
    int zeit = 0;
    QString name;
};

// Calls DL0000 .. in a shuffled order of adding, so that the call order is
// not the order of the row ids.
inline QVector<BrowZeile> browZeilen(int n)
{
    QVector<BrowZeile> r;
    r.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int k = int((qint64(i) * 7919) % n);
        BrowZeile z;
        z.call = QStringLiteral("DL%1").arg(k, 6, 10, QLatin1Char('0'));
        z.wkd = k % 10 == 0 ? QStringLiteral("ON%1").arg(k, 6, 10, QLatin1Char('0')) : z.call;
        z.datum = 20250101 + i / 1000;
        z.zeit = (i * 13) % 86400;
        z.name = k % 3 == 0 ? QStringLiteral("Anna") : QStringLiteral("Bernd");
        r << z;
    }
    return r;
}

inline bool browFuellen(SqlDb& db, const QVector<BrowZeile>& zeilen)
{
    if (!db.begin())
        return false;
    for (const auto& z : zeilen) {
        TBrowQso rec{};
        if (db.exec(QStringLiteral("INSERT INTO XVLK0001 (CALL,WKD,QSO_DATE,TIME_ON,NAME,Rec) VALUES (?,?,?,?,?,?)"),
                    {z.call, z.wkd, z.datum, z.zeit, z.name,
                     QByteArray(reinterpret_cast<const char*>(&rec), sizeof rec)})
            != 1) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

// Every statement text SQLite runs on a connection, as prepared.
struct BrowSqlSpur {
    QStringList texte;
    static int cb(unsigned typ, void* ctx, void* p, void* x)
    {
        if (typ == SQLITE_TRACE_STMT) {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
            static_cast<BrowSqlSpur*>(ctx)->texte << QString::fromUtf8(sql ? sql : static_cast<const char*>(x));
        }
        return 0;
    }
    void an(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &BrowSqlSpur::cb, this); }
    static void aus(sqlite3* db) { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
};

// The globals a list needs, a temporary data folder and the log table.
class BrowBasis {
public:
    void starte()
    {
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals, installFormsGlobals,
            installControlsGlobals
        });
        installiereSchriftErsatz();
        installUserDialogs(&meldungen);
        ordner = dir.path() + QLatin1Char('/');
        tab = std::make_unique<TdbBrowQso>();
        ASSERT_EQ(def.oeffne(tab->TreiberLocal, ordner), eOeffnenNeu);
    }
    void beende()
    {
        tab.reset();
        installUserDialogs(nullptr);
        freeGlobals();
    }
    SqlDb& db() { return *tab->TreiberLocal->SqLiteTreiber->connection(); }
    // The row ids in the order of key 1 (CALL, then the row id).
    QVector<qint64> ordnung(const QString& order = QStringLiteral("CALL,hrowID"), const QString& where = QString())
    {
        QVector<SqlZeile> rows;
        db().rows(QStringLiteral("select hrowID from XVLK0001 ") + where + QStringLiteral(" ORDER BY ") + order, {},
                  rows);
        QVector<qint64> r;
        for (const auto& z : rows)
            r << z.value(0).toLongLong();
        return r;
    }

    QTemporaryDir dir;
    QString ordner;
    testsupport::AufzeichnendeDialoge meldungen; // what the data layer shows the user
    ToDatBrowQso def;
    std::unique_ptr<TdbBrowQso> tab;
};

// The three sort entries a list controller offers: Call, Datum, Worked.
inline void browDreiSortierungen(ThpBrow* brow)
{
    brow->FOnInitSortList = [brow]() {
        brow->Sortlistitemsclear();
        brow->SortlistItemsadd(QStringLiteral("Call"), QString());
        brow->SortlistItemsadd(QStringLiteral("Datum"), QString());
        brow->SortlistItemsadd(QStringLiteral("Worked"), QString());
    };
}

// A browser in a window, with the owner's handlers a list controller
// binds: three sort entries (Call, Datum, Worked) and a header per key.
class BrowFenster {
public:
    explicit BrowFenster(TdbBase* tabelle, int breite = 480, int hoehe = 260) : m_tabelle(tabelle)
    {
        host.resize(breite, hoehe);
        brow = new ThpBrow(&host);
        brow->setObjectName(QStringLiteral("Brow"));
        brow->setGeometry(0, 0, breite, hoehe);
        browDreiSortierungen(brow);
        brow->FOnSortList2Key = [this](int i, TKeyStr& lo, TKeyStr& hi) {
            lo = browKeyStr(low);
            hi = browKeyStr(high);
            return i >= 0 && i < 3 ? i + 1 : 0;
        };
        brow->FOnSetHeaderFooter = [this]() {
            ++headerAufrufe;
            TCol2key c2k{};
            c2k[0] = 1; // Call
            c2k[1] = 2; // Datum
            TbrFormat fmt{};
            brow->SetHeaderFooter(header, QStringLiteral("Fuss"), c2k, fmt, felder);
        };
        // Widths as an owner gives them: wide enough for the values.
        brow->FOnBrowColWidthsEx = [this](int spalte, const QString&) {
            static const int zeichen[] = {0, 10, 10, 7, 8, 16};
            return brow->brzBreite() * (spalte >= 1 && spalte <= 5 ? zeichen[spalte] : 8);
        };
        brow->FOnCalcFields = [](TBrowDBDaten& d) {
            d.setCalcValue(QStringLiteral("Info"), d.fieldValue(QStringLiteral("CALL")).toString()
                                                       + QStringLiteral("/") + d.fieldValue(QStringLiteral("NAME")).toString());
        };
    }
    bool init(std::uint16_t key = 1)
    {
        const bool ok = brow->InitBrowser(1, m_tabelle, key, nullptr, false, browKeyStr(low), browKeyStr(high), true,
                                          nullptr, false, false, true, false);
        brow->InitAnsichtDirekt({ebrLayoutLang}, ebrLayoutLang);
        return ok;
    }
    void zeigen()
    {
        host.show();
        (void)QTest::qWaitForWindowExposed(&host);
    }
    ThpMouseDBGrid* grid() const { return brow->BrowDBGridCtrl->DBControl; }
    TBrowDBDaten* daten() const { return brow->BrowDBGridCtrl->GetDataSet(); }
    qint64 ref() const
    {
        qint64 r = 0;
        brow->GetRef(r);
        return r;
    }
    // The timers of the bar and the scroll coalescing have run.
    static void timerLaufen(int ms = 0)
    {
        QTest::qWait(ms);
        QCoreApplication::processEvents();
    }

    QWidget host;
    ThpBrow* brow = nullptr;
    QString header = QStringLiteral("Call;Datum;Zeit;Name;Info");
    QString felder = QStringLiteral("Call:CALL;Datum:QSO_DATE;Zeit:TIME_ON;Name:NAME");
    QString low, high;
    int headerAufrufe = 0;

private:
    TdbBase* m_tabelle;
};

inline QString browBilderOrdner() { return testsupport::fensterBilderOrdner(QStringLiteral("browser")); }

} // namespace melvok::browtest
