#pragma once
// TZipMsgform: the small window that shows an update archive being
// unpacked: the file being written, its progress and the total progress,
// and a status bar of two panels (total size or tick count, file count).
// Shown without blocking while the update service unpacks.

#include "ui/forms/hpform.h"

#include <QString>

class QLabel;
class QProgressBar;

namespace melvok {

// The status bar: panels side by side, each a label.
class TZipStatusBar : public QWidget {
public:
    explicit TZipStatusBar(QWidget* parent);
    static constexpr int PanelAnzahl = 2;
    void SetPanelText(int i, const QString& s);
    QString PanelText(int i) const;

private:
    QLabel* m_panels[PanelAnzahl] = {};
};

class TZipMsgform : public ThpForm {
public:
    explicit TZipMsgform(QWidget* owner = nullptr);

    QLabel* FileBeingZipped = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
    TZipStatusBar* StatusBar1 = nullptr;
};

} // namespace melvok
