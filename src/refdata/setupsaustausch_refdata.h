#pragma once
// The settings load and save exchange served by the reference data: the
// stored call suffixes go to and come from the call parser (oPrefix), the
// stored mode names to and from the mode table (oModi), and the own call's
// country comes from the main prefix table.
//
// The exchange is installed before the global objects exist and outlives
// them, so it reaches oPrefix and oModi only when it is called. While an
// object is missing, that part falls back to the settings' own default
// exchange (which keeps what the load handed it for the save).

#include "settings/setuplade.h"

namespace melvok {

class TSetupsAustauschRefdata final : public SetupsAustausch {
public:
    void setCallSuffix(int i, const QString& c, std::uint8_t d) override;
    void getCallSuffix(int i, QString& c, std::uint8_t& d) const override;
    void ClearModiZus() override;
    void AddModiZus(const QString& s, int i) override;
    QString GetModiZus(int i) const override;
    void ClearEinzelModiAlt() override;
    void AddEinzelModiAlt(const QString& s) override;
    int AnzEinzelModiAlt() const override;
    QString GetEinzelModiAlt(int i) const override;
    void setModeName(enumSetupModeName e, const QString& s) override;
    QString getModeName(enumSetupModeName e) const override;
    // Today's entity of the call in the main prefix table, own and special
    // rows included. The DXCC choice dialog stays shut during the look-up
    // (the process-wide switch is put back afterwards); a row of a choice
    // group is settled as the quiet choice settles it.
    bool FindeDXCC(const QString& call, QString& dxcc) override;
};

} // namespace melvok
