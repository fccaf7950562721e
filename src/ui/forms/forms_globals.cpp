// The global objects of the window foundation and how each is made.
#include "ui/forms/forms_globals.h"

#include "core/globals.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/grafik.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/winskal.h"

namespace melvok {

// Gives each slot a pair of captureless lambdas, one that creates the object and one that deletes
// it and sets its global pointer back to null, which is what erzeugungsMuster tests before using
// oWinskal or ToLayout.
void installFormsGlobals()
{
    setGlobalSlot(GlobalId::LayoutBasis, [] { ToLayout = new ToLayoutBasis; },
                  [] { delete ToLayout; ToLayout = nullptr; });
    setGlobalSlot(GlobalId::Colors, [] { oGrafik = new ToGrafik; },
                  [] { delete oGrafik; oGrafik = nullptr; });
    setGlobalSlot(GlobalId::Pictures, [] { oBildressourcenFkt = new TBildressourcenFkt; },
                  [] {
                      // Runs while the loader still exists, so the picture store goes before the
                      // object that made it.
                      TBildressourcenFkt::Freigeben();
                      delete oBildressourcenFkt;
                      // With the pointer null, running this again would delete nothing.
                      oBildressourcenFkt = nullptr;
                  });
    setGlobalSlot(GlobalId::Scaling, [] { oWinskal = new ToWinskal; },
                  [] { delete oWinskal; oWinskal = nullptr; });
    setGlobalSlot(GlobalId::Paint, [] { oPaintFkt = new ThpPaintFkt; },
                  [] { delete oPaintFkt; oPaintFkt = nullptr; });
}

} // namespace melvok
