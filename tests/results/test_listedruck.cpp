// Printing a list as a table: the list of a contest log's QSOs in its
// detail view, printed to a PDF file that is read back; the dialog driven
// with keys and clicks, with pictures at 9 and 12 points.
#include "bilder_ordner.h"
#include "pdfpruefung.h"
#include "logbook/dbqso.h"
#include "results/druckdialog.h"
#include "results/listedruck.h"
#include "results/toolsfkt.h"
#include "results_fixture.h"
#include "settings/project.h"
#include "settings/projecte.h"
#include "ui/browser/browselect.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpdatum.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/kleinectrls.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace melvok::resultstest {
namespace {

// A word on a printed page and where it starts, in PDF points.
struct PdfWort {
    // The text stands as pdftotext writes it, with HTML entities left undecoded. The position is
    // the upper left corner of the word's box, and y grows down the page, so a smaller y lies
    // higher.
    QString text;
    double x = 0;
    double y = 0;
};

// Runs pdftotext for a single page, counted from 1, and reads the words from its standard output.
// The result is empty when the tool can't be started, takes longer than 30 seconds or exits with
// an error. An empty page looks the same to the caller, so a test that expects a word to be
// missing should first find one that must be there.
QVector<PdfWort> pdfWoerter(const QString& pdf, int seite)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(seite),
                                          QStringLiteral("-l"), QString::number(seite), pdf, QStringLiteral("-")});
    QVector<PdfWort> r;
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return r;
    // Captures xMin, yMin and the word, and skips the attributes between yMin and the closing
    // bracket. The push below takes the groups in the order 3, 1, 2 to match the fields of
    // PdfWort.
    static const QRegularExpression wort(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = wort.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return r;
}

// Returns the first word that matches exactly, or null. The pointer leads into the caller's
// vector, so it is valid just as long as that vector lives and is not assigned anew; a temporary
// from pdfWoerter must not be passed if the pointer is kept.
const PdfWort* finde(const QVector<PdfWort>& woerter, const QString& text)
{
    for (const PdfWort& w : woerter)
        if (w.text == text)
            return &w;
    return nullptr;
}

// The value a range compares: the QSO's mode (or what wert reads), read
// by the row's reference.
class ModeVonBis : public TZDVonBis {
public:
    // Keeps a reference, so the table has to outlive this object. The fixture gives it a table of
    // its own, because each value read moves that table to another record.
    explicit ModeVonBis(TdbContest& tabelle) : m_tabelle(tabelle) {}
    // Moves the table to the row's record before reading. A reference that can't be loaded gives
    // an empty string instead of the value of the record read before.
    void ZeilenWertStr(qint64 ref, QString& s) override
    {
        s = m_tabelle.reloadRef(ref) ? (wert ? wert(m_tabelle) : m_tabelle.clMode()) : QString();
    }
    // Left empty, the mode is compared; a test sets it to compare another field, such as the call.
    std::function<QString(TdbContest&)> wert;
    // A row that can't be loaded counts as date 0.
    std::int32_t ZeilenWertDatum(qint64 ref) override { return m_tabelle.reloadRef(ref) ? m_tabelle.clDatum() : 0; }

private:
    TdbContest& m_tabelle;
};

