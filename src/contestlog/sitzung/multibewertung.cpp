// The multipliers of the QSO under entry: which of its values are new (per
// kind of the contest's multiplier set), the sorted lists of worked values
// with the marks of the QSO under entry, and the take-back of a judgement
// when the row changes. The window draws the lists and the announced value.
#include "contestlog/sitzung/logsitzung.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/checks/multisuchgedaechtnis.h"
#include "core/text/cp1252.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "storage/table/dbbase.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace melvok {

namespace {

// The kinds in the order they are judged, with the width of their values.
struct BewertungsArt {
    std::uint8_t art;
    int breite;
};
constexpr std::array<BewertungsArt, 12> kBewertungsArten{{{2, 8}, {1, 4}, {22, 4}, {12, 8}, {15, 8}, {16, 8},
                                                          {19, 8}, {4, 8}, {18, 8}, {10, 14}, {5, 4}, {6, 6}}};

QString bewertungAuf(const QString& s, int breite) { return s.leftJustified(breite, QLatin1Char(' '), true); }

// The bytes of a text padded or cut to 8: the key that equal values share.
QByteArray bewertungSchluessel(const QString& s) { return toCp1252(bewertungAuf(s, 8)); }

std::string_view bewertungText(const TMultiItem& m)
{
    return std::string_view(m.s.data, size_t(m.s.length()));
}

bool bewertungGleich(const TMultiItem& m, const QByteArray& schluessel)
{
    // The slot's first eight bytes against the key, its missing ones as
    // blanks; most slots differ in the first byte.
    if (schluessel.size() != 8)
        return false;
    const char* k = schluessel.constData();
    const int n = std::min(m.s.length(), 8);
    if (std::memcmp(m.s.data, k, size_t(n)) != 0)
        return false;
    for (int i = n; i < 8; ++i)
        if (k[i] != ' ')
            return false;
    return true;
}

// Whether a kind is judged: its element is in the set (the DOK also by the
// elements 8 and 17).
bool bewertungArtAktiv(const TContestRec& rec, std::uint8_t art)
{
    if (art == 4)
        return rec.MultiSet.contains(4) || rec.MultiSet.contains(8) || rec.MultiSet.contains(17);
    return rec.MultiSet.contains(art);
}

// The counting mode of a kind: kind 16 may count by a mode of its own.
std::uint8_t bewertungZaehlweise(const TContestRec& rec, std::uint8_t art)
{
    if (art == 16 && rec.MultiProAbweichendMulti4 != 4)
        return rec.MultiProAbweichendMulti4;
    return rec.MultiPro;
}

} // namespace

QSet<int> TLogSitzung::multiSuchSchluessel(const TContestRec& R)
{
    QSet<int> keys;
    for (const BewertungsArt& ab : kBewertungsArten) {
        if (!bewertungArtAktiv(R, ab.art))
            continue;
        for (bool mitBand : {false, true})
            if (const int k = TContLogAlle::MultiSuchSchluessel(ab.art, mitBand); k > 0)
                keys << k;
    }
    return keys;
}

void TLogSitzung::loescheMultiMarken()
{
    // The marks of every kind go; each kind's 1000 slots lie side by side
    // inside the array, so they are cleared without a checked access each
    // (every check runs this).
    for (const BewertungsArt& ab : kBewertungsArten) {
        TMultiItem* slot = &multiSlot(ab.art, 1);
        for (TMultiItem* ende = slot + 1000; slot != ende; ++slot)
            slot->si = 0;
    }
}

// --- Judging the QSO under entry ------------------------------------------------------------

