#include "services/services_globals.h"

#include "core/globals.h"
#include "core/hooks.h"
#include "core/services/ssobject.h"
#include "services/files/filebaseoop.h"
#include "services/network/getinetsys.h"
#include "services/network/weboop.h"
#include "services/printing/printoop.h"
#include "services/screen/screenoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

namespace melvok {

namespace {

void meldungAnAlleFenster(std::uint32_t meldung, std::uint32_t wp, std::int32_t lp,
                          const QString& text)
{
    // The list of windows exists only in a widget application.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        // internalWinId() is 0 until the native window is made; asking for
        // winId() would make it, which this walk must not do.
        if (!w || w->internalWinId() == 0)
            continue;
        QCoreApplication::postEvent(w, new TssMeldungEvent(meldung, wp, lp, text));
    }
}

// The top-level windows that have a native window, for the storage layer's
// index-build notices (sent at once, so only made windows take them).
QList<QObject*> fensterMitNativemFenster()
{
    QList<QObject*> r;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return r;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w && w->testAttribute(Qt::WA_WState_Created))
            r.append(w);
    return r;
}

} // namespace

void installServicesGlobals()
{
    installMeldungsVerteiler(&meldungAnAlleFenster);
    installFensterListe(&fensterMitNativemFenster);
    setGlobalSlot(GlobalId::ScreenSS, [] { oScreenSS = new TScreenSS; },
                  [] { delete oScreenSS; oScreenSS = nullptr; });
    setGlobalSlot(GlobalId::PrintSS, [] { oPrintSS = new TPrintSS; },
                  [] { delete oPrintSS; oPrintSS = nullptr; });
    setGlobalSlot(GlobalId::InetSS, [] { oInetSS = new TInetSS; },
                  [] { delete oInetSS; oInetSS = nullptr; });
    setGlobalSlot(GlobalId::WebSS, [] { oWebSS = new TWebSS; },
                  [] { delete oWebSS; oWebSS = nullptr; });
    setGlobalSlot(GlobalId::FileBaseSS, [] { oFileBaseSS = new TFileBaseSS; },
                  [] { delete oFileBaseSS; oFileBaseSS = nullptr; });
}

} // namespace melvok
