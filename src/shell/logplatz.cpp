/*
 * Compares the free bytes on the contest database's disk with kPlatzFuerEinLog and words the
 * shortage for the operator; an empty database path or a negative free figure gives no message.
 */
#include "shell/logplatz.h"

#include "storage/sqlite/freierplatz.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <QDir>
#include <QFileInfo>

namespace melvok {

QString zuWenigPlatzFuerEinLog()
{
    const QString datei = ToSQLiteDriverListe::DateiVoll(eTreiberTabUserContest);
    if (datei.isEmpty())
        return {};
    const QString ordner = QFileInfo(datei).absolutePath();
    const std::int64_t frei = freierPlatz(ordner);
    if (frei < 0 || frei >= kPlatzFuerEinLog)
        return {};
    const QString kb = QString::number(kPlatzFuerEinLog / 1024);
    // KB are rounded down: 1023 bytes would read as 0 KB and so get the first wording, 1048575
    // bytes read as 1023 KB.
    const QString wasFrei =
        frei < 1024 ? QString::fromUtf8("ist kein Platz mehr frei (0 KB); ein Log braucht mindestens %1 KB").arg(kb)
                    : QString::fromUtf8("ist zu wenig Platz frei: %1 KB, ein Log braucht mindestens %2 KB")
                          .arg(QString::number(frei / 1024), kb);
    // Both texts go into one arg call, so a folder name containing "%2" is not itself replaced.
    return QString::fromUtf8("Auf dem Datenträger des Datenordners \"%1\" %2.")
               .arg(QDir::toNativeSeparators(QDir::cleanPath(ordner)), wasFrei)
           + QStringLiteral("\n\n") + QString::fromUtf8("Schaffen Sie Platz und versuchen Sie es noch einmal.");
}

} // namespace melvok
