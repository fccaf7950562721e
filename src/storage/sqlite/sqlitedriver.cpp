/*
 * Sets up one SQLite table for a driver: the column list, the sort keys, the table with its
 * indexes, and an optional view held as text and condition. InitKeys has to come before InitTable,
 * because it rewrites the sort keys from which the indexes are then made and checked. Failures of
 * the connection or of a definition go through ZeigeDBFehler, which picks who hears of them. The
 * query slots share one work buffer and one kept count, and each slot carries a stamp of the
 * connection's state from which the freshness tests decide whether its rows may be used without a
 * new read. Column kinds and affinities are worked out on demand and kept until the column list or
 * the key setup changes.
 */
#include "storage/sqlite/sqlitedriver.h"

#include "storage/sqlite/sqlitedriverliste.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"

#include <QDir>
#include <QSet>

namespace melvok {

// Copies the caller's columns behind the row id column, so F itself stays as it was. A negative
// record size counts as 0 and gives an empty work buffer. No table is touched here; that is left
// to InitTable.
TSqLiteDriver::TSqLiteDriver(int sizeRec, std::shared_ptr<SqlDb> conn, const QString& tabelleName,
                             const TSqliteFelder& F, FelderZuordnenProc P, bool isVarrec, void* zusatz)
    : SizeRec(sizeRec > 0 ? sizeRec : 0)
    , FelderZuordnen(std::move(P))
    , varrec(isVarrec)
    , TabelleName(tabelleName)
    , ZusatzObject_(zusatz)
    , FDConnection(std::move(conn))
{
    SQLMonitorZeile(QStringLiteral("create"), TabelleName);
    WorkBuffer = QByteArray(SizeRec, '\0');
    // Slot 0 is the current one from the start, and setAktFDQuery accepts only slots marked as
    // existing, so without this there would be no way back to it from another slot.
    m_slots[0].exists = true;
    Felder.add(QStringLiteral("hrowID"), QStringLiteral("INTEGER"), QString::fromLatin1(TSqliteFelder::kRowIdConstraint));
    for (const auto& f : F.arr)
        Felder.add(f.Name, f.Feldtyp, f.Schluessel);
    // Runs after the buffer has its size, since it also fills the buffer with zeros.
    Clear();
}

TSqLiteDriver::~TSqLiteDriver()
{
    SQLMonitorZeile(QStringLiteral("destroy"), TabelleName);
    UnLinkTable();
    // A batch this driver opened and never ended was not finished: only
    // EndCache stores a batch, so going away undoes it (and says so).
    if (inTransaction && FDConnection && FDConnection->isOpen()) {
        if (oProgrammFkt)
            oProgrammFkt->SQLMonitor(QStringLiteral("TSqLiteDriver.destroy: open batch rolled back ") + TabelleName, 0);
        FDConnection->rollback();
    }
}

// All three must hold: this driver is not muted, the program object exists, and its monitor is on.
// The pointer is tested before it is used, so the order counts.
bool TSqLiteDriver::monitorAktiv() const
{
    return !keinSQLMonitor && oProgrammFkt && oProgrammFkt->SQLMonitorAktiv();
}

// The caller builds both texts before this test is made; where a text is costly, ask monitorAktiv
// first.
void TSqLiteDriver::SQLMonitorZeile(const QString& op, const QString& detail)
{
    if (monitorAktiv())
        oProgrammFkt->SQLMonitor(QStringLiteral("sql -") + op + QStringLiteral(" - ") + detail, 0);
}

// For a failed read of table "qso" in a file, the text names the table, then the file, then says
// it could not be read. The file part is dropped for an in-memory database or an unknown path.
QString TSqLiteDriver::DBFehlerText(const QString& fehler, TDBVorgang vorgang) const
{
    const QString pfad = FDConnection ? FDConnection->path() : QString();
    const QString tabelle = QStringLiteral("Die Tabelle \"") + TabelleName + QLatin1Char('"');
    const QString wo = pfad.isEmpty() || pfad == QLatin1String(":memory:")
                           ? QString()
                           : QString::fromUtf8(" in der Datei \"%1\"").arg(QDir::toNativeSeparators(pfad));
    QString text;
    // Tested before the kind of operation, because a missing table explains the failure better
    // than the step that ran into it.
    if (fehler.contains(QLatin1String("no such table"))) {
        text = tabelle + (wo.isEmpty() ? QStringLiteral(" fehlt in der Datenbank.")
                                       : QStringLiteral(" fehlt") + wo + QLatin1Char('.'));
        return dbMeldungMitDetail(text, fehler);
    }
    switch (vorgang) {
    case TDBVorgang::Lesen:
        text = tabelle + wo + QStringLiteral(" konnte nicht gelesen werden.");
        break;
    case TDBVorgang::Schreiben:
        text = tabelle + wo + QString::fromUtf8(" konnte nicht geschrieben werden; die Änderung ist nicht "
                                                "gespeichert.");
        break;
    case TDBVorgang::Anlegen:
        text = tabelle + wo + QStringLiteral(" konnte nicht angelegt oder eingerichtet werden.");
        break;
    case TDBVorgang::Zugriff:
        text = QStringLiteral("Der Zugriff auf die Tabelle \"") + TabelleName + QLatin1Char('"') + wo
               + QStringLiteral(" ist fehlgeschlagen.");
        break;
    }
    return dbMeldungMitDetail(text, fehler);
}

namespace {
// One pointer per thread, so a collector never catches the failures of a driver working on another
// thread.
thread_local TDBFehlerSammlung* g_dbFehlerSammlung = nullptr;
} // namespace

// The collectors form a chain through m_vorher: each puts itself in front and its destructor
// restores the one before. They must therefore end in reverse order of their making and on the
// same thread, as local objects do.
TDBFehlerSammlung::TDBFehlerSammlung() : m_vorher(g_dbFehlerSammlung) { g_dbFehlerSammlung = this; }

TDBFehlerSammlung::~TDBFehlerSammlung() { g_dbFehlerSammlung = m_vorher; }

TDBFehlerSammlung* TDBFehlerSammlung::aktiv() { return g_dbFehlerSammlung; }

// The first taker wins: the driver's own collecting, then the thread's innermost
// TDBFehlerSammlung, then a window. The first two keep only the first text and count the rest, but
// trace every failure.
void TSqLiteDriver::ZeigeDBFehler(const QString& fehler, TDBVorgang vorgang)
{
    if (FehlerSammeln) {
        if (GesammelteFehler++ == 0)
            ErsterGesammelterFehler = fehler;
        if (oProgrammFkt)
            oProgrammFkt->SQLMonitor(TabelleName + QLatin1Char(' ') + fehler, 0);
        return;
    }
    if (TDBFehlerSammlung* s = TDBFehlerSammlung::aktiv()) {
        // The disk-full flag describes the connection's last error. It is taken only when the
        // reported text is that error, so a message made up here, such as one for a bad table
        // name, does not inherit the flag from an earlier failure.
        s->nimm(DBFehlerText(fehler, vorgang),
                FDConnection && fehler == FDConnection->lastError() && FDConnection->letzterFehlerPlatteVoll());
        if (oProgrammFkt)
            oProgrammFkt->SQLMonitor(TabelleName + QLatin1Char(' ') + fehler, 0);
        return;
    }
    // One window a failure: what failed in the program's words, the
    // database's own text only as its detail line.
    userDialogs().hpFehler(DBFehlerText(fehler, vorgang));
}

// Counts before reporting, so a caller comparing lesefehler before and after a walk sees the
// failure even when its message was only collected.
void TSqLiteDriver::leseFehler(const QString& fehler)
{
    ++m_lesefehler;
    ZeigeDBFehler(fehler, TDBVorgang::Lesen);
}

// Slots run from 0 to kSlots - 1, that is 9; any other number is ignored.
void TSqLiteDriver::InitQuery(int Nr)
{
    if (Nr >= 0 && Nr < kSlots)
        m_slots[Nr].exists = true;
}

// A number out of range or a slot not yet made leaves the current slot as it is, without a report.
void TSqLiteDriver::setAktFDQuery(int Nr)
{
    if (Nr >= 0 && Nr < kSlots && m_slots[Nr].exists)
        aktFDQuery = Nr;
}

// The stamps count only inside an open batch: outside one, another connection may commit between
// two statements, so the rows are then taken as possibly out of date even if both numbers match.
bool TSqLiteDriver::zeilenAktuell(const Slot& s) const
{
    return FDConnection && FDConnection->transactionDepth() > 0 && FDConnection->inTransaction()
           && s.stand == FDConnection->zustand() && s.aenderungen == FDConnection->totalChanges();
}

// Falls back to the single row the slot wrote itself, whose stamp is newer than the window's. The
// test id >= 0 matters because -1 stands for "none" on both sides and would otherwise match.
bool TSqLiteDriver::zeileAktuell(const Slot& s, qint64 id) const
{
    if (zeilenAktuell(s))
        return true;
    return FDConnection && id >= 0 && s.geschriebenId == id && FDConnection->transactionDepth() > 0
           && FDConnection->inTransaction() && s.geschriebenStand == FDConnection->zustand()
           && s.geschriebenAenderungen == FDConnection->totalChanges();
}

// Stamps the whole window as current now, which makes the separate mark of a self-written row
// needless. Without a connection the change count becomes -1, the value of a slot never stamped.
void TSqLiteDriver::zeilenStandMerken(Slot& s) const
{
    s.geschriebenId = -1;
    s.stand = FDConnection ? FDConnection->zustand() : 0;
    s.aenderungen = FDConnection ? FDConnection->totalChanges() : -1;
}

// Kept until the number of columns differs from the kept one; setAutokey and InitTable empty it to
// force a new look at the stored types.
const QByteArray& TSqLiteDriver::affinitaeten()
{
    if (m_affinitaet.size() != Felder.count()) {
        // What a value becomes depends on the type the stored table declares,
        // which may differ from the definition (a table written by an older
        // version): the stored types count where they can be read.
        QHash<QString, QString> gespeichert;
        // If this read fails, the map stays empty and every column falls back to its defined type.
        QVector<SqlZeile> z;
        if (FDConnection
            && FDConnection->rows(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {TabelleName}, z))
            for (const auto& zeile : z)
                if (zeile.size() >= 2)
                    gespeichert.insert(zeile[0].toString(), zeile[1].toString());
        // SQLite's rules, in their order: INT, then CHAR/CLOB/TEXT, then
        // BLOB or no type, then REAL/FLOA/DOUB, else NUMERIC.
        m_affinitaet.resize(Felder.count());
        // The order of the tests decides mixed names: "CHARINT" gives 'I' since INT is tested
        // first, while "DATETIME" matches nothing and stays 'N'. A stored column without a type
        // gives 'B', even if the definition names one.
        for (int i = 0; i < Felder.count(); ++i) {
            const auto it = gespeichert.constFind(Felder.arr[i].Name);
            const QString t = (it != gespeichert.constEnd() ? it.value() : Felder.arr[i].Feldtyp).toUpper();
            char a = 'N';
            if (t.contains(QLatin1String("INT")))
                a = 'I';
            else if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB"))
                     || t.contains(QLatin1String("TEXT")))
                a = 'T';
            else if (t.contains(QLatin1String("BLOB")) || t.trimmed().isEmpty())
                a = 'B';
            else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA"))
                     || t.contains(QLatin1String("DOUB")))
                a = 'R';
            m_affinitaet[i] = a;
        }
    }
    return m_affinitaet;
}

