#pragma once
// The package table of a data update and its controller.
//
// TUpdateCtrl prepares and finishes one update run of the update service
// (updatefkt.h): it fills the eleven package records of the run record with
// identifiers, file names, download addresses, folders and last-update days,
// has the service read the update information and load the flagged
// packages, writes the last-update days back into the settings object, and
// drives the archive message window while an archive is unpacked. Its
// update panel is not shown in this program: the panel operations do
// nothing.

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QObject;
class QProgressBar;
class QWidget;

namespace melvok {

class TUpdateFkt;
class TZipMsgform;

// One package of the maker's download server.
struct TUpdateRec {
    std::int32_t size = 0;          // kB offered; 0: nothing to load
    std::int32_t letztesDatum = 0;  // day number of the last successful update
    QString aktuellesDatum;         // date of the offered package, "dd.mm.yyyy"
    std::int32_t anz = 0;           // changed call records announced (call data)
    std::int32_t infoDatum = 0;     // not used by this program
    bool checked = false;           // flagged for loading
    bool enabled = false;           // offered
    QString Status;                 // "laden" when flagged by the information reading
    QString Localname;              // archive name in the update folder
    QString Webname;                // download address
    QString Infoname;               // identifier in the information file
    QString KurzInfoname;           // identifier of a short-information line
    QString KurzInfo;               // its text
    QString Zielname;               // base name of the data files the archive replaces
    QString Zielordner;             // folder the archive is unpacked into
};

// The eleven packages, in this order.
struct TUpdateRecs {
    TUpdateRec UPrefix;
    TUpdateRec UProgramm;
    TUpdateRec UBeta;
    TUpdateRec UHilfe;
    TUpdateRec USat;
    TUpdateRec UCall;
    TUpdateRec UIOTA;
    TUpdateRec UDOK;
    TUpdateRec ULDK;
    TUpdateRec UQSLM;
    TUpdateRec UDXCCFotos;

    static constexpr int Anzahl = 11;
    std::array<TUpdateRec*, Anzahl> alle()
    {
        return {&UPrefix, &UProgramm, &UBeta, &UHilfe, &USat, &UCall,
                &UIOTA,   &UDOK,      &ULDK,  &UQSLM,  &UDXCCFotos};
    }
};

// The record of one run; cleared before each run.
struct TUpdateCtrlRec {
    TUpdateRecs U;
    QString lCallHGaendDatum_s;     // newest change stamp of the imported call records
    QString lprefixCtyaendDatum_s;  // not used
    QStringList* tsdxccfotos = nullptr; // not used
    std::int32_t exeneugroesse = 0; // new program size (never set here)
};

enum enumUpdateFormFortschritt : std::uint8_t {
    eUpdateFStart,
    eUpdateFProgress,
    eUpdateFEnd,
    eUpdateFLadeStart,
    eUpdateFLadeEnde,
    eUpdateFLadeNichtOK,
    eUpdateFLadeAbbruch,
    eUPdateFExpandStart,
    eUpdateFExpandEnde,
    eUpdateFExpandNichtOK,
    eUpdateFUpdateStart,
    eUpdateFUpdateEnde,
};

// Progress of a run: the step, the package's Localname, and a flag the
// receiver sets to ask the run to stop before its next download.
using PFortschrittUpdateForm =
    std::function<void(enumUpdateFormFortschritt mode, const QString& s, bool& abbruchangefordert)>;

// Progress of an extraction, as the archive handlers take it. The type is
// the low 7 bits of Order.
enum TZMProgressType : std::uint8_t {
    NewFile,
    ProgressUpdate,
    EndOfItem,
    EndOfBatch,
    TotalFiles2Process,
    TotalSize2Process,
    NewExtra,
    ExtraUpdate,
    EndOfExtra,
};
struct TZMProgressDetails {
    std::int32_t Order = 0;
    QString ItemName;
    std::int32_t ItemPerCent = 0;
    std::int32_t TotalPerCent = 0;
    std::int32_t TotalCount = 0;
    std::int64_t TotalSize = 0;
};
// The archive handlers: the tick and the progress, each given the message
// window of the running extraction (nullptr when there is none).
using TZipTickHandler = std::function<void(TZipMsgform* fenster)>;
using TZipProgressHandler = std::function<void(TZipMsgform* fenster, const TZMProgressDetails& d)>;

class TUpdateCtrl {
public:
    // Init.
    static std::unique_ptr<TUpdateCtrl> Init(QObject* aowner, bool schnellschalter);
    // Destroy.
    ~TUpdateCtrl();
    TUpdateCtrl(const TUpdateCtrl&) = delete;
    TUpdateCtrl& operator=(const TUpdateCtrl&) = delete;

    QString sDirDaten;
    QString DatenDir;
    QPointer<QObject> aowner;
    QPointer<QWidget> Form;
    bool autostart = false;
    std::int32_t FNewCount = 0;
    bool schnellschalter = false;

    // Clears R, fills the package table and reads the update information.
    // True when the information file was read.
    bool InfoLaden(TUpdateCtrlRec& R, QLabel* lanzbyte, QProgressBar* progress);
    // Loads the flagged packages, then writes the days back into the
    // settings object. False when an archive could not be unpacked (already
    // reported): the settings keep their days.
    bool LadeDateien(TUpdateCtrlRec& R, const PFortschrittUpdateForm& OnUpdateFortschritt,
                     QLabel* lanzbyte, QProgressBar* progress, QProgressBar* zipprogress);

    void FuelleUpdateRecs(TUpdateCtrlRec& R);
    void SpeichereUpdateDaten(const TUpdateCtrlRec& R);

    // The addresses of the update information and the tips pages.
    static QString InfoDatei();
    static QString TippsDatei();
    // Open them with the default program (InstallHinweis has no address in
    // this program and opens nothing).
    void InfoGross();
    void InstallHinweis();

    // The update panel of the suite, not shown here.
    bool Execute() { return false; }
    void DoAutostart() {}
    void SetAktiv(bool b) { (void)b; }
    bool GetAktiv() const { return false; }
    QWidget* GetPanel() const { return nullptr; }
    void ResizePanelButtons() {}
    void afterdpichange() {}
    void AktualisiereRechts() {}
    bool BehandleKey(QObject* Sender, int& Key, int Shift)
    {
        (void)Sender; (void)Key; (void)Shift;
        return false;
    }

    // The archive handlers.
    void ZipMasterProgress(TZipMsgform* fenster, const TZMProgressDetails& d);
    void ZipMasterTick(TZipMsgform* fenster);

    // The service of the start-up list; one of the controller's own when the
    // library runs without it.
    TUpdateFkt& updateDienst();

private:
    TUpdateCtrl();
    std::unique_ptr<TUpdateFkt> m_ersatz;
};

// The folder of a folder entry: an absolute entry as it stands, else the
// data folder (with a separator) followed by the entry; with a trailing
// separator unless empty.
QString updateOrdner(const QString& DatenDir, const QString& eintrag);
// A package date: "dd.mm.yyyy", or a 10-character "yyyy-mm-dd"; -1 when
// neither reads.
std::int32_t leseUpdateDatum(const QString& s);

} // namespace melvok
