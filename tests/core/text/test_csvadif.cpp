/*
 * Reads and rewrites single fields of text lines through ToStrings, first in CSV lines and then in
 * ADIF lines. Columns count from 1, and a line may be plain ';', quoted ';' or quoted ','. The
 * readers leave the line alone, while the writers change it in place and put it into one uniform
 * form. The ADIF part checks that a written item carries the length of its value and that reading
 * goes by exact name and length.
 */
#include "core/text/hpstrings.h"

#include <gtest/gtest.h>

using namespace melvok;

namespace h5_csvadif_test {

struct CsvFall {
    int spalte;
    const char* zeile;
    bool dotrim;
    const char* erwartet;
    // Tells an empty field from a missing column where the text is empty for both: column 2 of
    // "a;;c" is there, column 4 of "a;b;c" is not.
    bool da;
};

} // namespace h5_csvadif_test
using namespace h5_csvadif_test;

TEST(CsvFelder, FindeWertCSVInAllThreeLayouts)
{
    ToStrings s;
    // The limit of 3 counts the text without its blanks: "  ab" is 4 characters long and still
    // loses both blanks, while "  abc" keeps one.
    const CsvFall faelle[] = {
        // plain ';'
        {2, "a;b;c", true, "b", true},
        {3, "a;b;c", true, "c", true},
        {4, "a;b;c", true, "", false},
        {0, "a;b;c", true, "", false},
        {1, "", true, "", false},
        {2, "a;;c", true, "", true},
        {1, " x ;y", true, "x", true},
        // dotrim False keeps one leading blank of a field of 3+ characters
        {1, "  abc;x", false, " abc", true},
        {1, "  ab;x", false, "ab", true},
        // quoted ';'
        {1, "\"Meier\";\"Köln\";\"DL\"", true, "Meier", true},
        {2, "\"Meier\";\"Köln\";\"DL\"", true, "Köln", true},
        {3, "\"Meier\";\"Köln\";\"DL\"", true, "DL", true},
        {4, "\"Meier\";\"Köln\";\"DL\"", true, "", false},
        {2, "\"Meier\";;\"DL\";\"x\"", true, "", false}, // empty field, not cleaned
        {2, "\"a\";b;\"c\";\"d\"", true, "b", true},
        // quoted ','
        {2, "\"a\",\"b c\",\"d\"", true, "b c", true},
        {3, "\"a\",\"b c\",\"d\"", true, "d", true},
        {4, "\"a\",\"b c\",\"d\"", true, "", false},
    };
    for (const auto& f : faelle) {
        // Starts as the opposite of the expected flag, so that a call which never sets it fails.
        bool da = !f.da;
        const QString z = QString::fromUtf8(f.zeile);
        EXPECT_EQ(s.FindeWertCSVPrim(f.spalte, z, da, f.dotrim), QString::fromUtf8(f.erwartet))
            << f.spalte << " of " << f.zeile;
        EXPECT_EQ(da, f.da) << f.spalte << " of " << f.zeile;
        EXPECT_EQ(s.FindeWertCSV(f.spalte, z, f.dotrim), QString::fromUtf8(f.erwartet));
    }
}

TEST(CsvFelder, FastAndNumbers)
{
    ToStrings s;
    // The fast reader splits at ';' and leaves the blanks on, unlike FindeWertCSV with dotrim.
    EXPECT_EQ(s.FindeWertCSVFast(2, QStringLiteral("\"a\"; b ;c")), QStringLiteral(" b "));
    EXPECT_EQ(s.FindeWertCSVFast(4, QStringLiteral("a;b;c")), QString());
    // For whole numbers the dot groups thousands and is dropped, while GetFloatCSV below reads it
    // as the decimal point.
    EXPECT_EQ(s.GetIntCSV(2, QStringLiteral("x; 1.234 ;y")), 1234);
    // Text that is no whole number gives 0, not the 12 in front of the comma.
    EXPECT_EQ(s.GetIntCSV(2, QStringLiteral("x;12,5;y")), 0);
    EXPECT_EQ(s.GetIntCSV(2, QStringLiteral("x;abc;y")), 0);
    EXPECT_DOUBLE_EQ(s.GetFloatCSV(1, QStringLiteral("14.025;x")), 14.025);
    EXPECT_DOUBLE_EQ(s.GetFloatCSV(1, QStringLiteral("MHz;x")), 0.0);
}

TEST(CsvFelder, SetzeWertCSVRewritesPlainFields)
{
    ToStrings s;
    QString z = QStringLiteral("a;b;c");
    s.SetzeWertCSV(2, QStringLiteral("X"), z);
    // Rewriting ends every field with ';', so the line gains one at its end.
    EXPECT_EQ(z, QStringLiteral("a;X;c;"));
    s.SetzeWertCSV(5, QStringLiteral("E"), z);
    // Column 4 did not exist and is filled in empty, so that E lands in column 5.
    EXPECT_EQ(z, QStringLiteral("a;X;c;;E;"));
    z = QStringLiteral("\"Meier\";\"Köln\";\"DL\"");
    s.SetzeWertCSV(1, QStringLiteral("Max"), z);
    // The quotes go from the whole line, not just from the field written.
    EXPECT_EQ(z, QStringLiteral("Max;Köln;DL;"));
    s.SetzeWertCSV(101, QStringLiteral("nein"), z); // out of range: unchanged
    EXPECT_EQ(z, QStringLiteral("Max;Köln;DL;"));
}

