// The logbook tables on SQLite: opening and closing by kind, the table
// object's copies and writes, the key resolution and the searches.

#include "logbook_fixture.h"
#include "gepackt.h"

#include "logbook/datqso.h"
#include "logbook/dbqso.h"
#include "logbook/qsokatalog.h"
#include "logbook/qsomatch.h"
#include "refdata/dbcall.h"

#include <sqlite3.h>

namespace melvok::logbooktest {
namespace {

// Every statement SQLite runs on a connection: its text as prepared and
// with the values filled in.
struct Mitschnitt {
    // roh keeps the text with its placeholders, voll the same statement with the bound values
    // written in. A search value that turns up in roh was therefore put into the SQL text instead
    // of being bound.
    QStringList roh, voll;
    // Static because SQLite's C interface takes a plain function pointer; the object comes back
    // through ctx, and for a statement event p is the prepared statement.
    static int cb(unsigned typ, void* ctx, void* p, void*)
    {
        if (typ == SQLITE_TRACE_STMT) {
            auto* m = static_cast<Mitschnitt*>(ctx);
            auto* st = static_cast<sqlite3_stmt*>(p);
            m->roh << QString::fromUtf8(sqlite3_sql(st));
            // The expanded text can be null, for instance when memory runs out. voll then gets no
            // entry for that statement, so the two lists must not be paired by index. The string
            // comes from SQLite's allocator and has to go back through sqlite3_free.
            if (char* e = sqlite3_expanded_sql(st)) {
                m->voll << QString::fromUtf8(e);
                sqlite3_free(e);
            }
        }
        return 0;
    }
    // The connection keeps a bare pointer to this object, so aus has to be called before the
    // object goes out of scope. A connection has one trace callback, and a second call replaces
    // the first.
    void an(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Mitschnitt::cb, this); }
    static void aus(sqlite3* db) { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
};

// Puts the shared state of oDatQSO and oSetups back around each test, since both outlive the
// single test, and gives the tests helpers that write and read a QSO by field number.
class DbQsoTest : public LogbookFixture {
protected:
    void SetUp() override
    {
        LogbookFixture::SetUp();
        oDatQSO->KorrekturPass = nullptr;
        // Projects made by projekt() are called "Test" unless told otherwise, so a name left by an
        // earlier test would look just like the one of the next project.
        ToDatQSO::setLetzteKorrektur(QString());
    }
    void TearDown() override
    {
        // The pass may be a lambda that refers to locals of the test that has just ended, so it
        // goes before any further clean-up.
        oDatQSO->KorrekturPass = nullptr;
        // The switch is reset on a copy of the current settings, so the other settings keep their
        // values.
        ToSetupWeitere w = *oSetups->getWeitere();
        w.Upd.Datenbankenschnellschliessen = false;
        oSetups->setWeitere(w);
        LogbookFixture::TearDown();
    }
    // Gives direct SQL access to the user logbook tables, past the table object. It is fetched at
    // each call and not stored, because the base TearDown closes the connections.
    SqlDb* logbuchDb() const { return oSQLiteDriverListe->connection(eTreiberTabUserLogbuch); }

