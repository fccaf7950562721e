#pragma once

#include <QString>

#include <utility>

namespace melvok {

// The last conversion of a text under a picture (a date, a time, a number),
// kept because the entry row is read into the buffer and shown from it
// several times for one QSO while its texts stand still. Only pure
// conversions belong here: the result depends on the text and the picture
// alone, both are the key, so a kept result is never stale.
template <typename T>
class TLetzteUmwandlung {
public:
    template <typename F>
    const T& operator()(const QString& text, const QString& bild, F&& umwandeln)
    {
        if (!m_gueltig || text != m_text || bild != m_bild) {
            m_wert = std::forward<F>(umwandeln)();
            m_text = text;
            m_bild = bild;
            m_gueltig = true;
        }
        return m_wert;
    }

private:
    bool m_gueltig = false;
    QString m_text;
    QString m_bild;
    T m_wert{};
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
