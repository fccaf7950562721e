/*
 * Implements the record object for projects, evaluations, label layouts and notes, and translates
 * between global column numbers, field names, list positions and key numbers. The translating
 * methods ask layout() how to read a number: own layout, legacy layout or a foreign file described
 * by its DBBlock columns. Names then come from the static tables, the user's captions or the field
 * descriptors, and an empty name means the field is not offered. List positions and key numbers
 * are not stored but counted by walking the 100 descriptors, so methods that serve the same list
 * must skip the same entries. Add, Change and Loesche write through mitFlush, and Korrektur
 * upgrades stored label records through the same Change and Loesche.
 */
#include "settings/project.h"

#include "core/services/files/protoop.h"
#include "services/screen/screenoop.h"
#include "core/services/statistikentype.h"
#include "core/text/hpstrings.h"
#include "settings/projecte.h"
#include "settings/projectsettings.h"
#include "storage/recordfile/driver/isamerror.h"

#include <QComboBox>
#include <QRegularExpression>
#include <cstring>

namespace melvok {

namespace {

// One global column number of the catalogue.
struct ProjKatalog {
    const char* adif;   // ADIF tag, nullptr for none ("" = the area caption)
    int adifBreite;
    const char* sql;    // SQL name where it differs from the ADIF tag
    const char* rang;   // order code
    const char* format; // "#n" = n letters "c"
    int legacy;         // legacy number (file type 5), 0 none
};

// Stands for unused and out-of-range numbers, so projKatalog can return a reference in every case.
// Its pointers are null, and callers have to test each one before use.
const ProjKatalog kProjKatalogLeer{nullptr, 0, nullptr, nullptr, nullptr, 0};

// Looks up the catalogue row of a global number; 0, negative numbers and numbers above 86 give the
// empty row.
const ProjKatalog& projKatalog(int nr)
{
    // The row's position is its global number, with row 0 as a filler. A retired number therefore
    // keeps an empty row: taking one out or inserting one would shift every number behind it.
    static const ProjKatalog t[87] = {
        kProjKatalogLeer,
        {"QSO_DATE", 8, nullptr, "A04", "dd.mm.yyyy", 2},    // 1
        {"CALL", 16, nullptr, "A02", "#16", 1},              // 2
        {"DXCC_PFX", 6, nullptr, "C04", "#6", 24},           // 3
        {"CQZ", 3, nullptr, "C10", "#3", 29},                // 4
        {"CONT", 4, nullptr, "C12", "#4", 31},               // 5
        {"GRIDSQUARE", 6, nullptr, "C03", "#7", 15},         // 6
        {"", 8, "DOK", "C05", "#8", 18},                     // 7
        {"STATE", 5, nullptr, "C08", "#5", 26},              // 8
        {"CNTY", 25, nullptr, "C07", "#25", 25},             // 9
        {"IOTA", 6, nullptr, "C09", "#6", 27},               // 10
        {"WAE", 6, nullptr, "C13", "#6", 32},                // 11
        {"QSL_RCVD", 3, nullptr, "A17", "c", 22},            // 12
        {"QSL_SENT", 3, nullptr, "A18", "c", 23},            // 13
        {"MC", 2, nullptr, "A11", nullptr, 0},               // 14
        {"BC", 2, nullptr, "A09", nullptr, 0},               // 15
        {"MODE", 6, nullptr, "A11", "#6", 5},                // 16
        {"Band", 0, "Band", "A09", "#4", 0},                 // 17
        {"FREQ", 12, nullptr, "A09", "9999999.9999", 4},     // 18
        {"NAME", 20, nullptr, "C01", "#20", 8},              // 19
        {"QTH", 20, nullptr, "C02", "#20", 21},              // 20
        {"ITUZ", 4, nullptr, "C11", "#4", 30},               // 21
        {nullptr, 0, nullptr, nullptr, nullptr, 52},         // 22
        {"EXCALL", 10, nullptr, "C14", "#10", 0},            // 23
        {"DIG", 6, nullptr, "D02", "#6", 0},                 // 24
        {"AGCW", 6, nullptr, "D01", "#6", 0},                // 25
        {"MF", 4, nullptr, "D03", "#4", 0},                  // 26
        {"CALLCOMMENT", 120, nullptr, "F04", "#120", 0},     // 27
        {"TIME_ON", 8, nullptr, "A06", "hh:mm", 3},          // 28
        {"COMMENT", 25, nullptr, "F01", "#25", 10},          // 29
        {"RST_SENT", 10, nullptr, "A12", "#10", 6},          // 30
        {"RST_RCVD", 10, nullptr, "A13", "#10", 7},          // 31
        {"TX_PWR", 10, nullptr, "E01", "#10", 14},           // 32
        {"MY_ANT", 10, nullptr, "E02", "#10", 16},           // 33
        {"MY_TRX", 10, nullptr, "E03", "#10", 17},           // 34
        {"SAT_NAME", 6, nullptr, "A15", "#6", 13},           // 35
        {"QSL_VIA", 10, nullptr, "C15", "#10", 9},           // 36
        {"TIME_OFF", 8, nullptr, "A07", "hh:mm", 11},        // 37
        {"SPECIAL", 10, nullptr, "A16", "#10", 19},          // 38
        kProjKatalogLeer,                                    // 39
        {nullptr, 0, nullptr, nullptr, nullptr, 12},         // 40
        {"FREQ_RX", 12, nullptr, "A10", "9999999.9999", 12}, // 41
        {"MY_GRIDSQUARE", 6, nullptr, "E04", "#7", 20},      // 42
        kProjKatalogLeer,                                    // 43
        {"TIME_ON", 8, nullptr, "A06", "hh:mm", 3},          // 44
        {"WKD", 14, nullptr, "A03", "#14", 6},               // 45
        {nullptr, 0, nullptr, "A01", "#6", 46},              // 46
        {nullptr, 0, "SEL", nullptr, nullptr, 51},           // 47
        {"RSTWKD", 7, nullptr, "A14", "#7", 28},             // 48
        {nullptr, 0, nullptr, nullptr, nullptr, 50},         // 49
        {"CNTY", 25, nullptr, "C07", nullptr, 53},           // 50
        {nullptr, 0, nullptr, "D04", "#10", 0},              // 51
        {nullptr, 0, nullptr, "D05", "#10", 0},              // 52
        {nullptr, 0, nullptr, "D06", "#10", 0},              // 53
        {nullptr, 0, nullptr, "D07", "#10", 0},              // 54
        {nullptr, 0, nullptr, "D08", "#10", 0},              // 55
        {nullptr, 0, nullptr, "D09", "#10", 0},              // 56
        {"CALLNOTIZ", 120, nullptr, "F02", "#50", 0},        // 57
        {nullptr, 0, nullptr, nullptr, "#1", 0},             // 58
        {nullptr, 0, nullptr, "A08", nullptr, 0},            // 59
        {nullptr, 0, "L1", "B01", "#10", 0},                 // 60
        {nullptr, 0, "L2", "B02", "#10", 0},                 // 61
        {nullptr, 0, "L3", "B03", "#10", 0},                 // 62
        {nullptr, 0, "L4", "B04", "#10", 0},                 // 63
        {nullptr, 0, "L5", "B05", "#10", 0},                 // 64
        {nullptr, 0, "L6", "B06", "#10", 0},                 // 65
        {"NOTES", 120, nullptr, "F03", "#50", 0},            // 66
        {nullptr, 0, nullptr, nullptr, "#1", 0},             // 67
        {nullptr, 0, nullptr, "A19", "#7", 0},               // 68
        {"", 8, "LDK", "C06", nullptr, 0},                   // 69
        {"ENDORSED", 12, nullptr, "E05", nullptr, 0},        // 70
        {"CONFIRMED", 12, nullptr, "E06", nullptr, 0},       // 71
        {"NOTCONFIRMED", 12, nullptr, "E07", nullptr, 0},    // 72
        kProjKatalogLeer,                                    // 73
        kProjKatalogLeer,                                    // 74
        {nullptr, 0, "L7", "B07", "#10", 0},                 // 75
        {nullptr, 0, "L8", "B08", "#10", 0},                 // 76
        {nullptr, 0, "L9", "B09", "#10", 0},                 // 77
        {nullptr, 0, "L10", "B10", "#10", 0},                // 78
        {nullptr, 0, nullptr, "D10", "#10", 0},              // 79
        {nullptr, 0, nullptr, "D11", "#10", 0},              // 80
        {nullptr, 0, nullptr, "D12", "#10", 0},              // 81
        {nullptr, 0, nullptr, "D13", "#10", 0},              // 82
        {nullptr, 0, "DatumESC", "A05", nullptr, 0},         // 83
        kProjKatalogLeer,                                    // 84
        kProjKatalogLeer,                                    // 85
        kProjKatalogLeer,                                    // 86
    };
    return nr >= 1 && nr <= 86 ? t[nr] : kProjKatalogLeer;
}

// Legacy numbering (file type 5): caption, ADIF tag, width, format.
struct ProjAlt {
    const char* caption;
    const char* tag;
    int breite;
    const char* format;
};

// Unlike projKatalog this returns nullptr outside 1..49. Rows 38 to 43 have a width and a format
// but no caption or tag, because GlobCNr2Feldname fills them from the user's M fields.
const ProjAlt* projAlt(int nr)
{
    // Also addressed by position, and the numbers differ from the global ones: the call is row 1
    // here but 2 in the catalogue. The legacy column of ProjKatalog links the two numberings.
    static const ProjAlt t[50] = {
        {nullptr, nullptr, 0, nullptr},
        {"Call", "CALL", 14, "#14"},           {"Datum", "QSO_DATE", 8, "dd.mm.yyyy"},
        {"UTC", "TIME_ON", 8, "hh:mm"},        {"Freq1", "FREQ", 12, "9999999.9999"},
        {"Mode", "MODE", 6, "#6"},             {"RSTs", "RST_SENT", 10, "#10"},
        {"RSTr", "RST_RCVD", 10, "#10"},       {"Name", "NAME", 20, "#20"},
        {"QSL_VIA", "QSL_VIA", 10, "#10"},     {"Remarks", "COMMENT", 25, "#25"},
        {"ZEnde", "TIME_OFF", 8, "hh:mm"},     {"Freq2", "FREQ_RX", 12, "9999999.9999"},
        {"SAT", "SAT_NAME", 6, "#6"},          {"Pow", "TX_PWR", 10, "#10"},
        {"Loc", "GRIDSQUARE", 6, "#6"},        {"Ant", "MY_ANT", 10, "#10"},
        {"TRX", "MY_TRX", 10, "#10"},          {"DOK", "DOK", 8, "#8"},
        {"Special", "SPECIAL", 10, "#10"},     {"EigLoc", "MY_GRIDSQUARE", 6, "#6"},
        {"QTH", "QTH", 20, "#20"},             {"Qr", "QSL_RCVD", 3, "c"},
        {"Qs", "QSL_SENT", 3, "c"},            {"DXCC", "DXCC_PFX", 6, "#6"},
        {"USCounty", "CNTY", 25, "#25"},       {"USState", "STATE", 5, "#5"},
        {"IOTA", "IOTA", 6, "#6"},             {"RSTWKD", "RSTWKD", 7, "#7"},
        {"CQ", "CQZ", 3, "#3"},                {"ITU", "ITUZ", 4, "#4"},
        {"Kont", "CONT", 4, "#4"},             {"WAE", "WAE", 6, "#6"},
        {"AGCW", "AGCW", 6, "#6"},             {"DIG", "DIG", 6, "#6"},
        {"ExCall", "EXCALL", 10, "#10"},       {"MF", "MF", 4, "#4"},
        {"Call-Bem", "CALL_COMMENT", 120, "#120"},
        {nullptr, nullptr, 10, "#10"},         {nullptr, nullptr, 10, "#10"},
        {nullptr, nullptr, 10, "#10"},         {nullptr, nullptr, 10, "#10"},
        {nullptr, nullptr, 10, "#10"},         {nullptr, nullptr, 10, "#10"},
        {"LOGNOTE", "LOGNOTE", 50, "#50"},     {"CALLNOTE", "CALLNOTE", 50, "#50"},
        {"LogCheck", "LogCheck", 6, "#6"},     {"Band", "Band", 4, "#4"},
        {"Lognotiz vorh.", "Lognote_exists", 14, "#1"},
        {"Callnotiz vorh.", "Callnote_exists", 15, "#1"},
    };
    return nr >= 1 && nr <= 49 ? &t[nr] : nullptr;
}

// Expands the short form of the tables: "#16" becomes sixteen letters c, while "dd.mm.yyyy" or a
// plain "c" passes unchanged. A null format gives an empty string.
QString projFormat(const char* f)
{
    if (!f)
        return QString();
    if (f[0] == '#')
        return QString(QString::fromLatin1(f + 1).toInt(), QLatin1Char('c'));
    return QString::fromLatin1(f);
}

// The position field of a global number in a logbook definition; -1 when
// the number has none.
int projPosFeld(const TLLogbuch& l, int nr)
{
    // Some numbers share a position field: 14 and 16 the mode, 15 and 17 the band, 28 and 44 the
    // start time. GlobCNr2Feldindex accepts only results above 0, so a position of 0 counts as
    // unset just like -1.
    switch (nr) {
    case 1: return l.DatumNr;
    case 2: return l.RufZNr;
    case 3: return l.DXCCNr;
    case 4: return l.CQNr;
    case 5: return l.KontinentNr;
    case 6: return l.LocatorNr;
    case 7: return l.DOKNr;
    case 8: return l.StateNr;
    case 9: return l.CountyNr;
    case 10: return l.IOTANr;
    case 11: return l.WAENr;
    case 12: return l.QSLrNr;
    case 13: return l.QSLsNr;
    case 14: case 16: return l.ModeNr;
    case 15: case 17: return l.BandNr;
    case 18: return l.FreqNr;
    case 19: return l.NameNr;
    case 20: return l.QTHNr;
    case 21: return l.ITUNr;
    case 23: return l.ExCallNr;
    case 24: return l.DIGNr;
    case 25: return l.AGCWNr;
    case 26: return l.MFNr;
    case 27: return l.CallRemNr;
    case 28: case 44: return l.UTCNr;
    case 29: return l.RemNr;
    case 30: return l.RSTsNr;
    case 31: return l.RSTrNr;
    case 32: return l.MyPWrNr;
    case 33: return l.MyAntNr;
    case 34: return l.MyTRXNr;
    case 35: return l.SATNr;
    case 36: return l.QSLviaNr;
    case 37: return l.UTCEndNr;
    case 38: return l.SpecialNr;
    case 40: return l.Band2Nr;
    case 41: return l.Freq2Nr;
    case 42: return l.EigLocNr;
    case 45: return l.WKDNr;
    case 48: return l.RSTWKDNr;
    case 51: return l.M1Nr;
    case 52: return l.M2Nr;
    case 53: return l.M3Nr;
    case 54: return l.M4Nr;
    case 55: return l.M5Nr;
    case 56: return l.M6Nr;
    case 57: return l.CallNotizNr;
    case 59: return l.NrNr;
    case 60: return l.L1Nr;
    case 61: return l.L2Nr;
    case 62: return l.L3Nr;
    case 63: return l.L4Nr;
    case 64: return l.L5Nr;
    case 65: return l.L6Nr;
    case 66: return l.LogNotizNr;
    case 69: return l.LDKNr;
    case 73: return l.cprefixnr;
    case 74: return l.csuffixnr;
    case 75: return l.L7Nr;
    case 76: return l.L8Nr;
    case 77: return l.L9Nr;
    case 78: return l.L10Nr;
    case 79: return l.M7Nr;
    case 80: return l.M8Nr;
    case 81: return l.M9Nr;
    case 82: return l.M10Nr;
    case 86: return l.SubModeNr;
    default: return -1;
    }
}

// User field of a global number: M (m true) or L with its index 1..10; 0 none.
int projZusatzfeldNr(int nr, bool& m)
{
    // Each family lies in two separate ranges. For M, 51..56 give 1..6 and 79..82 give 7..10 (79 -
    // 72 = 7); for L, 60..65 give 1..6 and 75..78 give 7..10 (75 - 68 = 7). When the result is 0,
    // m is false as well, so the index has to be tested before m means anything.
    m = true;
    if (nr >= 51 && nr <= 56)
        return nr - 50;
    if (nr >= 79 && nr <= 82)
        return nr - 72;
    m = false;
    if (nr >= 60 && nr <= 65)
        return nr - 59;
    if (nr >= 75 && nr <= 78)
        return nr - 68;
    return 0;
}

// Pads to at least two digits for the "(07)" prefixes of the lists; 100 keeps its three digits.
QString projZweiStellen(int i) { return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }

// Matches only the program names with a digit from 3 to 7. The name without a digit belongs to the
// legacy numbering and is tested separately by the callers.
bool projIstOrvalisNeu(const QString& prog)
{
    return prog == QLatin1String("ORVALIS3") || prog == QLatin1String("ORVALIS4") || prog == QLatin1String("ORVALIS5")
           || prog == QLatin1String("ORVALIS6") || prog == QLatin1String("ORVALIS7");
}

} // namespace

// The flush mode is only stored here; it takes effect when mitFlush wraps a write.
TdbProject::TdbProject(enumProject typ, int Nr, enumDBFlushMode f, enumTreiberTyp treiberTyp)
    : TdbProjectBase(typ, Nr, treiberTyp), flush(f)
{
}

// Decides by the file type alone: 9 is the own layout, 5 the legacy one. Every other type is
// foreign, and so is a record that has no logbook definition.
TdbProject::Layout TdbProject::layout() const
{
    const TLLogbuch* l = getLLP();
    if (!l)
        return LayoutFremd;
    if (l->DateiTyp == 9)
        return LayoutEigen;
    if (l->DateiTyp == 5)
        return LayoutAlt;
    return LayoutFremd;
}

// Lowers the whole text, then raises the letter at the start and after a blank, #, -, . or _, so
// "MY_TRX" becomes "My_Trx". Only a to z are raised; an umlaut at the start of a word stays lower
// case.
QString TdbProject::Kapitalisiere(const QString& s)
{
    QString r = oStrings ? oStrings->AnsiLowerCase(s) : s.toLower();
    for (int i = 0; i < r.size(); ++i) {
        const bool anfang = i == 0 || QStringLiteral(" #-._").contains(r[i - 1]);
        if (anfang && r[i] >= QLatin1Char('a') && r[i] <= QLatin1Char('z'))
            r[i] = QChar(r[i].unicode() - 32);
    }
    return r;
}

// Applies the display options to a finished name. Dots take precedence over capitalising when both
// are set: "CALL" with width 16 gets twelve dots and keeps its capitals. A name longer than the
// width is never cut.
QString TdbProject::fertig(const QString& name, int width, enumsetProjectFeldOptions e) const
{
    if (e & eProjectFeldMitPunkt)
        return name.size() >= width ? name : name + QString(width - name.size(), QLatin1Char('.'));
    if (e & eProjectFeldKlein)
        return Kapitalisiere(name);
    return name;
}

// --- Writing -------------------------------------------------------------------

bool TdbProject::mitFlush(const std::function<bool()>& schreibe)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    // An ISAM driver is shared by every object of its table: it writes
    // through as this object asks only for this write and gets its own mode
    // back afterwards, also after a failed write. SQLite commits every
    // write and has no mode.
    const enumDBFlushMode vorher = getFlushPrim(db);
    setFlushPrim(db, flush);
    // Restores the mode from a destructor, so that happens after schreibe has returned its result
    // and also when it throws.
    struct ProjFlushZurueck {
        TdbProject& p;
        TdbTreiber* db;
        enumDBFlushMode vorher;
        ~ProjFlushZurueck()
        {
            // An exception that leaves a destructor ends the program, so a database error while
            // restoring has to be caught here.
            try {
                p.setFlushPrim(db, vorher);
            } catch (const EDBError&) {
                // Reported on the engine's error stack.
            }
        }
    } zurueck{*this, db, vorher};
    return schreibe();
}

