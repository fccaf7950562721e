/*
 * Supplies the names, columns and keys of the logbook tables. Fixed rows describe each kind, while
 * the columns of a native logbook are planned from the project's own definition, so two projects
 * can get different tables. LogbuchSpalten and LogbuchSchluessel both ask LogbuchSpaltenPlan, so
 * key parts can be checked against the columns. The key builders append to the caller's ToKeys,
 * and the order of their add calls numbers the keys; a key without usable columns therefore
 * becomes one on autore and is not dropped.
 */
#include "logbook/qsokatalog.h"

#include "core/hooks.h"
#include "settings/project.h"

#include <QRegularExpression>
#include <QSet>

namespace melvok {

namespace {

// An empty name, a leading digit, a blank, a hyphen or an umlaut fails; QSO_DATE passes. The names
// go unquoted into the column and key texts.
bool qkPlainName(const QString& n)
{
    static const QRegularExpression gueltig(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return !n.isEmpty() && gueltig.match(n).hasMatch();
}

// Pads to five digits but never cuts: 7 gives 00007, 123456 keeps its six digits.
QString qkNummer(std::int32_t nr) { return QString::number(nr).rightJustified(5, QLatin1Char('0')); }

} // namespace

const TQSOArtDef* QSOArtDef(enumQSO e)
{
    constexpr int LB = kLogbuchQyKopf + kLBBlock;
    // Rows are picked by the enum's number and must keep its order; the two empty rows hold places
    // 9 and 10 so that eQSOQXv3_2 lands on 11. Tagged kinds give the full record (8023) and the
    // bare head (23), fixed records the same size twice.
    static const TQSOArtDef t[kQSOArten] = {
        /* eQSOLXV3 */ {"LB6", DirLogbuch, eTreiberTabUserLogbuch, LB, kLogbuchQyKopf, eTreiberKonvertStd, -1, true},
        /* eQSOQXV3 */ {"QSO", DirTemp, eTreiberTabUserTempMem, LB, kLogbuchQyKopf, eTreiberKonvertNo, -2, true},
        /* eQSOLA2000 */ {"LB99", DirImport, eTreiberTabUserImport, 293, 293, eTreiberKonvertStd, 16, false},
        /* eQSOLXv3_2 */ {"LB6", DirLogbuch, eTreiberTabUserLogbuch, LB, kLogbuchQyKopf, eTreiberKonvertNo, -1, true},
        /* eQSOLDXAW */ {"LBDXCCAW", DirTemp, eTreiberTabUserTempMem, LB, kLogbuchQyKopf, eTreiberKonvertNo, 3, false},
        /* eQSOLUndo */ {"LBUNDO", DirTemp, eTreiberTabUserTempMem, LB, kLogbuchQyKopf, eTreiberKonvertNo, 3, false},
        /* eQSOQA2000 */ {"HQSO2000", -1, eTreiberTabUserTempMem, 293, 293, eTreiberKonvertNo, 16, false},
        /* eQSOQSLviaXv2 */ {"XVQSLVIA", DirImport, eTreiberTabUserImport, 63, 63, eTreiberKonvertStd, 1, false},
        /* eQSOLogNotiz */ {"XVLNOTE", DirLogbuch, eTreiberTabUserLogbuch, 314, 314, eTreiberKonvertNo, 2, false},
        /* eQSOImportA98 */ {"", -1, eTreiberTabUserTemp, 0, 0, eTreiberKonvertNo, 0, false},
        /* eQSOLB6 */ {"", -1, eTreiberTabUserTemp, 0, 0, eTreiberKonvertNo, 0, false},
        /* eQSOQXv3_2 */ {"QO2", DirTemp, eTreiberTabUserTempMem, LB, kLogbuchQyKopf, eTreiberKonvertNo, -2, true},
    };
    // The range test must come before the indexing. Callers get null for the two kinds without a
    // table.
    if (unsigned(e) >= unsigned(kQSOArten) || e == eQSOImportA98 || e == eQSOLB6)
        return nullptr;
    return &t[e];
}

// Project 12 gives LB600012. The prefixes repeat those of the QSOArtDef table, so change both
// together.
QString QSOTabellenName(enumQSO e, std::int32_t projectNr, const QString& importDatei)
{
    switch (e) {
    case eQSOLXV3: case eQSOLXv3_2: return QStringLiteral("LB6") + qkNummer(projectNr);
    case eQSOQXV3: return QStringLiteral("QSO") + qkNummer(projectNr);
    case eQSOQXv3_2: return QStringLiteral("QO2") + qkNummer(projectNr);
    case eQSOLA2000: {
        QString n = importDatei;
        // Backslashes are turned first so that one split serves both path styles. Only the last
        // dot ends the name: LOG/A.B.DAT gives A.B.
        n.replace(QLatin1Char('\\'), QLatin1Char('/'));
        n = n.section(QLatin1Char('/'), -1);
        const int punkt = int(n.lastIndexOf(QLatin1Char('.')));
        return punkt >= 0 ? n.left(punkt) : n;
    }
    case eQSOQA2000: return QStringLiteral("HQSO20000001");
    case eQSOLDXAW: case eQSOLUndo: case eQSOQSLviaXv2: case eQSOLogNotiz:
        return QString::fromLatin1(QSOArtDef(e)->DatName);
    default: return QString();
    }
}

QString LbSQLName(TdbProject* p, int GlobCNr, std::uint8_t form)
{
    if (!p)
        return QString();
    QString n;
    if (form == eProjectFeldSQL) {
        n = p->SQLSpalte(GlobCNr, true, true);
        // The outer characters are cut without a look at them, so SQLSpalte has to deliver an
        // enclosed name. The cut comes before the plain-name test below, which refuses quotes and
        // brackets.
        if (n.size() >= 2)
            n = n.mid(1, n.size() - 2);
    } else {
        n = p->GlobCNr2Feldname(GlobCNr, true, form, true, true);
    }
    return qkPlainName(n) ? n : QString();
}

// Three layouts: DateiTyp 6 numbers its columns Fe1, Fe2 and on, 9 takes the fields with a key
// length plus fixed extras, the others take the project's sort items. Without a project or
// definition the plan is empty.
QVector<TLbSpalte> LogbuchSpaltenPlan(TdbProject* p)
{
    QVector<TLbSpalte> plan;
    const TLLogbuch* l = p ? p->getLLP() : nullptr;
    if (!l)
        return plan;
    QSet<QString> schon;
    // Names are compared without regard to case and the first one wins: an extra that already came
    // in as a key field keeps its sortItem mark.
    auto neu = [&](const QString& name, int g, bool sortItem = true) {
        if (!qkPlainName(name) || schon.contains(name.toUpper()))
            return;
        schon.insert(name.toUpper());
        plan.append({name, g, sortItem});
    };
    if (l->DateiTyp == 6) {
        const std::int32_t k = l->LBIndexe;
        for (int i = 1; i <= k && i <= 255; ++i)
            neu(QStringLiteral("Fe") + QString::number(i), i);
        return plan;
    }
    if (l->DateiTyp == 9) {
        TLBFelderXV3_100* t = p->getLBFelderP(true);
        if (t)
            for (int i = 1; i <= 100; ++i)
                if ((*t)[i].keylen > 0)
                    neu(LbSQLName(p, (*t)[i].Wert), (*t)[i].Wert);
        // Columns 12, 15, 16 and 44 are parts of the keys in LogbuchSchluessel; listed here, they
        // get a column even when their field has no key length.
        static const int extra[9] = {44, 12, 19, 18, 16, 13, 29, 15, 14};
        for (int g : extra)
            neu(LbSQLName(p, g), g, false);
        return plan;
    }
    QStringList ts;
    p->getSortItems(ts, nullptr, true, eProjectFeldSQL, true);
    // Only names are delivered here, so the column number stays 0.
    for (int i = 0; i < ts.size(); ++i)
        neu(ts[i], 0);
    return plan;
}

QStringList LogbuchSpalten(TdbProject* p, int kindCode)
{
    (void)kindCode; // every native kind has the same columns
    QStringList s;
    for (const TLbSpalte& c : LogbuchSpaltenPlan(p))
        s << c.name + QStringLiteral(":string:KEY");
    // These two follow even when the plan is empty.
    s << QStringLiteral("autore:longint:KEY") << QStringLiteral("Rec:BLOB:");
    return s;
}

// k limits the keys by number for DateiTyp 9, but counts the field keys after the autore key for
// the other types.
void LogbuchSchluessel(TdbProject* p, const TLLogbuch& LL, int k, ToKeys& keys, int kindCode, bool nichtIsam,
                       bool istQSO)
{
    (void)kindCode;
    if (!p)
        return;
    // The columns the table will have; a key part outside them would make
    // the table refuse to open.
    QSet<QString> spalten;
    for (const TLbSpalte& c : LogbuchSpaltenPlan(p))
        spalten.insert(c.name.toUpper());
    // Builds the column list of one key. Unusable names drop out, and with nichtIsam also those
    // without a planned column; the remaining parts keep their order.
    auto teile = [&](std::initializer_list<int> gs) {
        QStringList t;
        for (int g : gs) {
            const QString n = LbSQLName(p, g);
            if (!n.isEmpty() && (!nichtIsam || spalten.contains(n.toUpper())))
                t << n;
        }
        // A key keeps its number even when none of its columns exists: it
        // then orders by the record number.
        return t.isEmpty() ? QStringLiteral("autore") : t.join(QLatin1Char(','));
    };
    if (LL.DateiTyp == 9) {
        for (int i = 1; i <= k && i <= 4; ++i) {
            switch (i) {
            case 1: keys.add(5, false, istQSO ? QStringLiteral("autore") : QStringLiteral("autore AUTOKEY")); break;
            case 2: keys.add(13, true, teile({3, 12, 15, 16, 1})); break;
            case 3: keys.add(13, true, teile({7, 12, 16, 15, 1})); break;
            case 4: keys.add(15, true, teile({7, 12, 15, 16, 1})); break;
            }
        }
        // Field keys start at 5, after the four fixed ones. A skipped field uses up no number:
        // with key lengths on fields 1 and 3 only, these become keys 5 and 6.
        int i = 5;
        TLBFelderXV3_100* t = p->getLBFelderP(false);
        for (int d = 1; t && d <= 55 && i <= k && i <= 59; ++d) {
            const TLBFeld& f = (*t)[d];
            if (f.keylen == 0 || (nichtIsam && d >= 48 && d <= 50))
                continue;
            const int g = f.Wert;
            // Column 1 is already a closing part of the general key and would be named twice
            // there.
            if (g == 1)
                keys.add(8, true, teile({1, 44}));
            else if (g == 83)
                keys.add(8, true, teile({83, 44}));
            else
                keys.add(std::uint8_t(f.keylen + 8 > 255 ? 255 : f.keylen + 8), true, teile({g, 1, 44}));
            ++i;
        }
        return;
    }
    keys.add(5, false, QStringLiteral("autore AUTOKEY"));
    if (LL.DateiTyp == 6) {
        // Column Fe1 gets key 2, since autore is key 1. Without nichtIsam autore stays the sole
        // key.
        if (nichtIsam)
            for (int i = 1; i <= k; ++i)
                keys.add(20, true, QStringLiteral("Fe") + QString::number(i));
        return;
    }
    // Every entry of the key field list gets its key: k counts the entries,
    // and the key of entry q is q + 1 (as the key resolution answers).
    const std::uint8_t* schl = istQSO ? LL._QSOSchluessel : LL._LBSchluessel;
    for (int i = 2; i <= k + 1 && i <= 53; ++i) {
        const int f = schl[i - 2];
        if (f < 1 || f > kMaxDBBlock) {
            keys.add(1, true, QStringLiteral("autore"));
            continue;
        }
        const DBFeld& feld = LL.DBBlock[f - 1];
        // Key lengths are held within 1 to 36.
        const int anz = feld.anz < 1 ? 1 : (feld.anz > 36 ? 36 : feld.anz);
        // The names of an imported layout are the user's: only a plain SQL
        // name reaches a statement.
        const QString n = feld.s.str();
        keys.add(std::uint8_t(anz), true, qkPlainName(n) ? n : QStringLiteral("autore"));
    }
}

// Adds 16 keys, or 19 with mitQSO. Entry i of len belongs to key i + 2, so reordering the lengths
// renumbers the keys.
void A2000Schluessel(ToKeys& keys, bool mitQSO)
{
    keys.add(8, true, QStringLiteral("amDatum,amUTCf"));
    static const std::uint8_t len[15] = {22, 18, 16, 1, 16, 4, 8, 8, 4, 4, 13, 13, 18, 15, 8};
    for (int i = 0; i < 15; ++i)
        keys.add(len[i], i != 0, QString());
    if (mitQSO) {
        keys.add(28, true, QString());
        keys.add(22, false, QString());
        keys.add(22, false, QString());
    }
}

// QSLc, MODEc and the fallback names in AwardSchluessel must match the columns spelled here.
QStringList AwardSpalten()
{
    return {QStringLiteral("QSLc:string[1]:KEY"), QStringLiteral("QSO_DATE:string:KEY"),
            QStringLiteral("DXCC_PFX:string:KEY"), QStringLiteral("DOK:string:KEY"),
            QStringLiteral("MODEc:string[1]:KEY"), QStringLiteral("BC:string:KEY"),
            QStringLiteral("autore:longint:KEY"), QStringLiteral("QSL_RCVD:string"),
            QStringLiteral("MODE:string"), QStringLiteral("Rec:BLOB:")};
}

QStringList A2000Spalten()
{
    return {QStringLiteral("amDatum:longint:KEY"), QStringLiteral("amUTCf:longint:KEY"), QStringLiteral("Rec:BLOB:")};
}

QStringList QSLviaSpalten()
{
    return {QStringLiteral("xvCall:string:KEY"), QStringLiteral("xvDatum:longint:KEY"),
            QStringLiteral("xvZeit:longint:KEY"), QStringLiteral("Rec:BLOB:")};
}

// The columns marked KEY stand beside the Rec blob so that LogNotizSchluessel can name them.
QStringList LogNotizSpalten()
{
    return {QStringLiteral("lnCall:string:KEY"), QStringLiteral("lnDate:longint:KEY"),
            QStringLiteral("lnTime:longint:KEY"), QStringLiteral("lnLogB:string:KEY"), QStringLiteral("Rec:BLOB:")};
}

void AwardSchluessel(TdbProject* p, ToKeys& keys)
{
    // The award table's own columns carry these names; a project whose
    // catalogue gives none falls back on them.
    auto name = [&](int g, const char* vorgabe) {
        const QString n = LbSQLName(p, g, eProjectFeldADIF);
        return n.isEmpty() ? QString::fromLatin1(vorgabe) : n;
    };
    const QString dxcc = name(3, "DXCC_PFX");
    const QString bc = name(15, "BC");
    const QString datum = name(1, "QSO_DATE");
    keys.add(5, false, QStringLiteral("autore"));
    // Keys 2 and 3 hold the same five columns; they differ in whether column 15 or MODEc sorts
    // first after QSLc.
    keys.add(13, true, dxcc + QStringLiteral(",QSLc,") + bc + QStringLiteral(",MODEc,") + datum);
    keys.add(13, true, dxcc + QStringLiteral(",QSLc,MODEc,") + bc + QLatin1Char(',') + datum);
}

void QSLviaSchluessel(ToKeys& keys) { keys.add(22, false, QStringLiteral("xvCall,xvDatum,xvZeit")); }

// Key 1 orders the notes by logbook, key 2 by call, both then by date and time.
void LogNotizSchluessel(ToKeys& keys)
{
    keys.add(27, false, QStringLiteral("lnLogB,lnDate,lnTime"));
    keys.add(22, false, QStringLiteral("lnCall,lnDate,lnTime"));
}

} // namespace melvok
