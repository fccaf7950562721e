// The contest tables on SQLite: a log written, the database closed and
// reopened, and every field and column read back; header numbers; log
// numbers; QSOs that cannot hold a field are never stored.
#include "contest_fixture.h"
#include "gepackt.h"

#include "core/dates/hpdates.h"
#include "core/text/hpstrings.h"
#include "storage/sqlite/sqlitedriver.h"

#include <cstring>

namespace melvok::contesttest {
namespace {

// Checks the contest tables on SQLite by writing records through TdbContest, reading them back
// through fresh objects or after closing the databases, and comparing the raw columns by SQL.
// fuelleQSO and pruefeQSO are a pair driven by the same serial, so a change to one value needs the
// matching change in the other; zeile fetches a stored row past the accessors. The tests share no
// log, but rely on the fixture's globals such as oDatContest, oStrings, view and meldungen.
// Several of them build variable records byte by byte, to reach entry forms that the setters would
// not write.
class ContestTables : public ContestTest {
protected:
    // Every field of a variable QSO, by serial i.
    static void fuelleQSO(TdbContest& q, int i)
    {
        // Without this the entries of the QSO filled before would stay in the block, since the
        // same object is used for several serials.
        q.Clear();
        q.setclCALL(QStringLiteral("Q%1ABC").arg(i));
        // The second character is the digit zero, not the letter O. pruefeQSO expects the letter,
        // so serial 1 goes in as J041OA with a zero and must come back as JO41OA.
        q.setclLOC(QStringLiteral("J04%1OA").arg(i % 10));
        q.setclDatum(154000 + i);
        q.setclZeit(3600 + i);
        q.setclMode(QStringLiteral("CW"));
        // Written with outer blanks on purpose: for serial 1 the text " 599 001 " must be read as
        // "599 001". The received text below keeps its trailing blank instead.
        q.setclRSTs(QStringLiteral(" 599 %1 ").arg(i, 3, 10, QLatin1Char('0')));
        q.setclRSTr(QStringLiteral("579 012 AB "));
        q.setclmulti2(QStringLiteral("M2"));
        q.setclkm(1234 + i);
        q.setclPrefix(QStringLiteral("Q%1").arg(i));
        q.setclDXCC(QStringLiteral("DL"));
        q.setclName(QStringLiteral("Hans"));
        // The semicolon must come back as a comma. In the fixed record a semicolon separates name
        // and QTH within one field, so it cannot be part of a QTH.
        q.setclQTH(QStringLiteral("Berlin;Mitte"));
        q.setclselektiert(1);
        q.setclWAZ(QStringLiteral("14"));
        q.setclITU(QStringLiteral("28"));
        q.setclCont(QStringLiteral("EU"));
        // One call sets two things: the DOK text and the district letter, which clDistrikt must
        // then return as B.
        q.setclDOK(QStringLiteral("A01B0012"), 'B');
        q.setclBandcode('e');
        q.setclNrAufBand(i);
        q.setclPkt(3);
        q.setclQSLr('J');
        q.setclCall2(QStringLiteral("Q9XYZ"));
        q.setclMulti(QStringLiteral("M1"));
        q.setclwagBandNrIntern_alt(100 + i);
        q.setclDXCCfest(true);
        q.setclZuBand_alt('e');
        q.setcllfdNummer(i);
        q.setclSDOK('X');
        q.setclWAE(true);
        q.setclqsls('S');
        // More decimals than are kept: the value read back is 14.0251, so pruefeQSO compares with
        // that and not with the number written here.
        q.setclfreq(14.02512345);
        q.setclNrAufMode(7);
        q.setclistdoppelt(true);
    }
    static void pruefeQSO(TdbContest& q, int i)
    {
        EXPECT_EQ(q.clCALL(), QStringLiteral("Q%1ABC").arg(i));
        EXPECT_EQ(q.clLOC(), QStringLiteral("JO4%1OA").arg(i % 10));
        EXPECT_EQ(q.clDatum(), 154000 + i);
        EXPECT_EQ(q.clZeit(), 3600 + i);
        EXPECT_EQ(q.clMode(), QStringLiteral("CW"));
        EXPECT_EQ(q.clRSTs(), QStringLiteral("599 %1").arg(i, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(q.clRSTr(), QStringLiteral("579 012 AB "));
        EXPECT_EQ(q.clmulti2(), QStringLiteral("M2"));
        EXPECT_EQ(q.clkm(), 1234 + i);
        EXPECT_EQ(q.clPrefix(), QStringLiteral("Q%1").arg(i));
        EXPECT_EQ(q.clDXCC(), QStringLiteral("DL"));
        EXPECT_EQ(q.clName(), QStringLiteral("Hans"));
        EXPECT_EQ(q.clQTH(), QStringLiteral("Berlin,Mitte"));
        EXPECT_EQ(q.clselektiert(), 1);
        EXPECT_EQ(q.clWAZ(), QStringLiteral("14"));
        // No setter for this was called. The WAZ zone and the US state share one entry, so the
        // zone 14 answers here as well.
        EXPECT_EQ(q.clUSStaat(), QStringLiteral("14"));
        EXPECT_EQ(q.clITU(), QStringLiteral("28"));
        EXPECT_EQ(q.clCont(), QStringLiteral("EU"));
        EXPECT_EQ(q.clDOK(), QStringLiteral("A01B0012"));
        EXPECT_EQ(q.clLDK(), QStringLiteral("A01B0012"));
        EXPECT_EQ(q.clDistrikt(), 'B');
        EXPECT_EQ(q.clBandcode(), 'e');
        EXPECT_EQ(q.clNrAufBand(), i);
        EXPECT_EQ(q.clPkt(), 3);
        EXPECT_EQ(q.clQSLr(), 'J');
        EXPECT_EQ(q.clCall2(), QStringLiteral("Q9XYZ"));
        // Reads the text set with setclCall2; both getters look at the same value.
        EXPECT_EQ(q.clMulti3(), QStringLiteral("Q9XYZ"));
        EXPECT_EQ(q.clMulti(), QStringLiteral("M1"));
        EXPECT_EQ(q.clwagBandNrIntern_alt(), 100 + i);
        EXPECT_TRUE(q.clDXCCfest());
        EXPECT_EQ(q.clZuBand_alt(), 'e');
        EXPECT_EQ(q.cllfdNummer(), i);
        EXPECT_EQ(q.clSDOK(), 'X');
        EXPECT_TRUE(q.clWAE());
        EXPECT_EQ(q.clqsls(), 'S');
        EXPECT_NEAR(q.clfreq(), 14.0251, 1e-9);
        EXPECT_EQ(q.clNrAufMode(), 7);
        EXPECT_TRUE(q.clistdoppelt());
    }
    // Reads one row by its hrowID, past the record accessors, into a map keyed by column name. If
    // the statement is not valid, the binding fails or no row is found, the map is empty; a caller
    // then sees null values that turn into 0 or an empty text. The table name is pasted into the
    // SQL, so it must come from the test itself.
    static QVariantMap zeile(const QString& tabelle, qint64 id)
    {
        QVector<SqlZeile> rows;
        SqlStmt st = contestDb()->prepare(QStringLiteral("SELECT * FROM ") + tabelle + QStringLiteral(" WHERE hrowID=?"));
        QVariantMap m;
        if (!st.valid() || !st.bind({id}) || st.step() != 1)
            return m;
        for (int c = 0; c < st.columnCount(); ++c)
            m.insert(st.columnName(c), st.column(c));
        return m;
    }
};

TEST_F(ContestTables, NewHeaderStoresVariableQSOsAndGetsItsNumber)
{
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    ASSERT_NE(kopf.getDB(), nullptr);
    kopf.Clear();
    TContestKopf leer{};
    // The one field that Clear does not leave at zero: new headers start with variable QSOs. The
    // byte comparison below covers the entire record, so another default set by Clear would fail
    // it.
    leer.QSOStruktur = 1;
    EXPECT_EQ(std::memcmp(&kopf.neuRecContestKopf, &leer, sizeof leer), 0);
    kopf.neuRecContestKopf.Name = QStringLiteral("Fieldday");
    kopf.neuRecContestKopf.typ = 'U';
    ASSERT_TRUE(kopf.Add(eDBAddStd));
    EXPECT_EQ(wert(kopf.neuRecContestKopf.Nummer), 1);
    // The number given by the add must reach both copies of the record, the edited one and the one
    // that stands for the stored state.
    EXPECT_EQ(kopf.iRecContestKopf.Nummer, 1);
    EXPECT_EQ(kopf.neuRecContestKopf.QSOStruktur, 1);
    EXPECT_EQ(kopf.GetQSOTyp(), eContestQSOVar);
    EXPECT_EQ(kopf.GetQSOTypTemp(), eContestQSOVarTemp);

    // "Typ" column: "0" for a numbered header without type, empty without number.
    kopf.Clear();
    // Clear has left typ at zero, which makes this the header without a type. It becomes the
    // second row, and the row with type U stays in place for the last check.
    ASSERT_TRUE(kopf.Add(eDBAddStd));
    const qint64 ohneTyp = kopf.neuRecContestKopf.Nummer;
    ASSERT_TRUE(kopf.Change(eDBChangeStd)); // now with its number in the record
    EXPECT_EQ(zeile(QStringLiteral("XVKK"), ohneTyp).value(QStringLiteral("Typ")).toString(), QStringLiteral("0"));
    EXPECT_EQ(zeile(QStringLiteral("XVKK"), 1).value(QStringLiteral("Typ")).toString(), QStringLiteral("U"));
}

// After an add the edit copy of a variable QSO carries the number it was
// stored under, as a fixed record's does: rules that tell one QSO from the
// others by it (the first QSO with the own DOK) run on the edit copy.
TEST_F(ContestTables, AddedVariableQSOKnowsItsNumber)
{
    // No header with number 5 exists. A QSO table can be opened by its log number alone.
    TdbContest qso(eContestQSOVar, 5, eTreiberSQLite);
    ASSERT_NE(qso.getDB(), nullptr);
    for (const char* call : {"DL1AA", "DL2BB", "DL3CC"}) {
        // Takes the number of the QSO before out of the edit copy, so the number read after the
        // add can only come from that add.
        qso.Clear();
        qso.setclCALL(QString::fromLatin1(call));
        ASSERT_TRUE(qso.Add(eDBAddStd));
        const std::int32_t nr = qso.clNummer();
        EXPECT_GT(nr, 0) << call;
        // A second object has to fetch the QSO from the table, so the number in the edit copy is
        // compared with the stored one and not with itself.
        TdbContest gelesen(eContestQSOVar, 5, eTreiberSQLite);
        ASSERT_TRUE(gelesen.FindeCall(QString::fromLatin1(call)));
        EXPECT_EQ(gelesen.clNummer(), nr) << call;
    }
}

TEST_F(ContestTables, LogWrittenClosedAndReopenedReadsBackEveryField)
{
    // Declared outside the block because the header number is all that is carried over to the
    // reading half.
    int logNr = 0;
    {
        TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
        kopf.Clear();
        // A reference into the edit record of kopf, so the number that Add writes there can be
        // read as k.Nummer afterwards.
        TContestKopf& k = kopf.neuRecContestKopf;
        k.Name = QStringLiteral("UKW Contest"); k.typ = 'U'; k.DatumVon = 154000; k.DatumBis = 154001;
        k.ZeitVon = 50400; k.ZeitBis = 50399; k.MLOC = QStringLiteral("JO40OA"); k.Call = QStringLiteral("Q1ABC");
        // Negative numbers, the largest 16-bit value and high array indexes are used so that a
        // wrong sign, width or offset in the stored record shows up.
        k.HoeheNN = -12; k.wagKopf1[14] = 65535; k.wagKopf2_7 = -7; k.KopfSpalten_[39] = 0xAB;
        k.LDK = QStringLiteral("ABC"); k._InArbeit = 1; k.EinMann = 255;
        // Given with a blank, but GetKopfBand must return "144MHz" without it after reopening.
        TdbContest::SetKopfBand(k, QStringLiteral("144 MHz"));
        ASSERT_TRUE(kopf.Add(eDBAddStd));
        logNr = k.Nummer;

        TdbContest zus(eContestKopfZus, logNr, eTreiberSQLite);
        zus.Clear();
        // Clear empties the record, so the number that ties the supplement to its header has to be
        // set by hand. FindeNr(logNr) finds the supplement by it later.
        zus.neuRecContestKopfZus.Nummer = logNr;
        zus.neuRecContestKopfZus.datzusQSO[99] = 42;
        zus.neuRecContestKopfZus.keyer_cq = QStringLiteral("CQ TEST");
        zus.neuRecContestKopfZus.dummy[9783] = 9;
        ASSERT_TRUE(zus.Add(eDBAddStd));

        // The kind of QSO comes from the header just written, here the variable one, and its
        // number selects the table.
        TdbContest qso(kopf.GetQSOTyp(), logNr, eTreiberSQLite);
        ASSERT_NE(qso.getDB(), nullptr);
        ASSERT_TRUE(qso.StartCache(true, true));
        // The table is new, so serial i is also the number and the row id that QSO i receives. The
        // reading loop relies on this when it calls zeile(tabelle, i).
        for (int i = 1; i <= 3; ++i) {
            fuelleQSO(qso, i);
            // Asked before the add, because a record with a dropped field is refused by Add and
            // the reason would be harder to see there.
            ASSERT_FALSE(qso.hatVerworfeneFelder());
            ASSERT_TRUE(qso.Add(eDBAddStd)) << i;
        }
        // The adds ran inside the cache started above, so it has to be ended with success before
        // the databases are closed, or the QSOs would not be known to be stored.
        ASSERT_TRUE(qso.EndCache(true));
    }
    // The objects of the block above are gone by now. What is read from here on comes from the
    // database file and not from records still held in memory.
    schliesseDatenbanken();

    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(kopf.FindeNr(logNr));
    const TContestKopf& k = kopf.neuRecContestKopf;
    EXPECT_EQ(k.Name.str(), QStringLiteral("UKW Contest"));
    EXPECT_EQ(k.typ, 'U');
    EXPECT_EQ(wert(k.DatumBis), 154001);
    EXPECT_EQ(wert(k.HoeheNN), -12);
    EXPECT_EQ(wert(k.wagKopf1[14]), 65535);
    EXPECT_EQ(wert(k.wagKopf2_7), -7);
    EXPECT_EQ(k.KopfSpalten_[39], 0xAB);
    EXPECT_EQ(k.LDK.str(), QStringLiteral("ABC"));
    EXPECT_EQ(k.QSOStruktur, 1);
    // The header has to be loaded by FindeNr before this and before GetQSOTyp below, as both
    // answer from the record in kopf.
    EXPECT_EQ(kopf.GetKopfBand(false), QStringLiteral("144MHz"));
    // For headers the row id equals the header number, so logNr can be used as hrowID.
    const QVariantMap kz = zeile(QStringLiteral("XVKK"), logNr);
    EXPECT_EQ(kz.value(QStringLiteral("Name")).toString(), QStringLiteral("UKW Contest"));
    EXPECT_EQ(kz.value(QStringLiteral("DatumVon")).toInt(), 154000);
    EXPECT_EQ(kz.value(QStringLiteral("_InArbeit")).toInt(), 1);

    TdbContest zus(eContestKopfZus, logNr, eTreiberSQLite);
    ASSERT_TRUE(zus.FindeNr(logNr));
    EXPECT_EQ(wert(zus.neuRecContestKopfZus.datzusQSO[99]), 42);
    EXPECT_EQ(zus.neuRecContestKopfZus.keyer_cq.str(), QStringLiteral("CQ TEST"));
    EXPECT_EQ(zus.neuRecContestKopfZus.dummy[9783], 9);

    TdbContest qso(kopf.GetQSOTyp(), logNr, eTreiberSQLite);
    // The walk must deliver the QSOs in the order 1, 2, 3, because the loop compares the number,
    // the fields and the row with the same i.
    ASSERT_TRUE(qso.Erste(4, eDBLimitAll));
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(qso.clNummer(), i);
        pruefeQSO(qso, i);
        // The log number is padded to four places, so log 1 has the table XVLK0001.
        const QString tabelle = QStringLiteral("XVLK%1").arg(logNr, 4, 10, QLatin1Char('0'));
        const QVariantMap z = zeile(tabelle, i);
        EXPECT_EQ(z.value(QStringLiteral("Call")).toString(), QStringLiteral("Q%1ABC").arg(i));
        EXPECT_EQ(z.value(QStringLiteral("Loc")).toString(), QStringLiteral("JO4%1OA").arg(i % 10));
        EXPECT_EQ(z.value(QStringLiteral("Datum")).toInt(), 154000 + i);
        EXPECT_EQ(z.value(QStringLiteral("DatumS")).toString(), ToDates::DateToDateString(154000 + i, QStringLiteral("dd.mm.yyyy")));
        // The time is in seconds: 3601 to 3603 for the three QSOs, which all give 01:00 once the
        // seconds are cut off.
        EXPECT_EQ(z.value(QStringLiteral("ZeitS")).toString(), QStringLiteral("01:00"));
        EXPECT_EQ(z.value(QStringLiteral("Bandcode")).toString(), QStringLiteral("e"));
        EXPECT_EQ(z.value(QStringLiteral("sel")).toString(), QStringLiteral("1"));
        // Filled from the district letter B although the special DOK letter X is set as well: the
        // district goes first.
        EXPECT_EQ(z.value(QStringLiteral("SD")).toString(), QStringLiteral("B"));
        EXPECT_EQ(z.value(QStringLiteral("DOK1")).toString(), QStringLiteral("A01B0012"));
        EXPECT_EQ(z.value(QStringLiteral("DOK")).toString(), QStringLiteral("A01B0012"));
        EXPECT_EQ(z.value(QStringLiteral("RSTs")).toString(), QStringLiteral("599 %1").arg(i, 3, 10, QLatin1Char('0')));
        // This column takes the serial on the band, i, and not the 100 + i written with
        // setclwagBandNrIntern_alt.
        EXPECT_EQ(z.value(QStringLiteral("wagBandNr")).toInt(), i);
        EXPECT_EQ(z.value(QStringLiteral("ModeNr")).toInt(), 7);
        // Stored with its used length only.
        EXPECT_EQ(z.value(QStringLiteral("RecSize")).toInt(), z.value(QStringLiteral("Rec")).toByteArray().size());
        EXPECT_LT(z.value(QStringLiteral("RecSize")).toInt(), int(sizeof(TContLogVar)));
        // Stored tag 1 holds the QSO number in ten digits.
        EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagNummer, qso.neuRecContestQSOVar, true),
                  QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')));
        // After the third QSO there is no next one, and the assertion would fail.
        if (i < 3) {
            ASSERT_TRUE(qso.Naechste(false, true));
        }
    }
}

TEST_F(ContestTables, FixedRecordLogKeepsItsShape)
{
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    kopf.Clear();
    // Has to follow Clear, which sets the structure to 1. With 0 the header gets QSOs in the fixed
    // record.
    kopf.neuRecContestKopf.QSOStruktur = 0;
    ASSERT_TRUE(kopf.Add(eDBAddStd));
    EXPECT_EQ(kopf.neuRecContestKopf.QSOStruktur, 0);
    ASSERT_EQ(kopf.GetQSOTyp(), eContestQSO);

    TdbContest qso(eContestQSO, kopf.neuRecContestKopf.Nummer, eTreiberSQLite);
    qso.Clear();
    qso.setclCALL(QStringLiteral("Q1ABC"));
    // Thirteen characters, more than one field holds. They are spread over three: nine in _wrsts
    // ("599 001 A"), two in wrstsZus ("B ") and two in wrstsZus2 ("12"). The getter puts them
    // together again, so the blank at the end of the middle part must not be trimmed.
    qso.setclRSTs(QStringLiteral("599 001 AB 12"));
    // Twenty-seven characters, of which the fixed record holds 24; the last three are cut without
    // the add being refused.
    qso.setclRSTr(QStringLiteral("123456789012345678901234567"));
    qso.setclName(QStringLiteral("Hans"));
    qso.setclQTH(QStringLiteral("Bonn"));
    // The value 1 means that the district letter stays as it is. Clear has left none, so
    // clDistrikt answers 0 below. The eight characters of the DOK are split into six and two.
    qso.setclDOK(QStringLiteral("A01B0012"), '\x01');
    qso.setclSDOK('X');
    qso.setclfreq(7.025);
    ASSERT_TRUE(qso.Add(eDBAddStd));
    const TContLog& r = qso.neuRecContestQSO;
    EXPECT_EQ(wert(r.Nummer), 1);
    EXPECT_EQ(r._wrsts.str(), QStringLiteral("599 001 A"));
    EXPECT_EQ(r.wrstsZus.str(), QStringLiteral("B "));
    EXPECT_EQ(r.wrstsZus2.str(), QStringLiteral("12"));
    EXPECT_TRUE(r.RSTs.isEmpty());
    EXPECT_EQ(qso.clRSTs(), QStringLiteral("599 001 AB 12"));
    EXPECT_EQ(qso.clRSTr(), QStringLiteral("123456789012345678901234"));
    EXPECT_EQ(r.NameQTH.str(), QStringLiteral("Hans;Bonn"));
    EXPECT_EQ(r.DOK1.str(), QStringLiteral("A01B00"));
    EXPECT_EQ(r.DOK2.str(), QStringLiteral("12"));
    EXPECT_EQ(qso.clDistrikt(), 0);

    const QVariantMap z = zeile(QStringLiteral("XVLK%1").arg(kopf.neuRecContestKopf.Nummer, 4, 10, QLatin1Char('0')), 1);
    // With no district letter the column falls back to the special DOK letter X.
    EXPECT_EQ(z.value(QStringLiteral("SD")).toString(), QStringLiteral("X"));
    // A QSO that is not selected gives a blank here, not an empty text.
    EXPECT_EQ(z.value(QStringLiteral("sel")).toString(), QStringLiteral(" "));
    EXPECT_EQ(z.value(QStringLiteral("DOK")).toString(), QStringLiteral("A01B0012"));
    // The column shows only seven characters of the received text, the 4th to the 10th. The full
    // 24 are found in the record.
    EXPECT_EQ(z.value(QStringLiteral("RSTr")).toString(), QStringLiteral("4567890"));
    // The used length belongs to variable records. A fixed one either has no such column or leaves
    // it null, and both are accepted.
    EXPECT_TRUE(z.value(QStringLiteral("RecSize")).isNull() || !z.contains(QStringLiteral("RecSize")));

    TdbContest wieder(eContestQSO, kopf.neuRecContestKopf.Nummer, eTreiberSQLite);
    ASSERT_TRUE(wieder.FindeCall(QStringLiteral("Q1ABC")));
    EXPECT_EQ(wieder.clName(), QStringLiteral("Hans"));
    EXPECT_EQ(wieder.clQTH(), QStringLiteral("Bonn"));
    // Compared in single precision, so a difference below that of a float does not count.
    EXPECT_FLOAT_EQ(float(wieder.clfreq()), 7.025f);
}

TEST_F(ContestTables, StoredDateTextFillsAMissingDayNumber)
{
    for (enumContest art : {eContestQSO, eContestQSOVar}) {
        SCOPED_TRACE(int(art));
        // Both kinds use table names that start with XVLK, so one shared number would make the
        // second kind open the table of the first.
        const int log = art == eContestQSO ? 21 : 22;
        TdbContest qso(art, log, eTreiberSQLite);
        qso.Clear();
        qso.setclCALL(QStringLiteral("Q1ABC"));
        ASSERT_TRUE(qso.Add(eDBAddStd));
        // Changes the text column alone, behind the record's back: the record still has no day
        // number. The result 1 is the count of rows changed and shows that the only QSO of this
        // log was hit.
        ASSERT_EQ(contestDb()->exec(QStringLiteral("UPDATE XVLK%1 SET DatumS=?").arg(log, 4, 10, QLatin1Char('0')),
                                    {QStringLiteral("24.12.2023")}),
                  1);
        // A new object, so that the day number must be worked out while the row is read; qso still
        // holds its state from before the update.
        TdbContest neu(art, log, eTreiberSQLite);
        ASSERT_TRUE(neu.FindeCall(QStringLiteral("Q1ABC")));
        EXPECT_EQ(neu.clDatum(), ToDates::DateStringToDate(QStringLiteral("24.12.2023"), QStringLiteral("dd.mm.yyyy")));
        EXPECT_GT(neu.clDatum(), 0);
    }
}

// The sent text of a variable QSO is read trimmed, but an empty report (a
// report field the operator emptied) keeps its three places in front of the
// exchange, as the received text keeps every blank: read without them, the
// exchange would be taken for the report. (The fixed record's fields keep
// every blank.)
TEST_F(ContestTables, AnEmptySentReportKeepsItsPlacesInFrontOfTheExchange)
{
    // Only when the first three places are all blank are they kept: four blanks and U12 become
    // three blanks and U12, and the text of three blanks stays whole. A single blank does not fill
    // the three places and is read as empty. In " 599 001 " the first three places contain digits,
    // so both ends are trimmed.
    const struct {
        const char* geschrieben;
        const char* gelesen;
    } faelle[] = {
        {"   U12", "   U12"},
        {"   U12/JN68 ", "   U12/JN68"},
        {"    U12", "   U12"},
        {"   ", "   "},
        {" ", ""},
        {"599U12", "599U12"},
        {"59 U12/JN68", "59 U12/JN68"},
        {" 599 001 ", "599 001"},
    };
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.geschrieben);
        // Each case gets its own call, because all of them go into log 23 and are looked up by
        // call.
        const QString call = QStringLiteral("Q%1ABC").arg(++n);
        TdbContest qso(eContestQSOVar, 23, eTreiberSQLite);
        qso.Clear();
        qso.setclCALL(call);
        qso.setclRSTs(QString::fromLatin1(f.geschrieben));
        qso.setclRSTr(QStringLiteral("   C12"));
        // Checked here on the edit copy and again after reading from the table, so that both give
        // the operator the same text.
        EXPECT_EQ(qso.clRSTs(), QString::fromLatin1(f.gelesen));
        ASSERT_TRUE(qso.Add(eDBAddStd));
        TdbContest wieder(eContestQSOVar, 23, eTreiberSQLite);
        ASSERT_TRUE(wieder.FindeCall(call));
        EXPECT_EQ(wieder.clRSTs(), QString::fromLatin1(f.gelesen));
        EXPECT_EQ(wieder.clRSTr(), QStringLiteral("   C12"));
    }
}

