// The module object: making a log current, the set-up run and the log
// window through their hooks, the forwarders, and the host answers.
#include "gepackt.h"
#include "shell_fixture.h"

#include "contest/definitions/contestfkt.h"
#include "formstest.h"
#include "gepackt.h"
#include "ui/forms/formbauer.h"

#include <QTest>

namespace melvok::shelltest {
namespace {

// The log window as the module object sees it: a plain window that records
// what it is asked.
class TestLogFenster : public IContestLogStd {
public:
    // The list is held by reference and belongs to the test, so the entries can still be read
    // after the module object has freed the window.
    explicit TestLogFenster(QStringList& protokoll) : p(protokoll)
    {
        fenster.setObjectName(QStringLiteral("TestLog"));
        // This size differs from the 700 x 500 of the calling form, so a match later shows that
        // the bounds were taken over.
        fenster.resize(300, 200);
    }
    // The form is a member of this object and goes with it; the caller gets a pointer it must not
    // delete.
    ThpForm* form() override { return &fenster; }
    void setVonForm(QWidget* v) override { vonForm = v; }
    void preeingabe(std::uint8_t wie, bool vonrechts) override
    {
        p << QStringLiteral("preeingabe %1 %2").arg(wie).arg(vonrechts);
    }
    void browAendernClick(QWidget*) override { p << QStringLiteral("aendern"); }
    void UpdateBrowLogbuch() override { p << QStringLiteral("update"); }
    void LoeschenPrim(QWidget*) override { p << QStringLiteral("loeschen"); }
    // The two flags are logged as 1 or 0, and the four counters are left as the caller passed
    // them.
    void ImportEinQSOADIF(const QString& s, bool mb, bool dz, std::int32_t&, std::int32_t&, std::int32_t&,
                          std::int32_t&) override
    {
        p << QStringLiteral("adif %1 %2 %3").arg(s).arg(mb).arg(dz);
    }
    bool aktiv() const override { return true; }
    // Nothing is counted or stored here. The entry only shows that the call came and at which
    // point in the order.
    bool SpeichereAuswertung() override
    {
        p << QStringLiteral("auswertung");
        return true;
    }

    QStringList& p;
    ThpForm fenster;
    QWidget* vonForm = nullptr;
};

class ModulTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Every window built raises logFenster, so a count of 0 proves that none was made, not
        // even one that was never shown. The factory is set for each test because it captures that
        // test's object.
        installContestLogFabrik([this](std::uint8_t) {
            ++logFenster;
            return std::make_unique<TestLogFenster>(protokoll);
        });
    }
    QStringList protokoll;
    int logFenster = 0;
};

TEST_F(ModulTest, SetAktContestPositionsOrClearsBothTablesAndCopiesTheRecord)
{
    const qint64 ref = neuerKopf(QStringLiteral("Bayern-Ost"));
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(kopf.FindByRef(ref));
    const std::int32_t nr = kopf.neuRecContestKopf.Nummer;
    TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
    ASSERT_TRUE(oContestFkt->TestKopfZus(ref, kopf, zus));

    TContestRec rec{};
    rec.imgtitelcaption = QStringLiteral("Titel eins");
    oModulContestFkt->SetAktContest(nr, rec);
    EXPECT_EQ(oModulContestFkt->aktcontestnr, nr);
    EXPECT_EQ(oModulContestFkt->aktKopfNummer(), nr);
    EXPECT_EQ(oModulContestFkt->aktdbContestKopf->neuRecContestKopf.Name.str(), QStringLiteral("Bayern-Ost"));
    EXPECT_EQ(wert(oModulContestFkt->aktdbContestKopfZus->neuRecContestKopfZus.Nummer), nr);

    // An unknown number clears both tables and still copies the record.
    rec.imgtitelcaption = QStringLiteral("Titel zwei");
    // No header has this number. aktcontestnr still keeps the requested value, while aktKopfNummer
    // answers 0 because no header is loaded.
    oModulContestFkt->SetAktContest(nr + 100, rec);
    EXPECT_EQ(oModulContestFkt->aktcontestnr, nr + 100);
    EXPECT_EQ(oModulContestFkt->aktKopfNummer(), 0);
    EXPECT_TRUE(oModulContestFkt->aktdbContestKopf->neuRecContestKopf.Name.str().isEmpty());
    EXPECT_EQ(wert(oModulContestFkt->aktdbContestKopfZus->neuRecContestKopfZus.Nummer), 0);
    EXPECT_EQ(oModulContestFkt->AktContestRec.imgtitelcaption.str(), QStringLiteral("Titel zwei"));
    const QString n = QString::number(nr + 100);
    // Both traces name the requested number, even though no header was found for it.
    EXPECT_TRUE(traceHat(QStringLiteral("TXVModulContestFkt.SetAktContest in (Nr:") + n + QLatin1Char(')')));
    EXPECT_TRUE(traceHat(QStringLiteral("TXVModulContestFkt.SetAktContest out (Nr:") + n + QLatin1Char(')')));
}

