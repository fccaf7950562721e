// Table definitions, the stored layout, opening and the connection list.
#include "qsotesttable.h"

#include "core/hooks.h"
#include "core/services/statistikentype.h"
#include "storage/table/dbfkt.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <limits>

using namespace melvok;
using namespace melvok::testqso;

// Type names match without regard to case, so longint and LONGINT both give INTEGER. A declared
// type with no mapping, such as boolean or word, falls back to BLOB and is not refused. Of the
// text types, ansistring and ansichar compare case-sensitively, while the string types carry
// NOCASE.
TEST(SpaltenTyp, DeclaredTypesMapToSqlTypes)
{
    const struct { const char* typ; const char* sql; } faelle[] = {
        {"bytebool", "INTEGER"}, {"int", "INTEGER"}, {"byte", "INTEGER"}, {"longint", "INTEGER"},
        {"LONGINT", "INTEGER"},  {"smallint", "INTEGER"}, {"double", "REAL"}, {"real", "REAL"},
        {"single", "REAL"},      {"ansistring", "VARCHAR"}, {"ansichar", "VARCHAR(1)"}, {"ANSICHAR", "VARCHAR(1)"},
        {"shortstring", "VARCHAR COLLATE NOCASE"}, {"string", "VARCHAR COLLATE NOCASE"},
        {"string[10]", "VARCHAR(10) COLLATE NOCASE"}, {"BLOB", "BLOB"}, {"boolean", "BLOB"}, {"word", "BLOB"},
        // Only a plain length may enter the column type.
        {"string[1) x]", "BLOB"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(sqlSpaltenTyp(QString::fromLatin1(f.typ)), QString::fromLatin1(f.sql)) << f.typ;

    // The three output strings are reused across the calls on purpose: fl still holds "KEY" when
    // "DatumS:string[10]" is split, so its emptiness afterwards shows that a missing flag part
    // clears the output.
    QString n, t, fl;
    ASSERT_TRUE(zerlegeSpaltenText(QStringLiteral("Zeit:longint:KEY"), n, t, fl));
    EXPECT_EQ(n, "Zeit"); EXPECT_EQ(t, "longint"); EXPECT_EQ(fl, "KEY");
    ASSERT_TRUE(zerlegeSpaltenText(QStringLiteral("DatumS:string[10]"), n, t, fl));
    EXPECT_EQ(t, "string[10]"); EXPECT_TRUE(fl.isEmpty());
    ASSERT_TRUE(zerlegeSpaltenText(QStringLiteral("Rec:BLOB:"), n, t, fl));
    EXPECT_EQ(n, "Rec"); EXPECT_TRUE(fl.isEmpty());
    EXPECT_FALSE(zerlegeSpaltenText(QStringLiteral("ohneDoppelpunkt"), n, t, fl));
}

TEST(ToKeysTest, NumberedFromOneAndGetLeavesResultBeyondKeys)
{
    ToKeys k;
    // Key numbers start at 1 while the loop starts at 0, so key 1 is "K0", key 25 is "K24", and 26
    // is the first number beyond the list.
    for (int i = 0; i < 25; ++i)
        k.add(10, false, QStringLiteral("K%1").arg(i));
    EXPECT_EQ(k.getLen(), 25);
    TRecKey r;
    k.get(1, r);
    EXPECT_EQ(r.sql, "K0");
    // r still holds the text of key 1. A marker text makes it visible that a get beyond the keys
    // neither clears nor fills the record.
    r.sql = QStringLiteral("unchanged");
    k.get(26, r);
    EXPECT_EQ(r.sql, "unchanged");
}

TEST(SqliteFelderTest, ColumnListRules)
{
    TSqliteFelder f;
    EXPECT_TRUE(f.add(QStringLiteral("hrowID"), QStringLiteral("INTEGER"), QString()));
    EXPECT_TRUE(f.add(QStringLiteral("Image"), QStringLiteral("BLOB"), QString()));
    EXPECT_TRUE(f.add(QStringLiteral("Thumb"), QStringLiteral("BLOB"), QString()));
    // Two BLOB columns are in the list by now and the flag is still false, so adding a column of
    // type BLOB does not by itself set it.
    EXPECT_FALSE(f.BlobVorhanden);
    // QString compares null and empty as equal, so this only says that a fresh column holds no
    // text, not which of the two it is.
    EXPECT_EQ(f.getWert(QStringLiteral("Image")), QString());
    // Positions start at 1. With three columns, 4 is the first position past the end and gives a
    // null pointer.
    EXPECT_EQ(f.get(4), nullptr);
    EXPECT_FALSE(f.add(QStringLiteral("x; DROP TABLE y"), QStringLiteral("INTEGER"), QString()));
    // The refused name above took no place, so count() is 3 here and the loop adds c3 to c254, 252
    // columns, which fills the list to exactly 255.
    for (int i = f.count(); i < 255; ++i)
        ASSERT_TRUE(f.add(QStringLiteral("c%1").arg(i), QStringLiteral("INTEGER"), QString()));
    EXPECT_FALSE(f.add(QStringLiteral("zuviel"), QStringLiteral("INTEGER"), QString())) << "the 256th column";
    EXPECT_EQ(f.getLen(), 255);
}

// The setters a mapping uses for every record: the same texts as SetWert
// with QString::number or the text, a value equal to the one held leaves it
// (and its sharing with a loaded row) alone, and positions are looked up
// once per table of names but follow a column list that grew.
TEST(SqliteFelderTest, NumberAndTextSettersAndPositions)
{
    TSqliteFelder f;
    ASSERT_TRUE(f.add(QStringLiteral("hrowID"), QStringLiteral("INTEGER"), QString()));
    ASSERT_TRUE(f.add(QStringLiteral("Zahl"), QStringLiteral("INTEGER"), QString()));
    ASSERT_TRUE(f.add(QStringLiteral("Text"), QStringLiteral("VARCHAR(10)"), QString()));
    // The order matters: the single digit 5 follows the 20 characters of the smallest value, so
    // leftovers of a longer text would show. The smallest qint64 is included because its positive
    // counterpart does not fit the type, which breaks a conversion that merely flips the sign.
    for (const qint64 v : {qint64(0), qint64(7), qint64(-1), qint64(1234567890123), std::numeric_limits<qint64>::max(),
                           std::numeric_limits<qint64>::min(), qint64(5)}) {
        f.SetZahl(2, v);
        EXPECT_EQ(f.getWert(2), QString::number(v)) << v;
    }
    QString geladen = QStringLiteral("12");
    f.SetWert(2, geladen);
    f.SetZahl(2, 12);
    // Comparing constData() compares buffer addresses, not texts. QString shares its buffer until
    // one holder changes it, and constData() does not detach, so equal addresses prove that the
    // setter assigned nothing.
    EXPECT_EQ(f.get(2)->Wert.constData(), geladen.constData()) << "an equal number keeps the shared text";
    f.SetZahl(2, 13);
    EXPECT_EQ(f.getWert(2), QStringLiteral("13"));
    EXPECT_EQ(geladen, QStringLiteral("12")) << "the loaded row's text is not written through";

    const QString call = QStringLiteral("DL1ABC");
    f.SetWert(3, call);
    // A view owns no buffer that could be shared, so the address can only stay the same if SetText
    // compares the texts first and skips the assignment.
    f.SetText(3, QStringView(u"DL1ABC"));
    EXPECT_EQ(f.get(3)->Wert.constData(), call.constData());
    f.SetText(3, QStringView());
    EXPECT_TRUE(f.getWert(3).isNull());
    // This view has length 0 but a pointer that is not null, unlike the default-made view above.
    // The setter has to look at the pointer as well as the length to keep the two apart.
    f.SetText(3, QStringView(u"", 0));
    EXPECT_TRUE(f.getWert(3).isEmpty());
    EXPECT_FALSE(f.getWert(3).isNull()) << "empty and null stay apart, as with SetWert";
    f.SetText(3, QString());
    EXPECT_TRUE(f.getWert(3).isNull());
    // The column is null at this point, so the equal address can't come from a skipped assignment
    // as before; it shows that a QString passed in is taken over with its buffer.
    f.SetText(3, call);
    EXPECT_EQ(f.get(3)->Wert.constData(), call.constData()) << "a new text is shared, not copied";
    // positionen gives 0 for a name that is not in the list, so a mapping can hand that position
    // straight to a setter. Position 9 lies past the three columns and is ignored in the same way.
    f.SetText(0, call); // no column: nothing happens
    f.SetZahl(9, 1);

    static const QString namen[] = {QStringLiteral("Text"), QStringLiteral("Fehlt"), QStringLiteral("Zahl")};
    // The result follows the order of the names, not of the columns: "Text" comes first in the
    // array and gets 3, its place in the list.
    const int* pos = f.positionen(namen, 3);
    EXPECT_EQ(pos[0], 3);
    EXPECT_EQ(pos[1], 0);
    EXPECT_EQ(pos[2], 2);
    ASSERT_TRUE(f.add(QStringLiteral("Fehlt"), QStringLiteral("INTEGER"), QString()));
    // The positions are asked for again after the add instead of reading on through the earlier
    // pointer; "Fehlt" moves from 0 to 4, the place of the new last column.
    pos = f.positionen(namen, 3);
    EXPECT_EQ(pos[1], 4) << "a column added later is found";
}

TEST_F(SqliteFixture, StoredLayoutIsExactlyTheDefinedOne)
{
    oeffne();
    // sqlite_master holds the text of the CREATE statement, so this comparison pins column order,
    // collations and even the blank before the closing bracket. The autokey Nummer has no column
    // of its own; hrowID stands in for it.
    const QString sql = db()->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='XVLK0001'")).toString();
    EXPECT_EQ(sql, "CREATE TABLE XVLK0001 (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE,"
                   "Call VARCHAR(12) COLLATE NOCASE,Datum INTEGER,Zeit INTEGER,Rec BLOB )");
    QVector<SqlZeile> idx;
    // Indexes that SQLite makes itself for constraints have a NULL sql and are filtered out.
    // Sorting by name puts index0 to index2 at the matching places of idx.
    ASSERT_TRUE(db()->rows(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='index' AND "
                                          "tbl_name='XVLK0001' AND sql IS NOT NULL ORDER BY name"),
                           {}, idx));
    ASSERT_EQ(idx.size(), 3);
    EXPECT_EQ(idx[0][1].toString(), "CREATE INDEX XVLK0001_index0 ON XVLK0001 (Call,Datum,Zeit)");
    EXPECT_EQ(idx[1][1].toString(), "CREATE INDEX XVLK0001_index1 ON XVLK0001 (hrowID)");
    EXPECT_EQ(idx[2][1].toString(), "CREATE INDEX XVLK0001_index2 ON XVLK0001 (Datum,Zeit)");
    EXPECT_TRUE(QFileInfo::exists(ordner + "usercontest.db"));
    EXPECT_EQ(db()->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "wal");
    EXPECT_EQ(db()->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2) << "FULL";
    EXPECT_EQ(tab->drv().getAutoKey(), "Nummer");
    // sortkeys counts from 0 while key numbers count from 1, so value(1) belongs to key 2, the one
    // stored as XVLK0001_index1.
    EXPECT_EQ(tab->drv().sortkeys.value(1), "hrowID") << "a key on the autokey is the row id";
    EXPECT_FALSE(tab->drv().KeyIstNr(1));
    EXPECT_FALSE(tab->drv().KeyIstNr(9));
}

// A handle opened on a table that is there with all its indexes runs no
// statement that SQLite counts as a write: a read transaction of the
// connection stays open. An index that went missing is made again.
TEST_F(SqliteFixture, AHandleOnATableThatIsThereWritesNothing)
{
    oeffne();
    ASSERT_TRUE(tab->add(testqso::qso(QStringLiteral("Q1ABC"), 154000, 60)));
    SqlRecorder rec;
    // Recording starts only after the table and its first record exist, so the CREATE statements
    // of the first handle are not counted.
    rec.an(db()->handle());
    db()->leseBeginn();
    QVector<SqlZeile> zeilen;
    EXPECT_TRUE(db()->rows(QStringLiteral("SELECT hrowID FROM XVLK0001"), {}, zeilen));
    ASSERT_TRUE(db()->inTransaction());
    auto zweite = neueTabelle();
    // Without this check a handle that failed to open would also pass the count of zero CREATE
    // statements below.
    ASSERT_NE(zweite->getDB(), nullptr);
    EXPECT_TRUE(db()->inTransaction()) << "the read transaction stays";
    EXPECT_EQ(rec.zaehle(QStringLiteral("CREATE")), 0);
    db()->leseEnde();

    ASSERT_GE(db()->exec(QStringLiteral("DROP INDEX XVLK0001_index2")), 0);
    // The recorder is still attached and has seen the earlier statements, so the list is emptied
    // to count only what the third handle runs.
    rec.texte.clear();
    auto dritte = neueTabelle();
    EXPECT_EQ(rec.zaehle(QStringLiteral("CREATE INDEX IF NOT EXISTS XVLK0001_index2")), 1);
    SqlRecorder::aus(db()->handle());
    // The recorded text only shows that the statement was sent; this asks the database whether the
    // index is really there again.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='XVLK0001_index2'")).toInt(), 1);
}

TEST_F(SqliteFixture, VariableRecordsGetRecSizeLast)
{
    ToKeys keys;
    keys.add(10, false, QStringLiteral("Call"));
    TdbTreiber* geteilt = nullptr;
    TdbTreiber* local = nullptr;
    const QStringList sp{QStringLiteral("Call:string[10]:KEY"), QStringLiteral("District:ansichar:KEY"),
                         QStringLiteral("Rec:BLOB:")};
    // The two record sizes differ here, 100 and 60, and the stored table gains a RecSize column
    // after Rec that the column list sp does not name.
    ASSERT_EQ(def.initTreiber(eTreiberSQLite, geteilt, 100, 60, QStringLiteral("VARTAB"), ordner + "VARTAB", 1,
                              nullptr, false, eTreiberTabUserContest, eTreiberKonvertNo, sp, nullptr, local, nullptr,
                              &keys, nullptr),
              eOeffnenNeu);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='VARTAB'")).toString(),
              "CREATE TABLE VARTAB (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE,Call VARCHAR(10) COLLATE "
              "NOCASE,District VARCHAR(1),Rec BLOB ,RecSize INTEGER )");
    // Opening again through the same handle creates nothing.
    EXPECT_EQ(def.initTreiber(eTreiberSQLite, geteilt, 100, 60, QStringLiteral("VARTAB"), ordner + "VARTAB", 1,
                              nullptr, false, eTreiberTabUserContest, eTreiberKonvertNo, sp, nullptr, local, nullptr,
                              &keys, nullptr),
              eOeffnenSchonOffen);
    // The string back end opens nothing.
    TdbTreiber* andere = nullptr;
    EXPECT_EQ(def.initTreiber(eTreiberStr, geteilt, 100, 60, QStringLiteral("VARTAB"), ordner + "VARTAB", 1, nullptr,
                              false, eTreiberTabUserContest, eTreiberKonvertNo, sp, nullptr, andere, nullptr, &keys,
                              nullptr),
              eOeffnenFehler);
    EXPECT_EQ(andere, nullptr);
    delete local;
}

