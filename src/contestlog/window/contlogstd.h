#pragma once
// TContestLogStd: the contest log window. The operator enters, checks,
// scores and stores the QSOs of the one contest log that the module object
// holds as current. The module object makes it through the factory that
// installContestlogGlobals() installs (TContestLogStdModul below), shows it
// modally over the window that asked for it and frees it when the modal run
// ends.
//
// The window is a view over its log session (sitzung/logsitzung.h), which
// holds the open log's state without a widget: the QSO table (whose edit
// copy is the QSO buffer of the entry row) and its further handles, the
// totals, serials and multiplier lists, the entry row's band and mode, an
// import run and the lines of the rolling protocol "Prot.adi"; its acts
// (save, change, delete, renumber, recount) run there. The window owns the
// session, the log list controller (which owns the rules engine of the
// window) and the font scaling object. Its close handling runs once per
// opening.
//
// The operations are spread over files by role: life cycle
// (window/contlogstd.cpp), components (window/contlogbau.cpp), the entry
// form's layout (layout/), the QSO editor and the entry modes (editor/), the
// frequency segments (editor/contlogsegmente.cpp), the live checks and
// multipliers (checks/), the save road and keys (speichern/), the log list
// (liste/).

#include "contest/definitions/contestpunkte.h"
#include "contest/definitions/contesttype.h"
#include "contest/tables/contestrec.h"
#include "contestlog/sitzung/logsitzung.h"
#include "contestlog/window/contlogstationsteil.h"
#include "contestlog/window/contlogstdfkt.h"
#include "contestlog/window/eingabeentwurf.h"
#include "core/text/hpstring.h"
#include "shell/modulcontest.h"
#include "ui/forms/hpform.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QScrollArea;
class QTimer;
class QWidget;

namespace melvok {

class AdifSatz;
struct TAdifImportZaehler;
enum class TPruefeQSOGrund : std::uint8_t;
class TContLogAlle;
class TContestEingabeStd2Ctrl;
class TDBFehlerSammlung;
class TMultiFlaeche;
class TContestLogBrowCtrl;
class TdbContest;
class TdbPrefix;
class TFontScaleCtrl;
class ThpBitBtn;
class ThpBrow;
class ThpDatum;
class ThpEdit;
class ThpPaintPanel;
class ThpPanel;
class ThpSplitter;
struct RowRec;
struct TKeyStr;


class TContestLogStd : public ThpForm, public TContLogStationsteil {
public:
    // The log's running state and its tables (see logsitzung.h).
    TLogSitzung& sitzung() { return *m_sitzung; }
    const TLogSitzung& sitzung() const { return *m_sitzung; }
    // The entry row's band and mode: the session holds them (it scores and
    // numbers the row on them); setzeBandUndMode changes them.
    char aktBand() const { return m_sitzung->aktBand(); }
    const hpstring6& aktMode() const { return m_sitzung->aktMode(); }
    // initDirekt: builds the window for the module object's current log
    // (tables open, entry form laid out, log list on the last QSO).
    // StartMitLive is stored only.
    explicit TContestLogStd(QWidget* AOwner, std::uint8_t StartMitLive);
    ~TContestLogStd() override;
    // The object name of the window's own event filter objects, which the
    // destructor removes before the base class goes.
    static constexpr const char* kFilterName = "contlogFilter";
    TContestLogStd(const TContestLogStd&) = delete;
    TContestLogStd& operator=(const TContestLogStd&) = delete;

    static std::unique_ptr<TContestLogStd> initDirekt(QWidget* AOwner, std::uint8_t StartMitLive);

