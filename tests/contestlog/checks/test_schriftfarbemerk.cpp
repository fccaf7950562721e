// The remembered caption colour of the partner label: every step leaves the
// label as setzeSchriftfarbe alone leaves a twin label given the same steps,
// also when the palette changed in between (another colour set, the
// parent's background changed, the palette reset).
#include "contestlog/checks/schriftfarbemerk.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <functional>

namespace melvok {
namespace {

// Runs two twin labels through the same steps, one coloured by setzeSchriftfarbeGemerkt with its
// memo, the other by setzeSchriftfarbe, and compares their palettes after each step. The first
// test walks a table whose steps build on one another, since labels and memo keep their state, and
// also checks when the memo allows the call to be skipped. The second uses one memo for two
// labels.
constexpr TColor kBlau = 0xFF0000;
// TColor holds red in the lowest byte, so 0x0000FF is red and 0xFF0000 blue.
constexpr TColor kRot = 0x0000FF;
constexpr TColor kGruen = 0x00FF00;

// The parents are declared before the labels because the labels' initialisers use them. Each
// parent deletes its label. Separate parents keep a palette change on one side from reaching the
// other.
struct Paar {
    QWidget elternMerk, elternPlain;
    QLabel* merk = new QLabel(&elternMerk);
    QLabel* plain = new QLabel(&elternPlain);
    TSchriftfarbeMerk m;
    void beide(const std::function<void(QWidget&, QLabel&)>& f)
    {
        f(elternMerk, *merk);
        f(elternPlain, *plain);
    }
};

void erwarteGleich(const QLabel& a, const QLabel& b)
{
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const QPalette::ColorRole r :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Window}) {
            EXPECT_EQ(a.palette().color(g, r), b.palette().color(g, r)) << int(g) << " " << int(r);
            // Equal colours are not enough: a role may be set on the label or merely inherited,
            // and that decides whether it follows later changes of the parent.
            EXPECT_EQ(a.palette().isBrushSet(g, r), b.palette().isBrushSet(g, r)) << int(g) << " " << int(r);
        }
    EXPECT_EQ(a.testAttribute(Qt::WA_SetPalette), b.testAttribute(Qt::WA_SetPalette));
}

TEST(SchriftfarbeMerk, LeavesTheLabelAsThePlainSetterDoesThroughEveryChange)
{
    Paar p;
    auto setze = [&](TColor c) {
        setzeSchriftfarbeGemerkt(p.m, p.merk, c);
        setzeSchriftfarbe(p.plain, c);
        erwarteGleich(*p.merk, *p.plain);
        EXPECT_EQ(schriftfarbe(p.merk), c);
    };
    // The new background reaches the labels through palette inheritance, so the remembered palette
    // key no longer fits.
    auto hinter = [&](const QColor& farbe) {
        p.beide([&](QWidget& eltern, QLabel&) {
            QPalette pal = eltern.palette();
            pal.setColor(QPalette::Window, farbe);
            eltern.setPalette(pal);
        });
    };
    struct Schritt {
        const char* was;
        std::function<void()> tu;
        TColor farbe;
        bool gemerkt; // the step's call was skipped
    };
    // After a change the first call sets the palette, the second finds it as wanted and remembers
    // it, and only the third is skipped. Reordering the steps changes the expected flags.
    const Schritt schritte[] = {
        {"first colour: the palette is set", [] {}, kBlau, false},
        {"again: compared once, now known", [] {}, kBlau, false},
        {"and again: skipped", [] {}, kBlau, true},
        {"another colour in between", [&] { p.beide([](QWidget&, QLabel& l) { setzeSchriftfarbe(&l, kRot); }); },
         kBlau, false},
        {"parent background changed: the disabled grey follows it", [&] { hinter(QColor(Qt::darkCyan)); }, kBlau,
         false},
        {"compared once more", [] {}, kBlau, false},
        {"then skipped", [] {}, kBlau, true},
        {"a different colour asked for", [] {}, kGruen, false},
        {"palette reset to the parent's", [&] {
             p.beide([](QWidget&, QLabel& l) {
                 l.setPalette(QPalette());
                 l.setAttribute(Qt::WA_SetPalette, false);
             });
         },
         kGruen, false},
        {"compared once more", [] {}, kGruen, false},
        {"and skipped", [] {}, kGruen, true},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        s.tu();
        // Worked out after the step's change but before setze, because that call updates the memo.
        // A skip needs all four: a valid memo, the same colour, an unchanged palette key and a
        // palette set on the label itself.
        const bool vorherGemerkt = p.m.steht && p.m.farbe == s.farbe
                                   && p.m.paletteKey == p.merk->palette().cacheKey()
                                   && p.merk->testAttribute(Qt::WA_SetPalette);
        EXPECT_EQ(vorherGemerkt, s.gemerkt);
        setze(s.farbe);
    }
}

// A remembered label says nothing of another one.
TEST(SchriftfarbeMerk, AnotherWidgetIsSetPlainly)
{
    QWidget eltern;
    auto* a = new QLabel(&eltern);
    auto* b = new QLabel(&eltern);
    TSchriftfarbeMerk m;
    // Three calls take the memo through setting, comparing and skipping, so it is valid for the
    // first label when the second one is passed.
    for (int i = 0; i < 3; ++i)
        setzeSchriftfarbeGemerkt(m, a, kBlau);
    ASSERT_TRUE(m.steht);
    setzeSchriftfarbeGemerkt(m, b, kBlau);
    EXPECT_EQ(schriftfarbe(b), kBlau);
    EXPECT_EQ(b->palette().color(QPalette::Inactive, QPalette::Text), a->palette().color(QPalette::Inactive, QPalette::Text));
}

} // namespace
} // namespace melvok
