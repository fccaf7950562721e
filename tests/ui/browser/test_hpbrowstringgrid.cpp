// The string grid back end over a record-file table in a window, driven
// with keys, mouse and wheel: geometry, cells, header and footer, moves in
// the three views, scroll bars, sorting by a title click, and pictures.

#include "kbrowfixture.h"

#include "formstest.h"
#include "settings/setups.h"
#include "storage/recordfile/engine/btree.h"
#include "ui/browser/hpbrowstringgrid.h"

#include <QScrollBar>

namespace melvok::browtest {
namespace {

// Fixture shared by the tests below. A test opens a window with oeffneIsam, or fills fenster
// itself, and then reaches the string grid, the browser and the current key through the short
// helpers. These dereference fenster unchecked, so they may be used only once a window exists.
class StrGrid : public ::testing::Test, public BrowBasis, public KBrowBasis {
protected:
    void SetUp() override
    {
        BrowBasis::starte();
        KBrowBasis::starte();
    }
    void TearDown() override
    {
        // The window goes first because its browser works on a table it holds only by raw pointer.
        // The tables follow, and the two bases end in the reverse of their starting order.
        fenster.reset();
        m_tabellen.clear();
        KBrowBasis::beende();
        BrowBasis::beende();
    }
    // A list window over a record-file table of n records.
    BrowFenster& oeffneIsam(int n, int breite = 480, int hoehe = 260, bool zeigen = true)
    {
        // The counter gives each call within a test its own table name, so a test may open several
        // tables, as the loops over cases and font sizes do.
        const QString name = QStringLiteral("XVSG%1").arg(++m_nr);
        dateien(name, rufzeichen(n));
        TdbTreiber* tr = oeffne(name);
        // Tables are kept until TearDown. On a second call the old window is destroyed only after
        // the new one is built, and its table must still exist then. Growth of the vector moves
        // the owning pointers, not the tables, so the raw pointers stay valid.
        m_tabellen.push_back(std::make_unique<TdbIsamBrow>(tr));
        fenster = std::make_unique<BrowFenster>(m_tabellen.back().get(), breite, hoehe);
        BrowFenster& f = *fenster;
        f.header = QStringLiteral("Call;Gruppe;Nummer;Bemerkung");
        // The short views show the call alone, as a list's row callback gives it.
        f.brow->FOnBuildRow = [tr, b = f.brow](RowRec& RR) {
            // The text is taken from the driver, not from RR, so the driver must already stand on
            // the wanted record when a row is built.
            RR.Row = kbZeilenText(tr);
            // The layout is read at each call, so after a change of view the next rows built
            // already have the right form. "DL000003;1;..." is cut to "DL000003" in the short
            // views.
            if (b->brLayout != ebrLayoutLang)
                RR.Row = RR.Row.left(int(RR.Row.indexOf(';')));
        };
        // Without this step the window is set up and filled but not shown, which is enough for
        // tests that check only computed values or messages.
        if (zeigen)
            f.zeigen();
        // EXPECT and not ASSERT: a fatal assertion returns without a value and so compiles only in
        // a void function.
        EXPECT_TRUE(f.init());
        // A list that offers the three views.
        f.brow->InitAnsichtDirekt({ebrLayoutLang, ebrLayoutKurz, ebrLayoutIcons}, ebrLayoutLang);
        f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
        return f;
    }
    ThpBrowStringGridCtrl& sg() const { return *fenster->brow->BrowStringGridCtrl; }
    ThpMouseGrid* grid() const { return sg().DBControl; }
    TKBrowser& pb() const { return *fenster->brow->PBrowser; }
    QString aktuell() const { return pb().GetCurrentKeyStr().trimmed(); }
    static QString call(int k) { return QStringLiteral("DL%1").arg(k, 6, 10, QLatin1Char('0')); }
    QPoint zelle(int acol, int arow) const { return grid()->CellRect(acol, arow).center(); }

