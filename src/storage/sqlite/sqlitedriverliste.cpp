#include "storage/sqlite/sqlitedriverliste.h"

#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "storage/sqlite/freierplatz.h"
#include "storage/sqlite/sqlitedriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>
#include <cstring>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace melvok {

ToSQLiteDriverListe* oSQLiteDriverListe = nullptr;

QString dbMeldungMitDetail(const QString& text, const QString& detail)
{
    if (detail.trimmed().isEmpty())
        return text;
    return text + QStringLiteral("\r\n\r\n") + QStringLiteral("Meldung der Datenbank: ") + detail.trimmed();
}

void zeigeDBFehlermeldung(const QString& text, const QString& detail)
{
    userDialogs().hpFehler(dbMeldungMitDetail(text, detail));
}

namespace {

const char* const kGruppenNamen[21] = {
    "UserTemp", "UserTempMem", "UserDaten", "UserDatenDX", "UserLogbuch", "UserCalls", "UserEinstellungen",
    "UserDiplom", "UserDiplom2", "UserImport", "UserStatistik", "UserStatistik2", "UserContest", "UserLabel",
    "Diplom", "Contest", "Label", "Update", "Daten", "Fotos", "UserFotos"};

const char* const kDateiNamen[21] = {
    "usertemp.db", ":memory:", "userdaten.db", "userdatendx.db", "userlogbuch.db", "usercalls.db",
    "usereinstellungen.db", "userdiplom.db", "userdiplom2.db", "userimport.db", "userstatistik.db",
    "userstatistik2.db", "usercontest.db", "userLabel.db", "diplom.db", "contest.db", "label.db",
    "update.db", "daten.db", "datenf.db", "userdatenf.db"};

QString ordnerMitTrenner(const QString& dateiPfad)
{
    QString ordner = QFileInfo(dateiPfad).path();
    if (dateiPfad.isEmpty() || ordner == QLatin1String("."))
        ordner = dateiPfad.endsWith(QLatin1Char('/')) ? dateiPfad : QString();
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')) && !ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('/');
    return ordner;
}

} // namespace

ToSQLiteDriverListe::~ToSQLiteDriverListe() { SchliesseConnections(false, false); }

QString ToSQLiteDriverListe::GetDateiName(enumTreiberTabelleGruppe g)
{
    if (g < 63)
        return QString::fromLatin1(kDateiNamen[g % 21]);
    switch (g) {
    case eTreiberTabDatenAppCall: return QStringLiteral("datenappcall.db");
    case eTreiberTabDatenAppCallLoc: return QStringLiteral("datenappcallloc.db");
    case eTreiberTabDatenAppDOK: return QStringLiteral("datenappdok.db");
    case eTreiberTabFirma1: return QStringLiteral("firma1.db");
    case eTreiberTabFirma2: return QStringLiteral("firma2.db");
    case eTreiberTabFirma3: return QStringLiteral("firma3.db");
    case eTreiberTabFirmaTemp: return QStringLiteral("firmatemp.db");
    case eTreiberTabFirmaMem: return QStringLiteral(":memory:");
    default: return QString();
    }
}

QString ToSQLiteDriverListe::ConnectionName(enumTreiberTabelleGruppe g)
{
    if (g < 63) {
        QString n = QString::fromLatin1(kGruppenNamen[g % 21]);
        if (g % 21 == eTreiberTabUserDaten)
            n = QStringLiteral("Userdaten");
        if (g >= 42)
            n += QStringLiteral("Extern2");
        else if (g >= 21)
            n += QStringLiteral("Extern1");
        return QStringLiteral("FDConnection") + n;
    }
    static const char* const rest[] = {"DatenAppCall", "DatenAppCallLoc", "DatenAppDOK", "Firma1",
                                       "Firma2",       "Firma3",          "FirmaTemp",   "FirmaMem"};
    return QStringLiteral("FDConnection") + QString::fromLatin1(rest[g - 63]);
}

QString ToSQLiteDriverListe::DateiVoll(enumTreiberTabelleGruppe g)
{
    const QString name = GetDateiName(g);
    if (name.isEmpty() || name == QLatin1String(":memory:"))
        return {};
    QString ordner = GetDateiPfad(g);
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')) && !ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('/');
    if (QDir::isRelativePath(ordner)) {
        if (isamPathPrefix().isEmpty())
            return {};
        ordner = isamPathPrefix() + ordner;
    }
    return ordner + name;
}

