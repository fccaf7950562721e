// Turns the public country file "cty.csv" (Debian package hamradio-files,
// MIT licence) into the program's default prefix data: "xv6prefix.csv"
// (one row per prefix of each entity) and "xv6prefixs.csv" (the exact
// calls of the country file), in the format the prefix import reads.
//
//   cty2xv6 <cty.csv> <output folder>
//
// Country-file line: primary prefix ('*' in front for entities that count
// only for the WAE list), name, DXCC entity code (= ADIF number),
// continent, CQ zone, ITU zone, latitude (north positive), longitude (WEST
// positive), time offset (hours to add to local time for UTC), then the
// blank-separated prefixes and '='-marked exact calls, each with optional
// overrides (cq) [itu] <lat/lon> {continent} ~offset~, ending in ';'.
//
// What the rows carry:
// - DXCC: the program's own DXCC key of the entity code (the built-in
//   entity table), so that the DXCC and ADIF look-ups agree with the rows;
// - longitude east positive, latitude north positive, in degrees;
// - time zone (ZeitZ) in minutes east of UTC (Germany 60, India 330);
// - locator: the six-character locator of the position (per-prefix
//   position where the country file gives one);
// - WAE: the entity's own prefix for WAE-only entities, the DXCC key for
//   the other European ones, empty elsewhere;
// - selection mark 'H' on one row per DXCC key (the row of the entity's
//   primary prefix), unofficial flag "+" on WAE-only entities;
// - an entity that has only whole calls gets a main row of its own, its
//   primary prefix followed by '-', which no call matches.
#include "core/text/cp1252.h"
#include "refdata/prefix.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>

