#include "services/printing/printersys.h"
#include "services/printing/printoop.h"
#include "pdfpruefung.h"
#include "tracefang.h"

#include <QFontMetrics>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace melvok;
using namespace melvok::testhilfe;

namespace {

// Ten pixels a character: makes every break position of a line visible.
std::int32_t zehnJeZeichen(const QString& s)
{
    return std::int32_t(s.size()) * 10;
}

} // namespace

// A printer service over a made-up list of printers (fixtures stay outside
// anonymous namespaces: the tests derive from them).
class DruckerMitListe : public ::testing::Test {
protected:
    void SetUp() override
    {
        drucker.setDruckerQuelle([this] { return liste; });
    }
    void liste_setzen(const QStringList& l)
    {
        liste = l;
        drucker.setDruckerQuelle([this] { return liste; });
    }
    QStringList liste{QStringLiteral("HP LaserJet"), QStringLiteral("HP LaserJet 4000"),
                      QStringLiteral("Brother HL"), QStringLiteral("dymo LabelWriter 450")};
    TPrinterSS drucker;
};

TEST(DruckerUmbruch, LineEndsAtTheLastBreakThatFits)
{
    const struct {
        const char* text;
        int breite;
        int laenge;
    } faelle[] = {
        {"abc def", 100, 7},       // fits whole
        {"abc def ghi", 80, 8},    // the blank stays at the end of its line
        {"abc,def", 50, 4},        // after the comma
        {"abc;def", 50, 4},        // after the semicolon
        {"ab. cd", 35, 3},         // full stop before a blank
        {"abc-defgh", 60, 4},      // inner hyphen
        {"a-", 15, 1},             // a hyphen at the end is no break
        {"abcdefghij", 45, 4},     // no break: cut inside the word
        {"x", 5, 1},               // wider than the column: still one character
        {"", 50, 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TPrinterSS::ZeilenLaenge(QString::fromLatin1(f.text), f.breite, zehnJeZeichen),
                  f.laenge)
            << f.text << " in " << f.breite;
}

TEST(DruckerUmbruch, ColumnHeightCountsTheWrappedLines)
{
    QTemporaryDir dir;
    TPrinterSS d;
    d.setDruckerQuelle([] { return QStringList(); });
    d.setAusgabeDatei(dir.filePath(QStringLiteral("spalte.pdf")));
    ASSERT_TRUE(d.BegindocPrim(QStringLiteral("Spalte")));
    const std::int32_t schritt = d.textheight(QStringLiteral("X"));

    EXPECT_EQ(d.textoutbreite(0, 0, QStringLiteral("DL1ABC"), 5000, true, 0), schritt);
    EXPECT_EQ(d.textoutbreite(0, 0, QStringLiteral("DL1ABC"), 5000, true, 7), schritt + 7);
    EXPECT_EQ(d.textoutbreite(0, 0, QString(), 5000, true, 0), 0);
    // Clipped to one line, however long the text.
    EXPECT_EQ(d.textoutbreite(0, 0, QStringLiteral("sehr lang ").repeated(20), 300, false, 0),
              schritt);
    // A first character wider than the column: one character a line.
    EXPECT_EQ(d.textoutbreite(0, 500, QStringLiteral("WMW"), 1, true, 0), 3 * schritt);
    d.Enddoc();
}

TEST_F(DruckerMitListe, SetNrOutsideTheListChangesNothing)
{
    drucker.setNr(2);
    EXPECT_EQ(drucker.getNr(), 2);
    drucker.setNr(std::int32_t(liste.size()));
    drucker.setNr(-1);
    EXPECT_EQ(drucker.getNr(), 2);
    EXPECT_EQ(drucker.getName().toStdString(), "Brother HL");
    EXPECT_EQ(drucker.getAnzPrinter(), liste.size());
}

TEST_F(DruckerMitListe, SetNameTakesExactNameThenBeginning)
{
    drucker.setNr(2);
    drucker.setName(QStringLiteral("Canon"));
    EXPECT_EQ(drucker.getNr(), 2) << "no match: the current printer stays";
    drucker.setName(QStringLiteral("HP LaserJet"));
    EXPECT_EQ(drucker.getNr(), 0) << "exact";
    drucker.setName(QStringLiteral("HP LaserJet 4"));
    EXPECT_EQ(drucker.getNr(), 1) << "beginning";
    drucker.setName(QStringLiteral("hp laserjet"));
    EXPECT_EQ(drucker.getNr(), 1) << "letter case counts";

    // An exact name of 29 characters or more is found only as a beginning,
    // so an earlier printer that begins with it wins.
    const QString lang = QStringLiteral("Kyocera ECOSYS P2040dn Buero2"); // 29 characters
    ASSERT_EQ(lang.size(), 29);
    liste_setzen({QStringLiteral("Brother HL"), lang + QStringLiteral(" (Kopie)"), lang});
    drucker.setName(lang);
    EXPECT_EQ(drucker.getNr(), 1);
}

TEST_F(DruckerMitListe, LandscapeTurnsThePage)
{
    ASSERT_TRUE(drucker.getHochQuer());
    const std::int32_t breiteHoch = drucker.getPhysicalWidth();
    drucker.setHochQuer(false);
    EXPECT_FALSE(drucker.getHochQuer());
    EXPECT_GT(drucker.getPhysicalWidth(), drucker.getPhysicalHeight());
    EXPECT_EQ(drucker.getPhysicalHeight(), breiteHoch);
}

TEST_F(DruckerMitListe, UserPaperSizeAndBinExceptOnLabelPrinters)
{
    drucker.setNr(0);
    drucker.SetPrinterSettings(600, 0, DMPAPER_A4, 4, true, 100.25, 50.75);
    TDeviceMode dm;
    ASSERT_TRUE(drucker.GetPrinterSettings(dm));
    EXPECT_EQ(dm.dmPrintQuality, 600);
    EXPECT_EQ(dm.dmYResolution, 600) << "taken from the quality above 100";
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_USER);
    EXPECT_EQ(dm.dmPaperWidth, 1002) << "1002.5 rounds to the even neighbour";
    EXPECT_EQ(dm.dmPaperLength, 508) << "507.5 rounds to the even neighbour";
    EXPECT_EQ(dm.dmDefaultSource, 4);
    EXPECT_TRUE(dm.dmFields & DM_PAPERWIDTH);
    // The sheet the printer now prints on.
    EXPECT_EQ(drucker.getLogpixelsX(), 600);
    EXPECT_NEAR(drucker.getPhysicalWidth() * 25.4 / 600, 100.2, 0.1);
    EXPECT_NEAR(drucker.getPhysicalHeight() * 25.4 / 600, 50.8, 0.1);

    // The label printer, listed in lower case, is matched all the same.
    drucker.setNr(3);
    TDeviceMode vorher;
    ASSERT_TRUE(drucker.GetPrinterSettings(vorher));
    drucker.SetPrinterSettings(300, 0, DMPAPER_A5, 4, true, 100.25, 50.75);
    ASSERT_TRUE(drucker.GetPrinterSettings(dm));
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_A5);
    EXPECT_EQ(dm.dmPrintQuality, 300);
    EXPECT_EQ(dm.dmDefaultSource, vorher.dmDefaultSource) << "no bin on a label printer";
    EXPECT_FALSE(dm.dmFields & DM_PAPERWIDTH) << "no user size on a label printer";
    EXPECT_NEAR(drucker.getPhysicalWidth() * 25.4 / 300, 148.0, 0.2);
}

