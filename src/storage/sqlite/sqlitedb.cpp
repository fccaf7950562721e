#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sicherungsjournal.h"
#include "storage/sqlite/walsicherung.h"

#include "core/services/programmfkt.h"

#include <QAnyStringView>
#include <QFileInfo>
#include <QUtf8StringView>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>

namespace melvok {

namespace {

// The seam into the writes (see setzeSchreibNaht); null in the program, so
// a statement's step tests one pointer.
std::unique_ptr<TSchreibNaht> g_schreibNaht;

// A transaction step (BEGIN IMMEDIATE is no read for SQLite): the seam
// passes these over.
bool istTransaktionsSchritt(const char* sql)
{
    if (!sql)
        return false;
    while (*sql == ' ' || *sql == '\t' || *sql == '\n' || *sql == '\r')
        ++sql;
    for (const char* wort : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (sqlite3_strnicmp(sql, wort, int(std::strlen(wort))) == 0)
            return true;
    return false;
}

} // namespace

void setzeSchreibNaht(TSchreibNaht naht)
{
    g_schreibNaht = naht ? std::make_unique<TSchreibNaht>(std::move(naht)) : nullptr;
}

// --- TSqlBedingung -----------------------------------------------------------

TSqlBedingung TSqlBedingung::und(const TSqlBedingung& other) const
{
    if (other.isEmpty())
        return *this;
    if (isEmpty())
        return other;
    TSqlBedingung r;
    r.sql = QStringLiteral("(") + sql + QStringLiteral(") AND (") + other.sql + QStringLiteral(")");
    r.werte = werte + other.werte;
    return r;
}

TSqlBedingung& TSqlBedingung::append(const QString& text, const QVariantList& values)
{
    sql += text;
    werte += values;
    return *this;
}

bool sqlNameGueltig(const QString& name)
{
    if (name.isEmpty() || name.size() > 128)
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool buchstabe = (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                               || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
        const bool ziffer = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!buchstabe && !(ziffer && i > 0))
            return false;
    }
    return true;
}

// --- SqlStmt -------------------------------------------------------------------

SqlStmt& SqlStmt::operator=(SqlStmt&& o) noexcept
{
    if (this != &o) {
        // The old statement goes to alt and is released (finalised or
        // handed back to the cache) when alt ends.
        SqlStmt alt(std::move(o));
        std::swap(m_db, alt.m_db);
        std::swap(m_st, alt.m_st);
        std::swap(m_owned, alt.m_owned);
    }
    return *this;
}

SqlStmt::~SqlStmt()
{
    if (!m_st)
        return;
    if (m_owned) {
        sqlite3_finalize(m_st);
    } else {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }
    m_st = nullptr;
}

void SqlStmt::reset()
{
    if (m_st)
        sqlite3_reset(m_st);
}

// Binds a text as UTF-8. A short text of ASCII characters (calls,
// locators, reports: most columns of most rows) is copied through a buffer
// on the stack instead of a converted copy on the heap; SQLite takes its
// own copy either way.
static int sqlBindeText(sqlite3_stmt* st, int pos1, QStringView s)
{
    constexpr qsizetype kKurz = 256;
    if (s.size() <= kKurz) {
        char puffer[kKurz];
        const char16_t* d = s.utf16();
        qsizetype i = 0;
        while (i < s.size() && d[i] < 0x80) {
            puffer[i] = char(d[i]);
            ++i;
        }
        if (i == s.size())
            return sqlite3_bind_text64(st, pos1, puffer, sqlite3_uint64(i), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    const QByteArray u = s.toUtf8();
    return sqlite3_bind_text64(st, pos1, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool SqlStmt::bind(int pos1, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(m_st, pos1);
    } else {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_st, pos1, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_st, pos1, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob64(m_st, pos1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QString:
            rc = sqlBindeText(m_st, pos1, *static_cast<const QString*>(v.constData()));
            break;
        default:
            rc = sqlBindeText(m_st, pos1, v.toString());
            break;
        }
    }
    if (rc != SQLITE_OK) {
        m_db->noteError();
        return false;
    }
    return true;
}

bool SqlStmt::bindZahl(int pos1, qint64 value)
{
    if (sqlite3_bind_int64(m_st, pos1, value) != SQLITE_OK) {
        m_db->noteError();
        return false;
    }
    return true;
}

bool SqlStmt::bindText(int pos1, const QString& value)
{
    if (sqlBindeText(m_st, pos1, value) != SQLITE_OK) {
        m_db->noteError();
        return false;
    }
    return true;
}

bool SqlStmt::bindUtf8OhneKopie(int pos1, const char* daten, qsizetype laenge)
{
    // A null pointer would bind NULL: a text of no characters stays a text.
    static const char leer = 0;
    if (sqlite3_bind_text64(m_st, pos1, daten ? daten : &leer, sqlite3_uint64(laenge), SQLITE_STATIC, SQLITE_UTF8)
        != SQLITE_OK) {
        m_db->noteError();
        return false;
    }
    return true;
}

bool SqlStmt::bindBlobOhneKopie(int pos1, const char* daten, qsizetype laenge)
{
    // A null pointer would bind NULL: a BLOB of no bytes stays a BLOB.
    static const char leer = 0;
    if (sqlite3_bind_blob64(m_st, pos1, daten ? daten : &leer, sqlite3_uint64(laenge), SQLITE_STATIC) != SQLITE_OK) {
        m_db->noteError();
        return false;
    }
    return true;
}

bool SqlStmt::bind(const QVariantList& values)
{
    if (sqlite3_bind_parameter_count(m_st) != values.size()) {
        m_db->setLastError(QStringLiteral("wrong number of values for the statement (%1 for %2)")
                               .arg(values.size())
                               .arg(sqlite3_bind_parameter_count(m_st)));
        return false;
    }
    for (int i = 0; i < values.size(); ++i)
        if (!bind(i + 1, values.at(i)))
            return false;
    return true;
}

int SqlStmt::step()
{
    // A write's first step inside a read run ends the run's transaction
    // first (see SqlDb::leseBeginn): the write is then stored by itself.
    if (m_db->m_leseOffen && !sqlite3_stmt_busy(m_st) && !sqlite3_stmt_readonly(m_st))
        m_db->leseVorSchreiben();
    if (g_schreibNaht && !sqlite3_stmt_busy(m_st) && !sqlite3_stmt_readonly(m_st) && std::uncaught_exceptions() == 0)
        [[unlikely]] {
        if (const char* sql = sqlite3_sql(m_st); !istTransaktionsSchritt(sql))
            (*g_schreibNaht)(*m_db, sql);
    }
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return 1;
    if (rc == SQLITE_DONE)
        return 0;
    m_db->noteError();
    sqlite3_reset(m_st);
    return -1;
}

int SqlStmt::columnCount() const { return sqlite3_column_count(m_st); }

QString SqlStmt::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(m_st, i)); }

bool SqlStmt::spaltenHeissen(const QStringList& namen) const
{
    const int n = columnCount();
    if (namen.size() != n)
        return false;
    for (int i = 0; i < n; ++i)
        if (!QAnyStringView::equal(namen.at(i), QUtf8StringView(sqlite3_column_name(m_st, i))))
            return false;
    return true;
}

QVariant SqlStmt::column(int i) const
{
    switch (sqlite3_column_type(m_st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_st, i));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(m_st, i)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_st, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(m_st, i)));
    }
    default:
        return QVariant();
    }
}