// Fixture with a filled contest log, a list window on it and a PDF file as the print target. A
// test first sets the captions, fields, row text or widths it needs, then calls liste(), then
// checks HasFatalFailure, and only then prints through zd.
class ListeDruckTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // A fatal assertion in a called function leaves just that function, so each step has to
        // ask before it relies on the one before. Without this the tables below could be opened on
        // a log that was never set up.
        if (HasFatalFailure())
            return;
        fixtureLog();
        if (HasFatalFailure())
            return;
        // Two tables on the same log: this one supplies the row texts, the next one the values
        // compared with the range. Sharing one would let a comparison move the record from which a
        // row is being built.
        zeilen = std::make_unique<TdbContest>(kopf->GetQSOTyp(), std::int32_t(kopf->neuRecContestKopf.Nummer),
                                              eTreiberSQLite);
        werte = std::make_unique<TdbContest>(kopf->GetQSOTyp(), std::int32_t(kopf->neuRecContestKopf.Nummer),
                                             eTreiberSQLite);
        pdf = dir.filePath(QStringLiteral("liste.pdf"));
        // Sends the printouts to a file. Tests that print twice remove it in between, so that the
        // second check can't read the first result.
        oPrintSS->setAusgabeDatei(pdf);
    }
    void TearDown() override
    {
        // The order matters: zd refers to the list and to werte, and the list's callbacks read
        // from zeilen. So the range object goes first, then the window with the list as its child,
        // then the tables, and the base fixture last.
        zd.reset();
        delete host;
        host = nullptr;
        zeilen.reset();
        werte.reset();
        ResultsTest::TearDown();
    }

    // The list of the log's QSOs in call order (key 6), in a window of its
    // own; each row text is built from the QSO of the row's reference.
    void liste(enumbrLayoutInhalt ansicht = ebrLayoutLang)
    {
        // The window owns the list, so deleting host deletes brow too. The assertions in this
        // function end just the function itself, which is why the tests ask HasFatalFailure after
        // calling it.
        host = new QWidget;
        host->resize(520, 300);
        brow = new ThpBrow(host);
        brow->setObjectName(QStringLiteral("Brow"));
        brow->setGeometry(0, 0, 520, 300);
        brow->FOnInitSortList = [this] {
            brow->Sortlistitemsclear();
            brow->SortlistItemsadd(QStringLiteral("Call"), QString());
        };
        // Key 6 whatever sort column is chosen; it is the same key that InitBrowser gets below and
        // that refVon walks.
        brow->FOnSortList2Key = [](int, TKeyStr&, TKeyStr&) { return 6; };
        // The callbacks read the fixture's members at the time they are called, not when they are
        // set here. Captions and widths therefore have to be set before liste() builds the
        // columns.
        brow->FOnSetHeaderFooter = [this] {
            brow->SetHeaderFooter(kopfzeile, QString(), TCol2key{}, TbrFormat{}, felder);
        };
        brow->FOnBrowColWidthsEx = [this](int spalte, const QString&) {
            return spaltenBreite ? spaltenBreite(spalte) : brow->brzBreite() * 16;
        };
        // Loads the row's QSO afresh from its reference and hands its text over in code page 1252.
        // A record that can't be loaded gives an empty row.
        brow->FOnBuildRow = [this](RowRec& RR) {
            RR.Row = zeilen->reloadRef(RR.Ref) ? toCp1252(zeile(*zeilen)) : QByteArray();
        };
        ASSERT_TRUE(brow->InitBrowser(1, qso.get(), 6, nullptr, false, TKeyStr{}, TKeyStr{}, true, nullptr, false,
                                      false, true, false));
        brow->InitAnsichtDirekt({ebrLayoutLang, ebrLayoutKurz}, ebrLayoutLang);
        if (ansicht != ebrLayoutLang)
            brow->ChangebrLayout(ansicht, 0, 0, false); // as the view menu switches
        // Makes sure the switch took effect, as a test of the short view would prove nothing if
        // the list were still in the detail view.
        ASSERT_EQ(brow->brLayout, ansicht);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host));
        // Created after the list because Init takes the list as it is now. Rows marked later call
        // for another Init. The title given here is the one printed at the head of the page.
        zd = std::make_unique<ModeVonBis>(*werte);
        zd->Init(brow, nullptr, qso.get(), QStringLiteral("Contest-Liste"));
        zd->FrageName = QStringLiteral("Mode");
        zd->VBTyp = eVonBisString;
    }

    // Walks the log in call order and returns the reference of the first QSO with this call, or 0
    // if there is none. The walk moves the table zeilen.
    qint64 refVon(const QString& call)
    {
        for (bool da = zeilen->Erste(6, eDBLimitCache); da; da = zeilen->Naechste(false, true))
            if (zeilen->clCALL() == call)
                return zeilen->getWorkRefNr();
        return 0;
    }

    // The calls printed on a page, in print order.
    QStringList gedruckteCalls(int seite = 1)
    {
        // Relies on the fixture's calls starting with QA. With a from-value of QA4 the range line
        // holds the word "QA4-", which the hyphen check drops. An unreadable PDF gives an empty
        // list, the same as a page without rows.
        QStringList r;
        for (const PdfWort& w : pdfWoerter(pdf, seite))
            if (w.text.startsWith(QStringLiteral("QA")) && w.text != QStringLiteral("QA1QRP/P")
                && !w.text.endsWith(QLatin1Char('-'))) // not the own call or the range line
                r << w.text;
        return r;
    }

    // Changes the shared layout settings in place, past the const of the getter. The value stays
    // for dialogs opened afterwards, so it is set before the dialog is opened.
    static void schrift(int groesse) { const_cast<ToSetupLayout*>(oSetups->getLayout())->FontSize = groesse; }
    static QString bild(const QString& name)
    {
        return testsupport::fensterBilderOrdner(QStringLiteral("results")) + u'/' + name;
    }

    std::unique_ptr<TdbContest> zeilen;
    std::unique_ptr<TdbContest> werte;
    std::unique_ptr<ModeVonBis> zd;
    QWidget* host = nullptr;
    ThpBrow* brow = nullptr;
    QString pdf;
    // The captions are separated by semicolons and have to stand in the order of the cells that
    // zeile delivers.
    QString kopfzeile = QStringLiteral("Call;Band;Mode;Name");
    QString felder = QStringLiteral("Call:Call;Band:Bandcode;Mode:Mode");
    // Builds the four cells of a row, for example "QA2ABC; e; CW; Hans". A replacement has to keep
    // the semicolon between cells.
    std::function<QString(TdbContest&)> zeile = [](TdbContest& q) {
        return q.clCALL() + QStringLiteral("; ") + QChar(q.clBandcode()) + QStringLiteral("; ") + q.clMode()
               + QStringLiteral("; ") + q.clName();
    };
    // Width of a screen column by its index; left empty, the list uses 16 times its character
    // width.
    std::function<int(int)> spaltenBreite;
};

