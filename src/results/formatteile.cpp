#include "results/formatteile.h"

#include "settings/setups.h"

namespace melvok::formatteile {

QString eigenesRufzeichen() { return oSetups ? oSetups->GetGlobCall(false, false) : QString(); }

TOrtTeile zerlegeOrt(const QString& vort)
{
    const QString t = vort.trimmed();
    const qsizetype p = t.indexOf(QLatin1Char(' '));
    if (p < 0)
        return {QString(), t};
    return {t.left(p).trimmed(), t.mid(p + 1).trimmed()};
}

} // namespace melvok::formatteile
