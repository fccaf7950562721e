#pragma once
// Test fixture of the cover sheet and the contest formats: the whole
// start-up list up to the results, a fresh settings object whose folders and
// working folder are one temporary folder, the own station data of a German
// operator, a fixed clock, scripted answers and file/printer dialogs, and
// helpers that make a log (header, supplement, QSOs) and run an export job
// through the set-up window's dispatch.

#include "contest/contest_globals.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/contestlog_globals.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "core/services/statistikentype.h"
#include "core/text/cp1252.h"
#include "formstest.h"
#include "globals_setzen.h"
#include "logbook/logbook_globals.h"
#include "refdata/refdata_globals.h"
#include "results/ergebnisziel.h"
#include "results/results_globals.h"
#include "statistics/statistics_globals.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "setup_ordner.h"
#include "shell/druckcontest.h"
#include "shell/shell_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/sysdialogs.h"
#include "ui/forms/forms_globals.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace melvok::formatetest {

// Lines as the formats hand them over, with the bold switches marked.
struct SammelZeilen : TErgebnisZeilen {
    QStringList zeilen;
    bool istPapier = false;
    bool istFett = false;
    QStringList fetteZeilen;
    void zeile(const QString& t) override
    {
        zeilen << t;
        if (istFett)
            fetteZeilen << t;
    }
    void fett(bool an) override { istFett = an; }
    bool papier() const override { return istPapier; }
};

// The save dialog answers with a chosen file; the printer dialog prints
// into a PDF file.
struct DateiAnbieter : ISysDialogAnbieter {
    QString datei;
    QString pdf;
    QStringList vorschlaege;
    bool Datei(const TDateiDialogAnfrage& a, QString& name, int& filterIndex) override
    {
        vorschlaege << a.startName;
        name = datei;
        filterIndex = 0;
        return !datei.isEmpty();
    }
    bool Ordner(const QString&, const QString&, QString&) override { return false; }
    bool Schrift(QWidget*, QFont&, QColor&, bool) override { return false; }
    bool Farbe(QColor&) override { return false; }
    bool Drucker(QPrinter& p) override
    {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    }
};

// One QSO of a fixture log.
struct TestQSO {
    QString call;
    std::int32_t datum = 0; // day number
    std::int32_t zeit = 0;  // seconds of the day
    char band = 'e';
    QString mode = QStringLiteral("CW");
    QString rsts = QStringLiteral("599");
    QString rstr = QStringLiteral("599");
    std::uint16_t pkt = 1;
    QString loc, dxcc, dok, multi, multi2, call2, name, qth;
    std::int32_t km = 0;
    double freq = 0;
};

inline TestQSO qso(const QString& call, std::int32_t datum, std::int32_t zeit, char band,
                   const QString& mode = QStringLiteral("CW"), const QString& rsts = QStringLiteral("599"),
                   const QString& rstr = QStringLiteral("599"), std::uint16_t pkt = 1)
{
    TestQSO q;
    q.call = call;
    q.datum = datum;
    q.zeit = zeit;
    q.band = band;
    q.mode = mode;
    q.rsts = rsts;
    q.rstr = rstr;
    q.pkt = pkt;
    return q;
}

class FormateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals,
                                         installRefdataGlobals, installLogbookGlobals, installContestGlobals,
                                         installFormsGlobals, installControlsGlobals, installStatisticsGlobals,
                                         installShellGlobals, installContestlogGlobals, installResultsGlobals});
    }
    static void TearDownTestSuite() { freeGlobals(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ordner = dir.path() + QLatin1Char('/');
        testsupport::alleSetupOrdner(ordner);
        setIsamPathPrefix(ordner);
        oSetups->GlobCall_ = "QA1QRP";
        ToSetupEigDaten eig = *oSetups->getEigDaten();
        eig.Name_ = QStringLiteral("Erika Muster");
        eig.VStrasse = "Hauptstr. 1";
        eig.VOrt = "12345 Musterstadt";
        eig.VLand = "";
        eig.VEMail = "qa1qrp@example.org";
        eig.EigLoc = "JN58AA";
        eig.VDOK = "B14";
        eig.SWLNr = QStringLiteral("QA-SWL-7");
        oSetups->setEigDaten(eig);
        altSprache = GlobSprache;
        GlobSprache = 1;
        uhr = std::make_unique<FixedDateClock>(QDate(2024, 3, 12), QTime(18, 30), QTimeZone("Europe/Berlin"));
        oDates->setClock(uhr.get());
        installSysDialogAnbieter(&anbieter);
        antworten = std::make_unique<SkriptAntworten>(std::deque<int>{}, mrOk);
        kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
        kopfZus = std::make_unique<TdbContest>(eContestKopfZus, 0, eTreiberSQLite);
        ASSERT_NE(kopf->getDB(), nullptr);
        ASSERT_NE(kopfZus->getDB(), nullptr);
        ContestRecLeeren(rec);
        rec.Progname = "Melvok Contest";
    }
    void TearDown() override
    {
        kopf.reset();
        kopfZus.reset();
        antworten.reset();
        oSQLiteDriverListe->SchliesseConnections(false, false);
        installSysDialogAnbieter(nullptr);
        oDates->setClock(nullptr);
        setIsamPathPrefix(QString());
        GlobSprache = altSprache;
    }

    static std::int32_t tag(int j, int m, int t) { return ToDates::DMYtoDate(t, m, j); }
    static std::int32_t uhrzeit(int h, int m) { return h * 3600 + m * 60; }

    // A new log of contest typ: the header as aendern leaves it, a supplement
    // row (zus may fill its counters), the QSOs; positions the header and
    // supplement tables on it and answers its number.
    std::int32_t neuesLog(char typ, const std::function<void(TContestKopf&)>& aendern,
                          const std::vector<TestQSO>& qsos,
                          const std::function<void(TContestKopfZus&)>& zus = {})
    {
        TContestKopf k{};
        k.typ = typ;
        k.Call = "QA1QRP";
        k.Name = "Testcontest";
        if (aendern)
            aendern(k);
        kopf->Clear();
        kopf->setRec(k);
        EXPECT_TRUE(kopf->Add(eDBAddStd));
        EXPECT_TRUE(kopf->Letzte(kopf->getHauptKeyNr(), eDBLimit1));
        TContestKopf gelesen{};
        kopf->getRecKopf(gelesen);
        const std::int32_t nr = gelesen.Nummer;
        TContestKopfZus z{};
        z.Nummer = nr;
        if (zus)
            zus(z);
        kopfZus->Clear();
        kopfZus->setRec(z);
        EXPECT_TRUE(kopfZus->Add(eDBAddStd));
        EXPECT_TRUE(kopfZus->FindeNr(nr));
        EXPECT_TRUE(kopf->FindeNr(nr));
        TdbContest q(eContestQSO, nr, eTreiberSQLite);
        for (const TestQSO& t : qsos) {
            q.Clear();
            q.setclCALL(t.call);
            q.setclDatum(t.datum);
            q.setclZeit(t.zeit);
            q.setclBandcode(t.band);
            q.setclMode(t.mode);
            q.setclRSTs(t.rsts);
            q.setclRSTr(t.rstr);
            q.setclPkt(t.pkt);
            q.setclLOC(t.loc);
            q.setclDXCC(t.dxcc);
            q.setclDOK(t.dok, '\x01');
            q.setclMulti(t.multi);
            q.setclmulti2(t.multi2);
            q.setclCall2(t.call2);
            q.setclName(t.name);
            q.setclQTH(t.qth);
            q.setclkm(t.km);
            q.setclfreq(t.freq);
            EXPECT_TRUE(q.Add(eDBAddStd));
        }
        return nr;
    }

    // Runs one job through the set-up window's dispatch into datei (file
    // jobs) or pdf (paper jobs).
    void lauf(enumDruckContest job, const QString& datei)
    {
        anbieter.datei = datei;
        anbieter.pdf = datei;
        TContestKopf k{};
        kopf->getRecKopf(k);
        // The summary and export files a job writes open in the notes
        // editor at its end; it is closed unseen here.
        ModalTreiber notizen([](ThpForm& f) { f.done(mrCancel); });
        druckeContestJob(job, 0, char16_t(static_cast<unsigned char>(k.typ)), *kopf, *kopfZus, rec);
    }

    // The lines of a written file: Windows-1252 with CR LF after each line.
    static QStringList dateiZeilen(const QString& datei, bool* nurCrLf = nullptr)
    {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray roh = f.readAll();
        if (nurCrLf) {
            const QByteArray ohne = QByteArray(roh).replace("\r\n", "");
            *nurCrLf = roh.endsWith("\r\n") && !ohne.contains('\n') && !ohne.contains('\r');
        }
        QStringList z = fromCp1252(roh).split(QStringLiteral("\r\n"));
        if (!z.isEmpty() && z.last().isEmpty())
            z.removeLast();
        return z;
    }
    // Expected lines written by hand under tests/data/results (UTF-8, LF).
    static QStringList erwartet(const QString& name)
    {
        QFile f(QStringLiteral(MELVOK_TEST_DATA_DIR) + QStringLiteral("/results/") + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        QStringList z = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!z.isEmpty() && z.last().isEmpty())
            z.removeLast();
        return z;
    }
    // Line by line, with the first differing line in the message.
    static void vergleiche(const QStringList& ist, const QStringList& soll)
    {
        for (int i = 0; i < std::min(ist.size(), soll.size()); ++i)
            ASSERT_EQ(ist[i].toStdString(), soll[i].toStdString()) << "line " << i + 1;
        ASSERT_EQ(ist.size(), soll.size());
    }

    QTemporaryDir dir;
    QString ordner;
    std::unique_ptr<FixedDateClock> uhr;
    DateiAnbieter anbieter;
    std::unique_ptr<TdbContest> kopf;
    std::unique_ptr<TdbContest> kopfZus;
    TContestRec rec{};
    // Every message dialog answers OK and is recorded.
    std::unique_ptr<SkriptAntworten> antworten;
    std::uint8_t altSprache = 1;
};

} // namespace melvok::formatetest
