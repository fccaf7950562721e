#pragma once
// Types the record driver shares with the table layer: the question kinds,
// the key builder and the rebuild progress callback.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace melvok {

// What the record driver asks the user about.
enum IFDUserMsgType : std::uint8_t {
    IUNone, IULockViolation, IULockRec, IULockFile, IURecDeleted, IUIndexDefect, IUFileNotExist,
    IUDriveNotReady, IUNoPathOrDriveNotReady
};

// The question callback; true means yes (retry, rebuild, create, add again).
using FuncUserYesNo = std::function<bool(const QString& DrName, IFDUserMsgType Msg)>;

// The key text of key KeyNr for the record DatS (bytes, at most 50 are used).
using FuncBuildKey = std::function<QByteArray(const char* DatS, std::uint16_t KeyNr)>;

enum ReXCallType : std::uint8_t { ReXFirst, ReXPerform, ReXFinal };

// Rebuild progress: driver name, call type, key number, data records read,
// data records written, the current record and its length.
using ReXUserProc = std::function<void(const QString& DrName, ReXCallType CallType, std::uint16_t KeyNr,
                                       std::int32_t DatSNrR, std::int32_t DatSNrW, const void* DatS,
                                       std::uint16_t Len)>;

} // namespace melvok
