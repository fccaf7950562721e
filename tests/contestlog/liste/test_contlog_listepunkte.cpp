// The log list's points column against the log's totals: the column shows
// what each QSO adds, so a QSO on a band the log does not score shows 0.
#include "../checks/contlogfenster_fixture.h"

#include "contest/rules/ansatzpunkte.h"
#include "contestlog/liste/contlogbrowctrl.h"

#include <cstring>

namespace melvok::contestlogtest {

namespace {

using ListePunkte = ContLogFensterTest;

} // namespace

// The cell alone: the stored points on a band of the log's list, 0 on any
// other band and on a band code that is none.
TEST(ListePunkteZelle, StoredPointsOnlyOnABandTheLogScores)
{
    TContestRec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.BandArray[1] = u'b';
    r.BandArray[2] = u'e';
    struct Fall {
        char band;
        std::uint16_t punkte;
        const char* zelle;
    };
    const Fall faelle[] = {
        {'b', 3, "3"}, {'e', 1, "1"}, {'b', 0, "0"}, {'a', 1, "0"}, {'z', 7, "0"}, {'\0', 1, "0"}, {'B', 1, "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(1, f.band) + " " + std::to_string(f.punkte));
        EXPECT_EQ(LogBrowPunkteZelle(r, f.band, f.punkte), QString::fromLatin1(f.zelle));
    }
}

// A log stored by an older version holds a QSO on band 'a', which the log's
// bands (b c e g i) do not include, with its one point. The list shows 0
// for it, and the list's column adds up to the points the panel shows.
TEST_F(ListePunkte, QsoOnABandTheLogDoesNotScoreShowsNoPoints)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 3600, QString(), 2));
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("F5XYZ"), 'a', QStringLiteral("CW"), QStringLiteral("F"), 3700, QString(), 1));
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("OK1XYZ"), 'c', QStringLiteral("CW"), QStringLiteral("OK"), 3800, QString(), 3));
    ASSERT_NO_FATAL_FAILURE(oeffne());
    ASSERT_NE(fenster->BrowCtrlLog, nullptr);

    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    TdbContest* kopf = oModulContestFkt->aktdbContestKopf.get();
    std::int64_t summe = 0;
    int gezeigt = 0;
    for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true)) {
        SCOPED_TRACE(q.clCALL().toStdString());
        QString zelle;
        fenster->BrowCtrlLog->DoBrowGetCalcField(QStringLiteral("Pkt"), q, zelle, kopf);
        if (q.clBandcode() == 'a') {
            EXPECT_EQ(q.clPkt(), 1) << "the older version's point stays stored";
            EXPECT_EQ(zelle, QStringLiteral("0"));
        } else {
            EXPECT_EQ(zelle, QString::number(q.clPkt()));
        }
        summe += zelle.toLongLong();
        ++gezeigt;
    }
    EXPECT_EQ(gezeigt, 3);
    // The log's points as every total reads them (panel, header, exports).
    const TContestRec& r = fenster->AktContestRec();
    const TLogSumme gesamt =
        logSumme(r, 'U', logBandZahlen(r, fenster->sitzung().arrQSO(), fenster->sitzung().arrPunkte(),
                                       fenster->sitzung().arrMulties()));
    EXPECT_EQ(summe, gesamt.punkte);
    EXPECT_GT(summe, 0);
}

} // namespace melvok::contestlogtest