    // ========================================================================
    // State of the window, in declaration order.
    // ========================================================================
    bool namechangesperre = false;
    double LEScaleAlle = 1.0;
    double freqscanorig = 0;
    bool freqscan = false;
    std::uint8_t ewie = 0;
    hpstring14 AltCall{};
    hpstring6 altdxcc{};
    std::int32_t AltDatum = -1;
    std::int32_t altzeit = -1;
    char lastBand = 0;
    QString EnterStr;
    QString wagCallname;
    QString wagCallQTH;
    std::uint8_t GetLastCommand = 0;
    QPointer<QWidget> vorband;
    bool CallChangeSperre = false;
    bool RSTChangeSperre = false;
    bool leercall = false;
    float lastfreq = 0;
    char aktqsls = 0;
    QPointer<QWidget> qslvorcontrol;
    bool wagcallchecked = false;
    bool datumauto = false;
    bool zeitauto = false;
    bool inNameChange = false;
    QByteArray altcwrst, altcwcall;
    bool InitContLogPrimok = false;
    bool enamemanuell = false;
    bool eqthmanuell = false;
    QString manuellloc;
    // A save runs: a second one (a key repeated, a keyer macro) does not
    // start on the row the first is storing.
    bool speichernLaeuft = false;
    TSitzungAntwort m_letzteSpeicherAntwort;
    QString lastmulti;
    // Owned; the font scaling of the entry area (built with the window
    // geometry; stays empty until then).
    TFontScaleCtrl* FontScaleCtrl = nullptr;
    // Owned; the log list controller. Its rules engine is the window's
    // (contlogalle()).
    TContestLogBrowCtrl* BrowCtrlLog = nullptr;
    // No code creates the field-selection button: it stays empty.
    QPointer<ThpBitBtn> btnFeldauswahl;
    std::uint8_t StartMitLive = 0;
    QPointer<QWidget> vorliste;
    bool altcontestxv7 = false;
    QPointer<QObject> TimerCallChangeSender;
    bool MitTimerCallchange = false;
    bool freqokhinweis = false;
    bool callchangegesperrt = false;
    // Waits for the protocol's pending sync and closes the file; past the
    // time limit the file is left to finish alone (traced).
    void gibProtokollSyncFrei();
    // Not owned; hidden while this window shows, shown again at its end.
    QPointer<QWidget> VonForm;
    bool showcw = false;
    bool showcwschalter = false;
    bool keinresize = false;
    bool aktiv = false;
    bool formskaliert = false;
    bool inpform_resize = false;
    bool allwindowlocked = false;

    // The points rule of the window (BerechnePunkte with the log's contest
    // code, the spare QSO table and the rules engine).
    TContestPunkteFkt PunkteFkt;

