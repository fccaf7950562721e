// Folder finder: the look-up of named folders and the data-folder search.
#include "aufzeichnendedialoge.h"
#include "core/hooks.h"
#include "core/services/files/verzeichnisse.h"
#include "core/text/hpstrings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace melvok;

namespace {

class FolderFinder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        installSetupsView(&setups);
        dialogs.weiterAntwort = true;
        installUserDialogs(&dialogs);
        oldPrefix = isamPathPrefix();
        setIsamPathPrefix(QStringLiteral("/work/"));
        strings.setRegistryOrdner(tmp.filePath(QStringLiteral("reg-user")),
                                  tmp.filePath(QStringLiteral("reg-machine")));
        oldStrings = oStrings;
        oStrings = &strings;
        finder.setDokumenteOrdner(tmp.filePath(QStringLiteral("docs")));
    }
    void TearDown() override
    {
        oStrings = oldStrings;
        setIsamPathPrefix(oldPrefix);
        installUserDialogs(nullptr);
        installSetupsView(nullptr);
        for (const auto& a : dialogs.aufrufeVon({QStringLiteral("hpWeiter")})) {
            EXPECT_EQ(a.caption, QStringLiteral("ORVALIS"));
            EXPECT_EQ(a.ueberschrift, QStringLiteral("Datenbank nicht gefunden"));
            EXPECT_FALSE(a.schalter);
        }
        for (const auto& a : dialogs.aufrufeVon({QStringLiteral("selectDirectory")}))
            EXPECT_EQ(a.caption, QString::fromUtf8("Ordner wählen:"));
    }
    // The texts of the continue messages.
    QStringList weiter() const { return dialogs.texteVon(QStringLiteral("hpWeiter")); }
    // A folder below the temporary one, with a trailing separator.
    QString folder(const QString& rel)
    {
        const QString p = tmp.filePath(rel);
        QDir().mkpath(p);
        return p + QLatin1Char('/');
    }
    void touch(const QString& path, const QByteArray& content = {})
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QTemporaryDir tmp;
    SetupsView setups;
    testsupport::AufzeichnendeDialoge dialogs;
    ToStrings strings;
    ToStrings* oldStrings = nullptr;
    QString oldPrefix;
    ToVerzeichnisse finder;
};

TEST_F(FolderFinder, KeyTablesFollowTheEnumeration)
{
    EXPECT_EQ(ToVerzeichnisse::KennungD(eVerzeichnisNichts), QString());
    EXPECT_EQ(ToVerzeichnisse::KennungD(eVerzeichnisDaten), QStringLiteral("DirDaten"));
    EXPECT_EQ(ToVerzeichnisse::KennungE(eVerzeichnisDaten), QStringLiteral("DirData"));
    EXPECT_EQ(ToVerzeichnisse::KennungD(eVerzeichnisCallbook10), QStringLiteral("Callbook10"));
    EXPECT_EQ(ToVerzeichnisse::KennungD(eVerzeichnisHTMLDruck2), QStringLiteral("htmldruck  2"));
    EXPECT_EQ(ToVerzeichnisse::KennungD(eVerzeichnisL10), QStringLiteral("L10"));
    EXPECT_EQ(ToVerzeichnisse::KennungD(eVerzeichnisExternADIF6), QStringLiteral("ExternADIF6"));
    EXPECT_EQ(ToVerzeichnisse::KennungE(eVerzeichnisDatensicherungAuto), QStringLiteral("DirBackupA"));
    EXPECT_EQ(static_cast<int>(eVerzeichnisDatensicherungAuto), 65);
}

