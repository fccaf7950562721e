// The duplicate checks of the rules engine: each looks for an earlier QSO of
// the open log that makes the QSO under test a duplicate under the contest's
// rule, on a cursor of its own, and reports how hard the finding is.
#include "contest/rules/contlogalle.h"

#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/statistikentype.h"
#include "refdata/baender.h"
#include "refdata/prefix.h"
#include "settings/setups.h"

namespace melvok {

namespace {

bool contlogMeldungenUnterdrueckt()
{
    return oSetups && oSetups->getContest()->MeldungenUnterdruecken;
}

// The earlier QSO is never the QSO under test itself: a stored QSO that is
// checked again (on change, before saving a correction) would otherwise find
// its own record. The QSO under test is the caller's current record when
// the caller's table object has one (a stored QSO), recognised by its row.
bool contlogIstSelbst(TdbContest& frueher, TdbContest& dbContestQSO)
{
    const qint64 eigen = dbContestQSO.getWorkRefNr();
    return eigen > 0 && frueher.getWorkRefNr() == eigen;
}

// The first QSO on the cursor, other than the QSO under test, of exactly
// this call that passes passt; nullptr when there is none.
template <typename Passt>
TdbContest* contlogAndererQSODesCalls(TdbContest& t, const QString& Call, TdbContest& dbContestQSO, Passt&& passt)
{
    // Key 2 ("Call,Datum,Zeit") with the exact call: every QSO of the call,
    // so the QSO under test can be passed over.
    if (!t.SearchCall(Call, eDBLimitAll, eDBSearchCheckedGleich))
        return nullptr;
    do {
        if (t.clCALL() != Call)
            break;
        if (passt(t) && !contlogIstSelbst(t, dbContestQSO))
            return &t;
    } while (t.Naechste(false, true));
    return nullptr;
}

// The width of the log's call key: the legacy tables compare a call's first
// 14 characters only, so a look-up of a longer call says nothing of it.
constexpr qsizetype kDoppeltCallSchluessel = 14;

} // namespace

std::uint8_t TContLogAlle::doppelMelden(const TContLogDoppelRegel& regel, const QString& Call,
                                        TdbContest& frueher, TdbContest& dbContestQSO,
                                        QString& meldungkurz) const
{
    userDialogs().messageBeep();
    const QString datum = ToDates::DateToDateString(frueher.clDatum(), QStringLiteral("dd.mm.yyyy"));
    const QString zeit = ToDates::TimeToTimeString(frueher.clZeit(), QStringLiteral("hh:mm"));
    const QString band = oBaender ? oBaender->Code2BandName(QChar::fromLatin1(frueher.clBandcode()), false)
                                  : QString(QChar::fromLatin1(frueher.clBandcode()));
    meldungkurz = datum + u' ' + zeit + u' ' + band + u' ' + frueher.clMode();
    const bool markiert = dbContestQSO.clistdoppelt();
    if (regel.kurzOhneBandMode && !markiert)
        meldungkurz = datum + u' ' + zeit;
    const QString testCall = regel.pruefung == TContLogDoppelPruefung::ModeGruppe ? frueher.clCALL() : Call;
    const bool zeigen = regel.meldung && !contlogMeldungenUnterdrueckt() && !(regel.nurMeldung && markiert);
    if (zeigen) {
        // The German heading names the (base) call already; the earlier
        // QSO's line repeats its call only where the base call leaves part
        // of it out (a portable suffix).
        const QString genannt = contlogBasisCall(testCall);
        const QString frueherCall = frueher.clCALL();
        const QString zeileDe = (frueherCall == genannt ? QString() : frueherCall + u' ') + meldungkurz;
        const QString zeileEn = frueherCall + u' ' + meldungkurz;
        userDialogs().hpAchtung(
            SprachText(QString::fromUtf16(regel.textDe) + QStringLiteral(": ") + genannt + QStringLiteral("\r\n") + zeileDe,
                       QString::fromUtf16(regel.textEn) + QStringLiteral("\r\n") + zeileEn));
    }
    return regel.ergebnis;
}

std::uint8_t TContLogAlle::_prim_Check_CallBandMode_nvorhanden(const QString& Call, char aktBand,
                                                               const QString& aktMode,
                                                               const TContestRec& contestRec,
                                                               TdbContest& dbContestQSO, QString& meldungkurz)
{
    const TContLogDoppelRegel regel = contlogDoppelRegel(contestRec.Callbegrenzung);
    if (regel.pruefung != TContLogDoppelPruefung::BandMode)
        return 0;
    // Only a QSO of exactly this call counts below.
    if (!Call.isEmpty() && Call.size() <= kDoppeltCallSchluessel && Call == m_callNichtImLog)
        return 0;
    TdbContest* t = &qsoCursor(dbContestQSO);
    // Key 9 holds the base call; walk the QSOs of that call on the band and
    // take the first other record in the same mode.
    const QString basis = contlogBasisCall(Call);
    if (!t->SearchBCCall(aktBand, Call, eDBLimitAll, eDBSearchCheckedGleich))
        return 0;
    do {
        if (contlogBasisCall(t->clCALL()) != basis || t->clBandcode() != aktBand)
            break;
        if (t->clCALL() == Call && t->clMode() == aktMode && !contlogIstSelbst(*t, dbContestQSO))
            return doppelMelden(regel, Call, *t, dbContestQSO, meldungkurz);
    } while (t->Naechste(false, true));
    return 0;
}

std::uint8_t TContLogAlle::_prim_Check_CallBand_nvorhanden(const QString& Call, char aktBand,
                                                           const TContestRec& contestRec,
                                                           TdbContest& dbContestQSO, QChar typ,
                                                           QString& meldungkurz)
{
    const TContLogDoppelRegel regel = contlogDoppelRegel(contestRec.Callbegrenzung);
    if (regel.pruefung != TContLogDoppelPruefung::Band)
        return 0;
    TdbContest* t = &qsoCursor(dbContestQSO);
    const QString basis = contlogBasisCall(Call);
    if (!t->SearchBCCall(aktBand, Call, eDBLimitAll, eDBSearchCheckedGleich))
        return 0;
    const QString pref = oPrefix ? oPrefix->PrefAusCall(Call) : QString();
    do {
        if (contlogBasisCall(t->clCALL()) != basis || t->clBandcode() != aktBand)
            break;
        if (typ == u'9' && oPrefix && oPrefix->PrefAusCall(t->clCALL()) != pref)
            continue;
        if (contlogIstSelbst(*t, dbContestQSO))
            continue;
        return doppelMelden(regel, Call, *t, dbContestQSO, meldungkurz);
    } while (t->Naechste(false, true));
    return 0;
}

bool TContLogAlle::_prim_Check_CallModeCWSSBDigi_nvorhanden(const QString& Call, const QString& aMode,
                                                            const TContestRec& contestRec,
                                                            TdbContest& dbContestQSO, QString& Meldungkurz)
{
    const TContLogDoppelRegel regel = contlogDoppelRegel(contestRec.Callbegrenzung);
    if (regel.pruefung != TContLogDoppelPruefung::ModeGruppe)
        return true;
    TdbContest* t = &qsoCursor(dbContestQSO);
    if (!t->SearchCall(Call, eDBLimitAll, eDBSearchCheckedGleich))
        return true;
    const QString basis = contlogBasisCall(Call);
    const int gruppe = contlogModeGruppe(aMode);
    do {
        if (contlogBasisCall(t->clCALL()) != basis)
            break;
        if (contlogModeGruppe(t->clMode()) == gruppe && !contlogIstSelbst(*t, dbContestQSO)) {
            doppelMelden(regel, Call, *t, dbContestQSO, Meldungkurz);
            return false;
        }
    } while (t->Naechste(false, true));
    return true;
}

bool TContLogAlle::_prim_Check_CallSpecial_VFDBTage_nvorhanden(const QString& Call, char aktband,
                                                               std::int32_t datum,
                                                               const TContestRec& contestRec,
                                                               TdbContest& dbContestQSO, QChar typ,
                                                               QString& meldungkurz)
{
    const TContLogDoppelRegel regel = contlogDoppelRegel(contestRec.Callbegrenzung);
    if (regel.pruefung != TContLogDoppelPruefung::Special || typ != u'o')
        return true;
    TdbContest* t = &qsoCursor(dbContestQSO);
    const QString basis = contlogBasisCall(Call);
    if (!t->SearchBCCall(aktband, Call, eDBLimitAll, eDBSearchCheckedGleich))
        return true;
    do {
        if (contlogBasisCall(t->clCALL()) != basis || t->clBandcode() != aktband)
            break;
        if (t->clDatum() == datum && !contlogIstSelbst(*t, dbContestQSO)) {
            doppelMelden(regel, Call, *t, dbContestQSO, meldungkurz);
            return false;
        }
    } while (t->Naechste(false, true));
    return true;
}

std::uint8_t TContLogAlle::_prim_Check_CallDoppelt_nvorhanden(const QString& Call, const TContestRec& contestRec,
                                                              TdbContest& dbContestQSO, QString& meldungkurz)
{
    const TContLogDoppelRegel regel = contlogDoppelRegel(contestRec.Callbegrenzung);
    if (regel.pruefung != TContLogDoppelPruefung::Ueberall)
        return 0;
    const auto jeder = [](TdbContest&) { return true; };
    if (TdbContest* frueher = contlogAndererQSODesCalls(qsoCursor(dbContestQSO), Call, dbContestQSO, jeder))
        return doppelMelden(regel, Call, *frueher, dbContestQSO, meldungkurz);
    return 0;
}

std::uint8_t TContLogAlle::_prim_Check_CallTag_nvorhanden(const QString& Call, std::int32_t datum,
                                                          const TContestRec& contestRec,
                                                          TdbContest& dbContestQSO, QChar /*typ*/,
                                                          QString& meldungkurz)
{
    const TContLogDoppelRegel regel = contlogDoppelRegel(contestRec.Callbegrenzung);
    if (regel.pruefung != TContLogDoppelPruefung::Tag)
        return 0;
    const QString mode = regel.mitMode ? dbContestQSO.clMode() : QString();
    const char band = regel.mitBand ? dbContestQSO.clBandcode() : char(0);
    const auto amTag = [&](TdbContest& t) {
        return t.clDatum() == datum && (band == 0 || t.clBandcode() == band) && (mode.isEmpty() || t.clMode() == mode);
    };
    if (TdbContest* frueher = contlogAndererQSODesCalls(qsoCursor(dbContestQSO), Call, dbContestQSO, amTag))
        return doppelMelden(regel, Call, *frueher, dbContestQSO, meldungkurz);
    return 0;
}

QString TContLogAlle::doppelSchluessel(const TContestRec& contestRec, QChar typ, const QString& Call, char band,
                                      const QString& mode, std::int32_t datum)
{
    const TContLogDoppelRegel regel = contlogDoppelRegel(contestRec.Callbegrenzung);
    const QString call = Call.trimmed();
    if (call.isEmpty())
        return {};
    const QChar sep(u'|');
    const QChar b = QChar::fromLatin1(band);
    switch (regel.pruefung) {
    case TContLogDoppelPruefung::BandMode:
        return call + sep + b + sep + mode;
    case TContLogDoppelPruefung::Band:
        // Contest '9' tells two stations of one base call apart by prefix.
        return contlogBasisCall(call) + sep + b
               + (typ == u'9' && oPrefix ? sep + oPrefix->PrefAusCall(call) : QString());
    case TContLogDoppelPruefung::ModeGruppe:
        return contlogBasisCall(call) + sep + QString::number(contlogModeGruppe(mode));
    case TContLogDoppelPruefung::Special:
        if (typ != u'o')
            return {};
        return contlogBasisCall(call) + sep + b + sep + QString::number(datum);
    case TContLogDoppelPruefung::Ueberall:
        return call;
    case TContLogDoppelPruefung::Tag:
        return call + sep + QString::number(datum) + sep + (regel.mitBand ? QString(b) : QString()) + sep
               + (regel.mitMode ? mode : QString());
    case TContLogDoppelPruefung::Keine:
        break;
    }
    return {};
}

qint64 TContLogAlle::gezaehlterNachQSO(const TContestRec& contestRec, QChar typ, TdbContest& dbContestQSO)
{
    if (contestRec.ZweitRSTs == eRSTLfdNr || contestRec.DrittRSTs == eRSTLfdNr || contestRec.ViertRSTs == eRSTLfdNr)
        return 0;
    const QString Call = dbContestQSO.clCALL().trimmed();
    const char band = dbContestQSO.clBandcode();
    const std::int32_t datum = dbContestQSO.clDatum(), zeit = dbContestQSO.clZeit();
    const QString schluessel = doppelSchluessel(contestRec, typ, Call, band, dbContestQSO.clMode(), datum);
    if (schluessel.isEmpty())
        return 0;
    // The QSOs of the call as the rule's own check finds them: on the band
    // by the base call where the rule compares the band, else by the call.
    const TContLogDoppelRegel regel = contlogDoppelRegel(contestRec.Callbegrenzung);
    const bool jeBand = regel.pruefung == TContLogDoppelPruefung::BandMode || regel.pruefung == TContLogDoppelPruefung::Band
                        || regel.pruefung == TContLogDoppelPruefung::Special;
    TdbContest& t = qsoCursor(dbContestQSO);
    const bool da = jeBand ? t.SearchBCCall(band, Call, eDBLimitAll, eDBSearchCheckedGleich)
                           : t.SearchCall(Call, eDBLimitAll, eDBSearchCheckedGleich);
    if (!da)
        return 0;
    const QString basis = contlogBasisCall(Call);
    qint64 erster = 0;
    std::int32_t ersterDatum = 0, ersterZeit = 0;
    do {
        if (contlogBasisCall(t.clCALL()) != basis || (jeBand && t.clBandcode() != band))
            break;
        if (contlogIstSelbst(t, dbContestQSO)
            || doppelSchluessel(contestRec, typ, t.clCALL(), t.clBandcode(), t.clMode(), t.clDatum()) != schluessel)
            continue;
        const std::int32_t d = t.clDatum(), z = t.clZeit();
        // At the same date and time the stored QSO comes first (the log's
        // order keeps the order of saving there).
        if (d < datum || (d == datum && z <= zeit))
            return 0;
        const qint64 ref = t.getWorkRefNr();
        if (erster == 0 || d < ersterDatum || (d == ersterDatum && (z < ersterZeit || (z == ersterZeit && ref < erster)))) {
            erster = ref;
            ersterDatum = d;
            ersterZeit = z;
        }
    } while (t.Naechste(false, true));
    return erster;
}

} // namespace melvok
