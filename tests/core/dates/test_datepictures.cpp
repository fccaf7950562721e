// Date and time pictures in both directions.
#include "core/dates/hpdates.h"

#include <gtest/gtest.h>

#include <vector>

using namespace melvok;

namespace {

// value is a day number in the date table and seconds since midnight in the time table.
struct DatePicCase {
    std::int32_t value;
    const char* picture;
    const char* text;
};

QString picText(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(DatePictures, DatesToText)
{
    const std::int32_t may5 = ToDates::DMYtoDate(5, 5, 2024);
    // 154863 is 1 January 2024. The case of the letters chooses the fill of numbers (dd gives
    // "01", DD gives " 1") and the spelling of names ("www" gives "Sun", "WW" gives "SU"). Names
    // are padded to the field's width, a repeated field stays as literal text, and a bad date
    // blanks the fields but keeps the separators.
    const std::vector<DatePicCase> cases = {
        {154863, "dd.mm.yyyy", "01.01.2024"},
        {154863, "yyyymmdd", "20240101"},
        {154863, "YYYYMMDD", "2024 1 1"}, // upper case: blank-filled
        {154863, "yyyy-mm-dd", "2024-01-01"},
        {154863, "DD.MM.YY", " 1. 1.24"},
        {154863, "d.m.y", "1.1.4"},
        {154863, "dd/mm/yyyy", "01/01/2024"},
        {UngueltigesDatum, "dd.mm.yyyy", "  .  .    "},
        {UngueltigesDatum, "Www, DD. NNN", "   ,   .    "},
        {may5, "www dd.mm.yyyy", "Sun 05.05.2024"},
        {may5, "WW nnnnnnnnnn", "SU May       "},
        {may5, "w", "S"},
        {may5, "dd.dd", "05.dd"},
        {may5, "NNN dd", "MAY 05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToDates::DateToDateString(c.value, picText(c.picture)), picText(c.text)) << c.picture;
    // Two-digit years are expanded before they are written.
    EXPECT_EQ(ToDates::DMYtoDateString(QStringLiteral("dd.mm.yyyy"), 3, 4, 24),
              QStringLiteral("03.04.2024"));
    // Pictures are cut to 40 characters.
    EXPECT_EQ(ToDates::DateToDateString(154863, QString(45, QLatin1Char('-')) + QStringLiteral("dd")),
              QString(40, QLatin1Char('-')));
}

TEST(DatePictures, TextToDates)
{
    struct Case {
        const char* text;
        const char* picture;
        std::int32_t julian;
    };
    auto D = ToDates::DMYtoDate;
    // Two-digit years pivot at 40, so "45" is read as 1945 and "24" as 2024. A blank in front of a
    // digit is accepted, a field of blanks alone is not.
    const std::vector<Case> cases = {
        {"12.05.2024", "dd.mm.yyyy", D(12, 5, 2024)},
        {"2024-05-12", "dd.mm.yyyy", D(12, 5, 2024)}, // ISO form accepted
        {"12.5.2024", "dd.mm.yyyy", UngueltigesDatum},  // length differs
        {"12.05.24", "dd.mm.yy", D(12, 5, 2024)},
        {"12.05.45", "dd.mm.yy", D(12, 5, 1945)},
        {"31.02.2024", "dd.mm.yyyy", UngueltigesDatum},
        {" 5.05.2024", "dd.mm.yyyy", D(5, 5, 2024)},
        {"20240512", "YYYYMMDD", D(12, 5, 2024)},
        {"12/05/2024", "dd/mm/yyyy", D(12, 5, 2024)},
        {"ab.05.2024", "dd.mm.yyyy", UngueltigesDatum},
        {"  .05.2024", "dd.mm.yyyy", UngueltigesDatum},
        {"12.05", "dd.mm", D(12, 5, 2000)}, // no year field: year 0, read as 2000
    };
    // DateStringToDate takes the text first and the picture second; DateStringToDMY below takes
    // them the other way round. Both are strings, so the compiler will not notice a swap.
    for (const auto& c : cases)
        EXPECT_EQ(ToDates::DateStringToDate(picText(c.text), picText(c.picture)), c.julian)
            << c.text << " / " << c.picture;

    // Left without values on purpose of no check: the calls below write them before they are read.
    int d, m, y;
    EXPECT_TRUE(ToDates::DateStringToDMY(picText("dd nnn yyyy"), picText("03 Feb 2024"), d, m, y));
    EXPECT_EQ(d, 3);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(y, 2024);
    // "Fbr" is no month name: the call fails and marks the month with -1.
    EXPECT_FALSE(ToDates::DateStringToDMY(picText("dd nnn yyyy"), picText("03 Fbr 2024"), d, m, y));
    EXPECT_EQ(m, -1);
    // Two-digit years come back as read.
    EXPECT_TRUE(ToDates::DateStringToDMY(picText("dd.mm.yy"), picText("01.02.03"), d, m, y));
    EXPECT_EQ(y, 3);
    // Without a month field nothing reads as valid.
    EXPECT_FALSE(ToDates::DateStringToDMY(picText("dd"), picText("12"), d, m, y));
}

TEST(DatePictures, TimesToText)
{
    // 45296 is 12 * 3600 + 34 * 60 + 56, and 49500 is 13:45. The field "te" writes am or pm and
    // turns the hour to the twelve-hour form, where midnight and noon both read 12. A bad time
    // blanks its numbers but still writes "am".
    const std::vector<DatePicCase> cases = {
        {45296, "hh:mm:ss", "12:34:56"},
        {3723, "HH:MM:SS", " 1: 2: 3"},
        {3723, "hhmm", "0102"},
        {49500, "hh:mm te", "01:45 pm"},
        {0, "hh:mm te", "12:00 am"},
        {43200, "hh:mm te", "12:00 pm"},
        {UngueltigeZeit, "hh:mm:ss", "  :  :  "},
        {UngueltigeZeit, "hh:mm te", "  :   am"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToDates::TimeToTimeString(c.value, picText(c.picture)), picText(c.text)) << c.value;
    // Gives the twelve-hour form even when the picture has no "te", so 13:45 reads "01:45" with
    // nothing to mark the afternoon. Here the picture comes first.
    EXPECT_EQ(ToDates::TimeToAmPmString(picText("hh:mm"), 49500), picText("01:45"));
    EXPECT_EQ(ToDates::TimeToAmPmString(picText("hh:mm te"), 49500), picText("01:45 pm"));
}

TEST(DatePictures, TextToTimes)
{
    struct Case {
        const char* text;
        const char* picture;
        std::int32_t time;
    };
    // Missing seconds count as zero: "12:30" is 12 * 3600 + 30 * 60 = 45000. A text of unfitting
    // length gives 0, which a caller cannot tell from midnight. Minute 60 is accepted and carries
    // over, so "12:60:00" is 46800, or 13:00. With "te" the hour must lie between 1 and 12.
    const std::vector<Case> cases = {
        {"12:34:56", "hh:mm:ss", 45296},
        {"12:30", "hh:mm:ss", 45000},
        {"12:30:59", "hh:mm", 45000},
        {"1230", "hhmmss", 45000},
        {"123059", "hhmm", 45000},
        {"12:3", "hh:mm:ss", 0}, // length does not fit: every field defaults
        {"24:00:00", "hh:mm:ss", UngueltigeZeit},
        {"12:60:00", "hh:mm:ss", 46800},
        {"1a:00:00", "hh:mm:ss", UngueltigeZeit},
        {"  :00:00", "hh:mm:ss", UngueltigeZeit},
        {" 9:05:00", "HH:MM:SS", 32700},
        {"12:00 am", "hh:mm te", 0},
        {"12:00 pm", "hh:mm te", 43200},
        {"01:00 PM", "hh:mm te", 46800},
        {"13:00 pm", "hh:mm te", UngueltigeZeit},
        {"00:30 am", "hh:mm te", UngueltigeZeit},
        {"01:00 xm", "hh:mm te", UngueltigeZeit},
        {"01:00 ax", "hh:mm te", UngueltigeZeit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToDates::TimeStringToTime(picText(c.text), picText(c.picture)), c.time)
            << c.text << " / " << c.picture;
}

TEST(DatePictures, FixedPositionConverters)
{
    EXPECT_EQ(ToDates::DMY2YMD(picText("12.05.2024")), picText("20240512"));
    EXPECT_EQ(ToDates::YMD2DMY(picText("20240512")), picText("12.05.2024"));
    EXPECT_EQ(ToDates::H_M2HM(picText("13:45")), picText("1345"));
    // A text without a year still has its day and month swapped; the year part is simply empty.
    EXPECT_EQ(ToDates::DMY2YMD(picText("12.05")), picText("0512"));
    // A text that is no date in either form comes back unchanged.
    EXPECT_EQ(ToDates::DatumConvert(picText("x")), picText("x"));
}
