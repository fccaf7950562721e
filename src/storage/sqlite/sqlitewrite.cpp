// Storing the work record (add, change, delete, copy), emptying a table,
// batches of writes in one transaction, caller statements and the rebuild
// of a table without and with its primary key and indexes.
#include "storage/sqlite/sqlitedriver.h"

#include "core/services/programmfkt.h"

#include <QElapsedTimer>
#include <QVarLengthArray>
#include <cstring>
#include <exception>
#include <utility>

namespace melvok {

namespace {

bool sqlwIstZahl(const QString& s)
{
    bool ok = false;
    s.toLongLong(&ok);
    return ok;
}

// Whether s is a number exactly as QString::number writes it (an optional
// "-", no leading zero, no "-0", within 64 bits), and its value: such a text
// bound to an integer column is stored as that integer, so binding the
// integer stores the same value.
bool sqlwGanzzahl(const QString& s, qlonglong& wert)
{
    const qsizetype n = s.size();
    if (n == 0 || n > 20)
        return false;
    const QChar* d = s.constData();
    const bool neg = d[0] == QLatin1Char('-');
    qsizetype i = neg ? 1 : 0;
    if (i == n || (d[i] == QLatin1Char('0') && (n - i > 1 || neg)))
        return false;
    unsigned long long u = 0;
    if (n - i <= 18) {
        // Up to 18 digits stay below 10^18: no bound to watch (most values,
        // dates, times, numbers, are such).
        for (; i < n; ++i) {
            const unsigned ziffer = unsigned(d[i].unicode()) - unsigned(u'0');
            if (ziffer > 9)
                return false;
            u = u * 10 + ziffer;
        }
        wert = neg ? -qlonglong(u) : qlonglong(u);
        return true;
    }
    const unsigned long long grenze = neg ? 9223372036854775808ULL : 9223372036854775807ULL;
    for (; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        const unsigned ziffer = unsigned(c - u'0');
        if (u > (grenze - ziffer) / 10)
            return false;
        u = u * 10 + ziffer;
    }
    wert = neg ? qlonglong(0ULL - u) : qlonglong(u);
    return true;
}

// Equal texts; the same characters (a value the mapping left shared with
// the loaded row) are known equal without comparing them.
bool sqlwGleich(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// The text in UTF-8 into ziel, whose storage is used again from row to row
// (a text of ASCII characters, most values, is copied byte for byte, in one
// pass that also tells whether any character was not ASCII).
void sqlwUtf8(const QString& s, QByteArray& ziel, bool& ascii)
{
    const qsizetype n = s.size();
    // Most columns hold a text of the length the row before had there.
    if (ziel.size() != n)
        ziel.resize(n);
    const char16_t* d = reinterpret_cast<const char16_t*>(s.constData());
    char* z = ziel.data();
    char16_t oder = 0;
    for (qsizetype k = 0; k < n; ++k) {
        oder |= d[k];
        z[k] = char(d[k]);
    }
    ascii = oder < 0x80;
    if (!ascii)
        ziel = s.toUtf8();
}

// The kept row's value k becomes a text, a number or the record image; a
// value it holds already (the same characters, number or bytes) is left as
// it is, so a column that did not change from the row before costs nothing.
// A null text is kept as the empty one a read gives.
[[gnu::always_inline]] inline const QString& sqlwGelesenerText(const QString& w)
{
    static const QString leer(QLatin1String(""));
    return w.isNull() ? leer : w;
}

void sqlwBehalteText(QVariant& v, const QString& w)
{
    const QString& t = sqlwGelesenerText(w);
    if (v.typeId() == QMetaType::QString) {
        const QString& alt = *static_cast<const QString*>(v.constData());
        if (alt.constData() == t.constData() && alt.size() == t.size() && !alt.isNull())
            return;
        if (v.isDetached()) {
            // As QVariant::setValue writes a value of the same type.
            *static_cast<QString*>(const_cast<void*>(v.constData())) = t;
            return;
        }
    }
    // Not through setValue: its general constructor costs several times
    // the one for a text.
    v = QVariant(t);
}

void sqlwBehalteZahl(QVariant& v, qlonglong x)
{
    if (v.typeId() == QMetaType::LongLong && v.isDetached()) {
        *static_cast<qlonglong*>(const_cast<void*>(v.constData())) = x;
        return;
    }
    v = QVariant(x);
}

void sqlwBehalteBild(QVariant& v, const char* bild, qsizetype laenge)
{
    if (v.typeId() == QMetaType::QByteArray && v.isDetached()) {
        // Bytes of its own: resize detaches from a copy elsewhere.
        auto* b = static_cast<QByteArray*>(const_cast<void*>(v.constData()));
        b->resize(laenge);
        if (laenge > 0)
            std::memcpy(b->data(), bild, size_t(laenge));
        return;
    }
    v = QVariant(QByteArray(bild, laenge));
}

} // namespace

bool TSqLiteDriver::finalizePRec()
{
    try {
        if (FelderZuordnen)
            FelderZuordnen(WorkBuffer.data(), Felder, false, *this);
        if (Felder.FeldIndexAutoKey > 0 && Felder.FeldIndexrowID >= 1)
            Felder.SetWert(Felder.FeldIndexrowID, Felder.getWert(Felder.FeldIndexAutoKey));
        else if (Felder.FeldIndexAutoKey > 0)
            Felder.SetWert(QStringLiteral("hrowID"), Felder.getWert(Felder.FeldIndexAutoKey));
    } catch (const std::exception& e) {
        // The columns would still hold the previous record's values: a write
        // with them would store a wrong row, so the write fails instead.
        ZeigeDBFehler(QStringLiteral("Werte des Satzes nicht \u00fcbernommen: ") + QString::fromUtf8(e.what()), TDBVorgang::Schreiben);
        return false;
    } catch (...) {
        ZeigeDBFehler(QStringLiteral("Werte des Satzes nicht \u00fcbernommen"), TDBVorgang::Schreiben);
        return false;
    }
    return true;
}

int TSqLiteDriver::imageLaenge(int worklen) const
{
    int n = worklen > 0 ? worklen : SizeRec;
    if (varrec && worklen <= 0) {
        bool ok = false;
        const int rs = Felder.getWert(QStringLiteral("RecSize")).toInt(&ok);
        if (ok)
            n = rs;
    }
    return qBound(0, n, SizeRec);
}

QByteArray TSqLiteDriver::recordImage(int worklen) const { return WorkBuffer.left(imageLaenge(worklen)); }

int TSqLiteDriver::fuegeReiheEin(int worklen, bool mitId, qlonglong id, SqlZeile* gebunden, bool* nurAscii)
{
    ReiheForm& r = m_reihe;
    if (r.recSize > 0) {
        bool ok = false;
        if (Felder.getWert(r.recSize).toInt(&ok) > SizeRec && ok)
            Felder.SetWert(r.recSize, QString::number(SizeRec));
    }
    QVariant* behalten = nullptr;
    SqlZeile* neu = nullptr;
    if (gebunden) {
        // The row kept from the insert before is filled again in place when
        // it is this driver's alone and whole (then each value it holds
        // already stays). Else the values are appended to an empty row, each
        // made once; its storage is used again when it is the driver's alone
        // and large enough (a change of the kept row leaves it so, emptied).
        // Room for the row id a read of the row adds at the end.
        const qsizetype spalten = r.positionen.size();
        if (!gebunden->isDetached() || gebunden->capacity() < spalten + 1) {
            *gebunden = SqlZeile();
            gebunden->reserve(spalten + 1);
        }
        if (gebunden->size() >= spalten) {
            gebunden->resize(spalten);
            behalten = gebunden->data();
        } else {
            gebunden->clear();
            neu = gebunden;
        }
    }
    bool alleAscii = true;
    const char* aff = affinitaeten().constData();
    const char* art = r.art.constData();
    const int* positionen = r.positionen.constData();
    const qsizetype spalten = r.positionen.size();
    QByteArray* utf8 = r.utf8.data();
    const TSqLiteFeld* felder = Felder.arr.constData();
    const char* bild = Felder.BlobVorhanden ? WorkBuffer.constData() : nullptr;
    const qsizetype bildLaenge = Felder.BlobVorhanden ? imageLaenge(worklen) : 0;
    // Each value is bound where it lies (the record image in the work
    // record, a text's UTF-8 in the form's buffer), with the statement text
    // settled once for the column list.
    const int n = FDConnection->execGebunden(mitId ? r.sqlMitId : r.sql, [&](SqlStmt& st) {
        int p = 1;
        if (mitId && !st.bindZahl(p++, id))
            return false;
        for (qsizetype k = 0; k < spalten; ++k, ++p) {
            const int i = positionen[k];
            const QString& w = felder[i - 1].Wert;
            qlonglong v = 0;
            bool ok;
            if (art[k] == 'B' && w == QLatin1String(":Rec")) {
                ok = st.bindBlobOhneKopie(p, bild, bildLaenge);
                if (behalten)
                    sqlwBehalteBild(behalten[k], bild, bildLaenge);
                else if (neu)
                    neu->emplaceBack(QByteArray(bild, bildLaenge));
            } else if (aff[i - 1] == 'I' && sqlwGanzzahl(w, v)) {
                // An integer column gets the number when the text is one as
                // SQLite writes it: the value stored is the one the text
                // would become.
                ok = st.bindZahl(p, v);
                if (behalten)
                    sqlwBehalteZahl(behalten[k], v);
                else if (neu)
                    neu->emplaceBack(v);
            } else {
                bool ascii = false;
                QByteArray& u = utf8[k];
                sqlwUtf8(w, u, ascii);
                ok = st.bindUtf8OhneKopie(p, u.constData(), u.size());
                alleAscii = alleAscii && ascii;
                if (behalten)
                    sqlwBehalteText(behalten[k], w);
                else if (neu)
                    neu->emplaceBack(sqlwGelesenerText(w));
            }
            if (!ok)
                return false;
        }
        return true;
    });
    // A row not filled to its end (a value refused, or no statement) holds
    // empty values in the rest, as one made whole beforehand would.
    if (neu && neu->size() < spalten)
        neu->resize(spalten);
    if (nurAscii)
        *nurAscii = alleAscii;
    return n;
}

bool TSqLiteDriver::writeRow(bool mitRowId, int worklen, const char* op)
{
    if (!FDConnection) {
        ZeigeDBFehler(QStringLiteral("keine Verbindung zur Datenbank"), TDBVorgang::Schreiben);
        return false;
    }
    if (!reiheFormSetzen())
        return false;
    const ReiheForm& r = m_reihe;
    const bool bare = Felder.FeldIndexrowID == -1;
    // A table stored without its row-id column takes the autokey's number
    // as the row id when it has one.
    bool mitId = false;
    qlonglong id = 0;
    if (bare && mitRowId) {
        const QString idText = Felder.FeldIndexAutoKey > 0 ? Felder.getWert(Felder.FeldIndexAutoKey) : QString();
        bool ok = false;
        id = idText.toLongLong(&ok);
        mitId = ok;
    }
    // Whether the new row is kept for a read of it: a read gives back just
    // the columns written when each column of the table is written and the
    // row id comes from SQLite.
    const bool behalten = r.ganz && !bare && !mitId;
    Eingefuegt& e = m_eingefuegt;
    e.id = -1;
    bool nurAscii = false;
    const int n = fuegeReiheEin(worklen, mitId, id, behalten ? &e.zeile : nullptr, &nurAscii);
    if (!nachEinfuegen(n, !bare, FDConnection->lastInsertRowId()))
        return false;
    if (monitorAktiv()) {
        paramstr.clear();
        if (mitId)
            paramstr += QLatin1Char(',') + QString::number(id);
        for (qsizetype k = 0; k < r.positionen.size(); ++k) {
            const QString& w = Felder.arr[r.positionen[k] - 1].Wert;
            if (r.art[k] != 'B' || w != QLatin1String(":Rec"))
                paramstr += QLatin1Char(',') + w;
        }
        SQLMonitorZeile(QString::fromLatin1(op) + QStringLiteral(" (%1)").arg(aktFDQuery),
                        QString::number(n) + QStringLiteral(": ") + TabelleName + QStringLiteral(" - ") + paramstr
                            + QStringLiteral(" #") + QString::number(slot().aktid));
    }
    if (n == 1 && behalten) {
        // Kept as bound; whether a read would give it back so is settled
        // when the row is read (most added rows are not).
        e.id = FDConnection->lastInsertRowId();
        e.geprueft = false;
        e.nurAscii = nurAscii;
        e.verbindung = FDConnection.get();
        e.stand = FDConnection->zustand();
        e.aenderungen = FDConnection->totalChanges();
    }
    return n > 0;
}

bool TSqLiteDriver::nachEinfuegen(int n, bool alsAktuelle, qint64 id)
{
    WorkBufferGelesen = false;
    dropCount();
    if (n < 0) {
        ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
        return false;
    }
    if (alsAktuelle) {
        Slot& s = slot();
        s.rows.clear();
        s.pos = -1;
        s.aktid = id;
        s.zeileVeraltet = true;
    }
    return true;
}

bool TSqLiteDriver::eingefuegtLesbar()
{
    Eingefuegt& e = m_eingefuegt;
    if (e.geprueft)
        return true;
    // SQLite gives a value back in the form it was bound in only where the
    // column's type does not convert it: an integer in an integer column, a
    // text in a text column or one without a type (or an empty one
    // anywhere), a BLOB in any column. Any other value keeps the row from
    // being taken: the read asks SQLite.
    SqlZeile& z = e.zeile;
    const QByteArray& aff = affinitaeten();
    const QVector<int>& positionen = m_reihe.positionen;
    bool ok = z.size() == positionen.size();
    for (qsizetype k = 0; ok && k < z.size(); ++k) {
        const char a = aff.at(positionen.at(k) - 1);
        const QVariant& w = std::as_const(z).at(k);
        switch (w.typeId()) {
        case QMetaType::LongLong:
            ok = a == 'I';
            break;
        case QMetaType::QByteArray:
            break;
        case QMetaType::QString: {
            const QString& t = *static_cast<const QString*>(w.constData());
            if (t.isEmpty()) {
                // A null text comes back empty.
                if (t.isNull())
                    z[k] = QVariant(QString(QLatin1String("")));
                break;
            }
            // Text goes in as UTF-8: only a text that is sound UTF-16 comes
            // back as it was (ASCII always is).
            ok = (a == 'T' || a == 'B') && (e.nurAscii || t.isValidUtf16());
            break;
        }
        default:
            ok = false;
        }
    }
    if (!ok) {
        e.id = -1;
        return false;
    }
    z.append(QVariant(e.id));
    e.geprueft = true;
    return true;
}

bool TSqLiteDriver::eingefuegtAktuell(qint64 id) const
{
    const Eingefuegt& e = m_eingefuegt;
    return id >= 0 && e.id == id && FDConnection && e.verbindung == FDConnection.get()
           && FDConnection->transactionDepth() > 0 && FDConnection->inTransaction()
           && e.stand == FDConnection->zustand() && e.aenderungen == FDConnection->totalChanges();
}

bool TSqLiteDriver::Add(int worklen, bool Fast)
{
    if (!finalizePRec())
        return false;
    // Both forms write one INSERT with bound values; the standard form is
    // the one the table layer uses for tables with a record image.
    const bool fast = Fast || !Felder.BlobVorhanden;
    return writeRow(true, worklen, fast ? "add fast" : "add std");
}

bool TSqLiteDriver::reiheFormSetzen()
{
    ReiheForm& r = m_reihe;
    if (!r.sql.isEmpty() && r.spalten == Felder.count() && r.autoKey == Felder.FeldIndexAutoKey
        && r.rowId == Felder.FeldIndexrowID)
        return true;
    r = ReiheForm{};
    QStringList namen;
    for (int i : Felder.geschriebenePositionen()) {
        const TSqLiteFeld& f = Felder.arr[i - 1];
        if (f.Name == QLatin1String("hrowID"))
            continue;
        namen << f.Name;
        r.positionen << i;
        r.art.append(f.Feldtyp.compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0 ? 'B' : '.');
    }
    QString fragen;
    for (qsizetype k = 0; k < namen.size(); ++k)
        fragen += k == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    const QString spalten = namen.join(QLatin1Char(','));
    r.sql = QStringLiteral("INSERT INTO ") + TabelleName + QLatin1Char('(') + spalten + QStringLiteral(") VALUES (")
            + fragen + QLatin1Char(')');
    r.sqlMitId = QStringLiteral("INSERT INTO ") + TabelleName + QStringLiteral("(hrowID")
                 + (namen.isEmpty() ? QString() : QStringLiteral(",") + spalten) + QStringLiteral(") VALUES (?")
                 + (namen.isEmpty() ? QString() : QStringLiteral(",") + fragen) + QLatin1Char(')');
    r.utf8.resize(r.positionen.size());
    r.lesSpalten = namen;
    r.lesSpalten << QStringLiteral("hrowID");
    const QByteArray& art = spaltenArten();
    r.ganz = true;
    for (int i = 0; r.ganz && i < Felder.count(); ++i)
        r.ganz = art[i] == 'h' || art[i] == 'A' || r.positionen.contains(i + 1);
    // A row kept from the form before is in that form's column order.
    m_eingefuegt.id = -1;
    r.recSize = varrec ? Felder.indexOf(QStringLiteral("RecSize")) : 0;
    r.spalten = Felder.count();
    r.autoKey = Felder.FeldIndexAutoKey;
    r.rowId = Felder.FeldIndexrowID;
    return true;
}

bool TSqLiteDriver::AddReihe(int worklen, qint64 rowId)
{
    if (!FDConnection) {
        ZeigeDBFehler(QStringLiteral("keine Verbindung zur Datenbank"), TDBVorgang::Schreiben);
        return false;
    }
    if (!AddReiheMoeglich()) {
        ZeigeDBFehler(QStringLiteral("die Tabelle hat keine Zeilennummern"), TDBVorgang::Schreiben);
        return false;
    }
    if (!finalizePRec() || !reiheFormSetzen())
        return false;
    const bool mitId = rowId > 0;
    const int n = fuegeReiheEin(worklen, mitId, rowId, nullptr);
    if (!nachEinfuegen(n, true, mitId ? rowId : FDConnection->lastInsertRowId()))
        return false;
    const Slot& s = slot();
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("add reihe (%1)").arg(aktFDQuery),
                        QString::number(n) + QStringLiteral(": ") + TabelleName + QStringLiteral(" #")
                            + QString::number(s.aktid));
    return n > 0;
}

bool TSqLiteDriver::Change(int worklen, bool Fast)
{
    // Timed only for the monitor: a whole-log pass changes many rows.
    QElapsedTimer uhr;
    if (monitorAktiv())
        uhr.start();
    if (!finalizePRec())
        return false;
    Slot& s = slot();
    if (!FDConnection)
        return false;
    qint64 id = -1;
    if (Fast) {
        const QString idText = Felder.getWert(QStringLiteral("hrowID"));
        if (sqlwIstZahl(idText)) {
            id = idText.toLongLong();
        } else if (aktFDQuery != 0) {
            for (int k = 0; k < 3 && id < 0; ++k)
                if (m_slots[k].exists && m_slots[k].aktid >= 0)
                    id = m_slots[k].aktid;
        }
    } else if (s.aktid >= 0) {
        id = s.aktid;
    } else {
        // The record's own row id counts only without a current row.
        const QString idText = Felder.getWert(QStringLiteral("hrowID"));
        id = sqlwIstZahl(idText) ? idText.toLongLong() : -1;
    }
    if (id < 0) {
        // A record without a row id names no row: nothing is written.
        WorkBufferGelesen = false;
        return false;
    }
    // The UPDATE sets the columns whose values differ from the loaded row,
    // and the record image; a column left out keeps the stored value, which
    // is the one it would have been set to, so the row ends the same while
    // SQLite leaves the indexes of unchanged columns alone. That holds only
    // while the loaded row is what is stored: inside the batch, with
    // nothing written on the connection since it was loaded. Otherwise (and
    // for a row other than the current one) every column is set.
    const bool aktuelleZeile = id == s.aktid && s.pos >= 0 && s.pos < s.rows.size() && !s.zeileVeraltet;
    const bool vergleichbar = aktuelleZeile && zeileAktuell(s, id);
    const bool fensterAktuell = vergleichbar && zeilenAktuell(s);
    const QByteArray& aff = affinitaeten();
    const QByteArray& art = spaltenArten();
    // The record image is bound where it lies, in the work record.
    const int bildLaenge = Felder.BlobVorhanden ? imageLaenge(worklen) : 0;
    // What each column is bound as: 'R' the record image, 'I' the integer
    // below, 'T' the column's text.
    struct Gesetzt {
        int feld;
        char form;
        qlonglong zahl;
        bool wieGespeichert; // SQLite stores exactly this value (no affinity conversion)
    };
    QVarLengthArray<Gesetzt, 40> gesetzt;
    const SqlZeile* alt = aktuelleZeile ? &s.rows[s.pos] : nullptr;
    for (int i = 0; i < Felder.count(); ++i) {
        const TSqLiteFeld& f = Felder.arr[i];
        if (art[i] == 'A' || art[i] == 'h' || art[i] == 'b')
            continue; // other pictures are not part of the record
        if (art[i] == 'R') {
            gesetzt.append({i, 'R', 0, true});
            continue;
        }
        // Values in their column's type: an integer column gets a number
        // when the text is one as SQLite would write it back, so the value
        // stored is the one the text would have become.
        qlonglong v = 0;
        const bool zahl = aff[i] == 'I' && sqlwGanzzahl(f.Wert, v);
        const bool exakt = zahl || aff[i] == 'T';
        const int c = i < s.feldSpalte.size() ? s.feldSpalte.at(i) : -1;
        if (vergleichbar && exakt && c >= 0 && c < alt->size()) {
            // Stored already when the loaded value has the same type and
            // value (a NULL never matches).
            const QVariant& a = alt->at(c);
            const int typ = a.typeId();
            if (zahl ? (typ == QMetaType::LongLong && *static_cast<const qlonglong*>(a.constData()) == v)
                     : (typ == QMetaType::QString && sqlwGleich(*static_cast<const QString*>(a.constData()), f.Wert)))
                continue;
        }
        gesetzt.append({i, zahl ? 'I' : 'T', v, exakt});
    }
    if (gesetzt.isEmpty()) {
        // Nothing differs: one column is still written, so that the result
        // tells whether the row exists.
        for (int i : Felder.geschriebenePositionen()) {
            const TSqLiteFeld& f = Felder.arr[i - 1];
            if (f.Name == QLatin1String("hrowID") || aff[i - 1] == 'B')
                continue;
            gesetzt.append({i - 1, 'T', 0, false});
            break;
        }
    }
    // One statement text per set of columns, built when the set changes.
    bool gleicheSpalten = m_updateSpalten.size() == gesetzt.size() && !m_updateSql.isEmpty();
    for (int k = 0; gleicheSpalten && k < gesetzt.size(); ++k)
        gleicheSpalten = m_updateSpalten[k] == gesetzt[k].feld;
    if (!gleicheSpalten) {
        m_updateSpalten.clear();
        m_updateSql = QStringLiteral("UPDATE ") + TabelleName + QStringLiteral(" SET ");
        for (int k = 0; k < gesetzt.size(); ++k) {
            if (k > 0)
                m_updateSql += QLatin1Char(',');
            m_updateSql += Felder.arr[gesetzt[k].feld].Name + QStringLiteral("=?");
            m_updateSpalten.append(gesetzt[k].feld);
        }
        m_updateSql += QStringLiteral(" WHERE hrowID=?");
    }
    const QString& sql = m_updateSql;
    int n = -1;
    {
        SqlStmt st = FDConnection->prepare(sql);
        bool ok = st.valid();
        for (int k = 0; ok && k < gesetzt.size(); ++k) {
            const Gesetzt& g = gesetzt[k];
            if (g.form == 'R')
                ok = st.bindBlobOhneKopie(k + 1, WorkBuffer.constData(), bildLaenge);
            else if (g.form == 'I')
                ok = st.bindZahl(k + 1, g.zahl);
            else
                ok = st.bindText(k + 1, Felder.arr[g.feld].Wert);
        }
        ok = ok && st.bindZahl(int(gesetzt.size()) + 1, id);
        if (ok)
            n = st.step() < 0 ? -1 : FDConnection->changes();
    }
    WorkBufferGelesen = false;
    if (n < 0) {
        ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
        return false;
    }
    if (n > 0 && id == s.aktid) {
        // The loaded row takes the values written, so it need not be read
        // back; a value SQLite may have turned into another type is read
        // when the row is next used.
        if (aktuelleZeile) {
            // The row written is no longer what the last insert kept (the
            // connection's count of changes moved on): the kept values go
            // now, so that the loaded row, which may share them, takes the
            // new ones without a copy of the old.
            if (m_eingefuegt.id >= 0 && !eingefuegtAktuell(m_eingefuegt.id)) {
                m_eingefuegt.id = -1;
                m_eingefuegt.zeile.clear();
            }
            SqlZeile& z = s.rows[s.pos];
            bool genau = true;
            for (const auto& g : gesetzt) {
                const int c = g.feld < s.feldSpalte.size() ? s.feldSpalte.at(g.feld) : -1;
                if (c < 0 || c >= z.size())
                    continue;
                QVariant& v = z[c];
                if (!g.wieGespeichert) {
                    genau = false;
                } else if (g.form == 'R') {
                    // Bytes of its own: the work record is filled again
                    // while the row stays loaded.
                    if (v.typeId() == QMetaType::QByteArray) {
                        auto* b = static_cast<QByteArray*>(const_cast<void*>(v.constData()));
                        b->resize(bildLaenge); // detaches when shared: a copy elsewhere keeps its bytes
                        if (bildLaenge > 0)
                            std::memcpy(b->data(), WorkBuffer.constData(), size_t(bildLaenge));
                    } else {
                        v = QByteArray(WorkBuffer.constData(), bildLaenge);
                    }
                } else if (g.form == 'I') {
                    v = g.zahl;
                } else {
                    v = Felder.arr[g.feld].Wert;
                }
            }
            if (!genau) {
                s.zeileVeraltet = true;
            } else if (fensterAktuell) {
                zeilenStandMerken(s); // the other loaded rows are untouched
            } else {
                s.geschriebenId = id;
                s.geschriebenStand = FDConnection->zustand();
                s.geschriebenAenderungen = FDConnection->totalChanges();
            }
        } else {
            s.zeileVeraltet = true;
        }
    }
    if (monitorAktiv())
        SQLMonitorZeile(QString::fromLatin1(Fast ? "change fast" : "change std") + QStringLiteral(" (%1)").arg(aktFDQuery),
                        QString::number(n) + QLatin1Char('/') + QString::number(uhr.isValid() ? uhr.elapsed() : 0) + QStringLiteral(": ")
                            + TabelleName);
    return n > 0;
}

bool TSqLiteDriver::ChangeSQL(int index, const QString& where, const TSqlBedingung& setsql)
{
    if (!finalizePRec())
        return false;
    if (!FDConnection)
        return false;
    const TSqlBedingung w = AufbauWhere(index, where, true, QStringLiteral("="));
    if (w.isEmpty())
        return false;
    TSqlBedingung q(QStringLiteral("UPDATE ") + TabelleName + QStringLiteral(" SET "));
    if (!setsql.isEmpty()) {
        q.append(setsql);
    } else {
        QStringList set;
        const QByteArray image = Felder.BlobVorhanden ? recordImage(0) : QByteArray();
        for (const auto& f : Felder.arr) {
            if (f.Feldtyp == QLatin1String("AUTOKEY") || f.Name == QLatin1String("hrowID"))
                continue;
            const bool blob = f.Feldtyp.compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0;
            if (blob && f.Wert != QLatin1String(":Rec"))
                continue;
            set << f.Name + QStringLiteral("=?");
            q.werte << (blob ? QVariant(image) : QVariant(f.Wert));
        }
        q.sql += set.join(QLatin1Char(','));
    }
    q.append(w);
    const int n = FDConnection->exec(q);
    WorkBufferGelesen = false;
    if (n < 0) {
        ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
        return false;
    }
    if (n > 0)
        slot().zeileVeraltet = slot().aktid >= 0;
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("changesql (%1)").arg(aktFDQuery), QString::number(n) + QStringLiteral(": ") + q.sql);
    return n > 0;
}

