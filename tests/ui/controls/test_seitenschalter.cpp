// The page-switch bar: the groups with room and in a narrow window, the
// overflow menu behind "mehr" at levels 1 and 3, driven with the mouse.
#include "controls_fixture.h"

#include "ui/controls/hpbitbtn.h"
#include "ui/controls/seitenschalter.h"
#include "ui/forms/formbauer.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace melvok {
namespace {

// Builds the page-switch bar on a bottom panel with a left, a middle and a right group holding 2,
// 2 and 5 buttons. Tests set the level and width through baue, change the width through breite,
// and read the outcome from the visible buttons, the menu texts and the captions collected in
// geklickt.
class SeitenschalterFixture : public ControlsFixture {
protected:
    // Groups and buttons must exist before Init. The window is then shown and its events handled,
    // so the panels have their real sizes when Update lays out the bar.
    void baue(int stufe, int breite)
    {
        fenster = std::make_unique<ThpForm>();
        fenster->resize(breite, 200);
        buttons = erzeugeKomponente<TPanel>(fenster.get(), nullptr, QStringLiteral("panelbuttons"),
                                            QRect(0, 160, breite, 40), alBottom);
        bar = new ThpSeitenschalterPanel(buttons);
        bar->setObjectName(QStringLiteral("seitenschalter"));
        links = gruppe(1, fsLeftRightTopBottom);
        mitte = gruppe(2, fsLeftRightTopBottom);
        rechts = gruppe(3, fsRightLeftTopBottom);
        // "&" marks the shortcut letter. "|" in "Ex|port" stays in the button's text but is left
        // out of the menu, which lets a test tell the two apart.
        for (const char* c : {"&Neu", "&Ändern"})
            knopf(links, c);
        for (const char* c : {"&Suche", "&Liste"})
            knopf(mitte, c);
        for (const char* c : {"&Drucken", "Ex|port", "&Hilfe", "&Optionen", "&Schließen"})
            knopf(rechts, c);
        bar->Init(fenster.get(), stufe, false, nullptr, nullptr);
        fenster->show();
        QCoreApplication::processEvents();
        bar->Update();
    }
    // The tag says which place the group takes: 1 left, 2 middle, 3 right. It is set before Init.
    ThpPaintFlowPanel* gruppe(int t, TFlowStyle stil)
    {
        auto* fp = new ThpPaintFlowPanel(bar);
        setTag(fp, t);
        fp->SetFlowStyle(stil);
        fp->SetAutoSize(true);
        return fp;
    }
    ThpBitBtn* knopf(ThpPaintFlowPanel* fp, const char* caption)
    {
        auto* b = new ThpBitBtn(fp);
        b->setText(QString::fromUtf8(caption));
        b->resize(80, 30);
        // Records the button's raw text, so a click that comes by way of the menu shows up as the
        // button's own click.
        b->OnClick = [this, b] { geklickt.push_back(b->text()); };
        return b;
    }
    // Returns the right group's buttons in the order baue made them, 0 being "&Drucken" and 4
    // "&Schließen". The "mehr" button also sits in this group and is left out, so the numbers hold
    // at each level.
    ThpBitBtn* rechterKnopf(int i) const
    {
        std::vector<ThpBitBtn*> liste;
        for (QObject* o : rechts->children())
            if (auto* b = dynamic_cast<ThpBitBtn*>(o); b && b != bar->btnWeitere)
                liste.push_back(b);
        return liste.at(size_t(i));
    }
    QStringList menueTexte() const
    {
        QStringList t;
        if (bar->menueweitere)
            for (QAction* a : bar->menueweitere->actions())
                t << a->text();
        return t;
    }
    // Lets the new window size reach the panels before Update computes the layout from it.
    void breite(int b)
    {
        fenster->resize(b, 200);
        QCoreApplication::processEvents();
        bar->Update();
    }
    void speichere(const QString& name) { EXPECT_TRUE(buttons->grab().save(bilderOrdner() + name)); }