const QByteArray& TSqLiteDriver::spaltenArten()
{
    // A differing size also covers the list emptied by setAutokey: the column list has at least
    // the row id, so 0 never equals its count.
    bool neu = m_spaltenArt.size() != Felder.count();
    // The record image is marked by its value; a caller may reset it. Only
    // the BLOB columns can change their kind so: they alone are looked at.
    const QList<TSqLiteFeld>& felder = Felder.arr;
    // Skipped when a rebuild is already due, because the BLOB positions may then point outside the
    // old kind list.
    for (qsizetype k = 0; !neu && k < m_spaltenArtBlobs.size(); ++k) {
        const int i = m_spaltenArtBlobs[k];
        const bool bild = m_spaltenArt.at(i) == 'R';
        if (bild != (felder.at(i).Wert == QLatin1String(":Rec")))
            neu = true;
    }
    if (neu) {
        m_spaltenArtBlobs.clear();
        m_spaltenArt.resize(Felder.count());
        for (int i = 0; i < Felder.count(); ++i) {
            const TSqLiteFeld& f = Felder.arr[i];
            // The autokey type is tested before the name and the BLOB type, so an autokey is
            // marked 'A' whatever it is called.
            char a = '.';
            if (f.Feldtyp == QLatin1String("AUTOKEY"))
                a = 'A';
            else if (f.Name == QLatin1String("hrowID"))
                a = 'h';
            else if (f.Feldtyp.compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0)
                a = f.Wert == QLatin1String(":Rec") ? 'R' : 'b';
            m_spaltenArt[i] = a;
            if (a == 'R' || a == 'b')
                m_spaltenArtBlobs.append(i);
        }
    }
    return m_spaltenArt;
}

