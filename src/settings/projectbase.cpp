/*
 * Moves project, evaluation, label and note records between the project tables and two in-memory
 * copies, and gives access to their common content and field descriptors. Setters change the edit
 * copy (neuRec...); Change and Add check its length, copy it into the table layer's work record,
 * write that, and refresh the read copy (iRec...) once the write has succeeded. reload_ goes the
 * other way, from the work record to the read copy and, on request, to the edit copy. Evaluations
 * hand log defaults on to the current project of oProjecte, which also supplies the shared default
 * field descriptors.
 */
#include "settings/projectbase.h"

#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "core/text/hpstrings.h"
#include "settings/datproject.h"
#include "settings/project.h"
#include "settings/projecte.h"

#include <cstring>

namespace melvok {

TdbProjectBase::TdbProjectBase(enumProject typ, int Nr, enumTreiberTyp treiberTyp) : TdbBase(treiberTyp), Typ(typ)
{
    if (istProjectArt(Typ)) {
        iRecProject = std::make_unique<TRecProject>();
        neuRecProject = std::make_unique<TRecProject>();
    } else if (Typ == eProjectAuswertung) {
        iRecAuswertung = std::make_unique<TAuswertung>();
        neuRecAuswertung = std::make_unique<TAuswertung>();
    } else if (istLabelArt(Typ)) {
        iRecLabel = std::make_unique<TRecLabel>();
        neuRecLabel = std::make_unique<TRecLabel>();
    } else if (istNotizArt(Typ)) {
        iRecNotiz = std::make_unique<TRecLabelNotiz>();
        neuRecNotiz = std::make_unique<TRecLabelNotiz>();
    }
    // A virtual call in a constructor does not reach a derived class, so this is the getDB of this
    // class. The table set is opened only when there is no driver yet, and mitopendb keeps the
    // result so that the destructor closes just what this object opened.
    if (!getDB() && oDatProject && Typ < kProjectKindAnzahl)
        mitopendb = oDatProject->Open(projectSet(Typ), TreiberLocal, Nr, TreiberTyp);
}

TdbProjectBase::~TdbProjectBase()
{
    if (mitopendb && oDatProject)
        oDatProject->Close(projectSet(Typ), false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbProjectBase::getDB()
{
    return oDatProject ? oDatProject->GetDB(Typ, TreiberTyp, TreiberLocal) : nullptr;
}

char* TdbProjectBase::neuBytes()
{
    return const_cast<char*>(static_cast<const TdbProjectBase*>(this)->neuBytes());
}

// At most one edit copy is allocated, so the order of the tests does not matter. Callers copy and
// zero these bytes with memcpy and memset, so the record types must stay trivially copyable; a
// QString member, for example, would break that.
const char* TdbProjectBase::neuBytes() const
{
    if (neuRecProject)
        return reinterpret_cast<const char*>(neuRecProject.get());
    if (neuRecAuswertung)
        return reinterpret_cast<const char*>(neuRecAuswertung.get());
    if (neuRecLabel)
        return reinterpret_cast<const char*>(neuRecLabel.get());
    if (neuRecNotiz)
        return reinterpret_cast<const char*>(neuRecNotiz.get());
    return nullptr;
}

// The full size in memory, for copying and zeroing. The length handed to the table for writing is
// worked out separately by schreibLaenge.
int TdbProjectBase::recGroesse() const
{
    if (neuRecProject)
        return int(sizeof(TRecProject));
    if (neuRecAuswertung)
        return int(sizeof(TAuswertung));
    if (neuRecLabel)
        return int(sizeof(TRecLabel));
    if (neuRecNotiz)
        return int(sizeof(TRecLabelNotiz));
    return 0;
}

namespace {
// Counterpart of neuBytes for the read copy. Both copies of a kind are allocated together, so a
// non-null neuBytes means this is non-null too; Change, Add and Clear rely on that without a test.
char* projbaseIBytes(TdbProjectBase& p)
{
    if (p.iRecProject)
        return reinterpret_cast<char*>(p.iRecProject.get());
    if (p.iRecAuswertung)
        return reinterpret_cast<char*>(p.iRecAuswertung.get());
    if (p.iRecLabel)
        return reinterpret_cast<char*>(p.iRecLabel.get());
    if (p.iRecNotiz)
        return reinterpret_cast<char*>(p.iRecNotiz.get());
    return nullptr;
}
} // namespace

void TdbProjectBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen)
{
    (void)updateIRec; // the read copy is always refreshed
    char* ib = projbaseIBytes(*this);
    if (!ib)
        return;
    // Without a record from the table layer both copies stay as they were.
    const char* p = getPRec(erzwingen);
    if (!p)
        return;
    std::memcpy(ib, p, size_t(recGroesse()));
    // Replaces the edit copy as well, so changes not yet written are lost when updateNeuRec is
    // set.
    if (updateNeuRec)
        std::memcpy(neuBytes(), ib, size_t(recGroesse()));
}

void TdbProjectBase::meldeFehler(const QString& text) const
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(text, 1);
    userDialogs().hpFehler(text);
}

int TdbProjectBase::schreibLaenge() const
{
    if (neuRecProject)
        return projectSpeicherLaenge(*neuRecProject);
    if (neuRecLabel)
        return labelSpeicherLaenge(*neuRecLabel);
    if (neuRecNotiz)
        return notizSpeicherLaenge(*neuRecNotiz);
    return 0;
}

// Writes the edit copy over the current row. A failure at any step returns false and leaves the
// edit copy alone, so the caller's changes are still there for another attempt.
bool TdbProjectBase::Change(enumDBChangeTyp Fast)
{
    char* nb = neuBytes();
    if (!nb)
        return false;
    const int laenge = schreibLaenge();
    // Tested before the work record is touched: a length field that does not fit its block stops
    // the write while nothing has been changed yet.
    if (laenge < 0) {
        meldeFehler(QStringLiteral("Projektdatensatz %1 nicht gespeichert: die L\u00e4ngenangabe des Datenblocks "
                                   "ist ung\u00fcltig.")
                        .arg(autore()));
        return false;
    }
    // The row has to be found before getPRec hands out the work record, because the next steps
    // overwrite that record completely.
    if (!getDB() || !FindeAktuellen(true))
        return false;
    char* w = getPRec(false);
    if (!w)
        return false;
    std::memcpy(w, nb, size_t(recGroesse()));
    const bool r = ChangePrim(Fast, laenge);
    // The read copy follows only a successful write. getHauptKeyStr builds the key from it, so
    // after a failure it must go on describing the row as stored.
    if (r)
        std::memcpy(projbaseIBytes(*this), nb, size_t(recGroesse()));
    return r;
}

bool TdbProjectBase::Add()
{
    char* nb = neuBytes();
    if (!nb)
        return false;
    const int laenge = schreibLaenge();
    if (laenge < 0) {
        meldeFehler(QStringLiteral("Projektdatensatz nicht hinzugef\u00fcgt: die L\u00e4ngenangabe des Datenblocks "
                                   "ist ung\u00fcltig."));
        return false;
    }
    ClearPrim();
    if (!getDB())
        return false;
    char* w = getPRec(false);
    if (!w)
        return false;
    std::memcpy(w, nb, size_t(recGroesse()));
    const bool r = AddPrim(eDBAddStd, laenge);
    if (!r)
        return false;
    // Labels are identified by group, name and running number, so no number is fetched for them.
    // For the other kinds the record is read again and its bytes 4 to 7 give the new number; if
    // that is 0 or less, getWorkRefNr supplies it.
    if (!istLabelArt(Typ)) {
        // The number the table assigned: the new row's autokey.
        std::int32_t a = 0;
        if (const char* p = getPRec(true))
            std::memcpy(&a, p + 4, 4);
        if (a <= 0)
            a = std::int32_t(getWorkRefNr());
        // The number goes into the edit copy before that is copied to the read copy, so autore and
        // getHauptKeyStr both name the new row afterwards.
        std::memcpy(nb + 4, &a, 4);
    }
    std::memcpy(projbaseIBytes(*this), nb, size_t(recGroesse()));
    return true;
}

// Zeroes both copies, so unsaved edits are lost, autore reads 0 and the key string no longer names
// the former row.
void TdbProjectBase::Clear()
{
    ClearPrim();
    if (char* nb = neuBytes()) {
        std::memset(nb, 0, size_t(recGroesse()));
        std::memset(projbaseIBytes(*this), 0, size_t(recGroesse()));
    }
}

// The key comes from the read copy, not the edit copy: a label renamed by setName but not yet
// written is still looked up under its stored name.
QString TdbProjectBase::getHauptKeyStr()
{
    const bool isam = getTreiberTyp() == eTreiberIsam;
    if (iRecProject)
        return oStrings->link2KeyStr(iRecProject->autore, isam);
    if (iRecAuswertung)
        return oStrings->link2KeyStr(iRecAuswertung->autore, isam);
    if (iRecNotiz)
        return oStrings->link2KeyStr(iRecNotiz->autore, isam);
    if (iRecLabel) {
        const QString t = sqlTrenner();
        return oStrings->PadCut(iRecLabel->Gruppe.str(), 10, isam) + t
               + oStrings->PadCut(iRecLabel->Name.str(), 20, isam) + t + oStrings->int2link(iRecLabel->lfdNummer, isam);
    }
    return QString();
}

// Reads the number from bytes 4 to 7 of the edit copy, the place Add writes it to, so the record
// types have to keep it at that offset. Without a record the answer is 0.
std::int32_t TdbProjectBase::autore() const
{
    const char* nb = neuBytes();
    if (!nb)
        return 0;
    std::int32_t a = 0;
    std::memcpy(&a, nb + 4, 4);
    return a;
}

QString TdbProjectBase::Name() const
{
    if (neuRecProject)
        return neuRecProject->Name.str();
    if (neuRecAuswertung)
        return neuRecAuswertung->Name.str();
    if (neuRecLabel)
        return neuRecLabel->Name.str();
    return QString();
}

// Has no effect on a note record, for which Name returns an empty string.
void TdbProjectBase::setName(const QString& s)
{
    if (neuRecProject)
        neuRecProject->Name = s;
    else if (neuRecAuswertung)
        neuRecAuswertung->Name = s;
    else if (neuRecLabel)
        neuRecLabel->Name = s;
}

QString TdbProjectBase::Bemerkung() const
{
    if (neuRecProject)
        return neuRecProject->Bemerkung.str();
    if (neuRecAuswertung)
        return neuRecAuswertung->Bemerkung.str();
    return QString();
}

void TdbProjectBase::setBemerkung(const QString& s)
{
    if (neuRecProject)
        neuRecProject->Bemerkung = s;
    else if (neuRecAuswertung)
        neuRecAuswertung->Bemerkung = s;
}

TLLogbuch* TdbProjectBase::getLLP()
{
    return const_cast<TLLogbuch*>(static_cast<const TdbProjectBase*>(this)->getLLP());
}

// The pointer leads into the edit copy: a change made through it reaches the table with the next
// Change, and it must not be kept beyond the life of this object.
const TLLogbuch* TdbProjectBase::getLLP() const
{
    if (neuRecProject)
        return &neuRecProject->LL;
    if (neuRecAuswertung)
        return &neuRecAuswertung->LL;
    if (neuRecLabel)
        return &neuRecLabel->LL;
    return nullptr;
}

TLLogbuch TdbProjectBase::getLL_() const
{
    // Kinds without a logbook definition give an all-zero one.
    TLLogbuch ll{};
    if (const TLLogbuch* p = getLLP())
        ll = *p;
    return ll;
}

void TdbProjectBase::setLL(const TLLogbuch& LL)
{
    if (TLLogbuch* p = getLLP())
        *p = LL;
}

TdbProjectBase* TdbProjectBase::aktProjectFuerAuswertung() const
{
    if (Typ != eProjectAuswertung || !oProjecte)
        return nullptr;
    TdbProjectBase* p = oProjecte->getAktProject();
    // Returning the object itself would make getLogVorgabeP and setLogVorgabe call themselves
    // without end.
    return p == this ? nullptr : p;
}

TLogVorgabe* TdbProjectBase::getLogVorgabeP()
{
    if (neuRecProject)
        return &neuRecProject->LogVorgabe;
    if (TdbProjectBase* p = aktProjectFuerAuswertung())
        return p->getLogVorgabeP();
    return nullptr;
}

TLogBuchA2000* TdbProjectBase::getLogVorgabePL()
{
    TLogVorgabe* v = getLogVorgabeP();
    return v ? &v->L_ : nullptr;
}

// LV keeps its former content when no log defaults can be found, so the caller should initialise
// it.
void TdbProjectBase::getLogVorgabe_(TLogVorgabe& LV)
{
    if (TLogVorgabe* v = getLogVorgabeP())
        LV = *v;
}

// For an evaluation this alters the edit copy of the current project, so it is that project's
// Change, not the evaluation's, that stores the new values.
void TdbProjectBase::setLogVorgabe(const TLogVorgabe& LV)
{
    if (neuRecProject)
        neuRecProject->LogVorgabe = LV;
    else if (TdbProjectBase* p = aktProjectFuerAuswertung())
        p->setLogVorgabe(LV);
}

bool TdbProjectBase::SWLMode()
{
    TLogVorgabe* v = getLogVorgabeP();
    return v && v->swlmode != 0;
}

// --- Field descriptors -------------------------------------------------------

TLBFeld* TdbProjectBase::getLBFeldP(int index, bool EGB)
{
    (void)EGB;
    if (!oProjecte)
        return nullptr;
    TLBFelderXV3_100& def = oProjecte->XV3LBFelder;
    // neuRecProject is used here without a test, so every kind accepted by istProjectArt0_11 must
    // also be accepted by istProjectArt, which decides the allocation.
    if (istProjectArt0_11(Typ)) {
        if (index >= 1 && index <= 50) {
            TLBFeld& slot = neuRecProject->LBFelder_50[index - 1];
            if (slot.Wert != 0)
                return &slot;
            slot = def[index];
            return &def[index];
        }
        // Fields 51 to 60 lie in a second array: 51 is LBFelder_10[0] and 60 is LBFelder_10[9]. A
        // slot whose Wert is 0 counts as unset, and the pointer then refers to the table shared
        // through oProjecte, not to this record.
        if (index >= 51 && index <= 60) {
            TLBFeld& slot = neuRecProject->LBFelder_10[index - 51];
            return slot.Wert != 0 ? &slot : &def[index];
        }
        return nullptr;
    }
    if (Typ == eProjectAuswertung) {
        if (index >= 1 && index <= 50)
            return &neuRecAuswertung->LBFelder_50[index - 1];
        if (index >= 51 && index <= 60) {
            TLBFeld& slot = neuRecAuswertung->LBFelder_10[index - 51];
            return slot.Wert != 0 ? &slot : &def[index];
        }
        return nullptr;
    }
    // Labels carry no descriptors of their own and use the shared table directly, over its full
    // range of 1 to 100.
    if (istLabelArt(Typ))
        return index >= 1 && index <= 100 ? &def[index] : nullptr;
    return nullptr;
}

TLBFeld TdbProjectBase::getLBFeld(int index, bool EGB)
{
    TLBFeld f{};
    if (TLBFeld* p = getLBFeldP(index, EGB))
        f = *p;
    return f;
}

void TdbProjectBase::PackLBFelder(TLBFelderXV3_100& a)
{
    if (!istProjectArt0_11(Typ))
        return;
    std::memset(&a, 0, sizeof a);
    // Reads the work record of the table layer, not the edit copy, so descriptors changed but not
    // yet written do not show up. Without a record the result stays all zero.
    const char* w = getPRec(false);
    if (!w)
        return;
    const auto* r = reinterpret_cast<const TRecProject*>(w);
    for (int i = 0; i < 50; ++i)
        a.f[i] = r->LBFelder_50[i];
    // The first slot of the second array decides for all ten: if its Wert is 0, entries 50 to 59
    // of f come from the shared defaults, or are empty without oProjecte.
    const bool slot51 = r->LBFelder_10[0].Wert != 0;
    for (int i = 0; i < 10; ++i)
        a.f[50 + i] = slot51 ? r->LBFelder_10[i] : (oProjecte ? oProjecte->XV3LBFelder.f[50 + i] : TLBFeld{});
}

TLBFelderXV3_100* TdbProjectBase::getLBFelderP(bool EGB)
{
    if (istProjectArt0_11(Typ)) {
        // Entry 1 doubles as the mark for a filled table: it is packed on the first call and
        // reused as long as that Wert is not 0.
        if (LBFelderIntern[1].Wert == 0)
            PackLBFelder(LBFelderIntern);
        return &LBFelderIntern;
    }
    if (Typ == eProjectAuswertung) {
        // Fields 48 to 50 have a special meaning in evaluations. With EGB set, missing ones are
        // filled from the evaluation defaults; otherwise their key length is set to 0.
        for (int i = 48; i <= 50; ++i) {
            if (EGB) {
                if (LBFelderIntern[i].Wert == 0)
                    ToProjecte::InitProjectXV3(std::uint8_t(i), LBFelderIntern, Typ);
            } else {
                LBFelderIntern[i].keylen = 0;
            }
        }
        return &LBFelderIntern;
    }
    if (istLabelArt(Typ) && oProjecte)
        return &oProjecte->XV3LBFelder;
    return nullptr;
}

TLBFelderXV3_100 TdbProjectBase::getLBFelder(bool EGB)
{
    TLBFelderXV3_100 t{};
    if (TLBFelderXV3_100* p = getLBFelderP(EGB))
        t = *p;
    return t;
}

void TdbProjectBase::setLBFelder(const TLBFelderXV3_100& f)
{
    TLBFeld* f50 = nullptr;
    TLBFeld* f10 = nullptr;
    if (istProjectArt0_11(Typ)) {
        f50 = neuRecProject->LBFelder_50;
        f10 = neuRecProject->LBFelder_10;
    } else if (Typ == eProjectAuswertung) {
        f50 = neuRecAuswertung->LBFelder_50;
        f10 = neuRecAuswertung->LBFelder_10;
    } else {
        return;
    }
    // Just the first 60 descriptors have a place in the record; entries 60 to 99 of f are ignored.
    for (int i = 0; i < 50; ++i)
        f50[i] = f.f[i];
    for (int i = 0; i < 10; ++i)
        f10[i] = f.f[50 + i];
}

int TdbProjectBase::LBFeldVon() const
{
    return (istProjectArt0_11(Typ) || Typ == eProjectAuswertung || istLabelArt(Typ)) ? 1 : 0;
}

int TdbProjectBase::LBFeldBis() const
{
    if (istProjectArt0_11(Typ) || Typ == eProjectAuswertung)
        return 60;
    return istLabelArt(Typ) ? 100 : 0;
}

int TdbProjectBase::GlobCNr2LBIndex(int GlobCNr, bool EGB)
{
    const int bis = LBFeldBis();
    // Kinds without descriptors start at 0, so the test for i >= 1 ends the loop at once and the
    // result is -1. The first match wins: for a label with the built-in defaults, GlobCNr 44 gives
    // index 3, the UTC field.
    for (int i = LBFeldVon(); i >= 1 && i <= bis; ++i) {
        const TLBFeld* f = getLBFeldP(i, EGB);
        if (f && f->Wert == GlobCNr)
            return i;
    }
    return -1;
}

} // namespace melvok
