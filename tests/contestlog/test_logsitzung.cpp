// The log session's acts without a window: saves (new, duplicate, new
// multiplier, refused by the table or at the commit), deletes and changes,
// each answered once; after every act the session's totals equal a fresh
// recount of the stored QSOs, and a refused act or one that threw leaves
// the totals, the serials and the table as they were.
#include "checks/contlogfenster_fixture.h"
#include "logsitzung_zugang.h"
#include "log_helfer.h"
#include "schreibausnahme.h"

#include "contest/definitions/contestpunkte.h"
#include "contestlog/sitzung/logsitzung.h"
#include "contestlog/speichern/qsospeichern.h"
#include "core/services/files/textdatei.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace melvok::contestlogtest {

namespace {

// Refuses the next anzahl commits of the log's connection.
class SitzungCommitSperre {
public:
    SitzungCommitSperre(TdbContest& tabelle, int anzahl)
        : m_db(tabelle.getDB()->SqLiteTreiber->connection()->handle()), m_rest(anzahl)
    {
        sqlite3_commit_hook(m_db, &SitzungCommitSperre::haken, this);
    }
    ~SitzungCommitSperre() { sqlite3_commit_hook(m_db, nullptr, nullptr); }
    SitzungCommitSperre(const SitzungCommitSperre&) = delete;
    SitzungCommitSperre& operator=(const SitzungCommitSperre&) = delete;

private:
    static int haken(void* ctx)
    {
        auto* self = static_cast<SitzungCommitSperre*>(ctx);
        if (self->m_rest <= 0)
            return 0;
        --self->m_rest;
        return 1;
    }
    sqlite3* m_db;
    int m_rest;
};

class LogSitzungTest : public ContLogFensterTest {
protected:
    void SetUp() override
    {
        ContLogFensterTest::SetUp();
        // Multipliers: the countries.
        rec.MultiSet.include(2);
        ASSERT_NO_FATAL_FAILURE(neuerLog());
        ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL1AAA"), 'b', QStringLiteral("CW"), QStringLiteral("DL"), 1000));
        ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("OK1BBB"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 1100));
        ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL2CCC"), 'c', QStringLiteral("SSB"), QStringLiteral("DL"), 1200));
        baueSitzung();
    }

    // The session over the module's current log, with the rules and the
    // points rule a window would give it, counted as a window opening does.
    void baueSitzung(bool mitKopfSummen = false)
    {
        regeln = std::make_unique<TContLogAlle>(qsoTyp, logNr);
        s = std::make_unique<TLogSitzung>();
        s->oeffneTabellen(qsoTyp, logNr);
        punkte.GetTyp = [] { return char16_t(u'U'); };
        punkte.dbContestTempIntern = s->dbContestTempIntern();
        punkte.regelwerk = regeln.get();
        TLogSitzung::Dienste& d = s->dienste;
        d.kopfTabelle = [] { return oModulContestFkt->aktdbContestKopf.get(); };
        d.kopfZusTabelle = [] { return oModulContestFkt->aktdbContestKopfZus.get(); };
        d.contestRec = []() -> TContestRec& { return oModulContestFkt->AktContestRec; };
        d.typ = [] { return char16_t(u'U'); };
        d.regelwerk = [this] { return regeln.get(); };
        d.punkteFunktion = [this] { return punkte.alsFunktion(); };
        d.nachgezaehlt = [this] { ++nachgezaehlt; };
        s->setzeOeffnenMitKopfSummen(mitKopfSummen);
        // The entry row stands on band b.
        s->setzeBandUndMode('b', hpstring6("CW"));
        ASSERT_TRUE(s->zaehleAktMulties());
        if (mitKopfSummen)
            return;
        pruefeNeuzaehlung("opened");
        // OK on band b; DL, the log's own country, counts nowhere.
        EXPECT_EQ(s->arrMulties()[int('b')], 1);
        EXPECT_EQ(s->arrMulties()[int('c')], 0);
    }

    // A typed QSO in the session's buffer.
    void tippe(const QString& call, char band, const QString& dxcc, std::int32_t zeit, bool doppelt = false)
    {
        TdbContest& q = *s->dbcontestQSO();
        q.Clear();
        (void)q.setclCALL(call);
        (void)q.setclDatum(154000);
        (void)q.setclZeit(zeit);
        (void)q.setclMode(QStringLiteral("CW"));
        (void)q.setclBandcode(band);
        (void)q.setclDXCC(dxcc);
        (void)q.setclCont(QStringLiteral("EU"));
        (void)q.setclPrefix(call.left(3));
        (void)q.setclRSTs(QStringLiteral("599"));
        (void)q.setclRSTr(QStringLiteral("599"));
        if (doppelt)
            (void)q.setclistdoppelt(true);
    }

