// The one base of the dialog filters: it passes every method of UserDialogs
// on, and the table the filters' tests call holds every such method.
#include "core/hooks.h"

#include "aufzeichnendedialoge.h"
#include "dialogweitergabe.h"

#include <gtest/gtest.h>

#include <set>

namespace melvok {

namespace {

// A filter that keeps nothing back: all it does comes from the bases.
struct LeererDialogFilter : VorgeschalteteDialoge {};

} // namespace

// A virtual function added to UserDialogs fails here until the table calls
// it; each filter's test then calls it through that filter.
TEST(WeitergebendeDialoge, TheTableCallsEveryVirtualFunctionOfUserDialogs)
{
    const std::vector<testsupport::DialogMethode> methoden = testsupport::alleDialogMethoden();
    std::set<QString> namen;
    for (const testsupport::DialogMethode& m : methoden)
        EXPECT_TRUE(namen.insert(m.erwartet.art).second) << "twice: " << m.erwartet.art.toStdString();
    EXPECT_EQ(testsupport::virtuelleFunktionen<UserDialogs>(), int(methoden.size()))
        << "UserDialogs has a method the table does not call: add it to alleDialogMethoden() and "
           "AufzeichnendeDialoge, and forward it in WeitergebendeDialoge";
    // The count itself, on classes whose virtual functions are known.
    struct Zwei {
        virtual ~Zwei() = default;
        virtual void eins() {}
        virtual int zwei(int) { return 0; }
    };
    struct Drei : Zwei {
        void eins() override {}
        virtual void drei() {}
    };
    EXPECT_EQ(testsupport::virtuelleFunktionen<Zwei>(), 2);
    EXPECT_EQ(testsupport::virtuelleFunktionen<Drei>(), 3);
}

TEST(WeitergebendeDialoge, PassesEveryMethodOnWithItsArgumentsAndAnswer)
{
    testsupport::AufzeichnendeDialoge hinten;
    WeitergebendeDialoge vorn(&hinten);
    EXPECT_TRUE(testsupport::gibtWeiter(vorn, hinten));

    // Without dialogs behind, the quiet defaults answer.
    WeitergebendeDialoge still;
    EXPECT_TRUE(still.hpJaNeinFrage({}, {}, {}, true));
    EXPECT_FALSE(still.hpHinweis({}, {}, {}, true));
    QString ordner = QStringLiteral("/bleibt");
    EXPECT_FALSE(still.selectDirectory({}, ordner));
    EXPECT_EQ(ordner, QStringLiteral("/bleibt"));
    still.setWeiter(&hinten);
    still.hpAchtung(QStringLiteral("jetzt hinten"));
    EXPECT_EQ(hinten.achtung, QStringList{QStringLiteral("jetzt hinten")});
}

// A filter is in front of the installed dialogs while it lives, also one in
// front of another, and puts back what was installed at its end.
TEST(WeitergebendeDialoge, AFilterInFrontIsInstalledWhileItLives)
{
    testsupport::AufzeichnendeDialoge hinten;
    installUserDialogs(&hinten);
    {
        const LeererDialogFilter aussen;
        EXPECT_EQ(&userDialogs(), &aussen);
        {
            const LeererDialogFilter innen;
            EXPECT_EQ(&userDialogs(), &innen);
            EXPECT_TRUE(testsupport::gibtWeiter(userDialogs(), hinten));
        }
        EXPECT_EQ(&userDialogs(), &aussen);
    }
    EXPECT_EQ(&userDialogs(), &hinten);
    installUserDialogs(nullptr);
}

} // namespace melvok
