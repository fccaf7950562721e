#include "core/hooks.h"
#include "core/services/programmfkt.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace melvok;

namespace h5_programmfkt_test {

class MonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.anzeige = true;
        w.sichtbar = true;
        w.uhr = [] { return QTime(9, 5, 3, 7); };
        p.setSQLMonitorSchreiber(&w);
    }
    TProgrammFkt p;
    TSQLMonitorSchreiber w;
};

// Keeps the working folder of the program start set for one test.
class ArbeitsOrdner {
public:
    ArbeitsOrdner() : m_alt(isamPathPrefix()) { setIsamPathPrefix(dir.path() + u'/'); }
    ~ArbeitsOrdner() { setIsamPathPrefix(m_alt); }
    QString pfad(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;

private:
    QString m_alt;
};

class DaSetups : public SetupsView {
public:
    bool exists() const override { return true; }
};

int posixModus(const QString& pfad)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

QByteArray leseDatei(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace h5_programmfkt_test
using namespace h5_programmfkt_test;

TEST(TProgrammFkt, WithoutMonitorTheHookDoesNothing)
{
    TProgrammFkt p;
    EXPECT_FALSE(p.SQLMonitorAktiv());
    EXPECT_FALSE(p.SQLMonitorGetSetAnzeige(true));
    p.SQLMonitor(QStringLiteral("TdbBase.Erste in"), 1); // must not crash
    EXPECT_EQ(p.CheckImagenameRechts(nullptr, QStringLiteral("bild")), QStringLiteral("bild"));
    EXPECT_EQ(p.GetImageListRechts(nullptr, 3, 0), nullptr);
}

TEST_F(MonitorTest, GetSetAnzeigeReturnsTheOldState)
{
    EXPECT_TRUE(p.SQLMonitorGetSetAnzeige(false));
    EXPECT_FALSE(w.anzeige);
    EXPECT_FALSE(p.SQLMonitorGetSetAnzeige(true));
    EXPECT_TRUE(w.anzeige);
}

TEST_F(MonitorTest, LineFormatAndNewestFirst)
{
    p.SQLMonitor(QStringLiteral("  TdbBase.Erste in  "), 0);
    p.SQLMonitor(QStringLiteral("B"), 0);
    ASSERT_EQ(w.zeilen.size(), 2);
    EXPECT_EQ(w.zeilen[1], QStringLiteral(" 9:05:03:007   TdbBase.Erste in"));
    EXPECT_EQ(w.zeilen[0], QStringLiteral(" 9:05:03:007   B"));
    EXPECT_EQ(w.schrift, QStringLiteral("Arial"));
}

TEST_F(MonitorTest, NothingIsTakenWhileHiddenOrSwitchedOff)
{
    w.sichtbar = false;
    p.SQLMonitor(QStringLiteral("A"), 1);
    w.sichtbar = true;
    w.anzeige = false;
    p.SQLMonitor(QStringLiteral("A"), 1);
    EXPECT_TRUE(w.zeilen.isEmpty());
    EXPECT_TRUE(w.einrueckung.isEmpty());
}

TEST_F(MonitorTest, IndentFollowsNestingOfLevelsOneAndTwoOnly)
{
    w.einruecken = true;
    p.SQLMonitor(QStringLiteral("A out"), 2); // empty indentation stays empty
    p.SQLMonitor(QStringLiteral("A in"), 1);
    p.SQLMonitor(QStringLiteral("T in"), 11);
    p.SQLMonitor(QStringLiteral("B"), 0);
    p.SQLMonitor(QStringLiteral("T out"), 12);
    p.SQLMonitor(QStringLiteral("A out"), 2);
    const QString ts = QStringLiteral(" 9:05:03:007   ");
    EXPECT_EQ(w.zeilen, (QStringList{ts + "A out", ts + "  T out", ts + "  B", ts + "  T in",
                                     ts + "A in", ts + "A out"}));
    EXPECT_TRUE(w.einrueckung.isEmpty());
    EXPECT_EQ(w.schrift, QStringLiteral("Courier New"));
}

TEST_F(MonitorTest, IndentModeCutsLinesAt500)
{
    const QString lang(600, u'x');
    w.einruecken = true;
    p.SQLMonitor(lang, 0);
    EXPECT_EQ(w.zeilen[0].size(), 500);
    w.einruecken = false;
    p.SQLMonitor(lang, 0);
    EXPECT_EQ(w.zeilen[0].size(), 15 + 600);
}

TEST_F(MonitorTest, CollectModeAppendsWithCrLfAndKeepsTheFont)
{
    w.sammeln = true;
    w.schrift = QStringLiteral("Tahoma");
    p.SQLMonitor(QStringLiteral("eins"), 0);
    p.SQLMonitor(QStringLiteral("zwei"), 0);
    EXPECT_TRUE(w.zeilen.isEmpty());
    EXPECT_EQ(w.gesammelt,
              QStringLiteral("\r\n 9:05:03:007   eins\r\n 9:05:03:007   zwei"));
    EXPECT_EQ(w.schrift, QStringLiteral("Tahoma"));
}

TEST_F(MonitorTest, SaveWritesTheListOwnerOnlyInCp1252WithCrLf)
{
    ArbeitsOrdner ordner;
    w.speichern = true;
    p.SQLMonitor(QStringLiteral("Köln"), 0);
    p.SQLMonitor(QStringLiteral("zwei"), 0);
    const QString pfad = ordner.pfad("SQLMonitor.txt");
    EXPECT_EQ(leseDatei(pfad), QByteArray(" 9:05:03:007   zwei\r\n 9:05:03:007   K\xF6ln\r\n"));
    EXPECT_EQ(posixModus(pfad), 0600);
    // Nothing else is left in the folder (no temporary files).
    EXPECT_EQ(QDir(ordner.dir.path()).entryList(QDir::Files), QStringList{"SQLMonitor.txt"});
}

TEST_F(MonitorTest, SaveWithoutWorkingFolderWritesNothing)
{
    const QString alt = isamPathPrefix();
    setIsamPathPrefix(QString());
    w.speichern = true;
    p.SQLMonitor(QStringLiteral("x"), 0);
    setIsamPathPrefix(alt);
    EXPECT_FALSE(QFile::exists(QStringLiteral("SQLMonitor.txt")));
    EXPECT_EQ(w.zeilen.size(), 1);
}

TEST(TraceOhneGeheimnisse, DropsSecretsAndUrlQueries)
{
    struct Fall {
        const char* ein;
        const char* aus;
    };
    const Fall faelle[] = {
        {"TWebss.ReadFile in https://example.org/dl/upd.zip?user=DL1ABC&key=9f3",
         "TWebss.ReadFile in https://example.org/dl/upd.zip"},
        {"ftp://op:geheim@host.example/pfad/datei#teil x", "ftp://host.example/pfad/datei x"},
        {"sql -update - UPDATE cfg SET Passwort='abc 1' WHERE autore=1",
         "sql -update - UPDATE cfg SET Passwort=*** WHERE autore=1"},
        {"login pwd=hunter2; weiter", "login pwd=***; weiter"},
        {"TdbBase.Erste in", "TdbBase.Erste in"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(traceOhneGeheimnisse(QString::fromUtf8(f.ein)).toStdString(), f.aus);
}

TEST_F(MonitorTest, MonitorLinesNeverShowSecrets)
{
    p.SQLMonitor(QStringLiteral("X in http://h.example/a?pass=1"), 1);
    EXPECT_EQ(w.zeilen[0], QStringLiteral(" 9:05:03:007   X in http://h.example/a"));
}

// --- File trace -----------------------------------------------------------

class ProtokollTest : public ::testing::Test {
protected:
    void SetUp() override { ProtokollStatus = 0; }
    void TearDown() override
    {
        installSetupsView(nullptr);
        ProtokollStatus = 0;
    }
    ArbeitsOrdner ordner;
    DaSetups setups;
};

TEST_F(ProtokollTest, BeforeTheSettingsExistNothingIsDecided)
{
    QFile(ordner.pfad("protokoll.dat")).open(QIODevice::WriteOnly);
    ProtokollZeile(QStringLiteral("GOPD 1"));
    EXPECT_EQ(ProtokollStatus, 0);
    EXPECT_EQ(QFile(ordner.pfad("protokoll.dat")).size(), 0);
}

TEST_F(ProtokollTest, WithoutTheFileTheTraceStaysOffAndCreatesNothing)
{
    installSetupsView(&setups);
    ProtokollZeile(QStringLiteral("GOPD 1"));
    EXPECT_EQ(ProtokollStatus, 2);
    // Creating the file later in the run does not switch it on.
    QFile(ordner.pfad("protokoll.dat")).open(QIODevice::WriteOnly);
    ProtokollZeile(QStringLiteral("FV x"));
    EXPECT_EQ(QFile(ordner.pfad("protokoll.dat")).size(), 0);
    QFile::remove(ordner.pfad("protokoll.dat"));
    ProtokollZeile(QStringLiteral("FV x"));
    EXPECT_FALSE(QFile::exists(ordner.pfad("protokoll.dat")));
}

TEST_F(ProtokollTest, AnExistingFileStartsTheRunAfreshOwnerOnly)
{
    const QString pfad = ordner.pfad("protokoll.dat");
    {
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alte Zeile\r\n");
    }
    installSetupsView(&setups);
    ProtokollZeile(QStringLiteral("GOPD 1 C:\\Daten\\"));
    ProtokollZeile(QStringLiteral("SC Köln https://x.example/p?token=1"));
    EXPECT_EQ(ProtokollStatus, 1);

    const QString inhalt = QString::fromLatin1(leseDatei(pfad));
    static const QRegularExpression form(QStringLiteral(
        R"(^ \d\d\.\d\d \d\d:\d\d:\d\d GOPD 1 C:\\Daten\\\r\n \d\d\.\d\d \d\d:\d\d:\d\d SC Köln https://x\.example/p\r\n$)"));
    EXPECT_TRUE(form.match(inhalt).hasMatch()) << inhalt.toStdString();
    EXPECT_EQ(posixModus(pfad), 0600);
}
