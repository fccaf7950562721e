// The EDI REG1TEST file: a two-band VHF log written through the export job
// into one file per band, compared with the files written by hand and held
// to the REG1TEST rules; the records and the counts; the participant dialog
// driven with keys and mouse.
#include "formate_fixture.h"
#include "pruefer.h"

#include "results/edi.h"
#include "results/uhfteilnehmer.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

#include "bilder_ordner.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/kleinectrls.h"

namespace melvok::formatetest {
namespace {

// Replaces the participant dialog with a lambda, so that exports run without a window. The tests
// set aendern and dialogOk to play the user and read gezeigt to see what was offered. ukwLog
// builds the log, and kopfZeilen asks ediKopf for the header alone, without the export job.
class EdiTest : public FormateTest {
protected:
    void SetUp() override
    {
        FormateTest::SetUp();
        // The lambda reads aendern and dialogOk when it is called, so a test may change them
        // between two exports. The values are copied into gezeigt before aendern touches them:
        // gezeigt holds what the export offered, not what the user made of it.
        installUhfTeilnehmerDialog([this](TUhfTeilnehmerWerte& w) {
            gezeigt.push_back(w);
            if (aendern)
                aendern(w);
            return dialogOk;
        });
    }
    void TearDown() override
    {
        // The replacement captures this fixture, so it must not outlive it; the real dialog goes
        // back in before the base class tears down.
        installUhfTeilnehmerDialog([](TUhfTeilnehmerWerte& w) { return ZeigeUhfTeilnehmer(w); });
        FormateTest::TearDown();
    }

    // Three contacts: QA1QRP and DL9ZZ on band 'k' on 12 March, then DL9ZZ again on band 'l' the
    // next morning. The distances 215, 120 and 120 add up to 455, which the tests rely on. mehr
    // runs after the defaults are set, so it can override any of them. Returns the number of the
    // new log.
    std::int32_t ukwLog(const std::function<void(TContestKopf&)>& mehr = {})
    {
        rec.Druckcaption = "UKW-Testcontest";
        TestQSO a = qso(QStringLiteral("QA1QRP"), tag(2024, 3, 12), uhrzeit(14, 5), 'k', QStringLiteral("CW"),
                        QStringLiteral("599001"), QStringLiteral("599012"), 215);
        a.loc = QStringLiteral("JN58AA");
        a.km = 215;
        a.dxcc = QStringLiteral("QA");
        TestQSO b = qso(QStringLiteral("DL9ZZ"), tag(2024, 3, 12), uhrzeit(15, 0), 'k', QStringLiteral("SSB"),
                        QStringLiteral("59 002"), QStringLiteral("59 012/B14"), 120);
        b.loc = QStringLiteral("JO50AB");
        b.km = 120;
        b.dxcc = QStringLiteral("DL");
        b.dok = QStringLiteral("B14");
        // A copy of b keeps call, locator, distance and DOK. The same B14 therefore turns up on
        // two bands, which the exchange count depends on.
        TestQSO c = b;
        c.band = 'l';
        c.mode = QStringLiteral("USB");
        c.datum = tag(2024, 3, 13);
        c.zeit = uhrzeit(9, 30);
        c.rsts = QStringLiteral("59 001");
        c.rstr = QStringLiteral("59 003");
        return neuesLog('K',
                        [&](TContestKopf& k) {
                            k.Call = "QA1QRP/P";
                            k.TRX = "IC-9700";
                            k.stdBandauto_ukwmultityp = 2;
                            k.wagKopf1[0] = 3;
                            k.wagKopf2[0] = 455;
                            if (mehr)
                                mehr(k);
                        },
                        {a, b, c});
    }
    // Band 0 stands for the whole log. mitDok is written by ediKopf and handed back to the caller.
    QStringList kopfZeilen(std::int32_t nr, char16_t band, bool& mitDok)
    {
        TdbContest q(eContestQSO, nr, eTreiberSQLite);
        SammelZeilen z;
        TErgebnisSummen s;
        // The total is handed in, not added up here: 215 + 120 + 120 from ukwLog. It stays 455
        // even when a single band is asked for, so a band's own points can't be checked through
        // this helper.
        s.pktges = 455;
        ediKopf(z, s, rec, *kopf, q, band, TEdiVorgaben{}, mitDok);
        return z.zeilen;
    }

