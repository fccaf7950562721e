// The multipliers of the QSO in the editor: which of its values are new
// (per kind of the contest's multiplier set), the window's sorted table of
// worked values with the marks of the QSO in the editor, the take-back of a
// judgement when the call changes, and the multiplier area that shows the
// table in colour.
#include "contestlog/window/contlogstd.h"
#include "contestlog/window/multiflaeche.h"
#include "contestlog/checks/multisuchgedaechtnis.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "core/services/statistikentype.h"
#include "core/text/cp1252.h"
#include "refdata/baender.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "settings/setups.h"
#include "ui/controls/hpedit.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/formbauer.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace melvok {

namespace {

constexpr TColor kMultiRot = 0x0000FF;      // 255, 0, 0
constexpr TColor kMultiGruen = 0x008000;    // 0, 128, 0
constexpr TColor kMultiGrau = 0x808080;     // 128, 128, 128
constexpr TColor kMultiWeiss = 0xFFFFFF;
constexpr TColor kMultiHellrot = 0x5E5EFF;  // 255, 94, 94
constexpr TColor kMultiHellgruen = 0x35BE18; // 24, 190, 53

// The kinds in the order they are judged, with the width of their values.
struct MultiArtBreite {
    std::uint8_t art;
    int breite;
};
constexpr std::array<MultiArtBreite, 12> kMultiArten{{{2, 8}, {1, 4}, {22, 4}, {12, 8}, {15, 8}, {16, 8},
                                                      {19, 8}, {4, 8}, {18, 8}, {10, 14}, {5, 4}, {6, 6}}};

QString multiAuf(const QString& s, int breite) { return s.leftJustified(breite, QLatin1Char(' '), true); }

// The bytes of a text padded or cut to 8: the key that equal values share.
QByteArray multiSchluessel(const QString& s) { return toCp1252(multiAuf(s, 8)); }

std::string_view multiText(const TMultiItem& m)
{
    return std::string_view(m.s.data, size_t(m.s.length()));
}

bool multiGleich(const TMultiItem& m, const QByteArray& schluessel)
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
bool multiArtAktiv(const TContestRec& rec, std::uint8_t art)
{
    if (art == 4)
        return rec.MultiSet.contains(4) || rec.MultiSet.contains(8) || rec.MultiSet.contains(17);
    return rec.MultiSet.contains(art);
}

} // namespace

QSet<int> TContestLogStd::multiSuchSchluessel(const TContestRec& R)
{
    QSet<int> keys;
    for (const MultiArtBreite& ab : kMultiArten) {
        if (!multiArtAktiv(R, ab.art))
            continue;
        for (bool mitBand : {false, true})
            if (const int k = TContLogAlle::MultiSuchSchluessel(ab.art, mitBand); k > 0)
                keys << k;
    }
    return keys;
}

// --- Small helpers of the window --------------------------------------------------------

// The counting mode of a kind: kind 16 may count by a mode of its own.
static std::uint8_t contlogMultiZaehlweise(const TContestRec& rec, std::uint8_t art)
{
    if (art == 16 && rec.MultiProAbweichendMulti4 != 4)
        return rec.MultiProAbweichendMulti4;
    return rec.MultiPro;
}

static TMultiItem& contlogMultiSlot(TMultiesArray& m, std::uint8_t art, int i)
{
    return m[(int(art) - 1) * 1000 + i];
}

void TContestLogStd::loescheMultiMarken()
{
    // The marks of every kind go; each kind's 1000 slots lie side by side
    // inside the array, so they are cleared without a checked access each
    // (every check runs this).
    for (const MultiArtBreite& ab : kMultiArten) {
        TMultiItem* slot = &contlogMultiSlot(sitzung().Multies, ab.art, 1);
        for (TMultiItem* ende = slot + 1000; slot != ende; ++slot)
            slot->si = 0;
    }
}

static void contlogSetzeMultiBild(QLabel* l, const QString& name)
{
    // The picture is drawn from its file: a label that shows it already is
    // left alone (a renumbering judges every QSO of the log through here).
    if (l->property("bild").toString() == name && !l->pixmap().isNull())
        return;
    l->setProperty("bild", name);
    TFormBildressourcen* b = TBildressourcenFkt::Allg();
    l->setPixmap(b ? b->Bild(name) : QPixmap());
}

