// The system-dialog wrappers and the standard dialogs behind them.
#include "ui/controls/sysdialogs.h"

#include "settings/setups.h"
#include "core/hooks.h"
#include "storage/recordfile/driver/isamerror.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/hpform.h"
#include "ui/forms/layoutbasis.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QPrintDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QMimeDatabase>

#include <algorithm>
#include <exception>

namespace melvok {

ThpSysDialogs* oSysDialogs = nullptr;

namespace {

// Names a file's type and draws its icon from its name alone. Qt's own
// provider reads a file's first bytes when the name says too little (a
// database and its journals): opening and closing a file frees every lock
// the process holds on it, SQLite's on the program's live databases
// included, and another process may then checkpoint and delete the
// write-ahead log under the running program.
class TNamensDateiIcons final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        const QMimeType typ = nachName(info);
        QIcon i = QIcon::fromTheme(typ.iconName());
        if (i.isNull())
            i = QIcon::fromTheme(typ.genericIconName());
        return i.isNull() ? icon(File) : i;
    }
    QString type(const QFileInfo& info) const override
    {
        // Drives, folders and links without a target are named without a
        // look into any file.
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType typ = nachName(info);
        return typ.comment().isEmpty() ? typ.name() : typ.comment();
    }

private:
    static QMimeType nachName(const QFileInfo& info)
    {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

// Never deleted: a dialog's model may ask it up to its own end.
TNamensDateiIcons& namensDateiIcons()
{
    static auto* const icons = new TNamensDateiIcons;
    return *icons;
}

// Every file dialog is Qt's own (a platform dialog would name types its
// own way) with the icons by name, set before the event loop runs: the
// folder's files reach the dialog's list, and are named, only through it.
void sdRichteDateiDialogEin(QFileDialog& d)
{
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setIconProvider(&namensDateiIcons());
}

// The file models among the direct children of eltern get the icons by name.
void sdDeckeDateiModelle(const QObject& eltern)
{
    for (QObject* kind : eltern.children())
        if (auto* modell = qobject_cast<QFileSystemModel*>(kind))
            if (modell->iconProvider() != &namensDateiIcons())
                modell->setIconProvider(&namensDateiIcons());
}

// Watches the whole program for file models, those Qt's own dialogs make
// for themselves included (the print dialog's output field completes
// through a model of its own, rooted at the home folder). A model lists a
// folder in a thread of its own, but names the files it found in the GUI
// thread, when the event loop hands it the list; a model is caught before
// that: when its parent gets its next child (a model is whole by then, the
// new child not yet, so only finished models are seen) or when its window
// is polished before it shows.
class TDateiModellWaechter final : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::ChildAdded || t == QEvent::Polish)
            sdDeckeDateiModelle(*o);
        return false;
    }
};

TDateiModellWaechter* g_dateiModellWaechter = nullptr;

// While Qt's print dialog shows, the file dialog its "print to a file"
// opens on its own is Qt's own as well (its model then is one the watcher
// above sees).
class TDruckDateiDialogWaechter final {
public:
    TDruckDateiDialogWaechter() : m_nativ(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs))
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    }
    ~TDruckDateiDialogWaechter() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, m_nativ); }
    TDruckDateiDialogWaechter(const TDruckDateiDialogWaechter&) = delete;
    TDruckDateiDialogWaechter& operator=(const TDruckDateiDialogWaechter&) = delete;

private:
    bool m_nativ;
};

// Qt's print dialog, refusing a live database as its output file before
// Qt's own check of the field runs: Print runs that check first, and it
// opens the named file to see that it can be written, so closing it would
// free SQLite's locks. The dialog stays open for another name, as it does
// for a folder.
class TDruckDialogFenster final : public QPrintDialog {
public:
    TDruckDialogFenster(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
    {
        for (auto* knoepfe : findChildren<QDialogButtonBox*>()) {
            if (knoepfe->window() != this)
                continue; // the printer properties' own window
            QObject::disconnect(knoepfe, &QDialogButtonBox::accepted, this, nullptr);
            QObject::connect(knoepfe, &QDialogButtonBox::accepted, this, [this] { drucken(); });
        }
    }

private:
    void drucken()
    {
        const auto* feld = findChild<QLineEdit*>(QStringLiteral("filename"));
        if (feld && feld->isEnabled() && verweigereOffeneDatenbank(feld->text()))
            return;
        // Qt's own checks of the fields, which accept the dialog.
        if (!QMetaObject::invokeMethod(this, "_q_checkFields"))
            accept();
    }
};

// Qt's standard dialogs.
class TQtSysDialoge final : public ISysDialogAnbieter {
public:
    bool Datei(const TDateiDialogAnfrage& a, QString& name, int& filterIndex) override
    {
        QFileDialog d(QApplication::activeWindow(), Qt::WindowFlags());
        sdRichteDateiDialogEin(d);
        d.setWindowTitle(a.titel);
        if (!a.startOrdner.isEmpty())
            d.setDirectory(a.startOrdner);
        if (!a.filter.isEmpty())
            d.setNameFilter(a.filter);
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
        QFileDialog d(QApplication::activeWindow(), Qt::WindowFlags());
        sdRichteDateiDialogEin(d);
        d.setWindowTitle(titel);
        if (!start.isEmpty())
            d.setDirectory(start);
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return false;
        const QString s = d.selectedFiles().constFirst();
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
        TDruckDateiDialogWaechter waechter;
        TDruckDialogFenster d(&printer, QApplication::activeWindow());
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

// A database the program holds open is never read or written but through
// SQLite: chosen as an import, an export or a picture, it is refused, and
// the operator is told why.
bool sdOffeneDatenbank(const QString& name) { return verweigereOffeneDatenbank(name); }

} // namespace

void installDateiModellWaechter()
{
    if (g_dateiModellWaechter || !QCoreApplication::instance())
        return;
    g_dateiModellWaechter = new TDateiModellWaechter;
    QCoreApplication::instance()->installEventFilter(g_dateiModellWaechter);
    // The models of windows that are open already.
    for (QWidget* w : QApplication::allWidgets())
        sdDeckeDateiModelle(*w);
}

void entferneDateiModellWaechter()
{
    if (!g_dateiModellWaechter)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(g_dateiModellWaechter);
    delete g_dateiModellWaechter;
    g_dateiModellWaechter = nullptr;
}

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
    // A save that gets its extension afterwards is checked under its final name.
    if (!(a.speichern && !a.defaultExt.isEmpty()) && sdOffeneDatenbank(name))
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
    if (!Ext.isEmpty() && sdOffeneDatenbank(name))
        return ergebnis;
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
