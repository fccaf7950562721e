// The window's renumbering: the session renumbers the log (see
// sitzung/neunummerierung.cpp); the window says what failed and shows the
// counts again.
#include "contestlog/window/contlogstd.h"

#include "core/hooks.h"

namespace melvok {

void TContestLogStd::meldeFehler(const QString& text)
{
    if (!m_fehlerSammler)
        userDialogs().hpFehler(text);
    else if (m_fehlerSammler->isEmpty())
        *m_fehlerSammler = text;
}

bool TContestLogStd::NeuNummerierung(bool erzwingen, bool cmultianpassen)
{
    // A failed renumbering has left the log as it was; its message, or that
    // of a batch that failed around it, is the act's answer and is said
    // here, with the act's transaction ended.
    const bool gezaehlt = sitzung().MultiesInitialisiert();
    const TSitzungAntwort a = sitzung().nummeriereNeu(erzwingen, cmultianpassen);
    if (!a && !a.grund.isEmpty())
        meldeFehler(a.grund);
    // A rebuild counts the multipliers its judging meets: counted already,
    // the window takes them from the log again, by the count's one rule.
    // The points stand (they are the log's; the count does not score again).
    if (gezaehlt) {
        sitzung().zaehleMultisNeu(true);
        ZaehleAktMulties();
    }
    return a.erledigt;
}

} // namespace melvok
