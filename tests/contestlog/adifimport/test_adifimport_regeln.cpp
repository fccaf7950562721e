// The ADIF import's rules without a window: field values with and without
// the operator's assignment, the checks, the tags offered and the notice.
#include "contest/definitions/contesttype.h"
#include "contestlog/adifimport/adifimportregeln.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace melvok {
namespace {

AdifSatz adifSatzAus(const char* text)
{
    const std::optional<AdifSatz> s = leseAdifSatz(QString::fromLatin1(text));
    EXPECT_TRUE(s.has_value()) << text;
    return s.value_or(AdifSatz{});
}

TEST(AdifImportWert, ExactTagsLengthsCaseAndDateAndTimeForms)
{
    const AdifSatz s = adifSatzAus("<qso_date_off:8>20261214 <QSO_DATE:8>19980105 <freq_rx:6>14.030 <FREQ:5>7.030 "
                               "<SRX_STRING:6>12/a01 <SRX:1>9 <CALL:6:S>qa1qrp <QTH:8>a<b town <TIME_ON:6>120102 "
                               "<NAME:5> otto <EOR>");
    struct Fall {
        const char* name;
        const char* vorgabe;
        const char* aus;
    };
    const Fall faelle[] = {
        {"QSO_DATE", "", "05.01.1998"}, // not the later QSO_DATE_OFF, and the year stays 1998
        {"FREQ", "", "7.030"},          {"SRX", "", "9"},
        {"SRX_STRING", "", "12/A01"},   {"call", "", "QA1QRP"},
        {"QTH", "", "A<B TOWN"},        {"TIME_ON", "", "12:01"},
        {"NAME", "", "OTTO"},           {"GRIDSQUARE", "jo31", "JO31"},
        {"GRIDSQUARE", "", ""},         {"", "X", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(adifimport::HoleADIFWert(s, QString::fromLatin1(f.name), QString::fromLatin1(f.vorgabe)),
                  QString::fromLatin1(f.aus))
            << f.name;
    const AdifSatz kurz = adifSatzAus("<QSO_DATE:6>261213 <TIME_ON:4>1215 <EOR>");
    EXPECT_EQ(adifimport::HoleADIFWert(kurz, QStringLiteral("QSO_DATE")), QStringLiteral("13.12.26"));
    EXPECT_EQ(adifimport::HoleADIFWert(kurz, QStringLiteral("TIME_ON")), QStringLiteral("12:15"));

    // Names in any case take the date and time forms; values are trimmed
    // (also of tabs) and upper-cased beyond ASCII; other lengths stay.
    const AdifSatz roh = adifSatzAus("<QSO_DATE:7>2026121 <Time_On:6>\t0915 <NAME:6> j\xf6rg <QTH:5>BONN\n "
                                     "<RST_SENT:3>59a <EOR>");
    const Fall weitere[] = {
        {"qso_date", "", "2026121"},   {"time_on", "", "09:15"}, {"Name", "", "J\xd6RG"},
        {"QTH", "", "BONN"},           {"rst_sent", "", "59A"},  {"TIME_ON", "", "09:15"},
        {"qso_date", "20261213", "2026121"},
    };
    for (const Fall& f : weitere)
        EXPECT_EQ(adifimport::HoleADIFWert(roh, QString::fromLatin1(f.name), QString::fromLatin1(f.vorgabe)),
                  QString::fromLatin1(f.aus))
            << f.name;
    const AdifSatz ohne = adifSatzAus("<CALL:4>QA1X <EOR>");
    EXPECT_EQ(adifimport::HoleADIFWert(ohne, QStringLiteral("qso_date"), QStringLiteral("20261213")),
              QStringLiteral("13.12.2026"))
        << "the default takes the date form too";
    EXPECT_EQ(adifimport::HoleADIFWert(ohne, QStringLiteral("time_on"), QStringLiteral("0915")), QStringLiteral("09:15"));
}

TEST(AdifImportWert, AssignmentDecidesTheTagAndAnUnassignedFieldReadsItsOwnTag)
{
    const AdifSatz s = adifSatzAus("<CALL:6>QA1QRP <OPERATOR:6>QA9OPS <SRX:1>9 <SRX_STRING:2>12 <MODE:2>CW <EOR>");
    const QStringList felder{QStringLiteral("CALL (OPERATOR)"), QStringLiteral("MODE"),
                             QStringLiteral("SRX_STRING (SRX_STRING)"), QStringLiteral("SRX (SRX)")};
    EXPECT_EQ(adifimport::HoleADIFWert(s, QStringLiteral("CALL"), {}, &felder), QStringLiteral("QA9OPS"));
    EXPECT_EQ(adifimport::HoleADIFWert(s, QStringLiteral("MODE"), QStringLiteral("SSB"), &felder), QStringLiteral("CW"))
        << "unassigned: the tag of its own name, as without the list";
    EXPECT_EQ(adifimport::HoleADIFWert(s, QStringLiteral("MODE"), QStringLiteral("SSB"), &felder),
              adifimport::HoleADIFWert(s, QStringLiteral("MODE"), QStringLiteral("SSB")));
    const QStringList ohneCall{QStringLiteral("CALL"), QStringLiteral("BAND")};
    EXPECT_EQ(adifimport::HoleADIFWert(s, QStringLiteral("BAND"), QStringLiteral("20M"), &ohneCall),
              QStringLiteral("20M"))
        << "a tag the record lacks: the default, as without the list";
    // SRX takes its own entry, not the SRX_STRING one listed first.
    EXPECT_EQ(adifimport::HoleADIFWert(s, QStringLiteral("SRX"), {}, &felder), QStringLiteral("9"));
    // A field the list does not hold is read under its own name.
    EXPECT_EQ(adifimport::HoleADIFWert(s, QStringLiteral("NAME"), QStringLiteral("x"), &felder), QStringLiteral("X"));
}

// The record's values kept for a record answer each ask as the plain
// reading does, whatever came before: the same name with another default,
// a name first asked without a default, in any case, with and without the
// operator's assignment.
TEST(AdifImportWert, ValuesKeptForARecordAnswerAsThePlainReading)
{
    const AdifSatz satz = adifSatzAus("<CALL:6>qa1qrp <OPERATOR:6>QA9OPS <QSO_DATE:8>20261213 <TIME_ON:4>0915 "
                                      "<MODE:2>CW <NAME:0> <QTH:5> bonn <SRX:1>9 <SRX_STRING:2>12 <EOR>");
    const AdifSatz leer = adifSatzAus("<CALL:4>QA1X <EOR>");
    const QStringList felder{QStringLiteral("CALL (OPERATOR)"), QStringLiteral("MODE"),
                             QStringLiteral("SRX_STRING (SRX_STRING)"), QStringLiteral("TIME_ON (TIME_ON)")};
    // Each row: a name and a default (nullptr: asked without one).
    const std::pair<const char*, const char*> fragen[] = {
        {"CALL", nullptr},        {"CALL", "QB2X"},        {"call", "x"},           {"MODE", "ssb"},
        {"MODE", nullptr},        {"NAME", "otto"},        {"NAME", nullptr},       {"NAME", "Anna"},
        {"QTH", "x"},             {"QSO_DATE", nullptr},   {"QSO_DATE", "20251231"}, {"qso_date", "261213"},
        {"TIME_ON", "1200"},      {"TIME_ON", nullptr},    {"time_on", "12:00"},    {"GRIDSQUARE", "jo31"},
        {"GRIDSQUARE", nullptr},  {"GRIDSQUARE", ""},      {"SRX", "5"},            {"SRX_STRING", "x"},
        {"", "x"},                {"", nullptr},           {"STX", "7"},            {"STX", nullptr},
    };
    const QStringList* listen[] = {nullptr, &felder};
    for (const AdifSatz* s : {&satz, &leer}) {
        for (const QStringList* l : listen) {
            TAdifSatzWerte werte(*s, l);
            for (const auto& [name, vorgabe] : fragen) {
                const QString n = QString::fromLatin1(name);
                const QString plain = adifimport::HoleADIFWert(*s, n, vorgabe ? QString::fromLatin1(vorgabe) : QString(), l);
                int gelesen = 0;
                const QString gefragt = vorgabe ? werte.wertOder(n, [&gelesen, vorgabe = vorgabe] {
                    ++gelesen;
                    return QString::fromLatin1(vorgabe);
                })
                                                : werte.wert(n);
                EXPECT_EQ(gefragt, plain) << name << " / " << (vorgabe ? vorgabe : "-") << " list " << (l != nullptr);
                // The default is read only where the answer changes with it.
                if (vorgabe && gelesen == 0) {
                    EXPECT_EQ(adifimport::HoleADIFWert(*s, n, QStringLiteral("ANDERS"), l), plain) << name;
                }
            }
        }
    }
}

// The look-up of a record's item by tag, with its shortcuts (a name of
// plain ASCII is not upper-cased first; a record's items are compared in
// full only where length and first letter fit) against the plain reading
// (the name upper-cased, the record's own look-up). An empty list of log
// fields reads every name under its own name, by the plain way. Records
// built by hand: items in any case, twice, with a name that only fits in
// length (cut to a byte) and first letter; once short, once with more items
// than the shortcut keeps track of.
TEST(AdifImportWert, ShortcutsFindTheItemThePlainLookUpFinds)
{
    const QString lang = QLatin1Char('S') + QString(258, QLatin1Char('X')); // 259 characters: 3 in a byte
    AdifSatz kurz;
    kurz.felder = {{QStringLiteral("srx"), {}, QStringLiteral(" 1 ")},
                   {QStringLiteral("SRX"), {}, QStringLiteral("2")},
                   {lang, {}, QStringLiteral("lang")},
                   {QStringLiteral("STX"), {}, QStringLiteral("3")},
                   {QStringLiteral("Qso_Date"), {}, QStringLiteral("20261213")},
                   {QStringLiteral("NAME"), {}, QStringLiteral("otto")},
                   {QStringLiteral("LEER"), {}, QString()},
                   {QString(), {}, QStringLiteral("ohne Namen")}};
    AdifSatz viele;
    for (int i = 0; i < 40; ++i)
        viele.felder.push_back({QStringLiteral("X%1").arg(i), {}, QString::number(i)});
    viele.felder.insert(viele.felder.end(), kurz.felder.begin(), kurz.felder.end());

    const QString namen[] = {QStringLiteral("SRX"),      QStringLiteral("srx"),      QStringLiteral("sRx"),
                             QStringLiteral("STX"),      QStringLiteral("SXX"),      QStringLiteral("SRXX"),
                             lang,                       lang.toLower(),             lang.left(258),
                             QStringLiteral("S") + QString(255, QLatin1Char('X')) + QStringLiteral("RX"),
                             QString::fromUtf16(u"\u017Frx"),       QString::fromUtf16(u"\u017FRX"),       QStringLiteral("QSO_DATE"),
                             QStringLiteral("qso_date"), QStringLiteral("NAME"),     QStringLiteral("LEER"),
                             QStringLiteral("FEHLT"),    QStringLiteral(" SRX"),     QStringLiteral("SRX "),
                             QStringLiteral("X39"),      QStringLiteral("x0"),       QString()};
    const QStringList leer;
    for (const AdifSatz* s : {&kurz, &viele}) {
        for (const QString& n : namen) {
            for (const QString& vorgabe : {QString(), QStringLiteral("vor")}) {
                // The plain reading, worked out here.
                QString plain;
                if (!n.isEmpty()) {
                    const AdifFeld* f = s->feld(n.toUpper());
                    plain = f ? f->wert.trimmed().toUpper() : QString();
                    if (plain.isEmpty())
                        plain = vorgabe.toUpper();
                    if (n.toUpper() == QLatin1String("QSO_DATE") && plain.size() == 8)
                        plain = plain.mid(6, 2) + QLatin1Char('.') + plain.mid(4, 2) + QLatin1Char('.') + plain.left(4);
                }
                const std::string wo = n.left(12).toStdString() + " size " + std::to_string(n.size()) + " in "
                                       + std::to_string(s->felder.size()) + " items, default " + vorgabe.toStdString();
                EXPECT_EQ(adifimport::HoleADIFWert(*s, n, vorgabe), plain) << wo;
                EXPECT_EQ(adifimport::HoleADIFWert(*s, n, vorgabe, &leer), plain) << wo;
                for (const QStringList* l : {static_cast<const QStringList*>(nullptr), &leer}) {
                    TAdifSatzWerte werte(*s, l);
                    EXPECT_EQ(werte.wert(n, vorgabe), plain) << wo;
                }
            }
        }
    }
    // What the shortcuts must not change: the first of two items, any case
    // on either side, and a name that is upper case only beyond ASCII.
    EXPECT_EQ(adifimport::HoleADIFWert(kurz, QStringLiteral("SRX")), QStringLiteral("1"));
    EXPECT_EQ(adifimport::HoleADIFWert(viele, QString::fromUtf16(u"\u017Frx")), QStringLiteral("1"));
    EXPECT_EQ(adifimport::HoleADIFWert(kurz, lang.toLower()), QStringLiteral("LANG"));
    EXPECT_EQ(adifimport::HoleADIFWert(kurz, QStringLiteral("qso_date")), QStringLiteral("13.12.2026"));
    EXPECT_EQ(adifimport::HoleADIFWert(kurz, QStringLiteral("LEER"), QStringLiteral("x")), QStringLiteral("X"));
}

TContestRec adifLeererRec()
{
    TContestRec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    return r;
}

TEST(AdifImportPruefung, ModeListWithAndWithoutDigital)
{
    TContestRec r = adifLeererRec();
    r.ModeArray[1] = "CW";
    r.ModeArray[2] = "SSB";
    EXPECT_TRUE(adifimport::PruefeMode(r, true, QStringLiteral("CW")));
    EXPECT_FALSE(adifimport::PruefeMode(r, true, QStringLiteral("RTTY")));
    EXPECT_FALSE(adifimport::PruefeMode(r, true, QString()));
    EXPECT_TRUE(adifimport::PruefeMode(r, false, QStringLiteral("RTTY"))) << "check off";
    r.ModeArray[3] = "DIGITAL";
    EXPECT_TRUE(adifimport::PruefeMode(r, true, QStringLiteral("RTTY")));
    EXPECT_FALSE(adifimport::PruefeMode(r, true, QStringLiteral("FM")));
}

TEST(AdifImportPruefung, DateAndTimeAgainstStartAndEnd)
{
    TContestRec r = adifLeererRec();
    EXPECT_TRUE(adifimport::PruefeDatumZeit(r, true, QStringLiteral("01.01.1990"), QStringLiteral("00:00")))
        << "a contest without dates lets every record pass";
    r.DatumVon = "13.12.2026";
    r.zeitvon = "12:00:00";
    // Start only: checked against the start alone.
    EXPECT_FALSE(adifimport::PruefeDatumZeit(r, true, QStringLiteral("13.12.26"), QStringLiteral("11:59")));
    EXPECT_TRUE(adifimport::PruefeDatumZeit(r, true, QStringLiteral("13.12.26"), QStringLiteral("12:00")));
    EXPECT_TRUE(adifimport::PruefeDatumZeit(r, true, QStringLiteral("01.06.2030"), QStringLiteral("00:00")));
    EXPECT_FALSE(adifimport::PruefeDatumZeit(r, true, QStringLiteral("12.12.2026"), QStringLiteral("23:59")));
    r.Datumbis = "14.12.2026";
    r.zeitbis = "11:59";
    EXPECT_TRUE(adifimport::PruefeDatumZeit(r, true, QStringLiteral("14.12.2026"), QStringLiteral("11:59")));
    EXPECT_FALSE(adifimport::PruefeDatumZeit(r, true, QStringLiteral("14.12.2026"), QStringLiteral("12:00")));
    EXPECT_FALSE(adifimport::PruefeDatumZeit(r, true, QStringLiteral("15.12.2026"), QStringLiteral("00:00")));
    EXPECT_FALSE(adifimport::PruefeDatumZeit(r, true, QStringLiteral("xx"), QStringLiteral("12:00"))) << "unreadable date";
    EXPECT_TRUE(adifimport::PruefeDatumZeit(r, false, QStringLiteral("xx"), QString())) << "check off";
}

TEST(AdifImportPruefung, FrequencyThatIsNoNumberCountsAsMissing)
{
    EXPECT_EQ(adifimport::StrToFreq(QStringLiteral("7,025")).value_or(0), 7.025);
    EXPECT_EQ(adifimport::StrToFreq(QStringLiteral(" 14.030 ")).value_or(0), 14.030);
    EXPECT_FALSE(adifimport::StrToFreq(QStringLiteral("7.0.25")));
    EXPECT_FALSE(adifimport::StrToFreq(QStringLiteral("abc")));
}

// A frequency reads as Qt reads the text with "," as ".": the same value to
// the last bit, and no value where Qt finds none.
TEST(AdifImportPruefung, FrequencyReadsAsQtReadsIt)
{
    auto qt = [](const QString& s) -> std::optional<double> {
        QString t = s.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double f = t.toDouble(&ok);
        return ok ? std::optional<double>(f) : std::nullopt;
    };
    QStringList texte{"7",       "7.",        ".5",         "0",         "00014.0250", "144.050",  "1296,1",
                      "10368.100000001", "+7", "-7.1", "1e3",   "7.0.25",  "",         " ",        ".",
                      ",",       "7,,1",      "0.1000000000000000055511151231257827", "99999999999999999999999",
                      "3.5 ",    "\t14.2",   "1" + QString(70, QLatin1Char('0')), "inf", "nan", "1,5e2"};
    // Decimals of every length up to the double's precision.
    std::uint64_t z = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 2000; ++i) {
        z ^= z << 13;
        z ^= z >> 7;
        z ^= z << 17;
        const QString ziffern = QString::number(z % 100000000000000000ULL);
        const int punkt = int(z % std::uint64_t(ziffern.size() + 1));
        texte << ziffern.left(punkt) + (i % 2 ? QLatin1Char(',') : QLatin1Char('.')) + ziffern.mid(punkt);
    }
    for (const QString& t : texte) {
        const std::optional<double> a = adifimport::StrToFreq(t), b = qt(t);
        ASSERT_EQ(a.has_value(), b.has_value()) << t.toStdString();
        if (a) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*a), std::bit_cast<std::uint64_t>(*b)) << t.toStdString();
        }
    }
}

