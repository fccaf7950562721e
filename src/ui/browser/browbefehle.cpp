// Key commands, dispatch, hooks and the delete flow of the record browser.
#include "ui/browser/browbefehle.h"

#include "core/text/hpstrings.h"
#include "ui/browser/browtasten.h"
#include "ui/controls/meldungen.h"


namespace melvok {

namespace {

// One row of befehlTabelle. The modifier word must be equal, not merely contained: a row for Ctrl
// (4) does not answer Ctrl+Shift (5).
struct TBefehlZeile {
    std::uint16_t modifier;
    int key;
    std::uint16_t command;
};

// Every key that gives a command, under the modifier word it needs. Keys
// not listed give 0: C, J, X, Y, the digits, F1 and F11 upwards, Home,
// End, Left, Right, Space; under Shift all but F1 and F4; under Ctrl the
// navigation keys among others.
constexpr TBefehlZeile befehlTabelle[] = {
    // Without a modifier.
    {0, Qt::Key_Return, 3}, {0, Qt::Key_Enter, 3}, {0, Qt::Key_Escape, 4},
    {0, Qt::Key_Up, 12}, {0, Qt::Key_Down, 13}, {0, Qt::Key_PageUp, 14}, {0, Qt::Key_PageDown, 15},
    {0, Qt::Key_F2, 150}, {0, Qt::Key_F3, 151}, {0, Qt::Key_F4, 152}, {0, Qt::Key_F5, 153},
    {0, Qt::Key_F6, 154}, {0, Qt::Key_F7, 155}, {0, Qt::Key_F8, 156}, {0, Qt::Key_F9, 157},
    {0, Qt::Key_F10, 158},
    {0, Qt::Key_Tab, 179}, {0, Qt::Key_Insert, 187}, {0, Qt::Key_Delete, 188},
    {0, brKeyNumPlus, 197}, {0, brKeyNumMinus, 198},
    {0, Qt::Key_A, 1001}, {0, Qt::Key_B, 1002}, {0, Qt::Key_D, 1003}, {0, Qt::Key_E, 1004},
    {0, Qt::Key_F, 1005}, {0, Qt::Key_G, 1006}, {0, Qt::Key_H, 1007}, {0, Qt::Key_I, 1008},
    {0, Qt::Key_K, 1010}, {0, Qt::Key_L, 1011}, {0, Qt::Key_M, 1012}, {0, Qt::Key_N, 1013},
    {0, Qt::Key_O, 1014}, {0, Qt::Key_P, 1015}, {0, Qt::Key_Q, 1016}, {0, Qt::Key_R, 1017},
    {0, Qt::Key_S, 1018}, {0, Qt::Key_T, 1019}, {0, Qt::Key_U, 1020}, {0, Qt::Key_V, 1021},
    {0, Qt::Key_W, 1022}, {0, Qt::Key_Z, 1025},
    // Shift.
    {brModShift, Qt::Key_F1, 141}, {brModShift, Qt::Key_F4, 140},
    // Ctrl.
    {brModCtrl, Qt::Key_A, 183}, {brModCtrl, Qt::Key_B, 182}, {brModCtrl, Qt::Key_D, 184},
    {brModCtrl, Qt::Key_E, 149}, {brModCtrl, Qt::Key_F, 189}, {brModCtrl, Qt::Key_G, 145},
    {brModCtrl, Qt::Key_H, 143}, {brModCtrl, Qt::Key_I, 180}, {brModCtrl, Qt::Key_K, 193},
    {brModCtrl, Qt::Key_L, 181}, {brModCtrl, Qt::Key_M, 191}, {brModCtrl, Qt::Key_N, 146},
    {brModCtrl, Qt::Key_O, 147}, {brModCtrl, Qt::Key_P, 194}, {brModCtrl, Qt::Key_Q, 199},
    {brModCtrl, Qt::Key_R, 190}, {brModCtrl, Qt::Key_S, 195}, {brModCtrl, Qt::Key_T, 148},
    {brModCtrl, Qt::Key_U, 196}, {brModCtrl, Qt::Key_V, 142}, {brModCtrl, Qt::Key_W, 192},
    {brModCtrl, Qt::Key_Z, 185},
    {brModCtrl, Qt::Key_F1, 169}, {brModCtrl, Qt::Key_F2, 170}, {brModCtrl, Qt::Key_F3, 171},
    {brModCtrl, Qt::Key_F4, 172}, {brModCtrl, Qt::Key_F5, 173}, {brModCtrl, Qt::Key_F6, 174},
    {brModCtrl, Qt::Key_F7, 175}, {brModCtrl, Qt::Key_F8, 176}, {brModCtrl, Qt::Key_F9, 177},
    {brModCtrl, Qt::Key_F10, 178},
};

} // namespace

// Collects the modifier bits into one word, so Ctrl+Shift gives 4 + 1 = 5. The keypad flag is left
// out on purpose of the sum: Enter on the keypad still counts as a key without a modifier.
std::uint16_t browModifier(Qt::KeyboardModifiers m)
{
    std::uint16_t w = 0;
    if (m & Qt::ShiftModifier)
        w |= brModShift;
    if (m & Qt::AltModifier)
        w |= brModAlt;
    if (m & Qt::ControlModifier)
        w |= brModCtrl;
    // Meta needs a bit of its own although no table row uses it. Without it Meta+A would give 0
    // and run the command of a plain A.
    if (m & Qt::MetaModifier)
        w |= 8;
    return w;
}

// Only plus and minus carry the keypad flag into the key code; a keypad digit or Enter comes back
// as the bare Qt key.
int browTastenCode(int qtKey, Qt::KeyboardModifiers m)
{
    if ((m & Qt::KeypadModifier) && (qtKey == Qt::Key_Plus || qtKey == Qt::Key_Minus))
        return qtKey | int(Qt::KeypadModifier);
    return qtKey;
}

// Searches the table from the top and takes the first row where both modifier and key agree, so a
// second row for the same pair would have no effect.
void BrowKeyToCommand(std::uint16_t& command, std::uint16_t modifier, int key)
{
    // Cleared first, so a key without a row cannot leave the caller's previous command standing.
    command = 0;
    if (modifier != 0 && modifier != brModShift && modifier != brModCtrl)
        return;
    for (const TBefehlZeile& z : befehlTabelle)
        if (z.modifier == modifier && z.key == key) {
            command = z.command;
            return;
        }
}

// The string grid looks the key up in the table. The other types ask browTastenAktion, and of its
// answer only the command number is used.
std::uint16_t BrowBackendLastComm(enumBrowTyp typ, std::uint16_t modifier, int key)
{
    if (typ == eBrowTypStringgrid) {
        std::uint16_t c = 0;
        BrowKeyToCommand(c, modifier, key);
        return c;
    }
    // The grids' own key decision knows Enter.
    const eBrowTasteShift bs = modifier == 0            ? eBrowTasteShift::Keine
                               : modifier == brModShift ? eBrowTasteShift::Shift
                               : modifier == brModCtrl  ? eBrowTasteShift::Ctrl
                                                        : eBrowTasteShift::Andere;
    const eBrowTaste taste = key == Qt::Key_Return || key == Qt::Key_Enter ? eBrowTaste::Enter : eBrowTaste::Andere;
    // The default position stands in for the grid's real one, because only the command is wanted
    // here and no move is carried out.
    return std::uint16_t(browTastenAktion(bs, taste, TBrowTastenLage{}).brLastComm);
}

// --- TBrowBefehle ---------------------------------------------------------------

void TBrowBefehle::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // A key that was used is set to 0 so that the caller's further handling no longer sees it; an
    // unused key stays as it was.
    if (iProcessPostCommand(shift, key, false))
        key = 0;
}

