/*
 * Wraps one IFDriver per table object and turns its calls into plain results. Most methods convert
 * key text to bytes, call the driver and then compare the global MaxErrorClass with IFDKlasseOk,
 * so nothing that touches the error stack may come between call and comparison. False covers "not
 * found" as well as a lock conflict; severe failures can leave as EDBError. A register of weak
 * pointers leads from a bare driver pointer back to its table object.
 */
#include "storage/recordfile/driver/isamtabelle.h"

#include "core/text/keystr.h"

#include <vector>

namespace melvok {

namespace {
// Weak pointers, so being registered does not keep a table alive.
std::vector<std::weak_ptr<TIsamTreiber>>& isamTabRegister()
{
    static std::vector<std::weak_ptr<TIsamTreiber>> r;
    return r;
}

// The text is cut to IFDMaxKeyLen characters before it is converted, so longer search texts match
// by their beginning only.
IFDKeyStr isamTabKey(const QString& s) { return KeyTextToBytes(s.left(IFDMaxKeyLen)).toStdString(); }
QString isamTabText(const IFDKeyStr& k) { return KeyBytesToText(QByteArray::fromStdString(k)); }

// A key walk of the driver from the key text ks and reference ref, both
// updated from what the walk found.
template <class F>
bool isamTabSchluesselSchritt(qint64& ref, QString& ks, F schritt)
{
    IFDKeyStr key = isamTabKey(ks);
    int32_t r = int32_t(ref);
    schritt(r, key);
    // Written back even when the step failed, so callers must check the result before using ref
    // and ks.
    ref = r;
    ks = isamTabText(key);
    return MaxErrorClass == IFDKlasseOk;
}

} // namespace

TIsamTreiber::TIsamTreiber() : m_drv(std::make_unique<IFDriver>()) {}

TIsamTreiber::~TIsamTreiber() = default;

void TIsamTreiber::anmelden(const std::shared_ptr<TIsamTreiber>& t)
{
    auto& r = isamTabRegister();
    // Expired entries are removed only here; zuDriver merely skips them.
    std::erase_if(r, [](const std::weak_ptr<TIsamTreiber>& w) { return w.expired(); });
    r.push_back(t);
}

// Compares addresses without dereferencing d. The returned shared pointer keeps the table and its
// driver alive while the caller holds it; null means no registered table owns d.
std::shared_ptr<TIsamTreiber> TIsamTreiber::zuDriver(IFDriverPtr d)
{
    for (const auto& w : isamTabRegister())
        if (auto t = w.lock(); t && t->m_drv.get() == d)
            return t;
    return nullptr;
}

// The limit type is ignored here and in Letzte.
bool TIsamTreiber::Erste(int index, enumDBLimitTyp)
{
    m_drv->IFDFirstRec(uint16_t(index));
    return MaxErrorClass == IFDKlasseOk;
}

bool TIsamTreiber::Letzte(int index, enumDBLimitTyp)
{
    m_drv->IFDLastRec(uint16_t(index));
    return MaxErrorClass == IFDKlasseOk;
}

bool TIsamTreiber::Finde(int index, const QString& was)
{
    m_drv->IFDFindRec(uint16_t(index), isamTabKey(was));
    return MaxErrorClass == IFDKlasseOk;
}

bool TIsamTreiber::Search(int index, const QString& was, bool)
{
    m_drv->IFDSearchRec(uint16_t(index), isamTabKey(was));
    return MaxErrorClass == IFDKlasseOk;
}

bool TIsamTreiber::Naechste(int index)
{
    m_drv->IFDNextRec(uint16_t(index));
    return MaxErrorClass == IFDKlasseOk;
}

bool TIsamTreiber::Vorige(int index)
{
    m_drv->IFDPrevRec(uint16_t(index));
    return MaxErrorClass == IFDKlasseOk;
}

bool TIsamTreiber::Change(int worklen)
{
    // The length must be set before the write; with 0 or less the driver keeps the one it has. Add
    // follows the same rule.
    if (worklen > 0)
        m_drv->IFDSetWriteWorkLen(uint16_t(worklen));
    m_drv->IFDChangeRec();
    return MaxErrorClass == IFDKlasseOk;
}

bool TIsamTreiber::Add(int worklen)
{
    if (worklen > 0)
        m_drv->IFDSetWriteWorkLen(uint16_t(worklen));
    m_drv->IFDAddRec();
    return MaxErrorClass == IFDKlasseOk;
}

void TIsamTreiber::Clear() { m_drv->IFDClearWorkBuffer(); }

bool TIsamTreiber::Loesche(bool naechste, int)
{
    m_drv->IFDDeleteRec(naechste ? IPNextRec : IPNone);
    return MaxErrorClass == IFDKlasseOk;
}

// Hands out the driver's own buffer, not a copy, so writing through the pointer changes the work
// record directly.
char* TIsamTreiber::getPRec() { return m_drv->WorkBuffer; }

// Reports nothing itself; the outcome has to be read from MaxErrorClass.
void TIsamTreiber::LeereTabelle(bool) { m_drv->IFDDeleteFile(); }

int TIsamTreiber::Zaehle(int keynr)
{
    int n = 0;
    int32_t ref = 0;
    IFDKeyStr key;
    m_drv->IFDClearKey(uint16_t(keynr));
    while (MaxErrorClass == IFDKlasseOk) {
        m_drv->IFDNextKey(uint16_t(keynr), ref, key);
        // The step that runs off the end must not count: with three keys IFDNextKey is called four
        // times and n stays 3.
        if (MaxErrorClass == IFDKlasseOk)
            ++n;
    }
    return n;
}

int TIsamTreiber::UsedRecs() { return m_drv->IFDUsedRecs(); }

bool TIsamTreiber::FindByRef(qint64 ref)
{
    // References are 32 bits wide in the driver; larger values would be cut.
    m_drv->IFDGetRecByRefNr(int32_t(ref));
    return MaxErrorClass == IFDKlasseOk;
}

qint64 TIsamTreiber::GetWorkRefNr() { return m_drv->IFDGetWorkRefNr(); }

bool TIsamTreiber::NextKey(int keynr, qint64& ref, QString& ks)
{
    return isamTabSchluesselSchritt(ref, ks,
                                    [&](int32_t& r, IFDKeyStr& key) { m_drv->IFDNextKey(uint16_t(keynr), r, key); });
}

bool TIsamTreiber::PrevKey(int keynr, qint64& ref, QString& ks)
{
    return isamTabSchluesselSchritt(ref, ks,
                                    [&](int32_t& r, IFDKeyStr& key) { m_drv->IFDPrevKey(uint16_t(keynr), r, key); });
}

bool TIsamTreiber::FindKeyAndRef(int keynr, qint64& ref, QString& ks, bool nfsd)
{
    return isamTabSchluesselSchritt(ref, ks, [&](int32_t& r, IFDKeyStr& key) {
        m_drv->IFDFindKeyandRef(uint16_t(keynr), r, key, nfsd ? 1 : 0);
    });
}

int TIsamTreiber::UsedKeys(int keynr) { return m_drv->IFDUsedKeys(uint16_t(keynr)); }

QString TIsamTreiber::BuildKeyWithNumber(int keynr) { return isamTabText(m_drv->IFDBuildKeyWithNumber(uint16_t(keynr))); }

// Holds the read lock on the file block until EndCache releases it, so the two calls belong in
// pairs.
bool TIsamTreiber::StartCache()
{
    m_drv->IFDReadLockFileBlock();
    return MaxErrorClass == IFDKlasseOk;
}

bool TIsamTreiber::EndCache()
{
    m_drv->IFDUnLockFileBlock();
    return MaxErrorClass == IFDKlasseOk;
}

bool TIsamTreiber::getFlush() { return m_drv->IFDGetFlushAfterWrite_(); }

bool TIsamTreiber::setFlush(bool an)
{
    // The getter runs first, so MaxErrorClass already reflects it. True therefore means the
    // setting was really changed; false also covers a setting that was already as wanted.
    if (m_drv->IFDGetFlushAfterWrite_() == an || MaxErrorClass != IFDKlasseOk)
        return false;
    m_drv->IFDSetFlushAfterWrite_(an);
    return MaxErrorClass == IFDKlasseOk;
}

void TIsamTreiber::LockFileBlock() { m_drv->IFDLockFileBlock(); }

void TIsamTreiber::ReadLockFileBlock() { m_drv->IFDReadLockFileBlock(); }

void TIsamTreiber::UnLockFileBlock() { m_drv->IFDUnLockFileBlock(); }

// Counts the keys from lowkey to the end of the index under a file block lock. With keys A, B, C
// and lowkey B, the search finds B, one step finds C, the next fails, and the result is 2.
int TIsamTreiber::ZaehleKeys(int keynr, const QString& lowkey)
{
    // A lock the caller holds stays with the caller; only the lock taken
    // here is released here.
    const bool fremdeSperre = m_drv->biFileBlockIsLocked(true);
    if (!fremdeSperre) {
        m_drv->IFDLockFileBlock();
        // 0 here means the lock was not obtained; only MaxErrorClass tells this from an empty
        // range.
        if (MaxErrorClass != IFDKlasseOk)
            return 0;
    }
    int n = 0;
    try {
        int32_t ref = 0;
        IFDKeyStr key = isamTabKey(lowkey);
        m_drv->IFDSearchKey(uint16_t(keynr), ref, key);
        // No key at or after lowkey counts nothing: there is no key found.
        while (MaxErrorClass == IFDKlasseOk) {
            ++n;
            m_drv->IFDNextKey(uint16_t(keynr), ref, key);
        }
    } catch (const EDBError&) {
        // A severe failure leaves the block unlocked, too.
        if (!fremdeSperre) {
            // A second failure while unlocking is swallowed so that it cannot replace the one
            // being handled.
            try {
                m_drv->IFDUnLockFileBlock();
            } catch (const EDBError&) {
            }
        }
        // The inner handler has ended by now, so this passes on the failure of the walk.
        throw;
    }
    // The count stands whatever the release reports; a failed release
    // stays on the error stack.
    if (!fremdeSperre)
        m_drv->IFDUnLockFileBlock();
    return n;
}

// Searches from an empty key to reach the first one. Unlike NextKey, it leaves ref and ks
// untouched on failure.
bool TIsamTreiber::ErsteKey(int keynr, qint64& ref, QString& ks)
{
    int32_t r = 0;
    IFDKeyStr key;
    m_drv->IFDSearchKey(uint16_t(keynr), r, key);
    if (MaxErrorClass != IFDKlasseOk)
        return false; // an empty key, or a failure (on the error stack)
    ref = r;
    ks = isamTabText(key);
    return true;
}

} // namespace melvok