    std::unique_ptr<BrowFenster> fenster;
    std::vector<std::unique_ptr<TdbIsamBrow>> m_tabellen;
    int m_nr = 0;
};

TEST_F(StrGrid, ShowsTheFirstPageAndMovesWithKeysMouseAndWheel)
{
    BrowFenster& f = oeffneIsam(100);
    ASSERT_EQ(f.brow->getBrowTyp(), eBrowTypStringgrid);
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_TRUE(f.grid()->isHidden()) << "the data grid stays hidden over a record file";
    // The number of record lines on a page; the title line is not counted, hence the one extra row
    // in RowCount below. The expectations use this value because it depends on the font height.
    const int seite = sg()._lwFullPage;
    ASSERT_GT(seite, 3);
    EXPECT_EQ(pb().FNrOfDSRows, seite);
    EXPECT_EQ(grid()->RowCount(), seite + 1);
    EXPECT_EQ(grid()->Cells(0, 0), QStringLiteral("Call"));
    EXPECT_EQ(grid()->Cells(0, 1), call(0));
    EXPECT_EQ(grid()->Cells(1, 3), QStringLiteral("1")) << "the record's group";
    EXPECT_EQ(aktuell(), call(0));

    grid()->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(aktuell(), call(5));
    EXPECT_EQ(pb().FCurDSRow, 6) << "the record keeps the line the move computed";
    EXPECT_EQ(grid()->Row(), 6);
    QTest::keyClick(grid(), Qt::Key_Up);
    EXPECT_EQ(aktuell(), call(4));

    // A page move shifts by exactly one full page without overlap: the first line goes from record
    // 0 to record seite, and back again.
    QTest::keyClick(grid(), Qt::Key_PageDown);
    EXPECT_EQ(grid()->Cells(0, 1), call(seite));
    QTest::keyClick(grid(), Qt::Key_PageUp);
    EXPECT_EQ(grid()->Cells(0, 1), call(0));

    // Down on the page's last line brings one record in.
    pb().SetCurDSRow(std::uint16_t(seite));
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(aktuell(), call(seite));
    EXPECT_EQ(grid()->Cells(0, 1), call(1));

    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, zelle(1, 3));
    EXPECT_EQ(aktuell(), call(3));
    // An angle delta of 120 is one notch of a usual wheel, and the minus sign turns it towards the
    // user. sendEvent delivers it at once, so the result can be checked on the next line.
    QWheelEvent rad(QPointF(zelle(1, 2)), grid()->viewport()->mapToGlobal(QPointF(zelle(1, 2))), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid()->viewport(), &rad);
    EXPECT_EQ(aktuell(), call(4)) << "the wheel moves a line down";

