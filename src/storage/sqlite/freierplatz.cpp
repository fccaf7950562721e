#include "storage/sqlite/freierplatz.h"

#include <QDir>
#include <QFile>

#include <limits>
#include <utility>

#include <sys/statvfs.h>
#include <unistd.h>

namespace melvok {

namespace {

TPlatzAbfrage& fpAbfrage()
{
    static TPlatzAbfrage abfrage;
    return abfrage;
}

QString fpKB(std::int64_t bytes) { return QString::number(bytes / 1024); }

// What is free against what is needed, both figures named: "kein Platz
// mehr frei" only where nothing is left to name.
QString fpWasFreiIst(std::int64_t frei)
{
    if (frei < 1024)
        return QString::fromUtf8("ist kein Platz mehr frei (0 KB); das Programm braucht mindestens %1 KB")
            .arg(fpKB(kPlatzZumOeffnen));
    return QString::fromUtf8("ist zu wenig Platz frei: %1 KB, das Programm braucht mindestens %2 KB")
        .arg(fpKB(frei), fpKB(kPlatzZumOeffnen));
}

} // namespace

void setzePlatzAbfrage(TPlatzAbfrage abfrage) { fpAbfrage() = std::move(abfrage); }

std::int64_t freierPlatz(const QString& pfad)
{
    if (const TPlatzAbfrage& a = fpAbfrage())
        return a(pfad);
    struct statvfs st {};
    if (pfad.isEmpty() || ::statvfs(QFile::encodeName(pfad).constData(), &st) != 0)
        return -1;
    return freierPlatzAusAntwort(st.f_blocks, st.f_bfree, st.f_bavail, st.f_frsize ? st.f_frsize : st.f_bsize,
                                 ::geteuid() == 0);
}

std::int64_t freierPlatzAusAntwort(std::uint64_t bloecke, std::uint64_t freieBloecke,
                                   std::uint64_t verfuegbareBloecke, std::uint64_t blockGroesse, bool root)
{
    // A file system of no size cannot be full: it does not say. Taking its
    // zeros for a full disk would refuse a disk that works.
    if (bloecke == 0 || blockGroesse == 0)
        return -1;
    const std::uint64_t frei = root ? freieBloecke : verfuegbareBloecke;
    // More than any disk holds (a broken answer) counts as unknown too,
    // rather than as a product that overflows.
    if (frei > std::uint64_t(std::numeric_limits<std::int64_t>::max()) / blockGroesse)
        return -1;
    return std::int64_t(frei * blockGroesse);
}

QString platzMeldungBeimStart(const QString& ordner, std::int64_t frei)
{
    if (frei < 0 || frei >= kPlatzZumOeffnen)
        return {};
    return QString::fromUtf8("Auf dem Datenträger des Datenordners \"%1\" %2.")
               .arg(QDir::toNativeSeparators(QDir::cleanPath(ordner)), fpWasFreiIst(frei))
           + QStringLiteral("\r\n\r\n")
           + QString::fromUtf8("Das Programm wird beendet; es hat nichts geschrieben. Schaffen Sie Platz und "
                               "starten Sie Melvok neu.");
}

QString platzMeldungBeimOeffnen(const QString& datei, std::int64_t frei)
{
    if (frei < 0 || frei >= kPlatzZumOeffnen)
        return {};
    return QString::fromUtf8("Die Datenbankdatei \"%1\" kann nicht geöffnet werden: auf ihrem Datenträger %2.")
               .arg(QDir::toNativeSeparators(datei), fpWasFreiIst(frei))
           + QStringLiteral("\r\n\r\n") + QString::fromUtf8("Schaffen Sie Platz und starten Sie Melvok neu.");
}

} // namespace melvok
