/*
 * Lays out printed pages in millimetres or printer pixels and passes the results to one owned
 * TPrinterSS, which does the drawing and holds the printer and job. Positions are mostly counted
 * from the left and top margins, which are added just before drawing. A line-by-line printout sets
 * start and step, writes its columns, advances with newln and asks TestNeueSeite whether the next
 * lines still fit. Those calls share aktypix, the distance of the current line below the top
 * margin, so their order matters. Conversions use the printer's current resolution, so pixel
 * values computed earlier are not carried over when the printer changes.
 */
#include "services/printing/printoop.h"

#include "core/services/programmfkt.h"
#include "services/screen/screenoop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace melvok {

// Neither the constructor nor the destructor touches this pointer, so whoever owns the instance
// has to set it and clear it; until then it is null.
TPrintSS* oPrintSS = nullptr;

namespace {

// Nearest whole pixel, halves to the even neighbour.
std::int32_t printRundeGerade(double v)
{
    // nearbyint follows the current floating-point rounding mode. In the default mode 2.5 becomes
    // 2 and 3.5 becomes 4.
    return static_cast<std::int32_t>(std::nearbyint(v));
}

// Falls back in steps: the widget's own resolution, then the primary screen's, then 96 when there
// is no screen, so that the divisions in Screen2PrinterX and Screen2PrinterY still have a usable
// value.
double printBildschirmDpi(const QWidget* f, bool horiz)
{
    if (f)
        return horiz ? f->logicalDpiX() : f->logicalDpiY();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return horiz ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
    return 96.0;
}

} // namespace

TPrintSS::TPrintSS() : drucker(std::make_unique<TPrinterSS>())
{
    // The font names the printouts use map to installed fonts of the same
    // metrics, so that measured columns stay where they were designed.
    installiereSchriftErsatz();
    resetPageParam(true);
}

TPrintSS::~TPrintSS()
{
    // Destroys the printer before any other member goes, whatever order the members are declared
    // in.
    drucker.reset();
}

// --- Page settings -----------------------------------------------------------

void TPrintSS::resetPageParam(bool start)
{
    // Only the stored values change here. The page size in centimetres, the line position and the
    // printer's own font and orientation stay as they are.
    DruckLRandmm = 20;
    DruckRRandmm = 20;
    DruckORandmm = 25;
    DruckURandmm = 20;
    DruckFName = QStringLiteral("Arial");
    DruckFSize = 10;
    DruckFColor = QColor(Qt::black);
    DruckFStyle = 0;
    DruckQuer = false;
    // While the program loads nothing is asked of the printer.
    if (!start)
        zeilenhoehe = drucker->textheight(QStringLiteral("X"));
    // Without this, the next printout to use TestNeueSeite would still call the previous one's
    // page header.
    onPrintKopf = nullptr;
}

// The order is left, top, right, bottom. All four margins are doubles, so swapped arguments
// compile without complaint.
void TPrintSS::setPageParamPrim(double lrand, double orand, double rrand, double urand,
                                double zeilenabstand)
{
    DruckLRandmm = lrand;
    DruckORandmm = orand;
    DruckRRandmm = rrand;
    DruckURandmm = urand;
    zeilenhoehe = getZeilenhoehe(zeilenabstand);
}

void TPrintSS::setPageParam(double lrand, double orand, double rrand, double urand,
                            double zeilenabstand, double pagewidthcm_, double pageheightcm_)
{
    setPageParamPrim(lrand, orand, rrand, urand, zeilenabstand);
    setPageWidthcm(pagewidthcm_);
    setPageHeightcm(pageheightcm_);
}

// A stored width of 0 means "not set" and reads as 21.0, the width of A4; the height does the same
// with 29.7. Passing 0 to setPageParam therefore selects A4 dimensions.
double TPrintSS::getPageWidthcm() const { return pagewidthcm == 0 ? 21.0 : pagewidthcm; }
void TPrintSS::setPageWidthcm(double d) { pagewidthcm = d; }
double TPrintSS::getPageHeightcm() const { return pageheightcm == 0 ? 29.7 : pageheightcm; }
void TPrintSS::setPageHeightcm(double d) { pageheightcm = d; }

