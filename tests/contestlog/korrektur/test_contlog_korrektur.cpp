// Renumbering of the log and deleting a QSO from the log list: the numbers
// after a rebuild, the serial question, and a refill that fails part way
// leaving every QSO where it was.
#include "../checks/contlogfenster_fixture.h"
#include "../log_helfer.h"
#include "../schreibausnahme.h"

#include "contestlog/korrektur/contesteingabestd2.h"
#include "core/dates/hpdates.h"
#include "shell/modulcontest.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"
#include "ui/browser/hpbrow.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace melvok::contestlogtest {

namespace {

using KorrekturDialoge = JaNeinDialoge;

class Korrektur : public ContLogFensterTest {
protected:
    void SetUp() override
    {
        ContLogFensterTest::SetUp();
        installUserDialogs(&kdialoge);
    }

    // Three QSOs numbered 1, 2 and 4 whose times run B, D, A.
    void logMitLuecke()
    {
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3000));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("DL2BBB"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 1000));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("DL3CCC"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 1500));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("DL4DDD"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 2000));
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(q, 3));
        ASSERT_TRUE(q.Loesche());
    }

    // Number:call of every QSO in number order.
    QStringList nummern() const
    {
        QStringList l;
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
            l << QString::number(q.clNummer()) + QLatin1Char(':') + q.clCALL();
        return l;
    }

    void stelleListeAuf(std::int32_t nummer)
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(q, nummer));
        fenster->BrowLogbuch->SetAndUpdateBrowser(q.getWorkRefNr(), eBrowRefExakt, true, QString());
        QApplication::processEvents();
        ASSERT_EQ(fenster->BrowLogbuch->GetCurrentDatRef(), q.getWorkRefNr());
    }

    // The names of the log table's indexes.
    QStringList indexe() const
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        TSqLiteDriver& t = *q.getDB()->SqLiteTreiber;
        QVector<SqlZeile> zeilen;
        EXPECT_TRUE(t.sharedConnection()->rows(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? ORDER BY name"),
            {t.TabelleName}, zeilen));
        QStringList l;
        for (const SqlZeile& z : zeilen)
            l << z.value(0).toString();
        return l;
    }

    // An act from the log list: QSO 3's received report changed to 559
    // through the change dialog (the change renumbers and counts again),
    // or QSO 1 deleted with the question answered yes by antworten.
    void aendereBerichtOderLoesche(bool aendern, JaNeinDialoge& antworten)
    {
        if (aendern) {
            ASSERT_NO_FATAL_FAILURE(stelleListeAuf(3));
            ModalTreiber t([&](ThpForm& form) {
                auto& d = dynamic_cast<TContestEingabeStd2Form&>(form);
                d.eRSTr1->SetValue(QStringLiteral("559"));
                QTest::keyClick(&d, Qt::Key_Escape);
            });
            fenster->browAendernClick(fenster->BrowLogbuch);
            EXPECT_EQ(t.laeufe, 1);
        } else {
            ASSERT_NO_FATAL_FAILURE(stelleListeAuf(1));
            antworten.ja = {true};
            fenster->LoeschenPrim(fenster->BrowLogbuch);
        }
    }

    // Changes the current log's header and makes it current again.
    void aendereKopf(const std::function<void(TContestKopf&)>& f)
    {
        ASSERT_NO_FATAL_FAILURE(aendereGespeichertenKopf(logNr, f));
        oModulContestFkt->SetAktContest(logNr, rec);
    }

    KorrekturDialoge kdialoge;
};

TEST_F(Korrektur, RenumberingCases)
{
    struct Fall {
        const char* name;
        std::int32_t serie; // kind of sent field 2
        char typ;
        bool erzwingen;
        QStringList erwartet;
    };
    const QStringList neu{QStringLiteral("1:DL2BBB"), QStringLiteral("2:DL4DDD"), QStringLiteral("3:DL1AAA")};
    const QStringList alt{QStringLiteral("1:DL1AAA"), QStringLiteral("2:DL2BBB"), QStringLiteral("4:DL4DDD")};
    const Fall faelle[] = {
        {"gap without serials rebuilds in time order", 0, 'U', false, neu},
        {"gap with serials only judges again", eRSTLfdNr, 'U', false, alt},
        {"forced with serials keeps the sent numbers", eRSTLfdNr, 'U', true, alt},
        {"code 7 always rebuilds", 0, char(7), false, neu},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.reset();
        kdialoge.fehler.clear();
        rec.ZweitRSTs = f.serie;
        ASSERT_NO_FATAL_FAILURE(neuerLog(f.typ));
        logMitLuecke();
        oeffne();
        // Opening renumbers as well (without force); the call here adds the force.
        fenster->NeuNummerierung(f.erzwingen, false);
        EXPECT_EQ(nummern(), f.erwartet);
        EXPECT_TRUE(kdialoge.fehler.isEmpty()) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
    }
}

// A log the window closed with its totals opens as it was stored; one it
// did not close so (filled outside the window, or left marked in work by a
// program that ended without closing it) is renumbered at opening. The
// probe: a gap in the numbers of the stored log (one QSO exchanged for
// another outside the window), which a renumbering closes.
TEST_F(Korrektur, OpeningRenumbersOnlyALogNotClosedWithItsTotals)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    logMitLuecke();
    oeffne();
    EXPECT_FALSE(fenster->sitzung().oeffnetMitKopfSummen());
    EXPECT_EQ(nummern(), (QStringList{QStringLiteral("1:DL2BBB"), QStringLiteral("2:DL4DDD"), QStringLiteral("3:DL1AAA")}))
        << "filled outside the window";
    fenster.reset();
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(q, 2));
        ASSERT_TRUE(q.Loesche());
    }
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("F5XYZ"), 'e', QStringLiteral("CW"), QStringLiteral("F"), 2500));
    oeffne();
    EXPECT_TRUE(fenster->sitzung().oeffnetMitKopfSummen());
    EXPECT_EQ(nummern(), (QStringList{QStringLiteral("1:DL2BBB"), QStringLiteral("3:DL1AAA"), QStringLiteral("4:F5XYZ")}))
        << "closed with its totals: not rebuilt";
    // The program ends without closing the window.
    fenster->aktiv = false;
    fenster.reset();
    oeffne();
    EXPECT_FALSE(fenster->sitzung().oeffnetMitKopfSummen());
    EXPECT_EQ(nummern(), (QStringList{QStringLiteral("1:DL2BBB"), QStringLiteral("2:F5XYZ"), QStringLiteral("3:DL1AAA")}))
        << "left in work";
    EXPECT_TRUE(kdialoge.fehler.isEmpty()) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
}

// A renumbering that throws part way (here its progress window, once the
// log is emptied for the refill) gives the wait cursor back, leaves every
// QSO where it was, and is said once by the handler around it.
TEST_F(Korrektur, ThrowingRenumberingGivesTheCursorBackAndKeepsTheLog)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    for (int i = 0; i < 15; ++i)
        ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL%1AA").arg(char('A' + i)), 'e', QStringLiteral("CW"),
                                       QStringLiteral("DL"), 4000 - 100 * i));
    oeffne();
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(q, 5));
        ASSERT_TRUE(q.Loesche());
    }
    const QStringList vorher = nummern();
    ASSERT_EQ(vorher.size(), 14);

    struct Werfend : ProgressWindow {
        int* aufrufe;
        explicit Werfend(int* a) : aufrufe(a) {}
        void UpdateAnzeige(const QString&, qint64, bool&, qint64) override
        {
            // The second update comes from the refill, after the log was emptied.
            if (++*aufrufe == 2)
                throw std::runtime_error("Anzeige ausgefallen");
        }
    };
    int aufrufe = 0;
    installProgressWindowFactory([&] { return std::make_unique<Werfend>(&aufrufe); });
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    guarded(fenster.get(), [&] { fenster->NeuNummerierung(true, false); });
    installProgressWindowFactory({});
    EXPECT_EQ(aufrufe, 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(nummern(), vorher);
    EXPECT_EQ(kdialoge.fehler, QStringList{QStringLiteral("Anzeige ausgefallen")});
}

