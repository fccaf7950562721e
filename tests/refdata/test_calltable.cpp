// The call tables on SQLite: definitions and opening, the cursor's read
// and edit copies, field accessors by kind, stored columns, damaged rows.
#include "call_fixture.h"
#include "gepackt.h"

#include "refdata/dbcallbaseproc.h"

#include <cstring>

using namespace melvok;
using namespace melvok::calltest;

TEST_F(CallDbFixture, TablesOpenInOrderAndStopAtTheFirstFailure)
{
    EXPECT_EQ(ToDatCall::GetDatName(eCallHGUpd), "");
    EXPECT_EQ(ToDatCall::GetDatName(eCallCBNotiz), "XVCNOTE");

    // The background data's folder cannot hold a database: the callbook
    // after it is not tried.
    setups.dirs[DirDaten] = dir.path() + QStringLiteral("/fehlt/nicht/da/");
    TdbTreiber* lokal = nullptr;
    EXPECT_FALSE(oDatCall->Open(callSet(eCallHG) | callSet(eCallCB), lokal, nullptr, eTreiberSQLite));
    EXPECT_EQ(calls(), nullptr) << "XV6CBUCH was opened after XV6CALL failed";
    delete lokal;

    setups.dirs[DirDaten] = setups.dirs[DirLogbuch];
    {
        TdbCall hg(eCallHG, eTreiberSQLite, eDBFlushNein);
        TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
        TdbCall notiz(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
        ASSERT_TRUE(hg.mitopendb && cb.mitopendb && notiz.mitopendb);
        // Every SQLite cursor has its own driver.
        EXPECT_EQ(hg.getDB(), hg.TreiberLocal);
        EXPECT_NE(hg.getDB(), cb.getDB());
        EXPECT_EQ(oDatCall->GetDB(eCallHGUpd, eTreiberSQLite, hg.TreiberLocal), hg.TreiberLocal);
        EXPECT_EQ(oDatCall->GetDB(eCallHG, eTreiberIsam, hg.TreiberLocal), nullptr);
    }
    // The stored layout: the record in "Rec" with its length in "RecSize".
    const QString sql = daten()->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='XV6CALL'")).toString();
    EXPECT_TRUE(sql.contains(QStringLiteral("CD_GebDatum"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("RecSize"))) << sql.toStdString();
    const QString cbsql = calls()->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='XV6CBUCH'")).toString();
    EXPECT_TRUE(cbsql.contains(QStringLiteral("CB_NAME"))) << cbsql.toStdString();
}

TEST_F(CallDbFixture, EditCopyReadCopyAndStoredColumns)
{
    TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
    t.SetCall(QStringLiteral("q1abc"));
    EXPECT_EQ(t.Call(), "Q1ABC");
    ASSERT_TRUE(t.SetName(QStringLiteral("Otto")));
    EXPECT_EQ(t.Name(), "Otto") << "the getter reads the edit copy before any write";
    EXPECT_EQ(GetCallDatFeld(5, t.iRecHG), "") << "the read copy is untouched";
    t.SetDOK(QStringLiteral("P56"));
    t.SetDIG(QStringLiteral("1234"));
    t.SetM7(QStringLiteral("sieben"));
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
    EXPECT_EQ(z[0][5].toInt(), kCallKopfGroesse + t.iRecHG.CDLaenge);
    EXPECT_EQ(z[0][6].toInt(), z[0][5].toInt()) << "only the used part of the record is stored";

    t.Clear();
    for (int f = 0; f < eCFAnzahl; ++f)
        EXPECT_EQ(t.Feld(enumCallFeld(f)), "") << "field " << f << " after Clear";
    EXPECT_EQ(t.Call(), "");
}

TEST_F(CallDbFixture, FieldsByKind)
{
    TdbCall upd(eCallHGUpd, eTreiberSQLite, eDBFlushNein);
    EXPECT_EQ(upd.getDB(), nullptr) << "update records have no table";
    EXPECT_TRUE(upd.SetName(QStringLiteral("Upd")));
    EXPECT_EQ(upd.Name(), "Upd");
    EXPECT_FALSE(upd.SetQTH(QStringLiteral("Ort")));
    EXPECT_EQ(upd.QTH(), "");
    SetCallDatFeld(tagHG::QTH, QStringLiteral("Ort"), upd.neuRecHG);
    EXPECT_EQ(upd.QTH(), "") << "update records carry no QTH";

    TdbCallBase hg2(eCallHG2, eTreiberSQLite);
    EXPECT_FALSE(hg2.SetUSStaat(QStringLiteral("TX")));
    EXPECT_EQ(wert(hg2.neuRecHG.CDLaenge), 0);
    SetCallDatFeld(tagHG::USStaat, QStringLiteral("TX"), hg2.neuRecHG);
    EXPECT_EQ(hg2.USStaat(), "TX") << "the previous release's state is read";

    TdbCall hg(eCallHG, eTreiberSQLite, eDBFlushNein);
    hg.SetGebDatum(QStringLiteral("2000"));
    EXPECT_EQ(hg.GebDatum(), "");
    hg.SetGebDatum(QStringLiteral("00.01.1600"));
    EXPECT_EQ(hg.GebDatum(), "");
    hg.SetGebDatum(QStringLiteral("24.12.1960"));
    EXPECT_EQ(hg.GebDatum(), "24.12.1960");
    EXPECT_FALSE(hg.SetQSLvia(QStringLiteral("DL1ZZZ"))) << "background data has no QSL route";
    EXPECT_EQ(hg.CallBem(), "");

    TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(cb.SetQSLvia(QStringLiteral("DL1ZZZ")));
    ASSERT_TRUE(cb.SetOp10(QStringLiteral("Op")));
    EXPECT_EQ(GetCallbuchFeld(tagCB::QSLvia, cb.neuRecCB), "DL1ZZZ");
    EXPECT_EQ(GetCallbuchFeld(31, cb.neuRecCB), "Op");
    EXPECT_FALSE(cb.SetKennung(QStringLiteral("X")));
    EXPECT_FALSE(cb.SetZeitzone(QStringLiteral("+1")));

    // Old fixed records: values cut to their fields.
    TdbCallBase xv2(eCallHGXv2, eTreiberSQLite);
    xv2.SetName(QStringLiteral("Ein sehr langer Name, der nicht passt"));
    EXPECT_EQ(xv2.Name(), "Ein sehr langer Name");
    xv2.SetKennung(QStringLiteral("KX"));
    EXPECT_EQ(xv2.Kennung(), "K");
    EXPECT_EQ(xv2.Loc(), "");
    TdbCallBase a2000(eCallCBXv2, eTreiberSQLite);
    a2000.SetDOK(QStringLiteral("A01B02C03"));
    EXPECT_EQ(a2000.DOK(), "A01B02C0");
    TdbCallBase loc(eCallContLoc, eTreiberSQLite);
    loc.SetLoc(QStringLiteral("JO31AB12"));
    EXPECT_EQ(loc.Loc(), "JO31AB");
    EXPECT_FALSE(loc.SetCall(QStringLiteral("Q1ABC")));
}

TEST_F(CallDbFixture, NotesAndTheirEndMark)
{
    TdbCall n(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
    n.SetCall(QStringLiteral("q1abcdefghij"));
    EXPECT_EQ(n.Call(), "Q1ABCDEFGH") << "a note's call holds 10 characters";

    ASSERT_TRUE(n.SetNotiz(QStringLiteral("kurz")));
    EXPECT_EQ(n.neuRecCBNotiz.cnNote[4], 26);
    EXPECT_EQ(n.Notiz(), "kurz");

    QString lang;
    for (int i = 0; i < 300; ++i)
        lang += QChar(u'a' + i % 26);
    ASSERT_TRUE(n.SetNotiz(lang));
    EXPECT_EQ(n.neuRecCBNotiz.cnAdresse, 26) << "a note of full length ends in the byte after the note";
    EXPECT_EQ(n.Notiz(), lang.left(282));
    ASSERT_TRUE(n.Add(eDBAddStd));
    TdbCall m(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(m.FindeCall(QStringLiteral("Q1ABCDEFGH")));
    EXPECT_EQ(m.Notiz(), lang.left(282));

    TdbCall hg(eCallHG, eTreiberSQLite, eDBFlushNein);
    EXPECT_FALSE(hg.SetNotiz(QStringLiteral("x")));
    EXPECT_EQ(hg.Notiz(), "");
}

TEST_F(CallDbFixture, ReloadZeroesWhatAnEarlierLongerRecordLeft)
{
    TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(neuerEintrag(t, QStringLiteral("AA1AA"), {}, {}, QString(200, QLatin1Char('n'))));
    ASSERT_TRUE(neuerEintrag(t, QStringLiteral("BB1BB"), QStringLiteral("B01")));
    TdbCall r(eCallCB, eTreiberSQLite, eDBFlushNein);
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
    std::memcpy(rec.data() + 19, &kaputt, 4);
    ASSERT_EQ(daten()->exec(QStringLiteral("UPDATE XV6CALL SET Rec=?"), {rec}), 1);

    TdbCall r(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(r.FindeCall(QStringLiteral("Q9ZZ")));
    EXPECT_EQ(r.Name(), "Ida");
    EXPECT_EQ(r.DOK(), "X01");
    // Learning a field mends the length.
    ASSERT_TRUE(r.SetQTH(QStringLiteral("Kiel")));
    ASSERT_TRUE(r.Change(eDBChangeStd));
    EXPECT_EQ(r.iRecHG.CDLaenge, 5 + 5 + 6);
    EXPECT_EQ(daten()->scalar(QStringLiteral("SELECT RecSize FROM XV6CALL")).toInt(), kCallKopfGroesse + 16);
}
