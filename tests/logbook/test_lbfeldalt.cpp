// The imported and legacy logbook layouts: cutting fields out of the raw
// record, the display conversion by type and format, the writes of kinds 1,
// 5 and 6, the column rules and the 6-byte reals of the legacy record.

#include "logbook_fixture.h"

#include "core/text/hpstrings.h"
#include "logbook/dbqso.h"
#include "logbook/lbfeldalt.h"
#include "refdata/dbcall.h"

#include <cmath>

namespace melvok::logbooktest {
namespace {

// One field of an imported layout: name, type letter, width in characters and picture. The picture
// may be a pattern such as "hh:mm" or an example such as "1.2.99"; an empty one leaves the reading
// to type and width.
struct FeldDef {
    const char* name;
    char typ;
    int anz;
    const char* format;
};

// Builds projects of the imported kinds and raw records to go with them. The three record builders
// differ in how a text's end is known, so each must be paired with a project of a matching kind:
// `kurz` for 2 and 3, `lang` for the longer separated lines, `label` for 6. Kind 1 records are
// filled by hand in the tests.
class LbFeldAltTest : public LogbookFixture {
protected:
    // A project of the kind with the field definitions (field 1 first).
    std::unique_ptr<TdbProject> art(int dateiTyp, const std::vector<FeldDef>& felder, char trennz = ';',
                                    const QString& name = QStringLiteral("Test"),
                                    const QString& prog = QStringLiteral("FREMD"))
    {
        auto p = projekt(dateiTyp, prog, {}, name);
        // The layout is changed in a copy and has no effect on the project until `setLL`.
        TLLogbuch l = p->getLL_();
        // All slots are cleared first, so the project has just the fields passed in.
        for (int i = 0; i < kMaxDBBlock; ++i)
            l.DBBlock[i] = DBFeld{};
        // Field numbers count from 1 but the slots from 0: field 1 is `DBBlock[0]`. The list must
        // not be longer than `kMaxDBBlock`.
        for (std::size_t i = 0; i < felder.size(); ++i) {
            DBFeld& f = l.DBBlock[i];
            f.s = QString::fromLatin1(felder[i].name);
            f.typ = felder[i].typ;
            f.anz = std::uint8_t(felder[i].anz);
            f.Format = QString::fromLatin1(felder[i].format);
        }
        l.Trennz = trennz;
        l.DateiTyp = std::uint8_t(dateiTyp);
        p->setLL(l);
        return p;
    }
    // A short line (kinds 2, 3): length byte, then the characters.
    static TLogbuchQy kurz(const QByteArray& zeile)
    {
        TLogbuchQy r = leererQSO();
        // The length has to fit one byte, so a line may have at most 255 characters. "A;B;C" gives
        // a length byte of 5 and a used length of 6.
        r.LB[0] = std::uint8_t(zeile.size());
        std::memcpy(r.LB + 1, zeile.constData(), std::size_t(zeile.size()));
        r.LBLaenge = std::int32_t(zeile.size()) + 1;
        return r;
    }
    // No length byte: the line starts at `LB[0]` and only the used length tells where it ends.
    static TLogbuchQy lang(const QByteArray& zeile)
    {
        TLogbuchQy r = leererQSO();
        std::memcpy(r.LB, zeile.constData(), std::size_t(zeile.size()));
        r.LBLaenge = std::int32_t(zeile.size());
        return r;
    }
    // The texts follow each other, each behind its own length byte, so a text is found only by
    // stepping over those before it. An empty text still takes its one byte.
    static TLogbuchQy label(const QStringList& texte)
    {
        TLogbuchQy r = leererQSO();
        int p = 0;
        for (const QString& t : texte) {
            const QByteArray b = t.toLatin1();
            r.LB[p] = std::uint8_t(b.size());
            std::memcpy(r.LB + p + 1, b.constData(), std::size_t(b.size()));
            p += int(b.size()) + 1;
        }
        r.LBLaenge = p;
        return r;
    }
    // For these layouts `index` is the number of the field in the layout, not the column number
    // that `GetQSOStrGlob` takes.
    static QString lies(TdbProject* p, const TLogbuchQy& r, int index)
    {
        bool istDatum = false;
        std::int32_t datum = 0;
        return GetQSOStrPrim(p, nullptr, index, &r, eLbLog, nullptr, nullptr, QString(), istDatum, datum);
    }
};

// Four fields, although the lines below have three parts at most: field 4 is defined but finds
// nothing in "A;B;C".
const std::vector<FeldDef> kDreiText{{"A", 'C', 3, ""}, {"B", 'C', 3, ""}, {"C", 'C', 3, ""}, {"D", 'C', 3, ""}};

TEST_F(LbFeldAltTest, SeparatedLinesCutTheirParts)
{
    struct Fall {
        int art;
        const char* zeile;
        int feld;
        const char* erwartet;
    };
    // An empty part between two separators keeps its place: in "A;;C" field 2 is empty and "C" is
    // still field 3. A line without a separator is all field 1.
    const Fall faelle[] = {
        {2, "A;B;C", 1, "A"}, {2, "A;B;C", 2, "B"}, {2, "A;B;C", 3, "C"}, {2, "A;B;C", 4, ""},
        // A separator at the very end: the short line gives the part before it.
        {2, "A;B;", 3, "B"},  {2, "A;B;", 2, "B"},  {2, "", 1, ""},     {2, "ABC", 2, ""},
        // The long lines end there.
        {7, "A;B;", 3, ""},   {7, "A;B;C", 3, "C"}, {14, "A;;C", 2, ""}, {16, "A;;C", 3, "C"},
    };
    auto p2 = art(2, kDreiText);
    for (const Fall& f : faelle) {
        // Names line and field in a failure, which the bare texts would not show.
        SCOPED_TRACE(QString::fromLatin1(f.zeile).toStdString() + " field " + std::to_string(f.feld));
        if (f.art == 2) {
            EXPECT_EQ(lies(p2.get(), kurz(f.zeile), f.feld), QString::fromLatin1(f.erwartet));
        } else {
            auto p = art(f.art, kDreiText);
            EXPECT_EQ(lies(p.get(), lang(f.zeile), f.feld), QString::fromLatin1(f.erwartet));
        }
    }
}

TEST_F(LbFeldAltTest, FixedWidthKindsReadTheirColumns)
{
    // The fields lie side by side without separators, so a field starts after the widths of those
    // before it: `NAME` begins after 6 + 3 characters. It is 10 wide, but the line has only 4
    // left, and these are returned.
    auto p3 = art(3, {{"CALL", 'C', 6, ""}, {"RST", 'C', 3, ""}, {"NAME", 'C', 10, ""}});
    const TLogbuchQy r = kurz("DL1ABC599Hans");
    EXPECT_EQ(lies(p3.get(), r, 1), QStringLiteral("DL1ABC"));
    EXPECT_EQ(lies(p3.get(), r, 2), QStringLiteral("599"));
    EXPECT_EQ(lies(p3.get(), r, 3), QStringLiteral("Hans"));
    // Field numbers start at 1; 0 is not a field and reads as empty.
    EXPECT_EQ(lies(p3.get(), r, 0), QString());

    // Kind 1: position 1 unused, DOS umlauts restored.
    auto p1 = art(1, {{"CALL", 'C', 6, ""}, {"NAME", 'C', 8, ""}});
    TLogbuchQy d = leererQSO();
    // Copied to `LB + 1`, and the 14 bytes are the 6 + 8 of the two widths. The used length is not
    // set: this kind finds its fields from the widths alone. Byte 0x94 is the DOS code for the o
    // umlaut.
    std::memcpy(d.LB + 1, "DL1ABCM\x94ller ", 14);
    EXPECT_EQ(lies(p1.get(), d, 1), QStringLiteral("DL1ABC"));
    EXPECT_EQ(lies(p1.get(), d, 2), QStringLiteral("M\u00f6ller"));
}

TEST_F(LbFeldAltTest, DisplayConversionByTypeAndFormat)
{
    struct Fall {
        FeldDef feld;
        const char* roh;
        QString erwartet;
        bool datum;
    };
    // The expected date is built with the helpers in the form the reader shows. The check at the
    // end of the test pins it to a literal text, so a mistake in the helpers can't cancel itself
    // out.
    const std::int32_t ersterFeb99 = ToDates::DateStringToDate(QStringLiteral("01.02.1999"), QStringLiteral("dd.mm.yyyy"));
    const QString feb99 = ToDates::DateToDateString(ersterFeb99, QStringLiteral("dd.mm.yyyy"));
    // For 'D' without a picture the width decides: 6 is yymmdd, 8 is yyyymmdd. A 'd' field follows
    // its example date. Times are rearranged only when there is a picture: a plain "1230" stays as
    // it is, while "hh:mm" turns "930" into "09:30". Digits such as "0123" work as a time picture
    // too. A text of one blank is kept, others are trimmed.
    const Fall faelle[] = {
        {{"D", 'd', 6, "1.2.99"}, "1.2.99",
         ToDates::DateToDateString(ToDates::DateStringToDate(QStringLiteral("1. 2.99"), QStringLiteral("dd.mm.yy")),
                                   QStringLiteral("dd.mm.yyyy")),
         true},
        {{"D", 'D', 8, ""}, "19990201", feb99, true},
        {{"D", 'D', 6, ""}, "990201", feb99, true},
        {{"D", 'd', 8, "19990201"}, "19990201", feb99, true},
        {{"T", 'T', 5, ""}, "12:30", QStringLiteral("12:30"), false},
        {{"T", 'T', 4, ""}, "1230", QStringLiteral("1230"), false},
        {{"T", 'C', 4, "hh:mm"}, "930", QStringLiteral("09:30"), false},
        {{"T", 'C', 4, "hh:mm"}, "1230", QStringLiteral("12:30"), false},
        {{"T", 'T', 4, "hhmm"}, "0915", QStringLiteral("09:15"), false},
        {{"T", 'T', 4, "0123"}, "0915", QStringLiteral("09:15"), false},
        {{"T", 'T', 5, "01:23"}, "09:15", QStringLiteral("09:15"), false},
        {{"X", 'C', 4, ""}, " ab ", QStringLiteral("ab"), false},
        {{"X", 'C', 4, ""}, " ", QStringLiteral(" "), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.roh) + " as " + f.feld.format);
        // The conversion needs only the layout, so no project is made; the one filled slot is
        // field 1.
        TLLogbuch ll{};
        ll.DBBlock[0].typ = f.feld.typ;
        ll.DBBlock[0].anz = std::uint8_t(f.feld.anz);
        ll.DBBlock[0].Format = QString::fromLatin1(f.feld.format);
        bool istDatum = false;
        std::int32_t datum = 0;
        EXPECT_EQ(WandleFeldText(ll, 1, QString::fromLatin1(f.roh), istDatum, datum), f.erwartet);
        EXPECT_EQ(istDatum, f.datum);
    }
    EXPECT_EQ(feb99, QStringLiteral("01.02.1999"));
}

TEST_F(LbFeldAltTest, StoredFormIsTheReverseOfTheDisplay)
{
    TLLogbuch ll{};
    // Sets up field 1 anew for each check; `ll` is shared, so each call replaces the definition
    // before it.
    auto feld = [&](char typ, int anz, const char* f) {
        ll.DBBlock[0].typ = typ;
        ll.DBBlock[0].anz = std::uint8_t(anz);
        ll.DBBlock[0].Format = QString::fromLatin1(f);
    };
    feld('D', 6, "");
    // Width 6 has no room for the century: 1999 is stored as 99.
    EXPECT_EQ(WandleFeldTextZurueck(ll, 1, QStringLiteral("01.02.1999")), QStringLiteral("990201"));
    feld('D', 8, "");
    EXPECT_EQ(WandleFeldTextZurueck(ll, 1, QStringLiteral("01.02.1999")), QStringLiteral("19990201"));
    feld('T', 4, "hhmm");
    // The picture "hhmm" has no colon, so the one in the display is taken out.
    EXPECT_EQ(WandleFeldTextZurueck(ll, 1, QStringLiteral("09:30")), QStringLiteral("0930"));
    feld('C', 6, "");
    EXPECT_EQ(WandleFeldTextZurueck(ll, 1, QStringLiteral("Hans")), QStringLiteral("Hans"));
    // A text field with a time picture writes the time it reads (a date
    // written with a time picture would not read back).
    feld('C', 4, "hhmm");
    EXPECT_EQ(WandleFeldTextZurueck(ll, 1, QStringLiteral("09:30")), QStringLiteral("0930"));
    // A 'd' field writes with the picture its example date names.
    feld('d', 8, "19990201");
    EXPECT_EQ(WandleFeldTextZurueck(ll, 1, QStringLiteral("01.02.1999")), QStringLiteral("19990201"));
}

TEST_F(LbFeldAltTest, FixedWidthDosRecordIsWrittenInPlace)
{
    auto p = art(1, {{"CALL", 'C', 6, ""}, {"DATUM", 'D', 6, ""}, {"NAME", 'C', 5, ""}});
    TLogbuchQy r = leererQSO();
    // 6 + 6 + 5 = 17 characters behind the unused first byte. The checks below compare all 17, so
    // a write that spills into a neighbouring field shows up.
    std::memcpy(r.LB + 1, "DL1ABC990201Hans ", 17);
    // Kind 1 answers False whatever it wrote.
    EXPECT_FALSE(SetQSOStrPrim(p.get(), r, 3, nullptr, eLbLog, QStringLiteral("Bo")));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r.LB) + 1, 17), QByteArray("DL1ABC990201Bo   "));
    // The display form is turned into the stored form of a 6-wide date: 03.04.2005 becomes
    // "050403". Reading it back puts 05 in the 2000s.
    EXPECT_FALSE(SetQSOStrPrim(p.get(), r, 2, nullptr, eLbLog, QStringLiteral("03.04.2005")));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r.LB) + 1, 17), QByteArray("DL1ABC050403Bo   "));
    EXPECT_EQ(lies(p.get(), r, 2), QStringLiteral("03.04.2005"));
    // Too long: cut to the field's width, the next field untouched.
    EXPECT_FALSE(SetQSOStrPrim(p.get(), r, 1, nullptr, eLbLog, QStringLiteral("EA8/DL1ABC")));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r.LB) + 1, 17), QByteArray("EA8/DL050403Bo   "));
    // The kinds that cannot be written keep their record.
    auto p2 = art(2, kDreiText);
    TLogbuchQy z = kurz("A;B;C");
    const TLogbuchQy vorher = z;
    // The answer is the same False that kind 1 gives after a successful write, so only comparing
    // the record shows that nothing was written.
    EXPECT_FALSE(SetQSOStrPrim(p2.get(), z, 2, nullptr, eLbLog, QStringLiteral("X")));
    EXPECT_EQ(0, std::memcmp(&z, &vorher, sizeof z));
}

