#include "storage/table/dbfkt.h"

#include "core/hooks.h"
#include "core/services/statistikentype.h"
#include "storage/sqlite/freierplatz.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace melvok {

ToDBFkt* oDBFkt = nullptr;

ToDBFkt::ToDBFkt()
{
    DummyTreiber = new TdbTreiber;
    DummyTreiber->istDummy = true;
}

ToDBFkt::~ToDBFkt() { delete DummyTreiber; }

namespace {

ToDBFkt::TStartZusatzAbfrage& dfStartZusatz()
{
    static ToDBFkt::TStartZusatzAbfrage abfrage;
    return abfrage;
}

// The message for the first of the folders whose disk has too little
// room or too few free file entries; empty when none.
QString dfPlatzMeldungFuer(const QStringList& ordner, const QString& zusatzOrdner, const TPlatzZusatz& zusatz)
{
    for (const QString& o : ordner) {
        if (!QFileInfo(o).isDir())
            continue;
        const QString text =
            platzMeldungBeimStart(o, freierPlatz(o), freieDateien(o), o == zusatzOrdner ? zusatz : TPlatzZusatz{});
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// A full disk: SQLite cannot even read a database without room for the
// shared-memory file beside it, and each open would fail alone with its
// bare "disk I/O error", leaving its empty journals behind. Said once,
// before any database is touched: too few free file entries or too few
// bytes in a folder of the databases, where the folder that holds what the
// start fills first needs that room too. Too few entries are said without
// asking what the start fills (the look reads a database, which touches
// the shared-memory file beside it where a journal stands); the bytes
// with it, so that the message names all the room the start needs.
QString dfPlatzMeldung(QStringList ordner)
{
    for (const QString& o : ordner) {
        const std::int64_t dateien = QFileInfo(o).isDir() ? freieDateien(o) : -1;
        if (dateien >= 0 && dateien < kDateienZumOeffnen)
            return platzMeldungBeimStart(o, freierPlatz(o), dateien);
    }
    ToDBFkt::TStartZusatz zusatz;
    if (const auto& abfrage = dfStartZusatz())
        zusatz = abfrage();
    QString zusatzOrdner;
    if (!zusatz.datei.isEmpty() && zusatz.platz.bytes > 0) {
        zusatzOrdner = QDir::cleanPath(QFileInfo(zusatz.datei).absolutePath());
        if (!ordner.contains(zusatzOrdner))
            ordner << zusatzOrdner;
    }
    return dfPlatzMeldungFuer(ordner, zusatzOrdner, zusatz.platz);
}

} // namespace

void ToDBFkt::setzeStartZusatz(TStartZusatzAbfrage abfrage) { dfStartZusatz() = std::move(abfrage); }

QString ToDBFkt::pruefeEigeneDatenbanken()
{
    // The folders the databases live in: every table writes there (its
    // journals, a new database file), so one that cannot be written stops
    // the start before anything is opened, whatever the files in it are.
    QStringList ordner;
    if (!isamPathPrefix().isEmpty())
        ordner << QDir::cleanPath(isamPathPrefix());
    static constexpr enumTreiberTabelleGruppe kEigene[] = {eTreiberTabUserEinstellungen, eTreiberTabUserLogbuch,
                                                           eTreiberTabUserContest};
    for (const enumTreiberTabelleGruppe g : kEigene) {
        const QString voll = ToSQLiteDriverListe::DateiVoll(g);
        if (!voll.isEmpty()) {
            const QString o = QDir::cleanPath(QFileInfo(voll).absolutePath());
            if (!ordner.contains(o))
                ordner << o;
        }
    }
    for (const QString& o : ordner)
        if (QFileInfo(o).isDir() && !ToSQLiteDriverListe::Schreibbar(o))
            return QString::fromUtf8("Der Datenordner \"%1\" ist schreibgeschützt: das Programm kann dort nichts "
                                     "speichern.")
                       .arg(QDir::toNativeSeparators(o))
                   + QStringLiteral("\r\n\r\n")
                   + QString::fromUtf8("Das Programm wird beendet; es hat nichts geschrieben. Geben Sie den Ordner "
                                       "zum Schreiben frei (Dateirechte, ein nur lesbar eingebundenes Laufwerk) und "
                                       "starten Sie das Programm neu.");
    if (QString text = dfPlatzMeldung(ordner); !text.isEmpty())
        return text;

    // The operator's own data: the settings, the logbook and the contest
    // logs. The other databases are made again or refilled when needed.
    QStringList saetze, details;
    bool kaputt = false, gesperrt = false;
    for (const enumTreiberTabelleGruppe g : kEigene) {
        const TDatenbankBefund b = ToSQLiteDriverListe::PruefeDatenbank(ToSQLiteDriverListe::DateiVoll(g));
        if (b.art == TDatenbankBefund::Brauchbar)
            continue;
        saetze << ToSQLiteDriverListe::BefundText(b);
        if (b.art == TDatenbankBefund::Schreibgeschuetzt)
            gesperrt = true;
        else
            kaputt = true;
        if (!b.detail.isEmpty())
            details << QStringLiteral("%1: %2").arg(QFileInfo(b.pfad).fileName(), b.detail.trimmed());
    }
    if (saetze.isEmpty())
        return {};
    QString text = saetze.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
    if (kaputt)
        text += QString::fromUtf8("Das Programm wird beendet; die Datei bleibt unverändert. Stellen Sie sie aus "
                                  "einer Datensicherung wieder her, oder benennen Sie sie um: dann beginnt das "
                                  "Programm beim nächsten Start mit einer leeren Datei.");
    else
        text += QString::fromUtf8("Das Programm wird beendet; es hat nichts geschrieben.");
    if (gesperrt)
        text += QLatin1Char(' ')
                + QString::fromUtf8("Geben Sie eine schreibgeschützte Datei zum Schreiben frei (Dateirechte, ein "
                                    "nur lesbar eingebundenes Laufwerk) und starten Sie das Programm neu.");
    if (!details.isEmpty())
        text += QStringLiteral("\r\n\r\n") + QStringLiteral("Meldung der Datenbank: ")
                + details.join(QStringLiteral("; "));
    return text;
}

bool ToDBFkt::Initialisiere_Datenbanken()
{
    // A database of the operator's that cannot be opened stops the start
    // before anything opens it: one message that names it, and the file is
    // left exactly as it is (no table is made in it, no journal switched).
    if (const QString fehler = pruefeEigeneDatenbanken(); !fehler.isEmpty()) {
        userDialogs().hpFehler(fehler);
        return false;
    }
    try {
        if (installiereFehlerbericht && !installiereFehlerbericht())
            return false;
    } catch (...) {
        return false;
    }
    if (setzeFehlerdatei)
        setzeFehlerdatei(QStringLiteral("HP.ERR"));
    if (engineStart && !engineStart()) {
        // A failed start is a severe error: the caller ends the program
        // with a non-zero code, so nothing may stay open.
        if (oSQLiteDriverListe)
            oSQLiteDriverListe->SchliesseConnections(false, false);
        return false;
    }
    m_engineGestartet = true;
    if (setzeFehlerdatei)
        setzeFehlerdatei(QStringLiteral("IFD.ERR"));
    if (setzeJaNeinFrage)
        setzeJaNeinFrage([this](const QString& dr, IFDUserMsgType m) { return DBJaNeinFrage(dr, m); });
    return true;
}

void ToDBFkt::Schliesse_Datenbanken(QString& openfilename)
{
    openfilename.clear();
    if (engineStop)
        openfilename = engineStop();
    m_engineGestartet = false;
    if (oSQLiteDriverListe)
        oSQLiteDriverListe->SchliesseConnections(false, false);
}

QString ToDBFkt::frageText(const QString& DrName, IFDUserMsgType Msg)
{
    const QString prefix = DrName.left(40) + QStringLiteral(": ");
    switch (Msg) {
    case IULockViolation:
        return prefix + SprachText(QStringLiteral(" Record oder Datei gelockt. Noch einmal versuchen? "),
                                   QStringLiteral(" Record or file locked. Retry ? "));
    case IULockRec:
        return prefix + SprachText(QStringLiteral(" LockRec gescheitert. Noch einmal versuchen? "),
                                   QStringLiteral(" LockRec failed. Retry ? "));
    case IULockFile:
        return prefix + SprachText(QStringLiteral(" LockFileBlock gescheitert. Noch einmal versuchen? "),
                                   QStringLiteral(" LockFileBlock failed. Retry ? "));
    case IURecDeleted:
        return prefix + SprachText(QStringLiteral(" Satz bereits gel\u201dscht. Neuanlegen? "),
                                   QStringLiteral(" Record already deleted. New add ? "));
    case IUIndexDefect:
    case IUFileNotExist:
        return QString();
    case IUDriveNotReady:
        return prefix + SprachText(QStringLiteral(" Laufwerk nicht bereit. Noch einmal versuchen? "),
                                   QStringLiteral(" Drive not ready. Retry ? "));
    default:
        return prefix + SprachText(QStringLiteral(" undefinierter Fehler. Noch einmal versuchen? "),
                                   QStringLiteral(" undefined Error. Retry ? "));
    }
}

bool ToDBFkt::DBJaNeinFrage(const QString& DrName, IFDUserMsgType Msg)
{
    if (Msg == IUIndexDefect || Msg == IUFileNotExist)
        return true;
    return userDialogs().hpJaNeinFrage(QString(), QString(), frageText(DrName, Msg), true);
}

} // namespace melvok
