// The record browser over a contest log's QSO table: built, opened, driven
// with keys, mouse, wheel and its bar, positioned by its owners.
#include "browfixture.h"

#include "formstest.h"
#include "ui/controls/hpedit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

namespace melvok::browtest {
namespace {

class Brow : public ::testing::Test, public BrowBasis {
protected:
    void SetUp() override { starte(); }
    void TearDown() override
    {
        fenster.reset();
        beende();
    }
    BrowFenster& oeffne(int zeilen, int breite = 480, int hoehe = 260)
    {
        EXPECT_TRUE(browFuellen(db(), browZeilen(zeilen)));
        fenster = std::make_unique<BrowFenster>(tab.get(), breite, hoehe);
        fenster->zeigen();
        EXPECT_TRUE(fenster->init());
        return *fenster;
    }
    std::unique_ptr<BrowFenster> fenster;
};

TEST_F(Brow, BuildsItsChildControlsAndPicksTheBackEndByViewAndDriver)
{
    BrowFenster f(tab.get());
    ThpBrow& b = *f.brow;
    for (const char* name : {"HeadPanel", "CaptionPanel", "Closebutton", "FooterPanel", "SortLabel",
                             "pFooterpanelButtons", "eFooterSuchFeld", "Closebutton2", "GridUntergrund", "DBControl",
                             "VertScrollBar", "HorizScrollBar"})
        EXPECT_NE(b.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(b.SortLabel->text(), QStringLiteral("Sortierung:"));
    EXPECT_EQ(b.FooterPanel->height(), int(b.SortLabel->sizeHint().height() * 1.5) + 4);
    EXPECT_EQ(b.CaptionPanel->height(), 15);
    EXPECT_EQ(b.VertScrollBar->maximum(), 63);
    EXPECT_TRUE(b.Closebutton->isHidden());
    EXPECT_TRUE(b.btnFooterbrowmax->isHidden());
    EXPECT_EQ(b.FScale, 1.0);
    EXPECT_FALSE(b.PBrowser);

    struct Fall {
        enumTreiberTyp treiber;
        enumbrLayoutInhalt view;
        bool edit;
        enumBrowTyp typ;
    };
    const Fall faelle[] = {
        {eTreiberSQLite, ebrLayoutLang, false, eBrowTypDBGrid},
        {eTreiberSQLite, ebrLayoutLang, true, eBrowTypStringgrid},
        {eTreiberSQLite, ebrLayoutKurz, false, eBrowTypStringgrid},
        {eTreiberSQLite, ebrLayoutIcons, false, eBrowTypStringgrid},
        {eTreiberSQLite, ebrLayoutListe1, false, eBrowTypDBliste},
        {eTreiberSQLite, ebrLayoutListe3, false, eBrowTypDBliste},
        {eTreiberIsam, ebrLayoutLang, false, eBrowTypStringgrid},
        {eTreiberIsam, ebrLayoutListe2, false, eBrowTypStringgrid},
    };
    for (const auto& fall : faelle) {
        b.BrowTreiberTyp = fall.treiber;
        b.brLayout = fall.view;
        b.forceeditormodus = fall.edit;
        EXPECT_EQ(b.getBrowTyp(), fall.typ) << int(fall.treiber) << "/" << int(fall.view) << "/" << fall.edit;
    }
}

TEST_F(Brow, AFailingInitBrowserSaysWhy)
{
    TdbBrowQso ohneTreiber; // a table object that was never opened
    BrowFenster f(&ohneTreiber);
    EXPECT_FALSE(f.init());
    EXPECT_FALSE(f.brow->PBrowser);
    // One failure, one error window (not a notice) that says what failed.
    ASSERT_EQ(meldungen.texte.size(), 1);
    ASSERT_EQ(meldungen.fehler.size(), 1);
    EXPECT_TRUE(meldungen.fehler.first().startsWith(QStringLiteral("Die Liste konnte nicht geöffnet werden.")));
    // Without a page engine positioning and keys do nothing.
    f.brow->SetAndUpdateBrowser(5, eBrowRefExakt, true, QString());
    qint64 r = 1;
    EXPECT_FALSE(f.brow->GetRef(r));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(f.brow->GetCurrentKeyNr(), 0);
    EXPECT_FALSE(f.brow->iProcessPostCommand(0, 34, false));
}

TEST_F(Brow, OpensOnTheLastRowAndPagesWithTheKeys)
{
    BrowFenster& f = oeffne(500);
    const QVector<qint64> ord = ordnung();
    f.brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
    EXPECT_EQ(f.ref(), ord.last());
    EXPECT_EQ(f.headerAufrufe, 1);
    EXPECT_EQ(f.grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Call"));

    const int seite = f.brow->BrowDBGridCtrl->SichtbareZeilen() - 1;
    ASSERT_GT(seite, 2);
    f.grid()->setFocus();
    QTest::keyClick(f.grid(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(f.ref(), ord.first());
    QTest::keyClick(f.grid(), Qt::Key_PageDown);
    EXPECT_EQ(f.ref(), ord[seite]);
    QTest::keyClick(f.grid(), Qt::Key_PageDown);
    QTest::keyClick(f.grid(), Qt::Key_PageDown);
    QTest::keyClick(f.grid(), Qt::Key_PageDown);
    EXPECT_EQ(f.ref(), ord[4 * seite]);
    QTest::keyClick(f.grid(), Qt::Key_Down);
    EXPECT_EQ(f.ref(), ord[4 * seite + 1]);
    QTest::keyClick(f.grid(), Qt::Key_PageUp);
    EXPECT_EQ(f.ref(), ord[3 * seite + 1]);
    QTest::keyClick(f.grid(), Qt::Key_Up);
    EXPECT_EQ(f.ref(), ord[3 * seite]);
    QTest::keyClick(f.grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f.ref(), ord.last());
    QTest::keyClick(f.grid(), Qt::Key_Down); // stays on the last row
    EXPECT_EQ(f.ref(), ord.last());
    // Far from the window: page up from the end walks back along the key.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(f.grid(), Qt::Key_PageUp);
    EXPECT_EQ(f.ref(), ord[ord.size() - 1 - 20 * seite]);
    // The bar follows from its timer: the row's share of the list.
    BrowFenster::timerLaufen();
    const int pos = ord.size() - 20 * seite;
    EXPECT_EQ(f.brow->VertScrollBar->value(), qRound(double(pos - 1) * 63 / ord.size()));
    EXPECT_EQ(f.brow->GetFilterCount(), 500);
    // Enter without a modifier leaves command 3, a page key 0.
    QTest::keyClick(f.grid(), Qt::Key_Return);
    EXPECT_EQ(f.brow->GetLastCommand(), 3);
    QTest::keyClick(f.grid(), Qt::Key_PageDown);
    EXPECT_EQ(f.brow->GetLastCommand(), 0);
}

TEST_F(Brow, PositionsByReferenceAndByMode)
{
    BrowFenster& f = oeffne(300);
    const QVector<qint64> ord = ordnung();
    // After an add or a change the owner positions on the record.
    f.brow->SetAndUpdateBrowser(ord[150], eBrowRefExakt, true, QStringLiteral("dl"));
    EXPECT_EQ(f.ref(), ord[150]);
    EXPECT_TRUE(f.brow->LastResultLocate());
    EXPECT_EQ(f.brow->Suchmarkierung, QStringLiteral("DL"));
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    EXPECT_EQ(f.ref(), ord.first());
    // A reference the list does not have (outside the range) is missed.
    f.low = QStringLiteral("DL000100");
    f.high = QStringLiteral("DL000199zzzzzzz");
    f.brow->SetLowHighKey(browKeyStr(f.low), browKeyStr(f.high));
    const QVector<qint64> bereich = ordnung(QStringLiteral("CALL,hrowID"),
                                            QStringLiteral("WHERE (CALL >= 'DL000100' AND CALL <= 'DL000199zzzzzzz') "
                                                           "OR (WKD >= 'DL000100' AND WKD <= 'DL000199zzzzzzz')"));
    f.brow->SetAndUpdateBrowser(ord.first(), eBrowRefExakt, true, QString());
    EXPECT_FALSE(f.brow->LastResultLocate());
    EXPECT_TRUE(bereich.contains(f.ref()));
    f.brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
    EXPECT_EQ(f.ref(), bereich.last());
    EXPECT_EQ(f.brow->GetFilterCount(), bereich.size());
}

TEST_F(Brow, AnEmptyListPositionsWithoutMode)
{
    BrowFenster f(tab.get());
    f.zeigen();
    ASSERT_TRUE(f.init());
    f.brow->SetAndUpdateBrowser(0, eBrowRefExakt, true, QString());
    EXPECT_EQ(f.brow->BrowDBGridCtrl->lastdataquery_RefMode, eBrowRefNone);
    EXPECT_FALSE(f.brow->iAktueller());
    // A double click on the empty list reaches no owner.
    int doppel = 0;
    f.brow->FOnBrowDoppelKlick = [&]() { ++doppel; };
    QTest::mouseDClick(f.grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(doppel, 0);
}

TEST_F(Brow, AReferenceIsPositionedByItsKeyCutTo50)
{
    ASSERT_TRUE(browFuellen(db(), {{QStringLiteral("DL1AA"), QStringLiteral("DL1AA"), 20250101, 10,
                                    QString(55, QLatin1Char('N'))},
                                   {QStringLiteral("DL2BB"), QStringLiteral("DL2BB"), 20250101, 20, QStringLiteral("Anna")}}));
    BrowFenster f(tab.get());
    f.zeigen();
    ASSERT_TRUE(f.init(4)); // NAME,CALL
    f.brow->SetAndUpdateBrowser(1, eBrowRefExakt, true, QString());
    EXPECT_EQ(browKeyText(f.brow->BrowDBGridCtrl->lastdataquery_NewKeyStr), QString(50, QLatin1Char('N')));
    EXPECT_EQ(f.ref(), 1);
}

TEST_F(Brow, NothingChangedRunsNoStatement)
{
    BrowFenster& f = oeffne(200);
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    const quint64 vorher = f.daten()->anzahlAbfragen();
    BrowSqlSpur spur;
    spur.an(db().handle());
    f.brow->SetAndUpdateBrowser(0, eBrowRefExakt, false, QString());
    f.brow->SetAndUpdateBrowser(0, eBrowRefNone, false, QString());
    BrowSqlSpur::aus(db().handle());
    EXPECT_EQ(f.daten()->anzahlAbfragen(), vorher);
    EXPECT_TRUE(spur.texte.isEmpty()) << spur.texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.ref(), ordnung().first());
    // A changed filter runs the query again.
    f.brow->SetFDFilter(TSqlBedingung(QStringLiteral("NAME = ?"), {QStringLiteral("Anna")}), true);
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, false, QString());
    EXPECT_GT(f.daten()->anzahlAbfragen(), vorher);
}

TEST_F(Brow, FilterAndRangeValuesAreBoundNeverWritten)
{
    BrowFenster& f = oeffne(300);
    BrowSqlSpur spur;
    spur.an(db().handle());
    f.brow->SetFDFilter(TSqlBedingung(QStringLiteral("NAME = ?"), {QStringLiteral("Anna'; drop table x; --")}), true);
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    EXPECT_FALSE(f.brow->iAktueller()); // nobody has that name
    f.brow->SetFDFilter(TSqlBedingung(QStringLiteral("NAME = ?"), {QStringLiteral("Anna")}), true);
    f.low = QStringLiteral("DL000100");
    f.high = QStringLiteral("DL000199zzzzzzz");
    f.brow->SetLowHighKey(browKeyStr(f.low), browKeyStr(f.high));
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    QTest::keyClick(f.grid(), Qt::Key_PageDown);
    BrowFenster::timerLaufen();
    BrowSqlSpur::aus(db().handle());
    const QVector<qint64> soll = ordnung(QStringLiteral("CALL,hrowID"),
                                         QStringLiteral("WHERE ((CALL >= 'DL000100' AND CALL <= 'DL000199zzzzzzz') "
                                                        "OR (WKD >= 'DL000100' AND WKD <= 'DL000199zzzzzzz')) "
                                                        "AND NAME = 'Anna'"));
    ASSERT_FALSE(soll.isEmpty());
    EXPECT_EQ(f.brow->GetFilterCount(), soll.size());
    ASSERT_FALSE(spur.texte.isEmpty());
    for (const QString& t : spur.texte) {
        EXPECT_FALSE(t.contains(QStringLiteral("Anna"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("DL0001"))) << t.toStdString();
        // Every read of the grid is a page, never the whole result.
        if (t.startsWith(QStringLiteral("select *"))) {
            EXPECT_TRUE(t.contains(QStringLiteral("LIMIT"))) << t.toStdString();
        }
    }
}

TEST_F(Brow, ARowLimitShowsTheLastRowsNewestFirst)
{
    BrowFenster& f = oeffne(100);
    f.brow->SetFDLimit(-5);
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    const QVector<qint64> ord = ordnung();
    ASSERT_EQ(f.daten()->zeilen().size(), 5);
    EXPECT_EQ(f.ref(), ord.last());
    QTest::keyClick(f.grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f.ref(), ord[ord.size() - 5]);
    f.brow->SetFDLimit(0);
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    EXPECT_EQ(f.brow->GetFilterCount(), 100);
}

TEST_F(Brow, OwnerFilledColumnsAndTheInvisibleField)
{
    BrowFenster& f = oeffne(20);
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    const auto& spalten = f.brow->BrowDBGridCtrl->DataSourceDB->spalten();
    ASSERT_EQ(spalten.size(), 5);
    EXPECT_EQ(spalten[0].feldname, QStringLiteral("CALL"));
    EXPECT_FALSE(spalten[0].berechnet);
    EXPECT_TRUE(spalten[4].berechnet);
    EXPECT_TRUE(f.daten()->isCalcField(QStringLiteral("Info")));
    EXPECT_TRUE(f.daten()->isCalcField(kBrowCalcFeldUnsichtbar));
    const QAbstractItemModel* m = f.grid()->model();
    EXPECT_EQ(m->data(m->index(0, 4)).toString(), m->data(m->index(0, 0)).toString() + QLatin1Char('/')
                                                      + m->data(m->index(0, 3)).toString());
}

TEST_F(Brow, DefaultWidthsCountThePaddedHeadingAndFollowEachNewHeading)
{
    EXPECT_TRUE(browFuellen(db(), browZeilen(10)));
    fenster = std::make_unique<BrowFenster>(tab.get(), 640, 260);
    BrowFenster& f = *fenster;
    f.brow->FOnBrowColWidthsEx = nullptr;
    f.header = QStringLiteral("Call      ;Datum;Zeit;Name;Info");
    f.zeigen();
    ASSERT_TRUE(f.init());
    const int w = f.brow->brzBreite();
    EXPECT_EQ(f.grid()->columnWidth(0), w * 11) << "the blanks of a padded heading count";
    EXPECT_EQ(f.grid()->columnWidth(1), w * 6);

    // Another key brings its heading in another order: the widths follow it.
    f.header = QStringLiteral("Name;Call      ;Datum;Zeit;Info");
    f.felder = QStringLiteral("Name:NAME;Call:CALL;Datum:QSO_DATE;Zeit:TIME_ON");
    f.brow->SetKeyNr(2, true);
    f.brow->Wechsle_Sortierung(true);
    EXPECT_EQ(f.grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(f.grid()->columnWidth(0), w * 5);
    EXPECT_EQ(f.grid()->columnWidth(1), w * 11);

    // The columns fill the grid, also once it has grown.
    const auto summe = [&f] {
        int s = 0;
        for (int i = 0; i < f.grid()->model()->columnCount(); ++i)
            s += f.grid()->columnWidth(i);
        return s;
    };
    EXPECT_EQ(summe(), f.grid()->viewport()->width());
    f.host.resize(900, 260);
    f.brow->setGeometry(0, 0, 900, 260);
    QCoreApplication::processEvents();
    EXPECT_EQ(summe(), f.grid()->viewport()->width());
    EXPECT_EQ(f.grid()->columnWidth(0), w * 5) << "the other columns keep their widths";
}

TEST_F(Brow, SetKeyNrWithoutMatchingEntryFiresOnce)
{
    BrowFenster& f = oeffne(10);
    int gefeuert = 0;
    f.brow->SetOnUpdateNachSetKeynr([&]() { ++gefeuert; });
    const int auswahl = f.brow->SortlistItemIndex();
    f.brow->SetKeyNr(9, true);
    EXPECT_EQ(f.brow->GetCurrentKeyNr(), 9);
    EXPECT_EQ(f.brow->SortlistItemIndex(), auswahl);
    EXPECT_EQ(gefeuert, 1);
}

TEST_F(Brow, RefreshKeepsTheRowOnItsScreenRow)
{
    BrowFenster& f = oeffne(200);
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    const int sichtbar = f.brow->BrowDBGridCtrl->SichtbareZeilen();
    for (int i = 0; i < sichtbar - 1; ++i)
        QTest::keyClick(f.grid(), Qt::Key_Down);
    TBrowDBDaten& d = *f.daten();
    ASSERT_EQ(d.aktIndex() - d.obenIndex(), sichtbar - 1); // on the last grid row
    const qint64 ref = f.ref();
    // Rows come in above it.
    ASSERT_TRUE(browFuellen(db(), {{QStringLiteral("A1"), QStringLiteral("A1"), 20250101, 0, QStringLiteral("Anna")},
                                   {QStringLiteral("A2"), QStringLiteral("A2"), 20250101, 0, QStringLiteral("Anna")}}));
    EXPECT_TRUE(f.brow->RefreshBrow(false));
    EXPECT_EQ(f.ref(), ref);
    EXPECT_EQ(d.aktIndex() - d.obenIndex(), sichtbar - 1);
    // A row that is gone: the refresh says so, and the owner's update finds
    // the nearest one.
    ASSERT_EQ(db().exec(QStringLiteral("DELETE FROM XVLK0001 WHERE hrowID = ?"), {ref}), 1);
    EXPECT_FALSE(f.brow->RefreshBrow(true));
    EXPECT_NE(f.ref(), 0);
}

// The calls in the list's order (key 1: CALL, then the row id).
QStringList rufeInOrdnung(SqlDb& db)
{
    QVector<SqlZeile> rows;
    db.rows(QStringLiteral("select CALL from XVLK0001 ORDER BY CALL,hrowID"), {}, rows);
    QStringList r;
    for (const auto& z : rows)
        r << z.value(0).toString();
    return r;
}

// Every row of the grid's screen shows the call of its place in the list,
// from place ab on, and the grid itself draws the last of them.
void bildschirmZeigt(BrowFenster& f, const QStringList& rufe, int ab)
{
    const TBrowDBDaten& d = *f.daten();
    const int sichtbar = f.brow->BrowDBGridCtrl->SichtbareZeilen();
    ASSERT_EQ(d.sichtbar(), sichtbar);
    ASSERT_GE(f.grid()->model()->rowCount(), d.obenIndex() + sichtbar) << "empty rows on the screen";
    for (int r = 0; r < sichtbar; ++r)
        EXPECT_EQ(f.grid()->model()->index(d.obenIndex() + r, 0).data().toString().toStdString(), rufe[ab + r].toStdString()) << "screen row " << r;
    const int rh = f.grid()->DefaultRowHeight();
    EXPECT_EQ(f.grid()->rowAt((sichtbar - 1) * rh + rh / 2), d.obenIndex() + sichtbar - 1);
}

// A save adds a row and moves the list to its end: the new last row stands
// on the bottom screen row with the rows before it above, one screen of
// rows is read for it, and the operator still walks up past that screen.
TEST_F(Brow, AForcedMoveToTheEndAfterAChangeReadsOneScreen)
{
    BrowFenster& f = oeffne(500);
    f.brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
    const int sichtbar = f.brow->BrowDBGridCtrl->SichtbareZeilen();
    ASSERT_GT(sichtbar, 3);
    const TBrowDBDaten& d = *f.daten();
    // "DZ" sorts after every "DL" call of the list.
    for (const QString& call : {QStringLiteral("DZ0001"), QStringLiteral("DZ0002")}) {
        SCOPED_TRACE(call.toStdString());
        ASSERT_TRUE(browFuellen(db(), {{call, call, 20250201, 0, QStringLiteral("Anna")}}));
        f.brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
        const QStringList rufe = rufeInOrdnung(db());
        EXPECT_EQ(f.ref(), ordnung().last());
        EXPECT_EQ(f.grid()->model()->index(d.aktIndex(), 0).data().toString(), call);
        EXPECT_EQ(d.aktIndex() - d.obenIndex(), sichtbar - 1);
        EXPECT_EQ(d.zeilen().size(), sichtbar);
        bildschirmZeigt(f, rufe, int(rufe.size()) - sichtbar);
    }
    f.grid()->setFocus();
    for (int i = 0; i < sichtbar + 3; ++i)
        QTest::keyClick(f.grid(), Qt::Key_Up);
    const QVector<qint64> ord = ordnung();
    EXPECT_EQ(f.ref(), ord[ord.size() - 1 - (sichtbar + 3)]);
}

// The window, the panel and the grid grow and shrink: the list reads the
// rows that now fit, from the top screen row on, and keeps its record.
TEST_F(Brow, AGrowingListReadsTheRowsThatNowFit)
{
    BrowFenster& f = oeffne(500, 480, 200);
    const QVector<qint64> ord = ordnung();
    const QStringList rufe = rufeInOrdnung(db());
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(f.grid(), Qt::Key_Down);
    TBrowDBDaten& d = *f.daten();
    const int vorher = f.brow->BrowDBGridCtrl->SichtbareZeilen();
    ASSERT_GT(vorher, 3);
    BrowFenster::timerLaufen();
    EXPECT_TRUE(f.host.grab().save(browBilderOrdner() + QStringLiteral("/liste_wachsen_vorher.png")));

    f.host.resize(480, 600);
    f.brow->resize(480, 600);
    BrowFenster::timerLaufen();
    const int nachher = f.brow->BrowDBGridCtrl->SichtbareZeilen();
    EXPECT_GT(nachher, vorher + 15);
    EXPECT_EQ(f.ref(), ord[3]);
    EXPECT_EQ(d.aktIndex() - d.obenIndex(), 3); // on its screen row
    bildschirmZeigt(f, rufe, 0);
    // Paging reads a screen plus its margin, never the whole result.
    EXPECT_LT(f.grid()->model()->rowCount(), 4 * nachher);
    EXPECT_TRUE(f.host.grab().save(browBilderOrdner() + QStringLiteral("/liste_wachsen_nachher.png")));
    // Paging on still walks by the larger screen.
    QTest::keyClick(f.grid(), Qt::Key_PageDown);
    EXPECT_EQ(f.ref(), ord[3 + nachher - 1]);

    // Shrinking keeps the record on the screen.
    QTest::keyClick(f.grid(), Qt::Key_PageDown);
    const qint64 ref = f.ref();
    f.brow->resize(480, 200);
    f.host.resize(480, 200);
    BrowFenster::timerLaufen();
    EXPECT_EQ(f.ref(), ref);
    const int klein = f.brow->BrowDBGridCtrl->SichtbareZeilen();
    EXPECT_GE(d.aktIndex(), d.obenIndex());
    EXPECT_LT(d.aktIndex(), d.obenIndex() + klein);
    // And growing again from further down fills below the same top row.
    const int oben = ord.indexOf(ref) - (d.aktIndex() - d.obenIndex());
    f.brow->resize(480, 600);
    BrowFenster::timerLaufen();
    EXPECT_EQ(f.ref(), ref);
    bildschirmZeigt(f, rufe, oben);
}

// At the list's end the last row stays at the bottom, as on the last page:
// the rows above it come onto the grown screen.
TEST_F(Brow, AGrowingListAtItsEndFillsFromAbove)
{
    BrowFenster& f = oeffne(500, 480, 200);
    const QVector<qint64> ord = ordnung();
    const QStringList rufe = rufeInOrdnung(db());
    f.brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
    ASSERT_EQ(f.ref(), ord.last());
    f.brow->resize(480, 600);
    BrowFenster::timerLaufen();
    const int sichtbar = f.brow->BrowDBGridCtrl->SichtbareZeilen();
    EXPECT_EQ(f.ref(), ord.last());
    bildschirmZeigt(f, rufe, int(ord.size()) - sichtbar);
    EXPECT_EQ(f.daten()->aktIndex() - f.daten()->obenIndex(), sichtbar - 1);
}

// A list read before its window is laid out shows every row that fits
// once the window is shown.
TEST_F(Brow, AListReadBeforeItsWindowIsShownFillsItsScreen)
{
    ASSERT_TRUE(browFuellen(db(), browZeilen(7)));
    const QStringList rufe = rufeInOrdnung(db());
    BrowFenster f(tab.get(), 480, 300);
    ASSERT_TRUE(f.init());
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    f.zeigen();
    BrowFenster::timerLaufen();
    ASSERT_GT(f.brow->BrowDBGridCtrl->SichtbareZeilen(), 7);
    ASSERT_EQ(f.grid()->model()->rowCount(), 7);
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(f.grid()->model()->index(r, 0).data().toString(), rufe[r]);
    EXPECT_EQ(f.ref(), ordnung().first());
}

TEST_F(Brow, OneRowOnlyRefreshes)
{
    BrowFenster& f = oeffne(1);
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    EXPECT_TRUE(f.brow->BrowDBGridCtrl->refresh_Position(true));
    EXPECT_EQ(f.ref(), 1);
}

TEST_F(Brow, TheBarJumpsToTheEndsAndCoalescesItsScrolls)
{
    BrowFenster& f = oeffne(100);
    const QVector<qint64> ord = ordnung();
    f.brow->VertScrollBar->setMaximum(100);
    // The coalescing interval is injected: zero, so the scroll runs when
    // the events are next processed and no test waits on the clock.
    f.brow->ScrollVIntervall = 0;
    f.brow->SetAndUpdateBrowser(ord[20], eBrowRefExakt, true, QString()); // maps to 20
    int weitergegeben = 0;
    f.brow->FOnBrowScroll = [&]() { ++weitergegeben; };
    int pos = 97; // Max - 3
    f.brow->VertScrollBarOnScroll(f.brow->VertScrollBar, scTrack, pos);
    EXPECT_EQ(weitergegeben, 0); // not before the timer
    BrowFenster::timerLaufen();
    EXPECT_EQ(f.ref(), ord.last());
    EXPECT_EQ(weitergegeben, 1);

    f.brow->SetAndUpdateBrowser(ord[40], eBrowRefExakt, true, QString()); // maps to 40
    weitergegeben = 0;
    // Three events in a burst: the last one counts, an end as a track.
    int p1 = 50, p2 = 30, p3 = 2;
    f.brow->VertScrollBarOnScroll(f.brow->VertScrollBar, scTrack, p1);
    f.brow->VertScrollBarOnScroll(f.brow->VertScrollBar, scTrack, p2);
    f.brow->VertScrollBarOnScroll(f.brow->VertScrollBar, scEndScroll, p3);
    EXPECT_EQ(weitergegeben, 0);
    BrowFenster::timerLaufen();
    EXPECT_EQ(weitergegeben, 1);
    EXPECT_EQ(f.brow->ScrollVScrollCode, scTrack);
    EXPECT_EQ(f.ref(), ord.first());

    // A jump into the middle lands on the bar's share of the list.
    int mitte = 50;
    f.brow->VertScrollBarOnScroll(f.brow->VertScrollBar, scTrack, mitte);
    BrowFenster::timerLaufen();
    EXPECT_EQ(f.ref(), ord[50]);
}

// A handler of the list that fails (a button, a key in the grid, the bar's
// timer) is shown once and stops there: nothing crosses the event loop and
// the list goes on working.
TEST_F(Brow, AFailingHandlerIsShownOnceAndTheListGoesOn)
{
    BrowFenster& f = oeffne(100);
    const QVector<qint64> ord = ordnung();
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    f.brow->ScrollVIntervall = 0;
    f.brow->FOnBrowCloseBtnKlick = [](QObject*) { throw std::runtime_error("Knopf kaputt"); };
    f.brow->FOnBrowEnter = []() { throw std::runtime_error("Enter kaputt"); };
    f.brow->FOnBrowScroll = []() { throw std::runtime_error("Balken kaputt"); };
    struct Fall {
        const char* meldung;
        std::function<void()> tat;
    };
    const Fall faelle[] = {
        {"Knopf kaputt", [&] { f.brow->Closebutton2->click(); }},
        {"Enter kaputt", [&] {
             QApplication::setActiveWindow(&f.host);
             f.grid()->setFocus();
             ASSERT_TRUE(f.grid()->hasFocus());
             QTest::keyClick(f.grid(), Qt::Key_Return);
         }},
        {"Balken kaputt", [&] {
             int pos = 50;
             f.brow->VertScrollBarOnScroll(f.brow->VertScrollBar, scTrack, pos);
             BrowFenster::timerLaufen();
         }},
    };
    for (const auto& fall : faelle) {
        meldungen.texte.clear();
        fall.tat();
        EXPECT_EQ(meldungen.texte, QStringList{QString::fromLatin1(fall.meldung)});
    }
    // Still driven by its keys.
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    QTest::keyClick(f.grid(), Qt::Key_Down);
    EXPECT_EQ(f.ref(), ord[1]);
}

TEST_F(Brow, MouseAndWheelMoveTheList)
{
    BrowFenster& f = oeffne(100);
    const QVector<qint64> ord = ordnung();
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    ThpMouseDBGrid* g = f.grid();
    // A click on the fourth row makes it current.
    const QRect r3 = g->visualRect(g->model()->index(3, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r3.center());
    EXPECT_EQ(f.ref(), ord[3]);
    // Hovering marks the row under the mouse.
    QTest::mouseMove(g->viewport(), g->visualRect(g->model()->index(5, 1)).center());
    EXPECT_EQ(g->MouseRow, 6);
    // One wheel notch down, two up.
    auto rad = [&](int delta) {
        const QPoint p = g->viewport()->rect().center();
        QWheelEvent e(p, g->viewport()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(g->viewport(), &e);
    };
    rad(-120);
    EXPECT_EQ(f.ref(), ord[4]);
    rad(120);
    rad(120);
    EXPECT_EQ(f.ref(), ord[2]);
    // A double click on a row reaches the owner; no editor opens.
    int doppel = 0;
    f.brow->FOnBrowDoppelKlick = [&]() { ++doppel; };
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r3.center());
    EXPECT_EQ(doppel, 1);
    EXPECT_EQ(g->indexWidget(g->currentIndex()), nullptr);
    EXPECT_TRUE(g->findChildren<QLineEdit*>().isEmpty());
}

TEST_F(Brow, ATitleClickSortsButNotOnItsBorder)
{
    BrowFenster& f = oeffne(50);
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    ThpMouseDBGrid* g = f.grid();
    QHeaderView* h = g->horizontalHeader();
    const int rand = h->sectionViewportPosition(1); // between Call and Datum
    const int y = h->height() / 2;
    // On the border: nothing re-sorts.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(rand - 2, y));
    EXPECT_EQ(f.brow->GetCurrentKeyNr(), 1);
    // In the middle of the date title: sorted by date and time.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(rand + h->sectionSize(1) / 2, y));
    EXPECT_EQ(f.brow->GetCurrentKeyNr(), 2);
    EXPECT_EQ(f.brow->sortlistitemindexmanuell, 1);
    EXPECT_EQ(f.ref(), ordnung(QStringLiteral("QSO_DATE,TIME_ON,hrowID")).first());
    // A title without a key sorts nothing.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(3) + h->sectionSize(3) / 2, y));
    EXPECT_EQ(f.brow->GetCurrentKeyNr(), 2);
}

TEST_F(Brow, TheSearchFieldKeepsLettersAndPassesListKeys)
{
    BrowFenster& f = oeffne(60);
    const QVector<qint64> ord = ordnung();
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    ThpEdit* feld = f.brow->eFooterSuchFeld;
    feld->setFocus();
    QTest::keyClicks(feld, QStringLiteral("dl7"));
    EXPECT_EQ(feld->text(), QStringLiteral("dl7"));
    EXPECT_EQ(f.ref(), ord.first());
    QTest::keyClick(feld, Qt::Key_Down);
    EXPECT_EQ(f.ref(), ord[1]);
    EXPECT_TRUE(feld->text().isEmpty()); // a list key empties the field
    QTest::keyClicks(feld, QStringLiteral("x"));
    QTest::keyClick(feld, Qt::Key_F2);
    EXPECT_EQ(feld->text(), QStringLiteral("x"));
    EXPECT_EQ(f.ref(), ord[1]);
}

// The quick search upper-cases by the program's own rule: under a Turkish
// locale, whose own capital of "i" is a dotted one, "i" still finds the
// calls beginning with "I".
TEST_F(Brow, TheSearchFindsCapitalIUnderATurkishLocale)
{
    QVector<BrowZeile> zeilen = browZeilen(40);
    for (int i = 0; i < 5; ++i)
        zeilen[10 + i].call = QStringLiteral("IK%1").arg(i, 4, 10, QLatin1Char('0'));
    ASSERT_TRUE(browFuellen(db(), zeilen));
    fenster = std::make_unique<BrowFenster>(tab.get());
    fenster->zeigen();
    ASSERT_TRUE(fenster->init());
    BrowFenster& f = *fenster;
    struct LocaleZurueck {
        QLocale alt;
        ~LocaleZurueck() { QLocale::setDefault(alt); }
    } zurueck{QLocale()};
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    f.brow->SuchfeldIntervallLang = f.brow->SuchfeldIntervallKurz = 0;
    ThpEdit* feld = f.brow->eFooterSuchFeld;
    feld->setFocus();
    QTest::keyClicks(feld, QStringLiteral("i"));
    BrowFenster::timerLaufen();
    EXPECT_EQ(browKeyText(f.brow->SuchFeld2KeyStr()), QStringLiteral("I"));
    EXPECT_EQ(f.daten()->fieldValue(QStringLiteral("CALL")).toString(), QStringLiteral("IK0000"));
    EXPECT_EQ(f.brow->GetFilterCount(), 5);
}

TEST_F(Brow, HitCountFontsAndRowHeight)
{
    BrowFenster& f = oeffne(5);
    f.brow->SetSucheAnzahl(0);
    EXPECT_EQ(f.brow->lFootersucheanzahl->text(), QStringLiteral("0"));
    f.brow->SetSucheAnzahl(-1);
    EXPECT_TRUE(f.brow->lFootersucheanzahl->text().isEmpty());

    const_cast<ToSetupLayout*>(oSetups->getLayout())->zeilenabstandAltUndLog = 2;
    f.brow->GridSetFontSettingsX(QStringLiteral("courier"), 0, QFont::Normal, false);
    EXPECT_EQ(f.grid()->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(f.grid()->font().pointSize(), oSetups->GetFontsize());
    const int zh = QFontMetrics(f.grid()->font()).height();
    EXPECT_EQ(f.grid()->DefaultRowHeight(), qRound(1.7 * zh));
    // The width for storing: unscaled and without the zoom, 0 counting as 1.
    f.brow->FScale = 0;
    f.grid()->setColumnWidth(0, 77);
    EXPECT_EQ(f.brow->GridColWidths(0, true, false), 77);
    EXPECT_EQ(f.brow->GridColWidths(9, false, false), 0);
}

TEST_F(Brow, AsksOnceAboutDirectInputAndBeforeClosing)
{
    BrowFenster& f = oeffne(5);
    SkriptAntworten antworten({mrOk, mrOk, 7});
    f.brow->btnFooterEditClick(nullptr);
    f.brow->btnFooterEditClick(nullptr);
    ASSERT_EQ(antworten.anfragen.size(), 1u);
    EXPECT_EQ(antworten.anfragen[0].caption, QStringLiteral("Direkteingabe"));
    EXPECT_TRUE(f.brow->forceeditormodus);
    EXPECT_EQ(f.brow->getBrowTyp(), eBrowTypStringgrid);

    bool schliessen = false;
    f.brow->Caption = QStringLiteral("QSO-Liste");
    f.brow->CloseBrow(nullptr, schliessen);
    EXPECT_TRUE(schliessen); // no question without the flag
    f.brow->CloseFrage = true;
    f.brow->CloseBrow(nullptr, schliessen);
    ASSERT_EQ(antworten.anfragen.size(), 2u);
    EXPECT_EQ(antworten.anfragen[1].caption, QStringLiteral("Beenden"));
    EXPECT_EQ(antworten.anfragen[1].text, QStringLiteral("Modul \"QSO-Liste\" beenden"));
    EXPECT_FALSE(schliessen);
    EXPECT_FALSE(f.brow->CloseFrage);
}

TEST_F(Brow, DelAsksAndStandsOnTheNextRecord)
{
    BrowFenster& f = oeffne(30);
    const QVector<qint64> ord = ordnung();
    f.brow->SetAndUpdateBrowser(ord[10], eBrowRefExakt, true, QString());
    f.grid()->setFocus();
    SkriptAntworten antworten({mrNo, mrYes});
    QTest::keyClick(f.grid(), Qt::Key_Delete);
    ASSERT_EQ(antworten.anfragen.size(), 1u);
    EXPECT_EQ(antworten.anfragen[0].text, QStringLiteral("Löschen \"Datensatz\""));
    EXPECT_EQ(ordnung().size(), 30);
    QTest::keyClick(f.grid(), Qt::Key_Delete);
    EXPECT_EQ(ordnung().size(), 29);
    EXPECT_FALSE(ordnung().contains(ord[10]));
    EXPECT_EQ(f.ref(), ord[11]);
    // An owner that refuses: nothing is asked or deleted.
    f.brow->FOnBefore_Loesch = []() { return false; };
    QTest::keyClick(f.grid(), Qt::Key_Delete);
    EXPECT_EQ(antworten.anfragen.size(), 2u);
    EXPECT_EQ(ordnung().size(), 29);
}

TEST_F(Brow, MarksFromShiftKeysClicksAndCtrlClicks)
{
    BrowFenster& f = oeffne(40);
    const QVector<qint64> ord = ordnung();
    f.brow->internselect = eInternSelectIntern;
    f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    ThpBrowSelect& m = *f.brow->Browinternselect;
    ThpMouseDBGrid* g = f.grid();
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(g, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(m.anzmarkiert(), 2);
    EXPECT_TRUE(g->model()->index(1, 0).data(TBrowDBModell::MarkiertRolle).toBool());
    EXPECT_FALSE(g->model()->index(0, 0).data(TBrowDBModell::MarkiertRolle).toBool());
    // Walking the marks loads them in list order.
    QVector<qint64> gelaufen;
    for (bool ok = m.erste(); ok; ok = m.naechste())
        gelaufen << f.brow->BrowDBGridCtrl->Selektion.size();
    EXPECT_EQ(gelaufen.size(), 2);
    // A plain key clears them and marks the row it moved to; a plain click
    // on an unmarked row likewise.
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(m.anzmarkiert(), 1);
    EXPECT_TRUE(f.brow->BrowDBGridCtrl->Selektion.count(int(ord[3])));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(5, 1)).center());
    EXPECT_EQ(f.ref(), ord[5]);
    EXPECT_EQ(m.anzmarkiert(), 1);
    // Ctrl and a click add a row to the grid's own marks and take it away again.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, g->visualRect(g->model()->index(7, 1)).center());
    EXPECT_EQ(m.anzmarkiert(), 2);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, g->visualRect(g->model()->index(7, 1)).center());
    EXPECT_EQ(m.anzmarkiert(), 1);
}

TEST_F(Brow, PicturesAtThreeWidths)
{
    ASSERT_TRUE(browFuellen(db(), browZeilen(40)));
    auto& lay = *const_cast<ToSetupLayout*>(oSetups->getLayout());
    for (int punkte : {9, 12}) {
        lay.FontSize = punkte;
        for (int breite : {320, 520, 800}) {
            BrowFenster f(tab.get(), breite, 240);
            f.zeigen();
            ASSERT_TRUE(f.init());
            f.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
            QTest::keyClick(f.grid(), Qt::Key_Down);
            QTest::mouseMove(f.grid()->viewport(), f.grid()->visualRect(f.grid()->model()->index(3, 1)).center());
            BrowFenster::timerLaufen();
            EXPECT_TRUE(f.host.grab().save(browBilderOrdner()
                                           + QStringLiteral("/liste_%1_%2pt.png").arg(breite).arg(punkte)));
            EXPECT_GT(f.grid()->height(), 100);
            EXPECT_EQ(f.grid()->width() + f.brow->VertScrollBar->width(), f.brow->GridUntergrund->width());
            // Every row is high enough for its text.
            EXPECT_GE(f.grid()->DefaultRowHeight(), QFontMetrics(f.grid()->font()).height());
        }
    }
}

} // namespace
} // namespace melvok::browtest
