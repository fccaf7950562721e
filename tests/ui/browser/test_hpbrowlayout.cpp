// The record browser's footer, sort selector, views and quick search on a
// demo list of contest logs (sorted by "Name" or "Datum"), driven with
// keys and clicks; the list controller base around it.
#include "aufzeichnendedialoge.h"
#include "bilder_ordner.h"
#include "contest/contest_globals.h"
#include "contest/tables/dbcontest.h"
#include "formsdoubles.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "services/screen/screenoop.h"
#include "globals_setzen.h"
#include "refdata/refdata_globals.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "setup_ordner.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "ui/browser/browdaten.h"
#include "ui/browser/browfooter.h"
#include "ui/browser/datenbrowctrl.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/browser/hpbrowlayout.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/forms_globals.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/spaltenmenue.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace melvok {
namespace {

QString bilderOrdner() { return testsupport::fensterBilderOrdner(QStringLiteral("browser")); }

// The controller of the demo list: two sort entries, "Name" on the name
// key and "Datum" on the contest type and start date.
class LogListeCtrl : public TDatenBrowCtrl {
public:
    LogListeCtrl(ThpBrow* b, TdbBase* t, ThpForm* f) : TDatenBrowCtrl(b, false, t, f, ebrLayoutLang) {}
    void DoBrowInitSortList() override
    {
        brow->Sortlistitemsclear();
        brow->SortlistItemsadd(QStringLiteral("Name"), QString());
        brow->SortlistItemsadd(QStringLiteral("Datum"), QString());
        for (const QString& s : weitere)
            brow->SortlistItemsadd(s, QString());
    }
    int DoBrowSortList2Key(int i, TKeyStr& lo, TKeyStr& hi) override
    {
        lo = hi = TKeyStr();
        if (i == 0)
            return 5;
        if (i == 1) {
            lo = hi = browKeyStr(QStringLiteral("U"));
            return datumKey;
        }
        return i < 2 + weitere.size() ? 3 : 0;
    }
    void DoBrowSetHeaderFooter() override
    {
        TCol2key c2k{};
        c2k[0] = 5;
        c2k[1] = 2;
        brow->SetHeaderFooter(QStringLiteral("Name;Datum"), QString(), c2k, TbrFormat{},
                              QStringLiteral("Name:Name;Datum:DatumVon"));
    }
    // The browser asks before each search of its own.
    bool DoOnSuchfeldchange(const QString& ss) override
    {
        ++suchen;
        return TDatenBrowCtrl::DoOnSuchfeldchange(ss);
    }
    int datumKey = 2;
    QStringList weitere;
    int suchen = 0;
};

// The list in a window, its events bound to the controller as a form
// binds them.
class LogListe {
public:
    LogListe(TdbBase* tab, int breite, QStringList weitere = {}, std::uint16_t key = 5)
    {
        form.resize(breite, 220);
        brow = new ThpBrow(&form);
        brow->setObjectName(QStringLiteral("Brow"));
        brow->setGeometry(0, 0, breite, 220);
        ctrl = std::make_unique<LogListeCtrl>(brow, tab, &form);
        ctrl->weitere = std::move(weitere);
        brow->FOnInitSortList = [this] { ctrl->DoBrowInitSortList(); };
        brow->FOnSortList2Key = [this](int i, TKeyStr& lo, TKeyStr& hi) { return ctrl->DoBrowSortList2Key(i, lo, hi); };
        brow->FOnSetHeaderFooter = [this] {
            ++kopfzeilen;
            ctrl->DoBrowSetHeaderFooter();
        };
        brow->FOnUpdateNachSuche = [this] { ++nachSuche; };
        brow->InitBrowser(48, tab, key, nullptr, false, TKeyStr(), TKeyStr(), true, &form, false, false, true, false);
        brow->InitAnsichtDirekt({ebrLayoutLang}, ebrLayoutLang);
        ToLayout->BrowserXv4(brow);
        brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    }
    ~LogListe() { ctrl.reset(); }

    void zeigen()
    {
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }
    void breite(int b)
    {
        form.resize(b, 220);
        brow->resize(b, 220);
        QCoreApplication::processEvents();
    }
    QStringList namen(const QString& feld = QStringLiteral("Name")) const
    {
        QStringList r;
        TBrowDBDaten* d = brow->BrowDBGridCtrl->GetDataSet();
        if (!d)
            return r;
        const int f = d->findField(feld);
        for (int i = 0; i < d->zeilen().size(); ++i)
            r << d->wert(i, f).toString();
        return r;
    }
    ThpEdit* feld() const { return brow->eFooterSuchFeld; }
    ThpBitBtn* sortKnopf() const { return dynamic_cast<ThpBitBtn*>(brow->btnFooterSortListNeu); }
    QString lowKey() const { return browKeyText(brow->PBrowser->LowKey_); }
    QString highKey() const { return browKeyText(brow->PBrowser->HighKey_); }
    // Picks a sort entry the way the user does: the button opens the menu,
    // a click on the item picks it.
    void waehle(const QString& eintrag)
    {
        QTest::mouseClick(sortKnopf(), Qt::LeftButton);
        QMenu* m = brow->SortlistMenu;
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->isVisible());
        QAction* ziel = nullptr;
        for (QAction* a : m->actions())
            if (a->text() == eintrag)
                ziel = a;
        ASSERT_NE(ziel, nullptr);
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(ziel).center());
        QCoreApplication::processEvents();
    }
    // The search delay has passed.
    void verzoegerungAbgelaufen()
    {
        ASSERT_NE(brow->suchfeldtimer, nullptr);
        ASSERT_TRUE(brow->suchfeldtimer->isActive());
        brow->SuchfeldTimerOnTimer(brow->suchfeldtimer);
    }

    ThpForm form;
    ThpBrow* brow = nullptr;
    std::unique_ptr<LogListeCtrl> ctrl;
    int kopfzeilen = 0;
    int nachSuche = 0; // the search-done event
};

class BrowLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals, installRefdataGlobals,
            installContestGlobals, installFormsGlobals, installControlsGlobals
        });
        installiereSchriftErsatz();
        installUserDialogs(&meldungen);
        testsupport::alleSetupOrdner(dir.path() + QLatin1Char('/'));
        lay().FontSize = 9;
        kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
        ASSERT_NE(kopf->getDB(), nullptr);
        // Names that begin with an umlaut or run on with one sort above "z".
        struct Log {
            const char* name;
            int datum;
        };
        const Log logs[] = {{"Alpha", 150000}, {"DL-Contest", 150010}, {"DLDX", 150020}, {"M\xc3\xbcller-Cup", 150030},
                            {"Mai-QSO", 150040}, {"Zulu", 150050}, {"\xc3\x96VSV", 150060}};
        for (const Log& l : logs) {
            kopf->Clear();
            kopf->neuRecContestKopf.Name = QString::fromUtf8(l.name);
            kopf->neuRecContestKopf.typ = 'U';
            kopf->neuRecContestKopf.DatumVon = l.datum;
            ASSERT_TRUE(kopf->Add(eDBAddStd));
        }
    }
    void TearDown() override
    {
        kopf.reset();
        oSQLiteDriverListe->SchliesseConnections(false, false);
        installUserDialogs(nullptr);
        freeGlobals();
    }
    static ToSetupLayout& lay() { return *const_cast<ToSetupLayout*>(oSetups->getLayout()); }

    QTemporaryDir dir;
    testsupport::AufzeichnendeDialoge meldungen;
    std::unique_ptr<TdbContest> kopf;
};

// --- Footer -----------------------------------------------------------------------

TEST_F(BrowLayoutTest, FooterAtItsWidthsAsTheOperatorSeesIt)
{
    for (int punkte : {9, 12}) {
        lay().FontSize = punkte;
        LogListe l(kopf.get(), 600);
        l.zeigen();
        ThpBrow& b = *l.brow;
        ASSERT_TRUE(b.ToolbarFooterHR && b.ImageFooterSortierung_alt && b.ImageFooterSchnellsuche_alt);
        auto sichtbar = [](const QWidget* w) { return w && !w->isHidden(); };
        const QRect feld = l.feld()->geometry();
        const QRect nav = b.ToolbarFooterHR->geometry();

        // 600: everything in line, the field 100 wide in front of the bar.
        SCOPED_TRACE(punkte);
        EXPECT_TRUE(sichtbar(b.ImageFooterSortierung_alt));
        EXPECT_TRUE(sichtbar(b.SortLabel));
        EXPECT_TRUE(sichtbar(b.btnFooterSortListNeuUG));
        EXPECT_TRUE(sichtbar(b.ImageFooterSchnellsuche_alt));
        EXPECT_TRUE(sichtbar(b.ToolbarFooterHR));
        EXPECT_FALSE(sichtbar(b.Closebutton2));
        EXPECT_EQ(b.SortLabel->x(), 5 + 10 + b.ImageFooterSortierung_alt->width());
        EXPECT_EQ(b.btnFooterSortListNeuUG->x(), b.SortLabel->geometry().right() + 1 + 2);
        EXPECT_EQ(feld.width(), 100);
        EXPECT_EQ(feld.x(), b.ImageFooterSchnellsuche_alt->geometry().right() + 1 + 5);
        EXPECT_EQ(nav.right() + 1, 600 - 7);
        EXPECT_LE(feld.right() + 1 + 13, nav.x()); // fitted with 20 to the bar's room, which ends 7 before the edge
        EXPECT_EQ(b.FooterPanel->height(), b.footerpanelheight);
        EXPECT_EQ(l.sortKnopf()->text(), QStringLiteral("Name"));
        // The sort selector shows its whole caption.
        EXPECT_GE(l.sortKnopf()->width(), QFontMetrics(l.sortKnopf()->font()).horizontalAdvance(QStringLiteral("Name")));
        EXPECT_TRUE(b.FooterPanel->grab().save(bilderOrdner() + QStringLiteral("/fuss_600_%1pt.png").arg(punkte)));
        EXPECT_TRUE(b.grab().save(bilderOrdner() + QStringLiteral("/logliste_600_%1pt.png").arg(punkte)));

        // 420: the field takes the room left, or the elements give way.
        l.breite(420);
        if (sichtbar(b.ToolbarFooterHR)) {
            EXPECT_LE(l.feld()->geometry().right() + 1 + 13, b.ToolbarFooterHR->x());
        }
        EXPECT_GE(l.feld()->width(), 60);
        EXPECT_LE(l.feld()->width(), 100);
        if (!sichtbar(b.SortLabel)) {
            EXPECT_FALSE(sichtbar(b.ImageFooterSortierung_alt)); // the picture goes before the label
        }
        EXPECT_TRUE(b.FooterPanel->grab().save(bilderOrdner() + QStringLiteral("/fuss_420_%1pt.png").arg(punkte)));

        // 190: the bar gives way to the second close button.
        l.breite(190);
        EXPECT_FALSE(sichtbar(b.ToolbarFooterHR));
        EXPECT_TRUE(sichtbar(b.Closebutton2));
        // Where the field of 60 would stand with every sort element dropped.
        EXPECT_EQ(b.Closebutton2->x(), 5 + 20 + b.btnFooterSortListNeuUG->width());
        EXPECT_LE(b.Closebutton2->width(), 70);
        EXPECT_FALSE(sichtbar(l.feld())); // in the button's place
        EXPECT_FALSE(sichtbar(b.ImageFooterSchnellsuche_alt));
        EXPECT_TRUE(b.FooterPanel->grab().save(bilderOrdner() + QStringLiteral("/fuss_190_%1pt.png").arg(punkte)));

        // Wide again: the bar and the field are back, the button gone.
        l.breite(600);
        EXPECT_TRUE(sichtbar(b.ToolbarFooterHR));
        EXPECT_FALSE(sichtbar(b.Closebutton2));
        EXPECT_TRUE(sichtbar(l.feld()));
    }
}

