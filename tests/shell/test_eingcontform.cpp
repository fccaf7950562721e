// The set-up window driven as an operator drives it: the ordered checks with
// their marks, focus and messages, the modal results and the Esc question,
// the category choice, the print menu and its jobs, the club-station lists,
// and pictures of the window for review.
#include "eingcontform_fixture.h"

#include "contest/definitions/clubstationen.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/rules/contlogalle.h"
#include "core/services/statistikentype.h"
#include "refdata/dbcall.h"
#include "shell/clubstationsdlg.h"
#include "services/network/weboop.h"
#include "shell/logplatz.h"
#include "volle_platte.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <cstring>
#include <functional>
#include <utility>

namespace melvok::shelltest {
namespace {

enum class Knopf { Beenden, Start, Druck };

ThpBitBtn* knopf(TEingContestStdForm& f, Knopf k)
{
    return k == Knopf::Beenden ? f.btnOK : k == Knopf::Start ? f.btnstart : f.btnDruck;
}

bool markiert(const QWidget* w) { return w->palette().color(QPalette::Base) == QColor(255, 128, 128); }

struct CheckFall {
    const char* name;
    char16_t typ;
    std::function<void(TEingContestStdForm&)> aendern;
    Knopf knopf;
    std::deque<int> antworten;
    const char* art;          // the dialog asked, empty: none
    const char* text;         // its text
    const char* markiertFeld; // marked control, empty: none
    const char* fokusIn;      // control holding (or containing) the focus, empty: not checked
    bool geht;                // the action went on
};

} // namespace

// The ordered checks: each row starts from a window with every entry made,
// takes some away, presses a button and answers the questions.
TEST_F(EingContFormTest, ChecksInOrderMarkFocusAndTell)
{
    auto leer = [](std::initializer_list<ThpEdit* TEingContestStdForm::*> liste) {
        return [felder = std::vector<ThpEdit* TEingContestStdForm::*>(liste)](TEingContestStdForm& f) {
            for (auto feld : felder)
                (f.*feld)->SetValue(QString());
        };
    };
    using F = TEingContestStdForm;
    const std::vector<CheckFall> faelle{
        {"name", u'U', leer({&F::eName, &F::ePLZ}), Knopf::Beenden, {}, "hpAchtung",
         "Eingabe eines Contest-Namens notwendig.", "eName", "eName", false},
        {"postcode before place and call", u'U', leer({&F::ePLZ, &F::eOrt, &F::eCall_}), Knopf::Start, {},
         "hpAchtung", "Angabe der Postleitzahl notwendig.", "ePLZ", "ePLZ", false},
        {"operator name for the beginners' contest", u'\x17', leer({&F::ecname}), Knopf::Beenden, {}, "hpAchtung",
         "Angabe des Namens notwendig.", "ecname", "ecname", false},
        {"place", u'U', leer({&F::eOrt, &F::eEMail}), Knopf::Beenden, {}, "hpAchtung",
         "Angabe des Ortes notwendig.", "eOrt", "eOrt", false},
        {"e-mail for a Cabrillo contest", u'U', leer({&F::eEMail}), Knopf::Beenden, {}, "hpAchtung",
         "Angabe der EMail-Adresse notwendig.", "eEMail", "eEMail", false},
        {"DOK question answered No", u'U', leer({&F::eDOK}), Knopf::Beenden, {mrNo}, "hpJaNeinFrage",
         "Kein DOK angegeben. Trotzdem weiter?", "eDOK", "eDOK", false},
        {"DOK question answered Yes goes on", u'U', leer({&F::eDOK}), Knopf::Beenden, {mrYes}, "hpJaNeinFrage",
         "Kein DOK angegeben. Trotzdem weiter?", "", "", true},
        {"canton for a Swiss participant", u'z',
         [](F& f) {
             f.eDOK->SetValue(QString());
             f.rZusatz21->setChecked(true);
         },
         Knopf::Beenden, {mrNo}, "hpJaNeinFrage", "Kein Kanton angegeben. Trotzdem weiter?", "eDOK", "eDOK", false},
        {"LDK", u'A', leer({&F::eDOK}), Knopf::Beenden, {mrNo}, "hpJaNeinFrage",
         "Kein LDK angegeben. Trotzdem weiter?", "eDOK", "eDOK", false},
        {"call or listener number", u'U', leer({&F::eCall_, &F::eSWL}), Knopf::Beenden, {}, "hpAchtung",
         "Eingabe des Rufzeichens notwendig.", "eCall_", "eCall_", false},
        {"listener number stands for the call", u'U', leer({&F::eCall_}),
         Knopf::Beenden, {}, "", "", "", "", true},
        {"name only for printing", u'U', leer({&F::ecname, &F::eStrasse}), Knopf::Beenden, {}, "", "", "", "",
         true},
        {"name before printing", u'U', leer({&F::ecname, &F::eStrasse}), Knopf::Druck, {}, "hpAchtung",
         "Eingabe des Namens notwendig.", "ecname", "ecname", false},
        {"street before printing", u'U', leer({&F::eStrasse}), Knopf::Druck, {}, "hpAchtung",
         "Eingabe der Straße notwendig.", "eStrasse", "eStrasse", false},
        {"date from", u'U', leer({&F::eDatumvon, &F::eDatumbis}), Knopf::Beenden, {}, "hpAchtung",
         "Eingabe eines Contest-Datums notwendig.", "eDatumvon", "eDatumvon", false},
        {"date to", u'U', leer({&F::eDatumbis}), Knopf::Start, {}, "hpAchtung",
         "Eingabe eines Contest-Datums notwendig.", "eDatumbis", "eDatumbis", false},
        {"computer clock", u'U',
         [](F& f) {
             f.rZeitUTC->setAutoExclusive(false);
             f.rZeitUTC->setChecked(false);
             f.rZeitUTC->setAutoExclusive(true);
         },
         Knopf::Beenden, {}, "hpAchtung", "Es wurde nicht bestimmt, ob der Computer mit Ortszeit läuft.", "",
         "grouputc", false},
        {"category", u'U', [](F& f) { f.eteilnahmeart->SetItemIndex(-1); }, Knopf::Beenden, {}, "hpAchtung",
         "Sie haben keine Teilnahmeart angegeben.", "", "eteilnahmeart", false},
    };
    for (const CheckFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TEingContestStdForm& f = fenster(fall.typ, 0);
        vollstaendig(f);
        if (QLatin1String(fall.name) == QLatin1String("listener number stands for the call"))
            f.eSWL->SetValue(QStringLiteral("DE-1234"));
        fall.aendern(f);
        SkriptAntworten antworten(fall.antworten, mrOk);
        f.setResult(0);
        const int zeilen = kopfZeilen();
        f.btnOKClick(knopf(f, fall.knopf));
        if (f.druckwagpopup->isVisible())
            f.druckwagpopup->hide();
        // Beenden and start end the run; a printout stores the new log first.
        const bool geht = fall.knopf == Knopf::Druck ? kopfZeilen() > zeilen : f.result() != 0;
        EXPECT_EQ(geht, fall.geht);
        if (*fall.art) {
            ASSERT_FALSE(antworten.anfragen.empty());
            EXPECT_EQ(antworten.anfragen.front().art, QLatin1String(fall.art));
            EXPECT_EQ(antworten.anfragen.front().text, QString::fromUtf8(fall.text));
        } else {
            for (const TDialogAnfrage& a : antworten.anfragen)
                EXPECT_NE(a.art, QLatin1String("hpAchtung")) << a.text.toStdString();
        }
        if (*fall.markiertFeld) {
            auto* w = f.findChild<QWidget*>(QString::fromLatin1(fall.markiertFeld));
            ASSERT_TRUE(w);
            EXPECT_TRUE(markiert(w));
        }
        if (*fall.fokusIn) {
            auto* w = f.findChild<QWidget*>(QString::fromLatin1(fall.fokusIn));
            ASSERT_TRUE(w);
            ASSERT_TRUE(f.focusWidget());
            EXPECT_TRUE(f.focusWidget() == w || w->isAncestorOf(f.focusWidget()))
                << f.focusWidget()->objectName().toStdString();
        }
    }
}

// The category group is marked, and choosing a category takes the mark
// away; typing into a marked field does the same.
TEST_F(EingContFormTest, EditingClearsTheMark)
{
    TEingContestStdForm& f = fenster(u'U', 0);
    vollstaendig(f);
    f.eteilnahmeart->SetItemIndex(-1);
    f.eName->SetValue(QString());
    SkriptAntworten antworten;
    f.btnOKClick(f.btnOK);
    EXPECT_TRUE(markiert(f.eName));
    f.eName->setFocus();
    QTest::keyClicks(f.eName, QStringLiteral("B"));
    EXPECT_FALSE(markiert(f.eName));
    f.btnOKClick(f.btnOK);
    EXPECT_EQ(f.groupteilnahmeart->palette().color(QPalette::Window), QColor(255, 128, 128));
    f.eteilnahmeart->Knopf(2)->click();
    EXPECT_NE(f.groupteilnahmeart->palette().color(QPalette::Window), QColor(255, 128, 128));
}

// What the controller hands the window comes back unchanged when the
// operator changes nothing, for the main record and the extra questions
// of several contests.
TEST_F(EingContFormTest, RecordsComeBackUnchanged)
{
    for (char16_t typ : {u'U', u'b', u'Y', u'W', u'v', u'j', u'i', u'Z'}) {
        SCOPED_TRACE(int(typ));
        TEingContestStdForm& f = fenster(typ, 0);
        TEingContStdCtrlRec rein;
        TEingContStdCtrlZusatzRec zrein;
        ctrl->InitDatenRec(rein);
        ctrl->InitDatenRecZusatz(zrein);
        if (typ == u'b') {
            zrein.checkboxgroupzusatz3_c = true;
            zrein.checkboxgroupzusatz3_2_c = true;
            zrein.memogroupzusatz3_s = QStringLiteral("Eigenbau");
        }
        if (typ == u'W')
            zrein.eLizDatum_s = QStringLiteral("01.02.1990");
        if (typ == u'v')
            zrein.egroupzusatz3_s = QStringLiteral("M123");
        f.DatenInForm(rein);
        f.DatenInFormZusatz(zrein);
        TEingContStdCtrlRec raus;
        TEingContStdCtrlZusatzRec zraus;
        zraus.mitRST = zrein.mitRST;
        zraus.MitDOK = zrein.MitDOK;
        f.DatenAusForm(raus);
        f.DatenAusFormZusatz(zraus);
#define GLEICH(feld) EXPECT_EQ(raus.feld, rein.feld) << #feld
        GLEICH(eCall_s); GLEICH(eSWL_s); GLEICH(eName_s); GLEICH(ecname_s); GLEICH(estrasse_s); GLEICH(eplz_s);
        GLEICH(eort_s); GLEICH(eLand_s); GLEICH(eemail_s); GLEICH(eLoc_s); GLEICH(edok_s);
        GLEICH(edatumvon_s); GLEICH(ezeitvon_s); GLEICH(edatumbis_s); GLEICH(ezeitbis_s); GLEICH(eqslw_s);
        GLEICH(eqslr_s); GLEICH(edatumauto_c); GLEICH(ezeitauto_c);
        // The extra questions of some contests set the report boxes themselves.
        if (!zrein.mitRST) {
            GLEICH(eaktrsts_c); GLEICH(eaktrstr_c); GLEICH(crstsnichtsperren_c);
        }
        GLEICH(eBandauto_c); GLEICH(ebandauto_v); GLEICH(cPrefixmenue_c);
        GLEICH(cdoppelqso_c); GLEICH(clfdnummerauto_c); GLEICH(rZeitOrt_c); GLEICH(rZeitUTC_c);
        GLEICH(eTeilnahmeart_e); GLEICH(eTeilnahmeart_i); GLEICH(elfdnummer_s); GLEICH(nmeldungenunterdruecken_b);
        GLEICH(btnstart_s);
        if (!zrein.MitDOK) {
            GLEICH(leDOK_s);
        }
#undef GLEICH
#define GLEICH(feld) EXPECT_EQ(zraus.feld, zrein.feld) << #feld
        GLEICH(GroupFrage_v); GLEICH(eHMja_c); GLEICH(eHMnein_c); GLEICH(GroupZusatz_v); GLEICH(label4_s);
        GLEICH(label15_s); GLEICH(label16_s); GLEICH(ejahre_s); GLEICH(GroupZusatz3_v); GLEICH(GroupZusatz3_s);
        GLEICH(memogroupzusatz3_s); GLEICH(checkboxgroupzusatz3_v); GLEICH(GroupZusatz2_v); GLEICH(rZusatz21_c);
        GLEICH(rZusatz22_c); GLEICH(GroupboxDatum_v); GLEICH(eLizDatum_s); GLEICH(checkboxgroupzusatz3_c);
        GLEICH(checkboxgroupzusatz3_2_c); GLEICH(checkboxgroupzusatz3_2_v); GLEICH(lgroupzusatz3_v);
        GLEICH(egroupzusatz3_v); GLEICH(lgroupzusatz3_s); GLEICH(egroupzusatz3_s); GLEICH(rZusatz21_s);
        GLEICH(rZusatz22_s); GLEICH(lhinweiscabrillo_v); GLEICH(leDOK_s);
        if (zrein.mitRST) {
            GLEICH(eaktrsts_v); GLEICH(eaktrstr_v); GLEICH(crstsnichtsperren_v); GLEICH(eaktrsts_c);
            GLEICH(eaktrstr_c); GLEICH(crstsnichtsperren_c);
        }
#undef GLEICH
    }
}

// While the DOK of the Bayern-Ost contest is typed, the district answer
// follows it; leaving the call of the DIG party takes the station's member
// number from the call data when the field still reads "0".
TEST_F(EingContFormTest, DistrictFollowsTheDokAndMemberNumberFollowsTheCall)
{
    ToSetupEigDaten eig = *oSetups->getEigDaten();
    eig.VDOK = "B01";
    oSetups->setEigDaten(eig);
    TEingContestStdForm& u = fenster(u'U', 0);
    EXPECT_TRUE(u.eHMnein->isChecked());
    u.eDOK->SetValue(QString());
    u.eDOK->setFocus();
    QTest::keyClicks(u.eDOK, QStringLiteral("Z16"));
    EXPECT_TRUE(u.eHMja->isChecked());
    EXPECT_FALSE(u.eHMnein->isChecked());

    {
        TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
        t.Clear();
        t.SetCall(QStringLiteral("DL2XYZ"));
        ASSERT_TRUE(t.SetDIG(QStringLiteral("4711")));
        ASSERT_TRUE(t.Add(eDBAddStd));
    }
    TEingContestStdForm& f = fenster(u'7', 0);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.eJahre->text(), QStringLiteral("0"));
    f.eCall_->setFocus();
    f.eCall_->selectAll();
    QTest::keyClicks(f.eCall_, QStringLiteral("DL2XYZ"));
    f.eName->setFocus();
    EXPECT_EQ(f.eJahre->text(), QStringLiteral("4711"));
}

