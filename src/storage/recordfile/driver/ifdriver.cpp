// The record driver's layer and frame: the process-wide state (engine start
// and stop, the registered drivers, the bounded ring of open files), opening,
// creating, rebuilding and closing a driver's files, registering a driver,
// and the operation frame every public operation runs in.
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/recordfile/driver/ifdriver_p.h"

#include "core/hooks.h"
#include "storage/recordfile/engine/btree_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace melvok {

namespace {

// Moves slot to the back of the order, where the most recently used slots stand; OpenIFD looks for
// files to close from the front. The slot must already be in the order, since erase needs a real
// position. IFDEngineStart keeps that true by entering each slot number once.
void isamRingMakeMRU(int slot)
{
    auto& o = ifdintern::layer().order;
    o.erase(std::find(o.begin(), o.end(), slot));
    o.push_back(slot);
}

// The simpler frame of the process-wide operations.
bool isamPwEntry(uint16_t code, bool mussGestartet, bool& setActive)
{
    auto& L = ifdintern::layer();
    DebugStack& st = ifdStack();
    st.SetActiveFunction(code);
    st.SetSubFunction(0);
    st.InitErrorEnv();
    // Tells isamPwExit whether this call took the functionActive flag. A call refused as reentrant
    // leaves it false, so its exit does not clear the flag of the operation still running.
    setActive = false;
    if (mussGestartet && !L.started)
        st.PushError(nullptr, -1, IFDErrNotStarted, 0, 0, 1);
    else if (L.functionActive)
        st.PushError(nullptr, -1, IFDErrReentered, 0, 0, 2);
    else {
        L.functionActive = true;
        setActive = true;
    }
    return MaxErrorClass == IFDKlasseOk;
}

// Counterpart of isamPwEntry, to be called after a refused entry as well. With beendenBeiFehler,
// an error class above IFDKlasseSperre ends the program; that class and the milder ones go back to
// the caller.
void isamPwExit(bool setActive, bool beendenBeiFehler)
{
    auto& L = ifdintern::layer();
    DebugStack& st = ifdStack();
    if (setActive)
        L.functionActive = false;
    st.SetActiveFunction(0);
    st.SetSubFunction(0);
    if (beendenBeiFehler && MaxErrorClass > IFDKlasseSperre)
        ifdintern::programmBeenden();
}

// The position of the last folder separator of path; -1 none.
int isamLetzterTrenner(const QString& path)
{
    // lastIndexOf gives -1 for a separator that does not occur, so the maximum is the later of the
    // two or -1. In "a\b/c" the positions are 1 and 3, and 3 wins.
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// The separator stays with the folder, so isamDir plus isamStem gives the path again: "data/X1"
// splits into "data/" and "X1". A path without a separator has an empty folder.
QString isamDir(const QString& path)
{
    const int p = isamLetzterTrenner(path);
    return p >= 0 ? path.left(p + 1) : QString();
}

QString isamStem(const QString& path)
{
    const int p = isamLetzterTrenner(path);
    return p >= 0 ? path.mid(p + 1) : path;
}

// Gives the legacy files of a block the names the engine opens (the stem as
// given, upper-case extensions) when they exist only in another letter case.
void isamNormalisiereNamen(const QString& base)
{
    const QString folder = isamDir(base);
    const QString stem = isamStem(base);
    // A path ending in a separator names no file, so there is nothing to look for.
    if (stem.isEmpty())
        return;
    for (const char* ext : {"DAT", "IX", "DIA", "SAV", "MSG", "ALT"}) {
        const QString soll = base + QLatin1Char('.') + QLatin1String(ext);
        // A file that already has the wanted name wins over variants in other letter case, which
        // then stay untouched.
        if (QFileInfo::exists(soll))
            continue;
        const QString ist = findeDateiOhneGross(folder, stem, QLatin1String(ext));
        if (!ist.isEmpty())
            QFile::rename(ist, soll);
    }
}

// An empty ".DAT" is the trace of an interrupted rewrite: its ".ALT" takes
// its place and the index is rebuilt at the next open.
void isamRecoverEmptyDat(const QString& name)
{
    // Cuts at the first ".DAT" in any letter case, so "data/X1.dat" gives the base "data/X1"; a
    // name without it is the base itself.
    const int p = name.indexOf(QLatin1String(".DAT"), 0, Qt::CaseInsensitive);
    const QString base = p >= 0 ? name.left(p) : name;
    const QString dat = base + QStringLiteral(".DAT");
    QFileInfo fi(dat);
    if (!fi.exists() || fi.size() != 0)
        return;
    // QFile::rename does not overwrite, so the empty file has to go before the ".ALT" can take its
    // name. The index is deleted only once that rename has succeeded; without an ".ALT" it stays,
    // and the ".DAT" is gone.
    QFile::remove(dat);
    const QString alt = base + QStringLiteral(".ALT");
    if (QFileInfo::exists(alt) && QFile::rename(alt, dat))
        QFile::remove(base + QStringLiteral(".IX"));
}

} // namespace

// --- Process-wide -------------------------------------------------------------

ifdintern::LayerState& ifdintern::layer()
{
    // Built at the first call, so code that runs during static initialisation already finds a
    // complete state. Every accessor here returns into this one object.
    static LayerState s;
    return s;
}

// Searches by pointer and returns the slot number, or -1. Empty slots hold a null driver, so a
// null argument would match one of them; callers rule null out first, as IFDRingHasDriver does.
int ifdintern::ringFind(IFDriverPtr d)
{
    auto& L = layer();
    for (size_t i = 0; i < L.ringSlots.size(); ++i)
        if (L.ringSlots[i].drv == d)
            return int(i);
    return -1;
}

// Subtracts the handle count stored when the file was opened instead of asking handlesNeeded
// again, so inUse stays balanced even if the driver's flags have changed since. A driver without a
// slot is ignored, which lets CloseFilePrim call this unconditionally. The slot number keeps its
// place in the order.
void ifdintern::ringFree(IFDriverPtr d)
{
    auto& L = layer();
    const int i = ringFind(d);
    if (i < 0)
        return;
    L.inUse -= L.ringSlots[size_t(i)].used;
    L.ringSlots[size_t(i)] = RingSlot{};
}

std::vector<IFDriverPtr>& ifdintern::treiberListe() { return ifdintern::layer().drivers; }
ifdintern::LinkZustand& ifdintern::linkZustand() { return ifdintern::layer().link; }

QByteArray IFDVersionTag() { return QByteArray(ifdintern::kEngineVersion); }
// The switch is read in frameExit, after the operation proper, so changing it affects the next
// operation that asks for related records.
void IFDSetAutomaticLinkRead(bool an) { ifdintern::layer().link.autoLink = an; }
bool IFDGetAutomaticLinkRead() { return ifdintern::layer().link.autoLink; }
LastLinkResult IFDWorstLinkResult() { return ifdintern::layer().link.worst; }

// Tries the exact name first and scans the folder only when that fails, returning the first entry
// that differs in letter case alone, or an empty string. The folder must end in its separator
// because it is joined directly to the file name; an empty folder scans the working folder and
// yields a bare name.
QString findeDateiOhneGross(const QString& folder, const QString& stem, const QString& ext)
{
    const QString want = stem + QLatin1Char('.') + ext;
    const QString exact = folder + want;
    if (QFileInfo::exists(exact))
        return exact;
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : files)
        if (f.compare(want, Qt::CaseInsensitive) == 0)
            return folder + f;
    return QString();
}

