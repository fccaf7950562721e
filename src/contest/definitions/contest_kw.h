#pragma once
// What the HF contest definitions share: the Cabrillo hint texts, the
// print sets, the own exchange text and the small text tests of the points
// rules.

#include "contest/definitions/contestcodes.h"
#include "contest/definitions/contesttype.h"

#include <QString>

namespace melvok::kwcontest {

inline QString kwCrlf() { return QStringLiteral("\r\n"); }

// "Set the power category unless it is HIGH", with the power list.
inline QString hinweisPower(const char* liste = " (HIGH,LOW,QRP)")
{
    return QStringLiteral("CATEGORY-POWER festlegen, falls nicht HIGH  >> ") + QString::fromLatin1(liste);
}
// A line break and "set the band category" with the six DX bands.
inline QString hinweisBandListe()
{
    return kwCrlf() + QStringLiteral("CATEGORY-BAND festlegen (160M, 80M, 40M, 20M, 15M, 10M)");
}
inline QString hinweisOperator() { return QStringLiteral("Operator eintragen"); }
// The operators and the power category (multi-operator, one transmitter).
inline QString hinweisOperatorPower() { return hinweisOperator() + kwCrlf() + hinweisPower(" (HIGH,LOW)"); }
// The operators and the transmitter category.
inline QString hinweisTransmitter()
{
    return hinweisOperator() + kwCrlf() + QStringLiteral("CATEGORY-TRANSMITTER festlegen, falls nicht ONE  >> ")
           + QStringLiteral(" (ONE,TWO,UNLIMITED)");
}

// E-Log cover sheet and QSO list, ADIF, paper cover sheet, QSO list, band
// list and multiplier check list, Cabrillo, E-Log band list.
inline void druckDX(TContestRec& r)
{
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenuePapierMultiListe,
                   eDruckMenueCabrillo, eDruckMenueEBandliste});
}
// ADIF, paper cover sheet and QSO list, Cabrillo.
inline void druckKurz(TContestRec& r)
{
    r.Drucken.set({eDruckMenueADIF, eDruckMenuePapierDeckblatt, eDruckMenuePapierListe, eDruckMenueCabrillo});
}

// The header's own exchange text, "-" when the operator left it empty.
inline QString eigenerTextOderStrich(const TContestBlockKontext& k)
{
    const QString s = k.kopf.DOK.str();
    return s.isEmpty() ? QStringLiteral("-") : s;
}

// What every HF block of these families sets first.
inline void kwGrundwerte(TContestBlockKontext& k, const QString& druckcaption, const char* cabrilloName)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = druckcaption;
    r.CabrilloName = cabrilloName;
    r.Hilfeindex = 500010401;
    r.ZeitBandAuto = false;
    r.SchalterAuswertungSichtbar = false;
    k.kategorienLeeren();
}

} // namespace melvok::kwcontest
