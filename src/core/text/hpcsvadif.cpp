// CSV and ADIF fields of the string object.
#include "core/text/hpstrings.h"

#include "core/text/adifleser.h"

#include <algorithm>

namespace melvok {
namespace {

const QString& csvQuoteSemi()
{
    static const QString s = QStringLiteral("\";");
    return s;
}
const QString& csvQuoteComma()
{
    static const QString s = QStringLiteral("\",");
    return s;
}

enum class CsvLayout { QuotedSemicolon, QuotedComma, Plain };

// The layout is judged once from the whole line, not per field: one place where two quoted fields
// meet decides it. A line with both separators counts as semicolon text.
CsvLayout csvLayoutOf(const QString& s)
{
    if (s.contains(QStringLiteral("\";\"")))
        return CsvLayout::QuotedSemicolon;
    if (s.contains(QStringLiteral("\",\"")))
        return CsvLayout::QuotedComma;
    return CsvLayout::Plain;
}

// Splits a comma text into its items: ',' separates, an item in double
// quotes may hold commas and blanks and writes a quote as two quotes.
QStringList commaTextItems(const QString& s)
{
    QStringList items;
    // An empty text has no items at all, while a lone "," has two empty ones.
    if (s.isEmpty())
        return items;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (true) {
        QString item;
        while (i < n && s.at(i) == u' ')
            ++i;
        if (i < n && s.at(i) == u'"') {
            ++i;
            // A doubled quote is one quote of the value, a single one ends the item: "a""b" is
            // read as a"b. Without a closing quote the item runs to the end of the text.
            while (i < n) {
                if (s.at(i) == u'"') {
                    if (i + 1 < n && s.at(i + 1) == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += s.at(i++);
            }
            while (i < n && s.at(i) != u',')
                ++i; // text after the closing quote up to the comma is dropped
        } else {
            while (i < n && s.at(i) != u',')
                item += s.at(i++);
            // Only unquoted items lose their trailing blanks; within quotes blanks belong to the
            // value.
            while (item.endsWith(u' '))
                item.chop(1);
        }
        items.append(item);
        if (i >= n)
            break;
        ++i; // the comma
        if (i >= n) {
            items.append(QString()); // a trailing comma ends an empty item
            break;
        }
    }
    return items;
}

// Writes what commaTextItems reads back to the same items. An empty item gets quotes as well,
// because a list of one empty item would otherwise become an empty text, which reads as no items.
QString commaTextOf(const QStringList& items)
{
    QString out;
    for (qsizetype k = 0; k < items.size(); ++k) {
        const QString& item = items.at(k);
        if (k > 0)
            out += u',';
        const bool quote = item.isEmpty() || item.contains(u',') || item.contains(u' ')
                           || item.contains(u'"');
        if (quote) {
            QString q = item;
            q.replace(u'"', QStringLiteral("\"\""));
            out += u'"' + q + u'"';
        } else {
            out += item;
        }
    }
    return out;
}

} // namespace

// Columns count from 1. Each layout branch cuts the raw field out, quotes included, and the common
// end cleans it. da tells a column that was found from a missing one, as both may return an empty
// text.
QString ToStrings::FindeWertCSVPrim(int Spalte, const QString& sIn, bool& da, bool dotrim) const
{
    da = false;
    if (sIn.isEmpty() || Spalte < 1)
        return {};

    // The scan moves a view along the line: the rest of a line of many
    // columns is not copied once per column passed.
    QStringView s = sIn;
    QString f;
    switch (csvLayoutOf(sIn)) {
    case CsvLayout::QuotedSemicolon:
        for (int i = 1; i <= Spalte; ++i) {
            const qsizetype pq = s.indexOf(csvQuoteSemi());
            if (pq < 0 && i < Spalte)
                return {};
            // In this layout quoted and unquoted fields may be mixed, so the first character of
            // the rest decides how the field ends: at quote and semicolon, or at the next
            // semicolon.
            if (i == Spalte) {
                if (pq < 0 && !s.contains(u';')) {
                    f = s.toString();
                } else if (s.startsWith(u';')) {
                    return {}; // an empty field is returned uncleaned
                } else if (s.startsWith(u'"')) {
                    f = s.left(pq + 1).toString(); // up to and including the closing quote
                } else {
                    f = s.left(s.indexOf(u';')).toString();
                }
                break;
            }
            // A quoted field is passed by its closing quote and separator, so a semicolon within
            // the quotes does not count as a column. With "a;b";"c" column 2 is c.
            if (s.startsWith(u'"'))
                s = s.mid(pq + 2);
            else
                s = s.mid(s.indexOf(u';') + 1);
        }
        break;
    case CsvLayout::QuotedComma:
        for (int i = 1; i <= Spalte; ++i) {
            const qsizetype pq = s.indexOf(csvQuoteComma());
            if (pq < 0) {
                if (i < Spalte)
                    return {};
                f = s.toString();
                break;
            }
            if (i == Spalte) {
                f = s.left(pq + 1).toString();
                break;
            }
            s = s.mid(pq + 2);
        }
        break;
    case CsvLayout::Plain:
        for (int i = 1; i <= Spalte; ++i) {
            const qsizetype p = s.indexOf(u';');
            if (p < 0) {
                if (i < Spalte)
                    return {};
                f = s.toString();
                break;
            }
            if (i == Spalte) {
                f = s.left(p).toString();
                break;
            }
            s = s.mid(p + 1);
        }
        break;
    }

    da = true;
    // Must be taken before f is trimmed. With dotrim off, leading blanks shrink to one, and only
    // if more than two characters remain: "  abc" gives " abc", but " ab" gives "ab".
    const bool keepBlank = !dotrim && trim(f).size() > 2 && f.startsWith(u' ');
    f = trim(f);
    if (f.startsWith(u'"'))
        f.remove(0, 1);
    if (f.endsWith(u'"'))
        f.chop(1);
    // The second trim removes blanks that stood inside the quotes.
    f = trim(f);
    if (f.isEmpty())
        return {};
    return keepBlank ? u' ' + f : f;
}

QString ToStrings::FindeWertCSV(int Spalte, const QString& s, bool dotrim) const
{
    bool da = false;
    return FindeWertCSVPrim(Spalte, s, da, dotrim);
}

// Splits at each semicolon without regard to quotes and returns the field as it stands, neither
// trimmed nor unquoted. It suits only lines whose values hold no semicolon.
QString ToStrings::FindeWertCSVFast(int Spalte, const QString& s) const
{
    if (Spalte < 1)
        return {};
    const QStringList felder = s.split(u';');
    return Spalte <= felder.size() ? felder.at(Spalte - 1) : QString();
}

std::int32_t ToStrings::GetIntCSV(int Spalte, const QString& s) const
{
    QString t = FindeWertCSV(Spalte, s, true);
    // Only the first point is taken out, as a thousands mark: "1.234" goes on as 1234. A text with
    // a comma gives 0.
    const qsizetype punkt = t.indexOf(u'.');
    if (punkt >= 0)
        t.remove(punkt, 1);
    if (!t.contains(u',') && IstZahl(t, false))
        return StrToIntPunkt(t);
    return 0;
}

double ToStrings::GetFloatCSV(int i, const QString& s) const
{
    QString t = FindeWertCSV(i, s, true);
    // The comma serves as the decimal mark from here on, so "7.5" and "7,5" reach StrToFloat
    // alike.
    t.replace(u'.', u',');
    if (!IstZahl(t, false))
        return 0.0;
    const qsizetype blank = t.indexOf(u' ');
    if (blank > 0)
        t.truncate(blank);
    return StrToFloat(t);
}

// Rebuilds the whole line instead of patching it: the columns are read cleaned and written back
// without quotes, each followed by a semicolon. Setting column 2 of "a";"b" to x gives a;x;
// whatever the layout was before.
void ToStrings::SetzeWertCSV(int Spalte, const QString& wert, QString& s) const
{
    constexpr int kMaxSpalten = 100;
    if (Spalte < 1 || Spalte > kMaxSpalten)
        return;
    QStringList felder;
    int letzte = 0;
    for (int i = 1; i <= kMaxSpalten; ++i) {
        bool da = false;
        felder.append(FindeWertCSVPrim(i, s, da, true));
        if (da)
            letzte = i;
    }
    felder[Spalte - 1] = wert;
    // A column beyond the last one found is allowed, and the gap fills with empty fields: column 4
    // set to x in a;b gives a;b;;x;
    const int bis = std::max(letzte, Spalte);
    QString neu;
    for (int i = 0; i < bis; ++i)
        neu += felder.at(i) + u';';
    s = neu;
}

QString ToStrings::FindeWertComma(int Spalte, const QString& s)
{
    // TSCommaTemp is a member that each comma call overwrites, so its content holds only until the
    // next one.
    TSCommaTemp = commaTextItems(s);
    if (Spalte < 1 || Spalte > TSCommaTemp.size())
        return {};
    return TSCommaTemp.at(Spalte - 1);
}

void ToStrings::SetzeWertComma(int Spalte, const QString& wert, QString& s)
{
    TSCommaTemp = commaTextItems(s);
    // Unlike SetzeWertCSV this never adds columns: a number outside the existing ones leaves s as
    // it was.
    if (Spalte < 1 || Spalte > TSCommaTemp.size())
        return;
    TSCommaTemp[Spalte - 1] = wert;
    s = commaTextOf(TSCommaTemp);
}

void ToStrings::Semikolon2Komma(QStringList& TS) const
{
    for (QString& z : TS) {
        z.replace(u';', QStringLiteral("\",\""));
        z = u'"' + z + u'"';
    }
}

void ToStrings::Komma2Semikolon(QStringList& TS) const
{
    for (QString& z : TS) {
        // The separators must go first, or the later search for quote and comma would stop at the
        // end of the first field. The line "a","b", becomes "a;b", then a;b", and at last a;b;
        z.replace(QStringLiteral("\",\""), QStringLiteral(";"));
        z.remove(0, 1);
        const qsizetype p = z.indexOf(csvQuoteComma());
        if (p >= 0)
            z.replace(p, 2, QStringLiteral(";"));
    }
}

// The length counts the trimmed value, and the closing blank lies outside it: BAND with " 20m "
// gives <BAND:3>20m and a blank. Characters equal file bytes only when the text is written in a
// single-byte code such as Windows-1252.
QString ToStrings::StrADIFs(const QString& head, const QString& wert, const QString& typ) const
{
    const QString w = trim(wert);
    QString r = u'<' + head + u':' + QString::number(w.size());
    if (!typ.isEmpty())
        r += u':' + typ;
    return r + u'>' + w + u' ';
}

QString ToStrings::FindeWertADIFs(const QString& strADIFVarName, const QString& strLine,
                                  const QString& strLineorig) const
{
    // The tag is found by its exact name in any case, so the text of the
    // original line serves for both the search and the value.
    const QString& quelle = strLineorig.isEmpty() ? strLine : strLineorig;
    const std::optional<QString> wert = findeAdifWert(quelle, strADIFVarName);
    // A missing item and an empty one both come back as an empty text.
    return wert ? trim(*wert) : QString();
}

} // namespace melvok
