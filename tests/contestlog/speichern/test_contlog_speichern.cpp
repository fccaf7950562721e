// The save road's data half: serial texts, the whole-QSO test, the one
// transaction of the store, the protocol file and the member lists.
#include "speichern_fixture.h"

#include "contestlog/speichern/qsospeichern.h"
#include "contestlog/window/contlogstd.h"
#include "core/dates/hpdates.h"
#include "core/services/files/anhangdatei.h"
#include "core/services/files/textdatei.h"
#include "core/text/cp1252.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <functional>
#include <memory>

namespace melvok::contestlogtest {
namespace {

// Only texts made of digits are padded, to three places: "7" gives "007", "1234" is already longer
// and stays, "A1" is no number and stays. The flag decides about a number that is absent: with it,
// "NM" and an empty text become "000"; without it, both come back unchanged.
TEST(SpeichernTexte, ReceivedSerialsArePaddedAndMissingOnesFollowTheContest)
{
    struct Fall {
        const char* ein;
        bool lfdNr000;
        const char* aus;
    };
    const Fall faelle[] = {{"7", false, "007"},   {"12", false, "012"}, {"1234", false, "1234"},
                           {"NM", false, "NM"},   {"NM", true, "000"},  {"", true, "000"},
                           {"", false, ""},       {"A1", false, "A1"},  {"001", false, "001"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(fuelleEmpfangeneLfdNr(QString::fromLatin1(f.ein), f.lfdNr000), QString::fromLatin1(f.aus))
            << f.ein << " " << f.lfdNr000;
}

// The whole exchange goes in with the kinds of its two parts, and only a part whose kind is a
// serial may be touched. The report in front has to survive, so the function must find where it
// ends before it counts digits.
TEST(SpeichernTexte, SerialPartOfAStoredExchangeIsPaddedByItsKind)
{
    // Sent "12" of a serial kind becomes "012", "1234" stays; a field that
    // is no serial kind is left alone.
    EXPECT_EQ(fuelleLfdNrInRST(QStringLiteral("59912"), eRSTLfdNr, eRSTKeins), QStringLiteral("599012"));
    EXPECT_EQ(fuelleLfdNrInRST(QStringLiteral("5991234"), eRSTLfdNr, eRSTKeins), QStringLiteral("5991234"));
    // The blank after a two-digit report is kept; just the "7" behind it is padded, giving "59
    // 007".
    EXPECT_EQ(fuelleLfdNrInRST(QStringLiteral("59 7"), eRSTLfdNrBand, eRSTKeins), QStringLiteral("59 007"));
    // Here the second kind is the serial: the text after the slash grows from "7" to "007", while
    // "B36" before it stays.
    EXPECT_EQ(fuelleLfdNrInRST(QStringLiteral("599B36/7"), eRSTDOK, eRSTLfdNrMode), QStringLiteral("599B36/007"));
    // Same text as the first case, but its kind is no serial, so "12" must not become "012".
    EXPECT_EQ(fuelleLfdNrInRST(QStringLiteral("59912"), eRSTDOK, eRSTKeins), QStringLiteral("59912"));
    // A serial field without digits is passed through; unlike the received serial with its flag,
    // no "000" is put in here.
    EXPECT_EQ(fuelleLfdNrInRST(QStringLiteral("599NM"), eRSTLfdNr, eRSTKeins), QStringLiteral("599NM"));
}

// The field ends up with a slash between its letter part and its number part, whichever way it was
// typed.
TEST(SpeichernTexte, FieldFourGetsItsSlash)
{
    EXPECT_EQ(normalisiereFeld4(QStringLiteral("K-100")), QStringLiteral("K/100"));
    EXPECT_EQ(normalisiereFeld4(QStringLiteral("K+100")), QStringLiteral("K/100"));
    // With no letters in front of the number, the slash goes first: the empty part before it shows
    // that the letters are absent.
    EXPECT_EQ(normalisiereFeld4(QStringLiteral("100W")), QStringLiteral("/100W"));
    // No separator was typed, so the change from letter to digit marks the place: "QRP5" splits
    // into "QRP" and "5".
    EXPECT_EQ(normalisiereFeld4(QStringLiteral("QRP5")), QStringLiteral("QRP/5"));
    // A field that already has its slash must come back as it is, so running the function twice
    // does no harm here.
    EXPECT_EQ(normalisiereFeld4(QStringLiteral("A/5")), QStringLiteral("A/5"));
    // Without a number there is nothing to separate, and no slash is added.
    EXPECT_EQ(normalisiereFeld4(QStringLiteral("QRP")), QStringLiteral("QRP"));
}

// Each refusal is provoked alone, by breaking one entry of an otherwise complete QSO, so that the
// reason in grund can be tied to that entry. Each call of tippe has to restore what the step
// before broke, the date included, or the last check could not end in Keiner.
TEST_F(SpeichernTest, WholeQSOTestPassesMidnightAndRefusesWhatIsIncomplete)
{
    TPruefeQSOEingabe e{'e', QChar(u'D'), QStringLiteral("CW")};
    tippe(QStringLiteral("QA1QRP"), 0);
    // Both ends of the day are tried: 0 seconds and 86399, which is 24 * 3600 - 1 or 23:59:59. A
    // test that took 0 as "no time entered" would refuse every QSO logged at midnight.
    EXPECT_TRUE(pruefeQSODaten(*qso, rec, *regeln, e).ok) << "00:00:00 is a QSO time";
    tippe(QStringLiteral("QA1QRP"), 86399);
    EXPECT_TRUE(pruefeQSODaten(*qso, rec, *regeln, e).ok);
    tippe(QStringLiteral("QA1QRP"), 3600);
    (void)qso->setclDatum(0);
    // The time 3600 is valid, so DatumZeit can come from the zeroed date alone.
    EXPECT_FALSE(pruefeQSODaten(*qso, rec, *regeln, e).ok) << "no date";
    EXPECT_EQ(pruefeQSODaten(*qso, rec, *regeln, e).grund, TPruefeQSOGrund::DatumZeit);
    tippe(QStringLiteral("QA"), 3600);
    EXPECT_FALSE(pruefeQSODaten(*qso, rec, *regeln, e).ok) << "implausible call";
    EXPECT_EQ(pruefeQSODaten(*qso, rec, *regeln, e).grund, TPruefeQSOGrund::Call);
    // The flag stays set for the rest of the test. The same call that passed before is now refused
    // until a second call is entered, which shows that the rule hangs on the mode and not on the
    // call.
    rec.SWLMode = true;
    tippe(QStringLiteral("QA1QRP"), 3600);
    EXPECT_FALSE(pruefeQSODaten(*qso, rec, *regeln, e).ok) << "listener QSO without second call";
    EXPECT_EQ(pruefeQSODaten(*qso, rec, *regeln, e).grund, TPruefeQSOGrund::ZweitesCall);
    (void)qso->setclCall2(QStringLiteral("QA2ABC"));
    EXPECT_EQ(pruefeQSODaten(*qso, rec, *regeln, e).grund, TPruefeQSOGrund::Keiner);
}

// The first QSO is put in the table with a plain Add, because the duplicate test looks at stored
// QSOs. The second differs in its time only, 100 seconds later, so call, band and mode match under
// CallBandMode.
TEST_F(SpeichernTest, WholeQSOTestRefusesADuplicateWithItsShortText)
{
    rec.Callbegrenzung = CallBandMode;
    tippe(QStringLiteral("QA1QRP"), 3600);
    ASSERT_TRUE(qso->Add(eDBAddStd));
    tippe(QStringLiteral("QA1QRP"), 3700);
    const TPruefeQSOErgebnis r = pruefeQSODaten(*qso, rec, *regeln, {'e', QChar(u'D'), QStringLiteral("CW")});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.grund, TPruefeQSOGrund::Doppelt);
    // The text must stay on one line, hence the check for a line feed after the one for its
    // beginning.
    EXPECT_TRUE(r.partnerText.startsWith(QStringLiteral("SCHON GEARBEITET: "))) << r.partnerText.toStdString();
    EXPECT_FALSE(r.partnerText.contains(QLatin1Char('\n')));
}

// Two districts are allowed, B and C. C01 passes through the second entry, so the whole list is
// searched and not just its head; F12 fails, and the hint then names B alone, the first entry.
TEST_F(SpeichernTest, DistrictRuleNamesTheFirstAllowedDistrictOnlyForAGivenDOK)
{
    rec.DistriktErlaubtArray[1] = u'B';
    rec.DistriktErlaubtArray[2] = u'C';
    const TPruefeQSOEingabe e{'e', QChar(u'D'), QStringLiteral("CW")};
    tippe(QStringLiteral("QA1QRP"), 3600);
    (void)qso->setclDOK(QStringLiteral("C01"), 'C');
    EXPECT_TRUE(pruefeQSODaten(*qso, rec, *regeln, e).ok);
    (void)qso->setclDOK(QStringLiteral("F12"), 'F');
    TPruefeQSOErgebnis r = pruefeQSODaten(*qso, rec, *regeln, e);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.grund, TPruefeQSOGrund::Distrikt);
    // fromUtf8 is needed because the expected text holds a character outside ASCII.
    EXPECT_EQ(r.distriktHinweis,
              QString::fromUtf8("Station muß aus Distrikt B sein. Bitte Kontestregeln beachten."));
    (void)qso->setclDOK(QString(), 0);
    r = pruefeQSODaten(*qso, rec, *regeln, e);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.distriktHinweis.isEmpty()) << "without a DOK the refusal is silent";
}

// Builds the order for one store. The same number serves as overall, band and mode number, and
// both exchanges are marked as serials, so a typed "5991" is to be stored as "599001". Tests that
// need other points pass pkt.
TQSOSpeichernAuftrag auftrag(int nr, int pkt = 3)
{
    TQSOSpeichernAuftrag a;
    a.lfdNummer = nr;
    a.nrAufBand = nr;
    a.nrAufMode = nr;
    a.qsls = 'Y';
    a.sendArt2 = eRSTLfdNr;
    a.empfArt2 = eRSTLfdNr;
    // The points are handed over as a function, called later than this helper returns. pkt is
    // therefore captured by value; a reference would point to a parameter that no longer exists.
    a.punkte = [pkt] { return pkt; };
    return a;
}

// Checks the stored row and not the object that wrote it: the typed "5991" and "59912" must be
// found in the table as "599001" and "599012", next to the numbers, the points and the time 45240,
// which is 12:34:00.
TEST_F(SpeichernTest, OneTransactionStoresSerialsPointsAndPaddedExchanges)
{
    tippe(QStringLiteral("QA1QRP"), 45240, QStringLiteral("5991"), QStringLiteral("59912"));
    const TQSOSpeichernErgebnis r = speichereQSOTransaktion(*qso, auftrag(1));
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    EXPECT_GT(r.ref, 0);
    // Closing the databases first and reading through a new table object makes sure that the
    // values come from the committed row and not from a record still held in qso.
    schliesseDatenbanken();
    TdbContest wieder(kopf->GetQSOTyp(), logNr, eTreiberSQLite);
    ASSERT_TRUE(wieder.FindByRef(r.ref));
    EXPECT_EQ(wieder.clCALL(), QStringLiteral("QA1QRP"));
    EXPECT_EQ(wieder.clZeit(), 45240);
    EXPECT_EQ(wieder.cllfdNummer(), 1);
    EXPECT_EQ(wieder.clNrAufBand(), 1);
    EXPECT_EQ(wieder.clPkt(), 3);
    EXPECT_EQ(wieder.clqsls(), 'Y');
    EXPECT_EQ(wieder.clRSTs(), QStringLiteral("599001"));
    EXPECT_EQ(wieder.clRSTr(), QStringLiteral("599012"));
}

// Two different calls at the very same second are no clash. Both are stored at 45240, and
// zeitVersatz stays 0, so the second time has not been moved to make room.
TEST_F(SpeichernTest, TwoQSOsOfOneMinuteKeepTheirTimes)
{
    tippe(QStringLiteral("QA1QRP"), 45240);
    ASSERT_TRUE(speichereQSOTransaktion(*qso, auftrag(1)).ok);
    tippe(QStringLiteral("QA2QRP"), 45240);
    const TQSOSpeichernErgebnis r = speichereQSOTransaktion(*qso, auftrag(2));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.zeitVersatz, 0);
    EXPECT_EQ(qso->clZeit(), 45240);
    EXPECT_EQ(gespeichert(), 2);
}

