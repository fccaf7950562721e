// The multipliers of the QSO in the editor as the window shows them: the
// judgement and the take-back are the session's (the lists, marks and
// counters it holds); here the announced value's line and the multiplier
// area that shows the lists in colour.
#include "contestlog/window/contlogstd.h"
#include "contestlog/window/multiflaeche.h"

#include "contest/tables/dbcontest.h"
#include "core/services/statistikentype.h"
#include "refdata/baender.h"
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
#include <string_view>

namespace melvok {

namespace {

constexpr TColor kMultiRot = 0x0000FF;      // 255, 0, 0
constexpr TColor kMultiGruen = 0x008000;    // 0, 128, 0
constexpr TColor kMultiGrau = 0x808080;     // 128, 128, 128
constexpr TColor kMultiWeiss = 0xFFFFFF;
constexpr TColor kMultiHellrot = 0x5E5EFF;  // 255, 94, 94
constexpr TColor kMultiHellgruen = 0x35BE18; // 24, 190, 53

std::string_view multiText(const TMultiItem& m)
{
    return std::string_view(m.s.data, size_t(m.s.length()));
}

} // namespace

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
    return sitzung().bewerteMulti(dbQSO, nurTest, dbArbeit);
}

void TContestLogStd::NimmNeueMultiesZurueck() { sitzung().nimmNeueMultiesZurueck(); }

void TContestLogStd::zeigeEinMulti(const QString& text, bool neu)
{
    // A new value shows red, a known one green; the setting swaps them.
    const bool rot = neu != (oSetups && oSetups->getContest()->Multiinvers);
    leinmultiname->setText(text.trimmed());
    contlogSetzeMultiBild(imgeinmulti, rot ? QStringLiteral("contest-multirot") : QStringLiteral("contest-multigruen"));
    leinmulti->setText((neu ? QStringLiteral("neuer Multi:  ") : QStringLiteral("Multi bereits vorhanden:  "))
                       + leinmultiname->text());
    MerkeLetztenMulti(text);
}

// --- The entry area and the multiplier area ------------------------------------------------------

void TContestLogStd::AktualisiereMultiesUndPunkteImEditor(bool erzwingen)
{
    const TContestRec& R = AktContestRec();
    const char16_t code = GetTyp();
    const QString bandName = oBaender && aktBand() != 0 ? oBaender->Code2BandName(QChar::fromLatin1(aktBand()), false)
                                                      : QString();
    // 1. Captions.
    lePunkte_->setText(SprachText(QStringLiteral("Punkte "), QStringLiteral("Score ")) + bandName);
    QString multi = code == u'5' || code == u'P' ? QStringLiteral("Präfixe ") : QStringLiteral("Multi ");
    if (R.MultiPro == 0 || R.MultiPro == 2)
        multi += bandName;
    lemulti_->setText(multi);
    leqso_->setText(QStringLiteral("QSO ") + bandName);

    // 2. Numbers.
    lPunkte_->setText(QString::number(sitzung().wagPunkte()));
    lmulti_->setText(QString::number(sitzung().wagMulti()));
    lqso_->setText(QString::number(sitzung().wagQSOBand()));
    QString nummer = QString::number(sitzung().wagQSO());
    if (!R.SWLMode && sitzung().dbcontestQSO()) {
        const TdbContest& q = *sitzung().dbcontestQSO();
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
        const TMultiItem& m = sitzung().multiSlot(art, p);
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
