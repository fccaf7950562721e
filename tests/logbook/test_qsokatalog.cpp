// The catalogue of the table kinds, the column and key builders and the
// record-to-column mappings.

#include "logbook_fixture.h"

#include "logbook/datqso.h"
#include "logbook/qsokatalog.h"
#include "logbook/qsozuordnen.h"

namespace melvok::logbooktest {
namespace {

// Checks the naming, column, key and mapping functions of the logbook tables against fixed
// expected texts. Projects come from projekt(), whose callback edits the field descriptors before
// the builders read them, so a test decides through keylen which descriptors become sort columns
// and keys. felder() turns the column texts into a column list that the mappings fill and the
// tests read back by name, while namen() cuts the texts to names so that key parts can be checked
// against them. Later changes to a record reach the column list only through another mapping call.
class QsoKatalogTest : public LogbookFixture {
protected:
    // A column list as the table layer builds it from the column texts.
    static TSqliteFelder felder(const QStringList& spalten)
    {
        TSqliteFelder f;
        // The row id goes in ahead of the listed columns and RecSize after them. Neither comes
        // from the column texts, and the mapping test reads RecSize back.
        f.add(QStringLiteral("hrowID"), QStringLiteral("INTEGER"), QString::fromLatin1(TSqliteFelder::kRowIdConstraint));
        for (const QString& s : spalten) {
            QString n, t, k;
            // EXPECT is needed here because an ASSERT macro returns without a value, which does
            // not compile in a function that returns a list. A bad text fails the test, but the
            // loop goes on and the message names it.
            EXPECT_TRUE(zerlegeSpaltenText(s, n, t, k)) << s.toStdString();
            EXPECT_TRUE(f.add(n, sqlSpaltenTyp(t), k)) << s.toStdString();
        }
        f.add(QStringLiteral("RecSize"), QStringLiteral("INTEGER"), QString());
        return f;
    }
    static QStringList namen(const QStringList& spalten)
    {
        QStringList r;
        // The name is the part before the first colon. A text without a colon comes back whole.
        for (const QString& s : spalten)
            r << s.section(QLatin1Char(':'), 0, 0);
        return r;
    }
};

TEST_F(QsoKatalogTest, KindOfAProjectsTable)
{
    struct Fall {
        const char* prog;
        enumLbWas was;
        enumQSO art;
    };
    // The program name is compared with its case: "ORVALIS" gives the A2000 kinds for log and QSO,
    // while "orvalis" and "Orvalis" give the XV3 kinds. The rows for eLbQSO2, eLbDXAW and eLbUndo
    // show kinds outside the A2000 pair even under "ORVALIS".
    const Fall faelle[] = {
        {"ORVALIS", eLbLog, eQSOLA2000},  {"ORVALIS", eLbQSO, eQSOQA2000}, {"orvalis", eLbLog, eQSOLXV3},
        {"Orvalis", eLbQSO, eQSOQXV3},    {"ORVALIS6", eLbLog, eQSOLXV3},  {"ORVALIS", eLbQSO2, eQSOQXv3_2},
        {"ORVALIS", eLbDXAW, eQSOLDXAW},  {"ORVALIS", eLbUndo, eQSOLUndo}, {"FREMD", eLbExpLog, eQSOQXV3},
    };
    for (const Fall& f : faelle) {
        auto p = projekt(9, QString::fromLatin1(f.prog));
        EXPECT_EQ(ToDatQSO::getEnumQSO(p.get(), f.was), f.art) << f.prog << " " << int(f.was);
    }
    // A kind without a data name answers with an empty text, not with a made-up prefix.
    EXPECT_TRUE(ToDatQSO::GetDatName(eQSOLXv3_2).isEmpty());
    EXPECT_TRUE(ToDatQSO::GetDatName(eQSOImportA98).isEmpty());
    EXPECT_TRUE(ToDatQSO::GetDatName(eQSOLB6).isEmpty());
    EXPECT_EQ(ToDatQSO::GetDatName(eQSOLA2000), QStringLiteral("LB99"));
    EXPECT_EQ(ToDatQSO::GetDatName(eQSOQXv3_2), QStringLiteral("QO2"));

    // The table name is the data name plus the project number filled up to five digits: "QO2" and
    // 12 give "QO200012".
    EXPECT_EQ(QSOTabellenName(eQSOLXV3, 1), QStringLiteral("LB600001"));
    EXPECT_EQ(QSOTabellenName(eQSOQXv3_2, 12), QStringLiteral("QO200012"));
    // With a path the file name decides: folder and extension are dropped and the number 1 is not
    // used.
    EXPECT_EQ(QSOTabellenName(eQSOLA2000, 1, QStringLiteral("C:\\Log\\MEINLOG.DAT")), QStringLiteral("MEINLOG"));
    // Without a path this kind has one fixed name, so project number 7 does not appear in it.
    EXPECT_EQ(QSOTabellenName(eQSOQA2000, 7), QStringLiteral("HQSO20000001"));
    // The lookup can give a null pointer, as eQSOImportA98 below shows, so the result is checked
    // before it is read.
    ASSERT_NE(QSOArtDef(eQSOLogNotiz), nullptr);
    EXPECT_EQ(QSOArtDef(eQSOLogNotiz)->Gruppe, eTreiberTabUserLogbuch);
    EXPECT_EQ(QSOArtDef(eQSOQXV3)->Gruppe, eTreiberTabUserTempMem);
    EXPECT_EQ(QSOArtDef(eQSOQSLviaXv2)->SizeRec, 63);
    EXPECT_EQ(QSOArtDef(eQSOImportA98), nullptr);
}

TEST_F(QsoKatalogTest, NativeColumnsTakeEachNameOnce)
{
    // The start time and the name among the sort items: the extra columns
    // do not add them again.
    auto p = projekt(9, QStringLiteral("ORVALIS6"), [](TLBFelderXV3_100& t) {
        // A key length above zero turns the descriptor into a sort item, which brings its column
        // into the list by that route.
        t[3].keylen = 8;  // UTC, column 44
        t[11].keylen = 5; // Name, column 19
    });
    const QStringList s = namen(LogbuchSpalten(p.get(), eLbKindLog));
    // A count of 0 would mean the column got lost and 2 that it was added twice. Only 1 gives a
    // table that can be created.
    EXPECT_EQ(s.count(QStringLiteral("TIME_ON")), 1);
    EXPECT_EQ(s.count(QStringLiteral("NAME")), 1);
    for (const char* n : {"QSO_DATE", "CALL", "DXCC_PFX", "DOK", "SEL", "QSL_RCVD", "FREQ", "MODE", "QSL_SENT",
                          "COMMENT", "BC", "MC", "DatumESC"})
        EXPECT_EQ(s.count(QString::fromLatin1(n)), 1) << n;
    // The record number and the record itself close the list, behind whatever the sort items and
    // extra columns contributed.
    EXPECT_EQ(s.mid(s.size() - 2), QStringList({QStringLiteral("autore"), QStringLiteral("Rec")}));
    EXPECT_LT(s.indexOf(QStringLiteral("NAME")), s.indexOf(QStringLiteral("QSL_RCVD")));
    // The table layer takes the list as it stands.
    felder(LogbuchSpalten(p.get(), eLbKindLog));
}

TEST_F(QsoKatalogTest, NameThatIsNoPlainSqlNameGivesNoColumn)
{
    auto p = projekt(9, QStringLiteral("ORVALIS6"), [](TLBFelderXV3_100& t) {
        // Column names become part of the statement text, since SQLite can bind values but not
        // identifiers. A name that does not fit the plain form therefore has to drop out of both
        // the columns and the keys.
        t[36].FeldName = "x\"; DROP TABLE y; --"; // L 1: a user-named field
    });
    for (const QString& s : LogbuchSpalten(p.get(), eLbKindLog))
        EXPECT_FALSE(s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"'))) << s.toStdString();
    ToKeys k;
    // The 36 is the upper limit for the number of keys. The first flag selects the SQLite rules,
    // which count fewer descriptors than the other setting.
    LogbuchSchluessel(p.get(), p->getLL_(), 36, k, eLbKindLog, true, false);
    for (const TRecKey& key : k.arr)
        EXPECT_FALSE(key.sql.contains(QLatin1Char(';'))) << key.sql.toStdString();
}

TEST_F(QsoKatalogTest, NativeKeysOfLayout9)
{
    auto p = projekt();
    ToKeys k;
    LogbuchSchluessel(p.get(), p->getLL_(), 36, k, eLbKindLog, true, false);
    // Four fixed keys come first and one follows per counted descriptor. The test reads up to
    // index 5, so at least six must exist.
    ASSERT_GE(k.MaxIndex, 6);
    EXPECT_EQ(k.arr[0].sql, QStringLiteral("autore AUTOKEY"));
    EXPECT_FALSE(k.arr[0].dup);
    EXPECT_EQ(k.arr[1].sql, QStringLiteral("DXCC_PFX,QSL_RCVD,BC,MODE,QSO_DATE"));
    EXPECT_EQ(k.arr[2].sql, QStringLiteral("DOK,QSL_RCVD,MODE,BC,QSO_DATE"));
    EXPECT_EQ(k.arr[3].sql, QStringLiteral("DOK,QSL_RCVD,BC,MODE,QSO_DATE"));
    EXPECT_EQ(k.arr[3].len, 15);
    // Descriptor 1 (call, key length 14), descriptor 2 (date).
    EXPECT_EQ(k.arr[4].sql, QStringLiteral("CALL,QSO_DATE,TIME_ON"));
    // The key length of the descriptor plus 8 for the date: 14 + 8 = 22. The start time belongs to
    // the key but adds nothing to the length.
    EXPECT_EQ(k.arr[4].len, 22);
    EXPECT_EQ(k.arr[5].sql, QStringLiteral("QSO_DATE,TIME_ON"));
    // When the date is itself the sort item it is not appended again, so the length stays at 8.
    EXPECT_EQ(k.arr[5].len, 8);

    ToKeys q;
    LogbuchSchluessel(p.get(), p->getLL_(), 36, q, eLbKindQSO, true, true);
    // Here the record number key is plain, without the AUTOKEY word that the log table carries.
    EXPECT_EQ(q.arr[0].sql, QStringLiteral("autore"));

    // Every key part names a column of the table.
    const QStringList s = namen(LogbuchSpalten(p.get(), eLbKindLog));
    for (const TRecKey& key : k.arr)
        for (const QString& teil : key.sql.split(QLatin1Char(',')))
            EXPECT_TRUE(s.contains(teil.section(QLatin1Char(' '), 0, 0))) << key.sql.toStdString();
}

TEST_F(QsoKatalogTest, MoreThan32CountedDescriptorsGive36Keys)
{
    auto p = projekt(9, QStringLiteral("ORVALIS6"), [](TLBFelderXV3_100& t) {
        for (int i = 1; i <= 55; ++i)
            if (t[i].Wert != 0 && t[i].keylen == 0)
                t[i].keylen = 4;
    });
    ToKeys k;
    LogbuchSchluessel(p.get(), p->getLL_(), 36, k, eLbKindLog, true, false);
    // The 4 fixed keys and 32 from descriptors make 36, however many more are counted.
    EXPECT_EQ(k.MaxIndex, 36);
    ToKeys wenige;
    LogbuchSchluessel(p.get(), p->getLL_(), 3, wenige, eLbKindLog, true, false);
    // A limit below four cuts into the fixed keys too.
    EXPECT_EQ(wenige.MaxIndex, 3);
    // Fewer counted descriptors give fewer keys: 4 + those counted.
    auto d = projekt(9, QStringLiteral("ORVALIS6"), [](TLBFelderXV3_100& t) {
        // Clearing all lengths first leaves exactly the three descriptors set below as candidates.
        for (int i = 1; i <= 100; ++i)
            t[i].keylen = 0;
        t[2].keylen = 8;  // date
        t[16].keylen = 8; // DOK
        t[48].keylen = 1; // never counted for SQLite
    });
    ToKeys dk;
    LogbuchSchluessel(d.get(), d->getLL_(), 36, dk, eLbKindLog, true, false);
    // 4 fixed keys plus date and DOK give 6. MaxIndex is thus the number of keys, and the last one
    // sits at index 5.
    EXPECT_EQ(dk.MaxIndex, 6);
    EXPECT_EQ(dk.arr[5].sql, QStringLiteral("DOK,QSO_DATE,TIME_ON"));
    EXPECT_EQ(dk.arr[5].len, 16);
    ToKeys isam;
    LogbuchSchluessel(d.get(), d->getLL_(), 36, isam, eLbKindLog, false, false);
    // Without the SQLite rules descriptor 48 counts as well, so 4 + 3 = 7.
    EXPECT_EQ(isam.MaxIndex, 7);
}

TEST_F(QsoKatalogTest, FixedListsAndLegacyKeys)
{
    ToKeys a;
    A2000Schluessel(a, false);
    EXPECT_EQ(a.MaxIndex, 16);
    EXPECT_EQ(a.arr[0].sql, QStringLiteral("amDatum,amUTCf"));
    EXPECT_FALSE(a.arr[1].dup);
    ToKeys aq;
    A2000Schluessel(aq, true);
    // The flag adds three keys behind the common sixteen, at indexes 16 to 18.
    EXPECT_EQ(aq.MaxIndex, 19);
    EXPECT_EQ(aq.arr[16].len, 28);
    EXPECT_FALSE(aq.arr[18].dup);

    // The log-note keys index columns the list defines.
    ToKeys n;
    LogNotizSchluessel(n);
    const QStringList s = namen(LogNotizSpalten());
    for (const TRecKey& key : n.arr)
        for (const QString& teil : key.sql.split(QLatin1Char(',')))
            EXPECT_TRUE(s.contains(teil)) << teil.toStdString();
    auto p = projekt();
    ToKeys aw;
    AwardSchluessel(p.get(), aw);
    // The two award keys differ only in whether band or mode comes first. An index helps from its
    // leftmost columns on, so each order serves a different search.
    EXPECT_EQ(aw.arr[1].sql, QStringLiteral("DXCC_PFX,QSLc,BC,MODEc,QSO_DATE"));
    EXPECT_EQ(aw.arr[2].sql, QStringLiteral("DXCC_PFX,QSLc,MODEc,BC,QSO_DATE"));
    // The returned list is not needed; the checks inside felder() are the test for these fixed
    // column texts.
    felder(AwardSpalten());
    felder(QSLviaSpalten());
    felder(A2000Spalten());
}

TEST_F(QsoKatalogTest, NativeMappingFillsTheSortColumns)
{
    auto p = projekt(9, QStringLiteral("ORVALIS6"), [](TLBFelderXV3_100& t) { t[3].keylen = 8; });
    TSqliteFelder f = felder(LogbuchSpalten(p.get(), eLbKindLog));
    TLogbuchQy r = leererQSO();
    r.autore = 17;
    // Both the project and the record are captured by reference, so each call changes the one
    // record that the mapping reads later.
    auto setze = [&](int c, const char* v) { SetQSOStrPrim(p.get(), r, c, nullptr, eLbLog, QString::fromLatin1(v)); };
    setze(1, "01.02.2024");
    setze(44, "12:34:56");
    setze(2, "dl1abc/p");
    setze(19, "Hans");
    setze(20, "Berlin");
    setze(16, "CW");
    setze(18, "14.025");
    // With false the record fills the columns; with true, further down, the columns go back to the
    // record.
    LogbuchFelderZuordnenPrim(p.get(), reinterpret_cast<char*>(&r), f, false, eLbLog);
    // Year first makes the order of the texts equal to the order of the dates.
    EXPECT_EQ(f.getWert(QStringLiteral("QSO_DATE")), QStringLiteral("20240201"));
    // The start time column holds "hhmm", the form every search compares.
    EXPECT_EQ(f.getWert(QStringLiteral("TIME_ON")), QStringLiteral("1234"));
    EXPECT_EQ(f.getWert(QStringLiteral("CALL")), oPrefix->CallAusCall(QStringLiteral("dl1abc/p")));
    EXPECT_EQ(f.getWert(QStringLiteral("NAME")), QStringLiteral("Hans"));
    EXPECT_EQ(f.getWert(QStringLiteral("SEL")), QStringLiteral("Berlin")) << "the QTH lives in the column of 47";
    EXPECT_EQ(f.getWert(QStringLiteral("MC")), QString(oModi->GetModeCode(QStringLiteral("CW"))));
    EXPECT_EQ(f.getWert(QStringLiteral("BC")), QString(oBaender->Freq2Code(14.025)));
    EXPECT_EQ(f.getWert(QStringLiteral("DatumESC")),
              ToDates::GetDatumESC(QStringLiteral("01.02.2024"), QStringLiteral("12:34")));
    EXPECT_EQ(f.getWert(QStringLiteral("autore")), QStringLiteral("17"));
    // The stored size follows the used length LBLaenge, not the size of the whole structure.
    EXPECT_EQ(f.getWert(QStringLiteral("RecSize")), QString::number(r.LBLaenge + 23));

    // "00:" reads as the time "00": the column stays empty.
    setze(44, "00:");
    LogbuchFelderZuordnenPrim(p.get(), reinterpret_cast<char*>(&r), f, false, eLbLog);
    // The list still held "1234" from the first mapping, so this also shows that an unusable time
    // clears the old value.
    EXPECT_TRUE(f.getWert(QStringLiteral("TIME_ON")).isEmpty());

    // Columns to record restore the record number only.
    TLogbuchQy zurueck = r;
    f.SetWert(QStringLiteral("autore"), QStringLiteral("99"));
    // The name differs from the record on purpose: if the way back copied it, the comparison of LB
    // below would fail.
    f.SetWert(QStringLiteral("NAME"), QStringLiteral("anders"));
    LogbuchFelderZuordnenPrim(p.get(), reinterpret_cast<char*>(&zurueck), f, true, eLbLog);
    EXPECT_EQ(zurueck.autore, 99);
    EXPECT_EQ(std::memcmp(zurueck.LB, r.LB, sizeof r.LB), 0);
}

TEST_F(QsoKatalogTest, AwardMappingMarksConfirmedQSOs)
{
    auto p = projekt();
    p->setStr(QStringLiteral("setDXCCSetupQSLr"), QStringLiteral("JV"));
    // The expected marks depend on this setting, so the test stops here if it did not arrive.
    ASSERT_EQ(p->DXCCSetupQSLr(), QStringLiteral("JV"));
    TSqliteFelder f = felder(AwardSpalten());
    TLogbuchQy r = leererQSO();
    r.autore = 3;
    SetQSOStrPrim(p.get(), r, 12, nullptr, eLbDXAW, QStringLiteral("NX"));
    SetQSOStrPrim(p.get(), r, 16, nullptr, eLbDXAW, QStringLiteral("SSB"));
    SetQSOStrPrim(p.get(), r, 3, nullptr, eLbDXAW, QStringLiteral("DL"));
    DXAWFelderZuordnenPrim(p.get(), reinterpret_cast<char*>(&r), f, false, eLbDXAW);
    // "NX" holds neither J nor V, the two letters of the setting, so the QSO does not count as
    // confirmed. QSL_RCVD keeps the letters as entered.
    EXPECT_TRUE(f.getWert(QStringLiteral("QSLc")).isEmpty());
    EXPECT_EQ(f.getWert(QStringLiteral("QSL_RCVD")), QStringLiteral("NX"));
    EXPECT_EQ(f.getWert(QStringLiteral("DXCC_PFX")), QStringLiteral("DL"));
    EXPECT_EQ(f.getWert(QStringLiteral("MODEc")),
              QString(ToModi::DXAwMode2Char(oModi->GetModeCodeAward(QStringLiteral("SSB"), true))));
    SetQSOStrPrim(p.get(), r, 12, nullptr, eLbDXAW, QStringLiteral("xV"));
    DXAWFelderZuordnenPrim(p.get(), reinterpret_cast<char*>(&r), f, false, eLbDXAW);
    // One matching letter is enough: "xV" contains V. The column then holds the fixed mark "J",
    // not the letter that matched.
    EXPECT_EQ(f.getWert(QStringLiteral("QSLc")), QStringLiteral("J"));
}

} // namespace
} // namespace melvok::logbooktest
