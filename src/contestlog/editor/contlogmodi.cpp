// Entry modes: live entry with date and time from the UTC clock, entry
// afterwards with date and time typed, fixed or typed reports; and the
// field-selection menu, which no control opens.
#include "contestlog/window/contlogstd.h"

#include "contest/tables/dbcontest.h"
#include "settings/setups.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"

#include <QLabel>

namespace melvok {

bool TContestLogStd::RSTsVorgeben()
{
    TContestKopf kopf{};
    if (TdbContest* k = KopfTabelle())
        k->getRecKopf(kopf);
    return kopf.RSTs_vorgeben != 0;
}

bool TContestLogStd::RSTrVorgeben()
{
    TContestKopf kopf{};
    if (TdbContest* k = KopfTabelle())
        k->getRecKopf(kopf);
    return kopf.RSTr_vorgeben != 0;
}

bool TContestLogStd::RSTsZeigen()
{
    TContestKopfZus zus{};
    if (TdbContest* z = KopfZusTabelle())
        z->getRecKopfZus(zus);
    return zus.stdshowRSTs != 0;
}

void TContestLogStd::DatumZeitAuto()
{
    TContestKopf kopf{};
    if (TdbContest* k = KopfTabelle())
        k->getRecKopf(kopf);
    zeitauto = kopf.ZeitAuto != 0;
    ThpEdit* zeit = GetZeitEdit();
    zeit->setVisible(!zeitauto);
    lZeit->setVisible(zeitauto);
    datumauto = kopf.DatumAuto != 0;
    ThpEdit* datum = GetDatumEdit();
    datum->setVisible(!datumauto);
    lDatum->setVisible(datumauto);
}

void TContestLogStd::SchalteInLiveModus(std::uint8_t mode)
{
    TdbContest* k = KopfTabelle();
    TdbContest* z = KopfZusTabelle();
    TContestKopf kopf{};
    TContestKopfZus zus{};
    if (k)
        k->getRecKopf(kopf);
    if (z)
        z->getRecKopfZus(zus);
    if (mode == 2) {
        // The CW keyer panel's close does nothing in this program.
        btnkeyinga->hide();
    } else {
        btnkeyinga->show();
        btnCAT->show();
    }
    if (k)
        k->setRec(kopf);
    if (z)
        z->setRec(zus);
    InitContLogPrim(false);
}

void TContestLogStd::menueFeldauswahlLiveClick() { SchalteInLiveModus(1); }

void TContestLogStd::menueFeldauswahlNachtragClick() { SchalteInLiveModus(2); }

void TContestLogStd::menueFeldauswahlManuellClick() { SchalteInLiveModus(0); }

namespace {

void contlogSetzeAltesLayout(bool alt)
{
    if (!oSetups)
        return;
    ToSetupContest c = *oSetups->getContest();
    c.altesLayout = alt;
    oSetups->setContest(c);
}

} // namespace

void TContestLogStd::menueFeldauswahlNeuClick()
{
    contlogSetzeAltesLayout(false);
    EinstellungenAnwenden(true);
    // The statistics table's tabs have nothing to rebuild in this program.
}

void TContestLogStd::menueFeldauswahlKlassischClick()
{
    contlogSetzeAltesLayout(true);
    EinstellungenAnwenden(true);
}

} // namespace melvok
