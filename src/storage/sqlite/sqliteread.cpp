// Finding and walking rows, the windows of loaded rows, counts and the
// work record from the current row.
#include "storage/sqlite/sqlitedriver.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstring>

namespace melvok {

namespace {

// TSqlBedingung::isEmpty without the trimmed copy it makes: a find's own
// condition starts with a blank, and every look-up asks this.
bool sqlrLeer(const TSqlBedingung& b)
{
    return QStringView(b.sql).trimmed().isEmpty();
}

QString sqlrWerteText(const QVariantList& werte)
{
    QString r;
    for (const auto& w : werte)
        r += QLatin1Char(',') + w.toString();
    return r;
}

} // namespace

QString TSqLiteDriver::wertAlsText(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

void TSqLiteDriver::wertAlsTextSetzen(QString& ziel, const SqlZeile& z, int c) const
{
    if (c < 0 || c >= z.size()) {
        ziel = QString();
        return;
    }
    const QVariant& v = z.at(c);
    const int art = v.typeId();
    if (art == QMetaType::QString) {
        const QString& t = *static_cast<const QString*>(v.constData());
        if (ziel.constData() != t.constData() || ziel.size() != t.size() || ziel.isNull() != t.isNull())
            ziel = t;
        return;
    }
    if (art != QMetaType::LongLong || v.isNull()) {
        ziel = wertAlsText(v);
        return;
    }
    // The text QString::number gives, written into the column's own text:
    // a walk sets the number columns of every row, and this spares one
    // allocation each.
    const qlonglong w = *static_cast<const qlonglong*>(v.constData());
    char16_t ziffern[24];
    int n = 0;
    unsigned long long u = w < 0 ? 0ULL - static_cast<unsigned long long>(w) : static_cast<unsigned long long>(w);
    do {
        ziffern[n++] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (w < 0)
        ziffern[n++] = u'-';
    if (ziel.size() == n) {
        // Often the number the column held for the row before (a band's or
        // a day's): nothing to write then.
        const QChar* alt = ziel.constData();
        int k = 0;
        while (k < n && alt[k].unicode() == ziffern[n - 1 - k])
            ++k;
        if (k == n)
            return;
    } else {
        ziel.resize(n);
    }
    QChar* d = ziel.data();
    for (int k = 0; k < n; ++k)
        d[k] = QChar(ziffern[n - 1 - k]);
}

void TSqLiteDriver::zuordnen(Slot& s, const SqlStmt& st, const QString& sql)
{
    // A text built once is the same string each time: no compare of its
    // characters then.
    const bool gleich = (s.mapSql.constData() == sql.constData() && s.mapSql.size() == sql.size()) || s.mapSql == sql;
    if (gleich && !s.spaltenNamen.isEmpty())
        return;
    QStringList namen;
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i)
        namen << st.columnName(i);
    zuordnenNamen(s, namen, sql);
}

void TSqLiteDriver::zuordnenNamen(Slot& s, const QStringList& namen, const QString& sql)
{
    s.mapSql = sql;
    s.spaltenNamen = namen;
    s.feldSpalte.resize(Felder.count());
    for (int i = 0; i < Felder.count(); ++i)
        s.feldSpalte[i] = int(s.spaltenNamen.indexOf(Felder.arr[i].Name));
    s.rowIdSpalte = int(s.spaltenNamen.indexOf(QStringLiteral("hrowID")));
}

int TSqLiteDriver::ladeFenster(Slot& s, const TSqlBedingung& select, bool rueckwaerts)
{
    if (!FDConnection) {
        leseFehler(QStringLiteral("keine Verbindung zur Datenbank"));
        return -1;
    }
    const bool geteilt = m_geteiltLesen && !rueckwaerts;
    if (geteilt) {
        if (const SqlDb::GeleseneZeilen* g = FDConnection->geleseneZeilen(select.sql, select.werte)) {
            const bool gleich = s.mapSql.constData() == select.sql.constData() && s.mapSql.size() == select.sql.size();
            if (!gleich || s.spaltenNamen != g->spalten)
                zuordnenNamen(s, g->spalten, select.sql);
            s.rows = g->zeilen;
            zeilenStandMerken(s);
            s.altsqltext = select.sql;
            s.zeileVeraltet = false;
            s.blobsOffen = false;
            return int(s.rows.size());
        }
    }
    SqlStmt st = FDConnection->prepare(select.sql);
    if (!st.valid() || !st.bind(select.werte)) {
        leseFehler(FDConnection->lastError());
        return -1;
    }
    // The rows of the window before take the new values (see zeileIn);
    // every caller clears the slot when the load fails.
    QVector<SqlZeile> rows = std::move(s.rows);
    s.rows.clear();
    int anzahl = 0;
    int r;
    while ((r = st.step()) == 1) {
        if (anzahl < rows.size())
            st.zeileIn(rows[anzahl]);
        else
            rows.append(st.zeile());
        ++anzahl;
    }
    rows.resize(anzahl);
    if (r < 0) {
        leseFehler(FDConnection->lastError());
        return -1;
    }
    zuordnen(s, st, select.sql);
    if (rueckwaerts)
        std::reverse(rows.begin(), rows.end());
    s.rows = std::move(rows);
    zeilenStandMerken(s);
    s.altsqltext = select.sql;
    s.zeileVeraltet = false;
    s.blobsOffen = false;
    // A find's row (or none) is what another cursor's same find asks for
    // next; a longer window is a walk's and stays the slot's own.
    if (geteilt && s.rows.size() <= 1)
        FDConnection->merkeGeleseneZeilen(select.sql, select.werte, s.spaltenNamen, s.rows);
    return int(s.rows.size());
}

bool TSqLiteDriver::ersteZeileNehmen(Slot& s, bool letzte)
{
    if (s.rows.isEmpty()) {
        clearSlot(s, false);
        return false;
    }
    s.pos = letzte ? int(s.rows.size()) - 1 : 0;
    s.aktid = s.rowIdSpalte >= 0 ? s.rows[s.pos].value(s.rowIdSpalte).toLongLong() : -1;
    WorkBufferGelesen = false;
    return true;
}

void TSqLiteDriver::setNurRecordLesen(bool an, const QStringList& auchSpalten)
{
    m_nurRecord = an;
    m_nurRecordAuch.clear();
    m_nurRecordTexte.clear();
    if (!an)
        return;
    for (const QString& n : auchSpalten)
        if (Felder.indexOf(n) > 0)
            m_nurRecordAuch << n;
    // Values of columns read before stay nowhere: a column not read is
    // empty. (A BLOB column's value marks the record image: it stays.)
    const QByteArray& art = spaltenArten();
    for (int i = 0; i < Felder.count(); ++i)
        if (art[i] != 'R' && art[i] != 'b')
            Felder.arr[i].Wert.clear();
}

QString TSqLiteDriver::nurRecordSpalten(int index)
{
    // Built once per key and form of its order: a walk names it for every
    // window it loads. Kept while the columns' kinds stay as they were.
    const QByteArray& art = spaltenArten();
    const Slot& slt = slot();
    const int schluessel = index * 2 + (slt.datumAbsteigend && index == slt.keyIndex ? 1 : 0);
    if (const auto it = m_nurRecordTexte.constFind(schluessel);
        it != m_nurRecordTexte.constEnd() && it->arten == art)
        return it->text;
    QStringList l{QStringLiteral("hrowID")};
    for (const auto& k : ordnungsSpalten(index))
        if (!l.contains(k.name))
            l << k.name;
    for (int i = 0; i < Felder.count(); ++i) {
        const QString& n = Felder.arr[i].Name;
        if (art[i] == 'A' || art[i] == 'h' || l.contains(n))
            continue;
        if (art[i] == 'R' || (varrec && n == QLatin1String("RecSize")) || m_nurRecordAuch.contains(n))
            l << n;
    }
    const QString text = l.join(QLatin1Char(','));
    m_nurRecordTexte.insert(schluessel, {art, text});
    return text;
}

bool TSqLiteDriver::ladeFensterAb(Slot& s, int index, const TSqlBedingung& where, bool rueckwaerts, int limit,
                                  int offset, bool indexed, const QString& spalten)
{
    const QString nurRecord = spalten.isEmpty() && m_nurRecord && !s.gruppiert && index >= 1
                                  ? nurRecordSpalten(index)
                                  : QString();
    const bool ohneBlobs = spalten.isEmpty() && nurRecord.isEmpty() && blobsAuslassen(s);
    static const QString kAlle = QStringLiteral("*");
    const QString& auswahl = !spalten.isEmpty()    ? spalten
                             : !nurRecord.isEmpty() ? nurRecord
                             : ohneBlobs            ? m_spaltenOhneBlobs
                                                    : kAlle;
    const bool mitWhere = !sqlrLeer(where);
    auto baue = [&] {
        TSqlBedingung q(QStringLiteral("SELECT ") + auswahl + QStringLiteral(" FROM ") + TabelleName);
        if (indexed && !s.gruppiert)
            q.sql += indexedBy(index);
        if (mitWhere)
            q.append(QStringLiteral(" WHERE ") + where.sql, where.werte);
        if (s.gruppiert)
            q.append(AufbauGroupBy(index), groupbyZusatz.werte);
        q.sql += orderText(index, rueckwaerts);
        if (limit > 0) {
            q.sql += QStringLiteral(" LIMIT ") + QString::number(limit);
            if (offset > 0)
                q.sql += QStringLiteral(" OFFSET ") + QString::number(offset);
        }
        return q;
    };
    TSqlBedingung q;
    // A window of a key's own order, ungrouped: its text is built once per
    // form, as a walk that jumps loads one at every jump. Everything the
    // text is made of is in the form, but the key's columns, whose change
    // clears the texts.
    const Slot& akt = slot();
    if (!s.gruppiert && !(akt.datumAbsteigend && index == akt.keyIndex)) {
        static const QString kOhneWhere;
        const QString& formWhere = mitWhere ? where.sql : kOhneWhere;
        const int formOffset = limit > 0 ? offset : 0;
        const bool formIndexedBy = indexed && m_indexeDa && Felder.FeldIndexrowID == 1;
        // The forms asked for last are compared with the parts themselves:
        // a form of its own (copies of three texts) only when none fits.
        const FensterZuletzt* zuletzt = nullptr;
        for (const FensterZuletzt& z : m_fensterZuletzt)
            if (z.da && z.form.gleichSchnell(auswahl, formWhere, TabelleName, index, limit, formOffset, rueckwaerts,
                                             formIndexedBy)) {
                zuletzt = &z;
                break;
            }
        if (zuletzt) {
            q.sql = zuletzt->text;
        } else {
            FensterForm form;
            form.auswahl = auswahl;
            form.where = formWhere;
            form.tabelle = TabelleName;
            form.index = index;
            form.limit = limit;
            form.offset = formOffset;
            form.rueckwaerts = rueckwaerts;
            form.indexedBy = formIndexedBy;
            auto it = m_fensterTexte.constFind(form);
            if (it == m_fensterTexte.constEnd()) {
                if (m_fensterTexte.size() >= 256)
                    m_fensterTexte.clear();
                it = m_fensterTexte.insert(form, baue().sql);
            }
            q.sql = it.value();
            FensterZuletzt& neu = m_fensterZuletzt[m_fensterZuletztNaechste];
            m_fensterZuletztNaechste = (m_fensterZuletztNaechste + 1) % int(m_fensterZuletzt.size());
            neu = {form, q.sql, true};
        }
        if (mitWhere)
            q.werte = where.werte;
    } else {
        q = baue();
    }
    const bool ok = ladeFenster(s, q, rueckwaerts) >= 0;
    s.blobsOffen = ok && ohneBlobs;
    return ok;
}

bool TSqLiteDriver::Erste(int index, bool NurErste, bool MitCacheLimit, const TSqlBedingung& SQLZusatz,
                          const QString& nurspalten)
{
    Slot& s = slot();
    AnzGefunden = 0;
    if (!nurspalten.isEmpty()) {
        for (const auto& n : nurspalten.split(QLatin1Char(','))) {
            if (n.trimmed() != QLatin1String("hrowID") && Felder.indexOf(n.trimmed()) <= 0) {
                ZeigeDBFehler(QStringLiteral("unbekannte Spalte: ") + n, TDBVorgang::Lesen);
                return false;
            }
        }
        feldanzahleingeschraenkt = true;
    }
    s.keyIndex = index;
    s.where = SQLZusatz;
    s.gruppiert = istgroupby;
    s.datumAbsteigend = false;
    const int limit = NurErste ? 1 : MitCacheLimit ? cacheLimit : 0;
    const int offset = (!NurErste && MitCacheLimit) ? cacheLimitab : 0;
    s.winStart = offset;
    if (!ladeFensterAb(s, index, SQLZusatz, false, limit, offset, false, nurspalten)) {
        clearSlot(s, false);
        return false;
    }
    const bool found = ersteZeileNehmen(s, false);
    s.aktqref = int(s.rows.size());
    AnzGefunden = s.aktqref;
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("erste (%1)").arg(aktFDQuery),
                        QString::number(s.aktqref) + QStringLiteral(": ") + s.altsqltext + QLatin1Char(' ') + TabelleName);
    return found;
}

bool TSqLiteDriver::Letzte(int index, bool nurLetzte, bool MitCacheLimit)
{
    Slot& s = slot();
    AnzGefunden = 0;
    s.keyIndex = index;
    s.where = TSqlBedingung();
    s.gruppiert = false;
    s.datumAbsteigend = false;
    const int limit = nurLetzte ? 1 : MitCacheLimit ? cacheLimit : 0;
    // Read from the end of the key order; the window is kept in key order
    // and the slot stands on its last row, the last row of the table.
    if (!ladeFensterAb(s, index, {}, true, limit, 0, false)) {
        clearSlot(s, false);
        return false;
    }
    const bool found = ersteZeileNehmen(s, true);
    s.aktqref = int(s.rows.size());
    AnzGefunden = s.aktqref;
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("letzte (%1)").arg(aktFDQuery),
                        QString::number(s.aktqref) + QStringLiteral(": ") + s.altsqltext);
    return found;
}

