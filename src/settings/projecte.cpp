/*
 * Holds the current project and the current label of the program, creates them on first use,
 * switches between records and saves them on the way, and supplies the built-in field descriptors.
 * The three table objects belong to ToProjecte, so pointers handed out become invalid once the
 * matching close method or EntferneTreiber has run. AktProjectBeimStart picks the project at
 * startup and passes it to setAktProject, which also sets GlobAktProject. Walks through all logs
 * use table objects of their own, so that the current project keeps its record.
 */
#include "settings/projecte.h"

#include "core/services/files/protoop.h"
#include "settings/project.h"
#include "settings/projectsettings.h"

namespace melvok {

ToProjecte* oProjecte = nullptr;

namespace {

// The columns stand in the order in which the rows of the tables below list them, so a member
// moved here silently shifts their values. The numeric columns are bytes, which limits a field
// length to 255.
struct ProjeDefault {
    const char* name;
    const char* bem;
    std::uint8_t wert, benutzt, keylen, keylenempf, fest, laenge, stat, intern;
};

// The position is the field number: row 0 describes field 1 and row 55 field 56. A row inserted in
// the middle would renumber all fields after it, and the row count must agree with the 56 in
// InitProjectXV3.
const ProjeDefault kProjeDefaults[56] = {
    {"Call", "Rufzeichen Gegenstation", 2, 1, 14, 14, 1, 14, 0, 0},
    {"Datum", "Datum des QSO", 1, 1, 8, 8, 1, 10, 0, 0},
    {"UTC", "Startzeit des QSO (UTC)", 44, 1, 0, 8, 1, 8, 0, 0},
    {"End", "Endzeit des QSO (UTC)", 37, 1, 0, 8, 0, 8, 0, 0},
    {"Mode", "Mode", 16, 1, 0, 6, 0, 6, 0, 0},
    {"Freq1", "Frequenz 1", 18, 1, 0, 12, 1, 12, 0, 0},
    {"Freq2", "Frequenz 2", 41, 1, 0, 12, 0, 12, 0, 0},
    {"Locator", "Locator der Gegenstation", 6, 1, 6, 6, 1, 6, 1, 0},
    {"RSTs", "RST gesendet", 30, 1, 0, 3, 0, 10, 0, 0},
    {"RSTr", "RST empfangen", 31, 1, 0, 3, 0, 10, 0, 0},
    {"Name", "Name des QSO-Partners", 19, 1, 0, 5, 0, 255, 0, 0},
    {"QTH", "QTH des QSO-Partners", 20, 1, 0, 5, 0, 255, 0, 0},
    {"QSLs", "QSL senden", 13, 1, 0, 1, 0, 1, 0, 0},
    {"QSLr", "QSL empfangen", 12, 1, 0, 1, 0, 1, 0, 0},
    {"DXCC", "DXCC-Prefix QSO-Partner", 3, 1, 6, 6, 0, 6, 1, 0},
    {"DOK", "DOK / Gebiete 1", 7, 1, 8, 8, 1, 8, 0, 0},
    {"IOTA", "IOTA-Nummer", 10, 1, 6, 6, 0, 6, 1, 0},
    {"WAZ", "CQ-Zone QSO-Partner", 4, 1, 2, 2, 0, 2, 1, 0},
    {"ITU", "ITU-Zone QSO-Partner", 21, 1, 2, 2, 0, 2, 1, 0},
    {"Kontinent", "Kontinent QSO-Partner", 5, 1, 2, 2, 0, 2, 1, 0},
    {"US-State", "US-Staat QSO-Partner", 8, 1, 2, 2, 0, 2, 1, 0},
    {"US-County", "US-County QSO-Partner", 9, 1, 10, 10, 0, 27, 1, 0},
    {"WAE", "WAE QSO-Partner", 11, 1, 6, 6, 0, 6, 1, 0},
    {"SAT", "Satellit", 35, 1, 6, 6, 0, 255, 0, 0},
    {"QSLvia", "QSL via", 36, 1, 7, 7, 0, 14, 0, 0},
    {"Nummer", "Nummer des QSO", 59, 1, 8, 8, 1, 8, 0, 0},
    {"Remarks", "Anmerkungen zum QSO", 29, 1, 0, 10, 0, 255, 0, 0},
    {"Lognotiz", "weitere QSO-Notizen", 66, 1, 0, 10, 0, 255, 0, 0},
    {"RST WKD", "RST 2.QSO-Partner (SWL)", 48, 1, 0, 3, 0, 10, 0, 0},
    {"WKD", "Call 2.QSO-Partner (SWL)", 45, 1, 14, 14, 0, 14, 0, 0},
    {"Eig.Loc", "eigene Locator", 42, 1, 0, 6, 0, 6, 0, 0},
    {"Eig.PWR", "Eigene Power (Watt)", 32, 1, 0, 10, 0, 10, 0, 0},
    {"Eig.Ant", "Eigene Antenne", 33, 1, 0, 10, 0, 255, 0, 0},
    {"Eig.TRX", "Eigene Station", 34, 1, 0, 10, 0, 255, 0, 0},
    {"Special", "keine Inhaltsvorgabe", 38, 1, 6, 8, 0, 255, 1, 0},
    {"L 1", "keine Inhaltsvorgabe", 60, 1, 6, 10, 0, 255, 0, 0},
    {"L 2", "keine Inhaltsvorgabe", 61, 1, 6, 10, 0, 255, 0, 0},
    {"L 3", "keine Inhaltsvorgabe", 62, 1, 6, 10, 0, 255, 0, 0},
    {"L 4", "keine Inhaltsvorgabe", 63, 1, 6, 10, 0, 255, 0, 0},
    {"L 5", "keine Inhaltsvorgabe", 64, 1, 6, 10, 0, 255, 0, 0},
    {"L 6", "keine Inhaltsvorgabe", 65, 1, 6, 10, 0, 255, 0, 0},
    {"LDK", "LDK / Gebiete 2", 69, 1, 6, 10, 0, 10, 0, 0},
    {"KM", "Entfernung", 68, 1, 6, 6, 0, 255, 0, 0},
    {"LCZus", "Feld wird intern genutzt.", 46, 1, 6, 6, 1, 6, 0, 1},
    {"LocPref", "Feld wird intern genutzt.", 49, 1, 0, 0, 1, 6, 0, 1},
    {"Selektiert", "Feld wird intern genutzt", 47, 1, 1, 1, 1, 1, 0, 1},
    {"FESTDXCC", "Feld wird intern genutzt", 22, 1, 0, 1, 1, 1, 0, 1},
    {"res", "reserviert", 0, 0, 0, 0, 1, 0, 0, 1},
    {"res", "reserviert", 0, 0, 0, 0, 1, 0, 0, 1},
    {"res", "reserviert", 0, 0, 0, 0, 1, 0, 0, 1},
    {"L 7", "keine Inhaltsvorgabe", 75, 1, 6, 10, 0, 255, 0, 0},
    {"L 8", "keine Inhaltsvorgabe", 76, 1, 6, 10, 0, 255, 0, 0},
    {"L 9", "keine Inhaltsvorgabe", 77, 1, 6, 10, 0, 255, 0, 0},
    {"L 10", "keine Inhaltsvorgabe", 78, 1, 6, 10, 0, 255, 0, 0},
    {"Datum ESC", "Datum des QSO", 83, 1, 8, 8, 1, 10, 0, 0},
    {"res", "Erweiterung Notiz", 87, 1, 0, 0, 1, 0, 0, 1},
};

// Replacements for fields 48, 49 and 50 in evaluations, where the general table has reserved rows.
const ProjeDefault kProjeAuswertung[3] = {
    {"Eingreicht", "Diplomverwaltung", 70, 1, 8, 8, 0, 10, 0, 0},
    {"Best\u00e4tigt", "Diplomverwaltung", 71, 1, 8, 8, 0, 10, 0, 0},
    {"Gesperrt", "Diplomverwaltung", 72, 1, 8, 8, 0, 10, 0, 0},
};

void projeSchreibe(TLBFeld& f, const ProjeDefault& d)
{
    // The texts are read as UTF-8, so the umlaut in the evaluation table comes out right only if
    // narrow string literals are compiled as UTF-8.
    f.FeldName = QString::fromUtf8(d.name);
    f.Bemerkung = QString::fromUtf8(d.bem);
    f.Wert = d.wert;
    f.benutzt = d.benutzt;
    f.keylen = d.keylen;
    f.keylenempfohlen = d.keylenempf;
    f.Fest = d.fest;
    f.FeldLaenge = d.laenge;
    f.stat = d.stat;
    f.intern = d.intern;
}

} // namespace

// Fills the shared defaults as for a label, so fields 48 to 50 get the reserved rows and not the
// evaluation ones.
ToProjecte::ToProjecte() { InitProjectXV3(0, XV3LBFelder, eProjectLabel); }

ToProjecte::~ToProjecte() { EntferneTreiber(); }

// Number 0 writes fields 1 to 56, any other number up to 56 just that field, and a larger one
// nothing. Entries above 56 are left as they are.
void ToProjecte::InitProjectXV3(std::uint8_t nr, TLBFelderXV3_100& LBFelder, enumProject eProj)
{
    if (nr > 56)
        return;
    for (int i = 1; i <= 56; ++i) {
        if (nr != 0 && i != nr)
            continue;
        // For example, field 49 of an evaluation takes kProjeAuswertung[1] with Wert 71, while any
        // other kind takes kProjeDefaults[48], a reserved row with Wert 0.
        const bool dip = eProj == eProjectAuswertung && i >= 48 && i <= 50;
        projeSchreibe(LBFelder[i], dip ? kProjeAuswertung[i - 48] : kProjeDefaults[i - 1]);
    }
}

// Never returns null: a missing object is created and placed on the first record by key 1. The
// result of Erste is not passed on, so with an empty table the caller gets an object without a
// stored project. The object stays owned by ToProjecte.
TdbProject* ToProjecte::getAktProject()
{
    if (!aktProject) {
        aktProject = new TdbProject(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        aktProject->Erste(1, eDBLimit1);
    }
    return aktProject;
}

bool ToProjecte::setAktProject(std::int32_t Nr, bool altspeichern)
{
    if (Nr == 0 && oProtSS)
        oProtSS->ssProt(QStringLiteral("setAktProject 0"), true);
    bool r = true;
    if (!aktProject) {
        aktProject = new TdbProject(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        // A newly created object has no edits to save, so altspeichern matters only when a project
        // was already there.
        r = aktProject->Erste(1, eDBLimit1);
    } else if (altspeichern) {
        (void)aktProject->Change(eDBChangeStd, QStringLiteral("setAktProject")); // a failed write is reported by the table layer
    }
    // The old number is noted before the search so that a failed FindeNr can be followed by a
    // search back to it. For 0 or the number already current there is no search.
    const std::int32_t bisher = aktProject->autore();
    if (Nr != 0 && Nr != bisher && !aktProject->FindeNr(Nr)) {
        // A number without its project leaves the current project in place.
        r = false;
        if (bisher > 0)
            aktProject->FindeNr(bisher);
    }
    GlobAktProject = Nr;
    return r;
}

// Does nothing while no project is open, rather than creating one. Both copies are read again, so
// unsaved edits of the project are replaced by the stored values.
void ToProjecte::reloadAktProject(std::int32_t Nr)
{
    if (aktProject && aktProject->FindeNr(Nr))
        aktProject->reload_(true, true, false);
}

void ToProjecte::closeAktProject()
{
    if (!aktProject)
        return;
    (void)aktProject->Change(eDBChangeStd, QStringLiteral("oProjecte.closeAktProject")); // a failed write is reported by the table layer
    // With the pointer reset, the next getAktProject builds a new object on the first record, not
    // on the project closed here.
    delete aktProject;
    aktProject = nullptr;
}

// Works on a copy of the logbook definition and puts it back only if the name changed;
// LB700001.DAT becomes LB600001.DAT. The result tells the caller whether a write is needed, and
// the repair itself touches just the edit copy.
bool ToProjecte::repariereLB70(TdbProject& p)
{
    TLLogbuch l = p.getLL_();
    QString d = l.ImportDatei.str();
    if (!d.contains(QLatin1String("LB70")))
        return false;
    d.replace(QLatin1String("LB70"), QLatin1String("LB60"));
    l.ImportDatei = d;
    p.setLL(l);
    return true;
}

TdbProject* ToProjecte::getAktLabel()
{
    if (!aktLabel) {
        aktLabel = new TdbProject(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
        if (aktLabel->Erste(1, eDBLimit1) && repariereLB70(*aktLabel))
            (void)aktLabel->Change(eDBChangeStd, QStringLiteral("getAktLabel")); // the repair is made again next time
    }
    return aktLabel;
}

bool ToProjecte::setAktLabel(const QString& Gruppe, const QString& Name)
{
    bool r = true;
    // The old label is saved before the search below replaces it. One without a name or group has
    // no usable key and is not written.
    if (aktLabel && !aktLabel->Name().isEmpty() && !aktLabel->Gruppe().isEmpty())
        (void)aktLabel->Change(eDBChangeStd, QStringLiteral("setAktLabel")); // a failed write is reported by the table layer
    if (!aktLabel) {
        aktLabel = new TdbProject(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
        r = aktLabel->Erste(1, eDBLimit1);
    }
    // If the group or the name is empty, the label already loaded stays current; a search is made
    // then only if the first record could not be read.
    if ((!Gruppe.isEmpty() && !Name.isEmpty()) || !r) {
        if (aktLabel->FindeGruppeName(Gruppe, Name, 0)) {
            if (repariereLB70(*aktLabel))
                (void)aktLabel->Change(eDBChangeStd, QStringLiteral("setAktLabel")); // the repair is made again next time
        } else {
            r = false;
            // Leaves an empty label behind instead of the previous one, so later reads do not show
            // the wrong label.
            aktLabel->Clear();
        }
    }
    return r;
}

void ToProjecte::closeAktLabel()
{
    if (!aktLabel)
        return;
    if (aktLabel->autore() > 0)
        (void)aktLabel->Change(eDBChangeStd, QStringLiteral("closeAktLabel")); // a failed write is reported by the table layer
    delete aktLabel;
    aktLabel = nullptr;
}

void ToProjecte::ReopenAktLabel()
{
    if (!aktLabel)
        return;
    // Group and name are copied first because closeAktLabel deletes the object they come from.
    const QString g = aktLabel->Gruppe();
    const QString n = aktLabel->Name();
    closeAktLabel();
    // If the label can no longer be found, the first one takes its place.
    if (!setAktLabel(g, n) && aktLabel)
        aktLabel->Erste(1, eDBLimit1);
}

// Deletes the objects without writing them, unlike closeAktProject and closeAktLabel, so pending
// edits have to be saved before. It can be called repeatedly, since the pointers are reset.
void ToProjecte::EntferneTreiber()
{
    delete dbProjectIntern;
    dbProjectIntern = nullptr;
    delete aktProject;
    aktProject = nullptr;
    delete aktLabel;
    aktLabel = nullptr;
}

void ToProjecte::getListeLogs(QStringList& Liste, int& Listeindex, std::uint8_t sort)
{
    Liste.clear();
    Listeindex = 0;
    // A sort given by the caller goes before the stored setting, and key 1 is used when both are
    // 0.
    int key = sort ? sort : projLbwahlSortierung();
    if (key == 0)
        key = 1;
    const std::int32_t akt = getAktProject()->autore();
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    int andere = 0;
    bool ok = p.Erste(key, eDBLimitAll);
    while (ok) {
        // verkuerzeListeLogs searches for the bracket right before the file name and for the .DAT)
        // at the end, so a change of this format has to be made there too.
        Liste << p.Name() + QStringLiteral("  (") + p.ImportDatei() + QLatin1Char(')');
        // andere counts the rows that are not the current log. If that log comes second of three,
        // andere is 1 when it is reached, which is its index in the list.
        if (p.autore() == akt)
            Listeindex = andere;
        else
            ++andere;
        ok = p.Naechste(false, true);
    }
    if (key == 1)
        Listeindex = andere;
}

// Shortens entries made by getListeLogs: (LB600001.DAT) becomes (0001). The comparison is
// case-sensitive, and entries with other file names stay as they are.
void ToProjecte::verkuerzeListeLogs(QStringList& Liste)
{
    for (QString& s : Liste) {
        if (!s.contains(QLatin1String("(LB60")) && !s.contains(QLatin1String("(LB70")))
            continue;
        s.replace(QLatin1String("(LB60"), QLatin1String("("));
        s.replace(QLatin1String(".DAT)"), QLatin1String(")"));
    }
}

QString ToProjecte::GetXVLogName(const QString& importdatei)
{
    // This object is kept for later calls and freed by EntferneTreiber; using it for the walk
    // leaves the current project on its record.
    if (!dbProjectIntern)
        dbProjectIntern = new TdbProject(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    const QString gross = importdatei.toUpper();
    const QString grossDat = gross + QStringLiteral(".DAT");
    bool ok = dbProjectIntern->Erste(1, eDBLimitAll);
    while (ok) {
        const QString d = dbProjectIntern->ImportDatei().toUpper();
        // The given text may be a whole path and may lack the extension: lb600001 matches a stored
        // LB600001.DAT through grossDat. Empty file names are skipped because every string
        // contains the empty one. Without a match the text comes back unchanged.
        if (!d.isEmpty() && (gross.contains(d) || grossDat.contains(d)))
            return dbProjectIntern->Name();
        ok = dbProjectIntern->Naechste(false, true);
    }
    return importdatei;
}

std::int32_t ToProjecte::AktProjectBeimStart(std::int32_t gespeicherteNr)
{
    if (gespeicherteNr > 0)
        GlobAktProject = gespeicherteNr;
    std::int32_t nr = 0;
    {
        // A temporary object tests the number, and its block ends before setAktProject opens the
        // real one.
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        // A number without a project is replaced by -1, which leads to the first record. If 7 was
        // saved but is gone and the first project is 3, nr becomes 3; with no project at all,
        // Clear makes it 0.
        if (!p.FindeNr(GlobAktProject))
            GlobAktProject = -1;
        if (GlobAktProject == -1 && !p.Erste(1, eDBLimit1))
            p.Clear();
        nr = p.autore();
    }
    setAktProject(nr, false);
    return GlobAktProject;
}

} // namespace melvok