// The kept kinds, affinities and INSERT text all depend on which column is the autokey, so they go
// first. An unknown name changes no column. A column marked earlier keeps its mark, and getAutoKey
// answers with the first one in list order.
void TSqLiteDriver::setAutokey(const QString& Name)
{
    m_affinitaet.clear();
    m_spaltenArt.clear();
    m_reihe.sql.clear(); // the autokey is written by no insert
    const int i = Felder.indexOf(Name);
    if (i > 0)
        Felder.SetTyp(i, QStringLiteral("AUTOKEY"));
}

QString TSqLiteDriver::getAutoKey() const
{
    for (const auto& f : Felder.arr)
        if (f.Feldtyp == QLatin1String("AUTOKEY"))
            return f.Name;
    return QString();
}

// Works in two passes because a key may name the autokey before the key that declares it. With "ID
// AUTOKEY" and "Call,ID", the first pass cuts the marker and marks ID; the second turns the other
// key into "Call,hrowID", both in its text and in m_keys.
bool TSqLiteDriver::InitKeys()
{
    for (auto& k : sortkeys) {
        const int p = k.indexOf(QLatin1String(" AUTOKEY"));
        if (p >= 0) {
            k = k.left(p);
            setAutokey(k.trimmed());
        }
    }
    const QString a = getAutoKey();
    // These texts were built from the old keys and are looked up by key number, so keeping them
    // would sort or compare by columns that no longer belong to the key.
    m_keys.clear();
    m_ordnungsTexte.clear();
    m_nurRecordTexte.clear();
    m_bedingungsTexte.clear();
    m_bedingungZuletzt = {};
    m_fensterTexte.clear();
    m_fensterZuletzt = {};
    for (auto& k : sortkeys) {
        QStringList teile = k.split(QLatin1Char(','));
        QVector<KeySpalte> spalten;
        // Taken by reference: a part renamed below changes teile, from which the key text is
        // joined again.
        for (auto& t : teile) {
            QString name = t.trimmed();
            KeySpalte ks;
            // The direction is cut off with its leading blank: "Call DESC" loses 5 characters and
            // leaves "Call" with desc set.
            if (name.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
                ks.desc = true;
                name = name.left(name.size() - 5).trimmed();
            } else if (name.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
                name = name.left(name.size() - 4).trimmed();
            }
            // The autokey is not stored: its column is the row id.
            if (!a.isEmpty() && name == a) {
                name = QStringLiteral("hrowID");
                t = ks.desc ? name + QStringLiteral(" DESC") : name;
            }
            const int fi = Felder.indexOf(name);
            // Column names cannot be bound as parameters and end up in the SQL text, so only
            // valid, known names pass. A column still typed AUTOKEY at this point is a second one,
            // which has no row id to stand for it. On failure m_keys holds just the keys before
            // the bad one.
            if (!sqlNameGueltig(name) || fi <= 0 || Felder.get(fi)->Feldtyp == QLatin1String("AUTOKEY")) {
                ZeigeDBFehler(QStringLiteral("Sortierschl\u00fcssel mit unbekannter Spalte: ") + k, TDBVorgang::Anlegen);
                return false;
            }
            ks.name = name;
            spalten.append(ks);
        }
        if (!a.isEmpty() && k.split(QLatin1Char(',')).contains(a))
            k = teile.join(QLatin1Char(','));
        m_keys.append(spalten);
    }
    return true;
}

