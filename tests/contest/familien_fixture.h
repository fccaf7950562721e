#pragma once
// Fixture of the holiday, activity and special-event contest tests: an own
// station in the settings view, a fixed clock (15 March 2025, local time
// Berlin), a prefix service that knows a few calls, definitions built from a
// header, and a log whose QSOs are scored through the points dispatch.

#include "contest/contestservices.h"
#include "contest/rules/contlogalle.h"
#include "contestdef_fixture.h"

#include <functional>
#include <memory>

namespace melvok::contesttest {

struct FamilienStation : ContestDefStation {
    FamilienStation()
        : ContestDefStation(QStringLiteral("JO40AB"), QStringLiteral("Hans Peter"), QStringLiteral("DL1ABC/P"))
    {
    }
    QString ort = QStringLiteral("34117 Kassel");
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

class FamilienTest : public ContestDefTest {
protected:
    void SetUp() override
    {
        ContestDefTest::SetUp();
        installiereStation(station);
        installContestUmfeld(&prefixe);
        stelleUhr(QDate(2025, 3, 15));
    }
    void TearDown() override
    {
        installContestUmfeld(nullptr);
        ContestDefTest::TearDown();
    }

    TContestRec fuelle(char16_t typ, const FamilienKopf& f)
    {
        TContestKopf h = kopfMit(f.teilnahmeart, f.dok);
        h.Call = f.call;
        h.MLOC = f.mloc;
        h.ODX = f.odx;
        h.Nummer = f.nummer;
        h.stdeigenbau_ukwrstsnichtsperren = f.eigenbau ? 1 : 0;
        return fuelleMitKopf(typ, h);
    }
    TContestRec fuelle(char16_t typ, int teilnahmeart = 0) { return fuelle(typ, FamilienKopf{teilnahmeart}); }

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
        legeLogKopfAn(typ, [&f](TContestKopf& h) {
            h.Teilnahmeart = std::uint8_t(f.teilnahmeart);
            h.DOK = f.dok;
            h.Call = f.call;
        });
        if (HasFatalFailure())
            return;
        regelwerk = std::make_unique<TContLogAlle>(kopf->GetQSOTyp(), logNummer());
        punkte.regelwerk = regelwerk.get();
        zaehler = 0;
    }
    // Adds a QSO (the setter fills further fields) and scores it.
    int punkteVon(const QString& call, const std::function<void(TdbContest&)>& felder = {})
    {
        speichereQSO([&](TdbContest& t) {
            t.setclCALL(call);
            t.setclNummer(++zaehler);
            if (felder)
                felder(t);
        });
        return ContestDefTest::punkteVon(call);
    }

    FamilienStation station;
    FamilienPrefixe prefixe;

    std::unique_ptr<TContLogAlle> regelwerk;
    int zaehler = 0;
};

} // namespace melvok::contesttest
