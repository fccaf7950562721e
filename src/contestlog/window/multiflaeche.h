#pragma once
// The face of the multiplier area: one widget that draws the area's cells
// (background, text colour, font, alignment) from their data, as a plain
// label would draw each. A repaint of a few cells is one paint of this
// widget, and no control exists per cell.

#include <QFont>
#include <QHash>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace melvok {

class TMultiZellen;
struct TMultiZelle;

class TMultiFlaeche : public QWidget {
public:
    // Keeps the parent's size and stands above its other children. The
    // cells outlive the face; schrift is the cells' font (its point size
    // and style come from the cells).
    TMultiFlaeche(QWidget* parent, const TMultiZellen& zellen, const QFont& schrift);
    ~TMultiFlaeche() override;

    // Repaints the place of one cell after its text, colours or font changed.
    void zelleGeaendert(const TMultiZelle& zelle);
    // The font a cell is drawn in.
    QFont schrift(const TMultiZelle& zelle) const;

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
    bool zeichneText(QPainter& p, const QString& text, const QFont& schrift, const QRect& r, int ausrichtung,
                     const QBrush& farbe);

    const TMultiZellen& m_zellen;
    // By text, one entry for each font it was drawn in.
    QHash<QString, std::vector<Satz>> m_saetze;
};

} // namespace melvok