TEST_F(LbFeldAltTest, LabelRecordKeepsTheTextsOfItsLayout)
{
    const std::vector<FeldDef> felder{{"N1", 'C', 20, ""}, {"N2", 'C', 20, ""}, {"N3", 'C', 20, ""}, {"N4", 'C', 20, ""}};
    // The project's name matters here: "Ordner" has a layout of two texts, although four fields
    // are defined.
    auto ordner = art(6, felder, ';', QStringLiteral("Ordner"));
    TLogbuchQy r = label({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei"), QStringLiteral("Vier")});
    EXPECT_EQ(lies(ordner.get(), r, 3), QStringLiteral("Drei"));
    // Field 3 is beyond the two texts of the layout: not written, and the
    // record keeps only those two.
    EXPECT_FALSE(SetQSOStrPrim(ordner.get(), r, 3, nullptr, eLbLog, QStringLiteral("Neu")));
    EXPECT_EQ(lies(ordner.get(), r, 1), QStringLiteral("Eins"));
    EXPECT_EQ(lies(ordner.get(), r, 2), QStringLiteral("Zwei"));
    EXPECT_EQ(lies(ordner.get(), r, 3), QString());
    // "Eins" and "Zwei" with a length byte each: 5 + 5.
    EXPECT_EQ(r.LBLaenge, 10);
    // The semicolon becomes a comma. The text has 8 characters and takes 9 bytes, behind the 5 of
    // "Eins".
    EXPECT_TRUE(SetQSOStrPrim(ordner.get(), r, 2, nullptr, eLbLog, QStringLiteral("Andere;s")));
    EXPECT_EQ(lies(ordner.get(), r, 2), QStringLiteral("Andere,s"));
    EXPECT_EQ(r.LBLaenge, 5 + 9);

    auto frei = art(6, felder, ';', QStringLiteral("Meine Etiketten"));
    TLogbuchQy s = label({QStringLiteral("A"), QStringLiteral("B")});
    // Under this name field 4 can be written. Field 3 had no text, so an empty one has to be put
    // in before "D" or it would be read as field 3.
    EXPECT_TRUE(SetQSOStrPrim(frei.get(), s, 4, nullptr, eLbLog, QStringLiteral("D")));
    EXPECT_EQ(lies(frei.get(), s, 4), QStringLiteral("D"));
    EXPECT_EQ(lies(frei.get(), s, 1), QStringLiteral("A"));
    // "A" and "B" take 2 bytes each, the empty field 3 takes 1 and "D" takes 2. The 46 bytes after
    // them are the size of 46 empty texts.
    EXPECT_EQ(s.LBLaenge, 2 + 2 + 1 + 2 + 46);
}

TEST_F(LbFeldAltTest, CopiedLabelRecordKeepsTextsAfterAnEmptyOne)
{
    auto p = art(6, kDreiText);
    TdbQSO quelle(p.get(), eLbLog, eDBFlushNein, eTreiberSQLite);
    // The first byte of this record is zero. In a native block a zero length byte ends the
    // entries; here it is only an empty text, and those behind it must be found.
    TLogbuchQy r = label({QString(), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    r.LBLaenge = 0; // as an imported record may carry it
    quelle.setRec(r);
    TdbQSO ziel(p.get(), eLbLog, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(ziel.CopyFrom(&quelle, eDBcopyAdd, false, QString(), false));
    // The copy is a new record, and its number is needed to find it again.
    const std::int32_t nr = ziel.getAutore();
    // Reads through a third table object, so the texts come from what was stored and not from the
    // buffers of the two used for copying.
    TdbQSO leser(p.get(), eLbLog, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(leser.FindeNr(nr));
    bool istDatum = false;
    std::int32_t datum = 0;
    EXPECT_EQ(leser.Logbuch_GetQSOStr(2, QString(), istDatum, datum), QStringLiteral("Zwei"));
    // The copy works out the used length that the source didn't have: 1 byte for the empty text,
    // then 5 for each of the others.
    EXPECT_EQ(leser.getRecXv3().LBLaenge, 1 + 5 + 5);
}

TEST_F(LbFeldAltTest, CopiedLegacyRecordIsTheSourceRecord)
{
    auto p = projekt(5, QStringLiteral("ORVALIS"));
    TLLogbuch l = p->getLL_();
    l.ImportDatei = QStringLiteral("ALT.DAT");
    p->setLL(l);
    TdbQSO quelle(p.get(), eLbLog, eDBFlushNein, eTreiberSQLite);
    TLogBuchA2000 a{};
    a.amCall = "DL1ABC";
    a.amDatum = 738000;
    // Seconds since midnight, so 01:00.
    a.amUTCf = 3600;
    quelle.setRec(a);
    TdbQSO ziel(p.get(), eLbLog, eDBFlushNein, eTreiberSQLite);
    // The table is opened with `eLbLog`, but for this project it reports the legacy type. The copy
    // must therefore carry over `iRecA2000` and not a tagged block.
    ASSERT_EQ(ziel.GetTyp(), eQSOLA2000);
    ASSERT_TRUE(ziel.CopyFrom(&quelle, eDBcopyAdd, false, QString(), false));
    EXPECT_EQ(ziel.UsedRecs(), 1);
    ASSERT_TRUE(ziel.Erste(1, eDBLimitAll));
    // Compares the whole record, fields left at zero included, after reading it back from the
    // table.
    EXPECT_EQ(0, std::memcmp(&ziel.iRecA2000, &a, sizeof a));
}

TEST_F(LbFeldAltTest, BrokenRecordsReadEmptyNeverPastTheBlock)
{
    auto p6 = art(6, kDreiText);
    // 31 texts of 255 bytes, then a length byte that would run past the
    // 8,000 bytes.
    TLogbuchQy r = leererQSO();
    for (int i = 0; i < 31; ++i) {
        r.LB[i * 256] = 255;
        std::memset(r.LB + i * 256 + 1, 'a' + i % 26, 255);
    }
    // The 31 texts take 31 * 256 = 7,936 bytes. This length byte asks for 255 more, but only 63
    // are left in the block.
    r.LB[31 * 256] = 255;
    std::memset(r.LB + 31 * 256 + 1, 'z', kLBBlock - 31 * 256 - 1);
    EXPECT_EQ(lies(p6.get(), r, 1), QString(255, QLatin1Char('a')));
    EXPECT_EQ(lies(p6.get(), r, 31).size(), 255);
    // The broken text reads as empty, not as the 63 bytes that are there, and the fields after it
    // are empty as well.
    EXPECT_EQ(lies(p6.get(), r, 32), QString());
    EXPECT_EQ(lies(p6.get(), r, 33), QString());
    EXPECT_EQ(lies(p6.get(), r, 51), QString());

    auto p7 = art(7, kDreiText);
    TLogbuchQy l = lang(QByteArray(10, 'x'));
    // The ten characters hold no separator, so the search for field 2 goes on to the end of the
    // line. It has to stop at the block and not at this length.
    l.LBLaenge = 1000000;
    EXPECT_EQ(lies(p7.get(), l, 2), QString());
    l.LBLaenge = -5;
    EXPECT_EQ(lies(p7.get(), l, 1), QString());

    // A wide fixed-width field at the block's end is cut there.
    auto p1 = art(1, {{"A", 'C', 255, ""}});
    TLogbuchQy w = leererQSO();
    std::memset(w.LB, 'y', kLBBlock);
    EXPECT_EQ(lies(p1.get(), w, 1).size(), 255);
    TLLogbuch ll = p1->getLL_();
    // Every field gets the greatest width that fits its byte, so field n starts at 1 + (n - 1) *
    // 255 and the later ones lie past the block.
    for (int i = 0; i < kMaxDBBlock; ++i)
        ll.DBBlock[i].anz = 255;
    p1->setLL(ll);
    // Field 32 starts at 1 + 31 * 255 = 7,906, which leaves 94 of its 255 characters. Field 40
    // would start at 9,946 and reads as empty.
    EXPECT_EQ(lies(p1.get(), w, 32).size(), kLBBlock - 1 - 31 * 255);
    EXPECT_EQ(lies(p1.get(), w, 40), QString());
}

TEST_F(LbFeldAltTest, ColumnRulesOfImportedLayouts)
{
    auto p = art(2, {{"CALL", 'C', 10, ""}, {"CALLPREFIX", 'C', 5, ""}, {"SUFFIX", 'C', 3, ""},
                     {"TIME_ON_H", 'C', 2, ""}, {"TIME_ON_M", 'C', 2, ""}, {"TIME_OFF_H", 'C', 2, ""},
                     {"TIME_OFF_M", 'C', 2, ""}});
    TLLogbuch l = p->getLL_();
    // Ties column 2 to field 1. The other columns asked for below get no such link and are put
    // together from fields known by their names.
    l.RufZNr = 1;
    p->setLL(l);
    const TLogbuchQy r = kurz("DL1ABC;EA8;P;9;5;10;7");
    auto glob = [&](int c) { return GetQSOStrGlob(p.get(), nullptr, c, &r, eLbLog); };
    ASSERT_EQ(p->GlobCNr2Feldindex(2), 1);
    // Columns 28 and 37 have no field of their own (0). If they had one, the checks below would
    // not show that the times are built from the hour and minute fields.
    ASSERT_EQ(p->GlobCNr2Feldindex(28), 0);
    ASSERT_EQ(p->GlobCNr2Feldindex(37), 0);
    // Prefix, call and suffix from three fields are joined with slashes.
    EXPECT_EQ(glob(2), QStringLiteral("EA8/DL1ABC/P"));
    // Hour and minute are stored as "9" and "5"; each is filled up to two digits. Column 44 gives
    // the same start time with seconds.
    EXPECT_EQ(glob(28), QStringLiteral("09:05"));
    EXPECT_EQ(glob(44), QStringLiteral("09:05:00"));
    EXPECT_EQ(glob(37), QStringLiteral("10:07"));

    // Column 3 of an imported layout may hold an ADIF entity number.
    auto d = art(2, {{"CALL", 'C', 10, ""}, {"DXCC", 'C', 4, ""}});
    TLLogbuch ld = d->getLL_();
    ld.DXCCNr = 2;
    d->setLL(ld);
    const QString pfx = oPrefix->ADIFNr2DXCC(QStringLiteral("230"));
    // An empty prefix would make the comparison below pass even if the number had not been looked
    // up.
    ASSERT_FALSE(pfx.isEmpty());
    const TLogbuchQy z = kurz("DL1ABC;230");
    EXPECT_EQ(GetQSOStrGlob(d.get(), nullptr, 3, &z, eLbLog), pfx.trimmed());
    // Only a number is translated; a prefix such as "EA8" is given back as it stands.
    const TLogbuchQy t = kurz("DL1ABC;EA8");
    EXPECT_EQ(GetQSOStrGlob(d.get(), nullptr, 3, &t, eLbLog), QStringLiteral("EA8"));
}

TEST_F(LbFeldAltTest, SixByteRealsRoundTrip)
{
    for (double v : {0.0, 1.0, 14.074, 144.3, -3.5, 0.001, 10368.1, 1e-20}) {
        std::uint8_t b[6];
        SchreibeReal48(b, v);
        const double back = LeseReal48(b);
        // Six bytes hold fewer mantissa bits than a double, so most values come back rounded. The
        // bound grows with the value, and the small constant covers 0.0.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-11 + 1e-30) << v;
    }
    std::uint8_t zero[6];
    // Zero has no leading 1 in binary and needs a form of its own: six zero bytes.
    SchreibeReal48(zero, 0.0);
    for (std::uint8_t c : zero)
        EXPECT_EQ(c, 0);
    // 14 = 1.75 * 2^3: exponent 3 + 129, the mantissa's top bits 11.
    const std::uint8_t hand[6] = {0x84, 0, 0, 0, 0, 0x60};
    EXPECT_DOUBLE_EQ(LeseReal48(hand), 14.0);
    // Exponent 129 - 129 = 0, no mantissa bits, sign bit set: -(1.0 * 2^0).
    const std::uint8_t negativ[6] = {0x81, 0, 0, 0, 0, 0x80};
    EXPECT_DOUBLE_EQ(LeseReal48(negativ), -1.0);
    std::uint8_t b[6];
    SchreibeReal48(b, 14.0);
    // 14 can be held exactly, so writing it must give the same bytes as those worked out by hand,
    // not just a value close to it.
    EXPECT_EQ(0, std::memcmp(b, hand, 6));
}

// Gives each test a legacy record set in the table object by `setRec` but not yet stored with
// `Add`. Its call has a prefix, "EA8/DL1ABC", so that look-ups by the whole call and by its call
// part can be told apart.
class LegacyRecordTest : public LbFeldAltTest {
protected:
    void SetUp() override
    {
        LbFeldAltTest::SetUp();
        p = projekt(5, QStringLiteral("ORVALIS"));
        TLLogbuch l = p->getLL_();
        l.ImportDatei = QStringLiteral("ALT.DAT");
        p->setLL(l);
        q = std::make_unique<TdbQSO>(p.get(), eQSOLA2000, eDBFlushNein, QString(), eTreiberSQLite, false);
        // Starts from zeros: the second frequency and the end time are not set below, and the
        // tests rely on their being 0.
        TLogBuchA2000 a{};
        a.amCall = "EA8/DL1ABC";
        a.amDatum = ToDates::DateStringToDate(QStringLiteral("01.02.2024"), QStringLiteral("dd.mm.yyyy"));
        // Seconds since midnight: 43,200 + 2,040 = 45,240 for 12:34.
        a.amUTCf = 12 * 3600 + 34 * 60;
        SchreibeReal48(a.amFreq1_r48, 14.074);
        a.amMode = "CW";
        a.amQSL_r = 'Y';
        a.amDXCC = "EA8";
        q->setRec(a);
    }
    // Takes the field numbers of the legacy view, which differ from the column numbers: the date
    // is field 2 here but column 1 in a native record.
    QString feld(int i, bool* istDatum = nullptr)
    {
        bool d = false;
        std::int32_t w = 0;
        const QString t = q->getQSOA2000(i, QString(), d, w);
        if (istDatum)
            *istDatum = d;
        return t;
    }
    // Declared before `q`, which was made with a pointer to this project. Members are destroyed in
    // reverse order, so the table goes first.
    std::unique_ptr<TdbProject> p;
    std::unique_ptr<TdbQSO> q;
};

TEST_F(LegacyRecordTest, FieldsOfTheLegacyView)
{
    bool istDatum = false;
    EXPECT_EQ(feld(1), QStringLiteral("EA8/DL1ABC"));
    EXPECT_EQ(feld(2, &istDatum), QStringLiteral("01.02.2024"));
    EXPECT_TRUE(istDatum);
    EXPECT_EQ(feld(3), QStringLiteral("12:34"));
    EXPECT_EQ(feld(5), QStringLiteral("CW"));
    EXPECT_EQ(feld(22), QStringLiteral("Y"));
    EXPECT_EQ(feld(24), QStringLiteral("EA8"));
    EXPECT_EQ(feld(25), QString());
    EXPECT_EQ(feld(54), QString());

    // Frequency: "#####," and one '#' per decimal; 0 gives blanks.
    for (std::uint8_t nk : {0, 3}) {
        // Changes the setup object that the code under test reads, not a copy. The value stays
        // until it is set again, so it goes back to 0 after the loop.
        const_cast<ToSetupWeitere*>(oSetups->getWeitere())->AnzNachkomma = nk;
        // As many '#' as there are decimals: "#####," for 0 and "#####,###" for 3.
        QString nach = QStringLiteral("#########").left(nk);
        EXPECT_EQ(feld(4), oStrings->__Form(QStringLiteral("#####,") + nach, 14.074));
        EXPECT_TRUE(feld(4).contains(QLatin1String("14"))) << feld(4).toStdString();
        // Field 12 is a frequency that was left at 0. The blanks are as wide as the picture, 5 + 1
        // + `nk`, so the column keeps its width.
        EXPECT_EQ(feld(12), QString(6 + nk, QLatin1Char(' ')));
    }
    const_cast<ToSetupWeitere*>(oSetups->getWeitere())->AnzNachkomma = 0;

    // End time 0: shown only with NullZeit.
    const_cast<ToSetupWeitere*>(oSetups->getWeitere())->NullZeit = true;
    EXPECT_EQ(feld(11), QStringLiteral("00:00"));
    const_cast<ToSetupWeitere*>(oSetups->getWeitere())->NullZeit = false;
    EXPECT_EQ(feld(11), QString());
}

TEST_F(LegacyRecordTest, CallBookFieldsAndQslManagerOfTheCallPart)
{
    ASSERT_TRUE(oProjecte->setAktProject(p->autore(), false));
    {
        // The entry is filed under "DL1ABC", without the prefix. The scope ends both table objects
        // before the fields are read.
        TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
        cb.Clear();
        ASSERT_TRUE(cb.SetCall(QStringLiteral("DL1ABC")));
        ASSERT_TRUE(cb.SetAGCW(QStringLiteral("4711")));
        ASSERT_TRUE(cb.SetM6(QStringLiteral(" sechs ")));
        ASSERT_TRUE(cb.SetQSLvia(QStringLiteral("DL8BUERO")));
        ASSERT_TRUE(cb.Add(eDBAddStd));
        TdbCall notiz(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
        notiz.Clear();
        ASSERT_TRUE(notiz.SetCall(QStringLiteral("DL1ABC")));
        ASSERT_TRUE(notiz.SetNotiz(QStringLiteral("kennt mich")));
        ASSERT_TRUE(notiz.Add(eDBAddStd));
    }
    // The record's call is "EA8/DL1ABC": the look-ups use its call part.
    EXPECT_EQ(feld(33), QStringLiteral("4711"));
    // Stored with blanks on both sides, shown trimmed.
    EXPECT_EQ(feld(43), QStringLiteral("sechs"));
    // Empty before the write at the end of the test, which shows that the "D99" read there comes
    // from that write.
    EXPECT_EQ(feld(34), QString());
    EXPECT_EQ(feld(45), QStringLiteral("kennt mich"));
    EXPECT_EQ(feld(49), QStringLiteral("C"));
    // Without an entry in the QSL-via table: the call book's manager.
    EXPECT_EQ(feld(9), QStringLiteral("DL8BUERO"));
    {
        TdbQSO v(p.get(), eQSOQSLviaXv2, eDBFlushNein, QString(), eTreiberSQLite, false);
        TQSLvia r{};
        r.xvCall = "EA8/DL1ABC"; // the QSO's own call, as the QSL-via table keeps it
        // Date and time are taken from the QSO, so that the entry belongs to this contact and not
        // just to this call.
        r.xvDatum = q->getRecA2000().amDatum;
        r.xvZeit = q->getRecA2000().amUTCf;
        r.xvQSL_via = "DL9MGR";
        v.setRec(r);
        ASSERT_TRUE(v.Add(eDBAddStd));
    }
    // The entry for the single QSO goes before the manager of the call book, which is still
    // "DL8BUERO".
    EXPECT_EQ(feld(9), QStringLiteral("DL9MGR"));
    // Writing a call-book field stores it for the call part.
    EXPECT_TRUE(q->Logbuch_SetQSOStr(34, QStringLiteral("D99")));
    EXPECT_EQ(feld(34), QStringLiteral("D99"));
}

TEST_F(LegacyRecordTest, WritesGoToTheLegacyRecord)
{
    const TLogBuchA2000 vorher = q->getRecA2000();
    // 44 is a field number of the legacy view here, and this one can't be written. `LbSet` further
    // down takes 44 as a column number, the start time, and does write it.
    EXPECT_FALSE(q->Logbuch_SetQSOStr(44, QStringLiteral("12:00:00")));
    EXPECT_EQ(0, std::memcmp(&vorher, &q->neuRecA2000, sizeof vorher));
    // The field holds a single character, so only the first letter of "Ja" is kept. The work
    // record `iRecA2000` has to follow along with the copy that `getRecA2000` gives.
    EXPECT_TRUE(q->Logbuch_SetQSOStr(22, QStringLiteral("Ja")));
    EXPECT_EQ(q->getRecA2000().amQSL_r, 'J');
    EXPECT_EQ(q->iRecA2000.amQSL_r, 'J');
    EXPECT_TRUE(q->Logbuch_SetQSOStr(1, QStringLiteral("DL1ABCDEFGHIJKLMNOP")));
    // The call field takes 14 characters; the other 5 of the 19 are cut off.
    EXPECT_EQ(q->getRecA2000().amCall.str(), QStringLiteral("DL1ABCDEFGHIJK"));
    // A decimal comma is accepted. The check allows a small difference because 144.3 has no exact
    // binary form.
    EXPECT_TRUE(q->Logbuch_SetQSOStr(4, QStringLiteral("144,3")));
    EXPECT_NEAR(LeseReal48(q->getRecA2000().amFreq1_r48), 144.3, 1e-9);
    EXPECT_TRUE(q->Logbuch_SetQSOStr(2, QStringLiteral("03.04.2023")));
    EXPECT_EQ(feld(2), QStringLiteral("03.04.2023"));

    // Column 44 is the start time of the table's work record, with
    // seconds: the edit copy's time shows only once the record is stored.
    const QString vorSpeichern = q->LbGet(44);
    ASSERT_TRUE(q->Add(eDBAddStd, false));
    EXPECT_EQ(q->LbGet(44), QStringLiteral("12:34:00"));
    EXPECT_NE(vorSpeichern, QStringLiteral("12:34:00"));

    // LbSet: the start time "hh:mm:ss" also sets amUTCf.
    EXPECT_TRUE(q->LbSet(44, QStringLiteral("07:08:09")));
    // 25,200 + 480 + 9 = 25,689 seconds, so the seconds of the text are kept.
    EXPECT_EQ(q->getRecA2000().amUTCf, 7 * 3600 + 8 * 60 + 9);
}

} // namespace
} // namespace melvok::logbooktest
