#pragma once
// Test fixture of the VHF/UHF and district bonus contests: the own station
// of the settings, a fixed "now", the definition of a code for a category,
// and a log on SQLite whose QSOs are scored through the points dispatch.

#include "contest/contestfkt.h"
#include "contest/contestpunkte.h"
#include "contest/contestservices.h"
#include "contest_fixture.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"

#include <QTimeZone>

#include <memory>

namespace melvok::contesttest {

struct UkwDistriktStation : ContestOrdner {
    QString loc = QStringLiteral("JO40AB");
    QString name = QStringLiteral("Hans Muster");
    QString call = QStringLiteral("DL1ABC/P");
    QString callDatei = QStringLiteral("DL1ABC_P");
    QString ort = QStringLiteral("26121 Oldenburg");
    QString eigLoc() const override { return loc; }
    QString eigName() const override { return name; }
    QString globCall() const override { return call; }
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

class UkwDistriktTest : public ContestTest {
protected:
    void SetUp() override
    {
        ContestTest::SetUp();
        station.ordner = view.ordner;
        installSetupsView(&station);
        // 14 June 2025, 14:00 in Berlin.
        uhr = std::make_unique<FixedDateClock>(QDate(2025, 6, 14), QTime(14, 0), QTimeZone("Europe/Berlin"));
        oDates->setClock(uhr.get());
    }
    void TearDown() override
    {
        oDates->setClock(nullptr);
        ContestTest::TearDown();
    }

    // The definition of a code for a chosen category and own DOK.
    TContestRec fuelle(char16_t typ, int teilnahmeart, const QString& dok = {}, const QString& name = {})
    {
        TContestKopf kopf{};
        kopf.Teilnahmeart = std::uint8_t(teilnahmeart);
        kopf.DOK = dok;
        kopf.Name = name;
        TContestRec rec;
        oContestFkt->InitContestRecKopf(rec, kopf, typ, 1);
        letzterKopf = kopf;
        return rec;
    }

    // A new log of the code with its chosen category and own DOK; the points
    // dispatch gets the log window's rules engine.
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
        oContestFkt->InitContestRecKopf(rec, k, char16_t(static_cast<unsigned char>(typ)), 1);
        punkte.regelwerk = &regelwerk;
    }
    // Adds a QSO; the tests find it again by its call.
    QString neuesQSO(const UkwDistriktQSO& q)
    {
        qso->Clear();
        const QString call = QString::fromLatin1(q.call);
        qso->setclCALL(call);
        qso->setclDOK(QString::fromLatin1(q.dok), '\x01');
        qso->setclLOC(QString::fromLatin1(q.loc));
        qso->setclkm(q.km);
        qso->setclCont(QString::fromLatin1(q.kontinent));
        qso->setclistdoppelt(q.doppelt);
        EXPECT_TRUE(qso->Add(eDBAddStd));
        return call;
    }
    int punkteVon(const QString& call)
    {
        TdbContest q(qso->GetTyp(), qso->GetLogNummer(), eTreiberSQLite);
        EXPECT_TRUE(q.FindeCall(call)) << call.toStdString();
        return punkte.BerechnePunkte(rec, *kopf, q);
    }
    // Adds the QSO and scores it.
    int punkteNeu(const UkwDistriktQSO& q) { return punkteVon(neuesQSO(q)); }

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
    std::unique_ptr<FixedDateClock> uhr;
    TContestKopf letzterKopf{};
    std::unique_ptr<TdbContest> kopf, qso;
    TContestRec rec{};
    TContestPunkteFkt punkte;
};

} // namespace melvok::contesttest
