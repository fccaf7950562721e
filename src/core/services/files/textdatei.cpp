#include "core/services/files/textdatei.h"

#include "core/hooks.h"
#include "core/text/cp1252.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace melvok {
namespace {

QFileDevice::Permissions textdateiRechte(DateiZugriff zugriff)
{
    if (zugriff == DateiZugriff::NurBesitzer)
        return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
               | QFileDevice::WriteUser;
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
           | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

// Qt tells a write that the disk cut short (a few blocks were left, a
// limit on the file's size) by its count alone: a block larger than its
// buffer goes straight to the file and its short write sets no error, and a
// flush of the buffer that lands in part sets one without a reason. The
// rest once more either lands or fails with the file system's reason, so a
// write is tried again as long as each try takes some of it.
bool pufferAusschreiben(QFileDevice& datei)
{
    qint64 offen = datei.bytesToWrite();
    while (!datei.flush()) {
        const qint64 rest = datei.bytesToWrite();
        if (datei.error() != QFileDevice::WriteError || rest >= offen)
            return false;
        offen = rest;
        datei.unsetError();
    }
    return true;
}

} // namespace

bool schreibeGanz(QFileDevice& datei, const QByteArray& bytes, QString* grund)
{
    // A flush inside the write below would be cut short without a reason.
    bool ok = datei.bytesToWrite() == 0 || pufferAusschreiben(datei);
    qint64 geschrieben = 0;
    while (ok && geschrieben < bytes.size()) {
        const qint64 n = datei.write(bytes.constData() + geschrieben, bytes.size() - geschrieben);
        ok = n > 0;
        if (ok)
            geschrieben += n;
    }
    if (!ok && grund)
        *grund = datei.errorString();
    return ok;
}

bool saveFileAbschliessen(QSaveFile& datei, QString* grund)
{
    if (!datei.isOpen())
        return false;
    if (!pufferAusschreiben(datei) || datei.error() != QFileDevice::NoError) {
        if (grund)
            *grund = datei.errorString();
        datei.cancelWriting();
        datei.commit(); // closes and removes the temporary file
        return false;
    }
    if (datei.commit())
        return true;
    if (grund)
        *grund = datei.errorString();
    return false;
}

bool ersetzeTextDatei(const QString& pfad, const QStringList& zeilen, DateiZugriff zugriff, QString* grund)
{
    // A live database of the program is replaced by no text file, whoever
    // asks (the write points that name it to the operator ask first).
    if (pfad.isEmpty() || istOffeneDatenbank(pfad))
        return false;
    const bool gabEs = QFile::exists(pfad);
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) {
        if (grund)
            *grund = datei.errorString();
        return false;
    }
    // A new file gets the asked access; an owner-only file never gets wider
    // access through the temporary file, which keeps the old file's rights.
    if (!gabEs || zugriff == DateiZugriff::NurBesitzer)
        datei.setPermissions(textdateiRechte(zugriff));
    QByteArray bytes;
    for (const QString& z : zeilen) {
        bytes += toCp1252(z);
        bytes += "\r\n";
    }
    if (!schreibeGanz(datei, bytes, grund)) {
        datei.cancelWriting();
        return false;
    }
    return saveFileAbschliessen(datei, grund);
}

bool haengeTextZeileAn(const QString& pfad, const QString& zeile, DateiZugriff zugriff)
{
    if (pfad.isEmpty())
        return false;
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append, textdateiRechte(zugriff)))
        return false;
    QByteArray bytes = toCp1252(zeile);
    bytes += "\r\n";
    const bool ok = datei.write(bytes) == bytes.size();
    return datei.flush() && ok;
}

bool haengeTextZeilenDauerhaftAn(const QString& pfad, const QStringList& zeilen, QString* grund)
{
    if (pfad.isEmpty())
        return false;
    QFile datei(pfad);
    const auto gescheitert = [&](const QString& text) {
        if (grund)
            *grund = text;
        return false;
    };
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append, textdateiRechte(DateiZugriff::Standard)))
        return gescheitert(datei.errorString());
    QByteArray bytes;
    for (const QString& z : zeilen) {
        bytes += toCp1252(z);
        bytes += "\r\n";
    }
    QString text;
    if (!schreibeGanz(datei, bytes, &text) || !pufferAusschreiben(datei))
        return gescheitert(text.isEmpty() ? datei.errorString() : text);
    int rc;
    do
        rc = ::fdatasync(datei.handle());
    while (rc != 0 && errno == EINTR);
    if (rc != 0)
        return gescheitert(qt_error_string(errno));
    return true;
}

bool grundOhnePlatz(const QString& grund)
{
    // Every reason here is the system's error text, as Qt words it.
    return !grund.isEmpty()
           && (grund.contains(qt_error_string(ENOSPC)) || grund.contains(qt_error_string(EDQUOT)));
}

} // namespace melvok
