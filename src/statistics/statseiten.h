#pragma once
// The plain controls the statistics panel is built from beside the
// program's own: a page control whose tabs look like flat buttons, its tab
// sheets, a bevel drawn as one line, and the picture that reports the
// mouse entering and leaving it. They live in the panel's own namespace so
// that they never clash with general controls of the same kind.

#include "ui/controls/hppanel.h"

#include <QPixmap>
#include <QString>
#include <QTabBar>
#include <QWidget>

#include <vector>

namespace melvok::statpanel {

class TPageControl;

// One page of a page control; making it adds its tab at the end.
class TTabSheet : public QWidget {
public:
    explicit TTabSheet(TPageControl* pc);
    QString Caption() const;
    void SetCaption(const QString& c);
    TPageControl* PageControl() const { return m_pc; }
    int PageIndex() const;

private:
    TPageControl* m_pc;
};

// The row of tabs: each tab as wide as its caption, drawn as a flat
// button (the active one pressed), all of one height.
class TReiterLeiste : public QTabBar {
public:
    explicit TReiterLeiste(QWidget* parent);
    int Hoehe() const { return m_hoehe; }
    void SetHoehe(int h);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* e) override;

private:
    int m_hoehe = 20;
};

enum TTabStyle : std::uint8_t { tsTabs, tsButtons, tsFlatButtons };

class TPageControl : public QWidget {
public:
    explicit TPageControl(QWidget* parent);

    int PageCount() const { return int(m_seiten.size()); }
    TTabSheet* Pages(int i) const;
    TTabSheet* ActivePage() const;
    // Activates a page of this control without OnChange, as a page set by
    // the program; an unknown page leaves the active one.
    void SetActivePage(TTabSheet* s);
    int TabHeight() const;
    void SetTabHeight(int h);
    TTabStyle Style = tsFlatButtons;
    TReiterLeiste* Leiste() const { return m_leiste; }

    // Raised when the operator picks another tab (mouse or keys).
    TNotifyEvent OnChange;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class TTabSheet;
    void neueSeite(TTabSheet* s);
    void seitenZeigen();
    void platziere();

    TReiterLeiste* m_leiste;
    std::vector<TTabSheet*> m_seiten;
    bool m_programm = false;
};

enum TBevelShape : std::uint8_t { bsBottomLine, bsLeftLine };

// A bevel drawn as one sunken line along its bottom or left edge.
class TBevel : public QWidget {
public:
    TBevel(QWidget* parent, TBevelShape shape);
    TBevelShape Shape() const { return m_shape; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TBevelShape m_shape;
};

// A picture at its own size in the top left corner (not stretched), on the
// background colour (not transparent); it reports the mouse entering and
// leaving it while it is enabled.
class ThpMouseImage : public QWidget {
public:
    explicit ThpMouseImage(QWidget* parent);
    const QPixmap& Picture() const { return m_bild; }
    void SetPicture(const QPixmap& p);
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QPixmap m_bild;
};

} // namespace melvok::statpanel
