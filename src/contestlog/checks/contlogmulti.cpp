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

// --- The announced multiplier --------------------------------------------------------------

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

    // 3-5. The merged list of all kinds and the cells whose value changed:
    // the session lays them out, the area draws the cells it names.
    const TLogSitzung::TMultiRasterAntwort raster =
        sitzung().ordneMultiRaster(erzwingen, checkboxmulti->isChecked(), code == u'H' || code == u'k' || code == u'p');
    if (raster.geaendert) {
        // A full repaint is held back until every cell is set; switching
        // the updates back on repaints the whole area, so a repaint of the
        // few cells a new call changes leaves them on.
        const bool scroll = ScrollBoxMulties->updatesEnabled();
        if (erzwingen)
            ScrollBoxMulties->setUpdatesEnabled(false);
        for (const int i : raster.zellen)
            multiFlaeche->zelleGeaendert(sitzung().multiZellen[i]);
        if (erzwingen)
            ScrollBoxMulties->setUpdatesEnabled(scroll);
        if (!raster.markiert) {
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