// Makes the form under which drivers are registered and looked up. Only the first 40 bytes count,
// so two names that differ after that are the same driver name.
QByteArray UpperDriverName(const QByteArray& name)
{
    QByteArray r = name.left(40);
    for (char& c : r) {
        // char may be signed, and a byte such as 132 would then compare as negative; the unsigned
        // copy makes the comparisons above 127 work. Bytes not named here pass through unchanged.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 'a' && b <= 'z')
            c = char(b - 32);
        else if (b == 132)
            c = char(142);
        else if (b == 148)
            c = char(153);
    }
    return r;
}

// Answers no to each question. A driver that keeps this default neither rebuilds a defective index
// nor creates a missing file while opening; OpenFilePrim reports an error instead.
bool DefaultYesNoRequest(const QString& DrName, IFDUserMsgType Msg)
{
    (void)DrName;
    (void)Msg;
    return false;
}

// Init copies this function into the driver, so a change reaches drivers registered afterwards,
// not those already there. With none set, Init falls back to DefaultYesNoRequest.
void SetDefaultYesNoRequest(FuncUserYesNo f) { ifdintern::layer().defaultYesNo = std::move(f); }
bool IFDEngineStarted() { return ifdintern::layer().started; }
bool IFDFunctionActive() { return ifdintern::layer().functionActive; }
// Lets the next IFDEngineStop go ahead although drivers are still registered. A successful stop
// clears it again, so it has to be set anew each time.
void IFDSetForceStop(bool f) { ifdintern::layer().forceStop = f; }

int IFDRingHandlesInUse() { return ifdintern::layer().inUse; }
bool IFDRingHasDriver(IFDriverPtr d) { return d && ifdintern::ringFind(d) >= 0; }

// Checks the versions and the handle count before touching the engine; 7 is the smallest count
// accepted. A second start is an error and returns false, although the engine keeps running.
bool IFDEngineStart(uint8_t mode, int32_t pages, uint16_t handles)
{
    auto& L = ifdintern::layer();
    bool act = false;
    if (isamPwEntry(IFDFnEngineStart, false, act)) {
        DebugStack& st = ifdStack();
        st.SetSubFunction(191);
        if (L.started)
            st.PushError(nullptr, -1, IFDErrAlreadyStarted, 0, 0, 1);
        else if (IFDVersionTag() != ifdintern::kDriverVersion)
            st.PushError(nullptr, -1, IFDErrVersionDiffers, 0, 0, 2);
        else if (handles <= 6)
            st.PushError(nullptr, -1, IFDErrTooFewHandles, 0, 0, 3);
        else {
            BTInitIsam(mode, pages);
            if (!BTStatusOK()) {
                // Separates a refused lock mode from other start failures, so that the caller can
                // tell a wrong mode from an engine that did not come up.
                const bool modus = BTStatusCode() == BTLockModeNotSupported;
                st.PushError(nullptr, -1, modus ? IFDErrLockModeRefused : IFDErrEngineStartFailed, 0, 0, modus ? 5 : 6);
            } else {
                // One slot per handle is enough, because an open driver takes one slot but at
                // least one handle. The order starts as 0, 1, 2 and so on, and from here on always
                // holds each slot number exactly once.
                L.ringSlots.assign(handles, ifdintern::RingSlot{});
                L.order.clear();
                for (int i = 0; i < int(handles); ++i)
                    L.order.push_back(i);
                L.inUse = 0;
                st.MakeErrorFileName();
                // Set last, after the ring is ready, because isamPwEntry and frameEntry let
                // operations through on the strength of this flag.
                L.started = true;
            }
        }
    }
    // A failed start goes back to the caller, which reports it and stops
    // the program in an orderly way.
    isamPwExit(act, false);
    return MaxErrorClass == IFDKlasseOk && L.started;
}

