// Shared main of every test executable: Qt runs headless, one QApplication
// lives for the whole run with the program's pinned style (Fusion), and
// GoogleTest runs the cases, in a home folder of this run's own.
#include "test_heim.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    // Before the application object, which reads the toolkit's own settings
    // from there already.
    const melvok::testsupport::TestlaufHeim heim;
    if (heim.pfad().isEmpty()) {
        std::fprintf(stderr, "no temporary home folder: %s\n", qPrintable(heim.fehler()));
        return 1;
    }
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
