// Imports of the reference data: the prefix files replace both prefix
// tables at once or not at all, the call file merges field by field, and
// broken lines are reported with their numbers while the sound ones go in.

#include "prefix_fixture.h"
#include "aufzeichnendedialoge.h"
#include "schreibfehler_vfs.h"
#include "volle_platte.h"

#include "core/hooks.h"
#include "refdata/dbcall.h"
#include "refdata/dbcalldat.h"
#include "refdata/refimport.h"
#include "storage/sqlite/freierplatz.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/sqlite/walsicherung.h"
#include "storage/table/dbtreiber.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>
#include <vector>

using namespace melvok;
using namespace melvok::prefixtest;

namespace {

class RefImportTest : public PrefixDbFixture {
protected:
    void SetUp() override
    {
        PrefixDbFixture::SetUp();
        vorherCall = oDatCall;
        oDatCall = new ToDatCall;
    }
    void TearDown() override
    {
        oSQLiteDriverListe->SchliesseConnections(false, false);
        delete oDatCall;
        oDatCall = vorherCall;
        PrefixDbFixture::TearDown();
    }

    QString ordner() const { return dir.path() + QStringLiteral("/upd/"); }
    void datei(const QString& name, const QByteArray& inhalt) const
    {
        QDir().mkpath(ordner());
        QFile f(ordner() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    static QByteArray zeilen(const QStringList& z) { return toCp1252(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

    // A prefix-file line of 28 columns with the given values (column -> text).
    static QString pzeile(const QMap<int, QString>& w)
    {
        QStringList f;
        for (int i = 1; i <= 28; ++i)
            f << w.value(i);
        return f.join(QLatin1Char(';'));
    }

    static int zeilenIn(enumPrefix art)
    {
        TdbPrefix t(art);
        int n = 0;
        for (bool ok = t.Erste(0, eDBLimitAll); ok; ok = t.Naechste(false, true))
            ++n;
        return n;
    }

    QString callFeld(const QString& call, QString (TdbCallBase::*get)() const) const
    {
        TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
        return t.FindeCall(call) ? (t.*get)() : QStringLiteral("<fehlt>");
    }

    // The first fill said once, as a full disk that ends the start: its
    // text (into text) begins with anfang, "%1" the data folder.
    void einmalOhnePlatz(const TImportErgebnis& e, const QString& anfang, QString& text)
    {
        EXPECT_TRUE(e.ohnePlatz);
        EXPECT_TRUE(oSQLiteDriverListe->nimmPlatzFehlte()) << "the start ends on it";
        ASSERT_EQ(meldungen.texte.size(), 1) << meldungen.texte.join(QStringLiteral("\n---\n")).toStdString();
        text = meldungen.texte[0];
        EXPECT_TRUE(text.startsWith(anfang.arg(QDir::toNativeSeparators(dir.path())))) << text.toStdString();
    }

    ToDatCall* vorherCall = nullptr;
    TUpdateFktImport imp;
    // Installed by the tests that count the messages.
    testsupport::AufzeichnendeDialoge meldungen;
};

const QString kVollZeile = QStringLiteral(
    "DL;DL;M1;14;28;EU;Germany;DARC;JO51AA;12;34;100;200;300;1,5;Y2;51.25;C;230;DA;+;60;Bem;400;OE;DLW;H;J");

TEST_F(RefImportTest, PrefixColumnsReachTheirFields)
{
    datei(TUpdateFktImport::kPrefixDatei,
          zeilen({kVollZeile, pzeile({{1, "DM"}, {2, "DL"}, {7, "Germany"}, {15, "1.5"}, {21, "x"}}),
                  pzeile({{2, "DL"}, {7, "no key"}})}));
    datei(TUpdateFktImport::kSpecialDatei, zeilen({"DL0ABCDEFGHIJ;DL;14;28;EU;Sonder;JO40;Spalte8;N;Bemerkung;DLW"}));
    const TImportErgebnis e = imp.ImportierePrefixDateien(ordner());
    ASSERT_FALSE(e.fehler) << e.texte().join('\n').toStdString();
    EXPECT_EQ(e.uebernommen, 3);
    EXPECT_EQ(e.uebersprungen, 1); // the line without a prefix
    EXPECT_TRUE(e.meldungen.isEmpty());

    TdbPrefix t(ePrefix);
    ASSERT_TRUE(t.FindePrefixPrim("DL"));
    const TPrefix r = t.GetRecPrefixP();
    EXPECT_EQ(t.DXCC(), "DL");
    EXPECT_EQ(t.Menue(), "M1");
    EXPECT_EQ(t.WAZ(), "14");
    EXPECT_EQ(t.ITU(), "28");
    EXPECT_EQ(t.Continent(), "EU");
    EXPECT_EQ(t.Country(), "Germany");
    EXPECT_EQ(t.QSLBureau(), "DARC");
    EXPECT_EQ(t.Loc(), "JO51AA");
    EXPECT_EQ(r.globusx, 12);
    EXPECT_EQ(r.globusy, 34);
    EXPECT_EQ(t.seit(), 100);
    EXPECT_EQ(t.bis(), 200);
    EXPECT_EQ(t.DXCC2bis(), 300);
    EXPECT_FLOAT_EQ(r.gLaenge, 1.5f);
    EXPECT_EQ(t.DXCC2(), "Y2");
    EXPECT_FLOAT_EQ(r.Breite, 51.25f);
    EXPECT_EQ(t.VonChar(), QChar('C'));
    EXPECT_EQ(t.ADIFNr(), 230);
    EXPECT_EQ(t.wiePref(), "DA");
    EXPECT_TRUE(t.InOff());
    EXPECT_EQ(r.ZeitZ, 60);
    EXPECT_EQ(t.Bemerk(), "Bem");
    EXPECT_EQ(t.DXCC3bis(), 400);
    EXPECT_EQ(t.DXCC3(), "OE");
    EXPECT_EQ(t.WAE(), "DLW");
    EXPECT_EQ(t.Sel(), QChar('H'));
    EXPECT_EQ(t.IstPref(), QChar('J'));

    ASSERT_TRUE(t.FindePrefixPrim("DM"));
    EXPECT_FLOAT_EQ(t.GetRecPrefixP().gLaenge, 1.5f); // '.' and ',' both read as the decimal sign
    EXPECT_FALSE(t.InOff());                          // only "+" sets the flag
    EXPECT_TRUE(t.VonChar().isNull());
    EXPECT_TRUE(t.Sel().isNull());
    EXPECT_TRUE(t.IstPref().isNull());

    TdbPrefix s(ePrefixSpecial);
    ASSERT_TRUE(s.Erste(0, eDBLimitAll));
    EXPECT_EQ(s.Prefix(), "DL0ABCDEFGHIJ");
    EXPECT_EQ(s.Country(), "Sonder");
    EXPECT_EQ(s.Loc(), "JO40");
    EXPECT_EQ(s.IstPref(), QChar('N'));
    EXPECT_EQ(s.Bemerk(), "Bemerkung"); // column 8 never reaches the remark
    EXPECT_EQ(s.WAE(), "DLW");
}

TEST_F(RefImportTest, ImportReplacesTheOldRowsAndIgnoresAMissingPrefixFile)
{
    schreibe(ePrefix, {{"XX", "XX"}, {"YY", "YY"}});
    schreibe(ePrefixSpecial, {{"XX1ABC", "XX"}});
    // Nothing in the folder: nothing changes.
    EXPECT_FALSE(imp.ImportierePrefixDateien(ordner()).vorhanden);
    EXPECT_EQ(zeilenIn(ePrefix), 2);

    datei(TUpdateFktImport::kPrefixDatei, zeilen({kVollZeile}));
    datei(TUpdateFktImport::kSpecialDatei, QByteArray());
    const TImportErgebnis e = imp.ImportierePrefixDateien(ordner());
    ASSERT_FALSE(e.fehler) << e.texte().join('\n').toStdString();
    EXPECT_EQ(zeilenIn(ePrefix), 1);
    EXPECT_EQ(zeilenIn(ePrefixSpecial), 0); // an empty special file is a valid empty list
}

// The country search keeps a list of the table's rows; an import replaces
// the rows, so the search must see the new ones (and a search on the empty
// table of a new installation must not keep an empty list).
TEST_F(RefImportTest, CountrySearchSeesTheImportedRows)
{
    ASSERT_NE(oPrefix, nullptr);
    oPrefix->CountryListeVerwerfen();
    EXPECT_EQ(oPrefix->FindeSuchwortInCountrynamen(QStringLiteral("GERMANY"), false), QString());

    datei(TUpdateFktImport::kPrefixDatei, zeilen({kVollZeile}));
    datei(TUpdateFktImport::kSpecialDatei, QByteArray());
    const TImportErgebnis e = imp.ImportierePrefixDateien(ordner());
    ASSERT_FALSE(e.fehler) << e.texte().join('\n').toStdString();
    EXPECT_TRUE(oPrefix->FindeSuchwortInCountrynamen(QStringLiteral("GERMANY"), false).startsWith(QStringLiteral("DL")));

    schreibe(ePrefix, {{"XX", "XX"}});
    datei(TUpdateFktImport::kPrefixDatei,
          zeilen({QString(kVollZeile).replace(QStringLiteral("Germany"), QStringLiteral("Atlantis"))}));
    ASSERT_FALSE(imp.ImportierePrefixDateien(ordner()).fehler);
    EXPECT_EQ(oPrefix->FindeSuchwortInCountrynamen(QStringLiteral("GERMANY"), false), QString());
    EXPECT_TRUE(oPrefix->FindeSuchwortInCountrynamen(QStringLiteral("ATLANTIS"), false).startsWith(QStringLiteral("DL")));
    oPrefix->CountryListeVerwerfen();
}

// Both files are checked before a table is touched: a bad one leaves both
// tables as they were and says why.
TEST_F(RefImportTest, ABadFileLeavesBothTablesAsTheyWere)
{
    struct Fall {
        const char* name;
        QByteArray prefix;
        std::optional<QByteArray> special;
        QString datei; // the one the failure names
    };
    const QByteArray gut = zeilen({kVollZeile});
    const std::vector<Fall> faelle = {
        {"special file missing", gut, std::nullopt, TUpdateFktImport::kSpecialDatei},
        {"special file without a sound line", gut, zeilen({"A;B;C;D;E;F;G;H;I;J;K;L;M;N"}),
         TUpdateFktImport::kSpecialDatei},
        {"prefix file without a sound line", zeilen({"DLXXXXXXX;DL;;14;28;EU;Germany", QString("D\x01L;DL;;14")}),
         zeilen({"DL0ABC;DL;14;28;EU;Sonder"}), TUpdateFktImport::kPrefixDatei},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(ordner() + TUpdateFktImport::kSpecialDatei);
        schreibe(ePrefix, {{"XX", "XX"}, {"YY", "YY"}});
        schreibe(ePrefixSpecial, {{"XX1ABC", "XX"}});
        datei(TUpdateFktImport::kPrefixDatei, f.prefix);
        if (f.special)
            datei(TUpdateFktImport::kSpecialDatei, *f.special);
        const TImportErgebnis e = imp.ImportierePrefixDateien(ordner());
        EXPECT_TRUE(e.fehler);
        EXPECT_FALSE(e.fehlerText.isEmpty());
        EXPECT_EQ(e.fehlerDatei, ordner() + f.datei);
        EXPECT_FALSE(e.ohnePlatz);
        EXPECT_EQ(zeilenIn(ePrefix), 2);
        EXPECT_EQ(zeilenIn(ePrefixSpecial), 1);
        TdbPrefix t(ePrefix);
        EXPECT_TRUE(t.FindePrefixPrim("XX"));
        // Clear for the next case.
        TdbPrefix a(ePrefix), b(ePrefixSpecial);
        ASSERT_TRUE(a.LeereTabelle(false));
        ASSERT_TRUE(b.LeereTabelle(false));
    }
}

TEST_F(RefImportTest, BrokenLinesAreReportedWithTheirNumbersAndTheRestGoesIn)
{
    QByteArray p = zeilen({
        kVollZeile,                                                   // 1 sound
        pzeile({{1, "DLXXXXX"}, {2, "DL"}, {7, "Germany"}}),          // 2 prefix longer than its column
        QString(kVollZeile).replace("DL;DL;", "DA;DL;") + ";x;y",     // 3 too many columns
        "DB;DL;;14",                                                  // 4 too few columns
        pzeile({{1, "DC"}, {2, "DLDLDLX"}, {7, "Germany"}}),          // 5 DXCC longer than its column
        pzeile({{1, "DD"}, {2, "DL"}, {7, "Germany"}}),               // 6 sound
    });
    static const char kZeile7[] = "DE;DL;;14;28;EU;Ger\x00many;;\r\n"; // 7 a byte that is not text
    p += QByteArray(kZeile7, sizeof kZeile7 - 1);
    p += QByteArray(200000, 'A') + "\r\n";                            // 8 one overlong field
    datei(TUpdateFktImport::kPrefixDatei, p);
    // Special file with a byte-order mark and one undecodable byte sequence.
    datei(TUpdateFktImport::kSpecialDatei,
          QByteArray("\xEF\xBB\xBF") + "DL0AB;DL;14;28;EU;Sonder\r\nDL0CD;DL;14;28;EU;Son\xC3\x28r\r\n");
    const TImportErgebnis e = imp.ImportierePrefixDateien(ordner());
    ASSERT_FALSE(e.fehler) << e.texte().join('\n').toStdString();
    EXPECT_EQ(e.uebernommen, 3);
    QList<int> zeilenP, zeilenS;
    for (const auto& m : e.meldungen)
        (m.datei == TUpdateFktImport::kPrefixDatei ? zeilenP : zeilenS) << m.zeile;
    EXPECT_EQ(zeilenP, (QList<int>{2, 3, 4, 5, 7, 8}));
    EXPECT_EQ(zeilenS, (QList<int>{2}));
    EXPECT_TRUE(e.texte().join('\n').contains("xv6prefix.csv, Zeile 3:"));
    TdbPrefix t(ePrefix);
    EXPECT_TRUE(t.FindePrefixPrim("DL"));
    EXPECT_TRUE(t.FindePrefixPrim("DD"));
    EXPECT_FALSE(t.FindePrefixPrim("DLXXXX"));
}

// A line's columns as the reader counts them: a ';' in double quotes
// separates nothing, empty or blank columns at the end do not count, empty
// ones in between do (the special file takes 6 to 11 columns).
TEST_F(RefImportTest, ColumnsAreCountedOutsideQuotesWithoutTrailingEmptyOnes)
{
    struct Fall {
        const char* zeile;
        const char* meldung; // nullptr: the line is taken
    };
    const Fall faelle[] = {
        {"DL0AB;DL;14;28;EU;Sonder", nullptr},
        {"DL0AB;DL;14;28;EU;Sonder;;;;", nullptr},
        {"DL0AB;DL;;;;Sonder", nullptr},
        {"DL0AB;DL;14;28;EU;Sonder;  ; \t", nullptr},
        {"DL0AB;DL;14;28;EU", "5 Spalten, erwartet mindestens 6"},
        {"DL0AB;DL;14;28;EU;   ;  ", "5 Spalten, erwartet mindestens 6"},
        {"\"DL0AB\";\"D;L\";\"14\";\"28\";\"EU\"", "5 Spalten, erwartet mindestens 6"},
        {"\"DL0AB\";\"DL\";\"1;4\";\"28\";\"EU\";\"Sonder\"", nullptr},
        {"DL0AB;DL;1;2;3;4;5;6;7;8;9", nullptr},
        {"DL0AB;DL;1;2;3;4;5;6;7;8;9;10", "12 Spalten, erwartet höchstens 11"},
        {"DL0AB;DL;1;2;3;4;5;6;7;8;9;\"10;11\";", "12 Spalten, erwartet höchstens 11"},
    };
    for (const Fall& f : faelle) {
        const TImportGelesen g = liesSpecialDatei(QByteArray(f.zeile) + "\r\n", QStringLiteral("s.csv"));
        if (!f.meldung) {
            EXPECT_EQ(g.zeilen.size(), 1) << f.zeile;
            EXPECT_TRUE(g.meldungen.isEmpty()) << f.zeile;
        } else {
            EXPECT_TRUE(g.zeilen.isEmpty()) << f.zeile;
            ASSERT_EQ(g.meldungen.size(), 1) << f.zeile;
            EXPECT_EQ(g.meldungen.front().text, QString::fromUtf8(f.meldung)) << f.zeile;
        }
    }
}

// --- Call file ------------------------------------------------------------------------------

struct CallFall {
    const char* name;
    // Stored before: name, DOK, locator, DIG, QTH.
    const char* vorName;
    const char* vorDOK;
    const char* vorLoc;
    const char* vorDIG;
    const char* vorQTH;
    const char* zeile; // fields 2..16 after the call
    const char* name_;
    const char* dok;
    const char* loc;
    const char* dig;
    const char* qth;
};

TEST_F(RefImportTest, CallFileMergesEachFieldByItsRule)
{
    const std::vector<CallFall> faelle = {
        {"empty fields", "Hans", "P56", "JO40AA", "1234", "Bonn", ";;;;;;;;;;;;;;", "Hans", "", "JO40AA", "1234", "Bonn"},
        {"new values", "Hans", "P56", "JO40AA", "1234", "Bonn", "Fritz;b 01;jo31ab;;;777;;;;;;;;Köln;",
         "Fritz", "B01", "JO31AB", "777", "Köln"},
        {"dash clears the locator", "Hans", "", "JO40AA", "", "", ";;-;;;;;;;;;;;;", "Hans", "", "", "", ""},
        {"empty clears the placeholder locator", "", "", "AA00AA", "", "", ";;;;;;;;;;;;;;", "", "", "", "", ""},
        {"empty clears DIG EPC", "", "", "", "EPC", "", ";;;;;;;;;;;;;;", "", "", "", "", ""},
        {"missing trailing fields", "Hans", "P56", "JO40AA", "1234", "Bonn", "Otto", "Otto", "", "JO40AA", "1234", "Bonn"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        {
            TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
            ASSERT_TRUE(t.LeereTabelle(false));
            t.Clear();
            t.SetCall("DL1ABC");
            t.SetName(f.vorName);
            t.SetDOK(f.vorDOK);
            t.SetLoc(f.vorLoc);
            t.SetDIG(f.vorDIG);
            t.SetQTH(f.vorQTH);
            t.SetKennung("X");
            ASSERT_TRUE(t.Add(eDBAddStd));
        }
        datei(TUpdateFktImport::kCallDatei, zeilen({QStringLiteral("dl1abc;") + QString::fromUtf8(f.zeile)}));
        QString stempel;
        const TImportErgebnis e = imp.ImportiereCallDatei(ordner(), nullptr, stempel, 1);
        ASSERT_FALSE(e.fehler);
        EXPECT_EQ(e.uebernommen, 1);
        EXPECT_EQ(callFeld("DL1ABC", &TdbCallBase::Name), QString::fromUtf8(f.name_));
        EXPECT_EQ(callFeld("DL1ABC", &TdbCallBase::DOK), f.dok);
        EXPECT_EQ(callFeld("DL1ABC", &TdbCallBase::Loc), f.loc);
        EXPECT_EQ(callFeld("DL1ABC", &TdbCallBase::DIG), f.dig);
        EXPECT_EQ(callFeld("DL1ABC", &TdbCallBase::QTH), QString::fromUtf8(f.qth));
        EXPECT_EQ(callFeld("DL1ABC", &TdbCallBase::Kennung), "");
    }
}

TEST_F(RefImportTest, CallFileAddsNewCallsSkipsMarkersAndKeepsTheNewestStamp)
{
    datei(TUpdateFktImport::kCallDatei,
          zeilen({"dl 2xyz;Eva;x01;jo62;0101;12;34;skip;56;dl9old;dl8old;dl7old;eva@example.org;DARC;Berlin;2024-10-31 23:59:59",
                  "Nachdruck  ode;;;;", "Nachdruck ode;;;;", "<html>;;", ";Niemand;", "DL3ABC;;;;;;;;;;;;;;;2024-11-02 10:00:00",
                  "DL4ABC;;;;;;;;;;;;;;;2024-01-01 00:00:00", "DL5ABCDEFGHIJKL;zu lang", "DL6ABC;a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q"}));
    QString stempel = "alt";
    const TImportErgebnis e = imp.ImportiereCallDatei(ordner(), nullptr, stempel, 5);
    ASSERT_FALSE(e.fehler);
    EXPECT_EQ(stempel, "2024-11-02 10:00:00");
    EXPECT_EQ(e.uebernommen, 4); // DL2XYZ, NACHDRUCKODE, DL3ABC, DL4ABC
    EXPECT_EQ(e.uebersprungen, 3);
    QList<int> gemeldet;
    for (const auto& m : e.meldungen)
        gemeldet << m.zeile;
    std::sort(gemeldet.begin(), gemeldet.end());
    EXPECT_EQ(gemeldet, (QList<int>{8, 9})); // overlong call, too many fields

    TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(t.FindeCall("DL2XYZ"));
    EXPECT_EQ(t.Name(), "Eva");
    EXPECT_EQ(t.DOK(), "X01");
    EXPECT_EQ(t.Loc(), "JO62");
    EXPECT_EQ(t.GebDatum(), "0101");
    EXPECT_EQ(t.AGCW(), "12");
    EXPECT_EQ(t.DIG(), "34");
    EXPECT_EQ(t.MF(), "56");
    EXPECT_EQ(t.ExCall(), "DL9OLD");
    EXPECT_EQ(t.ExCall2(), "DL8OLD");
    EXPECT_EQ(t.ExCall3(), "DL7OLD");
    EXPECT_EQ(t.EMailwww(), "eva@example.org");
    EXPECT_EQ(t.Mitglied(), "DARC");
    EXPECT_EQ(t.QTH(), "Berlin");
    EXPECT_TRUE(t.FindeCall("NACHDRUCKODE"));
    EXPECT_FALSE(t.FindeCall("NACHDRUCK  ODE"));
    EXPECT_FALSE(t.FindeCall("DL5ABCDEFGHIJK")); // never cut onto another call
}

TEST_F(RefImportTest, CallProgressEveryHundredRecords)
{
    QStringList z;
    for (int i = 0; i < 250; ++i)
        z << QStringLiteral("DL%1X;Name").arg(i);
    datei(TUpdateFktImport::kCallDatei, zeilen(z));
    QStringList texte;
    QList<int> positionen;
    int pumpen = 0;
    TCallImportAnzeige a;
    a.label = [&](const QString& s) { texte << s; };
    a.balkenPosition = [&](int p) { positionen << p; };
    a.pumpe = [&] { ++pumpen; };
    QString stempel;
    const TImportErgebnis e = imp.ImportiereCallDatei(ordner(), &a, stempel, 300);
    ASSERT_FALSE(e.fehler);
    EXPECT_EQ(texte, (QStringList{"Initialisiere Datenbank ...", "100 von 300", "200 von 300", "300 von 300"}));
    EXPECT_EQ(positionen, (QList<int>{0, 100, 200, 250}));
    EXPECT_EQ(pumpen, 3);
}

// Rows the table refuses are counted and said in one message with their
// number and the table's answer; the others go in.
TEST_F(RefImportTest, RefusedCallRowsAreSaidOnceWithTheirCount)
{
    QStringList z;
    for (int i = 0; i < 5; ++i)
        z << QStringLiteral("DL%1X;Name").arg(i) << QStringLiteral("DK%1X;Name").arg(i);
    datei(TUpdateFktImport::kCallDatei, zeilen(z));
    {
        TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
        ASSERT_TRUE(t.getDB() && t.getDB()->SqLiteTreiber);
        SqlDb* db = t.getDB()->SqLiteTreiber->connection();
        ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER kein_dk BEFORE INSERT ON %1 WHEN NEW.Call LIKE 'DK%' "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(t.getDB()->SqLiteTreiber->TabelleName)),
                  0);
    }
    installUserDialogs(&meldungen);
    QString stempel;
    const TImportErgebnis e = imp.ImportiereCallDatei(ordner(), nullptr, stempel, 10);
    installUserDialogs(&dialoge);
    ASSERT_FALSE(e.fehler) << e.fehlerText.toStdString();
    EXPECT_EQ(e.uebernommen, 5);
    EXPECT_EQ(e.abgelehnt, 5);
    ASSERT_EQ(meldungen.aufrufe.size(), 1U) << meldungen.texte.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(meldungen.fehler.size(), 1);
    EXPECT_TRUE(meldungen.fehler.first().startsWith(QStringLiteral("5 Zeilen der Call-Datei")))
        << meldungen.fehler.first().toStdString();
    EXPECT_TRUE(meldungen.fehler.first().contains(QStringLiteral("refused")));
    EXPECT_NE(callFeld(QStringLiteral("DL4X"), &TdbCallBase::Name), QStringLiteral("<fehlt>"));
    EXPECT_EQ(callFeld(QStringLiteral("DK4X"), &TdbCallBase::Name), QStringLiteral("<fehlt>"));
}

// --- Default data ---------------------------------------------------------------------------

TEST_F(RefImportTest, DefaultDataFillsAnEmptyTableOnceAndResolvesRealCalls)
{
    const QString quelle = QStringLiteral(MELVOK_BINARY_DIR "/data/");
    ASSERT_TRUE(QFile::exists(quelle + TUpdateFktImport::kPrefixDatei)) << "build target melvok_prefixdaten";
    // The fill shows a progress window while it runs (it takes seconds),
    // gone when the fill is done; a table with rows shows none. Its bar
    // moves with the rows written while the tables fill.
    struct Fenster {
        QStringList ablauf;
        int offen = 0;
        struct Stand {
            qint64 position;
            qint64 maximum;
        };
        std::vector<Stand> balken;
    } fenster;
    struct Aufnahme : ProgressWindow {
        explicit Aufnahme(Fenster& f) : m(f) { ++m.offen; }
        ~Aufnahme() override { --m.offen; }
        void Init(QWidget*, const QString& caption, const QString& was, qint64, bool, bool, bool) override
        {
            m.ablauf << caption + QLatin1Char('|') + was;
        }
        bool Execute() override
        {
            m.ablauf << QStringLiteral("gezeigt bei %1 Zeilen").arg(zeilenIn(ePrefix));
            return true;
        }
        void UpdateAnzeige(const QString& was, qint64 position, bool&, qint64 maximum) override
        {
            if (!was.isEmpty())
                m.ablauf << was;
            m.balken.push_back({position, maximum});
        }
        Fenster& m;
    };
    installProgressWindowFactory([&fenster] { return std::make_unique<Aufnahme>(fenster); });
    TImportErgebnis e;
    const bool gefuellt = FuelleLeerePrefixTabellen(quelle, &e);
    installProgressWindowFactory({});
    ASSERT_TRUE(gefuellt);
    EXPECT_EQ(fenster.ablauf,
              (QStringList{QString::fromUtf8("Präfixdaten|Die Präfixdaten werden zum ersten Mal eingelesen …"),
                           QStringLiteral("gezeigt bei 0 Zeilen"),
                           QString::fromUtf8("Die Präfixdaten sind eingelesen.")}));
    EXPECT_EQ(fenster.offen, 0) << "the window is gone when the fill is done";
    EXPECT_FALSE(e.fehler) << e.texte().join('\n').toStdString();
    EXPECT_TRUE(e.meldungen.isEmpty()) << e.texte().join('\n').toStdString();
    const int anzahl = zeilenIn(ePrefix);
    EXPECT_GT(anzahl, 5000);
    EXPECT_GT(zeilenIn(ePrefixSpecial), 10000);
    // The bar: its maximum (every row of both files) set before any
    // position, then positions that grow, many of them while the tables
    // fill, and full at the end.
    const qint64 alle = anzahl + zeilenIn(ePrefixSpecial);
    ASSERT_GT(fenster.balken.size(), 20u);
    EXPECT_EQ(fenster.balken.front().position, 0);
    EXPECT_EQ(fenster.balken.front().maximum, alle);
    for (std::size_t i = 1; i < fenster.balken.size(); ++i) {
        SCOPED_TRACE(i);
        // The closing report repeats the last row's position.
        if (i + 1 < fenster.balken.size()) {
            EXPECT_GT(fenster.balken[i].position, fenster.balken[i - 1].position);
        }
        EXPECT_LE(fenster.balken[i].position, alle);
        EXPECT_TRUE(fenster.balken[i].maximum == alle || fenster.balken[i].maximum == 0)
            << "the maximum stays once set";
    }
    EXPECT_EQ(fenster.balken.back().position, alle);

    struct Erwartung {
        const char* call;
        const char* dxcc;
        const char* land;
        const char* kont;
        const char* cq;
        const char* itu;
        int adif;
        bool exakt = false;
    };
    const Erwartung faelle[] = {
        {"DL1ABC", "DL", "Germany", "EU", "14", "28", 230},
        {"K1ABC", "K", "United States", "NA", "5", "8", 291},
        {"VK9XX", "VK9X", "Christmas Island", "OC", "29", "54", 35},
        {"VK9AA", "VK9X", "Christmas Island", "OC", "29", "54", 35, true}, // exact call of the list
        {"3Y0J", "3Y/B", "Bouvet", "AF", "38", "67", 24, true},       // exact call of the list
        {"KH6XYZ", "KH6", "Hawaii", "OC", "31", "61", 110},
        // Whole calls longer than the six characters of the first prefix column,
        // each behind a sibling that shares those six.
        {"DA0BHV/LH", "DL", "Germany", "EU", "14", "28", 230, true},
        {"AM70URE/8", "EA8", "Canary Islands", "AF", "33", "36", 29, true},
        {"AM70URE/9", "EA9", "Ceuta", "AF", "33", "37", 32, true},
        // The main row of Conway Reef takes no call of a guest in Fiji.
        {"3D2/CT1ABC", "3D2", "Fiji", "OC", "32", "56", 176},
    };
    TdbPrefix p(ePrefix);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.call);
        bool mm = false;
        ASSERT_EQ(p.FindePrefix(f.call, tag(1, 6, 2024), nullptr, mm, nullptr, nullptr, nullptr, 1), 0);
        EXPECT_EQ(p.DXCC(), f.dxcc);
        EXPECT_TRUE(p.Country().contains(f.land)) << p.Country().toStdString();
        EXPECT_EQ(p.Continent(), f.kont);
        EXPECT_EQ(p.WAZ(), f.cq);
        EXPECT_EQ(p.ITU(), f.itu);
        // The DXCC key is the program's own, so the entity code follows from it;
        // rows of the main table carry the code themselves as well.
        EXPECT_EQ(oPrefix->DXCC2ADIFNr(p.DXCC()), f.adif);
        // Main rows carry the code themselves, whole calls get it from their DXCC.
        EXPECT_EQ(p.ADIFNr(), f.adif);
        if (f.exakt) {
            EXPECT_TRUE(p.Bemerk().startsWith("E::")) << "resolved by the special table";
        }
    }
    // The entity's main row answers the DXCC look-up.
    EXPECT_TRUE(p.FindeHauptDXCC("DL"));
    EXPECT_EQ(p.ADIFNr(), 230);
    // Also for entities that the country file knows only by whole calls.
    ASSERT_TRUE(p.FindeADIF(24));
    EXPECT_EQ(p.DXCC(), "3Y/B");
    EXPECT_TRUE(p.Country().contains("Bouvet"));
    ASSERT_TRUE(p.FindeHauptDXCC("3D2/C"));
    EXPECT_EQ(p.ADIFNr(), 489);
    EXPECT_EQ(p._FindeADIFNr("3Y/P"), "199");
    // Every entity that a row names has its main row and is found by its number.
    QSet<QString> dxccs;
    for (enumPrefix art : {ePrefix, ePrefixSpecial}) {
        TdbPrefix t(art);
        for (bool ok = t.Erste(0, eDBLimitAll); ok; ok = t.Naechste(false, true))
            dxccs.insert(t.DXCC());
    }
    EXPECT_GT(dxccs.size(), 300);
    QStringList ohneHaupt, ohneADIF;
    for (const QString& d : dxccs) {
        if (!p.FindeHauptDXCC(d))
            ohneHaupt << d;
        const int nr = oPrefix->DXCC2ADIFNr(d);
        if (nr <= 0 || !p.FindeADIF(nr) || p.DXCC() != d)
            ohneADIF << d;
    }
    EXPECT_TRUE(ohneHaupt.isEmpty()) << ohneHaupt.join(' ').toStdString();
    EXPECT_TRUE(ohneADIF.isEmpty()) << ohneADIF.join(' ').toStdString();

    // A table with rows is left alone, and no window shows.
    schreibe(ePrefix, {{"QQ", "QQ"}});
    fenster.ablauf.clear();
    installProgressWindowFactory([&fenster] { return std::make_unique<Aufnahme>(fenster); });
    const bool belassen = FuelleLeerePrefixTabellen(quelle);
    installProgressWindowFactory({});
    ASSERT_TRUE(belassen);
    EXPECT_TRUE(fenster.ablauf.isEmpty()) << fenster.ablauf.join('\n').toStdString();
    EXPECT_EQ(zeilenIn(ePrefix), anzahl + 1);
}

// A station worked from abroad counts for the entity it operates from,
// whichever side of the call its designator stands on; suffixes that stay
// with the call and the fixed pairs keep their answer.
TEST_F(RefImportTest, CallsWorkedFromAbroadResolveToTheEntityTheyOperateFrom)
{
    ASSERT_TRUE(FuelleLeerePrefixTabellen(QStringLiteral(MELVOK_BINARY_DIR "/data/")));
    struct Fall {
        const char* call;
        int adif;
        const char* kont;
    };
    const Fall faelle[] = {
        // Guest prefix of another entity, behind the call and in front of it.
        {"K1ABC/KH6", 110, "OC"},
        {"KH6/K1ABC", 110, "OC"},
        {"DL1ABC/OH0", 5, "EU"},
        {"OH0/DL1ABC", 5, "EU"},
        {"G4ABC/CT3", 256, "AF"},
        {"DL1ABC/VP8", 141, "SA"},
        {"JA1ABC/VP9", 64, "NA"},
        {"W1ABC/A6", 391, "AS"},
        {"VK2ABC/ZL", 170, "OC"},
        {"K1ABC/KH6/P", 110, "OC"},
        {"DL1ABC/OH0/QRP", 5, "EU"},
        // Guest prefix of the same entity.
        {"K1ABC/W6", 291, "NA"},
        {"DL1ABC/DL7", 230, "EU"},
        // A guest prefix no row knows: the home call's entity, as before.
        {"K1ABC/Q9", 291, "NA"},
        {"DL1ABC/QQ", 230, "EU"},
        // Forms that keep their answer: suffixes that stay with the call and
        // numbers (the fixed pairs are shown on the small table).
        {"K1ABC/P", 291, "NA"},
        {"K1ABC/M", 291, "NA"},
        {"K1ABC/MM", 291, "NA"},
        {"K1ABC/AM", 291, "NA"},
        {"K1ABC/QRP", 291, "NA"},
        {"K1ABC/7", 291, "NA"},
        {"DL1ABC/P", 230, "EU"},
    };
    TdbPrefix p(ePrefix);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.call);
        bool mm = false;
        ASSERT_EQ(p.FindePrefix(QString::fromLatin1(f.call), tag(1, 6, 2024), nullptr, mm, nullptr, nullptr, nullptr, 1), 0);
        EXPECT_EQ(oPrefix->DXCC2ADIFNr(p.DXCC()), f.adif) << p.DXCC().toStdString();
        EXPECT_EQ(p.Continent(), f.kont);
    }
}

// The room the first import asks for covers what it takes: the log at its
// commit, whole, beside the database file once the log has moved into it
// and the shared-memory file, measured here with the data the program
// ships. Its need is asked of the start's check only while the table is
// empty and data is there to import, and the asking writes nothing.
TEST_F(RefImportTest, TheFirstImportsRoomIsAskedAtTheStartAndCoversWhatItTakes)
{
    const QString quelle = QStringLiteral(MELVOK_BINARY_DIR "/data/");
    const QString datei = ToSQLiteDriverListe::DateiVoll(eTreiberTabDaten);
    ASSERT_EQ(QFileInfo(datei).fileName(), QStringLiteral("daten.db"));
    ToDBFkt::TStartZusatz z = PrefixImportStartZusatz(quelle);
    EXPECT_EQ(z.datei, datei);
    EXPECT_EQ(z.platz.bytes, kPlatzFuerPrefixImport);
    EXPECT_EQ(z.platz.wofuer, QString::fromUtf8("das erste Einlesen der Präfixdaten"));
    EXPECT_FALSE(QFile::exists(datei)) << "asking made the database";
    EXPECT_EQ(PrefixImportStartZusatz(dir.path() + QStringLiteral("/leer/")).platz.bytes, 0) << "nothing to import";

    ASSERT_TRUE(FuelleLeerePrefixTabellen(quelle));
    SqlDb* con = oSQLiteDriverListe->connection(eTreiberTabDaten);
    ASSERT_NE(con, nullptr);
    WalSicherung::instanz().warteBisLeer(60000);
    const qint64 log = QFileInfo(datei + QStringLiteral("-wal")).size();
    ASSERT_TRUE(con->logLeeren()) << con->lastError().toStdString();
    const qint64 spitze = log + QFileInfo(datei).size() + QFileInfo(datei + QStringLiteral("-shm")).size();
    EXPECT_GT(log, 4 * 1024 * 1024) << "the import's log at its commit";
    EXPECT_LE(spitze, kPlatzFuerPrefixImport);
    z = PrefixImportStartZusatz(quelle);
    EXPECT_TRUE(z.datei.isEmpty());
    EXPECT_EQ(z.platz.bytes, 0) << "the table holds rows";
}

// The import on a disk with too little room for its commit and the move
// of its log into the database file: refused before the commit, the tables
// as they were, no log of the undone rows left, and what another table of
// the database had stored (still in the log) kept. The first start's fill
// refuses such a disk before it imports, in one message of the data layer
// that names the prefix data and the room it needs.
class RefImportKleinePlatte : public testsupport::AufKleinerPlatte<RefImportTest, 20 * 1024 * 1024> {
protected:
    // A row of another table in the same database, stored and still in
    // its log.
    void andereTabelle()
    {
        ASSERT_NE(oSQLiteDriverListe->InitConnection(eTreiberTabDaten, dir.path() + QLatin1Char('/')), nullptr);
        SqlDb* con = oSQLiteDriverListe->connection(eTreiberTabDaten);
        ASSERT_GE(con->exec(QStringLiteral("CREATE TABLE andere(x TEXT)")), 0);
        ASSERT_GE(con->exec(QStringLiteral("INSERT INTO andere VALUES ('bleibt')")), 0);
        ASSERT_GT(QFileInfo(datei() + QStringLiteral("-wal")).size(), 0);
    }
    // After the connections closed: no journal beside the database, and
    // the other table's row in it.
    void nichtsBleibtUndNichtsFehlt()
    {
        oSQLiteDriverListe->SchliesseConnections(false, false);
        EXPECT_FALSE(QFile::exists(datei() + QStringLiteral("-wal")));
        EXPECT_FALSE(QFile::exists(datei() + QStringLiteral("-shm")));
        SqlDb db;
        ASSERT_TRUE(db.open(datei()));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT x FROM andere")).toString(), QStringLiteral("bleibt"));
        db.close();
    }
    static QString datei() { return ToSQLiteDriverListe::DateiVoll(eTreiberTabDaten); }
    const QString quelle = QStringLiteral(MELVOK_BINARY_DIR "/data/");
};

TEST_F(RefImportKleinePlatte, ImportWithoutRoomForItsCommitIsRefusedAndLeavesNoLog)
{
    ASSERT_NO_FATAL_FAILURE(andereTabelle());
    const TImportErgebnis e = imp.ImportierePrefixDateien(quelle);
    EXPECT_TRUE(e.fehler);
    EXPECT_TRUE(e.ohnePlatz);
    EXPECT_TRUE(e.fehlerText.contains(QStringLiteral("das Speichern braucht bis zu"))) << e.fehlerText.toStdString();
    EXPECT_EQ(zeilenIn(ePrefix), 0);
    EXPECT_LE(QFileInfo(datei() + QStringLiteral("-wal")).size(), 0);
    EXPECT_GT(platte->frei(), 15 * 1024 * 1024) << "the disk's room is back";
    nichtsBleibtUndNichtsFehlt();
}

// The disk fills between the check and the commit (the check's answer is
// the room there was): the commit finds no room, is undone, and its log is
// cut back all the same.
TEST_F(RefImportKleinePlatte, CommitThatRunsOutOfRoomLeavesNoLog)
{
    ASSERT_NO_FATAL_FAILURE(andereTabelle());
    // Less room than the import's log takes at its commit.
    ASSERT_TRUE(platte->fuelle(8 * 1024 * 1024));
    bool gefragt = false;
    setzePlatzAbfrage([&](const QString&) {
        return std::exchange(gefragt, true) ? platte->frei() : std::int64_t(1) << 40;
    });
    const auto zurueck = qScopeGuard([] { setzePlatzAbfrage({}); });
    const TImportErgebnis e = imp.ImportierePrefixDateien(quelle);
    EXPECT_TRUE(e.fehler);
    EXPECT_TRUE(e.ohnePlatz);
    EXPECT_TRUE(e.fehlerText.contains(QStringLiteral("disk is full"))) << e.fehlerText.toStdString();
    EXPECT_EQ(zeilenIn(ePrefix), 0);
    EXPECT_LE(QFileInfo(datei() + QStringLiteral("-wal")).size(), 0);
    nichtsBleibtUndNichtsFehlt();
}

TEST_F(RefImportKleinePlatte, FirstFillOnTooSmallADiskIsSaidOnceAsAFullDisk)
{
    ASSERT_NO_FATAL_FAILURE(andereTabelle());
    installUserDialogs(&meldungen);
    TImportErgebnis e;
    EXPECT_FALSE(FuelleLeerePrefixTabellen(quelle, &e));
    QString text;
    ASSERT_NO_FATAL_FAILURE(einmalOhnePlatz(e,
                                            QString::fromUtf8("Die Präfixdaten können nicht eingelesen werden: auf "
                                                              "dem Datenträger des Datenordners \"%1\" ist zu "
                                                              "wenig Platz frei: "),
                                            text));
    EXPECT_TRUE(text.contains(QString::fromUtf8("das erste Einlesen der Präfixdaten braucht mindestens 28672 KB. Die "
                                                "Präfixtabellen bleiben leer.")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("usercontest.db"))) << text.toStdString();
    EXPECT_EQ(e.fehlerText, text);
    EXPECT_EQ(zeilenIn(ePrefix), 0);
    EXPECT_LT(QFileInfo(datei() + QStringLiteral("-wal")).size(), 1024 * 1024) << "no import was begun";
    nichtsBleibtUndNichtsFehlt();
}

// The first fill whose making of the special table (inside the import,
// under the progress window) gets the database's answer that the disk is
// full, while the disk shows room before and after (a fault put under
// SQLite): one message, the full disk of the prefix data with the room
// they need, none of the table's own; the start ends on it.
TEST_F(RefImportTest, FirstFillWhoseTableCannotBeMadeOnAFullDiskIsSaidOnceAsAFullDisk)
{
    installUserDialogs(&meldungen);
    setzePlatzAbfrage([](const QString&) { return std::int64_t(1) << 40; });
    std::atomic<bool> scharf{false};
    testsupport::SchreibFehlerVfs vfs([&](const std::string& datei, sqlite3_int64, int) {
        const bool log = QString::fromStdString(datei).endsWith(QStringLiteral("-wal"));
        return scharf && log ? testsupport::SchreibFehlerVfs::Fehler{SQLITE_FULL, ENOSPC}
                             : testsupport::SchreibFehlerVfs::Fehler{};
    });
    ASSERT_TRUE(vfs.bereit());
    struct Fenster : ProgressWindow {
        explicit Fenster(std::atomic<bool>& s) : scharf(s) {}
        bool Execute() override
        {
            scharf = true;
            return true;
        }
        std::atomic<bool>& scharf;
    };
    installProgressWindowFactory([&scharf] { return std::make_unique<Fenster>(scharf); });
    const auto zurueck = qScopeGuard([] {
        installProgressWindowFactory({});
        setzePlatzAbfrage({});
    });
    TImportErgebnis e;
    EXPECT_FALSE(FuelleLeerePrefixTabellen(QStringLiteral(MELVOK_BINARY_DIR "/data/"), &e));
    scharf = false;
    EXPECT_GT(vfs.abgelehnt(), 0);
    QString text;
    ASSERT_NO_FATAL_FAILURE(einmalOhnePlatz(e,
                                            QString::fromUtf8("Die Präfixdaten können nicht eingelesen werden: der "
                                                              "Datenträger des Datenordners \"%1\" ist beim "
                                                              "Einlesen voll gelaufen"),
                                            text));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Meldung der Datenbank: database or disk is full"))) << text.toStdString();
    EXPECT_EQ(zeilenIn(ePrefix), 0);
}

TEST_F(RefImportTest, NoDefaultDataIsReported)
{
    TImportErgebnis e;
    EXPECT_FALSE(FuelleLeerePrefixTabellen(dir.path() + "/leer/", &e));
    EXPECT_TRUE(e.fehler);
    EXPECT_FALSE(e.fehlerText.isEmpty());
    EXPECT_EQ(zeilenIn(ePrefix), 0);
}

} // namespace