// Opening a log (and ending the contest) judges every QSO again against the
// whole log. A duplicate whose multiplier value no other QSO has (a
// mistyped exchange, say) brings no multiplier: the count passes it over,
// and the judging again must not count it either.
TEST_F(Korrektur, JudgingAgainLeavesTheCountOfTheLog)
{
    rec.MultiSet.set({eMultiDOK});
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 3600, QStringLiteral("B12")));
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("DL2XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("DL"), 3700, QStringLiteral("U05")));
    // A duplicate whose DOK no other QSO has.
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 3800,
                                   QStringLiteral("B12B12"), 0, 154000, true));
    oeffne();
    const std::int32_t beiOeffnen = fenster->sitzung().arrMulties()[int('b')];
    const std::int32_t wagBeiOeffnen = fenster->sitzung().wagMulti();
    fenster->sitzung().zaehleMultisNeu();
    fenster->ZaehleAktMulties();
    // B12, and U05 with its extra weight in this contest; the duplicate's
    // B12B12 counts not and is not listed.
    EXPECT_EQ(fenster->sitzung().arrMulties()[int('b')], 3);
    EXPECT_EQ(fenster->sitzung().Multies[3000 + 2].s.str(), QStringLiteral("U05     "));
    EXPECT_TRUE(fenster->sitzung().Multies[3000 + 3].s.str().isEmpty());
    EXPECT_EQ(beiOeffnen, fenster->sitzung().arrMulties()[int('b')]) << "the count of an opened log";
    EXPECT_EQ(wagBeiOeffnen, fenster->sitzung().wagMulti());
    const std::int32_t gezaehlt = fenster->sitzung().arrMulties()[int('b')];
    fenster->NeuNummerierung(false, false);
    EXPECT_EQ(fenster->sitzung().arrMulties()[int('b')], gezaehlt) << "judging again at the contest's end";
    EXPECT_EQ(fenster->sitzung().wagMulti(), wagBeiOeffnen);
}

// A pass judges every QSO but draws the multiplier line once, at its end:
// the line then names what the last QSO in the pass's (time) order brought,
// not the one written last.
TEST_F(Korrektur, MultiplierLineShowsTheLastQSOOfThePass)
{
    rec.MultiSet.include(2);
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("F5ZZZ"), 'e', QStringLiteral("CW"), QStringLiteral("F"), 4000));
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 1000));
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("OK1BBB"), 'e', QStringLiteral("CW"), QStringLiteral("OK"), 2000));
    oeffne();
    fenster->leinmulti->setText(QStringLiteral("-"));
    fenster->NeuNummerierung(true, false);
    EXPECT_EQ(fenster->leinmulti->text(), QStringLiteral("neuer Multi:  F"));
    EXPECT_EQ(fenster->leinmultiname->text(), QStringLiteral("F"));
    EXPECT_TRUE(kdialoge.fehler.isEmpty()) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
}

// The header's totals are stored when the log window closes. A program
// that ends without closing it (a crash, a power cut) leaves the header
// marked in work and its totals those of an earlier closing; the set-up
// window, which shows them and writes them into the files, has them
// counted and stored first.
TEST_F(Korrektur, TotalsLeftByAProgramThatEndedWithoutClosingAreCountedAgain)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    auto kopfAufPlatte = [&] {
        TdbContest k(eContestKopf, 0, eTreiberSQLite);
        EXPECT_TRUE(k.reloadRef(logNr));
        TContestKopf h{};
        k.getRecKopf(h);
        return h;
    };
    EXPECT_EQ(kopfAufPlatte()._InArbeit, 0);
    oeffne();
    EXPECT_EQ(kopfAufPlatte()._InArbeit, 1) << "marked while the window has the log";
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 3600));
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("F5XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("F"), 3700));
    // The program ends without closing the window.
    fenster->aktiv = false;
    fenster.reset();
    TContestKopf h = kopfAufPlatte();
    EXPECT_EQ(h._InArbeit, 1);
    // The header record is packed: its counters are read into values.
    std::uint16_t qsos = h.wagKopf1[0];
    EXPECT_EQ(qsos, 0) << "the totals of the last closing";

    ASSERT_TRUE(oModulContestFkt->aktdbContestKopf->reloadRef(logNr));
    EXPECT_TRUE(oModulContestFkt->AuswertungNachholen());
    h = kopfAufPlatte();
    EXPECT_EQ(h._InArbeit, 0);
    qsos = h.wagKopf1[0];
    const std::int32_t punkte = h.wagKopf2[0];
    EXPECT_EQ(qsos, 2) << "QSOs on the first band";
    EXPECT_EQ(punkte, 2) << "points on the first band";
    EXPECT_TRUE(kdialoge.fehler.isEmpty()) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();

    // A log closed as usual is not counted again.
    oeffne();
    EXPECT_EQ(kopfAufPlatte()._InArbeit, 1);
    fenster.reset();
    EXPECT_EQ(kopfAufPlatte()._InArbeit, 0);
}

// Refuses the next commits of the contest database's connection: the
// commit turns into a rollback, as a full disk or a lost lock turns it.
class CommitSperre {
public:
    CommitSperre(TdbContest& tabelle, int anzahl)
        : m_db(tabelle.getDB()->SqLiteTreiber->connection()->handle())
        , m_rest(anzahl)
    {
        sqlite3_commit_hook(m_db, &CommitSperre::haken, this);
    }
    ~CommitSperre() { sqlite3_commit_hook(m_db, nullptr, nullptr); }
    CommitSperre(const CommitSperre&) = delete;
    CommitSperre& operator=(const CommitSperre&) = delete;
    int verweigert = 0;

private:
    static int haken(void* ctx)
    {
        auto* self = static_cast<CommitSperre*>(ctx);
        if (self->m_rest <= 0)
            return 0;
        --self->m_rest;
        ++self->verweigert;
        return 1;
    }
    sqlite3* m_db;
    int m_rest;
};

TEST_F(Korrektur, EmptyLogWithSerialsStaysEmpty)
{
    rec.ZweitRSTs = eRSTLfdNr;
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    oeffne();
    EXPECT_TRUE(fenster->neuNummerierungPrim(true, true));
    EXPECT_TRUE(nummern().isEmpty());
    EXPECT_TRUE(kdialoge.fehler.isEmpty());

    // Its commit refused: the renumbering says so.
    TdbContest t(qsoTyp, logNr, eTreiberSQLite);
    CommitSperre sperre(t, 1);
    EXPECT_FALSE(fenster->neuNummerierungPrim(true, true));
    EXPECT_EQ(sperre.verweigert, 1);
    ASSERT_EQ(kdialoge.fehler.size(), 1) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(kdialoge.fehler[0].startsWith(QStringLiteral("Fehler beim Neuaufbau der Datenbank")));
}

