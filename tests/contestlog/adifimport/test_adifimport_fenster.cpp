// The ADIF import through the log window: files written by hand, the run
// as one transaction, the rolling protocol written once, the dialog driven
// through the modal runner with drags and drops, and its pictures.
#include "../log_helfer.h"
#include "../speichern/fenster_speichern_fixture.h"
#include "volle_platte.h"

#include "contestlog/adifimport/adifimportregeln.h"
#include "contestlog/adifimport/contadifimport.h"
#include "contestlog/ergebnishaken.h"
#include "contestlog/speichern/qsospeichern.h"
#include "refdata/baender.h"
#include "refdata/dbcall.h"
#include "refdata/dbprefix.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/fortschritt.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/kleinectrls.h"
#include "ui/controls/sysdialogs.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace melvok::contestlogtest {
namespace {

QString adifDatei(const char* name)
{
    return QStringLiteral(MELVOK_TEST_DATA_DIR) + QStringLiteral("/contestlog/adif/") + QString::fromLatin1(name);
}

class AdifProtokollZeile {
public:
    AdifProtokollZeile()
    {
        installAdifZeile([](bool, const TContestRec&, TdbContest&, TdbContest& q) {
            return QStringLiteral("<CALL:%1>%2 <EOR>").arg(q.clCALL().size()).arg(q.clCALL());
        });
    }
    ~AdifProtokollZeile() { installAdifZeile({}); }
};

class AdifDateiWahl : public ISysDialogAnbieter {
public:
    AdifDateiWahl() { installSysDialogAnbieter(this); }
    ~AdifDateiWahl() override { installSysDialogAnbieter(nullptr); }
    QString name;
    std::vector<TDateiDialogAnfrage> anfragen;
    bool Datei(const TDateiDialogAnfrage& a, QString& n, int& index) override
    {
        anfragen.push_back(a);
        n = name;
        index = 0;
        return !name.isEmpty();
    }
    bool Ordner(const QString&, const QString&, QString&) override { return false; }
    bool Schrift(QWidget*, QFont&, QColor&, bool) override { return false; }
    bool Farbe(QColor&) override { return false; }
    bool Drucker(QPrinter&) override { return false; }
};

class AdifImportTest : public FensterSpeichernTest {
protected:
    std::vector<AdifSatz> saetze(const char* name)
    {
        std::optional<AdifDatei> d = leseAdifDatei(adifDatei(name));
        EXPECT_TRUE(d.has_value()) << name;
        verworfen = d ? d->verworfeneSaetze : -1;
        return d ? d->saetze : std::vector<AdifSatz>{};
    }
    // The contest's modes and dates for the checks.
    void contestModes(std::initializer_list<const char*> modes)
    {
        TContestRec& r = oModulContestFkt->AktContestRec;
        int i = 1;
        for (const char* m : modes)
            r.ModeArray[i++] = m;
        r.ModeArray[i].clear();
    }
    // Two sound records on 20 m, QH1AAA and QH1AAB.
    static std::vector<AdifSatz> zweiSaetze()
    {
        std::vector<AdifSatz> s;
        for (const char* text : {"<CALL:6>QH1AAA <QSO_DATE:8>20261213 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>",
                                 "<CALL:6>QH1AAB <QSO_DATE:8>20261213 <TIME_ON:4>1201 <BAND:3>20M <MODE:2>CW <EOR>"})
            if (const std::optional<AdifSatz> satz = leseAdifSatz(QString::fromLatin1(text)))
                s.push_back(*satz);
        return s;
    }
    int verworfen = 0;
};

TEST_F(AdifImportTest, HandWrittenFileGoesThroughTheRowAndIsStored)
{
    AdifProtokollZeile zeile;
    oeffne('s', false);
    const std::vector<AdifSatz> s = saetze("handgeschrieben.adi");
    ASSERT_EQ(s.size(), 3u) << "the header and the # line are not records; two records on one line are two";
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, false, false, nullptr);
    EXPECT_EQ(z.gelesen, 3);
    EXPECT_EQ(z.gespeichert, 3);
    EXPECT_EQ(anzahlQSOs(), 3);

    auto q = offeneQSOTabelle();
    ASSERT_TRUE(q->FindeCall(QStringLiteral("QA1ABC")));
    EXPECT_EQ(q->clDatum(), ToDates::DateStringToDate(QStringLiteral("13.12.2026"), PicDatum));
    EXPECT_EQ(q->clZeit(), 12 * 3600 + 60) << "TIME_ON with seconds: hours and minutes";
    // The frequency field keeps two decimals, as when typed.
    EXPECT_NEAR(q->clfreq(), 7.025, 0.006);
    EXPECT_EQ(q->clMode(), QStringLiteral("CW"));
    // RST_SENT 59912: report 599, exchange 12 (stored padded as a serial).
    EXPECT_TRUE(q->clRSTs().startsWith(QStringLiteral("599012"))) << q->clRSTs().toStdString();
    EXPECT_EQ(q->clRSTr(), QStringLiteral("599034"));

    ASSERT_TRUE(q->FindeCall(QStringLiteral("QA2DEF")));
    EXPECT_EQ(q->clDatum(), ToDates::DateStringToDate(QStringLiteral("13.12.2026"), PicDatum))
        << "QSO_DATE, not the QSO_DATE_OFF before it";
    EXPECT_NEAR(q->clfreq(), 7.030, 0.006) << "FREQ, not FREQ_RX";
    EXPECT_EQ(q->clMode(), QStringLiteral("SSB"));
    // RST_RCVD 59 with SRX 9 and SRX_STRING 12/A01: SRX is the serial; the
    // text's 12 stands at the serial's place and is named, A01 is the class.
    EXPECT_EQ(q->clRSTr(), QStringLiteral("59 009/A01"));
    EXPECT_TRUE(q->clRSTs().startsWith(QStringLiteral("59 013"))) << "STX 13: " << q->clRSTs().toStdString();

    ASSERT_TRUE(q->FindeCall(QStringLiteral("QA3GHI")));
    EXPECT_EQ(float(q->clfreq()), float(oBaender->BandName2Freq(QStringLiteral("40M"), QStringLiteral("CW"))))
        << "no FREQ: the band's nominal frequency, not the 7.030 of the record before";
    EXPECT_GE(q->clfreq(), 7.0);
    EXPECT_LT(q->clfreq(), 7.3);

    // The rolling protocol holds the three lines, written after the commit.
    QFile f(protokollPfad());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString prot = QString::fromLatin1(f.readAll());
    EXPECT_EQ(prot.count(QStringLiteral("<EOR>")), 3) << prot.toStdString();
    EXPECT_TRUE(antworten->anfragen.empty()) << "no window opens during the run";
}

// A run writes the row's fields without laying their text out; at its end
// every field shows its text again, with the echo and input hints it had.
TEST_F(AdifImportTest, TheRowShowsItsTextAgainAfterARun)
{
    oeffne('s', false);
    const Qt::InputMethodHints callHinweise = Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText;
    fenster->eCall->setInputMethodHints(callHinweise);
    fenster->eName->setEchoMode(QLineEdit::Password);
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(saetze("handgeschrieben.adi"), false, false, nullptr);
    ASSERT_EQ(z.gespeichert, 3);
    EXPECT_EQ(fenster->eCall->inputMethodHints(), callHinweise);
    EXPECT_EQ(fenster->eName->echoMode(), QLineEdit::Password) << "a field's own echo stays";
    int mitText = 0;
    for (QLineEdit* e : fenster->findChildren<QLineEdit*>()) {
        if (e == fenster->eName)
            continue;
        EXPECT_EQ(e->echoMode(), QLineEdit::Normal) << e->objectName().toStdString();
        EXPECT_EQ(e->displayText(), e->text()) << e->objectName().toStdString();
        mitText += e->text().isEmpty() ? 0 : 1;
    }
    EXPECT_GT(mitText, 0) << "the prepared row shows texts";
}

// The call field keeps the focus through a run, and the input method's
// questions to it pass the window's event filter to the field, which answers
// them as itself, with the text the run left, before and after the run.
TEST_F(AdifImportTest, TheFocusedCallFieldAnswersTheInputMethodAroundARun)
{
    oeffne('s', false);
    QTest::keyClicks(fenster->eCall, QStringLiteral("qa9zz"));
    const auto pruefe = [&](const char* wann) {
        SCOPED_TRACE(wann);
        ThpEdit* call = fenster->eCall;
        ASSERT_EQ(QApplication::focusWidget(), call);
        ASSERT_EQ(QGuiApplication::focusObject(), call);
        EXPECT_TRUE(call->testAttribute(Qt::WA_InputMethodEnabled));
        const std::array<Qt::InputMethodQuery, 7> fragen{Qt::ImEnabled,        Qt::ImSurroundingText,
                                                         Qt::ImCursorPosition, Qt::ImAnchorPosition,
                                                         Qt::ImHints,          Qt::ImMaximumTextLength,
                                                         Qt::ImCurrentSelection};
        QInputMethodQueryEvent e(Qt::ImQueryAll);
        ASSERT_TRUE(QCoreApplication::sendEvent(call, &e)) << "the field takes the question";
        for (Qt::InputMethodQuery q : fragen) {
            SCOPED_TRACE(int(q));
            const QVariant erwartet = q == Qt::ImEnabled ? QVariant(true) : call->inputMethodQuery(q);
            EXPECT_TRUE(erwartet.isValid());
            EXPECT_EQ(e.value(q), erwartet);
            EXPECT_EQ(QGuiApplication::inputMethod()->queryFocusObject(q, {}), erwartet);
        }
        EXPECT_EQ(e.value(Qt::ImSurroundingText).toString(), call->text());
    };
    pruefe("before the run");
    const QString vorher = fenster->eCall->text();
    EXPECT_EQ(vorher, QStringLiteral("QA9ZZ"));
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(saetze("handgeschrieben.adi"), false, false, nullptr);
    ASSERT_EQ(z.gespeichert, 3);
    EXPECT_EQ(anzahlQSOs(), 3);
    EXPECT_TRUE(fenster->eCall->text().isEmpty()) << "the row is prepared for the next QSO";
    pruefe("after the run");
    // The operator types on in the field, which the window still watches:
    // Enter walks on from the call as before the run.
    QTest::keyClicks(fenster->eCall, QStringLiteral("qa8yy"));
    EXPECT_EQ(fenster->eCall->text(), QStringLiteral("QA8YY"));
    QTest::keyClick(fenster->eCall, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), fenster->eCall) << "Enter in the call field moves on";
}

TEST_F(AdifImportTest, ModeCheckCountsRefusalsAndTheNextRecordInheritsNothing)
{
    oeffne('s', false);
    contestModes({"CW", "SSB"});
    TAdifImportZaehler z = fenster->ImportiereAdifSaetze(saetze("ohnekopf.adi"), true, false, nullptr);
    EXPECT_EQ(z.gelesen, 3) << "a file without header is read from its first line";
    EXPECT_EQ(z.modefalsch, 2) << "RTTY and FM refused";
    EXPECT_EQ(z.gespeichert, 1);
    EXPECT_TRUE(adifImportMeldung(z).contains(QStringLiteral("2 fehlende oder falsche Modeangaben")));

    // A DIGITAL contest takes RTTY and refuses FM.
    contestModes({"CW", "DIGITAL"});
    z = fenster->ImportiereAdifSaetze(saetze("ohnekopf.adi"), true, false, nullptr);
    EXPECT_EQ(z.modefalsch, 1);
    auto q = offeneQSOTabelle();
    EXPECT_TRUE(q->FindeCall(QStringLiteral("QA4JKL")));
    EXPECT_FALSE(q->FindeCall(QStringLiteral("QA5MNO")));

    // A refused record leaves no name or QTH behind for the next one.
    const std::optional<AdifSatz> mitName = leseAdifSatz(
        QStringLiteral("<CALL:6>QC1AAA <NAME:4>Hans <QTH:4>Ulm <QSO_DATE:8>20261213 <TIME_ON:4>1300 <BAND:3>40M "
                       "<MODE:2>FM <EOR>"));
    ASSERT_TRUE(mitName);
    TAdifImportZaehler zName;
    EXPECT_FALSE(fenster->ImportEinQSOADIF(*mitName, true, false, zName, nullptr));
    EXPECT_EQ(zName.modefalsch + zName.modelang, 1);
    EXPECT_EQ(fenster->eName->text(), QString());
    EXPECT_EQ(fenster->eQTH->text(), QString());
    EXPECT_EQ(fenster->eCall->text(), QString());
}