SqlZeile SqlStmt::zeile() const
{
    const int n = columnCount();
    SqlZeile z;
    z.reserve(n);
    for (int i = 0; i < n; ++i)
        z.emplaceBack(column(i));
    return z;
}

void SqlStmt::zeileIn(SqlZeile& z) const
{
    const int n = columnCount();
    if (z.size() != n)
        z.resize(n);
    for (int i = 0; i < n; ++i) {
        QVariant& v = z[i];
        const int typ = sqlite3_column_type(m_st, i);
        if (typ == SQLITE_BLOB && v.typeId() == QMetaType::QByteArray) {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(m_st, i));
            const int len = sqlite3_column_bytes(m_st, i);
            auto* b = static_cast<QByteArray*>(v.data());
            b->resize(len); // detaches when shared: a copy elsewhere keeps its bytes
            if (len > 0)
                std::memcpy(b->data(), p, size_t(len));
            continue;
        }
        const int art = v.typeId();
        if (typ == SQLITE_TEXT && art == QMetaType::QString) {
            const auto* p = reinterpret_cast<const unsigned char*>(sqlite3_column_text(m_st, i));
            const int len = sqlite3_column_bytes(m_st, i);
            // Plain ASCII is its own UTF-16: widened in place (the size set
            // only when it differs); another text is converted below.
            auto* t = static_cast<QString*>(v.data());
            if (t->size() != len)
                t->resize(len);
            char16_t* d = reinterpret_cast<char16_t*>(t->data());
            int k = 0;
            for (; k < len && p[k] < 0x80; ++k)
                d[k] = char16_t(p[k]);
            if (k == len)
                continue;
        }
        if (typ == SQLITE_INTEGER && art == QMetaType::LongLong) {
            *static_cast<qlonglong*>(v.data()) = sqlite3_column_int64(m_st, i);
            continue;
        }
        v = column(i);
    }
}

