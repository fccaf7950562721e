#include "core/text/adifleser.h"

#include "core/text/cp1252.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace melvok {
namespace {

enum class AdifStueckArt { Feld, Satzende, Kopfende, Kaputt, Ende };

struct AdifStueck {
    AdifStueckArt art = AdifStueckArt::Ende;
    QStringView name;
    QStringView typ;
    QStringView wert;
};

char16_t adifGross(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

// a equals b apart from the case of ASCII letters.
bool adifGleichOhneFall(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (adifGross(a[i].unicode()) != adifGross(b[i].unicode()))
            return false;
    return true;
}

QString adifGrossText(QStringView v)
{
    QString s(v.size(), Qt::Uninitialized);
    QChar* d = s.data();
    for (qsizetype i = 0; i < v.size(); ++i)
        d[i] = QChar(adifGross(v[i].unicode()));
    return s;
}

// Characters a name or type indicator may hold: printable ASCII without
// blanks, commas and braces (':', '<' and '>' cannot reach here).
bool adifNameZeichen(char16_t c)
{
    return c > 0x20 && c < 0x7F && c != u',' && c != u'{' && c != u'}';
}

bool adifNameGut(QStringView v)
{
    for (const QChar c : v)
        if (!adifNameZeichen(c.unicode()))
            return false;
    return true;
}

// Text of a value: no control codes apart from tab and line breaks, and none
// of DEL and the undefined Windows-1252 bytes (they decode to 7F..9F).
bool adifWertGut(QStringView v)
{
    for (const QChar c : v) {
        const char16_t u = c.unicode();
        if (u < 0x20) {
            if (u != u'\t' && u != u'\n' && u != u'\r')
                return false;
        } else if (u >= 0x7F && u <= 0x9F) {
            return false;
        }
    }
    // A value that runs over an end of record had a length too long for it:
    // taking it would fuse two records into one.
    if (v.contains(u'<')
        && (v.contains(u"<EOR>", Qt::CaseInsensitive) || v.contains(u"<EOH>", Qt::CaseInsensitive)))
        return false;
    return true;
}

// The length of an item: digits only. A number beyond nine digits is taken
// as "too long for any text", so it cannot overflow.
constexpr qsizetype kAdifZuLang = -2;
qsizetype adifLaenge(QStringView v)
{
    if (v.isEmpty())
        return -1;
    qsizetype n = 0;
    int stellen = 0;
    for (const QChar c : v) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return -1;
        if (n == 0 && u == u'0')
            continue;
        if (++stellen > 9)
            return kAdifZuLang;
        n = n * 10 + (u - u'0');
    }
    return n;
}

// Cuts a text into items, ends of record and header, and broken pieces.
class AdifZerleger {
public:
    explicit AdifZerleger(QStringView text) : t_(text) {}
    AdifStueck naechstes();

private:
    bool zeilenAnfang(qsizetype i) const
    {
        return i == 0 || t_[i - 1] == u'\n' || t_[i - 1] == u'\r';
    }
    QStringView t_;
    qsizetype pos_ = 0;
};

AdifStueck AdifZerleger::naechstes()
{
    const qsizetype n = t_.size();
    // Text between items is skipped, a line opening with '#' as a whole.
    while (pos_ < n) {
        const char16_t c = t_[pos_].unicode();
        if (c == u'<')
            break;
        if (c == u'#' && zeilenAnfang(pos_)) {
            while (pos_ < n && t_[pos_] != u'\n' && t_[pos_] != u'\r')
                ++pos_;
            continue;
        }
        ++pos_;
    }
    if (pos_ >= n)
        return {};

    const qsizetype lt = pos_;
    qsizetype gt = lt + 1;
    while (gt < n && t_[gt] != u'>' && t_[gt] != u'<')
        ++gt;
    if (gt >= n || t_[gt] == u'<') {
        pos_ = gt; // a '<' that opens nothing; a following '<' is looked at anew
        return {AdifStueckArt::Kaputt, {}, {}, {}};
    }
    pos_ = gt + 1;

    const QStringView innen = t_.sliced(lt + 1, gt - lt - 1);
    const qsizetype k1 = innen.indexOf(u':');
    const QStringView name = k1 < 0 ? innen : innen.first(k1);
    if (adifGleichOhneFall(name, u"EOR"))
        return {AdifStueckArt::Satzende, name, {}, {}};
    if (adifGleichOhneFall(name, u"EOH"))
        return {AdifStueckArt::Kopfende, name, {}, {}};
    if (k1 < 0 || name.isEmpty() || !adifNameGut(name))
        return {AdifStueckArt::Kaputt, name, {}, {}};

    const QStringView rest = innen.sliced(k1 + 1);
    const qsizetype k2 = rest.indexOf(u':');
    const QStringView laengeText = k2 < 0 ? rest : rest.first(k2);
    const QStringView typ = k2 < 0 ? QStringView() : rest.sliced(k2 + 1);
    const qsizetype laenge = adifLaenge(laengeText);
    if (laenge == -1 || !adifNameGut(typ))
        return {AdifStueckArt::Kaputt, name, typ, {}};
    if (laenge == kAdifZuLang || laenge > n - pos_) {
        const QStringView stumpf = t_.sliced(pos_);
        pos_ = n;
        return {AdifStueckArt::Kaputt, name, typ, stumpf};
    }
    const QStringView wert = t_.sliced(pos_, laenge);
    pos_ += laenge;
    if (!adifWertGut(wert))
        return {AdifStueckArt::Kaputt, name, typ, wert};
    return {AdifStueckArt::Feld, name, typ, wert};
}

// Names and type indicators recur in every record: each is held once and
// shared, so reading a record allocates only its values. The store is
// bounded so that a file of endless distinct names stays linear.
class AdifNamensVorrat {
public:
    QString hole(QStringView v)
    {
        if (v.isEmpty())
            return {};
        const std::size_t n = bekannt_.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (hinweis_ + k) % n;
            if (adifGleichOhneFall(v, bekannt_[i])) {
                hinweis_ = i + 1;
                return bekannt_[i];
            }
        }
        QString neu = adifGrossText(v);
        if (n < kGrenze)
            bekannt_.push_back(neu);
        return neu;
    }

private:
    static constexpr std::size_t kGrenze = 128;
    std::vector<QString> bekannt_;
    std::size_t hinweis_ = 0;
};

} // namespace

