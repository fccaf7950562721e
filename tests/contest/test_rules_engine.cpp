// The rules engine on a real log: duplicate rules with their outcomes and
// messages, recount, serial numbers, the multiplier counter and the member
// lists.
#include "contest/rules/contlogalle.h"
#include "contest_fixture.h"
#include "core/services/statistikentype.h"
#include "refdata/dbcall.h"
#include "refdata/dbprefix.h"
#include "refdata/locator.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "storage/sqlite/freierplatz.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/dbtreiber.h"

#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <cstring>
#include <sqlite3.h>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>
#include <tuple>

namespace melvok::contesttest {
namespace {

// Every folder of the settings in the test's temporary folder: the engine
// also opens the call and prefix tables, whose files live in the data and
// logbook folders.
struct RulesOrdner : ContestOrdner {
    SetupDirsView getDirs() const override
    {
        SetupDirsView d;
        d.fill(ordner);
        return d;
    }
};

// The folders of RulesOrdner, the call database's folder (DirLogbuch)
// apart.
struct CallOrdner : RulesOrdner {
    CallOrdner(const QString& alle, const QString& callsOrdner) : calls(callsOrdner) { ordner = alle; }
    QString calls;
    SetupDirsView getDirs() const override
    {
        SetupDirsView d = RulesOrdner::getDirs();
        d[DirLogbuch] = calls;
        return d;
    }
};

struct RulesQSO {
    const char* call;
    char band;
    const char* mode;
    int datum;
    const char* dok = "";
    bool doppelt = false;
};

class RulesEngine : public ContestTest {
protected:
    static void SetUpTestSuite()
    {
        installSettingsGlobals();
        ContestTest::SetUpTestSuite();
        if (!oPrefix) {
            oPrefix = new ToPrefix;
            eigenerPrefix = true;
        }
    }
    static void TearDownTestSuite()
    {
        if (eigenerPrefix) {
            delete oPrefix;
            oPrefix = nullptr;
            eigenerPrefix = false;
        }
        ContestTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        ContestTest::SetUp();
        alleOrdner.ordner = view.ordner;
        alleOrdner.nachkomma = view.nachkomma;
        installSetupsView(&alleOrdner);
        isamPrefixVorher = isamPathPrefix();
        setIsamPathPrefix(view.ordner);
        installUserDialogs(&dialoge);
        GlobSprache = 1;
        setzeStumm(false);
        ContestRecLeeren(rec);
        kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
        ASSERT_NE(kopf->getDB(), nullptr);
        kopf->Clear();
        TContestKopf k{};
        kopf->getRecKopf(k);
        k.typ = 'U';
        kopf->setRec(k);
        ASSERT_TRUE(kopf->Add(eDBAddStd));
        log = std::make_unique<TdbContest>(eContestQSOVar, 3, eTreiberSQLite);
        ASSERT_NE(log->getDB(), nullptr);
        engine = std::make_unique<TContLogAlle>(eContestQSOVar, 3);
    }
    void TearDown() override
    {
        engine.reset();
        log.reset();
        kopf.reset();
        GlobSprache = 1;
        setzeStumm(false);
        ContestTest::TearDown();
        setIsamPathPrefix(isamPrefixVorher);
    }
    static void setzeStumm(bool an)
    {
        if (!oSetups)
            return;
        ToSetupContest c = *oSetups->getContest();
        c.MeldungenUnterdruecken = an;
        oSetups->setContest(c);
    }
    void fuegeEin(const RulesQSO& q, int zeit = 0)
    {
        log->Clear();
        log->setclCALL(QString::fromLatin1(q.call));
        log->setclBandcode(q.band);
        log->setclMode(QString::fromLatin1(q.mode));
        log->setclDatum(q.datum);
        log->setclZeit(zeit ? zeit : 3600 + ++zaehler);
        log->setclDOK(QString::fromLatin1(q.dok), '\x01');
        log->setclistdoppelt(q.doppelt);
        ASSERT_TRUE(log->Add(eDBAddStd));
    }
    // The QSO under entry: a fresh buffer, not stored.
    void neuesQSO(const RulesQSO& q)
    {
        log->Clear();
        log->setclCALL(QString::fromLatin1(q.call));
        log->setclBandcode(q.band);
        log->setclMode(QString::fromLatin1(q.mode));
        log->setclDatum(q.datum);
        log->setclistdoppelt(q.doppelt);
    }
    // Every duplicate check the log window would run, as one outcome.
    int pruefe(const QString& call, char band, const QString& mode, int datum, QString& kurz)
    {
        if (auto e = engine->_prim_Check_CallBandMode_nvorhanden(call, band, mode, rec, *log, kurz))
            return e;
        if (auto e = engine->_prim_Check_CallBand_nvorhanden(call, band, rec, *log, u'U', kurz))
            return e;
        if (!engine->_prim_Check_CallModeCWSSBDigi_nvorhanden(call, mode, rec, *log, kurz))
            return 1;
        if (auto e = engine->_prim_Check_CallDoppelt_nvorhanden(call, rec, *log, kurz))
            return e;
        return engine->_prim_Check_CallTag_nvorhanden(call, datum, rec, *log, u'U', kurz);
    }

