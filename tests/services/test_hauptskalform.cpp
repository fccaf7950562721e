// The main window that the program start hands to the core services: a
// widget test, so it lives with the services that bring the widgets.
#include "core/hooks.h"
#include "core/services/programmfkt.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace melvok;

TEST(TProgrammFkt, MainWindowComesFromTheProgramStart)
{
    TProgrammFkt p;
    EXPECT_EQ(p.GetHauptSkalForm(), nullptr);
    {
        QWidget haupt;
        setHauptSkalForm(&haupt);
        EXPECT_EQ(p.GetHauptSkalForm(), &haupt);
    }
    // A destroyed main window is not handed out.
    EXPECT_EQ(p.GetHauptSkalForm(), nullptr);
}
