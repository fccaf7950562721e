// The entry-window helpers of the contest log windows: automatic date and
// time, the button panels while the log list has the focus, and the
// old-style open and close of a log's tables.
#include "contestlog/helfer/contlogfenster.h"

#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/services/statistikentype.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpedit.h"
#include "ui/forms/formbauer.h"

#include <QAbstractButton>
#include <QLabel>

namespace melvok {

namespace {

constexpr TColor kFensterNavy = 0x800000;
constexpr TColor kFensterRot = 0x0000FF;

// Reaches only the panel's direct children; buttons nested in a further container are not switched
// here.
void fensterKnoepfeFreigeben(QWidget* panel, bool an)
{
    if (!panel)
        return;
    for (QObject* o : panel->children())
        if (auto* b = qobject_cast<QAbstractButton*>(o))
            b->setEnabled(an);
}

} // namespace

// Date and time are handled independently, each only if its flag is set. The QSO buffer gets the
// value even when the edit field or label is null, so the record does not depend on which of them
// exists.
void TContLogFenster::alleZeitTimer(TdbContest& dbContestQSO, ThpEdit* eDatum, ThpEdit* eZeit, QLabel* lDatum,
                                    QLabel* lZeit, bool datumauto, bool zeitauto)
{
    if (!oDates)
        return;
    if (datumauto) {
        const std::int32_t heute = oDates->TodayUTC();
        dbContestQSO.setclDatum(heute);
        const QString s = ToDates::DateToDateString(heute, PicDatum);
        if (eDatum)
            eDatum->SetValue(s);
        if (lDatum) {
            lDatum->setText(s);
            lDatum->adjustSize();
        }
    }
    if (zeitauto) {
        const std::int32_t jetzt = oDates->CurrentTimeUTC();
        dbContestQSO.setclZeit(jetzt);
        // The edit field gets hours and minutes, the label the PicZeit form; the buffer above has
        // taken the clock value itself, not a text made from it.
        if (eZeit)
            eZeit->SetValue(ToDates::TimeToTimeString(jetzt, QStringLiteral("hh:mm")));
        if (lZeit) {
            lZeit->setText(ToDates::TimeToTimeString(jetzt, PicZeit));
            lZeit->adjustSize();
        }
    }
}

// With en true the two upper panels are usable and the lower one is locked, under a navy caption;
// with false it is the reverse, under a red one.
void TContLogFenster::EnableButtonsOben(bool en, QWidget* panelButtonsObena, QWidget* panelButtonsObenb,
                                        QWidget* panelButtonsUnten, QWidget* panelBrowCaption, QLabel* lBrowCaption,
                                        ThpBrow* brow, const QString& Logname, void* browCtrl)
{
    (void)Logname;
    (void)browCtrl;
    fensterKnoepfeFreigeben(panelButtonsObena, en);
    fensterKnoepfeFreigeben(panelButtonsObenb, en);
    fensterKnoepfeFreigeben(panelButtonsUnten, !en);
    if (panelBrowCaption)
        setzeFarbe(panelBrowCaption, en ? kFensterNavy : kFensterRot);
    if (lBrowCaption) {
        setzeSchriftfarbe(lBrowCaption, clWhite);
        // isHidden is true only for a widget hidden explicitly, so a list whose window is not yet
        // on screen still gets its caption. With no list, or a hidden one, the old text stays.
        if (brow && !brow->isHidden())
            lBrowCaption->setText(en ? SprachText(QStringLiteral("Contest-Logbuch"), QStringLiteral("Contest-logbook"))
                                     : SprachText(QString::fromUtf8("Contest-Logbuch (ESC: zurück zur Eingabe)"),
                                                  QStringLiteral("Contest-logbook (ESC: return to entry)")));
    }
}

bool TContLogFenster::OeffneDateien_alt(std::unique_ptr<TdbContest>& dbContestQSO, enumContest qsotyp, int LogNr)
{
    dbContestQSO = std::make_unique<TdbContest>(qsotyp, LogNr, eTreiberSQLite);
    return true;
}

// Writes both header records back, then frees the QSO table. A failed Change only turns the result
// false; the remaining steps still run. For example, with header number 12 whose Change fails and
// an additional header numbered 0, the second is cleared, the table is freed and false is
// returned.
bool TContLogFenster::SchliesseDateien_alt(std::unique_ptr<TdbContest>& dbContestQSO, TdbContest& dbContestKopf,
                                           TdbContest& dbContestKopfZus)
{
    bool ok = true;
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    // A number of 0 or less counts as no stored header, so the buffer is cleared and nothing is
    // written.
    if (kopf.Nummer <= 0)
        dbContestKopf.Clear();
    else if (!dbContestKopf.Change(eDBChangeStd))
        ok = false;
    TContestKopfZus zus{};
    dbContestKopfZus.getRecKopfZus(zus);
    if (zus.Nummer <= 0)
        dbContestKopfZus.Clear();
    else if (!dbContestKopfZus.Change(eDBChangeStd))
        ok = false;
    // After this the caller's pointer is null, also when a header could not be written.
    dbContestQSO.reset();
    return ok;
}

} // namespace melvok
