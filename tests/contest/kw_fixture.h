#pragma once
// Fixture of the HF contest definitions: the own station in the settings, a
// fixed clock (15 March 2025), filling a record for a header, and a log with
// QSOs scored through the points dispatch with the log's rules engine.

#include "contest/contestfkt.h"
#include "contest/contestpunkte.h"
#include "contest/contlogalle.h"
#include "contest_fixture.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"

#include <QTimeZone>

#include <memory>

namespace melvok::contesttest {

struct KwStation : ContestOrdner {
    QString eigLoc() const override { return QStringLiteral("JN68NU"); }
    QString eigName() const override { return QStringLiteral("Hans"); }
    QString globCall() const override { return QStringLiteral("DL1ABC"); }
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

class KwContestTest : public ContestTest {
protected:
    void SetUp() override
    {
        ContestTest::SetUp();
        station.ordner = view.ordner;
        installSetupsView(&station);
        uhr = std::make_unique<FixedDateClock>(QDate(2025, 3, 15), QTime(12, 0), QTimeZone("Europe/Berlin"));
        oDates->setClock(uhr.get());
    }
    void TearDown() override
    {
        punkte.regelwerk = nullptr;
        regelwerk.reset();
        qso.reset();
        kopf.reset();
        oDates->setClock(nullptr);
        ContestTest::TearDown();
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
        TContestRec rec;
        oContestFkt->InitContestRecKopf(rec, h, typ, 1);
        letzterKopf = h;
        return rec;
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
        kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
        kopf->Clear();
        setzeKopf(kopf->neuRecContestKopf, typ, k);
        ASSERT_TRUE(kopf->Add(eDBAddStd));
        const int nr = kopf->neuRecContestKopf.Nummer;
        qso = std::make_unique<TdbContest>(kopf->GetQSOTyp(), nr, eTreiberSQLite);
        regelwerk = std::make_unique<TContLogAlle>(kopf->GetQSOTyp(), nr);
        punkte.regelwerk = regelwerk.get();
        TContestKopf h{};
        kopf->getRecKopf(h);
        oContestFkt->InitContestRecKopf(rec, h, typ, 1);
    }
    // The points the dispatch gives a QSO of the log.
    int punkteVon(const KwQSO& q)
    {
        qso->Clear();
        qso->setclCALL(q.call);
        qso->setclDXCC(q.dxcc);
        qso->setclCont(q.kontinent);
        qso->setclBandcode(q.band);
        qso->setclMode(q.mode);
        qso->setclRSTr(q.rstr);
        qso->setclWAE(q.wae);
        EXPECT_TRUE(qso->Add(eDBAddStd));
        TdbContest gelesen(qso->GetTyp(), qso->GetLogNummer(), eTreiberSQLite);
        EXPECT_TRUE(gelesen.FindeCall(q.call)) << q.call.toStdString();
        const int p = punkte.BerechnePunkte(rec, *kopf, gelesen);
        // The QSO leaves the log again, so a table of cases may reuse calls.
        EXPECT_TRUE(gelesen.Loesche());
        return p;
    }

    static QString modi(const TContestRec& r)
    {
        QStringList l;
        for (int i = 1; i <= r.anzahlModi(); ++i)
            l << r.ModeArray[i].str();
        return l.join(QLatin1Char(','));
    }
    static QString baender(const TContestRec& r)
    {
        QString s;
        for (int i = 1; i <= r.anzahlBaender(); ++i)
            s += QChar(r.BandArray[i]);
        return s;
    }
    static QList<int> elemente(const TByteSet& s)
    {
        QList<int> l;
        for (int e = 0; e <= 255; ++e)
            if (s.contains(e))
                l << e;
        return l;
    }
    static std::int32_t tag(int d, int m, int y) { return ToDates::DMYtoDate(d, m, y); }

    KwStation station;
    std::unique_ptr<FixedDateClock> uhr;
    TContestKopf letzterKopf{};
    std::unique_ptr<TdbContest> kopf, qso;
    std::unique_ptr<TContLogAlle> regelwerk;
    TContestRec rec{};
    TContestPunkteFkt punkte;
};

} // namespace melvok::contesttest
