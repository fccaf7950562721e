// A table object following a list's data set, the key text of a data set's
// row, windows read without their BLOBs, and finds and searches in the
// descending date order.
#include "qsotesttable.h"

#include "storage/sqlite/sqlitedataset.h"

#include <QVector>
#include <algorithm>

using namespace melvok;
using namespace melvok::testqso;

namespace {

QString bem(const TQsoTestRec& r) { return liesText(r.BemLen, r.Bem); }

// The same record on a table whose date and time columns carry the names
// of the descending date order.
void qsoDatumZuordnen(char* buf, TSqliteFelder& f, bool inBuffer, TSqLiteDriver&)
{
    auto* r = reinterpret_cast<TQsoTestRec*>(buf);
    if (inBuffer) {
        r->Nummer = f.getWert(QStringLiteral("Nummer")).toInt();
        return;
    }
    f.SetWert(QStringLiteral("Call"), liesText(r->CallLen, r->Call));
    f.SetWert(QStringLiteral("QSO_DATE"), QString::number(r->Datum));
    f.SetWert(QStringLiteral("TIME_ON"), QString::number(r->Zeit));
}

class ToDatQsoDatum : public ToDatBase {
public:
    std::uint8_t oeffne(TdbTreiber*& local, const QString& ordner)
    {
        const QStringList spalten{QStringLiteral("Nummer:longint:KEY"), QStringLiteral("Call:string[12]:KEY"),
                                  QStringLiteral("QSO_DATE:longint:KEY"), QStringLiteral("TIME_ON:longint:KEY"),
                                  QStringLiteral("Rec:BLOB:")};
        ToKeys keys;
        keys.add(20, true, QStringLiteral("Call,QSO_DATE,TIME_ON"));
        keys.add(6, false, QStringLiteral("Nummer AUTOKEY"));
        keys.add(12, true, QStringLiteral("QSO_DATE,TIME_ON"));
        TdbTreiber* geteilt = nullptr;
        return initTreiber(eTreiberSQLite, geteilt, int(sizeof(TQsoTestRec)), int(sizeof(TQsoTestRec)),
                           QStringLiteral("XVLK0002"), ordner + QStringLiteral("XVLK0002"), 3, nullptr, false,
                           eTreiberTabUserContest, eTreiberKonvertNo, spalten, qsoDatumZuordnen, local, nullptr,
                           &keys, nullptr);
    }
};

QVector<qint64> idsVon(SqlDb* db, const QString& sql)
{
    QVector<SqlZeile> z;
    EXPECT_TRUE(db->rows(sql, {}, z)) << db->lastError().toStdString();
    QVector<qint64> r;
    for (const auto& row : z)
        r << row[0].toLongLong();
    return r;
}

} // namespace

