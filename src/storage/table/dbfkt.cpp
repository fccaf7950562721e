#include "storage/table/dbfkt.h"

#include "core/hooks.h"
#include "core/services/statistikentype.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <QDir>
#include <QStringList>

namespace melvok {

ToDBFkt* oDBFkt = nullptr;

ToDBFkt::ToDBFkt()
{
    DummyTreiber = new TdbTreiber;
    DummyTreiber->istDummy = true;
}

ToDBFkt::~ToDBFkt() { delete DummyTreiber; }

QString ToDBFkt::pruefeEigeneDatenbanken()
{
    // The operator's own data: the settings, the logbook and the contest
    // logs. The other databases are made again or refilled when needed.
    QStringList kaputt;
    for (const enumTreiberTabelleGruppe g :
         {eTreiberTabUserEinstellungen, eTreiberTabUserLogbuch, eTreiberTabUserContest}) {
        const QString voll = ToSQLiteDriverListe::DateiVoll(g);
        const QString grund = ToSQLiteDriverListe::PruefeDatenbankDatei(voll);
        if (!grund.isEmpty())
            kaputt << QString::fromUtf8("Die Datei \"%1\" ist keine gültige Datenbank (%2).")
                          .arg(QDir::toNativeSeparators(voll), grund);
    }
    if (kaputt.isEmpty())
        return {};
    return kaputt.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")
           + QString::fromUtf8("Das Programm wird beendet; die Datei bleibt unverändert. Stellen Sie sie aus "
                               "einer Datensicherung wieder her, oder benennen Sie sie um: dann beginnt das "
                               "Programm beim nächsten Start mit einer leeren Datei.");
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
