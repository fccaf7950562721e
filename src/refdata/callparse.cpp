// Call parsing: call part and prefix part of a typed call, call suffixes,
// the WPX prefix and the older splitter.
#include "refdata/prefix.h"
#include "core/text/zeichen.h"

#include "refdata/refnum.h"

#include <QVarLengthArray>

#include <algorithm>
#include <memory>

namespace melvok {

ToPrefix* oPrefix = nullptr;

namespace {

// Everything but '#', '-', the digits and the capitals separates the parts
// of a call ("/", blanks, "\" and any other sign).
inline bool cpIstTrenner(QChar c)
{
    return !(c == u'#' || c == u'-' || zeichen::istZiffer(c) || zeichen::istGross(c));
}

// A number, or a text of more than two characters that begins with two
// digits: such a part stays joined to the call ("Q1ABC/7", "Q1ABC/59XX").
bool cpZahlRegel(const QString& s)
{
    return refnum::istZahl(s, false) || (s.size() > 2 && zeichen::istZiffer(s.at(0)) && zeichen::istZiffer(s.at(1)));
}

// Length of the run of letters that ends s; when shorter than 3, the run
// of digits that ends s instead.
int cpEndLauf(const QString& s)
{
    int n = 0;
    for (qsizetype i = s.size() - 1; i >= 0 && zeichen::istGross(s.at(i)); --i) ++n;
    if (n >= 3) return n;
    n = 0;
    for (qsizetype i = s.size() - 1; i >= 0 && zeichen::istZiffer(s.at(i)); --i) ++n;
    return n;
}

bool cpEinesVon(QChar ch, const char* zeichen)
{
    for (const char* p = zeichen; *p; ++p)
        if (ch == QLatin1Char(*p)) return true;
    return false;
}

// The call-sign series of the ITU table: "#" a digit in the first place,
// "*" a capital in the second, "~" any character in the second.
const char* const kItuSerien[46] = {
    "#*", "A", "B", "C2", "C3", "C4", "C5", "C6", "C8", "C9", "C*", "D~", "E2", "E3", "E9", "E*",
    "F", "G", "H~", "I", "J2", "J3", "J4", "J5", "J6", "J7", "J8", "J*", "K", "L~", "M", "N",
    "O*", "P~", "R", "S~", "T~", "U~", "V~", "W", "X5", "X*", "Y~", "Z2", "Z3", "Z*"};

bool cpInItuSerien(const QString& t)
{
    for (const char* p : kItuSerien)
        if (t == QLatin1String(p)) return true;
    return false;
}

} // namespace

ToPrefix::ToPrefix()
{
    for (int i = 1; i <= 522; ++i) {
        AdifNr[std::size_t(i - 1)] = builtinAdifNr(i);
        const QString k = AdifNr[std::size_t(i - 1)].trimmed();
        if (!k.isEmpty() && !m_adifNachDxcc.contains(k)) m_adifNachDxcc.insert(k, i);
    }
    resetCallSuffix();
}

ToPrefix::~ToPrefix() = default;

// --- Call suffixes ------------------------------------------------------------------

void ToPrefix::resetCallSuffix()
{
    static const char* const kVorgabe[9] = {"A", "AM", "M", "MM", "P", "LH", "LGT", "LT", "R"};
    for (std::size_t i = 0; i < CallSuffixe.size(); ++i) {
        TCallSuffix cs;
        if (i < 9) cs.C = kVorgabe[i];
        cs.D = (i == 1 || i == 3) ? 0 : 255; // "AM" and "MM"
        setCallSuffix(int(i + 1), cs);
    }
}

void ToPrefix::setCallSuffix(int i, const TCallSuffix& cs)
{
    if (i < 1 || i > 18) return;
    CallSuffixe[std::size_t(i - 1)] = cs;
    m_suffixText[std::size_t(i - 1)] = cs.C.str().trimmed();
}

TCallSuffix ToPrefix::getCallSuffix(int i) const
{
    if (i < 1 || i > 18) i = 18;
    return CallSuffixe[std::size_t(i - 1)];
}

bool ToPrefix::IstCallSuffix(const QString& T, std::uint8_t& D) const
{
    if (T.isEmpty()) return false;
    const QString t = T.trimmed();
    for (std::size_t i = 0; i < m_suffixText.size(); ++i) {
        if (!m_suffixText[i].isEmpty() && m_suffixText[i] == t) {
            D = CallSuffixe[i].D;
            return true;
        }
    }
    return t == u"QRP";
}

// --- The split ----------------------------------------------------------------------------

bool ToPrefix::SpecialCall(const QString& c1, const QString& c2, std::uint8_t& Laenge, bool vorne)
{
    auto laenge = [](const QString& s) { return std::uint8_t(s.size() > 255 ? 255 : s.size()); };
    Laenge = laenge(c1);
    if (c2.size() == 1) {
        const QChar ch = c2.at(0);
        Laenge = 2;
        const QString p2 = c1.left(2);
        if ((p2 == u"SV" && ch == u'A') || (p2 == u"JW" && cpEinesVon(ch, "BS"))
            || (p2 == u"3Y" && cpEinesVon(ch, "BP")) || (p2 == u"FR" && cpEinesVon(ch, "BEGJT"))
            || (p2 == u"FT" && cpEinesVon(ch, "GJTWXZ")) || (p2 == u"FK" && ch == u'C')
            || (p2 == u"FO" && cpEinesVon(ch, "ACFM")) || (p2 == u"E5" && cpEinesVon(ch, "NS"))
            || (p2 == u"JD" && cpEinesVon(ch, "MO")))
            return true;
        Laenge = 3;
        const QString p3 = c1.left(3);
        if ((p3 == u"3D2" && cpEinesVon(ch, "CR")) || (p3 == u"VQ9" && cpEinesVon(ch, "ADF"))
            || (p3 == u"ZK1" && cpEinesVon(ch, "NS")) || (p3 == u"KH8" && ch == u'S')
            || (p3 == u"VK9" && cpEinesVon(ch, "CLMNWX")))
            return true;
        Laenge = laenge(c1);
        // A single letter other than 'A' and 'P' stays joined to the call.
        if (cpEinesVon(ch, "BCDEHJLNOQSTUVXYZ")) return true;
        if (!vorne && cpEinesVon(ch, "FGIKMNRW")) return true;
    } else if (c2.size() == 2) {
        Laenge = 2;
        if (c1.left(2) == u"GM" && (c2 == u"SH" || c2 == u"SC")) return true;
        Laenge = laenge(c1);
        static const char* const kZweier[] = {"F1", "FD", "FF", "LS", "ND", "RD", "RP", "SA",
                                              "SD", "SQ", "XA", "XB", "XC", "XP", "XL"};
        for (const char* z : kZweier)
            if (c2 == QLatin1String(z)) return true;
    }
    if (cpZahlRegel(c2)) return true;
    Laenge = 0;
    return false;
}

void ToPrefix::OrdneCallTeile(QString& A, QString& B) const
{
    QString a = A.trimmed();
    const QString b = B.trimmed();
    if (a.isEmpty()) {
        A = b;
        B.clear();
        return;
    }
    if (b.isEmpty()) return;
    if (cpZahlRegel(b)) {
        A = A + QLatin1Char('/') + B;
        B.clear();
        return;
    }
    if (a.size() > b.size()) {
        if (cpEndLauf(b) >= 3) {
            A = A + QLatin1Char('/') + B;
            B.clear();
            return;
        }
        // A is an entity prefix, so B is the call.
        if (istEntitaetsPrefix(A)) std::swap(A, B);
        return;
    }
    // A looks like a call of its own: it is dropped.
    if (cpEndLauf(a) >= 3) a.clear();
    A = b;
    B = a;
    if (istEntitaetsPrefix(A)) {
        A = a;
        B = b;
    }
}

void ToPrefix::EntscheideCallTeil(const QString& P, const QString& Q, QString& call, QString& pref) const
{
    QString A = P, B = Q;
    OrdneCallTeile(A, B);
    if (B == Q) {
        call = P;
        pref = Q;
    } else if (B.isEmpty()) {
        call = pref = P + QLatin1Char('/') + Q;
    } else {
        call = Q;
        pref = P;
    }
}

QString ToPrefix::ZerlegeCall(const QString& s, bool CallTeil, std::uint8_t& D) const
{
    D = 255;
    QString roh = s;
    roh.replace(QChar(0x00D8), QLatin1Char('0'));
    roh = roh.toUpper();
    // Most calls hold no separator: the call is then the whole text, as the
    // loop below would copy it.
    if (std::none_of(roh.cbegin(), roh.cend(), cpIstTrenner))
        return roh;

    // Runs of separators shrink to their last one; a run at the end goes.
    QString t;
    t.reserve(roh.size());
    bool trennerDa = false;
    for (qsizetype i = 0; i < roh.size(); ++i) {
        const QChar c = roh.at(i);
        if (cpIstTrenner(c)) {
            if (i + 1 < roh.size() && !cpIstTrenner(roh.at(i + 1))) {
                t += c;
                trennerDa = true;
            }
        } else {
            t += c;
        }
    }
    if (!trennerDa) return t;

    QVarLengthArray<QString, 6> P;
    {
        qsizetype start = 0;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (cpIstTrenner(t.at(i))) {
                P.append(t.mid(start, i - start));
                start = i + 1;
            }
        }
        P.append(t.mid(start));
    }
    const auto whole = [](const QString& x, const QString& y) { return x + QLatin1Char('/') + y; };
    QString call, pref;
    std::uint8_t laenge = 0;

