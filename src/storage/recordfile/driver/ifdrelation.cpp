// Relations between record drivers: a dependent record holds, in a 32-bit
// field, the auto value of its master record. The driver can read the
// master with every read of the dependent, refuse a dependent whose master
// does not exist, and refuse to delete a master that still has dependents.
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/recordfile/driver/ifdriver_p.h"

#include "core/text/keystr.h"
#include "storage/recordfile/engine/btree_p.h"

#include <algorithm>
#include <cstring>

namespace melvok {

namespace {

// A null address reads as 0, the value that stands for "no master" throughout the relation code.
int32_t ifdrFeld(const int32_t* f)
{
    int32_t v = 0;
    if (f)
        std::memcpy(&v, f, sizeof v); // the field sits in a packed record
    return v;
}

// Has to yield the same bytes as the master's own key builder does for that number.
// IFDSetRelationDriver therefore refuses a master key that is not five bytes long.
IFDKeyStr ifdrNummernKey(int32_t v) { return LongIntToKey(v).toStdString(); }

// Whether an automatic relation path leads from von to ziel.
bool ifdrErreicht(IFDriverPtr von, IFDriverPtr ziel, std::vector<IFDriverPtr>& besucht)
{
    if (von == ziel)
        return true;
    // Without the list of visited drivers, a ring that does not contain ziel would recurse without
    // end. It also spares a second walk when two paths meet at the same master.
    if (std::find(besucht.begin(), besucht.end(), von) != besucht.end())
        return false;
    besucht.push_back(von);
    for (const RelationDescr& r : von->RelationList)
        if (r.AutomaticLink && IFDriver::IstGueltig(r.RelationDPtr) && ifdrErreicht(r.RelationDPtr, ziel, besucht))
            return true;
    return false;
}

} // namespace

// --- Primitive steps ------------------------------------------------------------

const RelationDescr* IFDriverLow::findeRelation(IFDriverPtr master) const
{
    // At most one entry can match, because IFDSetRelationDriver refuses a second relation to the
    // same master. Master and secondary field share that one entry.
    for (const RelationDescr& r : RelationList)
        if (r.RelationDPtr == master)
            return &r;
    return nullptr;
}

// The result points into RelationList, so do not hold it across adding or removing a relation.
RelationDescr* IFDriverLow::findeRelation(IFDriverPtr master)
{
    for (RelationDescr& r : RelationList)
        if (r.RelationDPtr == master)
            return &r;
    return nullptr;
}

bool IFDriverLow::AutoZyklus() const
{
    // A cycle: some automatic relation of this driver leads back to it.
    for (const RelationDescr& r : RelationList) {
        // Relations that are not automatic are skipped here and in ifdrErreicht, so a ring is
        // allowed as long as one of its links is not automatic. Invalid masters are skipped
        // because their RelationList must not be touched.
        if (!r.AutomaticLink || !IFDriver::IstGueltig(r.RelationDPtr))
            continue;
        std::vector<IFDriverPtr> besucht;
        // Suppose A leads to B and B to C, and C now gets a relation to A. Called on C, the search
        // starts at A, goes on to B and arrives at C, so the result is true.
        if (ifdrErreicht(r.RelationDPtr, IFDAdresse, besucht))
            return true;
    }
    return false;
}

// Looks up the master of each filled link field by key alone, without reading the master record.
// The result is true only if MaxErrorClass is 0 at the end, so an error class already set on entry
// also makes it false.
bool IFDriverLow::MasterKeyCheck()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(210);
    for (const RelationDescr& r : RelationList) {
        // The main and the secondary field are tested alike against the same master key. A field
        // that is not defined or holds 0 asks for no master and passes.
        for (const int32_t* feld : {r.DerivedKey, r.SecondaryLink}) {
            const int32_t v = ifdrFeld(feld);
            if (!feld || v == 0)
                continue;
            IFDriverPtr m = r.RelationDPtr;
            if (!IFDriver::IstGueltig(m)) {
                push(IFDErrDriverInvalid, 1);
                break;
            }
            m->OpenIFD();
            if (MaxErrorClass > IFDKlasseOk)
                break;
            // The engine's key test, without retries or questions.
            int32_t ref = 0;
            BTFindKey(m->FileBlockPtr, r.RelationAutoKeyNr, ifdrNummernKey(v), ref);
            // The class is taken at once, since the engine status is cleared below. A lock
            // conflict gets the code 12373, hexadecimal 3055, whose top digit 3 minus 2 gives
            // class 1. A locked master thus counts like a missing one, and only the code tells
            // them apart, as IFDUserErrorKind does with 7 and 6.
            const int cls = BTErrorClass();
            if (cls == IFDKlasseNichtGefunden)
                push(IFDErrMasterMissing, 1, r.RelationAutoKeyNr);
            else if (cls == IFDKlasseSperre)
                push(IFDErrMasterLocked, 1, r.RelationAutoKeyNr);
            else if (cls > IFDKlasseOk)
                pushStatus(1, r.RelationAutoKeyNr);
            // Clears the engine status so that a failed key test does not show up in a later
            // engine query. It must stay behind pushStatus, which still reads that status.
            BTRestoreStatus(IsamStatus{});
            if (MaxErrorClass > IFDKlasseOk)
                break;
        }
        // The breaks above leave only the loop over the two fields; this test ends the loop over
        // the relations too.
        if (MaxErrorClass > IFDKlasseOk)
            break;
    }
    st.ResetSubFunction(altSub);
    return MaxErrorClass == IFDKlasseOk;
}