TEST_F(SqliteFixture, DummyHandleOpensNothingAndBadKeysFail)
{
    ToDBFkt fkt;
    // oeffne takes the pointer by reference, so a local copy is passed and the member of fkt can't
    // be changed. The answer is "already open" although no SQLite driver was made, so callers
    // can't take that result as proof of a usable one.
    TdbTreiber* dummy = fkt.DummyTreiber;
    EXPECT_EQ(def.oeffne(dummy, ordner), eOeffnenSchonOffen);
    EXPECT_EQ(dummy->SqLiteTreiber, nullptr);

    // A key that names a column the table lacks does not open.
    ToKeys keys;
    keys.add(10, false, QStringLiteral("Call; DROP TABLE x"));
    TdbTreiber* g = nullptr;
    TdbTreiber* local = nullptr;
    EXPECT_EQ(def.initTreiber(eTreiberSQLite, g, 66, 66, QStringLiteral("BADKEY"), ordner + "BADKEY", 1, nullptr,
                              false, eTreiberTabUserContest, eTreiberKonvertNo, def.spalten, nullptr, local, nullptr,
                              &keys, nullptr),
              eOeffnenFehler);
    // The refusal is also reported: the fixture's collector has received at least one message.
    EXPECT_FALSE(sammler.texte.isEmpty());
    delete local;
    // A table name that is no plain SQL name does not open either.
    TdbTreiber* local2 = nullptr;
    EXPECT_EQ(def.oeffne(local2, ordner, QStringLiteral("X; DROP TABLE XVLK0001")), eOeffnenFehler);
    delete local2;
}

