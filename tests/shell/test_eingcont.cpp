// The set-up controller's runs: what a new log takes from the settings and
// the contest definition, how the window's answers land in header,
// supplement and settings, which leaving saves, and that a failed save is
// shown and never reported as a start.
#include "gepackt.h"
#include "eingcont_fixture.h"

#include "settings/setuplade.h"
#include "storage/sqlite/sqlitedb.h"

namespace melvok::shelltest {
namespace {

TEST_F(EingContTest, NewLogTakesStationDataAndContestPeriod)
{
    // The result 6 saves without starting, so the run answers false although a header is stored.
    skript.modalResult = 6;
    EXPECT_FALSE(lauf(u'U', 0));

    // The record holds what the controller handed to the window, before the script changes
    // anything; the stored header is checked separately below.
    const TEingContStdCtrlRec& g = skript.gezeigt;
    EXPECT_EQ(g.eCall_s, QStringLiteral("DL1ABC"));
    EXPECT_EQ(g.eLoc_s, QStringLiteral("JN68AB"));
    EXPECT_EQ(g.edatumvon_s, QStringLiteral("18.10.2025"));
    EXPECT_EQ(g.ezeitvon_s, QStringLiteral("06:00"));
    EXPECT_EQ(g.edatumbis_s, QStringLiteral("19.10.2025"));
    EXPECT_EQ(g.ezeitbis_s, QStringLiteral("10:00"));
    EXPECT_TRUE(g.edatumauto_c);
    EXPECT_TRUE(g.ezeitauto_c);
    // A new log shows neither time choice as set; an existing one shows exactly one of them.
    EXPECT_FALSE(g.rZeitUTC_c);
    EXPECT_FALSE(g.rZeitOrt_c);
    EXPECT_EQ(g.btnstart_s, QStringLiteral("Contest starten"));
    // The list of categories is optional and has to be filled before its size may be read. With
    // more than one category none is preselected, which the index -1 stands for.
    ASSERT_TRUE(g.eTeilnahmeart_ts.has_value());
    EXPECT_GT(g.eTeilnahmeart_ts->size(), 1);
    EXPECT_EQ(g.eTeilnahmeart_i, -1);
    EXPECT_TRUE(g.eTeilnahmeart_e);
    EXPECT_EQ(g.leDOK_s, QStringLiteral("DOK"));
    // The station's DOK is kept with a blank in the settings, as U 12, and is shown without it.
    EXPECT_EQ(g.edok_s, QStringLiteral("U12"));

    // The number -1 asks for the log added last, whose real number the test does not know
    // beforehand.
    const TContestKopf k = gespeicherterKopf(-1);
    ASSERT_GE(k.Nummer, 1);
    EXPECT_EQ(k.Call.str(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(k.MLOC.str(), QStringLiteral("JN68AB"));
    EXPECT_EQ(k.typ, 'U');
    EXPECT_EQ(k.Kategorie, 'D');
    EXPECT_NE(k.DatumAuto, 0);
    EXPECT_NE(k.ZeitAuto, 0);
    EXPECT_EQ(k.DatumVon, ToDates::DMYtoDate(18, 10, 2025));
    EXPECT_EQ(k.DatumBis, ToDates::DMYtoDate(19, 10, 2025));
    EXPECT_EQ(k.ZeitVon, ToDates::HMStoTime(6, 0, 0));
    EXPECT_EQ(k.QSOStruktur, 1);
    EXPECT_TRUE(zusatzDa(k.Nummer)) << "the supplement row belongs to the new header";
}

TEST_F(EingContTest, OnlyStartAndEndSaveAndOnlyStartAnswersTrue)
{
    struct Fall {
        int modalResult;
        bool antwort;
        bool gespeichert;
    };
    // Result 6 stores and answers false, 1 stores and answers true, 2 and 0 do neither. Storing
    // and starting are separate outcomes, so both are checked for each result.
    const Fall faelle[] = {{6, false, true}, {1, true, true}, {2, false, false}, {0, false, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.modalResult);
        // Rows of earlier cases stay in the table, so the count is compared with the one before
        // this run and not with a fixed number.
        const int vorher = kopfZeilen();
        skript.modalResult = f.modalResult;
        skript.aendern = [](TEingContStdCtrlRec& r) { r.eName_s = QStringLiteral("Neu"); };
        // The 9 is a marker: a start has to set the value to 0, and a run without a start must
        // leave the 9 alone.
        startMitLive = 9;
        EXPECT_EQ(lauf(u'U', 0), f.antwort);
        EXPECT_EQ(kopfZeilen(), vorher + (f.gespeichert ? 1 : 0));
        if (f.antwort) {
            const TContestKopf k = gespeicherterKopf(-1);
            EXPECT_EQ(dbRef, wert(k.Nummer)) << "the started log's record reference";
            EXPECT_EQ(startMitLive, 0);
            EXPECT_EQ(k.Name.str(), QStringLiteral("Neu"));
        } else {
            EXPECT_EQ(startMitLive, 9) << "unchanged without a start";
        }
    }
    EXPECT_TRUE(meldungen.texte.isEmpty()) << meldungen.texte.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EingContTest, ContestNameCapitalisedOnlyForSmallLatinLetters)
{
    // Only a first letter from a to z is raised and the rest stays as typed, so bayern-ost keeps
    // its small o. A digit, an umlaut, a capital or an empty name passes unchanged.
    const std::pair<const char*, const char*> faelle[] = {
        {"bayern-ost", "Bayern-ost"}, {"zulu", "Zulu"}, {"2m-Runde", "2m-Runde"}, {"ärger", "ärger"},
        {"Abc", "Abc"}, {"", ""}};
    for (const auto& [ein, aus] : faelle) {
        // The name is copied into the lambda under the same name because a structured binding
        // cannot be captured directly before C++20.
        skript.aendern = [ein = ein](TEingContStdCtrlRec& r) { r.eName_s = QString::fromUtf8(ein); };
        (void)lauf(u'U', 0);
        EXPECT_EQ(gespeicherterKopf(-1).Name.str(), QString::fromUtf8(aus)) << ein;
    }
}

TEST_F(EingContTest, PostcodeAndPlaceSplitAndJoin)
{
    struct Fall {
        const char* vort;
        const char* plz;
        const char* ort;
    };
    // The stored place is cut at its first blank: 94032 Passau gives postcode and place, D-94032
    // Passau Innstadt keeps the second blank inside the place. Passau alone has no blank and is
    // shown as place with an empty postcode.
    const Fall faelle[] = {{"94032 Passau", "94032", "Passau"},
                           {"Passau", "", "Passau"},
                           {"D-94032 Passau Innstadt", "D-94032", "Passau Innstadt"}};
    for (const Fall& f : faelle) {
        // The settings are changed on a copy and handed back whole, so the fields not touched here
        // keep their values.
        ToSetupEigDaten eig = *oSetups->getEigDaten();
        eig.VOrt = f.vort;
        oSetups->setEigDaten(eig);
        skript.aendern = {};
        // Leaving with 2 stores nothing; these cases look only at how the window is filled.
        skript.modalResult = 2;
        (void)lauf(u'U', 0);
        EXPECT_EQ(skript.gezeigt.eplz_s, QString::fromUtf8(f.plz)) << f.vort;
        EXPECT_EQ(skript.gezeigt.eort_s, QString::fromUtf8(f.ort)) << f.vort;
    }

    // An empty postcode with a place: a blank and the place.
    skript.modalResult = 6;
    skript.aendern = [](TEingContStdCtrlRec& r) {
        r.eplz_s.clear();
        r.eort_s = QStringLiteral("Deggendorf");
    };
    (void)lauf(u'U', 0);
    EXPECT_EQ(oSetups->getEigDaten()->VOrt.str(), QStringLiteral(" Deggendorf"));
    // The header takes the postcode alone, in its own field, while the settings keep postcode and
    // place joined in one text.
    EXPECT_EQ(gespeicherterKopf(-1).stdPLZ_ukwmodevorgabe.str(), QString());

    skript.aendern = [](TEingContStdCtrlRec& r) {
        r.eplz_s = QStringLiteral("94469");
        r.eort_s = QStringLiteral("Deggendorf");
    };
    (void)lauf(u'U', 0);
    EXPECT_EQ(oSetups->getEigDaten()->VOrt.str(), QStringLiteral("94469 Deggendorf"));
    EXPECT_EQ(gespeicherterKopf(-1).stdPLZ_ukwmodevorgabe.str(), QStringLiteral("94469"));
}

TEST_F(EingContTest, UtcChoiceShownForExistingLogsAndStoredAsHours)
{
    const std::int32_t nr = neuesLog(u'U');
    // The offset is what must be added to local time to reach UTC, so a zone two hours ahead gives
    // -2. The last check of this test relies on this value.
    ASSERT_EQ(wert(rec.UTCVersatz), -2) << "Berlin summer time, whole hours";

    struct Fall {
        std::int32_t vorher;
        bool utc;
    };
    // Only an offset of 0 counts as UTC. Both -2 and 3 show local time, so the sign plays no part
    // in the choice.
    for (const Fall& f : {Fall{0, true}, Fall{-2, false}, Fall{3, false}}) {
        UTCVersatzStunden = f.vorher;
        skript.modalResult = 2;
        (void)lauf(u'U', 1, nr);
        EXPECT_EQ(skript.gezeigt.rZeitUTC_c, f.utc) << f.vorher;
        EXPECT_EQ(skript.gezeigt.rZeitOrt_c, !f.utc) << f.vorher;
    }

    skript.modalResult = 6;
    skript.aendern = [](TEingContStdCtrlRec& r) {
        r.rZeitUTC_c = true;
        r.rZeitOrt_c = false;
    };
    // The offset starts at -2 so that the 0 expected afterwards must come from the operator's
    // choice.
    UTCVersatzStunden = -2;
    (void)lauf(u'U', 1, nr);
    EXPECT_EQ(UTCVersatzStunden, 0);

    // The offset is still 0 from the run before, so the -2 expected now has to be taken from the
    // zone again and cannot be a leftover.
    skript.aendern = [](TEingContStdCtrlRec& r) {
        r.rZeitUTC_c = false;
        r.rZeitOrt_c = true;
    };
    (void)lauf(u'U', 1, nr);
    EXPECT_EQ(UTCVersatzStunden, -2);
}

// The own station's address confirmed in the set-up is on disk at once: a
// program that dies before its normal end (which stores the settings too)
// still shows it at the next start.
TEST_F(EingContTest, StationAddressIsStoredWithTheSetUpNotOnlyAtTheEnd)
{
    const std::int32_t nr = neuesLog(u'U');
    skript.modalResult = 6;
    skript.aendern = [](TEingContStdCtrlRec& r) {
        r.ecname_s = QStringLiteral("Max Muster");
        r.estrasse_s = QStringLiteral("Hauptstr. 1");
        r.eplz_s = QStringLiteral("94032");
        r.eort_s = QStringLiteral("Passau");
    };
    (void)lauf(u'U', 1, nr);
    // As after a crash: the in-memory settings are gone, the stored ones load.
    ToSetupEigDaten leer = *oSetups->getEigDaten();
    // Just the three fields under test are emptied in memory. If the load brought nothing back,
    // they would stay empty and the comparisons below would fail.
    leer.Name_ = QString();
    leer.VStrasse = {};
    leer.VOrt = {};
    oSetups->setEigDaten(leer);
    // Nothing in this test stores the settings explicitly, so what is loaded here was written by
    // the set-up run itself.
    LadeSetupsAusDB();
    const ToSetupEigDaten geladen = *oSetups->getEigDaten();
    EXPECT_EQ(geladen.Name_, QStringLiteral("Max Muster"));
    EXPECT_EQ(geladen.VStrasse.str(), QStringLiteral("Hauptstr. 1"));
    EXPECT_EQ(geladen.VOrt.str(), QStringLiteral("94032 Passau"));
    EXPECT_TRUE(meldungen.texte.isEmpty()) << meldungen.texte.join(QLatin1Char('\n')).toStdString();
}

// "Computer läuft mit UTC-Zeit" is kept across a restart: saved with the
// settings, loaded again, and shown as chosen; "Ortszeit" follows the time
// zone again after a restart.
TEST_F(EingContTest, UtcChoiceSurvivesARestart)
{
    const std::int32_t nr = neuesLog(u'U');
    // As the program starts: the offset follows the zone.
    UTCAutomatisch = true;
    // A restart is played by storing, putting both time values back to those of a fresh program
    // and loading. The fatal check inside leaves only the lambda, not the test, and is allowed
    // there because the lambda returns nothing.
    auto neustart = [] {
        ASSERT_TRUE(SpeichereSetupsInDB());
        UTCAutomatisch = true;
        UTCVersatzStunden = -2;
        LadeSetupsAusDB();
    };
    struct Fall {
        bool utc;
        std::int32_t stunden;
    };
    // The choice goes from UTC to local time and back, so both directions of the switch are stored
    // over an earlier value. For UTC the load has to turn the -2 set by the restart into 0.
    for (const Fall& f : {Fall{true, 0}, Fall{false, -2}, Fall{true, 0}}) {
        SCOPED_TRACE(f.utc);
        skript.modalResult = 6;
        skript.aendern = [&](TEingContStdCtrlRec& r) {
            r.rZeitUTC_c = f.utc;
            r.rZeitOrt_c = !f.utc;
        };
        (void)lauf(u'U', 1, nr);
        neustart();
        EXPECT_EQ(UTCVersatzStunden, f.stunden);
        // The offset follows the zone exactly when UTC was not chosen; the stored choice switches
        // the automatic off.
        EXPECT_EQ(UTCAutomatisch, !f.utc);
        // The second run only reads: it is left without saving and shows what the restart brought
        // back.
        skript.modalResult = 2;
        skript.aendern = {};
        (void)lauf(u'U', 1, nr);
        EXPECT_EQ(skript.gezeigt.rZeitUTC_c, f.utc);
        EXPECT_EQ(skript.gezeigt.rZeitOrt_c, !f.utc);
    }
}

TEST_F(EingContTest, RunningNumberAndFixedReportsReachSettingsAndHeader)
{
    struct Fall {
        bool automatisch;
        const char* text;
        std::int32_t gespeichert;
    };
    // Numbers up to four digits are taken as typed, with 9999 as the largest tried. 12345, -3,
    // letters and an empty field end as 0, and so does a valid 42 when automatic numbering is
    // ticked.
    const Fall faelle[] = {{false, "42", 42},  {false, "9999", 9999}, {false, "12345", 0}, {false, "-3", 0},
                           {false, "abc", 0}, {false, "", 0},        {true, "42", 0}};
    const std::int32_t nr = neuesLog(u'U');
    for (const Fall& f : faelle) {
        ToSetupContest cs = *oSetups->getContest();
        // The next number is set to 77 before each run, so an expected 0 shows that the run wrote
        // it and that no value of the case before is read.
        cs.NaechsteLfdNr = 77;
        oSetups->setContest(cs);
        skript.aendern = [&](TEingContStdCtrlRec& r) {
            r.clfdnummerauto_c = f.automatisch;
            r.elfdnummer_s = QString::fromUtf8(f.text);
        };
        (void)lauf(u'U', 1, nr);
        EXPECT_EQ(oSetups->getContest()->NaechsteLfdNr, f.gespeichert) << f.text;
    }

    // "RST sent mit 59(9) fest vorgeben" ticked: the sent report is not preset
    // by the log, and the box comes back ticked.
    skript.aendern = [](TEingContStdCtrlRec& r) {
        r.eaktrsts_c = true;
        r.eaktrstr_c = false;
        r.nmeldungenunterdruecken_b = false;
    };
    (void)lauf(u'U', 1, nr);
    // The boxes mean the opposite of the header fields: a ticked box for the sent report stores 0,
    // the unticked one for the received report a value other than 0.
    const TContestKopf k = gespeicherterKopf(nr);
    EXPECT_EQ(k.RSTs_vorgeben, 0);
    EXPECT_NE(k.RSTr_vorgeben, 0);
    // The box for the messages is reversed as well: unticked in the window means suppressed in the
    // settings.
    EXPECT_TRUE(oSetups->getContest()->MeldungenUnterdruecken);
    skript.aendern = {};
    skript.modalResult = 2;
    (void)lauf(u'U', 1, nr);
    EXPECT_TRUE(skript.gezeigt.eaktrsts_c);
    EXPECT_FALSE(skript.gezeigt.eaktrstr_c);
    EXPECT_FALSE(skript.gezeigt.nmeldungenunterdruecken_b);
}

// The locator typed in a log's own set-up is that log's (its header keeps
// it, in capitals) and the station's, which the next new log takes.
TEST_F(EingContTest, HeaderTakesTheLocatorOfItsSetUpAndCallGoesToSettings)
{
    const std::int32_t nr = neuesLog(u'U');
    ASSERT_EQ(gespeicherterKopf(nr).MLOC.str(), QStringLiteral("JN68AB"));
    // The locator is typed in small letters and the call in capitals; the locator must be raised
    // before it is stored, in the header as well as in the settings.
    skript.aendern = [](TEingContStdCtrlRec& r) {
        r.eLoc_s = QStringLiteral("jo62qm");
        r.eCall_s = QStringLiteral("DK9XYZ");
    };
    (void)lauf(u'U', 1, nr);
    EXPECT_EQ(oSetups->getEigDaten()->EigLoc.str(), QStringLiteral("JO62QM"));
    EXPECT_EQ(oSetups->GlobCall_.str(), QStringLiteral("DK9XYZ"));
    const TContestKopf k = gespeicherterKopf(nr);
    EXPECT_EQ(k.MLOC.str(), QStringLiteral("JO62QM"));
    EXPECT_EQ(k.Call.str(), QStringLiteral("DK9XYZ"));

    // Without changes and without saving, this run shows what the set-up reads back for this log.
    skript.aendern = {};
    skript.modalResult = 2;
    (void)lauf(u'U', 1, nr);
    EXPECT_EQ(skript.gezeigt.eLoc_s, QStringLiteral("JO62QM"));
}

// The exchange field of the station by contest: its caption, what the
// window shows for a new log, and where an entry is stored.
TEST_F(EingContTest, ExchangeFieldRulesByContest)
{
    struct Fall {
        const char* name;
        char16_t typ;
        const char* caption;
        const char* gezeigt;
        const char* eingabe;
        // Which header and settings fields an entry reaches differs from contest to contest, so
        // each case brings its own check.
        std::function<void(const TContestKopf&, const ToSetupEigDaten&)> pruefe;
    };
    ToSetupEigDaten eig = *oSetups->getEigDaten();
    // These two values fill the sources of the LDK and IOTA fields, so a wrong source shows up as
    // a wrong text in the window.
    eig.VLDK = "HRO";
    eig.VExCall[3] = "EU-005";
    oSetups->setEigDaten(eig);

    const Fall faelle[] = {
        {"district DOK", u'U', "DOK", "U12", "B 35",
         [](const TContestKopf& k, const ToSetupEigDaten& e) {
             // The blank inside the entry is removed on the way to both places, so B 35 is stored
             // as B35.
             EXPECT_EQ(k.DOK.str(), QStringLiteral("B35"));
             EXPECT_EQ(e.VDOK.str(), QStringLiteral("B35"));
         }},
        {"LDK contest", u'A', "LDK", "HRO", "KSXY",
         [](const TContestKopf& k, const ToSetupEigDaten& e) {
             // The entry is cut to three characters: KSXY becomes KSX, in header and settings
             // alike.
             EXPECT_EQ(k.LDK.str(), QStringLiteral("KSX"));
             EXPECT_EQ(e.VLDK.str(), QStringLiteral("KSX"));
         }},
        {"RTC party", u'4', "DOK", "HRO", "ABC",
         [](const TContestKopf& k, const ToSetupEigDaten& e) {
             // This contest is captioned DOK but works with the station's LDK: the window shows
             // HRO, the entry goes to the header's DOK field and back to the LDK in the settings.
             EXPECT_EQ(k.DOK.str(), QStringLiteral("ABC"));
             EXPECT_EQ(e.VLDK.str(), QStringLiteral("ABC"));
             EXPECT_EQ(e.VDOK.str(), QStringLiteral("U 12")) << "own DOK untouched";
         }},
        {"IOTA", u'\x15', "IOTA", "EU-005", "EU-123",
         [](const TContestKopf& k, const ToSetupEigDaten& e) {
             // The hyphen is dropped in both places. The entry reaches the settings because it
             // begins with a continent, unlike XY-1 in the next case.
             EXPECT_EQ(k.ANT.str(), QStringLiteral("EU123"));
             EXPECT_EQ(e.VExCall[3].str(), QStringLiteral("EU123"));
         }},
        {"IOTA without continent", u'\x15', "IOTA", "EU-005", "XY-1",
         [](const TContestKopf& k, const ToSetupEigDaten& e) {
             EXPECT_EQ(k.ANT.str(), QStringLiteral("XY1"));
             EXPECT_EQ(e.VExCall[3].str(), QStringLiteral("EU-005")) << "kept";
         }},
        {"IARU", u'\x07', "ITU/HQ", "28", "DA0HQ",
         [](const TContestKopf& k, const ToSetupEigDaten& e) {
             // The entry belongs to this log alone. The header gets the continent in addition, and
             // the station's DOK must not be overwritten by the headquarters' call.
             EXPECT_EQ(k.DOK.str(), QStringLiteral("DA0HQ"));
             EXPECT_EQ(k.ODXLoc.str(), QStringLiteral("EU"));
             EXPECT_EQ(e.VDOK.str(), QStringLiteral("U 12")) << "no own data";
         }},
        {"WWDX", u'\x02', "CQ-Z.", "14", "14",
         [](const TContestKopf& k, const ToSetupEigDaten& e) {
             EXPECT_EQ(k.DOK.str(), QStringLiteral("14"));
             EXPECT_EQ(k.ODXLoc.str(), QStringLiteral("EU"));
             EXPECT_EQ(k.ANT.str(), QStringLiteral("DL"));
             EXPECT_EQ(e.VDOK.str(), QStringLiteral("U 12")) << "no own data";
         }},
        {"EUDX", u'\x04', "EUR", "", "DL",
         [](const TContestKopf& k, const ToSetupEigDaten& e) {
             EXPECT_EQ(k.ODXLoc.str(), QStringLiteral("EU"));
             EXPECT_EQ(k.ANT.str(), QStringLiteral("DL"));
             EXPECT_EQ(e.VDOK.str(), QStringLiteral("U 12")) << "no own data";
         }},
        {"WAEDC", u'\x03', "DOK", "", "U 12",
         [](const TContestKopf& k, const ToSetupEigDaten& e) {
             // The typed text equals the station's own DOK; it is still stored without its blank,
             // so the settings change from U 12 to U12.
             EXPECT_EQ(k.DOK.str(), QStringLiteral("U12"));
             EXPECT_EQ(k.ANT.str(), QStringLiteral("DL"));
             EXPECT_EQ(e.VDOK.str(), QStringLiteral("U12"));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Entries reach the settings, so each case starts from the same station data. Without
        // putting them back, the RTC party would show KSX from the LDK case where HRO is expected.
        const ToSetupEigDaten vorher = *oSetups->getEigDaten();
        skript.modalResult = 6;
        skript.aendern = [&](TEingContStdCtrlRec& r) { r.edok_s = QString::fromUtf8(f.eingabe); };
        (void)lauf(f.typ, 0);
        EXPECT_EQ(skript.gezeigt.leDOK_s, QString::fromUtf8(f.caption));
        EXPECT_EQ(skript.gezeigt.edok_s, QString::fromUtf8(f.gezeigt));
        f.pruefe(gespeicherterKopf(-1), *oSetups->getEigDaten());
        oSetups->setEigDaten(vorher);
    }
}

// A save that fails after "Contest starten" or "Beenden" is shown once
// (after a start, as the start that was not done), and the run never
// answers as if the log were stored.
TEST_F(EingContTest, FailedSaveIsShownAndNeverStartsTheLog)
{
    const std::int32_t nr = neuesLog(u'U');
    // The test works on the connection the program itself uses for the logs, so its triggers take
    // effect on the controller's next write.
    SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserContest);
    ASSERT_NE(db, nullptr);
    // The trigger refuses changes to existing headers and lets new ones through. The log needed
    // here was therefore added before it.
    db->exec(QStringLiteral("CREATE TRIGGER kein_aendern BEFORE UPDATE ON XVKK BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));

    // Both saving results are tried: 1 would start the log, 6 only stores it. Neither may answer
    // true when the store fails.
    for (int mr : {1, 6}) {
        SCOPED_TRACE(mr);
        // Messages are cleared per case because exactly one is expected for each failed save.
        meldungen.texte.clear();
        skript.modalResult = mr;
        skript.aendern = [](TEingContStdCtrlRec& r) { r.eName_s = QStringLiteral("Nie"); };
        EXPECT_FALSE(lauf(u'U', 1, nr));
        ASSERT_EQ(meldungen.texte.size(), 1) << meldungen.texte.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(meldungen.texte[0].contains(QStringLiteral("Die Contest-Daten konnten nicht gespeichert werden.")))
            << meldungen.texte[0].toStdString();
        // "Contest starten" names the act that was not done.
        EXPECT_EQ(meldungen.texte[0].startsWith(
                      QString::fromUtf8("Das Log „Nie“ kann nicht gestartet werden.\r\nDie Contest-Daten")),
                  mr == 1)
            << meldungen.texte[0].toStdString();
        // The header is read back from the table, which shows that the name from the refused save
        // was not written.
        EXPECT_NE(gespeicherterKopf(nr).Name.str(), QStringLiteral("Nie"));
    }

    // A new log whose supplement cannot be added: shown, not started, and
    // its header is not left behind without one.
    db->exec(QStringLiteral("CREATE TRIGGER kein_zusatz BEFORE INSERT ON XVKZ BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    meldungen.texte.clear();
    skript.modalResult = 1;
    // The count is taken before the run: a header written ahead of its refused supplement has to
    // be taken back, which leaves the number of rows unchanged.
    const int vorZusatz = kopfZeilen();
    EXPECT_FALSE(lauf(u'U', 0));
    EXPECT_EQ(kopfZeilen(), vorZusatz);
    EXPECT_FALSE(meldungen.texte.isEmpty());

    // A new log whose header cannot be added: shown, not started, no
    // supplement for a header that is not there.
    db->exec(QStringLiteral("CREATE TRIGGER kein_neues BEFORE INSERT ON XVKK BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    meldungen.texte.clear();
    skript.modalResult = 1;
    const int vorher = kopfZeilen();
    EXPECT_FALSE(lauf(u'U', 0));
    EXPECT_EQ(kopfZeilen(), vorher);
    EXPECT_FALSE(meldungen.texte.isEmpty());
    // A header that was never added has no number, so a supplement written all the same would be
    // found under 0.
    EXPECT_FALSE(zusatzDa(0));
}

// A failed save leaves the settings in memory as they were: the own
// station, the call and the UTC offset the window's answers would have set.
TEST_F(EingContTest, FailedSaveLeavesTheSettingsAsBefore)
{
    const std::int32_t nr = neuesLog(u'U');
    SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserContest);
    ASSERT_NE(db, nullptr);
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER kein_aendern BEFORE UPDATE ON XVKK "
                                      "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")),
              0);
    // The starting point is the opposite of what the script answers: UTC chosen would give an
    // offset of 0 and no automatic. A setting applied before the failed store would therefore be
    // noticed.
    UTCAutomatisch = true;
    UTCVersatzStunden = -2;
    // This is a copy of the values, not the pointer, so a change made to the settings by the run
    // cannot slip into the comparison.
    const ToSetupEigDaten eigVorher = *oSetups->getEigDaten();
    const QString callVorher = oSetups->GlobCall_.str();
    skript.modalResult = 6;
    skript.aendern = [](TEingContStdCtrlRec& r) {
        r.eCall_s = QStringLiteral("DL9NEU");
        r.eLoc_s = QStringLiteral("JO31AB");
        r.ecname_s = QStringLiteral("Nie Gespeichert");
        r.estrasse_s = QStringLiteral("Nirgends 1");
        r.eplz_s = QStringLiteral("12345");
        r.eort_s = QStringLiteral("Nirgendwo");
        r.rZeitUTC_c = true;
        r.rZeitOrt_c = false;
    };
    (void)lauf(u'U', 1, nr);
    EXPECT_FALSE(meldungen.fehler.isEmpty()) << "the failed save is shown";
    const ToSetupEigDaten eig = *oSetups->getEigDaten();
    // The script changed the locator, the name, the street and the place, and each must read as
    // before. Settings may follow the log only once the log is stored.
    EXPECT_EQ(eig.EigLoc.str(), eigVorher.EigLoc.str());
    EXPECT_EQ(eig.Name_, eigVorher.Name_);
    EXPECT_EQ(eig.VStrasse.str(), eigVorher.VStrasse.str());
    EXPECT_EQ(eig.VOrt.str(), eigVorher.VOrt.str());
    EXPECT_EQ(eig.VDOK.str(), eigVorher.VDOK.str());
    EXPECT_EQ(oSetups->GlobCall_.str(), callVorher);
    EXPECT_TRUE(UTCAutomatisch);
    EXPECT_EQ(UTCVersatzStunden, -2);

    // Stored once the log takes writes again.
    ASSERT_GE(db->exec(QStringLiteral("DROP TRIGGER kein_aendern")), 0);
    (void)lauf(u'U', 1, nr);
    // The script is unchanged from the failed run. The same answers now reach the settings, so it
    // was the refused write that held them back.
    EXPECT_EQ(oSetups->getEigDaten()->Name_, QStringLiteral("Nie Gespeichert"));
    EXPECT_EQ(UTCVersatzStunden, 0);
    EXPECT_FALSE(UTCAutomatisch);
}

// Header, supplement and the header's second write (the extra questions)
// are one act: when the second write is refused, neither the header nor
// the supplement keeps the first write, and a new log leaves no rows.
TEST_F(EingContTest, RefusedSecondHeaderWriteLeavesHeaderAndSupplementAsTheyWere)
{
    const std::int32_t nr = neuesLog(u'U');
    // The supplement is kept as it was before, to be compared after the failed run.
    TContestKopfZus zusVorher{};
    ASSERT_TRUE(zusatzDa(nr, &zusVorher));
    const TContestKopf kopfVorher = gespeicherterKopf(nr);
    SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserContest);
    ASSERT_NE(db, nullptr);
    // The first update of a batch goes through, every later one is refused.
    ASSERT_GE(db->exec(QStringLiteral("CREATE TABLE aenderungen (n INTEGER)")), 0);
    // The counter lives in the same database as the headers, so it takes part in the same
    // transaction and is undone along with them.
    ASSERT_GE(db->exec(QStringLiteral("INSERT INTO aenderungen VALUES (0)")), 0);
    // The two triggers work together: the first update finds 0, passes and raises the counter to
    // 1; the next one finds 1 and is refused.
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER zaehle AFTER UPDATE ON XVKK BEGIN "
                                      "UPDATE aenderungen SET n = n + 1; END")),
              0);
    // ABORT undoes the refused statement alone and leaves the transaction open with the earlier
    // writes in it. Taking those back is up to the program, which is what this test looks at.
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER nur_eins BEFORE UPDATE ON XVKK "
                                      "WHEN (SELECT n FROM aenderungen) >= 1 "
                                      "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")),
              0);