// Scales the height of an "X" in printer pixels: a height of 100 with a spacing of 1.5 gives 150.
// The result stays fractional.
double TPrintSS::getZeilenhoehe(double zeilenabstand)
{
    return drucker->textheight(QStringLiteral("X")) * zeilenabstand;
}

// With absolut the value is a plain length; without it, e is a position from the margin and the
// left or top margin is added before rounding. At 600 dpi with a 20 mm left margin, 10 mm gives
// 236 as a length but 709 as a horizontal position.
std::int32_t TPrintSS::konvmm2Pix(double e, bool horiz, bool absolut)
{
    const double aufloesung = horiz ? drucker->getLogpixelsX() : drucker->getLogpixelsY();
    const double rand = absolut ? 0.0 : (horiz ? DruckLRandmm : DruckORandmm);
    // 25.4 mm make an inch; dividing by 254 after scaling by 10 keeps exact
    // halves exact, so that they round to the even pixel as they should.
    return printRundeGerade((e + rand) * aufloesung * 10.0 / 254.0);
}

// Converts a plain length and takes off no margin, so it reverses konvmm2Pix only for absolut =
// true. A resolution of 0 or less answers 0 instead of dividing by it.
double TPrintSS::konvPix2mm(std::int32_t i, bool horiz)
{
    const double aufloesung = horiz ? drucker->getLogpixelsX() : drucker->getLogpixelsY();
    return aufloesung > 0 ? i * 25.4 / aufloesung : 0.0;
}

std::int32_t TPrintSS::getLRandPix() { return konvmm2Pix(DruckLRandmm, true, true); }
std::int32_t TPrintSS::getRRandPix() { return konvmm2Pix(DruckRRandmm, true, true); }
std::int32_t TPrintSS::getORandPix() { return konvmm2Pix(DruckORandmm, false, true); }
std::int32_t TPrintSS::getURandPix() { return konvmm2Pix(DruckURandmm, false, true); }
std::int32_t TPrintSS::getPageWidthPix() { return drucker->getPageWidth(); }
std::int32_t TPrintSS::getPageHeightPix() { return drucker->getPageHeight(); }

// Width left for text between the margins. With 4960 pixels at 600 dpi and 20 mm on each side,
// 4960 - 472 - 472 leaves 4016. Margins wider than the page give a negative result.
std::int32_t TPrintSS::getPageWidthInnerPix()
{
    return getPageWidthPix() - getRRandPix() - getLRandPix();
}

std::int32_t TPrintSS::getPageHeightInnerPix()
{
    return getPageHeightPix() - getORandPix() - getURandPix();
}

double TPrintSS::getPaperWidthmm() { return konvPix2mm(drucker->getPhysicalWidth(), true); }
double TPrintSS::getPaperHeightmm() { return konvPix2mm(drucker->getPhysicalHeight(), false); }
double TPrintSS::getPrintableWidthmm() { return konvPix2mm(drucker->getHorzRes(), true); }
double TPrintSS::getPrintableHeightmm() { return konvPix2mm(drucker->getVertRes(), false); }
std::int32_t TPrintSS::getLeftMarginpix() { return drucker->getPhysicalOffsetX(); }
std::int32_t TPrintSS::getTopMarginpix() { return drucker->getPhysicalOffsetY(); }
double TPrintSS::getLeftMarginmm() { return konvPix2mm(getLeftMarginpix(), true); }
double TPrintSS::getTopMarginmm() { return konvPix2mm(getTopMarginpix(), false); }

// The printer reports only the left and top offsets, so the right margin is what remains: paper
// 210 mm, printable 200 mm and left 4 mm leave 6 mm.
double TPrintSS::getRightMarginmm()
{
    return getPaperWidthmm() - getPrintableWidthmm() - getLeftMarginmm();
}