TEST_F(AdifImportTest, DateCheckRefusesAMinuteBeforeTheStart)
{
    oeffne('s', false);
    TContestRec& r = oModulContestFkt->AktContestRec;
    r.DatumVon = "13.12.2026";
    r.zeitvon = "12:41:00";
    r.Datumbis.clear();
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(saetze("ohnekopf.adi"), false, true, nullptr);
    EXPECT_EQ(z.zeitfalsch, 1) << "12:40 is a minute early";
    EXPECT_EQ(z.gespeichert, 2);
}

// A run judges the band of each record by its own band name and frequency,
// also when an earlier record had the same band name and another frequency:
// a frequency on a contest band lets a record with another band name pass,
// one on no contest band or one that is no number does not.
TEST_F(AdifImportTest, BandCheckInARunJudgesEachBandNameAndFrequency)
{
    oeffne('s', false);
    TContestRec& r = oModulContestFkt->AktContestRec;
    for (int i = 1; i <= 100; ++i)
        r.BandArray[i] = 0;
    r.BandArray[1] = oBaender->BandName2Code(QStringLiteral("40M")).unicode();
    struct Fall {
        const char* call;
        const char* band;
        const char* freq; // nullptr: no FREQ
        bool gespeichert;
        double mhz; // the stored frequency (0: refused)
    };
    const Fall faelle[] = {{"QD1AAA", "40M", nullptr, true, 0},      {"QD1AAB", "80M", "7.030", true, 7.030},
                           {"QD1AAC", "80M", "3.550", false, 0},     {"QD1AAD", "80M", "abc", false, 0},
                           {"QD1AAF", "80M", "7,040", true, 7.040},
                           {"QD1AAG", "80M", "7.030", true, 7.030}};
    std::vector<AdifSatz> s;
    int minute = 0;
    for (const Fall& f : faelle) {
        QString text = QStringLiteral("<CALL:6>%1 <QSO_DATE:8>20261213 <TIME_ON:4>13%2 <BAND:3>%3 <MODE:2>CW ")
                           .arg(QLatin1String(f.call))
                           .arg(minute++, 2, 10, QLatin1Char('0'))
                           .arg(QLatin1String(f.band));
        if (f.freq)
            text += QStringLiteral("<FREQ:%1>%2 ").arg(qstrlen(f.freq)).arg(QLatin1String(f.freq));
        const std::optional<AdifSatz> satz = leseAdifSatz(text + QStringLiteral("<EOR>"));
        ASSERT_TRUE(satz) << text.toStdString();
        s.push_back(*satz);
    }
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, true, false, nullptr);
    EXPECT_EQ(z.gespeichert, 4);
    EXPECT_EQ(z.bandfremd, 2) << "80 m by its frequency, and by its band name when the frequency is no number";
    EXPECT_EQ(z.bandfalsch, 0);
    auto q = offeneQSOTabelle();
    for (const Fall& f : faelle) {
        EXPECT_EQ(q->FindeCall(QString::fromLatin1(f.call)), f.gespeichert) << f.call;
        if (!f.gespeichert)
            continue;
        if (f.mhz > 0) {
            EXPECT_NEAR(q->clfreq(), f.mhz, 0.006) << f.call;
        }
        EXPECT_EQ(q->clBandcode(), r.BandArray[1]) << f.call;
    }
}

// A record without a call after a stored one inherits no call: the row is
// prepared empty for it, as for every record, and it is refused.
TEST_F(AdifImportTest, ARecordWithoutCallTakesNoneFromTheRecordBefore)
{
    oeffne('s', false);
    oModulContestFkt->AktContestRec.Callbegrenzung = CallBandMode;
    std::vector<AdifSatz> s;
    for (const char* text : {"<CALL:6>QE1AAA <QSO_DATE:8>20261213 <TIME_ON:4>1300 <BAND:3>40M <MODE:2>CW <EOR>",
                             "<QSO_DATE:8>20261213 <TIME_ON:4>1301 <BAND:3>20M <MODE:3>SSB <EOR>",
                             "<QSO_DATE:8>20261213 <TIME_ON:4>1302 <BAND:3>40M <MODE:2>CW <EOR>",
                             "<CALL:6>QE1AAB <QSO_DATE:8>20261213 <TIME_ON:4>1303 <BAND:3>40M <MODE:2>CW <EOR>"}) {
        const std::optional<AdifSatz> satz = leseAdifSatz(QString::fromLatin1(text));
        ASSERT_TRUE(satz) << text;
        s.push_back(*satz);
    }
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, false, false, nullptr);
    EXPECT_EQ(z.gelesen, 4);
    EXPECT_EQ(z.gespeichert, 2);
    EXPECT_EQ(anzahlQSOs(), 2) << "neither record without a call is stored under the call before it";
    auto q = offeneQSOTabelle();
    EXPECT_TRUE(q->FindeCall(QStringLiteral("QE1AAA")));
    EXPECT_TRUE(q->FindeCall(QStringLiteral("QE1AAB")));
    EXPECT_EQ(fenster->eCall->text(), QString());
}

// A record's frequency is stored as the record gives it, to the field's
// 100 Hz (the call checks write it back in that form and keep it); a record
// without FREQ is on its own band's default, never on the frequency of the
// record before; one without FREQ and BAND has no band and is refused.
TEST_F(AdifImportTest, AnImportedFrequencyIsTheRecordsOwnOrItsBandsDefault)
{
    oeffne('s', false);
    ASSERT_TRUE(fenster->aktiv) << "the call checks run for each record";
    const double mhz40 = oBaender->BandName2Freq(QStringLiteral("40M"), QStringLiteral("CW"));
    const double mhz80 = oBaender->BandName2Freq(QStringLiteral("80M"), QStringLiteral("CW"));
    ASSERT_GE(mhz40, 7.0);
    ASSERT_GE(mhz80, 3.5);
    struct Fall {
        const char* call;
        const char* freq; // nullptr: no FREQ
        const char* band; // nullptr: no BAND
        double mhz;       // stored; 0: refused
    };
    const Fall faelle[] = {
        {"QG1AAA", "3.535", "80M", 3.535},   {"QG1AAB", nullptr, "40M", mhz40}, // not 3.535
        {"QG1AAC", nullptr, "80M", mhz80},   {"QG1AAD", "7,0255", nullptr, 7.0255},
        {"QG1AAE", nullptr, "40M", mhz40},   {"QG1AAF", "14.0123", "20M", 14.0123},
        {"QG1AAG", "3.53512", nullptr, 3.5351}, {"QG1AAH", nullptr, nullptr, 0},
        {"QG1AAI", "abc", "40M", mhz40},     {"QG1AAJ", "3.535", nullptr, 3.535},
    };
    std::vector<AdifSatz> s;
    int minute = 0;
    for (const Fall& f : faelle) {
        QString text = QStringLiteral("<CALL:6>%1 <QSO_DATE:8>20261213 <TIME_ON:4>13%2 <MODE:2>CW ")
                           .arg(QLatin1String(f.call))
                           .arg(minute++, 2, 10, QLatin1Char('0'));
        if (f.freq)
            text += QStringLiteral("<FREQ:%1>%2 ").arg(qstrlen(f.freq)).arg(QLatin1String(f.freq));
        if (f.band)
            text += QStringLiteral("<BAND:%1>%2 ").arg(qstrlen(f.band)).arg(QLatin1String(f.band));
        const std::optional<AdifSatz> satz = leseAdifSatz(text + QStringLiteral("<EOR>"));
        ASSERT_TRUE(satz) << text.toStdString();
        s.push_back(*satz);
    }
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, false, false, nullptr);
    EXPECT_EQ(z.gespeichert, int(std::size(faelle)) - 1);
    EXPECT_EQ(z.bandfalsch, 1) << "the record without FREQ and BAND";
    auto q = offeneQSOTabelle();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.call);
        ASSERT_EQ(q->FindeCall(QString::fromLatin1(f.call)), f.mhz > 0);
        if (f.mhz > 0) {
            EXPECT_EQ(float(q->clfreq()), float(f.mhz));
            EXPECT_EQ(q->clBandcode(), oBaender->Freq2Code(f.mhz).toLatin1());
        }
    }
    // The row shows and writes a frequency back with its 100 Hz.
    auto feld = [&](float f) { return fenster->eFreq->RealText(f).value_or(QString()).replace(u',', u'.'); };
    EXPECT_EQ(feld(3.535f), QStringLiteral("3.5350"));
    EXPECT_EQ(feld(144.3005f), QStringLiteral("144.3005"));
}

TEST_F(AdifImportTest, BrokenFileImportsTheSoundRecordsAndCountsTheRest)
{
    oeffne('s', false);
    const std::vector<AdifSatz> s = saetze("kaputt.adi");
    EXPECT_EQ(verworfen, 3) << "length no number, a byte that is no text, length past the end";
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, false, false, nullptr);
    EXPECT_EQ(z.gespeichert, 2);
    auto q = offeneQSOTabelle();
    EXPECT_TRUE(q->FindeCall(QStringLiteral("QA7STU")));
    EXPECT_TRUE(q->FindeCall(QStringLiteral("QB2EFG")));
}

TEST_F(AdifImportTest, ADuplicateIsRefusedAloneInsideTheRun)
{
    oeffne('s', false);
    oModulContestFkt->AktContestRec.Callbegrenzung = CallBandMode;
    std::vector<AdifSatz> s = saetze("ohnekopf.adi");
    s.push_back(s.back()); // QA6PQR again: a duplicate
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, false, false, nullptr);
    EXPECT_EQ(z.gelesen, 4);
    EXPECT_EQ(z.callfalsch, 1);
    EXPECT_EQ(z.gespeichert, 3);
    EXPECT_EQ(anzahlQSOs(), 3);
}

// Each record the whole-QSO test refuses is counted under its own reason:
// in a listener log ("A-SWL: KW80 (CW)") a record without the partner's
// call (WKD) is no duplicate, nor is one without a call; a duplicate is.
// The reasons add up to the records read less those stored.
TEST_F(AdifImportTest, TheWholeQSOTestsRefusalsAreCountedUnderTheirReasons)
{
    oeffne('U', false, 7);
    ASSERT_TRUE(oModulContestFkt->AktContestRec.SWLMode);
    oModulContestFkt->AktContestRec.Callbegrenzung = CallBandMode;
    std::vector<AdifSatz> s;
    for (const char* text : {
             "<CALL:5>DK5UX <RST_SENT:6>599U11 <WKD:6>DL2AAA <RSTWKD:3>579 <QSO_DATE:8>20251018 <TIME_ON:4>0601 "
             "<BAND:3>80m <MODE:2>CW <EOR>",
             "<CALL:6>DL1XYZ <RST_SENT:6>579B05 <RSTWKD:3>599 <QSO_DATE:8>20251018 <TIME_ON:4>0602 <BAND:3>80m "
             "<MODE:2>CW <EOR>",
             "<CALL:5>DK5UX <RST_SENT:6>599U11 <WKD:5>DK3ZZ <RSTWKD:3>599 <QSO_DATE:8>20251018 <TIME_ON:4>0603 "
             "<BAND:3>80m <MODE:2>CW <EOR>",
             "<RST_SENT:3>599 <WKD:5>DK3ZZ <QSO_DATE:8>20251018 <TIME_ON:4>0604 <BAND:3>80m <MODE:2>CW <EOR>",
         }) {
        const std::optional<AdifSatz> satz = leseAdifSatz(QString::fromLatin1(text));
        ASSERT_TRUE(satz) << text;
        s.push_back(*satz);
    }
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, false, false, nullptr);
    const QString notiz = adifImportMeldung(z);
    EXPECT_EQ(z.gelesen, 4);
    EXPECT_EQ(z.gespeichert, 1) << notiz.toStdString();
    EXPECT_EQ(z.callfalsch, 1) << "the second DK5UX on 80M CW";
    EXPECT_EQ(z.ohnecall + z.ohnecall2, 2);
    // The checks' own hints follow the reasons.
    EXPECT_EQ(notiz.section(QStringLiteral("\r\n"), 0, 4).toStdString(),
              "1 Datensätze importiert\r\n4 Datensätze gelesen\r\n1 Calls doppelt\r\n"
              "1 Datensätze ohne Call\r\n1 Datensätze ohne zweites Call (SWL)");
    EXPECT_TRUE(notiz.contains(QStringLiteral("Call bereits auf Band/Mode vorhanden"))) << notiz.toStdString();
    auto q = offeneQSOTabelle();
    ASSERT_TRUE(q->FindeCall(QStringLiteral("DK5UX")));
    EXPECT_EQ(q->clCall2(), QStringLiteral("DL2AAA"));
    EXPECT_FALSE(q->FindeCall(QStringLiteral("DL1XYZ")));
}