TEST_F(ContestTables, HeaderNumbersAreNeverReused)
{
    {
        TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
        // The first three headers of a fresh database must get 1, 2 and 3. The steps below delete
        // 3 and count on this start.
        for (int i = 1; i <= 3; ++i) {
            kopf.Clear();
            ASSERT_TRUE(kopf.Add(eDBAddStd));
            ASSERT_EQ(wert(kopf.neuRecContestKopf.Nummer), i);
        }
        ASSERT_TRUE(kopf.FindeNr(3));
        ASSERT_TRUE(kopf.Loesche());
        EXPECT_FALSE(kopf.FindeNr(3));
        kopf.Clear();
        ASSERT_TRUE(kopf.Add(eDBAddStd));
        // Header 3 was the highest and is deleted, so a number taken from the highest one present
        // would give 3 again. The tables of a log are named by its number, so a reused number
        // would lead a new header to the old QSOs.
        EXPECT_EQ(wert(kopf.neuRecContestKopf.Nummer), 4);
        ASSERT_TRUE(kopf.FindeNr(4));
        ASSERT_TRUE(kopf.Loesche());
    }
    // Only headers 1 and 2 are left now. The next number must still be 5, so the last number given
    // has to survive in the database and not just in memory.
    schliesseDatenbanken();
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    kopf.Clear();
    ASSERT_TRUE(kopf.Add(eDBAddStd));
    EXPECT_EQ(wert(kopf.neuRecContestKopf.Nummer), 5);
}

