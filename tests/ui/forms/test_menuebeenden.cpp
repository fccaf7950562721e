// The menu labels of a window: the one under the mouse opaque, the others
// transparent; labels that are no menu labels are left alone.
#include "forms_fixture.h"

#include "ui/forms/formbauer.h"
#include "ui/forms/menuebeenden.h"

#include <QLabel>

namespace melvok {
namespace {

TEST_F(FormsFixture, MenuLabelUnderTheMouseIsTheOnlyOpaqueOne)
{
    ThpForm f;
    auto label = [&](const char* name, int t, bool opak) {
        auto* l = erzeugeKomponente<QLabel>(&f, nullptr, QString::fromLatin1(name), QRect(0, 0, 50, 20));
        setTag(l, t);
        l->setAutoFillBackground(opak);
        return l;
    };
    QLabel* beenden = label("beenden", 100, false);
    QLabel* weitere = label("weitere", 800, true);
    QLabel* nie = label("nie", 98, false);
    QLabel* andere = label("andere", 50, true);
    QLabel* null = label("null", 0, true);

    MenueBeendenMouseMove(beenden, &f);
    EXPECT_TRUE(beenden->autoFillBackground());
    EXPECT_FALSE(weitere->autoFillBackground());
    // Labels whose tag is no multiple of 100 (or 0) keep their background.
    EXPECT_TRUE(andere->autoFillBackground());
    EXPECT_TRUE(null->autoFillBackground());

    // Tag 98 never turns opaque, but the others turn transparent.
    MenueBeendenMouseMove(nie, &f);
    EXPECT_FALSE(nie->autoFillBackground());
    EXPECT_FALSE(beenden->autoFillBackground());

    MenueBeendenMouseMove(weitere, &f);
    MenueBeendenMouseMove(nullptr, &f);
    EXPECT_FALSE(weitere->autoFillBackground());
    EXPECT_TRUE(andere->autoFillBackground());
}

} // namespace
} // namespace melvok