TEST_F(SqliteFixture, ExistingTableIsLeftUntouched)
{
    {
        // The inner block destroys the first handle before the definition changes, so the second
        // one meets a table that exists only in the database.
        auto t = neueTabelle();
        ASSERT_TRUE(t->add(qso(QStringLiteral("DL1ABC"), 20240101, 100)));
    }
    def.spalten.insert(4, QStringLiteral("Neu:longint:KEY"));
    auto t2 = neueTabelle();
    // The count of 1 shows that the table was neither dropped nor made anew when the definitions
    // differed.
    EXPECT_EQ(t2->UsedRecs(), 1);
    EXPECT_FALSE(db()->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='XVLK0001'"))
                     .toString()
                     .contains(QLatin1String("Neu")));
    // The row reads although the definition has gained a column.
    ASSERT_TRUE(t2->Erste(1, eDBLimitCache));
    EXPECT_EQ(t2->call(), "DL1ABC");
}

TEST_F(SqliteFixture, ConnectionsPerGroupAndFolder)
{
    auto a = neueTabelle(QStringLiteral("XVKK"));
    auto b = neueTabelle(QStringLiteral("XVKZ"));
    EXPECT_EQ(a->drv().connection(), b->drv().connection()) << "one connection per group";
    EXPECT_EQ(a->drv().connection()->path(), ordner + "usercontest.db");

    QTemporaryDir andere;
    const QString b2 = andere.path() + QLatin1Char('/');
    auto& liste = *oSQLiteDriverListe;
    // Only the folder of the table path counts; the last part, "X", is replaced by the group's
    // file name. The two groups tried here differ: the logbook group gets a new connection for
    // another folder, while the user data group keeps the one of the first folder.
    auto c1 = liste.InitConnection(eTreiberTabUserLogbuchExtern1, ordner + "X");
    auto c2 = liste.InitConnection(eTreiberTabUserLogbuchExtern1, b2 + "X");
    EXPECT_NE(c1, c2);
    EXPECT_EQ(c2->path(), b2 + "userlogbuch.db");
    // c1 is still held here and yet reports closed, so keeping an old connection does not keep its
    // database open once the group has moved to another folder.
    EXPECT_FALSE(c1->isOpen());
    auto d1 = liste.InitConnection(eTreiberTabUserDatenExtern1, ordner + "X");
    auto d2 = liste.InitConnection(eTreiberTabUserDatenExtern1, b2 + "X");
    EXPECT_EQ(d1, d2);
    EXPECT_EQ(d2->path(), ordner + "userdaten.db");

    auto m = liste.InitConnection(eTreiberTabUserTempMem, ordner + "X");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->path(), ":memory:");
    EXPECT_FALSE(QFileInfo::exists(ordner + ":memory:"));
    // This group is both external and in memory, which makes it the case where the two flags of
    // the first close call meet; the memory rule wins and it stays.
    liste.InitConnection(eTreiberTabUserTempMemExtern1, ordner + "X");

    liste.SchliesseConnections(true, true);
    EXPECT_TRUE(liste.connection(eTreiberTabUserTempMem));
    EXPECT_TRUE(liste.connection(eTreiberTabUserTempMemExtern1)) << "nichtmem keeps memory databases";
    EXPECT_FALSE(liste.connection(eTreiberTabUserDatenExtern1));
    EXPECT_TRUE(liste.connection(eTreiberTabUserContest)) << "nurextern keeps the own groups";
    liste.SchliesseConnections(false, false);
    EXPECT_FALSE(liste.connection(eTreiberTabUserContest));
    EXPECT_FALSE(liste.connection(eTreiberTabUserTempMem));
    // A driver whose connection was closed fails cleanly, without a crash.
    EXPECT_FALSE(a->Erste(1, eDBLimitCache));
}

