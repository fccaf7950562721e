// The record driver's keys: building a record's keys, the key table the
// engine takes, changing one key of a record and taking changes back, auto
// values (declared fields filled on add, and values on request), and the
// key-only operations.
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/recordfile/driver/ifdriver_p.h"

#include "core/text/keystr.h"
#include "storage/recordfile/engine/btree_p.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace melvok {

// Cuts the callback's result to the driver's key length. Without a callback the key is empty, so
// code that takes bytes off its end must cope with a short key.
IFDKeyStr IFbiDriver::BuildKey(const char* rec, uint16_t keyNr)
{
    if (!UserBuildKey)
        return IFDKeyStr();
    const QByteArray k = UserBuildKey(rec, keyNr);
    return ifdintern::cut50(k.toStdString());
}

int IFbiDriver::biSearchKey(uint16_t keyNr, int32_t& ref, IFDKeyStr& key)
{
    if (!FileBlockPtr)
        return IFDKlasseFatal;
    mitRetries([&] { BTSearchKey(FileBlockPtr, keyNr, key, ref); }, false);
    return BTErrorClass();
}

int IFbiDriver::biNextKey(uint16_t keyNr, int32_t& ref, IFDKeyStr& key)
{
    if (!FileBlockPtr)
        return IFDKlasseFatal;
    mitRetries([&] { BTNextKey(FileBlockPtr, keyNr, ref, key); }, false);
    return BTErrorClass();
}

// KeyDescr counts from 1 and the engine's table from 0, so key 1 goes into element 0.
std::vector<IsamKeyDescr> IFbiDriver::keyTable() const
{
    std::vector<IsamKeyDescr> keys(NrOfKeys);
    for (int k = 1; k <= NrOfKeys; ++k) {
        keys[size_t(k - 1)].KeyLen = KeyDescr[size_t(k)].KeyLen;
        keys[size_t(k - 1)].AllowDupKey = KeyDescr[size_t(k)].AllowDupKey;
    }
    return keys;
}

// --- Auto values ---------------------------------------------------------------------

bool IFDriverLow::FeldImWorkBuffer(const void* f) const
{
    const char* c = static_cast<const char*>(f);
    // Four bytes must fit from f on: with a BufferSize of 100 the last offset accepted is 96.
    // Without a work buffer no field passes.
    return WorkBuffer && c >= WorkBuffer && c + 4 <= WorkBuffer + BufferSize;
}

// Tests by trial whether the field supplies the key's last five bytes, which KeyToLongInt must
// turn back into the number written. f has to have passed FeldImWorkBuffer, because the trial
// writes four bytes at its offset.
bool IFDriverLow::FeldIstSchluesselEnde(const void* f, uint16_t k)
{
    // Tried on the work buffer as the auto-value check does, then put back.
    const std::vector<char> vorher(WorkBuffer, WorkBuffer + BufferSize);
    char* feld = WorkBuffer + (static_cast<const char*>(f) - WorkBuffer);
    auto endeLiest = [&](int32_t v) {
        // With ones everywhere else, a key that ends in some other four-byte integer yields
        // 0x01010101 there, which is neither of the two trial numbers.
        std::memset(WorkBuffer, 1, BufferSize);
        std::memcpy(feld, &v, 4);
        const IFDKeyStr key = BuildKey(WorkBuffer, k);
        return key.size() >= 5 && KeyToLongInt(QByteArray(key.data() + key.size() - 5, 5)) == v;
    };
    // Two numbers are needed: a key with a constant ending could match one of them by chance, but
    // not both.
    const bool ok = endeLiest(0) && endeLiest(INT32_MAX);
    std::memcpy(WorkBuffer, vorher.data(), BufferSize);
    return ok;
}

// Puts the next number for key k into the auto field. The fields that form the front of the key
// must be filled before, since they choose the number series, and d.AutoKey must be set. Without a
// result the field keeps its content.
bool IFDriverLow::NextAutoValue(uint16_t k)
{
    KeyDescriptorDef& d = KeyDescr[k];
    const IFDKeyStr voll = BuildKey(WorkBuffer, k);
    // Taking off the five number bytes leaves the prefix: a 12-byte key gives one of 7 bytes,
    // whatever number the field holds now. A key shorter than five bytes gives an empty prefix.
    const IFDKeyStr prefix = voll.size() >= 5 ? voll.substr(0, voll.size() - 5) : IFDKeyStr();
    const std::optional<int32_t> v = AutoValuePrim(k, prefix, d.Initial, d.Increment);
    if (v)
        std::memcpy(d.AutoKey, &*v, sizeof(int32_t)); // a field of a packed record: written byte-wise
    return v.has_value();
}

