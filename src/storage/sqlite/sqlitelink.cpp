// A table object following a list's data set (LinkTable), the key text of a
// data set's row, windows loaded without their BLOBs (FetchBlobs) and the
// descending date order of finds and searches (SearchDESC).
#include "storage/sqlite/sqlitedataset.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <QHash>
#include <cstring>

namespace melvok {

namespace {

int sqllSpalte(const QStringList& namen, const QString& name)
{
    for (int i = 0; i < namen.size(); ++i)
        if (namen[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// At most this many row ids go into one read of deferred BLOBs.
constexpr int kSqllBlobZeilen = 500;

} // namespace

bool TSqLiteDriver::LinkTable(TSqlDataSet* DataSet)
{
    if (FDTableLink != DataSet)
        UnLinkTable();
    if (!DataSet)
        return false;
    if (!DataSet->m_links.contains(this))
        DataSet->m_links.append(this);
    FDTableLink = DataSet;
    Slot& s0 = m_slots[0];
    const qint64 alt = s0.aktid;
    qint64 neu = -1;
    const QVariant v = DataSet->fieldValue(QStringLiteral("hrowID"));
    if (v.isValid() && !v.isNull()) {
        bool ok = false;
        const qint64 id = v.toLongLong(&ok);
        if (ok)
            neu = id;
    }
    s0.aktid = neu;
    if (neu != alt) {
        // Slot 0 now stands on the data set's row. When its window holds
        // that row, a walk goes on from there; otherwise the window is
        // dropped so that nothing reads another row for it.
        int k = -1;
        if (neu >= 0 && s0.rowIdSpalte >= 0) {
            for (int i = 0; i < s0.rows.size() && k < 0; ++i)
                if (s0.rows[i].value(s0.rowIdSpalte).toLongLong() == neu)
                    k = i;
        }
        if (k < 0)
            s0.rows.clear();
        s0.pos = k;
        s0.zeileVeraltet = false;
    }
    WorkBufferGelesen = neu == alt;
    return true;
}

void TSqLiteDriver::UnLinkTable()
{
    if (FDTableLink)
        FDTableLink->m_links.removeAll(this);
    FDTableLink = nullptr;
}

bool TSqLiteDriver::FeldVorhanden(const TSqlDataSet* DataSet, const QString& Feldname) const
{
    return DataSet && !Feldname.isEmpty() && DataSet->hasField(Feldname);
}

char* TSqLiteDriver::getPRecAusLink()
{
    char* buf = WorkBuffer.data();
    BlobError = 0;
    const TSqlDataSet* ds = FDTableLink;
    QStringList namen;
    SqlZeile zeile;
    if (ds->storedFieldCount() < Felder.count() - 1 && !feldanzahleingeschraenkt) {
        // The data set holds fewer columns than the table: the stored row of
        // the same row id is read apart. The data set itself stays as it is,
        // since a list shows it.
        const qint64 id = m_slots[0].aktid;
        if (id < 0 || !FDConnection)
            return buf;
        SqlStmt st = FDConnection->prepare(QStringLiteral("SELECT * FROM ") + TabelleName
                                           + QStringLiteral(" WHERE hrowID=? LIMIT 1"));
        if (!st.valid() || !st.bind({id})) {
            leseFehler(FDConnection->lastError());
            return buf;
        }
        const int r = st.step();
        if (r < 0)
            leseFehler(FDConnection->lastError());
        if (r != 1)
            return buf;
        for (int i = 0; i < st.columnCount(); ++i)
            namen << st.columnName(i);
        zeile = st.zeile();
        if (namen.size() < Felder.count() - 1)
            return buf;
    } else {
        // Without a current row there is nothing to read.
        if (ds->recNo() == 0)
            return buf;
        namen = ds->fieldNames().mid(0, ds->storedFieldCount());
        zeile = ds->m_rows[ds->m_pos].mid(0, ds->storedFieldCount());
    }
    feldanzahleingeschraenkt = false;
    const int rid = sqllSpalte(namen, QStringLiteral("hrowID"));
    const QVariant ridWert = rid >= 0 ? zeile.value(rid) : QVariant();
    int laenge = SizeRec;
    bool mitImage = Felder.BlobVorhanden && ridWert.isValid() && !ridWert.isNull();
    if (mitImage && varrec) {
        const int c = sqllSpalte(namen, QStringLiteral("RecSize"));
        const QVariant v = c >= 0 ? zeile.value(c) : QVariant();
        if (v.isNull())
            mitImage = false;
        else
            laenge = qBound(0, v.toInt(), SizeRec);
    }
    try {
        for (int i = 0; i < Felder.count(); ++i) {
            TSqLiteFeld& f = Felder.arr[i];
            const bool blob = f.Feldtyp.compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0;
            if (blob && f.Wert == QLatin1String(":Rec")) {
                if (!mitImage)
                    continue;
                const int c = sqllSpalte(namen, f.Name);
                const QByteArray b = c >= 0 ? zeile.value(c).toByteArray() : QByteArray();
                const int n = qMin(laenge, int(b.size()));
                if (n > 0)
                    std::memcpy(buf, b.constData(), size_t(n));
                if (n < laenge) {
                    BlobError = 1;
                    // As for a row of a window: a short image ends in zeros.
                    if (c >= 0)
                        std::memset(buf + n, 0, size_t(laenge - n));
                }
                continue;
            }
            if (f.Feldtyp == QLatin1String("AUTOKEY")) {
                if (Felder.FeldIndexrowID >= 1 && rid >= 0)
                    f.Wert = wertAlsText(ridWert);
                continue;
            }
            if (blob)
                continue;
            const int c = sqllSpalte(namen, f.Name);
            if (c >= 0)
                f.Wert = wertAlsText(zeile.value(c));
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

QString TSqLiteDriver::BuildKeyWithNumberExtern(int keynr, const TSqlDataSet* DataSet)
{
    if (!DataSet || DataSet->fieldCount() == 0)
        return QString();
    if (!(DataSet->fieldCount() > 1 || Felder.count() == 1))
        return QString();
    QStringList teile;
    for (const auto& k : keySpalten(keynr)) {
        const int fi = Felder.indexOf(k.name);
        if (fi <= 0 || !DataSet->hasField(k.name))
            continue;
        QString t = wertAlsText(DataSet->fieldValue(k.name));
        if (t.isEmpty() && Felder.get(fi)->Feldtyp == QLatin1String("INTEGER"))
            t = QStringLiteral("0");
        teile << t;
    }
    return teile.join(QLatin1String("||"));
}

bool TSqLiteDriver::FetchBlobs(bool janein)
{
    if (janein) {
        m_fetchBlobs = true;
        return true;
    }
    if (!FDConnection) {
        ZeigeDBFehler(QStringLiteral("keine Verbindung zur Datenbank"), TDBVorgang::Lesen);
        return false;
    }
    // The stored table's own columns: a column the definition gained later
    // is not in the table and must not be named.
    QVector<SqlZeile> z;
    if (!FDConnection->rows(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {TabelleName}, z)) {
        ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Lesen);
        return false;
    }
    QStringList ohne, blobs;
    for (const auto& row : z) {
        const QString name = row.value(0).toString();
        if (!sqlNameGueltig(name))
            continue;
        if (row.value(1).toString().compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0)
            blobs << name;
        else
            ohne << name;
    }
    if (!ohne.contains(QLatin1String("hrowID"))) {
        ZeigeDBFehler(QStringLiteral("no such table: ") + TabelleName, TDBVorgang::Lesen);
        return false;
    }
    m_spaltenOhneBlobs = ohne.join(QLatin1Char(','));
    m_blobSpalten = blobs;
    m_fetchBlobs = false;
    return true;
}

void TSqLiteDriver::blobsNachladen(Slot& s)
{
    if (m_blobSpalten.isEmpty() || s.rowIdSpalte < 0 || s.pos < 0 || s.pos >= s.rows.size()) {
        s.blobsOffen = false;
        return;
    }
    if (!s.spaltenNamen.contains(m_blobSpalten.first())) {
        // The window's columns gain the BLOBs behind its own; rows whose
        // BLOBs are not read yet are shorter than the names.
        s.spaltenNamen += m_blobSpalten;
        for (int i = 0; i < Felder.count() && i < s.feldSpalte.size(); ++i)
            if (s.feldSpalte[i] < 0)
                s.feldSpalte[i] = int(s.spaltenNamen.indexOf(Felder.arr[i].Name));
        s.mapSql.clear(); // the next window maps its columns anew
    }
    const int voll = int(s.spaltenNamen.size());
    const int breite = voll - int(m_blobSpalten.size());
    if (s.rows[s.pos].size() >= voll)
        return;
    // The BLOBs of the rows from the current one on, as far as a walk is
    // likely to go before the next window.
    QVector<int> zeilen;
    QVariantList ids;
    QStringList fragen;
    const int hoechstens = qBound(1, cacheLimit, kSqllBlobZeilen);
    for (int i = s.pos; i < s.rows.size() && zeilen.size() < hoechstens; ++i) {
        if (s.rows[i].size() >= voll)
            continue;
        zeilen << i;
        ids << s.rows[i].value(s.rowIdSpalte);
        fragen << QStringLiteral("?");
    }
    QVector<SqlZeile> gelesen;
    if (!FDConnection
        || !FDConnection->rows(QStringLiteral("SELECT hrowID,") + m_blobSpalten.join(QLatin1Char(','))
                                   + QStringLiteral(" FROM ") + TabelleName + QStringLiteral(" WHERE hrowID IN (")
                                   + fragen.join(QLatin1Char(',')) + QLatin1Char(')'),
                               ids, gelesen)) {
        leseFehler(FDConnection ? FDConnection->lastError() : QStringLiteral("keine Verbindung zur Datenbank"));
        return;
    }
    QHash<qint64, int> nachId;
    for (int i = 0; i < gelesen.size(); ++i)
        nachId.insert(gelesen[i].value(0).toLongLong(), i);
    for (int i : zeilen) {
        SqlZeile& z = s.rows[i];
        z.resize(breite);
        const auto it = nachId.constFind(z.value(s.rowIdSpalte).toLongLong());
        for (int b = 0; b < m_blobSpalten.size(); ++b)
            z.append(it != nachId.constEnd() ? gelesen[*it].value(b + 1) : QVariant());
    }
}

void TSqLiteDriver::sortierformSetzen(Slot& s, int index)
{
    s.datumSpalten.clear();
    s.datumAbsteigend = SearchDESC && !keySpalten(index).isEmpty();
    if (!s.datumAbsteigend)
        return;
    // The descending date form of the key: its "QSO_DATE" column and its
    // last column run the other way (newest first).
    s.datumSpalten = keySpalten(index);
    for (int i = 0; i < s.datumSpalten.size(); ++i) {
        KeySpalte& k = s.datumSpalten[i];
        if (k.name == QLatin1String("QSO_DATE") || i == s.datumSpalten.size() - 1)
            k.desc = !k.desc;
    }
}

const QVector<TSqLiteDriver::KeySpalte>& TSqLiteDriver::ordnungsSpalten(int index) const
{
    const Slot& s = slot();
    if (s.datumAbsteigend && index == s.keyIndex)
        return s.datumSpalten;
    return keySpalten(index);
}

} // namespace melvok
