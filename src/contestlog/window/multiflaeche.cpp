#include "contestlog/window/multiflaeche.h"

#include "contestlog/sitzung/multizellen.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/grafik.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace melvok {

TMultiFlaeche::TMultiFlaeche(QWidget* parent, const TMultiZellen& zellen, const QFont& schrift)
    : QWidget(parent), m_zellen(zellen)
{
    setObjectName(QStringLiteral("MultiFlaeche"));
    setzeEigeneSchrift(this, schrift);
    setGeometry(parent->rect());
    parent->installEventFilter(this);
    raise();
}

TMultiFlaeche::~TMultiFlaeche() = default;

void TMultiFlaeche::zelleGeaendert(const TMultiZelle& zelle) { update(zelle.platz); }

QFont TMultiFlaeche::schrift(const TMultiZelle& zelle) const
{
    QFont f = font();
    f.setPointSize(std::max(1, m_zellen.punkte));
    f.setBold(zelle.fett);
    f.setUnderline(zelle.unterstrichen);
    return f;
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
    const bool an = isEnabled();
    // The colour group of the window the cells stand in.
    const QPalette::ColorGroup gruppe = an ? palette().currentColorGroup() : QPalette::Disabled;
    // The cells of one font follow each other: the font is made anew only
    // where it changes.
    QFont schriftJetzt;
    bool schriftDa = false;
    bool fettJetzt = false;
    bool unterstrichenJetzt = false;
    for (const TMultiZelle& z : m_zellen) {
        const QRect& g = z.platz;
        if (!bereich.intersects(g))
            continue;
        if (!schriftDa || z.fett != fettJetzt || z.unterstrichen != unterstrichenJetzt) {
            schriftJetzt = schrift(z);
            fettJetzt = z.fett;
            unterstrichenJetzt = z.unterstrichen;
            schriftDa = true;
        }
        const QColor hinter = TColorToQColor(z.hintergrund);
        const QColor text = TColorToQColor(an ? z.schriftfarbe : z.schriftfarbeGesperrt);
        p.setClipRect(g);
        if (z.gefuellt)
            p.fillRect(g, hinter);
        // As a label of plain text aligns it: left, centred in height, by
        // the direction of its text.
        const bool rtl = z.text.isRightToLeft();
        const int ausrichtung =
            int(QStyle::visualAlignment(rtl ? Qt::RightToLeft : Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter))
            | (rtl ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
        p.setFont(schriftJetzt);
        if (an && zeichneText(p, z.text, schriftJetzt, g, ausrichtung, QBrush(text)))
            continue;
        // The style's way, with the cell's colours in the window's palette.
        QPalette pal = palette();
        pal.setColor(QPalette::Window, hinter);
        for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            pal.setColor(QPalette::Active, r, TColorToQColor(z.schriftfarbe));
            pal.setColor(QPalette::Inactive, r, TColorToQColor(z.schriftfarbe));
            pal.setColor(QPalette::Disabled, r, TColorToQColor(z.schriftfarbeGesperrt));
        }
        pal.setCurrentColorGroup(gruppe);
        style()->drawItemText(&p, g, ausrichtung, pal, an, z.text, QPalette::WindowText);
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

bool TMultiFlaeche::zeichneText(QPainter& p, const QString& text, const QFont& schrift, const QRect& r,
                                int ausrichtung, const QBrush& farbe)
{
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