    if (P.size() == 2) {
        if (SpecialCall(P[0], P[1], laenge, false)) call = pref = whole(P[0], P[1]);
        else if (IstCallSuffix(P[1], D)) call = pref = P[0];
        else EntscheideCallTeil(P[0], P[1], call, pref);
    } else if (P.size() == 3) {
        if (SpecialCall(P[0], P[1], laenge, false)) {
            const QString J = whole(P[0], P[1]);
            if (IstCallSuffix(P[2], D)) call = pref = J;
            else EntscheideCallTeil(J, P[2], call, pref);
        } else if (IstCallSuffix(P[2], D)) {
            if (IstCallSuffix(P[1], D)) call = pref = P[0];
            else EntscheideCallTeil(P[0], P[1], call, pref);
        } else if (IstCallSuffix(P[1], D)) {
            if (SpecialCall(P[0], P[2], laenge, false)) call = pref = whole(P[0], P[2]);
            else EntscheideCallTeil(P[0], P[2], call, pref);
        } else {
            EntscheideCallTeil(P[0], P[1], call, pref);
        }
    } else {
        QString A, B;
        if (P.size() == 4 && SpecialCall(P[0], P[1], laenge, true)) {
            A = whole(P[0], P[1]);
            if (IstCallSuffix(P[3], D)) B = P[2];
            else if (IstCallSuffix(P[2], D)) B = P[3];
            else B = P[2];
        } else {
            A = P[0];
            B = P[1];
        }
        OrdneCallTeile(A, B);
        call = A;
        // When ordering joined the parts, the joined call is also the text
        // the entity is found from; an empty prefix part would find nothing.
        pref = B.isEmpty() ? A : B;
    }
    return CallTeil ? call : pref;
}