namespace {

ToSQLiteDriverListe::TSchreibPruefung& dlSchreibPruefung()
{
    static ToSQLiteDriverListe::TSchreibPruefung pruefung;
    return pruefung;
}

// The check's finding from SQLite's result code.
TDatenbankBefund::Art dlArtAusCode(int rc)
{
    switch (rc & 0xFF) {
    case SQLITE_NOTADB: return TDatenbankBefund::KeinFormat;
    case SQLITE_CORRUPT: return TDatenbankBefund::Beschaedigt;
    case SQLITE_READONLY: return TDatenbankBefund::Schreibgeschuetzt;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR: return TDatenbankBefund::NichtLesbar;
    default: return TDatenbankBefund::Unbekannt;
    }
}

} // namespace

void ToSQLiteDriverListe::setzeSchreibPruefung(TSchreibPruefung pruefung)
{
    dlSchreibPruefung() = std::move(pruefung);
}

bool ToSQLiteDriverListe::Schreibbar(const QString& pfad)
{
    if (const TSchreibPruefung& p = dlSchreibPruefung())
        return p(pfad);
    return ::access(QFile::encodeName(pfad).constData(), W_OK) == 0;
}

TDatenbankBefund ToSQLiteDriverListe::PruefeDatenbank(const QString& voll)
{
    TDatenbankBefund b;
    if (voll.isEmpty() || !QFileInfo::exists(voll))
        return b;
    // The journals beside the file are written by every connection, the
    // one that reads too: one that cannot be written stops the file.
    for (const QString& journal : {voll + QStringLiteral("-wal"), voll + QStringLiteral("-shm")})
        if (QFileInfo::exists(journal) && !Schreibbar(journal)) {
            b.art = TDatenbankBefund::Schreibgeschuetzt;
            b.pfad = journal;
            return b;
        }
    // Read-only, so the file itself is never changed. Without a journal
    // beside it no connection has it open (every connection of a WAL
    // database keeps one): the look then reads the file alone, as
    // unchangeable, and makes no journal files beside it either.
    // The quick check reads every page of every table and index once and
    // checks each page and the order of its keys, without matching each
    // index against its table row by row (the full integrity check): a
    // damaged page shows, and the cost grows only with the file's size.
    const bool ohneJournal = !QFileInfo::exists(voll + QStringLiteral("-wal"))
                             && !QFileInfo::exists(voll + QStringLiteral("-shm"));
    const QByteArray name = ohneJournal ? QUrl::fromLocalFile(voll).toEncoded() + "?immutable=1"
                                        : QFile::encodeName(voll);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                             nullptr);
    QString befund;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                befund = QString::fromUtf8(t ? t : "");
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
    }
    const QString text = rc == SQLITE_OK ? QString()
                         : db           ? QString::fromUtf8(sqlite3_errmsg(db))
                                        : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        switch (rc & 0xFF) {
        // Another program holds the file: the regular open decides, under
        // the busy timeout.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            break;
        default:
            b.art = dlArtAusCode(rc);
            b.detail = text;
            b.pfad = voll;
            return b;
        }
    } else if (!befund.isEmpty() && befund.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) {
        b.art = TDatenbankBefund::Beschaedigt;
        b.detail = befund;
        b.pfad = voll;
        return b;
    }
    if (!Schreibbar(voll)) {
        b.art = TDatenbankBefund::Schreibgeschuetzt;
        b.pfad = voll;
    }
    return b;
}

QString ToSQLiteDriverListe::BefundText(const TDatenbankBefund& b)
{
    const QString datei = QDir::toNativeSeparators(b.pfad);
    switch (b.art) {
    case TDatenbankBefund::Brauchbar:
        return {};
    case TDatenbankBefund::KeinFormat:
        return QString::fromUtf8("Die Datei \"%1\" ist keine gültige Datenbank (kein Datenbankformat).").arg(datei);
    case TDatenbankBefund::Beschaedigt:
        return QString::fromUtf8("Die Datei \"%1\" ist beschädigt: Teile der Datenbank lassen sich nicht mehr "
                                 "lesen.")
            .arg(datei);
    case TDatenbankBefund::NichtLesbar:
        return QString::fromUtf8("Die Datei \"%1\" kann nicht gelesen werden.").arg(datei);
    case TDatenbankBefund::Schreibgeschuetzt:
        return QString::fromUtf8("Die Datei \"%1\" ist schreibgeschützt: das Programm kann darin nichts "
                                 "speichern.")
            .arg(datei);
    case TDatenbankBefund::Unbekannt:
        break;
    }
    return QString::fromUtf8("Die Datei \"%1\" lässt sich nicht als Datenbank öffnen.").arg(datei);
}

