// Key pages and the B-trees of the index file: the shared page pool, page
// allocation, searches, walks, inserts with redistribution before splitting,
// deletes with borrowing or merging, and approximate positions.
//
// A corrupt index (a page count above 62, a child outside the key's pages, a
// tree deeper than the path can hold) stops the operation with 10010, the
// code that makes the caller rebuild the index; nothing is written outside
// the key's rows.

#include "storage/recordfile/engine/btree_p.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace melvok {
namespace isam_internal {

namespace {

// Scratch bytes for one page image, shared by isamWritePageBuf and isamGetBuf. The content lasts
// only until the next page read or write, so a caller must not keep it across a call that can
// reach isamVictim.
std::vector<uint8_t>& isamPageScratch()
{
    static std::vector<uint8_t> scratch;
    return scratch;
}

// Packs block serial, key number and page into one map key: serial in bits 40 to 63, key in bits
// 32 to 39, page in the low 32. Serial 2, key 3, page 5 gives 0x20300000005. Only the low 24 bits
// of the serial take part.
uint64_t isamBufKey(const IsamFileBlock* fb, int k, int32_t page)
{
    return (uint64_t(fb->Serial & 0xffffff) << 40) | (uint64_t(k & 0xff) << 32) | uint32_t(page);
}

// Page n of each key lies in block n of the file, at that key's ColumnOffset within the block. The
// product is formed in 64 bits so large files don't overflow it.
int64_t isamPageOffset(const IsamFileBlock* fb, int k, int32_t page)
{
    return int64_t(page) * fb->BlockLen + fb->DID[k].ColumnOffset;
}

// Builds the disk image of a page and writes it: 6 bytes of header, then for each used item 8
// bytes of Ref and Child, the length byte and KeyLen key bytes. With KeyLen 20 an item takes 29
// bytes, so 62 items make 1804. Bytes behind the last used item stay as they are in the file.
bool isamWritePageBuf(IsamPageBuf& b)
{
    IsamFileBlock* fb = b.fb;
    const IsamIndexDescr& d = fb->DID[b.keyNr];
    const size_t itemLen = size_t(d.KeyLen) + 9;
    const size_t n = size_t(std::clamp<int>(b.pg.Count, 0, BTItemsPerPage));
    auto& buf = isamPageScratch();
    buf.resize(6 + n * itemLen);
    PageHeadDisk head{int16_t(n), b.pg.Left};
    std::memcpy(buf.data(), &head, 6);
    for (size_t i = 0; i < n; ++i) {
        uint8_t* p = buf.data() + 6 + i * itemLen;
        const ItemHeadDisk ih{b.pg.Items[i].Ref, b.pg.Items[i].Child};
        std::memcpy(p, &ih, 8);
        std::memcpy(p + 8, b.pg.Items[i].Key, size_t(d.KeyLen) + 1);
    }
    // A journaled page may overwrite its old contents in IndF only after DiaF has been flushed. If
    // the flush fails, the page is not written and stays dirty.
    if (fb->SaveFB && b.journaled && !isamFileFlush(fb->DiaF))
        return false;
    if (!isamFileWriteAt(fb->IndF, isamPageOffset(fb, b.keyNr, b.page), buf.data(), buf.size()))
        return false;
    // Cleared only after a successful write, so a failed page is still known to need writing.
    b.dirty = false;
    return true;
}

// Takes the least recently used buffer, writing it out when dirty.
IsamPageBuf* isamVictim()
{
    IsamEngine& e = isamEngine();
    IsamPageBuf* best = nullptr;
    // Buffers released by isamFreePage or dropBlockBuffers have lastUse 0 and are therefore taken
    // before those in use. The pool must not be empty here.
    for (auto& b : e.bufs)
        if (!best || b.lastUse < best->lastUse)
            best = &b;
    if (best->fb) {
        // When the write fails the buffer keeps its page and its dirty flag, and the caller gets
        // null. Detaching it first would lose the change.
        if (best->dirty && !isamWritePageBuf(*best))
            return nullptr;
        // The map entry goes while fb, keyNr and page still name the old page. From here until
        // isamAttach the buffer belongs to no page.
        e.bufIndex.erase(isamBufKey(best->fb, best->keyNr, best->page));
        best->fb = nullptr;
    }
    best->dirty = false;
    best->journaled = false;
    return best;
}

void isamTouch(IsamPageBuf& b) { b.lastUse = ++isamEngine().useTick; }

void isamAttach(IsamPageBuf& b, IsamFileBlock* fb, int k, int32_t page)
{
    IsamEngine& e = isamEngine();
    b.fb = fb;
    b.keyNr = uint8_t(k);
    b.page = page;
    e.bufIndex[isamBufKey(fb, k, page)] = int(&b - e.bufs.data());
    isamTouch(b);
}

// Sets the status and returns false in every case, so bool functions can return it directly. In
// functions returning int, "isamCorrupt() ? 0 : -1" therefore always yields -1.
bool isamCorrupt()
{
    isamSetStatus(BTIndexMustBeRebuilt);
    return false;
}

// Returns the pooled copy of a page, reading it from the file on a miss. A buffer is attached only
// after the read and the count check succeed, so a failed load never becomes findable in the map.
IsamPageBuf* isamGetBuf(IsamFileBlock* fb, int k, int32_t page)
{
    IsamEngine& e = isamEngine();
    const IsamIndexDescr& d = fb->DID[k];
    // Pages count from 1, and 0 stands for "no child". A page must lie within both the key's own
    // slots and the blocks the file has, which stops a damaged child number before it turns into a
    // file offset.
    if (page < 1 || page > d.NrOfSlots || page > fb->MaxPages) {
        isamCorrupt();
        return nullptr;
    }
    auto it = e.bufIndex.find(isamBufKey(fb, k, page));
    if (it != e.bufIndex.end()) {
        IsamPageBuf& b = e.bufs[size_t(it->second)];
        isamTouch(b);
        return &b;
    }
    // The victim must be chosen before the scratch bytes are filled, because writing out a dirty
    // victim uses the same scratch.
    IsamPageBuf* b = isamVictim();
    if (!b)
        return nullptr;
    const size_t itemLen = size_t(d.KeyLen) + 9;
    auto& buf = isamPageScratch();
    buf.resize(size_t(d.SlotLen));
    if (!isamFileReadAt(fb->IndF, isamPageOffset(fb, k, page), buf.data(), buf.size()))
        return nullptr;
    PageHeadDisk head{};
    std::memcpy(&head, buf.data(), 6);
    // Checked before any item is copied, as Items has room for BTItemsPerPage entries only.
    if (head.Count < 0 || head.Count > BTItemsPerPage) {
        isamCorrupt();
        return nullptr;
    }
    b->pg.Count = head.Count;
    b->pg.Left = head.Left;
    for (int i = 0; i < head.Count; ++i) {
        const uint8_t* p = buf.data() + 6 + size_t(i) * itemLen;
        ItemHeadDisk ih{};
        std::memcpy(&ih, p, 8);
        IsamItem& it2 = b->pg.Items[i];
        it2.Ref = ih.Ref;
        it2.Child = ih.Child;
        std::memset(it2.Key, 0, sizeof it2.Key);
        std::memcpy(it2.Key, p + 8, size_t(d.KeyLen) + 1);
        // A damaged length byte is cut to KeyLen, so comparisons and isamKeyText stay within the
        // key bytes read from the file.
        if (it2.Key[0] > d.KeyLen)
            it2.Key[0] = d.KeyLen;
    }
    isamAttach(*b, fb, k, page);
    return b;
}

// Fetches a page for reading. The pointer leads into the pool and holds only while the buffer
// keeps this page, so callers fetch again after recursion or other calls that can load many pages.
IsamPage* isamPg(IsamFileBlock* fb, int k, int32_t page)
{
    IsamPageBuf* b = isamGetBuf(fb, k, page);
    return b ? &b->pg : nullptr;
}

// The page, about to be changed: journalled in save mode, marked dirty.
IsamPage* isamPgw(IsamFileBlock* fb, int k, int32_t page)
{
    IsamPageBuf* b = isamGetBuf(fb, k, page);
    if (!b)
        return nullptr;
    // journalPage must see the page before the caller changes it, so call isamPgw before the first
    // modification. The journaled flag keeps the page from being handed over a second time.
    if (fb->SaveFB && fb->JournalActive && !b->journaled)
        journalPage(fb, *b);
    b->dirty = true;
    return &b->pg;
}

void isamHeaderChange(IsamFileBlock* fb, int k)
{
    if (fb->SaveFB)
        journalHeader(fb, k);
    fb->DID[k].HeaderDirty = true;
}

// A new, empty page of key k; 0 on failure.
int32_t isamNewPage(IsamFileBlock* fb, int k)
{
    IsamIndexDescr& d = fb->DID[k];
    isamHeaderChange(fb, k);
    int32_t page;
    // Free pages form a list threaded through their first 4 bytes, with -1 as the end. A page from
    // this list is preferred to a new slot.
    if (d.FirstFree != -1) {
        if (d.FirstFree <= 0 || d.FirstFree > d.NrOfSlots || d.FirstFree > fb->MaxPages) {
            isamSetStatus(BTDamagedFreeList);
            return 0;
        }
        int32_t link = 0;
        // The link is read straight from the file, not through the pool, because isamFreePage
        // writes it there directly and drops the buffer.
        if (!isamFileReadAt(fb->IndF, isamPageOffset(fb, k, d.FirstFree), &link, 4))
            return 0;
        // A link must be -1 or a page within the key's slots. FirstFree is replaced only after
        // this check, so a bad link is never taken over as the list head.
        if (link == 0 || link < -1 || link > d.NrOfSlots) {
            isamSetStatus(BTDamagedFreeList);
            return 0;
        }
        page = d.FirstFree;
        d.FirstFree = link;
        --d.NrOfFree;
        d.FromFreeList = true;
    } else {
        if (d.NrOfSlots >= INT32_MAX - 1) {
            isamSetStatus(BTIndexMustBeRebuilt);
            return 0;
        }
        page = d.NrOfSlots + 1;
        // A block holds one page for each key, so the file grows only when this key has outgrown
        // all blocks. With MaxPages 10, a key with 4 slots takes page 5 from an existing block,
        // while a key with 10 slots needs page 11 and a zeroed block is appended first.
        if (page > fb->MaxPages) {
            if (!isamFileWriteZeros(fb->IndF, (int64_t(fb->MaxPages) + 1) * fb->BlockLen,
                                    fb->BlockLen))
                return 0;
            ++fb->MaxPages;
        }
        d.NrOfSlots = page;
        d.FromFreeList = false;
    }
    IsamPageBuf* b = isamVictim();
    if (!b)
        return 0;
    b->pg.Count = 0;
    b->pg.Left = 0;
    b->dirty = true;
    b->journaled = true;     // its old contents need no restoring
    isamAttach(*b, fb, k, page);
    return page;
}

// Puts a page at the head of the free list. Its contents are gone afterwards, so callers must
// first copy out whatever they still need.
bool isamFreePage(IsamFileBlock* fb, int k, int32_t page)
{
    IsamEngine& e = isamEngine();
    IsamIndexDescr& d = fb->DID[k];
    // Loads the page so that it is journalled in save mode before the link overwrites its first
    // bytes.
    if (!isamPgw(fb, k, page))
        return false;
    isamHeaderChange(fb, k);
    // The link to the old head is written before FirstFree moves, so a failed write leaves the
    // list as it was.
    if (!isamFileWriteAt(fb->IndF, isamPageOffset(fb, k, page), &d.FirstFree, 4))
        return false;
    auto it = e.bufIndex.find(isamBufKey(fb, k, page));
    if (it != e.bufIndex.end()) {
        IsamPageBuf& b = e.bufs[size_t(it->second)];
        // The buffer is released without being written. If it stayed dirty, a later write would
        // put the old page header over the link.
        b.fb = nullptr;
        b.dirty = false;
        b.lastUse = 0;
        e.bufIndex.erase(it);
    }
    d.FirstFree = page;
    ++d.NrOfFree;
    return true;
}

// Child 0 is Left, and child i is the subtree between item i and item i + 1, counting items from
// 1. With items 10 and 20, child 0 holds entries below 10, child 1 those between, child 2 those
// above 20. Search results and path indexes use the same counting.
inline int32_t isamChildOf(const IsamPage& p, int i)
{
    return i == 0 ? p.Left : p.Items[i - 1].Child;
}

// Converts text to the stored form: length byte, then the bytes, then zeros. Text beyond
// BTMaxKeyLen is cut off, and dst must have BTMaxKeyLen + 1 bytes.
void isamMakeKey(uint8_t* dst, const std::string& key)
{
    std::memset(dst, 0, BTMaxKeyLen + 1);
    const size_t n = std::min<size_t>(key.size(), BTMaxKeyLen);
    dst[0] = uint8_t(n);
    std::memcpy(dst + 1, key.data(), n);
}

// Compares as unsigned bytes over the shorter length. On a tie the shorter key comes first, so
// "AB" sorts before "ABC".
int isamCmpKey(const uint8_t* a, const uint8_t* b)
{
    const int n = std::min(a[0], b[0]);
    const int c = std::memcmp(a + 1, b + 1, size_t(n));
    if (c != 0)
        return c < 0 ? -1 : 1;
    return a[0] == b[0] ? 0 : (a[0] < b[0] ? -1 : 1);
}

// In a key with duplicates the order is by key, then by reference, which makes each entry
// distinct. Without duplicates the reference is ignored and equal keys are a match.
int isamCmpEntry(const IsamIndexDescr& d, const uint8_t* key, int32_t ref, const IsamItem& it)
{
    const int c = isamCmpKey(key, it.Key);
    if (c != 0 || !d.DupKeys)
        return c;
    // Subtracting as unsigned avoids signed overflow. The sign gives the right order as long as
    // the two references are less than 2^31 apart, as non-negative ones are.
    const int32_t diff = int32_t(uint32_t(ref) - uint32_t(it.Ref));
    return diff < 0 ? -1 : (diff > 0 ? 1 : 0);
}

// When found, mid is the 1-based number of the matching item. Otherwise mid means nothing to the
// caller, and high is the number of items below the key, which is also the child to descend into.
struct IsamBinResult {
    bool found;
    int high;
    int mid;
};

IsamBinResult isamBinSearch(const IsamIndexDescr& d, const IsamPage& p, const uint8_t* key,
                            int32_t ref)
{
    int low = 1, high = p.Count, mid = 0;
    while (low <= high) {
        mid = (low + high) / 2;
        const int c = isamCmpEntry(d, key, ref, p.Items[mid - 1]);
        // On equality both this test and the next one fire, leaving low two above high; a miss
        // ends with low one above high. In 10, 20, 30 the key 20 ends with high 1, low 3 and mid
        // 2, while 25 ends with high 2, low 3. An empty page gives high 0, not found.
        if (c <= 0)
            high = mid - 1;
        if (c >= 0)
            low = mid + 1;
    }
    return {low - high == 2, high, mid};
}

std::string isamKeyText(const IsamItem& it)
{
    return std::string(reinterpret_cast<const char*>(it.Key + 1), it.Key[0]);
}

// Exact search that leaves the path at the entry or at the greatest entry
// below it. 1 found, 0 not found, -1 failure.
int isamSearchPath(IsamFileBlock* fb, int k, const uint8_t* key, int32_t ref, int32_t* refOut)
{
    IsamIndexDescr& d = fb->DID[k];
    d.PathDepth = 0;
    int32_t page = d.RootPage;
    // In an empty tree the position is valid with depth 0, meaning before the first entry.
    if (page == 0) {
        d.PositionValid = true;
        return 0;
    }
    for (;;) {
        // The limit also ends the descent when damaged child pointers form a loop.
        if (d.PathDepth >= kMaxPath) {
            d.PathDepth = 0;
            return isamCorrupt() ? 0 : -1;
        }
        const IsamPage* p = isamPg(fb, k, page);
        if (!p) {
            d.PathDepth = 0;
            return -1;
        }
        const IsamBinResult r = isamBinSearch(d, *p, key, ref);
        // Stores the page with the 1-based item matched, or with the number of items below the
        // key. A 0 means that the position lies before the page's first item.
        d.Path[d.PathDepth++] = {page, uint8_t(r.found ? r.mid : r.high)};
        if (r.found) {
            if (refOut)
                *refOut = p->Items[r.mid - 1].Ref;
            d.PositionValid = true;
            return 1;
        }
        page = isamChildOf(*p, r.high);
        if (page == 0)
            break;
    }
    // Drops pages in which nothing lies below the key, so the top names the greatest smaller
    // entry. With root 50 and right leaf 70, a search for 60 gives (root, 1), (leaf, 0); the leaf
    // is dropped and the top is 50. A key below all entries leaves depth 0.
    while (d.PathDepth > 0 && d.Path[d.PathDepth - 1].Index == 0)
        --d.PathDepth;
    d.PositionValid = true;
    return 0;
}

// Inserts and deletes clear PositionValid because they may move entries between pages. The path is
// then rebuilt from the caller's last key and reference. If that entry is gone, the path stands on
// the greatest entry below it, from which isamNextPrim reaches the correct successor.
bool isamRefind(IsamFileBlock* fb, int k, const std::string& key, int32_t ref)
{
    IsamIndexDescr& d = fb->DID[k];
    if (d.PositionValid)
        return true;
    uint8_t kb[BTMaxKeyLen + 1];
    isamMakeKey(kb, key);
    return isamSearchPath(fb, k, kb, ref, nullptr) >= 0;
}

// Steps to the next entry in order. The successor is the leftmost entry of the subtree right of
// the current item, or, if there is none, the next item of the nearest page that still has one.
// Depth 0 starts at the first entry of the tree.
bool isamNextPrim(IsamFileBlock* fb, int k, int32_t& ref, std::string& key)
{
    IsamIndexDescr& d = fb->DID[k];
    if (!isamRefind(fb, k, key, ref))
        return false;
    // Stays false until the path is complete again, so a failure halfway makes the next step
    // search anew instead of using a half-built path.
    d.PositionValid = false;
    int32_t child;
    if (d.PathDepth > 0) {
        const IsamPage* p = isamPg(fb, k, d.Path[d.PathDepth - 1].Page);
        if (!p)
            return false;
        const int i = d.Path[d.PathDepth - 1].Index;
        if (i > p->Count)
            return isamCorrupt();
        child = isamChildOf(*p, i);
    } else {
        child = d.RootPage;
    }
    while (child != 0) {
        if (d.PathDepth >= kMaxPath) {
            d.PathDepth = 0;
            return isamCorrupt();
        }
        const IsamPage* p = isamPg(fb, k, child);
        if (!p)
            return false;
        // Index 0 puts the path before the page's first item; the loop below then advances it to
        // item 1.
        d.Path[d.PathDepth++] = {child, 0};
        child = p->Left;
    }
    for (;;) {
        if (d.PathDepth == 0)
            break;
        const IsamPage* p = isamPg(fb, k, d.Path[d.PathDepth - 1].Page);
        if (!p)
            return false;
        IsamPathEntry& top = d.Path[d.PathDepth - 1];
        // This page is used up, so the walk climbs. The parent's index i says that child i is
        // finished, and the next entry is therefore the parent's item i + 1.
        if (d.PathDepth >= 2 && top.Index >= p->Count) {
            --d.PathDepth;
            continue;
        }
        if (top.Index < p->Count) {
            ++top.Index;
            const IsamItem& it = p->Items[top.Index - 1];
            ref = it.Ref;
            key = isamKeyText(it);
            d.PositionValid = true;
            return true;
        }
        break;
    }
    // Running off the end clears the path, so a further step forward starts again at the first
    // entry and a step back starts at the last.
    d.PathDepth = 0;
    d.PositionValid = true;
    isamSetStatus(BTNoNextKey);
    return false;
}

// Mirror of isamNextPrim: the predecessor is the rightmost entry of the subtree left of the
// current item, or the nearest item to the left in this page or one above. Depth 0 starts at the
// last entry.
bool isamPrevPrim(IsamFileBlock* fb, int k, int32_t& ref, std::string& key)
{
    IsamIndexDescr& d = fb->DID[k];
    if (!isamRefind(fb, k, key, ref))
        return false;
    d.PositionValid = false;
    int32_t child;
    if (d.PathDepth > 0) {
        IsamPathEntry& top = d.Path[d.PathDepth - 1];
        const IsamPage* p = isamPg(fb, k, top.Page);
        if (!p)
            return false;
        // A valid path never ends in index 0, since searches and walks drop such entries. Either
        // case here means that path and page don't fit together.
        if (top.Index == 0 || top.Index > p->Count)
            return isamCorrupt();
        // After the decrement the index names both the previous item and the child between it and
        // the old one. In a leaf that child is 0 and the previous item is the result, if there is
        // one.
        --top.Index;
        child = isamChildOf(*p, top.Index);
    } else {
        child = d.RootPage;
    }
    while (child != 0) {
        if (d.PathDepth >= kMaxPath) {
            d.PathDepth = 0;
            return isamCorrupt();
        }
        const IsamPage* p = isamPg(fb, k, child);
        if (!p)
            return false;
        d.Path[d.PathDepth++] = {child, uint8_t(p->Count)};
        child = isamChildOf(*p, p->Count);
    }
    // An index of 0 means nothing is left on this page, and the parent's index already names the
    // item just before the child. The root entry stays for the test below.
    while (d.PathDepth >= 2 && d.Path[d.PathDepth - 1].Index == 0)
        --d.PathDepth;
    if (d.PathDepth >= 1 && d.Path[d.PathDepth - 1].Index != 0) {
        const IsamPathEntry& top = d.Path[d.PathDepth - 1];
        const IsamPage* p = isamPg(fb, k, top.Page);
        if (!p)
            return false;
        if (top.Index > p->Count)
            return isamCorrupt();
        const IsamItem& it = p->Items[top.Index - 1];
        ref = it.Ref;
        key = isamKeyText(it);
        d.PositionValid = true;
        return true;
    }
    d.PathDepth = 0;
    d.PositionValid = true;
    isamSetStatus(BTNoPrevKey);
    return false;
}

// True for codes that the public searches may replace with their own "not found" code. Other
// codes, such as 10010 for a damaged index, must reach the caller unchanged.
bool isamNotFoundCode(int32_t c) { return c == 0 || (c >= 10200 && c <= 10299); }

// Smallest entry at or after (key, ref), without touching the position.
int isamLowerBound(IsamFileBlock* fb, int k, const uint8_t* key, int32_t ref, IsamItem& out)
{
    const IsamIndexDescr& d = fb->DID[k];
    int32_t page = d.RootPage;
    bool have = false;
    for (int depth = 0; page != 0; ++depth) {
        if (depth >= kMaxPath)
            return isamCorrupt() ? 0 : -1;
        const IsamPage* p = isamPg(fb, k, page);
        if (!p)
            return -1;
        const IsamBinResult r = isamBinSearch(d, *p, key, ref);
        if (r.found) {
            out = p->Items[r.mid - 1];
            return 1;
        }
        // The item after position high is the best candidate so far, and one found deeper is
        // smaller and replaces it. With root 50 and left leaf 10, 30, a search for 20 first notes
        // 50, then 30.
        if (r.high < p->Count) {
            out = p->Items[r.high];
            have = true;
        }
        page = isamChildOf(*p, r.high);
    }
    return have ? 1 : 0;
}

// --- Delete ---------------------------------------------------------------

// Repairs the underflowing child c (0..n) of page parent.
bool isamFixUnderflow(IsamFileBlock* fb, int k, int32_t parent, int c)
{
    const IsamPage* par = isamPg(fb, k, parent);
    if (!par)
        return false;
    const int n = par->Count;
    // A parent always has a separator next to each child; a page on the
    // path without one comes from a damaged index.
    if (c < 0 || c > n || n < 1)
        return isamCorrupt();
    // Takes the right neighbour if there is one, otherwise the left. In a parent with 3 items,
    // child 1 pairs with child 2 over Items[1], and child 3 pairs with child 2 over Items[2].
    const bool childIsLeft = c < n;
    const int s0 = childIsLeft ? c : c - 1;            // separator, 0-based
    const int32_t L = isamChildOf(*par, childIsLeft ? c : c - 1);
    const int32_t R = par->Items[s0].Child;
    if (L == 0 || R == 0 || L == R)
        return isamCorrupt();
    // All three pages are fetched for writing before any of them changes, so a failed read or
    // journal step cannot leave entries half moved.
    IsamPage* lp = isamPgw(fb, k, L);
    IsamPage* rp = lp ? isamPgw(fb, k, R) : nullptr;
    IsamPage* pp = rp ? isamPgw(fb, k, parent) : nullptr;
    if (!pp)
        return false;
    const int l = childIsLeft ? rp->Count : lp->Count;
    // Moves half of the neighbour's surplus over 30. A child with 30 items beside one with 40
    // receives 5, and both end at 35. A neighbour with 31 gives 0 and leads to a merge of 30 + 1 +
    // 31 = 62 items, which just fills a page.
    const int move = (l - 30) >= 2 ? (l - 30) / 2 : 0;
    IsamItem sep = pp->Items[s0];
    if (move >= 1) {
        if (childIsLeft) {
            if (lp->Count + move > BTItemsPerPage)
                return isamCorrupt();
            // The separator comes down and takes the right page's leftmost subtree as its child.
            // With move 2, separator 50 and right page 60, 70, 80, entries 50 and 60 go left, 70
            // becomes the separator and the right page starts at 80.
            sep.Child = rp->Left;
            lp->Items[lp->Count++] = sep;
            for (int i = 0; i < move - 1; ++i)
                lp->Items[lp->Count++] = rp->Items[i];
            IsamItem up = rp->Items[move - 1];
            // The entry going up gives its subtree to the right page as its new Left, then points
            // to the right page itself.
            rp->Left = up.Child;
            up.Child = R;
            pp->Items[s0] = up;
            std::memmove(rp->Items, rp->Items + move, sizeof(IsamItem) * size_t(rp->Count - move));
            rp->Count = int16_t(rp->Count - move);
        } else {
            if (rp->Count + move > BTItemsPerPage)
                return isamCorrupt();
            // The right page's items must move up first, or the incoming ones would overwrite
            // them. With l 40 and move 5, the old separator lands in Items[4], left items 36 to 39
            // (0-based) fill Items[0] to Items[3], and left item 35 becomes the separator.
            std::memmove(rp->Items + move, rp->Items, sizeof(IsamItem) * size_t(rp->Count));
            sep.Child = rp->Left;
            rp->Items[move - 1] = sep;
            for (int i = 0; i < move - 1; ++i)
                rp->Items[i] = lp->Items[l - move + 1 + i];
            IsamItem up = lp->Items[l - move];
            rp->Left = up.Child;
            up.Child = R;
            pp->Items[s0] = up;
            rp->Count = int16_t(rp->Count + move);
            lp->Count = int16_t(l - move);
        }
        return true;
    }
    if (lp->Count + 1 + rp->Count > BTItemsPerPage)
        return isamCorrupt();
    // Merge: separator and right page are appended to the left page. Removing the separator from
    // the parent also removes the only pointer to R, which can then be freed.
    sep.Child = rp->Left;
    lp->Items[lp->Count++] = sep;
    std::memcpy(lp->Items + lp->Count, rp->Items, sizeof(IsamItem) * size_t(rp->Count));
    lp->Count = int16_t(lp->Count + rp->Count);
    std::memmove(pp->Items + s0, pp->Items + s0 + 1, sizeof(IsamItem) * size_t(n - s0 - 1));
    pp->Count = int16_t(n - 1);
    // Must come last, since freeing R releases the buffer rp points into.
    return isamFreePage(fb, k, R);
}

// Removes the last entry of the subtree at page. 1 done, -1 failure.
int isamDeleteLast(IsamFileBlock* fb, int k, int32_t page, IsamItem& out, bool& underflow,
                   int depth)
{
    if (depth >= kMaxPath)
        return isamCorrupt() ? 0 : -1;
    const IsamPage* p = isamPg(fb, k, page);
    if (!p)
        return -1;
    const int n = p->Count;
    if (n == 0)
        return isamCorrupt() ? 0 : -1;
    const int32_t child = isamChildOf(*p, n);
    if (child == 0) {
        IsamPage* w = isamPgw(fb, k, page);
        if (!w)
            return -1;
        out = w->Items[n - 1];
        w->Count = int16_t(n - 1);
        underflow = w->Count < kMinItems;
        return 1;
    }
    bool cu = false;
    if (isamDeleteLast(fb, k, child, out, cu, depth + 1) < 0)
        return -1;
    if (cu && !isamFixUnderflow(fb, k, page, n))
        return -1;
    // Fetched again because the recursion may have reused the buffer, and because a merge below
    // may have shortened this page.
    const IsamPage* q = isamPg(fb, k, page);
    if (!q)
        return -1;
    underflow = q->Count < kMinItems;
    return 1;
}

// 1 deleted, 0 absent, -1 failure.
int isamDeleteRec(IsamFileBlock* fb, int k, int32_t page, const uint8_t* key, int32_t ref,
                  bool& underflow, int depth)
{
    if (page == 0)
        return 0;
    if (depth >= kMaxPath)
        return isamCorrupt() ? 0 : -1;
    const IsamIndexDescr& d = fb->DID[k];
    const IsamPage* p = isamPg(fb, k, page);
    if (!p)
        return -1;
    const IsamBinResult r = isamBinSearch(d, *p, key, ref);
    if (r.found) {
        // Left is 0 only in leaves, so no child has to be kept when the item is taken out.
        if (p->Left == 0) {
            IsamPage* w = isamPgw(fb, k, page);
            if (!w)
                return -1;
            std::memmove(w->Items + r.mid - 1, w->Items + r.mid,
                         sizeof(IsamItem) * size_t(w->Count - r.mid));
            --w->Count;
            underflow = w->Count < kMinItems;
            return 1;
        }
        // Child mid - 1 is the subtree just left of the entry, and its greatest entry is the
        // predecessor. Taking it into the slot keeps the key order on both sides.
        const int32_t child = isamChildOf(*p, r.mid - 1);
        if (child == 0)
            return isamCorrupt() ? 0 : -1;
        IsamItem pred{};
        bool cu = false;
        if (isamDeleteLast(fb, k, child, pred, cu, depth + 1) < 0)
            return -1;
        IsamPage* w = isamPgw(fb, k, page);
        if (!w)
            return -1;
        // Only reference and key are replaced. The Child of the slot still leads to the subtree
        // right of it and must stay.
        w->Items[r.mid - 1].Ref = pred.Ref;
        std::memcpy(w->Items[r.mid - 1].Key, pred.Key, sizeof pred.Key);
        if (cu && !isamFixUnderflow(fb, k, page, r.mid - 1))
            return -1;
    } else {
        const int32_t child = isamChildOf(*p, r.high);
        const int high = r.high;
        bool cu = false;
        const int rc = isamDeleteRec(fb, k, child, key, ref, cu, depth + 1);
        if (rc <= 0)
            return rc;
        if (cu && !isamFixUnderflow(fb, k, page, high))
            return -1;
    }
    const IsamPage* q = isamPg(fb, k, page);
    if (!q)
        return -1;
    underflow = q->Count < kMinItems;
    return 1;
}

} // namespace

// --- Page pool ------------------------------------------------------------

bool allocPageBuffers(int n)
{
    IsamEngine& e = isamEngine();
    e.bufs.clear();
    e.bufIndex.clear();
    try {
        e.bufs.resize(size_t(n));
    } catch (const std::bad_alloc&) {
        return false;
    }
    e.bufIndex.reserve(size_t(n) * 2);
    return e.bufs.size() >= 8;
}

void freePageBuffers()
{
    IsamEngine& e = isamEngine();
    e.bufs.clear();
    e.bufs.shrink_to_fit();
    e.bufIndex.clear();
}

// Forgets the buffers of one key, or of all keys with keyNr 0. Dirty pages are discarded, not
// written, so call writeBlockPages first if the changes matter.
void dropBlockBuffers(IsamFileBlock* fb, int keyNr)
{
    IsamEngine& e = isamEngine();
    for (auto& b : e.bufs) {
        if (b.fb == fb && (keyNr == 0 || b.keyNr == keyNr)) {
            e.bufIndex.erase(isamBufKey(b.fb, b.keyNr, b.page));
            b.fb = nullptr;
            b.dirty = false;
            b.journaled = false;
            b.lastUse = 0;
        }
    }
}

// Goes on after a failed page so that as many as possible reach the file. Failed pages stay dirty
// and the result is false.
bool writeBlockPages(IsamFileBlock* fb)
{
    bool good = true;
    for (auto& b : isamEngine().bufs)
        if (b.fb == fb && b.dirty && !isamWritePageBuf(b))
            good = false;
    return good;
}

// Descends to a leaf, remembering the way, and inserts there. A full page first shares with a
// neighbour under the same parent; only if that is full too does it split and pass an item up,
// where the same steps repeat. Status and return value tell of a duplicate, a key that is too long
// or a failure.
bool addKeyPrim(IsamFileBlock* fb, int k, const std::string& keyText, int32_t ref)
{
    IsamIndexDescr& d = fb->DID[k];
    markChanged(fb);
    // Entries may change pages below, so the stored path can no longer be used. The next step of a
    // walk searches anew.
    d.PositionValid = false;
    uint8_t key[BTMaxKeyLen + 1];
    isamMakeKey(key, keyText);
    if (key[0] > d.KeyLen) {
        isamSetStatus(BTKeyTooLong);
        return false;
    }
    // The item to insert at the current level. At the leaf it is the new entry with Child 0;
    // further up it is the middle item of a split, with Child naming the new page.
    IsamItem carry{};
    carry.Ref = ref;
    carry.Child = 0;
    std::memcpy(carry.Key, key, sizeof key);

    // The first entry of an empty index becomes a root page of its own, which is also a leaf.
    if (d.RootPage == 0) {
        const int32_t np = isamNewPage(fb, k);
        if (np == 0)
            return false;
        IsamPage* p = isamPgw(fb, k, np);
        p->Count = 1;
        p->Left = 0;
        p->Items[0] = carry;
        d.RootPage = np;
        ++d.KeysInIndex;
        isamHeaderChange(fb, k);
        return true;
    }
    IsamPathEntry st[kMaxPath];
    int depth = 0;
    int32_t page = d.RootPage;
    for (;;) {
        if (depth >= kMaxPath)
            return isamCorrupt();
        const IsamPage* p = isamPg(fb, k, page);
        if (!p)
            return false;
        const IsamBinResult r = isamBinSearch(d, *p, key, ref);
        // With duplicates allowed, only the same key with the same reference is refused; without
        // them, the same key alone is enough. Nothing has been changed in the tree at this point.
        if (r.found) {
            isamSetStatus(BTDuplicateKey);
            return false;
        }
        // Uses its own path instead of d.Path. The index is both the insert position in this page
        // and the number of the child taken.
        st[depth++] = {page, uint8_t(r.high)};
        const int32_t child = isamChildOf(*p, r.high);
        if (child == 0)
            break;
        page = child;
    }
    // Holds both pages and the separator during sharing: 63 items, 1 separator and at most 61 from
    // the neighbour make 125.
    std::array<IsamItem, 2 * BTItemsPerPage + 2> seq;
    for (int level = depth - 1;; --level) {
        const int32_t P = st[level].Page;
        const int pos = st[level].Index;           // insert after item pos
        IsamPage* pw = isamPgw(fb, k, P);
        if (!pw)
            return false;
        if (pw->Count < BTItemsPerPage) {
            std::memmove(pw->Items + pos + 1, pw->Items + pos,
                         sizeof(IsamItem) * size_t(pw->Count - pos));
            pw->Items[pos] = carry;
            ++pw->Count;
            break;
        }
        // A full page: the 63 items in order.
        IsamItem full[BTItemsPerPage + 1];
        std::memcpy(full, pw->Items, sizeof(IsamItem) * size_t(pos));
        full[pos] = carry;
        std::memcpy(full + pos + 1, pw->Items + pos,
                    sizeof(IsamItem) * size_t(BTItemsPerPage - pos));
        if (level > 0) {
            const int32_t parent = st[level - 1].Page;
            const int c = st[level - 1].Index;
            const IsamPage* par = isamPg(fb, k, parent);
            if (!par)
                return false;
            // Prefers the right neighbour and uses the left one only for the parent's last child.
            const bool right = c < par->Count;
            const int s0 = right ? c : c - 1;
            const int32_t S = right ? par->Items[c].Child : isamChildOf(*par, c - 1);
            const IsamPage* sp = S != 0 && S != P ? isamPg(fb, k, S) : nullptr;
            if (S != 0 && S != P && !sp)
                return false;
            if (sp && sp->Count < BTItemsPerPage) {
                IsamPage* sw = isamPgw(fb, k, S);
                IsamPage* pw2 = sw ? isamPgw(fb, k, P) : nullptr;
                IsamPage* parw = pw2 ? isamPgw(fb, k, parent) : nullptr;
                if (!parw)
                    return false;
                const int l = sw->Count;
                IsamItem sep = parw->Items[s0];
                int nseq = 0;
                if (right) {
                    for (int i = 0; i <= BTItemsPerPage; ++i)
                        seq[size_t(nseq++)] = full[i];
                    // The separator enters the sequence with the right page's leftmost subtree, so
                    // no child pointer is lost whichever item ends up in the middle.
                    sep.Child = sw->Left;
                    seq[size_t(nseq++)] = sep;
                    for (int i = 0; i < l; ++i)
                        seq[size_t(nseq++)] = sw->Items[i];
                    // One item of the sequence goes back to the parent, the rest is halved. With l
                    // 40 the sequence has 104 items: 52 stay in P, seq[52] goes up and 51 go to
                    // the neighbour. With l 61 both pages end at exactly 62.
                    const int total = nseq - 1;
                    const int keepP = (total + 1) / 2;
                    const int keepS = total / 2;
                    std::copy(seq.begin(), seq.begin() + keepP, pw2->Items);
                    pw2->Count = int16_t(keepP);
                    IsamItem up = seq[size_t(keepP)];
                    // The subtree of the new separator becomes the right page's Left, then the
                    // separator is pointed at that page.
                    sw->Left = up.Child;
                    std::copy(seq.begin() + keepP + 1, seq.begin() + nseq, sw->Items);
                    sw->Count = int16_t(keepS);
                    up.Child = S;
                    parw->Items[s0] = up;
                } else {
                    for (int i = 0; i < l; ++i)
                        seq[size_t(nseq++)] = sw->Items[i];
                    // Here P is the right page, so the separator brings P's Left into the
                    // sequence, and below P gets its new Left from the item that goes up.
                    sep.Child = pw2->Left;
                    seq[size_t(nseq++)] = sep;
                    for (int i = 0; i <= BTItemsPerPage; ++i)
                        seq[size_t(nseq++)] = full[i];
                    const int total = nseq - 1;
                    const int keepS = total / 2;
                    const int keepP = (total + 1) / 2;
                    std::copy(seq.begin(), seq.begin() + keepS, sw->Items);
                    sw->Count = int16_t(keepS);
                    IsamItem up = seq[size_t(keepS)];
                    pw2->Left = up.Child;
                    std::copy(seq.begin() + keepS + 1, seq.begin() + nseq, pw2->Items);
                    pw2->Count = int16_t(keepP);
                    up.Child = P;
                    parw->Items[s0] = up;
                }
                // The parent keeps its number of items, so no higher level is touched.
                break;
            }
        }
        // Split: 31 stay, 31 move to a new page, the middle item goes up.
        const int32_t np = isamNewPage(fb, k);
        if (np == 0)
            return false;
        // Both pages are fetched after isamNewPage, which may have taken over a buffer for the new
        // page.
        IsamPage* nw = isamPgw(fb, k, np);
        IsamPage* pw3 = nw ? isamPgw(fb, k, P) : nullptr;
        if (!pw3)
            return false;
        constexpr int half = BTItemsPerPage / 2;
        std::memcpy(pw3->Items, full, sizeof(IsamItem) * half);
        pw3->Count = half;
        // Of the 63 items, 0 to 30 stay, item 31 goes up and 32 to 62 move. Its subtree becomes
        // the new page's Left, because those entries lie between it and item 32.
        IsamItem mid = full[half];
        std::memcpy(nw->Items, full + half + 1, sizeof(IsamItem) * half);
        nw->Count = half;
        nw->Left = mid.Child;
        mid.Child = np;
        // In the parent the carried item goes right after the child that was split, which is the
        // index stored in st for that level.
        carry = mid;
        // The root itself was split: a new root with one item and two children makes the tree one
        // level higher. This is the only way a non-empty tree grows in height.
        if (level == 0) {
            const int32_t nr = isamNewPage(fb, k);
            if (nr == 0)
                return false;
            IsamPage* rw = isamPgw(fb, k, nr);
            rw->Count = 1;
            rw->Left = P;
            rw->Items[0] = carry;
            d.RootPage = nr;
            break;
        }
    }
    ++d.KeysInIndex;
    isamHeaderChange(fb, k);
    return true;
}

// Runs the recursive delete from the root, then shortens the tree if the root has run empty. A
// root with few items is allowed, so the reported underflow is not used here.
bool deleteKeyPrim(IsamFileBlock* fb, int k, const std::string& keyText, int32_t ref)
{
    IsamIndexDescr& d = fb->DID[k];
    markChanged(fb);
    d.PositionValid = false;
    uint8_t key[BTMaxKeyLen + 1];
    isamMakeKey(key, keyText);
    bool underflow = false;
    const int rc = isamDeleteRec(fb, k, d.RootPage, key, ref, underflow, 0);
    if (rc < 0)
        return false;
    if (rc == 0) {
        // The code for a missing key is set only if no other status has been reported.
        if (isamStatus().StatusOK)
            isamSetStatus(BTDeleteKeyNotFound);
        return false;
    }
    const IsamPage* root = isamPg(fb, k, d.RootPage);
    if (!root)
        return false;
    // After a merge of its last two children the root has no items but one child, Left, which
    // becomes the new root. If the root was a leaf, Left is 0 and the index is empty. Left must be
    // read before the page is freed.
    if (root->Count == 0) {
        const int32_t old = d.RootPage;
        isamHeaderChange(fb, k);
        d.RootPage = root->Left;
        if (!isamFreePage(fb, k, old))
            return false;
    }
    --d.KeysInIndex;
    isamHeaderChange(fb, k);
    return true;
}

} // namespace isam_internal

