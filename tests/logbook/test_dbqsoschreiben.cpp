// The logbook table object's writes: the project's record counts over
// roles and operations, copying, the correction pass and the rewrite of
// every record.

#include "logbook_fixture.h"
#include "gepackt.h"

#include "logbook/datqso.h"
#include "logbook/dbqso.h"

#include <QTimer>
#include <sqlite3.h>

namespace melvok::logbooktest {
namespace {

// The notices the log's checks show (hpHinweis, hpWeiter), in order.
std::vector<testsupport::DialogAufruf> fenster(const testsupport::AufzeichnendeDialoge& d)
{
    return d.aufrufeVon({QStringLiteral("hpHinweis"), QStringLiteral("hpWeiter")});
}

// Lies outside the window, because the rewrite owns the window it gets from the factory and the
// test reads the figures after that window is gone. max stays -1 and the caption empty as long as
// no window was opened.
struct Fortschritt {
    QString caption;
    qint64 max = -1;
    QVector<qint64> positionen;
};

class Aufnahme : public ProgressWindow {
public:
    explicit Aufnahme(Fortschritt& f) : m(f) {}
    void Init(QWidget*, const QString& caption, const QString&, qint64 max, bool, bool, bool) override
    {
        m.caption = caption;
        m.max = max;
    }
    void UpdateAnzeige(const QString&, qint64 pos, bool&, qint64) override { m.positionen << pos; }

private:
    Fortschritt& m;
};

// Statements run on a connection, by their first word.
struct Anweisungen {
    QStringList texte;
    // A static function, as SQLite takes a plain C callback; the object comes back through ctx.
    // For a statement event p is the prepared statement, and sqlite3_sql gives its text with the
    // placeholders, not the bound values.
    static int cb(unsigned typ, void* ctx, void* p, void*)
    {
        if (typ == SQLITE_TRACE_STMT)
            static_cast<Anweisungen*>(ctx)->texte << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p)));
        return 0;
    }
    int zaehle(const QString& anfang) const
    {
        int n = 0;
        for (const QString& t : texte)
            if (t.trimmed().startsWith(anfang, Qt::CaseInsensitive))
                ++n;
        return n;
    }
};

// Records the dialogs instead of showing them and leaves the correction pass off, so that a test
// sees only the writes it asks for. The tests typically set a value on the project in memory, act
// through a table object and compare with gespeichert, which reads the project row afresh.
class DbQsoSchreibenTest : public LogbookFixture {
protected:
    void SetUp() override
    {
        LogbookFixture::SetUp();
        hinweise.weiterAntwort = true;
        installUserDialogs(&hinweise);
        // The pass runs when a test asks for it, not on every first open.
        oDatQSO->KorrekturPass = nullptr;
        // The flag is static and would carry over from an earlier test in the same process, which
        // would suppress the message expected once per run.
        TdbQSO::setDatenpruefungGemeldet(false);
    }
    void TearDown() override
    {
        // The installed factories capture a Fortschritt on the test's stack by reference, which no
        // longer exists here, so no window may be made through them any more.
        installProgressWindowFactory({});
        oDatQSO->KorrekturPass = &LogbuchKorrekturPass;
        ToDatQSO::setLetzteKorrektur(QString());
        LogbookFixture::TearDown();
    }
    // The connection the table objects work on themselves, so triggers, statement traces and
    // inTransaction() apply to their writes.
    SqlDb* logbuchDb() const { return oSQLiteDriverListe->connection(eTreiberTabUserLogbuch); }

    // The project as stored.
    std::unique_ptr<TdbProject> gespeichert(TdbProject* p)
    {
        // A new object reads the row from the database, so figures that p holds only in memory do
        // not show. EXPECT is used because ASSERT cannot leave a function that returns a value.
        auto q = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        EXPECT_TRUE(q->FindeNr(p->autore()));
        return q;
    }
    // A QSO into the edit copy.
    void fuelle(TdbQSO& t, const QString& call, const QString& datum, const QString& dxcc = QString())
    {
        t.Clear();
        TdbProject* p = t.getdbProjectFest();
        SetQSOStrPrim(p, &t, 1, nullptr, eLbLog, datum);
        SetQSOStrPrim(p, &t, 2, nullptr, eLbLog, call);
        SetQSOStrPrim(p, &t, 44, nullptr, eLbLog, QStringLiteral("12:00:00"));
        if (!dxcc.isEmpty())
            SetQSOStrPrim(p, &t, 3, nullptr, eLbLog, dxcc);
    }
    // n QSOs added in one batch, without touching the counts.
    void viele(TdbQSO& t, int n)
    {
        // A failed ASSERT here ends only this helper, not the test, so the callers check the
        // number of records right after it.
        ASSERT_TRUE(t.StartCache(true, true));
        for (int i = 0; i < n; ++i) {
            fuelle(t, QStringLiteral("DL%1X").arg(i), QStringLiteral("01.02.2020"));
            // The qualified call goes past TdbQSO's own Add, which is the one that moves the
            // project's counts.
            ASSERT_TRUE(t.TdbQSOBase::Add(eDBAddStd));
        }
        ASSERT_TRUE(t.EndCache(true));
    }
    QString tabelle(TdbQSO& t) { return t.getDB()->SqLiteTreiber->TabelleName; }