    TSitzungAntwort speichere(char band)
    {
        TQSOSpeichernAuftrag a;
        a.lfdNummer = s->aktlfdnummer();
        a.nrAufBand = s->aktnraufband();
        a.nrAufMode = s->aktnraufmode();
        TdbContest& q = *s->dbcontestQSO();
        a.punkte = [this, &q] {
            return punkte.BerechnePunkte(oModulContestFkt->AktContestRec, *oModulContestFkt->aktdbContestKopf, q);
        };
        // The row is saved on band; the counts go on on the band before.
        const char vorher = s->aktBand();
        s->setzeBandUndMode(band, s->aktMode());
        const TSitzungAntwort antwort = s->speichereQSO(a);
        s->setzeBandUndMode(vorher, s->aktMode());
        return antwort;
    }

    // The stored QSOs, one line each.
    static QStringList tabelle(enumContest typ, int nr)
    {
        TdbContest q(typ, nr, eTreiberSQLite);
        QStringList l;
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
            l << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q.clNummer())
                     .arg(q.clCALL())
                     .arg(QChar::fromLatin1(q.clBandcode()))
                     .arg(q.clPkt())
                     .arg(q.clistdoppelt() ? 1 : 0);
        return l;
    }
    QStringList tabelle() const { return tabelle(qsoTyp, logNr); }

    // The session's figures as one text: totals, serials and the counters
    // per band.
    std::string zahlen() const
    {
        QString t = QStringLiteral("P%1 M%2 Q%3 QB%4 S%5 L%6/%7/%8 I%9")
                        .arg(s->wagPunkte())
                        .arg(s->wagMulti())
                        .arg(s->wagQSO())
                        .arg(s->wagQSOBand())
                        .arg(int(s->wagstartband()))
                        .arg(s->aktlfdnummer())
                        .arg(s->aktnraufband())
                        .arg(s->aktnraufmode())
                        .arg(s->MultiesInitialisiert() ? 1 : 0);
        for (int b = 1; b <= 255; ++b)
            if (s->arrQSO()[b] || s->arrPunkte()[b] || s->arrMulties()[b])
                t += QStringLiteral(" %1:%2/%3/%4").arg(b).arg(s->arrQSO()[b]).arg(s->arrPunkte()[b]).arg(s->arrMulties()[b]);
        return t.toStdString();
    }

    // The session's QSOs and points as the act left them equal a fresh
    // recount of the stored QSOs; so do its multipliers once counted again
    // (the window counts them after an act that may have brought one).
    void pruefeNeuzaehlung(const char* wo)
    {
        SCOPED_TRACE(wo);
        const TLogSitzung::TSummenVergleich v = s->vergleicheMitNeuzaehlung();
        EXPECT_EQ(v.sitzung.qso, v.neu.qso);
        EXPECT_EQ(v.sitzung.punkte, v.neu.punkte);
        EXPECT_EQ(v.neu.qso, tabelle().size());
        s->zaehleMultisNeu();
        ASSERT_TRUE(s->zaehleAktMulties());
        const TLogSitzung::TSummenVergleich w = s->vergleicheMitNeuzaehlung();
        EXPECT_TRUE(w.gleich) << "session " << w.sitzung.qso << "/" << w.sitzung.punkte << "/" << w.sitzung.multis
                              << " recount " << w.neu.qso << "/" << w.neu.punkte << "/" << w.neu.multis;
    }

    void trigger(const QString& wann, const QString& wo = QString())
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        TSqLiteDriver& t = *q.getDB()->SqLiteTreiber;
        ASSERT_GE(t.sharedConnection()->exec(QStringLiteral("CREATE TRIGGER nein BEFORE ") + wann
                                             + QStringLiteral(" ON ") + t.TabelleName + QLatin1Char(' ') + wo
                                             + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'voll'); END")),
                  0);
    }

    // The stored points of call's QSO set to pkt (as a rule that has changed
    // since would have scored it).
    void speicherePunkte(const QString& call, std::uint16_t pkt)
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(q.FindeCall(call));
        (void)q.setclPkt(pkt);
        ASSERT_TRUE(q.Change(eDBChangeStd));
    }
    std::uint16_t gespeichertePunkte(const QString& call) const
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        return q.FindeCall(call) ? q.clPkt() : std::uint16_t(0xFFFF);
    }
    // The log closed with stale points: DL1AAA's stored as 9, and the
    // header's totals summed with them, as the closing under the old rule
    // stored them. Answers the points the rule gives the log.
    std::int64_t schliesseMitAltenPunkten()
    {
        const std::int64_t richtig = s->summen().punkte;
        const std::uint16_t alt = gespeichertePunkte(QStringLiteral("DL1AAA"));
        speicherePunkte(QStringLiteral("DL1AAA"), 9);
        TLogSitzungTestZugang::arrPunkte(*s)[int('b')] += 9 - alt;
        EXPECT_TRUE(s->schreibeKopfSummen());
        EXPECT_EQ(gespeicherterKopf(logNr)._InArbeit, 0);
        EXPECT_NE(9, alt);
        return richtig;
    }

    std::unique_ptr<TContLogAlle> regeln;
    TContestPunkteFkt punkte;
    std::unique_ptr<TLogSitzung> s;
    int nachgezaehlt = 0;
};