TEST_F(ContestTables, QSOTablesOpenOnlyForValidLogNumbers)
{
    // Valid numbers run from 1 to 9999, the range that fits the four places of a table name. The
    // values -12 and 10012 contain the digits of log 12 and must not end up in its table.
    for (int nr : {0, -12, 10000, 10012}) {
        SCOPED_TRACE(nr);
        // Empties the list so that the check at the end of the loop sees the messages of this
        // number only.
        meldungen.texte.clear();
        TdbContest qso(eContestQSOVar, nr, eTreiberSQLite);
        EXPECT_EQ(qso.getDB(), nullptr);
        // The edit copy can be cleared and filled without a table behind it; only the calls that
        // need the database return false.
        qso.Clear();
        qso.setclCALL(QStringLiteral("Q1ABC"));
        EXPECT_FALSE(qso.Add(eDBAddStd));
        EXPECT_FALSE(qso.FindeCall(QStringLiteral("Q1ABC")));
        EXPECT_FALSE(meldungen.texte.isEmpty());
    }
    EXPECT_EQ(ToDatContest::TabellenName(eContestQSO, 12), QStringLiteral("XVLK0012"));
    EXPECT_EQ(ToDatContest::TabellenName(eContestQSO99, 9999), QStringLiteral("OSMK9999"));
    // The variable QSOs have no file name of their own to give, while the header supplement has a
    // fixed one.
    EXPECT_TRUE(oDatContest->GetDatName(eContestQSOVar).isEmpty());
    EXPECT_EQ(oDatContest->GetDatName(eContestKopfZus), QStringLiteral("XVKZ"));

    // The temporary table is the exception to the number range: 0 is accepted and the name carries
    // no number.
    EXPECT_EQ(ToDatContest::TabellenName(eContestQSOTemp, 0), QStringLiteral("XVLKTEMP"));

    // Open stops at the first kind that fails.
    TdbTreiber* lokal = nullptr;
    // Number 0 is not valid for QSO tables, so the first kind fails and no SQLite driver may be
    // left behind in lokal.
    EXPECT_FALSE(oDatContest->Open(contestSet(eContestQSO) | contestSet(eContestQSO99), 0, lokal, eTreiberSQLite));
    EXPECT_TRUE(lokal == nullptr || lokal->SqLiteTreiber == nullptr);
    // An empty set has nothing to open and counts as a success.
    EXPECT_TRUE(oDatContest->Open(0, 12, lokal, eTreiberSQLite));
    ASSERT_TRUE(oDatContest->Open(contestSet(eContestQSO), 12, lokal, eTreiberSQLite));
    ASSERT_NE(lokal, nullptr);
    EXPECT_NE(oDatContest->GetDB(eContestQSO, eTreiberSQLite, lokal), nullptr);
    // The table was opened with the SQLite driver only, so asking for the other driver gives null.
    EXPECT_EQ(oDatContest->GetDB(eContestQSO, eTreiberIsam, lokal), nullptr);
    // Closing takes the table away from lokal but does not free the object itself. The caller owns
    // it and deletes it below.
    oDatContest->Close(contestSet(eContestQSO), false, lokal, eTreiberSQLite);
    EXPECT_EQ(oDatContest->GetDB(eContestQSO, eTreiberSQLite, lokal), nullptr);
    delete lokal;
    // Open has created the missing table, and Close has left it in the database.
    const QVariant n = contestDb()->scalar(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='XVLK0012'"));
    EXPECT_EQ(n.toInt(), 1);
}

TEST_F(ContestTables, NumberLetterAndFlagGettersReadTheTextTheEntryGives)
{
    // The getters look at the entry's bytes; they must read what the text
    // of the entry gives: digits as their value (0 past 32 bits), anything
    // else by the number rules, the first character, and "1" alone as set.
    TdbContest qso(eContestQSOVar, 4, eTreiberSQLite);
    // The longer digit strings lie at and above the 32-bit limit: 2147483647 is read as it is,
    // 2147483648 gives 0. The bytes from 0x80 up test the way through code page 1252; 0xB9 is the
    // superscript one, which must not pass for the digit 1.
    const QByteArray werte[] = {
        "", " ", "0042", " 17 ", "2147483647", "2147483648", "99999999999999999999", "12a", "-5", "+7", " 1 ",
        "1", "11", "1 1", "\xb9", "\x81", "\x80x", " \xe4", "x", "\x9f", " 0 ",
    };
    for (const QByteArray& w : werte) {
        // The second run leaves the block empty, to show what the getters answer when the tag is
        // missing.
        for (const bool eintrag : {true, false}) {
            SCOPED_TRACE(testing::Message() << "value '" << w.toStdString() << "' entry " << eintrag);
            qso.Clear();
            TContLogVar r{};
            int p = 0;
            if (eintrag) {
                for (const std::uint8_t t : {tagDatum, tagBandcode, tagDXCCfest, tagNummer, tagDistrict}) {
                    // An entry is one length byte, one tag byte and the text, and the length
                    // counts all of them. "0042" gives the length 6, and the next entry begins six
                    // bytes further on.
                    r.clDaten[p] = std::uint8_t(w.size() + 2);
                    r.clDaten[p + 1] = t;
                    std::memcpy(r.clDaten + p + 2, w.constData(), size_t(w.size()));
                    p += int(w.size()) + 2;
                }
            }
            // The number of bytes in use. Entries behind it would not be seen.
            r.CLLaenge = p;
            // The finished record is put in directly, past the setters, which would bring the
            // values into their own form first.
            qso.neuRecContestQSOVar = r;

            auto text = [&r](std::uint8_t t) { return ToDatContest::GetContLogVarFeld(t, r, true); };
            // The expected number, worked out the slow way from the text. An empty text has no
            // character that is not a digit and so gives 0.
            auto zahl = [](const QString& t) -> std::int32_t {
                bool ziffern = true;
                std::uint64_t v = 0;
                for (const QChar c : t) {
                    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                        ziffern = false;
                        break;
                    }
                    // Capped at 2 to the power of 40, so twenty nines cannot wrap the 64-bit value
                    // round to something small. The cap is far above the 32-bit limit, so a capped
                    // value still ends as 0.
                    v = std::min<std::uint64_t>(v * 10 + std::uint64_t(c.unicode() - u'0'), 1ULL << 40);
                }
                if (ziffern)
                    return v > 0x7FFFFFFFULL ? 0 : std::int32_t(v);
                // Texts with a sign or letters go through the program's own number reading, or
                // through Qt's when oStrings has not been set up.
                return oStrings ? oStrings->StrToInt_(t) : t.toInt();
            };
            auto zeichen = [](const QString& t) { return t.isEmpty() ? char(0) : cp1252FromChar(t[0]); };
            EXPECT_EQ(qso.clDatum(), zahl(text(tagDatum)));
            EXPECT_EQ(qso.clNummer(), zahl(text(tagNummer)));
            EXPECT_EQ(qso.clBandcode(), zeichen(text(tagBandcode)));
            EXPECT_EQ(qso.clDistrikt(), zeichen(text(tagDistrict)));
            // The text is compared after trimming: " 1 " counts as set, while "11" and "1 1" do
            // not.
            EXPECT_EQ(qso.clDXCCfest(), text(tagDXCCfest) == QLatin1String("1"));
        }
    }
}