    static inline bool eigenerPrefix = false;
    RulesOrdner alleOrdner;
    QString isamPrefixVorher;
    testsupport::AufzeichnendeDialoge dialoge;
    TContestRec rec{};
    std::unique_ptr<TdbContest> kopf;
    std::unique_ptr<TdbContest> log;
    std::unique_ptr<TContLogAlle> engine;
    int zaehler = 0;
};

TEST_F(RulesEngine, ModeGroupRule)
{
    rec.Callbegrenzung = CallModeCWSSBDigi;
    fuegeEin({"Q1ABC", 'e', "SSB", 154000});
    fuegeEin({"Q2ABC", 'e', "FT8", 154000});
    fuegeEin({"Q3ABC", 'e', "CW", 154000});
    fuegeEin({"Q4ABC", 'e', "RTTY", 154000});
    const struct { const char* call; const char* mode; bool frei; } faelle[] = {
        {"Q1ABC", "USB", false}, {"Q2ABC", "CW", true}, {"Q3ABC", "FT8", true},
        {"Q4ABC", "FT8", false}, {"Q1ABC", "CW", true},
    };
    for (const auto& f : faelle) {
        neuesQSO({f.call, 'g', f.mode, 154001});
        QString kurz;
        EXPECT_EQ(engine->_prim_Check_CallModeCWSSBDigi_nvorhanden(f.call, f.mode, rec, *log, kurz), f.frei)
            << f.call << " " << f.mode;
        EXPECT_EQ(kurz.isEmpty(), f.frei);
    }
    EXPECT_EQ(dialoge.achtung.size(), 2);
    EXPECT_EQ(dialoge.beeps, 2);
    // The heading names the call; the earlier QSO's line does not repeat it.
    EXPECT_TRUE(dialoge.achtung.first().startsWith("Call bereits in Betriebsart vorhanden: Q1ABC\r\n"))
        << dialoge.achtung.first().toStdString();
    EXPECT_EQ(dialoge.achtung.first().count(QStringLiteral("Q1ABC")), 1) << dialoge.achtung.first().toStdString();
}

// The warning names the call once; the earlier QSO's line names its call only
// where the heading's base call leaves out part of it, and the English text
// (whose heading has no call) names it on that line.
TEST_F(RulesEngine, DuplicateWarningNamesTheCallOnce)
{
    fuegeEin({"Q1ABC", 'e', "CW", 154000}, 14 * 3600 + 5 * 60);
    fuegeEin({"Q2ABC/P", 'e', "CW", 154000}, 15 * 3600);
    rec.Callbegrenzung = CallBandMode;
    neuesQSO({"Q1ABC", 'e', "CW", 154000});
    QString kurz;
    EXPECT_EQ(engine->_prim_Check_CallBandMode_nvorhanden("Q1ABC", 'e', "CW", rec, *log, kurz), 1);
    ASSERT_EQ(dialoge.achtung.size(), 1);
    EXPECT_EQ(dialoge.achtung.first(), QStringLiteral("Call bereits auf Band/Mode vorhanden: Q1ABC\r\n") + kurz);
    EXPECT_TRUE(kurz.contains(QStringLiteral("14:05"))) << kurz.toStdString();

    rec.Callbegrenzung = CallBand;
    neuesQSO({"Q2ABC/P", 'e', "SSB", 154000});
    dialoge.achtung.clear();
    EXPECT_EQ(engine->_prim_Check_CallBand_nvorhanden("Q2ABC/P", 'e', rec, *log, u'U', kurz), 1);
    ASSERT_EQ(dialoge.achtung.size(), 1);
    EXPECT_EQ(dialoge.achtung.first(), QStringLiteral("Call bereits auf Band vorhanden: Q2ABC\r\nQ2ABC/P ") + kurz);

    GlobSprache = 0;
    rec.Callbegrenzung = CallBandMode;
    neuesQSO({"Q1ABC", 'e', "CW", 154000});
    dialoge.achtung.clear();
    EXPECT_EQ(engine->_prim_Check_CallBandMode_nvorhanden("Q1ABC", 'e', "CW", rec, *log, kurz), 1);
    ASSERT_EQ(dialoge.achtung.size(), 1);
    EXPECT_EQ(dialoge.achtung.first(), QStringLiteral("Call already exists on band/mode\r\nQ1ABC ") + kurz);
}

TEST_F(RulesEngine, OutcomesPerRuleAndSilencing)
{
    fuegeEin({"Q1ABC", 'e', "CW", 154000});
    const struct { int regel; const char* call; char band; const char* mode; int datum; int erg; bool dialog; } faelle[] = {
        {CallBegrenzungKeine, "Q1ABC", 'e', "CW", 154000, 0, false},
        {CallBandMode, "Q1ABC", 'e', "CW", 154000, 1, true},
        {CallBandMode, "Q1ABC", 'e', "SSB", 154000, 0, false},
        {CallBand, "Q1ABC", 'e', "SSB", 154000, 1, true},
        {CallBand, "Q1ABC", 'g', "CW", 154000, 0, false},
        {CallNichtDoppelt, "Q1ABC", 'g', "SSB", 154009, 1, true},
        {CallBandTag, "Q1ABC", 'e', "SSB", 154000, 1, true},
        {CallBandTag, "Q1ABC", 'g', "CW", 154000, 0, false},
        {CallBandTag, "Q1ABC", 'e', "CW", 154001, 0, false},
        {CallBandModeHinweis, "Q1ABC", 'e', "CW", 154000, 2, false},
        {CallBandModeNurMeldung, "Q1ABC", 'e', "CW", 154000, 3, true},
        {CallTag, "Q1ABC", 'g', "SSB", 154000, 1, true},
        {CallTagHinweis, "Q1ABC", 'g', "SSB", 154000, 2, false},
        {CallModeTagNurMeldung, "Q1ABC", 'g', "SSB", 154000, 0, false},
        {CallModeTagNurMeldung, "Q1ABC", 'g', "CW", 154000, 3, true},
        {CallBandKeineMeldung, "Q1ABC", 'e', "SSB", 154000, 3, false},
        {CallBandModeTagNurMeldung, "Q1ABC", 'g', "CW", 154000, 0, false},
        {CallBandModeTagNurMeldung, "Q1ABC", 'e', "CW", 154000, 3, true},
    };
    for (bool stumm : {false, true}) {
        setzeStumm(stumm);
        for (const auto& f : faelle) {
            rec.Callbegrenzung = std::uint8_t(f.regel);
            neuesQSO({f.call, f.band, f.mode, f.datum});
            dialoge.achtung.clear();
            dialoge.beeps = 0;
            QString kurz;
            EXPECT_EQ(pruefe(f.call, f.band, f.mode, f.datum, kurz), f.erg) << "rule " << f.regel;
            EXPECT_EQ(dialoge.beeps, f.erg ? 1 : 0) << "rule " << f.regel;
            EXPECT_EQ(dialoge.achtung.size(), (f.dialog && !stumm) ? 1 : 0) << "rule " << f.regel;
            EXPECT_EQ(kurz.isEmpty(), f.erg == 0) << "rule " << f.regel;
        }
    }
}

TEST_F(RulesEngine, ShortTextAndMarkedQso)
{
    fuegeEin({"Q1ABC", 'e', "CW", 154000}, 14 * 3600 + 5 * 60);
    rec.Callbegrenzung = CallBandKeineMeldung;
    neuesQSO({"Q1ABC", 'e', "CW", 154000});
    QString kurz;
    EXPECT_EQ(engine->_prim_Check_CallBand_nvorhanden("Q1ABC", 'e', rec, *log, u'U', kurz), 3);
    EXPECT_EQ(kurz.size(), 16) << kurz.toStdString(); // "dd.mm.yyyy hh:mm"
    EXPECT_TRUE(kurz.endsWith("14:05"));
    neuesQSO({"Q1ABC", 'e', "CW", 154000, "", true});
    EXPECT_EQ(engine->_prim_Check_CallBand_nvorhanden("Q1ABC", 'e', rec, *log, u'U', kurz), 3);
    EXPECT_TRUE(kurz.endsWith(" CW")) << "marked: with band and mode";

    rec.Callbegrenzung = CallBandModeNurMeldung;
    dialoge.achtung.clear();
    EXPECT_EQ(engine->_prim_Check_CallBandMode_nvorhanden("Q1ABC", 'e', "CW", rec, *log, kurz), 3);
    EXPECT_TRUE(dialoge.achtung.isEmpty()) << "a marked QSO is not reported again";

    GlobSprache = 0;
    rec.Callbegrenzung = CallBandMode;
    EXPECT_EQ(engine->_prim_Check_CallBandMode_nvorhanden("Q1ABC", 'e', "CW", rec, *log, kurz), 1);
    ASSERT_EQ(dialoge.achtung.size(), 1);
    EXPECT_TRUE(dialoge.achtung.first().startsWith("Call already exists on band/mode\r\nQ1ABC "));
}

TEST_F(RulesEngine, StoredQsoNeverFindsItself)
{
    fuegeEin({"Q1ABC", 'e', "CW", 154000});
    for (int regel : {CallBandMode, CallBand, CallModeCWSSBDigi, CallNichtDoppelt, CallBandTag, CallTag,
                      CallModeTagNurMeldung, CallBandModeTagNurMeldung}) {
        rec.Callbegrenzung = std::uint8_t(regel);
        ASSERT_TRUE(log->FindeCall("Q1ABC"));
        QString kurz;
        EXPECT_EQ(pruefe("Q1ABC", 'e', "CW", 154000, kurz), 0) << "rule " << regel;
    }
    // With a second QSO of the call, the stored one finds the other.
    fuegeEin({"Q1ABC", 'e', "CW", 154000});
    rec.Callbegrenzung = CallBandMode;
    ASSERT_TRUE(log->FindeCall("Q1ABC"));
    QString kurz;
    EXPECT_EQ(pruefe("Q1ABC", 'e', "CW", 154000, kurz), 1);
    EXPECT_EQ(dialoge.beeps, 1);
}

TEST_F(RulesEngine, RecountOfOnlyDuplicate)
{
    fuegeEin({"Q1ABC", 'e', "CW", 154000, "", true});
    TArrLongint255 punkte{}, qsos{};
    int wagqso = 0;
    char startband = 0;
    const TBerechnePunkteFunc f = [](TContestRec, TdbContest&, TdbContest& q, TdbPrefix*, TdbPrefix*, TdbPrefix*,
                                     TdbPrefix*) { return q.clistdoppelt() ? 0 : 3; };
    EXPECT_TRUE(engine->_prim_Zaehle_und_Punkte_alle(startband, &rec, u'U', punkte, qsos, wagqso, *log, *kopf, f));
    EXPECT_EQ(qsos['e'], 1);
    EXPECT_EQ(punkte['e'], 0);
    EXPECT_EQ(wagqso, 2);
    EXPECT_EQ(startband, 'e');
}

TEST_F(RulesEngine, RecountStoresPointsAndReportsFailedWrites)
{
    fuegeEin({"Q1ABC", 'e', "CW", 154000});
    fuegeEin({"Q2ABC", 'k', "CW", 154000});
    TArrLongint255 punkte{}, qsos{};
    int wagqso = 0;
    char startband = 0;
    TBerechnePunkteFunc f = [](TContestRec, TdbContest&, TdbContest&, TdbPrefix*, TdbPrefix*, TdbPrefix*,
                               TdbPrefix*) { return 4; };
    ASSERT_TRUE(engine->_prim_Zaehle_und_Punkte_alle(startband, &rec, u'U', punkte, qsos, wagqso, *log, *kopf, f));
    EXPECT_EQ(punkte['e'] + punkte['k'], 8);
    TdbContest pruef(eContestQSOVar, 3, eTreiberSQLite);
    ASSERT_TRUE(pruef.FindeCall("Q2ABC"));
    EXPECT_EQ(pruef.clPkt(), 4);

    // A rule that leaves the record unwritable (a field that does not fit):
    // the points cannot be stored, the recount says so and sums what is stored.
    f = [](TContestRec, TdbContest&, TdbContest& q, TdbPrefix*, TdbPrefix*, TdbPrefix*, TdbPrefix*) {
        if (q.clCALL() == u"Q2ABC") {
            const QString lang(250, u'x');
            q.setclName(lang);
            q.setclQTH(lang);
            q.setclPrefix(lang);
            q.setclDXCC(lang);
            q.setclITU(lang);
            q.setclCont(lang);
            q.setclMulti(lang);
            q.setclmulti2(lang);
            q.setclCall2(lang);
        }
        return 9;
    };
    // Nothing of the recount is stored, not even the QSO before it.
    dialoge.texte.clear();
    EXPECT_FALSE(engine->_prim_Zaehle_und_Punkte_alle(startband, &rec, u'U', punkte, qsos, wagqso, *log, *kopf, f));
    EXPECT_EQ(punkte['e'], 4);
    EXPECT_EQ(punkte['k'], 4);
    EXPECT_EQ(dialoge.texte.size(), 1);
    for (const char* call : {"Q1ABC", "Q2ABC"}) {
        ASSERT_TRUE(pruef.FindeCall(QString::fromLatin1(call)));
        EXPECT_EQ(pruef.clPkt(), 4) << call;
    }
}

// The recount is one act: when the log refuses its third write, none of
// the new points is stored, the sums show the stored ones, and the
// operator gets one message with the database's reason.
TEST_F(RulesEngine, RecountWhoseThirdWriteIsRefusedStoresNothing)
{
    const char* const calls[] = {"Q1ABC", "Q2ABC", "Q3ABC", "Q4ABC"};
    for (const char* c : calls)
        fuegeEin({c, c[1] == '1' ? 'e' : 'k', "CW", 154000});
    TArrLongint255 punkte{}, qsos{};
    int wagqso = 0;
    char startband = 0;
    const TBerechnePunkteFunc vier = [](TContestRec, TdbContest&, TdbContest&, TdbPrefix*, TdbPrefix*, TdbPrefix*,
                                        TdbPrefix*) { return 4; };
    const TBerechnePunkteFunc sieben = [](TContestRec, TdbContest&, TdbContest&, TdbPrefix*, TdbPrefix*,
                                          TdbPrefix*, TdbPrefix*) { return 7; };
    ASSERT_TRUE(engine->_prim_Zaehle_und_Punkte_alle(startband, &rec, u'U', punkte, qsos, wagqso, *log, *kopf, vier));

    SqlDb* db = log->getDB()->SqLiteTreiber->connection();
    const QString tabelle = log->getDB()->SqLiteTreiber->TabelleName;
    ASSERT_GE(db->exec(QStringLiteral("CREATE TABLE aenderungen (n INTEGER)")), 0);
    ASSERT_GE(db->exec(QStringLiteral("INSERT INTO aenderungen VALUES (0)")), 0);
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER zaehle AFTER UPDATE ON %1 BEGIN "
                                      "UPDATE aenderungen SET n = n + 1; END")
                           .arg(tabelle)),
              0);
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER dritte BEFORE UPDATE ON %1 "
                                      "WHEN (SELECT n FROM aenderungen) >= 2 "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                           .arg(tabelle)),
              0);
    dialoge.leeren();
    EXPECT_FALSE(engine->_prim_Zaehle_und_Punkte_alle(startband, &rec, u'U', punkte, qsos, wagqso, *log, *kopf, sieben));
    ASSERT_EQ(dialoge.aufrufe.size(), 1U) << dialoge.texte.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(dialoge.fehler.size(), 1);
    EXPECT_TRUE(dialoge.fehler.first().contains(QStringLiteral("refused"))) << dialoge.fehler.first().toStdString();
    EXPECT_EQ(punkte['e'], 4);
    EXPECT_EQ(punkte['k'], 12);
    EXPECT_EQ(qsos['e'] + qsos['k'], 4);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT n FROM aenderungen")).toInt(), 0) << "the first two writes undone";
    EXPECT_FALSE(db->inTransaction());
    TdbContest pruef(eContestQSOVar, 3, eTreiberSQLite);
    for (const char* c : calls) {
        ASSERT_TRUE(pruef.FindeCall(QString::fromLatin1(c)));
        EXPECT_EQ(pruef.clPkt(), 4) << c;
    }

    // Writable again: the whole recount is stored.
    ASSERT_GE(db->exec(QStringLiteral("DROP TRIGGER dritte")), 0);
    ASSERT_TRUE(engine->_prim_Zaehle_und_Punkte_alle(startband, &rec, u'U', punkte, qsos, wagqso, *log, *kopf, sieben));
    EXPECT_EQ(punkte['e'] + punkte['k'], 28);
    for (const char* c : calls) {
        ASSERT_TRUE(pruef.FindeCall(QString::fromLatin1(c)));
        EXPECT_EQ(pruef.clPkt(), 7) << c;
    }
}