    testsupport::AufzeichnendeDialoge hinweise;
};

// --- Counts -------------------------------------------------------------------------

TEST_F(DbQsoSchreibenTest, CountsFollowTheRoleGroups)
{
    struct Fall {
        enumLbWas rolle;
        int log, qso; // change of LogbuchAnzahl and QSOAnzahl by one add
    };
    // Three roles belong to the log count, two to the QSO count, and three to neither, so their
    // adds must leave both figures alone.
    const Fall faelle[] = {
        {eLbLog, 1, 0},    {eLbLogLCS, 1, 0}, {eLbQsoEing, 1, 0}, {eLbQSO, 0, 1},
        {eLbFiGesamt, 0, 1}, {eLbQSO2, 0, 0}, {eLbDXAW, 0, 0},    {eLbUndo, 0, 0},
    };
    auto p = projekt();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.rolle));
        TdbQSO t(p.get(), f.rolle, eDBFlushNein, QString(), eTreiberSQLite, false);
        ASSERT_NE(t.getDB(), nullptr);
        const int log0 = p->LogbuchAnzahl();
        const int qso0 = p->QSOAnzahl();
        fuelle(t, QStringLiteral("DL1AA"), QStringLiteral("01.02.2020"));
        t.neuRecXv3.autore = 4711;
        ASSERT_TRUE(t.Add(eDBAddStd, true));
        EXPECT_EQ(p->LogbuchAnzahl(), log0 + f.log);
        EXPECT_EQ(p->QSOAnzahl(), qso0 + f.qso);
        EXPECT_EQ(gespeichert(p.get())->LogbuchAnzahl(), log0 + f.log);
        EXPECT_EQ(gespeichert(p.get())->QSOAnzahl(), qso0 + f.qso);

        // Deleting takes it back; the deletion through eLbLogLCS lowers the
        // count its add raised.
        ASSERT_TRUE(t.Loesche());
        EXPECT_EQ(gespeichert(p.get())->LogbuchAnzahl(), log0);
        EXPECT_EQ(gespeichert(p.get())->QSOAnzahl(), qso0);
    }
}