namespace {
bool sqlrLabelTabelle(const QString& t)
{
    return t == QLatin1String("XVLABELS") || t == QLatin1String("QYLABELS");
}
} // namespace

bool TSqLiteDriver::Finde(int index, const QString& was, bool NurErste, bool alle, const TSqlBedingung& SQLZusatz)
{
    // The time is only shown in the monitor's line.
    QElapsedTimer uhr;
    if (monitorAktiv())
        uhr.start();
    Slot& s = slot();
    AnzGefunden = 0;
    const int limit = NurErste ? 1 : alle ? 0 : cacheLimit;
    FindeMerk& m = m_findeMerk[aktFDQuery];
    const bool imBatch = FDConnection && FDConnection->transactionDepth() > 0 && FDConnection->inTransaction();
    if (m.da && imBatch && m.verbindung == FDConnection.get() && m.stand == FDConnection->zustand()
        && m.aenderungen == FDConnection->totalChanges() && m.index == index && m.limit == limit
        && m.desc == SearchDESC && m.nurRecord == m_nurRecord && m.was == was && m.zusatz == SQLZusatz
        && m.nurRecordAuch == m_nurRecordAuch) {
        s = m.nachher;
        if (m.gefunden)
            WorkBufferGelesen = false;
        else
            clearSlot(s, true);
        AnzGefunden = s.aktqref;
        if (monitorAktiv())
            SQLMonitorZeile(QStringLiteral("findesearch [=] (%1)").arg(aktFDQuery),
                            QString::number(s.aktqref) + QStringLiteral(": as found before - ") + was);
        return m.gefunden;
    }
    m.da = false;
    // und() with an empty condition gives this one back as it is.
    TSqlBedingung w = AufbauWhere(index, was, false, QStringLiteral("="));
    if (!sqlrLeer(SQLZusatz))
        w = w.und(SQLZusatz);
    s.keyIndex = index;
    s.where = w;
    s.gruppiert = false;
    s.winStart = 0;
    sortierformSetzen(s, index);
    bool found = false;
    m_geteiltLesen = true;
    const bool geladen = ladeFensterAb(s, index, w, false, limit, 0, true);
    m_geteiltLesen = false;
    if (geladen) {
        if (!s.rows.isEmpty()) {
            found = ersteZeileNehmen(s, false);
            s.aktqref = int(s.rows.size());
        } else {
            clearSlot(s, true); // a find that fails keeps the count
        }
        if (imBatch) {
            m.da = true;
            m.index = index;
            m.was = was;
            m.zusatz = SQLZusatz;
            m.limit = limit;
            m.desc = SearchDESC;
            m.nurRecord = m_nurRecord;
            m.nurRecordAuch = m_nurRecordAuch;
            m.verbindung = FDConnection.get();
            m.stand = FDConnection->zustand();
            m.aenderungen = FDConnection->totalChanges();
            m.gefunden = found;
            m.nachher = s;
        }
    } else {
        clearSlot(s, true);
    }
    AnzGefunden = s.aktqref;
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("findesearch [=] (%1)").arg(aktFDQuery),
                        QString::number(s.aktqref) + QLatin1Char('/') + QString::number(uhr.isValid() ? uhr.elapsed() : 0)
                            + QStringLiteral(": ") + s.mapSql + QStringLiteral(" - ") + sqlrWerteText(w.werte));
    return found;
}

