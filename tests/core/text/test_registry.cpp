// Registry strings: the two stores, the product keys and the release
// fallback.
#include "core/text/hpstrings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace melvok;

namespace {

// Checks reading and writing of registry-style settings that live in two INI files, one for the
// user and one for the machine. Reads prefer the user store and turn to the machine store when the
// user's text is empty or absent; writes go to the machine store when the user store cannot be
// written. On top of that, a product code and release are turned into a key path, with a fallback
// to the release before. Both stores are placed in a temporary folder before each test, so no real
// settings are touched and no test sees another's values.
class RegistryStrings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        strings.setRegistryOrdner(dir.filePath(QStringLiteral("user")),
                                  dir.filePath(QStringLiteral("machine")));
    }
    // Writes one text straight into one store, as another program would.
    void put(bool machine, const QString& group, const QString& name, const QVariant& v)
    {
        // The settings object is local, so its destructor writes the file out before the code
        // under test reads it.
        QSettings s(machine ? strings.registryDateiMaschine() : strings.registryDateiBenutzer(),
                    QSettings::IniFormat);
        s.setValue(group + QLatin1Char('/') + name, v);
    }

    // Declared before strings, so it is destroyed after it and the folder outlives the object that
    // uses it.
    QTemporaryDir dir;
    ToStrings strings;
};

TEST_F(RegistryStrings, UserStoreBeatsMachineStore)
{
    struct Case {
        const char* label;
        const char* user;    // nullptr: key absent in the user store
        const char* machine; // nullptr: key absent in the machine store
        bool found;
        const char* result;
    };
    const Case cases[] = {
        {"both set: user wins", "/home/a/", "/srv/b/", true, "/home/a/"},
        {"user empty, machine set", "", "/srv/b/", true, "/srv/b/"},
        {"only machine", nullptr, "/srv/b/", true, "/srv/b/"},
        {"only user", "/home/a/", nullptr, true, "/home/a/"},
        {"user empty, no machine key: keeps the empty read", "", nullptr, false, ""},
        {"neither: result keeps its old content", nullptr, nullptr, false, "old"},
    };
    // Raised once per row while building the key; the group line then reuses the same number, so
    // Software\Test\K1 and Software/Test/K1 name the same place.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case under its own key so the cases do not see each other.
        const QString key = QStringLiteral("Software\\Test\\K%1").arg(++n);
        const QString group = QStringLiteral("Software/Test/K%1").arg(n);
        // A null pointer writes nothing, while "" writes an empty value; the table relies on that
        // difference.
        if (c.user)
            put(false, group, QStringLiteral("Datenverzeichnis"), QString::fromUtf8(c.user));
        if (c.machine)
            put(true, group, QStringLiteral("Datenverzeichnis"), QString::fromUtf8(c.machine));
        // An empty text alone would leave no key behind; a second value
        // keeps the key present, as an opened-but-empty registry key is.
        if (c.user)
            put(false, group, QStringLiteral("Anderes"), QStringLiteral("x"));
        // The starting text shows whether a failed read left the result alone ("old") or replaced
        // it with an empty text.
        QString result = QStringLiteral("old");
        EXPECT_EQ(strings.LeseRegistryStringPrim(key, QStringLiteral("Datenverzeichnis"), result),
                  c.found);
        EXPECT_EQ(result, QString::fromUtf8(c.result));
    }
}

TEST_F(RegistryStrings, ReleaseFallbackByProduct)
{
    struct Case {
        const char* label;
        const char* prog;
        const char* writeRelease; // where the value is stored
        const char* askRelease;
        std::uint8_t code;
    };
    // Code 1 means the asked release had the value, 2 the one before it, 0 neither. Asking 6 with
    // the value under 5 misses at 6, then hits at 6 - 1 = 5 and gives 2; a value under 4 is never
    // reached. Both "abc" and "5,1" find the value under -1 as the fallback, which fits a release
    // of 0 less one.
    const Case cases[] = {
        {"current release", "XV", "6", "6", 1},
        {"previous release found", "XV", "5", "6", 2},
        {"two releases back is not searched", "XV", "4", "6", 0},
        {"label product", "QY", "5", "6", 2},
        {"atlas product", "QE", "6", "6", 1},
        {"not a number reads as release -1", "XV", "-1", "abc", 2},
        {"a comma makes the release 0, fallback -1", "XV", "-1", "5,1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // New folders for each row: the first row's value under XV release 6 would otherwise
        // answer the second row with code 1 instead of 2.
        QTemporaryDir fresh;
        strings.setRegistryOrdner(fresh.filePath(QStringLiteral("u")),
                                  fresh.filePath(QStringLiteral("m")));
        ASSERT_TRUE(strings.SchreibeRegistryString(QString::fromUtf8(c.prog),
                                                   QString::fromUtf8(c.writeRelease),
                                                   QStringLiteral("Datenverzeichnis"),
                                                   QStringLiteral("/data/"), 0));
        QString result;
        EXPECT_EQ(strings.LeseRegistryString(QString::fromUtf8(c.prog),
                                             QString::fromUtf8(c.askRelease),
                                             QStringLiteral("Datenverzeichnis"), result),
                  c.code);
        if (c.code) {
            EXPECT_EQ(result, QStringLiteral("/data/"));
        }
    }
}

TEST_F(RegistryStrings, ProductKeysAndPlainKeyPaths)
{
    ASSERT_TRUE(strings.SchreibeRegistryString(QStringLiteral("XV"), QStringLiteral("6"),
                                               QStringLiteral("Liste"), QStringLiteral("1,2,3,4"),
                                               0));
    // Reads the file directly, so the path behind XV is checked without the reader's own mapping.
    // The commas matter too: an INI value with bare commas comes back from QSettings as a list,
    // whose toString is empty.
    QSettings s(strings.registryDateiBenutzer(), QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("Software/Ostrel/Orvalis/6/Liste")).toString(),
              QStringLiteral("1,2,3,4"));

    // Another prog is the key path itself: no release and no fallback.
    const QString ie = QStringLiteral("Software\\Microsoft\\Internet Explorer");
    ASSERT_TRUE(strings.SchreibeRegistryString(ie, QStringLiteral("9"),
                                               QStringLiteral("svcVersion"),
                                               QStringLiteral("11.0"), 0));
    QString result;
    // Written with release 9 and asked with 7, yet the code is 1, because the release plays no
    // part in a plain key path.
    EXPECT_EQ(strings.LeseRegistryString(ie, QStringLiteral("7"), QStringLiteral("svcVersion"),
                                         result),
              1);
    EXPECT_EQ(result, QStringLiteral("11.0"));
    EXPECT_EQ(strings.LeseRegistryString(ie, QString(), QStringLiteral("Version"), result), 0);
}

