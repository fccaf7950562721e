/*
 * Exercises the page layout of TPrintSS: default values, millimetre and pixel conversion, page
 * breaks, and what text, pictures and rich text leave on the sheet. Each test gets a fresh layout
 * that prints into a PDF in a temporary directory. Sizes and line positions are read straight from
 * the layout object. Tests that look at the printed result open a document with BegindocPrim,
 * print, close it with Enddoc, and then read text or ink positions back from the PDF, so nothing
 * is read before the file is finished.
 */
#include "services/printing/printoop.h"
#include "pdfpruefung.h"

#include <QFontInfo>
#include <QTextDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace melvok;
using namespace melvok::testhilfe;

// A page layout that prints into a PDF file of its own, whatever printers
// the machine has.
class SeitenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ps.drucker->setDruckerQuelle([] { return QStringList(); });
        pdf = dir.filePath(QStringLiteral("ausgabe.pdf"));
        // With an empty printer list the file is the one place to print to. BegindocPrim returns
        // false when both are lacking, so the file is set before a test opens a document.
        ps.setAusgabeDatei(pdf);
    }
    // Declared before ps and so destroyed after it: the directory with the PDF outlives the layout
    // that writes there.
    QTemporaryDir dir;
    TPrintSS ps;
    QString pdf;
};

TEST_F(SeitenTest, DefaultPageAfterCreateAndReset)
{
    // Run on the new object and again after resetPageParam, which holds creation and reset to the
    // same values.
    auto pruefeVorgabe = [this] {
        EXPECT_EQ(ps.DruckLRandmm, 20);
        EXPECT_EQ(ps.DruckRRandmm, 20);
        EXPECT_EQ(ps.DruckORandmm, 25);
        EXPECT_EQ(ps.DruckURandmm, 20);
        EXPECT_EQ(ps.DruckFName.toStdString(), "Arial");
        EXPECT_EQ(ps.DruckFSize, 10);
        EXPECT_EQ(ps.DruckFColor, QColor(Qt::black));
        EXPECT_EQ(ps.DruckFStyle, 0);
        EXPECT_FALSE(ps.DruckQuer);
        EXPECT_FALSE(ps.onPrintKopf);
    };
    pruefeVorgabe();
    EXPECT_DOUBLE_EQ(ps.getPageWidthcm(), 21.0);
    EXPECT_DOUBLE_EQ(ps.getPageHeightcm(), 29.7);
    EXPECT_EQ(ps.zeilenhoehe, 0) << "nothing is asked of the printer at creation";

    // The last two values come back as page width and height in centimetres, and 1.5 is the factor
    // on the text height of "X" that gives zeilenhoehe.
    ps.setPageParam(10, 10, 10, 10, 1.5, 14.8, 21.0);
    EXPECT_DOUBLE_EQ(ps.getPageWidthcm(), 14.8);
    EXPECT_DOUBLE_EQ(ps.zeilenhoehe, ps.getTextHeight(QStringLiteral("X")) * 1.5);
    ps.DruckQuer = true;
    ps.DruckFName = QStringLiteral("Courier New");
    ps.onPrintKopf = [] {};
    ps.resetPageParam(false);
    pruefeVorgabe();
    // After a reset the line height is one plain text height, not the 0 found right after
    // creation.
    EXPECT_EQ(ps.zeilenhoehe, ps.getTextHeight(QStringLiteral("X")));
}

TEST_F(SeitenTest, MillimetresToPixels)
{
    const std::int32_t dpiX = ps.getAktPrinterLogpixelsX();
    const std::int32_t dpiY = ps.getAktPrinterLogpixelsY();
    ASSERT_GT(dpiX, 0);
    // 25.4 mm are one inch, so the result must be the resolution itself. The last argument true
    // leaves the page margin out.
    EXPECT_EQ(ps.konvmm2Pix(25.4, true, true), dpiX);
    EXPECT_EQ(ps.konvmm2Pix(25.4, false, true), dpiY);
    // Relative positions include the left (20 mm) or top (25 mm) margin.
    EXPECT_EQ(ps.konvmm2Pix(25.4, true, false), std::lround(45.4 * dpiX / 25.4));
    EXPECT_EQ(ps.konvmm2Pix(0, false, false), std::lround(25.0 * dpiY / 25.4));
    EXPECT_DOUBLE_EQ(ps.konvPix2mm(dpiX, true), 25.4);
    // Left and right margin are both 20 mm by default, so one converted margin taken twice stands
    // for the two. With unequal margins this expectation would not hold.
    EXPECT_EQ(ps.getPageWidthInnerPix(),
              ps.getPageWidthPix() - ps.konvmm2Pix(20, true, true) * 2);
}