using namespace isam_internal;

namespace {

// The key number is or-ed into the flags of IsamCall. Numbers outside 1 to 255 become 0, since -1,
// for one, would set every flag bit.
int isamKeyFlag(int keyNr) { return keyNr >= 1 && keyNr <= 255 ? keyNr : 0; }

std::string isamCut(const std::string& key)
{
    return key.size() > size_t(BTMaxKeyLen) ? key.substr(0, BTMaxKeyLen) : key;
}

} // namespace

void BTFindKey(IsamFileBlockPtr fb, int k, const std::string& keyIn, int32_t& ref)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagReadLock | FlagCheckKey);
    if (!call.ok())
        return;
    const std::string key = isamCut(keyIn);
    uint8_t kb[BTMaxKeyLen + 1];
    isamMakeKey(kb, key);
    const int r = isamSearchPath(fb, k, kb, 0, &ref);
    // The search used reference 0, which sorts before the positive references of the same key. The
    // next entry is then the first duplicate, provided its key is still the same.
    if (r == 0 && fb->DID[k].DupKeys) {
        int32_t nref = 0;
        std::string nkey = key;
        if (isamNextPrim(fb, k, nref, nkey) && nkey == key) {
            ref = nref;
            return;
        }
    } else if (r == 1) {
        return;
    }
    if (isamNotFoundCode(isamStatus().StatusCode))
        isamSetStatus(BTKeyNotFound);
}

