// The set-up window's summary figures: which band each of the seven rows
// shows, the per-band counters as texts, the totals and the claimed score.
#include "shell/eingcontctrl.h"

#include "contest/rules/ansatzpunkte.h"
#include "contest/tables/dbcontest.h"
#include "core/text/hpstrings.h"

namespace melvok {

namespace {

constexpr int kEingContZeilen = 7;

// A counter right-aligned in five places.
QString eingContZahl5(qint64 n)
{
    return oStrings ? oStrings->Str(std::int64_t(n), 5) : QString::number(n).rightJustified(5);
}

} // namespace

int TEingContStdCtrl::BandIndexZuZeile(int r)
{
    int baender = 0;
    for (int b = 1; b <= m_contestRec.BandArray.size(); ++b)
        if (m_contestRec.BandArray[b] != 0)
            ++baender;
    TContestKopf kopf{};
    m_dbKopf.getRecKopf(kopf);
    if (baender > kEingContZeilen && kopf.NutzeZus) {
        // More bands than rows: the rows show the bands that have QSOs.
        TContestKopfZus zus{};
        m_dbKopfZus.getRecKopfZus(zus);
        int gefunden = 0;
        for (int b = 1; b <= 100; ++b) {
            if (zus.datzusQSO[b - 1] > 0 && ++gefunden == r)
                return b;
        }
        return 0;
    }
    return r;
}

void TEingContStdCtrl::fuelleZahlen(TEingContStdCtrlRec& r, const TContestKopf& kopf)
{
    const TContestRec& c = m_contestRec;
    const bool mitZus = kopf.NutzeZus != 0;
    TContestKopfZus zus{};
    m_dbKopfZus.getRecKopfZus(zus);

    // Per-band texts.
    std::array<qint64, kEingContZeilen> q{}, m{}, p{};
    if (mitZus) {
        for (int z = 1; z <= kEingContZeilen; ++z) {
            const int b = BandIndexZuZeile(z);
            if (b < 1 || b > 100)
                continue;
            r.leQSO_s[size_t(z - 1)] = eingContZahl5(zus.datzusQSO[b - 1]);
            r.leMulti_s[size_t(z - 1)] = eingContZahl5(zus.datzusMulti[b - 1]);
            r.lePunkte_s[size_t(z - 1)] = eingContZahl5(zus.datzusPunkte[b - 1]);
        }
    } else {
        for (int z = 0; z < 5; ++z) {
            q[size_t(z)] = kopf.wagKopf1[z];
            m[size_t(z)] = kopf.wagKopf1[z + 5];
            p[size_t(z)] = kopf.wagKopf2[z];
        }
        q[5] = kopf.wagKopf1_6_1;
        m[5] = kopf.wagKopf1_6_2;
        p[5] = kopf.wagKopf2_6;
        q[6] = kopf.wagKopf1_7_1;
        m[6] = kopf.wagKopf1_7_2;
        p[6] = kopf.wagKopf2_7;
        for (size_t z = 0; z < size_t(kEingContZeilen); ++z) {
            r.leQSO_s[z] = eingContZahl5(q[z]);
            r.leMulti_s[z] = eingContZahl5(m[z]);
            r.lePunkte_s[z] = eingContZahl5(p[z]);
        }
    }

    // Layout switches.
    const bool ohneMultis = c.MultiSet.isEmpty();
    r.KeineMultis = ohneMultis;
    r.KeineMultisProBand = c.MultiPro != 0 && c.MultiPro != 2;
    r.KeinePunkte = c.MultiSindPunkte;
    r.KeineQSOs = c.MultiSindPunkte;

    // Totals and score: the log's figures by the one rule of the contest
    // model, so the summary, the log window's score panel and the results
    // agree.
    const TLogSumme summe = logSumme(c, kopf.typ, logBandZahlen(kopf, zus));
    const qint64 Q = summe.qso, M = summe.multis, P = summe.punkte, S = summe.score;

    // Total texts.
    r.lQSOtotal_s = QString::number(Q) + QStringLiteral(" QSO");
    if (!ohneMultis) {
        if (c.nMultiMal || c.MultiMalPunkteProBand) {
            const QString name = c.cMultiName.str();
            if (name == QStringLiteral("PLZ"))
                r.lMultitotal_s = QString::number(M) + QStringLiteral(" PLZ");
            else if (name == QStringLiteral("Prefix"))
                r.lMultitotal_s = QString::number(M) + QString::fromUtf8(" Präfixe");
            else
                r.lMultitotal_s = QString::number(M) + QStringLiteral(" Multi");
        } else {
            r.lMultitotal_s = QString::number(M) + QStringLiteral(" Multi x");
        }
    }
    r.lpunktetotal_v = true;
    if (c.MultiMalPunkteProBand) {
        r.lpunktetotal_s = QString::number(P) + QStringLiteral(" Punkte");
        r.lpunktetotal_v = false;
    } else if (!ohneMultis) {
        if (c.MultiSindPunkte) {
            r.lMultitotal_s.clear();
            r.lpunktetotal_s = QString::number(M) + QStringLiteral(" Punkte =");
        } else {
            r.lpunktetotal_s = QString::number(P) + QStringLiteral(" Punkte =");
        }
    }
    r.lpunktegesamt_s = QString::number(S) + QStringLiteral(" Pkt.");
    r.lpunktegesamt_v = true;

    // The Funkertag party counts postcodes outside the program.
    if (kopf.typ == '5' && c.cMultiName.str() == QStringLiteral("PLZ")) {
        r.lpunktegesamt_v = false;
        r.leMulti_s[0] = QStringLiteral("    0");
        r.lpunktetotal_s = QString::number(P) + QStringLiteral(" Punkte");
    }
}

} // namespace melvok