TEST(SqliteDriverListeTest, FileNamesAndMissingFolder)
{
    // The external variants of a group share its file name, so only the folder tells their
    // databases apart. The mixed case in names such as "userLabel.db" matters on file systems that
    // distinguish it.
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiName(eTreiberTabUserContest), "usercontest.db");
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiName(eTreiberTabUserContestExtern2), "usercontest.db");
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiName(eTreiberTabUserLabel), "userLabel.db");
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiName(eTreiberTabFotos), "datenf.db");
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiName(eTreiberTabDatenAppDOK), "datenappdok.db");
    EXPECT_EQ(ToSQLiteDriverListe::ConnectionName(eTreiberTabUserDatenExtern1), "FDConnectionUserdatenExtern1");
    EXPECT_EQ(ToSQLiteDriverListe::ConnectionName(eTreiberTabUserContest), "FDConnectionUserContest");

    testsupport::AufzeichnendeDialoge s;
    s.jaNeinAntwort = true;
    installUserDialogs(&s);
    ToSQLiteDriverListe liste;
    EXPECT_FALSE(liste.InitConnection(eTreiberTabUserContest, QStringLiteral("/nonexistent/folder/XVKK")));
    ASSERT_EQ(s.texte.size(), 1);
    // Only the beginning is compared, since the database's own message follows it and its wording
    // is not fixed here.
    EXPECT_TRUE(s.texte[0].startsWith(QString::fromUtf8(
        "Die Datenbankdatei \"/nonexistent/folder/usercontest.db\" kann nicht angelegt werden.\r\n\r\n"
        "Meldung der Datenbank: ")))
        << s.texte[0].toStdString();
    EXPECT_EQ(s.fehler.size(), 1) << "an error window";
    // s lives on this test's stack, so it is taken out before the function ends and no later
    // message reaches a destroyed object.
    installUserDialogs(nullptr);
}

