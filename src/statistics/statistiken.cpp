/*
 * Translates kinds of statistics into code characters and period names into indexes and back, all
 * from constant tables. A set is first reduced to one kind by walking the priority table, and that
 * kind then indexes the character table. The object's own state is what a previous run left
 * behind, and the two reset methods clear parts of it.
 */
#include "statistics/statistiken.h"

#include <array>

namespace melvok {

ToStatistiken* oStatistiken = nullptr;

namespace {

// The order in which a set's kinds are tested.
constexpr std::array<enumStatTyp, 25> kStatPrioritaet = {
    stDXCC, stDOK, stLoc6, stLog1, stLog2, stCont, stLog3, stWAE, stLog4, stLoc2, stLog5, stIOTA, stLog6,
    stLog7, stLog8, stLog9, stLog10, stLDK, stLoc4, stState, stITU, stCQ, stCounty, stSpecial, stCall,
};

// Code character of each kind in the order of enumStatTyp; 0 for none.
constexpr std::array<char, kStatTypAnzahl> kStatZeichen = {
    'X', 'O', 'Y', 'S', 'I', 'G', 'M', 'K', 'W', 'E', 'C', 'Z', 'L', 'U',   // stDXCC .. stITU
    'A', 'B', 'D', 'F', 'H', 'J',                                           // stLog1 .. stLog6
    0, 0, 0, 0,                                                             // lists, overview, Europe
    '7', '8', '9', '1',                                                     // stLog7 .. stLog10
    '2', 0,                                                                 // stCall, stNone
};

const std::array<QString, 6>& zeitraumNamen()
{
    static const std::array<QString, 6> namen = {
        QStringLiteral("Stunden"), QStringLiteral("Tage"), QStringLiteral("Wochen"),
        QStringLiteral("Monate"), QStringLiteral("Vierteljahre"), QStringLiteral("Jahre"),
    };
    return namen;
}

} // namespace

ToStatistiken::ToStatistiken() = default;
ToStatistiken::~ToStatistiken() = default;

enumStatTyp ToStatistiken::GetStatTypFromSet(enumsetStatTyp was) const
{
    // Example: a set of stCall and stDOK gives stDOK, because stDOK stands second in the table and
    // stCall last.
    for (const enumStatTyp a : kStatPrioritaet)
        if (was.enthaelt(a))
            return a;
    return stDXCC;
}

QChar ToStatistiken::GetStatChar(enumStatTyp was) const
{
    return was < kStatTypAnzahl ? QChar(char16_t(kStatZeichen[was])) : QChar(char16_t(0));
}

QChar ToStatistiken::GetStatChar(enumsetStatTyp was) const { return GetStatChar(GetStatTypFromSet(was)); }

QString ToStatistiken::GetStatString(enumsetStatTyp was, std::uint8_t typ) const
{
    (void)was;
    (void)typ;
    return {};
}

int ToStatistiken::Zeitraum2i(const QString& s) const
{
    // "Wochentage" and "Tage" both give 1, so the index alone cannot tell them apart; i2Zeitraum
    // needs ZR for that.
    if (s == QLatin1String("Wochentage"))
        return 1;
    const auto& namen = zeitraumNamen();
    // "Jahre", the sixth name, is not compared: it ends at the same 5 as an unknown text.
    for (int i = 0; i < 5; ++i)
        if (s == namen[i])
            return i;
    return 5;
}

QString ToStatistiken::i2Zeitraum(std::int32_t i, bool ZR) const
{
    if (i == 1 && ZR)
        return QStringLiteral("Wochentage");
    if (i < 0 || i > 4)
        return zeitraumNamen()[5];
    return zeitraumNamen()[i];
}

void ToStatistiken::LoescheKummulativ()
{
    // The fields that hold the previous selection, such as altwas and altsuchbaender, keep their
    // values.
    tsaltwert_conf.reset();
    tsaltwert_wkd.reset();
    Datumalt_wkd = 0;
    Datumalt_conf = 0;
}

void ToStatistiken::ResetReportStat() { tsergebnisreportstat.reset(); }

} // namespace melvok
