// The gradient control.
#include "ui/forms/verlauf.h"

#include <QPainter>

#include <algorithm>

namespace melvok {

// Paints a two-colour gradient over the widget, either directly at every paint event or from a
// stored picture. A changed setting drops the picture through verwerfen and asks for a repaint;
// the next paintEvent then rebuilds it through zeichne.
TVerlauf::TVerlauf(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TVerlauf::verwerfen()
{
    m_puffer = QImage();
    update();
}

void TVerlauf::SetStartColor(TColor c)
{
    if (c != m_start) {
        m_start = c;
        verwerfen();
    }
}

void TVerlauf::SetEndColor(TColor c)
{
    if (c != m_ende) {
        m_ende = c;
        verwerfen();
    }
}

void TVerlauf::SetStyle(TGradStyle s)
{
    if (s != m_stil) {
        m_stil = s;
        verwerfen();
    }
}

void TVerlauf::SetDirection(TGradDirection d)
{
    if (d != m_richtung) {
        m_richtung = d;
        verwerfen();
    }
}

void TVerlauf::SetStepWidth(TStepWidth w)
{
    // Clamped before the comparison, so 25 counts as 10 and causes no repaint when 10 is already
    // set.
    w = std::clamp(w, 1, 10);
    if (w != m_schritt) {
        m_schritt = w;
        verwerfen();
    }
}

void TVerlauf::SetBuffered(bool b)
{
    m_gepuffert = b;
    verwerfen();
}

void TVerlauf::zeichne(QPainter& p)
{
    ++m_zeichnungen;
    TGrafikCanvas canvas(p);
    const ToGrafik ersatz;
    // Without the global object a default-built one does the drawing.
    const ToGrafik& g = oGrafik ? *oGrafik : ersatz;
    g.ZeichneVerlauf(canvas, m_start, m_ende, 0, 0, width() - 1, height() - 1, m_stil, m_richtung, m_schritt);
}

void TVerlauf::paintEvent(QPaintEvent* e)
{
    (void)e;
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    if (!m_gepuffert) {
        zeichne(p);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // A new size or resolution paints afresh.
    if (m_puffer.isNull() || m_puffer.devicePixelRatio() != dpr || m_puffer.size() != size() * dpr) {
        // The picture is held in device pixels: 200 x 20 at ratio 1.5 becomes 300 x 30. With the
        // ratio set on it, zeichne still draws in widget coordinates.
        m_puffer = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        m_puffer.setDevicePixelRatio(dpr);
        m_puffer.fill(Qt::transparent);
        QPainter bp(&m_puffer);
        zeichne(bp);
    }
    p.drawImage(0, 0, m_puffer);
}

} // namespace melvok