TEST_F(DbQsoSchreibenTest, SavesWithoutACounterAndNeverBelowZero)
{
    auto p = projekt();
    // No counter, but the project is saved when asked.
    {
        TdbQSO t(p.get(), eLbQSO2, eDBFlushNein, QString(), eTreiberSQLite, false);
        // The remark serves as a marker: it is set in memory only and turns up in the stored
        // project only if somebody saves the project. "eins" is saved by the add with true; "zwei"
        // stays in memory after the add with false.
        p->setBemerkung(QStringLiteral("eins"));
        fuelle(t, QStringLiteral("DL1AA"), QStringLiteral("01.02.2020"));
        ASSERT_TRUE(t.Add(eDBAddStd, true));
        EXPECT_EQ(p->QSOAnzahl(), 0);
        EXPECT_EQ(gespeichert(p.get())->Bemerkung(), QStringLiteral("eins"));
        p->setBemerkung(QStringLiteral("zwei"));
        fuelle(t, QStringLiteral("DL1AB"), QStringLiteral("01.02.2020"));
        ASSERT_TRUE(t.Add(eDBAddStd, false));
        EXPECT_EQ(gespeichert(p.get())->Bemerkung(), QStringLiteral("eins"));
    }

    TdbQSO t(p.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
    fuelle(t, QStringLiteral("DL2AA"), QStringLiteral("01.02.2020"));
    // The base class's Add leaves two rows with a count of 0, so that the deletions below meet a
    // count that cannot go lower.
    ASSERT_TRUE(t.TdbQSOBase::Add(eDBAddStd));
    fuelle(t, QStringLiteral("DL2AB"), QStringLiteral("01.02.2020"));
    ASSERT_TRUE(t.TdbQSOBase::Add(eDBAddStd));
    ASSERT_EQ(p->LogbuchAnzahl(), 0);

    // Loesche at 0: stays 0 and saves the project.
    p->setBemerkung(QStringLiteral("drei"));
    // Deletes the current record, the one just added. The count would go from 0 to -1 and is held
    // at 0.
    ASSERT_TRUE(t.Loesche());
    EXPECT_EQ(p->LogbuchAnzahl(), 0);
    EXPECT_EQ(gespeichert(p.get())->Bemerkung(), QStringLiteral("drei"));
    EXPECT_EQ(gespeichert(p.get())->LogbuchAnzahl(), 0);

    // LoescheSchnell at 0: saves nothing.
    p->setBemerkung(QStringLiteral("vier"));
    ASSERT_TRUE(t.Erste(eKAll, eDBLimit1));
    ASSERT_TRUE(t.LoescheSchnell());
    EXPECT_EQ(p->LogbuchAnzahl(), 0);
    EXPECT_EQ(gespeichert(p.get())->Bemerkung(), QStringLiteral("drei"));
    EXPECT_EQ(t.Zaehle(TSqlBedingung(), QStringLiteral("*")), 0);

    // A failed delete (no current record) changes nothing.
    p->setLogbuchAnzahl(3);
    // Both rows are gone, so nothing is current; the 3 set by hand would drop to 2 if the count
    // moved without a deletion.
    EXPECT_FALSE(t.Loesche());
    EXPECT_EQ(p->LogbuchAnzahl(), 3);
}

// A QSO and the project count that follows it are one act: when the count
// cannot be stored, the QSO is not stored either (and a deletion whose
// count cannot be stored deletes nothing), for the logbook, whose project
// lies in its own database, and for the QSO work table, whose does not.
TEST_F(DbQsoSchreibenTest, AQsoWhoseCountCannotBeStoredIsNotStoredEither)
{
    auto p = projekt();
    SqlDb* db = logbuchDb();
    const QString projektTabelle = p->getDB()->SqLiteTreiber->TabelleName;
    const TSqlBedingung nurDL1(QStringLiteral("(CALL = ?)"), {QStringLiteral("DL1AA")});
    // RAISE(ABORT) takes back the one refused UPDATE and leaves an open transaction open. Undoing
    // a QSO written in the same transaction is therefore left to the code under test, and the
    // inTransaction() check shows that it closed its transaction.
    auto sperre = [&] {
        ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, "
                                          "'gesperrt'); END")
                               .arg(projektTabelle)),
                  0);
    };
    for (enumLbWas rolle : {eLbLog, eLbQSO}) {
        SCOPED_TRACE(int(rolle));
        TdbQSO t(p.get(), rolle, eDBFlushNein, QString(), eTreiberSQLite, false);
        ASSERT_NE(t.getDB(), nullptr);
        const int log0 = p->LogbuchAnzahl();
        const int qso0 = p->QSOAnzahl();
        // Emptied in each round, or the report of the first role would pass for that of the
        // second.
        hinweise.texte.clear();
        sperre();
        fuelle(t, QStringLiteral("DL1AA"), QStringLiteral("01.02.2020"));
        EXPECT_FALSE(t.Add(eDBAddStd, true));
        EXPECT_FALSE(hinweise.texte.isEmpty()) << "reported";
        EXPECT_EQ(t.Zaehle(nurDL1, QStringLiteral("*")), 0) << "no QSO without its count";
        // The figure in memory has to come back too: if it stayed one up, the next successful save
        // would store a count with no QSO behind it.
        EXPECT_EQ(p->LogbuchAnzahl(), log0);
        EXPECT_EQ(p->QSOAnzahl(), qso0);
        EXPECT_FALSE(db->inTransaction());
        ASSERT_GE(db->exec(QStringLiteral("DROP TRIGGER sperre")), 0);

        // Stored with its count; then a deletion whose count is refused.
        fuelle(t, QStringLiteral("DL1AA"), QStringLiteral("01.02.2020"));
        ASSERT_TRUE(t.Add(eDBAddStd, true));
        const int log1 = p->LogbuchAnzahl();
        const int qso1 = p->QSOAnzahl();
        // One add moves one of the two counts, and which one depends on the role, so the sum is
        // compared: it rises by exactly 1.
        EXPECT_EQ(log1 + qso1, log0 + qso0 + 1);
        sperre();
        EXPECT_FALSE(t.Loesche());
        EXPECT_EQ(t.Zaehle(nurDL1, QStringLiteral("*")), 1) << "the QSO stays with its count";
        EXPECT_EQ(p->LogbuchAnzahl(), log1);
        EXPECT_EQ(p->QSOAnzahl(), qso1);
        ASSERT_GE(db->exec(QStringLiteral("DROP TRIGGER sperre")), 0);
        // Reads the row that survived, so that the last deletion has a current record and brings
        // the counts back to where the round began.
        ASSERT_TRUE(t.Erste(eKAll, eDBLimit1));
        ASSERT_TRUE(t.Loesche());
        EXPECT_EQ(gespeichert(p.get())->LogbuchAnzahl(), log0);
        EXPECT_EQ(gespeichert(p.get())->QSOAnzahl(), qso0);
    }
}

