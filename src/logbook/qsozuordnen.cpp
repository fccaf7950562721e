/*
 * Moves data between raw logbook records and the columns of their SQLite rows. Each mapping casts
 * the work buffer to its record type and branches on InBuffer: true reads a few columns back into
 * the record and returns, false writes record fields into columns as text. For the logbook itself
 * the project's DateiTyp picks how the columns are filled, and type 9 uses a cached plan of column
 * names so they are not resolved again for every record. The project-bound mappings are handed out
 * as closures over the project pointer.
 */
#include "logbook/qsozuordnen.h"

#include "core/dates/hpdates.h"
#include "logbook/lbfeld.h"
#include "logbook/qsokatalog.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "settings/project.h"

#include <QHash>
#include <cstring>

namespace melvok {

namespace {

// The column plan of a project, kept while its layout stays the same: the
// mapping runs for every record written.
struct QzPlan {
    // Together with signatur this is the cache key; null means that no plan has been built yet.
    const TdbProject* project = nullptr;
    size_t signatur = 0;
    QVector<TLbSpalte> spalten;
    // SQL names of single columns; an empty name means the column is skipped when a record is
    // written.
    QString zeit, datumEsc, sel;
    QString extra[8];
};

// Hashes the raw bytes of both layout blocks, so a change to either in place is noticed although
// the project pointer stays the same.
size_t qzSignatur(TdbProject* p)
{
    const TLLogbuch* l = p->getLLP();
    size_t h = l ? qHashBits(l, sizeof(TLLogbuch)) : 0;
    // The separate seed keeps equal hashes of the two blocks from cancelling out in the XOR.
    if (TLBFelderXV3_100* t = p->getLBFelderP(true))
        h ^= qHashBits(t, sizeof(TLBFelderXV3_100), 0x9e3779b9u);
    return h;
}

// Global column numbers, paired by index with QzPlan::extra: entry i supplies both the SQL name
// and the text, so the two arrays must keep the same length and order.
const int kQzExtra[8] = {12, 19, 18, 16, 13, 29, 15, 14};

// Holds one plan only: a call for another project or a changed layout overwrites it, so the
// returned reference must not be kept across calls.
const QzPlan& qzPlan(TdbProject* p)
{
    static QzPlan plan;
    const size_t sig = qzSignatur(p);
    if (plan.project != p || plan.signatur != sig) {
        plan.project = p;
        plan.signatur = sig;
        plan.spalten = LogbuchSpaltenPlan(p);
        plan.zeit = LbSQLName(p, 28);
        plan.datumEsc = LbSQLName(p, 83);
        plan.sel = LbSQLName(p, 47);
        for (int i = 0; i < 8; ++i)
            plan.extra[i] = LbSQLName(p, kQzExtra[i]);
    }
    return plan;
}

QString qzOhneDoppelpunkt(QString s)
{
    s.remove(QLatin1Char(':'));
    return s;
}

// Empty or non-numeric text becomes 0, because toLongLong returns 0 when it fails.
std::int32_t qzZahl(const QString& s) { return std::int32_t(s.trimmed().toLongLong()); }

// Reinterprets the buffer in place without copying, so the caller must pass a buffer that really
// holds a T.
template <typename T>
T* qzRec(char* buf)
{
    return reinterpret_cast<T*>(buf);
}

// Header plus payload, with the payload length held between 0 and kLBBlock: a length of -5 counts
// as 0 and leaves just the header size.
int qzRecSize(const TLogbuchQy& r)
{
    const std::int32_t l = r.LBLaenge;
    return (l < 0 ? 0 : (l > kLBBlock ? kLBBlock : l)) + kLogbuchQyKopf;
}

} // namespace

void LogbuchFelderZuordnenPrim(TdbProject* p, char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer,
                               enumLbWas eLbWas)
{
    auto* r = qzRec<TLogbuchQy>(WorkBuffer);
    if (InBuffer) {
        r->autore = qzZahl(Felder.getWert(QStringLiteral("autore")));
        return;
    }
    // Without a project or layout the type is 0, no branch below matches, and only RecSize and
    // autore are written.
    const TLLogbuch* l = p ? p->getLLP() : nullptr;
    const std::uint8_t typ = l ? l->DateiTyp : 0;
    auto text = [&](int g) { return GetQSOStrGlob(p, nullptr, g, r, eLbWas); };
    if (typ == 9) {
        // Type 9 can only come from an existing layout, so p is not null here, as qzPlan requires.
        const QzPlan& plan = qzPlan(p);
        for (const TLbSpalte& c : plan.spalten) {
            if (!c.sortItem)
                continue;
            QString v = text(c.GlobCNr);
            // Turns day.month.year into a text that sorts by time: "24.12.2023" becomes "2023" +
            // "12" + "24" = "20231224". An empty date stays empty.
            if (c.GlobCNr == 1 && !v.isEmpty())
                v = v.mid(6, 4) + v.mid(3, 2) + v.left(2);
            else if (c.GlobCNr == 2)
                v = oPrefix ? oPrefix->CallAusCall(v) : v;
            else if (c.GlobCNr == 28 || c.GlobCNr == 44)
                v = qzOhneDoppelpunkt(v);
            Felder.SetWert(c.name, v);
        }
        const QString zeit28 = text(28);
        if (!plan.zeit.isEmpty()) {
            QString t = qzOhneDoppelpunkt(zeit28);
            // A blank time can arrive as "::00", which leaves "00" once the colons are gone and is
            // stored as empty. Midnight as "00:00" becomes "0000" and is kept.
            if (t == QLatin1String("00"))
                t.clear();
            Felder.SetWert(plan.zeit, t);
        }
        for (int i = 0; i < 8; ++i)
            if (!plan.extra[i].isEmpty())
                Felder.SetWert(plan.extra[i], text(kQzExtra[i]));
        // The name belongs to global column 47 but the text to column 20, so a renumbering has to
        // touch both places.
        if (!plan.sel.isEmpty())
            Felder.SetWert(plan.sel, text(20));
        if (!plan.datumEsc.isEmpty()) {
            QString t = zeit28;
            // Works on the time with its colons, so both blank forms are compared before
            // GetDatumESC joins date and time.
            if (t == QLatin1String(":") || t == QLatin1String("::00"))
                t.clear();
            Felder.SetWert(plan.datumEsc, ToDates::GetDatumESC(text(1), t));
        }
    } else if (typ == 7 || typ == 14 || typ == 15 || typ == 16) {
        // These types store each text unchanged, without the date, call or time conversions of
        // type 9.
        for (int g = 1; g <= 52; ++g) {
            const QString n = LbSQLName(p, g);
            if (!n.isEmpty())
                Felder.SetWert(n, text(g));
        }
    } else if (typ == 6) {
        const std::int32_t k = l->LBIndexe;
        int L = r->LBLaenge;
        // Columns are addressed by position here: record field i goes to column i + 1, and at most
        // 255 fields are written.
        for (int i = 1; i <= k && i <= 255; ++i) {
            QString v = GetQSOStrRec(p, i, r, eLbWas);
            // Only the shape is tested, ten characters with dots at positions 2 and 5, so any
            // field that looks like a date is converted.
            if (v.size() == 10 && v[2] == QLatin1Char('.') && v[5] == QLatin1Char('.'))
                v = ToDates::DMY2YMD(v);
            Felder.SetWert(i + 1, v);
            // A record without a stored length gets one from its texts, each counted with one
            // extra: "AB", "" and "C" give 3 + 1 + 2 = 6.
            if (r->LBLaenge == 0)
                L += int(v.size()) + 1;
        }
        Felder.SetWert(QStringLiteral("RecSize"), QString::number((L < 0 ? 0 : L) + kLogbuchQyKopf));
        Felder.SetWert(QStringLiteral("autore"), QString::number(r->autore));
        // Returns early because the common ending would overwrite RecSize with a value based on
        // LBLaenge, losing the computed sum.
        return;
    }
    Felder.SetWert(QStringLiteral("RecSize"), QString::number(qzRecSize(*r)));
    Felder.SetWert(QStringLiteral("autore"), QString::number(r->autore));
}

void DXAWFelderZuordnenPrim(TdbProject* p, char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, enumLbWas eLbWas)
{
    auto* r = qzRec<TLogbuchQy>(WorkBuffer);
    if (InBuffer) {
        r->autore = qzZahl(Felder.getWert(QStringLiteral("autore")));
        return;
    }
    auto text = [&](int g) { return GetQSOStrGlob(p, nullptr, g, r, eLbWas); };
    const QString qslr = text(12);
    const QString zeichen = p ? p->DXCCSetupQSLr() : QString();
    bool j = false;
    // One shared character is enough: with "YV" in the setup, "V" sets the flag. If either text is
    // empty, QSLc stays empty.
    for (QChar c : qslr)
        if (zeichen.contains(c))
            j = true;
    const QString mode = text(16);
    Felder.SetWert(QStringLiteral("QSLc"), j ? QStringLiteral("J") : QString());
    Felder.SetWert(QStringLiteral("QSL_RCVD"), qslr);
    Felder.SetWert(QStringLiteral("QSO_DATE"), text(1));
    Felder.SetWert(QStringLiteral("DXCC_PFX"), text(3));
    Felder.SetWert(QStringLiteral("DOK"), text(7));
    // Without the mode table the column is written empty rather than left out.
    Felder.SetWert(QStringLiteral("MODEc"),
                   oModi ? QString(ToModi::DXAwMode2Char(oModi->GetModeCodeAward(mode, true))) : QString());
    Felder.SetWert(QStringLiteral("BC"), text(15));
    Felder.SetWert(QStringLiteral("MODE"), mode);
    Felder.SetWert(QStringLiteral("RecSize"), QString::number(qzRecSize(*r)));
    Felder.SetWert(QStringLiteral("autore"), QString::number(r->autore));
}

// The project is held by the mapping itself, typed, rather than read back
// from the driver's untyped extra object.
FelderZuordnenProc LogbuchFelderZuordnen(TdbProject* p, enumLbWas eLbWas)
{
    // The closure keeps the bare pointer, so the project must outlive every use of the returned
    // mapping.
    return [p, eLbWas](char* buf, TSqliteFelder& f, bool InBuffer, TSqLiteDriver&) {
        LogbuchFelderZuordnenPrim(p, buf, f, InBuffer, eLbWas);
    };
}

FelderZuordnenProc DXAWFelderZuordnen(TdbProject* p, enumLbWas eLbWas)
{
    return [p, eLbWas](char* buf, TSqliteFelder& f, bool InBuffer, TSqLiteDriver&) {
        DXAWFelderZuordnenPrim(p, buf, f, InBuffer, eLbWas);
    };
}

// Carries just the two integer fields, the same pair in both directions; a field added to one
// branch needs its counterpart in the other.
void A2000FelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber)
{
    (void)SQLTreiber;
    auto* r = qzRec<TLogBuchA2000>(WorkBuffer);
    if (InBuffer) {
        r->amUTCf = qzZahl(Felder.getWert(QStringLiteral("amUTCf")));
        r->amDatum = qzZahl(Felder.getWert(QStringLiteral("amDatum")));
        return;
    }
    Felder.SetWert(QStringLiteral("amUTCf"), QString::number(r->amUTCf));
    Felder.SetWert(QStringLiteral("amDatum"), QString::number(r->amDatum));
}

void QSLviaFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber)
{
    (void)SQLTreiber;
    auto* r = qzRec<TQSLvia>(WorkBuffer);
    if (InBuffer) {
        r->xvDatum = qzZahl(Felder.getWert(QStringLiteral("xvDatum")));
        r->xvZeit = qzZahl(Felder.getWert(QStringLiteral("xvZeit")));
        // A longer call is cut to 14 characters on the way into the record; the opposite direction
        // writes the field as it stands.
        r->xvCall = Felder.getWert(QStringLiteral("xvCall")).left(14);
        return;
    }
    Felder.SetWert(QStringLiteral("xvDatum"), QString::number(r->xvDatum));
    Felder.SetWert(QStringLiteral("xvZeit"), QString::number(r->xvZeit));
    Felder.SetWert(QStringLiteral("xvCall"), r->xvCall.str());
}

// Three numbers and the call pass both ways; an empty numeric column comes back as 0.
void LogNotizFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber)
{
    (void)SQLTreiber;
    auto* r = qzRec<TLogNotiz>(WorkBuffer);
    if (InBuffer) {
        r->lnDate = qzZahl(Felder.getWert(QStringLiteral("lnDate")));
        r->lnTime = qzZahl(Felder.getWert(QStringLiteral("lnTime")));
        r->lnLogB = qzZahl(Felder.getWert(QStringLiteral("lnLogB")));
        r->lnCall = Felder.getWert(QStringLiteral("lnCall"));
        return;
    }
    Felder.SetWert(QStringLiteral("lnDate"), QString::number(r->lnDate));
    Felder.SetWert(QStringLiteral("lnTime"), QString::number(r->lnTime));
    Felder.SetWert(QStringLiteral("lnLogB"), QString::number(r->lnLogB));
    Felder.SetWert(QStringLiteral("lnCall"), r->lnCall.str());
}

} // namespace melvok
