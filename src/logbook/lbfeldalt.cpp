/*
 * Reads and writes fields of the logbook kinds other than the native one. LBAltFeldLesen cuts the
 * raw text out of the record as the kind demands (fixed widths, separators, length-prefixed label
 * texts), and WandleFeldText brings dates and times into one common form; kind 5 is read from the
 * table object's own record through QSOA2000Text instead. LBAltFeldSchreiben goes the opposite way
 * for kinds 1, 5 and 6, with WandleFeldTextZurueck restoring the file's form for 1 and 6.
 * LBAltSpalte works on a text already read and completes it from sibling fields. Layout field
 * numbers count from 1, while DBBlock and the byte positions count from 0.
 */
#include "logbook/lbfeldalt.h"

#include "core/dates/hpdates.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"
#include "logbook/dbqsobase.h"
#include "logbook/lbfeld.h"
#include "refdata/baender.h"
#include "refdata/dbcall.h"
#include "refdata/dbcalldat.h"
#include "refdata/prefix.h"
#include "settings/project.h"
#include "settings/setups.h"

#include <cmath>
#include <cstring>

namespace melvok {

namespace {

// The form in which dates leave the reading functions by default and in which the writing
// functions expect them; both directions must keep to the same picture.
const QString kLfaDatum = QStringLiteral("dd.mm.yyyy");
// The matching form for times, without seconds.
const QString kLfaZeit = QStringLiteral("hh:mm");

// Codes up to 32 off both ends.
QString lfaTrim(const QString& s) { return ohneRandSteuerzeichen(s); }

// Trimmed when longer than one character.
QString lfaText(const QString& s) { return s.size() > 1 ? lfaTrim(s) : s; }

// Bytes of the block through the one codec, zero bytes read as blanks.
QString lfaBytes(const std::uint8_t* p, int n)
{
    if (n <= 0)
        return QString();
    QByteArray b(reinterpret_cast<const char*>(p), n);
    // Done before decoding, so zero bytes between characters become blanks and the positions of
    // the characters after them do not shift.
    b.replace('\0', ' ');
    return fromCp1252(b);
}

const DBFeld* lfaFeld(const TLLogbuch& ll, int n)
{
    // A number outside the layout gives nullptr; both conversions then return their text
    // unchanged.
    return (n >= 1 && n <= kMaxDBBlock) ? &ll.DBBlock[n - 1] : nullptr;
}

// Start (0-based, in field units) of field n of a fixed-width layout.
int lfaStart(const TLLogbuch& ll, int n)
{
    // Sums the widths of the fields before n: with widths 8, 5 and 3, field 3 starts at 13.
    int s = 0;
    for (int i = 1; i < n && i <= kMaxDBBlock; ++i)
        s += ll.DBBlock[i - 1].anz;
    return s;
}

int lfaUsed(const TLogbuchQy& r)
{
    // The stored length is limited to the block, so a damaged value cannot make a separated line
    // read beyond it.
    const std::int32_t l = r.LBLaenge;
    return l < 0 ? 0 : (l > kLBBlock ? kLBBlock : l);
}

// The short line of kinds 2 and 3: its length byte never reaches past the block.
QString lfaKurzeZeile(const TLogbuchQy& r) { return lfaBytes(r.LB + 1, r.LB[0]); }

// Inserts a blank so that it becomes the k-th character (1-based).
void lfaBlankAn(QString& s, int k)
{
    // k may be one past the end, which appends the blank; any other position outside the text
    // leaves it as it is.
    if (k >= 1 && k <= s.size() + 1)
        s.insert(k - 1, QLatin1Char(' '));
}

// The blanks of the one-digit day and month pictures: one in front when the
// 2nd character is the separator, then one at position 4 when the 5th is.
void lfaTagMonatBlanks(QString& r, QChar sep)
{
    // The order matters, because the second test counts positions after the first blank is in.
    // "1.2.99" becomes " 1.2.99" and then " 1. 2.99"; "12.3.99" skips the first step and becomes
    // "12. 3.99".
    if (r.size() > 1 && r[1] == sep)
        r.prepend(QLatin1Char(' '));
    if (r.size() > 4 && r[4] == sep)
        lfaBlankAn(r, 4);
}

// The picture of an example date of a 'd' field, with the blanks its
// one-digit parts need before reading; any other F is the picture itself.
QString lfaDatumBild(const QString& F, QString* R)
{
    // F is compared as a complete text: the format holds a sample date, and each sample stands for
    // one picture. R is null when writing, where only the picture is wanted.
    auto ist = [&](const char* a, const char* b) { return F == QLatin1String(a) || F == QLatin1String(b); };
    if (ist("1.2.99", "1.2.21")) {
        if (R && R->size() > 5)
            lfaTagMonatBlanks(*R, QLatin1Char('.'));
        return QStringLiteral("dd.mm.yy");
    }
    if (ist("01.02.99", "01.02.21"))
        return QStringLiteral("DD.MM.yy");
    // The last two digits tell the year's width: 19 and 20 are the start of a four-digit year cut
    // off after eight characters, whereas 99 and 21 above are complete two-digit years.
    if (ist("01.02.19", "01.02.20"))
        return QStringLiteral("DD.MM.yyyy");
    if (ist("1/2/99", "1/2/21")) {
        if (R && R->size() > 5)
            lfaTagMonatBlanks(*R, QLatin1Char('/'));
        return QStringLiteral("d/m/yy");
    }
    if (ist("1/2/1999", "1/2/2021")) {
        // The shortest text of this form, "1/2/1999", has eight characters; anything shorter is
        // left alone.
        if (R && R->size() > 7)
            lfaTagMonatBlanks(*R, QLatin1Char('/'));
        return QStringLiteral("dd/mm/yyyy");
    }
    if (ist("01/02/99", "01/02/21"))
        return QStringLiteral("DD/MM/yy");
    if (ist("01/02/19", "01/02/20"))
        return QStringLiteral("DD/MM/yyyy");
    if (ist("99/2/1", "21/2/1")) {
        // "99/2/1" first gets its month blank and is "99/ 2/1", now seven long, so the day blank
        // follows: "99/ 2/ 1". "99/12/1" is seven long from the start and needs only the second
        // step.
        if (R && R->size() > 5) {
            if (R->size() > 4 && (*R)[4] == QLatin1Char('/'))
                lfaBlankAn(*R, 4);
            if (R->size() == 7)
                lfaBlankAn(*R, 7);
        }
        return QStringLiteral("yy/mm/dd");
    }
    if (ist("1999/2/1", "2021/2/1")) {
        // The same two steps, shifted by the longer year: "1999/2/1" becomes "1999/ 2/1" and then
        // "1999/ 2/ 1".
        if (R && R->size() > 7) {
            if (R->size() > 6 && (*R)[6] == QLatin1Char('/'))
                lfaBlankAn(*R, 6);
            if (R->size() == 9)
                lfaBlankAn(*R, 9);
        }
        return QStringLiteral("yyyy/mm/dd");
    }
    if (ist("99/02/01", "21/02/01"))
        return QStringLiteral("yy/MM/DD");
    if (ist("99-02-01", "21-02-01"))
        return QStringLiteral("yy-MM-DD");
    if (ist("1999/02/", "2021/02/"))
        return QStringLiteral("yyyy/MM/DD");
    if (ist("1999-02-", "2021-02-"))
        return QStringLiteral("yyyy-MM-DD");
    // With digits alone the sample has to show the order: 0102 stands for month before day, while
    // 3101 can only be day before month.
    if (ist("010299", "010221"))
        return QStringLiteral("MMDDyy");
    if (ist("310199", "310121"))
        return QStringLiteral("DDMMyy");
    if (ist("01021999", "01022021"))
        return QStringLiteral("MMDDyyyy");
    if (ist("31011999", "31012021"))
        return QStringLiteral("DDMMyyyy");
    if (ist("19990201", "20210201"))
        return QStringLiteral("yyyyMMDD");
    if (F == QLatin1String("990201"))
        return QStringLiteral("yyMMDD");
    // An unknown sample is taken as a picture already, so layouts may also state one directly.
    return F;
}

// An hour letter is what separates time pictures from date pictures; both conversions rely on this
// one test.
bool lfaIstZeitBild(const QString& F) { return F.contains(QLatin1Char('h')) || F.contains(QLatin1Char('H')); }

// Where the n-th text of a label record lies (0-based start of its bytes
// and their count); False when the record does not hold it (a length byte
// that runs past the block ends the texts).
bool lfaLabelText(const TLogbuchQy& r, int n, int& pos, int& len)
{
    // Each text is one length byte followed by its bytes. For the lengths 3, 0 and 2, p runs 0, 4,
    // 5, so the third text has pos 6 and len 2.
    int p = 0;
    for (int i = 1; i < n; ++i) {
        if (p >= kLBBlock)
            return false;
        p += r.LB[p] + 1;
    }
    if (p >= kLBBlock)
        return false;
    const int l = r.LB[p];
    // A text that would end beyond the block is refused whole instead of being cut.
    if (p + 1 + l > kLBBlock)
        return false;
    pos = p + 1;
    len = l;
    return true;
}

// The text of the last layout field with one of the names (exactly).
QString lfaLetztesFeld(TdbProject* project, const TLLogbuch& ll, const TLogbuchQy& rec, TdbQSOBase* db,
                       std::initializer_list<const char*> namen)
{
    // Later matches overwrite earlier ones, so the highest field number wins whichever of the
    // names it carries. 0 means no match, as field numbers start at 1.
    int index = 0;
    for (int i = 1; i <= kMaxDBBlock; ++i) {
        const QString s = ll.DBBlock[i - 1].s.str();
        for (const char* n : namen)
            if (s == QLatin1String(n))
                index = i;
    }
    if (index == 0)
        return QString();
    bool istDatum = false;
    std::int32_t datum = 0;
    // Goes through the normal reading, so date and time formats are applied to these fields too.
    return lfaTrim(LBAltFeldLesen(project, db, rec, index, istDatum, datum));
}

// "7" becomes "07"; an empty text stays empty.
QString lfaZweistellig(const QString& s) { return s.size() == 1 ? QLatin1Char('0') + s : s; }

// The call-database record of the call part of a call (kind eCallCB or
// eCallCBNotiz); False when there is none.
bool lfaCallDB(TdbCall& t, const QString& call)
{
    if (!oDatCall || lfaTrim(call).isEmpty())
        return false;
    // The database is searched by the call part alone, as in lbfBasisCall; without the prefix
    // object the upper-cased call has to do.
    const QString basis = oPrefix ? oPrefix->CallAusCall(call) : call.toUpper();
    return t.FindeCall(basis, true);
}

QString lfaFrequenz(const std::uint8_t r[6])
{
    const double f = LeseReal48(r);
    const int nk = oSetups ? oSetups->getWeitere()->AnzNachkomma : 0;
    // The blanks are as wide as the mask below, six characters plus the decimals, so the column
    // keeps its width without a frequency.
    if (f <= 0)
        return QString(6 + nk, QLatin1Char(' '));
    // With 3 decimals the mask becomes "#####,###". If more are set than the literal has signs,
    // the rest of the mask is filled with blanks.
    QString nach = QStringLiteral("#########").left(nk);
    if (nach.size() < nk)
        nach = nach.leftJustified(nk, QLatin1Char(' '));
    const QString mask = QStringLiteral("#####,") + nach;
    return oStrings ? oStrings->__Form(mask, f) : QString::number(f, 'f', nk);
}

} // namespace

// --- 6-byte reals -----------------------------------------------------------------

double LeseReal48(const std::uint8_t r[6])
{
    // An exponent byte of 0 means the value zero, whatever the other bytes hold.
    if (r[0] == 0)
        return 0.0;
    // The fraction has 39 bits: the low seven of r[5] on top, then r[4] down to r[1]. The top bit
    // of r[5] is the sign and must be masked out.
    std::uint64_t m = std::uint64_t(r[5] & 0x7F);
    for (int i = 4; i >= 1; --i)
        m = (m << 8) | r[i];
    // The leading 1 is not stored. For 3.5 the exponent byte is 130 and r[5] is 0x60, a fraction
    // of 0.75, so 1.75 * 2^(130 - 129) = 3.5.
    const double mant = 1.0 + double(m) / double(std::uint64_t(1) << 39);
    const double v = std::ldexp(mant, int(r[0]) - 129);
    return (r[5] & 0x80) ? -v : v;
}

void SchreibeReal48(std::uint8_t r[6], double v)
{
    // All bytes are cleared first, so zero, infinite, not-a-number and too small values can simply
    // return and read back as 0.
    std::memset(r, 0, 6);
    if (!std::isfinite(v) || v == 0.0)
        return;
    int x = 0;
    const double f = std::frexp(std::fabs(v), &x); // |v| = f * 2^x, f in [0.5, 1)
    int e = x + 128;                                // (2f) * 2^(x - 1), bias 129
    std::uint64_t m = std::uint64_t(std::llround((2.0 * f - 1.0) * double(std::uint64_t(1) << 39)));
    // Rounding can lift the fraction to a full 2^39, one bit too many. The value is then the next
    // power of two: fraction 0 and exponent one higher.
    if (m >> 39) {
        m = 0;
        ++e;
    }
    if (e <= 0)
        return; // too small for the format: 0
    // A value too large is stored as the greatest one the format has; without this the exponent
    // would wrap round in its byte. It must follow the rounding, which can itself raise e to 256.
    if (e > 255) {
        e = 255;
        m = (std::uint64_t(1) << 39) - 1;
    }
    // The fraction goes out lowest byte first, the mirror of the loop in LeseReal48.
    r[0] = std::uint8_t(e);
    for (int i = 1; i <= 4; ++i) {
        r[i] = std::uint8_t(m & 0xFF);
        m >>= 8;
    }
    r[5] = std::uint8_t(m & 0x7F) | (v < 0 ? 0x80 : 0);
}

// --- Field texts -----------------------------------------------------------------------

QString WandleFeldText(const TLLogbuch& ll, int n, const QString& R0, bool& istDatum, std::int32_t& datum)
{
    // istDatum is only ever set to true here, so the caller has to start it as false; datum is
    // meaningful only after a date was converted.
    const DBFeld* fd = lfaFeld(ll, n);
    if (!fd)
        return R0;
    // R keeps its original length for the tests below, while T is the trimmed text handed back
    // when no format applies.
    QString R = R0;
    QString T = R.size() > 1 ? lfaTrim(R) : R;
    const char typ = fd->typ;
    QString F = fd->Format.str();
    if (typ == 'D') {
        // The field's width picks the picture, six for a two-digit year, otherwise a four-digit
        // one. A text of another length in a wider field is passed on without conversion.
        if (fd->anz == 6 || R.size() == 6 || R.size() == 8) {
            datum = ToDates::DateStringToDate(R, fd->anz == 6 ? QStringLiteral("YYMMDD") : QStringLiteral("YYYYMMDD"));
            T = ToDates::DateToDateString(datum, kLfaDatum);
        }
        istDatum = true;
        return T;
    }
    if (typ == 'd') {
        // Has to come before R is used, because the call may also insert blanks into R.
        const QString bild = lfaDatumBild(F, &R);
        datum = ToDates::DateStringToDate(lfaTrim(R), bild);
        istDatum = true;
        return ToDates::DateToDateString(datum, kLfaDatum);
    }
    if (typ != 'T' && typ != 't' && F.isEmpty())
        return T;
    // A text shaped like "12:34" is read as a time whatever format the layout states. This also
    // covers a 'T' or 't' field with no format, which would otherwise be returned as text by the
    // next test.
    if (R.size() == 5 && R[2] == QLatin1Char(':'))
        F = kLfaZeit;
    if (F.isEmpty())
        return T;
    if (lfaIstZeitBild(F)) {
        R = lfaTrim(R);
        // The text is brought to the picture's shape when it lacks the colon: "930" is filled to
        // "0930" and then becomes "09:30".
        if (F.contains(QLatin1Char(':')) && !R.contains(QLatin1Char(':'))) {
            if (R.size() == 3)
                R.prepend(QLatin1Char('0'));
            if (R.size() >= 2)
                R.insert(2, QLatin1Char(':'));
        }
        QString bild = F;
        // Seconds may be present or absent regardless of the format, so the length of the text
        // corrects the picture: "0930" under hhmmss is read as hhmm, and "093015" under hhmm as
        // hhmmss.
        if (R.size() == 4 && F == QLatin1String("hhmmss"))
            bild = QStringLiteral("hhmm");
        else if (R.size() == 5 && F == QLatin1String("hh:mm:ss"))
            bild = kLfaZeit;
        else if (R.size() == 6 && F == QLatin1String("hhmm"))
            bild = QStringLiteral("hhmmss");
        else if (R.size() == 8 && F == QLatin1String("hh:mm"))
            bild = QStringLiteral("hh:mm:ss");
        // Every time picture ends in the common form, so seconds are read but not passed on.
        return ToDates::TimeToTimeString(ToDates::TimeStringToTime(R, bild), kLfaZeit);
    }
    // This and the two tests below treat sample times as the date samples are treated: they
    // contain no hour letter and would otherwise be taken for date pictures.
    if (F == QLatin1String("01:23"))
        return ToDates::TimeToTimeString(ToDates::TimeStringToTime(lfaTrim(R), kLfaZeit), kLfaZeit);
    if (F == QLatin1String("1:23")) {
        const QString r = lfaTrim(R);
        // The length decides the hour's digits: "9:05" has four characters and is read with a
        // one-digit hour.
        return ToDates::TimeToTimeString(
            ToDates::TimeStringToTime(r, r.size() == 4 ? QStringLiteral("H:mm") : QStringLiteral("HH:mm")), kLfaZeit);
    }
    if (F == QLatin1String("0123"))
        return ToDates::TimeToTimeString(ToDates::TimeStringToTime(lfaTrim(R), QStringLiteral("hhmm")), kLfaZeit);
    // What remains is taken as a date picture, for other field types with a format as well.
    datum = ToDates::DateStringToDate(lfaTrim(R), F);
    istDatum = true;
    return ToDates::DateToDateString(datum, kLfaDatum);
}

QString WandleFeldTextZurueck(const TLLogbuch& ll, int n, const QString& V)
{
    const DBFeld* fd = lfaFeld(ll, n);
    if (!fd)
        return V;
    const char typ = fd->typ;
    const QString F = fd->Format.str();
    // Dates are written with zero-filled digits, the form such a file
    // holds ("990201"); the upper-case pictures would fill with blanks.
    if (typ == 'D')
        return ToDates::DateToDateString(ToDates::DateStringToDate(V, kLfaDatum),
                                         fd->anz == 6 ? QStringLiteral("yymmdd") : QStringLiteral("yyyymmdd"));
    // Without a format the value is stored as given; 'D' fields are already done, as their form
    // comes from the type and width alone.
    if (F.isEmpty())
        return V;
    // A time picture writes a time whatever the field's type, as reading
    // reads one; a date written with it would not read back.
    if (lfaIstZeitBild(F))
        return ToDates::TimeToTimeString(ToDates::TimeStringToTime(V, kLfaZeit), F);
    if (typ == 'T' || typ == 't')
        return V;
    // A 'd' field's format is an example date: write with the picture it names.
    const QString bild = typ == 'd' ? lfaDatumBild(F, nullptr).toLower() : F;
    // Lower case makes a sample's picture zero-filled: with "01.02.99" in the layout, 05.03.2021
    // is written as "05.03.21".
    return ToDates::DateToDateString(ToDates::DateStringToDate(V, kLfaDatum), bild);
}

// Returns the n-th part of a separated line, counted from 1, and an empty text when there are
// fewer parts. The two kinds of line differ only when the line ends with a separator and the part
// after it is wanted: for "A;B;" and n = 3 a long line gives an empty text, a short one the part
// before, "B".
QString LBTeilText(const QString& zeile, QChar trennz, int n, bool langeZeile)
{
    auto bisTrenner = [&](int ab) {
        const QString t = zeile.mid(ab);
        const int k = t.indexOf(trennz);
        return k < 0 ? t : t.left(k);
    };
    int zaehler = 1;
    int start = 0;
    const int len = int(zeile.size());
    for (int i = 1; i <= len; ++i) {
        // Tested before the character is looked at, so a part is returned one step after the
        // separator that opens it.
        if (zaehler == n)
            return bisTrenner(start);
        if (zeile[i - 1] == trennz) {
            const int vorher = start;
            start = i;
            ++zaehler;
            // A separator in last place leaves no further step for the test above, so this case is
            // settled here.
            if (zaehler == n && i == len)
                return langeZeile ? QString() : bisTrenner(vorher);
        }
    }
    return QString();
}

// Empty texts are kept in the list, since the position in it is the field number; a cleared block
// therefore gives 50 empty texts. A text running past the block ends the list.
QStringList LBLabelTexteLesen(const TLogbuchQy& rec)
{
    QStringList r;
    int p = 0;
    for (int i = 0; i < 50 && p < kLBBlock; ++i) {
        const int l = rec.LB[p];
        if (p + 1 + l > kLBBlock)
            break;
        r << lfaBytes(rec.LB + p + 1, l);
        p += l + 1;
    }
    return r;
}

// The length up to the last text that is not empty. Lengths 3, 0, 2 followed by zeros give 8: the
// empty text in the middle counts with its length byte, the empty ones at the end do not.
std::int32_t LBLabelLaenge(const TLogbuchQy& rec)
{
    int p = 0;
    int ende = 0;
    for (int i = 0; i < 50 && p < kLBBlock; ++i) {
        const int l = rec.LB[p];
        if (p + 1 + l > kLBBlock)
            break;
        p += l + 1;
        if (l > 0)
            ende = p;
    }
    return ende;
}

// Tells how many texts are kept on writing, from the project's name alone, so renaming a project
// can change the result. 50 is also the limit of the reading loops.
int LBLabelTexte(const QString& name)
{
    // Only the names the label layouts are known by; other label products
    // keep every text.
    if (name == QLatin1String("Disketten"))
        return 9;
    if (name == QLatin1String("Adresse doppelt") || name == QLatin1String("Adresse-doppelt"))
        return 6;
    if (name == QStringLiteral("Einsch\u00fcbe") || name == QLatin1String("Ordner")
        || name == QStringLiteral("H\u00e4ngeordner"))
        return 2;
    return 50;
}

QString LBAltFeldLesen(TdbProject* project, TdbQSOBase* db, const TLogbuchQy& rec, int index, bool& istDatum,
                       std::int32_t& datum)
{
    const TLLogbuch* llp = project ? project->getLLP() : nullptr;
    if (!llp || index <= 0)
        return QString();
    const TLLogbuch& ll = *llp;
    const int typ = ll.DateiTyp;
    // Handled before the range check because kind 5 has its own field numbers and does not use the
    // layout's DBBlock.
    if (typ == 5) {
        if (ll.Logbuchprogramm.str() != QLatin1String("ORVALIS") || !db)
            return QString();
        return QSOA2000Text(db->getRecA2000(), index, QString(), istDatum, datum);
    }
    // Protects the DBBlock accesses below. Kind 6 is exempt, as it takes its texts by position and
    // has its own limit of 50.
    if (index > kMaxDBBlock && typ != 6)
        return QString();
    QString raw;
    switch (typ) {
    case 1: {
        // The fields start behind the record's first byte: with widths 8 and 5, field 2 begins at
        // byte 9.
        const int von = 1 + lfaStart(ll, index);
        // A field reaching past the block is shortened to what is left; one starting beyond it
        // reads as empty.
        const int n = std::min<int>(ll.DBBlock[index - 1].anz, kLBBlock - von);
        if (von >= kLBBlock || n <= 0)
            return QString();
        // The DOS bytes go through the one codec; Konv2MW then restores
        // the umlauts and sharp s the DOS code page puts elsewhere.
        const QString t = WandleFeldText(ll, index, lfaTrim(lfaBytes(rec.LB + von, n)), istDatum, datum);
        return oStrings ? oStrings->Konv2MW(t) : t;
    }
    case 2:
        raw = LBTeilText(lfaKurzeZeile(rec), QChar(QLatin1Char(ll.Trennz)), index, false);
        break;
    case 3:
        // The widths are applied to the decoded line, where each byte has become one character; a
        // field behind the line's end is empty.
        raw = lfaKurzeZeile(rec).mid(lfaStart(ll, index), ll.DBBlock[index - 1].anz);
        break;
    case 6: {
        int pos = 0, len = 0;
        if (index > 50 || !lfaLabelText(rec, index, pos, len))
            return QString();
        raw = lfaTrim(lfaBytes(rec.LB + pos, len));
        break;
    }
    case 7: case 14: case 15: case 16:
        // These kinds use the whole block up to LBLaenge as their line, not the one led by a
        // length byte.
        raw = LBTeilText(lfaBytes(rec.LB, lfaUsed(rec)), QChar(QLatin1Char(ll.Trennz)), index, true);
        break;
    default: return QString();
    }
    return WandleFeldText(ll, index, raw, istDatum, datum);
}

// The answer does not say whether rec changed: kind 1 writes and still answers False, and kind 5
// alters the table object's record and leaves rec alone. Compare the record to find out, as
// SetQSOStrPrim does.
bool LBAltFeldSchreiben(TdbProject* project, TdbQSOBase* db, TLogbuchQy& rec, int index, const QString& value)
{
    const TLLogbuch* llp = project ? project->getLLP() : nullptr;
    if (!llp || index <= 0)
        return false;
    const TLLogbuch& ll = *llp;
    QString v = value;
    v.replace(QLatin1Char(';'), QLatin1Char(','));
    switch (ll.DateiTyp) {
    case 1: {
        if (index > kMaxDBBlock)
            return false;
        // Must stay the same calculation as in LBAltFeldLesen, or a field is written elsewhere
        // than it is read.
        const int von = 1 + lfaStart(ll, index);
        const int n = std::min<int>(ll.DBBlock[index - 1].anz, kLBBlock - von);
        if (von < kLBBlock && n > 0 && oStrings)
            oStrings->putdbStr(rec.LB + von, n, WandleFeldTextZurueck(ll, index, v));
        return false;
    }
    case 6: {
        const int anzahl = LBLabelTexte(project->Name());
        QStringList texte = LBLabelTexteLesen(rec);
        // Filled up to 50 so that the index and the loop below stay inside the list even when a
        // damaged block gave fewer texts.
        while (texte.size() < 50)
            texte << QString();
        // A field the layout does not keep cannot be written.
        const bool passt = index <= anzahl;
        // For an index the layout does not keep, the texts are still packed again below, and those
        // beyond anzahl are lost.
        if (passt)
            texte[index - 1] = WandleFeldTextZurueck(ll, index, v);
        std::uint8_t block[kLBBlock];
        std::memset(block, 0, sizeof block);
        int p = 0;
        // All texts are packed anew because a changed length moves each one behind it. Working in
        // a separate block allows the early return to leave the record whole.
        for (int i = 0; i < anzahl; ++i) {
            QByteArray b = toCp1252(texte[i]);
            // The length byte holds no more than 255.
            b.truncate(255);
            if (p + 1 + b.size() > kLBBlock)
                return false; // would not fit: the record stays as it was
            block[p] = std::uint8_t(b.size());
            std::memcpy(block + p + 1, b.constData(), std::size_t(b.size()));
            p += int(b.size()) + 1;
        }
        std::memcpy(rec.LB, block, sizeof block);
        // Includes the length bytes of empty texts at the end, unlike LBLabelLaenge: with two
        // texts kept, "AB" and an empty one give 4 here and 3 there.
        rec.LBLaenge = p;
        return passt;
    }
    case 5: {
        if (ll.Logbuchprogramm.str() != QLatin1String("ORVALIS") || !db)
            return false;
        // A copy is changed and handed back after the switch, so an early return leaves the table
        // object's record as it was.
        TLogBuchA2000 a = db->getRecA2000();
        const QByteArray b = toCp1252(v);
        auto kurz = [&](auto& feld) { feld.assignBytes(b.constData(), b.size()); };
        // An empty value is stored as 0, which QSOA2000Text reads back as empty.
        auto byte1 = [&]() { return b.isEmpty() ? char(0) : b[0]; };
        // The numbers have to match the cases in QSOA2000Text. One without a case of its own
        // changes nothing but still answers True.
        switch (index) {
        case 1: kurz(a.amCall); break;
        case 2: a.amDatum = ToDates::DateStringToDate(v, kLfaDatum); break;
        case 3: a.amUTCf = ToDates::TimeStringToTime(v, kLfaZeit); break;
        case 4: SchreibeReal48(a.amFreq1_r48, oStrings ? oStrings->Str2Double(v) : v.toDouble()); break;
        case 5: kurz(a.amMode); break;
        case 6: kurz(a.amRSTs); break;
        case 7: kurz(a.amRSTr); break;
        case 8: kurz(a.amName); break;
        case 10: kurz(a.amRemarks_alt); break;
        case 11: a.amUTCt = ToDates::TimeStringToTime(v, kLfaZeit); break;
        case 12: SchreibeReal48(a.amFreq2_r48, oStrings ? oStrings->Str2Double(v) : v.toDouble()); break;
        case 13: kurz(a.amSat); break;
        case 14: kurz(a.amMyPwr_alt); break;
        case 15: kurz(a.amLOC); break;
        case 16: kurz(a.amMyAnt_alt); break;
        case 17: kurz(a.amMyTRX_alt); break;
        case 18: kurz(a.amDOK8); break;
        case 19: kurz(a.amSpecial_alt); break;
        case 20: kurz(a.amEigLoc); break;
        case 21: kurz(a.amQTH); break;
        case 22: a.amQSL_r = byte1(); break;
        case 23: a.amQSL_w = byte1(); break;
        case 24: kurz(a.amDXCC); break;
        case 26: kurz(a.amState); break;
        case 27: kurz(a.amIOTANr); break;
        case 28: kurz(a._amRSTWKD); break;
        case 29: kurz(a.amWAZ); break;
        case 30: kurz(a.amITU); break;
        case 31: kurz(a.amContinent); break;
        case 32: kurz(a.amWAE); break;
        case 33: case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 41: case 42: case 43: {
            // The order must follow the field numbers, as the entry is picked by index - 33: 33
            // gives eCFAGCW and 43 gives eCFM6.
            static const enumCallFeld felder[] = {eCFAGCW, eCFDIG, eCFExCall, eCFMF, eCFCallBem, eCFM1,
                                                  eCFM2,   eCFM3,  eCFM4,     eCFM5, eCFM6};
            if (oDatCall) {
                TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
                // Only a failed save answers False. An unknown call just skips the write, and the
                // function goes on to answer True.
                if (lfaCallDB(t, a.amCall.str()) && t.SetFeld(felder[index - 33], v) && !t.Change(eDBChangeFast))
                    return false;
            }
            break;
        }
        case 46: kurz(a.lcZus); break;
        case 50: kurz(a.amLocPref); break;
        // The low byte of the first character is kept directly, without the codec; reading turns
        // it back the same way.
        case 51: a.selektiert = v.isEmpty() ? 0 : std::uint8_t(v[0].unicode() & 0xFF); break;
        case 52: a.amFestDXCC = byte1(); break;
        case 53: kurz(a.amCountyKZ); break;
        case 44: case 45: case 47: case 48: case 49: return false;
        default: break;
        }
        db->setRec(a);
        return true;
    }
    default: return false;
    }
}

QString LBAltSpalte(TdbProject* project, TdbQSOBase* db, int column, const TLogbuchQy& rec, const QString& v0)
{
    const TLLogbuch* llp = project ? project->getLLP() : nullptr;
    if (!llp)
        return v0;
    const TLLogbuch& ll = *llp;
    QString v = v0;
    const bool legacy = ll.DateiTyp == 5;
    if (!legacy && column == 3 && oPrefix) {
        // A text the lookup does not resolve stays as it was read.
        const QString pfx = oPrefix->ADIFNr2DXCC(lfaTrim(v));
        if (!pfx.isEmpty())
            v = lfaTrim(pfx);
    }
    if (!legacy && column == 2) {
        // The call is put together from separate layout fields: prefix "F" and suffix "P" around
        // "CALL" give "F/CALL/P". Layouts without such fields leave it unchanged.
        const QString pre = lfaLetztesFeld(project, ll, rec, db, {"CALLPREFIX"});
        const QString suf = lfaLetztesFeld(project, ll, rec, db, {"SUFFIX", "CALLSUFFIX", "BESONDERES"});
        if (!pre.isEmpty())
            v = pre + QLatin1Char('/') + v;
        if (!suf.isEmpty())
            v = v + QLatin1Char('/') + suf;
    }
    if (legacy && column == 44 && db) {
        // Always the start time of the driver's work record, with seconds.
        TLogBuchA2000 a = db->getRecA2000();
        // Without a work record the copy fetched above is used. The bytes are copied because the
        // pointer is to plain characters, not to the record type.
        if (const char* w = db->getPRec(false))
            std::memcpy(&a, w, sizeof a);
        // Returns ahead of the test below, so the text already read is replaced even when it is
        // not empty.
        return ToDates::TimeToTimeString(a.amUTCf, QStringLiteral("hh:mm:ss"));
    }
    // From here on values are only filled in, never replaced.
    if (!lfaTrim(v).isEmpty())
        return v;
    if (!legacy && (column == 28 || column == 44 || column == 37)) {
        // Columns 28 and 44 are made from the start time's parts, 37 from the end time's.
        const bool an = column != 37;
        const QString h = lfaLetztesFeld(project, ll, rec, db, {an ? "TIME_ON_H" : "TIME_OFF_H"});
        const QString m = lfaLetztesFeld(project, ll, rec, db, {an ? "TIME_ON_M" : "TIME_OFF_M"});
        // Hour "7" and minute "5" give "07:05"; column 44 then becomes "07:05:00".
        v = lfaZweistellig(h) + QLatin1Char(':') + lfaZweistellig(m);
        if (column == 44)
            v += QStringLiteral(":00");
    } else if (legacy && column == 40 && db && oBaender) {
        const TLogBuchA2000 a = db->getRecA2000();
        // Taken from the second frequency; the band of the first one is field 47 in QSOA2000Text.
        const double f = LeseReal48(a.amFreq2_r48);
        if (f > 0)
            v = oBaender->Freq2BandName(f, eBandnameMitFrageZeichen);
    }
    return v;
}

QString QSOA2000Text(const TLogBuchA2000& a, int index, const QString& FormatString, bool& istdatum,
                     std::int32_t& IstDatumWert)
{
    // Only field 2 sets this to true and fills IstDatumWert.
    istdatum = false;
    // One format serves both dates and times, so the caller has to pass one that suits the field
    // it asks for.
    const QString dbild = FormatString.isEmpty() ? kLfaDatum : FormatString.left(40);
    const QString zbild = FormatString.isEmpty() ? kLfaZeit : FormatString.left(40);
    auto callbuch = [&](enumCallFeld f) {
        if (!oDatCall)
            return QString();
        // A table of its own is opened for each field read, so the current record of a caller's
        // table is not moved.
        TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
        return lfaCallDB(t, a.amCall.str()) ? lfaText(t.Feld(f)) : QString();
    };
    auto notiz = [&]() {
        if (!oDatCall)
            return QString();
        TdbCall t(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
        return lfaCallDB(t, a.amCall.str()) ? t.Notiz() : QString();
    };
    auto zeichen = [](char c) { return c == 0 ? QString() : fromCp1252(&c, 1); };
    switch (index) {
    case 1: return lfaText(a.amCall.str());
    case 2:
        istdatum = true;
        IstDatumWert = a.amDatum;
        return ToDates::DateToDateString(a.amDatum, dbild);
    case 3: return ToDates::TimeToTimeString(a.amUTCf, zbild);
    // Not trimmed, so the frequency keeps the fixed width of its mask.
    case 4: return lfaFrequenz(a.amFreq1_r48);
    case 5: return lfaText(a.amMode.str());
    case 6: return lfaText(a.amRSTs.str());
    case 7: return lfaText(a.amRSTr.str());
    case 8: return lfaText(a.amName.str());
    // Not stored in the record but looked up by call, date and start time, with the callbook as
    // the second source.
    case 9: return lfaText(QSLviaVonCall(a.amCall.str(), a.amDatum, a.amUTCf, true));
    case 10: return lfaText(a.amRemarks_alt.str());
    case 11: {
        const QString t = ToDates::TimeToTimeString(a.amUTCt, zbild);
        // An end time of midnight is shown only when the settings ask for it. The test is on the
        // finished text, so it takes effect only with a picture that yields "00:00".
        const bool nullZeit = oSetups && oSetups->getWeitere()->NullZeit;
        return (!nullZeit && t == QLatin1String("00:00")) ? QString() : t;
    }
    case 12: return lfaFrequenz(a.amFreq2_r48);
    case 13: return lfaText(a.amSat.str());
    case 14: return lfaText(a.amMyPwr_alt.str());
    case 15: return lfaText(a.amLOC.str());
    case 16: return lfaText(a.amMyAnt_alt.str());
    case 17: return lfaText(a.amMyTRX_alt.str());
    case 18: return lfaText(a.amDOK8.str());
    case 19: return lfaText(a.amSpecial_alt.str());
    case 20: return lfaText(a.amEigLoc.str());
    case 21: return lfaText(a.amQTH.str());
    case 22: return zeichen(a.amQSL_r);
    case 23: return zeichen(a.amQSL_w);
    case 24: return a.amDXCC.str();
    case 26: return lfaText(a.amState.str());
    case 27: return lfaText(a.amIOTANr.str());
    case 28: return lfaText(a._amRSTWKD.str());
    case 29: return lfaText(a.amWAZ.str());
    case 30: return lfaText(a.amITU.str());
    case 31: return lfaText(a.amContinent.str());
    case 32: return lfaText(a.amWAE.str());
    case 33: return callbuch(eCFAGCW);
    case 34: return callbuch(eCFDIG);
    case 35: return callbuch(eCFExCall);
    case 36: return callbuch(eCFMF);
    case 37: return callbuch(eCFCallBem);
    case 38: return callbuch(eCFM1);
    case 39: return callbuch(eCFM2);
    case 40: return callbuch(eCFM3);
    case 41: return callbuch(eCFM4);
    case 42: return callbuch(eCFM5);
    case 43: return callbuch(eCFM6);
    case 45: return notiz();
    case 46: return lfaText(a.lcZus.str());
    case 47: {
        const double f = LeseReal48(a.amFreq1_r48);
        return oBaender ? oBaender->Freq2BandName(f, eBandnameNormal) : QString();
    }
    // The same mark as native column 58: it tells that a note exists without giving its text.
    case 49: return notiz().isEmpty() ? QString() : QStringLiteral("C");
    case 50: return a.amLocPref.str();
    case 51: return a.selektiert == 0 ? QString() : QString(QChar(a.selektiert));
    case 52: return zeichen(a.amFestDXCC);
    case 53: return a.amCountyKZ.str();
    default: return QString();
    }
}

} // namespace melvok