// Searches the other drivers for a record that refers to the record in SaveBuffer, and returns the
// first driver that has one. Null means either no dependent or a failed search, so the caller must
// look at MaxErrorClass before deleting on the strength of it.
IFDriverPtr IFDriverLow::DependentPrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(196);
    IFDriverPtr gefunden = nullptr;
    auto* self = static_cast<IFDriverPtr>(this);
    for (IFDriverPtr d : ifdintern::treiberListe()) {
        const RelationDescr* r = d->findeRelation(self);
        if (!r)
            continue;
        // Without a key over the link field the dependents cannot be searched. The search ends
        // with an error instead of passing over this driver, since passing over it would look like
        // "no dependents".
        if (r->DerivedKeyNr == 0) {
            push(IFDErrNoDerivedKeyNr, 1);
            break;
        }
        const IFDKeyStr masterKey = BuildKey(SaveBuffer.data(), r->RelationAutoKeyNr);
        // Searches one key of the dependent for the master's number. The search gets a copy, as it
        // may put the key it found there, while masterKey is still needed for the comparison and
        // for the secondary key. Only the first masterKey.size() bytes are compared, so a longer
        // key that begins with the number counts too.
        auto hatKey = [&](uint16_t k) {
            IFDKeyStr key = masterKey;
            int32_t ref = 0;
            d->mitRetries([&] { BTSearchKey(d->FileBlockPtr, k, key, ref); }, false);
            const int cls = BTErrorClass();
            // Class 1 merely means that there is no such key and is not an error here; lock
            // conflicts and worse go on the stack.
            if (cls > IFDKlasseNichtGefunden)
                pushStatus(2, k);
            BTRestoreStatus(IsamStatus{});
            return cls == IFDKlasseOk && key.compare(0, masterKey.size(), masterKey) == 0;
        };
        d->OpenIFD();
        if (MaxErrorClass > IFDKlasseOk)
            break;
        bool da = hatKey(r->DerivedKeyNr);
        // The secondary key is tried only if the main key found nothing and no error came up. A
        // secondary field without a key number is an error for the same reason as above.
        if (!da && MaxErrorClass == IFDKlasseOk && r->SecondaryLink) {
            if (r->SecDerivedKeyNr == 0) {
                push(IFDErrNoSecDerivedKeyNr, 1);
                break;
            }
            da = hatKey(r->SecDerivedKeyNr);
        }
        if (MaxErrorClass > IFDKlasseOk)
            break;
        if (da) {
            gefunden = d;
            break;
        }
    }
    st.ResetSubFunction(altSub);
    return gefunden;
}

