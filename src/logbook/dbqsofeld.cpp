// TdbQSO: field text by global column number and by layout field, with the
// rules that keep related fields in step when one is written, and the QSL
// markers of columns 12 and 13.

#include "logbook/dbqso.h"
#include "logbook/lbfeldalt.h"

#include "core/dates/hpdates.h"
#include "core/text/hpstrings.h"
#include "logbook/lbfeld.h"
#include "refdata/baender.h"
#include "refdata/locator.h"
#include "refdata/refnum.h"
#include "settings/project.h"
#include "settings/setups.h"

#include <cmath>

namespace melvok {

namespace {

// Text as the field reader answers it: ';' becomes ',', at most 253
// characters, blanks and control characters at both ends dropped when
// longer than one character.
QString dqfGelesen(const QString& s)
{
    QString v = s;
    // The cut comes before the trimming, so a text cut at the limit can still lose blanks at its
    // new end. LbSet compares the field read back with this result, so the steps here must stay in
    // line with the reader's.
    v.replace(QLatin1Char(';'), QLatin1Char(','));
    v.truncate(kLBWertMax);
    return v.size() <= 1 ? v : ohneRandSteuerzeichen(v);
}

// JO51 counts as no locator only as the bare four characters; a longer one such as JO51AB passes
// as a real position. Callers hand in trimmed text.
bool dqfKeinLoc(const QString& t) { return t.isEmpty() || t.toUpper() == QLatin1String("JO51"); }

// A marker character of the QSL settings as a code; a code above 255 never
// counts as a marker (-1).
int dqfMarke(QChar c)
{
    const QChar u = c.toUpper();
    return u.unicode() > 255 ? -1 : int(u.unicode());
}

// The x >= 0 test lets a marker of -1 match nothing, so these helpers can be called without
// checking the code first.
bool dqfHat(const QString& v, int x) { return x >= 0 && v.contains(QChar(x)); }
bool dqfIst(const QString& v, int x) { return x >= 0 && v.size() == 1 && v[0] == QChar(x); }

// Takes out the first occurrence only; -1 or a marker that is not there leaves the text as it was.
void dqfEntferne(QString& v, int x)
{
    const qsizetype p = x >= 0 ? v.indexOf(QChar(x)) : -1;
    if (p >= 0)
        v.remove(p, 1);
}

void dqfErsetze(QString& v, int x, QChar c)
{
    const qsizetype p = x >= 0 ? v.indexOf(QChar(x)) : -1;
    if (p >= 0)
        v[p] = c;
}

} // namespace

// Rounds to the nearest whole number, with an exact half going to the even neighbour: 2.5 gives 2,
// 3.5 gives 4, 2.6 gives 3.
std::int32_t KmGerundet(double km)
{
    double f = std::floor(km);
    const double rest = km - f;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(f, 2.0) != 0.0))
        f += 1.0;
    return std::int32_t(f);
}

// --- Field text ----------------------------------------------------------------------

QString TdbQSO::LbGet(int Wert, TdbCall* dbCall, TdbCall* dbCallNotiz)
{
    // Takes a global column number, whereas Logbuch_GetQSOStr and Logbuch_SetQSOStr take the index
    // of a field in the project's layout. LbSet translates between the two with GlobCNr2Feldindex.
    return GetQSOStrGlob(dbProjectFest, this, Wert, nullptr, eLbWas, dbCall, dbCallNotiz);
}

QString TdbQSO::Logbuch_GetQSOStr(int index, const QString& FormatString, bool& IstDatum,
                                  std::int32_t& IstDatumWert, TdbCall* dbCall, TdbCall* dbCallNotiz)
{
    return GetQSOStrPrim(dbProjectFest, this, index, nullptr, eLbWas, dbCall, dbCallNotiz, FormatString, IstDatum,
                         IstDatumWert);
}

bool TdbQSO::Logbuch_SetQSOStr(int index, const QString& qsostr, TdbCall* dbCall)
{
    return SetQSOStrPrim(dbProjectFest, this, index, dbCall, eLbWas, qsostr);
}