TEST_F(FolderFinder, FindePrimCases)
{
    const QString daten = folder(QStringLiteral("Q"));
    setups.setOrvalisPfadDaten(daten);
    touch(daten + QStringLiteral("XVVerzeichnisse.dat"),
          "DirDaten:Daten\\\r\n"
          "DirTemp:D:\\Tmp\\\r\n"
          "DirExport:/srv/export/\r\n"
          "DirWAV:Wav/\r\n"
          "DirEtc:Etc/\n"
          "DirLogbook:Log/\n"
          "DirImport:HotImport\\\n"
          "L3:Station\n"
          "Callbook2:Cb2/\n"
          "DirBackup:a@b\n"
          "WebDBx:web/\n"
          "DirHilfe: Hilfe mit Blank/\n"
          "DirHilfe:zweite Zeile/\n");

    // Before the file is loaded nothing is found: the incoming value stays
    // (and is completed).
    QString v = QStringLiteral("Vorher/");
    EXPECT_TRUE(finder.Finde(eVerzeichnisDaten, v));
    EXPECT_EQ(v, daten + QStringLiteral("Vorher/"));

    ASSERT_TRUE(finder.InitExtern());
    struct Case {
        const char* label;
        const char* d;
        const char* e;
        const char* incoming;
        QString expected;
    };
    const Case cases[] = {
        {"relative: data folder in front", "DirDaten", "DirData", "", daten + "Daten\\"},
        {"drive letter is absolute", "DirTemp", "", "", "D:\\Tmp\\"},
        {"leading slash is absolute", "DirExport", "", "", "/srv/export/"},
        {"sound folder: working folder in front", "DirWAV", "", "", "/work/Wav/"},
        {"misc folder: working folder in front", "DirEtc", "", "", "/work/Etc/"},
        {"only the English line exists", "DirLogbuch", "DirLogbook", "", daten + "Log/"},
        {"import fix-up", "DirImport", "", "", daten + "Import\\"},
        {"hot import without a line", "DirHotImport", "", "", daten + "HotImport/"},
        {"hot import from 'Import'", "DirHotImport", "", "Import\\", daten + "HotImport\\"},
        {"list entry unchanged", "L3", "", "", "Station"},
        {"key prefix does not match the longer key", "Callbook", "", "", ""},
        {"longer key has its own line", "Callbook2", "", "", daten + "Cb2/"},
        {"at sign: unchanged", "DirBackup", "", "", "a@b"},
        {"web entry unchanged", "WebDBx", "", "", "web/"},
        {"no trimming, first line wins", "DirHilfe", "DirHelp", "", daten + " Hilfe mit Blank/"},
        {"no line: incoming absolute value kept", "DirStatistik", "DirStatistics", "/keep/",
         "/keep/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QString result = QString::fromUtf8(c.incoming);
        EXPECT_TRUE(finder.FindePrim(QString::fromUtf8(c.d), QString::fromUtf8(c.e), result));
        EXPECT_EQ(result, c.expected);
    }

    finder.EntferneExtern();
    EXPECT_FALSE(finder.DatVerzeichnisse);
    v.clear();
    finder.Finde(eVerzeichnisTemp, v);
    EXPECT_TRUE(v.isEmpty());
}

TEST_F(FolderFinder, InitExternPrefersTheGermanFile)
{
    const QString daten = folder(QStringLiteral("D"));
    setups.setOrvalisPfadDaten(daten);
    EXPECT_FALSE(finder.InitExtern());
    EXPECT_FALSE(finder.DatVerzeichnisse);

    touch(daten + QStringLiteral("XVFolder.dat"), "DirData:English/\n");
    ASSERT_TRUE(finder.InitExtern());
    QString v;
    finder.Finde(eVerzeichnisDaten, v);
    EXPECT_EQ(v, daten + QStringLiteral("English/"));

    // Windows-1252 text of an older program is read as such.
    touch(daten + QStringLiteral("XVVerzeichnisse.dat"), "DirDaten:M\xFCller/\n");
    ASSERT_TRUE(finder.InitExtern());
    finder.Finde(eVerzeichnisDaten, v);
    EXPECT_EQ(v, daten + QStringLiteral("Müller/"));
}

TEST_F(FolderFinder, DataFolderSearchOrder)
{
    const QString prog = folder(QStringLiteral("prog"));
    const QString progOhneTrenner = prog.chopped(1);

    // The settings answer at once when asked without a release.
    setups.setOrvalisPfadDaten(QStringLiteral("/from/settings/"));
    EXPECT_EQ(finder.GetOrvalisPfadDaten(progOhneTrenner, QString()),
              QStringLiteral("/from/settings/"));
    setups.setOrvalisPfadDaten(QString());

    // Stored value of release 4 found through the fallback from 5.
    const QString regDaten = folder(QStringLiteral("regdata"));
    touch(regDaten + QStringLiteral("XVVerzeichnisse.dat"));
    ASSERT_TRUE(strings.SchreibeRegistryString(QStringLiteral("XV"), QStringLiteral("4"),
                                               QStringLiteral("Datenverzeichnis"),
                                               regDaten.chopped(1), 0));
    EXPECT_EQ(finder.GetOrvalisPfadDaten(progOhneTrenner, QStringLiteral("5")), regDaten);
    // A program folder of release 4 skips the stored value; the documents
    // folder is next.
    const QString docs5 = folder(QStringLiteral("docs/Orvalis 5"));
    touch(docs5 + QStringLiteral("XVVerzeichnisse.dat"));
    const QString prog4 = folder(QStringLiteral("Orvalis 4"));
    EXPECT_EQ(finder.GetOrvalisPfadDaten(prog4, QStringLiteral("5")), docs5);

    // Release 4: the stored value no longer holds the data; the documents
    // folder written with two blanks does.
    QFile::remove(regDaten + QStringLiteral("XVVerzeichnisse.dat"));
    const QString docs4 = folder(QStringLiteral("docs/Orvalis  4"));
    touch(docs4 + QStringLiteral("XVVerzeichnisse.dat"));
    EXPECT_EQ(finder.GetOrvalisPfadDaten(prog4, QStringLiteral("4")), docs4);

    // The program folder itself holds the data: found first.
    touch(prog + QStringLiteral("XVVerzeichnisse.dat"));
    EXPECT_EQ(finder.GetOrvalisPfadDaten(progOhneTrenner, QStringLiteral("5")), prog);
    // Without a release the folder found goes to the settings.
    EXPECT_EQ(finder.GetOrvalisPfadDaten(progOhneTrenner, QString()), prog);
    EXPECT_EQ(setups.orvalisPfadDaten(), prog);
    EXPECT_TRUE(weiter().isEmpty());
}

TEST_F(FolderFinder, EnglishMarkerSkipsTheGermanPlaces)
{
    const QString prog = folder(QStringLiteral("prog"));
    touch(prog + QStringLiteral("xv_e.txt"));
    touch(prog + QStringLiteral("XVVerzeichnisse.dat"));
    touch(folder(QStringLiteral("docs/Orvalis 5")) + QStringLiteral("XVVerzeichnisse.dat"));

    // Neither the German file in the program folder nor the documents
    // folder counts: the user is asked, cancels, and gets the error.
    const QString r = finder.GetOrvalisPfadDaten(prog, QStringLiteral("5"));
    EXPECT_EQ(dialogs.ordnerDialoge, 1);
    ASSERT_EQ(dialogs.fehler.size(), 1);
    EXPECT_EQ(r, tmp.filePath(QStringLiteral("docs")) + QLatin1Char('/'));

    touch(prog + QStringLiteral("XVFolder.dat"));
    EXPECT_EQ(finder.GetOrvalisPfadDaten(prog, QStringLiteral("5")), prog);
    EXPECT_EQ(dialogs.ordnerDialoge, 1);
}

TEST_F(FolderFinder, AskingTheUser)
{
    const QString prog = folder(QStringLiteral("prog"));
    // Cancelled: the continue message, the error, nothing stored.
    QString r = finder.GetOrvalisPfadDaten(prog, QString());
    ASSERT_EQ(weiter().size(), 1);
    EXPECT_EQ(weiter().first(),
              QStringLiteral("Beim Start des Programms wurde die Datenbank nicht in folgendem "
                             "Ordner gefunden: \"/work/\".) Geben Sie im folgenden Dialog an, wo "
                             "sich die Daten des Programms befinden. (Standort der Datei "
                             "XVVerzeichnisse.dat)"));
    const QString docs = tmp.filePath(QStringLiteral("docs")) + QLatin1Char('/');
    EXPECT_EQ(r, docs);
    ASSERT_EQ(dialogs.fehler.size(), 1);
    EXPECT_EQ(dialogs.fehler.first(),
              QStringLiteral("Datei \"") + docs + QStringLiteral("XVVerzeichnisse.dat\" nicht gefunden!"));
    EXPECT_TRUE(setups.orvalisPfadDaten().isEmpty());

    // A chosen folder without the folder file: the error again.
    dialogs.ordnerWahl = folder(QStringLiteral("empty")).chopped(1);
    finder.GetOrvalisPfadDaten(prog, QString());
    EXPECT_EQ(dialogs.fehler.size(), 2);
    EXPECT_TRUE(setups.orvalisPfadDaten().isEmpty());

    // A good folder: kept in the settings and stored for release 6.
    const QString good = folder(QStringLiteral("good"));
    touch(good + QStringLiteral("XVVerzeichnisse.dat"));
    dialogs.ordnerWahl = good.chopped(1);
    r = finder.GetOrvalisPfadDaten(prog, QString());
    EXPECT_EQ(r, good);
    EXPECT_EQ(dialogs.fehler.size(), 2);
    EXPECT_EQ(setups.orvalisPfadDaten(), good);
    QString stored;
    EXPECT_EQ(strings.LeseRegistryString(QStringLiteral("XV"), QStringLiteral("6"),
                                         QStringLiteral("Datenverzeichnis"), stored),
              1);
    EXPECT_EQ(stored, good);
}

} // namespace
