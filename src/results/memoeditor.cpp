// The notes editor: form, controller and the print and mail functions.
#include "results/memoeditor.h"

#include "core/hooks.h"
#include "core/services/files/textdatei.h"
#include "services/network/weboop.h"
#include "services/printing/printoop.h"
#include "core/text/cp1252.h"
#include "results/allerout.h"
#include "results/toolsfkt.h"
#include "settings/setups.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/meldungen.h"
#include "ui/controls/sysdialogs.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/menuestil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace melvok {

TToolsMemoFkt* oToolsMemoFkt = nullptr;

namespace {

QFont memoSchrift() { return QFont(QStringLiteral("Courier New"), 10); }

QStringList zeilenVon(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList z = t.split(QLatin1Char('\n'));
    // A final line break ends the last line rather than opening another.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// A save that failed keeps the operator's text: the editor stays open with it.
QString textBleibt() { return QStringLiteral("Der Text bleibt im Editor."); }

QString eigenerCall(bool dateiForm) { return oSetups ? oSetups->GetGlobCall(false, dateiForm) : QString(); }

QString tempOrdner()
{
    QString d = oSetups ? oSetups->DirTemp() : QDir::tempPath();
    if (!d.isEmpty() && !d.endsWith(QLatin1Char('/')) && !d.endsWith(QLatin1Char('\\')))
        d += QLatin1Char('/');
    return d;
}

// No mail program took the mail: the file is written, and the operator
// attaches it by hand, told where it lies.
void memoMailNichtGestartet(const QString& voll)
{
    const QFileInfo datei(voll);
    if (oMessages)
        oMessages->hpFehler(QString::fromUtf8("Das E-Mail-Programm konnte nicht gestartet werden. Die Datei „%1“ "
                                              "liegt im Ordner „%2“: hängen Sie sie bitte von Hand an eine E-Mail an.")
                                .arg(datei.fileName(), QDir::toNativeSeparators(datei.absolutePath())));
}

// The folder opened beside a mail that started, when no program opened it
// (a mail that did not start names it in its own message).
void memoOrdnerNichtGeoeffnet(const QString& ordner)
{
    if (!ordner.isEmpty() && oMessages)
        oMessages->hpFehler(TWebSS::nichtGeoeffnetText(ordner));
}

// Restores the current folder when it goes out of scope.
struct OrdnerMerker {
    QString ordner = QDir::currentPath();
    ~OrdnerMerker() { QDir::setCurrent(ordner); }
};

} // namespace

// --- Editor control ---------------------------------------------------------------------

TToolsMemoEdit::TToolsMemoEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setFont(memoSchrift());
    document()->setDefaultFont(memoSchrift());
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

bool TToolsMemoEdit::LadeDatei(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhalt = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    setPlainText(zeilenVon(fromCp1252(inhalt)).join(QLatin1Char('\n')));
    document()->setModified(false);
    return true;
}

QStringList TToolsMemoEdit::Zeilen() const
{
    const QString t = toPlainText();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

bool TToolsMemoEdit::DruckeInRechteck(const QRect& rect, const QString& titel)
{
    if (!oPrintSS || !oPrintSS->drucker)
        return false;
    TPrinterSS& p = *oPrintSS->drucker;
    if (!p.BegindocPrim(titel))
        return false;
    QTextDocument* doc = document();
    const std::int32_t ende = doc->characterCount() - 1;
    std::int32_t pos = 0;
    while (pos < ende) {
        const std::int32_t weiter = oPrintSS->PrintRichEditIntoRect(doc, rect, 0, pos, -1);
        // A rectangle too small for even one line ends the job instead of
        // turning out empty pages for ever.
        if (weiter <= pos)
            break;
        pos = weiter;
        if (pos < ende)
            p.newpage();
    }
    p.Enddoc();
    return true;
}

// --- Form ---------------------------------------------------------------------------------

TToolsMemoForm::TToolsMemoForm(QWidget* owner, TToolsMemoCtrl* ctrl) : ThpForm(owner, false), Ctrl(ctrl)
{
    setObjectName(QStringLiteral("ToolsMemoForm"));
    setWindowTitle(QStringLiteral("Notizen"));
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 8));

