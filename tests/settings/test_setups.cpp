// The settings object: defaults, resets, derived values, the view the lower
// layers read; the settings tables; the window colouring.
#include "settings_fixture.h"
#include "gepackt.h"
#include "core/text/hpstrings.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <sys/stat.h>

using namespace melvok;
using namespace melvok::settingstest;

// The checks read the fixture's object as it stands before any setter has run, so a changed
// default shows up here and not as a puzzling failure in a later test.
TEST_F(SettingsFixture, FreshObjectHoldsTheDefaults)
{
    const ToSetups& s = *oSetups;
    EXPECT_TRUE(s.Layout.ZeigeDictora);
    EXPECT_EQ(s.Layout.FontName_, "Arial");
    EXPECT_EQ(s.Layout.FontSize, 9);
    // Colours are held as numbers with red in the lowest byte, then green, then blue: 0x02F7D2C0
    // has red C0, green D2 and blue F7. The colouring test at the end expects exactly that QColor
    // on the panels.
    EXPECT_EQ(s.Layout.HGColorEingFenster_gc, 0x02F7D2C0);
    EXPECT_EQ(s.Layout.Layoutxv5_intern, 0);
    EXPECT_EQ(s.QSL.QSLart[0].str(), "Papier");
    EXPECT_EQ(s.QSL.QSLart[1].str(), "LotW");
    EXPECT_EQ(s.QSL.QSLart[2].str(), "EQSL");
    EXPECT_TRUE(s.QSL.QSLart[3].isEmpty());
    EXPECT_EQ(s.QSL.QSLempfangen[0], QLatin1Char('Y'));
    EXPECT_TRUE(s.QSL.QSLversenden[1].isNull());
    EXPECT_EQ(s.QSL.BestaetigtZeichen, "JjYyV");
    EXPECT_EQ(s.Weitere.GrossKlein, 4);
    EXPECT_EQ(s.Weitere.AnzNachkomma, 4);
    EXPECT_EQ(s.Weitere.ImportArt, 3);
    EXPECT_TRUE(s.Extern.Web.asynchron);
    EXPECT_EQ(s.Animation.CWSpeed, 1);
    EXPECT_TRUE(s.Animation.MitSchatten);
    EXPECT_FALSE(s.Animation.CWTon);
    EXPECT_EQ(s.EigDaten.EigLoc.str(), "JO40HD");
    // The position is derived from the locator and is the centre of its field. For JO40HD the
    // longitude is 0 + 8 degrees + 7 * 5' + 2.5' = 8.625, and the latitude is 50 + 0 degrees + 3 *
    // 2.5' + 1.25' = 50.1458.
    EXPECT_NEAR(s.EigDaten.eigBreite, 50.1458, 1e-4);
    EXPECT_NEAR(s.EigDaten.eigLaenge, 8.625, 1e-9);
    EXPECT_EQ(s.FarbeStatEmpfang_gc, 0x0220BCFF);
    EXPECT_EQ(s.FarbeStatBestaetigt_gc, 0x021DCD1D);
    EXPECT_EQ(s._GlobDOKDXCC, "DL");
    EXPECT_EQ(s.globBrowColorxv5_gc, 0xE9E9E9);
    // A separate object is needed because the fixture's own one already has its settings folder
    // filled in, so its folders are not all empty.
    ToSetups frisch;
    for (const QString& d : frisch.Dirs.Dir)
        EXPECT_TRUE(d.isEmpty());
    // Names count from 1 while the index counts from 0, so M[0] is "M1" and M[9] is "M10". Of the
    // L fields, indexes 0 to 5 start visible and 6 to 9 hidden.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.Zusatzfelder.M[size_t(i)].Name, QStringLiteral("M%1").arg(i + 1));
        EXPECT_EQ(s.Zusatzfelder.L[size_t(i)].vis, i < 6);
    }
}

