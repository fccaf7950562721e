#pragma once
// Popup menus whose items the program draws itself: a proxy style over
// Fusion, set on such a menu, sizes and paints each item through the layout
// object's menu routines (the general family, or the list control's family
// with its date arrows). The style belongs to the menu and goes with it.

#include <QPointer>
#include <QProxyStyle>

class QAction;
class QMenu;

namespace melvok {

class ThpForm;

class TMenueStil : public QProxyStyle {
public:
    // f: the window whose scaling applies; allg: the list control's
    // family; DatumZeichen: that family's date arrows.
    TMenueStil(ThpForm* f, bool allg, bool DatumZeichen);

    QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& size,
                           const QWidget* w) const override;
    void drawControl(ControlElement el, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;
    int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override;

private:
    QPointer<ThpForm> m_form;
    bool m_allg;
    bool m_datum;
};

// Makes m a menu drawn by the program (its submenus too, when they exist).
void setzeMenueZeichnung(QMenu* m, ThpForm* f, bool allg = false, bool DatumZeichen = false);

// The item's raw caption as the menu routines read it: "-" for a separator.
QString menueCaption(const QAction* a);

} // namespace melvok
