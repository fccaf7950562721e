#pragma once
// The program's help: our own window over HTML pages written for this
// program and bundled with it. A help context names a page; links between
// pages stay in the window, web and mail addresses open only through the
// web service (Go2Internet), and nothing else is opened or started.

#include "ui/forms/hpform.h"

#include <QString>
#include <QUrl>

class QTextBrowser;

namespace melvok {

class ThpBitBtn;

// The page of a help context (the start page for an unknown one).
QUrl HilfeSeite(int kontext);

class THilfeFenster : public ThpForm {
public:
    THilfeFenster(QWidget* owner, int kontext);

    QTextBrowser* Browser = nullptr;
    ThpBitBtn* btnStartseite = nullptr;
    ThpBitBtn* btnendeXv4 = nullptr;

    // A link was followed: a page of the help, or an address for the web
    // service; any other target is refused.
    void LinkGeklickt(const QUrl& ziel);
};

// Shows the help at the page of a context, modally over owner.
void ZeigeHilfe(int kontext, QWidget* owner);

} // namespace melvok