TEST_F(SettingsFixture, ResetKeepsTheContestGroupAndResetsTheRest)
{
    // Groups are changed by copying, editing the copy and handing it back through the setter. Both
    // groups get values unlike their defaults, so that a reset which does nothing, or one which
    // clears too much, is noticed.
    ToSetupContest c;
    c.NaechsteLfdNr = 12;
    c.MeldungenUnterdruecken = true;
    oSetups->setContest(c);
    ToSetupLayout l = *oSetups->getLayout();
    l.FontSize = 20;
    oSetups->setLayout(l);
    oSetups->ResetSetupAllg();
    EXPECT_EQ(oSetups->getContest()->NaechsteLfdNr, 12);
    EXPECT_TRUE(oSetups->getContest()->MeldungenUnterdruecken);
    EXPECT_EQ(oSetups->getLayout()->FontSize, 9);
    // The contest group has its own reset; only this call brings the running number from 12 back
    // to 0.
    oSetups->ResetAllgContest();
    EXPECT_EQ(oSetups->getContest()->NaechsteLfdNr, 0);
}

TEST_F(SettingsFixture, DerivedValues)
{
    // Both calls trim the blank and the tab. With (false, true) the slash becomes an underscore as
    // well, with (true, false) it stays. Colon and backslash are replaced in the same way, as the
    // next call sign shows.
    oSetups->GlobCall_ = " Q1ABC/P\t";
    EXPECT_EQ(oSetups->GetGlobCall(false, true), "Q1ABC_P");
    EXPECT_EQ(oSetups->GetGlobCall(true, false), "Q1ABC/P");
    oSetups->GlobCall_ = "A:B\\C";
    EXPECT_EQ(oSetups->GetGlobCall(false, true), "A_B_C");

    // One case: the five names for the QSL slots and the capital letter expected from the lookup,
    // with 0 standing for "no e-mail slot", which must give a null QChar.
    struct Fall {
        std::array<const char*, 5> namen;
        char erwartet;
    };
    // Slot i carries the letter 'A' + i, so the letter returned tells which slot was picked.
    // "eMail" in slot 1 gives 'B'. With "EMAIL" in slots 1 and 3 the answer is 'D', so the last
    // match wins; the two spellings show that case does not matter.
    const Fall faelle[] = {
        {{"Papier", "eMail", "", "", ""}, 'B'},
        {{"Papier", "LotW", "EQSL", "", ""}, 0},
        {{"Papier", "EMAIL", "", "EMAIL", ""}, 'D'},
    };
    for (const Fall& f : faelle) {
        // All five slots are overwritten in each round, so nothing is carried over from the case
        // before.
        ToSetupQSL q = *oSetups->getQSL();
        for (size_t i = 0; i < 5; ++i) {
            q.QSLart[i] = f.namen[i];
            q.QSLversenden[i] = QChar(char16_t('A' + i));
            q.QSLgesendet[i] = QChar(char16_t('a' + i));
        }
        oSetups->setQSL(q);
        EXPECT_EQ(oSetups->QSLversendenEMail(), f.erwartet ? QChar(char16_t(f.erwartet)) : QChar());
        // Adding 32 turns an ASCII capital into its small letter: 'B' (66) becomes 'b' (98), the
        // value put into the sent field of the same slot.
        EXPECT_EQ(oSetups->QSLgesendetEMail(), f.erwartet ? QChar(char16_t(f.erwartet + 32)) : QChar());
    }

    // With GrossKlein at its default of 4 the text comes back unchanged.
    EXPECT_EQ(oSetups->FuncGrossKlein(QStringLiteral("dl1Abc")), "dl1Abc");
    for (int e = eXV7FktPreload; e <= eXV7FktAllg; ++e)
        EXPECT_FALSE(oSetups->XV7Fkt(enumXV7Fkt(e)));
    for (int e = eQY7FktP6; e <= eQY7FktMitQY; ++e)
        EXPECT_FALSE(oSetups->QY7Fkt(enumQY7Fkt(e)));

    // An empty font name falls back to the UI font. A name that is set is used as it is, for the
    // semi-bold variant too.
    ToSetupLayout l = *oSetups->getLayout();
    l.FontName_.clear();
    oSetups->setLayout(l);
    EXPECT_EQ(oSetups->GetFontName(), oSetups->GetFontNameUI());
    l.FontName_ = QStringLiteral("Tahoma");
    oSetups->setLayout(l);
    EXPECT_EQ(oSetups->GetFontName(), "Tahoma");
    EXPECT_EQ(oSetups->GetFontNameSemiBold(), "Tahoma");
    EXPECT_DOUBLE_EQ(oSetups->getFontSkalFaktor(), 1.0);
}

