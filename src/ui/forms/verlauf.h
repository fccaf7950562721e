#pragma once
// TVerlauf: a small control that paints a two-colour gradient over its
// whole area with ZeichneVerlauf (the title bands and the strip of the
// bottom button bar). Buffered keeps the painted band in a picture until
// its size or one of its settings changes.

#include "ui/forms/grafik.h"

#include <QImage>
#include <QWidget>

namespace melvok {

class TVerlauf : public QWidget {
public:
    explicit TVerlauf(QWidget* parent);

    TColor StartColor() const { return m_start; }
    TColor EndColor() const { return m_ende; }
    TGradStyle Style() const { return m_stil; }
    TGradDirection Direction() const { return m_richtung; }
    TStepWidth StepWidth() const { return m_schritt; }
    bool Buffered() const { return m_gepuffert; }

    void SetStartColor(TColor c);
    void SetEndColor(TColor c);
    void SetStyle(TGradStyle s);
    void SetDirection(TGradDirection d);
    void SetStepWidth(TStepWidth w);
    void SetBuffered(bool b);

    // How often the band was drawn afresh (the buffer's check).
    int Zeichnungen() const { return m_zeichnungen; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void zeichne(QPainter& p);
    void verwerfen();
    TColor m_start = clWhite;
    TColor m_ende = clBlack;
    TGradStyle m_stil = gsVertical;
    TGradDirection m_richtung = gdDownRight;
    TStepWidth m_schritt = 1;
    bool m_gepuffert = false;
    QImage m_puffer;
    int m_zeichnungen = 0;
};

} // namespace melvok
