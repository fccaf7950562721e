#pragma once
// Fixture of the club contest tests: the own station of the settings, a
// fixed "now" (15 March 2025), a definition record filled for a code and a
// category, and a log with QSOs whose points the dispatch computes.

#include "clubstationen_fixture.h"
#include "contest/contestfkt.h"
#include "contest/contestpunkte.h"
#include "contest/contlogregeln.h"
#include "contest_fixture.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"
#include "refdata/baender.h"

#include <QTimeZone>

#include <memory>

namespace melvok::contesttest {

struct ClubEigeneStation : ContestOrdner {
    QString loc = QStringLiteral("JO62QM");
    QString name = QStringLiteral("Anna Maria");
    QString call = QStringLiteral("DL1ABC");
    QString eigLoc() const override { return loc; }
    QString eigName() const override { return name; }
    QString globCall() const override { return call; }
};

// The exchange split of the rules engine, for the rules that take it.
struct ClubRegelwerk : TContLogAlleDienste {
    void ZerlegeRST(const QString& s, QString& rst, QString& zweit, QString& dritt, QString& viert) const override
    {
        contlogZerlegeRST(s, rst, zweit, dritt, viert);
    }
    bool IstEuropaeischeUnion(const QString&, bool) const override { return false; }
};

class ClubContestTest : public ContestTest {
protected:
    void SetUp() override
    {
        ContestTest::SetUp();
        station.ordner = view.ordner;
        installSetupsView(&station);
        uhr = std::make_unique<FixedDateClock>(QDate(2025, 3, 15), QTime(12, 0), QTimeZone("Europe/Berlin"));
        oDates->setClock(uhr.get());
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
    void TearDown() override
    {
        oDates->setClock(nullptr);
        ContestTest::TearDown();
    }

    // The record of a code for a header; the header as the block left it.
    TContestRec fuelle(char16_t typ, TContestKopf kopf)
    {
        TContestRec rec;
        oContestFkt->InitContestRecKopf(rec, kopf, typ, 1);
        letzterKopf = kopf;
        return rec;
    }
    TContestRec fuelle(char16_t typ, int teilnahmeart, std::int32_t odx = 0, const QString& dok = {})
    {
        TContestKopf kopf{};
        kopf.Teilnahmeart = std::uint8_t(teilnahmeart);
        kopf.ODX = odx;
        kopf.DOK = dok;
        return fuelle(typ, kopf);
    }
    static QString baender(const TContestRec& r)
    {
        QString s;
        for (int i = 1; i <= r.anzahlBaender(); ++i)
            s += QChar(r.BandArray[i]);
        return s;
    }
    static QString modi(const TContestRec& r)
    {
        QStringList l;
        for (int i = 1; i <= r.anzahlModi(); ++i)
            l << r.ModeArray[i].str();
        return l.join(QLatin1Char(','));
    }
    static QList<int> elemente(const TByteSet& s)
    {
        QList<int> l;
        for (int e = 0; e <= 255; ++e)
            if (s.contains(e))
                l << e;
        return l;
    }

    // A log of a code with its category and own DOK; its record is filled.
    void legeLogAn(char typ, int teilnahmeart, const QString& eigenerDOK = {})
    {
        kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
        kopf->Clear();
        kopf->neuRecContestKopf.typ = typ;
        kopf->neuRecContestKopf.Teilnahmeart = std::uint8_t(teilnahmeart);
        kopf->neuRecContestKopf.DOK = eigenerDOK;
        ASSERT_TRUE(kopf->Add(eDBAddStd));
        qso = std::make_unique<TdbContest>(kopf->GetQSOTyp(), kopf->neuRecContestKopf.Nummer, eTreiberSQLite);
        TContestKopf k{};
        kopf->getRecKopf(k);
        oContestFkt->InitContestRecKopf(rec, k, char16_t(typ), 1);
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
        qso->Clear();
        qso->setclCALL(q.call);
        qso->setclRSTr(q.rstr);
        qso->setclDOK(q.dok, q.dok.isEmpty() ? '\0' : q.dok.at(0).toLatin1());
        qso->setclMode(q.mode);
        qso->setclkm(q.km);
        EXPECT_TRUE(qso->Add(eDBAddStd));
        TdbContest lesen(qso->GetTyp(), qso->GetLogNummer(), eTreiberSQLite);
        EXPECT_TRUE(lesen.FindeCall(q.call)) << q.call.toStdString();
        EXPECT_EQ(lesen.clRSTr(), q.rstr);
        return punkte.BerechnePunkte(rec, *kopf, lesen);
    }

    ClubStationenSicherung clubStationenVorher;
    ClubEigeneStation station;
    ClubRegelwerk regelwerk;
    std::unique_ptr<FixedDateClock> uhr;
    TContestKopf letzterKopf{};
    std::unique_ptr<TdbContest> kopf, qso;
    TContestRec rec{};
    TContestPunkteFkt punkte;
};

} // namespace melvok::contesttest