QString ToSQLiteDriverListe::PruefeDatenbankDatei(const QString& voll)
{
    const TDatenbankBefund b = PruefeDatenbank(voll);
    return dbMeldungMitDetail(BefundText(b), b.detail);
}

int ToSQLiteDriverListe::HatZeilen(const QString& voll, const QString& tabelle)
{
    if (voll.isEmpty() || !sqlNameGueltig(tabelle))
        return -1;
    if (!QFileInfo::exists(voll))
        return 0;
    // Read as the start's check reads (PruefeDatenbank): read-only, and
    // without a journal beside the file as unchangeable, so that the look
    // makes no file beside it.
    const bool ohneJournal = !QFileInfo::exists(voll + QStringLiteral("-wal"))
                             && !QFileInfo::exists(voll + QStringLiteral("-shm"));
    const QByteArray name = ohneJournal ? QUrl::fromLocalFile(voll).toEncoded() + "?immutable=1"
                                        : QFile::encodeName(voll);
    sqlite3* db = nullptr;
    int antwort = -1;
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const QByteArray name8 = tabelle.toUtf8();
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &st, nullptr)
                == SQLITE_OK
            && sqlite3_bind_text(st, 1, name8.constData(), int(name8.size()), SQLITE_STATIC) == SQLITE_OK) {
            const int rc = sqlite3_step(st);
            antwort = rc == SQLITE_DONE ? 0 : rc == SQLITE_ROW ? 1 : -1;
        }
        sqlite3_finalize(st);
        st = nullptr;
        const QByteArray zeile = "SELECT 1 FROM \"" + name8 + "\" LIMIT 1";
        if (antwort == 1 && sqlite3_prepare_v2(db, zeile.constData(), -1, &st, nullptr) == SQLITE_OK) {
            const int rc = sqlite3_step(st);
            antwort = rc == SQLITE_ROW ? 1 : rc == SQLITE_DONE ? 0 : -1;
        } else if (antwort == 1) {
            antwort = -1;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return antwort;
}

QString ToSQLiteDriverListe::GetDateiPfad(enumTreiberTabelleGruppe g)
{
    const SetupDirsView d = setupsView().getDirs();
    switch (g) {
    case eTreiberTabUserTemp: return d[DirTemp];
    case eTreiberTabUserDaten: case eTreiberTabUserDatenDX: case eTreiberTabUserImport:
    case eTreiberTabUserLabel: case eTreiberTabLabel: case eTreiberTabDaten: case eTreiberTabFotos:
    case eTreiberTabUserFotos: case eTreiberTabDatenAppCall: case eTreiberTabDatenAppCallLoc:
    case eTreiberTabDatenAppDOK:
        return d[DirDaten];
    case eTreiberTabUserLogbuch: case eTreiberTabUserCalls: return d[DirLogbuch];
    case eTreiberTabUserEinstellungen: return d[DirEinstellungen];
    case eTreiberTabUserDiplom: case eTreiberTabUserDiplom2: case eTreiberTabDiplom: return d[DirDiplom];
    case eTreiberTabUserStatistik: case eTreiberTabUserStatistik2: return d[DirStatistik];
    case eTreiberTabUserContest: case eTreiberTabContest: return d[DirContest];
    case eTreiberTabUpdate: return d[DirUpdate];
    case eTreiberTabFirma1: case eTreiberTabFirma2: case eTreiberTabFirma3: case eTreiberTabFirmaTemp:
        return isamPathPrefix();
    default: return QString();
    }
}

