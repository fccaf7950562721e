// One score everywhere: logs of real contest definitions built as an
// operator builds them (QSOs typed into the log window's entry row, ADIF
// records imported, a QSO changed and one deleted, a QSO on a band the log
// does not score on left by an older version) and after every step the same
// QSO count, points, multipliers and claimed score in the score panel, the
// set-up window's summary, the cover sheet, the Cabrillo and STF headers and
// a fresh recount of the whole log.
#include "../contestlog/definitionslog_fixture.h"

#include "contest/definitions/contestfkt.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/rules/ansatzpunkte.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "contestlog/korrektur/contesteingabestd2.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"
#include "refdata/dbcall.h"
#include "results/allerout.h"
#include "results/cabrillo.h"
#include "results/deckblatt.h"
#include "results/ergebnisziel.h"
#include "results/results_globals.h"
#include "results/stf.h"
#include "shell/eingcontctrl.h"
#include "ui/browser/hpbrow.h"

#include <QRegularExpression>
#include <QTableView>
#include <QTimeZone>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace melvok::contestlogtest {
namespace {

struct Zeilen : TErgebnisZeilen {
    QStringList zeilen;
    void zeile(const QString& t) override { zeilen << t; }
    void fett(bool) override {}
    bool papier() const override { return false; }
};

// The whole numbers of a text, in their order.
std::vector<std::int64_t> zahlen(const QString& text)
{
    std::vector<std::int64_t> z;
    static const QRegularExpression zahl(QStringLiteral("-?\\d+"));
    for (auto it = zahl.globalMatch(text); it.hasNext();)
        z.push_back(it.next().captured(0).toLongLong());
    return z;
}

std::int64_t ersteZahl(const QString& text)
{
    const std::vector<std::int64_t> z = zahlen(text);
    return z.empty() ? -1 : z.front();
}

// The value after "key:" (Cabrillo) or "key=" (STF) among the lines.
std::int64_t wertNach(const QStringList& zeilen, const QString& schluessel)
{
    for (const QString& z : zeilen)
        if (z.startsWith(schluessel))
            return ersteZahl(z.mid(schluessel.size()));
    return -1;
}

std::string text(const TLogSumme& s)
{
    return std::to_string(s.qso) + " QSO, " + std::to_string(s.punkte) + " points, " + std::to_string(s.multis)
           + " multipliers, " + std::to_string(s.score) + " claimed";
}

// One QSO typed: the call and the received exchange fields 2 and 3.
struct Getippt {
    const char* call;
    const char* feld2;
    const char* feld3;
};

struct Fall {
    const char* name;
    char typ;
    std::uint8_t kategorie;
    std::vector<Getippt> getippt;
    // ADIF records: the exchange in SRX_STRING (and the locator); the
    // off-band and the unknown-band record take the first's exchange.
    const char* adifBand;      // a band of the log
    const char* fremdesBand;   // a band the log does not score on
    std::vector<Getippt> importiert;
    char alterFremdBand;       // the band code of the older version's QSO
};

class EineWertung : public DefinitionsLogTest {
protected:
    void weitereGlobals() override { installResultsGlobals(); }
    void stelleUhr(int minuten) { stelleUhrAuf(60 * minuten); }
    // The log's header and supplement as stored.
    void kopfLesen(TdbContest& kopf, TdbContest& zus)
    {
        ASSERT_TRUE(kopf.FindeNr(logNr));
        if (!zus.FindeNr(logNr))
            zus.Clear();
    }