bool TSqLiteDriver::Search(int index, const QString& was, bool NurErste, bool alle, const TSqlBedingung& SQLZusatz)
{
    QElapsedTimer uhr;
    uhr.start();
    Slot& s = slot();
    AnzGefunden = 0;
    const QString gg = (was.contains(QLatin1Char('%')) && !sqlrLabelTabelle(TabelleName)) ? QStringLiteral("like")
                                                                                          : QStringLiteral(">=");
    const TSqlBedingung w = AufbauWhere(index, was, false, gg).und(SQLZusatz);
    s.keyIndex = index;
    s.where = w;
    s.gruppiert = false;
    s.winStart = 0;
    sortierformSetzen(s, index);
    const int limit = NurErste ? 1 : alle ? 0 : cacheLimit;
    bool found = false;
    if (ladeFensterAb(s, index, w, false, limit, 0, true) && !s.rows.isEmpty()) {
        found = ersteZeileNehmen(s, false);
        s.aktqref = int(s.rows.size());
    } else {
        clearSlot(s, false);
    }
    AnzGefunden = s.aktqref;
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("findesearch [%1] (%2)").arg(gg).arg(aktFDQuery),
                        QString::number(s.aktqref) + QLatin1Char('/') + QString::number(uhr.elapsed())
                            + QStringLiteral(": ") + s.mapSql + QStringLiteral(" - ") + sqlrWerteText(w.werte));
    return found;
}

