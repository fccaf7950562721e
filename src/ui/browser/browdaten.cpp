/*
 * Shows a SQLite table as a sorted, filtered list while holding only a window of its rows in
 * memory. After setQuelle and open, moves change m_pos inside m_rows; at the window's edge lade
 * reads on from the outermost row by comparing its order columns, a condition nach builds. Limited
 * or grouped results are read whole by ladeGanz. Row count, window start and the kept rows in
 * m_vorne and m_hinten are caches that refresh and fensterVeraltet drop when the table may have
 * changed. All statements run through ausfuehren, and m_stand rises whenever the held rows change.
 */
#include "ui/browser/browdaten.h"

#include <algorithm>
#include <utility>

namespace melvok {

// Only stores the source after closing the old one; nothing is read or checked until open. The
// sign of limit also decides the sort direction, see ladeGanz.
void TBrowDBDaten::setQuelle(SqlDb* db, const QString& tabelle, const QVector<OrderSpalte>& order,
                             const TSqlBedingung& where, const QString& groupBy, int limit)
{
    close();
    m_db = db;
    m_tabelle = tabelle;
    m_order = order;
    // An order by name alone becomes name, hrowID, so rows with equal names still have a fixed
    // sequence. A caller that names hrowID itself must put it last: locate, refresh and
    // positionVon take the row's id from the last order column.
    bool rowId = false;
    for (const auto& o : m_order)
        if (o.name.compare(QLatin1String("hrowID"), Qt::CaseInsensitive) == 0)
            rowId = true;
    // Only with the row id last does every row have one place to page from.
    if (!rowId && groupBy.trimmed().isEmpty())
        m_order.append({QStringLiteral("hrowID"), false});
    m_where = where;
    m_groupBy = groupBy.trimmed();
    m_limit = limit;
}

// Drops all rows and cached positions but keeps the source, so open can follow at once. In m_pos,
// m_start and m_anzahl the value -1 means none or unknown.
void TBrowDBDaten::close()
{
    ++m_stand;
    m_open = false;
    m_geladen = false;
    m_rows.clear();
    m_calc.clear();
    m_pos = -1;
    m_oben = 0;
    m_start = -1;
    m_anzahl = -1;
    stuetzenVerwerfen();
    // An empty closed window has nothing to fetch on either side. first and last also test for
    // held rows, so these flags do not keep them from loading.
    m_anfang = m_ende = true;
}

// Takes effect with the next read; rows already held stay. At least 4 rows are read at a time.
void TBrowDBDaten::setFensterGroesse(int n)
{
    m_fenster = qMax(4, n);
}

// Moves only the top row so that the current one stays on the screen. It reads nothing;
// fuelleSichtbar is the call that also fetches missing rows.
void TBrowDBDaten::setSichtbar(int n)
{
    m_sichtbar = qMax(1, n);
    obenNachziehen();
}

// Runs one statement and delivers either rows in out or the first value in skalar. On failure it
// returns false and sets m_fehler, and out may already hold some rows. Success does not clear an
// older m_fehler, so callers that judge by it must clear it beforehand.
bool TBrowDBDaten::ausfuehren(const QString& sql, const QVariantList& werte, QVector<SqlZeile>* out,
                              QVariant* skalar)
{
    if (!m_db || !m_db->isOpen()) {
        m_fehler = QStringLiteral("Keine Datenbankverbindung");
        return false;
    }
    // Counted and reported before preparing, so a statement that fails is seen by OnSql too.
    ++m_abfragen;
    if (OnSql)
        OnSql(sql, werte);
    SqlStmt st = m_db->prepare(sql);
    if (!st.valid() || !st.bind(werte)) {
        m_fehler = m_db->lastError();
        return false;
    }
    // Checked between prepare and the first step, so a statement that would write is refused
    // before it has done anything.
    if (!st.readOnly()) {
        m_fehler = QStringLiteral("Die Abfrage der Liste darf nichts ändern");
        return false;
    }
    // The names are taken once, from the first row query after open has cleared them. Later
    // queries with fewer columns, such as those of schluesselNach, therefore cannot overwrite the
    // column list.
    if (m_namen.isEmpty() || out == nullptr) {
        // The result's columns (also when no row comes).
        if (out && m_namen.isEmpty()) {
            for (int i = 0; i < st.columnCount(); ++i)
                m_namen << st.columnName(i);
        }
    }
    for (;;) {
        // Below 0 is an error, 0 the end of the result, anything else a row.
        const int r = st.step();
        if (r < 0) {
            m_fehler = m_db->lastError();
            return false;
        }
        if (r == 0)
            break;
        // Only the first column of the first row counts. Without a row skalar keeps what the
        // caller put in.
        if (skalar) {
            *skalar = st.column(0);
            break;
        }
        // The row is appended empty and filled in place, which saves a copy.
        if (out) {
            out->append(SqlZeile());
            st.zeileIn(out->last());
        }
    }
    return true;
}

// The table name goes into the SQL as plain text because names cannot be bound; open has to check
// it first.
QString TBrowDBDaten::selectText() const
{
    return QStringLiteral("select * from ") + m_tabelle;
}

// Checks the names, learns the columns, and only then reads rows. With ersteSeite false the list
// is open but empty until a move such as first loads it.
bool TBrowDBDaten::open(bool ersteSeite)
{
    close();
    // first returns nothing, so the result at the end is judged by m_fehler, which must start
    // empty.
    m_fehler.clear();
    if (!sqlNameGueltig(m_tabelle)) {
        m_fehler = QStringLiteral("Ungültiger Tabellenname: \"%1\"").arg(m_tabelle);
        return false;
    }
    for (const auto& o : m_order)
        if (!sqlNameGueltig(o.name)) {
            m_fehler = QStringLiteral("Ungültige Sortierung: \"%1\"").arg(o.name);
            return false;
        }
    // The grouping may list several columns; each is checked by itself with the blanks around it
    // removed.
    for (const QString& g : m_groupBy.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!sqlNameGueltig(g.trimmed())) {
            m_fehler = QStringLiteral("Ungültige Gruppierung: \"%1\"").arg(g.trimmed());
            return false;
        }
    // The columns of the result, before any row is read.
    m_namen.clear();
    QVector<SqlZeile> leer;
    // LIMIT 0 returns no row but still the column names, so an empty table has its columns too.
    if (!ausfuehren(selectText() + QStringLiteral(" LIMIT 0"), {}, &leer, nullptr))
        return false;
    // Remembers where each order column stands in a row of select *. For columns hrowID, name, ort
    // and the order name, hrowID this gives 1, 0. A missing column makes open fail here instead of
    // in a later page query.
    m_orderIdx.clear();
    for (const auto& o : m_order) {
        int i = -1;
        for (int k = 0; k < m_namen.size() && i < 0; ++k)
            if (m_namen[k].compare(o.name, Qt::CaseInsensitive) == 0)
                i = k;
        if (i < 0) {
            m_fehler = QStringLiteral("Spalte \"%1\" fehlt in %2").arg(o.name, m_tabelle);
            return false;
        }
        m_orderIdx << i;
    }
    // Must be set before first, which does nothing on a closed list.
    m_open = true;
    if (ersteSeite)
        first();
    return m_fehler.isEmpty();
}

// Builds the condition for all rows that follow z in the walk, with z itself if einschliesslich is
// set. For the order name, hrowID ascending, walking forward without z gives (name,hrowID) >
// (?,?); backwards the operator becomes <.
TSqlBedingung TBrowDBDaten::nach(const SqlZeile& z, bool rueckwaerts, bool einschliesslich) const
{
    // Direction of each column in the walk.
    QVector<bool> desc;
    QVariantList werte;
    bool gleich = true, nullDabei = false;
    for (int i = 0; i < m_order.size(); ++i) {
        // A backward walk turns each direction round: an ascending column is walked descending and
        // the other way about.
        desc << (m_order[i].desc != rueckwaerts);
        werte << z.value(m_orderIdx[i]);
        if (desc.last() != desc.first())
            gleich = false;
        if (werte.last().isNull())
            nullDabei = true;
    }
    QStringList namen;
    for (const auto& o : m_order)
        namen << o.name;
    // The single comparison needs one direction for all columns, and with a NULL in it SQL may
    // answer NULL, which would drop rows that belong to the result.
    if (gleich && !nullDabei) {
        // One row-value comparison: SQLite seeks it in the key's index.
        const QString op = desc.first() ? (einschliesslich ? QStringLiteral("<=") : QStringLiteral("<"))
                                        : (einschliesslich ? QStringLiteral(">=") : QStringLiteral(">"));
        QStringList fragen;
        for (int i = 0; i < namen.size(); ++i)
            fragen << QStringLiteral("?");
        return TSqlBedingung(QLatin1Char('(') + namen.join(QLatin1Char(',')) + QStringLiteral(") ") + op
                                 + QStringLiteral(" (") + fragen.join(QLatin1Char(',')) + QLatin1Char(')'),
                             werte);
    }
    // Mixed directions or NULL values: column by column. NULL sorts first.
    TSqlBedingung r;
    // One OR branch per column: all columns before it equal, this one further on. For a ascending,
    // hrowID descending and the row (5, 9) this gives (a > ?) OR (a IS ? AND (hrowID < ? OR hrowID
    // IS NULL)) with the values 5, 5, 9.
    QStringList oder;
    QVariantList alle;
    for (int i = 0; i < namen.size(); ++i) {
        QStringList und;
        QVariantList w;
        for (int j = 0; j < i; ++j) {
            // IS instead of = because NULL = NULL is not true in SQL, while NULL IS NULL is.
            und << namen[j] + QStringLiteral(" IS ?");
            w << werte[j];
        }
        const QVariant& v = werte[i];
        if (!desc[i]) {
            // Walking upward from NULL, every value that is not NULL comes later; this test needs
            // no bound value.
            if (v.isNull()) {
                und << namen[i] + QStringLiteral(" IS NOT NULL");
            } else {
                und << namen[i] + QStringLiteral(" > ?");
                w << v;
            }
        } else {
            if (v.isNull())
                continue; // nothing follows NULL when descending
            // Walking downward, the NULL rows come after all values and have to be let in
            // explicitly.
            und << QLatin1Char('(') + namen[i] + QStringLiteral(" < ? OR ") + namen[i] + QStringLiteral(" IS NULL)");
            w << v;
        }
        oder << QLatin1Char('(') + und.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        alle += w;
    }
    // The row itself comes as a last branch with all columns equal. Its values are added last too,
    // since placeholders are filled in the order of the text.
    if (einschliesslich) {
        QStringList und;
        for (int j = 0; j < namen.size(); ++j) {
            und << namen[j] + QStringLiteral(" IS ?");
            alle << werte[j];
        }
        oder << QLatin1Char('(') + und.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    // Happens when all columns are descending and NULL without the row itself: nothing can follow,
    // and the condition 0 matches no row.
    if (oder.isEmpty())
        return TSqlBedingung(QStringLiteral("0"));
    return TSqlBedingung(QLatin1Char('(') + oder.join(QStringLiteral(" OR ")) + QLatin1Char(')'), alle);
}

// Reads up to n rows beyond grenze, or from the end of the result where the walk begins when
// grenze is null. out is in display order whichever way was walked. Fewer than n rows tell the
// caller that this end of the result is reached.
bool TBrowDBDaten::lade(const SqlZeile* grenze, bool rueckwaerts, bool einschliesslich, int n,
                        QVector<SqlZeile>& out, qint64 offset)
{
    out.clear();
    TSqlBedingung where(m_where.sql.trimmed(), m_where.werte);
    if (grenze) {
        // The list's own condition goes into parentheses; otherwise an OR inside it would let rows
        // past the page boundary.
        const TSqlBedingung g = nach(*grenze, rueckwaerts, einschliesslich);
        where = where.isEmpty() ? g
                                : TSqlBedingung(QLatin1Char('(') + where.sql + QStringLiteral(") AND ") + g.sql,
                                                where.werte + g.werte);
    }
    QString sql = selectText();
    QVariantList werte;
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where.sql;
        werte = where.werte;
    }
    QStringList order;
    // The sort must run in the same direction as the comparison, so that LIMIT keeps the rows next
    // to the boundary and not those at the far end.
    for (const auto& o : m_order)
        order << ((o.desc != rueckwaerts) ? o.name + QStringLiteral(" DESC") : o.name);
    sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
    sql += QStringLiteral(" LIMIT ?");
    werte << n;
    if (offset > 0) {
        sql += QStringLiteral(" OFFSET ?");
        werte << offset;
    }
    if (!ausfuehren(sql, werte, &out, nullptr))
        return false;
    // A backward walk delivers the nearest row first; turning the rows round restores display
    // order.
    if (rueckwaerts)
        std::reverse(out.begin(), out.end());
    return true;
}

bool TBrowDBDaten::ladeGanz()
{
    // A limited or grouped result: the statement of the grid as it stands,
    // read whole (a limit bounds it; grouping has no key to page by).
    QString sql = selectText();
    QVariantList werte;
    if (!m_where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + m_where.sql.trimmed();
        werte = m_where.werte;
    }
    if (!m_groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + m_groupBy;
    QStringList order;
    // The sign of the limit picks the direction. With the order datum, hrowID and limit -50 both
    // columns sort descending and the first 50 rows come; limit 50 sorts all columns ascending; 0
    // leaves the order as given and sets no limit.
    for (const auto& o : m_order) {
        bool desc = o.desc;
        if (m_limit < 0)
            desc = !desc;
        else if (m_limit > 0)
            desc = false;
        order << (desc ? o.name + QStringLiteral(" DESC") : o.name);
    }
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
    if (m_limit != 0) {
        sql += QStringLiteral(" LIMIT ?");
        // Widened before qAbs, because the smallest int has no positive counterpart in int.
        werte << qAbs(qint64(m_limit));
    }
    // Read into a local list first, so a failed query leaves the old window untouched.
    QVector<SqlZeile> rows;
    if (!ausfuehren(sql, werte, &rows, nullptr))
        return false;
    setzeFenster(rows, rows.isEmpty() ? -1 : 0, true, true, 0, 0);
    m_anzahl = rows.size();
    return true;
}

// Runs OnCalcFields for the rows von up to but not including bis. While it runs, m_calcZeile leads
// fieldValue and setCalcValue to the row being computed; -1 afterwards sends them back to the
// current row.
void TBrowDBDaten::berechne(int von, int bis)
{
    if (m_calcNamen.isEmpty() && !OnCalcFields)
        return;
    for (int i = von; i < bis && i < m_rows.size(); ++i) {
        m_calcZeile = i;
        if (OnCalcFields)
            OnCalcFields(*this);
    }
    m_calcZeile = -1;
}

// Replaces the whole window. start is the position of its first row in the result, or -1 if
// unknown; screenRow is the screen line on which the current row should stand.
void TBrowDBDaten::setzeFenster(QVector<SqlZeile> rows, int pos, bool anfang, bool ende, qint64 start, int screenRow)
{
    ++m_stand;
    m_geladen = true;
    m_nurSchirm = false;
    m_rows = std::move(rows);
    // m_calc has one entry per row with one slot per calculated field, and must have that size
    // before berechne lets the owner write into it.
    m_calc = QVector<QVector<QVariant>>(m_rows.size(), QVector<QVariant>(m_calcNamen.size()));
    m_pos = m_rows.isEmpty() ? -1 : qBound(0, pos, int(m_rows.size()) - 1);
    m_anfang = anfang;
    m_ende = ende;
    m_start = start;
    // With pos 12 and screenRow 5 the top row becomes 7. obenNachziehen then corrects a top that
    // leaves the screen partly empty.
    m_oben = m_pos < 0 ? 0 : qMax(0, m_pos - qMax(0, screenRow));
    obenNachziehen();
    berechne(0, int(m_rows.size()));
}

// Keeps the rule that the current row lies on the screen: m_oben <= m_pos < m_oben + m_sichtbar.
// To be called after every change of m_pos, m_sichtbar or the rows.
void TBrowDBDaten::obenNachziehen()
{
    if (m_pos < 0) {
        m_oben = 0;
        return;
    }
    if (m_pos < m_oben)
        m_oben = m_pos;
    // With 20 visible rows, top 3 and current row 25, the top moves to 6 and row 25 is the last
    // one shown.
    if (m_pos >= m_oben + m_sichtbar)
        m_oben = m_pos - m_sichtbar + 1;
    // A full screen where the window has the rows.
    const int maxOben = qMax(0, int(m_rows.size()) - m_sichtbar);
    // With 30 rows and 20 visible the top may be 10 at most; a top of 15 would leave 5 empty
    // lines.
    if (m_oben > maxOben && m_pos >= maxOben)
        m_oben = maxOben;
    m_oben = qMax(0, m_oben);
}

// Cuts only when more than three windows or three screens are held, so small moves do not trim
// each time. With m_fenster 50, 20 visible, 200 rows and top 120, 70 rows go in front, the top
// becomes 50 and 120 rows remain.
void TBrowDBDaten::kuerzen()
{
    // The window stays a few screens long; rows far from the screen go.
    const int maxZeilen = qMax(3 * m_fenster, m_sichtbar * 3);
    if (m_rows.size() <= maxZeilen)
        return;
    ++m_stand;
    const int vorne = qMax(0, m_oben - m_fenster);
    if (vorne > 0) {
        m_rows.remove(0, vorne);
        m_calc.remove(0, vorne);
        // Indices into the window drop by the number of removed rows, while m_start rises by it:
        // the same row keeps its position in the result.
        m_pos -= vorne;
        m_oben -= vorne;
        if (m_start >= 0)
            m_start += vorne;
        // The first row of the result is no longer held; with the flag left true, moveBy would
        // stop at the window's edge instead of reading the rows again.
        m_anfang = false;
    }
    const int behalten = m_oben + m_sichtbar + m_fenster;
    if (m_rows.size() > behalten) {
        m_rows.resize(behalten);
        m_calc.resize(behalten);
        m_ende = false;
    }
}

// Goes to the first row, without a query if the window already begins with it.
void TBrowDBDaten::first()
{
    if (!m_open)
        return;
    if (!m_rows.isEmpty() && m_anfang) {
        // The first rows are here already.
        m_pos = 0;
        obenNachziehen();
        return;
    }
    if (!pageable()) {
        ladeGanz();
        return;
    }
    // After fensterVeraltet one read fetches just a screenful. The exchange clears the flag, so
    // the following reads use the full window size again.
    const int anzahl = std::exchange(m_nurSchirm, false) ? qMax(1, m_sichtbar) : m_fenster;
    QVector<SqlZeile> rows;
    if (!lade(nullptr, false, false, anzahl, rows))
        return;
    // Fewer rows than asked for means the whole result is here and its count is known. If exactly
    // that many come, the end stays open until a later read finds nothing more.
    const bool ende = rows.size() < anzahl;
    if (ende)
        m_anzahl = rows.size();
    setzeFenster(rows, 0, true, ende, 0, 0);
}

// The mirror of first: reads the last rows by walking backwards from the end of the result.
void TBrowDBDaten::last()
{
    if (!m_open)
        return;
    if (!m_rows.isEmpty() && m_ende) {
        m_pos = int(m_rows.size()) - 1;
        obenNachziehen();
        return;
    }
    if (!pageable()) {
        if (m_rows.isEmpty())
            ladeGanz();
        m_pos = int(m_rows.size()) - 1;
        obenNachziehen();
        return;
    }
    const int anzahl = std::exchange(m_nurSchirm, false) ? qMax(1, m_sichtbar) : m_fenster;
    QVector<SqlZeile> rows;
    if (!lade(nullptr, true, false, anzahl, rows))
        return;
    const bool anfang = rows.size() < anzahl;
    if (anfang)
        m_anzahl = rows.size();
    const int n = int(rows.size());
    // The start follows from the count if that is known: 1000 rows with 50 read give start 950.
    // Otherwise it stays -1 until recNo works it out. The last row is put on the bottom line of
    // the screen.
    setzeFenster(rows, n - 1, anfang, true, anfang ? 0 : (m_anzahl >= 0 ? m_anzahl - n : -1), m_sichtbar - 1);
}

// Moves the current row by n and returns how far it really went, which is less at either end of
// the result.
int TBrowDBDaten::moveBy(int n)
{
    if (m_rows.isEmpty() || n == 0)
        return 0;
    if (pageable() && (n > 3 * m_fenster || n < -3 * m_fenster)
        && (m_pos + n >= m_rows.size() || m_pos + n < 0)) {
        // A long way: straight to the position instead of walking there.
        const qint64 alt = recNo() - 1;
        gotoPosition(alt + n);
        return int(recNo() - 1 - alt);
    }
    // An index relative to the window; it may lie outside and then tells how many rows have to be
    // fetched.
    int ziel = m_pos + n;
    while (ziel >= m_rows.size() && !m_ende) {
        // Stops on an error (-1) and also when no row came, as the loop would otherwise not end.
        if (anhaengen(qMax(m_fenster, ziel - int(m_rows.size()) + 1)) <= 0)
            break;
    }
    while (ziel < 0 && !m_anfang) {
        const int k = voranstellen(qMax(m_fenster, -ziel));
        // Rows put in front shift every index. From row 2 with n = -10 the target is -8; after 50
        // new rows it is 42 and m_pos is 52.
        ziel += qMax(0, k);
        if (k <= 0)
            break;
    }
    // Read only now, after voranstellen has moved m_pos; in that example 42 - 52 gives the
    // expected -10.
    const int alt = m_pos;
    m_pos = qBound(0, ziel, int(m_rows.size()) - 1);
    const int bewegt = m_pos - alt;
    obenNachziehen();
    // Trimming comes last, because it depends on the new top row and shifts the indices once more.
    kuerzen();
    return bewegt;
}

// Adds up to n rows after the last one held. Returns their number or -1 on error; the window must
// not be empty.
int TBrowDBDaten::anhaengen(int n)
{
    QVector<SqlZeile> mehr;
    const SqlZeile letzte = m_rows.last();
    if (!lade(&letzte, false, false, n, mehr))
        return -1;
    if (mehr.size() < n)
        m_ende = true;
    const int alt = int(m_rows.size());
    ++m_stand;
    m_rows += mehr;
    // The new rows need their slots before berechne, which then runs for them alone and leaves
    // values already computed untouched.
    m_calc.resize(m_rows.size(), QVector<QVariant>(m_calcNamen.size()));
    berechne(alt, int(m_rows.size()));
    return int(mehr.size());
}

// Adds up to n rows before the first one held. Since all indices shift, m_pos and m_oben grow by
// the number added and the same rows stay current and on top.
int TBrowDBDaten::voranstellen(int n)
{
    QVector<SqlZeile> davor;
    const SqlZeile erste = m_rows.first();
    if (!lade(&erste, true, false, n, davor))
        return -1;
    if (davor.size() < n)
        m_anfang = true;
    const int k = int(davor.size());
    ++m_stand;
    m_rows = davor + m_rows;
    m_calc = QVector<QVector<QVariant>>(k, QVector<QVariant>(m_calcNamen.size())) + m_calc;
    berechne(0, k);
    m_pos += k;
    m_oben += k;
    if (m_start >= 0)
        m_start -= k;
    // At the beginning of the result the start is 0 for certain, even if it was unknown until now.
    if (m_anfang)
        m_start = 0;
    return k;
}

// Sets the screen height and fetches the rows it lacks. The answer is true when the held rows
// changed, which is read off m_stand.
bool TBrowDBDaten::fuelleSichtbar(int n)
{
    // The top row stays until the rows below it are read.
    m_sichtbar = qMax(1, n);
    // A whole result (row limit, grouping) has every row already.
    if (!m_open || m_rows.isEmpty() || !pageable()) {
        obenNachziehen();
        return false;
    }
    const quint64 vorher = m_stand;
    // The rows below the screen's top row first: the top row stays where
    // it is while the result has rows for the screen below it.
    const int fehlen = m_oben + m_sichtbar - int(m_rows.size());
    // With top 30, 25 visible rows and 50 held, 5 are missing; a full window is read all the same
    // to save the next query.
    if (fehlen > 0 && !m_ende)
        anhaengen(qMax(m_fenster, fehlen));
    // At the result's end the last row stays at the bottom, as on the last
    // page: the rows above come onto the screen.
    const int fehlenOben = m_sichtbar - int(m_rows.size());
    // The window itself is shorter than the screen here, so rows must come from above.
    // voranstellen pushes the top down with them and obenNachziehen pulls it back up.
    if (fehlenOben > 0 && !m_anfang)
        voranstellen(qMax(m_fenster, fehlenOben));
    obenNachziehen();
    kuerzen();
    return m_stand != vorher;
}

// Makes the row with this id current on the given screen line; a negative screenRow keeps the
// present line. False means either not in the result or a failed query; only m_fehler tells the
// two apart.
bool TBrowDBDaten::locate(qint64 hrowID, int screenRow)
{
    if (!m_open)
        return false;
    if (screenRow < 0)
        screenRow = m_pos >= 0 ? m_pos - m_oben : 0;
    if (!pageable()) {
        for (int i = 0; i < m_rows.size(); ++i) {
            // The id is taken from the last order column, or from the first column if there is no
            // order.
            if (m_rows[i].value(m_orderIdx.isEmpty() ? 0 : m_orderIdx.last()).toLongLong() == hrowID) {
                m_pos = i;
                m_oben = qMax(0, i - screenRow);
                obenNachziehen();
                return true;
            }
        }
        return false;
    }
    // The row itself, when the result has it.
    QString sql = selectText() + QStringLiteral(" WHERE hrowID = ?");
    QVariantList werte{hrowID};
    if (!m_where.isEmpty()) {
        sql += QStringLiteral(" AND (") + m_where.sql.trimmed() + QLatin1Char(')');
        werte += m_where.werte;
    }
    QVector<SqlZeile> zeile;
    if (!ausfuehren(sql, werte, &zeile, nullptr) || zeile.isEmpty())
        return false;
    QVector<SqlZeile> davor, ab;
    // At least one place in the window is left for the row itself. With m_fenster 50 and screenRow
    // 10, 10 rows are read before it and 40 from it on.
    const int vorher = qBound(0, screenRow, m_fenster - 1);
    if (vorher > 0 && !lade(&zeile.first(), true, false, vorher, davor))
        return false;
    if (!lade(&zeile.first(), false, true, m_fenster - int(davor.size()), ab))
        return false;
    const bool anfang = davor.size() < vorher;
    const bool ende = ab.size() < m_fenster - davor.size();
    const int pos = int(davor.size());
    // Unless the beginning was reached, the position in the result is unknown and left at -1;
    // counting it here would slow down every search.
    setzeFenster(davor + ab, pos, anfang, ende, anfang ? 0 : -1, pos);
    return true;
}

// Goes to the first row at or after the given values, which belong to the leading order columns.
// For the order name, hrowID and the value M that is the first name from M on.
bool TBrowDBDaten::findNearest(const QVariantList& werte)
{
    if (!m_open)
        return false;
    if (werte.isEmpty() || !pageable()) {
        first();
        return !m_rows.isEmpty();
    }
    // A boundary row with the given values in the leading columns and the
    // smallest possible values after them.
    const int k = qMin(int(werte.size()), int(m_order.size()));
    QStringList namen;
    QStringList fragen;
    bool gleich = true;
    for (int i = 0; i < k; ++i) {
        // Values beyond the number of order columns are ignored through k.
        namen << m_order[i].name;
        fragen << QStringLiteral("?");
        if (m_order[i].desc != m_order[0].desc)
            gleich = false;
    }
    TSqlBedingung g;
    if (gleich) {
        g = TSqlBedingung(QLatin1Char('(') + namen.join(QLatin1Char(',')) + QStringLiteral(") ")
                              + (m_order[0].desc ? QStringLiteral("<=") : QStringLiteral(">=")) + QStringLiteral(" (")
                              + fragen.join(QLatin1Char(',')) + QLatin1Char(')'),
                          werte.mid(0, k));
    } else {
        // With mixed directions one row comparison cannot express the order, so only the first
        // column is compared.
        g = TSqlBedingung(namen.first() + (m_order[0].desc ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?")),
                          {werte.first()});
    }
    // The boundary is joined to m_where for a single lade and taken out again before anything else
    // runs; the success of the read is checked only after that.
    TSqlBedingung alt = m_where;
    m_where = m_where.isEmpty() ? g
                                : TSqlBedingung(QLatin1Char('(') + m_where.sql.trimmed() + QStringLiteral(") AND ")
                                                    + g.sql,
                                                m_where.werte + g.werte);
    QVector<SqlZeile> ab;
    const bool ok = lade(nullptr, false, false, 1, ab);
    m_where = alt;
    if (!ok)
        return false;
    // All rows lie before the values, so the last one is the nearest.
    if (ab.isEmpty()) {
        last();
        return !m_rows.isEmpty();
    }
    const qint64 ref = ab.first().value(m_orderIdx.last()).toLongLong();
    return locate(ref, m_pos >= 0 ? m_pos - m_oben : 0);
}

// Jumps to a position counted from 0 and keeps the screen line of the current row. Positions
// outside the result are moved to its nearest end.
void TBrowDBDaten::gotoPosition(qint64 pos)
{
    if (!m_open)
        return;
    if (!pageable()) {
        if (!m_rows.isEmpty()) {
            m_pos = int(qBound<qint64>(0, pos, m_rows.size() - 1));
            obenNachziehen();
        }
        return;
    }
    const qint64 n = recordCount();
    if (n <= 0) {
        first();
        return;
    }
    pos = qBound<qint64>(0, pos, n - 1);
    const int screenRow = m_pos >= 0 ? m_pos - m_oben : 0;
    // The position of the row that will be the first in the window. Near the start of the result a
    // plain OFFSET from there is cheap enough.
    const qint64 ab = qMax<qint64>(0, pos - screenRow);
    QVector<SqlZeile> rows;
    if (ab > m_fenster) {
        // Far into the result: from the nearer end's kept row before the
        // place, along the key's index (only its order columns are read),
        // at most one step of rows; the window then follows from that row
        // along the key.
        const bool rueckwaerts = ab > n - 1 - ab;
        const qint64 schritte = rueckwaerts ? n - 1 - ab : ab;
        TStuetzen& s = rueckwaerts ? m_hinten : m_vorne;
        // Kept row i stands i * m_stuetzAbstand steps from its end. At a spacing of 500, 999 steps
        // mean kept row 1 and 499 further steps.
        const qint64 i = schritte / m_stuetzAbstand;
        while (s.zeilen.size() <= i && !s.ganz)
            if (!stuetzeAnhaengen(rueckwaerts))
                return;
        SqlZeile z;
        bool gefunden = false;
        // The kept row is included, so a remainder of 0 finds that row itself.
        if (i < s.zeilen.size()
            && !schluesselNach(&s.zeilen[int(i)], rueckwaerts, true, schritte % m_stuetzAbstand, z, gefunden))
            return;
        if (!gefunden) {
            // The result shrank since it was counted.
            last();
            return;
        }
        // Whichever end the row was found from, the window is read forward from it.
        if (!lade(&z, false, true, m_fenster, rows))
            return;
    } else if (!lade(nullptr, false, false, m_fenster, rows, ab)) {
        return;
    }
    setzeFenster(rows, int(pos - ab), ab == 0, ab + rows.size() >= n, ab, int(pos - ab));
}

// Marks the window as outdated without reading anything; the old rows stay on show. Clearing the
// end flags makes first and last query again instead of trusting the held rows. A list read whole
// answers false and is left as it is.
bool TBrowDBDaten::fensterVeraltet()
{
    if (!m_open || !pageable())
        return false;
    m_anzahl = -1;
    stuetzenVerwerfen();
    // Neither end is known to be in the window any more.
    m_anfang = false;
    m_ende = false;
    m_start = -1;
    m_nurSchirm = true;
    return true;
}

// Reads the window again and tries to keep the same record on the same screen line.
bool TBrowDBDaten::refresh()
{
    if (!m_open)
        return false;
    // The result may have changed: its count and kept positions go.
    m_anzahl = -1;
    stuetzenVerwerfen();
    if (!pageable()) {
        const qint64 ref = m_pos >= 0 ? m_rows[m_pos].value(m_orderIdx.isEmpty() ? 0 : m_orderIdx.last()).toLongLong()
                                      : 0;
        const int screenRow = m_pos - m_oben;
        if (!ladeGanz())
            return false;
        // If the record has gone, locate finds nothing and the first row stays current, as
        // ladeGanz left it.
        if (ref > 0)
            locate(ref, screenRow);
        return true;
    }
    if (m_pos < 0) {
        first();
        return m_fehler.isEmpty();
    }
    // A copy, because locate replaces the rows this one comes from.
    const SqlZeile akt = m_rows[m_pos];
    const int screenRow = m_pos - m_oben;
    // Emptied so that a false from locate can be read: an error text means the query failed, none
    // means the row is gone.
    m_fehler.clear();
    if (locate(akt.value(m_orderIdx.last()).toLongLong(), screenRow))
        return true;
    if (!m_fehler.isEmpty())
        return false;
    // The row is gone: the nearest one after where it stood.
    QVector<SqlZeile> ab;
    // The old key values serve as boundary; the row they came from need not exist any more.
    if (!lade(&akt, false, false, 1, ab))
        return false;
    if (ab.isEmpty()) {
        // Nothing after it: the last page, read afresh (the rows held
        // still show the one that is gone).
        m_rows.clear();
        m_ende = false;
        last();
    } else {
        locate(ab.first().value(m_orderIdx.last()).toLongLong(), screenRow);
    }
    return true;
}

// Answers from the cache, then from a window that holds the whole result, and only then with a
// count query.
qint64 TBrowDBDaten::recordCount()
{
    if (!m_open)
        return 0;
    if (m_anzahl >= 0)
        return m_anzahl;
    // m_geladen is needed because close sets both end flags as well; an opened but unread list
    // would otherwise count 0 rows.
    if (m_geladen && m_anfang && m_ende) {
        m_anzahl = m_rows.size();
        return m_anzahl;
    }
    QString sql = QStringLiteral("select count(*) from ") + m_tabelle;
    QVariantList werte;
    if (!m_where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + m_where.sql.trimmed();
        werte = m_where.werte;
    }
    QVariant v;
    // A failed count answers 0 but is not stored, so the next call asks again.
    if (!ausfuehren(sql, werte, nullptr, &v))
        return 0;
    m_anzahl = v.toLongLong();
    // The query counts without the limit: 800 matching rows under limit -50 give 50.
    if (m_limit != 0)
        m_anzahl = qMin<qint64>(m_anzahl, qAbs(qint64(m_limit)));
    return m_anzahl;
}

// The current row's number counted from 1; 0 if there is none or it could not be determined.
qint64 TBrowDBDaten::recNo()
{
    if (m_pos < 0)
        return 0;
    if (m_start >= 0)
        return m_start + m_pos + 1;
    // From the nearest kept position before the current row: at most one
    // step of the key's index, wherever in the result the row stands.
    const qint64 p = positionVon(m_rows[m_pos]);
    if (p < 0)
        return 0;
    // Stored for the whole window: position 120 at index 20 gives start 100, and further moves
    // need no query for their number.
    m_start = p - m_pos;
    return p + 1;
}

TSqlBedingung TBrowDBDaten::mitWhere(const TSqlBedingung& g) const
{
    if (m_where.isEmpty())
        return g;
    if (g.isEmpty())
        return TSqlBedingung(m_where.sql.trimmed(), m_where.werte);
    return TSqlBedingung(QLatin1Char('(') + m_where.sql.trimmed() + QStringLiteral(") AND ") + g.sql,
                         m_where.werte + g.werte);
}

// Counts the rows under the list's condition and g. An error gives -1, since 0 is a valid count.
qint64 TBrowDBDaten::zaehle(const TSqlBedingung& g)
{
    const TSqlBedingung w = mitWhere(g);
    QString sql = QStringLiteral("select count(*) from ") + m_tabelle;
    if (!w.isEmpty())
        sql += QStringLiteral(" WHERE ") + w.sql;
    QVariant v;
    if (!ausfuehren(sql, w.werte, nullptr, &v))
        return -1;
    return v.toLongLong();
}

// Fetches the order columns of the row ab places after the boundary. The return value tells
// whether the query worked, gefunden whether there was such a row.
bool TBrowDBDaten::schluesselNach(const SqlZeile* grenze, bool rueckwaerts, bool einschliesslich, qint64 ab,
                                  SqlZeile& z, bool& gefunden)
{
    gefunden = false;
    QStringList spalten, order;
    for (const auto& o : m_order) {
        spalten << o.name;
        order << ((o.desc != rueckwaerts) ? o.name + QStringLiteral(" DESC") : o.name);
    }
    const TSqlBedingung w = mitWhere(grenze ? nach(*grenze, rueckwaerts, einschliesslich) : TSqlBedingung());
    QString sql = QStringLiteral("select ") + spalten.join(QLatin1Char(',')) + QStringLiteral(" from ") + m_tabelle;
    if (!w.isEmpty())
        sql += QStringLiteral(" WHERE ") + w.sql;
    sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(',')) + QStringLiteral(" LIMIT 1 OFFSET ?");
    QVariantList werte = w.werte;
    werte << ab;
    QVector<SqlZeile> zeile;
    if (!ausfuehren(sql, werte, &zeile, nullptr))
        return false;
    if (zeile.isEmpty())
        return true;
    // The values go to their places in a full row and the other columns stay empty, so nach can
    // use z like a row of the window.
    z = SqlZeile(m_namen.size());
    for (int i = 0; i < m_orderIdx.size(); ++i)
        z[m_orderIdx[i]] = zeile.first().value(i);
    gefunden = true;
    return true;
}

// Kept rows mark distances in the result as it was; one inserted or deleted record can make them
// wrong, so they go together with the count.
void TBrowDBDaten::stuetzenVerwerfen()
{
    m_vorne = TStuetzen();
    m_hinten = TStuetzen();
}

// Adds the next kept row on one side. The first is the end row of the result itself, each later
// one lies m_stuetzAbstand steps further on; when none follows, ganz marks the side as complete.
bool TBrowDBDaten::stuetzeAnhaengen(bool rueckwaerts)
{
    TStuetzen& s = rueckwaerts ? m_hinten : m_vorne;
    if (s.ganz)
        return true;
    // Each step starts at the last kept row and reads only the row one
    // step further on, from the key's index.
    SqlZeile z;
    bool gefunden = false;
    // The boundary row is left out, so offset 0 is already one step away and m_stuetzAbstand - 1
    // gives the full distance.
    const bool ok = s.zeilen.isEmpty()
                        ? schluesselNach(nullptr, rueckwaerts, false, 0, z, gefunden)
                        : schluesselNach(&s.zeilen.last(), rueckwaerts, false, m_stuetzAbstand - 1, z, gefunden);
    if (!ok)
        return false;
    if (gefunden)
        s.zeilen << z;
    else
        s.ganz = true;
    return true;
}

// Sets ja when the row with this id stands at or after s in the walk. The return value only says
// whether the query worked.
bool TBrowDBDaten::abStuetze(const QVariant& id, const SqlZeile& s, bool rueckwaerts, bool& ja)
{
    // The row's own key values compared by SQLite (with the columns'
    // collation), the row found by its id.
    const TSqlBedingung g = nach(s, rueckwaerts, true);
    QVariant v;
    ja = false;
    if (!ausfuehren(QStringLiteral("select count(*) from ") + m_tabelle + QStringLiteral(" WHERE hrowID = ? AND ")
                        + g.sql,
                    QVariantList{id} + g.werte, nullptr, &v))
        return false;
    ja = v.toLongLong() > 0;
    return true;
}

// Finds a row's position from 0, or -1 on failure: picks the last kept row before it, then counts
// the rows between the two.
qint64 TBrowDBDaten::positionVon(const SqlZeile& z)
{
    const qint64 n = recordCount();
    if (n <= 0)
        return -1;
    const QVariant id = z.value(m_orderIdx.last());
    // The kept rows grow from both ends in turn until one side reaches
    // past the row: the walk costs as much as the row's distance from the
    // nearer end, once until the result changes.
    for (;;) {
        for (const bool rueckwaerts : {false, true}) {
            const TStuetzen& s = rueckwaerts ? m_hinten : m_vorne;
            if (s.zeilen.isEmpty())
                continue;
            bool jenseits = false; // at or after the last kept row
            if (!s.ganz && !abStuetze(id, s.zeilen.last(), rueckwaerts, jenseits))
                return -1;
            // The row may lie beyond what this side has covered so far, so the other side is tried
            // before either grows.
            if (jenseits)
                continue;
            // The last kept row at or before it (the first kept row is the
            // result's end row, so at or before every row).
            int lo = 0, hi = int(s.zeilen.size()) - 1;
            while (lo < hi) {
                // Rounded up, because lo = mitte must make progress: with lo 0 and hi 1, rounding
                // down would give 0 again and again.
                const int mitte = (lo + hi + 1) / 2;
                bool ja = false;
                if (!abStuetze(id, s.zeilen[mitte], rueckwaerts, ja))
                    return -1;
                if (ja)
                    lo = mitte;
                else
                    hi = mitte - 1;
            }
            // Counts from the kept row, included, to z, excluded, which is the number of steps
            // between them.
            const TSqlBedingung ab = nach(s.zeilen[lo], rueckwaerts, true);
            const TSqlBedingung vor = nach(z, !rueckwaerts, false);
            const qint64 k = zaehle(TSqlBedingung(ab.sql + QStringLiteral(" AND ") + vor.sql, ab.werte + vor.werte));
            if (k < 0)
                return -1;
            // At a spacing of 500, kept row 3 and 20 counted rows give 1520 steps; coming from the
            // end of 10000 rows that is position 8479.
            const qint64 schritte = qint64(lo) * m_stuetzAbstand + k;
            return rueckwaerts ? qMax<qint64>(0, n - 1 - schritte) : schritte;
        }
        // The side with fewer kept rows grows, the front one on a tie.
        const bool rueckwaerts = m_hinten.zeilen.size() < m_vorne.zeilen.size();
        const TStuetzen& s = rueckwaerts ? m_hinten : m_vorne;
        const qsizetype vorher = s.zeilen.size();
        if (!stuetzeAnhaengen(rueckwaerts))
            return -1;
        if (s.zeilen.size() == vorher && !s.ganz)
            return -1;
    }
}

// Fetches a full row by its id if it belongs to the result; a failed query and a missing row both
// give false.
bool TBrowDBDaten::zeileVon(qint64 hrowID, SqlZeile& z)
{
    QString sql = selectText() + QStringLiteral(" WHERE hrowID = ?");
    QVariantList werte{hrowID};
    if (!m_where.isEmpty()) {
        sql += QStringLiteral(" AND (") + m_where.sql.trimmed() + QLatin1Char(')');
        werte += m_where.werte;
    }
    QVector<SqlZeile> rows;
    if (!ausfuehren(sql, werte, &rows, nullptr) || rows.isEmpty())
        return false;
    z = rows.first();
    return true;
}

// The ids of all rows from von to bis, both included, beginning with von. Empty if either row is
// not in the result or the list is not pageable.
std::vector<int> TBrowDBDaten::refsVonBis(qint64 von, qint64 bis)
{
    std::vector<int> r;
    if (!m_open || !pageable())
        return r;
    SqlZeile a, b;
    if (!zeileVon(von, a) || !zeileVon(bis, b))
        return r;
    auto zwischen = [&](const SqlZeile& ab, const SqlZeile& bis_, bool rueckwaerts) {
        // Two conditions enclose the range: at or after the one row in the walk, and at or after
        // the other in the opposite walk.
        const TSqlBedingung g1 = nach(ab, rueckwaerts, true);
        const TSqlBedingung g2 = nach(bis_, !rueckwaerts, true);
        QString sql = QStringLiteral("select hrowID from ") + m_tabelle + QStringLiteral(" WHERE ");
        QVariantList werte;
        if (!m_where.isEmpty()) {
            sql += QLatin1Char('(') + m_where.sql.trimmed() + QStringLiteral(") AND ");
            werte = m_where.werte;
        }
        sql += g1.sql + QStringLiteral(" AND ") + g2.sql;
        werte += g1.werte + g2.werte;
        QStringList order;
        for (const auto& o : m_order)
            order << ((o.desc != rueckwaerts) ? o.name + QStringLiteral(" DESC") : o.name);
        sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
        QVector<SqlZeile> rows;
        std::vector<int> ids;
        if (ausfuehren(sql, werte, &rows, nullptr))
            for (const auto& z : rows)
                ids.push_back(z.value(0).toInt());
        return ids;
    };
    // With the rows 4, 9, 2 in list order, von 2 and bis 4 give nothing going down; the second try
    // going up gives 2, 9, 4.
    r = zwischen(a, b, false);
    if (r.empty())
        r = zwischen(a, b, true); // bis lies above von: walking up
    return r;
}

// Puts a set of ids into the order of the list. The list's condition is not applied, so
// filtered-out records are returned too; ids missing from the table drop out.
std::vector<int> TBrowDBDaten::inOrdnung(const std::set<int>& refs)
{
    std::vector<int> r;
    if (!m_open || refs.empty())
        return r;
    QStringList fragen;
    QVariantList werte;
    for (int ref : refs) {
        fragen << QStringLiteral("?");
        werte << ref;
    }
    QStringList order;
    for (const auto& o : m_order)
        order << (o.desc ? o.name + QStringLiteral(" DESC") : o.name);
    const QString sql = QStringLiteral("select hrowID from ") + m_tabelle + QStringLiteral(" WHERE hrowID IN (")
                        + fragen.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY ") + order.join(QLatin1Char(','));
    QVector<SqlZeile> rows;
    if (ausfuehren(sql, werte, &rows, nullptr))
        for (const auto& z : rows)
            r.push_back(z.value(0).toInt());
    return r;
}

// i counts within the window, not the result. An index outside it is ignored and nothing is
// loaded.
void TBrowDBDaten::setAktIndex(int i)
{
    if (i >= 0 && i < m_rows.size()) {
        m_pos = i;
        obenNachziehen();
    }
}

// Calculated fields are numbered after the real columns: with 5 columns the second calculated
// field is 6. The same numbers go into wert; -1 means unknown.
int TBrowDBDaten::findField(const QString& name) const
{
    for (int i = 0; i < m_namen.size(); ++i)
        if (m_namen[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < m_calcNamen.size(); ++i)
        if (m_calcNamen[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(m_namen.size()) + i;
    return -1;
}

bool TBrowDBDaten::isCalcField(const QString& name) const
{
    return findField(name) >= m_namen.size();
}

// Rows already held get an empty value for the new field; OnCalcFields fills it only when rows are
// next read.
bool TBrowDBDaten::addCalcField(const QString& name)
{
    if (name.isEmpty() || hasField(name))
        return false;
    ++m_stand;
    m_calcNamen << name;
    for (auto& c : m_calc)
        c.resize(m_calcNamen.size());
    return true;
}

void TBrowDBDaten::clearCalcFields()
{
    ++m_stand;
    m_calcNamen.clear();
    // Only the values go. The entry per row stays, as addCalcField and setCalcValue rely on m_calc
    // being as long as m_rows.
    for (auto& c : m_calc)
        c.clear();
}

QVariant TBrowDBDaten::wert(int zeile, int feld) const
{
    // A negative field is allowed for, so the result of findField can be passed on without a
    // check.
    if (zeile < 0 || zeile >= m_rows.size() || feld < 0)
        return QVariant();
    if (feld < m_namen.size())
        return m_rows[zeile].value(feld);
    const int c = feld - int(m_namen.size());
    return zeile < m_calc.size() ? m_calc[zeile].value(c) : QVariant();
}

QVariant TBrowDBDaten::fieldValue(const QString& name) const
{
    // While OnCalcFields runs this is the row being computed, otherwise the current one.
    const int z = m_calcZeile >= 0 ? m_calcZeile : m_pos;
    return wert(z, findField(name));
}

// The pointer leads into m_rows and holds only until the window changes. Grouped results give
// null.
const SqlZeile* TBrowDBDaten::feldZeile() const
{
    const int z = m_calcZeile >= 0 ? m_calcZeile : m_pos;
    if (!m_groupBy.isEmpty() || z < 0 || z >= m_rows.size())
        return nullptr;
    return &m_rows[z];
}

// calcIndex counts the calculated fields alone, from 0, unlike the numbers findField returns.
bool TBrowDBDaten::setCalcValueAt(int calcIndex, const QVariant& value)
{
    const int z = m_calcZeile >= 0 ? m_calcZeile : m_pos;
    if (calcIndex < 0 || calcIndex >= m_calcNamen.size() || z < 0 || z >= m_calc.size())
        return false;
    m_calc[z][calcIndex] = value;
    return true;
}

bool TBrowDBDaten::setCalcValue(const QString& name, const QVariant& value)
{
    const int f = findField(name);
    const int z = m_calcZeile >= 0 ? m_calcZeile : m_pos;
    // Refuses real columns and, as -1 is smaller too, unknown names, so the database's values
    // cannot be overwritten here.
    if (f < m_namen.size() || z < 0 || z >= m_calc.size())
        return false;
    m_calc[z][f - int(m_namen.size())] = value;
    return true;
}

} // namespace melvok