bool SqlStmt::readOnly() const { return m_st && sqlite3_stmt_readonly(m_st) != 0; }

// --- SqlDb -----------------------------------------------------------------------

SqlDb::~SqlDb() { close(); }

quint64 SqlDb::naechsterZustand()
{
    static std::atomic<quint64> zustand{0};
    return zustand.fetch_add(1, std::memory_order_relaxed) + 1;
}

void SqlDb::noteError()
{
    m_lastError = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no connection");
    m_letzterFehlerPlatteVoll = false;
    if (!m_db)
        return;
    const int code = sqlite3_extended_errcode(m_db) & 0xff;
    const int grund = sqlite3_system_errno(m_db);
    if (code == SQLITE_FULL || (code == SQLITE_IOERR && (grund == ENOSPC || grund == EDQUOT))) {
        ++m_platteVoll;
        m_letzterFehlerPlatteVoll = true;
    }
}

namespace {

// Traces the checkpoints the worker could not finish (on the connection's
// own thread, as the trace is not for the worker's): nothing the operator
// must act on, the next large commit tries again.
void sqldbMeldeWalFehler()
{
    WalSicherung& w = WalSicherung::instanz();
    if (!w.hatFehler())
        return;
    for (const std::string& text : w.nimmFehler())
        if (oProgrammFkt)
            oProgrammFkt->SQLMonitor(QString::fromStdString(text), 0);
}

// Runs inside each commit of a file database, after its log was synced.
// Taking the place of SQLite's own checkpoint there, it hands the file to
// the worker at the same size of the log and returns at once.
int sqldbWalGewachsen(void*, sqlite3* db, const char* name, int seiten)
{
    if (seiten >= WalSicherung::kSeitenSchwelle) {
        const char* datei = sqlite3_db_filename(db, name);
        if (datei && *datei)
            WalSicherung::instanz().uebergib(datei);
    }
    sqldbMeldeWalFehler();
    return SQLITE_OK;
}

} // namespace