// The claimed figures of log nr of the Bayern-Ost-Contest by a fresh recount
// of its stored QSOs under its stored header.
TLogSumme bayernOstAnspruch(std::int32_t nr)
{
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    EXPECT_TRUE(kopf.FindeNr(nr));
    TContestRec rec{};
    oContestFkt->InitContestRec(rec, kopf, u'U', true, 1);
    const enumContest art = kopf.GetQSOTyp();
    TContLogAlle regeln(art, nr);
    TdbContest qsos(art, nr, eTreiberSQLite);
    TdbContest temp(art, nr, eTreiberSQLite);
    TContestPunkteFkt punkte;
    punkte.GetTyp = [] { return u'U'; };
    punkte.dbContestTempIntern = &temp;
    punkte.regelwerk = &regeln;
    const TLogZaehlung z = regeln.zaehleLogNeu(rec, kopf, qsos, punkte.alsFunktion());
    TContestKopf k{};
    kopf.getRecKopf(k);
    return logSumme(rec, k.typ, z.zahlen);
}

// Stores QSOs of 80 m CW (call and DOK each) in log nr, a minute apart, with
// the sent report rsts; the received report is 599 and, where dokImRST, the
// DOK behind it.
void speichereQsos(std::int32_t nr, std::initializer_list<std::pair<const char*, const char*>> qsos,
                   const QString& rsts, bool dokImRST)
{
    TdbContest kopfTab(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(kopfTab.FindeNr(nr));
    TdbContest q(kopfTab.GetQSOTyp(), nr, eTreiberSQLite);
    int n = 0;
    for (const auto& [call, dok] : qsos) {
        q.Clear();
        q.setclCALL(QString::fromLatin1(call));
        q.setclDatum(ToDates::DMYtoDate(18, 10, 2025));
        q.setclZeit(6 * 3600 + 10 * 60 + 60 * n++);
        q.setclBandcode('b');
        q.setclMode(QStringLiteral("CW"));
        q.setclRSTs(rsts);
        q.setclRSTr(QStringLiteral("599") + (dokImRST ? QString::fromLatin1(dok) : QString()));
        q.setclDXCC(QStringLiteral("DL"));
        q.setclDOK(QString::fromLatin1(dok), '\x01');
        ASSERT_TRUE(q.Add(eDBAddStd));
    }
}

bool distriktAntwort(std::int32_t nr)
{
    TdbContest t(eContestKopf, 0, eTreiberSQLite);
    TContestKopf k{};
    if (t.FindeNr(nr))
        t.getRecKopf(k);
    return k.stdeigenbau_ukwrstsnichtsperren != 0;
}

// The fixture's station has the own DOK "U12", inside district U. A new log
// made with the DOK the window fills in answers "ja" (the DOK write of the
// fill used to be overwritten by the answer read before it); opening a
// stored log shows its stored answer and never rewrites it, so the claimed
// score of an unchanged log stays whatever the answer is.
TEST_F(EingContFormTest, DistrictAnswerFollowsTheDokOfANewLogAndOpeningNeverRewritesIt)
{
    std::vector<bool> gezeigt;
    SkriptAntworten antworten({}, mrYes);
    ModalTreiber treiber([&](ThpForm& tf) {
        auto& f = dynamic_cast<TEingContestStdForm&>(tf);
        gezeigt.push_back(f.eHMja->isChecked() && !f.eHMnein->isChecked());
        vollstaendig(f, false); // the DOK as the window filled it in
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    });
    EXPECT_FALSE(lauf(u'U', 0));
    const std::int32_t nr = gespeicherterKopf(-1).Nummer;
    ASSERT_GE(nr, 1);
    EXPECT_EQ(gespeicherterKopf(nr).DOK.str(), QStringLiteral("U12"));
    ASSERT_EQ(gezeigt, std::vector<bool>{true});
    EXPECT_TRUE(distriktAntwort(nr));

    // QSOs with DOKs of the district and from outside.
    speichereQsos(nr, {{"DL2AB", "U05"}, {"DL3CD", "B14"}, {"DL4EF", "C25"}, {"DL5GH", "P07"}}, QStringLiteral("599"),
                  false);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const TLogSumme ja = bayernOstAnspruch(nr);
    EXPECT_EQ(ja.qso, 4);
    for (int lauf2 = 0; lauf2 < 2; ++lauf2) {
        (void)lauf(u'U', 1, nr);
        EXPECT_TRUE(distriktAntwort(nr)) << "opening " << lauf2 + 1;
        EXPECT_EQ(bayernOstAnspruch(nr), ja) << "opening " << lauf2 + 1;
    }
    EXPECT_EQ(gezeigt, (std::vector<bool>{true, true, true}));

    // A log stored with the district DOK but the answer "nein" (as an older
    // version stored a new log) keeps "nein" and its score.
    ASSERT_TRUE(aendereKopf(nr, [](TContestKopf& k) { k.stdeigenbau_ukwrstsnichtsperren = 0; }));
    const TLogSumme nein = bayernOstAnspruch(nr);
    EXPECT_NE(nein.score, ja.score) << "the answer decides the multipliers";
    for (int lauf2 = 0; lauf2 < 2; ++lauf2) {
        (void)lauf(u'U', 1, nr);
        EXPECT_FALSE(distriktAntwort(nr)) << "opening " << lauf2 + 1;
        EXPECT_EQ(bayernOstAnspruch(nr), nein) << "opening " << lauf2 + 1;
    }
    EXPECT_EQ(gezeigt, (std::vector<bool>{true, true, true, false, false}));
}

// "Contest starten" and "Beenden" ask for the locator wherever the category
// chosen in the window sends it (C 2 m, D 70 cm), in a new log too, whose
// header holds no category yet; the HF categories and the listeners go on
// without it. A log stored with a VHF category is asked as ever.
TEST_F(EingContFormTest, LocatorRequiredWhereTheChosenCategorySendsIt)
{
    struct Fall {
        int kategorie;
        Knopf knopf;
        bool mitLoc;
        bool geht;
    };
    const Fall faelle[] = {
        {4, Knopf::Start, false, false},  {4, Knopf::Beenden, false, false}, {5, Knopf::Start, false, false},
        {5, Knopf::Beenden, false, false}, {4, Knopf::Start, true, true},     {5, Knopf::Beenden, true, true},
        {0, Knopf::Start, false, true},   {3, Knopf::Beenden, false, true},  {10, Knopf::Start, false, true},
        {11, Knopf::Beenden, false, true},
    };
    const QString meldung = QStringLiteral("Angabe des Standortlocators notwendig.");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << "category " << fall.kategorie << (fall.mitLoc ? " with" : " without")
                                        << " locator, " << (fall.knopf == Knopf::Start ? "start" : "end"));
        TEingContestStdForm& f = fenster(u'U', 0);
        vollstaendig(f);
        f.eteilnahmeart->Knopf(fall.kategorie)->click();
        f.eLoc->SetValue(fall.mitLoc ? QStringLiteral("JN68AB") : QString());
        SkriptAntworten antworten;
        f.btnOKClick(knopf(f, fall.knopf));
        bool gesagt = false;
        for (const TDialogAnfrage& a : antworten.anfragen)
            gesagt = gesagt || a.text == meldung;
        EXPECT_EQ(gesagt, !fall.geht);
        EXPECT_EQ(f.result(), fall.geht ? (fall.knopf == Knopf::Start ? mrOk : mrYes) : 0);
        if (!fall.geht) {
            EXPECT_TRUE(markiert(f.eLoc));
            EXPECT_EQ(f.focusWidget(), f.eLoc);
        }
    }

    // Stored with "C 2m - VHF" (and a locator), then opened without one.
    const std::int32_t nr = [&] {
        SkriptAntworten antworten({}, mrYes);
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TEingContestStdForm&>(tf);
            vollstaendig(f);
            f.eteilnahmeart->Knopf(4)->click();
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        EXPECT_FALSE(lauf(u'U', 0));
        return gespeicherterKopf(-1).Nummer;
    }();
    ASSERT_EQ(gespeicherterKopf(nr).Teilnahmeart, 5);
    TEingContestStdForm& f = fenster(u'U', 1, nr);
    f.eLoc->SetValue(QString());
    SkriptAntworten antworten;
    f.btnOKClick(f.btnOK);
    ASSERT_FALSE(antworten.anfragen.empty());
    EXPECT_EQ(antworten.anfragen.front().text, meldung);
    EXPECT_TRUE(markiert(f.eLoc));
    EXPECT_EQ(f.result(), 0);
}

