// The score panel: QSOs, multipliers and points of up to seven bands, and
// the claimed score written out as multipliers times points.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/ansatzpunkte.h"
#include "core/text/hpstrings.h"
#include "refdata/baender.h"
#include "settings/setups.h"
#include "ui/forms/formbauer.h"

#include <QLabel>

namespace melvok {

namespace {

constexpr TColor kPunkteSilber = 0xC0C0C0;
constexpr TColor kPunkteGelb = 0x00FFFF; // 255, 255, 0

QString punkteZahl5(std::int64_t n)
{
    return oStrings ? oStrings->Str(n, 5) : QString::number(n).rightJustified(5);
}

// The band list entry (1..100) that row n (1..7) of the score panel shows;
// 0 when the row has no band.
int punktestandBandIndex(const TContestRec& rec, const TArrLongint255& arrQSO, int n)
{
    int belegt = 0;
    for (int i = 1; i <= 100; ++i)
        if (rec.BandArray[i] != 0)
            ++belegt;
    if (belegt <= 7)
        return rec.BandArray[n] != 0 ? n : 0;
    // More bands than rows: the rows show the bands that have QSOs.
    int gefunden = 0;
    for (int i = 1; i <= 100; ++i) {
        const char16_t b = rec.BandArray[i];
        if (b != 0 && b <= 255 && arrQSO[int(b)] > 0 && ++gefunden == n)
            return i;
    }
    return 0;
}

} // namespace

void TContestLogStd::ZeigePunktestand()
{
    // An import run shows the score once, at its end.
    if (sitzung().adifImportLaeuft())
        return;
    const TContestRec& rec = AktContestRec();
    const bool ohneMultis = rec.MultiSet.isEmpty();
    const bool multiZeilen = rec.MultiPro == 0 || rec.MultiPro == 2;
    std::array<char16_t, 7> band{};
    for (int n = 1; n <= 7; ++n) {
        const int i = punktestandBandIndex(rec, sitzung().arrQSO(), n);
        band[size_t(n - 1)] = i > 0 ? rec.BandArray[i] : 0;
    }
    auto bandName = [](char16_t b) {
        return oBaender ? oBaender->Code2BandName(QChar(b), false) : QString(QChar(b));
    };
    auto zahl = [](const TArrLongint255& a, char16_t b) -> std::int32_t {
        return b == 0 || b > 255 ? 0 : a[int(b)];
    };

    // Rows.
    for (size_t z = 0; z < 7; ++z) {
        const char16_t b = band[z];
        const bool hatBand = b != 0;
        const QString name = hatBand ? bandName(b) : QString();
        lQSOZeile[z]->setVisible(hatBand);
        leQSOZeile[z]->setVisible(hatBand);
        lQSOZeile[z]->setText(name);
        const bool multi = hatBand && multiZeilen && !rec.MultiSindPunkte && !ohneMultis;
        lMultiZeile[z]->setVisible(multi);
        leMultiZeile[z]->setVisible(multi);
        if (multi)
            lMultiZeile[z]->setText(name);
        const bool punkte = hatBand && !(rec.MultiSindPunkte && rec.MultiPro != 0);
        lPunkteZeile[z]->setVisible(punkte);
        lePunkteZeile[z]->setVisible(punkte);
        lPunkteZeile[z]->setText(name);
        if (hatBand) {
            leQSOZeile[z]->setText(punkteZahl5(zahl(sitzung().arrQSO(), b)));
            if (multi)
                leMultiZeile[z]->setText(punkteZahl5(zahl(sitzung().arrMulties(), b)));
            if (!rec.MultiSindPunkte)
                lePunkteZeile[z]->setText(punkteZahl5(zahl(sitzung().arrPunkte(), b)));
        }
        // The row of the current band is yellow, the others silver.
        const TColor farbe = hatBand && b == char16_t(static_cast<unsigned char>(aktBand())) ? kPunkteGelb
                                                                                            : kPunkteSilber;
        for (QLabel* l : {lQSOZeile[z], leQSOZeile[z], lMultiZeile[z], leMultiZeile[z], lPunkteZeile[z],
                          lePunkteZeile[z]}) {
            setzeSchriftfarbe(l, farbe);
            l->adjustSize();
        }
    }
    // The headings are only hidden here: the entry form's layout decides
    // where they show (it moves the points block up when the multiplier
    // rows stay empty).
    if (rec.MultiSindPunkte && rec.MultiPro != 0) {
        Label27->hide();
        Label30_->hide();
    }
    if (ohneMultis) {
        Label11->hide();
        Label24->hide();
    }
    if (rec.MultiSindPunkte) {
        lePunkte_->hide();
        lPunkte_->hide();
        lemulti_->setText(QStringLiteral("Punkte"));
    }

    // Totals: the session's figures by the one rule of the contest model,
    // from its counters of the bands the log scores on.
    const TLogSumme summe = sitzung().summen();
    const std::int64_t Q = summe.qso, P = summe.punkte, M = summe.multis, S = summe.score;

    ltotalqso->setText(QString::number(Q) + QStringLiteral(" QSO"));
    QString multiText = QString::number(M);
    if (rec.nMultiMal || rec.MultiMalPunkteProBand) {
        const QString name = rec.cMultiName.str();
        if (name == QStringLiteral("PLZ"))
            multiText += QStringLiteral(" PLZ");
        else if (name == QStringLiteral("Prefix"))
            multiText += QStringLiteral(" Präfixe");
        else
            multiText += QStringLiteral(" Multi");
    } else if (!rec.MultiSindPunkte) {
        multiText += QStringLiteral(" Multi x");
    }
    if (ohneMultis)
        multiText.clear();
    ltotalmulti->setText(multiText);
    ltotalpunkte->show();
    if (rec.MultiMalPunkteProBand) {
        ltotalpunkte->setText(QString::number(P) + QStringLiteral(" Punkte"));
        ltotalpunkte->hide();
    } else if (ohneMultis) {
        ltotalpunkte->clear();
    } else if (rec.MultiSindPunkte) {
        ltotalmulti->clear();
        ltotalpunkte->setText(QString::number(M) + QStringLiteral(" Punkte ="));
    } else {
        ltotalpunkte->setText(QString::number(P) + QStringLiteral(" Punkte ="));
    }
    ltotal->setText(QString::number(S) + QStringLiteral(" Pkt."));
    for (QLabel* l : {ltotalqso, ltotalmulti, ltotalpunkte, ltotal})
        l->adjustSize();
}

void TContestLogStd::ShowStatistik()
{
    // The main log's statistics belong to the newer window look only.
    if (oSetups && oSetups->XV7Fkt(eXV7FktNurNeuLayout))
        return;
}

void TContestLogStd::CheckBoxStatistikClick() { ShowStatistik(); }

} // namespace melvok
