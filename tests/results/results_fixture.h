#pragma once
// Test fixture of the results: every library's global objects as the
// program makes them (log window and results included), a temporary folder
// as the working and data folder, the data layer started, scripted answers
// for the message dialogs and the system dialogs (save dialog, print
// dialog), and helpers that build a small contest log.

#include "contest/contest_globals.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/contestlog_globals.h"
#include "core/dates/hpdates.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "services/printing/printoop.h"
#include "services/screen/screenoop.h"
#include "core/text/cp1252.h"
#include "formstest.h"
#include "globals_setzen.h"
#include "logbook/logbook_globals.h"
#include "refdata/dbprefix.h"
#include "refdata/refdata_globals.h"
#include "results/allerout.h"
#include "results/results_globals.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "setup_ordner.h"
#include "shell/druckcontest.h"
#include "shell/shell_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "storage/table/dbfkt.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/sysdialogs.h"
#include "ui/forms/forms_globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace melvok::resultstest {

// The save and print dialogs answer from the script; no window opens.
class SkriptSysDialoge : public ISysDialogAnbieter {
public:
    SkriptSysDialoge() { installSysDialogAnbieter(this); }
    ~SkriptSysDialoge() override { installSysDialogAnbieter(nullptr); }
    std::optional<QString> dateiName; // nullopt cancels the save dialog
    bool druckerBestaetigt = true;
    std::vector<TDateiDialogAnfrage> anfragen;
    int druckerLaeufe = 0;

    bool Datei(const TDateiDialogAnfrage& a, QString& name, int& index) override
    {
        anfragen.push_back(a);
        if (!dateiName)
            return false;
        name = *dateiName;
        index = 0;
        return true;
    }
    bool Ordner(const QString&, const QString&, QString&) override { return false; }
    bool Schrift(QWidget*, QFont&, QColor&, bool) override { return false; }
    bool Farbe(QColor&) override { return false; }
    bool Drucker(QPrinter&) override
    {
        ++druckerLaeufe;
        return druckerBestaetigt;
    }
};

// One QSO of a fixture log.
struct TestQSO {
    int tag = 12, monat = 3, jahr = 2024;
    int stunde = 14, minute = 5;
    const char* call = "";
    char band = 'e';
    const char* mode = "CW";
    const char* rsts = "";
    const char* rstr = "";
    double freq = 0;
    const char* dok = "";
    const char* multi = "";
    const char* dxcc = "";
    const char* cont = "";
    const char* loc = "";
    std::uint16_t pkt = 0;
    char qsls = 0;
    char qslr = 0;
    const char* name = "";
    const char* qth = "";
    std::int32_t km = 0;
    const char* call2 = "";
};