    // Adds a native QSO; answers its record number.
    std::int32_t qso(TdbQSO& t, const QString& call, const QString& datum, const QString& zeit,
                     const QString& mode = QStringLiteral("SSB"), const QString& freq = QStringLiteral("14.200"))
    {
        // Without this, fields set for the previous QSO would be carried into the new one, as
        // tests call the helper repeatedly on the same object. The field numbers used below are 1
        // for the date, 2 the call, 44 the start time, 16 the mode and 18 the frequency. An empty
        // zeit stores a QSO without a start time.
        t.Clear();
        TdbProject* p = t.getdbProjectFest();
        SetQSOStrPrim(p, &t, 1, nullptr, eLbLog, datum);
        SetQSOStrPrim(p, &t, 2, nullptr, eLbLog, call);
        SetQSOStrPrim(p, &t, 44, nullptr, eLbLog, zeit);
        SetQSOStrPrim(p, &t, 16, nullptr, eLbLog, mode);
        SetQSOStrPrim(p, &t, 18, nullptr, eLbLog, freq);
        EXPECT_TRUE(t.Add(eDBAddStd));
        return t.getAutore();
    }
    QString gefundenerCall(TdbQSO& t) { return GetQSOStrGlob(t.getdbProjectFest(), &t, 2, nullptr, eLbLog); }
    QString gefundeneZeit(TdbQSO& t) { return GetQSOStrGlob(t.getdbProjectFest(), &t, 44, nullptr, eLbLog); }
};

// Open takes a set of kinds made by or-ing qsoSet bits. The test pins the answer for the empty
// set, the stop at the first kind that fails, and what becomes of the kinds opened before it.
TEST_F(DbQsoTest, OpeningBySetInTheFixedOrder)
{
    auto p = projekt();
    TdbTreiber* lokal = nullptr;
    EXPECT_TRUE(oDatQSO->Open(p.get(), enumsetQSO(0), lokal, QString(), eTreiberSQLite, true));
    EXPECT_EQ(lokal, nullptr);

    // The legacy logbook has no import file to be named after: it fails,
    // and the legacy work table after it in the order is not opened.
    EXPECT_FALSE(oDatQSO->Open(p.get(), enumsetQSO(qsoSet(eQSOLA2000) | qsoSet(eQSOQA2000)), lokal, QString(),
                               eTreiberSQLite, true));
    EXPECT_EQ(oDatQSO->dbTreiberQSOA2000Xv, nullptr);
    // The driver handed out through lokal belongs to the caller. It is set to null afterwards so
    // that the next check can tell a newly made driver from an old pointer.
    delete lokal;
    lokal = nullptr;

    // A kind before the failing one stays open.
    EXPECT_FALSE(oDatQSO->Open(p.get(), enumsetQSO(qsoSet(eQSOQSLviaXv2) | qsoSet(eQSOLA2000)), lokal, QString(),
                               eTreiberSQLite, true));
    ASSERT_NE(lokal, nullptr);
    EXPECT_NE(lokal->SqLiteTreiber, nullptr);
    delete lokal;
}

// A slot ties an open table to a project number. The first part shows that the slot still carries
// the project after the table object is gone; the second fills the slots to see how an open fails
// when none is left.
TEST_F(DbQsoTest, SlotsAreKeptByAnOrdinaryCloseAndRunOut)
{
    auto p = projekt();
    {
        TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
        ASSERT_NE(t.getDB(), nullptr);
        EXPECT_TRUE(t.mitopendb);
    }
    // Read after the block, when the table object is already destroyed. Slots count from 1, so the
    // lowest valid index is 1.
    const int slot = p->logitemindex;
    ASSERT_GE(slot, 1);
    EXPECT_EQ(oDatQSO->arrTreiberLogbuchQy[std::size_t(slot)].ProjectNr, p->autore());
    EXPECT_EQ(oDatQSO->FindeSlot(p.get(), eQSOLXV3), slot);

    // Every slot of the QSO work tables taken by other projects: the open
    // fails and leaves the slots as they were.
    auto q = projekt(9, QStringLiteral("ORVALIS6"), {}, QStringLiteral("Zweites"));
    std::vector<std::int32_t> vorher;
    // A free slot is marked by -1. Each free one gets an invented number, slot 3 for example 5003,
    // while slots in use keep theirs. vorher counts from 0, so slot i is remembered at i - 1.
    for (int i = 1; i <= ToDatQSO::kSlots; ++i) {
        if (oDatQSO->arrTreiberQSOQy[std::size_t(i)].ProjectNr == -1)
            oDatQSO->arrTreiberQSOQy[std::size_t(i)].ProjectNr = 5000 + i;
        vorher.push_back(oDatQSO->arrTreiberQSOQy[std::size_t(i)].ProjectNr);
    }
    {
        // The object is still constructed when the open fails, only without a database. Clear must
        // be callable on it all the same, and Add has to answer false.
        TdbQSO t(q.get(), eQSOQXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
        EXPECT_EQ(t.getDB(), nullptr);
        t.Clear();
        EXPECT_FALSE(t.Add(eDBAddStd));
    }
    for (int i = 1; i <= ToDatQSO::kSlots; ++i)
        EXPECT_EQ(oDatQSO->arrTreiberQSOQy[std::size_t(i)].ProjectNr, vorher[std::size_t(i - 1)]);
    // Frees just the invented entries, known by their numbers from 5000 up. oDatQSO lives on after
    // this test, and later ones would otherwise find no free slot.
    for (int i = 1; i <= ToDatQSO::kSlots; ++i)
        if (oDatQSO->arrTreiberQSOQy[std::size_t(i)].ProjectNr >= 5000)
            oDatQSO->arrTreiberQSOQy[std::size_t(i)].ProjectNr = -1;
}

// Counts the runs of an installed pass over three openings of the same project: the first runs it,
// the second does not since the project's name is remembered, and the third does not because fast
// closing is switched on.
TEST_F(DbQsoTest, CorrectionPassOncePerProjectUnlessSwitchedOff)
{
    int laeufe = 0;
    oDatQSO->KorrekturPass = [&](TdbProject* p, enumTreiberTyp tt) {
        ++laeufe;
        // The pass opens the logbook itself: no second pass starts.
        TdbQSO innen(p, eQSOLXV3, eDBFlushNein, QString(), tt, false);
        EXPECT_NE(innen.getDB(), nullptr);
    };
    auto p = projekt();
    { TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false); }
    // The pass has itself opened the logbook by now, so a count of 1 also rules out a nested run.
    EXPECT_EQ(laeufe, 1);
    EXPECT_EQ(ToDatQSO::letzteKorrektur(), p->Name());
    { TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false); }
    EXPECT_EQ(laeufe, 1);
    EXPECT_FALSE(oDatQSO->inKorrektur);

