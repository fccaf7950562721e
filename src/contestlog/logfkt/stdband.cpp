/*
 * Shows a list in a small dialog that ends with mrOk on a double click or Enter and with mrCancel
 * on Escape. The caller fills listband, calls passeAn and then runs the dialog; the chosen row
 * stays in listband.
 */
#include "contestlog/logfkt/stdband.h"

#include "ui/forms/formbauer.h"

#include <QKeyEvent>
#include <QListWidget>

#include <algorithm>

namespace melvok {

Tstdband::Tstdband(QWidget* owner) : ThpForm(owner, false)
{
    setObjectName(QStringLiteral("stdband"));
    setWindowTitle(QStringLiteral("Band"));
    BorderStyle = bsDialog;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    listband = erzeugeKomponente<QListWidget>(this, nullptr, QStringLiteral("listband"), QRect(0, 0, 120, 200));
    QObject::connect(listband, &QListWidget::itemDoubleClicked, this, [this] { done(mrOk); });
    erzeugungsMuster(this, false, true);
}

void Tstdband::passeAn()
{
    // An empty list still gets the height of one row. Five rows of 16 pixels with a frame of 1
    // give 5 * 16 + 2 + 2 = 84 pixels.
    const int zeilen = std::max(1, listband->count());
    const int h = listband->sizeHintForRow(0) > 0 ? listband->sizeHintForRow(0) : 16;
    const int w = std::max(120, listband->sizeHintForColumn(0) + 24);
    listband->setGeometry(0, 0, w, h * zeilen + 2 * listband->frameWidth() + 2);
    setzeClientGroesse(this, listband->width(), listband->height());
}

void Tstdband::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        done(mrCancel);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        done(mrOk);
        return;
    }
    ThpForm::keyPressEvent(e);
}

} // namespace melvok
