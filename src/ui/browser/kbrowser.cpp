#include "ui/browser/kbrowser.h"

namespace melvok {

TKBrowser::TKBrowser(TdbTreiber* ADriver, std::uint16_t NumberOfEltsPerRow, std::uint16_t NumberOfDSRows,
                     std::uint16_t AKeyNr, const TKeyStr& LKey_, const TKeyStr& HKey_, bool SaveStat, void* DatS,
                     bool IsVarRec)
    : NrOfEltsPerRow(NumberOfEltsPerRow)
    , SaveStatus(SaveStat)
    , KeyNr(AKeyNr)
    , UsedDriver(ADriver)
    , AllocNrOfDSRows(std::uint16_t(qBound(1, int(NumberOfDSRows), 255)))
    , AllocNrOfEltsPerRow(NumberOfEltsPerRow)
    , LowKey_(LKey_)
    , HighKey_(HKey_)
{
    (void)DatS;
    (void)IsVarRec;
    DefNrOfDSRows = std::uint16_t(qBound(1, 20, int(AllocNrOfDSRows)));
}

TKeyStr browKeyStr(const QString& text)
{
    TKeyStr k;
    const QByteArray b = KeyTextToBytes(text).left(KeyStrKapazitaet);
    k.laenge = std::int32_t(b.size());
    for (int i = 0; i < b.size(); ++i)
        k.s[i] = std::uint8_t(b.at(i));
    return k;
}

QString browKeyText(const TKeyStr& k)
{
    const int n = qBound(0, int(k.laenge), KeyStrKapazitaet);
    return KeyBytesToText(QByteArray(reinterpret_cast<const char*>(k.s), n));
}

} // namespace melvok
