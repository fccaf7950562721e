#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace melvok {

// What the entry row last wrote into some entries of the QSO buffer: the
// row's texts (and a few switches) the values were made from, and the
// entries as the buffer held them right after the write. While both are
// unchanged, writing again would put the very same bytes into the buffer,
// so the write can be left out. The buffer's entries are compared as they
// stand, so a change by anyone else (a check, a clear, a copy) is seen.
// They are compared as the entry's bytes: equal bytes read as the same
// text, and no text need be built from them.
// Only a write that the buffer took may be kept (see merke).
template <std::size_t NTexte, std::size_t NEintraege = 1>
class TZeilenFeldMerk {
public:
    using Texte = std::array<QString, NTexte>;
    using Eintraege = std::array<QByteArrayView, NEintraege>;

    // The row's texts and switches are those of the kept write.
    bool gleicheEingabe(const Texte& texte, std::uint32_t schalter) const
    {
        return m_gueltig && schalter == m_schalter && texte == m_texte;
    }
    // The buffer still holds what that write left there (asked only once
    // the texts agree: reading the buffer's entries costs more).
    bool gleicheEintraege(const Eintraege& jetzt) const
    {
        if (!m_gueltig)
            return false;
        for (std::size_t i = 0; i < NEintraege; ++i) {
            const QByteArrayView j = jetzt[i];
            const QByteArray& m = m_eintraege[i];
            if (j.size() != m.size() || (j.size() != 0 && std::memcmp(j.data(), m.constData(), std::size_t(j.size())) != 0))
                return false;
        }
        return true;
    }
    // Both: the write may be left out.
    bool gilt(const Texte& texte, std::uint32_t schalter, const Eintraege& jetzt) const
    {
        return gleicheEingabe(texte, schalter) && gleicheEintraege(jetzt);
    }
    void merke(const Texte& texte, std::uint32_t schalter, const Eintraege& danach)
    {
        m_texte = texte;
        m_schalter = schalter;
        // Copied into the kept texts' own storage: once grown, a keeper
        // takes the next entries without allocating.
        for (std::size_t i = 0; i < NEintraege; ++i) {
            QByteArray& ziel = m_eintraege[i];
            ziel.resize(danach[i].size());
            if (!danach[i].isEmpty())
                std::memcpy(ziel.data(), danach[i].data(), std::size_t(danach[i].size()));
        }
        m_gueltig = true;
    }
    void vergiss() { m_gueltig = false; }

private:
    bool m_gueltig = false;
    std::uint32_t m_schalter = 0;
    Texte m_texte;
    std::array<QByteArray, NEintraege> m_eintraege;
};

// The bytes of the buffer's entry block (its length field and the bytes it
// counts) as a read of the row left them. While the block stands as then,
// byte for byte, every entry reads as then: a field kept above holds the
// entries its write left there without reading them again. Kept only where
// that read took every write and wrote no kept field's entry after keeping
// it.
class TBlockMerk {
public:
    bool gleich(std::int32_t laenge, const std::uint8_t* daten, std::size_t genutzt) const
    {
        return m_gueltig && laenge == m_laenge && genutzt == m_daten.size()
               && (genutzt == 0 || std::memcmp(daten, m_daten.data(), genutzt) == 0);
    }
    void merke(std::int32_t laenge, const std::uint8_t* daten, std::size_t genutzt)
    {
        m_laenge = laenge;
        m_daten.assign(daten, daten + genutzt);
        m_gueltig = true;
    }
    void vergiss() { m_gueltig = false; }

private:
    bool m_gueltig = false;
    std::int32_t m_laenge = 0;
    std::vector<std::uint8_t> m_daten;
};

} // namespace melvok