// Reads the master of one link field and condenses the outcome into a LastLinkResult. With
// sekundaer false the master record becomes the master's current one; with true it is only copied
// into this driver's link buffer.
LastLinkResult IFDriverLow::LiesMaster(const RelationDescr& r, bool sekundaer)
{
    IFDriverPtr m = r.RelationDPtr;
    const int32_t v = ifdrFeld(sekundaer ? r.SecondaryLink : r.DerivedKey);
    // A field of 0 needs no master, so the master's file is not even opened.
    if (v == 0)
        return LinkNotReq;
    if (!IFDriver::IstGueltig(m))
        return sekundaer ? LinkSecondaryHardError : LinkHardError;
    m->OpenIFD();
    if (MaxErrorClass > IFDKlasseSperre)
        return sekundaer ? LinkSecondaryHardError : LinkHardError;
    // A positive result is an error class, and the master is then not read. ResetLockStatus
    // further down runs only if the result was exactly 0, so it undoes only what this call set up.
    const int rl = m->ReadLockFileBlockAndCheck();
    LastLinkResult erg = LinkOk;
    if (rl > 0) {
        erg = rl == IFDKlasseSperre ? (sekundaer ? LinkSecondaryLockError : LinkLockError)
                                    : (sekundaer ? LinkSecondaryHardError : LinkHardError);
    } else {
        IFDKeyStr key = ifdrNummernKey(v);
        int32_t ref = 0;
        m->mitRetries([&] { BTFindKey(m->FileBlockPtr, r.RelationAutoKeyNr, key, ref); }, false);
        const int cls = BTErrorClass();
        if (cls == IFDKlasseOk) {
            if (!sekundaer) {
                // GetRecAndSetKeyInfo reports failure through MaxErrorClass, not through the
                // engine class tested before: 1 becomes LinkFailed, 2 LinkLockError, anything else
                // LinkHardError.
                if (!m->GetRecAndSetKeyInfo(r.RelationAutoKeyNr, ref, key))
                    erg = MaxErrorClass == IFDKlasseNichtGefunden ? LinkFailed
                          : MaxErrorClass == IFDKlasseSperre      ? LinkLockError
                                                                  : LinkHardError;
            } else {
                // Into the secondary link buffer; the master's current record stays.
                m->biGetRec(ref);
                // The record passes through the master's TempBuffer, whose old content is lost. It
                // is copied only if its first four bytes are zero; otherwise, with no engine
                // error, the outcome is LinkSecondaryFailed.
                if (BTStatusOK() && std::memcmp(m->TempBuffer.data(), "\0\0\0\0", 4) == 0) {
                    const size_t platz = SecondaryLinkBuffer && SecondaryLinkLen ? SecondaryLinkLen : BufferSize;
                    // The copy is cut to the space at the target: a link buffer of 100 bytes gets
                    // the first 100 bytes of a fixed record of 300. With a shorter record, the
                    // bytes behind it keep their old content.
                    const size_t n = std::min<size_t>(platz, m->VarRec ? m->TempLen : m->DatSLen);
                    std::memcpy(SecondaryLinkBuffer ? SecondaryLinkBuffer : TempBuffer.data(), m->TempBuffer.data(),
                                n);
                } else {
                    erg = BTErrorClass() == IFDKlasseSperre ? LinkSecondaryLockError
                          : BTErrorClass() > IFDKlasseSperre ? LinkSecondaryHardError
                                                             : LinkSecondaryFailed;
                }
            }
        } else if (cls == IFDKlasseNichtGefunden) {
            erg = sekundaer ? LinkSecondaryFailed : LinkFailed;
            // Pushed through m, so the entry carries the master's address and not that of the
            // dependent.
            m->push(IFDErrMasterMissing, 1, r.RelationAutoKeyNr);
        } else {
            erg = cls == IFDKlasseSperre ? (sekundaer ? LinkSecondaryLockError : LinkLockError)
                                         : (sekundaer ? LinkSecondaryHardError : LinkHardError);
            m->pushStatus(1, r.RelationAutoKeyNr);
        }
        // Must follow the last use of BTErrorClass and pushStatus, both of which need the status
        // of the search.
        BTRestoreStatus(IsamStatus{});
        if (rl == 0)
            m->ResetLockStatus(false, false);
    }
    return erg;
}

// Reads the masters of the current record and, through them, their own masters. With alle set, the
// relations of this driver that are not automatic are read as well; the recursion passes false, so
// further up only automatic ones are followed.
void IFDriverLow::LiesRelationen(bool alle, int tiefe)
{
    // One state is shared by the whole recursion. Its worst result is only ever raised here, never
    // reset.
    auto& z = ifdintern::linkZustand();
    // Each master once per path; automatic relations cannot form a cycle.
    if (tiefe > int(ifdintern::treiberListe().size()))
        return;
    for (const RelationDescr& r : RelationList) {
        if (!alle && !r.AutomaticLink)
            continue;
        // Results are compared by size, here and below, so the order of the LastLinkResult values
        // matters. Once a result reaches LinkSecondaryHardError, the loops at every depth stop
        // before their next relation.
        if (z.worst >= LinkSecondaryHardError)
            break;
        const int32_t vorher = MaxErrorClass;
        LastLinkResult erg = LiesMaster(r, false);
        // The secondary field is read only if the main one went well or was empty. Its result
        // replaces the first only when it is worse, so an empty secondary field does not hide a
        // master that was read.
        if (r.SecondaryLink && erg <= LinkNotReq) {
            const LastLinkResult zwei = LiesMaster(r, true);
            if (zwei > erg && zwei != LinkNotReq)
                erg = zwei;
        }
        // A missing or locked master does not fail the read of the dependent.
        if (MaxErrorClass <= IFDKlasseSperre)
            MaxErrorClass = vorher;
        if (IFDriver::IstGueltig(r.RelationDPtr)) {
            r.RelationDPtr->LastLinkOp = erg;
            if (erg > z.worst)
                z.worst = erg;
            // The master's link fields are worth following only if its record was really read.
            // Since erg covers both fields, a failed secondary read also stops the descent.
            if (erg == LinkOk)
                r.RelationDPtr->LiesRelationen(false, tiefe + 1);
        }
    }
}

// --- Operations ---------------------------------------------------------------------

void IFDriver::IFDSetRelationDriver(IFDriverPtr RelationDPtr, uint16_t RelationAutoKeyNr, int32_t& DerivedKey,
                                    uint16_t DerivedKeyNr, bool AutomaticLink)
{
    // Goes through void* to pick the other overload, which does the work.
    IFDSetRelationDriver(RelationDPtr, RelationAutoKeyNr, static_cast<void*>(&DerivedKey), DerivedKeyNr, AutomaticLink);
}

