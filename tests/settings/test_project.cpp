// Project tables, table object, current project and default field table.

#include "project_fixture.h"

#include "core/text/hpstrings.h"
#include "schreibfehler_vfs.h"

#include <cstring>

namespace melvok::projecttest {

// Needs no fixture: the static function fills a table that the caller supplies, so neither the
// start-up list nor a database is involved.
TEST(ProjectDefaults, DefaultFieldTableEntries)
{
    TLBFelderXV3_100 t{};
    // Number 0 fills the whole table; a number from the table's range, as further down, fills that
    // entry alone.
    ToProjecte::InitProjectXV3(0, t, eProjectLabel);
    struct Fall {
        int nr;
        const char* name;
        int wert, keylen, fest, laenge, intern;
    };
    // The expected values hold for the label kind. The kind matters: entry 49 is a reserved "res"
    // with value 0 here, but "Bestätigt" with value 71 for an evaluation.
    const Fall faelle[] = {{1, "Call", 2, 14, 1, 14, 0},       {7, "Freq2", 41, 0, 0, 12, 0},
                           {22, "US-County", 9, 10, 0, 27, 0}, {44, "LCZus", 46, 6, 1, 6, 1},
                           {49, "res", 0, 0, 1, 0, 1},         {55, "Datum ESC", 83, 8, 1, 10, 0},
                           {56, "res", 87, 0, 1, 0, 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nr);
        EXPECT_EQ(t[f.nr].FeldName.str(), QString::fromLatin1(f.name));
        EXPECT_EQ(t[f.nr].Wert, f.wert);
        EXPECT_EQ(t[f.nr].keylen, f.keylen);
        EXPECT_EQ(t[f.nr].Fest, f.fest);
        EXPECT_EQ(t[f.nr].FeldLaenge, f.laenge);
        EXPECT_EQ(t[f.nr].intern, f.intern);
    }
    // The defaults end at entry 56, and the rest of the 100 keeps the zeros it was created with.
    for (int i = 57; i <= 100; ++i)
        EXPECT_EQ(t[i].Wert, 0);

    TLBFelderXV3_100 d{};
    ToProjecte::InitProjectXV3(0, d, eProjectAuswertung);
    EXPECT_EQ(d[49].FeldName.str(), QStringLiteral("Bestätigt"));
    EXPECT_EQ(d[49].Wert, 71);
    EXPECT_EQ(d[49].Bemerkung.str(), QStringLiteral("Diplomverwaltung"));

    // A single entry changes only that entry; beyond 56 nothing changes.
    TLBFelderXV3_100 e{};
    ToProjecte::InitProjectXV3(7, e, eProjectProject);
    EXPECT_EQ(e[7].Wert, 41);
    EXPECT_EQ(e[6].Wert, 0);
    EXPECT_EQ(e[8].Wert, 0);
    TLBFelderXV3_100 leer{};
    ToProjecte::InitProjectXV3(57, leer, eProjectProject);
    // Comparing with an untouched zeroed table also catches a write to a field that the loop below
    // does not look at.
    const TLBFelderXV3_100 null{};
    EXPECT_EQ(std::memcmp(&leer, &null, sizeof leer), 0) << "entry 57 changes no byte of the table";
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(leer[i].Wert, 0);
}

// The stored length is read directly with SQL, using the project number as row id, because the
// record object itself would not show how many bytes went to disk.
TEST_F(ProjectFixture, AddAssignsNumberAndStoresOnlyTheUsedBlock)
{
    auto p = neu(eProjectProject);
    ASSERT_NE(p->getDB(), nullptr);
    p->Clear();
    p->setName(QStringLiteral("Hauptlog"));
    ASSERT_TRUE(p->Add(QStringLiteral("test")));
    const std::int32_t nr = p->autore();
    EXPECT_GT(nr, 0);
    EXPECT_EQ(p->iRecProject->autore, nr);
    EXPECT_EQ(gespeicherteLaenge(eTreiberTabUserLogbuch, QStringLiteral("XV6PRO"), nr), 14699);

    p->setlfdNummer(4711);
    ASSERT_TRUE(p->Change(eDBChangeStd, QStringLiteral("test")));
    // A change that leaves the block empty must not make the row longer. Reading through a second
    // object then proves that the new number reached the table and not just the first object's
    // memory.
    EXPECT_EQ(gespeicherteLaenge(eTreiberTabUserLogbuch, QStringLiteral("XV6PRO"), nr), 14699);
    auto q = neu(eProjectProject);
    ASSERT_TRUE(q->FindeNr(nr));
    EXPECT_EQ(q->Name(), QStringLiteral("Hauptlog"));
    EXPECT_EQ(q->lfdNummer(), 4711);

    auto n = neu(eProjectLabelNotiz);
    n->Clear();
    ASSERT_TRUE(n->Add(QStringLiteral("test")));
    EXPECT_EQ(gespeicherteLaenge(eTreiberTabUserLabel, QStringLiteral("XVLABELN"), n->autore()), 1016);
    // 60005 characters are cut to the block's 60000. The empty note took 1016 bytes, so the full
    // one takes 1016 + 60000 = 61016.
    n->setSNotiz(QString(60005, QLatin1Char('x')));
    EXPECT_EQ(n->neuRecNotiz->Laenge, 60000);
    ASSERT_TRUE(n->Change(eDBChangeStd, QStringLiteral("test")));
    EXPECT_EQ(gespeicherteLaenge(eTreiberTabUserLabel, QStringLiteral("XVLABELN"), n->autore()), 61016);
}

// A length field that claims more than its block holds must stop a write, since the write takes
// its size from that field. The checks cover the three record layouts: project, label and note.
TEST_F(ProjectFixture, RecordClaimingMoreThanItsBlockIsRefused)
{
    const std::int32_t nr = addProject(QStringLiteral("A"));
    auto p = neu(eProjectProject);
    ASSERT_TRUE(p->FindeNr(nr));
    p->setLBlockgroesse(40001); // refused by the setter
    EXPECT_EQ(p->LBlockgroesse(), 0);
    p->setName(QStringLiteral("B"));
    // Writing to the record directly goes round the setter, which has just left the value at 0.
    p->neuRecProject->LBlockGroesse = 40001; // as a damaged stored record would bring it
    EXPECT_FALSE(p->Change(eDBChangeStd, QStringLiteral("test")));
    EXPECT_FALSE(p->Add(QStringLiteral("test")));
    // One message each for the refused Change and the refused Add. The assertion must stop the
    // test here if there are fewer, because the next line reads the first text.
    ASSERT_EQ(meldungen.texte.size(), 2);
    EXPECT_TRUE(meldungen.texte[0].contains(QStringLiteral("ungültig")));
    auto q = neu(eProjectProject);
    // A fresh read shows that neither attempt touched the table: the name is still "A" and there
    // is still one row.
    ASSERT_TRUE(q->FindeNr(nr));
    EXPECT_EQ(q->Name(), QStringLiteral("A"));
    EXPECT_EQ(q->Zaehle({}, QStringLiteral("*")), 1);

    // A label layout whose block claims more than 60,000 bytes is not
    // written as an empty record: the write fails and says so.
    addLabel(eProjectLabel, QStringLiteral("QSL"), QStringLiteral("Gross"), 0, QStringLiteral("ORVALIS6"),
             QStringLiteral("LB600001.DAT"));
    auto l = neu(eProjectLabel);
    ASSERT_TRUE(l->FindeGruppeName(QStringLiteral("QSL"), QStringLiteral("Gross"), 0));
    // The limit differs by kind: a project is already refused at 40001, while a label is tested
    // one byte above 60,000.
    l->neuRecLabel->LBlockGroesse = 60001;
    EXPECT_FALSE(l->Change(eDBChangeStd, QStringLiteral("test")));
    EXPECT_EQ(meldungen.texte.size(), 3);
    // The row keeps the 3317 bytes it had from addLabel(), so the refused change did not replace
    // it with a shorter one.
    EXPECT_EQ(gespeicherteLaenge(eTreiberTabUserLabel, QStringLiteral("XVLABELS"), l->getWorkRefNr()), 3317);

    auto n = neu(eProjectLabelNotiz);
    n->neuRecNotiz->Laenge = 70000;
    EXPECT_EQ(n->SNotiz().size(), 60000); // reads no further than the block
    // A negative length reads as an empty text, but a record carrying it is still refused when
    // written.
    n->neuRecNotiz->Laenge = -5;
    EXPECT_TRUE(n->SNotiz().isEmpty());
    EXPECT_FALSE(n->Add(QStringLiteral("test")));
}

TEST_F(ProjectFixture, LabelKeyAndRenameKeepsKeyUntilWritten)
{
    addLabel(eProjectLabel, QStringLiteral("QSL"), QStringLiteral("Standard"), 3, QStringLiteral("ORVALIS6"),
             QStringLiteral("LB600001.DAT"));
    auto p = neu(eProjectLabel);
    ASSERT_TRUE(p->FindeGruppeName(QStringLiteral("QSL"), QStringLiteral("Standard"), 3));
    // The key joins group, name and running number with two bars between them.
    EXPECT_EQ(p->getHauptKeyStr(), QStringLiteral("QSL||Standard||3"));
    p->setName(QStringLiteral("Neu"));
    // The key still names the row as it was read, although the name in the record is already new.
    // Only a successful Change moves it on; code that needs the stored row between the two steps
    // can rely on the old key.
    EXPECT_EQ(p->getHauptKeyStr(), QStringLiteral("QSL||Standard||3"));
    ASSERT_TRUE(p->Change(eDBChangeStd, QStringLiteral("test")));
    EXPECT_EQ(p->getHauptKeyStr(), QStringLiteral("QSL||Neu||3"));
    EXPECT_EQ(gespeicherteLaenge(eTreiberTabUserLabel, QStringLiteral("XVLABELS"), p->getWorkRefNr()), 3317);
    EXPECT_FALSE(p->FindeNr(1)); // labels are found by their key only
    EXPECT_FALSE(p->FindeName(QStringLiteral("Neu")));
}

// Field numbers start at 1 and their upper end depends on the kind: 60 for projects, 100 for
// labels. Numbers outside give a null pointer, so callers have to check before they read.
TEST_F(ProjectFixture, DescriptorLookUpAndRanges)
{
    auto p = neu(eProjectProject);
    p->Clear();
    EXPECT_EQ(p->getLBFeldP(0, false), nullptr);
    EXPECT_EQ(p->getLBFeldP(61, false), nullptr);
    ASSERT_NE(p->getLBFeldP(7, false), nullptr);
    EXPECT_EQ(p->getLBFeldP(7, false)->Wert, 41);
    // The look-up has a side effect on the project's own record. Field 7 lies at index 6, because
    // the array counts from 0; it was empty after Clear() and now holds the default.
    EXPECT_EQ(p->neuRecProject->LBFelder_50[6].Wert, 41); // copied into the empty slot
    EXPECT_EQ(p->getLBFeldP(51, false)->Wert, 75);
    // Field 51 is the first of the second array. Its value 75 comes from the defaults, while the
    // record's slot stays at 0.
    EXPECT_EQ(p->neuRecProject->LBFelder_10[0].Wert, 0); // 51-60 are not copied

    auto l = neu(eProjectLabel);
    ASSERT_NE(l->getLBFeldP(61, false), nullptr);
    // The pointer leads into the shared default table itself and not to a copy, so writing through
    // it would change the default for other users too.
    EXPECT_EQ(l->getLBFeldP(61, false), &oProjecte->XV3LBFelder[61]);
    EXPECT_EQ(l->getLBFeldP(101, false), nullptr);

    auto n = neu(eProjectLabelNotiz);
    EXPECT_EQ(n->GlobCNr2LBIndex(2, false), -1);
    // Goes from a field's value back to its place in the table: value 2 belongs to "Call", which
    // is entry 1. The result is -1 when nothing matches, as with 84, and for notes.
    EXPECT_EQ(p->GlobCNr2LBIndex(2, false), 1);
    EXPECT_EQ(p->GlobCNr2LBIndex(84, false), -1);
}

TEST_F(ProjectFixture, CurrentProjectIsSetAndKept)
{
    EXPECT_FALSE(oProjecte->setAktProject(0, false)); // no project yet
    EXPECT_EQ(oProjecte->GlobAktProject, 0);
    oProjecte->EntferneTreiber();
    const std::int32_t a = addProject(QStringLiteral("A"));
    const std::int32_t b = addProject(QStringLiteral("B"));
    EXPECT_TRUE(oProjecte->setAktProject(b, false));
    EXPECT_EQ(oProjecte->getAktProject()->Name(), QStringLiteral("B"));
    EXPECT_TRUE(oProjecte->setAktProject(b, false)); // the current one: no look-up
    EXPECT_FALSE(oProjecte->setAktProject(999, false));
    // A failed look-up still stores the requested number, while the loaded project stays the
    // earlier one. After it GlobAktProject says 999 and getAktProject() gives B, so the return
    // value has to be checked before the number is used.
    EXPECT_EQ(oProjecte->GlobAktProject, 999);
    EXPECT_EQ(oProjecte->getAktProject()->autore(), b);

    oProjecte->EntferneTreiber();
    // Returns the number that really became current, which may differ from the one asked for, as
    // the case with 77 below shows.
    EXPECT_EQ(oProjecte->AktProjectBeimStart(b), b);
    EXPECT_EQ(oProjecte->getAktProject()->Name(), QStringLiteral("B"));
    oProjecte->EntferneTreiber();
    // A stored number without its project: the first project becomes current.
    EXPECT_EQ(oProjecte->AktProjectBeimStart(77), a);
    EXPECT_EQ(oProjecte->getAktProject()->autore(), a);
}

TEST_F(ProjectFixture, CurrentLabelRepairsLb70)
{
    addLabel(eProjectLabel, QStringLiteral("A"), QStringLiteral("Eins"), 0, QStringLiteral("ORVALIS6"),
             QStringLiteral("LB700001.DAT;LB70"));
    addLabel(eProjectLabel, QStringLiteral("B"), QStringLiteral("Zwei"), 0, QStringLiteral("ORVALIS6"),
             QStringLiteral("lb700002.dat"));
    // No label has been chosen yet, so the first one, A/Eins, is loaded and repaired. Both places
    // in the text change, the file name and the bare "LB70" after the semicolon.
    TdbProject* l = oProjecte->getAktLabel();
    EXPECT_EQ(l->ImportDatei(), QStringLiteral("LB600001.DAT;LB60"));
    // A second object reads the row again to show that the repair was written back and not just
    // made in memory.
    auto q = neu(eProjectLabel);
    ASSERT_TRUE(q->FindeGruppeName(QStringLiteral("A"), QStringLiteral("Eins"), 0));
    EXPECT_EQ(q->ImportDatei(), QStringLiteral("LB600001.DAT;LB60"));
    EXPECT_TRUE(oProjecte->setAktLabel(QStringLiteral("B"), QStringLiteral("Zwei")));
    // The repair looks for capital letters only, so the lower-case name stays as it is.
    EXPECT_EQ(oProjecte->aktLabel->ImportDatei(), QStringLiteral("lb700002.dat"));
    EXPECT_FALSE(oProjecte->setAktLabel(QStringLiteral("C"), QStringLiteral("Fehlt")));
    // A failed choice does not keep the previous label: the object is left empty, unlike the
    // current project, which keeps its old record.
    EXPECT_TRUE(oProjecte->aktLabel->Name().isEmpty());
}

TEST_F(ProjectFixture, LabelUpgradePassesRunOnOpen)
{
    {
        // Records written before the passes run; the flag says pass 1 is done.
        oSetups->Weitere.Upd.Datenbankenschnellschliessen = true;
        addLabel(eProjectLabel, QStringLiteral("G"), QStringLiteral("Vier"), 0, QStringLiteral("ORVALIS4"),
                 QStringLiteral("LB400003.DAT"));
        addLabel(eProjectLabel, QStringLiteral("G"), QStringLiteral("Klein"), 0, QStringLiteral("ORVALIS4"),
                 QStringLiteral("lb400003.dat"));
        addVorlageDoppelt(QStringLiteral("EMail"), QStringLiteral("Karte"));
        oSetups->Weitere.Upd.Datenbankenschnellschliessen = false;
    }
    // The passes belong to opening a table, so the connections must be closed before the next
    // object can trigger them.
    oSQLiteDriverListe->SchliesseConnections(false, false);
    auto l = neu(eProjectLabel); // opening runs pass 1
    EXPECT_TRUE(ToDatProject::labelPass1Erledigt());
    ASSERT_TRUE(l->FindeGruppeName(QStringLiteral("G"), QStringLiteral("Vier"), 0));
    EXPECT_EQ(l->LogbuchProgramm(), QStringLiteral("ORVALIS6"));
    EXPECT_EQ(l->ImportDatei(), QStringLiteral("LB600003.DAT"));
    ASSERT_TRUE(l->FindeGruppeName(QStringLiteral("G"), QStringLiteral("Klein"), 0));
    EXPECT_EQ(l->LogbuchProgramm(), QStringLiteral("ORVALIS6"));
    // The program name is raised in both records, but the file name only where it is in capitals:
    // LB400003.DAT became LB600003.DAT, and this one stays.
    EXPECT_EQ(l->ImportDatei(), QStringLiteral("lb400003.dat"));

    auto v = neu(eProjectLabelVorlage);
    // Opening the template table removed the second of the pair. The same opening renamed the
    // group from "EMail" to "E-Mail", which the checks below read from the row that is left.
    EXPECT_EQ(v->Zaehle({}, QStringLiteral("*")), 1);
    ASSERT_TRUE(v->Erste(1, eDBLimit1));
    EXPECT_EQ(v->Gruppe(), QStringLiteral("E-Mail"));
    EXPECT_EQ(v->Name(), QStringLiteral("Karte"));
}

TEST_F(ProjectFixture, TemplateDeduplicationEndsWhenADeleteFails)
{
    // As in the test before, the flag holds the passes back while the pair is written, so that
    // both rows still exist at the next opening.
    oSetups->Weitere.Upd.Datenbankenschnellschliessen = true;
    addVorlageDoppelt(QStringLiteral("Karten"), QStringLiteral("QSL"));
    oSetups->Weitere.Upd.Datenbankenschnellschliessen = false;
    oSQLiteDriverListe->SchliesseConnections(false, false);
    {
        // Every write fails: the pass that removes the second of the pair
        // cannot, and opening the table must still come back.
        testsupport::SchreibFehlerVfs vfs([](const std::string&, sqlite3_int64, int) {
            return testsupport::SchreibFehlerVfs::Fehler{SQLITE_IOERR_WRITE, EIO};
        });
        ASSERT_TRUE(vfs.bereit());
        auto v = neu(eProjectLabelVorlage);
        EXPECT_EQ(v->Zaehle({}, QStringLiteral("*")), 2) << "nothing is lost";
        // The object and then the connections must go before the block ends, because a connection
        // opened through this file layer must not outlive it.
        v.reset();
        oSQLiteDriverListe->SchliesseConnections(false, false);
    }
    // With the disk writable again, the next open removes the duplicate.
    auto w = neu(eProjectLabelVorlage);
    EXPECT_EQ(w->Zaehle({}, QStringLiteral("*")), 1);
}

TEST_F(ProjectFixture, NotesOfEvaluations)
{
    auto e = neu(eProjectAuswertung);
    e->Clear();
    e->setName(QStringLiteral("DLD"));
    ASSERT_TRUE(e->Add(QStringLiteral("test")));
    EXPECT_TRUE(e->getNotiz().isEmpty());
    const std::int32_t ref = e->setNotiz(QStringLiteral("Antrag gestellt"), true);
    EXPECT_GT(ref, 0);
    EXPECT_EQ(e->RefNotiz(), ref);
    EXPECT_EQ(e->getNotiz(), QStringLiteral("Antrag gestellt"));
    // The second call returns the same reference: the existing note is overwritten, and no further
    // note row is added.
    EXPECT_EQ(e->setNotiz(QStringLiteral("bestätigt"), true), ref);
    auto f = neu(eProjectAuswertung);
    // Loaded by number into a new object, the evaluation finds its note through the stored
    // reference.
    ASSERT_TRUE(f->FindeNr(e->autore()));
    EXPECT_EQ(f->getNotiz(), QStringLiteral("bestätigt"));
    // Evaluation key 5 lists the highest results first.
    e->setInt(QStringLiteral("setErgebnis"), 100);
    // The key holds three digits that run against the result: 100 gives "000" and 0 gives "100".
    // Reading the keys in ascending order therefore starts with the highest result. BuildKey works
    // on the raw record bytes, hence the cast.
    EXPECT_EQ(ToDatProject::BuildKey(eProjectAuswertung, reinterpret_cast<const char*>(e->neuRecAuswertung.get()), 5),
              QByteArray("000"));
    e->setInt(QStringLiteral("setErgebnis"), 0);
    EXPECT_EQ(ToDatProject::BuildKey(eProjectAuswertung, reinterpret_cast<const char*>(e->neuRecAuswertung.get()), 5),
              QByteArray("100"));
}

TEST_F(ProjectFixture, TablesNamesAndDrivers)
{
    EXPECT_EQ(ToDatProject::GetDatName(eProjectLabelTemp), QStringLiteral("XVLTEMP"));
    EXPECT_EQ(ToDatProject::GetDatName(eProjectAuswertungNotiz), QStringLiteral("XVDIPAN"));
    EXPECT_TRUE(ToDatProject::GetDatName(12).isEmpty());
    TdbTreiber eigen;
    EXPECT_EQ(oDatProject->GetDB(12, eTreiberSQLite, &eigen), nullptr); // no driver of that kind yet
    TdbTreiber* lokal = nullptr;
    // The pointer must start as null; Open fills it with a driver that the caller then owns and
    // deletes. The number 7 becomes the four-digit ending of the table name, which gives this
    // driver a table of its own.
    ASSERT_TRUE(oDatProject->Open(projectSet(eProjectLabelTemp), lokal, 7, eTreiberSQLite));
    ASSERT_NE(lokal, nullptr);
    EXPECT_EQ(lokal->SqLiteTreiber->TabelleName, QStringLiteral("XVLTEMP0007"));
    // Given a driver that holds the requested kind, GetDB returns that very object, not one from
    // the shared list.
    EXPECT_EQ(oDatProject->GetDB(11, eTreiberSQLite, lokal), lokal);
    delete lokal;
    TdbTreiber* temp = nullptr;
    // Adding the temporary kind to the set moves the project table to the in-memory connection, so
    // work on it does not reach the stored projects.
    ASSERT_TRUE(oDatProject->Open(projectSet(eProjectProject) | projectSet(eProjectProjectTemp), temp, 0,
                                  eTreiberSQLite));
    EXPECT_EQ(temp->SqLiteTreiber->connection(), oSQLiteDriverListe->connection(eTreiberTabUserTempMem));
    delete temp;
}

} // namespace melvok::projecttest
