#pragma once
// ThpSeitenschalterPanel, the page-switch bar: picture buttons in three
// flow panels (left, middle and right group, tags 1, 2 and 3). With room
// the groups stand on one row, the right one flush right; in a narrow
// window they share the width, and the less important buttons of the right
// group move into a drop-down menu behind a "mehr" button. The bar keeps
// its own height, its parent's and the separator lines in step with the
// rows.

#include "ui/controls/hppaintpanels.h"

#include <QPointer>

class QMenu;

namespace melvok {

class ThpBitBtn;
class ThpForm;

class ThpSeitenschalterPanel : public ThpPaintPanel, public ISeitenschalterPanel {
public:
    explicit ThpSeitenschalterPanel(QWidget* owner);

    // Binds the resize to Update and stores the five values; no border or
    // bevels, the parent's colour, docked at the top.
    void Init(ThpForm* ownerform, int ShowWeitereStufe, bool parentanpassen, QWidget* bevel1, QWidget* bevel2);
    // Lays the groups out (a call during a layout is ignored).
    void Update() override;
    // Each flow panel's automatic height; the largest (0 without any).
    int getAutoheight() override;
    // Creates the overflow button once, after the model button, in fp.
    void ErstelleBtnWeitere(ThpBitBtn* model, ThpPaintFlowPanel* fp);

    QPointer<ThpPaintFlowPanel> fpuntenlinks;
    QPointer<ThpPaintFlowPanel> fpuntenmitte;
    QPointer<ThpPaintFlowPanel> fpuntenrechts;
    bool inflowpanelresize = false;
    QPointer<ThpBitBtn> btnWeitere;
    QPointer<QMenu> menueweitere;
    bool parentanpassen = false;
    QPointer<QWidget> bevel1;
    QPointer<QWidget> bevel2;
    // 0 no overflow menu; 1 unimportant buttons always go into the menu;
    // N > 1 the right group may use N - 1 rows before buttons move there.
    int ShowWeitereStufe = 0;
    QPointer<ThpForm> ownerform;

private:
    int W(int v) const;
    int H(int v) const;
    // The menu emptied (created on first need, owned by eigner).
    void leereMenue(QObject* eigner);
    // Adds the button as a menu item: its caption without "&" and "|", its
    // click handler.
    void inMenue(ThpBitBtn* b);
    // The picture buttons of the right group that count (visible or
    // in the menu), the overflow button left out.
    std::vector<ThpBitBtn*> rechteButtons() const;
    void zeigeBtnWeitere();
    void RegelA();
    void RegelB();
    void HoehenRegel();
    std::vector<ThpPaintFlowPanel*> flowPanels() const;
};

} // namespace melvok