TEST(AdifImportTexte, TagsSplitAndNotice)
{
    const AdifDatei d = leseAdif(QByteArray("<CALL:1>A <COMMENT:1>x <TIME_OFF:4>1200 <MODE:2>CW <EOR>"
                                            "<STATION_CALLSIGN:2>QQ <CALL:1>B <BAND:3>40M <EOR>"));
    EXPECT_EQ(adifImportTags(d), (QStringList{QStringLiteral("CALL"), QStringLiteral("MODE"), QStringLiteral("BAND")}));

    TAdifImportZaehler z;
    z.gelesen = 12;
    z.gespeichert = 9;
    z.callfalsch = 2;
    z.bandfalsch = 1;
    EXPECT_EQ(adifImportMeldung(z), QString::fromUtf8("9 Datensätze importiert\r\n12 Datensätze gelesen\r\n"
                                                      "2 Calls doppelt\r\n1 fehlende oder falsche Bandangaben"));
    // Refused and broken records by reason, the reader's below its total.
    z.keincall = 1;
    z.bandfremd = 3;
    z.verworfen = 3;
    z.brueche[std::size_t(AdifBruch::Text)] = 1;
    z.brueche[std::size_t(AdifBruch::Doppelt)] = 2;
    EXPECT_EQ(adifImportMeldung(z),
              QString::fromUtf8("9 Datensätze importiert\r\n12 Datensätze gelesen\r\n"
                                "2 Calls doppelt\r\n1 ungültige Rufzeichen\r\n1 fehlende oder falsche Bandangaben\r\n"
                                "3 Bänder außerhalb der Bänder des Logs\r\n3 fehlerhafte Datensätze übersprungen\r\n"
                                "   davon 1 mit Text zwischen den Feldern\r\n"
                                "   davon 2 mit doppeltem CALL, QSO_DATE oder TIME_ON (fehlendes <EOR>)"));
}