TEST_F(ModulTest, SetUpRunAnswersTheStartedHeaderAndNothingForTypeZero)
{
    int laeufe = 0;
    bool starten = true;
    // ref and live are filled in even when the run answers false, so the checks can show that the
    // module object then drops both. The hook refers to local variables and must be taken out
    // before the test ends.
    installEinrichtungsLauf([&](char16_t typ, std::uint8_t wie, bool ende, std::int64_t& ref, std::uint8_t& live) {
        ++laeufe;
        EXPECT_EQ(typ, u'U');
        EXPECT_EQ(wie, 0);
        EXPECT_FALSE(ende);
        ref = 42;
        live = 3;
        return starten;
    });
    // A value other than the hook's 3, so that an unwanted change of the start mode would show.
    oModulContestFkt->startmitlive = 1;

    // Type '0' has no set-up window: nothing runs, yet both traces are there.
    EXPECT_EQ(oModulContestFkt->ZeigeKonfigurationsfensterConteste(u'0', 0, false), 0);
    EXPECT_EQ(laeufe, 0);
    EXPECT_TRUE(traceHat(QStringLiteral("TXVModulContestFkt.ZeigeKonfigurationsfensterConteste in (wie/Nr:0/0)")));
    EXPECT_TRUE(traceHat(QStringLiteral("TXVModulContestFkt.ZeigeKonfigurationsfensterConteste out (wie/Nr:0/0)")));

    // Left without "start": 0, the start mode stays.
    starten = false;
    EXPECT_EQ(oModulContestFkt->ZeigeKonfigurationsfensterConteste(u'U', 0, false), 0);
    EXPECT_EQ(oModulContestFkt->startmitlive, 1);
    starten = true;
    EXPECT_EQ(oModulContestFkt->ZeigeKonfigurationsfensterConteste(u'U', 0, false), 42);
    EXPECT_EQ(oModulContestFkt->startmitlive, 3);
    // Only the two calls with type 'U' reached the hook.
    EXPECT_EQ(laeufe, 2);

    // Without an installed set-up run no window opens and nothing counts as
    // started.
    installEinrichtungsLauf({});
    EXPECT_EQ(oModulContestFkt->ZeigeKonfigurationsfensterConteste(u'U', 0, false), 0);
}

// A header still marked in work has its totals counted and stored, by a
// log window made for that, before the set-up window shows them; an
// unmarked one is shown as it is.
TEST_F(ModulTest, SetUpRunHasTheTotalsOfALogLeftInWorkCountedFirst)
{
    // The hook writes to the same list as the log window, so one comparison covers both the calls
    // and their order.
    installEinrichtungsLauf([&](char16_t, std::uint8_t, bool, std::int64_t&, std::uint8_t&) {
        protokoll << QStringLiteral("einrichtung");
        return false;
    });
    const qint64 ref = neuerKopf(QStringLiteral("Bayern-Ost"));
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(kopf.FindByRef(ref));
    const std::int32_t nr = kopf.neuRecContestKopf.Nummer;
    TContestRec rec{};
    oModulContestFkt->SetAktContest(nr, rec);
    (void)oModulContestFkt->ZeigeKonfigurationsfensterConteste(u'U', 0, false);
    EXPECT_EQ(protokoll, QStringList{QStringLiteral("einrichtung")});
    EXPECT_EQ(logFenster, 0);

    TContestKopf h{};
    // The whole record is read and written back with one field changed, so the rest of the header
    // stays as stored.
    kopf.getRecKopf(h);
    h._InArbeit = 1;
    kopf.setRec(h);
    ASSERT_TRUE(kopf.Change(eDBChangeStd));
    // The module object has its own header table, so the log is made current again to bring in the
    // flag just stored.
    oModulContestFkt->SetAktContest(nr, rec);
    protokoll.clear();
    (void)oModulContestFkt->ZeigeKonfigurationsfensterConteste(u'U', 0, false);
    // The totals must come first, or the set-up window would show the old figures.
    EXPECT_EQ(protokoll, (QStringList{QStringLiteral("auswertung"), QStringLiteral("einrichtung")}));
    // The count runs over both set-up runs, so the unmarked log did not open a window.
    EXPECT_EQ(logFenster, 1);
    installEinrichtungsLauf({});
}