// A save's cases: what is typed, whether the table or the commit refuses
// it, and what the session answers.
struct SpeicherFall {
    const char* name;
    const char* call;
    char band;
    const char* dxcc;
    bool doppelt;
    enum Sperre { keine, Zeile, Commit } sperre;
    bool erledigt;
};

const SpeicherFall kSpeicherFaelle[] = {
    {"new call, worked country", "DL3DDD", 'b', "DL", false, SpeicherFall::keine, true},
    {"duplicate, stored marked", "DL1AAA", 'b', "DL", true, SpeicherFall::keine, true},
    {"new country", "F5EEE", 'b', "F", false, SpeicherFall::keine, true},
    {"new country on another band", "OK2FFF", 'c', "OK", false, SpeicherFall::keine, true},
    {"row refused by the table", "JA1GGG", 'b', "JA", false, SpeicherFall::Zeile, false},
    {"commit refused", "W1HHH", 'b', "K", false, SpeicherFall::Commit, false},
};

TEST_F(LogSitzungTest, SavesAnswerOnceAndKeepTheTotalsEqualToARecount)
{
    std::int32_t zeit = 1300;
    for (const SpeicherFall& f : kSpeicherFaelle) {
        SCOPED_TRACE(f.name);
        const QStringList vorherTabelle = tabelle();
        const std::string vorherZahlen = zahlen();
        tippe(QString::fromLatin1(f.call), f.band, QString::fromLatin1(f.dxcc), zeit += 100, f.doppelt);
        if (f.sperre == SpeicherFall::Zeile) {
            ASSERT_NO_FATAL_FAILURE(trigger(QStringLiteral("INSERT")));
        }
        TSitzungAntwort a;
        {
            std::optional<SitzungCommitSperre> sperre;
            if (f.sperre == SpeicherFall::Commit)
                sperre.emplace(*s->dbcontestQSO(), 1);
            a = speichere(f.band);
        }
        if (f.sperre == SpeicherFall::Zeile) {
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            ASSERT_GE(q.getDB()->SqLiteTreiber->sharedConnection()->exec(QStringLiteral("DROP TRIGGER nein")), 0);
        }
        EXPECT_EQ(a.erledigt, f.erledigt);
        if (!f.erledigt) {
            // One reason, for the operator; the log, the figures and the
            // typed row stay as they were.
            EXPECT_TRUE(a.grund.startsWith(QStringLiteral("Das QSO wurde nicht gespeichert")))
                << a.grund.toStdString();
            EXPECT_EQ(tabelle(), vorherTabelle);
            EXPECT_EQ(zahlen(), vorherZahlen);
            EXPECT_EQ(s->dbcontestQSO()->clCALL(), QString::fromLatin1(f.call));
        } else {
            EXPECT_TRUE(a.grund.isEmpty());
            EXPECT_EQ(tabelle().size(), vorherTabelle.size() + 1);
        }
        pruefeNeuzaehlung(f.name);
    }
    EXPECT_EQ(tabelle().size(), 7);
    // The countries counted (the log's own, DL, is none): OK and the new F
    // on band b, the new OK on band c.
    EXPECT_EQ(s->arrMulties()[int('b')], 2);
    EXPECT_EQ(s->arrMulties()[int('c')], 1);
}

TEST_F(LogSitzungTest, DeleteDoneOrRefusedByTheTable)
{
    TdbContest& q = *s->dbcontestQSO();
    auto refVon = [&](const QString& call) {
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
            if (q.clCALL() == call)
                return q.getWorkRefNr();
        return qint64(0);
    };

    // Refused: the log and the figures as before, one reason.
    const QStringList vorher = tabelle();
    const std::string zahlenVorher = zahlen();
    ASSERT_NO_FATAL_FAILURE(trigger(QStringLiteral("DELETE")));
    const TSitzungAntwort nein = s->loescheQSO(refVon(QStringLiteral("OK1BBB")));
    EXPECT_FALSE(nein);
    EXPECT_TRUE(nein.grund.startsWith(QString::fromUtf8("Das QSO konnte nicht gelöscht werden"))) << nein.grund.toStdString();
    EXPECT_EQ(tabelle(), vorher);
    EXPECT_EQ(zahlen(), zahlenVorher);
    ASSERT_GE(q.getDB()->SqLiteTreiber->sharedConnection()->exec(QStringLiteral("DROP TRIGGER nein")), 0);

    // Done: the QSO goes, its country with it, the totals follow the log.
    const TSitzungAntwort ja = s->loescheQSO(refVon(QStringLiteral("OK1BBB")));
    EXPECT_TRUE(ja) << ja.grund.toStdString();
    EXPECT_EQ(tabelle().size(), 2);
    pruefeNeuzaehlung("deleted");
    EXPECT_EQ(s->arrMulties()[int('b')], 0);
}