    panelbuttonsxv4 =
        erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("panelbuttonsxv4"), QRect(0, 377, 610, 46), alBottom);
    panelschalter =
        erzeugeKomponente<ThpPanel>(this, panelbuttonsxv4, QStringLiteral("panelschalter"), QRect(0, 0, 610, 46), alClient);
    const auto knopf = [this](const char* name, const QRect& r, ThpBitBtnKind art, const QString& text) {
        auto* b = erzeugeKomponente<ThpBitBtn>(this, panelschalter, QString::fromLatin1(name), r);
        b->SethpKind(art);
        if (!text.isEmpty())
            b->setText(text);
        return b;
    };
    bkEMailXv4 = knopf("bkEMailXv4", QRect(4, 6, 110, 34), bkExportEMail, QStringLiteral("per EMail\nversenden"));
    btndruckxv4 = knopf("btndruckxv4", QRect(118, 6, 110, 34), bkDruck, QStringLiteral("Drucken"));
    btnSpeichernXv4 =
        knopf("btnSpeichernXv4", QRect(232, 6, 110, 34), bkSpeichernAlsDatei, QStringLiteral("als Datei\nspeichern"));
    btnEndexv4 = knopf("btnEndexv4", QRect(392, 6, 90, 34), bkOK, QStringLiteral("&OK"));
    btnabbruchxv4 = knopf("btnabbruchxv4", QRect(486, 6, 120, 34), bkCancel, QStringLiteral("&Abbrechen"));
    btnabbruchxv4->SetModalResult(mrCancel);
    // OK closes only once the file is written (its handler ends the run).
    btnEndexv4->SetModalResult(mrNone);
    bkEMailXv4->OnClick = [this] { bkEMailXv4Click(); };
    btndruckxv4->OnClick = [this] { btndruckxv3Click(); };
    btnSpeichernXv4->OnClick = [this] { btnSpeichernXv4Click(); };
    btnEndexv4->OnClick = [this] { btnEndexv4Click(); };

    Panel1 = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("Panel1"), QRect(0, 0, 610, 377), alClient);
    lhinweistext = erzeugeKomponente<QLabel>(this, Panel1, QStringLiteral("lhinweistext"), QRect(0, 0, 610, 40), alTop);
    lhinweistext->setTextFormat(Qt::PlainText);
    lhinweistext->setWordWrap(true);
    lhinweistext->setContentsMargins(10, 10, 10, 10);
    lhinweistext->setAutoFillBackground(true);
    QPalette pal = lhinweistext->palette();
    pal.setColor(QPalette::Window, QColor(13303807 & 0xff, (13303807 >> 8) & 0xff, (13303807 >> 16) & 0xff));
    lhinweistext->setPalette(pal);
    QFont hf(QStringLiteral("Arial"), 10);
    hf.setBold(true);
    setzeEigeneSchrift(lhinweistext, hf);
    lhinweistext->hide();
    memo1 = erzeugeKomponente<QPlainTextEdit>(this, Panel1, QStringLiteral("memo1"), QRect(0, 0, 610, 377), alClient);
    setzeEigeneSchrift(memo1, memoSchrift());
    memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1->installEventFilter(this);
    richedit1 =
        erzeugeKomponente<TToolsMemoEdit>(this, Panel1, QStringLiteral("richedit1"), QRect(0, 0, 610, 377), alClient);
    setzeEigeneSchrift(richedit1, memoSchrift());
    richedit1->hide();

    // The popup menu on the file editor.
    menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("menue"));
    menue->addAction(QString::fromUtf8("zurück"));
    menue->addSeparator();
    menue->addAction(QStringLiteral("Kopieren"), this, [this] { Kopieren1Click(); });
    menue->addAction(QStringLiteral("Ausschneiden"), this, [this] { Ausschneiden1Click(); });
    menue->addAction(QString::fromUtf8("Einfügen"), this, [this] { Einfgen1Click(); });
    menue->addAction(QString::fromUtf8("Rückgängig"), this, [this] { Rckgngig7Click(); });
    // Drawn and measured by the program's menu routines, at this window's scale.
    setzeMenueZeichnung(menue, GetSkalForm());
    richedit1->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(richedit1, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& p) { menue->popup(richedit1->viewport()->mapToGlobal(p)); });

    setzeClientGroesse(this, 610, 423);
    verketteTabOrder(this);
    erzeugungsMuster(this, false, true);
    panelschalter->installEventFilter(this);
    ordneSchalter();
}

