#pragma once
// ToDates: day numbers, times of day, their pictures (text forms), the UTC
// clock, input completion and date phrases. One global object, oDates.
//
// A day number counts days from 1 January 1600 (day 0) in the Gregorian
// calendar; the valid range ends with 31 December 3999 (876581). A time of
// day is seconds since midnight. -1 is the bad date and the bad time.
//
// The members are defined in several files:
//   hpdates.cpp          calendar, times, sort keys, the date-time value
//   hpdateclock.cpp      the current date and time, UTC, the waits
//   hpdatepictures.cpp   pictures ("dd.mm.yyyy", "hh:mm:ss", ...)
//   hpdatecompletion.cpp completion of short date and time input
//   hpdatephrases.cpp    date phrases and periods

#include "core/dates/dateclock.h"
#include "core/text/hpstring.h"

#include <QString>
#include <cstdint>

namespace melvok {

// The bad date and the bad time.
constexpr std::int32_t UngueltigesDatum = -1;
constexpr std::int32_t UngueltigeZeit = -1;
// The last valid day number (31 December 3999).
constexpr std::int32_t LetztesDatum = 876581;
// Two-digit years below this pivot (after adding 1900) belong to 2000..2039.
constexpr int JahrhundertGrenze = 1940;

// Weekday ordinals; the weekday operations answer 7 for the bad date.
enum DayType : std::uint8_t {
    Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday
};
constexpr DayType KeinWochentag = static_cast<DayType>(7);

// The date-time value of the platform: days since 30 December 1899 with the
// part of the day as fraction (the OLE Automation date). Before 1899 the
// integer part is negative and the fraction still counts forwards from
// midnight (-1.25 is 29 December 1899, 06:00).
using TDateTime = double;

// The common pictures.
inline const QString PicDatum = QStringLiteral("dd.mm.yyyy");
inline const QString PicDatumISO = QStringLiteral("yyyy-mm-dd");
inline const QString PicDatumKurz = QStringLiteral("dd.mm.yy");
inline const QString PicZeit = QStringLiteral("hh:mm:ss");

// Capacity of a picture and of the texts made from it, in characters. The
// operations take and give QString, cut to this length; DateString is the
// record field of that capacity.
constexpr int DateStringLaenge = 40;
using DateString = hpstring<DateStringLaenge>;

// The UTC and local hour offsets the settings load and store (see
// ToDates::CurrentTimeUTC for what they still do).
// Hours to add to local time for UTC, as stored with the settings and shown
// in captions.
extern std::int32_t UTCVersatzStunden;
// Hours to add to the computer's time for the "local" time of
// CurrentTimeLocal.
extern std::int32_t LokalVersatzStunden;
// The UTC offset follows the computer's time zone.
extern bool UTCAutomatisch;

class ToDates {
public:
    ToDates();
    ToDates(const ToDates&) = delete;
    ToDates& operator=(const ToDates&) = delete;

    // When set, a running wait ends after the events pending at that moment
    // have been handled.
    bool AbbruchWaits = false;

    // --- The clock -------------------------------------------------------
    // Installs the clock every reading of "now" goes through; nullptr goes
    // back to the system clock. The caller keeps ownership.
    void setClock(const DateClock* clock);
    const DateClock& clock() const { return *m_clock; }

    // --- Calendar (hpdates.cpp) ------------------------------------------
    static bool IsLeapYear(int Year);
    static int DaysInMonth(int Month, int Year);
    static bool ValidDate(int Day, int Month, int Year);
    static std::int32_t DMYtoDate(int Day, int Month, int Year);
    static void DateToDMY(std::int32_t Julian, int& Day, int& Month, int& Year);
    static DayType DayOfWeek(std::int32_t Julian);
    static DayType DayOfWeekDMY(int Day, int Month, int Year);
    static std::int32_t IncDate(std::int32_t Julian, int Days, int Months, int Years);
    static std::int32_t IncDateWochentage(std::int32_t Julian, int Days);
    static int GetKW(std::int32_t ad);
    static int GetVJahr(std::int32_t ad);

    // --- Times of day (hpdates.cpp) --------------------------------------
    static std::int32_t HMStoTime(std::uint8_t Hours, std::uint8_t Minutes, std::uint8_t Seconds);
    static void TimeToHMS(std::int32_t T, std::uint8_t& Hours, std::uint8_t& Minutes,
                          std::uint8_t& Seconds);
    static bool ValidTime(int Hours, int Minutes, int Seconds);
    static std::int32_t IncTime(std::int32_t T, std::uint8_t Hours, std::uint8_t Minutes,
                                std::uint8_t Seconds);
    static std::int32_t DecTime(std::int32_t T, std::uint8_t Hours, std::uint8_t Minutes,
                                std::uint8_t Seconds);
    static void TimeDiff(std::int32_t Time1, std::int32_t Time2, std::uint8_t& Hours,
                         std::uint8_t& Minutes, std::uint8_t& Seconds);