// Readers join folder and file name without a separator of their own: a
// folder set without its closing "/" must not send the tables next door.
TEST_F(SettingsFixture, FoldersKeepTheirClosingSeparator)
{
    // The group starts out blank and replaces the whole stored one, so the settings folder set by
    // the fixture becomes empty too. That must stay empty: a "/" added to it would point to the
    // root of the file system. A folder that already ends in "/" must not get a second one.
    ToSetupDirs d;
    d[DirContest] = QStringLiteral("/daten/logs");
    d[DirDaten] = QStringLiteral("/daten/ref/");
    oSetups->setDirs(d);
    EXPECT_EQ(setupsView().getDirs()[DirContest], QStringLiteral("/daten/logs/"));
    EXPECT_EQ(setupsView().getDirs()[DirDaten], QStringLiteral("/daten/ref/"));
    EXPECT_EQ(setupsView().getDirs()[DirEinstellungen], QString()) << "an empty folder is the working folder";
}

TEST_F(SettingsFixture, LowerLayersReadTheObjectThroughTheView)
{
    EXPECT_TRUE(setupsView().exists());
    EXPECT_EQ(setupsView().getDirs()[DirEinstellungen], ordner);
    // Writing through the view has to land in the object itself, so the value is read back both
    // ways.
    setupsView().setOrvalisPfadDaten(QStringLiteral("/daten/orvalis/"));
    EXPECT_EQ(oSetups->getExtern()->Programme.OrvalisPfadDaten, "/daten/orvalis/");
    EXPECT_EQ(setupsView().orvalisPfadDaten(), "/daten/orvalis/");
    EXPECT_TRUE(setupsView().httpsAlle());
    EXPECT_TRUE(setupsView().ftpServer().isEmpty()) << "no server is anyone's default";
    // This copy is taken after the write through the view, so setting the group again does not
    // undo the path.
    ToSetupExtern e = *oSetups->getExtern();
    e.Web.ftpBenutzer = QStringLiteral("anderer");
    e.Web.https_alle = false;
    oSetups->setExtern(e);
    EXPECT_EQ(setupsView().ftpBenutzer(), "anderer");
    EXPECT_FALSE(setupsView().httpsAlle());
    EXPECT_FALSE(setupsView().XV7Fkt(eXV7FktAllg));
    // No password is built in; the view follows the setting.
    EXPECT_TRUE(setupsView().ftpPasswort().isEmpty());
    e.Web.ftpPasswort = TGeheimnis(QByteArrayLiteral("anders-1"));
    oSetups->setExtern(e);
    EXPECT_EQ(setupsView().ftpPasswort(), "anders-1");

    // Through the lower layers' interface (not the class), with values that
    // differ from the interface's quiet defaults.
    const SetupsView& view = setupsView();
    // The call sign is trimmed on its way through the interface, while locator and decimals still
    // show the object's defaults.
    oSetups->GlobCall_ = " DL1ABC ";
    EXPECT_EQ(view.globCall(), "DL1ABC");
    EXPECT_EQ(view.eigLoc(), "JO40HD");
    EXPECT_EQ(view.anzNachkomma(), 4);
    ToSetupWeitere w = *oSetups->getWeitere();
    w.AnzNachkomma = 2;
    w.Upd.Datenbankenschnellschliessen = true;
    w.MitNull = true;
    oSetups->setWeitere(w);
    ToSetupEigDaten eig = *oSetups->getEigDaten();
    eig.Name_ = QStringLiteral("Erika");
    eig.EigLoc = QStringLiteral("JN58TD");
    oSetups->setEigDaten(eig);
    EXPECT_EQ(view.anzNachkomma(), 2);
    EXPECT_TRUE(view.datenbankenSchnellSchliessen());
    EXPECT_TRUE(view.mitNull());
    EXPECT_EQ(view.eigName(), "Erika");
    EXPECT_EQ(view.eigLoc(), "JN58TD");

    // The view lives and dies with the object: lower layers can ask exists() in between, and
    // creating the object anew brings the view back.
    freigebeSetups();
    EXPECT_FALSE(setupsView().exists()) << "freeing the object removes the view";
    erzeugeSetups();
    EXPECT_TRUE(setupsView().exists());
}

