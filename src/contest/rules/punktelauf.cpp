/*
 * Walks the log in resumable slices and sums each slotted QSO's points twice, as stored and as
 * newly scored. schritte() moves the cursor and fills both running sums; batchEnde() then adds one
 * of them to punkte, which is therefore complete only after that call. qso, wagqso and startband
 * grow during the walk itself, whatever becomes of the batch.
 */
#include "contest/rules/punktelauf.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"

#include <utility>

namespace melvok {

TPunkteLauf::TPunkteLauf(const TContestRec* contestRec, TdbContest& qso, TdbContest& kopf, TBerechnePunkteFunc f)
    : m_rec(contestRec), m_qso(qso), m_kopf(kopf), m_f(std::move(f)), m_prefix(ePrefix, eTreiberSQLite),
      m_prefixEig(ePrefixEig, eTreiberSQLite), m_prefixSpezial(ePrefixSpecial, eTreiberSQLite),
      m_prefixCty(ePrefixCty, eTreiberSQLite)
{
    m_prefix.MerkeAlleAufloesungen(true);
}

bool TPunkteLauf::schritte(int n)
{
    if (m_ende)
        return true;
    bool gefunden;
    if (!m_begonnen) {
        m_begonnen = true;
        // The log is read in windows of rows rather than all at once: a
        // 48-hour log need not sit in memory twice.
        gefunden = m_qso.Erste(4, eDBLimitCache);
    } else {
        gefunden = m_qso.Naechste(false, true);
    }
    for (int i = 0; gefunden; ++i) {
        const std::uint8_t slot = BandSlot(m_qso.clBandcode(), 0, QChar(), false);
        // A QSO with slot 0 is neither scored nor summed, yet still counts in wagqso and m_anzahl.
        if (slot > 0) {
            const std::uint16_t alt = m_qso.clPkt();
            std::uint16_t neu = alt;
            if (!m_gescheitert && m_rec && m_f)
                neu = std::uint16_t(
                    m_f(*m_rec, m_kopf, m_qso, &m_prefix, &m_prefixEig, &m_prefixSpezial, &m_prefixCty));
            if (neu != alt) {
                m_qso.setclPkt(neu);
                if (!m_qso.Change(eDBChangeStd)) {
                    m_gescheitert = true;
                    m_qso.setclPkt(alt);
                }
            }
            // A QSO going from 1 point to 3 adds 3 here and 1 to m_alt, so either outcome of the
            // batch has its sum ready.
            m_neu[slot] += neu;
            m_alt[slot] += alt;
            qso[slot] += 1;
        }
        ++wagqso;
        startband = m_qso.clBandcode();
        ++m_anzahl;
        // The handle stays on this QSO until the next slice moves on.
        if (n >= 0 && i + 1 >= n)
            return false;
        gefunden = m_qso.Naechste(false, true);
    }
    m_ende = true;
    return true;
}

void TPunkteLauf::batchEnde(bool gespeichert)
{
    const TArrLongint255& gilt = gespeichert ? m_neu : m_alt;
    for (int i = 1; i <= 255; ++i)
        punkte[i] += gilt[i];
    // Emptied so that the next batch does not add these points again.
    m_neu = {};
    m_alt = {};
}

} // namespace melvok