// The left buttons follow each other at their scaled widths; OK and
// cancel keep to the right edge, whatever the scale made of the widths.
void TToolsMemoForm::ordneSchalter()
{
    const int rand = 4;
    int x = rand;
    for (ThpBitBtn* b : {bkEMailXv4, btndruckxv4, btnSpeichernXv4}) {
        if (b->isHidden())
            continue;
        b->move(x, b->y());
        x += b->width() + rand;
    }
    int r = panelschalter->width() - rand;
    for (ThpBitBtn* b : {btnabbruchxv4, btnEndexv4}) {
        r -= b->width();
        b->move(r, b->y());
        r -= rand;
    }
}

bool TToolsMemoForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == panelschalter && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        ordneSchalter();
    // Esc in the text closes the window as cancel.
    if (o == memo1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        guarded(this, [this] { done(mrCancel); });
        return true;
    }
    return ThpForm::eventFilter(o, e);
}

void TToolsMemoForm::DatenInForm(TToolsMemoCtrlRec& r)
{
    btndruckxv4->setVisible(r.Drucken_en);
    btnSpeichernXv4->setVisible(r.Speichern_en);
    bkEMailXv4->setVisible(r.EMail_en);
    m_dateiModus = !r.Dateiname_s.isEmpty();
    if (m_dateiModus) {
        memo1->hide();
        richedit1->show();
        if (!richedit1->LadeDatei(r.Dateiname_s))
            throw std::runtime_error(
                (QStringLiteral("Die Datei kann nicht gelesen werden: ") + r.Dateiname_s).toLocal8Bit().toStdString());
        richedit1->setFocus(Qt::OtherFocusReason);
    } else {
        memo1->setPlainText(r.lines ? r.lines->join(QLatin1Char('\n')) : QString());
        if (!r.text_s.isEmpty())
            memo1->setPlainText(zeilenVon(r.text_s).join(QLatin1Char('\n')));
        richedit1->hide();
        memo1->show();
        memo1->setFocus(Qt::OtherFocusReason);
    }
    if (!r.caption_s.isEmpty())
        setWindowTitle(r.caption_s);
    if (!r.hinweistext.isEmpty()) {
        lhinweistext->setText(r.hinweistext);
        lhinweistext->show();
    }
}

