/*
 * Builds the sort keys of logbook records as raw bytes, so that comparing the keys gives the order
 * of the records. The entry points that take a raw record copy it into a local structure first and
 * return an empty key for a null pointer. Native keys run from LogbuchKey through LogbuchKeyFuer,
 * which branches by layout: layout 9 reads column texts with GetQSOStrGlob, older layouts go to
 * qyAlteLayouts. The award keys share qyAwardTeil with the native keys 2 and 3. The parts of a key
 * keep fixed widths, because a shifted part would break the order of everything behind it.
 */
#include "logbook/qsokeys.h"

#include "core/dates/hpdates.h"
#include "core/text/cp1252.h"
#include "core/text/keystr.h"
#include "logbook/lbfeld.h"
#include "logbook/lbfeldalt.h"
#include "refdata/baender.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "settings/project.h"
#include "settings/projecte.h"
#include "settings/setups.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace melvok {

namespace {

// The logbook record a key function is handed as raw bytes; none without.
std::optional<TLogbuchQy> qySatz(const char* rec)
{
    if (!rec)
        return std::nullopt;
    // Copying into a local record avoids reading through a pointer that may not be aligned for the
    // structure. The caller must supply at least sizeof(TLogbuchQy) bytes, since no length comes
    // with the pointer.
    TLogbuchQy r;
    std::memcpy(&r, rec, sizeof r);
    return r;
}

// A text padded with blanks or cut to exactly n bytes.
QByteArray qyPad(const QString& t, int n)
{
    // The width counts CP1252 bytes, so the conversion comes before cutting and padding. "DL1ABC"
    // gets eight blanks at width 14 and becomes "DL1A" at width 4.
    QByteArray b = toCp1252(t);
    if (b.size() > n)
        b.truncate(n);
    else if (b.size() < n)
        b.append(QByteArray(n - b.size(), ' '));
    return b;
}
// For text that is already held as record bytes and needs no conversion.
QByteArray qyPad(const QByteArray& raw, int n)
{
    QByteArray b = raw.left(n);
    if (b.size() < n)
        b.append(QByteArray(n - b.size(), ' '));
    return b;
}
QByteArray qyUPad(const QString& t, int n) { return qyPad(t.toUpper(), n); }

// The four bytes of a day number or of seconds, big-endian.
QByteArray qy4(std::int32_t v) { return KeyTextToBytes(ToDates::DateToSortString(v, true)); }
QByteArray qyNum5(std::int32_t v) { return LongIntToKey(v); }
// Gives exactly one byte for any character, so the key parts behind it keep their place. A null
// character becomes a zero byte.
QByteArray qyChar(QChar c)
{
    if (c.isNull())
        return QByteArray(1, '\0');
    const QByteArray b = toCp1252(QString(c));
    return b.isEmpty() ? QByteArray(1, '?') : b.left(1);
}
// An empty text still takes up one byte, a zero, which sorts before any letter.
QByteArray qyErstes(const QString& t) { return t.isEmpty() ? QByteArray(1, '\0') : qyChar(t[0]); }

// Without the prefix object the whole call is used, only put in capitals.
QString qyBasis(const QString& call) { return oPrefix ? oPrefix->CallAusCall(call) : call.toUpper(); }
// A blank stands in when no mode list is loaded, which keeps the key length unchanged.
QChar qyAMode(const QString& m, bool flag)
{
    return oModi ? ToModi::DXAwMode2Char(oModi->GetModeCodeAward(m, flag)) : QChar(QLatin1Char(' '));
}
QChar qyMCode(const QString& m) { return oModi ? oModi->GetModeCode(m) : QChar(QLatin1Char(' ')); }
QChar qyFBand(const std::uint8_t r[6]) { return oBaender ? oBaender->Freq2Code(LeseReal48(r)) : QChar(QLatin1Char(' ')); }

// Decides in LogbuchKeyFuer which of the two key tables of an older layout applies.
bool qyIstQsoSicht(enumLbWas w) { return w == eLbQSO || w == eLbQSO2; }

// The part n (1-based) of a separated text for the older layouts' keys: a
// text without any separator is taken whole; too few parts give nothing.
bool qyTeil(const QByteArray& text, char trennz, int n, QByteArray& teil)
{
    // With ";" as separator, "A;B;C" and n = 2 give "B", while n = 4 fails. A text without ";" is
    // returned for any n.
    if (!text.contains(trennz)) {
        teil = text;
        return true;
    }
    const QList<QByteArray> teile = text.split(trennz);
    if (n < 1 || n > teile.size())
        return false;
    teil = teile[n - 1];
    return true;
}

// The key of an older layout: field f of the definition.
QByteArray qyAlteLayouts(const TLLogbuch& ll, const TLogbuchQy& r, int f)
{
    if (f < 1 || f > kMaxDBBlock)
        return QByteArray();
    // The key width is held to 1 to 36, but start adds up the widths as defined, because it has to
    // match the position in the record. Widths of 10, 8 and 6 give field 3 a start of 18.
    const int w = std::clamp<int>(ll.DBBlock[f - 1].anz, 1, 36);
    int start = 0; // characters before field f
    for (int i = 1; i < f; ++i)
        start += ll.DBBlock[i - 1].anz;
    // The detour through Unicode lets toUpper change accented letters too, before the text is
    // padded as CP1252.
    auto upad = [&](const QByteArray& b) { return qyUPad(fromCp1252(b), w); };
    switch (ll.DateiTyp) {
    case 1: {
        // The text is read from LB[1] on, so a start of 18 means LB[19]. The two std::min calls
        // keep the read inside the block; a field behind its end has n = 0 and becomes all blanks.
        const int von = 1 + start;
        const int n = std::max(0, std::min(w, kLBBlock - von));
        return upad(QByteArray(reinterpret_cast<const char*>(r.LB) + std::min(von, kLBBlock), n));
    }
    case 3: {
        // LB[0] is the text length here. With length 20, start 18 and width 6, two bytes are read
        // and four blanks are added. A text that ends before the field gives a blank key, not an
        // empty one.
        const int laenge = r.LB[0];
        if (laenge < start + 1)
            return QByteArray(w, ' ');
        const int n = std::min(w, laenge - start);
        return upad(QByteArray(reinterpret_cast<const char*>(r.LB) + 1 + start, n));
    }
    case 2: case 7: case 14: case 15: case 16: {
        QByteArray text;
        if (ll.DateiTyp == 2) {
            text = QByteArray(reinterpret_cast<const char*>(r.LB) + 1, r.LB[0]);
        } else {
            // The clamp keeps a negative or oversized length from reading outside the block.
            const std::int32_t l = r.LBLaenge;
            text = QByteArray(reinterpret_cast<const char*>(r.LB), std::clamp<int>(l, 0, kLBBlock));
        }
        QByteArray teil;
        if (!qyTeil(text, ll.Trennz, f, teil))
            return QByteArray(w, ' ');
        return upad(teil);
    }
    default: return QByteArray();
    }
}

std::int32_t qyDatum(TdbProject* p, const TLogbuchQy& r, enumLbWas w)
{
    // The text is parsed back into a day number because "dd.mm.yyyy" would sort by the day of the
    // month first.
    return ToDates::DateStringToDate(GetQSOStrGlob(p, nullptr, 1, &r, w), QStringLiteral("dd.mm.yyyy"));
}
std::int32_t qyZeit(TdbProject* p, const TLogbuchQy& r, enumLbWas w)
{
    return ToDates::TimeStringToTime(GetQSOStrGlob(p, nullptr, 44, &r, w), QStringLiteral("hh:mm:ss"));
}

// The award keys 2 and 3 with the QSL part q.
QByteArray qyAwardTeil(TdbProject* p, const TLogbuchQy& r, enumLbWas w, const QByteArray& q, bool modeVorBand)
{
    // The parts take 6 + 1 + 1 + 1 + 4 = 13 bytes with a one-byte q. The date comes last, so it
    // only orders records that agree in all the rest.
    const QString g = GetQSOStrGlob(p, nullptr, 3, &r, w);
    const QByteArray band = qyErstes(GetQSOStrGlob(p, nullptr, 15, &r, w));
    const QByteArray mode = qyChar(qyAMode(GetQSOStrGlob(p, nullptr, 16, &r, w), true));
    return qyPad(g, 6) + q + (modeVorBand ? mode + band : band + mode) + qy4(qyDatum(p, r, w));
}

QByteArray qyA2000(const char* rec, std::uint16_t KeyNr, bool mitQSO)
{
    if (!rec)
        return QByteArray();
    TLogBuchA2000 a;
    std::memcpy(&a, rec, sizeof a);
    // "Y" and "J" are made one value, so that records with either mark sort together.
    const char qc = a.amQSL_r == 'Y' ? 'J' : a.amQSL_r;
    const QByteArray q(1, qc);
    const QByteArray m = qyChar(qyMCode(a.amMode.str()));
    const QByteArray b = qyChar(qyFBand(a.amFreq1_r48));
    const QByteArray d = qy4(a.amDatum);
    const QByteArray t = qy4(a.amUTCf);
    const QString call = a.amCall.str();
    const QString mode = a.amMode.str();
    switch (KeyNr) {
    case 1: return d + t;
    // 14 + 4 + 4 = 22 bytes. The call passes through qyBasis here, whereas keys 14 and 19 use it
    // as stored.
    case 2: return qyPad(qyBasis(call), 14) + d + t;
    case 3: return qyPad(a.amDOK8.bytes(), 8) + m + b + d + t;
    case 4: return qyPad(a.amDXCC.bytes(), 6) + m + b + d + t;
    case 5: return QByteArray(1, char(a.selektiert));
    case 6: return qyPad(a.amWAE.bytes(), 6) + m + b + d + t;
    case 7: return qyPad(a.amState.bytes(), 2) + m + b;
    case 8: return qyPad(a.amLOC.bytes(), 6) + m + b;
    case 9: return qyPad(a.amCountyKZ.bytes(), 6) + m + b;
    case 10: return qyPad(a.amWAZ.bytes(), 2) + m + b;
    case 11: return qyPad(a.amContinent.bytes(), 2) + m + b;
    // Keys 12 and 13 hold the same parts and differ only in whether band or mode sorts first.
    case 12: return qyPad(a.amDXCC.bytes(), 6) + q + b + qyChar(qyAMode(mode, true)) + d;
    case 13: return qyPad(a.amDXCC.bytes(), 6) + q + qyChar(qyAMode(mode, true)) + b + d;
    case 14: return qyPad(a.amCall.bytes(), 14) + d;
    case 15: return qyPad(a.amDOK8.bytes(), 8) + q + b + qyChar(qyAMode(mode, false)) + d;
    case 16: return qyPad(a.amIOTANr.bytes(), 6) + m + b;
    default: break;
    }
    if (!mitQSO)
        return QByteArray();
    switch (KeyNr) {
    case 17: return qyPad(a.lcZus.bytes(), 6) + d + t + qyPad(qyBasis(call), 14);
    case 18: return d + t + qyPad(qyBasis(call), 14);
    case 19: return qyPad(a.amCall.bytes(), 14) + d + t;
    default: return QByteArray();
    }
}

// The first project of the project table, for the award keys.
QByteArray qyAward(const char* rec, std::uint16_t KeyNr, enumLbWas w)
{
    const std::optional<TLogbuchQy> r = qySatz(rec);
    if (!r)
        return QByteArray();
    // Key 1 needs nothing but the record, so it is answered before the project table is opened.
    if (KeyNr == 1)
        return qyNum5(r->autore);
    if (KeyNr != 2 && KeyNr != 3)
        return QByteArray();
    // The project object lives for this one call, so each key 2 or 3 opens it anew. If no first
    // project can be read, the key is empty.
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    if (!p.Erste(1, eDBLimit1))
        return QByteArray();
    return AwardKeyFuer(&p, w, *r, KeyNr);
}

} // namespace

