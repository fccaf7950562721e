// The QSO editor: the entry row read into the QSO buffer (call, time,
// reports, DOK and locator checks), the prepared next QSO (serials, sent
// exchange, preset serial), the buffer shown back, the field handlers, and
// the contest frequency segments.
#include "../contlog_fixture.h"

#include "refdata/baender.h"

#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace melvok::contlogtest {
namespace {

TEST(EingabeCall, NormalisesAsTheOperatorTypesIt)
{
    struct Fall {
        const char* ein;
        const char* aus;
    };
    const Fall faelle[] = {
        {"QA1QRP-P", "QA1QRP/P"}, {"QA1QRP P", "QA1QRP/P"}, {"QA1QRP/ P", "QA1QRP/P"},
        {"QA1QRP#", "QA1QRP/p"},  {"QA1#RP", "QA1#RP"},     {"QA1QRP", "QA1QRP"},
        {"QA1QRP\t", "QA1QRP"},   {"", ""},                 {"QA1 QRP P", "QA1/QRPP"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(normalisiereEingabeCall(QString::fromLatin1(f.ein)), QString::fromLatin1(f.aus)) << f.ein;
}

TEST_F(ContLogTest, EditorReadsCallTimeAndReportsFromTheRow)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(char16_t(3)));
    TContestLogStd& f = oeffne();
    struct Fall {
        const char* name;
        const char* mode;
        const char* call;
        const char* zeit;
        const char* rst;
        const char* erwartetCall;
        std::int32_t erwarteteZeit;
        const char* erwartetRST;
    };
    const Fall faelle[] = {
        {"portable with minus", "CW", "qa1qrp-p", "12:34", "5", "QA1QRP/P", 45240, "5  "},
        {"hash at the end", "CW", "qa1qrp#", "12:34:56", "57", "QA1QRP/p", 45296, "579"},
        {"phone loses the tone", "SSB", "QA1QRP/ P", "00:00", "599", "QA1QRP/P", 0, "59 "},
        {"hash inside stays", "CW", "QA1#RP", "23:59", "599", "QA1#RP", 86340, "599"},
        {"CW keeps a tone typed after a blank", "CW", "QA1QRP", "12:34", "5 7", "QA1QRP", 45240, "5 7"},
        {"CW with nothing typed", "CW", "QA1QRP", "12:34", "", "QA1QRP", 45240, "   "},
        {"phone report without a tone", "FM", "QA1QRP", "12:34", "59", "QA1QRP", 45240, "59 "},
        {"phone report with a blank typed", "AM", "QA1QRP", "12:34", "57 ", "QA1QRP", 45240, "57 "},
        {"phone report loses a tone after a blank", "PR", "QA1QRP", "12:34", "5 9", "QA1QRP", 45240, "5  "},
        {"other modes keep the tone", "RTTY", "QA1QRP", "12:34", "57", "QA1QRP", 45240, "57 "},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        f.sitzung().dbcontestQSO()->setclMode(QString::fromLatin1(fall.mode));
        // Set as a paste would: a typed "#" completes the call at once.
        f.eCall->setText(QString::fromLatin1(fall.call).toUpper());
        f.ezeitT->setText(QString::fromLatin1(fall.zeit));
        f.eRSTr1->setText(QString::fromLatin1(fall.rst));
        f.EditorInQSO();
        EXPECT_EQ(f.sitzung().dbcontestQSO()->clCALL(), QString::fromLatin1(fall.erwartetCall));
        EXPECT_EQ(f.sitzung().dbcontestQSO()->clZeit(), fall.erwarteteZeit);
        EXPECT_EQ(f.sitzung().dbcontestQSO()->clRSTr().left(3), QString::fromLatin1(fall.erwartetRST));
        EXPECT_EQ(f.eRSTr1->text(), QString::fromLatin1(fall.rst)) << "the read leaves the field's text alone";
    }
}

// A field showing zeros slashed is read as its value; any other field's
// text, a slashed zero typed into it included, is read as it stands.
TEST_F(ContLogTest, EditorReadsSlashedZerosBackOnlyWhereTheFieldShowsThem)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(char16_t(3)));
    TContestLogStd& f = oeffne();
    TdbContest& q = *f.sitzung().dbcontestQSO();
    q.setclMode(QStringLiteral("CW"));
    for (const bool mitNull : {true, false}) {
        SCOPED_TRACE(mitNull ? "slashed zeros" : "plain");
        f.eCall->MitNull = mitNull;
        f.eRSTr1->MitNull = mitNull;
        f.eCall->setText(QString::fromUtf8("QA\u00d8XY"));
        f.eRSTr1->setText(QString::fromUtf8("5\u00d8"));
        f.EditorInQSO();
        EXPECT_EQ(q.clCALL(), mitNull ? QStringLiteral("QA0XY") : QString::fromUtf8("QA\u00d8XY"));
        EXPECT_EQ(q.clRSTr().left(3), mitNull ? QStringLiteral("509") : QString::fromUtf8("5\u00d89"));
    }
    f.eCall->MitNull = false;
    f.eRSTr1->MitNull = false;
}