// The calculated-fields pass of a list: per row of the list's data set a
// second table object is linked, reads the record (its image included) from
// that row, and the pass fills a calculated field from it.
TEST_F(SqliteFixture, LinkedObjectReadsTheDataSetsRowForCalculatedFields)
{
    auto& t = oeffne();
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL1ABC"), 20240101, 120000, QStringLiteral("erste"))));
    ASSERT_TRUE(t.add(qso(QStringLiteral("G4XYZ"), 20240102, 130500, QStringLiteral("zweite"))));
    ASSERT_TRUE(t.add(qso(QStringLiteral("F5AA"), 20240103, 140000, QStringLiteral("dritte"))));
    auto buildrow = neueTabelle();

    TSqlDataSet ds(t.drv().sharedConnection());
    ds.setSQL(TSqlBedingung(QStringLiteral("SELECT * FROM XVLK0001 WHERE Datum >= ? ORDER BY Call"), {20240102}));
    ASSERT_TRUE(ds.addCalcField(QStringLiteral("Info")));
    EXPECT_FALSE(ds.addCalcField(QStringLiteral("info"))) << "a name is one field, whatever its case";
    QStringList gesehen;
    ds.OnCalcFields = [&](TSqlDataSet& d) {
        ASSERT_TRUE(buildrow->LinkTable(&d));
        if (buildrow->FeldVorhanden(&d, QStringLiteral("Info")))
            d.setCalcValue(QStringLiteral("Info"), buildrow->call() + QLatin1Char('/') + bem(buildrow->IRec));
        gesehen << QString::number(buildrow->getWorkRefNr()) + QLatin1Char(':') + QString::number(buildrow->IRec.Nummer);
        buildrow->UnLinkTable();
    };
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    ASSERT_EQ(ds.recordCount(), 2);
    // Row id and autokey of each row are those of the data set's row.
    EXPECT_EQ(gesehen, QStringList({"3:3", "2:2"}));
    EXPECT_EQ(ds.fieldValue(QStringLiteral("Info")).toString(), "F5AA/dritte");
    ASSERT_TRUE(ds.next());
    EXPECT_EQ(ds.fieldValue(QStringLiteral("Info")).toString(), "G4XYZ/zweite");
    EXPECT_FALSE(ds.setCalcValue(QStringLiteral("Call"), QStringLiteral("X"))) << "stored columns are not written";

    EXPECT_TRUE(t.FeldVorhanden(&ds, QStringLiteral("CALL"))) << "field names compare without case";
    EXPECT_TRUE(t.FeldVorhanden(&ds, QStringLiteral("Info")));
    EXPECT_FALSE(t.FeldVorhanden(&ds, QStringLiteral("Bemerkung")));
    EXPECT_FALSE(t.FeldVorhanden(nullptr, QStringLiteral("Call")));

    // The list's own table object following the list: a walk goes on from
    // the row the list stands on.
    ASSERT_TRUE(t.Erste(1, eDBLimitCache));
    ds.first();
    EXPECT_EQ(ds.fieldValue(QStringLiteral("Call")).toString(), "F5AA");
    ASSERT_TRUE(t.LinkTable(&ds));
    EXPECT_EQ(t.call(), "F5AA");
    t.UnLinkTable();
    ASSERT_TRUE(t.Naechste(false, true));
    EXPECT_EQ(t.call(), "G4XYZ");
    ASSERT_TRUE(t.Vorige());
    ASSERT_TRUE(t.Vorige());
    EXPECT_EQ(t.call(), "DL1ABC");

    // A data set with fewer columns than the table: the record comes from
    // the stored row of the same row id, and the list's data set is left
    // as it is.
    TSqlDataSet schmal(t.drv().sharedConnection());
    schmal.setSQL(QStringLiteral("SELECT hrowID, Call FROM XVLK0001 ORDER BY hrowID"));
    ASSERT_TRUE(schmal.open());
    ASSERT_TRUE(schmal.locate(QStringLiteral("hrowID"), 1));
    ASSERT_TRUE(buildrow->LinkTable(&schmal));
    EXPECT_EQ(bem(buildrow->IRec), "erste");
    EXPECT_EQ(buildrow->getWorkRefNr(), 1);
    EXPECT_EQ(schmal.recordCount(), 3);
    EXPECT_EQ(schmal.storedFieldCount(), 2);

    // Following the data set's moves: each link reads the new row.
    ASSERT_TRUE(schmal.next());
    ASSERT_TRUE(buildrow->LinkTable(&schmal));
    EXPECT_EQ(buildrow->call(), "G4XYZ");

    // A data set that goes while linked unlinks the object; the object then
    // reads by the row id it was left on.
    {
        TSqlDataSet kurz(t.drv().sharedConnection());
        kurz.setSQL(QStringLiteral("SELECT * FROM XVLK0001 WHERE hrowID = 3"));
        ASSERT_TRUE(kurz.open());
        ASSERT_TRUE(buildrow->LinkTable(&kurz));
        EXPECT_EQ(buildrow->drv().FDTableLink, &kurz);
    }
    EXPECT_EQ(buildrow->drv().FDTableLink, nullptr);
    buildrow->reload_(true, true, true);
    EXPECT_EQ(buildrow->call(), "F5AA");
    EXPECT_EQ(int(buildrow->IRec.Nummer), 3);

    // No row to read: an empty data set links and leaves the record alone.
    TSqlDataSet leer(t.drv().sharedConnection());
    leer.setSQL(QStringLiteral("SELECT * FROM XVLK0001 WHERE 0"));
    ASSERT_TRUE(leer.open());
    const TQsoTestRec vorher = buildrow->IRec;
    ASSERT_TRUE(buildrow->LinkTable(&leer));
    EXPECT_EQ(buildrow->getWorkRefNr(), -1);
    EXPECT_EQ(std::memcmp(&vorher, &buildrow->IRec, sizeof vorher), 0);
    EXPECT_FALSE(buildrow->LinkTable(nullptr));
    EXPECT_EQ(buildrow->drv().FDTableLink, nullptr);
    // A table object that goes while linked leaves the data set usable.
    {
        auto kurzlebig = neueTabelle();
        ASSERT_TRUE(kurzlebig->LinkTable(&ds));
    }
    ASSERT_TRUE(ds.refresh());
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

TEST_F(SqliteFixture, DataSetRunsOnlyReadOnlyStatementsWithBoundValues)
{
    auto& t = oeffne();
    fuelle(t, 3);
    TSqlDataSet ds(t.drv().sharedConnection());
    ds.setSQL(QStringLiteral("DELETE FROM XVLK0001"));
    EXPECT_FALSE(ds.open());
    EXPECT_FALSE(ds.isOpen());
    EXPECT_EQ(t.UsedRecs(), 3);
    // A value that looks like SQL stays a value.
    ds.setSQL(TSqlBedingung(QStringLiteral("SELECT * FROM XVLK0001 WHERE Call = ?"), {QStringLiteral("x' OR 1=1 --")}));
    ASSERT_TRUE(ds.open());
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_FALSE(ds.fieldValue(QStringLiteral("Call")).isValid());
    TSqlDataSet ohne;
    ohne.setSQL(QStringLiteral("SELECT 1"));
    EXPECT_FALSE(ohne.open());
    EXPECT_FALSE(t.LinkTable(nullptr));

    // Walking: bounds, moveBy clamps, locate and refresh keep the row.
    ds.setSQL(QStringLiteral("SELECT * FROM XVLK0001 ORDER BY hrowID"));
    ASSERT_TRUE(ds.open());
    EXPECT_FALSE(ds.prior());
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.moveBy(5), 2);
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_FALSE(ds.next());
    EXPECT_EQ(ds.moveBy(-1), -1);
    ASSERT_TRUE(t.Finde(QStringLiteral("C0002"), 1, true, eDBLimit1));
    EXPECT_TRUE(t.FindeLoesche(QStringLiteral("C0002")));
    ASSERT_TRUE(ds.refresh());
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldValue(QStringLiteral("hrowID")).toLongLong(), 2);
}

