// Legacy record files of the logbook family, written with the record-file
// engine through the key builders, converted into SQLite on the first open.

#include "logbook_fixture.h"

#include "core/text/keystr.h"
#include "logbook/datqso.h"
#include "logbook/dbqso.h"
#include "logbook/lbfeldalt.h"
#include "logbook/qsokeys.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/recordfile/driver/ifdcodes.h"
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/recordfile/driver/isamerror.h"

#include <QDir>
#include <QFile>

namespace melvok::logbooktest {
namespace {

// Fixture for the legacy formats: the base fixture is set up first, then the record-file engine is
// started, and TearDown undoes this in reverse. The helpers altQSO and schreibeAlt produce
// predictable old records, so a test can recompute what a converted row must contain.
class KonvertierungTest : public LogbookFixture {
protected:
    void SetUp() override
    {
        LogbookFixture::SetUp();
        setIsamPathPrefix(QString());
        // The engine is process-wide state, so it is started only if it is not already running. If
        // the start fails, the ASSERT leaves SetUp, and GoogleTest then skips the test body but
        // still calls TearDown.
        if (!IFDEngineStarted()) {
            ASSERT_TRUE(IFDEngineStart(2, 160, 32));
        }
        // Error dumps go into the test's own folder; the base SetUp must therefore have run before
        // this line.
        ifdStack().SetErrorFileName(ordner + QStringLiteral("IFDErr.Dmp"));
        // The legacy files are written here: the engine may create them.
        SetDefaultYesNoRequest([](const QString&, IFDUserMsgType) { return true; });
    }
    void TearDown() override
    {
        // The force flag is raised only around the stop and lowered again afterwards, so the next
        // test does not start with it set. The question handler and the error environment are
        // global too and are reset before the base class cleans up.
        IFDSetForceStop(true);
        QString name;
        IFDEngineStop(name);
        IFDSetForceStop(false);
        SetDefaultYesNoRequest(DefaultYesNoRequest);
        ifdStack().InitErrorEnv();
        LogbookFixture::TearDown();
    }