bool SqlDb::open(const QString& path)
{
    // SQLite keeps statistics of its memory use under a lock on every
    // allocation, and a write allocates many times; the program reads no
    // such statistics, so they are switched off before SQLite starts (a
    // library started earlier by someone else keeps its own setting).
    static const bool ohneSpeicherstatistik = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)ohneSpeicherstatistik;
    // A savepoint keeps the old pages it changes in a journal of its own;
    // past 64 KiB (SQLite's default) that journal goes to a temporary file,
    // page by page. A save into a log with its indexes changes more than
    // that, so each nested save wrote some 70 times to disk only to throw
    // it away at its release. The journal stays in memory instead, whole, in
    // one buffer of the program's file layer (sicherungsjournal.h): it holds
    // each page a savepoint changes once, so it is bounded by the database.
    // A threshold above SQLite's default is no choice here: the library's
    // move of such a journal to its file fails ("database or disk is full")
    // once a savepoint empties a table of a few thousand rows. This starts
    // SQLite, so it comes after every other setting.
    static const bool savepointImSpeicher = installiereSicherungsjournal();
    (void)savepointImSpeicher;
    close();
    m_path = path;
    sqlite3* db = nullptr;
    const QByteArray p = path.toUtf8();
    const int rc = sqlite3_open_v2(p.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        setLastError(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        return false;
    }
    m_db = db;
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(m_db, 1);
    if (path != QLatin1String(":memory:")) {
        bool ok = false;
        const QString mode = scalar(QStringLiteral("PRAGMA journal_mode=WAL"), {}, &ok).toString();
        if (!ok || mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
            if (ok)
                setLastError(QStringLiteral("cannot switch the journal to WAL (%1)").arg(mode));
            close();
            return false;
        }
        sqlite3_wal_hook(m_db, sqldbWalGewachsen, nullptr);
    }
    if (exec(QStringLiteral("PRAGMA synchronous=FULL")) < 0) {
        close();
        return false;
    }
    // A page cache that holds a large log with its indexes: at SQLite's
    // default of 2 MB a batch that rewrites a 100k-QSO log spills its pages
    // to the journal and reads them back over and over. Pages are taken only
    // as they are used, so a small database costs no more.
    (void)exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kSeitenCacheKiB));
    return true;
}

void SqlDb::finalizeAll()
{
    m_zuletzt = {};
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        sqlite3_finalize(it.value());
    m_cache.clear();
}

void SqlDb::close()
{
    m_zustand = naechsterZustand();
    if (!m_db)
        return;
    if (!sqlite3_get_autocommit(m_db)) {
        // A batch nobody committed is not finished work: closing undoes it,
        // so a log never keeps half of a whole-log change.
        if (oProgrammFkt)
            oProgrammFkt->SQLMonitor(QStringLiteral("SqlDb.close: open transaction rolled back ") + m_path, 0);
        rollbackAll();
    }
    finalizeAll();
    const char* datei = sqlite3_db_filename(m_db, "main");
    if (datei && *datei) {
        WalSicherung::instanz().vorSchliessen(datei);
        sqldbMeldeWalFehler();
    }
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_depth = 0;
    m_leseOffen = false;
}

bool SqlDb::reopen()
{
    const QString p = m_path;
    close();
    return open(p);
}

void SqlDb::merkeZuletzt(const QString& sql, sqlite3_stmt* st)
{
    // Two text objects of one statement (two cursors of a table) each get
    // their own entry.
    for (const Zuletzt& z : m_zuletzt)
        if (z.st == st && z.sql.constData() == sql.constData() && z.sql.size() == sql.size())
            return;
    Zuletzt& z = m_zuletzt[m_zuletztNaechste];
    m_zuletztNaechste = (m_zuletztNaechste + 1) % int(m_zuletzt.size());
    z.sql = sql;
    z.st = st;
}