TEST_F(ContLogTest, EditorShowsAndReadsBackTheExchangeParts)
{
    // DTC: sent serial and DOK, received serial and DOK.
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'D'));
    TContestLogStd& f = oeffne();
    TdbContest& q = *f.sitzung().dbcontestQSO();
    q.setclRSTr(QStringLiteral("599012/X01"));
    q.setclCALL(QStringLiteral("QA1QRP"));
    f.QSOinEditor();
    EXPECT_EQ(f.eCall->text(), QStringLiteral("QA1QRP"));
    EXPECT_EQ(text(f.eRSTr1), QStringLiteral("599"));
    EXPECT_EQ(text(f.eRSTr2), QStringLiteral("012"));
    EXPECT_EQ(text(f.eRSTr3), QStringLiteral("X01"));
    EXPECT_EQ(f.lRSTr2_->text(), QStringLiteral("012/X01"));
    f.eRSTr2->setText(QStringLiteral("013"));
    f.EditorInQSO();
    EXPECT_EQ(q.clRSTr(), QStringLiteral("599013/X01"));
}

// Inside a run the editor leaves out a field's write while the row's texts
// and the buffer's entry stand as its last read left them. The buffer must
// hold, after every read, what a read of every field gives, also when
// others changed the buffer, the row or the call look-up's values between
// two reads.
TEST_F(ContLogTest, ARunsReadOfTheRowGivesTheBufferAReadOfEveryFieldGives)
{
    // DTC with variable records: received serial and DOK.
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'D', 0, [](TContestKopf& k) { k.QSOStruktur = 1; }));
    TContestLogStd& f = oeffne();
    f.aktiv = false;
    TdbContest& q = *f.sitzung().dbcontestQSO();
    ASSERT_EQ(q.GetTyp(), eContestQSOVar);
    using Schritt = std::function<void()>;
    const std::vector<std::pair<const char*, Schritt>> schritte = {
        {"the row filled",
         [&] {
             f.eCall->setText(QStringLiteral("DL1XYZ"));
             f.ezeitT->setText(QStringLiteral("12:34"));
             f.eFreq->setText(QStringLiteral("14,025"));
             f.eRSTr1->setText(QStringLiteral("579"));
             f.eRSTr2->setText(QStringLiteral("012"));
             f.eRSTr3->setText(QStringLiteral("U12"));
         }},
        {"nothing changed", [] {}},
        {"the buffer's fields changed by others",
         [&] {
             q.setclCALL(QStringLiteral("QA9XX"));
             q.setclfreq(7.0);
             q.setclZeit(0);
             q.setclDatum(20000101);
             q.setclRSTr(QStringLiteral("339"));
             q.setclName(QStringLiteral("OTTO"));
         }},
        {"the buffer cleared", [&] { q.Clear(); }},
        {"the buffer's mode changed", [&] { q.setclMode(QStringLiteral("SSB")); }},
        {"the buffer's mode changed to CW", [&] { q.setclMode(QStringLiteral("CW")); }},
        {"the buffer's mode back to phone", [&] { q.setclMode(QStringLiteral("SSB")); }},
        {"the call look-up found a name and QTH",
         [&] {
             f.wagCallname = QStringLiteral("HANS");
             f.wagCallQTH = QStringLiteral("BONN");
         }},
        {"the row's frequency and exchange changed",
         [&] {
             f.eFreq->setText(QStringLiteral("7,012"));
             f.eRSTr2->setText(QStringLiteral("013"));
         }},
        // Same length, one byte apart: only the entry's bytes tell it.
        {"the buffer's QTH changed in one letter", [&] { q.setclQTH(QString::fromUtf8("B\u00d6NN")); }},
        {"a name typed",
         [&] {
             f.eName->show();
             f.eName->setEnabled(true);
             f.enamemanuell = true;
             f.eName->setText(QStringLiteral("Karl"));
         }},
        {"a field emptied in the buffer", [&] { q.setclQTH(QString()); }},
        {"nothing changed after a write", [] {}},
        {"the call changed", [&] { f.eCall->setText(QStringLiteral("DL2ABC")); }},
        {"an entry changed and changed back by others",
         [&] {
             const QString vorher = q.clCALL();
             q.setclCALL(QStringLiteral("QA9XX"));
             q.setclCALL(vorher);
         }},
        {"another entry of the buffer written by others", [&] { q.setclDOK(QStringLiteral("B01"), 'B'); }},
        {"the time changed alone", [&] { f.ezeitT->setText(QStringLiteral("12:35")); }},
        {"the buffer's date changed alone", [&] { q.setclDatum(20240101); }},
        // The block keeps its length: only its bytes tell the change.
        {"the buffer's call changed to one as long", [&] { q.setclCALL(QStringLiteral("DL9ABC")); }},
        {"the buffer's time changed to one as long", [&] { q.setclZeit(q.clZeit() + 60); }},
    };
    struct Stand {
        QByteArray bild;
        QString name, qth;
        bool operator==(const Stand&) const = default;
    };
    // The fields' own change handlers read the row as well: only the reads
    // of the script count here.
    f.callchangegesperrt = true;
    f.RSTChangeSperre = true;
    auto lauf = [&](bool imLauf) {
        q.Clear();
        for (ThpEdit* e : {f.eCall, f.eCall2, f.eDatumT, f.ezeitT, f.eFreq, f.eRSTs1, f.eRSTs2, f.eRSTs3, f.eRSTs4,
                           f.eRSTr1, f.eRSTr2, f.eRSTr3, f.eRSTr4, f.eName, f.eQTH})
            e->clear();
        f.eDatumT->setText(QStringLiteral("14.06.2025"));
        f.eRSTs1->setText(QStringLiteral("599"));
        f.eRSTs2->setText(QStringLiteral("001"));
        f.wagCallname.clear();
        f.wagCallQTH.clear();
        f.enamemanuell = false;
        f.eName->hide();
        f.sitzung().editorLeseMerk = {};
        f.sitzung().importSaetzeLaufen(imLauf);
        std::vector<Stand> staende;
        for (const auto& [name, schritt] : schritte) {
            schritt();
            f.EditorInQSO();
            staende.push_back({q.qsoBild(), f.wagCallname, f.wagCallQTH});
        }
        f.sitzung().importSaetzeLaufen(false);
        return staende;
    };
    const std::vector<Stand> jedesFeld = lauf(false);
    const std::vector<Stand> imLauf = lauf(true);
    ASSERT_EQ(imLauf.size(), schritte.size());
    for (std::size_t i = 0; i < schritte.size(); ++i) {
        SCOPED_TRACE(schritte[i].first);
        EXPECT_EQ(imLauf[i].bild.toHex().toStdString(), jedesFeld[i].bild.toHex().toStdString());
        EXPECT_EQ(imLauf[i].name, jedesFeld[i].name);
        EXPECT_EQ(imLauf[i].qth, jedesFeld[i].qth);
    }
    // The reads stored what the row held at the end.
    EXPECT_EQ(q.clCALL(), QStringLiteral("DL2ABC"));
    EXPECT_EQ(q.clZeit(), 12 * 3600 + 35 * 60);
    EXPECT_EQ(q.clDatum(), std::int32_t(ToDates::DateStringToDate(QStringLiteral("14.06.2025"), PicDatum)));
    EXPECT_EQ(q.clName().toUpper(), QStringLiteral("KARL"));
    EXPECT_EQ(f.wagCallname, q.clName());
    EXPECT_EQ(q.clQTH(), QStringLiteral("BONN"));
    EXPECT_EQ(q.clRSTr().left(6), QStringLiteral("57 013")) << "a phone report has no tone";
    f.callchangegesperrt = false;
    f.RSTChangeSperre = false;
}