TEST_F(DbQsoSchreibenTest, RecountAndEmptying)
{
    auto p = projekt();
    TdbQSO t(p.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
    // Two rows share a call: counting over CALL gives 2, counting over "*" gives 3. The base
    // class's Add leaves the stored count at 0, so the 2 and the 3 come from Zaehle.
    for (const char* c : {"DL1AA", "DL1AA", "DL2BB"}) {
        fuelle(t, QString::fromLatin1(c), QStringLiteral("01.02.2020"));
        ASSERT_TRUE(t.TdbQSOBase::Add(eDBAddStd));
    }
    // With a condition: the count only.
    const TSqlBedingung nurDL1(QStringLiteral("(CALL = ?)"), {QStringLiteral("DL1AA")});
    EXPECT_EQ(t.Zaehle(nurDL1, QStringLiteral("*")), 2);
    EXPECT_EQ(gespeichert(p.get())->LogbuchAnzahl(), 0);
    // Without: the distinct count becomes the stored count.
    EXPECT_EQ(t.Zaehle(TSqlBedingung(), QStringLiteral("CALL")), 2);
    EXPECT_EQ(gespeichert(p.get())->LogbuchAnzahl(), 2);
    EXPECT_EQ(t.Zaehle(TSqlBedingung(), QStringLiteral("*")), 3);
    EXPECT_EQ(t.getAnzQSO(), 3);

    // A table that cannot be emptied keeps its count.
    SqlDb* db = logbuchDb();
    // With a delete trigger on the table, SQLite deletes row by row instead of dropping the
    // content at once, so the trigger also fires for a DELETE without a condition.
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER sperre BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, "
                                      "'gesperrt'); END")
                           .arg(tabelle(t))),
              0);
    EXPECT_FALSE(t.LeereTabelle(false));
    EXPECT_FALSE(hinweise.texte.isEmpty()) << "reported";
    EXPECT_EQ(p->LogbuchAnzahl(), 3);
    EXPECT_EQ(gespeichert(p.get())->LogbuchAnzahl(), 3);
    ASSERT_GE(db->exec(QStringLiteral("DROP TRIGGER sperre")), 0);

    ASSERT_TRUE(t.LeereTabelle(false));
    EXPECT_EQ(wert(t.neuRecXv3.LBLaenge), 0);
    EXPECT_EQ(gespeichert(p.get())->LogbuchAnzahl(), 0);
    EXPECT_EQ(t.Zaehle(TSqlBedingung(), QStringLiteral("*")), 0);

    // A legacy table keeps no count: emptying it leaves the project alone.
    p->setQSOAnzahl(9);
    p->setBemerkung(QStringLiteral("ungespeichert"));
    TdbQSO alt(p.get(), eQSOQA2000, eDBFlushNein, QString(), eTreiberSQLite, false);
    ASSERT_NE(alt.getDB(), nullptr);
    EXPECT_TRUE(alt.LeereTabelle(false));
    EXPECT_EQ(p->QSOAnzahl(), 9);
    EXPECT_NE(gespeichert(p.get())->Bemerkung(), QStringLiteral("ungespeichert"));
}

// The stored count changes with the write it belongs to: an emptying whose
// count of none cannot be stored empties nothing, and a count that finds
// the stored figure writes nothing.
TEST_F(DbQsoSchreibenTest, TheCountIsStoredWithItsEmptyingAndOnlyWhenItChanged)
{
    auto p = projekt();
    TdbQSO t(p.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
    for (const char* c : {"DL1AA", "DL2BB", "DL3CC"}) {
        fuelle(t, QString::fromLatin1(c), QStringLiteral("01.02.2020"));
        ASSERT_TRUE(t.TdbQSOBase::Add(eDBAddStd));
    }
    ASSERT_EQ(t.Zaehle(TSqlBedingung(), QStringLiteral("*")), 3);
    ASSERT_EQ(gespeichert(p.get())->LogbuchAnzahl(), 3);
    SqlDb* db = logbuchDb();

    Anweisungen anw;
    sqlite3_trace_v2(db->handle(), SQLITE_TRACE_STMT, &Anweisungen::cb, &anw);
    EXPECT_EQ(t.Zaehle(TSqlBedingung(), QStringLiteral("*")), 3);
    // The trace is taken off at once, since SQLite keeps a pointer to anw, a local, and later
    // statements must not be counted.
    sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
    EXPECT_EQ(anw.zaehle(QStringLiteral("UPDATE")), 0) << anw.texte.join(QLatin1Char('\n')).toStdString();

    const QString projektTabelle = p->getDB()->SqLiteTreiber->TabelleName;
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, "
                                      "'gesperrt'); END")
                           .arg(projektTabelle)),
              0);
    hinweise.texte.clear();
    EXPECT_FALSE(t.LeereTabelle(false));
    EXPECT_FALSE(hinweise.texte.isEmpty()) << "reported";
    EXPECT_FALSE(db->inTransaction());
    ASSERT_GE(db->exec(QStringLiteral("DROP TRIGGER sperre")), 0);
    EXPECT_EQ(p->LogbuchAnzahl(), 3);
    // Asked by plain SQL, because Zaehle without a condition may store a count itself and so hide
    // a wrong one.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle(t)).toInt(), 3)
        << "the rows stay with their count";

    // Emptied: the rows and the count of none in one transaction.
    anw.texte.clear();
    sqlite3_trace_v2(db->handle(), SQLITE_TRACE_STMT, &Anweisungen::cb, &anw);
    EXPECT_TRUE(t.LeereTabelle(false));
    sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
    // A second BEGIN would mean two transactions, with a moment between them in which the rows are
    // gone but the count still says 3, or the other way round.
    EXPECT_EQ(anw.zaehle(QStringLiteral("BEGIN")), 1) << anw.texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(anw.zaehle(QStringLiteral("COMMIT")), 1);
    EXPECT_EQ(gespeichert(p.get())->LogbuchAnzahl(), 0);
    EXPECT_EQ(t.Zaehle(TSqlBedingung(), QStringLiteral("*")), 0);
}