// The extra questions: the party's empty age blocks, the hand-key party's
// only warns; the DSW question only for a stored kind that needs a number.
TEST_F(EingContFormTest, ExtraAnswersWarnOrBlockAndTheDswQuestion)
{
    for (char16_t typ : {u'P', u'q'}) {
        TEingContestStdForm& f = fenster(typ, 0);
        vollstaendig(f);
        f.eJahre->SetValue(QString());
        SkriptAntworten antworten;
        f.btnOKClick(f.btnstart);
        ASSERT_EQ(antworten.anfragen.size(), 1u);
        EXPECT_EQ(antworten.anfragen[0].text, typ == u'P'
                                                  ? QString::fromUtf8("Sie haben keine Angabe über Ihr DARC-Alter getätigt.")
                                                  : QString::fromUtf8("Sie haben keine Angabe über Ihr Lebensalter getätigt."));
        EXPECT_EQ(f.focusWidget(), f.eJahre);
        EXPECT_EQ(f.result(), typ == u'P' ? 0 : mrOk);
    }

    // A new DSW log (stored kind 0) starts without the question.
    TEingContestStdForm& neu = fenster(u'p', 0);
    vollstaendig(neu);
    neu.eteilnahmeart->SetItemIndex(1);
    {
        SkriptAntworten antworten;
        neu.btnOKClick(neu.btnstart);
        EXPECT_EQ(neu.result(), mrOk);
        for (const TDialogAnfrage& a : antworten.anfragen)
            EXPECT_NE(a.caption, QStringLiteral("Contest"));
    }
    for (std::uint8_t art : {std::uint8_t(2), std::uint8_t(4)}) {
        SCOPED_TRACE(int(art));
        TContestKopf k{};
        kopf->Clear();
        kopf->getRecKopf(k);
        k.typ = 'p';
        k.Name = "DSW";
        k.Teilnahmeart = art;
        kopf->setRec(k);
        ASSERT_TRUE(kopf->Add(eDBAddStd));
        kopf->getRecKopf(k);
        TEingContestStdForm& f = fenster(u'p', 1, k.Nummer);
        vollstaendig(f);
        SkriptAntworten antworten({mrNo});
        f.btnOKClick(f.btnstart);
        const bool gefragt = !antworten.anfragen.empty() && antworten.anfragen.back().caption == QStringLiteral("Contest");
        EXPECT_EQ(gefragt, art == 2);
        if (gefragt) {
            EXPECT_EQ(antworten.anfragen.back().ueberschrift, QString::fromUtf8("Eingabedaten unvollständig!"));
            EXPECT_EQ(f.result(), 0);
            EXPECT_EQ(f.focusWidget(), f.eJahre);
            EXPECT_FALSE(markiert(f.eJahre));
        } else {
            EXPECT_EQ(f.result(), mrOk);
        }
    }
}

// The modal run: "Contest starten" 1, "Beenden" 6 (saved, not started), Esc
// asks first whatever has the focus ("Ja" ends as "Beenden", "Nein" closes
// with 2 and saves nothing).
TEST_F(EingContFormTest, ModalResultsAndTheEscQuestion)
{
    struct Fall {
        const char* name;
        std::function<void(TEingContestStdForm&)> tun;
        std::deque<int> antworten;
        bool gestartet;
        bool gespeichert;
        int mr; // the window's modal result
    };
    const std::vector<Fall> faelle{
        {"start", [](TEingContestStdForm& f) { QTest::mouseClick(f.btnstart, Qt::LeftButton); }, {}, true, true, mrOk},
        {"end", [](TEingContestStdForm& f) { QTest::mouseClick(f.btnOK, Qt::LeftButton); }, {}, false, true, mrYes},
        {"Esc Ja",
         [](TEingContestStdForm& f) {
             f.btnAbbruch->setFocus();
             QTest::keyClick(f.btnAbbruch, Qt::Key_Escape);
         },
         {mrYes}, false, true, mrYes},
        {"Esc Nein",
         [](TEingContestStdForm& f) {
             f.eName->setFocus();
             QTest::keyClick(f.eName, Qt::Key_Escape);
         },
         {mrNo}, false, false, mrCancel},
        {"Esc Abbrechen, then Abbrechen",
         [](TEingContestStdForm& f) {
             QTest::keyClick(f.eName, Qt::Key_Escape);
             EXPECT_TRUE(f.isVisible());
             QTest::mouseClick(f.btnAbbruch, Qt::LeftButton);
         },
         {mrCancel}, false, false, mrCancel},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int vorher = kopfZeilen();
        SkriptAntworten antworten(fall.antworten, mrYes);
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TEingContestStdForm&>(tf);
            f.eName->SetValue(QStringLiteral("Bayern-Ost"));
            f.rZeitUTC->setChecked(true);
            f.eteilnahmeart->SetItemIndex(0);
            fall.tun(f);
            EXPECT_FALSE(f.isVisible());
            EXPECT_EQ(f.result(), fall.mr);
        });
        EXPECT_EQ(lauf(u'U', 0), fall.gestartet);
        EXPECT_EQ(treiber.laeufe, 1);
        EXPECT_EQ(kopfZeilen() - vorher, fall.gespeichert ? 1 : 0);
        if (fall.name[0] == 'E') {
            ASSERT_FALSE(antworten.anfragen.empty());
            EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpJaNeinAbbruchFrage"));
            EXPECT_EQ(antworten.anfragen[0].caption, QStringLiteral("Contest"));
            EXPECT_EQ(antworten.anfragen[0].text, QString::fromUtf8("Änderungen übernehmen?"));
        }
    }
}

// After the contest: no "Contest starten", no "Abbrechen", "Beenden" is
// the default, the caption is the quoted print caption, and no DOK
// question is asked.
TEST_F(EingContFormTest, FinalSummaryRun)
{
    const std::int32_t nr = neuesLog(u'U');
    ASSERT_GT(nr, 0);
    SkriptAntworten antworten;
    ModalTreiber treiber([&](ThpForm& tf) {
        auto& f = dynamic_cast<TEingContestStdForm&>(tf);
        EXPECT_FALSE(istVisible(f.btnstart));
        EXPECT_FALSE(istVisible(f.btnAbbruch));
        EXPECT_TRUE(f.btnOK->isDefault());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("\"Bayern-Ost-Contest\""));
        f.eName->SetValue(QStringLiteral("Bayern-Ost"));
        f.rZeitUTC->setChecked(true);
        f.eDOK->SetValue(QString());
        QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, Qt::Key_Return);
    });
    EXPECT_FALSE(lauf(u'U', 1, nr, true));
    for (const TDialogAnfrage& a : antworten.anfragen)
        EXPECT_NE(a.art, QStringLiteral("hpJaNeinFrage")) << a.text.toStdString();
    EXPECT_EQ(gespeicherterKopf(nr).DOK.str(), QString());
}

// A date typed by hand survives a later change of category; the category
// sets the other fields from its time slot.
TEST_F(EingContFormTest, TypedDateSurvivesCategoryChange)
{
    TEingContestStdForm& f = fenster(u'U', 0);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.eDatumvon->setFocus();
    f.eDatumvon->selectAll();
    QTest::keyClicks(f.eDatumvon, QStringLiteral("17.10.2025"));
    f.eName->setFocus();
    f.eteilnahmeart->Knopf(4)->click(); // VHF: slot 5 on 19.10., 07:00 to 08:30
    EXPECT_EQ(f.eDatumvon->text(), QStringLiteral("17.10.2025"));
    EXPECT_EQ(f.eDatumbis->text(), QStringLiteral("19.10.2025"));
    EXPECT_EQ(f.eZeitvon->text(), QStringLiteral("07:00"));
    EXPECT_EQ(f.eZeitbis->text(), QStringLiteral("08:30"));
    EXPECT_EQ(f.eteilnahmeart->Columns(), 2);
}

// Unticking the running-number box shows the field and the hint; a click
// into the field selects its text.
TEST_F(EingContFormTest, RunningNumberBox)
{
    TEingContestStdForm& f = fenster(u'U', 0);
    EXPECT_FALSE(istVisible(f.elfdNummer));
    QTest::mouseClick(f.clfdnummerauto, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(istVisible(f.elfdNummer));
    ASSERT_EQ(meldungen.hinweise.size(), 1);
    EXPECT_TRUE(meldungen.hinweise[0].contains(QStringLiteral("lfd.Nummer")));
    f.elfdNummer->SetValue(QStringLiteral("123"));
    f.show();
    QTest::mouseClick(f.elfdNummer, Qt::LeftButton);
    EXPECT_EQ(f.elfdNummer->selectedText(), QStringLiteral("123"));
}

// "Hilfe" asks the program's help for the window's context 1.
TEST_F(EingContFormTest, HelpButtonAsksForContextOne)
{
    std::vector<int> kontexte;
    TEingContestStdForm::setzeHilfeAufruf([&](int k) { kontexte.push_back(k); });
    TEingContestStdForm& f = fenster(u'U', 0);
    QTest::mouseClick(f.btnHilfe, Qt::LeftButton);
    TEingContestStdForm::setzeHilfeAufruf({});
    EXPECT_EQ(kontexte, std::vector<int>{1});
}

// The print menu of contest 'U': the enabled entries, the renamed ones, and
// a missing name that warns and keeps the menu shut (the field marked and
// focused, for the operator to fill in).
TEST_F(EingContFormTest, PrintMenuOfTheEditionsContest)
{
    TEingContestStdForm& f = fenster(u'U', 0);
    vollstaendig(f);
    f.eName->SetValue(QString());
    SkriptAntworten antworten;
    f.btnDruckClick();
    ASSERT_FALSE(antworten.anfragen.empty());
    EXPECT_EQ(antworten.anfragen[0].text, QStringLiteral("Eingabe eines Contest-Namens notwendig."));
    EXPECT_FALSE(f.druckwagpopup->isVisible());
    EXPECT_EQ(f.focusWidget(), f.eName);
    f.eName->SetValue(QStringLiteral("Bayern-Ost"));
    f.btnDruckClick();
    EXPECT_TRUE(f.druckwagpopup->isVisible());
    QStringList an, aus;
    for (QAction* a : f.druckwagpopup->actions())
        if (!a->isSeparator())
            (a->isEnabled() ? an : aus) << a->text();
    EXPECT_EQ(an, (QStringList{"Cabrillo-Datei (empfohlen)", "E-Log Gesamtdatei", "E-Log Deckblatt",
                               "E-Log QSO-Liste", "ADIF- Exportdatei der QSO-Liste",
                               "CSV- Exportdatei der QSO-Liste", "Papierlog - Deckblatt", "Papierlog - QSO-Liste"}));
    EXPECT_EQ(aus, (QStringList{"STF-Datei", "EDI-Datei", "E-Log Band-Liste", "E-Log Multi-Checkliste",
                                "Papierlog - Band-Liste", "Papierlog - Multi-Checkliste"}));
    f.druckwagpopup->hide();
}

// The CSV file is the program's own export of the QSO list: no number of a
// contest definition's print set stands for it, so the menu offers it for
// every contest, also for one whose definition offers no output at all,
// while every other entry follows its number.
TEST(DruckMenue, CsvIsOfferedWhateverTheDefinitionOffers)
{
    TContestRec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    for (const TDruckMenueEintrag& e : druckMenueEintraege()) {
        SCOPED_TRACE(e.caption);
        EXPECT_EQ(druckJobErlaubt(r, e.job), e.job == eDruckContest_CSV);
    }
    for (int n = 1; n <= 13; ++n)
        r.Drucken.include(n);
    for (const TDruckMenueEintrag& e : druckMenueEintraege()) {
        SCOPED_TRACE(e.caption);
        EXPECT_TRUE(druckJobErlaubt(r, e.job));
    }
}

// The jobs reach the results service with their drivers in order, every
// file job ending with the done message; without one, or with a cancelled
// dialog, a job ends at once.
TEST_F(EingContFormTest, PrintJobsRunTheirDriversInOrder)
{
    FakeErgebnisse fake;
    SkriptAntworten antworten;
    struct Fall {
        char16_t typ;
        enumDruckContest job;
        QStringList treiber;
    };
    const std::vector<Fall> faelle{
        {u'U', eDruckContest_EGesamt, {"Deckblatt", "QSOListe", "Fertig"}},
        {u'i', eDruckContest_EGesamt, {"Deckblatt", "BandListe", "Fertig"}},
        {u'U', eDruckContest_PapierKomplett, {"Deckblatt", "Seite", "MultiListe", "BandListe", "QSOListe"}},
        {u'U', eDruckContest_EMultiListe, {"MultiListe", "Fertig"}},
        {u'U', eDruckContest_EBandliste, {"BandListe", "Fertig"}},
        {u'U', eDruckContest_PapierBandliste, {"BandListe"}},
        {u'U', eDruckContest_PapierListe, {"QSOListe"}},
        {u'U', eDruckContest_ELogDeckblatt, {"Deckblatt", "Fertig"}},
        {u'U', eDruckContest_CSV_UKW, {"QSOListe", "Fertig"}},
        {u'U', eDruckContest_EGesamtFunkertag, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(int(fall.job));
        fenster(fall.typ, 0);
        installDruckContestErgebnisse(&fake);
        fake.protokoll.clear();
        ctrl->DruckeContest(fall.job, 0);
        const QStringList erwartet = QStringList{QStringLiteral("InitDrucker %1").arg(int(fall.job)),
                                                 QStringLiteral("InitDatei %1").arg(int(fall.job)),
                                                 QStringLiteral("deutsch")}
                                     + fall.treiber + QStringList{"EndeDrucker", "EndeDatei"};
        EXPECT_EQ(fake.protokoll, erwartet);
    }
    fake.protokoll.clear();
    fake.dateiOk = false;
    ctrl->DruckeContest(eDruckContest_Cabrillo, 0);
    EXPECT_EQ(fake.protokoll, (QStringList{"InitDrucker 10", "InitDatei 10"}));
    installDruckContestErgebnisse(nullptr);
    fake.protokoll.clear();
    ctrl->DruckeContest(eDruckContest_Cabrillo, 0);
    EXPECT_TRUE(fake.protokoll.isEmpty());
}

// Every entry of the print menu: a file job ends with the done message
// after its last list, a paper job without one.
TEST_F(EingContFormTest, EveryFileJobOfTheMenuEndsWithTheDoneMessage)
{
    FakeErgebnisse fake;
    TEingContestStdForm& f = fenster(u'U', 0);
    installDruckContestErgebnisse(&fake);
    SkriptAntworten antworten;
    for (const TDruckMenueEintrag& e : druckMenueEintraege()) {
        SCOPED_TRACE(e.caption);
        const bool datei = !QString::fromUtf8(e.caption).startsWith(QStringLiteral("Papierlog"));
        fake.protokoll.clear();
        antworten.anfragen.clear();
        QAction* a = f.druckAktion(e.job);
        ASSERT_NE(a, nullptr);
        a->trigger();
        // The done message follows the last driver, before the end step.
        const QStringList ende{"EndeDrucker", "EndeDatei"};
        ASSERT_GE(fake.protokoll.size(), 4);
        EXPECT_EQ(fake.protokoll.mid(fake.protokoll.size() - 2), ende);
        EXPECT_EQ(fake.protokoll.count(QStringLiteral("Fertig")), datei ? 1 : 0);
        EXPECT_EQ(fake.protokoll.at(fake.protokoll.size() - 3) == QStringLiteral("Fertig"), datei);
        const bool gemeldet = !antworten.anfragen.empty()
                              && antworten.anfragen.back().text == QStringLiteral("Datei wurde erstellt: log");
        EXPECT_EQ(gemeldet, datei);
    }
}

// The output language and the print caption: English with the program's
// language, and for a generic VHF/UHF log (type '0') also in category
// 'A'; such a log prints under its name, with the band's frequency name
// when a band is given. Other contests keep their own caption.
TEST_F(EingContFormTest, PrintJobsTakeTheLanguageAndTheVhfCaption)
{
    FakeErgebnisse fake;
    SkriptAntworten antworten;
    installDruckContestErgebnisse(&fake);
    struct Fall {
        char typ;
        std::uint8_t sprache;
        char kategorie;
        char16_t band;
        const char* sprachwahl;
        const char* caption;
    };
    const Fall faelle[] = {
        {'U', 1, 'A', 0, "deutsch", "Testcontest"},
        {'U', 0, 'D', 0, "englisch", "Testcontest"},
        {'0', 1, 'A', 0, "englisch", "UKW-Contest: Bayern-Ost"},
        {'0', 1, 'B', 0, "deutsch", "UKW-Contest: Bayern-Ost"},
        {'0', 0, 'B', u'k', "englisch", "UKW-Contest: Bayern-Ost 145 MHz"},
    };
    const std::uint8_t sprache = GlobSprache;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(1, fall.typ) + fall.kategorie + std::to_string(fall.sprache));
        kopf->Clear();
        kopf->neuRecContestKopf.typ = fall.typ;
        kopf->neuRecContestKopf.Name = QStringLiteral("Bayern-Ost");
        kopf->neuRecContestKopf.Kategorie = fall.kategorie;
        ASSERT_TRUE(kopf->Add(eDBAddStd));
        TContestRec r{};
        r.Druckcaption = "Testcontest";
        GlobSprache = fall.sprache;
        fake.protokoll.clear();
        fake.captions.clear();
        druckeContestJob(eDruckContest_EGesamt, fall.band, char16_t(fall.typ), *kopf, *kopfZus, r);
        GlobSprache = sprache;
        EXPECT_EQ(fake.protokoll.value(2), QString::fromLatin1(fall.sprachwahl));
        // The file and both drivers print under the same caption.
        EXPECT_EQ(fake.captions, QStringList(3, QString::fromUtf8(fall.caption)));
        EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("Testcontest")) << "the definition keeps its caption";
    }
}