bool TSqLiteDriver::SearchKey(int index, const QString& was, const QString& gg)
{
    Slot& s = slot();
    const TSqlBedingung w = AufbauWhere(index, was, false, gg);
    const bool rueck = gg.startsWith(QLatin1Char('<'));
    s.keyIndex = index;
    s.where = w;
    s.gruppiert = false;
    s.datumAbsteigend = false;
    if (!ladeFensterAb(s, index, w, rueck, 1, 0, true)) {
        clearSlot(s, false);
        return false;
    }
    const bool found = ersteZeileNehmen(s, false);
    s.aktqref = int(s.rows.size());
    return found;
}

bool TSqLiteDriver::aktuelleZeileFrisch(Slot& s)
{
    if (s.aktid < 0)
        return false;
    // A row of a window without its BLOBs is not the whole row.
    if (!s.zeileVeraltet && !s.blobsOffen && s.pos >= 0 && s.pos < s.rows.size())
        return true;
    const QString sql = QStringLiteral("SELECT * FROM ") + TabelleName + QStringLiteral(" WHERE hrowID=? LIMIT 1");
    SqlStmt st = FDConnection ? FDConnection->prepare(sql) : SqlStmt();
    if (!st.valid() || !st.bind({s.aktid})) {
        leseFehler(FDConnection ? FDConnection->lastError() : QStringLiteral("keine Verbindung zur Datenbank"));
        return false;
    }
    const int r = st.step();
    if (r < 0) {
        leseFehler(FDConnection->lastError());
        return false;
    }
    if (r == 0) {
        // The row is gone: the slot no longer stands on a row.
        const int idx = s.pos;
        if (idx >= 0 && idx < s.rows.size())
            s.rows.remove(idx);
        s.pos = -1;
        s.aktid = -1;
        s.zeileVeraltet = false;
        return false;
    }
    SqlZeile z = st.zeile();
    if (st.spaltenHeissen(s.spaltenNamen) && s.pos >= 0 && s.pos < s.rows.size()) {
        s.rows[s.pos] = z;
    } else {
        zuordnen(s, st, sql);
        s.rows = {z};
        s.pos = 0;
    }
    s.zeileVeraltet = false;
    return true;
}

