// The system-dialog wrappers over a scripted provider: what each dialog is
// asked to show and what the wrapper makes of the answer. No dialog opens.
#include "controls_fixture.h"

#include "core/hooks.h"
#include "formstest.h"
#include "services/printing/printersys.h"
#include "ui/controls/sysdialogs.h"

#include <QDir>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

namespace melvok {
namespace {

class SkriptDialoge : public ISysDialogAnbieter {
public:
    SkriptDialoge() { installSysDialogAnbieter(this); }
    ~SkriptDialoge() override { installSysDialogAnbieter(nullptr); }
    // The answer: nullopt cancels.
    std::optional<QString> name;
    int filterIndex = 0;
    std::optional<QFont> schrift;
    std::optional<QColor> farbe;
    // What was asked.
    std::vector<TDateiDialogAnfrage> dateiAnfragen;
    QString ordnerStart = QStringLiteral("<nie>");
    QFont schriftStart;
    int laeufe = 0;

    bool Datei(const TDateiDialogAnfrage& a, QString& n, int& index) override
    {
        ++laeufe;
        dateiAnfragen.push_back(a);
        if (!name)
            return false;
        n = *name;
        index = filterIndex;
        return true;
    }
    bool Ordner(const QString&, const QString& start, QString& gewaehlt) override
    {
        ++laeufe;
        ordnerStart = start;
        if (!name)
            return false;
        gewaehlt = *name;
        return true;
    }
    bool Schrift(QWidget*, QFont& f, QColor& c, bool) override
    {
        ++laeufe;
        schriftStart = f;
        if (!schrift)
            return false;
        f = *schrift;
        if (farbe)
            c = *farbe;
        return true;
    }
    bool Farbe(QColor& c) override
    {
        ++laeufe;
        if (!farbe)
            return false;
        c = *farbe;
        return true;
    }
    bool Drucker(QPrinter&) override
    {
        ++laeufe;
        ++druckerLaeufe;
        return druckerBestaetigt;
    }
    bool druckerBestaetigt = false;
    int druckerLaeufe = 0;
};

using SysDialogFixture = ControlsFixture;

TEST_F(SysDialogFixture, PairFiltersBecomeQtFilters)
{
    const struct {
        const char* paare;
        const char* qt;
    } faelle[] = {
        {"Cabrillo|*.log;*.cbr|Alle Dateien|*.*", "Cabrillo (*.log *.cbr);;Alle Dateien (*.*)"},
        {"Text (*.txt)|*.txt", "Text (*.txt) (*.txt)"},
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(QtFilter(QString::fromUtf8(f.paare)), QString::fromUtf8(f.qt)) << f.paare;
}

TEST_F(SysDialogFixture, SaveNameGetsTheExtensionUnlessItHoldsIt)
{
    SkriptDialoge d;
    const struct {
        const char* gewaehlt;
        const char* ergebnis;
    } faelle[] = {
        {"/tmp/liste", "/tmp/liste.csv"},
        {"/tmp/liste.csv.bak", "/tmp/liste.csv.bak"},
        {"/tmp/LISTE.CSV", "/tmp/LISTE.CSV"},
    };
    for (const auto& f : faelle) {
        d.name = QString::fromUtf8(f.gewaehlt);
        EXPECT_EQ(oSysDialogs->GetSaveDateiname(QStringLiteral("Speichern"), QString(), QString(),
                                                QStringLiteral("CSV|*.csv"), QStringLiteral("csv")),
                  QString::fromUtf8(f.ergebnis));
    }
    d.name.reset();
    EXPECT_TRUE(oSysDialogs->GetSaveDateiname(QString(), QString(), QStringLiteral("x"), QString(), QStringLiteral("csv"))
                    .isEmpty());
    EXPECT_EQ(d.dateiAnfragen.back().defaultExt, QStringLiteral("csv"));
    EXPECT_TRUE(d.dateiAnfragen.back().speichern);
}

TEST_F(SysDialogFixture, SaveStartsInTheGivenFolderOnlyWhenItExists)
{
    SkriptDialoge d;
    QTemporaryDir tmp;
    d.name = tmp.path() + QStringLiteral("/log.adi");
    oSysDialogs->GetSaveDateiname(QString(), tmp.path(), QStringLiteral("log.adi"), QString(), QString());
    EXPECT_EQ(d.dateiAnfragen.back().startOrdner, tmp.path());
    EXPECT_EQ(d.dateiAnfragen.back().startName, tmp.path() + QDir::separator() + QStringLiteral("log.adi"));
    oSysDialogs->GetSaveDateiname(QString(), tmp.path() + QStringLiteral("/fehlt"), QStringLiteral("log.adi"),
                                  QString(), QString());
    EXPECT_TRUE(d.dateiAnfragen.back().startOrdner.isEmpty());
    EXPECT_EQ(d.dateiAnfragen.back().startName, QStringLiteral("log.adi"));
}

TEST_F(SysDialogFixture, FolderChoiceWithoutAnExistingStartHasNoPreselection)
{
    SkriptDialoge d;
    QTemporaryDir tmp;
    const QString vorher = QDir::currentPath();

    QString neudir = tmp.path() + QStringLiteral("/fehlt");
    EXPECT_FALSE(oSysDialogs->SelectDirectory(QStringLiteral("Ordner wählen:"), neudir));
    EXPECT_TRUE(d.ordnerStart.isEmpty());
    EXPECT_TRUE(neudir.isEmpty());

    neudir = tmp.path();
    d.name = QStringLiteral("/tmp");
    // The lower layers' folder question goes to the same wrapper.
    EXPECT_TRUE(userDialogs().selectDirectory(QStringLiteral("Ordner wählen:"), neudir));
    EXPECT_EQ(d.ordnerStart, tmp.path());
    EXPECT_EQ(neudir, QStringLiteral("/tmp"));
    EXPECT_EQ(QDir::currentPath(), vorher);
}

TEST_F(SysDialogFixture, OpenChecksTheExpectedNameWithoutLetterCase)
{
    SkriptDialoge d;
    SkriptAntworten antworten;
    QString dir, name;
    d.name = QStringLiteral("/daten/a.dat");
    EXPECT_EQ(oSysDialogs->GetOpenDateiname(QStringLiteral("Öffnen"), QStringLiteral("/daten"),
                                            QStringLiteral("Daten|*.dat"), QStringLiteral("A.DAT"), dir, name),
              QStringLiteral("/daten/a.dat"));
    EXPECT_EQ(dir, QStringLiteral("/daten/"));
    EXPECT_EQ(name, QStringLiteral("a.dat"));
    EXPECT_TRUE(antworten.anfragen.empty());
    EXPECT_EQ(d.dateiAnfragen.back().filter, QStringLiteral("Daten (*.dat)"));
    EXPECT_FALSE(d.dateiAnfragen.back().mussExistieren);

    d.name = QStringLiteral("/daten/x.dat");
    EXPECT_EQ(oSysDialogs->GetOpenDateiname(QString(), QString(), QStringLiteral("A.DAT")),
              QStringLiteral("/daten/x.dat"));
    ASSERT_EQ(antworten.anfragen.size(), 1u);
    EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpFehler"));
    EXPECT_EQ(antworten.anfragen[0].text, QStringLiteral("Datei nicht gefunden: A.DAT"));

    d.name.reset();
    dir = name = QStringLiteral("alt");
    EXPECT_TRUE(oSysDialogs->GetOpenDateiname(QString(), QString(), QString(), QString(), dir, name).isEmpty());
    EXPECT_TRUE(dir.isEmpty());
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(SysDialogFixture, FontStartsAtTheInterfaceFontIn9PointsAndConvertsSizes)
{
    SkriptDialoge d;
    ThpForm skal;
    QString fontname;
    int fontsize = 0;
    TFontStyles stil = 0;
    TColor farbe = clBlack;
    EXPECT_FALSE(oSysDialogs->GetSchrift(fontname, fontsize, stil, farbe, &skal, false));
    EXPECT_EQ(d.schriftStart.family(), QFont(oSetups->GetFontNameUI()).family());
    EXPECT_EQ(d.schriftStart.pointSize(), skal.Wert2ScreenX(9, eFontfaktorSchrift));
    EXPECT_TRUE(fontname.isEmpty());
    EXPECT_EQ(fontsize, 0);

    QFont neu(QStringLiteral("Liberation Serif"));
    neu.setPointSize(skal.Wert2ScreenX(14, eFontfaktorSchrift));
    neu.setBold(true);
    d.schrift = neu;
    d.farbe = QColor(0, 0, 255);
    EXPECT_TRUE(oSysDialogs->GetSchrift(fontname, fontsize, stil, farbe, &skal, true));
    EXPECT_EQ(fontname, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(fontsize, 14);
    EXPECT_EQ(stil, TFontStyles(fsBold));
    EXPECT_EQ(farbe, RGBColor(0, 0, 255));
}

TEST_F(SysDialogFixture, PicturesAndColours)
{
    SkriptDialoge d;
    QString bild = QStringLiteral("alt.png");
    bool jpg = false;
    d.name = QStringLiteral("/b/karte.jpg");
    EXPECT_TRUE(oSysDialogs->GetSaveBildname(bild, jpg));
    EXPECT_TRUE(jpg);
    EXPECT_EQ(bild, QStringLiteral("/b/karte.jpg"));
    d.filterIndex = 2;
    EXPECT_TRUE(oSysDialogs->GetSaveBildname(bild, jpg));
    EXPECT_FALSE(jpg);

    EXPECT_TRUE(oSysDialogs->GetOpenBildname(bild, true));
    EXPECT_TRUE(d.dateiAnfragen.back().mussExistieren);
    EXPECT_TRUE(d.dateiAnfragen.back().filter.contains(QStringLiteral("Metadateien (*.wmf)")));
    d.name.reset();
    bild = QStringLiteral("bleibt");
    EXPECT_FALSE(oSysDialogs->GetOpenBildname(bild, false));
    EXPECT_EQ(bild, QStringLiteral("bleibt"));

    TColor c = RGBColor(1, 2, 3);
    EXPECT_FALSE(oSysDialogs->GetFarbe(c));
    EXPECT_EQ(c, RGBColor(1, 2, 3));
    d.farbe = QColor(10, 20, 30);
    EXPECT_TRUE(oSysDialogs->GetFarbe(c));
    EXPECT_EQ(c, RGBColor(10, 20, 30));
}

// A picture dialog that fails is not a cancelled one: the failure is said
// once, naming the dialog and the reason; the name stays either way.
TEST_F(SysDialogFixture, FailingPictureDialogIsToldApartFromACancelledOne)
{
    struct WerfendeDialoge : SkriptDialoge {
        bool werfen = false;
        bool Datei(const TDateiDialogAnfrage& a, QString& n, int& index) override
        {
            if (werfen)
                throw std::runtime_error("kein Fenstersystem");
            return SkriptDialoge::Datei(a, n, index);
        }
    };
    const struct {
        const char* dialog;
        std::function<bool(QString&)> lauf;
    } faelle[] = {
        {"Bild öffnen", [](QString& b) { return oSysDialogs->GetOpenBildname(b, true); }},
        {"Bild speichern", [](QString& b) { bool jpg = false; return oSysDialogs->GetSaveBildname(b, jpg); }},
    };
    for (const auto& f : faelle) {
        WerfendeDialoge d;
        SkriptAntworten antworten;
        QString bild = QStringLiteral("bleibt.png");
        EXPECT_FALSE(f.lauf(bild)) << f.dialog;
        EXPECT_TRUE(antworten.anfragen.empty()) << f.dialog << ": cancelled is no failure";
        d.werfen = true;
        EXPECT_FALSE(f.lauf(bild)) << f.dialog;
        EXPECT_EQ(bild, QStringLiteral("bleibt.png")) << f.dialog;
        ASSERT_EQ(antworten.anfragen.size(), 1u) << f.dialog;
        EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpFehler"));
        EXPECT_EQ(antworten.anfragen[0].text, QStringLiteral("Der Dialog \"%1\" konnte nicht ausgeführt werden.\r\n"
                                                             "kein Fenstersystem")
                                                  .arg(QString::fromUtf8(f.dialog)));
    }
}

} // namespace
} // namespace melvok

namespace melvok {
namespace {

// The printer service's print dialog is the provider's: cancelled and
// confirmed answers come back, and no window opens in a test. Without the
// system dialogs the choice counts as cancelled.
TEST_F(SysDialogFixture, PrintDialogAsksTheProvider)
{
    SkriptDialoge d;
    QTemporaryDir ordner;
    TPrinterSS drucker;
    drucker.setDruckerQuelle([] { return QStringList(); });
    drucker.setAusgabeDatei(ordner.filePath(QStringLiteral("druck.pdf")));
    EXPECT_FALSE(drucker.DoPrintDialog());
    d.druckerBestaetigt = true;
    EXPECT_TRUE(drucker.DoPrintDialog());
    EXPECT_EQ(d.druckerLaeufe, 2);

    setzeDruckDialog({});
    EXPECT_FALSE(drucker.DoPrintDialog());
    EXPECT_EQ(d.druckerLaeufe, 2);
    setzeDruckDialog([](QPrinter& p) { return sysDialogAnbieter().Drucker(p); });
}

} // namespace
} // namespace melvok
