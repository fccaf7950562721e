// The program start and the main window: the exit code when the data layer
// does not start, the layout rules as geometry, the keys and commands driven
// as an operator does, the close test, the list's own delete, and pictures.
#include "shell_fixture.h"

#include "formstest.h"
#include "shell/contestbrow.h"
#include "shell/contestbrowctrl.h"
#include "shell/hilfe.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/winskal.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>

namespace melvok::shelltest {
namespace {

struct GrosserDesktop : TWinskalQtUmgebung {
    int DesktopWidth() const override { return 1920; }
    int DesktopHeight() const override { return 1080; }
};

class BrowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // No message window ever opens unasked: the notice of a first log
        // is answered where a test does not script its own answers.
        stumm = std::make_unique<SkriptAntworten>();
        // A desktop wide enough for the window's design size.
        delete oWinskal;
        oWinskal = new ToWinskal(std::make_shared<GrosserDesktop>());
        einPraefix();
        lay().FontSize = 9;
        installEinrichtungsLauf([this](char16_t, std::uint8_t w, bool ende, std::int64_t&, std::uint8_t&) {
            laeufe.push_back(int(w) + (ende ? 10 : 0));
            return false;
        });
        installContestLogFabrik([this](std::uint8_t) {
            ++logFenster;
            return std::unique_ptr<IContestLogStd>();
        });
    }
    std::unique_ptr<TContestBrow> fenster(int breite = 1205, int hoehe = 699)
    {
        auto f = std::make_unique<TContestBrow>(nullptr);
        f->setMinimumSize(0, 0);
        setzeClientGroesse(f.get(), breite, hoehe);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        QApplication::processEvents();
        return f;
    }
    static void taste(TContestBrow& f, Qt::Key k)
    {
        f.activateWindow();
        f.setFocus();
        QTest::keyClick(&f, k);
    }
    void TearDown() override
    {
        stumm.reset();
        ShellTest::TearDown();
    }
    std::unique_ptr<SkriptAntworten> stumm;
    std::vector<int> laeufe; // wie, plus 10 for the summary after the contest
    int logFenster = 0;
};

TEST_F(BrowTest, DataLayerThatDoesNotStartEndsWithCodeOneBeforeAnyWindow)
{
    const auto start = oDBFkt->engineStart;
    oDBFkt->engineStart = [] { return false; };
    bool schleife = false;
    EXPECT_EQ(ProgrammLauf([&](TContestBrow&) {
                  schleife = true;
                  return 0;
              }),
              1);
    EXPECT_FALSE(schleife);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<TContestBrow*>(w), nullptr);
    oDBFkt->engineStart = start;

    // Started: the main window runs, is the scaling reference, and ends.
    QString titel;
    EXPECT_EQ(ProgrammLauf([&](TContestBrow& f) {
                  EXPECT_EQ(hauptSkalForm(), &f);
                  EXPECT_EQ(ContestBrow, &f);
                  titel = f.windowTitle();
                  return 0;
              }),
              0);
    EXPECT_FALSE(titel.isEmpty());
    EXPECT_EQ(hauptSkalForm(), nullptr);
}

TEST_F(BrowTest, ComponentsAndClientSize)
{
    auto f = std::make_unique<TContestBrow>(nullptr);
    EXPECT_EQ(f->size(), QSize(1205, 699));
    EXPECT_EQ(f->minimumSize(), QSize(800, 600));
    const QStringList namen = {QStringLiteral("pFormContestBrow"), QStringLiteral("Image2"),
                               QStringLiteral("imglinks_"),       QStringLiteral("imgtitelsseparat")};
    for (int i = 0; i < namen.size(); ++i)
        EXPECT_EQ(f->components().at(std::size_t(i))->objectName(), namen[i]);
    EXPECT_EQ(f->Brow->parentWidget(), f->panelContest);
    EXPECT_EQ(f->Brow->property("Align").toInt(), int(alClient));
    EXPECT_TRUE(f->btnKopiexv4->isHidden());
    EXPECT_TRUE(f->PanelDXOben->isHidden());
    EXPECT_FALSE(f->btnweitereProgs->isHidden());
    EXPECT_EQ(f->btnAendernXv4->text(), QStringLiteral("&Starten"));
    EXPECT_EQ(f->MenueBeenden->text(), QStringLiteral("    Beenden"));
    EXPECT_EQ(tag(f->MenueBeenden), 800);
    EXPECT_EQ(tag(f->lCopyright), 98);
}