// Once the checks pass, "Drucken / E-Log" stores what the window shows
// before the job runs, so the file carries it; the ADIF entry shows its
// notice first.
TEST_F(EingContFormTest, PrintStoresTheWindowFirst)
{
    const std::int32_t nr = neuesLog(u'U');
    FakeErgebnisse fake;
    installDruckContestErgebnisse(&fake);
    TEingContestStdForm& f = fenster(u'U', 1, nr);
    vollstaendig(f);
    f.eName->SetValue(QStringLiteral("Neuer Name"));
    SkriptAntworten antworten;
    f.btnDruckClick();
    ASSERT_TRUE(f.druckwagpopup->isVisible());
    f.druckAktion(eDruckContest_ADIF)->trigger();
    f.druckwagpopup->hide();
    EXPECT_EQ(fake.kopfName, QStringLiteral("Neuer Name"));
    EXPECT_EQ(gespeicherterKopf(nr).Name.str(), QStringLiteral("Neuer Name"));
    // The notice, then the job with its done message.
    ASSERT_GE(antworten.anfragen.size(), 2u);
    const TDialogAnfrage& hinweis = antworten.anfragen[antworten.anfragen.size() - 2];
    EXPECT_EQ(hinweis.art, QStringLiteral("hpWeiter"));
    EXPECT_EQ(hinweis.ueberschrift, QStringLiteral("Exportdatei"));
    EXPECT_EQ(antworten.anfragen.back().text, QStringLiteral("Datei wurde erstellt: log"));
    EXPECT_TRUE(fake.protokoll.contains(QStringLiteral("InitDrucker 9")));
}

// The club-station lists: one line per list, blanks or commas between the
// calls, stored with the settings and read back at the next start.
TEST_F(EingContFormTest, ClubStationListsAreEnteredStoredAndLoaded)
{
    setClubStationen(ClubStationsListe::DTCContest, {});
    setClubStationen(ClubStationsListe::QCWA, {QStringLiteral("QX9ZZ")});
    // The window at the larger font once, for review.
    {
        schrift(12);
        TClubStationsForm gross;
        gross.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gross));
        EXPECT_TRUE(gross.grab().save(bilderOrdner() + QStringLiteral("/clubstationen_12.png")));
        schrift(9);
    }
    const int groesse = 9;
    ModalTreiber treiber([](ThpForm& tf) {
        auto& f = dynamic_cast<TClubStationsForm&>(tf);
        ThpEdit* dtc = f.findChild<ThpEdit*>(QStringLiteral("eDTCContest"));
        ThpEdit* qcwa = f.findChild<ThpEdit*>(QStringLiteral("eQCWA"));
        ASSERT_TRUE(dtc && qcwa);
        EXPECT_EQ(qcwa->text(), QStringLiteral("QX9ZZ"));
        dtc->setFocus();
        QTest::keyClicks(dtc, QStringLiteral("QX1AB, qx2cd"));
        EXPECT_TRUE(f.grab().save(bilderOrdner() + QStringLiteral("/clubstationen_%1.png").arg(groesse)));
        qcwa->selectAll();
        qcwa->del();
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    });
    TEingContestStdForm& f = fenster(u'D', 0);
    QTest::mouseClick(f.btnClubStationen, Qt::LeftButton);
    EXPECT_EQ(treiber.laeufe, 1);
    EXPECT_EQ(ClubStationen(ClubStationsListe::DTCContest), (QStringList{"QX1AB", "QX2CD"}));
    EXPECT_TRUE(ClubStationen(ClubStationsListe::QCWA).isEmpty());

    // A restart: the lists are gone from memory and read from the settings.
    setClubStationen(ClubStationsListe::DTCContest, {});
    setClubStationen(ClubStationsListe::QCWA, {QStringLiteral("QX9ZZ")});
    installEingContStdFenster();
    EXPECT_EQ(ClubStationen(ClubStationsListe::DTCContest), (QStringList{"QX1AB", "QX2CD"}));
    EXPECT_TRUE(ClubStationen(ClubStationsListe::QCWA).isEmpty());
    TContestRec r{};
    r.MultiSet.set({eMultiCall});
    ClubStationenCallMultisPruefen(r, u'D');
    EXPECT_TRUE(r.MultiSet.contains(eMultiCall));
    setClubStationen(ClubStationsListe::DTCContest, {});
}

// Pictures for review: a new log, an existing log with figures, the final
// summary and the party's compact window, at font sizes 9 and 12; nothing
// may reach past the window.
TEST_F(EingContFormTest, PicturesOfTheWindow)
{
    const std::int32_t nr = neuesLog(u'U');
    {
        TContestKopfZus z{};
        ASSERT_TRUE(kopfZus->FindeNr(nr));
        kopfZus->getRecKopfZus(z);
        for (int b = 1; b <= 4; ++b) {
            z.datzusQSO[b - 1] = 10 * b;
            z.datzusMulti[b - 1] = b + 2;
            z.datzusPunkte[b - 1] = 30 * b;
        }
        kopfZus->setRec(z);
        ASSERT_TRUE(kopfZus->Change(eDBChangeStd));
    }
    struct Bild {
        const char* name;
        char16_t typ;
        std::uint8_t wie;
        bool ende;
    };
    for (int groesse : {9, 12}) {
        schrift(groesse);
        for (const Bild& b : {Bild{"neu", u'U', 0, false}, Bild{"vorhanden", u'U', 1, false},
                              Bild{"ende", u'U', 1, true}, Bild{"party", u'P', 0, false}}) {
            SCOPED_TRACE(b.name);
            TEingContestStdForm& f = fenster(b.typ, b.wie, b.wie ? nr : 0, b.ende);
            // A stored category is locked.
            EXPECT_EQ(istEnabled(f.eteilnahmeart), b.wie == 0);
            f.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
            const QRect fensterRect = f.rect();
            for (const auto& c : f.components()) {
                if (!c || !c->isVisibleTo(&f))
                    continue;
                const QRect r(c->mapTo(&f, QPoint(0, 0)), c->size());
                EXPECT_TRUE(fensterRect.contains(r)) << c->objectName().toStdString();
            }
            EXPECT_TRUE(f.grab().save(bilderOrdner() + QStringLiteral("/eingcont_%1_%2.png")
                                                           .arg(QLatin1String(b.name))
                                                           .arg(groesse)));
            f.hide();
        }
    }
}

// The header refuses every write (as a full disk does). The window the
// closing of a log leads to fills itself and writes what the definition
// derives into the header: that is not said (the closing has just said
// that the log could not be stored), nor when the window is opened
// another time, as nothing of the operator's is lost. A save that fails
// says it once, with the database's reason below, not once for each write.
TEST_F(EingContFormTest, RefusedHeaderWritesAreSaidOnceByTheSaveAndNotByTheFill)
{
    const std::int32_t nr = neuesLog(u'U');
    ASSERT_GE(nr, 1);
    SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserContest);
    ASSERT_NE(db, nullptr);
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER kein_aendern BEFORE UPDATE ON XVKK "
                                      "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")),
              0);
    SkriptAntworten antworten({}, mrYes);
    bool speichern = false;
    ModalTreiber treiber([&](ThpForm& tf) {
        auto& f = dynamic_cast<TEingContestStdForm&>(tf);
        if (speichern) {
            f.ecname->SetValue(QStringLiteral("Nie Gespeichert"));
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        } else {
            QTest::mouseClick(f.btnAbbruch, Qt::LeftButton);
        }
    });
    auto gesagt = [&] {
        QStringList t = meldungen.texte;
        for (const auto& a : antworten.anfragen)
            if (a.art == QStringLiteral("hpFehler"))
                t << a.text;
        return t;
    };

    meldungen.texte.clear();
    (void)lauf(u'U', 1, nr, true);
    EXPECT_TRUE(gesagt().isEmpty()) << gesagt().join(QStringLiteral("\n---\n")).toStdString();

    (void)lauf(u'U', 1, nr, false);
    EXPECT_TRUE(gesagt().isEmpty()) << gesagt().join(QStringLiteral("\n---\n")).toStdString();

    speichern = true;
    for (const bool beimEnde : {true, false}) {
        SCOPED_TRACE(beimEnde);
        meldungen.texte.clear();
        antworten.anfragen.clear();
        EXPECT_FALSE(lauf(u'U', 1, nr, beimEnde));
        ASSERT_EQ(gesagt().size(), 1) << gesagt().join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(gesagt()[0].contains(QStringLiteral("Die Contest-Daten konnten nicht gespeichert werden.")))
            << gesagt()[0].toStdString();
        EXPECT_TRUE(gesagt()[0].contains(QStringLiteral("gesperrt"))) << gesagt()[0].toStdString();
        EXPECT_NE(gespeicherterKopf(nr).Name.str(), QStringLiteral("Nie Gespeichert"));
    }
}

