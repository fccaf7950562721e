// The painted list: a demo list in list view 1 over a contest log's QSO
// table with a row painter, driven with keys, clicks, the wheel and the
// bar; its query, header, drawing toolkit, width fitting and column paging.
#include "browfixture.h"

#include "formstest.h"
#include "ui/browser/hpbrowdbliste.h"
#include "ui/forms/hpform.h"

#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace melvok::browtest {
namespace {

// A window whose design pixels are one and a half screen pixels.
class AnderthalbForm : public ThpForm {
public:
    using ThpForm::ThpForm;
    // Multiplies before dividing, so only the end result is cut: 40 becomes 60, 1000 becomes 1500,
    // and an odd 5 becomes 7. The font flag and the factor have no influence, which lets the
    // header test work out scaled widths by hand.
    int Wert2ScreenX(int i, bool schrift, enumFontFaktor f) override
    {
        (void)schrift;
        (void)f;
        return i * 3 / 2;
    }
};

// Splits the number by decimal places: for 20250312, % 100 gives 12, / 100 % 100 gives 3 and /
// 10000 gives 2025, so the text is "12.03.2025". Day and month are padded to two digits, the year
// is not.
QString datumText(int yyyymmdd)
{
    return QStringLiteral("%1.%2.%3")
        .arg(yyyymmdd % 100, 2, 10, QLatin1Char('0'))
        .arg(yyyymmdd / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(yyyymmdd / 10000);
}

// The demo: a browser in a window of the program, laid out by the layout
// object as every list window is, shown in list view 1, with a row
// painter as an owner would write one.
class DemoListe {
public:
    // Only sets the browser up; no table is opened before init(). The callbacks installed here
    // capture this, so the object must stay at its address for as long as the browser can call
    // them. The fixture therefore holds it through a unique_ptr.
    DemoListe(TdbBase* tabelle, int breite, int hoehe) : m_tab(tabelle)
    {
        form.resize(breite, hoehe);
        brow = new ThpBrow(&form);
        brow->setObjectName(QStringLiteral("Brow"));
        brow->setGeometry(0, 0, breite, hoehe);
        browDreiSortierungen(brow);
        // Maps sort entries 0, 1 and 2 to keys 1, 2 and 3; an index outside that range gives 0,
        // meaning no key. Both range ends are emptied, so no sort entry restricts the rows.
        brow->FOnSortList2Key = [](int i, TKeyStr& lo, TKeyStr& hi) {
            lo = hi = TKeyStr();
            return i >= 0 && i < 3 ? i + 1 : 0;
        };
        // Counts its calls so that a test can tell whether a header click really sorted again.
        // Columns 0 and 1 are tied to keys 1 and 2, which makes "Call" and "Datum" the sortable
        // ones.
        brow->FOnSetHeaderFooter = [this]() {
            ++headerAufrufe;
            TCol2key c2k{};
            c2k[0] = 1;
            c2k[1] = 2;
            brow->SetHeaderFooter(QStringLiteral("Call;Datum;Zeit;Name"), QStringLiteral("Fuss"), c2k, TbrFormat{},
                                  QStringLiteral("Call:CALL;Datum:QSO_DATE;Zeit:TIME_ON;Name:NAME"));
        };
        brow->brLayoutListe1Name = QStringLiteral("Liste");
        // Width 0 makes one panel fill the whole grid width; the height of 40 is the value before
        // the row spacing is applied.
        brow->brLayoutListe1ItemWidth = 0;
        brow->brLayoutListe1ItemHeight = 40;
        // No window of this look offers the list views: the demo picks one.
        brow->SetbrLayout(ebrLayoutListe1);
        // Each entry is caption, percent, width and, where present, a key number. The first entry
        // is a blank of width 0, without which the header builds no sections. "Name" deliberately
        // carries key 4, which the sort mapping above never yields, while "Zeit" and "Worked"
        // carry none.
        brow->brLayoutListe1Ueberschrift = QStringLiteral(" ,100,0;Call,100,100,1;Datum,100,100,2;Zeit,100,70;"
                                                          "Name,100,90,4;Worked,100,150;");
        brow->GridsetOnDrawDBListePanel([this](QWidget*, int index) { maleZeile(index); });
    }
    // Opens the table on the given key and then has the layout object arrange the browser. The
    // layout step runs even if InitBrowser failed; its result is what the caller gets.
    bool init(std::uint16_t key = 1)
    {
        const bool ok = brow->InitBrowser(1, m_tab, key, nullptr, false, TKeyStr(), TKeyStr(), true, &form, false,
                                          false, true, true);
        ToLayout->BrowserXv4(brow);
        return ok;
    }
    void zeigen()
    {
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }
    ThpBrowDBListeCtrl& liste() const { return *brow->BrowDBListeCtrl; }
    ThpBrowDBListeGrid* grid() const { return liste().DBControl; }

    // Paints one row: it prepares the panel, draws the background and then one text per heading
    // entry, in the same order and with the same widths as the heading string in the constructor.
    // Changing a column means changing both places.
    void maleZeile(int index)
    {
        ThpBrowDBListeCtrl& l = liste();
        qint64 ref = 0;
        TColor mark = 0;
        int gs = 0, t1 = 0, t2 = 0, tm = 0;
        QRect r;
        // A panel that is refused here, such as one without a record, returns before the counter
        // at the end, so gemalt counts only rows drawn completely.
        if (!l.VorbereitungPaintPanel(false, index, ref, mark, gs, r, t1, t2, tm))
            return;
        l.PaintPanelVorTextout(ref, gs, mark, r, 0, index);
        // linksstart is 0 at rest and negative once the list has been paged to the right. DoText
        // takes left by reference and moves it on, so each text starts where the previous one
        // ended.
        int left = l.linksstart;
        const int start = left;
        // The empty text of width 0 is the counterpart of the leading blank entry in the heading
        // string.
        l.DoText(QString(), left, 100, 0, false, false, false, 0, false, false);
        l.DoText(l.FeldWert(QStringLiteral("CALL")).toString(), left, 100, l.GetTextLinks(100, 100), true, false,
                 false, 0, false, false);
        l.DoText(datumText(l.FeldWert(QStringLiteral("QSO_DATE")).toInt()), left, 100, l.GetTextLinks(100, 100),
                 false, false, false, 0, false, false);
        // The time is stored in seconds since midnight: 45000 / 3600 gives 12 and 45000 / 60 % 60
        // gives 30, shown as "12:30". Seconds are dropped.
        const int t = l.FeldWert(QStringLiteral("TIME_ON")).toInt();
        l.DoText(QStringLiteral("%1:%2").arg(t / 3600, 2, 10, QLatin1Char('0')).arg(t / 60 % 60, 2, 10, QLatin1Char('0')),
                 left, 100, l.GetTextLinks(100, 70), false, false, false, 0, false, false);
        l.DoText(l.FeldWert(QStringLiteral("NAME")).toString(), left, 100, l.GetTextLinks(100, 90), false, false,
                 false, 0, false, false);
        l.DoText(l.FeldWert(QStringLiteral("WKD")).toString(), left, 100, l.GetTextLinks(100, 150), false, false,
                 false, 0, false, false);
        // Taken as a difference, so the row's width is the same however far it has been paged. It
        // must follow the last DoText and precede SetLinksRechtsVisible, which decides from this
        // width whether there is anything to page to.
        l.Alltextwidth = left - start;
        l.SetLinksRechtsVisible();
        ++gemalt;
    }

    ThpForm form;
    ThpBrow* brow = nullptr;
    int gemalt = 0;
    int headerAufrufe = 0;

private:
    // Not owned: the table belongs to the fixture and has to outlive this object.
    TdbBase* m_tab;
};

// Holds one demo list at a time over the table that BrowBasis provides. Tests compare the current
// reference with ordnung(), the references in the expected sort order.
class DBListe : public ::testing::Test, public BrowBasis {
protected:
    void SetUp() override { starte(); }
    void TearDown() override
    {
        // The demo goes first because its browser still works on the table that beende() takes
        // down.
        demo.reset();
        beende();
    }
    // Fills the table, shows the window, then opens the browser and moves to the first record.
    // Showing comes before init() so that the panels are measured against a window with its real
    // size. With zeilen 0 nothing is inserted. The returned reference is valid until demo is
    // replaced or reset.
    DemoListe& oeffne(int zeilen, int breite = 520, int hoehe = 300)
    {
        if (zeilen > 0) {
            EXPECT_TRUE(browFuellen(db(), browZeilen(zeilen)));
        }
        // The new list is built completely before the assignment destroys an old one. A test that
        // must not have two lists alive resets demo beforehand.
        demo = std::make_unique<DemoListe>(tab.get(), breite, hoehe);
        demo->zeigen();
        EXPECT_TRUE(demo->init());
        demo->brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
        QCoreApplication::processEvents();
        return *demo;
    }
    qint64 ref() const { return demo->brow->GetCurrentDatRef(); }
    // The settings hand out their layout as const. The cast lets a test change font size, row
    // spacing or the hint switch in that same shared object, so a change reaches beyond the list
    // that is open.
    static ToSetupLayout& lay() { return *const_cast<ToSetupLayout*>(oSetups->getLayout()); }
    std::unique_ptr<DemoListe> demo;
};

TEST_F(DBListe, ShowsInListViewOneAndIsDrivenWithKeysWheelClicksAndTheBar)
{
    DemoListe& d = oeffne(60);
    ThpBrow& b = *d.brow;
    const QVector<qint64> ord = ordnung();
    ASSERT_EQ(b.getBrowTyp(), eBrowTypDBliste);
    EXPECT_FALSE(d.grid()->isHidden());
    EXPECT_TRUE(b.BrowDBGridCtrl->DBControl->isHidden());
    EXPECT_FALSE(b.DBListeHeaderPanel->isHidden());
    EXPECT_EQ(b.DBListeControl(), d.grid());
    EXPECT_EQ(b.GetFilterCount(), 60);
    EXPECT_EQ(ref(), ord.first());
    EXPECT_EQ(b.GetFooter(), QStringLiteral("Fuss"));
    // A footer of the single character 254 clears it; the list stays.
    b.SetHeaderFooter(QStringLiteral("Call;Datum"), QString(QChar(254)), TCol2key{}, TbrFormat{},
                      QStringLiteral("Call:CALL;Datum:QSO_DATE"));
    EXPECT_TRUE(b.GetFooter().isEmpty());
    EXPECT_EQ(ref(), ord.first());
    // A full-width item of 40 at the default spacing: 40 · 0.85 = 34.
    EXPECT_EQ(d.liste().AktListeItemHeight, 34);
    EXPECT_EQ(d.grid()->PanelHeight, 34);
    EXPECT_EQ(d.grid()->PanelWidth, d.grid()->width());
    const int zeilen = d.liste().SichtbareZeilen();
    ASSERT_GE(zeilen, 4);
    d.grid()->repaint();
    EXPECT_GE(d.gemalt, zeilen);

    d.grid()->setFocus();
    QTest::keyClick(d.grid(), Qt::Key_PageDown);
    // A page is one line less than the visible rows: with 7 rows visible, Page Down goes from
    // index 0 to 6, the last visible one. Down and Up then cancel out, so Page Up returns exactly
    // to 0.
    EXPECT_EQ(ref(), ord[zeilen - 1]);
    QTest::keyClick(d.grid(), Qt::Key_Down);
    EXPECT_EQ(ref(), ord[zeilen]);
    QTest::keyClick(d.grid(), Qt::Key_Up);
    QTest::keyClick(d.grid(), Qt::Key_PageUp);
    EXPECT_EQ(ref(), ord[0]);
    QTest::keyClick(d.grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(ref(), ord.last());
    EXPECT_GE(b.VertScrollBar->value(), b.VertScrollBar->maximum() - 1); // the bar follows the row
    QTest::keyClick(d.grid(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(ref(), ord.first());
    EXPECT_EQ(b.VertScrollBar->value(), 0);

    // The wheel moves by a line, a click makes the panel's record current.
    QWheelEvent rad(QPointF(20, 20), d.grid()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    // An angle delta of -120 is one notch of a standard wheel towards the user, which the list
    // takes as one line down.
    QCoreApplication::sendEvent(d.grid(), &rad);
    EXPECT_EQ(ref(), ord[1]);
    // The clicked panel counts from the first visible row, not from the first record, so
    // obenIndex() has to be added. With panels 34 high the click is at y = 73, inside panel 2,
    // which spans 68 to 101.
    const int oben = d.liste().GetDataSet()->obenIndex();
    QTest::mouseClick(d.grid(), Qt::LeftButton, {}, QPoint(30, d.grid()->PanelHeight * 2 + 5));
    EXPECT_EQ(ref(), ord[oben + 2]);
    // Past the last record the point has none.
    EXPECT_EQ(d.liste().getRefFromXY(30, d.grid()->PanelHeight * 2 + 5), ord[oben + 2]);

    // The bar: position 0 the first row, the maximum the last.
    int pos = b.VertScrollBar->maximum();
    // The handler is called directly with the wanted position; the bar itself is not dragged.
    b.VertScrollBarOnScroll(b.VertScrollBar, scTrack, pos);
    EXPECT_EQ(ref(), ord.last());
    pos = 0;
    b.VertScrollBarOnScroll(b.VertScrollBar, scTrack, pos);
    EXPECT_EQ(ref(), ord.first());

    // Enter and a double click reach the owner.
    int enter = 0, doppel = 0;
    // Both callbacks refer to counters local to this test, so they are good only until it returns.
    b.FOnBrowEnter = [&enter]() { ++enter; };
    b.FOnBrowDoppelKlick = [&doppel]() { ++doppel; };
    d.grid()->setFocus();
    QTest::keyClick(d.grid(), Qt::Key_Return);
    EXPECT_EQ(enter, 1);
    QTest::mouseDClick(d.grid(), Qt::LeftButton, {}, QPoint(30, d.grid()->PanelHeight / 2));
    EXPECT_EQ(doppel, 1);

    // Shift+Down moves one line and marks; Shift with another key is not the list's.
    b.internselect = eInternSelectIntern;
    EXPECT_TRUE(b.iProcessPostCommand(ssShift, 40, false));
    // The double click on the first panel had left the list on ord[0], hence one line further is
    // ord[1].
    EXPECT_EQ(ref(), ord[1]);
    EXPECT_FALSE(b.iProcessPostCommand(ssShift, 'A', false));
}

TEST_F(DBListe, LooksRightToAnOperatorAtNineAndTwelvePoints)
{
    for (int punkte : {9, 12}) {
        SCOPED_TRACE(punkte);
        lay().FontSize = punkte;
        // The old list is closed before its rows are deleted. The delete is needed because
        // oeffne() adds its 25 rows to whatever the table already holds.
        demo.reset();
        EXPECT_GE(db().exec(QStringLiteral("DELETE FROM XVLK0001")), 0);
        DemoListe& d = oeffne(25, 560, 320);
        EXPECT_EQ(d.grid()->font().pointSize(), punkte);
        d.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QStringLiteral("ANNA"));
        QCoreApplication::processEvents();
        d.grid()->repaint();
        // Every text of a row lies within its panel's height.
        const QFontMetrics fm(d.grid()->font());
        EXPECT_GE(d.grid()->PanelHeight, fm.height());
        // The header shows its captions and the sort arrow on "Call".
        const ThpBrowListeKopf* kopf = d.liste().HeaderControl;
        ASSERT_GE(kopf->Sections.size(), 6);
        EXPECT_EQ(kopf->Sections[1].text, QStringLiteral("Call"));
        // The filled triangle stands on the column of the active key, the hollow one on a column
        // that could be sorted by, and a column whose heading names no key has none.
        EXPECT_EQ(d.liste().Ueberschriften[1].pfeilcaption, QStringLiteral("   \u25BC"));
        EXPECT_EQ(d.liste().Ueberschriften[2].pfeilcaption, QStringLiteral("   \u25BD"));
        EXPECT_TRUE(d.liste().Ueberschriften[3].pfeilcaption.isEmpty());
        EXPECT_TRUE(d.form.grab().save(browBilderOrdner() + QStringLiteral("/dbliste_%1pt.png").arg(punkte)));
    }
}

TEST_F(DBListe, QueryTakesTheGridsStatementTheLimitAndTheCount)
{
    DemoListe& d = oeffne(20);
    ThpBrow& b = *d.brow;
    // The last five by date and time: the order turned round, the limit unsigned.
    b.SetFDLimit(-5);
    // Sort entry 1 leads to key 2 through the demo's mapping.
    b.ResetBrow(1, 0, QString(), QString(), true, true, eBrowRefExakt);
    ASSERT_EQ(b.GetCurrentKeyNr(), 2);
    EXPECT_TRUE(d.liste().letzteAbfrage().sql.endsWith(QStringLiteral(" ORDER BY QSO_DATE DESC,TIME_ON DESC Limit 5")))
        << d.liste().letzteAbfrage().sql.toStdString();
    // The count is of what the list shows, not of the table.
    EXPECT_EQ(d.liste().dbcount, 5);
    EXPECT_EQ(b.GetFilterCount(), 5);
    // The expected order adds the row id, also descending, so that records with the same date and
    // time have one definite place.
    const QVector<qint64> letzte = ordnung(QStringLiteral("QSO_DATE DESC,TIME_ON DESC,hrowID DESC")).mid(0, 5);
    b.SetAndUpdateBrowser(0, eBrowRefErste, false, QString());
    EXPECT_EQ(ref(), letzte.first());

    // The same query again keeps the data set open: only the position changes.
    BrowSqlSpur spur;
    // The recorder is switched on only around this one positioning and off again before the
    // checks, so texte holds just the statements it caused. A count(*) among them would mean the
    // query had been built afresh.
    spur.an(db().handle());
    b.SetAndUpdateBrowser(letzte[2], eBrowRefExakt, false, QString());
    BrowSqlSpur::aus(db().handle());
    EXPECT_EQ(ref(), letzte[2]);
    EXPECT_TRUE(d.liste().GetDataSet()->isOpen());
    for (const QString& s : spur.texte)
        EXPECT_FALSE(s.contains(QStringLiteral("count(*)"))) << s.toStdString();
}

TEST_F(DBListe, MarksFollowShiftKeysAndTheRubberBand)
{
    DemoListe& d = oeffne(30);
    ThpBrow& b = *d.brow;
    ThpBrowSelect& marken = *b.Browinternselect;
    const QVector<qint64> ord = ordnung();
    // Selects the list's internal marking; the marks are then kept in Browinternselect, which the
    // checks below read.
    b.internselect = eInternSelectIntern;
    d.grid()->repaint();
    d.grid()->setFocus();
    // A click sets the anchor, Shift+Down twice marks the range.
    const int h = d.grid()->PanelHeight;
    QTest::mouseClick(d.grid(), Qt::LeftButton, {}, QPoint(40, h / 2));
    QTest::keyClick(d.grid(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(d.grid(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(ref(), ord[2]);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(marken.istmarkiert_(int(ord[i]))) << i;
    EXPECT_FALSE(marken.istmarkiert_(int(ord[3])));
    // A plain move clears them; a band dragged over four panels marks those.
    QTest::keyClick(d.grid(), Qt::Key_Down);
    // One mark is left after a plain move, since the list marks the row it arrives on.
    EXPECT_EQ(marken.anzmarkiert(), 1);
    QTest::mousePress(d.grid(), Qt::LeftButton, {}, QPoint(40, h / 2));
    QTest::mouseMove(d.grid(), QPoint(60, h + h / 2));
    QTest::mouseMove(d.grid(), QPoint(80, 3 * h + h / 2));
    // The band runs from the middle of panel 0 to the middle of panel 3; with panels 34 high that
    // is y = 17 to 119. Touching a panel is enough to mark it, so indices 0 to 3 are marked and 4
    // is not.
    QTest::mouseRelease(d.grid(), Qt::LeftButton, {}, QPoint(80, 3 * h + h / 2));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(marken.istmarkiert_(int(ord[i]))) << i;
    EXPECT_FALSE(marken.istmarkiert_(int(ord[4])));
    d.grid()->repaint();
    EXPECT_TRUE(d.form.grab().save(browBilderOrdner() + QStringLiteral("/dbliste_marken.png")));
}

TEST_F(DBListe, EveryListBuildsAndSizesItAndViewsTwoAndThreeTileTheirItems)
{
    // A list in the "Details" view has the painted list built and its data
    // source prepared, hidden; the view keeps its item size (none yet).
    EXPECT_TRUE(browFuellen(db(), browZeilen(40)));
    BrowFenster details(tab.get());
    details.zeigen();
    ASSERT_TRUE(details.init());
    ThpBrowDBListeCtrl* versteckt = details.brow->BrowDBListeCtrl;
    ASSERT_NE(versteckt, nullptr);
    EXPECT_EQ(details.brow->getBrowTyp(), eBrowTypDBGrid);
    EXPECT_EQ(versteckt->QTableName, QStringLiteral("XVLK0001"));
    EXPECT_EQ(versteckt->AktListeItemHeight, 0);
    EXPECT_TRUE(versteckt->DBControl->isHidden());
    EXPECT_TRUE(details.brow->DBListeHeaderPanel->isHidden());

    // View 2 with items 160 wide: panels side by side, a line is a row of them.
    demo = std::make_unique<DemoListe>(tab.get(), 520, 300);
    demo->brow->brLayoutListe2ItemWidth = 160;
    demo->brow->brLayoutListe2ItemHeight = 50;
    demo->brow->SetbrLayout(ebrLayoutListe2);
    demo->zeigen();
    ASSERT_TRUE(demo->init());
    demo->brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    ThpBrowDBListeGrid* g = demo->grid();
    const QVector<qint64> ord = ordnung();
    EXPECT_EQ(demo->brow->getBrowTyp(), eBrowTypDBliste);
    EXPECT_EQ(g->PanelWidth, 160);
    EXPECT_EQ(g->PanelHeight, 42); // 50 · 0.85 = 42.5, halves to even
    // Only whole panels count: a grid 500 wide holds 500 / 160 = 3 columns, and the remaining 20
    // pixels stay empty.
    EXPECT_EQ(g->ColCount, g->width() / 160);
    const int spalten = demo->liste().SichtbareSpalten();
    ASSERT_GE(spalten, 2);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down);
    // Down moves by a whole line, which is as many records as there are columns, so the cursor
    // stays in its column.
    EXPECT_EQ(ref(), ord[spalten]);
    QTest::keyClick(g, Qt::Key_PageDown);
    // Page Down moves by the visible lines less one, each worth spalten records. With 3 columns
    // and 5 lines it goes from index 3 to 3 + 4 · 3 = 15.
    EXPECT_EQ(ref(), ord[spalten + (demo->liste().SichtbareZeilen() - 1) * spalten]);
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    // A click on the second panel of the first row.
    QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(160 + 20, 10));
    EXPECT_EQ(ref(), ord[1]);
    // Views 2 and 3 have no header sections.
    g->repaint();
    EXPECT_TRUE(demo->liste().HeaderControl->Sections.isEmpty());
    EXPECT_FALSE(demo->liste().ListeNachRechts());
}

// Two different values stand for "no record": the list's current reference is 0, while looking up
// a point gives -1. GetCurrentRec still reports success on an empty table, so it cannot be used to
// tell whether there is a row.
TEST_F(DBListe, AnEmptyTablePositionsNothing)
{
    DemoListe& d = oeffne(0);
    EXPECT_TRUE(d.liste().GetCurrentRec());
    EXPECT_EQ(d.brow->GetCurrentRec(), 1);
    EXPECT_EQ(ref(), 0);
    EXPECT_EQ(d.liste().dbcount, 0);
    EXPECT_EQ(d.liste().getRefFromXY(10, 10), -1);
    d.grid()->setFocus();
    QTest::keyClick(d.grid(), Qt::Key_PageDown);
    QTest::keyClick(d.grid(), Qt::Key_Down);
    EXPECT_EQ(ref(), 0);
    d.grid()->repaint();
    EXPECT_EQ(d.gemalt, 0);
}

TEST_F(DBListe, PointsPastTheLastRecordHaveNone)
{
    DemoListe& d = oeffne(3);
    const QVector<qint64> ord = ordnung();
    const int h = d.grid()->PanelHeight;
    EXPECT_EQ(d.liste().getRefFromXY(10, 2 * h + 3), ord[2]);
    EXPECT_EQ(d.liste().getRefFromXY(10, 3 * h + 3), -1);
    // Asked a second time because a miss must not change anything that would alter the next
    // answer.
    EXPECT_EQ(d.liste().getRefFromXY(10, 3 * h + 3), -1);
}

TEST_F(DBListe, HeaderSectionsFromTheHeaderText)
{
    DemoListe& d = oeffne(5);
    ThpBrow& b = *d.brow;
    AnderthalbForm form;
    // The scaling window is a local of this test; the browser has to let go of it before the test
    // ends, which the assignment of nullptr further down does.
    b.SkalForm = &form;
    ThpBrowDBListeCtrl& l = d.liste();
    const int pw = d.grid()->PanelWidth;
    b.brLayoutListe1Ueberschrift = QStringLiteral(" ,100,0;A,50,*120;B,100,120;C,50,1000;D,10,40;");
    l.AnpassungUeberschriften();
    // 120 scaled is 180, and the carry is 15 / 2 - 1 = 6 in whole numbers, which leaves 174.
    EXPECT_EQ(l.Ueberschriften[1].width, 180 - (15 / 2 - 1)); // "*120" scaled, less the start's carry
    EXPECT_EQ(l.Ueberschriften[2].width, 120);                 // percent 100: pixels as given
    // Below 100 percent the width is that share of the panel, capped by the scaled third value.
    // For a panel 500 wide, C gets 250 because its cap is 1500, and D gets 50 under its cap of 60.
    EXPECT_EQ(l.Ueberschriften[3].width, qMin(int(std::nearbyint(pw * 0.5)), 1500));
    EXPECT_EQ(l.Ueberschriften[4].width, qMin(int(std::nearbyint(pw * 0.1)), 60));
    EXPECT_TRUE(l.Ueberschriften[4].aktiv);
    EXPECT_FALSE(l.Ueberschriften[5].aktiv);
    EXPECT_EQ(l.HeaderControl->Sections.size(), 5);

    b.SkalForm = nullptr;

    // The header panel: 40 large; small 30, or 1.5 default rows.
    bool resized = false;
    l.DefaultrowheightUnskaliert = 0;
    l.SetDBListeHeaderPanelGroesse(false, resized);
    EXPECT_TRUE(resized);
    EXPECT_EQ(b.DBListeHeaderPanel->height(), 30);
    // Setting the default row height resizes the header panel by itself: 24 · 1.5 = 36. With the
    // height at 0, as before, the fixed 30 applies.
    l.SetDefaultRowHeightFaktor(24, 1.0, 1.0);
    EXPECT_EQ(b.DBListeHeaderPanel->height(), 36);
    l.SetDBListeHeaderPanelGroesse(true, resized);
    EXPECT_TRUE(resized);
    EXPECT_EQ(b.DBListeHeaderPanel->height(), 40);
    // The same size again reports no resize, so the flag is set afresh on each call and tells only
    // whether the height really changed.
    l.SetDBListeHeaderPanelGroesse(true, resized);
    EXPECT_FALSE(resized);

    // Without a leading blank there are no sections.
    b.brLayoutListe1Ueberschrift = QStringLiteral("A,100,50;B,100,60;");
    l.AnpassungUeberschriften();
    EXPECT_TRUE(l.HeaderControl->Sections.isEmpty());
    EXPECT_FALSE(l.Ueberschriften[0].aktiv);
}

TEST_F(DBListe, AHeaderClickSortsOnlyBySortableColumns)
{
    DemoListe& d = oeffne(12);
    ThpBrow& b = *d.brow;
    b.resize(b.width() + 1, b.height());
    d.grid()->repaint();
    ThpBrowListeKopf* kopf = d.liste().HeaderControl;
    ASSERT_GE(kopf->Sections.size(), 5);
    // The mouse over a sortable section lights it up.
    const QPoint ueber = kopf->SectionRect(2).center();
    QMouseEvent bewegung(QEvent::MouseMove, ueber, kopf->mapToGlobal(ueber), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    QCoreApplication::sendEvent(kopf, &bewegung);
    // The index under the mouse is one more than the section's number: section 2, "Datum", gives
    // 3.
    EXPECT_EQ(d.liste().HeaderMouseOverIndex, 3);
    const QImage kopfBild = kopf->grab().toImage();
    EXPECT_EQ(kopfBild.pixelColor(kopf->SectionRect(2).left() + 2, 2), QColor(28, 163, 236));
    EXPECT_NE(kopfBild.pixelColor(kopf->SectionRect(4).left() + 2, 2), QColor(28, 163, 236));
    const int aufrufe = d.headerAufrufe;
    // "Name" names key 4, which no sort entry has: nothing happens.
    QTest::mouseClick(kopf, Qt::LeftButton, {}, kopf->SectionRect(4).center());
    EXPECT_EQ(b.GetCurrentKeyNr(), 1);
    EXPECT_EQ(d.headerAufrufe, aufrufe);
    // -2 records that the heading names a key for which no sort entry was found.
    EXPECT_EQ(d.liste().Ueberschriften[4].schluesselindex, -2);
    // "Datum" sorts by date and time; its arrow becomes the filled one.
    QTest::mouseClick(kopf, Qt::LeftButton, {}, kopf->SectionRect(2).center());
    EXPECT_EQ(b.GetCurrentKeyNr(), 2);
    EXPECT_GT(d.headerAufrufe, aufrufe);
    d.grid()->repaint();
    EXPECT_EQ(d.liste().Ueberschriften[2].pfeilcaption, QStringLiteral("   \u25BC"));
    EXPECT_EQ(d.liste().Ueberschriften[1].pfeilcaption, QStringLiteral("   \u25BD"));
}

// Needs no table or window, since the helpers work on plain values. The limits are measured with
// the same font metrics that are passed in, so the cases hold whatever font the system
// substitutes.
TEST(DBListeRechnen, OneLineTextsDatesNumbersAndItemHeights)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    const QFontMetrics fm(font);
    const auto w = [&](const char* s) { return fm.horizontalAdvance(QString::fromLatin1(s)); };
    struct Fall {
        const char* text;
        int breite;
        bool rechts;
        const char* ergebnis;
    };
    // A date one pixel too wide loses the century. A right-aligned number loses decimals from the
    // end until it fits, and the point goes with the last of them, so too little room for "12."
    // gives "12". A text with nothing to shorten comes back unchanged, even at a width of 5.
    const Fall faelle[] = {
        {"12.03.2025", w("12.03.2025"), false, "12.03.2025"},
        {"12.03.2025", w("12.03.2025") - 1, false, "12.03.25"},
        {"12.500", w("12.500"), true, "12.500"},
        {"12.500", w("12.5"), true, "12.5"},
        {"12.500", w("12.") - 1, true, "12"},
        {"12.500", w("12.500") - 1, false, "12.500"}, // left-aligned numbers stay
        {"DL1ABC", 5, true, "DL1ABC"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(browListeEinzeilig(QString::fromLatin1(f.text), f.breite, fm, f.rechts), QString::fromLatin1(f.ergebnis))
            << f.text << " in " << f.breite;

    // For an item of 40 the spacings 2, 3 and 0 amount to factors of 1.2, 1.6 and 0.85, and
    // spacing 1 leaves it as it is.
    EXPECT_EQ(browListeItemHoehe(ebrLayoutListe1, 40, 2, true), 48);
    EXPECT_EQ(browListeItemHoehe(ebrLayoutListe1, 40, 3, true), 64);
    EXPECT_EQ(browListeItemHoehe(ebrLayoutListe1, 40, 0, true), 34);
    EXPECT_EQ(browListeItemHoehe(ebrLayoutListe1, 40, 0, false), 26); // 25.5, halves to even
    EXPECT_EQ(browListeItemHoehe(ebrLayoutListe2, 40, 1, true), 40);
    EXPECT_EQ(browListeItemHoehe(ebrLayoutKurz, 0, 2, true), 50);
}

TEST_F(DBListe, ItemHeightFollowsTheRowSpacing)
{
    DemoListe& d = oeffne(5);
    for (auto [spacing, hoehe] : {std::pair{2, 48}, std::pair{3, 64}}) {
        lay().zeilenabstandAltUndLog = spacing;
        // The spacing is read when the list is set up again; changing the setting alone does not
        // touch the open list.
        d.liste().Reinit_();
        EXPECT_EQ(d.liste().AktListeItemHeight, hoehe);
        EXPECT_EQ(d.grid()->PanelHeight, hoehe);
    }
    lay().zeilenabstandAltUndLog = 0;
}

TEST_F(DBListe, SixFieldsThatNeverFitShareTheFreeSpace)
{
    DemoListe& d = oeffne(2);
    ThpBrowDBListeCtrl& l = d.liste();
    const int pw = d.grid()->PanelWidth;
    const int z = QFontMetrics(d.grid()->font()).horizontalAdvance(QLatin1Char('X'));
    ASSERT_GT(z, 0);
    // Six fields that cannot be narrowed (smallest = preferred width),
    // leaving about frei pixels: less than the smallest gap 2·z each needs.
    for (int frei : {8 * z, 3 * z, 0}) {
        SCOPED_TRACE(frei);
        const int m = (pw - frei) / (6 * z);
        // The sixth field takes what the division left over. With z = 10, a panel of 500 and frei
        // = 30, m is 470 / 60 = 7 and m6 is 47 - 35 = 12, so the fields fill 470 and exactly 30
        // remain.
        const int m6 = (pw - frei) / z - 5 * m;
        TarrBrowDBListeFelder felder{};
        for (int i = 0; i < 6; ++i) {
            felder[std::size_t(i)].globcindex = i + 1;
            felder[std::size_t(i)].OptAnzeigeName = QStringLiteral("F%1").arg(i);
            felder[std::size_t(i)].minZeichen = i < 5 ? m : m6;
        }
        const int echtFrei = pw - (5 * m + m6) * z;
        ASSERT_LT(echtFrei, 12 * z);
        l.DBListeFelder = felder;
        int abstand = 0;
        l.BerechneDBListeFeldBreiten(0, abstand, true);
        // The free space is split six ways, but a gap never drops below one character. With z =
        // 10, 80 free pixels give a gap of 13, while 30 would give 5 and is raised to 10.
        EXPECT_EQ(abstand, qMax(z, int(std::nearbyint(echtFrei / 6.0))));
        EXPECT_EQ(l.DBListeFelderAbstand, abstand);
        EXPECT_EQ(l.DBListeFelder[0].aktwidth, m * z);
        // The pass also rewrites the view's heading string. A section there covers the field and
        // its gap, so 7 characters of 10 pixels and a gap of 13 become 83.
        EXPECT_TRUE(d.brow->brLayoutListe1Ueberschrift.startsWith(
            QStringLiteral(" ,100,0;F0,100,%1;").arg(m * z + abstand)));
    }
    // Two short fields take the largest gap, 10 characters.
    TarrBrowDBListeFelder zwei{};
    for (int i = 0; i < 2; ++i) {
        zwei[std::size_t(i)].globcindex = 1;
        zwei[std::size_t(i)].minZeichen = 3;
    }
    // Two fields of 3 characters and two gaps of 10 need 26 characters; a narrower panel could not
    // show the upper bound.
    ASSERT_GE(pw, 26 * z);
    l.DBListeFelder = zwei;
    int abstand = 0;
    l.BerechneDBListeFeldBreiten(0, abstand, true);
    EXPECT_EQ(abstand, 10 * z);
}

TEST_F(DBListe, DrawingToolkitMarksSearchWordsAndKeepsTheHintTexts)
{
    DemoListe& d = oeffne(6);
    ThpBrowDBListeCtrl& l = d.liste();
    QImage bild(d.grid()->PanelWidth, d.grid()->PanelHeight, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setFont(d.grid()->font());
    // Draws into the image instead of the grid. The painter is a local, so it is ended and Canvas
    // set back to null before the image is read.
    l.Canvas = &p;
    d.brow->Suchmarkierung = QStringLiteral("ANNA");
    qint64 ref = 0;
    TColor mark = 0;
    int gs = 0, t1 = 0, t2 = 0, tm = 0;
    QRect r;
    ASSERT_TRUE(l.VorbereitungPaintPanel(false, 3, ref, mark, gs, r, t1, t2, tm));
    l.PaintPanelVorTextout(ref, 0, mark, r, 0, 3);
    int left = 20;
    l.DoText(QStringLiteral("Bernd"), left, 100, 80, false, false, false, 0, false, false);
    // DoText has moved left past the first field, so this is where the second one begins; the
    // colour counts and the hint lookups both depend on it.
    const int zweiter = left;
    l.DoText(QStringLiteral(" Anna "), left, 100, 80, false, false, false, 0, false, false);
    p.end();
    l.Canvas = nullptr;
    // Yellow behind the search word, none behind the other text.
    auto gelb = [&](int von, int bis) {
        int n = 0;
        for (int x = von; x < bis; ++x)
            for (int y = 0; y < bild.height(); ++y)
                if (bild.pixelColor(x, y) == QColor(0xFF, 0xFF, 0x00))
                    ++n;
        return n;
    };
    EXPECT_EQ(gelb(20, zweiter), 0);
    // The end is limited to the image width because left may have run past the right edge, where
    // there are no pixels to read. The search word matches regardless of case: "ANNA" marks
    // "Anna".
    EXPECT_GT(gelb(zweiter, qMin(left, bild.width())), 20);
    bild.save(browBilderOrdner() + QStringLiteral("/dbliste_suchwort.png"));

    // The hint reads the texts back by position.
    QString text;
    // x = 5 lies before the first text, which began at 20, so nothing is found. A hit returns the
    // text without its surrounding blanks and leaves the field's start in lastHintX.
    l.GetText(5, ref, text);
    EXPECT_TRUE(text.isEmpty());
    l.GetText(25, ref, text);
    EXPECT_EQ(text, QStringLiteral("Bernd"));
    l.GetText(zweiter + 3, ref, text);
    EXPECT_EQ(text, QStringLiteral("Anna"));
    EXPECT_EQ(l.lastHintX, zweiter);
}

TEST_F(DBListe, TheHintShowsTheFieldUnderTheMouseAfterItsDelay)
{
    // Switched on before the list is opened, so that it is built with the hint enabled.
    lay().DBListe_HintLabel = true;
    DemoListe& d = oeffne(8);
    ThpBrowDBListeCtrl& l = d.liste();
    const QVector<qint64> ord = ordnung();
    // With a delay of 0 the timer fires on the next pass of the event loop. The checks right after
    // the mouse move still see it active, because no events are processed until the wait.
    l.HintIntervall = 0;
    d.grid()->repaint();
    d.grid()->setFocus();
    // Over the name field of the third row.
    const int h = d.grid()->PanelHeight;
    QString erwartet;
    // An x beyond the end of the row picks its last field, the same one the mouse point 20 pixels
    // from the right edge is over.
    l.GetText(1000, ord[2], erwartet); // the row's last field: its worked call
    ASSERT_FALSE(erwartet.isEmpty());
    const QPoint punkt(d.grid()->width() - 20, 2 * h + h / 2);
    QMouseEvent bewegung(QEvent::MouseMove, punkt, d.grid()->mapToGlobal(punkt), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    QCoreApplication::sendEvent(d.grid(), &bewegung);
    EXPECT_EQ(l.HintRef, ord[2]);
    ASSERT_NE(l.TimerHint, nullptr);
    EXPECT_TRUE(l.TimerHint->isActive());
    QTest::qWait(1);
    QCoreApplication::processEvents();
    ThpBrow& b = *d.brow;
    ASSERT_NE(b.brHintPanel, nullptr);
    EXPECT_FALSE(b.brHintPanel->isHidden());
    EXPECT_EQ(b.brHintLabel->text(), erwartet);
    // Within the window, near the row.
    const QRect r = b.brHintPanel->geometry();
    EXPECT_TRUE(b.brHintPanel->parentWidget()->rect().contains(r));
    EXPECT_TRUE(d.form.grab().save(browBilderOrdner() + QStringLiteral("/dbliste_hinweis.png")));
    // Leaving the list hides it.
    QEvent weg(QEvent::Leave);
    QCoreApplication::sendEvent(d.grid(), &weg);
    EXPECT_TRUE(b.brHintPanel->isHidden());
    lay().DBListe_HintLabel = false;
}

TEST_F(DBListe, ColumnPagingMovesTheRowsContentAndThenTheCursor)
{
    DemoListe& d = oeffne(10);
    ThpBrow& b = *d.brow;
    ThpBrowDBListeCtrl& l = d.liste();
    const QVector<qint64> ord = ordnung();
    d.grid()->repaint();
    // A row 300 pixels wider than the grid (700 in 400).
    l.Alltextwidth = d.grid()->width() + 300;
    l.SetLinksRechtsVisible();
    EXPECT_FALSE(b.btnFooternachrechts->isHidden());
    EXPECT_TRUE(b.btnFooternachrechts->isEnabled());
    EXPECT_FALSE(b.btnFooternachlinks->isEnabled());
    EXPECT_TRUE(l.ListeNachRechts());
    // A step to the right is 200 pixels but stops at the overhang of 300: the start goes to -200,
    // then -300, and a third call moves nothing and returns false.
    EXPECT_EQ(l.linksstart, -200);
    EXPECT_TRUE(l.ListeNachRechts());
    EXPECT_EQ(l.linksstart, -300);
    EXPECT_FALSE(l.ListeNachRechts());
    EXPECT_EQ(l.DBListeHeaderPanelInner->x(), -300);
    EXPECT_TRUE(b.btnFooternachlinks->isEnabled());
    // Right with no more room moves the cursor instead; Left pages back
    // first and moves the cursor only at the start.
    ASSERT_EQ(ref(), ord[0]);
    d.grid()->setFocus();
    QTest::keyClick(d.grid(), Qt::Key_Right);
    EXPECT_EQ(ref(), ord[1]);
    QTest::keyClick(d.grid(), Qt::Key_Left);
    // One step back from -300 gives -100. The next would pass the start and is stopped at 0, yet
    // it still returns true because the content moved; only the call after that returns false.
    EXPECT_EQ(l.linksstart, -100);
    EXPECT_EQ(ref(), ord[1]);
    EXPECT_TRUE(l.ListeNachLinks());
    EXPECT_EQ(l.linksstart, 0);
    EXPECT_FALSE(l.ListeNachLinks());
    QTest::keyClick(d.grid(), Qt::Key_Left);
    EXPECT_EQ(ref(), ord[0]);
    // The footer's buttons page the same way.
    b.btnFooternachrechts->click();
    EXPECT_EQ(l.linksstart, -200);
}

} // namespace
} // namespace melvok::browtest