TEST_F(ContestTables, QSOThatCannotHoldAFieldIsNotStored)
{
    TdbContest qso(eContestQSOVar, 3, eTreiberSQLite);
    qso.Clear();
    ASSERT_TRUE(qso.setclCALL(QStringLiteral("Q1ABC")));
    // Seven long texts fill the block to 7 * 255 + 7 = 1,792 bytes.
    for (std::uint8_t t : {tagName, tagQTH, tagRSTs, tagRSTr, tagCMulti, tagcmulti2, tagCall2})
        ASSERT_TRUE(ToDatContest::SetContLogVarFeld(t, QString(253, QLatin1Char('x')), qso.neuRecContestQSOVar, true));
    // Takes 202 bytes with its length and tag, which brings the block to 1,994. The locator below
    // needs 8 more, and 2,002 bytes do not fit.
    ASSERT_TRUE(qso.setclDXCC(QString(200, QLatin1Char('d'))));
    // No room for the locator: the setter says so and the save refuses.
    EXPECT_FALSE(qso.setclLOC(QStringLiteral("JO40OA")));
    // The tag of the dropped field is remembered in the object. This list is what makes the add
    // refuse, although the rest of the record is in order.
    EXPECT_EQ(qso.verworfeneFelder(), std::vector<int>{tagLOC});
    EXPECT_FALSE(qso.Add(eDBAddStd));
    // The refused add must not leave a row behind.
    EXPECT_EQ(qso.ZaehleKeys(), 0);

    // Making room and writing the field again lets it be stored.
    ASSERT_TRUE(qso.setclDXCC(QStringLiteral("DL")));
    // Writing the same field again with success takes it off the list. Making room alone would not
    // bring the lost locator back.
    ASSERT_TRUE(qso.setclLOC(QStringLiteral("JO40OA")));
    EXPECT_FALSE(qso.hatVerworfeneFelder());
    ASSERT_TRUE(qso.Add(eDBAddStd));

    // The same for a change of a stored QSO.
    // (The stored QSO carries its number now: an entry of 12 bytes.)
    ASSERT_TRUE(qso.setclDXCC(QString(184, QLatin1Char('d'))));
    EXPECT_FALSE(qso.setclQSLr('J'));
    EXPECT_FALSE(qso.Change(eDBChangeStd));
    // Loads the stored record again over the edit copy, so the checks below show that the refused
    // change has not touched the table.
    ASSERT_TRUE(qso.FindeCall(QStringLiteral("Q1ABC")));
    EXPECT_EQ(qso.clDXCC(), QStringLiteral("DL"));
    EXPECT_EQ(qso.clLOC(), QStringLiteral("JO40OA"));
}