TEST_F(RegistryStrings, NumberOrTextByIwert)
{
    const QString key = QStringLiteral("Software\\Ostrel\\Orvalis\\6");
    ASSERT_TRUE(strings.SchreibeRegistryStringPrim(key, QStringLiteral("A"),
                                                   QStringLiteral("text"), 0));
    // A last argument other than 0 stores that number and drops the text; 0 stores the text.
    ASSERT_TRUE(strings.SchreibeRegistryStringPrim(key, QStringLiteral("B"),
                                                   QStringLiteral("ignored"), 3));
    QString text;
    EXPECT_TRUE(strings.LeseRegistryStringPrim(key, QStringLiteral("A"), text));
    EXPECT_EQ(text, QStringLiteral("text"));

    std::int32_t zahl = 0;
    EXPECT_TRUE(strings.LeseRegistryZahl(key, QStringLiteral("B"), zahl));
    EXPECT_EQ(zahl, 3);
    // A number value is no text: the text reader finds nothing, and no
    // exception reaches the caller.
    text = QStringLiteral("old");
    // Here the result is emptied, unlike a read where the key is missing from both stores, which
    // keeps the old content.
    EXPECT_FALSE(strings.LeseRegistryStringPrim(key, QStringLiteral("B"), text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(strings.LeseRegistryZahl(key, QStringLiteral("A"), zahl));

    // A text is read up to its first NUL; texts that look special survive.
    const QString odd = QStringLiteral("@ByteArray(3)");
    // The name holds both slash and backslash, which QSettings takes as group separators, and the
    // value looks like its own notation for byte arrays. Writer and reader must therefore escape
    // both in the same way.
    ASSERT_TRUE(strings.SchreibeRegistryStringPrim(key, QStringLiteral("C/D\\E"), odd, 0));
    EXPECT_TRUE(strings.LeseRegistryStringPrim(key, QStringLiteral("C/D\\E"), text));
    EXPECT_EQ(text, odd);
    ASSERT_TRUE(strings.SchreibeRegistryStringPrim(key, QStringLiteral("N"),
                                                   QStringLiteral("ab") + QChar(0)
                                                       + QStringLiteral("cd"),
                                                   0));
    EXPECT_TRUE(strings.LeseRegistryStringPrim(key, QStringLiteral("N"), text));
    EXPECT_EQ(text, QStringLiteral("ab"));
}

TEST_F(RegistryStrings, WriteFallsBackToMachineStoreAndFailsWhenNeitherWorks)
{
    // A user store that cannot be written (its folder is a file).
    QFile blocker(dir.filePath(QStringLiteral("blocked")));
    // Opening for writing creates an ordinary file, and no settings file can be created beneath a
    // path that is not a folder.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    strings.setRegistryOrdner(dir.filePath(QStringLiteral("blocked")),
                              dir.filePath(QStringLiteral("machine")));
    const QString key = QStringLiteral("Software\\Test");
    EXPECT_TRUE(strings.SchreibeRegistryStringPrim(key, QStringLiteral("V"),
                                                   QStringLiteral("m"), 0));
    QString text;
    // The read succeeds because the user store holds nothing, so the lookup goes on to the machine
    // store where the write landed.
    EXPECT_TRUE(strings.LeseRegistryStringPrim(key, QStringLiteral("V"), text));
    EXPECT_EQ(text, QStringLiteral("m"));

    // With both stores blocked there is nowhere left to write, and the caller must learn it from
    // the return value.
    strings.setRegistryOrdner(dir.filePath(QStringLiteral("blocked")),
                              dir.filePath(QStringLiteral("blocked")));
    EXPECT_FALSE(strings.SchreibeRegistryStringPrim(key, QStringLiteral("V"),
                                                    QStringLiteral("x"), 0));
}

} // namespace
