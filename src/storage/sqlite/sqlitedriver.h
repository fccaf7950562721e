#pragma once
// TSqLiteDriver: one table of the table layer mapped onto one SQLite table.
//
// Stored layout: "hrowID" INTEGER PRIMARY KEY AUTOINCREMENT, the table's
// columns in the order of its column strings, "Rec" (the record image) and,
// for variable records, "RecSize"; one index "<table>_index<i>" per sort key.
//
// Reads load windows of rows (cacheLimit, 50) into the current query slot.
// The next or previous window is selected by the key values and row id of
// the window's last or first row, so a walk costs the same per row however
// far it has gone. Every value is bound as a parameter; extra conditions
// come as TSqlBedingung (SQL with "?" plus values).

#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitefelder.h"

#include <QStringList>
#include <QVarLengthArray>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace melvok {

class TSqLiteDriver;
class TSqlDataSet;

// What a failed statement of a table was doing, as its message says it.
enum class TDBVorgang : std::uint8_t { Zugriff, Lesen, Schreiben, Anlegen };

// The table family's mapping between record image and column values. With
// InBuffer false it sets the "KEY" columns' values from the record image;
// with true it copies column values (the autokey, for instance) back.
using FelderZuordnenProc =
    std::function<void(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber)>;

// While one lives, the failures of every driver on this thread are not
// shown one by one: they are traced and counted here, the first one kept
// with the text its window would have shown, and the owner reports once
// (a job that reads a log and says itself that the log was not read, for
// instance). The innermost one collects; a driver's own FehlerSammeln
// comes first.
class TDBFehlerSammlung {
public:
    TDBFehlerSammlung();
    ~TDBFehlerSammlung();
    TDBFehlerSammlung(const TDBFehlerSammlung&) = delete;
    TDBFehlerSammlung& operator=(const TDBFehlerSammlung&) = delete;
    // The one collecting on this thread, or none.
    static TDBFehlerSammlung* aktiv();

    int anzahl = 0;
    QString ersterText;
    // Whether the first kept failure was a disk without room (bytes or
    // file entries): the owner may say that reason once with another
    // step's that failed for the same want of room.
    bool ersterOhnePlatz = false;

    // One more failure; the first one's text is kept.
    void nimm(const QString& text, bool ohnePlatz = false)
    {
        if (anzahl++ == 0) {
            ersterText = text;
            ersterOhnePlatz = ohnePlatz;
        }
    }

    // The owner's own report with the first kept failure below it, so the
    // one window says what was not done and why.
    QString meldung(const QString& eigenerText) const
    {
        return anzahl > 0 ? eigenerText + QStringLiteral("\n\n") + ersterText : eigenerText;
    }

private:
    TDBFehlerSammlung* m_vorher;
};

class TSqLiteDriver {
public:
    static constexpr int kSlots = 10;

    // One column of a sort key.
    struct KeySpalte {
        QString name;
        bool desc = false;
    };

    TSqLiteDriver(int SizeRec, std::shared_ptr<SqlDb> FDConnection, const QString& TabelleName,
                  const TSqliteFelder& F, FelderZuordnenProc P, bool varrec, void* Zusatzobject);
    virtual ~TSqLiteDriver();
    TSqLiteDriver(const TSqLiteDriver&) = delete;
    TSqLiteDriver& operator=(const TSqLiteDriver&) = delete;

