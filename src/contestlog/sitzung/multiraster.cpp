// The multiplier grid as data: every kind's values merged into one sorted
// list, and the cells whose value changed given their text and colours. The
// window's multiplier area draws the cells the session names.
#include "contestlog/sitzung/logsitzung.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace melvok {

namespace {

constexpr std::int32_t kMultiRot = 0x0000FF;       // 255, 0, 0
constexpr std::int32_t kMultiGruen = 0x008000;     // 0, 128, 0
constexpr std::int32_t kMultiGrau = 0x808080;      // 128, 128, 128
constexpr std::int32_t kMultiWeiss = 0xFFFFFF;
constexpr std::int32_t kMultiHellrot = 0x5E5EFF;   // 255, 94, 94
constexpr std::int32_t kMultiHellgruen = 0x35BE18; // 24, 190, 53

std::string_view rasterText(const TMultiItem& m)
{
    // A view into the item's own buffer, not a copy, so it holds only while that item stays
    // unchanged; comparisons go by byte value.
    return std::string_view(m.s.data, size_t(m.s.length()));
}

} // namespace

// Merges the kinds into allMulties, compares that with altallMulties, the list last laid out, and
// restyles only the cells that differ. The answer names the restyled cells by 0-based index;
// erzwingen restyles them all.
TLogSitzung::TMultiRasterAntwort TLogSitzung::ordneMultiRaster(bool erzwingen, bool unterstrichen, bool ohneFett)
{
    // The merged list of all kinds.
    static constexpr std::array<std::uint8_t, 12> kLesen{2, 4, 18, 5, 6, 10, 12, 1, 22, 15, 16, 19};
    // Decides which kind goes first when several hold the same text: with equal values in 4 and
    // 18, 18 takes the cell and 4 the next one. It must name the same kinds as kLesen, or the
    // smallest value could find no taker.
    static constexpr std::array<std::uint8_t, 12> kGleich{2, 5, 6, 10, 1, 22, 12, 15, 16, 19, 18, 4};
    // Read positions; 5 and 6 share one, as do 1 and 22.
    std::array<int, 101> pos{};
    auto position = [&](std::uint8_t art) -> int& {
        if (art == 6)
            return pos[5];
        if (art == 22)
            return pos[1];
        return pos[art];
    };
    for (int i = 0; i <= 100; ++i)
        pos[size_t(i)] = 1;
    TAllMultiesArray& alle = allMulties;
    TAllMultiesArray& gezeichnet = altallMulties;
    TMultiZellen& zellen = multiZellen;
    auto aktuell = [&](std::uint8_t art) -> const TMultiItem* {
        const int p = position(art);
        if (p > 1000)
            return nullptr;
        const TMultiItem& m = multiSlot(art, p);
        // An empty slot ends its kind's list, since a position moves on only when a value is
        // taken.
        return m.s.isEmpty() ? nullptr : &m;
    };
    for (int zelle = 1; zelle <= 1000; ++zelle) {
        const TMultiItem* bester = nullptr;
        // The smallest current value wins, so the merge relies on each kind's own list being
        // sorted already.
        for (std::uint8_t art : kLesen) {
            const TMultiItem* m = aktuell(art);
            if (m && (!bester || rasterText(*m) < rasterText(*bester)))
                bester = m;
        }
        if (!bester) {
            // Every kind is used up: the tail is emptied so that no values of an earlier, longer
            // list remain.
            for (int rest = zelle; rest <= 1000; ++rest) {
                alle[rest].s.clear();
                alle[rest].si = 0;
            }
            break;
        }
        std::uint8_t von = 0;
        for (std::uint8_t art : kGleich) {
            const TMultiItem* m = aktuell(art);
            if (m && rasterText(*m) == rasterText(*bester)) {
                von = art;
                break;
            }
        }
        alle[zelle] = *aktuell(von);
        // Moves on only after the copy. An equal value in another kind stays current and gets a
        // cell of its own, save where two kinds share the position.
        ++position(von);
    }

    // The cells, where one changed.
    bool geaendert = erzwingen;
    for (int i = 1; i <= 1000 && !geaendert; ++i)
        geaendert = alle[i].si != gezeichnet[i].si || rasterText(alle[i]) != rasterText(gezeichnet[i]);
    TMultiRasterAntwort antwort;
    antwort.geaendert = geaendert;
    if (geaendert) {
        int zelleNr = 0;
        for (int i = 1; i <= 1000 && zelleNr < zellen.size(); ++i) {
            const TMultiItem& zelle = alle[i];
            if (zelle.s.isEmpty())
                break;
            const TMultiItem& alt = gezeichnet[i];
            // The cell number moves on even when the cell is then skipped as unchanged, which
            // keeps entry i on cell i - 1.
            TMultiZelle& z = zellen[zelleNr++];
            if (!erzwingen && zelle.si == alt.si && rasterText(zelle) == rasterText(alt))
                continue;
            z.text = zelle.s.str();
            bool unterstrich = false;
            if (zelle.si == 0) {
                z.gefuellt = false;
                TMultiZellen::setzeSchriftfarbe(z, kMultiGrau);
            } else if (unterstrichen) {
                z.gefuellt = false;
                TMultiZellen::setzeSchriftfarbe(z, zelle.si == 1 ? kMultiRot : kMultiGruen);
                unterstrich = true;
            } else {
                // The background comes first because setzeSchriftfarbe blends it into the disabled
                // colour: white over 0x5E5EFF gives 0xAEAEFF.
                TMultiZellen::setzeHintergrund(z, zelle.si == 1 ? kMultiHellrot : kMultiHellgruen);
                z.gefuellt = true;
                TMultiZellen::setzeSchriftfarbe(z, kMultiWeiss);
            }
            z.fett = !ohneFett;
            z.unterstrichen = unterstrich;
            antwort.zellen.push_back(zelleNr - 1);
        }
        for (; zelleNr < zellen.size(); ++zelleNr) {
            TMultiZelle& z = zellen[zelleNr];
            // A cell already showing the grey dot stays out of the answer unless forced.
            if (!erzwingen && z.text == QStringLiteral(".") && z.schriftfarbe == kMultiGrau)
                continue;
            z.text = QStringLiteral(".");
            z.gefuellt = false;
            TMultiZellen::setzeSchriftfarbe(z, kMultiGrau);
            z.fett = false;
            z.unterstrichen = false;
            antwort.zellen.push_back(zelleNr);
        }

        // What is laid out now is what the next layout compares with.
        bool markiert = false;
        // Needed only after a change; otherwise both lists already agree in text and si.
        for (int i = 1; i <= 1000; ++i) {
            gezeichnet[i] = alle[i];
            markiert = markiert || alle[i].si > 0;
        }
        antwort.markiert = markiert;
    }
    return antwort;
}

} // namespace melvok
