/*
 * Keeps a table's columns in the order they were added and hands them out by 1-based position,
 * where 0 means no such column. Access by name goes through indexOf, whose result get() checks, so
 * an unknown name is ignored on writing and reads as a null text. The lookup tables are mutable
 * caches checked against the list before use. The column and parameter texts are built from the
 * same positions and then kept, so the columns must be complete before either text is first asked
 * for.
 */
#include "storage/sqlite/sqlitefelder.h"

#include "storage/sqlite/sqlitedb.h"

#include <algorithm>

namespace melvok {

bool TSqliteFelder::add(const QString& Name, const QString& FeldTyp, const QString& Schluessel)
{
    // The limit keeps the count within the 8 bits getLen returns.
    if (arr.size() >= kMaxSpalten || !sqlNameGueltig(Name))
        return false;
    TSqLiteFeld f;
    f.Name = Name;
    f.Feldtyp = FeldTyp;
    f.Schluessel = Schluessel;
    arr.append(f);
    // A name that positionen() answered with 0 may be this new column.
    m_tabelle = nullptr;
    const int pos = int(arr.size());
    // The marker tells the column of the record image from other BLOBs; getPRecAusLink copies the
    // image only for a column whose value is ":Rec".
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

int TSqliteFelder::indexOf(const QString& Name) const
{
    const QChar* adresse = Name.constData();
    const auto it = m_positionen.constFind(adresse);
    if (it != m_positionen.constEnd()) {
        const int i = it.value();
        // The same address and length prove the same text without comparing characters; otherwise
        // the texts decide.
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
    // A miss is not remembered, so a name the list lacks costs a full search each time.
    return 0;
}

const int* TSqliteFelder::positionen(const QString* namen, int anzahl) const
{
    // Only the table's address and the two counts are compared, so names changed in place would go
    // unnoticed. The result holds until the next call with another table.
    if (m_tabelle != namen || m_tabelleSpalten != arr.size() || m_tabellePositionen.size() != anzahl) {
        m_tabellePositionen.resize(anzahl);
        for (int k = 0; k < anzahl; ++k)
            m_tabellePositionen[k] = indexOf(namen[k]);
        m_tabelle = namen;
        m_tabelleSpalten = int(arr.size());
    }
    return m_tabellePositionen.constData();
}

void TSqliteFelder::SetZahl(int index, qint64 Wert)
{
    TSqLiteFeld* f = get(index);
    if (!f)
        return;
    // The digits as QString::number writes them, from the last one.
    char16_t ziffern[24];
    int n = 0;
    // Negating as unsigned also works for the smallest qint64, whose positive value does not fit a
    // qint64.
    unsigned long long u = Wert < 0 ? 0ULL - static_cast<unsigned long long>(Wert) : static_cast<unsigned long long>(Wert);
    do {
        // Filled from the back: -42 puts 2 at index 23, 4 at 22 and the sign at 21, so n is 3 and
        // the text starts at 21.
        ziffern[sizeof ziffern / sizeof ziffern[0] - 1 - n++] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (Wert < 0)
        ziffern[sizeof ziffern / sizeof ziffern[0] - 1 - n++] = u'-';
    const QStringView text(ziffern + (sizeof ziffern / sizeof ziffern[0] - n), n);
    if (f->Wert.size() == n) {
        const char16_t* alt = reinterpret_cast<const char16_t*>(f->Wert.constData());
        int k = 0;
        while (k < n && alt[k] == text.utf16()[k])
            ++k;
        if (k == n)
            return;
    }
    // Writing into a buffer shared with another string would first copy it, so only an unshared
    // one with enough room is reused.
    if (f->Wert.isDetached() && f->Wert.capacity() >= n) {
        f->Wert.resize(n); // written in place: no allocation per record
        std::copy(text.utf16(), text.utf16() + n, reinterpret_cast<char16_t*>(f->Wert.data()));
    } else {
        f->Wert = text.toString();
    }
}

void TSqliteFelder::SetText(int index, QStringView Wert)
{
    TSqLiteFeld* f = get(index);
    if (!f)
        return;
    // A null text stays null and an empty one empty, as an assignment keeps
    // them. Column texts are short: compared here, character by character.
    const qsizetype n = Wert.size();
    if (f->Wert.size() == n && f->Wert.isNull() == Wert.isNull()) {
        const char16_t* alt = reinterpret_cast<const char16_t*>(f->Wert.constData());
        const char16_t* neu = Wert.utf16();
        qsizetype k = 0;
        while (k < n && alt[k] == neu[k])
            ++k;
        if (k == n)
            return;
    }
    f->Wert = Wert.toString();
}

void TSqliteFelder::SetText(int index, const QString& Wert)
{
    TSqLiteFeld* f = get(index);
    // QString's comparison treats null and empty as equal, hence the separate null test.
    if (f && (f->Wert.size() != Wert.size() || f->Wert != Wert || f->Wert.isNull() != Wert.isNull()))
        f->Wert = Wert; // shared, not copied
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
        // Calls add up: a non-empty text only switches columns off, and only an empty one switches
        // them on again.
        if (AktNamen.isEmpty())
            f.inaktiv = false;
        else if (!AktNamen.contains(f.Name))
            f.inaktiv = true;
    }
}

QVector<int> TSqliteFelder::geschriebenePositionen() const
{
    QVector<int> r;
    // An index of 0, for a column the list lacks, matches no position here.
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
    // Same order as AlleFelder, so names and parameters pair up: hrowID, Call, Band give
    // "Call,Band" there and ":Call,:Band" here.
    if (sAlleParams.isEmpty()) {
        QStringList l;
        for (int i : geschriebenePositionen())
            l << QStringLiteral(":") + arr[i - 1].Name;
        sAlleParams = l.join(QLatin1Char(','));
    }
    return sAlleParams;
}

} // namespace melvok