std::shared_ptr<SqlDb> ToSQLiteDriverListe::InitConnection(enumTreiberTabelleGruppe g, const QString& DateiPfad)
{
    if (g >= eTreiberTabAnzahl)
        return nullptr;
    const QString name = GetDateiName(g);
    const bool mem = name == QLatin1String(":memory:");
    QString ordner = ordnerMitTrenner(DateiPfad);
    // A table path without a folder (the settings' folders are empty) lies in
    // the working folder the program set at start, never in whatever folder
    // the process happens to run in; without a working folder there is no
    // place for the file.
    if (!mem && QDir::isRelativePath(ordner)) {
        if (isamPathPrefix().isEmpty()) {
            programmTrace(QStringLiteral("ToSqLiteDriverListe.InitConnections ohne Arbeitsordner ") + name, 0);
            return nullptr;
        }
        ordner = ordnerMitTrenner(isamPathPrefix() + ordner);
    }
    const QString voll = mem ? name : ordner + name;
    auto& conn = m_conn[g];
    bool neu = false;
    if (!conn) {
        neu = true;
    } else if ((g == eTreiberTabUserLogbuchExtern1 || g == eTreiberTabUserCallsExtern1
                || g == eTreiberTabUserEinstellungenExtern1)
               && !mem && QDir::cleanPath(conn->path()) != QDir::cleanPath(voll)) {
        // These three follow the folder asked for: a second station's data.
        conn->close();
        conn.reset();
        neu = true;
    }
    if (!neu) {
        if (oProgrammFkt && oProgrammFkt->SQLMonitorAktiv())
            programmTrace(QStringLiteral("ToSqLiteDriverListe.InitConnections schon da ") + name, 0);
        return conn;
    }
    programmTrace(QStringLiteral("ToSqLiteDriverListe.InitConnections in (") + voll + QLatin1Char(')'), 1);
    // What stood before this open: a failed open on a full disk takes back
    // what it made itself, and only that.
    const bool warDa = mem || QFileInfo::exists(voll);
    const bool walWarDa = mem || QFileInfo::exists(voll + QStringLiteral("-wal"));
    const bool shmWarDa = mem || QFileInfo::exists(voll + QStringLiteral("-shm"));
    if (!warDa) {
        ProtokollZeile(QStringLiteral("IC 1 ") + voll);
        QFile f(voll);
        if (!f.open(QIODevice::WriteOnly)) {
            if (!meldePlatzFehlt(voll, warDa, walWarDa, shmWarDa))
                zeigeDBFehlermeldung(QString::fromUtf8("Die Datenbankdatei \"%1\" kann nicht angelegt werden.")
                                         .arg(QDir::toNativeSeparators(voll)),
                                     f.errorString());
            conn.reset();
            return nullptr;
        }
        f.close();
    }
    ProtokollZeile(QStringLiteral("IC 2 ") + voll);
    auto db = std::make_shared<SqlDb>();
    if (!db->open(voll)) {
        if (!meldePlatzFehlt(voll, warDa, walWarDa, shmWarDa))
            zeigeDBFehlermeldung(QString::fromUtf8("Die Datenbankdatei \"%1\" kann nicht geöffnet werden.")
                                     .arg(QDir::toNativeSeparators(voll)),
                                 db->lastError());
        conn.reset();
        return nullptr;
    }
    if (!mem)
        m_platzGemeldet = false;
    conn = std::move(db);
    programmTrace(QStringLiteral("ToSqLiteDriverListe.InitConnections out (") + voll + QLatin1Char(')'), 2);
    return conn;
}

bool ToSQLiteDriverListe::meldePlatzFehlt(const QString& voll, bool warDa, bool walWarDa, bool shmWarDa)
{
    const QString ordner = QFileInfo(voll).absolutePath();
    const QString text = platzMeldungBeimOeffnen(voll, freierPlatz(ordner), freieDateien(ordner));
    if (text.isEmpty())
        return false;
    // The open left its traces: the empty file it made, a journal without
    // a frame and a shared-memory file that never got its first region (a
    // few bytes). None of them holds data, and none stood before, so no
    // other connection uses them.
    const auto entferne = [](const QString& pfad, qint64 unter) {
        const QFileInfo fi(pfad);
        if (fi.exists() && fi.isFile() && !fi.isSymLink() && fi.size() < unter)
            QFile::remove(pfad);
    };
    if (!shmWarDa)
        entferne(voll + QStringLiteral("-shm"), 32768);
    if (!walWarDa)
        entferne(voll + QStringLiteral("-wal"), 1);
    if (!warDa)
        entferne(voll, 1);
    programmTrace(QStringLiteral("ToSqLiteDriverListe.InitConnections kein Platz ") + voll, 0);
    meldePlatzFehlt(text);
    return true;
}

void ToSQLiteDriverListe::meldePlatzFehlt(const QString& text)
{
    m_platzFehlte = true;
    // Inside an act that says its own failure once (closing a log, saving
    // a QSO), the full disk is that act's reason, not a window of its own;
    // nothing is said yet, so the next open outside such an act says it.
    if (TDBFehlerSammlung* s = TDBFehlerSammlung::aktiv()) {
        s->nimm(text, true);
        return;
    }
    // Every database on that disk fails alike, each one several times:
    // said once, until an open succeeds again.
    if (!std::exchange(m_platzGemeldet, true))
        userDialogs().hpFehler(text);
}