bool TLogSitzung::bewerteMulti(TdbContest& dbQSO, bool nurTest, TdbContest* dbArbeit)
{
    TdbContest& T = dbQSO;
    TContLogAlle* regeln = regelwerk();
    TdbContest* kopf = kopfTabelle();
    bool result = false;
    (void)T.setclMulti(QString());
    (void)T.setclmulti2(QString());
    if (!regeln || !kopf || !dienste.contestRec)
        return result;
    const TContestRec& R = dienste.contestRec();
    const char16_t code = dienste.typ ? dienste.typ() : char16_t(0);

    // 2-3. The third value field only where the contest keeps it.
    static const std::u16string_view mitCall2 = u"7fwiknpv\x02\x04\x07\x0f";
    if (!R.SWLMode && mitCall2.find(code) == std::u16string_view::npos)
        (void)T.setclCall2(QString());
    static const std::u16string_view nullLeer = u"78fikn";
    if (nullLeer.find(code) != std::u16string_view::npos && T.clCall2() == QStringLiteral("0"))
        (void)T.setclCall2(QString());

    // 4. The values of the kinds.
    QString dxcc = T.clDXCC();
    QString call2 = T.clCall2();
    QString v16 = call2, v19 = call2;
    if (R.MultiSet.contains(10) && regeln->CallMultiErlaubt(call2.trimmed(), R, *kopf)) {
        v16.clear();
        v19.clear();
    }
    if (code == u'Z' && !T.clWAZ().trimmed().isEmpty()) {
        dxcc.clear();
        (void)T.setclDXCC(QString());
    }
    // The values below only feed the kinds: a contest that counts none
    // (every QSO of such a contest comes through here) has nothing more to
    // judge.
    if (std::none_of(kBewertungsArten.begin(), kBewertungsArten.end(),
                     [&R](const BewertungsArt& ab) { return bewertungArtAktiv(R, ab.art); }))
        return result;
    if (code == u'6') {
        const QString teil = T.clRSTr().mid(3, 2);
        if (teil.trimmed().isEmpty() || teil == QStringLiteral("NM"))
            dxcc.clear();
    }
    const QString kontinent = T.clCont().trimmed();
    if (R.MultiSet.contains(9) && kontinent != QStringLiteral("EU"))
        dxcc.clear();
    if (R.MultiSet.contains(23) && kontinent == QStringLiteral("EU"))
        dxcc.clear();
    QString dok = T.clDOK();
    if (dok.trimmed() == QStringLiteral("NM"))
        dok.clear();
    if (v16.trimmed() == QStringLiteral("NM"))
        v16.clear();
    const QString distrikt = dok.trimmed().isEmpty() ? QString() : TContLogAlle::GetDistriktBuchstabe(dok, R);
    const QString loc = T.clLOC();

    auto wertDerArt = [&](std::uint8_t art) -> QString {
        switch (art) {
        case 2: return dxcc;
        case 1:
        case 22: return T.clPrefix();
        case 12: return T.clUSStaat();
        case 15: return T.clWAZ();
        case 16: return v16;
        case 19: return v19;
        case 4: return dok;
        case 18: return distrikt;
        case 10: return T.clCALL();
        case 5: return loc.left(4);
        case 6: return loc.left(6);
        default: return {};
        }
    };

    TdbContest& suche = zaehlTabelle();
    const QString modeCode = oModi ? QString(oModi->GetModeCode(T.clMode())) : QString();

    // 5. Each enabled kind in turn.
    for (const BewertungsArt& ab : kBewertungsArten) {
        const std::uint8_t art = ab.art;
        if (!bewertungArtAktiv(R, art))
            continue;
        std::unique_ptr<TdbContest> eigene;
        TdbContest* W = dbArbeit;
        if (!W) {
            eigene = std::make_unique<TdbContest>(T.GetTyp(), T.GetLogNummer(), eTreiberSQLite);
            W = eigene.get();
        }
        W->Clear();
        W->copyFrom(&T, eDBcopyPrim, eDBAddStd);
        const QString wert = wertDerArt(art);
        const QString such = wert.trimmed();
        if (!regeln->TestMulti(art, such, QString(), &R, QString(), false, *kopf, *W))
            continue;

        // Known or new.
        const std::uint8_t per = bewertungZaehlweise(R, art);
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        bool bekannt = false;
        const bool ueberAlles = per != 0 && per != 2;
        const char suchBand = ueberAlles ? char(0) : T.clBandcode();
        const QChar suchMode = modeCode.isEmpty() ? QChar() : modeCode.at(0);
        const std::optional<bool> gemerkt =
            m_suchGedaechtnis ? m_suchGedaechtnis->finde(art, suchBand, such, suchMode) : std::nullopt;
        if (gemerkt) {
            bekannt = *gemerkt;
        } else if (ueberAlles) {
            for (int i = 1; i <= 100 && !bekannt; ++i) {
                const char16_t b = R.BandArray[i];
                if (b == 0)
                    continue;
                bekannt = regeln->_prim_Zaehle_Multi_auf_Band(art, char(b), qso, m1, m2, m3, false, false, &R,
                                                              nullptr, such, modeCode, *kopf, suche, nullptr)
                          == 1;
            }
        } else {
            bekannt = regeln->_prim_Zaehle_Multi_auf_Band(art, T.clBandcode(), qso, m1, m2, m3, false, false, &R,
                                                          nullptr, such, modeCode, *kopf, suche, nullptr)
                      == 1;
        }
        if (!gemerkt && m_suchGedaechtnis)
            m_suchGedaechtnis->merke(art, suchBand, such, suchMode, bekannt);
        if (art == 4 && code == u'L')
            bekannt = false;

        if (bekannt) {
            if (nurTest)
                continue;
            QString v = art == 18 ? distrikt : wert;
            if (art == 10)
                v = bewertungAuf(oPrefix ? oPrefix->CallAusCall(T.clCALL()) : T.clCALL(), 14);
            const QByteArray schluessel = bewertungSchluessel(v);
            for (int i = 1; i <= 1000; ++i) {
                TMultiItem& m = multiSlot(art, i);
                if (m.s.isEmpty())
                    break;
                if (bewertungGleich(m, schluessel)) {
                    m.si = 2;
                    sageMultiAn(m.s.str(), false);
                    break;
                }
            }
            continue;
        }
        // A duplicate brings no multiplier (the log's count passes it over
        // too): a value it alone holds is not new.
        if (T.clistdoppelt())
            continue;
        if (nurTest) {
            result = true;
            continue;
        }

        // New: the QSO's multiplier columns, the list, the counters.
        const QString neu = bewertungAuf(art == 18 ? distrikt : wert, ab.breite);
        for (std::uint8_t spalte = 1; spalte <= 3; ++spalte) {
            if (!TContLogAlle::CheckMultiNamen(art, spalte, R))
                continue;
            QString inhalt = neu;
            if (art == 18) {
                const QString name = spalte == 1 ? R.cMultiName.str()
                                                 : (spalte == 2 ? R.cmulti2name.str() : R.cmulti3name.str());
                if (name == QStringLiteral("DOK"))
                    inhalt = dok;
            }
            if (spalte == 1)
                (void)T.setclMulti(inhalt);
            else if (spalte == 2)
                (void)T.setclmulti2(inhalt);
            else
                (void)T.setclMulti3(inhalt);
        }
        trageNeuenMultiEin(art, neu);
        const int z = 1 + regeln->ZusatzMultiPunkte(art, *W, *kopf, R);
        if (T.clBandcode() == m_aktBand)
            m_wagMulti += z;
        const std::uint8_t slot = BandSlot(T.clBandcode(), per, QChar(), true);
        if (slot > 0)
            m_arrMulties[slot] += z;
    }
    return result;
}