// A run stores each record as the operator would have typed it on its band
// and in its mode: the serials per log, band and mode, the multiplier marks
// and the points are those of the same QSOs entered one by one through the
// row, with the window's own band and mode changes before each, and those of
// the records imported alone. The QSOs alternate between two bands and two
// modes, with a refused duplicate between them, into logs that already hold
// a QSO; afterwards the row is back on the operator's band and mode.
TEST_F(AdifImportTest, TheRunsSerialsAreTheLogsOwn)
{
    struct Zeile {
        const char* call;
        const char* band;
        const char* mode;
    };
    // The 20M records carry a frequency, the 40M ones their band alone.
    const Zeile zeilen[] = {{"DL1AAA", "40M", "CW"},  {"DL1AAB", "20M", "CW"},  {"DL1AAC", "40M", "SSB"},
                            {"DL1AAB", "20M", "CW"},  {"DL1AAD", "20M", "SSB"}, {"DL1AAE", "40M", "CW"},
                            {"DL1AAF", "40M", "CW"},  {"DL1AAG", "20M", "CW"},  {"DL1AAH", "40M", "SSB"}};
    std::vector<AdifSatz> saetze;
    int minute = 0;
    for (const Zeile& z : zeilen) {
        const QString freq = qstrcmp(z.band, "20M") == 0 ? QStringLiteral("<FREQ:6>14.025 ") : QString();
        const QString text = QStringLiteral("<CALL:6>%1 <QSO_DATE:8>20261213 <TIME_ON:4>13%2 <BAND:3>%3 <MODE:%4>%5 "
                                            "<RST_SENT:3>599 <RST_RCVD:3>599 ")
                                 .arg(QLatin1String(z.call))
                                 .arg(minute++, 2, 10, QLatin1Char('0'))
                                 .arg(QLatin1String(z.band))
                                 .arg(qstrlen(z.mode))
                                 .arg(QLatin1String(z.mode))
                             + freq + QStringLiteral("<EOR>");
        const std::optional<AdifSatz> satz = leseAdifSatz(text);
        ASSERT_TRUE(satz) << text.toStdString();
        saetze.push_back(*satz);
    }
    const std::optional<AdifSatz> vorher = leseAdifSatz(QStringLiteral(
        "<CALL:6>DL9ZZZ <QSO_DATE:8>20261213 <TIME_ON:4>1250 <BAND:3>20M <MODE:2>CW <RST_SENT:3>599 <EOR>"));
    ASSERT_TRUE(vorher);

    // What is stored of each QSO: serials per log, band and mode, the
    // multiplier marks, the points and the sent exchange.
    struct Gespeichert {
        std::array<int, 3> nummern{};
        std::array<QString, 3> marken;
        int punkte = 0;
        QString rsts;
        bool operator==(const Gespeichert&) const = default;
    };
    using Log = std::map<QString, Gespeichert>;
    auto gespeichert = [&] {
        Log n;
        auto q = offeneQSOTabelle();
        for (const Zeile& z : zeilen)
            if (q->FindeCall(QString::fromLatin1(z.call)))
                n[QString::fromLatin1(z.call)] = {{q->cllfdNummer(), q->clNrAufBand(), int(q->clNrAufMode())},
                                                  {q->clMulti(), q->clmulti2(), q->clMulti3()},
                                                  q->clPkt(),
                                                  q->clRSTs()};
        return n;
    };
    auto bandCode = [](const char* band) { return char(oBaender->BandName2Code(QString::fromLatin1(band)).unicode()); };
    char bandVorher = 0;
    QString modeVorher;
    auto oeffneMitVorherigem = [&] {
        oeffne('H', false);
        oModulContestFkt->AktContestRec.Callbegrenzung = CallBandMode;
        TAdifImportZaehler zVorher;
        ASSERT_TRUE(fenster->ImportEinQSOADIF(*vorher, false, false, zVorher, nullptr));
        bandVorher = fenster->aktBand();
        modeVorher = fenster->aktMode().str();
    };

    // The serials counted from the table: per log, per band, per mode, after
    // DL9ZZZ on 20M CW; the duplicate takes none.
    std::map<QString, int> proBand{{QStringLiteral("20M"), 1}}, proMode{{QStringLiteral("CW"), 1}};
    std::map<QString, std::array<int, 3>> sollNummern;
    int lfd = 1;
    for (const Zeile& zl : zeilen) {
        const QString call = QString::fromLatin1(zl.call);
        if (!sollNummern.count(call))
            sollNummern[call] = {++lfd, ++proBand[QString::fromLatin1(zl.band)], ++proMode[QString::fromLatin1(zl.mode)]};
    }

    oeffneMitVorherigem();
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(saetze, false, false, nullptr);
    EXPECT_EQ(z.callfalsch, 1) << "the second DL1AAB on 20M CW";
    const Log lauf = gespeichert();
    // The operator's band and mode, with the serials of that band and mode.
    EXPECT_EQ(fenster->aktBand(), bandVorher);
    EXPECT_EQ(fenster->aktMode().str(), modeVorher);
    EXPECT_EQ(fenster->sitzung().aktnraufband(), proBand[QStringLiteral("20M")] + 1);
    EXPECT_EQ(fenster->sitzung().aktnraufmode(), proMode[QStringLiteral("CW")] + 1);
    fenster.reset();

    oeffneMitVorherigem();
    TAdifImportZaehler zEinzeln;
    for (const AdifSatz& s : saetze)
        (void)fenster->ImportEinQSOADIF(s, false, false, zEinzeln, nullptr);
    EXPECT_EQ(zEinzeln.callfalsch + zEinzeln.keincall, 1);
    const Log einzeln = gespeichert();
    fenster.reset();

    // The operator changes band and mode in the row before each QSO, through
    // the window's own change (as the band and mode pick lists do); the
    // record then finds the row on its band and mode.
    oeffneMitVorherigem();
    TAdifImportZaehler zGetippt;
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        const char band = bandCode(zeilen[i].band);
        const QString mode = QString::fromLatin1(zeilen[i].mode);
        fenster->EditorInQSO();
        if (fenster->aktBand() != band)
            fenster->WechsleBand(band, false);
        if (fenster->aktMode().str() != mode)
            fenster->WechsleMode(mode);
        fenster->QSOinEditor();
        ASSERT_EQ(fenster->aktBand(), band) << zeilen[i].call;
        ASSERT_EQ(fenster->aktMode().str(), mode) << zeilen[i].call;
        (void)fenster->ImportEinQSOADIF(saetze[i], false, false, zGetippt, nullptr);
    }
    EXPECT_EQ(zGetippt.callfalsch + zGetippt.keincall, 1);
    const Log getippt = gespeichert();

    ASSERT_EQ(lauf.size(), 8u);
    EXPECT_EQ(lauf, getippt);
    EXPECT_EQ(einzeln, getippt);
    for (const auto& [call, soll] : sollNummern)
        EXPECT_EQ(lauf.at(call).nummern, soll) << call.toStdString();
    // DL, worked on 20M before the run, is a new DXCC on 40M only: marked on
    // the first 40M QSO and on none of the 20M ones.
    EXPECT_EQ(lauf.at(QStringLiteral("DL1AAA")).marken[1], QStringLiteral("DL"));
    EXPECT_EQ(lauf.at(QStringLiteral("DL1AAB")).marken[1], QString());
}

// The run counts no multipliers and shows no score per record: when it ends,
// the window's totals per band and the worked multipliers of the current
// band are exactly those a recount of the log gives. The records spread
// over two bands and two modes and three countries, with a duplicate and a
// refused mode between them, into a log that holds a QSO already.
TEST_F(AdifImportTest, TheTotalsAfterARunAreThoseOfARecount)
{
    for (const char* p : {"OK", "F"}) {
        TdbPrefix t(ePrefix);
        t.Clear();
        t.SetPrefix(QString::fromLatin1(p));
        t.SetDXCC(QString::fromLatin1(p));
        ASSERT_TRUE(t.Add(eDBAddStd));
    }
    oeffne('H', false);
    oModulContestFkt->AktContestRec.Callbegrenzung = CallBandMode;
    contestModes({"CW", "SSB"});
    std::vector<AdifSatz> saetze;
    const char* zeilen[][3] = {{"DL9ZZZ", "20M", "CW"}, {"DL1AAA", "40M", "CW"},  {"OK1AAA", "40M", "SSB"},
                               {"F1AAA", "20M", "CW"},  {"DL1AAA", "40M", "CW"},  {"OK1AAB", "20M", "RTTY"},
                               {"OK1AAC", "20M", "CW"}, {"F1AAB", "40M", "SSB"}, {"DL1AAB", "20M", "SSB"}};
    int minute = 0;
    for (const auto& z : zeilen) {
        const QString text = QStringLiteral("<CALL:%1>%2 <QSO_DATE:8>20261213 <TIME_ON:4>13%3 <BAND:3>%4 <MODE:%5>%6 "
                                            "<RST_SENT:3>599 <RST_RCVD:3>599 <EOR>")
                                 .arg(qstrlen(z[0]))
                                 .arg(QLatin1String(z[0]))
                                 .arg(minute++, 2, 10, QLatin1Char('0'))
                                 .arg(QLatin1String(z[1]))
                                 .arg(qstrlen(z[2]))
                                 .arg(QLatin1String(z[2]));
        const std::optional<AdifSatz> satz = leseAdifSatz(text);
        ASSERT_TRUE(satz) << text.toStdString();
        saetze.push_back(*satz);
    }
    // The first QSO is in the log before the run.
    TAdifImportZaehler zErster;
    ASSERT_TRUE(fenster->ImportEinQSOADIF(saetze.front(), true, false, zErster, nullptr));
    saetze.erase(saetze.begin());

    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(saetze, true, false, nullptr);
    ASSERT_EQ(z.gespeichert, 6);
    ASSERT_EQ(z.callfalsch, 1) << "the second DL1AAA on 40M CW";
    ASSERT_EQ(z.modefalsch, 1) << "RTTY";

    struct Stand {
        std::int32_t qso, qsoBand, punkte, multi;
        std::vector<std::array<std::int32_t, 3>> proBand; // QSOs, points, multipliers
        std::vector<std::pair<QString, int>> multies;     // worked values of the current band, marks
        bool operator==(const Stand&) const = default;
    };
    auto stand = [&] {
        Stand s{fenster->sitzung().wagQSO(), fenster->sitzung().wagQSOBand(), fenster->sitzung().wagPunkte(), fenster->sitzung().wagMulti(), {}, {}};
        for (int i = 1; i <= 255; ++i)
            s.proBand.push_back({fenster->sitzung().arrQSO()[i], fenster->sitzung().arrPunkte()[i], fenster->sitzung().arrMulties()[i]});
        for (int i = 1; i <= 100000; ++i)
            if (!fenster->sitzung().Multies[i].s.isEmpty())
                s.multies.emplace_back(QString::number(i) + QLatin1Char(':') + fenster->sitzung().Multies[i].s.str(),
                                       fenster->sitzung().Multies[i].si);
        return s;
    };
    const Stand nachLauf = stand();
    // The stored QSOs' values are worked values: none keeps a mark.
    for (const auto& [wert, marke] : nachLauf.multies)
        EXPECT_EQ(marke, 0) << wert.toStdString();
    fenster->sitzung().zaehleMultisNeu();
    fenster->ZaehleAktMulties();
    const Stand gezaehlt = stand();
    EXPECT_EQ(anzahlQSOs(), 7);
    int qsos = 0;
    for (const auto& band : nachLauf.proBand)
        qsos += band[0];
    EXPECT_EQ(qsos, 7);
    EXPECT_FALSE(gezaehlt.multies.empty()) << "the countries worked on the operator's band";
    EXPECT_TRUE(nachLauf == gezaehlt);
    EXPECT_EQ(nachLauf.proBand, gezaehlt.proBand);
    EXPECT_EQ(nachLauf.multies, gezaehlt.multies);
    EXPECT_EQ(fenster->lmulti_->text().toStdString(), std::to_string(gezaehlt.multi)) << "the score panel shows them";
}