QString ToPrefix::CallAusCall(const QString& s) const
{
    std::uint8_t d;
    return ZerlegeCall(s, true, d);
}

QString ToPrefix::PrefAusCall(const QString& s) const
{
    std::uint8_t d;
    return ZerlegeCall(s, false, d);
}

bool ToPrefix::CallhatPrefix(const QString& s) const
{
    const QString p = PrefAusCall(s);
    return !p.isEmpty() && p != CallAusCall(s);
}

std::uint8_t ToPrefix::GetCallSuffixNoStat(const QString& c) const
{
    std::uint8_t d;
    ZerlegeCall(c, false, d);
    return d;
}

// --- WPX prefix and the older splitter -------------------------------------------------------

namespace {

// The prefix of a call without separators: its first character, the
// characters up to and with the first digit after it, then the digits that
// follow (Q1ABC: Q1, QA12BC: QA12, or QA1 unless wpxkonform).
QString cpPrefixDesCalls(const QString& Call, bool wpxkonform)
{
    if (Call.isEmpty()) return QString();
    QString r = Call.left(1);
    bool ziffernLauf = false;
    for (qsizetype i = 1; i < Call.size(); ++i) {
        const QChar c = Call.at(i);
        if (!ziffernLauf) {
            r += c;
            if (zeichen::istZiffer(c)) {
                ziffernLauf = true;
                if (!wpxkonform && r.size() == 3) break;
            }
        } else {
            if (!zeichen::istZiffer(c)) break;
            r += c;
        }
    }
    return r;
}

} // namespace

QString ToPrefix::HolePrefixAusCall(const QString& Call, bool wpxkonform)
{
    if (!Call.contains(QLatin1Char('/'))) return cpPrefixDesCalls(Call, wpxkonform);

    // A call with '/' counts by its designator, as prefix contests score it:
    // a designator in front of the call or behind it is the prefix, with "0"
    // appended when it holds no digit (OU/Q1ABC: OU0, W8/Q1ABC: W8); a single
    // digit behind the call replaces the call's area digit (Q1ABC/3: Q3);
    // suffixes that stay with the call (/P, /M, /MM, /AM, /QRP) leave the
    // call's own prefix.
    std::unique_ptr<ToPrefix> eigenes;
    const ToPrefix* zerleger = oPrefix;
    if (!zerleger) {
        eigenes = std::make_unique<ToPrefix>();
        zerleger = eigenes.get();
    }
    const QString call = zerleger->CallAusCall(Call);
    const QString pref = zerleger->PrefAusCall(Call);
    if (!pref.isEmpty() && pref != call) {
        const QString d = pref.section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
        if (!d.isEmpty()) {
            const bool mitZiffer = std::any_of(d.cbegin(), d.cend(), zeichen::istZiffer);
            return mitZiffer ? cpPrefixDesCalls(d, wpxkonform) : d + QLatin1Char('0');
        }
    }
    const QStringList teile = call.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (teile.isEmpty()) return cpPrefixDesCalls(Call, wpxkonform);
    QString r = cpPrefixDesCalls(teile.front(), wpxkonform);
    for (qsizetype i = 1; i < teile.size(); ++i) {
        if (teile.at(i).size() == 1 && zeichen::istZiffer(teile.at(i).at(0))) {
            while (!r.isEmpty() && zeichen::istZiffer(r.back())) r.chop(1);
            return r + teile.at(i);
        }
    }
    return r;
}