// The renumbering is the session's own: without a window it closes a gap
// in the numbers and judges every QSO by the session's multiplier rules; a
// refill the table refuses leaves the log and the figures as they were and
// comes back as the act's one answer. The wait cursor is given back either
// way.
TEST_F(LogSitzungTest, RenumberingWithoutAWindow)
{
    QStringList meldungen;
    int warten = 0;
    s->dienste.meldeFehler = [&](const QString& text) { meldungen << text; };
    s->dienste.warten = [&](bool an) { warten += an ? 1 : -1; };
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        TSqLiteDriver& t = *q.getDB()->SqLiteTreiber;
        ASSERT_EQ(t.sharedConnection()->exec(QStringLiteral("DELETE FROM ") + t.TabelleName
                                             + QStringLiteral(" WHERE rowid=1")),
                  1);
    }
    s->zaehleMultisNeu();
    ASSERT_TRUE(s->zaehleAktMulties());
    ASSERT_EQ(tabelle().size(), 2);
    ASSERT_TRUE(tabelle().first().startsWith(QStringLiteral("2 ")));

    // Refused: nothing changes, one message, the act's answer (its caller
    // says it once the act's transaction has ended), none said inside.
    const QStringList vorher = tabelle();
    const std::string zahlenVorher = zahlen();
    ASSERT_NO_FATAL_FAILURE(trigger(QStringLiteral("INSERT")));
    const TSitzungAntwort nein = s->nummeriereNeu(false, true);
    EXPECT_FALSE(nein);
    EXPECT_TRUE(nein.grund.startsWith(QStringLiteral("Fehler beim Neuaufbau der Datenbank")))
        << nein.grund.toStdString();
    EXPECT_EQ(tabelle(), vorher);
    EXPECT_EQ(zahlen(), zahlenVorher);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(warten, 0);
    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    ASSERT_GE(q.getDB()->SqLiteTreiber->sharedConnection()->exec(QStringLiteral("DROP TRIGGER nein")), 0);

    // Done: numbered 1, 2; OK still the band's one multiplier.
    const TSitzungAntwort ja = s->nummeriereNeu(false, true);
    EXPECT_TRUE(ja) << ja.grund.toStdString();
    const QStringList nachher = tabelle();
    ASSERT_EQ(nachher.size(), 2);
    EXPECT_TRUE(nachher[0].startsWith(QStringLiteral("1 OK1BBB"))) << nachher[0].toStdString();
    EXPECT_TRUE(nachher[1].startsWith(QStringLiteral("2 DL2CCC"))) << nachher[1].toStdString();
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_EQ(warten, 0);
    pruefeNeuzaehlung("renumbered");
    EXPECT_EQ(s->arrMulties()[int('b')], 1);
}

