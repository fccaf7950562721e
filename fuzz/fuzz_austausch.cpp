// Fuzz target of the ADIF import's exchange split: one record read on one
// exchange layout, received and sent side, as the log window reads a
// record of a file (one look-up of the record's values for both sides, the
// closing notice's lines collected). The layout and the record come from
// the input (fuzz/austausch_eingabe.h). Any crash, hang, leak, out-of-bounds
// access or undefined behaviour is a finding, and so is a value of a
// locator's shape in the DOK field of the Bayern-Ost-Contest's layouts
// (report and DOK; report, DOK and four-character locator) of a station
// that is not German: a station abroad's locator stored as its DOK would
// count as a multiplier. (A German station's special DOK may have that
// shape, "DL50"; whose call it is the entry row asks as here: CALL on the
// received side, the own STATION_CALLSIGN on the sent side, none read as
// a German one's.)

#include "austausch_eingabe.h"

#include "contest/definitions/contesttype.h"
#include "contest/rules/contlogregeln.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "core/text/adifleser.h"
#include "core/text/hpstrings.h"
#include "refdata/locator.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using namespace melvok;
using namespace melvok::fuzzaustausch;

[[noreturn]] void fuzzAustauschFehler(const char* seite, std::size_t feld, const QString& wert)
{
    std::fprintf(stderr, "exchange split: the %s side stores the locator %s in its DOK field %zu\n", seite,
                 wert.toUtf8().constData(), feld + 2);
    std::abort();
}

// The contest's layouts: kinds of fields 2 to 4 (received and sent alike).
bool fuzzAustauschAusgabe(const std::array<std::int32_t, 3>& arten)
{
    return arten == std::array<std::int32_t, 3>{eRSTDOK, eRSTKeins, eRSTKeins}
           || arten == std::array<std::int32_t, 3>{eRSTDOK, eRSTLoc4, eRSTKeins};
}

bool fuzzAustauschLocator(const QString& v)
{
    const QString t = v.trimmed().toUpper();
    return t.size() >= 4 && t.size() <= 8 && ToLocator::CheckLocPrim(t);
}

bool fuzzAustauschAusland(TAdifSatzWerte& werte, const char* tag, QChar dokCode)
{
    const QString call = werte.wert(QString::fromLatin1(tag));
    return !call.isEmpty() && !contlogIstDLCall(call, dokCode);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The split's US state check asks the global string object, as in the
    // program once it started.
    if (!oStrings)
        oStrings = new ToStrings;
    if (size < kKopf)
        return 0;
    const std::uint8_t flags = data[0];
    std::array<std::int32_t, 3> arten{};
    std::array<QString, 3> captions;
    for (std::size_t i = 0; i < 3; ++i) {
        arten[i] = kArten[data[1 + i] % kArten.size()];
        const std::string_view c = kCaptions[data[4 + i] % kCaptions.size()];
        captions[i] = QString::fromLatin1(c.data(), qsizetype(c.size()));
    }
    const QChar dokCode = data[7] ? QChar(char16_t(data[7])) : QChar();
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + kKopf), qsizetype(size - kKopf));

    QStringList dialog;
    if (flags & kMitDialog) {
        const qsizetype zeile = text.indexOf(u'\n');
        dialog << text.left(zeile);
        text = zeile < 0 ? QString() : text.mid(zeile + 1);
    }
    const std::optional<AdifSatz> satz = leseAdifSatz(text + QStringLiteral(" <EOR>"));
    if (!satz)
        return 0;
    TAdifSatzWerte werte(*satz, dialog.isEmpty() ? nullptr : &dialog, (flags & kEigenerExport) != 0);
    QStringList hinweise;
    const std::array<TAdifEmpfWert, 3> empfangen = adifEmpfangsWerte(werte, arten, captions, dokCode, &hinweise);
    const std::array<QString, 3> gesendet
        = adifSendeWerte(werte, arten, dokCode, &hinweise, (flags & kSendeOhneCaptions) ? nullptr : &captions);

    if (fuzzAustauschAusgabe(arten)) {
        const bool empfAusland = fuzzAustauschAusland(werte, "CALL", dokCode);
        const bool sendAusland = fuzzAustauschAusland(werte, "STATION_CALLSIGN", dokCode);
        for (std::size_t i = 0; i < 3; ++i) {
            if (arten[i] != eRSTDOK)
                continue;
            if (empfAusland && fuzzAustauschLocator(empfangen[i].wert))
                fuzzAustauschFehler("received", i, empfangen[i].wert);
            if (sendAusland && fuzzAustauschLocator(gesendet[i]))
                fuzzAustauschFehler("sent", i, gesendet[i]);
        }
    }
    return 0;
}
