// The global objects of the controls and the user-dialog hook.
#include "ui/controls/controls_globals.h"

#include "core/globals.h"
#include "core/hooks.h"
#include "services/printing/printersys.h"
#include "ui/controls/fortschritt.h"
#include "ui/controls/meldungen.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/sysdialogs.h"

#include <QApplication>

namespace melvok {

namespace {

// The lower layers' dialogs as the message object shows them.
class TMeldungenDialoge : public UserDialogs {
public:
    void hpFehler(const QString& fehler) override { oMessages->hpFehler(fehler); }
    // The plain message box: a notice with its default caption and heading.
    void showMessage(const QString& text) override { oMessages->hpFertig(QString(), text); }
    void hpFehlerInfo(const QString& fehler, const QString& titelinfo, const QString& infoort) override
    {
        oMessages->hpFehlerInfo(fehler, titelinfo, infoort);
    }
    bool hpJaNeinFrage(const QString& caption, const QString& ueberschrift, const QString& frage,
                       bool vorgabe) override
    {
        return oMessages->hpJaNeinFrage(caption, ueberschrift, frage, vorgabe);
    }
    bool hpHinweis(const QString& caption, const QString& ueberschrift, const QString& hinweis, bool check) override
    {
        return oMessages->hpHinweis(caption, ueberschrift, hinweis, check);
    }
    bool hpWeiter(const QString& caption, const QString& ueberschrift, const QString& hinweis, bool check) override
    {
        return oMessages->hpWeiter(caption, ueberschrift, hinweis, check);
    }
    bool selectDirectory(const QString& caption, QString& neudir) override
    {
        return oSysDialogs && oSysDialogs->SelectDirectory(caption, neudir);
    }
    void hpAchtung(const QString& text) override { oMessages->hpAchtung(QString(), text); }
    void messageBeep() override
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::beep();
    }
};

TMeldungenDialoge g_dialoge;

} // namespace

void installControlsGlobals()
{
    // The system dialogs; while they live the lower layers' progress
    // windows are real windows too.
    setGlobalSlot(GlobalId::SysDialogs,
                  [] {
                      oSysDialogs = new ThpSysDialogs;
                      installDateiModellWaechter();
                      installFortschrittWindow();
                      // The printer's print dialog goes through the same
                      // provider as the file and font dialogs.
                      setzeDruckDialog([](QPrinter& p) { return sysDialogAnbieter().Drucker(p); });
                      // The document button of an entry field asks through
                      // the system's file-open dialog.
                      setzeEditDokumentWahl([](QWidget*) {
                          return oSysDialogs ? oSysDialogs->GetOpenDateiname(QString(), QString(), QString())
                                             : QString();
                      });
                  },
                  [] {
                      setzeDruckDialog({});
                      setzeEditDokumentWahl({});
                      installProgressWindowFactory({});
                      entferneDateiModellWaechter();
                      delete oSysDialogs;
                      oSysDialogs = nullptr;
                  });
    setGlobalSlot(GlobalId::Messages,
                  [] {
                      oMessages = new ToMessages;
                      installUserDialogs(&g_dialoge);
                  },
                  [] {
                      installUserDialogs(nullptr);
                      delete oMessages;
                      oMessages = nullptr;
                  });
}

} // namespace melvok