bool TSqLiteDriver::Loesche(bool naechste, int index)
{
    Slot& s = slot();
    if (!FDConnection)
        return false;
    const qint64 id = s.aktid;
    const QString sql = QStringLiteral("DELETE FROM ") + TabelleName + QStringLiteral(" WHERE hrowID=?");
    const int n = id >= 0 ? FDConnection->exec(sql, {id}) : 0;
    if (n < 0)
        ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("loesche (%1)").arg(aktFDQuery), QString::number(n) + QStringLiteral(": ") + sql);
    Clear();
    bool ok = n > 0;
    if (naechste && index > 0) {
        // Stand on the first row of the range the last read covered.
        if (s.keyIndex > 0)
            index = s.keyIndex;
        s.keyIndex = index;
        ok = ladeFensterAb(s, index, s.where, false, cacheLimit, 0, true) && ersteZeileNehmen(s, false);
        if (ok)
            s.aktqref = int(s.rows.size());
    }
    return ok;
}

bool TSqLiteDriver::LoescheSQL(const TSqlBedingung& where)
{
    if (!FDConnection || where.isEmpty())
        return false;
    const TSqlBedingung q(QStringLiteral("DELETE FROM ") + TabelleName + QStringLiteral(" WHERE ") + where.sql, where.werte);
    const int n = FDConnection->exec(q);
    if (n < 0)
        ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("loeschesql (%1)").arg(aktFDQuery), QString::number(n) + QStringLiteral(": ") + q.sql);
    Clear();
    return n > 0;
}

