#pragma once
// TPrinterSS: the program's printer, on QPrinter and QPainter.
//
// It stands where a desktop printer object would: the list of the system's
// printers and the current one, its settings record, its drawing surface
// and its print job, all in the printer's own pixels. Besides the system's
// printers a job can go to a PDF file (setAusgabeDatei): that is how an
// operator without a printer keeps a printout, and how tests see one.
//
// The page-layout service TPrintSS owns the only instance and is its only
// user.

#include "core/text/fontstil.h"
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QBrush>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QTextDocument;

namespace melvok {

// Which members of a TDeviceMode carry a value.
enum TDeviceModeFeld : std::uint32_t {
    DM_ORIENTATION = 0x0001,
    DM_PAPERSIZE = 0x0002,
    DM_PAPERLENGTH = 0x0004,
    DM_PAPERWIDTH = 0x0008,
    DM_COPIES = 0x0010,
    DM_DEFAULTSOURCE = 0x0020,
    DM_PRINTQUALITY = 0x0040,
    DM_YRESOLUTION = 0x0080,
};

// Orientation values of dmOrientation.
inline constexpr std::int16_t DMORIENT_PORTRAIT = 1;
inline constexpr std::int16_t DMORIENT_LANDSCAPE = 2;

// Paper-size codes of dmPaperSize that the printer understands; 0 is the
// user-defined size in dmPaperWidth x dmPaperLength (tenths of a millimetre).
inline constexpr std::int16_t DMPAPER_USER = 0;
inline constexpr std::int16_t DMPAPER_LETTER = 1;
inline constexpr std::int16_t DMPAPER_LEGAL = 5;
inline constexpr std::int16_t DMPAPER_EXECUTIVE = 7;
inline constexpr std::int16_t DMPAPER_A3 = 8;
inline constexpr std::int16_t DMPAPER_A4 = 9;
inline constexpr std::int16_t DMPAPER_A5 = 11;
inline constexpr std::int16_t DMPAPER_B5 = 13;
inline constexpr std::int16_t DMPAPER_ENV_10 = 20;
inline constexpr std::int16_t DMPAPER_ENV_DL = 27;
inline constexpr std::int16_t DMPAPER_ENV_C5 = 28;
inline constexpr std::int16_t DMPAPER_A6 = 70;

// The printer's settings record: read and written whole, compared byte for
// byte. The members are 16 bits wide, as the callers' values are stored.
#pragma pack(push, 1)
struct TDeviceMode {
    std::uint32_t dmFields = 0;
    std::int16_t dmOrientation = DMORIENT_PORTRAIT;
    std::int16_t dmPaperSize = DMPAPER_A4;
    std::int16_t dmPaperLength = 0;   // tenths of a millimetre
    std::int16_t dmPaperWidth = 0;    // tenths of a millimetre
    std::int16_t dmCopies = 1;
    std::int16_t dmDefaultSource = 0; // paper bin; 0 = the printer's choice
    std::int16_t dmPrintQuality = 0;  // dots per inch when above 0
    std::int16_t dmYResolution = 0;
};
#pragma pack(pop)
static_assert(sizeof(TDeviceMode) == 20);

// The print dialog: shows the printer choice for the printer and answers
// True when the operator confirmed. The system-dialog layer installs it;
// without one no window opens and the answer is "cancelled".
using TDruckDialog = std::function<bool(QPrinter& printer)>;
void setzeDruckDialog(TDruckDialog dialog);

class TPrinterSS {
public:
    TPrinterSS();
    ~TPrinterSS();
    TPrinterSS(const TPrinterSS&) = delete;
    TPrinterSS& operator=(const TPrinterSS&) = delete;

    // --- Printers ---------------------------------------------------------
    std::int32_t getAnzPrinter();
    QString getName();
    // Exact name (shorter than 29 characters) first, then the first printer
    // whose name begins with s; otherwise the current printer stays.
    void setName(const QString& s);
    std::int32_t getNr();
    void setNr(std::int32_t i);

    // Replaces the list of printers (nullptr: the system's list again) and
    // reads it anew. Tests and a refresh after the system changed use it.
    void setDruckerQuelle(std::function<QStringList()> quelle);

    // Output to a PDF file instead of the current printer; empty: printer.
    void setAusgabeDatei(const QString& pdfDatei);
    QString getAusgabeDatei() const { return m_ausgabeDatei; }

    // --- Settings ---------------------------------------------------------
    bool getHochQuer();
    void setHochQuer(bool h);
    std::int32_t getKopien();
    void setKopien(std::int32_t i);
    std::int32_t getLogpixelsX();
    std::int32_t getLogpixelsY();
    std::int32_t getPageWidth();
    std::int32_t getPageHeight();
    std::int32_t getHorzRes();
    std::int32_t getVertRes();
    std::int32_t getPhysicalWidth();
    std::int32_t getPhysicalHeight();
    std::int32_t getPhysicalOffsetX();
    std::int32_t getPhysicalOffsetY();