TEST_F(BrowTest, LayoutPlacesPictureAndFrameByTheWindowWidth)
{
    struct Fall {
        int breite;
        int bildLinks;
        int rahmenLinks;
        int rahmenBreite;
    };
    // The hidden picture keeps its design width of 100.
    // A narrow window puts the picture at 32 and shrinks it to keep 20 free
    // before the frame (100 * (142 - 32 - 20) / 100 = 90).
    const Fall faelle[] = {{1205, 100, 230, 915}, {901, 100, 230, 611}, {850, 32, 142, 678}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.breite);
        auto f = fenster(fall.breite, 699);
        EXPECT_EQ(f->imglinks_->x(), fall.bildLinks);
        EXPECT_EQ(f->panelContest->x(), fall.rahmenLinks);
        EXPECT_EQ(f->panelContest->width(), fall.rahmenBreite);
        EXPECT_EQ(f->imglinks_->width(), fall.breite > 900 ? 100 : 90);
        // The frame starts under the list caption and leaves 60 below.
        EXPECT_EQ(f->panelContest->geometry().bottom() + 1, 699 - 60);
        // Title centred over the frame.
        EXPECT_NEAR(f->imgtitelsseparat->geometry().center().x(), f->panelContest->geometry().center().x(), 1);
        // The call-file button 5 above the bottom, the others 5 apart.
        EXPECT_EQ(f->btncallupdate->geometry().bottom() + 1, 699 - 5);
        EXPECT_EQ(f->btnprefixupdate->geometry().bottom() + 1 + 5, f->btncallupdate->y());
        EXPECT_EQ(f->btnweitereProgs->geometry().bottom() + 1 + 5, f->btnprefixupdate->y());
        EXPECT_TRUE(f->grab().save(bilderOrdner() + QStringLiteral("/hauptfenster_%1_9.png").arg(fall.breite)));
    }
}

TEST_F(BrowTest, FrameIsNeverNarrowerThanItsButtons)
{
    auto f = fenster(450, 600);
    const int mindest = 10 + f->btnHilfeXv4->width() + f->btnNeuxv4->width() + f->btnAendernXv4->width()
                        + f->btnLoeschenXv4->width() + f->btnendeXv4->width();
    EXPECT_EQ(f->panelContest->width(), mindest);
    EXPECT_EQ(f->panelContest->x(), 450 - mindest - 10);
    for (ThpBitBtn* b : {f->btnHilfeXv4, f->btnNeuxv4, f->btnAendernXv4, f->btnLoeschenXv4, f->btnendeXv4}) {
        const QRect r(b->mapTo(f->panelContest, QPoint(0, 0)), b->size());
        EXPECT_TRUE(f->panelContest->rect().contains(r)) << b->objectName().toStdString();
    }
}

TEST_F(BrowTest, LargerFontKeepsEveryButtonInsideItsRow)
{
    lay().FontSize = 12;
    for (int breite : {1205, 850}) {
        SCOPED_TRACE(breite);
        auto f = fenster(breite, 699);
        for (ThpBitBtn* b : {f->btnHilfeXv4, f->btnNeuxv4, f->btnAendernXv4, f->btnLoeschenXv4, f->btnendeXv4}) {
            const QRect r(b->mapTo(f->panelContest, QPoint(0, 0)), b->size());
            EXPECT_TRUE(f->panelContest->rect().contains(r)) << b->objectName().toStdString();
            EXPECT_GE(b->width(), QFontMetrics(b->font()).horizontalAdvance(b->text().remove(QLatin1Char('&'))));
        }
        EXPECT_TRUE(f->grab().save(bilderOrdner() + QStringLiteral("/hauptfenster_%1_12.png").arg(breite)));
    }
}