bool TSqLiteDriver::Leeretabelle(bool loeschen)
{
    // A batch this driver had open is stored first; a failed commit is
    // reported by EndCache and does not stop the emptying asked for.
    (void)EndCache();
    if (!FDConnection)
        return false;
    // Emptying and restarting the row ids belong together: one transaction.
    bool ok = FDConnection->begin();
    ok = ok && FDConnection->exec(QStringLiteral("DELETE FROM ") + TabelleName) >= 0;
    if (ok) {
        const int r = FDConnection->exec(QStringLiteral("UPDATE SQLITE_SEQUENCE SET SEQ=0 WHERE (NAME=?)"), {TabelleName});
        if (r < 0 && !FDConnection->lastError().contains(QLatin1String("no such table")))
            ok = false;
    }
    if (ok && loeschen) {
        ok = FDConnection->exec(QStringLiteral("DROP TABLE ") + TabelleName) >= 0;
        m_affinitaet.clear();
    }
    if (ok) {
        ok = FDConnection->commit();
    } else {
        const QString fehler = FDConnection->lastError();
        FDConnection->rollback();
        FDConnection->setLastError(fehler);
    }
    if (!ok)
        ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
    SQLMonitorZeile(QStringLiteral("leeretabelle (%1)").arg(aktFDQuery), TabelleName);
    Clear();
    return ok;
}

