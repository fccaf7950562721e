#pragma once
// Looking at printed PDF files in tests: the text of a page (pdftotext) and
// a page as a picture (pdftoppm), both from Debian's poppler-utils.

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace melvok::testhilfe {

// The text of page seite (from 1), laid out as on the page.
inline QString pdfSeitenText(const QString& pdf, int seite)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(seite),
             QStringLiteral("-l"), QString::number(seite), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page seite rendered in grey at dpi dots per inch; a null image on failure.
inline QImage pdfSeitenBild(const QString& pdf, int seite, int dpi)
{
    QTemporaryDir dir;
    const QString basis = dir.filePath(QStringLiteral("seite"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
             QStringLiteral("-f"), QString::number(seite), QStringLiteral("-l"),
             QString::number(seite), QStringLiteral("-singlefile"), pdf, basis});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QImage();
    return QImage(basis + QStringLiteral(".pgm"));
}

// The bounding box of the pixels darker than grenze; empty without any.
inline QRect dunklerBereich(const QImage& bild, int grenze = 128)
{
    QRect r;
    const QImage g = bild.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < g.height(); ++y) {
        const uchar* zeile = g.constScanLine(y);
        for (int x = 0; x < g.width(); ++x)
            if (zeile[x] < grenze)
                r = r.united(QRect(x, y, 1, 1));
    }
    return r;
}

inline double pixelZuMm(int px, int dpi) { return px * 25.4 / dpi; }

} // namespace melvok::testhilfe