// Keys count from 1 here, while sortkeys and m_keys count from 0. A number out of range gives a
// shared empty list, so the returned reference is valid either way; one into m_keys holds until
// the next InitKeys.
const QVector<TSqLiteDriver::KeySpalte>& TSqLiteDriver::keySpalten(int index) const
{
    static const QVector<KeySpalte> leer;
    return index >= 1 && index <= m_keys.size() ? m_keys[index - 1] : leer;
}

// Judges by the key's text alone, ignoring case: "Call,LfdNr" counts as a number key although the
// number comes second.
bool TSqLiteDriver::KeyIstNr(std::uint8_t Keynr) const
{
    if (Keynr < 1 || Keynr > sortkeys.size())
        return false;
    const QString k = sortkeys[Keynr - 1].toUpper();
    return k.contains(QLatin1String("NR")) || k.contains(QLatin1String("NUMMER"));
}

// Returns early when nothing is missing, else creates the table and, if asked, its indexes. The
// table name is checked first because it is pasted into the statements.
bool TSqLiteDriver::InitTable(bool MitIndex)
{
    if (!FDConnection || !sqlNameGueltig(TabelleName)) {
        ZeigeDBFehler(QStringLiteral("ung\u00fcltiger Tabellenname"), TDBVorgang::Anlegen);
        return false;
    }
    m_affinitaet.clear(); // the stored types are read again
    FDConnection->exec(QStringLiteral("PRAGMA legacy_file_format=off;"));
    // A table that is there with every index it would get is only read: its
    // statements of "IF NOT EXISTS" would change nothing, but SQLite counts
    // them as writes, and a write ends the connection's read transaction
    // (a table opened in the middle of a long run of look-ups would leave
    // the rest of the run to lock for each one).
    if (tabelleMitIndexenDa(MitIndex)) {
        // The shortcut bypasses ErstelleIndexe, so the two values it would have set are set here.
        if (MitIndex) {
            Felder.FeldIndexrowID = 1;
            m_indexeDa = true;
        }
        return true;
    }
    const QString s = createText(MitIndex);
    if (FDConnection->exec(s) < 0) {
        ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Anlegen);
        return false;
    }
    bool ok = true;
    if (MitIndex)
        ok = ErstelleIndexe();
    SQLMonitorZeile(QStringLiteral("inittable"), TabelleName + QLatin1Char(' ') + s);
    return ok;
}

