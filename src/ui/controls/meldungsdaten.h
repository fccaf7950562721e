#pragma once
// The plain records a message controller fills for its window.

#include <QString>

namespace melvok {

struct TJaNeinFrageWinRec {
    QString caption_text, ueberschrift_text, frage_text;
    bool vorgabe = false;
};

struct THinweisWinRec {
    QString caption_text, ueberschrift_text, hinweis_text;
    bool weiter = false;
    bool check_visible = false;
    bool check_checked = false; // written back by the window
};

struct TFehlerWinRec {
    QString hinweis_text;
};

struct TFehlerInfoWinRec {
    QString hinweis_text, btnInfo_text, Infoziel_text;
};

struct TAchtungWinRec {
    QString ueberschrift_text, hinweis_text;
};

} // namespace melvok
