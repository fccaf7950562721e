// The page engine over a record-file table and over an SQLite table: the
// pages of a key range, the current record's line, growing and shrinking,
// repositioning, approximate positions, the filter hook, and the read lock
// and record locks of a shared file with a second process as the other
// station.

#include "kbrowfixture.h"
#include "station_prozess.h"

namespace melvok::browtest {
namespace {

// Common ground for the tests: two helpers build an engine over a fresh record-file table or over
// the SQLite table, with a page of 20 lines. The tests drive the engine through its HBuild calls
// and compare the texts left in BSA with lists of expected keys.
class KBrow : public ::testing::Test, public BrowBasis, public KBrowBasis {
protected:
    void SetUp() override
    {
        // BrowBasis is started before KBrowBasis, and TearDown ends them in the reverse order.
        BrowBasis::starte();
        KBrowBasis::starte();
        owner = std::make_unique<ThpBrow>(nullptr);
        // A row's text is its own trimmed key, so a page can be checked by comparing its texts
        // with calls(von, bis), without reading any record fields.
        owner->FOnBuildRow = [](RowRec& RR) { RR.Row = KeyTextToBytes(RR.IKS).trimmed(); };
    }
    void TearDown() override
    {
        owner.reset();
        KBrowBasis::beende();
        BrowBasis::beende();
    }
    // A record-file table of the calls given, and an engine over key 1.
    TKBrowser& isamEngine(const std::vector<std::string>& calls, const QString& lo = {}, const QString& hi = {},
                          bool netz = false)
    {
        // The counter goes up with each table, so several record files can exist side by side in
        // one test, as XVKB1, XVKB2 and so on. The next line must use the number without raising
        // it again.
        dateien(QStringLiteral("XVKB%1").arg(++m_nr), calls);
        TdbTreiber* tr = oeffne(QStringLiteral("XVKB%1").arg(m_nr), netz);
        m_engines.push_back(std::make_unique<TKBrowser>(tr, 1, 250, 1, browKeyStr(lo), browKeyStr(hi), false, nullptr,
                                                       false));
        m_engines.back()->SetNrOfDSRows(20);
        return *m_engines.back();
    }
    // Fills and reads the one SQLite table behind tab, unlike isamEngine, which makes a new table
    // per call. A test that calls this repeatedly therefore deletes the rows of XVLK0001 between
    // calls.
    TKBrowser& sqliteEngine(int n, const QString& lo = {}, const QString& hi = {}, std::uint16_t key = 1)
    {
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a function that returns a reference.
        EXPECT_TRUE(browFuellen(db(), browZeilen(n)));
        m_engines.push_back(std::make_unique<TKBrowser>(tab->TreiberLocal, 1, 250, key, browKeyStr(lo), browKeyStr(hi),
                                                       false, nullptr, false));
        m_engines.back()->SetNrOfDSRows(20);
        return *m_engines.back();
    }
    // The texts of the rows in use, from row 1.
    static QStringList zeilen(const TKBrowser& k)
    {
        // The lines of BSA are counted from 1, and LastDSRow is the last one filled. With
        // LastDSRow at 0 the loop does not run and the list is empty, which is what the tests of
        // empty ranges compare with.
        QStringList r;
        for (int i = 1; i <= k.LastDSRow(); ++i)
            r << QString::fromLatin1(k.BSA[size_t(i)].Row);
        return r;
    }
    // Six digits padded with zeros, so that text order equals number order: call(7) is DL000007
    // and call(10) is DL000010.
    static QString call(int k) { return QStringLiteral("DL%1").arg(k, 6, 10, QLatin1Char('0')); }
    // Both ends are included: calls(0, 19) has 20 entries, one full page. If von is greater than
    // bis the list is empty.
    static QStringList calls(int von, int bis)
    {
        QStringList r;
        for (int k = von; k <= bis; ++k)
            r << call(k);
        return r;
    }

