#pragma once
// Collects the trace lines written while it lives, for tests that check
// what a service traced. Installs a trace hook object of its own when the
// start-up list has not made one.

#include "core/services/programmfkt.h"

#include <QString>

namespace melvok::testhilfe {

class TraceFang {
public:
    TraceFang()
    {
        m_schreiber.anzeige = true;
        m_schreiber.sichtbar = true;
        m_schreiber.sammeln = true;
        if (!oProgrammFkt) {
            oProgrammFkt = &m_eigenes;
            m_eigenesGesetzt = true;
        }
        m_alt = oProgrammFkt->sqlMonitorSchreiber();
        oProgrammFkt->setSQLMonitorSchreiber(&m_schreiber);
    }
    ~TraceFang()
    {
        oProgrammFkt->setSQLMonitorSchreiber(m_alt);
        if (m_eigenesGesetzt)
            oProgrammFkt = nullptr;
    }
    TraceFang(const TraceFang&) = delete;
    TraceFang& operator=(const TraceFang&) = delete;

    // Every line so far, each after CR LF, with its time stamp.
    const QString& text() const { return m_schreiber.gesammelt; }
    int zeilen() const { return int(m_schreiber.gesammelt.count(QStringLiteral("\r\n"))); }
    void leeren() { m_schreiber.gesammelt.clear(); }

private:
    TProgrammFkt m_eigenes;
    TSQLMonitorSchreiber m_schreiber;
    TSQLMonitorSchreiber* m_alt = nullptr;
    bool m_eigenesGesetzt = false;
};

} // namespace melvok::testhilfe