// A table path without a folder lies in the working folder the program set
// at start; the process's current folder is never written to.
TEST(SqliteDriverListeTest, BareNamesLieInTheWorkingFolder)
{
    QTemporaryDir arbeit, aktuell;
    ASSERT_TRUE(arbeit.isValid() && aktuell.isValid());
    // The path prefix and the current folder belong to the whole process, so both are saved here
    // and put back at the end for the tests that follow.
    const QString vorher = isamPathPrefix();
    const QString vorherAktuell = QDir::currentPath();
    QDir::setCurrent(aktuell.path());

    setIsamPathPrefix(QString());
    {
        ToSQLiteDriverListe liste;
        EXPECT_FALSE(liste.InitConnection(eTreiberTabUserContest, QStringLiteral("XVKK")));
    }
    // The closing slash is part of the prefix: the expected path is the prefix with the file name
    // directly behind it.
    setIsamPathPrefix(arbeit.path() + QLatin1Char('/'));
    {
        ToSQLiteDriverListe liste;
        auto c = liste.InitConnection(eTreiberTabUserContest, QStringLiteral("XVKK"));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->path(), arbeit.path() + QStringLiteral("/usercontest.db"));
    }
    // Checked after both attempts, so it covers the refused connection without a prefix as well as
    // the one that opened.
    EXPECT_TRUE(QDir(aktuell.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());

    // The process leaves the temporary folder before its object removes it; Windows, for one, does
    // not delete a folder that is some process's current one.
    QDir::setCurrent(vorherAktuell);
    setIsamPathPrefix(vorher);
}

