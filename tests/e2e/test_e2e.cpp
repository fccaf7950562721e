// The contest road from end to end, driven as an operator drives the
// program: the whole program started on an empty data folder with a main
// loop of the test's own, the main window driven directly and every other
// window through one modal runner that branches on the window's name. Each
// step names itself, so a failure says where the road broke.
#include "contestlog/contestlog_globals.h"
#include "contestlog/adifimport/contadifimport.h"
#include "contestlog/korrektur/contesteingabestd2.h"
#include "contestlog/window/contlogstd.h"
#include "../results/adifpruefung.h"
#include "pdfpruefung.h"
#include "test_heim.h"
#include "refdata/dbprefix.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"
#include "formstest.h"
#include "results/results_globals.h"
#include "contest/tables/dbcontest.h"
#include "shell/contestbrow.h"
#include "shell/modulcontest.h"
#include "shell/eingcontform.h"
#include "shell/shell_globals.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/controls/mausgrids.h"
#include "ui/controls/prefauswahl.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/sysdialogs.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QMenu>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <deque>
#include <tuple>
#include <map>
#include <optional>

namespace melvok {
namespace {

// Message dialogs: recorded and answered by their text (OK where no rule
// names them), so the test sees every message an operator would see.
struct Meldungen : TAntwortGeber {
    std::vector<TDialogAnfrage> anfragen;
    std::vector<std::pair<QString, int>> regeln; // text part -> answer
    std::optional<int> Antwort(const TDialogAnfrage& a) override
    {
        anfragen.push_back(a);
        for (const auto& [teil, antwort] : regeln)
            if (a.text.contains(teil))
                return antwort;
        return mrOk;
    }
};

// The file and printer dialogs: the next file name of the queue; the
// printer prints into a PDF file.
struct Dateidialoge : ISysDialogAnbieter {
    std::deque<QString> dateien;
    QString pdf;
    bool Datei(const TDateiDialogAnfrage&, QString& name, int& filterIndex) override
    {
        if (dateien.empty())
            return false;
        name = dateien.front();
        dateien.pop_front();
        filterIndex = 0;
        return true;
    }
    bool Ordner(const QString&, const QString&, QString&) override { return false; }
    bool Schrift(QWidget*, QFont&, QColor&, bool) override { return false; }
    bool Farbe(QColor&) override { return false; }
    bool Drucker(QPrinter& p) override
    {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    }
};

void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// Into an entry field by a click, everything there replaced by the text.
void tippe(QWidget* w, const QString& text)
{
    klick(w);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, text);
}

// One QSO as the operator types it: the call, the DOK and (on VHF) the
// locator; "call:", "dok:" or "loc:" and a slip typed first into that field
// and erased with Backspace before the right text; then the score panel's
// figures after the QSO, worked out by hand from the contest's rules.
struct Zeile {
    const char* call;
    const char* dok;
    const char* loc;
    const char* vertippt;
    int qso, punkte, multi;
};

// Bayern-Ost-Contest, own DOK U12 (so the station is from district U): a
// DOK of district U (and Z16) counts one multiplier, any other DOK two; no
// DOK and "NM" count none. Every QSO scores 1, except a repeat of a call on
// band and mode (0) and every QSO with the own DOK after the first (0).
// On VHF each new 4-character locator counts one multiplier more.
// Claimed score: points times multipliers.
const std::vector<Zeile> kKurzwelle = {
    {"DL2AB", "U05", "", "", 1, 1, 1},         {"DL3CD", "U05", "", "", 2, 2, 1},
    {"DL4EF", "U12", "", "", 3, 3, 2},         {"DL5GH", "U12", "", "", 4, 3, 2},
    {"DL2AB", "U05", "", "", 5, 3, 2},         {"DK1XY", "B14", "", "call:DK1XZ", 6, 4, 4},
    {"OE1ABC", "", "", "", 7, 5, 4},           {"DL6IJ", "NM", "", "", 8, 6, 4},
    {"DL7KL", "X99", "", "dok:X98", 9, 7, 6},  {"DL8MN", "U05", "", "", 10, 8, 6},
    {"DF1OP", "B14", "", "", 11, 9, 6},        {"DO1QR", "Z16", "", "", 12, 10, 7},
    {"OK1ST", "", "", "", 13, 11, 7},          {"DL9UV", "C25", "", "", 14, 12, 9},
    {"DK2WX", "U22", "", "", 15, 13, 10},      {"DB3YZ", "P07", "", "", 16, 14, 12},
    {"DL3CD", "U05", "", "", 17, 14, 12},      {"DJ4AA", "B14", "", "", 18, 15, 12},
    {"DH5BB", "U15", "", "", 19, 16, 13},      {"SP1CC", "", "", "", 20, 17, 13},
    {"DL1DD", "F35", "", "", 21, 18, 15},      {"DK5EE", "U12", "", "", 22, 18, 15},
    {"DM6FF", "U30", "", "", 23, 19, 16},      {"DC7GG", "R01", "", "", 24, 20, 18},
    {"DG8HH", "F35", "", "", 25, 21, 18},
};

// DL4EF is known to the call database from the HF log with U12: the B14
// typed here stays.
const std::vector<Zeile> kUKW = {
    {"DL2AB", "U05", "JN69", "", 1, 1, 2},          {"DL3CD", "U05", "JN69", "", 2, 2, 2},
    {"DL4EF", "B14", "JN59", "", 3, 3, 5},          {"OK1ST", "", "JN79", "loc:JZ79", 4, 4, 6},
    {"DL5GH", "U12", "JN68", "", 5, 5, 8},          {"DK1XY", "B14", "JO50", "", 6, 6, 9},
    {"DL2AB", "U05", "JN69", "", 7, 6, 9},          {"DF1OP", "U12", "JN58", "", 8, 6, 10},
    {"OE2XYZ", "", "JN67", "", 9, 7, 11},           {"DL9UV", "C25", "JN48", "", 10, 8, 14},
    {"DK2WX", "U22", "JN69", "", 11, 9, 15},        {"DB3YZ", "P07", "JO41", "", 12, 10, 18},
    {"DJ4AA", "B14", "JN58", "", 13, 11, 18},       {"DH5BB", "U15", "JN68", "", 14, 12, 19},
    {"DL1DD", "F35", "JO40", "", 15, 13, 22},       {"DM6FF", "U30", "JN69", "", 16, 14, 23},
    {"DC7GG", "R01", "JO60", "", 17, 15, 26},       {"OK2ABC", "", "JN89", "", 18, 16, 27},
    {"DG8HH", "F35", "JO40", "", 19, 17, 27},       {"DL7KL", "X99", "JO30", "", 20, 18, 30},
    {"DO1QR", "Z16", "JN57", "", 21, 19, 32},       {"DL8MN", "U05", "JN68", "", 22, 20, 32},
    {"DK3AB", "U31", "JN78", "", 23, 21, 34},       {"DL6IJ", "NM", "JN69", "", 24, 22, 34},
    {"DL4ZZ", "B01", "JN49", "", 25, 23, 37},
};

QString panel(const TContestLogStd& f)
{
    return f.ltotalqso->text() + QLatin1Char('|') + f.ltotalmulti->text() + QLatin1Char('|') + f.ltotalpunkte->text()
           + QLatin1Char('|') + f.ltotal->text();
}

std::string erwartetesPanel(int qso, int punkte, int multi)
{
    return QStringLiteral("%1 QSO|%2 Multi x|%3 Punkte =|%4 Pkt.")
        .arg(qso)
        .arg(multi)
        .arg(punkte)
        .arg(punkte * multi)
        .toStdString();
}

// The texts of one column of the rows a list shows, by its title.
QStringList spalte(ThpBrow* b, const QString& titel)
{
    QStringList r;
    QAbstractItemModel* m = b->BrowDBGridCtrl->DBControl->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == titel)
            for (int z = 0; z < m->rowCount(); ++z)
                r << m->data(m->index(z, c)).toString().trimmed();
    return r;
}