    // ========================================================================
    // Components (the form resource), in creation order of their parents.
    // ========================================================================
    ThpPaintPanel* pFormContlogStd = nullptr;
    // Left column.
    ThpPanel* panellinks = nullptr;
    QLabel* MenueBeenden = nullptr;
    ThpPanel* panelauswertung = nullptr;
    ThpBitBtn* btnLDKDiplom = nullptr;
    ThpBitBtn* btnadifimport = nullptr;
    QLabel* lCopyright = nullptr;
    ThpBitBtn* btnweitere = nullptr;
    // Score panel.
    QWidget* GridPanelBandauswertung = nullptr;
    QLabel *Label11 = nullptr, *Label24 = nullptr, *Label27 = nullptr, *Label30_ = nullptr, *Label22 = nullptr;
    // The rows of the three blocks: entry n-1 is the label named with n
    // (lQSO1_ .. lQSO7_, leQSO1_ .., lMulti1_ .. lMulti6_ and lmulti7_,
    // leMulti1_ .., lPunkte1_ .., lePunkte1_ ..).
    std::array<QLabel*, 7> lQSOZeile{}, leQSOZeile{}, lMultiZeile{}, leMultiZeile{}, lPunkteZeile{}, lePunkteZeile{};
    QLabel *ltotalqso = nullptr, *ltotalmulti = nullptr, *ltotalpunkte = nullptr, *ltotal = nullptr;
    QLabel* lMultiMulti = nullptr;
    QCheckBox* CheckBoxStatistik = nullptr;
    // Content panel.
    ThpPanel* panelContLog = nullptr;
    ThpPanel* panelObenUntergrund = nullptr;
    ThpPanel *panelButtonsa = nullptr, *panelButtonsb = nullptr, *panelButtonsC = nullptr;
    ThpPanel* panelEingabe = nullptr;
    ThpPanel* panelLog = nullptr;
    ThpPanel* panellogbuch = nullptr;
    ThpBrow* BrowLogbuch = nullptr;
    ThpPanel* PanelUnten = nullptr;
    ThpPanel *paneluntenrechtsStat = nullptr, *paneluntenrechtsKarte = nullptr, *panelCluster = nullptr;
    ThpSplitter *SplitterStatistik = nullptr, *SplitterKarte = nullptr, *SplitterDXAlarm = nullptr;
    ThpPanel* panelrechts = nullptr;
    ThpPanel* panelrechtsauswertung = nullptr;
    ThpPanel* panelrechtsmulties = nullptr;
    ThpSplitter* splitterrechts = nullptr;
    // Button bars a and b (the entry area) and the CW row C.
    ThpBitBtn *btnCleara1 = nullptr, *btnBanda1 = nullptr, *btnBanda2 = nullptr, *btnModea1 = nullptr,
              *btnCallsuchea1 = nullptr, *btnKorrektura = nullptr, *btnNotiza1 = nullptr, *btnNameqtha = nullptr,
              *btnListea1 = nullptr, *btnListea2 = nullptr, *btnkeyinga = nullptr, *btnkartea1 = nullptr,
              *btnkartea2 = nullptr, *btnauswertunga = nullptr, *btnHilfea = nullptr, *btnmufa = nullptr,
              *btnPropagation1a = nullptr, *btnPropagation2a = nullptr, *btnSchriftgrossa = nullptr,
              *btnSchriftkleina = nullptr, *btnSchrifteinstellunga = nullptr, *btnbeendena = nullptr;
    ThpBitBtn *btnClearb1 = nullptr, *btnBandb1 = nullptr, *btnBandb2 = nullptr, *btnModeb1 = nullptr,
              *btnCallsucheb1 = nullptr, *btnKorrekturb = nullptr, *btnNotizb1 = nullptr, *btnNameqthb = nullptr,
              *btnListeb1 = nullptr, *btnListeb2 = nullptr, *btnkeyingb = nullptr, *btnkarteb1 = nullptr,
              *btnkarteb2 = nullptr, *btnauswertungb = nullptr, *btnHilfeb = nullptr, *btnMUFb = nullptr,
              *btnPropagation1b = nullptr, *btnPropagation2b = nullptr, *btnSchriftgrossb = nullptr,
              *btnSchriftkleinb = nullptr, *btnSchrifteinstellungb = nullptr;
    ThpPanel *panelSchriftgroessea = nullptr, *panelSchriftgroesseb = nullptr;
    ThpPanel *panelGlobCalla = nullptr, *panelglobcallb = nullptr;
    QLabel *lglobcall1a = nullptr, *lglobcall2a = nullptr, *lglobcall3a = nullptr;
    QLabel *lglobcall1b = nullptr, *lglobcall2b = nullptr, *lglobcall3b = nullptr;
    QLabel* lContestCaption = nullptr;
    // The entry row.
    ThpEdit *eCall = nullptr, *eRSTs1 = nullptr, *eRSTs2 = nullptr, *eRSTs3 = nullptr, *eRSTs4 = nullptr;
    ThpEdit *eRSTr1 = nullptr, *eRSTr2 = nullptr, *eRSTr3 = nullptr, *eRSTr4 = nullptr;
    ThpEdit *eCall2 = nullptr, *eFreq = nullptr, *eName = nullptr, *eQTH = nullptr;
    ThpEdit *ezeitT = nullptr, *eDatumT = nullptr, *emode = nullptr;
    ThpDatum *eDatumD = nullptr, *eZeitD = nullptr;
    // Captions of the entry fields.
    QLabel *leCall = nullptr, *leCall2 = nullptr, *lersts = nullptr, *lerstr = nullptr, *leFreq = nullptr,
           *leName = nullptr, *leQTH = nullptr, *leMode1 = nullptr, *leMode2 = nullptr, *leBand1 = nullptr,
           *leBand2 = nullptr, *leDatum = nullptr, *lezeit = nullptr, *leNummer = nullptr;
    // Value labels.
    QLabel *lRSTs1 = nullptr, *lRSTs2_ = nullptr, *lrsts3_ = nullptr, *lrsts4_ = nullptr, *lRSTr1 = nullptr,
           *lRSTr2_ = nullptr, *lrstr3 = nullptr, *lrstr4 = nullptr, *lMode = nullptr, *lband = nullptr,
           *lDatum = nullptr, *lZeit = nullptr, *lNummer = nullptr;
    // Exchange captions.
    QLabel *lRSTr2Name = nullptr, *lRSTr3Name = nullptr, *lRSTr4Name = nullptr, *lRSTs2Name_ = nullptr,
           *lrsts3Name_ = nullptr, *lRSTs4Name_ = nullptr, *lRSTsName = nullptr;
    // Further labels of the entry panel.
    QLabel *lenter = nullptr, *lebeam = nullptr, *lbeam = nullptr, *leqrb = nullptr, *lqrb = nullptr,
           *lDXCCLand = nullptr, *leDXCCland = nullptr, *lqsopartner = nullptr, *lcallname = nullptr,
           *lQSLs = nullptr;
    QLabel *leqso_ = nullptr, *lqso_ = nullptr, *lemulti_ = nullptr, *lmulti_ = nullptr, *lePunkte_ = nullptr,
           *lPunkte_ = nullptr;
    QFrame *shTrenner1 = nullptr, *shTrenner2 = nullptr;
    QLabel *imgLegende_deu = nullptr, *imgLegende_eng = nullptr;
    QCheckBox* checkboxmulti = nullptr;
    ThpBitBtn* btnCAT = nullptr;
    ThpBitBtn *btnAendern = nullptr, *btnLoeschen = nullptr, *btnBandliste = nullptr;
    // Multiplier area.
    ThpPanel* panelmulties = nullptr;
    QScrollArea* ScrollBoxMulties = nullptr;
    QWidget* ScrollBoxMultiesInhalt = nullptr;
    TMultiFlaeche* multiFlaeche = nullptr;
    QWidget* GridMulties = nullptr;
    ThpPanel* panelpunktemultiqso = nullptr;
    ThpPanel* panelMittePunkteStattMulti = nullptr;
    ThpPanel* peinmulti = nullptr;
    QLabel *leinmultiname = nullptr, *leinmulti = nullptr, *imgeinmulti = nullptr;
    // Pick lists of band and mode.
    QListWidget *listband = nullptr, *listmode = nullptr;
    QWidget* radioDXAlarm = nullptr;
    // The field-selection menu (nothing opens it).
    QMenu* MenueFeldauswahl = nullptr;
    QAction *menueFeldauswahlLive = nullptr, *menueFeldauswahlNachtrag = nullptr,
            *menueFeldauswahlManuell = nullptr, *N4 = nullptr, *menueFeldauswahlNeu = nullptr,
            *menueFeldauswahlKlassisch = nullptr;
    // Timers.
    QTimer *timerzeit = nullptr, *TimerCAT = nullptr, *TimerCATUeberwachung = nullptr, *timeranordnen = nullptr,
           *TimerMultiInScrollboxsichtbar = nullptr, *TimerImportBeiShow = nullptr, *TimerCallChange = nullptr,
           *TimerUpdatealles = nullptr, *TimerShowDXAlarm = nullptr, *TimerHintClustershape = nullptr;