SqlStmt SqlDb::prepare(const QString& sql)
{
    if (!m_db) {
        setLastError(QStringLiteral("no connection"));
        return {};
    }
    for (const Zuletzt& z : m_zuletzt)
        if (z.st && sql.constData() == z.sql.constData() && sql.size() == z.sql.size()) {
            if (!sqlite3_stmt_busy(z.st))
                return SqlStmt(this, z.st, false);
            break;
        }
    auto it = m_cache.find(sql);
    if (it != m_cache.end()) {
        merkeZuletzt(sql, it.value());
        if (!sqlite3_stmt_busy(it.value()))
            return SqlStmt(this, it.value(), false);
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(m_db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK || !st) {
        noteError();
        if (!st && rc == SQLITE_OK)
            setLastError(QStringLiteral("empty statement"));
        sqlite3_finalize(st);
        return {};
    }
    if (it != m_cache.end())
        return SqlStmt(this, st, true); // cached one in use: a private copy
    m_cache.insert(sql, st);
    merkeZuletzt(sql, st);
    return SqlStmt(this, st, false);
}

int SqlDb::exec(const QString& sql, const QVariantList& values)
{
    m_zustand = naechsterZustand();
    SqlStmt st = prepare(sql);
    if (!st.valid() || !st.bind(values))
        return -1;
    int r;
    while ((r = st.step()) == 1) {
    }
    if (r < 0)
        return -1;
    return sqlite3_changes(m_db);
}

namespace {

// Whether a statement may change rows or the transaction state: a write, or
// a transaction step (which SQLite counts as read only).
bool sqldbAendertZustand(const SqlStmt& st)
{
    if (!st.readOnly())
        return true;
    const char* t = sqlite3_sql(st.handle());
    while (t && (*t == ' ' || *t == '\t' || *t == '\n' || *t == '\r'))
        ++t;
    if (!t)
        return false;
    for (const char* w : {"BEGIN", "COMMIT", "END", "ROLLBACK", "RELEASE", "SAVEPOINT"})
        if (sqlite3_strnicmp(t, w, int(std::strlen(w))) == 0)
            return true;
    return false;
}

} // namespace

QVariant SqlDb::scalar(const QString& sql, const QVariantList& values, bool* ok)
{
    if (ok)
        *ok = false;
    SqlStmt st = prepare(sql);
    if (!st.valid() || !st.bind(values))
        return {};
    if (sqldbAendertZustand(st))
        m_zustand = naechsterZustand();
    const int r = st.step();
    if (r < 0)
        return {};
    if (ok)
        *ok = true;
    return r == 1 ? st.column(0) : QVariant();
}

bool SqlDb::rows(const QString& sql, const QVariantList& values, QVector<SqlZeile>& out)
{
    SqlStmt st = prepare(sql);
    if (!st.valid() || !st.bind(values))
        return false;
    if (sqldbAendertZustand(st))
        m_zustand = naechsterZustand();
    int r;
    while ((r = st.step()) == 1)
        out.append(st.zeile());
    return r == 0;
}

bool SqlDb::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

std::int64_t SqlDb::platzBisGespeichert()
{
    if (!inTransaction() || m_path.isEmpty() || m_path == QLatin1String(":memory:"))
        return -1;
    bool ok1 = false, ok2 = false;
    const qint64 seiten = scalar(QStringLiteral("PRAGMA page_count"), {}, &ok1).toLongLong();
    const qint64 groesse = scalar(QStringLiteral("PRAGMA page_size"), {}, &ok2).toLongLong();
    if (!ok1 || !ok2 || seiten < 0 || groesse <= 0)
        return -1;
    // The log's own header, then a frame for each page: the page behind a
    // header of its own.
    constexpr qint64 kLogKopf = 32;
    constexpr qint64 kRahmenKopf = 24;
    const qint64 log = kLogKopf + seiten * (groesse + kRahmenKopf);
    const qint64 datei = QFileInfo(m_path).size();
    return log + std::max<qint64>(0, seiten * groesse - datei);
}

bool SqlDb::logLeeren()
{
    if (!m_db || inTransaction())
        return false;
    const char* datei = sqlite3_db_filename(m_db, "main");
    if (!datei || !*datei)
        return false;
    // The worker's connection would hold the log open: its job is not
    // needed once this one has run.
    WalSicherung::instanz().vorSchliessen(datei);
    int imLog = 0, kopiert = 0;
    const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &imLog, &kopiert);
    if (rc != SQLITE_OK) {
        noteError();
        return false;
    }
    return true;
}

