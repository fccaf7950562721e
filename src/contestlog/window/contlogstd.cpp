// The log window's life cycle: creation, showing, closing and destruction,
// and the module object's view of it.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "refdata/dbprefix.h"

#include <QCloseEvent>
#include <QEvent>
#include <QShowEvent>

namespace melvok {

TContestLogStd::TContestLogStd(QWidget* AOwner, std::uint8_t aStartMitLive) : ThpForm(AOwner)
{
    StartMitLive = aStartMitLive;
}

TContestLogStd::~TContestLogStd() = default;

std::unique_ptr<TContestLogStd> TContestLogStd::initDirekt(QWidget* AOwner, std::uint8_t aStartMitLive)
{
    return std::make_unique<TContestLogStd>(AOwner, aStartMitLive);
}

void TContestLogStd::closeEvent(QCloseEvent* e) { ThpForm::closeEvent(e); }

void TContestLogStd::showEvent(QShowEvent* e) { ThpForm::showEvent(e); }

bool TContestLogStd::eventFilter(QObject* o, QEvent* e)
{
    if (ereignisTasten(o, e) || ereignisLive(o, e))
        return true;
    return ThpForm::eventFilter(o, e);
}

} // namespace melvok
