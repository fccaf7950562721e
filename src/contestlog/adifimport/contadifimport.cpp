// The ADIF import dialog and its controller.
#include "contestlog/adifimport/contadifimport.h"

#include "contestlog/adifimport/adifimportregeln.h"
#include "shell/modulcontest.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/kleinectrls.h"
#include "ui/controls/meldungen.h"
#include "ui/controls/sysdialogs.h"
#include "ui/forms/formbauer.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QTabWidget>

#include <QScopeGuard>

namespace melvok {

namespace {

// The left list hands a dragged tag over as plain text.
class AdifTagListe : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Plain text is the one format offered, and it is the format that the right list's event
    // filter reads back with text().
    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
    // Only the first dragged item travels. With no items the data carries no text, so the
    // receiving side reads an empty tag and refuses it. The object is handed to the caller, which
    // owns it.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        auto* m = new QMimeData;
        if (!items.isEmpty())
            m->setText(items.first()->text());
        return m;
    }
};

} // namespace

QStringList adifImportLogFelder()
{
    // These fixed rows come first in the right list; Execute supplies further ones that
    // DatenInForm puts behind them. The row text is also the key under which an assignment is
    // later passed on, so it must stay an exact tag name without a parenthesis.
    return {QStringLiteral("CALL"),     QStringLiteral("QSO_DATE"), QStringLiteral("TIME_ON"),
            QStringLiteral("RST_SENT"), QStringLiteral("RST_RCVD"), QStringLiteral("BAND"),
            QStringLiteral("FREQ"),     QStringLiteral("MODE")};
}

// Either case: the file dialog tells case apart on this system.
QString adifImportFilter() { return QStringLiteral("ADIF-Datei (*.adi, *.adif)|*.adi;*.ADI;*.adif;*.ADIF"); }

// --- Controller ----------------------------------------------------------------------

TContestAdifimportCtrl::TContestAdifimportCtrl(QWidget* owner, const TContestRec& ContestRec)
    : aowner(owner), contestRec(ContestRec)
{
}

TContestAdifimportCtrl::~TContestAdifimportCtrl() = default;

// Parses the file, keeps the result in tsadifdatei and fills the left list with its tags. Both
// callers discard the return value; the outcome shows in tsadifdatei and in the list.
bool TContestAdifimportCtrl::LadeListeLinks(const QString& Dateiname, QListWidget& listelinks,
                                            QListWidget& listerechts)
{
    (void)listerechts;
    // addItems below appends, so without this the tags of an earlier file would mix with those of
    // the new one.
    listelinks.clear();
    if (!QFileInfo::exists(Dateiname)) {
        if (oMessages)
            oMessages->hpHinweis(QString(), QString(), QStringLiteral("Datei existiert nicht"), false);
        return false;
    }
    // A file can exist and still yield no result here, so this second check is needed before the
    // optional is dereferenced. Both cases give the user the same message.
    std::optional<AdifDatei> datei = leseAdifDatei(Dateiname);
    if (!datei) {
        if (oMessages)
            oMessages->hpHinweis(QString(), QString(), QStringLiteral("Datei existiert nicht"), false);
        return false;
    }
    // The parsed file belongs to the controller, not to the form, because the form is gone when
    // Execute returns. After the move datei must not be read any more, so the tags are taken from
    // the member.
    tsadifdatei = std::move(datei);
    listelinks.addItems(adifImportTags(*tsadifdatei));
    // A file without a single ADIF record (another kind of file, or every
    // record broken) says so: there is nothing to assign.
    if (tsadifdatei->saetze.empty() && oMessages) {
        // The count of rejected records is added as a second line only when there are some. A file
        // of another kind with nothing rejected gives the first line alone.
        QString text = adifKeineSaetzeMeldung();
        TAdifImportZaehler z;
        adifVerworfeneZaehlen(*tsadifdatei, nullptr, z);
        if (z.verworfen > 0)
            text += QStringLiteral("\r\n") + adifVerworfeneMeldung(z);
        oMessages->hpHinweis(QString(), QString(), text, false);
    }
    return false;
}