TEST_F(RulesEngine, RecountStoppedHalfWayChangesNothing)
{
    fuegeEin({"Q1ABC", 'e', "CW", 154000});
    fuegeEin({"Q2ABC", 'k', "CW", 154000});
    fuegeEin({"Q3ABC", 'k', "CW", 154000});
    TArrLongint255 punkte{}, qsos{};
    int wagqso = 0;
    char startband = 0;
    const TBerechnePunkteFunc vier = [](TContestRec, TdbContest&, TdbContest&, TdbPrefix*, TdbPrefix*, TdbPrefix*,
                                        TdbPrefix*) { return 4; };
    ASSERT_TRUE(engine->_prim_Zaehle_und_Punkte_alle(startband, &rec, u'U', punkte, qsos, wagqso, *log, *kopf, vier));

    // The rule fails on the second QSO, after the first got new points.
    int gerufen = 0;
    const TBerechnePunkteFunc bricht = [&](TContestRec, TdbContest&, TdbContest&, TdbPrefix*, TdbPrefix*,
                                           TdbPrefix*, TdbPrefix*) {
        if (++gerufen == 2)
            throw std::runtime_error("rule failed");
        return 7;
    };
    EXPECT_THROW(engine->_prim_Zaehle_und_Punkte_alle(startband, &rec, u'U', punkte, qsos, wagqso, *log, *kopf, bricht),
                 std::runtime_error);
    EXPECT_EQ(gerufen, 2);
    TdbContest pruef(eContestQSOVar, 3, eTreiberSQLite);
    for (const char* call : {"Q1ABC", "Q2ABC", "Q3ABC"}) {
        ASSERT_TRUE(pruef.FindeCall(QString::fromLatin1(call)));
        EXPECT_EQ(pruef.clPkt(), 4) << call;
    }
}

TEST_F(RulesEngine, SerialNumbers)
{
    int maxnr = 77, band = 0, mode = 0;
    engine->_prim_get_Maxnummern(false, 'e', "CW", maxnr, band, mode, *log);
    EXPECT_EQ(maxnr, 77);
    engine->_prim_get_Maxnummern(true, 'e', "CW", maxnr, band, mode, *log);
    EXPECT_EQ(std::tuple(maxnr, band, mode), std::tuple(1, 1, 1));
    for (int i = 1; i <= 3; ++i) {
        log->Clear();
        log->setclCALL(QStringLiteral("Q%1AA").arg(i));
        log->setclBandcode(i == 3 ? 'k' : 'e');
        log->setclMode(QStringLiteral("CW"));
        log->setcllfdNummer(i);
        log->setclNrAufBand(i == 3 ? 1 : i);
        log->setclNrAufMode(std::uint16_t(i));
        log->setclZeit(i);
        ASSERT_TRUE(log->Add(eDBAddStd));
    }
    engine->_prim_get_Maxnummern(true, 'e', "CW", maxnr, band, mode, *log);
    EXPECT_EQ(std::tuple(maxnr, band, mode), std::tuple(4, 3, 4));
    engine->_prim_get_Maxnummern(true, 'g', "SSB", maxnr, band, mode, *log);
    EXPECT_EQ(std::tuple(maxnr, band, mode), std::tuple(4, 1, 1));
}

TEST_F(RulesEngine, CounterCountsBeyondThousandListsThousand)
{
    rec.MultiSet.include(eMultiLoc4);
    rec.MultiPro = 1;
    ASSERT_TRUE(log->StartCache(true, true));
    int n = 0;
    for (char a = 'A'; a <= 'R' && n < 1200; ++a)
        for (char b = 'A'; b <= 'R' && n < 1200; ++b)
            for (int z = 0; z < 100 && n < 1200; z += 7, ++n) {
                log->Clear();
                log->setclCALL(QStringLiteral("Q%1AA").arg(n));
                log->setclBandcode('k');
                log->setclMode(QStringLiteral("CW"));
                log->setclLOC(QStringLiteral("%1%2%3AA").arg(QChar(a)).arg(QChar(b)).arg(z / 10 * 10 + z % 10, 2, 10, QChar('0')));
                log->setclZeit(n);
                ASSERT_TRUE(log->Add(eDBAddStd));
            }
    ASSERT_TRUE(log->EndCache(true));
    auto multies = std::make_unique<TMultiesArray>();
    std::memset(multies.get(), 0, sizeof(TMultiesArray));
    std::uint16_t qso = 0;
    std::int16_t m1 = 0, m2 = 0, m3 = 0;
    const int zahl = engine->_prim_Zaehle_Multi_auf_Band(5, 'k', qso, m1, m2, m3, false, true, &rec, multies.get(),
                                                         QString(), QString(), *kopf, *log, nullptr);
    EXPECT_EQ(zahl, 1200);
    EXPECT_FALSE((*multies)[4 * 1000 + 1000].s.str().isEmpty());
    EXPECT_TRUE((*multies)[5 * 1000 + 1].s.str().isEmpty()) << "the next kind's items stay untouched";
    EXPECT_EQ(engine->zaehleMultiSchrittweise(5, 'k', rec, QString(), *kopf, *log), 1200);
}

TEST_F(RulesEngine, DokTwiceInSameModeCountsOncePerBandAndMode)
{
    rec.MultiSet.include(eMultiDOK);
    rec.MultiPro = 2;
    rec.cMultiName = "DOK";
    fuegeEin({"Q1ABC", 'e', "CW", 154000, "A01"});
    fuegeEin({"Q2ABC", 'e', "CW", 154000, "A01"});
    fuegeEin({"Q3ABC", 'e', "SSB", 154000, "A01"});
    fuegeEin({"Q4ABC", 'e', "CW", 154000, "B02"});
    for (bool mitZaehlen : {false, true}) {
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        const QString cw(oModi->GetModeCode("CW"));
        EXPECT_EQ(engine->_prim_Zaehle_Multi_auf_Band(4, 'e', qso, m1, m2, m3, mitZaehlen, false, &rec, nullptr,
                                                      QString(), cw, *kopf, *log, nullptr), 2);
        EXPECT_EQ(m1, mitZaehlen ? 2 : 0);
        const QString ssb(oModi->GetModeCode("SSB"));
        EXPECT_EQ(engine->_prim_Zaehle_Multi_auf_Band(4, 'e', qso, m1, m2, m3, mitZaehlen, false, &rec, nullptr,
                                                      QString(), ssb, *kopf, *log, nullptr), 1);
    }
}

TEST_F(RulesEngine, SearchModeFindsOnlyValidMultipliers)
{
    rec.MultiSet.include(eMultiDOK);
    fuegeEin({"Q1ABC", 'e', "CW", 154000, "A01", true});
    fuegeEin({"Q2ABC", 'e', "CW", 154000, "B02"});
    std::uint16_t qso = 0;
    std::int16_t m1 = 0, m2 = 0, m3 = 0;
    const auto sucht = [&](const char* dok, char band) {
        return engine->_prim_Zaehle_Multi_auf_Band(4, band, qso, m1, m2, m3, false, false, &rec, nullptr,
                                                   QString::fromLatin1(dok), QString(), *kopf, *log, nullptr);
    };
    EXPECT_EQ(sucht("A01", 'e'), 0) << "only a duplicate has it";
    EXPECT_EQ(sucht("B02", 'e'), 1);
    EXPECT_EQ(sucht("B02", 'g'), 0);
    EXPECT_EQ(sucht("C03", 'e'), 0);

    // DOKs of seven and eight characters are kept in two columns (1-6, 7-8).
    fuegeEin({"Q3ABC", 'e', "CW", 154000, "50JDARC"});
    fuegeEin({"Q4ABC", 'e', "CW", 154000, "DA0HQ125"});
    EXPECT_EQ(sucht("50JDARC", 'e'), 1);
    EXPECT_EQ(sucht("DA0HQ125", 'e'), 1);
    EXPECT_EQ(sucht("50JDARX", 'e'), 0);
    EXPECT_EQ(sucht("50JDAR", 'e'), 0);

    // The first records of a value are duplicates: the search steps on past
    // the first record it loaded.
    for (int i = 0; i < 12; ++i)
        fuegeEin({"Q5ABC", 'g', "CW", 154000, "D04", true});
    EXPECT_EQ(sucht("D04", 'g'), 0);
    fuegeEin({"Q6ABC", 'g', "CW", 154000, "D04"});
    EXPECT_EQ(sucht("D04", 'g'), 1);

    rec.MultiSet.exclude(eMultiDOK);
    EXPECT_EQ(sucht("B02", 'e'), 0) << "inactive kind";
}

