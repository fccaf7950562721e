#pragma once
// TEingContStdCtrl: the controller of the contest set-up window ("Contest-
// Konfiguration"). One controller serves one run of the window: it fills the
// view records from the current log header, its supplement, the contest
// definition and the settings, hands them to the window, and after "Contest
// starten" or "Beenden" writes what the window gives back into the header,
// the supplement, the own-station data and the contest settings.
//
// The window itself is reached only through TEingContStdAnsicht, made by the
// installed window factory. Without one no run takes place: execute answers
// False and nothing is stored.
//
// The view records name their fields after the window's controls with a
// suffix for the property: _s text or caption, _e enabled, _c checked,
// _v visible, _notv hidden, _i index, _b option.

#include "contest/definitions/contesttype.h"
#include "contest/tables/contestrec.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace melvok {

class TdbContest;
struct ToSetupEigDaten;

// One missing entry of a collected warning.
struct TFehlerRec {
    QWidget* c = nullptr;   // the control to mark
    QString s;              // the field's name
    bool abbruch = false;   // the entry blocks the action
};

// The view record of the set-up window (89 fields, in this order).
struct TEingContStdCtrlRec {
    QString eCall_s;
    bool eCall_e = false;
    QString eSWL_s;
    QString eName_s;
    QString ecname_s;
    QString estrasse_s;
    QString eplz_s;
    QString eort_s;
    QString eLand_s;
    QString eemail_s;
    QString eLoc_s;
    QString edok_s;
    QString leDOK_s;
    QString edatumvon_s;
    QString ezeitvon_s;
    QString edatumbis_s;
    QString ezeitbis_s;
    QString eqslw_s;
    QString eqslr_s;
    bool edatumauto_c = false;
    bool ezeitauto_c = false;
    bool eaktrsts_c = false;
    bool eaktrstr_c = false;
    bool eBandauto_c = false;
    bool eDatumauto_e = false;
    bool ezeitauto_e = false;
    bool ebandauto_e = false;
    bool ebandauto_v = false;
    bool eaktrsts_e = false;
    bool eaktrstr_e = false;
    bool cPrefixmenue_c = false;
    bool crstsnichtsperren_c = false;
    bool cdoppelqso_c = false;
    bool cwebabfrageLoc_c = false;
    bool cwebabfrageName_c = false;
    bool cwebabfrageLoc_v = false;
    bool cwebabfrageName_v = false;
    bool clfdnummerauto_c = false;
    bool groupProgramm_notv = false;
    bool rZeitOrt_c = false;
    bool rZeitUTC_c = false;
    bool grouputc_notv = false;
    bool memoimportdatei_v = false;
    std::int32_t memoimportdatei_left = 0;
    std::int32_t memoimportdatei_top = 0;
    QString memoimportdatei_datei;
    QString btnstart_s;
    bool eCallSuffix_v = false;
    bool lCallSuffix_v = false;
    QString eCallsuffix_s;
    bool eTeilnahmeart_e = false;
    std::int32_t eTeilnahmeart_i = 0;
    // Owned by the record from InitDatenRec until GibDatenRecFrei.
    std::optional<QStringList> eTeilnahmeart_ts;
    std::array<QString, 7> leQSO_s;
    std::array<QString, 7> leMulti_s;
    std::array<QString, 7> lePunkte_s;
    bool KeineMultis = false;
    bool KeineMultisProBand = false;
    bool KeinePunkte = false;
    bool KeineQSOs = false;
    QString lpunktegesamt_s;
    QString lpunktetotal_s;
    QString lMultitotal_s;
    QString lQSOtotal_s;
    bool lpunktegesamt_v = false;
    bool lpunktetotal_v = false;
    bool grouputc_e = false;
    bool rzeitort_e = false;
    bool rzeitutc_e = false;
    bool clfdnummerauto_v = false;
    QString elfdnummer_s;
    std::uint8_t moduslive = 0;
    // Filled only for the generic VHF/UHF type '0', which has no set-up
    // window here: they stay zero or empty.
    std::int32_t eexchange_i = 0;
    std::int32_t punktepkm_i = 0;
    std::int32_t emulti_i = 0;
    std::optional<QStringList> tsukwbaender;
    QString eband_s;
    bool eeinmann_b = false;
    QString lgrossfeldcaption_s;
    QString lgrossfeld_s;
    QString llaender_s;
    QString lpunkteqso_s;
    QString lverbindungen_s;
    QString lodx_s;
    QString lgesamtentfernung_s;
    QString lgesamtpunkte_s;
    bool btnDruck_v = false;
    bool btnStart_v = false;
    bool nmeldungenunterdruecken_b = false;
};