// Runs the whole dialog: gathers the extra log fields, shows the form, and on Start copies the
// user's choices into the controller's fields. On Cancel modebandcheck, datumzeitcheck and
// tsadiffelder keep their previous values.
bool TContestAdifimportCtrl::Execute()
{
    TContestAdifimportCtrlRec R;
    for (const TContestText* c : {&contestRec.RST2caption, &contestRec.RST3caption, &contestRec.RST4caption}) {
        const QString t = c->str().trimmed();
        // Blank captions would give empty rows to drop on. Upper case matters for the exact
        // comparison in DatenInForm: a caption " srx " becomes "SRX" and so collapses with the
        // fixed SRX added below into one row.
        if (!t.isEmpty())
            R.rechtszusatz_ts.append(t.toUpper());
    }
    R.rechtszusatz_ts << QStringLiteral("SRX") << QStringLiteral("SRX_STRING") << QStringLiteral("STX")
                      << QStringLiteral("STX_STRING");
    // A listener log's second call, under the tag its export writes it
    // with.
    if (contestRec.SWLMode)
        R.rechtszusatz_ts << QStringLiteral("WKD");
    const QString uebergeben = oModulContestFkt ? oModulContestFkt->ImportDateiname : QString();
    // The file button is shown only when no file name was handed over; otherwise that file is
    // loaded before the dialog appears.
    R.btndatei_v = uebergeben.isEmpty();

    // A dialog that fails (to build, to load the file) reaches the caller's
    // guarded handler, which reports it; Cancel answers false in silence.
    auto formEnde = qScopeGuard([this] { form = nullptr; });
    // The form lives on the stack and is declared after the guard, so on every way out it is
    // destroyed first and the form pointer is cleared afterwards.
    TContestAdifimportForm f(aowner, this);
    form = &f;
    f.DatenInForm(R);
    if (!R.btndatei_v)
        (void)LadeListeLinks(uebergeben, *f.ListeLinks, *f.ListeRechtsLB);
    const bool start = f.ShowTransparentModal(aowner) == mrOk;
    if (start) {
        f.DatenAusForm(R);
        modebandcheck = R.modebandcheck_b;
        datumzeitcheck = R.datumzeitcheck_b;
        tsadiffelder = R.listerechts_ts;
    }
    // True needs both the Start button and a parsed file, so a caller that gets true can rely on
    // tsadifdatei holding a value.
    return start && tsadifdatei.has_value();
}

// --- Form ----------------------------------------------------------------------------