bool TBrowBefehle::iProcessPostCommand(Qt::KeyboardModifiers BS, int BK, bool Status)
{
    if (!m_ziel.HatPageEngine())
        return false;
    return m_ziel.BackendProcessPostCommand(BS, BK, Status);
}

bool TBrowBefehle::ProcessPostCommand()
{
    // Both conditions must hold before the owner is asked; its answer is passed on unchanged.
    if (events.OnProcessPostCommand && m_ziel.HatPageEngine())
        return events.OnProcessPostCommand(m_ziel.BrowSender());
    return false;
}

// Without a handler the answer is true, so a missing hook does not stop the caller.
bool TBrowBefehle::Init_brDats()
{
    return events.OnInit_brDats ? events.OnInit_brDats(m_ziel.BrowSender()) : true;
}

void TBrowBefehle::Entf_brDats()
{
    if (events.OnEntf_brDats)
        events.OnEntf_brDats(m_ziel.BrowSender());
}

// The handler itself returns nothing; the answer tells only whether one was assigned.
bool TBrowBefehle::Init_F_Tasten()
{
    if (!events.OnInit_F_Tasten)
        return false;
    events.OnInit_F_Tasten(m_ziel.BrowSender());
    return true;
}

void TBrowBefehle::Weitere_Befehle()
{
    if (events.OnWeitere_Befehle)
        events.OnWeitere_Befehle(m_ziel.BrowSender());
}

