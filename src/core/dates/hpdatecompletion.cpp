// Completion of short date and time input ("5", "1.5", "120524", "1230").
#include "core/dates/hpdates.h"

#include <optional>

namespace melvok {

namespace {

// Today's parts, read from the clock only when a rule needs them, so a
// complete date never touches the clock.
class ComplToday {
public:
    ComplToday(const ToDates& dates, bool mitFragezeichen)
        : m_dates(dates), m_frage(mitFragezeichen) {}

    QString D() { return utc().mid(0, 2); }
    QString M() { return m_frage ? QStringLiteral("??") : utc().mid(3, 2); }
    QString Y() { return m_frage ? QStringLiteral("????") : utc().mid(6, 4); }
    // The century: the first two digits of the local year.
    QString C() { return local().mid(6, 2); }
    // The third digit of the local year.
    QString Y3() { return local().mid(8, 1); }

private:
    const QString& utc()
    {
        if (!m_utc)
            m_utc = m_dates.TodayStringUTC(PicDatum);
        return *m_utc;
    }
    const QString& local()
    {
        if (!m_local)
            m_local = m_dates.TodayString(PicDatum);
        return *m_local;
    }

    const ToDates& m_dates;
    bool m_frage;
    std::optional<QString> m_utc;
    std::optional<QString> m_local;
};

// No comma to turn into a point and no blank at either end to trim: the
// rules then see the text itself.
bool ohneKommaUndRandBlanks(const QString& s)
{
    if (s.isEmpty())
        return true;
    if (s.front().isSpace() || s.back().isSpace())
        return false;
    for (const QChar c : s)
        if (c == u',')
            return false;
    return true;
}

} // namespace

QString ToDates::VervollstaendigeDatum(const QString& leer, bool mitFragezeichen) const
{
    // Ten characters as they stand meet no rule (each rule lengthens a
    // shorter text), so they need neither today's date nor a copy.
    if (leer.size() == 10 && ohneKommaUndRandBlanks(leer))
        return leer;
    return VervollstaendigeDatumAllgemein(leer, mitFragezeichen);
}

QString ToDates::VervollstaendigeDatumAllgemein(const QString& leer, bool mitFragezeichen) const
{
    if (leer.size() > 10)
        return leer;
    QString s = leer;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    s = s.trimmed();

    ComplToday today(*this, mitFragezeichen);
    const QChar dot = QLatin1Char('.');
    // Characters by position from 1, as the rules are written; a position
    // past the end reads as NUL.
    auto c = [&s](int i) { return i >= 1 && i <= s.size() ? s[i - 1] : QChar(0); };
    auto sub = [&s](int from, int to) { return s.mid(from - 1, to - from + 1); };
    auto upTo4 = [](QChar ch) { return ch <= QLatin1Char('4'); };
    auto century = [&](QChar ch) { return upTo4(ch) ? today.C() : QStringLiteral("19"); };

    // Each length is handled in turn on what the shorter lengths left; only
    // the 5-character rules can leave a text (of 6) for a later rule.
    if (s.size() == 1) {
        if (s == QLatin1String("0"))
            s = today.D() + dot + today.M() + dot + today.Y();
        else
            s = QLatin1Char('0') + s + dot + today.M() + dot + today.Y();
    }
    if (s.size() == 2) {
        const QChar s1 = c(1), s2 = c(2);
        if (s1 == QLatin1Char('1') || s1 == QLatin1Char('2') || s1 == QLatin1Char('3')) {
            if (s2 == dot)
                s = QLatin1Char('0') + QString(s1) + dot + today.M() + dot + today.Y();
            else
                s = s + dot + today.M() + dot + today.Y();
        } else if (s1 == QLatin1Char('0')) {
            if (s2 == QLatin1Char('0'))
                s = today.D() + dot + today.M() + dot + today.Y();
            else
                s = s + dot + today.M() + dot + today.Y();
        } else {
            s = QLatin1Char('0') + QString(s1) + QLatin1String(".0") + s2 + dot + today.Y();
        }
    }
    if (s.size() == 3) {
        const bool point = s.contains(dot);
        if (point && c(3) != dot)
            s = QLatin1Char('0') + QString(c(1)) + QLatin1String(".0") + c(3) + dot + today.Y();
        else if (point)
            s = sub(1, 2) + QLatin1String(".01.") + today.Y();
        else if (c(3) != QLatin1Char('0'))
            s = sub(1, 2) + QLatin1String(".0") + c(3) + dot + today.Y();
        else
            s = sub(1, 2) + QLatin1String(".01.") + today.Y();
    }
    if (s.size() == 4) {
        const int p = s.indexOf(dot) + 1;
        if (p == 2)
            s = QLatin1Char('0') + QString(c(1)) + dot + sub(3, 4) + dot + today.Y();
        else if (p > 0 && c(4) != QLatin1Char('0'))
            s = sub(1, 2) + QLatin1String(".0") + c(4) + dot + today.Y();
        else if (p > 0)
            s = sub(1, 2) + QLatin1String(".01.") + today.Y();
        else
            s = sub(1, 2) + dot + sub(3, 4) + dot + today.Y();
    }
    if (s.size() == 5) {
        const bool point = s.contains(dot);
        if (c(2) == dot && c(5) == dot)
            s = QLatin1Char('0') + s;
        else if (c(3) == dot && c(5) == dot)
            s = sub(1, 3) + QLatin1Char('0') + sub(4, 5);
        else if (!point)
            s = sub(1, 2) + QLatin1String(".0") + c(3) + dot + century(c(4)) + sub(4, 5);
        else
            s = s + dot + today.Y();
    }
    if (s.size() == 6) {
        const int p = s.indexOf(dot) + 1;
        if (p == 3)
            s = s + today.Y();
        else if (p == 2)
            s = QLatin1Char('0') + sub(1, 2) + QLatin1Char('0') + sub(3, 4) + century(c(5))
                + sub(5, 6);
        else
            s = sub(1, 2) + dot + sub(3, 4) + dot + century(c(5)) + sub(5, 6);
    }
    if (s.size() == 7) {
        const int p = s.indexOf(dot) + 1;
        if (p == 3 && c(6) == dot)
            s = sub(1, 6) + today.Y();
        else if (p == 3)
            s = sub(1, 3) + QLatin1Char('0') + sub(4, 5) + century(c(6)) + sub(6, 7);
        else if (p == 2)
            s = QLatin1Char('0') + sub(1, 5) + century(c(6)) + sub(6, 7);
        else if (p == 0)
            s = sub(1, 2) + dot + sub(3, 4) + dot + sub(5, 7) + today.Y3();
        // a first point elsewhere: left as it is
    }
    if (s.size() == 8) {
        const int p = s.indexOf(dot) + 1;
        if (p == 0)
            s = sub(1, 2) + dot + sub(3, 4) + dot + sub(5, 8);
        else if (p == 2)
            s = QLatin1Char('0') + sub(1, 2) + QLatin1Char('0') + sub(3, 8);
        else
            s = sub(1, 6) + century(c(7)) + sub(7, 8);
    }
    if (s.size() == 9) {
        if (s.indexOf(dot) + 1 == 2)
            s = QLatin1Char('0') + s;
        if (c(5) == dot)
            s = sub(1, 3) + QLatin1Char('0') + sub(4, 9);
    }
    return s;
}

QString ToDates::VervollstaendigeUhrzeit(const QString& leer)
{
    // Only texts of three or four characters are completed.
    if (leer.size() != 3 && leer.size() != 4 && ohneKommaUndRandBlanks(leer))
        return leer;
    return VervollstaendigeUhrzeitAllgemein(leer);
}

QString ToDates::VervollstaendigeUhrzeitAllgemein(const QString& leer)
{
    QString s = leer.trimmed();
    if (s.size() > 10)
        return leer;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const QChar colon = QLatin1Char(':');
    if (s.size() == 4) {
        if (!s.contains(colon) && !s.contains(QLatin1Char('.')))
            s = s.mid(0, 2) + colon + s.mid(2, 2);
        else
            s = QLatin1Char('0') + s.mid(0, 1) + colon + s.mid(2, 2);
    }
    if (s.size() == 3 && !s.contains(colon))
        s = QLatin1Char('0') + s.mid(0, 1) + colon + s.mid(1, 2);
    return s;
}

} // namespace melvok