// A click on the row of a list that shows the text in the column.
void klickeZeile(ThpBrow* b, const QString& titel, const QString& text)
{
    ThpMouseDBGrid* g = b->BrowDBGridCtrl->DBControl;
    const int z = int(spalte(b, titel).indexOf(text));
    ASSERT_GE(z, 0) << text.toStdString();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(z, 1)).center());
}

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A written file against its golden file, line by line; only the date the
// file was made is taken out of both (lines marked in the golden file with
// "{DATUM}" match any text there).
void vergleicheMitGolden(const QString& datei, const QString& golden)
{
    SCOPED_TRACE(("file " + QFileInfo(datei).fileName()).toStdString());
    const QByteArray ist = lies(datei);
    const QByteArray soll = lies(QStringLiteral(MELVOK_E2E_GOLDEN_DIR "/") + golden);
    ASSERT_FALSE(soll.isEmpty()) << "golden file " << golden.toStdString();
    ASSERT_FALSE(ist.isEmpty()) << "not written";
    const QList<QByteArray> a = ist.split('\n');
    const QList<QByteArray> b = soll.split('\n');
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray z = i < a.size() ? a[i] : QByteArray("<missing line>");
        const QByteArray g = i < b.size() ? b[i] : QByteArray("<no such line>");
        const int p = int(g.indexOf("{DATUM}"));
        bool gleich = z == g;
        if (p >= 0) {
            const QByteArray nach = g.mid(p + 7);
            gleich = z.startsWith(g.left(p)) && z.endsWith(nach) && z.size() >= p + nach.size();
        }
        EXPECT_TRUE(gleich) << "line " << i + 1 << "\n  written: " << z.toStdString() << "\n  golden:  "
                            << g.toStdString();
    }
}

// A field of the file dragged onto the log field of the same name. The
// offscreen platform runs no drag loop, so the drag's events go to the
// list as the platform would send them: enter, move, drop.
void ziehe(QListWidget& rechts, const QString& tag)
{
    const auto ziel = rechts.findItems(tag, Qt::MatchExactly);
    ASSERT_EQ(ziel.size(), 1) << tag.toStdString();
    const QPointF p = rechts.visualItemRect(ziel.first()).center();
    QMimeData daten;
    daten.setText(tag);
    QDragEnterEvent rein(p.toPoint(), Qt::CopyAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(rechts.viewport(), &rein);
    QDragMoveEvent ueber(p.toPoint(), Qt::CopyAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(rechts.viewport(), &ueber);
    ASSERT_TRUE(ueber.isAccepted()) << tag.toStdString();
    QDropEvent fallen(p, Qt::CopyAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(rechts.viewport(), &fallen);
}

// A QSO of a logger's file and what the station sent, as the operator types it.
struct ImportZeile {
    const char* call;
    const char* dok; // what the station sent, as typed
    const char* loc;
    const char* adif; // the logger's exchange fields
};

class Strasse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        altOrdner = QDir::currentPath();
        heim.emplace(dir.path() + QStringLiteral("/heim"));
        qputenv("MELVOK_DATA_DIR", QFile::encodeName(dir.path() + QStringLiteral("/daten")));
        installAntwortGeber(&meldungen);
        installSysDialogAnbieter(&dialoge);
    }
    void TearDown() override
    {
        installSysDialogAnbieter(nullptr);
        installAntwortGeber(nullptr);
        QDir::setCurrent(altOrdner);
        heim.reset();
    }

    // The program from its start to its end, its main window driven by
    // schleife, with the test's clock.
    int programm(const std::function<void(TContestBrow&)>& schleife)
    {
        QString fehler;
        EXPECT_TRUE(MelvokDatenOrdnerWaehlen(fehler)) << fehler.toStdString();
        return MelvokProgramm(
            [&](TContestBrow& f) {
                oDates->setClock(&uhr);
                f.show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
                schleife(f);
                oDates->setClock(nullptr);
                return 0;
            },
            [] {
                installContestlogGlobals();
                installResultsGlobals();
            });
    }

    // The next window of that name runs aktion.
    void erwarte(const QString& name, std::function<void(ThpForm&)> aktion)
    {
        fenster[name].push_back(std::move(aktion));
    }
    void treibe(ThpForm& f)
    {
        if (f.objectName() == QLatin1String("PrefAuswahl") && dxccWahl) {
            dxccWahl(f);
            return;
        }
        auto& q = fenster[f.objectName()];
        if (q.empty()) {
            ADD_FAILURE() << "unexpected window " << f.objectName().toStdString() << " \""
                          << f.windowTitle().toStdString() << "\"";
            f.done(2);
            return;
        }
        auto aktion = std::move(q.front());
        q.pop_front();
        aktion(f);
    }
    bool alleFensterGelaufen() const
    {
        for (const auto& [name, q] : fenster)
            if (!q.empty())
                return false;
        return true;
    }

    // Messages whose text holds teil, since the count vorher.
    void vergleicheImportMitGetipptem(int kategorie, const char* band, const std::vector<ImportZeile>& qsos,
                                      const QStringList& genannt);
    int meldungenMit(const QString& teil, size_t vorher = 0) const
    {
        int n = 0;
        for (size_t i = vorher; i < meldungen.anfragen.size(); ++i)
            n += meldungen.anfragen[i].text.contains(teil) ? 1 : 0;
        return n;
    }

    void tippeQSO(TContestLogStd& f, const Zeile& z)
    {
        uhr.advanceMs(60000);
        QTest::qWait(15); // the window's clock takes the new minute
        klick(f.eCall);
        const QString vertippt = QString::fromLatin1(z.vertippt);
        auto slip = [&](QWidget* w, const char* feld) {
            if (!vertippt.startsWith(QLatin1String(feld)))
                return;
            const QString falsch = vertippt.mid(int(qstrlen(feld)));
            QTest::keyClicks(w, falsch);
            for (int k = 0; k < falsch.size(); ++k)
                QTest::keyClick(w, Qt::Key_Backspace);
        };
        slip(f.eCall, "call:");
        QTest::keyClicks(f.eCall, QString::fromLatin1(z.call));
        // Enter walks the row; in the exchange fields the operator types
        // over what the window offers (a DOK the call database knows).
        for (int i = 0; i < 8 && !f.eCall->text().isEmpty(); ++i) {
            QWidget* w = QApplication::focusWidget();
            if (!w) {
                // A window that opened over the log (the DXCC choice) has
                // closed; the offscreen platform does not hand the
                // activation back by itself, a desktop does.
                f.activateWindow();
                (void)QTest::qWaitForWindowActive(&f);
                w = QApplication::focusWidget();
            }
            ASSERT_NE(w, nullptr);
            if (w == f.eRSTr2 || w == f.eRSTr3) {
                QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w, Qt::Key_Delete);
                slip(w, w == f.eRSTr2 ? "dok:" : "loc:");
                QTest::keyClicks(w, QString::fromLatin1(w == f.eRSTr2 ? z.dok : z.loc));
            }
            QTest::keyClick(w, Qt::Key_Return);
        }
        EXPECT_TRUE(f.eCall->text().isEmpty()) << "the QSO was not saved";
    }

    // The log window as the operator finds it: a size that shows the whole
    // list, the clock's second quick.
    static void einrichten(TContestLogStd& f)
    {
        f.resize(1300, 1000);
        f.timerzeit->setInterval(5);
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    QString altOrdner;
    // The program's settings and documents, in the test's own home.
    std::optional<testsupport::HeimUnter> heim;
    Meldungen meldungen;
    Dateidialoge dialoge;
    FixedDateClock uhr{QDate(2025, 10, 18), QTime(6, 0), QTimeZone::utc()};
    std::map<QString, std::deque<std::function<void(ThpForm&)>>> fenster;
    // The DXCC choice window, wherever it opens while set.
    std::function<void(ThpForm&)> dxccWahl;
};

// The set-up of a new log: the station's data, the category (a click on
// its caption), the computer's clock in UTC, then "Contest starten".
void neuesLog(TEingContestStdForm& f, const QString& name, int kategorie)
{
    tippe(f.eName, name);
    tippe(f.eCall_, QStringLiteral("DL1ABC"));
    tippe(f.eDOK, QStringLiteral("U12"));
    tippe(f.eLoc, QStringLiteral("JN68AB"));
    tippe(f.ecname, QStringLiteral("Otto Muster"));
    tippe(f.eStrasse, QStringLiteral("Weg 1"));
    tippe(f.ePLZ, QStringLiteral("94032"));
    tippe(f.eOrt, QStringLiteral("Passau"));
    tippe(f.eEMail, QStringLiteral("otto@example.org"));
    QRadioButton* k = f.eteilnahmeart->Knopf(kategorie);
    ASSERT_NE(k, nullptr);
    QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(k->height(), k->height() / 2));
    EXPECT_EQ(f.eteilnahmeart->ItemIndex(), kategorie);
    EXPECT_TRUE(f.eHMja->isChecked()) << "own DOK U12: a station of district U";
    klick(f.rZeitUTC);
    // Ask when a call's prefix belongs to several entities.
    klick(f.cPrefixmenue);
    EXPECT_TRUE(f.cPrefixmenue->isChecked());
    klick(f.btnstart);
}