// A multiplier that comes in the exchange (a DOK, a locator) is judged as
// when the operator types the same QSO: the stored multiplier columns and
// the window's multiplier counts after the run are those of the typed QSO.
// Bayern-Ost on 2 m counts the DOK and the 4-character locator; as a
// listener the heard station's exchange stands in the other row of fields.
TEST_F(AdifImportTest, AMultiplierInTheExchangeIsJudgedAsWhenTyped)
{
    struct Fall {
        const char* wie;
        std::uint8_t kategorie;
        const char* felder; // the record's report and exchange fields
        bool hoerer;        // typed into the sent fields (as a listener)
    };
    const Fall faelle[] = {
        {"DOK in SRX_STRING, locator in GRIDSQUARE", 5, "<RST_RCVD:3>599 <SRX_STRING:3>a01 <GRIDSQUARE:4>jn68", false},
        {"DOK and locator behind the report", 5, "<RST_RCVD:11>599A01/JN68", false},
        {"DOK and locator under their captions", 5, "<RST_RCVD:3>599 <DOK:3>A01 <LOC:4>JN68", false},
        {"DOK in SRX beside a locator", 5, "<SRX:3>A01 <GRIDSQUARE:4>JN68", false},
        {"listener: DOK and locator in STX_STRING", 11, "<RST_SENT:3>599 <STX_STRING:8>A01/JN68", true},
    };
    const QString call = QStringLiteral("DL2AB");

    struct Stand {
        std::array<std::string, 3> marken; // the stored QSO's multiplier columns
        std::string dok, loc;
        std::int32_t multi = 0, multiBand = 0;
        std::vector<std::string> werte; // the worked values of the band
        int markiert = 0;               // slots that still carry a mark
    };
    auto stand = [&] {
        Stand s;
        auto q = offeneQSOTabelle();
        EXPECT_TRUE(q->FindeCall(call));
        s.marken = {q->clMulti().toStdString(), q->clmulti2().toStdString(), q->clMulti3().toStdString()};
        s.dok = q->clDOK().trimmed().toStdString();
        s.loc = q->clLOC().trimmed().toStdString();
        s.multi = fenster->sitzung().wagMulti();
        s.multiBand = fenster->sitzung().arrMulties()[std::uint8_t(fenster->aktBand())];
        for (int i = 1; i <= 100000; ++i) {
            if (!fenster->sitzung().Multies[i].s.isEmpty())
                s.werte.push_back(std::to_string(i) + ':' + fenster->sitzung().Multies[i].s.str().trimmed().toStdString());
            s.markiert += fenster->sitzung().Multies[i].si != 0 ? 1 : 0;
        }
        return s;
    };

    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& fall = faelle[i];
        SCOPED_TRACE(fall.wie);
        const int pt = i % 2 ? 12 : 9;
        schriftgroesse(pt);
        // Typed: the call, Enter through the row, the DOK and the locator
        // where the caret comes to them, Enter stores.
        oeffne('U', true, fall.kategorie);
        fenster->EditorInQSO();
        fenster->WechsleMode(QStringLiteral("CW"));
        fenster->QSOinEditor();
        fenster->timerzeitTimer(nullptr); // the clock's date and time in the row
        const char band = fenster->aktBand();
        ThpEdit* dokFeld = fall.hoerer ? fenster->eRSTs2 : fenster->eRSTr2;
        ThpEdit* locFeld = fall.hoerer ? fenster->eRSTs3 : fenster->eRSTr3;
        tippe(fenster->eCall, call.toLower());
        for (int i = 0; i < 12 && anzahlQSOs() == 0; ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            if (w == dokFeld)
                QTest::keyClicks(w, QStringLiteral("a01"));
            else if (w == locFeld)
                QTest::keyClicks(w, QStringLiteral("jn68"));
            else if (w == fenster->eCall2)
                QTest::keyClicks(w, QStringLiteral("dl3cd"));
            QTest::keyClick(w, Qt::Key_Return);
        }
        ASSERT_EQ(anzahlQSOs(), 1);
        const Stand getippt = stand();
        fenster.reset();
        EXPECT_EQ(getippt.dok, "A01");
        EXPECT_EQ(getippt.loc, "JN68");
        EXPECT_NE(std::find(getippt.marken.begin(), getippt.marken.end(), "A01"), getippt.marken.end())
            << "the DOK is a new multiplier";
        EXPECT_NE(std::find(getippt.marken.begin(), getippt.marken.end(), "JN68"), getippt.marken.end())
            << "so is the locator";
        EXPECT_EQ(getippt.multiBand, 2) << "the DOK and the locator";
        EXPECT_EQ(getippt.multi, 2);
        EXPECT_NE(std::find_if(getippt.werte.begin(), getippt.werte.end(),
                               [](const std::string& w) { return w.ends_with(":A01"); }),
                  getippt.werte.end());

        oeffne('U', true, fall.kategorie);
        ASSERT_EQ(fenster->aktBand(), band);
        const std::optional<AdifSatz> satz =
            leseAdifSatz(QStringLiteral("<CALL:5>DL2AB <QSO_DATE:8>20261213 <TIME_ON:4>1300 <BAND:2>2M "
                                        "<FREQ:7>144.050 <MODE:2>CW ")
                         + QLatin1String(fall.felder) + QStringLiteral(" <EOR>"));
        ASSERT_TRUE(satz);
        fenster->EditorInQSO();
        fenster->WechsleMode(QStringLiteral("CW"));
        fenster->QSOinEditor();
        // A listener's record names no second call: the row gives it.
        if (fall.hoerer)
            tippe(fenster->eCall2, QStringLiteral("dl3cd"));
        const TAdifImportZaehler z = fenster->ImportiereAdifSaetze({*satz}, false, false, nullptr);
        ASSERT_EQ(z.gespeichert, 1);
        const Stand importiert = stand();
        EXPECT_EQ(importiert.marken, getippt.marken);
        EXPECT_EQ(importiert.dok, getippt.dok);
        EXPECT_EQ(importiert.loc, getippt.loc);
        EXPECT_EQ(importiert.multi, getippt.multi);
        EXPECT_EQ(importiert.multiBand, getippt.multiBand);
        EXPECT_EQ(importiert.werte, getippt.werte);
        EXPECT_EQ(getippt.markiert, 0) << "a save leaves no mark";
        EXPECT_EQ(importiert.markiert, getippt.markiert);
        // The row after the run, with the multiplier area: once at each size.
        if (i < 2)
            bild(QStringLiteral("adifimport_multi"));
        fenster.reset();
    }
}

// Another logger writes a phone report of two characters glued to the DOK
// ("59W17"): the record's MODE says where the report ends, so the report
// field holds 59 and the DOK field W17, as typed; in CW the report has
// three characters ("599B01").
TEST_F(AdifImportTest, APhoneReportGluedToTheDokEndsWhereTheModeSays)
{
    const struct {
        std::uint8_t kategorie; // B 80m-KW (SSB), A 80m-KW (CW)
        const char* felder;
        const char* rstr;
        const char* dok;
    } faelle[] = {
        {3, "<MODE:3>SSB <RST_SENT:2>59 <RST_RCVD:5>59W17", "59 W17", "W17"},
        {1, "<MODE:2>CW <RST_SENT:3>599 <RST_RCVD:6>599B01", "599B01", "B01"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.felder);
        oeffne('U', true, fall.kategorie);
        const std::optional<AdifSatz> satz =
            leseAdifSatz(QStringLiteral("<CALL:5>DL2AB <QSO_DATE:8>20251018 <TIME_ON:4>0630 <BAND:3>80M ")
                         + QLatin1String(fall.felder) + QStringLiteral(" <EOR>"));
        ASSERT_TRUE(satz);
        const TAdifImportZaehler z = fenster->ImportiereAdifSaetze({*satz}, false, false, nullptr);
        ASSERT_EQ(z.gespeichert, 1);
        EXPECT_TRUE(z.werte.isEmpty()) << z.werte.join(u'|').toStdString();
        auto q = offeneQSOTabelle();
        ASSERT_TRUE(q->FindeCall(QStringLiteral("DL2AB")));
        EXPECT_EQ(q->clRSTr().trimmed().toStdString(), fall.rstr);
        EXPECT_EQ(q->clDOK().trimmed().toStdString(), fall.dok);
        fenster.reset();
    }
}

// The record's own band decides, with the band list of the typed row: in
// an 80 m-only log (category A 80m-KW of the Bayern-Ost-Contest) a 40 m
// record is refused whether the row stands on 80 m or not, and so is a band
// the program does not know; a call that is no call is refused too. Each
// reason is counted in the closing notice. The box "Mode/Band-Überprüfung"
// is not needed for it: the log could not score such a QSO.
TEST_F(AdifImportTest, ABandTheLogLacksAnUnknownBandAndANonCallAreRefusedAndCounted)
{
    oeffne('U', true, 1);
    const char band80 = oBaender->BandName2Code(QStringLiteral("80M")).toLatin1();
    ASSERT_EQ(fenster->aktBand(), band80);
    const char* texte[] = {
        "<CALL:5>DL1AA <BAND:3>80m <FREQ:5>3.535 ",
        "<CALL:5>DL2BB <BAND:3>40m ",            // a band the log lacks
        "<CALL:5>DL3CC <BAND:4>99cm ",           // no such band
        "<CALL:5>DL4DD <BAND:3>40m <FREQ:5>7.025 ",
        "<CALL:8>DM5UV <B <BAND:3>80m ",         // a call with a blank and '<'
        "<CALL:5>DL6EE <BAND:3>80m ",
    };
    std::vector<AdifSatz> s;
    int minute = 0;
    for (const char* t : texte) {
        const QString text = QString::fromLatin1(t)
                             + QStringLiteral("<QSO_DATE:8>20261213 <TIME_ON:4>13%1 <MODE:2>CW <RST_RCVD:3>599 "
                                              "<SRX_STRING:3>A01 <EOR>")
                                   .arg(minute++, 2, 10, QLatin1Char('0'));
        const std::optional<AdifSatz> satz = leseAdifSatz(text);
        ASSERT_TRUE(satz) << text.toStdString();
        s.push_back(*satz);
    }
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, false, false, nullptr);
    EXPECT_EQ(z.gelesen, 6);
    EXPECT_EQ(z.gespeichert, 2);
    EXPECT_EQ(z.bandfremd, 2);
    EXPECT_EQ(z.bandfalsch, 1);
    EXPECT_EQ(z.keincall, 1);
    EXPECT_EQ(anzahlQSOs(), 2);
    auto q = offeneQSOTabelle();
    for (const char* call : {"DL1AA", "DL6EE"}) {
        ASSERT_TRUE(q->FindeCall(QString::fromLatin1(call))) << call;
        EXPECT_EQ(q->clBandcode(), band80) << call;
    }
    EXPECT_EQ(float(q->FindeCall(QStringLiteral("DL1AA")) ? q->clfreq() : 0), 3.535f);
    for (const char* call : {"DL2BB", "DL3CC", "DL4DD", "DM5UV"})
        EXPECT_FALSE(q->FindeCall(QString::fromLatin1(call))) << call;
    const QString notiz = adifImportMeldung(z);
    EXPECT_TRUE(notiz.contains(QString::fromUtf8("2 Bänder außerhalb der Bänder des Logs"))) << notiz.toStdString();
    EXPECT_TRUE(notiz.contains(QStringLiteral("1 fehlende oder falsche Bandangaben")));
    EXPECT_TRUE(notiz.contains(QString::fromUtf8("1 ungültige Rufzeichen")));
    EXPECT_EQ(fenster->aktBand(), band80);

    // The program's own call check decides what a call is.
    for (const char* gut : {"DL1ABC", "DM5UV", "DL1ABC/P", "OE/DL1ABC"})
        EXPECT_TRUE(adifIstCall(QString::fromLatin1(gut))) << gut;
    for (const char* schlecht : {"DM5UV <BAN", "DM5UV/<BAN", "DL 1ABC", "ABCDEF", "12345"})
        EXPECT_FALSE(adifIstCall(QString::fromLatin1(schlecht))) << schlecht;
}