// The footer is laid out on every move of the list; a label it measured
// before takes its new size once its text or the font changed, and the
// sort selector beside it moves along.
TEST_F(BrowLayoutTest, SortLabelMeasuredAgainAfterItsTextOrFontChanged)
{
    lay().FontSize = 9;
    LogListe l(kopf.get(), 700);
    l.zeigen();
    ThpBrow& b = *l.brow;
    ASSERT_TRUE(b.SortLabel && !b.SortLabel->isHidden());
    const struct {
        const char* was;
        std::function<void()> aendere;
    } faelle[] = {
        {"longer text", [&b] { b.SortLabel->setText(b.SortLabel->text() + QStringLiteral(" der ganzen Liste")); }},
        {"larger font", [] { lay().FontSize = 14; }},
        {"shorter text", [&b] { b.SortLabel->setText(QStringLiteral("&Nach")); }},
        {"smaller font", [] { lay().FontSize = 9; }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const int vorher = b.SortLabel->width();
        f.aendere();
        b.AnpassungPanels();
        EXPECT_NE(b.SortLabel->width(), vorher);
        EXPECT_EQ(b.SortLabel->size(), b.SortLabel->sizeHint());
        EXPECT_EQ(b.btnFooterSortListNeuUG->x(), b.SortLabel->geometry().right() + 1 + 2);
        // Laid out again with nothing changed: the label keeps its size.
        b.AnpassungPanels();
        EXPECT_EQ(b.SortLabel->size(), b.SortLabel->sizeHint());
    }
    lay().FontSize = 9;
}

TEST_F(BrowLayoutTest, HiddenByTheOwner)
{
    LogListe l(kopf.get(), 600);
    l.zeigen();
    ThpBrow& b = *l.brow;
    // A hidden navigation bar is back after the next layout.
    b.ToolbarFooterHR->hide();
    l.breite(580);
    EXPECT_FALSE(b.ToolbarFooterHR->isHidden());
    // A hidden search field stays hidden, its picture with it.
    l.feld()->hide();
    l.breite(600);
    EXPECT_TRUE(l.feld()->isHidden());
    EXPECT_TRUE(b.ImageFooterSchnellsuche_alt->isHidden());
    l.breite(190);
    l.breite(600);
    EXPECT_TRUE(l.feld()->isHidden());
}

TEST_F(BrowLayoutTest, EditButtonForOwnersThatTakeCellTexts)
{
    LogListe l(kopf.get(), 600);
    l.zeigen();
    ThpBrow& b = *l.brow;
    EXPECT_EQ(b.btnFooterEdit, nullptr);
    b.FOnBrowTextausZelle = [](QObject*, int, int, const QString&) {};
    l.breite(590);
    ASSERT_NE(b.btnFooterEdit, nullptr);
    EXPECT_FALSE(b.btnFooterEdit->isHidden());
    EXPECT_EQ(b.btnFooterEdit->toolTip(), QStringLiteral("direktes Editieren in der Liste"));
    // Left of the navigation bar, clear of it.
    EXPECT_LE(b.btnFooterEdit->geometry().right() + 1 + 10, b.ToolbarFooterHR->x());
    b.FOnBrowTextausZelle = nullptr;
    l.breite(600);
    EXPECT_TRUE(b.btnFooterEdit->isHidden());
}

TEST_F(BrowLayoutTest, OneSortEntryNeedsNoSortElements)
{
    LogListe l(kopf.get(), 600);
    l.ctrl->weitere.clear();
    l.brow->FOnInitSortList = [&l] {
        l.brow->Sortlistitemsclear();
        l.brow->SortlistItemsadd(QStringLiteral("Name"), QString());
    };
    l.brow->InitSortList();
    l.zeigen();
    ThpBrow& b = *l.brow;
    EXPECT_TRUE(b.ImageFooterSortierung_alt->isHidden());
    EXPECT_TRUE(b.SortLabel->isHidden());
    EXPECT_TRUE(b.btnFooterSortListNeuUG->isHidden());
    EXPECT_FALSE(b.SortlistEnabled());
    EXPECT_EQ(b.ImageFooterSchnellsuche_alt->x(), 5);
    EXPECT_EQ(l.feld()->x(), 5 + 10 + b.ImageFooterSchnellsuche_alt->width());
    EXPECT_EQ(l.feld()->width(), 100);
    // Narrow: the second close button takes 70 of the field's 100.
    l.breite(190);
    EXPECT_FALSE(b.Closebutton2->isHidden());
    EXPECT_EQ(b.Closebutton2->width(), 70);

    // The one entry is in use; cleared to none, nothing is selected.
    EXPECT_EQ(b.SortlistItemIndex(), 0);
    b.FOnInitSortList = [&l] { l.brow->Sortlistitemsclear(); };
    b.InitSortList();
    EXPECT_EQ(b.SortListItemsCount(), 0);
    EXPECT_EQ(b.SortlistItemIndex(), -1);
}

// --- Sort selector ------------------------------------------------------------------

TEST_F(BrowLayoutTest, PickingASortEntryResortsAndEmptiesTheSearchField)
{
    LogListe l(kopf.get(), 600);
    l.zeigen();
    ThpBrow& b = *l.brow;
    ASSERT_EQ(b.GetCurrentKeyNr(), 5);
    EXPECT_EQ(l.namen().first(), QStringLiteral("Alpha"));

    // The menu as the operator sees it, drawn by the list's own painting.
    QTest::mouseClick(l.sortKnopf(), Qt::LeftButton);
    ASSERT_TRUE(b.SortlistMenu->isVisible());
    EXPECT_TRUE(b.SortlistMenu->grab().save(bilderOrdner() + QStringLiteral("/sortmenue.png")));
    b.SortlistMenu->hide();
    QCoreApplication::processEvents();

    // "Datum": another key and range; the text typed for the name goes
    // without a search.
    QTest::keyClicks(l.feld(), QStringLiteral("zu"));
    const int kopf0 = l.kopfzeilen, suchen0 = l.ctrl->suchen;
    l.waehle(QStringLiteral("Datum"));
    EXPECT_EQ(b.GetCurrentKeyNr(), 2);
    EXPECT_EQ(l.lowKey(), QStringLiteral("U"));
    EXPECT_GT(l.kopfzeilen, kopf0);
    EXPECT_EQ(l.sortKnopf()->text(), QStringLiteral("Datum"));
    EXPECT_TRUE(l.feld()->text().isEmpty());
    EXPECT_FALSE(b.suchfeldtimer->isActive());
    EXPECT_EQ(l.ctrl->suchen, suchen0);

    // The same entry again on the data grid: nothing re-sorts, but the
    // search field is emptied.
    QTest::keyClicks(l.feld(), QStringLiteral("x"));
    b.suchfeldtimer->stop();
    const int kopf1 = l.kopfzeilen;
    l.waehle(QStringLiteral("Datum"));
    EXPECT_EQ(l.kopfzeilen, kopf1);
    EXPECT_TRUE(l.feld()->text().isEmpty());

    // An entry whose key number is 0 changes nothing at all.
    l.waehle(QStringLiteral("Name"));
    l.ctrl->datumKey = 0;
    QTest::keyClicks(l.feld(), QStringLiteral("A"));
    b.suchfeldtimer->stop();
    const int kopf2 = l.kopfzeilen;
    l.waehle(QStringLiteral("Datum"));
    EXPECT_EQ(b.GetCurrentKeyNr(), 5);
    EXPECT_EQ(l.kopfzeilen, kopf2);
    EXPECT_EQ(l.feld()->text(), QStringLiteral("A"));
}

TEST_F(BrowLayoutTest, SortEntryPickedWithKeys)
{
    LogListe l(kopf.get(), 600);
    l.zeigen();
    ThpBrow& b = *l.brow;
    l.form.activateWindow();
    (void)QTest::qWaitForWindowActive(&l.form);
    l.sortKnopf()->setFocus();
    QTest::keyClick(l.sortKnopf(), Qt::Key_Space);
    ASSERT_TRUE(b.SortlistMenu->isVisible());
    QTest::keyClick(b.SortlistMenu, Qt::Key_Down);
    QTest::keyClick(b.SortlistMenu, Qt::Key_Down);
    QTest::keyClick(b.SortlistMenu, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(b.GetCurrentKeyNr(), 2);
    EXPECT_EQ(l.sortKnopf()->text(), QStringLiteral("Datum"));
}

TEST_F(BrowLayoutTest, SortLabelAndPictureOpenTheMenuAndColumnsOfTen)
{
    QStringList weitere;
    for (int i = 3; i <= 23; ++i)
        weitere << QStringLiteral("Feld %1").arg(i);
    LogListe l(kopf.get(), 600, weitere);
    l.zeigen();
    ThpBrow& b = *l.brow;
    QTest::mouseClick(b.ImageFooterSortierung_alt, Qt::LeftButton);
    ASSERT_TRUE(b.SortlistMenu->isVisible());
    // 23 entries: new columns at the 11th and the 21st.
    EXPECT_EQ(MenueSpalten(b.SortlistMenu), std::vector<int>({10, 10, 3}));
    EXPECT_TRUE(b.SortlistMenu->grab().save(bilderOrdner() + QStringLiteral("/sortmenue_spalten.png")));
    b.SortlistMenu->hide();
    QCoreApplication::processEvents();
    QTest::mouseClick(b.SortLabel, Qt::LeftButton);
    EXPECT_TRUE(b.SortlistMenu->isVisible());
    b.SortlistMenu->hide();
}

TEST_F(BrowLayoutTest, ColumnTitleStandsForItsSortEntry)
{
    LogListe l(kopf.get(), 600);
    EXPECT_EQ(l.brow->GetCol2KeyVis(1), 0); // the data grid counts from 1: column 1 is "Name"
    EXPECT_EQ(l.brow->GetCol2KeyVis(2), 1);
    EXPECT_EQ(l.brow->GetCol2KeyVis(3), -1);
    EXPECT_FALSE(l.brow->SortList2KeyOhneAction);
}

// --- Views ----------------------------------------------------------------------------

TEST_F(BrowLayoutTest, ViewsOfferedAndDetailsShown)
{
    for (bool blinde : {false, true}) {
        SCOPED_TRACE(blinde);
        lay().Blinde = blinde;
        LogListe l(kopf.get(), 600);
        l.brow->InitAnsichtDirekt({ebrLayoutLang, ebrLayoutKurz, ebrLayoutIcons}, ebrLayoutIcons);
        EXPECT_EQ(l.brow->tsAnsicht, blinde ? QStringList({"Details"})
                                            : QStringList({"Liste", "Details", "Miniaturansicht"}));
        EXPECT_EQ(l.brow->brLayout, ebrLayoutLang);
        EXPECT_EQ(l.brow->AnsichtItem(), QStringLiteral("Details"));
        ASSERT_NE(l.brow->AnsichtMenu, nullptr);
        EXPECT_EQ(l.brow->AnsichtMenu->actions().size(), l.brow->tsAnsicht.size());
        // The view button stays hidden whatever is asked.
        l.brow->SetAnsichtVisible(true);
        EXPECT_FALSE(l.brow->AnsichtVisible());
    }
    // The first named list view has no name here: it shows "Details".
    LogListe l(kopf.get(), 600);
    l.brow->ChangebrLayout(ebrLayoutListe1, 0, 0, false);
    EXPECT_EQ(l.brow->brLayout, ebrLayoutLang);
    EXPECT_EQ(l.brow->getBrowTyp(), eBrowTypDBGrid);
    // Choosing "Details" in the view menu keeps the list where it is.
    const int kopf0 = l.kopfzeilen;
    l.brow->AnsichtChange(l.brow->AnsichtMenu->actions().first());
    EXPECT_EQ(l.brow->brLayout, ebrLayoutLang);
    EXPECT_TRUE(l.brow->AnsichtMenu->actions().first()->isChecked());
    EXPECT_GT(l.kopfzeilen, kopf0); // the header is built again
}

TEST_F(BrowLayoutTest, ColumnLayoutCollectedForTheCurrentKey)
{
    LogListe l(kopf.get(), 600);
    l.zeigen();
    l.brow->freeohnespalten = false;
    l.ctrl->SchreibeSpalten();
    EXPECT_EQ(l.brow->RegArr.aktKey, 5);
    EXPECT_EQ(l.brow->RegArr.aktAnsicht, ebrLayoutLang);
    const auto& zeile = l.brow->RegArr.Spalten[5];
    EXPECT_TRUE(std::any_of(zeile.begin(), zeile.end(), [](int w) { return w > 0; }));
    l.brow->lese_aus_registry();
    EXPECT_EQ(l.brow->RegArr.aktKey, 0);
}

// --- Quick search ------------------------------------------------------------------------

TEST_F(BrowLayoutTest, TypingSearchesOnceAfterTheDelay)
{
    LogListe l(kopf.get(), 600);
    l.zeigen();
    ThpBrow& b = *l.brow;
    QTest::keyClick(l.feld(), Qt::Key_D);
    ASSERT_NE(b.suchfeldtimer, nullptr);
    EXPECT_TRUE(b.suchfeldtimer->isActive());
    EXPECT_EQ(b.suchfeldtimer->interval(), 700);
    QTest::keyClick(l.feld(), Qt::Key_L);
    // The second key restarts the wait: still no search.
    EXPECT_EQ(b.suchfeldtimer->interval(), 700);
    EXPECT_EQ(l.ctrl->suchen, 0);
    EXPECT_EQ(b.suchfelds, QStringLiteral("DL"));
    l.verzoegerungAbgelaufen();
    EXPECT_EQ(l.ctrl->suchen, 1);
    EXPECT_FALSE(b.suchfeldtimer->isActive());
    EXPECT_EQ(l.namen(), QStringList({"DL-Contest", "DLDX"}));

    // A fifth character searches almost at once.
    QTest::keyClicks(l.feld(), QStringLiteral("-CO"));
    EXPECT_EQ(b.suchfeldtimer->interval(), 10);
    l.verzoegerungAbgelaufen();
    EXPECT_EQ(l.namen(), QStringList({"DL-Contest"}));
    EXPECT_EQ(l.ctrl->suchen, 2);
}

TEST_F(BrowLayoutTest, TypedTextFindsEveryKeyThatBeginsWithIt)
{
    LogListe l(kopf.get(), 600);
    l.zeigen();
    // "M" also finds the name that goes on with an umlaut.
    QTest::keyClick(l.feld(), Qt::Key_M);
    l.verzoegerungAbgelaufen();
    EXPECT_EQ(l.namen(), QStringList({"Mai-QSO", QString::fromUtf8("M\xc3\xbcller-Cup")}));
    // The emptied field sets no range: every log, also one above "z".
    l.feld()->selectAll();
    QTest::keyClick(l.feld(), Qt::Key_Backspace);
    EXPECT_EQ(l.brow->suchfeldtimer->interval(), 10);
    l.verzoegerungAbgelaufen();
    EXPECT_TRUE(l.lowKey().isEmpty());
    EXPECT_TRUE(l.highKey().isEmpty());
    EXPECT_EQ(l.namen().size(), 7);
    EXPECT_EQ(l.namen().last(), QString::fromUtf8("\xc3\x96VSV"));
}

TEST_F(BrowLayoutTest, NumericKeySelectsThatValue)
{
    // The header supplements are keyed by the log number alone.
    TdbContest zus(eContestKopfZus, 1, eTreiberSQLite);
    ASSERT_NE(zus.getDB(), nullptr);
    for (int nr : {1, 2, 12}) {
        zus.Clear();
        zus.neuRecContestKopfZus.Nummer = nr;
        ASSERT_TRUE(zus.Add(eDBAddStd));
    }
    ASSERT_TRUE(zus.getDB()->SqLiteTreiber->KeyIstNr(1));
    LogListe l(&zus, 600, {}, 1);
    l.zeigen();
    QTest::keyClick(l.feld(), Qt::Key_1);
    l.verzoegerungAbgelaufen();
    EXPECT_EQ(l.lowKey(), QStringLiteral("1"));
    EXPECT_EQ(l.highKey(), QStringLiteral("1"));
    EXPECT_EQ(l.namen(QStringLiteral("Nummer")), QStringList({"1"})); // not 12
    // A text with letters: every key that begins with it.
    QTest::keyClick(l.feld(), Qt::Key_A);
    l.verzoegerungAbgelaufen();
    EXPECT_EQ(l.lowKey(), QStringLiteral("1A"));
    EXPECT_EQ(l.highKey(), QStringLiteral("1A") + QChar(0xFF));
}

TEST_F(BrowLayoutTest, AClickSelectsTheWholeText)
{
    LogListe l(kopf.get(), 600);
    l.zeigen();
    QTest::keyClicks(l.feld(), QStringLiteral("DL"));
    l.feld()->setCursorPosition(1);
    QTest::mouseClick(l.feld(), Qt::LeftButton, {}, QPoint(3, l.feld()->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(l.feld()->selectedText(), QStringLiteral("DL"));
    // Typing replaces it.
    QTest::keyClicks(l.feld(), QStringLiteral("Z"));
    EXPECT_EQ(l.feld()->text(), QStringLiteral("Z"));
}

TEST_F(BrowLayoutTest, NavigationBarMovesTheList)
{
    LogListe l(kopf.get(), 600);
    l.zeigen();
    int gescrollt = 0;
    l.brow->FOnBrowScroll = [&] { ++gescrollt; };
    auto knopf = [&](int i) {
        return l.brow->ToolbarFooterHR->findChild<QToolButton*>(QStringLiteral("ToolbarFooterHRButton%1").arg(i));
    };
    ASSERT_NE(knopf(6), nullptr);
    EXPECT_EQ(knopf(6)->toolTip(), QStringLiteral("Dateiende"));
    qint64 erst = 0, jetzt = 0;
    ASSERT_TRUE(l.brow->GetRef(erst));
    QTest::mouseClick(knopf(6), Qt::LeftButton);
    ASSERT_TRUE(l.brow->GetRef(jetzt));
    EXPECT_NE(jetzt, erst);
    EXPECT_EQ(l.namen().last(), QString::fromUtf8("\xc3\x96VSV"));
    QTest::mouseClick(knopf(1), Qt::LeftButton);
    ASSERT_TRUE(l.brow->GetRef(jetzt));
    EXPECT_EQ(jetzt, erst);
    QTest::mouseClick(knopf(4), Qt::LeftButton);
    ASSERT_TRUE(l.brow->GetRef(jetzt));
    EXPECT_NE(jetzt, erst);
    QTest::mouseClick(knopf(3), Qt::LeftButton);
    ASSERT_TRUE(l.brow->GetRef(jetzt));
    EXPECT_EQ(jetzt, erst);
    EXPECT_EQ(gescrollt, 4);
}

// --- List controller ------------------------------------------------------------------------

TEST_F(BrowLayoutTest, ControllerHooksAroundTheRecordOperations)
{
    LogListe l(kopf.get(), 600);
    l.zeigen();
    LogListeCtrl& c = *l.ctrl;
    // Delete: the current row's reference.
    QStringList ts;
    qint64 ref = 0;
    ASSERT_TRUE(l.brow->GetRef(ref));
    ASSERT_TRUE(c.VorLoeschen(ts));
    EXPECT_EQ(ts, QStringList({QString::number(ref)}));
    // After a change, a new record or a search the list stands on the
    // record the operation answers; a failed one moves nothing.
    const qint64 letzte = 7;
    c.NachAendern(false, letzte);
    ASSERT_TRUE(c.GetRef(ref));
    EXPECT_NE(ref, letzte);
    for (auto nach : {&TDatenBrowCtrl::NachAendern, &TDatenBrowCtrl::NachNeu, &TDatenBrowCtrl::NachSuche}) {
        l.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
        (c.*nach)(true, letzte);
        ASSERT_TRUE(c.GetRef(ref));
        EXPECT_EQ(ref, letzte);
    }
    // The base maps every sort entry to key 1.
    TKeyStr lo, hi;
    EXPECT_EQ(c.TDatenBrowCtrl::DoBrowSortList2Key(1, lo, hi), 1);
    // The controller's hook reports the search done and lets the browser
    // search itself.
    EXPECT_FALSE(c.TDatenBrowCtrl::DoOnSuchfeldchange(QStringLiteral("Z")));
    EXPECT_EQ(l.nachSuche, 1);
}

TEST_F(BrowLayoutTest, ControllerOnAnEmptyList)
{
    LogListe l(kopf.get(), 600);
    // "Datum" on a contest type without logs.
    l.brow->SetLowHighKey(browKeyStr(QStringLiteral("X")), browKeyStr(QStringLiteral("X")));
    l.brow->SetKeyNr(2, false);
    l.brow->Wechsle_Sortierung(true);
    l.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    ASSERT_TRUE(l.namen().isEmpty());
    QStringList ts;
    EXPECT_FALSE(l.ctrl->VorLoeschen(ts));
    EXPECT_TRUE(ts.isEmpty());
    qint64 ref = -1;
    EXPECT_FALSE(l.ctrl->GetRef(ref));
}

TEST_F(BrowLayoutTest, UpdateBrowKeepsTheSelectedEntry)
{
    LogListe l(kopf.get(), 600);
    l.waehle(QStringLiteral("Datum"));
    const int kopf0 = l.kopfzeilen;
    l.ctrl->UpdateBrow();
    EXPECT_EQ(l.brow->SortlistItemIndex(), 1);
    EXPECT_EQ(l.sortKnopf()->text(), QStringLiteral("Datum"));
    EXPECT_GT(l.kopfzeilen, kopf0);
}

TEST_F(BrowLayoutTest, FooterPicturesExist)
{
    for (const char* n : {"SORTIERUNGXV4", "SCHNELLSUCHE", "SCHNELLSUCHEXV42", "BTNEDIT", "BTNENDH", "BTNSEITEH",
                          "BTNEINSH", "BTNEINSR", "BTNSEITER", "BTNENDR"})
        EXPECT_TRUE(TBildressourcenFkt::Allg()->HatBild(QString::fromLatin1(n))) << n;
}


// --- The footer on its own ------------------------------------------------------------

// The footer's target as a test sees it: a list double with a footer panel,
// the footer's controls, and a record of what the footer asked or told.
class FussZiel : public IBrowLayoutZiel {
public:
    FussZiel() : brow(nullptr) { brow.FooterPanel = new QFrame(&brow); }
    QWidget* Panel() override { return &brow; }
    IhpBrow& Liste() override { return brow; }
    TBrowFussTeile& Teile() override { return teile; }
    bool Geschuetzt(const std::function<void()>& handler) override
    {
        ++geschuetzt;
        handler();
        return true;
    }
    void Trace(const QString&, int) const override {}
    bool KeinResize() const override { return keinResize; }
    TBildListe* NavBilder() const override { return nullptr; }
    bool MitSuche() const override { return mitSuche; }
    bool TextausZelleGewollt() const override { return editGewollt; }
    bool SortlistVorgabeSichtbar() const override { return false; }
    int SortIndex() const override { return -1; }
    QString SortEintrag(int) const override { return {}; }
    int SortEintraege() const override { return 0; }
    void SortSchalterAnpassen() override { ++schalterAngepasst; }
    void ListeLinksRechtsAnpassen() override { ++linksRechts; }
    void NavKlick(TBrowNavKnopf knopf, QObject*) override { navKlicks.push_back(knopf); }
    void SuchfeldGedrueckt(QObject*, const QMouseEvent&) override {}
    void EditKnopfKlick(QObject*) override { ++editKlicks; }
    void SucheZuruecksetzen() override { ++zurueckgesetzt; }

    TestBrow brow;
    TBrowFussTeile teile;
    bool keinResize = false;
    bool mitSuche = true;
    bool editGewollt = true;
    int geschuetzt = 0;
    int schalterAngepasst = 0;
    int linksRechts = 0;
    int editKlicks = 0;
    int zurueckgesetzt = 0;
    std::vector<TBrowNavKnopf> navKlicks;
};

TEST_F(BrowLayoutTest, FooterControlsReachTheListThroughItsTarget)
{
    FussZiel ziel;
    ThpBrowLayout fuss(ziel);
    fuss.InitFooterElemente();
    TBrowFussTeile& t = ziel.teile;
    ASSERT_NE(t.ToolbarFooterHR, nullptr);
    ASSERT_NE(ziel.brow.btnFooterSortListNeu, nullptr);
    EXPECT_EQ(t.btnFooterSortListNeuUG->parentWidget(), ziel.brow.FooterPanel.data());
    EXPECT_EQ(ziel.schalterAngepasst, 1);
    // Building again adds nothing.
    QToolBar* leiste = t.ToolbarFooterHR;
    fuss.InitFooterElemente();
    EXPECT_EQ(t.ToolbarFooterHR, leiste);
    EXPECT_EQ(ziel.schalterAngepasst, 1);

    // The navigation bar's buttons, left to right, each to its own move.
    for (int i = 1; i <= 6; ++i) {
        auto* b = leiste->findChild<QToolButton*>(QStringLiteral("ToolbarFooterHRButton%1").arg(i));
        ASSERT_NE(b, nullptr) << i;
        b->click();
    }
    const std::vector<TBrowNavKnopf> erwartet = {TBrowNavKnopf::Dateianfang,        TBrowNavKnopf::VorigeSeite,
                                                 TBrowNavKnopf::VorigerDatensatz,   TBrowNavKnopf::NaechsterDatensatz,
                                                 TBrowNavKnopf::NaechsteSeite,      TBrowNavKnopf::Dateiende};
    EXPECT_EQ(ziel.navKlicks, erwartet);
    EXPECT_EQ(ziel.geschuetzt, 6);

    // The sort picture opens the sort menu; the edit and the reset button
    // tell the list, every one guarded.
    ASSERT_NE(t.ImageFooterSortierung_alt, nullptr);
    QTest::mouseClick(t.ImageFooterSortierung_alt, Qt::LeftButton);
    EXPECT_EQ(ziel.brow.sortKlicks, 1);
    ASSERT_NE(t.btnFooterEdit, nullptr);
    t.btnFooterEdit->click();
    EXPECT_EQ(ziel.editKlicks, 1);
    ASSERT_NE(t.btnfootersuchereset, nullptr);
    t.btnfootersuchereset->click();
    EXPECT_EQ(ziel.zurueckgesetzt, 1);
    EXPECT_EQ(ziel.geschuetzt, 9);
    // The search info panel belongs to the list panel, not to the footer.
    ASSERT_NE(t.pFootersucheinfo, nullptr);
    EXPECT_EQ(t.pFootersucheinfo->parentWidget(), &ziel.brow);

    // No layout pass without a scaling window.
    ziel.brow.FooterPanel->setFixedHeight(37);
    fuss.AnpassungPanels();
    EXPECT_EQ(ziel.brow.FooterPanel->height(), 37);
    EXPECT_EQ(ziel.linksRechts, 0);
}

TEST_F(BrowLayoutTest, FooterWithoutSearchOrCellEditingBuildsNeither)
{
    FussZiel ziel;
    ziel.mitSuche = false;
    ziel.editGewollt = false;
    ThpBrowLayout fuss(ziel);
    fuss.InitFooterElemente();
    EXPECT_NE(ziel.teile.ToolbarFooterHR, nullptr);
    EXPECT_EQ(ziel.teile.btnFooterEdit, nullptr);
    EXPECT_EQ(ziel.teile.shapefootersucheklein, nullptr);
    EXPECT_EQ(ziel.teile.pFootersucheinfo, nullptr);
}

} // namespace
} // namespace melvok
