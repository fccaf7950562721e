#pragma once
// The stations of a generated Bayern-Ost-Contest log: their calls, the DOK
// a German one sends and the locator of a 2 m station, drawn from n alone,
// so every benchmark of the edition's contest works the same log.
#include <QChar>
#include <QLatin1Char>
#include <QString>

namespace melvok {

// A German call for each n (six prefixes, a digit, three letters: a million
// calls); every 25th a foreign one, which sends no DOK.
inline QString benchBocCall(int n)
{
    QString s;
    for (int k = n / 60, i = 0; i < 3; ++i, k /= 26)
        s.prepend(QChar(u'A' + k % 26));
    if (n % 25 == 24)
        return QStringLiteral("OE") + QString::number(n / 6 % 10) + s;
    static const char* const vorsatz[] = {"DL", "DK", "DJ", "DF", "DO", "DB"};
    return QString::fromLatin1(vorsatz[n % 6]) + QString::number(n / 6 % 10) + s;
}

// The DOK a German call sends: some 700 DOKs of every district, one in
// eight of district U (the contest's own, which counts less).
inline QString benchBocDok(int n)
{
    static const char distrikte[] = "ABCDEFGHIKLMNOPRSTVWXYZ";
    const char d = n % 8 == 0 ? 'U' : distrikte[n / 8 % 23];
    return QString(QLatin1Char(d)) + QStringLiteral("%1").arg(n / 184 % 30 + 1, 2, 10, QLatin1Char('0'));
}

// The locator of a 2 m station: six characters, some 400 squares around
// the contest's area.
inline QString benchBocLoc(int n)
{
    const int q = n % 397;
    return QStringLiteral("J%1%2%3%4%5")
        .arg(QChar(u'N' + q % 2))
        .arg(q / 2 % 10)
        .arg(q / 20 % 10)
        .arg(QChar(u'A' + n % 24))
        .arg(QChar(u'A' + n / 24 % 24));
}

} // namespace melvok
