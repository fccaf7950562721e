#pragma once
// Fixture of the district contest definitions: the own station in the
// settings, a fixed clock (15 March 2025), filling a record for a category
// and an own DOK, and a log of QSOs scored through the points dispatch.

#include "contestdef_fixture.h"
#include "refdata/baender.h"

namespace melvok::contesttest {

struct DistriktStation : ContestDefStation {
    DistriktStation() : ContestDefStation(QStringLiteral("JO50VA"), QStringLiteral("Hans Peter"), QStringLiteral("Q1XYZ")) {}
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

class DistriktContestTest : public ContestDefTest {
protected:
    void SetUp() override
    {
        ContestDefTest::SetUp();
        installiereStation(station);
        stelleUhr(QDate(2025, 3, 15));
    }

    // The record of a contest for a category and an own DOK; the header as
    // the block left it is in letzterKopf.
    TContestRec fuelle(char16_t typ, int teilnahmeart, const QString& dok = {})
    {
        return fuelleMitKopf(typ, kopfMit(teilnahmeart, dok));
    }

    // A new log of the contest with its header stored, and its record.
    void legeLogAn(char typ, int teilnahmeart, const QString& eigenerDOK)
    {
        legeLogKopfAn(typ, [&](TContestKopf& h) {
            h.Teilnahmeart = std::uint8_t(teilnahmeart);
            h.DOK = eigenerDOK;
        });
        if (HasFatalFailure())
            return;
        punkte = TContestPunkteFkt{};
        oeffneTempTabelle();
    }

    // Stores a QSO and answers its call, by which the tests find it again.
    QString neuesQSO(const DistriktQSO& q)
    {
        speichereQSO([&q](TdbContest& t) {
            t.setclCALL(QString::fromLatin1(q.call));
            t.setclDOK(QString::fromLatin1(q.dok), '\x01');
            t.setclBandcode(q.band);
            t.setclMode(QString::fromLatin1(q.mode));
            t.setclkm(q.km);
            t.setclistdoppelt(q.doppelt);
        });
        return QString::fromLatin1(q.call);
    }

    // Test helpers on records.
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
};

} // namespace melvok::contesttest
