// Date phrases and the periods they stand for, with "today" fixed.
#include "core/dates/hpdates.h"

#include <gtest/gtest.h>

#include <vector>

using namespace melvok;

namespace {

// One row of the phrase table: klasse is the value strTest must return, result the text it must
// put in its output parameter. With klasse 0 the loop checks instead that the output keeps what it
// held before the call.
struct DatePhraseCase {
    const char* in;
    int klasse;
    const char* result; // ignored for class 0
};


} // namespace

class DatePhraseTest : public ::testing::Test {
protected:
    // Wednesday, 15 May 2024.
    DatePhraseTest() : clock(QDate(2024, 5, 15), QTime(12, 0), QTimeZone::utc())
    {
        // ToDates gets the address of the fixture's clock, so a later clock.setLocal() in a test
        // moves "today" without another setClock().
        dates.setClock(&clock);
    }
    // Compares day numbers built with DMYtoDate. Both start at 0, which is 1 January 1600 and no
    // bound of a period tested here, so an output left unwritten shows up as a mismatch.
    void expectPeriod(const char* su, QDate from, QDate to)
    {
        std::int32_t dvon = 0, dbis = 0;
        dates.GetZeitraum(QString::fromUtf8(su), dvon, dbis);
        EXPECT_EQ(dvon, ToDates::DMYtoDate(from.day(), from.month(), from.year())) << su;
        EXPECT_EQ(dbis, ToDates::DMYtoDate(to.day(), to.month(), to.year())) << su;
    }
    // Declared before dates, so it is built first and destroyed last; the pointer held through
    // setClock() stays valid for the whole life of dates.
    FixedDateClock clock;
    ToDates dates;
};

