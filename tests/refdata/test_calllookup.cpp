// Look-up by call, the guarded writes, copying, learning from a saved QSO
// and the clean-up that runs when the call tables close completely.
#include "call_fixture.h"

#include "refdata/dbcallbaseproc.h"

using namespace melvok;
using namespace melvok::calltest;

TEST_F(CallDbFixture, FindeCallIgnoresCaseAndAsksNothingForAnEmptyCall)
{
    TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(neuerEintrag(t, QStringLiteral("Q1ABC"), {}, {}, QStringLiteral("Hans")));
    ASSERT_TRUE(neuerEintrag(t, QStringLiteral("Q2XYZ"), {}, {}, QStringLiteral("Gerd")));

    // A second object does the reading, so the values must come from the database and not from the
    // buffers of the writer.
    TdbCall f(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(f.FindeCall(QStringLiteral("q1abc")));
    EXPECT_EQ(f.Call(), "Q1ABC");
    EXPECT_EQ(f.Name(), "Hans");
    EXPECT_EQ(GetCallbuchFeld(tagCB::Name, f.iRecCB), "Hans") << "both copies are loaded";
    // FindeCall wants the whole call; the beginning of a stored one is not enough.
    EXPECT_FALSE(f.FindeCall(QStringLiteral("Q1AB")));
    // SearchCall with eDBSearchAlle needs no exact hit and stops at the next call in order: "Q1B"
    // sorts after "Q1ABC", so "Q2XYZ" is found.
    EXPECT_TRUE(f.SearchCall(QStringLiteral("Q1B"), eDBSearchAlle));
    EXPECT_EQ(f.Call(), "Q2XYZ");

    // The counter is attached only around the two empty look-ups, so that no other statement on
    // the connection can change the expected 0.
    CallSqlZaehler z;
    z.an(calls()->handle());
    EXPECT_FALSE(f.FindeCall(QString()));
    EXPECT_FALSE(f.FindeCall(QStringLiteral("   ")));
    CallSqlZaehler::aus(calls()->handle());
    EXPECT_EQ(z.anzahl, 0) << "an empty call runs no query";

    EXPECT_FALSE(f.SearchGebDatum(QStringLiteral("2412"), eDBLimit1, eDBSearchAlle)) << "callbook has no birthday key";
    EXPECT_FALSE(f.FindeAutore(1));
}

TEST_F(CallDbFixture, BirthdaySearchOnBackgroundData)
{
    TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
    // One date has a year and a two-digit day, the other neither, to show that both are stored
    // under a comparable key.
    for (const auto& [call, geb] : {std::pair{"Q1AA", "24.12.1960"}, std::pair{"Q1BB", "4.12."}}) {
        t.Clear();
        t.SetCall(QString::fromLatin1(call));
        t.SetGebDatum(QString::fromLatin1(geb));
        ASSERT_TRUE(t.Add(eDBAddStd));
    }
    // The key is day and month without dots or year, so "24.12.1960" is found as "2412".
    ASSERT_TRUE(t.SearchGebDatum(QStringLiteral("2412"), eDBLimit1, eDBSearchGleich));
    EXPECT_EQ(t.Call(), "Q1AA");
    // "04" finds "4.12.", so the day is padded to two digits in the key. Without that padding the
    // single-digit day would not sort before "2412".
    ASSERT_TRUE(t.SearchGebDatum(QStringLiteral("04"), eDBLimit1, eDBSearchAlle));
    EXPECT_EQ(t.Call(), "Q1BB");
}

TEST_F(CallDbFixture, WritesNeedACallAndReportFailure)
{
    TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
    // A null text and one of blanks only are both treated as a missing call, even though another
    // field is filled.
    for (const QString& c : {QString(), QStringLiteral("   ")}) {
        t.Clear();
        t.SetCall(c);
        t.SetName(QStringLiteral("Niemand"));
        EXPECT_FALSE(t.Add(eDBAddStd));
    }
    EXPECT_EQ(t.ZaehleKeys(), 0) << "nothing was written";

    // A record deleted meanwhile: Change fails and the read copy stays.
    ASSERT_TRUE(neuerEintrag(t, QStringLiteral("Q3DEL"), {}, {}, QStringLiteral("Alt")));
    // The record is deleted through a second object, so t still holds it in memory and knows
    // nothing of the deletion.
    TdbCall weg(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(weg.FindeCall(QStringLiteral("Q3DEL")));
    ASSERT_TRUE(weg.Loesche());
    t.SetName(QStringLiteral("Neu"));
    EXPECT_FALSE(t.Change(eDBChangeStd));
    // The read copy takes over the edited values only after a successful write, so it still shows
    // what was last known to be stored.
    EXPECT_EQ(GetCallbuchFeld(tagCB::Name, t.iRecCB), "Alt");

    // A value that does not fit is refused by its setter, and the edit copy
    // still writes what it holds.
    ASSERT_TRUE(neuerEintrag(t, QStringLiteral("Q4VOLL")));
    // Eight fields of 240 characters put 1920 characters into the edit copy, which leaves too
    // little room for the 100 characters that follow.
    for (int tag = 22; tag <= 29; ++tag)
        ASSERT_TRUE(SetCallbuchFeld(std::uint8_t(tag), QString(240, QLatin1Char('o')), t.neuRecCB));
    EXPECT_FALSE(t.SetCallBem(QString(100, QLatin1Char('b'))));
    // A refused value leaves the field as it was, here empty; it is not cut to fit.
    EXPECT_EQ(t.CallBem(), "");
    EXPECT_TRUE(t.Change(eDBChangeStd));
    TdbCall r(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(r.FindeCall(QStringLiteral("Q4VOLL")));
    // Op8 is one of the fields filled in the loop, so the refused setter has not damaged its
    // neighbours.
    EXPECT_EQ(r.Op8(), QString(240, QLatin1Char('o')));
}

TEST_F(CallDbFixture, CopyFromBackgroundDataOnly)
{
    // The source is never added itself: copyFrom takes the values from its record in memory, and
    // the successful look-up afterwards shows that the target wrote them.
    TdbCall quelle(eCallHG, eTreiberSQLite, eDBFlushNein);
    quelle.SetCall(QStringLiteral("Q5COPY"));
    quelle.SetName(QStringLiteral("Kopie"));
    TdbCall ziel(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(ziel.copyFrom(&quelle, eDBcopyAdd, true));
    ASSERT_TRUE(ziel.FindeCall(QStringLiteral("Q5COPY")));
    EXPECT_EQ(ziel.Name(), "Kopie");

    TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
    // Both sides have to be background data. A callbook object is turned down as source and as
    // target, and so is a null source.
    EXPECT_FALSE(ziel.copyFrom(&cb, eDBcopyAdd, false));
    EXPECT_FALSE(cb.copyFrom(&quelle, eDBcopyAdd, false));
    EXPECT_FALSE(ziel.copyFrom(nullptr, eDBcopyAdd, false));
}

TEST_F(CallDbFixture, LearningFromASavedQso)
{
    TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
    TCallLernen w;
    w.DOK = QStringLiteral("B36");
    w.Name = QStringLiteral("Fritz");
    w.QTH = QStringLiteral("Dresden");
    // The call is given in lower case and found later as "Q6NEW", so learning normalises it before
    // it writes.
    ASSERT_TRUE(t.LerneCall(QStringLiteral("q6new"), w));

    TCallLernen w2;
    w2.DOK = QStringLiteral("S07");
    // This flag sends the DOK value to the LDK field. "S07" therefore arrives in LDK and the "B36"
    // learnt before stays in DOK.
    w2.DOKalsLDK = true;
    w2.DIG = QStringLiteral("5555");
    ASSERT_TRUE(t.LerneCall(QStringLiteral("Q6NEW"), w2));

    TdbCall r(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(r.FindeCall(QStringLiteral("Q6NEW")));
    EXPECT_EQ(r.DOK(), "B36");
    EXPECT_EQ(r.LDK(), "S07");
    EXPECT_EQ(r.DIG(), "5555");
    EXPECT_EQ(r.Name(), "Fritz") << "empty values leave stored ones alone";
    EXPECT_EQ(r.QTH(), "Dresden");
    // Learning the same call twice changes the existing record; a count of 2 would mean a
    // duplicate.
    EXPECT_EQ(r.ZaehleKeys(), 1);
    EXPECT_FALSE(t.LerneCall(QStringLiteral(" "), w));
}

TEST_F(CallDbFixture, CleanUpAtCompleteCloseAbove30Records)
{
    struct Fall {
        int anzahl;
        bool bereinigt;
    };
    // The two counts sit on either side of the threshold: 30 equal values are left alone, 31 are
    // cleaned up.
    for (const Fall f : {Fall{30, false}, Fall{31, true}}) {
        SCOPED_TRACE(f.anzahl);
        {
            // The block ends the life of t before Korrektur is called, so the writing object no
            // longer holds the table at that point.
            TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
            // The second round reuses the table and has to start empty, otherwise the records of
            // the first would add to the count.
            if (calls())
                calls()->exec(QStringLiteral("DELETE FROM XV6CBUCH"));
            ASSERT_TRUE(t.StartCache(true, true));
            // The number is padded to three digits, giving Q7P000 onwards. Even numbers get "1234"
            // and odd ones "EPC", so the clean-up meets both values next to the same DOK.
            for (int i = 0; i < f.anzahl; ++i)
                ASSERT_TRUE(neuerEintrag(t, QStringLiteral("Q7P%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("P56"),
                                         i % 2 ? QStringLiteral("EPC") : QStringLiteral("1234")));
            ASSERT_TRUE(neuerEintrag(t, QStringLiteral("Q7AND"), QStringLiteral("A01"), QStringLiteral("EPC")));
            ASSERT_TRUE(t.EndCache(true));
        }
        TdbTreiber* lokal = nullptr;
        EXPECT_TRUE(oDatCall->Korrektur(eDBKorrekturClose, callSet(eCallCB), eTreiberSQLite, lokal));
        // The flag must be down again after the run, whether or not anything was cleaned.
        EXPECT_FALSE(oDatCall->inKorrektur);
        // The counts come from plain SQL, which shows the table itself and not a record buffer.
        // With 30 records, 15 odd ones and Q7AND make 16 rows with EPC.
        const int p56 = calls()->scalar(QStringLiteral("SELECT count(*) FROM XV6CBUCH WHERE CB_DOK='P56'")).toInt();
        const int epc = calls()->scalar(QStringLiteral("SELECT count(*) FROM XV6CBUCH WHERE CB_DIG='EPC'")).toInt();
        EXPECT_EQ(p56, f.bereinigt ? 0 : f.anzahl);
        // 16 of the P56 records carry EPC too; the other DIG EPC record is
        // alone and below the threshold of its own pass.
        EXPECT_EQ(epc, f.bereinigt ? 1 : f.anzahl / 2 + 1);
        TdbCall r(eCallCB, eTreiberSQLite, eDBFlushNein);
        ASSERT_TRUE(r.FindeCall(QStringLiteral("Q7P000")));
        EXPECT_EQ(r.DIG(), "1234") << "other values stay";
        ASSERT_TRUE(r.FindeCall(QStringLiteral("Q7AND")));
        EXPECT_EQ(r.DOK(), "A01");
    }
}

TEST_F(CallDbFixture, CleanUpSkippedWhenTablesCloseQuickly)
{
    {
        TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
        // 31 records would be enough for a clean-up, so only the quick close can be the reason
        // that they survive.
        for (int i = 0; i < 31; ++i)
            ASSERT_TRUE(neuerEintrag(t, QStringLiteral("Q8H%1").arg(i), QStringLiteral("P56")));
    }
    setups.schnell = true;
    TdbTreiber* lokal = nullptr;
    // A skipped clean-up still reports success; the row count is what tells the two cases apart.
    EXPECT_TRUE(oDatCall->Korrektur(eDBKorrekturClose, callSet(eCallHG), eTreiberSQLite, lokal));
    EXPECT_EQ(daten()->scalar(QStringLiteral("SELECT count(*) FROM XV6CALL WHERE CD_DOK='P56'")).toInt(), 31);

    // A complete close of the background data runs it.
    setups.schnell = false;
    // The list is filled before the complete close, since it is read during the clean-up that this
    // close starts.
    oDatCall->KorrekturBlacklistCalls = {QStringLiteral("Q8H3")};
    {
        TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
        ASSERT_TRUE(t.FindeCall(QStringLiteral("Q8H3")));
        t.SetName(QStringLiteral("BLACKLIST"));
        ASSERT_TRUE(t.Change(eDBChangeStd));
    }
    {
        // The object is created on the heap so that Close can work with its driver pointer first
        // and the object is deleted only afterwards.
        auto* t = new TdbCall(eCallHG, eTreiberSQLite, eDBFlushNein);
        t->mitopendb = false; // this test closes the table itself
        EXPECT_TRUE(oDatCall->Close(callSet(eCallHG), true, eTreiberSQLite, t->TreiberLocal));
        delete t;
    }
    EXPECT_EQ(daten()->scalar(QStringLiteral("SELECT count(*) FROM XV6CALL WHERE CD_DOK='P56'")).toInt(), 0);
    TdbCall r(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(r.FindeCall(QStringLiteral("Q8H3")));
    // The blacklisted call keeps its record but loses the stored name.
    EXPECT_EQ(r.Name(), "");
}

namespace {

// Keeps the text of the statement started last on a connection. SQLite calls cb with the object as
// context; the text is copied because the pointer belongs to the statement and ends with it.
struct CallLkLetzteSql {
    QString text;
    static int cb(unsigned typ, void* ctx, void* p, void*)
    {
        if (typ == SQLITE_TRACE_STMT)
            if (const char* s = sqlite3_sql(static_cast<sqlite3_stmt*>(p)))
                static_cast<CallLkLetzteSql*>(ctx)->text = QString::fromUtf8(s);
        return 0;
    }
};

} // namespace

TEST_F(CallDbFixture, FindeCallRunsOnTheCallIndex)
{
    TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(neuerEintrag(t, QStringLiteral("Q1ABC")));
    CallLkLetzteSql letzte;
    sqlite3* db = calls()->handle();
    // Tracing starts after the insert, so the last text recorded comes from FindeCall.
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &CallLkLetzteSql::cb, &letzte);
    ASSERT_TRUE(t.FindeCall(QStringLiteral("q1abc")));
    // The trace is removed before the statements below run, as they would overwrite the text, and
    // before letzte goes out of scope.
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    ASSERT_TRUE(letzte.text.contains(QStringLiteral("cbCall"))) << letzte.text.toStdString();

    // The plan of that very statement, with the call in every parameter.
    sqlite3_stmt* st = nullptr;
    const QByteArray plan = (QStringLiteral("EXPLAIN QUERY PLAN ") + letzte.text).toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(db, plan.constData(), -1, &st, nullptr), SQLITE_OK);
    // SQLite numbers parameters from 1. SQLITE_STATIC is allowed because the literal outlives the
    // statement.
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
        sqlite3_bind_text(st, i, "q1abc", -1, SQLITE_STATIC);
    QString details;
    // Column 3 of EXPLAIN QUERY PLAN holds the readable description of each step.
    while (sqlite3_step(st) == SQLITE_ROW)
        details += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + QLatin1Char('\n');
    sqlite3_finalize(st);
    EXPECT_TRUE(details.contains(QStringLiteral("USING INDEX")) || details.contains(QStringLiteral("USING COVERING INDEX")))
        << details.toStdString();
    // A full pass over an index also says "USING INDEX", so the scan has to be ruled out
    // separately.
    EXPECT_FALSE(details.contains(QStringLiteral("SCAN XV6CBUCH"))) << details.toStdString();
}
