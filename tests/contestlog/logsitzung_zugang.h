#pragma once
// What a test may set in a log session beyond its acts: totals that no
// longer match the log, to show that a check or the panel sees them.

#include "contestlog/sitzung/logsitzung.h"

namespace melvok {

struct TLogSitzungTestZugang {
    static TArrLongint255& arrPunkte(TLogSitzung& s) { return s.m_arrPunkte; }
    static TArrLongint255& arrQSO(TLogSitzung& s) { return s.m_arrQSO; }
    static TArrLongint255& arrMulties(TLogSitzung& s) { return s.m_arrMulties; }
};

} // namespace melvok
