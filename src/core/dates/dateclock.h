#pragma once
// Where the date object reads "now" and the time zone.
//
// Every reading of the wall clock goes through one DateClock, so the whole
// date service can be run at a fixed instant in any zone: tests fix "now",
// and a daylight-saving change or a half-hour zone is a matter of choosing
// the instant and the zone. The program uses the system clock.

#include <QDateTime>
#include <QTimeZone>
#include <cstdint>

namespace melvok {

class DateClock {
public:
    virtual ~DateClock() = default;
    // The current instant, in UTC.
    virtual QDateTime nowUtc() const = 0;
    // The computer's time zone (local time is nowUtc() in this zone).
    virtual QTimeZone timeZone() const = 0;

    // The current instant as the computer's local wall-clock time.
    QDateTime nowLocal() const;
};

// The system clock and the system's time zone, read afresh on every call so
// that a daylight-saving change or a changed zone is seen at once.
class SystemDateClock final : public DateClock {
public:
    QDateTime nowUtc() const override;
    QTimeZone timeZone() const override;
};

// A clock that stands still at a chosen instant until moved.
class FixedDateClock final : public DateClock {
public:
    // UTC at the Unix epoch, until set.
    FixedDateClock();
    // The given local wall time in the given zone.
    FixedDateClock(QDate date, QTime time, const QTimeZone& zone);

    QDateTime nowUtc() const override { return m_nowUtc; }
    QTimeZone timeZone() const override { return m_zone; }

    void setNowUtc(const QDateTime& instant);
    // Sets "now" to a wall time of the current zone.
    void setLocal(QDate date, QTime time);
    void setTimeZone(const QTimeZone& zone) { m_zone = zone; }
    void advanceMs(std::int64_t ms) { m_nowUtc = m_nowUtc.addMSecs(ms); }

private:
    QDateTime m_nowUtc;
    QTimeZone m_zone;
};

} // namespace melvok
