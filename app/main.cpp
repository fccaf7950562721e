// Program start. The main window does not exist yet: the program sets its
// working folder, brings up its global objects, frees them again and ends.
#include "contest/contest_globals.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "refdata/refdata_globals.h"
#include "search/search_globals.h"
#include "settings/settings_globals.h"
#include "storage/storage_globals.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/prefauswahl.h"
#include "ui/forms/forms_globals.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    // One look on every desktop, the same the tests see.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Melvok"));
    melvok::setIsamPathPrefix(QDir::currentPath() + QLatin1Char('/'));

    melvok::installCoreGlobals();
    melvok::installStorageGlobals();
    melvok::installSettingsGlobals();
    melvok::installRefdataGlobals();
    melvok::installContestGlobals();
    melvok::installFormsGlobals();
    melvok::installControlsGlobals();
    melvok::installAuswahlDXCCDialog();
    melvok::installSearchGlobals();
    melvok::createGlobals();
    melvok::freeGlobals();
    return 0;
}