// An empty name or "Leer" is only logged, together with the caller's label in vonwo; the record is
// written all the same.
bool TdbProject::Add(const QString& vonwo)
{
    if (oProtSS && (Name().isEmpty() || Name() == QLatin1String("Leer")))
        oProtSS->ssProt(QStringLiteral("projectadd leer ") + vonwo, true);
    return mitFlush([this] { return TdbProjectBase::Add(); });
}

// Record number 0 and an empty name are logged as hints to the caller named in vonwo; neither
// stops the write.
bool TdbProject::Change(enumDBChangeTyp Fast, const QString& vonwo)
{
    if (oProtSS) {
        if (autore() == 0)
            oProtSS->ssProt(QStringLiteral("projectchange 0 ") + vonwo, true);
        if (Name().isEmpty() || Name() == QLatin1String("Leer"))
            oProtSS->ssProt(QStringLiteral("projectchange leer ") + vonwo, true);
    }
    return mitFlush([this, Fast] { return TdbProjectBase::Change(Fast); });
}

// The result matters to callers: Korrektur repeats its search for duplicates only as long as this
// returns true.
bool TdbProject::Loesche()
{
    return mitFlush([this] { return TdbBase::Loesche(); });
}

// Resets the list positions that belong to the current record, so that they do not carry over to
// another one. The copies kept by SaveLogIndexe are not touched.
void TdbProject::indexeNull()
{
    logitemindex = logVorauswahlitemindex = logAuswahlitemindex = logEingereichtitemindex = 0;
    logBestaetigtitemindex = logGesperrtitemindex = log2itemindex = qsoitemindex = qso2itemindex = 0;
}

