/*
 * Turns the record driver's rebuild callback into synchronous events for the open windows.
 * IndexAufbauMeldung picks the message from the call type and SendeAnAlleFormulare delivers it.
 * The start text travels as the address of one static buffer, so a new start overwrites the
 * previous text.
 */
#include "storage/recordfile/driver/indexaufbau.h"

#include "core/hooks.h"

#include <QCoreApplication>
#include <QObject>
#include <algorithm>
#include <cstring>

namespace melvok {

namespace {
unsigned char indexAufbauPuffer[62] = {};
}

const unsigned char* indexAufbauText() { return indexAufbauPuffer; }

bool SendeAnAlleFormulare(int msg, std::intptr_t wParam, std::intptr_t lParam)
{
    bool r = false;
    // The windows come from the services' walk: this library knows none.
    const QList<QObject*> fenster = offeneFenster();
    for (QObject* w : fenster) {
        if (!w)
            continue;
        TIndexAufbauEvent ev(msg, wParam, lParam);
        ev.setAccepted(false);
        QCoreApplication::sendEvent(w, &ev);
        // Overwritten for each window, so the last non-null one decides the result.
        r = ev.isAccepted();
    }
    return r;
}

void IndexAufbauMeldung(const QString& DrName, ReXCallType CallType, std::uint16_t, std::int32_t DatSNrR,
                        std::int32_t, const void*, std::uint16_t)
{
    switch (CallType) {
    case ReXFirst: {
        QByteArray t = QByteArrayLiteral(" Indexaufbau Datei: ") + DrName.left(40).toLatin1();
        // 20 prefix bytes, up to 40 of the name and a blank make at most 61, which with the length
        // byte just fill the 62-byte buffer.
        t = t.left(60) + ' ';
        indexAufbauPuffer[0] = static_cast<unsigned char>(t.size());
        std::memcpy(indexAufbauPuffer + 1, t.constData(), size_t(t.size()));
        SendeAnAlleFormulare(WM_INDEXAUFBAU, 1, reinterpret_cast<std::intptr_t>(indexAufbauPuffer));
        break;
    }
    case ReXPerform:
        // Below 500 each record is reported, later only multiples of 1000; record 12000 is sent as
        // 2000.
        if (DatSNrR % 1000 == 0 || DatSNrR < 500)
            SendeAnAlleFormulare(WM_INDEXAUFBAU, 2, DatSNrR % 10000);
        break;
    case ReXFinal:
        indexAufbauPuffer[0] = 0;
        SendeAnAlleFormulare(WM_INDEXAUFBAU, 3, 0);
        break;
    }
}

} // namespace melvok