    // --- Object, keys, table (sqlitedriver.cpp) ----------------------------
    void InitQuery(int Nr);
    void setAktFDQuery(int Nr);
    int getAktFDQuery() const { return aktFDQuery; }
    void setAutokey(const QString& Name);
    QString getAutoKey() const;
    // Settles the sort keys; false when a key names a column the table lacks.
    bool InitKeys();
    bool KeyIstNr(std::uint8_t Keynr) const;
    bool InitTable(bool MitIndex);
    bool ErstelleIndexe();
    // Sets the table's secondary indexes aside inside the open batch: a
    // refill of many rows then writes the table alone and each index is
    // made once at the end (IndexeZurueck), sorted, instead of taking every
    // row one by one. The indexes of the keys in `behalten` stay (the refill
    // reads by them). While they are aside, every reader of the table on
    // this connection names no index. False outside a batch or on an error;
    // the caller then rolls the batch back, which brings the indexes back.
    bool IndexeAussetzen(const QSet<int>& behalten);
    // Makes the indexes set aside again; false on an error.
    bool IndexeZurueck();
    // Counts read through the view while SetView names it. The view is the
    // table's rows reduced by sql (a condition with its values) to Felder.
    bool CreateView(const QString& viewname, const QString& Felder, const TSqlBedingung& sql);
    void SetView(const QString& viewname);
    void Clear();
    qint64 GetWorkRefNr() const { return slot().aktid; }
    // The record buffer a write fills, without loading the current row into
    // it first (getPRec would); null where only getPRec gives the buffer.
    char* schreibPuffer() { return mitprec == 1 || FDTableLink ? nullptr : WorkBuffer.data(); }
    QString GetAlleFelder() { return Felder.AlleFelder(); }
    void FelderSetInaktiv(const QString& aktNamen) { Felder.SetInaktiv(aktNamen); }
    int anzahlKeys() const { return int(sortkeys.size()); }
    const QVector<KeySpalte>& keySpalten(int index) const;

    // --- Reading and paging (sqliteread.cpp) -------------------------------
    bool Erste(int index, bool NurErste, bool MitCacheLimit, const TSqlBedingung& SQLZusatz = {},
               const QString& nurspalten = {});
    bool Letzte(int index, bool nurLetzte, bool MitCacheLimit);
    bool Finde(int index, const QString& was, bool NurErste, bool alle, const TSqlBedingung& SQLZusatz = {});
    bool Search(int index, const QString& was, bool NurErste, bool alle, const TSqlBedingung& SQLZusatz = {});
    bool SearchKey(int index, const QString& was, const QString& gg);
    bool Naechste(int index);
    bool Vorige(int index);
    bool NextKey(int Keynr, qint64& Ref, QString& KS);
    bool PrevKey(int Keynr, qint64& Ref, QString& KS);
    bool FindKeyAndRef(int Keynr, qint64& Ref, QString& KS, bool NFSD);
    bool getrecbyrefnr(qint64 i);
    // getrecbyrefnr for the row this driver inserted last, while nothing
    // was written since: the driver stands on it as that read leaves it and
    // sets the columns the record does not give (the row id, an autokey),
    // but does not map the row into the work record and the record's
    // columns. For a write of a whole record that follows at once (see
    // TdbContestBase::AendereEingefuegte). False when the row is not known
    // so; then getrecbyrefnr reads it.
    bool stelleAufEingefuegte(qint64 i);
    // Stands on a row the caller read from this table itself (a list's
    // window, "SELECT *" with the columns named in spalten): the row as
    // read, without reading it again. False (and nothing changed) when the
    // row lacks its row id or a column of the record.
    bool zeileAnnehmen(const QStringList& spalten, const SqlZeile& zeile);
    // A read-only SELECT of the caller; its first column must be "hrowID".
    bool DoSQL(const TSqlBedingung& select);
    bool NaechsteSQL();
    bool DoSQLAlsTabelle(const TSqlBedingung& select, QStringList& ts);
    int RecordCount() const { return int(slot().rows.size()); }
    int zaehle(const TSqlBedingung& sqlzusatz, const QString& distinct);
    int UsedKeys(int keynr);
    // Whether the table holds no row (cheaper than counting a large table).
    bool istLeer();
    char* getPRec(bool erzwingen);
    // From now on the windows of a walk or a find read only the row id, the
    // record image (with its length), the columns of the key they follow
    // and the columns named in auchSpalten (those of the table); the other
    // columns are not read and keep no value. For a caller that uses the
    // record alone, over many rows (an export of a whole log): a row then
    // costs what its record costs. An empty call with aus reads every
    // column again.
    void setNurRecordLesen(bool an, const QStringList& auchSpalten = {});
    void setCacheLimit(int Limit, int Limitab);
    int getAktQRef() const { return slot().aktqref; }
    // Reads of this driver that failed (a statement error, a busy or locked
    // database, a row that could not be mapped into the record), counted
    // from its making on. Each was reported; a walk whose count rose ended
    // on an error, not at the end of its range, and its record may be the
    // one read before.
    int lesefehler() const { return m_lesefehler; }

