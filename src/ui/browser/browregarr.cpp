/*
 * Collects a list's key, view and column widths into its layout record and prints that record as
 * one line of text. browRegArrFuellen writes just the fields its source supplies and leaves the
 * others as they were, so the text can still carry widths from an earlier call.
 */
#include "ui/browser/browregarr.h"

#include "ui/browser/hpbrow.h"

#include <cmath>

namespace melvok {

int browRegArrBreite(int breite, double fontSkal, double fScale)
{
    const double teiler = fontSkal * fScale;
    // A font factor or zoom of zero returns the width unscaled instead of dividing by zero.
    if (teiler == 0.0)
        return breite;
    // nearbyint rounds halves to even in the default rounding mode.
    return int(std::nearbyint(double(breite) / teiler));
}

void browRegArrFuellen(TRegArr& r, const TRegArrQuelle& q)
{
    r.aktKey = std::uint8_t(q.keyNr & 0xFF);
    r.aktAnsicht = std::uint8_t(q.ansicht);
    if (q.ansicht == 1 && q.kurzMitSpalte)
        r.KurzBreite = q.kurzBreite;
    if (q.ansicht != 0 || !q.spaltenErfassen || !q.spaltenBreite)
        return;
    if (q.keyNr < 1 || q.keyNr > kRegArrKeys)
        return;
    auto& z = r.Spalten[std::size_t(q.keyNr)];
    for (int i = 0; i < 50; ++i)
        z[std::size_t(i)] = browRegArrBreite(q.spaltenBreite(i), q.fontSkal, q.fScale);
}

QString browRegArrText(const TRegArr& r, bool ohneSpalten)
{
    QString s = QString::number(r.aktKey) + QLatin1Char('-') + QString::number(r.aktAnsicht) + QLatin1Char('-')
                + QString::number(r.KurzBreite) + QLatin1Char('-');
    if (ohneSpalten)
        return s;
    for (int k = 1; k <= 50; ++k) {
        const auto& z = r.Spalten[std::size_t(k)];
        int j = -1;
        for (int i = 0; i < int(z.size()); ++i)
            if (z[std::size_t(i)] != 0)
                j = i;
        // Zeros before the last used column are written too, so that a width's place tells its
        // column: 80, 0, 60 and then zeros become "80-0-60-:-".
        for (int i = 0; i <= j; ++i)
            s += QString::number(z[std::size_t(i)]) + QLatin1Char('-');
        s += QStringLiteral(":-");
    }
    return s;
}

QString browRegArrZeile(int browID, double fScale, const TRegArr& r, bool ohneSpalten)
{
    return QStringLiteral("InReg Liste") + QString::number(browID) + QStringLiteral(":FS(")
           + QString::number(fScale, 'f', 0) + QLatin1Char(')') + browRegArrText(r, ohneSpalten);
}

} // namespace melvok