bool ToSQLiteDriverListe::HaeltOffen(const QString& pfad) const
{
    static constexpr const char* journale[] = {"-wal", "-shm", "-journal"};
    if (pfad.isEmpty())
        return false;
    struct stat gesucht {};
    // Only the database file itself is compared when the name is a journal
    // that does not stand (yet): written, it would become the journal of
    // the database beside it. A dangling link counts where it points.
    bool nurDatenbank = false;
    if (::stat(QFile::encodeName(pfad).constData(), &gesucht) != 0) {
        QString ziel = pfad;
        for (int i = 0; i < 16 && QFileInfo(ziel).isSymLink(); ++i)
            ziel = QFileInfo(ziel).symLinkTarget();
        QString basis;
        for (const char* endung : journale)
            if (ziel.endsWith(QLatin1String(endung)))
                basis = ziel.chopped(qsizetype(std::strlen(endung)));
        if (basis.isEmpty() || ::stat(QFile::encodeName(basis).constData(), &gesucht) != 0)
            return false;
        nurDatenbank = true;
    }
    for (const auto& conn : m_conn) {
        if (!conn || !conn->isOpen() || conn->path().isEmpty() || conn->path() == QLatin1String(":memory:"))
            continue;
        const auto gleich = [&](const QString& name) {
            struct stat datei {};
            return ::stat(QFile::encodeName(name).constData(), &datei) == 0 && datei.st_dev == gesucht.st_dev
                   && datei.st_ino == gesucht.st_ino;
        };
        if (gleich(conn->path()))
            return true;
        if (nurDatenbank)
            continue;
        for (const char* endung : journale)
            if (gleich(conn->path() + QLatin1String(endung)))
                return true;
    }
    return false;
}

void ToSQLiteDriverListe::SchliesseConnection(enumTreiberTabelleGruppe g)
{
    if (g >= eTreiberTabAnzahl || !m_conn[g])
        return;
    // Closing commits what is still open; a batch nobody ended is kept, not lost.
    m_conn[g]->close();
    m_conn[g].reset();
}

void ToSQLiteDriverListe::SchliesseConnections(bool nichtmem, bool nurextern)
{
    programmTrace(QStringLiteral("ToSqLiteDriverListe.SchliesseConnections in"), 1);
    auto bereich = [this](int von, int bis) {
        for (int i = von; i <= bis; ++i)
            SchliesseConnection(enumTreiberTabelleGruppe(i));
    };
    if (!nurextern) {
        SchliesseConnection(eTreiberTabUserTemp);
        if (!nichtmem)
            SchliesseConnection(eTreiberTabUserTempMem);
        bereich(eTreiberTabUserDaten, eTreiberTabDaten);
        SchliesseConnection(eTreiberTabDatenAppDOK);
        SchliesseConnection(eTreiberTabDatenAppCall);
        SchliesseConnection(eTreiberTabDatenAppCallLoc);
        SchliesseConnection(eTreiberTabFotos);
        SchliesseConnection(eTreiberTabUserFotos);
    }
    SchliesseConnection(eTreiberTabUserTempExtern1);
    if (!nichtmem)
        SchliesseConnection(eTreiberTabUserTempMemExtern1);
    bereich(eTreiberTabUserDatenExtern1, eTreiberTabUserTempExtern2);
    if (!nichtmem)
        SchliesseConnection(eTreiberTabUserTempMemExtern2);
    bereich(eTreiberTabUserDatenExtern2, eTreiberTabUserFotosExtern2);
    if (!nurextern)
        bereich(eTreiberTabFirma1, eTreiberTabFirmaMem);
    ProtokollZeile(QStringLiteral("SC"));
    programmTrace(QStringLiteral("ToSqLiteDriverListe.SchliesseConnections out"), 2);
}

void ToSQLiteDriverListe::SchliesseConnectionsUpdate()
{
    for (auto g : {eTreiberTabLabel, eTreiberTabDaten, eTreiberTabFotos, eTreiberTabUserFotos,
                   eTreiberTabLabelExtern1, eTreiberTabDatenExtern1, eTreiberTabFotosExtern1,
                   eTreiberTabLabelExtern2, eTreiberTabDatenExtern2, eTreiberTabFotosExtern2})
        SchliesseConnection(g);
}

} // namespace melvok
