#pragma once
// Fixture of the log window's live side: every library's global objects, a
// temporary folder as working and data folder with the data layer started,
// a few prefixes, one log header made current in the module object with a
// contest definition of the test's own, the window built and shown, the
// dialog requests of the rules engine recorded and the message windows
// answered from a script.

#include "bilder_ordner.h"
#include "formstest.h"
#include "globals_setzen.h"

#include "contest/contest_globals.h"
#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/contestlog_globals.h"
#include "contestlog/window/contlogstd.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "services/screen/screenoop.h"
#include "logbook/logbook_globals.h"
#include "refdata/dbprefix.h"
#include "refdata/refdata_globals.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "shell/modulcontest.h"
#include "shell/shell_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "storage/table/dbfkt.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/meldungsfenster.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/forms_globals.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace melvok::contestlogtest {

// The rules engine's dialog requests: its duplicate warnings and beeps.
struct FensterDialoge : UserDialogs {
    QStringList achtung;
    QStringList fehler;
    int beeps = 0;
    void hpAchtung(const QString& t) override { achtung << t; }
    void hpFehler(const QString& t) override { fehler << t; }
    void showMessage(const QString& t) override { achtung << t; }
    void messageBeep() override { ++beeps; }
};

// The same with scripted yes/no answers (the question's default once the
// script is used up); every question is noted as caption|heading|text.
struct JaNeinDialoge : FensterDialoge {
    std::deque<bool> ja;
    QStringList fragen;
    bool hpJaNeinFrage(const QString& caption, const QString& ueberschrift, const QString& frage,
                       bool vorgabe) override
    {
        fragen << caption + QLatin1Char('|') + ueberschrift + QLatin1Char('|') + frage;
        if (ja.empty())
            return vorgabe;
        const bool a = ja.front();
        ja.pop_front();
        return a;
    }
};

// While it lives, every modal window runs as the program runs it: shown,
// made active and so taking the focus from the window that opened it. A
// message window is answered with Return on its focused button, as an
// operator answers it, and its heading and text are noted; any other window
// goes to andere (a window nobody drives ends after the time-out, a test
// failure). Once a message window has closed, no window of the program is
// active until the test makes one active again, as on a desktop where the
// window manager gives the focus back after the program has gone on: what
// the program does right after the message meets a window without focus.
class MeldungenMitReturn {
public:
    explicit MeldungenMitReturn(std::function<void(ThpForm&)> andere = {})
        : treiber([this, andere = std::move(andere)](ThpForm& f) {
              if (auto* m = dynamic_cast<TMeldungFormBasis*>(&f)) {
                  texte << m->Label1->text() + QLatin1Char('|') + m->Label2->text();
                  QWidget* ziel = QApplication::focusWidget();
                  QTest::keyClick(ziel && f.isAncestorOf(ziel) ? ziel : static_cast<QWidget*>(&f), Qt::Key_Return);
                  anderswo.setGeometry(0, 0, 40, 20);
                  anderswo.show();
                  anderswo.activateWindow();
                  EXPECT_TRUE(QTest::qWaitForWindowActive(&anderswo));
              } else if (andere) {
                  andere(f);
              }
          })
    {
    }
    // Heading and text of each message, joined by '|'.
    QStringList texte;
    // The window that holds the focus after a message (another program's).
    QWidget anderswo;
    ModalTreiber treiber;
};

// Positions q on the QSO numbered nr.
inline bool findeQSONr(TdbContest& q, std::int32_t nr)
{
    for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
        if (q.clNummer() == nr)
            return true;
    return false;
}

class ContLogFensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        altOrdner = QDir::currentPath();
        QDir::setCurrent(dir.path());
        weitereGlobals();
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals, installRefdataGlobals,
            installLogbookGlobals, installContestGlobals, installFormsGlobals, installControlsGlobals,
            installShellGlobals, installContestlogGlobals
        });
        installiereSchriftErsatz();
        setIsamPathPrefix(dir.path() + QLatin1Char('/'));
        ASSERT_TRUE(oDBFkt->Initialisiere_Datenbanken());
        installUserDialogs(&dialoge);
        antworten = std::make_unique<SkriptAntworten>();
        schrift(9);
        ASSERT_NO_FATAL_FAILURE(praefixe());
        std::memset(static_cast<void*>(&rec), 0, sizeof rec);
        rec.ModeArray[1] = QStringLiteral("CW");
        rec.ModeArray[2] = QStringLiteral("SSB");
        for (int i = 0; i < 5; ++i)
            rec.BandArray[i + 1] = char16_t(u"bcegi"[i]);
    }
    // The globals of further libraries a test needs, installed before the
    // globals are made.
    virtual void weitereGlobals() {}
    void TearDown() override
    {
        fenster.reset();
        antworten.reset();
        installUserDialogs(nullptr);
        installModalRunner({});
        QString offen;
        oDBFkt->Schliesse_Datenbanken(offen);
        freeGlobals();
        setIsamPathPrefix(QString());
        QDir::setCurrent(altOrdner);
    }

    static void schrift(int groesse) { const_cast<ToSetupLayout*>(oSetups->getLayout())->FontSize = groesse; }
    static ToSetupContest& contestSetup() { return *const_cast<ToSetupContest*>(oSetups->getContest()); }

    static void praefixe()
    {
        TdbPrefix t(ePrefix, eTreiberSQLite);
        const struct { const char* prefix; const char* dxcc; const char* kont; } zeilen[] = {
            {"DL", "DL", "EU"}, {"DK", "DL", "EU"}, {"OK", "OK", "EU"}, {"F", "F", "EU"},
            {"W", "K", "NA"},   {"K", "K", "NA"},   {"JA", "JA", "AS"}};
        for (const auto& z : zeilen) {
            t.Clear();
            t.SetPrefix(QString::fromLatin1(z.prefix));
            t.SetDXCC(QString::fromLatin1(z.dxcc));
            t.SetContinent(QString::fromLatin1(z.kont));
            t.SetIstPref(QLatin1Char('J'));
            ASSERT_TRUE(t.Add(eDBAddStd)) << z.prefix;
        }
    }

    // A log header of contest typ, made current with rec.
    void neuerLog(char typ = 'U', bool nutzeZus = false)
    {
        TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
        kopf.Clear();
        kopf.neuRecContestKopf.typ = typ;
        kopf.neuRecContestKopf.Name = QStringLiteral("Testlog");
        kopf.neuRecContestKopf.NutzeZus = nutzeZus;
        kopf.neuRecContestKopf.DatumAuto = true;
        kopf.neuRecContestKopf.ZeitAuto = true;
        ASSERT_TRUE(kopf.Add(eDBAddStd));
        logNr = kopf.neuRecContestKopf.Nummer;
        qsoTyp = kopf.GetQSOTyp();
        if (nutzeZus) {
            TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
            zus.Clear();
            zus.neuRecContestKopfZus.Nummer = logNr;
            ASSERT_TRUE(zus.Add(eDBAddStd));
        }
        oModulContestFkt->SetAktContest(logNr, rec);
    }

    // A stored QSO of the log (doppelt: stored marked as a duplicate).
    void logQSO(const QString& call, char band, const QString& mode, const QString& dxcc, std::int32_t zeit,
                const QString& dok = QString(), std::uint16_t pkt = 1, std::int32_t datum = 154000,
                bool doppelt = false)
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        q.Clear();
        (void)q.setclCALL(call);
        (void)q.setclDatum(datum);
        (void)q.setclZeit(zeit);
        (void)q.setclMode(mode);
        (void)q.setclBandcode(band);
        (void)q.setclDXCC(dxcc);
        (void)q.setclCont(dxcc == QStringLiteral("K") ? QStringLiteral("NA") : QStringLiteral("EU"));
        (void)q.setclPrefix(call.left(3));
        (void)q.setclRSTs(QStringLiteral("599"));
        (void)q.setclRSTr(QStringLiteral("599"));
        if (!dok.isEmpty())
            (void)q.setclDOK(dok, ' ');
        (void)q.setclPkt(pkt);
        if (doppelt)
            (void)q.setclistdoppelt(true);
        ASSERT_TRUE(q.Add(eDBAddStd)) << call.toStdString();
    }

    // The window for the current log, shown, with the call field focused.
    void oeffne()
    {
        fenster = TContestLogStd::initDirekt(nullptr, 1);
        fenster->resize(1100, 700);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        fenster->activateWindow();
        QApplication::setActiveWindow(fenster.get());
        fenster->eCall->setFocus();
        // The clock's first tick: date and time of the QSO under entry.
        fenster->timerzeitTimer(nullptr);
        QApplication::processEvents();
    }

    // Types a call into the call field letter by letter.
    void tippeCall(const QString& call)
    {
        fenster->eCall->setFocus();
        QTest::keyClicks(fenster->eCall, call);
    }

    // The value and mark of the multiplier slots of a kind.
    QStringList multiSlots(std::uint8_t art) const
    {
        QStringList l;
        for (int i = 1; i <= 1000; ++i) {
            const TMultiItem& m = fenster->sitzung().Multies[(art - 1) * 1000 + i];
            if (m.s.isEmpty())
                break;
            l << m.s.str().trimmed() + QLatin1Char(':') + QString::number(m.si);
        }
        return l;
    }

    QString bild(const QString& name) const
    {
        return testsupport::fensterBilderOrdner(QStringLiteral("contestlog")) + QLatin1Char('/') + name;
    }

    QTemporaryDir dir;
    QString altOrdner;
    FensterDialoge dialoge;
    std::unique_ptr<SkriptAntworten> antworten;
    TContestRec rec{};
    int logNr = 0;
    enumContest qsoTyp = eContestQSO;
    std::unique_ptr<TContestLogStd> fenster;
};

} // namespace melvok::contestlogtest
