// The call tables on SQLite: definitions and opening, the cursor's read
// and edit copies, field accessors by kind, stored columns, damaged rows.
#include "call_fixture.h"
#include "gepackt.h"

#include "refdata/dbcallbaseproc.h"

#include <cstring>

using namespace melvok;
using namespace melvok::calltest;

// Opens a set of tables in a folder that cannot work, then opens single cursors in a good one, and
// last reads the schema back. The order matters: calls() must still be null when the first half
// ends, and the schema queries need the tables which the second half opened.
TEST_F(CallDbFixture, TablesOpenInOrderAndStopAtTheFirstFailure)
{
    // An update record has no table name, which fits the null driver its cursor reports in
    // FieldsByKind.
    EXPECT_EQ(ToDatCall::GetDatName(eCallHGUpd), "");
    EXPECT_EQ(ToDatCall::GetDatName(eCallCBNotiz), "XVCNOTE");

    // The background data's folder cannot hold a database: the callbook
    // after it is not tried.
    setups.dirs[DirDaten] = dir.path() + QStringLiteral("/fehlt/nicht/da/");
    // Starts as null because the delete below runs whether or not Open stored a driver here;
    // deleting a null pointer does nothing.
    TdbTreiber* lokal = nullptr;
    EXPECT_FALSE(oDatCall->Open(callSet(eCallHG) | callSet(eCallCB), lokal, nullptr, eTreiberSQLite));
    EXPECT_EQ(calls(), nullptr) << "XV6CBUCH was opened after XV6CALL failed";
    delete lokal;

    // The background data now shares the logbook's folder, which can hold a database. This must
    // come before the cursors are built, since they open their tables on construction.
    setups.dirs[DirDaten] = setups.dirs[DirLogbuch];
    {
        // The inner block ends the lifetime of the three cursors, and of their drivers, before the
        // schema is queried through the fixture's own connections.
        TdbCall hg(eCallHG, eTreiberSQLite, eDBFlushNein);
        TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
        TdbCall notiz(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
        ASSERT_TRUE(hg.mitopendb && cb.mitopendb && notiz.mitopendb);
        // Every SQLite cursor has its own driver.
        EXPECT_EQ(hg.getDB(), hg.TreiberLocal);
        EXPECT_NE(hg.getDB(), cb.getDB());
        // With a matching driver type GetDB hands back the local driver it was given, even for a
        // kind without a table. When the ISAM type is asked for, the same SQLite driver is not
        // accepted and the result is null.
        EXPECT_EQ(oDatCall->GetDB(eCallHGUpd, eTreiberSQLite, hg.TreiberLocal), hg.TreiberLocal);
        EXPECT_EQ(oDatCall->GetDB(eCallHG, eTreiberIsam, hg.TreiberLocal), nullptr);
    }
    // The stored layout: the record in "Rec" with its length in "RecSize".
    const QString sql = daten()->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='XV6CALL'")).toString();
    // sqlite_master keeps the text of the CREATE TABLE statement, so a search for the column name
    // is enough. Streaming the text shows the real statement when a column is absent.
    EXPECT_TRUE(sql.contains(QStringLiteral("CD_GebDatum"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("RecSize"))) << sql.toStdString();
    const QString cbsql = calls()->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='XV6CBUCH'")).toString();
    EXPECT_TRUE(cbsql.contains(QStringLiteral("CB_NAME"))) << cbsql.toStdString();
}

// Follows one record through its two copies: setters fill neuRecHG, Add writes it and carries it
// over to iRecHG, and Clear empties what the getters see. The checks between the steps depend on
// this order, because after Add both copies hold the same name.
TEST_F(CallDbFixture, EditCopyReadCopyAndStoredColumns)
{
    TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
    t.SetCall(QStringLiteral("q1abc"));
    EXPECT_EQ(t.Call(), "Q1ABC");
    ASSERT_TRUE(t.SetName(QStringLiteral("Otto")));
    EXPECT_EQ(t.Name(), "Otto") << "the getter reads the edit copy before any write";
    // Tag 5 is the name in the background data. Reading iRecHG directly goes round the getter,
    // which would answer from the edit copy.
    EXPECT_EQ(GetCallDatFeld(5, t.iRecHG), "") << "the read copy is untouched";
    t.SetDOK(QStringLiteral("P56"));
    t.SetDIG(QStringLiteral("1234"));
    t.SetM7(QStringLiteral("sieben"));
    // The column made from this date is a search key of two digits for the day and two for the
    // month, so "4.12." has to arrive there as "0412".
    t.SetGebDatum(QStringLiteral("4.12."));
    t.SetQTH(QStringLiteral("Hamburg"));
    ASSERT_TRUE(t.Add(eDBAddStd));
    EXPECT_EQ(GetCallDatFeld(5, t.iRecHG), "Otto") << "a write makes the edit copy the read copy";

    QVector<SqlZeile> z;
    ASSERT_TRUE(daten()->rows(QStringLiteral("SELECT Call, CD_DOK, CD_DIG, CD_M7, CD_GebDatum, RecSize, length(Rec) "
                                             "FROM XV6CALL"), {}, z));
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0][0].toString(), "Q1ABC");
    EXPECT_EQ(z[0][1].toString(), "P56");
    EXPECT_EQ(z[0][2].toString(), "1234");
    EXPECT_EQ(z[0][3].toString(), "sieben");
    EXPECT_EQ(z[0][4].toString(), "0412");
    // The stored size is the fixed head plus the used bytes of the entry block. An entry costs its
    // text plus two bytes, so "Otto" adds 6 and "P56" adds 5.
    EXPECT_EQ(z[0][5].toInt(), kCallKopfGroesse + t.iRecHG.CDLaenge);
    EXPECT_EQ(z[0][6].toInt(), z[0][5].toInt()) << "only the used part of the record is stored";

    t.Clear();
    // Walks the field enumeration by number, which needs its values to run from 0 without gaps up
    // to eCFAnzahl. A field added before that end value is covered without a change here.
    for (int f = 0; f < eCFAnzahl; ++f)
        EXPECT_EQ(t.Feld(enumCallFeld(f)), "") << "field " << f << " after Clear";
    EXPECT_EQ(t.Call(), "");
}