    // --- The date-time value (hpdates.cpp) -------------------------------
    static void DecodeDate(TDateTime Date, std::uint16_t& Year, std::uint16_t& Month,
                           std::uint16_t& Day);
    static void DecodeTime(TDateTime Time, std::uint16_t& Hour, std::uint16_t& Min,
                           std::uint16_t& Sec, std::uint16_t& MSec);
    // The bad date (and any day number outside the calendar) gives 0.0, the
    // null date-time value; callers pass valid day numbers.
    static TDateTime DateToDateTime(std::int32_t aDate);
    static TDateTime DateUndTimeToDateTime(std::int32_t aDate, std::int32_t atime);
    static std::int32_t DateTimeToDate(TDateTime aDateTime);
    static std::int32_t DateTimeToTime(TDateTime aDateTime);
    static int DiffTimeMS(TDateTime T1, TDateTime T2);

    // --- Sort keys (hpdates.cpp) -----------------------------------------
    // Isam: four characters of codes 0..255, most significant byte first,
    // which the record driver takes as these bytes; otherwise decimal.
    static QString DateToSortString(std::int32_t Julian, bool Isam);
    static QString TimeToSortString(std::int32_t T, bool Isam);
    static QString VDefDatestringToSortString(const QString& Julian, bool Isam);
    static QString VDefTimestringToSortString(const QString& Julian, bool Isam);
    // A key that sorts the newest "dd.mm.yyyy" / "hh:mm" first.
    static QString GetDatumESC(const QString& datums, const QString& zeits);

    // --- Now (hpdateclock.cpp) -------------------------------------------
    std::int32_t Today() const;
    void GetDate(std::uint16_t& Jahr, std::uint16_t& Monat, std::uint16_t& Tag,
                 std::uint16_t& wochentag) const;
    void GetTime(std::uint16_t& H, std::uint16_t& M, std::uint16_t& S, std::uint16_t& U) const;
    QString GetTimeS() const;
    std::int32_t CurrentTime() const;
    int DiffTimeMS(std::uint16_t H, std::uint16_t M, std::uint16_t S, std::uint16_t U) const;
    TDateTime Now() const;

    // --- UTC and waits (hpdateclock.cpp) ---------------------------------
    // Minutes to add to local time for UTC, in the zone's rule in force now
    // (-60 in central European winter, -120 in summer, -330 in India).
    int getZeitZoneVersatz() const;
    bool Sommerzeit_eingestellt() const;
    std::int32_t TodayUTC() const;
    std::int32_t CurrentTimeUTC() const;
    std::int32_t CurrentTimeLocal() const;
    void waitms(std::int64_t Milliseconds);
    void waitms2(std::int32_t Milliseconds);

    // --- Pictures (hpdatepictures.cpp) -----------------------------------
    static QString DMYtoDateString(const QString& Picture, int Day, int Month, int Year);
    static QString DateToDateString(std::int32_t Julian, const QString& Picture);
    QString TodayString(const QString& Picture) const;
    QString TodayStringUTC(const QString& Picture) const;
    static bool DateStringToDMY(const QString& Picture, const QString& S, int& D, int& M,
                                int& Y);
    static std::int32_t DateStringToDate(const QString& S, const QString& Picture);
    static QString TimeToTimeString(std::int32_t T, const QString& Picture);
    static QString TimeToAmPmString(const QString& Picture, std::int32_t T);
    QString CurrentTimeString(const QString& Picture) const;
    QString CurrentTimeStringUTC(const QString& Picture) const;
    QString CurrentTimeStringLocal(const QString& Picture) const;
    static std::int32_t TimeStringToTime(const QString& S, const QString& Picture);
    static QString DMY2YMD(const QString& d);
    static QString YMD2DMY(const QString& d);
    static QString H_M2HM(const QString& t);
    static QString DatumDeutsch(const QString& s) { return s; }
    static QString DatumConvert(const QString& s) { return s; }

    // --- Input completion (hpdatecompletion.cpp) -------------------------
    // A text that completion leaves as it is (a full date, a time of five
    // characters, no commas and no blanks at the ends) is handed back
    // without the rules' copies; the ...Allgemein forms always run them.
    QString VervollstaendigeDatum(const QString& leer, bool mitFragezeichen) const;
    static QString VervollstaendigeUhrzeit(const QString& leer);
    QString VervollstaendigeDatumAllgemein(const QString& leer, bool mitFragezeichen) const;
    static QString VervollstaendigeUhrzeitAllgemein(const QString& leer);

    // --- Date phrases and periods (hpdatephrases.cpp) --------------------
    // Class 0 (no date phrase) .. 4; for 1..4 sresult holds the normalised
    // text, for 0 it is left alone.
    std::uint8_t strTest(const QString& s, QString& sresult) const;
    void GetZeitraum(const QString& su, std::int32_t& dvon, std::int32_t& dbis) const;

private:
    SystemDateClock m_systemClock;
    const DateClock* m_clock;
};

extern ToDates* oDates;

} // namespace melvok
