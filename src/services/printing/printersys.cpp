/*
 * Prints text, pictures, lines and rich text to a chosen printer or into a PDF file, through one
 * QPrinter and one QPainter. The record m_devMode leads: setters change it and wendeDevModeAn
 * carries it onto the QPrinter, while leseDevModeZurueck goes the other way after a dialog. The
 * printer list is loaded on first need, and choosing another printer replaces the record with that
 * printer's defaults. A job runs from BegindocPrim through the drawing calls and newpage to
 * Enddoc; outside it the drawing calls put nothing on paper. Font, pen and brush live in members,
 * so they can be set before a job and are handed to the painter when it begins.
 */
#include "services/printing/printersys.h"

#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "core/text/hpstrings.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace melvok {

namespace {

// Paper-size codes and the page sizes they stand for.
struct DruckerPapierCode {
    std::int16_t code;
    QPageSize::PageSizeId id;
};
// Read in both directions, so a code and a page size may each stand here only once: the loops run
// to the end and a later duplicate would win. A page size that is missing here travels as
// DMPAPER_USER with its width and length.
constexpr DruckerPapierCode druckerPapierCodes[] = {
    {DMPAPER_LETTER, QPageSize::Letter},      {DMPAPER_LEGAL, QPageSize::Legal},
    {DMPAPER_EXECUTIVE, QPageSize::Executive}, {DMPAPER_A3, QPageSize::A3},
    {DMPAPER_A4, QPageSize::A4},              {DMPAPER_A5, QPageSize::A5},
    {DMPAPER_B5, QPageSize::JisB5},           {DMPAPER_ENV_10, QPageSize::Comm10E},
    {DMPAPER_ENV_DL, QPageSize::DLE},         {DMPAPER_ENV_C5, QPageSize::C5E},
    {DMPAPER_A6, QPageSize::A6},
};

// Paper bins: codes 1 to 11 follow the printer's own order of sources,
// 14 is the cassette and 15 the form source; others stay the printer's.
bool druckerSchachtNachQt(std::int16_t schacht, QPrinter::PaperSource& quelle)
{
    // Qt counts the same sources from 0, so code 1 becomes 0 and code 7 becomes 6 (Auto).
    if (schacht >= 1 && schacht <= 11) {
        quelle = static_cast<QPrinter::PaperSource>(schacht - 1);
        return true;
    }
    if (schacht == 14) {
        quelle = QPrinter::Cassette;
        return true;
    }
    if (schacht == 15) {
        quelle = QPrinter::FormSource;
        return true;
    }
    // quelle is left untouched here, so a caller may read it only after true.
    return false;
}

// The inverse of druckerSchachtNachQt. A source without a code gives 0, which that function turns
// down, so applying such a record leaves the printer's bin as it is.
std::int16_t druckerSchachtVonQt(QPrinter::PaperSource quelle)
{
    const int q = int(quelle);
    if (q >= 0 && q <= 10)
        return std::int16_t(q + 1);
    if (quelle == QPrinter::Cassette)
        return 14;
    if (quelle == QPrinter::FormSource)
        return 15;
    return 0;
}

// The callers pass tenths of a millimetre, so the 16 bits reach up to 3276.7 mm. In the default
// rounding mode 2.5 gives 2 and 3.5 gives 4.
std::int16_t druckerAuf16(double v)
{
    // Nearest whole number, halves to the even neighbour, kept in 16 bits
    // as the record stores it.
    return static_cast<std::int16_t>(static_cast<std::int32_t>(std::nearbyint(v)));
}

} // namespace

// The painter exists from the start but stays inactive until a job begins, and the QPrinter is
// left to drucker(). Pen width 0 is Qt's cosmetic pen: one device pixel at every resolution.
TPrinterSS::TPrinterSS()
    : m_painter(std::make_unique<QPainter>()),
      m_font(QStringLiteral("Arial"), 10),
      m_pen(Qt::black, 0, Qt::SolidLine),
      m_brush(Qt::white, Qt::SolidPattern)
{
}

TPrinterSS::~TPrinterSS()
{
    // An active painter must let go of its device before the QPrinter is destroyed, so a job still
    // open is ended here whatever the order of the members.
    if (Printing())
        m_painter->end();
}

// --- Printers -----------------------------------------------------------------

QPrinter& TPrinterSS::drucker()
{
    // Made on first use, so that nothing asks the print system while the
    // program loads.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // PDF output needs no installed printer, so the object is usable even on a machine that
        // has none.
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        // Read before any setResolution, because wendeDevModeAn falls back on this value when the
        // record holds no positive resolution.
        m_vorgabeAufloesung = m_printer->resolution();
        m_devMode = vorgabeDevMode(QString());
    }
    return *m_printer;
}

