#pragma once
// TKorrekturstd: the QSO list of the current log, to pick a QSO for change
// (Enter, double click) or deletion; three modes: the correction list, the
// call search and the band log.

#include "ui/forms/hpform.h"

#include <cstdint>
#include <memory>

namespace melvok {

class TContestLogBrowCtrl;
class TdbContest;
class ThpBrow;

class TKorrekturstd : public ThpForm {
public:
    // init: was 0 correction list, 1 call search, 2 band log (aktband:
    // the band the picker starts on).
    TKorrekturstd(QWidget* owner, std::uint8_t was, char aktband);
    ~TKorrekturstd() override;

    void BrowBrowEnter();
    bool BrowDatensatz_Loeschen();
    int BrowBrowColWidths(int i);

    ThpBrow* Brow = nullptr;
    std::uint8_t _was = 0;
    char _aktband = 0;
    bool formskaliert = false;
    std::unique_ptr<TdbContest> dbContestQSO;
    std::unique_ptr<TContestLogBrowCtrl> BrowCtrlLog;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();
    // The band picker; the chosen band's code (the current one when none
    // is chosen).
    char waehleBand();
};

} // namespace melvok
