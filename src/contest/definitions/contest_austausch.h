#pragma once
// Exchange parts that definition blocks of several families set up alike:
// the kinds of parts 2 and 3, the own DOK and the own locator as a further
// part of the exchange.

#include "contest/definitions/contestcodes.h"

namespace melvok {

// Exchange parts 2 and 3 (and 4) of the same kinds received and sent.
inline void austausch(TContestBlockKontext& k, enumRSTArt zweit, enumRSTArt dritt)
{
    k.r.ZweitRSTr = zweit;
    k.r.ZweitRSTs = zweit;
    k.r.DrittRSTr = dritt;
    k.r.DrittRSTs = dritt;
}
inline void austausch(TContestBlockKontext& k, enumRSTArt zweit, enumRSTArt dritt, enumRSTArt viert)
{
    austausch(k, zweit, dritt);
    k.r.ViertRSTr = viert;
    k.r.ViertRSTs = viert;
}

// The DOK as second exchange part, sent as the own DOK or "NM".
inline void dokAustausch(TContestBlockKontext& k, bool mitCaption = true)
{
    k.r.ZweitRSTr = eRSTDOK;
    k.r.ZweitRSTs = eRSTDOK;
    k.r.sZweitRSTs = k.eigenerDOKoderNM();
    if (mitCaption)
        k.r.RST2caption = "DOK";
}

// The full own locator as exchange part 2, 3 or 4; a null caption leaves
// the part's caption as it is.
inline void locatorAustausch(TContestBlockKontext& k, int teil, const char* caption = "LOC")
{
    TContestRec& r = k.r;
    switch (teil) {
    case 2:
        r.ZweitRSTr = eRSTLoc6;
        r.ZweitRSTs = eRSTLoc6;
        r.sZweitRSTs = k.eigLoc;
        if (caption)
            r.RST2caption = caption;
        break;
    case 3:
        r.DrittRSTr = eRSTLoc6;
        r.DrittRSTs = eRSTLoc6;
        r.sDrittRSTs = k.eigLoc;
        if (caption)
            r.RST3caption = caption;
        break;
    case 4:
        r.ViertRSTr = eRSTLoc6;
        r.ViertRSTs = eRSTLoc6;
        r.sViertRSTs = k.eigLoc;
        if (caption)
            r.RST4caption = caption;
        break;
    default: break;
    }
}

} // namespace melvok