TEST_F(ModulTest, LogWindowOpensForItsHeaderOnlyAndForwardersReachIt)
{
    // Nothing open: the forwarders do nothing.
    oModulContestFkt->ContestLogStd_browAendernClick(nullptr);
    oModulContestFkt->ContestLogStd_LoeschenPrim(nullptr);
    oModulContestFkt->ImportEinQSOADIF(QStringLiteral("<CALL:4>DL1A<EOR>"));
    EXPECT_TRUE(protokoll.isEmpty());

    TContestRec rec{};
    const qint64 ref0 = neuerKopf(QStringLiteral("UKW"), '0');
    TdbContest k(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(k.FindByRef(ref0));
    // The log window is opened for the current log, so its header has to be made current first.
    oModulContestFkt->SetAktContest(k.neuRecContestKopf.Nummer, rec);
    ThpForm von;
    von.setGeometry(40, 50, 700, 500);
    oModulContestFkt->ZeigeContLog(&von);
    EXPECT_EQ(logFenster, 0) << "type '0' opens no log window";

    const qint64 refU = neuerKopf(QStringLiteral("Bayern-Ost"));
    ASSERT_TRUE(k.FindByRef(refU));
    oModulContestFkt->SetAktContest(k.neuRecContestKopf.Nummer, rec);
    QRect lage;
    bool istLog = false;
    // ZeigeContLog blocks while the window is open, so the driver must exist beforehand and do its
    // work from inside. The forwarders reach a window only during that time.
    ModalTreiber t([&](ThpForm& f) {
        // The geometry is copied now because the window no longer exists once ZeigeContLog
        // returns.
        lage = f.geometry();
        istLog = oModulContestFkt->IstContestLogStd(&f) && oModulContestFkt->ContlogAktiv(&f);
        oModulContestFkt->ContestLogStd_browAendernClick(nullptr);
        oModulContestFkt->ContestLogStd_LoeschenPrim(nullptr);
        oModulContestFkt->ImportEinQSOADIF(QStringLiteral("<CALL:4>DL1A<EOR>"));
        // Closing the window lets ZeigeContLog return.
        f.done(mrOk);
    });
    oModulContestFkt->ZeigeContLog(&von);
    EXPECT_EQ(logFenster, 1);
    EXPECT_TRUE(istLog);
    EXPECT_EQ(lage.size(), von.geometry().size()) << "the log window takes the calling form's bounds";
    // "preeingabe" comes from opening the window. "update" has no call of its own in the test: the
    // module object adds it between the change and the deletion. The import passes only the text,
    // and the module object supplies both flags as 1.
    EXPECT_EQ(protokoll, (QStringList{QStringLiteral("preeingabe 0 0"), QStringLiteral("aendern"),
                                      QStringLiteral("update"), QStringLiteral("loeschen"),
                                      QStringLiteral("adif <CALL:4>DL1A<EOR> 1 1")}));
    EXPECT_EQ(oModulContestFkt->ContestLogStd, nullptr) << "freed when it closed";
    // With no log window open, an ordinary form is not taken for one.
    EXPECT_FALSE(oModulContestFkt->IstContestLogStd(&von));
}

TEST_F(ModulTest, HostAnswers)
{
    EXPECT_EQ(oModulContestFkt->NebenKeywords(), QStringLiteral("\"Kontest\""));
    // The quotation marks belong to the keyword: seven letters and two marks make 9.
    EXPECT_EQ(oModulContestFkt->NebenKeywords().size(), 9);
    EXPECT_TRUE(oModulContestFkt->NebenFunktionen().isEmpty());
    EXPECT_EQ(ModulContestBefehl, QStringLiteral("#Conteste aufrufen"));
    EXPECT_EQ(ModulContestCaptionVorsatz, QString::fromUtf8("Contest öffnen : "));
    EXPECT_FALSE(oModulContestFkt->ContestAktiv());
    // A null form is a permitted question and gets the answer false.
    EXPECT_FALSE(oModulContestFkt->IstContestLogVHF(nullptr));
}

} // namespace
} // namespace melvok::shelltest