namespace {

// Equal as bound: of one type, both null or neither, the same value.
bool sqldbWerteGleich(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QVariant& x = a.at(i);
        const QVariant& y = b.at(i);
        if (x.typeId() != y.typeId() || x.isNull() != y.isNull())
            return false;
        if (x.typeId() == QMetaType::QString) {
            const QString& sx = *static_cast<const QString*>(x.constData());
            const QString& sy = *static_cast<const QString*>(y.constData());
            if (sx.isNull() != sy.isNull() || sx != sy)
                return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

} // namespace

const SqlDb::GeleseneZeilen* SqlDb::geleseneZeilen(const QString& sql, const QVariantList& werte) const
{
    if (!inTransaction())
        return nullptr;
    const qint64 aenderungen = totalChanges();
    for (const GeleseneZeilen& g : m_gelesen)
        if (g.zustand == m_zustand && g.aenderungen == aenderungen && sqldbWerteGleich(g.werte, werte)
            && ((g.sql.constData() == sql.constData() && g.sql.size() == sql.size()) || g.sql == sql))
            return &g;
    return nullptr;
}

void SqlDb::merkeGeleseneZeilen(const QString& sql, const QVariantList& werte, const QStringList& spalten,
                                const QVector<SqlZeile>& zeilen)
{
    if (!inTransaction())
        return;
    GeleseneZeilen& g = m_gelesen[m_gelesenNaechste];
    m_gelesenNaechste = (m_gelesenNaechste + 1) % kGeleseneZeilen;
    g.sql = sql;
    g.werte = werte;
    g.spalten = spalten;
    g.zeilen = zeilen;
    g.zustand = m_zustand;
    g.aenderungen = totalChanges();
}

bool SqlDb::begin()
{
    if (m_depth > 0) {
        if (!inTransaction()) {
            // The database dropped the open transaction (a full disk, an I/O
            // error): its writes are gone, and a new part must not look like
            // it belongs to a batch that is still whole.
            setLastError(QStringLiteral("the open transaction was rolled back by the database"));
            return false;
        }
        // An inner batch is a savepoint, so that undoing it leaves the
        // outer batch as it stands.
        if (exec(ebenenText(m_depth + 1).setzen) < 0)
            return false;
        ++m_depth;
        return true;
    }
    if (m_leseOffen) {
        // Only reads ran in it: ending it loses nothing.
        m_leseOffen = false;
        if (inTransaction() && exec(QStringLiteral("COMMIT")) < 0)
            return false;
    }
    if (exec(QStringLiteral("BEGIN IMMEDIATE")) < 0)
        return false;
    m_depth = 1;
    return true;
}

const SqlDb::EbenenText& SqlDb::ebenenText(int tiefe)
{
    // Built once per level: a run saves each record in a level of its own.
    while (m_ebenenTexte.size() < tiefe) {
        const QString name = QStringLiteral("melvok_ebene_") + QString::number(m_ebenenTexte.size() + 1);
        m_ebenenTexte.append({QStringLiteral("SAVEPOINT ") + name, QStringLiteral("RELEASE ") + name});
    }
    return m_ebenenTexte[tiefe - 1];
}

void SqlDb::leseBeginn()
{
    if (m_leseTiefe++ > 0 || !m_db || m_depth > 0 || inTransaction())
        return;
    // Deferred: the shared locks are taken by the first read and held to
    // leseEnde.
    m_leseOffen = exec(QStringLiteral("BEGIN")) >= 0;
}

void SqlDb::leseVorSchreiben()
{
    // Only reads ran in the read transaction, so ending it loses nothing;
    // the write that follows runs on its own and is stored when its step
    // returns, not at leseEnde (whose commit could fail and take it along).
    // The rest of the run reads without a transaction of its own.
    m_leseOffen = false;
    if (m_depth == 0 && inTransaction()) {
        const QString fehler = m_lastError;
        const bool fehlerPlatteVoll = m_letzterFehlerPlatteVoll;
        if (exec(QStringLiteral("COMMIT")) < 0)
            rollbackAll();
        m_lastError = fehler;
        m_letzterFehlerPlatteVoll = fehlerPlatteVoll;
    }
}

void SqlDb::leseEnde()
{
    if (m_leseTiefe == 0 || --m_leseTiefe > 0 || !m_leseOffen)
        return;
    leseVorSchreiben();
}

bool SqlDb::commit()
{
    if (m_depth == 0)
        return true; // no batch of ours is open
    if (!inTransaction()) {
        // Begun but gone: the database rolled it back on an error, so what
        // the batch wrote before that is not stored.
        if (--m_depth == 0)
            m_ohneIndexe.clear();
        setLastError(QStringLiteral("the transaction was rolled back by the database; its changes are not stored"));
        return false;
    }
    if (m_depth > 1) {
        const bool ok = exec(ebenenText(m_depth).freigeben) >= 0;
        --m_depth;
        return ok;
    }
    m_depth = 0;
    if (!m_ohneIndexe.isEmpty()) {
        // A table would be stored without its indexes: nothing is stored.
        m_ohneIndexe.clear();
        exec(QStringLiteral("ROLLBACK"));
        setLastError(QStringLiteral("a table's indexes were set aside at the commit; the batch is not stored"));
        return false;
    }
    if (exec(QStringLiteral("COMMIT")) >= 0)
        return true;
    const QString fehler = m_lastError;
    const bool fehlerPlatteVoll = m_letzterFehlerPlatteVoll;
    // A commit that did not happen must not look done: undo the batch.
    if (inTransaction())
        exec(QStringLiteral("ROLLBACK"));
    m_lastError = fehler;
    m_letzterFehlerPlatteVoll = fehlerPlatteVoll;
    return false;
}

bool SqlDb::commitAll()
{
    if (!inTransaction()) {
        const bool hatteBatch = m_depth > 0;
        m_depth = 0;
        return !hatteBatch;
    }
    m_depth = 1;
    return commit();
}

void SqlDb::rollback()
{
    const QString fehler = m_lastError;
    const bool fehlerPlatteVoll = m_letzterFehlerPlatteVoll;
    if (m_depth > 1 && inTransaction()) {
        // Only the inner batch is undone; the outer one goes on.
        const QString name = QStringLiteral("melvok_ebene_") + QString::number(m_depth);
        exec(QStringLiteral("ROLLBACK TO ") + name);
        exec(QStringLiteral("RELEASE ") + name);
        --m_depth;
    } else {
        m_depth = 0;
        m_ohneIndexe.clear();
        if (inTransaction())
            exec(QStringLiteral("ROLLBACK"));
    }
    m_lastError = fehler;
    m_letzterFehlerPlatteVoll = fehlerPlatteVoll;
}

void SqlDb::rollbackAll()
{
    const QString fehler = m_lastError;
    const bool fehlerPlatteVoll = m_letzterFehlerPlatteVoll;
    m_depth = 0;
    m_ohneIndexe.clear();
    if (inTransaction())
        exec(QStringLiteral("ROLLBACK"));
    m_lastError = fehler;
    m_letzterFehlerPlatteVoll = fehlerPlatteVoll;
}

void SqlDb::setzeIndexeAusgesetzt(const QString& tabelle, bool aus)
{
    if (aus)
        m_ohneIndexe.insert(tabelle);
    else
        m_ohneIndexe.remove(tabelle);
}

void SqlDb::setBusyTimeout(int ms)
{
    if (m_db)
        sqlite3_busy_timeout(m_db, ms);
}

qint64 SqlDb::lastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

qint64 SqlDb::totalChanges() const { return m_db ? sqlite3_total_changes64(m_db) : 0; }

int SqlDb::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

} // namespace melvok
