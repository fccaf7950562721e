// Entity names in German, the search for entities by a word in English or
// German, and the search panel's turning of search words into DXCC keys
// and prefixes.
#include "refdata/prefix.h"

#include "refdata/dbprefix.h"

#include <QSet>
#include <algorithm>
#include <memory>

namespace melvok {

namespace {

// One translation pair. An English name may stand in several rows, and their order counts:
// PrefixDeutsch takes the first row that fits, so "Aves I." becomes "Aves (Insel)" and not "Bird
// Island", and the general words "I." and "Is." are tried only after the full names.
struct PnPaar {
    // Compared without regard to case when it is the whole name, but case-sensitively when
    // PrefixDeutsch looks for it inside a longer one.
    const char16_t* englisch;
    const char16_t* deutsch; // a text with '*' is a search alias, never shown
};

// Alphabetical by English entity name, then five general words.
const PnPaar kPnNamen[] = {
    {u"Afghanistan", u"Afghanistan"},
    {u"Afghanistan", u"Afganistan*"},
    {u"Afghanistan", u"afghaninischen*"},
    {u"Afghanistan", u"afghan*"},
    {u"Albania", u"Albanien"},
    {u"Albania", u"albanischen*"},
    {u"Algeria", u"Algerien"},
    {u"American Samoa", u"Amerikanisch-Samoa"},
    {u"Andaman & Nicobar Is.", u"Andamanen und Nikobaren"},
    {u"Antarctica", u"Antarktis (S\u00fcdpolargebiet)"},
    {u"Antarctic", u"Antarktis (S\u00fcdpolargebiet)"},
    {u"Annobon", u"Annob\u00f3n"},
    {u"Argent.", u"Argentinien"},
    {u"Argentinia", u"Argentinien"},
    {u"Argentina", u"Argentinien"},
    {u"Argentina", u"argentinischen*"},
    {u"Armenia", u"Armenien"},
    {u"Australia", u"Australien"},
    {u"Australia", u"australischen*"},
    {u"Austria", u"\u00d6sterreich"},
    {u"Austria", u"\u00f6sterreichischen*"},
    {u"Austria", u"austrian*"},
    {u"Aves I.", u"Aves (Insel)"},
    {u"Aves I.", u"Bird Island"},
    {u"Azerbaijan", u"Aserbaidschan"},
    {u"Azores", u"Azoren"},
    {u"Bahrain", u"Bahrain"},
    {u"Balearic Is.", u"Balearen"},
    {u"Balearic Is.", u"Mallorca*"},
    {u"Bangladesh", u"Bangladesch"},
    {u"Belarus", u"Wei\u00dfrussland"},
    {u"Belarus", u"Belarus*"},
    {u"Belarus", u"Weissrussland*"},
    {u"Belgium", u"Belgien"},
    {u"Belgium", u"belgischen*"},
    {u"Belize", u"Belize"},
    {u"Benin", u"Benin"},
    {u"Bhutan", u"Bhutan"},
    {u"Bolivia", u"Bolivien"},
    {u"Botswana", u"Botsuana"},
    {u"Bouvet", u"Bouvetinsel"},
    {u"Bosnia-Herzegovina", u"Bosnien-Herzegowina"},
    {u"Brasil", u"Brasilien"},
    {u"Brasil", u"brasilianischen*"},
    {u"British Virgin Is.", u"Britische Jungferninseln"},
    {u"Bulgaria", u"Bulgarien"},
    {u"Burkina Faso", u"Burkina Faso"},
    {u"Cayman Is.", u"Kaimaninseln"},
    {u"Cayman Is.", u"Caymaninseln*"},
    {u"Cayman Is.", u"Kaiman-Inseln*"},
    {u"Cambodia", u"Kambodscha"},
    {u"Cameroon", u"Kamerun"},
    {u"Canada", u"Kanada"},
    {u"Canada", u"kanadischen*"},
    {u"Canary Is.", u"Kanarische Inseln"},
    {u"Canary Is.", u"Kanaren*"},
    {u"Cape Verde", u"Kap Verde"},
    {u"Capital Terr.", u"Hauptstadtterritorium"},
    {u"Central Africa", u"Zentralafrika"},
    {u"Central Kiribati", u"Zentral-Kiribati"},
    {u"Chad", u"Tschad"},
    {u"Chagos Is.", u"Chagos-Inseln"},
    {u"Chatham Is.", u"Chatham-Inseln"},
    {u"China", u"China"},
    {u"China", u"chinesischen*"},
    {u"Chile", u"Chile"},
    {u"Christmas I.", u"Weihnachtsinsel"},
    {u"Cocos I.", u"Kokosinsel"},
    {u"Colombia", u"Kolumbien"},
    {u"Columbia", u"Kolumbien"},
    {u"Comoros", u"Komoren"},
    {u"Congo", u"Kongo"},
    {u"Conway Reef", u"Conway-Riff"},
    {u"Corsica", u"Korsika"},
    {u"Costa Rica", u"Costa Rica"},
    {u"Crete", u"Kreta"},
    {u"Croatia", u"Kroatien"},
    {u"Croatia", u"kroatischen*"},
    {u"Cuba", u"Kuba"},
    {u"Cyprus", u"Zypern"},
    {u"Czech Rep.", u"Tschechische Republik"},
    {u"Czech Rep.", u"Tschechien*"},
    {u"Czechoslovakia", u"Tschechoslowakei"},
    {u"Dem.Rep.of Congo (ex Zaire)", u"Dem. Rep. Kongo (ehem. Zaire)"},
    {u"Denmark", u"D\u00e4nemark"},
    {u"Denmark", u"d\u00e4nischen*"},
    {u"Dodecanese", u"Dodekanes"},
    {u"Dominican Rep.:", u"Dominikanische Rep.:"},
    {u"Dominican Republic", u"Dominikanische Republik*"},
    {u"East Kiribati", u"Ost-Kiribati"},
    {u"East Malaysia", u"Ostmalaysia"},
    {u"East Timor", u"Osttimor"},
    {u"Easter I.", u"Osterinsel"},
    {u"Ecuador", u"Ecuador"},
    {u"England", u"England"},
    {u"England", u"englischen*"},
    {u"Egypt", u"\u00c4gypten"},
    {u"Equatorial Guinea", u"\u00c4quatorialguinea"},
    {u"Estonia", u"Estland"},
    {u"Ethiopia", u"\u00c4thiopien"},
    {u"External Terr.", u"Au\u00dfengebiete"},
    {u"Falkland I.", u"Falklandinseln"},
    {u"Faroe Is.", u"F\u00e4r\u00f6er"},
    {u"Fiji", u"Fidschi"},
    {u"Finland", u"Finnland"},
    {u"Finland", u"finnischen*"},
    {u"France", u"Frankreich"},
    {u"France", u"franz\u00f6sischen*"},
    {u"France", u"french*"},
    {u"French Guiana", u"Franz\u00f6sisch-Guayana"},
    {u"French Polynesia", u"Franz\u00f6sisch-Polynesien"},
    {u"FRG", u"BRD"},
    {u"FRG", u"Bundesrepublik Deutschland*"},
    {u"FRG", u"Westdeutschland*"},
    {u"FRG", u"westdeutschen*"},
    {u"FRG", u"Westgermany*"},
    {u"FRG", u"westgerman*"},
    {u"FRG+GDR", u"BRD+DDR"},
    {u"Gabon", u"Gabun"},
    {u"GDR", u"DDR"},
    {u"GDR", u"Ostdeutschland*"},
    {u"GDR", u"ostdeutschen*"},
    {u"Georgia", u"Georgien"},
    {u"Germany", u"Deutschland"},
    {u"Germany", u"BRD*"},
    {u"Germany", u"Westdeutschland*"},
    {u"Germany", u"deutschen*"},
    {u"Germany", u"german*"},
    {u"Ghana", u"Ghana"},
    {u"Greece", u"Griechenland"},
    {u"Greece", u"griechischen*"},
    {u"Greenland", u"Gr\u00f6nland"},
    {u"Guyana", u"Guyana"},
    {u"Hondura", u"Honduras"},
    {u"Hong Kong", u"Hongkong"},
    {u"Hungary", u"Ungarn"},
    {u"Hungary", u"ungarischen*"},
    {u"Iceland", u"Island"},
    {u"India", u"Indien"},
    {u"India", u"indischen*"},
    {u"Indonesia", u"Indonesien"},
    {u"Israel", u"Israel"},
    {u"Iraq", u"Irak"},
    {u"Northern Ireland", u"Nordirland"},
    {u"Ireland", u"Irland"},
    {u"Ireland", u"irischen*"},
    {u"Iran", u"Iran"},
    {u"Italy", u"Italien"},
    {u"Italy", u"italienischen*"},
    {u"Ivory Coast", u"Elfenbeink\u00fcste"},
    {u"Jamaica", u"Jamaika"},
    {u"Japan", u"Japan"},
    {u"Japan", u"japanischen*"},
    {u"Jemen", u"Jemen"},
    {u"Jordan", u"Jordanien"},
    {u"Kazakhstan", u"Kasachstan"},
    {u"Kermadec Is.", u"Kermadecinseln"},
    {u"Kenya", u"Kenia"},
    {u"Kosovo", u"Kosovo"},
    {u"Kuwait", u"Kuwait"},
    {u"Kyrgyzstan", u"Kirgisistan"},
    {u"Laccadive Is.", u"Lakkadiven"},
    {u"Latvia", u"Lettland"},
    {u"Lebanon", u"Libanon"},
    {u"Lesotho", u"Lesotho"},
    {u"Liberia", u"Liberia"},
    {u"Libya", u"Libyen"},
    {u"Lithuania", u"Litauen"},
    {u"Luxembourg", u"Luxemburg"},
    {u"Macao", u"Macau"},
    {u"Macedonia", u"Mazedonien"},
    {u"North Macedonia", u"Nordmazedonien"},
    {u"Madagascar", u"Madagaskar"},
    {u"Maldives", u"Malediven"},
    {u"Malta", u"Malta"},
    {u"Mariana Is.", u"Marianen"},
    {u"Market Reef", u"M\u00e4rket"},
    {u"Marshall Is.", u"Marshallinseln"},
    {u"Mauritania", u"Mauretanien"},
    {u"Mexico", u"Mexiko"},
    {u"Micronesia", u"Mikronesien"},
    {u"Moldova", u"Moldawien"},
    {u"Moldova", u"Moldau*"},
    {u"Minami-Torishima", u"Minami-Torishima"},
    {u"Mongolia", u"Mongolei"},
    {u"Morocco", u"Marokko"},
    {u"Mozambique", u"Mosambik"},
    {u"Myanmar", u"Myanmar"},
    {u"Myanmar", u"Birma*"},
    {u"Nepal", u"Nepal"},
    {u"Netherlands", u"Niederlande"},
    {u"Netherlands", u"Holland*"},
    {u"Netherlands", u"niederl\u00e4ndischen*"},
    {u"New Caledonia", u"Neukaledonien"},
    {u"New Zealand", u"Neuseeland"},
    {u"Nigeria", u"Nigeria"},
    {u"Nicaragua", u"Nicaragua"},
    {u"Niue", u"Niue"},
    {u"Norfolk I.", u"Norfolkinsel"},
    {u"North Cook Is.", u"N\u00f6rdliche Cookinseln"},
    {u"North Korea", u"Nordkorea"},
    {u"Norway", u"Norwegen"},
    {u"Norway", u"norwegischen*"},
    {u"Pakistan", u"Pakistan"},
    {u"Palestine", u"Pal\u00e4stina"},
    {u"Panama", u"Panama"},
    {u"Papua New Guinea", u"Papua-Neuguinea"},
    {u"Peru", u"Peru"},
    {u"Peter I I.", u"Peter-I.-Insel"},
    {u"Philippines", u"Philippinen"},
    {u"Pitcairn I.", u"Pitcairninsel"},
    {u"Poland", u"Polen"},
    {u"Poland", u"polnischen*"},
    {u"Portugal", u"Portugal"},
    {u"Portugal", u"portugiesischen*"},
    {u"Pratas I.", u"Pratas-Insel"},
    {u"Prince Edward & Marion Is.", u"Prinz-Edward- und Marion-Inseln"},
    {u"Puerto Rico", u"Puerto Rico"},
    {u"Qatar", u"Katar"},
    {u"Romania", u"Rum\u00e4nien"},
    {u"Romania", u"rum\u00e4nischen*"},
    {u"Rodriguez", u"Rodrigues"},
    {u"Rotuma I.", u"Rotuma"},
    {u"Russia", u"Russland"},
    {u"Russia", u"russischen*"},
    {u"Rwanda", u"Ruanda"},
    {u"Samoa", u"Samoa"},
    {u"Sao Tome & Principe", u"S\u00e3o Tom\u00e9 und Pr\u00edncipe"},
    {u"Sardinia", u"Sardinien"},
    {u"Saudi Arabia", u"Saudi-Arabien"},
    {u"Scarborough Reef", u"Scarborough-Riff"},
    {u"Scotland", u"Schottland"},
    {u"Scotland", u"schottischen*"},
    {u"Senegal", u"Senegal"},
    {u"Serbian Republic", u"Serbische Republik"},
    {u"Serbia", u"Serbien*"},
    {u"Serbia", u"serbischen*"},
    {u"Seychelles", u"Seychellen"},
    {u"Singapore", u"Singapur"},
    {u"Slovak Rep.", u"Slowakische Republik"},
    {u"Slovak Rep.", u"Slowakei*"},
    {u"Slovenia", u"Slowenien"},
    {u"Somalia", u"Somalia"},
    {u"South Africa", u"S\u00fcdafrika"},
    {u"South Cook Is.", u"S\u00fcdliche Cookinseln"},
    {u"South Corea", u"S\u00fcdkorea"},
    {u"South Georgia I.", u"S\u00fcdgeorgien"},
    {u"South Orkney Is.", u"S\u00fcdliche Orkneyinseln"},
    {u"South Shetland Is.", u"S\u00fcdliche Shetlandinseln"},
    {u"South Sandwich Is.", u"S\u00fcdliche Sandwichinseln"},
    {u"Southern Sudan", u"S\u00fcdsudan"},
    {u"Spain", u"Spanien"},
    {u"Spain", u"spanischen*"},
    {u"Sri Lanka", u"Sri Lanka"},
    {u"St.Helena", u"St. Helena"},
    {u"St.Vincent", u"St. Vincent"},
    {u"Suriname", u"Suriname"},
    {u"Svalbard", u"Spitzbergen"},
    {u"Swaziland", u"Swasiland"},
    {u"Sweden", u"Schweden"},
    {u"Sweden", u"schwedischen*"},
    {u"Switzerland", u"Schweiz"},
    {u"Switzerland", u"schweizer*"},
    {u"Syria", u"Syrien"},
    {u"Taiwan", u"Taiwan"},
    {u"Tajikistan", u"Tadschikistan"},
    {u"Tanzania", u"Tansania"},
    {u"Tchetchnia", u"Tschetschenien"},
    {u"Thailand", u"Thailand"},
    {u"Tibet", u"Tibet"},
    {u"Tunisia", u"Tunesien"},
    {u"Turkey", u"T\u00fcrkei"},
    {u"Turkey", u"t\u00fcrkischen*"},
    {u"Turkmenistan", u"Turkmenistan"},
    {u"Turks & Caicos Is.", u"Turks- und Caicosinseln"},
    {u"Ukraine", u"Ukraine"},
    {u"Ukraine", u"ukrainischen*"},
    {u"United Arab. Emirates", u"Vereinigte Arabische Emirate"},
    {u"United Nations", u"Vereinte Nationen"},
    {u"USA", u"USA"},
    {u"USA", u"Vereinigte Staaten*"},
    {u"USA", u"amerikanischen*"},
    {u"Uzbekistan", u"Usbekistan"},
    {u"Vatican", u"Vatikan"},
    {u"Vietnam", u"Vietnam"},
    {u"Virgin Is.", u"Amerikanische Jungferninseln"},
    {u"Wales", u"Wales"},
    {u"Walvis Bay", u"Walfischbucht"},
    {u"Western Sahara", u"Westsahara"},
    {u"Yemen", u"Jemen"},
    {u"Yugoslavia", u"Jugoslawien"},
    {u"Zambia", u"Sambia"},
    {u"Zanzibar", u"Sansibar"},
    {u"Zimbabwe", u"Simbabwe"},
    {u"Foreigners", u"Ausl\u00e4nder"},
    {u"Spec.Station", u"Spezialstation"},
    {u"I.", u"Insel"},
    {u"Is.", u"Inseln"},
    {u"City", u"Stadt"},
};

QString pnText(const char16_t* s) { return QString::fromUtf16(s); }

// Tells whether a word ends at pos. Positions outside the text count as a boundary, so the caller
// may pass -1 or the position just behind the last character. Characters not listed here, such as
// "/" or "&", do not separate words.
bool pnGrenze(const QString& s, int pos)
{
    if (pos < 0 || pos >= s.size())
        return true;
    const QChar c = s.at(pos);
    return c == QLatin1Char(' ') || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('-')
           || c == QLatin1Char('.') || c == QLatin1Char(':');
}

// Works on its own copy of the list. The sorting is needed for more than the order: std::unique
// drops only neighbouring duplicates.
QStringList pnSortiertEindeutig(QStringList l)
{
    std::sort(l.begin(), l.end());
    l.erase(std::unique(l.begin(), l.end()), l.end());
    return l;
}

} // namespace

// Tries the whole name first and, only if no row equals it, replaces the known parts one after
// another. Both passes skip the texts with '*', so a search alias cannot reach the display.
// "Malpelo I." equals no row and becomes "Malpelo Insel" through the general word "I.".
QString ToPrefix::PrefixDeutsch(const QString& PrefName) const
{
    const QString gross = PrefName.toUpper();
    for (const auto& p : kPnNamen) {
        const QString de = pnText(p.deutsch);
        if (!de.contains(QLatin1Char('*')) && pnText(p.englisch).toUpper() == gross)
            return de;
    }
    QString w = PrefName;
    // Each row works on the text as the rows before it left it, so a longer name must stand above
    // a shorter one it contains: "Northern Ireland" turns into "Nordirland" before the row
    // "Ireland" could make "Northern Irland" of it.
    for (const auto& p : kPnNamen) {
        const QString de = pnText(p.deutsch);
        if (de.contains(QLatin1Char('*')))
            continue;
        const QString en = pnText(p.englisch);
        const int k = w.indexOf(en);
        if (k < 0)
            continue;
        // Only the first occurrence is looked at, and it must be bounded on both sides: "India" at
        // the start of "Indiana" is followed by "n" and stays as it is.
        if (pnGrenze(w, k - 1) && pnGrenze(w, k + int(en.size())))
            w.replace(k, en.size(), de);
    }
    return w;
}

// The word must arrive in upper case, because it is compared with upper-case texts; strTest and
// FindeAlleDXCCAusSuchwort convert it first. It is looked for in the whole line, so it can also
// hit the DXCC key or the prefix, not just the names.
QString ToPrefix::FindeSuchwortInCountrynamen(const QString& suchwort, bool nurhauptdxcc)
{
    // Flag and list belong together: the rows are appended, so resetting the flag requires
    // emptying the list as well, as CountryListeVerwerfen does.
    if (!TSDXCCCountryGebaut) {
        TdbPrefix tab(ePrefix);
        for (bool ok = tab.SearchCountry(QStringLiteral("0")); ok; ok = tab.Naechste(false, true)) {
            // The field order is a contract with the split below, which reads key, prefix and Sel
            // as fields 0, 1 and 2. A null Sel becomes an empty field; otherwise a zero character
            // would stand in the text and in the results.
            TSDXCCCountry << tab.DXCC() + QLatin1Char(';') + tab.Prefix() + QLatin1Char(';') + (tab.Sel().isNull() ? QString() : QString(tab.Sel()))
                                 + QLatin1Char(';') + tab.Country().toUpper() + QLatin1Char(';')
                                 + PrefixDeutsch(tab.Country()).toUpper();
        }
        // An empty table (no prefix data yet) is asked again next time.
        TSDXCCCountryGebaut = !TSDXCCCountry.isEmpty();
    }
    // Each line contains the empty word, so without this test the search would return the whole
    // list.
    if (suchwort.isEmpty())
        return QString();
    QStringList woerter{suchwort};
    // Here the aliases with '*' count too. HOLLAND is found in "Holland*" and adds NETHERLANDS;
    // INSEL also hits the general words and adds "I." and "IS.", which widens the search to lines
    // with these abbreviations. The word itself stays in the list, so a name outside the table can
    // still be found.
    for (const auto& p : kPnNamen)
        if (pnText(p.deutsch).toUpper().contains(suchwort))
            woerter << pnText(p.englisch).toUpper();
    // Several rows can yield the same English name: DEUTSCH is found in three rows of Germany.
    // With the duplicates gone, each word costs one walk through the list.
    woerter = pnSortiertEindeutig(woerter);
    QStringList treffer;
    for (const QString& wort : woerter) {
        for (const QString& zeile : TSDXCCCountry) {
            if (!zeile.contains(wort))
                continue;
            const QStringList f = zeile.split(QLatin1Char(';'));
            const QString dxcc = f.value(0);
            if (dxcc == QLatin1String("-"))
                continue;
            const QString sel = f.value(2);
            if (nurhauptdxcc) {
                // With the prefix left out, rows of one key with the same Sel give the same text,
                // and the removal of duplicates below folds them into one item.
                if (sel == QLatin1String("H") || sel == QLatin1String("D"))
                    treffer << dxcc + QStringLiteral(";;") + sel;
            } else {
                treffer << dxcc + QLatin1Char(';') + f.value(1) + QLatin1Char(';') + sel;
            }
        }
    }
    // A line can fit more than one word and so be collected twice. The blank is the separator at
    // which FindeAlleDXCCAusSuchwort splits; without a hit the text is empty, which strTest takes
    // as invalid.
    return pnSortiertEindeutig(treffer).join(QLatin1Char(' '));
}

// Turns each word into items of the form DXCC;prefix;sel, gathers the keys from them and then
// reads the prefixes from the table. The results of all words accumulate in the two lists and
// reach the caller only at the end.
void ToPrefix::FindeAlleDXCCAusSuchwort(const QString& suchworte, QString& dxccs, QString& prefixe)
{
    QStringList dxccListe, prefixListe;
    struct Ergebnis {
        QStringList& d;
        QStringList& p;
        QString& dxccs;
        QString& prefixe;
        // Delivers the results however the function ends, also by an exception: the caller then
        // gets what was collected up to that point. ergebnis is declared after the two lists and
        // therefore destroyed before them, so its references still hold here. Each text gets its
        // own ",", the last one too, and an empty list gives an empty text.
        ~Ergebnis()
        {
            dxccs.clear();
            prefixe.clear();
            for (const QString& s : pnSortiertEindeutig(d))
                dxccs += s + QLatin1Char(',');
            for (const QString& s : pnSortiertEindeutig(p))
                prefixe += s + QLatin1Char(',');
        }
    } ergebnis{dxccListe, prefixListe, dxccs, prefixe};

    TdbPrefix tab(ePrefix);
    const QStringList woerter = suchworte.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& w : woerter) {
        const QString W = w.toUpper();
        QString H;
        // Three sources in this order: a word with ";" is taken unchanged as a finished item, a
        // DXCC key gives the row found, and a word of more than two characters is searched for in
        // the country lines. Shorter words that are no key leave H empty and are skipped.
        if (w.contains(QLatin1Char(';')))
            H = w;
        else if (tab.FindeDXCC(W, true) == 0)
            H = tab.DXCC() + QLatin1Char(';') + tab.Prefix() + QLatin1Char(';') + (tab.Sel().isNull() ? QString() : QString(tab.Sel())) + QLatin1Char(';');
        else if (w.size() > 2)
            H = FindeSuchwortInCountrynamen(W, false);
        if (H.isEmpty())
            continue;
        for (const QString& item : H.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            dxccListe << item.section(QLatin1Char(';'), 0, 0);
        // W stands in front as an item of its own, so a word that is a DXCC key brings all rows of
        // its entity, whatever prefix the row found for it has.
        for (const QString& item : (W + QLatin1Char(' ') + H).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString f0 = item.section(QLatin1Char(';'), 0, 0);
            const QString f1 = item.section(QLatin1Char(';'), 1, 1);
            // An item whose prefix differs from its key stands for that one row; equal fields
            // stand for the entire entity. The test for ";" is needed because a bare word has an
            // empty second field and would otherwise count as different.
            if (item.contains(QLatin1Char(';')) && f0 != f1) {
                if (tab.FindeDXCCPrefix(f0, f1))
                    prefixListe << tab.Prefix();
                continue;
            }
            // Every row of that entity.
            for (bool ok = tab.Erste(2, eDBLimitCache, TSqlBedingung(QStringLiteral("(DXCC = ?)"), {f0})); ok;
                 ok = tab.Naechste(false, true))
                prefixListe << tab.Prefix();
        }
        // Rows without a DXCC key of their own are added when the prefix they name in wiePref has
        // been collected. This runs after each word that gave items, over the prefixes of all
        // words so far.
        if (!prefixListe.isEmpty()) {
            // A snapshot taken before the loop appends to the list, so a row that refers to a
            // prefix added in this same pass is not picked up by it.
            const QSet<QString> bekannt(prefixListe.begin(), prefixListe.end());
            // ifnull makes a NULL key count like an empty one; a plain comparison with '' would
            // yield NULL for such rows and leave them out.
            for (bool ok = tab.Erste(1, eDBLimitCache, TSqlBedingung(QStringLiteral("ifnull (DXCC,'') = ''"))); ok;
                 ok = tab.Naechste(false, true))
                if (bekannt.contains(tab.wiePref()))
                    prefixListe << tab.Prefix();
        }
    }
}

} // namespace melvok
