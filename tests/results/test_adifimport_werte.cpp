// The ADIF import keeps what the file says: the received exchange a record
// gives (a DOK, a locator, a name) is the QSO's, whatever the call
// database remembers of the station; what it remembers fills only a field
// the record leaves empty. Seen in the stored QSO, the log list, the
// rolling protocol and the ADIF, Cabrillo and EDI lines of the exports.
#include "../contestlog/definitionslog_fixture.h"

#include "contestlog/adifimport/adifimportregeln.h"
#include "contestlog/speichern/qsospeichern.h"
#include "refdata/baender.h"
#include "refdata/dbcall.h"
#include "refdata/dbprefix.h"
#include "results/allerout.h"
#include "results/cabrillo.h"
#include "results/edi.h"
#include "results/ergebnisziel.h"
#include "results/results_globals.h"
#include "ui/browser/hpbrow.h"

#include <QFile>
#include <QTableView>

#include <string_view>
#include <vector>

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
    // The prefixes of the US calls the cases log (W, K: entity K).
    static void usPraefixe()
    {
        TdbPrefix p(ePrefix, eTreiberSQLite);
        for (const char* pref : {"W", "K"}) {
            p.Clear();
            p.SetPrefix(QString::fromLatin1(pref));
            p.SetDXCC(QStringLiteral("K"));
            p.SetContinent(QStringLiteral("NA"));
            p.SetIstPref(QLatin1Char('J'));
            ASSERT_TRUE(p.Add(eDBAddStd)) << pref;
        }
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
    // The field list the record is read with: none (every field under its
    // own name), DOK alone assigned to DARC_DOK, or the dialog's whole list
    // as the operator leaves it: each tag of the record dragged onto the
    // log field of its name, DARC_DOK onto DOK.
    enum class Liste { Keine, NurDok, Dialog };
    struct Fall {
        const char* wie;
        std::uint8_t kategorie; // 1: A 80 m CW; 5: C 2 m
        const char* call;
        const char* felder; // the record's received fields
        Liste liste;
        const char* dok;    // stored
        const char* rstr;   // the stored received exchange
        const char* loc;    // stored (VHF only)
        const char* name;   // stored; nullptr: not asked
        const char* hinweis; // in the closing notice; nullptr: it names no value of the file
    };
    // Every station below except DL9NEW is remembered with DOK B22, locator
    // JN59 and name HANS (each case its own call: an import teaches the
    // call database the record's DOK).
    const Fall faelle[] = {
        {"DOK in DARC_DOK", 1, "DL2AA", "<DARC_DOK:3>A01", Liste::NurDok, "A01", "599A01", "", nullptr, nullptr},
        {"DOK in SRX_STRING", 1, "DL2AB", "<SRX_STRING:3>A01", Liste::Keine, "A01", "599A01", "", nullptr, nullptr},
        {"DOK behind the report in RST_RCVD", 1, "DL2AC", "<RST_RCVD:6>599A01", Liste::Keine, "A01", "599A01", "",
         nullptr, nullptr},
        {"the record gives no DOK", 1, "DL2AD", "", Liste::NurDok, "B22", "599B22", "", nullptr, nullptr},
        {"a call the database does not know", 1, "DL9NEW", "<DARC_DOK:3>A01", Liste::NurDok, "A01", "599A01", "",
         nullptr, nullptr},
        {"a name", 1, "DL2AF", "<DARC_DOK:3>A01 <NAME:4>OTTO", Liste::NurDok, "A01", "599A01", "", "OTTO", nullptr},
        {"the record gives no name", 1, "DL2AG", "<DARC_DOK:3>A01", Liste::NurDok, "A01", "599A01", "", "HANS",
         nullptr},
        // The file's locator is stored whole, as a typed one.
        {"VHF: DOK and locator", 5, "DL2AH", "<SRX_STRING:3>A01 <GRIDSQUARE:6>JO50AB", Liste::Keine, "A01",
         "59 A01/JO50AB", "JO50AB", nullptr, nullptr},
        {"VHF: the record gives no locator", 5, "DL2AI", "<SRX_STRING:3>A01", Liste::Keine, "A01", "59 A01/JN59",
         "JN59", nullptr, nullptr},
        // Many loggers write SRX for every QSO: a serial never fills the
        // DOK field, which takes the tag meant for the DOK.
        {"a serial in SRX beside DARC_DOK", 1, "DL2AJ", "<SRX:3>014 <DARC_DOK:3>P41", Liste::Keine, "P41", "599P41",
         "", nullptr, nullptr},
        {"a serial in SRX beside DARC_DOK, the dialog's list", 1, "DL2AK", "<RST_RCVD:3>599 <SRX:3>014 <DARC_DOK:3>P41",
         Liste::Dialog, "P41", "599P41", "", nullptr, nullptr},
        // The exchange text's serial is a value of the file no field of
        // the DOK contest stores: it is named.
        {"a serial in SRX_STRING beside the caption's tag", 1, "DL2AL", "<SRX_STRING:3>014 <DOK:3>P41",
         Liste::Keine, "P41", "599P41", "", nullptr,
         "DL2AL 18.10.2025 06:31: SRX_STRING \xe2\x80\x9e" "014\xe2\x80\x9c: 014 keinem Feld zugeordnet"},
        {"a serial in SRX_STRING beside the caption's tag, the dialog's list", 1, "DL2AM",
         "<RST_RCVD:3>599 <SRX_STRING:3>014 <DOK:3>P41", Liste::Dialog, "P41", "599P41", "", nullptr,
         "DL2AM 18.10.2025 06:31: SRX_STRING \xe2\x80\x9e" "014\xe2\x80\x9c: 014 keinem Feld zugeordnet"},
        {"a serial alone: the remembered DOK", 1, "DL2AN", "<RST_RCVD:3>599 <SRX:3>014", Liste::Dialog, "B22",
         "599B22", "", nullptr, nullptr},
        // A number is no DOK: named and stored nowhere, and the remembered
        // DOK does not take its place (it may not be the one sent).
        {"a number as the DOK", 1, "DL2AO", "<DARC_DOK:3>123", Liste::NurDok, "", "599", "", nullptr,
         "DL2AO 18.10.2025 06:31: DARC_DOK 123 keinem Feld zugeordnet"},
        // A DOK the rules refuse is kept as received, counted nowhere, and
        // named; the remembered one does not replace it.
        {"a youth DOK", 1, "DL2AR", "<DARC_DOK:3>J12", Liste::NurDok, "", "599J12", "", nullptr,
         "DL2AR 18.10.2025 06:31: DOK J12 nicht gewertet"},
        // A DOK the rules refuse keeps its field wherever it stands in the
        // text, as received and named, and so does the number before it
        // (a serial the contest does not ask for, or a report of another
        // readability than 5): nothing is dropped without a word.
        {"a refused DOK behind a serial", 1, "DL2AX", "<SRX_STRING:7>040 M36", Liste::Keine, "", "599M36", "",
         nullptr,
         "DL2AX 18.10.2025 06:31: SRX_STRING \xe2\x80\x9e" "040 M36\xe2\x80\x9c: 040 keinem Feld zugeordnet\n"
         "DL2AX 18.10.2025 06:31: DOK M36 nicht gewertet"},
        {"a refused DOK behind a serial of a report's shape", 1, "DL2AY", "<SRX_STRING:7>121 M26", Liste::Keine, "",
         "599M26", "", nullptr,
         "DL2AY 18.10.2025 06:31: SRX_STRING \xe2\x80\x9e" "121 M26\xe2\x80\x9c: 121 keinem Feld zugeordnet\n"
         "DL2AY 18.10.2025 06:31: DOK M26 nicht gewertet"},
        {"a blank inside the DOK", 1, "DL2AP", "<DARC_DOK:4>B 01", Liste::NurDok, "B01", "599B01", "", nullptr,
         "DL2AP 18.10.2025 06:31: DOK \xe2\x80\x9e" "B 01\xe2\x80\x9c als B01 gewertet"},
        {"a DOK behind a blank in RST_RCVD", 1, "DL2AQ", "<RST_RCVD:7>599 F43", Liste::Keine, "F43", "599F43", "",
         nullptr, nullptr},
        // A GRIDSQUARE that is no locator (not the shape of one, too short)
        // is named and stored nowhere, and the remembered locator does not
        // take its place: no locator, distance or multiplier.
        {"VHF: a refused locator", 5, "DL2AS", "<SRX_STRING:3>A01 <GRIDSQUARE:6>ZZ99ZZ", Liste::Keine, "A01",
         "59 A01", "", nullptr, "DL2AS 18.10.2025 06:31: GRIDSQUARE ZZ99ZZ keinem Feld zugeordnet"},
        {"VHF: a locator too short", 5, "DL2AT", "<SRX_STRING:3>A01 <GRIDSQUARE:3>JO6", Liste::Keine, "A01",
         "59 A01", "", nullptr, "DL2AT 18.10.2025 06:31: GRIDSQUARE JO6 keinem Feld zugeordnet"},
        // A locator of seven characters is stored whole and counts with
        // its first six, as when typed, and is named, as it may not be the
        // one sent.
        {"VHF: a locator of seven characters", 5, "DL2AU", "<SRX_STRING:3>A01 <GRIDSQUARE:7>JN58TD1", Liste::Keine,
         "A01", "59 A01/JN58TD1", "JN58TD1", nullptr,
         "DL2AU 18.10.2025 06:31: Locator \xe2\x80\x9e" "JN58TD1\xe2\x80\x9c als JN58TD gewertet"},
        // A part of the text that is no locator is named; the field keeps
        // the remembered locator, as for a record that gives none.
        {"VHF: a refused locator in SRX_STRING", 5, "DL2AV", "<SRX_STRING:10>A01/ZZ99ZZ", Liste::Keine, "A01",
         "59 A01/JN59", "JN59", nullptr,
         "DL2AV 18.10.2025 06:31: SRX_STRING \xe2\x80\x9e" "A01/ZZ99ZZ\xe2\x80\x9c: ZZ99ZZ keinem Feld zugeordnet"},
        {"VHF: a locator of eight characters", 5, "DL2AW", "<SRX_STRING:3>A01 <GRIDSQUARE:8>JO50AB12", Liste::Keine,
         "A01", "59 A01/JO50AB12", "JO50AB12", nullptr, nullptr},
        // Loggers that write the whole exchange into SRX_STRING part its
        // values by blanks as often as by "/".
        // A serial where the contest asks for none is named, as no field
        // takes it.
        {"serial and DOK parted by a blank in SRX_STRING", 1, "DL2BA", "<SRX_STRING:7>018 C12 <SRX:3>018",
         Liste::Keine, "C12", "599C12", "", nullptr,
         "DL2BA 18.10.2025 06:31: SRX_STRING \xe2\x80\x9e" "018 C12\xe2\x80\x9c: 018 keinem Feld zugeordnet"},
        {"serial and DOK parted by a blank in SRX_STRING, the dialog's list", 1, "DL2BB",
         "<RST_RCVD:3>599 <SRX_STRING:7>018 C12 <SRX:3>018", Liste::Dialog, "C12", "599C12", "", nullptr,
         "DL2BB 18.10.2025 06:31: SRX_STRING \xe2\x80\x9e" "018 C12\xe2\x80\x9c: 018 keinem Feld zugeordnet"},
        {"a serial and a DOK with a blank inside in SRX_STRING", 1, "DL2BC", "<SRX_STRING:8>018 B 01", Liste::Keine,
         "B01", "599B01", "", nullptr,
         "DL2BC 18.10.2025 06:31: DOK \xe2\x80\x9e" "B 01\xe2\x80\x9c als B01 gewertet"},
        {"VHF: serial, DOK and locator parted by blanks in SRX_STRING", 5, "DL2BD", "<SRX_STRING:12>018 A01 JO50", Liste::Keine,
         "A01", "59 A01/JO50", "JO50", nullptr,
         "DL2BD 18.10.2025 06:31: SRX_STRING \xe2\x80\x9e" "018 A01 JO50\xe2\x80\x9c: 018 keinem Feld zugeordnet"},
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
                + QString::fromUtf8(f.felder) + QStringLiteral(" <EOR>"));
        ASSERT_TRUE(satz);
        QStringList liste;
        if (f.liste == Liste::NurDok) {
            liste << QStringLiteral("DOK (DARC_DOK)");
        } else if (f.liste == Liste::Dialog) {
            QStringList eintraege{QStringLiteral("CALL"), QStringLiteral("QSO_DATE"), QStringLiteral("TIME_ON"),
                                  QStringLiteral("RST_SENT"), QStringLiteral("RST_RCVD"), QStringLiteral("BAND"),
                                  QStringLiteral("FREQ"), QStringLiteral("MODE")};
            for (const TContestText* c : {&rec.RST2caption, &rec.RST3caption, &rec.RST4caption})
                if (!c->str().trimmed().isEmpty())
                    eintraege << c->str().trimmed().toUpper();
            eintraege << QStringLiteral("SRX") << QStringLiteral("SRX_STRING") << QStringLiteral("STX")
                      << QStringLiteral("STX_STRING");
            for (const QString& e : eintraege) {
                const QString tag = e == u"DOK" && satz->feld(u"DARC_DOK") ? QStringLiteral("DARC_DOK") : e;
                liste << (satz->feld(tag) ? e + QStringLiteral(" (") + tag + QLatin1Char(')') : e);
            }
        }
        const TAdifImportZaehler z
            = fenster->ImportiereAdifSaetze({*satz}, false, false, f.liste == Liste::Keine ? nullptr : &liste);
        const QString meldung = adifImportMeldung(z);
        ASSERT_EQ(z.gespeichert, 1) << meldung.toStdString();
        if (f.hinweis) {
            const QStringList zeilen = meldung.split(QStringLiteral("\r\n"));
            for (const QString& h : QString::fromUtf8(f.hinweis).split(QLatin1Char('\n')))
                EXPECT_TRUE(zeilen.contains(QStringLiteral("   ") + h)) << meldung.toStdString();
        } else {
            EXPECT_FALSE(meldung.contains(QStringLiteral("gewertet"))) << meldung.toStdString();
        }

        const QString dok = QString::fromLatin1(f.dok);
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(q.FindeCall(call));
        EXPECT_EQ(q.clDOK().trimmed(), dok);
        EXPECT_EQ(q.clRSTr(), QLatin1String(f.rstr));
        // The locator that must show nowhere: the remembered one where the
        // file gives one, else the one of the other cases.
        const QString loc = QString::fromLatin1(f.loc);
        const QString andererLoc = loc == u"JN59" ? QStringLiteral("JO50") : QStringLiteral("JN59");
        if (f.kategorie == 5) {
            EXPECT_EQ(q.clLOC().trimmed(), loc);
            // No distance from a locator the rules refuse.
            if (loc.isEmpty()) {
                EXPECT_EQ(q.clkm(), 0);
            }
        }
        if (f.name) {
            EXPECT_EQ(q.clName().trimmed(), QLatin1String(f.name));
        }
        // The value that must show nowhere: the remembered DOK where the
        // file gives one, else the one of the other cases.
        const QString andererDok = dok == u"B22" ? QStringLiteral("A01") : QStringLiteral("B22");
        // The received report and exchange as the lists and the Cabrillo
        // line show them: one blank between them.
        const QString rapport = QString::fromLatin1(f.rstr).left(3);
        const QString austausch = QString::fromLatin1(f.rstr).mid(3);

        // The log list, the rolling protocol and the export lines show the
        // stored value, never the other one.
        const QString zeile = listenZeile(call);
        const QStringList zellen = zeile.split(QLatin1Char('|'));
        if (!dok.isEmpty()) {
            EXPECT_TRUE(zellen.contains(dok)) << zeile.toStdString();
        }
        EXPECT_FALSE(zellen.contains(andererDok)) << zeile.toStdString();
        EXPECT_TRUE(zellen.contains(austausch.isEmpty() ? rapport : rapport + QLatin1Char(' ') + austausch))
            << zeile.toStdString();
        if (f.kategorie == 5) {
            EXPECT_FALSE(zeile.contains(andererLoc)) << zeile.toStdString();
        }

        TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
        ASSERT_TRUE(kopf.FindeNr(logNr));
        ASSERT_TRUE(q.FindeCall(call));
        const QString adif = oAlleRout->Liste_GetZeile_ADIF(true, rec, kopf, q);
        oAlleRout->vergissADIFNummern();
        EXPECT_TRUE(adif.contains(dok)) << adif.toStdString();
        EXPECT_FALSE(adif.contains(andererDok)) << adif.toStdString();
        const QString cabrillo = cabrilloZeile(TErgebnisSummen{}, rec, kopf, q);
        EXPECT_TRUE(cabrillo.contains(QLatin1Char(' ') + rapport + QLatin1Char(' ')
                                      + austausch.section(QLatin1Char('/'), 0, 0) + QLatin1Char(' ')))
            << cabrillo.toStdString();
        EXPECT_FALSE(cabrillo.contains(andererDok)) << cabrillo.toStdString();
        if (f.kategorie == 5) {
            EXPECT_TRUE(cabrillo.contains(loc)) << cabrillo.toStdString();
            EXPECT_FALSE(cabrillo.contains(andererLoc)) << cabrillo.toStdString();
            EXPECT_FALSE(adif.contains(andererLoc)) << adif.toStdString();
            // The EDI line ends with the locator, its six characters as the
            // format holds them, and the distance.
            const QString edi = ediZeile(rec, kopf, q, true);
            EXPECT_TRUE(edi.endsWith(QLatin1Char(';') + loc.left(6) + QLatin1Char(';') + QString::number(q.clkm())
                                     + QStringLiteral(";;;;")))
                << edi.toStdString();
            EXPECT_FALSE(edi.contains(andererLoc)) << edi.toStdString();
        }
        // The multipliers: the stored DOK is the one worked (a value the
        // rules refuse counts as none), and what the run counted is what a
        // fresh count of the log finds.
        {
            auto stand = [&] {
                QStringList werte;
                for (int i = 1; i <= 100000; ++i)
                    if (!fenster->sitzung().Multies[i].s.isEmpty())
                        werte << fenster->sitzung().Multies[i].s.str().trimmed();
                werte << QString::number(fenster->sitzung().wagMulti());
                return werte;
            };
            const QStringList importiert = stand();
            if (!dok.isEmpty()) {
                EXPECT_TRUE(importiert.contains(dok)) << importiert.join(QLatin1Char(' ')).toStdString();
            }
            EXPECT_FALSE(importiert.contains(andererDok)) << importiert.join(QLatin1Char(' ')).toStdString();
            if (f.kategorie == 5) {
                EXPECT_FALSE(importiert.contains(andererLoc)) << importiert.join(QLatin1Char(' ')).toStdString();
            }
            for (const QString& w : importiert)
                EXPECT_FALSE(w.contains(QLatin1Char(' ')) || w == u"123" || w == u"014" || w.startsWith(u"ZZ")
                             || w.startsWith(u"JO6"))
                    << w.toStdString();
            fenster->sitzung().zaehleMultisNeu();
            fenster->ZaehleAktMulties();
            EXPECT_EQ(importiert, stand());
        }
        // Closing the window waits for the protocol's writer.
        fenster.reset();
        {
            QFile prot(protokollPfad());
            ASSERT_TRUE(prot.open(QIODevice::ReadOnly));
            const QString protText = QString::fromLatin1(prot.readAll());
            EXPECT_TRUE(protText.contains(dok)) << protText.toStdString();
            EXPECT_FALSE(protText.contains(andererDok)) << protText.toStdString();
        }
        QFile::remove(protokollPfad());
    }
}