void BTSearchKey(IsamFileBlockPtr fb, int k, std::string& key, int32_t& ref)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagReadLock | FlagCheckKey);
    if (!call.ok())
        return;
    key = isamCut(key);
    uint8_t kb[BTMaxKeyLen + 1];
    isamMakeKey(kb, key);
    const int r = isamSearchPath(fb, k, kb, 0, &ref);
    if (r == 1)
        return;
    // On a miss the path stands just below the key, so one step forward gives the first entry
    // after it. Key and ref change only when that step succeeds.
    if (r == 0) {
        int32_t nref = 0;
        std::string nkey = key;
        if (isamNextPrim(fb, k, nref, nkey)) {
            key = nkey;
            ref = nref;
            return;
        }
    }
    if (isamNotFoundCode(isamStatus().StatusCode))
        isamSetStatus(BTNoKeyAtOrAfter);
}

// Looks for the exact pair. On a miss, a positive direction takes the next entry, a negative one
// the previous, and 0 reports BTKeyAndRefNotFound.
void BTFindKeyAndRef(IsamFileBlockPtr fb, int k, std::string& key, int32_t& ref, int direction)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagReadLock | FlagCheckKey);
    if (!call.ok())
        return;
    key = isamCut(key);
    uint8_t kb[BTMaxKeyLen + 1];
    isamMakeKey(kb, key);
    int32_t found = 0;
    const int r = isamSearchPath(fb, k, kb, ref, &found);
    if (r < 0)
        return;
    if (r == 1) {
        ref = found;
        return;
    }
    if (direction > 0) {
        isamNextPrim(fb, k, ref, key);
    } else if (direction < 0) {
        // The path already stands on the greatest entry below the one asked
        // for: that is the previous entry (a further step back would skip it).
        IsamIndexDescr& d = fb->DID[k];
        if (d.PathDepth == 0) {
            isamSetStatus(BTNoPrevKey);
            return;
        }
        const IsamPathEntry& top = d.Path[d.PathDepth - 1];
        const IsamPage* p = isamPg(fb, k, top.Page);
        if (!p)
            return;
        if (top.Index < 1 || top.Index > p->Count) {
            isamCorrupt();
            return;
        }
        ref = p->Items[top.Index - 1].Ref;
        key = isamKeyText(p->Items[top.Index - 1]);
    } else {
        isamSetStatus(BTKeyAndRefNotFound);
    }
}

