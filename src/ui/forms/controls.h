#pragma once
// What the window passes need of the controls of the higher layers, as
// small interfaces: the push button ThpBitBtn, the flat line button
// TSAPBtn, the separator line TSAPLinie, the check-list box and the list
// control ThpBrow implement them. Also the plain panel the windows are
// built from.

#include "settings/setups.h"

#include <QFrame>
#include <QString>

namespace melvok {

// The program's push button (a QPushButton that also implements this).
class IhpBitBtn {
public:
    virtual ~IhpBitBtn() = default;
    virtual int Margin() const = 0;
    virtual void SetMargin(int m) = 0;
    virtual int hpautoWidth() const = 0;
    virtual void SethpautoWidth(int w) = 0;
};

// The flat line button: its drawing colour.
class ISAPBtn {
public:
    virtual ~ISAPBtn() = default;
    virtual TColor sapcolor() const = 0;
    virtual void setSapcolor(TColor c) = 0;
};

// The separator line (the passes set its height).
class ISAPLinie {
public:
    virtual ~ISAPLinie() = default;
};

// A list box with check boxes: its item height.
class ICheckListBox {
public:
    virtual ~ICheckListBox() = default;
    virtual int ItemHeight() const = 0;
    virtual void SetItemHeight(int h) = 0;
};

// The list control: its grid's columns and its data grid.
class IhpBrow {
public:
    virtual ~IhpBrow() = default;
    virtual int GridColCount() const = 0;
    virtual int GridColWidths(int index, bool fuerSpeichern, bool formskaliert) const = 0;
    virtual void GridSetColwidths(int index, int width, bool ausLaden, bool formskaliert) = 0;
    // The data grid; nullptr when no grid view exists.
    virtual QWidget* DBControl() const = 0;
};

// A plain panel: a frame with a caption, a colour and docked children.
class TPanel : public QFrame {
public:
    explicit TPanel(QWidget* parent);
    QString Caption;
    // Background filled with the window colour of its palette.
    bool ParentBackground = false;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace melvok