class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        altOrdner = QDir::currentPath();
        QDir::setCurrent(dir.path());
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals, installRefdataGlobals,
            installLogbookGlobals, installContestGlobals, installFormsGlobals, installControlsGlobals,
            installShellGlobals, installContestlogGlobals, installResultsGlobals
        });
        installiereSchriftErsatz();
        setIsamPathPrefix(dir.path() + QLatin1Char('/'));
        ASSERT_TRUE(oDBFkt->Initialisiere_Datenbanken());
        testsupport::alleSetupOrdner(dir.path() + QLatin1Char('/'));
        oSetups->GlobCall_ = "QA1QRP/P";
        ToSetupEigDaten eig = *oSetups->getEigDaten();
        eig.EigLoc = "JN58AA";
        eig.SWLNr = QStringLiteral("DE-1234");
        oSetups->setEigDaten(eig);
        // The entity of the fixture QSOs, with its ADIF number.
        TdbPrefix p(ePrefix, eTreiberSQLite);
        p.Clear();
        p.SetPrefix(QStringLiteral("DL"));
        p.SetDXCC(QStringLiteral("DL"));
        p.SetCountry(QStringLiteral("Deutschland"));
        p.SetContinent(QStringLiteral("EU"));
        p.SetADIFNr(230);
        ASSERT_TRUE(p.Add(eDBAddStd));
        std::memset(static_cast<void*>(&rec), 0, sizeof rec);
        rec.Druckcaption = "Testcontest";
        rec.Progname = "Melvok Test";
        rec.cMultiName = "DOK";
        rec.MultiSet.set({eMultiDOK});
        rec.BandArray[1] = u'b';
        rec.BandArray[2] = u'c';
        rec.BandArray[3] = u'e';
        if (oPrintSS)
            oPrintSS->drucker->setDruckerQuelle([] { return QStringList(); });
    }
    void TearDown() override
    {
        kopf.reset();
        kopfZus.reset();
        qso.reset();
        installModalRunner({});
        QString offen;
        oDBFkt->Schliesse_Datenbanken(offen);
        freeGlobals();
        setIsamPathPrefix(QString());
        QDir::setCurrent(altOrdner);
    }

    // A log of contest code typ with its header and supplement stored. A
    // failure here is fatal: callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void legeLogAn(char typ, const std::function<void(TContestKopf&, TContestKopfZus&)>& felder = {})
    {
        kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
        ASSERT_NE(kopf->getDB(), nullptr);
        // The log lies in this test's own folder, never in one that other
        // test processes write at the same time.
        const SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserContest);
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(QFileInfo(db->path()).absolutePath().toStdString(),
                  QFileInfo(dir.path()).absoluteFilePath().toStdString());
        kopf->Clear();
        TContestKopf& k = kopf->neuRecContestKopf;
        k.typ = typ;
        k.Name = QStringLiteral("Fixture");
        k.Call = QStringLiteral("QA1QRP");
        k.NutzeZus = 255;
        TContestKopfZus z{};
        if (felder)
            felder(k, z);
        ASSERT_TRUE(kopf->Add(eDBAddStd));
        kopfZus = std::make_unique<TdbContest>(eContestKopfZus, 0, eTreiberSQLite);
        kopfZus->Clear();
        z.Nummer = kopf->neuRecContestKopf.Nummer;
        kopfZus->setRec(z);
        ASSERT_TRUE(kopfZus->Add(eDBAddStd));
        qso = std::make_unique<TdbContest>(kopf->GetQSOTyp(), std::int32_t(kopf->neuRecContestKopf.Nummer), eTreiberSQLite);
    }

    void neuesQSO(const TestQSO& q)
    {
        ASSERT_NE(qso, nullptr) << "no log made";
        TdbContest& t = *qso;
        t.Clear();
        t.setclDatum(q.tag == 0 ? 0 : ToDates::DMYtoDate(q.tag, q.monat, q.jahr)); // day 0: no date
        t.setclZeit(ToDates::HMStoTime(std::uint8_t(q.stunde), std::uint8_t(q.minute), 0));
        t.setclCALL(QString::fromUtf8(q.call));
        t.setclBandcode(q.band);
        t.setclMode(QString::fromUtf8(q.mode));
        t.setclRSTs(QString::fromUtf8(q.rsts));
        t.setclRSTr(QString::fromUtf8(q.rstr));
        t.setclfreq(q.freq);
        t.setclDOK(QString::fromUtf8(q.dok), '\x01');
        t.setclMulti(QString::fromUtf8(q.multi));
        t.setclDXCC(QString::fromUtf8(q.dxcc));
        t.setclCont(QString::fromUtf8(q.cont));
        t.setclLOC(QString::fromUtf8(q.loc));
        t.setclPkt(q.pkt);
        t.setclqsls(q.qsls);
        t.setclQSLr(q.qslr);
        t.setclName(QString::fromUtf8(q.name));
        t.setclQTH(QString::fromUtf8(q.qth));
        t.setclkm(q.km);
        t.setclCall2(QString::fromUtf8(q.call2));
        ASSERT_TRUE(t.Add(eDBAddStd));
    }

    // The four QSOs of the small fixture log (see tests/data/results).
    void fixtureLog(char typ = 'U')
    {
        ASSERT_NO_FATAL_FAILURE(legeLogAn(typ, [](TContestKopf&, TContestKopfZus& z) {
            z.datzusQSO[0] = 1;
            z.datzusQSO[1] = 1;
            z.datzusQSO[2] = 2;
            z.datzusPunkte[0] = 1;
            z.datzusPunkte[1] = 2;
            z.datzusPunkte[2] = 6;
            z.datzusMulti[2] = 2;
            z.datzuscmulti1[2] = 2;
        }));
        ASSERT_NO_FATAL_FAILURE(
            neuesQSO({.minute = 5, .call = "QA2ABC", .band = 'e', .mode = "CW", .rsts = "599001", .rstr = "599012",
                      .freq = 14.025, .dok = "A01", .multi = "A01", .dxcc = "DL", .cont = "EU", .loc = "JO31AB",
                      .pkt = 3, .qsls = 'J', .qslr = 'X', .name = "Hans", .qth = "Bonn"}));
        ASSERT_NO_FATAL_FAILURE(
            neuesQSO({.minute = 7, .call = "QA3DEFGH/P", .band = 'c', .mode = "USB", .rsts = "59 002",
                      .rstr = "59 ABC", .freq = 7.08, .dxcc = "DL", .cont = "EU", .pkt = 2, .qsls = 'S', .qslr = 'R',
                      .name = "Müller, Jr"}));
        ASSERT_NO_FATAL_FAILURE(
            neuesQSO({.minute = 10, .call = "QA4X", .band = 'b', .mode = "FT4", .rsts = "-05003", .rstr = "-10007/AB",
                      .freq = 3.575, .dok = "B22", .multi = "B22", .loc = "JN48", .pkt = 1, .qsls = ' '}));
        ASSERT_NO_FATAL_FAILURE(
            neuesQSO({.minute = 12, .call = "QA5ØZ", .band = 'e', .mode = "SSB", .rsts = "59 004", .rstr = "59 001/X1",
                      .freq = 14.2, .dok = "A01", .multi = "A01", .dxcc = "DL", .cont = "EU", .pkt = 3}));
    }

    // Runs one job of the set-up window's dispatch.
    void job(enumDruckContest j)
    {
        // The summary and export files a job writes open in the notes
        // editor at its end; it is closed unseen here.
        ModalTreiber notizen([](ThpForm& f) { f.done(mrCancel); });
        druckeContestJob(j, 0, char16_t(static_cast<unsigned char>(kopf->neuRecContestKopf.typ)), *kopf, *kopfZus,
                         rec);
    }

    // The job writes into this file of the test folder.
    QString zielDatei(const QString& name)
    {
        const QString pfad = dir.filePath(name);
        dialoge.dateiName = pfad;
        return pfad;
    }

    static QByteArray lies(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray testDaten(const QString& name)
    {
        return lies(QStringLiteral(MELVOK_TEST_DATA_DIR) + QStringLiteral("/results/") + name);
    }
    // The lines of a Windows-1252 file with CR LF line ends.
    static QStringList zeilen(const QByteArray& bytes)
    {
        QStringList l = fromCp1252(bytes).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    // The message dialogs answer from this script from now on.
    void skript(std::deque<int> liste)
    {
        antworten.reset();
        antworten = std::make_unique<SkriptAntworten>(std::move(liste));
    }
    bool gefragt(const QString& art, const QString& teil) const
    {
        for (const TDialogAnfrage& a : antworten->anfragen)
            if (a.art == art && (a.text.contains(teil) || a.ueberschrift.contains(teil)))
                return true;
        return false;
    }

    QTemporaryDir dir;
    QString altOrdner;
    SkriptSysDialoge dialoge;
    std::unique_ptr<SkriptAntworten> antworten = std::make_unique<SkriptAntworten>();
    TContestRec rec;
    std::unique_ptr<TdbContest> kopf;
    std::unique_ptr<TdbContest> kopfZus;
    std::unique_ptr<TdbContest> qso;
};

} // namespace melvok::resultstest
