/*
 * Opens, finds and closes the table drivers behind a project's logbook and QSO tables. Four kinds
 * take a numbered slot per project; the other six share one driver each for the whole program.
 * Open and Close walk a set of kinds in a fixed order and hand each to oeffneArt or schliesseArt.
 * Opening comes first: it creates the driver and writes the slot number into the project object,
 * where getDat and the close look it up. A table opened anew may also get a test read and a
 * correction pass.
 */
#include "logbook/datqso.h"

#include "core/hooks.h"
#include "logbook/qsokatalog.h"
#include "logbook/qsokeys.h"
#include "logbook/qsomatch.h"
#include "logbook/qsozuordnen.h"
#include "settings/project.h"
#include "settings/projecte.h"
#include "settings/setups.h"
#include "storage/recordfile/driver/ifdcodes.h"
#include "storage/recordfile/driver/isamerror.h"

#include <QDir>

#include <cstddef>
#include <cstring>

namespace melvok {

ToDatQSO* oDatQSO = nullptr;

namespace {

// A table's work record as a logbook record. Only the tables of the
// logbook's own layout hold one; a legacy logbook's, an import's or a note
// table's records are shorter and of other types, and answer nullptr
// rather than a record read past its end.
PLogbuchQy dqLogbuchRec(TdbTreiber* t, enumQSO was)
{
    const TQSOArtDef* def = QSOArtDef(was);
    // The record size is the test of the type: a kind whose definition names another size than
    // TLogbuchQy never reaches the cast below.
    if (!t || !def || def->SizeRec != int(sizeof(TLogbuchQy)))
        return nullptr;
    return reinterpret_cast<PLogbuchQy>(t->trGetPRec(false));
}

// One text for the whole program, held in a function-local static: the project whose logbook was
// corrected last. oeffneArt compares it with the project being opened, and the destructor of
// ToDatQSO empties it.
QString& dqLetzteKorrektur()
{
    static QString name;
    return name;
}

QString dqPadCut(const QString& s, int n) { return s.size() >= n ? s.left(n) : s + QString(n - s.size(), QLatin1Char(' ')); }

// A 30-character key for projects that cannot be told apart by number. The fixed widths keep the
// two parts separate: group "A" with name "BC" and group "AB" with name "C" would both read "ABC"
// if simply joined.
QString dqLabelKey(TdbProject* p) { return dqPadCut(p->Gruppe(), 10) + dqPadCut(p->Name(), 20); }

bool dqIstLabel(TdbProject* p) { return p->GetTyp() == eProjectLabel; }

// The number a project's native table of the kind is named after: a label
// project uses the current project's tables, an evaluation the logbook of
// the project it evaluates; the second logbook handle always the own one.
std::int32_t dqTabellenNr(TdbProject* p, enumQSO was)
{
    // Without a current project a label project gets number 0.
    if (was != eQSOLXv3_2 && dqIstLabel(p))
        return oProjecte && oProjecte->getAktProject() ? oProjecte->getAktProject()->autore() : 0;
    if (was == eQSOLXV3 && p->GetTyp() == eProjectAuswertung)
        return p->RefLBProject();
    return p->autore();
}

// A negative folder number means no folder and gives the empty text; it must be caught before the
// cast to size_t turns it into a huge index.
QString dqOrdner(int dir) { return dir < 0 ? QString() : setupsView().getDirs()[std::size_t(dir)]; }

// The keys the SQLite table gets: those with a column list (the others
// serve the record-file engine only and end the list).
ToKeys dqSQLKeys(const ToKeys& k)
{
    ToKeys r;
    for (const TRecKey& key : k.arr) {
        // The first key without a column list ends the list, so a key that SQLite is to have must
        // stand before it.
        if (key.sql.trimmed().isEmpty())
            break;
        r.add(key.len, key.dup, key.sql);
    }
    return r;
}

// Puts the program's working-folder text back however the open ends.
struct DqArbeitsordner {
    // The prefix is read when the object is made and written back by the destructor, so each
    // return out of oeffneArt restores it without code of its own.
    QString gemerkt = isamPathPrefix();
    ~DqArbeitsordner() { setIsamPathPrefix(gemerkt); }
};

// The order in which Open and Close go through a set. Open stops at the first kind that fails, so
// this order also decides which tables are already open by then. A kind left out here would be
// ignored by both.
const enumQSO kDqReihe[10] = {eQSOLXV3,  eQSOLXv3_2, eQSOLDXAW,  eQSOLUndo,  eQSOQSLviaXv2,
                              eQSOLogNotiz, eQSOQXV3, eQSOQXv3_2, eQSOLA2000, eQSOQA2000};

void dqRegistriereFunktionen(TdbTreiber* t)
{
    if (t && t->SqLiteTreiber && t->SqLiteTreiber->connection()
        && !RegistriereUCASE(t->SqLiteTreiber->connection()->handle())) {
        // The conditions on text columns then fail as statements and are
        // reported by the driver; the table itself works.
    }
}

} // namespace

const QString& ToDatQSO::letzteKorrektur() { return dqLetzteKorrektur(); }
void ToDatQSO::setLetzteKorrektur(const QString& name) { dqLetzteKorrektur() = name; }

ToDatQSO::ToDatQSO() = default;

ToDatQSO::~ToDatQSO()
{
    // Slots and shared drivers are deleted alike; a place never used holds a null pointer, which
    // delete accepts.
    for (auto* a : {&arrTreiberLogbuchQy, &arrTreiberQSOQy, &arrTreiberQSO2Qy, &arrTreiberLogbuchQy_2})
        for (LogDriverItem& s : *a) {
            delete s.Treiber;
            s.Treiber = nullptr;
        }
    for (TdbTreiber** h : {&dbTreiberLogbuchQydxaw, &dbTreiberLogbuchQyUndo, &dbTreiberLogbuchA2000Xv,
                           &dbTreiberQSOA2000Xv, &dbTreiberQSLviaXv2, &dbTreiberLogNotiz}) {
        delete *h;
        *h = nullptr;
    }
    // Emptied so that a later ToDatQSO object runs the correction again, even for the same
    // project.
    dqLetzteKorrektur().clear();
}

// --- Kinds -------------------------------------------------------------------------

enumQSO ToDatQSO::getEnumQSO(TdbProject* dbProjectFest, enumLbWas eLbWas)
{
    // A null project, or one without logbook data, is allowed and gets the kinds of the program's
    // own layout.
    const TLLogbuch* l = dbProjectFest ? dbProjectFest->getLLP() : nullptr;
    const bool alt = l && l->Logbuchprogramm.str() == QLatin1String("ORVALIS");
    switch (eLbWas) {
    case eLbLog: return alt ? eQSOLA2000 : eQSOLXV3;
    case eLbQSO2: return eQSOQXv3_2;
    case eLbDXAW: return eQSOLDXAW;
    case eLbUndo: return eQSOLUndo;
    // Any view not named above counts as the QSO view.
    default: return alt ? eQSOQA2000 : eQSOQXV3;
    }
}

QString ToDatQSO::GetDatName(enumQSO was)
{
    switch (was) {
    case eQSOLXV3: return QStringLiteral("LB6");
    case eQSOQXV3: return QStringLiteral("QSO");
    case eQSOLA2000: return QStringLiteral("LB99");
    case eQSOLDXAW: return QStringLiteral("LBDXCCAW");
    case eQSOLUndo: return QStringLiteral("LBUNDO");
    case eQSOQA2000: return QStringLiteral("HQSO2000");
    case eQSOQSLviaXv2: return QStringLiteral("XVQSLVIA");
    case eQSOLogNotiz: return QStringLiteral("XVLNOTE");
    case eQSOQXv3_2: return QStringLiteral("QO2");
    default: return QString();
    }
}

// The arrays of the four kinds kept per project. Slots count from 1 and element 0 stays unused, so
// a slot number below 1 can mean "none". A kind that gets nullptr here has its driver in holder()
// instead.
std::array<LogDriverItem, ToDatQSO::kSlots + 1>* ToDatQSO::slotArray(enumQSO was)
{
    switch (was) {
    case eQSOLXV3: return &arrTreiberLogbuchQy;
    case eQSOQXV3: return &arrTreiberQSOQy;
    case eQSOQXv3_2: return &arrTreiberQSO2Qy;
    case eQSOLXv3_2: return &arrTreiberLogbuchQy_2;
    default: return nullptr;
    }
}

TdbTreiber** ToDatQSO::holder(enumQSO was)
{
    switch (was) {
    case eQSOLDXAW: return &dbTreiberLogbuchQydxaw;
    case eQSOLUndo: return &dbTreiberLogbuchQyUndo;
    case eQSOLA2000: return &dbTreiberLogbuchA2000Xv;
    case eQSOQA2000: return &dbTreiberQSOA2000Xv;
    case eQSOQSLviaXv2: return &dbTreiberQSLviaXv2;
    case eQSOLogNotiz: return &dbTreiberLogNotiz;
    default: return nullptr;
    }
}

// Answers the address inside the project object, not the number, because belegeSlot writes a new
// slot number through it. The four fields match the four arrays of slotArray; a new per-project
// kind needs a case in both.
std::int32_t* ToDatQSO::slotIndex(TdbProject* p, enumQSO was)
{
    if (!p)
        return nullptr;
    switch (was) {
    case eQSOLXV3: return &p->logitemindex;
    case eQSOLXv3_2: return &p->log2itemindex;
    case eQSOQXV3: return &p->qsoitemindex;
    case eQSOQXv3_2: return &p->qso2itemindex;
    default: return nullptr;
    }
}

// Answers the slot 1..kSlots that belongs to the project, or -1. The owner is noted in the slot
// itself: ProjectNr holds the project's number, -1 for a free slot, or -2 for a label project,
// which is then recognised by its name key.
int ToDatQSO::FindeSlot(TdbProject* dbProjectFest, enumQSO was)
{
    if (!dbProjectFest)
        return -1;
    // The openers name a kind by its view: a project whose view maps to a
    // program-wide kind has no slot.
    if (was == eQSOLXV3 || was == eQSOQXV3 || was == eQSOQXv3_2) {
        // For example, a project of the legacy program maps eLbLog to eQSOLA2000; asked for
        // eQSOLXV3 it gets -1, since its logbook lives in the shared driver.
        const enumLbWas view = was == eQSOLXV3 ? eLbLog : (was == eQSOQXV3 ? eLbQSO : eLbQSO2);
        if (getEnumQSO(dbProjectFest, view) != was)
            return -1;
    }
    auto* a = slotArray(was);
    if (!a)
        return -1;
    // For an evaluation the number kept in the project decides alone; the slot's ProjectNr is not
    // compared.
    if (was == eQSOLXV3 && dbProjectFest->GetTyp() == eProjectAuswertung && dbProjectFest->logitemindex > 0
        && dbProjectFest->logitemindex <= kSlots)
        return dbProjectFest->logitemindex;
    const bool label = dqIstLabel(dbProjectFest);
    const QString key = label ? dqLabelKey(dbProjectFest) : QString();
    const std::int32_t nr = dbProjectFest->autore();
    for (int i = 1; i <= kSlots; ++i) {
        const LogDriverItem& s = (*a)[std::size_t(i)];
        if (label ? (s.ProjectNr == -2 && s.ProjectName == key) : s.ProjectNr == nr)
            return i;
    }
    return -1;
}

// Answers -1 both when all slots are taken and when the kind has no slots. The const_cast only
// reaches the non-const slotArray; nothing is changed.
int ToDatQSO::FreierSlot(enumQSO was) const
{
    auto* a = const_cast<ToDatQSO*>(this)->slotArray(was);
    if (!a)
        return -1;
    for (int i = 1; i <= kSlots; ++i)
        if ((*a)[std::size_t(i)].ProjectNr == -1)
            return i;
    return -1;
}

// Reserves a slot and makes sure it has a driver object, which is not opened yet. A project that
// already owns a slot gets the same one back. vonwo is passed on to the project's save.
int ToDatQSO::belegeSlot(TdbProject* p, enumQSO was, const char* vonwo)
{
    int slot = FindeSlot(p, was);
    if (slot < 0) {
        // A view that maps to a program-wide kind takes no slot either.
        bool darf = true;
        if (was == eQSOLXV3 || was == eQSOQXV3 || was == eQSOQXv3_2) {
            const enumLbWas view = was == eQSOLXV3 ? eLbLog : (was == eQSOQXV3 ? eLbQSO : eLbQSO2);
            darf = getEnumQSO(p, view) == was;
        }
        slot = darf ? FreierSlot(was) : -1;
    }
    // No slot left: the open fails and every other slot stays as it was.
    if (slot < 1)
        return -1;
    std::int32_t* idx = slotIndex(p, was);
    // Saving only on a changed number spares a write of the project at each further open.
    if (idx && *idx != slot) {
        *idx = slot;
        // A project whose number is 0 is not saved; it keeps the slot number in memory only.
        if (p->autore() != 0 && !p->Change(eDBChangeFast, QString::fromLatin1(vonwo))) {
            // The slot stays remembered in the project object; the table
            // layer has reported the failed save.
        }
    }
    LogDriverItem& s = (*slotArray(was))[std::size_t(slot)];
    if (dqIstLabel(p)) {
        s.ProjectName = dqLabelKey(p);
        s.ProjectNr = -2;
    } else {
        s.ProjectNr = p->autore();
        s.ProjectName.clear();
    }
    // A driver already there is kept, so opening again works on the same object and pointers
    // handed out by getDat stay good.
    if (!s.Treiber)
        s.Treiber = new TdbTreiber;
    return slot;
}

// --- Open and close --------------------------------------------------------------------

bool ToDatQSO::Open(TdbProject* dbProjectFest, enumsetQSO was, TdbTreiber*& TreiberLocal, const QString& DName,
                    enumTreiberTyp TreiberTyp, bool TestTreiber)
{
    (void)DName;
    (void)TestTreiber;
    // An empty set counts as success. After a failure the kinds opened before it stay open;
    // closing them is left to the caller.
    bool r = true;
    for (enumQSO k : kDqReihe)
        if (r && inQsoSet(was, k))
            r = oeffneArt(dbProjectFest, k, TreiberLocal, TreiberTyp);
    return r;
}

bool ToDatQSO::Open(TdbProject* dbProjectFest, enumLbWas eLbWas, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp,
                    bool TestTreiber)
{
    // Checked here because getEnumQSO would take a null project and answer a kind for it.
    if (!dbProjectFest)
        return false;
    return Open(dbProjectFest, qsoSet(getEnumQSO(dbProjectFest, eLbWas)), TreiberLocal, QString(), TreiberTyp,
                TestTreiber);
}

// Opens one kind. It first finds the place of the driver (slot or shared), then collects keys,
// columns, table name and file for that kind, calls initTreiber once for all kinds, and last does
// the work a newly opened table needs.
bool ToDatQSO::oeffneArt(TdbProject* p, enumQSO was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    if (!p)
        return false;
    const TQSOArtDef* def = QSOArtDef(was);
    // A kind without a definition is passed over as a success, so it does not stop the rest of the
    // set in Open.
    if (!def)
        return true;
    const bool nichtIsam = TreiberTyp != eTreiberIsam;
    DqArbeitsordner arbeitsordner;
    ToKeys keys, keysIsam;
    QStringList spalten;
    QString name, datei;
    int anzKey = def->AnzKey;
    enumDBKonvertTyp konv = def->Konvert;
    FelderZuordnenProc zuordnen;
    FuncBuildKey schluessel;
    // Handed to initTreiber, and also the switch for lending the project further down. The legacy,
    // QSL-via and note kinds set it to nullptr because their key builders get no project.
    void* zusatz = p;
    bool mitIsamListe = false;
    // The address of the driver pointer rather than the driver, so that a new driver lands
    // directly in its holder. For a per-project kind this is nullptr until the slot is known.
    TdbTreiber** geteilt = holder(was);
    std::uint8_t typ = 0;

    if (def->proProject) {
        const int slot = belegeSlot(p, was,
                                    was == eQSOLXV3 ? "_Init_hpLogbuchQy1"
                                    : was == eQSOLXv3_2 ? ""
                                                        : "_Init_hpQSOQy");
        if (slot < 0)
            return false;
        geteilt = &(*slotArray(was))[std::size_t(slot)].Treiber;
        // A working copy: changes reach the project only through setLL.
        TLLogbuch ll = p->getLL_();
        const bool qso = was == eQSOQXV3 || was == eQSOQXv3_2;
        if (qso) {
            QDir().mkpath(dqOrdner(DirTemp));
            // Counts of 1 to 100 stay, 0 or 101 become 1. Layout 9 then overrides the result with
            // its fixed 36.
            if (ll.QSOIndexe == 0 || ll.QSOIndexe > 100)
                ll.QSOIndexe = 1;
            if (ll.DateiTyp == 9)
                ll.QSOIndexe = 36;
        } else if (ll.LBIndexe == 0) {
            ll.LBIndexe = 1;
        }
        if (!qso && ll.DateiTyp == 9)
            ll.LBIndexe = 36;
        // Layout 0 becomes 6 here, before typ is read, so the code below never meets a 0 for these
        // kinds. The second logbook handle keeps its layout.
        if (was != eQSOLXv3_2 && (ll.DateiTyp == 0 || ll.DateiTyp == 6)) {
            ll.LBIndexe = 50;
            ll.DateiTyp = 6;
        }
        p->setLL(ll);
        typ = ll.DateiTyp;
        if (was != eQSOLXv3_2 && typ != 5 && typ != 6 && typ != 9) {
            // Older layouts take their keys from the sort items.
            std::uint8_t* schl = qso ? ll._QSOSchluessel : ll._LBSchluessel;
            std::int32_t n = 0;
            // Zero marks a free place in the search below, so old entries must go first.
            std::memset(schl, 0, 52);
            QStringList ts;
            // Stores the positions of the non-empty sort items without gaps. With the items "a",
            // "", "c" the bytes become 1, 3 and n is 2. Positions end at 255, the most a byte
            // holds; once all 52 places are taken, further items are neither stored nor counted.
            p->getSortItems(ts, nullptr, true, eProjectFeldKlein, false);
            for (int i = 1; i <= ts.size() && i <= 255; ++i) {
                if (ts[i - 1].isEmpty())
                    continue;
                for (int j = 0; j < 52; ++j) {
                    if (schl[j] == 0 || schl[j] == i) {
                        if (schl[j] != i) {
                            schl[j] = std::uint8_t(i);
                            ++n;
                        }
                        break;
                    }
                }
            }
            (qso ? ll.QSOIndexe : ll.LBIndexe) = n;
            // Stored a second time because the key bytes and their count were filled in after the
            // first setLL.
            p->setLL(ll);
        }
        const int kind = was == eQSOLXV3 ? eLbKindLog
                         : was == eQSOLXv3_2 ? eLbKindLog2
                         : was == eQSOQXV3 ? eLbKindQSO
                                           : eLbKindQSO2;
        anzKey = qso ? ll.QSOIndexe : ll.LBIndexe;
        LogbuchSchluessel(p, ll, anzKey, keys, kind, nichtIsam, qso);
        if (was == eQSOLXV3) {
            // The main logbook carries a second list, built as for the record-file engine,
            // whichever engine is being opened; initTreiber receives both.
            LogbuchSchluessel(p, ll, anzKey, keysIsam, kind, false, false);
            mitIsamListe = true;
            konv = typ == 6 ? eTreiberKonvertStd : eTreiberKonvertNo;
        }
        spalten = LogbuchSpalten(p, kind);
        // The number is not always the project's own: an evaluation opens the table of the project
        // it evaluates.
        name = QSOTabellenName(was, dqTabellenNr(p, was));
        const enumLbWas sicht = was == eQSOQXV3 ? eLbQSO : was == eQSOQXv3_2 ? eLbQSO2 : eLbLog;
        zuordnen = LogbuchFelderZuordnen(p, sicht);
        schluessel = LogbuchKey(sicht);
    } else {
        switch (was) {
        case eQSOLDXAW: case eQSOLUndo:
            AwardSchluessel(p, keys);
            spalten = AwardSpalten();
            zuordnen = DXAWFelderZuordnen(p, was == eQSOLDXAW ? eLbDXAW : eLbUndo);
            schluessel = was == eQSOLDXAW ? FuncBuildKey(&DXAWKey) : FuncBuildKey(&UndoKey);
            break;
        case eQSOLA2000: case eQSOQA2000:
            A2000Schluessel(keysIsam, was == eQSOQA2000);
            // The record-file back end takes every key; SQLite those with columns.
            keys = nichtIsam ? dqSQLKeys(keysIsam) : keysIsam;
            mitIsamListe = true;
            spalten = A2000Spalten();
            zuordnen = &A2000FelderZuordnen;
            schluessel = was == eQSOQA2000 ? FuncBuildKey(&A2000QSOKey) : FuncBuildKey(&A2000LogbuchKey);
            // No project is lent for these kinds.
            zusatz = nullptr;
            break;
        case eQSOQSLviaXv2:
            QSLviaSchluessel(keys);
            spalten = QSLviaSpalten();
            zuordnen = &QSLviaFelderZuordnen;
            schluessel = &QSLviaKey;
            zusatz = nullptr;
            break;
        case eQSOLogNotiz:
            LogNotizSchluessel(keys);
            spalten = LogNotizSpalten();
            zuordnen = &LogNotizFelderZuordnen;
            schluessel = &LogNotizKey;
            zusatz = nullptr;
            break;
        default: return true;
        }
        // These tables belong to no project number, hence the 0. Without a name there is nothing
        // to open, and the open fails.
        name = QSOTabellenName(was, 0, p->ImportDatei());
        if (name.isEmpty())
            return false;
    }
    if (was == eQSOLA2000) {
        // Only the file name of the import path is used, in the folder of the definition:
        // "D:\Log\A.DAT" becomes "D:/Log/A.DAT" and then "A.DAT". Turning the backslashes first
        // lets one separator serve both spellings. No separator is added after the folder text.
        QString d = p->ImportDatei();
        d.replace(QLatin1Char('\\'), QLatin1Char('/'));
        datei = dqOrdner(def->Ordner) + d.section(QLatin1Char('/'), -1);
    } else {
        datei = dqOrdner(def->Ordner) + name;
    }
    // The record-file engine opens as many keys as the list defines (a
    // label layout keys its records only by number there).
    if (!nichtIsam && anzKey > keys.getLen())
        anzKey = keys.getLen();
    // Needed for the shared kinds only; belegeSlot has already made the driver of a slot.
    if (!*geteilt)
        *geteilt = new TdbTreiber;
    // The key builders of a legacy file read the project being opened: the
    // table layer cannot reach the project object, so it is lent for the
    // open (which runs the conversion) and taken back afterwards.
    TdbBase* geliehen = oProjecte ? oProjecte->IsamProject : nullptr;
    if (oProjecte && zusatz)
        oProjecte->IsamProject = p;
    const std::uint8_t r = initTreiber(TreiberTyp, *geteilt, def->SizeRec, def->SizeVarRec, name, datei, anzKey,
                                       schluessel, false, def->Gruppe, konv, spalten, zuordnen, TreiberLocal,
                                       zusatz, &keys, mitIsamListe ? &keysIsam : nullptr);
    // Put back before the result is looked at, so a failed open does not leave the project lent.
    if (oProjecte)
        oProjecte->IsamProject = geliehen;
    if (r == eOeffnenFehler)
        return false;
    // Only a table opened anew needs this; repeating it for one already in use would move its
    // current record.
    if (r == eOeffnenNeu && !nichtIsam)
        isamNachOeffnen(*geteilt, was, typ, datei);
    dqRegistriereFunktionen(TreiberLocal);
    // Only the last project is remembered: opening A twice anew corrects it once, while A, B, A
    // runs three corrections.
    if (r == eOeffnenNeu && was == eQSOLXV3 && typ == 9 && dqLetzteKorrektur() != p->Name()) {
        Korrektur(eDBKorrekturStartImmer, qsoSet(eQSOLXV3), p, TreiberTyp, TreiberLocal);
        dqLetzteKorrektur() = p->Name();
    }
    return true;
}

// Work after a new open with the record-file engine: sets up the record numbering and reads one
// record to learn whether the table is empty, filled or unreadable.
void ToDatQSO::isamNachOeffnen(TdbTreiber* Tr, enumQSO was, std::uint8_t typ, const QString& datei)
{
    if (!Tr || !Tr->IsamTreiber)
        return;
    switch (was) {
    case eQSOLXV3: case eQSOLXv3_2: case eQSOQXV3: case eQSOQXv3_2: case eQSOLDXAW: case eQSOLUndo: break;
    default: return; // the legacy, QSL-via and note tables have no post-open work
    }
    // The logbooks number their records through key 1, the QSO work tables
    // of the older layouts too.
    const bool autoKey = was == eQSOLXV3 || was == eQSOLXv3_2 || ((was == eQSOQXV3 || was == eQSOQXv3_2) && typ != 9);
    // The offset tells the driver where in the record the number stands, so it must follow the
    // layout of TLogbuchQy.
    if (autoKey)
        SetAutoKey_(Tr, 1, qint64(offsetof(TLogbuchQy, autore)), eTreiberIsam);
    bool da = false;
    QString lesefehler;
    try {
        // A failure can arrive as an exception or as a false result with an error class. Both end
        // as text in lesefehler, so the check below handles them alike.
        da = Tr->trErste(1, eDBLimit1, {});
        // "Nothing found" is an empty table; any worse class is a read that failed.
        if (!da && MaxErrorClass > IFDKlasseNichtGefunden)
            lesefehler = QStringLiteral("Fehlerklasse ") + QString::number(MaxErrorClass);
    } catch (const EDBError& e) {
        lesefehler = e.Meldung.isEmpty() ? QString::fromLocal8Bit(e.what()) : e.Meldung;
    }
    if (!lesefehler.isEmpty()) {
        // Unread is not empty: the next record number is unknown, so the
        // auto key stays as it is and the table takes no writes.
        Tr->IsamTreiber->schreibGesperrt = true;
        userDialogs().hpFehler(QStringLiteral("Die Tabelle %1 kann nicht gelesen werden. Sie wird nicht beschrieben, "
                                              "damit keine Satznummer doppelt vergeben wird.")
                                   .arg(QDir::toNativeSeparators(datei))
                               + QStringLiteral("\r\n") + lesefehler);
        return;
    }
    if (!da) {
        // With no first record read, the work record's number field is set to 0 by hand. memcpy is
        // used because the record is plain bytes with no promised alignment.
        if (char* w = Tr->trGetPRec(false)) {
            const std::int32_t null = 0;
            std::memcpy(w + offsetof(TLogbuchQy, autore), &null, sizeof null);
        }
    }
}

void ToDatQSO::Close(TdbProject* dbProjectFest, enumsetQSO was, bool closekomplett, TdbTreiber*& TreiberLocal,
                     enumTreiberTyp TreiberTyp, bool TestTreiber)
{
    (void)TestTreiber;
    // Closing before the database layer is set up, or without a project, does nothing.
    if (!dbProjectFest || !DBIstInitialisiert(TreiberTyp))
        return;
    for (enumQSO k : kDqReihe)
        if (inQsoSet(was, k))
            schliesseArt(dbProjectFest, k, closekomplett, TreiberLocal, TreiberTyp);
}

void ToDatQSO::Close(TdbProject* dbProjectFest, enumLbWas eLbWas, bool closekomplett, TdbTreiber*& TreiberLocal,
                     enumTreiberTyp TreiberTyp, bool TestTreiber)
{
    if (!dbProjectFest)
        return;
    Close(dbProjectFest, qsoSet(getEnumQSO(dbProjectFest, eLbWas)), closekomplett, TreiberLocal, TreiberTyp,
          TestTreiber);
}

void ToDatQSO::schliesseArt(TdbProject* p, enumQSO was, bool closekomplett, TdbTreiber*& TreiberLocal,
                            enumTreiberTyp TreiberTyp)
{
    if (auto* a = slotArray(was)) {
        const std::int32_t* idx = slotIndex(p, was);
        // No slot number in the project means the kind was not opened for it, which is no error.
        if (!idx || *idx < 1 || *idx > kSlots)
            return;
        LogDriverItem& s = (*a)[std::size_t(*idx)];
        if (!s.Treiber)
            return;
        SchliesseTreiber(TreiberTyp, s.Treiber, TreiberLocal, closekomplett);
        // The slot becomes free only when the close has taken the driver away. If the driver
        // remains, the slot stays with its project and the next open finds it again.
        if (!s.Treiber) {
            s.ProjectNr = -1;
            s.ProjectName.clear();
        }
        return;
    }
    if (TdbTreiber** h = holder(was))
        SchliesseTreiber(TreiberTyp, *h, TreiberLocal, closekomplett);
}

// --- Drivers ----------------------------------------------------------------------------

TdbTreiber* ToDatQSO::getDat(TdbProject* dbProjectFest, enumQSO was, enumTreiberTyp TreiberTyp,
                             TdbTreiber* TreiberLocal, bool MitMeldung)
{
    (void)TreiberTyp;
    (void)MitMeldung;
    // A real local driver goes before the one in the slot or holder; a dummy is passed over.
    // Otherwise the slot number in the project is used as it stands, without searching by owner.
    // The shared kinds ignore the project, so a null one still works for them.
    if (TreiberLocal && !TreiberLocal->istDummy)
        return TreiberLocal;
    if (auto* a = slotArray(was)) {
        const std::int32_t* idx = slotIndex(dbProjectFest, was);
        if (!idx || *idx < 1 || *idx > kSlots)
            return nullptr;
        return (*a)[std::size_t(*idx)].Treiber;
    }
    TdbTreiber** h = holder(was);
    return h ? *h : nullptr;
}

TdbTreiber* ToDatQSO::getDat(TdbProject* dbProjectFest, enumLbWas eLbWas, enumTreiberTyp TreiberTyp,
                             TdbTreiber* TreiberLocal, bool MitMeldung)
{
    return getDat(dbProjectFest, getEnumQSO(dbProjectFest, eLbWas), TreiberTyp, TreiberLocal, MitMeldung);
}

TdbTreiber* ToDatQSO::getDB(TdbProject* dbProjectFest, enumQSO was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal,
                            bool TestTreiber, bool MitMeldung)
{
    (void)TestTreiber;
    TdbTreiber* t = getDat(dbProjectFest, was, TreiberTyp, TreiberLocal, MitMeldung);
    // Unlike getDat, this answers nullptr for a driver that does not pass the check for the wanted
    // type, so callers must test the result.
    return t && t->trCheckTreiberTyp(TreiberTyp) ? t : nullptr;
}

PLogbuchQy ToDatQSO::getRecLogbuchQy(TdbProject* dbProjectFest, enumLbWas eLbWas, enumTreiberTyp TreiberTyp,
                                     TdbTreiber* TreiberLocal)
{
    if (!dbProjectFest)
        return nullptr;
    const enumQSO was = getEnumQSO(dbProjectFest, eLbWas);
    // A project with a slot gets the record of the slot's driver, even when TreiberLocal is given;
    // TreiberLocal counts only when no slot is found. The answer points into the driver's work
    // record and is no copy, so the driver's next read may change it.
    const int slot = FindeSlot(dbProjectFest, was);
    if (slot >= 1 && slot <= kSlots)
        return dqLogbuchRec((*slotArray(was))[std::size_t(slot)].Treiber, was);
    return dqLogbuchRec(getDat(dbProjectFest, was, TreiberTyp, TreiberLocal, true), was);
}

// Runs the correction pass for the main logbook; other kinds in the set are ignored. A call made
// while a pass is running returns at once, so a pass that opens a logbook itself cannot start a
// second one.
void ToDatQSO::Korrektur(enumDBKorrektur eK, enumsetQSO was, TdbProject* dbProjectFest, enumTreiberTyp TreiberTyp,
                         TdbTreiber*& TreiberLocal)
{
    (void)TreiberLocal;
    if (inKorrektur || (oSetups && oSetups->getWeitere()->Upd.Datenbankenschnellschliessen))
        return;
    // Clears the flag on leaving, also when the pass throws; otherwise no further correction would
    // run.
    struct Zurueck {
        bool& b;
        ~Zurueck() { b = false; }
    } zurueck{inKorrektur};
    inKorrektur = true;
    // KorrekturPass may be unset; then nothing is corrected.
    if (inQsoSet(was, eQSOLXV3) && eK != eDBKorrekturStartPrim && KorrekturPass)
        KorrekturPass(dbProjectFest, TreiberTyp);
}

} // namespace melvok