// A duplicate scores nothing: the count passes it over as the search does,
// whether it jumps from value to value or steps through every record (a
// recount with the column counters), per band, once per log or per band
// and mode. The QSOs of a band are counted all the same.
TEST_F(RulesEngine, CountPassesOverDuplicatesAsTheSearchDoes)
{
    rec.MultiSet.include(eMultiDOK);
    rec.cMultiName = "DOK";
    fuegeEin({"Q1ABC", 'e', "CW", 154000, "A01", true}); // only a duplicate has it
    fuegeEin({"Q2ABC", 'e', "CW", 154000, "B02"});
    // More duplicates of a value than one read of the walk holds, then a
    // QSO that is none.
    for (int i = 0; i < 12; ++i)
        fuegeEin({"Q5ABC", 'e', "CW", 154000, "D04", true});
    fuegeEin({"Q6ABC", 'e', "CW", 154000, "D04"});
    fuegeEin({"Q7ABC", 'g', "CW", 154000, "E05", true});
    fuegeEin({"Q8ABC", 'g', "SSB", 154000, "E05"});
    const QString cw(oModi->GetModeCode("CW"));
    const QString ssb(oModi->GetModeCode("SSB"));
    struct Fall {
        std::uint8_t per;
        char band;
        QString mode;
        int multis;
    };
    const Fall faelle[] = {
        {0, 'e', {}, 2}, {0, 'g', {}, 1}, {1, 'e', {}, 3}, {2, 'e', cw, 2}, {2, 'g', cw, 0}, {2, 'g', ssb, 1},
    };
    for (const Fall& f : faelle) {
        rec.MultiPro = f.per;
        for (const bool mitZaehlen : {false, true}) {
            SCOPED_TRACE("per " + std::to_string(f.per) + " band " + f.band + " mode " + f.mode.toStdString()
                         + (mitZaehlen ? ", with the counters" : ""));
            std::uint16_t qso = 0;
            std::int16_t m1 = 0, m2 = 0, m3 = 0;
            EXPECT_EQ(engine->_prim_Zaehle_Multi_auf_Band(4, f.band, qso, m1, m2, m3, mitZaehlen, false, &rec, nullptr,
                                                          QString(), f.mode, *kopf, *log, nullptr),
                      f.multis);
            EXPECT_EQ(m1, mitZaehlen ? f.multis : 0) << "the column that carries the kind";
            EXPECT_EQ(engine->zaehleMultiSchrittweise(4, f.band, rec, f.mode, *kopf, *log), f.multis);
        }
    }
    // The band's QSOs, duplicates among them, from the walk of kind 2.
    rec.MultiPro = 0;
    std::uint16_t qso = 0;
    std::int16_t m1 = 0, m2 = 0, m3 = 0;
    (void)engine->_prim_Zaehle_Multi_auf_Band(2, 'e', qso, m1, m2, m3, true, false, &rec, nullptr, QString(), QString(),
                                              *kopf, *log, nullptr);
    EXPECT_EQ(qso, 15);
}

TEST_F(RulesEngine, CursorKeptBetweenChecksSeesEveryChange)
{
    rec.Callbegrenzung = CallBandMode;
    QString kurz;
    // More QSOs of the call on the band than one window of the engine's
    // cursor holds; the one in the mode under test comes last in key order.
    for (int i = 0; i < 11; ++i)
        fuegeEin({"Q1ABC", 'e', "CW", 154000});
    neuesQSO({"Q1ABC", 'e', "SSB", 154000});
    EXPECT_EQ(pruefe("Q1ABC", 'e', "SSB", 154000, kurz), 0);
    fuegeEin({"Q1ABC", 'e', "SSB", 154000}, 7200);
    neuesQSO({"Q1ABC", 'e', "SSB", 154000});
    EXPECT_EQ(pruefe("Q1ABC", 'e', "SSB", 154000, kurz), 1);
    EXPECT_TRUE(kurz.contains("02:00")) << kurz.toStdString();

    // A deleted QSO is no longer found by the next check.
    ASSERT_TRUE(log->FindeBCCallMode('e', "Q1ABC", "SSB"));
    ASSERT_TRUE(log->Loesche());
    neuesQSO({"Q1ABC", 'e', "SSB", 154000});
    EXPECT_EQ(pruefe("Q1ABC", 'e', "SSB", 154000, kurz), 0);

    // The data layer closes its connections and the log is opened again:
    // the engine follows it to the new connection.
    log.reset();
    kopf.reset();
    schliesseDatenbanken();
    log = std::make_unique<TdbContest>(eContestQSOVar, 3, eTreiberSQLite);
    ASSERT_NE(log->getDB(), nullptr);
    fuegeEin({"Q1ABC", 'e', "SSB", 154000});
    neuesQSO({"Q1ABC", 'e', "SSB", 154000});
    EXPECT_EQ(pruefe("Q1ABC", 'e', "SSB", 154000, kurz), 1);
    EXPECT_TRUE(meldungen.texte.isEmpty()) << meldungen.texte.join('\n').toStdString();
}

// The fast walk jumps from value to value through the kind's key; stepping
// every record must give the same count.
TEST_F(RulesEngine, FastWalkEqualsSteppingOnRandomLogs)
{
    std::mt19937 zufall(4711);
    const char baender[] = {'e', 'g', 'k'};
    const char* modi[] = {"CW", "SSB"};
    for (int runde = 0; runde < 6; ++runde) {
        log = std::make_unique<TdbContest>(eContestQSOVar, 20 + runde, eTreiberSQLite);
        ASSERT_NE(log->getDB(), nullptr);
        ASSERT_TRUE(log->StartCache(true, true));
        const int anzahl = 50 + int(zufall() % 200);
        for (int i = 0; i < anzahl; ++i) {
            log->Clear();
            const int c = int(zufall() % 40);
            log->setclCALL(QStringLiteral("Q%1X%2").arg(c % 9).arg(QChar('A' + c % 26)) + (c % 5 == 0 ? "/P" : ""));
            log->setclBandcode(baender[zufall() % 3]);
            log->setclMode(QString::fromLatin1(modi[zufall() % 2]));
            const int d = int(zufall() % 30);
            log->setclDOK(d == 0 ? QString() : d == 1 ? QStringLiteral("NM")
                                                      : QStringLiteral("%1%2").arg(QChar('A' + d % 7)).arg(d, 2, 10, QChar('0')), '\x01');
            // Values as long as their key width or longer that share their
            // first characters with shorter ones (prefix width 4, DXCC 6,
            // locator field 4 of a longer locator).
            static const char* const langePrefixe[] = {"DM10", "DM100", "DM1000", "DM10/", "I/DL1", "I/DL6", "Q1"};
            static const char* const langeDXCC[] = {"QA", "QA1", "QABCDE", "QABCDEF", "QABCDEFG", "QABCD/", "3D2/C"};
            log->setclLOC(zufall() % 3 == 0 ? QStringLiteral("JO%1%2").arg(zufall() % 3).arg(zufall() % 4)
                                            : QStringLiteral("JO%1%2AB%3").arg(zufall() % 3).arg(zufall() % 4).arg(
                                                  zufall() % 2 ? QString() : QString::number(zufall() % 10)));
            log->setclPrefix(zufall() % 2 ? QStringLiteral("Q%1").arg(zufall() % 12)
                                          : QString::fromLatin1(langePrefixe[zufall() % std::size(langePrefixe)]));
            log->setclDXCC(QString::fromLatin1(langeDXCC[zufall() % std::size(langeDXCC)]));
            log->setclZeit(i);
            log->setclistdoppelt(zufall() % 10 == 0);
            ASSERT_TRUE(log->Add(eDBAddStd));
        }
        ASSERT_TRUE(log->EndCache(true));
        for (int multi : {1, 2, 4, 5, 6, 10}) {
            for (int per : {0, 1, 2}) {
                ContestRecLeeren(rec);
                rec.MultiSet.include(multi);
                rec.MultiPro = std::uint8_t(per);
                for (char band : baender) {
                    const QString mode = per == 2 ? QString(oModi->GetModeCode("CW")) : QString();
                    std::uint16_t qso = 0;
                    std::int16_t m1 = 0, m2 = 0, m3 = 0;
                    const int schnell = engine->_prim_Zaehle_Multi_auf_Band(
                        std::uint8_t(multi), band, qso, m1, m2, m3, false, false, &rec, nullptr, QString(), mode,
                        *kopf, *log, nullptr);
                    const int schritt = engine->zaehleMultiSchrittweise(std::uint8_t(multi), band, rec, mode, *kopf, *log);
                    EXPECT_EQ(schnell, schritt) << "round " << runde << " kind " << multi << " per " << per
                                                << " band " << band;
                    if (per == 1)
                        break;
                }
            }
        }
    }
}

// Values longer than the kind's key width that begin with a shorter value
// are distinct multipliers: the fast walk counts them apart as stepping does.
TEST_F(RulesEngine, FastWalkCountsValuesLongerThanTheirKeyApart)
{
    struct Fall {
        int multi;
        std::vector<const char*> werte;
    };
    const std::vector<Fall> faelle = {
        {1, {"DM10", "DM100", "DM1000", "DM10/", "DM11", "I/DL1", "I/DL6", "Q1"}},
        {2, {"QA", "QA1", "QABCDE", "QABCDF", "RA-EU", "RA-EU1", "3D2", "3D2/C"}},
        {5, {"JO40", "JO40AB", "JO40AC12", "JO41", "JO4"}},
        {16, {"123", "1234", "12345", "123456", "1235"}},
        {19, {"123456", "1234567", "12345678", "123457"}},
    };
    int nr = 60;
    for (const Fall& f : faelle) {
        log = std::make_unique<TdbContest>(eContestQSOVar, ++nr, eTreiberSQLite);
        ASSERT_NE(log->getDB(), nullptr);
        QSet<QString> verschieden;
        int zeit = 0;
        for (int runde = 0; runde < 2; ++runde) // each value twice
            for (const char* w : f.werte) {
                log->Clear();
                log->setclCALL(QStringLiteral("Q%1X").arg(++zeit));
                log->setclBandcode('e');
                log->setclMode(QStringLiteral("CW"));
                log->setclZeit(zeit);
                const QString v = QString::fromLatin1(w);
                switch (f.multi) {
                case 1: log->setclPrefix(v); break;
                case 2: log->setclDXCC(v); break;
                case 5: log->setclLOC(v); break;
                default: log->setclCall2(v); break;
                }
                ASSERT_TRUE(log->Add(eDBAddStd));
                verschieden.insert(f.multi == 5 ? v.left(4) : v);
            }
        ContestRecLeeren(rec);
        rec.MultiSet.include(f.multi);
        for (int per : {0, 1}) {
            rec.MultiPro = std::uint8_t(per);
            rec.MultiProAbweichendMulti4 = std::uint8_t(per);
            std::uint16_t qso = 0;
            std::int16_t m1 = 0, m2 = 0, m3 = 0;
            const int schnell = engine->_prim_Zaehle_Multi_auf_Band(std::uint8_t(f.multi), 'e', qso, m1, m2, m3, false,
                                                                    false, &rec, nullptr, QString(), QString(), *kopf,
                                                                    *log, nullptr);
            EXPECT_EQ(schnell, engine->zaehleMultiSchrittweise(std::uint8_t(f.multi), 'e', rec, QString(), *kopf, *log))
                << "kind " << f.multi << " per " << per;
            EXPECT_EQ(schnell, verschieden.size()) << "kind " << f.multi << " per " << per;
        }
    }
}