TEST_F(ListeDruckTest, OnlyTheDetailViewPrints)
{
    liste(ebrLayoutKurz);
    ASSERT_FALSE(HasFatalFailure());
    // Refused before anything is printed: one message, a false result and no file.
    EXPECT_FALSE(oToolsListeDruckFkt->DruckeListe(*zd, {}, false));
    ASSERT_EQ(antworten->anfragen.size(), 1u);
    EXPECT_EQ(antworten->anfragen[0].ueberschrift, QString::fromUtf8("Druck nur in der Detailansicht möglich"));
    EXPECT_TRUE(antworten->anfragen[0].text.contains(QStringLiteral("\"Details\"")));
    EXPECT_FALSE(QFile::exists(pdf));

    // In the detail view without a printer or file: the operator is told.
    brow->ChangebrLayout(ebrLayoutLang, 0, 0, false);
    oPrintSS->setAusgabeDatei(QString());
    EXPECT_FALSE(oToolsListeDruckFkt->DruckeListe(*zd, {}, false));
    // The recorded messages add up over the test, so the second refusal is entry 1. The size is
    // asserted first because the access below would otherwise run past the end.
    ASSERT_EQ(antworten->anfragen.size(), 2u);
    EXPECT_EQ(antworten->anfragen[1].ueberschrift, QStringLiteral("Der Druck konnte nicht gestartet werden."));
    // A printout that failed to start must not leave the printer object in the printing state.
    EXPECT_FALSE(oPrintSS->IsPrinting());
}

TEST_F(ListeDruckTest, WholeListWithHeadCaptionsAndProgress)
{
    liste();
    ASSERT_FALSE(HasFatalFailure());
    // Records the step code and text of each progress call. The bool reference is left untouched,
    // so the printout runs to its end.
    std::vector<std::pair<int, QString>> schritte;
    EXPECT_TRUE(oToolsListeDruckFkt->DruckeListe(
        *zd, [&](int s, const QString& t, bool&) { schritte.emplace_back(s, t); }, true));
    // The last call checks that a letter outside ASCII survives the way through code page 1252
    // into the PDF.
    EXPECT_EQ(gedruckteCalls(), (QStringList{QStringLiteral("QA2ABC"), QStringLiteral("QA3DEFGH/P"),
                                             QStringLiteral("QA4X"), QString::fromUtf8("QA5ØZ")}));
    const QString text = testhilfe::pdfSeitenText(pdf, 1);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Contest-Liste\\s+\\(QA1QRP/P\\)")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Seite :1")));
    // The captions stand over their cells, a line above the first row.
    const auto woerter = pdfWoerter(pdf, 1);
    const PdfWort* titel = finde(woerter, QStringLiteral("Mode"));
    const PdfWort* zelle = finde(woerter, QStringLiteral("USB"));
    ASSERT_TRUE(titel && zelle);
    EXPECT_NEAR(titel->x, zelle->x, 0.5);
    EXPECT_LT(titel->y, finde(woerter, QStringLiteral("QA2ABC"))->y);
    // Progress: the start, one row about to print per QSO, the end.
    ASSERT_EQ(schritte.size(), 6u);
    EXPECT_EQ(schritte.front().first, 0);
    // Code 2 announces a row about to print and carries its text just as the list built it. With
    // code 0 at the start and code 3 at the end, four QSOs make 1 + 4 + 1 = 6 calls.
    EXPECT_EQ(schritte[1], std::make_pair(2, QStringLiteral("QA2ABC; e; CW; Hans")));
    EXPECT_EQ(schritte.back().first, 3);
    // A vertical line closes the last column: dark pixels right of the
    // names on a row's line, where no text stands.
    const QImage seite = testhilfe::pdfSeitenBild(pdf, 1, 150);
    ASSERT_FALSE(seite.isNull());
    const PdfWort* hans = finde(woerter, QStringLiteral("Hans"));
    ASSERT_TRUE(hans);
    // Converts PDF points to pixels of the 150 dpi picture. The 4 points added to the top of the
    // word bring the scan line down into the row's text height.
    const int y = int((hans->y + 4) * 150 / 72);
    bool linie = false;
    // Scans from 60 to 200 points right of the start of the name, which is about 125 to 416
    // pixels. One pixel darker than grey 160 counts as the line.
    for (int x = int((hans->x + 60) * 150 / 72); x < int((hans->x + 200) * 150 / 72) && x < seite.width(); ++x)
        linie = linie || qGray(seite.pixel(x, y)) < 160;
    EXPECT_TRUE(linie);
}