bool TSqLiteDriver::fensterNachbar(int index, bool rueckwaerts)
{
    Slot& s = slot();
    if (s.keyIndex > 0)
        index = s.keyIndex;
    if (index < 1)
        index = 1;
    // The boundary row must show what is stored now.
    if (s.zeileVeraltet && s.aktid >= 0)
        aktuelleZeileFrisch(s);
    const int limit = rueckwaerts ? 50 : cacheLimit;
    bool ok;
    int start = s.winStart;
    if (s.gruppiert) {
        // Grouped rows have no row id to continue from: windows by offset.
        int off = rueckwaerts ? qMax(0, s.winStart - limit) : s.winStart + int(s.rows.size());
        int lim = rueckwaerts ? s.winStart - off : limit;
        if (lim <= 0) {
            clearSlot(s, false);
            return false;
        }
        ok = ladeFensterAb(s, index, s.where, false, lim, off, false);
        start = off;
    } else if (s.rows.isEmpty() || s.spaltenNamen.isEmpty()) {
        // Nothing loaded (after a delete or a read that found nothing): the
        // range starts again from its beginning or its end.
        ok = ladeFensterAb(s, index, s.where, rueckwaerts, limit, 0, true);
    } else {
        const SqlZeile grenze = rueckwaerts ? s.rows.first() : s.rows.last();
        QVector<int> spalten;
        for (const auto& k : ordnungsSpalten(index))
            spalten << int(s.spaltenNamen.indexOf(k.name));
        spalten << s.rowIdSpalte;
        bool einfach = s.where.isEmpty();
        for (int i = 0; einfach && i < spalten.size(); ++i) {
            const auto& ks = ordnungsSpalten(index);
            if ((i < ks.size() && ks[i].desc) || grenze.value(spalten[i]).isNull())
                einfach = false;
        }
        if (einfach) {
            // One row-value comparison over the whole table: SQLite seeks it
            // in the key's index.
            ok = ladeFensterAb(s, index, nachZeile(index, grenze, spalten, rueckwaerts, false), rueckwaerts, limit, 0,
                               true);
        } else {
            // Within a range (a band, a value) SQLite seeks the range's own
            // terms and would scan the range from its start for a row-value
            // bound: every window would cost more than the one before. The
            // rows after the boundary are taken in steps instead, each a
            // seek: the rows equal on all key columns but the last, then on
            // all but the last two, and so on.
            const QVector<TSqlBedingung> stufen = nachZeileStufen(index, grenze, spalten, rueckwaerts);
            QVector<SqlZeile> gesammelt;
            ok = true;
            for (const TSqlBedingung& stufe : stufen) {
                const int rest = limit > 0 ? limit - int(gesammelt.size()) : 0;
                if (limit > 0 && rest <= 0)
                    break;
                if (!ladeFensterAb(s, index, s.where.und(stufe), rueckwaerts, rest, 0, true)) {
                    ok = false;
                    break;
                }
                if (s.rows.isEmpty())
                    continue;
                if (gesammelt.isEmpty())
                    gesammelt = std::move(s.rows);
                else if (rueckwaerts)
                    gesammelt = s.rows + gesammelt;
                else
                    gesammelt += s.rows;
                s.rows.clear();
            }
            if (ok)
                s.rows = std::move(gesammelt);
        }
    }
    if (!ok) {
        clearSlot(s, false);
        return false;
    }
    if (s.rows.isEmpty()) {
        clearSlot(s, false);
        return false;
    }
    s.winStart = s.gruppiert ? start : s.winStart;
    s.aktqref += int(s.rows.size());
    return ersteZeileNehmen(s, rueckwaerts);
}

bool TSqLiteDriver::Naechste(int index)
{
    Slot& s = slot();
    if (s.keyIndex == 0 && !s.rows.isEmpty()) {
        // A caller's SELECT has no next window.
        return NaechsteSQL();
    }
    bool found;
    if (s.pos >= 0 && s.pos + 1 < s.rows.size()) {
        ++s.pos;
        s.zeileVeraltet = false;
        s.aktid = s.rowIdSpalte >= 0 ? s.rows[s.pos].value(s.rowIdSpalte).toLongLong() : -1;
        WorkBufferGelesen = false;
        found = true;
    } else {
        QElapsedTimer uhr;
        uhr.start();
        found = fensterNachbar(index, false);
        if (monitorAktiv())
            SQLMonitorZeile(QStringLiteral("naechste (%1)").arg(aktFDQuery),
                            QString::number(s.aktqref) + QLatin1Char('/') + QString::number(uhr.elapsed())
                                + QStringLiteral(": ") + s.altsqltext + QLatin1Char(' ') + TabelleName);
    }
    return found;
}

bool TSqLiteDriver::Vorige(int index)
{
    Slot& s = slot();
    if (s.keyIndex == 0 && !s.rows.isEmpty()) {
        if (s.pos > 0) {
            --s.pos;
            s.aktid = s.rowIdSpalte >= 0 ? s.rows[s.pos].value(s.rowIdSpalte).toLongLong() : -1;
            WorkBufferGelesen = false;
            return true;
        }
        clearSlot(s, false);
        return false;
    }
    if (s.pos > 0 && s.pos < s.rows.size()) {
        --s.pos;
        s.zeileVeraltet = false;
        s.aktid = s.rowIdSpalte >= 0 ? s.rows[s.pos].value(s.rowIdSpalte).toLongLong() : -1;
        WorkBufferGelesen = false;
        return true;
    }
    // At the start of the loaded rows: load the window before them.
    return fensterNachbar(index, true);
}

bool TSqLiteDriver::NextKey(int Keynr, qint64& Ref, QString& KS)
{
    if (!Naechste(Keynr))
        return false;
    Ref = slot().aktid;
    KS = BuildKeyWithNumber(Keynr);
    return true;
}

bool TSqLiteDriver::PrevKey(int Keynr, qint64& Ref, QString& KS)
{
    if (!Vorige(Keynr))
        return false;
    Ref = slot().aktid;
    KS = BuildKeyWithNumber(Keynr);
    return true;
}