// The rest of a save is the session's: a preset serial is spent and the
// QSO's protocol line written; a protocol that cannot be written comes back
// as one text for the operator, and the rest is done all the same.
TEST_F(LogSitzungTest, TheWorkAfterASaveIsTheSessions)
{
    TdbContest& q = *s->dbcontestQSO();
    ASSERT_TRUE(q.Erste(4, eDBLimitCache));
    auto nachSpeichern = [&](const QString& zeile) {
        ToSetupContest c = *oSetups->getContest();
        c.NaechsteLfdNr = 7;
        oSetups->setContest(c);
        TLogSitzung::NachSpeichernAuftrag a;
        a.protokollZeile = zeile;
        QStringList meldungen;
        s->nachSpeichern(q, a, meldungen);
        return meldungen;
    };

    EXPECT_TRUE(nachSpeichern(QStringLiteral("<CALL:6>DL7ABC <EOR>")).isEmpty());
    EXPECT_EQ(oSetups->getContest()->NaechsteLfdNr, 0) << "the preset serial served this QSO";
    {
        QFile f(protokollPfad());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("<CALL:6>DL7ABC <EOR>"));
    }

    ASSERT_TRUE(QFile::remove(protokollPfad()));
    ASSERT_TRUE(QDir().mkpath(protokollPfad()));
    const QStringList m = nachSpeichern(QStringLiteral("<CALL:6>DL7ABD <EOR>"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_FALSE(s->protokollGrund().isEmpty()) << "the file system's words";
    EXPECT_EQ(m.front(), protokollNichtGeschrieben(protokollPfad(), 1, s->protokollGrund()));
    EXPECT_EQ(oSetups->getContest()->NaechsteLfdNr, 0);
    EXPECT_TRUE(s->tfprot().contains(QStringLiteral("<CALL:6>DL7ABD <EOR>"))) << "kept for the next save's write";
}

// Lines the contest database marks as missing from the protocol file go into
// it when the next session begins, after the lines the file keeps, in their
// order; one the file holds already (written after the mark was made) is not
// written twice, and the mark goes once the file holds them all.
TEST_F(LogSitzungTest, MarkedProtocolLinesAreWrittenOnceWhenTheSessionBegins)
{
    TdbContest& q = *s->dbcontestQSO();
    const QString a = QStringLiteral("<CALL:4>DL1A <EOR>");
    const QString b = QStringLiteral("<CALL:4>DL2B <EOR>");
    const QString c = QStringLiteral("<CALL:4>DL3C <EOR>");
    ASSERT_TRUE(ersetzeTextDatei(protokollPfad(), {a, b}));
    ASSERT_TRUE(merkeFehlendeProtokollZeilen(q, {b, c}));
    ASSERT_EQ(leseFehlendeProtokollZeilen(q), (QStringList{b, c}));

    s->oeffneProtokoll({a, b});
    s->holeProtokollNach(protokollPfad());
    QFile f(protokollPfad());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()), a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n") + c
                                                     + QStringLiteral("\r\n"));
    EXPECT_EQ(s->protokollFehlend(), 0);
    EXPECT_TRUE(leseFehlendeProtokollZeilen(q).isEmpty()) << "the mark is taken away";
}

TEST_F(LogSitzungTest, ChangeDoneRefusedOrThrowingLeavesTheLogWhole)
{
    TdbContest& q = *s->dbcontestQSO();
    // What the change dialog leaves: call's QSO loaded into the buffer and
    // changed there, nothing written.
    auto sammle = [&](const QString& call, const QString& neuerCall, const QString& dxcc) {
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
            if (q.clCALL() == call) {
                (void)q.setclCALL(neuerCall);
                (void)q.setclDXCC(dxcc);
                return true;
            }
        return false;
    };
    const TLogSitzung::TAenderungsTexte texte{QStringLiteral("belegt"), QStringLiteral("nicht geändert"),
                                              QStringLiteral("abgelehnt")};
    QStringList vorher = tabelle();
    std::string zahlenVorher = zahlen();
    TContestKopf kopfVorher = gespeicherterKopf(logNr);
    auto wieVorher = [&](const char* wo) {
        SCOPED_TRACE(wo);
        EXPECT_EQ(tabelle(), vorher);
        EXPECT_EQ(zahlen(), zahlenVorher);
        const TContestKopf k = gespeicherterKopf(logNr);
        EXPECT_EQ(std::memcmp(&k, &kopfVorher, sizeof k), 0) << "the stored header";
    };

    // The row refuses the change: undone, with the act's text.
    ASSERT_NO_FATAL_FAILURE(trigger(QStringLiteral("UPDATE")));
    ASSERT_TRUE(sammle(QStringLiteral("DL1AAA"), QStringLiteral("F1AAA"), QStringLiteral("F")));
    const TSitzungAntwort nein = s->aendereQSO(true, texte);
    EXPECT_FALSE(nein);
    EXPECT_TRUE(nein.grund.startsWith(QString::fromUtf8("nicht geändert"))) << nein.grund.toStdString();
    ASSERT_GE(q.getDB()->SqLiteTreiber->sharedConnection()->exec(QStringLiteral("DROP TRIGGER nein")), 0);
    wieVorher("refused by the row");

    // An exception at each row write of the act in turn (the change, the
    // points, the header's totals), then at every seventh write of any
    // kind (a table opened inside the act among them): undone, and it
    // goes on to the caller.
    for (const auto art : {SchreibAusnahme::Art::Zeilen, SchreibAusnahme::Art::Alle}) {
        const int schritt = art == SchreibAusnahme::Art::Zeilen ? 1 : 7;
        for (int nte = 1;; nte += schritt) {
            SCOPED_TRACE("exception at write " + std::to_string(nte));
            ASSERT_TRUE(sammle(QStringLiteral("DL1AAA"), QStringLiteral("F1AAA"), QStringLiteral("F")));
            SchreibAusnahme naht(nte, nullptr, art);
            try {
                const TSitzungAntwort a = s->aendereQSO(true, texte);
                EXPECT_EQ(naht.getroffen(), 0);
                EXPECT_TRUE(a) << a.grund.toStdString();
                EXPECT_GE(nte, 3) << "the change and the header's totals were met before";
                break;
            } catch (const EDBError&) {
                EXPECT_EQ(naht.getroffen(), 1);
            }
            wieVorher(naht.sql().c_str());
            ASSERT_LT(nte, 500);
        }
        // The last run stored the change: back to DL1AAA.
        pruefeNeuzaehlung("changed after the exceptions");
        ASSERT_TRUE(sammle(QStringLiteral("F1AAA"), QStringLiteral("DL1AAA"), QStringLiteral("DL")));
        ASSERT_TRUE(s->aendereQSO(true, texte));
        pruefeNeuzaehlung("changed back");
        EXPECT_EQ(tabelle(), vorher);
        // The header holds the totals now.
        zahlenVorher = zahlen();
        kopfVorher = gespeicherterKopf(logNr);
    }

    // Its commit refused: undone, with the act's own text.
    {
        SitzungCommitSperre sperre(q, 1);
        ASSERT_TRUE(sammle(QStringLiteral("DL1AAA"), QStringLiteral("F1AAA"), QStringLiteral("F")));
        const TSitzungAntwort commitNein = s->aendereQSO(true, texte);
        EXPECT_FALSE(commitNein);
        EXPECT_TRUE(commitNein.grund.startsWith(QStringLiteral("abgelehnt"))) << commitNein.grund.toStdString();
    }
    wieVorher("commit refused");

    // Done: a new country on band b.
    ASSERT_TRUE(sammle(QStringLiteral("DL1AAA"), QStringLiteral("F1AAA"), QStringLiteral("F")));
    const TSitzungAntwort ja = s->aendereQSO(true, texte);
    EXPECT_TRUE(ja) << ja.grund.toStdString();
    EXPECT_NE(tabelle(), vorher);
    pruefeNeuzaehlung("changed");
    EXPECT_EQ(s->arrMulties()[int('b')], 2);
}