TEST_F(SpeichernTest, AFailedChangeRollsTheAddBackAndKeepsTheTypedRow)
{
    // The database refuses every change of a QSO row (as a full disk or a
    // damaged file would): the add went through, the change does not.
    const QString tabelle = ToDatContest::TabellenName(kopf->GetQSOTyp(), logNr);
    // RAISE(ABORT) undoes just the failing UPDATE and leaves SQLite's transaction open with the
    // earlier INSERT in it. The row therefore disappears only if the store rolls back itself,
    // which is what the count of 0 below proves.
    ASSERT_GE(contestDb()->exec(QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE ON ") + tabelle
                                + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END")),
              0);
    tippe(QStringLiteral("QA1QRP"), 45240, QStringLiteral("5997"), QStringLiteral("5993"));
    const TQSOSpeichernErgebnis r = speichereQSOTransaktion(*qso, auftrag(1));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.fehler.isEmpty());
    EXPECT_EQ(gespeichert(), 0) << "the add is rolled back with the change";
    // By the time the change failed, the padded "599007" and the number 1 were meant for the row.
    // Both must be taken back in the object too: the exchange reads "5997" again and cllfdNummer
    // is 0.
    EXPECT_EQ(qso->clRSTs(), QStringLiteral("5997")) << "the row stays as typed";
    EXPECT_EQ(qso->clCALL(), QStringLiteral("QA1QRP"));
    EXPECT_EQ(qso->cllfdNummer(), 0);
    // The same row stores once the obstacle is gone.
    ASSERT_GE(contestDb()->exec(QStringLiteral("DROP TRIGGER nein")), 0);
    // Nothing is typed again before this second try. It succeeds only if the failed one left the
    // object complete and closed its transaction.
    EXPECT_TRUE(speichereQSOTransaktion(*qso, auftrag(1)).ok);
    EXPECT_EQ(gespeichert(), 1);
}