    // --- Print job --------------------------------------------------------
    // Starts the job; False when it could not start (no printer and no PDF
    // file, or the file cannot be written). A file that is one of the
    // program's live databases is refused, and the operator told why.
    bool BegindocPrim(const QString& titel);
    // Whether the last start was refused for its file (the operator has
    // been told; the caller adds no message of its own).
    bool ZielVerweigert() const { return m_zielVerweigert; }
    void setTitel(const QString& s);
    void Enddoc();
    void newpage();
    bool Printing() const;
    std::int32_t getPageNumber() const { return m_seite; }
    // The drawing surface; active only while a job runs.
    QPainter* getCanvas();
    QStringList getFonts();

    // --- Font, pen, brush -------------------------------------------------
    void setFontParam(const QString& FontName, std::int32_t FontSize, TFontStyles FontStyle,
                      const QColor& FontColor);
    void setPenParam(const QColor& PColor, Qt::PenStyle PStyle, std::int32_t PWidth);
    void setBrushParam(const QColor& BColor, Qt::BrushStyle BStyle);
    const QFont& getFont() const { return m_font; }
    QColor getFontColor() const { return m_fontColor; }

    // --- Text and drawing (printer pixels) ---------------------------------
    std::int32_t textheight(const QString& s);
    std::int32_t textwidth(const QString& s);
    void textout(std::int32_t x, std::int32_t y, const QString& s);
    void textrect(const QRect& tr, std::int32_t x, std::int32_t y, const QString& s);
    // Writes s into a column of width breite: wrapped (flexibel) or clipped
    // to one line; returns the height used.
    std::int32_t textoutbreite(std::int32_t x, std::int32_t y, const QString& s,
                               std::int32_t breite, bool flexibel,
                               std::int32_t flexzeilenabstand);
    void Draw(std::int32_t x, std::int32_t y, const QImage& tb);
    void StretchDraw(const QRect& T, const QImage& tb);
    void MoveTo(std::int32_t x, std::int32_t y);
    void LineTo(std::int32_t x, std::int32_t y);
    // Corners as the caller counts them: the right and bottom edges lie
    // just outside the drawn rectangle.
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void Fillrect(const QRect& r);

    // The number of leading characters of s that make the next line of a
    // column breite wide: the last blank, comma or semicolon, full stop
    // before a blank or inner hyphen that still fits, else as many
    // characters as fit but at least one. breiteVon measures a text.
    static int ZeilenLaenge(const QString& s, std::int32_t breite,
                            const std::function<std::int32_t(const QString&)>& breiteVon);

    // --- Dialogs and settings record ----------------------------------------
    // The printer choice through the installed print dialog.
    bool DoPrintDialog();
    bool DoPrintSetupDialog();
    bool GetPrinterSettings(TDeviceMode& DeviceMode);
    void SetPrinterSettingsPrim(const TDeviceMode& DevMode);
    void SetPrinterSettings(std::int32_t PrintQuality, std::int32_t YResolution,
                            std::int32_t Papersize, std::int32_t Schacht, bool Benutzerformat,
                            double Breite, double Hoehe);

    // Prints the characters StartPos..EndPos (EndPos < 0: to the end) of a
    // rich text into PageRect; answers the position of the first character
    // that did not fit, or the end of the range when all fitted.
    std::int32_t PrintRichEditIntoRect(QTextDocument* RichEdit, QRect PageRect,
                                       std::int32_t RectScaling, std::int32_t StartPos,
                                       std::int32_t EndPos);

    // The printer object underneath, for what only Qt's own dialogs and
    // drawing need.
    QPrinter* qprinter() { return &drucker(); }

private:
    QPrinter& drucker();
    void richteAusgabeEin();
    void ladeDrucker();
    bool istSystemDrucker(const QString& name) const;
    bool hatGeraet();
    TDeviceMode vorgabeDevMode(const QString& name) const;
    void waehleDrucker(std::int32_t i);
    void wendeDevModeAn();
    void leseDevModeZurueck();
    int grundlinie();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    std::function<QStringList()> m_quelle;
    QStringList m_drucker;
    bool m_druckerGeladen = false;
    std::int32_t m_nr = -1;
    TDeviceMode m_devMode;
    int m_vorgabeAufloesung = 0;
    QString m_ausgabeDatei;
    QString m_titel;
    std::int32_t m_seite = 0;
    bool m_zielVerweigert = false;
    QFont m_font;
    QColor m_fontColor = Qt::black;
    QPen m_pen;
    QBrush m_brush;
    QPoint m_stift;
};

} // namespace melvok