bool TSqLiteDriver::FindKeyAndRef(int Keynr, qint64& Ref, QString& KS, bool NFSD)
{
    (void)NFSD;
    bool found;
    if (Ref > 0) {
        // By row id; walking on from it follows key Keynr. A row that no
        // longer exists is not found (no other row stands in for it).
        Slot& s = slot();
        s.keyIndex = Keynr;
        s.where = TSqlBedingung();
        s.gruppiert = false;
        s.datumAbsteigend = false;
        found = getrecbyrefnr(Ref);
    } else if (KS.isEmpty()) {
        found = Erste(Keynr, false, true);
    } else {
        found = Search(Keynr, KS, false, false);
    }
    if (found) {
        Ref = slot().aktid;
        KS = BuildKeyWithNumber(Keynr);
    }
    return found;
}

bool TSqLiteDriver::getrecbyrefnr(qint64 i)
{
    Slot& s = slot();
    if (Locatestattselect) {
        Locatestattselect = false;
        if (s.rowIdSpalte >= 0) {
            for (int k = 0; k < s.rows.size(); ++k) {
                if (s.rows[k].value(s.rowIdSpalte).toLongLong() == i) {
                    s.pos = k;
                    s.aktid = i;
                    s.zeileVeraltet = false;
                    WorkBufferGelesen = false;
                    return true;
                }
            }
        }
    }
    if (eingefuegteAnnehmen(i))
        return true;
    const TSqlBedingung q(QStringLiteral("SELECT * FROM ") + TabelleName + QStringLiteral(" WHERE hrowID=? LIMIT 1"),
                          {i});
    const int n = ladeFenster(s, q, false);
    if (n < 0) {
        clearSlot(s, false);
        return false;
    }
    const bool found = ersteZeileNehmen(s, false);
    s.aktqref = n;
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("getrecbyrefnr (%1)").arg(aktFDQuery),
                        QString::number(n) + QStringLiteral(": ") + q.sql + QLatin1Char(' ') + TabelleName);
    return found;
}

bool TSqLiteDriver::eingefuegteAnnehmen(qint64 i)
{
    // The row this driver inserted last, with nothing written since, is
    // what a read would give.
    // Its columns are the ones written, then "hrowID" (reiheFormSetzen).
    if (!eingefuegtAktuell(i) || !eingefuegtLesbar()
        || !zeileAnnehmenBei(m_reihe.lesSpalten, m_eingefuegt.zeile, int(m_reihe.lesSpalten.size()) - 1))
        return false;
    zeilenStandMerken(slot());
    slot().aktqref = 1;
    WorkBufferGelesen = false;
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("getrecbyrefnr (%1)").arg(aktFDQuery),
                        QStringLiteral("1: the row inserted last ") + TabelleName);
    return true;
}

bool TSqLiteDriver::stelleAufEingefuegte(qint64 i)
{
    if (Locatestattselect || FDTableLink || mitprec == 1 || !eingefuegteAnnehmen(i))
        return false;
    // What a read of the row leaves in the columns the record does not
    // give: the row id (and an autokey taking it). The record's columns are
    // set again by the write that follows; the row's image is whole, so the
    // read would have found no short BLOB.
    const Slot& s = slot();
    const SqlZeile& z = s.rows[s.pos];
    const QByteArray& art = spaltenArten();
    for (int k = 0; k < Felder.count(); ++k) {
        TSqLiteFeld& f = Felder.arr[k];
        if (f.inaktiv)
            continue;
        if (art[k] == 'A') {
            if (Felder.FeldIndexrowID >= 1 && s.rowIdSpalte >= 0)
                wertAlsTextSetzen(f.Wert, z, s.rowIdSpalte);
        } else if (art[k] == 'h') {
            const int c = s.feldSpalte.value(k, -1);
            if (c >= 0)
                wertAlsTextSetzen(f.Wert, z, c);
        }
    }
    BlobError = 0;
    feldanzahleingeschraenkt = false;
    return true;
}

bool TSqLiteDriver::zeileAnnehmen(const QStringList& spalten, const SqlZeile& zeile)
{
    return zeileAnnehmenBei(spalten, zeile, int(spalten.indexOf(QStringLiteral("hrowID"))));
}

bool TSqLiteDriver::zeileAnnehmenBei(const QStringList& spalten, const SqlZeile& zeile, int rowIdSpalte)
{
    if (FDTableLink || mitprec == 1 || spalten.size() != zeile.size())
        return false;
    if (rowIdSpalte < 0 || rowIdSpalte >= spalten.size())
        return false;
    bool zahl = false;
    const qint64 id = zeile.at(rowIdSpalte).toLongLong(&zahl);
    if (!zahl)
        return false;
    Slot& s = slot();
    // The column map of a taken row is marked as such: a later read of the
    // slot maps its own statement's columns again.
    static const QString kMarke = QStringLiteral("-- row taken over");
    if (s.mapSql != kMarke || s.spaltenNamen != spalten) {
        // Every column of the record must be in the row, else it is not the
        // whole row a read of the table gives.
        const QByteArray& art = spaltenArten();
        QVector<int> feldSpalte(Felder.count());
        for (int i = 0; i < Felder.count(); ++i) {
            feldSpalte[i] = int(spalten.indexOf(Felder.arr[i].Name));
            if (feldSpalte[i] < 0 && !Felder.arr[i].inaktiv && art.at(i) != 'A')
                return false;
        }
        s.mapSql = kMarke;
        s.spaltenNamen = spalten;
        s.feldSpalte = std::move(feldSpalte);
        s.rowIdSpalte = rowIdSpalte;
    }
    if (s.rows.size() == 1)
        s.rows[0] = zeile;
    else
        s.rows = {zeile};
    s.pos = 0;
    s.aktid = id;
    s.aktqref = 1;
    s.zeileVeraltet = false;
    s.blobsOffen = false;
    s.altsqltext.clear();
    // When the caller read it is not known here: the row never counts as
    // what is stored now inside a batch.
    s.geschriebenId = -1;
    s.stand = 0;
    s.aenderungen = -1;
    WorkBufferGelesen = false;
    return true;
}

