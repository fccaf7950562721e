#pragma once
// Small texts the export formats share: fixed-width fields, the split
// of a stored report field into report and exchange, and the checks the
// formats make on them.

#include "core/text/zeichen.h"

#include <QString>

#include <cstdint>

namespace melvok::formatteile {

// The text cut to n characters or filled with blanks on the right to n.
inline QString pad(const QString& s, int n)
{
    return s.size() > n ? s.left(n) : s.leftJustified(n, QLatin1Char(' '));
}

// Blanks on the left up to n characters; a longer number stays whole.
inline QString rechts(qint64 zahl, int n) { return QString::number(zahl).rightJustified(n, QLatin1Char(' ')); }

// An exchange the Christmas contests leave out of the line: a blank one or a
// plain serial number. Here an empty exchange counts too.
inline bool leerOderZiffern(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() || zeichen::nurZiffern(t);
}

// A stored report field split: report = characters 1-3, exchange =
// characters 4-20.
struct TRapportTeile {
    QString rapport;
    QString austausch;
};
inline TRapportTeile zerlegeRapport(const QString& feld) { return {feld.left(3), feld.mid(3, 17)}; }

// The slashed zero operators type becomes a plain zero in every export line.
inline QString ohneNullStrich(QString s) { return s.replace(QChar(0x00D8), QLatin1Char('0')); }

// A day number as "yyyy-mm-dd" (trenner '-'), "yyyymmdd" (trenner 0) or,
// with kurz, "yymmdd"; a time of day as "hhmm". Written directly: a list of
// 100k QSOs formats them 100k times.
QString datumText(std::int32_t tag, char trenner, bool kurz = false);
QString zeitHHMM(std::int32_t sekunden);

// The own callsign of the settings (as stored, without blanks).
QString eigenesRufzeichen();

// The name a listener log goes by in its files: the settings' listener
// number, or the log's own call (trimmed) where the operator set none, so
// that no file names nobody.
QString hoererKennung(const QString& logCall);

// The text before the first blank and after it, each trimmed; a text without
// a blank is all "nach" and an empty "vor".
struct TOrtTeile {
    QString plz;
    QString ort;
};
TOrtTeile zerlegeOrt(const QString& vort);

} // namespace melvok::formatteile