TEST_F(ListeDruckTest, ToValueStopsOrSkips)
{
    // In call order the modes run CW, USB, FT4, SSB: USB lies beyond "FT4".
    struct Fall {
        bool bisAbbruch;
        QStringList calls;
    };
    // CW and FT4 are not above "FT4", USB and SSB are. Without the stop the walk passes over USB
    // and still reaches QA4X with FT4; with it the walk ends at USB, so QA4X is lost although its
    // mode fits.
    const Fall faelle[] = {{false, {QStringLiteral("QA2ABC"), QStringLiteral("QA4X")}},
                           {true, {QStringLiteral("QA2ABC")}}};
    liste();
    ASSERT_FALSE(HasFatalFailure());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bisAbbruch);
        QFile::remove(pdf);
        zd->BisAbbruch = f.bisAbbruch;
        // Ties a font size to each case, so that the two runs also yield the pictures at 9 and 12
        // points.
        const int groesse = f.bisAbbruch ? 12 : 9;
        schrift(groesse);
        // Has to exist before DoListeDruck, which blocks until its window closes; the function
        // given here acts while that window is open. The cast to a reference throws if a different
        // window appears.
        ModalTreiber treiber([groesse](ThpForm& tf) {
            auto& form = dynamic_cast<TToolsListeDruckForm&>(tf);
            EXPECT_TRUE(form.grab().save(bild(QStringLiteral("listedruck_bereich_%1.png").arg(groesse))));
            EXPECT_EQ(form.ldruckbereich->text(), QStringLiteral("Auswahlbereich : Mode"));
            EXPECT_FALSE(form.eVon->isHidden());
            EXPECT_TRUE(form.dvon->isHidden());
            EXPECT_TRUE(form.lalle->isHidden());
            EXPECT_EQ(form.focusWidget(), form.eVon);
            // The second run shows the to-value of the first.
            if (form.eBis->text().isEmpty()) {
                QTest::mouseClick(form.eBis, Qt::LeftButton);
                // Typed in small letters on purpose: the field has to turn them into capitals, as
                // the comparison with the stored modes needs.
                QTest::keyClicks(form.eBis, QStringLiteral("ft4"));
            }
            EXPECT_EQ(form.eBis->text(), QStringLiteral("FT4"));
            QTest::keyClick(form.btnDrucken, Qt::Key_Return);
        });
        EXPECT_TRUE(oToolsFkt->DoListeDruck(1, zd.get()));
        EXPECT_EQ(treiber.laeufe, 1);
        // The dialog writes its input back into zd, which is how the second run finds the to-value
        // already filled in.
        EXPECT_EQ(zd->BStr, QStringLiteral("FT4"));
        EXPECT_EQ(gedruckteCalls(), f.calls);
        EXPECT_TRUE(testhilfe::pdfSeitenText(pdf, 1).contains(
            QRegularExpression(QStringLiteral("Auswahlbereich : Mode\\s+-FT4"))));
    }
}

TEST_F(ListeDruckTest, FromValueJumpsInTheListsKey)
{
    liste();
    ASSERT_FALSE(HasFatalFailure());
    // The jump looks up the from-value in the list's key, so the value compared has to be the
    // call, by which the list is sorted.
    zd->wert = [](TdbContest& q) { return q.clCALL(); };
    zd->VStr = QStringLiteral("QA4");
    std::vector<int> schritte;
    const auto zaehle = [&](int s, const QString&, bool&) { schritte.push_back(s); };
    // Without the jump the rows before the from-value are read and skipped.
    EXPECT_TRUE(oToolsListeDruckFkt->DruckeListe(*zd, zaehle, false));
    EXPECT_EQ(gedruckteCalls(), (QStringList{QStringLiteral("QA4X"), QString::fromUtf8("QA5ØZ")}));
    // Code 1 reports a row read and skipped. Before "QA4" these are QA2ABC and QA3DEFGH/P, hence
    // 2; with the jump there are none.
    EXPECT_EQ(std::count(schritte.begin(), schritte.end(), 1), 2);
    // With it the walk starts at the from-value.
    QFile::remove(pdf);
    schritte.clear();
    zd->VonSprung = true;
    EXPECT_TRUE(oToolsListeDruckFkt->DruckeListe(*zd, zaehle, false));
    EXPECT_EQ(gedruckteCalls(), (QStringList{QStringLiteral("QA4X"), QString::fromUtf8("QA5ØZ")}));
    EXPECT_EQ(std::count(schritte.begin(), schritte.end(), 1), 0);
}