// The columns a variable QSO maps to, set by position and without texts for
// the numbers, are the text forms of its entries: trimmed entries, their
// numbers as the program reads numbers, first characters, the date and
// time texts. A run of records over one column list leaves nothing of the
// record before; entries past a damaged one are not seen.
TEST_F(ContestTables, VariableQSOColumnsAreTheTextFormsOfItsEntries)
{
    ASSERT_NE(oStrings, nullptr);
    // The temporary kind opens with number 0 and is needed here only for its driver and column
    // list; no QSO is stored in this test.
    TdbContest var(eContestQSOVarTemp, 0, eTreiberSQLite);
    ASSERT_NE(var.getDB(), nullptr);
    TSqLiteDriver& drv = *var.getDB()->SqLiteTreiber;
    TSqliteFelder& felder = drv.Felder;
    // Appends one raw entry at the end of the used bytes and moves the length on. The text may
    // have at most 253 bytes, since the length byte counts two more, and the caller has to see
    // that the block has room.
    auto eintrag = [](TContLogVar& r, std::uint8_t tag, const QByteArray& bytes) {
        const int used = wert(r.CLLaenge);
        r.clDaten[used] = std::uint8_t(bytes.size() + 2);
        r.clDaten[used + 1] = tag;
        std::memcpy(r.clDaten + used + 2, bytes.constData(), size_t(bytes.size()));
        r.CLLaenge = used + 2 + int(bytes.size());
    };
    // Unusual but readable entries: outer blanks, an empty and a blank text, code page characters,
    // a hexadecimal number, one past 32 bits and one with a letter. There is no district entry, so
    // the SD column has to fall back to the special DOK letter.
    TContLogVar rand{};
    eintrag(rand, tagCALL, "  DL1ABC ");
    eintrag(rand, tagLOC, "");
    eintrag(rand, tagDXCC, "   ");
    eintrag(rand, tagMode, "\x80\x9F\xE9 x");
    eintrag(rand, tagDatum, "0154001");
    eintrag(rand, tagZeit, " 4500 ");
    eintrag(rand, tagNummer, "$FF");
    eintrag(rand, tagwagBandNrIntern_alt, "-5");
    eintrag(rand, tagNrAufBand, "1234567890");
    eintrag(rand, taglfdNummer, "99999999999");
    eintrag(rand, tagNrAufMode, "12a");
    eintrag(rand, tagBandcode, "  e");
    eintrag(rand, tagSDOK, "X");
    eintrag(rand, tagselektiert, "1");
    eintrag(rand, tagDOK, "A01");
    eintrag(rand, tagRSTr, " 599 ");
    eintrag(rand, tagCALL, "SPAETER"); // the first entry of a tag counts
    // Numbers at the limits of the reading rules: the largest 32-bit value, one above it, many
    // leading zeros, a plus sign, a hexadecimal prefix and a decimal comma.
    TContLogVar grenzen{};
    eintrag(grenzen, tagDatum, "2147483647");
    eintrag(grenzen, tagZeit, "2147483648");
    eintrag(grenzen, tagNummer, "000000000000000012");
    eintrag(grenzen, tagwagBandNrIntern_alt, "+5");
    eintrag(grenzen, tagNrAufBand, "0x1F");
    eintrag(grenzen, taglfdNummer, "1,5");
    eintrag(grenzen, tagNrAufMode, " 7");
    TContLogVar leer{};
    TContLogVar beschaedigt{};
    eintrag(beschaedigt, tagCALL, "OK1AB");
    eintrag(beschaedigt, tagDistrict, "B");
    eintrag(beschaedigt, tagSDOK, "X");
    // An entry has at least two bytes, length and tag, so a length of 1 ends the search. The mode
    // entry added behind it is inside the used length but must not be found.
    beschaedigt.clDaten[wert(beschaedigt.CLLaenge)] = 1; // an entry too short to have a tag
    beschaedigt.CLLaenge = wert(beschaedigt.CLLaenge) + 1;
    eintrag(beschaedigt, tagMode, "CW");

    auto text = [](const TContLogVar& r, std::uint8_t t) { return ToDatContest::GetContLogVarFeld(t, r, true); };
    auto zahl = [&](const TContLogVar& r, std::uint8_t t) { return QString::number(oStrings->StrToInt_(text(r, t))); };
    auto zeichen = [&](const TContLogVar& r, std::uint8_t t) { return text(r, t).left(1); };
    // The empty record follows the full one, so a column that was not reset would still show the
    // old value. The full one comes again at the end, after the damaged one.
    for (const TContLogVar* r : {&rand, &leer, &grenzen, &beschaedigt, &rand}) {
        TContLogVar rec = *r;
        // With false the record is written into the columns; the reading test below passes true
        // for the other direction.
        ToDatContest::ContLogVarFelderZuordnen(reinterpret_cast<char*>(&rec), felder, false, drv);
        const int datum = oStrings->StrToInt_(text(rec, tagDatum));
        const int zeit = oStrings->StrToInt_(text(rec, tagZeit));
        QString sd = zeichen(rec, tagDistrict);
        if (sd.isEmpty() && !text(rec, tagSDOK).isEmpty())
            sd = zeichen(rec, tagSDOK);
        // The expected values come from the text form of each entry. DOK2 is null because a
        // variable record keeps the whole DOK in one entry, and RecSize is the head of the record
        // plus the bytes in use.
        const std::pair<const char*, QString> erwartet[] = {
            {"Datum", QString::number(datum)},
            {"Zeit", QString::number(zeit)},
            {"Nummer", zahl(rec, tagNummer)},
            {"wagBandNrIntern", zahl(rec, tagwagBandNrIntern_alt)},
            {"wagBandNr", zahl(rec, tagNrAufBand)},
            {"wagNummer", zahl(rec, taglfdNummer)},
            {"ModeNr", zahl(rec, tagNrAufMode)},
            {"Call", text(rec, tagCALL)},
            {"Loc", text(rec, tagLOC)},
            {"DXCC", text(rec, tagDXCC)},
            {"Mode", text(rec, tagMode)},
            {"DOK1", text(rec, tagDOK)},
            {"DOK2", QString()},
            {"CMulti", text(rec, tagCMulti)},
            {"Call2", text(rec, tagCall2)},
            {"Prefix", text(rec, tagPrefix)},
            {"WAZ_USStaat", text(rec, tagWAZ_USStaat)},
            {"Bandcode", zeichen(rec, tagBandcode)},
            {"District", zeichen(rec, tagDistrict)},
            {"SDOK", zeichen(rec, tagSDOK)},
            {"sel", text(rec, tagselektiert)},
            {"SD", sd},
            {"DatumS", ToDates::DateToDateString(datum, QStringLiteral("dd.mm.yyyy"))},
            {"ZeitS", ToDates::TimeToTimeString(zeit, QStringLiteral("hh:mm"))},
            {"RSTr", text(rec, tagRSTr)},
            {"RSTs", text(rec, tagRSTs)},
            {"DOK", text(rec, tagDOK)},
            {"RecSize", QString::number(kContLogVarKopf + wert(rec.CLLaenge))},
        };
        for (const auto& [spalte, soll] : erwartet) {
            // Null and empty texts look alike once turned into std::string, so the null state is
            // compared on its own below.
            const QString ist = felder.getWert(QString::fromLatin1(spalte));
            EXPECT_EQ(ist.toStdString(), soll.toStdString()) << spalte;
            EXPECT_EQ(ist.isNull(), soll.isNull()) << spalte << ": null and empty texts stay apart";
        }
    }
    // A few of the forms spelt out, so the text forms above are the ones meant.
    TContLogVar rec = rand;
    ToDatContest::ContLogVarFelderZuordnen(reinterpret_cast<char*>(&rec), felder, false, drv);
    EXPECT_EQ(felder.getWert(QStringLiteral("Call")), QStringLiteral("DL1ABC"));
    EXPECT_EQ(felder.getWert(QStringLiteral("Mode")), QStringLiteral("\u20AC\u0178\u00E9 x"));
    EXPECT_EQ(felder.getWert(QStringLiteral("Nummer")), QStringLiteral("255"));
    EXPECT_EQ(felder.getWert(QStringLiteral("wagBandNr")), QStringLiteral("1234567890"));
    // The entry 99999999999 does not fit into 32 bits and is read as 0.
    EXPECT_EQ(felder.getWert(QStringLiteral("wagNummer")), QStringLiteral("0"));
    EXPECT_EQ(felder.getWert(QStringLiteral("Bandcode")), QStringLiteral("e"));
    EXPECT_EQ(felder.getWert(QStringLiteral("SD")), QStringLiteral("X"));
    // An entry with no bytes gives a null text, while one made of blanks only is trimmed to an
    // empty text that is not null, as the next two checks show.
    EXPECT_TRUE(felder.getWert(QStringLiteral("Loc")).isNull());
    EXPECT_TRUE(felder.getWert(QStringLiteral("DXCC")).isEmpty());
    EXPECT_FALSE(felder.getWert(QStringLiteral("DXCC")).isNull());

    // Reading a row: the number column goes into the number entry, in its
    // ten-place form, unless the entry holds that form already (the record
    // is then left exactly as it is).
    struct Lesen {
        const char* name;
        QString spalte;
        QByteArray entry; // null: no entry
        bool unveraendert;
    };
    // The ten-place form drops the sign: column -5 turns the entry "-5" into "0000000005", and an
    // entry that is already in that form stays. The case with a blank in front has the right value
    // and length but not the right form, so it is rewritten.
    const Lesen lesen[] = {
        {"same form", QStringLiteral("12"), "0000000012", true},
        {"blank in front", QStringLiteral("12"), " 000000012", false},
        {"other number", QStringLiteral("13"), "0000000012", false},
        {"no entry", QStringLiteral("12"), QByteArray(), false},
        {"zero", QStringLiteral("0"), "0000000000", true},
        {"negative column", QStringLiteral("-5"), "-5", false},
        {"negative column, entry in its form", QStringLiteral("-5"), "0000000005", true},
        {"largest", QStringLiteral("2147483647"), "2147483647", true},
    };
    for (const auto& l : lesen) {
        SCOPED_TRACE(l.name);
        TContLogVar r{};
        eintrag(r, tagCALL, "DL1ABC");
        if (!l.entry.isNull())
            eintrag(r, tagNummer, l.entry);
        felder.SetWert(QStringLiteral("Nummer"), l.spalte);
        // Emptied because a stored date text fills a missing day number on reading. A date left
        // over from the columns above would add an entry and spoil the byte comparison.
        felder.SetWert(QStringLiteral("DatumS"), QString());
        // The copy is taken after the columns are set and before reading, so the byte comparison
        // below covers nothing but what the reading changed.
        const TContLogVar vorher = r;
        ToDatContest::ContLogVarFelderZuordnen(reinterpret_cast<char*>(&r), felder, true, drv);
        const int nr = oStrings->StrToInt_(l.spalte);
        // Read without trimming, so that a blank left in front of the number would be noticed.
        EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagNummer, r, false), oStrings->NullStr(nr, 10));
        EXPECT_EQ(std::memcmp(&r, &vorher, sizeof r) == 0, l.unveraendert);
        // The call entry stands before the number entry and must come through unharmed when that
        // one is replaced or added.
        EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagCALL, r, false), QStringLiteral("DL1ABC"));
    }
}

