/*
 * Describes the project, evaluation, label and note tables by kind and opens, closes and corrects
 * them for two back ends, ISAM and SQLite. Open splits a set of kinds into single calls of
 * oeffneTabelle, which collects file name, folder, sizes, keys, columns and the field mapping of a
 * kind and hands them to initTreiber. Each table has one shared driver owned by ToDatProject; with
 * SQLite the caller's own TreiberLocal does the work as well. A newly opened table then gets its
 * auto number, its first position or its correction run. Keys are described twice, in datprojKeys
 * and in BuildKey, and the two must agree.
 */
#include "settings/datproject.h"

#include "core/hooks.h"
#include "services/files/filebaseoop.h"
#include "core/text/hpstrings.h"
#include "settings/project.h"
#include "settings/projectsettings.h"

#include <cstring>

namespace melvok {

ToDatProject* oDatProject = nullptr;

namespace {

// Lives outside the object, so the first label pass runs once per process even when ToDatProject
// is made anew.
bool datprojLabelPass1 = false;

// The rows below are filled by position, so a new field needs its value at the same place in each
// row. For the evaluations sizeRec and sizeFest are equal: that record has no variable part.
struct DatProjTabelle {
    const char* name;
    int ordnerIsam;   // SetupDirIndex of the legacy file (ISAM)
    int ordnerSql;    // ... for the SQLite back end
    enumTreiberTabelleGruppe gruppe;
    int sizeRec;
    int sizeFest;
    enumDBKonvertTyp konvert;
};

// Index 0..11 by kind; kind 11 is opened through kind 0's entry with the
// temporary group.
const DatProjTabelle kDatProjTabellen[kProjectKindAnzahl] = {
    {"XV6PRO", DirEinstellungen, DirLogbuch, eTreiberTabUserLogbuch, 54699, kProjectFest, eTreiberKonvertNo},
    {"XVPRO", DirImport, DirImport, eTreiberTabUserImport, 54699, kProjectFest, eTreiberKonvertAutokey},
    {"XVDIPA", DirDiplom, DirDiplom, eTreiberTabUserDiplom2, kAuswertungSize, kAuswertungSize, eTreiberKonvertAutokey},
    {"XVLABELS", DirDaten, DirDaten, eTreiberTabUserLabel, 63317, kLabelFest, eTreiberKonvertStd},
    {"XVLABELV", DirDaten, DirDaten, eTreiberTabLabel, 63317, kLabelFest, eTreiberKonvertStd},
    {"XVLABELV2", DirDaten, DirDaten, eTreiberTabLabel, 63317, kLabelFest, eTreiberKonvertStd},
    {"XVLABELB", DirDaten, DirDaten, eTreiberTabLabel, 63317, kLabelFest, eTreiberKonvertStd},
    {"XVLTEMP", DirTemp, DirTemp, eTreiberTabUserTempMem, 63317, kLabelFest, eTreiberKonvertNo},
    {"XVLABELN", DirDaten, DirDaten, eTreiberTabUserLabel, 61016, kNotizFest, eTreiberKonvertAutokey},
    {"XVLABENV", DirDaten, DirDaten, eTreiberTabLabel, 61016, kNotizFest, eTreiberKonvertAutokey},
    {"XVDIPAN", DirDiplom, DirDiplom, eTreiberTabUserDiplom2, 61016, kNotizFest, eTreiberKonvertAutokey},
    {"XV6PRO", DirEinstellungen, DirLogbuch, eTreiberTabUserTempMem, 54699, kProjectFest, eTreiberKonvertNo},
};

QString datprojStr(std::int32_t i) { return QString::number(i); }

// The order of the add() calls gives the key numbers, counted from 1, that BuildKey switches on.
// The lengths must match the bytes BuildKey delivers, so a change belongs in both places.
ToKeys datprojKeys(int was)
{
    ToKeys k;
    if (istProjectArt0_11(was)) {
        k.add(5, false, QStringLiteral("autore AUTOKEY"));
        k.add(20, true, QStringLiteral("Name"));
        k.add(8, true, QStringLiteral("LL_Importdatei"));
        k.add(20, true, QStringLiteral("Bemerkung"));
    } else if (was == eProjectProjectXv2) {
        k.add(5, false, QStringLiteral("autore AUTOKEY"));
        k.add(20, true, QStringLiteral("Name"));
    } else if (was == eProjectAuswertung) {
        k.add(5, false, QStringLiteral("autore AUTOKEY"));
        k.add(30, true, QStringLiteral("Name"));
        // 31 is one byte for the mark plus 30 for the name.
        k.add(31, true, QStringLiteral("mark,Name"));
        k.add(31, true, QStringLiteral("Kennz,Name"));
        k.add(3, true, QStringLiteral("Ergebnis DESC"));
        k.add(5, true, QStringLiteral("RefLBProject"));
    } else if (istLabelArt(was)) {
        // 35 is made up of 10 for the group, 20 for the name and 5 for the number link.
        k.add(35, false, QStringLiteral("Gruppe,Name,lfdNummer"));
    } else {
        k.add(5, false, QStringLiteral("autore AUTOKEY"));
    }
    return k;
}

// An entry reads name:type, with KEY on the columns that datprojKeys uses in a key. The names must
// also be those the mapping functions pass to SetWert; the record itself is kept whole in Rec.
QStringList datprojSpalten(int was)
{
    if (istProjectArt0_11(was))
        return {QStringLiteral("autore:longint:KEY"), QStringLiteral("Name:string:KEY"),
                QStringLiteral("LL_Importdatei:string:KEY"), QStringLiteral("Bemerkung:string:KEY"),
                QStringLiteral("Rec:BLOB:")};
    if (was == eProjectProjectXv2)
        return {QStringLiteral("autore:longint:KEY"), QStringLiteral("Name:string:KEY"), QStringLiteral("Rec:BLOB:")};
    if (was == eProjectAuswertung)
        return {QStringLiteral("autore:longint:KEY"), QStringLiteral("Name:string:KEY"),
                QStringLiteral("mark:ansichar:KEY"), QStringLiteral("Kennz:ansichar:KEY"),
                QStringLiteral("Ergebnis:byte:KEY"), QStringLiteral("RefLBProject:longint:KEY"),
                QStringLiteral("Bemerkung:string"), QStringLiteral("Rec:BLOB:")};
    if (istLabelArt(was))
        return {QStringLiteral("lfdNummer:longint:KEY"), QStringLiteral("Gruppe:string:KEY"),
                QStringLiteral("Name:string:KEY"), QStringLiteral("Rec:BLOB:")};
    return {QStringLiteral("autore:longint:KEY"), QStringLiteral("Rec:BLOB:")};
}

void datprojAutoreLesen(char* buf, const TSqliteFelder& f)
{
    // Copies the number from the row's column into the record, so buf must hold at least 8 bytes.
    // memcpy is used because buf is a plain byte buffer without a type of its own.
    const std::int32_t a = std::int32_t(f.getWert(QStringLiteral("autore")).toLongLong());
    std::memcpy(buf + 4, &a, 4); // autore is the second int32 of every record
}

// Works in both directions. Reading takes over only the number; writing derives the searchable
// columns from the record, so they are copies and a change to them alone would not reach the
// record.
void datprojZuordnenProject(char* buf, TSqliteFelder& f, bool lesen, TSqLiteDriver&)
{
    if (lesen) {
        datprojAutoreLesen(buf, f);
        return;
    }
    const auto* r = reinterpret_cast<const TRecProject*>(buf);
    f.SetWert(QStringLiteral("autore"), datprojStr(r->autore));
    f.SetWert(QStringLiteral("Name"), r->Name.str());
    f.SetWert(QStringLiteral("Bemerkung"), r->Bemerkung.str());
    f.SetWert(QStringLiteral("LL_Importdatei"), r->LL.ImportDatei.str());
    const int n = projectSpeicherLaenge(*r);
    // A negative length means that none could be determined; the size of the fixed part is stored
    // then.
    f.SetWert(QStringLiteral("RecSize"), datprojStr(n < 0 ? kProjectFest : n));
}

void datprojZuordnenXv2(char* buf, TSqliteFelder& f, bool lesen, TSqLiteDriver&)
{
    if (lesen) {
        datprojAutoreLesen(buf, f);
        return;
    }
    const auto* r = reinterpret_cast<const TRecProject*>(buf);
    f.SetWert(QStringLiteral("autore"), datprojStr(r->autore));
    f.SetWert(QStringLiteral("Name"), r->Name.str());
    // The table keeps variable records: without the stored length a row's
    // record would not be read back at all.
    const int n = projectSpeicherLaenge(*r);
    f.SetWert(QStringLiteral("RecSize"), datprojStr(n < 0 ? kProjectFest : n));
}

// Sets no RecSize, unlike the other mappings, because evaluations have one fixed record size.
void datprojZuordnenAuswertung(char* buf, TSqliteFelder& f, bool lesen, TSqLiteDriver&)
{
    if (lesen) {
        datprojAutoreLesen(buf, f);
        return;
    }
    const auto* r = reinterpret_cast<const TAuswertung*>(buf);
    f.SetWert(QStringLiteral("autore"), datprojStr(r->autore));
    f.SetWert(QStringLiteral("Name"), r->Name.str());
    // Stored as the plain value here, since the SQL key sorts it descending by itself; the ISAM
    // key has to turn the value round, see BuildKey.
    f.SetWert(QStringLiteral("Ergebnis"), datprojStr(r->ergebnis));
    f.SetWert(QStringLiteral("RefLBProject"), datprojStr(r->RefLBProject));
    f.SetWert(QStringLiteral("mark"), oStrings->char2str(r->Mark));
    f.SetWert(QStringLiteral("Kennz"), oStrings->char2str(r->Kennz));
    f.SetWert(QStringLiteral("Bemerkung"), r->Bemerkung.str());
}

void datprojZuordnenLabel(char* buf, TSqliteFelder& f, bool lesen, TSqLiteDriver&)
{
    // Label rows have no autore column, so reading has nothing to copy into the record.
    if (lesen)
        return;
    const auto* r = reinterpret_cast<const TRecLabel*>(buf);
    f.SetWert(QStringLiteral("lfdNummer"), datprojStr(r->lfdNummer));
    f.SetWert(QStringLiteral("Name"), r->Name.str());
    f.SetWert(QStringLiteral("Gruppe"), r->Gruppe.str());
    const int n = labelSpeicherLaenge(*r);
    f.SetWert(QStringLiteral("RecSize"), datprojStr(n < 0 ? 0 : n));
}

void datprojZuordnenNotiz(char* buf, TSqliteFelder& f, bool lesen, TSqLiteDriver&)
{
    if (lesen) {
        datprojAutoreLesen(buf, f);
        return;
    }
    const auto* r = reinterpret_cast<const TRecLabelNotiz*>(buf);
    f.SetWert(QStringLiteral("autore"), datprojStr(r->autore));
    const int n = notizSpeicherLaenge(*r);
    f.SetWert(QStringLiteral("RecSize"), datprojStr(n < 0 ? kNotizFest : n));
}

// Runs through the kinds in the same way as datprojKeys and datprojSpalten, and whatever is left
// over counts as a note table. A new kind must be entered in all three, or its buffer would be
// read as TRecLabelNotiz.
FelderZuordnenProc datprojZuordnen(int was)
{
    if (istProjectArt0_11(was))
        return datprojZuordnenProject;
    if (was == eProjectProjectXv2)
        return datprojZuordnenXv2;
    if (was == eProjectAuswertung)
        return datprojZuordnenAuswertung;
    if (istLabelArt(was))
        return datprojZuordnenLabel;
    return datprojZuordnenNotiz;
}

QByteArray datprojLatin(const QString& s) { return toCp1252(s); }

// Restores the working-folder text when the opening of a label table leaves,
// also by an exception.
class DatprojOrdnerSicherung {
public:
    DatprojOrdnerSicherung() : m_alt(isamPathPrefix()) {}
    ~DatprojOrdnerSicherung() { setIsamPathPrefix(m_alt); }
    DatprojOrdnerSicherung(const DatprojOrdnerSicherung&) = delete;
    DatprojOrdnerSicherung& operator=(const DatprojOrdnerSicherung&) = delete;

private:
    QString m_alt;
};

// Holds the flag at True for its lifetime and resets it when the block is left, also by an
// exception. It sets False and not the earlier value, so it may only be created while the flag is
// off; Korrektur tests that first.
class DatprojKorrekturFlag {
public:
    explicit DatprojKorrekturFlag(bool& f) : m_f(f) { m_f = true; }
    ~DatprojKorrekturFlag() { m_f = false; }
    DatprojKorrekturFlag(const DatprojKorrekturFlag&) = delete;
    DatprojKorrekturFlag& operator=(const DatprojKorrekturFlag&) = delete;

private:
    bool& m_f;
};

// Declares key 1's auto number on the work record's autore (ISAM only).
void datprojAutoKey(ToDatProject& def, TdbTreiber* t, enumTreiberTyp typ)
{
    // With SQLite the numbering is already declared by the word AUTOKEY in the first key.
    if (typ != eTreiberIsam || !t)
        return;
    // Every project table's record keeps autore at offset 4, behind dele.
    def.SetAutoKey_(t, 1, qint64(4), typ);
}

} // namespace

// Deletes the drivers that oeffneTabelle made on demand; tables never opened are still null, which
// delete accepts. A new driver member has to be entered both here and in geteilterTreiber. The
// callers' TreiberLocal is not touched.
ToDatProject::~ToDatProject()
{
    for (TdbTreiber** t : {&dbTreiberProject, &dbTreiberProjectXv2, &dbTreiberAuswertung, &dbTreiberAuswertungNotiz,
                           &dbTreiberLabel, &dbTreiberLabelTemp, &dbTreiberLabelBsp, &dbTreiberLabelVorlage,
                           &dbTreiberLabelVorlage2, &dbTreiberLabelNotiz, &dbTreiberVorlageNotiz}) {
        delete *t;
        *t = nullptr;
    }
}

bool ToDatProject::labelPass1Erledigt() { return datprojLabelPass1; }
void ToDatProject::resetLabelPass1FuerTest() { datprojLabelPass1 = false; }

// Returns a reference to the member itself, so oeffneTabelle can put a new driver there and Close
// can pass the member on. Kinds 0 and 11 share the project driver through the default branch; an
// unknown number would land there too, so callers check the range.
TdbTreiber*& ToDatProject::geteilterTreiber(int was)
{
    switch (was) {
    case eProjectProjectXv2: return dbTreiberProjectXv2;
    case eProjectAuswertung: return dbTreiberAuswertung;
    case eProjectLabel: return dbTreiberLabel;
    case eProjectLabelVorlage: return dbTreiberLabelVorlage;
    case eProjectLabelVorlage2: return dbTreiberLabelVorlage2;
    case eProjectLabelBsp: return dbTreiberLabelBsp;
    case eProjectLabelTemp: return dbTreiberLabelTemp;
    case eProjectLabelNotiz: return dbTreiberLabelNotiz;
    case eProjectVorlageNotiz: return dbTreiberVorlageNotiz;
    case eProjectAuswertungNotiz: return dbTreiberAuswertungNotiz;
    default: return dbTreiberProject;
    }
}

// Gives the base name only: for temporary labels oeffneTabelle still appends the number. A kind
// out of range yields an empty name.
QString ToDatProject::GetDatName(int was)
{
    if (was < 0 || was >= kProjectKindAnzahl)
        return QString();
    return QString::fromLatin1(kDatProjTabellen[was].name);
}

// Builds the key bytes for a record. rec must really be of the record type that belongs to typ,
// because it is only cast. A missing record or a key number the kind does not have gives an empty
// key.
QByteArray ToDatProject::BuildKey(int typ, const char* rec, int KeyNr)
{
    if (!rec || !oStrings)
        return QByteArray();
    const ToStrings& s = *oStrings;
    // The second argument asks for the ISAM form of the link, the same form oeffneTabelle uses
    // when it looks for project 1.
    auto link = [&](std::int32_t i) { return KeyTextToBytes(s.int2link(i, true)); };
    // A fixed width keeps joined keys apart: without it, group "AB" with name "C" and group "A"
    // with name "BC" would start with the same bytes. One byte per character in code page 1252
    // makes characters and key lengths agree.
    auto cut = [&](const QString& t, int n) { return datprojLatin(s.PadCut(t, n, true)); };
    if (istProjectArt(typ)) {
        const auto* r = reinterpret_cast<const TRecProject*>(rec);
        switch (KeyNr) {
        case 1: return link(r->autore);
        case 2: return cut(r->Name.str(), 20);
        // The Xv2 table has only the first two keys, so 3 and 4 stay empty for it although the
        // record type is the same.
        case 3: return typ == eProjectProjectXv2 ? QByteArray() : cut(r->LL.ImportDatei.str(), 8);
        case 4: return typ == eProjectProjectXv2 ? QByteArray() : cut(r->Bemerkung.str(), 20);
        default: return QByteArray();
        }
    }
    if (typ == eProjectAuswertung) {
        const auto* r = reinterpret_cast<const TAuswertung*>(rec);
        switch (KeyNr) {
        case 1: return link(r->autore);
        case 2: return cut(r->Name.str(), 30);
        case 3: return QByteArray(1, r->Mark) + cut(r->Name.str(), 30);
        case 4: return QByteArray(1, r->Kennz) + cut(r->Name.str(), 30);
        // Subtracting from 100 puts the highest result first in an ascending key, as DESC does in
        // SQL: 95 becomes 5 and sorts before 80, which becomes 20.
        case 5: return datprojLatin(s.NullStr(std::int32_t(100 - int(r->ergebnis)), 3));
        case 6: return link(r->RefLBProject);
        default: return QByteArray();
        }
    }
    if (istLabelArt(typ)) {
        const auto* r = reinterpret_cast<const TRecLabel*>(rec);
        if (KeyNr != 1)
            return QByteArray();
        // The parts follow the sort order group, name, number; the number keeps labels of the same
        // group and name apart.
        return cut(r->Gruppe.str(), 10) + cut(r->Name.str(), 20) + link(r->lfdNummer);
    }
    if (istNotizArt(typ) && KeyNr == 1)
        return link(reinterpret_cast<const TRecLabelNotiz*>(rec)->autore);
    return QByteArray();
}

// Opens one table and answers False only when initTreiber reports an error. was is used directly
// as an index into kDatProjTabellen, so it must be a valid kind.
bool ToDatProject::oeffneTabelle(int was, TdbTreiber*& TreiberLocal, int Nr, enumTreiberTyp TreiberTyp, bool temp)
{
    // The temporary variant changes only the table row, which differs from kind 0 in its group
    // alone. Keys, columns and the shared driver remain those of the project table.
    const int eintrag = (was == eProjectProject && temp) ? int(eProjectProjectTemp) : was;
    const DatProjTabelle& t = kDatProjTabellen[eintrag];
    QString datName = QString::fromLatin1(t.name);
    // Each temporary label table gets its own file, with Nr appended to the name in four places.
    if (was == eProjectLabelTemp)
        datName += oStrings->NullStr(std::int32_t(Nr), 4);
    const SetupDirsView dirs = setupsView().getDirs();
    // Only the project table lies in different folders for the two back ends; the other rows name
    // the same folder twice.
    const QString ordner = dirs[TreiberTyp == eTreiberIsam ? t.ordnerIsam : t.ordnerSql];
    if (was == eProjectLabelTemp && oFileBaseSS && !ordner.isEmpty())
        oFileBaseSS->MkDir(ordner);
    ToKeys keys = datprojKeys(was);
    TdbTreiber*& geteilt = geteilterTreiber(was);
    // The driver object is made at the first opening and stays for later ones, also after a failed
    // attempt.
    if (!geteilt)
        geteilt = new TdbTreiber;
    const int typ = was;
    FuncBuildKey keyFunc = [typ](const char* rec, std::uint16_t k) { return ToDatProject::BuildKey(typ, rec, k); };
    std::uint8_t r = eOeffnenFehler;
    {
        // For these four kinds the working-folder text is put back once the table is open. The
        // block ends before the switch below, so the old text is already in force when a
        // correction run starts.
        const bool ordnerSichern = was == eProjectLabel || was == eProjectLabelNotiz || was == eProjectLabelVorlage
                                   || was == eProjectLabelBsp;
        std::unique_ptr<DatprojOrdnerSicherung> sicherung;
        if (ordnerSichern)
            sicherung = std::make_unique<DatprojOrdnerSicherung>();
        r = initTreiber(TreiberTyp, geteilt, t.sizeRec, t.sizeFest, datName, ordner + datName, keys.getLen(), keyFunc,
                        false, t.gruppe, t.konvert, datprojSpalten(was), datprojZuordnen(was), TreiberLocal, nullptr,
                        &keys, nullptr);
    }
    if (r == eOeffnenFehler)
        return false;
    // Everything below is first-time setup. A table that was already open must not be positioned
    // or corrected again, so any other successful result ends here.
    if (r != eOeffnenNeu)
        return true;
    switch (was) {
    case eProjectProject: {
        datprojAutoKey(*this, geteilt, TreiberTyp);
        // The shared driver stands on project 1, else on the first project.
        TdbTreiber* d = TreiberTyp == eTreiberSQLite ? TreiberLocal : geteilt;
        // The conditions run in turn: find project 1, failing that take the first record, and only
        // with an empty table clear the record.
        if (d && !d->trFinde(1, oStrings->int2link(1, TreiberTyp == eTreiberIsam), eDBLimit1, {})
            && !d->trErste(1, eDBLimit1, {}))
            d->trClear();
        break;
    }
    case eProjectProjectXv2:
    case eProjectAuswertung:
    case eProjectLabelNotiz:
    case eProjectVorlageNotiz:
    case eProjectAuswertungNotiz:
        datprojAutoKey(*this, geteilt, TreiberTyp);
        break;
    case eProjectLabel:
        InitFlush(geteilt, true, TreiberTyp);
        // Follows InitFlush, so the correction works on a table whose flushing is already set up.
        Korrektur(eDBKorrekturStartImmer, projectSet(eProjectLabel), TreiberTyp, TreiberLocal);
        break;
    case eProjectLabelVorlage:
        Korrektur(eDBKorrekturStartImmer, projectSet(eProjectLabelVorlage), TreiberTyp, TreiberLocal);
        break;
    case eProjectLabelBsp:
        Korrektur(eDBKorrekturStartImmer, projectSet(eProjectLabelBsp), TreiberTyp, TreiberLocal);
        break;
    case eProjectLabelTemp:
        // While the table is still empty there is no record to load, so the number at offset 4 of
        // the work record is set to 0.
        if (TreiberTyp == eTreiberIsam && geteilt && !geteilt->trErste(1, eDBLimit1, {})) {
            if (char* p = geteilt->trGetPRec(false))
                std::memset(p + 4, 0, 4);
        }
        break;
    default:
        break;
    }
    return true;
}

// Stops at the first table that fails; those opened before it stay open, and closing them is left
// to the caller.
bool ToDatProject::Open(enumsetProject was, TdbTreiber*& TreiberLocal, int Nr, enumTreiberTyp TreiberTyp)
{
    // Kinds 0 and 11 are one table and lead to one opening. If the set holds both, the temporary
    // group is used.
    if (inProjectSet(was, eProjectProject) || inProjectSet(was, eProjectProjectTemp)) {
        if (!oeffneTabelle(eProjectProject, TreiberLocal, Nr, TreiberTyp, inProjectSet(was, eProjectProjectTemp)))
            return false;
    }
    static const enumProject reihe[] = {eProjectProjectXv2, eProjectAuswertung, eProjectLabel, eProjectLabelVorlage,
                                        eProjectLabelVorlage2, eProjectLabelBsp, eProjectLabelTemp,
                                        eProjectLabelNotiz, eProjectVorlageNotiz, eProjectAuswertungNotiz};
    for (enumProject e : reihe)
        if (inProjectSet(was, e) && !oeffneTabelle(e, TreiberLocal, Nr, TreiberTyp, false))
            return false;
    return true;
}

void ToDatProject::Close(enumsetProject was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    // Without an initialised database of this type there is nothing to close.
    if (!DBIstInitialisiert(TreiberTyp))
        return;
    static const enumProject reihe[] = {eProjectProject, eProjectProjectXv2, eProjectAuswertung, eProjectLabel,
                                        eProjectLabelTemp, eProjectLabelBsp, eProjectLabelVorlage,
                                        eProjectLabelVorlage2, eProjectLabelNotiz, eProjectVorlageNotiz,
                                        eProjectAuswertungNotiz};
    for (enumProject e : reihe) {
        // Kind 11 has no driver of its own, so it closes the project driver; with both kinds in
        // the set this still happens once.
        const bool drin = inProjectSet(was, e) || (e == eProjectProject && inProjectSet(was, eProjectProjectTemp));
        if (drin)
            SchliesseTreiber(TreiberTyp, geteilterTreiber(e), TreiberLocal, closekomplett);
    }
}

// SQLite answers with the caller's own driver, whatever kind is asked for; ISAM answers with the
// shared driver of the kind. The result is null when the table has no driver yet.
TdbTreiber* ToDatProject::GetDB(int was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool TestTreiber)
{
    (void)TestTreiber;
    TdbTreiber* d = nullptr;
    if (TreiberTyp == eTreiberSQLite)
        d = TreiberLocal;
    else if (was >= 0 && was < kProjectKindAnzahl)
        d = geteilterTreiber(was);
    // A driver that belongs to the other back end is not handed out, so callers must expect null
    // even for a valid kind.
    if (d && !d->trCheckTreiberTyp(TreiberTyp))
        return nullptr;
    return d;
}

void ToDatProject::Korrektur(enumDBKorrektur eK, enumsetProject was, enumTreiberTyp TreiberTyp,
                             TdbTreiber*& TreiberLocal)
{
    (void)TreiberLocal;
    // oeffneTabelle calls Korrektur too, so a table opened during a run would start a second run
    // inside the first. The flag ends such calls at once.
    if (inKorrektur || projSchnellschliessen())
        return;
    DatprojKorrekturFlag flag(inKorrektur);
    // Each pass gets its own TdbProject, which is gone again before the next pass starts.
    auto lauf = [&](enumProject art, std::uint8_t durchgang) {
        TdbProject p(art, 0, eDBFlushNein, TreiberTyp);
        p.Korrektur(durchgang);
    };
    if (inProjectSet(was, eProjectLabel) && eK == eDBKorrekturStartImmer && !datprojLabelPass1) {
        // Set before the run, so a pass that is left by an exception is not started again in this
        // process.
        datprojLabelPass1 = true;
        lauf(eProjectLabel, 1);
    }
    // The second label pass has no such memory and runs on every close or update that asks for it.
    if (inProjectSet(was, eProjectLabel) && (eK == eDBKorrekturClose || eK == eDBKorrekturUpdate))
        lauf(eProjectLabel, 2);
    // Example and template labels get the first pass on each start call. From oeffneTabelle that
    // call comes only when the table was newly opened.
    if (inProjectSet(was, eProjectLabelBsp) && eK == eDBKorrekturStartImmer)
        lauf(eProjectLabelBsp, 1);
    if (inProjectSet(was, eProjectLabelVorlage) && eK == eDBKorrekturStartImmer)
        lauf(eProjectLabelVorlage, 1);
}

} // namespace melvok