// A mode longer than the log's mode field would be stored cut ("DIGITAL" as
// "DIGITA"), and a date or time that is no whole date or time would be
// refused as if the call were wrong: each is refused and counted under a
// reason of its own (with the date check off, so the whole-QSO test would
// see them). The good record beside them is stored with its mode whole.
TEST_F(AdifImportTest, AnOverlongModeAndAnUnreadableDateOrTimeAreRefusedWithTheirReasons)
{
    oeffne('s');
    struct Fall {
        const char* text;
        bool gespeichert;
    };
    const Fall faelle[] = {
        {"<CALL:6>QH1AAA <QSO_DATE:8>20261213 <TIME_ON:4>1200 <BAND:3>20M <MODE:4>RTTY <EOR>", true},
        {"<CALL:6>QH1AAB <QSO_DATE:8>20261213 <TIME_ON:4>1201 <BAND:3>20M <MODE:7>DIGITAL <EOR>", false},
        {"<CALL:6>QH1AAC <QSO_DATE:8>20261213 <TIME_ON:2>12 <BAND:3>20M <MODE:2>CW <EOR>", false},
        {"<CALL:6>QH1AAD <QSO_DATE:8>20261399 <TIME_ON:4>1203 <BAND:3>20M <MODE:2>CW <EOR>", false},
        {"<CALL:6>QH1AAE <QSO_DATE:8>20261213 <TIME_ON:4>0000 <BAND:3>20M <MODE:2>CW <EOR>", true},
    };
    std::vector<AdifSatz> s;
    for (const Fall& f : faelle) {
        const std::optional<AdifSatz> satz = leseAdifSatz(QString::fromLatin1(f.text));
        ASSERT_TRUE(satz) << f.text;
        s.push_back(*satz);
    }
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, false, false, nullptr);
    EXPECT_EQ(z.gelesen, 5);
    EXPECT_EQ(z.gespeichert, 2);
    EXPECT_EQ(z.modelang, 1);
    EXPECT_EQ(z.zeitungueltig, 2);
    EXPECT_EQ(z.callfalsch, 0) << "no record is counted as a wrong call";
    auto q = offeneQSOTabelle();
    for (const Fall& f : faelle) {
        const QString call = QString::fromLatin1(f.text).mid(8, 6);
        EXPECT_EQ(q->FindeCall(call), f.gespeichert) << f.text;
    }
    ASSERT_TRUE(q->FindeCall(QStringLiteral("QH1AAA")));
    EXPECT_EQ(q->clMode().trimmed(), QStringLiteral("RTTY"));
    const QString notiz = adifImportMeldung(z);
    EXPECT_TRUE(notiz.contains(QString::fromUtf8("1 Modeangaben länger als das Feld des Logs"))) << notiz.toStdString();
    EXPECT_TRUE(notiz.contains(QString::fromUtf8("2 ungültige Datums- oder Zeitangaben"))) << notiz.toStdString();
    EXPECT_FALSE(notiz.contains(QStringLiteral("Calls doppelt"))) << notiz.toStdString();
}

// The run's protocol lines are written once, after its commit: a file that
// cannot be written leaves the run's QSOs stored and is said once, in the
// closing notice (the run's one window), naming how many QSOs lack their
// lines.
TEST_F(AdifImportTest, ARunWhoseProtocolCannotBeWrittenSaysSoOnce)
{
    installAdifZeile([](bool, const TContestRec&, TdbContest&, TdbContest& q) {
        return QStringLiteral("<CALL:%1>%2 <EOR>").arg(q.clCALL().size()).arg(q.clCALL());
    });
    auto hakenEnde = qScopeGuard([] { installAdifZeile({}); });
    oeffne('s');
    ASSERT_TRUE(QDir().mkpath(protokollPfad()));
    std::vector<AdifSatz> s;
    for (const char* text : {"<CALL:6>QH1AAA <QSO_DATE:8>20261213 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>",
                             "<CALL:6>QH1AAB <QSO_DATE:8>20261213 <TIME_ON:4>1201 <BAND:3>20M <MODE:2>CW <EOR>"}) {
        const std::optional<AdifSatz> satz = leseAdifSatz(QString::fromLatin1(text));
        ASSERT_TRUE(satz) << text;
        s.push_back(*satz);
    }
    antworten->anfragen.clear();
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, false, false, nullptr);
    EXPECT_EQ(z.gespeichert, 2);
    EXPECT_EQ(anzahlQSOs(), 2);
    for (const TDialogAnfrage& a : antworten->anfragen)
        ADD_FAILURE() << a.art.toStdString() << ": " << a.text.toStdString();
    const QString notiz = adifImportMeldung(z);
    EXPECT_EQ(notiz.count(QStringLiteral("Prot.adi")), 1) << notiz.toStdString();
    EXPECT_TRUE(notiz.contains(QStringLiteral("Die 2 QSOs sind im Log gespeichert"))) << notiz.toStdString();
    ASSERT_TRUE(QDir().rmdir(protokollPfad()));
}

// An exception inside a record (here from the third record's save) ends the
// run with one message; the log and the window are as before the run: the
// run's batch rolled back, the save on its own road again (the next typed
// QSO writes its protocol line and moves the list), the call-change timer
// and the clock as they were.
TEST_F(AdifImportTest, AnExceptionInARunEndsItWithOneMessageAndTheNextTypedQSOSaves)
{
    int zeilen = 0;
    installAdifZeile([&](bool, const TContestRec&, TdbContest&, TdbContest& q) {
        if (++zeilen == 3)
            throw std::runtime_error("injected failure");
        return QStringLiteral("<CALL:%1>%2 <EOR>").arg(q.clCALL().size()).arg(q.clCALL());
    });
    auto hakenEnde = qScopeGuard([] { installAdifZeile({}); });
    oeffne('s');
    fenster->MitTimerCallchange = true;
    const bool uhrLief = fenster->timerzeit->isActive();
    const char band = fenster->aktBand();
    const QString mode = fenster->aktMode().str();
    std::vector<AdifSatz> s;
    for (const char* text : {"<CALL:6>QH1AAA <QSO_DATE:8>20261213 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>",
                             "<CALL:6>QH1AAB <QSO_DATE:8>20261213 <TIME_ON:4>1201 <BAND:3>20M <MODE:2>CW <EOR>",
                             "<CALL:6>QH1AAC <QSO_DATE:8>20261213 <TIME_ON:4>1202 <BAND:3>20M <MODE:2>CW <EOR>",
                             "<CALL:6>QH1AAD <QSO_DATE:8>20261213 <TIME_ON:4>1203 <BAND:3>20M <MODE:2>CW <EOR>"}) {
        const std::optional<AdifSatz> satz = leseAdifSatz(QString::fromLatin1(text));
        ASSERT_TRUE(satz) << text;
        s.push_back(*satz);
    }
    int gelesen = 0;
    fenster->adifFortschritt = [&](int n) { gelesen = n; };
    antworten->anfragen.clear();
    const std::int32_t qsoVorher = fenster->sitzung().wagQSO(), punkteVorher = fenster->sitzung().wagPunkte();
    const auto arrQSOVorher = fenster->sitzung().arrQSO();
    guarded(fenster.get(), [&] { (void)fenster->ImportiereAdifSaetze(s, false, false, nullptr); });
    fenster->adifFortschritt = {};
    EXPECT_EQ(gelesen, 2) << "the run ended in its third record";
    EXPECT_EQ(antworten->anfragen.size(), 1u) << "one message";
    EXPECT_EQ(anzahlQSOs(), 0) << "the run's batch is rolled back";
    EXPECT_EQ(fenster->sitzung().wagQSO(), qsoVorher) << "the totals of the records saved before it go with it";
    EXPECT_EQ(fenster->sitzung().wagPunkte(), punkteVorher);
    EXPECT_EQ(fenster->sitzung().arrQSO()[std::uint8_t('e')], arrQSOVorher[std::uint8_t('e')]) << "20 m";
    EXPECT_FALSE(fenster->sitzung().adifImportLaeuft());
    EXPECT_EQ(fenster->sitzung().importCalls(), nullptr);
    EXPECT_TRUE(fenster->MitTimerCallchange);
    EXPECT_EQ(fenster->timerzeit->isActive(), uhrLief);
    EXPECT_EQ(fenster->aktBand(), band);
    EXPECT_EQ(fenster->aktMode().str(), mode);
    EXPECT_TRUE(fenster->eCall->text().isEmpty()) << "the row is prepared anew";

    // The next typed QSO takes the save's own road.
    tippe(fenster->eCall, QStringLiteral("qa1qrp"));
    tippe(fenster->eRSTr2, QStringLiteral("12"));
    fenster->btnSpeichernaClick(nullptr);
    ASSERT_EQ(anzahlQSOs(), 1);
    auto q = offeneQSOTabelle();
    ASSERT_TRUE(q->FindeCall(QStringLiteral("QA1QRP")));
    EXPECT_EQ(q->cllfdNummer(), 1);
    QFile f(protokollPfad());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString prot = QString::fromLatin1(f.readAll());
    EXPECT_EQ(prot, QStringLiteral("<CALL:6>QA1QRP <EOR>") + prot.mid(20)) << prot.toStdString();
    EXPECT_FALSE(prot.contains(QStringLiteral("QH1AA"))) << "no line of the rolled-back run";
    EXPECT_EQ(fenster->BrowLogbuch->GetCurrentDatRef(), q->getWorkRefNr()) << "the list stands on the new QSO";
    EXPECT_TRUE(fenster->eCall->text().isEmpty());
}