void TdbProject::Clear()
{
    TdbProjectBase::Clear();
    indexeNull();
}

// The list positions are reset only when a next record was found; at the end of a walk they keep
// their values.
bool TdbProject::Naechste(bool mitFindeIntern, bool mitFuelleRec)
{
    const bool r = TdbBase::Naechste(mitFindeIntern, mitFuelleRec);
    if (r)
        indexeNull();
    return r;
}

void TdbProject::setLogVorgabe(const TLogVorgabe& LV)
{
    // The copy keeps the values stable should LV refer to storage that the base call itself
    // overwrites.
    const TLogVorgabe kopie = LV;
    TdbProjectBase::setLogVorgabe(kopie);
}

// Copies the record contents from another object and, depending on wie, stores them as a new or a
// changed record. Both objects must be of project kinds or both of label kinds; any other pair, a
// null pointer or a foreign class gives false before anything is altered. For modes other than add
// and change the data is only taken over in memory.
bool TdbProject::copyFrom_(TdbBase* d, enumDBcopyWie wie, const QString& vonwo)
{
    auto* q = dynamic_cast<TdbProject*>(d);
    if (!q)
        return false;
    const bool projekte = istProjectArt(Typ) && istProjectArt(q->Typ);
    const bool labels = istLabelArt(Typ) && istLabelArt(q->Typ);
    if (!projekte && !labels)
        return false;
    // Clearing has to come before the copy; afterwards it would wipe the data just taken over.
    if (wie == eDBcopyAdd)
        Clear();
    // The records behind the pointers are assigned, not the pointers, so each object keeps its own
    // buffer.
    if (projekte)
        *neuRecProject = *q->neuRecProject;
    else
        *neuRecLabel = *q->neuRecLabel;
    if (wie == eDBcopyAdd)
        return Add(vonwo);
    if (wie == eDBcopyChange)
        return Change(eDBChangeStd, vonwo);
    return true;
}

// Returns false and leaves r as it was when this object holds no label record.
bool TdbProject::getRecLabel(TRecLabel& r) const
{
    if (!neuRecLabel)
        return false;
    r = *neuRecLabel;
    return true;
}

// Changes only the record in memory and does nothing when the object has no label record.
void TdbProject::setRecLabel(const TRecLabel& r)
{
    if (neuRecLabel)
        *neuRecLabel = r;
}

// --- Look-ups --------------------------------------------------------------

bool TdbProject::FindeNr(std::int32_t i)
{
    if (!(istProjectArt0_11(Typ) || Typ == eProjectAuswertung || istNotizArt(Typ)))
        return false;
    return Finde(oStrings->link2KeyStr(i, getTreiberTyp() == eTreiberIsam), 1, true, eDBLimit1);
}

// Builds the composite key 1 of the label tables from the group with width 10, the name with width
// 20 and the running number. Order and widths have to agree with the stored keys, or an existing
// record is not found.
bool TdbProject::FindeGruppeName(const QString& Gruppe, const QString& Name, std::int32_t lfdNummer)
{
    if (!istLabelArt(Typ))
        return false;
    const bool isam = getTreiberTyp() == eTreiberIsam;
    const QString t = sqlTrenner();
    const QString key = oStrings->PadCut(Gruppe, 10, isam) + t + oStrings->PadCut(Name, 20, isam) + t
                        + oStrings->int2link(lfdNummer, isam);
    return Finde(key, 1, true, eDBLimit1);
}

// --- Notes -------------------------------------------------------------------

namespace {
// Gives the note kind that goes with a record kind, or -1 for kinds without notes. Both template
// kinds share one note kind.
int projNotizArt(int typ)
{
    if (typ == eProjectAuswertung)
        return eProjectAuswertungNotiz;
    if (typ == eProjectLabel)
        return eProjectLabelNotiz;
    if (typ == eProjectLabelVorlage || typ == eProjectLabelVorlage2)
        return eProjectVorlageNotiz;
    return -1;
}
} // namespace

// Follows the reference number into the note table through a temporary object. The text is empty
// when the kind has no notes, when the reference is below 1, or when no note with that number is
// found.
QString TdbProject::getNotiz()
{
    const int art = projNotizArt(Typ);
    const std::int32_t ref = RefNotiz();
    if (art < 0 || ref < 1)
        return QString();
    TdbProject n(enumProject(art), 0, eDBFlushNein, eTreiberSQLite);
    return n.FindeNr(ref) ? n.SNotiz() : QString();
}