// The editor reads the row on every key: it never warns (a message would
// take the operator's next keys). The youth DOK form is named when its
// field is left.
TEST_F(ContLogTest, GermanDokJ12IsNamedWhenItsFieldIsLeftNotOnTheRead)
{
    // WAG: received field 2 is the DOK.
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    TContestLogStd& f = oeffne();
    // Leaving a field runs the whole-QSO test, which warns of the same
    // fault; this test looks at the entry row's own warning only.
    f.aktiv = false;
    SkriptAntworten antworten;
    auto dokFehler = [&] {
        return std::count_if(antworten.anfragen.begin(), antworten.anfragen.end(), [](const TDialogAnfrage& a) {
            return a.text == QStringLiteral("Fehler bei DOK-Angabe");
        });
    };
    f.eCall->setText(QStringLiteral("DL1XYZ"));
    f.eRSTr2->setText(QStringLiteral("J12"));
    f.activateWindow();
    f.eRSTr2->setFocus();
    f.EditorInQSO();
    EXPECT_EQ(dokFehler(), 0) << "no message on the read";
    EXPECT_TRUE(f.sitzung().dbcontestQSO()->clDOK().trimmed().isEmpty());
    f.eCallExit(f.eRSTr2);
    EXPECT_EQ(dokFehler(), 1);
    EXPECT_TRUE(f.sitzung().dbcontestQSO()->clDOK().trimmed().isEmpty());

    // A good DOK is stored with its district, and leaving it says nothing.
    f.eRSTr2->setText(QStringLiteral("U12"));
    f.EditorInQSO();
    f.eCallExit(f.eRSTr2);
    EXPECT_EQ(f.sitzung().dbcontestQSO()->clDOK().trimmed(), QStringLiteral("U12"));
    EXPECT_EQ(f.sitzung().dbcontestQSO()->clDistrikt(), 'U');
    EXPECT_EQ(dokFehler(), 1);
}