TContestAdifimportForm::TContestAdifimportForm(QWidget* aowner, TContestAdifimportCtrl* ctrl)
    : ThpForm(aowner, false), Ctrl(ctrl)
{
    setObjectName(QStringLiteral("ContestAdifimportForm"));
    setWindowTitle(QStringLiteral("ADIF-Import"));
    BorderStyle = bsDialog;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));

    Label2 = erzeugeKomponente<QLabel>(this, nullptr, QStringLiteral("Label2"), QRect(8, 8, 505, 30));
    Label2->setWordWrap(true);
    Label2->setText(QString::fromUtf8("Mit dieser Funktion können ADIF-Dateien anderer Logbücher eingelesen werden."));
    btndatei = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("btndatei"), QRect(8, 42, 180, 28));
    btndatei->setText(QString::fromUtf8("ADIF-Datei auswählen"));
    btndatei->OnClick = [this] { guarded(this, [this] { btndateiClick(); }); };

    PageControl1 = erzeugeKomponente<QTabWidget>(this, nullptr, QStringLiteral("PageControl1"),
                                                 QRect(8, 78, 505, 270));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Feldzuordnung"));
    // The page's controls are built like the form's own, so that they scale
    // with the font.
    Label1 = erzeugeKomponente<QLabel>(this, TabSheet1, QStringLiteral("Label1"), QRect(8, 6, 485, 32));
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("Ziehen Sie mit der Maus die gewünschten Einträge aus der linken in die rechte Liste."));
    Label3 = erzeugeKomponente<QLabel>(this, TabSheet1, QStringLiteral("Label3"), QRect(8, 42, 230, 17));
    Label3->setText(QStringLiteral("Felder der ADIF-Datei"));
    Label4 = erzeugeKomponente<QLabel>(this, TabSheet1, QStringLiteral("Label4"), QRect(254, 42, 230, 17));
    Label4->setText(QStringLiteral("Felder im Log"));
    ListeLinks = erzeugeKomponente<AdifTagListe>(this, TabSheet1, QStringLiteral("ListeLinks"), QRect(8, 62, 230, 170));
    ListeLinks->setDragEnabled(true);
    ListeLinks->setDragDropMode(QAbstractItemView::DragOnly);
    // With a copy action the view does not remove the dragged row by itself. ListeRechtsLBDragDrop
    // takes it out, and only after a valid assignment.
    ListeLinks->setDefaultDropAction(Qt::CopyAction);
    ListeRechtsLB = erzeugeKomponente<QListWidget>(this, TabSheet1, QStringLiteral("ListeRechtsLB"),
                                                   QRect(254, 62, 230, 170));
    ListeRechtsLB->addItems(adifImportLogFelder());
    // This mode switches accepting drops off again, so the two setAcceptDrops calls must come
    // after it. The list's built-in drop handling stays off, and the event filter does the work
    // instead.
    ListeRechtsLB->setDragDropMode(QAbstractItemView::NoDragDrop);
    ListeRechtsLB->viewport()->setAcceptDrops(true);
    ListeRechtsLB->setAcceptDrops(true);
    // Drag events over an item view arrive at its viewport, not at the list widget, so the filter
    // has to sit there.
    ListeRechtsLB->viewport()->installEventFilter(this);

    checkkeincheckModeBand = erzeugeKomponente<ThpCheckBox>(this, nullptr, QStringLiteral("checkkeincheckModeBand"),
                                                            QRect(8, 356, 240, 20));
    checkkeincheckModeBand->setText(QString::fromUtf8("Mode/Band-Überprüfung"));
    checkkeincheckDatumZeit = erzeugeKomponente<ThpCheckBox>(this, nullptr, QStringLiteral("checkkeincheckDatumZeit"),
                                                             QRect(8, 380, 240, 20));
    checkkeincheckDatumZeit->setText(QString::fromUtf8("Datum/Zeit-Überprüfung"));

    btnimportstart = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("btnimportstart"),
                                                  QRect(317, 386, 96, 30));
    btnimportstart->setText(QStringLiteral("Start"));
    btnimportstart->SetDefault(true);
    btnimportstart->SetModalResult(mrOk);
    // Stays disabled until ListeRechtsLBDragDrop has made a first assignment, so an import cannot
    // be started with nothing assigned.
    btnimportstart->setEnabled(false);
    BitBtn1 = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("BitBtn1"), QRect(417, 386, 96, 30));
    BitBtn1->SethpKind(bkCancel);
    BitBtn1->setText(QStringLiteral("Abbruch"));
    BitBtn1->SetCancel(true);
    BitBtn1->SetModalResult(mrCancel);

    // The client size follows from the fixed rectangles: the buttons end at 417 + 96 = 513, plus a
    // margin of 8 gives 521; downwards 386 + 30 = 416, plus 10 gives 426. Moving a control means
    // adjusting these too.
    setzeClientGroesse(this, 521, 426);
    verketteTabOrder(this);
    erzeugungsMuster(this, false, true);
}

// Extra fields go behind the fixed ones, and a name already present is skipped. The comparison is
// case-sensitive and also catches duplicates within the extra fields, since each is added before
// the next is looked up.
void TContestAdifimportForm::DatenInForm(const TContestAdifimportCtrlRec& R)
{
    for (const QString& z : R.rechtszusatz_ts)
        if (ListeRechtsLB->findItems(z, Qt::MatchExactly).isEmpty())
            ListeRechtsLB->addItem(z);
    btndatei->setVisible(R.btndatei_v);
    checkkeincheckModeBand->setChecked(R.modebandcheck_b);
    checkkeincheckDatumZeit->setChecked(R.datumzeitcheck_b);
}

// Assignments are carried in the row text itself: an untouched row gives "CALL", an assigned one
// "CALL (TAG)". All rows are passed on in list order, assigned or not.
void TContestAdifimportForm::DatenAusForm(TContestAdifimportCtrlRec& R) const
{
    R.modebandcheck_b = checkkeincheckModeBand->isChecked();
    R.datumzeitcheck_b = checkkeincheckDatumZeit->isChecked();
    R.listerechts_ts.clear();
    for (int i = 0; i < ListeRechtsLB->count(); ++i)
        R.listerechts_ts.append(ListeRechtsLB->item(i)->text());
}

