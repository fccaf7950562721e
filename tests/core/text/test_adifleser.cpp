// The ADIF reader against files written by hand after the public ADIF 3
// definition, sound and broken.
#include "core/text/adifleser.h"
#include "core/text/cp1252.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string_view>

using namespace melvok;
using namespace std::string_view_literals;

namespace adifleser_test {

// Records as "NAME=value;NAME=value | NAME=value", for compact expectations.
std::string alsText(const AdifDatei& d)
{
    // Fields keep the order of the file and records are joined by " | ", so one string comparison
    // checks names, values, order and number together. A result without records gives an empty
    // string.
    QString out;
    for (std::size_t i = 0; i < d.saetze.size(); ++i) {
        if (i > 0)
            out += QStringLiteral(" | ");
        const auto& felder = d.saetze[i].felder;
        for (std::size_t k = 0; k < felder.size(); ++k) {
            if (k > 0)
                out += u';';
            out += felder[k].name + u'=' + felder[k].wert;
        }
    }
    // toStdString gives UTF-8, the encoding the expected literals are written in, so a byte F6
    // that was read as 'ö' compares equal to the "Köln" of a row.
    return out.toStdString();
}

// Passes the length on explicitly, so that a NUL byte inside the input reaches the reader instead
// of ending the file early.
AdifDatei ausBytes(std::string_view b)
{
    return leseAdif(QByteArray(b.data(), qsizetype(b.size())));
}

struct AdifFall {
    const char* was;
    // The literals need their sv suffix: as plain C strings the row with "QQ\0DEF" would end at
    // the NUL and test a different file.
    std::string_view datei; // bytes of the file
    const char* saetze;     // alsText of the sound records (UTF-8)
    // Checked beside saetze because the text alone cannot tell empty records, which cost nothing,
    // from a lone broken one: both give an empty string.
    int verworfen;
};

} // namespace adifleser_test
using namespace adifleser_test;