void BTSearchKeyAndRef(IsamFileBlockPtr fb, int k, std::string& key, int32_t& ref)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagReadLock | FlagCheckKey);
    if (!call.ok())
        return;
    key = isamCut(key);
    uint8_t kb[BTMaxKeyLen + 1];
    isamMakeKey(kb, key);
    int32_t found = 0;
    const int r = isamSearchPath(fb, k, kb, ref, &found);
    if (r < 0)
        return;
    if (r == 1) {
        ref = found;
        return;
    }
    if (isamNextPrim(fb, k, ref, key))
        return;
    // Nothing lies at or after the pair. The failed step has cleared the path, so stepping back
    // delivers the last entry of the index; in an empty index it sets BTNoPrevKey instead.
    if (isamStatus().StatusCode == BTNoNextKey) {
        isamResetStatus();
        isamPrevPrim(fb, k, ref, key);
    }
}

// Uses isamLowerBound, so a walk in progress keeps its position. With ref 0, or in a key without
// duplicates, only the key text counts; otherwise the reference must match too.
bool BTKeyExists(IsamFileBlockPtr fb, int k, const std::string& keyIn, int32_t ref)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagReadLock | FlagCheckKey);
    if (!call.ok())
        return false;
    const IsamIndexDescr& d = fb->DID[k];
    uint8_t kb[BTMaxKeyLen + 1];
    isamMakeKey(kb, isamCut(keyIn));
    IsamItem it{};
    const bool withRef = ref != 0 && d.DupKeys;
    if (isamLowerBound(fb, k, kb, withRef ? ref : 0, it) != 1)
        return false;
    return isamCmpKey(kb, it.Key) == 0 && (!withRef || it.Ref == ref);
}

