#pragma once
// Routines of the log window that need no window: the rolling protocol's
// kept lines, the entry row's call, the frequency check of a contest, the
// youth DOK form and the length of a mode.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace melvok {

class TContLogAlle;
class TdbContest;

// The lines of the rolling protocol at pfad that a log window keeps: those
// whose QSO_DATE is later than heute (a local day number) minus 7, in file
// order; a line without a readable date is dropped. An absent file gives
// no lines. The file is not written.
QStringList schneideProtokoll(const QString& pfad, std::int32_t heute);

// The call as the entry row stores it: control characters and blanks at
// both ends go first; then "-" becomes "/"; each blank left becomes "/", or
// goes when the call holds a "/" already; a "#" at the end becomes "/p".
QString normalisiereEingabeCall(QString s);

// Whether frequency f (MHz, single precision) may be used in contest typ on
// band in mode (only "CW" and "SSB" are told apart).
bool frequenzImContestBereich(char16_t typ, const QString& mode, char band, float f);

// A "J" and a digit: the youth DOK form, not a DOK of the station worked.
inline bool istJugendDOK(const QString& dok)
{
    return dok.size() == 3 && dok[0] == QLatin1Char('J') && dok[1].isDigit();
}

// The fault the entry row and the change dialog name for the received value
// wert (trimmed, in capitals) of exchange kind art of a QSO with call:
// "Fehler bei Locator-Angabe" for a locator kind whose value is no locator,
// "Fehler bei DOK-Angabe" for the youth DOK form of a German station (a row
// without a call yet is judged as one); else empty, also for an empty wert.
QString empfangsWertFehler(std::int32_t art, const QString& wert, const QString& call, TContLogAlle* regeln,
                           TdbContest* kopf);

// Characters of a QSO's mode (the fixed record's field).
constexpr int kModeLaenge = 6;

} // namespace melvok