// Finds the highest key that starts with prefix and adds increment to the number behind it. It
// only reads the index and reserves nothing, so two calls without a key added in between return
// the same number. An empty result means that an error was pushed.
std::optional<int32_t> IFDriverLow::AutoValuePrim(uint16_t k, const IFDKeyStr& prefix, int32_t initial,
                                                  int32_t increment)
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(160);
    IFDKeyStr such = prefix;
    // Filled up with 0xFF and paired with the highest reference, the search key sorts behind the
    // prefix's numbered keys; direction -1 then steps back to the last of them.
    such.resize(IFDMaxKeyLen, char(0xFF));
    int32_t ref = INT32_MAX;
    mitRetries([&] { BTFindKeyAndRef(FileBlockPtr, k, such, ref, -1); }, false);
    const int cls = BTErrorClass();
    std::optional<int32_t> r;
    if (cls >= IFDKlasseSperre) {
        pushStatus(1, k, ref);
    } else if (cls == IFDKlasseNichtGefunden || such.compare(0, prefix.size(), prefix) != 0 || such.size() < prefix.size()) {
        r = initial;
    } else {
        const IFDKeyStr rest = such.substr(prefix.size());
        const int32_t v = rest.size() == 5 ? KeyToLongInt(QByteArray(rest.data(), 5)) : 0;
        // The sum is formed in 64 bits, so 2147483647 plus 1 is reported as an overflow and does
        // not wrap. A remainder that is not five bytes long gets the same error. Otherwise initial
        // is the lower bound: with initial 100 and increment 1, a last number of 7 gives 100 and
        // one of 100 gives 101.
        if (rest.size() != 5 || int64_t(v) + increment > INT32_MAX)
            push(IFDErrAutoValueOverflow, 2, k, ref);
        else
            r = std::max(v + increment, initial);
    }
    // Finding no key is a normal outcome here, so its status must not reach the caller.
    BTRestoreStatus(IsamStatus{});
    st.ResetSubFunction(altSub);
    return r;
}

// Moves ref from key alt to key neu. The new key is added before the old one is deleted, so the
// old entry is still there if the add is refused. Errors are pushed here.
bool IFDriverLow::ChangeOneKey(uint16_t k, const IFDKeyStr& alt, const IFDKeyStr& neu, int32_t ref)
{
    if (alt == neu)
        return true;
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(150);
    bool ok = true;
    st.SetSubFunction(216);
    mitRetries([&] { BTAddKey(FileBlockPtr, k, neu, ref); }, false);
    if (!BTStatusOK()) {
        pushStatus(1, k, ref);
        ok = false;
    } else {
        st.SetSubFunction(215);
        mitRetries([&] { BTDeleteKey(FileBlockPtr, k, alt, ref); }, false);
        if (!BTStatusOK()) {
            // An old key that is already gone counts as success and is just noted in
            // PosErrorDelKey.
            if (BTStatusCode() == BTDeleteKeyNotFound) {
                ifdStack().PosErrorDelKey = true;
            } else {
                pushStatus(1, k, ref);
                ok = false;
            }
        }
    }
    st.ResetSubFunction(altSub);
    return ok;
}

// Takes back the first count key changes of a record by changing keys from the work buffer's form
// to the save buffer's. It finds them by comparing both records from key 1 up, so the changes must
// have been made in that order and both buffers must be as they were then. If keys 1, 3 and 4
// differ and count is 2, keys 1 and 3 go back and 4 is left alone.
void IFDriverLow::UndoKeyChanges(int count)
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(168);
    int erledigt = 0;
    for (uint16_t k = 1; k <= NrOfKeys && erledigt < count; ++k) {
        const IFDKeyStr w = BuildKey(WorkBuffer, k);
        const IFDKeyStr s = BuildKey(SaveBuffer.data(), k);
        if (w == s)
            continue;
        if (!ChangeOneKey(k, w, s, WorkRefNr)) {
            push(IFDErrUndoKeyChangeFailed, 1, k, WorkRefNr);
            st.ResetSubFunction(altSub);
            return;
        }
        ++erledigt;
    }
    if (erledigt < count)
        push(IFDErrUndoCountShort, 2);
    st.ResetSubFunction(altSub);
}