    // ========================================================================
    // Life cycle.
    // ========================================================================
    // The opening: the log's tables, its rebuild where it was left in
    // work, its in-work mark. Their failures are held back and the first
    // kept in oeffnenFehler: a window that could not open its log for work
    // is not shown, and its owner says the reason once.
    void FormCreate();
    void OeffneLog(const TDBFehlerSammlung& sammlung);
    QString oeffnenFehler;
    void FormShow();
    void DoOnFormShow();
    void FormCloseQuery(bool& CanClose);
    void DoFormCloseOderHide(bool mitneuberechnung);
    // The closing's work: the header takes the log's totals, then the log
    // is renumbered (and judged again), each as part of the caller's batch.
    // Done when both are stored; refused with the reason otherwise, which
    // the steps have not shown (the closing says it once).
    [[nodiscard]] TSitzungAntwort BeendeContest();
    // The header's in-work mark: set while a window has the log open, so
    // that the totals in the header are known to be those of the last
    // closing; cleared where the totals are stored. Written at once.
    [[nodiscard]] bool markiereInArbeit(bool inArbeit);
    // Counts the log and stores its totals in the header, the in-work mark
    // cleared, as one batch (the totals a closing stores, for a log that
    // was left open by a program that ended without closing it).
    bool SpeichereAuswertung();
    void FormDestroy();
    void PreFormDestroy();
    void InitMitDaten(std::uint8_t aStartMitLive);
    void EinstellungenAnwenden(bool increate);
    ThpForm* GetSkalForm() override { return this; }
    ThpForm* GetEingabeForm();
    void ResetListe();
    // The log list's calculated fields and after-scroll events.
    void BrowLogbuchCalcFields(QObject* DataSet);
    // The log list's events, handed to the list controller.
    void BrowLogbuchInitSortList();
    void BrowLogbuchSetHeaderFooter();
    void BrowLogbuchBuildRow(RowRec& RR);
    int BrowLogbuchSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey);
    int BrowLogbuchBrowColWidths(int i);
    // Double click or Enter in the list: the change button.
    void BrowLogbuchBrowDoppelKlick();
    // The list's delete command: the delete button's action.
    bool BrowLogbuchDatensatz_Loeschen();
    // The focus enters the list area (Sender: the control entered). With a
    // call typed the operator is asked before the entry is dropped.
    void BrowLogbuchEnter(QObject* Sender);
    // A click on, or the focus entering, the entry panel: the rows switch
    // to entry mode; coming from list mode the click prepares the row.
    void panelEingabeClick();
    void panelEingabeEnter();
    // Binds the focus changes and clicks of the list area and entry panel.
    void verbindeListenwechsel();
    void BrowLogbuchAfterScroll(QObject* DataSet);
    // Events without effect in this program.
    void MenuItemClusterEinstellungenClick() {}
    void ClusterShapeMouseEnter() {}
    void ClusterShapeMouseLeave() {}
    void TimerImportBeiShowTimer() {}
    void TimerUpdateallesTimer();
    void TimerShowDXAlarmTimer();
    void TimerCATTimer() {}
    void TimerCATUeberwachungTimer();
    void btnLDKDiplomClick();
    // The contest zoom (window geometry).
    void ScaleCont();
    void ScaleContFelder();
    // The log window's rules engine (the log list controller's).
    TContLogAlle* contlogalle();
    // The log list controller's creation and end (FormCreate, PreFormDestroy).
    void ErzeugeBrowCtrlLog();
    void FreigebenBrowCtrlLog();
    // The list's page again (the module object after a change elsewhere).
    void UpdateBrowLogbuch();
    // The module object's current contest definition and header.
    TContestRec& AktContestRec();
    TdbContest* KopfTabelle();
    TdbContest* KopfZusTabelle();