TEST_F(Korrektur, RefillFailingMidwayKeepsEveryQSO)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    logMitLuecke();
    oeffne(); // opening already renumbers: 1 B, 2 D, 3 A
    const QStringList vorher = nummern();
    ASSERT_EQ(vorher, (QStringList{QStringLiteral("1:DL2BBB"), QStringLiteral("2:DL4DDD"), QStringLiteral("3:DL1AAA")}));
    // The log's table refuses the third QSO written back.
    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    TSqLiteDriver& t = *q.getDB()->SqLiteTreiber;
    ASSERT_GE(t.sharedConnection()->exec(QStringLiteral("CREATE TRIGGER bricht BEFORE INSERT ON ") + t.TabelleName
                                         + QStringLiteral(" WHEN NEW.Call LIKE 'DL1AAA%' "
                                                          "BEGIN SELECT RAISE(ABORT, 'voll'); END")),
              0);
    const QStringList indexeVorher = indexe();
    ASSERT_GT(indexeVorher.size(), 20);
    // Each row written notes how many indexes the table has at that moment.
    ASSERT_GE(t.sharedConnection()->exec(QStringLiteral("CREATE TABLE stand (n INTEGER)")), 0);
    ASSERT_GE(t.sharedConnection()->exec(QStringLiteral("CREATE TRIGGER zaehlt AFTER INSERT ON ") + t.TabelleName
                                         + QStringLiteral(" BEGIN INSERT INTO stand SELECT COUNT(*) FROM sqlite_master "
                                                          "WHERE type='index' AND tbl_name='")
                                         + t.TabelleName + QStringLiteral("'; END")),
              0);
    EXPECT_FALSE(fenster->neuNummerierungPrim(true, false));
    EXPECT_EQ(nummern(), vorher);
    // One window: the renumbering's own text, the table's refusal below it.
    ASSERT_EQ(kdialoge.fehler.size(), 1) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(kdialoge.fehler[0].startsWith(QStringLiteral("Fehler beim Neuaufbau der Datenbank")));
    EXPECT_TRUE(kdialoge.fehler[0].contains(QStringLiteral("voll")));
    EXPECT_EQ(indexe(), indexeVorher) << "the rollback brings the indexes set aside back";

    // A delete around it is undone whole as well: the QSO deleted comes back.
    kdialoge.fehler.clear();
    stelleListeAuf(2);
    kdialoge.ja = {true};
    fenster->LoeschenPrim(fenster->BrowLogbuch);
    EXPECT_EQ(nummern(), vorher);
    ASSERT_EQ(kdialoge.fehler.size(), 1) << "said once: " << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(kdialoge.fehler[0].startsWith(QString::fromUtf8("Das QSO konnte nicht gelöscht werden")));
    EXPECT_TRUE(kdialoge.fehler[0].contains(QStringLiteral("Fehler beim Neuaufbau der Datenbank")));
    EXPECT_TRUE(kdialoge.fehler[0].contains(QStringLiteral("voll")));
    EXPECT_EQ(indexe(), indexeVorher);

    // Without the failure the refill writes the rows with the indexes set
    // aside, and the commit stores the table with every index again.
    ASSERT_GE(t.sharedConnection()->exec(QStringLiteral("DROP TRIGGER bricht")), 0);
    kdialoge.fehler.clear();
    EXPECT_TRUE(fenster->neuNummerierungPrim(true, false));
    EXPECT_TRUE(kdialoge.fehler.isEmpty()) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(nummern(), vorher);
    EXPECT_EQ(indexe(), indexeVorher);
    EXPECT_LT(t.sharedConnection()->scalar(QStringLiteral("SELECT MAX(n) FROM stand")).toInt(), indexeVorher.size() / 2)
        << "rows were written into every index";
    EXPECT_EQ(t.sharedConnection()->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Interrupts once the first statement on the log's table that has returned
// `zeilen` rows: a walk that breaks off in the middle, as a busy or broken
// database makes it, while every other statement runs.
class WalkAbbruch {
public:
    WalkAbbruch(TdbContest& tabelle, int zeilen)
        : m_db(tabelle.getDB()->SqLiteTreiber->connection()->handle())
        , m_tabelle(tabelle.getDB()->SqLiteTreiber->TabelleName.toUtf8())
        , m_zeilen(zeilen)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &WalkAbbruch::spur, this);
        sqlite3_progress_handler(m_db, 1, &WalkAbbruch::weiter, this);
    }
    ~WalkAbbruch()
    {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    WalkAbbruch(const WalkAbbruch&) = delete;
    WalkAbbruch& operator=(const WalkAbbruch&) = delete;
    bool abgebrochen = false;

private:
    static int spur(unsigned art, void* ctx, void* st, void*)
    {
        auto* self = static_cast<WalkAbbruch*>(ctx);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(st));
        const bool tabelle = sql && std::strstr(sql, self->m_tabelle.constData());
        if (art == SQLITE_TRACE_STMT)
            self->m_zeilenJetzt = 0;
        else if (tabelle)
            ++self->m_zeilenJetzt;
        return 0;
    }
    static int weiter(void* ctx)
    {
        auto* self = static_cast<WalkAbbruch*>(ctx);
        if (self->abgebrochen || self->m_zeilenJetzt < self->m_zeilen)
            return 0;
        self->abgebrochen = true;
        return 1;
    }
    sqlite3* m_db;
    QByteArray m_tabelle;
    int m_zeilen;
    int m_zeilenJetzt = 0;
};

TEST_F(Korrektur, WalkBrokenOffMidwayKeepsEveryQSO)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    logMitLuecke();
    oeffne();
    const QStringList vorher = nummern();
    ASSERT_EQ(vorher.size(), 3);
    {
        // The rebuild's walk over the log stops after two of its three QSOs:
        // writing the log again from what was read would drop the third.
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        WalkAbbruch abbruch(q, 2);
        EXPECT_FALSE(fenster->neuNummerierungPrim(true, false));
        EXPECT_TRUE(abbruch.abgebrochen);
    }
    EXPECT_EQ(nummern(), vorher);
    ASSERT_EQ(kdialoge.fehler.size(), 1) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(kdialoge.fehler[0].startsWith(QStringLiteral("Fehler beim Aufbau der temporären Datenbank")));
}

TEST_F(Korrektur, DeleteAsksAndRenumbers)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    logMitLuecke();
    oeffne();
    stelleListeAuf(2);
    kdialoge.ja = {false};
    fenster->LoeschenPrim(fenster->BrowLogbuch);
    ASSERT_EQ(kdialoge.fragen.size(), 1);
    EXPECT_EQ(kdialoge.fragen[0], QStringLiteral("Löschen|Sicherheitsabfrage|Eintrag löschen: DL4DDD ?"));
    EXPECT_EQ(nummern().size(), 3);

    kdialoge.fragen.clear();
    stelleListeAuf(2);
    kdialoge.ja = {true};
    fenster->LoeschenPrim(fenster->BrowLogbuch);
    // Renumbered in time order: B (1000) then A (3000).
    EXPECT_EQ(nummern(), (QStringList{QStringLiteral("1:DL2BBB"), QStringLiteral("2:DL1AAA")}));
    EXPECT_EQ(kdialoge.fragen.size(), 1); // no serial question without serials
}