// Key and ref must still hold the entry returned last, because after an insert or delete the
// position is rebuilt from them.
void BTNextKey(IsamFileBlockPtr fb, int k, int32_t& ref, std::string& key)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagReadLock | FlagCheckKey);
    if (!call.ok())
        return;
    IsamIndexDescr& d = fb->DID[k];
    // Depth 0 means there is no current entry, so no search is made from key and ref and the walk
    // starts at the first entry.
    if (d.PathDepth == 0)
        d.PositionValid = true;
    isamNextPrim(fb, k, ref, key);
}

void BTPrevKey(IsamFileBlockPtr fb, int k, int32_t& ref, std::string& key)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagReadLock | FlagCheckKey);
    if (!call.ok())
        return;
    IsamIndexDescr& d = fb->DID[k];
    // As in BTNextKey, but without a current entry the walk starts at the last one.
    if (d.PathDepth == 0)
        d.PositionValid = true;
    isamPrevPrim(fb, k, ref, key);
}

void BTNextDiffKey(IsamFileBlockPtr fb, int k, std::string& key, int32_t& ref)
{
    {
        // The inner block ends this call before BTSearchKey opens its own.
        IsamCall call(fb, isamKeyFlag(k) | FlagReadLock | FlagCheckKey);
        if (!call.ok())
            return;
        IsamIndexDescr& d = fb->DID[k];
        std::string next = isamCut(key);
        if (next.size() > d.KeyLen)
            next.resize(d.KeyLen);
        // A key shorter than KeyLen has a direct successor: itself plus a zero byte. "AB" becomes
        // "AB" and 0, which sorts after every duplicate of "AB" and not after any longer key that
        // starts with it.
        if (next.size() < d.KeyLen) {
            next.push_back('\0');
        } else {
            int pos = int(next.size()) - 1;
            for (; pos >= 0; --pos) {
                auto& ch = reinterpret_cast<unsigned char&>(next[size_t(pos)]);
                if (ch != 255) {
                    ++ch;
                    break;
                }
                ch = 0;
            }
            // Every byte was 255 at full length, so no greater key can exist. The path is cleared
            // as at the end of a walk.
            if (pos < 0) {
                d.PathDepth = 0;
                d.PositionValid = true;
                isamSetStatus(BTNoGreaterKey);
                return;
            }
        }
        key = next;
    }
    BTSearchKey(fb, k, key, ref);
    if (!BTStatusOK() && isamNotFoundCode(BTStatusCode()))
        isamSetStatus(BTNoGreaterKey);
}

