// Date phrases ("gestern", "last week", "Mai 2024", "12.05") and the periods
// they stand for. "Today" is always today in UTC here.
#include "core/dates/hpdates.h"
#include "core/text/hpstrings.h"

#include <array>
#include <optional>

namespace melvok {

namespace {

// The spelling is searched in text that strTest has already stripped of blanks and put through
// AnsiUpperCase, so a new entry must have that form to be found.
struct TMonat {
    const char16_t* s;
    int nr;
};

// Searched in this order; a phrase matches the first entry found anywhere
// in it, so "JULI" is taken as "JUL" + "I" and then refused.
const std::array<TMonat, 49> MonatsNamen = {{
    {u"JANUAR", 1}, {u"JANUARY", 1}, {u"JAN.", 1}, {u"JAN", 1},
    {u"FEBRUARY", 2}, {u"FEBRUAR", 2}, {u"FEB.", 2}, {u"FEB", 2},
    {u"M\u00e4RZ", 3}, {u"M\u00c4RZ", 3}, {u"MARCH", 3}, {u"MAR.", 3}, {u"MAR", 3},
    {u"APRIL", 4}, {u"APR.", 4}, {u"APR", 4},
    {u"MAI", 5}, {u"MAY", 5},
    {u"JUNI", 6}, {u"JUNE", 6}, {u"JUN.", 6}, {u"JUN", 6},
    {u"JUL", 7}, {u"JULI", 7}, {u"JULY", 7}, {u"JUL.", 7},
    {u"AUGUST", 8}, {u"AUG.", 8}, {u"AUG", 8},
    {u"SEPTEMBER", 9}, {u"SEPT.", 9}, {u"SEPT", 9}, {u"SEP.", 9}, {u"SEP", 9},
    {u"OKTOBER", 10}, {u"OCTOBER", 10}, {u"OKT.", 10}, {u"OCT.", 10}, {u"OKT", 10}, {u"OCT", 10},
    {u"NOVEMBER", 11}, {u"NOV.", 11}, {u"NOV", 11},
    {u"DEZEMBER", 12}, {u"DECEMBER", 12}, {u"DEZ.", 12}, {u"DEC.", 12}, {u"DEZ", 12}, {u"DEC", 12},
}};

// The spellings in `from` must be upper-case and without blanks or hyphens, because strTest
// removes blanks and turns hyphens into points before it compares. `to` is the key that
// GetZeitraum later receives. The list does not own its strings' array; that lives as long as the
// table.
struct PhrWords {
    const char* to;
    std::initializer_list<const char*> from;
};

// Applied in this order, each wherever it occurs.
const std::array<PhrWords, 8> kPhrWords = {{
    {"VORTAG", {"YESTERDAY", "LASTDAY", "GESTERN"}},
    {"AKTTAG", {"TODAY", "CURRENTDAY", "HEUTE", "JETZT"}},
    {"VORWOCHE", {"LASTWEEK", "VORWOCHE", "VORIGEWOCHE", "VORIGENWOCHE", "VERGANGENEWOCHE",
                  "VERGANGENENWOCHE", "LETZTEWOCHE", "LETZTENWOCHE"}},
    {"AKTWOCHE", {"THISWEEK", "CURRENTWEEK", "DIESEWOCHE", "DIESERWOCHE", "AKTUELLEWOCHE",
                  "AKTUELLERWOCHE", "AKTUELLENWOCHE"}},
    {"VORMONAT", {"LASTMONTH", "VORMONAT", "VORIGENMONAT", "VORIGERMONAT", "LETZTENMONAT",
                  "LETZTERMONAT", "VERGANGENENMONAT"}},
    {"AKTMONAT", {"THISMONTH", "CURRENTMONTH", "DIESERMONAT", "DIESEMMONAT", "DIESENMONAT",
                  "AKTUELLERMONAT", "AKTUELLEMMONAT", "AKTUELLENMONAT", "AKTMONAT", "AKT.MONAT"}},
    {"VORJAHR", {"LASTYEAR", "VORJAHR", "VORIGENJAHR", "VORIGESJAHR", "LETZTESJAHR",
                 "LETZTEMJAHR", "LETZTENJAHR", "VERGANGENESJAHR", "VERGANGENEMJAHR"}},
    {"AKTJAHR", {"THISYEAR", "CURRENTYEAR", "DIESESJAHR", "DIESEMJAHR", "DIESENJAHR",
                 "AKTUELLESJAHR", "AKTUELLEMJAHR", "AKTUELLENJAHR", "AKTJAHR", "AKT.JAHR"}},
}};

bool phrDigitsOnly(const QString& s)
{
    // Empty text counts as no number, which GetZeitraum relies on to notice a month key without a
    // year.
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The value of a text of digits only; -1 for anything else.
int phrNumber(const QString& s)
{
    // Nine digits fit an int, ten may not. The -1 lies outside the ranges the callers test, so
    // they need no separate error check.
    if (!phrDigitsOnly(s) || s.size() > 9)
        return -1;
    return s.toInt();
}

QString phrTwo(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// "20" for two-digit years below 50, else "19".
QString phrYear(const QString& twoDigits)
{
    // "49" becomes 2049 and "50" becomes 1950, the same window that phrYearInRange accepts. The
    // caller must have checked for digits, since the -1 of phrNumber would also count as below 50.
    return (phrNumber(twoDigits) < 50 ? QStringLiteral("20") : QStringLiteral("19")) + twoDigits;
}

bool phrYearInRange(int y)
{
    return y >= 1950 && y <= 2049;
}

} // namespace

std::uint8_t ToDates::strTest(const QString& s, QString& sresult) const
{
    // The string routines live in the string object; a private one serves
    // while the global one does not exist (it is created after this one).
    std::optional<ToStrings> ownStrings;
    if (!oStrings)
        ownStrings.emplace();
    // ownStrings is declared outside the condition so that this reference stays valid until the
    // function returns.
    const ToStrings& st = oStrings ? *oStrings : *ownStrings;

    std::optional<QString> todayUtc;
    auto today = [&]() -> const QString& {
        if (!todayUtc)
            todayUtc = TodayStringUTC(PicDatum);
        return *todayUtc;
    };
    // The date check: question marks stand for today's year and month.
    auto dateOk = [&](const QString& c) {
        QString probe = c;
        probe.replace(QStringLiteral("????"), today().mid(6, 4));
        probe.replace(QStringLiteral("??"), today().mid(3, 2));
        return DateStringToDate(probe, PicDatum) != UngueltigesDatum;
    };

    QString t = s;
    // After these two steps "last week" is one word and "12-05" reads like "12.05".
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char('-'), QLatin1Char('.'));

    if (!st.IstZahl(t, false)) {
        // Words.
        t = st.AnsiUpperCase(t);
        // The replacement works inside longer text too, but only a phrase that is a key as a whole
        // is accepted below. "GESTERN12" becomes "VORTAG12" and is not taken as yesterday.
        for (const PhrWords& w : kPhrWords)
            for (const char* from : w.from)
                t.replace(QLatin1String(from), QLatin1String(w.to));
        for (const PhrWords& w : kPhrWords) {
            if (t == QLatin1String(w.to)) {
                sresult = t;
                return 4;
            }
        }
        const TMonat* found = nullptr;
        int p = -1; // from 0
        for (const TMonat& m : MonatsNamen) {
            p = t.indexOf(QString::fromUtf16(m.s));
            if (p >= 0) {
                found = &m;
                break;
            }
        }
        if (!found)
            return 0;
        const QString name = QString::fromUtf16(found->s);
        const QString mm = phrTwo(found->nr);
        // A month alone gets no year: "MAI" gives "VBMONAT05", and GetZeitraum adds the current
        // one.
        if (t == name) {
            sresult = QStringLiteral("VBMONAT") + mm;
            return 4;
        }
        int day = 0;
        if (p > 0) {
            const QString before = t.left(p);
            if (st.IstZahl(before, false)) {
                const int dot = t.indexOf(QLatin1Char('.'));
                // phrNumber takes digits only, so the day text has to end before the point:
                // "12.MAI" yields "12".
                const QString dayText = dot >= 0 ? t.left(dot) : before;
                const int v = phrNumber(dayText);
                if (v >= 1 && v <= 31)
                    day = v;
            }
            // Text in front of the month that is no day from 1 to 31 refuses the whole phrase
            // instead of being ignored.
            if (day == 0)
                return 0;
        }
        // In "JAN.2024" the entry with the point is found first, so the point is skipped with the
        // name and "2024" is left. A leftover point would make the rest five characters long and
        // have it refused.
        const QString r = t.mid(p + name.size());
        QString year;
        if (r.size() == 4 && phrYearInRange(phrNumber(r)))
            year = r;
        else if (r.size() == 2 && phrDigitsOnly(r))
            year = phrYear(r);
        else if (r.isEmpty() && day > 0)
            year = today().mid(6, 4);
        else
            return 0;
        if (day == 0) {
            sresult = QStringLiteral("VBMONAT") + mm + year;
            return 4;
        }
        sresult = phrTwo(day) + QLatin1Char('.') + mm + QLatin1Char('.') + year;
        return 2;
    }

    // Numbers.
    const int points = t.count(QLatin1Char('.'));
    if (points == 2) {
        const QString c = VervollstaendigeDatum(t, true);
        if (!dateOk(c))
            return 0;
        sresult = c;
        return 2;
    }
    if (points == 1) {
        const int p = t.indexOf(QLatin1Char('.')) + 1; // from 1
        const int after = t.size() - p;
        // At most two characters before the point and four after it are month and year: "5.2024"
        // gives "VBMONAT052024". An empty month reads as -1 and is refused.
        if (p >= 1 && p <= 3 && after == 4) {
            const int month = phrNumber(t.left(p - 1));
            const int year = phrNumber(t.mid(p));
            if (!phrYearInRange(year) || month < 1 || month > 12)
                return 0;
            sresult = QStringLiteral("VBMONAT") + phrTwo(month) + t.mid(p);
            return 4;
        }
        if (p >= 1 && p <= 3 && after < 5) {
            const QString c = VervollstaendigeDatum(t, true);
            if (!dateOk(c))
                return 0;
            sresult = c;
            return t == QLatin1String("1.") ? 1 : 2;
        }
        return 0;
    }
    if (points != 0)
        return 0;

    // Month and year are tried before a date. "11950" is therefore January 1950, although
    // completion would read it as 11.09.1950. "120524" fails here, as 0524 is no accepted year,
    // and goes on to the date completion at the end.
    if (phrDigitsOnly(t) && (t.size() == 6 || t.size() == 5)) {
        const int monthLen = t.size() - 4;
        const int month = phrNumber(t.left(monthLen));
        const int year = phrNumber(t.mid(monthLen));
        if (phrYearInRange(year) && month >= 1 && month <= 12) {
            sresult = QStringLiteral("VBMONAT") + phrTwo(month) + t.mid(monthLen);
            return 3;
        }
    } else if (phrDigitsOnly(t) && t.size() == 4) {
        const int first = phrNumber(t.left(2));
        const int last = phrNumber(t.mid(2));
        // The order settles what four digits mean: first a year, then day and month, then month
        // and short year. "2012" is the year and not 20 December, "1205" is 12 May, and "1230",
        // having no month 30, is December 2030.
        if (phrYearInRange(phrNumber(t))) {
            sresult = QStringLiteral("VBJAHR") + t;
            return 3;
        }
        if (first >= 1 && first <= 31 && last >= 1 && last <= 12) {
            const QString c = VervollstaendigeDatum(t, true);
            if (dateOk(c)) {
                sresult = c;
                return 1;
            }
        } else if (first >= 1 && first <= 12) {
            sresult = QStringLiteral("VBMONAT") + t.left(2) + phrYear(t.mid(2));
            return 3;
        }
    }
    const QString c = VervollstaendigeDatum(t, true);
    if (!dateOk(c))
        return 0;
    sresult = c;
    return 1;
}

// Turns a key into its first and last day, both included. A key without a branch here, such as
// AKTTAG or VORTAG, and a key whose digits do not read leave dvon and dbis as the caller set them,
// so they should be preset.
void ToDates::GetZeitraum(const QString& su, std::int32_t& dvon, std::int32_t& dbis) const
{
    const std::int32_t today = TodayUTC();
    int d, m, y;
    DateToDMY(today, d, m, y);
    auto lastOfMonth = [](int month, int year) {
        return DMYtoDate(DaysInMonth(month, year), month, year);
    };
    auto wholeMonth = [&](int month, int year) {
        // The month can come straight from the key's digits, so it is checked before it reaches
        // the calendar functions. "VBMONAT13" makes both ends invalid.
        if (month < 1 || month > 12) {
            dvon = dbis = UngueltigesDatum;
            return;
        }
        dvon = DMYtoDate(1, month, year);
        // The month's own last day: also right for December 3999, where
        // "first day + one month - one day" would leave the calendar.
        dbis = lastOfMonth(month, year);
    };

    if (su == QLatin1String("AKTWOCHE") || su == QLatin1String("VORWOCHE")) {
        const DayType w = DayOfWeek(today);
        // Weeks run from Monday to Sunday, while DayType starts with Sunday as 0. A Wednesday (3)
        // goes back two days. Sunday needs its own case, since w - 1 would be -1 and lead to the
        // following Monday.
        std::int32_t monday = w == Sunday ? today - 6 : today - (w - 1);
        if (su == QLatin1String("VORWOCHE"))
            monday -= 7;
        dvon = monday;
        dbis = monday + 6;
    } else if (su == QLatin1String("AKTMONAT")) {
        wholeMonth(m, y);
    } else if (su == QLatin1String("VORMONAT")) {
        // The calendar month before this one. A month step on the date
        // itself would spill over on the 29th to 31st (31 March less one
        // month is 2 March) and give this month again.
        wholeMonth(m == 1 ? 12 : m - 1, m == 1 ? y - 1 : y);
    } else if (su == QLatin1String("AKTJAHR")) {
        dvon = DMYtoDate(1, 1, y);
        dbis = DMYtoDate(31, 12, y);
    } else if (su == QLatin1String("VORJAHR")) {
        int pd, pm, py;
        // Only the year of the result is used, so it does not matter which day 29 February lands
        // on.
        DateToDMY(IncDate(today, 0, 0, -1), pd, pm, py);
        dvon = DMYtoDate(1, 1, py);
        dbis = DMYtoDate(31, 12, py);
    } else if (su.startsWith(QLatin1String("VBJAHR"))) {
        const QString rest = su.mid(6);
        if (!phrDigitsOnly(rest))
            return;
        // "VBJAHR" + first year, optionally + last year (characters 11-14).
        const int from = rest.size() > 4 ? phrNumber(su.mid(6, 4)) : phrNumber(rest);
        // "VBJAHR20202023" runs from 1 January 2020 to 31 December 2023. "VBJAHR2024" has only ten
        // characters, so its last year equals its first.
        const int to = su.size() >= 11 ? phrNumber(su.mid(10, 4)) : from;
        dvon = DMYtoDate(1, 1, from);
        dbis = DMYtoDate(31, 12, to);
    } else if (su.startsWith(QLatin1String("VBMONAT"))) {
        const QString mm = su.mid(7, 2);
        if (!phrDigitsOnly(mm))
            return;
        const QString yyyy = su.mid(9, 4);
        // Without a readable year, as in "VBMONAT05", the current UTC year is used.
        wholeMonth(phrNumber(mm), phrDigitsOnly(yyyy) ? phrNumber(yyyy) : y);
    }
}

} // namespace melvok