TEST_F(ContestTables, AccessorEdgeCases)
{
    TdbContest var(eContestQSOVarTemp, 0, eTreiberSQLite);
    ASSERT_NE(var.getDB(), nullptr);
    var.Clear();
    var.setclNummer(12);
    EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagNummer, var.neuRecContestQSOVar, true), QStringLiteral("0000000012"));
    EXPECT_EQ(var.clNummer(), 12);
    // A serial that does not fit its width keeps all its digits.
    var.setclNrAufBand(123456);
    EXPECT_EQ(var.clNrAufBand(), 123456);
    var.setclNrAufBand(12);
    // This serial is padded to five places, so 12 is stored as 00012. The six digits of 123456
    // above go past that width and are kept.
    EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagNrAufBand, var.neuRecContestQSOVar, true), QStringLiteral("00012"));
    var.setclistdoppelt(true);
    // Setting the flag to false removes the entry instead of storing a text for it; an empty band
    // code below does the same.
    var.setclistdoppelt(false);
    EXPECT_TRUE(ToDatContest::GetContLogVarFeld(tagistdoppelt, var.neuRecContestQSOVar, false).isEmpty());
    EXPECT_FALSE(var.clistdoppelt());
    var.setclBandcode('e');
    var.setclBandcode(0);
    EXPECT_TRUE(ToDatContest::GetContLogVarFeld(tagBandcode, var.neuRecContestQSOVar, false).isEmpty());
    view.nachkomma = 2;
    var.setclfreq(144.30049);
    // The decimals are cut to the number set in view, and the text uses a comma.
    EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagfreq, var.neuRecContestQSOVar, true), QStringLiteral("144,30"));

    // The frequency written again: its text follows the value's bits and
    // the decimals of the settings each time, also after a clear.
    auto freqText = [&] { return ToDatContest::GetContLogVarFeld(tagfreq, var.neuRecContestQSOVar, true); };
    view.nachkomma = 3;
    // The same value as before with another setting: a text kept from the last call would still
    // have two decimals.
    var.setclfreq(144.30049);
    EXPECT_EQ(freqText(), QStringLiteral("144,300"));
    view.nachkomma = 2;
    var.setclfreq(7.025);
    var.setclfreq(7.025);
    EXPECT_EQ(freqText(), QStringLiteral("7,02"));
    var.setclfreq(144.30049);
    EXPECT_EQ(freqText(), QStringLiteral("144,30"));
    var.Clear();
    // Clear has removed the entry, so the text must be written again even though value and
    // decimals are the same as before it.
    var.setclfreq(144.30049);
    EXPECT_EQ(freqText(), QStringLiteral("144,30"));
    // Minus zero and zero compare as equal but differ in their bits. Each text is noted once and
    // must come out the same after another value was written in between.
    var.setclfreq(-0.0);
    const QString minusNull = freqText();
    var.setclfreq(0.0);
    const QString null = freqText();
    var.setclfreq(7.025);
    var.setclfreq(-0.0);
    EXPECT_EQ(freqText(), minusNull);
    var.setclfreq(0.0);
    EXPECT_EQ(freqText(), null);

    // The decimals are cut from the full text of the number, as the text
    // before its comma and the first decimals of the rest put together.
    auto gekuerzt = [&](double d, int stellen) {
        QString t = oStrings->Double2Str(d);
        const qsizetype komma = t.indexOf(u',');
        // With 0 decimals the full text stays. A negative count passes the size check each time
        // and truncate then empties the rest, so only the comma remains: 144.30049 with -1 gives
        // "144,".
        if (komma >= 0 && stellen != 0) {
            QString nach = t.mid(komma + 1);
            if (nach.size() > stellen) {
                nach.truncate(stellen);
                t = t.left(komma) + u',' + nach;
            }
        }
        return t;
    };
    for (const int stellen : {-1, 0, 1, 3, 7, 9})
        for (const double d : {144.30049, 7.0, -3.5, 0.5, 1e-9, 10489.5405}) {
            view.nachkomma = stellen;
            var.setclfreq(d);
            EXPECT_EQ(freqText(), gekuerzt(d, stellen)) << d << " " << stellen;
        }
    view.nachkomma = 2;
    var.setclfreq(144.30049);
    EXPECT_EQ(freqText(), QStringLiteral("144,30"));
    view.nachkomma = -1;
    var.setclfreq(144.30049);
    EXPECT_EQ(freqText(), QStringLiteral("144,"));

    // District letter: #1 keeps it, #0 clears it, a letter sets it.
    TdbContest fix(eContestQSOTemp, 0, eTreiberSQLite);
    fix.Clear();
    fix.setclDistrikt('C');
    fix.setclDOK(QStringLiteral("A01"), '\x01');
    EXPECT_EQ(fix.clDistrikt(), 'C');
    fix.setclDOK(QStringLiteral("A01"), 'B');
    EXPECT_EQ(fix.clDistrikt(), 'B');
    fix.setclDOK(QStringLiteral("A01"), 0);
    EXPECT_EQ(fix.clDistrikt(), 0);
    // With no semicolon in the field the whole text is the name, and setting the QTH adds the
    // separator. When one is there already, only the part behind it is replaced.
    fix.neuRecContestQSO.NameQTH = QStringLiteral("Hans");
    fix.setclQTH(QStringLiteral("Bonn"));
    EXPECT_EQ(fix.neuRecContestQSO.NameQTH.str(), QStringLiteral("Hans;Bonn"));
    EXPECT_EQ(fix.clName(), QStringLiteral("Hans"));
    fix.neuRecContestQSO.NameQTH = QStringLiteral("Hans;Berlin");
    fix.setclQTH(QStringLiteral("Bonn"));
    EXPECT_EQ(fix.neuRecContestQSO.NameQTH.str(), QStringLiteral("Hans;Bonn"));
    // The same correction as in the variable record: the digit zero in second place becomes the
    // letter O.
    fix.setclLOC(QStringLiteral("J040OA"));
    EXPECT_EQ(fix.clLOC(), QStringLiteral("JO40OA"));

    // Old-format records: DOK split, QSL mark read only.
    TdbContest alt(eContestQSO99, 5, eTreiberSQLite);
    alt.Clear();
    alt.setclDOK(QStringLiteral("A01B0012"), '\x01');
    EXPECT_EQ(alt.neuRecContestQSO99.DOK1.str(), QStringLiteral("A01B00"));
    EXPECT_EQ(alt.neuRecContestQSO99.DOK2.str(), QStringLiteral("12"));
    EXPECT_EQ(alt.clDOK(), QStringLiteral("A01B0012"));
    alt.neuRecContestQSO99.QSLr = 'J';
    // Ignored for this kind, so the mark J put into the record directly is still there afterwards.
    alt.setclQSLr('N');
    EXPECT_EQ(alt.clQSLr(), 'J');

    // A kind without QSO fields answers the empty value.
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    // A header record has no call, so the setter has nothing to write to and the getter returns an
    // empty text.
    kopf.setclCALL(QStringLiteral("Q1ABC"));
    EXPECT_TRUE(kopf.clCALL().isEmpty());
    TContLog fremd{};
    fremd.Nummer = 77;
    // The object holds a variable QSO, so there is no fixed record to hand out and the caller's
    // record keeps its 77.
    var.getRecQSO__(fremd);
    EXPECT_EQ(fremd.Nummer, 77);
}

