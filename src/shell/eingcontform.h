#pragma once
// TEingContestStdForm: the set-up window of a contest log ("Contest-
// Konfiguration"). It shows the log header with the station's data, the
// category, the program options and the worked summary, and offers
// "Contest starten", "Beenden", "Abbrechen", "Drucken / E-Log", "Regeln"
// and "Hilfe". It holds no data of its own: the controller fills it from
// the view records and reads it back (TEingContStdAnsicht).
//
// installEingContStdFenster() puts the window behind the controller's
// execute and loads the organisers' club-station lists.

#include "shell/eingcontctrl.h"
#include "ui/forms/hpform.h"

#include <QGroupBox>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QRadioButton;

namespace melvok {

class ThpBitBtn;
class ThpEdit;
class ThpPanel;

// The radio group of the classic toolkit: a framed group of choices,
// laid out in one or more columns; ItemIndex -1 is no choice.
class TEingContRadioGroup : public QGroupBox {
public:
    explicit TEingContRadioGroup(QWidget* owner);
    void SetItems(const QStringList& items);
    QStringList Items() const { return m_items; }
    int ItemIndex() const { return m_index; }
    // Setting a choice runs OnClick, as the classic toolkit does; -1 does not.
    void SetItemIndex(int i);
    int Columns() const { return m_columns; }
    void SetColumns(int c);
    QRadioButton* Knopf(int i) const { return i >= 0 && i < int(m_knoepfe.size()) ? m_knoepfe[size_t(i)] : nullptr; }
    std::function<void()> OnClick;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void ordne();
    QStringList m_items;
    std::vector<QRadioButton*> m_knoepfe;
    int m_index = -1;
    int m_columns = 1;
};

class TEingContestStdForm : public ThpForm, public TEingContStdAnsicht {
public:
    // init: the run's wie, the controller and the final-summary switch.
    TEingContestStdForm(std::uint8_t wie, TEingContStdCtrl& ctrl, bool beimEnde, QWidget* owner = nullptr);
    ~TEingContestStdForm() override;

    // --- TEingContStdAnsicht ------------------------------------------------------
    void DatenInForm(const TEingContStdCtrlRec& r) override;
    void DatenInFormZusatz(const TEingContStdCtrlZusatzRec& r) override;
    int ShowTransparentModal() override;
    void DatenAusForm(TEingContStdCtrlRec& r) override;
    void DatenAusFormZusatz(TEingContStdCtrlZusatzRec& r) override;
    void MarkiereFeld(const QString& name, bool markieren, bool fokus) override;

    // --- Components ------------------------------------------------------------------
    ThpPanel* Panel1 = nullptr;
    QGroupBox* groupallgemein = nullptr;
    QLabel *lName = nullptr, *lDatumvon = nullptr, *lDatumbis = nullptr, *lZeitvon = nullptr, *lZeitbis = nullptr;
    ThpEdit *eName = nullptr, *eDatumvon = nullptr, *eDatumbis = nullptr, *eZeitvon = nullptr, *eZeitbis = nullptr;
    ThpBitBtn* btnregeln = nullptr;
    ThpBitBtn* btnClubStationen = nullptr;
    QGroupBox* groupteilnehmer = nullptr;
    QLabel *lCall = nullptr, *lCallsuffix = nullptr, *lSWL = nullptr, *leDOK = nullptr, *lLoc = nullptr,
           *lcname = nullptr, *lStrasse = nullptr, *lLand = nullptr, *lPLZ = nullptr, *lEMail = nullptr;
    ThpEdit *eCall_ = nullptr, *eCallSuffix = nullptr, *eSWL = nullptr, *eDOK = nullptr, *eLoc = nullptr,
            *ecname = nullptr, *eStrasse = nullptr, *eLand = nullptr, *ePLZ = nullptr, *eOrt = nullptr,
            *eEMail = nullptr;
    QGroupBox* groupteilnahmeart = nullptr;
    TEingContRadioGroup* eteilnahmeart = nullptr;
    QLabel* lHinweisCabrillo = nullptr;
    QGroupBox* groupProgramm = nullptr;
    QCheckBox *edatumauto = nullptr, *ezeitauto = nullptr, *eaktrsts = nullptr, *eaktrstr = nullptr,
              *eBandauto = nullptr, *crstsnichtsperren = nullptr, *cdoppelqso_ = nullptr, *cPrefixmenue = nullptr,
              *cwebabfrageLoc = nullptr, *cwebabfrageName = nullptr, *clfdnummerauto = nullptr,
              *cnMeldungenUnterdrucken = nullptr;
    QLabel *lQSL = nullptr, *lQSLw = nullptr, *lqslr = nullptr;
    ThpEdit *eQSLw = nullptr, *eqslr = nullptr, *elfdNummer = nullptr;
    QGroupBox* grouputc = nullptr;
    QRadioButton *rZeitOrt = nullptr, *rZeitUTC = nullptr;
    QGroupBox* GroupAuswertung = nullptr;
    QLabel *lQSOBand = nullptr, *lQSOQSO = nullptr, *lMultiBand = nullptr, *lMultiMulti = nullptr,
           *lPunkteBand = nullptr, *lPunktePunkte = nullptr;
    std::array<QLabel*, 7> lQSO{}, leQSO{}, lMulti{}, leMulti{}, lPunkte{}, lePunkte{};
    QLabel *lCaptionTotal = nullptr, *lQSOtotal = nullptr, *lMultitotal = nullptr, *lpunktetotal = nullptr,
           *lpunktegesamt = nullptr;
    QGroupBox* GroupFrage = nullptr;
    QLabel* Label4 = nullptr;
    QRadioButton *eHMja = nullptr, *eHMnein = nullptr;
    QGroupBox* groupZusatz = nullptr;
    QLabel *Label15 = nullptr, *Label16 = nullptr;
    ThpEdit* eJahre = nullptr;
    QGroupBox* GroupZusatz2 = nullptr;
    QRadioButton *rZusatz21 = nullptr, *rZusatz22 = nullptr, *rZusatz23 = nullptr;
    QLabel *Label12 = nullptr, *Label13 = nullptr;
    QGroupBox* groupzusatz3 = nullptr;
    QPlainTextEdit* memogroupzusatz3 = nullptr;
    QCheckBox *checkboxgroupzusatz3 = nullptr, *checkboxgroupzusatz3_2 = nullptr;
    QLabel* lgroupzusatz3 = nullptr;
    ThpEdit* egroupzusatz3 = nullptr;
    QGroupBox* groupboxdatum = nullptr;
    ThpEdit* eLizDatum = nullptr;
    QPlainTextEdit* MemoImportDatei = nullptr;
    ThpBitBtn *btnDruck = nullptr, *btnstart = nullptr, *btnHilfe = nullptr, *btnOK = nullptr,
              *btnAbbruch = nullptr;
    QMenu* druckwagpopup = nullptr;

