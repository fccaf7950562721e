#pragma once
// The face of the multiplier area: one widget that paints the cells of the
// area, each as its label would paint itself (background, text colour,
// font, alignment). The cells stay labels that hold text, colours, font and
// place, but hidden: a repaint of a few cells is then one paint of this
// widget instead of one per label, each tested against the other 999 for
// overlap by the toolkit.

#include <QWidget>

#include <vector>

class QLabel;

namespace melvok {

class TMultiFlaeche : public QWidget {
public:
    // The cells are children of the same parent; the face keeps the
    // parent's size and stands above them.
    TMultiFlaeche(QWidget* parent, std::vector<QLabel*> zellen);

    // Repaints the place of one cell after its text, colours or font changed.
    void zelleGeaendert(const QLabel* zelle);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<QLabel*> m_zellen;
};

} // namespace melvok