void IFDriver::IFDSetRelationDriver(IFDriverPtr RelationDPtr, uint16_t RelationAutoKeyNr, void* DerivedKeyFeld,
                                    uint16_t DerivedKeyNr, bool AutomaticLink)
{
    // The field may sit at any address in a packed record: it is kept and
    // compared as an address and read and written by memcpy only.
    int32_t* const DerivedKey = static_cast<int32_t*>(DerivedKeyFeld);
    FrameState fs;
    // This pattern holds for the operations below: the work is done only if frameEntry agrees, but
    // frameExit runs in either case. An early return between the two would skip it.
    if (frameEntry(IFDFnSetRelationDriver, fs)) {
        // The order of the tests matters: the validity of m comes first because the later ones
        // read its fields. A master key that allows duplicates is refused because a number must
        // lead to one record. DerivedKeyNr 0 is accepted unless the master checks for dependents
        // on deletion, since DependentPrim needs that key.
        IFDriverPtr m = RelationDPtr;
        if (!IstGueltig(m))
            push(IFDErrDriverInvalid, 1);
        else if (m == this)
            push(IFDErrRelationToSelf, 2);
        else if (findeRelation(m))
            push(IFDErrRelationTwice, 3);
        else if (RelationAutoKeyNr == 0 || RelationAutoKeyNr > m->NrOfKeys
                 || !m->KeyDescr[RelationAutoKeyNr].Initialized)
            push(IFDErrMasterKeyUndefined, 4, RelationAutoKeyNr);
        else if (m->KeyDescr[RelationAutoKeyNr].AllowDupKey)
            push(IFDErrMasterKeyDup, 5, RelationAutoKeyNr);
        else if (m->CheckDepExOnDelete && DerivedKeyNr == 0)
            push(IFDErrMasterNeedsDerivedKey, 6);
        else if (std::any_of(RelationList.begin(), RelationList.end(),
                             [&](const RelationDescr& r) { return r.DerivedKey == DerivedKey; }))
            push(IFDErrDerivedFieldTaken, 8);
        else if (DerivedKeyNr != 0
                 && std::any_of(RelationList.begin(), RelationList.end(),
                                [&](const RelationDescr& r) { return r.DerivedKeyNr == DerivedKeyNr; }))
            push(IFDErrDerivedKeyNrTaken, 9, DerivedKeyNr);
        else if (!FeldImWorkBuffer(DerivedKey))
            push(IFDErrFieldOutsideWork, 11);
        else if (DerivedKeyNr != 0
                 && (DerivedKeyNr > NrOfKeys || !KeyDescr[DerivedKeyNr].Initialized
                     || !FeldIstSchluesselEnde(DerivedKey, DerivedKeyNr)))
            push(IFDErrDerivedNotAtEnd, 10, DerivedKeyNr);
        else {
            // The master is looked up by the five-byte number key of the
            // field's value, so its relation key must be exactly that.
            const IFDKeyStr probe = m->BuildKey(m->WorkBuffer, RelationAutoKeyNr);
            // The key is built from whatever the master's work buffer holds just now, so only its
            // length is tested and not its value.
            if (probe.size() != 5) {
                push(IFDErrDerivedFieldTest, 12, RelationAutoKeyNr);
            } else {
                try {
                    RelationDescr r;
                    r.RelationDPtr = m;
                    r.RelationAutoKeyNr = RelationAutoKeyNr;
                    r.DerivedKey = DerivedKey;
                    r.DerivedKeyNr = DerivedKeyNr;
                    r.AutomaticLink = AutomaticLink;
                    RelationList.push_back(r);
                    // AutoZyklus works on RelationList, so the new relation must be in the list
                    // before the test and is taken out again if it closes a ring. A relation that
                    // is not automatic needs no test here; IFDSetRelationDriverLinkOption makes it
                    // up when the link is switched on.
                    if (AutomaticLink && AutoZyklus()) {
                        RelationList.pop_back();
                        push(IFDErrRelationCycle, 13);
                    }
                } catch (const std::bad_alloc&) {
                    push(IFDErrNoMemRelation, 7);
                }
            }
        }
    }
    frameExit(fs);
}

void IFDriver::IFDRemoveRelationDriver(IFDriverPtr RelationDPtr)
{
    FrameState fs;
    if (frameEntry(IFDFnRemoveRelationDriver, fs)) {
        // The master's address is only compared and never followed, so a relation to a driver that
        // is no longer valid can still be removed.
        const auto it = std::find_if(RelationList.begin(), RelationList.end(),
                                     [&](const RelationDescr& r) { return r.RelationDPtr == RelationDPtr; });
        if (it == RelationList.end())
            push(IFDErrNoRelation, 1);
        else
            RelationList.erase(it);
    }
    frameExit(fs);
}

