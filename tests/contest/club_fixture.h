#pragma once
// Fixture of the club contest tests: the own station of the settings, a
// fixed "now" (15 March 2025), a definition record filled for a code and a
// category, and a log with QSOs whose points the dispatch computes.

#include "clubstationen_fixture.h"
#include "contest/rules/contlogregeln.h"
#include "contestdef_fixture.h"
#include "refdata/baender.h"

namespace melvok::contesttest {

struct ClubEigeneStation : ContestDefStation {
    ClubEigeneStation()
        : ContestDefStation(QStringLiteral("JO62QM"), QStringLiteral("Anna Maria"), QStringLiteral("DL1ABC"))
    {
    }
};

// The exchange split of the rules engine, for the rules that take it.
struct ClubRegelwerk : TContLogAlleDienste {
    void ZerlegeRST(const QString& s, QString& rst, QString& zweit, QString& dritt, QString& viert) const override
    {
        contlogZerlegeRST(s, rst, zweit, dritt, viert);
    }
    bool IstEuropaeischeUnion(const QString&, bool) const override { return false; }
};

class ClubContestTest : public ContestDefTest {
protected:
    void SetUp() override
    {
        ContestDefTest::SetUp();
        installiereStation(station);
        stelleUhr(QDate(2025, 3, 15));
        punkte.regelwerk = &regelwerk;
        // Test lists in place of this year's organiser lists that the
        // operator would enter.
        setClubStationen(ClubStationsListe::DTC, {QStringLiteral("DL0DTC"), QStringLiteral("DK0DTC")});
        setClubStationen(ClubStationsListe::DTCContest, {QStringLiteral("DL0DTC"), QStringLiteral("DK0DTC")});
        setClubStationen(ClubStationsListe::QCWA,
                         {QStringLiteral("DL0QCW"), QStringLiteral("DK0QCW"), QStringLiteral("DF0QCW")});
        setClubStationen(ClubStationsListe::VFDB1,
                         {QStringLiteral("DL0VFD"), QStringLiteral("DA0VFD"), QStringLiteral("DK0FD")});
        setClubStationen(ClubStationsListe::VFDB2, {QStringLiteral("DL0VFB"), QStringLiteral("DK0VFB")});
        setClubStationen(ClubStationsListe::WN, {QStringLiteral("DL0WN")});
    }

    // The record of a code for a header; the header as the block left it.
    TContestRec fuelle(char16_t typ, TContestKopf kopfDaten) { return fuelleMitKopf(typ, kopfDaten); }
    TContestRec fuelle(char16_t typ, int teilnahmeart, std::int32_t odx = 0, const QString& dok = {})
    {
        TContestKopf h = kopfMit(teilnahmeart, dok);
        h.ODX = odx;
        return fuelle(typ, h);
    }

    // A log of a code with its category and own DOK; its record is filled.
    void legeLogAn(char typ, int teilnahmeart, const QString& eigenerDOK = {})
    {
        legeLogKopfAn(typ, [&](TContestKopf& h) {
            h.Teilnahmeart = std::uint8_t(teilnahmeart);
            h.DOK = eigenerDOK;
        });
    }
    struct QSO {
        QSO(const QString& c, const QString& r, const QString& d = {}, const QString& m = QStringLiteral("CW"),
            int k = 0)
            : call(c), rstr(r), dok(d), mode(m), km(k) {}
        QString call;
        QString rstr;
        QString dok;
        QString mode;
        int km;
    };
    // Adds the QSO and answers its points as the dispatch computes them.
    int punkteVon(const QSO& q)
    {
        speichereQSO([&q](TdbContest& t) {
            t.setclCALL(q.call);
            t.setclRSTr(q.rstr);
            t.setclDOK(q.dok, q.dok.isEmpty() ? '\0' : q.dok.at(0).toLatin1());
            t.setclMode(q.mode);
            t.setclkm(q.km);
        });
        const auto lesen = liesQSO(q.call);
        EXPECT_EQ(lesen->clRSTr(), q.rstr);
        return punkte.BerechnePunkte(rec, *kopf, *lesen);
    }

    ClubStationenSicherung clubStationenVorher;
    ClubEigeneStation station;
    ClubRegelwerk regelwerk;
};

} // namespace melvok::contesttest
