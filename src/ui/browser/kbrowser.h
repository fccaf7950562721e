#pragma once
// TKBrowser, the page engine of the record browser: it walks one key of a
// table's driver handle key by key between a low and a high key and keeps
// one screenful of rows (key, record reference, text) in a fixed array.
// The row texts come from the owner's row callback. The same walks serve
// record-file tables and SQLite tables; the read lock of a shared record
// file, the lock retries while a row is read and the approximate positions
// of the scroll bar act on record files only.
//
// The SQL back ends read only the key state (KeyNr, LowKey_, HighKey_).

#include "core/text/keystr.h"
#include "storage/recordfile/driver/ifdriver.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace melvok {

class TdbTreiber;
class ThpBrow;

// One row of the browser's screen of keys.
struct RowRec {
    QString IKS;             // the row's key, at most 50 characters
    qint64 Ref = 0;          // record reference; 0 or less: an empty row
    int Status = 0;          // 0 readable; -1 unreadable; -10 or lower: built unread
    bool RowModified = false;
    bool RowBuilt = false;
    QByteArray Row;          // the row's text, cells separated by ";"
};

// The screen: rows 1..255 (index 0 unused).
using BRBrowScreen = std::array<RowRec, 256>;

struct BrowScreenState {
    std::uint16_t STCurDSRow = 0;
    std::uint16_t STNrOfDSRows = 0;
    std::uint16_t STLastDSRow = 0;
};

// The page engine could not be set up.
class EConstructorInvalid : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TKBrowser {
public:
    // Over the table's driver handle: elements per row, rows, the key to
    // walk and its range. DatS and IsVarRec are accepted and not used.
    TKBrowser(TdbTreiber* ADriver, std::uint16_t NumberOfEltsPerRow, std::uint16_t NumberOfDSRows,
              std::uint16_t AKeyNr, const TKeyStr& LKey_, const TKeyStr& HKey_, bool SaveStat, void* DatS,
              bool IsVarRec);
    ~TKBrowser() = default;
    TKBrowser(const TKBrowser&) = delete;
    TKBrowser& operator=(const TKBrowser&) = delete;

    static constexpr int KeyLen = 50;
    static constexpr qint64 MaxRef = 2147483647;

    std::uint16_t VarRecMaxReadLen = 65520;
    std::uint16_t DelayTimeOnGetRec = 6;
    std::uint16_t RetriesOnGetRec = 6;
    DStat SaveRecord;
    bool EnableRelinks = false;
    std::uint16_t ReadLockOpersCount = 0;
    std::uint16_t NoReadLockCount = 0;
    bool UseReadLock = false;
    std::uint16_t NrOfEltsPerRow = 1;
    std::uint16_t DefNrOfDSRows = 20;
    bool SaveStatus = false;
    std::uint16_t FCurDSRow = 1;
    std::uint16_t FNrOfDSRows = 0;
    std::uint16_t KeyNr = 0;
    BRBrowScreen BSA;
    TdbTreiber* UsedDriver = nullptr;
    std::uint16_t AllocNrOfDSRows = 250;
    std::uint16_t AllocNrOfEltsPerRow = 1;
    TKeyStr LowKey_;
    TKeyStr HighKey_;
    bool OtherAction = false;
    bool StatusOK = false;
    // A row was taken over: mouse presses in the list are ignored from now on.
    bool SperreNachUebernahme = false;

    // The pause between releasing and retaking the read lock (50 ms); tests
    // replace it to see the pauses without waiting.
    int RelockPauseMs = 50;
    std::function<void(int ms)> Pause;

    // --- Page operations with their status --------------------------------
    void HBuildFirstPage(ThpBrow* Owner, bool& Changed);
    void HBuildLastPage(ThpBrow* Owner, bool& Changed);
    void HBuildNextPage(ThpBrow* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                        std::uint16_t ModifyCurDSRow, bool& Changed, std::uint16_t Zusaetzlich);
    void HBuildPrevPage(ThpBrow* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                        std::uint16_t ModifyCurDSRow, bool& Changed);
    void HBuildThisPage(ThpBrow* Owner, bool& Changed);
    void HExpandPage(ThpBrow* Owner, std::uint16_t NewNrOfDSRows);
    void HShrinkPage(ThpBrow* Owner, std::uint16_t NewNrOfDSRows);
    void HBuildNewPage(ThpBrow* Owner, std::uint16_t NewKeyNr, const QString& NewKeyStr, qint64 NewRef,
                       std::uint16_t NewCurDSRow, std::uint16_t NewNrOfDSRows);
    void HGetApprKeyAndRef(ThpBrow* Owner, std::uint16_t RelPos, std::uint16_t Scale, QString& UserKey,
                           qint64& UserDatRef);
    void HGetApprRelPos(std::uint16_t& RelPos, std::uint16_t Scale, const QString& UserKey, qint64 UserDatRef);
    // The scale's extension for n keys (even, at least 2).
    static int ApprExtension(std::uint16_t Scale, int n);