double TPrintSS::getBottomMarginmm()
{
    return getPaperHeightmm() - getPrintableHeightmm() - getTopMarginmm();
}

// Goes through inches: 48 pixels on a 96 dpi screen are half an inch, which is 300 pixels at 600
// dpi. The cast to double keeps the product out of integer arithmetic.
std::int32_t TPrintSS::Screen2PrinterX(std::int32_t screenx, const QWidget* f)
{
    return printRundeGerade(double(screenx) * drucker->getLogpixelsX()
                            / printBildschirmDpi(f, true));
}

std::int32_t TPrintSS::Screen2PrinterY(std::int32_t screeny, const QWidget* f)
{
    return printRundeGerade(double(screeny) * drucker->getLogpixelsY()
                            / printBildschirmDpi(f, false));
}

// --- Line model ---------------------------------------------------------------------

void TPrintSS::setlnParam(std::int32_t start, std::int32_t step)
{
    // start counts from the top margin, not from the paper edge, because the output methods add
    // that margin themselves. A column height already noted in flexzeilenhoehe is kept and still
    // counts at the next newln.
    aktypix = start;
    aktzeilenhoehe = step;
}

void TPrintSS::setlnParammm(double start, double step, bool flexibel, double zeilenabstand)
{
    // Converted as plain lengths; adding the margin here would count it twice when the text is
    // written.
    aktypix = konvmm2Pix(start, false, true);
    aktzeilenhoehe = konvmm2Pix(step, false, true);
    zeilenhoeheflexibel = flexibel;
    flexzeilenabstand = zeilenabstand;
}

double TPrintSS::getAktYmm() { return konvPix2mm(aktypix, false); }
void TPrintSS::setAktYmm(double mm) { aktypix = konvmm2Pix(mm, false, true); }
// Each call rounds by itself, so small steps add up their rounding. At 600 dpi ten calls with 1 mm
// move 240 pixels, while one call with 10 mm moves 236.
void TPrintSS::incAktYmm(double mm) { aktypix += konvmm2Pix(mm, false, true); }
void TPrintSS::incAktYPix(std::int32_t p) { aktypix += p; }

void TPrintSS::newln()
{
    // The tallest wrapped column decides the advance, so the next line starts below it. The noted
    // height is then cleared, or it would stretch the following lines too.
    aktypix += std::max(aktzeilenhoehe, flexzeilenhoehe);
    flexzeilenhoehe = 0;
}

bool TPrintSS::TestNeueSeite(std::int32_t AnzZeilen, bool NewPage)
{
    // A block that ends exactly at the bottom margin still fits. With 5900 pixels between the
    // margins, aktypix 5800 and a step of 100, one line stays on the page and two lines cause a
    // break.
    if (getPageHeightPix() - getORandPix() - getURandPix()
        >= aktypix + AnzZeilen * aktzeilenhoehe)
        return false;
    // With NewPage false, no page is ejected here, but the position still returns to the top and
    // the header is still printed; the caller then provides the new page.
    if (NewPage)
        drucker->newpage();
    // Must come before the header callback: the header writes from the top, and any newln it makes
    // leaves aktypix below it for the text that follows.
    aktypix = 0;
    if (onPrintKopf)
        onPrintKopf();
    return true;
}

void TPrintSS::textoutxpix(std::int32_t x, const QString& s)
{
    // The y handed over is the end of the current line's step, not its start. The step set by
    // setlnParam thus also shifts the first line down from the top margin.
    drucker->textout(x + getLRandPix(), getORandPix() + aktypix + aktzeilenhoehe, s);
}

void TPrintSS::textoutxpixln(std::int32_t x, const QString& s)
{
    textoutxpix(x, s);
    newln();
}

