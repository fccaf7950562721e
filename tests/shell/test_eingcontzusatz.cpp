// The extra questions of some contests: what the window shows for the
// stored answer and what an answer stores, and the station text files that
// the points rules read.
#include "gepackt.h"
#include "eingcont_fixture.h"

#include "contest/definitions/contestblocks.h"

#include <QDir>
#include <QFile>

namespace melvok::shelltest {
namespace {

class EingContZusatzTest : public EingContTest {
protected:
    // A stored log of the contest with the header's ODX, ODXLoc and DOK
    // set; the controller stands on it.
    void logMit(char16_t typ, std::int32_t odx, const QString& odxLoc = {}, const QString& dok = {})
    {
        kopf->Clear();
        kopf->neuRecContestKopf.typ = char(typ);
        kopf->neuRecContestKopf.ODX = odx;
        kopf->neuRecContestKopf.ODXLoc = odxLoc;
        kopf->neuRecContestKopf.DOK = dok;
        ASSERT_TRUE(kopf->Add(eDBAddStd));
        nr = kopf->neuRecContestKopf.Nummer;
        ASSERT_TRUE(kopf->FindeNr(nr));
        oContestFkt->InitContestRec(rec, *kopf, typ, false, 1);
        ctrl = std::make_unique<TEingContStdCtrl>(typ, *kopf, *kopfZus, rec);
        ctrl->wie = 1;
    }
    TEingContStdCtrlZusatzRec zeige()
    {
        TEingContStdCtrlZusatzRec z;
        ctrl->InitDatenRecZusatz(z);
        return z;
    }
    TContestKopf speichere(const std::function<void(TEingContStdCtrlZusatzRec&)>& aendern)
    {
        TEingContStdCtrlZusatzRec z = zeige();
        aendern(z);
        EXPECT_TRUE(ctrl->SpeichereDatenRecZusatz(z));
        return gespeicherterKopf(nr);
    }

    std::int32_t nr = 0;
    std::unique_ptr<TEingContStdCtrl> ctrl;
};

// The number questions: stored value to text, text to stored value.
TEST_F(EingContZusatzTest, NumberAnswersShowAndStore)
{
    struct Fall {
        char16_t typ;
        std::int32_t odx;
        const char* gezeigt;
        const char* eingabe;
        std::int32_t gespeichert;
    };
    const Fall faelle[] = {
        {u'\x0b', 0, "99", "99", -1},   {u'\x0b', 17, "17", "17", 17}, {u'\x0b', 3, "99", "x5", 0},
        {u'6', 0, "0", "NM", -1},       {u'6', -1, "NM", "0", -1},    {u'6', 0, "0", "1234", 1234},
        {u'\x0a', -1, "XX", "1985", 19}, {u'\x0a', 5, "05", "XX", -1},  {u'.', -1, "99", "07", 7},
        {u'P', -1, "XX", "42", 42},     {u'f', -1, "0", "0", -1},     {u'w', -1, "0", "", -1},
        {u'w', 12, "12", "NM", -1},     {u'w', 0, "0", "815", 815},   {u'k', 9, "9", "123ab", 123},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.typ) << "/" << f.odx << "/" << f.eingabe);
        logMit(f.typ, f.odx);
        const TEingContStdCtrlZusatzRec z = zeige();
        EXPECT_TRUE(z.GroupZusatz_v);
        EXPECT_EQ(z.ejahre_s, QString::fromUtf8(f.gezeigt));
        EXPECT_EQ(wert(speichere([&](TEingContStdCtrlZusatzRec& r) { r.ejahre_s = QString::fromUtf8(f.eingabe); }).ODX),
                  f.gespeichert);
    }
    // A new YOTA log asks for the age with "99"; left so, no age is stored.
    skript.modalResult = 1;
    EXPECT_TRUE(lauf(u'\x0b', 0));
    EXPECT_EQ(skript.gezeigtZusatz.ejahre_s, QStringLiteral("99"));
    EXPECT_EQ(wert(gespeicherterKopf(-1).ODX), -1);

    logMit(u'\x0b', 0);
    const TEingContStdCtrlZusatzRec yota = zeige();
    EXPECT_EQ(yota.label16_s, QStringLiteral("Lebensalter:"));
    EXPECT_EQ(yota.ejahre_zlaenge, 2);
}

