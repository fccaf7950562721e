#pragma once
// "ADIF-Import": the dialog of the log window's ADIF import. The operator
// chooses a file, sees the tags it uses and drags them onto the log's
// fields; two boxes switch the mode/band and the date/time check on. The
// controller runs the dialog and keeps the file's records for the log
// window, which feeds them through its own entry row.

#include "contest/definitions/contesttype.h"
#include "core/text/adifleser.h"
#include "ui/forms/hpform.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLabel;
class QListWidget;
class QTabWidget;

namespace melvok {

class ThpBitBtn;
class ThpCheckBox;
class TContestAdifimportForm;

// What moves between controller and form.
struct TContestAdifimportCtrlRec {
    bool modebandcheck_b = false;
    bool datumzeitcheck_b = false;
    // Log fields beyond the default ones: the captions of the exchange
    // fields 2 to 4 (when set), then SRX, SRX_STRING, STX, STX_STRING; in
    // a listener log then WKD (the second call).
    QStringList rechtszusatz_ts;
    // The log fields with their assignments when Start is pressed.
    QStringList listerechts_ts;
    // The file button shows: no file was handed over by the module object.
    bool btndatei_v = true;
};

class TContestAdifimportCtrl {
public:
    TContestAdifimportCtrl(QWidget* aowner, const TContestRec& ContestRec);
    ~TContestAdifimportCtrl();
    TContestAdifimportCtrl(const TContestAdifimportCtrl&) = delete;
    TContestAdifimportCtrl& operator=(const TContestAdifimportCtrl&) = delete;

    // Runs the dialog; True when Start was pressed and a file is loaded.
    bool Execute();
    // Loads the file into tsadifdatei and its tags into listelinks; the
    // right list is not changed. False in this layout (no automatic
    // assignment). A missing file shows "Datei existiert nicht".
    bool LadeListeLinks(const QString& Dateiname, QListWidget& listelinks, QListWidget& listerechts);

    QWidget* aowner = nullptr;
    TContestRec contestRec;
    // The file's sound records; empty until a file is loaded.
    std::optional<AdifDatei> tsadifdatei;
    QStringList tsadiffelder;
    bool modebandcheck = false;
    bool datumzeitcheck = false;
    // The open dialog while Execute runs (tests reach it through the modal
    // runner).
    TContestAdifimportForm* form = nullptr;
};

class TContestAdifimportForm : public ThpForm {
public:
    TContestAdifimportForm(QWidget* aowner, TContestAdifimportCtrl* ctrl);

    void DatenInForm(const TContestAdifimportCtrlRec& R);
    void DatenAusForm(TContestAdifimportCtrlRec& R) const;

    void btndateiClick();
    // Whether a drop at pos (the right list's viewport) would change it.
    bool ListeRechtsLBDragOver(const QPoint& pos, const QString& tag) const;
    // The drop of tag at pos: the entry there gets the tag, the tag leaves
    // the left list and Start is enabled. Nothing when there is no entry or
    // the entry is assigned already.
    void ListeRechtsLBDragDrop(const QPoint& pos, const QString& tag);

    TContestAdifimportCtrl* Ctrl = nullptr;
    QLabel* Label2 = nullptr;
    ThpBitBtn* btndatei = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QLabel *Label1 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QListWidget* ListeLinks = nullptr;
    QListWidget* ListeRechtsLB = nullptr;
    ThpBitBtn* btnimportstart = nullptr;
    ThpBitBtn* BitBtn1 = nullptr;
    ThpCheckBox* checkkeincheckModeBand = nullptr;
    ThpCheckBox* checkkeincheckDatumZeit = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The log fields the right list starts with.
QStringList adifImportLogFelder();
// The dialog's file filter.
QString adifImportFilter();

} // namespace melvok