TEST_F(Korrektur, SerialOfTheNewestQSO)
{
    struct Fall {
        const char* name;
        std::int32_t nummer;   // the QSO deleted
        std::deque<bool> ja;   // delete?, keep the serial?
        int fragen;
        std::int32_t naechste; // preset next serial afterwards
        std::int32_t zeile;    // the serial the entry row offers then
    };
    // Serials 10, 11 and 12 on the QSOs numbered 1, 2 and 4.
    const Fall faelle[] = {
        {"newest, No: the next serial skips it", 4, {true, false}, 2, 13, 13},
        {"newest, Yes: the serial is used again", 4, {true, true}, 2, 0, 12},
        {"older QSO: no question, highest + 1", 2, {true}, 1, 0, 13},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.reset();
        kdialoge.fragen.clear();
        rec.ZweitRSTs = eRSTLfdNr;
        ASSERT_NO_FATAL_FAILURE(neuerLog());
        logMitLuecke();
        {
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            std::int32_t lfd = 10;
            for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true)) {
                (void)q.setcllfdNummer(lfd++);
                ASSERT_TRUE(q.Change(eDBChangeStd));
            }
        }
        contestSetup().NaechsteLfdNr = 0;
        oeffne();
        stelleListeAuf(f.nummer);
        kdialoge.ja = f.ja;
        // The button's road: the delete, then the next QSO prepared.
        fenster->btnLoeschenClick();
        ASSERT_EQ(kdialoge.fragen.size(), f.fragen);
        if (f.fragen == 2) {
            EXPECT_TRUE(kdialoge.fragen[1].startsWith(QStringLiteral("Contest|lfd.Nummer beibehalten?|")));
        }
        EXPECT_EQ(oSetups->getContest()->NaechsteLfdNr, f.naechste);
        EXPECT_EQ(fenster->sitzung().aktlfdnummer(), f.zeile);
        EXPECT_EQ(nummern().size(), 2);
    }
}

// A delete or a change that fails (the write refused by the table, or the
// commit refused) says so once and leaves the QSOs, the window's totals,
// the header as stored and as held, and the preset next serial as they were.
// Both say it in one sentence form, what failed only below it.
TEST_F(Korrektur, FailedDeleteOrChangeLeavesLogAndFigures)
{
    enum class Weg { LoeschenAbgelehnt, LoeschenCommit, AendernAbgelehnt, AendernCommit };
    struct Fall {
        const char* name;
        Weg weg;
        const char* schritt; // the failed step's text below the sentence (none for a delete)
        const char* grund;   // the database's words below it
    };
    const Fall faelle[] = {
        {"delete refused by the table", Weg::LoeschenAbgelehnt, nullptr, "voll"},
        {"delete whose commit is refused", Weg::LoeschenCommit, nullptr, "constraint failed"},
        {"change refused by the table", Weg::AendernAbgelehnt, "Ändern abgelehnt", "voll"},
        {"change with renumbering whose commit is refused", Weg::AendernCommit, "Speichern abgelehnt",
         "constraint failed"},
    };
    auto stand = [&]() {
        QStringList l = nummern();
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
            l << QStringLiteral("%1 %2 %3 %4").arg(q.clNummer()).arg(q.clCALL()).arg(q.clPkt()).arg(q.cllfdNummer());
        for (int i = 1; i <= 255; ++i)
            if (fenster->sitzung().arrPunkte()[i] != 0 || fenster->sitzung().arrQSO()[i] != 0 || fenster->sitzung().arrMulties()[i] != 0)
                l << QStringLiteral("band %1: %2 points, %3 QSOs, %4 multipliers")
                         .arg(i)
                         .arg(fenster->sitzung().arrPunkte()[i])
                         .arg(fenster->sitzung().arrQSO()[i])
                         .arg(fenster->sitzung().arrMulties()[i]);
        l << QStringLiteral("QSO counter %1, points %2, multipliers %3, next serial %4")
                 .arg(fenster->sitzung().wagQSO())
                 .arg(fenster->sitzung().wagPunkte())
                 .arg(fenster->sitzung().wagMulti())
                 .arg(oSetups->getContest()->NaechsteLfdNr);
        TdbContest k(eContestKopf, 0, eTreiberSQLite);
        EXPECT_TRUE(k.reloadRef(logNr));
        TContestKopf gespeichert{}, gehalten{};
        k.getRecKopf(gespeichert);
        fenster->KopfTabelle()->getRecKopf(gehalten);
        for (int i = 0; i < 10; ++i)
            l << QStringLiteral("header %1: stored %2/%3, held %4/%5")
                     .arg(i)
                     .arg(gespeichert.wagKopf1[i])
                     .arg(i < 5 ? gespeichert.wagKopf2[i] : 0)
                     .arg(gehalten.wagKopf1[i])
                     .arg(i < 5 ? gehalten.wagKopf2[i] : 0);
        return l.join(QLatin1Char('\n')).toStdString();
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.reset();
        kdialoge.fehler.clear();
        kdialoge.fragen.clear();
        rec.ZweitRSTs = eRSTLfdNr;
        rec.MultiSet.include(2);
        ASSERT_NO_FATAL_FAILURE(neuerLog());
        logMitLuecke();
        {
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            std::int32_t lfd = 10;
            for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true)) {
                (void)q.setcllfdNummer(lfd++);
                (void)q.setclPkt(std::uint16_t(lfd));
                ASSERT_TRUE(q.Change(eDBChangeStd));
            }
        }
        contestSetup().NaechsteLfdNr = 0;
        oeffne();
        const std::string vorher = stand();
        TdbContest t(qsoTyp, logNr, eTreiberSQLite);
        TSqLiteDriver& d = *t.getDB()->SqLiteTreiber;
        std::optional<CommitSperre> sperre;
        switch (f.weg) {
        case Weg::LoeschenAbgelehnt:
            ASSERT_GE(d.sharedConnection()->exec(QStringLiteral("CREATE TRIGGER nein BEFORE DELETE ON ") + d.TabelleName
                                                 + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'voll'); END")),
                      0);
            break;
        case Weg::AendernAbgelehnt:
            ASSERT_GE(d.sharedConnection()->exec(QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE ON ") + d.TabelleName
                                                 + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'voll'); END")),
                      0);
            break;
        case Weg::LoeschenCommit:
        case Weg::AendernCommit:
            sperre.emplace(t, 1);
            break;
        }
        // The newest QSO (with serials the gap stays): the delete asks
        // whether its serial is used again.
        stelleListeAuf(4);
        if (f.weg == Weg::LoeschenAbgelehnt || f.weg == Weg::LoeschenCommit) {
            kdialoge.ja = {true, false};
            fenster->LoeschenPrim(fenster->BrowLogbuch);
            EXPECT_EQ(kdialoge.fragen.size(), 2);
        } else {
            ModalTreiber m([&](ThpForm& form) {
                auto& e = dynamic_cast<TContestEingabeStd2Form&>(form);
                // A new call with the country counted: the change renumbers.
                e.eCall->setFocus();
                e.eCall->selectAll();
                QTest::keyClicks(e.eCall, QStringLiteral("OK1BBB"));
                QTest::keyClick(&e, Qt::Key_Escape);
            });
            fenster->browAendernClick(fenster->BrowLogbuch);
            EXPECT_EQ(m.laeufe, 1);
        }
        if (sperre) {
            EXPECT_EQ(sperre->verweigert, 1);
        }
        ASSERT_EQ(kdialoge.fehler.size(), 1) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
        const QString& text = kdialoge.fehler[0];
        const bool loeschen = f.weg == Weg::LoeschenAbgelehnt || f.weg == Weg::LoeschenCommit;
        const QString satz = loeschen
                                 ? QString::fromUtf8("Das QSO konnte nicht gelöscht werden; das Log bleibt, wie es war.")
                                 : QString::fromUtf8("Das QSO konnte nicht geändert werden; das Log bleibt, wie es war.");
        const QStringList teile = text.split(QStringLiteral("\n\n"));
        EXPECT_EQ(teile.value(0).toStdString(), satz.toStdString()) << text.toStdString();
        if (f.schritt) {
            EXPECT_EQ(teile.value(1).toStdString(), f.schritt) << text.toStdString();
        }
        EXPECT_TRUE(teile.mid(1).join(QLatin1Char('\n')).contains(QString::fromLatin1(f.grund))) << text.toStdString();
        EXPECT_EQ(stand(), vorher);
        (void)d.sharedConnection()->exec(QStringLiteral("DROP TRIGGER IF EXISTS nein"));
    }
}

