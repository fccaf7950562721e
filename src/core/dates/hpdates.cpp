// Calendar arithmetic, times of day, the date-time value and sort keys.
#include "core/dates/hpdates.h"

#include <cmath>
#include <cstdlib>

namespace melvok {

ToDates* oDates = nullptr;

// The sign is that of hours added to local time: with -2, 14:00 local time becomes 12:00 UTC.
std::int32_t UTCVersatzStunden = -2;
std::int32_t LokalVersatzStunden = 0;
bool UTCAutomatisch = true;

namespace {

constexpr std::int32_t kDatesSecondsPerDay = 86400;
constexpr std::int64_t kDatesMsPerDay = 86400000;
// Day number of 30 December 1899, day 0 of the date-time value.
constexpr std::int32_t kDatesDateTimeBase = 109571;

// Two-digit years: 0..39 are 2000..2039, 40..99 are 1940..1999.
int datesExpandYear(int year)
{
    // A year with four digits passes unchanged, so a second call does no harm: DMYtoDate expands
    // the year and ValidDate expands it again. 39 becomes 1939, lies below the pivot and ends as
    // 2039; 40 stays at 1940.
    if (year >= 0 && year < 100) {
        year += 1900;
        if (year < JahrhundertGrenze)
            year += 100;
    }
    return year;
}

bool datesInRange(std::int32_t julian)
{
    return julian >= 0 && julian <= LetztesDatum;
}

// Four bytes, most significant first, as characters of the same codes.
QString datesFourByteKey(std::int32_t value)
{
    // The unsigned copy keeps the sign out of the shifts. From 0 upwards, byte order equals number
    // order: 876581 gives the codes 00 0D 60 25 (hex). The bad date -1 gives four times FF and so
    // sorts behind the valid keys.
    const auto u = static_cast<std::uint32_t>(value);
    QString key(4, QChar(0));
    key[0] = QChar(static_cast<char16_t>((u >> 24) & 0xFF));
    key[1] = QChar(static_cast<char16_t>((u >> 16) & 0xFF));
    key[2] = QChar(static_cast<char16_t>((u >> 8) & 0xFF));
    key[3] = QChar(static_cast<char16_t>(u & 0xFF));
    return key;
}

// A date-time value split the platform's way: rounded to whole
// milliseconds, the day counted towards zero, the time of day taken from
// the absolute fraction.
void datesSplitDateTime(TDateTime dt, std::int64_t& days, std::int64_t& msOfDay)
{
    // Rounding comes before the split, so that a time which a double holds slightly too low does
    // not lose a millisecond. -1.25 gives total -108000000: days becomes -1, and 108000000 %
    // 86400000 leaves 21600000 ms, which is 06:00.
    const std::int64_t total = std::llround(dt * static_cast<double>(kDatesMsPerDay));
    days = total / kDatesMsPerDay;
    msOfDay = std::llabs(total) % kDatesMsPerDay;
}

} // namespace

// m_clock points into the object itself until another clock is set. A copied object would point at
// the clock of its source, hence the deleted copy operations.
ToDates::ToDates() : m_clock(&m_systemClock) {}

void ToDates::setClock(const DateClock* clock)
{
    // m_clock is never null, which clock() relies on when it dereferences it. An installed clock
    // must live until it is replaced.
    m_clock = clock ? clock : &m_systemClock;
}

// --- Calendar --------------------------------------------------------------

bool ToDates::IsLeapYear(int Year)
{
    // The year is taken as it stands, without expanding two digits; DaysInMonth does that before
    // it asks. The exception for multiples of 4000 lies outside the years ValidDate accepts.
    return Year % 4 == 0 && Year % 4000 != 0 && (Year % 100 != 0 || Year % 400 == 0);
}

int ToDates::DaysInMonth(int Month, int Year)
{
    switch (Month) {
    case 2:
        return IsLeapYear(datesExpandYear(Year)) ? 29 : 28;
    case 4: case 6: case 9: case 11:
        return 30;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    default:
        return 0;
    }
}

bool ToDates::ValidDate(int Day, int Month, int Year)
{
    const int y = datesExpandYear(Year);
    if (y < 1600 || y > 3999 || Month < 1 || Month > 12)
        return false;
    return Day >= 1 && Day <= DaysInMonth(Month, y);
}

std::int32_t ToDates::DMYtoDate(int Day, int Month, int Year)
{
    // The arithmetic below needs the full year, so it is expanded here and not only inside
    // ValidDate.
    int year = datesExpandYear(Year);
    if (!ValidDate(Day, Month, year))
        return UngueltigesDatum;
    // The count below starts the year in March; January and February of
    // 1600 lie before its start.
    if (year == 1600 && Month < 3)
        return Month == 1 ? Day - 1 : Day + 30;
    int m;
    if (Month > 2) {
        m = Month - 3;
    } else {
        m = Month + 9;
        --year;
    }
    const int y = year - 1600;
    // With March as month 0 the leap day comes last in the year, so the month lengths follow one
    // formula: (153 * m + 2) / 5 gives 0, 31, 61 days before March, April, May. 1 March 1600 is 0
    // + 0 + 0 + 1 + 59 = 60; 1 January 1601 counts as month 10 of 1600 and gives 306 + 1 + 59 =
    // 366.
    return ((y % 100) * 1461) / 4 + ((y / 100) * 146097) / 4 + (153 * m + 2) / 5 + Day + 59;
}

// Inverse of DMYtoDate. A negative number gives 0 for all three parts, which GetVJahr tests for.
// The upper end of the calendar is not checked here; IncDate and DecodeDate do so before they
// call.
void ToDates::DateToDMY(std::int32_t Julian, int& Day, int& Month, int& Year)
{
    if (Julian < 0) {
        Day = Month = Year = 0;
        return;
    }
    if (Julian < 60) {
        Year = 1600;
        if (Julian < 31) {
            Month = 1;
            Day = Julian + 1;
        } else {
            Month = 2;
            Day = Julian - 30;
        }
        return;
    }
    // Undoes the March-based count in quarter days, so that centuries (146097 / 4 days) and years
    // (1461 / 4 days) divide without fractions. Day 366 gives t = 1227, year 0, d = 1227, e =
    // 1532, month 10 with remainder 2, so day 1; month 10 then turns into January of the next
    // year, 1 January 1601.
    const std::int64_t t = 4 * (static_cast<std::int64_t>(Julian) - 59) - 1;
    std::int64_t year = 100 * (t / 146097);
    const std::int64_t d = 4 * ((t % 146097) / 4) + 3;
    year += d / 1461;
    const std::int64_t e = 5 * (((d % 1461) + 4) / 4) - 3;
    std::int64_t month = e / 153;
    Day = static_cast<int>(((e % 153) + 5) / 5);
    if (month < 10) {
        month += 3;
    } else {
        month -= 9;
        ++year;
    }
    Month = static_cast<int>(month);
    Year = static_cast<int>(year + 1600);
}

DayType ToDates::DayOfWeek(std::int32_t Julian)
{
    if (Julian < 0)
        return KeinWochentag;
    // Day 0, 1 January 1600, was a Saturday, hence the 6.
    return static_cast<DayType>((Julian + 6) % 7);
}

DayType ToDates::DayOfWeekDMY(int Day, int Month, int Year)
{
    return DayOfWeek(DMYtoDate(Day, Month, Year));
}

// Months and years are applied first, then Days. The bad date, or a result outside the calendar,
// gives UngueltigesDatum.
std::int32_t ToDates::IncDate(std::int32_t Julian, int Days, int Months, int Years)
{
    if (!datesInRange(Julian))
        return UngueltigesDatum;
    int day, month, year;
    DateToDMY(Julian, day, month, year);
    // Month steps keep the day of the month; days past the 28th are added
    // back afterwards, so they spill into the next month where the target
    // month is shorter.
    int excess = 0;
    // 31 January 2023 plus one month: 3 days are set aside, 28 January becomes 28 February, and
    // adding the 3 days gives 3 March.
    if (day > 28) {
        excess = day - 28;
        day = 28;
    }
    year += Years + Months / 12;
    month += Months % 12;
    // The remainder keeps the sign of Months, so month lies between -10 and 23 and one correction
    // by 12 is enough.
    if (month < 1) {
        month += 12;
        --year;
    } else if (month > 12) {
        month -= 12;
        ++year;
    }
    // Checked here: a far step must not land on a two-digit year that the
    // calendar would read as 19xx or 20xx.
    if (year < 1600 || year > 3999)
        return UngueltigesDatum;
    const std::int32_t base = DMYtoDate(day, month, year);
    if (base == UngueltigesDatum)
        return UngueltigesDatum;
    const std::int64_t result = static_cast<std::int64_t>(base) + Days + excess;
    if (result < 0 || result > LetztesDatum)
        return UngueltigesDatum;
    return static_cast<std::int32_t>(result);
}

// Moves by working days, Monday to Friday, backwards for negative Days. With Days = 0 the date
// comes back unchanged, even on a weekend. Public holidays are not considered.
std::int32_t ToDates::IncDateWochentage(std::int32_t Julian, int Days)
{
    const int step = Days > 0 ? 1 : -1;
    const int count = std::abs(Days);
    std::int32_t d = Julian;
    auto weekend = [](std::int32_t j) {
        const DayType w = DayOfWeek(j);
        return w == Saturday || w == Sunday;
    };
    for (int i = 0; i < count; ++i) {
        // Each round takes one step and then at most two more to leave the weekend: Friday plus 1
        // passes Saturday and Sunday and ends on Monday. The second test is needed because the
        // first skip may land on the other weekend day.
        d += step;
        if (weekend(d))
            d += step;
        if (weekend(d))
            d += step;
    }
    return d;
}

// Calendar week with Monday as first day, where week 1 is the one holding the year's first
// Thursday. The number is found by counting the Mondays since 1 January.
int ToDates::GetKW(std::int32_t ad)
{
    if (ad <= 0)
        return 0;
    int day, month, year;
    DateToDMY(ad, day, month, year);
    const std::int32_t jan1 = DMYtoDate(1, 1, year);
    const DayType w1 = DayOfWeek(jan1);
    // If the year starts on Tuesday to Thursday, its first days already belong to week 1 although
    // no Monday of this year has passed. A start on Monday is counted by the Monday rule below.
    int count = (w1 == Tuesday || w1 == Wednesday || w1 == Thursday) ? 1 : 0;
    // Mondays from 1 January up to ad: the first falls (8 - w) % 7 days
    // after 1 January (Sunday 0 .. Saturday 6).
    const std::int32_t firstMonday = jan1 + (8 - w1) % 7;
    if (ad >= firstMonday)
        count += (ad - firstMonday) / 7 + 1;
    // The last days of December may belong to week 1 of the next year. 31 December 2024 is in the
    // 53rd week counted from Monday, 1 January 2024; 1 January 2025 is a Wednesday, so the answer
    // is 1.
    if (count == 53) {
        const DayType next = DayOfWeekDMY(1, 1, year + 1);
        if (next >= Monday && next <= Thursday)
            count = 1;
    }
    // Days before the first Monday of a year that starts on Friday, Saturday or Sunday belong to
    // the last week of the old year. The call steps back day by day until it reaches 31 December,
    // or day 0, which ends it.
    if (count == 0)
        return GetKW(ad - 1);
    return count;
}

int ToDates::GetVJahr(std::int32_t ad)
{
    int day, month, year;
    DateToDMY(ad, day, month, year);
    // The bad date decodes to month 0 and is answered with quarter 1.
    if (month < 1)
        return 1;
    return (month - 1) / 3 + 1;
}

// --- Times of day ----------------------------------------------------------

std::int32_t ToDates::HMStoTime(std::uint8_t Hours, std::uint8_t Minutes, std::uint8_t Seconds)
{
    // The last remainder takes up the 60 minutes and 60 seconds that ValidTime accepts: 23:59:60
    // gives 86400 and so becomes 0, midnight.
    return ((Hours % 24) * 3600 + Minutes * 60 + Seconds) % kDatesSecondsPerDay;
}

void ToDates::TimeToHMS(std::int32_t T, std::uint8_t& Hours, std::uint8_t& Minutes,
                        std::uint8_t& Seconds)
{
    // The bad time reads as midnight, so callers that must tell the two apart have to test before
    // calling.
    if (T < 0) {
        Hours = Minutes = Seconds = 0;
        return;
    }
    Hours = static_cast<std::uint8_t>(T / 3600);
    const std::int32_t rest = T % 3600;
    Minutes = static_cast<std::uint8_t>(rest / 60);
    Seconds = static_cast<std::uint8_t>(rest % 60);
}

bool ToDates::ValidTime(int Hours, int Minutes, int Seconds)
{
    // 60 minutes and 60 seconds are accepted, as typed times have always been.
    return Hours >= 0 && Hours <= 23 && Minutes >= 0 && Minutes <= 60 && Seconds >= 0
        && Seconds <= 60;
}

std::int32_t ToDates::IncTime(std::int32_t T, std::uint8_t Hours, std::uint8_t Minutes,
                              std::uint8_t Seconds)
{
    return (T + HMStoTime(Hours, Minutes, Seconds)) % kDatesSecondsPerDay;
}

std::int32_t ToDates::DecTime(std::int32_t T, std::uint8_t Hours, std::uint8_t Minutes,
                              std::uint8_t Seconds)
{
    std::int32_t r = T - HMStoTime(Hours % 24, Minutes, Seconds);
    // Wraps past midnight: 00:10:00 less 00:20:00 is 600 - 1200 = -600, which becomes 85800,
    // 23:50:00.
    if (r < 0)
        r += kDatesSecondsPerDay;
    return r;
}

void ToDates::TimeDiff(std::int32_t Time1, std::int32_t Time2, std::uint8_t& Hours,
                       std::uint8_t& Minutes, std::uint8_t& Seconds)
{
    // The distance within one day, whichever time comes first; it does not go round midnight, so
    // 23:00 and 01:00 are 22 hours apart.
    TimeToHMS(std::abs(Time1 - Time2), Hours, Minutes, Seconds);
}

// --- The date-time value ---------------------------------------------------

void ToDates::DecodeDate(TDateTime Date, std::uint16_t& Year, std::uint16_t& Month,
                         std::uint16_t& Day)
{
    std::int64_t days, ms;
    datesSplitDateTime(Date, days, ms);
    const std::int64_t julian = days + kDatesDateTimeBase;
    int d = 0, m = 0, y = 0;
    // Outside the calendar all parts stay 0. DateTimeToDate depends on this: day 0 and month 0
    // fail in DMYtoDate and come out as UngueltigesDatum.
    if (julian >= 0 && julian <= LetztesDatum)
        DateToDMY(static_cast<std::int32_t>(julian), d, m, y);
    Year = static_cast<std::uint16_t>(y);
    Month = static_cast<std::uint16_t>(m);
    Day = static_cast<std::uint16_t>(d);
}

void ToDates::DecodeTime(TDateTime Time, std::uint16_t& Hour, std::uint16_t& Min,
                         std::uint16_t& Sec, std::uint16_t& MSec)
{
    std::int64_t days, ms;
    datesSplitDateTime(Time, days, ms);
    Hour = static_cast<std::uint16_t>(ms / 3600000);
    Min = static_cast<std::uint16_t>(ms / 60000 % 60);
    Sec = static_cast<std::uint16_t>(ms / 1000 % 60);
    MSec = static_cast<std::uint16_t>(ms % 1000);
}

TDateTime ToDates::DateToDateTime(std::int32_t aDate)
{
    if (!datesInRange(aDate))
        return 0.0;
    return static_cast<TDateTime>(aDate - kDatesDateTimeBase);
}

TDateTime ToDates::DateUndTimeToDateTime(std::int32_t aDate, std::int32_t atime)
{
    if (!datesInRange(aDate))
        return 0.0;
    std::uint8_t h, m, s;
    TimeToHMS(atime, h, m, s);
    const double day = static_cast<double>(aDate - kDatesDateTimeBase);
    const double frac = (h * 3600.0 + m * 60.0 + s) / kDatesSecondsPerDay;
    // Before day 0 the fraction is subtracted, because datesSplitDateTime reads the time from the
    // absolute value. Day -1 at 06:00 must be -1.25; adding would give -0.75, which reads back as
    // day 0, 18:00.
    return day < 0 ? day - frac : day + frac;
}

std::int32_t ToDates::DateTimeToDate(TDateTime aDateTime)
{
    std::uint16_t y, m, d;
    DecodeDate(aDateTime, y, m, d);
    return DMYtoDate(d, m, y);
}

std::int32_t ToDates::DateTimeToTime(TDateTime aDateTime)
{
    std::uint16_t h, m, s, ms;
    DecodeTime(aDateTime, h, m, s, ms);
    return HMStoTime(static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(m),
                     static_cast<std::uint8_t>(s));
}

int ToDates::DiffTimeMS(TDateTime T1, TDateTime T2)
{
    std::int64_t d1, ms1, d2, ms2;
    datesSplitDateTime(T1, d1, ms1);
    datesSplitDateTime(T2, d2, ms2);
    // Only the times of day are compared; the days are dropped. The result is negative when T2 has
    // the earlier time, and at most 86399999 either way, so it fits an int.
    return static_cast<int>(ms2 - ms1);
}

// --- Sort keys -------------------------------------------------------------

QString ToDates::DateToSortString(std::int32_t Julian, bool Isam)
{
    return Isam ? datesFourByteKey(Julian) : QString::number(Julian);
}

QString ToDates::TimeToSortString(std::int32_t T, bool Isam)
{
    return Isam ? datesFourByteKey(T) : QString::number(T);
}

QString ToDates::VDefDatestringToSortString(const QString& Julian, bool Isam)
{
    // Despite its name, Julian is a text in the form of PicDatum here, not a day number.
    return DateToSortString(DateStringToDate(Julian, PicDatum), Isam);
}

QString ToDates::VDefTimestringToSortString(const QString& Julian, bool Isam)
{
    return TimeToSortString(TimeStringToTime(Julian, PicZeit), Isam);
}

QString ToDates::GetDatumESC(const QString& datums, const QString& zeits)
{
    static const QString kTop = QStringLiteral("1000000000000");
    auto form = [&datums](const QString& z) {
        // Picks year, month, day, hour and minute by fixed positions, giving up to 12 digits. A
        // date without leading zeros shifts its dots into these positions: "1.1.2023" yields ".2"
        // as month, and the test for a dot below catches it.
        return datums.mid(6, 4) + datums.mid(3, 2) + datums.mid(0, 2) + z.mid(0, 2)
            + z.mid(3, 2);
    };
    QString k = form(zeits);
    if ((datums.isEmpty() && zeits.isEmpty()) || k.contains(QLatin1Char('.')))
        return kTop;
    // A date without a time counts as midnight, which keeps the number at 12 digits.
    if (zeits.isEmpty())
        k = form(QStringLiteral("00:00"));
    // A whole number: leading blanks, an optional sign, decimal digits.
    int i = 0;
    while (i < k.size() && k[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < k.size() && (k[i] == QLatin1Char('+') || k[i] == QLatin1Char('-'))) {
        negative = k[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= k.size())
        return QString();
    std::int64_t value = 0;
    for (; i < k.size(); ++i) {
        const char16_t c = k[i].unicode();
        if (c < u'0' || c > u'9')
            return QString();
        value = value * 10 + (c - u'0'); // at most 12 characters: no overflow
    }
    if (negative)
        value = -value;
    // Subtracting turns the order round: "31.12.2023" with "12:30" is 202312311230 and gives
    // 797687688770, and a later moment gives a smaller key. For years 1600 to 3999 the keys have
    // 12 digits and start with 6, 7 or 8, so in text order kTop comes before them.
    return QString::number(std::int64_t{1000000000000} - value);
}

} // namespace melvok