bool ToPrefix::IstITUBlock(const QString& T, const QString& next)
{
    if (T == u"MM") return false;
    if ((T == u"M" || T == u"A") && next.isEmpty()) return false;
    if (T.isEmpty()) return false;
    QString t = T;
    if (zeichen::istZiffer(t.at(0))) t[0] = QLatin1Char('#');
    if (cpInItuSerien(t)) return true;
    if (t.size() != 2) return false;
    if (zeichen::istGross(t.at(1))) {
        t[1] = QLatin1Char('*');
        if (cpInItuSerien(t)) return true;
    }
    t[1] = QLatin1Char('~');
    return cpInItuSerien(t);
}

namespace {

// Whether Y is a portable prefix in front of (or behind) the call X.
bool cpIstPortabel(const QString& Y, const QString& X)
{
    if (Y.isEmpty()) return false;
    if (cpEinesVon(Y.at(0), "ABCEGJMRT")) {
        if ((Y == u"A" && (X.startsWith(u"SV") || X.startsWith(u"FO0")))
            || (Y == u"M" && X.startsWith(u"FO")) || (Y == u"B" && X.startsWith(u"JW"))
            || (X.startsWith(u"FR") && cpEinesVon(Y.at(0), "BEGJT"))
            || (X.startsWith(u"3D2") && cpEinesVon(Y.at(0), "CR")))
            return false;
    }
    if (Y == u"SH" && X.startsWith(u"GM")) return false;
    const QString next = Y.size() > 1 ? Y.mid(1, 1) : QString();
    if (ToPrefix::IstITUBlock(Y.left(1), next)) return true;
    return Y.size() > 1 && ToPrefix::IstITUBlock(Y.left(2), next);
}

} // namespace

QString ToPrefix::GetCallA98(const QString& c, bool Haupt)
{
    const QString s = c.toUpper();
    auto trenner = [](QChar ch) { return !(zeichen::istZiffer(ch) || zeichen::istGross(ch)); };
    QString P1, P2, P3;
    qsizetype t1 = -1, t2 = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!trenner(s.at(i))) continue;
        if (t1 < 0) t1 = i;
        else { t2 = i; break; }
    }
    if (t1 < 0) {
        P1 = s;
    } else {
        P1 = s.left(t1);
        if (t2 < 0) {
            P2 = s.mid(t1 + 1);
        } else {
            P2 = s.mid(t1 + 1, t2 - t1 - 1);
            P3 = s.mid(t2 + 1);
            if (P3.isEmpty()) P3 = QStringLiteral(" ");
        }
    }
    for (int k = 0; k < 2; ++k) {
        if (!P1.isEmpty()) break;
        P1 = P2;
        P2 = P3;
        P3.clear();
    }
    if (P2.isEmpty()) return P1;

    const bool p2IstCall = P2.size() >= P1.size();
    QString X = p2IstCall ? P2 : P1;
    QString Y = p2IstCall ? P1 : P2;
    QString Z = P3;
    const bool yIstP2 = !p2IstCall;
    if (!cpIstPortabel(Y, X) || (Z.isEmpty() && yIstP2)) {
        if (Z.isEmpty()) {
            Z = Y;
            Y.clear();
        } else if (cpIstPortabel(Z, X)) {
            std::swap(Y, Z);
        }
    }
    const bool entitaet =
        (Z.size() == 1
         && ((X.startsWith(u"SV") && Z == u"A") || (X.startsWith(u"FO") && Z == u"M")
             || (X.startsWith(u"JW") && Z == u"B") || (X.startsWith(u"FR") && cpEinesVon(Z.at(0), "BEGJT"))
             || (X.startsWith(u"3D2") && (Z == u"C" || Z == u"R")) || (X.startsWith(u"FO0") && Z == u"A")))
        || (Z.size() == 2 && X.startsWith(u"GM") && Z == u"SH");
    if (entitaet) {
        X += QLatin1Char('/') + Z;
        Z.clear();
    }
    if (Haupt) return X;
    return Y.isEmpty() ? X : Y;
}

} // namespace melvok