TEST_F(BrowTest, EmptyHeaderTableOpensTheSetUpOfANewLogWithTheVersionNotice)
{
    SkriptAntworten antworten;
    auto f = fenster();
    QTRY_COMPARE(laeufe.size(), std::size_t(1));
    EXPECT_EQ(laeufe[0], 0) << "new log";
    ASSERT_FALSE(antworten.anfragen.empty());
    EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpHinweis"));
    EXPECT_EQ(antworten.anfragen[0].ueberschrift, QString::fromUtf8("Versionsprüfung"));
    EXPECT_TRUE(antworten.anfragen[0].text.endsWith(f->windowTitle()));
    // Left without "start": neither log window nor summary.
    QApplication::processEvents();
    EXPECT_EQ(logFenster, 0);
    EXPECT_EQ(laeufe.size(), 1u);
}

TEST_F(BrowTest, EnterAndF10StartTheChosenLogEscAsksBeforeClosing)
{
    neuerKopf(QStringLiteral("Bayern-Ost 2024"));
    SkriptAntworten antworten({mrNo, mrYes});
    auto f = fenster();
    EXPECT_TRUE(laeufe.empty()) << "a log exists: no set-up at the start";
    taste(*f, Qt::Key_Return);
    taste(*f, Qt::Key_F10);
    EXPECT_EQ(laeufe, (std::vector<int>{1, 1})) << "both open the set-up of the chosen log";
    EXPECT_EQ(logFenster, 0) << "left without start";

    taste(*f, Qt::Key_Escape);
    ASSERT_EQ(antworten.anfragen.size(), 1u);
    EXPECT_EQ(antworten.anfragen[0].caption, QStringLiteral("Beenden"));
    EXPECT_EQ(antworten.anfragen[0].text, QStringLiteral("Programm beenden?"));
    EXPECT_TRUE(f->isVisible()) << "No keeps the window";
    taste(*f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible()) << "Yes closes it";
    EXPECT_EQ(f->ContestBrowCtrl, nullptr);
}

TEST_F(BrowTest, HelpOpensOurWindowAtTheContextsPage)
{
    QStringList seiten;
    ModalTreiber t([&](ThpForm& h) {
        auto& hilfe = dynamic_cast<THilfeFenster&>(h);
        seiten << hilfe.Browser->source().fileName();
        EXPECT_FALSE(hilfe.Browser->toPlainText().trimmed().isEmpty());
        QTest::keyClick(&h, Qt::Key_Escape);
    });
    auto f = fenster();
    taste(*f, Qt::Key_F1);
    QTest::mouseClick(f->btnHilfeXv4, Qt::LeftButton);
    EXPECT_EQ(seiten, (QStringList{QStringLiteral("hauptfenster.html"), QStringLiteral("start.html")}));
    EXPECT_TRUE(geoeffnet.isEmpty());
    // The about label opens the maker's site, through the web service only.
    QTest::mouseClick(f->lCopyright, Qt::LeftButton);
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("https://www.orvalis.de")});
}

TEST_F(BrowTest, HelpFollowsItsOwnPagesAndOpensAddressesOnlyThroughTheWebService)
{
    THilfeFenster h(nullptr, kHilfeKontextStart);
    h.LinkGeklickt(QUrl(QStringLiteral("hauptfenster.html")));
    EXPECT_EQ(h.Browser->source().fileName(), QStringLiteral("hauptfenster.html"));
    h.LinkGeklickt(QUrl(QStringLiteral("https://www.orvalis.de")));
    h.LinkGeklickt(QUrl(QStringLiteral("file:///bin/sh")));
    h.LinkGeklickt(QUrl(QStringLiteral("../../../etc/passwd")));
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("https://www.orvalis.de")});
    EXPECT_EQ(h.Browser->source().fileName(), QStringLiteral("hauptfenster.html"));
    h.resize(640, 560);
    h.show();
    EXPECT_TRUE(h.grab().save(bilderOrdner() + QStringLiteral("/hilfe.png")));
}

