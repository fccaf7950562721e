#pragma once
// Small helpers every subsystem uses: the choice between a German and an
// English text, the hook for shown texts, comparing two decimal numbers at a
// given precision, the platform test and the category trace.

#include <QChar>
#include <QString>

#include <cstdint>

namespace melvok {

// The language byte: 1 German, 0 English. The settings load caps higher
// values to 1; contests that need English texts set 0; the main window sets
// 1 again when it closes.
extern std::uint8_t GlobSprache;

// de when the language byte is exactly 1, else en.
QString SprachText(const QString& de, const QString& en);
// The hook through which captions, column titles and messages pass before
// they are shown; answers s unchanged.
QString UebersetzeText(const QString& s);
// x compared with y at n integer digits and m decimals, both rounded half
// away from zero to m decimals: op '!' differ, '=' equal, '<' x below y,
// '>' x above y; any other op gives false.
bool VergleicheFloatMaske(std::uint8_t n, std::uint8_t m, QChar op, double x, double y);
// True on the platform family that supports the shell file operations; this
// program's platforms all do.
bool IstWinNT();
// A trace point by category; it records nothing.
void ProtokollKategorie(const QString& kategorie, const QString& s);

} // namespace melvok
