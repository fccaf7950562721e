// Program start. The main window does not exist yet: the program brings up
// its global objects, frees them again and ends.
#include "core/globals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Melvok"));
    melvok::installCoreGlobals();
    melvok::createGlobals();
    melvok::freeGlobals();
    return 0;
}