    // --- Fields ------------------------------------------------------------------------
    std::uint8_t wie = 0;
    bool BeimEnde = false;
    bool teilnahmeclicksperre = false;
    QString datumvonenter, datumbisenter, zeitvonenter, zeitbisenter;
    TEingContStdCtrl& Ctrl;
    bool sperrelfdhinweis = false;
    bool cwebabfragenamesperre = false;
    // While DatenInForm fills the fields: a DOK written then is no change by
    // the operator.
    bool imFuellen = false;
    // The station text file the memo was read from (empty: none).
    QString memogroupzusatz3_datei;
    // Shown, and no control has had the focus since.
    bool m_ersterFokus = false;

    // --- Handlers ----------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    // Esc: the question "Änderungen übernehmen?".
    void FormKeyDown(int key);
    // The common handler of "Contest starten", "Beenden" and "Drucken /
    // E-Log"; without a sender (a change of category) no check runs.
    // False where a check refused the entries or "Drucken / E-Log" could
    // not store them: the print menu then stays shut. Opened over a refused
    // check, the menu would take the operator's next click (the click that
    // closes it reaches no button of the window) and its jobs would write
    // the stored entries, not the ones the window shows.
    bool btnOKClick(QObject* Sender);
    void btnstartClick();
    void btnDruckClick();
    void btnHilfeClick();
    void btnregelnClick();
    void btnClubStationenClick();
    void eteilnahmeartClick();
    void clfdnummerautoClick();
    void cwebabfrageNameClick();
    void FeldKlickAllesMarkieren(ThpEdit* e);
    void rZeitOrtClick();
    // The change handlers: the field loses a mark of the checks.
    void FeldChange(QWidget* w);
    void eDOKChange();
    void eCall_Exit();
    // Enter and exit of the two dates and times; bit: the DatumZeitFest bit.
    void DatumZeitEnter(ThpEdit* e, QString& merker);
    void DatumZeitExit(ThpEdit* e, const QString& merker, int bit, bool zeit);
    void DruckMenueClick(enumDruckContest job);
    void AktualisiereContestRec();
    void ZeigeBandZeilen();
    int BandIndexZuZeile(int r);

    // The menu entry of a job (nullptr when the menu has none).
    QAction* druckAktion(enumDruckContest job) const;
    // Help runs through this seam (the main window's help command).
    static void setzeHilfeAufruf(std::function<void(int kontext)> aufruf);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void baueKomponenten();
    void baueAuswertung();
    void baueZusatz();
    void ordneAuswertung(const TEingContStdCtrlRec& r);
    void verbindeHandler();
    void druckMenueAufbauen();

    // Design positions of the summary labels, before any move.
    struct AuswertungLage {
        int captionTotal = 0, qsoTotal = 0, multiTotal = 0, punkteTotal = 0, punkteGesamt = 0, gruppe = 0;
    } m_lage;
    std::vector<QLabel*> m_punkteSpalte;
};

// Installs the window behind the controller's execute and loads the
// stored club-station lists; run once at program start.
void installEingContStdFenster();

} // namespace melvok