    // ========================================================================
    // The entry form's layout.
    // ========================================================================
    void InitContLog(bool increate, bool changed);
    void InitContLogPrim(bool increate);
    void OrdneMultiesAn();
    void timeranordnenTimer();
    void MerkeLetztenMulti(const QString& text);
    void ZeigeLetztenMulti();
    ThpEdit* GetDatumEdit();
    ThpEdit* GetZeitEdit();

    // ========================================================================
    // Entry modes.
    // ========================================================================
    void SchalteInLiveModus(std::uint8_t mode);
    void menueFeldauswahlLiveClick();
    void menueFeldauswahlNachtragClick();
    void menueFeldauswahlManuellClick();
    void menueFeldauswahlNeuClick();
    void menueFeldauswahlKlassischClick();
    bool RSTsVorgeben();
    bool RSTrVorgeben();
    bool RSTsZeigen();
    // The date and time edits or their value labels, by the header's
    // automatic date and time (part of every layout).
    void DatumZeitAuto();

    // ========================================================================
    // QSO editor.
    // ========================================================================
    void EditorInQSO();
    void QSOinEditor();
    void preeingabe(std::uint8_t wie, QObject* vonrechts);
    void timerzeitTimer(QObject* Sender);
    char16_t GetTyp();
    void eNameChange(QObject* Sender);
    void emodeChange(QObject* Sender);
    void eFreqChange(QObject* Sender);
    void eRSTs1MouseDown(QObject* Sender);
    void eRSTr1MouseDown(QObject* Sender);
    void eRSTr3KeyPress(QObject* Sender, QChar& Key);
    // The points rule as the rules engine and the change dialog take it.
    int BerechnePunkte(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                       TdbPrefix* dPrefix, TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial,
                       TdbPrefix* dbPrefixCty);
    TBerechnePunkteFunc BerechnePunkteFunc();

    // ========================================================================
    // Frequency segments.
    // ========================================================================
    bool FrequenzImContestBereich();