bool TSqLiteDriver::DoSQL(const TSqlBedingung& select)
{
    Slot& s = slot();
    if (!FDConnection)
        return false;
    {
        SqlStmt st = FDConnection->prepare(select.sql);
        if (!st.valid()) {
            ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Lesen);
            return false;
        }
        if (!st.readOnly()) {
            ZeigeDBFehler(QStringLiteral("nur lesende Abfragen erlaubt"), TDBVorgang::Lesen);
            return false;
        }
    }
    const int n = ladeFenster(s, select, false);
    s.keyIndex = 0;
    if (n < 0) {
        clearSlot(s, false);
        return false;
    }
    s.rowIdSpalte = s.spaltenNamen.isEmpty() ? -1 : 0;
    const bool found = ersteZeileNehmen(s, false);
    s.aktqref = n;
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("dosql (%1)").arg(aktFDQuery), QString::number(n) + QStringLiteral(": ") + select.sql);
    return found;
}

bool TSqLiteDriver::NaechsteSQL()
{
    Slot& s = slot();
    if (s.pos >= 0 && s.pos + 1 < s.rows.size()) {
        ++s.pos;
        s.aktid = s.rowIdSpalte >= 0 ? s.rows[s.pos].value(s.rowIdSpalte).toLongLong() : -1;
        s.zeileVeraltet = false;
        WorkBufferGelesen = false;
        return true;
    }
    clearSlot(s, false);
    return false;
}

bool TSqLiteDriver::DoSQLAlsTabelle(const TSqlBedingung& select, QStringList& ts)
{
    if (!FDConnection)
        return false;
    if (qEnvironmentVariableIsSet("MELVOK_DBGPLAN")) {
        static QSet<QString> gesehen;
        if (!gesehen.contains(select.sql)) {
            gesehen.insert(select.sql);
            QVector<SqlZeile> plan;
            FDConnection->rows(QStringLiteral("EXPLAIN QUERY PLAN ") + select.sql, select.werte, plan);
            fprintf(stderr, "SQL %s\n", qPrintable(select.sql));
            for (auto& z : plan) fprintf(stderr, "   %s\n", qPrintable(z.value(3).toString()));
        }
    }
    SqlStmt st = FDConnection->prepare(select.sql);
    if (!st.valid() || !st.bind(select.werte)) {
        ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Lesen);
        return false;
    }
    if (!st.readOnly()) {
        ZeigeDBFehler(QStringLiteral("nur lesende Abfragen erlaubt"), TDBVorgang::Lesen);
        return false;
    }
    const int vorher = int(ts.size());
    int r;
    while ((r = st.step()) == 1) {
        QString zeile;
        for (int i = 0; i < st.columnCount(); ++i)
            zeile += wertAlsText(st.column(i)) + QLatin1Char(';');
        ts << zeile;
    }
    if (r < 0)
        leseFehler(FDConnection->lastError());
    st = SqlStmt();
    Clear();
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("dosqlTable (") + select.sql + QLatin1Char(')'),
                        QString::number(ts.size() - vorher));
    return ts.size() > vorher;
}

int TSqLiteDriver::zaehle(const TSqlBedingung& sqlzusatz, const QString& distinct)
{
    if (!FDConnection)
        return 0;
    const QString d = distinct.trimmed();
    if (d != QLatin1String("*") && d != QLatin1String("hrowID") && Felder.indexOf(d) <= 0) {
        ZeigeDBFehler(QStringLiteral("unbekannte Spalte: ") + d, TDBVorgang::Lesen);
        return 0;
    }
    const bool ganzeTabelle = sqlzusatz.isEmpty() && viewnameaktiv.isEmpty() && d == QLatin1String("*");
    // The whole table's count is kept while nothing on this connection wrote.
    if (ganzeTabelle && iusedrecs_i > 0 && iusedrecs_s.isEmpty()
        && iusedrecs_changes == FDConnection->totalChanges())
        return iusedrecs_i;
    slot().altsqltext.clear();
    TSqlBedingung q(QStringLiteral("SELECT COUNT(") + (d == QLatin1String("*") ? d : QStringLiteral("DISTINCT(") + d + QLatin1Char(')'))
                    + QStringLiteral(") FROM "));
    if (!viewnameaktiv.isEmpty()) {
        q.append(QStringLiteral("(SELECT ") + ViewFelder + QStringLiteral(" FROM ") + TabelleName + QLatin1Char(' ')
                     + ViewSQL.sql + QStringLiteral(") AS ") + TabelleName + viewnameaktiv,
                 ViewSQL.werte);
    } else {
        q.sql += TabelleName;
    }
    if (!sqlzusatz.isEmpty())
        q.append(QStringLiteral(" WHERE ") + sqlzusatz.sql, sqlzusatz.werte);
    bool ok = false;
    const QVariant v = FDConnection->scalar(q.sql, q.werte, &ok);
    if (!ok) {
        leseFehler(FDConnection->lastError());
        return 0;
    }
    const int n = v.isNull() ? 0 : v.toInt();
    if (ganzeTabelle) {
        iusedrecs_i = n;
        iusedrecs_s.clear();
        iusedrecs_changes = FDConnection->totalChanges();
    } else {
        dropCount();
    }
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("zaehle (%1)").arg(aktFDQuery),
                        QString::number(n) + QStringLiteral(": ") + TabelleName + QLatin1Char(' ') + q.sql);
    return n;
}

