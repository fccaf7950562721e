/*
 * Reports errors of the record file engine to a text file and to the user, and supplies the engine
 * functions that the rest of the program calls through ToDBFkt. A reporter stack replaces the
 * installed error stack, and its ErrorDump turns the collected entries into file lines and one
 * message. The reporter and its predecessor are kept in two function statics shared by installing
 * and removing. installiereFehlerbericht has to run before engineStart if a failed start is to be
 * reported here, and entferneIsamFehlerbericht undoes the installation at the end.
 */
#include "storage/recordfile/driver/fehlerbericht.h"

#include "core/hooks.h"
#include "core/services/statistikentype.h"
#include "core/services/files/textdatei.h"
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/table/dbfkt.h"

#include <QDateTime>
#include <QFile>
#include <memory>

namespace melvok {

namespace {
// Owns the reporter; empty until the first installation and again after removal. The engine gets
// only the raw pointer, so this must not be reset while IFDErrorStack still points to it.
std::unique_ptr<SpecialDebugStack>& sdsEigener()
{
    static std::unique_ptr<SpecialDebugStack> s;
    return s;
}

// The stack that was installed before the reporter (the plain one).
DebugStack*& sdsVorher()
{
    // Not owned here, only remembered so that it can be installed again.
    static DebugStack* s = nullptr;
    return s;
}
} // namespace

// Builds one block per dump: an empty line as separator, the time stamp, the initial line, then
// one element per stack entry. An entry with a valid driver holds two text lines in one element,
// the file name and the error number, joined by CR LF.
QStringList SpecialDebugStack::dateiZeilen() const
{
    QStringList z;
    z << QString();
    const QDateTime now = QDateTime::currentDateTime();
    z << QStringLiteral("*->  ") + now.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ")
             + now.toString(QStringLiteral("hh:mm"));
    z << initialDateiZeile();
    for (int i = 0; i < ErrorStackPointer; ++i) {
        const ErrorEntry& e = ErrorStack[i];
        QString s;
        // The driver pointer is dereferenced only after this check; without a valid driver the
        // entry is reduced to its error number.
        if (IFDriver::IstGueltig(e.ErrorDriverPtr))
            s = QStringLiteral("     Fileblock  ") + e.ErrorDriverPtr->getFileName() + QStringLiteral("\r\n");
        z << s + QStringLiteral("     - Err: ") + QString::number(IFDErrorNumber(e.Error));
    }
    return z;
}

// Fills six slots and joins them with carriage returns. Slots a code leaves empty still add their
// separator: an unlisted code yields the first two texts followed by four bare returns. File
// system failures get a fixed first line, other codes show their number there.
QString SpecialDebugStack::meldungText(int32_t code)
{
    QString l[6];
    l[0] = code == BTFileSystemFailure ? SprachText(QStringLiteral("Datenbankzugriff verweigert!"), QStringLiteral("No data access!"))
                         : SprachText(QStringLiteral("Fehlercode: "), QStringLiteral("errorcode: ")) + QString::number(code);
    l[1] = SprachText(QStringLiteral("Das Programm wird abgebrochen. "), QStringLiteral("The program will be cancled. "));
    switch (code) {
    case 91:
        l[2] = SprachText(QStringLiteral("M\u00f6gliche Fehlerursache: zu wenig Filehandle"),
                          QStringLiteral("Possible error cause: not enough filehandle"));
        l[3] = SprachText(QStringLiteral("M\u00f6gliche Fehlerbehebung: Erh\u00f6hen Sie den Wert"),
                          QStringLiteral("Possible error correction:Increase FILES in "));
        l[4] = SprachText(QStringLiteral("in der Datei CONFIG.SYS auf 100."), QStringLiteral("the file CONFIG.SYS to 100."));
        break;
    case BTFileSystemFailure:
    case IFDEngineAccessDenied2:
        l[2] = SprachText(QStringLiteral("M\u00f6gliche Ursachen: Programmpfad zu lang (>250) oder Vista-Zugriffsschutz oder "
                                         "Schreibschutz auf Datei oder anderes Orvalis-Programm aktiv."),
                          QStringLiteral("Possible causes: program path too long (>250), access protection or write "
                                         "protection on a file, or another Orvalis program is active."));
        l[3] = SprachText(QStringLiteral(" "), QString());
        l[4] = SprachText(QStringLiteral("M\u00f6gliche Behebung: Programm in Ordner \"Programme\" installieren oder bei Vista "
                                         "Programm als Administrator starten (siehe Schalter unten) oder Schreibschutz auf "
                                         "Dateien des Programms entfernen oder anderes Orvalis-Programm beenden!"),
                          QString());
        break;
    case BTShortWrite:
        l[2] = SprachText(QStringLiteral("M\u00f6gliche Fehlerursache: Zu wenig Plattenspeicher."),
                          QStringLiteral("Possible error cause: Not enough disk space."));
        l[3] = SprachText(QStringLiteral("M\u00f6gliche Fehlerbehebung: Erh\u201dhen Sie den freien"),
                          QStringLiteral("Possible error correction: Increase free space"));
        l[4] = SprachText(QStringLiteral("Festplattenspeicher."), QStringLiteral("on hard disk."));
        break;
    case BTShortRead:
        l[2] = SprachText(QStringLiteral("M\u00f6gliche Fehlerursache: Indexdatei defekt."),
                          QStringLiteral("Possible error cause: incorrect index file."));
        l[3] = SprachText(QStringLiteral("M\u00f6gliche Fehlerbehebung: Tritt dieser Fehler nach"),
                          QStringLiteral("Possible error correction: Restart the program."));
        l[4] = SprachText(QStringLiteral("Neustart wieder auf: L\u00f6schen Sie alle Dateien mit der Endung .IX im Programmordner."),
                          QStringLiteral("If error continues: Inform the hotline."));
        l[5] = QStringLiteral(" Beim Neustart des Programms bauen diese sich wieder auf. Es gehen keine Daten verloren.\r"
                              "\nTritt der Fehler dann immer noch auf, nehmen Sie bitte mit der Hotline Kontakt auf.");
        break;
    case BTRebuildDatAndSavExist:
        l[2] = SprachText(QStringLiteral("M\u00f6gliche Fehlerursache: Reorg. fehlgeschlagen."),
                          QStringLiteral("Possible error cause: Reorganisation failure."));
        l[3] = SprachText(QStringLiteral("M\u00f6gliche Fehlerbehebung: Tritt gleicher Fehler"),
                          QStringLiteral("Possible error correction: Restart the program."));
        l[4] = SprachText(QStringLiteral("nach Neustart wieder auf: Benennen Sie .SAV-"),
                          QStringLiteral("If error continues: Rename .SAV-files"));
        l[5] = SprachText(QStringLiteral("Dateien in .DAT-Dateien um."), QStringLiteral("to .DAT-files."));
        break;
    default:
        break;
    }
    QString m = l[0];
    for (int i = 1; i < 6; ++i)
        m += QChar(13) + l[i];
    return m;
}

// Writes the file first, then shows the message, then does the follow-up work for the code. Errors
// up to class IFDKlasseSperre are neither written nor shown. The first parameter is ignored.
void SpecialDebugStack::ErrorDump(bool, bool FileOut)
{
    if (MaxErrorClass > IFDKlasseSperre && FileOut) {
        const QString datei = setupsView().orvalisPfadDaten() + ErrorFileName;
        for (const QString& z : dateiZeilen())
            if (!haengeTextZeileAn(datei, z))
                break;
    }
    const int i = GetMaxErrorIndex();
    if (i == 0)
        return;
    // A copy, so the code and text below stay tied to this entry whatever happens to the stack
    // meanwhile.
    const ErrorEntry e = GetErrorEntry(i);
    if (e.ErrorClass <= IFDKlasseSperre)
        return;
    const int32_t code = IFDErrorNumber(e.Error);
    const QString text = meldungText(code);
    // Both access codes share a message with installation hints, so they use the dialog that also
    // takes the path of a help page.
    if (code == BTFileSystemFailure || code == IFDEngineAccessDenied2)
        userDialogs().hpFehlerInfo(text, QStringLiteral("wichtiger Installationshinweis bei Vista"),
                                   isamPathPrefix() + setupsView().getDirs()[DirEtc] + QStringLiteral("xv4v.htm"));
    else
        userDialogs().hpFehler(text);
    // The index file belongs to the driver of the first stack entry, which need not be the entry
    // shown above. The message tells the user that index files are built again at restart.
    if (code == BTShortRead) {
        const IFDriverPtr d = ErrorStack[0].ErrorDriverPtr;
        if (IFDriver::IstGueltig(d))
            QFile::remove(QString::fromLocal8Bit(BTFileName(d->FileName, "IX").c_str()));
    } else if (code == BTRebuildDatAndSavExist) {
        BTRestoreStatus(IsamStatus{});
    }
    // The optional exit hook runs before the files are closed below.
    if (UserSpecialExitProc)
        UserSpecialExitProc();
    // Closing is skipped when the engine is not running or one of its functions is still active,
    // as ErrorDump can be reached from inside such a function.
    if (IFDEngineStarted() && !IFDFunctionActive())
        IFDCloseAllFiles();
}

void installIsamDatenbankFkt(ToDBFkt& f)
{
    f.installiereFehlerbericht = [] {
        auto& s = sdsEigener();
        if (!s)
            s = std::make_unique<SpecialDebugStack>();
        // A repeated call must not record the reporter as its own predecessor, or removal would
        // reinstall the object it is about to destroy.
        if (IFDErrorStack != s.get())
            sdsVorher() = IFDErrorStack;
        installIFDErrorStack(s.get());
        return true;
    };
    f.setzeFehlerdatei = [](const QString& name) { ifdStack().SetErrorFileName(name); };
    // Returns true at once if the engine already runs, so it may be called repeatedly. On failure
    // the report is made here and the caller only gets false.
    f.engineStart = [] {
        if (IFDEngineStarted() || IFDEngineStart(2, 160, 32))
            return true;
        // Reported now, into the file named before the start ("HP.ERR").
        const QString name = ifdStack().GetErrorFileName();
        // Saved and put back around SetErrorFileName, because ErrorDump decides by MaxErrorClass
        // whether to write the file.
        const int32_t cls = MaxErrorClass;
        ifdStack().SetErrorFileName(name.isEmpty() ? QStringLiteral("HP.ERR") : name);
        MaxErrorClass = cls;
        ifdStack().ErrorDump(true, true);
        return false;
    };
    f.setzeJaNeinFrage = [](FuncUserYesNo q) { SetDefaultYesNoRequest(std::move(q)); };
    // Returns an empty name if the engine is not running, else whatever IFDEngineStop leaves in
    // it. The force flag has to be set before the stop.
    f.engineStop = [] {
        QString name;
        if (!IFDEngineStarted())
            return name;
        IFDSetForceStop(true);
        IFDEngineStop(name);
        return name;
    };
}

// The order matters: engine exit first, while the reporter still exists, then the predecessor goes
// back in, and only then is the reporter destroyed. Otherwise IFDErrorStack would point to freed
// memory. If some other stack has been installed since, it stays in place. Afterwards a new
// installation starts afresh.
void entferneIsamFehlerbericht()
{
    IFDExitProc();
    if (IFDErrorStack == sdsEigener().get())
        installIFDErrorStack(sdsVorher());
    sdsVorher() = nullptr;
    sdsEigener().reset();
}

} // namespace melvok
