#include "storage/sqlite/freierplatz.h"

#include <QDir>
#include <QFile>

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

} // namespace

void setzePlatzAbfrage(TPlatzAbfrage abfrage) { fpAbfrage() = std::move(abfrage); }

std::int64_t freierPlatz(const QString& pfad)
{
    if (const TPlatzAbfrage& a = fpAbfrage())
        return a(pfad);
    struct statvfs st {};
    if (pfad.isEmpty() || ::statvfs(QFile::encodeName(pfad).constData(), &st) != 0)
        return -1;
    const auto bloecke = ::geteuid() == 0 ? st.f_bfree : st.f_bavail;
    return std::int64_t(bloecke) * std::int64_t(st.f_frsize ? st.f_frsize : st.f_bsize);
}

QString platzMeldungBeimStart(const QString& ordner, std::int64_t frei)
{
    if (frei < 0 || frei >= kPlatzZumOeffnen)
        return {};
    return QString::fromUtf8("Auf dem Datenträger des Datenordners \"%1\" ist kein Platz mehr frei (%2 KB).")
               .arg(QDir::toNativeSeparators(QDir::cleanPath(ordner)), fpKB(frei))
           + QStringLiteral("\r\n\r\n")
           + QString::fromUtf8("Das Programm wird beendet; es hat nichts geschrieben. Schaffen Sie Platz (das "
                               "Programm braucht mindestens %1 KB) und starten Sie Melvok neu.")
                 .arg(fpKB(kPlatzZumOeffnen));
}

QString platzMeldungBeimOeffnen(const QString& datei, std::int64_t frei)
{
    if (frei < 0 || frei >= kPlatzZumOeffnen)
        return {};
    return QString::fromUtf8("Die Datenbankdatei \"%1\" kann nicht geöffnet werden: auf ihrem Datenträger ist kein "
                             "Platz mehr frei (%2 KB).")
               .arg(QDir::toNativeSeparators(datei), fpKB(frei))
           + QStringLiteral("\r\n\r\n")
           + QString::fromUtf8("Schaffen Sie Platz (mindestens %1 KB) und starten Sie Melvok neu.")
                 .arg(fpKB(kPlatzZumOeffnen));
}

} // namespace melvok
