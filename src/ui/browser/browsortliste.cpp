/*
 * Helpers around a QMenu and string lists that keep no state of their own: the menu itself carries
 * the sort state. browSortMenueAdd writes it, a heading being a disabled item with tag 0 and an
 * entry an enabled one with its code number as tag. browSortMenueMarkieren then moves the check
 * mark, and browSortMenueIndex and browSortListItem read the menu back. Entries have to be added
 * in group order, as each call looks at what already stands there. The last two functions take
 * plain values and leave the action to the caller.
 */
#include "ui/browser/browsortliste.h"

#include "core/text/zeichen.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/spaltenmenue.h"

#include <QMenu>

namespace melvok {

namespace {

const QString& bslUeberschrift(int i)
{
    // The order matters twice: the index is the code letter minus 'A', and the first three are the
    // ones also recognised in capitals. There is no range check, so callers stay within 0 to 5.
    static const QString texte[] = {QStringLiteral("Hauptfelder"),   QStringLiteral("Zusatzfelder"),
                                    QStringLiteral("Gegenstation"),  QStringLiteral("Mitgliedschaften"),
                                    QStringLiteral("Eigene Station"), QStringLiteral("Bemerkungen")};
    return texte[i];
}

} // namespace

QString browGruppenUeberschrift(QChar buchstabe)
{
    // 'C' gives 2; a small 'a' gives 32 and a character below 'A' a negative number, so both end
    // in the empty string.
    const int i = buchstabe.unicode() - u'A';
    return i >= 0 && i < 6 ? bslUeberschrift(i) : QString();
}

bool browIstGruppenUeberschrift(const QString& caption)
{
    for (int i = 0; i < 6; ++i) {
        if (caption == bslUeberschrift(i))
            return true;
        if (i < 3 && caption == bslUeberschrift(i).toUpper())
            return true;
    }
    return false;
}

int browMenueTag(const QAction* a) { return a ? tag(a) : 0; }

void browSortMenueAdd(QMenu* menu, const QString& caption, const QString& code,
                      const std::function<void(QAction*)>& klick)
{
    if (!menu)
        return;
    // The menu is the context object, so the connection ends with the menu or the action. The
    // lambda holds its own copy of klick, since the click comes long after this call has returned.
    auto binden = [&](QAction* a) {
        if (klick)
            QObject::connect(a, &QAction::triggered, menu, [klick, a] { klick(a); });
    };
    const QList<QAction*> schon = menu->actions();
    const int n = int(schon.size());
    if (!code.isEmpty()) {
        const QString ueberschrift = browGruppenUeberschrift(code.at(0));
        // A heading is due in an empty menu, or when the last disabled item is a known heading of
        // another group. A menu that holds enabled items only gets none. Case is ignored because a
        // heading may stand in capitals.
        bool neu = n == 0;
        if (!neu) {
            const QAction* letzte = nullptr;
            for (int i = n - 1; i >= 0 && !letzte; --i)
                if (!schon.at(i)->isEnabled())
                    letzte = schon.at(i);
            neu = letzte && browIstGruppenUeberschrift(letzte->text())
                  && letzte->text().compare(ueberschrift, Qt::CaseInsensitive) != 0;
        }
        if (neu) {
            QAction* h = menu->addAction(ueberschrift);
            // Being disabled is what tells a heading from an entry later; its tag 0 alone would
            // look like an entry numbered 0.
            h->setEnabled(false);
            setTag(h, 0);
            // A break on the very first item starts nothing.
            setzeBarBreak(h, n > 0 && (n % 10 == 0 || (n + 1) % 10 == 0));
            binden(h);
        }
    }
    const int vorher = int(menu->actions().size());
    QAction* a = menu->addAction(caption);
    a->setCheckable(true);
    if (!code.isEmpty()) {
        setTag(a, browCodeNummer(code) < 0 ? 0 : browCodeNummer(code));
    } else {
        setTag(a, 0);
        const bool letzteBricht = vorher > 0 && barBreak(menu->actions().at(vorher - 1));
        setzeBarBreak(a, vorher > 1 && vorher % 10 == 0 && !letzteBricht);
    }
    binden(a);
}

int browSortMenueMarkieren(QMenu* menu, int index, bool gruppiert, QString* caption)
{
    int pos = -1;
    if (!menu)
        return pos;
    const QList<QAction*> items = menu->actions();
    for (int i = 0; i < items.size(); ++i) {
        QAction* a = items.at(i);
        // Headings are left out in grouped mode because their tag 0 would match index 0. The loop
        // runs on after a hit to clear old check marks; without a hit, caption stays untouched.
        const bool an = gruppiert ? (a->isEnabled() && tag(a) == index) : i == index;
        a->setChecked(an && a->isCheckable());
        if (an) {
            pos = i;
            if (caption)
                *caption = a->text();
        }
    }
    return pos;
}

int browSortMenueIndex(const QMenu* menu, bool gruppiert)
{
    if (!menu)
        return 0;
    const QList<QAction*> items = menu->actions();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i)->isChecked())
            return gruppiert ? tag(items.at(i)) : i;
    // The same answer as for a checked first item, so callers cannot tell the two apart.
    return 0;
}

