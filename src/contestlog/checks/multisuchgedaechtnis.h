#pragma once
// The answers of the multiplier look-ups during one pass of the renumbering
// over the log: whether the QSOs written so far already hold a value of a
// kind (on a band, in a mode). The pass asks the same few hundred values
// tens of thousands of times; each answer is taken from the log once and
// kept until a row written afterwards can change it.
//
// Why a kept "yes" stays true: a look-up walks the rows whose column holds
// its value, from the first in its key's order, and stops at a row that
// answers yes or at a row whose value as the count reads it is another one
// (a look-up over the whole log also needs the first row's band among the
// contest's bands). A row written later changes a yes only where it breaks
// that walk: its value as the count reads it differs from the value the
// look-up compares, or its band is not listed. Such a row, and any row for
// a kept "no", makes the answers of the values it holds forgotten. Kinds
// whose look-up compares the beginning of a value (locator, DOK) forget
// every answer a row can touch; the district, drawn from another column, is
// not kept at all.
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

namespace melvok {

class TdbContest;
struct TContestRec;

class TMultiSuchGedaechtnis {
public:
    explicit TMultiSuchGedaechtnis(const TContestRec& rec) : m_rec(rec) {}

    // The kept answer of the look-up of kind art for wert (as the look-up
    // gets it) on band (0 for the whole log) in mode, or none.
    std::optional<bool> finde(std::uint8_t art, char band, const QString& wert, QChar mode) const;
    void merke(std::uint8_t art, char band, const QString& wert, QChar mode, bool bekannt);
    // Row was written to the log: every answer it can change is forgotten.
    void zeileGeschrieben(const TdbContest& zeile);
    // Forgets everything (the log changed in another way).
    void leere() { m_antworten.clear(); }

private:
    struct Antwort {
        std::uint8_t art;
        char band;
        QChar mode;
        QString wert;
        bool bekannt;
    };
    // Under the value trimmed and upper-cased: the look-ups a row with that
    // value in a column can see, whatever the case or padding.
    QHash<QString, QList<Antwort>> m_antworten;
    const TContestRec& m_rec;

    void vergiss(const QString& sichtbar, std::uint8_t art, const QString& zaehlwert, bool bandGelistet,
                 bool alles);
};

} // namespace melvok