TEST_F(SettingsFixture, OutsideAddressesAreEmptyUntilTheRegistryGroupNamesThem)
{
    // The reference is taken once and read again after both loads, so a load has to fill the
    // existing object in place instead of replacing it.
    const ToSetupExternWeb& web = oSetups->getExtern()->Web;
    for (WebAdresse a : kAlleWebAdressen) {
        EXPECT_TRUE(web.adresse(a).isEmpty()) << webAdresseName(a).toStdString();
        EXPECT_TRUE(setupsView().webAdresse(a).isEmpty()) << webAdresseName(a).toStdString();
    }
    EXPECT_TRUE(ToSetups::DomainHTTPS(false, false).isEmpty());

    // The settings load reads them from the group "Adressen" of the user's
    // registry file, trimmed; what is not stored there stays empty.
    oStrings->setRegistryOrdner(ordner + QStringLiteral("reg"), ordner + QStringLiteral("regm"));
    // The destructor resets the registry folders on every way out of the test, also when an ASSERT
    // leaves it early; otherwise later tests would go on using this test's folders.
    struct Zurueck {
        ~Zurueck() { oStrings->setRegistryOrdner({}, {}); }
    } zurueck;
    // ASSERT_TRUE returns only from the lambda. A failed write marks the test as failed, but the
    // lines after the call still run.
    const auto setze = [](WebAdresse a, const QString& wert) {
        ASSERT_TRUE(oStrings->SchreibeRegistryStringPrim(webAdressenGruppe(), webAdresseName(a), wert, 0));
    };
    setze(WebAdresse::Webportal, QStringLiteral(" https://example.org/ "));
    setze(WebAdresse::Mailadresse, QStringLiteral("info@example.org"));
    setze(WebAdresse::UpdateServer, QStringLiteral("https://updates.example.org"));
    LadeSetupsAusDB();
    EXPECT_EQ(web.Webportal, "https://example.org/");
    EXPECT_EQ(setupsView().webAdresse(WebAdresse::Mailadresse), "info@example.org");
    EXPECT_EQ(web.UpdateServer, "https://updates.example.org");
    EXPECT_TRUE(web.Downloadseite.isEmpty());
    EXPECT_TRUE(web.ftpServer.isEmpty());
    // The domain follows the web portal address, without its closing slash.
    EXPECT_EQ(ToSetups::DomainHTTPS(false, false), "https://example.org");
    // A value removed from the file is gone at the next load.
    setze(WebAdresse::Mailadresse, QString());
    LadeSetupsAusDB();
    EXPECT_TRUE(web.Mailadresse.isEmpty());
}

// --- The settings tables ---------------------------------------------------------

