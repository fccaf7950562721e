#pragma once
// Drives Qt's print dialog as the operator does, while it lives: the file
// typed into the output field, or chosen with "..." beside it, then Print;
// Qt's overwrite question answered Yes. A dialog still open after Print is
// cancelled, and so is any dialog after 20 seconds: every wait ends.

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace melvok::testsupport {

// What the dialog made of the file.
struct TDruckDialogLauf {
    bool eingetragen = false; // the file stood in the output field
    bool gedrueckt = false;   // Print was pressed
    bool bliebOffen = false;  // and the dialog stayed open
};

class TDruckDialogFahrer {
public:
    TDruckDialogFahrer(const QString& datei, bool mitWahl) : m_datei(datei), m_mitWahl(mitWahl)
    {
        m_uhr.start();
        m_schauer.setInterval(20);
        QObject::connect(&m_schauer, &QTimer::timeout, [this] { schritt(); });
        m_schauer.start();
    }
    TDruckDialogFahrer(const TDruckDialogFahrer&) = delete;
    TDruckDialogFahrer& operator=(const TDruckDialogFahrer&) = delete;

    TDruckDialogLauf lauf;

private:
    void schritt()
    {
        QWidget* oben = QApplication::activeModalWidget();
        if (m_uhr.elapsed() > 20000) {
            if (auto* d = qobject_cast<QDialog*>(oben))
                d->reject();
            return;
        }
        if (auto* frage = qobject_cast<QMessageBox*>(oben)) {
            if (QAbstractButton* ja = frage->button(QMessageBox::Yes))
                QTimer::singleShot(0, ja, [ja] { ja->click(); });
            return;
        }
        if (auto* wahl = qobject_cast<QFileDialog*>(oben)) {
            // The whole name typed into the chooser's name field.
            if (auto* name = wahl->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(m_datei);
            QTimer::singleShot(0, wahl, [wahl] { QMetaObject::invokeMethod(wahl, "accept"); });
            return;
        }
        auto* pd = qobject_cast<QPrintDialog*>(oben);
        if (!pd)
            return;
        auto* feld = pd->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* knopf = pd->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
        if (!feld || !feld->isEnabled() || !knopf)
            return;
        if (lauf.gedrueckt) {
            lauf.bliebOffen = true;
            pd->reject();
            return;
        }
        if (m_mitWahl && !m_gewaehlt) {
            m_gewaehlt = true;
            QTimer::singleShot(0, knopf, [knopf] { knopf->click(); });
            return;
        }
        if (!m_mitWahl && feld->text() != m_datei) {
            feld->setFocus();
            feld->clear();
            QTest::keyClicks(feld, m_datei);
            return;
        }
        if (feld->text() != m_datei)
            return;
        lauf.eingetragen = true;
        QPushButton* drucken = nullptr;
        for (auto* knoepfe : pd->findChildren<QDialogButtonBox*>())
            if (knoepfe->window() == pd)
                drucken = knoepfe->button(QDialogButtonBox::Ok);
        if (!drucken)
            return;
        lauf.gedrueckt = true;
        QTimer::singleShot(0, drucken, [drucken] { drucken->click(); });
    }

    QString m_datei;
    bool m_mitWahl;
    bool m_gewaehlt = false;
    QElapsedTimer m_uhr;
    QTimer m_schauer;
};

} // namespace melvok::testsupport