    // With the remembered name cleared the project would be due again, so it is the switch alone
    // that keeps the count at 1 below.
    ToDatQSO::setLetzteKorrektur(QString());
    ToSetupWeitere w = *oSetups->getWeitere();
    w.Upd.Datenbankenschnellschliessen = true;
    oSetups->setWeitere(w);
    {
        TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
        EXPECT_NE(t.getDB(), nullptr) << "the table opens all the same";
    }
    EXPECT_EQ(laeufe, 1);
}

// A table object holds two copies of its record: neuRecXv3 is edited, iRecXv3 is what was last
// read or saved. The test follows the record number, the key and one field through both copies and
// into the table.
TEST_F(DbQsoTest, AddChangeAndTheCopies)
{
    auto p = projekt();
    TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    // An empty block is written with its 23-byte head.
    t.Clear();
    ASSERT_TRUE(t.Add(eDBAddStd));
    const std::int32_t leer = t.getAutore();
    EXPECT_GT(leer, 0);
    // The table name is LB6 and the project number padded to five digits, so project 1 has its
    // QSOs in LB600001.
    EXPECT_EQ(logbuchDb()->scalar(QStringLiteral("SELECT length(Rec) FROM LB6%1 WHERE hrowID=?")
                                      .arg(p->autore(), 5, 10, QLatin1Char('0')),
                                  {leer})
                  .toInt(),
              23);

    const std::int32_t nr = qso(t, QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"), QStringLiteral("12:34"));
    EXPECT_GT(nr, leer);
    EXPECT_EQ(wert(t.neuRecXv3.autore), nr);
    EXPECT_EQ(t.iRecXv3.autore, nr);
    const QString key = t.getHauptKeyStr();
    EXPECT_EQ(key, QString::number(nr));

    // The key follows the read copy: it changes only after a saved change.
    TLogbuchQy r = t.getRecXv3();
    r.autore = 999;
    t.neuRecXv3 = r;
    EXPECT_EQ(t.getHauptKeyStr(), key);
    // The true number goes back into the edit copy before saving, so that Change works on the
    // record just added and not on 999.
    t.neuRecXv3.autore = nr;
    SetQSOStrPrim(p.get(), &t, 19, nullptr, eLbLog, QStringLiteral("Hans"));
    ASSERT_TRUE(t.Change(eDBChangeStd));
    EXPECT_EQ(GetQSOStrGlob(p.get(), &t, 19, &t.iRecXv3, eLbLog), QStringLiteral("Hans"));

    // A second object has copies of its own, so finding the name here shows that the change
    // reached the table and not just the copies in t.
    TdbQSO anders(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    ASSERT_TRUE(anders.FindeNr(nr));
    EXPECT_EQ(GetQSOStrGlob(p.get(), &anders, 19, nullptr, eLbLog), QStringLiteral("Hans"));
    EXPECT_EQ(anders.getAutore(), nr);

    // setRec shows at once in the record in use, the number and the key.
    TLogbuchQy neu = anders.getRecXv3();
    // Unlike the assignment to neuRecXv3 above, which left the key alone, setRec is expected to
    // change the key without any saving.
    neu.autore = 4242;
    anders.setRec(neu);
    EXPECT_EQ(anders.getAutore(), 4242);
    EXPECT_EQ(anders.getRecXv3().autore, 4242);
    EXPECT_EQ(anders.getHauptKeyStr(), QStringLiteral("4242"));
}

// Which record copies, key and calls apply depends on the kind a table object was made for. A call
// that does not suit the kind has to be without effect or answer false.
TEST_F(DbQsoTest, FamiliesOfTheOtherKinds)
{
    auto p = projekt();
    TdbQSO lb6(p.get(), eQSOLB6, eDBFlushNein, QString(), eTreiberSQLite, false);
    lb6.neuRecXv3.autore = 5;
    lb6.iRecXv3.LBLaenge = 7;
    // Both copies were given values beforehand, so the zeros show that Clear empties the read copy
    // as well as the edit copy, even for a kind that refuses Add and Change.
    lb6.Clear();
    EXPECT_EQ(wert(lb6.neuRecXv3.autore), 0);
    EXPECT_EQ(lb6.iRecXv3.LBLaenge, 0);
    EXPECT_FALSE(lb6.Add(eDBAddStd));
    EXPECT_FALSE(lb6.Change(eDBChangeStd));

    TdbQSO alt(p.get(), eQSOQA2000, eDBFlushNein, QString(), eTreiberSQLite, false);
    // This kind does not take the mark: setting it is accepted silently and reading it gives a
    // null character, whereas the native work table below returns the X.
    alt.setAbgleich(QLatin1Char('X'));
    EXPECT_TRUE(alt.Abgleich().isNull());
    EXPECT_EQ(alt.getHauptKeyNr(), 2);
    TdbQSO nativ(p.get(), eQSOQXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    nativ.Clear();
    nativ.setAbgleich(QLatin1Char('X'));
    EXPECT_EQ(nativ.Abgleich(), QLatin1Char('X'));
    // A work table keeps the number its QSO was given.
    nativ.neuRecXv3.autore = 777;
    SetQSOStrPrim(p.get(), &nativ, 2, nullptr, eLbQSO, QStringLiteral("DL1ABC"));
    ASSERT_TRUE(nativ.Add(eDBAddStd));
    EXPECT_EQ(nativ.getAutore(), 777);
    EXPECT_EQ(nativ.iRecXv3.autore, 777);
    TdbQSO nochmal(p.get(), eQSOQXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    ASSERT_TRUE(nochmal.FindeNr(777));
    EXPECT_EQ(GetQSOStrGlob(p.get(), &nochmal, 2, nullptr, eLbQSO), QStringLiteral("DL1ABC"));
    EXPECT_EQ(nochmal.Abgleich(), QLatin1Char('X'));

    TdbQSO notiz(p.get(), eQSOLogNotiz, eDBFlushNein, QString(), eTreiberSQLite, false);
    TLogNotiz n;
    // Filling the whole record with letters leaves the note text without a terminating zero, so
    // reading it has to stop after kLogNotizText characters. The call is set afterwards because
    // the fill overwrites it too.
    std::memset(&n, 'a', sizeof n);
    n.lnCall = "DL1ABC";
    notiz.setRec(n);
    EXPECT_EQ(notiz.getLogNotiz(), QString(kLogNotizText, QLatin1Char('a')));
    // A note whose first character is 26 reads as empty, whatever follows it.
    n.lnNote[0] = 26;
    notiz.setRec(n);
    EXPECT_TRUE(notiz.getLogNotiz().isEmpty());
    n.lnNote[0] = 'x';
    // A zero ends the text early: x at 0, a at 1 and 2, zero at 3 gives "xaa", although more
    // letters stand behind it.
    n.lnNote[3] = 0;
    n.lnLogB = p->autore();
    n.lnDate = 1000;
    n.lnTime = 3600;
    notiz.setRec(n);
    EXPECT_EQ(notiz.getLogNotiz(), QStringLiteral("xaa"));
    ASSERT_TRUE(notiz.Add(eDBAddStd));
    // The key of a note is made of its contents, joined by two bars: project, call, date and time.
    // For project 1 that is 1||DL1ABC||1000||3600.
    const QString key = QString::number(p->autore()) + QStringLiteral("||DL1ABC||1000||3600");
    EXPECT_EQ(notiz.getHauptKeyStr(), key);
    // The key is the read copy's: a new call in the edit copy shows only
    // after the change is saved.
    notiz.neuRecLognotiz.lnCall = "K1ABC";
    EXPECT_EQ(notiz.getHauptKeyStr(), key);
    ASSERT_TRUE(notiz.Change(eDBChangeStd));
    EXPECT_EQ(notiz.getHauptKeyStr(), QString::number(p->autore()) + QStringLiteral("||K1ABC||1000||3600"));
    EXPECT_EQ(notiz.getLogNotiz(), QStringLiteral("xaa"));
}

// Schluessel2key turns a key named by its meaning into the key number of the table at hand, which
// differs between layouts. 0 means that the layout has no such key.
TEST_F(DbQsoTest, KeyResolutionByFamily)
{
    auto nativ = projekt();
    TdbQSO n(nativ.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    EXPECT_EQ(n.Schluessel2key(eKAll), 1);
    EXPECT_EQ(n.Schluessel2key(eKCall), 5);
    EXPECT_EQ(n.Schluessel2key(eKDxccQSLrMCBCDatum), 3);
    EXPECT_EQ(n.Schluessel2key(eKITU), nativ->GlobCNr2KeyNr_neu(21, false));

    auto alt = projekt(5, QStringLiteral("ORVALIS"), {}, QStringLiteral("Alt"));
    TdbQSO a(alt.get(), eQSOQA2000, eDBFlushNein, QString(), eTreiberSQLite, false);
    EXPECT_EQ(a.Schluessel2key(eKIOTA), 16);
    EXPECT_EQ(a.Schluessel2key(eKSpecial), 0);
    // With no key to sort by, the search must fail rather than fall back on some other order.
    EXPECT_FALSE(a.Erste(eKSpecial, eDBLimit1));
}

// A foreign layout whose twelve fields are named; its table is opened.
class FremdTest : public DbQsoTest {
protected:
    // Writes the names into the layout in order, so namen[8] names field 9. A list shorter than
    // twelve leaves the remaining fields as projekt() made them. The layout is saved, so that an
    // object reading the project afresh sees the same names.
    std::unique_ptr<TdbProject> fremd(const QStringList& namen)
    {
        auto p = projekt(2, QStringLiteral("FREMD"), {}, QStringLiteral("Fremd"));
        TLLogbuch l = p->getLL_();
        for (int i = 0; i < namen.size(); ++i) {
            l.DBBlock[i].s = namen[i];
            l.DBBlock[i].anz = 10;
        }
        p->setLL(l);
        EXPECT_TRUE(p->Change(eDBChangeStd));
        return p;
    }
    // Replaces the list of indexed fields in this project object only, without saving it. Whatever
    // a test later reads from the project table was thus written by the code under test. Key 1 is
    // the one for all records, so the field at list position n has key n + 1: {5, 9} gives field 5
    // key 2 and field 9 key 3.
    static void liste(TdbProject* p, std::initializer_list<int> eintraege)
    {
        TLLogbuch l = p->getLL_();
        std::memset(l._LBSchluessel, 0, sizeof l._LBSchluessel);
        int i = 0;
        for (int e : eintraege)
            l._LBSchluessel[i++] = std::uint8_t(e);
        l.LBIndexe = i;
        p->setLL(l);
    }
};

TEST_F(FremdTest, LaterFieldOfTheSameNameWins)
{
    // CALL names both field 2 and field 7. Position 7 in the list makes key 8, one more than the
    // position, because key 1 does not stand for a field.
    auto p = fremd({"A1", "CALL", "A3", "A4", "A5", "A6", "CALL"});
    TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    EXPECT_EQ(t.Schluessel2key(eKCall), 8) << "field 7 at list position 7";
}

TEST_F(FremdTest, MissingKeyIsAddedSavedAndIndexed)
{
    auto p = fremd({"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "DXCC_PFX", "F10", "F11", "F12"});
    // The table is opened before the list is changed, so a key added later has to be indexed in a
    // table already open.
    TdbQSO t(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    ASSERT_NE(t.getDB(), nullptr);
    liste(p.get(), {5, 9});
    // DXCC_PFX is field 9 here, already second in the list. It resolves to key 3 and the list
    // keeps its two entries.
    EXPECT_EQ(t.Schluessel2key(eKDXCC), 3);
    EXPECT_EQ(wert(p->getLL_().LBIndexe), 2);

    auto q = fremd({"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "DXCC_PFX"});
    TdbQSO u(q.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    ASSERT_NE(u.getDB(), nullptr);
    liste(q.get(), {5, 9});
    // DXCC_PFX is field 12 here and not in {5, 9}. It is appended as the third entry, at array
    // index 2, which makes it key 4.
    EXPECT_EQ(u.Schluessel2key(eKDXCC), 4);
    // A fresh object reads the project from its table, since q itself would show the longer list
    // even if it had not been saved.
    TdbProject gelesen(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(gelesen.FindeNr(q->autore()));
    EXPECT_EQ(gelesen.getLL_()._LBSchluessel[2], 12);
    EXPECT_EQ(wert(gelesen.getLL_().LBIndexe), 3);
    // The open table has the index of key 4 on that column.
    const QString name = QSOTabellenName(eQSOLXV3, q->autore());
    // The index name carries the key number less one, hence _index3 for key 4.
    const QString sql = logbuchDb()
                            ->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name=?"),
                                     {name + QStringLiteral("_index3")})
                            .toString();
    EXPECT_TRUE(sql.contains(QLatin1String("DXCC_PFX"))) << sql.toStdString();
    // A full list takes no further key.
    TLLogbuch l = q->getLL_();
    // Each of the 52 entries names field 1 or 2, so field 12 is not found and no place is left to
    // add it. The answer is then 0, as for a key the layout does not have.
    for (int i = 0; i < 52; ++i)
        l._LBSchluessel[i] = std::uint8_t(i == 0 ? 1 : 2);
    q->setLL(l);
    EXPECT_EQ(u.Schluessel2key(eKDXCC), 0);
}

// Gives each search test a native project of its own and one open logbook table, both empty of
// QSOs at the start.
class SucheTest : public DbQsoTest {
protected:
    void SetUp() override
    {
        DbQsoTest::SetUp();
        p = projekt();
        t = std::make_unique<TdbQSO>(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use t
        // without checking its database again.
        ASSERT_NE(t->getDB(), nullptr);
    }
    void TearDown() override
    {
        // t was built on the pointer to p, so it has to go first. Both must be gone before the
        // base class removes the drivers and closes the connections.
        t.reset();
        p.reset();
        DbQsoTest::TearDown();
    }
    std::unique_ptr<TdbProject> p;
    std::unique_ptr<TdbQSO> t;
};

TEST_F(SucheTest, CallDateAndTime)
{
    // Three stations spread around midnight: DL1ABC has a timed and an untimed QSO on the first
    // day and one at 00:02 on the next, with DL2XYZ at 23:57 and DL9ZZZ at 00:01 close to it.
    qso(*t, QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"), QStringLiteral("12:34"));
    qso(*t, QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"), QString());
    qso(*t, QStringLiteral("DL2XYZ"), QStringLiteral("01.02.2024"), QStringLiteral("23:57"));
    qso(*t, QStringLiteral("DL1ABC"), QStringLiteral("02.02.2024"), QStringLiteral("00:02"));
    qso(*t, QStringLiteral("DL9ZZZ"), QStringLiteral("02.02.2024"), QStringLiteral("00:01"));

    // The call is found in lower case too, and the time counts by the minute: 12:34:10 finds the
    // QSO of 12:34, while 12:35 below does not.
    EXPECT_TRUE(t->FindeCallDatumUTC(QStringLiteral("dl1abc"), QStringLiteral("01.02.2024"), QStringLiteral("12:34:10")));
    EXPECT_EQ(gefundeneZeit(*t), QStringLiteral("12:34"));
    EXPECT_FALSE(t->FindeCallDatumUTC(QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"), QStringLiteral("12:35")));
    // 00:00 finds the QSO stored without a start time.
    ASSERT_TRUE(t->FindeCallDatumUTC(QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"), QStringLiteral("00:00")));
    EXPECT_TRUE(gefundeneZeit(*t).isEmpty());
    // The same search with numbers: the date as a day number and the time in seconds since
    // midnight, 45240 for 12:34.
    EXPECT_TRUE(t->FindeCallDatumUTC(QStringLiteral("DL1ABC"),
                                     ToDates::DateStringToDate(QStringLiteral("01.02.2024"), QStringLiteral("dd.mm.yyyy")),
                                     12 * 3600 + 34 * 60));

    const QString band = QStringLiteral("20m");
    // The minute itself; then 23:58 with five minutes either side reaches
    // 00:02 of the next day.
    EXPECT_TRUE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"),
                                                    QStringLiteral("12:34"), QStringLiteral("SSB"), band, eDBLimit1, 0));
    // The tolerance of five minutes does not help here, because the stored mode is SSB.
    EXPECT_FALSE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"),
                                                     QStringLiteral("12:34"), QStringLiteral("CW"), band, eDBLimit1, 5));
    // An empty mode is no condition, so it is the time that decides: 00:02 lies four minutes after
    // 23:58 and the tolerance is 0.
    EXPECT_FALSE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"),
                                                     QStringLiteral("23:58"), QString(), band, eDBLimit1, 0));
    // The window runs from 23:53 to 00:03. The QSOs of DL2XYZ and DL9ZZZ lie in it as well, so the
    // call checked below shows that neither was taken for a match.
    ASSERT_TRUE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"),
                                                    QStringLiteral("23:58"), QString(), band, eDBLimit1, 5));
    EXPECT_EQ(gefundeneZeit(*t), QStringLiteral("00:02"));
    EXPECT_EQ(gefundenerCall(*t), QStringLiteral("DL1ABC"));
    // Another station's QSO in the window is not this call's.
    EXPECT_FALSE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("DL1AAA"), QStringLiteral("01.02.2024"),
                                                     QStringLiteral("23:58"), QString(), band, eDBLimit1, 5));
    // The same window as the successful search, but the QSO on 14.200 belongs to 20m and not to
    // 40m.
    EXPECT_FALSE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"),
                                                     QStringLiteral("23:58"), QString(), QStringLiteral("40m"),
                                                     eDBLimit1, 5));
    // Within the day, a later day does not count.
    EXPECT_FALSE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("DL2XYZ"), QStringLiteral("31.01.2024"),
                                                     QStringLiteral("23:57"), QString(), band, eDBLimit1, 0));
    // 23:55 with three minutes either side ends at 23:58, so it takes in 23:57 without crossing
    // midnight.
    EXPECT_TRUE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("DL2XYZ"), QStringLiteral("01.02.2024"),
                                                    QStringLiteral("23:55"), QString(), band, eDBLimit1, 3));
    // 00:00 with no tolerance admits the QSO without a start time.
    ASSERT_TRUE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"),
                                                    QStringLiteral("00:00"), QString(), band, eDBLimit1, 0));
    EXPECT_TRUE(gefundeneZeit(*t).isEmpty());
}

TEST_F(SucheTest, AreaDigitIsRetriedWithout)
{
    qso(*t, QStringLiteral("QX1ABC"), QStringLiteral("01.02.2024"), QStringLiteral("10:00"));
    // The call with /3 is not stored. The search succeeds only by trying again with the digit
    // dropped.
    EXPECT_TRUE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("QX1ABC/3"), QStringLiteral("01.02.2024"),
                                                    QStringLiteral("10:00"), QString(), QStringLiteral("20m"),
                                                    eDBLimit1, 0));
    // The time is an hour off and the tolerance 0, so this stays without a match however the
    // suffix is treated.
    EXPECT_FALSE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("QX1ABC/P"), QStringLiteral("01.02.2024"),
                                                     QStringLiteral("11:00"), QString(), QStringLiteral("20m"),
                                                     eDBLimit1, 0));
}

