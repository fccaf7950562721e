// The current date and time, UTC in any zone and across daylight-saving
// changes, and the waits.
#include "core/dates/hpdates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace melvok;

namespace {

QTimeZone clockZoneNamed(const char* id)
{
    const QTimeZone z{QByteArray(id)};
    EXPECT_TRUE(z.isValid()) << id;
    return z;
}

std::int32_t clockHm(int h, int m)
{
    return h * 3600 + m * 60;
}


} // namespace

class DateClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedUtc = UTCVersatzStunden;
        savedLocal = LokalVersatzStunden;
        dates.setClock(&clock);
    }
    void TearDown() override
    {
        UTCVersatzStunden = savedUtc;
        LokalVersatzStunden = savedLocal;
    }

    void at(QDate d, QTime t, const QTimeZone& z)
    {
        clock.setTimeZone(z);
        clock.setLocal(d, t);
    }

    FixedDateClock clock;
    ToDates dates;
    std::int32_t savedUtc = 0;
    std::int32_t savedLocal = 0;
};

TEST_F(DateClockTest, LocalDateAndTimeComeFromTheClock)
{
    at(QDate(2024, 5, 12), QTime(9, 5, 3, 7), clockZoneNamed("Europe/Berlin"));
    EXPECT_EQ(dates.Today(), ToDates::DMYtoDate(12, 5, 2024));
    EXPECT_EQ(dates.CurrentTime(), 9 * 3600 + 5 * 60 + 3);
    EXPECT_EQ(dates.GetTimeS(), QStringLiteral("09:05:03:0007"));
    std::uint16_t y, mo, d, wd, h, mi, s, ms;
    dates.GetDate(y, mo, d, wd);
    EXPECT_EQ(QDate(y, mo, d), QDate(2024, 5, 12));
    EXPECT_EQ(wd, Sunday);
    dates.GetTime(h, mi, s, ms);
    EXPECT_EQ(QTime(h, mi, s, ms), QTime(9, 5, 3, 7));
    EXPECT_EQ(dates.DiffTimeMS(9, 5, 0, 0), 3007);
    EXPECT_EQ(dates.DiffTimeMS(10, 0, 0, 0), -(54 * 60 * 1000 + 56993));
    EXPECT_EQ(ToDates::DateTimeToDate(dates.Now()), dates.Today());
    EXPECT_EQ(ToDates::DateTimeToTime(dates.Now()), dates.CurrentTime());
    EXPECT_EQ(dates.TodayString(PicDatum), QStringLiteral("12.05.2024"));
    EXPECT_EQ(dates.CurrentTimeString(PicZeit), QStringLiteral("09:05:03"));
}

TEST_F(DateClockTest, UtcAroundMidnight)
{
    // Two hours ahead of UTC, shortly after local midnight: UTC is still
    // yesterday evening.
    at(QDate(2024, 5, 12), QTime(0, 30), QTimeZone(2 * 3600));
    EXPECT_EQ(dates.TodayUTC(), ToDates::DMYtoDate(11, 5, 2024));
    EXPECT_EQ(dates.CurrentTimeUTC(), clockHm(22, 30));
    EXPECT_EQ(dates.getZeitZoneVersatz(), -120);

    // Two hours behind UTC, late evening: UTC is tomorrow morning.
    at(QDate(2024, 12, 31), QTime(23, 30), QTimeZone(-2 * 3600));
    EXPECT_EQ(dates.TodayUTC(), ToDates::DMYtoDate(1, 1, 2025));
    EXPECT_EQ(dates.CurrentTimeUTC(), clockHm(1, 30));
    EXPECT_EQ(dates.TodayStringUTC(PicDatum), QStringLiteral("01.01.2025"));
    EXPECT_EQ(dates.CurrentTimeStringUTC(QStringLiteral("hh:mm")), QStringLiteral("01:30"));

    at(QDate(2024, 5, 12), QTime(13, 0), QTimeZone::utc());
    EXPECT_EQ(dates.TodayUTC(), dates.Today());
    EXPECT_EQ(dates.CurrentTimeUTC(), dates.CurrentTime());
}

// A whole-hour offset would put every QSO 30 minutes off in these zones.
TEST_F(DateClockTest, UtcIsExactInHalfHourZones)
{
    at(QDate(2024, 5, 12), QTime(10, 0), clockZoneNamed("Asia/Kolkata"));
    UTCVersatzStunden = -5; // what a settings load stores for +5:30
    EXPECT_EQ(dates.getZeitZoneVersatz(), -330);
    EXPECT_EQ(dates.CurrentTimeUTC(), clockHm(4, 30));

    at(QDate(2024, 1, 2), QTime(5, 15), clockZoneNamed("Asia/Kolkata"));
    EXPECT_EQ(dates.TodayUTC(), ToDates::DMYtoDate(1, 1, 2024));
    EXPECT_EQ(dates.CurrentTimeUTC(), clockHm(23, 45));

    // Three and a half hours behind UTC (Newfoundland standard time).
    at(QDate(2024, 1, 15), QTime(22, 0), QTimeZone(-(3 * 3600 + 1800)));
    UTCVersatzStunden = 3;
    EXPECT_EQ(dates.getZeitZoneVersatz(), 210);
    EXPECT_EQ(dates.TodayUTC(), ToDates::DMYtoDate(16, 1, 2024));
    EXPECT_EQ(dates.CurrentTimeUTC(), clockHm(1, 30));
}