    // ========================================================================
    // Call change and field checks.
    // ========================================================================
    void eCallChange(QObject* Sender);
    void CallGeaendert(QObject* field);
    void TimerCallChangeTimer();
    void eCallExit(QObject* Sender);
    void wagPost_Edit(QObject* field);
    void PruefeCall();
    void CheckMulti();
    void BerechneEntfernung();
    // The data half of BerechneEntfernung: the row read into the buffer and
    // the values the call tables hold for the call (DOK, locator, name, QTH)
    // put into it. Returns the locator the beam and distance are taken to.
    QString TrageCallWerteEin();
    // What the row's received exchange holds that the rules do not take as
    // typed, in the words of the import's closing notice: a DOK they refuse
    // ("DOK 1234 nicht gewertet"), a locator of a broken length ("Locator
    // „JN58TD1“ als JN58TD gewertet"), a US state they do not know
    // ("US-Staat XX nicht gewertet"). Stops nothing: the QSO is stored as
    // typed.
    QStringList ZeilenWertHinweise();
    // Shows the hints in the partner label above the call (red, after a
    // duplicate's text when it shows one); none puts the label back.
    void zeigeWertHinweis(const QStringList& hinweise, const QString& call = QString());
    // Forgets the value hint: the row is prepared anew, its partner label
    // shows its caption again.
    void vergissWertHinweis();
    // The partner label shows a duplicate's text or a value hint: it stays
    // visible beside the call's name.
    bool partnerHinweisZeigen() const;
    void eCallEnter(QObject* Sender);
    void ewagcallKeyPress(QObject* Sender, QChar& Key);
    void eCallMouseMove(QObject* Sender);
    void lerstsMouseMove(QObject* Sender);

    // ========================================================================
    // Saving, changing and deleting QSOs.
    // ========================================================================
    // grund, when given, gets why the test refused the QSO.
    bool PruefeQSO(TPruefeQSOGrund* grund = nullptr);
    void btnSpeichernaClick(QObject* Sender);
    // The answer of the last save (btnSpeichernaClick): done when it stored
    // the QSO (whatever the work after the store then met), refused with
    // the reason otherwise (a reason already told the operator, or empty
    // when the save did not run: no QSO table, or a save still running).
    const TSitzungAntwort& letzteSpeicherAntwort() const { return m_letzteSpeicherAntwort; }
    void browAendernClick(QWidget* brow);
    void LoeschenPrim(QWidget* browprim);
    void btnAendernClick();
    void btnLoeschenClick();
    // Binds the change and delete buttons and the log list's change and
    // delete commands.
    void verbindeKorrektur();
    // The QSO list window: 0 correction list, 1 call search, 2 band log.
    void zeigeQSOListe(std::uint8_t was);

    // ========================================================================
    // ADIF import (window/contlogadif.cpp).
    // ========================================================================
    // The button's run: the dialog, the records, the closing notice.
    void btnadifimportClick();
    // One record through the entry row, its checks and the save; tsadiffelder
    // is the dialog's field assignment (nullptr: every field under its own
    // name). A refused record counts under its first failing check and
    // leaves the row prepared for the next one. True when it was stored.
    // The record's band is its own (FREQ, else BAND; never the row's): a
    // record without either, or whose band is unknown, and one on a band
    // the log does not have (its contest's or category's bands) are refused.
    // eigenerExport: the record stands in a file of the program's own export.
    [[nodiscard]] bool ImportEinQSOADIF(const AdifSatz& satz, bool modebandcheck, bool datumzeitcheck, TAdifImportZaehler& z,
                          const QStringList* tsadiffelder, bool eigenerExport = false);
    // The module object's call: one record text, every field under its own
    // name, a refusal counted under the four classic reasons.
    void ImportEinQSOADIF(const QString& s, bool modebandcheck, bool datumzeitcheck, std::int32_t& fehler1,
                          std::int32_t& fehler2, std::int32_t& fehler3, std::int32_t& fehler4);
    // The records of a run as one transaction, each record's save a nested
    // level of it; the message dialogs of the checks are collected, the
    // rolling protocol is written once after the commit. No notice: a run
    // that failed as a whole (z.gescheitert) says so itself in one error
    // window with the database's reason, and the caller shows no notice
    // then; what the call database did not take is counted, with its
    // reason, and a protocol file that could not be written is kept, for
    // the notice (neither opens a window of its own). The run's state (clock, call-change timer, flags, the call database's
    // batch, the operator's band and mode) is handed back whatever ends the
    // run; an exception leaves the log and the row as before the run.
    // eigenerExport: the records stand in a file of the program's own export
    // (AdifDatei::vomEigenenExport), whose exchange is read as written.
    TAdifImportZaehler ImportiereAdifSaetze(const std::vector<AdifSatz>& saetze, bool modebandcheck,
                                            bool datumzeitcheck, const QStringList* tsadiffelder,
                                            bool eigenerExport = false);
    // Called, when set, after each record of a run with the number of
    // records read so far (a progress display or a measurement hangs here).
    std::function<void(int gelesen)> adifFortschritt;
    // Called, when set, once a run's records are stored or undone, before
    // the run shows any message of its own (a progress display closes here).
    std::function<void()> adifLaufFertig;

