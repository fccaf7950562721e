/*
 * Supplies the hooks through which a test scripts modal windows and message dialogs, each
 * withdrawn by its object's destructor. A window goes through the runner, which queues the test's
 * drive function and a time limit before entering the window's own event loop; a dialog request is
 * logged and answered from a queue.
 */
#include "formstest.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace melvok {

ModalTreiber::ModalTreiber(std::function<void(ThpForm&)> drive, int timeoutMs)
    : m_drive(std::move(drive)), m_timeout(timeoutMs)
{
    installModalRunner([this](ThpForm& f) {
        ++laeufe;
        QTimer waechter;
        waechter.setSingleShot(true);
        QObject::connect(&waechter, &QTimer::timeout, &f, [this, &f] {
            if (f.isVisible()) {
                zeitUeberschritten = true;
                ADD_FAILURE() << "modal window " << f.objectName().toStdString() << " still open after "
                              << m_timeout << " ms";
                f.done(-1);
            }
        });
        waechter.start(m_timeout);
        // Queued rather than called, because exec() below blocks: the zero timer fires inside its
        // event loop, when the window is already up.
        QTimer::singleShot(0, &f, [this, &f] {
            f.activateWindow();
            if (!QTest::qWaitForWindowActive(&f, 1000))
                (void)QTest::qWaitForWindowExposed(&f, 1000);
            if (f.isVisible() && m_drive)
                m_drive(f);
        });
        return f.exec();
    });
}

ModalTreiber::~ModalTreiber() { installModalRunner({}); }

SkriptAntworten::SkriptAntworten(std::deque<int> antworten, int vorgabe)
    : m_antworten(std::move(antworten)), m_vorgabe(vorgabe)
{
    installAntwortGeber(this);
}

SkriptAntworten::~SkriptAntworten()
{
    // A later object may have replaced this one; its registration must survive.
    if (antwortGeber() == this)
        installAntwortGeber(nullptr);
}

std::optional<int> SkriptAntworten::Antwort(const TDialogAnfrage& anfrage)
{
    anfragen.push_back(anfrage);
    if (m_antworten.empty())
        return m_vorgabe;
    const int a = m_antworten.front();
    m_antworten.pop_front();
    return a;
}

} // namespace melvok
