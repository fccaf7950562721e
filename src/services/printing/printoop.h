#pragma once
// TPrintSS: printed pages laid out in millimetres, over the printer service.
//
// It keeps the page margins and the page font, converts millimetres to
// printer pixels and back, keeps a current line position with a line step
// and a flexible height for wrapped text, breaks pages with a header
// callback, prints page numbers and fits pictures into rectangles. One
// global instance, oPrintSS; a printout owns its settings until it ends.
//
// Positions in pixels count from the printable area's top-left corner;
// the margins are measured from the edges of that area.

#include "services/printing/printersys.h"
#include "core/services/ssobject.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QTextDocument;
class QWidget;

namespace melvok {

// Page-header callback, run after a page break found by TestNeueSeite.
using TonPrintKopf = std::function<void()>;

class TPrintSS : public Tssobject {
public:
    TPrintSS();
    ~TPrintSS() override;

    // --- Page settings and conversions ------------------------------------
    // The default page: margins 20/20/25/20 mm, "Arial" 10 pt black, portrait,
    // no header callback. With start False the line height is taken from the
    // printer's current font as well.
    void resetPageParam(bool start);
    void setPageParamPrim(double lrand, double orand, double rrand, double urand,
                          double zeilenabstand);
    void setPageParam(double lrand, double orand, double rrand, double urand,
                      double zeilenabstand, double pagewidthcm, double pageheightcm);
    double getPageWidthcm() const;
    void setPageWidthcm(double d);
    double getPageHeightcm() const;
    void setPageHeightcm(double d);
    // Height of "X" in pixels times zeilenabstand.
    double getZeilenhoehe(double zeilenabstand);
    // Millimetres to pixels, rounded to the nearest pixel (halves to even).
    // Absolute: a length; relative: a position with the left or top margin.
    std::int32_t konvmm2Pix(double e, bool horiz, bool absolut);
    double konvPix2mm(std::int32_t i, bool horiz);
    std::int32_t getLRandPix();
    std::int32_t getRRandPix();
    std::int32_t getORandPix();
    std::int32_t getURandPix();
    std::int32_t getPageWidthPix();
    std::int32_t getPageHeightPix();
    std::int32_t getPageWidthInnerPix();
    std::int32_t getPageHeightInnerPix();
    double getPaperWidthmm();
    double getPaperHeightmm();
    double getPrintableWidthmm();
    double getPrintableHeightmm();
    std::int32_t getLeftMarginpix();
    std::int32_t getTopMarginpix();
    double getLeftMarginmm();
    double getTopMarginmm();
    double getRightMarginmm();
    double getBottomMarginmm();
    // A length in the form's screen pixels as printer pixels (no form: the
    // primary screen's resolution).
    std::int32_t Screen2PrinterX(std::int32_t screenx, const QWidget* f);
    std::int32_t Screen2PrinterY(std::int32_t screeny, const QWidget* f);