bool TSqLiteDriver::Copy(TSqLiteDriver& T2, const QString& Wer, const QString& Zusatz)
{
    if (!FDConnection)
        return false;
    Slot& quelle = T2.m_slots[0];
    if (quelle.aktid < 0 || !T2.aktuelleZeileFrisch(quelle) || quelle.pos < 0)
        return false;
    const SqlZeile& src = quelle.rows[quelle.pos];
    const QStringList srcNamen = quelle.spaltenNamen;

    QStringList ziel;
    {
        SqlStmt st = FDConnection->prepare(QStringLiteral("SELECT * FROM ") + TabelleName + QStringLiteral(" LIMIT 0"));
        if (!st.valid()) {
            ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
            return false;
        }
        for (int i = 0; i < st.columnCount(); ++i)
            ziel << st.columnName(i);
    }
    QHash<QString, QString> fest;
    for (const auto& e : Zusatz.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int p = e.indexOf(QLatin1Char(':'));
        if (p > 0)
            fest.insert(e.left(p), e.mid(p + 1));
    }
    const int srcRowId = int(srcNamen.indexOf(QStringLiteral("hrowID")));
    auto quellWert = [&](int j) -> QVariant { return j >= 0 && j < src.size() ? src[j] : QVariant(); };
    QVector<QVariant> werte(ziel.size());
    QVector<bool> gesetzt(ziel.size(), false);
    auto setze = [&](int i, const QVariant& v) {
        if (i >= 0 && i < werte.size()) {
            werte[i] = v;
            gesetzt[i] = true;
        }
    };
    for (int i = 0; i < ziel.size(); ++i) {
        if (Wer == QLatin1String("DIPEBG2DIP")) {
            if (i < 28)
                setze(i, quellWert(i));
            continue;
        }
        int j = i;
        bool nichts = false;
        if (Wer == QLatin1String("QSO") || Wer == QLatin1String("LOG2DIP")) {
            if (i == 42) j = srcRowId; else if (i > 42) j = i - 1;
        } else if (Wer == QLatin1String("LOG2DIPEBG")) {
            if (i >= 28 && i <= 30) j = i - 4;
            else if (i >= 31 && i <= 44) j = i - 3;
            else if (i == 45) j = srcRowId;
            else if (i > 45) j = i - 4;
        } else if (Wer == QLatin1String("DIP2DIPEBG")) {
            if (i >= 28 && i <= 30) nichts = true;
            else if (i > 30) j = i - 3;
        }
        if (!nichts)
            setze(i, quellWert(j));
    }
    if (Wer == QLatin1String("DIPEBG2DIP"))
        for (int i = 31; i < src.size(); ++i)
            setze(i - 3, quellWert(i));
    QStringList namen, fragen;
    QVariantList bind;
    for (int i = 0; i < ziel.size(); ++i) {
        const auto it = fest.constFind(ziel[i]);
        if (it != fest.constEnd()) {
            namen << ziel[i];
            bind << it.value();
        } else if (gesetzt[i]) {
            namen << ziel[i];
            bind << werte[i];
        } else {
            continue;
        }
        fragen << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO ") + TabelleName + QLatin1Char('(') + namen.join(QLatin1Char(','))
                        + QStringLiteral(") VALUES (") + fragen.join(QLatin1Char(',')) + QLatin1Char(')');
    const int n = FDConnection->exec(sql, bind);
    if (!nachEinfuegen(n, Felder.FeldIndexrowID != -1, FDConnection->lastInsertRowId()))
        return false;
    SQLMonitorZeile(QStringLiteral("copy (%1)").arg(aktFDQuery), QString::number(n) + QStringLiteral(": ") + TabelleName);
    return n > 0;
}

bool TSqLiteDriver::StartCache(bool schluesselsicher, bool alles)
{
    (void)schluesselsicher;
    (void)alles;
    programmTrace(QStringLiteral("TSqLiteDriver.StartCache in ") + TabelleName, 1);
    SQLMonitorZeile(QStringLiteral("startcache in"), TabelleName);
    bool ok = true;
    if (inTransaction) {
        SQLMonitorZeile(QStringLiteral("startcache out (inTrans)"), TabelleName);
    } else {
        programmTrace(QStringLiteral("TSqLiteDriver.StartCachePrim in ") + TabelleName, 1);
        ok = FDConnection && FDConnection->begin();
        if (ok)
            inTransaction = true;
        else
            ZeigeDBFehler(FDConnection ? FDConnection->lastError() : QStringLiteral("keine Verbindung zur Datenbank"), TDBVorgang::Schreiben);
        programmTrace(QStringLiteral("TSqLiteDriver.StartCachePrim out ") + TabelleName, 2);
        SQLMonitorZeile(QStringLiteral("startcache out"), TabelleName);
    }
    programmTrace(QStringLiteral("TSqLiteDriver.StartCache out ") + TabelleName, 2);
    return ok;
}

bool TSqLiteDriver::EndCache()
{
    SQLMonitorZeile(QStringLiteral("endcache in"), TabelleName);
    if (!inTransaction) {
        SQLMonitorZeile(QStringLiteral("endcache out (notTrans)"), TabelleName);
        return true;
    }
    programmTrace(QStringLiteral("TSqLiteDriver.EndCache in ") + TabelleName, 1);
    programmTrace(QStringLiteral("TSqLiteDriver.EndCache 1"), 0);
    const bool ok = FDConnection && FDConnection->commit();
    if (!ok) {
        const QString fehler = FDConnection ? FDConnection->lastError() : QStringLiteral("keine Verbindung zur Datenbank");
        SQLMonitorZeile(QStringLiteral("Exc endcache "), TabelleName + QStringLiteral(": ") + fehler);
        ZeigeDBFehler(fehler, TDBVorgang::Schreiben);
        // What the batch wrote is gone: no row may look stored.
        for (auto& s : m_slots)
            if (s.exists)
                s.zeileVeraltet = s.aktid >= 0;
    }
    inTransaction = false;
    SQLMonitorZeile(QStringLiteral("endcache out"), TabelleName);
    programmTrace(QStringLiteral("TSqLiteDriver.EndCache out ") + TabelleName, 2);
    return ok;
}

bool TSqLiteDriver::AbbruchCache()
{
    SQLMonitorZeile(QStringLiteral("abbruchcache in"), TabelleName);
    if (!inTransaction) {
        SQLMonitorZeile(QStringLiteral("abbruchcache out (notTrans)"), TabelleName);
        return true;
    }
    programmTrace(QStringLiteral("TSqLiteDriver.AbbruchCache ") + TabelleName, 0);
    if (FDConnection)
        FDConnection->rollback();
    inTransaction = false;
    // Rows written in the batch are gone: none may look loaded.
    for (auto& s : m_slots)
        if (s.exists)
            clearSlot(s, false);
    dropCount();
    SQLMonitorZeile(QStringLiteral("abbruchcache out"), TabelleName);
    return true;
}

bool TSqLiteDriver::StartSicherungspunkt()
{
    if (!inTransaction || !FDConnection || !FDConnection->inTransaction())
        return false;
    if (!FDConnection->begin()) {
        ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
        return false;
    }
    ++m_sicherungspunkte;
    SQLMonitorZeile(QStringLiteral("savepoint in"), TabelleName);
    return true;
}

bool TSqLiteDriver::EndSicherungspunkt()
{
    if (m_sicherungspunkte <= 0 || !FDConnection)
        return false;
    --m_sicherungspunkte;
    const bool ok = FDConnection->commit();
    if (!ok) {
        ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
        for (auto& s : m_slots)
            if (s.exists)
                clearSlot(s, false);
        dropCount();
    }
    SQLMonitorZeile(QStringLiteral("savepoint out"), TabelleName);
    return ok;
}

void TSqLiteDriver::AbbruchSicherungspunkt()
{
    if (m_sicherungspunkte <= 0 || !FDConnection)
        return;
    --m_sicherungspunkte;
    FDConnection->rollback();
    // Rows the step wrote are gone: none may look loaded.
    for (auto& s : m_slots)
        if (s.exists)
            clearSlot(s, false);
    dropCount();
    SQLMonitorZeile(QStringLiteral("savepoint undone"), TabelleName);
}

bool TSqLiteDriver::isCached() const { return FDConnection && FDConnection->inTransaction(); }

int TSqLiteDriver::DoExecuteSQL(const TSqlBedingung& sqlzusatz)
{
    if (!FDConnection)
        return 0;
    const int n = FDConnection->exec(sqlzusatz);
    if (n < 0)
        ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
    if (monitorAktiv())
        SQLMonitorZeile(QStringLiteral("doexecutesql (%1)").arg(aktFDQuery),
                        QString::number(n) + QStringLiteral(": ") + sqlzusatz.sql);
    Clear();
    return n < 0 ? 0 : n;
}

bool TSqLiteDriver::ResetDatenbank()
{
    bool ok = true;
    if (FDConnection && FDConnection->isOpen()) {
        ok = FDConnection->commitAll();
        if (!ok)
            ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
        if (!FDConnection->reopen()) {
            ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
            ok = false;
        }
    }
    inTransaction = false;
    Clear();
    return ok;
}

QString TSqLiteDriver::createText(bool MitIndex) const
{
    QString s = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + TabelleName + QStringLiteral(" (");
    for (const auto& f : Felder.arr) {
        if (f.Feldtyp == QLatin1String("AUTOKEY"))
            continue;
        if (f.Schluessel == QLatin1String("KEY") || !MitIndex)
            s += f.Name + QLatin1Char(' ') + f.Feldtyp + QLatin1Char(',');
        else
            s += f.Name + QLatin1Char(' ') + f.Feldtyp + QLatin1Char(' ') + f.Schluessel + QLatin1Char(',');
    }
    s.chop(1);
    s += QLatin1Char(')');
    return s;
}

bool TSqLiteDriver::rebuild(bool mitIndex, const QString& a1, const QString& a2, const QString& a3)
{
    if (!FDConnection)
        return false;
    SqlDb& db = *FDConnection;
    m_affinitaet.clear(); // the table is made anew
    const int alterZustand = Felder.FeldIndexrowID;
    const bool aussenTx = db.inTransaction();
    if (!aussenTx)
        db.exec(QStringLiteral("PRAGMA foreign_keys=off"));
    // The whole rebuild is one unit: on any error nothing of it remains and
    // the table keeps its rows, keys and indexes as before.
    const QString sp = QStringLiteral("umbau_") + TabelleName;
    bool ok = db.exec(QStringLiteral("SAVEPOINT ") + sp) >= 0;
    const QString alt = TabelleName + QStringLiteral("_old");
    ok = ok && db.exec(QStringLiteral("ALTER TABLE ") + TabelleName + QStringLiteral(" RENAME TO ") + alt) >= 0;
    ok = ok && db.exec(createText(mitIndex)) >= 0;
    if (ok) {
        if (!a1.isEmpty() || !a2.isEmpty() || !a3.isEmpty()) {
            QStringList l;
            for (const auto& f : Felder.arr)
                if (f.Feldtyp != QLatin1String("AUTOKEY") && f.Name != a1 && f.Name != a2 && f.Name != a3)
                    l << f.Name;
            const QString L = l.join(QLatin1Char(','));
            ok = db.exec(QStringLiteral("INSERT INTO ") + TabelleName + QStringLiteral(" (") + L + QStringLiteral(") SELECT ")
                         + L + QStringLiteral(" FROM ") + alt) >= 0;
        } else {
            ok = db.exec(QStringLiteral("INSERT INTO ") + TabelleName + QStringLiteral(" SELECT * FROM ") + alt) >= 0;
        }
    }
    // The old table goes before the indexes are made, so their names are free.
    ok = ok && db.exec(QStringLiteral("DROP TABLE ") + alt) >= 0;
    if (ok && mitIndex) {
        const QString fehlerVorher = db.lastError();
        ok = ErstelleIndexe();
        if (!ok)
            db.setLastError(db.lastError().isEmpty() ? fehlerVorher : db.lastError());
    }
    if (ok) {
        ok = db.exec(QStringLiteral("RELEASE ") + sp) >= 0;
    }
    if (!ok) {
        const QString fehler = db.lastError();
        db.exec(QStringLiteral("ROLLBACK TO ") + sp);
        db.exec(QStringLiteral("RELEASE ") + sp);
        Felder.FeldIndexrowID = alterZustand;
        m_indexeDa = alterZustand == 1;
        if (!mitIndex || !fehler.isEmpty())
            ZeigeDBFehler(fehler, TDBVorgang::Schreiben);
    } else {
        Felder.FeldIndexrowID = mitIndex ? 1 : -1;
        m_indexeDa = mitIndex;
    }
    if (!aussenTx)
        db.exec(QStringLiteral("PRAGMA foreign_keys=on"));
    for (auto& s : m_slots)
        if (s.exists)
            clearSlot(s, false);
    return ok;
}

bool TSqLiteDriver::LoescheIndexeVonTabelle(const QString& ausser1, const QString& ausser2, const QString& ausser3)
{
    return rebuild(false, ausser1, ausser2, ausser3);
}

bool TSqLiteDriver::ResetIndexeFuerTabelle(const QString& ausser1, const QString& ausser2, const QString& ausser3)
{
    return rebuild(true, ausser1, ausser2, ausser3);
}

} // namespace melvok