int TSqLiteDriver::UsedKeys(int keynr)
{
    (void)keynr; // every row has one entry in every key
    if (!FDConnection)
        return 0;
    if (iusedrecs_i >= 0 && iusedrecs_s == QLatin1String("usedkeys")
        && iusedrecs_changes == FDConnection->totalChanges())
        return iusedrecs_i;
    bool ok = false;
    const QVariant v = FDConnection->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + TabelleName, {}, &ok);
    if (!ok) {
        leseFehler(FDConnection->lastError());
        return 0;
    }
    iusedrecs_i = v.toInt();
    iusedrecs_s = QStringLiteral("usedkeys");
    iusedrecs_changes = FDConnection->totalChanges();
    return iusedrecs_i;
}

bool TSqLiteDriver::istLeer()
{
    if (!FDConnection)
        return true;
    bool ok = false;
    const QVariant v =
        FDConnection->scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM ") + TabelleName + QLatin1Char(')'), {}, &ok);
    if (!ok) {
        leseFehler(FDConnection->lastError());
        return true;
    }
    return v.toInt() == 0;
}

char* TSqLiteDriver::getPRec(bool erzwingen)
{
    if (mitprec == 1)
        return nullptr;
    char* buf = WorkBuffer.data();
    if (WorkBufferGelesen && !erzwingen)
        return buf;
    if (FDTableLink)
        return getPRecAusLink();
    BlobError = 0;
    Slot& s = slot();
    if (s.aktid == -1)
        return buf;
    // A caller's SELECT may hold other columns: its rows are not re-read.
    if (s.zeileVeraltet || s.pos < 0 || s.pos >= s.rows.size() || (erzwingen && s.keyIndex != 0)) {
        s.zeileVeraltet = true;
        if (!aktuelleZeileFrisch(s))
            return buf;
    }
    if (s.pos < 0 || s.pos >= s.rows.size())
        return buf;
    if (s.blobsOffen)
        blobsNachladen(s);
    // Columns the stored table lacks (the definition gained them later, or
    // the read named fewer) are skipped; the rest of the record still reads.
    feldanzahleingeschraenkt = false;
    const SqlZeile& z = s.rows[s.pos];
    int laenge = SizeRec;
    bool mitImage = Felder.BlobVorhanden;
    if (mitImage && varrec) {
        const int rs = Felder.indexOf(QStringLiteral("RecSize"));
        const int c = rs > 0 ? s.feldSpalte.value(rs - 1, -1) : -1;
        if (c < 0 || c >= z.size()) {
            mitImage = false;
        } else {
            const QVariant& v = z.at(c);
            if (v.isNull())
                mitImage = false;
            else if (v.typeId() == QMetaType::LongLong)
                // The length as stored (an integer column): read without a
                // conversion, cut to int as toInt() would.
                laenge = qBound(0, int(*static_cast<const qlonglong*>(v.constData())), SizeRec);
            else
                laenge = qBound(0, v.toInt(), SizeRec);
        }
    }
    const QByteArray& art = spaltenArten();
    try {
        // The columns are set in place; the list itself does not change here.
        TSqLiteFeld* felder = Felder.arr.data();
        const int anzahl = Felder.count();
        for (int i = 0; i < anzahl; ++i) {
            TSqLiteFeld& f = felder[i];
            if (f.inaktiv)
                continue;
            const bool blob = art[i] == 'R' || art[i] == 'b';
            if (art[i] == 'R') {
                if (!mitImage)
                    continue;
                const int c = s.feldSpalte.value(i, -1);
                const QVariant leer;
                const QVariant& v = c >= 0 && c < z.size() ? z.at(c) : leer;
                const QByteArray b = v.toByteArray();
                const int n = qMin(laenge, int(b.size()));
                if (n > 0)
                    std::memcpy(buf, b.constData(), size_t(n));
                if (n < laenge) {
                    BlobError = s.aktid;
                    // A short image (a row written before the record grew)
                    // ends in zeros, never in the bytes of the record read
                    // before it, which a later change would store in this row.
                    if (c >= 0)
                        std::memset(buf + n, 0, size_t(laenge - n));
                }
                continue;
            }
            if (art[i] == 'A') {
                if (Felder.FeldIndexrowID >= 1 && s.rowIdSpalte >= 0)
                    wertAlsTextSetzen(f.Wert, z, s.rowIdSpalte);
                continue;
            }
            if (blob)
                continue;
            const int c = s.feldSpalte.value(i, -1);
            if (c >= 0 && c < z.size() && z.at(c).typeId() == QMetaType::QString) {
                // Most columns: the loaded text, shared (once per row).
                const QString& t = *static_cast<const QString*>(z.at(c).constData());
                if (f.Wert.constData() != t.constData() || f.Wert.size() != t.size() || f.Wert.isNull() != t.isNull())
                    f.Wert = t;
            } else if (c >= 0) {
                wertAlsTextSetzen(f.Wert, z, c);
            }
        }
        if (FelderZuordnen)
            FelderZuordnen(buf, Felder, true, *this);
    } catch (const std::exception& e) {
        leseFehler(QString::fromUtf8(e.what()));
        return buf;
    }
    WorkBufferGelesen = true;
    return buf;
}

} // namespace melvok