// The fixture with its folder on a small disk of its own (a tmpfs, where
// the test may mount one), so that a test can fill it.
class EingContFormVollePlatte : public testsupport::AufKleinerPlatte<EingContFormTest, 16 * 1024 * 1024> {};

// "Contest starten" after the disk filled while the window was open, for a
// new log typed in full and for a stored one: one message that the log
// cannot be started, with the file system's reason, no start, and the
// window stays open with what was typed. With room again, the same click
// starts the log with the typed header stored.
TEST_F(EingContFormVollePlatte, ContestStartenOnAFullDiskIsRefusedInTheWindowThatKeepsWhatWasTyped)
{
    const std::int32_t gespeichert = neuesLog(u'U');
    ASSERT_GE(gespeichert, 1);
    for (const std::uint8_t wie : {std::uint8_t(0), std::uint8_t(1)}) {
        SCOPED_TRACE(int(wie));
        meldungen.aufrufe.clear();
        SkriptAntworten antworten({}, mrYes);
        QStringList gesagt;
        bool offenGeblieben = false;
        QString nameImFenster;
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TEingContestStdForm&>(tf);
            vollstaendig(f);
            f.eName->SetValue(QStringLiteral("Voll %1").arg(wie));
            ASSERT_TRUE(platte->fuelle());
            QTest::mouseClick(f.btnstart, Qt::LeftButton);
            for (const auto& a : meldungen.aufrufe)
                gesagt << a.art + QStringLiteral(": ") + a.text;
            for (const auto& a : antworten.anfragen)
                gesagt << a.art + QStringLiteral(": ") + a.text;
            offenGeblieben = f.isVisible();
            nameImFenster = f.eName->text();

            ASSERT_TRUE(platte->leere());
            QTest::mouseClick(f.btnstart, Qt::LeftButton);
        });
        EXPECT_TRUE(lauf(u'U', wie, gespeichert));
        ASSERT_EQ(gesagt.size(), 1) << gesagt.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(gesagt[0].startsWith(QString::fromUtf8("hpFehler: Das Log „Voll %1“ kann nicht gestartet werden; "
                                                           "die Eingaben bleiben stehen.\n\nAuf dem Datenträger")
                                             .arg(wie)))
            << gesagt[0].toStdString();
        EXPECT_TRUE(gesagt[0].contains(QStringLiteral("kein Platz mehr frei (0 KB)"))) << gesagt[0].toStdString();
        EXPECT_TRUE(offenGeblieben);
        EXPECT_EQ(nameImFenster, QStringLiteral("Voll %1").arg(wie));
        EXPECT_EQ(gespeicherterKopf(wie == 0 ? -1 : gespeichert).Name.str(), QStringLiteral("Voll %1").arg(wie));
    }
}

// "Drucken / E-Log" after a change in the window, the disk full, for a
// stored log and for a new one: the entries cannot be stored first, so one
// message says so with the file system's reason; the print menu stays shut
// and no job runs (a file would carry the stored values, not those the
// window shows), and the window keeps the changes. With room again the same
// click stores them (a new log once) and the job writes them.
TEST_F(EingContFormVollePlatte, DruckenOnAFullDiskSaysItOnceWritesNothingAndKeepsTheChanges)
{
    const std::int32_t gespeichert = neuesLog(u'U');
    ASSERT_GE(gespeichert, 1);
    FakeErgebnisse fake;
    installDruckContestErgebnisse(&fake);
    for (const std::uint8_t wie : {std::uint8_t(1), std::uint8_t(0)}) {
        SCOPED_TRACE(int(wie));
        const QString name = QStringLiteral("Neuer Name %1").arg(wie);
        const QString op = QStringLiteral("Max Mustermann %1").arg(wie);
        const int zeilenVorher = kopfZeilen();
        meldungen.aufrufe.clear();
        fake.protokoll.clear();
        fake.kopfName.clear();
        SkriptAntworten antworten({}, mrYes);
        QStringList gesagt;
        bool menueOffen = true;
        QString nameImFenster, operatorImFenster;
        QStringList protokollVoll;
        int zeilenVoll = -1;
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TEingContestStdForm&>(tf);
            vollstaendig(f);
            f.eName->SetValue(name);
            f.ecname->SetValue(op);
            ASSERT_TRUE(platte->fuelle());
            QTest::mouseClick(f.btnDruck, Qt::LeftButton);
            for (const auto& a : meldungen.aufrufe)
                gesagt << a.art + QStringLiteral(": ") + a.text;
            for (const auto& a : antworten.anfragen)
                gesagt << a.art + QStringLiteral(": ") + a.text;
            menueOffen = f.druckwagpopup->isVisible();
            f.druckwagpopup->hide();
            protokollVoll = fake.protokoll;
            nameImFenster = f.eName->text();
            operatorImFenster = f.ecname->text();

            ASSERT_TRUE(platte->leere());
            zeilenVoll = kopfZeilen();
            QTest::mouseClick(f.btnDruck, Qt::LeftButton);
            EXPECT_TRUE(f.druckwagpopup->isVisible());
            ASSERT_NE(f.druckAktion(eDruckContest_Cabrillo), nullptr);
            f.druckAktion(eDruckContest_Cabrillo)->trigger();
            f.druckwagpopup->hide();
            QTest::mouseClick(f.btnAbbruch, Qt::LeftButton);
        });
        EXPECT_FALSE(lauf(u'U', wie, gespeichert));
        ASSERT_EQ(gesagt.size(), 1) << gesagt.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(gesagt[0].startsWith(QStringLiteral("hpFehler: "))) << gesagt[0].toStdString();
        EXPECT_TRUE(gesagt[0].contains(QStringLiteral("Die Contest-Daten konnten nicht gespeichert werden.")))
            << gesagt[0].toStdString();
        EXPECT_TRUE(gesagt[0].contains(QStringLiteral("disk is full"))) << gesagt[0].toStdString();
        EXPECT_FALSE(menueOffen) << "the print menu opened";
        EXPECT_TRUE(protokollVoll.isEmpty()) << protokollVoll.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(nameImFenster, name);
        EXPECT_EQ(operatorImFenster, op);
        EXPECT_EQ(zeilenVoll, zeilenVorher) << "a header row stored on the full disk";

        // With room: stored, and the job read the stored header with them.
        EXPECT_TRUE(fake.protokoll.contains(QStringLiteral("InitDatei %1").arg(int(eDruckContest_Cabrillo))))
            << fake.protokoll.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(fake.kopfName, name);
        EXPECT_EQ(kopfZeilen(), zeilenVorher + (wie == 0 ? 1 : 0));
        EXPECT_EQ(gespeicherterKopf(wie == 0 ? -1 : gespeichert).Name.str(), name);
        EXPECT_EQ(oSetups->getEigDaten()->Name_, op);
    }
}

// "Regeln" where no program takes the rules' address (no web browser on the
// machine): one message names the address, so that the operator can open
// it by hand, instead of a click that does nothing.
TEST_F(EingContFormTest, RegelnWithoutAWebBrowserSaysOnceNamingTheAddress)
{
    QStringList uebergeben;
    auto oeffnerVorher = std::exchange(oWebSS->adresseOeffnen, [&](const QUrl& u) {
        uebergeben << u.toString();
        return false;
    });
    TEingContestStdForm& f = fenster(u'U', 0);
    SkriptAntworten antworten;
    meldungen.leeren();
    f.btnregeln->click();
    oWebSS->adresseOeffnen = std::move(oeffnerVorher);
    EXPECT_EQ(uebergeben, QStringList{QStringLiteral("https://www.darc.de/der-club/distrikte/u/")});
    EXPECT_TRUE(antworten.anfragen.empty());
    ASSERT_EQ(meldungen.aufrufe.size(), 1u);
    EXPECT_EQ(meldungen.aufrufe[0].art, QStringLiteral("hpFehler"));
    EXPECT_TRUE(
        meldungen.aufrufe[0].text.contains(QString::fromUtf8("„https://www.darc.de/der-club/distrikte/u/“")))
        << meldungen.aufrufe[0].text.toStdString();
}

namespace {

// Into a field by a key, its text replaced.
void tippe(ThpEdit* e, const QString& text)
{
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClicks(e, text);
}

// The set-up's run that notes what the window shows (read by lies) and
// clicks its start button.
std::function<void(ThpForm&)> merkeUndStarte(QString& gemerkt, QString (*lies)(TEingContestStdForm&))
{
    return [&gemerkt, lies](ThpForm& tf) {
        auto& f = dynamic_cast<TEingContestStdForm&>(tf);
        gemerkt = lies(f);
        QTest::mouseClick(f.btnstart, Qt::LeftButton);
    };
}


// What log nr holds on disk: header and supplement record, and each QSO
// row's call, reports and DOK in the table's order.
struct GespeichertesLog {
    QByteArray kopf, zusatz;
    QStringList qsos;
    friend bool operator==(const GespeichertesLog&, const GespeichertesLog&) = default;
};

GespeichertesLog gespeichertesLog(std::int32_t nr)
{
    GespeichertesLog g;
    TdbContest k(eContestKopf, 0, eTreiberSQLite);
    if (k.FindeNr(nr)) {
        TContestKopf r{};
        k.getRecKopf(r);
        g.kopf = QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
        TdbContest q(k.GetQSOTyp(), nr, eTreiberSQLite);
        for (bool da = q.Erste(q.getHauptKeyNr(), eDBLimitAll); da; da = q.Naechste(false, true))
            g.qsos << (QStringList{q.clCALL(), q.clRSTs(), q.clRSTr(), q.clDOK()}.join(QLatin1Char('|')));
    }
    TdbContest z(eContestKopfZus, 0, eTreiberSQLite);
    if (z.FindeNr(nr)) {
        TContestKopfZus r{};
        z.getRecKopfZus(r);
        g.zusatz = QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return g;
}

} // namespace

// Two logs made with different own DOKs; the station's DOK is the one typed
// last (C12). The first log's set-up shows the DOK it was made with, and
// whatever the operator types there, "Abbrechen" and Esc with "Nein" leave
// its header, supplement, QSO rows and score as they were stored. Started,
// it sends its own DOK. A new log takes the station's DOK.
TEST_F(EingContFormTest, ALogKeepsItsDokAndACancelledSetUpChangesNothing)
{
    auto neuesLogMit = [&](const QString& name, const QString& dok) {
        SkriptAntworten antworten({}, mrYes);
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TEingContestStdForm&>(tf);
            vollstaendig(f, false);
            f.eName->SetValue(name);
            f.eDOK->SetValue(dok);
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        EXPECT_FALSE(lauf(u'U', 0));
        return gespeicherterKopf(-1).Nummer;
    };
    const std::int32_t erstes = neuesLogMit(QStringLiteral("BOC 2025 KW"), QStringLiteral("U12"));
    const std::int32_t zweites = neuesLogMit(QStringLiteral("KW Papier"), QStringLiteral("C12"));
    ASSERT_GE(erstes, 1);
    ASSERT_GT(zweites, erstes);
    ASSERT_EQ(gespeicherterKopf(erstes).DOK.str(), QStringLiteral("U12"));
    ASSERT_EQ(oSetups->getEigDaten()->VDOK.str(), QStringLiteral("C12"));
    speichereQsos(erstes, {{"DL2AB", "U05"}, {"DL3CD", "C12"}, {"DL4EF", "B14"}}, QStringLiteral("599U12"), true);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const GespeichertesLog vorher = gespeichertesLog(erstes);
    const TLogSumme anspruch = bayernOstAnspruch(erstes);
    ASSERT_EQ(anspruch.qso, 3);
    ASSERT_EQ(vorher.qsos.size(), 3);

    struct Weg {
        const char* name;
        std::function<void(TEingContestStdForm&)> verlassen;
        std::deque<int> antworten;
    };
    const Weg wege[] = {
        {"Abbrechen", [](TEingContestStdForm& f) { QTest::mouseClick(f.btnAbbruch, Qt::LeftButton); }, {}},
        {"Esc, Nein", [](TEingContestStdForm& f) { QTest::keyClick(f.eName, Qt::Key_Escape); }, {mrNo}},
    };
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.name);
        QString gezeigt;
        SkriptAntworten antworten(weg.antworten, mrYes);
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TEingContestStdForm&>(tf);
            gezeigt = f.eDOK->text();
            // What an operator may do before thinking better of it.
            tippe(f.eDOK, QStringLiteral("B01"));
            tippe(f.eDatumvon, QStringLiteral("17.10.2025"));
            tippe(f.eName, QStringLiteral("Anders"));
            weg.verlassen(f);
        });
        EXPECT_FALSE(lauf(u'U', 1, erstes));
        EXPECT_EQ(gezeigt, QStringLiteral("U12"));
        EXPECT_TRUE(gespeichertesLog(erstes) == vorher) << "stored DOK now " << gespeicherterKopf(erstes).DOK.str().toStdString();
        EXPECT_EQ(bayernOstAnspruch(erstes), anspruch);
    }
    EXPECT_EQ(fenster(u'U', 0).eDOK->text(), QStringLiteral("C12")) << "a new log takes the station's DOK";
    form.reset();
    ctrl.reset();

    QString knopfText;
    {
        SkriptAntworten antworten({}, mrYes);
        ModalTreiber treiber(merkeUndStarte(knopfText, [](TEingContestStdForm& f) { return f.btnstart->text(); }));
        EXPECT_TRUE(lauf(u'U', 1, erstes));
    }
    EXPECT_EQ(knopfText, QString::fromUtf8("Contest-Log öffnen"));
    EXPECT_EQ(gespeicherterKopf(erstes).DOK.str(), QStringLiteral("U12"));
    // The exchange the log window sends with each new QSO.
    EXPECT_EQ(rec.sZweitRSTs.str(), QStringLiteral("U12"));
    EXPECT_EQ(bayernOstAnspruch(erstes), anspruch);
    EXPECT_EQ(gespeicherterKopf(zweites).DOK.str(), QStringLiteral("C12"));
}