IFDriverPtr IFDriver::IFDGetNextRelationDriver(IFDriverPtr RelationDPtr)
{
    FrameState fs;
    IFDriverPtr r = nullptr;
    if (frameEntry(IFDFnGetNextRelationDriver, fs)) {
        // Null starts the walk, and each result is passed in to get the next. Null comes back
        // after the last relation but also on an error, which only the error stack tells apart.
        // Removing the relation just returned breaks the walk, because its successor can then no
        // longer be found.
        if (!RelationDPtr) {
            r = RelationList.empty() ? nullptr : RelationList.front().RelationDPtr;
        } else {
            const auto it = std::find_if(RelationList.begin(), RelationList.end(),
                                         [&](const RelationDescr& x) { return x.RelationDPtr == RelationDPtr; });
            if (it == RelationList.end())
                push(IFDErrNoRelation, 1);
            else if (it + 1 != RelationList.end())
                r = (it + 1)->RelationDPtr;
        }
    }
    frameExit(fs);
    return r;
}

IFDriverPtr IFDriver::IFDGetNextDependentDriver(IFDriverPtr DependentDPtr)
{
    FrameState fs;
    IFDriverPtr r = nullptr;
    if (frameEntry(IFDFnGetNextDependentDriver, fs)) {
        const auto& l = ifdintern::treiberListe();
        auto it = l.begin();
        // Walks in the order of the driver list. Unlike IFDGetNextRelationDriver, an address that
        // is not in the list ends the walk with null and without an error.
        if (DependentDPtr) {
            it = std::find(l.begin(), l.end(), DependentDPtr);
            if (it != l.end())
                ++it;
        }
        for (; it != l.end(); ++it)
            if ((*it)->findeRelation(this)) {
                r = *it;
                break;
            }
    }
    frameExit(fs);
    return r;
}

void IFDriver::IFDGetRelationDescrRec(IFDriverPtr RelationDPtr, RelationDescRec& R)
{
    FrameState fs;
    if (frameEntry(IFDFnGetRelationDescrRec, fs)) {
        // R gets a copy, so changing it does not change the relation; its field addresses still
        // point into the dependent's record. On an error R keeps its old content.
        if (const RelationDescr* r = findeRelation(RelationDPtr))
            R = *r;
        else
            push(IFDErrNoRelation, 1);
    }
    frameExit(fs);
}

bool IFDriver::IFDIsRelated(IFDriverPtr RelationDPtr)
{
    FrameState fs;
    bool r = false;
    if (frameEntry(IFDFnIsRelated, fs)) {
        // Directly or through the masters' own relations.
        std::vector<IFDriverPtr> besucht{this};
        // Drivers still to be looked at. Each enters at most once because besucht is filled at the
        // same moment, so rings end too. All relations count here, automatic or not.
        std::vector<IFDriverPtr> offen{this};
        while (!offen.empty() && !r) {
            IFDriverPtr d = offen.back();
            offen.pop_back();
            for (const RelationDescr& x : d->RelationList) {
                // Compared before the validity test, so a direct relation to an invalid driver is
                // still found. With A leading to B and B to C, asking A for C first looks at A and
                // queues B, then finds C among B's relations.
                if (x.RelationDPtr == RelationDPtr) {
                    r = true;
                    break;
                }
                if (IstGueltig(x.RelationDPtr)
                    && std::find(besucht.begin(), besucht.end(), x.RelationDPtr) == besucht.end()) {
                    besucht.push_back(x.RelationDPtr);
                    offen.push_back(x.RelationDPtr);
                }
            }
        }
    }
    frameExit(fs);
    return r;
}

bool IFDriver::IFDIsRootDriver()
{
    FrameState fs;
    bool r = false;
    if (frameEntry(IFDFnIsRootDriver, fs)) {
        const auto& l = ifdintern::treiberListe();
        // True as soon as some driver has a relation to this one. Whether this driver has masters
        // of its own plays no part.
        r = std::any_of(l.begin(), l.end(), [&](IFDriverPtr d) { return d->findeRelation(this) != nullptr; });
    }
    frameExit(fs);
    return r;
}

void IFDriver::IFDCutAutoRelation(IFDriverPtr RelationDPtr)
{
    FrameState fs;
    if (frameEntry(IFDFnCutAutoRelation, fs)) {
        // The first relation towards the master, here or among the masters'.
        std::vector<IFDriverPtr> besucht{this};
        std::vector<IFDriverPtr> offen{this};
        RelationDescr* gefunden = nullptr;
        while (!offen.empty() && !gefunden) {
            // Taken from the front, unlike in IFDIsRelated, so nearer drivers come first and the
            // relation found lies on a shortest path.
            IFDriverPtr d = offen.front();
            offen.erase(offen.begin());
            if ((gefunden = d->findeRelation(RelationDPtr)))
                break;
            for (const RelationDescr& x : d->RelationList)
                if (IstGueltig(x.RelationDPtr)
                    && std::find(besucht.begin(), besucht.end(), x.RelationDPtr) == besucht.end()) {
                    besucht.push_back(x.RelationDPtr);
                    offen.push_back(x.RelationDPtr);
                }
        }
        // The entry may belong to another driver on the way, and then that driver's automatic
        // reading changes for every use of it. Only this one relation is switched off; a second
        // path to the same master stays.
        if (gefunden)
            gefunden->AutomaticLink = false;
        else
            push(IFDErrNoRelation, 1);
    }
    frameExit(fs);
}