// Rewrites the linked note in place, or adds a new one and enters its number in this record. The
// reference changes only in the second case, so speichern matters only there: with false the
// caller has to write this record itself, otherwise the link to the new note is lost. Returns the
// note's number, or 0 for a kind without notes.
std::int32_t TdbProject::setNotiz(const QString& s, bool speichern)
{
    const int art = projNotizArt(Typ);
    if (art < 0)
        return 0;
    TdbProject n(enumProject(art), 0, eDBFlushNein, eTreiberSQLite);
    const std::int32_t ref = RefNotiz();
    // A reference whose note can no longer be found is treated like none: a new note is added and
    // its number replaces the old reference.
    if (ref >= 1 && n.FindeNr(ref)) {
        n.setSNotiz(s);
        (void)n.Change(eDBChangeFast, QStringLiteral("setNotiz")); // a failed write is reported by the table layer
        return n.autore();
    }
    // The object may already have served the failed search above, so it is emptied before it is
    // added as a new record.
    n.Clear();
    if (n.Add(QStringLiteral("setNotiz"))) {
        n.setSNotiz(s);
        (void)n.Change(eDBChangeFast, QStringLiteral("setNotiz")); // a failed write is reported by the table layer
    }
    setRefNotiz(n.autore());
    if (speichern)
        (void)Change(eDBChangeFast, QStringLiteral("setNotiz")); // a failed write is reported by the table layer
    return n.autore();
}

// Keeps one set of list positions, to be used as a pair with ResetLogIndexe around steps such as
// Clear or Naechste that zero the current ones. A second call overwrites the first set.
void TdbProject::SaveLogIndexe()
{
    savelogitemindex = logitemindex;
    savelogVorauswahlitemindex = logVorauswahlitemindex;
    savelogAuswahlitemindex = logAuswahlitemindex;
    savelogEingereichtitemindex = logEingereichtitemindex;
    savelogBestaetigtitemindex = logBestaetigtitemindex;
    savelogGesperrtitemindex = logGesperrtitemindex;
    savelog2itemindex = log2itemindex;
    saveqsoitemindex = qsoitemindex;
    saveqso2itemindex = qso2itemindex;
}

// Brings back the set last kept by SaveLogIndexe; without an earlier save it delivers whatever
// those fields hold.
void TdbProject::ResetLogIndexe()
{
    logitemindex = savelogitemindex;
    logVorauswahlitemindex = savelogVorauswahlitemindex;
    logAuswahlitemindex = savelogAuswahlitemindex;
    logEingereichtitemindex = savelogEingereichtitemindex;
    logBestaetigtitemindex = savelogBestaetigtitemindex;
    logGesperrtitemindex = savelogGesperrtitemindex;
    log2itemindex = savelog2itemindex;
    qsoitemindex = saveqsoitemindex;
    qso2itemindex = saveqso2itemindex;
}

// --- Field catalogue --------------------------------------------------------------

QString TdbProject::GlobCNr2Feldname(int GlobCNr, bool logcheck, enumsetProjectFeldOptions e, bool EGB,
                                     bool GlobCUmsetzungBeiADIF)
{
    // Finds the name of a field by layout. In the own layout the sources are tried in order:
    // catalogue tag or SQL name if e asks for one, fixed names, the user's fields, and last the
    // field descriptor. An empty result means the field has no name or is hidden, and the list
    // builders leave it out.
    const TLLogbuch l = getLL_();
    const Layout lay = layout();
    if (lay == LayoutEigen) {
        // The band is answered before any option is applied, so it gets neither dots nor
        // capitalising.
        if (GlobCNr == 17)
            return QStringLiteral("Band");
        // Both numbers stand for the start time and have equal catalogue rows; the change matters
        // for the descriptor search further down, which then looks for 44.
        if (GlobCNr == 28)
            GlobCNr = 44;
        const ProjKatalog& k = projKatalog(GlobCNr);
        QString r;
        if (e & (eProjectFeldADIF | eProjectFeldSQL)) {
            if (k.adif && k.adif[0])
                r = fertig(QString::fromLatin1(k.adif), k.adifBreite, e);
            else if (k.adif)
                r = fertig(projBereichCaption(GlobCNr == 69), k.adifBreite, e);
            // For these numbers the fixed SQL name replaces what the tag gave. Number 7 thus
            // becomes DOK whatever the area caption says, and 75 becomes L7. M fields have no SQL
            // name here and go on to the user's caption below.
            if ((e & eProjectFeldSQL) && k.sql && GlobCNr != 17) {
                bool m = false;
                const int z = projZusatzfeldNr(GlobCNr, m);
                if (GlobCNr == 7 || GlobCNr == 47 || GlobCNr == 69 || GlobCNr == 83 || (z > 0 && !m))
                    r = QString::fromLatin1(k.sql);
            }
        }
        // From here on "." marks a field that is hidden on purpose. It keeps the descriptor search
        // below from finding a name after all and is turned into an empty string afterwards.
        if (r.isEmpty()) {
            struct Fest {
                int nr;
                const char* name;
                int breite;
            };
            static const Fest fest[] = {{7, "DOK", 8},      {23, "EXCALL", 10},   {24, "DIG", 6},
                                        {25, "AGCW", 6},    {26, "MF", 4},        {27, "Call-Bem", 120},
                                        {57, "CALLNOTE", 50}, {69, "LDK", 8},     {70, "Eingereicht", 12},
                                        {71, "Best\u00e4tigt", 12}, {72, "Gesperrt", 12}};
            for (const Fest& f : fest)
                if (f.nr == GlobCNr)
                    r = fertig(QString::fromUtf8(f.name), f.breite, e);
            // Number 46 has a name only when the caller asks for the log check.
            if (GlobCNr == 46)
                r = logcheck ? fertig(QStringLiteral("LogCheck"), 6, e) : QStringLiteral(".");
            if (GlobCNr == 58)
                r = (e & eProjectFeldSpalten) ? QStringLiteral("CN") : QStringLiteral(".");
            if (GlobCNr == 67)
                r = (e & eProjectFeldSpalten) ? QStringLiteral("LN") : QStringLiteral(".");
            bool m = false;
            const int z = projZusatzfeldNr(GlobCNr, m);
            // A user field appears only if the settings mark it as visible; otherwise it counts as
            // hidden.
            if (z > 0) {
                QString name;
                bool vis = false;
                projZusatzfeld(m, z, name, vis);
                r = vis ? fertig(name, 10, e) : QStringLiteral(".");
            }
        }
        if (r == QLatin1String("."))
            return QString();
        if (!r.isEmpty())
            return r;
        // Last source: the descriptor that carries this number. Descriptors with intern set to 1
        // are not shown.
        const int idx = GlobCNr2LBIndex(GlobCNr, EGB);
        const TLBFeld* f = idx >= 1 ? getLBFeldP(idx, EGB) : nullptr;
        if (!f || f->intern == 1)
            return QString();
        r = f->FeldName.str();
        int breite = f->FeldLaenge;
        // Limits the dots for long fields: a field length of 120 gives a name filled up to 50
        // characters.
        if ((e & eProjectFeldMitPunkt) && breite > 50)
            breite = 50;
        if (r.size() < breite)
            return fertig(r, breite, e);
        return (e & eProjectFeldKlein) ? Kapitalisiere(r) : r;
    }
    if (lay == LayoutAlt) {
        if (l.Logbuchprogramm.str() != QLatin1String("ORVALIS"))
            return QString();
        const ProjAlt* a = projAlt(GlobCNr);
        if (!a)
            return QString();
        QString name;
        int breite = a->breite;
        // Numbers 38 to 43 are the user fields M1 to M6 (38 - 37 = 1). The visible flag is not
        // evaluated here, unlike in the own layout.
        if (GlobCNr >= 38 && GlobCNr <= 43) {
            bool vis = false;
            projZusatzfeld(true, GlobCNr - 37, name, vis);
        } else {
            name = QString::fromLatin1((e & eProjectFeldADIF) ? a->tag : a->caption);
        }
        // In this mode number 6 carries the WKD field instead of the sent report, so name and
        // width are both replaced.
        if (GlobCNr == 6 && SWLMode()) {
            name = QStringLiteral("WKD");
            breite = 10;
        }
        return fertig(name, breite, e);
    }
    // In foreign files the caller either passes a global number, which is translated first, or
    // already a column position counted from 1. The flag tells which; a number without a column
    // translates to 0 and ends in the range test.
    const int spalte = GlobCUmsetzungBeiADIF ? GlobCNr2Feldindex(GlobCNr) : GlobCNr;
    if (spalte < 1 || spalte > kMaxDBBlock)
        return QString();
    const DBFeld& f = l.DBBlock[spalte - 1];
    const QString r = f.s.str();
    if (r.size() < f.anz)
        return fertig(r, f.anz, e);
    return (e & eProjectFeldKlein) ? Kapitalisiere(r) : r;
}