// A run that fails as a whole (its commit refused, its batch not begun, a
// record that throws) is told as a failure: one error window after the run,
// with the database's own reason, never a record's hint in the closing
// notice, whose counts say that nothing was stored. The preset next serial
// waits for the next stored QSO, and the row's defaults (date and time of
// the QSO before) are those from before the run, not a rolled-back
// record's.
TEST_F(AdifImportTest, AFailedRunIsSaidAsAnErrorAndLeavesTheSerialAndTheRowAsBefore)
{
    AdifProtokollZeile zeile;
    enum class Fall { CommitAbgelehnt, NichtBegonnen, Ausnahme };
    for (const Fall fall : {Fall::CommitAbgelehnt, Fall::NichtBegonnen, Fall::Ausnahme}) {
        const char* name = fall == Fall::CommitAbgelehnt ? "commit refused"
                           : fall == Fall::NichtBegonnen ? "batch not begun"
                                                          : "a record throws";
        SCOPED_TRACE(name);
        fenster.reset();
        oeffne('s', false); // date and time typed: the row carries them over
        // One QSO typed before the run: its date and time are the row's
        // defaults.
        fenster->GetDatumEdit()->setText(QStringLiteral("12.12.2026"));
        fenster->GetZeitEdit()->setText(QStringLiteral("08:15"));
        tippe(fenster->eCall, QStringLiteral("qa9zzz"));
        tippe(fenster->eRSTr2, QStringLiteral("5"));
        fenster->btnSpeichernaClick(nullptr);
        ASSERT_TRUE(fenster->letzteSpeicherAntwort());
        const int qsosVorher = anzahlQSOs();
        ToSetupContest c = *oSetups->getContest();
        c.NaechsteLfdNr = 7;
        oSetups->setContest(c);
        fenster->preeingabe(0, nullptr);
        ASSERT_EQ(fenster->sitzung().aktlfdnummer(), 7);
        const std::int32_t altDatum = fenster->AltDatum, altZeit = fenster->altzeit;
        const QString datumText = fenster->GetDatumEdit()->text(), zeitText = fenster->GetZeitEdit()->text();
        const QString gesendet = fenster->eRSTs2->text();

        const std::vector<AdifSatz> s = zweiSaetze();
        ASSERT_EQ(s.size(), 2u);
        TdbContest logTab(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(),
                          eTreiberSQLite);
        SqlDb& con = *logTab.getDB()->SqLiteTreiber->sharedConnection();
        // Another program holds the log's write lock (no wait for it), or
        // the commit turns into a rollback, or the second record's protocol
        // line throws; each undone right after the run.
        int commits = 0;
        TAdifImportZaehler z;
        antworten->anfragen.clear();
        {
            SqlDb andere;
            if (fall == Fall::NichtBegonnen) {
                ASSERT_TRUE(andere.open(con.path()));
                ASSERT_GE(andere.exec(QStringLiteral("BEGIN IMMEDIATE")), 0) << andere.lastError().toStdString();
                con.setBusyTimeout(0);
            } else if (fall == Fall::CommitAbgelehnt) {
                sqlite3_commit_hook(
                    con.handle(), [](void* n) { return ++*static_cast<int*>(n) == 1 ? 1 : 0; }, &commits);
            } else {
                installAdifZeile([](bool, const TContestRec&, TdbContest&, TdbContest& q) -> QString {
                    if (q.clCALL() == QLatin1String("QH1AAB"))
                        throw std::runtime_error("injected failure");
                    return QStringLiteral("<CALL:%1>%2 <EOR>").arg(q.clCALL().size()).arg(q.clCALL());
                });
            }
            auto aufraeumen = qScopeGuard([&] {
                if (fall == Fall::NichtBegonnen) {
                    (void)andere.exec(QStringLiteral("ROLLBACK"));
                    con.setBusyTimeout(SqlDb::kBusyTimeoutMs);
                } else if (fall == Fall::CommitAbgelehnt) {
                    sqlite3_commit_hook(con.handle(), nullptr, nullptr);
                } else {
                    installAdifZeile([](bool, const TContestRec&, TdbContest&, TdbContest& q) {
                        return QStringLiteral("<CALL:%1>%2 <EOR>").arg(q.clCALL().size()).arg(q.clCALL());
                    });
                }
            });
            guarded(fenster.get(), [&] { z = fenster->ImportiereAdifSaetze(s, false, false, nullptr); });
        }
        if (fall == Fall::CommitAbgelehnt) {
            EXPECT_EQ(commits, 1) << "the run's commit, refused";
        }

        EXPECT_EQ(anzahlQSOs(), qsosVorher) << "nothing of the run is stored";
        // What the operator reads: one error, with the reason.
        QString gesagt;
        for (const TDialogAnfrage& a : antworten->anfragen)
            gesagt += a.art + QStringLiteral(": ") + a.text + QLatin1Char('\n');
        EXPECT_EQ(antworten->anfragen.size(), 1u) << gesagt.toStdString();
        const TDialogAnfrage fehler = antworten->anfragen.empty() ? TDialogAnfrage{} : antworten->anfragen.front();
        EXPECT_EQ(fehler.art, QStringLiteral("hpFehler"));
        const char* erwartet = fall == Fall::CommitAbgelehnt ? "Der Import konnte nicht gespeichert werden."
                               : fall == Fall::NichtBegonnen ? "Der Import konnte nicht beginnen"
                                                              : "injected failure";
        EXPECT_TRUE(fehler.text.contains(QString::fromUtf8(erwartet))) << fehler.text.toStdString();
        if (fall == Fall::NichtBegonnen) {
            EXPECT_TRUE(fehler.text.contains(QStringLiteral("database is locked"))) << fehler.text.toStdString();
        } else if (fall == Fall::CommitAbgelehnt) {
            EXPECT_TRUE(fehler.text.contains(QStringLiteral("Meldung der Datenbank"))) << fehler.text.toStdString();
        }
        if (fall != Fall::Ausnahme) {
            // The closing notice: nothing stored, and no failure among the
            // records' hints.
            EXPECT_EQ(z.gespeichert, 0);
            for (const QString& h : z.hinweise)
                EXPECT_FALSE(h.contains(QStringLiteral("Import")) || h.contains(QStringLiteral("Datenbank")))
                    << h.toStdString();
            const QString notiz = adifImportMeldung(z);
            EXPECT_TRUE(notiz.contains(QStringLiteral("es wurde nichts gespeichert"))) << notiz.toStdString();
        }
        // The preset serial and the row's defaults as before the run.
        EXPECT_EQ(oSetups->getContest()->NaechsteLfdNr, 7);
        EXPECT_EQ(fenster->sitzung().aktlfdnummer(), 7);
        EXPECT_EQ(fenster->eRSTs2->text(), gesendet);
        EXPECT_EQ(fenster->AltDatum, altDatum);
        EXPECT_EQ(fenster->altzeit, altZeit);
        EXPECT_EQ(fenster->GetDatumEdit()->text(), datumText);
        EXPECT_EQ(fenster->GetZeitEdit()->text(), zeitText);
        EXPECT_TRUE(fenster->eCall->text().isEmpty());
    }
}

// The call database refusing what a run learnt: the run's QSOs are stored
// and counted as not taken, with the database's reason in the closing
// notice below them; no window of its own (the notice is the run's one
// window), and no record's hint.
TEST_F(AdifImportTest, ACallDatabaseThatRefusesTheRunsBatchIsCountedWithItsReasonInTheNotice)
{
    AdifProtokollZeile zeile;
    oeffne('s');
    const std::vector<AdifSatz> s = zweiSaetze();
    ASSERT_EQ(s.size(), 2u);
    TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_NE(calls.getDB(), nullptr);
    sqlite3* callDb = calls.getDB()->SqLiteTreiber->connection()->handle();
    int commits = 0;
    sqlite3_commit_hook(
        callDb, [](void* n) { return ++*static_cast<int*>(n) == 1 ? 1 : 0; }, &commits);
    antworten->anfragen.clear();
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, false, false, nullptr);
    sqlite3_commit_hook(callDb, nullptr, nullptr);

    EXPECT_GE(commits, 1);
    EXPECT_EQ(z.gespeichert, 2);
    EXPECT_EQ(anzahlQSOs(), 2);
    EXPECT_FALSE(z.gescheitert);
    EXPECT_EQ(z.nichtgelernt, 2);
    for (const TDialogAnfrage& a : antworten->anfragen)
        ADD_FAILURE() << a.art.toStdString() << ": " << a.text.toStdString();
    for (const QString& h : z.hinweise)
        EXPECT_FALSE(h.contains(QStringLiteral("Datenbank"))) << h.toStdString();
    const QString notiz = adifImportMeldung(z);
    const qsizetype gezaehlt = notiz.indexOf(QString::fromUtf8("2 gespeicherte QSOs nicht in die Call-Datenbank"));
    ASSERT_GE(gezaehlt, 0) << notiz.toStdString();
    EXPECT_GT(notiz.indexOf(QStringLiteral("Meldung der Datenbank")), gezaehlt) << notiz.toStdString();
}

// Each hint of the checks is named in the closing notice with its record
// (call, date, time); past twenty the rest are counted.
TEST_F(AdifImportTest, TheClosingNoticeNamesEachHintWithItsRecord)
{
    AdifProtokollZeile zeile;
    oeffne('s', false);
    std::vector<AdifSatz> s;
    for (int i = 0; i < 22; ++i) {
        // A prefix the program does not know: the call check says so.
        const QString call = QStringLiteral("ZZ9A") + QChar(u'A' + i);
        const std::optional<AdifSatz> satz = leseAdifSatz(
            QStringLiteral("<CALL:5>%1 <QSO_DATE:8>20261213 <TIME_ON:4>12%2 <BAND:3>20M <MODE:2>CW <SRX:1>1 <EOR>")
                .arg(call)
                .arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(satz);
        s.push_back(*satz);
    }
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, false, false, nullptr);
    ASSERT_GT(z.meldungen, 20) << adifImportMeldung(z).toStdString();
    const QStringList zeilen = adifImportMeldung(z).split(QStringLiteral("\r\n"));
    const qsizetype kopf = zeilen.indexOf(QString::number(z.meldungen) + QStringLiteral(" Hinweise der Prüfungen"));
    ASSERT_GE(kopf, 0) << zeilen.join(QLatin1Char('\n')).toStdString();
    ASSERT_GE(zeilen.size(), kopf + 22);
    EXPECT_TRUE(zeilen[kopf + 1].startsWith(QStringLiteral("   ZZ9AA 13.12.2026 12:00: ")))
        << zeilen[kopf + 1].toStdString();
    EXPECT_TRUE(zeilen[kopf + 1].contains(QStringLiteral("Präfix unbekannt"))) << zeilen[kopf + 1].toStdString();
    EXPECT_TRUE(zeilen[kopf + 20].startsWith(QStringLiteral("   ZZ9A"))) << zeilen[kopf + 20].toStdString();
    EXPECT_EQ(zeilen[kopf + 21], QString::fromUtf8("   … und %1 weitere").arg(z.meldungen - 20));
}

// --- The dialog ------------------------------------------------------------------------------

// Passes each message on to the answer giver before it, after a look at
// the screen.
class AntwortMitBlick : public TAntwortGeber {
public:
    explicit AntwortMitBlick(std::function<void()> blick) : m_blick(std::move(blick)), m_vorher(antwortGeber())
    {
        installAntwortGeber(this);
    }
    ~AntwortMitBlick() override { installAntwortGeber(m_vorher); }
    AntwortMitBlick(const AntwortMitBlick&) = delete;
    AntwortMitBlick& operator=(const AntwortMitBlick&) = delete;
    std::optional<int> Antwort(const TDialogAnfrage& anfrage) override
    {
        m_blick();
        return m_vorher ? m_vorher->Antwort(anfrage) : std::optional<int>(mrOk);
    }

private:
    std::function<void()> m_blick;
    TAntwortGeber* m_vorher;
};