    // --- Line model and output ----------------------------------------------
    void setlnParam(std::int32_t start, std::int32_t step);
    void setlnParammm(double start, double step, bool flexibel, double zeilenabstand);
    std::int32_t getAktYPix() const { return aktypix; }
    double getAktYmm();
    void setAktYmm(double mm);
    void incAktYmm(double mm);
    void incAktYPix(std::int32_t p);
    // Moves down by the larger of the line step and the wrapped height.
    void newln();
    // True when AnzZeilen more lines do not fit: then a new page (with
    // NewPage), the line position back to the top and the header callback.
    bool TestNeueSeite(std::int32_t AnzZeilen, bool NewPage);
    void textoutxpix(std::int32_t x, const QString& s);
    void textoutxpixln(std::int32_t x, const QString& s);
    // breite > 0: wrapped (or clipped, see setlnParammm) to breite mm.
    void textoutxmm(double x, const QString& s, double breite);
    void textoutxmmln(double x, const QString& s, double breite);
    void textrectxpix(const QRect& tr, std::int32_t x, std::int32_t y, const QString& s);
    void textoutxypix(std::int32_t x, std::int32_t y, const QString& s);
    void textoutxymm(double x, double y, const QString& s);
    void linepix(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void linemm(double x1, double y1, double x2, double y2);
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void Fillrectpix(const QRect& r);
    void Drawxypix(std::int32_t x, std::int32_t y, const QImage& tb);
    void StretchDrawpix(const QRect& T, const QImage& tb);
    // Fits the picture into tr, keeping its proportions, centred.
    void DruckeBildInRechteckPix(const QRect& tr, const QImage& tb);
    // ' Seite :n', ending half a millimetre inside the right margin, on the
    // top line (obenunten) or ending at the bottom margin.
    void printPageNumber(bool obenunten);
    std::int32_t getTextHeight(const QString& s);
    std::int32_t getTextWidth(const QString& s);
    double getTextHeightmm(const QString& s);
    double getTextWidthmm(const QString& s);

    // --- Font, pen, brush, job and printer ------------------------------------
    // An empty name takes DruckFName, a size of 0 DruckFSize.
    void setFontParam(const QString& FontName, std::int32_t FontSize, TFontStyles FontStyle,
                      const QColor& FontColor);
    void setPenParam(const QColor& PColor, std::int32_t PWidth, Qt::PenStyle PStyle);
    void setBrushParam(const QColor& BColor, Qt::BrushStyle BStyle);
    // False when the job could not start (no printer and no PDF file).
    bool BegindocPrim(const QString& titel);
    void setTitel(const QString& s);
    void Enddoc();
    void newpage();
    bool IsPrinting() const;
    std::int32_t getPageNumber() const;
    QPainter* getCanvas();
    std::int32_t getAnzPrinter();
    void getFontsTS(QStringList* ts);
    QString getAktPrinterName();
    std::int32_t getAktPrinterNr();
    void setAktPrinterName(const QString& s);
    void setAktPrinterNr(std::int32_t i);
    bool getAktPrinterHochQuer();
    void setAktPrinterHochQuer(bool h);
    std::int32_t getAktPrinterKopien();
    void setAktPrinterKopien(std::int32_t i);
    std::int32_t getAktPrinterLogpixelsX();
    std::int32_t getAktPrinterLogpixelsY();
    bool DoPrintDialog();
    bool DoPrintSetupDialog();
    // The next jobs go to this PDF file instead of the printer; empty: the
    // printer again.
    void setAusgabeDatei(const QString& pdfDatei);
    QString getAusgabeDatei() const;
    std::int32_t PrintRichEditIntoRect(QTextDocument* RichEdit, const QRect& PageRect,
                                       std::int32_t RectScaling, std::int32_t StartPos,
                                       std::int32_t EndPos);
    void SetPrinterSettings_(std::int32_t PrintQuality, std::int32_t YResolution,
                             std::int32_t Papersize, std::int32_t Schacht, bool Benutzerformat,
                             double Breite, double Hoehe);
    void SetPrinterSettingsPrim(const TDeviceMode& DevMode);
    bool GetPrinterSettingsPrim(TDeviceMode& DevMode);
    // On success the four values come from the printer's settings record;
    // otherwise they keep the caller's values.
    bool GetPrinterSettings_(std::int32_t& PrintQuality, std::int32_t& YResolution,
                             std::int32_t& Papersize, std::int32_t& Schacht);

    // --- Fields (the print dialog reads and writes margins and font) ----------
    double zeilenhoehe = 0;
    double pagewidthcm = 0;
    double pageheightcm = 0;
    std::int32_t aktypix = 0;
    std::int32_t aktzeilenhoehe = 0;
    std::int32_t flexzeilenhoehe = 0;
    double flexzeilenabstand = 0;
    bool zeilenhoeheflexibel = false;
    std::unique_ptr<TPrinterSS> drucker;
    double DruckLRandmm = 0;
    double DruckRRandmm = 0;
    double DruckORandmm = 0;
    double DruckURandmm = 0;
    QString DruckFName;
    std::int32_t DruckFSize = 0;
    QColor DruckFColor;
    TFontStyles DruckFStyle = 0;
    bool DruckQuer = false;
    std::int32_t xTextwidth = 0;
    TonPrintKopf onPrintKopf;
    bool druckerinitialisiert = false;
};

extern TPrintSS* oPrintSS;

} // namespace melvok