void TPrintSS::textoutxmm(double x, const QString& s, double breite)
{
    // Text offset and margin are rounded separately here, while textoutxymm rounds their sum. At
    // 600 dpi with a 20 mm margin, x = 1.5 gives 35 + 472 = 507 here and 508 there, so columns
    // from the two methods can differ by a pixel.
    const std::int32_t px = konvmm2Pix(x, true, true) + getLRandPix();
    const std::int32_t py = getORandPix() + aktypix + aktzeilenhoehe;
    if (breite > 0) {
        const std::int32_t hoehe = drucker->textoutbreite(
            px, py, s, konvmm2Pix(breite, true, true), zeilenhoeheflexibel,
            konvmm2Pix(flexzeilenabstand, false, true));
        // Keeps the largest height among the columns of this line, and only when it exceeds the
        // normal step. With a step of 50, columns of 120 and 90 leave 120, which newln then uses.
        // Columns of one line must therefore all be written before newln.
        if (hoehe > aktzeilenhoehe && hoehe > flexzeilenhoehe)
            flexzeilenhoehe = hoehe;
    } else {
        drucker->textout(px, py, s);
    }
}

void TPrintSS::textoutxmmln(double x, const QString& s, double breite)
{
    textoutxmm(x, s, breite);
    newln();
}

void TPrintSS::textrectxpix(const QRect& tr, std::int32_t x, std::int32_t y, const QString& s)
{
    // The rectangle and the text position move together, so the text keeps its place inside the
    // clip. Unlike textoutxpix, no line step is added: y counts from the start of the current
    // line.
    const std::int32_t dx = getLRandPix();
    const std::int32_t dy = getORandPix() + aktypix;
    drucker->textrect(tr.translated(dx, dy), x + dx, y + dy, s);
}

void TPrintSS::textoutxypix(std::int32_t x, std::int32_t y, const QString& s)
{
    drucker->textout(x + getLRandPix(), y + getORandPix(), s);
}

void TPrintSS::textoutxymm(double x, double y, const QString& s)
{
    // Takes positions from the margins and ignores aktypix, so text can be placed anywhere without
    // disturbing the running line.
    drucker->textout(konvmm2Pix(x, true, false), konvmm2Pix(y, false, false), s);
}

void TPrintSS::linepix(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const std::int32_t dx = getLRandPix();
    const std::int32_t dy = getORandPix();
    drucker->MoveTo(x1 + dx, y1 + dy);
    drucker->LineTo(x2 + dx, y2 + dy);
}

void TPrintSS::linemm(double x1, double y1, double x2, double y2)
{
    drucker->MoveTo(konvmm2Pix(x1, true, false), konvmm2Pix(y1, false, false));
    drucker->LineTo(konvmm2Pix(x2, true, false), konvmm2Pix(y2, false, false));
}

void TPrintSS::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const std::int32_t dx = getLRandPix();
    const std::int32_t dy = getORandPix();
    drucker->rectangle(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
}

// Passes the rectangle on unshifted, unlike linepix and rectangle; the caller includes the
// margins. StretchDrawpix works the same way.
void TPrintSS::Fillrectpix(const QRect& r) { drucker->Fillrect(r); }

void TPrintSS::Drawxypix(std::int32_t x, std::int32_t y, const QImage& tb)
{
    drucker->Draw(x + getLRandPix(), y + getORandPix(), tb);
}

void TPrintSS::StretchDrawpix(const QRect& T, const QImage& tb) { drucker->StretchDraw(T, tb); }

void TPrintSS::DruckeBildInRechteckPix(const QRect& tr, const QImage& tb)
{
    // An empty image is left out, which also keeps the scale below from dividing by zero.
    if (tb.isNull() || tb.width() <= 0 || tb.height() <= 0)
        return;
    // The smaller ratio keeps the proportions and fits both sides. A 200 x 100 image in a 400 x
    // 300 rectangle gets min(2, 3) = 2, becomes 400 x 200 and is moved down by 50 to sit in the
    // middle.
    const double skala = std::min(double(tr.width()) / tb.width(),
                                  double(tr.height()) / tb.height());
    const int breite = int(tb.width() * skala);
    const int hoehe = int(tb.height() * skala);
    QRect bereich(tr.left(), tr.top(), breite, hoehe);
    // Centring is decided for each direction separately. A rectangle starting at a negative top or
    // left keeps the image at that edge in that direction.
    if (hoehe < tr.height() && tr.top() >= 0)
        bereich.translate(0, (tr.height() - hoehe) / 2);
    if (breite < tr.width() && tr.left() >= 0)
        bereich.translate((tr.width() - breite) / 2, 0);
    StretchDrawpix(bereich, tb);
}