// Each received field takes the file's value meant for its kind, whatever
// order the tags stand in: the DOK its tag or a DOK in the exchange texts,
// never a number; a serial SRX or a number in SRX_STRING; a locator
// GRIDSQUARE. A tag of one value fills one field.
TEST(AdifImportRegeln, EachReceivedFieldTakesTheValueMeantForItsKind)
{
    struct Fall {
        const char* wie;
        const char* satz;
        std::array<std::int32_t, 3> arten;
        std::array<const char*, 3> captions;
        const char* liste; // the dialog's list, entries split by ';'; nullptr: none
        std::array<const char*, 3> werte;
    };
    const Fall faelle[] = {
        {"SRX beside DARC_DOK", "<SRX:3>014 <DARC_DOK:3>P41", {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK", "", ""},
         nullptr, {"P41", "", ""}},
        {"SRX beside DARC_DOK, DOK unassigned in the list", "<SRX:3>014 <DARC_DOK:3>P41",
         {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK", "", ""}, "DOK;SRX (SRX)", {"P41", "", ""}},
        // DARC_DOK dragged onto the DOK field in the dialog: a value that is
        // no DOK is no more the field's own value than DARC_DOK's.
        {"a report assigned as the DOK", "<DARC_DOK:3>599 <RST_RCVD:3>599 <SRX_STRING:7>599 G12",
         {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK", "", ""}, "DOK (DARC_DOK)", {"G12", "", ""}},
        {"a locator of a broken shape assigned as the locator", "<GRIDSQUARE:4>JN5X <SRX_STRING:10>P41 JN58TD",
         {eRSTDOK, eRSTLoc6, eRSTKeins}, {"DOK", "LOC", ""}, "DOK;LOC (GRIDSQUARE)", {"P41", "JN58TD", ""}},
        {"the caption's tag before DARC_DOK", "<DARC_DOK:3>A01 <DOK:3>P41", {eRSTDOK, eRSTKeins, eRSTKeins},
         {"DOK", "", ""}, nullptr, {"P41", "", ""}},
        {"a serial alone fills no DOK field", "<SRX_STRING:3>014 <RST_RCVD:6>599015",
         {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK", "", ""}, nullptr, {"", "", ""}},
        {"serial and DOK: the DOK in SRX_STRING alone", "<SRX:2>14 <SRX_STRING:3>P41",
         {eRSTLfdNr, eRSTDOK, eRSTKeins}, {"NR", "DOK", ""}, nullptr, {"14", "P41", ""}},
        {"serial and DOK in SRX_STRING the other way round", "<SRX_STRING:7>P41/014",
         {eRSTLfdNr, eRSTDOK, eRSTKeins}, {"NR", "DOK", ""}, nullptr, {"014", "P41", ""}},
        {"DOK and locator the other way round", "<SRX_STRING:10>JO50AB/A01", {eRSTDOK, eRSTLoc4, eRSTKeins},
         {"DOK", "LOC", ""}, nullptr, {"A01", "JO50AB", ""}},
        // The locator the station sent stands over GRIDSQUARE, a logger's home square.
        {"a locator in SRX_STRING before GRIDSQUARE", "<SRX_STRING:8>A01/JN58 <GRIDSQUARE:4>JO50",
         {eRSTDOK, eRSTLoc4, eRSTKeins}, {"DOK", "LOC", ""}, nullptr, {"A01", "JN58", ""}},
        {"a serial field that may hold a DOK takes what stands at its place", "<SRX_STRING:3>P41",
         {eRSTLfdNr, eRSTKeins, eRSTKeins}, {"LFD.NR. / DOK", "", ""}, nullptr, {"P41", "", ""}},
        {"SRX fills the serial, not the free field too", "<SRX:2>34", {eRSTLfdNr, eRSTFrei, eRSTKeins},
         {"NR", "KLASSE", ""}, nullptr, {"34", "", ""}},
        // SRX is the serial; the text's differing number stands at the
        // serial's place (the text has a part for each field) and is named,
        // not moved on into the class.
        {"SRX before a differing number of SRX_STRING", "<SRX:1>9 <SRX_STRING:6>12/A01",
         {eRSTLfdNr, eRSTFrei, eRSTKeins}, {"NR", "KLASSE", ""}, nullptr, {"9", "A01", ""}},
        {"SRX_STRING's writing of the serial SRX gives", "<SRX:2>12 <SRX_STRING:7>012/A01",
         {eRSTLfdNr, eRSTFrei, eRSTKeins}, {"NR", "KLASSE", ""}, nullptr, {"012", "A01", ""}},
        {"a blank behind the report", "<RST_RCVD:8>599 F43 ", {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK", "", ""},
         nullptr, {"F43", "", ""}},
        {"a blank inside a DOK", "<DARC_DOK:4>B 01", {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK", "", ""}, nullptr,
         {"B01", "", ""}},
        // A DOK the rules refuse yields to one of the text they take; alone
        // it stays the file's.
        {"a refused DOK in the DOK's own tag yields to the text's", "<DARC_DOK:3>M36 <SRX_STRING:3>P41",
         {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK", "", ""}, nullptr, {"P41", "", ""}},
        {"a refused DOK in the DOK's own tag alone stays the file's", "<DARC_DOK:3>M36 <SRX_STRING:3>599",
         {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK", "", ""}, nullptr, {"M36", "", ""}},
        // A number is never a DOK, in the DOK's tag as in a text.
        {"a number in the DOK's own tag is no DOK", "<DARC_DOK:3>123 <SRX_STRING:3>P41",
         {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK", "", ""}, nullptr, {"P41", "", ""}},
        {"a field of no kind takes nothing", "<SRX_STRING:5>A01/X", {eRSTDOK, eRSTKeins, eRSTKeins},
         {"DOK", "", ""}, nullptr, {"A01", "", ""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        const AdifSatz satz = adifSatzAus(f.satz);
        const QStringList liste
            = f.liste ? QString::fromLatin1(f.liste).split(QLatin1Char(';')) : QStringList();
        TAdifSatzWerte werte(satz, f.liste ? &liste : nullptr);
        std::array<QString, 3> captions;
        for (std::size_t i = 0; i < 3; ++i)
            captions[i] = QString::fromLatin1(f.captions[i]);
        const std::array<TAdifEmpfWert, 3> r = adifEmpfangsWerte(werte, f.arten, captions);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(r[i].wert.toStdString(), f.werte[i]) << "field " << i + 2;
    }

    // What the notice says of a DOK: the file's text where it was refused
    // or went in changed, nothing where it went in as given.
    EXPECT_EQ(adifWertHinweis(QStringLiteral("DOK"), {QStringLiteral("123"), QStringLiteral("123")}, false),
              QStringLiteral("DOK 123 nicht gewertet"));
    EXPECT_EQ(adifWertHinweis(QStringLiteral("DOK"), {QStringLiteral("B01"), QStringLiteral("B 01")}, true),
              QString::fromUtf8("DOK „B 01“ als B01 gewertet"));
    EXPECT_EQ(adifWertHinweis(QStringLiteral("DOK"), {QStringLiteral("A01"), QStringLiteral("A01")}, true), QString());

    // What the notice says of a locator, which goes into its field whole:
    // one the rules refuse as given; one of a length of none with the six
    // characters distance and beam count from.
    const struct {
        const char* loc;
        const char* hinweis;
    } locs[] = {
        {"JO50", ""},
        {"JO50AB", ""},
        {"JO50AB12", ""},
        {"JO50AB1", "Locator \xe2\x80\x9eJO50AB1\xe2\x80\x9c als JO50AB gewertet"},
        {"JO50ABCD", "Locator \xe2\x80\x9eJO50ABCD\xe2\x80\x9c als JO50AB gewertet"},
        {"JO5", "Locator JO5 nicht gewertet"},
        {"ZZ99ZZ", "Locator ZZ99ZZ nicht gewertet"},
    };
    for (const auto& l : locs) {
        SCOPED_TRACE(l.loc);
        EXPECT_EQ(adifLocatorHinweis(QString::fromLatin1(l.loc)), QString::fromUtf8(l.hinweis));
    }
    TAdifImportZaehler z;
    z.gelesen = z.gespeichert = 30;
    z.wertefalsch = 22;
    for (qsizetype i = 0; i < kAdifHinweiseGenannt; ++i)
        z.werte << QStringLiteral("DL%1AB: DOK 123 nicht gewertet").arg(i);
    const QStringList zeilen = adifImportMeldung(z).split(QStringLiteral("\r\n"));
    ASSERT_EQ(zeilen.size(), 2 + 1 + kAdifHinweiseGenannt + 1);
    EXPECT_EQ(zeilen[2], QStringLiteral("22 Angaben der Datei nicht wie gegeben gewertet"));
    EXPECT_EQ(zeilen[3], QStringLiteral("   DL0AB: DOK 123 nicht gewertet"));
    EXPECT_EQ(zeilen.last(), QString::fromUtf8("   … und 2 weitere"));
}

// The own locator a file says was sent goes out as the row sends the
// set-up's: the exchange's square, four characters in a field of the
// four-character kind, six in one of six. A received locator is stored
// whole, as a typed one.
TEST(AdifImportRegeln, TheSentLocatorIsTheExchangesSquare)
{
    const std::array<std::int32_t, 3> dokLoc4{eRSTDOK, eRSTLoc4, eRSTKeins};
    const std::array<std::int32_t, 3> serieLoc6{eRSTLfdNr, eRSTLoc6, eRSTKeins};
    const std::array<QString, 3> captions{QStringLiteral("DOK"), QStringLiteral("LOC"), QString()};
    struct Fall {
        const char* satz;
        std::array<std::int32_t, 3> arten;
        std::array<const char*, 3> werte;
    };
    const Fall faelle[] = {
        {"<MODE:3>SSB <RST_SENT:2>59 <STX_STRING:10>U12 JN69AA", dokLoc4, {"U12", "JN69", ""}},
        {"<MODE:3>SSB <RST_SENT:13>59 U12 JN69AA", dokLoc4, {"U12", "JN69", ""}},
        {"<MODE:2>CW <STX_STRING:15>599/DL50/JN69KA", dokLoc4, {"DL50", "JN69", ""}},
        {"<STX_STRING:8>U12 JN69", dokLoc4, {"U12", "JN69", ""}},
        {"<STX:3>007 <STX_STRING:12>007 JN69AA12", serieLoc6, {"007", "JN69AA", ""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.satz);
        const AdifSatz satz = adifSatzAus(f.satz);
        TAdifSatzWerte werte(satz, nullptr);
        const std::array<QString, 3> v = adifSendeWerte(werte, f.arten, QChar(u'U'), nullptr, &captions);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(v[i].toStdString(), f.werte[i]) << i;
    }
    const AdifSatz satz = adifSatzAus("<SRX_STRING:10>U05 JN69AA");
    TAdifSatzWerte werte(satz, nullptr);
    EXPECT_EQ(adifEmpfangsWerte(werte, dokLoc4, captions, QChar(u'U'))[1].wert, QStringLiteral("JN69AA"));
}

// A tag of one value is a value of its kind and is taken first; the texts
// are the rest. Each case is a form other loggers write, on a layout of the
// program's contests, with what the split stores and names.
TEST(AdifImportRegeln, TheTagsFirstAndTheTextsAreTheRest)
{
    struct Fall {
        const char* wie;
        bool empfangen;
        std::array<std::int32_t, 3> arten;
        std::array<const char*, 3> captions;
        const char* satz;
        std::array<const char*, 3> werte;
        const char* hinweise; // lines joined by " // "
    };
    const std::array<std::int32_t, 3> serieJahr{eRSTLfdNr, eRSTFrei, eRSTKeins};
    const std::array<std::int32_t, 3> serieKlasseName{eRSTLfdNr, eRSTFrei, eRSTFrei};
    const Fall faelle[] = {
        // Beside SRX the text's other number is the year, the power, the age.
        {"SRX beside the year", true, serieJahr, {"LFD.NR", "JAHR", ""}, "<SRX:2>15 <SRX_STRING:4>1962",
         {"15", "1962", ""}, ""},
        {"SRX beside the power", true, serieJahr, {"", "KLASSE", ""}, "<SRX:3>130 <SRX_STRING:3>100",
         {"130", "100", ""}, ""},
        {"SRX beside the report and the power", true, serieJahr, {"", "KLASSE", ""},
         "<SRX:3>130 <SRX_STRING:6>59 100", {"130", "100", ""}, ""},
        {"STX beside the year", false, serieJahr, {"LFD.NR", "JAHR", ""}, "<STX:3>265 <STX_STRING:4>1990",
         {"265", "1990", ""}, ""},
        // The parts left go to the fields left, each at its own place.
        {"SRX beside class and name", true, serieKlasseName, {"NR", "KLASSE", "NAME, ALTER"},
         "<SRX:3>254 <SRX_STRING:7>C HEIDI", {"254", "C", "HEIDI"}, ""},
        {"SRX beside report, class and name", true, serieKlasseName, {"NR", "KLASSE", "NAME, ALTER"},
         "<SRX:3>254 <SRX_STRING:8>59 B UWE", {"254", "B", "UWE"}, ""},
        {"STX beside class and name", false, serieKlasseName, {"NR", "KLASSE", "NAME, ALTER"},
         "<STX:2>17 <STX_STRING:6>A OTTO", {"17", "A", "OTTO"}, ""},
        {"both texts with the same values", true, serieKlasseName, {"NR", "KLASSE", "NAME, ALTER"},
         "<SRX_STRING:9>7 C HEIDI <RST_RCVD:15>599 007 C HEIDI", {"7", "C", "HEIDI"}, ""},
        {"the values parted between both texts", true, serieKlasseName, {"NR", "KLASSE", "NAME, ALTER"},
         "<SRX_STRING:3>007 <RST_RCVD:11>599 C HEIDI", {"007", "C", "HEIDI"}, ""},
        // Of two locators that agree, the fuller; the text's part is that
        // value again and no other.
        {"a square in GRIDSQUARE beside the text's locator", true, {eRSTDOK, eRSTLoc6, eRSTKeins}, {"DOK", "LOC", ""},
         "<GRIDSQUARE:4>JN68 <RST_RCVD:13>59 F41 JN68AB", {"F41", "JN68AB", ""}, ""},
        {"the locator in GRIDSQUARE beside the text's square", true, {eRSTLoc6, eRSTName, eRSTKeins},
         {"LOC", "NAME", ""}, "<GRIDSQUARE:6>JN68AB <SRX_STRING:9>JN68 OTTO", {"JN68AB", "OTTO", ""}, ""},
        {"a square and a locator in both texts", true, {eRSTFrei, eRSTLoc6, eRSTKeins}, {"TEILN.NR.", "LOC", ""},
         "<SRX_STRING:9>0815 JN68 <RST_RCVD:14>59 0815 JN68AB", {"0815", "JN68AB", ""}, ""},
        // What the station sent stands over a tag beside it, which is named.
        {"two locators that differ", true, {eRSTDOK, eRSTLoc6, eRSTKeins}, {"DOK", "LOC", ""},
         "<GRIDSQUARE:6>JO50AB <RST_RCVD:13>59 F41 JN68AB", {"F41", "JN68AB", ""},
         "GRIDSQUARE JO50AB keinem Feld zugeordnet (gewertet: JN68AB)"},
        // Another DOK at the DOK's place: the text has a part for each field.
        {"another DOK beside DARC_DOK stands, not moved on", true, {eRSTDOK, eRSTFrei, eRSTKeins},
         {"DOK", "KLASSE", ""}, "<DARC_DOK:3>B01 <SRX_STRING:6>C02 XA", {"C02", "XA", ""},
         "DARC_DOK B01 keinem Feld zugeordnet (gewertet: C02)"},
        // With fewer parts than fields the text leaves out what the tag gave.
        {"a text of fewer parts beside DARC_DOK", true, {eRSTDOK, eRSTFrei, eRSTKeins}, {"DOK", "KLASSE", ""},
         "<DARC_DOK:3>B01 <SRX_STRING:3>C02", {"B01", "C02", ""}, ""},
        // A field filled by its own tag takes no part and blocks nothing.
        {"NAME beside YL/OM", true, {eRSTName, eRSTFrei, eRSTKeins}, {"NAME", "YL / OM", ""},
         "<NAME:4>ANNA <SRX_STRING:2>YL", {"ANNA", "YL", ""}, ""},
        {"NAME beside its repetition and YL/OM", true, {eRSTName, eRSTFrei, eRSTKeins}, {"NAME", "YL / OM", ""},
         "<NAME:4>ANNA <SRX_STRING:7>ANNA OM", {"ANNA", "OM", ""}, ""},
        // A tag of the wrong shape for its kind is stored nowhere and named.
        {"SRX of a report's shape", true, {eRSTLfdNr, eRSTKeins, eRSTKeins}, {"NR", "", ""},
         "<SRX:3>5NN <SRX_STRING:3>014", {"014", "", ""}, "SRX 5NN keinem Feld zugeordnet"},
        {"SRX of letters", true, {eRSTLfdNr, eRSTKeins, eRSTKeins}, {"NR", "", ""}, "<SRX:3>ABC",
         {"", "", ""}, "SRX ABC keinem Feld zugeordnet"},
        {"SRX of a report's shape in a field for DOK or serial", true, {eRSTDOK, eRSTKeins, eRSTKeins},
         {"DOK / LFD.NR.", "", ""}, "<SRX:3>5NN", {"", "", ""}, "SRX 5NN keinem Feld zugeordnet"},
        {"DARC_DOK of a report's shape", true, {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK", "", ""},
         "<DARC_DOK:3>599 <SRX_STRING:3>B01", {"B01", "", ""}, "DARC_DOK 599 keinem Feld zugeordnet"},
        // Fields of two kinds by their captions, as a station with its own
        // data gets them.
        {"a DOK with a blank in the serial field that takes a DOK", true, {eRSTLfdNr, eRSTKeins, eRSTKeins},
         {"LFD.NR. / DOK", "", ""}, "<SRX_STRING:4>B 01", {"B01", "", ""}, ""},
        {"the sent field for DOK or serial takes the text's serial", false, {eRSTDOK, eRSTKeins, eRSTKeins},
         {"DOK / LFD.NR.", "", ""}, "<STX:2>12 <STX_STRING:3>012", {"012", "", ""}, ""},
        {"... and STX alone leaves it to the own DOK", false, {eRSTDOK, eRSTKeins, eRSTKeins},
         {"DOK / LFD.NR.", "", ""}, "<STX:2>12", {"", "", ""}, ""},
        {"the received field for DOK or serial takes SRX where no DOK is given", true,
         {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK / LFD.NR.", "", ""}, "<SRX:2>12", {"12", "", ""}, ""},
        {"... where the report in front of the text is the report", true, {eRSTDOK, eRSTKeins, eRSTKeins},
         {"DOK / LFD.NR.", "", ""}, "<SRX:2>12 <SRX_STRING:3>599", {"12", "", ""}, ""},
        // The program's own export of a serial, a class and a name with
        // its age, with and without the report in the text.
        {"serial, class and name/age as the export writes them", true, serieKlasseName,
         {"NR", "KLASSE", "NAME, ALTER"}, "<SRX:3>015 <SRX_STRING:13>015/A/ANNA/67", {"015", "A", "ANNA/67"}, ""},
        {"the report in both texts", true, serieKlasseName, {"NR", "KLASSE", "NAME, ALTER"},
         "<RST_RCVD:3>599 <SRX_STRING:17>599 305 B ANNA/67", {"305", "B", "ANNA/67"}, ""},
        {"sent: serial, class and name/age", false, serieKlasseName, {"NR", "KLASSE", "NAME, ALTER"},
         "<STX:3>015 <STX_STRING:13>015/A/ANNA/67", {"015", "A", "ANNA/67"}, ""},
        // A value of a report's shape behind the report is a value.
        {"a zone of a report's shape behind the report", true, {eRSTCode6, eRSTKeins, eRSTKeins},
         {"ITU/HQ", "", ""}, "<SRX_STRING:6>599 55", {"55", "", ""}, ""},
        {"... and in RST_RCVD", true, {eRSTCode6, eRSTKeins, eRSTKeins}, {"ITU/HQ", "", ""},
         "<RST_RCVD:6>599 55", {"55", "", ""}, ""},
        {"... beside the same zone in the field's own tag", true, {eRSTCode6, eRSTKeins, eRSTKeins},
         {"ITU/HQ", "", ""}, "<ITU:2>55 <RST_RCVD:6>599 55", {"55", "", ""}, ""},
        {"member number and rig behind the report", true, {eRSTCode6, eRSTFrei, eRSTKeins}, {"MRR", "RIG", ""},
         "<SRX_STRING:14>599 537 IC7300", {"537", "IC7300", ""}, ""},
        {"member number and rig in two texts", true, {eRSTCode6, eRSTFrei, eRSTKeins}, {"MRR", "RIG", ""},
         "<RST_RCVD:8>599 1423 <SRX_STRING:5>IC705", {"1423", "IC705", ""}, ""},
        {"sent: zone behind the report", false, {eRSTCode6, eRSTKeins, eRSTKeins}, {"", "", ""},
         "<RST_SENT:6>599 57", {"57", "", ""}, ""},
        {"serial and number behind the report", true, {eRSTLfdNr, eRSTZahl4, eRSTKeins}, {"NR", "", ""},
         "<SRX_STRING:10>599 54 329", {"54", "329", ""}, ""},
        // A tag of the wrong shape for its field, beside a good text.
        {"GRIDSQUARE that is no locator", true, {eRSTDOK, eRSTLoc6, eRSTKeins}, {"DOK", "LOC", ""},
         "<GRIDSQUARE:4>RS12 <RST_RCVD:13>59 F41 JN68AB", {"F41", "JN68AB", ""},
         "GRIDSQUARE RS12 keinem Feld zugeordnet"},
        {"DARC_DOK of a report's letters", true, {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK", "", ""},
         "<DARC_DOK:3>5NN <SRX_STRING:7>599 G12", {"G12", "", ""}, "DARC_DOK 5NN keinem Feld zugeordnet"},
        {"NAME of digits", true, {eRSTName, eRSTFrei, eRSTKeins}, {"NAME", "YL / OM", ""},
         "<NAME:3>599 <SRX_STRING:7>ANNA YL", {"ANNA", "YL", ""}, "NAME 599 keinem Feld zugeordnet"},
        // The field's own tag keeps its value; the text's other name stands
        // at its place and is named, not moved into the next field.
        {"NAME beside a text with another name", true, {eRSTName, eRSTFrei, eRSTKeins}, {"NAME", "YL / OM", ""},
         "<NAME:8>JOHANNES <SRX_STRING:7>HANS OM", {"JOHANNES", "OM", ""},
         "SRX_STRING \u201EHANS OM\u201C: HANS keinem Feld zugeordnet"},
        {"... and DARC_DOK before SRX", true, {eRSTDOK, eRSTKeins, eRSTKeins}, {"DOK / LFD.NR.", "", ""},
         "<SRX:2>12 <DARC_DOK:3>B01", {"B01", "", ""}, "SRX 12 keinem Feld zugeordnet (gewertet: B01)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        const AdifSatz satz = adifSatzAus(f.satz);
        TAdifSatzWerte werte(satz, nullptr);
        std::array<QString, 3> captions;
        for (std::size_t i = 0; i < 3; ++i)
            captions[i] = QString::fromLatin1(f.captions[i]);
        QStringList hinweise;
        std::array<QString, 3> r;
        if (f.empfangen) {
            const std::array<TAdifEmpfWert, 3> e = adifEmpfangsWerte(werte, f.arten, captions, QChar(), &hinweise);
            for (std::size_t i = 0; i < 3; ++i)
                r[i] = e[i].wert;
        } else {
            r = adifSendeWerte(werte, f.arten, QChar(), &hinweise, &captions);
        }
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(r[i].toStdString(), f.werte[i]) << "field " << i + 2;
        EXPECT_EQ(hinweise.join(QStringLiteral(" // ")), QString::fromUtf8(f.hinweise));
    }
}

// A text of several values handed to the fields by their forms: parted by
// blanks or "/", a report in front dropped where the text has more parts
// than fields or a part would be left over with it, each
// field's shape before its place, free text taking what is left, and what
// no field takes left over (never pushed into a field of another kind).
// A letter and its number ("B 01") stay one part only where the DOK check
// takes them together but not the letters alone ("HAM 12" is DOK and serial).
TEST(AdifImportRegeln, ATextOfSeveralValuesGoesToTheFieldsByTheirKinds)
{
    struct Fall {
        const char* text;
        std::array<std::int32_t, 3> arten;
        std::array<const char*, 3> felder;
        const char* uebrig; // parts left over, joined by ","
    };
    const Fall faelle[] = {
        {"HANS 001 B01", {eRSTName, eRSTLfdNr, eRSTDOK}, {"HANS", "001", "B01"}, ""},
        {"001/B01/HANS", {eRSTName, eRSTLfdNr, eRSTDOK}, {"HANS", "001", "B01"}, ""},
        {"HANS 001 B01 XYZ", {eRSTName, eRSTLfdNr, eRSTDOK}, {"HANS", "001", "B01"}, "XYZ"},
        {"599 001 B01", {eRSTLfdNr, eRSTDOK, eRSTKeins}, {"001", "B01", ""}, ""},
        {"5NN/001/B01", {eRSTLfdNr, eRSTDOK, eRSTKeins}, {"001", "B01", ""}, ""},
        {"599 001", {eRSTLfdNr, eRSTDOK, eRSTKeins}, {"001", "", ""}, ""},
        {"599 B01", {eRSTDOK, eRSTKeins, eRSTKeins}, {"B01", "", ""}, ""},
        {"599 12", {eRSTLfdNr, eRSTKeins, eRSTKeins}, {"12", "", ""}, ""},
        // A report's shape alone in the text is a value where a field takes it.
        {"57", {eRSTZahl2, eRSTKeins, eRSTKeins}, {"57", "", ""}, ""},
        {"WRTC26 001", {eRSTLfdNr, eRSTDOK, eRSTKeins}, {"001", "WRTC26", ""}, ""},
        // A club code of a locator's shape is a German station's special DOK
        // (a record without a call reads as one's, as the row reads a DOK
        // typed before the call); a station abroad's is its square.
        {"DL50 001", {eRSTLfdNr, eRSTDOK, eRSTKeins}, {"001", "DL50", ""}, ""},
        {"HAM 12", {eRSTLfdNr, eRSTDOK, eRSTKeins}, {"12", "HAM", ""}, ""},
        {"007 B 01", {eRSTLfdNr, eRSTDOK, eRSTKeins}, {"007", "B01", ""}, ""},
        {"B 01", {eRSTLfdNr, eRSTKeins, eRSTKeins}, {"01", "", ""}, "B"},
        {"B01 HANS", {eRSTName, eRSTDOK, eRSTKeins}, {"HANS", "B01", ""}, ""},
        {"HANS 123", {eRSTName, eRSTDOK, eRSTKeins}, {"HANS", "", ""}, "123"},
        {"A01 JO50AB", {eRSTDOK, eRSTLoc6, eRSTKeins}, {"A01", "JO50AB", ""}, ""},
        {"001 BAD TOELZ", {eRSTLfdNr, eRSTFrei, eRSTKeins}, {"001", "BAD TOELZ", ""}, ""},
        {"001/X/Y", {eRSTLfdNr, eRSTFrei, eRSTKeins}, {"001", "X/Y", ""}, ""},
        {"001 ABC DEF", {eRSTLfdNr, eRSTFrei, eRSTFrei}, {"001", "ABC", "DEF"}, ""},
        {"001 HAM", {eRSTLDK, eRSTKeins, eRSTKeins}, {"HAM", "", ""}, "001"},
        // A number field takes no DOK (a caption that names the DOK widens
        // it; see the received fields above).
        {"P41", {eRSTLfdNr, eRSTKeins, eRSTKeins}, {"", "", ""}, "P41"},
        {"", {eRSTLfdNr, eRSTDOK, eRSTKeins}, {"", "", ""}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const QString text = QString::fromLatin1(f.text);
        const AdifSatz satz
            = adifSatzAus(QStringLiteral("<SRX_STRING:%1>%2").arg(text.size()).arg(text).toLatin1().constData());
        TAdifSatzWerte werte(satz, nullptr);
        QStringList hinweise;
        const std::array<TAdifEmpfWert, 3> r = adifEmpfangsWerte(werte, f.arten, {}, QChar(), &hinweise);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(r[i].wert.toStdString(), f.felder[i]) << "field " << i + 2;
        const QString uebrig = QString::fromLatin1(f.uebrig);
        EXPECT_EQ(hinweise.join(QLatin1Char('|')),
                  uebrig.isEmpty() ? QString()
                                   : adifNichtZugeordnetHinweis(QStringLiteral("SRX_STRING"), text,
                                                                uebrig.split(QLatin1Char(','))));
    }
    EXPECT_EQ(adifNichtZugeordnetHinweis(QStringLiteral("SRX_STRING"), QStringLiteral("HANS 001 B01 X Y"),
                                         {QStringLiteral("X"), QStringLiteral("Y")}),
              QString::fromUtf8("SRX_STRING „HANS 001 B01 X Y“: X, Y keinem Feld zugeordnet"));
    const QString cw = QStringLiteral("CW"), ssb = QStringLiteral("SSB");
    EXPECT_EQ(adifRapportLaenge(QStringLiteral("599A01"), cw), 3);
    EXPECT_EQ(adifRapportLaenge(QStringLiteral("59 A01"), cw), 2);
    EXPECT_EQ(adifRapportLaenge(QStringLiteral("59/A01"), QString()), 2);
    EXPECT_EQ(adifRapportLaenge(QStringLiteral("599"), cw), 0);
    EXPECT_EQ(adifRapportLaenge(QStringLiteral("59"), ssb), 0);
    // A phone report has two characters, also where the exchange is glued
    // to it; one of three stays three in any mode.
    EXPECT_EQ(adifRapportLaenge(QStringLiteral("59W17"), ssb), 2);
    EXPECT_EQ(adifRapportLaenge(QStringLiteral("59NM"), ssb), 2);
    EXPECT_EQ(adifRapportLaenge(QStringLiteral("59A42/JN68"), QStringLiteral("FM")), 2);
    EXPECT_EQ(adifRapportLaenge(QStringLiteral("59W17"), cw), 3);
    EXPECT_EQ(adifRapportLaenge(QStringLiteral("59W17"), QString()), 3);
    EXPECT_EQ(adifRapportLaenge(QStringLiteral("599B01"), ssb), 3);
}

// The bands a log can score: its contest's list (its category narrows it);
// a contest without a list takes every band.
TEST(AdifImportRegeln, BandOfTheLog)
{
    TContestRec rec{};
    EXPECT_TRUE(adifBandImLog(rec, QLatin1Char('8'))) << "no band list: every band";
    EXPECT_FALSE(adifBandImLog(rec, QChar())) << "but never no band";
    EXPECT_FALSE(adifBandImLog(rec, QLatin1Char(' ')));
    rec.BandArray[1] = u'8';
    rec.BandArray[3] = u'4';
    EXPECT_TRUE(adifBandImLog(rec, QLatin1Char('8')));
    EXPECT_TRUE(adifBandImLog(rec, QLatin1Char('4')));
    EXPECT_FALSE(adifBandImLog(rec, QLatin1Char('2')));
}

} // namespace
} // namespace melvok