// The key text of a data set's row has the "||" form of the key values,
// INTEGER columns without a value read "0", columns the data set lacks add
// nothing, and the autokey is the row id.
TEST_F(SqliteFixture, KeyTextOfADataSetsRow)
{
    auto& t = oeffne();
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL1ABC"), 20240101, 120000)));
    ASSERT_TRUE(t.add(qso(QStringLiteral("G4XYZ"), 20240102, 130500)));
    auto& d = t.drv();
    struct Fall {
        const char* select;
        int key;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"SELECT * FROM XVLK0001 WHERE hrowID = 2", 1, "G4XYZ||20240102||130500"},
        {"SELECT * FROM XVLK0001 WHERE hrowID = 2", 2, "2"},
        {"SELECT * FROM XVLK0001 WHERE hrowID = 2", 3, "20240102||130500"},
        {"SELECT hrowID, Call, Zeit FROM XVLK0001 WHERE hrowID = 2", 1, "G4XYZ||130500"},
        {"SELECT hrowID, Call, NULL AS Datum, Zeit FROM XVLK0001 WHERE hrowID = 1", 1, "DL1ABC||0||120000"},
        {"SELECT Call FROM XVLK0001 WHERE hrowID = 1", 1, ""},
        {"SELECT * FROM XVLK0001 WHERE hrowID = 1", 9, ""},
    };
    for (const auto& f : faelle) {
        TSqlDataSet ds(t.drv().sharedConnection());
        ds.setSQL(QString::fromLatin1(f.select));
        ASSERT_TRUE(ds.open()) << f.select;
        EXPECT_EQ(d.BuildKeyWithNumberExtern(f.key, &ds), QString::fromLatin1(f.erwartet)) << f.select << " key " << f.key;
    }
    // The same text as the key of the row read by the table object.
    TSqlDataSet ds(t.drv().sharedConnection());
    ds.setSQL(QStringLiteral("SELECT * FROM XVLK0001 ORDER BY Call"));
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(t.Finde(QStringLiteral("DL1ABC"), 1, true, eDBLimit1));
    EXPECT_EQ(d.BuildKeyWithNumberExtern(1, &ds), t.getCurrentKeyStr(1));
    ds.close();
    EXPECT_EQ(d.BuildKeyWithNumberExtern(1, &ds), "") << "a closed data set has no columns";
    EXPECT_EQ(d.BuildKeyWithNumberExtern(1, nullptr), "");
}