// Numbered from 0, so the key with number 1 has the index "<table>_index0".
QString TSqLiteDriver::indexName(int i) const { return TabelleName + QStringLiteral("_index") + QString::number(i); }

// Asked by the check and by the creation alike; if the two judged differently, a table could be
// taken for complete with an index missing, or be set up anew at each opening.
bool TSqLiteDriver::indexWirdAngelegt(int i) const
{
    const QString& k = sortkeys[i];
    const QString a = getAutoKey();
    return !k.isEmpty() && (a.isEmpty() || k != a);
}

// One read of the schema finds the table and its indexes, as both carry the table's name in
// tbl_name. Indexes are matched by name, not by their columns. A failed read answers false, so
// InitTable goes on to the creating statements and reports what fails there.
bool TSqLiteDriver::tabelleMitIndexenDa(bool MitIndex)
{
    // Names compare as SQLite compares them, without regard to case.
    QVector<SqlZeile> zeilen;
    if (!FDConnection->rows(QStringLiteral("SELECT type,name FROM sqlite_master WHERE tbl_name=? COLLATE NOCASE"),
                            {TabelleName}, zeilen))
        return false;
    QSet<QString> indexe;
    bool tabelle = false;
    for (const SqlZeile& z : zeilen) {
        const QString art = z.value(0).toString(), name = z.value(1).toString().toLower();
        if (art == QLatin1String("table") && name == TabelleName.toLower())
            tabelle = true;
        else if (art == QLatin1String("index"))
            indexe.insert(name);
    }
    if (!tabelle)
        return false;
    // A refill that set the indexes aside brings them back at its end.
    if (!MitIndex || FDConnection->indexeAusgesetzt(TabelleName))
        return true;
    for (int i = 0; i < sortkeys.size(); ++i)
        if (indexWirdAngelegt(i) && !indexe.contains(indexName(i).toLower()))
            return false;
    return true;
}

// Stops at the first failure and takes m_indexeDa back; indexes made before it stay unless the
// caller's batch is rolled back. IF NOT EXISTS lets it run again over indexes already there.
bool TSqLiteDriver::ErstelleIndexe()
{
    Felder.FeldIndexrowID = 1;
    m_indexeDa = true;
    // A table opened while a refill has its indexes set aside gets them
    // back with the refill's end, not from each handle that opens it.
    if (FDConnection->indexeAusgesetzt(TabelleName))
        return true;
    for (int i = 0; i < sortkeys.size(); ++i) {
        if (!indexWirdAngelegt(i))
            continue;
        const QString& k = sortkeys[i];
        const QString s = QStringLiteral("CREATE INDEX IF NOT EXISTS ") + indexName(i) + QStringLiteral(" ON ")
                          + TabelleName + QStringLiteral(" (") + k + QLatin1Char(')');
        if (FDConnection->exec(s) < 0) {
            ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Anlegen);
            m_indexeDa = false;
            return false;
        }
    }
    return true;
}

