// Fuzz target of the ADIF reader: the input is a file's bytes. Any crash,
// hang, leak or out-of-bounds access is a finding, and so is a difference
// between the two ways in: cutting the bytes and cutting the decoded text
// must give the same records, and each record's text read alone must give
// the record again.

#include "core/text/adifleser.h"
#include "core/text/cp1252.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fuzzAdifFehler(const char* was)
{
    std::fprintf(stderr, "ADIF reader: %s\n", was);
    std::abort();
}

bool fuzzAdifGleich(const std::vector<melvok::AdifFeld>& a, const std::vector<melvok::AdifFeld>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].typ != b[i].typ || a[i].wert != b[i].wert)
            return false;
    return true;
}

// A record written back with the lengths of its values.
QString fuzzAdifSchreibe(const melvok::AdifSatz& s)
{
    QString out;
    for (const melvok::AdifFeld& f : s.felder) {
        out += u'<' + f.name + u':' + QString::number(f.wert.size());
        if (!f.typ.isEmpty())
            out += u':' + f.typ;
        out += u'>' + f.wert + u' ';
    }
    return out + QStringLiteral("<EOR>");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const melvok::AdifDatei ausBytes = melvok::leseAdif(bytes);
    const QString text = melvok::fromCp1252(bytes);
    const melvok::AdifDatei ausText = melvok::leseAdifText(text);

    if (ausBytes.saetze.size() != ausText.saetze.size()
        || ausBytes.verworfeneSaetze != ausText.verworfeneSaetze
        || ausBytes.kaputteStellen != ausText.kaputteStellen || !fuzzAdifGleich(ausBytes.kopf, ausText.kopf))
        fuzzAdifFehler("bytes and decoded text differ");
    for (std::size_t i = 0; i < ausBytes.saetze.size(); ++i) {
        const melvok::AdifSatz& s = ausBytes.saetze[i];
        if (!fuzzAdifGleich(s.felder, ausText.saetze[i].felder))
            fuzzAdifFehler("a record differs between bytes and decoded text");
        if (s.felder.empty())
            fuzzAdifFehler("an empty record came out");
        const std::optional<melvok::AdifSatz> wieder = melvok::leseAdifSatz(fuzzAdifSchreibe(s));
        if (!wieder || !fuzzAdifGleich(wieder->felder, s.felder))
            fuzzAdifFehler("a record written back reads differently");
        const melvok::AdifFeld& erstes = s.felder.front();
        const std::optional<QString> w = melvok::findeAdifWert(fuzzAdifSchreibe(s), erstes.name.toLower());
        if (!w || *w != s.wert(erstes.name))
            fuzzAdifFehler("the first item is not found by its name");
    }
    (void)ausBytes.namen();
    (void)melvok::leseAdifSatz(text);
    (void)melvok::findeAdifWert(text, u"CALL");
    return 0;
}
