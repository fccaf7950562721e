#pragma once
// The main window's two update commands: "Präfixdatei aktualisieren" and
// "Calldatei aktualisieren". Each tells the operator what happens, reads
// the update information twice, closes the tables the update rewrites,
// loads and imports the new data, writes the dates back into the settings
// and reports the outcome; the button's caption shows the progress.
//
// The main window reaches them through TUpdateFenster: its button
// handlers btnprefixupdateClick and btncallupdateClick call the functions
// below with the window.

#include <QString>

class QObject;

namespace melvok {

enum class TUpdateKnopf { Prefix, Call };

// What a command needs of the main window.
class TUpdateFenster {
public:
    virtual ~TUpdateFenster() = default;
    // The caption of the command's button.
    virtual void SetzeKnopfCaption(TUpdateKnopf knopf, const QString& caption) = 0;
    // The window's InAbgleich flag: while it is set the window refuses to
    // close and forwards a close or Esc as a cancel request.
    virtual void SetzeInAbgleich(bool b) = 0;
    // True once the operator asked the running update to stop; the run
    // stops before its next download.
    virtual bool AbbruchAngefordert() const = 0;
    // Owner of the update controller.
    virtual QObject* UpdateOwner() const { return nullptr; }
};

// The buttons' own captions.
QString updateKnopfCaption(TUpdateKnopf knopf);

// btnprefixupdateClick and btncallupdateClick. True when new data were
// loaded and the settings stored.
bool btnprefixupdateClick(TUpdateFenster& fenster);
bool btncallupdateClick(TUpdateFenster& fenster);

} // namespace melvok
