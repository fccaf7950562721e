#pragma once
// Fixture of the district contest definitions: the own station in the
// settings, a fixed clock (15 March 2025), filling a record for a category
// and an own DOK, and a log of QSOs scored through the points dispatch.

#include "contest/contestfkt.h"
#include "contest/contestpunkte.h"
#include "contest_fixture.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"
#include "refdata/baender.h"

#include <QTimeZone>

#include <memory>

namespace melvok::contesttest {

struct DistriktStation : ContestOrdner {
    QString loc = QStringLiteral("JO50VA");
    QString name = QStringLiteral("Hans Peter");
    QString call = QStringLiteral("Q1XYZ");
    QString eigLoc() const override { return loc; }
    QString eigName() const override { return name; }
    QString globCall() const override { return call; }
};

// One QSO as the tests describe it.
struct DistriktQSO {
    const char* call;
    const char* dok = "";
    char band = 'b';
    const char* mode = "CW";
    std::int32_t km = 0;
    bool doppelt = false;
};

class DistriktContestTest : public ContestTest {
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
        oDates->setClock(nullptr);
        ContestTest::TearDown();
    }

    // The record of a contest for a category and an own DOK; the header as
    // the block left it is in kopfNachBlock.
    TContestRec fuelle(char16_t typ, int teilnahmeart, const QString& dok = {})
    {
        TContestKopf kopf{};
        kopf.Teilnahmeart = std::uint8_t(teilnahmeart);
        kopf.DOK = dok;
        TContestRec rec;
        oContestFkt->InitContestRecKopf(rec, kopf, typ, 1);
        kopfNachBlock = kopf;
        return rec;
    }

    // A new log of the contest with its header stored, and its record.
    void legeLogAn(char typ, int teilnahmeart, const QString& eigenerDOK)
    {
        kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
        kopf->Clear();
        kopf->neuRecContestKopf.typ = typ;
        kopf->neuRecContestKopf.Teilnahmeart = std::uint8_t(teilnahmeart);
        kopf->neuRecContestKopf.DOK = eigenerDOK;
        ASSERT_TRUE(kopf->Add(eDBAddStd));
        qso = std::make_unique<TdbContest>(kopf->GetQSOTyp(), kopf->neuRecContestKopf.Nummer, eTreiberSQLite);
        temp = std::make_unique<TdbContest>(kopf->GetQSOTyp(), kopf->neuRecContestKopf.Nummer, eTreiberSQLite);
        TContestKopf k{};
        kopf->getRecKopf(k);
        oContestFkt->InitContestRecKopf(rec, k, char16_t(typ), 1);
        punkte = TContestPunkteFkt{};
        punkte.dbContestTempIntern = temp.get();
    }

    // Stores a QSO and answers its call, by which the tests find it again.
    QString neuesQSO(const DistriktQSO& q)
    {
        qso->Clear();
        qso->setclCALL(QString::fromLatin1(q.call));
        qso->setclDOK(QString::fromLatin1(q.dok), '\x01');
        qso->setclBandcode(q.band);
        qso->setclMode(QString::fromLatin1(q.mode));
        qso->setclkm(q.km);
        qso->setclistdoppelt(q.doppelt);
        EXPECT_TRUE(qso->Add(eDBAddStd));
        return QString::fromLatin1(q.call);
    }

    int punkteVon(const QString& call)
    {
        TdbContest q(qso->GetTyp(), qso->GetLogNummer(), eTreiberSQLite);
        EXPECT_TRUE(q.FindeCall(call)) << call.toStdString();
        return punkte.BerechnePunkte(rec, *kopf, q);
    }

    // Test helpers on records.
    static QString modiVon(const TContestRec& r)
    {
        QStringList l;
        for (int i = 1; i <= r.anzahlModi(); ++i)
            l << r.ModeArray[i].str();
        return l.join(QLatin1Char(','));
    }
    static QString baenderVon(const TContestRec& r)
    {
        QString s;
        for (int i = 1; i <= r.anzahlBaender(); ++i)
            s += QChar(r.BandArray[i]);
        return s;
    }
    static QList<int> elementeVon(const TByteSet& s)
    {
        QList<int> l;
        for (int e = 0; e <= 255; ++e)
            if (s.contains(e))
                l << e;
        return l;
    }
    static QStringList doksVon(const TDOKArray& a)
    {
        QStringList l;
        for (int i = 1; i <= a.size(); ++i)
            if (!a[i].isEmpty())
                l << a[i].str();
        return l;
    }
    static QString distrikteVon(const TDistriktArray& a)
    {
        QString s;
        for (int i = 1; i <= a.size(); ++i)
            if (a[i] != 0)
                s += QChar(a[i]);
        return s;
    }
    static QString cabBand(char16_t c) { return oBaender->Code2CabName(QChar(c), false); }
    static QString u8(const char* s) { return QString::fromUtf8(s); }

    DistriktStation station;
    std::unique_ptr<FixedDateClock> uhr;
    TContestKopf kopfNachBlock{};

    std::unique_ptr<TdbContest> kopf, qso, temp;
    TContestRec rec{};
    TContestPunkteFkt punkte;
};

} // namespace melvok::contesttest