void TPrinterSS::ladeDrucker()
{
    if (m_druckerGeladen)
        return;
    // Fills m_devMode with defaults first, so the record is usable even when the list turns out
    // empty and no printer is chosen below.
    drucker();
    m_druckerGeladen = true;
    m_drucker = m_quelle ? m_quelle() : QPrinterInfo::availablePrinterNames();
    std::int32_t nr = m_drucker.isEmpty() ? -1 : 0;
    // The system's default printer counts only for the system's own list; a supplied list starts
    // with its first name.
    if (!m_quelle) {
        const int vorgabe = int(m_drucker.indexOf(QPrinterInfo::defaultPrinterName()));
        if (vorgabe >= 0)
            nr = vorgabe;
    }
    // Without this reset, waehleDrucker would take number 0 of a new list for the printer already
    // chosen and return without loading its defaults.
    m_nr = -1;
    if (nr >= 0)
        waehleDrucker(nr);
}

void TPrinterSS::setDruckerQuelle(std::function<QStringList()> quelle)
{
    // An empty function brings back the system's own list. Either way the list is read again at
    // once and the choice starts afresh.
    m_quelle = std::move(quelle);
    m_druckerGeladen = false;
    ladeDrucker();
}

bool TPrinterSS::istSystemDrucker(const QString& name) const
{
    // A supplied list may hold names the system does not know. For those, richteAusgabeEin and
    // vorgabeDevMode take the PDF branch.
    return !name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name);
}

std::int32_t TPrinterSS::getAnzPrinter()
{
    ladeDrucker();
    return std::int32_t(m_drucker.size());
}

QString TPrinterSS::getName()
{
    ladeDrucker();
    return m_nr >= 0 ? m_drucker.at(m_nr) : QString();
}

std::int32_t TPrinterSS::getNr()
{
    ladeDrucker();
    return m_nr;
}

void TPrinterSS::setNr(std::int32_t i)
{
    ladeDrucker();
    // A number outside the list is ignored and the present choice stays, so -1 cannot be used to
    // deselect.
    if (i >= 0 && i < m_drucker.size())
        waehleDrucker(i);
}

void TPrinterSS::setName(const QString& s)
{
    ladeDrucker();
    // Exact matches go first, so "Office" finds the printer of that name even when "Office 2"
    // stands before it in the list. Names of 29 or more characters are left to the second pass.
    for (int i = 0; i < m_drucker.size(); ++i) {
        if (m_drucker.at(i) == s && m_drucker.at(i).size() < 29) {
            waehleDrucker(i);
            return;
        }
    }
    // Here s need only be the beginning of a name, and the first hit wins; an empty s therefore
    // takes the first printer. Without a hit the choice stays.
    for (int i = 0; i < m_drucker.size(); ++i) {
        if (m_drucker.at(i).startsWith(s)) {
            waehleDrucker(i);
            return;
        }
    }
}

void TPrinterSS::waehleDrucker(std::int32_t i)
{
    // A printer cannot change under a running job.
    if (Printing() || i == m_nr)
        return;
    // m_nr must be set before richteAusgabeEin, which reads the name through it. Settings made for
    // the previous printer are lost, because the record starts again from the new printer's
    // defaults.
    m_nr = i;
    m_devMode = vorgabeDevMode(m_drucker.at(i));
    richteAusgabeEin();
}

void TPrinterSS::setAusgabeDatei(const QString& pdfDatei)
{
    if (Printing())
        return;
    drucker();
    // A file takes precedence over the chosen printer until an empty name is set. The choice of
    // printer and the settings record are kept meanwhile.
    m_ausgabeDatei = pdfDatei;
    richteAusgabeEin();
}

void TPrinterSS::richteAusgabeEin()
{
    QPrinter& p = drucker();
    const QString name = m_nr >= 0 ? m_drucker.at(m_nr) : QString();
    if (m_ausgabeDatei.isEmpty() && istSystemDrucker(name)) {
        p.setOutputFileName(QString());
        p.setOutputFormat(QPrinter::NativeFormat);
        p.setPrinterName(name);
    } else {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(m_ausgabeDatei);
    }
    // Comes last, so that the newly selected target receives the record's paper, orientation,
    // copies and bin.
    wendeDevModeAn();
}

bool TPrinterSS::hatGeraet()
{
    ladeDrucker();
    // An output file alone is enough for settings to be read and written; no printer has to exist.
    return m_nr >= 0 || !m_ausgabeDatei.isEmpty();
}

// --- Settings record --------------------------------------------------------

