/*
 * Unpacks a zip archive into a folder, with limits on the number of entries, the bytes per entry
 * and the bytes in total. zipEntpacken first has the archive's directory checked in full, then
 * compares the entries with an existing target, unpacks everything into a temporary folder and
 * moves the result into place last. The list of checked entries links these steps: its paths come
 * from zipEintragPfad, and its declared sizes are held against the bytes that really come out. A
 * failing step returns false with a text in fehler, and the first failure ends the run.
 */
#include "services/network/entpacken.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace melvok {

namespace {

struct ZipEintrag {
    // Data is read by this position and not by name, so two entries with the same name each give
    // their own bytes.
    zip_uint64_t index = 0;
    QString name;     // as the archive gives it, for messages
    QString pfad;     // checked relative path, "/" between the parts
    bool ordner = false;
    // Unpacked size as the archive declares it; zipSchreibeEintrag accepts neither more nor fewer
    // bytes. 0 for a folder.
    std::int64_t groesse = 0;
};

// zip_discard closes the archive without writing anything back, which suits one opened read-only.
struct ZipArchivZu {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipDateiZu {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Goes through Qt's own file name encoding, so that std::filesystem sees the same bytes on disk as
// QFile and QDir.
std::filesystem::path zipFsPfad(const QString& s)
{
    return std::filesystem::path(QFile::encodeName(s).toStdString());
}

// The text belongs to the zip_error_t, so it is copied into a QString before zip_error_fini
// releases it.
QString zipOeffnenFehler(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

// Checks every entry from the directory alone, before any data is unpacked. On success eintraege
// holds the entries in archive order and gesamt the sum of their sizes; on failure both may be
// half filled and must not be used.
bool zipPruefeEintraege(zip_t* za, const EntpackGrenzen& g, std::vector<ZipEintrag>& eintraege,
                        std::int64_t& gesamt, QString& fehler)
{
    const zip_int64_t anzahl = zip_get_num_entries(za, 0);
    if (anzahl < 0 || anzahl > g.maxEintraege) {
        fehler = QStringLiteral("Archiv hat zu viele Einträge (%1, höchstens %2)")
                     .arg(anzahl)
                     .arg(g.maxEintraege);
        return false;
    }
    QSet<QString> dateien;
    QSet<QString> ordner;
    gesamt = 0;
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* roh = zip_get_name(za, index, ZIP_FL_ENC_GUESS);
        if (!roh) {
            fehler = QString::fromUtf8(zip_strerror(za));
            return false;
        }
        ZipEintrag e;
        e.index = index;
        e.name = QString::fromUtf8(roh);
        e.pfad = zipEintragPfad(e.name);
        if (e.pfad.isEmpty()) {
            fehler = QStringLiteral("Unzulässiger Name im Archiv: \"%1\"").arg(e.name);
            return false;
        }
        // Taken from the raw name because zipEintragPfad drops the trailing separator: "a/b/"
        // becomes "a/b".
        e.ordner = e.name.endsWith(QLatin1Char('/')) || e.name.endsWith(QLatin1Char('\\'));
        zip_uint8_t system = 0;
        zip_uint32_t attribute = 0;
        if (zip_file_get_external_attributes(za, index, 0, &system, &attribute) != 0) {
            fehler = QString::fromUtf8(zip_strerror(za));
            return false;
        }
        if (system == ZIP_OPSYS_UNIX) {
            // The upper 16 bits hold the Unix file mode. 0x81A40000 gives octal 100644, whose type
            // part is S_IFREG, a plain file. A type of 0 means that the archive recorded none, and
            // the entry passes.
            const zip_uint32_t art = (attribute >> 16) & S_IFMT;
            if (art == S_IFDIR) {
                e.ordner = true;
            } else if (art != 0 && art != S_IFREG) {
                fehler = QStringLiteral("Verknüpfung oder Sonderdatei im Archiv: \"%1\"").arg(e.name);
                return false;
            }
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            fehler = QStringLiteral("Eintrag nicht lesbar: \"%1\"").arg(e.name);
            return false;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            fehler = QStringLiteral("Verschlüsselter Eintrag: \"%1\"").arg(e.name);
            return false;
        }
        // The unsigned comparison comes before the cast to a signed size below, so a huge value
        // cannot turn negative. A folder that carries data is refused too.
        if (st.size > static_cast<zip_uint64_t>(g.maxEintragBytes) || (e.ordner && st.size != 0)) {
            fehler = QStringLiteral("Eintrag zu groß: \"%1\" (%2 Byte)").arg(e.name).arg(st.size);
            return false;
        }
        e.groesse = static_cast<std::int64_t>(st.size);
        // Tested after each addition, so the sum never grows past the limit by more than one
        // entry. With a limit of 100, sizes 60 and 50 stop at the second entry, with 110.
        gesamt += e.groesse;
        if (gesamt > g.maxGesamtBytes) {
            fehler = QStringLiteral("Archiv zu groß (mehr als %1 Byte)").arg(g.maxGesamtBytes);
            return false;
        }
        // Parent folders count as folders even when the archive does not list them: "a/b/c.txt"
        // adds "a" and "a/b" to ordner and the full path to dateien.
        const QStringList teile = e.pfad.split(QLatin1Char('/'));
        QString teilpfad;
        for (qsizetype k = 0; k + 1 < teile.size(); ++k) {
            teilpfad += (k ? QStringLiteral("/") : QString()) + teile[k];
            ordner.insert(teilpfad);
        }
        (e.ordner ? ordner : dateien).insert(e.pfad);
        eintraege.push_back(e);
    }
    // Done after the loop because the clash can come in either order: "a" as a file may stand
    // before or after "a/b.txt".
    for (const QString& d : std::as_const(dateien)) {
        if (ordner.contains(d)) {
            fehler = QStringLiteral("Name ist im Archiv Datei und Ordner zugleich: \"%1\"").arg(d);
            return false;
        }
    }
    return true;
}

// Whether the entries can go into an existing target: no symbolic link on
// their way (it would lead the files elsewhere), no file where a folder
// goes and no folder where a file goes.
bool zipZielPasst(const QString& ziel, const std::vector<ZipEintrag>& eintraege, QString& fehler)
{
    for (const ZipEintrag& e : eintraege) {
        const QStringList teile = e.pfad.split(QLatin1Char('/'));
        QString p = ziel;
        for (qsizetype k = 0; k < teile.size(); ++k) {
            p += QLatin1Char('/') + teile[k];
            const QFileInfo fi(p);
            // Asked before exists(), which follows links and would report a link with a missing
            // target as not there.
            if (fi.isSymLink()) {
                fehler = QStringLiteral("Verknüpfung im Zielordner: \"%1\"").arg(p);
                return false;
            }
            // Nothing can lie below a missing part, so the rest of this path needs no test.
            if (!fi.exists())
                break;
            // For the file "a/b.txt" the part "a" must be a folder and "b.txt" must not be one. An
            // existing file in the last place passes and is replaced by the later move.
            const bool mussOrdner = k + 1 < teile.size() || e.ordner;
            if (mussOrdner != fi.isDir()) {
                fehler = QStringLiteral("Im Zielordner steht im Weg: \"%1\"").arg(p);
                return false;
            }
        }
    }
    return true;
}

// Unpacks one file entry to datei, whose folder must exist. fertig runs on across all entries, so
// the total limit and the progress cover the whole archive. After a failure a partial file may
// remain; it lies in the caller's temporary folder and goes with it.
bool zipSchreibeEintrag(zip_t* za, const ZipEintrag& e, const QString& datei,
                        const EntpackGrenzen& g, std::int64_t& fertig, std::int64_t gesamt,
                        const EntpackFortschritt& fortschritt, QString& fehler)
{
    std::unique_ptr<zip_file_t, ZipDateiZu> quelle(zip_fopen_index(za, e.index, 0));
    if (!quelle) {
        fehler = QStringLiteral("\"%1\": %2").arg(e.name, QString::fromUtf8(zip_strerror(za)));
        return false;
    }
    QFile aus(datei);
    if (!aus.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fehler = aus.errorString();
        return false;
    }
    std::vector<char> puffer(64 * 1024);
    std::int64_t geschrieben = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(quelle.get(), puffer.data(), puffer.size());
        if (n < 0) {
            fehler = QStringLiteral("\"%1\": %2")
                         .arg(e.name, QString::fromUtf8(zip_file_strerror(quelle.get())));
            return false;
        }
        if (n == 0)
            break;
        // Counted and tested before the write, so a block that breaks a limit does not reach the
        // disk.
        geschrieben += n;
        fertig += n;
        // The archive's own sizes were checked; these are the bytes that
        // really come out.
        if (geschrieben > e.groesse || geschrieben > g.maxEintragBytes
            || fertig > g.maxGesamtBytes) {
            fehler = QStringLiteral("Eintrag größer als angegeben: \"%1\"").arg(e.name);
            return false;
        }
        if (aus.write(puffer.data(), n) != n) {
            fehler = aus.errorString();
            return false;
        }
        // Called after each written block, so an empty file gives no call. A false result cancels
        // the whole unpacking; an empty function means no reports.
        if (fortschritt && !fortschritt(fertig, gesamt, e.pfad)) {
            fehler = QStringLiteral("Abgebrochen");
            return false;
        }
    }
    if (geschrieben != e.groesse) {
        fehler = QStringLiteral("Eintrag unvollständig: \"%1\"").arg(e.name);
        return false;
    }
    // flush comes first because close ignores flush errors; the error state is then read again for
    // a failure of the close itself.
    if (!aus.flush() || (aus.close(), aus.error() != QFileDevice::NoError)) {
        fehler = aus.errorString();
        return false;
    }
    return true;
}

// A rename that replaces an existing file at nach, which QFile::rename would refuse to do.
bool zipVerschiebe(const QString& von, const QString& nach, QString& fehler)
{
    std::error_code ec;
    std::filesystem::rename(zipFsPfad(von), zipFsPfad(nach), ec);
    if (ec) {
        fehler = QStringLiteral("\"%1\": %2").arg(nach, QString::fromStdString(ec.message()));
        return false;
    }
    return true;
}

} // namespace

// Turns an archive name into a relative path with "/" between the parts, or gives an empty text
// for a name that must not be used. "a\.\b//c.txt" becomes "a/b/c.txt". A name with no real part,
// such as "./", also comes out empty and is thus refused by zipPruefeEintraege.
QString zipEintragPfad(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/')) || n.contains(QChar(0)))
        return {};
    // "C:..." is an absolute name where the archive was made.
    if (n.size() >= 2 && n[1] == QLatin1Char(':') && n[0].isLetter())
        return {};
    QStringList teile;
    for (const QString& teil : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Refused wherever it stands, even in "a/../b", which would stay inside the folder.
        if (teil == QLatin1String(".."))
            return {};
        if (teil != QLatin1String("."))
            teile << teil;
    }
    return teile.join(QLatin1Char('/'));
}

bool zipEntpacken(const QString& archiv, const QString& zielordner, const EntpackGrenzen& grenzen,
                  const EntpackFortschritt& fortschritt, QString& fehler)
{
    fehler.clear();
    if (zielordner.isEmpty()) {
        fehler = QStringLiteral("Kein Zielordner");
        return false;
    }
    // cleanPath also drops a trailing slash; with one, absolutePath() further down would give the
    // target itself instead of its parent.
    const QString ziel = QDir::cleanPath(QFileInfo(zielordner).absoluteFilePath());
    int code = 0;
    std::unique_ptr<zip_t, ZipArchivZu> za(
        zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!za) {
        fehler = QStringLiteral("Archiv nicht lesbar: %1").arg(zipOeffnenFehler(code));
        return false;
    }
    std::vector<ZipEintrag> eintraege;
    std::int64_t gesamt = 0;
    if (!zipPruefeEintraege(za.get(), grenzen, eintraege, gesamt, fehler))
        return false;

    const QFileInfo zielInfo(ziel);
    const bool zielDa = zielInfo.exists();
    if (zielDa && !zielInfo.isDir()) {
        fehler = QStringLiteral("Zielordner ist eine Datei: \"%1\"").arg(ziel);
        return false;
    }
    if (zielDa && !zipZielPasst(ziel, eintraege, fehler))
        return false;

    // The temporary folder lies on the target's file system, so the moves
    // are renames: inside the target when it exists, else beside it.
    const QString zwischenOrt = zielDa ? ziel : QFileInfo(ziel).absolutePath();
    if (!QDir().mkpath(zwischenOrt)) {
        fehler = QStringLiteral("Ordner nicht anlegbar: \"%1\"").arg(zwischenOrt);
        return false;
    }
    // Removes itself with its contents on every return from here on, so a failed or cancelled run
    // leaves no unpacked files behind in it.
    QTemporaryDir zwischen(zwischenOrt + QStringLiteral("/.entpacken-XXXXXX"));
    // Created with the ordinary permissions, unlike the temporary folder
    // itself (owner only); it becomes the target when there is none.
    const QString inhalt = zwischen.path() + QStringLiteral("/inhalt");
    if (!zwischen.isValid() || !QDir().mkdir(inhalt)) {
        fehler = QStringLiteral("Zwischenordner nicht anlegbar in \"%1\"").arg(zwischenOrt);
        return false;
    }

    std::int64_t fertig = 0;
    for (const ZipEintrag& e : eintraege) {
        const QString pfad = inhalt + QLatin1Char('/') + e.pfad;
        // Archives need not list their folders, so a file's parent folder is created here as well.
        // Of two entries with the same path the later one overwrites the earlier.
        const QString ordner = e.ordner ? pfad : QFileInfo(pfad).absolutePath();
        if (!QDir().mkpath(ordner)) {
            fehler = QStringLiteral("Ordner nicht anlegbar: \"%1\"").arg(e.name);
            return false;
        }
        if (!e.ordner
            && !zipSchreibeEintrag(za.get(), e, pfad, grenzen, fertig, gesamt, fortschritt, fehler))
            return false;
    }

    // Without an existing target a single rename puts the whole tree in place. An archive without
    // entries gives an empty folder.
    if (!zielDa)
        return zipVerschiebe(inhalt, ziel, fehler);
    QSet<QString> verschoben;
    for (const ZipEintrag& e : eintraege) {
        const QString nach = ziel + QLatin1Char('/') + e.pfad;
        if (e.ordner) {
            if (!QDir().mkpath(nach)) {
                fehler = QStringLiteral("Ordner nicht anlegbar: \"%1\"").arg(nach);
                return false;
            }
            continue;
        }
        // Both entries were unpacked to one file, which the first pass has already moved; a second
        // rename would find no source.
        if (verschoben.contains(e.pfad)) // a name that the archive holds twice
            continue;
        if (!QDir().mkpath(QFileInfo(nach).absolutePath())
            || !zipVerschiebe(inhalt + QLatin1Char('/') + e.pfad, nach, fehler)) {
            // Empty only when mkpath failed: fehler was cleared at the start, and zipVerschiebe
            // sets its own text.
            if (fehler.isEmpty())
                fehler = QStringLiteral("Ordner nicht anlegbar: \"%1\"").arg(nach);
            return false;
        }
        verschoben.insert(e.pfad);
    }
    return true;
}

} // namespace melvok