// The numbers in behalten count keys from 1 and the index names from 0: a 3 in it keeps
// "<table>_index2".
bool TSqLiteDriver::IndexeAussetzen(const QSet<int>& behalten)
{
    // Demanded because SQLite undoes a DROP INDEX with the transaction; outside one, a refill that
    // broke off would leave the table without its indexes.
    if (!FDConnection || !FDConnection->inTransaction() || FDConnection->transactionDepth() == 0) {
        ZeigeDBFehler(QStringLiteral("Indexe au\u00dferhalb eines Stapels ausgesetzt"), TDBVorgang::Schreiben);
        return false;
    }
    const QString a = getAutoKey();
    // Set before the first DROP, so the connection never calls the indexes present while one is
    // already gone.
    FDConnection->setzeIndexeAusgesetzt(TabelleName, true);
    for (int i = 0; i < sortkeys.size(); ++i) {
        const QString& k = sortkeys[i];
        if (k.isEmpty() || (!a.isEmpty() && k == a) || behalten.contains(i + 1))
            continue;
        if (FDConnection->exec(QStringLiteral("DROP INDEX IF EXISTS ") + TabelleName + QStringLiteral("_index")
                               + QString::number(i))
            < 0) {
            ZeigeDBFehler(FDConnection->lastError(), TDBVorgang::Schreiben);
            return false;
        }
    }
    return true;
}

// The mark has to be cleared first, since ErstelleIndexe returns without making anything while it
// is set. Indexes that were kept are passed over by IF NOT EXISTS.
bool TSqLiteDriver::IndexeZurueck()
{
    if (!FDConnection)
        return false;
    FDConnection->setzeIndexeAusgesetzt(TabelleName, false);
    return ErstelleIndexe();
}

// Runs no SQL; it checks and stores the view, replacing the one held before, and SetView then
// switches it on. When a check fails, the former view stays.
bool TSqLiteDriver::CreateView(const QString& vname, const QString& vFelder, const TSqlBedingung& sql)
{
    if (!sqlNameGueltig(TabelleName + vname)) {
        ZeigeDBFehler(QStringLiteral("ung\u00fcltiger Sichtname: ") + vname, TDBVorgang::Anlegen);
        return false;
    }
    if (vFelder != QLatin1String("*")) {
        // Each listed column must be the row id or one of the table's, compared without
        // surrounding blanks; "*" needs no check.
        for (const auto& f : vFelder.split(QLatin1Char(','))) {
            const QString n = f.trimmed();
            if (n != QLatin1String("hrowID") && Felder.indexOf(n) <= 0) {
                ZeigeDBFehler(QStringLiteral("unbekannte Spalte in Sicht: ") + n, TDBVorgang::Anlegen);
                return false;
            }
        }
    }
    // The view is held by the driver and read as a sub-select by the
    // counts, so its condition keeps its values bound as parameters.
    viewname = vname;
    ViewFelder = vFelder;
    ViewSQL = sql;
    return true;
}

// An empty name, or one other than that given to CreateView, switches the view off without a
// report.
void TSqLiteDriver::SetView(const QString& vname)
{
    viewnameaktiv = (!vname.isEmpty() && vname == viewname) ? vname : QString();
}

// Empties one slot but keeps its exists mark. The work buffer, the found count and the kept record
// count belong to the driver, so clearing one slot affects them for all; zaehlerBehalten spares
// the record count.
void TSqLiteDriver::clearSlot(Slot& s, bool zaehlerBehalten)
{
    s.aktid = -1;
    s.aktqref = 0;
    s.altsqltext.clear();
    s.rows.clear();
    s.pos = -1;
    s.zeileVeraltet = false;
    WorkBufferGelesen = false;
    if (!zaehlerBehalten)
        dropCount();
    AnzGefunden = 0;
    WorkBuffer.fill('\0');
}

void TSqLiteDriver::Clear() { clearSlot(slot(), false); }

// Limits of 0 or below fall back to defaults: setCacheLimit(0, -5) gives a window of 50 rows and a
// second value of 0.
void TSqLiteDriver::setCacheLimit(int Limit, int Limitab)
{
    cacheLimit = Limit > 0 ? Limit : 50;
    cacheLimitab = Limitab > 0 ? Limitab : 0;
}

} // namespace melvok
