#pragma once
// The font style set shared by printouts and the font dialog.
#include <cstdint>

namespace melvok {

// Combine with |.
enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

} // namespace melvok