// Fixed records keep a DOK of seven or eight characters in two columns
// (characters 1-6 and 7-8): the jump to the next DOK must not take the DOKs
// that share their first six characters for one value.
TEST_F(RulesEngine, FastWalkEqualsSteppingOnLongDoksInFixedRecords)
{
    const char* doks[] = {"A01",     "50JDAR",  "50JDARC",  "50JDARD",  "50JDARX", "50JDAS",
                          "DA0HQ1",  "DA0HQ12", "DA0HQ125", "DA0HQ126", "DA0HQ2",  "Z99"};
    const int anzahlDoks = int(std::size(doks));
    const char baender[] = {'e', 'g', 'k'};
    const char* modi[] = {"CW", "SSB"};
    log = std::make_unique<TdbContest>(eContestQSO, 40, eTreiberSQLite);
    ASSERT_NE(log->getDB(), nullptr);
    // Every DOK on every band in both modes: each value holds several
    // records, and a walk per mode steps over the other mode's record.
    int zeit = 0;
    for (char band : baender)
        for (const char* mode : modi)
            for (int d = 0; d < anzahlDoks; ++d) {
                log->Clear();
                log->setclCALL(QStringLiteral("Q%1X%2").arg(d).arg(QChar(band)));
                log->setclBandcode(band);
                log->setclMode(QString::fromLatin1(mode));
                log->setclDOK(QString::fromLatin1(doks[d]), '\x01');
                log->setclZeit(++zeit);
                ASSERT_TRUE(log->Add(eDBAddStd));
            }
    ASSERT_TRUE(log->FindeDOK(QStringLiteral("DA0HQ125")));
    ASSERT_EQ(log->clDOK(), QStringLiteral("DA0HQ125")) << "the DOK is kept whole across both columns";
    ContestRecLeeren(rec);
    rec.MultiSet.include(eMultiDOK);
    for (int per : {0, 1, 2}) {
        rec.MultiPro = std::uint8_t(per);
        for (char band : baender) {
            for (const char* mode : modi) {
                const QString code = per == 2 ? QString(oModi->GetModeCode(QString::fromLatin1(mode))) : QString();
                std::uint16_t qso = 0;
                std::int16_t m1 = 0, m2 = 0, m3 = 0;
                const int schnell = engine->_prim_Zaehle_Multi_auf_Band(4, band, qso, m1, m2, m3, false, false, &rec,
                                                                        nullptr, QString(), code, *kopf, *log, nullptr);
                const int schritt = engine->zaehleMultiSchrittweise(4, band, rec, code, *kopf, *log);
                EXPECT_EQ(schnell, schritt) << "per " << per << " band " << band << " mode " << mode;
                EXPECT_EQ(schnell, anzahlDoks) << "per " << per << " band " << band << " mode " << mode;
            }
            if (per == 1)
                break;
        }
    }
}