TEST(AdifLeser, ReadsFilesAfterTheDefinition)
{
    // A tag's length says how many bytes make up the value, whatever they are. <CALL:3>QA1QRP
    // gives QA1 and leaves QRP as stray text, which drops the record. <CALL:20> before "QQ2DEF
    // <EOR>\n<CALL:6>QQ3GHI" takes 6 + 1 + 5 + 1 + 7 bytes, up to "<CALL:6", so the first <EOR> is
    // lost and both QSOs fall as one record. Literals such as "\x01" "DEF" are split because D, E
    // and F are hex digits and would otherwise join the escape.
    const AdifFall faelle[] = {
        {"header ending <EOH>",
         "Log of QQ1ABC, written by hand\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:4>TEST\r\n<EOH>\r\n"
         "<CALL:6>QQ2DEF <BAND:3>20M <EOR>\r\n"sv,
         "CALL=QQ2DEF;BAND=20M", 0},
        {"no header", "<CALL:6>QQ2DEF <BAND:3>20M <EOR>\n"sv, "CALL=QQ2DEF;BAND=20M", 0},
        {"header text without <EOH> is skipped", "Just a log\n<CALL:6>QQ2DEF<EOR>\n"sv,
         "CALL=QQ2DEF", 0},
        {"lower-case tags, value case kept", "<call:6>qq2def <band:3>20m <eor>"sv,
         "CALL=qq2def;BAND=20m", 0},
        {"mixed-case end of record", "<Call:3>AB1<Eor><CALL:3>AB2<eOr>"sv, "CALL=AB1 | CALL=AB2", 0},
        {"type indicators", "<CALL:6:S>QQ2DEF <QSO_DATE:8:d>20240101 <FREQ:6:N>14.025 <EOR>"sv,
         "CALL=QQ2DEF;QSO_DATE=20240101;FREQ=14.025", 0},
        {"record over several lines", "<CALL:6>QQ2DEF\n<BAND:3>20M\n\n<MODE:2>CW\n<EOR>\n"sv,
         "CALL=QQ2DEF;BAND=20M;MODE=CW", 0},
        {"several records on one line", "<CALL:6>QQ2DEF <EOR> <CALL:5>QQ3GH<EOR><CALL:3>QQ4<EOR>"sv,
         "CALL=QQ2DEF | CALL=QQ3GH | CALL=QQ4", 0},
        {"'#' lines ignored",
         "# exported for a test <CALL:3>XXX <EOR>\n<CALL:6>QQ2DEF <EOR>\n#<CALL:3>YYY<EOR>\n"sv,
         "CALL=QQ2DEF", 0},
        {"'#' inside a value is text", "<NOTES:7>ab\r\n#cd <NAME:3>A#B <EOR>"sv, "NOTES=ab\r\n#cd;NAME=A#B", 0},
        {"value holding '<' and '>'", "<NAME:7>A<B>C D <QTH:3><<< <EOR>"sv, "NAME=A<B>C D;QTH=<<<", 0},
        {"value shorter than the text after it", "<CALL:3>QA1QRP <EOR>"sv, "", 1},
        {"value with blanks kept", "<NAME:6> Hans  <EOR>"sv, "NAME= Hans ", 0},
        {"length with leading zeros, empty value", "<CALL:006>QQ2DEF<NAME:0><EOR>"sv,
         "CALL=QQ2DEF;NAME=", 0},
        {"Windows-1252 bytes", "<QTH:4>K\xF6ln <NAME:4>\x80uro <EOR>"sv, "QTH=Köln;NAME=€uro", 0},
        {"byte-order mark before the first item", "\xEF\xBB\xBF<CALL:6>QQ2DEF<EOR>"sv, "CALL=QQ2DEF", 0},
        {"header opening with '<'", "<ADIF_VER:5>3.1.4<EOH><CALL:6>QQ2DEF<EOR>"sv, "CALL=QQ2DEF", 0},
        {"stray '<' in the header costs nothing",
         "Made by <our tool\n<ADIF_VER:5>3.1.4 <EOH>\n<CALL:6>QQ2DEF<EOR>"sv, "CALL=QQ2DEF", 0},
        {"empty records", "<EOR>\n<EOR>"sv, "", 0},
        {"two files joined", "A\n<ADIF_VER:1>3<EOH><CALL:3>AB1<EOR>\nB\n<ADIF_VER:1>3<EOH><CALL:3>AB2<EOR>"sv,
         "CALL=AB1 | CALL=AB2", 0},
        // Broken input: sound records come out, the rest is counted.
        {"length past the end", "<CALL:6>QQ2DEF <EOR>\n<CALL:20>QQ3GH <EOR>\n"sv, "CALL=QQ2DEF", 1},
        {"no <EOR> at the end", "<CALL:6>QQ2DEF <EOR>\n<CALL:5>QQ3GH <BAND:3>20M\n"sv, "CALL=QQ2DEF", 1},
        {"length no number", "<CALL:X>QQ2DEF <EOR><CALL:5>QQ3GH <EOR>"sv, "CALL=QQ3GH", 1},
        {"length empty or negative", "<CALL:>AB1<EOR><CALL:-3>AB2<EOR><CALL:3>AB3<EOR>"sv, "CALL=AB3", 2},
        {"length beyond any number", "<CALL:99999999999999999999999>AB1<EOR><CALL:3>AB2<EOR>"sv, "", 1},
        {"control byte in a value", "<CALL:6>QQ\x01" "DEF<EOR><CALL:3>AB2<EOR>"sv, "CALL=AB2", 1},
        {"NUL byte in a value", "<CALL:6>QQ\0DEF<EOR><CALL:3>AB2<EOR>"sv, "CALL=AB2", 1},
        {"undefined Windows-1252 byte", "<NAME:3>A\x81" "B<EOR><CALL:3>AB2<EOR>"sv, "CALL=AB2", 1},
        {"NUL bytes between items are skipped", "<CALL:3>AB1\0\0<EOR>"sv, "CALL=AB1", 0},
        {"a '<' that opens nothing", "<CALL:3>AB1 < <EOR><CALL:3>AB2 <EOR>"sv, "CALL=AB2", 1},
        {"tag without length", "<CALL>AB1<EOR><CALL:3>AB2<EOR>"sv, "CALL=AB2", 1},
        {"blank in a name", "<MY CALL:3>AB1<EOR><CALL:3>AB2<EOR>"sv, "CALL=AB2", 1},
        {"length running over the next record", "<CALL:20>QQ2DEF <EOR>\n<CALL:6>QQ3GHI <EOR>\n"sv, "", 1},
        {"'<' at the very end", "<CALL:3>AB1<EOR><"sv, "CALL=AB1", 1},
        {"unclosed tag at the end", "<CALL:3>AB1<EOR><CALL:3"sv, "CALL=AB1", 1},
        {"nothing but junk", "\x7F\x01 garbage > ;: \xFF"sv, "", 0},
    };
    for (const AdifFall& f : faelle) {
        // The rows share the same two checks, so the trace is what names the failing row.
        SCOPED_TRACE(f.was);
        const AdifDatei d = ausBytes(f.datei);
        // One side is a std::string, so this compares characters and not two pointers.
        EXPECT_EQ(alsText(d), f.saetze);
        EXPECT_EQ(d.verworfeneSaetze, f.verworfen);
    }
}

