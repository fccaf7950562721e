#include "storage/sqlite/sqlitedriverliste.h"

#include "core/hooks.h"
#include "core/services/programmfkt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace melvok {

ToSQLiteDriverListe* oSQLiteDriverListe = nullptr;

void zeigeDBMeldung(const QString& text) { userDialogs().showMessage(text); }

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

void traceDL(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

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

QString ToSQLiteDriverListe::PruefeDatenbankDatei(const QString& voll)
{
    if (voll.isEmpty() || !QFileInfo::exists(voll))
        return {};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(voll).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    QString text;
    if (rc == SQLITE_OK) {
        // The first read checks the header and the schema.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK)
        text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    switch (rc & 0xFF) {
    case SQLITE_OK:
    // A read-only look that cannot set up the shared memory of a journal
    // left open says nothing about the file: the regular open decides.
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {};
    case SQLITE_NOTADB:
        return QStringLiteral("kein Datenbankformat");
    case SQLITE_CORRUPT:
        return QString::fromUtf8("die Datenbank ist beschädigt");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("die Datei kann nicht gelesen werden");
    default:
        return QStringLiteral("SQLite: ") + text;
    }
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
            traceDL(QStringLiteral("ToSqLiteDriverListe.InitConnections ohne Arbeitsordner ") + name, 0);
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
            traceDL(QStringLiteral("ToSqLiteDriverListe.InitConnections schon da ") + name, 0);
        return conn;
    }
    traceDL(QStringLiteral("ToSqLiteDriverListe.InitConnections in (") + voll + QLatin1Char(')'), 1);
    if (!mem && !QFileInfo::exists(voll)) {
        ProtokollZeile(QStringLiteral("IC 1 ") + voll);
        QFile f(voll);
        if (!f.open(QIODevice::WriteOnly)) {
            userDialogs().hpFehler(QStringLiteral("Datei kann nicht ge\u00f6ffnet werden.") + QLatin1Char(' ') + voll);
            conn.reset();
            return nullptr;
        }
        f.close();
    }
    ProtokollZeile(QStringLiteral("IC 2 ") + voll);
    auto db = std::make_shared<SqlDb>();
    if (!db->open(voll)) {
        zeigeDBMeldung(voll + QLatin1Char(' ') + db->lastError());
        conn.reset();
        return nullptr;
    }
    conn = std::move(db);
    traceDL(QStringLiteral("ToSqLiteDriverListe.InitConnections out (") + voll + QLatin1Char(')'), 2);
    return conn;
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
    traceDL(QStringLiteral("ToSqLiteDriverListe.SchliesseConnections in"), 1);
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
    traceDL(QStringLiteral("ToSqLiteDriverListe.SchliesseConnections out"), 2);
}

void ToSQLiteDriverListe::SchliesseConnectionsUpdate()
{
    for (auto g : {eTreiberTabLabel, eTreiberTabDaten, eTreiberTabFotos, eTreiberTabUserFotos,
                   eTreiberTabLabelExtern1, eTreiberTabDatenExtern1, eTreiberTabFotosExtern1,
                   eTreiberTabLabelExtern2, eTreiberTabDatenExtern2, eTreiberTabFotosExtern2})
        SchliesseConnection(g);
}

} // namespace melvok
