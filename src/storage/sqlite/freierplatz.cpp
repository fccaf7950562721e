#include "storage/sqlite/freierplatz.h"

#include <QDir>
#include <QFile>

#include <algorithm>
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

TPlatzAbfrage& fpDateienAbfrage()
{
    static TPlatzAbfrage abfrage;
    return abfrage;
}

QString fpKB(std::int64_t bytes) { return QString::number(bytes / 1024); }

bool fpZuWenig(std::int64_t frei, std::int64_t braucht) { return frei >= 0 && frei < braucht; }

// What is free against what is needed, both figures named: "kein Platz
// mehr frei" only where nothing is left to name; what the need beyond
// opening the databases is for, where there is such a need.
QString fpWasFreiIst(std::int64_t frei, const TPlatzZusatz& zusatz = {})
{
    const std::int64_t braucht = kPlatzZumOeffnen + std::max<std::int64_t>(zusatz.bytes, 0);
    QString text = frei < 1024
                       ? QString::fromUtf8("ist kein Platz mehr frei (0 KB); das Programm braucht mindestens %1 KB")
                             .arg(fpKB(braucht))
                       : QString::fromUtf8("ist zu wenig Platz frei: %1 KB, das Programm braucht mindestens %2 KB")
                             .arg(fpKB(frei), fpKB(braucht));
    if (zusatz.bytes > 0)
        text += QString::fromUtf8(", davon %1 KB für %2").arg(fpKB(zusatz.bytes), zusatz.wofuer);
    return text;
}

// The same for the file system's entries: no new file can be made, or
// fewer than braucht.
QString fpWelcheDateien(std::int64_t frei, std::int64_t braucht, const QString& wer)
{
    if (frei <= 0)
        return QString::fromUtf8("können keine neuen Dateien mehr angelegt werden (kein Dateieintrag mehr frei; %1 "
                                 "legt bis zu %2 neue Dateien an)")
            .arg(wer)
            .arg(braucht);
    return QString::fromUtf8("können nicht genug neue Dateien angelegt werden (nur %1 frei; %2 legt bis zu %3 neue "
                             "Dateien an)")
        .arg(frei == 1 ? QString::fromUtf8("ein Dateieintrag") : QString::fromUtf8("%1 Dateieinträge").arg(frei))
        .arg(wer)
        .arg(braucht);
}

QString fpWasTun(bool dateienFehlen)
{
    return dateienFehlen ? QString::fromUtf8("Schaffen Sie Platz: löschen Sie nicht mehr benötigte Dateien auf "
                                             "diesem Datenträger, und starten Sie Melvok neu.")
                         : QString::fromUtf8("Schaffen Sie Platz und starten Sie Melvok neu.");
}

// One answer of statvfs for pfad; false when there is none.
bool fpAntwort(const QString& pfad, struct statvfs& st)
{
    return !pfad.isEmpty() && ::statvfs(QFile::encodeName(pfad).constData(), &st) == 0;
}

} // namespace

void setzePlatzAbfrage(TPlatzAbfrage abfrage) { fpAbfrage() = std::move(abfrage); }
void setzeDateienAbfrage(TPlatzAbfrage abfrage) { fpDateienAbfrage() = std::move(abfrage); }

std::int64_t freierPlatz(const QString& pfad)
{
    if (const TPlatzAbfrage& a = fpAbfrage())
        return a(pfad);
    struct statvfs st {};
    if (!fpAntwort(pfad, st))
        return -1;
    return freierPlatzAusAntwort(st.f_blocks, st.f_bfree, st.f_bavail, st.f_frsize ? st.f_frsize : st.f_bsize,
                                 ::geteuid() == 0);
}

std::int64_t freieDateien(const QString& pfad)
{
    if (const TPlatzAbfrage& a = fpDateienAbfrage())
        return a(pfad);
    struct statvfs st {};
    if (!fpAntwort(pfad, st))
        return -1;
    return freieDateienAusAntwort(st.f_files, st.f_ffree, st.f_favail, ::geteuid() == 0);
}

std::int64_t freieDateienAusAntwort(std::uint64_t dateien, std::uint64_t freie, std::uint64_t verfuegbare, bool root)
{
    // No entries in all: the file system makes them as needed (or does not
    // say). Taken for none free, it would refuse a disk that works.
    if (dateien == 0)
        return -1;
    const std::uint64_t frei = root ? freie : verfuegbare;
    if (frei > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return -1;
    return std::int64_t(frei);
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

QString platzMeldungBeimStart(const QString& ordner, std::int64_t frei, std::int64_t freieDateien,
                              const TPlatzZusatz& zusatz)
{
    const bool platzFehlt = fpZuWenig(frei, kPlatzZumOeffnen + std::max<std::int64_t>(zusatz.bytes, 0));
    const bool dateienFehlen = fpZuWenig(freieDateien, kDateienZumOeffnen);
    if (!platzFehlt && !dateienFehlen)
        return {};
    const QString dateien = fpWelcheDateien(freieDateien, kDateienZumOeffnen, QStringLiteral("das Programm"));
    QString text = QString::fromUtf8("Auf dem Datenträger des Datenordners \"%1\" ")
                       .arg(QDir::toNativeSeparators(QDir::cleanPath(ordner)));
    if (platzFehlt)
        text += fpWasFreiIst(frei, zusatz) + (dateienFehlen ? QStringLiteral("; auch ") + dateien : QString());
    else
        text += dateien;
    return text + QStringLiteral(".\r\n\r\n")
           + QString::fromUtf8("Das Programm wird beendet; es hat nichts geschrieben. ") + fpWasTun(dateienFehlen);
}

QString platzMeldungBeimOeffnen(const QString& datei, std::int64_t frei, std::int64_t freieDateien)
{
    const bool platzFehlt = fpZuWenig(frei, kPlatzZumOeffnen);
    const bool dateienFehlen = fpZuWenig(freieDateien, kDateienJeDatenbank);
    if (!platzFehlt && !dateienFehlen)
        return {};
    const QString dateien = fpWelcheDateien(freieDateien, kDateienJeDatenbank, QStringLiteral("eine Datenbank"));
    QString text = QString::fromUtf8("Die Datenbankdatei \"%1\" kann nicht geöffnet werden: auf ihrem Datenträger ")
                       .arg(QDir::toNativeSeparators(datei));
    if (platzFehlt)
        text += fpWasFreiIst(frei) + (dateienFehlen ? QStringLiteral("; auch ") + dateien : QString());
    else
        text += dateien;
    // An open while the program runs is tried again at the next access:
    // room is all it takes, no restart.
    return text + QStringLiteral(".\r\n\r\n")
           + (dateienFehlen ? QString::fromUtf8("Schaffen Sie Platz: löschen Sie nicht mehr benötigte Dateien auf "
                                                "diesem Datenträger. Danach öffnet Melvok die Datei beim nächsten "
                                                "Zugriff.")
                            : QString::fromUtf8("Schaffen Sie Platz auf diesem Datenträger. Danach öffnet Melvok die "
                                                "Datei beim nächsten Zugriff."));
}

} // namespace melvok
