// Pictures: short texts in which letters stand for the fields of a date or a
// time ("dd.mm.yyyy", "hh:mm:ss") and every other character is copied. The
// same picture writes and reads.
#include "core/dates/hpdates.h"

#include <array>

namespace melvok {

namespace {

const std::array<const char*, 12> kPicMonthNames = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};
const std::array<const char*, 7> kPicDayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

QString picCut(const QString& s)
{
    return s.left(DateStringLaenge);
}

// The run of letters of either case that starts at p (none for p < 0).
bool picRunAt(const QString& pic, QChar lower, int p, int& start, int& len)
{
    if (p < 0)
        return false;
    int e = p + 1;
    while (e < pic.size() && pic[e].toLower() == lower)
        ++e;
    start = p;
    len = e - p;
    return true;
}

// The field run a value is written into: it starts at the first lower-case
// letter, or the first upper-case one when the picture has none, and goes
// on over the directly following letters of either case.
bool picRunForWriting(const QString& pic, char16_t letter, int& start, int& len)
{
    const QChar lower(letter);
    int p = pic.indexOf(lower, 0, Qt::CaseSensitive);
    if (p < 0)
        p = pic.indexOf(lower.toUpper(), 0, Qt::CaseSensitive);
    return picRunAt(pic, lower, p, start, len);
}

// The field run a value is read from: from the first letter of either case.
bool picRunForReading(const QString& pic, char16_t letter, int& start, int& len)
{
    const QChar lower(letter);
    return picRunAt(pic, lower, int(pic.indexOf(lower, 0, Qt::CaseInsensitive)), start, len);
}

// A digit field: the last digits of the value, filled on the left with
// zeros under a lower-case letter and with blanks under an upper-case one.
void picPutDigits(QString& pic, char16_t letter, int value)
{
    int start, len;
    if (!picRunForWriting(pic, letter, start, len))
        return;
    const QString text = QString::number(value).rightJustified(DateStringLaenge, QLatin1Char(' '));
    int j = text.size() - 1;
    for (int i = start + len - 1; i >= start; --i, --j) {
        const QChar c = j >= 0 ? text[j] : QLatin1Char(' ');
        if (c == QLatin1Char(' '))
            pic[i] = pic[i].isLower() ? QLatin1Char('0') : QLatin1Char(' ');
        else
            pic[i] = c;
    }
}

// A name field: the name cut or blank-filled to the run, in upper case
// where the picture letter is upper-case.
void picPutName(QString& pic, char16_t letter, const QString& name)
{
    int start, len;
    if (!picRunForWriting(pic, letter, start, len))
        return;
    const QString text = name.left(len).leftJustified(len, QLatin1Char(' '));
    for (int k = 0; k < len; ++k) {
        const int i = start + k;
        pic[i] = pic[i].isUpper() ? text[k].toUpper() : text[k];
    }
}

QString picMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(kPicMonthNames[month - 1]) : QString();
}

QString picDayName(int day)
{
    return day >= 0 && day <= 6 ? QString::fromLatin1(kPicDayNames[day]) : QString();
}

void picBlankLetters(QString& pic, const char* letters)
{
    for (QChar& c : pic) {
        const QChar lower = c.toLower();
        for (const char* l = letters; *l; ++l)
            if (lower == QLatin1Char(*l))
                c = QLatin1Char(' ');
    }
}

// A decimal whole number with an optional sign; false for anything else.
bool picReadWhole(const QString& s, int& value)
{
    int i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= s.size())
        return false;
    qint64 v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        if (v > INT32_MAX)
            return false;
    }
    value = static_cast<int>(negative ? -v : v);
    return true;
}

// Reads one field. The default stands when the picture has no such field
// or the text does not have the picture's length; -1 marks a field that is
// there but does not read.
int picReadField(const QString& pic, const QString& s, char16_t letter, int dflt)
{
    int start, len;
    if (!picRunForReading(pic, letter, start, len) || s.size() != pic.size())
        return dflt;
    QString collected;
    for (int i = start; i < start + len; ++i)
        if (s[i] != QLatin1Char(' '))
            collected += s[i];
    collected = collected.trimmed();
    if (collected.isEmpty())
        return -1;
    if (letter == u'n') {
        const QString want = collected.toUpper().leftJustified(len, QLatin1Char(' '));
        for (int m = 1; m <= 12; ++m) {
            const QString name =
                picMonthName(m).toUpper().left(len).leftJustified(len, QLatin1Char(' '));
            if (name == want)
                return m;
        }
        return -1;
    }
    int value;
    return picReadWhole(collected, value) ? value : -1;
}

} // namespace

QString ToDates::DMYtoDateString(const QString& Picture, int Day, int Month, int Year)
{
    int year = Year;
    if (year >= 0 && year < 100) {
        year += 1900;
        if (year < JahrhundertGrenze)
            year += 100;
    }
    const DayType weekday = DayOfWeekDMY(Day, Month, year);
    QString pic = picCut(Picture);
    picPutDigits(pic, u'm', Month);
    picPutDigits(pic, u'd', Day);
    picPutDigits(pic, u'y', year);
    picPutName(pic, u'n', picMonthName(Month));
    picPutName(pic, u'w', picDayName(weekday));
    return pic;
}

QString ToDates::DateToDateString(std::int32_t Julian, const QString& Picture)
{
    if (Julian < 0) {
        QString pic = picCut(Picture);
        picBlankLetters(pic, "dmynw");
        return pic;
    }
    int d, m, y;
    DateToDMY(Julian, d, m, y);
    return DMYtoDateString(Picture, d, m, y);
}

QString ToDates::TodayString(const QString& Picture) const
{
    return DateToDateString(Today(), Picture);
}