TEST_F(ListeDruckTest, MarkedRowsOnly)
{
    liste();
    ASSERT_FALSE(HasFatalFailure());
    // Marked in reverse order, to show that the printout follows the order of the list and not
    // that of the marking.
    brow->Browinternselect->markiere_FindRef(int(refVon(QStringLiteral("QA4X"))), 1);
    brow->Browinternselect->markiere_FindRef(int(refVon(QStringLiteral("QA2ABC"))), 1);
    // The Init in liste() ran before anything was marked; this second one takes up the marks and
    // sets MitSelect.
    zd->Init(brow, nullptr, qso.get(), QStringLiteral("Contest-Liste"));
    ASSERT_TRUE(zd->MitSelect);
    // Both are switched on so that the checks after the dialog can show that a print of marked
    // rows turns them off again. A range has no meaning there.
    zd->VonSprung = zd->BisAbbruch = true;
    for (const int groesse : {9, 12}) {
        SCOPED_TRACE(groesse);
        schrift(groesse);
        QFile::remove(pdf);
        ModalTreiber treiber([groesse](ThpForm& tf) {
            auto& form = dynamic_cast<TToolsListeDruckForm&>(tf);
            for (QWidget* w : std::initializer_list<QWidget*>{form.eVon, form.eBis, form.dvon, form.dbis, form.lvon,
                                                              form.lbis})
                EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
            EXPECT_FALSE(form.lalle->isHidden());
            EXPECT_EQ(form.lalle->text(), QString::fromUtf8("Druck der selektierten Einträge"));
            EXPECT_TRUE(form.lmeldung->isHidden());
            EXPECT_TRUE(form.grab().save(bild(QStringLiteral("listedruck_%1.png").arg(groesse))));
            QTest::mouseClick(form.btnDrucken, Qt::LeftButton);
        });
        EXPECT_TRUE(oToolsFkt->DoListeDruck(1, zd.get()));
        EXPECT_FALSE(zd->VonSprung);
        EXPECT_FALSE(zd->BisAbbruch);
        EXPECT_EQ(gedruckteCalls(), (QStringList{QStringLiteral("QA2ABC"), QStringLiteral("QA4X")}));
    }
}

TEST_F(ListeDruckTest, AtMost52ColumnsAndZeroWidthsPrint200Wide)
{
    QStringList titel;
    for (int i = 1; i <= 55; ++i)
        titel << QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
    // All of these are set before liste(), which builds the 55 columns from them. The row text "z"
    // has a single cell, as the test looks at the captions alone.
    kopfzeile = titel.join(QLatin1Char(';'));
    felder.clear();
    zeile = [](TdbContest&) { return QStringLiteral("z"); };
    // A small print font, so that 55 columns would fit on the page.
    oPrintSS->DruckFSize = 4;
    spaltenBreite = [](int) { return 22; };
    liste();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(brow->GridColCount(), 55);
    EXPECT_TRUE(oToolsListeDruckFkt->DruckeListe(*zd, {}, false));
    auto woerter = pdfWoerter(pdf, 1);
    // Finding K52 also proves that the page could be read, without which the two missing captions
    // below would mean nothing.
    ASSERT_TRUE(finde(woerter, QStringLiteral("K52")));
    EXPECT_FALSE(finde(woerter, QStringLiteral("K53")));
    EXPECT_FALSE(finde(woerter, QStringLiteral("K55")));
    const double schritt = finde(woerter, QStringLiteral("K02"))->x - finde(woerter, QStringLiteral("K01"))->x;
    // A column of 200 with its gap of 10 takes 210 * 72 / 1200 = 12.6 points at 1200 printer
    // pixels per inch. The limit of 11.6 keeps the narrow columns clearly apart from that width.
    EXPECT_LT(schritt, 210 * 72.0 / 1200 - 1) << "the narrow screen columns print narrow";

    // Every width 0: each column prints 200 printer pixels wide, 10 apart.
    for (int i = 0; i < brow->GridColCount(); ++i)
        brow->GridSetColwidths(i, 0, false, false);
    ASSERT_EQ(brow->GridColWidths(54, false, false), 0);
    QFile::remove(pdf);
    EXPECT_TRUE(oToolsListeDruckFkt->DruckeListe(*zd, {}, false));
    woerter = pdfWoerter(pdf, 1);
    ASSERT_TRUE(finde(woerter, QStringLiteral("K01")) && finde(woerter, QStringLiteral("K05")));
    // From K01 to K05 there are four steps of 12.6 points, 50.4 in all. Measuring over four
    // columns keeps rounding of a single one from mattering.
    EXPECT_NEAR(finde(woerter, QStringLiteral("K05"))->x - finde(woerter, QStringLiteral("K01"))->x,
                4 * 210 * 72.0 / 1200, 0.2);
}