TEST_F(Strasse, FromAnEmptyDataFolderToTheWrittenFiles)
{
    // Generous: a log window stays open while a whole log is typed, and the
    // sanitizer build runs several times slower. A window that never closes
    // fails the test after it instead of hanging.
    ModalTreiber treiber([this](ThpForm& f) { treibe(f); }, 90000);
    // The files and pictures the road writes stay under the build folder
    // for review.
    const QString ausgabe = QStringLiteral(MELVOK_BINARY_DIR "/e2e/");
    QDir(ausgabe).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(ausgabe));

    // A log typed in from the first QSO: after each the score panel.
    auto logTippen = [this](const std::vector<Zeile>& zeilen, const char* schritt) {
        return [this, zeilen, schritt](ThpForm& tf) {
            SCOPED_TRACE(schritt);
            auto& f = dynamic_cast<TContestLogStd&>(tf);
            einrichten(f);
            EXPECT_EQ(panel(f).toStdString(), erwartetesPanel(0, 0, 0));
            for (const Zeile& z : zeilen) {
                SCOPED_TRACE(z.call);
                tippeQSO(f, z);
                EXPECT_EQ(panel(f).toStdString(), erwartetesPanel(z.qso, z.punkte, z.multi));
            }
            QStringList calls;
            for (const Zeile& z : zeilen)
                calls << QString::fromLatin1(z.call);
            EXPECT_EQ(spalte(f.BrowLogbuch, QStringLiteral("Call")), calls);
            klick(f.MenueBeenden);
        };
    };
    auto zusammenfassungSchliessen = [](ThpForm& tf) { klick(dynamic_cast<TEingContestStdForm&>(tf).btnOK); };

    // --- First start: empty data folder, two new logs ----------------------------
    {
        SCOPED_TRACE("step: first start and two new logs");
        erwarte(QStringLiteral("EingContestStdForm"), [](ThpForm& tf) {
            // Over the main window with its empty list of contest logs.
            ASSERT_NE(ContestBrow, nullptr);
            EXPECT_TRUE(ContestBrow->isVisible());
            const QAbstractItemModel* m = ContestBrow->Brow->BrowDBGridCtrl->DBControl->model();
            EXPECT_EQ(m->rowCount(), 0);
            EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
            neuesLog(dynamic_cast<TEingContestStdForm&>(tf), QStringLiteral("BOC 2025 KW"), 0);
        });
        erwarte(QStringLiteral("ContestLogStd"), logTippen(kKurzwelle, "step: typing the HF log"));
        erwarte(QStringLiteral("EingContestStdForm"), zusammenfassungSchliessen);
        const size_t vorher = meldungen.anfragen.size();
        EXPECT_EQ(programm([&](TContestBrow& w) {
                      // The start imported the default prefix data and, with
                      // no log yet, opened the set-up of a new one at once.
                      EXPECT_GT(TdbPrefix(ePrefix, eTreiberSQLite).UsedRecs(), 1000);
                      QTRY_VERIFY_WITH_TIMEOUT(alleFensterGelaufen(), 90000);
                      EXPECT_EQ(meldungenMit(QStringLiteral("Call bereits auf Band/Mode vorhanden: DL2AB"), vorher),
                                1);
                      EXPECT_EQ(spalte(w.Brow, QStringLiteral("Name")), QStringList{QStringLiteral("BOC 2025 KW")});

                      // The VHF log through "Neu", on the second day.
                      uhr.setNowUtc(QDateTime(QDate(2025, 10, 19), QTime(7, 0), QTimeZone::utc()));
                      erwarte(QStringLiteral("EingContestStdForm"), [](ThpForm& tf) {
                          neuesLog(dynamic_cast<TEingContestStdForm&>(tf), QStringLiteral("BOC 2025 UKW"), 4);
                      });
                      erwarte(QStringLiteral("ContestLogStd"), logTippen(kUKW, "step: typing the VHF log"));
                      erwarte(QStringLiteral("EingContestStdForm"), zusammenfassungSchliessen);
                      const size_t vorUKW = meldungen.anfragen.size();
                      klick(w.btnNeuxv4);
                      EXPECT_TRUE(alleFensterGelaufen());
                      EXPECT_EQ(meldungenMit(QStringLiteral("Fehler bei Locator-Angabe"), vorUKW), 0)
                          << "a locator slip mended before the field is left is not named (a message "
                             "while typing would take the next keys)";
                      EXPECT_EQ(spalte(w.Brow, QStringLiteral("Name")),
                                (QStringList{QStringLiteral("BOC 2025 KW"), QStringLiteral("BOC 2025 UKW")}));
                      EXPECT_EQ(spalte(w.Brow, QStringLiteral("Datum (von)")),
                                (QStringList{QStringLiteral("18.10.2025"), QStringLiteral("19.10.2025")}));
                      // The picture at the window's design size (the offscreen
                      // screen is smaller).
                      w.resize(1205, 699);
                      QApplication::processEvents();
                      w.grab().save(ausgabe + QStringLiteral("hauptfenster.png"));
                      meldungen.regeln.push_back({QStringLiteral("Programm beenden?"), mrYes});
                      QTest::keyClick(&w, Qt::Key_Escape);
                      EXPECT_FALSE(w.isVisible()) << "Esc and Yes end the program";
                  }),
                  0);
    }
    if (HasFailure())
        return;

    // --- Second start: both logs still there; corrections, import, files ---------
    SCOPED_TRACE("step: second start");
    QFile adif(ausgabe + QStringLiteral("nachtrag.adi"));
    ASSERT_TRUE(adif.open(QIODevice::WriteOnly));
    adif.write(lies(QStringLiteral(MELVOK_E2E_GOLDEN_DIR "/nachtrag.adi")));
    adif.close();
    dialoge.dateien = {adif.fileName()};

    // The VHF log reopened: every QSO and figure as it was.
    erwarte(QStringLiteral("EingContestStdForm"), [](ThpForm& tf) {
        klick(dynamic_cast<TEingContestStdForm&>(tf).btnstart);
    });
    erwarte(QStringLiteral("ContestLogStd"), [this](ThpForm& tf) {
        SCOPED_TRACE("step: the VHF log after the restart");
        auto& f = dynamic_cast<TContestLogStd&>(tf);
        einrichten(f);
        const Zeile& z = kUKW.back();
        EXPECT_EQ(panel(f).toStdString(), erwartetesPanel(z.qso, z.punkte, z.multi));
        QStringList calls;
        for (const Zeile& q : kUKW)
            calls << QString::fromLatin1(q.call);
        EXPECT_EQ(spalte(f.BrowLogbuch, QStringLiteral("Call")), calls);
        {
            SCOPED_TRACE("step: a call whose prefix needs the DXCC choice");
            int gefragt = 0;
            dxccWahl = [&gefragt](ThpForm& pf) {
                ++gefragt;
                // Arrow down to the second entity, Enter takes it.
                auto& d = dynamic_cast<TPrefAuswahl&>(pf);
                for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
                    QWidget* ziel = QApplication::focusWidget();
                    QTest::keyClick(ziel && d.isAncestorOf(ziel) ? ziel : d.Edit1, k);
                }
            };
            tippeQSO(f, Zeile{"QA1XYZ", "", "JO22", "", 26, 24, 38});
            dxccWahl = {};
            EXPECT_EQ(gefragt, 1);
            EXPECT_EQ(panel(f).toStdString(), erwartetesPanel(26, 24, 38));
            TdbContest log(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(),
                           eTreiberSQLite);
            ASSERT_TRUE(log.FindeCall(QStringLiteral("QA1XYZ")));
            EXPECT_EQ(log.clDXCC(), QStringLiteral("QA2")) << "the entity chosen in the window";
        }
        klick(f.MenueBeenden);
    });
    erwarte(QStringLiteral("EingContestStdForm"), zusammenfassungSchliessen);

    // The HF log: change, delete (with the renumbering), ADIF import.
    erwarte(QStringLiteral("EingContestStdForm"), [](ThpForm& tf) {
        klick(dynamic_cast<TEingContestStdForm&>(tf).btnstart);
    });
    erwarte(QStringLiteral("ContestLogStd"), [this, ausgabe](ThpForm& tf) {
        auto& f = dynamic_cast<TContestLogStd&>(tf);
        einrichten(f);
        {
            SCOPED_TRACE("step: the HF log after the restart");
            const Zeile& z = kKurzwelle.back();
            EXPECT_EQ(panel(f).toStdString(), erwartetesPanel(z.qso, z.punkte, z.multi));
            QStringList calls;
            for (const Zeile& q : kKurzwelle)
                calls << QString::fromLatin1(q.call);
            EXPECT_EQ(spalte(f.BrowLogbuch, QStringLiteral("Call")), calls);
        }
        {
            SCOPED_TRACE("step: change the DOK of DL6IJ from NM to C26");
            erwarte(QStringLiteral("ContestEingabeStd2Form"), [](ThpForm& ef) {
                auto& e = dynamic_cast<TContestEingabeStd2Form&>(ef);
                tippe(e.eRSTr2, QStringLiteral("C26"));
                QTest::keyClick(&e, Qt::Key_Escape);
            });
            // F5 takes the operator into the log list, where its buttons work.
            QTest::keyClick(f.eCall, Qt::Key_F5);
            klickeZeile(f.BrowLogbuch, QStringLiteral("Call"), QStringLiteral("DL6IJ"));
            ASSERT_TRUE(f.btnAendern->isEnabled());
            klick(f.btnAendern);
            EXPECT_EQ(spalte(f.BrowLogbuch, QStringLiteral("DOK")).at(7), QStringLiteral("C26"));
            EXPECT_EQ(panel(f).toStdString(), erwartetesPanel(25, 21, 20));
        }
        {
            SCOPED_TRACE("step: delete DK5EE (a second QSO with the own DOK)");
            meldungen.regeln.push_back({QStringLiteral("Eintrag löschen: DK5EE ?"), mrYes});
            QTest::keyClick(f.eCall, Qt::Key_F5);
            klickeZeile(f.BrowLogbuch, QStringLiteral("Call"), QStringLiteral("DK5EE"));
            ASSERT_TRUE(f.btnLoeschen->isEnabled());
            klick(f.btnLoeschen);
            // The serials the list shows stay as they were sent; the QSO
            // numbers of the table are renumbered without a gap.
            QStringList nr, gespeichert;
            for (int i = 1; i <= 24; ++i)
                nr << QString::number(i);
            TdbContest log(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(),
                           eTreiberSQLite);
            for (bool da = log.Erste(4, eDBLimitCache); da; da = log.Naechste(false, true))
                gespeichert << QString::number(log.clNummer());
            EXPECT_EQ(gespeichert, nr) << "QSO numbers renumbered without a gap";
            EXPECT_FALSE(spalte(f.BrowLogbuch, QStringLiteral("Nr")).contains(QStringLiteral("22")));
            EXPECT_FALSE(spalte(f.BrowLogbuch, QStringLiteral("Call")).contains(QStringLiteral("DK5EE")));
            EXPECT_EQ(panel(f).toStdString(), erwartetesPanel(24, 21, 20));
        }
        {
            SCOPED_TRACE("step: ADIF import with one broken record");
            erwarte(QStringLiteral("ContestAdifimportForm"), [](ThpForm& af) {
                auto& a = dynamic_cast<TContestAdifimportForm&>(af);
                klick(a.btndatei);
                QStringList links;
                for (int i = 0; i < a.ListeLinks->count(); ++i)
                    links << a.ListeLinks->item(i)->text();
                EXPECT_EQ(links, (QStringList{QStringLiteral("CALL"), QStringLiteral("QSO_DATE"),
                                              QStringLiteral("TIME_ON"), QStringLiteral("BAND"), QStringLiteral("MODE"),
                                              QStringLiteral("RST_SENT"), QStringLiteral("RST_RCVD")}));
                for (const QString& tag : links)
                    ziehe(*a.ListeRechtsLB, tag);
                EXPECT_EQ(a.ListeLinks->count(), 0);
                ASSERT_TRUE(a.btnimportstart->isEnabled());
                klick(a.btnimportstart);
            });
            const size_t vorher = meldungen.anfragen.size();
            klick(f.btnadifimport);
            EXPECT_EQ(meldungenMit(QString::fromUtf8("2 Datensätze importiert"), vorher), 1);
            EXPECT_EQ(meldungenMit(QString::fromUtf8("1 fehlerhafte Datensätze übersprungen"), vorher), 1);
            EXPECT_EQ(spalte(f.BrowLogbuch, QStringLiteral("Call")).mid(24),
                      (QStringList{QStringLiteral("DL1ZZ"), QStringLiteral("DK9YY")}));
            EXPECT_EQ(panel(f).toStdString(), erwartetesPanel(26, 23, 20));
        }
        f.grab().save(ausgabe + QStringLiteral("logfenster.png"));
        klick(f.MenueBeenden);
    });
    // The summary after the HF log: every file through "Drucken / E-Log".
    erwarte(QStringLiteral("EingContestStdForm"), [&, this](ThpForm& tf) {
        SCOPED_TRACE("step: files and cover sheet");
        auto& f = dynamic_cast<TEingContestStdForm&>(tf);
        auto job = [&](enumDruckContest j, const QString& datei) {
            if (!datei.isEmpty())
                dialoge.dateien = {ausgabe + datei};
            erwarte(QStringLiteral("ToolsMemoForm"), [](ThpForm& mf) { QTest::keyClick(&mf, Qt::Key_Escape); });
            klick(f.btnDruck);
            QMenu* m = f.druckwagpopup;
            QAction* a = f.druckAktion(j);
            ASSERT_TRUE(m->isVisible() && a && a->isEnabled()) << int(j);
            QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
            if (datei.isEmpty())
                fenster[QStringLiteral("ToolsMemoForm")].clear();
        };
        job(eDruckContest_Cabrillo, QStringLiteral("DL1ABC.CBR"));
        job(eDruckContest_ADIF, QStringLiteral("DL1ABC.ADI"));
        job(eDruckContest_ELogDeckblatt, QStringLiteral("DL1ABC.SUM"));
        job(eDruckContest_EListe, QStringLiteral("DL1ABC.ALL"));
        dialoge.pdf = ausgabe + QStringLiteral("deckblatt.pdf");
        job(eDruckContest_PapierDeckblatt, QString());
        klick(f.btnOK);
    });
    EXPECT_EQ(programm([&](TContestBrow& w) {
                  // A prefix file that has a group of two entities under
                  // one prefix, as an update may bring.
                  {
                      TdbPrefix t(ePrefix);
                      for (const auto& [menue, dxcc, land] :
                           {std::tuple{"-", "QA", "Alpha Gruppe"}, std::tuple{"1", "QA1", "Alpha"},
                            std::tuple{"2", "QA2", "Beta"}}) {
                          t.Clear();
                          t.SetPrefix(QStringLiteral("QA"));
                          t.SetMenue(QString::fromLatin1(menue));
                          t.SetDXCC(QString::fromLatin1(dxcc));
                          t.SetCountry(QString::fromLatin1(land));
                          t.SetContinent(QStringLiteral("EU"));
                          t.SetIstPref(QLatin1Char('J'));
                          ASSERT_TRUE(t.Add(eDBAddStd));
                      }
                  }
                  EXPECT_EQ(spalte(w.Brow, QStringLiteral("Name")),
                            (QStringList{QStringLiteral("BOC 2025 KW"), QStringLiteral("BOC 2025 UKW")}));
                  klickeZeile(w.Brow, QStringLiteral("Name"), QStringLiteral("BOC 2025 UKW"));
                  QTest::keyClick(w.Brow->BrowDBGridCtrl->DBControl, Qt::Key_Return);
                  klickeZeile(w.Brow, QStringLiteral("Name"), QStringLiteral("BOC 2025 KW"));
                  QTest::keyClick(w.Brow->BrowDBGridCtrl->DBControl, Qt::Key_Return);
                  EXPECT_TRUE(alleFensterGelaufen());
                  meldungen.regeln.push_back({QStringLiteral("Programm beenden?"), mrYes});
                  QTest::keyClick(&w, Qt::Key_Escape);
              }),
              0);

    // No error message on the whole road.
    for (const TDialogAnfrage& a : meldungen.anfragen)
        EXPECT_FALSE(a.art.startsWith(QStringLiteral("hpFehler"))) << a.text.toStdString();

    {
        SCOPED_TRACE("step: the written files against the golden files");
        for (const auto& [datei, golden] : std::vector<std::pair<QString, QString>>{
                 {QStringLiteral("DL1ABC.CBR"), QStringLiteral("kw.cbr")},
                 {QStringLiteral("DL1ABC.ADI"), QStringLiteral("kw.adi")},
                 {QStringLiteral("DL1ABC.SUM"), QStringLiteral("kw.sum")},
                 {QStringLiteral("DL1ABC.ALL"), QStringLiteral("kw.all")}})
            vergleicheMitGolden(ausgabe + datei, golden);
        // The ADIF export read by the test's own ADIF reader: the header
        // names its ADIF version, and every record's GRIDSQUARE and
        // MY_GRIDSQUARE is empty or a locator ADIF takes.
        const resultstest::AdifDatei adif = resultstest::leseAdif(lies(ausgabe + QStringLiteral("DL1ABC.ADI")));
        EXPECT_TRUE(adif.fehler.isEmpty()) << adif.fehler.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(adif.saetze.size(), 26u);
        // The printed cover sheet: its text line by line, blanks folded.
        QByteArray text;
        for (const QString& z : testhilfe::pdfSeitenText(ausgabe + QStringLiteral("deckblatt.pdf"), 1).split(QLatin1Char('\n')))
            if (!z.simplified().isEmpty())
                text += z.simplified().toUtf8() + '\n';
        QFile t(ausgabe + QStringLiteral("deckblatt.txt"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(text);
        t.close();
        vergleicheMitGolden(t.fileName(), QStringLiteral("kw_deckblatt.txt"));
    }
}

// --- An imported log equals the same QSOs typed ------------------------------
//
// A generic logger's 2 m file: the exchange the station sent in SRX_STRING
// (or behind the report), the station's home square in GRIDSQUARE and a DOK
// a call database remembers in DARC_DOK beside it. Imported through the log
// window's dialog into a new VHF log, it gives every row's DOK and locator,
// the score panel and the Cabrillo file's QSO lines of a second new log where
// the operator typed what the stations sent; the same with an 80 m file in
// an HF log.
const std::vector<ImportZeile> kImportUKW = {
    {"DL2AB", "U05", "JN69AA", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <SRX_STRING:10>U05 JN69AA <GRIDSQUARE:6>JN69AA"},
    // Portable stations abroad: the home square beside the one sent.
    {"OK2ABC/P", "", "JN99AB", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <SRX_STRING:6>JN99AB <GRIDSQUARE:4>JN89"},
    {"OK1XYZ", "", "JO70CD", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <SRX_STRING:9>599JO70CD <GRIDSQUARE:4>JO60"},
    {"OE1ABC/P", "", "JN47", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <SRX_STRING:8>599/JN47 <GRIDSQUARE:4>JN37"},
    // At home: the home square and a remembered DOK beside the ones sent.
    {"DL2ABC/P", "B01", "JO50AB", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <SRX_STRING:10>B01 JO50AB <GRIDSQUARE:6>JO51CD"},
    {"DL1ABD", "B01", "JO40", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <SRX_STRING:12>599 B01 JO40 <DARC_DOK:3>C22 <GRIDSQUARE:4>JO40"},
    // A special DOK of a locator's shape.
    {"DL2DDD", "DL50", "JN59SP", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <SRX_STRING:11>DL50 JN59SP <GRIDSQUARE:6>JN59SP"},
    {"DA0BOC", "DA70", "JN69QE", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <SRX_STRING:15>599/DA70/JN69QE"},
    {"DJ5MN", "DL50", "JN58TD", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <DARC_DOK:4>DL50 <GRIDSQUARE:6>JN58TD"},
    {"DL3ABC", "C21", "JO40AB", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <SRX_STRING:10>C21 JO40AB <GRIDSQUARE:6>JO40XY"},
    {"DK1XY", "B14", "JO50", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <SRX_STRING:8>B14 JO50 <DARC_DOK:3>B14 <GRIDSQUARE:4>JO50"},
    {"DF1OP", "U12", "JN58", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <RST_RCVD:11>59 U12 JN58 <GRIDSQUARE:4>JN58"},
    {"DL4EF", "L68", "JO40", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <RST_RCVD:12>599/JO40/L68 <GRIDSQUARE:4>JO41"},
    {"OK1ST", "", "JN79", "<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN68AB <SRX_STRING:4>JN79"},
};

// The file of the QSOs imported into a new log of the category, the same
// QSOs typed into another: rows, score panel and Cabrillo QSO lines equal.
void Strasse::vergleicheImportMitGetipptem(int kategorie, const char* band, const std::vector<ImportZeile>& qsos,
                                           const QStringList& genannt)
{
    ModalTreiber treiber([this](ThpForm& f) { treibe(f); }, 90000);
    const QString ausgabe = QStringLiteral(MELVOK_BINARY_DIR "/e2e-import/%1/").arg(QString::fromLatin1(band));
    QDir(ausgabe).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(ausgabe));
    const QDateTime beginn(QDate(2025, 10, 19), QTime(7, 0), QTimeZone::utc());
    // The QSOs one minute apart, as the typed ones are.
    QByteArray datei("Written by a generic logger\n<ADIF_VER:5>3.1.4 <PROGRAMID:4>Hand <EOH>\n");
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        const ImportZeile& z = qsos[i];
        const QString zeit = beginn.addSecs(60 * qint64(i + 1)).toString(QStringLiteral("HHmm"));
        datei += QStringLiteral("<CALL:%1>%2 <QSO_DATE:8>20251019 <TIME_ON:4>%3 <BAND:%4>%5 %6 <EOR>\n")
                     .arg(qstrlen(z.call))
                     .arg(QString::fromLatin1(z.call), zeit)
                     .arg(qstrlen(band))
                     .arg(QString::fromLatin1(band), QString::fromLatin1(z.adif))
                     .toUtf8();
    }
    QFile adif(ausgabe + QStringLiteral("log.adi"));
    ASSERT_TRUE(adif.open(QIODevice::WriteOnly));
    adif.write(datei);
    adif.close();
    dialoge.dateien = {adif.fileName()};

    // What a log shows: each row's call, DOK and locator, and the score panel.
    struct Log {
        QStringList zeilen;
        QString panel;
    };
    auto liesLog = [](TContestLogStd& f) {
        Log l;
        const QStringList calls = spalte(f.BrowLogbuch, QStringLiteral("Call"));
        const QStringList doks = spalte(f.BrowLogbuch, QStringLiteral("DOK"));
        QStringList locs;
        const QAbstractItemModel* m = f.BrowLogbuch->BrowDBGridCtrl->DBControl->model();
        for (int c = 0; c < m->columnCount() && locs.isEmpty(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString().startsWith(QStringLiteral("Loc"), Qt::CaseInsensitive))
                locs = spalte(f.BrowLogbuch, m->headerData(c, Qt::Horizontal).toString());
        for (qsizetype i = 0; i < calls.size(); ++i)
            l.zeilen << calls[i] + QLatin1Char('|') + doks.value(i) + QLatin1Char('|') + locs.value(i);
        l.panel = panel(f);
        return l;
    };
    Log importiert, getippt;
    auto cabrillo = [&](const QString& name) {
        return [&, name](ThpForm& tf) {
            auto& f = dynamic_cast<TEingContestStdForm&>(tf);
            dialoge.dateien = {ausgabe + name};
            erwarte(QStringLiteral("ToolsMemoForm"), [](ThpForm& mf) { QTest::keyClick(&mf, Qt::Key_Escape); });
            klick(f.btnDruck);
            QMenu* m = f.druckwagpopup;
            QAction* a = f.druckAktion(eDruckContest_Cabrillo);
            ASSERT_TRUE(m->isVisible() && a && a->isEnabled());
            QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
            klick(f.btnOK);
        };
    };
    uhr.setNowUtc(beginn);
    erwarte(QStringLiteral("EingContestStdForm"), [kategorie](ThpForm& tf) {
        neuesLog(dynamic_cast<TEingContestStdForm&>(tf), QStringLiteral("importiert"), kategorie);
    });
    erwarte(QStringLiteral("ContestLogStd"), [&, this](ThpForm& tf) {
        SCOPED_TRACE("step: the import");
        auto& f = dynamic_cast<TContestLogStd&>(tf);
        einrichten(f);
        erwarte(QStringLiteral("ContestAdifimportForm"), [](ThpForm& af) {
            auto& a = dynamic_cast<TContestAdifimportForm&>(af);
            klick(a.btndatei);
            QStringList links;
            for (int i = 0; i < a.ListeLinks->count(); ++i)
                links << a.ListeLinks->item(i)->text();
            // (The exchange's look-up tags stand for no log field: the split reads them.)
            for (const QString& tag : links)
                if (!a.ListeRechtsLB->findItems(tag, Qt::MatchExactly).isEmpty())
                    ziehe(*a.ListeRechtsLB, tag);
            ASSERT_TRUE(a.btnimportstart->isEnabled());
            klick(a.btnimportstart);
        });
        const size_t vorher = meldungen.anfragen.size();
        klick(f.btnadifimport);
        EXPECT_EQ(meldungenMit(QStringLiteral("%1 Datensätze importiert").arg(qsos.size()), vorher), 1);
        // The closing notice names each tag the station's values stood over.
        for (const QString& g : genannt)
            EXPECT_EQ(meldungenMit(g, vorher), 1) << g.toStdString();
        importiert = liesLog(f);
        f.grab().save(ausgabe + QStringLiteral("importiert.png"));
        klick(f.MenueBeenden);
    });
    erwarte(QStringLiteral("EingContestStdForm"), cabrillo(QStringLiteral("importiert.cbr")));
    EXPECT_EQ(programm([&](TContestBrow& w) {
                  QTRY_VERIFY_WITH_TIMEOUT(alleFensterGelaufen(), 90000);
                  uhr.setNowUtc(beginn);
                  erwarte(QStringLiteral("EingContestStdForm"), [kategorie](ThpForm& tf) {
                      neuesLog(dynamic_cast<TEingContestStdForm&>(tf), QStringLiteral("getippt"), kategorie);
                  });
                  erwarte(QStringLiteral("ContestLogStd"), [&, this](ThpForm& tf) {
                      SCOPED_TRACE("step: typing");
                      auto& f = dynamic_cast<TContestLogStd&>(tf);
                      einrichten(f);
                      for (const ImportZeile& z : qsos)
                          tippeQSO(f, Zeile{z.call, z.dok, z.loc, "", 0, 0, 0});
                      getippt = liesLog(f);
                      f.grab().save(ausgabe + QStringLiteral("getippt.png"));
                      klick(f.MenueBeenden);
                  });
                  erwarte(QStringLiteral("EingContestStdForm"), cabrillo(QStringLiteral("getippt.cbr")));
                  klick(w.btnNeuxv4);
                  EXPECT_TRUE(alleFensterGelaufen());
                  meldungen.regeln.push_back({QStringLiteral("Programm beenden?"), mrYes});
                  QTest::keyClick(&w, Qt::Key_Escape);
              }),
              0);
    ASSERT_EQ(importiert.zeilen.size(), qsizetype(qsos.size()));
    for (std::size_t i = 0; i < qsos.size(); ++i)
        EXPECT_EQ(importiert.zeilen[qsizetype(i)].toStdString(),
                  (QStringLiteral("%1|%2|%3").arg(QString::fromLatin1(qsos[i].call), QString::fromLatin1(qsos[i].dok),
                                                  QString::fromLatin1(qsos[i].loc)))
                      .toStdString());
    // (Compared as text, so that a difference shows as the lines that differ.)
    auto text = [](const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); };
    EXPECT_EQ(text(importiert.zeilen), text(getippt.zeilen));
    EXPECT_EQ(importiert.panel.toStdString(), getippt.panel.toStdString());
    auto qsoZeilen = [&](const QString& name) {
        QStringList r;
        for (const QByteArray& z : lies(ausgabe + name).split('\n'))
            if (z.startsWith("QSO:"))
                r << QString::fromUtf8(z).trimmed();
        return r;
    };
    const QStringList cbrImportiert = qsoZeilen(QStringLiteral("importiert.cbr"));
    // The QSO lines whole: what was sent (the own DOK and locator) as well as what was received.
    EXPECT_EQ(cbrImportiert.size(), qsizetype(qsos.size()));
    EXPECT_EQ(text(cbrImportiert), text(qsoZeilen(QStringLiteral("getippt.cbr"))));
}

const std::vector<ImportZeile> kImportKW = {
    {"DL2AB", "U05", "", "<MODE:2>CW <RST_SENT:3>599 <SRX_STRING:7>599 U05"},
    {"DL1ABD", "B01", "", "<MODE:2>CW <RST_SENT:3>599 <SRX_STRING:7>599 B01 <DARC_DOK:3>C22"},
    {"DL2DDD", "DL50", "", "<MODE:2>CW <RST_SENT:3>599 <SRX_STRING:8>599 DL50"},
    {"DK1XY", "B14", "", "<MODE:2>CW <RST_SENT:3>599 <RST_RCVD:6>599B14 <DARC_DOK:3>B14"},
    {"OK1AB", "", "", "<MODE:2>CW <RST_SENT:3>599 <SRX_STRING:8>599/JN45"},
    {"DF1OP", "U12", "", "<MODE:2>CW <RST_SENT:3>599 <RST_RCVD:7>599 U12"},
    {"DL4EF", "C25", "", "<MODE:2>CW <RST_SENT:3>599 <SRX_STRING:7>5NN C25 <DARC_DOK:3>C24"},
    {"OE1ABC", "", "", "<MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599"},
    {"DL9UV", "X99", "", "<MODE:2>CW <RST_SENT:3>599 <SRX_STRING:7>599 X99"},
    {"DB3YZ", "P07", "", "<MODE:2>CW <RST_SENT:3>599 <SRX_STRING:3>P07"},
    // A special DOK of a locator's shape behind the report and "/", and in
    // the DOK tag alone; the sent exchange behind the report.
    {"DA0BOC", "DK25", "", "<MODE:2>CW <RST_SENT:3>599 <RST_RCVD:8>599/DK25"},
    {"DJ5MN", "DL50", "", "<MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599 <DARC_DOK:4>DL50"},
    {"DM0AB", "DM10", "", "<MODE:2>CW <RST_SENT:7>599 U12 <RST_RCVD:8>599/DM10"},
    {"DL1ABE", "YL", "", "<MODE:2>CW <RST_SENT:3>599 <RST_RCVD:6>599/YL <DARC_DOK:3>F43"},
};

TEST_F(Strasse, AnImportedLogEqualsTheSameQsosTyped)
{
    SCOPED_TRACE("C 2m - VHF");
    vergleicheImportMitGetipptem(4, "2m", kImportUKW,
                                 {QStringLiteral("GRIDSQUARE JN89 keinem Feld zugeordnet"),
                                  QStringLiteral("DARC_DOK C22 keinem Feld zugeordnet"),
                                  QStringLiteral("GRIDSQUARE JO51CD keinem Feld zugeordnet")});
}

TEST_F(Strasse, AnImportedHfLogEqualsTheSameQsosTyped)
{
    SCOPED_TRACE("A 80m-KW (CW)");
    vergleicheImportMitGetipptem(0, "80m", kImportKW,
                                 {QStringLiteral("DARC_DOK C22 keinem Feld zugeordnet"),
                                  QStringLiteral("DARC_DOK F43 keinem Feld zugeordnet")});
}

// --- A file dialog, a second process and a kill ---------------------------------
//
// The program runs in a child process (this test executable again, on the
// parent's data folder) with Qt's own file dialogs: it opens a log, opens
// the import's "ADIF-Datei auswählen" over the data folder and cancels it,
// saves a QSO and says so on its output. The parent then opens and closes
// the log's database as a database browser or a backup script would, and
// lets the child save a second QSO; then it kills the child (SIGKILL). The
// database must hold both QSOs: had the file dialog freed the program's
// locks on its databases, the parent's close would have checkpointed and
// deleted the write-ahead log under the running program, and the second
// QSO, written into the deleted file, would be lost with the kill.

constexpr const char* kAbsturzOrdner = "MELVOK_ABSTURZ_ORDNER";

// The child: only when the parent starts it.
class AbsturzKind : public Strasse {
protected:
    void SetUp() override
    {
        Strasse::SetUp();
        basis = qEnvironmentVariable(kAbsturzOrdner);
        if (basis.isEmpty())
            return;
        heim.reset();
        heim.emplace(basis + QStringLiteral("/heim"));
        qputenv("MELVOK_DATA_DIR", QFile::encodeName(basis + QStringLiteral("/daten")));
        installSysDialogAnbieter(nullptr); // Qt's own dialogs
    }
    // A line for the parent.
    static void melde(const QString& zeile)
    {
        std::fprintf(stdout, "\nKIND %s\n", zeile.toLocal8Bit().constData());
        std::fflush(stdout);
    }
    QString basis;
};

TEST_F(AbsturzKind, SavesAfterTheImportsFileDialogUntilKilled)
{
    if (basis.isEmpty())
        GTEST_SKIP() << "the child of AbsturzNachDateiDialog";
    ModalTreiber treiber([this](ThpForm& f) { treibe(f); }, 300000);
    erwarte(QStringLiteral("EingContestStdForm"), [](ThpForm& tf) {
        neuesLog(dynamic_cast<TEingContestStdForm&>(tf), QStringLiteral("BOC 2025 KW"), 0);
    });
    erwarte(QStringLiteral("ContestLogStd"), [this](ThpForm& tf) {
        auto& f = dynamic_cast<TContestLogStd&>(tf);
        einrichten(f);
        erwarte(QStringLiteral("ContestAdifimportForm"), [](ThpForm& af) {
            // The file dialog, once it has listed its folder, cancelled.
            bool gezeigt = false;
            QElapsedTimer uhr;
            uhr.start();
            QTimer schauer;
            schauer.setInterval(20);
            QObject::connect(&schauer, &QTimer::timeout, [&] {
                auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                auto* modell = d->findChild<QFileSystemModel*>();
                if (uhr.elapsed() < 20000
                    && !(modell && modell->rowCount(modell->index(QDir::currentPath())) > 0))
                    return;
                schauer.stop();
                gezeigt = true;
                EXPECT_EQ(d->directory().absolutePath(), QDir::currentPath()) << "it opens in the data folder";
                QTest::qWait(300);
                d->reject();
            });
            // An ADIF file in the data folder, so that the listing has a row
            // to show (the dialog hides the log's databases by its filter).
            QFile adif(QDir::current().filePath(QStringLiteral("auswahl.adi")));
            EXPECT_TRUE(adif.open(QIODevice::WriteOnly));
            adif.close();
            schauer.start();
            klick(dynamic_cast<TContestAdifimportForm&>(af).btndatei);
            EXPECT_TRUE(gezeigt) << "the import's file dialog did not show";
            QTest::keyClick(&af, Qt::Key_Escape);
        });
        klick(f.btnadifimport);
        const QString db = ToSQLiteDriverListe::DateiVoll(eTreiberTabUserContest);
        tippeQSO(f, kKurzwelle[0]);
        melde(QStringLiteral("gespeichert 1 ") + db);
        // The parent's second process; then the second QSO.
        const QString weiter = basis + QStringLiteral("/weiter");
        QElapsedTimer uhr;
        uhr.start();
        while (!QFileInfo::exists(weiter) && uhr.elapsed() < 120000)
            QTest::qWait(20);
        ASSERT_TRUE(QFileInfo::exists(weiter)) << "the parent never answered";
        tippeQSO(f, kKurzwelle[1]);
        melde(QStringLiteral("gespeichert 2"));
        // Killed here; a parent that is gone lets the program end.
        uhr.restart();
        while (uhr.elapsed() < 120000)
            QTest::qWait(50);
        klick(f.MenueBeenden);
    });
    erwarte(QStringLiteral("EingContestStdForm"), [](ThpForm& tf) {
        klick(dynamic_cast<TEingContestStdForm&>(tf).btnOK);
    });
    programm([&](TContestBrow& w) {
        QTRY_VERIFY_WITH_TIMEOUT(alleFensterGelaufen(), 300000);
        meldungen.regeln.push_back({QStringLiteral("Programm beenden?"), mrYes});
        QTest::keyClick(&w, Qt::Key_Escape);
    });
}

// The calls of the QSOs the log database holds, read through SQLite: every
// table of the file that has a call column.
QStringList gespeicherteCalls(const QString& db)
{
    QStringList calls;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return {QStringLiteral("<cannot open>")};
    }
    QStringList tabellen;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) p "
                              "WHERE m.type = 'table' AND lower(p.name) = 'call'",
                           -1, &st, nullptr)
        == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            tabellen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& t : tabellen) {
        const QByteArray sql = "SELECT call FROM \"" + t.toUtf8() + "\"";
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                calls << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).trimmed();
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return calls;
}

// The parent's half: see above.
TEST(AbsturzNachDateiDialog, QsoSavedAfterAFileDialogAndASecondProcessSurvivesAKill)
{
    QTemporaryDir basis;
    ASSERT_TRUE(basis.isValid());
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kAbsturzOrdner), basis.path());
    // The killed child clears none of its temporary folders: they go under
    // basis, which this side clears.
    const QString kindTemp = basis.path() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(kindTemp));
    env.insert(QStringLiteral("TMPDIR"), kindTemp);
    // The child runs its one case whatever part of the cases this run has.
    for (const char* v : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT", "GTEST_FILTER"})
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=AbsturzKind.SavesAfterTheImportsFileDialogUntilKilled")});
    ASSERT_TRUE(kind.waitForStarted(30000));
    QByteArray ausgabe;
    // The child's next line that starts with text, within the time.
    auto warteAuf = [&](const QByteArray& text) -> QByteArray {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 300000) {
            const qsizetype p = ausgabe.indexOf("KIND " + text);
            if (p >= 0 && ausgabe.indexOf('\n', p) >= 0) {
                const qsizetype e = ausgabe.indexOf('\n', p);
                const QByteArray zeile = ausgabe.mid(p + 5, e - p - 5);
                ausgabe.remove(0, e + 1);
                return zeile;
            }
            if (kind.state() == QProcess::NotRunning)
                break;
            kind.waitForReadyRead(500);
            ausgabe += kind.readAll();
        }
        return {};
    };
    const QByteArray erste = warteAuf("gespeichert 1 ");
    if (erste.isEmpty()) {
        kind.kill();
        kind.waitForFinished(10000);
        FAIL() << "the child saved no QSO:\n" << ausgabe.right(4000).toStdString();
    }
    const QString db = QString::fromLocal8Bit(erste.mid(int(qstrlen("gespeichert 1 "))));
    ASSERT_TRUE(QFileInfo::exists(db + QStringLiteral("-wal"))) << db.toStdString();

    // The second process opens and closes the database.
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(db).constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_close(h), SQLITE_OK);
    }
    EXPECT_TRUE(QFileInfo::exists(db + QStringLiteral("-wal")))
        << "the second process deleted the write-ahead log under the running program";

    QFile weiter(basis.filePath(QStringLiteral("weiter")));
    ASSERT_TRUE(weiter.open(QIODevice::WriteOnly));
    weiter.close();
    const bool zweite = !warteAuf("gespeichert 2").isEmpty();
    kind.kill();
    ASSERT_TRUE(kind.waitForFinished(30000));
    ASSERT_TRUE(zweite) << "the child did not save the second QSO:\n" << ausgabe.right(4000).toStdString();
    EXPECT_EQ(kind.exitStatus(), QProcess::CrashExit) << "killed, not ended";

    EXPECT_EQ(gespeicherteCalls(db).join(QLatin1Char(' ')).toStdString(),
              std::string(kKurzwelle[0].call) + " " + kKurzwelle[1].call);
}

} // namespace
} // namespace melvok
