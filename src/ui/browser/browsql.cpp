/*
 * Builds the record browser's SELECT as text with its bound values beside it, and turns a header
 * line into columns. browWhereBauen joins range and filter into one condition, which can serve as
 * the where part of the query that browSelectBauen assembles. A negative limit asks for the last
 * rows: browOrderMitLimit turns the order round and browSelectBauen then limits by the plain
 * number. The column functions are separate from this and work on strings alone.
 */
#include "ui/browser/browsql.h"


#include <cstdlib>

namespace melvok {

namespace {

// One ORDER BY column: its name and whether it runs descending.
struct BrowOrderSpalte {
    QString name;
    bool desc = false;
};

// Parses "DatumESC, hrowID desc" into DatumESC ascending and hrowID descending. The space in "
// DESC" and " ASC" is part of the match, so a column whose own name ends in these letters keeps
// it. Empty parts between commas are dropped.
QVector<BrowOrderSpalte> browOrderSpalten(const QString& order)
{
    QVector<BrowOrderSpalte> r;
    const QStringList teile = order.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& roh : teile) {
        QString t = roh.trimmed();
        if (t.isEmpty())
            continue;
        BrowOrderSpalte s;
        if (t.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            s.desc = true;
            t.chop(5);
        } else if (t.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            t.chop(4);
        }
        s.name = t.trimmed();
        r.append(s);
    }
    return r;
}

QString browOrderText(const QVector<BrowOrderSpalte>& spalten)
{
    QStringList teile;
    // Ascending is the SQL default, so an explicit ASC is not written back.
    for (const auto& s : spalten)
        teile << (s.desc ? s.name + QStringLiteral(" DESC") : s.name);
    return teile.join(QLatin1Char(','));
}

// The condition text without a leading "WHERE" the driver may have put in.
QString browOhneWhere(const QString& sql)
{
    // After trimming, a bare "WHERE" has no space behind it, so it needs a test of its own besides
    // "WHERE ".
    QString t = sql.trimmed();
    if (t.compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0)
        return QString();
    if (t.startsWith(QLatin1String("WHERE "), Qt::CaseInsensitive))
        t = t.mid(6).trimmed();
    return t;
}

bool browNamensListeGueltig(const QString& liste, QString& falsch)
{
    const QStringList teile = liste.split(QLatin1Char(','));
    for (const QString& t : teile) {
        if (!sqlNameGueltig(t.trimmed())) {
            falsch = t.trimmed();
            return false;
        }
    }
    return true;
}

} // namespace

// With the conditions A=?, B=? and C=? the result is "((A=?) OR (B=?)) and (C=?)". The brackets
// are needed because AND binds tighter than OR. The values are joined in the same order as the
// texts, so that each placeholder meets its own value. bereichWkd only widens an existing range:
// when bereich is empty it is ignored.
TSqlBedingung browWhereBauen(const TSqlBedingung& bereich, const TSqlBedingung& bereichWkd,
                             const TSqlBedingung& filter)
{
    TSqlBedingung where(browOhneWhere(bereich.sql), bereich.werte);
    if (where.isEmpty())
        where = TSqlBedingung();
    const TSqlBedingung wkd(browOhneWhere(bereichWkd.sql), bereichWkd.werte);
    if (!where.isEmpty() && !wkd.isEmpty())
        where = TSqlBedingung(QStringLiteral("(") + where.sql + QStringLiteral(") OR (") + wkd.sql + QStringLiteral(")"),
                              where.werte + wkd.werte);
    const TSqlBedingung f(browOhneWhere(filter.sql), filter.werte);
    if (!f.isEmpty()) {
        if (where.isEmpty())
            where = f;
        else
            where = TSqlBedingung(QStringLiteral("(") + where.sql + QStringLiteral(") and (") + f.sql
                                      + QStringLiteral(")"),
                                  where.werte + f.werte);
    }
    return where;
}

QString browOrderMitLimit(const QString& tabelle, const QString& order, int limit, bool orderStandard)
{
    QString o = order.trimmed();
    // Rows of one date and time in the logbook keep the order they were
    // entered in, newest first.
    if (orderStandard
        && (tabelle.contains(QLatin1String("LB60")) || tabelle.contains(QLatin1String("LB70")))
        && o == QLatin1String("DatumESC,TIME_ON"))
        o = QStringLiteral("DatumESC,TIME_ON,hrowID DESC");
    // Without a limit the text goes back as it is, with its own spacing and directions.
    if (o.isEmpty() || limit == 0)
        return o;
    // For limit -50, "DatumESC,TIME_ON,hrowID DESC" becomes "DatumESC DESC,TIME_ON DESC,hrowID".
    // The rows then arrive last first.
    QVector<BrowOrderSpalte> spalten = browOrderSpalten(o);
    for (auto& s : spalten) {
        // The last rows of an order are the first of the order turned round
        // column by column; testing the text for "DESC" once left an order
        // such as "…,hrowID DESC" unturned and gave the first rows.
        if (limit < 0)
            s.desc = !s.desc;
        else
            s.desc = false;
    }
    return browOrderText(spalten);
}

