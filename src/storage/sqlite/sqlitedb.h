#pragma once
// Our own thin layer over the sqlite3 C API: one connection object per
// database file with its prepared statements kept for reuse, and the
// condition type through which callers hand SQL fragments and their values.
//
// Every value reaches SQLite as a bound parameter; SQL texts are built only
// from the program's own table and column names.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace melvok {

// An SQL fragment written by the program with "?" placeholders, plus the
// values for them in placeholder order. Values: a null QVariant is NULL,
// integers and doubles bind as numbers, QByteArray as a BLOB, anything else
// as text.
struct TSqlBedingung {
    QString sql;
    QVariantList werte;

    TSqlBedingung() = default;
    TSqlBedingung(const char* text) : sql(QString::fromUtf8(text)) {}
    TSqlBedingung(const QString& text) : sql(text) {}
    TSqlBedingung(const QString& text, const QVariantList& values) : sql(text), werte(values) {}

    bool isEmpty() const { return sql.trimmed().isEmpty(); }
    // Both conditions joined with AND (either may be empty).
    TSqlBedingung und(const TSqlBedingung& other) const;
    // Appends text and values as they are.
    TSqlBedingung& append(const QString& text, const QVariantList& values = {});
    TSqlBedingung& append(const TSqlBedingung& other) { return append(other.sql, other.werte); }
    bool operator==(const TSqlBedingung& o) const { return sql == o.sql && werte == o.werte; }
};

// One row of a result: the column values in result order.
using SqlZeile = QVector<QVariant>;

class SqlDb;

// A prepared statement taken from a connection's cache. Reset and unbound
// when it goes out of scope, so no statement stays open between calls.
class SqlStmt {
public:
    SqlStmt() = default;
    SqlStmt(SqlDb* db, sqlite3_stmt* st, bool owned) : m_db(db), m_st(st), m_owned(owned) {}
    SqlStmt(SqlStmt&& o) noexcept : m_db(o.m_db), m_st(o.m_st), m_owned(o.m_owned) { o.m_st = nullptr; }
    SqlStmt& operator=(SqlStmt&& o) noexcept;
    SqlStmt(const SqlStmt&) = delete;
    SqlStmt& operator=(const SqlStmt&) = delete;
    ~SqlStmt();

    bool valid() const { return m_st != nullptr; }
    bool bind(const QVariantList& values);
    bool bind(int pos1, const QVariant& value);
    // The same values bound without a QVariant: an integer, a text (as
    // bind gives it), and a BLOB whose bytes stay where they are until the
    // statement has run (the caller keeps them unchanged until then).
    bool bindZahl(int pos1, qint64 value);
    bool bindText(int pos1, const QString& value);
    bool bindBlobOhneKopie(int pos1, const char* daten, qsizetype laenge);
    // A text already in UTF-8, its bytes kept by the caller, unchanged,
    // until the statement has run (no copy is taken).
    bool bindUtf8OhneKopie(int pos1, const char* daten, qsizetype laenge);
    // SQLITE_ROW → 1, SQLITE_DONE → 0, error → -1 (the connection keeps the text).
    int step();
    int columnCount() const;
    QString columnName(int i) const;
    // Whether the columns are named namen, in that order (compared in place,
    // no copy of a name made: a row read again asks this every time).
    bool spaltenHeissen(const QStringList& namen) const;
    QVariant column(int i) const;
    SqlZeile zeile() const;
    // The same into z, using the storage z holds (a window's rows are
    // loaded into the rows of the window before it): the same values as
    // zeile(), without an allocation per value where z's own fits.
    void zeileIn(SqlZeile& z) const;
    bool readOnly() const;
    sqlite3_stmt* handle() const { return m_st; }
    void reset();

private:
    SqlDb* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
    bool m_owned = false; // not from the cache (the cached one was in use)
};

class SqlDb {
public:
    SqlDb() = default;
    ~SqlDb();
    SqlDb(const SqlDb&) = delete;
    SqlDb& operator=(const SqlDb&) = delete;

    // Opens (creating when missing) the file, or an in-memory database for
    // ":memory:". File databases run in WAL mode with synchronous=FULL, so a
    // commit that returned survives a crash of the program and the machine.
    bool open(const QString& path);
    void close();
    bool reopen();
    bool isOpen() const { return m_db != nullptr; }
    const QString& path() const { return m_path; }

