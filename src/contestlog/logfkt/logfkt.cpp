#include "contestlog/logfkt/logfkt.h"

#include "contest/tables/dbcontest.h"
#include "refdata/prefix.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/lefontscale.h"
#include "ui/forms/formbauer.h"

#include <QKeyEvent>
#include <QLabel>

#include <memory>

namespace melvok {

// --- Small call search ------------------------------------------------------------

TSucheQE_::TSucheQE_(QWidget* owner, ThpBrow* list, TdbProjectBase* project)
    : ThpForm(owner, false), dbProject(project), brow(list)
{
    setObjectName(QStringLiteral("SucheQE_"));
    setWindowTitle(QStringLiteral("Suche"));
    BorderStyle = bsDialog;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lRufzeichen = erzeugeKomponente<QLabel>(this, nullptr, QStringLiteral("lRufzeichen"), QRect(8, 12, 80, 16));
    lRufzeichen->setText(QStringLiteral("Rufzeichen:"));
    eSuche = erzeugeKomponente<ThpEdit>(this, nullptr, QStringLiteral("eSuche"), QRect(92, 8, 150, 21));
    eSuche->setMaxLength(255);
    lRufzeichen->setBuddy(eSuche);
    btnendexv4 = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("btnendexv4"), QRect(8, 40, 110, 28));
    btnendexv4->SethpKind(bkOK);
    btnendexv4->setText(QStringLiteral("&Suchen"));
    btnendexv4->SetModalResult(mrNone);
    btnendexv4->OnClick = [this] { guarded(this, [this] { btnendexv3Click(); }); };
    btnAbbruchxv4 = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("btnAbbruchxv4"),
                                                 QRect(132, 40, 110, 28));
    btnAbbruchxv4->SethpKind(bkCancel);
    btnAbbruchxv4->setText(QStringLiteral("&Abbrechen"));
    setzeClientGroesse(this, 250, 76);
    verketteTabOrder(this);
    erzeugungsMuster(this, false, true);
    initMitDaten(list, project);
}

void TSucheQE_::initMitDaten(ThpBrow* list, TdbProjectBase* project)
{
    brow = list;
    dbProject = project;
    eSuche->clear();
    eSuche->setFocus();
    eSuche->selectAll();
}

void TSucheQE_::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        done(mrCancel);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        guarded(this, [this] { btnendexv3Click(); });
        return;
    }
    ThpForm::keyPressEvent(e);
}

void TSucheQE_::btnendexv3Click()
{
    if (!brow)
        return;
    QString t;
    eSuche->GetValue(t);
    const QString U = t.left(255).toUpper();
    const QString c = oPrefix ? oPrefix->CallAusCall(U).toUpper() : U;
    brow->SetKeyNr(lbSuite ? 5 : 6, false);
    // The call goes into the key range as a value the list binds, never
    // into the SQL text.
    brow->SetLowHighKey(browKeyStr(c), browKeyStr(c + QStringLiteral("ZZZZZZ")));
    qint64 ziel = 0;
    const QString pref = oPrefix ? oPrefix->PrefAusCall(U).toUpper() : c;
    if (pref != c && !lbSuite) {
        // A call with "/" parts: the first QSO whose call begins with the
        // whole text typed, in the contest log's own table (the list shows
        // that table), walking the calls from the base call on.
        auto* log = dynamic_cast<TdbContest*>(brow->dbFeld);
        if (log) {
            TdbContest q(log->GetTyp(), log->GetLogNummer(), eTreiberSQLite);
            bool da = q.Search(c, 2, eDBLimitCache, false);
            while (da) {
                const QString call = q.clCALL().toUpper();
                if (call.left(U.size()) == U) {
                    ziel = q.getWorkRefNr();
                    break;
                }
                const QString basis = oPrefix ? oPrefix->CallAusCall(call).toUpper() : call;
                if (basis.left(c.size()) != c)
                    break;
                da = q.Naechste(false, true);
            }
        }
    }
    brow->SetAndUpdateBrowser(ziel, eBrowRefExakt, true, QString());
    done(mrOk);
}

// --- Hub ------------------------------------------------------------------------------

TLogFkt& logFkt()
{
    static TLogFkt objekt;
    return objekt;
}

bool TLogFkt::ZeigeFontScaleEinstellung(int kind, TdbProjectBase* project, ThpForm* window)
{
    if (kind != 0 && kind != 1)
        return false;
    // Dialogs are not kept between calls (no preloading): made and freed here.
    // Kind 0 works on the layout settings, kind 1 on the project's entry-screen
    // switches.
    TLEFontscaleCtrl ctrl(kind == 1, project, window);
    return ctrl.Execute();
}

void TLogFkt::ZeigeSucheKlein(ThpBrow* list, TdbProjectBase* project, bool contest)
{
    // A search window that cannot be made is shown once here; the list it
    // was opened from stays open and keeps the key and range set so far.
    guarded(nullptr, [&] {
        TSucheQE_ f(nullptr, list, project);
        f.lbSuite = !contest;
        (void)f.ShowTransparentModal(nullptr);
    });
}

} // namespace melvok
