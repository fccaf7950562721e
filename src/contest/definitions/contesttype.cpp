// The table of contest texts behind TContestText, and record helpers.
#include "contest/definitions/contesttype.h"

#include "core/services/programmfkt.h"

#include <QHash>

#include <cassert>
#include <cstring>
#include <mutex>
#include <vector>

namespace melvok {

void contestIndexFehler(int index, int anzahl)
{
    assert(false && "index outside a list of the contest definition");
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(QStringLiteral("TContestRec: index %1 outside 1..%2").arg(index).arg(anzahl), 0);
}

namespace {

// Texts by reference (index 0 is the empty text) and references by text.
struct ContestTextTabelle {
    std::mutex sperre;
    std::vector<QString> texte{QString()};
    QHash<QString, std::uint32_t> refs;
};

ContestTextTabelle& contestTextTabelle()
{
    // Made on first use, never by static initialisation of the library.
    static ContestTextTabelle tabelle;
    return tabelle;
}

} // namespace

QString TContestText::str() const
{
    if (ref == 0)
        return {};
    auto& t = contestTextTabelle();
    std::lock_guard<std::mutex> lock(t.sperre);
    // A reference that no text was given (a damaged copy) reads as empty.
    return ref < t.texte.size() ? t.texte[ref] : QString();
}

void TContestText::assign(const QString& text)
{
    if (text.isEmpty()) {
        ref = 0;
        return;
    }
    auto& t = contestTextTabelle();
    std::lock_guard<std::mutex> lock(t.sperre);
    const auto it = t.refs.constFind(text);
    if (it != t.refs.constEnd()) {
        ref = it.value();
        return;
    }
    const auto neu = static_cast<std::uint32_t>(t.texte.size());
    t.texte.push_back(text);
    t.refs.insert(text, neu);
    ref = neu;
}

int TContestRec::anzahlModi() const
{
    int n = 0;
    while (n < ModeArray.size() && !ModeArray[n + 1].isEmpty())
        ++n;
    return n;
}

int TContestRec::anzahlBaender() const
{
    int n = 0;
    while (n < BandArray.size() && BandArray[n + 1] != 0)
        ++n;
    return n;
}

void ContestRecLeeren(TContestRec& rec)
{
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
}

} // namespace melvok
