#pragma once
// The face of the multiplier area: one widget that paints the cells of the
// area, each as its label would paint itself (background, text colour,
// font, alignment). The cells stay labels that hold text, colours, font and
// place, but hidden: a repaint of a few cells is then one paint of this
// widget instead of one per label, each tested against the other 999 for
// overlap by the toolkit.

#include <QFont>
#include <QHash>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPainter;
class QTextLayout;

namespace melvok {

class TMultiFlaeche : public QWidget {
public:
    // The cells are children of the same parent; the face keeps the
    // parent's size and stands above them.
    TMultiFlaeche(QWidget* parent, std::vector<QLabel*> zellen);
    ~TMultiFlaeche() override;

    // Repaints the place of one cell after its text, colours or font changed.
    void zelleGeaendert(const QLabel* zelle);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // A text laid out once for its font: the typed calls move the same few
    // values from cell to cell, and laying out a text costs more than
    // drawing it.
    struct Satz {
        QFont schrift;
        // The device's resolution the font was taken for.
        int dpi = 0;
        std::shared_ptr<QTextLayout> layout;
        qreal breite = 0;
        qreal hoehe = 0;
    };
    const Satz& satz(const QString& text, const QFont& schrift);
    // Draws a cell's text as the style draws a label's text in its
    // rectangle; false where that is not a plain single line (the style
    // draws it then).
    bool zeichneText(QPainter& p, const QLabel* l, const QRect& r, int ausrichtung, const QBrush& farbe);

    std::vector<QLabel*> m_zellen;
    // By text, one entry for each font it was drawn in.
    QHash<QString, std::vector<Satz>> m_saetze;
};

} // namespace melvok
