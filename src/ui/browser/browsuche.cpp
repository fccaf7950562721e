/*
 * Turns typed text into a search delay, a key range or a position in a table. The first functions
 * are pure. browSuchfeldSatz moves the driver it is given and uses browSuchtextGleich to judge the
 * key it landed on.
 */
#include "ui/browser/browsuche.h"

#include "storage/table/dbtreiber.h"

namespace melvok {

int browSuchIntervall(const QString& t, const TBrowSuchIntervalle& iv)
{
    return t.isEmpty() || t.size() > 4 ? iv.kurz : iv.lang;
}

QString browPraefixEnde(const QString& anfang) { return anfang + QChar(0xFFFF); }

TBrowSuchBereich browSuchBereich(const QString& ss, bool keyIstNr, bool textIstZahl)
{
    if (ss.isEmpty())
        return {};
    if (keyIstNr && textIstZahl)
        return {ss, ss};
    // "M" gives the range from "M" to "M" plus U+FFFF.
    return {ss, browPraefixEnde(ss)};
}

bool browSuchtextGleich(const QString& a, const QString& b, enumTreiberTyp typ)
{
    if (typ == eTreiberIsam)
        return a == b;
    QString x = a, y = b;
    x.remove(QLatin1Char(' '));
    y.remove(QLatin1Char(' '));
    return x.toUpper() == y.toUpper();
}

bool browSuchfeldSatz(TdbTreiber& t, enumTreiberTyp typ, int keyNr, const QString& ss, QString& key, qint64& ref)
{
    key.clear();
    ref = 0;
    bool gefunden = t.trSearch(keyNr, ss, eDBLimit1, false, {});
    if (gefunden) {
        // Cut to the text's length, so "DL1ABC" meets the text "DL1" as "DL1".
        const QString k = t.trBuildkeywithnumber(keyNr).left(ss.size());
        // No key begins with the text: the record before where it would
        // stand; before the first record, the first one.
        if (!browSuchtextGleich(k, ss, typ) && !t.trVorige(keyNr))
            gefunden = t.trSearch(keyNr, ss, eDBLimit1, false, {});
    }
    if (!gefunden)
        return false;
    // Read after the moves above, so key and reference belong to the same record.
    key = t.trBuildkeywithnumber(keyNr);
    ref = t.trGetWorkRefNr();
    return true;
}

} // namespace melvok