void TContestAdifimportForm::btndateiClick()
{
    if (!oSysDialogs || !Ctrl)
        return;
    const QString name = oSysDialogs->GetOpenDateiname(QString::fromUtf8("ADIF-Datei auswählen"), adifImportFilter(),
                                                       QString());
    // An empty name means no file was chosen; the lists and the loaded file then stay as they are.
    if (name.isEmpty())
        return;
    (void)Ctrl->LadeListeLinks(name, *ListeLinks, *ListeRechtsLB);
    // Covers a file that has records but offers no tag for the left list. The check on saetze
    // avoids a second message, because LadeListeLinks has already reported a file without records.
    if (Ctrl->tsadifdatei && !Ctrl->tsadifdatei->saetze.empty() && ListeLinks->count() == 0 && oMessages)
        oMessages->hpHinweis(QStringLiteral("Conteste"), QStringLiteral("Import"),
                             QStringLiteral("Alle Felder zugeordnet"), false);
}

// Decides whether a tag may land at a position, for the moves as well as for the drop itself. The
// tag must still be in the left list, which also turns away plain text dragged in from elsewhere.
bool TContestAdifimportForm::ListeRechtsLBDragOver(const QPoint& pos, const QString& tag) const
{
    if (tag.isEmpty() || ListeLinks->findItems(tag, Qt::MatchExactly).isEmpty())
        return false;
    // There is no item below the last row, so the pointer can be null. An opening parenthesis
    // marks a row that already has its tag, which limits each row to one.
    const QListWidgetItem* ziel = ListeRechtsLB->itemAt(pos);
    return ziel && !ziel->text().contains(QLatin1Char('('));
}

void TContestAdifimportForm::ListeRechtsLBDragDrop(const QPoint& pos, const QString& tag)
{
    // The check is repeated for the drop, so nothing depends on the answer given to an earlier
    // move.
    if (!ListeRechtsLBDragOver(pos, tag))
        return;
    QListWidgetItem* ziel = ListeRechtsLB->itemAt(pos);
    // Dropping "BAND_RX" on "BAND" turns the row into "BAND (BAND_RX)". From then on
    // ListeRechtsLBDragOver refuses this row.
    ziel->setText(ziel->text() + QStringLiteral(" (") + tag + QLatin1Char(')'));
    const QList<QListWidgetItem*> quelle = ListeLinks->findItems(tag, Qt::MatchExactly);
    // takeItem only detaches the item and leaves its ownership here, hence the delete. With the
    // tag gone from the left list it cannot be assigned twice.
    if (!quelle.isEmpty())
        delete ListeLinks->takeItem(ListeLinks->row(quelle.first()));
    btnimportstart->setEnabled(true);
}

bool TContestAdifimportForm::eventFilter(QObject* o, QEvent* e)
{
    if (ListeRechtsLB && o == ListeRechtsLB->viewport()) {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The cast holds for both cases, since QDragEnterEvent derives from QDragMoveEvent.
            auto* d = static_cast<QDragMoveEvent*>(e);
            const QString tag = d->mimeData() ? d->mimeData()->text() : QString();
            // Enter is accepted for any tag of the left list so that the
            // moves over the list follow; each move says where it may land.
            const bool bekannt = !tag.isEmpty() && !ListeLinks->findItems(tag, Qt::MatchExactly).isEmpty();
            const bool ok = e->type() == QEvent::DragEnter ? bekannt
                                                           : ListeRechtsLBDragOver(d->position().toPoint(), tag);
            if (ok) {
                d->setDropAction(Qt::CopyAction);
                d->accept();
            } else {
                d->ignore();
            }
            // Answering true keeps the event from the list, whose own handling would otherwise
            // override the decision just made.
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            const QString tag = d->mimeData() ? d->mimeData()->text() : QString();
            // The position is relative to the viewport, because that is the filtered object, and
            // itemAt expects exactly these coordinates.
            const QPoint pos = d->position().toPoint();
            guarded(this, [&] { ListeRechtsLBDragDrop(pos, tag); });
            // Reporting a copy back to the drag source keeps the left list from removing a row on
            // its own, in addition to the one taken out by the drop.
            d->setDropAction(Qt::CopyAction);
            d->accept();
            return true;
        }
        default:
            break;
        }
    }
    return ThpForm::eventFilter(o, e);
}

} // namespace melvok