QByteArray LogbuchKeyFuer(TdbProject* p, enumLbWas w, const TLogbuchQy& r0, std::uint16_t KeyNr)
{
    // Key 1 works without a project; all others need its layout. The upper limit of 59 is the four
    // fixed keys plus the 55 field entries searched below.
    if (KeyNr == 1)
        return qyNum5(r0.autore);
    const TLLogbuch* ll = p ? p->getLLP() : nullptr;
    if (!ll || KeyNr < 2 || KeyNr > 59)
        return QByteArray();
    // The record is passed as const, so the length is limited in a copy, which all later reads
    // use.
    TLogbuchQy r = r0;
    if (r.LBLaenge > kLBBlock)
        r.LBLaenge = kLBBlock;
    if (ll->DateiTyp == 9) {
        const std::int32_t datum = qyDatum(p, r, w);
        if (KeyNr <= 4) {
            // Only the logbook view with loaded settings passes on the first configured
            // confirmation mark; other views pass a null character.
            QChar c;
            if (w == eLbLog && oSetups)
                c = QSLStatus(p, nullptr, 12, &r, w, oSetups->getQSL()->QSLbestaetigt[0]);
            else
                c = QSLStatus(p, nullptr, 12, &r, w, QChar());
            const QByteArray q = qyChar(c);
            if (KeyNr == 2 || KeyNr == 3)
                return qyAwardTeil(p, r, w, q, KeyNr == 3);
            // 8 + 1 + 1 + 1 + 4 = 15 bytes.
            return qyPad(GetQSOStrGlob(p, nullptr, 7, &r, w), 8) + q
                   + qyErstes(GetQSOStrGlob(p, nullptr, 15, &r, w))
                   + qyChar(qyAMode(GetQSOStrGlob(p, nullptr, 16, &r, w), false)) + qy4(datum);
        }
        TLBFelderXV3_100* felder = p->getLBFelderP(false);
        if (!felder)
            return QByteArray();
        // Fields without a key length take no key number. If only entries 1, 4 and 6 have one,
        // KeyNr 6 looks for the second and finds entry 4. Changing a length to or from zero
        // therefore renumbers the keys behind it.
        int gezaehlt = 0;
        for (int i = 1; i <= 55; ++i) {
            const TLBFeld& fd = (*felder)[i];
            if (fd.keylen == 0)
                continue;
            if (++gezaehlt != KeyNr - 4)
                continue;
            const int g = fd.Wert;
            const int k = fd.keylen;
            const std::int32_t zeit = qyZeit(p, r, w);
            if (g == 1)
                return qy4(datum) + qy4(zeit);
            if (g == 2)
                return qyPad(qyBasis(GetQSOStrGlob(p, nullptr, 2, &r, w)), k) + qy4(datum) + qy4(zeit);
            // Subtracting reverses the order: day 40001 gives 836580 and day 40000 gives 836581,
            // so the later day sorts first. The last second of a day gives 0.
            if (g == 83)
                return qy4(876581 - datum) + qy4(86399 - zeit); // the newest QSO first
            return qyPad(GetQSOStrGlob(p, nullptr, g, &r, w), k) + qy4(datum) + qy4(zeit);
        }
        return QByteArray();
    }
    // The table starts with key 2, so KeyNr 2 reads entry 0. The entry is a field number, which
    // qyAlteLayouts checks.
    const std::uint8_t* schl = qyIstQsoSicht(w) ? ll->_QSOSchluessel : ll->_LBSchluessel;
    return qyAlteLayouts(*ll, r, schl[KeyNr - 2]);
}

