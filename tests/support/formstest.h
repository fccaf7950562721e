#pragma once
// Support for tests that drive windows: a modal runner that shows the
// window, waits until it is active, drives it, and ends it with a failure
// after a time-out so no test hangs; and scripted answers for the message
// dialogs.

#include "ui/forms/hpform.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace melvok {

// While it lives, every modal window runs through it: drive(f) runs once
// the window is active; a window still open after timeoutMs ends with -1
// and a test failure.
class ModalTreiber {
public:
    explicit ModalTreiber(std::function<void(ThpForm&)> drive, int timeoutMs = 5000);
    ~ModalTreiber();
    ModalTreiber(const ModalTreiber&) = delete;
    ModalTreiber& operator=(const ModalTreiber&) = delete;
    int laeufe = 0;
    bool zeitUeberschritten = false;

private:
    std::function<void(ThpForm&)> m_drive;
    int m_timeout;
};

// Installed while it lives: records every dialog request and answers from
// the script (the default answer when the script is used up).
class SkriptAntworten : public TAntwortGeber {
public:
    explicit SkriptAntworten(std::deque<int> antworten = {}, int vorgabe = mrOk);
    ~SkriptAntworten() override;
    std::optional<int> Antwort(const TDialogAnfrage& anfrage) override;
    std::vector<TDialogAnfrage> anfragen;

private:
    std::deque<int> m_antworten;
    int m_vorgabe;
};

} // namespace melvok
