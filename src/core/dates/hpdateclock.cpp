// The current date and time, UTC, and the waits that keep the windows alive.
#include "core/dates/hpdates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace melvok {

namespace {

std::int32_t clockSecondsOfDay(const QTime& t)
{
    return t.hour() * 3600 + t.minute() * 60 + t.second();
}

// Shifts a time of day by whole hours, wrapping within the day.
std::int32_t clockShiftHours(std::int32_t t, std::int32_t hours)
{
    const auto h = static_cast<std::uint8_t>(std::abs(hours) % 24);
    return hours < 0 ? ToDates::DecTime(t, h, 0, 0) : ToDates::IncTime(t, h, 0, 0);
}

} // namespace

std::int32_t ToDates::Today() const
{
    const QDate d = m_clock->nowLocal().date();
    return DMYtoDate(d.day(), d.month(), d.year());
}

void ToDates::GetDate(std::uint16_t& Jahr, std::uint16_t& Monat, std::uint16_t& Tag,
                      std::uint16_t& wochentag) const
{
    const QDate d = m_clock->nowLocal().date();
    Jahr = static_cast<std::uint16_t>(d.year());
    Monat = static_cast<std::uint16_t>(d.month());
    Tag = static_cast<std::uint16_t>(d.day());
    wochentag = static_cast<std::uint16_t>(d.dayOfWeek() % 7); // Qt: Monday 1 .. Sunday 7
}

void ToDates::GetTime(std::uint16_t& H, std::uint16_t& M, std::uint16_t& S,
                      std::uint16_t& U) const
{
    const QTime t = m_clock->nowLocal().time();
    H = static_cast<std::uint16_t>(t.hour());
    M = static_cast<std::uint16_t>(t.minute());
    S = static_cast<std::uint16_t>(t.second());
    U = static_cast<std::uint16_t>(t.msec());
}

QString ToDates::GetTimeS() const
{
    const QTime t = m_clock->nowLocal().time();
    return QStringLiteral("%1:%2:%3:%4")
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(t.msec(), 4, 10, QLatin1Char('0'));
}

std::int32_t ToDates::CurrentTime() const
{
    return clockSecondsOfDay(m_clock->nowLocal().time());
}

int ToDates::DiffTimeMS(std::uint16_t H, std::uint16_t M, std::uint16_t S,
                        std::uint16_t U) const
{
    const int nowMs = m_clock->nowLocal().time().msecsSinceStartOfDay();
    return nowMs - (H * 3600000 + M * 60000 + S * 1000 + U);
}

TDateTime ToDates::Now() const
{
    const QDateTime now = m_clock->nowLocal();
    const QDate d = now.date();
    const double day = DateToDateTime(DMYtoDate(d.day(), d.month(), d.year()));
    const double frac = now.time().msecsSinceStartOfDay() / 86400000.0;
    return day < 0 ? day - frac : day + frac;
}

// --- UTC -------------------------------------------------------------------
//
// The UTC date and time are read from the clock in UTC, never derived from
// local time and an hour offset: a whole-hour offset is wrong by 30 minutes
// in zones such as UTC+5:30 or UTC-3:30, and an offset taken when the
// settings load is an hour wrong once daylight saving starts or ends during
// a contest. UTCVersatzStunden stays what the settings store and what
// captions show.

int ToDates::getZeitZoneVersatz() const
{
    const QDateTime now = m_clock->nowUtc();
    return -m_clock->timeZone().offsetFromUtc(now) / 60;
}

bool ToDates::Sommerzeit_eingestellt() const
{
    return m_clock->timeZone().isDaylightTime(m_clock->nowUtc());
}

std::int32_t ToDates::TodayUTC() const
{
    const QDate d = m_clock->nowUtc().toUTC().date();
    return DMYtoDate(d.day(), d.month(), d.year());
}

std::int32_t ToDates::CurrentTimeUTC() const
{
    return clockSecondsOfDay(m_clock->nowUtc().toUTC().time());
}

std::int32_t ToDates::CurrentTimeLocal() const
{
    return clockShiftHours(CurrentTime(), LokalVersatzStunden);
}

// --- Waits -----------------------------------------------------------------
//
// A wait runs the application's event loop until its deadline, measured on
// the monotonic clock, so windows keep working and a changed wall clock or
// a long uptime cannot stretch or cut it. It ends early when the
// application is asked to quit (the request stays in force, so the main
// loop ends too) and once AbbruchWaits is set.

void ToDates::waitms(std::int64_t Milliseconds)
{
    if (Milliseconds <= 0)
        return;
    QElapsedTimer elapsed;
    elapsed.start();

    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread()) {
        // No event loop to keep alive here: just let the time pass.
        QThread::msleep(static_cast<unsigned long>(Milliseconds));
        return;
    }

    QEventLoop loop;
    bool endedByUs = false;
    auto finish = [&loop, &endedByUs] {
        endedByUs = true;
        loop.quit();
    };
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, finish);
    // The abort flag is set by some handler running inside this loop; look
    // at it often enough that the wait ends promptly.
    QTimer abortCheck;
    abortCheck.setInterval(10);
    QObject::connect(&abortCheck, &QTimer::timeout, &loop, [this, &finish] {
        if (AbbruchWaits)
            finish();
    });
    abortCheck.start();

    for (;;) {
        const std::int64_t remaining = Milliseconds - elapsed.elapsed();
        if (remaining <= 0)
            return;
        endedByUs = false;
        deadline.start(static_cast<int>(std::min<std::int64_t>(remaining, INT_MAX)));
        loop.exec();
        // Not ended by the deadline or the abort flag: the application was
        // asked to quit (QCoreApplication::exit ends every running loop).
        if (!endedByUs || AbbruchWaits)
            return;
    }
}

void ToDates::waitms2(std::int32_t Milliseconds)
{
    waitms(Milliseconds);
}

} // namespace melvok
