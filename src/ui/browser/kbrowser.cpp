#include "ui/browser/kbrowser.h"

#include "storage/recordfile/driver/isamerror.h"
#include "storage/recordfile/driver/isamtabelle.h"
#include "storage/table/dbtreiber.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowstringgrid.h"

#include <QThread>

#include <algorithm>

namespace melvok {

namespace {

constexpr char kUnlesbar[] = " ***** Datensatz nicht lesbar *****";

// Bytewise comparison of the first n characters of a against b, as short
// strings compare (a proper prefix is less).
int kbVergleich(const QByteArray& a, const QByteArray& b)
{
    const int n = int(std::min(a.size(), b.size()));
    const int c = std::memcmp(a.constData(), b.constData(), size_t(n));
    if (c != 0)
        return c < 0 ? -1 : 1;
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

QString kbHochGefuellt(const QString& h)
{
    QString k = h.left(TKBrowser::KeyLen);
    while (k.size() < TKBrowser::KeyLen)
        k += QChar(0xFF);
    return k;
}

} // namespace

TKBrowser::TKBrowser(TdbTreiber* ADriver, std::uint16_t NumberOfEltsPerRow, std::uint16_t NumberOfDSRows,
                     std::uint16_t AKeyNr, const TKeyStr& LKey_, const TKeyStr& HKey_, bool SaveStat, void* DatS,
                     bool IsVarRec)
{
    (void)DatS;
    (void)IsVarRec;
    EnableRelinks = false;
    UsedDriver = ADriver;
    if (IFDriver* d = isam()) {
        try {
            d->IFDOpenFile();
        } catch (const EDBError&) {
        }
        if (MaxErrorClass > IFDKlasseNichtGefunden)
            throw EConstructorInvalid("Datenbank kann nicht geöffnet werden!");
    }
    VarRecMaxReadLen = 65520;
    KeyNr = 0;
    ReadLockOpersCount = 0;
    NoReadLockCount = 0;
    DelayTimeOnGetRec = 6;
    RetriesOnGetRec = 6;
    if (NumberOfDSRows == 0 || NumberOfEltsPerRow == 0)
        throw EConstructorInvalid("Speicherallocierung fehlgeschlagen!");
    // The screen holds 255 rows; a larger request is cut to it.
    AllocNrOfDSRows = std::min<std::uint16_t>(NumberOfDSRows, 255);
    AllocNrOfEltsPerRow = NumberOfEltsPerRow;
    BRSetReadLockUsage(UseReadLock);
    EmptyBrowScreen(1, true);
    DefNrOfDSRows = 20;
    AdjustNrOfDSRows(DefNrOfDSRows);
    KeyNr = AKeyNr;
    LowKey_ = LKey_;
    HighKey_ = HKey_;
    SaveStatus = SaveStat;
    FNrOfDSRows = AllocNrOfDSRows;
    NrOfEltsPerRow = AllocNrOfEltsPerRow;
    FCurDSRow = 1;
    StatusOK = false;
    OtherAction = false;
}

// --- Driver access --------------------------------------------------------------------

IFDriver* TKBrowser::isam() const
{
    if (!UsedDriver || !UsedDriver->IsamTreiber)
        return nullptr;
    auto* t = dynamic_cast<TIsamTreiber*>(UsedDriver->IsamTreiber.get());
    return t ? &t->drv() : nullptr;
}

bool TKBrowser::istSqlite() const
{
    return UsedDriver && UsedDriver->SqLiteTreiber;
}

int TKBrowser::engineCode() const
{
    return MaxErrorClass > 0 ? int(MaxErrorClass) : 0;
}

bool TKBrowser::EngineIdle()
{
    return !IFDFunctionActive();
}

QString TKBrowser::lowText() const
{
    return browKeyText(LowKey_).left(KeyLen);
}

QString TKBrowser::highText() const
{
    return browKeyText(HighKey_).left(KeyLen);
}

// --- Screen ---------------------------------------------------------------------------------

std::uint16_t TKBrowser::LastDSRow() const
{
    for (int c = std::min<int>(FNrOfDSRows, 255); c >= 1; --c)
        if (BSA[size_t(c)].Ref != 0)
            return std::uint16_t(c);
    return 0;
}

std::uint16_t TKBrowser::FirstDSRow() const
{
    for (int c = 1; c <= std::min<int>(FNrOfDSRows, 255); ++c)
        if (BSA[size_t(c)].Ref != 0)
            return std::uint16_t(c);
    return std::uint16_t(FNrOfDSRows + 1);
}

QString TKBrowser::GetCurrentKeyStr() const
{
    if (FCurDSRow >= 1 && FCurDSRow <= LastDSRow())
        return BSA[FCurDSRow].IKS;
    return QString();
}

qint64 TKBrowser::GetCurrentDatRef_() const
{
    if (FCurDSRow >= 1 && FCurDSRow <= LastDSRow())
        return BSA[FCurDSRow].Ref;
    return 0;
}

void TKBrowser::SetCurDSRow(std::uint16_t NewValue)
{
    if (NewValue == 0)
        NewValue = 1;
    const std::uint16_t last = LastDSRow();
    if (NewValue > last)
        NewValue = last == 0 ? 1 : last;
    if (NewValue > FNrOfDSRows)
        NewValue = FNrOfDSRows;
    FCurDSRow = NewValue;
}

void TKBrowser::AdjustNrOfDSRows(std::uint16_t& NOR) const
{
    if (NOR == 0 || NOR > AllocNrOfDSRows)
        NOR = AllocNrOfDSRows;
}

void TKBrowser::SetNrOfDSRows(std::uint16_t NewValue)
{
    AdjustNrOfDSRows(NewValue);
    FNrOfDSRows = NewValue;
}

void TKBrowser::EmptyBrowScreen(std::uint16_t Start, bool EmptyRow)
{
    for (int c = std::max<int>(Start, 1); c <= AllocNrOfDSRows; ++c) {
        RowRec& r = BSA[size_t(c)];
        r.IKS.clear();
        r.Ref = 0;
        r.Status = 0;
        if (EmptyRow) {
            r.Row.clear();
            r.RowModified = false;
            r.RowBuilt = false;
        }
    }
}

void TKBrowser::GetBrowScreenState(BrowScreenState& BST) const
{
    BST.STCurDSRow = FCurDSRow;
    BST.STNrOfDSRows = FNrOfDSRows;
    BST.STLastDSRow = LastDSRow();
}

bool TKBrowser::BrowScreenStateChanged(const BrowScreenState& BST) const
{
    return BST.STCurDSRow != FCurDSRow || BST.STNrOfDSRows != FNrOfDSRows || BST.STLastDSRow != LastDSRow();
}

// --- Key range ---------------------------------------------------------------------------------

bool TKBrowser::KeyInRange(const QString& key) const
{
    QByteArray k = KeyTextToBytes(key);
    QByteArray l = KeyTextToBytes(lowText());
    const QByteArray h = KeyTextToBytes(highText());
    if (istSqlite() && k.contains(',')) {
        // A key of several columns against a low key of the first: only the
        // text before the comma counts, padded or cut to the low key.
        if (const int p = int(l.indexOf(',')); p >= 0)
            l = l.left(p);
        k = k.left(int(k.indexOf(',')));
        k = k.leftJustified(l.size(), ' ', true);
    }
    if (kbVergleich(k.left(l.size()), l) < 0)
        return false;
    return kbVergleich(k.left(h.size()), h) <= 0;
}

void TKBrowser::ClampKeyToRange(QString& key, qint64& ref) const
{
    const QByteArray l = KeyTextToBytes(lowText());
    if (kbVergleich(KeyTextToBytes(key).left(l.size()), l) < 0) {
        key = lowText();
        ref = 0;
    } else {
        key = kbHochGefuellt(highText());
        ref = MaxRef;
    }
}

// --- Locks ----------------------------------------------------------------------------------------

// One call into the engine: 0 without an engine, the error class of a raised
// engine error, otherwise the engine's own answer.
int TKBrowser::EngineAufruf(const std::function<void(IFDriver&)>& ruf)
{
    IFDriver* d = isam();
    if (!d)
        return 0;
    try {
        ruf(*d);
    } catch (const EDBError& e) {
        return int(e.ErrorClass);
    }
    return engineCode();
}

int TKBrowser::BRDoReadLock()
{
    return EngineAufruf([](IFDriver& d) { d.IFDReadLockFileBlock(); });
}

int TKBrowser::BRDoUnLock()
{
    return EngineAufruf([](IFDriver& d) { d.IFDUnLockFileBlock(); });
}

int TKBrowser::BRSetReadLockUsage(bool& UseRL)
{
    IFDriver* d = isam();
    UseRL = d && d->IsNet();
    return 0;
}

int TKBrowser::BRLSaveStatus()
{
    return EngineAufruf([this](IFDriver& d) { d.IFDSaveDriverStatus(KeyNr, SaveRecord); });
}

int TKBrowser::BRLRestoreStatus()
{
    return EngineAufruf([this](IFDriver& d) { d.IFDRestoreDriverStatus(SaveRecord, ISNoAlternativ); });
}

static bool kbBlockGesperrt(IFDriver* d)
{
    return d && (d->biFileBlockIsReadLocked(true) || d->biFileBlockIsLocked(true));
}

int TKBrowser::BRReadLock()
{
    ReadLockOpersCount = 0;
    if (kbBlockGesperrt(isam())) {
        ++NoReadLockCount;
        return 0;
    }
    return BRDoReadLock();
}

int TKBrowser::BRUnLock()
{
    if (NoReadLockCount == 0)
        return BRDoUnLock();
    --NoReadLockCount;
    return 0;
}

// --- Hooks ----------------------------------------------------------------------------------------

bool TKBrowser::hatFilter(ThpBrow* Owner) const
{
    return Owner && bool(Owner->FOnPerformFilter);
}

int TKBrowser::PerformFilter(ThpBrow* Owner, RowRec& RR, bool& UseIt)
{
    UseIt = true;
    if (Owner && Owner->BrowStringGridCtrl)
        return Owner->BrowStringGridCtrl->PerformFilter(RR, UseIt);
    if (Owner && Owner->FOnPerformFilter)
        Owner->FOnPerformFilter(RR, UseIt);
    return 0;
}

int TKBrowser::PreCompletePage(ThpBrow* Owner)
{
    if (Owner && Owner->BrowStringGridCtrl)
        return Owner->BrowStringGridCtrl->PreCompletePage();
    if (Owner && Owner->FOnPreCompletePage)
        Owner->FOnPreCompletePage();
    return 0;
}

int TKBrowser::PostCompletePage(ThpBrow* Owner)
{
    if (Owner && Owner->BrowStringGridCtrl)
        return Owner->BrowStringGridCtrl->PostCompletePage();
    if (Owner && Owner->FOnPostCompletePage)
        Owner->FOnPostCompletePage();
    return 0;
}

int TKBrowser::BuildRow(RowRec& RR, ThpBrow* Owner)
{
    if (Owner && Owner->BrowStringGridCtrl)
        return Owner->BrowStringGridCtrl->BuildRow(RR);
    return browBuildRowText(Owner, RR);
}

int browBuildRowText(ThpBrow* Owner, RowRec& RR)
{
    if (RR.Status != 0) {
        RR.Row = QByteArray(kUnlesbar);
        return 1;
    }
    if (Owner) {
        if (Owner->FOnBuildRow)
            Owner->FOnBuildRow(RR);
    } else {
        RR.Row = KeyTextToBytes(RR.IKS) + ';' + QByteArray::number(RR.Ref);
    }
    return 0;
}

// --- Key steps --------------------------------------------------------------------------------------

int TKBrowser::BRFilterAndRelock(ThpBrow* Owner, RowRec& RR)
{
    RR.RowBuilt = false;
    bool useIt = true;
    if (const int r = PerformFilter(Owner, RR, useIt); r != 0)
        return r;
    if (!useIt)
        return -1; // rejected: the walk goes on
    if (++ReadLockOpersCount < 64)
        return 0;
    ReadLockOpersCount = 0;
    if (!UseReadLock || !kbBlockGesperrt(isam()))
        return 0;
    // Let the other stations of a shared file write between two stretches.
    int r = BRDoUnLock();
    if (r == 0) {
        if (Pause)
            Pause(RelockPauseMs);
        else
            QThread::msleep(unsigned(RelockPauseMs));
        r = BRDoReadLock();
    }
    return r;
}

// SQLite: find the pair, or its neighbour in the direction NFSD.
int TKBrowser::sqliteFind(RowRec& RR, int NFSD)
{
    TSqLiteDriver* s = UsedDriver->SqLiteTreiber;
    qint64 ref = RR.Ref;
    QString ks = RR.IKS;
    auto nimm = [&]() {
        RR.Ref = s->GetWorkRefNr();
        RR.IKS = s->BuildKeyWithNumber(KeyNr).left(KeyLen);
        return 0;
    };
    if (ref > 0 && ref < MaxRef) {
        if (s->FindKeyAndRef(KeyNr, ref, ks, false))
            return nimm();
        if (NFSD == 0)
            return 1;
        ref = 0;
        ks = RR.IKS;
    }
    const bool bisEnde = ref >= MaxRef;
    if (NFSD == 0)
        return 1; // no record has this pair
    if (NFSD > 0) {
        qint64 r0 = 0;
        QString k0 = bisEnde ? kbHochGefuellt(ks) : ks;
        return s->FindKeyAndRef(KeyNr, r0, k0, true) ? nimm() : 1;
    }
    // Backwards: the last pair at or before the key; the walk then goes on
    // from that row, found again by its id.
    const bool ganzesEnde = bisEnde && QStringView(ks).trimmed().isEmpty();
    bool ok;
    if (ganzesEnde || ks.isEmpty())
        ok = s->Letzte(KeyNr, false, true);
    else
        ok = s->SearchKey(KeyNr, ks, QStringLiteral("<="));
    if (!ok)
        return 1;
    qint64 r1 = s->GetWorkRefNr();
    QString k1;
    return s->FindKeyAndRef(KeyNr, r1, k1, false) ? nimm() : 1;
}

// Direction 1 next, -1 previous, 0 find with NFSD.
int TKBrowser::walk(int richtung, RowRec& RR, int NFSD)
{
    if (!UsedDriver)
        return 1;
    if (IFDriver* d = isam()) {
        IFDKeyStr key = KeyTextToBytes(RR.IKS.left(KeyLen)).toStdString();
        int32_t ref = int32_t(std::clamp<qint64>(RR.Ref, INT32_MIN, MaxRef));
        try {
            if (richtung > 0)
                d->IFDNextKey(KeyNr, ref, key);
            else if (richtung < 0)
                d->IFDPrevKey(KeyNr, ref, key);
            else
                d->IFDFindKeyandRef(KeyNr, ref, key, NFSD);
        } catch (const EDBError& e) {
            return std::max(2, int(e.ErrorClass));
        }
        const int c = engineCode();
        if (c != 0)
            return c;
        RR.IKS = KeyBytesToText(QByteArray::fromStdString(key)).left(KeyLen);
        RR.Ref = ref;
        return 0;
    }
    if (istSqlite()) {
        if (richtung == 0)
            return sqliteFind(RR, NFSD);
        TSqLiteDriver* s = UsedDriver->SqLiteTreiber;
        // The driver walks from its current row: stand on RR's pair first.
        if (s->GetWorkRefNr() != RR.Ref) {
            RowRec hier = RR;
            const int r = sqliteFind(hier, richtung > 0 ? 1 : -1);
            if (r != 0)
                return r;
            if (hier.Ref != RR.Ref) {
                // RR is gone; its neighbour in the walk's direction is the answer.
                const bool weiter = richtung > 0 ? kbVergleich(KeyTextToBytes(hier.IKS), KeyTextToBytes(RR.IKS)) >= 0
                                                 : kbVergleich(KeyTextToBytes(hier.IKS), KeyTextToBytes(RR.IKS)) <= 0;
                if (weiter) {
                    RR.IKS = hier.IKS;
                    RR.Ref = hier.Ref;
                    return 0;
                }
            }
        }
        qint64 ref = RR.Ref;
        QString ks = RR.IKS;
        const bool ok = richtung > 0 ? s->NextKey(KeyNr, ref, ks) : s->PrevKey(KeyNr, ref, ks);
        if (!ok)
            return 1;
        RR.IKS = ks.left(KeyLen);
        RR.Ref = ref;
        return 0;
    }
    // Another back end: the handle's own walks.
    qint64 ref = RR.Ref;
    QString ks = RR.IKS;
    bool ok;
    if (richtung > 0)
        ok = UsedDriver->trNextKey(KeyNr, ref, ks);
    else if (richtung < 0)
        ok = UsedDriver->trPrevKey(KeyNr, ref, ks);
    else
        ok = UsedDriver->trFindKeyAndRef(KeyNr, ref, ks, NFSD != 0);
    if (!ok)
        return 1;
    RR.IKS = ks.left(KeyLen);
    RR.Ref = ref;
    return 0;
}

int TKBrowser::BRNextKey(ThpBrow* Owner, RowRec& RR)
{
    for (;;) {
        const int r = walk(1, RR, 0);
        if (r != 0)
            return r;
        // With a filter handler, rows outside the range never reach it.
        if (hatFilter(Owner) && !KeyInRange(RR.IKS))
            continue;
        const int f = BRFilterAndRelock(Owner, RR);
        if (f >= 0)
            return f;
    }
}

int TKBrowser::BRPrevKey(ThpBrow* Owner, RowRec& RR)
{
    for (;;) {
        const int r = walk(-1, RR, 0);
        if (r != 0)
            return r;
        const int f = BRFilterAndRelock(Owner, RR);
        if (f >= 0)
            return f;
    }
}

int TKBrowser::BRFindKeyAndRef(ThpBrow* Owner, RowRec& RR, int NFSD)
{
    const int r = walk(0, RR, NFSD);
    if (r != 0)
        return r;
    const int f = BRFilterAndRelock(Owner, RR);
    if (f >= 0)
        return f;
    if (NFSD < 0)
        return BRPrevKey(Owner, RR);
    if (NFSD > 0)
        return BRNextKey(Owner, RR);
    return 1;
}

// --- Rows ------------------------------------------------------------------------------------------------

int TKBrowser::BRGetRec(RowRec& RR, bool AskUser, bool ReadFull)
{
    IFDriver* d = isam();
    if (!d) {
        if (!UsedDriver)
            return 1;
        return UsedDriver->trFindByRef(RR.Ref) ? 0 : 1;
    }
    try {
        if (d->VarRec) {
            d->IFDSetReadWorkLen(ReadFull ? 65520 : VarRecMaxReadLen);
            if (const int c = engineCode(); c != 0)
                return c;
        }
        FuncUserYesNo altAntwort;
        std::uint16_t altRetries = 0;
        int altWarte = 0;
        if (!AskUser) {
            altRetries = d->IFDGetLockRetries(&altAntwort);
            altWarte = IFDGetRetryDelayBase();
            IFDSetRetryDelayBase(DelayTimeOnGetRec);
            // A locked record gives up quietly; other conditions still ask.
            d->IFDSetLockRetries(RetriesOnGetRec, [altAntwort](const QString& name, IFDUserMsgType m) {
                if (m == IULockViolation || m == IULockRec || m == IULockFile)
                    return false;
                return altAntwort ? altAntwort(name.left(40), m) : false;
            });
        }
        int r = 0;
        try {
            d->IFDGetRecByRefNr(int32_t(RR.Ref));
            r = engineCode();
        } catch (const EDBError& e) {
            r = std::max(2, int(e.ErrorClass));
        }
        if (!AskUser) {
            IFDSetRetryDelayBase(altWarte);
            d->IFDSetLockRetries(altRetries, altAntwort);
            if (r == 0)
                r = engineCode();
        }
        return r;
    } catch (const EDBError& e) {
        return std::max(2, int(e.ErrorClass));
    }
}

int TKBrowser::BuildBrowScreenRow(ThpBrow* Owner, RowRec& RR)
{
    const QByteArray alt = RR.Row;
    const int r = BuildRow(RR, Owner);
    if (r == 0) {
        RR.RowModified = RR.Row != alt;
        RR.RowBuilt = true;
    }
    return r;
}

int TKBrowser::GetRowMatchingRec(ThpBrow* Owner, RowRec& RR, bool AskUser, bool ReadFull, bool& Match)
{
    Match = false;
    const int r = BRGetRec(RR, AskUser, ReadFull);
    if (r != 0)
        return r;
    RowRec kopie = RR;
    const int b = BuildRow(kopie, Owner);
    if (b != 0)
        return b;
    Match = kopie.Row == RR.Row;
    return 0;
}

// --- Placing rows -----------------------------------------------------------------------------------

void TKBrowser::StoreRow(RowRec& RR, std::uint16_t n)
{
    RowRec& z = BSA[n];
    if (RR.RowBuilt) {
        if (RR.Row == z.Row)
            RR.RowModified = false;
        z = RR;
    } else {
        z.IKS = RR.IKS;
        z.Ref = RR.Ref;
        z.Status = RR.Status;
    }
}

void TKBrowser::AppendRow(RowRec& RR, std::uint16_t Zusaetzlich)
{
    const std::uint16_t last = LastDSRow();
    if (last < FNrOfDSRows && Zusaetzlich == 0) {
        StoreRow(RR, std::uint16_t(last + 1));
        return;
    }
    for (int c = 1; c <= FNrOfDSRows - 1; ++c)
        BSA[size_t(c)] = BSA[size_t(c + 1)];
    BSA[Zusaetzlich == 0 ? FNrOfDSRows : std::max<std::uint16_t>(last, 1)] = RR;
}

void TKBrowser::InsertRowAtTop(RowRec& RR)
{
    const std::uint16_t first = FirstDSRow();
    if (first >= 2 && first <= FNrOfDSRows + 1) {
        StoreRow(RR, std::uint16_t(first - 1));
        return;
    }
    for (int c = FNrOfDSRows; c >= 2; --c)
        BSA[size_t(c)] = BSA[size_t(c - 1)];
    BSA[1] = RR;
}

void TKBrowser::PutRow(std::uint16_t n, const RowRec& RR)
{
    if (n >= 1 && n <= FNrOfDSRows)
        BSA[n] = RR;
}

void TKBrowser::Compact()
{
    const std::uint16_t first = FirstDSRow();
    const std::uint16_t last = LastDSRow();
    if (first == 1 || last == 0)
        return;
    int z = 1;
    for (int c = first; c <= last; ++c, ++z)
        BSA[size_t(z)] = BSA[size_t(c)];
    EmptyBrowScreen(std::uint16_t(z), false);
}

// --- Page steps --------------------------------------------------------------------------------------

int TKBrowser::UnterLesesperre(const std::function<int()>& walk)
{
    // A shared record file is walked under its read lock; the walk's own
    // answer wins over the unlock's.
    if (UseReadLock)
        if (const int l = BRReadLock(); l != 0)
            return l;
    int r = walk();
    if (UseReadLock) {
        const int u = BRUnLock();
        if (r == 0)
            r = u;
    }
    return r;
}

int TKBrowser::BuildFirstPage(ThpBrow* Owner, bool& Changed)
{
    Changed = true;
    auto walkPage = [&]() -> int {
        EmptyBrowScreen(1, false);
        FCurDSRow = 1;
        RowRec RR;
        RR.IKS = lowText();
        int r = BRFindKeyAndRef(Owner, RR, 1);
        if (r != 0)
            return r;
        if (!KeyInRange(RR.IKS))
            return 1;
        int s = 1;
        while (s <= FNrOfDSRows && KeyInRange(RR.IKS) && r == 0) {
            StoreRow(RR, std::uint16_t(s));
            RR.Row.clear();
            ++s;
            if (s <= FNrOfDSRows) {
                r = BRNextKey(Owner, RR);
                if (r > 1)
                    return r;
            }
        }
        EmptyBrowScreen(std::uint16_t(s), true);
        return 0;
    };
    if (const int r = UnterLesesperre(walkPage); r != 0)
        return r;
    return CompleteThisPage(Owner, Changed, 1, FNrOfDSRows);
}

int TKBrowser::BuildLastPage(ThpBrow* Owner, bool& Changed)
{
    Changed = true;
    auto walkPage = [&]() -> int {
        std::uint16_t t = LastDSRow();
        if (t == 0)
            t = 1;
        EmptyBrowScreen(1, false);
        RowRec RR;
        RR.IKS = kbHochGefuellt(highText());
        RR.Ref = MaxRef;
        int r = BRFindKeyAndRef(Owner, RR, -1);
        if (r != 0)
            return r;
        if (!KeyInRange(RR.IKS))
            return 1;
        StoreRow(RR, t);
        int n = FNrOfDSRows - 1;
        for (;;) {
            RR.Row.clear();
            const int c = BRPrevKey(Owner, RR);
            if (c > 1)
                return c;
            --n;
            if (c == 0 && KeyInRange(RR.IKS)) {
                InsertRowAtTop(RR);
                if (n > 0)
                    continue;
            }
            break;
        }
        Compact();
        SetCurDSRow(LastDSRow());
        return 0;
    };
    if (const int r = UnterLesesperre(walkPage); r != 0)
        return r;
    return CompleteThisPage(Owner, Changed, 1, FNrOfDSRows);
}

int TKBrowser::BuildNextPage(ThpBrow* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                             std::uint16_t ModifyCurDSRow, bool& Changed, std::uint16_t Zusaetzlich)
{
    return BuildNextPagePrim(Owner, Nr, Moved, CompletePage, ModifyCurDSRow, Changed, Zusaetzlich);
}

int TKBrowser::BuildNextPagePrim(ThpBrow* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                                 std::uint16_t ModifyCurDSRow, bool& Changed, std::uint16_t Zusaetzlich)
{
    Changed = false;
    Moved = 0;
    if (!UsedDriver)
        return 0;
    Changed = true;
    auto walkPage = [&]() -> int {
        const std::uint16_t L = LastDSRow();
        if (L == 0)
            return 1;
        RowRec RR = BSA[L];
        RR.Row.clear();
        RR.Status = 0;
        int r = BRFindKeyAndRef(Owner, RR, 0);
        if (r > 1)
            return r;
        r = BRNextKey(Owner, RR);
        if (r > 1)
            return r;
        int i = 1;
        while (i <= Nr && KeyInRange(RR.IKS) && r == 0) {
            AppendRow(RR, Zusaetzlich);
            RR.Row.clear();
            ++i;
            if (i <= Nr + Zusaetzlich) {
                r = BRNextKey(Owner, RR);
                if (r > 1)
                    return r;
            }
        }
        int j = 1;
        const std::uint16_t e = LastDSRow();
        while (j <= Zusaetzlich && KeyInRange(RR.IKS) && r == 0) {
            PutRow(std::uint16_t(e + j), RR);
            RR.Row.clear();
            ++j;
            if (j <= Zusaetzlich) {
                r = BRNextKey(Owner, RR);
                if (r > 1)
                    return r;
            }
        }
        Moved = std::uint16_t(i + j - 2);
        if (ModifyCurDSRow >= 1 && Moved == 0)
            FCurDSRow = LastDSRow();
        else if (ModifyCurDSRow >= 2 && Moved > 0)
            FCurDSRow = std::uint16_t(LastDSRow() - Moved + 1);
        EmptyBrowScreen(std::uint16_t(LastDSRow() + 1), true);
        return 0;
    };
    if (const int r = UnterLesesperre(walkPage); r != 0)
        return r;
    if (CompletePage)
        return CompleteThisPage(Owner, Changed, std::uint16_t(std::max(1, LastDSRow() - Moved + 1)), FNrOfDSRows);
    return 0;
}

int TKBrowser::BuildPrevPage(ThpBrow* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                             std::uint16_t ModifyCurDSRow, bool& Changed)
{
    return BuildPrevPagePrim(Owner, Nr, Moved, CompletePage, ModifyCurDSRow, Changed);
}

int TKBrowser::BuildPrevPagePrim(ThpBrow* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                                 std::uint16_t ModifyCurDSRow, bool& Changed)
{
    Changed = true;
    Moved = 0;
    auto walkPage = [&]() -> int {
        const std::uint16_t f = FirstDSRow();
        if (f > FNrOfDSRows)
            return 1;
        RowRec RR = BSA[f];
        RR.Row.clear();
        RR.Status = 0;
        const QString k = RR.IKS;
        const qint64 ref = RR.Ref;
        int r = BRFindKeyAndRef(Owner, RR, -1);
        if (r == 0 && RR.Ref == ref && RR.IKS == k)
            r = BRPrevKey(Owner, RR);
        if (r > 1)
            return r;
        int i = 1;
        while (i <= Nr && KeyInRange(RR.IKS) && r == 0) {
            InsertRowAtTop(RR);
            RR.Row.clear();
            ++i;
            if (i <= Nr) {
                r = BRPrevKey(Owner, RR);
                if (r > 1)
                    return r;
            }
        }
        Moved = std::uint16_t(i - 1);
        if (ModifyCurDSRow >= 1 && Moved == 0)
            FCurDSRow = 1;
        else if (ModifyCurDSRow >= 2 && Moved > 0)
            FCurDSRow = Moved;
        return 0;
    };
    if (const int r = UnterLesesperre(walkPage); r != 0)
        return r;
    if (CompletePage)
        return CompleteThisPage(Owner, Changed, 1, Moved);
    return 0;
}

int TKBrowser::BuildThisPage(ThpBrow* Owner, bool& Changed)
{
    Changed = true;
    const std::uint16_t s = FCurDSRow;
    RowRec RR = (s >= 1 && s <= 255) ? BSA[s] : RowRec();
    EmptyBrowScreen(1, false);
    RR.Status = 0;
    const RowRec gesucht = RR;
    const int a = BRFindKeyAndRef(Owner, RR, 0);
    if (a > 1)
        return a;
    if (a == 1) {
        // The record is gone: the next in range takes its line, else the previous.
        RR = gesucht;
        const int b = BRNextKey(Owner, RR);
        if (b > 1)
            return b;
        if (b == 1 || !KeyInRange(RR.IKS)) {
            RR = gesucht;
            const int c = BRPrevKey(Owner, RR);
            if (c > 1)
                return c;
            if (c == 1 || !KeyInRange(RR.IKS)) {
                EmptyBrowScreen(1, true);
                FCurDSRow = 1;
                return 1;
            }
        }
    }
    const std::uint16_t cur = std::max<std::uint16_t>(1, std::min(FCurDSRow, FNrOfDSRows));
    FCurDSRow = cur;
    BSA[cur] = RR;
    std::uint16_t moved = 0;
    bool ch = false;
    const std::uint16_t nr = std::uint16_t(FNrOfDSRows - FCurDSRow);
    int r = BuildNextPagePrim(Owner, nr, moved, false, 0, ch, 0);
    if (r > 1)
        return r;
    const bool kurz = moved < nr;
    if (FCurDSRow != 1 || kurz) {
        std::uint16_t mp = 0;
        const int nrp = int(FNrOfDSRows) - int(LastDSRow() - FirstDSRow() + 1);
        r = BuildPrevPagePrim(Owner, std::uint16_t(std::max(0, nrp)), mp, false, 0, ch);
        if (r > 1)
            return r;
        FCurDSRow = std::uint16_t(mp + 1);
        if (!kurz && FCurDSRow != s) {
            r = BuildNextPagePrim(Owner, std::uint16_t(FirstDSRow() - 1), moved, false, 0, ch, 0);
            if (r > 1)
                return r;
        }
    }
    Compact();
    if (FirstDSRow() == 1 && LastDSRow() < FNrOfDSRows)
        EmptyBrowScreen(std::uint16_t(LastDSRow() + 1), false);
    return CompleteThisPage(Owner, Changed, 1, FNrOfDSRows);
}

int TKBrowser::CompleteThisPage(ThpBrow* Owner, bool& Changed, std::uint16_t StartDSRow, std::uint16_t EndDSRow)
{
    int r = PreCompletePage(Owner);
    if (r != 0)
        return r;
    if (SaveStatus)
        BRLSaveStatus();
    const bool sperre = UseReadLock;
    if (sperre)
        r = BRReadLock();
    if (r == 0) {
        Changed = false;
        StartDSRow = std::min(StartDSRow, AllocNrOfDSRows);
        EndDSRow = std::min(EndDSRow, AllocNrOfDSRows);
        for (int a = std::max<int>(1, StartDSRow); a <= EndDSRow && r == 0; ++a) {
            RowRec& z = BSA[size_t(a)];
            if (z.Ref > 0) {
                if (!z.RowBuilt) {
                    if (z.Status > -10) {
                        if (istSqlite())
                            UsedDriver->SqLiteTreiber->Locatestattselect = true;
                        const int g = BRGetRec(z, false, false);
                        if (g > 2) {
                            r = g;
                            break;
                        }
                        if (g == 1 || g == 2)
                            z.Status = -1;
                    }
                    if (istSqlite())
                        UsedDriver->SqLiteTreiber->Locatestattselect = true;
                    const int b = BuildBrowScreenRow(Owner, z);
                    if (istSqlite())
                        UsedDriver->SqLiteTreiber->Locatestattselect = false;
                    if (b != 0) {
                        r = b;
                        break;
                    }
                }
                z.RowBuilt = false;
                Changed = Changed || z.RowModified;
            } else if (!z.Row.isEmpty()) {
                z.Row.clear();
                z.IKS.clear();
                Changed = true;
            }
        }
        if (r == 0)
            for (int a = 1; a <= AllocNrOfDSRows; ++a)
                BSA[size_t(a)].RowModified = false;
        if (sperre) {
            const int u = BRUnLock();
            if (r == 0)
                r = u;
        }
    }
    if (SaveStatus)
        BRLRestoreStatus();
    if (r != 0)
        PostCompletePage(Owner);
    return r;
}

// --- Status wrappers ---------------------------------------------------------------------------------

void TKBrowser::SetStatus(int r)
{
    StatusOK = r == 0;
    OtherAction = false;
    if (r != 0)
        ShowErrorOccured(r);
}

void TKBrowser::HBuildFirstPage(ThpBrow* Owner, bool& Changed)
{
    SetStatus(BuildFirstPage(Owner, Changed));
}

void TKBrowser::HBuildLastPage(ThpBrow* Owner, bool& Changed)
{
    SetStatus(BuildLastPage(Owner, Changed));
}

void TKBrowser::HBuildThisPage(ThpBrow* Owner, bool& Changed)
{
    Changed = true;
    if (!StatusOK && (FCurDSRow == 0 || FCurDSRow > LastDSRow())) {
        HBuildFirstPage(Owner, Changed);
        return;
    }
    SetStatus(BuildThisPage(Owner, Changed));
}

void TKBrowser::HBuildNextPage(ThpBrow* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                               std::uint16_t ModifyCurDSRow, bool& Changed, std::uint16_t Zusaetzlich)
{
    Moved = 0;
    const bool neu = !StatusOK;
    if (neu)
        HBuildThisPage(Owner, Changed);
    if (StatusOK)
        SetStatus(BuildNextPage(Owner, Nr, Moved, CompletePage, ModifyCurDSRow, Changed, Zusaetzlich));
    OtherAction = neu;
}

void TKBrowser::HBuildPrevPage(ThpBrow* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                               std::uint16_t ModifyCurDSRow, bool& Changed)
{
    Moved = 0;
    const bool neu = !StatusOK;
    if (neu)
        HBuildThisPage(Owner, Changed);
    if (StatusOK)
        SetStatus(BuildPrevPage(Owner, Nr, Moved, CompletePage, ModifyCurDSRow, Changed));
    OtherAction = neu;
}

int TKBrowser::ExpandPage(ThpBrow* Owner, std::uint16_t NewNrOfDSRows)
{
    if (NewNrOfDSRows > AllocNrOfDSRows)
        return 0;
    SetNrOfDSRows(NewNrOfDSRows);
    const std::uint16_t k = std::uint16_t(std::max(0, FNrOfDSRows - LastDSRow()));
    std::uint16_t moved = 0;
    bool ch = false;
    int r = BuildNextPage(Owner, k, moved, true, 0, ch, 0);
    if (r != 0 || moved == k)
        return r;
    std::uint16_t oben = 0;
    r = BuildPrevPage(Owner, std::uint16_t(k - moved), oben, true, 0, ch);
    if (r == 0)
        FCurDSRow = std::uint16_t(FCurDSRow + oben);
    return r;
}

int TKBrowser::ShrinkPage(ThpBrow* Owner, std::uint16_t NewNrOfDSRows)
{
    (void)Owner;
    if (NewNrOfDSRows == 0)
        return 0;
    const int d = FCurDSRow > NewNrOfDSRows ? FCurDSRow - NewNrOfDSRows : 0;
    SetNrOfDSRows(NewNrOfDSRows);
    if (d > 0) {
        FCurDSRow = std::uint16_t(FCurDSRow - d);
        for (int b = 1; b <= FNrOfDSRows && b + d <= 255; ++b)
            std::swap(BSA[size_t(b)], BSA[size_t(b + d)]);
    }
    EmptyBrowScreen(std::uint16_t(FNrOfDSRows + 1), true);
    return 0;
}

void TKBrowser::HExpandPage(ThpBrow* Owner, std::uint16_t NewNrOfDSRows)
{
    if (StatusOK) {
        SetStatus(ExpandPage(Owner, NewNrOfDSRows));
    } else if (NewNrOfDSRows <= AllocNrOfDSRows) {
        SetNrOfDSRows(NewNrOfDSRows);
        bool ch = false;
        HBuildThisPage(Owner, ch);
    }
}

void TKBrowser::HShrinkPage(ThpBrow* Owner, std::uint16_t NewNrOfDSRows)
{
    if (StatusOK) {
        SetStatus(ShrinkPage(Owner, NewNrOfDSRows));
    } else if (NewNrOfDSRows != 0) {
        SetNrOfDSRows(NewNrOfDSRows);
        bool ch = false;
        HBuildThisPage(Owner, ch);
    }
}

int TKBrowser::BuildNewPage(ThpBrow* Owner, std::uint16_t NewKeyNr, const QString& NewKeyStr, qint64 NewRef,
                            std::uint16_t NewCurDSRow, std::uint16_t NewNrOfDSRows)
{
    QString key = NewKeyStr.left(KeyLen);
    if (NewNrOfDSRows > AllocNrOfDSRows)
        return 0;
    SetNrOfDSRows(NewNrOfDSRows);
    if (NewCurDSRow == 0)
        NewCurDSRow = 1;
    if (NewCurDSRow > FNrOfDSRows)
        NewCurDSRow = FNrOfDSRows;
    SetCurDSRow(NewCurDSRow);
    KeyNr = NewKeyNr;
    if (!KeyInRange(key))
        ClampKeyToRange(key, NewRef);
    BSA[FCurDSRow].Ref = NewRef;
    BSA[FCurDSRow].IKS = key;
    bool ch = false;
    return BuildThisPage(Owner, ch);
}

void TKBrowser::HBuildNewPage(ThpBrow* Owner, std::uint16_t NewKeyNr, const QString& NewKeyStr, qint64 NewRef,
                              std::uint16_t NewCurDSRow, std::uint16_t NewNrOfDSRows)
{
    SetStatus(BuildNewPage(Owner, NewKeyNr, NewKeyStr, NewRef, NewCurDSRow, NewNrOfDSRows));
}

// --- Approximate positions ------------------------------------------------------------------------------

int TKBrowser::ApprExtension(std::uint16_t Scale, int n)
{
    // 16-bit unsigned arithmetic, as the engine's scale is.
    const std::uint16_t q = std::uint16_t(Scale / std::uint16_t(std::min(n, 65535)));
    auto teil = [&](int div) { return Scale / div == 0 ? 2 : Scale / (Scale / div); };
    int x;
    if (q == 0)
        x = 2;
    else if (q == 1)
        x = teil(4);
    else if (q == 2)
        x = teil(8);
    else if (q <= 4)
        x = teil(10);
    else if (q <= 10)
        x = teil(25);
    else if (q <= 20)
        x = teil(50);
    else if (q <= 25)
        x = Scale;
    else if (q <= 33)
        x = 2 * Scale;
    else
        x = 4 * Scale;
    if (x < 2)
        x = 2;
    return x & ~1;
}

void TKBrowser::HGetApprRelPos(std::uint16_t& RelPos, std::uint16_t Scale, const QString& UserKey, qint64 UserDatRef)
{
    RelPos = 0;
    int r = BRReadLock();
    if (r != 0) {
        SetStatus(r);
        return;
    }
    const int n = UsedDriver ? UsedDriver->trUsedKeys(KeyNr) : 0;
    if (IFDriver* d = isam(); d && engineCode() > 1) {
        r = engineCode();
        BRUnLock();
        SetStatus(r);
        return;
    }
    if (n >= 2) {
        const int x = ApprExtension(Scale, n);
        if (IFDriver* d = isam()) {
            int32_t rp = 0;
            try {
                d->IFDGetApprRelPos(KeyNr, rp, int32_t(Scale) + x,
                                    KeyTextToBytes(UserKey.left(KeyLen)).toStdString(), int32_t(UserDatRef));
                r = engineCode();
            } catch (const EDBError& e) {
                r = std::max(2, int(e.ErrorClass));
            }
            if (r == 0) {
                const int h = x / 2;
                RelPos = std::uint16_t(rp <= h ? 0 : std::min<int>(rp - h, Scale));
            }
        }
    }
    const int u = BRUnLock();
    SetStatus(r != 0 ? r : u);
}

int TKBrowser::ApprKeyAndRefPrim(std::uint16_t RelPos, std::uint16_t Scale, QString& UserKey, qint64& UserDatRef)
{
    IFDriver* d = isam();
    struct Probe {
        QString key;
        qint64 ref = 0;
        int pos = 0;
        int rel = 0;
    };
    Probe lo{QString(), 0, 0, 0};
    Probe hi{kbHochGefuellt(QString()), MaxRef, Scale, Scale};
    Probe probe;
    int p = Scale / 2;
    auto ergebnis = [&](const Probe& e) {
        UserKey = e.key.left(KeyLen);
        UserDatRef = e.ref;
        return 0;
    };
    for (;;) {
        IFDKeyStr key;
        int32_t ref = 0;
        try {
            d->IFDGetApprKeyAndRef(KeyNr, p, Scale, key, ref);
        } catch (const EDBError& e) {
            return std::max(2, int(e.ErrorClass));
        }
        if (const int c = engineCode(); c != 0)
            return c;
        probe.key = KeyBytesToText(QByteArray::fromStdString(key));
        probe.ref = ref;
        probe.pos = p;
        std::uint16_t rel = 0;
        HGetApprRelPos(rel, Scale, probe.key, probe.ref);
        if (!StatusOK)
            return 1;
        probe.rel = rel;
        if (probe.rel == RelPos)
            return ergebnis(probe);
        if (probe.rel > RelPos)
            hi = probe;
        else
            lo = probe;
        if ((lo.key == hi.key && lo.ref == hi.ref) || lo.rel == hi.rel)
            return ergebnis(probe);
        p = (lo.pos + hi.pos) / 2;
        if (p == lo.pos || p == hi.pos) {
            const int dp = std::abs(probe.rel - RelPos), dl = std::abs(lo.rel - RelPos),
                      dh = std::abs(hi.rel - RelPos);
            if (dp <= dl && dp <= dh)
                return ergebnis(probe);
            return ergebnis(dl <= dh ? lo : hi);
        }
    }
}

void TKBrowser::HGetApprKeyAndRef(ThpBrow* Owner, std::uint16_t RelPos, std::uint16_t Scale, QString& UserKey,
                                  qint64& UserDatRef)
{
    auto ende = [&](int nfsd, const QString& key, qint64 ref) {
        RowRec RR;
        RR.IKS = key;
        RR.Ref = ref;
        const int r = BRFindKeyAndRef(Owner, RR, nfsd);
        SetStatus(r);
        if (r == 0) {
            UserKey = RR.IKS;
            UserDatRef = RR.Ref;
        }
    };
    if (RelPos == 0) {
        ende(1, QString(), 0);
        return;
    }
    if (RelPos >= Scale) {
        ende(-1, kbHochGefuellt(QString()), MaxRef);
        return;
    }
    UserKey.clear();
    UserDatRef = 0;
    if (!isam()) {
        // Without approximate positions: the first record of the range.
        ende(1, lowText(), 0);
        return;
    }
    int r = BRReadLock();
    if (r == 0) {
        r = ApprKeyAndRefPrim(RelPos, Scale, UserKey, UserDatRef);
        const int u = BRUnLock();
        if (r == 0)
            r = u;
    }
    SetStatus(r);
}

// --- Key texts ------------------------------------------------------------------------------------------

TKeyStr browKeyStr(const QString& text)
{
    TKeyStr k;
    const QByteArray b = KeyTextToBytes(text).left(KeyStrKapazitaet);
    k.laenge = std::int32_t(b.size());
    for (int i = 0; i < b.size(); ++i)
        k.s[i] = std::uint8_t(b.at(i));
    return k;
}

QString browKeyText(const TKeyStr& k)
{
    const int n = qBound(0, int(k.laenge), KeyStrKapazitaet);
    return KeyBytesToText(QByteArray(reinterpret_cast<const char*>(k.s), n));
}

} // namespace melvok
