#pragma once

#include <QString>

#include <array>
#include <utility>

namespace melvok {

// The last conversions of a text under a picture (a date, a time, a number),
// kept because the entry row is read into the buffer and shown from it
// several times for one QSO while its texts stand still. Only pure
// conversions belong here: the result depends on the text and the picture
// alone, both are the key, so a kept result is never stale. N keys are
// kept, for a text that takes turns with others (a run's records in two or
// three modes); a new key takes the place of the oldest one.
template <typename T, int N = 1>
class TLetzteUmwandlung {
    static_assert(N >= 1);

public:
    template <typename F>
    const T& operator()(const QString& text, const QString& bild, F&& umwandeln)
    {
        // A key is kept once at most: it is added only where none matched.
        for (int i = 0; i < m_anzahl; ++i) {
            Eintrag& e = m_eintraege[i];
            if (text == e.text && bild == e.bild)
                return e.wert;
        }
        Eintrag& e = m_eintraege[m_naechster];
        e.wert = std::forward<F>(umwandeln)();
        e.text = text;
        e.bild = bild;
        m_naechster = (m_naechster + 1) % N;
        if (m_anzahl < N)
            ++m_anzahl;
        return e.wert;
    }

private:
    struct Eintrag {
        QString text;
        QString bild;
        T wert{};
    };
    std::array<Eintrag, N> m_eintraege{};
    int m_anzahl = 0;
    int m_naechster = 0;
};

// The same for a value shown as text under a picture.
template <typename T>
class TLetzteDarstellung {
public:
    template <typename F>
    const QString& operator()(const T& wert, const QString& bild, F&& darstellen)
    {
        if (!m_gueltig || !(wert == m_wert) || bild != m_bild) {
            m_text = std::forward<F>(darstellen)();
            m_wert = wert;
            m_bild = bild;
            m_gueltig = true;
        }
        return m_text;
    }

private:
    bool m_gueltig = false;
    T m_wert{};
    QString m_bild;
    QString m_text;
};

} // namespace melvok