TEST_F(DruckerMitListe, SettingsRecordRoundTrip)
{
    drucker.setNr(1);
    TDeviceMode dm;
    ASSERT_TRUE(drucker.GetPrinterSettings(dm));
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    dm.dmCopies = 3;
    dm.dmPaperSize = DMPAPER_A5;
    drucker.SetPrinterSettingsPrim(dm);
    EXPECT_FALSE(drucker.getHochQuer());
    EXPECT_EQ(drucker.getKopien(), 3);
    TDeviceMode zurueck;
    ASSERT_TRUE(drucker.GetPrinterSettings(zurueck));
    EXPECT_EQ(std::memcmp(&zurueck, &dm, sizeof dm), 0);
}

TEST(DruckerOhneGeraet, NoPrinterAndNoFileIsReportedNotHidden)
{
    TraceFang spur;
    TPrintSS ps;
    ps.drucker->setDruckerQuelle([] { return QStringList(); });
    EXPECT_EQ(ps.getAnzPrinter(), 0);
    EXPECT_TRUE(ps.getAktPrinterName().isEmpty());

    std::int32_t q = 11, y = 22, p = 33, s = 44;
    EXPECT_FALSE(ps.GetPrinterSettings_(q, y, p, s));
    EXPECT_EQ(q, 11);
    EXPECT_EQ(y, 22);
    EXPECT_EQ(p, 33);
    EXPECT_EQ(s, 44);
    EXPECT_TRUE(spur.text().contains(QStringLiteral(
        "TPrintSS.GetPrinterSettings_ out (result:nein,PrintQuality:11,YResolution:22,Papersize:33,Schacht:44")));

    ps.SetPrinterSettings_(600, 0, DMPAPER_A4, 0, false, 0, 0);
    EXPECT_TRUE(spur.text().contains(QStringLiteral("TPrinterSS.SetPrinterSettings hdevmode2=0")));

    EXPECT_FALSE(ps.BegindocPrim(QStringLiteral("Deckblatt")));
    EXPECT_FALSE(ps.IsPrinting());
}