// A false from the owner stops iLoeschen_Datensatz before any question is shown. Without a handler
// deletion may go on.
bool TBrowBefehle::Before_Loesch()
{
    return events.OnBefore_Loesch ? events.OnBefore_Loesch(m_ziel.BrowSender()) : true;
}

// The text that iLoeschen_Datensatz puts between the quotes of its question.
QString TBrowBefehle::Loesch_Feld()
{
    return events.OnLoesch_Feld ? events.OnLoesch_Feld(m_ziel.BrowSender()) : QStringLiteral("Datensatz");
}

// An owner handler replaces the deletion by reference completely, and its answer counts as the
// result.
bool TBrowBefehle::Datensatz_Loeschen()
{
    if (events.OnDatensatz_Loeschen)
        return events.OnDatensatz_Loeschen(m_ziel.BrowSender());
    // The row the operator sees highlighted, not whatever record the table
    // driver last read: on SQLite the two need not be the same.
    const int ref = m_ziel.GetCurrentDatRef();
    // Reference 0 means that no row is highlighted; the test keeps LoescheRef from being called
    // with it.
    return ref > 0 && m_ziel.LoescheRef(ref);
}

bool TBrowBefehle::Such_Eingabe()
{
    return events.OnSuch_Eingabe ? events.OnSuch_Eingabe(m_ziel.BrowSender()) : false;
}

QString TBrowBefehle::SuchFeld2KeyStr(const QString& suchtext)
{
    // Upper-casing comes before the hook, so the owner's handler and the default start from the
    // same text.
    const QString key = ansiGross(suchtext);
    return events.OnSuchFeld2KeyStr ? events.OnSuchFeld2KeyStr(m_ziel.BrowSender(), key) : key;
}

// Order matters here: a current record first, then the owner's veto, then either the owner's own
// deletion or the question with the default one.
void TBrowBefehle::iLoeschen_Datensatz()
{
    if (!m_ziel.iAktueller() || !Before_Loesch())
        return;
    // The owner's handler asks and deletes by itself, so this path shows no question, ignores the
    // answer and does not reposition the browser.
    if (events.OnDatensatz_Loeschen) {
        (void)events.OnDatensatz_Loeschen(m_ziel.BrowSender());
        return;
    }
    // Nothing is deleted without the question.
    if (!oMessages)
        return;
    // With the default field text the question reads: Löschen "Datensatz".
    const QString frage = QStringLiteral("Löschen \"") + Loesch_Feld() + QLatin1Char('"');
    const bool ja = oMessages->hpJaNeinFrage(QStringLiteral("Löschen"), QStringLiteral("Sicherheitsabfrage"), frage,
                                             true);
    iLoeschen_Nach_Frage(ja ? mrYes : mrNo);
}

// Kept apart from the question so that the answer can be handed in directly. Any result other than
// mrYes leaves the record alone.
void TBrowBefehle::iLoeschen_Nach_Frage(int ergebnis)
{
    if (ergebnis != mrYes)
        return;
    // The browser is repositioned only after a successful deletion, since only then has the driver
    // moved on to the following record.
    if (Datensatz_Loeschen())
        m_ziel.ZeigeArbeitssatz();
}

} // namespace melvok