TEST_F(ListeDruckTest, HeadOnEveryPageRangeLineOnTheFirst)
{
    for (int i = 0; i < 90; ++i)
        neuesQSO({.minute = 20, .call = "", .band = 'e', .mode = "CW"});
    // Gives each row a word such as R007 made from its QSO number, which can be counted on the
    // pages even though the added QSOs have no call.
    zeile = [](TdbContest& q) { return QStringLiteral("R%1; e; ").arg(q.clNummer(), 3, 10, QLatin1Char('0')) + q.clMode(); };
    liste();
    ASSERT_FALSE(HasFatalFailure());
    // All modes in the log sort after "A", so this from-value drops no row; it is there to make
    // the range line appear.
    zd->VStr = QStringLiteral("A");
    zd->FrageName = QStringLiteral("Mode");
    EXPECT_TRUE(oToolsListeDruckFkt->DruckeListe(*zd, {}, false));
    const QString s1 = testhilfe::pdfSeitenText(pdf, 1);
    const QString s2 = testhilfe::pdfSeitenText(pdf, 2);
    ASSERT_FALSE(s2.isEmpty()) << "the rows need a second page";
    for (const QString& s : {s1, s2}) {
        EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("Contest-Liste\\s+\\(QA1QRP/P\\)"))));
        EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("Call\\s+Band\\s+Mode\\s+Name"))));
    }
    const QRegularExpression bereich(QStringLiteral("Mode\\s+A-"));
    EXPECT_TRUE(s1.contains(bereich));
    EXPECT_FALSE(s2.contains(bereich));
    EXPECT_TRUE(s2.contains(QStringLiteral("Seite :2")));
    // No row is lost at the page break.
    int zeilenGesamt = 0;
    for (const QString& s : {s1, s2})
        zeilenGesamt += int(s.count(QRegularExpression(QStringLiteral("R\\d{3}"))));
    // Counts the first two pages alone, so it also requires that the 94 rows fit on them.
    EXPECT_EQ(zeilenGesamt, 94) << "the four QSOs of the fixture and the 90 added";
}

TEST_F(ListeDruckTest, CancelStopsAPrintoutUnderWay)
{
    // Enough rows that the cancel comes long before the end. QA9ZZ sorts behind the fixture's
    // calls, so these rows would print last.
    for (int i = 0; i < 40; ++i)
        neuesQSO({.minute = 20, .call = "QA9ZZ", .band = 'e', .mode = "CW"});
    liste();
    ASSERT_FALSE(HasFatalFailure());
    bool offenNachAbbruch = false;
    ModalTreiber treiber([&](ThpForm& tf) {
        auto& form = dynamic_cast<TToolsListeDruckForm&>(tf);
        // The cancel button is pressed while the rows go out: the window
        // stays open until the printout has stopped.
        QTimer::singleShot(0, &form, [&] {
            QTest::mouseClick(form.btnAbbruch, Qt::LeftButton);
            // Noted at this moment because the window is gone once DoListeDruck returns. The print
            // button is disabled and the message visible while rows go out.
            offenNachAbbruch = form.isVisible() && !form.btnDrucken->isEnabled() && !form.lmeldung->isHidden();
        });
        // This click returns only after the printout has stopped. The timer is therefore set
        // before it and fires when the printout lets events through.
        QTest::mouseClick(form.btnDrucken, Qt::LeftButton);
    });
    // A printout that was started and then cancelled still returns true, unlike a dialog closed
    // before printing.
    EXPECT_TRUE(oToolsFkt->DoListeDruck(1, zd.get()));
    EXPECT_TRUE(offenNachAbbruch);
    // Shows that the cancelled file is still a readable PDF, so the small number of calls below
    // can't come from a failed reading.
    EXPECT_TRUE(testhilfe::pdfSeitenText(pdf, 1).contains(QStringLiteral("Contest-Liste")));
    EXPECT_LT(gedruckteCalls().size(), 3);
}