void TPrintSS::printPageNumber(bool obenunten)
{
    const QString text = QStringLiteral(" Seite :") + QString::number(getPageNumber());
    // Right-aligned to the inner width with half a millimetre to spare. Since textoutxypix adds
    // the margins, both x and y are counted from them; obenunten true means the top line, false
    // the bottom one.
    const std::int32_t x = getPageWidthInnerPix() - getTextWidth(text)
                           - konvmm2Pix(0.5, true, true);
    const std::int32_t y = obenunten ? 0 : getPageHeightInnerPix() - getTextHeight(QStringLiteral("S"));
    textoutxypix(x, y, text);
}

std::int32_t TPrintSS::getTextHeight(const QString& s) { return drucker->textheight(s); }
std::int32_t TPrintSS::getTextWidth(const QString& s) { return drucker->textwidth(s); }
double TPrintSS::getTextHeightmm(const QString& s) { return konvPix2mm(getTextHeight(s), false); }
double TPrintSS::getTextWidthmm(const QString& s) { return konvPix2mm(getTextWidth(s), true); }

// --- Font, job, printer ----------------------------------------------------------------

void TPrintSS::setFontParam(const QString& FontName, std::int32_t FontSize,
                            TFontStyles FontStyle, const QColor& FontColor)
{
    // An empty name or a size of 0 selects the page default. Style and colour have no such
    // fallback and apply as given.
    drucker->setFontParam(FontName.isEmpty() ? DruckFName : FontName,
                          FontSize == 0 ? DruckFSize : FontSize, FontStyle, FontColor);
    // Measured after the font has been handed over, so that the stored width belongs to the new
    // font.
    xTextwidth = drucker->textwidth(QStringLiteral("X"));
}

void TPrintSS::setPenParam(const QColor& PColor, std::int32_t PWidth, Qt::PenStyle PStyle)
{
    drucker->setPenParam(PColor, PStyle, PWidth);
}

void TPrintSS::setBrushParam(const QColor& BColor, Qt::BrushStyle BStyle)
{
    drucker->setBrushParam(BColor, BStyle);
}

bool TPrintSS::BegindocPrim(const QString& titel) { return drucker->BegindocPrim(titel); }
void TPrintSS::setTitel(const QString& s) { drucker->setTitel(s); }
void TPrintSS::Enddoc() { drucker->Enddoc(); }
// Only ejects the page: aktypix stays and no header is printed. Line-by-line printouts get both
// through TestNeueSeite.
void TPrintSS::newpage() { drucker->newpage(); }
bool TPrintSS::IsPrinting() const { return drucker->Printing(); }
std::int32_t TPrintSS::getPageNumber() const { return drucker->getPageNumber(); }
QPainter* TPrintSS::getCanvas() { return drucker->getCanvas(); }
std::int32_t TPrintSS::getAnzPrinter() { return drucker->getAnzPrinter(); }

void TPrintSS::getFontsTS(QStringList* ts)
{
    // Appends to what the list already holds; a caller wanting only the fonts passes an empty one.
    if (ts)
        ts->append(drucker->getFonts());
}

QString TPrintSS::getAktPrinterName()
{
    // Asking for the current printer by name or number sets this flag; choosing one through the
    // setters below does not.
    druckerinitialisiert = true;
    return drucker->getName();
}

std::int32_t TPrintSS::getAktPrinterNr()
{
    druckerinitialisiert = true;
    return drucker->getNr();
}

