#pragma once
// The record browser's key commands and what becomes of a key: the one
// table from key and modifiers to a command number, the last command a key
// left, the dispatch from the browser to its active back end and on to the
// owner, the owner hooks with what they do when the owner assigned none,
// and the delete flow that Del starts. What a navigation key does in the
// data grid is decided in browtasten.h; this is the other half.
//
// TBrowBefehle works on an IBrowBefehlZiel, which the browser panel
// implements (tests use a fake).

#include "ui/forms/controls.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace melvok {

// --- Keys and commands -----------------------------------------------------------

// The modifier word of a key: Shift 1, Alt 2, Ctrl 4; combinations add up
// (Meta counts 8, so it never matches).
inline constexpr std::uint16_t brModShift = 1;
inline constexpr std::uint16_t brModAlt = 2;
inline constexpr std::uint16_t brModCtrl = 4;
std::uint16_t browModifier(Qt::KeyboardModifiers m);

// A key as the table knows it: the Qt key, where the keypad's plus and
// minus keep Qt::KeypadModifier to tell them from the main keyboard's.
inline constexpr int brKeyNumPlus = int(Qt::Key_Plus) | int(Qt::KeypadModifier);
inline constexpr int brKeyNumMinus = int(Qt::Key_Minus) | int(Qt::KeypadModifier);
int browTastenCode(int qtKey, Qt::KeyboardModifiers m);

// command := 0, then the number the table gives the key under exactly this
// modifier word (0 for Alt and for every combination).
void BrowKeyToCommand(std::uint16_t& command, std::uint16_t modifier, int key);

// The command a back end leaves for a key: the string grid the table's,
// the data grid and the painted list 3 for a plain Enter and 0 otherwise.
std::uint16_t BrowBackendLastComm(enumBrowTyp typ, std::uint16_t modifier, int key);

// --- Dispatch, hooks and deleting ----------------------------------------------

// What the browser panel provides to its commands.
class IBrowBefehlZiel {
public:
    virtual ~IBrowBefehlZiel() = default;
    // The browser as the sender of its events.
    virtual QObject* BrowSender() = 0;
    // A page engine exists (a browser without one handles no key).
    virtual bool HatPageEngine() const = 0;
    // The browser stands on a record (iAktueller).
    virtual bool iAktueller() const = 0;
    // The record reference ("hrowID") of the highlighted row, 0 for none.
    virtual int GetCurrentDatRef() const = 0;
    // The active back end's key handling; it sets the last command through
    // TBrowBefehle::SetLastCommand and answers whether the key was used.
    virtual bool BackendProcessPostCommand(Qt::KeyboardModifiers BS, int BK, bool Status) = 0;
    // Deletes the record with this reference from the browser's table; the
    // record after it becomes the table driver's work record. The table's
    // answer.
    virtual bool LoescheRef(int ref) = 0;
    // Positions the browser on the driver's work record (exact, forced
    // refresh), redraws the page and itself.
    virtual void ZeigeArbeitssatz() = 0;
};

// The owner's events; unassigned ones take the defaults below.
struct TBrowBefehlEvents {
    std::function<bool(QObject* Sender)> OnProcessPostCommand;
    std::function<bool(QObject* Sender)> OnInit_brDats;
    std::function<void(QObject* Sender)> OnEntf_brDats;
    std::function<void(QObject* Sender)> OnInit_F_Tasten;
    std::function<void(QObject* Sender)> OnWeitere_Befehle;
    std::function<bool(QObject* Sender)> OnBefore_Loesch;
    std::function<QString(QObject* Sender)> OnLoesch_Feld;
    // Does the whole deletion itself, question included.
    std::function<bool(QObject* Sender)> OnDatensatz_Loeschen;
    std::function<bool(QObject* Sender)> OnSuch_Eingabe;
    // The key string of a quick-search text (already upper-cased).
    std::function<QString(QObject* Sender, const QString& keyStr)> OnSuchFeld2KeyStr;
};

class TBrowBefehle {
public:
    explicit TBrowBefehle(IBrowBefehlZiel& ziel) : m_ziel(ziel) {}

    TBrowBefehlEvents events;

    std::uint16_t GetLastCommand() const { return brLastComm; }
    void SetLastCommand(std::uint16_t NeuBef) { brLastComm = NeuBef; }

    // After the browser's own key handling: passes the key on and sets
    // key := 0 when it was used.
    void KeyDown(int& key, Qt::KeyboardModifiers shift);
    // The active back end's handling; not handled without a page engine.
    bool iProcessPostCommand(Qt::KeyboardModifiers BS, int BK, bool Status);
    // The owner's answer for a key no back end used; False without an
    // owner handler or without a page engine.
    bool ProcessPostCommand();

    // Hooks and their defaults.
    void DoOnEscape() {}
    bool Init_brDats();
    void Entf_brDats();
    bool Init_F_Tasten();
    void Weitere_Befehle();
    bool Before_Loesch();
    QString Loesch_Feld();
    // Without an owner handler it deletes the row the browser highlights.
    bool Datensatz_Loeschen();
    bool Such_Eingabe();
    // The quick-search text upper-cased as key string, or the owner's.
    QString SuchFeld2KeyStr(const QString& suchtext);

    // Del in the grid: asks, deletes and repositions.
    void iLoeschen_Datensatz();
    // The question's answer: 6 (Yes) deletes.
    void iLoeschen_Nach_Frage(int ergebnis);

private:
    IBrowBefehlZiel& m_ziel;
    std::uint16_t brLastComm = 0;
};

} // namespace melvok
