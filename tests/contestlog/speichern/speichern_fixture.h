#pragma once
// Fixture of the save road's data half: the contest tables in a temporary
// folder, one log header and its QSO table, and the rules engine of the log.

#include "../../contest/contest_fixture.h"

#include "contest/definitions/contesttype.h"
#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "refdata/prefix.h"

#include <cstring>
#include <memory>

namespace melvok::contestlogtest {

class SpeichernTest : public contesttest::ContestTest {
protected:
    void SetUp() override
    {
        ContestTest::SetUp();
        if (!oPrefix) {
            oPrefix = new ToPrefix;
            m_eigenerPrefix = true;
        }
        std::memset(static_cast<void*>(&rec), 0, sizeof rec);
        kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
        kopf->Clear();
        kopf->neuRecContestKopf.Name = QStringLiteral("Testlog");
        kopf->neuRecContestKopf.typ = 'D';
        ASSERT_TRUE(kopf->Add(eDBAddStd));
        logNr = kopf->neuRecContestKopf.Nummer;
        qso = std::make_unique<TdbContest>(kopf->GetQSOTyp(), logNr, eTreiberSQLite);
        regeln = std::make_unique<TContLogAlle>(kopf->GetQSOTyp(), logNr);
    }
    void TearDown() override
    {
        regeln.reset();
        qso.reset();
        kopf.reset();
        if (m_eigenerPrefix) {
            delete oPrefix;
            oPrefix = nullptr;
        }
        ContestTest::TearDown();
    }
    // A QSO in the edit copy as the entry row leaves it.
    void tippe(const QString& call, std::int32_t zeit, const QString& rsts = QStringLiteral("599001"),
               const QString& rstr = QStringLiteral("599012"))
    {
        qso->Clear();
        (void)qso->setclCALL(call);
        (void)qso->setclDatum(154000);
        (void)qso->setclZeit(zeit);
        (void)qso->setclMode(QStringLiteral("CW"));
        (void)qso->setclBandcode('e');
        (void)qso->setclfreq(14.025);
        (void)qso->setclRSTs(rsts);
        (void)qso->setclRSTr(rstr);
    }
    int gespeichert() { return TdbContest(kopf->GetQSOTyp(), logNr, eTreiberSQLite).Zaehle({}, QStringLiteral("*")); }

    TContestRec rec{};
    std::unique_ptr<TdbContest> kopf;
    std::unique_ptr<TdbContest> qso;
    std::unique_ptr<TContLogAlle> regeln;
    int logNr = 0;

private:
    bool m_eigenerPrefix = false;
};

} // namespace melvok::contestlogtest