// The own call in capitals whatever case it was typed or stored in: the
// header and the settings' own call, which the log window's title, the
// files and their proposed names read, and the window that shows it. A
// printout or export stores the window first.
TEST_F(EingContFormTest, OwnCallIsKeptInCapitals)
{
    {
        SkriptAntworten antworten({}, mrYes);
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TEingContestStdForm&>(tf);
            vollstaendig(f);
            tippe(f.eCall_, QStringLiteral("dl1abc"));
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        EXPECT_FALSE(lauf(u'U', 0));
    }
    const std::int32_t nr = gespeicherterKopf(-1).Nummer;
    ASSERT_GE(nr, 1);
    EXPECT_EQ(gespeicherterKopf(nr).Call.str(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(oSetups->GetGlobCall(false, false), QStringLiteral("DL1ABC"));

    // A log stored with its call in small letters.
    ASSERT_TRUE(aendereKopf(nr, [](TContestKopf& k) { k.Call = "dl2xy"; }));
    oSetups->GlobCall_ = "dl2xy";
    TEingContestStdForm& f = fenster(u'U', 1, nr);
    EXPECT_EQ(f.eCall_->text(), QStringLiteral("DL2XY"));
    SkriptAntworten antworten({}, mrYes);
    f.btnDruckClick();
    f.druckwagpopup->hide();
    EXPECT_EQ(gespeicherterKopf(nr).Call.str(), QStringLiteral("DL2XY"));
    EXPECT_EQ(oSetups->GetGlobCall(false, false), QStringLiteral("DL2XY"));
}

// The set-up of a stored log (as F10 opens it) has the focus in its first
// field with the text selected: typing replaces it, as in a field entered
// by a key.
TEST_F(EingContFormTest, TypingIntoTheOpenedSetUpReplacesTheFocusedText)
{
    const std::int32_t nr = neuesLog(u'U');
    ASSERT_GE(nr, 1);
    QWidget* fokus = nullptr;
    QString nachher;
    bool eName = false;
    SkriptAntworten antworten;
    ModalTreiber treiber([&](ThpForm& tf) {
        auto& f = dynamic_cast<TEingContestStdForm&>(tf);
        fokus = QApplication::focusWidget();
        eName = fokus == f.eName;
        if (fokus)
            QTest::keyClicks(fokus, QStringLiteral("Z"));
        nachher = f.eName->text();
        f.done(mrCancel);
    });
    (void)lauf(u'U', 1, nr);
    EXPECT_TRUE(eName);
    EXPECT_EQ(nachher, QStringLiteral("Z"));
    EXPECT_EQ(gespeicherterKopf(nr).Name.str(), QStringLiteral("Bayern-Ost"));
}


namespace {

// A window's button clicked as the operator clicks it: through the window
// system, so that an open pop-up menu sees the click first.
void klicke(QWidget* knopf)
{
    QWidget* fenster = knopf->window();
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      knopf->mapTo(fenster, knopf->rect().center()));
    QTest::qWait(20); // a click the closing menu passes on arrives posted
}

// The category and the own locator of a new log.
std::function<void(TEingContestStdForm&)> kategorieUndLocator(int kategorie, const char* loc)
{
    return [=](TEingContestStdForm& f) {
        f.eteilnahmeart->Knopf(kategorie)->click();
        tippe(f.eLoc, QString::fromLatin1(loc));
    };
}

// The set-up's run with one field typed over and "Beenden" clicked.
std::function<void(ThpForm&)> tippeUndBeende(ThpEdit* TEingContestStdForm::*feld, QString text)
{
    return [=](ThpForm& tf) {
        auto& f = dynamic_cast<TEingContestStdForm&>(tf);
        tippe(f.*feld, text);
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    };
}

} // namespace

// Two logs made from different places: a 2 m log with JN58TD and a 70 cm
// log with JO50AA, the station's locator the one typed last. Each log's
// set-up shows its own locator and each started log sends it. The 70 cm
// log's set-up changed to JO51 and saved leaves the 2 m log's header,
// supplement and QSOs as they were; a new log takes the station's locator.
TEST_F(EingContFormTest, EachLogKeepsItsOwnLocator)
{
    const std::int32_t zwei = neuesLog(u'U', kategorieUndLocator(4, "JN58TD"));
    const std::int32_t siebzig = neuesLog(u'U', kategorieUndLocator(5, "JO50AA"));
    ASSERT_GT(siebzig, zwei);
    EXPECT_EQ(gespeicherterKopf(zwei).MLOC.str(), QStringLiteral("JN58TD"));
    EXPECT_EQ(gespeicherterKopf(siebzig).MLOC.str(), QStringLiteral("JO50AA"));
    EXPECT_EQ(oSetups->getEigDaten()->EigLoc.str(), QStringLiteral("JO50AA"));
    speichereQsos(zwei, {{"DL2AB", "U05"}, {"DL3CD", "B14"}}, QStringLiteral("59U12/JN58"), true);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const GespeichertesLog vorher = gespeichertesLog(zwei);

    {
        SkriptAntworten antworten({}, mrYes);
        ModalTreiber treiber(tippeUndBeende(&TEingContestStdForm::eLoc, QStringLiteral("JO51")));
        EXPECT_FALSE(lauf(u'U', 1, siebzig));
    }
    EXPECT_EQ(gespeicherterKopf(siebzig).MLOC.str(), QStringLiteral("JO51"));
    EXPECT_EQ(oSetups->getEigDaten()->EigLoc.str(), QStringLiteral("JO51"));
    EXPECT_TRUE(gespeichertesLog(zwei) == vorher) << "2 m log's locator now "
                                                  << gespeicherterKopf(zwei).MLOC.str().toStdString();

    // Each log started: what its set-up showed, and the locator its
    // exchange sends with each new QSO.
    struct Fall {
        std::int32_t nr;
        const char* gezeigt;
        const char* gesendet;
    };
    for (const Fall& fall : {Fall{zwei, "JN58TD", "JN58"}, Fall{siebzig, "JO51", "JO51"}}) {
        SCOPED_TRACE(fall.gezeigt);
        QString gezeigt;
        SkriptAntworten antworten({}, mrYes);
        ModalTreiber treiber(merkeUndStarte(gezeigt, [](TEingContestStdForm& f) { return f.eLoc->text(); }));
        EXPECT_TRUE(lauf(u'U', 1, fall.nr));
        EXPECT_EQ(gezeigt, QString::fromLatin1(fall.gezeigt));
        EXPECT_EQ(rec.sDrittRSTs.str(), QString::fromLatin1(fall.gesendet));
        EXPECT_EQ(gespeicherterKopf(fall.nr).MLOC.str(), QString::fromLatin1(fall.gezeigt));
    }
    EXPECT_EQ(fenster(u'U', 0).eLoc->text(), QStringLiteral("JO51")) << "a new log takes the station's locator";
}

// A log stored by an older version keeps no locator in its header. Its
// set-up shows the one its QSOs were sent with (the one most of them sent),
// or the station's where that lies in the same square (the same place,
// told more closely) or where no QSO sent a locator; saved, the header
// keeps it, and the started log sends it.
TEST_F(EingContFormTest, AnOldHeaderWithoutLocatorShowsTheOneItsQsosSent)
{
    struct Fall {
        const char* name;
        std::vector<const char*> gesendet; // each QSO's sent report
        const char* station;
        const char* gezeigt;
    };
    const Fall faelle[] = {
        {"most QSOs sent JO50", {"59 U12/JO50", "59 U12/JN58", "59 U12/JO50"}, "JN68AB", "JO50"},
        {"the station in the square sent", {"59 U12/JO50"}, "jo50aa", "JO50AA"},
        {"a DOK of a locator's shape before the locator", {"59 AB12/JO50"}, "JN68AB", "JO50"},
        {"no QSO sent a locator", {"59 U12", "59 U12"}, "JN68AB", "JN68AB"},
        {"no QSO at all", {}, "JN68AB", "JN68AB"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::int32_t nr = neuesLog(u'U', kategorieUndLocator(4, "JN58TD"));
        ASSERT_TRUE(aendereKopf(nr, [](TContestKopf& k) { k.MLOC = ""; }));
        const char* calls[] = {"DL2AB", "DL3CD", "DL4EF"};
        for (std::size_t i = 0; i < fall.gesendet.size(); ++i) {
            TdbContest q(gespeicherterKopf(nr).QSOStruktur != 0 ? eContestQSOVar : eContestQSO, nr, eTreiberSQLite);
            q.Clear();
            q.setclCALL(QString::fromLatin1(calls[i]));
            q.setclDatum(ToDates::DMYtoDate(19, 10, 2025));
            q.setclZeit(7 * 3600 + 60 * int(i));
            q.setclBandcode('k');
            q.setclRSTs(QString::fromLatin1(fall.gesendet[i]));
            q.setclRSTr(QStringLiteral("59B14/JO31"));
            ASSERT_TRUE(q.Add(eDBAddStd));
        }
        ToSetupEigDaten eig = *oSetups->getEigDaten();
        eig.EigLoc = fall.station;
        oSetups->setEigDaten(eig);

        QString gezeigt;
        SkriptAntworten antworten({}, mrYes);
        ModalTreiber treiber(merkeUndStarte(gezeigt, [](TEingContestStdForm& f) { return f.eLoc->text(); }));
        EXPECT_TRUE(lauf(u'U', 1, nr));
        EXPECT_EQ(gezeigt, QString::fromLatin1(fall.gezeigt));
        EXPECT_EQ(gespeicherterKopf(nr).MLOC.str(), QString::fromLatin1(fall.gezeigt));
        EXPECT_EQ(rec.sDrittRSTs.str(), QString::fromLatin1(fall.gezeigt).left(4));
    }
}

// Where the category sends the locator, "Contest starten", "Beenden" and
// "Drucken / E-Log" refuse an own locator that is no locator of 4 or 6
// characters: the message names the field and what was typed, the field is
// marked and focused, nothing is stored and the print menu stays shut. A
// category that sends none takes the text as it takes an empty one.
TEST_F(EingContFormTest, TheOwnLocatorMustBeALocator)
{
    struct Fall {
        const char* loc;
        int kategorie;
        Knopf knopf;
        bool geht;
    };
    const Fall faelle[] = {
        {"JN6", 4, Knopf::Start, false},     {"1234", 5, Knopf::Beenden, false}, {"JN68A", 4, Knopf::Druck, false},
        {"JZ68", 5, Knopf::Beenden, false},  {"jn68", 4, Knopf::Start, true},     {"1234", 0, Knopf::Beenden, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.loc << ", category " << fall.kategorie);
        TEingContestStdForm& f = fenster(u'U', 0);
        vollstaendig(f);
        f.eteilnahmeart->Knopf(fall.kategorie)->click();
        f.eLoc->SetValue(QString::fromLatin1(fall.loc));
        const int zeilen = kopfZeilen();
        SkriptAntworten antworten;
        f.setResult(0);
        f.btnOKClick(knopf(f, fall.knopf));
        bool gesagt = false;
        for (const TDialogAnfrage& a : antworten.anfragen)
            gesagt = gesagt
                     || a.text == QString::fromUtf8("„%1“ ist kein Standortlocator (Feld „LOC“): bitte den Locator mit "
                                                    "4 oder 6 Zeichen eingeben, z. B. JN68 oder JN68AB.")
                                      .arg(QString::fromLatin1(fall.loc));
        EXPECT_EQ(gesagt, !fall.geht);
        if (!fall.geht) {
            EXPECT_EQ(f.result(), 0);
            EXPECT_TRUE(markiert(f.eLoc));
            EXPECT_EQ(f.focusWidget(), f.eLoc);
            EXPECT_EQ(kopfZeilen(), zeilen);
            EXPECT_FALSE(f.druckwagpopup->isVisible());
        } else {
            EXPECT_NE(f.result(), 0);
        }
    }

    // Typed in small letters: stored, and sent, in capitals.
    const std::int32_t nr = neuesLog(u'U', kategorieUndLocator(4, "jo62qm"));
    EXPECT_EQ(gespeicherterKopf(nr).MLOC.str(), QStringLiteral("JO62QM"));
    EXPECT_EQ(oSetups->getEigDaten()->EigLoc.str(), QStringLiteral("JO62QM"));
    SkriptAntworten antworten({}, mrYes);
    ModalTreiber treiber([](ThpForm& tf) {
        QTest::mouseClick(dynamic_cast<TEingContestStdForm&>(tf).btnstart, Qt::LeftButton);
    });
    EXPECT_TRUE(lauf(u'U', 1, nr));
    EXPECT_EQ(rec.sDrittRSTs.str(), QStringLiteral("JO62"));
}

// A date or time of the period that does not read is refused by each
// button as an empty date is: the message names the field and the text, the
// field is marked and focused, and nothing reaches the stored log (before,
// "Contest-Log öffnen" stored the date as none). A leap day and midnight
// read.
TEST_F(EingContFormTest, ADateOrTimeThatDoesNotReadIsRefused)
{
    const std::int32_t nr = neuesLog(u'U');
    speichereQsos(nr, {{"DL2AB", "U05"}}, QStringLiteral("599U12"), true);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    using F = TEingContestStdForm;
    struct Fall {
        ThpEdit* F::*feld;
        const char* name;
        const char* wert;
        Knopf knopf;
        const char* meldung; // empty: accepted
    };
    const Fall faelle[] = {
        {&F::eDatumvon, "eDatumvon", "29.02.2025", Knopf::Start,
         "„29.02.2025“ ist kein Datum (Feld „Datum, von“): bitte einen Tag, den es gibt, als TT.MM.JJJJ eingeben."},
        {&F::eDatumbis, "eDatumbis", "31.04.2026", Knopf::Beenden,
         "„31.04.2026“ ist kein Datum (Feld „Datum, bis“): bitte einen Tag, den es gibt, als TT.MM.JJJJ eingeben."},
        {&F::eZeitvon, "eZeitvon", "24:00", Knopf::Druck,
         "„24:00“ ist keine Uhrzeit (Feld „UTC, von“): bitte als hh:mm von 00:00 bis 23:59 eingeben."},
        {&F::eZeitbis, "eZeitbis", "12:60", Knopf::Start,
         "„12:60“ ist keine Uhrzeit (Feld „UTC, bis“): bitte als hh:mm von 00:00 bis 23:59 eingeben."},
        {&F::eDatumvon, "eDatumvon", "29.02.2024", Knopf::Beenden, ""},
        {&F::eZeitvon, "eZeitvon", "00:00", Knopf::Beenden, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.name << " " << fall.wert);
        const GespeichertesLog vorher = gespeichertesLog(nr);
        QStringList gesagt;
        bool markiertUndFokus = false, offen = false;
        SkriptAntworten antworten({}, mrYes);
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TEingContestStdForm&>(tf);
            ThpEdit* e = f.*fall.feld;
            e->SetValue(QString::fromLatin1(fall.wert));
            QTest::mouseClick(knopf(f, fall.knopf), Qt::LeftButton);
            for (const TDialogAnfrage& a : antworten.anfragen)
                if (a.art == QLatin1String("hpAchtung"))
                    gesagt << a.text;
            markiertUndFokus = markiert(e) && f.focusWidget() == e;
            offen = f.isVisible() && !f.druckwagpopup->isVisible();
            f.druckwagpopup->hide();
            if (f.isVisible())
                QTest::mouseClick(f.btnAbbruch, Qt::LeftButton);
        });
        (void)lauf(u'U', 1, nr);
        if (*fall.meldung) {
            EXPECT_EQ(gesagt, QStringList{QString::fromUtf8(fall.meldung)});
            EXPECT_TRUE(markiertUndFokus);
            EXPECT_TRUE(offen);
            EXPECT_TRUE(gespeichertesLog(nr) == vorher)
                << "DatumVon " << gespeicherterKopf(nr).DatumVon << ", ZeitVon " << gespeicherterKopf(nr).ZeitVon;
        } else {
            EXPECT_TRUE(gesagt.isEmpty()) << gesagt.join(QLatin1Char('\n')).toStdString();
            const TContestKopf k = gespeicherterKopf(nr);
            if (fall.feld == &F::eDatumvon)
                EXPECT_EQ(k.DatumVon, ToDates::DMYtoDate(29, 2, 2024));
            else
                EXPECT_EQ(k.ZeitVon, 0);
        }
    }
}