TEST_F(SpeichernTest, AFailedCommitStoresNothingAndKeepsTheTypedRow)
{
    // Add and change go through; the commit is refused (a deferred check
    // fails only there).
    const QString tabelle = ToDatContest::TabellenName(kopf->GetQSOTyp(), logNr);
    SqlDb* db = contestDb();
    // eltern stays empty, so the 999 that the trigger puts into kind on each insert has no parent.
    // Being deferred, the key is checked at COMMIT and not at the INSERT, which lets both the add
    // and the change succeed first.
    ASSERT_GE(db->exec(QStringLiteral("CREATE TABLE eltern(id INTEGER PRIMARY KEY)")), 0);
    ASSERT_GE(db->exec(QStringLiteral("CREATE TABLE kind(e INTEGER REFERENCES eltern(id) DEFERRABLE INITIALLY DEFERRED)")),
              0);
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER spaet AFTER INSERT ON ") + tabelle
                       + QStringLiteral(" BEGIN INSERT INTO kind VALUES(999); END")),
              0);
    ASSERT_GE(db->exec(QStringLiteral("PRAGMA foreign_keys=ON")), 0);
    tippe(QStringLiteral("QA1QRP"), 45240, QStringLiteral("5997"), QStringLiteral("5993"));
    const TQSOSpeichernErgebnis r = speichereQSOTransaktion(*qso, auftrag(1));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.fehler.contains(QStringLiteral("Speichern abgelehnt"))) << r.fehler.toStdString();
    (void)db->exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // SQLite keeps a transaction open when its COMMIT fails on a deferred key, so an explicit
    // rollback has to follow for the row to be gone.
    EXPECT_EQ(gespeichert(), 0);
    EXPECT_EQ(qso->clRSTs(), QStringLiteral("5997"));
    EXPECT_EQ(qso->cllfdNummer(), 0);
}

