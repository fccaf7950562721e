#pragma once
// Suspends the drawing of a panel of the log window for one layout or
// scale pass unless an outer pass holds it already (allwindowlocked), and
// resumes it on every way out, also when an exception passes.

#include "contestlog/window/contlogstd.h"
#include "services/screen/screenoop.h"

#include <QString>
#include <QWidget>

namespace melvok {

class TContLogZeichenSperre {
public:
    TContLogZeichenSperre(TContestLogStd& f, QWidget* w, const QString& wo) : m_f(f), m_w(w), m_wo(wo)
    {
        if (m_f.allwindowlocked || !m_w)
            return;
        m_eigene = true;
        m_f.allwindowlocked = true;
        if (oScreenSS)
            oScreenSS->Lockwindow(m_w, m_wo);
    }
    ~TContLogZeichenSperre() { freigeben(); }
    // Resumes drawing now (only when this pass locked).
    void freigeben()
    {
        if (!m_eigene)
            return;
        m_eigene = false;
        if (oScreenSS)
            oScreenSS->Unlockwindow(m_w, m_wo);
        m_f.allwindowlocked = false;
    }
    TContLogZeichenSperre(const TContLogZeichenSperre&) = delete;
    TContLogZeichenSperre& operator=(const TContLogZeichenSperre&) = delete;

private:
    TContestLogStd& m_f;
    QWidget* m_w;
    QString m_wo;
    bool m_eigene = false;
};

} // namespace melvok