    std::unique_ptr<ThpBrow> owner;
    // The engines are held by pointer so that the references handed out stay valid when the vector
    // grows. Several tests keep a first engine while a second one is added.
    std::vector<std::unique_ptr<TKBrowser>> m_engines;
    int m_nr = 0;
};

// Pages of 20 over 30 records, on both kinds of table.
TEST_F(KBrow, PagesOfTheKeyRangeOnBothTables)
{
    // Both engines are made before the loop and hold the same 30 keys, so one set of expectations
    // serves both kinds of table.
    TKBrowser* engines[] = {&isamEngine(rufzeichen(30)), &sqliteEngine(30)};
    for (TKBrowser* e : engines) {
        SCOPED_TRACE(e->UsedDriver->SqLiteTreiber ? "sqlite" : "record file");
        bool ch = false;
        EXPECT_FALSE(e->StatusOK) << "no page before the first operation";
        e->HBuildFirstPage(owner.get(), ch);
        EXPECT_TRUE(e->StatusOK);
        EXPECT_EQ(zeilen(*e), calls(0, 19));
        EXPECT_EQ(e->FCurDSRow, 1);

        std::uint16_t moved = 0;
        // 20 rows are asked for, but only the ten records DL000020 to DL000029 lie below the page.
        // The move stops there, reports 10 and leaves the page full instead of half empty.
        e->HBuildNextPage(owner.get(), 20, moved, true, 1, ch, 0);
        EXPECT_EQ(moved, 10);
        EXPECT_EQ(zeilen(*e), calls(10, 29));
        e->HBuildPrevPage(owner.get(), 5, moved, true, 1, ch);
        EXPECT_EQ(moved, 5);
        EXPECT_EQ(zeilen(*e), calls(5, 24));

        e->HBuildLastPage(owner.get(), ch);
        EXPECT_EQ(zeilen(*e), calls(10, 29));
        EXPECT_EQ(e->FCurDSRow, 20);

        // Fewer records than the page: all of them from row 1, both ways.
        e->SetNrOfDSRows(50);
        e->HBuildFirstPage(owner.get(), ch);
        EXPECT_EQ(zeilen(*e), calls(0, 29));
        e->HBuildLastPage(owner.get(), ch);
        EXPECT_EQ(zeilen(*e), calls(0, 29));
        EXPECT_EQ(e->FCurDSRow, 30) << "the last record is current";
        EXPECT_EQ(e->GetCurrentKeyStr().trimmed(), call(29));
    }
}

TEST_F(KBrow, KeyRangesOnBothTables)
{
    // A pair of bounds and the first page expected from 30 records; the same expectation holds for
    // both kinds of table.
    struct Fall {
        QString lo, hi;
        QStringList erwartet;
    };
    // A bound shorter than the key works as a prefix. DL000010 to DL000019 cut to seven characters
    // all give DL00001, so equal bounds of DL00001 select exactly these ten.
    const Fall faelle[] = {
        {QString(), QString(), calls(0, 19)},                           // empty keys walk the whole key
        {QStringLiteral("DL00001"), QStringLiteral("DL00001"), calls(10, 19)}, // compared on the bounds' lengths
        {QStringLiteral("DL000025"), QString(), calls(25, 29)},
        {QStringLiteral("ZZ"), QString(), {}},                            // an empty range
        {QString(), QStringLiteral("AA"), {}},
    };
    for (const Fall& f : faelle) {
        for (int art = 0; art < 2; ++art) {
            SCOPED_TRACE((art ? "sqlite " : "record file ") + f.lo.toStdString() + ".." + f.hi.toStdString());
            // The rows of the previous case have to go before sqliteEngine fills the table again.
            // The check accepts 0 as well, so an already empty table is no failure.
            if (art == 1) {
                ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM XVLK0001"), {}) >= 0);
            }
            TKBrowser& e = art ? sqliteEngine(30, f.lo, f.hi) : isamEngine(rufzeichen(30), f.lo, f.hi);
            bool ch = false;
            e.HBuildFirstPage(owner.get(), ch);
            EXPECT_EQ(zeilen(e), f.erwartet);
            EXPECT_EQ(e.StatusOK, !f.erwartet.isEmpty());
            e.HBuildLastPage(owner.get(), ch);
            // Only the number of rows is compared, since the last page may hold other rows than
            // the first: with empty bounds it is 10 to 29 against 0 to 19, both 20 long.
            EXPECT_EQ(zeilen(e).size(), f.erwartet.size());
            if (f.erwartet.isEmpty()) {
                EXPECT_FALSE(e.StatusOK);
                EXPECT_EQ(e.LastDSRow(), 0);
                // DL000005 exists in the table but lies outside both empty ranges, so asking for
                // it by key must not bring up a page either.
                e.HBuildNewPage(owner.get(), 1, QStringLiteral("DL000005"), 0, 3, 20);
                EXPECT_FALSE(e.StatusOK);
                EXPECT_TRUE(e.BSA[1].Row.isEmpty()) << "the screen is emptied with its texts";
            }
        }
    }
}

// A key of two columns joined by a comma, against bounds without one.
TEST_F(KBrow, SqliteCommaKeyComparesTheTextBeforeTheComma)
{
    // A key, the two bounds, and whether each kind of table takes the key as in range. The answers
    // are kept apart because the two kinds treat the comma differently.
    struct Fall {
        const char* key;
        const char* lo;
        const char* hi;
        bool sqlite, isam;
    };
    // In the third case SQLite compares Anna with Anna and accepts, while the record file compares
    // Anna,A with Anna,B and refuses. In the fourth, An is filled up to four characters and still
    // sorts before Anna.
    const Fall faelle[] = {
        {"Anna,DL000001", "Anna", "Anna", true, true},
        {"Bernd,DL000001", "Anna", "Anna", false, false},
        {"Anna,A", "Anna,B", "", true, false}, // the low key is cut before its comma too
        {"An,DL000001", "Anna", "", false, false},   // padded with blanks to the low key
        {"Annabel,X", "Anna", "Anna", true, true},   // cut to the low key's length
    };
    TKBrowser& s = sqliteEngine(3);
    TKBrowser& i = isamEngine(rufzeichen(3));
    for (const Fall& f : faelle) {
        for (TKBrowser* e : {&s, &i}) {
            // The bounds are set straight on the engines, so one pair of engines serves all the
            // cases; KeyInRange is asked without any page having been built.
            e->LowKey_ = browKeyStr(QLatin1String(f.lo));
            e->HighKey_ = browKeyStr(QLatin1String(f.hi));
        }
        EXPECT_EQ(s.KeyInRange(QLatin1String(f.key)), f.sqlite) << f.key << " " << f.lo;
        EXPECT_EQ(i.KeyInRange(QLatin1String(f.key)), f.isam) << f.key << " " << f.lo;
    }
    // The same on the table's NAME,CALL key: the range "Anna" holds every third row.
    m_engines.push_back(std::make_unique<TKBrowser>(tab->TreiberLocal, 1, 250, 4, browKeyStr(QStringLiteral("Anna")),
                                                   browKeyStr(QStringLiteral("Anna")), false, nullptr, false));
    // This engine walks key 4 of the SQLite table filled above, where the helpers default to key
    // 1.
    TKBrowser& n = *m_engines.back();
    n.SetNrOfDSRows(20);
    bool ch = false;
    n.HBuildFirstPage(owner.get(), ch);
    EXPECT_TRUE(n.StatusOK);
    EXPECT_EQ(n.LastDSRow(), 1) << "DL000000 is the one Anna of three rows";
}

TEST_F(KBrow, DeletedCurrentRecordGivesWayToItsNeighbours)
{
    TKBrowser& e = isamEngine(rufzeichen(5));
    TdbTreiber* tr = e.UsedDriver;
    bool ch = false;
    e.HBuildFirstPage(owner.get(), ch);
    // Deletes through the driver by the reference stored in the line, past the engine. The page
    // therefore stays as it was until HBuildThisPage is called. A failing ASSERT in here leaves
    // only the lambda, not the test.
    auto loesche = [&](int zeile) {
        ASSERT_TRUE(tr->trFindByRef(e.BSA[size_t(zeile)].Ref));
        ASSERT_TRUE(tr->trLoesche(false, 1, {}));
    };
    e.SetCurDSRow(3);
    loesche(3);
    e.HBuildThisPage(owner.get(), ch);
    EXPECT_TRUE(e.StatusOK);
    EXPECT_EQ(zeilen(e), (QStringList{call(0), call(1), call(3), call(4)}));
    EXPECT_EQ(e.GetCurrentKeyStr().trimmed(), call(3)) << "the next record takes the line";

    e.SetCurDSRow(4);
    loesche(4);
    e.HBuildThisPage(owner.get(), ch);
    EXPECT_EQ(e.GetCurrentKeyStr().trimmed(), call(3)) << "at the end the previous one";

    // The page is not rebuilt between the deletions, so every line still has the reference of its
    // own record when its turn comes.
    for (int z = e.LastDSRow(); z >= 1; --z)
        loesche(z);
    e.HBuildThisPage(owner.get(), ch);
    EXPECT_FALSE(e.StatusOK);
    EXPECT_EQ(e.LastDSRow(), 0);
    // With no record left the current line goes back to 1 and not to 0, although LastDSRow is 0.
    EXPECT_EQ(e.FCurDSRow, 1);
    EXPECT_TRUE(e.BSA[1].Row.isEmpty());
}

TEST_F(KBrow, ShrinkingKeepsTheCurrentRecordAndGrowingFillsFromAbove)
{
    TKBrowser& e = isamEngine(rufzeichen(100));
    bool ch = false;
    e.HBuildFirstPage(owner.get(), ch);
    e.SetCurDSRow(15);
    e.HShrinkPage(owner.get(), 10);
    EXPECT_EQ(e.FNrOfDSRows, 10);
    EXPECT_EQ(e.FCurDSRow, 10);
    EXPECT_EQ(e.GetCurrentKeyStr().trimmed(), call(14));
    EXPECT_EQ(zeilen(e), calls(5, 14));

    e.SetNrOfDSRows(20);
    e.HBuildLastPage(owner.get(), ch);
    // The last page holds 80 to 99 and nothing follows it, so the ten new lines can only be filled
    // from above, with 70 to 79. The current line goes from 20 to 30 with its record.
    e.HExpandPage(owner.get(), 30);
    EXPECT_TRUE(e.StatusOK);
    EXPECT_EQ(zeilen(e), calls(70, 99));
    EXPECT_EQ(e.FCurDSRow, 30) << "the current record moves down by the rows that came in above";
}

TEST_F(KBrow, NewPageOutsideTheRangeLandsOnItsEnds)
{
    for (int art = 0; art < 2; ++art) {
        SCOPED_TRACE(art ? "sqlite" : "record file");
        TKBrowser& e = art ? sqliteEngine(30, QStringLiteral("DL00001"), QStringLiteral("DL00001"))
                           : isamEngine(rufzeichen(30), QStringLiteral("DL00001"), QStringLiteral("DL00001"));
        // AA sorts before the range and gives its first record, DL000010; ZZ sorts after it and
        // gives the last, DL000019. Neither leaves the page empty.
        e.HBuildNewPage(owner.get(), 1, QStringLiteral("AA"), 7, 5, 20);
        EXPECT_TRUE(e.StatusOK);
        EXPECT_EQ(e.GetCurrentKeyStr().trimmed(), call(10));
        e.HBuildNewPage(owner.get(), 1, QStringLiteral("ZZ"), 7, 5, 20);
        EXPECT_EQ(e.GetCurrentKeyStr().trimmed(), call(19));
        // An exact record keeps the line asked for when records surround it.
        e.HBuildNewPage(owner.get(), 1, QString(), 0, 1, 4);
        const qint64 ref = e.BSA[3].Ref;
        const QString key = e.BSA[3].IKS;
        e.HBuildNewPage(owner.get(), 1, key, ref, 2, 4);
        EXPECT_EQ(e.FCurDSRow, 2);
        EXPECT_EQ(e.GetCurrentDatRef_(), ref);
        // Without approximate positions a position inside the scale is the range's first record.
        QString k;
        qint64 r = 0;
        e.HGetApprKeyAndRef(owner.get(), 100, 247, k, r);
        if (art == 1) {
            EXPECT_EQ(k.trimmed(), call(10));
            // Preset to a value other than 0, so that the 0 checked below must have been written
            // by the call.
            std::uint16_t pos = 5;
            e.HGetApprRelPos(pos, 247, k, r);
            EXPECT_EQ(pos, 0);
        }
        if (art == 1) {
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM XVLK0001"), {}) >= 0);
        }
    }
}

TEST_F(KBrow, ApproximatePositionsOfARecordFile)
{
    // ApprExtension is static and needs no table. In the cases here with a scale of 247 the result
    // grows as the keys get fewer: 2 for 3000 keys, 4 for 200, 246 for 10 and 988 for 7.
    EXPECT_EQ(TKBrowser::ApprExtension(247, 3000), 2);
    struct Fall {
        int scale, n, x;
    };
    for (const Fall& f : {Fall{247, 200, 4}, Fall{100, 10, 24}, Fall{247, 10, 246}, Fall{247, 7, 988}, Fall{2, 3, 2}}) {
        EXPECT_EQ(TKBrowser::ApprExtension(std::uint16_t(f.scale), f.n), f.x) << f.scale << "/" << f.n;
    }

    TKBrowser& eins = isamEngine(rufzeichen(1));
    std::uint16_t pos = 9;
    eins.HGetApprRelPos(pos, 247, call(0), 1);
    EXPECT_EQ(pos, 0) << "under two keys";

    TKBrowser& e = isamEngine(rufzeichen(3000));
    bool ch = false;
    e.HBuildFirstPage(owner.get(), ch);
    e.HGetApprRelPos(pos, 247, e.BSA[1].IKS, e.BSA[1].Ref);
    EXPECT_EQ(pos, 0);
    e.HBuildLastPage(owner.get(), ch);
    e.HGetApprRelPos(pos, 247, e.GetCurrentKeyStr(), e.GetCurrentDatRef_());
    // The position is approximate, so the very last record need not reach 247 exactly; the first
    // record does have to give 0.
    EXPECT_GE(pos, 240);
    QString k;
    qint64 r = 0;
    // The two ends of the scale are exact in this direction: position 0 gives the first record and
    // 247 the last.
    e.HGetApprKeyAndRef(owner.get(), 0, 247, k, r);
    EXPECT_EQ(k.trimmed(), call(0));
    e.HGetApprKeyAndRef(owner.get(), 247, 247, k, r);
    EXPECT_EQ(k.trimmed(), call(2999));
    // There and back again: position 120 is turned into a key, and that key must lead back to
    // within 3 of 120.
    e.HGetApprKeyAndRef(owner.get(), 120, 247, k, r);
    ASSERT_TRUE(e.StatusOK);
    e.HGetApprRelPos(pos, 247, k, r);
    EXPECT_NEAR(pos, 120, 3) << k.toStdString();
    // Without its two letters the key is the record's number. 120 * 3000 / 247 is 1457, and 60
    // records either way are allowed, about five positions of some twelve records each.
    EXPECT_NEAR(k.mid(2).toInt(), 120 * 3000 / 247, 60);
}

TEST_F(KBrow, FilterSeesEveryRowBackwardsAndOnlyRowsInRangeForwards)
{
    TKBrowser& e = isamEngine(rufzeichen(30), QStringLiteral("DL00001"), QStringLiteral("DL00001"));
    QStringList gesehen;
    // Notes each key offered and keeps those with an even last digit, so of the ten records in the
    // range 10, 12, 14, 16 and 18 remain.
    owner->FOnPerformFilter = [&](RowRec& RR, bool& UseIt) {
        gesehen << RR.IKS.trimmed();
        UseIt = RR.IKS.trimmed().right(1).toInt() % 2 == 0;
        return true;
    };
    bool ch = false;
    e.HBuildFirstPage(owner.get(), ch);
    EXPECT_EQ(zeilen(e), (QStringList{call(10), call(12), call(14), call(16), call(18)}));
    for (const QString& s : gesehen)
        EXPECT_TRUE(s >= call(10) && s <= call(19)) << s.toStdString() << " offered going forward";
    // Emptied so that the check after the last page sees only what the walk backwards offered.
    gesehen.clear();
    e.HBuildLastPage(owner.get(), ch);
    EXPECT_EQ(zeilen(e), (QStringList{call(10), call(12), call(14), call(16), call(18)}));
    EXPECT_TRUE(gesehen.contains(call(9))) << "going back every row is offered, the one before the range too";
}

using testsupport::Station;

TEST_F(KBrow, SharedFileReleasesItsReadLockEvery64KeySteps)
{
    TKBrowser& e = isamEngine(rufzeichen(200), {}, {}, true);
    EXPECT_TRUE(e.UseReadLock);
    std::vector<int> pausen;
    IFDriver& d = drvVon(e.UsedDriver);
    std::vector<bool> gesperrtInPause;
    // Stands in for the wait and notes, at each pause, its length and whether the file is
    // read-locked at that moment. Looking only after the page would not show that the lock is let
    // go in between.
    e.Pause = [&](int ms) {
        pausen.push_back(ms);
        gesperrtInPause.push_back(d.biFileBlockIsReadLocked(true));
    };
    e.SetNrOfDSRows(150);
    bool ch = false;
    e.HBuildFirstPage(owner.get(), ch);
    EXPECT_TRUE(e.StatusOK);
    EXPECT_EQ(e.LastDSRow(), 150);
    // Two full stretches of 64 make 128 steps; the remaining 22 do not fill a third.
    ASSERT_EQ(pausen.size(), 2u) << "150 key steps: two stretches of 64";
    EXPECT_EQ(pausen.front(), 50);
    EXPECT_FALSE(gesperrtInPause.front()) << "the other stations may write during the pause";
    EXPECT_FALSE(d.biFileBlockIsReadLocked(true)) << "released after the page";

    // A private file takes no lock and never pauses.
    TKBrowser& p = isamEngine(rufzeichen(200));
    EXPECT_FALSE(p.UseReadLock);
    p.Pause = [&](int ms) { pausen.push_back(ms); };
    p.SetNrOfDSRows(150);
    pausen.clear();
    p.HBuildFirstPage(owner.get(), ch);
    EXPECT_TRUE(pausen.empty());
}

TEST_F(KBrow, LockedRecordIsUnreadableWithoutQuestionsAndMovesRebuildFirst)
{
    TKBrowser& e = isamEngine(rufzeichen(10), {}, {}, true);
    // Replaces the fixture's row text, which came from the key alone, with one obtained through
    // the engine's driver. The last check relies on it starting with the call.
    owner->FOnBuildRow = [&e](RowRec& RR) { RR.Row = kbZeilenText(e.UsedDriver); };
    e.DelayTimeOnGetRec = 1;
    IFDriver& d = drvVon(e.UsedDriver);
    bool ch = false;
    e.HBuildFirstPage(owner.get(), ch);
    ASSERT_TRUE(e.StatusOK);

    // Noted before the page is built against the lock, to compare with the driver's count
    // afterwards.
    const std::uint16_t eigeneRetries = d.IFDGetLockRetries();
    Station other(d.FileName);
    ASSERT_EQ(other.run("open"), 0);
    // The other station locks the block between the key walk and the reading
    // of the rows: every row's read is refused after its retries.
    e.UseReadLock = false;
    // Lets the hook lock only once. The later rebuilds must not lock again, above all not the last
    // one, which has to succeed after the unlock.
    bool einmal = true;
    owner->FOnPreCompletePage = [&]() {
        if (einmal) {
            EXPECT_EQ(other.run("lock"), 0);
        }
        einmal = false;
    };
    e.BSA[3].Row = "alt";
    e.HBuildThisPage(owner.get(), ch);
    EXPECT_FALSE(e.StatusOK);
    EXPECT_EQ(e.BSA[1].Row, QByteArray(" ***** Datensatz nicht lesbar *****"));
    EXPECT_EQ(e.BSA[1].Status, -1);
    EXPECT_EQ(e.BSA[3].Row, QByteArray("alt")) << "the rows after it keep their texts";
    EXPECT_TRUE(fragen.empty()) << "a locked record gives up without asking";
    EXPECT_EQ(d.IFDGetLockRetries(), eigeneRetries) << "the driver's own retries are back";

    // Every later move first rebuilds the page and does not move (the
    // block is still locked: the rebuild's walk gives up at once here).
    d.IFDSetLockRetries(0, [](const QString&, IFDUserMsgType) { return false; });
    // Preset so that the 0 expected below proves the call wrote it. Five rows are asked for and
    // none is moved; OtherAction tells the caller that something else was done instead.
    std::uint16_t moved = 9;
    e.HBuildNextPage(owner.get(), 5, moved, true, 1, ch, 0);
    EXPECT_TRUE(e.OtherAction);
    EXPECT_EQ(moved, 0);
    EXPECT_FALSE(e.StatusOK);
    EXPECT_EQ(e.BSA[1].Row, QByteArray(" ***** Datensatz nicht lesbar *****")) << "the screen keeps its texts";

    ASSERT_EQ(other.run("unlock"), 0);
    e.HBuildThisPage(owner.get(), ch);
    EXPECT_TRUE(e.StatusOK);
    EXPECT_TRUE(e.BSA[3].Row.startsWith(KeyTextToBytes(call(2)))) << e.BSA[3].Row.toStdString();
}

} // namespace
} // namespace melvok::browtest