// Refuses while drivers are registered unless a stop was forced. In a forced stop, name receives
// the file name of the first registered driver; otherwise it comes back empty. The drivers stay in
// the list with their files closed, and must still be destroyed by their owners.
bool IFDEngineStop(QString& name)
{
    auto& L = ifdintern::layer();
    name.clear();
    bool act = false;
    if (isamPwEntry(IFDFnEngineStop, true, act)) {
        if (!L.drivers.empty() && !L.forceStop) {
            ifdStack().PushError(nullptr, -1, IFDErrStopWithDrivers, 0, 0, 1);
        } else {
            if (!L.drivers.empty())
                name = L.drivers.front()->getFileName();
            // Close what is still open, so no driver keeps a block the engine frees.
            for (IFDriverPtr d : L.drivers)
                if (d->FileBlockPtr) {
                    BTCloseFileBlock(d->FileBlockPtr);
                    d->FileBlockPtr = nullptr;
                    d->ActiveKeyNr = 0;
                }
            // The ring is emptied as a whole rather than through ringFree, since no driver has an
            // open block any more. The next start sizes it afresh.
            L.started = false;
            L.ringSlots.clear();
            L.order.clear();
            L.inUse = 0;
            BTReleaseVRecBuffer();
            BTExitIsam();
            // Puts an empty status in place, so an error from the closing above does not show up
            // in a later status query.
            BTRestoreStatus(IsamStatus{});
            L.forceStop = false;
        }
    }
    isamPwExit(act, true);
    return MaxErrorClass == IFDKlasseOk;
}

// Empties the ring but keeps the drivers registered; OpenIFD opens a file again when an operation
// next needs it. On an error the loop ends, and the slots not yet reached keep their files and
// their share of inUse.
bool IFDCloseAllFiles()
{
    auto& L = ifdintern::layer();
    bool act = false;
    if (isamPwEntry(IFDFnCloseAllFiles, true, act)) {
        ifdStack().SetSubFunction(211);
        for (auto& s : L.ringSlots) {
            if (!s.drv)
                continue;
            IFDriverPtr d = s.drv;
            // Checked before the driver is used, because a slot holds a bare pointer.
            if (!IFDriver::IstGueltig(d)) {
                ifdStack().PushError(d, -1, IFDErrDriverInvalid, 0, 0, 1);
                break;
            }
            if (d->FileBlockPtr) {
                BTCloseFileBlock(d->FileBlockPtr);
                // BTCloseFailed counts as closed: the block is let go and the slot freed without
                // an error. Any other failure leaves both in place.
                if (!BTStatusOK() && BTStatusCode() != BTCloseFailed) {
                    ifdStack().PushError(d, -1, BTStatusCode(), 0, 0, 1);
                    break;
                }
                d->FileBlockPtr = nullptr;
            }
            d->ActiveKeyNr = 0;
            L.inUse -= s.used;
            s = ifdintern::RingSlot{};
        }
    }
    isamPwExit(act, true);
    return MaxErrorClass == IFDKlasseOk;
}

// The name goes through the same conversion as in Init, so letter case from a to z does not
// matter. An unknown name gives null and pushes an error, so this is not a silent test for
// existence.
IFDriverPtr IFDFindDriverByName(const QString& name)
{
    auto& L = ifdintern::layer();
    bool act = false;
    IFDriverPtr r = nullptr;
    if (isamPwEntry(IFDFnFindDriverByName, true, act)) {
        const std::string want = UpperDriverName(name.toLatin1()).toStdString();
        for (IFDriverPtr d : L.drivers)
            if (d->DriverName == want) {
                r = d;
                break;
            }
        if (!r)
            ifdStack().PushError(nullptr, -1, IFDErrDriverNotRegistered, 0, 0, 1);
    }
    isamPwExit(act, true);
    return r;
}

// --- Files ---------------------------------------------------------------------

void IFbiDriver::biRebuild()
{
    // Keys are built from a full-size copy of each record, so that a short
    // variable record never lets the key builder read past its end.
    std::vector<char> scratch(BufferSize, 0);
    // The user callback sees one ReXFirst, then a ReXPerform for each progress call, and finally
    // ReXFinal, which also comes when the rebuild has failed.
    const QString name = QString::fromLatin1(DriverName.c_str());
    if (ProcReXUser)
        ProcReXUser(name, ReXFirst, 0, 0, 0, WorkBuffer, 0);
    BTSetRebuildProgress([&](int k, int32_t read, int32_t done, uint16_t len, const uint8_t* rec) {
        if (ProcReXUser)
            ProcReXUser(name, ReXPerform, uint16_t(k), read, done, rec, len);
        return true;
    });
    const BTKeyBuilder builder = [&](const uint8_t* rec, uint16_t len, int k, std::string& key) {
        // Cleared for each record, so no bytes of a longer predecessor get into the key. With a
        // BufferSize of 200 and a record of 60 bytes, bytes 60 to 199 are zero when BuildKey reads
        // them.
        std::fill(scratch.begin(), scratch.end(), 0);
        std::memcpy(scratch.data(), rec, std::min<size_t>(len, scratch.size()));
        key = BuildKey(scratch.data(), uint16_t(k));
        return true;
    };
    const std::vector<IsamKeyDescr> keys = keyTable();
    bool logWritten = false;
    if (VarRec)
        BTRebuildVFileBlock(FileName, DatSLen, int16_t(NrOfKeys), keys.data(), builder, logWritten);
    else
        BTRebuildFileBlock(FileName, DatSLen, int16_t(NrOfKeys), keys.data(), builder, logWritten);
    // Kept aside because the final user callback may itself use the engine and change the status.
    // It is restored at the end, since RebuildPrim judges the rebuild by it.
    const IsamStatus st = BTStatusRec();
    // The progress function refers to local variables of this method, so it must be taken out
    // before they go out of scope.
    BTSetRebuildProgress(nullptr);
    if (ProcReXUser)
        ProcReXUser(name, ReXFinal, 0, 0, 0, WorkBuffer, 0);
    BTRestoreStatus(st);
}