TEST_F(DbQsoSchreibenTest, KindsOfTheRolesAndTheTableCounts)
{
    auto p = projekt();
    // No QSO was added to the tables, so the 5 and the 7 show that getAnzQSO takes the project's
    // figure, chosen by role, and does not count rows.
    p->setLogbuchAnzahl(5);
    p->setQSOAnzahl(7);
    EXPECT_EQ(TdbQSO(p.get(), eLbLog, eDBFlushNein, eTreiberSQLite).getAnzQSO(), 5);
    EXPECT_EQ(TdbQSO(p.get(), eLbExpLog, eDBFlushNein, eTreiberSQLite).Typ, eQSOLXV3);
    EXPECT_EQ(TdbQSO(p.get(), eLbExpQSO2, eDBFlushNein, eTreiberSQLite).Typ, eQSOQXv3_2);
    EXPECT_EQ(TdbQSO(p.get(), eLbFiAuswahl, eDBFlushNein, eTreiberSQLite).getAnzQSO(), 7);
    EXPECT_EQ(TdbQSO(p.get(), eQSOLB6, eDBFlushNein, QString(), eTreiberSQLite, false).getAnzQSO(), 0);
    {
        TdbQSO undo(p.get(), eLbUndo, eDBFlushNein, eTreiberSQLite);
        EXPECT_EQ(undo.getAnzQSO(), 0);
        fuelle(undo, QStringLiteral("DL1AA"), QStringLiteral("01.02.2020"));
        undo.neuRecXv3.autore = 3;
        ASSERT_TRUE(undo.Add(eDBAddStd, true));
        EXPECT_EQ(undo.getAnzQSO(), 1) << "the table's own record count";
    }

    // A temporary project has only its QSO table.
    auto temp = std::make_unique<TdbProject>(eProjectProjectTemp, 0, eDBFlushNein, eTreiberSQLite);
    temp->Clear();
    temp->setName(QStringLiteral("Temp"));
    TLLogbuch l = temp->getLL_();
    l.DateiTyp = 9;
    l.Logbuchprogramm = "ORVALIS6";
    temp->setLL(l);
    temp->setLBFelder(oProjecte->XV3LBFelder);
    ASSERT_TRUE(temp->Add(QStringLiteral("test")));
    // Asked for the log role, the object moves itself to eLbQSO and the QSO table, so the code
    // that opened it must ask getLbWas() rather than rely on the role it passed.
    TdbQSO t(temp.get(), eLbLog, eDBFlushNein, eTreiberSQLite);
    EXPECT_EQ(t.getLbWas(), eLbQSO);
    EXPECT_EQ(t.Typ, eQSOQXV3);
    EXPECT_NE(t.getDB(), nullptr);
    EXPECT_EQ(t.getProjectTyp(), eProjectProjectTemp);
}

// --- Copies ---------------------------------------------------------------------------

