/*
 * Judges single QSO values for contest scoring: whether a call or DOK is plausible, which
 * duplicate check applies, and whether a value counts as a multiplier. For counting,
 * contlogMultiWert takes the value from the QSO, contlogZaehlerAkzeptiert accepts or refuses it
 * against the value counted last, and contlogSprungAb supplies the key from which the search goes
 * on. contlogTestMulti judges one given value and shares the permission functions with the
 * counter. Nothing here keeps state between calls except constant lists; the globals oPrefix and
 * oStrings are tested before use. The multiplier tests dereference k.regeln unchecked, so the
 * caller must set it.
 */
#include "contest/rules/contlogregeln.h"
#include "core/text/zeichen.h"

#include "core/text/hpstrings.h"
#include "refdata/locator.h"
#include "refdata/prefix.h"

#include <algorithm>

namespace melvok {

namespace {

QStringList contlogListeAus(std::initializer_list<const char*> l)
{
    QStringList r;
    r.reserve(int(l.size()));
    for (const char* s : l)
        r << QString::fromLatin1(s);
    return r;
}


// A non-empty entry of a list whose first empty entry ends it.
bool contlogInListe(const QStringList& l, const QString& s)
{
    // Empty entries are passed over, so an empty s is never found, even in a list padded with
    // blanks.
    for (const QString& e : l) {
        if (e.isEmpty())
            continue;
        if (e == s)
            return true;
    }
    return false;
}

bool contlogIstZahl(const QString& s, int& n)
{
    bool ok = false;
    // toInt writes 0 to n on failure, so callers must look at the result before they use n.
    n = s.toInt(&ok);
    return ok && !s.isEmpty();
}

// Kind 16 without the counter's last value: the club-number tests.
bool contlogClub16Test(const QString& aMulti, bool fresh, bool mitZaehlen,
                       const TContLogQSOWerte& q, const TContLogMultiKontext& k)
{
    const TContLogRegeln& r = *k.regeln;
    bool ok;
    // Under this code fresh is ignored, so a value equal to the last one can still pass. A state
    // or province counts only if the call's looked-up DXCC belongs to the same country: "TX" needs
    // K, KH6 or KL7, "ON" needs VE. Without a successful look-up only the number branch is left,
    // which takes 1 to 75 from a call containing "/MM".
    if (k.code == QChar(15)) {
        QString dxcc;
        const bool gefunden = k.dxccHeute && k.dxccHeute(q.call, dxcc);
        int n = 0;
        ok = (gefunden && contlogUSStaaten().contains(aMulti)
              && (dxcc == u"K" || dxcc == u"KH6" || dxcc == u"KL7"))
             || (gefunden && contlogKanadaProvinzen().contains(aMulti) && dxcc == u"VE")
             || (gefunden && contlogMexikoStaaten().contains(aMulti) && dxcc == u"XE")
             || (aMulti.size() <= 2 && contlogIstZahl(aMulti, n) && n >= 1 && n <= 75
                 && q.call.contains(u"/MM"));
    } else {
        // A value that already counts as a call multiplier is refused here, so one contact doesn't
        // score under both kinds. With an empty call list contlogCallMultiErlaubt says yes for
        // ordinary codes, and then no value passes this line while the Call element is set.
        ok = fresh
             && !(r.hat(multielement::Call) && contlogCallMultiErlaubt(aMulti.trimmed(), k))
             && aMulti != u"NM";
    }
    // When counting, the value must also be one that was stored with the QSO as its first or
    // second multiplier; blanks from padded fields are trimmed on both sides.
    if (ok && mitZaehlen)
        ok = aMulti.trimmed() == q.multi.trimmed() || aMulti.trimmed() == q.multi2.trimmed();
    return ok;
}

bool contlogEUCodeNummer(const QString& s)
{
    // Example: "DE07" splits into "DE", which is in the list, and "07", which reads as 7. Only the
    // form is checked; the number has no range.
    int n = 0;
    return s.size() == 4 && contlogEUMitgliedCodes().contains(s.left(2))
           && contlogIstZahl(s.mid(2), n);
}

// Kind 2 without the final keyword and #8 rules.
bool contlogDXCCTest(const QString& aMulti, const QString& altMulti,
                     const TContLogQSOWerte& q, const TContLogMultiKontext& k)
{
    // Repetition is not tested here: contlogZaehlerAkzeptiert combines this with its own freshness
    // test, while contlogTestMulti uses the result as it is.
    const TContLogRegeln& r = *k.regeln;
    if (aMulti.isEmpty() || !r.hat(multielement::DXCC))
        return false;
    if (aMulti == u"DL" && !r.hat(multielement::DLalsDXCC))
        return false;
    // NichtEU outranks NurEU: if both are set, this line is skipped and the next test refuses
    // European stations.
    if (!r.hat(multielement::NichtEU) && r.hat(multielement::NurEU) && q.cont != u"EU")
        return false;
    if (r.hat(multielement::NichtEU) && q.cont == u"EU")
        return false;
    // The two characters after the three-character report must be present and not "NM": "59912"
    // passes, "599" and "599NM" do not.
    if (k.code == u'6') {
        const QString m = q.rstr.mid(3, 2);
        if (m.isEmpty() || m == u"NM")
            return false;
    }
    if (k.code == QChar(19) && aMulti != altMulti && !contlogIstEuropaeischeUnion(aMulti, false))
        return false;
    // These countries and "/MM" stations are what contlogClub16Test takes under the same code, by
    // state, province or number. Refusing them here keeps them from counting a second time as a
    // DXCC. A failed look-up refuses the value too, because the country can't be ruled out.
    if (k.code == QChar(15)) {
        QString dxcc;
        if (!(k.dxccHeute && k.dxccHeute(q.call, dxcc)))
            return false;
        if (dxcc == u"K" || dxcc == u"KH6" || dxcc == u"KL7" || dxcc == u"VE" || dxcc == u"XE")
            return false;
        if (q.call.contains(u"/MM"))
            return false;
    }
    return true;
}

} // namespace

// --- Fixed lists --------------------------------------------------------------

const QStringList& contlogEUListe(bool max)
{
    // Both lists are built once, on the first call, and live until the program ends, so the
    // returned reference stays valid. The wide list holds all 27 entries of the narrow one plus
    // nine overseas entries.
    static const QStringList weit = contlogListeAus(
        {"OE", "ON", "LZ", "OK", "5B", "9A", "OZ", "ES", "OH", "F", "DL", "SV", "HA", "EI", "I",
         "YL", "LY", "LX", "9H", "PA", "SP", "CT", "YO", "OM", "S5", "EA", "SM", "OX", "PJ4",
         "P4", "PJ7", "PJ6", "FO/F", "FK", "FW", "FJ"});
    static const QStringList eng = contlogListeAus(
        {"ON", "LZ", "OZ", "DL", "ES", "OH", "F", "SV", "EI", "I", "9A", "YL", "LY", "LX", "9H",
         "PA", "OE", "SP", "CT", "YO", "SM", "OM", "S5", "EA", "OK", "HA", "5B"});
    return max ? weit : eng;
}

const QStringList& contlogEUMitgliedCodes()
{
    // DK, NL and FR appear twice, so the size of 30 stands for 27 different codes. That doesn't
    // matter to contains(), but the size must not be used as a count of members.
    static const QStringList l = contlogListeAus(
        {"AT", "BE", "BG", "CZ", "CY", "HR", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT",
         "LV", "LT", "LX", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "DK", "NL", "FR"});
    return l;
}

const QStringList& contlogUSStaaten()
{
    static const QStringList l = contlogListeAus(
        {"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "ID",
         "IL", "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO",
         "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA",
         "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"});
    return l;
}

const QStringList& contlogKanadaProvinzen()
{
    static const QStringList l = contlogListeAus(
        {"AB", "BC", "LB", "MB", "NB", "NF", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"});
    return l;
}

const QStringList& contlogMexikoStaaten()
{
    static const QStringList l = contlogListeAus(
        {"AGS", "BAC", "BCS", "CAM", "CHI", "CHH", "CMX", "COA", "COL", "DGO", "EMX",
         "GTO", "GRO", "HGO", "JAL", "MIC", "MOR", "NAY", "NLE", "OAX", "PUE", "QRO",
         "QUI", "SLP", "SIN", "SON", "TAB", "TAM", "TLX", "VER", "YUC", "ZAC"});
    return l;
}

const QStringList& contlogKantone()
{
    static const QStringList l = contlogListeAus(
        {"GE", "VD", "NE", "FR", "VS", "BE", "JU", "SO", "BL", "BS", "AG", "LU", "OW",
         "SH", "ZH", "ZG", "NW", "TI", "UR", "SZ", "TG", "AR", "AI", "SG", "GL", "GR"});
    return l;
}

const QStringList& contlogSonderDOKs()
{
    static const QStringList l = contlogListeAus(
        {"BN", "BS", "BY", "CW", "DA", "DB", "DC", "DD", "DE", "DF", "DG", "DH", "DI",
         "DK", "DL", "DM", "DN", "DO", "DP", "DW", "DX", "FA", "FM", "IM", "IW", "JK",
         "JL", "JR", "KA", "MF", "MH", "ND", "RP", "SD", "SH", "SQ", "WN", "XX", "YL",
         "VO", "1N", "2N", "3N", "4N", "5N", "6N", "7N", "8N", "9N"});
    return l;
}

const QStringList& contlogHolylandGebiete()
{
    static const QStringList l = contlogListeAus(
        {"AK", "HF", "RA", "YZ", "AS", "HS", "RM", "ZF", "AZ", "HB", "RH", "BS",
         "JN", "SM", "BL", "JS", "TA", "HD", "KT", "TK", "HG", "PT", "YN"});
    return l;
}

// --- Field checks ---------------------------------------------------------

std::uint8_t contlogCallok(const QString& s0)
{
    QString s = s0.trimmed();
    // The prefix object reduces the call first if there is one; otherwise the trimmed input is
    // judged as it stands.
    if (oPrefix)
        s = oPrefix->CallAusCall(s);
    // This must stay ahead of the form tests, which read s[0] to s[2] without a further check.
    if (s.size() < 3)
        return 1;
    // Tested before the form rules, because such a call may begin with three letters and would
    // otherwise be reported as implausible.
    if (s.contains(u"STAYHOME"))
        return 0;
    if (zeichen::istZiffer(s[0]) && zeichen::istZiffer(s[1]))
        return 2;
    // "DL1ABC" passes because its third character is a digit, while "DLA1" yields 2.
    if (zeichen::istGross(s[0]) && zeichen::istGross(s[1]) && zeichen::istGross(s[2]))
        return 2;
    return 0;
}

bool contlogIstDLCall(const QString& s, QChar code)
{
    // For these codes every call is accepted, even an empty one, so the result says nothing about
    // the prefix.
    if (code == u'K' || code == u'B' || code == u'z' || code == QChar(16))
        return true;
    if (s.size() < 2 || s[0] != u'D')
        return false;
    const QChar c = s[1];
    // The ranges cover DA to DH and DJ to DR; DI and DS to DZ stay outside.
    return (c >= u'A' && c <= u'H') || (c >= u'J' && c <= u'R');
}

bool contlogIstEuropaeischeUnion(const QString& dxcc, bool max)
{
    return contlogEUListe(max).contains(dxcc);
}

bool contlogIstKanton(const QString& s) { return contlogKantone().contains(s); }

QString contlogUSStaatok(const QString& s)
{
    if (!oStrings)
        return {};
    QString r;
    oStrings->strTest(eStrUSStaat, s, r);
    return r;
}

bool contlogDOKokalle(const QString& s, QChar code)
{
    // M26, M29 and M36 are refused under every code. contlogDOKMultiErlaubt repeats this exclusion
    // in its district branch, so a change here has to be made there as well.
    if (s.size() < 2 || s == u"M26" || s == u"M29" || s == u"M36")
        return false;
    bool buchstabe = false;
    for (QChar c : s)
        buchstabe = buchstabe || zeichen::istGross(c);
    if (!buchstabe)
        return false;
    // Cantons have two letters and would fall through to the special DOK list below, so these
    // codes have to be decided first.
    if (code == u'z' || code == QChar(16))
        return contlogIstKanton(s);
    // From three characters on, one capital letter is enough and the form is free: "B05" and "50U"
    // pass, "123" has already failed above. Two-character values must be "NM" under code '1' or
    // stand in the special DOK list.
    if (s.size() >= 3)
        return true;
    if (s == u"NM")
        return code == u'1';
    return contlogSonderDOKs().contains(s);
}

bool contlogDokokHolyland(const QString& s)
{
    // Example: "E14HF" is a capital, two digits and the listed area "HF". The size test comes
    // first and keeps the index accesses valid.
    return s.size() == 5 && contlogHolylandGebiete().contains(s.mid(3, 2))
           && zeichen::istGross(s[0]) && zeichen::istZiffer(s[1]) && zeichen::istZiffer(s[2]);
}

bool contlogDOKok(const QString& s, QChar code)
{
    return code == u'H' ? contlogDokokHolyland(s) : contlogDOKokalle(s, code);
}

QString contlogDistriktBuchstabe(const QString& s, bool element21)
{
    if (s.isEmpty() || s == u"NM")
        return {};
    // Without element 21 only the first character may supply the letter, so "05B" gives nothing;
    // with it the whole value is searched and "05B" gives "B". Small letters are accepted and
    // returned as capitals.
    const int bis = element21 ? int(s.size()) : 1;
    for (int i = 0; i < bis; ++i) {
        const QChar c = s[i];
        if (zeichen::istGross(c) || (c >= u'a' && c <= u'z'))
            return QString(c.toUpper());
    }
    return {};
}

QChar contlogErsterBuchstabe(const QString& s)
{
    // Unlike contlogDistriktBuchstabe this takes capitals only and searches the whole value;
    // QChar(0) means that none was found.
    for (QChar c : s)
        if (zeichen::istGross(c))
            return c;
    return QChar(0);
}

bool contlogIstRegulaererDOK(const QString& s)
{
    return s.size() == 3 && zeichen::istGross(s[0]) && zeichen::istZiffer(s[1]) && zeichen::istZiffer(s[2]);
}

// --- Duplicate rules ----------------------------------------------------------

TContLogDoppelRegel contlogDoppelRegel(std::uint8_t regel)
{
    using P = TContLogDoppelPruefung;
    TContLogDoppelRegel r;
    // Fills the six fields that every rule sets. mitMode, mitBand and kurzOhneBandMode keep their
    // default of false, so a rule that needs one sets it after this call. The texts are pointers
    // to string literals, so the returned rule can be copied and kept freely.
    const auto setze = [&r](P p, std::uint8_t erg, bool meld, bool nur, const char16_t* de,
                            const char16_t* en) {
        r.pruefung = p;
        r.ergebnis = erg;
        r.meldung = meld;
        r.nurMeldung = nur;
        r.textDe = de;
        r.textEn = en;
    };
    static constexpr const char16_t* bmDe = u"Call bereits auf Band/Mode vorhanden";
    static constexpr const char16_t* bmEn = u"Call already exists on band/mode";
    static constexpr const char16_t* bDe = u"Call bereits auf Band vorhanden";
    static constexpr const char16_t* bEn = u"Call already exists on band";
    static constexpr const char16_t* uDe = u"Call bereits vorhanden";
    static constexpr const char16_t* uEn = u"Call already exists";
    static constexpr const char16_t* tDe = u"Call bereits an diesem Tag vorhanden";
    static constexpr const char16_t* tEn = u"Call already exists on day";
    static constexpr const char16_t* btDe = u"Call bereits in Band und Tag vorhanden";
    static constexpr const char16_t* btEn = u"Call already exists on band and day";
    switch (regel) {
    case 1: setze(P::BandMode, 1, true, false, bmDe, bmEn); break;
    case 2: setze(P::Band, 1, true, false, bDe, bEn); break;
    case 3: setze(P::ModeGruppe, 1, true, false, u"Call bereits in Betriebsart vorhanden",
                  u"Call already exists on mode"); break;
    case 4: setze(P::Special, 1, true, false, btDe, btEn); break;
    case 5: setze(P::Ueberall, 1, true, false, uDe, uEn); break;
    // Same call on the same band and day: checked by the day check with the
    // band given, as a hard duplicate like the other day rule without a
    // qualifier (CallTag).
    case 6: setze(P::Tag, 1, true, false, btDe, btEn); r.mitBand = true; break;
    // Result 2 goes with no message here and in rule 12, whereas the hard rules with result 1 all
    // ask for one.
    case 7: setze(P::BandMode, 2, false, false, bmDe, bmEn); break;
    case 8: setze(P::BandMode, 3, true, true, bmDe, bmEn); break;
    case 9: setze(P::Band, 3, true, true, bDe, bEn); break;
    case 10: setze(P::Ueberall, 3, true, true, uDe, uEn); break;
    case 11: setze(P::Tag, 1, true, false, tDe, tEn); break;
    case 12: setze(P::Tag, 2, false, false, tDe, tEn); break;
    case 13: setze(P::Tag, 3, true, true, tDe, tEn); break;
    case 14:
        setze(P::Tag, 3, true, true, u"Call bereits an diesem Tag in gleicher Betriebsart vorhanden", tEn);
        r.mitMode = true;
        break;
    case 15:
        setze(P::Band, 3, false, false, bDe, bEn);
        r.kurzOhneBandMode = true;
        break;
    // The strictest match among the day rules: date, mode and band must all agree, yet the result
    // is 3, so it is reported only.
    case 16:
        setze(P::Tag, 3, true, true,
              u"Call bereits an diesem Tag in gleicher Betriebsart/Band vorhanden", tEn);
        r.mitMode = true;
        r.mitBand = true;
        break;
    default: break;
    }
    return r;
}

int contlogModeGruppe(const QString& mode)
{
    // The comparison is exact, so an empty, unknown or lower-case mode falls into group 2.
    if (mode == u"CW")
        return 0;
    if (mode == u"SSB" || mode == u"USB" || mode == u"LSB" || mode == u"FM" || mode == u"AM")
        return 1;
    return 2;
}

// --- Exchange, band slot --------------------------------------------------

void contlogZerlegeRST(const QString& s, QString& s1, QString& s2, QString& s3, QString& s4)
{
    // Example: "599123/45/AB" becomes "599", "123", "45" and "AB"; a third slash would stay inside
    // s4. The report is always three characters wide, so a slash among them does not split. s must
    // not be the same object as s1, which is overwritten before s is read for the last time.
    s1 = s.left(3);
    s2 = s.mid(3);
    s3.clear();
    s4.clear();
    qsizetype p = s2.indexOf(u'/');
    if (p >= 0) {
        s3 = s2.mid(p + 1);
        s2.truncate(p);
    }
    p = s3.indexOf(u'/');
    if (p >= 0) {
        s4 = s3.mid(p + 1);
        s3.truncate(p);
    }
}

QString contlogErstelleRST(const QString& s1, const QString& s2, const QString& s3, const QString& s4)
{
    // Padding to three characters lets contlogZerlegeRST find the boundary again: "59" and "12"
    // give "59 12", which splits into "59 " and "12".
    QString r = s1.left(3).leftJustified(3, u' ') + s2;
    // An empty s3 still gets its slash when s4 is filled, otherwise s4 would come back as s3.
    // "59", "12", "" and "7" give "59 12//7".
    if (!s3.isEmpty() || !s4.isEmpty())
        r += u'/' + s3;
    if (!s4.isEmpty())
        r += u'/' + s4;
    return r;
}

std::uint8_t contlogBandSlot(QChar bandcode, std::uint8_t MultiPro, QChar /*code*/, bool perMulti)
{
    // With perMulti, a MultiPro other than 0 and 2 puts all bands into the one slot 1, so a value
    // counts once across them. Otherwise each band code is its own slot.
    if (perMulti && MultiPro != 0 && MultiPro != 2)
        return 1;
    return std::uint8_t(bandcode.toLatin1());
}

// --- Multiplier permissions and tests -------------------------------------

bool contlogTestKennwortInRSTr(const QString& kennwort, const QString& rstr)
{
    // "Naval" is a test of form, not a text to search for: the exchange after the report must
    // start with a non-digit and not be "NM". "599AB" passes, "599123" doesn't. The size test has
    // to come before rstr[3].
    if (kennwort == u"Naval")
        return rstr.mid(3) != u"NM" && rstr.size() > 3 && !zeichen::istZiffer(rstr[3]);
    return rstr.contains(kennwort);
}

bool contlogKennwortDaUndNichtErfuellt(const QString& kennwort, const QString& rstr)
{
    // Exact opposite of contlogKennwortLeerOderErfuellt; the two must be changed together.
    return !kennwort.isEmpty() && !contlogTestKennwortInRSTr(kennwort, rstr);
}

bool contlogKennwortLeerOderErfuellt(const QString& kennwort, const QString& rstr)
{
    return kennwort.isEmpty() || contlogTestKennwortInRSTr(kennwort, rstr);
}

bool contlogDOKMultiErlaubt(const QString& s, const TContLogMultiKontext& k)
{
    const TContLogRegeln& r = *k.regeln;
    if (k.code == u'H')
        return contlogDokokHolyland(s);
    // This returns before the forbidden DOK and the "NM" test, so with either element set those
    // exclusions have no effect.
    if (r.hat(multielement::AlleDOK) || r.hat(multielement::AlleDOK17))
        return true;
    if (!s.isEmpty() && s == r.DOKMultiNichtErlaubt)
        return false;
    bool ok = true;
    if (!r.dokListeLeer())
        ok = contlogInListe(r.DOKMultiErlaubtArray, s);
    // The two lists are alternatives, and the district list is asked only if the DOK list is empty
    // or didn't match. With DOK "DVB" and district B listed, "DVB" and "B05" count and "C05"
    // doesn't. With both lists empty, ok stays true.
    if (!r.distriktListeLeer() && (r.dokListeLeer() || !ok)) {
        ok = false;
        if (s.size() == 3 && zeichen::istZiffer(s[1]) && zeichen::istZiffer(s[2])) {
            bool gelistet = false;
            for (QChar c : r.DistriktMultiErlaubtArray)
                gelistet = gelistet || (!c.isNull() && c == s[0]);
            // Code 'o' takes only Z DOKs by this way; contlogDistriktMultiErlaubt refuses Z under
            // the same code, so such a DOK doesn't count as a district too.
            if (gelistet && s != u"M26" && s != u"M29" && s != u"M36")
                ok = k.code != u'o' || s[0] == u'Z';
        }
    }
    if (s == u"NM")
        return false;
    // A second chance that depends on the log's own DOK: if it begins with M, any valid DOK
    // counts, otherwise only if the own DOK is itself in the permitted list.
    if (k.code == u'O' && !ok) {
        if (k.kopfDOK.startsWith(u'M'))
            ok = contlogDOKokalle(s, k.code);
        else
            ok = contlogDOKokalle(s, k.code) && contlogInListe(r.DOKMultiErlaubtArray, k.kopfDOK);
    }
    // Admits valid DOKs that are not a letter and two digits, such as "50U", although no list
    // names them. A regular DOK like "C05" stays refused.
    if (r.AlleSDOKalsMulti && !ok && contlogDOKokalle(s, k.code))
        ok = !contlogIstRegulaererDOK(s);
    return ok;
}

bool contlogDistriktMultiErlaubt(const QString& s, const TContLogMultiKontext& k)
{
    const TContLogRegeln& r = *k.regeln;
    const bool el21 = r.hat(multielement::DistriktFrei);
    if (s.isEmpty() || (!el21 && s.size() > 3) || s == u"NM")
        return false;
    // The size test protects the index accesses. A bare district letter fails here, so callers
    // pass the full DOK unless a rule without the digit test applies.
    const bool ziffern23 = s.size() >= 3 && zeichen::istZiffer(s[1]) && zeichen::istZiffer(s[2]);
    if (k.code == u'u')
        return s.size() == 3 && zeichen::istGross(s[0]) && s[0] != u'J' && ziffern23;
    if ((k.code == u'W' || k.code == QChar(8)) && el21)
        return true;
    if (!ziffern23)
        return false;
    if (k.code == u'o' && s[0] == u'Z')
        return false;
    // Unlike the DOK rule, an empty list permits nothing here. Null entries are unused places in
    // the fixed array and are skipped.
    for (QChar c : r.DistriktMultiErlaubtArray)
        if (!c.isNull() && c == s[0])
            return true;
    return false;
}

bool contlogCallMultiErlaubt(const QString& s0, const TContLogMultiKontext& k)
{
    const TContLogRegeln& r = *k.regeln;
    bool ok = true;
    QString s = s0;
    if (k.code == QChar(23)) {
        // The verdicts by contest code hold only while the call list is empty; a filled list
        // replaces them further down.
        ok = s.startsWith(u"DN9") || s.startsWith(u"DA8");
    } else if (k.code == u'.') {
        const QString vorn = s.section(u'/', 0, 0);
        const QString sonder1 = k.sonderCallsPunkt.value(0);
        const QString sonder2 = k.sonderCallsPunkt.value(1);
        // Compared before the suffix is cut, so a special call must match in full. The emptiness
        // tests keep an unset special call from matching an empty s.
        ok = (!sonder1.isEmpty() && s == sonder1)
             || vorn.contains(u"STAYHOME") || vorn.contains(u"STAY") || vorn.contains(u"HOME")
             || (!sonder2.isEmpty() && s == sonder2);
    }
    // The list is compared with the part before the first slash, so "DL1ABC/P" is looked up as
    // "DL1ABC".
    const qsizetype p = s.indexOf(u'/');
    if (p >= 0)
        s.truncate(p);
    if (!r.callListeLeer())
        ok = contlogInListe(r.CallMultiErlaubtArray, s);
    return ok;
}

bool contlogCheckMultiNamen(int multi, int nr, const TContLogRegeln& r)
{
    const QString& name = nr == 1 ? r.cMultiName : nr == 2 ? r.cmulti2name : r.cmulti3name;
    // For any nr other than 1 and 2 the line above has picked the third name, so the range must be
    // checked here before that name is used.
    if (name.isEmpty() || nr < 1 || nr > 3)
        return false;
    static const auto namen = [](int m) -> QStringList {
        switch (m) {
        case 1: return {QStringLiteral("Prefix")};
        case 2: return {QStringLiteral("DXCC"), QStringLiteral("Prefix"), QStringLiteral("WAE")};
        case 4: return {QStringLiteral("DOK"), QStringLiteral("Area"), QStringLiteral("LDK"), QStringLiteral("Kanton")};
        case 5:
        case 6: return {QStringLiteral("Loc")};
        case 10: return {QStringLiteral("Callmulti")};
        case 12: return {QStringLiteral("US-State")};
        case 14: return {QStringLiteral("WAE")};
        case 15: return {QStringLiteral("PLZ"), QStringLiteral("AGE"), QStringLiteral("Alter")};
        case 16:
            return {QStringLiteral("DIG"), QStringLiteral("IBFD"), QStringLiteral("AGCW"),
                    QStringLiteral("QCWA"), QStringLiteral("CQ-Zone"), QStringLiteral("Multi"),
                    QStringLiteral("State-Multi")};
        case 18: return {QStringLiteral("DOK"), QStringLiteral("Distrikt")};
        case 19:
            return {QStringLiteral("Naval"), QStringLiteral("QCWA"), QStringLiteral("DSW"),
                    QStringLiteral("MRR"), QStringLiteral("ITU/HQ"), QStringLiteral("EUR")};
        case 22: return {QStringLiteral("Prefix")};
        default: return {};
        }
    };
    return namen(multi).contains(name);
}

int contlogZusatzMultiPunkte(int multi, const TContLogQSOWerte& q, const TContLogMultiKontext& k)
{
    int r = 0;
    if (multi == 5 && k.code == u'2')
        return 2;
    if (multi == 4) {
        const QString& dok = q.dok;
        if (k.code == u'1' && dok == u"NM")
            return -1;
        if (k.code == u'2') {
            // "WN" also ends in N, so it must be tested first to get 5 rather than 2.
            if (dok == u"WN")
                return 5;
            if ((dok.size() == 2 || dok.size() == 3) && dok.endsWith(u'N'))
                return 2;
        }
        if (k.code == u'U') {
            const bool own = k.kopfEigenbau;
            // The header flag turns the weighting round: with it an ordinary DOK gives 1 and a
            // listed or U DOK 1 - 1 = 0; without it they give 0 and 0 + 1 = 1.
            r = own ? 1 : 0;
            static const QStringList ukwListe = {
                QStringLiteral("Z16"), QStringLiteral("Z44"), QStringLiteral("Z64"),
                QStringLiteral("Z76"), QStringLiteral("BBT"), QStringLiteral("DB0"),
                QStringLiteral("DVU"), QStringLiteral("YLU"), QStringLiteral("NOTU"),
                QStringLiteral("50U"), QStringLiteral("AJWU")};
            if (dok.startsWith(u'U') || ukwListe.contains(dok))
                r += own ? -1 : 1;
        }
        return r;
    }
    if (multi == 19 && k.code == u'p') {
        // The club stations are recognised by the call, the members by the value in call2; a club
        // station gets 9 even if it is a member as well.
        if (k.clubCallsDSW.contains(q.call))
            return 9;
        if (k.inDSWListe && k.inDSWListe(q.call2))
            return 4;
    }
    return r;
}

bool contlogTestMulti(int multi, const QString& aMulti, const QString& altMulti,
                      const QString& modi, bool mitZaehlen, const TContLogQSOWerte& q,
                      const TContLogMultiKontext& k)
{
    const TContLogRegeln& r = *k.regeln;
    const bool fresh = !aMulti.isEmpty() && aMulti != altMulti;
    bool ok = false;
    switch (multi) {
    case 2: ok = contlogDXCCTest(aMulti, altMulti, q, k); break;
    case 4:
        // A repeated DOK counts again under code 'L', or with MultiPro 2 as long as the QSO's mode
        // code is not yet in modi. Whatever the repeat rule says, the DOK must be permitted.
        ok = !aMulti.isEmpty()
             && (aMulti != altMulti || k.code == u'L'
                 || (r.MultiPro == 2 && !modi.contains(q.modeCode)))
             && contlogDOKMultiErlaubt(aMulti, k);
        break;
    case 5:
    case 6: ok = fresh && ToLocator::CheckLocPrim(aMulti); break;
    case 10: ok = fresh && contlogCallMultiErlaubt(aMulti, k); break;
    case 15: ok = fresh && (!mitZaehlen || aMulti.trimmed() == q.multi.trimmed()); break;
    case 16: ok = contlogClub16Test(aMulti, fresh, mitZaehlen, q, k); break;
    case 18: ok = fresh && contlogDistriktMultiErlaubt(aMulti, k); break;
    case 19:
        ok = fresh && !(r.hat(multielement::Call) && contlogCallMultiErlaubt(aMulti.trimmed(), k));
        // When counting, agreement with the stored multipliers decides; only otherwise is the form
        // checked by contest code, for example 1 to 40 under code 2.
        if (ok && mitZaehlen) {
            ok = aMulti.trimmed() == q.multi.trimmed() || aMulti.trimmed() == q.multi2.trimmed();
        } else if (ok) {
            int n = 0;
            if (k.code == u'p')
                ok = k.inDSWListe && k.inDSWListe(aMulti);
            else if (k.code == QChar(4))
                ok = contlogEUCodeNummer(aMulti);
            else if (k.code == QChar(2))
                ok = aMulti.size() <= 2 && contlogIstZahl(aMulti, n) && n >= 1 && n <= 40;
        }
        break;
    case 22: ok = fresh && q.dxcc == u"DL"; break;
    default: ok = fresh; break;
    }
    ok = ok && contlogKennwortLeerOderErfuellt(r.KennwortInRSTrMulti, q.rstr);
    // If the log's own station isn't a DL participant, only DL stations count under this code. A
    // missing callback is treated as "no", and a failed look-up refuses the value. The counter's
    // test doesn't include this rule.
    if (ok && k.code == QChar(8) && !(k.dlTeilnehmer && k.dlTeilnehmer())) {
        QString dxcc;
        ok = k.dxccHeute && k.dxccHeute(q.call, dxcc) && dxcc == u"DL";
    }
    return ok;
}

// --- Multiplier counter parameters ----------------------------------------

TContLogMultiArtInfo contlogMultiArtInfo(int multi)
{
    // The values follow the field order of TContLogMultiArtInfo. Kinds 5 and 6 share key 3 and
    // differ only in width, 4 or 6 characters of the same locator. Kinds without a row have no
    // value, in step with contlogMultiWert.
    switch (multi) {
    case 1: return {true, 28, 4, 4, 6};
    case 2: return {true, 5, 6, 8, 6};
    case 4: return {true, 18, 8, 8, 8};
    case 5: return {true, 3, 4, 4, 6};
    case 6: return {true, 3, 6, 6, 6};
    case 10: return {true, 2, 14, 14, 14};
    case 12: return {true, 26, 2, 2, 2};
    case 15: return {true, 26, 2, 2, 2};
    case 16: return {true, 20, 4, 4, 6};
    case 18: return {true, 14, 1, 1, 1};
    case 19: return {true, 20, 6, 6, 6};
    case 22: return {true, 28, 4, 4, 6};
    default: return {false, 0, 0, 8, 0};
    }
}

QString contlogSprungAb(int multi, const QString& last, bool festeSchluessel)
{
    const TContLogMultiArtInfo info = contlogMultiArtInfo(multi);
    // Example for kind 1 with last "DM100": a fixed-width key gives max(4, 6) = 6, a key stored as
    // it is gives max(4, 5 + 2) = 7. A kind 5 locator stays at 4.
    int breite = info.schluesselBreite;
    if (multi == 5 || multi == 6 || multi == 4) {
        // A locator value is the beginning of the locator, so every key that
        // begins with it holds that value; a DOK never exceeds its width.
    } else if (festeSchluessel) {
        // The key holds the value padded to its full width.
        breite = std::max(breite, info.festeBreite);
    } else {
        // The value as stored may be longer than the kind's width: padded
        // with two blanks, the step lands between the value itself and any
        // longer value that begins with it ("DM10", "DM100", "DM10/").
        breite = std::max(breite, int(last.size()) + 2);
    }
    return oStrings ? oStrings->IncStr(last, breite, u' ') : last + QChar(0xFFFF);
}

QString contlogMultiWert(int multi, const TContLogQSOWerte& q, const TContLogRegeln& r)
{
    switch (multi) {
    case 1: return q.prefix;
    case 2: return q.dxcc;
    case 4: return q.dok;
    // From "JO62QM" kind 5 takes "JO62" and kind 6 the whole; a shorter locator is returned uncut
    // and left to CheckLocPrim.
    case 5: return q.loc.left(4);
    case 6: return q.loc.left(6);
    case 10: return q.call;
    case 12:
    case 15: return q.wazUSStaat;
    case 16:
    case 19: return q.call2;
    case 18: return contlogDistriktBuchstabe(q.dok, r.hat(multielement::DistriktFrei));
    // Outside DL the value is empty, so the freshness test drops the QSO before any other rule is
    // asked.
    case 22: return q.dxcc == u"DL" ? q.prefix : QString();
    default: return {};
    }
}

bool contlogZaehlerAkzeptiert(int multi, const QString& v, const QString& last,
                              const QString& modi, int per, bool mitZaehlen,
                              const TContLogQSOWerte& q, const TContLogMultiKontext& k)
{
    const TContLogRegeln& r = *k.regeln;
    // Only the value counted last is compared, so records must arrive ordered by value; otherwise
    // a value that returns later would count twice.
    const bool fresh = !v.isEmpty() && v != last;
    bool ok = false;
    switch (multi) {
    case 2: ok = fresh && contlogDXCCTest(v, last, q, k); break;
    case 4:
        // per takes the place of r.MultiPro in contlogTestMulti, so the caller can apply a
        // different repeat rule to this kind.
        ok = !v.isEmpty()
             && (v != last || k.code == u'L' || (per == 2 && !modi.contains(q.modeCode)))
             && contlogDOKMultiErlaubt(q.dok, k);
        break;
    case 5:
    case 6: ok = fresh && ToLocator::CheckLocPrim(v); break;
    case 10: ok = fresh && contlogCallMultiErlaubt(q.call, k); break;
    // The full DOK is judged, not v: for "B05" v is only "B", which would fail the digit test in
    // contlogDistriktMultiErlaubt.
    case 18: ok = fresh && contlogDistriktMultiErlaubt(q.dok, k); break;
    case 22: ok = fresh && q.dxcc == u"DL"; break;
    case 15: ok = fresh && (!mitZaehlen || q.wazUSStaat.trimmed() == q.multi.trimmed()); break;
    case 16: ok = contlogClub16Test(v, fresh, mitZaehlen, q, k); break;
    case 19:
        ok = fresh && !(r.hat(multielement::Call) && contlogCallMultiErlaubt(v.trimmed(), k));
        if (ok && mitZaehlen)
            ok = q.call2.trimmed() == q.multi.trimmed() || q.call2.trimmed() == q.multi2.trimmed();
        else if (ok && k.code == u'p')
            ok = k.inDSWListe && k.inDSWListe(v);
        else if (ok && k.code == QChar(4))
            ok = contlogEUCodeNummer(v);
        break;
    default: ok = fresh; break;
    }
    return ok && contlogKennwortLeerOderErfuellt(r.KennwortInRSTrMulti, q.rstr);
}

// --- Member lists -----------------------------------------------------------

QString contlogMitgliedFeld(const QString& zeile, int n)
{
    // The first field needs its separator: a line without ";" gives an empty result.
    if (n <= 1) {
        const qsizetype p = zeile.indexOf(u';');
        return p < 0 ? QString() : zeile.left(p).trimmed();
    }
    QString rest = zeile;
    // Each pass cuts one leading field: "A;B;C" with n = 2 leaves "B;C", which is then shortened
    // to "B". If the line has fewer fields the loop stops early and the last one is returned, so
    // "A;B" with n = 5 gives "B".
    for (int i = 1; i < n; ++i) {
        const qsizetype p = rest.indexOf(u';');
        if (p < 0)
            break;
        rest = rest.mid(p + 1);
    }
    const qsizetype p = rest.indexOf(u';');
    if (p >= 0)
        rest.truncate(p);
    return rest.trimmed();
}

} // namespace melvok