    // A statement from the cache (prepared on first use). Invalid after an
    // error, whose text lastError() then holds.
    SqlStmt prepare(const QString& sql);
    // Runs one statement with values; the number of rows changed, -1 on error.
    int exec(const QString& sql, const QVariantList& values = {});
    int exec(const TSqlBedingung& s) { return exec(s.sql, s.werte); }
    // The same for a caller that binds the values itself (binde(stmt),
    // false when a value could not be bound): a run of many writes of one
    // statement builds no value list per row.
    template <class Binder>
    int execGebunden(const QString& sql, Binder&& binde)
    {
        m_zustand = naechsterZustand();
        SqlStmt st = prepare(sql);
        if (!st.valid() || !binde(st))
            return -1;
        int r;
        while ((r = st.step()) == 1) {
        }
        return r < 0 ? -1 : changes();
    }
    // The first column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql, const QVariantList& values = {}, bool* ok = nullptr);
    // All rows of a query; false on error.
    bool rows(const QString& sql, const QVariantList& values, QVector<SqlZeile>& out);

    // Transactions nest: only the outermost begin starts and only its end
    // commits; an inner level is a savepoint. The writer lock is taken at
    // once (BEGIN IMMEDIATE), so a busy database shows at the start of a
    // batch, under the busy timeout.
    [[nodiscard]] bool begin();
    // False when the commit failed (the transaction is then rolled back) or
    // when the database had already rolled the transaction back itself.
    [[nodiscard]] bool commit();
    // Undoes the innermost level only: an inner rollback leaves the outer
    // batch open with what it wrote before.
    void rollback();
    int transactionDepth() const { return m_depth; }
    // A run of reads that belongs together (a walk of many look-ups) in one
    // read transaction: without it every statement takes and drops the
    // database's shared locks on its own, a system call pair each, and may
    // see another connection's commit between two look-ups. Nests; opens
    // nothing inside a batch (the batch already is one snapshot). A batch
    // begun while it is open ends the read transaction first (nothing was
    // written in it) and takes the writer lock as always. A lone write
    // outside a batch ends the read transaction first and is stored at once,
    // by itself: its answer never waits for leseEnde (nor is it undone by a
    // failing one). The rest of the run then reads without the snapshot.
    void leseBeginn();
    void leseEnde();
    bool inTransaction() const;
    // Commits everything open, whatever the depth (reconnecting).
    [[nodiscard]] bool commitAll();
    // Undoes everything open, whatever the depth. Closing a connection with
    // a batch open does this (and traces it): only a commit stores a batch.
    void rollbackAll();

    // Tables whose secondary indexes the open batch has set aside (dropped
    // inside it, to refill the table in bulk and make each index once at the
    // end): reads of them name no index and let SQLite plan them. The set
    // empties when the transaction ends; an outermost commit while a table
    // is in it fails and rolls back, so no table is stored without its
    // indexes.
    void setzeIndexeAusgesetzt(const QString& tabelle, bool aus);
    bool indexeAusgesetzt(const QString& tabelle) const
    {
        return !m_ohneIndexe.isEmpty() && m_ohneIndexe.contains(tabelle);
    }

    // The bytes the open batch may still take on the disk of a file
    // database until it is stored and its log moved into the file: its
    // pages written into the log at the commit (at most every page of the
    // database once, each with its frame header) and what the file then
    // grows by. An upper bound, for a batch that must not fill the disk:
    // one stored into the log whose pages cannot be moved into the file
    // keeps the log, and the room it takes, until room is made. -1 when it
    // cannot be told (no batch open, a database in memory).
    std::int64_t platzBisGespeichert();
    // Moves what the log holds into the database file and cuts the log to
    // nothing: after a batch that was undone, its pages in the log are no
    // data, only room taken. Never drops a committed page: false when the
    // log could not be moved whole (a batch is open, another connection
    // reads, the file cannot grow), and the log stays as it is.
    bool logLeeren();