const AdifFeld* AdifSatz::feld(QStringView name) const
{
    for (const AdifFeld& f : felder)
        if (adifGleichOhneFall(f.name, name))
            return &f;
    return nullptr;
}

QString AdifSatz::wert(QStringView name) const
{
    const AdifFeld* f = feld(name);
    return f ? f->wert : QString();
}

QStringList AdifDatei::namen() const
{
    QStringList out;
    QSet<QString> gesehen;
    for (const AdifSatz& s : saetze)
        for (const AdifFeld& f : s.felder)
            if (!gesehen.contains(f.name)) {
                gesehen.insert(f.name);
                out.append(f.name);
            }
    return out;
}

AdifDatei leseAdifText(QStringView text)
{
    AdifDatei d;
    AdifZerleger zerleger(text);
    AdifNamensVorrat vorrat;
    AdifSatz satz;
    bool kaputt = false;    // the open record holds a broken piece
    bool inhalt = false;    // the open record holds anything at all
    int stellen = 0;        // its broken pieces
    bool satzGesehen = false;
    std::size_t ueblich = 8; // items of the last record: room for the next

    const auto neuerSatz = [&] {
        satz = AdifSatz();
        satz.felder.reserve(ueblich);
        kaputt = inhalt = false;
        stellen = 0;
    };
    neuerSatz();
    for (;;) {
        const AdifStueck s = zerleger.naechstes();
        switch (s.art) {
        case AdifStueckArt::Feld:
            satz.felder.push_back({vorrat.hole(s.name), vorrat.hole(s.typ), s.wert.toString()});
            inhalt = true;
            break;
        case AdifStueckArt::Kaputt:
            kaputt = inhalt = true;
            ++stellen;
            break;
        case AdifStueckArt::Satzende:
            satzGesehen = true;
            if (kaputt) {
                ++d.verworfeneSaetze;
                d.kaputteStellen += stellen;
            } else if (!satz.felder.empty()) {
                ueblich = std::max<std::size_t>(satz.felder.size(), 4);
                d.saetze.push_back(std::move(satz));
            }
            neuerSatz();
            break;
        case AdifStueckArt::Kopfende:
            // Broken pieces of a header cost no record; a later header
            // (joined files) is dropped as a whole.
            if (!satzGesehen && d.kopf.empty())
                d.kopf = std::move(satz.felder);
            neuerSatz();
            break;
        case AdifStueckArt::Ende:
            if (inhalt) {
                ++d.verworfeneSaetze; // no "<EOR>": unfinished
                d.kaputteStellen += stellen;
            }
            return d;
        }
    }
}

AdifDatei leseAdif(const QByteArray& bytes)
{
    const QString text = fromCp1252(bytes);
    return leseAdifText(text);
}

std::optional<AdifDatei> leseAdifDatei(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return leseAdif(bytes);
}

std::optional<AdifSatz> leseAdifSatz(QStringView text)
{
    AdifZerleger zerleger(text);
    AdifNamensVorrat vorrat;
    AdifSatz satz;
    for (;;) {
        const AdifStueck s = zerleger.naechstes();
        switch (s.art) {
        case AdifStueckArt::Feld:
            satz.felder.push_back({vorrat.hole(s.name), vorrat.hole(s.typ), s.wert.toString()});
            break;
        case AdifStueckArt::Kaputt:
            return std::nullopt;
        case AdifStueckArt::Kopfende:
            satz.felder.clear(); // what stood before was a header
            break;
        case AdifStueckArt::Satzende:
        case AdifStueckArt::Ende:
            return satz;
        }
    }
}

std::optional<QString> findeAdifWert(QStringView text, QStringView name)
{
    AdifZerleger zerleger(text);
    for (;;) {
        const AdifStueck s = zerleger.naechstes();
        if (s.art == AdifStueckArt::Ende)
            return std::nullopt;
        if (s.art == AdifStueckArt::Feld && adifGleichOhneFall(s.name, name))
            return s.wert.toString();
    }
}

} // namespace melvok