TEST_F(RulesEngine, MemberListsInMemory)
{
    QFile f(view.ordner + "qcwa.csv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("DL1ABC;Hans;1234\nDL2XYZ;Otto;OP5\n");
    f.close();
    rec.ZweitRSTr = eRSTCode6;
    TContestKopf k{};
    kopf->getRecKopf(k);
    k.typ = 'k';
    kopf->setRec(k);
    QString loc;
    neuesQSO({"DL1ABC/P", 'e', "CW", 154000});
    log->setclRSTr("599");
    engine->TrageDOKEin(&rec, *kopf, *log, loc, "JO40", false, false);
    EXPECT_EQ(log->clRSTr(), "5991234");
    EXPECT_EQ(log->clCall2(), "1234");
    neuesQSO({"DL2XYZ", 'e', "CW", 154000});
    log->setclRSTr("599");
    engine->TrageDOKEin(&rec, *kopf, *log, loc, "JO40", false, false);
    EXPECT_EQ(log->clRSTr(), "599") << "an OP value fills nothing";

    engine->open_und_add_zu_Datei("777", "qcwa.csv", "DL3NEW", 3, 1);
    engine->open_und_add_zu_Datei("888", "qcwa.csv", "DL3NEW/P", 3, 1);
    const QStringList& liste = engine->mitgliedsListe("qcwa.csv", 1);
    EXPECT_EQ(liste.size(), 3);
    EXPECT_EQ(liste.last(), "DL3NEW;;777");
    neuesQSO({"DL3NEW", 'e', "CW", 154000});
    log->setclRSTr("599");
    engine->TrageDOKEin(&rec, *kopf, *log, loc, "JO40", false, false);
    EXPECT_EQ(log->clRSTr(), "599777");
}

TEST_F(RulesEngine, NavalLinesAddedInMemoryAreFound)
{
    rec.ZweitRSTr = eRSTCode6;
    TContestKopf k{};
    kopf->getRecKopf(k);
    k.typ = 'i';
    kopf->setRec(k);
    engine->open_und_add_zu_Datei("MF123", "naval.csv", "DL1ABC", 3, 1);
    QString loc;
    neuesQSO({"DL1ABC", 'e', "CW", 154000});
    log->setclRSTr("599");
    engine->TrageDOKEin(&rec, *kopf, *log, loc, "JO40", false, false);
    EXPECT_EQ(log->clRSTr(), "599MF123");
}

// The member lists of the clubs that publish one: each code reads its file,
// takes its field and fills its exchange part (and, where the club number is
// also a multiplier, the second call field), from a fresh engine each time.
TEST_F(RulesEngine, MemberListsOfEachClub)
{
    struct Datei {
        const char* name;
        QByteArray inhalt; // bytes as the organisers publish them (Windows-1252)
    };
    const struct {
        const char* fall;
        char code;
        int zweit, dritt;
        std::vector<Datei> dateien;
        const char* call;
        bool nameGetippt;
        const char* rstr;  // received exchange afterwards
        const char* call2; // second call field afterwards
        const char* name;  // name afterwards ("Getippt" is the operator's)
    } faelle[] = {
        {"HSC number, portable call", '6', eRSTFrei, 0, {{"hsc.csv", "DL9ZZZ;11\r\nDL1ABC ; 1234 ;x\r\n"}},
         "DL1ABC/P", false, "5991234", "", ""},
        {"HSC member missing", '6', eRSTFrei, 0, {{"hsc.csv", "DL9ZZZ;11\n"}}, "DL1ABC", false, "599NM", "", ""},
        {"HSC OP entry", '6', eRSTFrei, 0, {{"hsc.csv", "DL1ABC;OP\n"}}, "DL1ABC", false, "599NM", "", ""},
        {"HSC file missing", '6', eRSTFrei, 0, {}, "DL1ABC", false, "599NM", "", ""},
        {"MRR: member to part 2, rig to part 3", 'v', eRSTCode6, eRSTFrei,
         {{"mrr.csv", "DL1ABC;M100\n"}, {"mrr-rig.csv", "DL2XYZ;R1\nDL1ABC;R200\n"}}, "DL1ABC", false,
         "599M100/R200", "", ""},
        {"MRR rig list only", 'v', eRSTCode6, eRSTFrei, {{"mrr-rig.csv", "DL1ABC;R200\n"}}, "DL1ABC", false,
         "599/R200", "", ""},
        {"DSW number and name", 'p', eRSTCode6, 0, {{"dsw.csv", "DL1ABC;Fritz;D42\n"}}, "DL1ABC", false,
         "599D42", "", "Fritz"},
        {"DSW name typed by the operator stays", 'p', eRSTCode6, 0, {{"dsw.csv", "DL1ABC;Fritz;D42\n"}}, "DL1ABC",
         true, "599D42", "", "Getippt"},
        {"DSW name in Windows-1252", 'p', eRSTCode6, 0, {{"dsw.csv", "DL1ABC;\x8Aimon \x80;D7\n"}}, "DL1ABC",
         false, "599D7", "", "\xC5\xA0imon \xE2\x82\xAC"},
        {"IBFD number, also second call", 'n', eRSTZahl4, 0, {{"ibfd.csv", "DL1ABC;Hans;77\n"}}, "DL1ABC", false,
         "59977", "77", ""},
        {"IBFD OP entry", 'n', eRSTZahl4, 0, {{"ibfd.csv", "DL1ABC;Hans;OP77\n"}}, "DL1ABC", false, "599", "", ""},
        {"Naval file: number in field 1, call in field 2", 'i', eRSTCode6, 0,
         {{"naval.csv", "99;DL9ZZZ\n123;DL1ABC;x\n"}}, "DL1ABC", false, "599MF123", "", ""},
        {"list of another contest is not read", 'n', eRSTZahl4, 0, {{"qcwa.csv", "DL1ABC;Hans;77\n"}}, "DL1ABC",
         false, "599", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        for (const char* n : {"hsc.csv", "mrr.csv", "mrr-rig.csv", "dsw.csv", "ibfd.csv", "naval.csv", "qcwa.csv"})
            QFile::remove(view.ordner + QString::fromLatin1(n));
        for (const Datei& d : f.dateien) {
            QFile datei(view.ordner + QString::fromLatin1(d.name));
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            datei.write(d.inhalt);
        }
        ContestRecLeeren(rec);
        rec.ZweitRSTr = f.zweit;
        rec.DrittRSTr = f.dritt;
        TContestKopf k{};
        kopf->getRecKopf(k);
        k.typ = f.code;
        kopf->setRec(k);
        engine = std::make_unique<TContLogAlle>(eContestQSOVar, 3);
        neuesQSO({f.call, 'e', "CW", 154000});
        log->setclRSTr("599");
        if (f.nameGetippt)
            log->setclName("Getippt");
        QString loc = "x";
        engine->TrageDOKEin(&rec, *kopf, *log, loc, "", f.nameGetippt, false);
        EXPECT_EQ(log->clRSTr(), QString::fromLatin1(f.rstr));
        EXPECT_EQ(log->clCall2(), QString::fromLatin1(f.call2));
        EXPECT_EQ(log->clName(), QString::fromUtf8(f.name));
        EXPECT_EQ(loc, "") << "no locator known";
    }
}

// The lists are read once per engine; values saved while the log is open
// are added in memory, once per station, in each list's own layout.
TEST_F(RulesEngine, MemberListsReadOnceAndAddedPerList)
{
    QFile f(view.ordner + "mrr.csv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("DL1ABC;M100\n");
    f.close();
    rec.ZweitRSTr = eRSTCode6;
    rec.DrittRSTr = eRSTFrei;
    TContestKopf k{};
    kopf->getRecKopf(k);
    k.typ = 'v';
    kopf->setRec(k);
    engine->open_und_add_zu_Datei("M5", "mrr.csv", "DL5NEW/P", 2, 1);
    engine->open_und_add_zu_Datei("M6", "mrr.csv", "DL5NEW", 2, 1);
    engine->open_und_add_zu_Datei("R5", "mrr-rig.csv", "DL5NEW", 2, 2);
    ASSERT_TRUE(QFile::remove(view.ordner + "mrr.csv"));
    EXPECT_EQ(engine->mitgliedsListe("mrr.csv", 1), QStringList({"DL1ABC;M100", "DL5NEW;M5"}));
    EXPECT_EQ(engine->mitgliedsListe("mrr-rig.csv", 2), QStringList({"DL5NEW;R5"}));
    QString loc;
    for (const auto& [call, rstr] : {std::pair{"DL1ABC", "599M100"}, std::pair{"DL5NEW", "599M5/R5"}}) {
        neuesQSO({call, 'e', "CW", 154000});
        log->setclRSTr("599");
        engine->TrageDOKEin(&rec, *kopf, *log, loc, "", false, false);
        EXPECT_EQ(log->clRSTr(), QString::fromLatin1(rstr)) << call;
    }
    EXPECT_FALSE(QFile::exists(view.ordner + "mrr.csv")) << "member lists are never written to disk";
    EXPECT_FALSE(QFile::exists(view.ordner + "mrr-rig.csv"));
}

// Name and QTH come from the callbook, else from the background data; the
// engine's kept call cursors see every record written since the last look-up,
// also after the data layer closed and reopened its connections.
TEST_F(RulesEngine, NameAndQthFromCallTablesSeeEveryWrite)
{
    const auto schreibe = [](enumCall art, const char* call, const char* name, const char* qth) {
        TdbCall t(art, eTreiberSQLite, eDBFlushNein);
        if (t.FindeCall(QString::fromUtf8(call))) {
            t.SetName(QString::fromUtf8(name));
            t.SetQTH(QString::fromUtf8(qth));
            return t.Change(eDBChangeStd);
        }
        t.Clear();
        t.SetCall(QString::fromUtf8(call));
        t.SetName(QString::fromUtf8(name));
        t.SetQTH(QString::fromUtf8(qth));
        return t.Add(eDBAddStd);
    };
    QString name, qth;
    engine->GetNameQTH("DL1ABC/P", name, qth);
    EXPECT_EQ(name + "|" + qth, "|");
    ASSERT_TRUE(schreibe(eCallHG, "DL1ABC", "Hans", "Bonn"));
    engine->GetNameQTH("DL1ABC/P", name, qth);
    EXPECT_EQ(name + "|" + qth, "Hans|Bonn") << "background data when the callbook has nothing";
    ASSERT_TRUE(schreibe(eCallCB, "DL1ABC", "", "Köln"));
    engine->GetNameQTH("DL1ABC", name, qth);
    EXPECT_EQ(name + "|" + qth, "Hans|Bonn") << "an empty callbook name: both from the background data";
    ASSERT_TRUE(schreibe(eCallCB, "DL1ABC", "Johann", "Köln"));
    engine->GetNameQTH("DL1ABC", name, qth);
    EXPECT_EQ(name + "|" + qth, "Johann|Köln");
    schliesseDatenbanken();
    ASSERT_TRUE(schreibe(eCallCB, "DL1ABC", "Jo", "Aachen"));
    engine->GetNameQTH("DL1ABC", name, qth);
    EXPECT_EQ(name + "|" + qth, "Jo|Aachen") << "after the connections were reopened";
}

// The call tables fill an empty DOK of the received exchange; a DOK the
// operator typed stays, whatever the tables know of the station.
TEST_F(RulesEngine, DokFromCallTablesFillsOnlyAnEmptyDok)
{
    {
        TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
        t.Clear();
        t.SetCall(QStringLiteral("DL4EF"));
        t.SetDOK(QStringLiteral("U12"));
        ASSERT_TRUE(t.Add(eDBAddStd));
    }
    rec.ZweitRSTr = eRSTDOK;
    rec.DrittRSTr = eRSTLoc4;
    TContestKopf k{};
    kopf->getRecKopf(k);
    k.typ = 'U';
    kopf->setRec(k);
    const struct { const char* rstr; const char* dok; } faelle[] = {
        {"59", "U12"},
        {"59B14", "B14"},
        {"59B14/JN59", "B14"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.rstr);
        neuesQSO({"DL4EF", 'k', "SSB", 154000});
        log->setclRSTr(contlogErstelleRST(QStringLiteral("59"), QString::fromLatin1(f.rstr).mid(2, 3),
                                          QString::fromLatin1(f.rstr).mid(6), QString()));
        QString loc;
        engine->TrageDOKEin(&rec, *kopf, *log, loc, "JN59", false, false);
        QString s1, s2, s3, s4;
        contlogZerlegeRST(log->clRSTr(), s1, s2, s3, s4);
        EXPECT_EQ(s2.trimmed(), QString::fromLatin1(f.dok)) << log->clRSTr().toStdString();
    }
}

// One QSO's checks look its call up once in each call table: the name, the
// QTH and the DOK read inside one such span are those read without it, for
// calls asked in turn, and a write after its end is seen again.
TEST_F(RulesEngine, CallLookUpsOfOneQsoReadTheTablesOnce)
{
    const auto schreibe = [](enumCall art, const char* call, const char* name, const char* dok) {
        TdbCall t(art, eTreiberSQLite, eDBFlushNein);
        const bool da = t.FindeCall(QString::fromLatin1(call));
        if (!da) {
            t.Clear();
            t.SetCall(QString::fromLatin1(call));
        }
        t.SetName(QString::fromLatin1(name));
        t.SetDOK(QString::fromLatin1(dok));
        return da ? t.Change(eDBChangeStd) : t.Add(eDBAddStd);
    };
    ASSERT_TRUE(schreibe(eCallCB, "DL4EF", "Eva", "U12"));
    ASSERT_TRUE(schreibe(eCallHG, "DL6GH", "Gerd", "C01"));
    rec.ZweitRSTr = eRSTDOK;
    TContestKopf k{};
    kopf->getRecKopf(k);
    k.typ = 'U';
    kopf->setRec(k);
    // Name, QTH and DOK of a call, as the checks of one QSO read them.
    const auto werte = [&](const char* call) {
        QString name, qth, loc;
        engine->GetNameQTH(QString::fromLatin1(call), name, qth);
        neuesQSO({call, 'k', "SSB", 154000});
        log->setclRSTr(QStringLiteral("59"));
        engine->TrageDOKEin(&rec, *kopf, *log, loc, QString(), false, false);
        QString s1, s2, s3, s4;
        contlogZerlegeRST(log->clRSTr(), s1, s2, s3, s4);
        return name + "|" + s2.trimmed();
    };
    const char* calls[] = {"DL4EF", "DL6GH", "DL9XX", "DL4EF/P", "DL6GH"};
    std::vector<QString> ohne, mit;
    for (const char* c : calls)
        ohne.push_back(werte(c));
    EXPECT_EQ(ohne[0], "Eva|U12");
    EXPECT_EQ(ohne[1], "Gerd|C01") << "background data when the callbook has nothing";
    EXPECT_EQ(ohne[2], "|");
    for (const char* c : calls) {
        TContLogAlle::TCallSucheEinmal einmal(*engine);
        mit.push_back(werte(c));
    }
    EXPECT_EQ(mit, ohne);
    {
        TContLogAlle::TCallSucheEinmal einmal(*engine);
        for (size_t i = 0; i < std::size(calls); ++i)
            EXPECT_EQ(werte(calls[i]), ohne[i]) << calls[i] << ": several calls inside one span";
    }
    ASSERT_TRUE(schreibe(eCallCB, "DL4EF", "Jo", "B14"));
    EXPECT_EQ(werte("DL4EF"), "Jo|B14") << "a write after the span is seen";
}

// A call database that cannot be read, however often the entry row looks
// calls up in it, is said once a run: with its file and the database's
// reason, at the first look-up that fails outside an act that collects its
// own failures. The look-ups find nothing and open no window of their own,
// a second engine (the next log window) included. Two ways to break it:
// no database at all, and a sound header over damaged pages.
TEST_F(RulesEngine, ACallDatabaseThatCannotBeReadIsSaidOnceARun)
{
    struct Fall {
        const char* name;
        qint64 ab; // the first byte written over (a page size: from the second page on)
        const char* grund;
    };
    const Fall faelle[] = {{"garbage over the whole file", 0, "file is not a database"},
                           {"damaged pages under a sound header", -1, "malformed"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case's call database in a folder of its own.
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        CallOrdner callOrdner(alleOrdner.ordner, ordner.path() + QLatin1Char('/'));
        installSetupsView(&callOrdner);
        engine = std::make_unique<TContLogAlle>(eContestQSOVar, 3);
        QString pfad;
        {
            TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
            ASSERT_NE(t.getDB(), nullptr);
            pfad = t.getDB()->SqLiteTreiber->connection()->path();
            for (int i = 0; i < 200; ++i) {
                t.Clear();
                t.SetCall(QStringLiteral("DL%1AB").arg(i));
                t.SetName(QStringLiteral("Name %1").arg(i));
                ASSERT_TRUE(t.Add(eDBAddStd));
            }
        }
        oSQLiteDriverListe->SchliesseConnection(eTreiberTabUserCalls);
        {
            QFile datei(pfad);
            ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
            const QByteArray kopf = datei.read(100);
            const qint64 seite = (uchar(kopf.at(16)) << 8) | uchar(kopf.at(17));
            const qint64 ab = f.ab >= 0 ? f.ab : seite;
            ASSERT_GT(datei.size(), ab + seite);
            ASSERT_TRUE(datei.seek(ab));
            ASSERT_EQ(datei.write(QByteArray(int(datei.size() - ab), '\x5a')), datei.size() - ab);
        }
        dialoge = {};
        QString name, qth;
        {
            // Inside an act that collects its failures the act answers.
            const TDBFehlerSammlung akt;
            engine->GetNameQTH(QStringLiteral("DL1AB"), name, qth);
        }
        EXPECT_TRUE(dialoge.aufrufe.empty()) << dialoge.texte.join(QStringLiteral("\n---\n")).toStdString();
        for (const char* call : {"DL1AB", "DL2AB", "DL1AB/P", "DL3AB"}) {
            engine->GetNameQTH(QString::fromLatin1(call), name, qth);
            EXPECT_EQ(name + QLatin1Char('|') + qth, QStringLiteral("|")) << call;
        }
        rec.ZweitRSTr = eRSTDOK;
        neuesQSO({"DL4AB", 'k', "SSB", 154000});
        QString loc;
        engine->TrageDOKEin(&rec, *kopf, *log, loc, QString(), false, false);
        TContLogAlle zweite(eContestQSOVar, 3);
        zweite.GetNameQTH(QStringLiteral("DL5AB"), name, qth);

        ASSERT_EQ(dialoge.aufrufe.size(), 1u) << dialoge.texte.join(QStringLiteral("\n---\n")).toStdString();
        const QString text = dialoge.fehler.value(0);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8("Die Call-Datenbank „%1“ kann nicht gelesen werden.")
                                        .arg(QDir::toNativeSeparators(pfad))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(f.grund))) << text.toStdString();
        EXPECT_TRUE(TContLogAlle::callDatenbankNichtLesbarGesagt(eCallCB));
        engine.reset();
        oSQLiteDriverListe->SchliesseConnection(eTreiberTabUserCalls);
        installSetupsView(&alleOrdner);
    }
}

// A call database whose open failed for want of room, of bytes or of file
// entries, is no damaged one: the look-ups find nothing and say nothing of
// it (the act that writes there tells the full disk).
TEST_F(RulesEngine, ACallDatabaseOnADiskWithoutRoomIsNotSaidByTheLookUp)
{
    struct Fall {
        const char* name;
        std::int64_t frei, freieDateien;
    };
    const Fall faelle[] = {{"no bytes free", 0, 1000}, {"no file entries free", std::int64_t(1) << 30, 0}};
    const auto zurueck = qScopeGuard([this] {
        setzePlatzAbfrage({});
        setzeDateienAbfrage({});
        installSetupsView(&alleOrdner);
    });
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The open fails for real (its folder is not there); the disk's
        // answer says why.
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        CallOrdner callOrdner(alleOrdner.ordner, ordner.path() + QStringLiteral("/fehlt/"));
        installSetupsView(&callOrdner);
        setzePlatzAbfrage([&f](const QString&) { return f.frei; });
        setzeDateienAbfrage([&f](const QString&) { return f.freieDateien; });
        engine = std::make_unique<TContLogAlle>(eContestQSOVar, 3);
        dialoge = {};
        QString name, qth;
        engine->GetNameQTH(QStringLiteral("DL1AB"), name, qth);
        EXPECT_EQ(name + QLatin1Char('|') + qth, QStringLiteral("|"));
        EXPECT_TRUE(dialoge.aufrufe.empty()) << dialoge.texte.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_FALSE(TContLogAlle::callDatenbankNichtLesbarGesagt(eCallCB));
        engine.reset();
    }
}

// An empty background-data table is not searched for every call; each way
// a row can come into it is seen by the next look-up, which answers as a
// fresh search of the table does: a write of the program's own connection,
// one inside a batch (and its rollback), another connection's commit (as
// another program on the same files makes) and a connection opened anew.
TEST_F(RulesEngine, EmptyBackgroundDataSeesEveryRowThatComesIn)
{
    QString pfad, tabelle;
    {
        TdbCall hg(eCallHG, eTreiberSQLite, eDBFlushNein);
        ASSERT_NE(hg.getDB(), nullptr);
        ASSERT_NE(hg.getDB()->SqLiteTreiber, nullptr);
        pfad = hg.getDB()->SqLiteTreiber->connection()->path();
        tabelle = hg.getDB()->SqLiteTreiber->TabelleName;
    }
    // Another connection to the file, committing what it runs.
    const auto fremd = [&](const QString& sql) {
        sqlite3* db = nullptr;
        const bool ok = sqlite3_open(pfad.toUtf8().constData(), &db) == SQLITE_OK
                        && sqlite3_busy_timeout(db, 5000) == SQLITE_OK
                        && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    };
    const auto schreibe = [](TdbCall& t, const char* call, const char* name) {
        t.Clear();
        t.SetCall(QString::fromLatin1(call));
        t.SetName(QString::fromLatin1(name));
        return t.Add(eDBAddStd);
    };
    // The plain search, on a cursor kept open as the engine keeps its own:
    // opening one runs statements that would hide a stale answer.
    auto vergleich = std::make_unique<TdbCall>(eCallHG, eTreiberSQLite, eDBFlushNein);
    const auto frisch = [&](const char* call) {
        return vergleich->FindeCall(QString::fromLatin1(call)) ? vergleich->Name() : QStringLiteral("-");
    };
    // The name the engine gives, each call asked twice (the second answer
    // may come from what the first learned of the table), or "-" for none.
    const auto name = [&](const char* call) {
        QString n1, q1, n2, q2;
        engine->GetNameQTH(QString::fromLatin1(call), n1, q1);
        engine->GetNameQTH(QString::fromLatin1(call), n2, q2);
        EXPECT_EQ(n2, n1) << call;
        const QString n = n1.isEmpty() ? QStringLiteral("-") : n1;
        EXPECT_EQ(n.toStdString(), frisch(call).toStdString()) << call << ": a fresh search";
        return n.toStdString();
    };

    // A statement of the program's own connection (opening a cursor of the
    // table runs some): what the engine learned of the table before is
    // checked anew, and an empty table is then known as empty again.
    const auto eigenerSchritt = [] { TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein); };

    EXPECT_EQ(name("DL1AA"), "-");
    {
        TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
        ASSERT_TRUE(schreibe(t, "DL1AA", "Anna"));
    }
    EXPECT_EQ(name("DL1AA"), "Anna") << "a write of the own connection";
    ASSERT_TRUE(fremd("CREATE TABLE beiseite AS SELECT * FROM " + tabelle + "; DELETE FROM " + tabelle));
    EXPECT_EQ(name("DL1AA"), "-") << "another connection emptied the table";
    eigenerSchritt();
    EXPECT_EQ(name("DL2BB"), "-");
    ASSERT_TRUE(fremd("INSERT INTO " + tabelle + " SELECT * FROM beiseite"));
    EXPECT_EQ(name("DL1AA"), "Anna") << "another connection's commit";
    ASSERT_TRUE(fremd("DELETE FROM " + tabelle));
    eigenerSchritt();
    EXPECT_EQ(name("DL1AA"), "-");
    {
        TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
        TdbTransaktion batch(t);
        ASSERT_TRUE(batch.gestartet());
        EXPECT_EQ(name("DL3CC"), "-");
        ASSERT_TRUE(schreibe(t, "DL3CC", "Carl"));
        EXPECT_EQ(name("DL3CC"), "Carl") << "inside a batch";
        batch.rollback();
        EXPECT_EQ(name("DL3CC"), "-") << "after its rollback";
    }
    {
        TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
        ASSERT_TRUE(schreibe(t, "DL4DD", "Dora"));
    }
    EXPECT_EQ(name("DL4DD"), "Dora");
    {
        TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
        TdbTransaktion batch(t);
        ASSERT_TRUE(batch.gestartet());
        ASSERT_TRUE(t.FindeLoesche(QStringLiteral("DL4DD")));
        EXPECT_EQ(name("DL4DD"), "-") << "taken away inside a batch";
        EXPECT_EQ(name("DL1AA"), "-");
        batch.rollback();
    }
    EXPECT_EQ(name("DL4DD"), "Dora") << "back after the rollback";
    ASSERT_TRUE(fremd("DELETE FROM " + tabelle));
    eigenerSchritt();
    EXPECT_EQ(name("DL1AA"), "-");
    vergleich.reset();
    schliesseDatenbanken();
    ASSERT_TRUE(fremd("INSERT INTO " + tabelle + " SELECT * FROM beiseite; DROP TABLE beiseite"));
    vergleich = std::make_unique<TdbCall>(eCallHG, eTreiberSQLite, eDBFlushNein);
    EXPECT_EQ(name("DL1AA"), "Anna") << "written while the connections were closed";
}