// Returns the column name in double quotes, ready for a statement. A caption with a blank or an
// umlaut does not match the pattern and gives an empty string, so callers must treat empty as "no
// such column".
QString TdbProject::SQLSpalte(int GlobCNr, bool logcheck, bool EGB)
{
    const QString n = GlobCNr2Feldname(GlobCNr, logcheck, eProjectFeldSQL, EGB, true);
    // Names come from the catalogue, the settings' captions or a field
    // descriptor's stored name: only a plain SQL name may reach a statement.
    static const QRegularExpression gueltig(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!gueltig.match(n).hasMatch())
        return QString();
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Gives the order code that groups the fields by letter, then by two digits, so it can be compared
// as text: A04 comes before C01. Only the own layout has codes, and 46 has one only with the log
// check, just as it has a name only then.
QString TdbProject::GlobCNr2Feldrang(int GlobCNr, bool logcheck)
{
    if (layout() != LayoutEigen)
        return QString();
    if (GlobCNr == 46 && !logcheck)
        return QString();
    const char* r = projKatalog(GlobCNr).rang;
    return r ? QString::fromLatin1(r) : QString();
}

// The meaning of index depends on the file: a legacy number for the program name without a digit,
// a global number for the names with one, and a column position from 1 for all other file types.
// File type 6 has no formats.
QString TdbProject::getFormatString(int index)
{
    const TLLogbuch l = getLL_();
    const QString prog = l.Logbuchprogramm.str();
    if (l.DateiTyp == 6)
        return QString();
    if (l.DateiTyp == 5 || l.DateiTyp == 9) {
        if (prog == QLatin1String("ORVALIS")) {
            const ProjAlt* a = projAlt(index);
            return a ? projFormat(a->format) : QString();
        }
        if (projIstOrvalisNeu(prog))
            return projFormat(projKatalog(index).format);
        return QString();
    }
    if (index < 1 || index > kMaxDBBlock)
        return QString();
    const DBFeld& f = l.DBBlock[index - 1];
    QString p = f.Format.str();
    // For date columns the file type decides and the stored format is ignored. Time columns are
    // overridden only for the types named below and otherwise keep their stored format.
    if (f.typ == 'D') {
        p = l.DateiTyp == 14 ? QStringLiteral("yyyy-mm-dd")
            : l.DateiTyp == 15 ? QStringLiteral("yyyymmdd")
            : l.DateiTyp == 16 ? QStringLiteral("yymmdd")
                               : QStringLiteral("dd.mm.yyyy");
    } else if (f.typ == 'T') {
        if (l.DateiTyp == 7)
            p = QStringLiteral("hh:mm:ss");
        else if (l.DateiTyp >= 14 && l.DateiTyp <= 16)
            p = QStringLiteral("hhmm");
    } else if (f.typ == 't' && l.DateiTyp == 7) {
        p = QStringLiteral("hh:mm");
    }
    // Without any format the column width serves: a width of 5 gives "ccccc".
    if (p.isEmpty())
        p = QString(f.anz, QLatin1Char('c'));
    return p;
}

// Translates a global number into the column number of the file at hand; 0 means there is none.
// The own layout uses the global number itself, the legacy one the catalogue (2 becomes 1). For
// foreign files the position in the definition comes first and a search by tag second.
int TdbProject::GlobCNr2Feldindex(int GlobCNr)
{
    const Layout lay = layout();
    if (lay == LayoutEigen)
        return GlobCNr;
    if (lay == LayoutAlt)
        return projKatalog(GlobCNr).legacy;
    const TLLogbuch l = getLL_();
    const int pos = projPosFeld(l, GlobCNr);
    if (pos > 0)
        return pos;
    struct Tag {
        int nr;
        const char* tag;
    };
    static const Tag tags[] = {{12, "QSL_RCVD"}, {13, "QSL_SENT"}, {23, "EXCALL"}, {24, "DIG"},
                               {25, "AGCW"},     {26, "MF"},       {27, "CALLCOMMENT"}, {28, "TIME_ON"},
                               {44, "TIME_ON"},  {29, "COMMENT"},  {30, "RST_SENT"}, {31, "RST_RCVD"},
                               {32, "TX_PWR"},   {33, "OWN_ANT"},  {34, "OWN_TRX"}, {35, "SAT_NAME"},
                               {36, "QSL_VIA"},  {37, "TIME_OFF"}, {38, "SPECIAL"}, {40, "BAND_RX"},
                               {41, "FREQ_RX"},  {42, "OGRIDSQUARE"}, {42, "OWN_GRIDSQU"}};
    // A number may have several tags, such as 42, which are tried in table order. The result
    // counts columns from 1, hence i + 1.
    for (const Tag& t : tags) {
        if (t.nr != GlobCNr)
            continue;
        for (int i = 0; i < kMaxDBBlock; ++i)
            if (oStrings->strEqual(l.DBBlock[i].s.str(), QString::fromLatin1(t.tag)))
                return i + 1;
    }
    return 0;
}

int TdbProject::SpaltenNr2GlobCNr(int index, enumLbWas eLbWas, bool minus1wennleer)
{
    // Default order, counted from 1 so that a column position can be used directly; 0 marks places
    // without a default.
    int def[101] = {};
    const bool qso = eLbWas == eLbQSO || eLbWas == eLbQSO2 || eLbWas == eLbLogLCS;
    const Layout lay = layout();
    if (lay == LayoutAlt) {
        static const int alt[] = {2, 3, 1, 5, 47, 23, 22, 8, 21, 18, 15, 27, 24, 10, 9, 6, 7, 4, 11, 12, 13, 14,
                                  16, 17, 19, 20, 26, 25};
        int n = 0;
        for (int v : alt)
            def[++n] = v;
        for (int v = 28; v <= 46; ++v)
            def[++n] = v;
        def[++n] = 48;
        def[++n] = 49;
        if (qso) {
            for (int i = 25; i >= 2; --i)
                def[i] = def[i - 1];
            def[1] = 46;
        }
    } else if (lay == LayoutEigen) {
        static const int eigen[] = {1, 44, 2, 16, 17, 13, 12, 19, 20, 7, 6, 10, 3, 36, 30, 31, 18, 37, 59, 68,
                                    38, 8, 9, 4, 21, 5, 11, 69};
        int n = 0;
        for (int v : eigen)
            def[++n] = v;
        // Lists of contacts begin with 46: the defaults move up by one place, so date goes from 1
        // to 2 and the first place becomes free. The loop runs downwards so that no entry is
        // overwritten before it has been moved.
        if (qso) {
            for (int i = 100; i >= 2; --i)
                def[i] = def[i - 1];
            def[1] = 46;
        }
    }
    // Answer for positions with neither a stored nor a default column: -1 if asked for, otherwise
    // the position itself. List kinds without a stored array get this value straight away.
    int r = minus1wennleer ? -1 : index;
    const TLLogbuch* l = getLLP();
    const std::uint8_t* arr = nullptr;
    const std::uint8_t* arr2 = nullptr;
    switch (eLbWas) {
    case eLbLog: case eLbLog2: case eLbLogLCS: arr = l ? l->LBSpaltenIndexe : nullptr; break;
    case eLbQSO: case eLbQSO2: arr = l ? l->QSOLCKSpaltenIndexe : nullptr; break;
    case eLbExpLog: case eLbExpQSO: case eLbExpQSO2:
        arr = l ? l->ExportSpaltenIndexe : nullptr;
        arr2 = l ? l->ExportSpaltenIndexe2 : nullptr;
        break;
    case eLbQsoEing: arr = l ? l->QESpaltenIndexe : nullptr; break;
    case eLbLabelLog: arr = projLabelSpaltenIndexe(true); break;
    case eLbLabelQSO: arr = projLabelSpaltenIndexe(false); break;
    default: return r;
    }
    // A first entry of 0 means that no order was stored, and only then do the defaults count.
    // Within a stored order an empty place returns 0 and not the default. Export lists continue in
    // a second array, so position 53 reads its entry 0.
    if (arr && arr[0] != 0) {
        // Column numbers come from callers and lists: only entries inside
        // the arrays are read.
        if (index >= 1 && index <= 52)
            return arr[index - 1];
        if (arr2 && index >= 53 && index <= 72)
            return arr2[index - 53];
        return 0;
    }
    if (index >= 1 && index <= 100 && def[index] != 0)
        r = def[index];
    return r;
}

// A field counts as an SQL field if its name stands in the sort list or its number in the fixed
// list below. The sort list is built anew on each call, which is costly when this runs in a loop
// over all numbers.
bool TdbProject::IstSQLFeld(int index)
{
    const QString n = GlobCNr2Feldname(index, true, eProjectFeldSQL, true, true);
    QStringList ts;
    getSortItems(ts, nullptr, true, eProjectFeldSQL, true);
    if (!n.isEmpty() && ts.contains(n))
        return true;
    static const int immer[] = {12, 13, 14, 15, 16, 18, 19, 29, 44};
    for (int i : immer)
        if (i == index)
            return true;
    return false;
}

// Finds the place of a global number among the descriptors, from 1 to 100; the first match counts
// and 0 means none.
std::uint8_t TdbProject::GlobCNr2Internindex(std::uint8_t Globcnr)
{
    TLBFelderXV3_100* t = getLBFelderP(true);
    if (!t)
        return 0;
    for (int i = 1; i <= 100; ++i)
        if ((*t)[i].Wert == Globcnr)
            return std::uint8_t(i);
    return 0;
}

std::uint8_t TdbProject::getKeyLen(std::uint8_t GlobCNr, bool EGB)
{
    // A number no descriptor carries has no key.
    const std::uint8_t i = GlobCNr2Internindex(GlobCNr);
    // The index was found in the table for EGB true and is applied to the table that EGB selects,
    // so a number has to stand at the same place in both.
    TLBFelderXV3_100* t = i ? getLBFelderP(EGB) : nullptr;
    return t ? (*t)[i].keylen : 0;
}

// --- Sort and match items -----------------------------------------------------

void TdbProject::getSortItems(QStringList& ts, QStringList* tsi, bool LC, enumsetProjectFeldOptions e, bool EGB)
{
    // Lists the fields that can be sorted by, in descriptor order. A field's place in this list is
    // the sort list index that the methods below translate, so their filter has to stay the same
    // as here: a key length above 0 and a name that is not empty.
    ts.clear();
    if (tsi)
        tsi->clear();
    const Layout lay = layout();
    const TLLogbuch l = getLL_();
    if (lay == LayoutEigen) {
        TLBFelderXV3_100* t = getLBFelderP(EGB);
        if (!t)
            return;
        for (int i = 1; i <= 100; ++i) {
            const TLBFeld f = (*t)[i];
            if (f.keylen == 0)
                continue;
            const QString n = UebersetzeText(GlobCNr2Feldname(f.Wert, LC, e, EGB, false));
            if (n.isEmpty())
                continue;
            // The number in brackets is the descriptor's place, not the global number as in the
            // match lists.
            ts << ((e & eProjectFeldMitNr) ? QStringLiteral("(") + projZweiStellen(i) + QStringLiteral(")  ") + n : n);
        }
        return;
    }
    if (l.Logbuchprogramm.str() != QLatin1String("ORVALIS")) {
        // The columns of a foreign file are filled from the front, so the first empty name ends
        // the list.
        for (int i = 1; i <= kMaxDBBlock; ++i) {
            const QString n = l.DBBlock[i - 1].s.str();
            if (n.isEmpty())
                break;
            ts << ((e & eProjectFeldMitNr) ? QStringLiteral("(") + projZweiStellen(i) + QStringLiteral(")  ") + n : n);
        }
        return;
    }
    ts << QStringLiteral("Datum") << QStringLiteral("Call") << QStringLiteral("DOK") << QStringLiteral("DXCC");
    if (LC)
        ts << QStringLiteral("Zusatz");
}

// Counts the visible sort fields before the wanted one, starting at 0. Gives -1 outside the own
// layout and for fields that have no key or no name under LC.
int TdbProject::GlobCNr2SortListIndex(std::uint8_t GlobCNr, bool LC, bool EGB)
{
    if (layout() != LayoutEigen)
        return -1;
    TLBFelderXV3_100* t = getLBFelderP(EGB);
    if (!t)
        return -1;
    int pos = 0;
    for (int i = 1; i <= 100; ++i) {
        const TLBFeld f = (*t)[i];
        if (f.keylen == 0 || GlobCNr2Feldname(f.Wert, LC, eProjectFeldKlein, EGB, false).isEmpty())
            continue;
        if (f.Wert == GlobCNr)
            return pos;
        ++pos;
    }
    return -1;
}

// Reverse of GlobCNr2SortListIndex; 0 if the index lies past the end. LC and e should be those the
// list was filled with, as they can decide whether a field has a name: 58 and 67 have one only
// with eProjectFeldSpalten.
int TdbProject::SortlistIndex2GlobCNr_(int sortlistindex, enumsetProjectFeldOptions e, bool LC, bool EGB)
{
    TLBFelderXV3_100* t = getLBFelderP(EGB);
    if (!t)
        return 0;
    int pos = 0;
    for (int i = 1; i <= 100; ++i) {
        const TLBFeld f = (*t)[i];
        if (f.keylen == 0 || GlobCNr2Feldname(f.Wert, LC, e, EGB, false).isEmpty())
            continue;
        if (pos == sortlistindex)
            return f.Wert;
        ++pos;
    }
    return 0;
}

// Turns a sort list index into a key number, 0 if there is none. Two counters run side by side:
// key rises for each descriptor with a key, pos only for those with a visible name. With three
// such descriptors, the second hidden, they have keys 5, 6 and 7, and list index 1 gives key 7.
int TdbProject::SortlistIndex2KeyNr(int sortlistindex, enumLbWas eLbWas, bool& neuschluessel, bool LC, bool EGB,
                                    bool noxv3nichtneu)
{
    (void)eLbWas;
    (void)noxv3nichtneu;
    neuschluessel = false;
    if (sortlistindex < 0)
        return 0;
    if (layout() != LayoutEigen) {
        // Fixed assignment outside the own layout: index 2 is key 4 and index 3 is key 17, all
        // others are one higher than the index. Key2SortlistIndex holds the reverse, so both must
        // change together.
        if (sortlistindex == 2)
            return 4;
        if (sortlistindex == 3)
            return 17;
        return sortlistindex + 1;
    }
    TLBFelderXV3_100* t = getLBFelderP(EGB);
    if (!t)
        return 0;
    int pos = 0;
    int key = 4;
    for (int i = 1; i <= 100; ++i) {
        const TLBFeld f = (*t)[i];
        if (f.keylen == 0)
            continue;
        // Has to come before the name test: a hidden field still occupies its key number, and the
        // keys of all later fields would otherwise be too low.
        ++key;
        if (GlobCNr2Feldname(f.Wert, LC, 0, EGB, false).isEmpty())
            continue;
        if (pos == sortlistindex)
            return key;
        ++pos;
    }
    return 0;
}

// Goes by way of the sort list, so a field that is hidden there ends as -1 in the first step and
// as key 0 in the second. EGB is derived from the list kind and is true for the three filter
// kinds.
int TdbProject::GlobCNr2KeyNr_(int GlobCNr, enumLbWas eLbWas, bool LC, bool noxv3nichtneu)
{
    const bool EGB = eLbWas == eLbFiEingereicht || eLbWas == eLbFiBestaetigt || eLbWas == eLbFiGesperrt;
    bool neu = false;
    return SortlistIndex2KeyNr(GlobCNr2SortListIndex(std::uint8_t(GlobCNr), LC, EGB), eLbWas, neu, LC, EGB,
                               noxv3nichtneu);
}

// Counts the keys directly, without testing names, so a hidden field gets its key number too. A
// number without a key gives -1 here, not 0, and outside the own layout the answer is always 4.
int TdbProject::GlobCNr2KeyNr_neu(int GlobCNr, bool EGB)
{
    if (layout() != LayoutEigen)
        return 4;
    TLBFelderXV3_100* t = getLBFelderP(EGB);
    if (!t)
        return -1;
    int key = 4;
    for (int i = 1; i <= 100; ++i) {
        const TLBFeld f = (*t)[i];
        if (f.keylen == 0)
            continue;
        ++key;
        if (f.Wert == GlobCNr)
            return key;
    }
    return -1;
}

// Reverse of the count above, on the table for EGB false. Keys 1 to 4 are not assigned to
// descriptors; they and unknown keys fall back to field 1, the date.
int TdbProject::KeyNr2GlobCNr(std::uint8_t key)
{
    TLBFelderXV3_100* t = getLBFelderP(false);
    if (!t)
        return 1;
    int k = 4;
    for (int i = 1; i <= 100; ++i) {
        const TLBFeld f = (*t)[i];
        if (f.keylen == 0)
            continue;
        if (++k == key)
            return f.Wert;
    }
    return 1;
}

// Finds the field of a key and then looks for its name in ts. The texts must be equal, so ts has
// to hold capitalised names without a number prefix. If the name is not found, index 1 is the
// fallback.
int TdbProject::Key2SortlistIndex(std::uint8_t key, bool LC, const QStringList& ts, bool EGB)
{
    if (layout() != LayoutEigen) {
        if (key == 4)
            return 2;
        if (key == 17)
            return 3;
        return key - 1;
    }
    QString name;
    TLBFelderXV3_100* t = getLBFelderP(EGB);
    if (t) {
        int k = 4;
        for (int i = 1; i <= 100; ++i) {
            const TLBFeld f = (*t)[i];
            if (f.keylen == 0)
                continue;
            if (++k == key) {
                name = GlobCNr2Feldname(f.Wert, LC, eProjectFeldKlein, EGB, false);
                break;
            }
        }
    }
    int r = name.isEmpty() ? -1 : int(ts.lastIndexOf(name));
    if (r < 0)
        r = 1;
    // The spelling with a small c is needed because eProjectFeldKlein turns "LogCheck" into
    // "Logcheck".
    if (r == 1 && LC && name == QLatin1String("Logcheck"))
        r = int(ts.size());
    return r;
}

// For foreign files index is a column position and the file's own name is returned. Otherwise only
// a few numbers have a fixed caption, 3 taking the area caption from the settings; other numbers
// and unknown program names give an empty string.
QString TdbProject::getSortStringmin(int index)
{
    const TLLogbuch l = getLL_();
    const QString prog = l.Logbuchprogramm.str();
    if (layout() == LayoutFremd) {
        return index >= 1 && index <= kMaxDBBlock ? l.DBBlock[index - 1].s.str() : QString();
    }
    if (prog != QLatin1String("ORVALIS") && !projIstOrvalisNeu(prog))
        return QString();
    switch (index) {
    case 1: return QStringLiteral("Datum");
    case 2: return QStringLiteral("Call");
    case 3: return projBereichCaption(false);
    case 4: return QStringLiteral("DXCC");
    case 5:
    case 17: return QStringLiteral("LogCheck");
    default: return QString();
    }
}

// Runs over the global numbers themselves, not over the descriptors, so fields without a key are
// offered too. For foreign files i is the column position, which is why the name is asked for
// without translation.
void TdbProject::getMatchItems(QStringList& ts, bool LC, enumsetProjectFeldOptions e, bool EGB, bool nurSQLFelder)
{
    ts.clear();
    const int bis = layout() == LayoutEigen ? 100 : kMaxDBBlock;
    for (int i = 1; i <= bis; ++i) {
        if (nurSQLFelder && !IstSQLFeld(i))
            continue;
        const QString n = GlobCNr2Feldname(i, LC, e, EGB, false);
        if (!n.isEmpty())
            ts << ((e & eProjectFeldMitNr) ? QStringLiteral("(") + projZweiStellen(i) + QStringLiteral(")  ") + n : n);
    }
}

// Turns a place in the match list, counted from 1, into a global number by repeating the same
// filter. The count fits a list that was made with LC false and without eProjectFeldSpalten,
// because these decide whether 46, 58 and 67 appear. Outside the own layout the place is the
// number.
int TdbProject::Matchliste2GlobCNr(int matchfeldnr, bool EGB, bool nurSQLFelder)
{
    if (layout() != LayoutEigen)
        return matchfeldnr;
    int n = 0;
    for (int i = 1; i <= 100; ++i) {
        if (GlobCNr2Feldname(i, false, eProjectFeldKlein, EGB, false).isEmpty())
            continue;
        if (nurSQLFelder && !IstSQLFeld(i))
            continue;
        if (++n == matchfeldnr)
            return i;
    }
    return 0;
}

// Lists the fields in the column order of a list kind, with the global number in brackets. Names
// of the export list stay untranslated, all others go through UebersetzeText.
void TdbProject::getMatchItemsFromIndex(QStringList& ts, enumLbWas eLbWas, bool LC, enumsetProjectFeldOptions e)
{
    ts.clear();
    const bool EGB = eLbWas == eLbFiEingereicht || eLbWas == eLbFiBestaetigt || eLbWas == eLbFiGesperrt;
    const bool exp = eLbWas == eLbExpLog;
    for (int s = 1; s <= (exp ? 72 : 52); ++s) {
        // Places without a column are skipped for screen lists, while the log export gets the
        // place itself as the number. With no stored order, place 60 in the own layout thus offers
        // field 60.
        const int nr = SpaltenNr2GlobCNr(s, eLbWas, !exp);
        if (nr < 0)
            continue;
        QString n = GlobCNr2Feldname(nr, LC, e, EGB, false);
        if (!exp)
            n = UebersetzeText(n);
        if (!n.isEmpty())
            ts << QStringLiteral("(") + projZweiStellen(nr) + QStringLiteral(")  ") + n;
    }
}

int TdbProject::GetGruppenFeldItemIndex(const QComboBox* F) { return F ? F->currentIndex() : -1; }

// A missing box or an index outside its entries, such as -1 for no selection, gives an empty text.
QString TdbProject::GetGruppenFeldCaption(const QComboBox* F, int index)
{
    return F && index >= 0 && index < F->count() ? F->itemText(index) : QString();
}

// QStringList::value returns an empty string for an index outside the list, so no range test is
// needed.
QString TdbProject::GetGruppenFeldCaption(const QStringList& F, int index) { return F.value(index); }

// An index outside the entries clears the selection.
void TdbProject::SetGruppenFeldItemIndex(QComboBox* F, int index)
{
    if (F)
        F->setCurrentIndex(index >= 0 && index < F->count() ? index : -1);
}

// --- Set-up and upgrade ---------------------------------------------------------

void TdbProject::InitProjectXV3()
{
    // Works on a local copy, so the filled descriptors take effect only through setLBFelder.
    TLBFelderXV3_100 t = getLBFelder(false);
    ToProjecte::InitProjectXV3(0, t, Typ);
    setLBFelder(t);
}

// Gives a new project its starting values in memory; nothing here writes the record, so Add or
// Change has to follow. The switches fall into three groups: off, on, and dependent on the screen
// height.
void TdbProject::InitProjectVonNull()
{
    setExportart(0);
    setStab0p6c(false); set_stab1p2c(false); setStabn33c(false); setStabn70c_(false); setStabn1p25m(false);
    setStabn2m(false); setStabn6m(false); setStabn10m(false); setStabn12m(false); setStabn15m(false);
    setStabn17m(false); setStabn20m(false); setStabn30m(false); setStabn40m(false); setStabn80m(false);
    setStabn160m(false); setStab8m(false); setStabncw(false); setStabnssb(false); setStabnfm(false);
    setStabnrtty(false); setStabnpsk(false); setStabnpacket(false); setStabndxcc(false); setStabnDOK(false);
    setStabniota(false); setStabnloc(false); setStabcl1p2c(false); setStabcln33c(false); setStabcln70c_(false);
    setStabcln1p25m(false); setStabcln2m(false); setStabcln6m(false); setStabcln10m(false); setStabcln12m(false);
    setStabcln15m(false); setStabcln17m(false); setStabcln20m(false); setStabcln30m(false); setStabcln40m(false);
    setStabcln80m(false); setStabcln160m(false); setStabcl8m(false); setStabclncw(false); setStabclnssb(false);
    setStabclnfm(false); setStabclnpsk(false); setStabclnpacket(false); setStabclndxcc(false); setStabclniota(false);
    setStab2page(0);
    setStabn3c(true); setStabn6c(true); setStabn9c(true); setStabn13c(true); setStabn23c(true); setStabn2189m(true);
    setStabn60m(true); setStabn630m(true); setStabnwae(true); setStabncq(true); setStabnstate(true);
    setStabcln3c(true); setStabcln6c(true); setStabcln9c(true); setStabcln13c(true); setStabcln23c(true);
    setStabcln2189m(true); setStabcln630m(true); setStabcln60m(true); setStabclnam(true); setStabclnrtty(true);
    setStabclnamtor(true); setStabclnpactor(true); setStabclnfax(true); setStabclnatv(true); setStabclnsstv(true);
    setStabclnsonstige(true);
    // True on screens less than 700 high; without a screen object the whole group below is
    // switched off.
    const bool klein = oScreenSS && oScreenSS->currentheight(nullptr) < 700;
    setStabnam(klein); setStabnamtor(klein); setStabnpactor(klein); setStabnfax(klein); setStabnatv(klein);
    setStabnsstv(klein); setStabnsonstige(klein); setStabclnwae(klein); setStabclnDOK(klein); setStabclncq(klein);
    setStabclnstate(klein); setStabclnloc(klein);
    // The present defaults are read first and only three fields replaced, so that the rest of the
    // block survives the write back. The locator is cut to six characters.
    TLogVorgabe lv{};
    getLogVorgabe_(lv);
    lv.L_.amQSL_w = ' ';
    lv.L_.amQSL_r = ' ';
    lv.L_.amEigLoc = projEigLoc().left(6);
    setLogVorgabe(lv);
    setAbgleichnachimport(true);
    InitProjectXV3();
}

// Enters the number of indexes and the column positions that suit the program name. Positions not
// named here keep their old values, and an unknown program name changes only the index counts, to
// 16.
void TdbProject::setIndexe_und_Feldnummern()
{
    TLLogbuch l = getLL_();
    const QString prog = l.Logbuchprogramm.str();
    int n = 16;
    // The name with 3 has to be tested first, since projIstOrvalisNeu accepts it as well and would
    // give 35.
    if (prog == QLatin1String("ORVALIS3"))
        n = 30;
    else if (projIstOrvalisNeu(prog))
        n = 35;
    l.LBIndexe = n;
    l.QSOIndexe = n;
    // These positions are the rows of the legacy table, for example call 1 and date 2. In the
    // other branch each position equals the global number, so projPosFeld returns the number
    // itself for most fields, but 28 for 44.
    if (prog == QLatin1String("ORVALIS")) {
        l.RufZNr = 1; l.DatumNr = 2; l.UTCNr = 3; l.FreqNr = 4; l.ModeNr = 5; l.BandNr = 0; l.RSTsNr = 6;
        l.RSTrNr = 7; l.NameNr = 8; l.QSLviaNr = 9; l.SATNr = 13; l.LocatorNr = 15; l.DOKNr = 18; l.QTHNr = 21;
        l.QSLrNr = 22; l.QSLsNr = 23; l.DXCCNr = 24; l.CountyNr = 25; l.StateNr = 26; l.IOTANr = 27; l.CQNr = 29;
        l.ITUNr = 30; l.KontinentNr = 31; l.WAENr = 32;
    } else if (projIstOrvalisNeu(prog)) {
        l.DatumNr = 1; l.RufZNr = 2; l.DXCCNr = 3; l.CQNr = 4; l.KontinentNr = 5; l.LocatorNr = 6; l.DOKNr = 7;
        l.StateNr = 8; l.CountyNr = 9; l.IOTANr = 10; l.WAENr = 11; l.QSLrNr = 12; l.QSLsNr = 13; l.ModeNr = 16;
        l.BandNr = 17; l.FreqNr = 18; l.NameNr = 19; l.QTHNr = 20; l.ITUNr = 21; l.ExCallNr = 23; l.DIGNr = 24;
        l.AGCWNr = 25; l.MFNr = 26; l.CallRemNr = 27; l.UTCNr = 28; l.RemNr = 29; l.RSTsNr = 30; l.RSTrNr = 31;
        l.MyPWrNr = 32; l.MyAntNr = 33; l.MyTRXNr = 34; l.SATNr = 35; l.QSLviaNr = 36; l.UTCEndNr = 37;
        l.SpecialNr = 38; l.Band2Nr = 40; l.Freq2Nr = 41; l.EigLocNr = 42; l.WKDNr = 45; l.RSTWKDNr = 48;
        l.M1Nr = 51; l.M2Nr = 52; l.M3Nr = 53; l.M4Nr = 54; l.M5Nr = 55; l.M6Nr = 56; l.CallNotizNr = 57;
        l.NrNr = 59; l.L1Nr = 60; l.L2Nr = 61; l.L3Nr = 62; l.L4Nr = 63; l.L5Nr = 64; l.L6Nr = 65;
        l.LogNotizNr = 66; l.LDKNr = 69; l.L7Nr = 75; l.L8Nr = 76; l.L9Nr = 77; l.L10Nr = 78; l.M7Nr = 79;
        l.M8Nr = 80; l.M9Nr = 81; l.M10Nr = 82;
    }
    setLL(l);
}

// Only the values 1 to 3 are valid layouts; 0, larger values and a record without defaults give
// eLEFelderLayoutMax.
enumLEFelderLayout TdbProject::GetLEFelderLayout()
{
    TLogVorgabe* v = getLogVorgabeP();
    const std::uint8_t b = v ? v->LogEditorLayout_b : 0;
    return (b >= 1 && b <= 3) ? enumLEFelderLayout(b) : eLEFelderLayoutMax;
}

// A value outside the valid range is stored as 0, which GetLEFelderLayout reads back as
// eLEFelderLayoutMax. Without a block of defaults nothing is stored.
void TdbProject::SetLEFelderLayout(enumLEFelderLayout e)
{
    TLogVorgabe lv{};
    if (!getLogVorgabeP())
        return;
    getLogVorgabe_(lv);
    lv.LogEditorLayout_b = (e >= eLEFelderLayoutEasy && e <= eLEFelderLayoutTabs) ? std::uint8_t(e) : 0;
    setLogVorgabe(lv);
}

// Sets the stored column order of a list kind back to the default: once the first entry is 0,
// SpaltenNr2GlobCNr uses its built-in order. That is also why the second export array can keep its
// contents, as it is read only when the first one is in use.
void TdbProject::LoescheSpalten(enumLbWas eLbWas)
{
    TLLogbuch l = getLL_();
    switch (eLbWas) {
    case eLbLog: case eLbLog2: case eLbLogLCS: std::memset(l.LBSpaltenIndexe, 0, 52); break;
    case eLbQSO: case eLbQSO2: std::memset(l.QSOLCKSpaltenIndexe, 0, 52); break;
    case eLbExpLog: case eLbExpQSO: case eLbExpQSO2: std::memset(l.ExportSpaltenIndexe, 0, 52); break;
    case eLbQsoEing: std::memset(l.QESpaltenIndexe, 0, 52); break;
    case eLbLabelLog:
    case eLbLabelQSO:
        // The label orders are reached through a pointer and cleared in place, not in the copy l.
        if (std::uint8_t* a = projLabelSpaltenIndexe(eLbWas == eLbLabelLog))
            std::memset(a, 0, 52);
        break;
    default: break;
    }
    setLL(l);
    projSetLayout();
}

// Runs one upgrade pass over the opened table; kind and pass number select the branch, and other
// combinations do nothing. The conversions skip records that are already converted, so a repeated
// pass writes nothing new for them.
void TdbProject::Korrektur(std::uint8_t Durchgang)
{
    if (projSchnellschliessen())
        return;
    // Visits all records in the order of key 1 and writes back only those for which proRecord
    // returns true. The callback therefore has to put its changes into the record before it
    // returns.
    auto walk = [this](const std::function<bool()>& proRecord) {
        bool ok = Erste(1, eDBLimitAll);
        while (ok) {
            if (proRecord())
                (void)Change(eDBChangeStd, QStringLiteral("Korrektur")); // reported by the table layer; the next start corrects again
            ok = Naechste(true, true);
        }
    };
    if (Typ == eProjectLabel && Durchgang == 1) {
        walk([this] {
            TLLogbuch l = getLL_();
            const QString prog = l.Logbuchprogramm.str();
            static const QStringList alt = {QStringLiteral("ORVALIS3"), QStringLiteral("ORVALIS4"),
                                            QStringLiteral("ORVALIS5")};
            const int i = int(alt.indexOf(prog));
            if (i < 0)
                return false;
            l.Logbuchprogramm = QStringLiteral("ORVALIS6");
            // The place in the list gives the old file prefix: the second name has i = 1, hence
            // LB40, and "LB401234.DAT" becomes "LB601234.DAT". File names without that prefix stay
            // as they are.
            const QString lb = QStringLiteral("LB%1").arg(30 + 10 * i);
            QString datei = l.ImportDatei.str();
            if (datei.toUpper().contains(lb))
                datei.replace(lb, QStringLiteral("LB60"));
            l.ImportDatei = datei;
            setLL(l);
            return true;
        });
    } else if (Typ == eProjectLabel && Durchgang == 2) {
        walk([this] {
            TLLogbuch l = getLL_();
            if (l.DateiTyp != 7)
                return false;
            // Means that one such column was already seen. The first QSL_SENT keeps its name and
            // each later one becomes QSL_SENT_, so a search by tag finds only the first.
            bool erster = false;
            bool geaendert = false;
            for (DBFeld& f : l.DBBlock) {
                if (f.s.str() != QLatin1String("QSL_SENT"))
                    continue;
                if (erster) {
                    f.s = QStringLiteral("QSL_SENT_");
                    geaendert = true;
                }
                erster = true;
            }
            if (geaendert)
                setLL(l);
            return geaendert;
        });
    } else if (Typ == eProjectLabelBsp && Durchgang == 1) {
        walk([this] {
            TLLogbuch l = getLL_();
            const QString prog = l.Logbuchprogramm.str();
            if (prog != QLatin1String("ORVALIS3") && prog != QLatin1String("ORVALIS4")
                && prog != QLatin1String("ORVALIS5"))
                return false;
            l.Logbuchprogramm = QStringLiteral("ORVALIS6");
            // The examples all get the same fixed file name, whatever was entered before, unlike
            // the labels above, which keep the rest of theirs.
            l.ImportDatei = QStringLiteral("LB600000.DAT");
            setLL(l);
            return true;
        });
    } else if (Typ == eProjectLabelVorlage && Durchgang == 1) {
        bool geloescht = true;
        // Removes records that agree in name and group with their predecessor; key 1 begins with
        // these two, so equal ones lie next to each other. The earlier record stays. After each
        // deletion the search starts again from the first record instead of going on from a
        // deleted one.
        while (geloescht) {
            geloescht = false;
            QString altName, altGruppe;
            bool erst = true;
            bool ok = Erste(1, eDBLimitAll);
            while (ok) {
                const QString n = Name();
                const QString g = Gruppe();
                // Without erst, a first record with empty name and group would equal the empty
                // start values and be deleted.
                if (!erst && n == altName && g == altGruppe) {
                    // A delete that fails would find the same pair again on
                    // the next round, for ever: the rest stays as it is.
                    geloescht = Loesche();
                    break;
                }
                erst = false;
                altName = n;
                altGruppe = g;
                ok = Naechste(true, true);
            }
        }
        // Renames the group after the duplicates are gone; pairs that arise only through the new
        // group name are not looked for in this pass.
        walk([this] {
            if (Gruppe() != QLatin1String("EMail"))
                return false;
            setGruppe(QStringLiteral("E-Mail"));
            return true;
        });
    }
}

} // namespace melvok
