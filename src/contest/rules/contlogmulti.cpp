// The multiplier tests of the rules engine on the caller's table objects,
// and the multiplier counter over the open log.
#include "contest/rules/contlogalle.h"

#include "contest/tables/dbcontest.h"
#include "core/hooks.h"
#include "core/text/hpstrings.h"

#include <cstring>
#include <optional>

namespace melvok {

namespace {

// The kind's look-up within one band (bc given) or over the whole log.
bool contlogMultiSuche(TdbContest& db, int multi, char bc, bool mitBand, const QString& wert,
                       enumDBLimitTyp lim, enumDBSearch g)
{
    switch (multi) {
    case 1:
    case 22:
        return mitBand ? db.SearchBCPrefix(bc, wert, lim, g, multi == 22) : db.SearchPrefix(wert, lim, g, multi == 22);
    case 2: return mitBand ? db.SearchBCDXCC(bc, wert, lim, g) : db.SearchDXCC(wert, lim, g);
    case 4: return mitBand ? db.SearchBCDOK(bc, wert, lim, g) : db.SearchDOK(wert, lim, g);
    case 5:
    case 6: return mitBand ? db.SearchBCLoc(bc, wert, lim, g) : db.SearchLoc(wert, lim, g);
    case 10: return mitBand ? db.SearchBCCall(bc, wert, lim, g) : db.SearchCall(wert, lim, g);
    case 12:
    case 15: return mitBand ? db.SearchBCWAZ_USStaat(bc, wert, lim, g) : db.SearchWAZ_USStaat(wert, lim, g);
    case 16:
    case 19: return mitBand ? db.SearchBCCall2(bc, wert, lim, g) : db.SearchCall2(wert, lim, g);
    case 18: return mitBand ? db.SearchBCDistrikt(bc, wert, lim, g) : db.SearchDistrikt(wert, lim, g);
    default: return false;
    }
}

} // namespace

int TContLogAlle::MultiSuchSchluessel(std::uint8_t multi, bool mitBand)
{
    // The key of the search contlogMultiSuche runs for the kind.
    switch (multi) {
    case 1:
    case 22: return mitBand ? TdbContest::kSchluesselBandPrefix : TdbContest::kSchluesselPrefix;
    case 2: return mitBand ? TdbContest::kSchluesselBandDXCC : TdbContest::kSchluesselDXCC;
    case 4: return mitBand ? TdbContest::kSchluesselBandDOK : TdbContest::kSchluesselDOK;
    case 5:
    case 6: return mitBand ? TdbContest::kSchluesselBandLoc : TdbContest::kSchluesselLoc;
    case 10: return mitBand ? TdbContest::kSchluesselBandCall : TdbContest::kSchluesselCall;
    case 12:
    case 15: return mitBand ? TdbContest::kSchluesselBandWAZ_USStaat : TdbContest::kSchluesselWAZ_USStaat;
    case 16:
    case 19: return mitBand ? TdbContest::kSchluesselBandCall2 : TdbContest::kSchluesselCall2;
    case 18: return mitBand ? TdbContest::kSchluesselBandDistrikt : TdbContest::kSchluesselDistrikt;
    default: return 0;
    }
}

namespace {

bool contlogRSTr45Gueltig(const QString& rstr)
{
    const QString m = rstr.mid(3, 2);
    return !m.isEmpty() && m != u"NM";
}

} // namespace

// --- Tests on the caller's table objects --------------------------------------

bool TContLogAlle::TestMulti(std::uint8_t Multi, const QString& aMulti, const QString& altMulti,
                             const TContestRec* contestRec, const QString& Modi, bool MitZaehlen,
                             TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    if (!contestRec)
        return false;
    const TContLogMultiKontext k = kontext(*contestRec, dbContestKopf);
    return contlogTestMulti(Multi, aMulti, altMulti, Modi, MitZaehlen, qsoWerte(dbContestQSO), k);
}

bool TContLogAlle::CheckMultiNamen(std::uint8_t multi, std::uint8_t Nr, const TContestRec& contestRec)
{
    TContLogRegeln r;
    r.cMultiName = contestRec.cMultiName.str();
    r.cmulti2name = contestRec.cmulti2name.str();
    r.cmulti3name = contestRec.cmulti3name.str();
    return contlogCheckMultiNamen(multi, Nr, r);
}

int TContLogAlle::ZusatzMultiPunkte(std::uint8_t multi, TdbContest& dbContest, TdbContest& dbContestKopf,
                                    const TContestRec& contestrec)
{
    return contlogZusatzMultiPunkte(multi, qsoWerte(dbContest), kontext(contestrec, dbContestKopf));
}

bool TContLogAlle::DOKMultiErlaubt(const QString& s, const TContestRec& contestrec, TdbContest& dbContestKopf)
{
    return contlogDOKMultiErlaubt(s, kontext(contestrec, dbContestKopf));
}

bool TContLogAlle::DistriktMultiErlaubt(const QString& s, const TContestRec& contestrec, TdbContest& dbContestKopf)
{
    return contlogDistriktMultiErlaubt(s, kontext(contestrec, dbContestKopf));
}

bool TContLogAlle::CallMultiErlaubt(const QString& s, const TContestRec& contestrec, TdbContest& dbContestKopf)
{
    return contlogCallMultiErlaubt(s, kontext(contestrec, dbContestKopf));
}

bool TContLogAlle::TestKennwortInRSTr(const TContestRec& contestRec, TdbContest& dbContestQSO)
{
    return contlogTestKennwortInRSTr(contestRec.KennwortInRSTrMulti.str(), dbContestQSO.clRSTr());
}

bool TContLogAlle::KennwortInRSTr_DaUndNichtErfuellt(const TContestRec& contestRec, TdbContest& dbContestQSO)
{
    return contlogKennwortDaUndNichtErfuellt(contestRec.KennwortInRSTrMulti.str(), dbContestQSO.clRSTr());
}

bool TContLogAlle::KennwortInRSTr_LeerOderErfuellt(const TContestRec& contestRec, TdbContest& dbContestQSO)
{
    return contlogKennwortLeerOderErfuellt(contestRec.KennwortInRSTrMulti.str(), dbContestQSO.clRSTr());
}

// --- Counter ----------------------------------------------------------------

int TContLogAlle::_prim_Zaehle_Multi_auf_Band(std::uint8_t multi, char aband, std::uint16_t& qso,
                                              std::int16_t& multi1, std::int16_t& multi2, std::int16_t& multi3,
                                              bool mitZaehlen, bool mitMulties, const TContestRec* contestRec,
                                              TMultiesArray* Multies, const QString& SuchMulti,
                                              const QString& Suchmode, TdbContest& dbContestKopf,
                                              TdbContest& dbContestQSO, ProgressWindow* FortschrittWinCtrl)
{
    int result = 0;
    int n = 0;
    QString last;
    QString modi; // mode codes counted for last
    if (mitZaehlen && multi == 2)
        qso = 0;
    if (!contestRec)
        return 0;
    const TContLogRegeln& r = regeln(*contestRec);
    int per = r.MultiPro;
    if (multi == 16 && r.MultiProAbweichendMulti4 != 4)
        per = r.MultiProAbweichendMulti4;
    const bool aktiv = r.hat(multi) || (multi == 2 && mitZaehlen)
                       || (multi == 4 && (r.hat(multielement::AlleDOK) || r.hat(multielement::AlleDOK17)));
    const TContLogMultiArtInfo info = contlogMultiArtInfo(multi);
    if (!aktiv || !info.hatWert)
        return 0;
    // The context (header fields, lists) only for a kind the contest counts.
    const TContLogMultiKontext k = kontext(*contestRec, dbContestKopf);
    const QChar code = k.code;
    const bool perBand = per == 0 || per == 2;
    const bool suchen = !SuchMulti.isEmpty();
    const QChar suchCode = Suchmode.isEmpty() ? QChar() : Suchmode.at(0);
    const QString& kennwort = r.KennwortInRSTrMulti;
    TdbContest& db = dbContestQSO;

    // First record. A search (the preview of a QSO under entry) mostly ends
    // at the first record it reads: it loads that one, and steps on from it
    // window by window only where the walk goes on. So does a count that
    // jumps from value to value (it reads one record per jump); only a walk
    // that steps through every record loads a window at the start.
    const bool springt = !mitZaehlen && code != u'L' && !(perBand && code == u'6');
    const enumDBLimitTyp ersteGrenze = suchen || springt ? eDBLimit1 : eDBLimitAll;
    // The walk's look-ups as one read of the log. Not with a progress
    // window: its updates run the event loop, where anything may write.
    std::optional<TdbLesen> einLesen;
    if (!FortschrittWinCtrl)
        einLesen.emplace(db);
    bool gefunden;
    if (perBand) {
        gefunden = contlogMultiSuche(db, multi, aband, true, SuchMulti, ersteGrenze, eDBSearchCheckedGleich);
        if (gefunden && suchen)
            gefunden = contlogMultiWert(multi, qsoWerte(db), r) == SuchMulti;
        gefunden = gefunden && db.clBandcode() == aband;
    } else if (suchen) {
        gefunden = contlogMultiSuche(db, multi, aband, false, SuchMulti, ersteGrenze, eDBSearchCheckedGleich);
        if (gefunden && code != u'i' && code != QChar(5))
            gefunden = db.clBandcode() == aband;
        gefunden = gefunden && contlogMultiWert(multi, qsoWerte(db), r) == SuchMulti;
    } else {
        gefunden = db.Erste(info.schluessel, eDBLimitAll);
    }

    int gesehen = 0;
    // The values of the record a jump landed on, read for its checks: the
    // next turn of the walk takes them instead of reading them again.
    std::optional<TContLogQSOWerte> gelesen;
    while (gefunden) {
        const TContLogQSOWerte q = gelesen ? std::move(*gelesen) : qsoWerte(db);
        gelesen.reset();
        const QString v = contlogMultiWert(multi, q, r);
        bool schritt = mitZaehlen || suchen || code == u'L'
                       || contlogKennwortDaUndNichtErfuellt(kennwort, q.rstr);
        if (perBand && code == u'6')
            schritt = true;
        bool ende = false;
        if (q.zuBandAlt.isNull() || q.zuBandAlt == u' ') {
            if (suchen) {
                if (!q.istdoppelt && contlogKennwortLeerOderErfuellt(kennwort, q.rstr)
                    && (per != 2 || q.modeCode == suchCode)) {
                    result = 1;
                    ende = true;
                    if (code == u'6' && !contlogRSTr45Gueltig(q.rstr)) {
                        result = 0;
                        ende = false;
                    }
                }
            } else if (q.istdoppelt || (per == 2 && q.modeCode != suchCode)) {
                // A duplicate scores nothing, as the search passes it over:
                // its value counts only where a QSO that is no duplicate
                // holds it too, so the walk steps on to the value's next
                // record instead of jumping past it.
                schritt = true;
            } else if (contlogZaehlerAkzeptiert(multi, v, last, modi, per, mitZaehlen, q, k)) {
                const int z = 1 + contlogZusatzMultiPunkte(multi, q, k);
                result += z;
                if (mitZaehlen) {
                    if (contlogCheckMultiNamen(multi, 1, r))
                        multi1 = std::int16_t(multi1 + z);
                    if (contlogCheckMultiNamen(multi, 2, r))
                        multi2 = std::int16_t(multi2 + z);
                    if (contlogCheckMultiNamen(multi, 3, r))
                        multi3 = std::int16_t(multi3 + z);
                }
                if (mitMulties && Multies && n < 1000 && !(code == u'1' && multi == 4 && v == u"NM")) {
                    ++n;
                    (*Multies)[(multi - 1) * 1000 + n].s = v.left(info.listenBreite).leftJustified(info.listenBreite, u' ').left(8);
                }
                if (contlogKennwortLeerOderErfuellt(kennwort, q.rstr)) {
                    if (v != last)
                        modi.clear();
                    last = v;
                    if (!modi.contains(q.modeCode))
                        modi += q.modeCode;
                }
            }
        }
        if (mitZaehlen && multi == 2)
            ++qso;
        ++gesehen;
        if (mitZaehlen && FortschrittWinCtrl && gesehen % 10 == 0) {
            bool abbruch = false;
            FortschrittWinCtrl->UpdateAnzeige(QString(), gesehen % 500, abbruch, 0);
        }
        if (ende)
            break;

        // Next record: step, or jump to the next distinct value.
        if (schritt) {
            gefunden = db.Naechste(false, true);
        } else {
            if (multi == 18 && v == u"Z")
                break;
            if (v != last)
                modi.clear();
            last = v;
            const QString ab = contlogSprungAb(multi, last, db.getTreiberTyp() == eTreiberIsam);
            // A DOK is compared whole: fixed records keep it in two columns.
            gefunden = multi == 4 ? db.SearchDOKAb(aband, perBand, ab, eDBLimit1)
                                  : contlogMultiSuche(db, multi, aband, perBand, ab, eDBLimit1, eDBSearchCheckedAlle);
            if (gefunden) {
                gelesen = qsoWerte(db);
                if (contlogMultiWert(multi, *gelesen, r) == last)
                    break;
            }
        }
        if (gefunden && perBand && db.clBandcode() != aband)
            break;
        if (gefunden && suchen && contlogMultiWert(multi, qsoWerte(db), r) != SuchMulti)
            break;
    }
    return result;
}

void TContLogAlle::leereMultiListe(TMultiesArray& Multies, std::uint8_t multi)
{
    if (multi < 1 || multi > TMultiesArray::size() / 1000)
        return;
    // The kind's slots lie side by side: one clear of its block.
    TMultiItem* erster = &Multies[(multi - 1) * 1000 + 1];
    std::memset(static_cast<void*>(erster), 0, 1000 * sizeof(TMultiItem));
}

int TContLogAlle::zaehleMultiSchrittweise(std::uint8_t multi, char aband, const TContestRec& contestRec,
                                          const QString& Suchmode, TdbContest& dbContestKopf,
                                          TdbContest& dbContestQSO)
{
    // Every record of the log, grouped by value as the kind's key orders
    // them: a value counts at its first accepted record.
    const TContLogMultiKontext k = kontext(contestRec, dbContestKopf);
    const TContLogRegeln& r = *k.regeln;
    int per = r.MultiPro;
    if (multi == 16 && r.MultiProAbweichendMulti4 != 4)
        per = r.MultiProAbweichendMulti4;
    const bool aktiv = r.hat(multi)
                       || (multi == 4 && (r.hat(multielement::AlleDOK) || r.hat(multielement::AlleDOK17)));
    const TContLogMultiArtInfo info = contlogMultiArtInfo(multi);
    if (!aktiv || !info.hatWert)
        return 0;
    const bool perBand = per == 0 || per == 2;
    const QChar suchCode = Suchmode.isEmpty() ? QChar() : Suchmode.at(0);
    QMap<QString, QList<TContLogQSOWerte>> gruppen;
    bool gefunden = dbContestQSO.Erste(4, eDBLimitAll);
    while (gefunden) {
        const TContLogQSOWerte q = qsoWerte(dbContestQSO);
        if (!perBand || q.bandcode == QChar::fromLatin1(aband))
            gruppen[contlogMultiWert(multi, q, r)].append(q);
        gefunden = dbContestQSO.Naechste(false, true);
    }
    int result = 0;
    for (auto it = gruppen.cbegin(); it != gruppen.cend(); ++it) {
        for (const TContLogQSOWerte& q : it.value()) {
            if (!(q.zuBandAlt.isNull() || q.zuBandAlt == u' ') || q.istdoppelt)
                continue;
            if (per == 2 && q.modeCode != suchCode)
                continue;
            if (contlogZaehlerAkzeptiert(multi, it.key(), QString(), QString(), per, false, q, k)) {
                result += 1 + contlogZusatzMultiPunkte(multi, q, k);
                break;
            }
        }
    }
    return result;
}

} // namespace melvok