void BTPrevDiffKey(IsamFileBlockPtr fb, int k, std::string& key, int32_t& ref)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagReadLock | FlagCheckKey);
    if (!call.ok())
        return;
    key = isamCut(key);
    uint8_t kb[BTMaxKeyLen + 1];
    isamMakeKey(kb, key);
    int32_t found = 0;
    const int r = isamSearchPath(fb, k, kb, 0, &found);
    if (r < 0)
        return;
    // Moves forward to the first entry at or after the key, so that the step back below passes
    // over no smaller entry. If there is none, the cleared path makes that step deliver the last
    // entry of the index.
    if (r == 0) {
        int32_t nref = 0;
        std::string nkey = key;
        if (!isamNextPrim(fb, k, nref, nkey)) {
            if (!isamNotFoundCode(isamStatus().StatusCode))
                return;
            isamResetStatus();
        }
    }
    // The path is at the first entry at or after the key, or empty.
    std::string pkey;
    int32_t pref = 0;
    if (isamPrevPrim(fb, k, pref, pkey)) {
        key = pkey;
        ref = pref;
    } else if (isamStatus().StatusCode == BTNoPrevKey) {
        isamSetStatus(BTNoSmallerKey);
    }
}

// Forgets the current entry: BTNextKey then starts at the first entry, BTPrevKey at the last.
void BTClearKey(IsamFileBlockPtr fb, int k)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagCheckKey);
    if (!call.ok())
        return;
    fb->DID[k].PathDepth = 0;
    fb->DID[k].PositionValid = true;
}