    void stelleListeAuf(std::int32_t nummer)
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(q, nummer));
        fenster->BrowLogbuch->SetAndUpdateBrowser(q.getWorkRefNr(), eBrowRefExakt, true, QString());
        QApplication::processEvents();
    }

    // One QSO typed into the row at the given minute of the contest.
    void tippe(const Getippt& g, int minute)
    {
        stelleUhr(minute);
        ASSERT_NO_FATAL_FAILURE(gehZeileDurch(QString::fromLatin1(g.call), QString::fromLatin1(g.feld2),
                                              QString::fromLatin1(g.feld3), 10));
        EXPECT_TRUE(fenster->eCall->text().isEmpty()) << g.call << ": the QSO was not saved";
    }

    static std::optional<AdifSatz> adif(const Getippt& g, const QDate& tag, int minute, const char* band,
                                        const QString& mode)
    {
        auto feld = [](const char* name, const QString& wert) {
            return wert.isEmpty() ? QString()
                                  : QStringLiteral("<%1:%2>%3 ").arg(QLatin1String(name)).arg(wert.size()).arg(wert);
        };
        const QString t = feld("CALL", QString::fromLatin1(g.call))
                          + feld("QSO_DATE", tag.toString(QStringLiteral("yyyyMMdd")))
                          + feld("TIME_ON", QStringLiteral("%1").arg(minute, 4, 10, QLatin1Char('0')))
                          + feld("BAND", QString::fromLatin1(band)) + feld("MODE", mode)
                          + feld("RST_SENT", QStringLiteral("599")) + feld("RST_RCVD", QStringLiteral("599"))
                          + feld("SRX_STRING", QString::fromLatin1(g.feld2))
                          + feld("GRIDSQUARE", QString::fromLatin1(g.feld3)) + QStringLiteral("<EOR>");
        return leseAdifSatz(t);
    }

    // The six figures of the log as it stands. The window's close recount
    // stores the totals in the header first, as closing the log does before
    // the set-up window or a printout reads them.
    std::map<std::string, TLogSumme> sechsZahlen()
    {
        std::map<std::string, TLogSumme> z;
        fenster->BerechneAlleMultiesUndAnzQSO();
        const bool mitMultis = !rec.MultiSet.isEmpty();

        // The score panel.
        z["panel"] = {ersteZahl(fenster->ltotalqso->text()), ersteZahl(fenster->ltotalpunkte->text()),
                      mitMultis ? ersteZahl(fenster->ltotalmulti->text()) : 0, ersteZahl(fenster->ltotal->text())};

        TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
        TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
        kopfLesen(kopf, zus);
        TContestKopf k{};
        kopf.getRecKopf(k);
        TContestKopfZus kz{};
        zus.getRecKopfZus(kz);

        // The set-up window's summary.
        {
            TContestRec r = rec;
            TEingContStdCtrl ctrl(char16_t(static_cast<unsigned char>(k.typ)), kopf, zus, r);
            ctrl.wie = 1; // an existing log
            TEingContStdCtrlRec e;
            ctrl.InitDatenRec(e);
            z["set-up summary"] = {ersteZahl(e.lQSOtotal_s), ersteZahl(e.lpunktetotal_s),
                                   mitMultis ? ersteZahl(e.lMultitotal_s) : 0, ersteZahl(e.lpunktegesamt_s)};
            TEingContStdCtrl::GibDatenRecFrei(e);
        }

        // The cover sheet: its sum line and its final score line.
        TAlleRout ar;
        ar.Deckblatt_ZaehleGesamt(rec, kopf, zus);
        TErgebnisSummen s;
        s.qsoges = ar.qsoges;
        s.pktges = ar.pktges;
        s.multges = ar.multges;
        s.zcmultiges = ar.zcmultiges;
        s.zcmulti2ges = ar.zcmulti2ges;
        s.zcmulti3ges = ar.zcmulti3ges;
        {
            Zeilen summe;
            deckblattSummenzeile(summe, s, rec);
            TErgebnisSummen e = s;
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            const QString endText = deckblattEndergebnisText(e, rec, k, kz, &q);
            const std::vector<std::int64_t> ende = zahlen(endText);
            const std::vector<std::int64_t> sz = zahlen(summe.zeilen.value(0));
            // "Endergebnis:  P Punkte x M Multi = S Punkte"; a contest that
            // multiplies per band prints no sum line and the score alone.
            if (rec.MultiMalPunkteProBand)
                z["cover sheet"] = {-2, -2, -2, ende.empty() ? -1 : ende.back()};
            else
                z["cover sheet"] = {sz.size() >= 2 ? sz[0] : -1, sz.size() >= 2 ? sz[1] : -1,
                                    mitMultis && ende.size() >= 3 ? ende[1] : 0, ende.empty() ? -1 : ende.back()};
        }

        // The Cabrillo and STF headers.
        {
            Zeilen cab;
            TErgebnisSummen e = s;
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            cabrilloKopf(cab, e, rec, kopf, zus, q);
            const std::int64_t score = wertNach(cab.zeilen, QStringLiteral("CLAIMED-SCORE:"));
            Zeilen stf;
            stfKopf(stf, s, QString(), rec, kopf, zus);
            const auto stfWert = [&](const char* name) {
                for (const QString& zeile : stf.zeilen)
                    if (zeile.startsWith(QLatin1String(name)))
                        return ersteZahl(zeile.mid(int(qstrlen(name))));
                return std::int64_t(-1);
            };
            // Cabrillo claims only the score; the other figures are the
            // recount's.
            z["Cabrillo"] = {-2, -2, -2, score};
            z["STF"] = {stfWert("ClaimedQSO"), stfWert("ClaimedPts"), -2, stfWert("ClaimedScore")};
        }

        // A fresh recount of the whole log, on tables of its own.
        {
            TdbContest kopfNeu(eContestKopf, 0, eTreiberSQLite);
            EXPECT_TRUE(kopfNeu.FindeNr(logNr));
            TContLogAlle regeln(qsoTyp, logNr);
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            TdbContest temp(qsoTyp, logNr, eTreiberSQLite);
            TContestPunkteFkt punkte;
            const char16_t typ = char16_t(static_cast<unsigned char>(k.typ));
            punkte.GetTyp = [typ] { return typ; };
            punkte.dbContestTempIntern = &temp;
            punkte.regelwerk = &regeln;
            const TLogZaehlung neu = regeln.zaehleLogNeu(rec, kopfNeu, q, punkte.alsFunktion());
            z["recount"] = logSumme(rec, k.typ, neu.zahlen);
        }
        return z;
    }

    // All six agree with the fresh recount (a figure a place does not show
    // is left out).
    void pruefeGleich(const std::string& schritt)
    {
        SCOPED_TRACE(schritt);
        const std::map<std::string, TLogSumme> z = sechsZahlen();
        const TLogSumme soll = z.at("recount");
        for (const auto& [wo, ist] : z) {
            EXPECT_EQ(ist.qso == -2 ? soll.qso : ist.qso, soll.qso) << wo << ": " << text(ist) << " / " << text(soll);
            EXPECT_EQ(ist.punkte == -2 ? soll.punkte : ist.punkte, soll.punkte)
                << wo << ": " << text(ist) << " / " << text(soll);
            EXPECT_EQ(ist.multis == -2 ? soll.multis : ist.multis, soll.multis)
                << wo << ": " << text(ist) << " / " << text(soll);
            EXPECT_EQ(ist.score, soll.score) << wo << ": " << text(ist) << " / " << text(soll);
        }
        letzte = soll;
    }

    // QSOs stored in the log.
    int anzahlQSOs() const { return TdbContest(qsoTyp, logNr, eTreiberSQLite).Zaehle({}, QStringLiteral("*")); }

    TLogSumme letzte;
};