// A renumbering or a points recount that fails inside a delete or a change:
// the act is undone whole, and its one message is shown once the act's
// transaction has ended, with no write transaction open on the log's
// database (a message window runs its own event loop, and whatever runs
// there must not find the log half rebuilt or locked).
TEST_F(Korrektur, FailureInsideDeleteOrChangeIsSaidAfterItsTransaction)
{
    struct Fall {
        const char* name;
        bool aendern;   // the change of QSO 3's report, else the delete of QSO 1
        bool neuaufbau; // the renumbering refuses a row, else the recount refuses a score
        const char* meldung;
    };
    const Fall faelle[] = {
        {"delete, renumbering refused", false, true, "Fehler beim Neuaufbau der Datenbank"},
        {"delete, recount refused", false, false, "QSO-Punkte konnten nicht gespeichert werden"},
        {"change, renumbering refused", true, true, "Fehler beim Neuaufbau der Datenbank"},
        {"change, recount refused", true, false, "QSO-Punkte konnten nicht gespeichert werden"},
    };
    // Records whether a transaction was open on the log's connection, or
    // the wait cursor still on, when each failure message was shown.
    struct Dialoge : KorrekturDialoge {
        SqlDb* con = nullptr;
        std::vector<bool> offen;
        int warten = 0;
        void hpFehler(const QString& t) override
        {
            KorrekturDialoge::hpFehler(t);
            offen.push_back(con && (con->inTransaction() || sqlite3_get_autocommit(con->handle()) == 0));
            if (QApplication::overrideCursor())
                ++warten;
        }
    };
    auto stand = [&]() {
        QStringList l;
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.clNummer())
                     .arg(q.clCALL().trimmed())
                     .arg(q.clRSTr())
                     .arg(q.clPkt());
        const TLogSitzung& s = fenster->sitzung();
        for (int i = 1; i <= 255; ++i)
            if (s.arrPunkte()[i] != 0 || s.arrQSO()[i] != 0 || s.arrMulties()[i] != 0)
                l << QStringLiteral("band %1: %2 points, %3 QSOs, %4 multipliers")
                         .arg(i)
                         .arg(s.arrPunkte()[i])
                         .arg(s.arrQSO()[i])
                         .arg(s.arrMulties()[i]);
        l << QStringLiteral("QSO counter %1, points %2").arg(s.wagQSO()).arg(s.wagPunkte());
        TdbContest k(eContestKopf, 0, eTreiberSQLite);
        EXPECT_TRUE(k.reloadRef(logNr));
        TContestKopf h{};
        k.getRecKopf(h);
        for (int i = 0; i < 5; ++i)
            l << QStringLiteral("header band %1: %2 QSOs, %3 points").arg(i + 1).arg(h.wagKopf1[i]).arg(h.wagKopf2[i]);
        return l.join(QLatin1Char('\n')).toStdString();
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.reset();
        Dialoge dialoge;
        installUserDialogs(&dialoge);
        ASSERT_NO_FATAL_FAILURE(neuerLog('U'));
        aendereKopf([](TContestKopf& k) { k.DOK = QStringLiteral("G01"); });
        // Of the QSOs with the own DOK only the first scores.
        ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"),
                                       1000, QStringLiteral("G01")));
        ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL2BBB"), 'e', QStringLiteral("CW"), QStringLiteral("DL"),
                                       2000, QStringLiteral("G01")));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("OK1CCC"), 'e', QStringLiteral("CW"), QStringLiteral("OK"), 3000));
        oeffne();
        TdbContest t(qsoTyp, logNr, eTreiberSQLite);
        TSqLiteDriver& d = *t.getDB()->SqLiteTreiber;
        dialoge.con = d.sharedConnection().get();
        ASSERT_NE(dialoge.con, nullptr);
        {
            // Behind the window's back: DL2BBB's stored points go wrong, so
            // that the recount of either act must write them.
            ASSERT_TRUE(findeQSONr(t, 2));
            (void)t.setclPkt(5);
            ASSERT_TRUE(t.Change(eDBChangeStd));
        }
        const std::string vorher = stand();
        // The renumbering writes the rows again (adds), the recount writes
        // the scores that changed: each is refused at DL2BBB.
        ASSERT_GE(d.sharedConnection()->exec(QStringLiteral("CREATE TRIGGER nein BEFORE ")
                                             + (f.neuaufbau ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"))
                                             + QStringLiteral(" ON ") + d.TabelleName
                                             + QStringLiteral(" WHEN NEW.Call LIKE 'DL2BBB%' "
                                                              "BEGIN SELECT RAISE(ABORT, 'voll'); END")),
                  0);
        aendereBerichtOderLoesche(f.aendern, dialoge);
        EXPECT_EQ(dialoge.fehler.size(), 1) << dialoge.fehler.join(QLatin1Char('\n')).toStdString();
        // Whatever undid it, the act says the same: not deleted (changed),
        // the log as it was; the failed step and the database's words below.
        const QString kopf = f.aendern
                                 ? QString::fromUtf8("Das QSO konnte nicht geändert werden; das Log bleibt, wie es war.")
                                 : QString::fromUtf8("Das QSO konnte nicht gelöscht werden; das Log bleibt, wie es war.");
        EXPECT_TRUE(dialoge.fehler.value(0).startsWith(kopf + QStringLiteral("\n\n")))
            << dialoge.fehler.value(0).toStdString();
        EXPECT_TRUE(dialoge.fehler.value(0).contains(QString::fromUtf8(f.meldung)))
            << dialoge.fehler.value(0).toStdString();
        EXPECT_TRUE(dialoge.fehler.value(0).contains(QStringLiteral("voll"))) << dialoge.fehler.value(0).toStdString();
        EXPECT_EQ(std::count(dialoge.offen.begin(), dialoge.offen.end(), true), 0)
            << "a message came while the act's transaction was open";
        EXPECT_EQ(dialoge.warten, 0) << "a message came under the wait cursor";
        (void)d.sharedConnection()->exec(QStringLiteral("DROP TRIGGER IF EXISTS nein"));
        EXPECT_EQ(stand(), vorher) << "the act is undone whole";
        installUserDialogs(&kdialoge);
    }
}

