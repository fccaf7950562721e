/*
 * Opens a small SQLite table through the real driver layer and lets tests write, read back and
 * inspect its rows. A record built by qso() is copied into the driver's buffer, and the driver
 * calls qsoZuordnen to turn that image into column values and to take the row number back. Table
 * handles and raw SQL from db() work on the connection list held in a global pointer, so handles
 * have to go before the connections are closed.
 */
#pragma once
// A QSO-like test table on the table layer: keys Call,Datum,Zeit, the
// autokey "Nummer AUTOKEY" and Datum,Zeit; a fixed record image stored in
// "Rec". Plus a fixture with a temporary folder, the connection list and a
// statement recorder on the connection.

#include "aufzeichnendedialoge.h"
#include "core/hooks.h"
#include "core/text/cp1252.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/datbase.h"
#include "storage/table/dbbase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace melvok::testqso {

#pragma pack(push, 1)
// Packed, because the whole struct is copied bytewise to and from the driver's buffer:
// 4+1+12+4+4+1+40 = 66 bytes with no padding. Each text has its length in a byte in front of it
// and no terminating zero.
struct TQsoTestRec {
    std::int32_t Nummer;
    std::uint8_t CallLen;
    char Call[12];
    std::int32_t Datum;
    std::int32_t Zeit;
    std::uint8_t BemLen;
    char Bem[40];
};
#pragma pack(pop)
static_assert(sizeof(TQsoTestRec) == 66);

inline void setzeText(std::uint8_t& len, char* feld, int cap, const QString& s)
{
    // The cut is made after the conversion, so cap counts bytes; cp1252 has one byte per
    // character, so no character is split. A call of 15 characters is stored as its first 12 with
    // len 12. cap must not exceed 255, or the length byte would wrap.
    const QByteArray b = toCp1252(s).left(cap);
    len = std::uint8_t(b.size());
    // Clearing the rest of the field makes equal texts give equal record images, whatever the
    // field held before.
    std::memset(feld, 0, size_t(cap));
    std::memcpy(feld, b.constData(), size_t(b.size()));
}

inline QString liesText(std::uint8_t len, const char* feld) { return fromCp1252(feld, len); }

inline TQsoTestRec qso(const QString& call, int datum, int zeit, const QString& bem = {})
{
    TQsoTestRec r{};
    setzeText(r.CallLen, r.Call, 12, call);
    r.Datum = datum;
    r.Zeit = zeit;
    setzeText(r.BemLen, r.Bem, 40, bem);
    return r;
}

inline void qsoZuordnen(char* buf, TSqliteFelder& f, bool inBuffer, TSqLiteDriver&)
{
    auto* r = reinterpret_cast<TQsoTestRec*>(buf);
    if (inBuffer) {
        // On the way into the buffer only the number is taken from its column; the other members
        // stay as the buffer has them.
        r->Nummer = f.getWert(QStringLiteral("Nummer")).toInt();
        return;
    }
    // Numbers are handed over as decimal text. Bem has no column of its own and is kept only
    // within the record image.
    f.SetWert(QStringLiteral("Nummer"), QString::number(r->Nummer));
    f.SetWert(QStringLiteral("Call"), liesText(r->CallLen, r->Call));
    f.SetWert(QStringLiteral("Datum"), QString::number(r->Datum));
    f.SetWert(QStringLiteral("Zeit"), QString::number(r->Zeit));
}

class ToDatQsoTest : public ToDatBase {
public:
    // The names before the first colon must match those that qsoZuordnen reads and sets.
    QStringList spalten{QStringLiteral("Nummer:longint:KEY"), QStringLiteral("Call:string[12]:KEY"),
                        QStringLiteral("Datum:longint:KEY"), QStringLiteral("Zeit:longint:KEY"),
                        QStringLiteral("Rec:BLOB:")};
    // Folder and name are joined without a separator, so ordner must end in a slash. The opened
    // driver comes back through local.
    std::uint8_t oeffne(TdbTreiber*& local, const QString& ordner, const QString& name = QStringLiteral("XVLK0001"),
                        enumTreiberTabelleGruppe gruppe = eTreiberTabUserContest)
    {
        ToKeys keys;
        keys.add(20, true, QStringLiteral("Call,Datum,Zeit"));
        keys.add(6, false, QStringLiteral("Nummer AUTOKEY"));
        keys.add(12, true, QStringLiteral("Datum,Zeit"));
        TdbTreiber* geteilt = nullptr;
        return initTreiber(eTreiberSQLite, geteilt, int(sizeof(TQsoTestRec)), int(sizeof(TQsoTestRec)), name,
                           ordner + name, 3, nullptr, false, gruppe, eTreiberKonvertNo, spalten, qsoZuordnen, local,
                           nullptr, &keys, nullptr);
    }
};