TEST_F(SeitenTest, HalfPixelsRoundToEven)
{
    // At 254 dots per inch a millimetre is ten pixels, so quarter
    // millimetres fall exactly between two pixels.
    ps.SetPrinterSettings_(254, 0, DMPAPER_A4, 0, false, 0, 0);
    // The table below counts on 254 / 25.4 = 10 pixels a millimetre; at another resolution its
    // values would not be halves.
    ASSERT_EQ(ps.getAktPrinterLogpixelsX(), 254);
    // The margins add whole pixels, 200 for 20 mm on the left and 250 for 25 mm at the top, so the
    // half survives: 202.5 goes to 202 and 252.5 to 252. Rounding halves away from zero would give
    // 3, 203 and 253.
    const struct {
        double mm;
        bool horiz;
        bool absolut;
        std::int32_t pixel;
    } faelle[] = {
        {0.25, true, true, 2},    // 2.5
        {0.75, true, true, 8},    // 7.5
        {1.25, true, true, 12},   // 12.5
        {-0.25, true, true, -2},  // -2.5
        {0.25, true, false, 202}, // 202.5 with the left margin
        {0.25, false, false, 252} // 252.5 with the top margin
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ps.konvmm2Pix(f.mm, f.horiz, f.absolut), f.pixel) << f.mm;
}

TEST_F(SeitenTest, NewPageTestAndHeaderCallback)
{
    int koepfe = 0;
    ps.onPrintKopf = [&koepfe, this] {
        ++koepfe;
        ps.incAktYPix(7); // a header may move the line position
    };
    const std::int32_t innen = ps.getPageHeightInnerPix();

    // No lines asked for: a new page only below the inner height.
    ps.setlnParam(innen, 100);
    // A position exactly at the inner height still counts as on the page; one pixel more is needed
    // for a break.
    EXPECT_FALSE(ps.TestNeueSeite(0, false));
    EXPECT_EQ(ps.getAktYPix(), innen);
    ps.setlnParam(innen + 1, 100);
    EXPECT_TRUE(ps.TestNeueSeite(0, false));
    // The line position goes back to 0 before the header runs, and the header then adds its 7
    // pixels. In the other order its move would be lost.
    EXPECT_EQ(ps.getAktYPix(), 7);
    EXPECT_EQ(koepfe, 1);

    ASSERT_TRUE(ps.BegindocPrim(QStringLiteral("Liste")));
    // 250 pixels are left at 100 a line: two lines need 200 and fit, three need 300 and do not.
    ps.setlnParam(innen - 250, 100);
    EXPECT_FALSE(ps.TestNeueSeite(2, true));
    EXPECT_TRUE(ps.TestNeueSeite(3, false));
    EXPECT_EQ(ps.getPageNumber(), 1) << "without NewPage no page is started";
    ps.setlnParam(innen - 50, 100);
    EXPECT_TRUE(ps.TestNeueSeite(1, true));
    EXPECT_EQ(ps.getPageNumber(), 2);
    // One header for each of the three calls that returned true, also for the one that started no
    // page.
    EXPECT_EQ(koepfe, 3);
    ps.Enddoc();
}

TEST_F(SeitenTest, WrappedTextMovesTheNextLineByItsHeight)
{
    ASSERT_TRUE(ps.BegindocPrim(QStringLiteral("Umbruch")));
    ps.setFontParam(QString(), 0, 0, Qt::black);
    ps.setlnParammm(0, 1.0, true, 0);
    const std::int32_t schritt = ps.getTextHeight(QStringLiteral("X"));
    // The line height is kept below one text line, so the two kinds of advance checked below
    // differ clearly.
    ASSERT_GT(schritt, ps.aktzeilenhoehe);

    // Each word fits its column alone, two do not: three lines.
    const double spalte = ps.getTextWidthmm(QStringLiteral("Rufzeichen ")) * 1.3;
    ps.textoutxmm(10, QStringLiteral("Rufzeichen Rufzeichen Rufzeichen"), spalte);
    // Read after the text was put out: the wrapped height is remembered and takes effect at the
    // next newln, not at once.
    const std::int32_t y0 = ps.getAktYPix();
    ps.newln();
    EXPECT_EQ(ps.getAktYPix() - y0, 3 * schritt);
    // The remembered height is used up by the first newln, so this one moves by the ordinary line
    // height.
    ps.newln();
    EXPECT_EQ(ps.getAktYPix() - y0, 3 * schritt + ps.aktzeilenhoehe);
    ps.Enddoc();

    const QStringList zeilen = pdfSeitenText(pdf, 1).split(u'\n', Qt::SkipEmptyParts);
    int rufzeichen = 0;
    for (const QString& z : zeilen)
        if (z.trimmed() == QLatin1String("Rufzeichen"))
            ++rufzeichen;
    EXPECT_EQ(rufzeichen, 3) << pdfSeitenText(pdf, 1).toStdString();
}

