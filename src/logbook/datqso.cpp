#include "logbook/datqso.h"

#include "settings/project.h"

namespace melvok {

enumQSO ToDatQSO::getEnumQSO(TdbProject* dbProjectFest, enumLbWas eLbWas)
{
    const TLLogbuch* l = dbProjectFest ? dbProjectFest->getLLP() : nullptr;
    const bool alt = l && l->Logbuchprogramm.str() == QLatin1String("ORVALIS");
    switch (eLbWas) {
    case eLbLog: return alt ? eQSOLA2000 : eQSOLXV3;
    case eLbQSO2: return eQSOQXv3_2;
    case eLbDXAW: return eQSOLDXAW;
    case eLbUndo: return eQSOLUndo;
    default: return alt ? eQSOQA2000 : eQSOQXV3;
    }
}

QString ToDatQSO::GetDatName(enumQSO was)
{
    switch (was) {
    case eQSOLXV3: return QStringLiteral("LB6");
    case eQSOQXV3: return QStringLiteral("QSO");
    case eQSOLA2000: return QStringLiteral("LB99");
    case eQSOLDXAW: return QStringLiteral("LBDXCCAW");
    case eQSOLUndo: return QStringLiteral("LBUNDO");
    case eQSOQA2000: return QStringLiteral("HQSO2000");
    case eQSOQSLviaXv2: return QStringLiteral("XVQSLVIA");
    case eQSOLogNotiz: return QStringLiteral("XVLNOTE");
    case eQSOQXv3_2: return QStringLiteral("QO2");
    default: return QString();
    }
}

} // namespace melvok