    // --- Writing, batches, maintenance (sqlitewrite.cpp) -------------------
    // Fills the columns' values from the work record; false (reported) when
    // the mapping failed, and then no write may use the columns.
    [[nodiscard]] bool finalizePRec();
    [[nodiscard]] virtual bool Add(int worklen, bool Fast);
    // One add of a run of many (a refill of a whole table): stores the work
    // record as Add stores it, column for column, through the same INSERT
    // settled once for the column list, but keeps nothing for a read back.
    // With rowId above 0 the row gets that row id (a table that keeps its
    // numbers), else the next one. False (reported) on an error, and on a
    // table stored without its row-id column, which the run cannot name
    // (AddReiheMoeglich tells beforehand).
    [[nodiscard]] bool AddReihe(int worklen, qint64 rowId);
    bool AddReiheMoeglich() const { return Felder.FeldIndexrowID != -1; }
    [[nodiscard]] bool Change(int worklen, bool Fast);
    [[nodiscard]] bool ChangeSQL(int index, const QString& where, const TSqlBedingung& setsql);
    [[nodiscard]] bool Loesche(bool naechste, int index);
    [[nodiscard]] bool LoescheSQL(const TSqlBedingung& where);
    [[nodiscard]] bool Leeretabelle(bool loeschen);
    [[nodiscard]] bool Copy(TSqLiteDriver& T2, const QString& Wer, const QString& Zusatz);
    [[nodiscard]] bool StartCache(bool schluesselsicher, bool alles);
    // False when the commit failed (the batch is then rolled back and reported).
    [[nodiscard]] bool EndCache();
    // Undoes the batch this driver opened (nothing when none is open).
    bool AbbruchCache();
    // A nested level inside the batch that is open on this driver (a SQLite
    // savepoint): one step of a long batch that can fail alone. Start answers
    // false when no batch is open or the savepoint cannot be set; End keeps
    // the step's writes in the batch, Abbruch undoes only them.
    [[nodiscard]] bool StartSicherungspunkt();
    [[nodiscard]] bool EndSicherungspunkt();
    void AbbruchSicherungspunkt();
    int sicherungspunkte() const { return m_sicherungspunkte; }
    bool isCached() const;
    int DoExecuteSQL(const TSqlBedingung& sqlzusatz);
    [[nodiscard]] bool ResetDatenbank();
    [[nodiscard]] bool LoescheIndexeVonTabelle(const QString& ausser1 = {}, const QString& ausser2 = {},
                                 const QString& ausser3 = {});
    [[nodiscard]] bool ResetIndexeFuerTabelle(const QString& ausser1 = {}, const QString& ausser2 = {},
                                const QString& ausser3 = {});

    // --- Query texts (sqlitequery.cpp) -------------------------------------
    QString BuildKeyWithNumber(int keynr);
    // WHERE text of key index compared with the key value was ("||"-joined
    // parts); every value is a parameter.
    // The columns before the last given part compare equal, the last one
    // with gg: a find stays within the leading parts it was given.
    TSqlBedingung AufbauWhere(int index, const QString& was, bool MitWhere, const QString& gg);
    // The keys from LowKey to HighKey. With both bounds each compares its
    // given columns as one row value ("(a,b) >= (?,?)"), so the range runs
    // in the key's order from the one to the other; a partial bound compares
    // only the columns it gives. A lone bound is the find's form above.
    TSqlBedingung AufbauWhereBereich(int index, const QString& LowKey, const QString& HighKey, bool MitWhere);
    // The same range (without WHERE) with the key column spalte compared
    // under the name statt: a range over one column applied to another of
    // the same kind. Empty unless both bounds compare spalte itself (as
    // their last given part) with ">=" and "<=".
    TSqlBedingung AufbauWhereBereichStatt(int index, const QString& LowKey, const QString& HighKey,
                                          const QString& spalte, const QString& statt);
    QString AufbauOrder(int index, const QString& gg, bool MitOrderBy, bool OrderIndexed) const;
    QString AufbauGroupBy(int index) const;
    // The range form under its own name as well.
    TSqlBedingung AufbauWhere(int index, const QString& LowKey, const QString& HighKey, bool MitWhere)
    {
        return AufbauWhereBereich(index, LowKey, HighKey, MitWhere);
    }

