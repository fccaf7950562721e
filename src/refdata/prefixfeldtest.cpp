// The call, prefix and DXCC kinds of the field validation.
#include "refdata/prefix.h"
#include "core/text/zeichen.h"

#include "refdata/dbprefix.h"

namespace melvok {

namespace {


// The shape of a prefix or a short DXCC key: 1 or 0.
std::uint8_t pfFormTest(const QString& s, bool alsPrefix)
{
    for (QChar c : s)
        if (!zeichen::istZiffer(c) && !zeichen::istGross(c) && c != QLatin1Char('/'))
            return 0;
    const auto L = [&](int i) { return zeichen::istGross(s.at(i)); };
    const auto D = [&](int i) { return zeichen::istZiffer(s.at(i)); };
    const auto S = [&](int i) { return s.at(i) == QLatin1Char('/'); };
    // Each case reads only positions below its own length. With three characters QA1, Q1A and 1Q1
    // pass, as do QA/, Q1/ and 1Q/, while QAB and 11A give 0.
    switch (s.size()) {
    case 0: return 0;
    case 1: return s.at(0) == QLatin1Char('/') ? 0 : 1;
    case 2: return ((L(0) && D(1)) || (D(0) && L(1)) || (L(0) && L(1))) ? 1 : 0;
    case 3:
        return ((L(0) && L(1) && (S(2) || D(2))) || (L(0) && D(1) && (S(2) || L(2)))
                || (D(0) && L(1) && (S(2) || D(2))))
                   ? 1
                   : 0;
    case 4:
    case 5:
        // Only a prefix may have four or five characters, and the fourth must be "/". The fifth is
        // not compared any further: QA1/P gives 1 just as QA1/ does.
        if (!alsPrefix)
            return 0;
        return ((L(0) && L(1) && D(2) && S(3)) || (L(0) && D(1) && L(2) && S(3)) || (D(0) && L(1) && D(2) && S(3))) ? 1
                                                                                                                : 0;
    default: return 0;
    }
}

} // namespace

// The kinds lean on one another: a call has the part before its "/" tested as a prefix and its
// call part tested again as a call. sresult can be written even when the result is 0, so only the
// return value decides.
std::uint8_t ToPrefix::strTest(enumStrTest e, const QString& sorig, QString& sresult, bool mitSuche)
{
    const QString s = sorig.toUpper();
    switch (e) {
    case eStrCall: {
        if (s.isEmpty())
            return 0;
        static const QStringList worte{QStringLiteral("MARITIM"), QStringLiteral("PORTABEL"), QStringLiteral("MOBIL"),
                                       QStringLiteral("AIR"),     QStringLiteral("TRAINEE"),  QStringLiteral("REMOTE"),
                                       QStringLiteral("QRP")};
        if (worte.contains(s)) {
            sresult = s;
            return 3;
        }
        const int strich = s.indexOf(QLatin1Char('/'));
        // A short part before the first "/" that has the shape of a prefix settles the matter:
        // KH6/Q1ABC has strich 3, KH6 gives 1, and sresult keeps the whole text.
        if (strich >= 0 && strich <= 4) {
            QString dummy;
            const std::uint8_t r = strTest(eStrPrefix, s.left(strich), dummy, false);
            sresult = s;
            if (r > 0)
                return r;
        }
        if (s.size() < 3 || s.size() > 19)
            return 0;
        sresult = s;
        std::uint8_t result = 1;
        for (QChar c : s)
            if (!zeichen::istZiffer(c) && !zeichen::istGross(c) && c != QLatin1Char('/'))
                result = 0;
        const bool mitStrich = strich >= 0;
        if (result == 1 && mitStrich) {
            // Q1ABC/P has its "/" at 5 and gets this far; its call part Q1ABC is tested alone,
            // gives 2 and ends up in sresult. The comparison with s keeps the recursion from
            // repeating on the same text.
            const QString callTeil = CallAusCall(s);
            if (callTeil != s)
                result = strTest(eStrCall, callTeil, sresult, false);
        }
        if (result == 1 && !mitStrich) {
            const QChar a = s.at(0), b = s.at(1), c = s.at(2);
            if ((zeichen::istGross(a) && zeichen::istGross(b) && zeichen::istZiffer(c)) || (zeichen::istGross(a) && zeichen::istZiffer(b) && zeichen::istGross(c))
                || (zeichen::istZiffer(a) && zeichen::istGross(b) && zeichen::istZiffer(c)))
                result = 2;
        }
        if (result == 1 && !mitStrich) {
            if ((zeichen::istGross(s.at(0)) && zeichen::istGross(s.at(1)) && zeichen::istGross(s.at(2)))
                || (zeichen::istZiffer(s.at(0)) && zeichen::istZiffer(s.at(1))))
                result = 0;
        }
        int ersteZiffer = -1;
        for (int i = 0; i < s.size(); ++i)
            if (zeichen::istZiffer(s.at(i))) {
                // Counted from 1, while strich counts from 0, hence the + 1 below: with the "/" at
                // 5 the first digit may stand no later than position 9.
                ersteZiffer = i + 1;
                break;
            }
        if (ersteZiffer < 0)
            result = 0;
        else if (!mitStrich && ersteZiffer > 3)
            result = 0;
        else if (mitStrich && ersteZiffer > strich + 1 + 3)
            result = 0;
        return result;
    }
    case eStrDXCC:
    case eStrDXCC3:
    case eStrDXCC4: {
        if (s.isEmpty())
            return 0;
        if (mitSuche) {
            TdbPrefix tab(ePrefix);
            if (tab.FindeDXCC(s, true) == 0) {
                sresult = tab.DXCC();
                return 1;
            }
        }
        static const QStringList ausnahmen{QStringLiteral("USA"), QStringLiteral("DDR"), QStringLiteral("GDR"),
                                           QStringLiteral("FRG"), QStringLiteral("BRD")};
        // Without a look-up a short text is judged by its form alone. The listed names would fail
        // as three letters, so they go on to the name search, which eStrDXCC3 opens from three
        // characters and the other two kinds from four.
        if (s.size() <= 3 && !mitSuche && !ausnahmen.contains(s)) {
            sresult = s;
            return pfFormTest(s, false);
        }
        if (s.size() >= (e == eStrDXCC3 ? 3 : 4)) {
            sresult = FindeSuchwortInCountrynamen(s, true);
            return sresult.isEmpty() ? 0 : 1;
        }
        return 0;
    }
    case eStrPrefix: {
        if (s.isEmpty() || s.size() > 5)
            return 0;
        sresult = s;
        std::uint8_t r = pfFormTest(s, true);
        if (mitSuche) {
            TdbPrefix tab(ePrefix);
            if (tab.FindePrefixHeute(s, false, nullptr, nullptr, nullptr, 1) == 0) {
                // The table can overrule the form: a text of unusual shape still counts when it is
                // exactly the prefix or the key of the row found. A well-formed text stays valid
                // without a row; with one, that row's prefix replaces it.
                if (r == 0 && (tab.Prefix() == s || tab.DXCC() == s)) {
                    r = 1;
                } else if (r == 1) {
                    sresult = tab.Prefix();
                }
            }
        }
        return r;
    }
    default:
        return 0;
    }
}

} // namespace melvok