void BTAddKey(IsamFileBlockPtr fb, int k, const std::string& key, int32_t ref)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagNeedLock | FlagCheckKey | FlagWrites);
    if (!call.ok())
        return;
    // A key that is too long is refused here, before the journal is begun, while the searches and
    // BTDeleteKey cut it to BTMaxKeyLen.
    if (key.size() > fb->DID[k].KeyLen) {
        isamSetStatus(BTKeyTooLong);
        return;
    }
    journalBegin(fb);
    const bool good = addKeyPrim(fb, k, key, ref);
    // journalEnd is called on failure as well, with the outcome in good, so each journalBegin has
    // its end.
    journalEnd(fb, good, BTJournalAddKey);
}

void BTDeleteKey(IsamFileBlockPtr fb, int k, const std::string& key, int32_t ref)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagNeedLock | FlagCheckKey | FlagWrites);
    if (!call.ok())
        return;
    journalBegin(fb);
    const bool good = deleteKeyPrim(fb, k, isamCut(key), ref);
    journalEnd(fb, good, BTJournalDeleteKey);
}

// Empties the key by resetting its header fields, without visiting its pages. The file keeps its
// size: with NrOfSlots 0 and MaxPages unchanged, new pages use the existing blocks again from page
// 1.
void BTDeleteAllKeys(IsamFileBlockPtr fb, int k)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagNeedLock | FlagCheckKey | FlagWrites);
    if (!call.ok())
        return;
    journalBegin(fb);
    markChanged(fb);
    // Buffers must go first. A dirty page left in the pool could later be written over a page that
    // has been given out again.
    dropBlockBuffers(fb, k);
    if (fb->SaveFB)
        journalHeader(fb, k);
    IsamIndexDescr& d = fb->DID[k];
    d.KeysInIndex = 0;
    d.FirstFree = -1;
    d.NrOfFree = 0;
    d.NrOfSlots = 0;
    d.RootPage = 0;
    d.PathDepth = 0;
    d.PositionValid = true;
    d.HeaderDirty = true;
    journalEnd(fb, true, BTJournalDeleteAllKeys);
}