// Tests whether the driver can work with its file and pushes the first fault found, with subNr
// marking the calling place. Key descriptions count from 1, so the table needs NrOfKeys + 1
// entries. Init leaves them undefined, so a driver with keys cannot open before each key has been
// defined.
bool IFDriverLow::CheckIFDriver(int32_t subNr)
{
    int32_t e = 0;
    if (FileName.empty())
        e = IFDErrNoFileName;
    else if (!WorkBuffer)
        e = IFDErrNoWorkBuffer;
    else if (TempBuffer.empty())
        e = IFDErrNoTempBuffer;
    else if (SaveBuffer.empty())
        e = IFDErrNoSaveBuffer;
    else if (DatSLen <= 21)
        e = IFDErrRecLenTooSmall;
    else if (NrOfKeys > IFDMaxKeys)
        e = IFDErrTooManyKeys;
    else if (NrOfKeys > 0 && KeyDescr.size() < size_t(NrOfKeys) + 1)
        e = IFDErrNoKeyDescr;
    else
        for (int k = 1; k <= NrOfKeys && !e; ++k) {
            const auto& d = KeyDescr[size_t(k)];
            if (!d.Initialized)
                e = IFDErrKeyNotDefined;
            else if (d.KeyLen == 0)
                e = IFDErrKeyLenZero;
            else if (d.KeyLen > IFDMaxKeyLen)
                e = IFDErrKeyTooLong;
        }
    if (e)
        push(e, subNr);
    return e == 0;
}

// Gives 1 to 3: one always, one more with keys, and one more depending on the mode. Without Net, a
// driver with keys, Save on and ReadOnly off needs 3; with ReadOnly on it needs 2. OpenIFD stores
// the result in the slot for ringFree.
int IFDriverLow::handlesNeeded() const
{
    int h = 1;
    if (NrOfKeys > 0)
        ++h;
    if (Net ? !AllReadOnly : (Save && !ReadOnly))
        ++h;
    return h;
}

// Makes sure the file is open and its slot counts as the most recently used. When handles run
// short, it closes the files longest unused. Failure shows in MaxErrorClass, as there is no return
// value.
void IFDriverLow::OpenIFD()
{
    auto& L = ifdintern::layer();
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(192);
    auto* self = static_cast<IFDriverPtr>(this);
    const int vorhanden = ifdintern::ringFind(self);
    if (vorhanden >= 0 && FileBlockPtr) {
        isamRingMakeMRU(vorhanden);
        st.ResetSubFunction(altSub);
        return;
    }
    const int h = handlesNeeded();
    const int capacity = int(L.ringSlots.size());
    // The 1 keeps one handle spare. With a capacity of 20, 18 in use and 3 needed, excess is 18 +
    // 3 - 20 + 1 = 2, so at least 2 handles must come free. With 16 in use it is 0 and nothing is
    // closed.
    const int excess = L.inUse + h - capacity + 1;
    int take = -1;
    if (excess <= 0) {
        // Some slot must be empty here: open drivers use at least one handle each, and inUse is
        // below the capacity.
        for (int idx : L.order)
            if (!L.ringSlots[size_t(idx)].drv) {
                take = idx;
                break;
            }
    } else {
        // Candidates are collected first and closed only when their handles suffice, so a request
        // that cannot be met closes no file. Drivers for which haeltSperre holds are passed over,
        // because closing their files would end what they hold.
        std::vector<int> coll;
        int sum = 0;
        for (int idx : L.order) {
            const ifdintern::RingSlot& s = L.ringSlots[size_t(idx)];
            // The driver whose read started the reading of related records
            // keeps its file.
            if (!s.drv || ifdintern::haeltSperre(*s.drv) || s.drv == L.link.starter)
                continue;
            coll.push_back(idx);
            sum += s.used;
            if (sum >= excess)
                break;
        }
        if (sum < excess) {
            push(IFDErrNoHandleFree, 1);
            st.ResetSubFunction(altSub);
            return;
        }
        for (int idx : coll) {
            IFDriverPtr d = L.ringSlots[size_t(idx)].drv;
            d->CloseFilePrim();
            if (MaxErrorClass > IFDKlasseOk) {
                st.ResetSubFunction(altSub);
                return;
            }
        }
        // CloseFilePrim has emptied this slot through ringFree, so the new file can take it over.
        take = coll.front();
    }
    if (take < 0) {
        push(IFDErrNoHandleFree, 1);
        st.ResetSubFunction(altSub);
        return;
    }
    // The file is opened before the slot is filled. A failed open therefore leaves the ring and
    // inUse as they were after the closing.
    OpenFilePrim();
    if (MaxErrorClass == IFDKlasseOk && FileBlockPtr) {
        // A rebuild during the open closed every file; the slot is still free.
        if (L.ringSlots[size_t(take)].drv) {
            for (int idx : L.order)
                if (!L.ringSlots[size_t(idx)].drv) {
                    take = idx;
                    break;
                }
        }
        L.ringSlots[size_t(take)] = ifdintern::RingSlot{self, uint16_t(h)};
        L.inUse += h;
        isamRingMakeMRU(take);
    }
    st.ResetSubFunction(altSub);
}