TEST_F(Korrektur, ContestJKeysItsRuleToTheContestYear)
{
    // Participation kind 4 in 2025: the copies lose locator and exchange
    // tails and move to band 'b'; a log of another year stays as it is.
    struct Fall {
        int jahr;
        char band;
        const char* rstr;
    };
    const Fall faelle[] = {{2024, 'e', "599/ABC"}, {2025, 'b', "599"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.jahr);
        fenster.reset();
        neuerLog('J');
        logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3000);
        {
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            ASSERT_TRUE(findeQSONr(q, 1));
            (void)q.setclRSTr(QStringLiteral("599/ABC"));
            ASSERT_TRUE(q.Change(eDBChangeStd));
        }
        aendereKopf([&](TContestKopf& k) {
            k.Teilnahmeart = 4;
            k.DatumVon = ToDates::DMYtoDate(1, 6, f.jahr);
        });
        oeffne(); // opening renumbers without force
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(q, 1));
        EXPECT_EQ(q.clBandcode(), f.band);
        EXPECT_EQ(q.clRSTr(), QString::fromLatin1(f.rstr));
    }
}

TEST_F(Korrektur, Code19RaisesZeroPointsOfNonDuplicatesOnly)
{
    neuerLog(char(19));
    logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 1000, QString(), 0);
    logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 2000, QString(), 0);
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(q, 2));
        (void)q.setclistdoppelt(true);
        ASSERT_TRUE(q.Change(eDBChangeStd));
    }
    oeffne(); // opening renumbers
    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    QStringList punkte;
    for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
        punkte << QString::number(q.clPkt()) + (q.clistdoppelt() ? QStringLiteral("D") : QString());
    EXPECT_EQ(punkte, (QStringList{QStringLiteral("1"), QStringLiteral("0D")}));
}

// A record of an older program that holds its date only as text in the
// date column (the record's own date 0): a rebuild keeps the date.
TEST_F(Korrektur, RebuildKeepsADateHeldOnlyAsText)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 1000, QString(), 1, 0));
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL2BBB"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 2000));
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        TSqLiteDriver& t = *q.getDB()->SqLiteTreiber;
        ASSERT_EQ(t.sharedConnection()->exec(QStringLiteral("UPDATE ") + t.TabelleName
                                                 + QStringLiteral(" SET DatumS=? WHERE hrowID=1"),
                                             {QStringLiteral("02.03.2024")}),
                  1);
    }
    oeffne();
    ASSERT_TRUE(fenster->neuNummerierungPrim(true, true));
    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    q.NurRecordLesen(true);
    QStringList l;
    for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
        l << q.clCALL() + QLatin1Char(' ') + QString::number(q.clDatum());
    EXPECT_EQ(l, (QStringList{QStringLiteral("DL1AAA ") + QString::number(ToDates::DMYtoDate(2, 3, 2024)),
                              QStringLiteral("DL2BBB 154000")}));
}

// A delete and a change score the QSOs as their rebuild writes them (where
// the contest's points rule reads the QSO alone), so that the count after
// the commit need not score the log again. The stored points, the window's
// totals and the header's points must then be those a fresh recount finds;
// a rule that looks at other QSOs (contest 'K': of the QSOs with the own
// DOK only the first scores) still gets the recount after the commit.
TEST_F(Korrektur, DeleteAndChangeLeaveThePointsOfAFreshRecount)
{
    struct Fall {
        const char* name;
        char typ;
        bool aendern; // the change of QSO 3's received report, else the delete of QSO 1
    };
    const Fall faelle[] = {
        {"rule reading the QSO alone, delete", 's', false},
        {"rule reading the QSO alone, change", 's', true},
        {"rule looking at other QSOs, delete", 'K', false},
        {"rule looking at other QSOs, change", 'K', true},
    };
    auto stand = [&]() {
        QStringList l;
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
            l << QStringLiteral("%1 %2 %3").arg(q.clNummer()).arg(q.clCALL()).arg(q.clPkt());
        for (int i = 1; i <= 255; ++i)
            if (fenster->sitzung().arrPunkte()[i] != 0 || fenster->sitzung().arrQSO()[i] != 0)
                l << QStringLiteral("band %1: %2 points, %3 QSOs")
                         .arg(i)
                         .arg(fenster->sitzung().arrPunkte()[i])
                         .arg(fenster->sitzung().arrQSO()[i]);
        l << QStringLiteral("QSO counter %1, last band %2, points %3")
                 .arg(fenster->sitzung().wagQSO())
                 .arg(int(fenster->sitzung().wagstartband()))
                 .arg(fenster->sitzung().wagPunkte());
        TdbContest k(eContestKopf, 0, eTreiberSQLite);
        EXPECT_TRUE(k.reloadRef(logNr));
        TContestKopf h{};
        k.getRecKopf(h);
        for (int i = 0; i < 5; ++i)
            l << QStringLiteral("header band %1: %2 points").arg(i + 1).arg(h.wagKopf2[i]);
        return l;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.reset();
        kdialoge.fehler.clear();
        ASSERT_NO_FATAL_FAILURE(neuerLog(f.typ));
        aendereKopf([](TContestKopf& k) { k.DOK = QStringLiteral("G01"); });
        // Two QSOs with the own DOK, a duplicate, a band the contest does
        // not list and a class-A exchange.
        ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"),
                                       1000, QStringLiteral("G01")));
        ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL2BBB"), 'c', QStringLiteral("CW"), QStringLiteral("DL"),
                                       2000, QStringLiteral("G01")));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("OK1CCC"), 'e', QStringLiteral("CW"), QStringLiteral("OK"), 3000));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("OK1CCC"), 'e', QStringLiteral("CW"), QStringLiteral("OK"), 3100));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("F5DDD"), 'k', QStringLiteral("CW"), QStringLiteral("F"), 4000));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("DL5EEE"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 5000));
        oeffne(); // the count at opening scores every QSO
        {
            // Behind the window's back: QSO 4 marked a duplicate and QSO 6
            // given a class-A exchange, their stored points left as they were.
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            ASSERT_TRUE(findeQSONr(q, 4));
            (void)q.setclistdoppelt(true);
            ASSERT_TRUE(q.Change(eDBChangeStd));
            ASSERT_TRUE(findeQSONr(q, 6));
            (void)q.setclRSTr(QStringLiteral("599001/A"));
            ASSERT_TRUE(q.Change(eDBChangeStd));
        }
        const QStringList vorher = stand();
        aendereBerichtOderLoesche(f.aendern, kdialoge);
        if (!f.aendern) {
            EXPECT_EQ(nummern().size(), 5);
        }
        EXPECT_TRUE(kdialoge.fehler.isEmpty()) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
        const QStringList danach = stand();
        auto text = [](const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); };
        EXPECT_NE(text(danach), text(vorher));
        // The duplicate scores nothing; in 's' the class-A exchange scores 2.
        EXPECT_TRUE(danach.contains(QStringLiteral("%1 OK1CCC 0").arg(f.aendern ? 4 : 3))) << text(danach);
        if (f.typ == 's') {
            EXPECT_TRUE(danach.contains(QStringLiteral("%1 DL5EEE 2").arg(f.aendern ? 6 : 5))) << text(danach);
        } else if (!f.aendern) {
            // The second QSO with the own DOK is the first one now.
            EXPECT_TRUE(danach.contains(QStringLiteral("1 DL2BBB 1"))) << text(danach);
        }
        fenster->sitzung().zaehleMultisNeu();
        fenster->ZaehleAktMulties();
        fenster->BerechneAlleMultiesUndAnzQSO();
        EXPECT_EQ(text(danach), text(stand()));
    }
}

