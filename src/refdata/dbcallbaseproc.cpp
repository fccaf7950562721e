#include "refdata/dbcallbaseproc.h"

#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace melvok {

namespace {

int callTagUsed(std::int32_t used, int blockGroesse) { return std::clamp<std::int32_t>(used, 0, blockGroesse); }

// Walks the sound entries; answers the start of the entry with the tag
// (or -1) and in ende where the sound entries end.
int callTagSuche(const char* block, int U, std::uint8_t tag, int& ende)
{
    int pos = 0;
    while (pos + 1 < U) {
        const int L = static_cast<unsigned char>(block[pos]);
        if (L < 2 || pos + L > U)
            break;
        if (static_cast<unsigned char>(block[pos + 1]) == tag) {
            ende = pos;
            // The rest of the walk only tells how far the block is sound.
            int p = pos;
            while (p + 1 < U) {
                const int l = static_cast<unsigned char>(block[p]);
                if (l < 2 || p + l > U)
                    break;
                p += l;
            }
            ende = p;
            return pos;
        }
        pos += L;
    }
    ende = pos;
    return -1;
}

} // namespace

QString TagBlockLesen(const char* block, int blockGroesse, std::int32_t used, std::uint8_t tag)
{
    const int U = callTagUsed(used, blockGroesse);
    int ende = 0;
    const int pos = callTagSuche(block, U, tag, ende);
    if (pos < 0)
        return QString();
    const int L = static_cast<unsigned char>(block[pos]);
    return ohneRandSteuerzeichen(fromCp1252(block + pos + 2, L - 2));
}

int TagBlockGesundeLaenge(const char* block, int blockGroesse, std::int32_t used)
{
    int ende = 0;
    callTagSuche(block, callTagUsed(used, blockGroesse), 0, ende);
    return ende;
}

bool TagBlockSchreiben(char* block, int blockGroesse, std::int32_t& used, std::uint8_t tag, const QString& value)
{
    QString v = ohneRandSteuerzeichen(value);
    v.replace(QLatin1Char(';'), QLatin1Char(','));
    if (v.size() > kCallMaxWertLaenge)
        v.truncate(kCallMaxWertLaenge);
    // One byte per character: the codec maps every character to one byte.
    const QByteArray bytes = toCp1252(v);
    const int n = int(bytes.size());

    const int U = callTagUsed(used, blockGroesse);
    int S = 0; // end of the sound entries
    const int pos = callTagSuche(block, U, tag, S);
    const int L = pos >= 0 ? static_cast<unsigned char>(block[pos]) : 0;
    if (pos < 0 && n == 0)
        return true; // nothing to remove
    if (pos >= 0 && n == L - 2 && std::memcmp(block + pos + 2, bytes.constData(), size_t(n)) == 0)
        return true; // the entry already holds the value

    const int neu = n > 0 ? n + 2 : 0;
    const int neuU = S - L + neu;
    if (neuU > blockGroesse)
        return false; // would run past the block: refused, nothing changed

    QByteArray b;
    b.reserve(blockGroesse);
    const int vorn = pos >= 0 ? pos : S;
    b.append(block, vorn);
    if (n > 0) {
        b.append(char(neu));
        b.append(char(tag));
        b.append(bytes);
    }
    if (pos >= 0)
        b.append(block + pos + L, S - (pos + L));
    Q_ASSERT(b.size() == neuU);
    std::memcpy(block, b.constData(), size_t(neuU));
    std::memset(block + neuU, 0, size_t(blockGroesse - neuU));
    used = neuU;
    return true;
}

QString GetCallDatFeld(std::uint8_t tag, const CallDat& rec)
{
    return TagBlockLesen(rec.cDaten, kCallDatenGroesse, rec.CDLaenge, tag);
}

QString GetCallbuchFeld(std::uint8_t tag, const TCallbuch& rec)
{
    return TagBlockLesen(rec.cbDaten, kCallDatenGroesse, rec.CBLaenge, tag);
}

// The used length is a packed field: it is worked on in an aligned copy.
bool SetCallDatFeld(std::uint8_t tag, const QString& value, CallDat& rec)
{
    std::int32_t used = rec.CDLaenge;
    const bool ok = TagBlockSchreiben(rec.cDaten, kCallDatenGroesse, used, tag, value);
    rec.CDLaenge = used;
    return ok;
}

bool SetCallbuchFeld(std::uint8_t tag, const QString& value, TCallbuch& rec)
{
    std::int32_t used = rec.CBLaenge;
    const bool ok = TagBlockSchreiben(rec.cbDaten, kCallDatenGroesse, used, tag, value);
    rec.CBLaenge = used;
    return ok;
}

QString CallGebDatumKey(const QString& gebDatum, bool isam)
{
    QString t = gebDatum;
    if (t == QLatin1String("01.01.1600") || t == QLatin1String("2000"))
        t.clear();
    t = ohneRandSteuerzeichen(t.left(6));
    if (t.size() == 5 && t.at(4) == QLatin1Char('.')) {
        if (t.at(2) == QLatin1Char('.'))
            t = t.left(3) + QLatin1Char('0') + t.at(3) + QLatin1Char('.'); // one-digit month
        else if (t.at(1) == QLatin1Char('.'))
            t = QLatin1Char('0') + t; // one-digit day
    }
    QString k = (t.left(2) + t.mid(3, 2)).left(4);
    if (isam)
        return k.leftJustified(4, QLatin1Char(' '));
    while (k.endsWith(QLatin1Char(' ')))
        k.chop(1);
    return k;
}

} // namespace melvok