QString ToDates::TodayStringUTC(const QString& Picture) const
{
    return DateToDateString(TodayUTC(), Picture);
}

bool ToDates::DateStringToDMY(const QString& Picture, const QString& S, int& D, int& M, int& Y)
{
    // Nothing presets a month or a year for pictures without those fields.
    constexpr int kVorgabeMonat = 0;
    constexpr int kVorgabeJahr = 0;
    const QString pic = picCut(Picture);
    const QString s = picCut(S);
    M = picReadField(pic, s, u'n', 0);
    if (M == 0)
        M = picReadField(pic, s, u'm', kVorgabeMonat);
    D = picReadField(pic, s, u'd', 1);
    Y = picReadField(pic, s, u'y', kVorgabeJahr);
    return ValidDate(D, M, Y);
}

std::int32_t ToDates::DateStringToDate(const QString& S, const QString& Picture)
{
    QString pic = Picture;
    // A stored ISO date reads under the German picture as well.
    if (pic == PicDatum && S.size() == 10 && S[4] == QLatin1Char('-') && S[7] == QLatin1Char('-'))
        pic = PicDatumISO;
    int d, m, y;
    if (!DateStringToDMY(pic, S, d, m, y))
        return UngueltigesDatum;
    return DMYtoDate(d, m, y);
}

QString ToDates::TimeToTimeString(std::int32_t T, const QString& Picture)
{
    QString pic = picCut(Picture);
    std::uint8_t h8, m8, s8;
    TimeToHMS(T, h8, m8, s8);
    int hours = h8;
    int ePos = -1;
    const int tPos = pic.indexOf(QLatin1Char('t'), 0, Qt::CaseSensitive);
    if (tPos >= 0) {
        pic[tPos] = hours < 12 ? QLatin1Char('a') : QLatin1Char('p');
        ePos = pic.indexOf(QLatin1Char('e'), 0, Qt::CaseSensitive);
        if (hours == 0)
            hours = 12;
        else if (hours > 12)
            hours -= 12;
    }
    if (T < 0) {
        picBlankLetters(pic, "hms");
    } else {
        picPutDigits(pic, u'h', hours);
        picPutDigits(pic, u'm', m8);
        picPutDigits(pic, u's', s8);
    }
    if (ePos >= 0)
        pic[ePos] = QLatin1Char('m');
    return pic;
}

QString ToDates::TimeToAmPmString(const QString& Picture, std::int32_t T)
{
    const QString pic = picCut(Picture);
    QString withMarker = pic;
    if (!withMarker.contains(QLatin1Char('t'), Qt::CaseSensitive))
        withMarker += QLatin1Char('t');
    return TimeToTimeString(T, withMarker).left(pic.size());
}

QString ToDates::CurrentTimeString(const QString& Picture) const
{
    return TimeToTimeString(CurrentTime(), Picture);
}

QString ToDates::CurrentTimeStringUTC(const QString& Picture) const
{
    return TimeToTimeString(CurrentTimeUTC(), Picture);
}

QString ToDates::CurrentTimeStringLocal(const QString& Picture) const
{
    return TimeToTimeString(CurrentTimeLocal(), Picture);
}

std::int32_t ToDates::TimeStringToTime(const QString& S, const QString& Picture)
{
    QString pic = picCut(Picture);
    QString s = picCut(S);
    // Short input for the common pictures: the seconds default to 00, and
    // seconds typed beyond a picture without them are not read.
    if (pic == QLatin1String("hh:mm:ss") && s.size() == 5)
        s += QLatin1String(":00");
    else if (pic == QLatin1String("hhmmss") && s.size() == 4)
        s += QLatin1String("00");
    else if (pic == QLatin1String("hh:mm") && s.size() == 8)
        pic += QLatin1String(":00");
    else if (pic == QLatin1String("hhmm") && s.size() == 6)
        pic += QLatin1String("00");

    int h = picReadField(pic, s, u'h', 0);
    const int m = picReadField(pic, s, u'm', 0);
    const int sec = picReadField(pic, s, u's', 0);
    if (h == -1 || m == -1 || sec == -1)
        return UngueltigeZeit;

    auto charAt = [&s](int pos) {
        return pos >= 0 && pos < s.size() ? s[pos].toUpper() : QChar(0);
    };
    const int tPos = pic.indexOf(QLatin1Char('t'), 0, Qt::CaseSensitive);
    if (tPos >= 0) {
        const QChar c = charAt(tPos);
        if (c == QLatin1Char(' ') || c == QLatin1Char('A')) {
            if (h == 12)
                h = 0;
            else if (h == 0 || h > 12)
                return UngueltigeZeit;
        } else if (c == QLatin1Char('P')) {
            if (h > 12)
                return UngueltigeZeit;
            if (h < 12)
                h += 12;
        } else {
            return UngueltigeZeit;
        }
    }
    const int ePos = pic.indexOf(QLatin1Char('e'), 0, Qt::CaseSensitive);
    if (ePos >= 0) {
        const QChar c = charAt(ePos);
        if (c != QLatin1Char(' ') && c != QLatin1Char('M'))
            return UngueltigeZeit;
    }
    if (!ValidTime(h, m, sec))
        return UngueltigeZeit;
    return HMStoTime(static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(m),
                     static_cast<std::uint8_t>(sec));
}

QString ToDates::DMY2YMD(const QString& d)
{
    return d.mid(6, 4) + d.mid(3, 2) + d.mid(0, 2);
}

QString ToDates::YMD2DMY(const QString& d)
{
    return d.mid(6, 2) + QLatin1Char('.') + d.mid(4, 2) + QLatin1Char('.') + d.mid(0, 4);
}

QString ToDates::H_M2HM(const QString& t)
{
    return t.mid(0, 2) + t.mid(3, 2);
}

} // namespace melvok