TEST_F(EingContZusatzTest, ChoicesDatesAndBoxesStoreInTheHeader)
{
    logMit(u'Y', 2);
    EXPECT_TRUE(zeige().rZusatz23_c);
    EXPECT_FALSE(zeige().rZusatz23_v) << "the third choice cannot be picked";
    EXPECT_EQ(wert(speichere([](TEingContStdCtrlZusatzRec& r) {
                  r.rZusatz23_c = false;
                  r.rZusatz22_c = true;
              }).ODX),
              1);

    logMit(u'z', 1);
    EXPECT_TRUE(zeige().MitDOK);
    EXPECT_EQ(zeige().leDOK_s, QStringLiteral("Kanton"));
    EXPECT_EQ(wert(speichere([](TEingContStdCtrlZusatzRec& r) {
                  r.rZusatz22_c = false;
                  r.rZusatz21_c = true;
              }).ODX),
              0);

    logMit(u'W', ToDates::DMYtoDate(3, 4, 1987));
    EXPECT_EQ(zeige().eLizDatum_s, QStringLiteral("03.04.1987"));
    EXPECT_EQ(wert(speichere([](TEingContStdCtrlZusatzRec& r) { r.eLizDatum_s = QStringLiteral("01.02.1990"); }).ODX),
              ToDates::DMYtoDate(1, 2, 1990));
    EXPECT_EQ(wert(speichere([](TEingContStdCtrlZusatzRec& r) { r.eLizDatum_s = QStringLiteral("kein"); }).ODX), -1);

    logMit(u'b', 0);
    EXPECT_TRUE(zeige().checkboxgroupzusatz3_2_v);
    EXPECT_EQ(wert(speichere([](TEingContStdCtrlZusatzRec& r) {
                  r.checkboxgroupzusatz3_c = true;
                  r.checkboxgroupzusatz3_2_c = true;
              }).ODX),
              3);
    EXPECT_EQ(wert(speichere([](TEingContStdCtrlZusatzRec& r) {
                  r.checkboxgroupzusatz3_c = true;
                  r.checkboxgroupzusatz3_2_c = false;
              }).ODX),
              2);

    logMit(u'i', 0, QStringLiteral("NC12"));
    EXPECT_EQ(zeige().ejahre_s, QStringLiteral("NC12"));
    EXPECT_EQ(speichere([](TEingContStdCtrlZusatzRec& r) { r.ejahre_s = QStringLiteral("NAVAL77X"); }).ODXLoc.str(),
              QStringLiteral("NAVAL7"));
}

// A stored log shows the district answer it stored, whatever its DOK:
// filling the window must not change its claimed score. A DOK the operator
// changes sets "ja" when it lies in district U and never clears it.
TEST_F(EingContZusatzTest, DistrictUFollowsAChangedDokAndIsNeverClearedByIt)
{
    const std::pair<const char*, bool> faelle[] = {{"U12", true}, {"Z16", true}, {"NOTU", true},
                                                   {"B35", false}, {"", false},    {"XU1", false}};
    for (const auto& [dok, ja] : faelle) {
        logMit(u'U', 0, {}, QString::fromLatin1(dok));
        TEingContStdCtrlZusatzRec z = zeige();
        EXPECT_TRUE(z.GroupFrage_v);
        EXPECT_FALSE(z.eHMja_c) << dok << ": the stored answer";
        EXPECT_TRUE(z.eHMnein_c) << dok;
        ctrl->InitDatenRecZusatz(z, true);
        EXPECT_EQ(z.eHMja_c, ja) << dok << ": the DOK changed";
        EXPECT_EQ(z.eHMnein_c, !ja) << dok;
    }

    // The DOK typed while the window is open: another district keeps "ja".
    logMit(u'U', 0, {}, QStringLiteral("U05"));
    TEingContStdCtrlZusatzRec z;
    ctrl->InitDatenRecZusatz(z, true);
    EXPECT_TRUE(z.eHMja_c);
    kopf->neuRecContestKopf.DOK = "B35";
    ctrl->InitDatenRecZusatz(z, true);
    EXPECT_TRUE(z.eHMja_c);
    EXPECT_TRUE(zeige().eHMja_c);
    EXPECT_EQ(speichere([](TEingContStdCtrlZusatzRec&) {}).stdeigenbau_ukwrstsnichtsperren != 0, true);
    EXPECT_EQ(speichere([](TEingContStdCtrlZusatzRec& r) {
                  r.eHMja_c = false;
                  r.eHMnein_c = true;
              }).stdeigenbau_ukwrstsnichtsperren,
              0);
    // Stored "nein" with a district DOK: opening shows and keeps "nein".
    kopf->neuRecContestKopf.DOK = "U05";
    EXPECT_FALSE(zeige().eHMja_c);
    EXPECT_EQ(speichere([](TEingContStdCtrlZusatzRec&) {}).stdeigenbau_ukwrstsnichtsperren, 0);
}