    // Opening the log for set-up marks it in work; counting starts with the
    // operator's OK.
    skript.imLauf = [&](TEingContStdCtrl&) { (void)db->exec(QStringLiteral("UPDATE aenderungen SET n = 0")); };
    skript.modalResult = 1;
    skript.aendern = [&](TEingContStdCtrlRec& r) {
        r.eName_s = QStringLiteral("Nie");
        // The answer is chosen against the stored value, so the first write really changes the
        // supplement and a write that was not undone would show.
        r.crstsnichtsperren_c = zusVorher.stdshowRSTs == 0;
    };
    EXPECT_FALSE(lauf(u'U', 1, nr));
    EXPECT_TRUE(meldungen.fehler.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Die Contest-Daten konnten nicht gespeichert werden.")));
    EXPECT_EQ(gespeicherterKopf(nr).Name.str(), kopfVorher.Name.str());
    TContestKopfZus zusNachher{};
    ASSERT_TRUE(zusatzDa(nr, &zusNachher));
    EXPECT_EQ(zusNachher.stdshowRSTs, zusVorher.stdshowRSTs);
    // The counter reads 0 again because raising it was part of the transaction that was rolled
    // back. A 1 would mean that the first write had been committed.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT n FROM aenderungen")).toInt(), 0) << "the first write undone";
    // A transaction left open would hold the lock on the file and swallow the next save into
    // itself.
    EXPECT_FALSE(db->inTransaction());

    // A new log: added, then its second write refused; no header and no
    // supplement stay, and the next save, once allowed, adds it whole.
    const int kopfVorherZeilen = kopfZeilen();
    meldungen.fehler.clear();
    skript.aendern = {};
    EXPECT_FALSE(lauf(u'U', 0));
    EXPECT_FALSE(meldungen.fehler.isEmpty());
    // The new header was inserted before the refusal, so an unchanged count proves that the insert
    // was undone too.
    EXPECT_EQ(kopfZeilen(), kopfVorherZeilen);
    EXPECT_FALSE(zusatzDa(nr + 1));

    // Only the refusing trigger is removed. The counting one stays and does no harm to the save
    // that follows.
    ASSERT_GE(db->exec(QStringLiteral("DROP TRIGGER nur_eins")), 0);
    skript.aendern = [](TEingContStdCtrlRec& r) { r.eName_s = QStringLiteral("Nie"); };
    EXPECT_TRUE(lauf(u'U', 1, nr));
    EXPECT_EQ(gespeicherterKopf(nr).Name.str(), QStringLiteral("Nie")) << "the same answers store once allowed";
}

TEST_F(EingContTest, WithoutWindowNothingRunsAndNothingIsStored)
{
    // With an empty form there is nobody to answer, so the run must end as if it had been left,
    // before a first row is written.
    installEingContStdForm({});
    EXPECT_FALSE(lauf(u'U', 0));
    EXPECT_EQ(kopfZeilen(), 0);
}

TEST_F(EingContTest, CategoryWithTimeSlotPresetsPeriodExceptHandEntries)
{
    const std::int32_t nr = neuesLog(u'U');
    TEingContStdCtrl ctrl(u'U', *kopf, *kopfZus, rec);
    // The header is loaded into the table's record buffer, where the controller finds it and where
    // the test sets the hand-entry bits further down.
    ASSERT_TRUE(kopf->FindeNr(nr));
    // Category 5 ("C 2m - VHF") refers to time slot 5.
    const TBandBisZeit slot = rec.BandBisZeit[rec.Kategorien[5].BandBisZeitRef];
    // Without a start date in the slot, the comparisons below would prove nothing, so the test
    // stops here.
    ASSERT_FALSE(slot.Datumvon.isEmpty());

    // The x marks show whether a field was overwritten; the caption starts with the value it is
    // expected to keep.
    QString dok = QStringLiteral("DOK"), dv = QStringLiteral("x"), db = QStringLiteral("x"),
            zv = QStringLiteral("x"), zb = QStringLiteral("x");
    // The list counts from 0 and the categories from 1, so index 4 selects category 5.
    ctrl.Anpassung_nach_AuswahlTeilnahmeArt(4, dok, dv, db, zv, zb, false);
    EXPECT_EQ(dv, slot.Datumvon.str());
    // A slot without an end date lasts one day: its start date is then used for both fields.
    EXPECT_EQ(db, slot.Datumbis.isEmpty() ? slot.Datumvon.str() : slot.Datumbis.str());
    EXPECT_EQ(zv, slot.zeitvon.str());
    EXPECT_EQ(zb, slot.zeitbis.str());

    // Date from and time to typed by hand survive.
    kopf->neuRecContestKopf.DatumZeitFest = 1 | 8;
    dv = zb = QStringLiteral("hand");
    ctrl.Anpassung_nach_AuswahlTeilnahmeArt(4, dok, dv, db, zv, zb, false);
    EXPECT_EQ(dv, QStringLiteral("hand"));
    EXPECT_EQ(zb, QStringLiteral("hand"));
    EXPECT_EQ(dok, QStringLiteral("DOK"));

    // IARU: the caption follows the category.
    TEingContStdCtrl iaru(u'\x07', *kopf, *kopfZus, rec);
    // The caption depends on the selected index: none selected gives the general ITU/HQ, index 7
    // IARU-HQ and index 0 ITU. Each call must replace the caption left by the one before.
    for (const auto& [i, caption] : {std::pair{-1, "ITU/HQ"}, std::pair{7, "IARU-HQ"}, std::pair{0, "ITU"}}) {
        iaru.Anpassung_nach_AuswahlTeilnahmeArt(i, dok, dv, db, zv, zb, true);
        EXPECT_EQ(dok, QString::fromLatin1(caption)) << i;
    }
}

TEST_F(EingContTest, StoredCategoryIsSelectedAndLocked)
{
    const std::int32_t nr = neuesLog(u'U');
    ASSERT_TRUE(kopf->FindeNr(nr));
    // The stored category counts from 1 while the list index counts from 0, so 3 has to come back
    // as index 2. The choice is locked because it was stored with the log.
    kopf->neuRecContestKopf.Teilnahmeart = 3;
    ASSERT_TRUE(kopf->Change(eDBChangeStd));
    skript.modalResult = 2;
    (void)lauf(u'U', 1, nr);
    EXPECT_EQ(skript.gezeigt.eTeilnahmeart_i, 2);
    EXPECT_FALSE(skript.gezeigt.eTeilnahmeart_e);

    // A contest with a single category and no stored choice: that one,
    // still open to change.
    TContestRec eine{};
    ContestRecLeeren(eine);
    // The first category stands at position 1, so this is the only one the list can offer.
    eine.Kategorien[1].s = "Einzige";
    // The 0 means that no category is stored. It is set in the record buffer alone, which is
    // enough because the controller is filled directly from it.
    kopf->neuRecContestKopf.Teilnahmeart = 0;
    TEingContStdCtrl ctrl(u'U', *kopf, *kopfZus, eine);
    // The run is marked as one for an existing log before the record is filled; the filling
    // depends on it.
    ctrl.wie = 1;
    TEingContStdCtrlRec r;
    ctrl.InitDatenRec(r);
    EXPECT_EQ(r.eTeilnahmeart_i, 0);
    EXPECT_TRUE(r.eTeilnahmeart_e);
    ASSERT_TRUE(r.eTeilnahmeart_ts.has_value());
    EXPECT_EQ(*r.eTeilnahmeart_ts, QStringList{QStringLiteral("Einzige")});
    // The list is given back separately from the record, and afterwards the optional is empty, not
    // just a list without entries.
    TEingContStdCtrl::GibDatenRecFrei(r);
    EXPECT_FALSE(r.eTeilnahmeart_ts.has_value());
}

TEST_F(EingContTest, LogWithQsosOffersToOpenItAndToPrint)
{
    const std::int32_t nr = neuesLog(u'U');
    skript.modalResult = 2;
    (void)lauf(u'U', 1, nr);
    // Without contacts the log can be started but there is nothing to print, so the print button
    // stays hidden.
    EXPECT_EQ(skript.gezeigt.btnstart_s, QStringLiteral("Contest starten"));
    EXPECT_FALSE(skript.gezeigt.btnDruck_v);
    EXPECT_TRUE(skript.gezeigt.btnStart_v);

    // One contact is written straight to the log's own table, chosen by the header's number. That
    // single row is enough to change the caption and to show the print button.
    TdbContest qso(eContestQSOVar, nr, eTreiberSQLite);
    qso.Clear();
    ASSERT_TRUE(qso.setclCALL(QStringLiteral("DL2XY")));
    ASSERT_TRUE(qso.Add(eDBAddStd));
    (void)lauf(u'U', 1, nr, true);
    EXPECT_EQ(skript.gezeigt.btnstart_s, QString::fromUtf8("Contest-Log öffnen"));
    EXPECT_TRUE(skript.gezeigt.btnDruck_v);
    // The start button is hidden by the last argument of the run and not by the contact, which
    // changes only its caption.
    EXPECT_FALSE(skript.gezeigt.btnStart_v) << "final summary";
}

TEST_F(EingContTest, SaveAndRefillWhileTheWindowIsOpen)
{
    // The run is left without saving, so a header found afterwards can only come from the save
    // made while the window was open.
    skript.modalResult = 2;
    skript.aendern = [](TEingContStdCtrlRec& r) { r.eName_s = QStringLiteral("zwischen"); };
    bool ok = false;
    // This step runs while the window is open, the one time when the controller has a window to
    // read from and to fill again.
    skript.imLauf = [&](TEingContStdCtrl& ctrl) { ok = ctrl.SpeichernUndInit(); };
    EXPECT_FALSE(lauf(u'U', 0));
    EXPECT_TRUE(ok);
    EXPECT_EQ(kopfZeilen(), 1) << "stored, although the run was left with Abbrechen";
    EXPECT_EQ(gespeicherterKopf(-1).Name.str(), QStringLiteral("Zwischen"));
    // The window is filled once when it opens and once after the save in between.
    EXPECT_EQ(skript.fuellungen, 2);
    EXPECT_EQ(skript.gezeigt.eName_s, QStringLiteral("Zwischen")) << "refilled from the stored header";

    // A controller that was never run has no window, so it has nothing to save and answers false.
    TEingContStdCtrl ohneFenster(u'U', *kopf, *kopfZus, rec);
    EXPECT_FALSE(ohneFenster.SpeichernUndInit());
}

TEST_F(EingContTest, CollectedMissingEntriesAsOneWarning)
{
    TEingContStdCtrl ctrl(u'U', *kopf, *kopfZus, rec);
    EXPECT_FALSE(ctrl.ZeigeFehler());
    EXPECT_TRUE(meldungen.achtung.isEmpty());
    // The third argument decides whether the entry calls for the warning. With false, the name is
    // only collected and nothing is shown yet.
    ctrl.AddFehler(nullptr, QStringLiteral("Call"), false);
    EXPECT_FALSE(ctrl.ZeigeFehler());
    ctrl.AddFehler(nullptr, QStringLiteral("Locator"), true);
    // The earlier call that showed nothing did not empty the collection: Call is still in it and
    // is named together with Locator in one message.
    EXPECT_TRUE(ctrl.ZeigeFehler());
    EXPECT_EQ(meldungen.achtung.last(), QStringLiteral("Eingabe in folgende Felder notwendig:\r\nCall, Locator"));
}

TEST_F(EingContTest, CategoryHintsUnlessSetByProgram)
{
    TContestRec wag{};
    ContestRecLeeren(wag);
    wag.SWLMode = true;
    TEingContStdCtrl ctrl(u'W', *kopf, *kopfZus, wag);
    QString d, dv, db, zv, zb;
    // The last argument tells that the program set the category. The hint is meant for an
    // operator's choice, so it stays away here and appears with the same index in the next call.
    ctrl.Anpassung_nach_AuswahlTeilnahmeArt(1, d, dv, db, zv, zb, true);
    EXPECT_TRUE(meldungen.hinweise.isEmpty());
    ctrl.Anpassung_nach_AuswahlTeilnahmeArt(1, d, dv, db, zv, zb, false);
    ASSERT_EQ(meldungen.hinweise.size(), 1);
    EXPECT_TRUE(meldungen.hinweise[0].startsWith(QStringLiteral("WAG-Contest|SWL-Mode|")));

    TEingContStdCtrl hamburg(u'J', *kopf, *kopfZus, wag);
    hamburg.Anpassung_nach_AuswahlTeilnahmeArt(3, d, dv, db, zv, zb, false);
    hamburg.Anpassung_nach_AuswahlTeilnahmeArt(4, d, dv, db, zv, zb, false);
    // The count includes the WAG hint from above, so the two choices in this contest add one hint
    // between them.
    ASSERT_EQ(meldungen.hinweise.size(), 2);
    EXPECT_TRUE(meldungen.hinweise[1].contains(QStringLiteral("|Vorbereitung|")));
}

TEST_F(EingContTest, WebQueryHintShownOnce)
{
    TEingContStdCtrl ctrl(u'U', *kopf, *kopfZus, rec);
    ctrl.HinweisWebabfrage();
    ctrl.HinweisWebabfrage();
    EXPECT_EQ(meldungen.hinweise.size(), 1);
    // The first call leaves this flag set, and the second call then shows nothing.
    EXPECT_TRUE(ctrl.webhinweis);
}

} // namespace
} // namespace melvok::shelltest