bool browSelectBauen(const TBrowAbfrage& a, TSqlBedingung& sql, QString* fehler)
{
    // Emptied first and filled only at the end, so a failed call leaves no half-built query
    // behind.
    sql = TSqlBedingung();
    auto fehlt = [&](const QString& text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    // Table, group and sort names cannot be bound as values and go into the text itself, so they
    // are checked with sqlNameGueltig first. The condition text is taken over as given.
    if (!sqlNameGueltig(a.tabelle))
        return fehlt(QStringLiteral("Ungültiger Tabellenname: \"%1\"").arg(a.tabelle));
    QString falsch;
    const QString groupBy = a.groupBy.trimmed();
    if (!groupBy.isEmpty() && !browNamensListeGueltig(groupBy, falsch))
        return fehlt(QStringLiteral("Ungültige Gruppierung: \"%1\"").arg(falsch));
    // The check below runs on the order as rewritten for the limit, with the direction words split
    // off from the names.
    const QString order = browOrderMitLimit(a.tabelle, a.order, a.limit, a.orderStandard);
    for (const auto& s : browOrderSpalten(order))
        if (!sqlNameGueltig(s.name))
            return fehlt(QStringLiteral("Ungültige Sortierung: \"%1\"").arg(s.name));

    TSqlBedingung r(QStringLiteral("select * from ") + a.tabelle);
    // The keyword is added here, so one already in the condition must go or it would stand twice.
    const QString where = browOhneWhere(a.where.sql);
    if (!where.isEmpty())
        r.append(QStringLiteral(" WHERE ") + where, a.where.werte);
    if (!groupBy.isEmpty())
        r.append(QStringLiteral(" GROUP BY ") + groupBy);
    if (!order.isEmpty())
        r.append(QStringLiteral(" ORDER BY ") + order);
    // The sign has done its work in the order, so -50 becomes "Limit 50". Widening to 64 bits
    // keeps abs from overflowing on the smallest int.
    if (a.limit != 0)
        r.append(QStringLiteral(" Limit ") + QString::number(std::abs(qint64(a.limit))));
    sql = r;
    if (fehler)
        fehler->clear();
    return true;
}

QString browKurzHeader(const QString& header)
{
    QString h = header;
    // Each pass cuts out one bracket pair: "Call[x];Name[y]" becomes "Call;Name[y]", then
    // "Call;Name". A bracket ends at the next "]", so nesting is not followed.
    for (;;) {
        const int auf = int(h.indexOf(QLatin1Char('[')));
        if (auf < 0)
            return h;
        const int zu = int(h.indexOf(QLatin1Char(']'), auf + 1));
        if (zu < 0)
            return h.left(auf); // an open bracket runs to the end
        h = h.left(auf) + h.mid(zu + 1);
    }
}

// Makes an identifier from a field name: "2m-Band" becomes "_2m_Band". Letters outside A to Z,
// such as umlauts, turn into underscores too. Different fields can end up with one name, as "a-b"
// and "a_b" do, so uniqueness is not promised here.
QString browKomponentenName(const QString& feldname)
{
    QString r;
    r.reserve(feldname.size() + 1);
    bool nurZiffern = !feldname.isEmpty();
    for (const QChar c : feldname) {
        const bool ziffer = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool buchstabe = (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                               || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        if (!ziffer)
            nurZiffern = false;
        if (ziffer || buchstabe)
            r += c;
        else if (c == QLatin1Char('@'))
            r += QLatin1Char('a');
        else
            r += QLatin1Char('_');
    }
    if (nurZiffern || (!r.isEmpty() && r.at(0).isDigit()))
        r.prepend(QLatin1Char('_'));
    return r;
}

// Each title is looked up in felder, a list like "A:F1;B:F2"; a title without an entry serves as
// the field name itself. A name the table does not have becomes a calculated field.
QVector<TBrowSpalte> browSpaltenAusHeader(const QString& header, const QString& felder,
                                          const QStringList& tabellenSpalten, QStringList* calcFelder)
{
    QString zuordnung = felder;
    zuordnung.remove(QLatin1Char(' '));
    QStringList vergeben = tabellenSpalten; // names no calculated field may take
    QStringList calc;
    auto vergebenHat = [&](const QString& n) { return vergeben.contains(n, Qt::CaseInsensitive); };
    // Untitled columns get "_", then "__" and so on. Every new name also enters vergeben, so a
    // later column cannot claim it as new.
    auto neuesCalcFeld = [&](QString name) {
        if (name.isEmpty()) {
            name = QStringLiteral("_");
            while (vergebenHat(name))
                name += QLatin1Char('_');
        }
        vergeben << name;
        calc << name;
        return name;
    };

    QVector<TBrowSpalte> r;
    const QStringList items = header.split(QLatin1Char(';'));
    for (const QString& item : items) {
        TBrowSpalte s;
        s.titel = item.trimmed();
        QString name = s.titel;
        if (!s.titel.isEmpty()) {
            // The colon behind and the semicolon before make the title match whole. For "B" in
            // "A:F1;B:F2" the semicolon is at 4, so p is 4 + 1 + 2 = 7 and the name "F2".
            const QString such = s.titel + QLatin1Char(':');
            int p = -1;
            if (zuordnung.startsWith(such))
                p = int(such.size());
            else if (const int q = int(zuordnung.indexOf(QLatin1Char(';') + such)); q >= 0)
                p = q + 1 + int(such.size());
            if (p >= 0) {
                const int ende = int(zuordnung.indexOf(QLatin1Char(';'), p));
                name = ende < 0 ? zuordnung.mid(p) : zuordnung.mid(p, ende - p);
            }
        }
        // This test has to come first: calculated names stand in vergeben too, and a repeated one
        // would otherwise pass for a table column.
        if (!name.isEmpty() && calc.contains(name, Qt::CaseInsensitive)) {
            s.feldname = name; // a second column on the same owner-filled field
            s.berechnet = true;
        } else if (name.isEmpty() || !vergebenHat(name)) {
            s.feldname = neuesCalcFeld(name);
            s.berechnet = true;
        } else {
            s.feldname = name;
        }
        r.append(s);
    }
    // This field joins the calculated list but gets no column in the result.
    if (!vergebenHat(kBrowCalcFeldUnsichtbar))
        neuesCalcFeld(kBrowCalcFeldUnsichtbar);
    if (calcFelder)
        *calcFelder = calc;
    return r;
}

} // namespace melvok
