#pragma once
// The index-rebuild progress message: the record driver's rebuild callback
// turns into an event sent to every window of the program.

#include "storage/recordfile/driver/ifdtypes.h"

#include <QEvent>
#include <cstdint>

namespace melvok {

constexpr int WM_INDEXAUFBAU = 0x81D0;

// wParam: 1 the rebuild starts, 2 progress, 3 it ends. lParam: for 1 the
// address of the start text (length byte + up to 61 bytes), for 2 the data
// records read modulo 10000, for 3 0.
class TIndexAufbauEvent : public QEvent {
public:
    TIndexAufbauEvent(int msg, std::intptr_t wParam, std::intptr_t lParam)
        : QEvent(QEvent::Type(msg)), wParam(wParam), lParam(lParam)
    {
    }
    std::intptr_t wParam;
    std::intptr_t lParam;
};

// Sends the message synchronously to every top-level window that exists on
// screen, in the application's order; the answer of the last one (whether
// it accepted the event), false when none was sent.
bool SendeAnAlleFormulare(int msg, std::intptr_t wParam, std::intptr_t lParam);

// The rebuild callback the table layer installs on each record driver.
void IndexAufbauMeldung(const QString& DrName, ReXCallType CallType, std::uint16_t KeyNr, std::int32_t DatSNrR,
                        std::int32_t DatSNrW, const void* DatS, std::uint16_t Len);

// The start text's buffer (length byte first), valid until the end message.
const unsigned char* indexAufbauText();

} // namespace melvok