TEST_F(RulesEngine, USStateByCodeOrName)
{
    const struct { const char* s; const char* code; } faelle[] = {
        {"Washington", "DC"}, {"WA", "WA"}, {"pa", "PA"}, {" new york ", "NY"}, {"TEXAS", "TX"},
        {"xx", ""}, {"", ""}, {"NEW", ""}, {"P A", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TContLogAlle::USStaatok(QString::fromLatin1(f.s)), QString::fromLatin1(f.code)) << f.s;
}

// Distance of a QSO from the own locator of the settings, rounded to whole
// km; 0 whenever it cannot be computed.
TEST_F(RulesEngine, DistanceFromOwnLocator)
{
    ASSERT_NE(oSetups, nullptr);
    ASSERT_NE(oLocator, nullptr);
    const ToSetupEigDaten vorher = *oSetups->getEigDaten();
    const struct { const char* eigen; const char* gegen; int km; } faelle[] = {
        {"JJ00", "JK00", 1111},   // 10 degrees along a meridian: 1111.2 km
        {"JJ00", "JJ05", 556},    // 555.6 km: rounded, not cut
        {"jj00", "jk00", 1111},   // either case
        {"JJ00", "JK0\xD8", 1111}, // the slashed zero of the entry fields
        {"JK00", "JJ00", 1111},
        {"JO40HD", "JO40HD", 0},
        {"JJ00", "", 0},
        {"JJ00", "ZZ99", 0},
        {"JJ00", "ZZ00AAA", 0},
        {"", "JK00", 0},
    };
    for (const auto& f : faelle) {
        ToSetupEigDaten e = vorher;
        e.EigLoc = QString::fromLatin1(f.eigen);
        oSetups->setEigDaten(e);
        EXPECT_EQ(engine->GetContEntf(QString::fromLatin1(f.gegen), *kopf), f.km) << f.eigen << " " << f.gegen;
    }
    // A locator longer than six characters (a broken length, the extended
    // square) counts with its first six, never with 0 km.
    ToSetupEigDaten e = vorher;
    e.EigLoc = QStringLiteral("JO40HD");
    oSetups->setEigDaten(e);
    const int sechs = engine->GetContEntf(QStringLiteral("JN58TD"), *kopf);
    EXPECT_GT(sechs, 300);
    for (const char* lang : {"JN58TD1", "JN58TD12", "JN58TDXX"})
        EXPECT_EQ(engine->GetContEntf(QString::fromLatin1(lang), *kopf), sechs) << lang;
    oSetups->setEigDaten(vorher);
}

TEST_F(RulesEngine, ValuesWithFixedDxccOnlyGetPoints)
{
    neuesQSO({"Q1ABC", 'e', "CW", 154000});
    log->setclDXCC("F");
    log->setclCont("EU");
    log->setclDXCCfest(true);
    const TBerechnePunkteFunc f = [](TContestRec, TdbContest&, TdbContest&, TdbPrefix*, TdbPrefix*, TdbPrefix*,
                                     TdbPrefix*) { return 7; };
    EXPECT_TRUE(engine->GetWerteStd(*log, *kopf, rec, f));
    EXPECT_EQ(log->clDXCC(), "F");
    EXPECT_EQ(log->clCont(), "EU");
    EXPECT_EQ(log->clPkt(), 7);
}

// The prefix element and the entity of calls with '/': a guest designator
// names both, a single digit replaces the area digit, suffixes leave the
// call's own prefix; calls without '/' keep their prefix.
TEST_F(RulesEngine, ValuesOfPortableAndGuestCalls)
{
    {
        TdbPrefix t(ePrefix, eTreiberSQLite);
        ASSERT_NE(t.getDB(), nullptr);
        const struct { const char* prefix; const char* dxcc; const char* kont; } zeilen[] = {
            {"K", "K", "NA"}, {"N", "K", "NA"}, {"W", "K", "NA"}, {"KH6", "KH6", "OC"}, {"DL", "DL", "EU"},
            {"DM", "DL", "EU"}, {"OU", "OZ", "EU"}, {"OZ", "OZ", "EU"}, {"HF", "SP", "EU"}, {"SP", "SP", "EU"},
            {"Q", "Q", "AF"}};
        for (const auto& z : zeilen) {
            t.Clear();
            t.SetPrefix(QString::fromLatin1(z.prefix));
            t.SetDXCC(QString::fromLatin1(z.dxcc));
            t.SetContinent(QString::fromLatin1(z.kont));
            t.SetIstPref(QLatin1Char('J'));
            ASSERT_TRUE(t.Add(eDBAddStd)) << z.prefix;
        }
    }
    struct Fall {
        const char* call;
        const char* prefix;
        const char* kont;
    };
    const Fall faelle[] = {
        {"OU/DL7FOT", "OU0", "EU"}, {"HF/DL1JHV", "HF0", "EU"}, {"W8/N1ABC", "W8", "NA"},
        {"K1ABC/KH6", "KH6", "OC"}, {"N1ABC/3", "N3", "NA"},    {"DL1ABC/P", "DL1", "EU"},
        {"DL1ABC/MM", "DL1", "EU"}, {"DL1ABC/QRP", "DL1", "EU"}, {"DM10ABC", "DM10", "EU"},
        {"Q1ABC", "Q1", "AF"},      {"QA12BC", "QA12", "AF"},   {"DM100X", "DM100", "EU"},
    };
    rec.MultiSet.include(eMultiPrefix);
    for (const Fall& f : faelle) {
        neuesQSO({f.call, 'e', "CW", 154000});
        engine->warprefmenue = false;
        EXPECT_TRUE(engine->GetWerteStd(*log, *kopf, rec, nullptr)) << f.call;
        EXPECT_EQ(log->clPrefix(), QString::fromLatin1(f.prefix)) << f.call;
        EXPECT_EQ(log->clCont(), QString::fromLatin1(f.kont)) << f.call;
    }
    // Two prefixes that share their first four characters are two multipliers.
    for (const char* c : {"DM10ABC", "DM100X"}) {
        neuesQSO({c, 'e', "CW", 154000});
        ASSERT_TRUE(engine->GetWerteStd(*log, *kopf, rec, nullptr));
        ASSERT_TRUE(log->Add(eDBAddStd));
    }
    std::uint16_t qso = 0;
    std::int16_t m1 = 0, m2 = 0, m3 = 0;
    EXPECT_EQ(engine->_prim_Zaehle_Multi_auf_Band(1, 'e', qso, m1, m2, m3, false, false, &rec, nullptr, QString(),
                                                  QString(), *kopf, *log, nullptr),
              2);
}

TEST_F(RulesEngine, EngineServesThePointsRules)
{
    TContLogAlleDienste& d = *engine;
    QString a, b, c, e;
    d.ZerlegeRST("59912/A", a, b, c, e);
    EXPECT_EQ(b, "12");
    EXPECT_TRUE(d.IstEuropaeischeUnion("DL", false));
    char q = 'N';
    QString caption;
    TContLogAlle::lQSLsClick(q, caption);
    EXPECT_EQ(q, 'Y');
    TContLogAlle::lQSLsClick(q, caption);
    EXPECT_EQ(q, 'N');
    EXPECT_EQ(caption, "&QSL senden: nein");
    q = 0;
    TContLogAlle::lQSLsClick(q, caption);
    EXPECT_EQ(q, 'Y');
}

// The SELECTs on the log's QSO table that one call runs, with their values
// written in.
struct RulesSqlSpur {
    QStringList selects;
    static int cb(unsigned typ, void* ctx, void* p, void*)
    {
        if (typ != SQLITE_TRACE_STMT)
            return 0;
        if (char* s = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p))) {
            const QString t = QString::fromUtf8(s);
            sqlite3_free(s);
            if (t.startsWith(QStringLiteral("SELECT * FROM XVLK")))
                static_cast<RulesSqlSpur*>(ctx)->selects << t;
        }
        return 0;
    }
};