    // Builds record i purely from its index, so the same call gives the expected value when
    // reading back. Days rise by one per record, so key order by date and time equals index order.
    // The call repeats every ten records: i = 3 and i = 13 both give DL3ABC.
    static TLogBuchA2000 altQSO(int i)
    {
        TLogBuchA2000 a{};
        a.amCall = QStringLiteral("DL%1ABC").arg(i % 10);
        a.amDatum = 738000 + i;
        // The modulo keeps the value below 86400, the seconds in a day. Record 249 gets 249 * 61 =
        // 15189, so the 250 records used here never wrap.
        a.amUTCf = (i * 61) % 86400;
        SchreibeReal48(a.amFreq1_r48, 14.0 + i / 1000.0);
        a.amMode = i % 2 ? "CW" : "SSB";
        // Every third record, starting with 0, is 'N'; the others are 'Y'.
        a.amQSL_r = i % 3 ? 'Y' : 'N';
        a.amDXCC = "DL";
        return a;
    }
    // Writes n legacy QSOs into the project's legacy record file and closes
    // it completely, so the files are all on disk.
    void schreibeAlt(TdbProject* p, int n)
    {
        {
            // The inner block ends the life of q before the driver is closed below. An ASSERT in
            // this helper returns only from the helper, so the calling test still checks for the
            // file itself.
            TdbQSO q(p, eQSOLA2000, eDBFlushNein, QString(), eTreiberIsam, true);
            ASSERT_NE(q.getDB(), nullptr);
            for (int i = 0; i < n; ++i) {
                q.Clear();
                q.setRec(altQSO(i));
                ASSERT_TRUE(q.Add(eDBAddStd)) << i;
            }
        }
        TdbTreiber* lokal = nullptr;
        // Closes the driver held by oDatQSO, not just one user of it. The check that follows
        // proves that the shared slot is empty, so the next open with SQLite cannot pick up the
        // still open record-file driver.
        oDatQSO->Close(p, qsoSet(eQSOLA2000), true, lokal, eTreiberIsam, false);
        ASSERT_EQ(oDatQSO->dbTreiberLogbuchA2000Xv, nullptr);
    }
    static bool gibt(const QString& f) { return QFile::exists(f); }
};

TEST_F(KonvertierungTest, LegacyLogbookArrivesWholeAndMovesAway)
{
    auto p = projekt(5, QStringLiteral("ORVALIS"));
    {
        TLLogbuch l = p->getLL_();
        // The project names its legacy file by base name; the engine adds .DAT and .IX, as the
        // checks on disk show.
        l.ImportDatei = QStringLiteral("ALTLOG");
        p->setLL(l);
    }
    const int n = 250;
    schreibeAlt(p.get(), n);
    ASSERT_TRUE(gibt(ordner + QStringLiteral("ALTLOG.DAT")));

    {
        // Same table kind as written above, but requested with the SQLite driver: this open is
        // what triggers the conversion, and wurdeKonvertiert reports 1 for it.
        TdbQSO q(p.get(), eQSOLA2000, eDBFlushNein, QString(), eTreiberSQLite, false);
        EXPECT_EQ(q.wurdeKonvertiert(), 1);
        EXPECT_EQ(q.UsedRecs(), n);
        // Every record arrives, byte for byte, in the order of key 1.
        int gelesen = 0;
        // Key 1 is date followed by time. As altQSO gives record i the day 738000 + i, the walk
        // must return the records as 0, 1, 2 and so on, which lets gelesen serve as the index.
        bool da = q.Erste(1, eDBLimitAll);
        while (da) {
            const TLogBuchA2000 a = altQSO(gelesen);
            // Compares the whole record rather than chosen fields, so a shifted offset or a
            // changed fill byte anywhere in it shows up.
            EXPECT_EQ(0, std::memcmp(&q.iRecA2000, &a, sizeof a)) << gelesen;
            ++gelesen;
            da = q.Naechste(true, true);
        }
        // Needed besides the loop: a walk that stops early would pass all comparisons made so far.
        EXPECT_EQ(gelesen, n);
    }
    // Moved only after the committed copy.
    EXPECT_FALSE(gibt(ordner + QStringLiteral("ALTLOG.DAT")));
    EXPECT_TRUE(gibt(ordner + QStringLiteral("XVOLD/ALTLOG.DAT")));
    EXPECT_TRUE(gibt(ordner + QStringLiteral("XVOLD/ALTLOG.IX")));

    // A second open converts nothing and keeps the rows.
    TdbQSO q2(p.get(), eQSOLA2000, eDBFlushNein, QString(), eTreiberSQLite, false);
    // The first open moved the source file away. An unchanged count shows that the rows were not
    // copied a second time, which would give 500.
    EXPECT_NE(q2.wurdeKonvertiert(), 1);
    EXPECT_EQ(q2.UsedRecs(), n);
}

TEST_F(KonvertierungTest, LabelLogbookOfTheNeighbouringReleaseIsFoundAndMapped)
{
    auto p = projekt(6, QStringLiteral("FREMD"));
    {
        TLLogbuch l = p->getLL_();
        // Clears all label blocks first, so that only the two set below define columns and nothing
        // preset by the project remains.
        for (int i = 0; i < kMaxDBBlock; ++i)
            l.DBBlock[i] = DBFeld{};
        l.DBBlock[0].s = "NAME";
        l.DBBlock[0].anz = 20;
        l.DBBlock[1].s = "ORT";
        l.DBBlock[1].anz = 20;
        // The table's columns follow the global columns 1, 2, ...
        l.DatumNr = 1;
        l.RufZNr = 2;
        p->setLL(l);
    }
    const int n = 120;
    {
        // Writes through the record-file driver under the current name; the block ends before the
        // driver is closed, and both come before the rename.
        TdbQSO q(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberIsam, true);
        ASSERT_NE(q.getDB(), nullptr);
        for (int i = 0; i < n; ++i) {
            q.Clear();
            ASSERT_TRUE(q.Logbuch_SetQSOStr(1, QStringLiteral("Name %1").arg(i)));
            ASSERT_TRUE(q.Logbuch_SetQSOStr(2, QStringLiteral("Ort %1").arg(i)));
            ASSERT_TRUE(q.Add(eDBAddStd)) << i;
        }
    }
    TdbTreiber* lokal = nullptr;
    oDatQSO->Close(p.get(), qsoSet(eQSOLXV3), true, lokal, eTreiberIsam, false);
    // The file carries the neighbouring release's name.
    const QString alt = QStringLiteral("LB6") + QString::number(p->autore()).rightJustified(5, QLatin1Char('0'));
    // The project number is padded to five digits, so project 1 gives LB600001, renamed to
    // LB700001. The pattern needs the leading zero: from 10000 on nothing would be replaced, and
    // the ASSERT_NE below would stop the test.
    QString neu = alt;
    neu.replace(QLatin1String("LB60"), QLatin1String("LB70"));
    ASSERT_NE(alt, neu);
    // Data and index file must be renamed together, since they form one table.
    for (const char* ext : {".DAT", ".IX"})
        ASSERT_TRUE(QFile::rename(ordner + alt + QLatin1String(ext), ordner + neu + QLatin1String(ext))) << ext;

    // No file with the project's own name exists now, so a result of 1 is possible only if the
    // open also looks for the other name.
    TdbQSO q(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    EXPECT_EQ(q.wurdeKonvertiert(), 1);
    EXPECT_EQ(q.UsedRecs(), n);
    // The project lent to the key builders for the open is taken back.
    EXPECT_EQ(oProjecte->IsamProject, nullptr);
    // Through the mapping: the texts stand in the table's columns.
    SqlDb* db = q.getDB()->SqLiteTreiber->connection();
    const QString tab = q.getDB()->SqLiteTreiber->TabelleName;
    // Asks the database directly, past TdbQSO, so a mistake made equally in writing and reading
    // the mapping cannot hide.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tab).toInt(), n);
    // Label 1 must land in Fe1 and label 2 in Fe2 of the same row. Record 7 was written as "Name
    // 7" and "Ort 7", so swapped or shifted columns return something else.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Fe2 FROM ") + tab + QStringLiteral(" WHERE Fe1='Name 7'")).toString(),
              QStringLiteral("Ort 7"));
    // The file is filed away under the name it was found with, not under the project's own.
    EXPECT_TRUE(gibt(ordner + QStringLiteral("XVOLD/") + neu + QStringLiteral(".DAT")));
    EXPECT_FALSE(gibt(ordner + neu + QStringLiteral(".DAT")));
}

TEST_F(KonvertierungTest, QslViaTableIsConverted)
{
    auto p = projekt(9);
    {
        TdbQSO q(p.get(), eQSOQSLviaXv2, eDBFlushNein, QString(), eTreiberIsam, true);
        for (int i = 0; i < 30; ++i) {
            q.Clear();
            TQSLvia v{};
            v.xvCall = QStringLiteral("EA%1XY").arg(i);
            v.xvDatum = 738000 + i;
            v.xvZeit = 60 * i;
            v.xvQSL_via = "DL1ABC";
            // setRec takes the filled TQSLvia as the current record; Clear before it removes what
            // the previous round left.
            q.setRec(v);
            ASSERT_TRUE(q.Add(eDBAddStd)) << i;
        }
    }
    TdbTreiber* lokal = nullptr;
    oDatQSO->Close(p.get(), qsoSet(eQSOQSLviaXv2), true, lokal, eTreiberIsam, false);
    TdbQSO q(p.get(), eQSOQSLviaXv2, eDBFlushNein, QString(), eTreiberSQLite, false);
    EXPECT_EQ(q.wurdeKonvertiert(), 1);
    EXPECT_EQ(q.UsedRecs(), 30);
    EXPECT_TRUE(gibt(ordner + QStringLiteral("XVOLD/XVQSLVIA.DAT")));
}

TEST_F(KonvertierungTest, SearchesOnARecordFileLogbookUseFixedWidthKeys)
{
    auto p = projekt(9);
    // The project is made current before the logbook is opened, and the test stops here if that
    // fails.
    ASSERT_TRUE(oProjecte->setAktProject(p->autore(), false));
    TdbQSO q(p.get(), eLbLog, eDBFlushNein, eTreiberIsam);
    ASSERT_NE(q.getDB(), nullptr);
    ASSERT_EQ(q.getTreiberTyp(), eTreiberIsam);
    // The auto number counts from 1, so entry i becomes record i + 1. Records 1 and 3 share a call
    // on different days, and record 2 carries a prefix; the searches below depend on both.
    const char* calls[] = {"DL1ABC", "EA8/K1AB", "DL1ABC", "OH2XX"};
    for (int i = 0; i < 4; ++i) {
        q.Clear();
        EXPECT_TRUE(q.LbSet(1, QStringLiteral("0%1.03.2024").arg(i + 1)));
        EXPECT_TRUE(q.LbSet(2, QString::fromLatin1(calls[i])));
        EXPECT_TRUE(q.LbSet(44, QStringLiteral("10:2%1:00").arg(i)));
        EXPECT_TRUE(q.LbSet(16, QStringLiteral("CW")));
        ASSERT_TRUE(q.Add(eDBAddStd, false)) << i;
    }
    // The record number is the auto-numbered key 1.
    ASSERT_TRUE(q.FindeNr(2));
    EXPECT_EQ(q.LbGet(2), QStringLiteral("EA8/K1AB"));
    // Call, date and start time: the call part padded to 14, date and time
    // as four bytes each.
    ASSERT_TRUE(q.FindeCallDatumUTC(QStringLiteral("DL1ABC"), QStringLiteral("03.03.2024"), QStringLiteral("10:22")));
    EXPECT_EQ(q.getAutore(), 3);
    // Stored as EA8/K1AB but found as K1AB: the key holds the call without the prefix in front of
    // the slash.
    ASSERT_TRUE(q.FindeCallDatumUTC(QStringLiteral("K1AB"), QStringLiteral("02.03.2024"), QStringLiteral("10:21:00")));
    EXPECT_EQ(q.getAutore(), 2);
    // The call, the day and the time all occur in the table, but not in one record. The search
    // must be exact and not settle for a neighbouring key.
    EXPECT_FALSE(q.FindeCallDatumUTC(QStringLiteral("DL1ABC"), QStringLiteral("02.03.2024"), QStringLiteral("10:22")));
    // The same call on two days, in date order.
    ASSERT_TRUE(q.SearchCall_(QStringLiteral("DL1ABC"), eDBLimitAll, eDBSearchGleich));
    EXPECT_EQ(q.getAutore(), 1);

    // Bound to the engine's own record buffer, a second object reads and
    // writes through it.
    {
        TdbQSO b(p.get(), eLbLog, eDBFlushNein, eTreiberIsam);
        // After LockDB the object works on the driver's buffer instead of its own record. The
        // pointer comparison below proves that it is the same memory and not a copy.
        b.LockDB(true);
        ASSERT_NE(b.LockedDrv, nullptr);
        ASSERT_NE(b.LockedRec, nullptr);
        EXPECT_EQ(b.getDB(), b.LockedDrv);
        EXPECT_EQ(reinterpret_cast<char*>(b.LockedRec), b.LockedDrv->trGetPRec(false));
        // The search makes the engine fill its buffer, and getRecXv3 and LbGet then see record 4
        // without any copying step. The block ends before the driver is closed, because LockedRec
        // points into that driver.
        ASSERT_TRUE(b.FindeNr(4));
        EXPECT_EQ(b.getRecXv3().autore, 4);
        EXPECT_EQ(b.LbGet(2), QStringLiteral("OH2XX"));
    }
    TdbTreiber* lokal = nullptr;
    oDatQSO->Close(p.get(), qsoSet(eQSOLXV3), true, lokal, eTreiberIsam, false);
}

TEST_F(KonvertierungTest, UnreadableLegacyFileStaysWhereItIs)
{
    auto p = projekt(5, QStringLiteral("ORVALIS"));
    {
        TLLogbuch l = p->getLL_();
        l.ImportDatei = QStringLiteral("KAPUTT");
        p->setLL(l);
    }
    QFile f(ordner + QStringLiteral("KAPUTT.DAT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A thousand equal bytes with no structure of a record file. The file is closed before the
    // open below, so the content is on disk by then.
    f.write(QByteArray(1000, '\x5a'));
    f.close();
    {
        TdbQSO q(p.get(), eQSOLA2000, eDBFlushNein, QString(), eTreiberSQLite, false);
        // A failed conversion must leave an empty but usable table, keep the source in place and
        // tell the user; the checks after the block cover the last two.
        EXPECT_NE(q.wurdeKonvertiert(), 1);
        EXPECT_EQ(q.UsedRecs(), 0);
    }
    EXPECT_TRUE(gibt(ordner + QStringLiteral("KAPUTT.DAT")));
    EXPECT_FALSE(gibt(ordner + QStringLiteral("XVOLD/KAPUTT.DAT")));
    EXPECT_FALSE(meldungen.texte.isEmpty());
}

TEST_F(KonvertierungTest, LegacyKeysHaveTheirWidths)
{
    TLogBuchA2000 a = altQSO(1);
    a.amQSL_r = 'Y';
    const char* r = reinterpret_cast<const char*>(&a);
    // Expected widths for keys 1 to 19, stored at index k - 1. Key 2, for instance, is 14 bytes of
    // call plus 4 of date and 4 of time, 22 in all; key 14 leaves out the time and has 18.
    const int laengen[] = {8, 22, 18, 16, 1, 16, 4, 8, 8, 4, 4, 13, 13, 18, 15, 8, 28, 22, 22};
    for (int k = 1; k <= 19; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(A2000QSOKey(r, std::uint16_t(k)).size(), laengen[k - 1]);
        // The logbook variant shares the first 16 keys and returns an empty key for 17 to 19.
        EXPECT_EQ(A2000LogbuchKey(r, std::uint16_t(k)).size(), k <= 16 ? laengen[k - 1] : 0);
    }
    // Dates and times are turned into sortable text and then into raw bytes, four each, so that
    // comparing bytes orders them by time.
    const QByteArray d = KeyTextToBytes(ToDates::DateToSortString(a.amDatum, true));
    const QByteArray t = KeyTextToBytes(ToDates::TimeToSortString(a.amUTCf, true));
    EXPECT_EQ(A2000QSOKey(r, 1), d + t);
    EXPECT_EQ(A2000QSOKey(r, 2), QByteArray("DL1ABC        ") + d + t);
    EXPECT_EQ(A2000QSOKey(r, 14), QByteArray("DL1ABC        ") + d);
    // "Y" as received becomes "J" in the award keys.
    EXPECT_EQ(A2000QSOKey(r, 12).mid(6, 1), QByteArray("J"));
    EXPECT_EQ(A2000QSOKey(r, 13).mid(6, 1), QByteArray("J"));
    EXPECT_EQ(A2000QSOKey(r, 15).mid(8, 1), QByteArray("J"));
    // One past the last key: the builder answers with an empty key rather than failing.
    EXPECT_EQ(A2000QSOKey(r, 20), QByteArray());

    TQSLvia v{};
    v.xvCall = "EA8ABC";
    v.xvDatum = 738001;
    v.xvZeit = 3600;
    const QByteArray kv = QSLviaKey(reinterpret_cast<const char*>(&v), 1);
    EXPECT_EQ(kv.size(), 22);
    EXPECT_EQ(kv.left(14), QByteArray("EA8ABC        "));
    // This table has a single key, so number 2 is already out of range and gives an empty result.
    EXPECT_EQ(QSLviaKey(reinterpret_cast<const char*>(&v), 2), QByteArray());

    TLogNotiz ln{};
    ln.lnLogB = 7;
    ln.lnCall = "K1A";
    ln.lnDate = 738002;
    ln.lnTime = 60;
    const QByteArray k1 = LogNotizKey(reinterpret_cast<const char*>(&ln), 1);
    const QByteArray k2 = LogNotizKey(reinterpret_cast<const char*>(&ln), 2);
    // Key 1 is key 2 with the lnLogB value in front, so entries with the same value stand together
    // and keep the order of key 2 among themselves.
    EXPECT_EQ(k1, LongIntToKey(7) + k2);
    EXPECT_EQ(k2.size(), 22);
}

TEST_F(KonvertierungTest, NativeKeysOfTheCurrentLayout)
{
    auto p = projekt(9);
    TLogbuchQy r = leererQSO();
    r.autore = 42;
    // Sets a column from text through the same routine as the program, so the key builders see
    // values in their stored form. The lambda changes r by reference, so the calls must come
    // before the keys are built.
    auto setze = [&](int c, const char* v) { SetQSOStrPrim(p.get(), r, c, nullptr, eLbLog, QString::fromLatin1(v)); };
    setze(1, "01.02.2024");
    setze(2, "EA8/DL1ABC");
    setze(3, "EA8");
    setze(7, "A01");
    setze(16, "CW");
    setze(18, "14,074");
    setze(44, "12:34:56");
    EXPECT_EQ(LogbuchKeyFuer(p.get(), eLbLog, r, 1), LongIntToKey(42));
    const std::int32_t tag = ToDates::DateStringToDate(QStringLiteral("01.02.2024"), QStringLiteral("dd.mm.yyyy"));
    const QByteArray d = KeyTextToBytes(ToDates::DateToSortString(tag, true));
    const QByteArray k2 = LogbuchKeyFuer(p.get(), eLbLog, r, 2);
    // Key 2 has 13 bytes: six for the padded prefix, three in the middle and four for the date at
    // the end.
    EXPECT_EQ(k2.left(6), QByteArray("EA8   "));
    EXPECT_EQ(k2.right(4), d);
    EXPECT_EQ(k2.size(), 13);
    const QByteArray k3 = LogbuchKeyFuer(p.get(), eLbLog, r, 3);
    // Offset 8 of key 3 must equal offset 7 of key 2; offsets count from 0.
    EXPECT_EQ(k3.mid(8, 1), k2.mid(7, 1)) << "band and mode swap places";
    EXPECT_EQ(LogbuchKeyFuer(p.get(), eLbLog, r, 4).left(8), QByteArray("A01     "));

    // Keys from 5 on follow the descriptors with a key length.
    TLBFelderXV3_100* felder = p->getLBFelderP(false);
    // Keys 1 to 4 are fixed, so counting starts at 4, and each descriptor with a key length takes
    // the next number. Skipping those with keylen 0 is essential, or all later numbers would be
    // off by one.
    int n = 4;
    int geprueft = 0;
    for (int i = 1; i <= 55; ++i) {
        const TLBFeld& f = (*felder)[i];
        if (f.keylen == 0)
            continue;
        ++n;
        const QByteArray k = LogbuchKeyFuer(p.get(), eLbLog, r, std::uint16_t(n));
        SCOPED_TRACE(int(f.Wert));
        if (f.Wert == 1) {
            // The date column has no text part: its key is just date and time, 8 bytes, whatever
            // its keylen says.
            EXPECT_EQ(k.size(), 8);
        } else if (f.Wert == 83) {
            // The newest QSO first: a later day sorts lower.
            TLogbuchQy spaeter = r;
            // Only the day differs between the two records, so the comparison tests the reversed
            // date alone.
            SetQSOStrPrim(p.get(), spaeter, 1, nullptr, eLbLog, QStringLiteral("02.02.2024"));
            EXPECT_LT(LogbuchKeyFuer(p.get(), eLbLog, spaeter, std::uint16_t(n)), k);
        } else {
            // Other columns give their text in keylen bytes, followed by 8 more.
            EXPECT_EQ(k.size(), f.keylen + 8);
            if (f.Wert == 2) {
                // Column 2 holds EA8/DL1ABC, yet the key begins with DL1ABC, so the prefix is cut
                // off before the key is formed.
                EXPECT_EQ(k.left(6), QByteArray("DL1ABC"));
            }
        }
        ++geprueft;
    }
    // Guards against a loop that skips everything and so passes without having checked a key.
    EXPECT_GT(geprueft, 5);
    EXPECT_EQ(LogbuchKeyFuer(p.get(), eLbLog, r, std::uint16_t(n + 1)), QByteArray());
}

TEST_F(KonvertierungTest, AwardKeysMarkConfirmedQsos)
{
    auto p = projekt(9);
    // The letters that count as a received confirmation. Column 12 is tested against them: "xL"
    // contains L and gives J at offset 6, while "x" contains neither letter and gives 0.
    p->setDXCCSetupQSLr(QStringLiteral("JL"));
    TLogbuchQy r = leererQSO();
    r.autore = 9;
    auto setze = [&](int c, const char* v) { SetQSOStrPrim(p.get(), r, c, nullptr, eLbDXAW, QString::fromLatin1(v)); };
    setze(1, "01.02.2024");
    setze(3, "EA8");
    setze(16, "CW");
    setze(12, "xL");
    EXPECT_EQ(AwardKeyFuer(p.get(), eLbDXAW, r, 1), LongIntToKey(9));
    const QByteArray k2 = AwardKeyFuer(p.get(), eLbDXAW, r, 2);
    EXPECT_EQ(k2.size(), 13);
    EXPECT_EQ(k2.left(7), QByteArray("EA8   J"));
    setze(12, "x");
    EXPECT_EQ(AwardKeyFuer(p.get(), eLbDXAW, r, 3).mid(6, 1), QByteArray("0"));
    // The award table ends at key 3.
    EXPECT_EQ(AwardKeyFuer(p.get(), eLbDXAW, r, 4), QByteArray());
}

TEST_F(KonvertierungTest, OlderLayoutsKeyTheirSortFields)
{
    // One case: the project type, the raw record text, the number of the sort field and the key
    // expected for it. The keys come out in upper case and padded with blanks or cut to the
    // field's width.
    struct Fall {
        int art;
        QByteArray roh;
        int feld;
        QByteArray erwartet;
    };
    const Fall faelle[] = {
        {2, "dl1abc;599;hans", 3, "HANS  "},
        {2, "dl1abc;599", 3, "      "},
        {2, "ohne trenner", 3, "OHNE T"},
        {3, "dl1abc599hans", 1, "DL1ABC"},
        {3, "dl1abc599ha", 3, "HA    "},
        {3, "dl1ab", 2, "   "},
        {7, "dl1abc;599;hans", 2, "599"},
        {1, "dl1abc599hans ", 1, "DL1ABC"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.roh.toStdString());
        auto p = projekt(f.art, QStringLiteral("FREMD"));
        TLLogbuch l = p->getLL_();
        for (int i = 0; i < kMaxDBBlock; ++i)
            l.DBBlock[i] = DBFeld{};
        l.DBBlock[0].anz = 6;
        l.DBBlock[1].anz = 3;
        l.DBBlock[2].anz = 6;
        l.Trennz = ';';
        // Clears all 52 bytes of the sort list, then enters one field. That first entry defines
        // key 2, the one asked for below, since key 1 is the record number.
        std::memset(l._LBSchluessel, 0, 52);
        l._LBSchluessel[0] = std::uint8_t(f.feld);
        p->setLL(l);
        TLogbuchQy r = leererQSO();
        // The types store their text differently: 2 and 3 have a length byte in LB[0] and the text
        // behind it, 1 has the text at the same place without a length set, and 7 starts at LB[0]
        // and keeps the length in LBLaenge.
        if (f.art == 2 || f.art == 3) {
            r.LB[0] = std::uint8_t(f.roh.size());
            std::memcpy(r.LB + 1, f.roh.constData(), std::size_t(f.roh.size()));
        } else if (f.art == 1) {
            std::memcpy(r.LB + 1, f.roh.constData(), std::size_t(f.roh.size()));
        } else {
            std::memcpy(r.LB, f.roh.constData(), std::size_t(f.roh.size()));
            r.LBLaenge = std::int32_t(f.roh.size());
        }
        EXPECT_EQ(LogbuchKeyFuer(p.get(), eLbLog, r, 2), f.erwartet);
    }
}

// A legacy logbook's record is far shorter than a logbook record and of
// another layout: the engine's buffer of such a table is never handed out
// as a logbook record, while the table itself is open and readable.
TEST_F(KonvertierungTest, LegacyRecordIsNeverLentAsALogbookRecord)
{
    auto p = projekt(5, QStringLiteral("ORVALIS"));
    {
        TLLogbuch l = p->getLL_();
        l.ImportDatei = QStringLiteral("ALTLOG");
        p->setLL(l);
    }
    {
        TdbQSO q(p.get(), eQSOLA2000, eDBFlushNein, QString(), eTreiberIsam, true);
        ASSERT_NE(q.getDB(), nullptr);
        // The driver does have a buffer, so the null expected below is a deliberate refusal and
        // not the result of a table that failed to open.
        ASSERT_NE(q.getDB()->trGetPRec(false), nullptr);
        // The log view of this project is the legacy table.
        ASSERT_EQ(oDatQSO->getDat(p.get(), eQSOLA2000, eTreiberIsam, nullptr, true), q.getDB());
        // Asked for a logbook record, the result must be null. A pointer to the shorter legacy
        // buffer would let callers read and write past its end.
        EXPECT_EQ(oDatQSO->getRecLogbuchQy(p.get(), eLbLog, eTreiberIsam, nullptr), nullptr);
    }
    TdbTreiber* lokal = nullptr;
    oDatQSO->Close(p.get(), qsoSet(eQSOLA2000), true, lokal, eTreiberIsam, false);
}

// The set-up after opening a record-file logbook reads its first record to
// tell an empty table (auto key from 0) from a filled one. A read that
// fails is neither: it is said once, the auto key stays, and no handle on
// the table writes to it afterwards.
TEST_F(LogbookFixture, UnreadableRecordFileKeepsItsAutoKeyAndTakesNoWrites)
{
    // Stands in for a real table so that the first read can be made to fail on demand. It counts
    // the writes that reach it, which needs no engine and explains why the plain LogbookFixture is
    // enough.
    class Tabelle : public TIsamTabelle {
    public:
        enum class Lesen { leer, wirft, gesperrt } lesen = Lesen::leer;
        TLogbuchQy rec = leererQSO();
        int schreibt = 0;
        bool Erste(int, enumDBLimitTyp) override
        {
            // "Not found" is the normal answer of an empty table. The locked case returns false as
            // well, so the caller can tell the two apart only by MaxErrorClass.
            MaxErrorClass = IFDKlasseNichtGefunden;
            if (lesen == Lesen::wirft)
                throw EDBError(IFDKlasseFatal, QStringLiteral("Lesefehler"), QStringLiteral("XVLOG9.DAT"));
            if (lesen == Lesen::gesperrt)
                MaxErrorClass = IFDKlasseSperre;
            return false;
        }
        // The write methods always report success, so a false from the driver can only mean that
        // it stopped the call before reaching the table.
        bool Add(int) override { return ++schreibt > 0; }
        bool Change(int) override { return ++schreibt > 0; }
        bool Loesche(bool, int) override { return ++schreibt > 0; }
        void LeereTabelle(bool) override { ++schreibt; }
        // Hands out rec itself, so a reset of the auto key during the set-up becomes visible in
        // the test.
        char* getPRec() override { return reinterpret_cast<char*>(&rec); }
    };
    const struct {
        const char* fall;
        Tabelle::Lesen lesen;
        const char* grund; // empty: the table is read as empty
    } faelle[] = {
        {"empty", Tabelle::Lesen::leer, ""},
        {"read raises", Tabelle::Lesen::wirft, "Datenbankfehler 4(Lesefehler) XVLOG9.DAT"},
        {"read refused", Tabelle::Lesen::gesperrt, "Fehlerklasse 2"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Messages collect across the cases; without clearing, the count of one below would
        // include earlier ones.
        meldungen.fehler.clear();
        auto tab = std::make_shared<Tabelle>();
        tab->lesen = f.lesen;
        // A value other than 0 is needed here, or a wrongly reset auto key could not be told from
        // one left alone.
        tab->rec.autore = 41;
        TdbTreiber tr, zweiter;
        tr.IsamTreiber = tab;
        zweiter.IsamTreiber = tab; // another handle on the same table
        // The set-up runs on the first handle only. The writes below alternate between both
        // handles, so the block must belong to the shared table and not to the driver that found
        // the error.
        oDatQSO->isamNachOeffnen(&tr, eQSOLXV3, 9, QStringLiteral("/daten/XVLOG9.DAT"));
        const bool leer = QString::fromLatin1(f.grund).isEmpty();
        EXPECT_EQ(tab->rec.autore, leer ? 0 : 41);
        EXPECT_EQ(tr.trAdd(eDBAddStd, 0), leer);
        EXPECT_EQ(zweiter.trChange(eDBChangeStd, 0), leer);
        EXPECT_EQ(zweiter.trLoesche(false, 1, {}), leer);
        EXPECT_EQ(tr.trLeereTabelle(false), leer);
        // Add, change, delete and empty make four writes on a readable table; after a failed read
        // none may arrive.
        EXPECT_EQ(tab->schreibt, leer ? 4 : 0);
        if (leer) {
            EXPECT_TRUE(meldungen.fehler.isEmpty());
        } else {
            // Four refused writes have followed the failed read by now, yet only the set-up may
            // have reported: one message, ending with the reason for the failure.
            ASSERT_EQ(meldungen.fehler.size(), 1);
            EXPECT_EQ(meldungen.fehler[0], QStringLiteral("Die Tabelle /daten/XVLOG9.DAT kann nicht gelesen werden. Sie "
                                                          "wird nicht beschrieben, damit keine Satznummer doppelt "
                                                          "vergeben wird.\r\n")
                                               + QString::fromLatin1(f.grund));
        }
    }
}

} // namespace
} // namespace melvok::logbooktest
