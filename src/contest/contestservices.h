#pragma once
// What the contest definitions and the points rules need of their
// neighbours, as small interfaces:
//
// - TContLogAlleDienste: the checks of the rules engine that points rules
//   call. The rules engine TContLogAlle implements it; a points rule of the
//   "with rules engine" form receives the log window's engine through it.
// - ContestUmfeld: the services of higher layers (the prefix look-up of
//   today, the notes editor, the maker's information window). Without an
//   installed one the quiet defaults answer: nothing found, no window.

#include <QRect>
#include <QString>

namespace melvok {

class TContLogAlleDienste {
public:
    virtual ~TContLogAlleDienste() = default;

    // Splits a received exchange text: the first three characters are the
    // report; the text from the fourth character on is cut at "/" into the
    // second, third and fourth parts (a missing part is empty; the fourth
    // part keeps any further "/").
    virtual void ZerlegeRST(const QString& s, QString& rst, QString& zweit, QString& dritt,
                            QString& viert) const = 0;
    // Whether a DXCC prefix is in the fixed list of European Union entities
    // (with the flag: the long list including the overseas parts).
    virtual bool IstEuropaeischeUnion(const QString& dxcc, bool mitUebersee) const = 0;
};

class ContestUmfeld {
public:
    virtual ~ContestUmfeld() = default;

    // Resolves a call to the prefix entry valid today without asking the
    // operator; True when found, with the entity's DXCC prefix and continent.
    virtual bool FindePrefixHeute(const QString& call, QString& dxcc, QString& kontinent)
    {
        (void)call; (void)dxcc; (void)kontinent;
        return false;
    }
    // The notes editor on a text file, modal. `fenster` holds the window's
    // rectangle to start with (an empty one: the editor's default) and, on
    // return, where the window last was.
    virtual void EingabeMemo(const QString& titel, QRect& fenster, const QString& dateiname)
    {
        (void)titel; (void)fenster; (void)dateiname;
    }
    // The maker's window on its other programs, modal.
    virtual void InfoFensterProgramme() {}
};

// The installed neighbour services (quiet defaults while none is installed).
// The caller keeps ownership; pass nullptr to go back to the defaults.
ContestUmfeld& contestUmfeld();
void installContestUmfeld(ContestUmfeld* umfeld);

} // namespace melvok