    // --- Linked data sets, deferred BLOBs (sqlitelink.cpp) ------------------
    // Attaches a data set over this table: its current row ("hrowID")
    // becomes slot 0's current row, and getPRec reads the record from the
    // data set until UnLinkTable. False (and unlinked) for no data set.
    bool LinkTable(TSqlDataSet* DataSet);
    void UnLinkTable();
    // Whether the data set has a field of that name (case ignored).
    bool FeldVorhanden(const TSqlDataSet* DataSet, const QString& Feldname) const;
    // Slot 0 loads its windows with (true) or without (false) the BLOB
    // columns; without them, getPRec fetches the BLOBs of the rows from the
    // current one to the end of its window in one read. False when the
    // stored table's columns cannot be read.
    bool FetchBlobs(bool janein);
    // Key text of key keynr for the data set's current row.
    QString BuildKeyWithNumberExtern(int keynr, const TSqlDataSet* DataSet);

    // --- Reports -----------------------------------------------------------
    // Shows a failed statement in one error window that says in the
    // program's words what failed (reading, writing or setting up the
    // table, which table, which file), with fehler (SQLite's own text) as
    // its detail line; unless FehlerSammeln is set or a TDBFehlerSammlung
    // lives: then it is traced and counted, and the caller reports once.
    void ZeigeDBFehler(const QString& fehler, TDBVorgang vorgang = TDBVorgang::Zugriff);
    // The window's text.
    QString DBFehlerText(const QString& fehler, TDBVorgang vorgang) const;
    bool FehlerSammeln = false;
    int GesammelteFehler = 0;
    QString ErsterGesammelterFehler;
    void SQLMonitorZeile(const QString& op, const QString& detail);
    bool monitorAktiv() const;

    SqlDb* connection() const { return FDConnection.get(); }
    // The group's connection, for a data set over this table.
    const std::shared_ptr<SqlDb>& sharedConnection() const { return FDConnection; }

    // --- State the table layer and the list back ends use --------------------
    int cacheLimit = 50;
    int cacheLimitab = 0;
    int SizeRec = 0;
    TSqliteFelder Felder;
    FelderZuordnenProc FelderZuordnen;
    bool varrec = false;
    bool inTransaction = false;
    QString viewnameaktiv;
    QString viewname;
    QString ViewFelder;
    TSqlBedingung ViewSQL;
    QStringList sortkeys;
    bool istgroupby = false;
    TSqlBedingung groupbyZusatz;
    QString TabelleName;
    bool WorkBufferGelesen = false;
    void* ZusatzObject_ = nullptr;
    bool Locatestattselect = false;
    qint64 BlobError = 0;
    int AnzGefunden = 0;
    bool keinSQLMonitor = false;
    bool SearchDESC = false;
    QString paramstr;
    // The data set attached by LinkTable (not owned), nullptr for none.
    TSqlDataSet* FDTableLink = nullptr;
    // 1: getPRec hands out no buffer. 0 in this program.
    std::uint8_t mitprec = 0;
    // Kept for the table layer; the driver does not use it.
    bool Test = false;

private:
    int m_sicherungspunkte = 0;
    int m_lesefehler = 0;
    // The name of the index of sort key i (0-based), and whether the key
    // gets one (the autokey is the row id).
    QString indexName(int i) const;
    bool indexWirdAngelegt(int i) const;
    // Whether the table is in the database, and with MitIndex every index
    // of its sort keys: InitTable then has nothing to make.
    bool tabelleMitIndexenDa(bool MitIndex);
    // Counts a failed read and reports it.
    void leseFehler(const QString& fehler);
    struct Slot {
        bool exists = false;
        QString altsqltext;
        QVector<SqlZeile> rows;
        QStringList spaltenNamen;   // columns of the loaded result
        QString mapSql;             // the SQL the column map below belongs to
        QVector<int> feldSpalte;    // column-list position (0-based) → result column, -1 missing
        int rowIdSpalte = -1;       // result column of "hrowID"
        int pos = -1;               // current row in rows
        qint64 aktid = -1;
        int aktqref = 0;
        bool zeileVeraltet = false; // the current row was written since it was loaded
        // What the loaded rows are a window of.
        int keyIndex = 0;           // 0: the caller's SELECT, not pageable
        TSqlBedingung where;        // WHERE (and GROUP BY) of the range
        bool gruppiert = false;
        int winStart = 0;           // offset of the window (grouped ranges only)
        bool blobsOffen = false;    // the window was loaded without its BLOB columns
        bool datumAbsteigend = false; // a find or search ordered by the descending date form
        QVector<KeySpalte> datumSpalten; // that order's columns
        // The connection's state when the rows were loaded (SqlDb::zustand,
        // totalChanges): while both hold inside the batch, the loaded rows
        // are what is stored.
        quint64 stand = 0;
        qint64 aenderungen = -1;
        // The same for one row this slot wrote itself (its values are the
        // ones written), when the window as a whole is not known current.
        qint64 geschriebenId = -1;
        quint64 geschriebenStand = 0;
        qint64 geschriebenAenderungen = -1;
    };