    std::vector<TUhfTeilnehmerWerte> gezeigt;
    std::function<void(TUhfTeilnehmerWerte&)> aendern;
    bool dialogOk = true;
};

TEST_F(EdiTest, TwoBandLogWritesOneFilePerBandAsWrittenByHand)
{
    ukwLog();
    lauf(eDruckContest_EDI, ordner + QStringLiteral("log.EDI"));
    // The chosen name only serves as a pattern: the band goes in before the extension, and no file
    // with the bare name may be left behind.
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("log.EDI")));
    bool nurCrLf = false;
    // nurCrLf starts out false, so the check below passes only if dateiZeilen really found CR LF
    // line ends.
    const QStringList zwei = dateiZeilen(ordner + QStringLiteral("log 145 MHz.EDI"), &nurCrLf);
    EXPECT_TRUE(nurCrLf);
    vergleiche(zwei, erwartet(QStringLiteral("edi/ukw_2m.edi")));
    pruefeEDI(zwei);
    const QStringList siebzig = dateiZeilen(ordner + QStringLiteral("log 435 MHz.EDI"));
    vergleiche(siebzig, erwartet(QStringLiteral("edi/ukw_70cm.edi")));
    pruefeEDI(siebzig);
    // Each band's file claims its own QSOs and points: the sum of its lines.
    for (const QStringList& datei : {zwei, siebzig}) {
        std::int64_t summe = 0;
        int zeilen = 0;
        QString cqsop, cqsos;
        bool inQSOs = false;
        // Records begin after the [QSORecords line, which itself is not counted because its branch
        // only sets the flag. Every later line counts as a contact, so a blank or closing line
        // there would upset the count.
        for (const QString& z : datei) {
            if (z.startsWith(QStringLiteral("CQSOP=")))
                cqsop = z.mid(6);
            else if (z.startsWith(QStringLiteral("CQSOs=")))
                cqsos = z.mid(6).section(QLatin1Char(';'), 0, 0);
            else if (z.startsWith(QStringLiteral("[QSORecords")))
                inQSOs = true;
            else if (inQSOs) {
                // Field 10, counted from 0, holds the points: 120 in
                // "240312;1500;DL9ZZ;1;59;002;59;012;B14;JO50AB;120;;;;".
                summe += z.section(QLatin1Char(';'), 10, 10).toLongLong();
                ++zeilen;
            }
        }
        EXPECT_EQ(cqsop, QString::number(summe));
        EXPECT_EQ(cqsos, QString::number(zeilen));
    }
    // One dialog for the export, however many bands.
    ASSERT_EQ(gezeigt.size(), 1u);
    // The dialog is offered the first band, although the export covers two.
    EXPECT_EQ(gezeigt[0].pband, QStringLiteral("145 MHz"));
    EXPECT_EQ(gezeigt[0].caption, QStringLiteral("Melvok Contest"));
    // The remembered values of the last export.
    EXPECT_EQ(dateiZeilen(ediTempDatei()), (QStringList{QStringLiteral("DARC"), QStringLiteral("B14"),
                                                        QStringLiteral("qa1qrp@example.org"), QString(), QString(),
                                                        QString()}));
    // The done message names both files.
    ASSERT_FALSE(antworten->anfragen.empty());
    // The comma and blank in the search text show that another name follows the first one.
    EXPECT_TRUE(antworten->anfragen.back().text.contains(QStringLiteral("log 145 MHz.EDI, ")))
        << antworten->anfragen.back().text.toStdString();
}

// The remembered values cannot be written: told once, the export is whole.
TEST_F(EdiTest, RememberedValuesThatCannotBeWrittenAreToldOnce)
{
    ukwLog();
    ASSERT_TRUE(QDir().mkpath(ediTempDatei())); // a folder where the file belongs
    // Drops whatever was asked while the log was set up, so that only messages of the export are
    // counted.
    antworten->anfragen.clear();
    lauf(eDruckContest_EDI, ordner + QStringLiteral("log.EDI"));
    int fehler = 0;
    for (const TDialogAnfrage& a : antworten->anfragen)
        if (a.art == QStringLiteral("hpFehler")) {
            ++fehler;
            EXPECT_TRUE(a.text.contains(QStringLiteral("editemp.txt"))) << a.text.toStdString();
            // The file system's reason below the file's name.
            EXPECT_TRUE(a.text.contains(QStringLiteral("\r\n\r\n"))) << a.text.toStdString();
        }
    EXPECT_EQ(fehler, 1);
    vergleiche(dateiZeilen(ordner + QStringLiteral("log 145 MHz.EDI")), erwartet(QStringLiteral("edi/ukw_2m.edi")));
    // The folder would stop later exports from writing their values, so it has to go again.
    QDir(ediTempDatei()).removeRecursively();
}

