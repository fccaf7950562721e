#pragma once
// The places of the entry controls as the entry form's layout left them (x
// and width), noted at the first widening of the entry row. Every widening
// starts from them, so a window that grows and shrinks again never drifts.

#include <QPointer>
#include <QWidget>

#include <vector>

namespace melvok {

class TEingabeEntwurf {
public:
    struct Platz {
        QPointer<QWidget> w;
        int x = 0;
        int breite = 0;
    };
    // Notes the places of the controls on panel, and inside its scroll
    // areas, panels and group boxes; only the first call notes.
    void notiere(QWidget* panel);
    const std::vector<Platz>& plaetze() const { return m_plaetze; }

private:
    void notiereIn(QWidget* c);
    std::vector<Platz> m_plaetze;
    bool m_notiert = false;
};

} // namespace melvok
