// The points dispatch, the table of the points rules by code and the tests
// the rules share.
#include "contest/definitions/contestpunkte.h"
#include "core/text/zeichen.h"

#include "contest/definitions/contestblocks.h"
#include "contest/tables/dbcontest.h"
#include "core/services/programmfkt.h"

#include <algorithm>
#include <array>
#include <memory>

namespace melvok {

namespace {

// One row per contest ('0', the generic VHF/UHF type, has no rule). The rule
// columns are the one place that tells which rules are written; a row whose
// pointers are all nullptr scores 0 until its family adds the rule. Code 16
// has a rule of its own (every QSO 1) like every other contest.
constexpr std::array<TPunkteRegelZeile, 81> kPunkteRegelTabelle{{
    {u'\x02', enumPunkteForm::Einfach, PunkteWWDX, nullptr, nullptr, nullptr},
    {u'\x03', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'\x04', enumPunkteForm::MitRegelwerk, nullptr, PunkteEUDX, nullptr, nullptr},
    {u'\x05', enumPunkteForm::MitPrefix, nullptr, nullptr, nullptr, PunkteWPX},
    {u'\x06', enumPunkteForm::MitRegelwerk, nullptr, PunkteYLAktivitaet, nullptr, nullptr},
    {u'\x07', enumPunkteForm::MitRegelwerk, nullptr, PunkteIARUHF, nullptr, nullptr},
    {u'\x08', enumPunkteForm::MitPrefix, nullptr, nullptr, nullptr, PunkteFunkTag},
    {u'\x0a', enumPunkteForm::MitRegelwerk, nullptr, PunkteSchlackertasten, nullptr, nullptr},
    {u'\x0b', enumPunkteForm::MitRegelwerk, nullptr, PunkteYOTA, nullptr, nullptr},
    {u'\x0c', enumPunkteForm::Einfach, PunkteUKWEntfernung, nullptr, nullptr, nullptr},
    {u'\x0e', enumPunkteForm::Einfach, PunkteUKWEntfernung, nullptr, nullptr, nullptr},
    {u'\x0f', enumPunkteForm::MitRegelwerk, nullptr, PunkteARRL10, nullptr, nullptr},
    {u'\x10', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'\x11', enumPunkteForm::MitRegelwerk, nullptr, PunkteIARU5070, nullptr, nullptr},
    {u'\x12', enumPunkteForm::Einfach, PunkteUKWEntfernung, nullptr, nullptr, nullptr},
    {u'\x13', enumPunkteForm::MitRegelwerk, nullptr, PunkteKulturerbe, nullptr, nullptr},
    {u'\x14', enumPunkteForm::MitRegelwerk, nullptr, PunkteMountainDay, nullptr, nullptr},
    {u'\x15', enumPunkteForm::MitRegelwerk, nullptr, PunkteIOTA, nullptr, nullptr},
    {u'\x16', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'\x17', enumPunkteForm::Einfach, PunkteEinsteiger10m, nullptr, nullptr, nullptr},
    {u'!', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'.', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'1', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'2', enumPunkteForm::Einfach, PunkteWNQAC, nullptr, nullptr, nullptr},
    {u'3', enumPunkteForm::Einfach, PunkteWNC, nullptr, nullptr, nullptr},
    {u'4', enumPunkteForm::Einfach, PunkteRTCParty, nullptr, nullptr, nullptr},
    {u'5', enumPunkteForm::Einfach, PunkteFunkertag, nullptr, nullptr, nullptr},
    {u'6', enumPunkteForm::Einfach, PunkteHSC, nullptr, nullptr, nullptr},
    {u'7', enumPunkteForm::Einfach, PunkteDIG, nullptr, nullptr, nullptr},
    {u'8', enumPunkteForm::Einfach, PunkteUKWEntfernung, nullptr, nullptr, nullptr},
    {u'9', enumPunkteForm::Einfach, PunkteIARUFieldday, nullptr, nullptr, nullptr},
    {u'A', enumPunkteForm::Einfach, PunkteDTC, nullptr, nullptr, nullptr},
    {u'B', enumPunkteForm::Einfach, PunkteBWA, nullptr, nullptr, nullptr},
    {u'C', enumPunkteForm::Einfach, PunkteBrandenburgBerlin, nullptr, nullptr, nullptr},
    {u'D', enumPunkteForm::Einfach, PunkteDTCContest, nullptr, nullptr, nullptr},
    {u'E', enumPunkteForm::Einfach, PunkteEuropatag, nullptr, nullptr, nullptr},
    {u'F', enumPunkteForm::Einfach, PunkteFranken, nullptr, nullptr, nullptr},
    {u'G', enumPunkteForm::Einfach, PunkteHessen, nullptr, nullptr, nullptr},
    {u'H', enumPunkteForm::MitRegelwerk, nullptr, PunkteHolyland, nullptr, nullptr},
    {u'I', enumPunkteForm::Einfach, PunkteNordsee, nullptr, nullptr, nullptr},
    {u'J', enumPunkteForm::Einfach, PunkteHamburg, nullptr, nullptr, nullptr},
    {u'K', enumPunkteForm::MitTemp, nullptr, nullptr, PunkteKoelnAachen, nullptr},
    {u'L', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'N', enumPunkteForm::Einfach, PunkteNordicActivity, nullptr, nullptr, nullptr},
    {u'O', enumPunkteForm::Einfach, PunkteAktivitaetswochenendeSH, nullptr, nullptr, nullptr},
    {u'P', enumPunkteForm::Einfach, PunkteFebruarParty, nullptr, nullptr, nullptr},
    {u'Q', enumPunkteForm::Einfach, PunkteSchwaben, nullptr, nullptr, nullptr},
    {u'R', enumPunkteForm::Einfach, PunkteRLPAbende, nullptr, nullptr, nullptr},
    {u'S', enumPunkteForm::Einfach, PunkteEinsOhneDoppelte, nullptr, nullptr, nullptr},
    {u'T', enumPunkteForm::Einfach, PunkteEinsOhneDoppelte, nullptr, nullptr, nullptr},
    {u'U', enumPunkteForm::MitTemp, nullptr, nullptr, PunkteBayernOst, nullptr},
    {u'V', enumPunkteForm::Einfach, PunkteMVP, nullptr, nullptr, nullptr},
    {u'W', enumPunkteForm::Einfach, PunkteWAG, nullptr, nullptr, nullptr},
    {u'X', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'Y', enumPunkteForm::Einfach, PunkteVFDB, nullptr, nullptr, nullptr},
    {u'Z', enumPunkteForm::Einfach, PunkteIPARC, nullptr, nullptr, nullptr},
    {u'a', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'b', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'c', enumPunkteForm::Einfach, PunkteWestfalenNord, nullptr, nullptr, nullptr},
    {u'd', enumPunkteForm::Einfach, PunkteSaar, nullptr, nullptr, nullptr},
    {u'e', enumPunkteForm::Einfach, PunkteNord, nullptr, nullptr, nullptr},
    {u'f', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'g', enumPunkteForm::Einfach, PunkteUKWNordsee, nullptr, nullptr, nullptr},
    {u'h', enumPunkteForm::Einfach, PunkteRLPWoche, nullptr, nullptr, nullptr},
    {u'i', enumPunkteForm::Einfach, PunkteNaval, nullptr, nullptr, nullptr},
    {u'j', enumPunkteForm::Einfach, PunkteUKWEntfernung, nullptr, nullptr, nullptr},
    {u'k', enumPunkteForm::Einfach, PunkteQCWA, nullptr, nullptr, nullptr},
    {u'l', enumPunkteForm::Einfach, PunkteNordsee, nullptr, nullptr, nullptr},
    {u'm', enumPunkteForm::Einfach, PunkteUKWEntfernung, nullptr, nullptr, nullptr},
    {u'n', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'o', enumPunkteForm::Einfach, PunkteVFDBAktivitaet, nullptr, nullptr, nullptr},
    {u'p', enumPunkteForm::Einfach, PunkteDSW, nullptr, nullptr, nullptr},
    {u'q', enumPunkteForm::MitRegelwerk, nullptr, PunkteHandtastenparty, nullptr, nullptr},
    {u'r', enumPunkteForm::Einfach, PunkteYLParty, nullptr, nullptr, nullptr},
    {u's', enumPunkteForm::MitRegelwerk, nullptr, PunkteQRPParty, nullptr, nullptr},
    {u't', enumPunkteForm::Einfach, PunkteEinsProQSO, nullptr, nullptr, nullptr},
    {u'u', enumPunkteForm::Einfach, PunkteAusbildungscontest, nullptr, nullptr, nullptr},
    {u'v', enumPunkteForm::Einfach, PunkteMRR, nullptr, nullptr, nullptr},
    {u'w', enumPunkteForm::Einfach, PunkteAGCWQRP, nullptr, nullptr, nullptr},
    {u'y', enumPunkteForm::Einfach, PunkteWestfalenSued, nullptr, nullptr, nullptr},
    {u'z', enumPunkteForm::Einfach, PunkteHelvetia, nullptr, nullptr, nullptr},
}};

// One value for the whole process, held in a function-local static, so it is built on first use
// and does not depend on the start-up order of other source files. Handing out a reference lets
// setPunkteSonderCall write the same string that PunkteSonderCall and PunkteDLCall read.
QString& punkteSonderCallText()
{
    static QString call = QStringLiteral("DM100DARC");
    return call;
}


} // namespace

// The view points into the constant table, which lives as long as the program, so callers may keep
// the span.
std::span<const TPunkteRegelZeile> punkteRegeln()
{
    return {kPunkteRegelTabelle.data(), kPunkteRegelTabelle.size()};
}

// Binary search, so the rows of kPunkteRegelTabelle must stay in ascending order of their code
// values: control codes, then '!' and '.', digits, capitals, small letters. A row added out of
// order could make its own code or others impossible to find.
const TPunkteRegelZeile* punkteRegelZeile(char16_t code)
{
    const auto it = std::lower_bound(kPunkteRegelTabelle.begin(), kPunkteRegelTabelle.end(), code,
                                     [](const TPunkteRegelZeile& z, char16_t c) { return z.code < c; });
    // lower_bound gives the first row not below the code, which need not be the code itself: for
    // 'M' it stops at 'N', and the comparison turns that into nullptr. The end test has to come
    // first, because a code above 'z' leaves nothing to dereference.
    return (it != kPunkteRegelTabelle.end() && it->code == code) ? &*it : nullptr;
}

// Scores the current QSO of dbContestQSO. The tests that hold for every contest come first, then
// the contest type is found, its row is looked up, and the row's form decides which function
// pointer is called and which extra arguments it gets.
int TContestPunkteFkt::BerechnePunkte(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                                      TdbPrefix* dPrefix, TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial,
                                      TdbPrefix* dbPrefixCty)
{
    // Repeats score 0 here, before a rule runs, so a rule reached through this dispatch need not
    // test for them itself.
    if (dbContestQSO.clistdoppelt())
        return 0;
    // A call of fewer than three characters scores 0, which also covers a record whose call is
    // still empty.
    if (dbContestQSO.clCALL().size() < 3)
        return 0;

    char16_t typ = 0;
    // A type callback, when set, takes precedence over the type stored in the header, and the
    // header is then not read at all.
    if (GetTyp) {
        typ = GetTyp();
    } else {
        TContestKopf kopf{};
        dbContestKopf.getRecKopf(kopf);
        // Going through unsigned char keeps a code above 127 in the range 128 to 255. Widened
        // directly from a signed char, it would become a value such as 0xFFE4 and match no row.
        typ = char16_t(static_cast<unsigned char>(kopf.typ));
    }

    // A code without a row, such as '0', ends with 0 points.
    const TPunkteRegelZeile* zeile = punkteRegelZeile(typ);
    if (!zeile)
        return 0;
    switch (zeile->form) {
    case enumPunkteForm::Einfach:
        return zeile->einfach ? zeile->einfach(contestrec, dbContestKopf, dbContestQSO) : 0;
    case enumPunkteForm::MitRegelwerk:
        // Tested before the engine is: a row without a rule gives 0 and is not counted in
        // OhneRegelwerk, since an engine would not change its result.
        if (!zeile->mitRegelwerk)
            return 0;
        if (!regelwerk) {
            // Without the log window's engine the rule cannot test the QSO.
            // A 0 here would be stored by a recount as if it were the score:
            // the QSO keeps the points it has.
            ++OhneRegelwerk;
            // The trace names the call and the points it keeps, so a recount that ran without the
            // engine can be recognised afterwards.
            if (oProgrammFkt)
                oProgrammFkt->SQLMonitor(QStringLiteral("TContestPunkteFkt.BerechnePunkte: kein Regelwerk, ")
                                             + dbContestQSO.clCALL() + QStringLiteral(" behaelt ")
                                             + QString::number(dbContestQSO.clPkt()),
                                         0);
            // Returns the points already stored in the record, so a caller that writes the result
            // back leaves the QSO unchanged.
            return dbContestQSO.clPkt();
        }
        return zeile->mitRegelwerk(contestrec, *regelwerk, dbContestKopf, dbContestQSO);
    case enumPunkteForm::MitTemp:
        // The rule gets this object's dbContestTempIntern as its additional table; the caller of
        // BerechnePunkte does not supply it.
        return zeile->mitTemp ? zeile->mitTemp(contestrec, dbContestKopf, dbContestQSO, dbContestTempIntern) : 0;
    case enumPunkteForm::MitPrefix:
        // Only the first prefix table has a fallback: when the caller passes none, the object's
        // prefixTabelle is used. The other three are handed on as they came, so a rule can receive
        // nullptr for them.
        return zeile->mitPrefix ? zeile->mitPrefix(contestrec, dbContestKopf, dbContestQSO,
                                                   dPrefix ? dPrefix : prefixTabelle, dbPrefixEig, dbPrefixSpezial,
                                                   dbPrefixCty)
                                : 0;
    }
    // Reached only when form holds a value that none of the cases names. The switch has no default
    // branch, so a compiler can warn when a new form is added without its case.
    return 0;
}

// Wraps BerechnePunkte for code that takes a plain callable. The lambda captures this, not a copy:
// the object must outlive the returned function, and a later change to GetTyp, regelwerk or
// prefixTabelle takes effect at the next call.
TBerechnePunkteFunc TContestPunkteFkt::alsFunktion()
{
    return [this](const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO, TdbPrefix* dPrefix,
                  TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial, TdbPrefix* dbPrefixCty) {
        return BerechnePunkte(contestrec, dbContestKopf, dbContestQSO, dPrefix, dbPrefixEig, dbPrefixSpezial,
                              dbPrefixCty);
    };
}

// --- Shared tests ------------------------------------------------------------------

QString PunkteSonderCall() { return punkteSonderCallText(); }
// The text is compared exactly in PunkteDLCall, so it has to be given in the spelling the log
// uses. An empty text switches that comparison off.
void setPunkteSonderCall(const QString& call) { punkteSonderCallText() = call; }

// Decides from the spelling of the call alone, without a prefix table. It expects capitals and no
// surrounding blanks: "DL0AB" is accepted for its 0 in third place, "DL1A" for its length of four,
// while "DL1ABC" meets none of the tests and gives false.
bool PunkteDLCall(const QString& call)
{
    // The special call needs its own test because the patterns below would refuse it: "DM100DARC"
    // has M as second letter, 1 in third place and nine characters. The test for an empty text
    // keeps an empty call from matching an unset special call.
    if (!punkteSonderCallText().isEmpty() && call == punkteSonderCallText())
        return true;
    const int n = int(call.size());
    // The length test comes first because the lines below read the characters at index 1 and 2.
    if (n < 3 || call[0] != QLatin1Char('D'))
        return false;
    const QChar zweites = call[1];
    if (QStringLiteral("ACFKLNO").contains(zweites) && call[2] == QLatin1Char('0'))
        return true;
    // With Q or R as second letter neither the third character nor the length matters, so "DR1ABC"
    // counts as well.
    if (zweites == QLatin1Char('Q') || zweites == QLatin1Char('R'))
        return true;
    // Four characters with a second letter from A to R: "DK5A" passes, "DS1A" does not.
    return n == 4 && zweites >= QLatin1Char('A') && zweites <= QLatin1Char('R');
}

// True when the DOK of the current QSO was already worked in a QSO with a lower number, so that
// just the first one can earn the points for a new DOK. With the same DOK in QSOs 5 and 12, the
// answer is false for 5 and true for 12.
bool DOKSchonMitAndererNummer(TdbContest& dbContestQSO, TdbContest* dbContestTemp)
{
    (void)dbContestTemp;
    const QString dok = dbContestQSO.clDOK();
    // A second object on the same log, so the caller's position stays.
    const auto zweite = std::make_unique<TdbContest>(dbContestQSO.GetTyp(), dbContestQSO.GetLogNummer(),
                                                     dbContestQSO.TreiberTyp);
    // "The first QSO with this DOK" is the one with the lowest QSO number.
    // SQLite orders equal keys by row id, and a QSO's number is its row id:
    // the first row the search finds is that QSO. One row read, however
    // often the DOK was worked (a walk over all of them made every QSO of a
    // much-worked DOK cost more the longer the log grew).
    if (zweite->TreiberTyp == eTreiberSQLite) {
        // Limited to one row, since the first hit already decides the answer.
        const bool gefunden = zweite->SearchDOK(dok, eDBLimit1, eDBSearchCheckedGleich);
        // The DOK found is compared once more with the one looked for, and if the first QSO with
        // it is the current one, the answer is false.
        return gefunden && zweite->clDOK() == dok && zweite->clNummer() != dbContestQSO.clNummer();
    }
    // The legacy drivers' keys leave equal DOKs in the order the rows were
    // written, which a renumbering or an import changes, and the score with
    // it: all of them are read.
    bool gefunden = zweite->SearchDOK(dok, eDBLimitAll, eDBSearchCheckedGleich);
    // Tells whether a number has been taken yet; without it the starting value 0 of erste would
    // pass for the lowest number.
    bool da = false;
    std::int32_t erste = 0;
    // The walk ends at the first row with another DOK, so it relies on the search order keeping
    // equal DOKs next to each other. Rows numbered 12, 5, 9 leave erste at 5, whatever order they
    // come in.
    while (gefunden && zweite->clDOK() == dok) {
        const std::int32_t nr = zweite->clNummer();
        if (!da || nr < erste)
            erste = nr;
        da = true;
        gefunden = zweite->Naechste(false, true);
    }
    // When the search finds no row, da stays false and the DOK does not count as worked before.
    return da && erste != dbContestQSO.clNummer();
}

// Looks the DOK up in the definition's list by exact comparison, upper and lower case being
// different. It takes the text itself, so it can be used without a QSO table.
bool DOKInPunkteListeText(const TContestRec& contestrec, const QString& dok)
{
    // Entries count from 1, so the last one has the index size(). Empty entries are skipped, which
    // also means that an empty DOK is not found through an unused place in the list.
    for (int i = 1; i <= contestrec.DOKPunkteArray.size(); ++i) {
        const TContestText eintrag = contestrec.DOKPunkteArray[i];
        if (!eintrag.isEmpty() && eintrag.str() == dok)
            return true;
    }
    return false;
}

// Accepts a DOK by its district letter. With 'C' in the array, "C12" matches, but "C1", "CX2" and
// "c12" do not.
bool DOKInPunkteDistriktText(const TContestRec& contestrec, const QString& dok)
{
    // The shape is tested first: exactly three characters with digits in second and third place.
    // This keeps special DOKs that merely begin with a listed letter from matching, and makes the
    // index accesses valid.
    if (dok.size() != 3 || !zeichen::istZiffer(dok[1]) || !zeichen::istZiffer(dok[2]))
        return false;
    for (int i = 1; i <= contestrec.DistriktPunkteArray.size(); ++i) {
        const char16_t d = contestrec.DistriktPunkteArray[i];
        // A 0 marks an unused place in the array and must not take part in the comparison.
        if (d != 0 && dok[0] == QChar(d))
            return true;
    }
    return false;
}

bool DOKInPunkteListe(const TContestRec& contestrec, TdbContest& dbContestQSO)
{
    return DOKInPunkteListeText(contestrec, dbContestQSO.clDOK());
}

bool DOKInPunkteDistrikt(const TContestRec& contestrec, TdbContest& dbContestQSO)
{
    return DOKInPunkteDistriktText(contestrec, dbContestQSO.clDOK());
}

// Reads the category from the header table's current record, so the table must already stand on
// the log being scored.
int KopfTeilnahmeart(TdbContest& dbContestKopf)
{
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    return kopf.Teilnahmeart;
}

// Gives 1 even for a repeat when called directly; the 0 for repeats comes from BerechnePunkte,
// which returns before it reaches the rule.
int PunkteEinsProQSO(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    (void)dbContestQSO;
    return 1;
}

// Tests for the repeat itself, so the result is the same whether it is called directly or through
// BerechnePunkte.
int PunkteEinsOhneDoppelte(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    return dbContestQSO.clistdoppelt() ? 0 : 1;
}

// Compares the current QSO's DOK with the one in the header's current record. Only the header's
// text is trimmed: " c12 " there matches "C12" in the QSO.
bool IstEigenerDOK(TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    // A DOK is the same in either case: an own DOK stored in small letters
    // still finds the repeats of the own DOK.
    const QString eigenerDOK = kopf.DOK.str().trimmed();
    // A header without a DOK gives false; otherwise a QSO with an empty DOK would count as a
    // contact with the own one.
    return !eigenerDOK.isEmpty() && dbContestQSO.clDOK().compare(eigenerDOK, Qt::CaseInsensitive) == 0;
}

} // namespace melvok
