#pragma once
// What the module object holds of the log window.

#include "contestlog/window/contlogstd.h"

#include <memory>

namespace melvok {

// What the module object holds: the window behind IContestLogStd. It owns
// the window and frees it with itself.
class TContestLogStdModul : public IContestLogStd {
public:
    explicit TContestLogStdModul(std::unique_ptr<TContestLogStd> fenster);
    ~TContestLogStdModul() override;
    ThpForm* form() override;
    void setVonForm(QWidget* vonForm) override;
    void preeingabe(std::uint8_t wie, bool vonrechts) override;
    void browAendernClick(QWidget* brow) override;
    void UpdateBrowLogbuch() override;
    void LoeschenPrim(QWidget* browprim) override;
    void ImportEinQSOADIF(const QString& s, bool modebandcheck, bool datumzeitcheck, std::int32_t& fehler1,
                          std::int32_t& fehler2, std::int32_t& fehler3, std::int32_t& fehler4) override;
    bool aktiv() const override;
    bool SpeichereAuswertung() override;
    QString oeffnenFehler() const override;
    TContestLogStd* fenster() const { return m_fenster.get(); }

private:
    std::unique_ptr<TContestLogStd> m_fenster;
};

} // namespace melvok