uint16_t IFDriver::IFDGetRelationKeyNr(IFDriverPtr RelationDPtr)
{
    FrameState fs;
    uint16_t r = 0;
    if (frameEntry(IFDFnGetRelationKeyNr, fs)) {
        // Returns the master's key number. A result of 0 means that the relation was not found or
        // the frame refused.
        if (const RelationDescr* x = findeRelation(RelationDPtr))
            r = x->RelationAutoKeyNr;
        else
            push(IFDErrNoRelation, 1);
    }
    frameExit(fs);
    return r;
}

uint16_t IFDriver::IFDGetDerivedKeyNr(IFDriverPtr RelationDPtr)
{
    FrameState fs;
    uint16_t r = 0;
    if (frameEntry(IFDFnGetDerivedKeyNr, fs)) {
        // Here 0 is also a regular value, for a relation set up without a derived key, so only the
        // error stack shows whether the relation exists.
        if (const RelationDescr* x = findeRelation(RelationDPtr))
            r = x->DerivedKeyNr;
        else
            push(IFDErrNoRelation, 1);
    }
    frameExit(fs);
    return r;
}

void IFDriver::IFDGetDerivedKeyAndNr(IFDriverPtr RelationDPtr, IFDKeyStr& Key, uint16_t& DerivedKeyNr)
{
    FrameState fs;
    // Cleared before the frame is entered, so on every failure the caller gets an empty key and
    // number 0 and no leftovers.
    Key.clear();
    DerivedKeyNr = 0;
    if (frameEntry(IFDFnGetDerivedKeyAndNr, fs)) {
        const RelationDescr* x = findeRelation(RelationDPtr);
        if (!x)
            push(IFDErrNoRelation, 1);
        else if (!IstGueltig(x->RelationDPtr))
            push(IFDErrDriverInvalid, 1);
        else if (x->RelationAutoKeyNr == 0)
            push(IFDErrRelationNoAutoKey, 1);
        else if (x->RelationAutoKeyNr > x->RelationDPtr->NrOfKeys)
            push(IFDErrRelationNoAutoKey2, 2);
        else if (x->DerivedKeyNr == 0)
            push(IFDErrDependentNoDerivedKey, 3);
        else {
            // Built from the record now in the master's work buffer. With the key number, it lets
            // the caller search this driver for the dependents of that record.
            Key = x->RelationDPtr->BuildKey(x->RelationDPtr->WorkBuffer, x->RelationAutoKeyNr);
            DerivedKeyNr = x->DerivedKeyNr;
        }
    }
    frameExit(fs);
}

void IFDriver::IFDSetSecondaryRelation(IFDriverPtr RelationDPtr, int32_t& ISecondaryLink, uint16_t ISecDerivedKeyNr)
{
    // Passes the address on as void*, so the other overload is chosen.
    IFDSetSecondaryRelation(RelationDPtr, static_cast<void*>(&ISecondaryLink), ISecDerivedKeyNr);
}

void IFDriver::IFDSetSecondaryRelation(IFDriverPtr RelationDPtr, void* ISecondaryLinkFeld, uint16_t ISecDerivedKeyNr)
{
    int32_t* const ISecondaryLink = static_cast<int32_t*>(ISecondaryLinkFeld);
    FrameState fs;
    if (frameEntry(IFDFnSetSecondaryRelation, fs)) {
        // The secondary field extends an existing relation, so the relation must be set first. The
        // field must differ from the main one, or both would always name the same record.
        RelationDescr* x = findeRelation(RelationDPtr);
        if (!x)
            push(IFDErrNoRelation, 1);
        else if (!FeldImWorkBuffer(ISecondaryLink) || ISecondaryLink == x->DerivedKey)
            push(IFDErrFieldOutsideWork, 2);
        else if (ISecDerivedKeyNr != 0
                 && (ISecDerivedKeyNr > NrOfKeys || !KeyDescr[ISecDerivedKeyNr].Initialized
                     || !FeldIstSchluesselEnde(ISecondaryLink, ISecDerivedKeyNr)))
            push(IFDErrDerivedNotAtEnd, 3, ISecDerivedKeyNr);
        else {
            // Replaces an earlier secondary field without a message. No ring test is needed, as
            // the master stays the same.
            x->SecondaryLink = ISecondaryLink;
            x->SecDerivedKeyNr = ISecDerivedKeyNr;
        }
    }
    frameExit(fs);
}

char* IFDriver::IFDGetSecondaryLinkBuffer()
{
    FrameState fs;
    char* r = nullptr;
    // Falls back to TempBuffer just as LiesMaster does when it stores the record. In that case the
    // content lasts only until TempBuffer is used again.
    if (frameEntry(IFDFnGetSecondaryLinkBuffer, fs))
        r = SecondaryLinkBuffer ? SecondaryLinkBuffer : TempBuffer.data();
    frameExit(fs);
    return r;
}

