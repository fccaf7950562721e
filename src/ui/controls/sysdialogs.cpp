// The system-dialog wrappers and the standard dialogs behind them.
#include "ui/controls/sysdialogs.h"

#include "settings/setups.h"
#include "storage/recordfile/driver/isamerror.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/hpform.h"
#include "ui/forms/layoutbasis.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QFileInfo>
#include <QFontDialog>

#include <algorithm>
#include <exception>

namespace melvok {

ThpSysDialogs* oSysDialogs = nullptr;

namespace {

// Qt's standard dialogs.
class TQtSysDialoge final : public ISysDialogAnbieter {
public:
    bool Datei(const TDateiDialogAnfrage& a, QString& name, int& filterIndex) override
    {
        QFileDialog d(QApplication::activeWindow(), a.titel, a.startOrdner, a.filter);
        d.setAcceptMode(a.speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // The open dialog does not insist that the file exists unless asked to.
        d.setFileMode(a.mussExistieren ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        d.setDefaultSuffix(a.defaultExt);
        if (!a.startName.isEmpty())
            d.selectFile(a.startName);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return false;
        name = QDir::toNativeSeparators(d.selectedFiles().constFirst());
        filterIndex = int(d.nameFilters().indexOf(d.selectedNameFilter()));
        return true;
    }
    bool Ordner(const QString& titel, const QString& start, QString& gewaehlt) override
    {
        const QString s = QFileDialog::getExistingDirectory(QApplication::activeWindow(), titel, start,
                                                            QFileDialog::ShowDirsOnly);
        if (s.isEmpty())
            return false;
        gewaehlt = s;
        return true;
    }
    bool Schrift(QWidget* owner, QFont& font, QColor& farbe, bool mitFarbe) override
    {
        (void)mitFarbe; // Qt's font dialog shows the effects; it has no colour part
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, font, owner);
        if (ok) {
            font = f;
            (void)farbe;
        }
        return ok;
    }
    bool Farbe(QColor& c) override
    {
        const QColor n = QColorDialog::getColor(c, QApplication::activeWindow());
        if (!n.isValid())
            return false;
        c = n;
        return true;
    }
    bool Drucker(QPrinter& printer) override
    {
        QPrintDialog d(&printer, QApplication::activeWindow());
        return d.exec() == QDialog::Accepted;
    }
};

TQtSysDialoge g_qtDialoge;
ISysDialogAnbieter* g_anbieter = nullptr;

// The system-dialog style switch around every dialog (the classic look
// changes nothing), also when the dialog fails.
class StilKlammer {
public:
    StilKlammer() : m_ein(ToLayout ? ToLayout->SysStylesAus(true) : false) {}
    ~StilKlammer()
    {
        if (ToLayout)
            ToLayout->SysStylesEin(m_ein);
    }

private:
    bool m_ein;
};

QString mitTrenner(const QString& ordner)
{
    if (ordner.isEmpty() || ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\'))
        || ordner.endsWith(QLatin1Char(':')))
        return ordner;
    return ordner + QDir::separator();
}

// A dialog that failed (its provider threw) is not a cancelled one: the
// operator is told once what failed and why, and the caller's values stay.
void sdMeldeDialogFehler(const QString& dialog)
{
    QString grund = QStringLiteral("Unbekannter Fehler");
    try {
        throw;
    } catch (const EDBError& e) {
        grund = e.Meldung.isEmpty() ? QString::fromLocal8Bit(e.what()) : e.Meldung;
    } catch (const std::exception& e) {
        grund = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    if (oMessages)
        oMessages->hpFehler(QStringLiteral("Der Dialog \"%1\" konnte nicht ausgeführt werden.").arg(dialog)
                            + QStringLiteral("\r\n") + grund);
}

} // namespace

ISysDialogAnbieter& sysDialogAnbieter() { return g_anbieter ? *g_anbieter : g_qtDialoge; }
void installSysDialogAnbieter(ISysDialogAnbieter* anbieter) { g_anbieter = anbieter; }

QString QtFilter(const QString& paarFilter)
{
    const QStringList teile = paarFilter.split(QLatin1Char('|'));
    QStringList paare;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QStringList muster = teile[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& m : muster)
            m = m.trimmed();
        paare << teile[i] + QStringLiteral(" (") + muster.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    if (teile.size() % 2 == 1 && !teile.last().isEmpty()) // a lone text without patterns
        paare << teile.last();
    return paare.join(QStringLiteral(";;"));
}

bool ThpSysDialogs::SystemDateiDialog(TDateiDialogAnfrage a, QString& dateiname, int* filterIndex)
{
    a.startName = dateiname;
    QString name;
    int index = 0;
    if (!sysDialogAnbieter().Datei(a, name, index))
        return false;
    dateiname = name;
    if (filterIndex)
        *filterIndex = index;
    return true;
}

bool ThpSysDialogs::SelectDirectory(const QString& caption, QString& neudir)
{
    StilKlammer klammer;
    const QString aktuell = QDir::currentPath();
    if (neudir.isEmpty() || !QFileInfo(neudir).isDir())
        neudir.clear();
    QString gewaehlt;
    const bool ok = sysDialogAnbieter().Ordner(caption, neudir, gewaehlt);
    if (ok)
        neudir = gewaehlt;
    QDir::setCurrent(aktuell);
    return ok;
}

QString ThpSysDialogs::GetOpenDateiname(const QString& Frage, const QString& VorgabeDir, const QString& Filter,
                                        const QString& Testname, QString& ErgebnisNurDir, QString& ErgebnisNurName)
{
    StilKlammer klammer;
    QString ergebnis;
    ErgebnisNurDir.clear();
    ErgebnisNurName.clear();
    TDateiDialogAnfrage a;
    a.titel = Frage;
    a.startOrdner = VorgabeDir;
    a.filter = QtFilter(Filter);
    QString name;
    if (!SystemDateiDialog(a, name))
        return ergebnis;
    ergebnis = name;
    const QFileInfo fi(name);
    ErgebnisNurDir = mitTrenner(QDir::toNativeSeparators(fi.path()));
    ErgebnisNurName = fi.fileName();
    if (!Testname.isEmpty() && !fi.fileName().toUpper().contains(Testname.toUpper())) {
        if (oMessages)
            oMessages->hpFehler(QStringLiteral("Datei nicht gefunden:") + QStringLiteral(" ") + Testname);
    }
    return ergebnis;
}

QString ThpSysDialogs::GetOpenDateiname(const QString& Frage, const QString& Filter, const QString& Testname)
{
    QString dir, name;
    return GetOpenDateiname(Frage, QString(), Filter, Testname, dir, name);
}

QString ThpSysDialogs::GetSaveDateiname(const QString& Frage, const QString& VorgabeDir, const QString& VorgabeName,
                                        const QString& Filter, const QString& Ext)
{
    StilKlammer klammer;
    QString ergebnis;
    const QString start = QFileInfo(VorgabeDir).isDir() ? VorgabeDir : QString();
    QString name;
    if (!VorgabeName.isEmpty())
        name = mitTrenner(start) + VorgabeName;
    TDateiDialogAnfrage a;
    a.speichern = true;
    a.titel = Frage;
    a.startOrdner = start;
    a.filter = QtFilter(Filter);
    a.defaultExt = Ext;
    if (!SystemDateiDialog(a, name))
        return ergebnis;
    if (!Ext.isEmpty() && !name.toUpper().contains(QStringLiteral(".") + Ext.toUpper()))
        name += QStringLiteral(".") + Ext;
    ergebnis = name;
    return ergebnis;
}

bool ThpSysDialogs::GetOpenBildname(QString& bildname, bool mitEMF)
{
    StilKlammer klammer;
    try {
        TDateiDialogAnfrage a;
        a.titel = QStringLiteral("Wo befindet sich die Bilddatei ?");
        a.mussExistieren = true;
        const QString filter =
            mitEMF ? QStringLiteral("Alle Dateien") + QStringLiteral(" (*.jpg;*.png;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.png;"
                                                                     "*.bmp;*.ico;*.emf;*.wmf|")
                         + QStringLiteral("Bilder") + QStringLiteral(" (*.jpg,*.jpeg,*.png,*.bmp)|*.jpg;*.jpeg;*.png;*.bmp|")
                         + QStringLiteral("Symbole") + QStringLiteral(" (*.ico)|*.ico|")
                         + QStringLiteral("Erweiterte Metadateien") + QStringLiteral(" (*.emf)|*.emf|")
                         + QStringLiteral("Metadateien") + QStringLiteral(" (*.wmf)|*.wmf")
                   : QStringLiteral("Alle Dateien") + QStringLiteral(" (*.jpg;*.jpeg;*.bmp;*.png)|*.jpg;*.jpeg;*.bmp;*.png|")
                         + QStringLiteral("JPEG (*.jpg)|*.jpg|JPEG (*.jpeg)|*.jpeg|") + QStringLiteral("Bitmaps")
                         + QStringLiteral(" (*.bmp)|*.bmp|PNG (*.png)|*.png");
        a.filter = QtFilter(filter);
        QString name = bildname;
        if (!SystemDateiDialog(a, name))
            return false;
        bildname = name;
        return true;
    } catch (...) {
        sdMeldeDialogFehler(QStringLiteral("Bild öffnen"));
        return false;
    }
}

bool ThpSysDialogs::GetSaveBildname(QString& bildname, bool& jpg)
{
    StilKlammer klammer;
    try {
        TDateiDialogAnfrage a;
        a.speichern = true;
        a.filter = QtFilter(QStringLiteral("JPEGs (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|PNG (*.png)|*.png"));
        QString name = bildname;
        int index = 0;
        if (!SystemDateiDialog(a, name, &index))
            return false;
        bildname = name;
        jpg = index == 0;
        return true;
    } catch (...) {
        sdMeldeDialogFehler(QStringLiteral("Bild speichern"));
        return false;
    }
}

bool ThpSysDialogs::GetSchrift(QString& fontname, int& fontsize, TFontStyles& fontstyle, TColor& fontcolor,
                               ThpForm* skalform, bool MitFarbe)
{
    StilKlammer klammer;
    QString name = fontname;
    if (name.isEmpty() && oSetups)
        name = oSetups->GetFontNameUI();
    const int groesse = fontsize == 0 ? 9 : fontsize;
    QFont f(name);
    f.setPointSize(std::max(1, skalform ? skalform->Wert2ScreenX(groesse, eFontfaktorSchrift) : groesse));
    f.setBold(fontstyle & fsBold);
    f.setItalic(fontstyle & fsItalic);
    f.setUnderline(fontstyle & fsUnderline);
    f.setStrikeOut(fontstyle & fsStrikeOut);
    QColor farbe = TColorToQColor(fontcolor);
    if (!sysDialogAnbieter().Schrift(skalform, f, farbe, MitFarbe))
        return false;
    fontname = f.family();
    fontstyle = TFontStyles((f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0)
                            | (f.strikeOut() ? fsStrikeOut : 0));
    fontcolor = QColorToTColor(farbe);
    fontsize = skalform ? skalform->Screen2WertX(f.pointSize(), eFontfaktorSchrift) : f.pointSize();
    return true;
}

bool ThpSysDialogs::GetFarbe(TColor& c)
{
    StilKlammer klammer;
    QColor q = TColorToQColor(c);
    if (!sysDialogAnbieter().Farbe(q))
        return false;
    c = QColorToTColor(q);
    return true;
}

} // namespace melvok
