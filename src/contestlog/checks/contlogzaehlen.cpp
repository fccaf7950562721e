// The window's running totals built again from the log: the count of the
// current band with the one-time recount of every QSO's points, and the
// final recount that writes the totals per band into the log header or its
// supplement.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"

#include <algorithm>

namespace melvok {

namespace {

void zaehlTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

} // namespace

void TContestLogStd::ZaehleAktMulties()
{
    zaehlTrace(QStringLiteral("TContestLogStd.ZaehleAktMulties in"), 1);
    if (sitzung().zaehleAktMulties())
        ZeigePunktestand();
    zaehlTrace(QStringLiteral("TContestLogStd.ZaehleAktMulties out"), 2);
}

bool TContestLogStd::BerechneAlleMultiesUndAnzQSO()
{
    zaehlTrace(QStringLiteral("TContestLogStd.BerechneAlleMultiesUndAnzQSO in"), 1);
    const bool ok = bool(sitzung().schreibeKopfSummen());
    if (!ok)
        zaehlTrace(QStringLiteral("TContestLogStd.BerechneAlleMultiesUndAnzQSO: Kopf nicht gespeichert"), 0);
    zaehlTrace(QStringLiteral("TContestLogStd.BerechneAlleMultiesUndAnzQSO out"), 2);
    return ok;
}

} // namespace melvok