TEST_F(EineWertung, EveryPlaceShowsTheSameFiguresAfterEveryStep)
{
    const Fall faelle[] = {
        {"Bayern-Ost, A 80m-KW",
         'U',
         1,
         {{"DL2AB", "U05", ""}, {"DL3CD", "B14", ""}, {"OE1ABC", "", ""}, {"DL4EF", "C25", ""}},
         "80M",
         "40M",
         {{"DK5GH", "P07", ""}, {"DM6IJ", "U22", ""}},
         'c'},
        {"Bayern-Ost, C 2m - VHF",
         'U',
         5,
         {{"DL2AB", "U05", "JN69"}, {"DL3CD", "B14", "JO50"}, {"OE1ABC", "", "JN78"}, {"DL4EF", "U05", "JN58"}},
         "2M",
         "70CM",
         {{"DK5GH", "P07", "JO40"}, {"DM6IJ", "U22", "JN68"}},
         'l'},
        {"Holyland, all bands CW",
         'H',
         3,
         {{"4X1AB", "TA15", ""}, {"DL3CD", "", ""}, {"OE1ABC", "", ""}, {"SP1XY", "", ""}},
         "20M",
         "2M",
         {{"OK1AB", "", ""}, {"4X4CD", "JS22", ""}},
         'k'},
        {"QRP-Party, serials",
         's',
         1,
         {{"DL2AB", "1", ""}, {"OK1CD", "2", ""}, {"OE1ABC", "3", ""}, {"SP1XY", "4", ""}},
         "40M",
         "2M",
         {{"F5GH", "5", ""}, {"DK7IJ", "6", ""}},
         'k'},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.reset();
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition(f.typ, f.kategorie));
        ASSERT_NO_FATAL_FAILURE(oeffne());
        const QString mode = rec.ModeArray[1].str();

        // Typed QSOs.
        int minute = 0;
        for (const Getippt& g : f.getippt)
            tippe(g, ++minute);
        ASSERT_GE(anzahlQSOs(), 3) << "the typed QSOs are stored";
        pruefeGleich("typed");
        EXPECT_GT(letzte.score, 0);

        // Imported records: two of the log's band, one of a band the log
        // does not score on, one of a band that does not exist.
        {
            std::vector<AdifSatz> saetze;
            const QDate tag = start.date();
            const int hhmm = start.time().hour() * 100 + start.time().minute() + 10;
            int n = 0;
            for (const Getippt& g : f.importiert) {
                const std::optional<AdifSatz> s = adif(g, tag, hhmm + n++, f.adifBand, mode);
                ASSERT_TRUE(s);
                saetze.push_back(*s);
            }
            const Getippt fremd{"DL9OFF", f.importiert.front().feld2, f.importiert.front().feld3};
            const Getippt unbekannt{"DL9UNK", f.importiert.front().feld2, f.importiert.front().feld3};
            for (auto [g, band] : {std::pair{fremd, f.fremdesBand}, std::pair{unbekannt, "99CM"}}) {
                const std::optional<AdifSatz> s = adif(g, tag, hhmm + n++, band, mode);
                ASSERT_TRUE(s);
                saetze.push_back(*s);
            }
            // The call database remembers the first imported station with
            // another DOK than the record gives: the record's DOK is stored
            // and scored.
            const QString erster = QString::fromLatin1(f.importiert.front().call);
            const QString dokDatei = QString::fromLatin1(f.importiert.front().feld2);
            if (!dokDatei.isEmpty()) {
                TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
                t.Clear();
                ASSERT_TRUE(t.SetCall(erster));
                ASSERT_TRUE(t.SetDOK(QStringLiteral("Z99")));
                ASSERT_TRUE(t.Add(eDBAddStd));
            }
            const int vorher = anzahlQSOs();
            const TAdifImportZaehler zaehler = fenster->ImportiereAdifSaetze(saetze, true, false, nullptr);
            EXPECT_GE(anzahlQSOs(), vorher + 2) << "the records of the log's band are stored";
            EXPECT_EQ(zaehler.gelesen, 4);
            if (!dokDatei.isEmpty() && (rec.ZweitRSTr == eRSTDOK)) {
                TdbContest q(qsoTyp, logNr, eTreiberSQLite);
                ASSERT_TRUE(q.FindeCall(erster));
                EXPECT_EQ(q.clDOK().trimmed(), dokDatei) << "the record's DOK, not the remembered one";
            }
            pruefeGleich("imported");
        }

        // A QSO on a band the log does not score on, as an older version
        // stored it, and the log opened again.
        {
            fenster.reset();
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            q.Clear();
            (void)q.setclCALL(QStringLiteral("DL8OLD"));
            (void)q.setclDatum(ToDates::DMYtoDate(start.date().day(), start.date().month(), start.date().year()));
            (void)q.setclZeit(start.time().hour() * 3600 + 40 * 60);
            (void)q.setclMode(mode);
            (void)q.setclBandcode(f.alterFremdBand);
            (void)q.setclDXCC(QStringLiteral("DL"));
            (void)q.setclRSTs(QStringLiteral("599001"));
            (void)q.setclRSTr(QStringLiteral("599007"));
            (void)q.setclDOK(QStringLiteral("R01"), ' ');
            (void)q.setclPkt(5);
            ASSERT_TRUE(q.Add(eDBAddStd));
            oeffne();
            pruefeGleich("older version's QSO on another band, log opened again");
        }

        // QSO 2 changed through the log list, QSO 1 deleted.
        {
            stelleListeAuf(2);
            ModalTreiber t([&](ThpForm& form) {
                auto& d = dynamic_cast<TContestEingabeStd2Form&>(form);
                d.eCall->SetValue(QStringLiteral("DL7NEW"));
                d.eRSTr1->SetValue(QStringLiteral("559"));
                QTest::keyClick(&d, Qt::Key_Escape);
            });
            fenster->browAendernClick(fenster->BrowLogbuch);
            EXPECT_EQ(t.laeufe, 1);
            pruefeGleich("changed");

            const int vorher = anzahlQSOs();
            stelleListeAuf(1);
            jaDialoge.ja = {true, true, true};
            fenster->LoeschenPrim(fenster->BrowLogbuch);
            EXPECT_EQ(anzahlQSOs(), vorher - 1);
            pruefeGleich("deleted");
        }
    }
}