// Slot 0 without BLOBs: the windows name every column but the record image;
// reading a record fetches the images of the rest of the window in one go,
// so a walk reads each image once, and a change writes the true image back.
TEST_F(SqliteFixture, WindowsWithoutBlobsFetchTheImagesOnDemand)
{
    auto& t = oeffne();
    ASSERT_TRUE(t.StartCache(true, true));
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(t.add(qso(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), 20240101, i,
                              QStringLiteral("bem%1").arg(i))));
    ASSERT_TRUE(t.EndCache(true));
    ASSERT_TRUE(t.drv().FetchBlobs(false));

    SqlRecorder rec;
    rec.an(db()->handle());
    ASSERT_TRUE(t.Erste(1, eDBLimitCache));
    int n = 0;
    do {
        ASSERT_EQ(bem(t.IRec), QStringLiteral("bem%1").arg(n)) << "row " << n;
        ASSERT_EQ(int(t.IRec.Nummer), n + 1);
        ++n;
    } while (t.Naechste(false, true));
    SqlRecorder::aus(db()->handle());
    EXPECT_EQ(n, 120);
    EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT *")), 0) << rec.texte.join('\n').toStdString();
    EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT hrowID,Rec FROM XVLK0001 WHERE hrowID IN")), 3)
        << rec.texte.join('\n').toStdString();
    int fenster = 0;
    for (const auto& s : rec.texte) {
        if (s.startsWith(QLatin1String("SELECT hrowID,Call,Datum,Zeit FROM XVLK0001"))) {
            ++fenster;
            EXPECT_FALSE(s.contains(QLatin1String("Rec"))) << s.toStdString();
        }
    }
    EXPECT_EQ(fenster, 4) << "three windows of rows and the empty one past the end";

    // A change of a record read from such a window keeps its image.
    ASSERT_TRUE(t.Finde(QStringLiteral("C0077"), 1, true, eDBLimitCache));
    TQsoTestRec r = t.IRec;
    r.Zeit = 999;
    ASSERT_TRUE(t.change(r));
    const QByteArray img = db()->scalar(QStringLiteral("SELECT Rec FROM XVLK0001 WHERE hrowID = 78")).toByteArray();
    ASSERT_EQ(img.size(), int(sizeof(TQsoTestRec)));
    TQsoTestRec gespeichert;
    std::memcpy(&gespeichert, img.constData(), sizeof gespeichert);
    EXPECT_EQ(bem(gespeichert), "bem77");
    EXPECT_EQ(int(gespeichert.Zeit), 999);

    // A copy takes the whole stored row, BLOBs included, even from a row of
    // such a window whose record was not read.
    auto ziel = neueTabelle(QStringLiteral("XVLKTEMP"));
    ASSERT_TRUE(t.drv().Finde(1, QStringLiteral("C0042"), false, false));
    ASSERT_TRUE(ziel->CopyAddSQLPrim(t, QStringLiteral("plain"), QString()));
    ziel->reload_(true, true, true);
    EXPECT_EQ(bem(ziel->IRec), "bem42");
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT length(Rec) FROM XVLKTEMP")).toInt(), int(sizeof(TQsoTestRec)));

    // Back to whole rows; another slot was never affected.
    ASSERT_TRUE(t.drv().FetchBlobs(true));
    rec.texte.clear();
    rec.an(db()->handle());
    ASSERT_TRUE(t.Erste(1, eDBLimitCache));
    SqlRecorder::aus(db()->handle());
    EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT *")), 1);
    EXPECT_EQ(bem(t.IRec), "bem0");
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