TEST_F(SucheTest, FieldSearchesAndRecordNumbers)
{
    const std::int32_t a = qso(*t, QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"), QStringLiteral("10:00"));
    // Fields 3 and 7 take the DXCC prefix and the DOK. They are set after the QSO was added, so it
    // takes a Change to bring them into the table. The second QSO gets neither, which lets the
    // searches tell the two apart.
    SetQSOStrPrim(p.get(), t.get(), 3, nullptr, eLbLog, QStringLiteral("DL"));
    SetQSOStrPrim(p.get(), t.get(), 7, nullptr, eLbLog, QStringLiteral("B01"));
    ASSERT_TRUE(t->Change(eDBChangeStd));
    const std::int32_t b = qso(*t, QStringLiteral("K1ABC"), QStringLiteral("03.02.2024"), QStringLiteral("11:00"));

    // A call with /P leads to the QSO stored under the plain call.
    ASSERT_TRUE(t->SearchCall_(QStringLiteral("K1ABC/P"), eDBLimit1, eDBSearchAlle));
    EXPECT_EQ(t->getAutore(), b);
    ASSERT_TRUE(t->SearchDOK(QStringLiteral("B01"), eDBLimit1, eDBSearchAlle));
    EXPECT_EQ(t->getAutore(), a);
    ASSERT_TRUE(t->SearchDXCC(QStringLiteral("DL"), eDBLimit1, eDBSearchAlle));
    EXPECT_EQ(t->getAutore(), a);
    // An extra condition with all rows makes an equal-key find.
    const TSqlBedingung dl = oMatchQSO->ErstelleSQL(3, eMatchGleich, QStringLiteral("DL"), p.get(), true);
    ASSERT_TRUE(t->SearchCall_(QStringLiteral("dl1abc"), eDBLimitAll, eDBSearchAlle, dl));
    EXPECT_EQ(t->getAutore(), a);
    // DL is the beginning of DL1ABC, whose DXCC prefix also fits, yet nothing is found: together
    // with a condition the call must match in full.
    EXPECT_FALSE(t->SearchCall_(QStringLiteral("DL"), eDBLimitAll, eDBSearchAlle, dl));
    // K1ABC is stored, but its field 3 is not DL, so the added condition rules it out.
    EXPECT_FALSE(t->SearchCall_(QStringLiteral("K1ABC"), eDBLimitAll, eDBSearchAlle, dl));
    ASSERT_TRUE(t->FindeNr(b));
    EXPECT_EQ(gefundenerCall(*t), QStringLiteral("K1ABC"));
    // Searches from a number upwards. Starting just above the first record leads to the second.
    ASSERT_TRUE(t->SearchAbNr(a + 1, eDBLimit1));
    EXPECT_EQ(t->getAutore(), b);
    const std::int32_t tag = ToDates::DateStringToDate(QStringLiteral("02.02.2024"), QStringLiteral("dd.mm.yyyy"));
    // Both ends of the range are days. The QSOs are of the 1st and the 3rd, so the 2nd plus five
    // days reaches the later one, while the 2nd alone, tested next, holds none.
    ASSERT_TRUE(t->SearchDatum(tag, tag + 5, eDBLimit1, eDBSearchAlle));
    EXPECT_EQ(t->getAutore(), b);
    EXPECT_FALSE(t->SearchDatum(tag, tag, eDBLimit1, eDBSearchAlle));
    ASSERT_TRUE(t->Erste(eKAll, eDBLimit1));
    EXPECT_EQ(t->getAutore(), a);
}

// Records the SQL of three searches, then checks two things: that the search values are absent
// from the statement texts, and that SQLite's plan for each SELECT uses the index on the call.
TEST_F(SucheTest, SearchesBindTheirValuesAndUseTheCallIndex)
{
    // Makes DL0ABC to DL49ABC at 12:00 to 12:49, so the number in the call is also the minute:
    // DL7ABC is at 12:07.
    for (int i = 0; i < 50; ++i)
        qso(*t, QStringLiteral("DL%1ABC").arg(i), QStringLiteral("01.02.2024"), QStringLiteral("12:%1").arg(i % 60, 2, 10,
                                                                                                           QLatin1Char('0')));
    Mitschnitt m;
    sqlite3* db = logbuchDb()->handle();
    // Started after the QSOs are stored, so that the inserts, which are not under test, stay out
    // of the recording.
    m.an(db);
    EXPECT_TRUE(t->FindeCallDatumUTC(QStringLiteral("DL7ABC"), QStringLiteral("01.02.2024"), QStringLiteral("12:07")));
    EXPECT_TRUE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("DL8ABC"), QStringLiteral("01.02.2024"),
                                                    QStringLiteral("12:10"), QStringLiteral("SSB"), QStringLiteral("20m"),
                                                    eDBLimit1, 5));
    EXPECT_TRUE(t->SearchCallDatumUTCminuteModeBand(QStringLiteral("DL9ABC"), QStringLiteral("01.02.2024"),
                                                    QStringLiteral("12:09"), QStringLiteral("SSB"), QStringLiteral("20m"),
                                                    eDBLimit1, 0));
    // Recording has to end before the plans are asked for. Those statements run on the same
    // connection and would be appended to voll while the loop below walks through it.
    Mitschnitt::aus(db);
    ASSERT_FALSE(m.roh.isEmpty());
    for (const QString& s : m.roh)
        for (const char* wert : {"DL7ABC", "DL8ABC", "DL9ABC", "20240201", "SSB", "1207"})
            EXPECT_FALSE(s.contains(QLatin1String(wert))) << s.toStdString();
    // The call is key 5 of a native logbook, and index names count one lower.
    const QString index5 = QSOTabellenName(eQSOLXV3, p->autore()) + QStringLiteral("_index4");
    int selects = 0;
    for (const QString& s : m.voll) {
        if (!s.startsWith(QLatin1String("SELECT")))
            continue;
        ++selects;
        QVector<SqlZeile> plan;
        // The expanded text is used because it has its values written in and so needs no binding.
        // The last column of each plan row is the description that names the index.
        ASSERT_TRUE(logbuchDb()->rows(QStringLiteral("EXPLAIN QUERY PLAN ") + s, {}, plan)) << s.toStdString();
        QString text;
        for (const SqlZeile& z : plan)
            text += z.last().toString() + QLatin1Char('\n');
        EXPECT_TRUE(text.contains(index5)) << s.toStdString() << "\n" << text.toStdString();
    }
    // Without this the loop would pass with no SELECT recorded at all. Three searches must leave
    // at least three.
    EXPECT_GE(selects, 3);
}

