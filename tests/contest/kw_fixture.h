#pragma once
// Fixture of the HF contest definitions: the own station in the settings, a
// fixed clock (15 March 2025), filling a record for a header, and a log with
// QSOs scored through the points dispatch with the log's rules engine.

#include "contest/rules/contlogalle.h"
#include "contestdef_fixture.h"

namespace melvok::contesttest {

struct KwStation : ContestDefStation {
    KwStation() : ContestDefStation(QStringLiteral("JN68NU"), QStringLiteral("Hans"), QStringLiteral("DL1ABC")) {}
    // Every folder in the test's temporary folder (the prefix tables too).
    SetupDirsView getDirs() const override
    {
        SetupDirsView d;
        for (auto& s : d)
            s = ordner;
        return d;
    }
};

// What the header of a test log holds of the own station.
struct KwKopf {
    int teilnahmeart = 1;
    QString dok;
    QString ant;        // own DXCC
    QString kontinent;  // own continent
    QString call;
    std::int32_t odx = 0;
    std::int32_t datumVon = 0;
};

// One QSO as the tests describe it.
struct KwQSO {
    QString call;
    QString dxcc;
    QString kontinent;
    char band = 'b';
    QString mode = QStringLiteral("CW");
    QString rstr = QStringLiteral("599");
    bool wae = false;
};

class KwContestTest : public ContestDefTest {
protected:
    void SetUp() override
    {
        ContestDefTest::SetUp();
        installiereStation(station);
        stelleUhr(QDate(2025, 3, 15));
    }
    void TearDown() override
    {
        punkte.regelwerk = nullptr;
        regelwerk.reset();
        qso.reset();
        kopf.reset();
        ContestDefTest::TearDown();
    }

    static void setzeKopf(TContestKopf& h, char16_t typ, const KwKopf& k)
    {
        h.typ = char(typ);
        h.Teilnahmeart = std::uint8_t(k.teilnahmeart);
        h.DOK = k.dok;
        h.ANT = k.ant;
        h.ODXLoc = k.kontinent;
        h.Call = k.call;
        h.ODX = k.odx;
        h.DatumVon = k.datumVon;
    }

    // The record of a contest for a header; letzterKopf holds the header as
    // the block left it.
    TContestRec fuelle(char16_t typ, const KwKopf& k)
    {
        TContestKopf h{};
        setzeKopf(h, typ, k);
        return fuelleMitKopf(typ, h);
    }
    TContestRec fuelle(char16_t typ, int teilnahmeart, const QString& dok = {})
    {
        KwKopf k;
        k.teilnahmeart = teilnahmeart;
        k.dok = dok;
        return fuelle(typ, k);
    }

    // A stored log of the contest with the own station of k.
    void legeLogAn(char16_t typ, const KwKopf& k)
    {
        legeLogKopfAn(char(typ), [&](TContestKopf& h) { setzeKopf(h, typ, k); });
        if (HasFatalFailure())
            return;
        regelwerk = std::make_unique<TContLogAlle>(kopf->GetQSOTyp(), logNummer());
        punkte.regelwerk = regelwerk.get();
    }
    // The points the dispatch gives a QSO of the log.
    int punkteVon(const KwQSO& q)
    {
        speichereQSO([&q](TdbContest& t) {
            t.setclCALL(q.call);
            t.setclDXCC(q.dxcc);
            t.setclCont(q.kontinent);
            t.setclBandcode(q.band);
            t.setclMode(q.mode);
            t.setclRSTr(q.rstr);
            t.setclWAE(q.wae);
        });
        const auto gelesen = liesQSO(q.call);
        const int p = punkte.BerechnePunkte(rec, *kopf, *gelesen);
        // The QSO leaves the log again, so a table of cases may reuse calls.
        EXPECT_TRUE(gelesen->Loesche());
        return p;
    }

    static std::int32_t tag(int d, int m, int y) { return ToDates::DMYtoDate(d, m, y); }

    KwStation station;
    std::unique_ptr<TContLogAlle> regelwerk;
};

} // namespace melvok::contesttest