// Opens the file, repairing on the way: a round that rebuilds the index or creates the file goes
// on to the next, which tries the open again. Three rounds are the limit, so a repair that does
// not help cannot loop for ever. An error pushed by a repair ends the loop through its condition.
void IFDriverLow::OpenFilePrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(189);
    for (int runde = 0; runde < 3 && MaxErrorClass == IFDKlasseOk; ++runde) {
        if (!CheckIFDriver(0))
            break;
        mitRetries([&] { BTOpenFileBlock(FileBlockPtr, FileName, ReadOnly, MitMem, Net, Save, AllReadOnly); }, true);
        int32_t code = BTStatusOK() ? 0 : BTStatusCode();
        if (code == 0) {
            // The block must be laid out as the driver expects.
            int32_t abweichung = 0;
            // DID[0] describes the data records and DID[k] the key k, matching the driver's own
            // count from 1. A key differs when its length or its permission for duplicates is not
            // the same.
            if (FileBlockPtr->DID.empty() || FileBlockPtr->DID[0].SlotLen != DatSLen)
                abweichung = IFDErrRecLenDiffers;
            else if (FileBlockPtr->NrOfKeys != NrOfKeys)
                abweichung = IFDErrKeysDifferFromFile;
            else
                for (int k = 1; k <= NrOfKeys; ++k) {
                    const auto& d = FileBlockPtr->DID[size_t(k)];
                    if (d.KeyLen != KeyDescr[size_t(k)].KeyLen
                        || (d.DupKeys != 0) != KeyDescr[size_t(k)].AllowDupKey)
                        abweichung = IFDErrKeysDifferFromFile;
                }
            if (abweichung) {
                // The open itself succeeded, so the block has to be closed before the mismatch is
                // treated like an error code; a rebuild must not find it open.
                BTCloseFileBlock(FileBlockPtr);
                if (!BTStatusOK()) {
                    pushStatus(6);
                    push(IFDErrCloseAfterMismatch, 6);
                }
                FileBlockPtr = nullptr;
                code = abweichung;
            }
        }
        if (code == 0)
            break;
        // A different record length ends the open without a question, because rebuilding the index
        // cannot change the layout of the data.
        if (code == IFDErrRecLenDiffers) {
            push(IFDErrRecLenDiffers, 6);
            break;
        }
        // A lock error is passed on with its own code and without a question to the user, since
        // neither rebuilding nor creating would remove the lock.
        if (IsamErrorClass(code) == IFDKlasseSperre) {
            push(code, 1);
            break;
        }
        const QString name = QString::fromLatin1(DriverName.c_str());
        // Differing keys are handled like a defective index, because a rebuild writes the index
        // anew from the driver's key table.
        if (code == BTIndexMustBeRebuilt || code == BTKeyHeaderNoWholeLength || code == IFDErrKeysDifferFromFile) {
            if (ReadOnly) {
                push(IFDErrIndexDefectReadOnly, 2);
                break;
            }
            if (FuncYesNoRequest && FuncYesNoRequest(name, IUIndexDefect)) {
                RebuildPrim();
                continue;
            }
            push(code, 3, 0, 0, 4);
            break;
        }
        if (code == BTFileNotFound) {
            // Without CreateOnFail a missing file is an error straight away; with it, the user
            // function still has to agree.
            if (!CreateOnFail) {
                push(IFDErrFileMissing, 4);
                break;
            }
            if (FuncYesNoRequest && FuncYesNoRequest(name, IUFileNotExist)) {
                CreateFilePrim();
                continue;
            }
            push(IFDErrCreateDeclined, 5);
            break;
        }
        push(code, 6);
        break;
    }
    st.ResetSubFunction(altSub);
}

// Creates the files but does not open them; OpenFilePrim does that in its next round. It does not
// check the driver itself, so both callers run CheckIFDriver first.
void IFDriverLow::CreateFilePrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(187);
    CloseFilePrim();
    if (MaxErrorClass == IFDKlasseOk) {
        const auto keys = keyTable();
        BTCreateFileBlock(FileName, DatSLen, int16_t(NrOfKeys), keys.data());
        if (!BTStatusOK())
            pushStatus(1);
    }
    st.ResetSubFunction(altSub);
}

// Closes the files of all drivers in the ring before rebuilding, not just its own, and starts
// nothing if one of the closes fails. The other drivers stay registered and are opened again at
// their next use.
void IFDriverLow::RebuildPrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(188);
    if (CheckIFDriver(1)) {
        // CloseFilePrim blanks the slot in place and does not resize the vector, so the loop stays
        // valid while slots are emptied.
        for (auto& s : ifdintern::layer().ringSlots)
            if (s.drv) {
                s.drv->CloseFilePrim();
                if (MaxErrorClass > IFDKlasseOk)
                    break;
            }
        if (MaxErrorClass == IFDKlasseOk) {
            biRebuild();
            if (!BTStatusOK())
                pushStatus(2);
        }
    }
    st.ResetSubFunction(altSub);
}