int browCodeNummer(const QString& code)
{
    const QString rest = code.mid(1);
    return zeichen::nurZiffern(rest) ? rest.toInt() : -1;
}

void browSortZeileLesen(const QString& zeile, QString& caption, QString& code)
{
    // "Rufzeichen (A07)" has its brackets at 11 and 15, which gives code "A07" and the trimmed
    // caption "Rufzeichen".
    const int auf = int(zeile.indexOf(QLatin1Char('(')));
    if (auf >= 0) {
        const int zu = int(zeile.indexOf(QLatin1Char(')'), auf + 1));
        code = zeile.mid(auf + 1, zu < 0 ? -1 : zu - auf - 1);
        const QChar erster = code.isEmpty() ? QChar() : code.at(0);
        if (code.size() == 3 && erster >= QLatin1Char('A') && erster <= QLatin1Char('Z')
            && zeichen::nurZiffern(code.mid(1))) {
            caption = zeile.left(auf).trimmed();
            return;
        }
    }
    // A caption that holds a "(" of its own: the code stands at the end.
    caption = zeile.left(qMax<qsizetype>(0, zeile.size() - 5));
    // "Name (kurz) (B12)" gets here because "kurz" is no code; its last five characters "(B12)"
    // yield "B12".
    const QString ende = zeile.right(5);
    const int a = int(ende.indexOf(QLatin1Char('(')));
    const int z = a < 0 ? -1 : int(ende.indexOf(QLatin1Char(')'), a + 1));
    code = a < 0 ? QString() : ende.mid(a + 1, z < 0 ? -1 : z - a - 1);
}

QString browSortListItem(const QStringList& ts, int i, bool gruppiert, const QMenu* menu)
{
    // Line i is also the fallback of a grouped list, where i is a code number rather than a
    // position, when no entry carries that number.
    QString r;
    if (i >= 0 && i < ts.size())
        r = ts.at(i);
    if (!gruppiert)
        return r;
    if (menu) {
        for (const QAction* a : menu->actions())
            if (a->isEnabled() && tag(a) == i)
                return a->text();
        return r;
    }
    for (const QString& zeile : ts) {
        QString caption, code;
        browSortZeileLesen(zeile, caption, code);
        if (browCodeNummer(code) == i)
            return caption;
    }
    return r;
}

QString browAnsichtName(int ansicht, const QString& liste1, const QString& liste2, const QString& liste3)
{
    switch (ansicht) {
    case 0: return QStringLiteral("Details");
    case 1: return QStringLiteral("Liste");
    case 2: return QStringLiteral("Miniaturansicht");
    case 3: return liste1;
    case 4: return liste2;
    case 5: return liste3;
    default: return QString();
    }
}

QStringList browAnsichtListe(unsigned menge, bool blinde, const QString& liste1, const QString& liste2,
                             const QString& liste3)
{
    QStringList r;
    // Named views with equal captions appear once, so a position in the result is not a view
    // number.
    auto add = [&r](const QString& s) {
        if (!r.contains(s))
            r << s;
    };
    auto hat = [menge](int v) { return (menge & (1u << v)) != 0; };
    if (hat(1) && !blinde)
        add(QStringLiteral("Liste"));
    if (hat(0))
        add(QStringLiteral("Details"));
    if (hat(2) && !blinde)
        add(QStringLiteral("Miniaturansicht"));
    if (hat(3))
        add(liste1);
    if (hat(4))
        add(liste2);
    if (hat(5))
        add(liste3);
    return r;
}

} // namespace melvok

namespace melvok {

TBrowSortWechsel browSortWechsel(const TBrowSortWechselLage& l)
{
    TBrowSortWechsel r;
    if (l.keyNr == 0) {
        r.nichts = true;
        return r;
    }
    // The two flags are independent here: a new key with a new range sets both, and picking the
    // current entry again sets neither, while nichts stays False.
    if (l.sqlListe) {
        r.umsortieren = l.aktKey != l.keyNr || (l.keyNr == 9 && l.sqlTabelle == QLatin1String("XVCI"));
        r.bereichNeu = l.aktLow != l.low || l.aktHigh != l.high;
        return r;
    }
    const bool erzwungen = l.keyNr == 9 && l.isam && l.treiberName == QLatin1String("XVCI");
    if (l.keyNr == l.aktKey && !erzwungen) {
        r.nichts = true;
        return r;
    }
    r.umsortieren = true;
    return r;
}

int browCol2KeyVis(bool details, bool stringGrid, int acol, const std::uint8_t* col2key, int eintraege,
                   const std::function<int(int)>& keyVon)
{
    if (!details || !col2key || !keyVon)
        return -1;
    // Brings both grids to a column number from 1, so string grid column 0 and data grid column 1
    // both read col2key[0]. The table comes without a length and must hold 50 entries.
    const int p = stringGrid ? acol + 1 : acol;
    if (p < 1 || p > 50 || col2key[p - 1] == 0)
        return -1;
    for (int i = 0; i < eintraege; ++i)
        if (keyVon(i) == col2key[p - 1])
            return i;
    return -1;
}

} // namespace melvok
