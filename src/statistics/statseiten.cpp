/*
 * Implements a small page control with a tab bar on top and a stack of child pages, of which the
 * active one is visible. A page registers itself with its control while it is constructed, and the
 * control adds a tab for it, so the page vector and the tab bar run in parallel by index. A change
 * of the current tab comes back through the bar's signal, which switches the pages and raises
 * OnChange unless the program made the change. The bevel and the picture are independent widgets
 * that paint themselves.
 */
#include "statistics/statseiten.h"

#include "ui/forms/formbauer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

#include <algorithm>

namespace melvok::statpanel {

// --- TTabSheet ---------------------------------------------------------------------------

TTabSheet::TTabSheet(TPageControl* pc) : QWidget(pc), m_pc(pc) { pc->neueSeite(this); }

QString TTabSheet::Caption() const
{
    const int i = PageIndex();
    return i >= 0 ? m_pc->Leiste()->tabText(i) : QString();
}

void TTabSheet::SetCaption(const QString& c)
{
    const int i = PageIndex();
    if (i >= 0)
        m_pc->Leiste()->setTabText(i, c);
}

int TTabSheet::PageIndex() const
{
    // The position is searched afresh instead of stored. The -1 for a page not found makes Caption
    // return an empty text and SetCaption do nothing.
    for (int i = 0; i < m_pc->PageCount(); ++i)
        if (m_pc->Pages(i) == this)
            return i;
    return -1;
}

// --- TReiterLeiste -----------------------------------------------------------------------

TReiterLeiste::TReiterLeiste(QWidget* parent) : QTabBar(parent)
{
    setExpanding(false); // each tab as wide as its caption
    setDrawBase(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setFocusPolicy(Qt::TabFocus);
}

void TReiterLeiste::SetHoehe(int h)
{
    h = std::max(h, 1);
    if (h == m_hoehe)
        return;
    m_hoehe = h;
    // The tab sizes are cached: a caption set to itself renews them.
    if (count() > 0)
        setTabText(0, tabText(0));
    updateGeometry();
    update();
}

QSize TReiterLeiste::tabSizeHint(int index) const
{
    const QFontMetrics fm(font());
    // One average character of margin on each side, but at least 4 pixels: a caption 30 wide with
    // an average of 6 makes a tab 42 wide.
    const int rand = std::max(fm.averageCharWidth(), 4);
    return {fm.horizontalAdvance(tabText(index)) + 2 * rand, m_hoehe};
}

QSize TReiterLeiste::minimumTabSizeHint(int index) const { return tabSizeHint(index); }

void TReiterLeiste::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setFont(font());
    const QPalette pal = palette();
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        if (!r.intersects(e->rect()))
            continue;
        // The active tab gets a darker fill and a sunken frame. The separator is left out on both
        // sides of it and after the last tab.
        if (i == currentIndex()) {
            p.fillRect(r, pal.color(QPalette::Window).darker(108));
            qDrawShadePanel(&p, r, pal, true, 1);
        } else if (i + 1 < count() && i + 1 != currentIndex()) {
            // A short separator between two flat tabs.
            p.setPen(pal.color(QPalette::Mid));
            p.drawLine(r.right(), r.top() + 3, r.right(), r.bottom() - 3);
        }
        p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, tabText(i));
        if (i == currentIndex() && hasFocus()) {
            QStyleOptionFocusRect fo;
            fo.initFrom(this);
            fo.rect = r.adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &p, this);
        }
    }
}

// --- TPageControl ------------------------------------------------------------------------

TPageControl::TPageControl(QWidget* parent) : QWidget(parent), m_leiste(new TReiterLeiste(this))
{
    // The slot also runs for changes made by the program, since the pages must switch then too;
    // only OnChange depends on m_programm.
    QObject::connect(m_leiste, &QTabBar::currentChanged, this, [this](int) {
        seitenZeigen();
        if (!m_programm && OnChange)
            OnChange(this);
    });
    platziere();
}

TTabSheet* TPageControl::Pages(int i) const
{
    return i >= 0 && i < PageCount() ? m_seiten[std::size_t(i)] : nullptr;
}

TTabSheet* TPageControl::ActivePage() const { return Pages(m_leiste->currentIndex()); }

void TPageControl::SetActivePage(TTabSheet* s)
{
    const auto it = std::find(m_seiten.begin(), m_seiten.end(), s);
    if (it == m_seiten.end())
        return;
    // setCurrentIndex emits currentChanged before it returns, so the flag can be cleared right
    // after it.
    m_programm = true;
    m_leiste->setCurrentIndex(int(it - m_seiten.begin()));
    m_programm = false;
}

int TPageControl::TabHeight() const { return m_leiste->Hoehe(); }

void TPageControl::SetTabHeight(int h)
{
    m_leiste->SetHoehe(h);
    platziere();
}

void TPageControl::neueSeite(TTabSheet* s)
{
    // The page enters the vector before its tab exists: adding the first tab makes it current and
    // emits currentChanged, and the slot then already finds the page at index 0.
    m_seiten.push_back(s);
    m_programm = true;
    m_leiste->addTab(QString());
    m_programm = false;
    seitenZeigen();
    platziere();
}

void TPageControl::seitenZeigen()
{
    TTabSheet* aktiv = ActivePage();
    // Without a current tab aktiv is null and all pages are hidden.
    for (TTabSheet* s : m_seiten)
        s->setVisible(s == aktiv);
}

void TPageControl::platziere()
{
    // The pages get what the tab row leaves over, and never a negative height: a control 25 high
    // with tabs of 20 leaves 5, one of 15 leaves 0.
    const int h = TabHeight();
    m_leiste->setGeometry(0, 0, width(), h);
    for (TTabSheet* s : m_seiten)
        s->setGeometry(0, h, width(), std::max(height() - h, 0));
}

void TPageControl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    platziere();
}

// --- TBevel ------------------------------------------------------------------------------

TBevel::TBevel(QWidget* parent, TBevelShape shape) : QWidget(parent), m_shape(shape)
{
    // Mouse events pass through the line to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent* e)
{
    (void)e;
    QPainter p(this);
    const QColor schatten = TColorToQColor(clBtnShadow);
    const QColor licht = TColorToQColor(clBtnHighlight);
    if (m_shape == bsBottomLine) {
        // The shadow line with the highlight directly below it gives the sunken look and takes up
        // the last two pixel rows.
        const int y = height() - 2;
        p.fillRect(QRect(0, y, width(), 1), schatten);
        p.fillRect(QRect(0, y + 1, width(), 1), licht);
    } else {
        p.fillRect(QRect(0, 0, 1, height()), schatten);
        p.fillRect(QRect(1, 0, 1, height()), licht);
    }
}

// --- ThpMouseImage -----------------------------------------------------------------------

ThpMouseImage::ThpMouseImage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void ThpMouseImage::SetPicture(const QPixmap& p)
{
    m_bild = p;
    update();
}

void ThpMouseImage::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // WA_OpaquePaintEvent promises Qt that the whole area is painted, so the background has to be
    // filled here; without it, old pixels would stay beside a small picture.
    p.fillRect(e->rect(), palette().color(QPalette::Window));
    if (!m_bild.isNull())
        p.drawPixmap(0, 0, m_bild);
}

void ThpMouseImage::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    if (istEnabled(this) && OnMouseEnter)
        OnMouseEnter(this);
}

void ThpMouseImage::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (istEnabled(this) && OnMouseLeave)
        OnMouseLeave(this);
}

} // namespace melvok::statpanel