TEST_F(EdiTest, ReceivedExchangeOnlyWithTheDokFlag)
{
    const std::int32_t nr = ukwLog();
    TdbContest q(eContestQSO, nr, eTreiberSQLite);
    // Erste stands on the QA1QRP contact, which has no DOK; Naechste moves on to DL9ZZ, whose
    // received exchange "59 012/B14" has one.
    ASSERT_TRUE(q.Erste(1, eDBLimitCache));
    ASSERT_TRUE(q.Naechste(false, true));
    EXPECT_EQ(ediZeile(rec, *kopf, q, true), QStringLiteral("240312;1500;DL9ZZ;1;59;002;59;012;B14;JO50AB;120;;;;"));
    // Without the flag the field stays empty but keeps its semicolon, so locator and points don't
    // move.
    EXPECT_EQ(ediZeile(rec, *kopf, q, false), QStringLiteral("240312;1500;DL9ZZ;1;59;002;59;012;;JO50AB;120;;;;"));
}

TEST_F(EdiTest, WholeLogCountsOneDokOnTwoBandsAsTwoExchanges)
{
    const std::int32_t nr = ukwLog();
    bool mitDok = true;
    const QStringList z = kopfZeilen(nr, 0, mitDok);
    EXPECT_FALSE(mitDok) << "only a generic VHF log takes the check box";
    // B14 was worked on 'k' and on 'l' and counts once per band, hence 2 and not 1.
    EXPECT_TRUE(z.contains(QStringLiteral("CExcs=2;0;1")));
    EXPECT_TRUE(z.contains(QStringLiteral("CQSOs=3;1")));
    // The range comes from the contacts here: the band 'l' one on 13 March sets the end.
    EXPECT_TRUE(z.contains(QStringLiteral("TDate=20240312;20240313")));
    EXPECT_TRUE(z.contains(QStringLiteral("[QSORecords;3]")));
}

TEST_F(EdiTest, HeaderDatesCallAndTheGenericVhfLog)
{
    std::int32_t nr = ukwLog([](TContestKopf& k) {
        k.Call = "QA/QA1QRP";
        k.DatumVon = ToDates::DMYtoDate(11, 3, 2024);
        k.DatumBis = ToDates::DMYtoDate(12, 3, 2024);
    });
    bool mitDok = false;
    QStringList z = kopfZeilen(nr, 'k', mitDok);
    EXPECT_TRUE(z.contains(QStringLiteral("RCall=QA/QA1QRP")));
    // No contact was made on 11 March, so this start can only come from the contest header's own
    // dates.
    EXPECT_TRUE(z.contains(QStringLiteral("TDate=20240311;20240312")));

    // A generic VHF log takes the DOK flag from the dialog and multiplies
    // its own points by the exchanges.
    nr = ukwLog([](TContestKopf& k) {
        k.typ = '0';
        k.Name = "Aktivitaet";
        k.HoeheGrund = 12;
        k.HoeheNN = 340;
    });
    aendern = [](TUhfTeilnehmerWerte& w) { w.checkDOK = true; };
    z = kopfZeilen(nr, 0, mitDok);
    EXPECT_TRUE(mitDok);
    EXPECT_TRUE(z.contains(QStringLiteral("TName=Aktivitaet")));
    EXPECT_TRUE(z.contains(QStringLiteral("CQSOP=455")));
    // 455 points times 2 exchanges, B14 on each of two bands.
    EXPECT_TRUE(z.contains(QStringLiteral("CToSc=910")));
    EXPECT_TRUE(z.contains(QStringLiteral("SAntH=12;340")));
    // The farthest contact: 215 km against 120.
    EXPECT_TRUE(z.contains(QStringLiteral("CODXC=QA1QRP;JN58AA;215")));

    // Closed without OK: the flag stays off, the header is still written.
    dialogOk = false;
    // aendern still ticks the box and mitDok is still true from the call before. Only the missing
    // OK can turn it off.
    z = kopfZeilen(nr, 0, mitDok);
    EXPECT_FALSE(mitDok);
    EXPECT_EQ(z.first(), QStringLiteral("[REG1TEST;1]"));
    EXPECT_TRUE(z.last().startsWith(QStringLiteral("[QSORecords;")));
}

// The participant's locator is the log's own, in capitals; a header that
// keeps none writes the station's (JN58AA).
TEST_F(EdiTest, LocatorLineIsTheLogsOwnLocator)
{
    const std::pair<const char*, const char*> faelle[] = {{"jo50ab", "JO50AB"}, {"", "JN58AA"}};
    for (const auto& [kopfLoc, erwartet] : faelle) {
        SCOPED_TRACE(kopfLoc);
        // The init capture is needed because kopfLoc is a structured binding, which lambdas can't
        // capture by name before C++20.
        const std::int32_t nr = ukwLog([loc = kopfLoc](TContestKopf& k) { k.MLOC = loc; });
        bool mitDok = false;
        const QStringList z = kopfZeilen(nr, 'k', mitDok);
        EXPECT_TRUE(z.contains(QStringLiteral("PWWLo=") + QString::fromLatin1(erwartet))) << z.join('\n').toStdString();
    }
}