// --- Judging the QSO in the editor ----------------------------------------------------------

bool TContestLogStd::BewerteMulti(TdbContest& dbQSO, bool nurTest, TdbContest* dbArbeit)
{
    TdbContest& T = dbQSO;
    const TContestRec& R = AktContestRec();
    TContLogAlle* regeln = contlogalle();
    TdbContest* kopf = KopfTabelle();
    bool result = false;
    (void)T.setclMulti(QString());
    (void)T.setclmulti2(QString());
    if (!regeln || !kopf)
        return result;
    const char16_t code = GetTyp();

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
    if (std::none_of(kMultiArten.begin(), kMultiArten.end(),
                     [&R](const MultiArtBreite& ab) { return multiArtAktiv(R, ab.art); }))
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

    TdbContest& suche = sitzung().zaehlTabelle();
    const QString modeCode = oModi ? QString(oModi->GetModeCode(T.clMode())) : QString();

    // 5. Each enabled kind in turn.
    for (const MultiArtBreite& ab : kMultiArten) {
        const std::uint8_t art = ab.art;
        if (!multiArtAktiv(R, art))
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
        const std::uint8_t per = contlogMultiZaehlweise(R, art);
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        bool bekannt = false;
        const bool ueberAlles = per != 0 && per != 2;
        const char suchBand = ueberAlles ? char(0) : T.clBandcode();
        const QChar suchMode = modeCode.isEmpty() ? QChar() : modeCode.at(0);
        const std::optional<bool> gemerkt =
            sitzung().m_suchGedaechtnis ? sitzung().m_suchGedaechtnis->finde(art, suchBand, such, suchMode) : std::nullopt;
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
        if (!gemerkt && sitzung().m_suchGedaechtnis)
            sitzung().m_suchGedaechtnis->merke(art, suchBand, such, suchMode, bekannt);
        if (art == 4 && code == u'L')
            bekannt = false;

        if (bekannt) {
            if (nurTest)
                continue;
            QString v = art == 18 ? distrikt : wert;
            if (art == 10)
                v = multiAuf(oPrefix ? oPrefix->CallAusCall(T.clCALL()) : T.clCALL(), 14);
            const QByteArray schluessel = multiSchluessel(v);
            for (int i = 1; i <= 1000; ++i) {
                TMultiItem& m = contlogMultiSlot(sitzung().Multies, art, i);
                if (m.s.isEmpty())
                    break;
                if (multiGleich(m, schluessel)) {
                    m.si = 2;
                    const bool invers = oSetups && oSetups->getContest()->Multiinvers;
                    zeigeEinMulti(m.s.str(),
                                  invers ? QStringLiteral("contest-multirot") : QStringLiteral("contest-multigruen"),
                                  QStringLiteral("Multi bereits vorhanden:  "));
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

        // New: the QSO's multiplier columns, the table, the counters.
        const QString neu = multiAuf(art == 18 ? distrikt : wert, ab.breite);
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
        if (T.clBandcode() == aktBand)
            sitzung().wagMulti += z;
        const std::uint8_t slot = BandSlot(T.clBandcode(), per, QChar(), true);
        if (slot > 0)
            sitzung().arrMulties[slot] += z;
    }
    return result;
}

void TContestLogStd::trageNeuenMultiEin(std::uint8_t art, const QString& wert)
{
    const QByteArray schluessel = multiSchluessel(wert);
    const QByteArray ordnung = toCp1252(wert);
    const std::string_view neu(ordnung.constData(), size_t(ordnung.size()));
    int ziel = 0;
    for (int i = 1; i <= 1000; ++i) {
        TMultiItem& m = contlogMultiSlot(sitzung().Multies, art, i);
        if (m.s.isEmpty()) {
            m.s.assignBytes(ordnung.constData(), ordnung.size());
            m.si = 1;
            ziel = i;
            break;
        }
        if (multiGleich(m, schluessel)) {
            m.si = 1;
            ziel = i;
            break;
        }
        if (multiText(m) > neu) {
            // The values after it move up by one; the last one is lost.
            for (int k = 1000; k > i; --k)
                contlogMultiSlot(sitzung().Multies, art, k) = contlogMultiSlot(sitzung().Multies, art, k - 1);
            m.s.assignBytes(ordnung.constData(), ordnung.size());
            m.si = 1;
            ziel = i;
            break;
        }
    }
    if (ziel > 0) {
        const bool invers = oSetups && oSetups->getContest()->Multiinvers;
        zeigeEinMulti(contlogMultiSlot(sitzung().Multies, art, ziel).s.str(),
                      invers ? QStringLiteral("contest-multigruen") : QStringLiteral("contest-multirot"),
                      QStringLiteral("neuer Multi:  "));
    }
    sitzung().NeuMulties[art] = wert;
}

void TContestLogStd::zeigeEinMulti(const QString& text, const QString& bild, const QString& vorsatz)
{
    if (m_multiZeileAufgeschoben) {
        m_multiZeile = {text, bild, vorsatz, true};
        return;
    }
    leinmultiname->setText(text.trimmed());
    contlogSetzeMultiBild(imgeinmulti, bild);
    leinmulti->setText(vorsatz + leinmultiname->text());
    MerkeLetztenMulti(text);
}

void TContestLogStd::multiZeileAufschieben(bool an)
{
    m_multiZeileAufgeschoben = an;
    if (!an && std::exchange(m_multiZeile.offen, false))
        zeigeEinMulti(m_multiZeile.text, m_multiZeile.bild, m_multiZeile.vorsatz);
}

// --- Taking a judgement back ----------------------------------------------------------------

void TContestLogStd::NimmNeueMultiesZurueck()
{
    const TContestRec& R = AktContestRec();
    // An import run shows no table and reads no mark: it clears them once,
    // at its end.
    if (!sitzung().adifImportLaeuft)
        loescheMultiMarken();
    if (sitzung().NeuMulties[4].str().trimmed() == QStringLiteral("NM"))
        sitzung().NeuMulties[4].clear();
    const QString dxcc = sitzung().NeuMulties[2].str().trimmed();
    if (!dxcc.isEmpty() && (dxcc != QStringLiteral("DL") || R.MultiSet.contains(3))) {
        sitzung().NeuMulties[2] = multiAuf(sitzung().NeuMulties[2].str(), 8);
        nimmMultiZurueck(2);
    }
    for (std::uint8_t art : {4, 18, 5, 6, 10, 1, 22, 12, 15, 16, 19})
        if (!sitzung().NeuMulties[art].isEmpty())
            nimmMultiZurueck(art);
}

void TContestLogStd::nimmMultiZurueck(std::uint8_t art)
{
    const TContestRec& R = AktContestRec();
    const QString wert = sitzung().NeuMulties[art].str();
    const QByteArray schluessel = multiSchluessel(wert);
    for (int i = 1; i <= 1000; ++i) {
        TMultiItem& m = contlogMultiSlot(sitzung().Multies, art, i);
        if (m.s.isEmpty())
            break;
        if (multiGleich(m, schluessel)) {
            for (int k = i; k < 1000; ++k)
                contlogMultiSlot(sitzung().Multies, art, k) = contlogMultiSlot(sitzung().Multies, art, k + 1);
            TMultiItem& letzter = contlogMultiSlot(sitzung().Multies, art, 1000);
            letzter.s.clear();
            letzter.si = 0;
            break;
        }
    }
    // The extra weight of the value, for the DOK with the DOK of the value.
    int z = 0;
    TdbContest* kopf = KopfTabelle();
    if (TContLogAlle* regeln = contlogalle(); regeln && kopf && sitzung().dbcontestQSO) {
        TdbContest& q = *sitzung().dbcontestQSO;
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
    const std::uint8_t per = contlogMultiZaehlweise(R, art);
    const char band = sitzung().dbcontestQSO ? sitzung().dbcontestQSO->clBandcode() : 0;
    if (band == aktBand || per == 1) {
        auto senke = [z](std::int32_t& n) {
            n = std::max(0, n - 1);
            n = n > z ? n - z : 0;
        };
        senke(sitzung().wagMulti);
        const std::uint8_t slot = BandSlot(aktBand, per, QChar(), true);
        if (slot > 0) {
            std::int32_t n = sitzung().arrMulties[slot];
            senke(n);
            sitzung().arrMulties[slot] = n;
        }
    }
    sitzung().NeuMulties[art].clear();
}

// --- The entry area and the multiplier area ------------------------------------------------------

void TContestLogStd::AktualisiereMultiesUndPunkteImEditor(bool erzwingen)
{
    const TContestRec& R = AktContestRec();
    const char16_t code = GetTyp();
    const QString bandName = oBaender && aktBand != 0 ? oBaender->Code2BandName(QChar::fromLatin1(aktBand), false)
                                                      : QString();
    // 1. Captions.
    lePunkte_->setText(SprachText(QStringLiteral("Punkte "), QStringLiteral("Score ")) + bandName);
    QString multi = code == u'5' || code == u'P' ? QStringLiteral("Präfixe ") : QStringLiteral("Multi ");
    if (R.MultiPro == 0 || R.MultiPro == 2)
        multi += bandName;
    lemulti_->setText(multi);
    leqso_->setText(QStringLiteral("QSO ") + bandName);

    // 2. Numbers.
    lPunkte_->setText(QString::number(sitzung().wagPunkte));
    lmulti_->setText(QString::number(sitzung().wagMulti));
    lqso_->setText(QString::number(sitzung().wagQSOBand));
    QString nummer = QString::number(sitzung().wagQSO);
    if (!R.SWLMode && sitzung().dbcontestQSO) {
        const TdbContest& q = *sitzung().dbcontestQSO;
        auto gesendet = [&](std::int32_t art) { return R.ZweitRSTs == art || R.DrittRSTs == art; };
        if (gesendet(7))
            nummer = QString::number(q.cllfdNummer());
        else if (gesendet(13))
            nummer = QString::number(q.clNrAufBand());
        else if (gesendet(11))
            nummer = QString::number(q.clNrAufMode());
    }
    lNummer->setText(nummer);
    for (QLabel* l : {lePunkte_, lemulti_, leqso_, lPunkte_, lmulti_, lqso_, lNummer})
        l->adjustSize();

    // 3. The merged list of all kinds.
    static constexpr std::array<std::uint8_t, 12> kLesen{2, 4, 18, 5, 6, 10, 12, 1, 22, 15, 16, 19};
    static constexpr std::array<std::uint8_t, 12> kGleich{2, 5, 6, 10, 1, 22, 12, 15, 16, 19, 18, 4};
    // Read positions; 5 and 6 share one, as do 1 and 22.
    std::array<int, 101> pos{};
    auto position = [&](std::uint8_t art) -> int& {
        if (art == 6)
            return pos[5];
        if (art == 22)
            return pos[1];
        return pos[art];
    };
    for (int i = 0; i <= 100; ++i)
        pos[size_t(i)] = 1;
    TAllMultiesArray& alle = sitzung().allMulties;
    TAllMultiesArray& gezeichnet = sitzung().altallMulties;
    TMultiZellen& zellen = sitzung().multiZellen;
    auto aktuell = [&](std::uint8_t art) -> const TMultiItem* {
        const int p = position(art);
        if (p > 1000)
            return nullptr;
        const TMultiItem& m = contlogMultiSlot(sitzung().Multies, art, p);
        return m.s.isEmpty() ? nullptr : &m;
    };
    for (int zelle = 1; zelle <= 1000; ++zelle) {
        const TMultiItem* bester = nullptr;
        for (std::uint8_t art : kLesen) {
            const TMultiItem* m = aktuell(art);
            if (m && (!bester || multiText(*m) < multiText(*bester)))
                bester = m;
        }
        if (!bester) {
            for (int rest = zelle; rest <= 1000; ++rest) {
                alle[rest].s.clear();
                alle[rest].si = 0;
            }
            break;
        }
        std::uint8_t von = 0;
        for (std::uint8_t art : kGleich) {
            const TMultiItem* m = aktuell(art);
            if (m && multiText(*m) == multiText(*bester)) {
                von = art;
                break;
            }
        }
        alle[zelle] = *aktuell(von);
        ++position(von);
    }

    // 4. The cells, where one changed.
    bool geaendert = erzwingen;
    for (int i = 1; i <= 1000 && !geaendert; ++i)
        geaendert = alle[i].si != gezeichnet[i].si || multiText(alle[i]) != multiText(gezeichnet[i]);
    if (geaendert) {
        const bool unterstrichen = checkboxmulti->isChecked();
        const bool ohneFett = code == u'H' || code == u'k' || code == u'p';
        // A full repaint is held back until every cell is set; switching
        // the updates back on repaints the whole area, so a repaint of the
        // few cells a new call changes leaves them on.
        const bool scroll = ScrollBoxMulties->updatesEnabled();
        if (erzwingen)
            ScrollBoxMulties->setUpdatesEnabled(false);
        int zelleNr = 0;
        for (int i = 1; i <= 1000 && zelleNr < zellen.size(); ++i) {
            const TMultiItem& zelle = alle[i];
            if (zelle.s.isEmpty())
                break;
            const TMultiItem& alt = gezeichnet[i];
            TMultiZelle& z = zellen[zelleNr++];
            if (!erzwingen && zelle.si == alt.si && multiText(zelle) == multiText(alt))
                continue;
            z.text = zelle.s.str();
            bool unterstrich = false;
            if (zelle.si == 0) {
                z.gefuellt = false;
                TMultiZellen::setzeSchriftfarbe(z, kMultiGrau);
            } else if (unterstrichen) {
                z.gefuellt = false;
                TMultiZellen::setzeSchriftfarbe(z, zelle.si == 1 ? kMultiRot : kMultiGruen);
                unterstrich = true;
            } else {
                TMultiZellen::setzeHintergrund(z, zelle.si == 1 ? kMultiHellrot : kMultiHellgruen);
                z.gefuellt = true;
                TMultiZellen::setzeSchriftfarbe(z, kMultiWeiss);
            }
            z.fett = !ohneFett;
            z.unterstrichen = unterstrich;
            multiFlaeche->zelleGeaendert(z);
        }
        for (; zelleNr < zellen.size(); ++zelleNr) {
            TMultiZelle& z = zellen[zelleNr];
            if (!erzwingen && z.text == QStringLiteral(".") && z.schriftfarbe == kMultiGrau)
                continue;
            z.text = QStringLiteral(".");
            z.gefuellt = false;
            TMultiZellen::setzeSchriftfarbe(z, kMultiGrau);
            z.fett = false;
            z.unterstrichen = false;
            multiFlaeche->zelleGeaendert(z);
        }
        if (erzwingen)
            ScrollBoxMulties->setUpdatesEnabled(scroll);

        // 5.
        bool markiert = false;
        for (int i = 1; i <= 1000; ++i) {
            gezeichnet[i] = alle[i];
            markiert = markiert || alle[i].si > 0;
        }
        if (!markiert) {
            contlogSetzeMultiBild(imgeinmulti, QStringLiteral("contest-multileer"));
            leinmulti->clear();
            leinmultiname->clear();
        }
    }

    // 6.
    ZeigePunktestand();
}

// --- Handlers of the multiplier area -------------------------------------------------------------------

void TContestLogStd::ScrollBoxMultiesMouseWheel(QObject* Sender, int delta, bool& Handled)
{
    (void)Sender;
    (void)Handled;
    QScrollBar* sb = ScrollBoxMulties->verticalScrollBar();
    const int richtung = delta > 0 ? 1 : (delta < 0 ? -1 : 0);
    sb->setValue(sb->value() - richtung * sb->singleStep());
}

void TContestLogStd::TimerMultiInScrollboxsichtbarTimer()
{
    TimerMultiInScrollboxsichtbar->stop();
    ZeigeLetztenMulti();
}

void TContestLogStd::checkboxmultiClick() { AktualisiereMultiesUndPunkteImEditor(true); }

} // namespace melvok