void IFDriver::IFDSetSecondaryLinkBuffer(char* Buffer, uint16_t Len)
{
    FrameState fs;
    if (frameEntry(IFDFnSetSecondaryLinkBuffer, fs)) {
        // Only the address is kept: the buffer stays the caller's and must live until it is
        // replaced or reset. A null buffer has the same effect as IFDResetSecondaryLinkBuffer.
        SecondaryLinkBuffer = Buffer;
        SecondaryLinkLen = Buffer ? Len : 0;
    }
    frameExit(fs);
}

void IFDriver::IFDResetSecondaryLinkBuffer()
{
    FrameState fs;
    if (frameEntry(IFDFnResetSecondaryLinkBuffer, fs)) {
        // Lets go of the caller's buffer without freeing it; call this before the buffer goes
        // away.
        SecondaryLinkBuffer = nullptr;
        SecondaryLinkLen = 0;
    }
    frameExit(fs);
}

uint16_t IFDriver::IFDGetSecondaryLinkLen()
{
    FrameState fs;
    uint16_t r = 0;
    // Matches IFDGetSecondaryLinkBuffer: without a buffer of the caller's, the length is that of
    // the internal one.
    if (frameEntry(IFDFnGetSecondaryLinkLen, fs))
        r = SecondaryLinkBuffer ? SecondaryLinkLen : BufferSize;
    frameExit(fs);
    return r;
}

void IFDriver::IFDSetRelationDriverLinkOption(IFDriverPtr RelationDPtr, bool DoLink)
{
    FrameState fs;
    if (frameEntry(IFDFnSetRelationDriverLinkOption, fs)) {
        RelationDescr* x = findeRelation(RelationDPtr);
        if (!x) {
            push(IFDErrNoRelation, 1);
        } else {
            // The old value is kept because AutoZyklus sees the option only once it is set. If a
            // ring would arise, the option goes back to what it was; switching off needs no test.
            const bool vorher = x->AutomaticLink;
            x->AutomaticLink = DoLink;
            if (DoLink && AutoZyklus()) {
                x->AutomaticLink = vorher;
                push(IFDErrRelationCycle, 2);
            }
        }
    }
    frameExit(fs);
}

bool IFDriver::IFDGetRelationDriverLinkOption(IFDriverPtr RelationDPtr)
{
    FrameState fs;
    bool r = false;
    if (frameEntry(IFDFnGetRelationDriverLinkOption, fs)) {
        // False can also mean that there is no such relation, which then stands on the error
        // stack.
        if (const RelationDescr* x = findeRelation(RelationDPtr))
            r = x->AutomaticLink;
        else
            push(IFDErrNoRelation, 1);
    }
    frameExit(fs);
    return r;
}

void IFDriver::IFDSetLinkOptionByte(IFDriverPtr RelationDPtr, uint8_t B)
{
    FrameState fs;
    if (frameEntry(IFDFnSetLinkOptionByte, fs)) {
        // The byte is only stored for the caller; LiesMaster and LiesRelationen take no notice of
        // it.
        if (RelationDescr* x = findeRelation(RelationDPtr))
            x->LinkOptionByte = B;
        else
            push(IFDErrNoRelation, 1);
    }
    frameExit(fs);
}

uint8_t IFDriver::IFDGetLinkOptionByte(IFDriverPtr RelationDPtr)
{
    FrameState fs;
    uint8_t r = 0;
    if (frameEntry(IFDFnGetLinkOptionByte, fs)) {
        // A result of 0 may be the stored value or the sign of a missing relation.
        if (const RelationDescr* x = findeRelation(RelationDPtr))
            r = x->LinkOptionByte;
        else
            push(IFDErrNoRelation, 1);
    }
    frameExit(fs);
    return r;
}

bool IFDriver::IFDCheckLinkOk(IFDriverPtr RelationDPtr, bool UseSecond)
{
    FrameState fs;
    bool r = false;
    if (frameEntry(IFDFnCheckLinkOk, fs)) {
        const RelationDescr* x = findeRelation(RelationDPtr);
        if (!x) {
            push(IFDErrNoRelation, 1);
        } else if (!IstGueltig(x->RelationDPtr)) {
            push(IFDErrDriverInvalid, 1);
        } else if (UseSecond && !x->SecondaryLink) {
            push(IFDErrNoSecondaryLink, 2);
        } else {
            IFDriverPtr m = x->RelationDPtr;
            // The secondary master record lies in the secondary link buffer;
            // it is compared on a full-size copy so the key builder never
            // reads past a shorter buffer.
            std::vector<char> rec(m->BufferSize, 0);
            // Works on the records in memory and reads nothing from the file, so it tells whether
            // the master record held there fits the current link field.
            if (UseSecond) {
                const char* q = SecondaryLinkBuffer ? SecondaryLinkBuffer : TempBuffer.data();
                const size_t n = std::min<size_t>(SecondaryLinkBuffer ? SecondaryLinkLen : BufferSize, rec.size());
                std::memcpy(rec.data(), q, n);
            } else {
                std::memcpy(rec.data(), m->WorkBuffer, rec.size());
            }
            // A field of 0 gives false even though nothing is missing. For a field of 7, the key
            // built from the master record must equal the number key of 7.
            const int32_t v = ifdrFeld(UseSecond ? x->SecondaryLink : x->DerivedKey);
            r = v != 0 && m->BuildKey(rec.data(), x->RelationAutoKeyNr) == ifdrNummernKey(v);
        }
    }
    frameExit(fs);
    return r;
}