TEST_F(SeitenTest, WordWiderThanItsColumnBreaksInside)
{
    ASSERT_TRUE(ps.BegindocPrim(QStringLiteral("Wort")));
    ps.setlnParammm(0, 5, true, 0);
    const QString wort = QStringLiteral("Contestauswertung");
    // The word has no blank, comma or hyphen to break at, so a column of a third of its width
    // forces cuts between letters.
    const double spalte = ps.getTextWidthmm(wort) / 3;
    ps.textoutxmmln(0, wort, spalte);
    EXPECT_GE(ps.getAktYPix(), 3 * ps.getTextHeight(wort)) << "at least three lines";
    ps.Enddoc();

    const QStringList zeilen = pdfSeitenText(pdf, 1).split(u'\n', Qt::SkipEmptyParts);
    QString zusammen;
    // Joining the pieces shows that no letter is lost or doubled at a cut, and no piece may hold
    // the whole word.
    for (const QString& z : zeilen) {
        EXPECT_LT(z.trimmed().size(), wort.size());
        zusammen += z.trimmed();
    }
    EXPECT_GE(zeilen.size(), 3);
    EXPECT_EQ(zusammen.toStdString(), wort.toStdString());
}

TEST_F(SeitenTest, PageNumberEndsHalfAMillimetreInsideTheRightMargin)
{
    ASSERT_TRUE(ps.BegindocPrim(QStringLiteral("Seitenzahl")));
    for (int i = 1; i < 12; ++i)
        ps.newpage();
    ASSERT_EQ(ps.getPageNumber(), 12);
    ps.printPageNumber(false);
    ps.Enddoc();

    EXPECT_TRUE(pdfSeitenText(pdf, 12).contains(QStringLiteral("Seite :12")));
    EXPECT_FALSE(pdfSeitenText(pdf, 11).contains(QStringLiteral("Seite")));

    const int dpi = 300;
    const QImage bild = pdfSeitenBild(pdf, 12, dpi);
    ASSERT_FALSE(bild.isNull());
    // Page 12 holds nothing but the page number, so the dark area is the extent of that text.
    const QRect tinte = dunklerBereich(bild);
    ASSERT_FALSE(tinte.isEmpty()) << "the page number left no ink";

    // On the sheet: the printer's unprintable offset, then the printable
    // area, whose right margin is 20 mm.
    const double rechterRand = ps.getLeftMarginmm() + ps.konvPix2mm(ps.getPageWidthPix(), true)
                               - ps.DruckRRandmm;
    // QRect::right() is the last column inside the rectangle; adding 1 gives the outer edge of the
    // ink.
    const double tinteRechts = pixelZuMm(tinte.right() + 1, dpi);
    EXPECT_LE(tinteRechts, rechterRand - 0.5 + 0.05);
    // The ink may stop up to 0.4 mm short, as a digit can have blank space at its right side.
    EXPECT_GE(tinteRechts, rechterRand - 0.5 - 0.4);

    // The bottom line ends at the bottom margin.
    const double untererRand = ps.getTopMarginmm() + ps.konvPix2mm(ps.getPageHeightPix(), false)
                               - ps.DruckURandmm;
    const double tinteUnten = pixelZuMm(tinte.bottom() + 1, dpi);
    EXPECT_LE(tinteUnten, untererRand + 0.05);
    // More room than at the side: the text has no letters reaching below the baseline, so its ink
    // ends above the bottom of the line.
    EXPECT_GE(tinteUnten, untererRand - 1.5);
}

TEST_F(SeitenTest, FontParamFallsBackToThePageFont)
{
    ps.DruckFName = QStringLiteral("Courier New");
    ps.DruckFSize = 14;
    // An empty name and size 0 take the page's font name and size; style and colour come from the
    // call.
    ps.setFontParam(QString(), 0, fsBold | fsItalic, Qt::red);
    const QFont& f = ps.drucker->getFont();
    EXPECT_EQ(f.family().toStdString(), "Courier New");
    EXPECT_EQ(f.pointSize(), 14);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_FALSE(f.underline());
    EXPECT_EQ(ps.drucker->getFontColor(), QColor(Qt::red));
    // setFontParam also renews xTextwidth, which must match the font just set.
    EXPECT_EQ(ps.xTextwidth, ps.getTextWidth(QStringLiteral("X")));
    // Courier New prints as Liberation Mono, with the same widths.
    EXPECT_EQ(QFontInfo(f).family().toStdString(), "Liberation Mono");

    ps.setFontParam(QStringLiteral("Arial"), 8, 0, Qt::black);
    EXPECT_EQ(ps.drucker->getFont().family().toStdString(), "Arial");
    EXPECT_EQ(ps.drucker->getFont().pointSize(), 8);
    EXPECT_FALSE(ps.drucker->getFont().bold());
}