    // ========================================================================
    // Entry keys, band and mode change.
    // ========================================================================
    void eCallKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void btnCleara1Click(QObject* Sender);
    void WechsleBand(char was, bool VonBrow);
    void WechsleMode(const QString& mode);
    void btnBanda1Click(QObject* Sender);
    void btnModea1Click(QObject* Sender);
    void listbandKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void listmodeKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void listbandDblClick(QObject* Sender);
    void listmodeDblClick(QObject* Sender);
    void eRSTr2Change(QObject* Sender);
    void btnBandlisteClick(QObject* Sender);
    void btnCallsuchea1Click(QObject* Sender);
    void btnKorrekturaClick(QObject* Sender);
    void btnNotiza1Click(QObject* Sender);
    void btnNameqthaClick(QObject* Sender);
    void btnendeClick(QObject* Sender);
    void btnNeuClick(QObject* Sender);
    void btnListea1Click(QObject* Sender);

    // ========================================================================
    // Multipliers.
    // ========================================================================
    // The judgement and its take-back are the session's, on the entry
    // row's band (see TLogSitzung::bewerteMulti).
    bool BewerteMulti(TdbContest& dbQSO, bool nurTest, TdbContest* dbArbeit)
    {
        return m_sitzung->bewerteMulti(dbQSO, nurTest, dbArbeit);
    }
    void NimmNeueMultiesZurueck() { m_sitzung->nimmNeueMultiesZurueck(); }
    void AktualisiereMultiesUndPunkteImEditor(bool erzwingen);
    void ScrollBoxMultiesMouseWheel(QObject* Sender, int delta, bool& Handled);
    void TimerMultiInScrollboxsichtbarTimer();
    void checkboxmultiClick();
    // The line under the entry that names the multiplier the session
    // announced last: its text, the picture of a new or a known value and
    // the words before it.
    void zeigeEinMulti(const QString& text, bool neu);

    // ========================================================================
    // Recount and renumbering.
    // ========================================================================
    void ZaehleAktMulties();
    // The closing recount: the header takes the log's totals. True when
    // it stored them.
    bool BerechneAlleMultiesUndAnzQSO();
    // The renumbering as one act, then the multipliers counted again. True
    // when it was stored; a failure has been said (or kept, see
    // m_fehlerSammler).
    bool NeuNummerierung(bool erzwingen, bool cmultianpassen);
    // A failure of a step: shown, or kept (the first) while a caller
    // collects them to say one message for its whole act.
    void meldeFehler(const QString& text);
    QString* m_fehlerSammler = nullptr;
    // The session's renumbering pass inside the caller's batch (see
    // TLogSitzung::neuNummerierungImBatch): false when it failed (and its
    // writes were undone), so that a change or a delete around it is undone
    // too.
    [[nodiscard]] bool neuNummerierungPrim(bool erzwingen, bool cmultianpassen, bool mitPunkten = false)
    {
        return m_sitzung->neuNummerierungImBatch(erzwingen, cmultianpassen, mitPunkten);
    }
    // After a refused act (the session put its figures back): the
    // multiplier lists and the panel taken from the log as it is (no score
    // written again).
    void zahlenNachFehlschlag();
    // The change dialog's controller while it runs (tests read its form).
    TContestEingabeStd2Ctrl* m_aenderungsCtrl = nullptr;

    // ========================================================================
    // Score panel.
    // ========================================================================
    void ZeigePunktestand();
    void ShowStatistik();
    void CheckBoxStatistikClick();