// Can be called with no file open; it then just clears the slot and the active key.
void IFDriverLow::CloseFilePrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(190);
    if (FileBlockPtr) {
        BTCloseFileBlock(FileBlockPtr);
        if (!BTStatusOK()) {
            pushStatus(1);
            // After BTCloseFailed the error is reported but the block is let go. After any other
            // error the block and its slot are kept, so the close can be tried again and inUse
            // still counts the handles.
            if (BTStatusCode() != BTCloseFailed) {
                st.ResetSubFunction(altSub);
                return;
            }
        }
        FileBlockPtr = nullptr;
    }
    ifdintern::ringFree(static_cast<IFDriverPtr>(this));
    ActiveKeyNr = 0;
    st.ResetSubFunction(altSub);
}

// --- Registration and the operation frame ------------------------------------------

IFDriver::~IFDriver()
{
    // A driver that was never registered or is already destroyed has no valid signature and needs
    // no work here. freeAll clears the signature, so the second test shows whether Destroy got
    // that far.
    if (Signature == IFDSignatur) {
        try {
            Destroy();
        } catch (...) {
            // A destructor cannot report; the error stays on the stack.
        }
        if (Signature == IFDSignatur) {
            // Still registered (the close failed): unregister anyway, the
            // object is going.
            auto& d = ifdintern::layer().drivers;
            d.erase(std::remove(d.begin(), d.end(), static_cast<IFDriverPtr>(this)), d.end());
            // No relation may go on naming a driver that is gone.
            for (IFDriverPtr x : d)
                x->RelationList.erase(std::remove_if(x->RelationList.begin(), x->RelationList.end(),
                                                     [&](const RelationDescr& r) { return r.RelationDPtr == this; }),
                                      x->RelationList.end());
            ifdintern::ringFree(this);
            freeAll();
        }
    }
}

// Looks the pointer up in the list before reading the signature. The order matters: a pointer to a
// deleted driver is compared but not followed.
bool IFDriver::IstGueltig(IFDriverPtr d)
{
    if (!d)
        return false;
    const auto& l = ifdintern::layer().drivers;
    return std::find(l.begin(), l.end(), d) != l.end() && d->Signature == IFDSignatur;
}

// Runs the checks an operation needs before it touches data. Whatever the result, the caller must
// go on to frameExit with the same fs, which releases the flag and raises a pushed error.
bool IFDriver::frameEntry(uint16_t code, FrameState& fs)
{
    auto& L = ifdintern::layer();
    DebugStack& st = ifdStack();
    st.SetSubFunction(0);
    st.SetActiveFunction(code);
    st.InitErrorEnv();
    st.SetInitialDriver(this);
    if (IFDGetTraceSwitch())
        st.CallTrace(InitF, this);
    ExternLock = ExternReadLock = false;
    if (L.functionActive) {
        st.PushError(this, -1, IFDErrReentered, 0, 0, 1);
        return false;
    }
    L.functionActive = true;
    fs.setActive = true;
    // The top four bits of the function code set how much is checked, each level including the
    // lower ones: from 1 a registered driver, from 2 a running engine and an open file, from 3 the
    // lock state in a network, from 4 fresh link results. A code of 0x3005 has level 3. Init needs
    // level 0, as the signature is not yet set then.
    const int level = code >> 12;
    if (level >= 1 && (Signature != IFDSignatur || !IFDAdresse)) {
        st.PushError(this, -1, IFDErrDriverInvalid, 0, 0, std::min(level, 4) + 1);
        return false;
    }
    if (level >= 2 && !L.started) {
        st.PushError(this, -1, IFDErrNotStarted, 0, 0, 1);
        return false;
    }
    if (level >= 2 && MaxErrorClass == IFDKlasseOk)
        OpenIFD();
    if (level >= 3 && MaxErrorClass == IFDKlasseOk && Net && FileBlockPtr) {
        ExternLock = biFileBlockIsLocked(true);
        ExternReadLock = biFileBlockIsReadLocked(true);
    }
    if (level >= 4 && MaxErrorClass == IFDKlasseOk) {
        // Cleared in all drivers, not just this one, because reading relations can reach any of
        // them and old results would mix with new ones.
        for (IFDriverPtr d : L.drivers)
            d->LastLinkOp = LinkUnDef;
        L.link.worst = LinkUnDef;
    }
    return MaxErrorClass == IFDKlasseOk;
}

// Ends the frame and, when linkReq asks for it, reads the related records while functionActive is
// still set.
void IFDriver::frameExit(const FrameState& fs, bool linkReq)
{
    auto& L = ifdintern::layer();
    DebugStack& st = ifdStack();
    // After a successful Destroy the signature is gone, and the lock flags are then left alone.
    if (Signature == IFDSignatur)
        ExternLock = ExternReadLock = false;
    if (fs.setActive && linkReq && L.link.autoLink && MaxErrorClass == IFDKlasseOk && !RelationList.empty()) {
        // Marks this driver so that OpenIFD does not close its file while the related drivers open
        // theirs.
        L.link.starter = this;
        LiesRelationen(false, 0);
        L.link.starter = nullptr;
    }
    if (IFDGetTraceSwitch())
        st.CallTrace(ExitF, this);
    if (fs.setActive) {
        st.ResetInitialDriver();
        st.SetActiveFunction(0);
        L.functionActive = false;
    }
    // Has to come last because it can leave by an exception; by then the flag is free and the next
    // operation can start.
    ifdintern::wirfBeiFehler(getDriverName());
}

