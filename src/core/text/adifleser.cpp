#include "core/text/adifleser.h"

#include "core/text/cp1252.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <string>

namespace melvok {
namespace {

enum class AdifStueckArt { Feld, Satzende, Kopfende, Kaputt, Text, Ende };

// One stretch of the text: positions into it, so that bytes and decoded text
// are cut by the same code.
struct AdifStueck {
    AdifStueckArt art = AdifStueckArt::Ende;
    qsizetype name = 0, nameLaenge = 0;
    qsizetype typ = 0, typLaenge = 0;
    qsizetype wert = 0, wertLaenge = 0;
    qsizetype anfang = 0; // its '<'
    // Kaputt: the value runs into the start of another item or an end of
    // record (its length is too long).
    bool verschluckt = false;
};

constexpr char16_t adifGross(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

// a equals b apart from the case of ASCII letters; either side may be bytes
// of the file or decoded text (the ASCII bytes decode to themselves).
template <typename A, typename B>
bool adifGleichOhneFall(const A* a, qsizetype na, const B* b, qsizetype nb)
{
    if (na != nb)
        return false;
    for (qsizetype i = 0; i < na; ++i)
        if (adifGross(char16_t(a[i])) != adifGross(char16_t(b[i])))
            return false;
    return true;
}

bool adifGleichOhneFall(QStringView a, QStringView b)
{
    return adifGleichOhneFall(a.utf16(), a.size(), b.utf16(), b.size());
}

// Characters a name or type indicator may hold: printable ASCII without
// blanks, commas and braces (':', '<' and '>' cannot reach here).
constexpr bool adifNameZeichen(char16_t c)
{
    return c > 0x20 && c < 0x7F && c != u',' && c != u'{' && c != u'}';
}

// A character of a value that is no text: control codes other than tab and
// line breaks, DEL and the C1 control codes. Of the file's bytes these are
// the low controls, DEL and the five bytes Windows-1252 leaves undefined
// (they decode to the controls 81, 8D, 8F, 90 and 9D; the other bytes
// 80..9F are printable characters).
constexpr bool adifKeinText(char16_t c)
{
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r';
    return c >= 0x7F && c <= 0x9F;
}
constexpr bool adifKeinText(unsigned char b)
{
    if (b < 0x20)
        return b != '\t' && b != '\n' && b != '\r';
    return b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// The names of ADIF items: a "<" in a value followed by one of them, a ":"
// and a digit is the start of an item that the value swallowed.
constexpr const char* kAdifBekannteNamen[] = {
    "ADDRESS", "ADIF_VER", "AGE", "ALTITUDE", "ANT_AZ", "ANT_EL", "ANT_PATH", "ARRL_SECT", "A_INDEX",
    "AWARD_GRANTED", "AWARD_SUBMITTED", "BAND", "BAND_RX", "CALL", "CHECK", "CLASS", "CNTY", "COMMENT", "CONT",
    "CONTACTED_OP", "CONTEST_ID", "COUNTRY", "CQZ", "CREATED_TIMESTAMP", "CREDIT_GRANTED", "CREDIT_SUBMITTED",
    "DARC_DOK", "DISTANCE", "DXCC", "EMAIL", "EQ_CALL", "EQSL_QSLRDATE", "EQSL_QSLSDATE", "EQSL_QSL_RCVD",
    "EQSL_QSL_SENT", "FISTS", "FISTS_CC", "FORCE_INIT", "FREQ", "FREQ_RX", "GRIDSQUARE", "GRIDSQUARE_EXT",
    "GUEST_OP", "IOTA", "IOTA_ISLAND_ID", "ITUZ", "K_INDEX", "LAT", "LON", "LOTW_QSLRDATE", "LOTW_QSLSDATE",
    "LOTW_QSL_RCVD", "LOTW_QSL_SENT", "MAX_BURSTS", "MODE", "MS_SHOWER", "MY_ANTENNA", "MY_CITY", "MY_CNTY",
    "MY_COUNTRY", "MY_CQ_ZONE", "MY_DARC_DOK", "MY_DXCC", "MY_FISTS", "MY_GRIDSQUARE", "MY_IOTA", "MY_ITU_ZONE",
    "MY_LAT", "MY_LON", "MY_NAME", "MY_POSTAL_CODE", "MY_POTA_REF", "MY_RIG", "MY_SIG", "MY_SIG_INFO",
    "MY_SOTA_REF", "MY_STATE", "MY_STREET", "MY_WWFF_REF", "NAME", "NOTES", "NR_BURSTS", "NR_PINGS", "OPERATOR",
    "OWNER_CALLSIGN", "PFX", "POTA_REF", "PRECEDENCE", "PROGRAMID", "PROGRAMVERSION", "PROP_MODE", "PUBLIC_KEY",
    "QSLMSG", "QSLRDATE", "QSLSDATE", "QSL_RCVD", "QSL_RCVD_VIA", "QSL_SENT", "QSL_SENT_VIA", "QSL_VIA",
    "QSO_COMPLETE", "QSO_DATE", "QSO_DATE_OFF", "QSO_RANDOM", "QTH", "REGION", "RIG", "RST_RCVD", "RST_SENT",
    "RX_PWR", "SAT_MODE", "SAT_NAME", "SFI", "SIG", "SIG_INFO", "SKCC", "SOTA_REF", "SRX", "SRX_STRING", "STATE",
    "STATION_CALLSIGN", "STX", "STX_STRING", "SUBMODE", "SWL", "TEN_TEN", "TIME_OFF", "TIME_ON", "TX_PWR",
    "UKSMG", "USERDEF", "VE_PROV", "VUCC_GRIDS", "WEB", "WWFF_REF",
};

// A name of up to n characters at t (any case) is a known one: one of the
// list, or an application's own ("APP_...").
template <typename Zeichen>
bool adifBekannterName(const Zeichen* t, qsizetype n)
{
    if (n >= 5 && adifGleichOhneFall(t, 4, u"APP_", 4))
        return true;
    for (const char* name : kAdifBekannteNamen) {
        const qsizetype nn = qsizetype(std::char_traits<char>::length(name));
        if (nn != n)
            continue;
        qsizetype i = 0;
        while (i < n && adifGross(char16_t(t[i])) == char16_t(name[i]))
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

// The length of an item: digits only. A number beyond nine digits is taken
// as "too long for any text", so it cannot overflow.
constexpr qsizetype kAdifKeineZahl = -1;
constexpr qsizetype kAdifZuLang = -2;

// Cuts a text into items, ends of record and header, and broken stretches.
// Zeichen is unsigned char for the file's bytes, char16_t for decoded text.
template <typename Zeichen>
class AdifZerleger {
public:
    AdifZerleger(const Zeichen* text, qsizetype n) : t_(text), n_(n) {}
    AdifStueck naechstes();
    const Zeichen* daten() const { return t_; }

private:
    // At i (a '<') starts an item of a known name ("<CALL:6") or an end of
    // record or header: what a value must not run into.
    bool itemAnfang(qsizetype i) const;
    bool zeilenAnfang(qsizetype i) const { return i == 0 || t_[i - 1] == '\n' || t_[i - 1] == '\r'; }
    bool gleich(qsizetype von, qsizetype n, const char16_t* wort, qsizetype nw) const
    {
        return adifGleichOhneFall(t_ + von, n, wort, nw);
    }
    bool nameGut(qsizetype von, qsizetype n) const
    {
        for (qsizetype i = von; i < von + n; ++i)
            if (!adifNameZeichen(char16_t(t_[i])))
                return false;
        return true;
    }
    qsizetype laenge(qsizetype von, qsizetype n) const;
    bool wertGut(qsizetype von, qsizetype n) const;

    const Zeichen* t_;
    qsizetype n_;
    qsizetype pos_ = 0;
};

template <typename Zeichen>
qsizetype AdifZerleger<Zeichen>::laenge(qsizetype von, qsizetype n) const
{
    if (n == 0)
        return kAdifKeineZahl;
    qsizetype wert = 0;
    int stellen = 0;
    for (qsizetype i = von; i < von + n; ++i) {
        const char16_t c = char16_t(t_[i]);
        if (c < u'0' || c > u'9')
            return kAdifKeineZahl;
        if (wert == 0 && c == u'0')
            continue;
        if (++stellen > 9)
            return kAdifZuLang;
        wert = wert * 10 + (c - u'0');
    }
    return wert;
}

template <typename Zeichen>
bool AdifZerleger<Zeichen>::itemAnfang(qsizetype i) const
{
    if (i + 5 <= n_ && (gleich(i, 5, u"<EOR>", 5) || gleich(i, 5, u"<EOH>", 5)))
        return true;
    // "<NAME:" and a digit; the name ends within the next 32 characters.
    qsizetype k = i + 1;
    while (k < n_ && k - i <= 32 && t_[k] != ':' && adifNameZeichen(char16_t(t_[k])))
        ++k;
    if (k + 1 >= n_ || t_[k] != ':' || k == i + 1)
        return false;
    const char16_t ziffer = char16_t(t_[k + 1]);
    return ziffer >= u'0' && ziffer <= u'9' && adifBekannterName(t_ + i + 1, k - i - 1);
}

template <typename Zeichen>
bool AdifZerleger<Zeichen>::wertGut(qsizetype von, qsizetype n) const
{
    for (qsizetype i = von; i < von + n; ++i)
        if (adifKeinText(t_[i]))
            return false;
    return true;
}

template <typename Zeichen>
AdifStueck AdifZerleger<Zeichen>::naechstes()
{
    // Text between items is skipped, a line opening with '#' as a whole.
    // Blanks and control codes are nothing; other text comes out as one
    // stretch (the reader judges where it stands).
    bool text = false;
    while (pos_ < n_) {
        const Zeichen c = t_[pos_];
        if (c == '<')
            break;
        if (c == '#' && zeilenAnfang(pos_)) {
            while (pos_ < n_ && t_[pos_] != '\n' && t_[pos_] != '\r')
                ++pos_;
            continue;
        }
        text = text || char16_t(c) > 0x20;
        ++pos_;
    }
    AdifStueck s;
    if (text) {
        s.art = AdifStueckArt::Text;
        return s;
    }
    if (pos_ >= n_)
        return s;

    s.art = AdifStueckArt::Kaputt;
    const qsizetype lt = pos_;
    s.anfang = lt;
    qsizetype gt = lt + 1;
    while (gt < n_ && t_[gt] != '>' && t_[gt] != '<')
        ++gt;
    if (gt >= n_ || t_[gt] == '<') {
        pos_ = gt; // a '<' that opens nothing; a following '<' is looked at anew
        return s;
    }
    pos_ = gt + 1;

    // "<name:length:type>": the parts between '<' and '>'.
    qsizetype k1 = lt + 1;
    while (k1 < gt && t_[k1] != ':')
        ++k1;
    s.name = lt + 1;
    s.nameLaenge = k1 - s.name;
    if (gleich(s.name, s.nameLaenge, u"EOR", 3)) {
        s.art = AdifStueckArt::Satzende;
        return s;
    }
    if (gleich(s.name, s.nameLaenge, u"EOH", 3)) {
        s.art = AdifStueckArt::Kopfende;
        return s;
    }
    if (k1 == gt || s.nameLaenge == 0 || !nameGut(s.name, s.nameLaenge))
        return s;
    qsizetype k2 = k1 + 1;
    while (k2 < gt && t_[k2] != ':')
        ++k2;
    const qsizetype laengeWert = laenge(k1 + 1, k2 - k1 - 1);
    if (k2 < gt) {
        s.typ = k2 + 1;
        s.typLaenge = gt - s.typ;
    }
    if (laengeWert == kAdifKeineZahl || !nameGut(s.typ, s.typLaenge))
        return s;
    s.wert = pos_;
    if (laengeWert == kAdifZuLang || laengeWert > n_ - pos_) {
        s.wertLaenge = n_ - pos_; // cut short by the end of the text
        pos_ = n_;
        return s;
    }
    s.wertLaenge = laengeWert;
    pos_ += laengeWert;
    if (!wertGut(s.wert, s.wertLaenge))
        return s;
    // A value that runs into the start of another item had a length too
    // long for it ("<CALL:10>DM5UV <BAND:3>80m" takes "DM5UV <BAN"), and one
    // that runs over an end of record would fuse two records into one. A
    // '<' that starts nothing of the kind is text ("<NAME:5>A<B>C").
    for (qsizetype i = s.wert; i < s.wert + s.wertLaenge; ++i)
        if (t_[i] == '<' && itemAnfang(i)) {
            s.verschluckt = true;
            return s;
        }
    s.art = AdifStueckArt::Feld;
    return s;
}

QString adifText(const unsigned char* d, qsizetype n)
{
    return fromCp1252(reinterpret_cast<const char*>(d), n);
}

QString adifText(const char16_t* d, qsizetype n)
{
    return QString(reinterpret_cast<const QChar*>(d), n);
}

// Names and type indicators recur in every record: each is held once, upper
// case, and shared, so reading a record allocates only its values. The
// store is bounded so that a file of endless distinct names stays linear.
class AdifNamensVorrat {
public:
    template <typename Zeichen>
    QString hole(const Zeichen* v, qsizetype n)
    {
        if (n == 0)
            return {};
        const std::size_t anzahl = bekannt_.size();
        for (std::size_t k = 0; k < anzahl; ++k) {
            const std::size_t i = (hinweis_ + k) % anzahl;
            const QString& b = bekannt_[i];
            if (adifGleichOhneFall(v, n, b.utf16(), b.size())) {
                hinweis_ = i + 1;
                return b;
            }
        }
        QString neu(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i)
            neu[i] = QChar(adifGross(char16_t(v[i])));
        if (anzahl < kGrenze)
            bekannt_.push_back(neu);
        return neu;
    }

private:
    static constexpr std::size_t kGrenze = 128;
    std::vector<QString> bekannt_;
    std::size_t hinweis_ = 0;
};

template <typename Zeichen>
AdifFeld adifFeld(AdifNamensVorrat& vorrat, const Zeichen* t, const AdifStueck& s)
{
    return {vorrat.hole(t + s.name, s.nameLaenge), vorrat.hole(t + s.typ, s.typLaenge),
            adifText(t + s.wert, s.wertLaenge)};
}

// The items a record holds once: a second one is the next QSO's, run into
// this record by a lost "<EOR>".
bool adifEinmalName(const QString& name)
{
    switch (name.size()) {
    case 4: return name == u"CALL";
    case 7: return name == u"TIME_ON";
    case 8: return name == u"QSO_DATE";
    default: return false;
    }
}

bool adifSchonDa(const AdifSatz& satz, const QString& name)
{
    if (!adifEinmalName(name))
        return false;
    for (const AdifFeld& f : satz.felder)
        if (f.name == name)
            return true;
    return false;
}

template <typename Zeichen>
AdifDatei adifLese(const Zeichen* text, qsizetype n)
{
    AdifDatei d;
    AdifZerleger<Zeichen> zerleger(text, n);
    AdifNamensVorrat vorrat;
    AdifSatz satz;
    bool inhalt = false;    // the open record holds anything at all
    int stellen = 0;        // its broken stretches
    // Why the open record is broken: the first fault met (Ende: sound).
    std::optional<AdifBruch> bruch;
    bool satzGesehen = false;
    qsizetype erstesItem = -1; // where the file's first '<' that is read stands
    std::size_t ueblich = 8; // items of the last record: room for the next

    const auto neuerSatz = [&] {
        satz = AdifSatz();
        satz.felder.reserve(ueblich);
        inhalt = false;
        bruch.reset();
        stellen = 0;
    };
    // A broken stretch (counted in kaputteStellen) or, for text and a second
    // CALL, a record unsound as a whole.
    const auto kaputt = [&](AdifBruch b) {
        if (!bruch)
            bruch = b;
        if (b == AdifBruch::Feld || b == AdifBruch::Verschluckt)
            ++stellen;
    };
    const auto verwerfen = [&](AdifBruch b) {
        ++d.verworfeneSaetze;
        ++d.brueche[std::size_t(b)];
        d.kaputteStellen += stellen;
        d.verworfene.push_back({b, std::move(satz.felder)});
    };
    neuerSatz();
    for (;;) {
        const AdifStueck s = zerleger.naechstes();
        if (erstesItem < 0 && s.art != AdifStueckArt::Text && s.art != AdifStueckArt::Ende)
            erstesItem = s.anfang;
        switch (s.art) {
        case AdifStueckArt::Feld: {
            AdifFeld f = adifFeld(vorrat, text, s);
            if (adifSchonDa(satz, f.name))
                kaputt(AdifBruch::Doppelt);
            satz.felder.push_back(std::move(f));
            inhalt = true;
            break;
        }
        case AdifStueckArt::Kaputt:
            kaputt(s.verschluckt ? AdifBruch::Verschluckt : AdifBruch::Feld);
            inhalt = true;
            break;
        case AdifStueckArt::Text:
            // Text after an item of the record: that item's length was too
            // short ("<CALL:3>DL6ABC"). Text before a record's first item
            // (a header's free text, a note between records) costs nothing.
            if (inhalt)
                kaputt(AdifBruch::Text);
            break;
        case AdifStueckArt::Satzende:
            satzGesehen = true;
            if (bruch) {
                verwerfen(*bruch);
            } else if (!satz.felder.empty()) {
                ueblich = std::max<std::size_t>(satz.felder.size(), 4);
                d.saetze.push_back(std::move(satz));
            }
            neuerSatz();
            break;
        case AdifStueckArt::Kopfende:
            // Broken stretches of a header cost no record; a later header
            // (joined files) is dropped as a whole.
            if (!satzGesehen && d.kopf.empty()) {
                d.kopf = std::move(satz.felder);
                d.kopfText = adifText(text, erstesItem);
            }
            neuerSatz();
            break;
        case AdifStueckArt::Ende:
            if (inhalt)
                verwerfen(bruch.value_or(AdifBruch::OhneEnde)); // no "<EOR>": unfinished
            return d;
        }
    }
}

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

bool AdifDatei::vomEigenenExport() const
{
    const QStringView t = QStringView(kopfText).trimmed();
    if (!t.startsWith(kAdifEigenerExportKopf))
        return false;
    const qsizetype n = kAdifEigenerExportKopf.size();
    return t.size() == n || t[n] == u' ' || t[n] == u'\r' || t[n] == u'\n';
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
    return adifLese(text.utf16(), text.size());
}

// The bytes are cut as they are and only values are decoded: a byte and its
// character agree on every ASCII mark the cutting looks at.
AdifDatei leseAdif(const QByteArray& bytes)
{
    return adifLese(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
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
    AdifZerleger<char16_t> zerleger(text.utf16(), text.size());
    AdifNamensVorrat vorrat;
    AdifSatz satz;
    for (;;) {
        const AdifStueck s = zerleger.naechstes();
        switch (s.art) {
        case AdifStueckArt::Feld: {
            AdifFeld f = adifFeld(vorrat, zerleger.daten(), s);
            if (adifSchonDa(satz, f.name))
                return std::nullopt;
            satz.felder.push_back(std::move(f));
            break;
        }
        case AdifStueckArt::Text:
            if (!satz.felder.empty())
                return std::nullopt;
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
    AdifZerleger<char16_t> zerleger(text.utf16(), text.size());
    for (;;) {
        const AdifStueck s = zerleger.naechstes();
        if (s.art == AdifStueckArt::Ende)
            return std::nullopt;
        if (s.art == AdifStueckArt::Feld
            && adifGleichOhneFall(zerleger.daten() + s.name, s.nameLaenge, name.utf16(), name.size()))
            return adifText(zerleger.daten() + s.wert, s.wertLaenge);
    }
}

} // namespace melvok