// After a refused check and its message (a real message window, answered
// with its key), the window's buttons take the first click: one click on
// "Abbrechen" closes the window. Before, "Drucken / E-Log" opened its menu
// over the refused check, and the click that closed the menu reached no
// button.
TEST_F(EingContFormTest, AfterARefusedCheckTheFirstClickCounts)
{
    for (Knopf k : {Knopf::Druck, Knopf::Beenden, Knopf::Start}) {
        SCOPED_TRACE(int(k));
        const int zeilen = kopfZeilen();
        QStringList meldungen;
        bool fokusImFeld = false, offen = true;
        ModalTreiber treiber([&](ThpForm& tf) {
            auto* f = dynamic_cast<TEingContestStdForm*>(&tf);
            if (!f) {
                // The message window: its texts, then "Weiter" by its key.
                for (const QLabel* l : tf.findChildren<QLabel*>())
                    if (!l->text().isEmpty())
                        meldungen << l->text();
                QTest::keyClick(&tf, Qt::Key_Return);
                return;
            }
            vollstaendig(*f);
            f->eteilnahmeart->Knopf(4)->click();
            tippe(f->eLoc, QStringLiteral("1234"));
            klicke(knopf(*f, k));
            fokusImFeld = QApplication::focusWidget() == f->eLoc;
            klicke(f->btnAbbruch);
            offen = f->isVisible();
            if (offen)
                f->done(mrCancel);
        });
        EXPECT_FALSE(lauf(u'U', 0));
        EXPECT_EQ(treiber.laeufe, 2) << "the set-up window and one message";
        EXPECT_TRUE(meldungen.join(QLatin1Char(' ')).contains(QString::fromUtf8("„1234“ ist kein Standortlocator")))
            << meldungen.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(fokusImFeld);
        EXPECT_FALSE(offen) << "the first click on Abbrechen did not close the window";
        EXPECT_EQ(kopfZeilen(), zeilen);
    }
}

// The own DOK in capitals whatever case it was typed or stored in. "u14"
// typed into a stored log's set-up is stored U14 (header and station) and
// sent U14, and a second QSO with a U14 station is a repeat of the own DOK,
// as in a log made with "U14"; a log stored with "u14" by an older version
// is shown, sent and scored alike. In a new log, "u15" answers "Teilnehmer
// aus Distrikt U?" as "U15" does.
TEST_F(EingContFormTest, TheOwnDokIsKeptAndComparedInCapitals)
{
    auto mitDok = [](const char* dok) {
        return [=](TEingContestStdForm& f) { tippe(f.eDOK, QString::fromLatin1(dok)); };
    };
    const auto qsos = {std::pair<const char*, const char*>{"DL2AB", "U14"}, {"DL3CD", "U14"}, {"DL4EF", "B14"}};
    const std::int32_t gross = neuesLog(u'U', mitDok("U14"));
    speichereQsos(gross, qsos, QStringLiteral("599U14"), true);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const TLogSumme anspruch = bayernOstAnspruch(gross);
    ASSERT_EQ(anspruch.qso, 3);
    ASSERT_EQ(anspruch.punkte, 2) << "the second U14 is a repeat of the own DOK";

    // Typed in small letters into the set-up of a log made with U12.
    const std::int32_t getippt = neuesLog(u'U');
    speichereQsos(getippt, qsos, QStringLiteral("599U14"), true);
    {
        SkriptAntworten antworten({}, mrYes);
        ModalTreiber treiber(tippeUndBeende(&TEingContestStdForm::eDOK, QStringLiteral("u14")));
        EXPECT_FALSE(lauf(u'U', 1, getippt));
    }
    EXPECT_EQ(gespeicherterKopf(getippt).DOK.str(), QStringLiteral("U14"));
    EXPECT_EQ(oSetups->getEigDaten()->VDOK.str(), QStringLiteral("U14"));

    // Stored in small letters by an older version.
    const std::int32_t alt = neuesLog(u'U');
    speichereQsos(alt, qsos, QStringLiteral("599u14"), true);
    ASSERT_TRUE(aendereKopf(alt, [](TContestKopf& k) { k.DOK = "u14"; }));
    EXPECT_EQ(bayernOstAnspruch(alt), anspruch);
    EXPECT_EQ(fenster(u'U', 1, alt).eDOK->text(), QStringLiteral("U14"));
    form.reset();
    ctrl.reset();

    for (std::int32_t nr : {getippt, alt}) {
        SCOPED_TRACE(nr);
        EXPECT_EQ(bayernOstAnspruch(nr), anspruch);
        SkriptAntworten antworten({}, mrYes);
        ModalTreiber treiber([](ThpForm& tf) {
            QTest::mouseClick(dynamic_cast<TEingContestStdForm&>(tf).btnstart, Qt::LeftButton);
        });
        EXPECT_TRUE(lauf(u'U', 1, nr));
        EXPECT_EQ(rec.sZweitRSTs.str(), QStringLiteral("U14"));
    }

    // The district question of a new log, while the DOK is typed and as
    // stored.
    for (const char* dok : {"U15", "u15"}) {
        SCOPED_TRACE(dok);
        TEingContestStdForm& f = fenster(u'U', 0);
        f.eDOK->SetValue(QString());
        f.eDOK->setFocus();
        QTest::keyClicks(f.eDOK, QString::fromLatin1(dok));
        EXPECT_TRUE(f.eHMja->isChecked());
        form.reset();
        ctrl.reset();
        const std::int32_t nr = neuesLog(u'U', mitDok(dok));
        EXPECT_EQ(gespeicherterKopf(nr).DOK.str(), QStringLiteral("U15"));
        EXPECT_TRUE(distriktAntwort(nr));
    }
}


