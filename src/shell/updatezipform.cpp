/*
 * Builds the small window that accompanies the unpacking of an archive, laid out on a fixed design
 * area of 400 by 100. The constructor creates the file label, two progress bars and the status bar
 * as public members, and the code that unpacks writes its progress straight into them. The status
 * bar is a row of labels reached by an index that starts at 0.
 */
#include "shell/updatezipform.h"

#include "ui/forms/formbauer.h"
#include "ui/forms/winskal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace melvok {

TZipStatusBar::TZipStatusBar(QWidget* parent) : QWidget(parent)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(2, 1, 2, 1);
    l->setSpacing(2);
    for (int i = 0; i < PanelAnzahl; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setTextFormat(Qt::PlainText);
        l->addWidget(m_panels[i], 1);
    }
}

void TZipStatusBar::SetPanelText(int i, const QString& s)
{
    // With PanelAnzahl at 2 the valid indexes are 0 and 1; another one is ignored here and reads
    // as an empty text in PanelText.
    if (i >= 0 && i < PanelAnzahl)
        m_panels[i]->setText(s);
}

QString TZipStatusBar::PanelText(int i) const
{
    return i >= 0 && i < PanelAnzahl ? m_panels[i]->text() : QString();
}

TZipMsgform::TZipMsgform(QWidget* owner) : ThpForm(owner)
{
    setObjectName(QStringLiteral("ZipMsgform"));
    setWindowTitle(QStringLiteral("Zip Messages"));
    BorderStyle = bsSingle;
    // Unpacking cannot be stopped half way: no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));
    setzeClientGroesse(this, 400, 100);

    FileBeingZipped = erzeugeKomponente<QLabel>(this, nullptr, QStringLiteral("FileBeingZipped"),
                                                QRect(8, 8, 384, 16));
    // File names are shown literally; QLabel would otherwise guess the format and could take a
    // name for rich text.
    FileBeingZipped->setTextFormat(Qt::PlainText);
    ProgressBar1 = erzeugeKomponente<QProgressBar>(this, nullptr, QStringLiteral("ProgressBar1"),
                                                   QRect(8, 28, 384, 16));
    ProgressBar2 = erzeugeKomponente<QProgressBar>(this, nullptr, QStringLiteral("ProgressBar2"),
                                                   QRect(8, 50, 384, 16));
    for (QProgressBar* b : {ProgressBar1, ProgressBar2}) {
        b->setTextVisible(false);
        // The bars take percentages, not byte counts: QProgressBar ignores a value outside its
        // range.
        b->setRange(0, 100);
        b->setValue(0);
    }
    StatusBar1 = erzeugeKomponente<TZipStatusBar>(this, nullptr, QStringLiteral("StatusBar1"),
                                                  QRect(0, 78, 400, 22), alBottom);
    if (oWinskal)
        Scaled = oWinskal->Skal10(this, false);
}

} // namespace melvok