    // Ctrl+End: the last page, the last record current; Down there moves nothing.
    QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(aktuell(), call(99));
    EXPECT_EQ(grid()->Cells(0, seite), call(99));
    // The line is remembered as well as the record, since a move past the end could keep the
    // record and still shift the page or the current line.
    const int zeile = pb().FCurDSRow;
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(aktuell(), call(99));
    EXPECT_EQ(pb().FCurDSRow, zeile);
    EXPECT_EQ(grid()->Cells(0, seite), call(99));
    QTest::keyClick(grid(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(aktuell(), call(0));
}

TEST_F(StrGrid, ScrollBarsEnterEscapeAndHover)
{
    BrowFenster& f = oeffneIsam(100);
    QScrollBar* v = f.brow->VertScrollBar;
    ASSERT_FALSE(v->isHidden());
    // The bar counts records from 0, so 100 records give a maximum of 99 and each value stands for
    // one record.
    EXPECT_EQ(v->maximum(), 99);
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(aktuell(), call(1)) << "the bar's arrow moves a line";
    v->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(aktuell(), call(99)) << "the bar's end: the last record";
    EXPECT_EQ(v->value(), 99);
    v->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(aktuell(), call(0));

    // The horizontal bar scrolls the columns of "Details".
    grid()->SetColWidths(3, 2000);
    QScrollBar* h = f.brow->HorizScrollBar;
    h->show();
    h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid()->LeftCol(), 1);
    h->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(grid()->LeftCol(), 0);

    int enter = 0;
    f.brow->FOnBrowEnter = [&]() { ++enter; };
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(enter, 1);
    // Cleared first, so that the flag found set afterwards must come from the Escape key.
    f.brow->CloseFrage = false;
    QTest::keyClick(grid(), Qt::Key_Escape);
    EXPECT_TRUE(f.brow->CloseFrage) << "Esc in the list asks before closing";

    // The edit events reach the owner for the current cell only.
    QStringList aus;
    f.brow->FOnBrowTextausZelle = [&](QObject*, int c, int r, const QString& t) {
        aus << QStringLiteral("%1/%2:%3").arg(c).arg(r).arg(t);
    };
    sg().BrowGridOnTextausZelle(grid(), grid()->Col(), grid()->Row(), QStringLiteral("neu"));
    sg().BrowGridOnTextausZelle(grid(), grid()->Col(), grid()->Row() + 1, QStringLiteral("nicht"));
    EXPECT_EQ(aus, QStringList{QStringLiteral("0/1:neu")});
    // Starts with a text so that the check shows the handler emptying it; darf below starts as
    // false for the same reason.
    QString maske = QStringLiteral("alt");
    sg().BrowGridOnTextEditMask(grid(), 0, 1, maske);
    EXPECT_TRUE(maske.isEmpty());
    bool darf = false;
    // Cell 2/2 is not the current one: selecting is allowed on other cells too, unlike the passing
    // on of edited text above.
    sg().BrowGridOnTextSelectCell(grid(), 2, 2, darf);
    EXPECT_TRUE(darf);

    QTest::mouseMove(grid()->viewport(), zelle(1, 4));
    EXPECT_EQ(f.brow->HintLastRowCol.Row, 4);
    // The row comes first in this call. The mouse is over column 1, yet asking for column 0 of row
    // 4 also succeeds.
    EXPECT_TRUE(f.brow->IsMouseOverRowCol(4, 0)) << "in \"Details\" the whole row is hovered";
    EXPECT_TRUE(f.brow->isCurRowCol(1, 3));
}

TEST_F(StrGrid, MarksFollowTheKeys)
{
    BrowFenster& f = oeffneIsam(60);
    std::vector<int> modi;
    // Stores the mode passed with each marking move: a Shift+Down must give exactly one call with
    // 3, and a Shift+PageDown must end with 2. Calls made earlier in the page move are not
    // checked.
    f.brow->FOnAddSelectRow = [&](int m) { modi.push_back(m); };
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(aktuell(), call(1));
    EXPECT_EQ(modi, std::vector<int>{3});
    QTest::keyClick(grid(), Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(modi.back(), 2);

    // The list's own marks: Shift+Down marks, Ctrl+End clears them.
    f.brow->FOnAddSelectRow = nullptr;
    // From here the browser keeps the marks itself, and they are counted through Browinternselect.
    // The owner's callback was removed just before.
    f.brow->internselect = eInternSelectIntern;
    // Back to the first record, so that the two Shift+Down moves that follow have room and leave
    // exactly two marks.
    QTest::keyClick(grid(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(grid(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(f.brow->Browinternselect->anzmarkiert(), 2);
    QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f.brow->Browinternselect->anzmarkiert(), 0);
    EXPECT_EQ(aktuell(), call(59));
}

TEST_F(StrGrid, ClicksAfterATakeOverDoNothing)
{
    BrowFenster& f = oeffneIsam(30);
    f.brow->SperreNachUebernahme();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, zelle(0, 4));
    EXPECT_EQ(aktuell(), call(0));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, zelle(0, 0));
    EXPECT_EQ(f.brow->GetCurrentKeyNr(), 1);
}

TEST_F(StrGrid, TitleClickSortsByItsKeyAndKeepsTheRecord)
{
    BrowFenster& f = oeffneIsam(30);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, zelle(0, 5));
    ASSERT_EQ(aktuell(), call(4));
    // The data reference names the record itself and does not depend on the sort order, so it can
    // be compared across the change of key.
    const qint64 ref = pb().GetCurrentDatRef_();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, zelle(2, 0));
    EXPECT_EQ(f.brow->GetCurrentKeyNr(), 1) << "the number column has no sort entry";
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, zelle(1, 0));
    EXPECT_EQ(f.brow->GetCurrentKeyNr(), 2);
    EXPECT_EQ(pb().GetCurrentDatRef_(), ref) << "the record stays current";
    // In number order the rows follow the order of adding.
    for (int r = 2; r <= pb().LastDSRow(); ++r)
        EXPECT_EQ(grid()->Cells(2, r).toInt(), grid()->Cells(2, r - 1).toInt() + 1) << r;
}

TEST_F(StrGrid, GeometryOfTheViews)
{
    BrowFenster& f = oeffneIsam(50);
    // A grid too low for one row: a page of one, and the browser grows by a row.
    const int zeile = grid()->DefaultRowHeight();
    // Everything in the browser besides the grid, plus one and a half rows. With rows of 20 pixels
    // the grid gets 30: the title takes 20, and the 10 left hold no whole record line. The browser
    // then adds 20 to its height to fit one.
    const int niedrig = f.brow->height() - grid()->ClientHeight() + zeile + zeile / 2;
    f.brow->resize(f.brow->width(), niedrig);
    // Lets the resize and whatever it posts take effect before the geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(pb().FNrOfDSRows, 1);
    EXPECT_EQ(f.brow->height(), niedrig + zeile);
    EXPECT_EQ(grid()->Cells(0, 1), call(0));
    std::uint16_t voll = 0;
    int rpp = 0, cpp = 0, h = 0, w = 0;

    // "Liste" on a grid three and a half columns wide counts four columns.
    f.brow->resize(480, 260);
    QCoreApplication::processEvents();
    // Only the field is set, without ChangebrLayout, so the grid stays set up for "Details" and
    // just the calculation sees the other view. The field is put back at the end of the test.
    f.brow->brLayout = ebrLayoutKurz;
    // Two sevenths of the width make 7 / 2 = 3.5 columns. "Liste" counts the cut column too and
    // gets 4, while the picture view gets 3.
    grid()->SetColWidths(0, grid()->ClientWidth() * 2 / 7);
    ASSERT_TRUE(sg().BerechneAnzRows(voll, rpp, cpp, h, w));
    EXPECT_EQ(cpp, 4);
    EXPECT_EQ(voll, 4 * rpp);
    f.brow->brLayout = ebrLayoutIcons;
    ASSERT_TRUE(sg().BerechneAnzRows(voll, rpp, cpp, h, w));
    EXPECT_EQ(cpp, 3) << "only whole columns in \"Miniaturansicht\"";
    f.brow->brLayout = ebrLayoutLang;
}

// Up to 2999 records the cases expect one step per record, counted from 0. At 3000 the bar is
// coarser: 247 steps, each standing for about twelve records. An empty table gives 0 and not -1.
TEST_F(StrGrid, VerticalScaleByTheNumberOfRecords)
{
    struct Fall {
        int n, skala;
    };
    // The case with 3000 records must stay last, because the checks after the loop work on the
    // window it leaves open.
    for (const Fall& fall : {Fall{0, 0}, Fall{2999, 2998}, Fall{3000, 247}}) {
        oeffneIsam(fall.n, 480, 260, false);
        sg().UpdateVertScrollBar();
        EXPECT_EQ(sg().lwVertScale, fall.skala) << fall.n;
        EXPECT_EQ(fenster->brow->VertScrollBar->maximum(), fall.skala);
    }
    // The bar's position follows the current record, and moving the bar moves it.
    TKBrowser& e = pb();
    QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
    // A lower bound near the maximum of 247 is enough: on the coarse scale a step covers several
    // records, so the position is only approximate.
    EXPECT_GE(fenster->brow->VertScrollBar->value(), 240);
    int pos = 0;
    sg().OnScroll(fenster->brow->VertScrollBar, scTrack, pos);
    EXPECT_EQ(e.GetCurrentKeyStr().trimmed(), call(0));
}

TEST_F(StrGrid, HeaderFooterAndCellWriting)
{
    BrowFenster& f = oeffneIsam(10);
    TCol2key c2k{};
    TbrFormat fmt{};
    // Five titles make five columns, which the cell checks below rely on: column 4 is the last
    // one.
    sg().SetHeaderFooterPrim(QStringLiteral("A;B;C;D;E"), QString(QChar(0xFE)), true, c2k, fmt, QStringLiteral("a b"));
    EXPECT_TRUE(f.brow->lwFooter.isEmpty()) << "the footer \"þ\" clears it";
    EXPECT_EQ(f.brow->FDFelder, QStringLiteral("a,b"));
    EXPECT_EQ(grid()->ColCount(), 5);
    EXPECT_EQ(grid()->Cells(4, 0), QStringLiteral("E"));
    sg().SetHeaderFooterPrim(QStringLiteral("A;B;C;D;E"), QStringLiteral("Fuss"), false, c2k, fmt, QString());
    EXPECT_EQ(f.brow->lwFooter, QStringLiteral("Fuss"));

    // Fields go to the cells from column 0 on. The empty third field leaves cell 2 empty and does
    // not pull "vier" forward.
    sg().WriteStringOut("eins;zwei;;vier", 2);
    EXPECT_EQ(grid()->Cells(0, 2), QStringLiteral("eins"));
    EXPECT_EQ(grid()->Cells(2, 2), QString());
    EXPECT_EQ(grid()->Cells(3, 2), QStringLiteral("vier"));
    // The row above had only four fields, so the last column is filled by hand to show that a
    // shorter row clears it.
    grid()->SetCells(4, 2, QStringLiteral("letzte"));
    sg().WriteStringOut("x;y", 2);
    EXPECT_EQ(grid()->Cells(0, 2), QStringLiteral("x"));
    EXPECT_EQ(grid()->Cells(1, 2), QStringLiteral("y"));
    EXPECT_EQ(grid()->Cells(3, 2), QStringLiteral("vier")) << "cells after the last field stay";
    EXPECT_EQ(grid()->Cells(4, 2), QString()) << "except the last column";
    // An empty row clears the whole line, including cells that a merely shorter row leaves
    // standing. Write one first wherever no old text may remain.
    sg().WriteStringOut(QByteArray(), 2);
    EXPECT_EQ(grid()->Cells(3, 2), QString());
}

// BuildRow returns the text in the record passed to it and needs no visible grid. 0 means the row
// was built, 1 that a substitute text was put in its place.
TEST_F(StrGrid, BuildRowServesPrintingWhileTheGridIsHidden)
{
    BrowFenster& f = oeffneIsam(5, 480, 260, false);
    grid()->hide();
    RowRec rr;
    // BSA is read by line number here, so index 1 is the first record line.
    rr.Ref = pb().BSA[1].Ref;
    // Puts the driver on the record first, since the row callback reads its text from the driver.
    ASSERT_TRUE(pb().UsedDriver->trFindByRef(rr.Ref));
    EXPECT_EQ(sg().BuildRow(rr), 0);
    EXPECT_TRUE(rr.Row.startsWith(KeyTextToBytes(call(0)) + ";1;")) << rr.Row.toStdString();
    // A negative status marks the record as unreadable; the row built before is replaced in full
    // by the fixed text.
    rr.Status = -1;
    EXPECT_EQ(f.brow->BrowStringGridCtrl->BuildRow(rr), 1);
    EXPECT_EQ(rr.Row, QByteArray(" ***** Datensatz nicht lesbar *****"));
}

// iDatensatz turns the state of the engine's error stack into an answer: 0 with no error and no
// message, 1 for a duplicate, changed or deleted key, 2 for the other errors listed. An unknown
// number still gives a message, the general one.
TEST_F(StrGrid, RecordEngineErrorsAsMessages)
{
    oeffneIsam(3, 480, 260, false);
    // One case: class and number of the error to push, the message expected and the value
    // returned. Class 0 pushes nothing, and a null text means that no message may appear.
    struct Fall {
        int klasse, fehler;
        const char* text;
        int antwort;
    };
    const Fall faelle[] = {
        {0, 0, nullptr, 0},
        {1, BTDuplicateKey, "Schlüssel ist schon vorhanden", 1},
        {1, IFDErrRecChanged, "Schlüssel wurde zwischenzeitlich geändert", 1},
        {1, IFDErrRecDeleted, "Schlüssel wurde zwischenzeitlich gelöscht", 1},
        {1, IFDErrFileMissing, "Fileblock existiert nicht", 2},
        {2, 10010, "Fileblock ist gelockt", 2},
        {4, 10125, "Undefinierter Fehler", 2},
    };
    for (const Fall& f : faelle) {
        // Made anew for each case and before the call, so that its list holds only the messages of
        // this case.
        SkriptAntworten antworten;
        // Drops the error of the case before; otherwise the first case could not count on an empty
        // stack, nor the later ones on a single entry.
        ifdStack().InitErrorEnv();
        if (f.klasse > 0)
            ifdStack().PushError(nullptr, f.klasse, f.fehler, 0, 0, 0);
        EXPECT_EQ(sg().iDatensatz(), f.antwort) << f.fehler;
        if (!f.text) {
            EXPECT_TRUE(antworten.anfragen.empty());
            continue;
        }
        // Fatal, because front() on an empty list is undefined.
        ASSERT_EQ(antworten.anfragen.size(), 1u) << f.fehler;
        EXPECT_EQ(antworten.anfragen.front().text, QString::fromUtf8(f.text));
    }
    // The stack is reached through a global function and outlives the test, so it is left empty
    // for whatever runs next.
    ifdStack().InitErrorEnv();
}

// Edit mode over an SQLite list: the string grid takes the data grid's
// place over the whole key, and leaving it brings the data grid back.
TEST_F(StrGrid, EditModeShowsTheStringGridOverAnSqliteList)
{
    ASSERT_TRUE(browFuellen(db(), browZeilen(40)));
    fenster = std::make_unique<BrowFenster>(tab.get());
    BrowFenster& f = *fenster;
    f.low = QStringLiteral("DL00001");
    f.high = QStringLiteral("DL00001");
    // The row callback a list controller gives: here the call, the key.
    f.brow->FOnBuildRow = [](RowRec& RR) { RR.Row = KeyTextToBytes(RR.IKS); };
    f.zeigen();
    ASSERT_TRUE(f.init());
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    ASSERT_EQ(f.brow->getBrowTyp(), eBrowTypDBGrid);
    EXPECT_TRUE(grid()->isHidden());

    // The second argument switches edit mode: 1 turns it on, 2 turns it off below, and the tests
    // that only change the view pass 0.
    f.brow->ChangebrLayout(ebrLayoutLang, 1, 0, false);
    EXPECT_TRUE(f.brow->forceeditormodus);
    EXPECT_EQ(f.brow->getBrowTyp(), eBrowTypStringgrid);
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_TRUE(f.grid()->isHidden());
    EXPECT_TRUE(browKeyText(pb().LowKey_).isEmpty()) << "edit mode walks the whole key";
    // The rows are loaded again from the first record after the switch, now without the lower
    // bound.
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    EXPECT_EQ(grid()->Cells(0, 1), QStringLiteral("DL000000"));
    EXPECT_EQ(grid()->Cells(0, 2), QStringLiteral("DL000001"));
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(aktuell(), QStringLiteral("DL000001"));

    f.brow->ChangebrLayout(ebrLayoutLang, 2, 0, false);
    EXPECT_FALSE(f.brow->forceeditormodus);
    EXPECT_EQ(f.brow->getBrowTyp(), eBrowTypDBGrid);
    EXPECT_TRUE(grid()->isHidden());
    EXPECT_FALSE(f.grid()->isHidden());
}

TEST_F(StrGrid, LineAndColumnMovesInTheShortAndPictureViews)
{
    BrowFenster& f = oeffneIsam(200);
    f.brow->ChangebrLayout(ebrLayoutKurz, 0, 0, false);
    ASSERT_EQ(f.brow->brLayout, ebrLayoutKurz);
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    // Lines per column without the title line. With n = 8, column 0 holds records 0 to 7 and
    // column 1 starts with record 8, so Right adds n and Down adds 1.
    const int n = grid()->RowCount() - 1;
    ASSERT_GT(n, 2);
    EXPECT_EQ(grid()->Cells(1, 1), call(n)) << "records run down the columns";
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Right);
    EXPECT_EQ(aktuell(), call(n)) << "Right: the same line one column on";
    EXPECT_EQ(grid()->Col(), 1);
    QTest::keyClick(grid(), Qt::Key_Left);
    EXPECT_EQ(aktuell(), call(0));
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(aktuell(), call(1));