    // Owns the whole tree: panel, bar, groups and buttons are deleted with their parents, so the
    // pointers below are not to be deleted.
    std::unique_ptr<ThpForm> fenster;
    TPanel* buttons = nullptr;
    ThpSeitenschalterPanel* bar = nullptr;
    ThpPaintFlowPanel *links = nullptr, *mitte = nullptr, *rechts = nullptr;
    QStringList geklickt;
};

TEST_F(SeitenschalterFixture, WithRoomTheGroupsStandLeftMiddleAndFlushRight)
{
    baue(0, 900);
    const int C = buttons->contentsRect().width();
    // Two buttons of 80 and 20 of slack make 180, so the middle group starts at 181.
    const int wL = 2 * 80 + 20, wM = 2 * 80 + 20;
    EXPECT_EQ(links->geometry(), QRect(0, 0, wL, 30));
    EXPECT_EQ(mitte->geometry(), QRect(wL + 1, 0, wM, 30));
    // The right group narrowed to its buttons plus 10, its right edge at C.
    EXPECT_EQ(rechts->x() + rechts->width(), C);
    EXPECT_EQ(rechts->width(), 5 * 80 + 10);
    EXPECT_EQ(rechts->AnzahlZeilen(), 1);
    EXPECT_EQ(bar->height(), 30);
    // The panel was made 40 high and has shrunk to the single row of 30.
    EXPECT_EQ(buttons->height(), 30);
    EXPECT_FALSE(bar->btnWeitere); // level 0: no overflow button
    speichere(QStringLiteral("/seitenschalter_breit.png"));

    // Narrow without overflow: the right group wraps, the middle one takes
    // its two-row width, and the heights follow the rows.
    breite(560);
    EXPECT_EQ(mitte->width(), 80 + 20);
    EXPECT_GE(rechts->AnzahlZeilen(), 2);
    EXPECT_EQ(bar->height(), rechts->height());
    EXPECT_EQ(buttons->height(), bar->height());
    // At level 0 a lack of room may cost rows but no button.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(istVisible(rechterKnopf(i)));
    speichere(QStringLiteral("/seitenschalter_schmal.png"));
}

TEST_F(SeitenschalterFixture, LevelOneMovesUnimportantButtonsIntoTheMoreMenu)
{
    baue(1, 900);
    ASSERT_TRUE(bar->btnWeitere);
    EXPECT_FALSE(istVisible(bar->btnWeitere)); // nothing in the menu yet
    EXPECT_TRUE(menueTexte().isEmpty());

    // The mark has no effect by itself; the next Update moves the button.
    rechterKnopf(0)->unwichtig = true; // "&Drucken"
    rechterKnopf(1)->unwichtig = true; // "Ex|port"
    bar->Update();
    EXPECT_EQ(menueTexte(), (QStringList{QStringLiteral("Drucken"), QStringLiteral("Export")}));
    EXPECT_FALSE(istVisible(rechterKnopf(0)));
    // Tells that the bar has taken the button away. It is reset when the button returns to the
    // bar.
    EXPECT_TRUE(rechterKnopf(0)->unsichtbar);
    EXPECT_TRUE(istVisible(rechterKnopf(2)));
    ASSERT_TRUE(istVisible(bar->btnWeitere));
    EXPECT_EQ(bar->btnWeitere->text(), QStringLiteral("mehr"));
    EXPECT_EQ(bar->btnWeitere->parentWidget(), rechts);

    // "mehr" drops the menu; its item clicks the button it stands for.
    QTest::mouseClick(bar->btnWeitere, Qt::LeftButton);
    QMenu* m = bar->menueweitere;
    // The click has already returned while the menu is still open, so showing it must not block.
    ASSERT_TRUE(m && m->isVisible());
    EXPECT_TRUE(m->grab().save(bilderOrdner() + QStringLiteral("/seitenschalter_menue.png")));
    // Clicks the middle of the second entry, "Export". The button behind it is hidden at this
    // point and still has to run its OnClick.
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(m->actions().at(1)).center());
    EXPECT_EQ(geklickt, QStringList{QStringLiteral("Ex|port")});
    speichere(QStringLiteral("/seitenschalter_mehr.png"));

    // None unimportant again: every button back on the bar, "mehr" hidden.
    rechterKnopf(0)->unwichtig = rechterKnopf(1)->unwichtig = false;
    bar->Update();
    EXPECT_TRUE(menueTexte().isEmpty());
    EXPECT_FALSE(istVisible(bar->btnWeitere));
    EXPECT_TRUE(istVisible(rechterKnopf(0)));
    EXPECT_FALSE(rechterKnopf(0)->unsichtbar);
}

TEST_F(SeitenschalterFixture, LevelThreeMovesAllButImportantButtonsOnceThreeRowsAreNeeded)
{
    baue(3, 900);
    // At level 3 unmarked buttons may go into the menu too; this mark is what keeps one on the
    // bar.
    rechterKnopf(4)->wichtig = true; // "&Schließen"
    bar->Update();
    EXPECT_FALSE(istVisible(bar->btnWeitere));

    // Two rows: every button stays on the bar.
    breite(560);
    // Two rows are still accepted at this level, although there is no room for a single one.
    EXPECT_EQ(rechts->AnzahlZeilen(), 2);
    EXPECT_TRUE(menueTexte().isEmpty());
    EXPECT_FALSE(istVisible(bar->btnWeitere));

    // Three rows: all but the important one go into the menu.
    breite(300);
    // None of these four was marked unimportant; it is the third row at width 300 that sends them
    // off.
    EXPECT_EQ(menueTexte(), (QStringList{QStringLiteral("Drucken"), QStringLiteral("Export"),
                                         QStringLiteral("Hilfe"), QStringLiteral("Optionen")}));
    EXPECT_TRUE(istVisible(rechterKnopf(4)));
    EXPECT_TRUE(istVisible(bar->btnWeitere));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(istVisible(rechterKnopf(i))) << i;
    speichere(QStringLiteral("/seitenschalter_stufe3.png"));

    // Wide again: the buttons come back.
    breite(900);
    EXPECT_TRUE(menueTexte().isEmpty());
    EXPECT_TRUE(istVisible(rechterKnopf(0)));
}

TEST_F(SeitenschalterFixture, GroupsWithoutButtonsLayOutNothing)
{
    fenster = std::make_unique<ThpForm>();
    buttons = erzeugeKomponente<TPanel>(fenster.get(), nullptr, QStringLiteral("panelbuttons"),
                                        QRect(0, 0, 400, 40), alBottom);
    bar = new ThpSeitenschalterPanel(buttons);
    links = gruppe(1, fsLeftRightTopBottom);
    // Without automatic sizing the group keeps the odd geometry set next, so any layout step would
    // show as a change.
    links->SetAutoSize(false);
    links->setGeometry(5, 6, 70, 8);
    EXPECT_EQ(links->geometry(), QRect(5, 6, 70, 8));
    // Level 1 would normally create the "mehr" button. Without buttons in the groups, neither Init
    // nor Update may create it or move anything.
    bar->Init(fenster.get(), 1, false, nullptr, nullptr);
    EXPECT_EQ(links->geometry(), QRect(5, 6, 70, 8));
    bar->Update();
    EXPECT_EQ(links->geometry(), QRect(5, 6, 70, 8));
    EXPECT_FALSE(bar->fpuntenlinks);
    EXPECT_FALSE(bar->btnWeitere);
}

} // namespace
} // namespace melvok
