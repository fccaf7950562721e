#include "contestlog/window/multiflaeche.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <utility>

namespace melvok {

TMultiFlaeche::TMultiFlaeche(QWidget* parent, std::vector<QLabel*> zellen)
    : QWidget(parent), m_zellen(std::move(zellen))
{
    setObjectName(QStringLiteral("MultiFlaeche"));
    setGeometry(parent->rect());
    parent->installEventFilter(this);
    raise();
}

TMultiFlaeche::~TMultiFlaeche() = default;

void TMultiFlaeche::zelleGeaendert(const QLabel* zelle)
{
    if (zelle)
        update(zelle->geometry());
}

bool TMultiFlaeche::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void TMultiFlaeche::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRegion& bereich = e->region();
    // The colour group of the window the cells stand in (a hidden label
    // would answer the active one).
    const QPalette::ColorGroup gruppe = palette().currentColorGroup();
    for (const QLabel* l : m_zellen) {
        const QRect g = l->geometry();
        if (!bereich.intersects(g))
            continue;
        QPalette pal = l->palette();
        pal.setCurrentColorGroup(l->isEnabled() ? gruppe : QPalette::Disabled);
        p.setClipRect(g);
        if (l->autoFillBackground())
            p.fillRect(g, pal.brush(l->backgroundRole()));
        QRect text = l->contentsRect().translated(g.topLeft());
        const int rand = l->margin();
        text.adjust(rand, rand, -rand, -rand);
        // As a label of plain text aligns it: by the direction of its text.
        const bool rtl = l->text().isRightToLeft();
        const int ausrichtung = int(QStyle::visualAlignment(rtl ? Qt::RightToLeft : Qt::LeftToRight, l->alignment()))
                                | (rtl ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
        p.setFont(l->font());
        if (!l->isEnabled() || !zeichneText(p, l, text, ausrichtung, pal.brush(l->foregroundRole())))
            l->style()->drawItemText(&p, text, ausrichtung, pal, l->isEnabled(), l->text(), l->foregroundRole());
    }
}

const TMultiFlaeche::Satz& TMultiFlaeche::satz(const QString& text, const QFont& schrift)
{
    std::vector<Satz>& je = m_saetze[text];
    const int dpi = logicalDpiY();
    for (const Satz& s : je)
        if (s.dpi == dpi && s.schrift == schrift)
            return s;
    // The values of one log are few; a table that grew past any log's
    // size is started again.
    if (m_saetze.size() > 5000) {
        m_saetze.clear();
        return satz(text, schrift);
    }
    Satz s;
    s.schrift = schrift;
    s.dpi = dpi;
    // The font as the painter holds it for this device.
    s.layout = std::make_shared<QTextLayout>(text, schrift, this);
    s.layout->setCacheEnabled(true);
    s.layout->beginLayout();
    QTextLine zeile = s.layout->createLine();
    // No wrapping: one line as wide as its text, at the top.
    zeile.setLineWidth(0x01000000);
    zeile.setPosition(QPointF(0, 0));
    s.layout->endLayout();
    s.hoehe = zeile.ascent() + zeile.descent();
    s.breite = zeile.naturalTextWidth();
    je.push_back(std::move(s));
    return je.back();
}

bool TMultiFlaeche::zeichneText(QPainter& p, const QLabel* l, const QRect& r, int ausrichtung, const QBrush& farbe)
{
    const QString& text = l->text();
    const QFont& schrift = l->font();
    // Lines drawn with the text, line breaks, tabs, mnemonics and length
    // variants take the general way, as does any alignment but left.
    if (text.isEmpty() || schrift.underline() || schrift.strikeOut() || schrift.overline()
        || !(ausrichtung & Qt::AlignLeft) || (ausrichtung & Qt::TextForceRightToLeft))
        return false;
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'&' || c == QChar(ushort(0x9c)))
            return false;
    const Satz& s = satz(text, schrift);
    qreal yoff = 0;
    if (ausrichtung & Qt::AlignBottom)
        yoff = r.height() - s.hoehe;
    else if (ausrichtung & Qt::AlignVCenter)
        yoff = (r.height() - s.hoehe) / 2;
    const QRectF rf(r);
    const bool clip = !rf.contains(QRectF(rf.x(), rf.y() + yoff, s.breite, s.hoehe));
    const QPen alt = p.pen();
    p.setPen(QPen(farbe, alt.widthF()));
    if (clip) {
        p.save();
        p.setClipRect(rf, Qt::IntersectClip);
    }
    s.layout->lineAt(0).draw(&p, QPointF(rf.x(), rf.y() + yoff));
    if (clip)
        p.restore();
    p.setPen(alt);
    return true;
}

} // namespace melvok
