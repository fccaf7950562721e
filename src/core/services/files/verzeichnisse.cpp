/*
 * Finds the suite's data folder and turns the named folders' keys into paths. GetOrvalisPfadDaten
 * comes first: with an empty version it puts the folder it finds into the settings, and InitExtern
 * then reads the folder file from the folder the settings name. The lines stay in
 * DatVerzeichnisse, which Finde and FindePrim search at each call, so an edited file shows only
 * after another InitExtern. The settings' data folder is the state both halves share: the search
 * fills it, and FindePrim puts it in front of relative values.
 */
#include "core/services/files/verzeichnisse.h"

#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "core/text/hpstrings.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <array>

namespace melvok {

// Starts as null, and nothing here creates the instance.
ToVerzeichnisse* oVerzeichnisse = nullptr;

namespace {

// One row of the key table, which is indexed by the enum's number: eVerzeichnisDaten is 5, and row
// 5 holds "DirDaten" and "DirData". A new folder therefore needs its enum value, its row at the
// same position and a higher enumVerzeichnisseAnzahl together; a row in the wrong place shifts the
// keys of the folders after it.
struct VerzeichnisKennung {
    const char* d;
    const char* e; // "" where the German key serves both
};

// In the order of enumVerzeichnisse.
constexpr std::array<VerzeichnisKennung, enumVerzeichnisseAnzahl> kVerzeichnisKennungen = {{
    {"", ""},
    {"Callbook", ""},
    {"Autobackup", ""},
    {"TagwellPfad", "TagwellPath"},
    {"CartovaPfad", "CartovaPath"},
    {"DirDaten", "DirData"},
    {"DirEinstellungen", "DirSettings"},
    {"DirLogbuch", "DirLogbook"},
    {"DirStatistik", "DirStatistics"},
    {"DirBackup", ""},
    {"DirHilfe", "DirHelp"},
    {"DirContest", ""},
    {"DirExport", ""},
    {"DirDiplom", "DirAward"},
    {"DirWAV", ""},
    {"DirWAV2", ""},
    {"DirTemp", ""},
    {"DirEMailQSL", ""},
    {"DirUpdate", ""},
    {"DirImport", ""},
    {"DirHotImport", ""},
    {"DirQSLFotos", "DirQSLPhotos"},
    {"DirEQSLKarten", "DirEQSLCards"},
    {"DirOPFotos", "DirOPPhotos"},
    {"DirEtc", ""},
    {"DirLotW", ""},
    {"Callbook2", ""},
    {"Callbook3", ""},
    {"Callbook4", ""},
    {"Callbook5", ""},
    {"Callbook6", ""},
    {"Callbook7", ""},
    {"Callbook8", ""},
    {"Callbook9", ""},
    {"Callbook10", ""},
    {"LotW_TQSL", ""},
    {"LEFavoriten", "LEFavorites"},
    {"LEletzterFavorit", "LELastFavorite"},
    {"exportdxccawardcsv", ""},
    {"exportdxccawardadi", ""},
    {"htmldruck  2", "htmlprint  2"},
    {"htmldruck 13", "htmlprint 13"},
    {"htmldruck 17", "htmlprint 17"},
    {"htmldruck 18", "htmlprint 18"},
    {"L1", ""},
    {"L2", ""},
    {"L3", ""},
    {"L4", ""},
    {"L5", ""},
    {"L6", ""},
    {"L7", ""},
    {"L8", ""},
    {"L9", ""},
    {"L10", ""},
    {"ExternADIF1", ""},
    {"ExternADIF2", ""},
    {"ExternADIF3", ""},
    {"ExternADIF4", ""},
    {"ExternADIF5", ""},
    {"ExternADIF6", ""},
    {"DirDatensicherungVoll", "DirBackupF"},
    {"DirDatensicherungAlleLogs", "DirBackupLA"},
    {"DirDatensicherungAktLog", "DirBackupL"},
    {"DirDatensicherungEinzelnNeu", "DirBackupEN"},
    {"DirDatensicherungEinzelnAlt", "DirBackupEA"},
    {"DirDatensicherungAuto", "DirBackupA"},
}};

// Both separators count, as stored values may be written in Windows style.
bool verzEndetMitTrenner(const QString& s)
{
    return s.endsWith(QLatin1Char('/')) || s.endsWith(QLatin1Char('\\'));
}

// The folder with a separator at its end (nothing added to an empty text).
QString verzMitTrenner(const QString& s)
{
    // An empty text stays empty on purpose: with a "/" added, "no folder" would turn into the root
    // folder.
    if (s.isEmpty() || verzEndetMitTrenner(s))
        return s;
    return s + QLatin1Char('/');
}

// The separator a value already uses; '/' when it has none.
QChar verzTrennerVon(const QString& s)
{
    // A backslash is chosen only when the value has no "/" at all: "HotImport\" gives "\", while a
    // mixed "a\b/" gives "/".
    return s.contains(QLatin1Char('\\')) && !s.contains(QLatin1Char('/')) ? QLatin1Char('\\')
                                                                          : QLatin1Char('/');
}

// "Import" + separator and the like, in the separator style of the value.
bool verzGleichOrdner(const QString& wert, const QString& ordner)
{
    // The comparison is case-sensitive and needs the separator at the end: "Import\" and "Import/"
    // both match "Import", a bare "Import" does not.
    QString w = wert;
    w.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return w == ordner + QLatin1Char('/');
}

// A colon anywhere makes the value absolute, which covers "C:\Log" and web addresses alike. Two
// leading backslashes mean a network path; a single one still counts as relative.
bool verzIstAbsolut(const QString& s)
{
    return s.contains(QLatin1Char(':')) || s.startsWith(QLatin1String("\\\\"))
           || s.startsWith(QLatin1Char('/'));
}

// The two texts are simply joined, so the folder must already end in its separator. An empty
// folder makes the name relative to the current directory.
bool verzHaeltDaten(const QString& ordnerMitTrenner, const QString& dateiname)
{
    return QFileInfo::exists(ordnerMitTrenner + dateiname);
}

// A folder file is read as UTF-8 when it is valid UTF-8, else as the
// Windows-1252 text that the suite's older programs write.
QStringList verzLeseOrdnerDatei(const QString& pfad, bool& gelesen)
{
    // Tells a file that could not be opened from an empty one, as both give an empty list.
    gelesen = false;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    gelesen = true;
    // The byte order mark goes before decoding, so that neither decoding can leave it in front of
    // the first key, where startsWith would then miss that key.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // hasError means something only after the decoder has run, which happens when its result is
    // turned into the QString above. One invalid byte, such as a lone FC for "ü", has the whole
    // file read again as Windows-1252, not just its line.
    if (utf8.hasError())
        text = fromCp1252(bytes);
    QStringList zeilen = text.split(QLatin1Char('\n'));
    for (QString& z : zeilen) {
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
    }
    // A final line break leaves an empty last item: "a\r\nb\r\n" splits into "a", "b" and "", and
    // two lines remain. Just one such item is dropped, so further blank lines at the end are kept.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

} // namespace

// The German name does double duty: InitExtern loads that file, and GetOrvalisPfadDaten takes its
// presence as proof of a data folder.
ToVerzeichnisse::ToVerzeichnisse()
    : DatXVVerzeichnisseNameD(QStringLiteral("XVVerzeichnisse.dat")),
      DatXVVerzeichnisseNameE(QStringLiteral("XVFolder.dat"))
{
}

QString ToVerzeichnisse::KennungD(enumVerzeichnisse e)
{
    const auto i = static_cast<std::size_t>(e);
    return i < kVerzeichnisKennungen.size() ? QString::fromLatin1(kVerzeichnisKennungen[i].d)
                                            : QString();
}

// An empty result, also given for a number outside the table, makes FindePrim skip the English
// search.
QString ToVerzeichnisse::KennungE(enumVerzeichnisse e)
{
    const auto i = static_cast<std::size_t>(e);
    return i < kVerzeichnisKennungen.size() ? QString::fromLatin1(kVerzeichnisKennungen[i].e)
                                            : QString();
}

QString ToVerzeichnisse::dokumenteOrdner() const
{
    if (!m_dokumente.isEmpty())
        return m_dokumente;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The old list is dropped first, so a failed reload leaves no list rather than one from another
// folder. A German file that exists but cannot be opened lets the English one have its turn. An
// empty file counts as loaded.
bool ToVerzeichnisse::InitExtern()
{
    EntferneExtern();
    const QString daten = verzMitTrenner(setupsView().orvalisPfadDaten());
    for (const QString& name : {DatXVVerzeichnisseNameD, DatXVVerzeichnisseNameE}) {
        if (!QFileInfo::exists(daten + name))
            continue;
        bool gelesen = false;
        QStringList zeilen = verzLeseOrdnerDatei(daten + name, gelesen);
        if (gelesen) {
            DatVerzeichnisse = std::make_unique<QStringList>(std::move(zeilen));
            return true;
        }
    }
    return false;
}

// Without a list FindePrim still works on the value its caller passed in.
void ToVerzeichnisse::EntferneExtern()
{
    DatVerzeichnisse.reset();
}

bool ToVerzeichnisse::Finde(enumVerzeichnisse e, QString& verzeichnis) const
{
    return FindePrim(KennungD(e), KennungE(e), verzeichnis);
}

// verzeichnis is input as well as output: what the caller puts in serves as the default and passes
// through steps 2 and 3 like a value from the file. With the data folder "/srv/xv/", the line
// "DirDaten:Daten/" gives "/srv/xv/Daten/".
bool ToVerzeichnisse::FindePrim(const QString& sKennungD, const QString& sKennungE,
                                QString& verzeichnis) const
{
    // 1. The first line of the German key, else of the English key. The
    //    colon belongs to the comparison, so "Callbook" never takes the line
    //    of "Callbook2".
    if (DatVerzeichnisse) {
        // Writes verzeichnis only on a match, and the first match wins over later duplicates. A
        // line with nothing after its colon is a match too: it empties the caller's default and
        // keeps the English key from being tried.
        auto suche = [this, &verzeichnis](const QString& kennung) {
            const QString anfang = kennung + QLatin1Char(':');
            for (const QString& zeile : *DatVerzeichnisse) {
                if (zeile.startsWith(anfang)) {
                    // Everything after the first colon is taken untrimmed, so "DirDaten:C:/Log/"
                    // gives "C:/Log/".
                    verzeichnis = zeile.mid(anfang.size());
                    return true;
                }
            }
            return false;
        };
        if (!suche(sKennungD) && !sKennungE.isEmpty())
            suche(sKennungE);
    }

    // 2. The import folders were mixed up by older releases.
    if (sKennungD == QLatin1String("DirImport")) {
        // This has to run before step 3, because the comparison knows only the short relative
        // form; a full path is left alone.
        if (verzGleichOrdner(verzeichnis, QStringLiteral("HotImport")))
            verzeichnis = QStringLiteral("Import") + verzTrennerVon(verzeichnis);
    } else if (sKennungD == QLatin1String("DirHotImport")) {
        // Only this key gets a default for an empty value, "HotImport/". The backslash form
        // "Import\HotImport\" becomes "HotImport\".
        if (verzeichnis.isEmpty() || verzGleichOrdner(verzeichnis, QStringLiteral("Import"))
            || verzGleichOrdner(verzeichnis, QStringLiteral("Import/HotImport")))
            verzeichnis = QStringLiteral("HotImport") + verzTrennerVon(verzeichnis);
    }

    // 3. A relative value is completed: the working folder for the sound
    //    and miscellaneous folders; nothing for the list, external-log and
    //    web entries and for mail-like values; the data folder otherwise.
    if (!verzeichnis.isEmpty() && !verzIstAbsolut(verzeichnis)) {
        static const QStringList ohneOrdner = [] {
            QStringList l;
            for (int i = 1; i <= 10; ++i)
                l << QStringLiteral("L%1").arg(i);
            for (int i = 1; i <= 6; ++i)
                l << QStringLiteral("ExternADIF%1").arg(i);
            return l;
        }();
        // The keys are compared whole, so DirWAV2 does not belong here and is completed with the
        // data folder.
        if (sKennungD == QLatin1String("DirWAV") || sKennungD == QLatin1String("DirEtc")) {
            verzeichnis.prepend(isamPathPrefix());
        } else if (ohneOrdner.contains(sKennungD) || sKennungD.startsWith(QLatin1String("WebDB"))
                   || verzeichnis.contains(QLatin1Char('@'))) {
            // taken as it stands
        } else {
            verzeichnis.prepend(verzMitTrenner(setupsView().orvalisPfadDaten()));
        }
    }

    ProtokollZeile(QStringLiteral("FV ") + sKennungD + QLatin1Char('/') + verzeichnis);
    return true;
}

// The steps run from the cheapest source to the question to the user, and the first hit ends the
// search. An empty version stands for the running program; "4" or "5" looks for that release's
// folder and leaves settings and stored values untouched.
QString ToVerzeichnisse::GetOrvalisPfadDaten(const QString& aprogdir, const QString& version)
{
    const QString& nameD = DatXVVerzeichnisseNameD;
    // 1. The program folder with its separator (a drive letter keeps its
    //    colon alone).
    QString progdir = aprogdir;
    if (!progdir.isEmpty() && !verzEndetMitTrenner(progdir) && !progdir.endsWith(QLatin1Char(':')))
        progdir += QLatin1Char('/');
    QString result;
    bool gefunden = false;

    // 2. The settings know it already.
    if (version.isEmpty()) {
        // A folder from the settings is returned without a look at the disk.
        result = setupsView().orvalisPfadDaten();
        if (!result.isEmpty())
            return result;
    }

    // This file in the program folder marks an English installation, for which the stored values
    // and the documents folders are passed over.
    const bool englisch = QFileInfo::exists(progdir + QStringLiteral("xv_e.txt"));

    // 3. The program folder, then the stored value of the release asked for.
    if (!englisch) {
        if (verzHaeltDaten(progdir, nameD)) {
            result = progdir;
            gefunden = true;
            ProtokollZeile(QStringLiteral("GOPD 1 ") + result);
        }
        QString wert;
        if (!gefunden && version == QLatin1String("5")
            && !progdir.contains(QLatin1String("Orvalis 4"))) {
            // A stored value counts only when the folder file really lies there, so an outdated
            // one falls through to the documents folder.
            if (oStrings
                && oStrings->LeseRegistryString(QStringLiteral("XV"), QStringLiteral("5"),
                                                QStringLiteral("Datenverzeichnis"), wert) != 0
                && !wert.isEmpty() && verzHaeltDaten(verzMitTrenner(wert), nameD)) {
                gefunden = true;
                ProtokollZeile(QStringLiteral("GOPD 2a2 ") + wert);
            } else {
                ProtokollZeile(QStringLiteral("GOPD 2b2 ") + wert);
            }
        }
        if (!gefunden && version == QLatin1String("4")) {
            if (oStrings
                && oStrings->LeseRegistryString(QStringLiteral("XV"), QStringLiteral("4"),
                                                QStringLiteral("Datenverzeichnis"), wert) != 0
                && !wert.isEmpty() && verzHaeltDaten(verzMitTrenner(wert), nameD)) {
                gefunden = true;
                ProtokollZeile(QStringLiteral("GOPD 3a ") + wert);
            } else {
                ProtokollZeile(QStringLiteral("GOPD 3b ") + wert);
            }
        }
        // result is still empty when the hit came from a stored value, which gets its separator
        // only here: "D:\Log" becomes "D:\Log/".
        if (gefunden && result.isEmpty())
            result = verzMitTrenner(wert);
    }

    if (!gefunden) {
        // 4a. The release's folder in the user's documents.
        QString dokumente = dokumenteOrdner();
        if (!englisch) {
            if (version == QLatin1String("5")) {
                // result holds a mere candidate until gefunden is true; after a miss, step 4b or
                // 4c overwrites it.
                result = verzMitTrenner(dokumente) + QStringLiteral("Orvalis 5/");
                gefunden = verzHaeltDaten(result, nameD);
                ProtokollZeile(QLatin1String(gefunden ? "GOPD 7a2 " : "GOPD 7b2 ") + dokumente
                               + QLatin1Char('/') + result);
            }
            if (!gefunden && version == QLatin1String("4")) {
                result = verzMitTrenner(dokumente) + QStringLiteral("Orvalis 4/");
                gefunden = verzHaeltDaten(result, nameD);
                ProtokollZeile(QLatin1String(gefunden ? "GOPD 9a " : "GOPD 9b ") + result);
                if (!gefunden) {
                    // An older installer wrote the folder with two blanks.
                    result = verzMitTrenner(dokumente) + QStringLiteral("Orvalis  4/");
                    gefunden = verzHaeltDaten(result, nameD);
                }
            }
        }
        // 4b. The English folder file in the program folder.
        if (!gefunden) {
            if (verzHaeltDaten(progdir, DatXVVerzeichnisseNameE)) {
                result = progdir;
                gefunden = true;
                ProtokollZeile(QStringLiteral("GOPD 1 ") + result);
            } else {
                dokumente = dokumenteOrdner();
            }
        }
        // 4c. Ask the user.
        if (!gefunden) {
            result = dokumente;
            userDialogs().hpWeiter(
                QStringLiteral("ORVALIS"), QStringLiteral("Datenbank nicht gefunden"),
                QStringLiteral("Beim Start des Programms wurde die Datenbank nicht in folgendem "
                               "Ordner gefunden: \"")
                    + isamPathPrefix()
                    + QStringLiteral("\".) Geben Sie im folgenden Dialog an, wo sich die Daten "
                                     "des Programms befinden. (Standort der Datei ")
                    + nameD + QLatin1Char(')'),
                false);
            // The dialog works on a copy, so a cancelled one cannot change result.
            QString gewaehlt = result;
            const bool bestaetigt =
                userDialogs().selectDirectory(QStringLiteral("Ordner wählen:"), gewaehlt);
            if (bestaetigt)
                result = gewaehlt;
            result = verzMitTrenner(result);
            if (result.isEmpty())
                result = QStringLiteral("/");
            if (!bestaetigt || !verzHaeltDaten(result, nameD)) {
                userDialogs().hpFehler(QStringLiteral("Datei \"") + result + nameD
                                       + QStringLiteral("\" nicht gefunden!"));
                // Leaves before anything is stored: the caller gets a folder, but neither the
                // settings nor the stored value take it over, and the next start searches again.
                return result;
            }
            if (version.isEmpty() && oStrings)
                oStrings->SchreibeRegistryString(QStringLiteral("XV"), QStringLiteral("6"),
                                                 QStringLiteral("Datenverzeichnis"), result, 0);
        }
    }

    // 5. Remember it for the rest of the suite.
    if (version.isEmpty())
        setupsView().setOrvalisPfadDaten(result);
    // Whatever arrives here was seen to hold one of the two folder files.
    return result;
}

} // namespace melvok
