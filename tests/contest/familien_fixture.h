#pragma once
// Fixture of the holiday, activity and special-event contest tests: an own
// station in the settings view, a fixed clock (15 March 2025, local time
// Berlin), a prefix service that knows a few calls, definitions built from a
// header, and a log whose QSOs are scored through the points dispatch.

#include "contest/contestfkt.h"
#include "contest/contestpunkte.h"
#include "contest/contestservices.h"
#include "contest/contlogalle.h"
#include "contest_fixture.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"

#include <QTimeZone>

#include <functional>
#include <memory>

namespace melvok::contesttest {

struct FamilienStation : ContestOrdner {
    QString loc = QStringLiteral("JO40AB");
    QString name = QStringLiteral("Hans Peter");
    QString call = QStringLiteral("DL1ABC/P");
    QString ort = QStringLiteral("34117 Kassel");
    QString eigLoc() const override { return loc; }
    QString eigName() const override { return name; }
    QString globCall() const override { return call; }
    QString globCallDatei() const override { return QString(call).replace(QLatin1Char('/'), QLatin1Char('_')); }
    QString eigOrt() const override { return ort; }
};

// Today's entities: DL and DO calls are German, OE Austrian, K American.
struct FamilienPrefixe : ContestUmfeld {
    int abfragen = 0;
    bool FindePrefixHeute(const QString& call, QString& dxcc, QString& kontinent) override
    {
        ++abfragen;
        kontinent = QStringLiteral("EU");
        if (call.startsWith(QLatin1String("DL")) || call.startsWith(QLatin1String("DO"))) {
            dxcc = QStringLiteral("DL");
            return true;
        }
        if (call.startsWith(QLatin1String("OE"))) {
            dxcc = QStringLiteral("OE");
            return true;
        }
        if (call.startsWith(QLatin1String("K"))) {
            dxcc = QStringLiteral("K");
            kontinent = QStringLiteral("NA");
            return true;
        }
        return false;
    }
};

// The header fields the definition blocks read.
struct FamilienKopf {
    FamilienKopf(int art = 0, const QString& eigenerDOK = {}, const QString& eigenerCall = {})
        : teilnahmeart(art), dok(eigenerDOK), call(eigenerCall)
    {
    }
    int teilnahmeart = 0;
    QString dok;
    QString call;
    QString mloc;
    std::int32_t odx = 0;
    std::int32_t nummer = 0;
    bool eigenbau = false;
};

class FamilienTest : public ContestTest {
protected:
    void SetUp() override
    {
        ContestTest::SetUp();
        station.ordner = view.ordner;
        installSetupsView(&station);
        installContestUmfeld(&prefixe);
        stelleUhr(QDate(2025, 3, 15));
    }
    void TearDown() override
    {
        oDates->setClock(nullptr);
        installContestUmfeld(nullptr);
        ContestTest::TearDown();
    }
    void stelleUhr(const QDate& tag)
    {
        uhr = std::make_unique<FixedDateClock>(tag, QTime(12, 0), QTimeZone("Europe/Berlin"));
        oDates->setClock(uhr.get());
    }

    TContestRec fuelle(char16_t typ, const FamilienKopf& f)
    {
        TContestKopf kopf{};
        kopf.Teilnahmeart = std::uint8_t(f.teilnahmeart);
        kopf.DOK = f.dok;
        kopf.Call = f.call;
        kopf.MLOC = f.mloc;
        kopf.ODX = f.odx;
        kopf.Nummer = f.nummer;
        kopf.stdeigenbau_ukwrstsnichtsperren = f.eigenbau ? 1 : 0;
        TContestRec rec;
        oContestFkt->InitContestRecKopf(rec, kopf, typ, 1);
        letzterKopf = kopf;
        return rec;
    }
    TContestRec fuelle(char16_t typ, int teilnahmeart = 0) { return fuelle(typ, FamilienKopf{teilnahmeart}); }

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
    static QStringList kategorien(const TContestRec& r)
    {
        QStringList l;
        for (int i = 1; i <= r.Kategorien.size() && !r.Kategorien[i].s.isEmpty(); ++i)
            l << r.Kategorien[i].s.str();
        return l;
    }

    // --- A log to score ----------------------------------------------------------

    void legeLogAn(char typ, const FamilienKopf& f = {})
    {
        kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
        kopf->Clear();
        kopf->neuRecContestKopf.typ = typ;
        kopf->neuRecContestKopf.Teilnahmeart = std::uint8_t(f.teilnahmeart);
        kopf->neuRecContestKopf.DOK = f.dok;
        kopf->neuRecContestKopf.Call = f.call;
        ASSERT_TRUE(kopf->Add(eDBAddStd));
        qso = std::make_unique<TdbContest>(kopf->GetQSOTyp(), kopf->neuRecContestKopf.Nummer, eTreiberSQLite);
        TContestKopf k{};
        kopf->getRecKopf(k);
        oContestFkt->InitContestRecKopf(rec, k, char16_t(static_cast<unsigned char>(typ)), 1);
        regelwerk = std::make_unique<TContLogAlle>(kopf->GetQSOTyp(), kopf->neuRecContestKopf.Nummer);
        punkte.regelwerk = regelwerk.get();
        zaehler = 0;
    }
    // Adds a QSO (the setter fills further fields) and scores it.
    int punkteVon(const QString& call, const std::function<void(TdbContest&)>& felder = {})
    {
        qso->Clear();
        qso->setclCALL(call);
        qso->setclNummer(++zaehler);
        if (felder)
            felder(*qso);
        EXPECT_TRUE(qso->Add(eDBAddStd));
        TdbContest q(qso->GetTyp(), qso->GetLogNummer(), eTreiberSQLite);
        EXPECT_TRUE(q.FindeCall(call)) << call.toStdString();
        return punkte.BerechnePunkte(rec, *kopf, q);
    }

    FamilienStation station;
    FamilienPrefixe prefixe;
    std::unique_ptr<FixedDateClock> uhr;
    TContestKopf letzterKopf{};

    std::unique_ptr<TdbContest> kopf, qso;
    std::unique_ptr<TContLogAlle> regelwerk;
    TContestRec rec{};
    TContestPunkteFkt punkte;
    int zaehler = 0;
};

} // namespace melvok::contesttest