// Items before <eoh> belong to the file and land in kopf; those after it land in a record. Names
// and type indicators are stored in upper case, however they were written.
TEST(AdifLeser, HeaderItemsAndTypeIndicators)
{
    const AdifDatei d = ausBytes("Test log\n<adif_ver:5>3.1.4\n<PROGRAMID:4>TEST\n<eoh>\n"
                                 "<CALL:6:s>QQ2DEF <QSO_DATE:8:D>20240101 <EOR>"sv);
    // The size is asserted, not expected: with fewer items the index accesses below would read
    // past the end.
    ASSERT_EQ(d.kopf.size(), 2u);
    EXPECT_EQ(d.kopf[0].name, QStringLiteral("ADIF_VER"));
    EXPECT_EQ(d.kopf[0].wert, QStringLiteral("3.1.4"));
    EXPECT_EQ(d.kopf[1].name, QStringLiteral("PROGRAMID"));
    ASSERT_EQ(d.saetze.size(), 1u);
    const AdifSatz& s = d.saetze[0];
    // The lookup ignores case on both sides: "call" finds the field stored as CALL, and the
    // written ":s" comes back as "S".
    EXPECT_EQ(s.feld(u"call")->typ, QStringLiteral("S"));
    EXPECT_EQ(s.feld(u"QSO_DATE")->typ, QStringLiteral("D"));
    EXPECT_EQ(d.verworfeneSaetze, 0);
    EXPECT_EQ(d.kaputteStellen, 0);
}

