#pragma once
// Printing a list control as a table: the column captions as a head on
// every page, one printed line per row, optionally limited to a from/to
// range and with vertical lines between the columns.
//
// TZDVonBis walks the rows to print (the marked rows of the list, or the
// records of a table in the list's key, from a from-value to a to-value),
// TToolsListeDruckFkt prints them on the printer service, and the dialog
// (TToolsListeDruckForm/Ctrl/CtrlRec) takes the range and starts printing
// with a progress line and a cancel button. The tools facade runs it
// through DoListeDruck.

#include "core/text/keystr.h"
#include "storage/sqlite/sqlitedb.h"
#include "ui/browser/kbrowser.h"
#include "ui/forms/hpform.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace melvok {

class TdbBase;
class TdbProject;
class TdbQSO;
class ThpBitBtn;
class ThpBrow;
class ThpCheckBox;
class ThpDatum;
class ThpEdit;
class ThpPanel;

// Kind of the from/to values.
enum enumVonBis : std::uint8_t { eVonBisNone, eVonBisString, eVonBisLong, eVonBisDate };

// Answers of TZDVonBis::Check.
enum : int {
    eZDDrucken = 0,       // print this row
    eZDWeiter = 1,        // row skipped, the next row is current
    eZDKeinWeiter = 2,    // row skipped, no next row
    eZDAbbruch = 3        // stop
};

class TZDVonBis {
public:
    TZDVonBis();
    // Refreshes the list's screen and frees the logbook table.
    virtual ~TZDVonBis();
    TZDVonBis(const TZDVonBis&) = delete;
    TZDVonBis& operator=(const TZDVonBis&) = delete;

    // --- Fields ----------------------------------------------------------------
    std::unique_ptr<TdbQSO> dbQSO; // made by Erste when PVBConst is set
    TdbProject* dbProject = nullptr;
    bool selectfrage = false; // not used
    int GKN = 1;              // the key number in use
    TdbBase* dbObject = nullptr; // walked when PVBConst is 0
    bool keinExport = false;     // not used
    std::uint8_t SaveKeyNr = 0;  // not used
    QString DatName;             // not used
    bool Initialisiert = false;  // not used
    bool keinExportADIF = false; // not used
    enumVonBis VBTyp = eVonBisNone;
    ThpBrow* brow = nullptr;
    QString FrageName;
    std::uint8_t Laenge = 0;
    bool MitSelect = false;
    bool BisAbbruch = false;
    bool VonSprung = false;
    QString VStr, BStr;
    std::int32_t VDate = 0, BDate = 0; // day numbers; 0 = none
    std::int32_t Vlong = 0, BLong = 0; // 0 = none
    QString browheader;
    // Not 0: the rows are logbook QSOs, compared by this global column.
    int PVBConst = 0;
    TKeyStr HKey, LKey;
    // An extra condition for the first read of dbQSO (placeholders and
    // values, never a text with values in it).
    TSqlBedingung sqlzusatz;

    // --- Value of a row (PVBConst 0); this class answers empty, 0 and 0 ----------
    virtual void ZeilenWertStr(qint64 ref, QString& s);
    virtual std::int32_t ZeilenWertLong(qint64 ref);
    virtual std::int32_t ZeilenWertDatum(qint64 ref);
    // 0 print, 1 skipped with a next row, 2 skipped without one, 3 stop;
    // RR then holds the row's reference and text.
    virtual int Check(RowRec& RR);

    // list, project, table, page title; MitSelect := the list has marked
    // rows. The list's key range becomes LKey/HKey.
    void Init(ThpBrow* abrow, TdbProject* aproject, TdbBase* atable, const QString& header);
    bool Erste();
    bool Naechste();

private:
    // The table whose current record is the row.
    TdbBase* zeilenTabelle() const;
    // Moves dbObject and dbQSO onto the list table's current record.
    bool folgeMarkierung();
};

// The progress of a printout: step 0 at the start, 1 a skipped row, 2 a row
// about to be printed, 3 at the end; setting stop ends the printing.
using TListeDruckFortschritt = std::function<void(int schritt, const QString& text, bool& stop)>;

class TToolsListeDruckFkt {
public:
    // False (with a hint) when the list does not show the detail view, or
    // when no print job could start.
    [[nodiscard]] bool DruckeListe(TZDVonBis& ZDVonBis, const TListeDruckFortschritt& fortschritt, bool senkrecht);

    // The printed columns go up to this grid column.
    static constexpr int maxSpalten = 52;
};

extern TToolsListeDruckFkt* oToolsListeDruckFkt;

// --- Dialog ------------------------------------------------------------------------

struct TToolsListeDruckCtrlRec {
    QString lDruckBereich_s;
    bool eVon_v = false, eBis_v = false, dVon_v = false, dBis_v = false, lVon_v = false, lBis_v = false;
    QString eVon_s, eBis_s, dVon_s, dBis_s;
    bool lalle_v = false;
    QString lalle_s;
    bool eSenkrecht_b = false;
};

class TToolsListeDruckCtrl;

class TToolsListeDruckForm : public ThpForm {
public:
    TToolsListeDruckForm(QWidget* owner, TToolsListeDruckCtrl* ctrl);

    void DatenInForm(const TToolsListeDruckCtrlRec& r);
    void DatenAusForm(TToolsListeDruckCtrlRec& r);
    // The progress display of a printout.
    void Fortschritt(int schritt, const QString& text, bool& stop);
    void btnDruckenClick();
    void btnAbbruchClick();
    void btnEinstellungenClick();

    bool druckabbruchangefordert = false;
    TToolsListeDruckCtrl* Ctrl = nullptr;

    ThpPanel* panelueberschrift = nullptr;
    QLabel* lueberschrift = nullptr;
    QLabel* ldruckbereich = nullptr;
    QLabel* lvon = nullptr;
    QLabel* lbis = nullptr;
    ThpEdit* eVon = nullptr;
    ThpEdit* eBis = nullptr;
    ThpDatum* dvon = nullptr;
    ThpDatum* dbis = nullptr;
    QLabel* lalle = nullptr;
    ThpBitBtn* btnEinstellungen = nullptr;
    QLabel* lweitere = nullptr;
    ThpCheckBox* eSenkrecht = nullptr;
    QLabel* lmeldung = nullptr;
    ThpPanel* panelbuttons = nullptr;
    ThpBitBtn* btnDrucken = nullptr;
    ThpBitBtn* btnAbbruch = nullptr;
};

class TToolsListeDruckCtrl {
public:
    ~TToolsListeDruckCtrl();
    void InitDirekt(int aNr, TZDVonBis* aZDVonBis);
    void InitMitDaten(int aNr, TZDVonBis* aZDVonBis) { InitDirekt(aNr, aZDVonBis); }
    // True when the dialog ended with OK (after a printout).
    bool Execute();
    // Takes the range into the iterator and prints; True when printed.
    [[nodiscard]] bool DruckeListe(const TToolsListeDruckCtrlRec& r, const TListeDruckFortschritt& fortschritt,
                     TToolsListeDruckForm* form);
    // The print settings for this printout.
    bool DruckDialog();

    int Nr = 0;
    TZDVonBis* ZDVonBis = nullptr; // not owned
    TToolsListeDruckForm* Form = nullptr;
    bool InDruck = false;
    std::int32_t setupID = 0;

private:
    void InitDatenRec(TToolsListeDruckCtrlRec& r);
};

} // namespace melvok