void TLogSitzung::trageNeuenMultiEin(std::uint8_t art, const QString& wert)
{
    const QByteArray schluessel = bewertungSchluessel(wert);
    const QByteArray ordnung = toCp1252(wert);
    const std::string_view neu(ordnung.constData(), size_t(ordnung.size()));
    int ziel = 0;
    for (int i = 1; i <= 1000; ++i) {
        TMultiItem& m = multiSlot(art, i);
        if (m.s.isEmpty()) {
            m.s.assignBytes(ordnung.constData(), ordnung.size());
            m.si = 1;
            ziel = i;
            break;
        }
        if (bewertungGleich(m, schluessel)) {
            m.si = 1;
            ziel = i;
            break;
        }
        if (bewertungText(m) > neu) {
            // The values after it move up by one; the last one is lost.
            for (int k = 1000; k > i; --k)
                multiSlot(art, k) = multiSlot(art, k - 1);
            m.s.assignBytes(ordnung.constData(), ordnung.size());
            m.si = 1;
            ziel = i;
            break;
        }
    }
    if (ziel > 0)
        sageMultiAn(multiSlot(art, ziel).s.str(), true);
    m_NeuMulties[art] = wert;
}

void TLogSitzung::sageMultiAn(const QString& text, bool neu)
{
    if (m_multiAnsageAufgeschoben) {
        m_multiAnsage = {text, neu, true};
        return;
    }
    if (dienste.multiAnsage)
        dienste.multiAnsage(text, neu);
}

void TLogSitzung::multiAnsageAufschieben(bool an)
{
    m_multiAnsageAufgeschoben = an;
    if (!an && std::exchange(m_multiAnsage.offen, false))
        sageMultiAn(m_multiAnsage.text, m_multiAnsage.neu);
}

