/*
 * Links the services to the windows without depending on them: messages pass through one
 * replaceable function pointer, and waits go to the date object when there is one.
 */
#include "core/services/ssobject.h"

#include "core/dates/hpdates.h"

#include <QCoreApplication>
#include <QThread>


namespace melvok {

TssMeldungEvent::TssMeldungEvent(std::uint32_t meldung, std::uint32_t wp, std::int32_t lp,
                                 const QString& text)
    : QEvent(eventType()), m_meldung(meldung), m_wp(wp), m_lp(lp), m_text(text)
{
}

QEvent::Type TssMeldungEvent::eventType()
{
    // registerEventType() reserves a new number at each call; the static keeps the first, so every
    // event carries the same type.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void Tssobject::ssProt(const QString& s, bool erzwingen)
{
    (void)s;
    (void)erzwingen;
}

namespace {
MeldungsVerteiler g_meldungsVerteiler = nullptr;
}

// A later call replaces the earlier function; nullptr stops delivery again.
void installMeldungsVerteiler(MeldungsVerteiler verteiler) { g_meldungsVerteiler = verteiler; }

void Tssobject::ssMeldunganAlle(std::uint32_t Meldung, std::uint32_t wp, std::int32_t lp,
                                const QString& s)
{
    if (g_meldungsVerteiler)
        g_meldungsVerteiler(Meldung, wp, lp, s);
}

// In the fallback, the test for > 0 keeps -1 from turning into a huge unsigned sleep time.
void Tssobject::waitms(std::int32_t Milliseconds)
{
    if (oDates) {
        oDates->waitms(static_cast<std::int64_t>(Milliseconds));
        return;
    }
    // Without the date object (a service used alone) the wait still waits.
    if (Milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(Milliseconds));
}

} // namespace melvok