// While the rows go out only the cancel takes input: keys typed into the
// window's fields are dropped, and Esc asks for the cancel.
TEST_F(ListeDruckTest, WhileRowsGoOutOnlyTheCancelTakesInput)
{
    for (int i = 0; i < 40; ++i)
        neuesQSO({.minute = 20, .call = "QA9ZZ", .band = 'e', .mode = "CW"});
    liste();
    ASSERT_FALSE(HasFatalFailure());
    // The start value differs from the field's text, so the comparison fails if the timer never
    // ran.
    QString vorher, waehrend = QStringLiteral("<nie>");
    ModalTreiber treiber([&](ThpForm& tf) {
        auto& form = dynamic_cast<TToolsListeDruckForm&>(tf);
        ASSERT_TRUE(form.eVon->isVisible());
        vorher = form.eVon->text();
        QTimer::singleShot(0, &form, [&] {
            form.eVon->setFocus();
            QTest::keyClicks(form.eVon, QStringLiteral("77"));
            waehrend = form.eVon->text();
            // Sent to the window and not to the field, and it also ends the test's printout;
            // otherwise all the rows would go out.
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        QTest::mouseClick(form.btnDrucken, Qt::LeftButton);
    });
    EXPECT_TRUE(oToolsFkt->DoListeDruck(1, zd.get()));
    EXPECT_EQ(waehrend, vorher);
    EXPECT_LT(gedruckteCalls().size(), 3) << "Esc stopped the printout";
}

TEST_F(ListeDruckTest, DateRangeThroughTheDateFieldsAndBadInput)
{
    neuesQSO({.tag = 14, .call = "QA6NEU", .band = 'e', .mode = "CW"});
    liste();
    ASSERT_FALSE(HasFatalFailure());
    // Set after liste(), which sets the comparison to strings.
    zd->VBTyp = eVonBisDate;
    zd->FrageName = QStringLiteral("Datum");
    ModalTreiber treiber([this](ThpForm& tf) {
        auto& form = dynamic_cast<TToolsListeDruckForm&>(tf);
        EXPECT_TRUE(form.eVon->isHidden());
        EXPECT_FALSE(form.dvon->isHidden());
        EXPECT_FALSE(form.dbis->isHidden());
        form.dvon->setFocus();
        // February has no 31st day. The dialog has to name the error and stay open, so that the
        // same window can then take a correct date.
        QTest::keyClicks(form.dvon, QStringLiteral("31.02.2024"));
        QTest::mouseClick(form.btnDrucken, Qt::LeftButton);
        // The impossible date is named and nothing is printed.
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("Kein gültiges Datum")));
        EXPECT_FALSE(QFile::exists(pdf));
        // Selects the rejected text so that the new date replaces it instead of being added to it.
        form.dvon->selectAll();
        QTest::keyClicks(form.dvon, QStringLiteral("13.03.2024"));
        QTest::mouseClick(form.btnDrucken, Qt::LeftButton);
    });
    EXPECT_TRUE(oToolsFkt->DoListeDruck(1, zd.get()));
    EXPECT_EQ(zd->VDate, ToDates::DMYtoDate(13, 3, 2024));
    // The to-date stays empty and leaves the range open at its end. From the 13th on only the QSO
    // added for the 14th is left.
    EXPECT_EQ(gedruckteCalls(), QStringList{QStringLiteral("QA6NEU")});
}

