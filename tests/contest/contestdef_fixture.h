#pragma once
// What the tests of the contest definition families share: an own station in
// the settings view, a fixed "now", a definition record filled for a header,
// a stored log whose QSOs are read back and scored through the points
// dispatch, and the views of a record's bands, modes and sets. Each family's
// fixture adds the header fields and QSO fields its contests read.

#include "contest/definitions/contestfkt.h"
#include "contest/definitions/contestpunkte.h"
#include "contest_fixture.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"

#include <QTimeZone>

#include <cstdint>
#include <functional>
#include <memory>

namespace melvok::contesttest {

// The own station as the definition blocks read it from the settings.
struct ContestDefStation : ContestOrdner {
    ContestDefStation(const QString& eigenerLoc, const QString& eigenerName, const QString& eigenerCall)
        : loc(eigenerLoc), name(eigenerName), call(eigenerCall)
    {
    }
    QString loc;
    QString name;
    QString call;
    QString eigLoc() const override { return loc; }
    QString eigName() const override { return name; }
    QString globCall() const override { return call; }
};

class ContestDefTest : public ContestTest {
protected:
    void TearDown() override
    {
        oDates->setClock(nullptr);
        ContestTest::TearDown();
    }

    // Puts the family's station in place of the plain settings view; its
    // folders are the test's temporary folder.
    void installiereStation(ContestOrdner& station)
    {
        station.ordner = view.ordner;
        installSetupsView(&station);
    }
    // Fixes "now" at the time of the day in Berlin.
    void stelleUhr(const QDate& tag, const QTime& zeit = QTime(12, 0))
    {
        uhr = std::make_unique<FixedDateClock>(tag, zeit, QTimeZone("Europe/Berlin"));
        oDates->setClock(uhr.get());
    }

    // The record of a contest for a header; letzterKopf holds the header as
    // the block left it.
    TContestRec fuelleMitKopf(char16_t typ, TContestKopf kopfDaten, std::uint8_t wie = 1)
    {
        TContestRec r;
        oContestFkt->InitContestRecKopf(r, kopfDaten, typ, wie);
        letzterKopf = kopfDaten;
        return r;
    }
    // A header with a category and an own DOK.
    static TContestKopf kopfMit(int teilnahmeart, const QString& dok = {})
    {
        TContestKopf h{};
        h.Teilnahmeart = std::uint8_t(teilnahmeart);
        h.DOK = dok;
        return h;
    }

    // A new log of the contest: its header (typ and what felder sets) is
    // stored, the QSO table opened and rec filled from the stored header.
    void legeLogKopfAn(char typ, const std::function<void(TContestKopf&)>& felder)
    {
        kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
        kopf->Clear();
        kopf->neuRecContestKopf.typ = typ;
        if (felder)
            felder(kopf->neuRecContestKopf);
        ASSERT_TRUE(kopf->Add(eDBAddStd));
        qso = std::make_unique<TdbContest>(kopf->GetQSOTyp(), logNummer(), eTreiberSQLite);
        TContestKopf k{};
        kopf->getRecKopf(k);
        oContestFkt->InitContestRecKopf(rec, k, char16_t(static_cast<unsigned char>(typ)), 1);
    }
    std::int32_t logNummer() const { return kopf->neuRecContestKopf.Nummer; }
    // A second view of the log's QSOs for the rules that look at other QSOs
    // (a DOK already worked under another number).
    void oeffneTempTabelle()
    {
        temp = std::make_unique<TdbContest>(kopf->GetQSOTyp(), logNummer(), eTreiberSQLite);
        punkte.dbContestTempIntern = temp.get();
    }

    // Stores a QSO of the log: the table is cleared, felder fills the fields.
    void speichereQSO(const std::function<void(TdbContest&)>& felder)
    {
        qso->Clear();
        felder(*qso);
        EXPECT_TRUE(qso->Add(eDBAddStd));
    }
    // The log's QSO with the call, read back from the table.
    std::unique_ptr<TdbContest> liesQSO(const QString& call)
    {
        auto q = std::make_unique<TdbContest>(qso->GetTyp(), qso->GetLogNummer(), eTreiberSQLite);
        EXPECT_TRUE(q->FindeCall(call)) << call.toStdString();
        return q;
    }
    // The points the dispatch gives the stored QSO with the call.
    int punkteVon(const QString& call) { return punkte.BerechnePunkte(rec, *kopf, *liesQSO(call)); }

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

    std::unique_ptr<FixedDateClock> uhr;
    TContestKopf letzterKopf{};
    std::unique_ptr<TdbContest> kopf, qso, temp;
    TContestRec rec{};
    TContestPunkteFkt punkte;
};

} // namespace melvok::contesttest
