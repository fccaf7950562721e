#pragma once
// What the club contest definitions share (telegraphy clubs, AGCW and QRP,
// member numbers, DOK clubs, YL and QSO parties): the year suffix, result
// file names, the own first name and number, the parts of a received
// exchange. The club stations that the points rules score higher are the
// operator's lists in contest/clubstationen.h.

#include "contest/definitions/clubstationen.h"
#include "contest/definitions/contestcodes.h"
#include "contest/definitions/contesttype.h"
#include "contest/rules/contlogregeln.h"
#include "core/dates/hpdates.h"

#include <QString>

#include <cstdint>
#include <span>

namespace melvok::clubcontest {

// Today's year ("yyyy"); the result file names of the telegraphy parties
// carry it whatever the log's start day.
inline QString clubHeuteJahr() { return oDates ? oDates->TodayString(QStringLiteral("yyyy")) : QString(); }

// prefix + today's year + "-" + own call ("BUG2025-Q1XYZ").
inline QString clubErgebnisDatei(const TContestBlockKontext& k, const char* prefix)
{
    return QString::fromLatin1(prefix) + clubHeuteJahr() + QLatin1Char('-') + k.eigCall.trimmed();
}

// The own call as a file name: trimmed, "/", "\" and ":" replaced by "_".
inline QString clubCallAlsDateiname(const QString& call)
{
    QString s = call.trimmed();
    for (QChar& c : s)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            c = QLatin1Char('_');
    return s;
}

// The own name up to its first blank (the whole name when it has none).
inline QString clubVorname(const QString& name)
{
    const qsizetype p = name.indexOf(QLatin1Char(' '));
    return p < 0 ? name : name.left(p);
}

// The header's ODX in decimal when it is above 0, else the fallback.
inline QString clubODXoder(const TContestBlockKontext& k, const QString& sonst = {})
{
    return k.kopf.ODX > 0 ? k.odxText() : sonst;
}

// "XX" when the header's ODX is -1, else ODX with at least two digits
// (leading zeros, no sign). A number wider than two digits is sent whole:
// the fixed-width picture would turn it into "**".
inline QString clubJahreOderXX(const TContestBlockKontext& k)
{
    if (k.kopf.ODX == -1)
        return QStringLiteral("XX");
    const std::int64_t betrag = k.kopf.ODX < 0 ? -std::int64_t(k.kopf.ODX) : std::int64_t(k.kopf.ODX);
    return QString::number(betrag).rightJustified(2, QLatin1Char('0'));
}

// The four parts of a received exchange: report, second, third, fourth.
struct ClubRST {
    QString rst, zweit, dritt, viert;
    explicit ClubRST(const QString& s) { contlogZerlegeRST(s, rst, zweit, dritt, viert); }
};

// The text from position 4 of the received exchange (after the report),
// at most n characters.
inline QString clubNachRST(const QString& rstr, int n) { return rstr.mid(3, n); }

// Fills a 1-based list of texts from entry 1; the rest stays as it is.
inline void clubTexteSetzen(TDOKArray& a, std::span<const char* const> liste)
{
    int i = 1;
    for (const char* s : liste)
        a[i++] = s;
}

} // namespace melvok::clubcontest
