// Main of the test executable of the lowest library: that library is built
// on Qt Core alone, so its tests run under a QCoreApplication and link no GUI.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