TEST_F(ContLogTest, LocatorIsStoredWithItsDistanceAndABadOneIsNamedWhenLeft)
{
    // Nordic Activity: received field 2 is a six-character locator.
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'N'));
    TContestLogStd& f = oeffne();
    // Leaving a field runs the whole-QSO test, which warns of the same
    // fault; this test looks at the entry row's own warning only.
    f.aktiv = false;
    SkriptAntworten antworten;
    auto zaehle = [&] {
        return std::count_if(antworten.anfragen.begin(), antworten.anfragen.end(), [](const TDialogAnfrage& a) {
            return a.text == QStringLiteral("Fehler bei Locator-Angabe");
        });
    };
    f.eCall->setText(QStringLiteral("QA1QRP"));
    f.eRSTr2->setText(QStringLiteral("JN58"));
    f.EditorInQSO();
    EXPECT_EQ(f.sitzung().dbcontestQSO()->clLOC().left(4), QStringLiteral("JN58"));
    EXPECT_GT(f.sitzung().dbcontestQSO()->clkm(), 0);
    // Accepted but too short: nothing changes, and leaving it is no fault.
    f.eRSTr2->setText(QStringLiteral("JN5"));
    f.EditorInQSO();
    f.eCallExit(f.eRSTr2);
    EXPECT_EQ(f.sitzung().dbcontestQSO()->clLOC().left(4), QStringLiteral("JN58"));
    EXPECT_EQ(zaehle(), 0);

    // A slip typed key by key into the focused field: the editor reads the
    // field on every key and says nothing; the distance is dropped.
    f.activateWindow();
    f.eRSTr2->setFocus();
    f.eRSTr2->clear();
    QTest::keyClicks(f.eRSTr2, QStringLiteral("XX99"));
    f.EditorInQSO();
    EXPECT_EQ(f.eRSTr2->text(), QStringLiteral("XX99"));
    EXPECT_EQ(zaehle(), 0);
    EXPECT_EQ(f.sitzung().dbcontestQSO()->clkm(), 0);
    // Left, the field names its fault; each leaving with a slip again.
    f.eCallExit(f.eRSTr2);
    EXPECT_EQ(zaehle(), 1);
    f.eRSTr2->clear();
    QTest::keyClicks(f.eRSTr2, QStringLiteral("JN58AB"));
    f.eCallExit(f.eRSTr2);
    EXPECT_EQ(zaehle(), 1);
    f.eRSTr2->clear();
    QTest::keyClicks(f.eRSTr2, QStringLiteral("XX99"));
    f.eCallExit(f.eRSTr2);
    EXPECT_EQ(zaehle(), 2);
}