TEST_F(SeitenTest, PictureIsFittedAndCentredInItsRectangle)
{
    QImage rot(100, 50, QImage::Format_RGB32);
    // Black in spite of the variable's name, so that dunklerBereich finds the picture.
    rot.fill(Qt::black);
    ASSERT_TRUE(ps.BegindocPrim(QStringLiteral("Bild")));
    ps.DruckeBildInRechteckPix(QRect(), QImage()); // no picture: nothing
    const std::int32_t mm10 = ps.konvmm2Pix(10, true, true);
    // A square of 60 mm at 20 mm / 20 mm: the picture becomes 60 x 30 mm,
    // moved down by 15 mm.
    ps.DruckeBildInRechteckPix(QRect(2 * mm10, 2 * mm10, 6 * mm10, 6 * mm10), rot);
    ps.Enddoc();

    const int dpi = 100;
    const QRect tinte = dunklerBereich(pdfSeitenBild(pdf, 1, dpi));
    ASSERT_FALSE(tinte.isEmpty());
    const double x0 = ps.getLeftMarginmm();
    const double y0 = ps.getTopMarginmm();
    // Pixel positions count from the printable area, the rendered page from the sheet's edge,
    // hence x0 and y0. Half the spare height, (60 - 30) / 2 = 15 mm, puts the top at 20 + 15 = 35
    // and the bottom at 65.
    EXPECT_NEAR(pixelZuMm(tinte.left(), dpi), x0 + 20, 0.5);
    EXPECT_NEAR(pixelZuMm(tinte.right() + 1, dpi), x0 + 80, 0.5);
    EXPECT_NEAR(pixelZuMm(tinte.top(), dpi), y0 + 35, 0.5);
    EXPECT_NEAR(pixelZuMm(tinte.bottom() + 1, dpi), y0 + 65, 0.5);
}

TEST_F(SeitenTest, RichTextFillsItsRectangleAndTellsWhereToGoOn)
{
    QTextDocument notizen;
    QStringList zeilen;
    // Two digits throughout: "Notiz 1" would also be found inside "Notiz 10" and spoil the count
    // at the end.
    for (int i = 1; i <= 60; ++i)
        zeilen << QStringLiteral("Notiz %1").arg(i, 2, 10, QLatin1Char('0'));
    notizen.setPlainText(zeilen.join(u'\n'));
    // characterCount includes the closing paragraph separator, so the last position is one less.
    const int ende = notizen.characterCount() - 1;

    ASSERT_TRUE(ps.BegindocPrim(QStringLiteral("Notizen")));
    // A rectangle some ten lines high: the rest goes to the next page.
    const QRect rechteck(ps.getLRandPix(), ps.getORandPix(), ps.getPageWidthInnerPix(),
                         ps.getTextHeight(QStringLiteral("X")) * 10);
    // Starts at position 0 with -1 as an open end, and returns the position where the text no
    // longer fitted. That value is the start for the next page.
    const std::int32_t weiter = ps.PrintRichEditIntoRect(&notizen, rechteck, 0, 0, -1);
    EXPECT_GT(weiter, 0);
    EXPECT_LT(weiter, ende);
    ps.newpage();
    const QRect seite(ps.getLRandPix(), ps.getORandPix(), ps.getPageWidthInnerPix(),
                      ps.getPageHeightInnerPix());
    EXPECT_EQ(ps.PrintRichEditIntoRect(&notizen, seite, 0, weiter, -1), ende);
    ps.Enddoc();

    const QString seite1 = pdfSeitenText(pdf, 1);
    const QString seite2 = pdfSeitenText(pdf, 2);
    EXPECT_TRUE(seite1.contains(QStringLiteral("Notiz 01")));
    EXPECT_FALSE(seite1.contains(QStringLiteral("Notiz 60")));
    EXPECT_TRUE(seite2.contains(QStringLiteral("Notiz 60")));
    // Every note is printed exactly once.
    for (const QString& z : zeilen)
        EXPECT_EQ(seite1.count(z) + seite2.count(z), 1) << z.toStdString();
}