// The header's text is kept, so that a file of the program's own export
// (its header line opens with the export's words) can be told from others;
// a file without a header, one whose header text says other words, and the
// second header of joined files are none of it.
TEST(AdifLeser, KeepsTheHeaderTextAndKnowsTheOwnExport)
{
    // kopfText runs up to the first tag, line breaks included: "Log of QQ1ABC\n" stops before
    // <ADIF_VER:5>. A '#' line in the header is kept as text, although such lines are ignored
    // between records.
    const struct {
        const char* was;
        std::string_view datei;
        const char* kopfText;
        bool eigener;
    } faelle[] = {
        {"own export", "#ADIF-Export generated with Ostrel Melvok https://example.org\r\n<EOH>\r\n"
                       "<CALL:6>QQ2DEF <EOR>\r\n"sv,
         "#ADIF-Export generated with Ostrel Melvok https://example.org\r\n", true},
        {"own export after a blank line", "\r\n#ADIF-Export generated with Ostrel Melvok\r\n<EOH>\r\n"sv,
         "\r\n#ADIF-Export generated with Ostrel Melvok\r\n", true},
        {"another logger", "Log of QQ1ABC\n<ADIF_VER:5>3.1.4 <EOH>\n<CALL:6>QQ2DEF <EOR>\n"sv, "Log of QQ1ABC\n",
         false},
        {"the words inside another text", "Converted from #ADIF-Export generated with Ostrel X\n<EOH>\n"sv,
         "Converted from #ADIF-Export generated with Ostrel X\n", false},
        {"the words alone", "#ADIF-Export generated with Ostrel\n<EOH>\n"sv,
         "#ADIF-Export generated with Ostrel\n", true},
        {"the words run on", "#ADIF-Export generated with OstrelX\n<EOH>\n"sv,
         "#ADIF-Export generated with OstrelX\n", false},
        {"no header", "<CALL:6>QQ2DEF <EOR>\n"sv, "", false},
        {"the own header joined behind records",
         "<CALL:6>QQ2DEF <EOR>\n#ADIF-Export generated with Ostrel Melvok\n<EOH>\n<CALL:3>AB1<EOR>"sv, "", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const AdifDatei d = ausBytes(f.datei);
        EXPECT_EQ(d.kopfText.toStdString(), f.kopfText);
        // The words must open the header, with at most blank space before them, and must end there
        // as a word: a line break after them is accepted, a further letter is not.
        EXPECT_EQ(d.vomEigenenExport(), f.eigener);
    }
}

// Fields found by their exact name: a name that begins another name, placed
// first, is never taken for it.
TEST(AdifLeser, FieldsByExactNameInAnyCase)
{
    // The longer names stand first on purpose: a search by prefix would return 20240103 for
    // QSO_DATE, 14.030 for FREQ and 40M for BAND.
    const AdifDatei d = ausBytes("<QSO_DATE_OFF:8>20240103 <QSO_DATE:8>20240102 "
                                 "<FREQ_RX:6>14.030 <FREQ:6>14.025 <BAND_RX:3>40M <BAND:3>20M "
                                 "<SRX_STRING:6>12/A01 <SRX:3>007 <TIME_ON:4>1200 <EOR>\n"
                                 "<QSO_DATE_OFF:6>240103 <TIME_ON:6>120030 <EOR>"sv);
    ASSERT_EQ(d.saetze.size(), 2u);
    const AdifSatz& a = d.saetze[0];
    // The last three rows ask for names the record lacks. "QSO" and "QSO_DATE_" are beginnings of
    // stored names and must still find nothing, and so must the empty name.
    struct {
        const char16_t* name;
        const char* wert;
    } const erwartet[] = {
        {u"QSO_DATE", "20240102"}, {u"qso_date_off", "20240103"}, {u"FREQ", "14.025"},
        {u"Freq_Rx", "14.030"},    {u"BAND", "20M"},              {u"BAND_RX", "40M"},
        {u"SRX", "007"},           {u"SRX_STRING", "12/A01"},     {u"TIME_ON", "1200"},
        {u"QSO", ""},              {u"QSO_DATE_", ""},            {u"", ""},
    };
    for (const auto& e : erwartet) {
        SCOPED_TRACE(QString::fromUtf16(e.name).toStdString());
        EXPECT_EQ(a.wert(e.name), QString::fromUtf8(e.wert));
        // Whether the field exists is derived from the expected value, which works while no row
        // expects a present but empty field. Such a row would need a flag of its own.
        EXPECT_EQ(a.hat(e.name), *e.wert != '\0');
    }
    // Only the _OFF date: QSO_DATE stays missing; seconds are the reader's text.
    EXPECT_FALSE(d.saetze[1].hat(u"QSO_DATE"));
    // All six digits come back: the reader does not shorten a time to hours and minutes.
    EXPECT_EQ(d.saetze[1].wert(u"TIME_ON"), QStringLiteral("120030"));
}

// A repeated NAME does not drop the record, unlike a second CALL, QSO_DATE or TIME_ON.
TEST(AdifLeser, FirstOccurrenceWinsAndNamesInOrder)
{
    const AdifDatei d = ausBytes("<CALL:3>AB1 <MODE:2>CW <NAME:3>Ann <name:3>Bob <EOR>"
                                 "<BAND:3>20M <CALL:3>AB2 <GRIDSQUARE:4>JO40 <EOR>"sv);
    ASSERT_EQ(d.saetze.size(), 2u);
    EXPECT_EQ(d.saetze[0].wert(u"NAME"), QStringLiteral("Ann"));
    // namen() runs over the records and lists a name where it first appears. CALL stays in front
    // although the second record starts with BAND, and the second NAME adds nothing.
    EXPECT_EQ(d.namen(), (QStringList{QStringLiteral("CALL"), QStringLiteral("MODE"), QStringLiteral("NAME"),
                                      QStringLiteral("BAND"), QStringLiteral("GRIDSQUARE")}));
}

// A length that does not fit its value shows as a value running into the
// next item, as text left between items, or (a lost <EOR>) as a second
// CALL, QSO_DATE or TIME_ON in one record: each such record is dropped and
// counted by its reason, and the records around it read. A '<' in a value
// that starts no item, and lower-case tags, read as before.
TEST(AdifLeser, WrongLengthsAndLostEndsDropTheirRecordByReason)
{
    struct Fall {
        const char* was;
        std::string_view datei;
        const char* saetze;
        int verworfen;
        // Rows without a dropped record have to fill this in as well; they write Feld, and the
        // loop does not look at it.
        AdifBruch grund; // of the dropped record (when verworfen is 1)
    };
    // Where the length ends decides the reason. <CALL:10> before "DM5UV <BAND:3>80m" takes "DM5UV
    // <BAN" and so swallows an item's start. <CALL:8> before "DM5UV<EOR>" takes "DM5UV<EO": the
    // end of record is gone, and the sound DL1AA behind it falls with the same record.
    // <COMMENT:18> covers "73 <CALL> & <BAND>" exactly (2 + 1 + 6 + 1 + 1 + 1 + 6), so its tags
    // stay text.
    const Fall faelle[] = {
        {"value shorter than its call", "<CALL:3>DL6ABC <BAND:3>80m <EOR><CALL:5>DL1AA <EOR>"sv, "CALL=DL1AA", 1,
         AdifBruch::Text},
        {"value swallowing the next item's start", "<CALL:10>DM5UV <BAND:3>80m <EOR><CALL:5>DL1AA <EOR>"sv,
         "CALL=DL1AA", 1, AdifBruch::Verschluckt},
        {"swallowing the start of a lower-case item", "<CALL:9>DM5UV<qth:3>Ulm <EOR><CALL:5>DL1AA <EOR>"sv,
         "CALL=DL1AA", 1, AdifBruch::Verschluckt},
        {"swallowing the start of the end of record", "<CALL:8>DM5UV<EOR><CALL:5>DL1AA <EOR>"sv, "", 1,
         AdifBruch::Verschluckt},
        {"record without <EOR> before a good one",
         "<CALL:5>DL1AA <QSO_DATE:8>20251018 <TIME_ON:4>0601\n"
         "<CALL:5>DL2BB <QSO_DATE:8>20251018 <TIME_ON:4>0602 <EOR>\n<CALL:5>DL3CC <EOR>"sv,
         "CALL=DL3CC", 1, AdifBruch::Doppelt},
        {"time twice", "<TIME_ON:4>0601 <CALL:5>DL1AA <time_on:4>0602 <EOR>"sv, "", 1, AdifBruch::Doppelt},
        {"text between items", "<CALL:5>DL1AA QRP <BAND:3>80m <EOR><CALL:5>DL2BB <EOR>"sv, "CALL=DL2BB", 1,
         AdifBruch::Text},
        {"lower-case tags read", "<call:5>dl1aa <band:3>80m <eor>"sv, "CALL=dl1aa;BAND=80m", 0, AdifBruch::Feld},
        {"a '<' in a comment of the right length",
         "<CALL:5>DL1AA <COMMENT:18>73 <CALL> & <BAND> <EOR>"sv, "CALL=DL1AA;COMMENT=73 <CALL> & <BAND>", 0,
         AdifBruch::Feld},
        {"a '<' before an unknown name", "<CALL:5>DL1AA <NOTES:10>a <XYZ:3>b <EOR>"sv,
         "CALL=DL1AA;NOTES=a <XYZ:3>b", 0, AdifBruch::Feld},
        {"text before a record's first item costs nothing", "<CALL:5>DL1AA <EOR> next QSO: <CALL:5>DL2BB <EOR>"sv,
         "CALL=DL1AA | CALL=DL2BB", 0, AdifBruch::Feld},
        {"text after the last record costs nothing", "<CALL:5>DL1AA <EOR>\nEnd of log\n"sv, "CALL=DL1AA", 0,
         AdifBruch::Feld},
        {"no <EOR> at the end", "<CALL:5>DL1AA <EOR><CALL:5>DL2BB"sv, "CALL=DL1AA", 1, AdifBruch::OhneEnde},
        {"binary garbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x7f\xfe<\x01\x02>>\xff\xd8"sv, "", 1,
         AdifBruch::Feld},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const AdifDatei d = ausBytes(f.datei);
        EXPECT_EQ(alsText(d), f.saetze);
        EXPECT_EQ(d.verworfeneSaetze, f.verworfen);
        // brueche holds a counter for each reason, indexed by AdifBruch. A record with several
        // faults must still add just 1, or the sum would exceed the number of dropped records.
        int summe = 0;
        for (int n : d.brueche)
            summe += n;
        EXPECT_EQ(summe, d.verworfeneSaetze) << "each dropped record has one reason";
        // With a sum of 1, a 1 in this counter also shows that no other reason was counted.
        if (f.verworfen == 1) {
            EXPECT_EQ(d.brueche[std::size_t(f.grund)], 1);
        }
        // The decoded text reads alike.
        const AdifDatei t = leseAdifText(fromCp1252(QByteArray(f.datei.data(), qsizetype(f.datei.size()))));
        // Windows-1252 has one character per byte, so a tag's length means the same in the decoded
        // text as in the file and both ways must count alike.
        EXPECT_EQ(t.verworfeneSaetze, d.verworfeneSaetze);
        EXPECT_EQ(t.brueche, d.brueche);
    }
    // One record's text is judged alike.
    EXPECT_FALSE(leseAdifSatz(u"<CALL:3>DL6ABC <EOR>").has_value());
    // A broken record gives no value at all here, since there is no counter to report it through.
    EXPECT_FALSE(leseAdifSatz(u"<CALL:10>DM5UV <BAND:3>80m <EOR>").has_value());
    EXPECT_FALSE(leseAdifSatz(u"<CALL:5>DL1AA <CALL:5>DL2BB <EOR>").has_value());
    // The '<' lies inside the three characters "a<b" and no known item starts there, so the value
    // is sound.
    EXPECT_TRUE(leseAdifSatz(u"<CALL:5>DL1AA <COMMENT:3>a<b <EOR>").has_value());
}

// A dropped record keeps its sound items, so that it can be named: a record
// cut inside a tag that ran into the next record holds both QSOs' calls,
// dates and times, and so does one whose "<EOR>" is lost.
TEST(AdifLeser, DroppedRecordsKeepTheirSoundItems)
{
    // The tag "<SRX_STR" is never closed, so the first QSO has no <EOR> of its own and runs on to
    // that of DL2BB. DL4DD runs into DL5EE in the same way, and DL6FF meets the end of the file.
    const AdifDatei d = ausBytes("<CALL:5>DL1AA <QSO_DATE:8>20251019 <TIME_ON:4>0701 <SRX_STR\n"
                                 "<CALL:5>DL2BB <QSO_DATE:8>20251019 <TIME_ON:4>0702 <EOR>\n"
                                 "<CALL:5>DL3CC <EOR>\n"
                                 "<CALL:5>DL4DD <TIME_ON:4>0704\n"
                                 "<CALL:5>DL5EE <TIME_ON:4>0705 <EOR>\n"
                                 "<CALL:5>DL6FF"sv);
    EXPECT_EQ(alsText(d), "CALL=DL3CC");
    // Five calls in three entries: a dropped entry stands for a stretch up to the next <EOR> and
    // can hold more than one QSO.
    ASSERT_EQ(d.verworfene.size(), 3u);
    // Writes the fields as alsText does, but for one dropped record, so that repeated names and
    // their order show up in the comparison.
    auto items = [](const AdifVerworfen& v) {
        std::string s;
        for (const AdifFeld& f : v.felder)
            s += (s.empty() ? "" : ";") + (f.name + u'=' + f.wert).toStdString();
        return s;
    };
    // The record also holds CALL twice, yet its reason is the broken tag, which comes before the
    // second CALL.
    EXPECT_EQ(d.verworfene[0].grund, AdifBruch::Feld);
    EXPECT_EQ(items(d.verworfene[0]),
              "CALL=DL1AA;QSO_DATE=20251019;TIME_ON=0701;CALL=DL2BB;QSO_DATE=20251019;TIME_ON=0702");
    EXPECT_EQ(d.verworfene[1].grund, AdifBruch::Doppelt);
    EXPECT_EQ(items(d.verworfene[1]), "CALL=DL4DD;TIME_ON=0704;CALL=DL5EE;TIME_ON=0705");
    // Its one item is sound; the record is dropped solely because the file ends before an <EOR>.
    EXPECT_EQ(d.verworfene[2].grund, AdifBruch::OhneEnde);
    EXPECT_EQ(items(d.verworfene[2]), "CALL=DL6FF");
}

TEST(AdifLeser, CountsBrokenPiecesOfDroppedRecords)
{
    // Two broken stretches in one record, a sound record, an unfinished one.
    const AdifDatei d = ausBytes("<CALL:X>AB1 <NAME>Hans <EOR><CALL:3>AB2<EOR><CALL:3>AB3"sv);
    EXPECT_EQ(alsText(d), "CALL=AB2");
    // The first record and the unfinished AB3 are dropped.
    EXPECT_EQ(d.verworfeneSaetze, 2);
    // This also gives 2, but counts something else: <CALL:X> and <NAME>, both in the first record.
    // The unfinished record has no broken piece and adds nothing.
    EXPECT_EQ(d.kaputteStellen, 2);
}

TEST(AdifLeser, OneRecordText)
{
    // Reading stops at the first <EOR>, so the AB2 behind it must not show up in the fields. The
    // tag is upper-cased, while the value keeps its lower case.
    const auto s = leseAdifSatz(u"<call:6>qq2def <RST_SENT:5>59912 <EOR> <CALL:3>AB2 <EOR>");
    ASSERT_TRUE(s.has_value());
    ASSERT_EQ(s->felder.size(), 2u);
    EXPECT_EQ(s->wert(u"CALL"), QStringLiteral("qq2def"));
    EXPECT_EQ(s->wert(u"RST_SENT"), QStringLiteral("59912"));
    // Without <EOR> the text is the record.
    EXPECT_EQ(leseAdifSatz(u"<CALL:3>AB1 <BAND:3>20M")->felder.size(), 2u);
    // Nothing to read is an empty record, not a failure. A caller can thus tell an empty text from
    // a broken one, which gives no value.
    EXPECT_TRUE(leseAdifSatz(u"")->isEmpty());
    EXPECT_TRUE(leseAdifSatz(u"no items here")->isEmpty());
    // The length 9 reaches past the end of the text, where just 3 characters are left.
    EXPECT_FALSE(leseAdifSatz(u"<CALL:3>AB1 <BAND:9>20M").has_value());
    // One broken item voids the whole record, the sound BAND included.
    EXPECT_FALSE(leseAdifSatz(u"<CALL:x>AB1 <BAND:3>20M <EOR>").has_value());
}

TEST(AdifLeser, FindsTheFirstSoundValueInAText)
{
    // Sets two traps before the wanted date: a longer name that begins like it, and a value "A<"
    // whose '<' must not be taken for the start of a tag.
    const QString z = QStringLiteral("<QSO_DATE_OFF:8>20240103 <CALL:2>A< <QSO_DATE:8>20240102 <EOR>"
                                     "<CALL:3>AB2 <MODE:2>CW <EOR>");
    // The name is given in lower case and found in upper case.
    EXPECT_EQ(findeAdifWert(z, u"qso_date"), QStringLiteral("20240102"));
    EXPECT_EQ(findeAdifWert(z, u"CALL"), QStringLiteral("A<"));
    EXPECT_EQ(findeAdifWert(z, u"MODE"), QStringLiteral("CW")); // past the first <EOR>
    EXPECT_FALSE(findeAdifWert(z, u"BAND").has_value());
    // A broken item is passed over.
    EXPECT_EQ(findeAdifWert(u"<CALL:X>AB1 <CALL:3>AB2", u"CALL"), QStringLiteral("AB2"));
    // A length past the end of the text gives no value, not the shorter text that is there.
    EXPECT_FALSE(findeAdifWert(u"<CALL:9>AB1", u"CALL").has_value());
}

TEST(AdifLeser, ReadsAFileFromDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath(QStringLiteral("log.adi"));
    {
        // The inner block closes the file before it is read below; otherwise the written bytes
        // could still sit in the buffer of f.
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // F6 is written as a single byte, so the length 4 of QTH fits and the value has to be
        // decoded to give "Köln".
        f.write("ADIF export\n<EOH>\n<CALL:6>QQ2DEF <QTH:4>K\xF6ln <EOR>\n");
    }
    const std::optional<AdifDatei> d = leseAdifDatei(pfad);
    ASSERT_TRUE(d.has_value());
    ASSERT_EQ(d->saetze.size(), 1u);
    EXPECT_EQ(d->saetze[0].wert(u"QTH"), QStringLiteral("Köln"));
    // A file that cannot be opened gives no value, which keeps it apart from a readable log
    // without records.
    EXPECT_FALSE(leseAdifDatei(dir.filePath(QStringLiteral("missing.adi"))).has_value());
}