    // --- The same steps, answering the result code -------------------------
    // 0 success; 1 no (further) key or a row whose text was not built; 2 and
    // higher the record engine's error class.
    int BuildFirstPage(ThpBrow* Owner, bool& Changed);
    int BuildLastPage(ThpBrow* Owner, bool& Changed);
    int BuildNextPage(ThpBrow* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                      std::uint16_t ModifyCurDSRow, bool& Changed, std::uint16_t Zusaetzlich);
    int BuildPrevPage(ThpBrow* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                      std::uint16_t ModifyCurDSRow, bool& Changed);
    int BuildThisPage(ThpBrow* Owner, bool& Changed);
    int CompleteThisPage(ThpBrow* Owner, bool& Changed, std::uint16_t StartDSRow, std::uint16_t EndDSRow);
    int ExpandPage(ThpBrow* Owner, std::uint16_t NewNrOfDSRows);
    int ShrinkPage(ThpBrow* Owner, std::uint16_t NewNrOfDSRows);
    int BuildNewPage(ThpBrow* Owner, std::uint16_t NewKeyNr, const QString& NewKeyStr, qint64 NewRef,
                     std::uint16_t NewCurDSRow, std::uint16_t NewNrOfDSRows);

    // --- Screen access ---------------------------------------------------------
    std::uint16_t LastDSRow() const;
    std::uint16_t FirstDSRow() const;
    QString GetCurrentKeyStr() const;
    qint64 GetCurrentDatRef_() const;
    void SetCurDSRow(std::uint16_t NewValue);
    void AdjustNrOfDSRows(std::uint16_t& NOR) const;
    void SetNrOfDSRows(std::uint16_t NewValue);
    void EmptyBrowScreen(std::uint16_t Start, bool EmptyRow);
    void GetBrowScreenState(BrowScreenState& BST) const;
    bool BrowScreenStateChanged(const BrowScreenState& BST) const;

    // --- Rows ----------------------------------------------------------------------
    int BRGetRec(RowRec& RR, bool AskUser, bool ReadFull);
    int BuildRow(RowRec& RR, ThpBrow* Owner);
    int BuildBrowScreenRow(ThpBrow* Owner, RowRec& RR);
    int GetRowMatchingRec(ThpBrow* Owner, RowRec& RR, bool AskUser, bool ReadFull, bool& Match);

    // --- Key steps -------------------------------------------------------------
    int BRNextKey(ThpBrow* Owner, RowRec& RR);
    int BRPrevKey(ThpBrow* Owner, RowRec& RR);
    int BRFindKeyAndRef(ThpBrow* Owner, RowRec& RR, int NFSD);
    bool KeyInRange(const QString& key) const;

    // --- Locks and driver status -------------------------------------------------
    int BRDoReadLock();
    int BRDoUnLock();
    int BRSetReadLockUsage(bool& UseRL);
    int BRLSaveStatus();
    int BRLRestoreStatus();
    int BRReadLock();
    int BRUnLock();
    // Runs a page walk under the read lock of a shared record file.
    int UnterLesesperre(const std::function<int()>& walk);
    static bool EngineIdle();

    // --- Hooks: forwarded to the owner's string grid, or to the owner's events
    // while it has none. Without an owner a row's text is its key and its
    // reference (enough for printing and measuring).
    int PerformFilter(ThpBrow* Owner, RowRec& RR, bool& UseIt);
    int PreCompletePage(ThpBrow* Owner);
    int PostCompletePage(ThpBrow* Owner);
    void ShowErrorOccured(int EClass) { (void)EClass; }

private:
    IFDriver* isam() const;
    bool istSqlite() const;
    int engineCode() const;
    int EngineAufruf(const std::function<void(IFDriver&)>& ruf);
    void SetStatus(int r);
    int BRFilterAndRelock(ThpBrow* Owner, RowRec& RR);
    int walk(int richtung, RowRec& RR, int NFSD);
    int sqliteFind(RowRec& RR, int NFSD);
    void ClampKeyToRange(QString& key, qint64& ref) const;
    QString lowText() const;
    QString highText() const;
    void StoreRow(RowRec& RR, std::uint16_t n);
    void AppendRow(RowRec& RR, std::uint16_t Zusaetzlich);
    void InsertRowAtTop(RowRec& RR);
    void PutRow(std::uint16_t n, const RowRec& RR);
    void Compact();
    int BuildNextPagePrim(ThpBrow* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                          std::uint16_t ModifyCurDSRow, bool& Changed, std::uint16_t Zusaetzlich);
    int BuildPrevPagePrim(ThpBrow* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                          std::uint16_t ModifyCurDSRow, bool& Changed);
    int ApprKeyAndRefPrim(std::uint16_t RelPos, std::uint16_t Scale, QString& UserKey, qint64& UserDatRef);
    bool hatFilter(ThpBrow* Owner) const;
};

// A row's text from the owner's row event; an unreadable row gets the
// notice and 1. Without an owner the text is the key and the reference.
int browBuildRowText(ThpBrow* Owner, RowRec& RR);

// A key text as a key record and back (one byte per character).
TKeyStr browKeyStr(const QString& text);
QString browKeyText(const TKeyStr& k);

} // namespace melvok
