#pragma once
// A label whose caption carries the underlined letter of a key the window
// handles itself (such as "&QSL senden: nein" for Alt+Q): the letter shows
// underlined, the "&" does not, and no shortcut of its own is made.

#include <QLabel>

namespace melvok {

class TKuerzelLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace melvok