void TLogSitzung::bewerteEingabe()
{
    // Without a log, header or rules there is nothing to judge by: the
    // buffer keeps what it holds.
    if (!m_dbcontestQSO || !regelwerk() || !kopfTabelle() || !dienste.contestRec)
        return;
    nimmNeueMultiesZurueck();
    TdbContest& q = *m_dbcontestQSO;
    // The copy is judged on a handle of its own: the judgement moves the
    // handle it is given.
    TdbContest& kopie = pruefMultiTabelle();
    kopie.Clear();
    kopie.copyFrom(&q, eDBcopyPrim, eDBAddStd);
    (void)bewerteMulti(kopie, false, &arbeitMultiTabelle());
    q.Clear();
    q.copyFrom(&kopie, eDBcopyPrim, eDBAddStd);
    m_bewertetesBild = q.qsoBild();
}

bool TLogSitzung::eingabeBewertet() const
{
    return m_dbcontestQSO && !m_bewertetesBild.isEmpty() && m_dbcontestQSO->qsoBild() == m_bewertetesBild;
}

// --- Marks of the stored rows -----------------------------------------------------------------

bool TLogSitzung::multiMarkenFehlen()
{
    TContLogAlle* regeln = regelwerk();
    TdbContest* kopf = kopfTabelle();
    if (!m_dbcontestQSO || !regeln || !kopf || !dienste.contestRec)
        return false;
    const TContestRec& R = dienste.contestRec();
    auto spaltenName = [&R](int spalte) {
        return (spalte == 1 ? R.cMultiName : spalte == 2 ? R.cmulti2name : R.cmulti3name).str().trimmed();
    };
    // A mark as the count lists its value: its first eight characters.
    auto schluessel = [](int spalte, char band, const QString& wert) {
        return QString(QChar(u'0' + spalte)) + QChar::fromLatin1(band) + wert.left(8).trimmed();
    };
    TdbContest& log = zaehlTabelle();
    const TdbLesen lesen(log);
    // The marks the log's count asks for: each counted value of a kind in
    // the kind's columns, on its band (0: counted once for the whole log),
    // mode by mode where the contest counts per band and mode.
    QSet<QString> gesucht;
    const auto liste = std::make_unique<TMultiesArray>();
    for (std::uint8_t art : kLogZaehlArten) {
        if (!bewertungArtAktiv(R, art))
            continue;
        std::vector<int> spalten;
        for (int spalte = 1; spalte <= 3; ++spalte)
            // The district's column named "DOK" holds the DOK, not the district.
            if (TContLogAlle::CheckMultiNamen(art, std::uint8_t(spalte), R)
                && !(art == 18 && spaltenName(spalte) == QStringLiteral("DOK")))
                spalten.push_back(spalte);
        const std::uint8_t per = bewertungZaehlweise(R, art);
        // Kind 16 counted by a mode of its own is counted per band by the
        // log's count but judged by its own mode: not comparable here.
        if (spalten.empty() || (art == 16 && per != R.MultiPro))
            continue;
        const bool jeBand = per == 0 || per == 2;
        std::vector<char> baender;
        for (int i = 1; i <= 100 && (jeBand || baender.empty()); ++i) {
            const char16_t b = R.BandArray[i];
            if (b >= u'a' && b <= u'z' && std::find(baender.begin(), baender.end(), char(b)) == baender.end())
                baender.push_back(char(b));
        }
        std::vector<QString> modi{QString()};
        if (per == 2) {
            modi.clear();
            for (int i = 1; i <= 100; ++i)
                if (!R.ModeArray[i].isEmpty())
                    modi.push_back(oModi ? QString(oModi->GetModeCode(R.ModeArray[i].str()))
                                         : R.ModeArray[i].str().left(1));
        }
        for (char band : baender) {
            for (const QString& mode : modi) {
                TContLogAlle::leereMultiListe(*liste, art);
                std::uint16_t qso = 0;
                std::int16_t m1 = 0, m2 = 0, m3 = 0;
                (void)regeln->_prim_Zaehle_Multi_auf_Band(art, band, qso, m1, m2, m3, false, true, &R, liste.get(),
                                                          QString(), mode, *kopf, log, nullptr);
                for (int i = 1; i <= 1000; ++i) {
                    const TMultiItem& m = (*liste)[(int(art) - 1) * 1000 + i];
                    if (m.s.isEmpty())
                        break;
                    const QString wert = m.s.str();
                    if (!wert.trimmed().isEmpty())
                        for (int spalte : spalten)
                            gesucht.insert(schluessel(spalte, jeBand ? band : char(0), wert));
                }
            }
        }
    }
    // A log without a counted multiplier asks for no mark: its rows are not
    // read.
    if (gesucht.isEmpty())
        return false;
    // The marks the rows hold, by column and band, and by column for the
    // whole log.
    for (bool da = log.Erste(4, eDBLimitCache); da && !gesucht.isEmpty(); da = log.Naechste(false, true)) {
        if (log.clistdoppelt())
            continue;
        const std::array<QString, 3> marken{log.clMulti(), log.clmulti2(), log.clMulti3()};
        for (int spalte = 1; spalte <= 3; ++spalte) {
            const QString& m = marken[std::size_t(spalte - 1)];
            if (m.trimmed().isEmpty())
                continue;
            gesucht.remove(schluessel(spalte, log.clBandcode(), m));
            gesucht.remove(schluessel(spalte, 0, m));
        }
    }
    return !gesucht.isEmpty();
}