// SearchDESC: finds and searches order by the key's descending date form
// (its QSO_DATE column and its last column newest first), across windows
// both ways; a first read afterwards orders ascending again.
TEST_F(SqliteFixture, SearchDescOrdersFindsAndSearchesNewestFirst)
{
    ToDatQsoDatum def2;
    TdbQsoTest t;
    ASSERT_EQ(def2.oeffne(t.TreiberLocal, ordner), eOeffnenNeu);
    ASSERT_TRUE(t.StartCache(true, true));
    const QStringList calls{"DL1ABC", "G4XYZ", "F5AA"};
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(t.add(qso(calls[i % 3], 20240101 + (i * 7) % 5, 1000 + (i * 13) % 4)));
    ASSERT_TRUE(t.EndCache(true));
    SqlDb* c = oSQLiteDriverListe->connection(eTreiberTabUserContest);
    t.SetCacheLimit(4);
    auto walk = [&](bool vor) {
        QVector<qint64> r{t.getWorkRefNr()};
        while (vor ? t.Naechste(false, true) : t.Vorige())
            r << t.getWorkRefNr();
        return r;
    };

    t.drv().SearchDESC = true;
    ASSERT_TRUE(t.Finde(QStringLiteral("G4XYZ"), 1, true, eDBLimitCache));
    EXPECT_EQ(walk(true), idsVon(c, QStringLiteral("SELECT hrowID FROM XVLK0002 WHERE Call = 'G4XYZ' "
                                                   "ORDER BY Call, QSO_DATE DESC, TIME_ON DESC, hrowID")));
    ASSERT_TRUE(t.Search(QStringLiteral("F5AA"), 1, eDBLimitCache, false));
    EXPECT_EQ(walk(true), idsVon(c, QStringLiteral("SELECT hrowID FROM XVLK0002 WHERE Call >= 'F5AA' "
                                                   "ORDER BY Call, QSO_DATE DESC, TIME_ON DESC, hrowID")));
    // Key 3 is QSO_DATE,TIME_ON: both columns are turned.
    ASSERT_TRUE(t.Search(QStringLiteral("20240102"), 3, eDBLimitCache, false));
    const QVector<qint64> ab = idsVon(c, QStringLiteral("SELECT hrowID FROM XVLK0002 WHERE QSO_DATE >= 20240102 "
                                                        "ORDER BY QSO_DATE DESC, TIME_ON DESC, hrowID"));
    ASSERT_EQ(ab.size(), 24);
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(t.Naechste(false, true));
    EXPECT_EQ(t.getWorkRefNr(), ab[9]);
    // Back over the start of the loaded windows, in the same order.
    ASSERT_TRUE(t.Search(QStringLiteral("20240102"), 3, eDBLimitCache, false));
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(t.Naechste(false, true));
    QVector<qint64> erwartet = ab.mid(0, 10);
    std::reverse(erwartet.begin(), erwartet.end());
    EXPECT_EQ(walk(false), erwartet);

    // Off: the key's own order; a first read never takes the date form.
    ASSERT_TRUE(t.Erste(1, eDBLimitCache));
    EXPECT_EQ(walk(true), idsVon(c, QStringLiteral("SELECT hrowID FROM XVLK0002 ORDER BY Call, QSO_DATE, TIME_ON, hrowID")));
    t.drv().SearchDESC = false;
    ASSERT_TRUE(t.Finde(QStringLiteral("G4XYZ"), 1, true, eDBLimitCache));
    EXPECT_EQ(walk(true), idsVon(c, QStringLiteral("SELECT hrowID FROM XVLK0002 WHERE Call = 'G4XYZ' "
                                                   "ORDER BY Call, QSO_DATE, TIME_ON, hrowID")));
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}