// A run whose commit is refused tells its failure with no batch open on
// any database: the log's batch is rolled back and so is the batch of what
// the call database learnt, before the message shows.
TEST_F(AdifImportTest, ARefusedCommitIsSaidWithNoBatchOpen)
{
    AdifProtokollZeile zeile;
    oeffne('s');
    const std::vector<AdifSatz> s = zweiSaetze();
    ASSERT_EQ(s.size(), 2u);
    TdbContest logTab(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(),
                      eTreiberSQLite);
    TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
    TdbPrefix praefixe(ePrefix, eTreiberSQLite);
    ASSERT_NE(calls.getDB(), nullptr);
    const std::shared_ptr<SqlDb> verbindungen[] = {logTab.getDB()->SqLiteTreiber->sharedConnection(),
                                                   calls.getDB()->SqLiteTreiber->sharedConnection(),
                                                   praefixe.getDB()->SqLiteTreiber->sharedConnection()};
    int commits = 0;
    sqlite3_commit_hook(
        verbindungen[0]->handle(), [](void* n) { return ++*static_cast<int*>(n) == 1 ? 1 : 0; }, &commits);
    auto hakenWeg = qScopeGuard([&] { sqlite3_commit_hook(verbindungen[0]->handle(), nullptr, nullptr); });
    // What each connection had open when a message showed.
    std::vector<std::string> offen;
    int meldungen = 0;
    AntwortMitBlick blick([&] {
        ++meldungen;
        for (std::size_t i = 0; i < std::size(verbindungen); ++i) {
            const SqlDb& db = *verbindungen[i];
            if (db.transactionDepth() != 0 || db.inTransaction() || !sqlite3_get_autocommit(db.handle()))
                offen.push_back(std::to_string(i) + ": depth " + std::to_string(db.transactionDepth()));
        }
    });
    antworten->anfragen.clear();
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(s, false, false, nullptr);
    EXPECT_EQ(commits, 1) << "the run's commit, refused";
    EXPECT_TRUE(z.gescheitert);
    EXPECT_EQ(anzahlQSOs(), 0);
    ASSERT_EQ(antworten->anfragen.size(), 1u);
    EXPECT_EQ(antworten->anfragen.front().art, QStringLiteral("hpFehler"));
    EXPECT_EQ(meldungen, 1);
    EXPECT_TRUE(offen.empty()) << "open at the message: " << ::testing::PrintToString(offen);
    // Nothing of the run was learnt either: the call database's batch was
    // undone, not kept for a later commit.
    EXPECT_FALSE(calls.FindeCall(QStringLiteral("QH1AAA")));
}

// A list that assigns some of the log's fields reads the others under their
// own names, as without the list: a sound file is imported whole, and the
// notice blames none of its modes or bands.
TEST_F(AdifImportTest, APartlyAssignedListImportsASoundFile)
{
    AdifProtokollZeile zeile;
    oeffne('s');
    contestModes({"CW", "SSB"});
    const std::vector<AdifSatz> s = zweiSaetze();
    ASSERT_EQ(s.size(), 2u);
    const QStringList felder{QStringLiteral("CALL"),     QStringLiteral("QSO_DATE"), QStringLiteral("TIME_ON"),
                             QStringLiteral("RST_SENT"), QStringLiteral("RST_RCVD"), QStringLiteral("BAND"),
                             QStringLiteral("FREQ"),     QStringLiteral("MODE"),     QStringLiteral("DOK (DARC_DOK)"),
                             QStringLiteral("SRX"),      QStringLiteral("SRX_STRING")};
    for (const bool pruefen : {true, false}) {
        SCOPED_TRACE(pruefen ? "with the checks" : "without the checks");
        const int vorher = anzahlQSOs();
        const QStringList l = felder;
        TAdifImportZaehler z;
        if (pruefen) {
            z = fenster->ImportiereAdifSaetze(s, true, false, &l);
        } else {
            // The same records a minute later, so that they are no
            // duplicates of the first run's.
            std::vector<AdifSatz> spaeter;
            for (const char* text :
                 {"<CALL:6>QH1AAC <QSO_DATE:8>20261213 <TIME_ON:4>1202 <BAND:3>20M <MODE:2>CW <EOR>",
                  "<CALL:6>QH1AAD <QSO_DATE:8>20261213 <TIME_ON:4>1203 <BAND:3>20M <MODE:2>CW <EOR>"})
                if (const std::optional<AdifSatz> satz = leseAdifSatz(QString::fromLatin1(text)))
                    spaeter.push_back(*satz);
            z = fenster->ImportiereAdifSaetze(spaeter, false, false, &l);
        }
        const QString meldung = adifImportMeldung(z);
        EXPECT_EQ(z.gespeichert, 2) << meldung.toStdString();
        EXPECT_EQ(anzahlQSOs(), vorher + 2);
        EXPECT_FALSE(meldung.contains(QStringLiteral("Modeangaben")) || meldung.contains(QStringLiteral("Bandangaben")))
            << meldung.toStdString();
    }
    auto q = offeneQSOTabelle();
    EXPECT_TRUE(q->FindeCall(QStringLiteral("QH1AAA")));
    EXPECT_EQ(q->clMode().trimmed(), QStringLiteral("CW"));
}

void adifZieheAuf(TContestAdifimportForm& f, const QString& tag, int zeile)
{
    QWidget* vp = f.ListeRechtsLB->viewport();
    QPoint pos(5, 5);
    if (zeile >= 0)
        pos = f.ListeRechtsLB->visualItemRect(f.ListeRechtsLB->item(zeile)).center();
    else // below the last entry
        pos = QPoint(5, f.ListeRechtsLB->visualItemRect(f.ListeRechtsLB->item(f.ListeRechtsLB->count() - 1)).bottom() + 8);
    QMimeData mime;
    mime.setText(tag);
    QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &drop);
}

// The run's progress window while it shows, else none.
TFortschrittWinForm* sichtbarerFortschritt()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* fw = dynamic_cast<TFortschrittWinForm*>(w); fw && fw->isVisible())
            return fw;
    return nullptr;
}

QStringList adifEintraege(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

TEST_F(AdifImportTest, DialogAssignsByDropAndTheRunUsesTheAssignment)
{
    AdifProtokollZeile zeile;
    for (int pt : {9, 12}) {
        schriftgroesse(pt);
        oeffne('s', false);
        AdifDateiWahl wahl;
        wahl.name = adifDatei("ohnekopf.adi");
        const int qsoVorher = anzahlQSOs();
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TContestAdifimportForm&>(tf);
            EXPECT_FALSE(f.btnimportstart->isEnabled());
            EXPECT_FALSE(f.checkkeincheckModeBand->isChecked());
            EXPECT_TRUE(f.btndatei->isVisible());
            QTest::mouseClick(f.btndatei, Qt::LeftButton);
            EXPECT_EQ(adifEintraege(f.ListeLinks).first(), QStringLiteral("CALL"));
            EXPECT_FALSE(f.btnimportstart->isEnabled()) << "loading never enables Start";
            // Below the last entry: nothing.
            adifZieheAuf(f, QStringLiteral("CALL"), -1);
            EXPECT_FALSE(f.btnimportstart->isEnabled());
            // CALL onto CALL, MODE onto MODE, QSO_DATE, TIME_ON, BAND.
            for (const char* t : {"CALL", "MODE", "QSO_DATE", "TIME_ON", "BAND", "RST_SENT", "RST_RCVD"})
                adifZieheAuf(f, QString::fromLatin1(t), adifEintraege(f.ListeRechtsLB).indexOf(QString::fromLatin1(t)));
            EXPECT_TRUE(f.btnimportstart->isEnabled());
            EXPECT_EQ(f.ListeRechtsLB->item(0)->text(), QStringLiteral("CALL (CALL)"));
            EXPECT_FALSE(adifEintraege(f.ListeLinks).contains(QStringLiteral("CALL")));
            // An assigned entry takes nothing more.
            adifZieheAuf(f, QStringLiteral("SRX"), 0);
            EXPECT_EQ(f.ListeRechtsLB->item(0)->text(), QStringLiteral("CALL (CALL)"));
            EXPECT_TRUE(adifEintraege(f.ListeLinks).contains(QStringLiteral("SRX")));
            // The mode check by key: tab to the box and tick it with space.
            f.checkkeincheckModeBand->setFocus();
            QTest::keyClick(f.checkkeincheckModeBand, Qt::Key_Space);
            EXPECT_TRUE(f.checkkeincheckModeBand->isChecked());
            EXPECT_TRUE(f.grab().save(testsupport::fensterBilderOrdner(QStringLiteral("contestlog"))
                                      + QStringLiteral("/adifimport_") + QString::number(pt) + QStringLiteral(".png")));
            QTest::mouseClick(f.btnimportstart, Qt::LeftButton);
        });
        contestModes({"CW", "SSB"});
        antworten->anfragen.clear();
        // As the run ends its progress window shows how far it got.
        QString fortschritt;
        fenster->adifLaufFertig = [&] {
            if (TFortschrittWinForm* fw = sichtbarerFortschritt()) {
                fortschritt = fw->lwaseinzeln->text();
                EXPECT_TRUE(fw->grab().save(testsupport::fensterBilderOrdner(QStringLiteral("contestlog"))
                                            + QStringLiteral("/adifimport_fortschritt_") + QString::number(pt)
                                            + QStringLiteral(".png")));
            }
        };
        QTest::mouseClick(fenster->btnadifimport, Qt::LeftButton);
        fenster->adifLaufFertig = {};
        EXPECT_EQ(fortschritt, QStringLiteral("3 von 3 Datensätze"));
        EXPECT_EQ(treiber.laeufe, 1);
        ASSERT_FALSE(wahl.anfragen.empty());
        // FREQ was left unassigned (empty): the band decides.
        EXPECT_EQ(anzahlQSOs() - qsoVorher, 1) << "RTTY and FM refused by the ticked mode check";
        ASSERT_FALSE(antworten->anfragen.empty());
        const TDialogAnfrage& notiz = antworten->anfragen.back();
        EXPECT_TRUE(notiz.text.startsWith(QString::fromUtf8("1 Datensätze importiert\r\n3 Datensätze gelesen")))
            << notiz.text.toStdString();
        EXPECT_TRUE(notiz.text.contains(QStringLiteral("2 fehlende oder falsche Modeangaben")));
        fenster.reset();
    }
}

// A listener log's dialog offers the second call (WKD) as a log field: a
// file that writes the partner under a tag of its own is imported with it
// assigned there.
TEST_F(AdifImportTest, AListenerLogsDialogAssignsTheSecondCall)
{
    oeffne('U', false, 7);
    ASSERT_TRUE(oModulContestFkt->AktContestRec.SWLMode);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AdifDateiWahl wahl;
    wahl.name = dir.filePath(QStringLiteral("hoerer.adi"));
    {
        QFile f(wahl.name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<CALL:5>DK5UX <RST_SENT:3>599 <PARTNER:6>DL2AAA <QSO_DATE:8>20251018 <TIME_ON:4>0631 "
                "<BAND:3>80m <MODE:2>CW <EOR>\n");
    }
    ModalTreiber treiber([&](ThpForm& tf) {
        auto& f = dynamic_cast<TContestAdifimportForm&>(tf);
        QTest::mouseClick(f.btndatei, Qt::LeftButton);
        const int wkd = int(adifEintraege(f.ListeRechtsLB).indexOf(QStringLiteral("WKD")));
        ASSERT_GE(wkd, 0) << adifEintraege(f.ListeRechtsLB).join(u' ').toStdString();
        f.ListeRechtsLB->scrollToItem(f.ListeRechtsLB->item(wkd));
        adifZieheAuf(f, QStringLiteral("PARTNER"), wkd);
        EXPECT_EQ(f.ListeRechtsLB->item(wkd)->text(), QStringLiteral("WKD (PARTNER)"));
        QTest::mouseClick(f.btnimportstart, Qt::LeftButton);
    });
    QTest::mouseClick(fenster->btnadifimport, Qt::LeftButton);
    EXPECT_EQ(treiber.laeufe, 1);
    auto q = offeneQSOTabelle();
    ASSERT_TRUE(q->FindeCall(QStringLiteral("DK5UX")));
    EXPECT_EQ(q->clCall2(), QStringLiteral("DL2AAA"));
}

