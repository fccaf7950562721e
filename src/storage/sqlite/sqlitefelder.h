#pragma once
// The column list of an SQLite table: one entry per stored column, with
// the column's SQL type, key mark and current value as text.

#include <QHash>
#include <QString>
#include <QVector>
#include <cstdint>

namespace melvok {

struct TSqLiteFeld {
    QString Name;       // column name, case kept
    QString Feldtyp;    // SQL type text; "AUTOKEY" for the autokey column
    QString Schluessel; // "KEY", empty, or the constraint text of "hrowID"
    QString Wert;       // current value as text; ":Rec" for the record image
    bool inaktiv = false;
};

class TSqliteFelder {
public:
    // The constraint of the row-id column.
    static constexpr const char* kRowIdConstraint = "PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE";
    static constexpr int kMaxSpalten = 255;

    TSqliteFelder() { arr.reserve(100); }

    // Appends a column; false (and nothing added) when the list is full or
    // the name is not a plain SQL name.
    bool add(const QString& Name, const QString& FeldTyp, const QString& Schluessel);
    // 1-based; nullptr beyond the count.
    TSqLiteFeld* get(int index) { return index >= 1 && index <= arr.size() ? &arr[index - 1] : nullptr; }
    const TSqLiteFeld* get(int index) const
    {
        return index >= 1 && index <= arr.size() ? &arr[index - 1] : nullptr;
    }
    std::uint8_t getLen() const { return std::uint8_t(arr.size()); }
    int count() const { return int(arr.size()); }
    void SetWert(int index, const QString& Wert);
    void SetWert(const QString& Name, const QString& Wert);
    QString getWert(const QString& Name) const;
    QString getWert(int index) const;
    void SetTyp(int index, const QString& Typ);
    void SetInaktiv(const QString& AktNamen);
    // 1-based position of the first column of that exact name, 0 when none.
    int indexOf(const QString& Name) const;
    // The 1-based positions of anzahl names (0 for a name the list lacks),
    // looked up once per table of names: a mapping sets the same columns by
    // the same names for every record. The table must outlive the list.
    const int* positionen(const QString* namen, int anzahl) const;
    // Setters that leave a value alone when it is already the one given, so
    // a value shared with a loaded row stays shared (no copy per record);
    // otherwise the same as SetWert with the text QString::number gives or
    // with the text itself.
    void SetZahl(int index, qint64 Wert);
    void SetText(int index, QStringView Wert);
    void SetText(int index, const QString& Wert);

    // The stored, written columns (all but the autokey and "hrowID").
    QString AlleFelder();
    QString AlleParams();
    // Their 1-based positions, in list order.
    QVector<int> geschriebenePositionen() const;

    QVector<TSqLiteFeld> arr;
    QString sAlleFelder;
    QString sAlleParams;
    bool BlobVorhanden = false;
    int FeldIndexAutoKey = 0;
    int FeldIndexrowID = 0;

private:
    // Position by the address of the name's characters: the mapping
    // callbacks set every column by name for every record, with the same
    // literal texts each time. Checked against arr, so a list changed
    // behind its back, or another text at a reused address, is searched.
    mutable QHash<const QChar*, int> m_positionen;
    // positionen(): the table of names asked last and its answer, for a
    // list of m_tabelleSpalten columns (a column added clears it).
    mutable const QString* m_tabelle = nullptr;
    mutable int m_tabelleSpalten = -1;
    mutable QVector<int> m_tabellePositionen;
};

} // namespace melvok