TEST_F(ContLogTest, EmptyLogPreparesSerialOneAndTheSentExchange)
{
    struct Fall {
        const char* name;
        char16_t typ;
        int modePosition;
        const char* gesendet;
    };
    // Brandenburg-Berlin (sent serial, SSB first, CW second); WAG (DOK
    // exchange, no prescribed text: the serial stands in), CW.
    const Fall faelle[] = {
        {"SSB", u'C', 1, "59 001"},
        {"CW", u'C', 2, "599001"},
        {"no prescribed text", u'W', 1, "599001"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(
            neuesLog(fall.typ, 0, [&](TContestKopf& k) {
                k.stdlastcontestmode_ukwdoksperren = std::uint8_t(fall.modePosition);
            }));
        TContestLogStd& f = oeffne();
        EXPECT_EQ(f.sitzung().aktlfdnummer(), 1);
        EXPECT_EQ(f.sitzung().aktnraufband(), 1);
        EXPECT_EQ(f.sitzung().aktnraufmode(), 1);
        EXPECT_EQ(f.sitzung().dbcontestQSO()->cllfdNummer(), 1);
        EXPECT_EQ(f.sitzung().dbcontestQSO()->clRSTs(), QString::fromLatin1(fall.gesendet));
        EXPECT_EQ(f.sitzung().dbcontestQSO()->clBandcode(), f.aktBand());
        EXPECT_EQ(f.sitzung().dbcontestQSO()->clDatum(), -1);
        EXPECT_EQ(f.eCall->text(), QString());
        EXPECT_EQ(f.focusWidget(), f.eCall);
        fenster.reset();
    }
}

TEST_F(ContLogTest, SerialsFollowTheStoredQsosAndThePresetNextSerial)
{
    // Cologne-Aachen: sent field 2 is the serial on the band.
    std::int32_t nr = 0;
    ASSERT_NO_FATAL_FAILURE(nr = neuesLog(u'K'));
    const char band = char(oModulContestFkt->AktContestRec.BandArray[1]);
    const QString mode = oModulContestFkt->AktContestRec.ModeArray[1].str();
    ASSERT_NO_FATAL_FAILURE(speichereQSO(nr, QStringLiteral("QA1AA"), band, mode, 1, 1, 1));
    ASSERT_NO_FATAL_FAILURE(speichereQSO(nr, QStringLiteral("QA1BB"), band, mode, 2, 2, 2));
    {
        TContestLogStd& f = oeffne();
        EXPECT_EQ(f.sitzung().aktlfdnummer(), 3);
        EXPECT_EQ(f.sitzung().aktnraufband(), 3);
        EXPECT_EQ(f.sitzung().aktnraufmode(), 3);
        EXPECT_TRUE(f.sitzung().dbcontestQSO()->clRSTs().contains(QStringLiteral("003"))) << f.sitzung().dbcontestQSO()->clRSTs().toStdString();
        fenster.reset();
    }
    ToSetupContest c = *oSetups->getContest();
    c.NaechsteLfdNr = 57;
    oSetups->setContest(c);
    TContestLogStd& f = oeffne();
    EXPECT_EQ(f.sitzung().aktnraufband(), 57);
    EXPECT_EQ(f.sitzung().aktlfdnummer(), 3);
    EXPECT_EQ(f.sitzung().dbcontestQSO()->clNrAufBand(), 57);
    EXPECT_TRUE(f.sitzung().dbcontestQSO()->clRSTs().contains(QStringLiteral("057")));
    // It stays until a save clears it.
    f.preeingabe(0, nullptr);
    EXPECT_EQ(f.sitzung().aktnraufband(), 57);
}

// The contest type and the QSL flags come from the header as a copy of it
// gives them, a type byte above 127 included (read as unsigned).
TEST_F(ContLogTest, TypeAndQslFlagsAreTheHeadersBytes)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    TContestLogStd& f = oeffne();
    TdbContest* kopfTab = f.KopfTabelle();
    ASSERT_NE(kopfTab, nullptr);
    struct Fall {
        char typ;
        char qslw;
        char qslr;
    };
    const Fall faelle[] = {{'W', 'J', 'N'}, {'7', 0, 'J'}, {char(0xE4), 'N', 0}, {0, 'n', 'J'}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(int(static_cast<unsigned char>(fall.typ)));
        kopfTab->neuRecContestKopf.typ = fall.typ;
        kopfTab->neuRecContestKopf.kqslw = fall.qslw;
        kopfTab->neuRecContestKopf.kqslr = fall.qslr;
        TContestKopf kopie{};
        kopfTab->getRecKopf(kopie);
        EXPECT_EQ(f.GetTyp(), char16_t(static_cast<unsigned char>(kopie.typ)));
        f.preeingabe(0, nullptr);
        EXPECT_EQ(f.sitzung().dbcontestQSO()->clqsls(), kopie.kqslw);
        EXPECT_EQ(f.sitzung().dbcontestQSO()->clQSLr(), kopie.kqslr);
        EXPECT_EQ(f.aktqsls, kopie.kqslw);
    }
}