class TdbQsoTest : public TdbBase {
public:
    TdbQsoTest() : TdbBase(eTreiberSQLite) {}
    TQsoTestRec IRec{};
    TQsoTestRec NeuRec{};
    TdbTreiber* getDB() override
    {
        // Null until a driver has been opened, and also for a driver of another type.
        return TreiberLocal && TreiberLocal->trCheckTreiberTyp(eTreiberSQLite) ? TreiberLocal : nullptr;
    }
    void reload_(bool updateNeuRec, bool, bool erzwingen) override
    {
        char* p = getPRec(erzwingen);
        // Without a current record IRec and NeuRec keep their old contents.
        if (!p)
            return;
        std::memcpy(&IRec, p, sizeof IRec);
        if (updateNeuRec)
            NeuRec = IRec;
    }
    // Needs an opened table, since TreiberLocal is not checked; add and change rely on this too.
    TSqLiteDriver& drv() { return *TreiberLocal->SqLiteTreiber; }
    bool add(const TQsoTestRec& r)
    {
        // The driver stores what its record buffer holds, so the image has to be there before
        // AddPrim runs.
        std::memcpy(drv().getPRec(false), &r, sizeof r);
        return AddPrim(eDBAddStd, 0);
    }
    bool change(const TQsoTestRec& r, enumDBChangeTyp art = eDBChangeStd)
    {
        std::memcpy(drv().getPRec(false), &r, sizeof r);
        return ChangePrim(art, 0);
    }
    QString call() const { return liesText(IRec.CallLen, IRec.Call); }
};

// Records every statement SQLite runs on a connection (the text as
// prepared, before any value is bound) and counts COMMITs.
struct SqlRecorder {
    QStringList texte;
    static int cb(unsigned typ, void* ctx, void* p, void* x)
    {
        auto* self = static_cast<SqlRecorder*>(ctx);
        if (typ == SQLITE_TRACE_STMT) {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
            self->texte << QString::fromUtf8(sql ? sql : static_cast<const char*>(x));
        }
        return 0;
    }
    // SQLite keeps the pointer to this recorder, so aus() must be called before the recorder is
    // destroyed if the connection lives on. A connection has one trace callback; a second recorder
    // replaces the first.
    void an(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &SqlRecorder::cb, this); }
    static void aus(sqlite3* db) { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
    int zaehle(const QString& anfang) const
    {
        int n = 0;
        // Compares the start of the text without trimming: "commit" counts for "COMMIT", but a
        // statement with a leading blank does not.
        for (const auto& t : texte)
            if (t.startsWith(anfang, Qt::CaseInsensitive))
                ++n;
        return n;
    }
};

class SqliteFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ordner = dir.path() + QLatin1Char('/');
        // An existing global list is used as it is; eigeneListe makes TearDown delete only a list
        // created here.
        if (!oSQLiteDriverListe) {
            oSQLiteDriverListe = new ToSQLiteDriverListe;
            eigeneListe = true;
        }
        sammler.jaNeinAntwort = true;
        installUserDialogs(&sammler);
    }
    void TearDown() override
    {
        // The handle goes first, while its connection is still open. The dialogs are removed last,
        // so messages from closing still reach sammler.
        tab.reset();
        oSQLiteDriverListe->SchliesseConnections(false, false);
        if (eigeneListe) {
            delete oSQLiteDriverListe;
            oSQLiteDriverListe = nullptr;
        }
        installUserDialogs(nullptr);
    }
    TdbQsoTest& oeffne(const QString& name = QStringLiteral("XVLK0001"))
    {
        tab = std::make_unique<TdbQsoTest>();
        // Expects the table to be newly created; use neueTabelle for a further handle, as it
        // ignores the open's result. The returned reference ends with the next change of tab.
        EXPECT_EQ(def.oeffne(tab->TreiberLocal, ordner, name), eOeffnenNeu);
        return *tab;
    }
    std::unique_ptr<TdbQsoTest> neueTabelle(const QString& name = QStringLiteral("XVLK0001"))
    {
        auto t = std::make_unique<TdbQsoTest>();
        def.oeffne(t->TreiberLocal, ordner, name);
        return t;
    }
    SqlDb* db() const { return oSQLiteDriverListe->connection(eTreiberTabUserContest); }
    // The QSO table made anew by `deklaration` with its indexes, and `tab` a
    // handle opened after that, as a driver that meets the table first
    // (call under ASSERT_NO_FATAL_FAILURE).
    void neuDeklariert(const QString& deklaration)
    {
        tab.reset();
        oSQLiteDriverListe->SchliesseConnections(false, false);
        {
            // Opening a handle brings back the connection that db() needs after the close above.
            // The inner block destroys it before the connections are closed again.
            auto alt = neueTabelle();
            ASSERT_GE(db()->exec(QStringLiteral("DROP TABLE XVLK0001")), 0);
            ASSERT_GE(db()->exec(deklaration), 0);
            ASSERT_TRUE(alt->drv().ErstelleIndexe());
        }
        oSQLiteDriverListe->SchliesseConnections(false, false);
        tab = neueTabelle();
    }
    // The stored row `id` and the same values written plainly into a row
    // of its own, each as its text (and the record image, when given):
    // every column holds the same kind and value (typeof, quote) in both
    // (call under ASSERT_NO_FATAL_FAILURE).
    void wieSchlichtGeschrieben(qint64 id, const QString& call, const QString& datum, const QString& zeit,
                                const QByteArray* rec = nullptr)
    {
        const QString spalten = rec ? QStringLiteral("Call,Datum,Zeit,Rec") : QStringLiteral("Call,Datum,Zeit");
        QVariantList werte{call, datum, zeit};
        if (rec)
            werte << *rec;
        ASSERT_EQ(db()->exec(QStringLiteral("INSERT INTO XVLK0001(%1) VALUES(?,?,?%2)")
                                 .arg(spalten, rec ? QStringLiteral(",?") : QString()),
                             werte),
                  1);
        // Read directly after the insert, before another one can change it.
        const qint64 plain = db()->lastInsertRowId();
        QString abfrage = QStringLiteral("SELECT typeof(Call),quote(Call),typeof(Datum),quote(Datum),"
                                         "typeof(Zeit),quote(Zeit)");
        if (rec)
            abfrage += QStringLiteral(",typeof(Rec),quote(Rec)");
        // The comparison yields 0 for the stored row and 1 for the plain one, so z[0] is always
        // row id and z[1] its counterpart.
        abfrage += QStringLiteral(" FROM XVLK0001 WHERE hrowID IN (?,?) ORDER BY hrowID=?");
        QVector<SqlZeile> z;
        ASSERT_TRUE(db()->rows(abfrage, {id, plain, plain}, z));
        ASSERT_EQ(z.size(), 2);
        // Columns come in pairs of typeof and quote, so c / 2 names the value: c = 5 gives 2,
        // Zeit.
        for (int c = 0; c < z[0].size(); ++c)
            EXPECT_EQ(z[0][c].toString().toStdString(), z[1][c].toString().toStdString()) << "column " << c / 2;
    }
    // Adds n QSOs with calls C0000.. in reverse order of adding.
    void fuelle(TdbQsoTest& t, int n)
    {
        ASSERT_TRUE(t.StartCache(true, true));
        // With n = 3 the calls are C0002, C0001, C0000 at Zeit 0, 1, 2, so order by call and order
        // by time are opposite. Four digits keep text order equal to number order up to n = 10000.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(t.add(qso(QStringLiteral("C%1").arg(n - 1 - i, 4, 10, QLatin1Char('0')), 20240101, i)));
        ASSERT_TRUE(t.EndCache(true));
    }

    // Declared first and so destroyed last: the folder outlives the other members.
    QTemporaryDir dir;
    QString ordner;
    bool eigeneListe = false;
    testsupport::AufzeichnendeDialoge sammler; // the messages the data layer shows
    ToDatQsoTest def;
    std::unique_ptr<TdbQsoTest> tab;
};

} // namespace melvok::testqso
