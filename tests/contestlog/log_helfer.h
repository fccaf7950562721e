#pragma once
// What the log window tests read and change in the stored log directly:
// the open log's QSO table and a log's stored header.

#include "contest/tables/contestrec.h"
#include "contest/tables/dbcontest.h"
#include "shell/modulcontest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace melvok::contestlogtest {

// The QSO table of the log the module has open.
inline std::unique_ptr<TdbContest> offeneQSOTabelle()
{
    return std::make_unique<TdbContest>(oModulContestFkt->aktdbContestKopf->GetQSOTyp(),
                                        oModulContestFkt->aktKopfNummer(), eTreiberSQLite);
}

// The stored header of log logNr (an empty one, and a failure, when there
// is none).
inline TContestKopf gespeicherterKopf(std::int64_t logNr)
{
    TdbContest k(eContestKopf, 0, eTreiberSQLite);
    EXPECT_TRUE(k.reloadRef(logNr)) << "log header " << logNr;
    TContestKopf h{};
    k.getRecKopf(h);
    return h;
}

// The stored header of log logNr changed by f and written back.
inline void aendereGespeichertenKopf(std::int64_t logNr, const std::function<void(TContestKopf&)>& f)
{
    TdbContest k(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(k.reloadRef(logNr)) << "log header " << logNr;
    TContestKopf h{};
    k.getRecKopf(h);
    f(h);
    k.setRec(h);
    ASSERT_TRUE(k.Change(eDBChangeStd));
}

} // namespace melvok::contestlogtest
