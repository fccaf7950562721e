#include "storage/sqlite/sqlitefelder.h"

#include "storage/sqlite/sqlitedb.h"

namespace melvok {

bool TSqliteFelder::add(const QString& Name, const QString& FeldTyp, const QString& Schluessel)
{
    if (arr.size() >= kMaxSpalten || !sqlNameGueltig(Name))
        return false;
    TSqLiteFeld f;
    f.Name = Name;
    f.Feldtyp = FeldTyp;
    f.Schluessel = Schluessel;
    arr.append(f);
    const int pos = int(arr.size());
    if (FeldTyp.compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0 && Name != QLatin1String("Image")
        && Name != QLatin1String("Thumb")) {
        arr.last().Wert = QStringLiteral(":Rec");
        BlobVorhanden = true;
    }
    if (FeldTyp == QLatin1String("AUTOKEY"))
        FeldIndexAutoKey = pos;
    if (Name == QLatin1String("hrowID"))
        FeldIndexrowID = pos;
    return true;
}

TSqLiteFeld* TSqliteFelder::get(int index)
{
    return index >= 1 && index <= arr.size() ? &arr[index - 1] : nullptr;
}

const TSqLiteFeld* TSqliteFelder::get(int index) const
{
    return index >= 1 && index <= arr.size() ? &arr[index - 1] : nullptr;
}

int TSqliteFelder::indexOf(const QString& Name) const
{
    const QChar* adresse = Name.constData();
    const auto it = m_positionen.constFind(adresse);
    if (it != m_positionen.constEnd()) {
        const int i = it.value();
        if (i < arr.size()
            && ((arr[i].Name.constData() == adresse && arr[i].Name.size() == Name.size()) || arr[i].Name == Name))
            return i + 1;
    }
    for (int i = 0; i < arr.size(); ++i) {
        if (arr[i].Name == Name) {
            // Texts built at run time come at ever new addresses: the table
            // is kept small.
            if (m_positionen.size() >= 4 * kMaxSpalten)
                m_positionen.clear();
            m_positionen.insert(adresse, i);
            return i + 1;
        }
    }
    return 0;
}

void TSqliteFelder::SetWert(int index, const QString& Wert)
{
    if (auto* f = get(index))
        f->Wert = Wert;
}

void TSqliteFelder::SetWert(const QString& Name, const QString& Wert) { SetWert(indexOf(Name), Wert); }

QString TSqliteFelder::getWert(const QString& Name) const { return getWert(indexOf(Name)); }

QString TSqliteFelder::getWert(int index) const
{
    const auto* f = get(index);
    return f ? f->Wert : QString();
}

void TSqliteFelder::SetTyp(int index, const QString& Typ)
{
    if (auto* f = get(index)) {
        f->Feldtyp = Typ;
        if (Typ == QLatin1String("AUTOKEY"))
            FeldIndexAutoKey = index;
    }
}

void TSqliteFelder::SetInaktiv(const QString& AktNamen)
{
    for (auto& f : arr) {
        if (AktNamen.isEmpty())
            f.inaktiv = false;
        else if (!AktNamen.contains(f.Name))
            f.inaktiv = true;
    }
}

QVector<int> TSqliteFelder::geschriebenePositionen() const
{
    QVector<int> r;
    for (int i = 1; i <= arr.size(); ++i)
        if (i != FeldIndexAutoKey && i != FeldIndexrowID)
            r.append(i);
    return r;
}

QString TSqliteFelder::AlleFelder()
{
    if (sAlleFelder.isEmpty()) {
        QStringList l;
        for (int i : geschriebenePositionen())
            l << arr[i - 1].Name;
        sAlleFelder = l.join(QLatin1Char(','));
    }
    return sAlleFelder;
}

QString TSqliteFelder::AlleParams()
{
    if (sAlleParams.isEmpty()) {
        QStringList l;
        for (int i : geschriebenePositionen())
            l << QStringLiteral(":") + arr[i - 1].Name;
        sAlleParams = l.join(QLatin1Char(','));
    }
    return sAlleParams;
}

QString TSqliteFelder::AlleWerte() const
{
    QStringList l;
    for (int i : geschriebenePositionen()) {
        QString w = arr[i - 1].Wert;
        w.replace(QLatin1Char('\''), QLatin1String("''"));
        l << QLatin1Char('\'') + w + QLatin1Char('\'');
    }
    return l.join(QLatin1Char(','));
}

} // namespace melvok