TDeviceMode TPrinterSS::vorgabeDevMode(const QString& name) const
{
    // A fresh printer object holds the driver's defaults.
    QPrinter frisch(QPrinter::HighResolution);
    // The same test as in richteAusgabeEin, so the defaults come from the kind of target the
    // record will be applied to. The separate object keeps m_printer, and a job running on it,
    // untouched.
    if (m_ausgabeDatei.isEmpty() && istSystemDrucker(name))
        frisch.setPrinterName(name);
    else
        frisch.setOutputFormat(QPrinter::PdfFormat);

    TDeviceMode d;
    d.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY
                 | DM_YRESOLUTION;
    d.dmOrientation = frisch.pageLayout().orientation() == QPageLayout::Landscape
                          ? DMORIENT_LANDSCAPE
                          : DMORIENT_PORTRAIT;
    const QPageSize groesse = frisch.pageLayout().pageSize();
    // Stands unless the table knows the size. A sheet of 420 by 594 mm is not listed, so it keeps
    // DMPAPER_USER and is stored as 4200 by 5940 tenths of a millimetre.
    d.dmPaperSize = DMPAPER_USER;
    for (const auto& pc : druckerPapierCodes)
        if (pc.id == groesse.id())
            d.dmPaperSize = pc.code;
    if (d.dmPaperSize == DMPAPER_USER) {
        const QSizeF mm = groesse.size(QPageSize::Millimeter);
        d.dmPaperWidth = druckerAuf16(mm.width() * 10.0);
        d.dmPaperLength = druckerAuf16(mm.height() * 10.0);
        d.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    }
    d.dmCopies = std::int16_t(std::max(1, frisch.copyCount()));
    d.dmDefaultSource = druckerSchachtVonQt(frisch.paperSource());
    d.dmPrintQuality = std::int16_t(frisch.resolution());
    d.dmYResolution = std::int16_t(frisch.resolution());
    return d;
}

