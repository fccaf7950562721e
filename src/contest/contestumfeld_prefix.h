#pragma once
// The contest services' prefix look-up of today, served by the main prefix
// table. The notes editor and the maker's window belong to the windows
// layer and keep their quiet defaults here.

#include "contest/contestservices.h"

namespace melvok {

class TContestUmfeldPrefix : public ContestUmfeld {
public:
    // Today's entity of the call in the main prefix table, own and special
    // rows included, without the DXCC choice dialog. While the prefix table
    // definitions or the data folder are missing it finds nothing.
    bool FindePrefixHeute(const QString& call, QString& dxcc, QString& kontinent) override;
};

} // namespace melvok