// MountainDay log 7: the station text is written through the one codec to
// "mountainday", five blanks, "7", ".STN" in the working folder, where the
// points rule reads it; a new log reads the file of number 0.
TEST_F(EingContZusatzTest, MountainDayStationTextFile)
{
    for (int i = 0; i < 6; ++i)
        (void)neuesLog(u'U');
    ASSERT_EQ(gespeicherterKopf(-1).Nummer, 6);

    const QString datei0 = ordner + QStringLiteral("mountainday     0.STN");
    ASSERT_TRUE(eingContStationstextSchreiben(datei0, QStringLiteral("Vorlage")));

    skript.modalResult = 6;
    skript.aendernZusatz = [](TEingContStdCtrlZusatzRec& r) {
        // The window reads the shown file, the operator adds a line.
        r.memogroupzusatz3_s =
            eingContStationstextLesen(r.memogroupzusatz3_datei) + QString::fromUtf8("\r\nGipfelstürmer");
    };
    EXPECT_FALSE(lauf(u'\x14', 0));
    EXPECT_EQ(skript.gezeigtZusatz.memogroupzusatz3_datei, datei0);
    EXPECT_EQ(skript.gezeigtZusatz.GroupZusatz3_s, QStringLiteral("Vorgabetext"));
    EXPECT_FALSE(skript.gezeigtZusatz.checkboxgroupzusatz3_v);
    ASSERT_EQ(gespeicherterKopf(-1).Nummer, 7);

    QFile f(ordner + QStringLiteral("mountainday     7.STN"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Vorlage\r\nGipfelst\xfcrmer\r\n"));
    f.close();
    EXPECT_EQ(MountainDayVorgabetext(7), QString::fromUtf8("Vorlage\r\nGipfelstürmer"));

    // The next run of log 7 shows its own file and replaces it.
    skript.aendernZusatz = [](TEingContStdCtrlZusatzRec& r) { r.memogroupzusatz3_s = QStringLiteral("Neu"); };
    (void)lauf(u'\x14', 1, 7);
    EXPECT_EQ(skript.gezeigtZusatz.memogroupzusatz3_datei, f.fileName());
    EXPECT_EQ(MountainDayVorgabetext(7), QStringLiteral("Neu"));
    EXPECT_EQ(eingContStationstextLesen(datei0), QStringLiteral("Vorlage")) << "the template stays";
}

TEST_F(EingContZusatzTest, UnwritableStationFileFailsTheSave)
{
    logMit(u'E', 0);
    // A folder where the file should be: it cannot be replaced.
    ASSERT_TRUE(QDir(ordner).mkdir(QStringLiteral("eurotag") + QString::number(nr).rightJustified(6)
                                   + QStringLiteral(".STN")));
    TEingContStdCtrlZusatzRec z = zeige();
    z.memogroupzusatz3_s = QStringLiteral("Schule");
    EXPECT_FALSE(ctrl->SpeichereDatenRecZusatz(z));

    // Through the window's OK: the message names the file, and the header
    // keeps what it held before.
    const QString nameVorher = gespeicherterKopf(nr).Name.str();
    skript.modalResult = 1;
    skript.aendern = [](TEingContStdCtrlRec& r) { r.eName_s = QStringLiteral("Nie"); };
    skript.aendernZusatz = [](TEingContStdCtrlZusatzRec& r) { r.memogroupzusatz3_s = QStringLiteral("Schule"); };
    EXPECT_FALSE(lauf(u'E', 1, nr));
    ASSERT_EQ(meldungen.fehler.size(), 1);
    EXPECT_TRUE(meldungen.fehler.first().contains(QStringLiteral("eurotag") + QString::number(nr).rightJustified(6)
                                                  + QStringLiteral(".STN")))
        << meldungen.fehler.first().toStdString();
    EXPECT_EQ(gespeicherterKopf(nr).Name.str(), nameVorher);
}

} // namespace
} // namespace melvok::shelltest
