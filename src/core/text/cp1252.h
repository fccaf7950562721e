#pragma once
// The one conversion between program texts and the single-byte Windows-1252
// bytes of stored records and written text files. Nothing else converts.

#include <QByteArray>
#include <QString>

namespace melvok {

// One character to its byte; characters with no Windows-1252 byte become '?'.
char cp1252FromChar(QChar c);
// One byte to its character. The five bytes that Windows-1252 leaves
// undefined (81, 8D, 8F, 90, 9D) map to the control character of the same
// number, so every byte survives a round trip.
QChar cp1252ToChar(unsigned char b);

QByteArray toCp1252(const QString& text);
// Appends the bytes of text to ziel (for writers that fill one buffer).
void haengeCp1252An(QByteArray& ziel, QStringView text);
QString fromCp1252(const char* data, qsizetype length);
inline QString fromCp1252(const QByteArray& bytes) { return fromCp1252(bytes.constData(), bytes.size()); }

} // namespace melvok