    Slot& slot() { return m_slots[aktFDQuery]; }
    const Slot& slot() const { return m_slots[aktFDQuery]; }

    // Key order of key index in one direction, always ending in "hrowID".
    QString orderText(int index, bool rueckwaerts) const;
    QString indexedBy(int index) const;
    // Rows of key index after (or before) the given row, as a condition.
    TSqlBedingung nachZeile(int index, const SqlZeile& z, const QVector<int>& keySpalteImErgebnis,
                            bool rueckwaerts, bool ersteSpalteOhneNull) const;
    // The same rows as conditions of their own, in walk order, each one an
    // equality on leading key columns and a bound on the next: each of them
    // is a seek in the key's index, also inside a caller's range.
    QVector<TSqlBedingung> nachZeileStufen(int index, const SqlZeile& z, const QVector<int>& keySpalteImErgebnis,
                                           bool rueckwaerts) const;
    // Runs select into the slot's window; -1 on error, else the rows loaded.
    int ladeFenster(Slot& s, const TSqlBedingung& select, bool rueckwaerts);
    void zuordnen(Slot& s, const SqlStmt& st, const QString& sql);
    void zuordnenNamen(Slot& s, const QStringList& namen, const QString& sql);
    // Set while a find loads its window: the connection's kept reads may
    // answer it, and it leaves its rows there for another cursor.
    bool m_geteiltLesen = false;
    bool ersteZeileNehmen(Slot& s, bool letzte);
    bool fensterNachbar(int index, bool rueckwaerts);
    void clearSlot(Slot& s, bool zaehlerBehalten);
    bool aktuelleZeileFrisch(Slot& s);
    QString wertAlsText(const QVariant& v) const;
    // ziel := wertAlsText of column c of z (empty when z lacks it).
    void wertAlsTextSetzen(QString& ziel, const SqlZeile& z, int c) const;
    int imageLaenge(int worklen) const;
    QByteArray recordImage(int worklen) const;
    void dropCount() { iusedrecs_i = -1; iusedrecs_s.clear(); }
    bool writeRow(bool mitRowId, int worklen, const char* op);
    // Runs the settled INSERT for the work record (the row id first when
    // mitId), each value bound where it lies; gebunden, when given, receives
    // the values as bound, in the form's column order. What exec answers.
    // nurAscii, when given, tells whether every text bound was ASCII.
    int fuegeReiheEin(int worklen, bool mitId, qlonglong id, SqlZeile* gebunden, bool* nurAscii = nullptr);
    // Whether the slot's loaded rows are known to be what is stored.
    bool zeilenAktuell(const Slot& s) const;
    void zeilenStandMerken(Slot& s) const;
    // Whether row id, the slot's current row, is known to be what is stored.
    bool zeileAktuell(const Slot& s, qint64 id) const;
    // SQLite's type affinity of every column ('I' integer, 'T' text,
    // 'R' real, 'N' numeric, 'B' none), by column-list position.
    const QByteArray& affinitaeten();
    // The kind of every column by list position: 'R' the record image,
    // 'b' another BLOB, 'A' the autokey, 'h' "hrowID", '.' any other.
    const QByteArray& spaltenArten();
    QString createText(bool MitIndex) const;
    bool rebuild(bool mitIndex, const QString& a1, const QString& a2, const QString& a3);
    bool ladeFensterAb(Slot& s, int index, const TSqlBedingung& where, bool rueckwaerts, int limit, int offset,
                       bool indexed, const QString& spalten = {});

