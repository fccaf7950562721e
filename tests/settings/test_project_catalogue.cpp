// Logbook field catalogue, sort items and the table-driven accessors.

#include "project_fixture.h"
#include "gepackt.h"

#include <cstring>

namespace melvok::projecttest {

namespace {
// Hands out a cleared project with the log settings that the tests here start from. The log block
// is taken out into the local l, changed there and put back with setLL, so a change to l means
// nothing to the project until that call.
std::unique_ptr<TdbProject> eigenesLog(ProjectFixture&, enumProject art = eProjectProject)
{
    auto p = std::make_unique<TdbProject>(art, 0, eDBFlushNein, eTreiberSQLite);
    p->Clear();
    TLLogbuch l = p->getLL_();
    l.DateiTyp = 9;
    l.Logbuchprogramm = QStringLiteral("ORVALIS6");
    p->setLL(l);
    return p;
}
} // namespace

TEST_F(ProjectFixture, FieldNamesUnderEveryOption)
{
    auto p = eigenesLog(*this);
    const std::uint8_t A = eProjectFeldADIF, S = eProjectFeldSQL, K = eProjectFeldKlein, P = eProjectFeldMitPunkt,
                       C = eProjectFeldSpalten;
    // The members stand in the order nr, e, lc, while GlobCNr2Feldname takes lc before e. The call
    // in the loop swaps them, and a new row must keep the order given here.
    struct Fall {
        int nr;
        std::uint8_t e;
        bool lc;
        const char* erwartet;
    };
    // An empty expectation means that the field has no name under that combination. One number can
    // change its name with the bits: 28 is TIME_ON for ADIF and UTC without a bit, and 75 is L7
    // for SQL but nameless otherwise.
    const Fall faelle[] = {
        {17, 0, false, "Band"},       {17, S, false, "Band"},          {28, A, false, "TIME_ON"},
        {28, 0, false, "UTC"},        {2, A | P, false, "CALL............"},
        {2, A | K, false, "Call"},    {2, 0, false, "Call"},           {7, S, false, "DOK"},
        {7, A, false, "DOK"},         {46, 0, false, ""},              {46, 0, true, "LogCheck"},
        {58, 0, false, ""},           {58, C, false, "CN"},            {67, C, false, "LN"},
        {22, 0, false, ""},           {22, S, false, ""},              {49, A, false, ""},
        {47, 0, false, ""},           {47, S, false, "SEL"},           {60, S, false, "L1"},
        {75, S, false, "L7"},           {75, A, false, ""},              {79, S, false, ""},
        {51, S, false, "M1"},         {75, 0, false, ""},              {83, S, false, "DatumESC"},
        {71, 0, false, "Bestätigt"},  {11, 0, false, "WAE"},           {11, P, false, "WAE..."},
        {84, 0, false, ""},
    };
    for (const Fall& f : faelle) {
        // The trace shows number and option bits, not lc, so both rows of field 46 read 46/0 and
        // the expected text tells them apart.
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(f.nr).arg(f.e).toStdString());
        EXPECT_EQ(p->GlobCNr2Feldname(f.nr, f.lc, f.e, false, false), QString::fromUtf8(f.erwartet));
    }
    // A blank and a hyphen both start a new word, and the letters after the first become small:
    // QSL turns into Qsl.
    EXPECT_EQ(TdbProject::Kapitalisiere(QStringLiteral("QSL via")), QStringLiteral("Qsl Via"));
    EXPECT_EQ(TdbProject::Kapitalisiere(QStringLiteral("rst-wkd")), QStringLiteral("Rst-Wkd"));
    EXPECT_EQ(p->GlobCNr2Feldrang(46, false), QString());
    EXPECT_EQ(p->GlobCNr2Feldrang(46, true), QStringLiteral("A01"));
    EXPECT_EQ(p->GlobCNr2Feldrang(2, false), QStringLiteral("A02"));
    EXPECT_EQ(p->getFormatString(2), QString(16, QLatin1Char('c')));
    EXPECT_EQ(p->getFormatString(18), QStringLiteral("9999999.9999"));
    EXPECT_TRUE(p->IstSQLFeld(13));
    EXPECT_FALSE(p->IstSQLFeld(60)); // L1 is no sort item
    // Column numbers are not field numbers: column 1 is field 46 and column 2 is field 1. A column
    // that does not exist, such as 200, gives -1.
    EXPECT_EQ(p->SpaltenNr2GlobCNr(1, eLbQSO, false), 46);
    EXPECT_EQ(p->SpaltenNr2GlobCNr(2, eLbQSO, false), 1);
    EXPECT_EQ(p->SpaltenNr2GlobCNr(200, eLbLog, true), -1);
}

