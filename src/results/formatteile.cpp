/*
 * Turns settings, day numbers and seconds into the short fixed-width texts of the export lines,
 * and splits a place text at its first blank.
 */
#include "results/formatteile.h"

#include "core/dates/hpdates.h"
#include "settings/setups.h"

namespace melvok::formatteile {

QString eigenesRufzeichen() { return oSetups ? oSetups->GetGlobCall(false, false) : QString(); }

QString hoererKennung(const QString& logCall)
{
    const QString nr = oSetups ? oSetups->getEigDaten()->SWLNr.trimmed() : QString();
    return nr.isEmpty() ? logCall.trimmed() : nr;
}

namespace {
// Writes two digits and moves the caller's pointer on past them.
void zweiStellen(QChar*& p, int n)
{
    *p++ = QChar(u'0' + (n / 10) % 10);
    *p++ = QChar(u'0' + n % 10);
}
} // namespace

QString datumText(std::int32_t tag, char trenner, bool kurz)
{
    int d = 0, m = 0, j = 0;
    ToDates::DateToDMY(tag, d, m, j);
    // The length must equal the characters written below, as the string starts uninitialised: with
    // a separator 4+1+2+1+2 = 10, without one 8, short 6.
    QString s(kurz ? 6 : (trenner ? 10 : 8), Qt::Uninitialized);
    QChar* p = s.data();
    if (!kurz)
        zweiStellen(p, j / 100);
    zweiStellen(p, j % 100);
    if (trenner && !kurz)
        *p++ = QLatin1Char(trenner);
    zweiStellen(p, m);
    if (trenner && !kurz)
        *p++ = QLatin1Char(trenner);
    zweiStellen(p, d);
    return s;
}

QString zeitHHMM(std::int32_t sekunden)
{
    // A negative time keeps its column as four blanks; 45296 seconds give "1234", the seconds cut.
    if (sekunden < 0)
        return QStringLiteral("    ");
    QString s(4, Qt::Uninitialized);
    QChar* p = s.data();
    zweiStellen(p, (sekunden / 3600) % 100);
    zweiStellen(p, (sekunden % 3600) / 60);
    return s;
}

TOrtTeile zerlegeOrt(const QString& vort)
{
    const QString t = vort.trimmed();
    const qsizetype p = t.indexOf(QLatin1Char(' '));
    if (p < 0)
        return {QString(), t};
    return {t.left(p).trimmed(), t.mid(p + 1).trimmed()};
}

} // namespace melvok::formatteile