QString rulesPlan(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK)
        return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    QString plan;
    while (sqlite3_step(st) == SQLITE_ROW)
        plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + QLatin1Char('\n');
    sqlite3_finalize(st);
    return plan;
}

// The checks of a QSO under entry seek the rows of their call or value in a
// key's index with every key column compared for equality: no scan of a
// range that grows with the log, no sort.
TEST_F(RulesEngine, LookUpsOfAQsoUnderEntrySeekTheirKey)
{
    fuegeEin({"Q1ABC", 'e', "CW", 154000, "A01"});
    fuegeEin({"Q2ABC", 'e', "CW", 154000, "B02"});
    rec.MultiSet.include(eMultiDOK);
    rec.MultiSet.include(eMultiPrefix);
    sqlite3* db = contestDb()->handle();
    const auto spur = [&](const std::function<void()>& f) {
        RulesSqlSpur s;
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &RulesSqlSpur::cb, &s);
        f();
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        return s.selects;
    };
    const auto multi = [&](int kind, const char* wert) {
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        engine->_prim_Zaehle_Multi_auf_Band(std::uint8_t(kind), 'e', qso, m1, m2, m3, false, false, &rec, nullptr,
                                            QString::fromLatin1(wert), QString(), *kopf, *log, nullptr);
    };
    const struct {
        const char* name;
        std::function<void()> lauf;
        const char* suche; // the index search the plan must start with (a later window seeks on from its row)
    } faelle[] = {
        {"band and mode", [&] { rec.Callbegrenzung = CallBandMode; QString k; pruefe("Q1ABC", 'e', "SSB", 154000, k); },
         "(Bandcode=? AND Call=?"},
        {"band", [&] { rec.Callbegrenzung = CallBand; QString k; pruefe("Q1ABC", 'g', "SSB", 154000, k); },
         "(Bandcode=? AND Call=?"},
        {"anywhere", [&] { rec.Callbegrenzung = CallNichtDoppelt; QString k; pruefe("Q3ABC", 'g', "SSB", 154000, k); },
         "(Call=?"},
        {"DOK preview", [&] { multi(4, "A01"); }, "(Bandcode=? AND DOK1=? AND DOK2=?"},
        {"long DOK preview", [&] { multi(4, "50JDARC"); }, "(Bandcode=? AND DOK1=? AND DOK2=?"},
        {"prefix preview", [&] { multi(1, "Q1"); }, "(Bandcode=? AND Prefix=?"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QStringList selects = spur(f.lauf);
        ASSERT_FALSE(selects.isEmpty());
        for (const QString& sql : selects) {
            const QString plan = rulesPlan(db, sql);
            EXPECT_TRUE(plan.contains(QString::fromLatin1(f.suche))) << sql.toStdString() << "\n" << plan.toStdString();
            EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
            EXPECT_FALSE(plan.contains(QStringLiteral("SCAN"))) << plan.toStdString();
        }
    }
}

// The base call of the call tables: a call of capitals, digits, '#' and '-'
// is taken as it is, every other one goes through the split. Both must give
// what the split gives, for the plain calls and for those with lower case,
// a slashed zero, a blank or a designator, where the call is not kept.
TEST_F(RulesEngine, BaseCallOfTheCallTablesIsTheSplitsBase)
{
    ASSERT_NE(oPrefix, nullptr);
    const struct {
        const char* call;
        bool bleibt; // the base is the call as it stands
    } faelle[] = {
        {"Q1ABC", true},     {"DL1ABC", true},     {"Q1A#", true},      {"Q-1AB", true},
        {"9A1A", true},      {"", true},           {"q1abc", false},    {"Q1aBC", false},
        {"Q\u00D81AB", false}, {"DL1ABC/P", false}, {"DL1ABC/QRP", false}, {"F/DL1ABC", false},
        {"DL1ABC ", false},  {"DL1ABC//", false},
    };
    for (const auto& f : faelle) {
        const QString call = QString::fromUtf8(f.call);
        SCOPED_TRACE(call.toStdString());
        const QString basis = contlogBasisCall(call);
        EXPECT_EQ(basis, oPrefix->CallAusCall(call));
        EXPECT_EQ(basis == call, f.bleibt) << basis.toStdString();
    }
    // Random texts over the characters that decide the way: capitals,
    // digits, '#', '-', lower case, separators, the slashed zero.
    const QString zeichen = QStringLiteral("AQZ019#-az/. ") + QChar(0x00D8) + QChar(0x00E4);
    std::mt19937 zufall(4711);
    for (int i = 0; i < 3000; ++i) {
        QString call;
        const int laenge = int(zufall() % 9);
        for (int k = 0; k < laenge; ++k)
            call += zeichen.at(int(zufall() % zeichen.size()));
        ASSERT_EQ(contlogBasisCall(call), oPrefix->CallAusCall(call)) << call.toStdString();
    }
    // Without the prefix service the call is its own base, as before.
    ToPrefix* merk = std::exchange(oPrefix, nullptr);
    EXPECT_EQ(contlogBasisCall(QStringLiteral("dl1abc/p")), QStringLiteral("dl1abc/p"));
    EXPECT_EQ(contlogBasisCall(QStringLiteral("DL1ABC")), QStringLiteral("DL1ABC"));
    oPrefix = merk;
}

} // namespace
} // namespace melvok::contesttest
