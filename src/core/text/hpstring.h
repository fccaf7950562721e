#pragma once
// Short-string record fields: one length byte followed by N bytes of
// Windows-1252 text, exactly as the stored records lay them out. A field of
// capacity N occupies N + 1 bytes and may sit inside any packed record.
//
// Assigning a longer text keeps its first N characters. A length byte read
// from a damaged record that claims more than N is taken as N, so reading a
// field never leaves its bytes. Every write through this type sets the bytes
// after the text to zero, so two equal texts give equal record images.

#include "core/text/cp1252.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <type_traits>

namespace melvok {

#pragma pack(push, 1)
template <int N>
struct hpstring {
    static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");
    static constexpr int capacity = N;

    unsigned char len;
    char data[N];

    // Trivial, like the records that hold it, so records can be zeroed and
    // copied as bytes: `hpstring20 f{}` (or a zeroed record) starts empty.
    hpstring() = default;
    hpstring(const QString& text) { assign(text); }
    // Literals in the source are UTF-8.
    hpstring(const char* utf8) { assign(QString::fromUtf8(utf8)); }
    template <int M>
    hpstring(const hpstring<M>& other) { assignBytes(other.data, other.length()); }

    hpstring& operator=(const QString& text) { assign(text); return *this; }
    hpstring& operator=(const char* utf8) { assign(QString::fromUtf8(utf8)); return *this; }
    template <int M>
    hpstring& operator=(const hpstring<M>& other)
    {
        if (static_cast<const void*>(&other) != static_cast<const void*>(this))
            assignBytes(other.data, other.length());
        return *this;
    }

    // The number of characters held (the length byte, at most N).
    int length() const { return len > N ? N : len; }
    bool isEmpty() const { return length() == 0; }

    // The text through the Windows-1252 code page.
    QString str() const { return fromCp1252(data, length()); }
    explicit operator QString() const { return str(); }
    // The text's bytes as stored.
    QByteArray bytes() const { return QByteArray(data, length()); }

    void assign(const QString& text) { const QByteArray b = toCp1252(text.left(N)); assignBytes(b.constData(), b.size()); }
    // Stores at most N of the given bytes; the rest of the field becomes zero.
    void assignBytes(const char* bytes, qsizetype count)
    {
        const int n = (bytes == nullptr || count <= 0) ? 0 : (count > N ? N : static_cast<int>(count));
        if (n > 0)
            std::memmove(data, bytes, static_cast<size_t>(n));
        if (n < N)
            std::memset(data + n, 0, static_cast<size_t>(N - n));
        len = static_cast<unsigned char>(n);
    }
    // Sets the length byte (cut to 0..N); bytes that come into use keep
    // what the field held, which is zero for fields written here.
    void setLength(int newLength) { len = static_cast<unsigned char>(newLength < 0 ? 0 : (newLength > N ? N : newLength)); }

    void clear() { assignBytes(nullptr, 0); }
};
#pragma pack(pop)

template <int N, int M>
bool operator==(const hpstring<N>& a, const hpstring<M>& b)
{
    return a.length() == b.length() && std::memcmp(a.data, b.data, static_cast<size_t>(a.length())) == 0;
}

template <int N>
bool operator==(const hpstring<N>& a, const QString& b) { return a.str() == b; }

// The record field types by capacity.
using hpstring1 = hpstring<1>;
using hpstring2 = hpstring<2>;
using hpstring3 = hpstring<3>;
using hpstring4 = hpstring<4>;
using hpstring5 = hpstring<5>;
using hpstring6 = hpstring<6>;
using hpstring7 = hpstring<7>;
using hpstring8 = hpstring<8>;
using hpstring9 = hpstring<9>;
using hpstring10 = hpstring<10>;
using hpstring11 = hpstring<11>;
using hpstring12 = hpstring<12>;
using hpstring14 = hpstring<14>;
using hpstring15 = hpstring<15>;
using hpstring19 = hpstring<19>;
using hpstring20 = hpstring<20>;
using hpstring23 = hpstring<23>;
using hpstring24 = hpstring<24>;
using hpstring25 = hpstring<25>;
using hpstring30 = hpstring<30>;
using hpstring49 = hpstring<49>;
using hpstring50 = hpstring<50>;
using hpstring60 = hpstring<60>;
using hpstring70 = hpstring<70>;
using hpstring100 = hpstring<100>;
using hpstring120 = hpstring<120>;
using hpstring200 = hpstring<200>;
using hpstring255 = hpstring<255>;

static_assert(sizeof(hpstring1) == 2 && sizeof(hpstring20) == 21 && sizeof(hpstring255) == 256);
static_assert(alignof(hpstring20) == 1);
static_assert(std::is_trivial_v<hpstring20> && std::is_standard_layout_v<hpstring20>);

} // namespace melvok