// The extra questions of some contests (51 fields, in this order).
struct TEingContStdCtrlZusatzRec {
    bool GroupFrage_v = false;
    QString GroupFrage_s;
    bool eHMja_v = false;
    bool eHMnein_v = false;
    bool eHMja_c = false;
    bool eHMnein_c = false;
    bool GroupZusatz_v = false;
    QString label4_s;
    QString label15_s;
    QString label16_s;
    QString ejahre_s;
    bool GroupZusatz3_v = false;
    QString GroupZusatz3_s;
    QString memogroupzusatz3_datei;
    QString memogroupzusatz3_s;
    bool checkboxgroupzusatz3_v = false;
    bool mitRST = false;
    bool eaktrsts_v = false;
    bool eaktrstr_v = false;
    bool crstsnichtsperren_v = false;
    bool eaktrsts_c = false;
    bool eaktrstr_c = false;
    bool crstsnichtsperren_c = false;
    std::int32_t ejahre_zlaenge = 0;
    bool GroupZusatz2_v = false;
    bool rZusatz21_c = false;
    bool rZusatz22_c = false;
    bool rZusatz23_c = false;
    bool GroupboxDatum_v = false;
    QString eLizDatum_s;
    bool checkboxgroupzusatz3_c = false;
    bool checkboxgroupzusatz3_2_c = false;
    bool checkboxgroupzusatz3_2_v = false;
    bool lgroupzusatz3_v = false;
    bool egroupzusatz3_v = false;
    QString lgroupzusatz3_s;
    QString egroupzusatz3_s;
    bool rZusatz23_v = false;
    bool label12_v = false;
    bool label13_v = false;
    QString rZusatz21_s;
    QString rZusatz22_s;
    QString rZusatz23_s;
    bool MitDOK = false;
    QString leDOK_s;
    QString ukw_trx_s;
    QString ukw_pwr_s;
    QString ukw_ant_s;
    std::int32_t ukw_hoehegrund_i = 0;
    std::int32_t ukw_hoehenn_i = 0;
    bool lhinweiscabrillo_v = false;
};

// The set-up window as the controller sees it.
class TEingContStdAnsicht {
public:
    virtual ~TEingContStdAnsicht() = default;
    // Both records into the controls.
    virtual void DatenInForm(const TEingContStdCtrlRec& r) = 0;
    virtual void DatenInFormZusatz(const TEingContStdCtrlZusatzRec& r) = 0;
    // The modal run; answers the modal result (1 "Contest starten",
    // 6 "Beenden", anything else leaves without saving).
    virtual int ShowTransparentModal() = 0;
    // The controls back into both records.
    virtual void DatenAusForm(TEingContStdCtrlRec& r) = 0;
    virtual void DatenAusFormZusatz(TEingContStdCtrlZusatzRec& r) = 0;
    // The checks name the control of a missing entry: markieren gives it
    // the mark colour, fokus moves the focus there. A view without
    // controls has nothing to mark.
    virtual void MarkiereFeld(const QString& name, bool markieren, bool fokus)
    {
        (void)name;
        (void)markieren;
        (void)fokus;
    }
};

class TEingContStdCtrl;

// Makes the window of one run (owned by the caller of the factory).
using TEingContStdFormFabrik =
    std::function<std::unique_ptr<TEingContStdAnsicht>(TEingContStdCtrl& ctrl, std::uint8_t wie, bool beimEnde)>;