// The header's totals refused by the table: nothing stored, and the header
// record as read before (a later write must not store the refused totals).
TEST_F(LogSitzungTest, HeaderTotalsRefusedLeaveTheHeaderAsItWas)
{
    TdbContest* kopfTab = oModulContestFkt->aktdbContestKopf.get();
    TContestKopf vorher{};
    kopfTab->getRecKopf(vorher);
    const TContestKopf gespeichertVorher = gespeicherterKopf(logNr);
    {
        TSqLiteDriver& t = *kopfTab->getDB()->SqLiteTreiber;
        ASSERT_GE(t.sharedConnection()->exec(QStringLiteral("CREATE TRIGGER kopfnein BEFORE UPDATE ON ") + t.TabelleName
                                             + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'voll'); END")),
                  0);
    }
    const TSitzungAntwort nein = s->schreibeKopfSummen();
    EXPECT_FALSE(nein);
    TContestKopf danach{};
    kopfTab->getRecKopf(danach);
    EXPECT_EQ(std::memcmp(&danach, &vorher, sizeof vorher), 0);
    const TContestKopf gespeichert = gespeicherterKopf(logNr);
    EXPECT_EQ(std::memcmp(&gespeichert, &gespeichertVorher, sizeof gespeichert), 0);
    ASSERT_GE(kopfTab->getDB()->SqLiteTreiber->sharedConnection()->exec(QStringLiteral("DROP TRIGGER kopfnein")), 0);

    // Allowed: the QSOs per band stored, as counted.
    const TSitzungAntwort ja = s->schreibeKopfSummen();
    EXPECT_TRUE(ja) << ja.grund.toStdString();
    EXPECT_EQ(gespeicherterKopf(logNr).wagKopf1[0], 2); // band b, the first of the list
}

// The check helper sees totals that left the log.
TEST_F(LogSitzungTest, RecountCheckSeesTotalsThatLeftTheLog)
{
    TLogSitzungTestZugang::arrQSO(*s)[int('b')] += 1;
    const TLogSitzung::TSummenVergleich v = s->vergleicheMitNeuzaehlung();
    EXPECT_FALSE(v.gleich);
    EXPECT_EQ(v.sitzung.qso, v.neu.qso + 1);
    // The check writes nothing: the stored points stay.
    EXPECT_EQ(tabelle().size(), 3);
}

