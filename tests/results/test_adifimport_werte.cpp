// The ADIF import keeps what the file says: the received exchange a record
// gives (a DOK, a locator, a name) is the QSO's, whatever the call
// database remembers of the station; what it remembers fills only a field
// the record leaves empty. Seen in the stored QSO, the log list, the
// rolling protocol and the ADIF and Cabrillo lines of the exports.
#include "../contestlog/definitionslog_fixture.h"

#include "contestlog/adifimport/adifimportregeln.h"
#include "contestlog/speichern/qsospeichern.h"
#include "refdata/dbcall.h"
#include "results/allerout.h"
#include "results/cabrillo.h"
#include "results/ergebnisziel.h"
#include "results/results_globals.h"
#include "ui/browser/hpbrow.h"

#include <QFile>
#include <QTableView>

#include <string_view>

namespace melvok::contestlogtest {
namespace {

class AdifImportWerte : public DefinitionsLogTest {
protected:
    void weitereGlobals() override { installResultsGlobals(); }
    // What the call database remembers of a station.
    static void merke(const char* call, const char* dok, const char* loc, const char* name)
    {
        TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
        t.Clear();
        ASSERT_TRUE(t.SetCall(QString::fromLatin1(call)));
        ASSERT_TRUE(t.SetDOK(QString::fromLatin1(dok)));
        ASSERT_TRUE(t.SetLoc(QString::fromLatin1(loc)));
        ASSERT_TRUE(t.SetName(QString::fromLatin1(name)));
        ASSERT_TRUE(t.Add(eDBAddStd));
    }
    // The cells of the log list's row that shows the call, joined.
    QString listenZeile(const QString& call)
    {
        fenster->BrowLogbuch->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
        QApplication::processEvents();
        auto* g = qobject_cast<QTableView*>(fenster->BrowLogbuch->GetDBControl());
        if (!g)
            return QStringLiteral("(no grid)");
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList zellen;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                zellen << g->model()->index(r, c).data().toString().trimmed();
            if (zellen.contains(call))
                return zellen.join(QLatin1Char('|'));
        }
        return QStringLiteral("(no row)");
    }
};

TEST_F(AdifImportWerte, TheFilesReceivedExchangeWinsOverWhatTheCallDatabaseRemembers)
{
    struct Fall {
        const char* wie;
        std::uint8_t kategorie; // 1: A 80 m CW; 5: C 2 m
        const char* call;
        const char* felder; // the record's received fields
        bool zuordnung; // the dialog's list assigns DOK to DARC_DOK
        const char* dok; // stored
        const char* loc; // stored (VHF only)
        const char* name; // stored; nullptr: not asked
    };
    // Every station below except DL9NEW is remembered with DOK B22, locator
    // JN59 and name HANS (each case its own call: an import teaches the
    // call database the record's DOK).
    const Fall faelle[] = {
        {"DOK in DARC_DOK", 1, "DL2AA", "<DARC_DOK:3>A01", true, "A01", "", nullptr},
        {"DOK in SRX_STRING", 1, "DL2AB", "<SRX_STRING:3>A01", false, "A01", "", nullptr},
        {"DOK behind the report in RST_RCVD", 1, "DL2AC", "<RST_RCVD:6>599A01", false, "A01", "", nullptr},
        {"the record gives no DOK", 1, "DL2AD", "", true, "B22", "", nullptr},
        {"a call the database does not know", 1, "DL9NEW", "<DARC_DOK:3>A01", true, "A01", "", nullptr},
        {"a name", 1, "DL2AF", "<DARC_DOK:3>A01 <NAME:4>OTTO", true, "A01", "", "OTTO"},
        {"the record gives no name", 1, "DL2AG", "<DARC_DOK:3>A01", true, "A01", "", "HANS"},
        {"VHF: DOK and locator", 5, "DL2AH", "<SRX_STRING:3>A01 <GRIDSQUARE:6>JO50AB", false, "A01", "JO50", nullptr},
        {"VHF: the record gives no locator", 5, "DL2AI", "<SRX_STRING:3>A01", false, "A01", "JN59", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        fenster.reset();
        if (std::string_view(f.call) != "DL9NEW") {
            ASSERT_NO_FATAL_FAILURE(merke(f.call, "B22", "JN59AA", "HANS"));
        }
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', f.kategorie));
        ASSERT_NO_FATAL_FAILURE(oeffne());
        const QString call = QString::fromLatin1(f.call);
        const QString mode = rec.ModeArray[1].str();
        const QString band = f.kategorie == 5 ? QStringLiteral("2M") : QStringLiteral("80M");
        const QString t = start.addSecs(60).toString(QStringLiteral("yyyyMMdd|hhmm"));
        const std::optional<AdifSatz> satz
            = leseAdifSatz(QStringLiteral("<CALL:%1>%2 <QSO_DATE:8>%3 <TIME_ON:4>%4 "
                                          "<BAND:%5>%6 <MODE:%7>%8 <RST_SENT:3>599 ")
                               .arg(call.size())
                               .arg(call, t.section(QLatin1Char('|'), 0, 0), t.section(QLatin1Char('|'), 1, 1))
                               .arg(band.size())
                               .arg(band)
                               .arg(mode.size())
                               .arg(mode)
                + QLatin1String(f.felder) + QStringLiteral(" <EOR>"));
        ASSERT_TRUE(satz);
        const QStringList zuordnung{QStringLiteral("DOK (DARC_DOK)")};
        const TAdifImportZaehler z
            = fenster->ImportiereAdifSaetze({*satz}, false, false, f.zuordnung ? &zuordnung : nullptr);
        ASSERT_EQ(z.gespeichert, 1) << adifImportMeldung(z).toStdString();

        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(q.FindeCall(call));
        EXPECT_EQ(q.clDOK().trimmed(), QLatin1String(f.dok));
        if (f.kategorie == 5) {
            EXPECT_EQ(q.clLOC().trimmed(), QLatin1String(f.loc));
        }
        if (f.name) {
            EXPECT_EQ(q.clName().trimmed(), QLatin1String(f.name));
        }
        const QString andererDok = QString::fromLatin1(f.dok) == u"A01" ? QStringLiteral("B22") : QStringLiteral("A01");

        // The log list, the rolling protocol and the export lines show the
        // stored value, never the other one.
        const QString zeile = listenZeile(call);
        EXPECT_TRUE(zeile.split(QLatin1Char('|')).contains(QLatin1String(f.dok))) << zeile.toStdString();
        EXPECT_FALSE(zeile.split(QLatin1Char('|')).contains(andererDok)) << zeile.toStdString();

        TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
        ASSERT_TRUE(kopf.FindeNr(logNr));
        ASSERT_TRUE(q.FindeCall(call));
        const QString adif = oAlleRout->Liste_GetZeile_ADIF(true, rec, kopf, q);
        oAlleRout->vergissADIFNummern();
        EXPECT_TRUE(adif.contains(QLatin1String(f.dok))) << adif.toStdString();
        EXPECT_FALSE(adif.contains(andererDok)) << adif.toStdString();
        const QString cabrillo = cabrilloZeile(TErgebnisSummen{}, rec, kopf, q);
        EXPECT_TRUE(cabrillo.contains(QLatin1String(f.dok))) << cabrillo.toStdString();
        EXPECT_FALSE(cabrillo.contains(andererDok)) << cabrillo.toStdString();
        if (f.kategorie == 5) {
            EXPECT_TRUE(cabrillo.contains(QLatin1String(f.loc))) << cabrillo.toStdString();
            const QString andererLoc
                = QString::fromLatin1(f.loc) == u"JO50" ? QStringLiteral("JN59") : QStringLiteral("JO50");
            EXPECT_FALSE(cabrillo.contains(andererLoc)) << cabrillo.toStdString();
        }
        // The multipliers are the stored DOK's (and locator's).
        {
            // The multipliers: the stored DOK is the one worked, and the
            // run's count is a recount's.
            QStringList werte;
            for (int i = 1; i <= 100000; ++i)
                if (!fenster->sitzung().Multies[i].s.isEmpty())
                    werte << fenster->sitzung().Multies[i].s.str().trimmed();
            EXPECT_TRUE(werte.contains(QLatin1String(f.dok))) << werte.join(QLatin1Char(' ')).toStdString();
            EXPECT_FALSE(werte.contains(andererDok)) << werte.join(QLatin1Char(' ')).toStdString();
            const std::int32_t importiert = fenster->sitzung().wagMulti();
            fenster->BerechneAlleMultiesUndAnzQSO();
            EXPECT_EQ(importiert, fenster->sitzung().wagMulti());
        }
        // Closing the window waits for the protocol's writer.
        fenster.reset();
        {
            QFile prot(protokollPfad());
            ASSERT_TRUE(prot.open(QIODevice::ReadOnly));
            const QString protText = QString::fromLatin1(prot.readAll());
            EXPECT_TRUE(protText.contains(QLatin1String(f.dok))) << protText.toStdString();
            EXPECT_FALSE(protText.contains(andererDok)) << protText.toStdString();
        }
        QFile::remove(protokollPfad());
    }
}

} // namespace
} // namespace melvok::contestlogtest