    // Linked data sets, deferred BLOBs, the descending date order (sqlitelink.cpp).
    char* getPRecAusLink();
    void blobsNachladen(Slot& s);
    bool blobsAuslassen(const Slot& s) const { return !m_fetchBlobs && &s == &m_slots[0]; }
    void sortierformSetzen(Slot& s, int index);
    // The columns of key index as the slot's reads order them.
    const QVector<KeySpalte>& ordnungsSpalten(int index) const;

    std::shared_ptr<SqlDb> FDConnection;
    std::array<Slot, kSlots> m_slots;
    // The last find of each slot and the slot as that find left it, kept
    // while the connection's state says the table is as it was then (inside
    // the batch, nothing written since): the same find again gives that slot
    // back without asking SQLite. Checking a QSO, showing its name and
    // learning its call look the same call up several times.
    struct FindeMerk {
        bool da = false;
        int index = 0;
        QString was;
        TSqlBedingung zusatz;
        int limit = 0;
        bool desc = false;
        bool nurRecord = false;
        QStringList nurRecordAuch;
        const SqlDb* verbindung = nullptr;
        quint64 stand = 0;
        qint64 aenderungen = -1;
        bool gefunden = false;
        Slot nachher;
    };
    std::array<FindeMerk, kSlots> m_findeMerk;
    int aktFDQuery = 0;
    QByteArray WorkBuffer;
    QVector<QVector<KeySpalte>> m_keys;
    int iusedrecs_i = -1;
    QString iusedrecs_s;
    qint64 iusedrecs_changes = -1;
    bool feldanzahleingeschraenkt = false;
    bool m_indexeDa = true;
    // The row the last insert stored, in the values a read of it gives
    // back, with the connection's state right after the write. While that
    // state holds (inside the batch, nothing written since), a read of the
    // row by its id takes it from here: what SQLite would answer is known.
    struct Eingefuegt {
        qint64 id = -1;
        const SqlDb* verbindung = nullptr;
        quint64 stand = 0;
        qint64 aenderungen = -1;
        // The values bound, in the order of the form's columns; once checked
        // (geprueft), as a read gives them, the row id at the end.
        SqlZeile zeile;
        bool geprueft = false;
        // Every text bound was ASCII (then it is sound UTF-16 as well).
        bool nurAscii = false;
    };
    Eingefuegt m_eingefuegt;
    // Whether the kept row is what a read of it gives (then in that form);
    // forgets it when not.
    bool eingefuegtLesbar();
    // zeileAnnehmen with the position of "hrowID" in spalten known.
    bool zeileAnnehmenBei(const QStringList& spalten, const SqlZeile& zeile, int rowIdSpalte);
    bool eingefuegtAktuell(qint64 id) const;
    // Stands on the kept row when it is row id i and still what is stored.
    bool eingefuegteAnnehmen(qint64 i);
    // The settled form of an insert (Add, and a run of AddReihe): its
    // INSERT texts (with and without the row id) and how each written
    // column is bound ('B' a BLOB column, which binds the record image where
    // its value names it, '.' any other), for the column list as it stood
    // (the positions of its autokey and row id, its count).
    struct ReiheForm {
        QString sql;
        QString sqlMitId;
        QVector<int> positionen;
        QByteArray art;
        // Each text column's value in UTF-8 for the row being written: the
        // statement reads it from here, so no copy is taken per value.
        QVector<QByteArray> utf8;
        // The written columns in the names a read gives them, "hrowID"
        // last, and whether they are every column of the table but the
        // autokey and the row id (a read of the new row gives just them).
        QStringList lesSpalten;
        bool ganz = false;
        int recSize = 0;
        int spalten = -1;
        int autoKey = -1;
        int rowId = -2;
    };
    ReiheForm m_reihe;
    bool reiheFormSetzen();
    // After an INSERT that answered n: the work buffer and the count are
    // out of date; a failure is shown; on success, with alsAktuelle, row id
    // becomes the slot's current row, read on demand.
    bool nachEinfuegen(int n, bool alsAktuelle, qint64 id);
    bool m_fetchBlobs = true;
    QByteArray m_affinitaet;
    // ORDER BY texts of the keys' own orders (key index * 2 + backwards).
    mutable QHash<int, QString> m_ordnungsTexte;
    // The WHERE texts of AufbauWhere by key, then by operator and compared
    // columns.
    QHash<int, QHash<QByteArray, QString>> m_bedingungsTexte;
    // The last of them asked for; it goes with them.
    // AufbauWhere with the compared column spalte named statt (not kept
    // among the built texts); getroffen tells whether spalte was compared.
    TSqlBedingung AufbauWhereStatt(int index, const QString& was, const QString& gg, const QString& spalte,
                                   const QString& statt, bool& getroffen);
    // reihe: the given columns compared as one row value (range operators).
    TSqlBedingung AufbauWhereForm(int index, const QString& was, bool MitWhere, const QString& gg,
                                  const QString* spalte, const QString* statt, bool* getroffen, bool reihe);
    struct BedingungZuletzt {
        int index = -1;
        QByteArray form;
        QString sql;
    };
    BedingungZuletzt m_bedingungZuletzt;
    // The statements of ladeFensterAb by what they are made of.
    struct FensterForm {
        QString auswahl;
        QString where;
        QString tabelle;
        int index = 0;
        int limit = 0;
        int offset = 0;
        bool rueckwaerts = false;
        bool indexedBy = false;
        bool operator==(const FensterForm& o) const
        {
            return index == o.index && limit == o.limit && offset == o.offset && rueckwaerts == o.rueckwaerts
                   && indexedBy == o.indexedBy && where == o.where && auswahl == o.auswahl && tabelle == o.tabelle;
        }
        friend size_t qHash(const FensterForm& f, size_t seed = 0)
        {
            return qHashMulti(seed, f.auswahl, f.where, f.index, f.limit, f.offset, f.rueckwaerts, f.indexedBy);
        }
        // The same, but texts that share their characters are equal at once.
        bool gleichSchnell(const QString& oAuswahl, const QString& oWhere, const QString& oTabelle, int oIndex,
                           int oLimit, int oOffset, bool oRueckwaerts, bool oIndexedBy) const
        {
            const auto gleich = [](const QString& a, const QString& b) {
                return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
            };
            return index == oIndex && limit == oLimit && offset == oOffset && rueckwaerts == oRueckwaerts
                   && indexedBy == oIndexedBy && gleich(where, oWhere) && gleich(auswahl, oAuswahl)
                   && gleich(tabelle, oTabelle);
        }
    };
    QHash<FensterForm, QString> m_fensterTexte;
    // The forms asked for last, tried before the hash (which reads every
    // character of the texts): a find or a walk asks for the same few again,
    // with the very texts it had before.
    struct FensterZuletzt {
        FensterForm form;
        QString text;
        bool da = false;
    };
    std::array<FensterZuletzt, 4> m_fensterZuletzt;
    int m_fensterZuletztNaechste = 0;
    // The UPDATE text of the last change and the columns it sets.
    QVector<int> m_updateSpalten;
    QString m_updateSql;
    QByteArray m_spaltenArt;
    // The positions of the BLOB columns in m_spaltenArt ('R' or 'b').
    QVarLengthArray<int, 4> m_spaltenArtBlobs;
    bool m_nurRecord = false;
    QStringList m_nurRecordAuch;
    // The column list of a record-only window over key index.
    QString nurRecordSpalten(int index);
    struct NurRecordText {
        QByteArray arten; // the columns' kinds it was built for
        QString text;
    };
    QHash<int, NurRecordText> m_nurRecordTexte;
    QString m_spaltenOhneBlobs; // the stored table's columns but its BLOBs
    QStringList m_blobSpalten;  // and those
};

} // namespace melvok
