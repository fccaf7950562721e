#pragma once
// TXVModulContestFkt: the module object, the one holder of the current
// contest log for every window of the program. It keeps the header and the
// supplement table objects (their current records are the current log), the
// contest definition of the current contest type, and the open contest log
// window; through it logs are made current, the set-up window runs and the
// log window opens. One global instance, oModulContestFkt, from the start-up
// list.
//
// Two windows it opens live in other places and come through hooks:
// - the set-up run (the set-up controller and its window) is a replaceable
//   function; until one is installed no set-up window opens and a run
//   answers "not started";
// - the contest log window is made by a factory that the log window's
//   library installs; until then no log window opens.

#include "contest/definitions/contesttype.h"
#include "contest/tables/dbcontest.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace melvok {

class ThpForm;

// The contest log window as the module object sees it. The list arguments
// are the log window's own list controls (passed through untouched).
class IContestLogStd {
public:
    virtual ~IContestLogStd() = default;
    // The window itself (shown modally, freed with this object).
    virtual ThpForm* form() = 0;
    // The form that opened it.
    virtual void setVonForm(QWidget* vonForm) = 0;
    // Prepares the entry row for the next QSO.
    virtual void preeingabe(std::uint8_t wie, bool vonrechts) = 0;
    // The change command for the QSO under the cursor of brow.
    virtual void browAendernClick(QWidget* brow) = 0;
    // Rebuilds the visible page of the window's own log list.
    virtual void UpdateBrowLogbuch() = 0;
    // Asks and deletes the QSO under the cursor of browprim.
    virtual void LoeschenPrim(QWidget* browprim) = 0;
    // Takes one ADIF record into the open log; the error counters go to
    // the caller.
    virtual void ImportEinQSOADIF(const QString& s, bool modebandcheck, bool datumzeitcheck,
                                  std::int32_t& fehler1, std::int32_t& fehler2, std::int32_t& fehler3,
                                  std::int32_t& fehler4) = 0;
    virtual bool aktiv() const = 0;
    // Counts the log and stores its totals in the header (clearing its
    // in-work mark); False when that failed.
    virtual bool SpeichereAuswertung() = 0;
    // Why the window could not open its log for work (its opening could
    // not open or make the log's tables, rebuild the log or mark it in
    // work, as on a full disk), with the database's reason; empty when it
    // could. Such a window is not shown:
    // its owner says the reason once and frees it.
    virtual QString oeffnenFehler() const { return {}; }
};

// Makes the log window for the current header (initDirekt with its start
// mode); nullptr when it cannot be made.
using ContestLogFabrik = std::function<std::unique_ptr<IContestLogStd>(std::uint8_t startMitLive)>;
// The log window's library installs its factory; an empty one goes back to
// the quiet default (no window).
void installContestLogFabrik(ContestLogFabrik fabrik);

// One run of the set-up window for the current header: True when the
// operator left it with "start"; then dbRef holds the header's record
// reference and startMitLive the start mode the window reported.
using EinrichtungsLauf = std::function<bool(char16_t contesttyp, std::uint8_t wie, bool beimEnde,
                                            std::int64_t& dbRef, std::uint8_t& startMitLive)>;
// The set-up window's library installs its run; an empty one goes back to
// the quiet default (no window, "not started").
void installEinrichtungsLauf(EinrichtungsLauf lauf);

class TXVModulContestFkt {
public:
    TXVModulContestFkt();
    ~TXVModulContestFkt();
    TXVModulContestFkt(const TXVModulContestFkt&) = delete;
    TXVModulContestFkt& operator=(const TXVModulContestFkt&) = delete;

    // --- Fields, in their order ----------------------------------------
    std::int32_t projectautorehaupttab = 0; // not used by this program
    std::int32_t contestnrhaupttab = 0;     // not used by this program
    char16_t altcontesttyp = 0;             // not used by this program
    std::int32_t aktcontestnr = 0;
    QString ImportDatei;                    // not used by this program
    // The open log window; set only while it is shown.
    std::unique_ptr<IContestLogStd> ContestLogStd;
    std::uint8_t startmitlive = 0;
    TContestRec AktContestRec{};
    std::unique_ptr<TdbContest> aktdbContestKopf;
    std::unique_ptr<TdbContest> aktdbContestKopfZus;
    QString ImportDateiname;
    std::int32_t posauswx = 0, posauswy = 0, posauswwidth = 0, posauswheight = 0;
    char16_t contesttypausgewaehlt = 0;
    // The version notice of "Neu" has been shown: it comes once a program
    // run, not before every new log.
    bool versionsHinweisGezeigt = false;

    // --- Operations ------------------------------------------------------
    // Makes log Nr current: both tables on its rows (cleared when missing)
    // and contestRec copied.
    void SetAktContest(std::int32_t Nr, const TContestRec& contestRec);
    // The set-up window for the current header unless ContestTyp is '0';
    // the header's record reference when the operator started the contest
    // there, else 0.
    std::int64_t ZeigeKonfigurationsfensterConteste(char16_t ContestTyp, std::uint8_t ewie, bool ende);
    std::int64_t DoEingabeContestStd(std::uint8_t wie, bool beimEnde, char16_t contesttyp);
    // The log window for the current header (none for type '0'). False
    // when the window could not open the log for work: then it is not
    // shown, and one message says that the log cannot be started, with
    // the reason.
    bool ZeigeContLog(QWidget* VonForm);
    bool ZeigeContLogWennErlaubt(QWidget* VonForm);
    bool ZeigeContLogFenster(QWidget* VonForm);
    // A current log still marked in work while no window has it open was
    // left by a program that ended without closing it: its header holds
    // the totals of an earlier closing. They are counted and stored (by a
    // log window made for that and never shown). True when nothing was
    // due or the totals were stored. A failure is said in one message
    // with the database's reason below, unless nachSchliessen: right
    // after the log window's closing, which has just said that the log
    // stays in work (a full disk fails the same way twice).
    bool AuswertungNachholen(bool nachSchliessen = false);

    // Host entry of the suite's main program: the main window modally over
    // vonform. eNebenFkt and sNebenFktParam are not used.
    void ZeigeContestbrow(QWidget* vonform, char16_t welcher, int eNebenFkt, const QString& sNebenFktParam);
    void ZeigeContestbrowFenster(QWidget* vonform, char16_t welcher);

    // Forwarders into the open log window; nothing while none is open.
    void ContestLogStd_browAendernClick(QWidget* brow);
    void ContestLogStd_LoeschenPrim(QWidget* browprim);
    void ImportEinQSOADIF(const QString& s);

    // Answers for the suite's main program.
    bool IstContestLogStd(const QWidget* f) const;
    bool ContlogAktiv(const QWidget* f) const;
    bool IstContestLogVHF(const QWidget* f) const { (void)f; return false; }
    bool ContestLogSichtbarAufHaupttab() const { return false; }
    bool ContestAktiv() const { return false; }
    QString NebenFunktionen();
    QString NebenKeywords() const;

    // Makes the two table objects when they are missing (kind header and
    // supplement, log number 0, SQLite); the list controller's start and
    // SetAktContest share it. True when the header table was made now.
    bool ErzeugeKopfTabellen();
    // Frees both table objects (the list controller's end).
    void FreigebenKopfTabellen();
    // The current header's log number (0 without a table or header).
    std::int32_t aktKopfNummer() const;
};

extern TXVModulContestFkt* oModulContestFkt;

// The module texts NebenFunktionen sets: the command key and the caption
// prefix. Nothing in this program reads them.
extern QString ModulContestBefehl;
extern QString ModulContestCaptionVorsatz;

} // namespace melvok
