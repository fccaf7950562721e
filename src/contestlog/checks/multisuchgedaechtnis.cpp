// The kept answers of the multiplier look-ups of a renumbering pass.
#include "contestlog/checks/multisuchgedaechtnis.h"

#include "contest/rules/contlogalle.h"
#include "contest/rules/contlogregeln.h"
#include "contest/tables/dbcontest.h"

#include <QStringList>

namespace melvok {

namespace {

QString msgNorm(const QString& s) { return s.trimmed().toUpper(); }

// Kinds whose look-up compares the beginning of a value.
bool msgAnfangsSuche(std::uint8_t art) { return art == 4 || art == 5 || art == 6; }

} // namespace

std::optional<bool> TMultiSuchGedaechtnis::finde(std::uint8_t art, char band, const QString& wert, QChar mode) const
{
    if (art == 18)
        return std::nullopt;
    const auto it = m_antworten.constFind(msgNorm(wert));
    if (it == m_antworten.cend())
        return std::nullopt;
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
    for (Antwort& a : l) {
        if (a.art == art && a.band == band && a.mode == mode && a.wert == wert) {
            a.bekannt = bekannt;
            return;
        }
    }
    l.append({art, band, mode, wert, bekannt});
}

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
        return !a.bekannt || alles || !bandGelistet || a.wert != zaehlwert;
    });
    if (l.isEmpty())
        m_antworten.erase(it);
}

void TMultiSuchGedaechtnis::zeileGeschrieben(const TdbContest& zeile)
{
    if (m_antworten.isEmpty())
        return;
    const TContLogQSOWerte q = TContLogAlle::qsoWerte(zeile);
    const TContLogRegeln regeln;
    const char band = zeile.clBandcode();
    bool bandGelistet = false;
    for (int i = 1; i <= 100 && !bandGelistet; ++i)
        bandGelistet = band != 0 && m_rec.BandArray[i] == char16_t(static_cast<unsigned char>(band));

    // Each kind with the columns its look-up compares.
    struct Sicht {
        std::uint8_t art;
        QStringList spalten;
    };
    const Sicht sichten[] = {
        {1, {q.prefix, zeile.clPrefix()}},
        {22, {q.prefix, zeile.clPrefix()}},
        {2, {q.dxcc, zeile.clDXCC()}},
        {10, {q.call, zeile.clCALL()}},
        {12, {q.wazUSStaat, zeile.clWAZ(), zeile.clUSStaat()}},
        {15, {q.wazUSStaat, zeile.clWAZ(), zeile.clUSStaat()}},
        {16, {q.call2, zeile.clCall2()}},
        {19, {q.call2, zeile.clCall2()}},
        {4, {q.dok, zeile.clDOK()}},
        {5, {q.loc, zeile.clLOC()}},
        {6, {q.loc, zeile.clLOC()}},
    };
    for (const Sicht& s : sichten) {
        const QString zaehlwert = contlogMultiWert(s.art, q, regeln);
        const bool anfang = msgAnfangsSuche(s.art);
        QStringList gesehen;
        for (const QString& spalte : s.spalten) {
            const QString n = msgNorm(spalte);
            // A look-up by the beginning sees the row under every beginning
            // of its value; an exact one under the value alone.
            for (int laenge = anfang ? 0 : n.size(); laenge <= n.size(); ++laenge) {
                const QString teil = n.left(laenge);
                if (gesehen.contains(teil))
                    continue;
                gesehen << teil;
                vergiss(teil, s.art, zaehlwert, bandGelistet, anfang);
            }
        }
    }
}

} // namespace melvok