// --- Taking a judgement back ----------------------------------------------------------------

void TLogSitzung::nimmNeueMultiesZurueck()
{
    m_bewertetesBild.clear();
    // An import run shows no list and reads no mark: it clears them once,
    // at its end.
    if (!m_adifImportLaeuft)
        loescheMultiMarken();
    if (m_NeuMulties[4].str().trimmed() == QStringLiteral("NM"))
        m_NeuMulties[4].clear();
    const QString dxcc = m_NeuMulties[2].str().trimmed();
    const bool dlZurueck = dienste.contestRec && dienste.contestRec().MultiSet.contains(3);
    if (!dxcc.isEmpty() && (dxcc != QStringLiteral("DL") || dlZurueck)) {
        m_NeuMulties[2] = bewertungAuf(m_NeuMulties[2].str(), 8);
        nimmMultiZurueck(2);
    }
    for (std::uint8_t art : {4, 18, 5, 6, 10, 1, 22, 12, 15, 16, 19})
        if (!m_NeuMulties[art].isEmpty())
            nimmMultiZurueck(art);
}

void TLogSitzung::nimmMultiZurueck(std::uint8_t art)
{
    static const TContestRec leer{};
    const TContestRec& R = dienste.contestRec ? dienste.contestRec() : leer;
    const QString wert = m_NeuMulties[art].str();
    const QByteArray schluessel = bewertungSchluessel(wert);
    for (int i = 1; i <= 1000; ++i) {
        TMultiItem& m = multiSlot(art, i);
        if (m.s.isEmpty())
            break;
        if (bewertungGleich(m, schluessel)) {
            for (int k = i; k < 1000; ++k)
                multiSlot(art, k) = multiSlot(art, k + 1);
            TMultiItem& letzter = multiSlot(art, 1000);
            letzter.s.clear();
            letzter.si = 0;
            break;
        }
    }
    // The extra weight of the value, for the DOK with the DOK of the value.
    int z = 0;
    TdbContest* kopf = kopfTabelle();
    if (TContLogAlle* regeln = regelwerk(); regeln && kopf && m_dbcontestQSO) {
        TdbContest& q = *m_dbcontestQSO;
        if (art == 4) {
            const QString altDok = q.clDOK();
            const char altDistrikt = q.clDistrikt();
            const QString d = TContLogAlle::GetDistriktBuchstabe(wert, R);
            (void)q.setclDOK(wert.trimmed(), d.isEmpty() ? ' ' : d.at(0).toLatin1());
            z = regeln->ZusatzMultiPunkte(art, q, *kopf, R);
            (void)q.setclDOK(altDok, altDistrikt);
        } else {
            z = regeln->ZusatzMultiPunkte(art, q, *kopf, R);
        }
    }
    const std::uint8_t per = bewertungZaehlweise(R, art);
    const char band = m_dbcontestQSO ? m_dbcontestQSO->clBandcode() : 0;
    if (band == m_aktBand || per == 1) {
        auto senke = [z](std::int32_t& n) {
            n = std::max(0, n - 1);
            n = n > z ? n - z : 0;
        };
        senke(m_wagMulti);
        const std::uint8_t slot = BandSlot(m_aktBand, per, QChar(), true);
        if (slot > 0) {
            std::int32_t n = m_arrMulties[slot];
            senke(n);
            m_arrMulties[slot] = n;
        }
    }
    m_NeuMulties[art].clear();
}

} // namespace melvok