TEST_F(ProjectFixture, SqlColumnNamesComeOnlyFromTheCatalogue)
{
    auto p = eigenesLog(*this);
    EXPECT_EQ(p->SQLSpalte(2, false, false), QStringLiteral("\"CALL\""));
    EXPECT_EQ(p->SQLSpalte(7, false, false), QStringLiteral("\"DOK\""));
    // Field 22 has no name under the SQL option either, so the column lookup answers with an empty
    // text that callers must check for.
    EXPECT_TRUE(p->SQLSpalte(22, false, false).isEmpty());
    // A field descriptor's stored name is text of the record: it never
    // reaches a statement.
    TLBFelderXV3_100 t = oProjecte->XV3LBFelder;
    // Entry 43 describes field 68. The double quote inside the name would end a quoted identifier,
    // which is why the column lookup below must return nothing for this field, while the plain
    // name lookup still returns the text as stored.
    t[43].FeldName = QStringLiteral("KM\"; DROP");
    p->setLBFelder(t);
    EXPECT_EQ(p->GlobCNr2Feldname(68, false, eProjectFeldSQL, false, false), QStringLiteral("KM\"; DROP"));
    EXPECT_TRUE(p->SQLSpalte(68, false, false).isEmpty());
}

TEST_F(ProjectFixture, ForeignAndLegacyLayouts)
{
    auto p = neu(eProjectProject);
    p->Clear();
    TLLogbuch l = p->getLL_();
    l.DateiTyp = 14;
    // Blocks count from 0 and fields from 1, so DBBlock[0] describes field 1 and DBBlock[1] field
    // 2. That is why anz = 5 in block 1 yields five c for format string 2.
    l.DBBlock[0].s = QStringLiteral("Datum");
    l.DBBlock[0].typ = 'D';
    l.DBBlock[1].s = QStringLiteral("X");
    l.DBBlock[1].anz = 5;
    l.DBBlock[6].s = QStringLiteral("qsl_rcvd");
    p->setLL(l);
    EXPECT_EQ(p->getFormatString(1), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(p->getFormatString(2), QStringLiteral("ccccc"));
    // Field 12 is found through the block name qsl_rcvd: it sits in block 6, which gives index 6 +
    // 1 = 7.
    EXPECT_EQ(p->GlobCNr2Feldindex(12), 7);
    EXPECT_EQ(p->GlobCNr2Feldname(2, false, 0, false, false), QStringLiteral("X"));
    // Starts as true so that the check after the loop proves that the lookup itself cleared it.
    bool neuS = true;
    const int erwartet[] = {1, 2, 4, 17, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p->SortlistIndex2KeyNr(i, eLbLog, neuS, false, false, false), erwartet[i]);
    EXPECT_FALSE(neuS);

    l.DateiTyp = 5;
    l.Logbuchprogramm = QStringLiteral("ORVALIS");
    p->setLL(l);
    QStringList ts;
    p->getSortItems(ts, nullptr, true, 0, false);
    EXPECT_EQ(ts, (QStringList{QStringLiteral("Datum"), QStringLiteral("Call"), QStringLiteral("DOK"),
                               QStringLiteral("DXCC"), QStringLiteral("Zusatz")}));
}

TEST_F(ProjectFixture, SortListAndKeyNumbers)
{
    auto p = eigenesLog(*this);
    TLBFelderXV3_100 t{};
    ToProjecte::InitProjectXV3(0, t, eProjectProject);
    // Takes the key away from the initialised descriptors 1 to 60, so that the sort list can come
    // only from the three entries copied in below.
    for (int i = 1; i <= 60; ++i)
        t[i].keylen = 0;
    // Keyed descriptors with global numbers 2, 46 and 7, in this order.
    t[1] = oProjecte->XV3LBFelder[1];
    t[2] = oProjecte->XV3LBFelder[44];
    t[3] = oProjecte->XV3LBFelder[16];
    for (int i = 4; i <= 60; ++i) {
        t[i].Wert = std::uint8_t(100 + i); // defined, without a key and without a name
        t[i].keylen = 0;
    }
    p->setLBFelder(t);
    // The object's descriptor table is taken from the written record.
    ASSERT_TRUE(p->Add(QStringLiteral("test")));
    auto q = neu(eProjectProject);
    // A second object reads the stored row by its number, because p itself keeps the table it had
    // before the write.
    ASSERT_TRUE(q->FindeNr(p->autore()));
    QStringList ts;
    q->getSortItems(ts, nullptr, false, 0, false);
    // Three descriptors have keys but two names appear: field 46 has no name without its extra
    // flag and drops out. Index 1 of the list is therefore field 7 and not 46.
    EXPECT_EQ(ts, (QStringList{QStringLiteral("Call"), QStringLiteral("DOK")}));
    bool n = false;
    EXPECT_EQ(q->SortlistIndex2KeyNr(1, eLbLog, n, false, false, false), 7);
    EXPECT_EQ(q->GlobCNr2KeyNr_neu(46, false), 6);
    EXPECT_EQ(q->KeyNr2GlobCNr(8), 1);
    q->getSortItems(ts, nullptr, false, eProjectFeldMitNr, false);
    EXPECT_EQ(ts.value(0), QStringLiteral("(01)  Call"));
}

TEST_F(ProjectFixture, TableDrivenAccessors)
{
    auto p = eigenesLog(*this);
    // A raw view of the record, so that the test can plant stored bytes and check what a setter
    // really writes.
    char* b = reinterpret_cast<char*>(p->neuRecProject.get());
    b[3115 + 6] = 1; // stabn2m from older data
    EXPECT_TRUE(p->getBool(QStringLiteral("stabn2m")));
    // Reading accepts the 1 planted above as true, but writing stores 255. Getter and setter also
    // go by different names, stabn2m and setStabn2m.
    p->setBool(QStringLiteral("setStabn2m"), true);
    EXPECT_EQ(std::uint8_t(b[3121]), 255);
    EXPECT_EQ(p->LEScaleI(), 100);
    p->setLEScaleI(80);
    EXPECT_EQ(p->LEScaleI(), 80);
    EXPECT_TRUE(p->LEScaleFelder()); // stored negated: 0 means on
    p->setLEScaleFelder(false);
    EXPECT_EQ(std::uint8_t(b[14387]), 255);
    p->setExportart(7);
    EXPECT_EQ(p->neuRecProject->Exportart, 7);
    p->setQSOAnzahl(123);
    EXPECT_EQ(wert(p->neuRecProject->LL.QSOAnzahl), 123);
    EXPECT_EQ(p->DateiTyp(), 9);
    p->setLEAnzeigeUnten1(efWebBrowserHaupt2, eLELayoutStd);
    EXPECT_EQ(std::uint8_t(b[4836]), 13);
    EXPECT_EQ(p->LEAnzeigeUnten1(eLELayoutStd), efWebBrowserHaupt2);
    // 13 is the stored number of the browser window, and the neighbouring 12 must read as no
    // window instead of a wrong one.
    b[4836] = 12;
    EXPECT_EQ(p->LEAnzeigeUnten1(eLELayoutStd), efNone);
    p->setwebdbauto(eExternWebDBLotW, eWebdbAutoEingabeImport);
    EXPECT_EQ(std::uint8_t(b[14500]), 1);
    b[14500] = char(255);
    EXPECT_EQ(p->webdbauto(eExternWebDBLotW), eWebdbAutoEingabeImport);
    // Set twice on purpose: the byte must stay 2, whereas adding the value each time would give 4.
    p->setwebdbProgrammende(eExternWebDBEQSL, 2, true);
    p->setwebdbProgrammende(eExternWebDBEQSL, 2, true);
    EXPECT_EQ(std::uint8_t(b[14495]), 2);
    // The call has 12 characters while the byte at 14410 holds 8, and the getter must still return
    // the text whole.
    p->setwebdbcall(eExternWebDBClubLog, QStringLiteral("DL1ABC/P1234"));
    EXPECT_EQ(p->webdbcall(eExternWebDBClubLog), QStringLiteral("DL1ABC/P1234"));
    EXPECT_EQ(std::uint8_t(b[14410]), 8);
    EXPECT_TRUE(p->webdbpasswort(eExternWebDBClubLog).isEmpty());
    p->setwebdbpasswort(eExternWebDBClubLog, QStringLiteral("geheim"));
    EXPECT_TRUE(p->webdbpasswort(eExternWebDBClubLog).isEmpty());
    EXPECT_TRUE(p->getStabEinzelModi(0).isEmpty());
    EXPECT_TRUE(p->getStabEinzelModi(31).isEmpty());
    // The paper layout keeps no splitter position, so 300 reads back as 0. The same call for the
    // standard layout keeps it.
    p->setSplitter(QStringLiteral("splitterunten1"), 300, efLog, eLELayoutPapier);
    EXPECT_EQ(p->getSplitter(QStringLiteral("splitterunten1"), efLog, eLELayoutPapier), 0);
    p->setSplitter(QStringLiteral("splitterunten1"), 300, efLog, eLELayoutStd);
    EXPECT_EQ(p->getSplitter(QStringLiteral("splitterunten1"), efLog, eLELayoutStd), 300);
    EXPECT_EQ(p->ExternADIFStationCall(5), p->ExternADIFStationCall(1));

    auto t = neu(eProjectProjectTemp);
    TarrByteMaxDBBlock fav{};
    // The 9 is a marker: a false result must leave the caller's array as it was.
    fav[0] = 9;
    EXPECT_FALSE(t->QSOFelderFavoriten(fav)); // kind 11 leaves the result
    EXPECT_EQ(fav[0], 9);

    // An evaluation answers the first switch set with the current project's.
    const std::int32_t nr = addProject(QStringLiteral("Log"));
    auto akt = neu(eProjectProject);
    ASSERT_TRUE(akt->FindeNr(nr));
    akt->setBool(QStringLiteral("setStabn2m"), true);
    akt->setBool(QStringLiteral("setStabcln2m"), true);
    // The switches have to be stored before the project is made the current one by its number,
    // since the evaluation asks the current project and not akt.
    ASSERT_TRUE(akt->Change(eDBChangeStd, QStringLiteral("test")));
    ASSERT_TRUE(oProjecte->setAktProject(nr, false));
    auto e = neu(eProjectAuswertung);
    EXPECT_TRUE(e->getBool(QStringLiteral("stabn2m")));
    // This switch is on in the current project too, yet the evaluation answers false: just the
    // first switch set is passed through.
    EXPECT_FALSE(e->getBool(QStringLiteral("stabcln2m")));
    EXPECT_FALSE(e->getBool(QStringLiteral("statalle2m")));
    EXPECT_FALSE(e->setAuswahlSpalte(53, 5));
    // The result tells whether something changed, so the same value a second time gives false.
    // Column 53 is refused at the first call.
    EXPECT_TRUE(e->setAuswahlSpalte(1, 5));
    EXPECT_FALSE(e->setAuswahlSpalte(1, 5));
}

} // namespace melvok::projecttest
