/*
 * Loads the result of one SELECT into memory and moves a current row over it. open() gathers names
 * and rows in local variables and stores them only after the last row was read, so a failed open
 * leaves the empty state that close() set. Stored columns come first in m_namen and in each row,
 * calculated fields after them, with m_gespeichert as the border. The moving methods place the row
 * through standAuf and then set eof and bof themselves.
 */
#include "storage/sqlite/sqlitedataset.h"

#include "storage/sqlite/sqlitedriver.h"

namespace melvok {

TSqlDataSet::TSqlDataSet(std::shared_ptr<SqlDb> connection) : m_db(std::move(connection)) {}

TSqlDataSet::~TSqlDataSet() { linksLoesen(); }

void TSqlDataSet::linksLoesen()
{
    // A table object must never read a data set that is gone.
    const auto links = m_links;
    // Runs over a copy, so a driver that takes itself out of m_links while unlinking does not
    // disturb the loop.
    for (TSqLiteDriver* d : links)
        d->UnLinkTable();
    m_links.clear();
}

void TSqlDataSet::setConnection(std::shared_ptr<SqlDb> connection)
{
    if (connection != m_db)
        close();
    m_db = std::move(connection);
}

void TSqlDataSet::setSQL(const TSqlBedingung& sql)
{
    if (!(sql == m_sql))
        close();
    m_sql = sql;
}

bool TSqlDataSet::addCalcField(const QString& name)
{
    if (name.isEmpty() || findField(name) >= 0 || m_berechnet.contains(name, Qt::CaseInsensitive))
        return false;
    m_berechnet << name;
    m_namen << name;
    // Rows already loaded get an empty cell, so that each stays as long as m_namen; OnCalcFields
    // does not run for them here.
    for (auto& z : m_rows)
        z.append(QVariant());
    return true;
}

void TSqlDataSet::close()
{
    m_open = false;
    m_rows.clear();
    // Calculated fields outlive the close and then count from position 0; with three result
    // columns the first of them moves to position 3 at the next open.
    m_namen = m_berechnet;
    m_gespeichert = 0;
    m_pos = -1;
    m_eof = m_bof = true;
}

bool TSqlDataSet::open()
{
    close();
    m_lastError.clear();
    if (!m_db || !m_db->isOpen()) {
        m_lastError = QStringLiteral("no connection");
        return false;
    }
    SqlStmt st = m_db->prepare(m_sql.sql);
    if (!st.valid()) {
        m_lastError = m_db->lastError();
        return false;
    }
    // Tested before the first step, so a writing statement is refused without having run.
    if (!st.readOnly()) {
        m_lastError = QStringLiteral("nur lesende Abfragen erlaubt");
        return false;
    }
    if (!st.bind(m_sql.werte)) {
        m_lastError = m_db->lastError();
        return false;
    }
    QStringList namen;
    for (int i = 0; i < st.columnCount(); ++i)
        namen << st.columnName(i);
    // A result column hides a calculated field of the same name for this open only: m_berechnet
    // keeps it for a later result without that column.
    QStringList berechnet;
    for (const auto& b : m_berechnet)
        if (!namen.contains(b, Qt::CaseInsensitive))
            berechnet << b;
    QVector<SqlZeile> rows;
    int r;
    while ((r = st.step()) == 1) {
        SqlZeile z = st.zeile();
        z.resize(namen.size() + berechnet.size());
        rows.append(std::move(z));
    }
    if (r < 0) {
        m_lastError = m_db->lastError();
        return false;
    }
    m_gespeichert = int(namen.size());
    m_namen = namen + berechnet;
    m_rows = std::move(rows);
    m_open = true;
    // Names, rows and m_open are in place by now, as the callback reads and sets fields of the
    // current row through them.
    if (OnCalcFields && !berechnet.isEmpty()) {
        for (int i = 0; i < m_rows.size(); ++i) {
            standAuf(i);
            OnCalcFields(*this);
        }
    }
    first();
    return true;
}

bool TSqlDataSet::refresh()
{
    const int rid = findField(QStringLiteral("hrowID"));
    // Taken before open(), which drops the old rows.
    const QVariant alt = rid >= 0 ? fieldValue(rid) : QVariant();
    if (!open())
        return false;
    if (alt.isValid() && !alt.isNull())
        locate(QStringLiteral("hrowID"), alt);
    return true;
}

int TSqlDataSet::findField(const QString& name) const
{
    for (int i = 0; i < m_namen.size(); ++i)
        if (m_namen[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TSqlDataSet::isCalcField(const QString& name) const
{
    const int i = findField(name);
    // While closed, m_namen holds calculated fields alone, so a name that is found is one.
    return i >= 0 && (m_open ? i >= m_gespeichert : true);
}

QVariant TSqlDataSet::fieldValue(int pos) const
{
    if (m_pos < 0 || m_pos >= m_rows.size() || pos < 0 || pos >= m_rows[m_pos].size())
        return QVariant();
    const QVariant& v = m_rows[m_pos][pos];
    // An unset calculated field reads as NULL, like a NULL column.
    return v.isValid() ? v : QVariant(QMetaType(QMetaType::QString));
}

QVariant TSqlDataSet::fieldValue(const QString& name) const { return fieldValue(findField(name)); }

bool TSqlDataSet::setCalcValue(const QString& name, const QVariant& value)
{
    const int i = findField(name);
    // An unknown name gives -1, which is below m_gespeichert too, so one test refuses it along
    // with stored columns.
    if (i < m_gespeichert || m_pos < 0 || m_pos >= m_rows.size())
        return false;
    m_rows[m_pos][i] = value;
    return true;
}

void TSqlDataSet::standAuf(int pos)
{
    m_pos = (pos >= 0 && pos < m_rows.size()) ? pos : -1;
}

void TSqlDataSet::first()
{
    standAuf(0);
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

void TSqlDataSet::last()
{
    standAuf(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.isEmpty();
}

bool TSqlDataSet::next()
{
    // Reaching the last row leaves eof false; only the step beyond it sets eof, and the row stays
    // current. An empty result (m_pos -1) ends here too.
    if (m_pos + 1 >= m_rows.size()) {
        m_eof = true;
        return false;
    }
    standAuf(m_pos + 1);
    m_bof = m_eof = false;
    return true;
}

bool TSqlDataSet::prior()
{
    if (m_pos <= 0) {
        m_bof = true;
        return false;
    }
    standAuf(m_pos - 1);
    m_bof = m_eof = false;
    return true;
}

int TSqlDataSet::moveBy(int n)
{
    if (m_rows.isEmpty())
        return 0;
    const int ziel = qBound(0, m_pos + n, int(m_rows.size()) - 1);
    const int gezogen = ziel - m_pos;
    standAuf(ziel);
    // A flag is set only when the move was cut short: from index 3 of 5 rows, moveBy(4) stops at
    // index 4, returns 1 and sets eof.
    m_bof = n < 0 && gezogen != n;
    m_eof = n > 0 && gezogen != n;
    return gezogen;
}

bool TSqlDataSet::locate(const QString& field, const QVariant& value)
{
    const int f = findField(field);
    if (f < 0 || !value.isValid())
        return false;
    const QString gesucht = value.toString();
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVariant& v = m_rows[i].value(f);
        // NULL cells are passed over, so a search for an empty text does not stop on them.
        if (v.isValid() && !v.isNull() && v.toString() == gesucht) {
            standAuf(i);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

} // namespace melvok