void IFDriver::IFDDefineKey(uint16_t PKeyNr, uint8_t PKeyLen, bool PAllowDupKey)
{
    FrameState fs;
    if (frameEntry(IFDFnDefineKey, fs)) {
        if (PKeyNr == 0 || PKeyNr > NrOfKeys)
            push(IFDErrKeyNrRange, 1, PKeyNr);
        else if (PKeyLen > IFDMaxKeyLen)
            push(IFDErrKeyTooLong, 1, PKeyNr);
        else if (PKeyLen == 0)
            push(IFDErrKeyLenZero, 1, PKeyNr);
        else {
            KeyDescriptorDef& d = KeyDescr[PKeyNr];
            // A new definition starts from an empty descriptor, so the auto field, its values and
            // the key name have to be set again afterwards.
            d = KeyDescriptorDef{};
            d.Initialized = true;
            d.KeyLen = PKeyLen;
            d.AllowDupKey = PAllowDupKey;
        }
    }
    frameExit(fs);
}

// Ties a field of the work buffer to a defined key. The range test comes before KeyDescr is
// indexed, and the position test before the trial, which writes to the field.
void IFDriver::IFDSetAutoKey(uint16_t AutoKeyNr, void* AutoKey)
{
    FrameState fs;
    if (frameEntry(IFDFnSetAutoKey, fs)) {
        if (AutoKeyNr == 0 || AutoKeyNr > NrOfKeys || !KeyDescr[AutoKeyNr].Initialized) {
            push(IFDErrAutoKeyUndefined, 1, AutoKeyNr);
        } else if (!FeldImWorkBuffer(AutoKey)) {
            push(IFDErrFieldOutsideWork, 2, AutoKeyNr);
        } else {
            // The field must make the key's last five bytes; the trial
            // leaves the save buffer's record in the work buffer.
            const bool ok = FeldIstSchluesselEnde(AutoKey, AutoKeyNr);
            std::memcpy(WorkBuffer, SaveBuffer.data(), BufferSize);
            if (!ok)
                push(IFDErrAutoFieldNotAtEnd, 3, AutoKeyNr);
            else
                KeyDescr[AutoKeyNr].AutoKey = AutoKey;
        }
    }
    frameExit(fs);
}

// Needs IFDSetAutoKey first. Both numbers must be positive: AutoValuePrim checks its sum against
// the upper limit alone.
void IFDriver::IFDSetAutoValues(uint16_t AutoKeyNr, int32_t InitValue, int32_t IncValue)
{
    FrameState fs;
    if (frameEntry(IFDFnSetAutoValues, fs)) {
        if (AutoKeyNr == 0 || AutoKeyNr > NrOfKeys || !KeyDescr[AutoKeyNr].Initialized)
            push(IFDErrKeyNrRange, 1, AutoKeyNr);
        else if (!KeyDescr[AutoKeyNr].AutoKey)
            push(IFDErrNoAutoField, 1, AutoKeyNr);
        else if (InitValue <= 0)
            push(IFDErrInitialValue, 1, AutoKeyNr);
        else if (IncValue <= 0)
            push(IFDErrIncrement, 1, AutoKeyNr);
        else {
            KeyDescr[AutoKeyNr].Initial = InitValue;
            KeyDescr[AutoKeyNr].Increment = IncValue;
        }
    }
    frameExit(fs);
}

// Needs no declared auto field and writes nothing to the record. If the highest number behind
// MainLink is 41, IncValue 1 gives 42, provided InitValue is not higher.
std::optional<int32_t> IFDriver::IFDCreateAutoKey(uint16_t KeyNr, const IFDKeyStr& MainLink, int32_t InitValue,
                                                  int32_t IncValue)
{
    FrameState fs;
    std::optional<int32_t> r;
    if (frameEntry(IFDFnCreateAutoKey, fs)) {
        if (KeyNr == 0 || KeyNr > NrOfKeys)
            push(IFDErrKeyNrRange, 1, KeyNr);
        else if (InitValue <= 0)
            push(IFDErrInitialValue, 1, KeyNr);
        else if (IncValue <= 0)
            push(IFDErrIncrement, 1, KeyNr);
        else
            r = AutoValuePrim(KeyNr, ifdintern::cut50(MainLink), InitValue, IncValue);
    }
    frameExit(fs);
    return r;
}