// Every stored column of a new row, in both tables with tagged columns,
// carries its field's text from the record written (the call, each tagged
// field, the stored length).
TEST_F(CallDbFixture, EachTaggedColumnStoresItsField)
{
    // Pairs a column with the tag whose text it must carry. The tag is the number stored in the
    // record's entry, not the position of the column.
    struct Spalte {
        const char* name;
        std::uint8_t tag;
    };
    // The two tables number their fields differently: CB_MF is tag 5 but CD_MF is tag 6, and M7 is
    // 32 here but 22 below. A tag taken from the wrong list would therefore reach a different
    // field.
    const Spalte cbSpalten[] = {{"CB_DIG", 1},  {"CB_AGCW", 2}, {"CB_EXCALL", 3}, {"CB_NAME", 4}, {"CB_MF", 5},
                                {"CB_DOK", 6},  {"CB_LDK", 14}, {"CB_M1", 8},     {"CB_M2", 9},   {"CB_M3", 10},
                                {"CB_M4", 11},  {"CB_M5", 12},  {"CB_M6", 13},    {"CB_M7", 32},  {"CB_M8", 33},
                                {"CB_M9", 34},  {"CB_M10", 35}};
    const Spalte hgSpalten[] = {{"CD_DIG", 1},  {"CD_AGCW", 2}, {"CD_EXCALL", 3}, {"CD_Kennung", 4}, {"CD_MF", 6},
                                {"CD_DOK", 7},  {"CD_LDK", 21}, {"CD_M1", 15},    {"CD_M2", 16},     {"CD_M3", 17},
                                {"CD_M4", 18},  {"CD_M5", 19},  {"CD_M6", 20},    {"CD_M7", 22},     {"CD_M8", 23},
                                {"CD_M9", 24},  {"CD_M10", 25}};
    // Each column's value differs from every other's; two rows, so a value
    // left over from the row before would show.
    auto wertFuer = [](int zeile, const Spalte& sp) {
        // Takes up to four letters after the "CB_" or "CD_" prefix and adds row times 100 plus the
        // tag. CB_EXCALL in row 2 gives "EXCA203". Tags stay below 100, so the last three digits
        // tell both row and tag.
        return QStringLiteral("%1%2").arg(QLatin1String(sp.name).mid(3, 4)).arg(zeile * 100 + sp.tag);
    };
    // Serves both tables by taking the field reader as a callable. An ASSERT that fails in here
    // leaves just this lambda, not the test, so the caller goes on to the next table or row.
    auto pruefe = [&](SqlDb* db, const char* tabelle, const char* callSpalte, const QString& call, int laenge,
                      const auto& spalten, auto feld) {
        QStringList namen;
        for (const auto& sp : spalten)
            namen << QString::fromLatin1(sp.name);
        QVector<SqlZeile> z;
        // The table and column names are placed in the text because SQL cannot bind identifiers;
        // the call itself is bound to the question mark.
        ASSERT_TRUE(db->rows(QStringLiteral("SELECT %1, RecSize, length(Rec), %2 FROM %3 WHERE %1=?")
                                 .arg(QLatin1String(callSpalte), namen.join(QLatin1Char(',')), QLatin1String(tabelle)),
                             {call}, z));
        ASSERT_EQ(z.size(), 1) << call.toStdString();
        EXPECT_EQ(z[0][1].toInt(), laenge);
        EXPECT_EQ(z[0][2].toInt(), laenge);
        // The first three results are the call, RecSize and the length of Rec, so the tagged
        // columns start at index 3, in the order in which namen was filled.
        int c = 3;
        for (const auto& sp : spalten) {
            // Without this check a column and a field that were both empty would count as a match.
            EXPECT_FALSE(feld(sp.tag).isEmpty()) << tabelle << "." << sp.name;
            EXPECT_EQ(z[0][c++].toString().toStdString(), feld(sp.tag).toStdString()) << tabelle << "." << sp.name;
        }
    };
    TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
    TdbCall hg(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(cb.mitopendb && hg.mitopendb);
    for (int zeile = 1; zeile <= 2; ++zeile) {
        SCOPED_TRACE(zeile);
        const QString call = QStringLiteral("DL%1ABC").arg(zeile);
        // Emptying the edit copy first keeps the fields of row 1 out of row 2, so whatever appears
        // in the second row was set for it.
        cb.Clear();
        cb.SetCall(call);
        for (const auto& sp : cbSpalten)
            ASSERT_TRUE(SetCallbuchFeld(sp.tag, wertFuer(zeile, sp), cb.neuRecCB)) << sp.name;
        ASSERT_TRUE(cb.Add(eDBAddStd));
        // The expected texts and the length come from a copy of the record as Add left it, not
        // from the values passed in. Changes made by the setters, such as trimming, thus do not
        // disturb the comparison.
        const TCallbuch gespeichertCB = cb.neuRecCB;
        pruefe(calls(), "XV6CBUCH", "cbCall", call, kCallKopfGroesse + wert(gespeichertCB.CBLaenge), cbSpalten,
               [&](std::uint8_t tag) { return GetCallbuchFeld(tag, gespeichertCB); });

        hg.Clear();
        hg.SetCall(call);
        for (const auto& sp : hgSpalten)
            ASSERT_TRUE(SetCallDatFeld(sp.tag, wertFuer(zeile, sp), hg.neuRecHG)) << sp.name;
        ASSERT_TRUE(hg.Add(eDBAddStd));
        const CallDat gespeichertHG = hg.neuRecHG;
        pruefe(daten(), "XV6CALL", "Call", call, kCallKopfGroesse + wert(gespeichertHG.CDLaenge), hgSpalten,
               [&](std::uint8_t tag) { return GetCallDatFeld(tag, gespeichertHG); });
    }
}

// Shows which kinds of record carry which fields. A refusal by the setter does not prove that the
// getter refuses too, so in places the entry is put into the record directly and then read through
// the getter.
TEST_F(CallDbFixture, FieldsByKind)
{
    TdbCall upd(eCallHGUpd, eTreiberSQLite, eDBFlushNein);
    EXPECT_EQ(upd.getDB(), nullptr) << "update records have no table";
    // Setters and getters work on the record in memory, so they succeed here although this cursor
    // has no driver.
    EXPECT_TRUE(upd.SetName(QStringLiteral("Upd")));
    EXPECT_EQ(upd.Name(), "Upd");
    EXPECT_FALSE(upd.SetQTH(QStringLiteral("Ort")));
    EXPECT_EQ(upd.QTH(), "");
    SetCallDatFeld(tagHG::QTH, QStringLiteral("Ort"), upd.neuRecHG);
    EXPECT_EQ(upd.QTH(), "") << "update records carry no QTH";

    TdbCallBase hg2(eCallHG2, eTreiberSQLite);
    EXPECT_FALSE(hg2.SetUSStaat(QStringLiteral("TX")));
    // The used length is still 0, so the refused setter left no partial entry in the block.
    EXPECT_EQ(wert(hg2.neuRecHG.CDLaenge), 0);
    SetCallDatFeld(tagHG::USStaat, QStringLiteral("TX"), hg2.neuRecHG);
    EXPECT_EQ(hg2.USStaat(), "TX") << "the previous release's state is read";

    TdbCall hg(eCallHG, eTreiberSQLite, eDBFlushNein);
    // A text without day and month, and the 1600 date with day 00, both read back as empty. Each
    // later call replaces the date from the one before.
    hg.SetGebDatum(QStringLiteral("2000"));
    EXPECT_EQ(hg.GebDatum(), "");
    hg.SetGebDatum(QStringLiteral("00.01.1600"));
    EXPECT_EQ(hg.GebDatum(), "");
    hg.SetGebDatum(QStringLiteral("24.12.1960"));
    EXPECT_EQ(hg.GebDatum(), "24.12.1960");
    // A field that the kind lacks gives false when set and an empty text when read; neither is
    // treated as an error.
    EXPECT_FALSE(hg.SetQSLvia(QStringLiteral("DL1ZZZ"))) << "background data has no QSL route";
    EXPECT_EQ(hg.CallBem(), "");

    TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(cb.SetQSLvia(QStringLiteral("DL1ZZZ")));
    ASSERT_TRUE(cb.SetOp10(QStringLiteral("Op")));
    EXPECT_EQ(GetCallbuchFeld(tagCB::QSLvia, cb.neuRecCB), "DL1ZZZ");
    // Tag 31 is read directly to show where Op10 is stored, independently of its getter.
    EXPECT_EQ(GetCallbuchFeld(31, cb.neuRecCB), "Op");
    EXPECT_FALSE(cb.SetKennung(QStringLiteral("X")));
    EXPECT_FALSE(cb.SetZeitzone(QStringLiteral("+1")));

    // Old fixed records: values cut to their fields.
    TdbCallBase xv2(eCallHGXv2, eTreiberSQLite);
    // The name field holds 20 characters, exactly "Ein sehr langer Name"; the comma and what
    // follows are cut. The Kennung field holds one, so "KX" becomes "K". An overlong value is
    // shortened and not refused.
    xv2.SetName(QStringLiteral("Ein sehr langer Name, der nicht passt"));
    EXPECT_EQ(xv2.Name(), "Ein sehr langer Name");
    xv2.SetKennung(QStringLiteral("KX"));
    EXPECT_EQ(xv2.Kennung(), "K");
    EXPECT_EQ(xv2.Loc(), "");
    TdbCallBase a2000(eCallCBXv2, eTreiberSQLite);
    // Eight of the nine characters fit, which leaves "A01B02C0". The locator below keeps six of
    // its eight in the same way.
    a2000.SetDOK(QStringLiteral("A01B02C03"));
    EXPECT_EQ(a2000.DOK(), "A01B02C0");
    TdbCallBase loc(eCallContLoc, eTreiberSQLite);
    loc.SetLoc(QStringLiteral("JO31AB12"));
    EXPECT_EQ(loc.Loc(), "JO31AB");
    // This kind stores a locator but no call, so SetCall reports failure like any other setter
    // without a field.
    EXPECT_FALSE(loc.SetCall(QStringLiteral("Q1ABC")));
}

// A note is a fixed character field closed by a byte of value 26. The cases are a text that leaves
// room for this mark, one that fills the whole field, and a kind of record that has no note.
TEST_F(CallDbFixture, NotesAndTheirEndMark)
{
    TdbCall n(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
    n.SetCall(QStringLiteral("q1abcdefghij"));
    EXPECT_EQ(n.Call(), "Q1ABCDEFGH") << "a note's call holds 10 characters";

    ASSERT_TRUE(n.SetNotiz(QStringLiteral("kurz")));
    // "kurz" fills positions 0 to 3, so the mark stands at 4.
    EXPECT_EQ(n.neuRecCBNotiz.cnNote[4], 26);
    EXPECT_EQ(n.Notiz(), "kurz");

    // The running alphabet makes a shifted or repeated stretch visible, which a text of one letter
    // would hide. With 300 characters it is longer than the 282 that a note holds.
    QString lang;
    for (int i = 0; i < 300; ++i)
        lang += QChar(u'a' + i % 26);
    ASSERT_TRUE(n.SetNotiz(lang));
    // With all 282 places taken the mark falls into cnAdresse, the next member. The two members
    // must therefore stay adjacent in the record, or the end of a full note is lost.
    EXPECT_EQ(n.neuRecCBNotiz.cnAdresse, 26) << "a note of full length ends in the byte after the note";
    EXPECT_EQ(n.Notiz(), lang.left(282));
    ASSERT_TRUE(n.Add(eDBAddStd));
    // A second cursor has empty copies of its own, so the text it returns must come from the
    // stored row.
    TdbCall m(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(m.FindeCall(QStringLiteral("Q1ABCDEFGH")));
    EXPECT_EQ(m.Notiz(), lang.left(282));

    TdbCall hg(eCallHG, eTreiberSQLite, eDBFlushNein);
    EXPECT_FALSE(hg.SetNotiz(QStringLiteral("x")));
    EXPECT_EQ(hg.Notiz(), "");
}

// Rows hold just the used part of a record, so loading a short one overwrites just the start of
// the read copy. AA1AA uses 202 bytes for its name and BB1BB uses 5 for its DOK; the rest has to
// be zeroed.
TEST_F(CallDbFixture, ReloadZeroesWhatAnEarlierLongerRecordLeft)
{
    TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(neuerEintrag(t, QStringLiteral("AA1AA"), {}, {}, QString(200, QLatin1Char('n'))));
    ASSERT_TRUE(neuerEintrag(t, QStringLiteral("BB1BB"), QStringLiteral("B01")));
    TdbCall r(eCallCB, eTreiberSQLite, eDBFlushNein);
    // The long record must be loaded first, through the same cursor; in the other order there
    // would be nothing left over to find.
    ASSERT_TRUE(r.FindeCall(QStringLiteral("AA1AA")));
    ASSERT_TRUE(r.FindeCall(QStringLiteral("BB1BB")));
    EXPECT_EQ(r.DOK(), "B01");
    EXPECT_EQ(r.Name(), "");
    for (int i = r.iRecCB.CBLaenge; i < kCallDatenGroesse; ++i)
        ASSERT_EQ(r.iRecCB.cbDaten[i], 0) << "byte " << i;
}

TEST_F(CallDbFixture, DamagedStoredRecordsReadAsFarAsSound)
{
    TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(neuerEintrag(t, QStringLiteral("Q9ZZ"), QStringLiteral("X01"), {}, QStringLiteral("Ida")));
    // Raise the stored used length far beyond the block.
    QByteArray rec = daten()->scalar(QStringLiteral("SELECT Rec FROM XV6CALL")).toByteArray();
    ASSERT_GE(rec.size(), kCallKopfGroesse);
    const std::int32_t kaputt = 70000;
    // The used length is a four-byte integer at offset 19 of the stored record. That offset is not
    // a multiple of four, and memcpy has no alignment requirement.
    std::memcpy(rec.data() + 19, &kaputt, 4);
    ASSERT_EQ(daten()->exec(QStringLiteral("UPDATE XV6CALL SET Rec=?"), {rec}), 1);

    // Finding the row still works because the damage is confined to Rec; the Call column used for
    // the search was not changed.
    TdbCall r(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(r.FindeCall(QStringLiteral("Q9ZZ")));
    EXPECT_EQ(r.Name(), "Ida");
    EXPECT_EQ(r.DOK(), "X01");
    // Learning a field mends the length.
    ASSERT_TRUE(r.SetQTH(QStringLiteral("Kiel")));
    ASSERT_TRUE(r.Change(eDBChangeStd));
    // The entries are "X01" with 3+2 bytes, "Ida" with 3+2 and "Kiel" with 4+2, 16 in all. The
    // false 70000 is gone both from the record and from RecSize.
    EXPECT_EQ(r.iRecHG.CDLaenge, 5 + 5 + 6);
    EXPECT_EQ(daten()->scalar(QStringLiteral("SELECT RecSize FROM XV6CALL")).toInt(), kCallKopfGroesse + 16);
}

namespace {

using CallGetter = QString (TdbCallBase::*)() const;
using CallSetter = bool (TdbCallBase::*)(const QString&);

// Where each named accessor reaches its field, kind by kind: a tag of the
// background data (with the kinds that read and write it), a tag of the
// callbook, and the width of the fixed field of the old records (0 none,
// 1 a single character).
enum HgKinds : std::uint8_t { kAlle, kNur12, kNur1 };
// Reading and writing have separate kind sets because they can differ: the state in eCallHG2 can
// be read but not set. A tag of 0 means that the record has no such field.
struct CallAccessorRow {
    const char* name;
    CallGetter get;
    CallSetter set;
    int hgTag;
    HgKinds hgRead, hgWrite;
    int cbTag;
    int a2000Width, xv2Width, locWidth;
};

// Builds the name and both member pointers from one word: ROW(DOK) gives "DOK", &TdbCallBase::DOK
// and &TdbCallBase::SetDOK. A getter and its setter must follow this naming to fit into the table.
#define ROW(N) #N, &TdbCallBase::N, &TdbCallBase::Set##N
// The DOK row reads: tag 7 in the background data for all its kinds, tag 6 in the callbook, then
// 8, 5 and 0 characters in eCallCBXv2, eCallHGXv2 and eCallContLoc. Where the background tag is 0,
// the two kind sets have no effect.
const CallAccessorRow kCallAccessors[] = {
    {ROW(Loc), 10, kAlle, kAlle, 7, 6, 0, 6},
    {ROW(DIG), 1, kAlle, kAlle, 1, 6, 5, 0},
    {ROW(AGCW), 2, kAlle, kAlle, 2, 6, 5, 0},
    {ROW(ExCall), 3, kAlle, kAlle, 3, 10, 9, 0},
    {ROW(Kennung), 4, kAlle, kAlle, 0, 0, 1, 0},
    {ROW(Name), 5, kAlle, kAlle, 4, 20, 20, 0},
    {ROW(MF), 6, kAlle, kAlle, 5, 4, 5, 0},
    {ROW(DOK), 7, kAlle, kAlle, 6, 8, 5, 0},
    {ROW(ExCall2), 8, kAlle, kAlle, 0, 0, 0, 0},
    {ROW(ExCall3), 9, kAlle, kAlle, 0, 0, 0, 0},
    {ROW(GebDatum), 11, kAlle, kAlle, 18, 0, 0, 0},
    {ROW(EMailwww), 12, kAlle, kAlle, 19, 0, 0, 0},
    {ROW(Mitglied), 13, kAlle, kAlle, 20, 0, 0, 0},
    {ROW(GebJahr), 14, kAlle, kAlle, 21, 0, 0, 0},
    {ROW(M1), 15, kAlle, kAlle, 8, 10, 0, 0},
    {ROW(M2), 16, kAlle, kAlle, 9, 10, 0, 0},
    {ROW(M3), 17, kAlle, kAlle, 10, 10, 0, 0},
    {ROW(M4), 18, kAlle, kAlle, 11, 10, 0, 0},
    {ROW(M5), 19, kAlle, kAlle, 12, 10, 0, 0},
    {ROW(M6), 20, kAlle, kAlle, 13, 10, 0, 0},
    {ROW(LDK), 21, kAlle, kAlle, 14, 0, 0, 0},
    {ROW(M7), 22, kAlle, kAlle, 32, 0, 0, 0},
    {ROW(M8), 23, kAlle, kAlle, 33, 0, 0, 0},
    {ROW(M9), 24, kAlle, kAlle, 34, 0, 0, 0},
    {ROW(M10), 25, kAlle, kAlle, 35, 0, 0, 0},
    {ROW(QTH), 26, kNur12, kNur12, 15, 20, 0, 0},
    {ROW(QSLvia), 0, kAlle, kAlle, 16, 10, 0, 0},
    {ROW(CallBem), 0, kAlle, kAlle, 17, 120, 0, 0},
    {ROW(Op1), 0, kAlle, kAlle, 22, 0, 0, 0},
    {ROW(Op2), 0, kAlle, kAlle, 23, 0, 0, 0},
    {ROW(Op3), 0, kAlle, kAlle, 24, 0, 0, 0},
    {ROW(Op4), 0, kAlle, kAlle, 25, 0, 0, 0},
    {ROW(Op5), 0, kAlle, kAlle, 26, 0, 0, 0},
    {ROW(Op6), 0, kAlle, kAlle, 27, 0, 0, 0},
    {ROW(Op7), 0, kAlle, kAlle, 28, 0, 0, 0},
    {ROW(Op8), 0, kAlle, kAlle, 29, 0, 0, 0},
    {ROW(Op9), 0, kAlle, kAlle, 30, 0, 0, 0},
    {ROW(Op10), 0, kAlle, kAlle, 31, 0, 0, 0},
    {ROW(USStaat), 27, kNur12, kNur1, 36, 0, 0, 0},
    {ROW(USCounty), 28, kNur12, kNur1, 37, 0, 0, 0},
    {ROW(Zeitzone), 29, kNur12, kNur1, 0, 0, 0, 0},
    {ROW(IOTA), 0, kAlle, kAlle, 38, 0, 0, 0},
    {ROW(ITU), 0, kAlle, kAlle, 39, 0, 0, 0},
    {ROW(CQ), 0, kAlle, kAlle, 40, 0, 0, 0},
    {ROW(DatenDatum), 0, kAlle, kAlle, 41, 0, 0, 0},
    {ROW(EMail), 0, kAlle, kAlle, 42, 0, 0, 0},
};
#undef ROW

// Meant for the background kinds alone: kAlle returns true without looking at typ, so the caller
// has to rule out the callbook and the old records first.
bool hgServes(enumCall typ, HgKinds k)
{
    return k == kAlle || (k == kNur12 && (typ == eCallHG || typ == eCallHG2)) || (k == kNur1 && typ == eCallHG);
}

} // namespace

// Every named getter and setter against where its field lives in each kind:
// the value lands in the right tagged entry or fixed field (cut to its
// width), and a kind without the field reads empty and refuses the write.
TEST_F(CallDbFixture, EveryNamedAccessorReachesItsFieldInEveryKind)
{
    // 144 characters, more than the widest fixed field of 120, so the cut shows in every field
    // that exists.
    const QString lang = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz0123456789"
                                        "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz0123456789");
    const enumCall kinds[] = {eCallHG, eCallHG2, eCallHGUpd, eCallCB, eCallCB2, eCallCBXv2, eCallHGXv2, eCallContLoc};
    for (const enumCall typ : kinds) {
        TdbCallBase c(typ, eTreiberSQLite);
        for (const CallAccessorRow& r : kCallAccessors) {
            SCOPED_TRACE(testing::Message() << r.name << " on kind " << int(typ));
            // Using the accessor's own name makes the values differ, so a text that landed under
            // another accessor's tag would be noticed.
            const QString wert = QStringLiteral("W-") + QLatin1String(r.name);
            const bool istHG = typ == eCallHG || typ == eCallHG2 || typ == eCallHGUpd;
            const bool istCB = typ == eCallCB || typ == eCallCB2;
            if (istHG) {
                // In eCallHG2 the setter for USStaat refuses and tag 27 stays empty; after the
                // direct write the getter returns "W-USStaat". In eCallHGUpd the same entry is
                // present, yet the getter must still answer with an empty text.
                const bool schreibt = r.hgTag != 0 && hgServes(typ, r.hgWrite);
                const bool liest = r.hgTag != 0 && hgServes(typ, r.hgRead);
                EXPECT_EQ((c.*r.set)(wert), schreibt);
                if (r.hgTag != 0) {
                    EXPECT_EQ(GetCallDatFeld(std::uint8_t(r.hgTag), c.neuRecHG), schreibt ? wert : QString());
                    // What the setter may not write, the getter may still read.
                    SetCallDatFeld(std::uint8_t(r.hgTag), wert, c.neuRecHG);
                }
                EXPECT_EQ((c.*r.get)(), liest ? wert : QString());
            } else if (istCB) {
                EXPECT_EQ((c.*r.set)(wert), r.cbTag != 0);
                EXPECT_EQ((c.*r.get)(), r.cbTag != 0 ? wert : QString());
                if (r.cbTag != 0) {
                    EXPECT_EQ(GetCallbuchFeld(std::uint8_t(r.cbTag), c.neuRecCB), wert);
                }
            } else {
                // Width 0 needs no case of its own, since left(0) is an empty text, the same as
                // the getter's answer for a missing field. For DOK in eCallHGXv2 the width is 5
                // and "abcde" remains.
                const int breite = typ == eCallCBXv2 ? r.a2000Width : typ == eCallHGXv2 ? r.xv2Width : r.locWidth;
                EXPECT_EQ((c.*r.set)(lang), breite != 0);
                EXPECT_EQ((c.*r.get)(), lang.left(breite));
            }
        }
    }
}