// Deletes the work buffer only if Init allocated it; one passed in stays with the caller. A second
// call does no harm, since the pointer and the ownership flag are reset.
void IFDriver::freeAll()
{
    if (WorkBufferAllocated)
        delete[] WorkBuffer;
    WorkBuffer = nullptr;
    WorkBufferAllocated = false;
    TempBuffer.clear();
    SaveBuffer.clear();
    KeyDescr.clear();
    RelationList.clear();
    Signature = 0;
}

bool IFDriver::Init(IFDriverPtr aIFDAdresse, const QString& IDDriverName, const QString& IDFileName, bool IDSave,
                    bool IDNet, bool IDVarRec, bool IDCreateOnFail, uint16_t IDDatSLen, uint16_t IDNrOfKeys,
                    char* IDWorkBuffer, uint16_t IDBufferSize, FuncBuildKey IDProcKeyBuild, uint16_t IDRetries)
{
    IFDAdresse = aIFDAdresse ? aIFDAdresse : this;
    ifdAnzahl = 0;
    // Cut to 40 bytes like the registered form, so the check for a name already taken compares
    // what will really be stored.
    const QByteArray name = IDDriverName.toLatin1().left(40);
    FrameState fs;
    if (!frameEntry(IFDFnInit, fs)) {
        frameExit(fs);
        return false;
    }
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(197);
    auto& L = ifdintern::layer();
    const QByteArray upper = UpperDriverName(name);
    bool ok = true;
    auto fehler = [&](int32_t code, int32_t sub) {
        push(code, sub);
        ok = false;
    };
    // The first rule broken decides the error, and nothing has been allocated or registered by
    // then. A fixed record must fill the buffer exactly, for example 200 and 200; for variable
    // records DatSLen must stay below it, for example 100 with a buffer of 2000.
    if (!L.started)
        fehler(IFDErrNotStarted, 1);
    else if (name.isEmpty())
        fehler(IFDErrEmptyName, 2);
    else if (std::any_of(L.drivers.begin(), L.drivers.end(),
                         [&](IFDriverPtr d) { return d->DriverName == upper.toStdString(); }))
        fehler(IFDErrNameTaken, 2);
    else if (IDFileName.isEmpty())
        fehler(IFDErrNoFileName, 2);
    else if (IDDatSLen < 21)
        fehler(IFDErrRecLenTooSmall, 2);
    else if (IDNrOfKeys > IFDMaxKeys)
        fehler(IFDErrTooManyKeys, 2);
    else if (IDNrOfKeys > 0 && !IDProcKeyBuild)
        fehler(IFDErrNoKeyBuilder, 2);
    else if (IDVarRec && IDDatSLen >= IDBufferSize)
        fehler(IFDErrVarLenNotBelowBuffer, 2);
    else if (!IDVarRec && IDDatSLen != IDBufferSize)
        fehler(IFDErrFixLenDiffers, 2);
    if (ok) {
        try {
            if (!IDWorkBuffer) {
                WorkBuffer = new char[IDBufferSize]();
                WorkBufferAllocated = true;
            } else {
                WorkBuffer = IDWorkBuffer;
                WorkBufferAllocated = false;
            }
            SaveBuffer.assign(IDBufferSize, 0);
            TempBuffer.assign(IDBufferSize, 0);
            // One entry more than there are keys, because keys count from 1 and entry 0 stays
            // unused.
            KeyDescr.assign(size_t(IDNrOfKeys) + 1, KeyDescriptorDef{});
        } catch (const std::bad_alloc&) {
            freeAll();
            fehler(IFDErrNoMemBuffer, 3);
        }
    }
    if (ok && IDVarRec && !BTSetVRecBufferSize(IDDatSLen)) {
        freeAll();
        fehler(IFDErrNoMemVRecBuffer, 7);
    }
    if (ok) {
        // Registration waits until all memory is there, so a failed Init leaves no half-built
        // driver in the list.
        L.drivers.push_back(this);
        Signature = IFDSignatur;
        FileBlockPtr = nullptr;
        FileName = QFile::encodeName(IDFileName).toStdString();
        ActiveKeyNr = 0;
        LastUserKey.clear();
        LastKeyRef = 0;
        DriverName = upper.toStdString();
        Save = IDSave;
        Net = IDNet;
        ReadOnly = AllReadOnly = false;
        VarRec = IDVarRec;
        CreateOnFail = IDCreateOnFail;
        BufferSize = IDBufferSize;
        DatSLen = IDDatSLen;
        NrOfKeys = IDNrOfKeys;
        WorkRefNr = TempRefNr = SaveRefNr = -1;
        WriteWorkLen = 0;
        ReadWorkLen = 65520;
        WorkLen = TempLen = SaveLen = IDVarRec ? 0 : IDBufferSize;
        UserBuildKey = std::move(IDProcKeyBuild);
        FuncYesNoRequest = L.defaultYesNo ? L.defaultYesNo : FuncUserYesNo(DefaultYesNoRequest);
        ActBuffersOnDataChange = true;
        FlushAfterWrite = false;
        Retries = IDRetries;
        ProcReXUser = nullptr;
        CheckRelations = CheckDepExOnDelete = false;
        SecondaryLinkBuffer = nullptr;
        SecondaryLinkLen = 0;
        RelationList.clear();
        ProcCompBuffers = nullptr;
        LastLinkOp = LinkUnDef;
        MitMem = false;
    }
    st.ResetSubFunction(altSub);
    frameExit(fs);
    return ok;
}

