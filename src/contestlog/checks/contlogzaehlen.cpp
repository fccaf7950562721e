// The window's running totals built again from the log: the count of the
// current band with the one-time recount of every QSO's points, and the
// final recount that writes the totals per band into the log header or its
// supplement.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"

#include <algorithm>
#include <utility>

namespace melvok {

namespace {

// The kinds in the order every count takes them.
constexpr const auto& kZaehlArten = kLogZaehlArten;

void zaehlTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

bool zaehlBandGueltig(char16_t b) { return b >= u'a' && b <= u'z'; }

// Sets kind 16's deviating counting mode 1 to 0 for a count and puts it
// back at the end of the scope.
class ZaehlAbweichung16 {
public:
    explicit ZaehlAbweichung16(TContestRec& rec) : m_rec(rec), m_alt(rec.MultiProAbweichendMulti4)
    {
        if (m_alt == 1)
            m_rec.MultiProAbweichendMulti4 = 0;
    }
    ~ZaehlAbweichung16() { m_rec.MultiProAbweichendMulti4 = m_alt; }
    ZaehlAbweichung16(const ZaehlAbweichung16&) = delete;
    ZaehlAbweichung16& operator=(const ZaehlAbweichung16&) = delete;

private:
    TContestRec& m_rec;
    std::uint8_t m_alt;
};

} // namespace

int TContestLogStd::zaehleBand(std::uint8_t art, char band, bool mitMulties, bool mitZaehlen,
                               ProgressWindow* fortschritt, std::int16_t& m3, std::int16_t& m2, std::int16_t& m1,
                               std::uint16_t& qso)
{
    TContLogAlle* r = contlogalle();
    TdbContest* kopf = KopfTabelle();
    if (!r || !kopf || !sitzung().dbcontestQSO)
        return 0;
    return r->zaehleArtAufBand(art, band, mitMulties, mitZaehlen, AktContestRec(), &sitzung().Multies, *kopf, sitzung().zaehlTabelle(),
                               fortschritt, m3, m2, m1, qso);
}

void TContestLogStd::ZaehleAktMulties()
{
    zaehlTrace(QStringLiteral("TContestLogStd.ZaehleAktMulties in"), 1);
    // Once only: the totals a pass stored with its commit stand for this
    // count, any later one scores the log again.
    const bool punkteGezaehlt = std::exchange(sitzung().m_punkteGezaehlt, false);
    if (!sitzung().dbcontestQSO || !KopfTabelle() || !contlogalle()) {
        zaehlTrace(QStringLiteral("TContestLogStd.ZaehleAktMulties out"), 2);
        return;
    }
    TContestRec& rec = AktContestRec();
    // Only the lists of the kinds counted here are ever filled: clearing
    // those, not the whole array, keeps the count after every save cheap.
    for (std::uint8_t art : kZaehlArten)
        TContLogAlle::leereMultiListe(sitzung().Multies, art);
    sitzung().wagMulti = 0;
    std::int16_t m1 = 0, m2 = 0, m3 = 0;
    std::uint16_t qso = 0;
    if (rec.MultiPro == 2 || aktBand != 0) {
        for (std::uint8_t art : kZaehlArten) {
            if (art == 16) {
                ZaehlAbweichung16 ab(rec);
                sitzung().wagMulti += zaehleBand(art, aktBand, true, false, nullptr, m3, m2, m1, qso);
            } else {
                sitzung().wagMulti += zaehleBand(art, aktBand, true, false, nullptr, m3, m2, m1, qso);
            }
        }
    }
    if (!sitzung().MultiesInitialisiert) {
        // A recount that could not store the points has told the operator
        // itself (one message); the figures go on with the points as stored.
        if (!punkteGezaehlt && !zaehlePunkteAlle())
            zaehlTrace(QStringLiteral("TContestLogStd.BerechneAlleMultiesUndAnzQSO: points as stored"), 0);
        for (int i = 1; i <= 255; ++i)
            sitzung().arrMulties[i] = 0;
        auto summe = [&](char band) {
            ZaehlAbweichung16 ab(rec);
            int s = 0;
            for (std::uint8_t art : kZaehlArten)
                s += zaehleBand(art, band, false, false, nullptr, m3, m2, m1, qso);
            return s;
        };
        if (rec.MultiPro == 0 || rec.MultiPro == 2) {
            for (int i = 1; i <= 100; ++i) {
                const char16_t b = rec.BandArray[i];
                if (zaehlBandGueltig(b))
                    sitzung().arrMulties[int(b)] += summe(char(b));
            }
        } else {
            sitzung().arrMulties[1] += summe(char(rec.BandArray[1]));
        }
        sitzung().MultiesInitialisiert = true;
    }
    if (aktBand > 0) {
        sitzung().wagPunkte = sitzung().arrPunkte[int(aktBand)];
        sitzung().wagQSOBand = sitzung().arrQSO[int(aktBand)];
    }
    ZeigePunktestand();
    zaehlTrace(QStringLiteral("TContestLogStd.ZaehleAktMulties out"), 2);
}

bool TContestLogStd::zaehlePunkteAlle()
{
    if (!sitzung().dbcontestQSO || !KopfTabelle() || !contlogalle())
        return false;
    // The points recount writes: it walks a handle of its own that reads
    // whole rows.
    TdbContest tabelle(sitzung().dbcontestQSO->GetTyp(), sitzung().dbcontestQSO->GetLogNummer(), eTreiberSQLite);
    return contlogalle()->_prim_Zaehle_und_Punkte_alle(sitzung().wagstartband, &AktContestRec(), QChar(GetTyp()), sitzung().arrPunkte,
                                                       sitzung().arrQSO, sitzung().wagQSO, tabelle, *KopfTabelle(),
                                                       BerechnePunkteFunc());
}

bool TContestLogStd::punkteNachNeuaufbau() { return uebernimmPassPunkte() || zaehlePunkteAlle(); }

void TContestLogStd::BerechneAlleMultiesUndAnzQSO()
{
    zaehlTrace(QStringLiteral("TContestLogStd.BerechneAlleMultiesUndAnzQSO in"), 1);
    TdbContest* kopfTab = KopfTabelle();
    TdbContest* zusTab = KopfZusTabelle();
    if (!kopfTab || !contlogalle() || !sitzung().dbcontestQSO) {
        zaehlTrace(QStringLiteral("TContestLogStd.BerechneAlleMultiesUndAnzQSO out"), 2);
        return;
    }
    TContestRec& rec = AktContestRec();
    // The header and the supplement are written as one batch (inside the
    // close handling's batch when that runs one).
    TdbTransaktion batch(*kopfTab);

    // 1-2.
    TContestKopf kopf{};
    kopfTab->getRecKopf(kopf);
    TContestKopfZus zus{};
    if (zusTab)
        zusTab->getRecKopfZus(zus);
    const TContestKopf kopfVorher = kopf;
    const TContestKopfZus zusVorher = zus;
    auto bandPunkte = [&](int i) -> std::int32_t {
        // A band the log scores on, on its first position only.
        const char16_t b = rec.BandArray[i];
        return logBandPosition(rec, b) == i ? sitzung().arrPunkte[int(b)] : 0;
    };
    const bool mitZus = kopf.NutzeZus != 0;
    if (!mitZus) {
        std::fill(std::begin(kopf.wagKopf1), std::end(kopf.wagKopf1), std::uint16_t(0));
        kopf.wagKopf1_6_1 = kopf.wagKopf1_6_2 = kopf.wagKopf1_7_1 = kopf.wagKopf1_7_2 = 0;
        for (int i = 1; i <= 5; ++i)
            kopf.wagKopf2[i - 1] = bandPunkte(i);
        kopf.wagKopf2_6 = bandPunkte(6);
        kopf.wagKopf2_7 = bandPunkte(7);
    } else {
        std::fill(std::begin(zus.datzusQSO), std::end(zus.datzusQSO), 0);
        for (int i = 1; i <= 100; ++i)
            zus.datzusPunkte[i - 1] = bandPunkte(i);
    }

    // 3-6. The engine's count of the band list's positions: the same count
    // a fresh recount of the log takes.
    std::unique_ptr<ProgressWindow> fortschritt = createProgressWindow();
    fortschritt->Init(this, QStringLiteral("Neuberechnung"), QString(), 500, false, false, false);
    const TLogZaehlung zaehlung = contlogalle()->zaehleMultisUndQSOs(rec, *kopfTab, sitzung().zaehlTabelle(), fortschritt.get());
    std::array<std::int32_t, 101> multis{}, qsos{};
    std::array<std::int16_t, 101> sp1{}, sp2{}, sp3{};
    for (std::size_t i = 1; i <= 100; ++i) {
        multis[i] = std::int32_t(zaehlung.zahlen.multis[i - 1]);
        qsos[i] = std::int32_t(zaehlung.zahlen.qso[i - 1]);
        sp1[i] = zaehlung.cmulti1[i - 1];
        sp2[i] = zaehlung.cmulti2[i - 1];
        sp3[i] = zaehlung.cmulti3[i - 1];
    }

    // 7.
    if (mitZus) {
        for (int i = 1; i <= 100; ++i) {
            zus.datzusMulti[i - 1] = multis[size_t(i)];
            zus.datzusQSO[i - 1] = qsos[size_t(i)];
            zus.datzuscmulti1[i - 1] = sp1[size_t(i)];
            zus.datzuscmulti2[i - 1] = sp2[size_t(i)];
            zus.datzuscmulti3[i - 1] = sp3[size_t(i)];
        }
    } else {
        for (int i = 1; i <= 5; ++i)
            kopf.wagKopf1[i - 1] = std::uint16_t(qsos[size_t(i)]);
        if (rec.MultiPro == 0 || rec.MultiPro == 2) {
            for (int i = 1; i <= 5; ++i) {
                kopf.wagKopf1[i + 4] = std::uint16_t(multis[size_t(i)]);
                kopf.zcmultiKopf1[i - 1] = sp1[size_t(i)];
                kopf.zcmultiKopf2[i - 1] = sp2[size_t(i)];
            }
            kopf.wagKopf1_6_1 = std::uint16_t(qsos[6]);
            kopf.wagKopf1_6_2 = std::uint16_t(multis[6]);
            kopf.zcmultiKopf1_6 = sp1[6];
            kopf.zcmultiKopf2_6 = sp2[6];
            kopf.wagKopf1_7_1 = std::uint16_t(qsos[7]);
            kopf.wagKopf1_7_2 = std::uint16_t(multis[7]);
            kopf.zcmultiKopf1_7 = sp1[7];
            kopf.zcmultiKopf2_7 = sp2[7];
        } else if (rec.MultiPro == 1) {
            kopf.wagKopf1[5] = std::uint16_t(multis[1]);
            kopf.zcmultiKopf1[0] = sp1[1];
            kopf.zcmultiKopf2[0] = sp2[1];
        }
    }

    // 8.
    fortschritt.reset();
    bool ok = batch.gestartet();
    kopfTab->setRec(kopf);
    kopfTab->getRecKopf(kopf);
    if (kopf.Nummer >= 1)
        ok = kopfTab->Change(eDBChangeStd) && ok;
    else
        kopfTab->Clear();
    if (zusTab) {
        zusTab->setRec(zus);
        zusTab->getRecKopfZus(zus);
        if (zus.Nummer >= 1)
            ok = zusTab->Change(eDBChangeStd) && ok;
        else
            zusTab->Clear();
    }
    if (!ok || !batch.commit()) {
        // Nothing is stored: the records held take back the totals that the
        // rolled back batch took off the disk.
        if (kopfVorher.Nummer >= 1)
            kopfTab->setRec(kopfVorher);
        if (zusTab && zusVorher.Nummer >= 1)
            zusTab->setRec(zusVorher);
        zaehlTrace(QStringLiteral("TContestLogStd.BerechneAlleMultiesUndAnzQSO: Kopf nicht gespeichert"), 0);
    }
    zaehlTrace(QStringLiteral("TContestLogStd.BerechneAlleMultiesUndAnzQSO out"), 2);
}

} // namespace melvok