TEST_F(DatePhraseTest, PhrasesToNormalisedTexts)
{
    // The class tells the form of the input, not the kind of period: "5.2024" gives 4 and "052024"
    // gives 3 for the same VBMONAT052024. Four digits are tried as day and month first: "1205" is
    // 12 May, while "0524" has no month 24 and becomes May 2024.
    const std::vector<DatePhraseCase> cases = {
        {"gestern", 4, "VORTAG"},
        {"Yesterday", 4, "VORTAG"},
        {"heute", 4, "AKTTAG"},
        {"Letzte Woche", 4, "VORWOCHE"},
        {"this week", 4, "AKTWOCHE"},
        {"akt. Monat", 4, "AKTMONAT"},
        {"vorigen Monat", 4, "VORMONAT"},
        {"Last Year", 4, "VORJAHR"},
        {"dieses Jahr", 4, "AKTJAHR"},
        {"this-year", 0, ""}, // '-' becomes '.', "THIS.YEAR" is no phrase
        {"morgen", 0, ""},
        {"Mai", 4, "VBMONAT05"},
        {"Mai 2024", 4, "VBMONAT052024"},
        {"Mai 24", 4, "VBMONAT052024"},
        {"Mai 85", 4, "VBMONAT051985"},
        {"mai 1949", 0, ""},
        {"März 2024", 4, "VBMONAT032024"},
        {"dec", 4, "VBMONAT12"},
        {"12. Mai 2024", 2, "12.05.2024"},
        {"12.Mai.2024", 0, ""}, // the rest ".2024" has five characters
        {"12 Mai", 2, "12.05.2024"},
        {"32 Mai", 0, ""},
        {"Juli 2024", 0, ""}, // "JUL" comes first in the table
        {"Jul 2024", 4, "VBMONAT072024"},
        {"January", 0, ""},
        {"2024", 3, "VBJAHR2024"},
        {"1949", 0, ""},
        {"5.2024", 4, "VBMONAT052024"},
        {"13.2024", 0, ""},
        {"052024", 3, "VBMONAT052024"},
        {"52024", 3, "VBMONAT052024"},
        {"120524", 1, "12.05.2024"},
        {"1205", 1, "12.05.????"},
        {"0524", 3, "VBMONAT052024"},
        {"12.05", 2, "12.05.????"},
        {"1.", 1, "01.??.????"},
        {"12.05.24", 2, "12.05.2024"},
        {"12-05-2024", 2, "12.05.2024"},
        {"31.02.2024", 0, ""},
        {"1.2.3.4", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        QString sresult = QStringLiteral("unchanged");
        const int klasse = dates.strTest(QString::fromUtf8(c.in), sresult);
        EXPECT_EQ(klasse, c.klasse) << c.in;
        EXPECT_EQ(sresult, c.klasse ? QString::fromUtf8(c.result) : QStringLiteral("unchanged"))
            << c.in;
    }
}

TEST_F(DatePhraseTest, PeriodsFromToday)
{
    // 15 May 2024 is a Wednesday, so its Monday is the 13th and its Sunday the 19th.
    expectPeriod("AKTWOCHE", QDate(2024, 5, 13), QDate(2024, 5, 19));
    expectPeriod("VORWOCHE", QDate(2024, 5, 6), QDate(2024, 5, 12));
    expectPeriod("AKTMONAT", QDate(2024, 5, 1), QDate(2024, 5, 31));
    expectPeriod("VORMONAT", QDate(2024, 4, 1), QDate(2024, 4, 30));
    expectPeriod("AKTJAHR", QDate(2024, 1, 1), QDate(2024, 12, 31));
    expectPeriod("VORJAHR", QDate(2023, 1, 1), QDate(2023, 12, 31));
    expectPeriod("VBJAHR2023", QDate(2023, 1, 1), QDate(2023, 12, 31));
    // Two years written one after the other span from 1 January of the first to 31 December of the
    // second.
    expectPeriod("VBJAHR20202023", QDate(2020, 1, 1), QDate(2023, 12, 31));
    expectPeriod("VBMONAT022024", QDate(2024, 2, 1), QDate(2024, 2, 29));
    // Without a year the month is taken in the clock's year, here 2024 with its 29 February.
    expectPeriod("VBMONAT02", QDate(2024, 2, 1), QDate(2024, 2, 29));
    expectPeriod("VBMONAT122023", QDate(2023, 12, 1), QDate(2023, 12, 31));
    // The last month of the calendar. Its end cannot be found as the day before 1 January 4000,
    // because DMYtoDate answers -1 for that date.
    expectPeriod("VBMONAT123999", QDate(3999, 12, 1), QDate(3999, 12, 31));
}

TEST_F(DatePhraseTest, WeeksRunMondayToSunday)
{
    // Sunday has weekday number 0, so going back by "weekday minus 1" would land on Monday the
    // 20th; the week must still start on the 13th.
    clock.setLocal(QDate(2024, 5, 19), QTime(12, 0)); // a Sunday
    expectPeriod("AKTWOCHE", QDate(2024, 5, 13), QDate(2024, 5, 19));
    clock.setLocal(QDate(2024, 5, 13), QTime(12, 0)); // a Monday
    expectPeriod("AKTWOCHE", QDate(2024, 5, 13), QDate(2024, 5, 19));
}

// On the 29th to 31st "last month" is still the calendar month before.
TEST_F(DatePhraseTest, LastMonthAtTheEndOfAMonth)
{
    // February has no 31st, so stepping back a month from today's day would spill over into March
    // again.
    clock.setLocal(QDate(2024, 3, 31), QTime(12, 0));
    expectPeriod("VORMONAT", QDate(2024, 2, 1), QDate(2024, 2, 29));
    clock.setLocal(QDate(2024, 5, 31), QTime(12, 0));
    expectPeriod("VORMONAT", QDate(2024, 4, 1), QDate(2024, 4, 30));
    clock.setLocal(QDate(2024, 1, 31), QTime(12, 0));
    expectPeriod("VORMONAT", QDate(2023, 12, 1), QDate(2023, 12, 31));
    clock.setLocal(QDate(2024, 2, 29), QTime(12, 0));
    expectPeriod("VORJAHR", QDate(2023, 1, 1), QDate(2023, 12, 31));
}

TEST_F(DatePhraseTest, OtherTextsLeaveThePeriodAlone)
{
    // VORTAG and AKTTAG are texts strTest returns, yet GetZeitraum gives no period for them; a
    // caller has to handle single days itself.
    for (const char* su : {"VORTAG", "AKTTAG", "VBJAHR", "VBJAHRxx", "VBMONATx1", "anything"}) {
        std::int32_t dvon = 11, dbis = 22;
        dates.GetZeitraum(QString::fromUtf8(su), dvon, dbis);
        EXPECT_EQ(dvon, 11) << su;
        EXPECT_EQ(dbis, 22) << su;
    }
    std::int32_t dvon = 0, dbis = 0;
    // A well-formed text with an impossible month does write the outputs: both become the bad
    // date.
    dates.GetZeitraum(QStringLiteral("VBMONAT132024"), dvon, dbis);
    EXPECT_EQ(dvon, UngueltigesDatum);
    EXPECT_EQ(dbis, UngueltigesDatum);
}