void TPrintSS::setAktPrinterName(const QString& s) { drucker->setName(s); }
void TPrintSS::setAktPrinterNr(std::int32_t i) { drucker->setNr(i); }
bool TPrintSS::getAktPrinterHochQuer() { return drucker->getHochQuer(); }
void TPrintSS::setAktPrinterHochQuer(bool h) { drucker->setHochQuer(h); }
std::int32_t TPrintSS::getAktPrinterKopien() { return drucker->getKopien(); }
void TPrintSS::setAktPrinterKopien(std::int32_t i) { drucker->setKopien(i); }
std::int32_t TPrintSS::getAktPrinterLogpixelsX() { return drucker->getLogpixelsX(); }
std::int32_t TPrintSS::getAktPrinterLogpixelsY() { return drucker->getLogpixelsY(); }
bool TPrintSS::DoPrintDialog() { return drucker->DoPrintDialog(); }
bool TPrintSS::DoPrintSetupDialog() { return drucker->DoPrintSetupDialog(); }
void TPrintSS::setAusgabeDatei(const QString& pdfDatei) { drucker->setAusgabeDatei(pdfDatei); }
QString TPrintSS::getAusgabeDatei() const { return drucker->getAusgabeDatei(); }

std::int32_t TPrintSS::PrintRichEditIntoRect(QTextDocument* RichEdit, const QRect& PageRect,
                                             std::int32_t RectScaling, std::int32_t StartPos,
                                             std::int32_t EndPos)
{
    // PageRect is passed on without adding the page margins, so it has to contain them already.
    return drucker->PrintRichEditIntoRect(RichEdit, PageRect, RectScaling, StartPos, EndPos);
}

void TPrintSS::SetPrinterSettings_(std::int32_t PrintQuality, std::int32_t YResolution,
                                   std::int32_t Papersize, std::int32_t Schacht,
                                   bool Benutzerformat, double Breite, double Hoehe)
{
    programmTrace(QStringLiteral("TPrintSS.SetPrinterSettings_ in"), 1);
    drucker->SetPrinterSettings(PrintQuality, YResolution, Papersize, Schacht, Benutzerformat,
                                Breite, Hoehe);
    programmTrace(QStringLiteral("TPrintSS.SetPrinterSettings_ out"), 2);
}

void TPrintSS::SetPrinterSettingsPrim(const TDeviceMode& DevMode)
{
    programmTrace(QStringLiteral("TPrintSS.SetPrinterSettingsprim in"), 1);
    drucker->SetPrinterSettingsPrim(DevMode);
    programmTrace(QStringLiteral("TPrintSS.SetPrinterSettingsprim out"), 2);
}

bool TPrintSS::GetPrinterSettingsPrim(TDeviceMode& DevMode)
{
    programmTrace(QStringLiteral("TPrintSS.GetPrinterSettingsprim in"), 1);
    const bool ok = drucker->GetPrinterSettings(DevMode);
    programmTrace(QStringLiteral("TPrintSS.GetPrinterSettingsprim out"), 2);
    return ok;
}

bool TPrintSS::GetPrinterSettings_(std::int32_t& PrintQuality, std::int32_t& YResolution,
                                   std::int32_t& Papersize, std::int32_t& Schacht)
{
    programmTrace(QStringLiteral("TPrintSS.GetPrinterSettings_ in"), 1);
    TDeviceMode dm;
    const bool ok = GetPrinterSettingsPrim(dm);
    // On failure the four results keep the caller's values. The trace below reads them either way,
    // so they must be initialised before the call.
    if (ok) {
        PrintQuality = dm.dmPrintQuality;
        YResolution = dm.dmYResolution;
        Papersize = dm.dmPaperSize;
        Schacht = dm.dmDefaultSource;
    }
    programmTrace(QStringLiteral("TPrintSS.GetPrinterSettings_ out (result:")
                      + (ok ? QStringLiteral("ja") : QStringLiteral("nein"))
                      + QStringLiteral(",PrintQuality:") + QString::number(PrintQuality)
                      + QStringLiteral(",YResolution:") + QString::number(YResolution)
                      + QStringLiteral(",Papersize:") + QString::number(Papersize)
                      + QStringLiteral(",Schacht:") + QString::number(Schacht),
                  2);
    return ok;
}

} // namespace melvok