TEST(CsvFelder, CommaTextItems)
{
    ToStrings s;
    const QString z = QStringLiteral("eins,\"zwei, drei\",\"sagt \"\"hallo\"\"\",vier");
    EXPECT_EQ(s.FindeWertComma(2, z), QStringLiteral("zwei, drei"));
    // Inside a quoted item a doubled quote stands for one.
    EXPECT_EQ(s.FindeWertComma(3, z), QStringLiteral("sagt \"hallo\""));
    EXPECT_EQ(s.FindeWertComma(5, z), QString());
    QString w = z;
    s.SetzeWertComma(4, QStringLiteral("a b"), w);
    EXPECT_EQ(s.FindeWertComma(4, w), QStringLiteral("a b"));
    EXPECT_EQ(s.FindeWertComma(2, w), QStringLiteral("zwei, drei"));
    s.SetzeWertComma(9, QStringLiteral("x"), w); // beyond the last item: not written
    EXPECT_EQ(s.FindeWertComma(9, w), QString());
    // TSCommaTemp holds the split items; 4 shows that the write to item 9 added none, where
    // SetzeWertCSV would have filled up the line.
    EXPECT_EQ(s.TSCommaTemp.size(), 4);
}

TEST(CsvFelder, SemikolonUndKomma)
{
    ToStrings s;
    QStringList ts{QStringLiteral("a;b c;d")};
    s.Semikolon2Komma(ts);
    EXPECT_EQ(ts[0], QStringLiteral("\"a\",\"b c\",\"d\""));
    EXPECT_EQ(s.FindeWertCSV(2, ts[0], true), QStringLiteral("b c"));
    QStringList back{QStringLiteral("\"a\",\"b\",c")};
    s.Komma2Semikolon(back);
    // The way back takes quoted and plain fields mixed in one line.
    EXPECT_EQ(back[0], QStringLiteral("a;b;c"));
}

TEST(AdifFelder, StrADIFsWritesTrimmedValueAndBlank)
{
    ToStrings s;
    // The length is that of the trimmed value: 6, not the 8 characters passed in.
    EXPECT_EQ(s.StrADIFs(QStringLiteral("CALL"), QStringLiteral(" QQ1ABC "), QString()),
              QStringLiteral("<CALL:6>QQ1ABC "));
    EXPECT_EQ(s.StrADIFs(QStringLiteral("CALL"), QStringLiteral(" QQ1ABC "), QStringLiteral("S")),
              QStringLiteral("<CALL:6:S>QQ1ABC "));
    // Characters are counted, not UTF-8 bytes, of which "Köln" has 5.
    EXPECT_EQ(s.StrADIFs(QStringLiteral("QTH"), QStringLiteral("Köln"), QString()),
              QStringLiteral("<QTH:4>Köln "));
    // An empty value still writes its item, with length 0.
    EXPECT_EQ(s.StrADIFs(QStringLiteral("NAME"), QString(), QString()),
              QStringLiteral("<NAME:0> "));
}

TEST(AdifFelder, FindeWertADIFs)
{
    ToStrings s;
    const QString z = QStringLiteral("<CALL:6>QQ1ABC <BAND:3>20m <EOR>");
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("call"), z, QString()), QStringLiteral("QQ1ABC"));
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("BAND"), z, QString()), QStringLiteral("20m"));
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("MODE"), z, QString()), QString());
    // The last item of a line: everything after its '>'.
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("QTH"), QStringLiteral("<CALL:2>AB <QTH:9> Bad Tölz "),
                               QString()),
              QStringLiteral("Bad Tölz"));
    // The tag is found in the changed line, the value read from the original.
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("name"), QStringLiteral("<NAME:4>HANS <EOR>"),
                               QStringLiteral("<name:4>Hans <eor>")),
              QStringLiteral("Hans"));
    // A typed item ("<QSO_DATE:8:D>") reads the same way.
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("QSO_DATE"),
                               QStringLiteral("<QSO_DATE:8:D>20240101<EOR>"), QString()),
              QStringLiteral("20240101"));
}

// The tag is found by its exact name and the value read to its length.
TEST(AdifFelder, FindeWertADIFsHonoursNameAndLength)
{
    ToStrings s;
    // The 7 characters of NAME are "A<B> Cd", so the '<' inside must not end the value.
    const QString z = QStringLiteral("<QSO_DATE_OFF:8>20240103 <FREQ_RX:6>14.030 <SRX_STRING:6>12/A01 "
                                     "<QSO_DATE:8>20240102 <FREQ:6>14.025 <SRX:3>007 "
                                     "<NAME:7>A<B> Cd <CALL:3>QA1QRP <EOR>");
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("QSO_DATE"), z, QString()), QStringLiteral("20240102"));
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("freq"), z, QString()), QStringLiteral("14.025"));
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("SRX"), z, QString()), QStringLiteral("007"));
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("SRX_STRING"), z, QString()), QStringLiteral("12/A01"));
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("NAME"), z, QString()), QStringLiteral("A<B> Cd"));
    // The value is cut at its length and QRP is passed over, whereas leseAdif drops a record with
    // such leftover text.
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("CALL"), z, QString()), QStringLiteral("QA1"));
    // A value cut short by the end of the line is no value.
    EXPECT_EQ(s.FindeWertADIFs(QStringLiteral("QSO_DATE"), QStringLiteral("<QSO_DATE:8>2024"), QString()),
              QString());
}