// The prepared row's report follows the mode of each preparation, also
// when the mode comes back after another one or after none.
TEST_F(ContLogTest, PreparedReportFollowsEachPreparationsMode)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    TContestLogStd& f = oeffne();
    struct Fall {
        const char* mode;
        const char* bericht;
    };
    const Fall faelle[] = {{"CW", "599"}, {"CW", "599"},  {"SSB", "59 "}, {"FT8", "-01"}, {"", "59 "},
                           {"SSB", "59 "}, {"RTTY", "599"}, {"FM", "59 "}, {"CW", "599"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.mode);
        f.sitzung().setzeBandUndMode(f.aktBand(), hpstring6(QString::fromLatin1(fall.mode)));
        f.preeingabe(0, nullptr);
        EXPECT_EQ(f.sitzung().dbcontestQSO()->clRSTs().left(3), QString::fromLatin1(fall.bericht));
        EXPECT_EQ(f.sitzung().dbcontestQSO()->clRSTr().left(3), QString::fromLatin1(fall.bericht));
    }
}

// The band's name follows each preparation's band, worked out once where no
// trace is written and also for the trace's line where one is.
TEST_F(ContLogTest, PreparedBandNameFollowsTheBandWithAndWithoutTrace)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    TContestLogStd& f = oeffne();
    ASSERT_NE(oBaender, nullptr);
    TSQLMonitorSchreiber monitor;
    monitor.anzeige = true;
    monitor.sichtbar = true;
    struct Fall {
        char band;
        bool trace, imLauf;
    };
    const Fall faelle[] = {{'b', false, false}, {'c', false, true}, {'c', true, true}, {'e', true, false},
                           {'b', false, true},  {'a', true, true},  {'e', false, false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(1, fall.band) + (fall.trace ? " trace" : "") + (fall.imLauf ? " run" : ""));
        oProgrammFkt->setSQLMonitorSchreiber(fall.trace ? &monitor : nullptr);
        monitor.zeilen.clear();
        f.sitzung().setzeBandUndMode(fall.band, f.aktMode());
        f.sitzung().importSaetzeLaufen(fall.imLauf);
        f.preeingabe(0, nullptr);
        f.sitzung().importSaetzeLaufen(false);
        oProgrammFkt->setSQLMonitorSchreiber(nullptr);
        const QString name = oBaender->Code2BandName(QChar(char16_t(fall.band)), false);
        ASSERT_FALSE(name.isEmpty());
        EXPECT_EQ(f.sitzung().wagBand().str(), name);
        EXPECT_EQ(f.sitzung().dbcontestQSO()->clBandcode(), fall.band);
        const QStringList zeilen = monitor.zeilen.filter(QStringLiteral("preeingabe Band1"));
        ASSERT_EQ(zeilen.size(), fall.trace ? 1 : 0);
        if (fall.trace) {
            EXPECT_TRUE(zeilen.front().endsWith(QStringLiteral("Band1 ") + name)) << zeilen.front().toStdString();
        }
    }
}

// Inside a run the preparation leaves an empty multiplier picture alone but
// still takes away one that shows.
TEST_F(ContLogTest, ARunsPreparationEmptiesTheMultiplierPicture)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    TContestLogStd& f = oeffne();
    f.sitzung().importSaetzeLaufen(true);
    for (const bool mitBild : {true, false, true}) {
        SCOPED_TRACE(mitBild);
        if (mitBild) {
            QPixmap bild(4, 4);
            bild.fill(Qt::red);
            f.imgeinmulti->setPixmap(bild);
        }
        f.preeingabe(0, nullptr);
        EXPECT_TRUE(f.imgeinmulti->pixmap().isNull());
        EXPECT_TRUE(f.imgeinmulti->text().isEmpty());
    }
    f.sitzung().importSaetzeLaufen(false);
}

