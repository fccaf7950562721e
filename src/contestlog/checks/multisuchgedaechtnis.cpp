// The kept answers of the multiplier look-ups of a renumbering pass.
#include "contestlog/checks/multisuchgedaechtnis.h"

#include "contest/rules/contlogalle.h"
#include "contest/rules/contlogregeln.h"
#include "contest/tables/dbcontest.h"


namespace melvok {

namespace {

// The key of m_antworten. finde, merke and zeileGeschrieben must all build it here, or a written
// row would miss the answers it affects: " dl1" and "DL1" share one list under "DL1".
QString msgNorm(const QString& s) { return s.trimmed().toUpper(); }

// Kinds whose look-up compares the beginning of a value.
bool msgAnfangsSuche(std::uint8_t art) { return art == 4 || art == 5 || art == 6; }

} // namespace

std::optional<bool> TMultiSuchGedaechtnis::finde(std::uint8_t art, char band, const QString& wert, QChar mode) const
{
    // Kind 18 is refused here and in merke, so its look-ups are never answered from memory.
    if (art == 18)
        return std::nullopt;
    const auto it = m_antworten.constFind(msgNorm(wert));
    if (it == m_antworten.cend())
        return std::nullopt;
    // The key folds case and outer blanks, so the list can mix spellings; the exact value still
    // has to match. An empty result means not remembered, which differs from a remembered false.
    for (const Antwort& a : *it)
        if (a.art == art && a.band == band && a.mode == mode && a.wert == wert)
            return a.bekannt;
    return std::nullopt;
}

void TMultiSuchGedaechtnis::merke(std::uint8_t art, char band, const QString& wert, QChar mode, bool bekannt)
{
    if (art == 18)
        return;
    QList<Antwort>& l = m_antworten[msgNorm(wert)];
    // Overwriting keeps one answer per kind, band, mode and value, which lets finde stop at the
    // first match.
    for (Antwort& a : l) {
        if (a.art == art && a.band == band && a.mode == mode && a.wert == wert) {
            a.bekannt = bekannt;
            return;
        }
    }
    l.append({art, band, mode, wert, bekannt});
}

// Expects sichtbar already normalised by msgNorm.
void TMultiSuchGedaechtnis::vergiss(const QString& sichtbar, std::uint8_t art, const QString& zaehlwert,
                                    bool bandGelistet, bool alles)
{
    const auto it = m_antworten.find(sichtbar);
    if (it == m_antworten.end())
        return;
    QList<Antwort>& l = *it;
    l.removeIf([&](const Antwort& a) {
        if (a.art != art)
            return false;
        // An answer stays only if it is a "known" one for exactly the counted value, the row's
        // band is listed and alles is false. The answer's own band and mode play no part.
        return !a.bekannt || alles || !bandGelistet || a.wert != zaehlwert;
    });
    if (l.isEmpty())
        m_antworten.erase(it);
}

void TMultiSuchGedaechtnis::zeileGeschrieben(const TdbContest& zeile)
{
    if (m_antworten.isEmpty())
        return;
    const char band = zeile.clBandcode();
    bool bandGelistet = false;
    // The unsigned cast stops a band code above 127 from being sign-extended and missing its
    // entry. Band 0 counts as unlisted, so vergiss then keeps nothing of the kind.
    for (int i = 1; i <= 100 && !bandGelistet; ++i)
        bandGelistet = band != 0 && m_rec.BandArray[i] == char16_t(static_cast<unsigned char>(band));

    // The row's values as the count reads them (the fields its look-ups
    // compare), read once for the kinds the contest judges.
    TContLogQSOWerte q;
    const TContLogRegeln regeln;
    bool gelesen = false;
    auto lies = [&]() {
        if (gelesen)
            return;
        gelesen = true;
        q.prefix = zeile.clPrefix();
        q.dxcc = zeile.clDXCC();
        q.call = zeile.clCALL();
        q.wazUSStaat = zeile.clWAZ();
        q.call2 = zeile.clCall2();
        q.dok = zeile.clDOK();
        q.loc = zeile.clLOC();
    };
    for (const std::uint8_t art : {1, 22, 2, 10, 12, 15, 16, 19, 4, 5, 6}) {
        // Kinds 8 and 17 are not in the list themselves; either one switches on the pass for kind
        // 4.
        const bool aktiv = art == 4 ? m_rec.MultiSet.contains(4) || m_rec.MultiSet.contains(8)
                                          || m_rec.MultiSet.contains(17)
                                    : m_rec.MultiSet.contains(art);
        if (!aktiv)
            continue;
        lies();
        const QString zaehlwert = contlogMultiWert(art, q, regeln);
        const bool anfang = msgAnfangsSuche(art);
        // The columns the kind's look-up compares.
        QString spalten[2];
        switch (art) {
        case 1:
        case 22: spalten[0] = q.prefix; break;
        case 2: spalten[0] = q.dxcc; break;
        case 10: spalten[0] = q.call; break;
        case 12:
        case 15:
            spalten[0] = q.wazUSStaat;
            spalten[1] = zeile.clUSStaat();
            break;
        case 16:
        case 19: spalten[0] = q.call2; break;
        case 4: spalten[0] = q.dok; break;
        default: spalten[0] = q.loc; break;
        }
        QString vorige;
        for (const QString& spalte : spalten) {
            const QString n = msgNorm(spalte);
            // Equal columns are handled once. An empty second column still passes and clears the
            // answers kept under the empty key.
            if (n == vorige && !vorige.isEmpty())
                continue;
            // With "JO62" a beginning search visits "", "J", "JO", "JO6" and "JO62"; an exact
            // search starts at the full length and visits "JO62" alone.
            vorige = n;
            // A look-up by the beginning sees the row under every beginning
            // of its value; an exact one under the value alone.
            for (int laenge = anfang ? 0 : n.size(); laenge <= n.size(); ++laenge)
                vergiss(n.left(laenge), art, zaehlwert, bandGelistet, anfang);
        }
    }
}

} // namespace melvok