int32_t BTUsedKeys(IsamFileBlockPtr fb, int k)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagReadLock | FlagCheckKey);
    return call.ok() ? fb->DID[k].KeysInIndex : 0;
}

// Estimates a position between 0 and scale from the root and one page below it, without reading
// the rest. Each child of the root counts as 48 places, however full it is, so the result is only
// approximate.
void BTGetApprRelPos(IsamFileBlockPtr fb, int k, const std::string& keyIn, int32_t ref,
                     int32_t scale, int32_t& pos)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagReadLock | FlagCheckKey);
    if (!call.ok())
        return;
    const IsamIndexDescr& d = fb->DID[k];
    if (scale <= 0) { isamSetStatus(BTApprPosScale); return; }
    if (d.RootPage == 0) { isamSetStatus(BTApprPosEmptyIndex); return; }
    uint8_t kb[BTMaxKeyLen + 1];
    isamMakeKey(kb, isamCut(keyIn));
    // 62 - 15 = 47, the assumed number of items in a page below the root. With the entry that
    // follows it in the root, a child makes 48 places.
    constexpr int64_t e = 62 - 62 / 4;
    const IsamPage* root = isamPg(fb, k, d.RootPage);
    if (!root)
        return;
    const IsamBinResult r1 = isamBinSearch(d, *root, kb, ref);
    const int64_t p1 = r1.found ? r1.mid : r1.high;
    const int64_t c1 = root->Count;
    int64_t p2 = 0, c2 = e;
    const int32_t child = isamChildOf(*root, int(p1));
    if (root->Left != 0 && !r1.found && child != 0) {
        const IsamPage* second = isamPg(fb, k, child);
        if (!second)
            return;
        const IsamBinResult r2 = isamBinSearch(d, *second, kb, ref);
        p2 = r2.found ? r2.mid : r2.high;
        c2 = second->Count > 0 ? second->Count : e;
    }
    const int64_t T = (c1 + 1) * (e + 1);
    int64_t v;
    if (p2 == 1 && p1 == 0) {
        v = 1;
    } else {
        // Scales the place in the child to 48 places. Doubling first and then taking l - l / 2
        // rounds to the nearest whole number, halves upwards.
        const int64_t l = p2 * (e + 1) * 2 / c2;
        v = l - l / 2 + (e + 1) * p1;
    }
    // With 3 root items T is 192. Item 20 of 40 in child 1 gives l 48 and v 24 + 48 = 72, so scale
    // 100 yields 72 * 101 / 192 = 37. The minimum keeps the result from exceeding scale.
    pos = int32_t(std::min<int64_t>(scale, v * (int64_t(scale) + 1) / T));
}

// Reverse of BTGetApprRelPos: turns position a of s into a place, then into a root item or an item
// one level below. The position must satisfy 0 <= a <= s. The current path is not changed.
void BTGetApprKeyAndRef(IsamFileBlockPtr fb, int k, int32_t a, int32_t s, int32_t& ref,
                        std::string& key)
{
    IsamCall call(fb, isamKeyFlag(k) | FlagReadLock | FlagCheckKey);
    if (!call.ok())
        return;
    const IsamIndexDescr& d = fb->DID[k];
    if (s <= 0 || s < a || a < 0) { isamSetStatus(BTApprKeyScale); return; }
    if (d.RootPage == 0) { isamSetStatus(BTApprKeyEmptyIndex); return; }
    const IsamPage* root = isamPg(fb, k, d.RootPage);
    if (!root)
        return;
    const int64_t n = root->Count;
    const int32_t c = root->Left;
    // Without children each root item is one place, so e is 0 and h below is always 0.
    const int64_t e = c != 0 ? 47 : 0;
    const int64_t f = (n + 1) * (e + 1);
    // With 3 root items f is 192. Position 37 of 100 gives 1 + 70 - 0 = 71, so g is 1 and h is 23.
    // In a child with 40 items t is 39 and idx 20, the same item that BTGetApprRelPos maps to 37.
    int64_t v = f / s + int64_t(a) * f / (int64_t(s) + 1) - (f / s) / 2;
    v = std::clamp<int64_t>(v, 0, f - 1);
    const int64_t g = v / (e + 1);
    const int64_t h = v % (e + 1);
    if (c != 0 && h != 0) {
        const int32_t childPage = isamChildOf(*root, int(std::min(g, n)));
        const IsamPage* cp = isamPg(fb, k, childPage);
        if (!cp)
            return;
        const int64_t m = cp->Count;
        const int64_t t = 2 * h * m / e;
        int64_t idx = t - t / 2;
        if (h == 2 && g == 0)
            idx = 2;
        // Keeps the index within the child's items. For an empty child it gives 1, which is why m
        // is tested before the item is read.
        idx = std::clamp<int64_t>(idx, 1, std::max<int64_t>(1, m));
        if (m == 0)
            return void(isamCorrupt());
        ref = cp->Items[idx - 1].Ref;
        key = isamKeyText(cp->Items[idx - 1]);
        return;
    }
    // The place falls on a root item itself. Place 0 lies before the first one and returns
    // reference 0 with an empty key, with no error set.
    if (g >= 1 && n >= 1) {
        const IsamItem& it = root->Items[std::min(g, n) - 1];
        ref = it.Ref;
        key = isamKeyText(it);
    } else {
        ref = 0;
        key.clear();
    }
}

} // namespace melvok