TEST_F(SettingsFixture, TableObjectAddChangeAndCopies)
{
    auto t = std::make_unique<TdbSetup>(eSetupXv, eTreiberSQLite);
    EXPECT_TRUE(t->mitopendb);
    EXPECT_FALSE(t->Erste(1, eDBLimit1)) << "the table starts empty";

    // setRec of the other kind changes nothing.
    auto zus = std::make_unique<TSetupXvZus>();
    // The pattern is non-zero so that a record copied by mistake would show in the check of
    // daten[0]; the table was opened for eSetupXv and must ignore this type.
    std::memset(zus.get(), 0x11, sizeof *zus);
    t->setRec(*zus);
    EXPECT_EQ(t->getRecXVZus().daten[0], 0);

    t->Clear();
    ASSERT_TRUE(t->Add());
    EXPECT_EQ(wert(t->neuRecSetupXv.autore), 1) << "the table assigns the number";
    EXPECT_EQ(t->iRecSetupXv.autore, 1);
    // The stored record is compared as raw bytes. Add ran on a cleared record, so from byte 8 on
    // everything must be zero; the bytes before that are left out of the check.
    const Bytes bild = liesSatz(eSetupXv);
    ASSERT_EQ(bild.size(), sizeof(TSetupXv));
    EXPECT_TRUE(std::all_of(bild.begin() + 8, bild.end(), [](unsigned char c) { return c == 0; }));

    TSetupXv r = t->getRecXV();
    r.setProjectNr(5);
    t->setRec(r);
    ASSERT_TRUE(t->Change(eDBChangeStd));
    // The first object is destroyed before the second one opens the table, so the 5 read below
    // comes from the database and not from memory. One row at the end shows that Change updated
    // the record and did not add another.
    t.reset();

    auto t2 = std::make_unique<TdbSetup>(eSetupXv, eTreiberSQLite);
    ASSERT_TRUE(t2->Erste(1, eDBLimit1));
    EXPECT_EQ(t2->getRecXV().ProjectNr(), 5);
    EXPECT_EQ(t2->getHauptKeyNr(), 1);
    EXPECT_EQ(zeilen(eSetupXv), 1);
    EXPECT_EQ(ToDatSetup::GetDatName(eSetupXvZus), "XVSETUP2");
    EXPECT_EQ(ToDatSetup::GetDatName(enumSetup(9)), "");
}