// A US state the rules refuse stays in the exchange as received, counts as
// no multiplier, and is named; one they take counts.
TEST_F(AdifImportWerte, AUsStateTheRulesRefuseIsNamed)
{
    ASSERT_NO_FATAL_FAILURE(usPraefixe());
    ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('Z', 3));
    ASSERT_NO_FATAL_FAILURE(oeffne());
    const QString mode = rec.ModeArray[1].str();
    const QString t = start.addSecs(60).toString(QStringLiteral("yyyyMMdd|hhmm"));
    std::vector<AdifSatz> saetze;
    for (const char* austausch : {"<SRX_STRING:10>001/IPA/NY", "<SRX_STRING:10>002/IPA/XX"}) {
        const QString call = saetze.empty() ? QStringLiteral("W1AW") : QStringLiteral("K2AB");
        const std::optional<AdifSatz> satz
            = leseAdifSatz(QStringLiteral("<CALL:4>%1 <QSO_DATE:8>%2 <TIME_ON:4>%3 <BAND:3>40M <MODE:%4>%5 "
                                          "<RST_SENT:3>599 <RST_RCVD:3>599 ")
                               .arg(call, t.section(QLatin1Char('|'), 0, 0), t.section(QLatin1Char('|'), 1, 1))
                               .arg(mode.size())
                               .arg(mode)
                           + QString::fromLatin1(austausch) + QStringLiteral(" <EOR>"));
        ASSERT_TRUE(satz);
        saetze.push_back(*satz);
    }
    const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(saetze, false, false, nullptr);
    const QString meldung = adifImportMeldung(z);
    ASSERT_EQ(z.gespeichert, 2) << meldung.toStdString();
    EXPECT_EQ(z.wertefalsch, 1) << meldung.toStdString();
    const QString zeit = start.addSecs(60).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    EXPECT_TRUE(meldung.split(QStringLiteral("\r\n"))
                    .contains(QStringLiteral("   K2AB ") + zeit + QStringLiteral(": US-Staat XX nicht gewertet")))
        << meldung.toStdString();

    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    ASSERT_TRUE(q.FindeCall(QStringLiteral("W1AW")));
    EXPECT_EQ(q.clUSStaat().trimmed(), QStringLiteral("NY"));
    ASSERT_TRUE(q.FindeCall(QStringLiteral("K2AB")));
    EXPECT_EQ(q.clUSStaat().trimmed(), QString());
    EXPECT_TRUE(q.clRSTr().endsWith(QStringLiteral("/XX"))) << q.clRSTr().toStdString();

    // The multipliers: the entity and NY; XX none, as a fresh count finds.
    auto summe = [&] {
        std::int32_t n = 0;
        for (int b = 1; b <= 255; ++b)
            n += fenster->sitzung().arrMulties()[b];
        return n;
    };
    EXPECT_EQ(summe(), 2);
    fenster->sitzung().zaehleMultisNeu();
    EXPECT_EQ(summe(), 2);
}