// The window layer installs its factory; an empty function removes it.
void installEingContStdForm(TEingContStdFormFabrik fabrik);

class TEingContStdCtrl {
public:
    // Init: the contest type of the run and the module object's current
    // header table, supplement table and contest definition, which the
    // controller reads and writes during the run.
    TEingContStdCtrl(char16_t contesttyp, TdbContest& dbContestKopf, TdbContest& dbContestKopfZus,
                     TContestRec& aktContestRec);
    TEingContStdCtrl(const TEingContStdCtrl&) = delete;
    TEingContStdCtrl& operator=(const TEingContStdCtrl&) = delete;

    // Runs the window once; True when the operator left it with "Contest
    // starten" and everything was stored.
    bool execute(std::uint8_t wie, bool beimEnde);
    // The record reference of the current header.
    std::int32_t getDBRef();

    // The extra questions' record from the header. The Bayern-Ost district
    // answer follows the header's DOK (a district DOK answers "ja") only for
    // a new log or when dokGeaendert (the operator changed the DOK in the
    // window); a stored log shows its stored answer.
    void InitDatenRecZusatz(TEingContStdCtrlZusatzRec& r, bool dokGeaendert = false);
    // The required-field checks before a save, a start or a printout, in
    // their order; the first that fails marks and focuses its field, tells
    // the operator and answers False.
    bool CheckEingabe(const TEingContStdCtrlRec& r, const TEingContStdCtrlZusatzRec& rz, bool VonDruck,
                      bool VonStart, bool BeimEnde);
    // Whether the locator is required (the check after the e-mail): the
    // contest's exchange sends it under the header's category or under the
    // category chosen in the window (a listener's excepted).
    bool LocatorNoetig(const TEingContStdCtrlRec& r) const;
    // The checks of the contest's extra questions; a warning alone answers
    // True.
    bool CheckEingabeZusatz(const TEingContStdCtrlRec& r, const TEingContStdCtrlZusatzRec& rz);
    // One printout or export job through the installed results service
    // (druckcontest.h); without one the job ends at once.
    void DruckeContest(enumDruckContest wasdrucken, char16_t ukwband);
    // Adapts the window to the chosen category i (-1 none).
    void Anpassung_nach_AuswahlTeilnahmeArt(int i, QString& dok, QString& datumvon, QString& datumbis,
                                            QString& zeitvon, QString& zeitbis, bool teilnahmeclicksperre);
    void zeigecontestregeln(std::uint8_t teilnahmeart);
    // The web-query hint, the first time only.
    void HinweisWebabfrage();
    void getDOKBezeichnung(const QString& call, QString& result) const;
    // Saves the shown window as after "Beenden" and fills it again; False
    // when no window is shown or the save failed: then one message says so
    // with the database's reason, and the window keeps what was typed.
    bool SpeichernUndInit();
    // Before "Contest starten": True when the disk of the contest database
    // has room for the log to work (logplatz.h). Otherwise one message says
    // that log name cannot be started, and the window keeps what was typed.
    bool PlatzZumStarten(const QString& name) const;
    // Shows the collected missing entries as one warning; True when one of
    // them blocks the action.
    bool ZeigeFehler();
    void AddFehler(QWidget* c, const QString& s, bool abbruch);

    // The band index (1..100) of summary row r (1..7); 0: the row has no band.
    int BandIndexZuZeile(int r);

    // The tables and the definition of the run (for the window's events).
    TdbContest& dbKopf() { return m_dbKopf; }
    TdbContest& dbKopfZus() { return m_dbKopfZus; }
    TContestRec& contestRec() { return m_contestRec; }

    // Fields in their order.
    TEingContStdAnsicht* Form = nullptr; // the window of the current run
    std::vector<TFehlerRec> Fehler;
    std::uint8_t wie = 0;
    bool webhinweis = false;
    bool beimEnde = false;
    char16_t contesttyp = 0;
    std::uint8_t StartMitLive = 0;