// The quick renumbering (look-up answers kept, indexes set aside, the rows
// written through one statement for the pass) against the one that asks
// the log for every answer and adds each row as any add does, on the same
// generated log: duplicates, five bands (one the contest does not list),
// two modes, 0-point QSOs, several kinds counted per band, per band and
// mode and over the whole contest, in both record shapes. The stored rows
// (every column, the record image too), the multiplier table and the
// counters must come out the same.
TEST_F(Korrektur, QuickRenumberingJudgesAsTheLogLookUps)
{
    struct Fall {
        const char* name;
        char typ;
        std::vector<std::uint8_t> arten;
        std::uint8_t per;
        bool serie;
        bool erzwingen;
        bool festeSaetze = false;
    };
    const Fall faelle[] = {
        {"DXCC per band", 'U', {2}, 0, false, true},
        {"DXCC and prefix over the contest", 'U', {2, 1}, 1, false, true},
        {"DXCC, locator and call per band and mode", 'U', {2, 5, 10}, 2, false, true},
        {"DOK and district per band", 'U', {4, 18}, 0, false, true},
        {"zone and club number over the contest", 'U', {15, 16}, 1, false, true},
        {"DL prefix and six-figure locator per band", char(7), {22, 6}, 0, false, true},
        {"serials kept, DXCC over the contest", 'U', {2, 10}, 1, true, true},
        {"serials, judged again only", 'U', {2, 5}, 0, true, false},
        {"fixed records, DXCC and locator per band", 'U', {2, 5}, 0, false, true, true},
        {"fixed records, serials kept", 'U', {2, 10}, 1, true, true, true},
    };
    const char* const calls[] = {"DL1AAA", "DK2BB", "OK1CC", "F5DD", "W1EE", "K2FF", "JA1GG", "DL3HH"};
    const char* const dxcc[] = {"DL", "DL", "OK", "F", "K", "K", "JA", "DL"};
    const char* const locs[] = {"JO31", "JO31AB", "jo31ac", "JN58", "JO31AB", "", "FN20", "JN58XY"};
    const char* const doks[] = {"A01", "B02", "A01", "", "C03", "A1", "B02", "NM"};
    const char baender[] = {'b', 'c', 'e', 'e', 'k'};

    auto stand = [&]() {
        QStringList l;
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
            l << QStringLiteral("%1 %2 %3|%4|%5|%6")
                     .arg(q.clNummer())
                     .arg(q.clCALL(), q.clMulti(), q.clmulti2(), q.clMulti3())
                     .arg(QChar::fromLatin1(q.clDistrikt()));
        for (std::uint8_t art : {1, 2, 4, 5, 6, 10, 12, 15, 16, 18, 19, 22})
            for (int i = 1; i <= 1000; ++i) {
                const TMultiItem& m = fenster->sitzung().Multies[(art - 1) * 1000 + i];
                if (m.s.isEmpty())
                    break;
                l << QStringLiteral("M%1 %2 %3").arg(art).arg(m.s.str()).arg(m.si);
            }
        for (int i = 1; i <= 255; ++i)
            if (fenster->sitzung().arrMulties()[i] != 0)
                l << QStringLiteral("A%1 %2").arg(i).arg(fenster->sitzung().arrMulties()[i]);
        l << QStringLiteral("W %1").arg(fenster->sitzung().wagMulti());
        // Every stored column of every row, with the kind SQLite keeps.
        TSqLiteDriver& t = *q.getDB()->SqLiteTreiber;
        QVector<SqlZeile> zeilen;
        EXPECT_TRUE(t.sharedConnection()->rows(QStringLiteral("SELECT *, typeof(Rec) FROM ") + t.TabelleName
                                                   + QStringLiteral(" ORDER BY hrowID"),
                                               {}, zeilen));
        for (const SqlZeile& z : zeilen) {
            QStringList spalten;
            for (const QVariant& v : z)
                spalten << QString::fromLatin1(v.typeName())
                               + QLatin1Char('=')
                               + (v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                                      : v.toString());
            l << spalten.join(QLatin1Char('|'));
        }
        EXPECT_FALSE(zeilen.isEmpty());
        return l;
    };

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList ergebnis[2];
        for (const bool schnell : {false, true}) {
            fenster.reset();
            kdialoge.fehler.clear();
            rec.MultiSet.clear();
            for (std::uint8_t a : f.arten)
                rec.MultiSet.include(a);
            rec.MultiPro = f.per;
            rec.MultiProAbweichendMulti4 = 4;
            rec.ZweitRSTs = f.serie ? eRSTLfdNr : 0;
            ASSERT_NO_FATAL_FAILURE(neuerLog(f.typ));
            if (f.festeSaetze) {
                ASSERT_NO_FATAL_FAILURE(aendereKopf([](TContestKopf& k) { k.QSOStruktur = 0; }));
                qsoTyp = eContestQSO;
            }
            for (int i = 0; i < 90; ++i) {
                const int k = (i * 7 + i / 11) % 8;
                const QString call = QString::fromLatin1(calls[k]);
                ASSERT_NO_FATAL_FAILURE(logQSO(call, baender[(i / 3) % 5], i % 4 == 3 ? QStringLiteral("SSB")
                                                                                      : QStringLiteral("CW"),
                                               QString::fromLatin1(dxcc[k]), 1000 + (i * 37) % 5000,
                                               QString::fromLatin1(doks[(i + k) % 8]), std::uint16_t(i % 9 == 4 ? 0 : 1)));
            }
            {
                TdbContest q(qsoTyp, logNr, eTreiberSQLite);
                int i = 0;
                for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true), ++i) {
                    (void)q.setclLOC(QString::fromLatin1(locs[(i * 3) % 8]));
                    (void)q.setclWAZ(QString::number(14 + i % 3));
                    (void)q.setclCall2(i % 5 == 0   ? QStringLiteral("NM")
                                       : i % 7 == 0 ? QStringLiteral("Zw\u00f6lf")
                                                    : QString::number(100 + i % 4));
                    (void)q.setclistdoppelt(i % 6 == 5);
                    // Names in and beyond ASCII, and none.
                    (void)q.setclName(i % 3 == 0 ? QStringLiteral("J\u00fcrgen") : i % 3 == 1 ? QStringLiteral("Ann")
                                                                                             : QString());
                    ASSERT_TRUE(q.Change(eDBChangeStd));
                }
                // A gap, so that a renumbering without force rebuilds too.
                ASSERT_TRUE(findeQSONr(q, 40));
                ASSERT_TRUE(q.Loesche());
            }
            oeffne();
            fenster->sitzung().neuaufbauSchnell = schnell;
            EXPECT_TRUE(fenster->neuNummerierungPrim(f.erzwingen, true));
            EXPECT_TRUE(kdialoge.fehler.isEmpty()) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
            ergebnis[schnell ? 1 : 0] = stand();
        }
        EXPECT_EQ(ergebnis[1], ergebnis[0]);
        // A rebuild judges each QSO against the ones before it: the table
        // fills (judged again only, every value is known already).
        if (f.erzwingen) {
            EXPECT_GT(ergebnis[0].filter(QRegularExpression(QStringLiteral("^M"))).size(), 2)
                << "the log has multipliers to compare";
        }
    }
}

} // namespace

} // namespace melvok::contestlogtest