TEST_F(BrowTest, CloseIsRefusedDuringAnUpdateAndTheCancelRequestRecorded)
{
    auto f = fenster();
    f->InAbgleich = true;
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Abgleichabbruchangefordert);
    EXPECT_NE(f->ContestBrowCtrl, nullptr) << "the data layer stays";
    f->InAbgleich = false;
    QTest::mouseClick(f->btnendeXv4, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->ContestBrowCtrl, nullptr);
}

TEST_F(BrowTest, EscDuringAnUpdateAsksNothingAndRequestsTheStop)
{
    auto f = fenster();
    SkriptAntworten antworten;
    f->SetzeInAbgleich(true);
    EXPECT_FALSE(f->AbbruchAngefordert());
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(antworten.anfragen.empty()) << "no end question under a running update";
    EXPECT_TRUE(f->AbbruchAngefordert());
    EXPECT_TRUE(f->isVisible());
    // The next run starts without the old request; the buttons show its captions.
    f->SetzeInAbgleich(false);
    f->SetzeInAbgleich(true);
    EXPECT_FALSE(f->AbbruchAngefordert());
    f->SetzeKnopfCaption(TUpdateKnopf::Prefix, QStringLiteral("lade ..."));
    EXPECT_EQ(f->btnprefixupdate->text(), QStringLiteral("lade ..."));
    EXPECT_TRUE(f->btnprefixupdate->isEnabled());
    EXPECT_TRUE(f->btncallupdate->isEnabled());
    f->SetzeInAbgleich(false);
}

TEST_F(BrowTest, ListsOwnDeleteAsksTwiceAndDeletesTheWholeLog)
{
    const qint64 ref = neuerKopf(QStringLiteral("Weg damit"));
    auto f = fenster();
    ASSERT_EQ(f->ContestBrowCtrl->aktuelleRef(), ref);
    TContestKopf kopf{};
    oModulContestFkt->aktdbContestKopf->getRecKopf(kopf);
    const int nr = kopf.Nummer;
    {
        TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
        zus.Clear();
        zus.neuRecContestKopfZus.Nummer = nr;
        ASSERT_TRUE(zus.Add(eDBAddStd));
        TdbContest qso(eContestQSOVar, nr, eTreiberSQLite);
        qso.Clear();
        qso.setclCALL(QStringLiteral("DL1AA"));
        ASSERT_TRUE(qso.Add(eDBAddStd));
    }
    {
        SkriptAntworten nein({mrYes, mrNo});
        EXPECT_FALSE(f->BrowBefore_Loesch());
        ASSERT_EQ(nein.anfragen.size(), 2u);
        EXPECT_EQ(nein.anfragen[0].text, QString::fromUtf8("Logbuch löschen:Weg damit ?"));
        EXPECT_EQ(nein.anfragen[1].text,
                  QString::fromUtf8("Komplettes Logbuch unwiederbringlich löschen:Weg damit ?"));
        EXPECT_EQ(nein.anfragen[1].ueberschrift, QStringLiteral("Sicherheitsabfrage"));
        EXPECT_TRUE(TdbContest(eContestKopf, 0, eTreiberSQLite).FindeNr(nr));
    }
    SkriptAntworten ja({mrYes, mrYes});
    EXPECT_FALSE(f->BrowBefore_Loesch()) << "the list itself deletes nothing";
    EXPECT_FALSE(TdbContest(eContestKopf, 0, eTreiberSQLite).FindeNr(nr));
    EXPECT_FALSE(TdbContest(eContestKopfZus, 0, eTreiberSQLite).FindeNr(nr));
    EXPECT_EQ(TdbContest(eContestQSOVar, nr, eTreiberSQLite).UsedRecs(), 0);
    EXPECT_EQ(f->ContestBrowCtrl->aktuelleRef(), 0);
}

} // namespace
} // namespace melvok::shelltest