QString TdbQSO::getADIFPrim(const QString& wert)
{
    if (!dbProjectFest)
        return QString();
    const TLLogbuch ll = dbProjectFest->getLL_();
    int index = 0;
    // Layout fields count from 1 while DBBlock counts from 0. The first field whose name matches,
    // ignoring case, wins; without a match the index stays 0 and the read below is made with that.
    for (int i = 1; i <= 52 && i <= kMaxDBBlock; ++i)
        if (ll.DBBlock[i - 1].s.str().compare(wert, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    bool istDatum = false;
    std::int32_t datum = 0;
    return Logbuch_GetQSOStr(index, QString(), istDatum, datum);
}

// Settles column and text first, then looks up the field, writes it only if its text differs, and
// last updates the values that depend on it. True also means that the field already held the text.
// The record is not stored by this: Korrektur calls Change afterwards.
bool TdbQSO::LbSet(int Wert, const QString& text, TdbCall* dbCall)
{
    if (!dbProjectFest)
        return false;
    const TLLogbuch* ll = dbProjectFest->getLLP();
    const bool nativ = ll && ll->DateiTyp == 9;
    const bool alt = ll && ll->Logbuchprogramm.str() == QLatin1String("ORVALIS");
    QString s = text;
    int G = Wert;

    // Start time: "hh:mm" is column 28, "hh:mm:ss" column 44. The native
    // logbook stores only column 44 (28 is read from it).
    if (G == 44 && s.size() == 5)
        G = 28;
    else if (G == 28 && s.size() == 8)
        G = 44;
    if (nativ) {
        // With "12:34" for column 44, the length test above turns the column into 28; here the
        // text becomes "12:34:00" and the column 44 again.
        if (G == 28) {
            if (s.size() == 5)
                s += QStringLiteral(":00");
            G = 44;
        } else if (G == 1) {
            s = s.trimmed();
        }
    }

    // This must follow the time rules, since they can change G. The band rules below change only
    // the index and the text and leave G as it is.
    int i = dbProjectFest->GlobCNr2Feldindex(G);
    auto alsFrequenz = [&](const QString& band) {
        // The frequency also depends on column 16 of the current record, so that column should be
        // set before the band. Without the band table the result is empty.
        return oBaender ? oBaender->BandName2FreqS(band, LbGet(16)) : QString();
    };
    // A band is stored as its frequency.
    if (i == 0 && alt && (G == 17 || G == 40)) {
        // Only a layout with no field of its own for the band gets here: 17 goes to the field of
        // 18, and 40 to that of 41.
        i = dbProjectFest->GlobCNr2Feldindex(G == 17 ? 18 : 41);
        s = alsFrequenz(s);
    }
    if (nativ) {
        if (G == 17) {
            i = dbProjectFest->GlobCNr2Feldindex(18);
            s = alsFrequenz(s);
        } else if (G == 18) {
            // A decimal point becomes the comma the log stores; a frequency
            // or band name becomes its frequency.
            s.replace(QLatin1Char('.'), QLatin1Char(','));
            // The number test comes after the comma replacement, so "14.025" is tested as
            // "14,025". A name that yields no frequency above 0 is kept as typed.
            if (!s.isEmpty() && !refnum::istZahl(s, false) && oBaender) {
                const double f = oBaender->FreqName2Freq(s);
                if (f > 0)
                    s = refnum::floatToStr(f);
            }
        }
    }

    bool istDatum = false;
    std::int32_t datum = 0;
    bool r = true;
    const bool legacy = ll && ll->DateiTyp == 5;
    if (legacy && G == 36) {
        // The QSL manager of a legacy record is always written.
        r = Logbuch_SetQSOStr(i, s, dbCall);
    } else if (Logbuch_GetQSOStr(i, QString(), istDatum, datum) != s) {
        // The writer of the native layout answers False whatever it did:
        // the field read back tells whether it holds the text now.
        r = Logbuch_SetQSOStr(i, s, dbCall)
            || Logbuch_GetQSOStr(i, QString(), istDatum, datum) == dqfGelesen(s);
    }
    // Runs whatever the write answered, and with the adjusted column and text, not those the
    // caller passed.
    if (nativ)
        distanzRegeln(G, s, dbCall);
    if (legacy && G == 44) {
        // A legacy record also holds the start time as a value in amUTCf, which has to follow the
        // text. getRecA2000 returns a copy, so the change counts only once setRec puts it back.
        TLogBuchA2000 a = getRecA2000();
        a.amUTCf = ToDates::TimeStringToTime(s, QStringLiteral("hh:mm:ss"));
        setRec(a);
    }
    return r;
}

// Keeps the distance in step with the locators: column 42 is the own one, 6 the other station's,
// and 49 stands in when 6 is blank. The distance is written through Logbuch_SetQSOStr and not
// LbSet, so these rules do not call themselves; 68 is therefore a field index, not a column
// number.
void TdbQSO::distanzRegeln(int G, const QString& s, TdbCall* dbCall)
{
    const QString t = s.trimmed();
    auto leeren = [&] { (void)Logbuch_SetQSOStr(68, QString(), dbCall); };
    switch (G) {
    case 6:
        if (dqfKeinLoc(t)) {
            leeren();
        } else {
            const QString eig = LbGet(42).trimmed();
            if (!eig.isEmpty())
                distanzSchreiben(eig, t, dbCall);
        }
        break;
    case 49:
        // A locator in column 6 takes precedence, so a change to 49 must not overwrite the
        // distance worked out from it.
        if (!LbGet(6).trimmed().isEmpty())
            break;
        if (dqfKeinLoc(t)) {
            leeren();
        } else {
            const QString eig = LbGet(42).trimmed();
            if (LbGet(3) != QLatin1String("DL") && !eig.isEmpty())
                distanzSchreiben(eig, t, dbCall);
        }
        break;
    case 42:
        if (t.isEmpty()) {
            leeren();
        } else {
            QString geg = LbGet(6).trimmed();
            if (geg.isEmpty())
                geg = LbGet(49).trimmed();
            if (!geg.isEmpty() && LbGet(3) != QLatin1String("DL"))
                distanzSchreiben(t, geg, dbCall);
        }
        break;
    default: break;
    }
}

void TdbQSO::distanzSchreiben(const QString& eigLoc, const QString& gegLoc, TdbCall* dbCall)
{
    double D = 0;
    double beam = 0;
    // Locators that give no position leave the distance as it is.
    if (!oLocator || !oLocator->LocLoc2Entf(eigLoc, gegLoc, D, beam, QStringLiteral("LbSet")))
        return;
    // The long path is the rest of the way round a 40000 km circle. It is taken before rounding:
    // 1500.5 km becomes 38499.5 and is stored as 38500.
    if (LbGet(29).toUpper().contains(QLatin1String("LONGPATH")))
        D = 40000 - D;
    const std::int32_t km = KmGerundet(D);
    (void)Logbuch_SetQSOStr(68, oStrings ? oStrings->Str(km, 6) : QString::number(km).rightJustified(6), dbCall);
}

// --- QSL markers -----------------------------------------------------------------------

QChar TdbQSO::qslStatus(int Wert, QChar check, const QString& text) const
{
    const QString v = text.toUpper();
    // With a check character the answer is that character in upper case if the text holds it, else
    // null. Without one, the settings decide and the answer is 'J' or null.
    if (!check.isNull()) {
        const QChar c = check.toUpper();
        return v.contains(c) ? c : QChar();
    }
    if (!oSetups)
        return QChar();
    const ToSetupQSL& q = *oSetups->getQSL();
    if (Wert == 12) {
        const QString bestaetigt = q.BestaetigtZeichen.toUpper();
        for (QChar c : v)
            if (bestaetigt.contains(c))
                return QLatin1Char('J');
    } else if (Wert == 13) {
        // Only the first character of QSLversenden counts, but each one of QSLgesendet does. The
        // test for above 0 drops null characters as well as codes of -1.
        const int V = dqfMarke(q.QSLversenden[0]);
        if (V > 0 && dqfHat(v, V))
            return QLatin1Char('J');
        for (QChar g : q.QSLgesendet) {
            const int G = dqfMarke(g);
            if (G > 0 && dqfHat(v, G))
                return QLatin1Char('J');
        }
    }
    return QChar();
}

QChar TdbQSO::getQSLRS(int Wert, QChar check) { return qslStatus(Wert, check, LbGet(Wert)); }

QChar TdbQSO::getQSLRS_Prim(int Wert, QChar check, const TLogbuchQy* pc)
{
    if (!dbProjectFest)
        return QChar();
    // Reads the marker from the record passed in; LbGet makes the same call with a null pointer.
    return qslStatus(Wert, check, GetQSOStrGlob(dbProjectFest, this, Wert, pc, eLbWas));
}

void TdbQSO::setQSLRS(int Wert, QChar csetzen, QChar cloeschen, bool EMail)
{
    if (!oSetups)
        return;
    const QChar c = csetzen.toUpper();
    const QChar d = cloeschen.toUpper();
    QString v = LbGet(Wert).toUpper();
    // If the marker is already there nothing happens at all, so cloeschen is not removed either.
    if (v.contains(c))
        return;
    const ToSetupQSL& q = *oSetups->getQSL();
    const int B = dqfMarke(q.QSLbestaetigt[0]);
    const int V = dqfMarke(q.QSLversenden[0]);
    const int G = dqfMarke(q.QSLgesendet[0]);
    const int A = dqfMarke(q.QSLsentAutoQSL);
    const int E1 = dqfMarke(oSetups->QSLversendenEMail());
    const int E2 = dqfMarke(oSetups->QSLgesendetEMail());
    const int N = 'N';
    // An unusable character becomes -2, not -1, so that it cannot equal a setting that dqfMarke
    // turned into -1.
    const int cc = c.unicode() > 255 ? -2 : int(c.unicode());
    const bool leer = c.isNull() || c == QLatin1Char(' ');
    auto entferneD = [&] {
        if (!d.isNull())
            dqfEntferne(v, d.unicode() > 255 ? -1 : int(d.unicode()));
    };

    // Column 12 keeps the confirmation marker in front and other markers behind it. If the setting
    // is 'R', setting R on "NX" first drops the N and then gives "RX"; a blank on "RX" leaves "X".
    if (Wert == 12) {
        if (cc != N && cc == B)
            dqfEntferne(v, N);
        if (leer) {
            if (dqfIst(v, B) || dqfIst(v, N))
                v.clear();
            else if (dqfHat(v, B))
                dqfEntferne(v, B);
            else if (dqfHat(v, N))
                dqfEntferne(v, N);
        } else if (cc == B) {
            if (dqfIst(v, B) || dqfIst(v, N))
                v = QString(c);
            else if (dqfHat(v, B))
                dqfErsetze(v, B, c);
            else if (dqfHat(v, N))
                dqfErsetze(v, N, c);
            else
                v.prepend(c);
        } else {
            v.append(c);
        }
        entferneD();
    } else if (Wert == 13 && EMail) {
        // The two mail markers replace each other in place and the rest of the text stays. With
        // 'M' and 'E' as settings, setting E on "JM" gives "JE". Other characters change nothing
        // here, and cloeschen is not applied.
        if (leer) {
            if (dqfIst(v, E1) || dqfIst(v, E2))
                v.clear();
            else if (dqfHat(v, E1))
                dqfEntferne(v, E1);
            else if (dqfHat(v, E2))
                dqfEntferne(v, E2);
        } else if (cc == E1 || cc == E2) {
            if (dqfIst(v, E1) || dqfIst(v, E2))
                v = QString(c);
            else if (dqfHat(v, E1))
                dqfErsetze(v, E1, c);
            else if (dqfHat(v, E2))
                dqfErsetze(v, E2, c);
            else
                v.prepend(c);
        }
    } else if (Wert == 13) {
        // The order matters: ersteGehalten returns the first of these that the text holds, and
        // only that one is replaced or removed.
        const int reihe[4] = {V, G, A, N};
        if (cc != N && (cc == V || cc == G))
            dqfEntferne(v, N);
        auto istEine = [&] {
            for (int x : reihe)
                if (dqfIst(v, x))
                    return true;
            return false;
        };
        auto ersteGehalten = [&] {
            for (int x : reihe)
                if (dqfHat(v, x))
                    return x;
            return -1;
        };
        if (leer) {
            if (istEine())
                v.clear();
            else
                dqfEntferne(v, ersteGehalten());
        } else if (cc == V || cc == G || cc == A) {
            // The send, sent and automatic markers share one place. With 'V' and 'G' as the first
            // two, setting G on "VX" gives "GX", and on "X" it is put in front, also giving "GX".
            if (istEine()) {
                v = QString(c);
            } else {
                const int x = ersteGehalten();
                if (x >= 0)
                    dqfErsetze(v, x, c);
                else
                    v.prepend(c);
            }
        } else {
            v.append(c);
        }
        entferneD();
    }
    // A failed write leaves the field as it was.
    (void)LbSet(Wert, v);
}

QString TdbQSO::getQSOA2000(int index, const QString& FormatString, bool& istdatum, std::int32_t& IstDatumWert)
{
    // Works on a copy of the edit record, so changes not yet stored show up in the text.
    return QSOA2000Text(getRecA2000(), index, FormatString, istdatum, IstDatumWert);
}

} // namespace melvok