// A log closed with its totals opens with them at once and scores its QSOs
// again afterwards, while the window shows: the stale points are stored
// right and the recount's totals replace the header's when the walk ends.
TEST_F(LogSitzungTest, AClosedLogOpensWithItsHeaderTotalsAndIsScoredAgainAfter)
{
    const std::int64_t richtig = schliesseMitAltenPunkten();
    const std::int64_t alt = s->summen().punkte;
    ASSERT_NE(alt, richtig);

    ASSERT_NO_FATAL_FAILURE(baueSitzung(true));
    ASSERT_TRUE(s->punkteNachzaehlungOffen());
    EXPECT_EQ(s->summen().punkte, alt) << "the header's totals show at once";
    EXPECT_EQ(s->summen().qso, 3);
    EXPECT_EQ(s->wagstartband(), 'c') << "the band of the last QSO";
    EXPECT_EQ(gespeichertePunkte(QStringLiteral("DL1AAA")), 9) << "nothing scored before the window shows";

    // The walk runs in slices on the event loop.
    for (int i = 0; i < 1000 && s->punkteNachzaehlungOffen(); ++i)
        QCoreApplication::processEvents();
    ASSERT_FALSE(s->punkteNachzaehlungOffen());
    EXPECT_EQ(nachgezaehlt, 1);
    EXPECT_EQ(s->summen().punkte, richtig);
    EXPECT_NE(gespeichertePunkte(QStringLiteral("DL1AAA")), 9);
    EXPECT_TRUE(dialoge.fehler.isEmpty()) << dialoge.fehler.join(QLatin1Char('\n')).toStdString();
    pruefeNeuzaehlung("scored again");
}

// An act started before the walk has ended finishes it first: the act
// starts on recounted figures, and its own totals add to them.
TEST_F(LogSitzungTest, AnActRightAfterOpeningFinishesTheRecountFirst)
{
    schliesseMitAltenPunkten();
    ASSERT_NO_FATAL_FAILURE(baueSitzung(true));
    ASSERT_TRUE(s->punkteNachzaehlungOffen());
    tippe(QStringLiteral("F5XYZ"), 'b', QStringLiteral("F"), 1300);
    const TSitzungAntwort a = speichere('b');
    EXPECT_TRUE(a) << a.grund.toStdString();
    EXPECT_FALSE(s->punkteNachzaehlungOffen());
    EXPECT_EQ(nachgezaehlt, 1);
    EXPECT_NE(gespeichertePunkte(QStringLiteral("DL1AAA")), 9);
    pruefeNeuzaehlung("saved");
}

// A header that cannot stand for the log is not shown: a log still marked
// in work, or one whose header counts other QSOs than it holds, is scored
// before the session answers, as every log was.
TEST_F(LogSitzungTest, AHeaderThatDoesNotStandForTheLogIsRecountedAtOnce)
{
    schliesseMitAltenPunkten();
    auto markiere = [](std::uint8_t inArbeit) {
        TdbContest* k = oModulContestFkt->aktdbContestKopf.get();
        TContestKopf kopf{};
        k->getRecKopf(kopf);
        kopf._InArbeit = inArbeit;
        k->setRec(kopf);
        ASSERT_TRUE(k->Change(eDBChangeStd));
    };
    const std::pair<const char*, std::function<void()>> faelle[] = {
        {"marked in work", [&] { markiere(1); }},
        {"a QSO stored since",
         [&] {
             markiere(0);
             logQSO(QStringLiteral("F5XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("F"), 1300);
         }},
    };
    for (const auto& [name, aendere] : faelle) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(aendere());
        ASSERT_NO_FATAL_FAILURE(baueSitzung(true));
        EXPECT_FALSE(s->punkteNachzaehlungOffen());
        EXPECT_NE(gespeichertePunkte(QStringLiteral("DL1AAA")), 9);
        pruefeNeuzaehlung("opened");
        speicherePunkte(QStringLiteral("DL1AAA"), 9);
    }
}

// A slice whose write the table refuses: the operator is told once, the
// walk goes on summing, and the totals are the points as stored.
TEST_F(LogSitzungTest, ARefusedSliceIsSaidOnceAndTheTotalsShowWhatIsStored)
{
    schliesseMitAltenPunkten();
    const std::int64_t gespeichert = s->summen().punkte;
    trigger(QStringLiteral("UPDATE"));
    ASSERT_NO_FATAL_FAILURE(baueSitzung(true));
    ASSERT_TRUE(s->punkteNachzaehlungOffen());
    s->vollendePunkteNachzaehlung();
    EXPECT_FALSE(s->punkteNachzaehlungOffen());
    ASSERT_EQ(dialoge.fehler.size(), 1) << dialoge.fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialoge.fehler[0].contains(QStringLiteral("voll")));
    EXPECT_EQ(gespeichertePunkte(QStringLiteral("DL1AAA")), 9);
    EXPECT_EQ(s->summen().punkte, gespeichert);
    EXPECT_EQ(nachgezaehlt, 1);
}