LastLinkResult IFDriver::IFDGetLastLinkOp()
{
    // LastLinkOp is written into the master when a dependent reads it, so this is asked of the
    // master and not of the dependent. It holds the result of the latest such read, whichever
    // dependent started it.
    return liesImRahmen<LastLinkResult>(IFDFnGetLastLinkOp, LastLinkOp, LinkHardError);
}

void IFDriver::IFDSetCheckRelations(bool f) { setzeImRahmen(IFDFnSetCheckRelations, CheckRelations, f); }

bool IFDriver::IFDGetCheckRelations() { return liesImRahmen<bool>(IFDFnGetCheckRelations, CheckRelations, false); }

void IFDriver::IFDSetCheckDepExOnDelete(bool f)
{
    FrameState fs;
    if (frameEntry(IFDFnSetCheckDepExOnDelete, fs)) {
        const auto& l = ifdintern::treiberListe();
        // The counterpart of the test in IFDSetRelationDriver: whichever comes first, relation or
        // option, a dependent without a derived key is refused. Switching the check off is not
        // restricted.
        if (f && std::any_of(l.begin(), l.end(), [&](IFDriverPtr d) {
                const RelationDescr* r = d->findeRelation(this);
                return r && r->DerivedKeyNr == 0;
            }))
            push(IFDErrDependentNoDerivedKey, 1);
        else
            CheckDepExOnDelete = f;
    }
    frameExit(fs);
}

bool IFDriver::IFDGetCheckDepExOnDelete()
{
    return liesImRahmen<bool>(IFDFnGetCheckDepExOnDelete, CheckDepExOnDelete, false);
}

void IFDriver::IFDGetRelations()
{
    FrameState fs;
    if (frameEntry(IFDFnGetRelations, fs)) {
        // The link fields have a meaning only with a current record in the work buffer.
        if (WorkRefNr <= 0) {
            push(IFDErrStepNoCurrent, 1);
        } else {
            auto& z = ifdintern::linkZustand();
            // The starter is set just for the length of the read and must be cleared again on the
            // way out.
            z.starter = this;
            // The value true includes the relations that are not automatic, but only those of this
            // driver itself.
            LiesRelationen(true, 0);
            z.starter = nullptr;
        }
    }
    // Read once here, whatever the automatic reading says.
    frameExit(fs);
}

void IFDriver::IFDGetRelationTo(IFDriverPtr RelationDPtr, bool UseSecond)
{
    FrameState fs;
    if (frameEntry(IFDFnGetRelationTo, fs)) {
        // Reads a single master whether its link is automatic or not, and does not go on to that
        // master's own relations.
        const RelationDescr* x = findeRelation(RelationDPtr);
        if (!x) {
            push(IFDErrNoRelation, 1);
        } else if (WorkRefNr <= 0) {
            push(IFDErrStepNoCurrent, 1);
        } else if (UseSecond && !x->SecondaryLink) {
            push(IFDErrNoSecondaryLink, 2);
        } else {
            auto& z = ifdintern::linkZustand();
            z.starter = this;
            // As in LiesRelationen, a missing or locked master leaves the class as it was; the
            // caller learns of it through the master's LastLinkOp.
            const int32_t vorher = MaxErrorClass;
            const LastLinkResult erg = LiesMaster(*x, UseSecond);
            if (MaxErrorClass <= IFDKlasseSperre)
                MaxErrorClass = vorher;
            z.starter = nullptr;
            if (IstGueltig(x->RelationDPtr))
                x->RelationDPtr->LastLinkOp = erg;
            // Raises the shared worst result but never lowers it, so a good read does not wipe out
            // an earlier failure.
            if (erg > z.worst)
                z.worst = erg;
        }
    }
    frameExit(fs);
}

IFDriverPtr IFDriver::IFDDependentExist()
{
    FrameState fs;
    IFDriverPtr r = nullptr;
    if (frameEntry(IFDFnDependentExist, fs)) {
        // Tests SaveRefNr and not WorkRefNr, because DependentPrim builds the master key from
        // SaveBuffer. Changes made in the work buffer since then do not affect the answer.
        if (SaveRefNr <= 0)
            push(IFDErrStepNoCurrent, 1);
        else
            r = DependentPrim();
    }
    frameExit(fs);
    return r;
}

} // namespace melvok
