#pragma once
// Field access of the logbook kinds that are not the native block: the
// fixed-width DOS text (kind 1), the short separated line (2), the short
// fixed-width line (3), the legacy fixed record (5), the label texts (6) and
// the long separated lines (7, 14, 15, 16). Each kind cuts a field out of
// the raw bytes of the entry block; WandleFeldText then turns the raw text
// into its display form by the field's type and format. Kinds 1, 5 and 6 can
// be written. Nothing is ever read or written outside the 8,000 bytes: a
// short line, a missing separator or a broken length byte gives an empty text.

#include "logbook/logbuchrec.h"

#include <QString>

namespace melvok {

class TdbProject;
class TdbQSOBase;

// --- The 6-byte reals of the legacy record ----------------------------------
// Sign in the top bit of the last byte, 39 mantissa bits below it (hidden
// leading 1), the exponent (bias 129) in the first byte; exponent 0 is 0.
double LeseReal48(const std::uint8_t r[6]);
void SchreibeReal48(std::uint8_t r[6], double v);

// --- Field texts -----------------------------------------------------------
// The display text of the raw text R of field n (1..52) of the definition;
// a date field sets istDatum and delivers its day number in datum.
QString WandleFeldText(const TLLogbuch& ll, int n, const QString& R, bool& istDatum, std::int32_t& datum);
// A display text back into the stored form of field n.
QString WandleFeldTextZurueck(const TLLogbuch& ll, int n, const QString& V);

// The raw part n of a separated line: langeZeile selects the rule of the
// long lines (a separator at the line's end ends the line).
QString LBTeilText(const QString& zeile, QChar trennz, int n, bool langeZeile);

// The text of field index of a record of the non-native kinds (before the
// column rules). Kind 5 reads the table object's legacy record.
QString LBAltFeldLesen(TdbProject* project, TdbQSOBase* db, const TLogbuchQy& rec, int index, bool& istDatum,
                       std::int32_t& datum);
// Writes field index into rec (kinds 1 and 6) or into db's legacy record
// (kind 5). The answer is the kind's: False for kind 1 and the kinds that
// cannot be written, True for kind 6 and 5 when written.
bool LBAltFeldSchreiben(TdbProject* project, TdbQSOBase* db, TLogbuchQy& rec, int index, const QString& value);
// How many texts a label record of the project keeps (kind 6).
int LBLabelTexte(const QString& projectName);
// The texts of a label record (kind 6), at most 50.
QStringList LBLabelTexteLesen(const TLogbuchQy& rec);
// The bytes a label record uses: its texts up to the last non-empty one.
std::int32_t LBLabelLaenge(const TLogbuchQy& rec);

// The column rules of the non-native kinds on the value v of column
// (before trimming) of GetQSOStrGlob.
QString LBAltSpalte(TdbProject* project, TdbQSOBase* db, int column, const TLogbuchQy& rec, const QString& v);

// The text view of the legacy record: field index 1..53.
QString QSOA2000Text(const TLogBuchA2000& a, int index, const QString& FormatString, bool& istdatum,
                     std::int32_t& IstDatumWert);

} // namespace melvok