TEST_F(ContLogTest, FrequencyOnAnotherBandShowsTheBandsDefault)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(char16_t(3)));
    TContestLogStd& f = oeffne();
    const char band = f.aktBand();
    f.sitzung().dbcontestQSO()->setclfreq(14.025);
    f.QSOinEditor();
    float gezeigt = 0;
    f.eFreq->GetValueX(gezeigt);
    const QChar code(char16_t(static_cast<unsigned char>(band)));
    EXPECT_EQ(oBaender->Freq2Code(double(gezeigt)), code) << f.eFreq->text().toStdString() << " " << band;
    EXPECT_DOUBLE_EQ(f.sitzung().dbcontestQSO()->clfreq(), 14.025);
}

TEST_F(ContLogTest, FieldHandlers)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    TContestRec& rec = oModulContestFkt->AktContestRec;
    rec.ModeArray[1] = "DIGITAL";
    rec.Digimode = "RTTY";
    TContestLogStd& f = oeffne();

    // The digital mode text sets the mode and the reports.
    f.emode->setText(QStringLiteral("FT8"));
    EXPECT_EQ(f.aktMode().str(), QStringLiteral("FT8"));
    EXPECT_EQ(text(f.eRSTs1).size(), 3);

    // A blank in an exchange field is dropped, except in contest 'i'.
    QChar k(QLatin1Char(' '));
    f.eRSTr3KeyPress(f.eRSTr3, k);
    EXPECT_EQ(k, QChar(0));

    // The frequency colour follows the segments: WAG CW 3.580 MHz is out.
    f.sitzung().setzeBandUndMode(f.aktBand(), hpstring6("CW"));
    f.eFreq->setText(QStringLiteral("3.580"));
    EXPECT_EQ(schriftfarbe(f.eFreq), TColor(0x0000FF));
    f.eFreq->setText(QStringLiteral("3.550"));
    EXPECT_EQ(schriftfarbe(f.eFreq), TColor(0x800000));

    // A click into a report selects it whole.
    f.eRSTr1->setText(QStringLiteral("579"));
    f.activateWindow();
    QTest::mouseClick(f.eRSTr1, Qt::LeftButton);
    EXPECT_EQ(f.eRSTr1->selectedText(), QStringLiteral("579"));
}

TEST(FrequenzSegmente, ContestRulesBandsAndModes)
{
    struct Fall {
        const char* name;
        char16_t typ;
        const char* mode;
        char band;
        float f;
        bool erlaubt;
    };
    const Fall faelle[] = {
        {"W CW 3.550", u'W', "CW", 'b', 3.550f, true},
        {"W CW 3.580", u'W', "CW", 'b', 3.580f, false},
        {"W SSB 28.300", u'W', "SSB", 'f', 28.300f, false},
        {"rule 5 SSB 80 m 3.675", u'U', "SSB", 'b', 3.675f, false},
        {"rule 5 SSB 80 m 3.720", u'U', "SSB", 'b', 3.720f, true},
        {"WAEDC CW at 3.57 falls below the limit", char16_t(3), "CW", 'b', 3.57f, true},
        {"rule 5 CW 40 m", u'U', "CW", 'c', 7.150f, true},
        {"rule 5 CW 20 m 14.070", u'U', "CW", 'e', 14.070f, false},
        {"RTTY anywhere", u'W', "RTTY", 'b', 3.580f, true},
        {"WAEDC CW 7.100", char16_t(3), "CW", 'c', 7.100f, false},
        {"WAEDC SSB 7.080", char16_t(3), "SSB", 'c', 7.080f, true},
        {"u CW 7.020", u'u', "CW", 'c', 7.020f, false},
        {"WPX always", char16_t(5), "CW", 'b', 3.700f, true},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(frequenzImContestBereich(fall.typ, QString::fromLatin1(fall.mode), fall.band, fall.f), fall.erlaubt)
            << fall.name;
}

} // namespace
} // namespace melvok::contlogtest
