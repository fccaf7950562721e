// Main of the test executable of the lowest library: that library is built
// on Qt Core alone, so its tests run under a QCoreApplication and link no GUI.
// Like every test executable it runs in a home folder of this run's own.
#include "test_heim.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const melvok::testsupport::TestlaufHeim heim;
    if (heim.pfad().isEmpty()) {
        std::fprintf(stderr, "no temporary home folder: %s\n", qPrintable(heim.fehler()));
        return 1;
    }
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