TEST_F(EdiTest, ModeNumbers)
{
    EXPECT_EQ(ediModeNummer(QStringLiteral("SSB")), 1);
    // Only the plain name SSB gives 1; the sideband name USB gives 0.
    EXPECT_EQ(ediModeNummer(QStringLiteral("USB")), 0);
    EXPECT_EQ(ediModeNummer(QStringLiteral("CW")), 2);
    EXPECT_EQ(ediModeNummer(QStringLiteral("FM")), 6);
    EXPECT_EQ(ediModeNummer(QStringLiteral("FT8")), 7);
    EXPECT_EQ(ediModeNummer(QStringLiteral("ATV")), 9);
}

// The dialog itself: filled, typed into, closed with OK; pictures at 9 and
// 12 points.
TEST_F(EdiTest, ParticipantDialogTakesKeysAndMouse)
{
    for (int groesse : {9, 12}) {
        SCOPED_TRACE(groesse);
        // Changes the font size in a copy of the current layout, so its other settings stay. It
        // has to be set before the dialog is built further down.
        ToSetupLayout lay = *oSetups->getLayout();
        lay.FontSize = groesse;
        oSetups->setLayout(lay);
        TUhfTeilnehmerWerte w;
        w.caption = QStringLiteral("Melvok Contest");
        w.pcall = QStringLiteral("QA1QRP");
        w.psectItems = uhfSektionen();
        w.pband = QStringLiteral("145 MHz");
        w.checkDOKCaption = QString::fromUtf8("evtl. eingetragenen DOK in Datei übernehmen (wenn in Ausschreibung verlangt)");
        w.rremarks = QStringLiteral("IC-9700, 10 Element Yagi");
        // The driver must exist before ZeigeUhfTeilnehmer is called, since that call doesn't
        // return until the dialog is closed. The steps run inside it, and laeufe confirms
        // afterwards that they ran exactly once.
        ModalTreiber treiber([&](ThpForm& f) {
            auto& d = dynamic_cast<Tuhfteilnehmer&>(f);
            EXPECT_TRUE(d.grab().save(testsupport::fensterBilderOrdner(QStringLiteral("results"))
                                      + QStringLiteral("/uhfteilnehmer_%1.png").arg(groesse)));
            // Every control lies inside the window.
            for (QWidget* c : d.findChildren<QWidget*>()) {
                if (c->isHidden() || !c->parentWidget())
                    continue;
                // Controls may sit inside panels, so their position is converted to the dialog's
                // coordinates before it is compared with the window.
                const QRect r(c->mapTo(&d, QPoint(0, 0)), c->size());
                EXPECT_TRUE(d.rect().contains(r)) << c->objectName().toStdString();
            }
            d.ploc->setFocus();
            QTest::keyClicks(d.ploc, QStringLiteral("JN58AA"));
            QTest::keyClick(d.ploc, Qt::Key_Tab);
            // Typed into whatever has the focus after Tab; the check of padr1 below thus also
            // holds the tab order from ploc to the address.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hauptstr. 1"));
            d.psect->setFocus();
            QTest::keyClick(d.psect, Qt::Key_Down);
            // Clicks near the left edge, where the box is drawn. The default is the middle of the
            // control, which can miss the box and its caption when the control is wider than both.
            QTest::mouseClick(d.CheckBoxDOK, Qt::LeftButton, {}, QPoint(8, d.CheckBoxDOK->height() / 2));
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        EXPECT_TRUE(ZeigeUhfTeilnehmer(w));
        EXPECT_EQ(treiber.laeufe, 1);
        EXPECT_EQ(w.ploc, QStringLiteral("JN58AA"));
        EXPECT_EQ(w.padr1, QStringLiteral("Hauptstr. 1"));
        EXPECT_EQ(w.psect, QStringLiteral("MULTI"));
        EXPECT_EQ(w.pband, QStringLiteral("145 MHz"));
        EXPECT_TRUE(w.checkDOK);
        EXPECT_EQ(w.rremarks, QStringLiteral("IC-9700, 10 Element Yagi"));
    }
    // Escape closes it without OK; the values still come back.
    TUhfTeilnehmerWerte w;
    // w is left at its defaults, so the dialog also has to open with nothing filled in.
    ModalTreiber treiber([](ThpForm& f) { QTest::keyClick(&f, Qt::Key_Escape); });
    EXPECT_FALSE(ZeigeUhfTeilnehmer(w));
}

} // namespace
} // namespace melvok::formatetest
