// Day numbers, times of day, the date-time value and sort keys.
#include "core/dates/hpdates.h"

#include <QDate>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace melvok;

namespace {

// julian counts days from 1 January 1600 as day 0; -1 stands for a date the calendar does not
// hold.
struct DatesDmyCase {
    int d, m, y;
    std::int32_t julian;
};

} // namespace

TEST(DatesCalendar, DayNumbersOfKnownDates)
{
    // The calendar runs from 1600 to 3999. 400 Gregorian years have 146097 days, which is the
    // number of 1 January 2000; six such spans make 876582 days, so the last number is 876581.
    // Year 100 is rejected because it has three digits and is not expanded like a two-digit year.
    const std::vector<DatesDmyCase> cases = {
        {1, 1, 1600, 0},        {29, 2, 1600, 59},      {1, 3, 1600, 60},
        {1, 1, 1900, 109573},   {1, 1, 1970, 135140},   {1, 1, 2000, 146097},
        {1, 1, 2024, 154863},   {29, 2, 2000, 146156},  {31, 12, 3999, 876581},
        {1, 1, 4000, -1},       {29, 2, 1900, -1},      {31, 12, 1599, -1},
        {0, 1, 2000, -1},       {32, 1, 2000, -1},      {31, 4, 2000, -1},
        {1, 0, 2000, -1},       {1, 13, 2000, -1},      {1, 1, 100, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToDates::DMYtoDate(c.d, c.m, c.y), c.julian) << c.d << '.' << c.m << '.' << c.y;
}

TEST(DatesCalendar, TwoDigitYearsPivotAt1940)
{
    // Years 0 to 39 become 2000 to 2039, and 40 to 99 become 1940 to 1999. These two lines hold
    // both sides of the pivot.
    EXPECT_EQ(ToDates::DMYtoDate(1, 1, 39), ToDates::DMYtoDate(1, 1, 2039));
    EXPECT_EQ(ToDates::DMYtoDate(1, 1, 40), ToDates::DMYtoDate(1, 1, 1940));
    EXPECT_EQ(ToDates::DMYtoDate(1, 1, 0), ToDates::DMYtoDate(1, 1, 2000));
    EXPECT_EQ(ToDates::DMYtoDate(1, 1, 99), ToDates::DMYtoDate(1, 1, 1999));
    // February of a two-digit leap year is checked in the expanded year.
    EXPECT_EQ(ToDates::DaysInMonth(2, 24), 29);
    // Year 0 stands for 2000, which is divisible by 400 and so a leap year.
    EXPECT_EQ(ToDates::DaysInMonth(2, 0), 29);
    EXPECT_TRUE(ToDates::ValidDate(29, 2, 0));
    EXPECT_EQ(ToDates::DayOfWeekDMY(5, 5, 24), Sunday);
}

TEST(DatesCalendar, LeapYearsAndMonthLengths)
{
    EXPECT_TRUE(ToDates::IsLeapYear(2000));
    EXPECT_TRUE(ToDates::IsLeapYear(2024));
    EXPECT_FALSE(ToDates::IsLeapYear(1900));
    EXPECT_FALSE(ToDates::IsLeapYear(2023));
    // By the Gregorian rule 4000 would be a leap year, but it lies behind the calendar's last year
    // and answers false.
    EXPECT_FALSE(ToDates::IsLeapYear(4000));
    EXPECT_EQ(ToDates::DaysInMonth(2, 2023), 28);
    EXPECT_EQ(ToDates::DaysInMonth(4, 2023), 30);
    EXPECT_EQ(ToDates::DaysInMonth(12, 2023), 31);
    // A month out of range has 0 days instead of raising an error, so a check of the day against
    // this length rejects day 1 and up.
    EXPECT_EQ(ToDates::DaysInMonth(0, 2023), 0);
    EXPECT_EQ(ToDates::DaysInMonth(13, 2023), 0);
}

// Every valid day number goes to the calendar and back exactly, and agrees
// with an independent Gregorian calendar, its weekday and its ISO week.
TEST(DatesCalendar, WholeRangeAgreesWithTheGregorianCalendar)
{
    const QDate origin(1600, 1, 1);
    // ASSERT instead of EXPECT ends the test at the first wrong day; a systematic error would
    // otherwise report hundreds of thousands of failures.
    for (std::int32_t j = 0; j <= LetztesDatum; ++j) {
        int d, m, y;
        ToDates::DateToDMY(j, d, m, y);
        const QDate q = origin.addDays(j);
        ASSERT_EQ(QDate(y, m, d), q) << j;
        ASSERT_EQ(ToDates::DMYtoDate(d, m, y), j);
        // Qt numbers the days from Monday 1 to Sunday 7. The remainder by 7 turns Sunday into 0
        // and leaves the others as they are.
        ASSERT_EQ(ToDates::DayOfWeek(j), q.dayOfWeek() % 7) << j;
        // 1600 starts on a Saturday: its first days belong to a week of
        // 1599, which lies before the calendar.
        if (j >= 2) {
            ASSERT_EQ(ToDates::GetKW(j), q.weekNumber()) << j;
        }
    }
}

TEST(DatesCalendar, BadDateAndWeekdays)
{
    // Starting at 9 shows that a bad date really sets the parts to 0 and does not just leave them
    // alone.
    int d = 9, m = 9, y = 9;
    ToDates::DateToDMY(UngueltigesDatum, d, m, y);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(ToDates::DayOfWeek(UngueltigesDatum), KeinWochentag);
    EXPECT_EQ(ToDates::DayOfWeek(0), Saturday);
    EXPECT_EQ(ToDates::DayOfWeekDMY(31, 2, 2024), KeinWochentag);
}

TEST(DatesCalendar, IncDateMovesByMonthsAndSpillsOver)
{
    auto D = ToDates::DMYtoDate;
    // 31 January plus one month is "31 February". February 2023 has 28 days, so the 3 days too
    // many lead to 3 March; in 2024, with 29 days, it is 2 March.
    EXPECT_EQ(ToDates::IncDate(D(31, 1, 2023), 0, 1, 0), D(3, 3, 2023));
    EXPECT_EQ(ToDates::IncDate(D(31, 1, 2024), 0, 1, 0), D(2, 3, 2024));
    // Month 3 less 14 is -11, which becomes month 1 of the year before.
    EXPECT_EQ(ToDates::IncDate(D(15, 3, 2024), 0, -14, 0), D(15, 1, 2023));
    EXPECT_EQ(ToDates::IncDate(D(15, 1, 2024), 0, -1, 0), D(15, 12, 2023));
    EXPECT_EQ(ToDates::IncDate(D(29, 2, 2024), 0, 0, 1), D(1, 3, 2025));
    EXPECT_EQ(ToDates::IncDate(D(10, 5, 2024), -10, 0, 0), D(30, 4, 2024));
    // A bad date stays bad whatever is added to it.
    EXPECT_EQ(ToDates::IncDate(UngueltigesDatum, 1, 1, 1), UngueltigesDatum);
    // Results outside the calendar are the bad date, not a wrapped or
    // two-digit-year date.
    EXPECT_EQ(ToDates::IncDate(LetztesDatum, 1, 0, 0), UngueltigesDatum);
    EXPECT_EQ(ToDates::IncDate(0, -1, 0, 0), UngueltigesDatum);
    EXPECT_EQ(ToDates::IncDate(0, 0, 0, -1), UngueltigesDatum);
    // 2024 less 1950 is year 74. Handed on to DMYtoDate it would be read as 1974, so the range has
    // to be checked before that.
    EXPECT_EQ(ToDates::IncDate(D(1, 1, 2024), 0, 0, -1950), UngueltigesDatum);
}

TEST(DatesCalendar, WorkingDaysSkipWeekends)
{
    auto D = ToDates::DMYtoDate;
    EXPECT_EQ(ToDates::IncDateWochentage(D(3, 5, 2024), 1), D(6, 5, 2024));  // Fri -> Mon
    EXPECT_EQ(ToDates::IncDateWochentage(D(6, 5, 2024), -1), D(3, 5, 2024)); // Mon -> Fri
    // From Wednesday the five steps are Thursday 2, Friday 3, Monday 6, Tuesday 7 and Wednesday 8
    // May.
    EXPECT_EQ(ToDates::IncDateWochentage(D(1, 5, 2024), 5), D(8, 5, 2024));
    // With 0 steps a weekend date is not moved to a working day.
    EXPECT_EQ(ToDates::IncDateWochentage(D(4, 5, 2024), 0), D(4, 5, 2024)); // Saturday stays
}

TEST(DatesCalendar, WeekNumbersAndQuarters)
{
    auto D = ToDates::DMYtoDate;
    // ISO weeks belong to the year of their Thursday. 1 January 2021 is a Friday and still lies in
    // week 53 of 2020; 30 December 2019 is a Monday and opens week 1 of 2020.
    EXPECT_EQ(ToDates::GetKW(D(1, 1, 2021)), 53);
    EXPECT_EQ(ToDates::GetKW(D(30, 12, 2019)), 1);
    EXPECT_EQ(ToDates::GetKW(D(4, 1, 2021)), 1);
    // Day 0 is a Saturday whose week began in 1599, so it has no week number here and gives 0, the
    // same answer as a bad date.
    EXPECT_EQ(ToDates::GetKW(0), 0);
    EXPECT_EQ(ToDates::GetKW(-1), 0);
    EXPECT_EQ(ToDates::GetVJahr(D(31, 3, 2024)), 1);
    EXPECT_EQ(ToDates::GetVJahr(D(1, 4, 2024)), 2);
    EXPECT_EQ(ToDates::GetVJahr(D(30, 9, 2024)), 3);
    EXPECT_EQ(ToDates::GetVJahr(D(1, 10, 2024)), 4);
    // A bad date also answers quarter 1, so a caller must check the date itself first.
    EXPECT_EQ(ToDates::GetVJahr(UngueltigesDatum), 1);
}

TEST(DatesTimes, ArithmeticWrapsWithinTheDay)
{
    // 25 hours are 90000 seconds; less the 86400 of one day, 3600 remain.
    EXPECT_EQ(ToDates::HMStoTime(25, 0, 0), 3600);
    EXPECT_EQ(ToDates::HMStoTime(23, 59, 59), 86399);
    // 600 - 3600 is -3000, and adding a day gives 83400, or 23:10.
    EXPECT_EQ(ToDates::DecTime(600, 1, 0, 0), 83400);
    EXPECT_EQ(ToDates::IncTime(86000, 0, 10, 0), 200);
    // Minute 60 and second 60 count as valid, hour 24 does not. Reading "12:60:00" as 13:00 agrees
    // with this.
    EXPECT_TRUE(ToDates::ValidTime(23, 60, 60));
    EXPECT_FALSE(ToDates::ValidTime(24, 0, 0));
    EXPECT_FALSE(ToDates::ValidTime(0, 61, 0));
    EXPECT_FALSE(ToDates::ValidTime(-1, 0, 0));

    std::uint8_t h = 9, m = 9, s = 9;
    ToDates::TimeToHMS(UngueltigeZeit, h, m, s);
    // The parts are unsigned, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(h + m + s, 0);
    ToDates::TimeToHMS(45296, h, m, s);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(m, 34);
    EXPECT_EQ(s, 56);
    // No wrap at midnight: the plain distance.
    ToDates::TimeDiff(100, 86300, h, m, s);
    EXPECT_EQ(ToDates::HMStoTime(h, m, s), 86200);
}

TEST(DatesDateTime, DayNumbersAndTimesAsDateTimeValues)
{
    auto D = ToDates::DMYtoDate;
    // The date-time value 0.0 is 30 December 1899, day number 109571. The two counts differ by
    // that amount: 154863 - 109571 = 45292.
    EXPECT_DOUBLE_EQ(ToDates::DateToDateTime(D(1, 1, 1900)), 2.0);
    EXPECT_DOUBLE_EQ(ToDates::DateToDateTime(D(30, 12, 1899)), 0.0);
    EXPECT_DOUBLE_EQ(ToDates::DateUndTimeToDateTime(154863, 43200), 45292.5);
    // A bad time counts as midnight instead of spoiling the date.
    EXPECT_DOUBLE_EQ(ToDates::DateUndTimeToDateTime(154863, UngueltigeZeit), 45292.0);
    // Before 1899 the fraction still counts forwards from midnight.
    const TDateTime early = ToDates::DateUndTimeToDateTime(D(29, 12, 1899), 21600);
    // The whole part -1 is the day and the .25 is 06:00, though the sign covers both. On this side
    // of zero a later time gives a smaller value, so such values must not be compared or
    // subtracted as plain numbers.
    EXPECT_DOUBLE_EQ(early, -1.25);
    EXPECT_EQ(ToDates::DateTimeToDate(early), D(29, 12, 1899));
    EXPECT_EQ(ToDates::DateTimeToTime(early), 21600);

    // Days before, on and after the zero date, with the first and last second of a day: a fraction
    // rounded the wrong way would lose a second or slip into the next day.
    for (std::int32_t j : {0, 1000, 109571, 154863, LetztesDatum}) {
        for (std::int32_t t : {0, 1, 45296, 86399}) {
            const TDateTime v = ToDates::DateUndTimeToDateTime(j, t);
            EXPECT_EQ(ToDates::DateTimeToDate(v), j) << j << ' ' << t;
            EXPECT_EQ(ToDates::DateTimeToTime(v), t) << j << ' ' << t;
        }
    }
    std::uint16_t y, mo, d, h, mi, s, ms;
    ToDates::DecodeDate(45292.75, y, mo, d);
    ToDates::DecodeTime(45292.75, h, mi, s, ms);
    EXPECT_EQ(QDate(y, mo, d), QDate(2024, 1, 1));
    EXPECT_EQ(QTime(h, mi, s, ms), QTime(18, 0));
    // Only the times of day count.
    EXPECT_EQ(ToDates::DiffTimeMS(45292.25, 40000.5), 6 * 3600 * 1000);
}

TEST(DatesSortKeys, IsamKeysAreFourBytesInNumericOrder)
{
    // 154863 is 0x00025CEF. The key holds one byte per character, highest byte first, and may
    // contain the character 0, so its length has to come from size() and not from a terminator.
    const QString k = ToDates::DateToSortString(154863, true);
    ASSERT_EQ(k.size(), 4);
    EXPECT_EQ(k[0].unicode(), 0x00);
    EXPECT_EQ(k[1].unicode(), 0x02);
    EXPECT_EQ(k[2].unicode(), 0x5C);
    EXPECT_EQ(k[3].unicode(), 0xEF);
    // Without the flag the key is plain decimal text of varying length, where "10" sorts before
    // "9".
    EXPECT_EQ(ToDates::DateToSortString(154863, false), QStringLiteral("154863"));
    EXPECT_EQ(ToDates::DateToSortString(UngueltigesDatum, false), QStringLiteral("-1"));
    EXPECT_EQ(ToDates::TimeToSortString(45296, false), QStringLiteral("45296"));

    // Sorted as byte strings, the keys keep the order of the values.
    std::vector<std::int32_t> values = {0, 1, 255, 256, 65535, 65536, 86399, 154863, LetztesDatum};
    std::vector<QString> keys;
    for (std::int32_t v : values)
        keys.push_back(ToDates::TimeToSortString(v, true));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // In a sorted list equal keys would stand side by side, so finding no such pair proves the
    // keys distinct.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());

    EXPECT_EQ(ToDates::VDefDatestringToSortString(QStringLiteral("01.01.2024"), false),
              QStringLiteral("154863"));
    EXPECT_EQ(ToDates::VDefTimestringToSortString(QStringLiteral("12:34:56"), false),
              QStringLiteral("45296"));
}

TEST(DatesSortKeys, DescendingDateTimeKey)
{
    struct Case {
        const char* datum;
        const char* zeit;
        const char* key;
    };
    // The key is 10^12 less the number YYYYMMDDhhmm: 1000000000000 - 202405121345 = 797594878655.
    // An empty date subtracts nothing and leaves 13 digits, which as text sort before the dated
    // keys here because "1" comes before "7".
    const std::vector<Case> cases = {
        {"12.05.2024", "13:45", "797594878655"},
        {"", "", "1000000000000"},
        {"12.05.2024", "", "797594880000"},   // no time counts as 00:00
        {"1.5.2024", "13:45", "1000000000000"}, // a '.' lands in the key
        {"1x.05.2024", "13:45", ""},          // not a number
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToDates::GetDatumESC(QString::fromLatin1(c.datum), QString::fromLatin1(c.zeit)),
                  QString::fromLatin1(c.key))
            << c.datum << ' ' << c.zeit;
    // Newer sorts first.
    EXPECT_LT(ToDates::GetDatumESC(QStringLiteral("12.05.2024"), QStringLiteral("13:46")),
              ToDates::GetDatumESC(QStringLiteral("12.05.2024"), QStringLiteral("13:45")));
    // Across the turn of the year, 797498990000 still sorts before 797587687641.
    EXPECT_LT(ToDates::GetDatumESC(QStringLiteral("01.01.2025"), QStringLiteral("00:00")),
              ToDates::GetDatumESC(QStringLiteral("31.12.2024"), QStringLiteral("23:59")));
}
