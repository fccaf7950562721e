// The variable parts of the driver's SQL: WHERE texts of a key and a key
// value, ORDER BY, INDEXED BY and GROUP BY parts, and the key text of a row.
#include "storage/sqlite/sqlitedriver.h"

#include <QVarLengthArray>

#include <cstring>

namespace melvok {

namespace {

// Trailing blanks and tabs off, at most 255 characters.
QString sqlqRohwert(const QString& teil)
{
    int n = int(teil.size());
    while (n > 0 && (teil.at(n - 1) == QLatin1Char(' ') || teil.at(n - 1) == QLatin1Char('\t')))
        --n;
    return teil.left(qMin(n, 255));
}

// One column of an order with the boundary row's value.
struct SqlqOrdnungsTeil {
    QString name;
    bool desc;
    QVariant wert;
};

// The order's columns with the boundary row's values, closed by the row id.
// bisRowId: nothing after the row id, which alone orders every row.
QVector<SqlqOrdnungsTeil> sqlqOrdnungsTeile(const QVector<TSqLiteDriver::KeySpalte>& spalten, const SqlZeile& z,
                                            const QVector<int>& spalteImErgebnis, bool bisRowId)
{
    QVector<SqlqOrdnungsTeil> teile;
    bool rowIdDabei = false;
    for (int i = 0; i < spalten.size(); ++i) {
        const int c = spalteImErgebnis.value(i, -1);
        teile.append({spalten[i].name, spalten[i].desc, c >= 0 ? z.value(c) : QVariant()});
        if (spalten[i].name == QLatin1String("hrowID")) {
            rowIdDabei = true;
            if (bisRowId)
                break;
        }
    }
    if (!rowIdDabei)
        teile.append({QStringLiteral("hrowID"), false, z.value(spalteImErgebnis.value(spalten.size(), -1))});
    return teile;
}

// The condition text of a key's columns after the form of a look-up (see
// AufbauWhereForm): "=" for the columns before the last given part, the
// operator for that one. As a row value, the given columns together are
// compared with the operator in key order, each by its own collation and
// affinity, as ORDER BY orders them; a partial key compares only the
// columns it gives. A column named spalte in the operator's place is
// compared under the name statt (getroffen tells that it was).
QString sqlqBedingungsText(const QVector<TSqLiteDriver::KeySpalte>& spalten, QByteArrayView form, const QString& op,
                           const QString* spalte, const QString* statt, bool* getroffen)
{
    const bool mitWhere = form.at(1) == 'W';
    const bool reihe = form.at(2) == 'R';
    QStringList namen;
    for (int i = 0; i < spalten.size() && i + 3 < form.size(); ++i) {
        const char c = form.at(i + 3);
        if (c == '-')
            continue;
        QString name = spalten[i].name;
        if (c == 'o' && spalte && statt && name == *spalte) {
            name = *statt;
            if (getroffen)
                *getroffen = true;
        }
        namen << name;
    }
    const QString anfang = mitWhere ? QStringLiteral(" WHERE ") : QStringLiteral(" ");
    if (reihe && namen.size() > 1) {
        const QString fragen = QStringLiteral("?,").repeated(namen.size()).chopped(1);
        return anfang + QStringLiteral("((") + namen.join(QLatin1Char(',')) + QStringLiteral(") ") + op
               + QStringLiteral(" (") + fragen + QStringLiteral("))");
    }
    QStringList teile;
    for (int i = 0; i < namen.size(); ++i)
        teile << QLatin1Char('(') + namen[i] + QLatin1Char(' ') + (i + 1 == namen.size() ? op : QStringLiteral("="))
                     + QStringLiteral(" ?)");
    return anfang + teile.join(QStringLiteral(" AND "));
}

} // namespace

TSqlBedingung TSqLiteDriver::AufbauWhere(int index, const QString& was, bool MitWhere, const QString& gg)
{
    return AufbauWhereForm(index, was, MitWhere, gg, nullptr, nullptr, nullptr, false);
}

TSqlBedingung TSqLiteDriver::AufbauWhereStatt(int index, const QString& was, const QString& gg,
                                              const QString& spalte, const QString& statt, bool& getroffen)
{
    getroffen = false;
    return AufbauWhereForm(index, was, false, gg, &spalte, &statt, &getroffen, true);
}

TSqlBedingung TSqLiteDriver::AufbauWhereForm(int index, const QString& was, bool MitWhere, const QString& gg,
                                             const QString* spalte, const QString* statt, bool* getroffen,
                                             bool reihe)
{
    TSqlBedingung r;
    const auto& spalten = keySpalten(index);
    if (spalten.isEmpty())
        return r;
    static const QStringList erlaubt = {QStringLiteral("="),  QStringLiteral(">="), QStringLiteral("<="),
                                        QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("like"),
                                        QStringLiteral("<>"), QStringLiteral("LIKE")};
    // The operator is program text, never the caller's: anything else compares "=".
    const int opNr = qMax(0, int(erlaubt.indexOf(gg)));
    const QString& op = erlaubt.at(opNr);
    const bool like = opNr == 5 || opNr == 7;

    // The form of the condition: per key column '-' (not compared), '='
    // or 'o' (compared with the operator), after the operator's number,
    // whether WHERE leads and whether the columns compare as a row value.
    // The text follows from the form alone.
    // On the stack: a find builds it for every look-up.
    QVarLengthArray<char, 32> form;
    form.append(char('0' + opNr));
    form.append(MitWhere ? 'W' : ' ');
    form.append(reihe && opNr >= 1 && opNr <= 4 ? 'R' : ' ');
    bool irgendeine = false;
    QStringView rest(was);
    for (int i = 0; i < spalten.size(); ++i) {
        const bool letzte = i == spalten.size() - 1;
        QStringView teil;
        bool mitTrenner = false;
        if (letzte) {
            // The last column takes all remaining value text, but only when
            // some is left or no column was compared yet.
            if (rest.isEmpty() && irgendeine)
                break;
            teil = rest;
            rest = QStringView();
        } else {
            const qsizetype p = rest.indexOf(QLatin1String("||"));
            if (p >= 0) {
                teil = rest.left(p);
                rest = rest.mid(p + 2);
                mitTrenner = true;
            } else {
                teil = rest;
                rest = QStringView();
            }
            if (teil.isEmpty() && !mitTrenner) {
                form.append('-');
                continue; // the value has fewer parts than the key has columns
            }
        }
        QString wert;
        if (teil == QLatin1String(" "))
            wert = QString();
        else if (teil == QLatin1String("["))
            wert = QStringLiteral("ZZZZZZZZZZ");
        else if (like && !letzte)
            wert = teil.toString().replace(QLatin1String("zzzzzzz"), QLatin1String("%"));
        else if (teil.size() == was.size())
            wert = was; // a key of one column: the value shared, not copied
        else
            wert = teil.toString();
        form.append(rest.isEmpty() ? 'o' : '=');
        irgendeine = true;
        r.werte << sqlqRohwert(wert);
    }
    if (!irgendeine)
        return r;
    const QByteArrayView formText(form.constData(), form.size());
    if (spalte && statt && getroffen) {
        // A renamed column: built here, never kept with the key's own texts.
        r.sql = sqlqBedingungsText(spalten, formText, op, spalte, statt, getroffen);
        return r;
    }
    // Built once per key and form: a walk asks for it at every jump. The
    // key's columns stay while the keys do (their texts go with them).
    // Look-ups in a run mostly repeat the last form: it is answered first.
    BedingungZuletzt& zuletzt = m_bedingungZuletzt;
    if (zuletzt.index == index && zuletzt.form.size() == form.size()
        && std::memcmp(zuletzt.form.constData(), form.constData(), size_t(form.size())) == 0) {
        r.sql = zuletzt.sql;
        return r;
    }
    auto& texte = m_bedingungsTexte[index];
    if (const auto it = texte.constFind(QByteArray::fromRawData(form.constData(), form.size()));
        it != texte.constEnd()) {
        r.sql = it.value();
        zuletzt = {index, it.key(), r.sql};
        return r;
    }
    r.sql = sqlqBedingungsText(spalten, formText, op, nullptr, nullptr, nullptr);
    const QByteArray schluessel(form.constData(), form.size());
    texte.insert(schluessel, r.sql);
    zuletzt = {index, schluessel, r.sql};
    return r;
}

TSqlBedingung TSqLiteDriver::AufbauWhereBereich(int index, const QString& LowKey, const QString& HighKey,
                                                bool MitWhere)
{
    TSqlBedingung lo, hi;
    if (HighKey != LowKey || !HighKey.contains(QLatin1Char('%'))) {
        // Between two bounds the key runs in its order from the one to the
        // other, so each bound compares its columns as a row value. A lone
        // bound keeps its leading parts fixed (a list that starts at "H||1"
        // shows the "H" rows from "1" on).
        const bool beide = !LowKey.isEmpty() && !HighKey.isEmpty();
        if (!LowKey.isEmpty())
            lo = AufbauWhereForm(index, LowKey, false, QStringLiteral(">="), nullptr, nullptr, nullptr, beide);
        if (!HighKey.isEmpty())
            hi = AufbauWhereForm(index, HighKey, false, QStringLiteral("<="), nullptr, nullptr, nullptr, beide);
    } else {
        hi = AufbauWhere(index, HighKey, false, QStringLiteral("like"));
    }
    const QString w = MitWhere ? QStringLiteral(" WHERE ") : QStringLiteral(" ");
    if (lo.isEmpty() && hi.isEmpty())
        return {};
    if (lo.isEmpty())
        return TSqlBedingung(w + hi.sql.trimmed(), hi.werte);
    if (hi.isEmpty())
        return TSqlBedingung(w + lo.sql.trimmed(), lo.werte);
    return TSqlBedingung(w + QLatin1Char('(') + lo.sql.trimmed() + QStringLiteral(") AND (") + hi.sql.trimmed()
                             + QLatin1Char(')'),
                         lo.werte + hi.werte);
}

TSqlBedingung TSqLiteDriver::AufbauWhereBereichStatt(int index, const QString& LowKey, const QString& HighKey,
                                                     const QString& spalte, const QString& statt)
{
    if (LowKey.isEmpty() || HighKey.isEmpty() || (HighKey == LowKey && HighKey.contains(QLatin1Char('%'))))
        return {};
    bool loGetroffen = false;
    bool hiGetroffen = false;
    const TSqlBedingung lo = AufbauWhereStatt(index, LowKey, QStringLiteral(">="), spalte, statt, loGetroffen);
    const TSqlBedingung hi = AufbauWhereStatt(index, HighKey, QStringLiteral("<="), spalte, statt, hiGetroffen);
    if (!loGetroffen || !hiGetroffen)
        return {};
    return TSqlBedingung(QLatin1Char('(') + lo.sql.trimmed() + QStringLiteral(") AND (") + hi.sql.trimmed()
                             + QLatin1Char(')'),
                         lo.werte + hi.werte);
}

QString TSqLiteDriver::AufbauOrder(int index, const QString& gg, bool MitOrderBy, bool OrderIndexed) const
{
    const auto& spalten = keySpalten(index);
    if (spalten.isEmpty())
        return QString();
    const QString prefix = !MitOrderBy ? QString()
                           : OrderIndexed ? QStringLiteral(" ORDER BY ")
                                          : QStringLiteral(" INDEXED BY ");
    const bool aufRowId = spalten.size() == 1 && spalten[0].name == QLatin1String("hrowID");
    if (!OrderIndexed) {
        if (aufRowId)
            return QString();
        return prefix + TabelleName + QStringLiteral("_index") + QString::number(index - 1);
    }
    QStringList teile;
    for (const auto& s : spalten) {
        bool desc = s.desc;
        if (gg == QLatin1String("<"))
            desc = !desc;
        else if (gg == QLatin1String("<Q") && (s.name == QLatin1String("QSO_DATE") || &s == &spalten.last()))
            desc = !desc; // the date column and the last one run newest first
        teile << (desc ? s.name + QStringLiteral(" DESC") : s.name);
    }
    return prefix + teile.join(QLatin1Char(','));
}

QString TSqLiteDriver::AufbauGroupBy(int index) const
{
    if (!groupbyZusatz.isEmpty())
        return QStringLiteral(" GROUP BY ") + groupbyZusatz.sql + QLatin1Char(' ');
    const auto& spalten = keySpalten(index);
    if (spalten.isEmpty())
        return QString();
    return QStringLiteral(" GROUP BY ") + spalten[0].name;
}

QString TSqLiteDriver::orderText(int index, bool rueckwaerts) const
{
    const auto& spalten = ordnungsSpalten(index);
    // The text of a key's own order is kept: every read and window names it.
    const bool eigeneOrdnung = &spalten == &keySpalten(index) && index >= 1;
    const int schluessel = index * 2 + (rueckwaerts ? 1 : 0);
    if (eigeneOrdnung) {
        const auto it = m_ordnungsTexte.constFind(schluessel);
        if (it != m_ordnungsTexte.constEnd())
            return it.value();
    }
    QStringList teile;
    bool rowIdDabei = false;
    for (const auto& s : spalten) {
        const bool desc = s.desc != rueckwaerts;
        teile << (desc ? s.name + QStringLiteral(" DESC") : s.name);
        if (s.name == QLatin1String("hrowID"))
            rowIdDabei = true;
    }
    // The row id breaks ties, so every row has one place in the order.
    if (!rowIdDabei)
        teile << (rueckwaerts ? QStringLiteral("hrowID DESC") : QStringLiteral("hrowID"));
    const QString text = QStringLiteral(" ORDER BY ") + teile.join(QLatin1Char(','));
    if (eigeneOrdnung)
        m_ordnungsTexte.insert(schluessel, text);
    return text;
}

QString TSqLiteDriver::indexedBy(int index) const
{
    if (!m_indexeDa || Felder.FeldIndexrowID != 1 || (FDConnection && FDConnection->indexeAusgesetzt(TabelleName)))
        return QString();
    return AufbauOrder(index, QString(), true, false);
}

TSqlBedingung TSqLiteDriver::nachZeile(int index, const SqlZeile& z, const QVector<int>& spalteImErgebnis,
                                       bool rueckwaerts, bool ersteSpalteOhneNull) const
{
    // Columns of the order with the boundary row's values.
    const QVector<SqlqOrdnungsTeil> teile = sqlqOrdnungsTeile(ordnungsSpalten(index), z, spalteImErgebnis, false);

    bool einfach = true;
    for (const auto& t : teile)
        if (t.desc || t.wert.isNull())
            einfach = false;
    TSqlBedingung r;
    if (einfach) {
        // One row-value comparison: SQLite seeks it in the key's index.
        QStringList namen, fragen;
        for (const auto& t : teile) {
            namen << t.name;
            fragen << QStringLiteral("?");
            r.werte << t.wert;
        }
        r.sql = QLatin1Char('(') + namen.join(QLatin1Char(',')) + (rueckwaerts ? QStringLiteral(") < (") : QStringLiteral(") > ("))
                + fragen.join(QLatin1Char(',')) + QLatin1Char(')');
        return r;
    }
    // Mixed directions or NULLs: spelled out column by column, NULL being
    // the smallest value as in ORDER BY. The spelled-out terms name their
    // columns with "+" so that SQLite does not split them into separate
    // index searches; the bound on the first column alone starts the scan of
    // the key's index at the boundary, which keeps the key order without a sort.
    QStringList oder;
    for (int i = 0; i < teile.size(); ++i) {
        QStringList und;
        QVariantList werte;
        for (int j = 0; j < i; ++j) {
            und << QLatin1Char('+') + teile[j].name + QStringLiteral(" IS ?");
            werte << teile[j].wert;
        }
        const auto& t = teile[i];
        const QString spalte = QLatin1Char('+') + t.name;
        const bool groesser = t.desc == rueckwaerts; // the next rows have larger values
        if (t.wert.isNull()) {
            if (!groesser)
                continue; // nothing is smaller than NULL
            und << spalte + QStringLiteral(" IS NOT NULL");
        } else if (groesser) {
            und << spalte + QStringLiteral(" > ?");
            werte << t.wert;
        } else {
            und << QLatin1Char('(') + spalte + QStringLiteral(" < ? OR ") + spalte + QStringLiteral(" IS NULL)");
            werte << t.wert;
        }
        oder << QLatin1Char('(') + und.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        r.werte += werte;
    }
    if (oder.isEmpty()) {
        r.sql = QStringLiteral("0");
        return r;
    }
    QString lead;
    QVariantList leadWerte;
    if (!teile[0].wert.isNull()) {
        const bool groesser = teile[0].desc == rueckwaerts;
        if (groesser) {
            lead = teile[0].name + QStringLiteral(" >= ? AND ");
            leadWerte << teile[0].wert;
        } else if (ersteSpalteOhneNull) {
            // Rows without a value would follow the smaller ones; there are none.
            lead = teile[0].name + QStringLiteral(" <= ? AND ");
            leadWerte << teile[0].wert;
        }
    }
    r.sql = lead + QLatin1Char('(') + oder.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    r.werte = leadWerte + r.werte;
    return r;
}

QVector<TSqlBedingung> TSqLiteDriver::nachZeileStufen(int index, const SqlZeile& z,
                                                     const QVector<int>& spalteImErgebnis, bool rueckwaerts) const
{
    const QVector<SqlqOrdnungsTeil> teile = sqlqOrdnungsTeile(ordnungsSpalten(index), z, spalteImErgebnis, true);

    // Step i: the first i columns as in the boundary row, column i beyond
    // it in the walk's direction (NULL being the smallest value, as in
    // ORDER BY). The steps come in walk order; every row after the boundary
    // is in exactly one of them.
    QVector<TSqlBedingung> stufen;
    for (int i = int(teile.size()) - 1; i >= 0; --i) {
        QStringList gleich;
        QVariantList gleichWerte;
        for (int j = 0; j < i; ++j) {
            gleich << teile[j].name + QStringLiteral(" IS ?");
            gleichWerte << teile[j].wert;
        }
        // The bound is marked likely (true for most rows): where the
        // caller's range already fixes that column, SQLite then seeks the
        // fixed value rather than the bound, which would need a sort.
        auto stufe = [&](const QString& term, const QVariantList& werte) {
            QStringList und = gleich;
            und << QStringLiteral("likely(") + term + QLatin1Char(')');
            stufen.append(TSqlBedingung(QLatin1Char('(') + und.join(QStringLiteral(" AND ")) + QLatin1Char(')'),
                                        gleichWerte + werte));
        };
        const SqlqOrdnungsTeil& t = teile[i];
        const bool groesser = t.desc == rueckwaerts; // the next rows have larger values
        if (t.wert.isNull()) {
            if (groesser)
                stufe(t.name + QStringLiteral(" IS NOT NULL"), {});
            // nothing is smaller than NULL
        } else if (groesser) {
            stufe(t.name + QStringLiteral(" > ?"), {t.wert});
        } else {
            // Smaller values first, then the rows without one.
            stufe(t.name + QStringLiteral(" < ?"), {t.wert});
            stufe(t.name + QStringLiteral(" IS NULL"), {});
        }
    }
    return stufen;
}

QString TSqLiteDriver::BuildKeyWithNumber(int keynr)
{
    const Slot& s = slot();
    if (s.pos < 0 || s.pos >= s.rows.size() || s.spaltenNamen.isEmpty())
        return QString();
    const auto& spalten = keySpalten(keynr);
    const SqlZeile& z = s.rows[s.pos];
    QStringList teile;
    for (const auto& k : spalten) {
        const int c = s.spaltenNamen.indexOf(k.name);
        if (c < 0)
            continue;
        QString t = wertAlsText(z.value(c));
        const int fi = Felder.indexOf(k.name);
        if (t.isEmpty() && fi > 0 && Felder.get(fi)->Feldtyp == QLatin1String("INTEGER"))
            t = QStringLiteral("0");
        teile << t;
    }
    return teile.join(QLatin1String("||"));
}

} // namespace melvok