void TPrinterSS::wendeDevModeAn()
{
    QPrinter& p = drucker();
    p.setPageOrientation(m_devMode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    // A user size is applied only when both sides are positive: 1000 by 500 becomes 100 by 50 mm.
    // Otherwise the printer keeps its page size. ExactMatch prevents Qt from swapping in a
    // standard size that is merely close.
    if (m_devMode.dmPaperSize == DMPAPER_USER) {
        if (m_devMode.dmPaperWidth > 0 && m_devMode.dmPaperLength > 0)
            p.setPageSize(QPageSize(QSizeF(m_devMode.dmPaperWidth / 10.0,
                                           m_devMode.dmPaperLength / 10.0),
                                    QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    } else {
        // A code that is not in the table matches nothing and leaves the page size as it is.
        for (const auto& pc : druckerPapierCodes)
            if (pc.code == m_devMode.dmPaperSize)
                p.setPageSize(QPageSize(pc.id));
    }
    p.setCopyCount(std::max<int>(1, m_devMode.dmCopies));
    QPrinter::PaperSource quelle;
    if (druckerSchachtNachQt(m_devMode.dmDefaultSource, quelle))
        p.setPaperSource(quelle);
    // The resolution fixes the pixel grid of a job: it changes only between
    // jobs. A quality code (0 or below) leaves the driver's resolution.
    const int aufloesung = m_devMode.dmPrintQuality > 0 ? m_devMode.dmPrintQuality
                                                         : m_vorgabeAufloesung;
    // dmPrintQuality alone decides the resolution; dmYResolution is carried in the record but not
    // applied here.
    if (!Printing() && aufloesung > 0 && aufloesung != p.resolution())
        p.setResolution(aufloesung);
}

void TPrinterSS::leseDevModeZurueck()
{
    QPrinter& p = drucker();
    // Only what is read here changes. The paper bin in the record keeps its value.
    m_devMode.dmOrientation = p.pageLayout().orientation() == QPageLayout::Landscape
                                  ? DMORIENT_LANDSCAPE
                                  : DMORIENT_PORTRAIT;
    const QPageSize groesse = p.pageLayout().pageSize();
    std::int16_t code = DMPAPER_USER;
    for (const auto& pc : druckerPapierCodes)
        if (pc.id == groesse.id())
            code = pc.code;
    m_devMode.dmPaperSize = code;
    if (code == DMPAPER_USER) {
        const QSizeF mm = groesse.size(QPageSize::Millimeter);
        m_devMode.dmPaperWidth = druckerAuf16(mm.width() * 10.0);
        m_devMode.dmPaperLength = druckerAuf16(mm.height() * 10.0);
        m_devMode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    }
    m_devMode.dmCopies = std::int16_t(std::max(1, p.copyCount()));
    m_devMode.dmPrintQuality = std::int16_t(p.resolution());
    m_devMode.dmYResolution = std::int16_t(p.resolution());
}

bool TPrinterSS::GetPrinterSettings(TDeviceMode& DeviceMode)
{
    programmTrace(QStringLiteral("TPrinterSS.GetPrinterSettings in"), 1);
    const bool ok = hatGeraet();
    // DeviceMode is written only on success; on false the caller's record stays as it was.
    if (ok)
        DeviceMode = m_devMode;
    programmTrace(QStringLiteral("TPrinterSS.GetPrinterSettings out (result:")
                      + (ok ? QStringLiteral("ja") : QStringLiteral("nein")) + QLatin1Char(')'),
                  2);
    return ok;
}

void TPrinterSS::SetPrinterSettingsPrim(const TDeviceMode& DevMode)
{
    programmTrace(QStringLiteral("TPrintSS.SetPrinterSettingsPrim in"), 1);
    if (!hatGeraet()) {
        programmTrace(QStringLiteral("TPrintSS.SetPrinterSettingsPrim hdevmode=0"), 0);
    } else if (std::memcmp(&m_devMode, &DevMode, sizeof(TDeviceMode)) != 0) {
        // The comparison is byte by byte, so a difference in padding would merely apply the same
        // values once more. The caller's record replaces the old one whole, orientation and copies
        // included.
        programmTrace(QStringLiteral("TPrintSS.SetPrinterSettingsPrim DoChange"), 0);
        m_devMode = DevMode;
        wendeDevModeAn();
    }
    programmTrace(QStringLiteral("TPrintSS.SetPrinterSettingsPrim out"), 2);
}

void TPrinterSS::SetPrinterSettings(std::int32_t PrintQuality, std::int32_t YResolution,
                                    std::int32_t Papersize, std::int32_t Schacht,
                                    bool Benutzerformat, double Breite, double Hoehe)
{
    // Upper case makes the later search for the label printers' name independent of its spelling.
    // getName also loads the printer list, which has to happen before the record is rebuilt.
    const QString name = getName().toUpper();
    // The long text is put together only while the monitor is on, to spare that work on ordinary
    // calls.
    if (oProgrammFkt && oProgrammFkt->SQLMonitorAktiv()) {
        auto groesse = [](double v) {
            return oStrings ? oStrings->Str(v, 6, 2, QLatin1Char(','))
                            : QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        };
        programmTrace(QStringLiteral("TPrinterSS.SetPrinterSettings in (Name:") + name
                          + QStringLiteral(",PrintQuality:") + QString::number(PrintQuality)
                          + QStringLiteral(",YResolution:") + QString::number(YResolution)
                          + QStringLiteral(",Papersize:") + QString::number(Papersize)
                          + QStringLiteral(",Schacht:") + QString::number(Schacht)
                          + QStringLiteral(",Benutzerformat:")
                          + (Benutzerformat ? QStringLiteral("ja") : QStringLiteral("nein"))
                          + QStringLiteral(",Breite:") + groesse(Breite)
                          + QStringLiteral(",Hoehe:") + groesse(Hoehe),
                      1);
    }
    programmTrace(QStringLiteral("TPrinterSS.SetPrinterSettings DoChange"), 0);
    if (!hatGeraet()) {
        programmTrace(QStringLiteral("TPrinterSS.SetPrinterSettings hdevmode2=0"), 0);
    } else {
        // The driver's defaults afresh, then the caller's values.
        TDeviceMode d = vorgabeDevMode(m_nr >= 0 ? m_drucker.at(m_nr) : QString());
        // Starting from the defaults also resets orientation and copies, so setHochQuer and
        // setKopien take effect only when called after this method.
        d.dmPrintQuality = std::int16_t(PrintQuality);
        // An explicit YResolution wins. With 0, a PrintQuality of 600 is used for both directions,
        // while a value of 100 or less leaves the vertical resolution from the defaults.
        if (YResolution != 0)
            d.dmYResolution = std::int16_t(YResolution);
        else if (PrintQuality > 100)
            d.dmYResolution = std::int16_t(PrintQuality);
        d.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
        d.dmPaperSize = std::int16_t(Papersize);
        d.dmFields |= DM_PAPERSIZE;
        // Label printers take neither a user-defined size nor a paper bin.
        if (!name.contains(QStringLiteral("DYMO"))) {
            // The user size overrides the Papersize stored just above; a Breite of 62.5 becomes
            // 625. Without a positive Breite the Papersize code stands.
            if (Benutzerformat && Breite > 0) {
                d.dmPaperWidth = druckerAuf16(Breite * 10.0);
                d.dmPaperLength = druckerAuf16(Hoehe * 10.0);
                d.dmPaperSize = DMPAPER_USER;
                d.dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
            }
            d.dmDefaultSource = std::int16_t(Schacht);
            d.dmFields |= DM_DEFAULTSOURCE;
        }
        m_devMode = d;
    }
    wendeDevModeAn();
    programmTrace(QStringLiteral("TPrinterSS.SetPrinterSettings out (Name:") + name
                      + QLatin1Char(')'),
                  2);
}

// --- Orientation, copies, sizes ------------------------------------------------

bool TPrinterSS::getHochQuer()
{
    ladeDrucker();
    // True means portrait; any value other than landscape counts as portrait.
    return m_devMode.dmOrientation != DMORIENT_LANDSCAPE;
}

void TPrinterSS::setHochQuer(bool h)
{
    // The list must be loaded before the record is changed: the first load chooses a printer and
    // overwrites m_devMode, which would wipe out the new value. setKopien depends on the same
    // order.
    ladeDrucker();
    m_devMode.dmOrientation = h ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    m_devMode.dmFields |= DM_ORIENTATION;
    wendeDevModeAn();
}

std::int32_t TPrinterSS::getKopien()
{
    ladeDrucker();
    return m_devMode.dmCopies;
}

void TPrinterSS::setKopien(std::int32_t i)
{
    ladeDrucker();
    // The record holds 16 bits: 0 becomes 1 copy and 40000 becomes 32767.
    m_devMode.dmCopies = std::int16_t(std::clamp(i, 1, 32767));
    m_devMode.dmFields |= DM_COPIES;
    wendeDevModeAn();
}

std::int32_t TPrinterSS::getLogpixelsX()
{
    ladeDrucker();
    return drucker().logicalDpiX();
}

std::int32_t TPrinterSS::getLogpixelsY()
{
    ladeDrucker();
    return drucker().logicalDpiY();
}

std::int32_t TPrinterSS::getPageWidth()
{
    ladeDrucker();
    // The printable area in device pixels. getPhysicalWidth measures the whole sheet, and
    // getPhysicalOffsetX tells how far the printable area lies from its left edge.
    return qRound(drucker().pageRect(QPrinter::DevicePixel).width());
}

std::int32_t TPrinterSS::getPageHeight()
{
    ladeDrucker();
    return qRound(drucker().pageRect(QPrinter::DevicePixel).height());
}

std::int32_t TPrinterSS::getHorzRes() { return getPageWidth(); }
std::int32_t TPrinterSS::getVertRes() { return getPageHeight(); }

std::int32_t TPrinterSS::getPhysicalWidth()
{
    ladeDrucker();
    return qRound(drucker().paperRect(QPrinter::DevicePixel).width());
}

std::int32_t TPrinterSS::getPhysicalHeight()
{
    ladeDrucker();
    return qRound(drucker().paperRect(QPrinter::DevicePixel).height());
}

std::int32_t TPrinterSS::getPhysicalOffsetX()
{
    ladeDrucker();
    // PrintRichEditIntoRect subtracts this offset to turn positions measured from the sheet's edge
    // into positions within the printable area.
    return qRound(drucker().pageRect(QPrinter::DevicePixel).left());
}

std::int32_t TPrinterSS::getPhysicalOffsetY()
{
    ladeDrucker();
    return qRound(drucker().pageRect(QPrinter::DevicePixel).top());
}

// --- Print job ------------------------------------------------------------------

bool TPrinterSS::BegindocPrim(const QString& titel)
{
    if (Printing())
        return false;
    ladeDrucker();
    // An empty title keeps the one from setTitel or from the previous job.
    if (!titel.isEmpty())
        m_titel = titel;
    // Must come before the painter begins, because wendeDevModeAn no longer changes the resolution
    // once a job runs.
    richteAusgabeEin();
    QPrinter& p = drucker();
    p.setDocName(m_titel);
    // Cleared for each new attempt, so that true tells of a refusal by this one and not by an
    // earlier one.
    m_zielVerweigert = false;
    // Without a printer a job needs a file to go to.
    if (p.outputFormat() == QPrinter::PdfFormat && p.outputFileName().isEmpty())
        return false;
    // A file that is one of the program's live databases is never written
    // over: the job writes nothing and says why.
    if (verweigereOffeneDatenbank(p.outputFileName())) {
        m_zielVerweigert = true;
        return false;
    }
    // Fails when the device cannot be opened, for example when the file cannot be written. No job
    // runs then, and Printing() stays false.
    if (!m_painter->begin(&p))
        return false;
    // begin() resets the painter to its own defaults, so the kept font, pen and brush have to be
    // handed over after it, not before.
    m_seite = 1;
    m_painter->setFont(m_font);
    m_painter->setPen(m_pen);
    m_painter->setBrush(m_brush);
    return true;
}

void TPrinterSS::setTitel(const QString& s)
{
    // During a job the title is only stored and goes to the printer with the next one. The same
    // holds while no QPrinter exists yet.
    m_titel = s;
    if (m_printer && !Printing())
        m_printer->setDocName(s);
}

void TPrinterSS::Enddoc()
{
    if (Printing())
        m_painter->end();
}

void TPrinterSS::newpage()
{
    if (!Printing())
        return;
    // The painter stays active across the page change, so font, pen and brush carry over to the
    // new page.
    drucker().newPage();
    ++m_seite;
}

bool TPrinterSS::Printing() const
{
    // The painter's own state is the only mark of a running job; there is no separate flag to keep
    // in step.
    return m_painter && m_painter->isActive();
}

QPainter* TPrinterSS::getCanvas()
{
    // The painter still belongs to this object and is inactive outside a job. A pen set directly
    // on it lasts only until the next textout or setPenParam, which put m_pen back.
    return m_painter.get();
}

QStringList TPrinterSS::getFonts()
{
    return QFontDatabase::families();
}

// --- Font, pen, brush -------------------------------------------------------------

void TPrinterSS::setFontParam(const QString& FontName, std::int32_t FontSize,
                              TFontStyles FontStyle, const QColor& FontColor)
{
    // An empty name or a size of 0 or less keeps the earlier value, whereas styles and colour are
    // replaced on each call. The colour is not part of the QFont; textout applies it through the
    // pen.
    if (!FontName.isEmpty())
        m_font.setFamily(FontName);
    if (FontSize > 0)
        m_font.setPointSize(FontSize);
    m_font.setBold(FontStyle & fsBold);
    m_font.setItalic(FontStyle & fsItalic);
    m_font.setUnderline(FontStyle & fsUnderline);
    m_font.setStrikeOut(FontStyle & fsStrikeOut);
    m_fontColor = FontColor;
    if (Printing())
        m_painter->setFont(m_font);
}

void TPrinterSS::setPenParam(const QColor& PColor, Qt::PenStyle PStyle, std::int32_t PWidth)
{
    m_pen.setColor(PColor);
    m_pen.setWidth(std::max(0, PWidth));
    m_pen.setStyle(PStyle);
    if (Printing())
        m_painter->setPen(m_pen);
}

void TPrinterSS::setBrushParam(const QColor& BColor, Qt::BrushStyle BStyle)
{
    m_brush.setColor(BColor);
    m_brush.setStyle(BStyle);
    if (Printing())
        m_painter->setBrush(m_brush);
}

// --- Text and drawing -----------------------------------------------------------

std::int32_t TPrinterSS::textheight(const QString& s)
{
    (void)s; // one line: the height of the font
    return QFontMetrics(m_font, &drucker()).height();
}

std::int32_t TPrinterSS::textwidth(const QString& s)
{
    // Measuring against the printer gives device pixels, the unit of textout and the page sizes:
    // at 1200 dpi a 10-point font is about 10 / 72 * 1200 = 167 pixels. It works outside a job
    // too.
    return QFontMetrics(m_font, &drucker()).horizontalAdvance(s);
}

// Callers give the top of a line, but drawText wants the baseline. With an ascent of 150, text at
// y = 1000 is drawn at 1150.
int TPrinterSS::grundlinie()
{
    return QFontMetrics(m_font, &drucker()).ascent();
}

void TPrinterSS::textout(std::int32_t x, std::int32_t y, const QString& s)
{
    if (!Printing() || s.isEmpty())
        return;
    // Text takes the font's colour, lines the pen's.
    m_painter->setPen(m_fontColor);
    m_painter->drawText(QPoint(x, y + grundlinie()), s);
    m_painter->setPen(m_pen);
}

void TPrinterSS::textrect(const QRect& tr, std::int32_t x, std::int32_t y, const QString& s)
{
    if (!Printing())
        return;
    m_painter->save();
    // Intersecting keeps a clip that is already set in force; restore() brings it back afterwards.
    m_painter->setClipRect(tr, Qt::IntersectClip);
    textout(x, y, s);
    m_painter->restore();
}

int TPrinterSS::ZeilenLaenge(const QString& s, std::int32_t breite,
                             const std::function<std::int32_t(const QString&)>& breiteVon)
{
    // Tells how many characters go on the first line, with the separator kept at its end. With 10
    // pixels a character and breite 80, "Hallo Welt, gut" fits 8 characters; going back from
    // there, the blank at position 6 is the first break found, so 6 is returned. "Donaudampf" at
    // breite 40 has no break and is cut after 4.
    const int n = int(s.size());
    if (n == 0)
        return 0;
    // The longest beginning that fits, found by halving (a longer text is
    // never narrower); no break beyond it can fit either.
    int passt = 0;
    int unten = 1, oben = n;
    while (unten <= oben) {
        const int mitte = (unten + oben) / 2;
        if (breiteVon(s.left(mitte)) <= breite) {
            passt = mitte;
            unten = mitte + 1;
        } else {
            oben = mitte - 1;
        }
    }
    // Each candidate is measured again, so starting one beyond passt cannot yield a line that is
    // too wide. i == n lets the whole remaining text count as a line. A full stop breaks only
    // before a blank, which keeps "1.250" together.
    for (int i = std::min(n, passt + 1); i >= 1; --i) {
        const QChar c = s.at(i - 1);
        const bool trenner = c == QLatin1Char(' ') || c == QLatin1Char(',')
                             || c == QLatin1Char(';') || i == n
                             || (c == QLatin1Char('.') && i < n && s.at(i) == QLatin1Char(' '))
                             || (c == QLatin1Char('-') && i < n);
        if (trenner && breiteVon(s.left(i)) <= breite)
            return i;
    }
    // No break fits: cut inside the word, at least one character a line.
    return std::max(1, passt);
}

std::int32_t TPrinterSS::textoutbreite(std::int32_t x, std::int32_t y, const QString& s,
                                       std::int32_t breite, bool flexibel,
                                       std::int32_t flexzeilenabstand)
{
    const QFontMetrics fm(m_font, &drucker());
    // The result is the height used, so the caller can move on below the text. With a font height
    // of 200 and 20 extra, three lines give 660. Outside a job nothing is drawn but the height is
    // the same, which allows measuring in advance.
    const std::int32_t schritt = fm.height() + flexzeilenabstand;
    // The fixed form clips to one line and reports one step even for empty text; the flexible form
    // reports 0 for empty text.
    if (!flexibel) {
        textrect(QRect(x, y, breite, schritt), x, y, s);
        return schritt;
    }
    const auto breiteVon = [&fm](const QString& t) { return fm.horizontalAdvance(t); };
    QString rest = s;
    std::int32_t hoehe = 0;
    // Comes to an end because ZeilenLaenge returns at least 1 for text that is not empty, even
    // when breite is narrower than one character.
    while (!rest.isEmpty()) {
        const int n = ZeilenLaenge(rest, breite, breiteVon);
        textout(x, y + hoehe, rest.left(n));
        rest.remove(0, n);
        hoehe += schritt;
    }
    return hoehe;
}

void TPrinterSS::Draw(std::int32_t x, std::int32_t y, const QImage& tb)
{
    if (Printing() && !tb.isNull())
        m_painter->drawImage(QPoint(x, y), tb);
}

void TPrinterSS::StretchDraw(const QRect& T, const QImage& tb)
{
    if (Printing() && !tb.isNull())
        m_painter->drawImage(T, tb);
}

void TPrinterSS::MoveTo(std::int32_t x, std::int32_t y)
{
    m_stift = QPoint(x, y);
}

void TPrinterSS::LineTo(std::int32_t x, std::int32_t y)
{
    const QPoint ziel(x, y);
    if (Printing())
        m_painter->drawLine(m_stift, ziel);
    // The position moves on even outside a job, so a chain of LineTo calls continues from the
    // right point.
    m_stift = ziel;
}

void TPrinterSS::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (!Printing())
        return;
    // QRect counts both corners as inside, so subtracting one makes x2 and y2 exclusive: (0, 0,
    // 100, 50) gives a rectangle 100 wide and 50 high.
    m_painter->drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void TPrinterSS::Fillrect(const QRect& r)
{
    if (Printing())
        m_painter->fillRect(r, m_brush);
}

// --- Dialogs ------------------------------------------------------------------------

namespace {
TDruckDialog& druckDialogSlot()
{
    // Created on first use, so setzeDruckDialog works even when called while other static objects
    // are still being set up.
    static TDruckDialog dialog;
    return dialog;
}
} // namespace

void setzeDruckDialog(TDruckDialog dialog) { druckDialogSlot() = std::move(dialog); }

bool TPrinterSS::DoPrintDialog()
{
    ladeDrucker();
    const TDruckDialog& dialog = druckDialogSlot();
    // A missing dialog counts as cancelled.
    if (!dialog || !dialog(drucker()))
        return false;
    // The dialog may have chosen another printer or a file.
    QPrinter& p = drucker();
    if (p.outputFormat() == QPrinter::PdfFormat) {
        m_ausgabeDatei = p.outputFileName();
    } else {
        // With a file name left in place, the next richteAusgabeEin would turn the output back
        // into that file. m_nr is set directly because waehleDrucker would replace what was chosen
        // in the dialog with the printer's defaults. A printer that is not in the list leaves the
        // number as it was.
        m_ausgabeDatei.clear();
        const int nr = int(m_drucker.indexOf(p.printerName()));
        if (nr >= 0)
            m_nr = nr;
    }
    leseDevModeZurueck();
    return true;
}

bool TPrinterSS::DoPrintSetupDialog()
{
    ladeDrucker();
    QPageSetupDialog dlg(&drucker());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Without this the next wendeDevModeAn would overwrite the page just chosen with the old
    // record.
    leseDevModeZurueck();
    return true;
}

// --- Rich text ----------------------------------------------------------------------

std::int32_t TPrinterSS::PrintRichEditIntoRect(QTextDocument* RichEdit, QRect PageRect,
                                               std::int32_t RectScaling, std::int32_t StartPos,
                                               std::int32_t EndPos)
{
    if (!RichEdit)
        return 0;
    ladeDrucker();
    QPrinter& p = drucker();
    // The factor 100 makes the amount of RectScaling the number of units in 100 inches. With 2540
    // the unit is a millimetre: at 600 dpi, 20 becomes 20 * 60000 / 2540 = 472 pixels. With 0 the
    // rectangle is already in device pixels.
    const std::int32_t dpix = p.logicalDpiX() * 100;
    const std::int32_t dpiy = p.logicalDpiY() * 100;

    QRect ziel = PageRect;
    if (RectScaling != 0) {
        const std::int64_t skala = std::abs(RectScaling);
        auto umrechnen = [skala](std::int32_t v, std::int32_t dpi) {
            return std::int32_t(std::llround(double(v) * dpi / double(skala)));
        };
        const std::int32_t offX = getPhysicalOffsetX();
        const std::int32_t offY = getPhysicalOffsetY();
        const std::int32_t l = umrechnen(PageRect.left(), dpix) - offX;
        const std::int32_t t = umrechnen(PageRect.top(), dpiy) - offY;
        std::int32_t r, b;
        if (RectScaling > 0) {
            // QRect's right and bottom are inclusive, so one is added to scale the true edge and
            // taken off again when ziel is built. Without this the width would come out one unit
            // short.
            r = umrechnen(PageRect.right() + 1, dpix) - offX;
            b = umrechnen(PageRect.bottom() + 1, dpiy) - offY;
        } else {
            // Right and bottom count from the sheet's right and bottom edges.
            r = getPhysicalWidth() - umrechnen(PageRect.right() + 1, dpix);
            b = getPhysicalHeight() - umrechnen(PageRect.bottom() + 1, dpiy);
        }
        ziel = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
    }
    if (ziel.width() <= 0 || ziel.height() <= 0)
        return StartPos;

    // The range as a document of its own, laid out on the printer.
    const int laenge = RichEdit->characterCount() - 1;
    // characterCount includes the closing block end, so 100 characters of text count 101 and the
    // last position is 100. A negative EndPos means up to the end, and one before StartPos gives
    // an empty range.
    const int von = std::clamp(StartPos, 0, laenge);
    const int bis = EndPos < 0 ? laenge : std::clamp(EndPos, von, laenge);
    QTextCursor auswahl(RichEdit);
    auswahl.setPosition(von);
    auswahl.setPosition(bis, QTextCursor::KeepAnchor);
    QTextDocument teil;
    // Qt's default document margin would shift the text and narrow the lines.
    teil.setDocumentMargin(0);
    teil.setDefaultFont(RichEdit->defaultFont());
    // Set before the layout is made, so that fonts are measured in printer pixels, the same unit
    // as the width and height of ziel.
    teil.documentLayout()->setPaintDevice(&p);
    QTextCursor(&teil).insertFragment(auswahl.selection());
    teil.setTextWidth(ziel.width());

    // The lines that fit whole into the rectangle's height.
    int passtBis = bis - von;
    qreal hoehe = 0;
    bool voll = false;
    for (QTextBlock block = teil.begin(); block.isValid() && !voll; block = block.next()) {
        const QRectF rahmen = teil.documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        for (int z = 0; layout && z < layout->lineCount(); ++z) {
            const QTextLine zeile = layout->lineAt(z);
            // A line's y counts from its own block, so the block's top is added. At a height of
            // 1000 with lines ending at 400, 800 and 1200, the third one stops the loop: hoehe
            // stays 800 and passtBis is where that line starts.
            const qreal unten = rahmen.top() + zeile.y() + zeile.height();
            if (unten > ziel.height()) {
                passtBis = block.position() + zeile.textStart();
                voll = true;
                break;
            }
            hoehe = unten;
        }
    }
    // Outside a job the call only measures and returns the same position as it would when
    // printing.
    if (Printing() && hoehe > 0) {
        // What did not fit leaves the document, so that no part of it
        // reaches the page, not even as clipped text.
        if (voll) {
            QTextCursor rest(&teil);
            rest.setPosition(passtBis);
            rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            rest.removeSelectedText();
        }
        m_painter->save();
        m_painter->translate(ziel.topLeft());
        const QRectF clip(0, 0, ziel.width(), hoehe);
        m_painter->setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        // Applies to text without a colour of its own; colours set in the document are kept.
        ctx.palette.setColor(QPalette::Text, m_fontColor);
        teil.documentLayout()->draw(m_painter.get(), ctx);
        m_painter->restore();
    }
    // passtBis counts from the start of the extracted part, so adding von gives the position in
    // RichEdit, to be used as StartPos for the next page. With von 500 and passtBis 300 that is
    // 800. A result equal to StartPos means that nothing was placed, and a loop over pages must
    // stop there.
    return von + passtBis;
}

} // namespace melvok