TEST_F(SucheTest, QslManagerFromTheQslViaTableOrTheCallbook)
{
    // QSLviaVonCall is given no project, so the one holding the entry has to be made the current
    // one first.
    ASSERT_TRUE(oProjecte->setAktProject(p->autore(), false));
    {
        TdbQSO v(p.get(), eQSOQSLviaXv2, eDBFlushNein, QString(), eTreiberSQLite, false);
        TQSLvia r;
        // Clears the fields not set below, which would otherwise go into the table with whatever
        // bytes were on the stack.
        std::memset(&r, 0, sizeof r);
        r.xvCall = "DL1ABC";
        r.xvDatum = 150000;
        r.xvZeit = 3600;
        r.xvQSL_via = "DL9MGR";
        v.setRec(r);
        ASSERT_TRUE(v.Add(eDBAddStd));
        TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
        cb.Clear();
        ASSERT_TRUE(cb.SetCall(QStringLiteral("DL1ABC")));
        ASSERT_TRUE(cb.SetQSLvia(QStringLiteral("DL8BUERO")));
        ASSERT_TRUE(cb.Add(eDBAddStd));
    }
    // Both sources know the call, with different managers. Date and time fit the entry in the QSL
    // via table, which comes before the callbook.
    EXPECT_EQ(QSLviaVonCall(QStringLiteral("DL1ABC"), 150000, 3600, true), QStringLiteral("DL9MGR"));
    // At 3700 the entry for 3600 no longer fits. The last argument decides whether the callbook is
    // asked then: false gives an empty answer, true the manager stored there.
    EXPECT_TRUE(QSLviaVonCall(QStringLiteral("DL1ABC"), 150000, 3700, false).isEmpty());
    EXPECT_EQ(QSLviaVonCall(QStringLiteral("DL1ABC"), 150000, 3700, true), QStringLiteral("DL8BUERO"));
}

} // namespace
} // namespace melvok::logbooktest
