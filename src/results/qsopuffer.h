#pragma once
// TQSOPuffer: the QSO records of one walk over a log, for the jobs that
// need the log twice.

#include "contest/tables/contestrec.h"
#include "contest/tables/dbcontest.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace melvok {

// A buffer of a whole log's QSO records (not the backup of one typed QSO).
// The records of one walk over a log, kept in memory, so that a job that
// needs the log twice (the column widths or the counts, then the lines)
// reads it once. Each record is kept as the table object holds it after
// the read (a variable record as its head and used bytes: the rest is
// zeros), and put back into the object's edit copy, whose fields the lines
// read.
class TQSOPuffer {
public:
    explicit TQSOPuffer(TdbContest& qso) : m_qso(qso) {}

    void merke()
    {
        const qsizetype n = laenge();
        // Blocks that are never moved: a growing log is not copied again.
        if (m_bloecke.empty() || m_frei < n) {
            m_bloecke.push_back(std::unique_ptr<char[]>(new char[size_t(kBlock)])); // filled as it goes
            m_frei = kBlock;
        }
        char* ziel = m_bloecke.back().get() + (kBlock - m_frei);
        std::memcpy(ziel, bild(), size_t(n));
        m_frei -= n;
        m_bilder.push_back({ziel, n});
    }
    int anzahl() const { return int(m_bilder.size()); }
    void lade(int i)
    {
        const auto [von, n] = m_bilder[size_t(i)];
        auto* ziel = static_cast<char*>(bild());
        std::memcpy(ziel, von, size_t(n));
        // The bytes a longer record before left behind are zeros again
        // (the first time: whatever the walk left in the edit copy).
        if (variabel() && m_geladen > n)
            std::memset(ziel + n, 0, size_t(m_geladen - n));
        m_geladen = n;
    }

private:
    static constexpr qsizetype kBlock = qsizetype(1) << 20;

    bool variabel() const
    {
        return m_qso.GetTyp() == eContestQSOVar || m_qso.GetTyp() == eContestQSOVarTemp;
    }
    // The edit copy's record.
    void* bild()
    {
        if (variabel())
            return &m_qso.neuRecContestQSOVar;
        return m_qso.GetTyp() == eContestQSO99 ? static_cast<void*>(&m_qso.neuRecContestQSO99)
                                              : static_cast<void*>(&m_qso.neuRecContestQSO);
    }
    // The bytes of it that count.
    qsizetype laenge() const
    {
        if (variabel()) {
            const std::int32_t l = m_qso.neuRecContestQSOVar.CLLaenge;
            return kContLogVarKopf + std::clamp<std::int32_t>(l, 0, kContLogVarBlock);
        }
        return m_qso.GetTyp() == eContestQSO99 ? qsizetype(sizeof(TContLog99)) : qsizetype(sizeof(TContLog));
    }

    TdbContest& m_qso;
    std::vector<std::unique_ptr<char[]>> m_bloecke;
    qsizetype m_frei = 0;
    std::vector<std::pair<const char*, qsizetype>> m_bilder;
    qsizetype m_geladen = qsizetype(sizeof(TContLogVar));
};

// A walk over a log kept past its driver: the table it read and its
// records. The cover sheet of the E-Log total file keeps its walk here for
// the QSO list that follows in the same job, so the job reads the log once.
struct TQSOLauf {
    explicit TQSOLauf(std::unique_ptr<TdbContest> t, std::int32_t nummer)
        : tabelle(std::move(t)), puffer(*tabelle), logNummer(nummer)
    {
    }
    std::unique_ptr<TdbContest> tabelle;
    TQSOPuffer puffer;
    // The log the walk read (the header's number).
    std::int32_t logNummer;
};

} // namespace melvok
