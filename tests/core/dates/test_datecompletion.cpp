// Completion of short date and time input, with "today" fixed.
#include "core/dates/hpdates.h"

#include <gtest/gtest.h>

#include <vector>

using namespace melvok;

namespace {

// One table row for both date and time input. The text is held as UTF-8 and turned into a QString
// by the loops that use it.
struct DateComplCase {
    const char* in;
    const char* out;
};


} // namespace

// Fixes today at 10.12.2026, so parts missing from the input have one known result. The zone is
// UTC, so local and UTC date agree until a test changes the zone.
class DateCompletionTest : public ::testing::Test {
protected:
    DateCompletionTest() : clock(QDate(2026, 12, 10), QTime(12, 0), QTimeZone::utc())
    {
        dates.setClock(&clock);
    }
    QString complete(const char* s, bool frage = false)
    {
        return dates.VervollstaendigeDatum(QString::fromUtf8(s), frage);
    }
    // Declared before dates, which is given its address: members are destroyed in reverse order,
    // so the clock outlives its user.
    FixedDateClock clock;
    ToDates dates;
};

TEST_F(DateCompletionTest, EveryRuleOfTheTable)
{
    // A zero day means today, so "0" and "00" both give the 10th. Two digits are a day if they can
    // be one: "12" is the 12th, but "45" splits into 4 May. Two-digit years fall in either
    // century, 24 giving 2024 and 95 giving 1995, while the single year digit in "12.05.2" gives
    // way to the current year.
    const std::vector<DateComplCase> cases = {
        {"0", "10.12.2026"},       {"5", "05.12.2026"},       {"1.", "01.12.2026"},
        {"12", "12.12.2026"},      {"00", "10.12.2026"},      {"05", "05.12.2026"},
        {"45", "04.05.2026"},      {"1.5", "01.05.2026"},     {"12.", "12.01.2026"},
        {"125", "12.05.2026"},     {"120", "12.01.2026"},     {"1.12", "01.12.2026"},
        {"12.5", "12.05.2026"},    {"12.0", "12.01.2026"},    {"1205", "12.05.2026"},
        {"1.12.", "01.12.2026"},   {"12.5.", "12.05.2026"},   {"12524", "12.05.2024"},
        {"12595", "12.05.1995"},   {"12.12", "12.12.2026"},   {"12.05.", "12.05.2026"},
        {"1.5.24", "01.05.2024"},  {"1.5.95", "01.05.1995"},  {"120524", "12.05.2024"},
        {"120595", "12.05.1995"},  {"12.05.2", "12.05.2026"}, {"12.5.24", "12.05.2024"},
        {"12.5.95", "12.05.1995"}, {"1.05.24", "01.05.2024"}, {"1.05.95", "01.05.1995"},
        {"123.4.5", "123.4.5"},    {"1205202", "12.05.2022"}, {"12052024", "12.05.2024"},
        {"1.5.2024", "01.05.2024"}, {"12.05.24", "12.05.2024"}, {"12.05.95", "12.05.1995"},
        {"1.05.2024", "01.05.2024"}, {"12.5.2024", "12.05.2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(complete(c.in), QString::fromUtf8(c.out)) << c.in;
}

// The length counts before blanks are trimmed: texts of more than ten characters come back
// unchanged, blanks included.
TEST_F(DateCompletionTest, CleaningAndTextsLeftAlone)
{
    EXPECT_EQ(complete(" 1,5 "), QStringLiteral("01.05.2026"));
    EXPECT_EQ(complete("24.12.2026"), QStringLiteral("24.12.2026"));
    EXPECT_EQ(complete("01.01.20245"), QStringLiteral("01.01.20245"));
    EXPECT_EQ(complete(" 01.01.2024 "), QStringLiteral(" 01.01.2024 ")); // 12 characters
    EXPECT_EQ(complete("31.2"), QStringLiteral("31.02.2026"));     // validity is the caller's
    // QString compares a null and an empty string as equal, so this accepts either.
    EXPECT_EQ(complete(""), QString());
}

TEST_F(DateCompletionTest, QuestionMarksKeepMonthAndYearOpen)
{
    EXPECT_EQ(complete("7", true), QStringLiteral("07.??.????"));
    EXPECT_EQ(complete("12", true), QStringLiteral("12.??.????"));
    // The zero is still replaced by today's day; only month and year stay open.
    EXPECT_EQ(complete("0", true), QStringLiteral("10.??.????"));
    // A typed month is kept, so just the year is left open.
    EXPECT_EQ(complete("1205", true), QStringLiteral("12.05.????"));
    EXPECT_EQ(complete("12524", true), QStringLiteral("12.05.2024"));
}

// Day, month and year come from the UTC date, the century from the local one.
TEST_F(DateCompletionTest, TodayIsTheUtcDate)
{
    clock.setTimeZone(QTimeZone(5 * 3600 + 1800));
    clock.setLocal(QDate(2027, 1, 1), QTime(2, 0)); // UTC: 31.12.2026 20:30
    // Local time is already in the new year, so a day taken from the local date would give
    // 01.01.2027 here.
    EXPECT_EQ(complete("0"), QStringLiteral("31.12.2026"));
    EXPECT_EQ(complete("7"), QStringLiteral("07.12.2026"));
    EXPECT_EQ(complete("12524"), QStringLiteral("12.05.2024"));
}

// The time completion is static and needs no clock, hence no fixture. Three digits get a leading
// zero before the colon goes in: "130" becomes "01:30".
TEST(TimeCompletion, ShortTimes)
{
    const std::vector<DateComplCase> cases = {
        {"1230", "12:30"}, {"1.30", "01:30"}, {"9:45", "09:45"}, {"130", "01:30"},
        {"12:3", "01::3"}, {"9.5", "09:.5"}, {"12:30", "12:30"}, {"1:30:00", "1:30:00"},
        {"9,45", "09:45"}, {" 1230 ", "12:30"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToDates::VervollstaendigeUhrzeit(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.in;
    EXPECT_EQ(ToDates::VervollstaendigeUhrzeit(QStringLiteral("12:30:00:000")),
              QStringLiteral("12:30:00:000"));
}

// Texts the completion leaves alone are handed back at once; the rules must
// still run for a comma or a blank at an end, which change the text.
TEST_F(DateCompletionTest, ShortWayAgreesWithTheRules)
{
    // Most rows are exactly ten characters long, the length of a finished date, where only the
    // content tells whether the rules have work to do.
    const std::vector<DateComplCase> daten = {
        {"24.12.2026", "24.12.2026"}, {"2024-05-12", "2024-05-12"}, {"abcdefghij", "abcdefghij"},
        {"24,12,2026", "24.12.2026"}, {" 1.05.2024", "01.05.2024"}, {"1.05.2024 ", "01.05.2024"},
        {"\t1.5.2024\n", "01.05.2024"}, {"1.5.2024  ", "01.05.2024"}, {"   1205   ", "12.05.2026"},
        {"1.05.2024", "01.05.2024"},  {"", ""},
    };
    for (const auto& c : daten)
        for (const bool frage : {false, true}) {
            const QString in = QString::fromUtf8(c.in);
            // Both question mark settings must agree with the full rules.
            EXPECT_EQ(dates.VervollstaendigeDatum(in, frage), dates.VervollstaendigeDatumAllgemein(in, frage))
                << c.in;
            // The expected column holds for completion from today's date only; with question marks
            // "   1205   " would keep its year open.
            if (!frage) {
                EXPECT_EQ(dates.VervollstaendigeDatum(in, frage), QString::fromUtf8(c.out)) << c.in;
            }
        }

    // "12,30" already has the length of a finished time, yet its comma must still become a point.
    const std::vector<DateComplCase> zeiten = {
        {"12:30", "12:30"}, {"1:30:00", "1:30:00"}, {"12", "12"},     {"", ""},
        {"12,30", "12.30"}, {" 930", "09:30"},      {"930 ", "09:30"}, {" 12:30 ", "12:30"},
        {"1230", "12:30"},  {"930", "09:30"},       {"9,5", "09:.5"},  {"12:30:00:000", "12:30:00:000"},
    };
    for (const auto& c : zeiten) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(ToDates::VervollstaendigeUhrzeit(in), ToDates::VervollstaendigeUhrzeitAllgemein(in)) << c.in;
        // Agreement alone would miss an error common to both ways, so the result is also checked
        // against the table.
        EXPECT_EQ(ToDates::VervollstaendigeUhrzeit(in), QString::fromUtf8(c.out)) << c.in;
    }
}