QStringList TToolsMemoForm::sichtbareZeilen() const
{
    if (m_dateiModus)
        return richedit1->Zeilen();
    const QString t = memo1->toPlainText();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void TToolsMemoForm::DatenAusForm(TToolsMemoCtrlRec& r)
{
    const QStringList z = sichtbareZeilen();
    r.lines = std::make_unique<QStringList>(z);
    r.text_s = z.join(QStringLiteral("\r\n"));
    r.Drucken_en = !btndruckxv4->isHidden();
    r.Speichern_en = !btnSpeichernXv4->isHidden();
    r.EMail_en = !bkEMailXv4->isHidden();
    r.caption_s = windowTitle();
}

void TToolsMemoForm::btnEndexv4Click()
{
    guarded(this, [this] {
        // A file that could not be written keeps the editor open: the
        // operator's text is not lost with the window.
        if (Ctrl && !Ctrl->SpeichereDatei(sichtbareZeilen()))
            return;
        done(mrOk);
    });
}

void TToolsMemoForm::btndruckxv3Click()
{
    guarded(this, [this] {
        if (ToLayout)
            ToLayout->AusForm(panelbuttonsxv4, nullptr);
        struct Zurueck {
            QWidget* p;
            ~Zurueck()
            {
                if (ToLayout)
                    ToLayout->InForm(p, nullptr);
            }
        } zurueck{panelbuttonsxv4};
        const QString pfad = tempOrdner() + QStringLiteral("MEMO.TMP");
        if (!m_dateiModus) {
            const QString t = memo1->toPlainText();
            QString grund;
            if (!ersetzeTextDatei(pfad, t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n')),
                                  DateiZugriff::Standard, &grund)) {
                if (oMessages)
                    oMessages->hpFehler(QStringLiteral("Die Datei konnte nicht geschrieben werden: ") + pfad
                                        + (grund.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + grund));
                return;
            }
            QFont f = richedit1->font();
            f.setFamily(memo1->font().family());
            f.setPointSize(10);
            richedit1->setFont(f);
            richedit1->document()->setDefaultFont(f);
            if (!richedit1->LadeDatei(pfad)) {
                if (oMessages)
                    oMessages->hpFehler(QStringLiteral("Die Datei kann nicht gelesen werden: ") + pfad);
                return;
            }
        }
        if (Ctrl)
            Ctrl->Drucke(richedit1, pfad);
    });
}

void TToolsMemoForm::btnSpeichernXv4Click()
{
    guarded(this, [this] {
        if (Ctrl)
            Ctrl->SpeichereAlsDatei(sichtbareZeilen(), DateiName);
    });
}

void TToolsMemoForm::bkEMailXv4Click()
{
    guarded(this, [this] {
        if (Ctrl)
            Ctrl->SendeAlsEMail(sichtbareZeilen(), DateiName);
    });
}

void TToolsMemoForm::Kopieren1Click()
{
    guarded(this, [this] {
        if (!richedit1->textCursor().hasSelection())
            richedit1->selectAll();
        richedit1->copy();
    });
}

void TToolsMemoForm::Ausschneiden1Click()
{
    guarded(this, [this] {
        if (!richedit1->textCursor().hasSelection())
            richedit1->selectAll();
        richedit1->cut();
    });
}

void TToolsMemoForm::Einfgen1Click()
{
    guarded(this, [this] { richedit1->paste(); });
}

void TToolsMemoForm::Rckgngig7Click()
{
    guarded(this, [this] { richedit1->undo(); });
}

// --- Controller ------------------------------------------------------------------------------

TToolsMemoCtrl::TToolsMemoCtrl(QWidget* aowner_, const QString& caption_, const QStringList* lines, const QString& text,
                               const QString& Dateiname_, bool MitSpeichern_, bool MitDrucken_, bool MitEMail_,
                               const QString& EMailAdresse_, QRect* Position_, const QString& hinweistext_)
    : aowner(aowner_), caption(caption_), MitSpeichern(MitSpeichern_), MitDrucken(MitDrucken_), MitEMail(MitEMail_),
      EMailAdresse(EMailAdresse_), Dateiname(Dateiname_), Position(Position_), hinweistext(hinweistext_),
      Text(text)
{
    if (lines)
        Lines = *lines;
}

bool TToolsMemoCtrl::Execute()
{
    TToolsMemoForm f(aowner, this);
    TToolsMemoCtrlRec r;
    r.caption_s = caption;
    r.text_s = Text;
    r.EMail_en = MitEMail;
    r.Drucken_en = MitDrucken;
    r.Speichern_en = MitSpeichern;
    r.lines = std::make_unique<QStringList>(Lines);
    r.Dateiname_s = Dateiname;
    r.hinweistext = hinweistext;
    f.DatenInForm(r); // a file that cannot be read throws out of here
    if (f.dateiModus())
        geladeneZeilen = f.richedit1->Zeilen();
    if (Position && Position->bottom() > 0)
        f.setGeometry(QRect(Position->left(), Position->top(), Position->right() - Position->left() + 1,
                            Position->bottom() - Position->top() + 1));
    // The run reports its own failure; anything else reaches the caller.
    const bool ok = f.ShowTransparentModal(aowner) == mrOk;
    if (ok) {
        f.DatenAusForm(r);
        Lines = *r.lines;
        Text = r.text_s;
    }
    if (Position) {
        const QRect g = f.geometry();
        *Position = QRect(QPoint(g.left(), g.top()), QPoint(g.left() + g.width() - 1, g.top() + g.height() - 1));
    }
    return ok;
}

bool TToolsMemoCtrl::SpeichereDatei(const QStringList& ts)
{
    if (Dateiname.isEmpty())
        return true;
    // An unchanged file keeps its bytes: an export file the operator only
    // looked at stays exactly as it was written.
    if (ts == geladeneZeilen && QFileInfo::exists(Dateiname))
        return true;
    TSSpeichern = std::make_unique<QStringList>(ts);
    return SchreibeDatei(Dateiname);
}

bool TToolsMemoCtrl::SchreibeDatei(const QString& name)
{
    if (!TSSpeichern)
        return true;
    // A live database is never written over; the operator is told why.
    if (verweigereOffeneDatenbank(name))
        return false;
    QString grund;
    if (!ersetzeTextDatei(name, *TSSpeichern, DateiZugriff::Standard, &grund)) {
        if (oMessages)
            oMessages->hpFehler(dateiNichtGeschriebenMeldung(name, grund, textBleibt()));
        return false;
    }
    TSSpeichern.reset();
    speicherDateiname = name;
    return true;
}

void TToolsMemoCtrl::SpeichereAlsDatei(const QStringList& ts, const QString& idateiname)
{
    // A copy under another name: the editor's own file stays its file, so
    // that OK still writes the text back there (forgetting it lost the
    // operator's text at OK without a word).
    QString vorgabe = idateiname;
    QString ext;
    if (caption == QStringLiteral("CFD-Datei")) {
        vorgabe = eigenerCall(true) + QStringLiteral(".CFD");
        ext = QStringLiteral("CFD");
    }
    TSSpeichern = std::make_unique<QStringList>(ts);
    if (!oSysDialogs)
        return;
    const QFileInfo fi(vorgabe);
    const QString name = oSysDialogs->GetSaveDateiname(QString(), vorgabe.isEmpty() ? QString() : fi.path(),
                                                       fi.fileName(), QString(), ext);
    // A failure is told inside; the text stays in the editor either way.
    if (!name.isEmpty())
        (void)SchreibeDatei(name);
}

void TToolsMemoCtrl::SendeAlsEMail(const QStringList& ts, const QString& idateiname)
{
    TSSpeichern = std::make_unique<QStringList>(ts);
    if (caption == QStringLiteral("CFD-Datei")) {
        SchreibeUndVersende(tempOrdner() + eigenerCall(true) + QStringLiteral(".CFD"));
        return;
    }
    if (!oSysDialogs)
        return;
    const QFileInfo fi(idateiname);
    const QString name = oSysDialogs->GetSaveDateiname(QString(), idateiname.isEmpty() ? QString() : fi.path(),
                                                       fi.fileName(), QString(), QString());
    if (!name.isEmpty())
        SchreibeUndVersende(name);
}

void TToolsMemoCtrl::SchreibeUndVersende(const QString& name)
{
    if (TSSpeichern) {
        // Nothing is offered for sending when the file could not be written.
        if (verweigereOffeneDatenbank(name))
            return;
        QString grund;
        if (!ersetzeTextDatei(name, *TSSpeichern, DateiZugriff::Standard, &grund)) {
            if (oMessages)
                oMessages->hpFehler(dateiNichtGeschriebenMeldung(name, grund, textBleibt()));
            return;
        }
        speicherDateiname = name;
        // The file sent is a copy: the editor's own file stays its file, so
        // that OK still writes the text back there. Only when the copy went
        // to that very file does it hold these lines already.
        if (!Dateiname.isEmpty() && QFileInfo(name).absoluteFilePath() == QFileInfo(Dateiname).absoluteFilePath())
            geladeneZeilen = *TSSpeichern;
    }
    if (name.isEmpty() || !oMessages)
        return;
    if (oMessages->hpJaNeinFrage(QStringLiteral("Dateiexport"), QStringLiteral("E-Mail-Versand"),
                                 QStringLiteral("Datei per EMail versenden?"), true))
        FrageVersandart(name);
}

void TToolsMemoCtrl::FrageVersandart(const QString& name)
{
    const bool mapi = oMessages->hpJaNeinFrage(
        QStringLiteral("Dateiexport"), QStringLiteral("Datei per MAPI versenden?"),
        QString::fromUtf8("Empfohlen \"JA\", aber: Falls diese Versandart beim ersten Versuch nicht funktioniert, "
                          "drücken Sie hier beim nächsten Mal auf \"NEIN\""),
        true);
    VersendeDatei(name, mapi);
}

void TToolsMemoCtrl::VersendeDatei(const QString& name, bool mitAnhang)
{
    if (!oToolsMemoFkt)
        return;
    if (mitAnhang)
        oToolsMemoFkt->SendeEMailMitAnhang(name, EMailAdresse, false, false);
    else
        oToolsMemoFkt->SendeEMailEinfach(name, EMailAdresse, false);
}

void TToolsMemoCtrl::Drucke(TToolsMemoEdit* edit, const QString& datname)
{
    if (oToolsMemoFkt)
        oToolsMemoFkt->Drucke(edit, datname);
}

// --- Function object ---------------------------------------------------------------------------

void TToolsMemoFkt::Drucke(TToolsMemoEdit* edit, const QString& datname)
{
    if (!edit || !oToolsFkt || !oPrintSS)
        return;
    if (!oToolsFkt->DoDruckDialog(22, 15, 0, 20, 0, 0, QString(), 0, 0, 0))
        return;
    // The margins the operator just confirmed, measured from the paper
    // edge; the page's pixels count from the printable area, so its offset
    // comes off (and the rectangle stays within that area).
    TPrintSS& p = *oPrintSS;
    TPrinterSS& d = *p.drucker;
    const std::int32_t offX = d.getPhysicalOffsetX();
    const std::int32_t offY = d.getPhysicalOffsetY();
    const std::int32_t links = std::max(0, p.konvmm2Pix(p.DruckLRandmm, true, true) - offX);
    const std::int32_t oben = std::max(0, p.konvmm2Pix(p.DruckORandmm, false, true) - offY);
    const std::int32_t rechts =
        std::min(p.getPageWidthPix(), d.getPhysicalWidth() - p.konvmm2Pix(p.DruckRRandmm, true, true) - offX);
    const std::int32_t unten =
        std::min(p.getPageHeightPix(), d.getPhysicalHeight() - p.konvmm2Pix(p.DruckURandmm, false, true) - offY);
    const QRect rect(QPoint(links, oben), QPoint(rechts - 1, unten - 1));
    // A file refused as a live database has been named to the operator.
    if (!edit->DruckeInRechteck(rect, datname) && oMessages && !d.ZielVerweigert())
        oMessages->hpFehler(QStringLiteral("Der Druck konnte nicht gestartet werden."));
}

bool TToolsMemoFkt::vorbereiten(const QString& Dateiname, const QString& EMailAdresse, bool Ordneroffen,
                                QString& voll, QString& adresse, QString& ordnerZu)
{
    ordnerZu.clear();
    voll = Dateiname;
    if (QFileInfo(Dateiname).isRelative())
        voll = QDir::current().filePath(Dateiname);
    adresse = EMailAdresse;
    if (!oToolsFkt
        || !oToolsFkt->EingabeZeile(QStringLiteral("Datei mit EMail versenden"),
                                    QStringLiteral("An welche EMail-Adresse soll die Datei verschickt werden?"),
                                    adresse, QString(), false, 0, 0, QString()))
        return false;
    // The folder that did not open is said with the mail's answer: a mail
    // that did not start names the folder already.
    if (Ordneroffen && oWebSS
        && !oWebSS->Go2Internet(QFileInfo(voll).absolutePath(), TWebSS::Go2Meldung::Aufrufer))
        ordnerZu = QFileInfo(voll).absolutePath();
    return true;
}

void TToolsMemoFkt::SendeEMailMitAnhang(const QString& Dateiname, const QString& EMailAdresse, bool Ordneroffen,
                                        bool textkopie)
{
    OrdnerMerker merker;
    QString voll, adresse, ordnerZu;
    if (!vorbereiten(Dateiname, EMailAdresse, Ordneroffen, voll, adresse, ordnerZu) || !oWebSS)
        return;
    const QString betreff = QStringLiteral("Datei") + QLatin1Char(' ') + eigenerCall(true);
    const QString text = QStringLiteral("In der Anlage dieser EMail befindet sich die Datei von") + QLatin1Char(' ')
                         + eigenerCall(false) + QLatin1Char('.');
    // The recipient goes in as the plain address: the mail service builds a
    // mail link from it, where an "SMTP:" prefix would become part of it.
    // A file that is not there SendMail names itself; its other quiet false
    // is a mail program that did not start.
    if (!oWebSS->SendMail(betreff, text, QString(), QString(), adresse, adresse, voll, voll, QString(), QString(),
                          true, Ordneroffen, textkopie)) {
        if (QFileInfo::exists(voll))
            memoMailNichtGestartet(voll);
    } else {
        memoOrdnerNichtGeoeffnet(ordnerZu);
    }
}

void TToolsMemoFkt::SendeEMailEinfach(const QString& Dateiname, const QString& EMailAdresse, bool Ordneroffen)
{
    OrdnerMerker merker;
    QString voll, adresse, ordnerZu;
    if (!vorbereiten(Dateiname, EMailAdresse, Ordneroffen, voll, adresse, ordnerZu) || !oWebSS)
        return;
    if (!oWebSS->Go2Internet(QStringLiteral("mailto:") + adresse + QStringLiteral("?subject=Datei von ")
                                 + eigenerCall(false) + QStringLiteral("&body=")
                                 + QStringLiteral("Fuegen Sie jetzt als EMail-Anlage die folgende Datei ein:")
                                 + QLatin1Char(' ') + voll,
                             TWebSS::Go2Meldung::Aufrufer))
        memoMailNichtGestartet(voll);
    else
        memoOrdnerNichtGeoeffnet(ordnerZu);
}

} // namespace melvok