// A contest running through the night of a daylight-saving change: the
// UTC clock runs on evenly although the stored hour offset is now stale.
TEST_F(DateClockTest, UtcRunsOnAcrossDaylightSavingChanges)
{
    const QTimeZone berlin = clockZoneNamed("Europe/Berlin");
    at(QDate(2024, 3, 31), QTime(1, 30), berlin);
    UTCVersatzStunden = dates.getZeitZoneVersatz() / 60; // read at start: -1
    EXPECT_EQ(UTCVersatzStunden, -1);
    EXPECT_FALSE(dates.Sommerzeit_eingestellt());
    EXPECT_EQ(dates.CurrentTimeUTC(), clockHm(0, 30));

    clock.advanceMs(60 * 60 * 1000); // local clocks jump from 02:00 to 03:00
    EXPECT_EQ(dates.CurrentTime(), clockHm(3, 30));
    EXPECT_TRUE(dates.Sommerzeit_eingestellt());
    EXPECT_EQ(dates.getZeitZoneVersatz(), -120);
    EXPECT_EQ(dates.CurrentTimeUTC(), clockHm(1, 30));

    // Autumn: 03:00 summer time becomes 02:00 winter time, so 02:30 comes
    // twice; start at the first one (00:30 UTC).
    clock.setNowUtc(QDateTime(QDate(2024, 10, 27), QTime(0, 30), Qt::UTC));
    EXPECT_EQ(dates.CurrentTime(), clockHm(2, 30));
    EXPECT_TRUE(dates.Sommerzeit_eingestellt());
    EXPECT_EQ(dates.CurrentTimeUTC(), clockHm(0, 30));
    clock.advanceMs(60 * 60 * 1000);
    EXPECT_FALSE(dates.Sommerzeit_eingestellt());
    EXPECT_EQ(dates.CurrentTime(), clockHm(2, 30)); // the same wall time again
    EXPECT_EQ(dates.CurrentTimeUTC(), clockHm(1, 30));
}

TEST_F(DateClockTest, LocalOffsetShiftsAndWraps)
{
    at(QDate(2024, 5, 12), QTime(23, 0), QTimeZone::utc());
    LokalVersatzStunden = 2;
    EXPECT_EQ(dates.CurrentTimeLocal(), clockHm(1, 0));
    EXPECT_EQ(dates.CurrentTimeStringLocal(QStringLiteral("hh:mm")), QStringLiteral("01:00"));
    LokalVersatzStunden = -25;
    EXPECT_EQ(dates.CurrentTimeLocal(), clockHm(22, 0));
    LokalVersatzStunden = 0;
    EXPECT_EQ(dates.CurrentTimeLocal(), dates.CurrentTime());
}

TEST(DateClockSystem, SystemClockIsTheDefault)
{
    ToDates dates;
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const std::int32_t utc = dates.CurrentTimeUTC();
    const QDateTime after = QDateTime::currentDateTimeUtc();
    const QTime b = before.time(), a = after.time();
    if (b <= a) { // not across midnight
        EXPECT_GE(utc, b.msecsSinceStartOfDay() / 1000);
        EXPECT_LE(utc, a.msecsSinceStartOfDay() / 1000);
    }
}

// --- Waits -----------------------------------------------------------------

TEST(DateWaits, ZeroWaitReturnsWithoutHandlingEvents)
{
    ToDates dates;
    bool ran = false;
    QTimer::singleShot(0, qApp, [&ran] { ran = true; });
    dates.waitms(0);
    dates.waitms2(-5);
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(DateWaits, WaitKeepsTheEventLoopRunningUntilItsDeadline)
{
    ToDates dates;
    bool ran = false;
    QTimer::singleShot(5, qApp, [&ran] { ran = true; });
    QElapsedTimer t;
    t.start();
    dates.waitms2(60);
    EXPECT_GE(t.elapsed(), 60);
    EXPECT_TRUE(ran);
}

TEST(DateWaits, AbortFlagEndsTheWait)
{
    ToDates dates;
    QTimer::singleShot(10, qApp, [&dates] { dates.AbbruchWaits = true; });
    QElapsedTimer t;
    t.start();
    dates.waitms(60000);
    EXPECT_LT(t.elapsed(), 30000);
    EXPECT_TRUE(dates.AbbruchWaits);
}

// A quit request during a wait ends the wait, and the application's own
// loop then ends as well.
TEST(DateWaits, QuitRequestEndsTheWaitAndTheProgram)
{
    ToDates dates;
    qint64 waited = -1;
    QTimer::singleShot(0, qApp, [&] {
        QElapsedTimer t;
        t.start();
        dates.waitms(60000);
        waited = t.elapsed();
    });
    QTimer::singleShot(30, qApp, [] { QCoreApplication::quit(); });
    QElapsedTimer total;
    total.start();
    const int rc = QCoreApplication::exec();
    EXPECT_EQ(rc, 0);
    ASSERT_GE(waited, 0);
    EXPECT_LT(waited, 30000);
    EXPECT_LT(total.elapsed(), 30000);
}