namespace {

// A field emptied by the keys an operator uses.
void leere(ThpEdit* e)
{
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
}

// The set-up's run that clicks one button; a window the click left open
// (a refused check) is cancelled.
std::function<void(ThpForm&)> klickeUndSchliesse(ThpBitBtn* TEingContestStdForm::*knopf)
{
    return [knopf](ThpForm& tf) {
        auto& f = dynamic_cast<TEingContestStdForm&>(tf);
        QTest::mouseClick(f.*knopf, Qt::LeftButton);
        if (f.isVisible())
            f.done(mrCancel);
    };
}

} // namespace

// A 2 m log stored without an own DOK ("Kein DOK angegeben" answered "Ja")
// and a B 80 m log stored without an own locator keep them empty when
// another log's set-up is saved with U21 and JO52: neither header changes;
// each set-up shows its empty field, and started each keeps it: the 2 m log
// goes on sending NM, the B 80 m log sends no locator. Only a new log takes
// U21 and JO52.
TEST_F(EingContFormTest, AStoredLogKeepsAnEmptyDokAndAnEmptyLocator)
{
    const std::int32_t ohneDok = neuesLog(u'U', [](TEingContestStdForm& f) {
        kategorieUndLocator(4, "JN58TD")(f);
        leere(f.eDOK);
    });
    const std::int32_t ohneLoc = neuesLog(u'U', [](TEingContestStdForm& f) {
        f.eteilnahmeart->Knopf(2)->click();
        leere(f.eLoc);
    });
    ASSERT_EQ(gespeicherterKopf(ohneDok).DOK.str(), QString());
    ASSERT_EQ(gespeicherterKopf(ohneLoc).MLOC.str(), QString());
    ASSERT_EQ(gespeicherterKopf(ohneLoc).Teilnahmeart, 3);
    speichereQsos(ohneDok, {{"DL2AB", "U05"}}, QStringLiteral("59 NM/JN58"), true);
    speichereQsos(ohneLoc, {{"DL3CD", "B14"}}, QStringLiteral("59 U12"), true);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const GespeichertesLog dokVorher = gespeichertesLog(ohneDok);
    const GespeichertesLog locVorher = gespeichertesLog(ohneLoc);

    (void)neuesLog(u'U', [](TEingContestStdForm& f) {
        kategorieUndLocator(5, "JO52")(f);
        tippe(f.eDOK, QStringLiteral("U21"));
    });
    ASSERT_EQ(oSetups->getEigDaten()->VDOK.str(), QStringLiteral("U21"));
    ASSERT_EQ(oSetups->getEigDaten()->EigLoc.str(), QStringLiteral("JO52"));
    EXPECT_TRUE(gespeichertesLog(ohneDok) == dokVorher);
    EXPECT_TRUE(gespeichertesLog(ohneLoc) == locVorher);
    TEingContestStdForm& neu = fenster(u'U', 0);
    EXPECT_EQ(neu.eDOK->text(), QStringLiteral("U21"));
    EXPECT_EQ(neu.eLoc->text(), QStringLiteral("JO52"));
    form.reset();
    ctrl.reset();

    struct Fall {
        const char* name;
        std::int32_t nr;
        QString (*lies)(TEingContestStdForm&);
        const char* dok;  // the header's DOK after the start
        const char* mloc; // the header's locator after the start
    };
    const Fall faelle[] = {
        {"2 m without DOK", ohneDok, [](TEingContestStdForm& f) { return f.eDOK->text(); }, "", "JN58TD"},
        {"B 80 m without locator", ohneLoc, [](TEingContestStdForm& f) { return f.eLoc->text(); }, "U12", ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (int mal = 0; mal < 2; ++mal) {
            QString gezeigt = QStringLiteral("?");
            SkriptAntworten antworten({}, mrYes);
            ModalTreiber treiber(merkeUndStarte(gezeigt, fall.lies));
            EXPECT_TRUE(lauf(u'U', 1, fall.nr));
            EXPECT_EQ(gezeigt, QString());
            const TContestKopf k = gespeicherterKopf(fall.nr);
            EXPECT_EQ(k.DOK.str(), QString::fromLatin1(fall.dok));
            EXPECT_EQ(k.MLOC.str(), QString::fromLatin1(fall.mloc));
        }
        if (fall.nr == ohneDok) {
            EXPECT_EQ(rec.sZweitRSTs.str(), QStringLiteral("NM"));
            EXPECT_EQ(rec.sDrittRSTs.str(), QStringLiteral("JN58"));
        }
    }
}

// A period that ends (or starts) at midnight is stored as 0 and kept so:
// opened, it shows 00:00, and "Beenden" with nothing changed stores 0
// again (it used to show and store the contest's 10:00).
TEST_F(EingContFormTest, APeriodEndingAtMidnightIsKept)
{
    const std::int32_t nr = neuesLog(u'U', [](TEingContestStdForm& f) {
        f.eZeitvon->SetValue(QStringLiteral("00:00"));
        f.eZeitbis->SetValue(QStringLiteral("00:00"));
    });
    ASSERT_EQ(gespeicherterKopf(nr).ZeitVon, 0);
    ASSERT_EQ(gespeicherterKopf(nr).ZeitBis, 0);
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal);
        QString von, bis;
        SkriptAntworten antworten({}, mrYes);
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TEingContestStdForm&>(tf);
            von = f.eZeitvon->text();
            bis = f.eZeitbis->text();
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        EXPECT_FALSE(lauf(u'U', 1, nr));
        EXPECT_EQ(von, QStringLiteral("00:00"));
        EXPECT_EQ(bis, QStringLiteral("00:00"));
        EXPECT_EQ(gespeicherterKopf(nr).ZeitVon, 0);
        EXPECT_EQ(gespeicherterKopf(nr).ZeitBis, 0);
    }
}

// A "C-SWL: VHF" log stored without a locator, or with one that is none,
// is asked for none by any button: the final summary's "Beenden" and
// "Drucken / E-Log" (and the export behind it), the set-up's "Beenden" and
// "Contest starten". The operator's 2 m log is asked as before.
TEST_F(EingContFormTest, AListenerLogIsAskedForNoLocator)
{
    FakeErgebnisse fake;
    for (const char* loc : {"", "XYZ"}) {
        SCOPED_TRACE(loc);
        const std::int32_t nr = neuesLog(u'U', [loc](TEingContestStdForm& f) {
            f.eteilnahmeart->Knopf(10)->click();
            leere(f.eLoc);
            if (*loc)
                tippe(f.eLoc, QString::fromLatin1(loc));
        });
        ASSERT_EQ(gespeicherterKopf(nr).Teilnahmeart, 11);
        ASSERT_EQ(gespeicherterKopf(nr).MLOC.str(), QString::fromLatin1(loc));
        speichereQsos(nr, {{"DL2AB", "U05"}}, QStringLiteral("59 U12"), true);
        ASSERT_FALSE(testing::Test::HasFatalFailure());

        QStringList gesagt;
        auto warnungen = [&gesagt](const SkriptAntworten& a) {
            for (const TDialogAnfrage& d : a.anfragen)
                if (d.art == QLatin1String("hpAchtung"))
                    gesagt << d.text;
        };
        // After the contest: the export first, then "Beenden".
        {
            SkriptAntworten antworten({}, mrYes);
            bool menue = false;
            ModalTreiber treiber([&](ThpForm& tf) {
                auto& f = dynamic_cast<TEingContestStdForm&>(tf);
                installDruckContestErgebnisse(&fake);
                fake.protokoll.clear();
                QTest::mouseClick(f.btnDruck, Qt::LeftButton);
                menue = f.druckwagpopup->isVisible();
                if (menue)
                    f.druckAktion(eDruckContest_Cabrillo)->trigger();
                f.druckwagpopup->hide();
                QTest::mouseClick(f.btnOK, Qt::LeftButton);
                if (f.isVisible())
                    f.done(mrCancel);
            });
            EXPECT_FALSE(lauf(u'U', 1, nr, true));
            warnungen(antworten);
            EXPECT_TRUE(menue);
            EXPECT_TRUE(fake.protokoll.contains(QStringLiteral("InitDatei 10"))) << fake.protokoll.join(' ').toStdString();
            installDruckContestErgebnisse(nullptr);
        }
        // Started again.
        {
            SkriptAntworten antworten({}, mrYes);
            ModalTreiber treiber(klickeUndSchliesse(&TEingContestStdForm::btnstart));
            EXPECT_TRUE(lauf(u'U', 1, nr));
            warnungen(antworten);
        }
        EXPECT_TRUE(gesagt.isEmpty()) << gesagt.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(gespeicherterKopf(nr).MLOC.str(), QString::fromLatin1(loc));
    }

    // The operator's 2 m log, its locator taken away: asked as ever.
    const std::int32_t zwei = neuesLog(u'U', kategorieUndLocator(4, "JN58TD"));
    ASSERT_TRUE(aendereKopf(zwei, [](TContestKopf& k) { k.MLOC = "XYZ"; }));
    SkriptAntworten antworten({}, mrYes);
    ModalTreiber treiber(klickeUndSchliesse(&TEingContestStdForm::btnOK));
    EXPECT_FALSE(lauf(u'U', 1, zwei));
    bool gefragt = false;
    for (const TDialogAnfrage& d : antworten.anfragen)
        gefragt = gefragt || d.text.contains(QString::fromUtf8("„XYZ“ ist kein Standortlocator"));
    EXPECT_TRUE(gefragt);
    EXPECT_EQ(gespeicherterKopf(zwei).MLOC.str(), QStringLiteral("XYZ"));
}

// An own DOK typed with blanks around it (" u05") is the DOK U05: stored
// and sent so, "Teilnehmer aus Distrikt U?" answers "ja" while it is typed
// and as stored, and the log scores as one made with "U05". The own call
// and the contest name are stored without the blanks around them.
TEST_F(EingContFormTest, BlanksAroundTheOwnDokCallAndNameGoFirst)
{
    const auto qsos = {std::pair<const char*, const char*>{"DL2AB", "U12"},
                       {"DL3CD", "U13"},
                       {"DL4EF", "C12"},
                       {"DL5GH", "U05"}};
    std::vector<TLogSumme> summen;
    for (const char* dok : {"U05", " u05"}) {
        SCOPED_TRACE(dok);
        // The station's DOK, which the new log's window shows first, lies
        // outside district U.
        ToSetupEigDaten eig = *oSetups->getEigDaten();
        eig.VDOK = "C12";
        oSetups->setEigDaten(eig);
        bool neinVorher = false, jaBeimTippen = false;
        {
            SkriptAntworten antworten({}, mrYes);
            ModalTreiber treiber([&](ThpForm& tf) {
                auto& f = dynamic_cast<TEingContestStdForm&>(tf);
                vollstaendig(f, false);
                f.eteilnahmeart->Knopf(3)->click();
                neinVorher = f.eHMnein->isChecked();
                tippe(f.eDOK, QString::fromLatin1(dok));
                jaBeimTippen = f.eHMja->isChecked();
                tippe(f.eCall_, QStringLiteral(" dl1abc "));
                tippe(f.eName, QStringLiteral("  BOC 2025 SSB 40m  "));
                QTest::mouseClick(f.btnOK, Qt::LeftButton);
            });
            EXPECT_FALSE(lauf(u'U', 0));
        }
        const std::int32_t nr = gespeicherterKopf(-1).Nummer;
        ASSERT_GE(nr, 1);
        EXPECT_TRUE(neinVorher);
        EXPECT_TRUE(jaBeimTippen);
        const TContestKopf k = gespeicherterKopf(nr);
        EXPECT_EQ(k.DOK.str(), QStringLiteral("U05"));
        EXPECT_TRUE(distriktAntwort(nr));
        EXPECT_EQ(k.Call.str(), QStringLiteral("DL1ABC"));
        EXPECT_EQ(oSetups->GetGlobCall(false, false), QStringLiteral("DL1ABC"));
        EXPECT_EQ(k.Name.str(), QStringLiteral("BOC 2025 SSB 40m"));
        speichereQsos(nr, qsos, QStringLiteral("599U05"), true);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        summen.push_back(bayernOstAnspruch(nr));
    }
    ASSERT_EQ(summen.size(), 2u);
    EXPECT_EQ(summen[1], summen[0]);
}

} // namespace melvok::shelltest