TEST(DBFktTest, QuestionsOfTheRecordEngine)
{
    testsupport::AufzeichnendeDialoge s;
    s.jaNeinAntwort = true;
    installUserDialogs(&s);
    ToDBFkt fkt;
    GlobSprache = 1;
    EXPECT_TRUE(fkt.DBJaNeinFrage(QStringLiteral("XVKK"), IULockViolation));
    ASSERT_EQ(s.fragen.size(), 1);
    EXPECT_TRUE(s.fragen[0].startsWith(QStringLiteral("XVKK:  Record oder Datei gelockt")));
    GlobSprache = 0;
    s.jaNeinAntwort = false;
    // The table name in the question is cut to 40 characters, so 50 letters A go in and 40 come
    // out. GlobSprache 0 selects the English text, 1 the German one.
    EXPECT_FALSE(fkt.DBJaNeinFrage(QString(50, QLatin1Char('A')), IUDriveNotReady));
    EXPECT_EQ(s.fragen[1], QString(40, QLatin1Char('A')) + QStringLiteral(":  Drive not ready. Retry ? "));
    EXPECT_TRUE(fkt.DBJaNeinFrage(QStringLiteral("X"), IUIndexDefect));
    EXPECT_TRUE(fkt.DBJaNeinFrage(QStringLiteral("X"), IUFileNotExist));
    EXPECT_EQ(s.fragen.size(), 2) << "no window for a damaged index or a missing file";
    GlobSprache = 1;
    installUserDialogs(nullptr);

    // Closing without any connection opened returns normally.
    ToSQLiteDriverListe* vorher = oSQLiteDriverListe;
    ToSQLiteDriverListe liste;
    // The global list is swapped for an empty local one, so closing the databases here does not
    // touch connections of the real list. It is put back before liste is destroyed.
    oSQLiteDriverListe = &liste;
    EXPECT_TRUE(fkt.Initialisiere_Datenbanken());
    EXPECT_TRUE(fkt.engineGestartet());
    // The text starts filled so that its emptiness afterwards shows that the call clears it.
    QString offen = QStringLiteral("x");
    fkt.Schliesse_Datenbanken(offen);
    EXPECT_TRUE(offen.isEmpty());
    oSQLiteDriverListe = vorher;
}
