#pragma once
// Test fixture of the VHF/UHF and district bonus contests: the own station
// of the settings, a fixed "now", the definition of a code for a category,
// and a log on SQLite whose QSOs are scored through the points dispatch.

#include "contest/contestservices.h"
#include "contestdef_fixture.h"

namespace melvok::contesttest {

struct UkwDistriktStation : ContestDefStation {
    UkwDistriktStation()
        : ContestDefStation(QStringLiteral("JO40AB"), QStringLiteral("Hans Muster"), QStringLiteral("DL1ABC/P"))
    {
    }
    QString callDatei = QStringLiteral("DL1ABC_P");
    QString ort = QStringLiteral("26121 Oldenburg");
    QString globCallDatei() const override { return callDatei; }
    QString eigOrt() const override { return ort; }
};

// The rules engine's checks, as far as the points rules of these contests
// could ask for them.
struct UkwDistriktRegelwerk : TContLogAlleDienste {
    void ZerlegeRST(const QString& s, QString& rst, QString& zweit, QString& dritt, QString& viert) const override
    {
        rst = s.left(3);
        zweit = s.mid(3);
        dritt.clear();
        viert.clear();
    }
    bool IstEuropaeischeUnion(const QString&, bool) const override { return false; }
};

// One QSO of a test log.
struct UkwDistriktQSO {
    const char* call;
    const char* dok = "";
    const char* loc = "";
    int km = 0;
    const char* kontinent = "EU";
    bool doppelt = false;
};

class UkwDistriktTest : public ContestDefTest {
protected:
    void SetUp() override
    {
        ContestDefTest::SetUp();
        installiereStation(station);
        // 14 June 2025, 14:00 in Berlin.
        stelleUhr(QDate(2025, 6, 14), QTime(14, 0));
    }

    // The definition of a code for a chosen category and own DOK.
    TContestRec fuelle(char16_t typ, int teilnahmeart, const QString& dok = {}, const QString& name = {})
    {
        TContestKopf h = kopfMit(teilnahmeart, dok);
        h.Name = name;
        return fuelleMitKopf(typ, h);
    }

    // A new log of the code with its chosen category and own DOK; the points
    // dispatch gets the log window's rules engine.
    void legeLogAn(char typ, int teilnahmeart, const QString& eigenerDOK = {})
    {
        legeLogKopfAn(typ, [&](TContestKopf& h) {
            h.Teilnahmeart = std::uint8_t(teilnahmeart);
            h.DOK = eigenerDOK;
        });
        punkte.regelwerk = &regelwerk;
    }
    // Adds a QSO; the tests find it again by its call.
    QString neuesQSO(const UkwDistriktQSO& q)
    {
        const QString call = QString::fromLatin1(q.call);
        speichereQSO([&](TdbContest& t) {
            t.setclCALL(call);
            t.setclDOK(QString::fromLatin1(q.dok), '\x01');
            t.setclLOC(QString::fromLatin1(q.loc));
            t.setclkm(q.km);
            t.setclCont(QString::fromLatin1(q.kontinent));
            t.setclistdoppelt(q.doppelt);
        });
        return call;
    }
    // Adds the QSO and scores it.
    int punkteNeu(const UkwDistriktQSO& q) { return punkteVon(neuesQSO(q)); }

    static QStringList dokListe(const TDOKArray& a)
    {
        QStringList l;
        for (int i = 1; i <= a.size(); ++i)
            l << a[i].str();
        while (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

    UkwDistriktStation station;
    UkwDistriktRegelwerk regelwerk;
};

} // namespace melvok::contesttest