FuncBuildKey LogbuchKey(enumLbWas eLbWas)
{
    // Only the view is captured. A stored project pointer could go stale while the builder is
    // still in use.
    return [eLbWas](const char* rec, std::uint16_t KeyNr) -> QByteArray {
        const std::optional<TLogbuchQy> r = qySatz(rec);
        if (!r)
            return QByteArray();
        if (KeyNr == 1)
            return qyNum5(r->autore);
        TdbProject* p = nullptr;
        // If a lent project is set but is no TdbProject, p stays null and the keys come out empty,
        // rather than being built with the current project's layout.
        if (oProjecte)
            p = oProjecte->IsamProject ? dynamic_cast<TdbProject*>(oProjecte->IsamProject) : oProjecte->getAktProject();
        return LogbuchKeyFuer(p, eLbWas, *r, KeyNr);
    };
}

QByteArray AwardKeyFuer(TdbProject* p, enumLbWas w, const TLogbuchQy& r, std::uint16_t KeyNr)
{
    if (KeyNr == 1)
        return qyNum5(r.autore);
    if (!p || (KeyNr != 2 && KeyNr != 3))
        return QByteArray();
    const QString qsl = GetQSOStrGlob(p, nullptr, 12, &r, w);
    const QString setup = p->DXCCSetupQSLr();
    // One character of the QSL text found in the project's setup is enough for "J". With the setup
    // "YJ", the text "Y" gives "J", while "N" or an empty text gives "0".
    bool j = false;
    for (QChar c : qsl)
        if (setup.contains(c))
            j = true;
    return qyAwardTeil(p, r, w, QByteArray(1, j ? 'J' : '0'), KeyNr == 3);
}

