#pragma once
// The entry-field tests: the controls' objects with the date object's
// clock standing still on Friday 11 December 2026, 14:30 UTC (local time
// equals UTC), and a scratch folder for selection list files.

#include "controls_fixture.h"

#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"

#include <QTemporaryDir>
#include <QTimeZone>

namespace melvok {

class FeldFixture : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        uhr.setTimeZone(QTimeZone::utc());
        uhr.setNowUtc(QDateTime(QDate(2026, 12, 11), QTime(14, 30), QTimeZone::utc()));
        oDates->setClock(&uhr);
    }
    void TearDown() override
    {
        if (oDates)
            oDates->setClock(nullptr);
        ControlsFixture::TearDown();
    }
    FixedDateClock uhr;
    QTemporaryDir ordner;
};

} // namespace melvok