// The progress window closes as the run ends: no message of the import
// (the run's error, the closing notice, the notice of a file without
// records) opens over it.
TEST_F(AdifImportTest, TheProgressWindowIsGoneWhenTheImportSpeaks)
{
    enum class Weg { Gespeichert, CommitAbgelehnt, OhneSaetze };
    struct Fall {
        const char* name;
        Weg weg;
        std::vector<const char*> meldungen; // the kinds of message, in order
    };
    const Fall faelle[] = {
        {"stored", Weg::Gespeichert, {"hpHinweis"}},
        {"commit refused", Weg::CommitAbgelehnt, {"hpFehler"}},
        {"a file without records", Weg::OhneSaetze, {"hpHinweis"}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ohneSaetze = dir.filePath(QStringLiteral("leer.adi"));
    {
        QFile f(ohneSaetze);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Datensatz\n");
    }
    AdifProtokollZeile zeile;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.reset();
        oeffne('s', false);
        AdifDateiWahl wahl;
        wahl.name = f.weg == Weg::OhneSaetze ? ohneSaetze : adifDatei("ohnekopf.adi");
        TdbContest logTab(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(),
                          eTreiberSQLite);
        sqlite3* logDb = logTab.getDB()->SqLiteTreiber->sharedConnection()->handle();
        int commits = 0;
        auto hakenWeg = qScopeGuard([&] { sqlite3_commit_hook(logDb, nullptr, nullptr); });
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& d = dynamic_cast<TContestAdifimportForm&>(tf);
            QTest::mouseClick(d.btndatei, Qt::LeftButton);
            if (f.weg == Weg::OhneSaetze) {
                QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
                return;
            }
            adifZieheAuf(d, QStringLiteral("CALL"), 0);
            if (f.weg == Weg::CommitAbgelehnt)
                sqlite3_commit_hook(
                    logDb, [](void* n) { return ++*static_cast<int*>(n) == 1 ? 1 : 0; }, &commits);
            QTest::mouseClick(d.btnimportstart, Qt::LeftButton);
        });
        // Whether a progress window showed as the run ended, and at each
        // message.
        bool amEnde = false;
        fenster->adifLaufFertig = [&] { amEnde = sichtbarerFortschritt() != nullptr; };
        std::vector<bool> mitFortschritt;
        AntwortMitBlick blick([&] { mitFortschritt.push_back(sichtbarerFortschritt() != nullptr); });
        antworten->anfragen.clear();
        fenster->btnadifimportClick();
        fenster->adifLaufFertig = {};
        EXPECT_EQ(treiber.laeufe, 1);
        EXPECT_EQ(amEnde, f.weg != Weg::OhneSaetze) << "the run showed its progress";
        std::vector<std::string> arten;
        for (const TDialogAnfrage& a : antworten->anfragen)
            arten.push_back(a.art.toStdString());
        EXPECT_EQ(arten, std::vector<std::string>(f.meldungen.begin(), f.meldungen.end()));
        EXPECT_EQ(mitFortschritt, std::vector<bool>(f.meldungen.size(), false))
            << "a message opened over the progress window";
        EXPECT_EQ(sichtbarerFortschritt(), nullptr);
        if (f.weg == Weg::CommitAbgelehnt) {
            EXPECT_EQ(commits, 1);
        }
    }
}

TEST_F(AdifImportTest, CancelOrNoFileImportsNothingAndShowsNoNotice)
{
    oeffne('s', false);
    AdifDateiWahl wahl;
    wahl.name = adifDatei("ohnekopf.adi");
    {
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TContestAdifimportForm&>(tf);
            QTest::mouseClick(f.btndatei, Qt::LeftButton);
            adifZieheAuf(f, QStringLiteral("CALL"), 0);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        antworten->anfragen.clear();
        fenster->btnadifimportClick();
        EXPECT_EQ(treiber.laeufe, 1);
    }
    EXPECT_EQ(anzahlQSOs(), 0);
    EXPECT_TRUE(antworten->anfragen.empty());
    // A file that does not exist: the notice, no tags.
    wahl.name = adifDatei("fehlt.adi");
    {
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TContestAdifimportForm&>(tf);
            QTest::mouseClick(f.btndatei, Qt::LeftButton);
            EXPECT_EQ(f.ListeLinks->count(), 0);
            QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        });
        fenster->btnadifimportClick();
    }
    ASSERT_EQ(antworten->anfragen.size(), 1u);
    EXPECT_EQ(antworten->anfragen[0].text, QStringLiteral("Datei existiert nicht"));
}

// A file without a single ADIF record (binary garbage) says so when it is
// loaded, not that every field is assigned.
// A broken file's closing notice names each record the reader skipped, by
// what the file gives of it, under its reason: a record cut inside a tag
// that ran into the next one, and one whose <EOR> is lost, each with both
// QSOs' calls, dates and times; the sound record between them is stored.
TEST_F(AdifImportTest, TheClosingNoticeNamesEachSkippedRecord)
{
    oeffne('s', false);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath(QStringLiteral("kaputt.adi"));
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<CALL:6>QH1AAA <QSO_DATE:8>20261213 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <SRX_STR\n"
                "<CALL:6>QH1AAB <QSO_DATE:8>20261213 <TIME_ON:4>1201 <BAND:3>20M <MODE:2>CW <EOR>\n"
                "<CALL:6>QH1AAC <QSO_DATE:8>20261213 <TIME_ON:4>1202 <BAND:3>20M <MODE:2>CW <EOR>\n"
                "<CALL:6>QH1AAD <QSO_DATE:8>20261213 <TIME_ON:4>1203 <BAND:3>20M <MODE:2>CW\n"
                "<CALL:6>QH1AAE <QSO_DATE:8>20261213 <TIME_ON:4>1204 <BAND:3>20M <MODE:2>CW <EOR>\n");
    }
    AdifDateiWahl wahl;
    wahl.name = pfad;
    ModalTreiber treiber([&](ThpForm& tf) {
        auto& f = dynamic_cast<TContestAdifimportForm&>(tf);
        QTest::mouseClick(f.btndatei, Qt::LeftButton);
        for (const char* t : {"CALL", "MODE", "QSO_DATE", "TIME_ON", "BAND"})
            adifZieheAuf(f, QString::fromLatin1(t), adifEintraege(f.ListeRechtsLB).indexOf(QString::fromLatin1(t)));
        QTest::mouseClick(f.btnimportstart, Qt::LeftButton);
    });
    antworten->anfragen.clear();
    QTest::mouseClick(fenster->btnadifimport, Qt::LeftButton);
    EXPECT_EQ(treiber.laeufe, 1);
    EXPECT_EQ(anzahlQSOs(), 1);
    ASSERT_FALSE(antworten->anfragen.empty());
    const QString notiz = antworten->anfragen.back().text;
    EXPECT_TRUE(notiz.contains(QString::fromUtf8(
        "2 fehlerhafte Datensätze übersprungen\r\n"
        "   davon 1 mit fehlerhaftem Feld\r\n"
        "      QH1AAA 13.12.2026 12:00 und QH1AAB 13.12.2026 12:01\r\n"
        "   davon 1 mit doppeltem CALL, QSO_DATE oder TIME_ON (fehlendes <EOR>)\r\n"
        "      QH1AAD 13.12.2026 12:03 und QH1AAE 13.12.2026 12:04")))
        << notiz.toStdString();
}

TEST_F(AdifImportTest, AFileOfGarbageAnswersThatItHoldsNoRecord)
{
    oeffne('s', false);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath(QStringLiteral("bild.adi"));
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\x02<\x7f>\xff\xd8 garbage", 30));
    }
    AdifDateiWahl wahl;
    wahl.name = pfad;
    ModalTreiber treiber([&](ThpForm& tf) {
        auto& f = dynamic_cast<TContestAdifimportForm&>(tf);
        QTest::mouseClick(f.btndatei, Qt::LeftButton);
        EXPECT_EQ(f.ListeLinks->count(), 0);
        EXPECT_FALSE(f.btnimportstart->isEnabled());
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    });
    antworten->anfragen.clear();
    fenster->btnadifimportClick();
    EXPECT_EQ(treiber.laeufe, 1);
    ASSERT_EQ(antworten->anfragen.size(), 1u);
    EXPECT_TRUE(antworten->anfragen[0].text.startsWith(QString::fromUtf8("Keine ADIF-Datensätze gefunden")))
        << antworten->anfragen[0].text.toStdString();
    EXPECT_FALSE(antworten->anfragen[0].text.contains(QStringLiteral("zugeordnet")));
    EXPECT_EQ(anzahlQSOs(), 0);
}

// The fixture with its folder on a small disk of its own (a tmpfs, where
// the test may mount one), so that a test can fill it.
class AdifImportVollePlatte : public testsupport::AufKleinerPlatte<AdifImportTest, 64 * 1024 * 1024> {};

// The import through the log window on a full disk, the call database not
// opened in this run yet: one act, one window. Records to store: the
// import's failure with the file system's reason (the call database that
// cannot be opened there is no window of its own, and the closing notice
// does not follow the failure). Every record refused: nothing was to be
// stored, the closing notice alone. No window asks for a restart.
TEST_F(AdifImportVollePlatte, AnImportOnAFullDiskIsOneMessage)
{
    struct Fall {
        const char* name;
        const char* datei;
        const char* art;  // the one window
        const char* text; // in its text
    };
    const Fall faelle[] = {
        {"records to store",
         "<CALL:6>QH1AAA <QSO_DATE:8>20261213 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>\n"
         "<CALL:6>QH1AAB <QSO_DATE:8>20261213 <TIME_ON:4>1201 <BAND:3>20M <MODE:2>CW <EOR>\n",
         "hpFehler", "Der Import konnte nicht gespeichert werden."},
        {"every record refused",
         "<CALL:6>QH1AAA <QSO_DATE:8>20261213 <TIME_ON:4>1200 <MODE:2>CW <EOR>\n"
         "<CALL:6>QH1AAB <QSO_DATE:8>20261213 <TIME_ON:4>1201 <MODE:2>CW <EOR>\n",
         "hpHinweis", "0 Datensätze importiert"},
    };
    AdifProtokollZeile zeile;
    QTemporaryDir dateien;
    ASSERT_TRUE(dateien.isValid());
    const QString callDatenbank = ToSQLiteDriverListe::DateiVoll(eTreiberTabUserCalls);
    ASSERT_TRUE(callDatenbank.startsWith(platte->pfad())) << callDatenbank.toStdString();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(platte->leere());
        fenster.reset();
        oeffne('s', false);
        ASSERT_FALSE(QFileInfo::exists(callDatenbank)) << "the call database is opened in this run already";
        const int vorher = anzahlQSOs();
        AdifDateiWahl wahl;
        wahl.name = dateien.filePath(QStringLiteral("%1.adi").arg(int(&f - faelle)));
        {
            QFile d(wahl.name);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(f.datei);
        }
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& d = dynamic_cast<TContestAdifimportForm&>(tf);
            QTest::mouseClick(d.btndatei, Qt::LeftButton);
            adifZieheAuf(d, QStringLiteral("CALL"), 0);
            EXPECT_TRUE(platte->fuelle());
            QTest::mouseClick(d.btnimportstart, Qt::LeftButton);
        });
        antworten->anfragen.clear();
        fenster->btnadifimportClick();
        EXPECT_EQ(treiber.laeufe, 1);
        QStringList gesagt;
        for (const TDialogAnfrage& a : antworten->anfragen)
            gesagt << a.art + QStringLiteral(": ") + a.text;
        ASSERT_EQ(gesagt.size(), 1) << gesagt.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(gesagt[0].startsWith(QString::fromUtf8(f.art) + QStringLiteral(": ")))
            << gesagt[0].toStdString();
        EXPECT_TRUE(gesagt[0].contains(QString::fromUtf8(f.text))) << gesagt[0].toStdString();
        if (QLatin1String(f.art) == QLatin1String("hpFehler")) {
            EXPECT_TRUE(gesagt[0].contains(QStringLiteral("disk is full"))) << gesagt[0].toStdString();
        }
        EXPECT_FALSE(gesagt[0].contains(QStringLiteral("starten Sie"))) << gesagt[0].toStdString();
        ASSERT_TRUE(platte->leere());
        EXPECT_EQ(anzahlQSOs(), vorher);
    }
}

} // namespace
} // namespace melvok::contestlogtest