// --- Key operations ------------------------------------------------------------------

bool IFDriverLow::SchluesselNrOk(uint16_t keyNr)
{
    if (keyNr != 0 && keyNr <= NrOfKeys)
        return true;
    push(IFDErrKeyNrRange, 1, keyNr);
    return false;
}

IFDKeyStr IFDriver::IFDBuildKeyWithNumber(uint16_t KeyNr)
{
    FrameState fs;
    IFDKeyStr r;
    if (frameEntry(IFDFnBuildKeyWithNumber, fs)) {
        if (SchluesselNrOk(KeyNr))
            r = BuildKey(WorkBuffer, KeyNr);
    }
    frameExit(fs);
    return r;
}

// Common course of the key-only operations: frame, sub function, key number check, then the engine
// call. op may run several times because of the retries, so it has to stand repeating. No block
// lock is taken here.
void IFDriver::KeyOnly(uint16_t code, uint16_t sub, uint16_t KeyNr, const std::function<void(IsamFileBlockPtr)>& op)
{
    FrameState fs;
    if (frameEntry(code, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(sub);
        if (SchluesselNrOk(KeyNr))
            mitRetriesOderFehler([&] { op(FileBlockPtr); }, 1, KeyNr);
        st.ResetSubFunction(altSub);
    }
    frameExit(fs);
}

void IFDriver::IFDClearKey(uint16_t KeyNr)
{
    KeyOnly(IFDFnClearKey, 151, KeyNr, [&](IsamFileBlockPtr fb) { BTClearKey(fb, KeyNr); });
}

void IFDriver::IFDNextKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    KeyOnly(IFDFnNextKey, 152, KeyNr, [&](IsamFileBlockPtr fb) { BTNextKey(fb, KeyNr, UserDatRef, UserKey); });
}

void IFDriver::IFDPrevKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    KeyOnly(IFDFnPrevKey, 153, KeyNr, [&](IsamFileBlockPtr fb) { BTPrevKey(fb, KeyNr, UserDatRef, UserKey); });
}

void IFDriver::IFDSearchKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    UserKey = ifdintern::cut50(UserKey);
    KeyOnly(IFDFnSearchKey, 154, KeyNr, [&](IsamFileBlockPtr fb) { BTSearchKey(fb, KeyNr, UserKey, UserDatRef); });
}

void IFDriver::IFDFindKey(uint16_t KeyNr, int32_t& UserDatRef, const IFDKeyStr& UserKey)
{
    const IFDKeyStr k = ifdintern::cut50(UserKey);
    KeyOnly(IFDFnFindKey, 155, KeyNr, [&](IsamFileBlockPtr fb) { BTFindKey(fb, KeyNr, k, UserDatRef); });
}

void IFDriver::IFDFindKeyandRef(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey, int NotFoundSearchDirection)
{
    UserKey = ifdintern::cut50(UserKey);
    KeyOnly(IFDFnFindKeyandRef, 156, KeyNr,
            [&](IsamFileBlockPtr fb) { BTFindKeyAndRef(fb, KeyNr, UserKey, UserDatRef, NotFoundSearchDirection); });
}

bool IFDriver::IFDKeyExists(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    bool r = false;
    const IFDKeyStr k = ifdintern::cut50(UserKey);
    KeyOnly(IFDFnKeyExists, 180, KeyNr, [&](IsamFileBlockPtr fb) { r = BTKeyExists(fb, KeyNr, k, UserDatRef); });
    return r;
}

// Returns -1 on failure, since 0 is a valid count. The engine is called once, without retries.
int32_t IFDriver::IFDUsedKeys(uint16_t KeyNr)
{
    FrameState fs;
    int32_t r = -1;
    if (frameEntry(IFDFnUsedKeys, fs)) {
        const uint16_t altSub = ifdStack().SetSubFunction(219);
        if (SchluesselNrOk(KeyNr)) {
            r = BTUsedKeys(FileBlockPtr, KeyNr);
            if (!BTStatusOK()) {
                pushStatus(1, KeyNr);
                r = -1;
            }
        }
        ifdStack().ResetSubFunction(altSub);
    }
    frameExit(fs);
    return r;
}

} // namespace melvok