// The multiplier judgement of the QSO under entry on the session alone: a
// new country enters its list marked new, counts on the row's band and is
// announced as new; a known one is marked hit again and announced as
// known; a test-only judgement changes nothing; the take-back leaves the
// lists and the counters as they were. While a renumbering pass holds the
// announcements back, only the last one is made, when it ends.
TEST_F(LogSitzungTest, MultiplierJudgementAndTakeBackWithoutAWindow)
{
    std::vector<std::pair<QString, bool>> ansagen;
    s->dienste.multiAnsage = [&](const QString& text, bool neu) { ansagen.emplace_back(text.trimmed(), neu); };
    auto liste = [this] {
        QStringList l;
        for (int i = 1; i <= 1000 && !s->multiSlot(2, i).s.isEmpty(); ++i)
            l << s->multiSlot(2, i).s.str().trimmed() + QLatin1Char('/') + QString::number(s->multiSlot(2, i).si);
        return l;
    };
    const QStringList listeVorher = liste();
    const std::string zahlenVorher = zahlen();
    ASSERT_EQ(listeVorher, QStringList{QStringLiteral("OK/0")});
    TdbContest& q = *s->dbcontestQSO();

    // New on the row's band.
    tippe(QStringLiteral("F5XYZ"), 'b', QStringLiteral("F"), 1300);
    EXPECT_FALSE(s->bewerteMulti(q, false, nullptr));
    EXPECT_EQ(liste(), (QStringList{QStringLiteral("F/1"), QStringLiteral("OK/0")}));
    EXPECT_EQ(s->NeuMulties()[2].str().trimmed(), QStringLiteral("F"));
    EXPECT_EQ(s->wagMulti(), 2);
    EXPECT_EQ(s->arrMulties()[int('b')], 2);
    ASSERT_EQ(ansagen.size(), 1u);
    EXPECT_EQ(ansagen.back(), std::make_pair(QStringLiteral("F"), true));
    s->nimmNeueMultiesZurueck();
    EXPECT_EQ(liste(), listeVorher);
    EXPECT_EQ(zahlen(), zahlenVorher);
    EXPECT_TRUE(s->NeuMulties()[2].isEmpty());

    // Known: marked, nothing counted.
    tippe(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("OK"), 1400);
    EXPECT_FALSE(s->bewerteMulti(q, false, nullptr));
    EXPECT_EQ(liste(), QStringList{QStringLiteral("OK/2")});
    EXPECT_EQ(zahlen(), zahlenVorher);
    ASSERT_EQ(ansagen.size(), 2u);
    EXPECT_EQ(ansagen.back(), std::make_pair(QStringLiteral("OK"), false));
    s->nimmNeueMultiesZurueck();
    EXPECT_EQ(liste(), listeVorher);

    // Test only: the answer, nothing else.
    tippe(QStringLiteral("F5XYZ"), 'b', QStringLiteral("F"), 1300);
    EXPECT_TRUE(s->bewerteMulti(q, true, nullptr));
    EXPECT_EQ(liste(), listeVorher);
    EXPECT_EQ(zahlen(), zahlenVorher);
    EXPECT_TRUE(s->NeuMulties()[2].isEmpty());
    EXPECT_EQ(ansagen.size(), 2u);

    // Held back: the last announcement only, once the pass ends.
    s->multiAnsageAufschieben(true);
    EXPECT_FALSE(s->bewerteMulti(q, false, nullptr));
    s->nimmNeueMultiesZurueck();
    tippe(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("OK"), 1400);
    EXPECT_FALSE(s->bewerteMulti(q, false, nullptr));
    EXPECT_EQ(ansagen.size(), 2u);
    s->multiAnsageAufschieben(false);
    ASSERT_EQ(ansagen.size(), 3u);
    EXPECT_EQ(ansagen.back(), std::make_pair(QStringLiteral("OK"), false));
    s->multiAnsageAufschieben(false);
    EXPECT_EQ(ansagen.size(), 3u);
    s->nimmNeueMultiesZurueck();

    // A duplicate brings no multiplier: a value no other QSO holds is not
    // new (no column, no list entry, nothing counted, no answer in test
    // only); a known one is marked as for any row.
    tippe(QStringLiteral("F5XYZ"), 'b', QStringLiteral("F"), 1300, true);
    EXPECT_FALSE(s->bewerteMulti(q, false, nullptr));
    EXPECT_FALSE(s->bewerteMulti(q, true, nullptr));
    EXPECT_EQ(liste(), listeVorher);
    EXPECT_EQ(zahlen(), zahlenVorher);
    EXPECT_TRUE(s->NeuMulties()[2].isEmpty());
    EXPECT_TRUE(q.clMulti().isEmpty());
    EXPECT_EQ(ansagen.size(), 3u);
    tippe(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("OK"), 1400, true);
    EXPECT_FALSE(s->bewerteMulti(q, false, nullptr));
    EXPECT_EQ(liste(), QStringList{QStringLiteral("OK/2")});
    EXPECT_EQ(zahlen(), zahlenVorher);
    ASSERT_EQ(ansagen.size(), 4u);
    EXPECT_EQ(ansagen.back(), std::make_pair(QStringLiteral("OK"), false));
}

} // namespace

} // namespace melvok::contestlogtest
