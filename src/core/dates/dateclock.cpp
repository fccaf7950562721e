/*
 * Derives local time from a UTC instant and a zone; the fixed clock stores the instant, so
 * changing its zone shifts local time only.
 */
#include "core/dates/dateclock.h"

namespace melvok {

QDateTime DateClock::nowLocal() const
{
    return nowUtc().toTimeZone(timeZone());
}

QDateTime SystemDateClock::nowUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

QTimeZone SystemDateClock::timeZone() const
{
    return QTimeZone::systemTimeZone();
}

FixedDateClock::FixedDateClock()
    : m_nowUtc(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)), m_zone(QTimeZone::utc())
{
}

FixedDateClock::FixedDateClock(QDate date, QTime time, const QTimeZone& zone)
    : m_zone(zone)
{
    // Needs m_zone set already, as setLocal converts through it: 12:00 at UTC+2 is stored as
    // 10:00.
    setLocal(date, time);
}

void FixedDateClock::setNowUtc(const QDateTime& instant)
{
    m_nowUtc = instant.toUTC();
}

void FixedDateClock::setLocal(QDate date, QTime time)
{
    m_nowUtc = QDateTime(date, time, m_zone).toUTC();
}

} // namespace melvok