TEST_F(ListeDruckTest, SettingsButtonPresetsThenCancelPrintsNothing)
{
    liste();
    ASSERT_FALSE(HasFatalFailure());
    // Differs from the preset of 10, so the checks can tell whether the settings button really
    // puts the margins back.
    oPrintSS->DruckLRandmm = 25;
    int druckabfragen = 0;
    ModalTreiber treiber([&](ThpForm& tf) {
        // The driver runs for both windows, as the settings open on top of the list dialog. The
        // cast to a pointer gives null for the other one, which then goes on below.
        if (auto* einst = dynamic_cast<TToolsDruckDialogForm*>(&tf)) {
            ++druckabfragen;
            for (ThpEdit* e : {einst->elinks, einst->erechts, einst->eoben, einst->eunten}) {
                EXPECT_TRUE(e->isEnabled());
                EXPECT_EQ(e->text().trimmed(), QStringLiteral("10"));
            }
            EXPECT_TRUE(einst->btnschrift->isEnabled());
            EXPECT_TRUE(einst->lschrift->text().endsWith(QStringLiteral("  9pt")));
            QTest::mouseClick(einst->btnEndexv4, Qt::LeftButton);
            return;
        }
        auto& form = dynamic_cast<TToolsListeDruckForm&>(tf);
        QTest::mouseClick(form.btnEinstellungen, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_FALSE(oToolsFkt->DoListeDruck(7, zd.get()));
    EXPECT_EQ(druckabfragen, 1);
    // One run for the list dialog and one for the settings window opened from it.
    EXPECT_EQ(treiber.laeufe, 2);
    // The preset made by the settings button stays in force even though the list dialog is then
    // cancelled.
    EXPECT_DOUBLE_EQ(oPrintSS->DruckLRandmm, 10);
    EXPECT_EQ(oPrintSS->DruckFSize, 9);
    EXPECT_FALSE(QFile::exists(pdf));
}

// The rows of a logbook: the value compared is a field of the logbook QSO
// (the date column 1) or, for numbers, the QSO's running record number.
TEST_F(ListeDruckTest, LogbookRowsComparedByTheirField)
{
    // A logbook project of the current layout.
    TdbProject neu(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    neu.Clear();
    neu.setName(QStringLiteral("Logbuch"));
    TLLogbuch ll = neu.getLL_();
    ll.DateiTyp = 9;
    // The logbook record is changed in a local variable and has no effect on the project until
    // setLL puts it back.
    ll.Logbuchprogramm = QStringLiteral("ORVALIS6");
    neu.setLL(ll);
    neu.setLBFelder(oProjecte->XV3LBFelder);
    ASSERT_TRUE(neu.Add(QStringLiteral("test")));
    TdbProject projektTabelle(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(projektTabelle.FindeNr(neu.autore()));
    TdbProject* projekt = &projektTabelle;
    TdbQSO logbuch(projekt, eLbLog, eDBFlushNein, eTreiberSQLite);
    const char* calls[] = {"QB1AA", "QB2BB", "QB3CC", "QB4DD"};
    // The dates run in a different order from the calls, so a date range picks rows that are not
    // neighbours in the list: from the 13th on, the second row falls out and the others stay.
    const char* daten[] = {"14.03.2024", "12.03.2024", "13.03.2024", "15.03.2024"};
    QVector<std::int32_t> nummern;
    for (int i = 0; i < 4; ++i) {
        logbuch.Clear();
        ASSERT_TRUE(logbuch.LbSet(1, QString::fromLatin1(daten[i])));
        ASSERT_TRUE(logbuch.LbSet(2, QString::fromLatin1(calls[i])));
        ASSERT_TRUE(logbuch.Add(eDBAddStd, false));
        // Keeps the record numbers given on storing, as the second case takes its limits from
        // them.
        nummern << logbuch.getAutore();
    }
    TdbQSO zeilenLog(projekt, eLbLog, eDBFlushNein, eTreiberSQLite);
    // The list goes before the tables it shows.
    struct ListeWeg {
        // Refers to the fixture's own pointer. Locals are destroyed in reverse order, so this runs
        // before the tables above go, also when an assertion leaves the test early. Setting the
        // pointer to null keeps TearDown from deleting the window twice.
        QWidget*& h;
        ~ListeWeg()
        {
            delete h;
            h = nullptr;
        }
    } listeWeg{host};
    host = new QWidget;
    host->resize(520, 300);
    brow = new ThpBrow(host);
    brow->setGeometry(0, 0, 520, 300);
    const int callKey = logbuch.Schluessel2key(eKCall);
    ASSERT_GT(callKey, 0);
    brow->FOnSortList2Key = [callKey](int, TKeyStr&, TKeyStr&) { return callKey; };
    brow->FOnSetHeaderFooter = [this] {
        brow->SetHeaderFooter(QStringLiteral("Flagge;Datum;Call"), QString(), TCol2key{}, TbrFormat{}, QString());
    };
    // Reads from a table separate from the one the list walks, and captures that local by
    // reference, so the list must not outlive the test body.
    brow->FOnBuildRow = [&](RowRec& RR) {
        RR.Row = zeilenLog.reloadRef(RR.Ref)
                     ? toCp1252(QStringLiteral("F; ") + zeilenLog.LbGet(1) + QStringLiteral("; ") + zeilenLog.LbGet(2))
                     : QByteArray();
    };
    ASSERT_TRUE(brow->InitBrowser(1, &logbuch, std::uint16_t(callKey), nullptr, false, TKeyStr{}, TKeyStr{}, true,
                                  nullptr, false, false, true, false));
    brow->InitAnsichtDirekt({ebrLayoutLang}, ebrLayoutLang);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));

    struct Fall {
        const char* name;
        // Number of the logbook field compared, here 1 for the date, the same number LbSet and
        // LbGet take. The case with record numbers doesn't compare this field.
        int spalte;
        enumVonBis typ;
        std::function<void(TZDVonBis&)> grenzen;
        QStringList calls;
    };
    const Fall faelle[] = {
        {"date from 13.03.2024", 1, eVonBisDate, [](TZDVonBis& z) { z.VDate = ToDates::DMYtoDate(13, 3, 2024); },
         {QStringLiteral("QB1AA"), QStringLiteral("QB3CC"), QStringLiteral("QB4DD")}},
        {"record numbers of the second and third QSO", 1, eVonBisLong,
         [&](TZDVonBis& z) {
             // Both limits belong to the range: the numbers of the second and third QSO print just
             // QB2BB and QB3CC.
             z.Vlong = nummern[1];
             z.BLong = nummern[2];
         },
         {QStringLiteral("QB2BB"), QStringLiteral("QB3CC")}},
    };
    // Both settings must print the same calls: leaving out the flag column must not shift the
    // field that is compared.
    for (const bool flaggen : {false, true}) {
        ToSetupAnimation a = oSetups->getAnimation();
        a.Flaggenlist = flaggen;
        oSetups->setAnimation(a);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + (flaggen ? " with flags" : ""));
            QFile::remove(pdf);
            // The plain base class, without the overrides of ModeVonBis, so here it has to read
            // the values from the logbook by itself. Init therefore gets the project in place of
            // the contest table.
            TZDVonBis z;
            z.Init(brow, projekt, nullptr, QStringLiteral("Logbuch"));
            z.PVBConst = f.spalte;
            z.VBTyp = f.typ;
            f.grenzen(z);
            EXPECT_TRUE(oToolsListeDruckFkt->DruckeListe(z, {}, false));
            QStringList gedruckt;
            for (const PdfWort& w : pdfWoerter(pdf, 1))
                if (w.text.startsWith(QStringLiteral("QB")))
                    gedruckt << w.text;
            EXPECT_EQ(gedruckt, f.calls);
            // With flags in lists the first column (the flag) is left out.
            const auto woerter = pdfWoerter(pdf, 1);
            EXPECT_EQ(finde(woerter, QStringLiteral("Flagge")) != nullptr, !flaggen);
            EXPECT_TRUE(finde(woerter, QStringLiteral("Datum")));
        }
    }
}

} // namespace
} // namespace melvok::resultstest