TEST_F(DbQsoSchreibenTest, CopyIntoTheCopiesByRowAndBySQL)
{
    auto p = projekt();
    TdbQSO log(p.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
    fuelle(log, QStringLiteral("DL1AA"), QStringLiteral("01.02.2020"));
    ASSERT_TRUE(log.Add(eDBAddStd, false));
    const std::int32_t nr = log.getAutore();

    // eDBcopyPrim: only the copies; the target keeps its record number.
    TdbQSO ziel(p.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
    ziel.Clear();
    // A number that differs from the source's, so finding it in both copies of the target
    // afterwards proves that the source's number was not taken over.
    ziel.neuRecXv3.autore = 99;
    EXPECT_TRUE(ziel.CopyFrom(&log, eDBcopyPrim, false, QString(), true));
    EXPECT_EQ(ziel.LbGet(2), QStringLiteral("DL1AA"));
    EXPECT_EQ(ziel.getAutore(), 99);
    EXPECT_EQ(ziel.iRecXv3.autore, 99);
    EXPECT_EQ(log.Zaehle(TSqlBedingung(), QStringLiteral("*")), 1);

    // Into the QSO table by SQL: the QSO count goes up.
    TdbQSO qso(p.get(), eLbQSO, eDBFlushNein, QString(), eTreiberSQLite, false);
    ASSERT_TRUE(log.FindeNr(nr));
    // The third argument picks the way: true copies by SQL, false by way of the record copies.
    // Both ways move the project's count.
    ASSERT_TRUE(qso.CopyFrom(&log, eDBcopyAdd, true, QString(), true));
    EXPECT_EQ(gespeichert(p.get())->QSOAnzahl(), 1);
    ASSERT_TRUE(qso.Erste(eKAll, eDBLimit1));
    EXPECT_EQ(qso.LbGet(2), QStringLiteral("DL1AA"));

    // Row by row, a plain add: the log gets a second QSO.
    ASSERT_TRUE(log.CopyFrom(&qso, eDBcopyAdd, false, QString(), true));
    // One QSO from the first add and one from this copy; the new number below shows that the copy
    // is a row of its own and did not overwrite nr.
    EXPECT_EQ(gespeichert(p.get())->LogbuchAnzahl(), 2);
    EXPECT_NE(log.getAutore(), nr);
    EXPECT_FALSE(log.CopyFrom(nullptr, eDBcopyPrim, false, QString(), false));
}

TEST_F(DbQsoSchreibenTest, UsedLengthOfAFileType6RecordCoversItsTexts)
{
    auto p = projekt(6, QStringLiteral("FREMD"), {}, QStringLiteral("Sechs"));
    TdbQSO quelle(p.get(), eQSOQXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    TdbQSO ziel(p.get(), eQSOQXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    TLogbuchQy r = leererQSO();
    std::memset(r.LB, 'a', sizeof r.LB);
    quelle.setRec(r);
    // The used length covers the label texts (at most 50, each a length
    // byte and its bytes): 50 texts of 97 bytes ('a' as length byte).
    ASSERT_TRUE(ziel.CopyFrom(&quelle, eDBcopyPrim, false, QString(), false));
    EXPECT_EQ(wert(ziel.neuRecXv3.LBLaenge), 50 * 98);
    // A zero byte inside a text does not end the record.
    r.LB[10] = 0;
    quelle.setRec(r);
    ASSERT_TRUE(ziel.CopyFrom(&quelle, eDBcopyPrim, false, QString(), false));
    EXPECT_EQ(wert(ziel.neuRecXv3.LBLaenge), 50 * 98);
    // An empty text (length byte 0) before others does not either; the
    // record ends after the last text that holds anything.
    r = leererQSO();
    // 4 bytes for "abc" with its length, 1 for the empty text and 3 for "de" make 8. The literal
    // is split because \x takes all hex digits that follow and would run on into the letters;
    // memcpy is used because the zero byte in the middle would stop a string copy.
    std::memcpy(r.LB, "\x03" "abc" "\x00" "\x02" "de", 8);
    quelle.setRec(r);
    ASSERT_TRUE(ziel.CopyFrom(&quelle, eDBcopyPrim, false, QString(), false));
    EXPECT_EQ(wert(ziel.neuRecXv3.LBLaenge), 8);
}

// --- Correction pass ----------------------------------------------------------------------

TEST_F(DbQsoSchreibenTest, WithdrawnZ6BeforeTheCutOffOnly)
{
    auto p = projekt();
    TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    // The first two QSOs lie on either side of the cut-off and keep or lose Z6 accordingly; the
    // third is early as well but has another prefix, so the rule does not concern it.
    fuelle(t, QStringLiteral("Z60A"), QStringLiteral("01.03.2018"), QStringLiteral("Z6"));
    ASSERT_TRUE(t.Add(eDBAddStd, false));
    const std::int32_t spaet = t.getAutore();
    fuelle(t, QStringLiteral("Z61B"), QStringLiteral("31.12.2017"), QStringLiteral("Z6"));
    ASSERT_TRUE(t.Add(eDBAddStd, false));
    const std::int32_t frueh = t.getAutore();
    fuelle(t, QStringLiteral("YU1C"), QStringLiteral("01.05.2017"), QStringLiteral("YU"));
    ASSERT_TRUE(t.Add(eDBAddStd, false));

    t.Korrektur(false);
    ASSERT_TRUE(t.FindeNr(frueh));
    EXPECT_EQ(t.LbGet(3), QString());
    ASSERT_TRUE(t.FindeNr(spaet));
    EXPECT_EQ(t.LbGet(3), QStringLiteral("Z6"));
    int notizen = 0;
    for (const auto& f : fenster(hinweise))
        if (f.art == QLatin1String("hpHinweis")) {
            ++notizen;
            EXPECT_EQ(f.caption, QStringLiteral("ORVALIS"));
            EXPECT_EQ(f.ueberschrift, QStringLiteral("Logbuch Test"));
            EXPECT_TRUE(f.text.startsWith(QStringLiteral("Z6: Die DXCC-Zuordnung wurde im aktuellen Log geändert.")));
        }
    EXPECT_EQ(notizen, 1);

    // Nothing left to change: no notice.
    hinweise.leeren();
    // The QSO of March 2018 still carries Z6, so the missing notice shows that it depends on a
    // change made, not on a Z6 being present.
    t.Korrektur(false);
    for (const auto& f : fenster(hinweise))
        EXPECT_NE(f.art, QStringLiteral("hpHinweis"));
}

TEST_F(DbQsoSchreibenTest, AZ6QsoThatCannotBeSavedIsPassedOver)
{
    auto p = projekt();
    TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    fuelle(t, QStringLiteral("Z60A"), QStringLiteral("01.06.2017"), QStringLiteral("Z6"));
    ASSERT_TRUE(t.Add(eDBAddStd, false));
    const std::int32_t gesperrt = t.getAutore();
    fuelle(t, QStringLiteral("Z61B"), QStringLiteral("02.06.2017"), QStringLiteral("Z6"));
    ASSERT_TRUE(t.Add(eDBAddStd, false));
    const std::int32_t frei = t.getAutore();
    // The WHEN clause refuses only the update of the first QSO; that of the second goes through.
    // The locked one was added first, so a pass that goes by number and stopped at the failure
    // would leave Z6 in the second.
    ASSERT_GE(logbuchDb()->exec(QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON %1 WHEN old.hrowID = %2 "
                                               "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                                    .arg(tabelle(t))
                                    .arg(gesperrt)),
              0);

    t.Korrektur(false); // returns: the locked QSO is not searched for ever
    ASSERT_TRUE(t.FindeNr(gesperrt));
    EXPECT_EQ(t.LbGet(3), QStringLiteral("Z6"));
    ASSERT_TRUE(t.FindeNr(frei));
    EXPECT_EQ(t.LbGet(3), QString());
    EXPECT_FALSE(hinweise.texte.isEmpty()) << "the failed write is reported";
    ASSERT_GE(logbuchDb()->exec(QStringLiteral("DROP TRIGGER sperre")), 0);
}

TEST_F(DbQsoSchreibenTest, DataCheckMessageOncePerRunAndTheRewriteForEveryLog)
{
    Fortschritt fortschritt;
    installProgressWindowFactory([&] { return std::make_unique<Aufnahme>(fortschritt); });
    auto a = projekt(9, QStringLiteral("ORVALIS6"), {}, QStringLiteral("Erstes"));
    auto b = projekt(9, QStringLiteral("ORVALIS6"), {}, QStringLiteral("Zweites"));
    for (TdbProject* p : {a.get(), b.get()}) {
        SCOPED_TRACE(p->Name().toStdString());
        TdbQSO t(p, eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
        fuelle(t, QStringLiteral("DL1AA"), QStringLiteral("01.02.2020"));
        // Added past the counts, so the 1 checked below can only come from the recount in the
        // pass.
        ASSERT_TRUE(t.TdbQSOBase::Add(eDBAddStd));
        // Emptied in each round, so that the title of the first log is not taken for a rewrite of
        // the second.
        fortschritt.caption.clear();
        // The table set runs the pass when it opens a current-layout log.
        oDatQSO->KorrekturPass = &LogbuchKorrekturPass;
        TdbTreiber* lokal = nullptr;
        oDatQSO->Korrektur(eDBKorrekturStartImmer, qsoSet(eQSOLXV3), p, eTreiberSQLite, lokal);
        // Off again before the next round builds its table object, which would otherwise run the
        // pass by itself.
        oDatQSO->KorrekturPass = nullptr;
        EXPECT_EQ(p->LogbuchAnzahl(), 1) << "the check recounts";
        EXPECT_EQ(fortschritt.caption, QStringLiteral("Überprüfe Logbuch ") + p->Name() + QStringLiteral(" ..."))
            << "the log was rewritten";
        EXPECT_EQ(fortschritt.max, 1);
    }
    int weiter = 0;
    for (const auto& f : fenster(hinweise))
        if (f.art == QLatin1String("hpWeiter")) {
            ++weiter;
            EXPECT_EQ(f.caption, QStringLiteral("Datenüberprüfung"));
            EXPECT_EQ(f.ueberschrift, QStringLiteral("Das aktuelle Logbuch wird jetzt geprüft."));
            EXPECT_EQ(f.text, QStringLiteral("Die Überprüfung findet nach dem letzten Update einmalig für jedes "
                                             "Logbuch statt.\nFalls dabei Fehler gemeldet werden, nehmen Sie bitte "
                                             "mit der Hotline Kontakt auf."));
        }
    // Two logs were checked but only one message came, while the title check above held for both:
    // the message hangs on the static flag, the rewrite does not.
    EXPECT_EQ(weiter, 1);
    EXPECT_TRUE(TdbQSO::datenpruefungGemeldet());
}

TEST_F(DbQsoSchreibenTest, OpeningALogRunsThePassBeforeTheOpenerUsesIt)
{
    Fortschritt fortschritt;
    installProgressWindowFactory([&] { return std::make_unique<Aufnahme>(fortschritt); });
    auto p = projekt();
    {
        // The object is confined to this block, so that no table object uses the log when it is
        // closed below.
        TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
        fuelle(t, QStringLiteral("Z61B"), QStringLiteral("31.12.2017"), QStringLiteral("Z6"));
        ASSERT_TRUE(t.TdbQSOBase::Add(eDBAddStd));
        fuelle(t, QStringLiteral("DL1AA"), QStringLiteral("01.02.2020"));
        ASSERT_TRUE(t.TdbQSOBase::Add(eDBAddStd));
    }
    TdbTreiber* lokal = nullptr;
    oDatQSO->Close(p.get(), qsoSet(eQSOLXV3), true, lokal, eTreiberSQLite, false);
    // The log is closed and the remembered last correction emptied, so that the next constructor
    // opens it like a first time and runs the pass.
    ToDatQSO::setLetzteKorrektur(QString());
    oDatQSO->KorrekturPass = &LogbuchKorrekturPass;

    TdbQSO t(p.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
    EXPECT_FALSE(fortschritt.caption.isEmpty()) << "the log was rewritten";
    EXPECT_EQ(p->LogbuchAnzahl(), 2);
    // The reading starts after a pass that rewrote the records of the same table; both QSOs must
    // still be found once, in the order they were added.
    ASSERT_TRUE(t.Erste(eKAll, eDBLimitAll));
    EXPECT_EQ(t.LbGet(2), QStringLiteral("Z61B"));
    EXPECT_EQ(t.LbGet(3), QString());
    ASSERT_TRUE(t.Naechste(false, true));
    EXPECT_EQ(t.LbGet(2), QStringLiteral("DL1AA"));
    EXPECT_FALSE(t.Naechste(false, true));
}

TEST_F(DbQsoSchreibenTest, ForcedCheckComparesWithTheCalls)
{
    Fortschritt fortschritt;
    installProgressWindowFactory([&] { return std::make_unique<Aufnahme>(fortschritt); });
    auto p = projekt();
    TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    fuelle(t, QStringLiteral("DL1AA"), QStringLiteral("01.02.2020"));
    SetQSOStrPrim(p.get(), &t, 45, nullptr, eLbLog, QStringLiteral("W"));
    // The table's selection column (47) is filled from the QTH.
    SetQSOStrPrim(p.get(), &t, 20, nullptr, eLbLog, QStringLiteral("Berlin"));
    ASSERT_TRUE(t.TdbQSOBase::Add(eDBAddStd));
    fuelle(t, QStringLiteral("DL2BB"), QStringLiteral("01.02.2020"));
    ASSERT_TRUE(t.TdbQSOBase::Add(eDBAddStd));

    // Column 45 is filled somewhere: no check unless forced.
    t.Korrektur(false);
    EXPECT_TRUE(fortschritt.caption.isEmpty());
    EXPECT_TRUE(fenster(hinweise).empty());
    // Forced: one of two calls has it, so the log is rewritten, and a log
    // with selection marks gets the repeated-check text.
    t.Korrektur(true);
    EXPECT_FALSE(fortschritt.caption.isEmpty());
    ASSERT_EQ(fenster(hinweise).size(), 1u);
    EXPECT_TRUE(fenster(hinweise)[0].text.startsWith(
        QStringLiteral("Diese Wiederholungs-Überprüfung findet jetzt noch einmal für jedes Logbuch statt.\n")));

    // The switch for quick closing skips the pass altogether.
    fortschritt.caption.clear();
    ToSetupWeitere w = *oSetups->getWeitere();
    w.Upd.Datenbankenschnellschliessen = true;
    oSetups->setWeitere(w);
    t.Korrektur(true);
    // The setup is shared through oSetups, so the switch is put back before anything can end the
    // test.
    w.Upd.Datenbankenschnellschliessen = false;
    oSetups->setWeitere(w);
    EXPECT_TRUE(fortschritt.caption.isEmpty());
}

TEST_F(DbQsoSchreibenTest, RewriteIsOneTransactionWithProgressAndPumping)
{
    Fortschritt fortschritt;
    installProgressWindowFactory([&] { return std::make_unique<Aufnahme>(fortschritt); });
    auto p = projekt();
    TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    viele(t, 2500);
    ASSERT_EQ(t.Zaehle(TSqlBedingung(), QStringLiteral("*")), 2500);

    bool timerLief = false;
    // No event loop runs in the test itself, so the timer can only fire if the rewrite processes
    // events.
    QTimer::singleShot(0, [&] { timerLief = true; });
    Anweisungen anw;
    sqlite3_trace_v2(logbuchDb()->handle(), SQLITE_TRACE_STMT, &Anweisungen::cb, &anw);
    // Kept in ok rather than asserted at once: a failed ASSERT would leave the test with the trace
    // still pointing at the dead anw.
    const bool ok = t.PostNeueFelder();
    sqlite3_trace_v2(logbuchDb()->handle(), 0, nullptr, nullptr);
    ASSERT_TRUE(ok);
    EXPECT_EQ(anw.zaehle(QStringLiteral("BEGIN")), 1);
    EXPECT_EQ(anw.zaehle(QStringLiteral("COMMIT")), 1);
    EXPECT_EQ(anw.zaehle(QStringLiteral("UPDATE")), 2500);
    EXPECT_EQ(fortschritt.max, 2500);
    // Progress is shown after every 1000 records; 2500 is no multiple, so the end is not reported
    // as a position.
    EXPECT_EQ(fortschritt.positionen, (QVector<qint64>{1000, 2000}));
    EXPECT_TRUE(timerLief) << "timers run while the rewrite goes on";
    EXPECT_TRUE(hinweise.texte.isEmpty());
}

TEST_F(DbQsoSchreibenTest, AFailedWriteRollsTheWholeRewriteBack)
{
    auto p = projekt();
    TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    viele(t, 1500);
    ASSERT_EQ(t.Zaehle(TSqlBedingung(), QStringLiteral("*")), 1500);
    SqlDb* db = logbuchDb();
    ASSERT_GE(db->exec(QStringLiteral("CREATE TABLE geschrieben (nr INTEGER)")), 0);
    // Each rewritten record leaves its number in geschrieben, within the same transaction. A
    // rollback takes these rows away too, so the table tells how many updates lasted.
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER mit AFTER UPDATE ON %1 BEGIN INSERT INTO geschrieben "
                                      "VALUES (new.hrowID); END")
                           .arg(tabelle(t))),
              0);
    // ABORT undoes only the update of record 1200. The records written before it vanish only when
    // the whole transaction is rolled back, which the count of 0 in geschrieben proves.
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON %1 WHEN old.hrowID = 1200 "
                                      "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                           .arg(tabelle(t))),
              0);
    EXPECT_FALSE(t.PostNeueFelder());
    EXPECT_FALSE(hinweise.texte.isEmpty()) << "reported";
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM geschrieben")).toInt(), 0);
    ASSERT_GE(db->exec(QStringLiteral("DROP TRIGGER sperre")), 0);
    EXPECT_TRUE(t.PostNeueFelder());
    // The trigger mit is still in place: 1500 rows, one for each record, show that nothing was
    // left over from the failed run and that no record was written twice.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM geschrieben")).toInt(), 1500);
}

} // namespace
} // namespace melvok::logbooktest
