// What the module object holds of the log window, and the factory it
// makes the window through.
#include "contestlog/window/contlogmodul.h"

namespace melvok {

// --- The module object's view -------------------------------------------------------

TContestLogStdModul::TContestLogStdModul(std::unique_ptr<TContestLogStd> fenster) : m_fenster(std::move(fenster)) {}

TContestLogStdModul::~TContestLogStdModul() = default;

// The module keeps ownership: the returned pointer is only borrowed and dangles once this object
// is destroyed.
ThpForm* TContestLogStdModul::form() { return m_fenster.get(); }

void TContestLogStdModul::setVonForm(QWidget* vonForm) { m_fenster->VonForm = vonForm; }

// The window's second argument is always nullptr here, and vonrechts has no effect on the result.
void TContestLogStdModul::preeingabe(std::uint8_t wie, bool vonrechts)
{
    (void)vonrechts;
    guarded(m_fenster.get(), [&] { m_fenster->preeingabe(wie, nullptr); });
}

// Called directly and not through guarded, so an exception thrown in the window travels on to the
// module's caller. The same holds for the other plain forwards here.
void TContestLogStdModul::browAendernClick(QWidget* brow) { m_fenster->browAendernClick(brow); }

void TContestLogStdModul::UpdateBrowLogbuch() { m_fenster->UpdateBrowLogbuch(); }

void TContestLogStdModul::LoeschenPrim(QWidget* browprim) { m_fenster->LoeschenPrim(browprim); }

void TContestLogStdModul::ImportEinQSOADIF(const QString& s, bool modebandcheck, bool datumzeitcheck,
                                           std::int32_t& fehler1, std::int32_t& fehler2, std::int32_t& fehler3,
                                           std::int32_t& fehler4)
{
    m_fenster->ImportEinQSOADIF(s, modebandcheck, datumzeitcheck, fehler1, fehler2, fehler3, fehler4);
}

bool TContestLogStdModul::aktiv() const { return m_fenster->aktiv; }

QString TContestLogStdModul::oeffnenFehler() const { return m_fenster->oeffnenFehler; }

bool TContestLogStdModul::SpeichereAuswertung()
{
    // The result comes back through the captured variable, so the caller gets false unless the
    // lambda reaches the assignment.
    bool ok = false;
    guarded(m_fenster.get(), [&] { ok = m_fenster->SpeichereAuswertung(); });
    return ok;
}

} // namespace melvok
