// The list-control pass (sort and view menus, footer, fonts) and the
// bracket around a sub-dialog.
#include "forms_fixture.h"
#include "formsdoubles.h"

#include "core/services/programmfkt.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/spaltenmenue.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace melvok {
namespace {

// Runs the list-control pass of ToLayout on a test double and reads back what it leaves there:
// sort pairs, menus, fonts, sizes and call counters. SetUp builds one form with a list control,
// brow, and hangs on it the grid, label, panels and footer buttons that the pass styles. The tests
// set fields on brow, run BrowserXv4 and check, often several times over, so counters add up
// within a test unless it resets them. The last test builds a window of its own and checks AusForm
// and InForm, which are called as a pair around a sub-dialog.
class BrowFixture : public FormsFixture {
protected:
    void SetUp() override
    {
        // The base goes up first and comes down last, so the form and the list control live
        // entirely within its span.
        FormsFixture::SetUp();
        form = std::make_unique<ThpForm>();
        brow = new TestBrow(form.get());
        brow->skalForm = form.get();
        brow->stringGrid = new QTableWidget(brow);
        brow->SortLabel = new QLabel(brow);
        brow->CaptionPanel = new TPanel(brow);
        brow->GridUntergrund = new TPanel(brow);
        footerSort = new TestBitBtn(brow);
        footerAnsicht = new TestBitBtn(brow);
        brow->footerSort = footerSort;
        brow->footerAnsicht = footerAnsicht;
        monitor.anzeige = true;
        monitor.sichtbar = true;
        // Trace lines of the pass land in monitor.zeilen, which the sort entry test searches.
        oProgrammFkt->setSQLMonitorSchreiber(&monitor);
    }
    void TearDown() override
    {
        // The writer is a member of this fixture, so it is unhooked before the fixture dies;
        // otherwise the registered pointer would dangle.
        oProgrammFkt->setSQLMonitorSchreiber(nullptr);
        form.reset();
        FormsFixture::TearDown();
    }
    // Captions count from 1 while view indexes count from 0, so index 12 is "Ansicht 13".
    QStringList ansichten(int n) const
    {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("Ansicht %1").arg(i);
        return l;
    }
    std::unique_ptr<ThpForm> form;
    // These raw pointers do not own their widgets; they belong to the widget tree under form and
    // are stale after form.reset().
    TestBrow* brow = nullptr;
    TestBitBtn* footerSort = nullptr;
    TestBitBtn* footerAnsicht = nullptr;
    TSQLMonitorSchreiber monitor;
};

TEST_F(BrowFixture, SortEntriesWithAndWithoutGroupCodes)
{
    const QStringList eintraege{QStringLiteral("Rufzeichen (A01)"), QStringLiteral("Datum (12)"),
                                QStringLiteral("Locator")};
    using Paare = std::vector<std::pair<QString, QString>>;
    brow->tsSortList = eintraege;
    // With grouping on, the text in the closing brackets is split off as the code and the blank
    // before it is dropped: "Datum (12)" gives "Datum" and "12". An entry without brackets gets an
    // empty code.
    brow->SortListIstGruppiert = true;
    ToLayout->BrowserXv4(brow);
    EXPECT_EQ(brow->sortEintraege, (Paare{{QStringLiteral("Rufzeichen"), QStringLiteral("A01")},
                                          {QStringLiteral("Datum"), QStringLiteral("12")},
                                          {QStringLiteral("Locator"), QString()}}));
    EXPECT_TRUE(monitor.zeilen.join(QLatin1Char('\n')).contains(
        QStringLiteral("ToLayoutBasis.BrowserXv4Prim Aufbau Sortlistmenu out (3)")));
    EXPECT_TRUE(monitor.zeilen.join(QLatin1Char('\n')).contains(QStringLiteral("ToLayoutBasis.BrowserXv4 out")));

    // On the stack and declared after the fixture's form, so it is destroyed first and leaves its
    // parent by itself.
    TestBrow ohne(form.get());
    ohne.tsSortList = eintraege;
    ohne.SortListIstGruppiert = false;
    ToLayout->BrowserXv4(&ohne);
    EXPECT_EQ(ohne.sortEintraege, (Paare{{QStringLiteral("Rufzeichen (A01)"), QString()},
                                         {QStringLiteral("Datum (12)"), QString()},
                                         {QStringLiteral("Locator"), QString()}}));
}

TEST_F(BrowFixture, OnlyTheFirst101SortEntriesAreTried)
{
    // All keys are 0 and the wanted one is 7, so the only match sits at index 120, outside the
    // range that is tried.
    brow->schluessel.assign(150, 0);
    brow->aktuellerKey = 7;
    brow->schluessel[120] = 7;
    brow->sortIndex = 3;
    ToLayout->BrowserXv4(brow);
    EXPECT_EQ(brow->sortList2KeyAufrufe, 101);
    EXPECT_EQ(brow->sortIndex, 3); // a later entry leaves the selection
    EXPECT_TRUE(brow->ohneActionGesehen); // asked without action
    // The flag is raised while the keys are asked and must be lowered again when the pass ends.
    EXPECT_FALSE(brow->SortList2KeyOhneAction);

    // Index 100 is the last one tried, which checks the upper edge. The count is 101 whether or
    // not the search stops at a hit.
    brow->schluessel[100] = 7;
    brow->sortList2KeyAufrufe = 0;
    ToLayout->BrowserXv4(brow);
    EXPECT_EQ(brow->sortIndex, 100);
    EXPECT_EQ(brow->sortList2KeyAufrufe, 101);

    // Without the key selection nothing is asked.
    brow->sortList2KeyAufrufe = 0;
    // Earlier passes have already recorded font resets, so the list is emptied to count those of
    // this call alone.
    brow->fontResets.clear();
    ToLayout->BrowserXv4ohneKey(brow);
    EXPECT_EQ(brow->sortList2KeyAufrufe, 0);
    ASSERT_EQ(brow->fontResets.size(), 2u); // in the pass and after it
    EXPECT_EQ(brow->fontResets.back(), std::make_pair(QString(), 0));
}

TEST_F(BrowFixture, FooterFontsBordersAndSizes)
{
    // A button the window placed in the list, among its components.
    auto* listenKnopf = new TestBitBtn(brow);
    form->addComponent(listenKnopf);
    // The button starts with its own size of 14. After the pass it follows its parent's font
    // again, while the grid and the sort label do not.
    setzeSchriftGroesse(listenKnopf, 14);
    ToLayout->BrowserXv4(brow);
    EXPECT_EQ(brow->footerAufbau, 1);
    EXPECT_EQ(footerSort->menue, brow->SortlistMenu.data());
    EXPECT_EQ(footerAnsicht->menue, brow->AnsichtMenu.data());
    EXPECT_FALSE(brow->defaultDrawing);
    EXPECT_FALSE(brow->rahmen);
    EXPECT_TRUE(brow->sortSichtbar);
    EXPECT_FALSE(parentFont(brow->stringGrid));
    EXPECT_TRUE(parentFont(listenKnopf));
    EXPECT_EQ(brow->SortLabel->text(), QStringLiteral("S&ortierung:"));
    EXPECT_FALSE(parentFont(brow->SortLabel));
    EXPECT_EQ(brow->SortLabel->font().pointSize(), 9);
    EXPECT_EQ(brow->CaptionPanel->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(brow->GridUntergrund->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(brow->footerpanelheight, 38);
    EXPECT_EQ(brow->footerpanelobrand, 6);
    EXPECT_EQ(brow->resizes, 1);
    EXPECT_EQ(brow->umsortiert, 1); // the string grid re-sorts
    EXPECT_FALSE(brow->xv5layout);

    // A second pass keeps the footer and the menus; the label click opens
    // the sort choice once per click.
    QMenu* sortMenue = brow->SortlistMenu;
    brow->typ = eBrowTypDBGrid;
    ToLayout->BrowserXv4(brow);
    EXPECT_EQ(brow->footerAufbau, 1);
    EXPECT_EQ(brow->SortlistMenu.data(), sortMenue);
    EXPECT_EQ(brow->umsortiert, 1); // the data grid does not
    // Two passes have run by now; had each one connected the label anew, this single click would
    // count twice.
    QTest::mouseClick(brow->SortLabel, Qt::LeftButton);
    EXPECT_EQ(brow->sortKlicks, 1);

    // At 12 points: the sizes go through the scaling window, the label follows the font.
    lay().FontSize = 12;
    ToLayout->FormXv4(form.get(), true, false, nullptr);
    ToLayout->BrowserXv4(brow);
    // The expected height is asked from the form, so no pixel value is fixed here; 38 is the
    // unscaled height seen after the first pass.
    EXPECT_EQ(brow->footerpanelheight, form->Wert2ScreenX(38, false, eFontFaktorHeight));
    EXPECT_EQ(brow->SortLabel->font().pointSize(), 12);
}

TEST_F(BrowFixture, ViewMenuInColumnsOfTen)
{
    brow->tsAnsicht = ansichten(25);
    brow->tsansichtindex = 12;
    ToLayout->BrowserXv4(brow);
    QMenu* m = brow->AnsichtMenu;
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->actions().size(), 25);
    EXPECT_EQ(MenueSpalten(m), (std::vector<int>{10, 10, 5}));
    for (int i = 0; i < 25; ++i) {
        // The break sits on the first item of a new column, hence at 10 and 20 and not at 0.
        EXPECT_EQ(barBreak(m->actions()[i]), i == 10 || i == 20) << i;
        EXPECT_EQ(m->actions()[i]->isChecked(), i == 12) << i;
    }
    EXPECT_TRUE(brow->ansichtSichtbar);

    // Shown, the menu lays its items out in three columns; a click picks
    // the view and the items come back.
    auto* sm = dynamic_cast<TSpaltenMenue*>(m);
    ASSERT_NE(sm, nullptr);
    // popup() returns at once, unlike exec(), so the test can inspect the open menu.
    m->popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
    ASSERT_NE(sm->Raster(), nullptr);
    auto* gitter = qobject_cast<QGridLayout*>(sm->Raster()->defaultWidget()->layout());
    ASSERT_NE(gitter, nullptr);
    EXPECT_EQ(gitter->columnCount(), 3);
    EXPECT_EQ(gitter->rowCount(), 10);
    const QString ordner = QStringLiteral(MELVOK_BINARY_DIR) + QStringLiteral("/fenster");
    QDir().mkpath(ordner);
    EXPECT_TRUE(m->grab().save(ordner + QStringLiteral("/ansichtmenue.png")));
    // Columns side by side, nothing overlapping.
    auto* a = qobject_cast<QPushButton*>(gitter->itemAtPosition(9, 0)->widget());
    auto* b = qobject_cast<QPushButton*>(gitter->itemAtPosition(0, 1)->widget());
    auto* c = qobject_cast<QPushButton*>(gitter->itemAtPosition(2, 2)->widget());
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->text(), QStringLiteral("Ansicht 10"));
    EXPECT_EQ(b->text(), QStringLiteral("Ansicht 11"));
    // Cell (2, 1) is index 12, the view preset above. The generic property call spares a cast from
    // QWidget.
    EXPECT_TRUE(b->isChecked() == false && gitter->itemAtPosition(2, 1)->widget()->property("checked").toBool());
    EXPECT_GE(b->geometry().left(), a->geometry().right());
    EXPECT_EQ(c->text(), QStringLiteral("Ansicht 23"));
    c->click();
    EXPECT_EQ(brow->gewaehlteAnsicht, QStringLiteral("Ansicht 23"));
    EXPECT_FALSE(m->isVisible());
    // Lets the event loop run before checking that the grid is gone.
    QTest::qWait(1);
    EXPECT_EQ(sm->Raster(), nullptr);
    for (QAction* x : m->actions())
        EXPECT_TRUE(x->isVisible());
    // The check mark has moved from index 12 to the clicked view.
    EXPECT_TRUE(m->actions()[22]->isChecked());

    // One view: the view choice is hidden.
    TestBrow eine(form.get());
    eine.tsAnsicht = ansichten(1);
    ToLayout->BrowserXv4(&eine);
    EXPECT_FALSE(eine.ansichtSichtbar);
    EXPECT_EQ(MenueSpalten(eine.AnsichtMenu), (std::vector<int>{1}));
}

TEST_F(BrowFixture, SubDialogBracketGreysButtonsAndRestoresFocus)
{
    ThpForm f;
    // The buttons sit at three depths: direkt in the panel itself, inSub one panel further down,
    // tief two. All have f as owner, which the window case at the end relies on.
    auto* panel = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelbuttonsxv4"), QRect(0, 0, 300, 40));
    auto* direkt = erzeugeKomponente<TestBitBtn>(&f, panel, QStringLiteral("btnNeu"), QRect(0, 0, 80, 25));
    auto* sub = erzeugeKomponente<TPanel>(&f, panel, QStringLiteral("sub"), QRect(100, 0, 200, 40));
    auto* inSub = erzeugeKomponente<TestBitBtn>(&f, sub, QStringLiteral("btnAendern"), QRect(0, 0, 80, 25));
    auto* subsub = erzeugeKomponente<TPanel>(&f, sub, QStringLiteral("subsub"), QRect(90, 0, 100, 40));
    auto* tief = erzeugeKomponente<TestBitBtn>(&f, subsub, QStringLiteral("btnTief"), QRect(0, 0, 80, 25));
    auto* edit = erzeugeKomponente<QLineEdit>(&f, nullptr, QStringLiteral("edit"), QRect(0, 50, 100, 20));
    auto* versteckt = erzeugeKomponente<QLineEdit>(&f, nullptr, QStringLiteral("versteckt"), QRect(0, 80, 100, 20));
    auto* gesperrt = erzeugeKomponente<QLineEdit>(&f, nullptr, QStringLiteral("gesperrt"), QRect(0, 110, 100, 20));
    // Hidden explicitly before the window is shown, so f.show() does not bring it up.
    versteckt->hide();
    gesperrt->setEnabled(false);
    f.show();
    // QApplication::focusWidget() reports a widget only while the application has an active
    // window, so the focus checks have to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    // A panel: its buttons and those of its direct sub-panels, not deeper.
    ToLayout->AusForm(panel, brow);
    EXPECT_FALSE(brow->editorModus);
    EXPECT_TRUE(direkt->deaktiviert);
    EXPECT_TRUE(inSub->deaktiviert);
    EXPECT_FALSE(tief->deaktiviert);
    // Puts the focus in a known place, so that each InForm call with an unusable target can be
    // seen to leave it there.
    edit->setFocus();
    ToLayout->InForm(panel, versteckt);
    EXPECT_FALSE(direkt->deaktiviert);
    EXPECT_FALSE(inSub->deaktiviert);
    EXPECT_EQ(QApplication::focusWidget(), edit); // a hidden control takes no focus
    ToLayout->InForm(panel, gesperrt);
    EXPECT_EQ(QApplication::focusWidget(), edit); // nor a disabled one
    ToLayout->InForm(panel, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), edit);

    // A window: every button it owns.
    ToLayout->AusForm(&f, nullptr);
    EXPECT_TRUE(direkt->deaktiviert && inSub->deaktiviert && tief->deaktiviert);
    // A visible, enabled target does get the focus, in contrast to the three InForm calls above.
    ToLayout->InForm(&f, direkt);
    EXPECT_FALSE(direkt->deaktiviert || inSub->deaktiviert || tief->deaktiviert);
    EXPECT_EQ(QApplication::focusWidget(), direkt);
}

} // namespace
} // namespace melvok