// Each exchange field takes the part of the file meant for its kind, on
// the exchange layouts of the program's contests, received and sent:
// values parted by blanks or by "/" in SRX_STRING, behind the report in
// RST_RCVD, with a report in front; the sent fields from STX, STX_STRING
// and RST_SENT against a preset own DOK (U12) and against a serial field.
// A part no field takes stays out of the fields and is named in the
// closing notice; what the call database remembers (DOK B22, name ERNA)
// fills no field the file gave a value for. Seen in the stored QSO, the
// Cabrillo and ADIF lines and the notice.
TEST_F(AdifImportWerte, EachExchangeLayoutTakesItsPartsByKind)
{
    ASSERT_NO_FATAL_FAILURE(usPraefixe());
    struct Fall {
        const char* wie;
        char typ;
        std::uint8_t kategorie;
        const char* call;
        const char* felder;   // the record's report and exchange tags
        const char* rsts;     // the stored sent report and exchange
        const char* rstr;     // the stored received ones
        const char* dok;      // the stored DOK column
        const char* cabrillo; // the Cabrillo line from the own call on, blanks simplified
        const char* adif;     // in the ADIF line
        const char* hinweis;  // the notice's words of the record; nullptr: it names no value
    };
    // YL-Party ('r'): name, serial and DOK, sent with the own first name
    // and DOK preset. Aktivitätswochenende SH ('O', HF): name and DOK.
    // DLPX-Contest ('!'): serial and DOK. IPA contest ('Z'): serial, the
    // keyword and the US state. Telegraphie-Contest ('A'): the LDK.
    // Bayern-Ost-Contest ('U'): the DOK, on VHF with the locator, the own
    // DOK preset as the sent exchange.
    const Fall faelle[] = {
        {"YL-Party: name, serial and DOK parted by blanks", 'r', 1, "DL2CA",
         "<RST_SENT:2>59 <RST_RCVD:2>59 <SRX_STRING:12>HANS 001 B01", "59 Otto/001/U12", "59 HANS/001/B01", "B01",
         "DL1ABC 59 Otto 001 U12 DL2CA 59 HANS 001 B01", "<STX_STRING:12>Otto/001/U12 <SRX_STRING:12>HANS/001/B01",
         nullptr},
        {"YL-Party: parted by /, the serial first", 'r', 1, "DL2CB", "<RST_SENT:2>59 <RST_RCVD:2>59 <SRX_STRING:12>001/HANS/B01",
         "59 Otto/001/U12", "59 HANS/001/B01", "B01", "DL1ABC 59 Otto 001 U12 DL2CB 59 HANS 001 B01",
         "<SRX_STRING:12>HANS/001/B01", nullptr},
        {"YL-Party: behind the report", 'r', 1, "DL2CC", "<RST_SENT:2>59 <RST_RCVD:15>59 HANS 001 B01",
         "59 Otto/001/U12", "59 HANS/001/B01", "B01", "DL1ABC 59 Otto 001 U12 DL2CC 59 HANS 001 B01",
         "<RST_RCVD:2>59 <STX_STRING:12>Otto/001/U12 <SRX_STRING:12>HANS/001/B01", nullptr},
        {"YL-Party: the report in front", 'r', 1, "DL2CD",
         "<RST_SENT:2>59 <RST_RCVD:2>59 <SRX_STRING:15>59 HANS 001 B01", "59 Otto/001/U12", "59 HANS/001/B01", "B01",
         "DL1ABC 59 Otto 001 U12 DL2CD 59 HANS 001 B01", "<SRX_STRING:12>HANS/001/B01", nullptr},
        {"YL-Party: serial and name, the DOK in DARC_DOK", 'r', 1, "DL2CE",
         "<RST_SENT:2>59 <RST_RCVD:2>59 <SRX_STRING:8>001 HANS <SRX:3>001 <DARC_DOK:3>B01", "59 Otto/001/U12",
         "59 HANS/001/B01", "B01", "DL1ABC 59 Otto 001 U12 DL2CE 59 HANS 001 B01", "<SRX_STRING:12>HANS/001/B01",
         nullptr},
        {"YL-Party: a part no field takes", 'r', 1, "DL2CF",
         "<RST_SENT:2>59 <RST_RCVD:2>59 <SRX_STRING:16>HANS 001 B01 XYZ", "59 Otto/001/U12", "59 HANS/001/B01", "B01",
         "DL1ABC 59 Otto 001 U12 DL2CF 59 HANS 001 B01", "<SRX_STRING:12>HANS/001/B01",
         "SRX_STRING \xe2\x80\x9eHANS 001 B01 XYZ\xe2\x80\x9c: XYZ keinem Feld zugeordnet"},
        {"YL-Party sent: STX beside the presets", 'r', 1, "DL2CG",
         "<RST_SENT:2>59 <STX:2>12 <RST_RCVD:2>59 <SRX_STRING:12>HANS/001/B01", "59 Otto/012/U12", "59 HANS/001/B01",
         "B01", "DL1ABC 59 Otto 012 U12 DL2CG 59 HANS 001 B01", "<STX_STRING:12>Otto/012/U12", nullptr},
        {"YL-Party sent: serial and DOK in STX_STRING", 'r', 1, "DL2CH",
         "<RST_SENT:2>59 <STX_STRING:7>013 U12 <RST_RCVD:2>59 <SRX_STRING:12>HANS/001/B01", "59 Otto/013/U12",
         "59 HANS/001/B01", "B01", "DL1ABC 59 Otto 013 U12 DL2CH 59 HANS 001 B01", "<STX_STRING:12>Otto/013/U12",
         nullptr},
        {"district: name and DOK parted by a blank", 'O', 1, "DL2CI",
         "<RST_SENT:3>599 <RST_RCVD:3>599 <SRX_STRING:8>HANS B01", "599Otto/U12", "599HANS/B01", "B01",
         "DL1ABC 599 Otto U12 DL2CI 599 HANS B01", "<STX_STRING:8>Otto/U12 <SRX_STRING:8>HANS/B01", nullptr},
        {"district: DOK and name the other way round", 'O', 1, "DL2CJ",
         "<RST_SENT:3>599 <RST_RCVD:3>599 <SRX_STRING:8>B01/HANS", "599Otto/U12", "599HANS/B01", "B01",
         "DL1ABC 599 Otto U12 DL2CJ 599 HANS B01", "<SRX_STRING:8>HANS/B01", nullptr},
        {"district: behind the report", 'O', 1, "DL2CK", "<RST_SENT:3>599 <RST_RCVD:12>599 HANS B01", "599Otto/U12",
         "599HANS/B01", "B01", "DL1ABC 599 Otto U12 DL2CK 599 HANS B01", "<SRX_STRING:8>HANS/B01", nullptr},
        {"serial and DOK: the report in front", '!', 2, "DL2CL",
         "<RST_SENT:3>599 <RST_RCVD:3>599 <SRX_STRING:11>599 001 B01", "599001/U12", "599001/B01", "B01",
         "DL1ABC 599 001 U12 DL2CL 599 001 B01", "<SRX:3>001 <SRX_STRING:7>001/B01", nullptr},
        {"serial and DOK: the report in front, parted by /", '!', 2, "DL2CM",
         "<RST_SENT:3>599 <RST_RCVD:3>599 <SRX_STRING:11>599/001/B01", "599001/U12", "599001/B01", "B01",
         "DL1ABC 599 001 U12 DL2CM 599 001 B01", "<SRX:3>001 <SRX_STRING:7>001/B01", nullptr},
        // A German station's club code of a locator's shape is its DOK, as
        // typed; a station abroad's locator is no DOK: named, it keeps the
        // remembered DOK out of the field.
        {"serial and DOK: a club code of a locator's shape", '!', 2, "DL2CN",
         "<RST_SENT:3>599 <RST_RCVD:3>599 <SRX_STRING:8>DL50 001", "599001/U12", "599001/DL50", "DL50",
         "DL1ABC 599 001 U12 DL2CN 599 001 DL50", "<SRX:3>001 <SRX_STRING:8>001/DL50", nullptr},
        {"serial and DOK: a locator abroad", '!', 2, "OK1CN",
         "<RST_SENT:3>599 <RST_RCVD:3>599 <SRX_STRING:8>JN79 001", "599001/U12", "599001", "",
         "DL1ABC 599 001 U12 OK1CN 599 001 -", "<SRX:3>001 <BAND",
         "SRX_STRING \xe2\x80\x9e" "JN79 001\xe2\x80\x9c: JN79 keinem Feld zugeordnet"},
        {"serial and DOK: a DOK of letters and a serial", '!', 2, "DL2CO",
         "<RST_SENT:3>599 <RST_RCVD:3>599 <SRX_STRING:6>HAM 12", "599001/U12", "599012/HAM", "HAM",
         "DL1ABC 599 001 U12 DL2CO 599 012 HAM", "<SRX:3>012 <SRX_STRING:7>012/HAM", nullptr},
        {"serial, keyword and state parted by blanks", 'Z', 3, "W1AW",
         "<RST_SENT:3>599 <RST_RCVD:3>599 <SRX_STRING:10>001 IPA NY", "599001/IPA", "599001/IPA/NY", "",
         "DL1ABC 599 001 IPA W1AW 599 001 IPA NY", "<SRX_STRING:10>001/IPA/NY", nullptr},
        {"serial, keyword and state behind the report", 'Z', 3, "K2AB", "<RST_SENT:3>599 <RST_RCVD:14>599 001 IPA NY",
         "599001/IPA", "599001/IPA/NY", "", "DL1ABC 599 001 IPA K2AB 599 001 IPA NY", "<SRX_STRING:10>001/IPA/NY",
         nullptr},
        // Only members send the keyword: the state is no keyword.
        {"serial and state without the keyword", 'Z', 3, "K3XY", "<RST_SENT:3>599 <RST_RCVD:3>599 <SRX_STRING:6>064 VA",
         "599001/IPA", "599064//VA", "", "DL1ABC 599 001 IPA K3XY 599 064 VA", "<SRX:3>064 <SRX_STRING:7>064//VA", nullptr},
        {"sent: STX beside the serial in STX_STRING keeps the keyword", 'Z', 3, "K4XY",
         "<RST_SENT:3>599 <STX:2>23 <STX_STRING:3>023 <RST_RCVD:3>599 <SRX_STRING:10>001 IPA NY", "599023/IPA",
         "599001/IPA/NY", "", "DL1ABC 599 023 IPA K4XY 599 001 IPA NY", "<STX:3>023 <STX_STRING:7>023/IPA", nullptr},
        {"serial and DOK: SRX beside a report in front", '!', 2, "DL2CP",
         "<RST_SENT:3>599 <RST_RCVD:3>599 <SRX:3>137 <SRX_STRING:6>59 K21", "599001/U12", "599137/K21", "K21",
         "DL1ABC 599 001 U12 DL2CP 599 137 K21", "<SRX:3>137 <SRX_STRING:7>137/K21",
         nullptr},
        {"LDK, a serial beside it", 'A', 1, "DL2CQ", "<RST_SENT:3>599 <RST_RCVD:3>599 <SRX_STRING:7>001 HAM",
         "599001", "599HAM", "HAM", "DL1ABC 599 001 DL2CQ 599 HAM", "<SRX_STRING:3>HAM <LDK:3>HAM",
         "SRX_STRING \xe2\x80\x9e" "001 HAM\xe2\x80\x9c: 001 keinem Feld zugeordnet"},
        {"VHF: locator and DOK behind a report of two digits, a serial beside the sent ones", 'U', 5, "DL2CR",
         "<RST_SENT:2>59 <STX_STRING:12>005 U12 JN68 <RST_RCVD:12>59 JO50 A01", "59 U12/JN68", "59 A01/JO50", "A01",
         "DL1ABC 59 U12 JN68 DL2CR 59 A01 JO50", "<RST_RCVD:2>59 <STX_STRING:8>U12/JN68 <SRX_STRING:8>A01/JO50",
         "STX_STRING \xe2\x80\x9e" "005 U12 JN68\xe2\x80\x9c: 005 keinem Feld zugeordnet"},
        {"own DOK sent: STX", 'U', 1, "DL2CS", "<RST_SENT:3>599 <STX:1>1 <RST_RCVD:6>599A01", "599U12", "599A01",
         "A01", "DL1ABC 599 U12 DL2CS 599 A01", "<RST_SENT:3>599 <RST_RCVD:3>599 <STX_STRING:3>U12", nullptr},
        {"own DOK sent: a serial in STX_STRING", 'U', 1, "DL2CT",
         "<RST_SENT:3>599 <STX_STRING:7>002 U12 <RST_RCVD:6>599A01", "599U12", "599A01", "A01",
         "DL1ABC 599 U12 DL2CT 599 A01", "<RST_SENT:3>599 <RST_RCVD:3>599 <STX_STRING:3>U12",
         "STX_STRING \xe2\x80\x9e" "002 U12\xe2\x80\x9c: 002 keinem Feld zugeordnet"},
        {"own DOK sent: a serial behind the report", 'U', 1, "DL2CU", "<RST_SENT:7>599 005 <RST_RCVD:6>599A01",
         "599U12", "599A01", "A01", "DL1ABC 599 U12 DL2CU 599 A01", "<RST_SENT:3>599 <RST_RCVD:3>599 <STX_STRING:3>U12",
         "RST_SENT \xe2\x80\x9e" "599 005\xe2\x80\x9c: 005 keinem Feld zugeordnet"},
        {"own DOK sent: another DOK in STX_STRING", 'U', 1, "DL2CV",
         "<RST_SENT:3>599 <STX_STRING:7>002 R05 <RST_RCVD:6>599A01", "599R05", "599A01", "A01",
         "DL1ABC 599 R05 DL2CV 599 A01", "<RST_SENT:3>599 <RST_RCVD:3>599 <STX_STRING:3>R05",
         "STX_STRING \xe2\x80\x9e" "002 R05\xe2\x80\x9c: 002 keinem Feld zugeordnet"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        fenster.reset();
        const QString call = QString::fromLatin1(f.call);
        ASSERT_NO_FATAL_FAILURE(merke(f.call, "B22", "JN59AA", "ERNA"));
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition(f.typ, f.kategorie));
        ASSERT_NO_FATAL_FAILURE(oeffne());
        const QString mode = rec.ModeArray[1].str();
        const QString band = oBaender->Code2BandName(QChar(rec.BandArray[1]), true).trimmed();
        const QString t = start.addSecs(60).toString(QStringLiteral("yyyyMMdd|hhmm"));
        const std::optional<AdifSatz> satz
            = leseAdifSatz(QStringLiteral("<CALL:%1>%2 <QSO_DATE:8>%3 <TIME_ON:4>%4 <BAND:%5>%6 <MODE:%7>%8 ")
                               .arg(call.size())
                               .arg(call, t.section(QLatin1Char('|'), 0, 0), t.section(QLatin1Char('|'), 1, 1))
                               .arg(band.size())
                               .arg(band)
                               .arg(mode.size())
                               .arg(mode)
                           + QString::fromUtf8(f.felder) + QStringLiteral(" <EOR>"));
        ASSERT_TRUE(satz);
        const TAdifImportZaehler z = fenster->ImportiereAdifSaetze({*satz}, false, false, nullptr);
        const QString meldung = adifImportMeldung(z);
        ASSERT_EQ(z.gespeichert, 1) << meldung.toStdString();
        if (f.hinweis) {
            const QString zeit = start.addSecs(60).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
            const QStringList zeilen = meldung.split(QStringLiteral("\r\n"));
            EXPECT_TRUE(zeilen.contains(QStringLiteral("1 Angaben der Datei nicht wie gegeben gewertet")))
                << meldung.toStdString();
            EXPECT_TRUE(zeilen.contains(QStringLiteral("   ") + call + QLatin1Char(' ') + zeit + QStringLiteral(": ")
                                        + QString::fromUtf8(f.hinweis)))
                << meldung.toStdString();
        } else {
            EXPECT_FALSE(meldung.contains(QStringLiteral("gewertet")) || meldung.contains(QStringLiteral("zugeordnet")))
                << meldung.toStdString();
        }

        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(q.FindeCall(call));
        EXPECT_EQ(q.clRSTs(), QLatin1String(f.rsts));
        EXPECT_EQ(q.clRSTr(), QLatin1String(f.rstr));
        EXPECT_EQ(q.clDOK().trimmed(), QLatin1String(f.dok));
        if (f.typ == 'Z') {
            // The state counts as the multiplier it is.
            EXPECT_EQ(q.clUSStaat().trimmed(), QString::fromLatin1(f.rstr).section(QLatin1Char('/'), -1));
        }
        TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
        ASSERT_TRUE(kopf.FindeNr(logNr));
        const QString adif = oAlleRout->Liste_GetZeile_ADIF(true, rec, kopf, q);
        oAlleRout->vergissADIFNummern();
        const QString cabrillo = cabrilloZeile(TErgebnisSummen{}, rec, kopf, q).simplified();
        EXPECT_TRUE(cabrillo.endsWith(QString::fromLatin1(f.cabrillo))) << cabrillo.toStdString();
        EXPECT_TRUE(adif.contains(QString::fromLatin1(f.adif))) << adif.toStdString();
        // What the call database remembers is no part of the exchange.
        for (const QString& zeile : {q.clRSTr(), adif, cabrillo})
            EXPECT_FALSE(zeile.contains(QStringLiteral("B22"))) << zeile.toStdString();
        for (const QString& zeile : {q.clRSTr(), cabrillo})
            EXPECT_FALSE(zeile.contains(QStringLiteral("ERNA"))) << zeile.toStdString();
        fenster.reset();
        QFile::remove(protokollPfad());
    }
}

} // namespace
} // namespace melvok::contestlogtest