    // ========================================================================
    // Window geometry and the font scale (window/contlogskalierung.cpp).
    // ========================================================================
    // The layout pass of the content panel (on every resize of it).
    void pFormContlogStdResize();
    // Bound to nothing: the log list lays itself out again and is left alone.
    void pFormContlogStdResizeMin();
    void FormResize() {}
    // Spreads the entry controls over a window wider than 800 scaled
    // pixels, from the places the entry form's layout gave them.
    void verbreitereEingabe();
    void btnSchriftgrossClick(QObject* Sender);
    void btnSchriftkleinClick(QObject* Sender);
    void btnSchrifteinstellungClick(QObject* Sender);
    void panelGlobCallaResize(QObject* Sender);
    void panelpunktemultiqsoResize();
    void panelrechtsmultiesResize();
    void paneluntenrechtsKarteResize();
    void paneluntenrechtsStatResize();
    void SplitterKarteMoved();
    // Their work belongs to the newer look or to panels this window lacks.
    void panelEingabeResize() {}
    void panelStatistikResize() {}
    void panelclustertextResize() {}
    // Splitter limits: false rejects the proposed size.
    bool SplitterDXAlarmCanResize(int& NewSize);
    bool SplitterKarteCanResize(int& NewSize);
    bool SplitterStatistikCanResize(int& NewSize);
    void ResetPanelwidths(bool beimStart);
    void verbindeSkalierung();

    // ========================================================================
    // Station-side buttons and panels (window/contlogstation.cpp; the
    // controls and handlers of what this program lacks: contlogstationsteil.h).
    // ========================================================================
    void btnauswertungaClick(QObject* Sender);
    void lQSLsClick();
    void btnkartea1Click(QObject* Sender);
    void btndefaultClick(QObject* Sender);
    void MenueBeendenMouseMove(QObject* Sender);
    void lCopyrightMouseMove();
    void lCopyrightClick();
    void btnweitereClick();
    void lContestCaptionClick();
    void imgfreqscanClick();
    void lBtnMUFClick();
    void lbtnvocapClick();
    void btnPropagation2aClick();
    void menContestKarteSpots15minClick();
    void menContestKarteSpotsImmerClick();
    void menContestKarteSpotsloeschenClick();
    void btnDXSpotClick();
    void btnMonitorClick();
    void btndxalarmClick();
    void btnTXClick();
    void eclustertextKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void TimerHintClustershapeTimer();
    void rqslsClick();
    void rqslsMouseDown() { rqslsClick(); }
    void Image2MouseMove();
    void btnbeendenaClick();
    void verbindeStation();

    // ========================================================================
    // Where the live checks and the save road join the window: their
    // handlers are connected once the components exist, and the window's
    // event filter (on the window and every entry control) hands them each
    // event first; True consumes it.
    // ========================================================================
    void verbindeLivePruefung();
    void verbindeSpeicherWeg();
    bool ereignisLive(QObject* o, QEvent* e);
    bool ereignisTasten(QObject* o, QEvent* e);

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Builds the components of the form resource (contlogbau.cpp).
    void baueKomponenten();
    void baueEingabe();
    void baueAuswertung();
    void baueButtonleisten();
    void verbindeHandler();
    // The window's rules engine until the log list controller holds it.
    std::unique_ptr<TContLogAlle> m_contlogalleOhneListe;
    // The value hint the partner label shows at its end (empty: none), and
    // whether it is the stored QSO's (named with its call), which stays
    // until the next row has a hint of its own or is stored.
    QString m_wertHinweis;
    bool m_wertHinweisGespeichert = false;
    // The field a check of the row sent the operator back into, until its
    // text stands selected with the focus in it (see zurueckInsFeld).
    QPointer<ThpEdit> m_zurueckFeld;
    // How deep the row's checks (leaving a field, wagPost_Edit) are nested
    // now: inside them the fields are written again after a field is sent
    // back into, so its selection is made once they end.
    int m_pruefTiefe = 0;
    // A check sends the operator back into feld: it takes the focus and its
    // text is selected, so that the value typed next replaces the refused
    // one (End still completes it). A message window shown on the way has
    // the focus while it shows; the field takes it back once the log
    // window is active again, and is selected then.
    void zurueckInsFeld(ThpEdit* feld);
    // The end of a check: the field sent back into shows its text selected.
    void markiereZurueckFeld();
    bool m_showGelaufen = false;
    // Made first in the constructor: everything after it reads it.
    std::unique_ptr<TLogSitzung> m_sitzung = std::make_unique<TLogSitzung>();
    // The score panel's rows are moved once; a later layout (the view
    // entries of the field-selection menu) keeps them where they are.
    bool m_auswertungAngeordnet = false;
    void schriftSchritt(bool groesser);
    // Where the entry form's layout put the entry controls (the widening
    // starts from there).
    TEingabeEntwurf m_eingabeEntwurf;
    void baueStation();
};

} // namespace melvok