namespace {

struct CtyPos {
    double lat = 0;
    double lonOst = 0;
};

QString ctyLocator(CtyPos p)
{
    double lon = p.lonOst + 180.0;
    double lat = p.lat + 90.0;
    lon = std::fmod(std::fmod(lon, 360.0) + 360.0, 360.0);
    lat = std::min(std::max(lat, 0.0), 179.9999);
    const int fl = int(lon / 20), fb = int(lat / 10);
    const int ql = int(std::fmod(lon, 20.0) / 2), qb = int(std::fmod(lat, 10.0));
    const int ul = int(std::fmod(lon, 2.0) * 12), ub = int(std::fmod(lat, 1.0) * 24);
    QString s;
    s += QChar('A' + fl);
    s += QChar('A' + fb);
    s += QChar('0' + ql);
    s += QChar('0' + qb);
    s += QChar('A' + std::min(ul, 23));
    s += QChar('A' + std::min(ub, 23));
    return s;
}

QString ctyZahl(double d) { return QString::number(d, 'f', 2); }

// A text field of the output: the separator and quotes may not appear in it.
QString ctyText(QString s)
{
    s.replace(QLatin1Char(';'), QLatin1Char(','));
    s.remove(QLatin1Char('"'));
    return s.trimmed();
}

struct CtyEintrag {
    QString basis;
    bool exakt = false;
    QString cq, itu, kont;
    CtyPos pos;
    int zeitMinuten = 0;
};

// One prefix or call with its overrides; the entity's values where it has none.
CtyEintrag ctyLiesEintrag(const QString& t, const CtyEintrag& vorgabe)
{
    CtyEintrag e = vorgabe;
    QString s = t;
    e.exakt = s.startsWith(QLatin1Char('='));
    if (e.exakt)
        s.remove(0, 1);
    int i = 0;
    while (i < s.size() && !QStringLiteral("([<{~").contains(s.at(i)))
        ++i;
    e.basis = s.left(i).toUpper();
    auto bis = [&s](int von, QChar ende) {
        const int p = int(s.indexOf(ende, von));
        return p < 0 ? int(s.size()) : p;
    };
    while (i < s.size()) {
        const QChar c = s.at(i);
        const QChar ende = c == u'(' ? u')' : c == u'[' ? u']' : c == u'<' ? u'>' : c == u'{' ? u'}' : u'~';
        const int j = bis(i + 1, ende);
        const QString wert = s.mid(i + 1, j - i - 1);
        if (c == u'(')
            e.cq = wert;
        else if (c == u'[')
            e.itu = wert;
        else if (c == u'{')
            e.kont = wert;
        else if (c == u'~')
            e.zeitMinuten = int(std::lround(-wert.toDouble() * 60));
        else if (c == u'<') {
            const QStringList ll = wert.split(QLatin1Char('/'));
            if (ll.size() == 2)
                e.pos = CtyPos{ll[0].toDouble(), -ll[1].toDouble()};
        }
        i = j + 1;
    }
    return e;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: cty2xv6 <cty.csv> <output folder>\n");
        return 2;
    }
    QFile ein(QString::fromLocal8Bit(argv[1]));
    if (!ein.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cty2xv6: cannot read %s\n", argv[1]);
        return 1;
    }
    const QStringList zeilen = QString::fromLatin1(ein.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    struct Entitaet {
        QStringList f;
        bool nurWAE;
        QString prim;
    };
    QVector<Entitaet> ents;
    for (const QString& zRoh : zeilen) {
        const QString z = zRoh.trimmed();
        const QStringList f = z.split(QLatin1Char(','));
        if (f.size() < 10) {
            std::fprintf(stderr, "cty2xv6: line ignored: %s\n", qPrintable(z.left(60)));
            continue;
        }
        // The prefix list is the rest of the line after the ninth comma.
        QStringList g = f.mid(0, 9);
        g << f.mid(9).join(QLatin1Char(','));
        const bool nurWAE = g[0].startsWith(QLatin1Char('*'));
        ents.append({g, nurWAE, nurWAE ? g[0].mid(1) : g[0]});
    }
    // The entity that owns an entity code: the first that is not WAE-only.
    QSet<int> besetzt;
    QSet<QString> hauptVergeben, prefixe, calls;
    QStringList ausP, ausS;
    int zuLang = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& ent : ents) {
            if ((pass == 0) == ent.nurWAE)
                continue;
            const QStringList& f = ent.f;
            const int adif = f[2].trimmed().toInt();
            QString dxcc = melvok::ToPrefix::builtinAdifNr(adif).trimmed();
            if (dxcc.isEmpty())
                dxcc = ent.prim.toUpper().left(6);
            const QString wae = ent.nurWAE ? ent.prim.toUpper().left(6)
                                           : (f[3].trimmed() == QLatin1String("EU") ? dxcc : QString());
            const bool eigentuemer = !besetzt.contains(adif);
            besetzt.insert(adif);
            CtyEintrag vorgabe;
            vorgabe.cq = f[4].trimmed();
            vorgabe.itu = f[5].trimmed();
            vorgabe.kont = f[3].trimmed();
            vorgabe.pos = CtyPos{f[6].toDouble(), -f[7].toDouble()};
            vorgabe.zeitMinuten = int(std::lround(-f[8].toDouble() * 60));
            const QString name = ctyText(f[1]);
            QString liste = f[9].trimmed();
            if (liste.endsWith(QLatin1Char(';')))
                liste.chop(1);
            const QStringList toks = liste.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // One row of the main table for the entity.
            auto hauptZeile = [&](const CtyEintrag& e, const QString& prefix, const QString& sel,
                                  const QString& istPref) {
                ausP << QStringList{prefix,
                                    dxcc,
                                    QString(),
                                    e.cq,
                                    e.itu,
                                    e.kont,
                                    name,
                                    QString(),
                                    ctyLocator(e.pos),
                                    QStringLiteral("0"),
                                    QStringLiteral("0"),
                                    QStringLiteral("0"),
                                    QStringLiteral("0"),
                                    QStringLiteral("0"),
                                    ctyZahl(e.pos.lonOst),
                                    QString(),
                                    ctyZahl(e.pos.lat),
                                    QString(),
                                    QString::number(adif),
                                    QString(),
                                    ent.nurWAE ? QStringLiteral("+") : QString(),
                                    QString::number(e.zeitMinuten),
                                    QString(),
                                    QStringLiteral("0"),
                                    QString(),
                                    wae,
                                    sel,
                                    istPref}
                            .join(QLatin1Char(';'));
            };
            // The row that carries the main mark: the primary prefix, else the first prefix.
            QString hauptPrefix;
            for (const QString& t : toks) {
                const CtyEintrag e = ctyLiesEintrag(t, vorgabe);
                if (!e.exakt && (hauptPrefix.isEmpty() || e.basis == ent.prim.toUpper()))
                    hauptPrefix = e.basis;
                if (!e.exakt && e.basis == ent.prim.toUpper())
                    break;
            }
            for (const QString& t : toks) {
                const CtyEintrag e = ctyLiesEintrag(t, vorgabe);
                if (e.basis.isEmpty())
                    continue;
                if (e.exakt) {
                    if (e.basis.size() > 14) {
                        ++zuLang;
                        continue;
                    }
                    if (calls.contains(e.basis))
                        continue;
                    calls.insert(e.basis);
                    ausS << QStringList{e.basis, dxcc, e.cq, e.itu, e.kont, name, ctyLocator(e.pos), QString(),
                                        QStringLiteral("N"), QString(), wae}
                                .join(QLatin1Char(';'));
                    continue;
                }
                if (e.basis.size() > 6) {
                    ++zuLang;
                    continue;
                }
                if (prefixe.contains(e.basis))
                    continue;
                prefixe.insert(e.basis);
                QString sel;
                if (eigentuemer && e.basis == hauptPrefix && !hauptVergeben.contains(dxcc)) {
                    sel = QStringLiteral("H");
                    hauptVergeben.insert(dxcc);
                }
                hauptZeile(e, e.basis, sel, QStringLiteral("J"));
            }
            // An entity known only by whole calls (Bouvet, Conway Reef) still
            // needs its main row, or the DXCC and ADIF look-ups cannot find
            // it. The row is the entity line's primary prefix with a trailing
            // '-': no call matches it (a call has no '-'), so 3D2/CT1ABC stays
            // Fiji instead of becoming Conway Reef through a row "3D2/C".
            if (eigentuemer && !hauptVergeben.contains(dxcc)) {
                const QString prefix = ent.prim.toUpper() + QLatin1Char('-');
                if (prefix.size() > 6 || prefixe.contains(prefix)) {
                    ++zuLang;
                    std::fprintf(stderr, "cty2xv6: no main row for %s\n", qPrintable(ent.prim));
                } else {
                    prefixe.insert(prefix);
                    hauptVergeben.insert(dxcc);
                    hauptZeile(vorgabe, prefix, QStringLiteral("H"), QStringLiteral("N"));
                }
            }
        }
    }
    const QString ordner = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
    for (const auto& [name, z] : {std::pair{QStringLiteral("xv6prefix.csv"), &ausP},
                                  std::pair{QStringLiteral("xv6prefixs.csv"), &ausS}}) {
        QSaveFile aus(ordner + name);
        if (!aus.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cty2xv6: cannot write %s\n", qPrintable(ordner + name));
            return 1;
        }
        aus.write(melvok::toCp1252(z->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        if (!aus.commit()) {
            std::fprintf(stderr, "cty2xv6: cannot write %s\n", qPrintable(ordner + name));
            return 1;
        }
    }
    std::printf("cty2xv6: %lld prefixes, %lld exact calls, %d entities, %d entries too long\n",
                static_cast<long long>(ausP.size()), static_cast<long long>(ausS.size()), int(ents.size()), zuLang);
    return 0;
}