// Of the QSOs with the log's own DOK only the first scores. Deleting that
// one moves the point to the next: the list's points column shows it there
// (and nowhere else) as the panel and a fresh recount count it.
TEST_F(EineWertung, DeletingTheScoringOwnDOKMovesItsPointInTheList)
{
    ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', 1));
    ASSERT_NO_FATAL_FAILURE(oeffne());
    int minute = 0;
    for (const Getippt& g : {Getippt{"DL2AB", "U12", ""}, Getippt{"DL3CD", "U12", ""}, Getippt{"DL4EF", "U12", ""},
                             Getippt{"DL5GH", "B14", ""}})
        tippe(g, ++minute);
    ASSERT_EQ(anzahlQSOs(), 4);

    // The points column of the list, by call.
    auto listenPunkte = [&]() {
        std::map<QString, QString> p;
        auto* g = qobject_cast<QTableView*>(fenster->BrowLogbuch->GetDBControl());
        EXPECT_NE(g, nullptr);
        if (!g)
            return p;
        const QAbstractItemModel* m = g->model();
        int call = -1, pkt = -1;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString kopf = m->headerData(c, Qt::Horizontal).toString().trimmed();
            if (kopf == QLatin1String("Call"))
                call = c;
            else if (kopf == QLatin1String("Pkt"))
                pkt = c;
        }
        EXPECT_GE(call, 0);
        EXPECT_GE(pkt, 0);
        if (call < 0 || pkt < 0)
            return p;
        for (int r = 0; r < m->rowCount(); ++r)
            p[m->index(r, call).data().toString().trimmed()] = m->index(r, pkt).data().toString().trimmed();
        return p;
    };
    using Liste = std::map<QString, QString>;
    auto text = [](const Liste& l) {
        std::string t;
        for (const auto& [call, pkt] : l)
            t += call.toStdString() + " " + pkt.toStdString() + "; ";
        return t;
    };
    const Liste vorher = listenPunkte();
    EXPECT_EQ(vorher, (Liste{{QStringLiteral("DL2AB"), QStringLiteral("1")},
                             {QStringLiteral("DL3CD"), QStringLiteral("0")},
                             {QStringLiteral("DL4EF"), QStringLiteral("0")},
                             {QStringLiteral("DL5GH"), QStringLiteral("1")}}))
        << text(vorher);
    pruefeGleich("typed");
    EXPECT_EQ(letzte.punkte, 2);

    stelleListeAuf(1);
    jaDialoge.ja = {true, true, true};
    fenster->LoeschenPrim(fenster->BrowLogbuch);
    ASSERT_EQ(anzahlQSOs(), 3);
    QApplication::processEvents();
    const Liste nachher = listenPunkte();
    EXPECT_EQ(nachher, (Liste{{QStringLiteral("DL3CD"), QStringLiteral("1")},
                              {QStringLiteral("DL4EF"), QStringLiteral("0")},
                              {QStringLiteral("DL5GH"), QStringLiteral("1")}}))
        << text(nachher);
    pruefeGleich("deleted");
    EXPECT_EQ(letzte.punkte, 2);
    // The list's column adds up to what the panel and the recount count.
    std::int64_t summe = 0;
    for (const auto& [call, pkt] : nachher)
        summe += pkt.toLongLong();
    EXPECT_EQ(summe, letzte.punkte);
}

} // namespace
} // namespace melvok::contestlogtest
