// The settings load and save exchange served by the reference data.
#include "refdata/setupsaustausch_refdata.h"

#include "core/hooks.h"
#include "refdata/datprefix.h"
#include "refdata/dbprefix.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"

namespace melvok {

void TSetupsAustauschRefdata::setCallSuffix(int i, const QString& c, std::uint8_t d)
{
    if (!oPrefix) {
        SetupsAustausch::setCallSuffix(i, c, d);
        return;
    }
    if (i < 1 || i > 18)
        return;
    // The spare bytes of the entry are not the settings' business: the
    // save writes only the text and the D byte and keeps the stored ones.
    TCallSuffix cs = oPrefix->getCallSuffix(i);
    cs.C = c.left(3);
    cs.D = d;
    oPrefix->setCallSuffix(i, cs);
}

void TSetupsAustauschRefdata::getCallSuffix(int i, QString& c, std::uint8_t& d) const
{
    if (!oPrefix) {
        SetupsAustausch::getCallSuffix(i, c, d);
        return;
    }
    // The parser answers entry 18 outside 1..18; the settings have no such
    // entry, so nothing is handed out for it.
    if (i < 1 || i > 18) {
        c.clear();
        d = 0;
        return;
    }
    const TCallSuffix cs = oPrefix->getCallSuffix(i);
    c = cs.C.str();
    d = cs.D;
}

void TSetupsAustauschRefdata::ClearModiZus()
{
    if (oModi)
        oModi->ClearModiZus();
    else
        SetupsAustausch::ClearModiZus();
}

void TSetupsAustauschRefdata::AddModiZus(const QString& s, int i)
{
    if (oModi)
        oModi->AddModiZus(s, i);
    else
        SetupsAustausch::AddModiZus(s, i);
}

QString TSetupsAustauschRefdata::GetModiZus(int i) const
{
    return oModi ? oModi->GetModiZus(i) : SetupsAustausch::GetModiZus(i);
}

void TSetupsAustauschRefdata::ClearEinzelModiAlt()
{
    if (oModi)
        oModi->ClearEinzelModiAlt();
    else
        SetupsAustausch::ClearEinzelModiAlt();
}

void TSetupsAustauschRefdata::AddEinzelModiAlt(const QString& s)
{
    if (oModi)
        oModi->AddEinzelModiAlt(s);
    else
        SetupsAustausch::AddEinzelModiAlt(s);
}

int TSetupsAustauschRefdata::AnzEinzelModiAlt() const
{
    return oModi ? oModi->AnzEinzelModiAlt() : SetupsAustausch::AnzEinzelModiAlt();
}

QString TSetupsAustauschRefdata::GetEinzelModiAlt(int i) const
{
    return oModi ? oModi->GetEinzelModiAlt(i) : SetupsAustausch::GetEinzelModiAlt(i);
}

void TSetupsAustauschRefdata::setModeName(enumSetupModeName e, const QString& s)
{
    if (!oModi) {
        SetupsAustausch::setModeName(e, s);
        return;
    }
    switch (e) {
    case eSetupModeRTTY: oModi->setModeRTTY(s); break;
    case eSetupModeAMTOR: oModi->setModeAMTOR(s); break;
    case eSetupModePactor: oModi->setModePactor(s); break;
    case eSetupModeFAX: oModi->setModeFAX(s); break;
    case eSetupModeSSTV: oModi->setModeSSTV(s); break;
    case eSetupModeATV: oModi->setModeATV(s); break;
    }
}

QString TSetupsAustauschRefdata::getModeName(enumSetupModeName e) const
{
    if (!oModi)
        return SetupsAustausch::getModeName(e);
    switch (e) {
    case eSetupModeRTTY: return oModi->getModeRTTY();
    case eSetupModeAMTOR: return oModi->getModeAMTOR();
    case eSetupModePactor: return oModi->getModePactor();
    case eSetupModeFAX: return oModi->getModeFAX();
    case eSetupModeSSTV: return oModi->getModeSSTV();
    case eSetupModeATV: return oModi->getModeATV();
    }
    return {};
}

bool TSetupsAustauschRefdata::FindeDXCC(const QString& call, QString& dxcc)
{
    // Without the prefix table definitions or a data folder there is no
    // table to ask (it would otherwise be made in the current folder).
    if (!oDatPrefix || call.trimmed().isEmpty() || setupsView().getDirs()[DirDaten].isEmpty())
        return false;
    // FindePrefixHeute with the menu off keeps the choice dialog shut for
    // the look-up and puts the switch back afterwards.
    TdbPrefix tabelle(ePrefix, eTreiberSQLite);
    if (tabelle.FindePrefixHeute(call, false, nullptr, nullptr, nullptr, 1) != 0)
        return false;
    const QString gefunden = tabelle.DXCC().trimmed();
    if (gefunden.isEmpty())
        return false;
    dxcc = gefunden;
    return true;
}

} // namespace melvok