QByteArray DXAWKey(const char* rec, std::uint16_t KeyNr) { return qyAward(rec, KeyNr, eLbDXAW); }
QByteArray UndoKey(const char* rec, std::uint16_t KeyNr) { return qyAward(rec, KeyNr, eLbUndo); }
QByteArray A2000LogbuchKey(const char* rec, std::uint16_t KeyNr) { return qyA2000(rec, KeyNr, false); }
QByteArray A2000QSOKey(const char* rec, std::uint16_t KeyNr) { return qyA2000(rec, KeyNr, true); }

QByteArray QSLviaKey(const char* rec, std::uint16_t KeyNr)
{
    if (!rec || KeyNr != 1)
        return QByteArray();
    TQSLvia v;
    std::memcpy(&v, rec, sizeof v);
    // 14 + 4 + 4 = 22 bytes, ordered by call, then date, then time.
    return qyPad(v.xvCall.bytes(), 14) + qy4(v.xvDatum) + qy4(v.xvZeit);
}

QByteArray LogNotizKey(const char* rec, std::uint16_t KeyNr)
{
    if (!rec)
        return QByteArray();
    TLogNotiz n;
    std::memcpy(&n, rec, sizeof n);
    // Key 1 puts the five bytes of lnLogB in front of these 22, which groups the notes by that
    // number; key 2 is the 22 bytes alone.
    const QByteArray rest = qyPad(n.lnCall.bytes(), 14) + qy4(n.lnDate) + qy4(n.lnTime);
    if (KeyNr == 1)
        return qyNum5(n.lnLogB) + rest;
    return KeyNr == 2 ? rest : QByteArray();
}

} // namespace melvok