TEST_F(ContestTables, DeletingAWholeLogRemovesHeaderSupplementAndQSOsAndNothingElse)
{
    // Two logs, each with a supplement and a QSO.
    auto neuesLog = [](const QString& name, const QString& call) {
        TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
        kopf.Clear();
        kopf.neuRecContestKopf.typ = 'U';
        kopf.neuRecContestKopf.Name = name;
        // EXPECT is used in this lambda because ASSERT returns without a value, which does not
        // compile in a function that returns a pair.
        EXPECT_TRUE(kopf.Add(eDBAddStd));
        const int nr = kopf.neuRecContestKopf.Nummer;
        TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
        zus.Clear();
        zus.neuRecContestKopfZus.Nummer = nr;
        EXPECT_TRUE(zus.Add(eDBAddStd));
        TdbContest qso(kopf.GetQSOTyp(), nr, eTreiberSQLite);
        qso.Clear();
        qso.setclCALL(call);
        EXPECT_TRUE(qso.Add(eDBAddStd));
        // The row reference is what LoescheContestLog takes, the number is what FindeNr and the
        // QSO table need, so both are returned.
        return std::pair<qint64, int>(kopf.getWorkRefNr(), nr);
    };
    const auto [refWeg, nrWeg] = neuesLog(QStringLiteral("Weg"), QStringLiteral("DL1AA"));
    const auto [refBleibt, nrBleibt] = neuesLog(QStringLiteral("Bleibt"), QStringLiteral("DL2BB"));

    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
    // A reference of 0 and one that belongs to no header are refused before the real deletion is
    // tried.
    EXPECT_FALSE(LoescheContestLog(kopf, zus, 0));
    EXPECT_FALSE(LoescheContestLog(kopf, zus, refBleibt + 100));
    ASSERT_TRUE(LoescheContestLog(kopf, zus, refWeg));

    // Read back through fresh connections.
    schliesseDatenbanken();
    TdbContest k2(eContestKopf, 0, eTreiberSQLite);
    TdbContest z2(eContestKopfZus, 0, eTreiberSQLite);
    EXPECT_FALSE(k2.FindeNr(nrWeg));
    EXPECT_FALSE(z2.FindeNr(nrWeg));
    // The object can still be opened for the deleted log, but it must find no QSOs.
    EXPECT_EQ(TdbContest(eContestQSOVar, nrWeg, eTreiberSQLite).UsedRecs(), 0);
    EXPECT_TRUE(k2.FindeNr(nrBleibt));
    // The other header is still the same row, not one written anew.
    EXPECT_EQ(k2.getWorkRefNr(), refBleibt);
    EXPECT_TRUE(z2.FindeNr(nrBleibt));
    TdbContest q2(eContestQSOVar, nrBleibt, eTreiberSQLite);
    EXPECT_TRUE(q2.FindeCall(QStringLiteral("DL2BB")));
}

} // namespace
} // namespace melvok::contesttest