namespace melvok::contestlogtest {

namespace {

// Counts the commits of the contest database's connection.
class CommitZaehler {
public:
    explicit CommitZaehler(TdbContest& tabelle) : m_db(tabelle.getDB()->SqLiteTreiber->connection()->handle())
    {
        sqlite3_commit_hook(m_db, &CommitZaehler::haken, this);
    }
    ~CommitZaehler() { sqlite3_commit_hook(m_db, nullptr, nullptr); }
    CommitZaehler(const CommitZaehler&) = delete;
    CommitZaehler& operator=(const CommitZaehler&) = delete;
    int commits = 0;

private:
    static int haken(void* ctx)
    {
        ++static_cast<CommitZaehler*>(ctx)->commits;
        return 0;
    }
    sqlite3* m_db;
};

// While the change dialog is open nothing holds the log database's write
// lock: a second connection writes to it at once. A cancelled dialog
// changes nothing; closing it stores the change, with the renumbering it
// needs, in one transaction, and leaves the other connection's write as
// it was.
TEST_F(Korrektur, ChangeDialogHoldsNoWriteLockAndStoresInOneTransaction)
{
    rec.MultiSet.include(2);
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(logMitLuecke());
    oeffne();
    TdbContest t(qsoTyp, logNr, eTreiberSQLite);
    SqlDb& con = *t.getDB()->SqLiteTreiber->sharedConnection();
    SqlDb andere;
    ASSERT_TRUE(andere.open(con.path()));
    andere.setBusyTimeout(0);
    ASSERT_GE(andere.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS andere_station (wert INTEGER)")), 0);
    auto andereZeilen = [&] { return andere.scalar(QStringLiteral("SELECT COUNT(*) FROM andere_station")).toInt(); };

    for (const bool abbrechen : {true, false}) {
        SCOPED_TRACE(abbrechen ? "cancelled" : "closed");
        kdialoge.fehler.clear();
        const QStringList vorher = nummern();
        ASSERT_NO_FATAL_FAILURE(stelleListeAuf(1));
        const QString call = nummern().value(0).section(QLatin1Char(':'), 1);
        CommitZaehler commits(t);
        bool geschrieben = false;
        ModalTreiber m([&](ThpForm& form) {
            auto& d = dynamic_cast<TContestEingabeStd2Form&>(form);
            EXPECT_FALSE(con.inTransaction()) << "a batch is open while the operator edits";
            EXPECT_NE(sqlite3_get_autocommit(con.handle()), 0);
            geschrieben = andere.exec(QStringLiteral("INSERT INTO andere_station VALUES (1)")) == 1;
            EXPECT_TRUE(geschrieben) << andere.lastError().toStdString();
            // A new call with a country counted: the change renumbers.
            d.eCall->setFocus();
            d.eCall->selectAll();
            QTest::keyClicks(d.eCall, QStringLiteral("OK1ZZZ"));
            if (abbrechen)
                d.done(mrCancel);
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        const int zeilenVorher = andereZeilen();
        fenster->browAendernClick(fenster->BrowLogbuch);
        EXPECT_EQ(m.laeufe, 1);
        EXPECT_TRUE(geschrieben);
        EXPECT_EQ(andereZeilen(), zeilenVorher + 1) << "the other connection's write stays";
        EXPECT_TRUE(kdialoge.fehler.isEmpty()) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(con.inTransaction());
        if (abbrechen) {
            EXPECT_EQ(nummern(), vorher);
            EXPECT_EQ(commits.commits, 0);
        } else {
            EXPECT_NE(nummern(), vorher);
            EXPECT_TRUE(nummern().join(QLatin1Char(' ')).contains(QStringLiteral("OK1ZZZ")));
            EXPECT_FALSE(nummern().join(QLatin1Char(' ')).contains(call));
            EXPECT_EQ(commits.commits, 1) << "the change, the renumbering and the header's totals";
            const TLogSitzung::TSummenVergleich v = fenster->sitzung().vergleicheMitNeuzaehlung();
            EXPECT_TRUE(v.gleich);
        }
    }
}

// A closing whose recount or renumbering fails (refused, or an exception
// at a write) leaves the log marked in work, says so once, and the next
// opening rebuilds the log; a closing that stores both marks it closed
// with its totals.
TEST_F(Korrektur, ClosingThatCannotStoreItsTotalsLeavesTheLogInWork)
{
    enum class Weg { Renumbering, Header, Exception, Commit };
    struct Fall {
        const char* name;
        Weg weg;
    };
    const Fall faelle[] = {{"the renumbering's refill refused", Weg::Renumbering},
                           {"the header refuses the totals", Weg::Header},
                           {"an exception at the recount's write", Weg::Exception},
                           {"the closing's commit refused", Weg::Commit}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.reset();
        rec.MultiSet.include(2);
        ASSERT_NO_FATAL_FAILURE(neuerLog());
        ASSERT_NO_FATAL_FAILURE(logMitLuecke());
        oeffne();
        ASSERT_EQ(gespeicherterKopf(logNr)._InArbeit, 1);
        // A gap the closing's renumbering closes: a QSO gone outside the
        // window.
        {
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            ASSERT_TRUE(findeQSONr(q, 2));
            ASSERT_TRUE(q.Loesche());
        }
        kdialoge.fehler.clear();
        TdbContest t(qsoTyp, logNr, eTreiberSQLite);
        TSqLiteDriver& d = *t.getDB()->SqLiteTreiber;
        TdbContest k(eContestKopf, 0, eTreiberSQLite);
        const QString kopfTabelle = k.getDB()->SqLiteTreiber->TabelleName;
        auto trigger = [&](const QString& wann, const QString& tabelle) {
            ASSERT_GE(d.sharedConnection()->exec(QStringLiteral("CREATE TRIGGER nein ") + wann + QStringLiteral(" ON ")
                                                 + tabelle + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'voll'); END")),
                      0);
        };
        std::optional<CommitSperre> sperre;
        std::optional<SchreibAusnahme> naht;
        switch (f.weg) {
        case Weg::Renumbering:
            trigger(QStringLiteral("BEFORE INSERT"), d.TabelleName);
            break;
        case Weg::Header:
            trigger(QStringLiteral("BEFORE UPDATE"), kopfTabelle);
            break;
        case Weg::Exception:
            naht.emplace(1, d.sharedConnection().get());
            break;
        case Weg::Commit:
            sperre.emplace(t, 1);
            break;
        }
        fenster.reset();
        if (naht) {
            EXPECT_EQ(naht->getroffen(), 1);
            naht.reset();
        }
        if (sperre) {
            EXPECT_EQ(sperre->verweigert, 1);
            sperre.reset();
        }
        (void)d.sharedConnection()->exec(QStringLiteral("DROP TRIGGER IF EXISTS nein"));
        ASSERT_EQ(kdialoge.fehler.size(), 1) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(kdialoge.fehler[0].contains(QStringLiteral("bleibt in Arbeit"))) << kdialoge.fehler[0].toStdString();
        EXPECT_EQ(gespeicherterKopf(logNr)._InArbeit, 1);
        EXPECT_EQ(nummern().size(), 2);

        // The next opening rebuilds the log; a closing that stores its
        // totals then marks it closed.
        oeffne();
        EXPECT_FALSE(fenster->sitzung().oeffnetMitKopfSummen());
        EXPECT_EQ(nummern(), (QStringList{QStringLiteral("1:DL2BBB"), QStringLiteral("2:DL1AAA")}));
        EXPECT_TRUE(fenster->sitzung().vergleicheMitNeuzaehlung().gleich);
        fenster.reset();
        EXPECT_EQ(gespeicherterKopf(logNr)._InArbeit, 0);
        EXPECT_EQ(kdialoge.fehler.size(), 1) << kdialoge.fehler.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace

} // namespace melvok::contestlogtest