// A refused add can also mean that the key is taken, and then another time may help. This refusal
// comes from a trigger and no time would cure it, so the store must give up with offset 0 and
// leave the typed time alone.
TEST_F(SpeichernTest, AFailedAddIsNotRetriedWhenNoKeyWasTaken)
{
    const QString tabelle = ToDatContest::TabellenName(kopf->GetQSOTyp(), logNr);
    ASSERT_GE(contestDb()->exec(QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON ") + tabelle
                                + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END")),
              0);
    tippe(QStringLiteral("QA1QRP"), 45240);
    const TQSOSpeichernErgebnis r = speichereQSOTransaktion(*qso, auftrag(1));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.zeitVersatz, 0);
    EXPECT_EQ(qso->clZeit(), 45240);
}

// Returns the file's raw bytes, with no conversion of line ends or characters. A file that cannot
// be opened gives "<missing>", so that a comparison cannot mistake it for an empty one.
QByteArray protokollBytes(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The session's first write puts the kept lines and the new one over the
// file (a line the cut dropped is gone); later writes append, in
// Windows-1252 with CR LF; a failed write is made good by writing the whole
// file again; a window opened later keeps the same lines. All of it holds
// with each append synced before the answer and with the syncs on a thread
// of their own (the window's save road).
TEST_F(SpeichernTest, ProtocolFirstWriteReplacesTheFileLaterWritesAppend)
{
    const QString pfad = protokollPfad();
    EXPECT_TRUE(pfad.endsWith(QStringLiteral("/Prot.adi")));
    // The lines carry today's date because schneideProtokoll, given today at the end of the test,
    // has to keep every one of them.
    const QString heute = ToDates::DateToDateString(oDates->Today(), QStringLiteral("yyyymmdd"));
    // The tag's number is the length of the call: "QA1A" gives "<CALL:4>QA1A" followed by the date
    // field.
    auto zeile = [&](const QString& call) {
        return QStringLiteral("<CALL:%1>%2 <QSO_DATE:8>%3 <EOR>").arg(call.size()).arg(call, heute);
    };
    // Both rounds use the same path. The second starts clean because ersetzeTextDatei puts new
    // contents over what the first left.
    for (const bool imHintergrund : {false, true}) {
        SCOPED_TRACE(imHintergrund ? "synced on its own thread" : "synced before the answer");
        // Left null in the first round; schreibeProtokoll then syncs before it answers.
        std::unique_ptr<TAnhangDatei> anhang;
        if (imHintergrund)
            anhang = std::make_unique<TAnhangDatei>();
        ASSERT_TRUE(
            ersetzeTextDatei(pfad, {QStringLiteral("<QSO_DATE:8>19991231 <EOR>"), zeile(QStringLiteral("QA1A"))}));
        QStringList zeilen{zeile(QStringLiteral("QA1A"))};
        // False says that the file cannot be relied on to hold the kept lines, so the next write
        // puts out all of them. schreibeProtokoll sets it itself, to true after a good write and
        // to false after a failed one, and callers must carry it along with zeilen.
        bool aufPlatte = false;
        ASSERT_TRUE(schreibeProtokoll(zeilen, aufPlatte, {zeile(QStringLiteral("QA2B"))}, pfad, anhang.get()));
        EXPECT_TRUE(aufPlatte);
        const QByteArray nachErstem = toCp1252(zeile(QStringLiteral("QA1A")) + QStringLiteral("\r\n")
                                               + zeile(QStringLiteral("QA2B")) + QStringLiteral("\r\n"));
        // The 1999 line is gone since zeilen never held it. The file is read without waiting for
        // the thread: its bytes must be there when the call returns, and only the sync may come
        // later.
        EXPECT_EQ(protokollBytes(pfad), nachErstem);

        // Appended: a line put into the file meanwhile stays, the new ones
        // (one of them with a character outside ASCII) follow it.
        ASSERT_TRUE(haengeTextZeileAn(pfad, zeile(QStringLiteral("QA3C"))));
        const QString umlaut = QString::fromUtf8("<NAME:6>Müller ") + zeile(QStringLiteral("QA4D"));
        ASSERT_TRUE(schreibeProtokoll(zeilen, aufPlatte, {umlaut, zeile(QStringLiteral("QA5E"))}, pfad, anhang.get()));
        EXPECT_EQ(protokollBytes(pfad), nachErstem + toCp1252(zeile(QStringLiteral("QA3C"))) + "\r\n"
                                            + toCp1252(umlaut) + "\r\n" + toCp1252(zeile(QStringLiteral("QA5E")))
                                            + "\r\n");
        // In Windows-1252 the ü is the single byte FC, where UTF-8 would need two; the six in the
        // NAME tag matches only the one-byte form.
        EXPECT_TRUE(protokollBytes(pfad).contains("M\xFCller"));
        // QA1A, QA2B, the line with the umlaut and QA5E. QA3C was written past the list and does
        // not count.
        EXPECT_EQ(zeilen.size(), 4);

        // A file that cannot be written (a folder in its place): false, the
        // line is kept, and the next write writes every kept line.
        const QString gesperrt = pfad + QStringLiteral(".gesperrt");
        ASSERT_TRUE(QDir().mkpath(gesperrt));
        // The new line joins zeilen even though the write fails, which makes five. Nothing entered
        // is lost as long as the caller keeps the list.
        EXPECT_FALSE(schreibeProtokoll(zeilen, aufPlatte, {zeile(QStringLiteral("QA6F"))}, gesperrt, anhang.get()));
        EXPECT_FALSE(aufPlatte);
        EXPECT_EQ(zeilen.size(), 5);
        // Because aufPlatte is false, this call writes all six kept lines instead of appending
        // one. QA3C, which was in the file but not in the list, disappears with it.
        ASSERT_TRUE(schreibeProtokoll(zeilen, aufPlatte, {zeile(QStringLiteral("QA7G"))}, pfad, anhang.get()));
        EXPECT_TRUE(aufPlatte);
        if (anhang) {
            // Waits for the syncs still open and reports whether they succeeded.
            EXPECT_TRUE(anhang->warte());
        }
        EXPECT_EQ(protokollBytes(pfad), toCp1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        // What a later window would read and cut gives back the same list, in the same order.
        EXPECT_EQ(schneideProtokoll(pfad, oDates->Today()), zeilen);
    }
}

// A sync that failed leaves the lines on disk unsure: the next write puts
// every kept line over the file, and appends again after that.
TEST_F(SpeichernTest, ProtocolFailedSyncMakesTheNextWriteRewriteTheFile)
{
    const QString pfad = protokollPfad();
    // Atomic because the sync function reads it on the other thread while the test sets it. It is
    // declared before anhang, and so destroyed after it, since the function holds a reference to
    // it.
    std::atomic<bool> syncGelingt{false};
    // Replaces the real sync by a chosen result. The bytes are still written; only the answer
    // about them is false.
    TAnhangDatei anhang([&](int) { return syncGelingt.load(); });
    QStringList zeilen{QStringLiteral("<CALL:4>QA1A <EOR>")};
    bool aufPlatte = false;
    // This write and the next both answer true although the sync fails: with the thread, the
    // answer covers the writing, and the failure becomes known later.
    ASSERT_TRUE(schreibeProtokoll(zeilen, aufPlatte, {QStringLiteral("<CALL:4>QA2B <EOR>")}, pfad, &anhang));
    ASSERT_TRUE(schreibeProtokoll(zeilen, aufPlatte, {QStringLiteral("<CALL:4>QA3C <EOR>")}, pfad, &anhang));
    // Waiting here also fixes the order. Were the flag switched while a sync was still pending,
    // that sync could succeed and there would be no failure to test.
    EXPECT_FALSE(anhang.warte());
    // A stray line the rewrite does not keep shows that the file was written
    // whole.
    ASSERT_TRUE(haengeTextZeileAn(pfad, QStringLiteral("stray")));
    syncGelingt = true;
    ASSERT_TRUE(schreibeProtokoll(zeilen, aufPlatte, {QStringLiteral("<CALL:4>QA4D <EOR>")}, pfad, &anhang));
    EXPECT_TRUE(aufPlatte);
    const QByteArray ganz = toCp1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The file holds the four kept lines and no stray, so the failed sync led to a full rewrite
    // although aufPlatte had been true after the first write.
    EXPECT_EQ(protokollBytes(pfad), ganz);
    ASSERT_TRUE(haengeTextZeileAn(pfad, QStringLiteral("stray")));
    ASSERT_TRUE(schreibeProtokoll(zeilen, aufPlatte, {QStringLiteral("<CALL:4>QA5E <EOR>")}, pfad, &anhang));
    EXPECT_TRUE(anhang.warte());
    // This second stray line survives: one good rewrite settles the failure, and the call after it
    // appends again.
    EXPECT_EQ(protokollBytes(pfad), ganz + "stray\r\n<CALL:4>QA5E <EOR>\r\n");
}

// The free text is typed by the user, but a list row uses semicolons between its columns and a
// line break at its end. "12;34\n5\t6" must therefore shrink to "123456", or it would add a column
// or split the row.
TEST_F(SpeichernTest, MemberListValueLosesSeparatorsAndControlCharacters)
{
    TCallLernAuftrag a;
    a.typ = u'k';
    a.call = QStringLiteral("QA1QRP/P");
    a.rstr2 = QStringLiteral("12;34\n5\t6");
    // (The call database of this fixture has no folder; the lists do not
    // depend on it.)
    (void)lerneAusQSO(*regeln, a);
    const QStringList& liste = regeln->mitgliedsListe(QStringLiteral("qcwa.csv"), 1);
    ASSERT_FALSE(liste.isEmpty());
    const QString z = liste.last();
    EXPECT_TRUE(z.endsWith(QStringLiteral(";;123456"))) << z.toStdString();
    // Exactly two separators: three columns, the middle one empty, and none coming from the typed
    // text.
    EXPECT_EQ(z.count(QLatin1Char(';')), 2);
    // A call already in the list is not added twice.
    a.rstr2 = QStringLiteral("999");
    (void)lerneAusQSO(*regeln, a);
    EXPECT_EQ(regeln->mitgliedsListe(QStringLiteral("qcwa.csv"), 1).size(), liste.size());
}

// --- The change of the QSO just added, without reading it back ---------------

// Everything a save leaves behind in a QSO table object: its copies, its
// refused entries, the driver's column values, and the stored rows.
struct QSOStand {
    QByteArray iRec, neuRec, felder, zeilen;
    bool verworfen = false;
    // The defaulted comparison takes in every member, so a field added to the struct is compared
    // without further work.
    bool operator==(const QSOStand&) const = default;
};

// Takes a snapshot that can be compared with one from another table object. It must be called
// while the state of interest exists: rows are read through db, so those of a transaction still
// open on that connection are included.
QSOStand standVon(TdbContest& q, SqlDb* db, const QString& tabelle)
{
    QSOStand st;
    // Records are compared byte by byte, which also shows differences that no getter would return.
    const auto bytes = [](const auto& r) { return QByteArray(reinterpret_cast<const char*>(&r), sizeof r); };
    // Variable and fixed records are both taken, whichever kind the log uses, so a way that
    // disturbs the unused one is noticed too.
    st.iRec = bytes(q.iRecContestQSOVar) + bytes(q.iRecContestQSO);
    st.neuRec = bytes(q.neuRecContestQSOVar) + bytes(q.neuRecContestQSO);
    st.verworfen = q.hatVerworfeneFelder();
    for (const TSqLiteFeld& f : q.getDB()->SqLiteTreiber->Felder.arr)
        st.felder += f.Name.toUtf8() + '=' + f.Wert.toUtf8() + ';';
    QVector<SqlZeile> zeilen;
    // The order by hrowID is needed, since SQL promises none without it and equal tables could
    // otherwise give different texts.
    EXPECT_TRUE(db->rows(QStringLiteral("SELECT * FROM ") + tabelle + QStringLiteral(" ORDER BY hrowID"), {}, zeilen));
    // The type name goes in front of each value, so that a number 7 and a text "7" count as
    // different.
    for (const SqlZeile& z : zeilen)
        for (const QVariant& v : z)
            st.zeilen += QByteArray(v.typeName() ? v.typeName() : "null") + ':' + v.toString().toUtf8() + '|';
    return st;
}

// Runs the same save in two logs, in qso by changing the added row directly and in qso2 by reading
// it back first, so that the tests can compare what each leaves behind. The plain way serves as
// the measure for the direct one.
class EingefuegtTest : public SpeichernTest {
protected:
    enum class Weg { direkt, schlicht };
    // A second log whose QSO table takes the plain way for comparison.
    void SetUp() override
    {
        // The base has to go first: kopf and the database used below come from it.
        SpeichernTest::SetUp();
        logNr2 = neuesLog(1);
        qso2 = std::make_unique<TdbContest>(kopf->GetQSOTyp(), logNr2, eTreiberSQLite);
        ASSERT_EQ(qso->GetTyp(), eContestQSOVar) << "new logs store variable QSOs";
    }
    void TearDown() override
    {
        // In reverse order of SetUp: the second table object goes while the base's database is
        // still there.
        qso2.reset();
        SpeichernTest::TearDown();
    }
    // A log of variable (1) or fixed (0) QSO records; its number.
    int neuesLog(std::uint8_t struktur)
    {
        TdbContest k(eContestKopf, 0, eTreiberSQLite);
        k.Clear();
        k.neuRecContestKopf.Name = QStringLiteral("Vergleich");
        k.neuRecContestKopf.typ = 'D';
        k.neuRecContestKopf.QSOStruktur = struktur;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return the number. The number is read after the add, which assigns it.
        EXPECT_TRUE(k.Add(eDBAddStd));
        return k.neuRecContestKopf.Nummer;
    }
    // Takes the QSO type from kopf, so it names tables of variable logs only. For the fixed logs
    // the name is built from the table object's own type.
    QString tabelle(int nr) const { return ToDatContest::TabellenName(kopf->GetQSOTyp(), nr); }

    // Adds a QSO, edits it as the save does (refusing one entry when asked)
    // and changes it the given way; the change's answer.
    bool speichere(TdbContest& q, Weg weg, const QString& call, bool verweigern,
                   TdbContestBase::Eingefuegt* antwort = nullptr)
    {
        // Clear removes what an earlier round left in the record, including its refused entries;
        // both ways must start from the same state.
        q.Clear();
        (void)q.setclCALL(call);
        (void)q.setclDatum(154000);
        (void)q.setclZeit(3600);
        (void)q.setclMode(QStringLiteral("CW"));
        (void)q.setclRSTs(QStringLiteral("5997"));
        (void)q.setclRSTr(QStringLiteral("59912"));
        if (!q.Add(eDBAddStd))
            return false;
        // Taken straight after the add, while the work record still stands on the new row. The
        // points and the padded exchange are then set after the add, so that there is something to
        // change.
        const qint64 ref = q.getWorkRefNr();
        (void)q.setclPkt(7);
        (void)q.setclRSTs(QStringLiteral("599007"));
        if (verweigern) {
            // Fill the block until an entry no longer fits: that entry is
            // refused, and the change stores the QSO without it.
            const std::function<bool(TdbContest&, const QString&)> setzer[] = {
                &TdbContest::setclName, &TdbContest::setclQTH,    &TdbContest::setclCall2,
                &TdbContest::setclMulti, &TdbContest::setclPrefix, &TdbContest::setclDXCC,
                &TdbContest::setclITU,  &TdbContest::setclCont,   &TdbContest::setclLOC};
            // Once an entry has been refused the remaining setters are skipped, so exactly one
            // entry is lost. Nine fields of 250 characters are available to fill the block.
            for (const auto& setze : setzer)
                if (!q.hatVerworfeneFelder())
                    (void)setze(q, QString(250, QLatin1Char('X')));
            // Makes sure the block really overflowed; otherwise the case would repeat the one
            // without a refusal.
            EXPECT_TRUE(q.hatVerworfeneFelder());
        }
        if (weg == Weg::direkt) {
            const TdbContestBase::Eingefuegt a = q.AendereEingefuegte(ref, eDBChangeStd);
            if (antwort)
                *antwort = a;
            return a == TdbContestBase::Eingefuegt::geaendert;
        }
        // The plain way, as the save takes it.
        const TContLogVar fertig = q.neuRecContestQSOVar;
        const TContLog fertigFest = q.neuRecContestQSO;
        if (!q.FindByRef(ref))
            return false;
        // The copy of the row as read is saved before setRec__ and put back after it. Change thus
        // finds the new values in the one record and the stored ones in the other, whatever
        // setRec__ does to them.
        const TContLogVar lesen = q.iRecContestQSOVar;
        q.neuRecContestQSO = fertigFest;
        q.setRec__(fertig);
        q.iRecContestQSOVar = lesen;
        return q.Change(eDBChangeStd);
    }

    int logNr2 = 0;
    std::unique_ptr<TdbContest> qso2;
};

TEST_F(EingefuegtTest, TheDirectChangeLeavesWhatTheReadAndChangeLeave)
{
    struct Fall {
        const char* name;
        bool fest;
        bool verweigern;
    };
    const Fall faelle[] = {{"variable record", false, false},
                           {"variable record with a refused entry", false, true},
                           {"fixed record", true, false}};
    // Fixed records need two logs of their own, one for each way, as the fixture's two are
    // variable.
    const int festA = neuesLog(0);
    const int festB = neuesLog(0);
    TdbContest festDirekt(eContestQSO, festA, eTreiberSQLite);
    TdbContest festSchlicht(eContestQSO, festB, eTreiberSQLite);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The two variable cases share their tables, so the second also compares the row left by
        // the first.
        TdbContest& a = f.fest ? festDirekt : *qso;
        TdbContest& b = f.fest ? festSchlicht : *qso2;
        {
            // The direct way is open only inside a transaction. Each way gets its own block, so
            // that the first is finished before the second begins.
            TdbTransaktion b1(a);
            TdbContestBase::Eingefuegt antwort{};
            ASSERT_TRUE(speichere(a, Weg::direkt, QStringLiteral("QA1QRP"), f.verweigern, &antwort));
            EXPECT_EQ(antwort, TdbContestBase::Eingefuegt::geaendert);
            ASSERT_TRUE(b1.commit());
        }
        {
            TdbTransaktion b2(b);
            ASSERT_TRUE(speichere(b, Weg::schlicht, QStringLiteral("QA1QRP"), f.verweigern));
            ASSERT_TRUE(b2.commit());
        }
        EXPECT_EQ(standVon(a, contestDb(), ToDatContest::TabellenName(a.GetTyp(), a.GetLogNummer())),
                  standVon(b, contestDb(), ToDatContest::TabellenName(b.GetTyp(), b.GetLogNummer())));
    }
    // Read fresh, the rows hold the edits made after the add.
    for (const int nr : {logNr, festA}) {
        // Reads the first row of the two logs changed directly. Before the change it held "5997"
        // and no points set, so 7 and "599007" show that the change reached the table and not just
        // the record.
        TdbContest wieder(nr == logNr ? eContestQSOVar : eContestQSO, nr, eTreiberSQLite);
        ASSERT_TRUE(wieder.FindByRef(1));
        EXPECT_EQ(wieder.clPkt(), 7);
        EXPECT_EQ(wieder.clRSTs(), QStringLiteral("599007"));
    }
}

TEST_F(EingefuegtTest, ARefusedDirectChangeLeavesTheReadCopyAsThePlainWay)
{
    // The log number is part of the trigger's name because names must be unique within a database.
    for (const int nr : {logNr, logNr2})
        ASSERT_GE(contestDb()->exec(QStringLiteral("CREATE TRIGGER nein") + QString::number(nr)
                                    + QStringLiteral(" BEFORE UPDATE ON ") + tabelle(nr)
                                    + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END")),
                  0);
    QSOStand stand[2];
    for (const Weg weg : {Weg::direkt, Weg::schlicht}) {
        TdbContest& q = weg == Weg::direkt ? *qso : *qso2;
        // Not committed on purpose. The snapshot is taken while the transaction is open, so it
        // still holds the added row, which the aborted UPDATE leaves in place.
        TdbTransaktion b(q);
        TdbContestBase::Eingefuegt antwort{};
        EXPECT_FALSE(speichere(q, weg, QStringLiteral("QA1QRP"), false, &antwort));
        if (weg == Weg::direkt) {
            // abgelehnt and not nichtDirekt: the direct change was tried and the database refused
            // it, so it is a failure and no hint to take the plain way.
            EXPECT_EQ(antwort, TdbContestBase::Eingefuegt::abgelehnt);
        }
        stand[weg == Weg::direkt ? 0 : 1] = standVon(q, contestDb(), tabelle(weg == Weg::direkt ? logNr : logNr2));
    }
    // The work record's columns are left as the refused write made them
    // on the plain way and as the read made them on the direct one: the
    // copies and the rows are what counts.
    stand[0].felder.clear();
    stand[1].felder.clear();
    EXPECT_EQ(stand[0], stand[1]);
}

// Each case breaks one condition of the direct way: no other write since the add, the row added
// last, an open transaction. The answer must then be nichtDirekt with nothing touched, so that a
// caller can still take the plain way.
TEST_F(EingefuegtTest, TheDirectWayIsNotTakenUnlessTheRowIsAsTheAddWroteIt)
{
    struct Fall {
        const char* name;
        bool inBatch;
        std::function<void(SqlDb*)> dazwischen;
        qint64 refVersatz;
    };
    const QString kopfTabelle = QStringLiteral("XVKK");
    // The UPDATE in the first case has WHERE 0 and changes no row; having run at all is enough to
    // close the direct way. In the second, -1 turns the reference into the one just below the new
    // row's.
    const Fall faelle[] = {
        {"another write on the connection", true,
         [&](SqlDb* db) { ASSERT_GE(db->exec(QStringLiteral("UPDATE ") + kopfTabelle + QStringLiteral(" SET Name='x' WHERE 0")), 0); },
         0},
        {"another row than the one added last", true, nullptr, -1},
        {"outside a batch", false, nullptr, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<TdbTransaktion> b;
        // Held by pointer so that the transaction can be left out in one case and otherwise lasts
        // to the end of the round.
        if (f.inBatch)
            b = std::make_unique<TdbTransaktion>(*qso);
        tippe(QStringLiteral("QA1QRP"), 3600);
        ASSERT_TRUE(qso->Add(eDBAddStd));
        const qint64 ref = qso->getWorkRefNr() + f.refVersatz;
        if (f.dazwischen)
            f.dazwischen(contestDb());
        (void)qso->setclPkt(9);
        // Taken after the points were set to 9, so the comparison also shows that the edit not yet
        // stored is still in the record.
        const QSOStand vorher = standVon(*qso, contestDb(), tabelle(logNr));
        EXPECT_EQ(qso->AendereEingefuegte(ref, eDBChangeStd), TdbContestBase::Eingefuegt::nichtDirekt);
        EXPECT_EQ(standVon(*qso, contestDb(), tabelle(logNr)), vorher) << "nothing done";
        if (b) {
            ASSERT_TRUE(b->commit());
        }
    }
}

} // namespace
} // namespace melvok::contestlogtest
