#pragma once
// The settings load and save: moves the settings between the two stored
// records ("XVSETUP", "XVSETUP2") and the groups of oSetups, field by field.
// The save reads the stored records first and changes only the fields this
// program maps, so every byte that belongs to the suite's other programs
// stays as it was. The service passwords the records hold are never read
// into texts: they stay in the stored bytes and are written back unchanged.
//
// The same unit holds the UTC offset helper, the captions of the two area
// fields and the window colouring.

#include "core/dates/hpdates.h"
#include "settings/setuprecords.h"
#include "settings/setups.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QLabel;
class QWidget;

namespace melvok {

// --- Globals the layout engine and the date service read --------------------

extern TColor GlobListColor1;       // first row colour of lists (0xFFFFFF)
extern TColor GlobListColor2;       // second row colour, browser background (0xEFFFFF)
extern TColor GlobListSchriftColor; // list text colour (0)
extern TColor GlobEingFensterHell;  // entry-panel colour 30 % lighter (0x800000)
// The scaling object's font-scale byte, carried through the settings.
extern std::uint8_t GlobFontScaleVonWindows;
// The offset switch and the local offset of the settings are the date
// object's UTCAutomatisch and LokalVersatzStunden.
inline bool& GlobUTCAuto = UTCAutomatisch;
inline std::int32_t& GlobLocalDiff = LokalVersatzStunden;

// The UTC offset in whole hours as it stands now: with GlobUTCAuto from the
// computer's time zone at this moment (minutes / 60, cut towards zero), so
// a daylight-saving change during a contest is seen at once; otherwise the
// stored UTCVersatzStunden. UTC itself always comes from the clock
// (ToDates::TodayUTC, CurrentTimeUTC); this value only fills captions and
// the stored record.
std::int32_t UTCVersatzStundenJetzt();

// Captions of the two area fields of a QSO by the DXCC prefix of the own
// call ("DL", "OE", "HB9", anything else).
struct SetupGebietCaptions {
    QString DOK, DOKLang, LDK, LDKLang;
};
SetupGebietCaptions GebietCaptions(const QString& globDOKDXCC);

// --- What the load hands to the reference data and back -----------------------

// Which stored mode name.
enum enumSetupModeName : std::uint8_t {
    eSetupModeRTTY, eSetupModeAMTOR, eSetupModePactor, eSetupModeFAX, eSetupModeSSTV, eSetupModeATV
};

// The mode table, the call parser's suffix table and the prefix look-up
// live in the reference data, above this library; it installs its own
// SetupsAustausch at start. The default keeps what the load handed it and
// gives it back to the save, and finds no call sign, so the stored values
// survive a load and save without the reference data.
class SetupsAustausch {
public:
    virtual ~SetupsAustausch() = default;
    // Call suffixes 1 to 18: the text (at most 3 characters) and its byte.
    virtual void setCallSuffix(int i, const QString& c, std::uint8_t d);
    virtual void getCallSuffix(int i, QString& c, std::uint8_t& d) const;
    // Extra mode names, slots 0 to 12.
    virtual void ClearModiZus();
    virtual void AddModiZus(const QString& s, int i);
    virtual QString GetModiZus(int i) const;
    // The older single-mode names.
    virtual void ClearEinzelModiAlt();
    virtual void AddEinzelModiAlt(const QString& s);
    virtual int AnzEinzelModiAlt() const;
    virtual QString GetEinzelModiAlt(int i) const;
    virtual void setModeName(enumSetupModeName e, const QString& s);
    virtual QString getModeName(enumSetupModeName e) const;
    // The DXCC prefix of a call sign for today, without asking the user
    // (no choice dialog); false when the prefix table does not know it.
    virtual bool FindeDXCC(const QString& call, QString& dxcc);

private:
    std::array<QString, 18> m_suffixC;
    std::array<std::uint8_t, 18> m_suffixD{};
    std::array<QString, 13> m_modiZus;
    QStringList m_einzelModi;
    std::array<QString, 6> m_modeNamen;
};

SetupsAustausch& setupsAustausch();
// The caller keeps ownership; nullptr goes back to the default.
void installSetupsAustausch(SetupsAustausch* a);

// --- Load and save ---------------------------------------------------------------

// Reads both records (an empty table gets an all-zero record first) and
// copies them into the groups. Damaged stored fields keep their in-memory
// values and are named in one message.
void LadeSetupsAusDB();
// Writes the groups into both stored records (suite record first).
// True when both records were stored; otherwise the user is told which
// were not.
[[nodiscard]] bool SpeichereSetupsInDB(std::uint8_t unbenutzt = 0);
// The mapping in both directions. RecordsZuSetups answers the names of the
// stored fields it found damaged (and left at their in-memory values).
QStringList RecordsZuSetups(const TSetupXv& xv, const TSetupXvZus& zus);
void SetupsZuRecords(TSetupXv& xv, TSetupXvZus& zus, std::uint8_t unbenutzt = 0);

// Where the field table of the mapping reads and writes: record (0 suite,
// 1 additional), offset and size of each field, for checks.
struct SetupFeldLage {
    QString name;
    int satz = 0;
    int off = 0;
    int bytes = 0;
};
std::vector<SetupFeldLage> SetupFeldLagen();

// --- Colours ---------------------------------------------------------------------

// Moves each channel towards white (prozent >= 0) or black (< 0) by the
// channel's distance to that end / 255 * whole part of |prozent| / 100 * 255,
// rounded half to even and clamped; the result has no top byte.
TColor SetupFarbeProzent(TColor farbe, double prozent);

// A list control that the window colouring colours: caption and footer
// panels, and its data controls' background and text. The record browser
// implements it.
class SetupFarbBrowser {
public:
    virtual ~SetupFarbBrowser() = default;
    virtual void setzeSetupFarben(TColor panel, TColor listeHintergrund, TColor listeSchrift) = 0;
};

// The about line and the holder's name its label's width is taken from.
extern const char* const kSetupAboutZeile;
extern const char* const kSetupRechteinhaber;

// Colours a window with the layout colours. Labels and panels are direct
// children; a label's or panel's "Tag" is its dynamic property "Tag".
// bild shows the side strip, label gets the about line, control the
// darker menu colour; each may be nullptr.
void SetzeFormFarben(QWidget* form, QLabel* bild, QLabel* label, QWidget* control);

} // namespace melvok
