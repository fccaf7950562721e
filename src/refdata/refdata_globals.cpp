// The global objects of the radio reference data and how each is made.
#include "refdata/refdata_globals.h"

#include "core/globals.h"
#include "refdata/baender.h"
#include "refdata/datprefix.h"
#include "refdata/dbcalldat.h"
#include "refdata/locator.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "refdata/refdatatests.h"
#include "refdata/refimport.h"
#include "refdata/setupsaustausch_refdata.h"
#include "settings/projectbase.h"

namespace melvok {

namespace {

// The prefix and call table definitions share one start-up slot.
void refdataTabellenDefsErzeugen()
{
    oDatPrefix = new ToDatPrefix;
    oDatCall = new ToDatCall;
}

void refdataTabellenDefsFreigeben()
{
    delete oDatCall;
    oDatCall = nullptr;
    delete oDatPrefix;
    oDatPrefix = nullptr;
}

} // namespace

void installRefdataGlobals()
{
    setGlobalSlot(GlobalId::PrefixCallDefs, refdataTabellenDefsErzeugen, refdataTabellenDefsFreigeben);
    setGlobalSlot(GlobalId::Prefix, [] { oPrefix = new ToPrefix; },
                  [] { delete oPrefix; oPrefix = nullptr; });
    setGlobalSlot(GlobalId::Baender, [] { oBaender = new ToBaender; },
                  [] { delete oBaender; oBaender = nullptr; });
    setGlobalSlot(GlobalId::Modi, [] { oModi = new ToModi; },
                  [] { delete oModi; oModi = nullptr; });
    setGlobalSlot(GlobalId::Locator, [] { oLocator = new ToLocator; },
                  [] { delete oLocator; oLocator = nullptr; });

    // Made on the first install, never by static initialisation; it reads
    // the global objects at each call, so it outlives them safely.
    static TRefdataFeldtests feldtests;
    installRefDataTests(&feldtests);
    // The settings load and save hand call suffixes and mode names to the
    // call parser and the mode table and ask the prefix table for the own
    // call's country. Like the tests above, it reaches the objects only
    // when called.
    static TSetupsAustauschRefdata setupsAustauschRefdata;
    installSetupsAustausch(&setupsAustauschRefdata);
    // The project's 33 cm and 1.25 m switches ask the band table whether it
    // uses the band; before the band table exists every band counts.
    installProjectMitband([](QChar bandcode) { return oBaender == nullptr || oBaender->Mitband(bandcode); });
    // The start's check of the free space counts the first start's import
    // of the default prefix data; the look reads, it writes nothing.
    ToDBFkt::setzeStartZusatz([] { return PrefixImportStartZusatz(); });
}

} // namespace melvok