    f.brow->ChangebrLayout(ebrLayoutIcons, 0, 0, false);
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    // In this view the steps are the other way round: Right adds 1 and Down adds the number of
    // columns. With c = 4, going Right and then Down from record 0 leads to 1 and then to 5.
    const int c = grid()->ColCount();
    ASSERT_GT(c, 1);
    EXPECT_EQ(grid()->Cells(1, 1), call(1)) << "records run along the rows";
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Right);
    EXPECT_EQ(aktuell(), call(1));
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(aktuell(), call(1 + c));
    // End without Ctrl reaches the last record here, whereas the test in "Details" uses Ctrl+End
    // for it.
    QTest::keyClick(grid(), Qt::Key_End);
    EXPECT_EQ(aktuell(), call(199)) << "End: the last page in \"Miniaturansicht\"";
}

// Saves six pictures, three views at two font sizes. They are not compared with anything: the test
// checks that saving works and then measures row heights and column widths itself.
TEST_F(StrGrid, PicturesOfTheThreeViews)
{
    // The setup hands out a const pointer; the cast lets the test set the font size in the shared
    // layout, which it does before opening each window.
    auto& lay = *const_cast<ToSetupLayout*>(oSetups->getLayout());
    for (int punkte : {9, 12}) {
        lay.FontSize = punkte;
        BrowFenster& f = oeffneIsam(120, 520, 260);
        f.brow->GridSetFontSettingsX(QString(), 0, QFont::Normal, false);
        f.brow->Reinit();
        f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
        const struct {
            enumbrLayoutInhalt view;
            const char* name;
        } ansichten[] = {{ebrLayoutLang, "details"}, {ebrLayoutKurz, "liste"}, {ebrLayoutIcons, "miniatur"}};
        for (const auto& a : ansichten) {
            // The owner's header: the call alone in the short views, wide
            // enough for the calls.
            f.header = a.view == ebrLayoutLang ? QStringLiteral("Rufzeichen;Gruppe;Nummer;Bemerkung")
                                               : QStringLiteral("Rufzeichen");
            // A fresh window is already in "Details", so the first pass has no view to change and
            // goes through Wechsle_Sortierung after the header was set; the other two passes
            // change the view.
            if (f.brow->brLayout != a.view)
                f.brow->ChangebrLayout(a.view, 0, 0, false);
            else
                f.brow->Wechsle_Sortierung(true);
            f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
            grid()->setFocus();
            // Moves the current record off the first one, so that the picture shows the current
            // cell apart from the start position.
            QTest::keyClick(grid(), Qt::Key_Down);
            QCoreApplication::processEvents();
            EXPECT_TRUE(f.host.grab().save(browBilderOrdner()
                                           + QStringLiteral("/stringgrid_%1_%2pt.png").arg(QLatin1String(a.name)).arg(punkte)));
            // Every row is high enough for its text, and the rows fit the grid.
            EXPECT_GE(grid()->DefaultRowHeight(), QFontMetrics(grid()->font()).height());
            // RowCount includes the title line, so the product is the full height used; one pixel
            // of slack is allowed.
            EXPECT_LE((grid()->RowCount()) * grid()->DefaultRowHeight(), grid()->ClientHeight() + 1);
            EXPECT_FALSE(grid()->Cells(0, 1).isEmpty());
            // The calls fit their cells.
            EXPECT_GE(grid()->ColWidths(0), QFontMetrics(grid()->font()).horizontalAdvance(call(0)));
        }
    }
}

} // namespace
} // namespace melvok::browtest