bool IFDriver::InitEMS(IFDriverPtr aIFDAdresse, const QString& IDDriverName, const QString& IDFileName, bool IDSave,
                       bool IDNet, bool IDVarRec, bool IDCreateOnFail, uint16_t IDDatSLen, uint16_t IDNrOfKeys,
                       char* IDWorkBuffer, uint16_t IDBufferSize, FuncBuildKey IDProcKeyBuild, uint16_t IDRetries)
{
    QString name = IDFileName;
    // Names with a drive, a share or a leading slash stand as they are;
    // others are relative to the working folder.
    if (!name.contains(QLatin1Char(':')) && !name.startsWith(QLatin1String("\\\\"))
        && !name.startsWith(QLatin1Char('/')))
        name = isamPathPrefix() + name;
    const int p = name.indexOf(QLatin1String(".DAT"), 0, Qt::CaseInsensitive);
    // Must run before isamRecoverEmptyDat, which looks for upper-case extensions. Both work on the
    // files directly, before Init, so they take effect even if Init then refuses the driver.
    isamNormalisiereNamen(p >= 0 ? name.left(p) : name);
    isamRecoverEmptyDat(name);
    return Init(aIFDAdresse, IDDriverName, name, IDSave, IDNet, IDVarRec, IDCreateOnFail, IDDatSLen, IDNrOfKeys,
                IDWorkBuffer, IDBufferSize, std::move(IDProcKeyBuild), IDRetries);
}

// Closes the file, unregisters the driver and frees its memory. If the close fails or another
// driver still has this one as master, the driver stays registered with its signature intact; in
// the second case its file is already closed.
void IFDriver::Destroy()
{
    FrameState fs;
    if (frameEntry(IFDFnDestroy, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(198);
        CloseFilePrim();
        auto& L = ifdintern::layer();
        // A master of another driver stays until that relation is removed.
        if (MaxErrorClass == IFDKlasseOk
            && std::any_of(L.drivers.begin(), L.drivers.end(), [&](IFDriverPtr d) {
                   return d != this && d->findeRelation(this) != nullptr;
               }))
            push(IFDErrMasterInUse, 1);
        if (MaxErrorClass == IFDKlasseOk) {
            L.drivers.erase(std::remove(L.drivers.begin(), L.drivers.end(), static_cast<IFDriverPtr>(this)),
                            L.drivers.end());
            // The buffer for variable records is shared, so it is set again to the largest DatSLen
            // still registered, or released if no such driver remains. When drivers with 300 and
            // 120 are left, it becomes 300.
            uint16_t groesste = 0;
            for (IFDriverPtr d : L.drivers)
                if (d->VarRec)
                    groesste = std::max(groesste, d->DatSLen);
            const bool war = VarRec;
            freeAll();
            if (war) {
                if (groesste)
                    BTSetVRecBufferSize(groesste);
                else
                    BTReleaseVRecBuffer();
            }
            FileName.clear();
        }
        st.ResetSubFunction(altSub);
    }
    frameExit(fs);
}

// The function is used by biRebuild, which works without one too. Init clears it, so it has to be
// set after Init.
void IFDriver::IFDSetReXUserProc(ReXUserProc p) { setzeImRahmen(IFDFnSetReXUserProc, ProcReXUser, std::move(p)); }

void IFDriver::IFDNoReXUserProc() { setzeImRahmen(IFDFnNoReXUserProc, ProcReXUser, nullptr); }

// Has no body of its own: OpenIFD, called by frameEntry, does the opening, and frameExit reports a
// failure.
void IFDriver::IFDOpenFile()
{
    FrameState fs;
    frameEntry(IFDFnOpenFile, fs);
    frameExit(fs);
}

void IFDriver::IFDCloseFile()
{
    FrameState fs;
    if (frameEntry(IFDFnCloseFile, fs))
        CloseFilePrim();
    frameExit(fs);
}

void IFDriver::IFDCreateFile()
{
    FrameState fs;
    if (frameEntry(IFDFnCreateFile, fs) && CheckIFDriver(1))
        CreateFilePrim();
    frameExit(fs);
}

// Refused for a read-only driver, as the rebuild writes the index. It closes the files of the
// other drivers in the ring as well.
void IFDriver::IFDRebuildIndex()
{
    FrameState fs;
    if (frameEntry(IFDFnRebuildIndex, fs)) {
        if (ReadOnly)
            push(IFDErrRebuildReadOnly, 1);
        else
            RebuildPrim();
    }
    frameExit(fs);
}

// Deletes the files only after a close without error, since the engine must no longer hold them.
// The driver stays registered, and its next open goes through the handling of a missing file in
// OpenFilePrim.
void IFDriver::IFDDeleteFile()
{
    FrameState fs;
    if (frameEntry(IFDFnDeleteFile, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(203);
        if (CheckIFDriver(1)) {
            CloseFilePrim();
            if (MaxErrorClass == IFDKlasseOk) {
                BTDeleteFileBlock(FileName);
                if (!BTStatusOK())
                    pushStatus(2);
            }
        }
        st.ResetSubFunction(altSub);
    }
    frameExit(fs);
}

} // namespace melvok