    qint64 lastInsertRowId() const;
    qint64 totalChanges() const;
    // Rows changed by the last statement that wrote.
    int changes() const;
    // Moves on with every transaction step (begin, commit, rollback, at any
    // level) and every statement run through exec. Together with
    // totalChanges() it tells a reader whether rows it loaded inside the
    // open batch are still what is stored: within one batch the writer
    // lock keeps other connections out, so only this connection can have
    // changed them. Its values come from one sequence for all connections
    // of the program: a connection opened anew, even at the address of a
    // closed one, never shows a state that a reader kept before.
    quint64 zustand() const { return m_zustand; }
    // The rows a read of this connection gave, for another reader that runs
    // the same statement with the same values while they are what is
    // stored: inside a transaction (a batch holds the writer lock, a read
    // transaction reads one snapshot), with nothing run through exec or a
    // transaction step since (zustand) and no row changed (totalChanges).
    // Two cursors of one table that look the same key up in turn (checking a
    // QSO's call, then learning it) then read it once. The last few reads
    // are kept; the oldest gives way.
    struct GeleseneZeilen {
        QString sql;
        QVariantList werte;
        QStringList spalten;
        QVector<SqlZeile> zeilen;
        quint64 zustand = 0;
        qint64 aenderungen = -1;
    };
    // The kept read of that statement and those values, nullptr when none
    // is known current.
    const GeleseneZeilen* geleseneZeilen(const QString& sql, const QVariantList& werte) const;
    // Keeps what a read just gave (nothing outside a transaction).
    void merkeGeleseneZeilen(const QString& sql, const QVariantList& werte, const QStringList& spalten,
                             const QVector<SqlZeile>& zeilen);
    const QString& lastError() const { return m_lastError; }
    // A text of its own replaces the last error (the same text keeps what
    // was known of it).
    void setLastError(const QString& e)
    {
        if (e != m_lastError)
            m_letzterFehlerPlatteVoll = false;
        m_lastError = e;
    }
    // Whether lastError() is the database's answer that its disk is full
    // (counted in platteVollAntworten).
    bool letzterFehlerPlatteVoll() const { return m_letzterFehlerPlatteVoll; }
    void noteError();
    // How often the database has answered on this connection that its
    // disk is full: SQLITE_FULL, or an I/O error whose system reason SQLite
    // gives as no room (or no quota) left. A caller compares the count before and after
    // an act to tell a failure for want of room from another, whatever room
    // the disk shows once the act is undone and its pages are given back.
    quint64 platteVollAntworten() const { return m_platteVoll; }
    sqlite3* handle() const { return m_db; }

    // Milliseconds a statement waits for a lock held by another connection
    // before it fails with "database is locked" (which is then reported).
    static constexpr int kBusyTimeoutMs = 10000;
    // Upper bound of each connection's page cache, in KiB.
    static constexpr int kSeitenCacheKiB = 65536;
    void setBusyTimeout(int ms);

private:
    friend class SqlStmt;
    // Ends the read run's transaction before a write (see leseBeginn).
    void leseVorSchreiben();
    void finalizeAll();
    // The statements that set and release the savepoint of a level (2 and up).
    struct EbenenText {
        QString setzen;
        QString freigeben;
    };
    const EbenenText& ebenenText(int tiefe);
    QVector<EbenenText> m_ebenenTexte;
    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_lastError;
    quint64 m_platteVoll = 0;
    bool m_letzterFehlerPlatteVoll = false;
    QHash<QString, sqlite3_stmt*> m_cache;
    // The statements taken lately with their texts, held here: a text held
    // keeps the address of its characters, so the same address (and length)
    // is the same text, known without hashing it. The finds and writes of a
    // record ask for the same few texts again and again.
    struct Zuletzt {
        QString sql;
        sqlite3_stmt* st = nullptr;
    };
    std::array<Zuletzt, 8> m_zuletzt;
    int m_zuletztNaechste = 0;
    void merkeZuletzt(const QString& sql, sqlite3_stmt* st);
    int m_depth = 0;
    int m_leseTiefe = 0;
    bool m_leseOffen = false; // leseBeginn opened the read transaction
    static quint64 naechsterZustand();
    quint64 m_zustand = naechsterZustand();
    QSet<QString> m_ohneIndexe;
    static constexpr int kGeleseneZeilen = 4;
    std::array<GeleseneZeilen, kGeleseneZeilen> m_gelesen;
    int m_gelesenNaechste = 0;
};

// A seam into the writes of every connection of the program, for tests
// that make a write fail the way a driver error or a full disk surfaces in
// the layers above: as an exception in the middle of an act. Set, it is
// called before the first step of each statement that changes the
// database (never for a read or a transaction step: BEGIN, COMMIT,
// ROLLBACK, a savepoint), with the connection and the statement's text;
// when it throws, the statement does not run and the exception goes on to
// the caller. It is not called while an exception unwinds (a write on that
// road must not throw a second one). Unset in the program. One for all
// threads: set it only while no other thread writes, and never from
// inside the seam itself.
using TSchreibNaht = std::function<void(SqlDb& db, const char* sql)>;
void setzeSchreibNaht(TSchreibNaht naht);

// A quoted SQL identifier check: letters, digits and '_' , not starting with
// a digit. Table and column names must pass it before they enter SQL.
bool sqlNameGueltig(const QString& name);

} // namespace melvok