    // Steps of a run; public so that the window layer and the tests can
    // drive them one by one.
    void InitDatenRec(TEingContStdCtrlRec& r);
    // False when the header or the supplement could not be stored.
    [[nodiscard]] bool SpeichereDatenRec(const TEingContStdCtrlRec& r);
    [[nodiscard]] bool SpeichereDatenRecZusatz(const TEingContStdCtrlZusatzRec& r);
    // Both steps as the one act the operator sees: header, supplement, the
    // extra questions' header fields and the station text file stored
    // whole, or nothing of them (a new log then keeps no number, so a
    // later save adds it again).
    [[nodiscard]] bool SpeichereAlles(const TEingContStdCtrlRec& r, const TEingContStdCtrlZusatzRec& rz);
    static void GibDatenRecFrei(TEingContStdCtrlRec& r);

private:
    void fuelleZahlen(TEingContStdCtrlRec& r, const TContestKopf& kopf);
    bool speichereKopfUndZusatz(TContestKopf kopf, bool rstsNichtSperren);
    // After a run left without a save: header and supplement as stored,
    // the definition refilled from them.
    void VerwerfeEingaben();
    // Rows that were added in an undone batch are not on disk: their numbers
    // go, so the next save adds them again.
    void neueNummernZurueck(bool kopfNeu, bool zusNeu);
    QString ladeDOK(TContestKopf& kopf, bool& kopfGeaendert);
    // The log's own locator for the window (in capitals): its header's; a
    // new log's is the station's.
    QString ladeLocator(TContestKopf& kopf, bool& kopfGeaendert) const;
    void speichereDOK(const QString& wert, TContestKopf& kopf) const;
    void speichereEigenenDOK(const QString& wert, const TContestKopf& kopf, ToSetupEigDaten& eig) const;
    bool istLDK(char typ) const;
    QString dokBeschriftung() const;
    QString stationsdatei(const TContestKopf& kopf) const;
    // The save's failure in one message: wasNicht (what the failure keeps
    // from being done, when not empty), that the data were not stored, the
    // station file that could not be written, and the reason.
    void zeigeSpeicherFehler(const QString& grund, const QString& wasNicht = QString()) const;
    // The log is stored as in work: its window's closing could not store
    // it and has said so.
    bool gespeichertInArbeit() const;

    TdbContest& m_dbKopf;
    TdbContest& m_dbKopfZus;
    TContestRec& m_contestRec;
    // The station text file the last save could not write (empty: none).
    QString m_stationsdateiFehler;
};

// Whether loc is a locator the log can keep as its own: 4 or 6 characters
// of a field, a square and a subsquare (JN68, JN68AB), in either case.
bool eingContIstLocator(const QString& loc);

// The own DOK as the log keeps, sends and judges it: in capitals, without
// any blank, whatever case it was typed or stored in.
QString eingContEigenerDOK(const QString& dok);

// The own call's prefix as valid today: continent, DXCC entity, CQ and ITU
// zone; all empty when the call does not resolve.
struct TEingContPrefixDaten {
    QString kontinent, dxcc, waz, itu;
};
TEingContPrefixDaten eingContPrefixHeute(const QString& call);

// The station text files of the extra questions: the working folder, the
// contest's file name, the log number right-aligned in six places, ".STN".
QString eingContStationsdatei(const QString& name, std::int32_t lognummer);
// The file's text (Windows-1252, lines joined with CR LF); empty when there
// is no such file.
QString eingContStationstextLesen(const QString& datei);
// Replaces the file by the text's lines (written to a temporary file and
// renamed over it); False when that failed.
bool eingContStationstextSchreiben(const QString& datei, const QString& text);

// The set-up run of the module object: creates the controller for
// contesttyp on the module object's tables and definition, runs execute and,
// when it answered True, gives the current header's record reference and the
// start mode. Answers what execute answered.
bool eingContStdAusfuehren(char16_t contesttyp, std::uint8_t wie, bool beimEnde, TdbContest& dbContestKopf,
                           TdbContest& dbContestKopfZus, TContestRec& aktContestRec, std::int32_t& dbRef,
                           std::uint8_t& startMitLive);

} // namespace melvok