TEST_F(SettingsFixture, SettingsDatabaseIsReadableByItsOwnerOnly)
{
    // Opening the table is what creates the file, so the object has to exist before stat is
    // called.
    auto t = std::make_unique<TdbSetup>(eSetupXv, eTreiberSQLite);
    const QString datei = ordner + QStringLiteral("usereinstellungen.db");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(datei).constData(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 is read and write for the
    // owner, nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

namespace {

// Records which tables the definition tries to open; the first may fail.
class SetupDefsProbe : public ToDatSetup {
public:
    QVector<int> versucht;
    bool ersteScheitert = false;

protected:
    // Nothing is opened and both driver references stay untouched; only the return value steers
    // the caller. The table is noted before the size is tested, so size 1 means the first attempt.
    // "Already open" counts as success for Open__.
    std::uint8_t oeffneTabelle(enumSetup was, TdbTreiber*&, TdbTreiber*&, enumTreiberTyp) override
    {
        versucht << int(was);
        return ersteScheitert && versucht.size() == 1 ? eOeffnenFehler : eOeffnenSchonOffen;
    }
};

} // namespace

TEST(SetupDefs, OpenStopsAtTheFirstFailureInItsOrder)
{
    SetupDefsProbe p;
    TdbTreiber* lokal = nullptr;
    EXPECT_TRUE(p.Open__(0, lokal, eTreiberSQLite)) << "an empty set opens nothing";
    EXPECT_TRUE(p.versucht.isEmpty());
    // 0x0F sets all four table bits. The order recorded is the order of opening, with the
    // additional XV table last.
    EXPECT_TRUE(p.Open__(0x0F, lokal, eTreiberSQLite));
    EXPECT_EQ(p.versucht, (QVector<int>{eSetupXv, eSetupQe, eSetupQy, eSetupXvZus}));
    // Without the clear the list would already hold four entries, the next attempt would be the
    // fifth, and the probe would not fail it.
    p.versucht.clear();
    p.ersteScheitert = true;
    // Two tables are asked for, but only the first is recorded: after its failure the second is
    // not tried.
    EXPECT_FALSE(p.Open__(setSetup(eSetupXv) | setSetup(eSetupXvZus), lokal, eTreiberSQLite));
    EXPECT_EQ(p.versucht, QVector<int>{eSetupXv});
    delete lokal;
}

// --- Window colouring ------------------------------------------------------------

namespace {

// A frame that also implements the browser interface and just keeps what it is given. The start
// value -1 differs from the colours expected later, so a call that never came is noticed.
struct SetupTestBrowser : QFrame, SetupFarbBrowser {
    using QFrame::QFrame;
    TColor panel = -1, hg = -1, schrift = -1;
    void setzeSetupFarben(TColor p, TColor h, TColor s) override
    {
        panel = p;
        hg = h;
        schrift = s;
    }
};

// The tag is a dynamic property, and the colouring decides by it how a label is treated; the width
// is given so that a change to it can be measured.
QLabel* setupLabel(QWidget* parent, int tag, int breite, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setProperty("Tag", tag);
    l->resize(breite, 20);
    return l;
}

} // namespace

TEST_F(SettingsFixture, WindowColouringOfLabelsPanelsAndBrowsers)
{
    QWidget form;
    form.resize(400, 300);
    // Tags 300 and 250 differ only in the text: both labels shrink from 200 to 156, but only tag
    // 300 has its four leading blanks cut to one. Tag 310 gets the short text "Backup".
    QLabel* kurz = setupLabel(&form, 300, 200, QStringLiteral("    Logbuch"));
    QLabel* halb = setupLabel(&form, 250, 200, QStringLiteral("    Logbuch"));
    QLabel* backup = setupLabel(&form, 310, 200, QStringLiteral("Datensicherung (Backup)"));
    QLabel* titel = setupLabel(&form, 99, 100, QStringLiteral("Titel"));
    // Tag 98 is the counterpart to the title with tag 99: its own text colour must survive, while
    // the title takes the headline colour.
    QLabel* frei = setupLabel(&form, 98, 100, QStringLiteral("frei"));
    QPalette eigen = frei->palette();
    eigen.setColor(QPalette::WindowText, QColor(1, 2, 3));
    frei->setPalette(eigen);
    auto* panel = new QFrame(&form);
    auto* brow = new SetupTestBrowser(panel);
    auto* unter = new QFrame(panel);
    unter->setProperty("Tag", 99);
    auto* about = new QLabel(&form);
    auto* bild = new QLabel(&form);

    ToSetupLayout l = *oSetups->getLayout();
    l.UeberschriftColorKlassisch_gc = 0x0000FF; // red
    oSetups->setLayout(l);
    // The colours are applied once to the widgets that exist now, so all children and the layout
    // have to be set up before this call.
    SetzeFormFarben(&form, bild, about, nullptr);

    EXPECT_EQ(kurz->text(), " Logbuch");
    EXPECT_EQ(kurz->width(), 156);
    EXPECT_EQ(halb->text(), "    Logbuch");
    EXPECT_EQ(halb->width(), 156);
    EXPECT_EQ(backup->text(), "Backup");
    EXPECT_EQ(titel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(frei->palette().color(QPalette::WindowText), QColor(1, 2, 3));
    const QColor eingabe(0xC0, 0xD2, 0xF7);
    EXPECT_EQ(panel->palette().color(QPalette::Window), eingabe);
    EXPECT_EQ(unter->palette().color(QPalette::Window), eingabe);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0x7F, 0x9F, 0xCF));
    // The browser receives the raw colour number including its top byte, whereas the palettes
    // above hold only red, green and blue.
    EXPECT_EQ(brow->panel, 0x02F7D2C0);
    EXPECT_EQ(brow->hg, GlobListColor2);
    EXPECT_EQ(brow->schrift, GlobListSchriftColor);
    EXPECT_FALSE(about->text().isEmpty());
    // A null pixmap has no pixels to read, so the test stops here instead of going on to the
    // samples below.
    ASSERT_FALSE(bild->pixmap().isNull());
    const QImage img = bild->pixmap().toImage();
    EXPECT_EQ(img.width(), 170);
    // Two samples tell the areas apart: x = 100 lies in the darker strip, x = 5 to the left of it,
    // where the picture has the same colour as the form.
    EXPECT_EQ(QColor(img.pixel(100, 5)), QColor(0x38, 0x4C, 0x75)) << "the strip has the darker menu colour";
    EXPECT_EQ(QColor(img.pixel(5, 5)), QColor(0x7F, 0x9F, 0xCF));
}
