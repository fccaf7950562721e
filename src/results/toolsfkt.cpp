// The tools facade, the line input and the insert question.
#include "results/toolsfkt.h"

#include "services/network/weboop.h"
#include "services/printing/printoop.h"
#include "results/druckdialog.h"
#include "results/kalkloc.h"
#include "results/listedruck.h"
#include "results/memoeditor.h"
#include "settings/setups.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/formbauer.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

#include <exception>

namespace melvok {

// Runs the small tool dialogs (line input, insert question, notes, print settings, list print,
// locator calculation) behind one facade. A facade method makes a controller on the stack, hands
// it the values through Init, InitDirekt or its constructor, and calls Execute. In the two dialogs
// built here, Execute makes the form, fills it, runs it modally and takes the answer from it
// before the form goes away. The facade runs this inside guarded and sets its result late, so a
// failure reads like a cancel to the caller.
TToolsFkt* oToolsFkt = nullptr;
// Null until the start-up list makes the object and again after it is deleted, so users have to
// test it first, as EMailDatei does.
TToolsZeileEingFkt* oToolsZeileEingFkt = nullptr;

namespace {

// Tool dialogs: a dialog frame without the system's buttons.
void werkzeugRahmen(ThpForm* f)
{
    // Has to run before the form is shown, because setWindowFlags hides a visible window. The
    // customize hint switches off Qt's default title bar buttons, leaving just the title.
    f->BorderStyle = bsDialog;
    f->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setzeEigeneSchrift(f, QFont(QStringLiteral("Arial"), 9));
}

// Without an owner the active window is taken, so a tool opened from another dialog lies above
// that dialog. The result is still null when no window of the program is active.
QWidget* besitzer(QWidget* w) { return w ? w : QApplication::activeWindow(); }

} // namespace

// --- Line input --------------------------------------------------------------------------

TToolsZeileEingForm::TToolsZeileEingForm(QWidget* owner, TToolsZeileEingCtrl* ctrl)
    : ThpForm(owner, false), m_ctrl(ctrl)
{
    setObjectName(QStringLiteral("ToolsZeileEingForm"));
    werkzeugRahmen(this);
    lcaption = erzeugeKomponente<QLabel>(this, nullptr, QStringLiteral("lcaption"), QRect(8, 8, 403, 16));
    // Plain text keeps Qt from reading a caller's prompt as rich text when it contains tags.
    lcaption->setTextFormat(Qt::PlainText);
    eZeile = erzeugeKomponente<ThpEdit>(this, nullptr, QStringLiteral("eZeile"), QRect(8, 28, 403, 21));
    lcaption->setBuddy(eZeile);
    lUntereingabe = erzeugeKomponente<QLabel>(this, nullptr, QStringLiteral("lUntereingabe"), QRect(8, 54, 403, 16));
    lUntereingabe->setTextFormat(Qt::PlainText);
    Panel1 = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("Panel1"), QRect(0, 84, 419, 41), alBottom);
    btnemail = erzeugeKomponente<ThpBitBtn>(this, Panel1, QStringLiteral("btnemail"), QRect(8, 6, 140, 29));
    btnemail->setText(QStringLiteral("E-Mail-Adressdatei"));
    // Stays hidden until DatenInForm decides; it shows only when the caller gave a target for it.
    btnemail->hide();
    btnemail->OnClick = [this] {
        if (m_ctrl)
            m_ctrl->EMailDatei();
    };
    btnOK = erzeugeKnopf(this, Panel1, QStringLiteral("btnOK"), QRect(228, 6, 88, 29),
                         bkOK, QStringLiteral("&OK"), mrOk);
    btnabbruch = erzeugeKnopf(this, Panel1, QStringLiteral("btnabbruch"), QRect(323, 6, 88, 29),
                              bkCancel, QStringLiteral("Abbrechen"), mrCancel);
    setzeClientGroesse(this, 419, 125);
    verketteTabOrder(this);
    erzeugungsMuster(this, false, true);
}

// Loading and saving both take the path from here, so they meet the same file: the key "calls"
// gives calls.txt in the data folder. Without the set-up object the name is relative to the
// working folder.
QString TToolsZeileEingCtrl::auswahlDatei(const QString& kennung)
{
    const QString ordner = oSetups ? oSetups->DirDaten() : QString();
    return QDir(ordner).filePath(kennung + QStringLiteral(".txt"));
}

// Only stores the values; nothing is shown before Execute. The text is both the preset and, after
// OK, the result.
void TToolsZeileEingCtrl::Init(QWidget* owner, const QString& caption_, const QString& aufforderung_,
                               const QString& text_, const QString& SchalterEMailDatei_, int maxZeichen,
                               const QString& AuswahlKennung)
{
    aowner = owner;
    caption = caption_;
    aufforderung = aufforderung_;
    text = text_;
    SchalterEMailDatei = SchalterEMailDatei_;
    maxzeichen = maxZeichen;
    auswahlkennung = AuswahlKennung;
}

void TToolsZeileEingCtrl::DatenInForm(TToolsZeileEingForm& f, const TToolsZeileEingCtrlRec& r)
{
    f.eZeile->SetValue(r.ezeile_s);
    f.setWindowTitle(r.caption_s);
    f.lcaption->setText(r.lcaption_s);
    f.btnemail->setVisible(r.mitschalteremail_b);
    // In keyer mode the hint line explains the two control signs in place of the record's own
    // hint.
    f.lUntereingabe->setText(SendeZeichenKeyer ? QStringLiteral("Betriebszeichen: - = Bindestrich | + = Ende")
                                               : r.lUntereingabe_s);
    // Zero or less leaves the field's own limit in place.
    if (r.maxzeichen_i > 0)
        f.eZeile->setMaxLength(r.maxzeichen_i);
    // With a key the field offers the stored entries and an empty one. The preset is set a second
    // time after the list is filled, so that the field shows the caller's text whatever filling
    // the list did to it.
    if (!r.auswahlkennung_s.isEmpty()) {
        f.eZeile->LeerErlaubt = true;
        f.eZeile->LoadAuswahl(auswahlDatei(r.auswahlkennung_s), 8, false);
        f.eZeile->AddAuswahl(QString());
        f.eZeile->SetValue(r.ezeile_s);
    }
    f.eZeile->setFocus(Qt::OtherFocusReason);
}

void TToolsZeileEingCtrl::DatenAusForm(TToolsZeileEingForm& f, TToolsZeileEingCtrlRec& r)
{
    f.eZeile->GetValue(r.ezeile_s);
    r.caption_s = f.windowTitle();
    r.lcaption_s = f.lcaption->text();
}

// Form and record are locals of this call. The form outlives the modal run, so its field can still
// be read and its list saved after OK.
bool TToolsZeileEingCtrl::Execute()
{
    TToolsZeileEingForm f(aowner, this);
    TToolsZeileEingCtrlRec r;
    r.caption_s = caption.isEmpty() ? QStringLiteral("ORVALIS") : caption;
    // The default prompt goes into the member itself, so the label and the search for the address
    // marker below work on the same text.
    if (aufforderung.isEmpty())
        aufforderung = QStringLiteral("Eingabe Text:");
    r.lcaption_s = aufforderung;
    r.ezeile_s = text;
    r.mitschalteremail_b = !SchalterEMailDatei.isEmpty();
    r.maxzeichen_i = maxzeichen;
    r.auswahlkennung_s = auswahlkennung;
    const QString marke = QString::fromUtf8("E-Mail-Adresse für");
    // Whatever follows the marker is kept as the call: "E-Mail-Adresse für ABC" gives "ABC".
    // Prompts without the marker leave the field of the record as it was.
    const qsizetype p = aufforderung.indexOf(marke);
    if (p >= 0)
        r.CallFuerEMail_s = aufforderung.mid(p + marke.size()).trimmed();
    DatenInForm(f, r);
    // The run reports its own failure and then answers 0.
    const bool ok = f.ShowTransparentModal(aowner) == mrOk;
    if (ok) {
        DatenAusForm(f, r);
        // The list is saved only after OK, with the accepted value put back into the field first.
        // A cancel writes no file and leaves the text unchanged.
        if (!r.auswahlkennung_s.isEmpty()) {
            f.eZeile->SetValue(r.ezeile_s);
            f.eZeile->SaveAuswahl(auswahlDatei(r.auswahlkennung_s));
        }
        text = r.ezeile_s;
    }
    return ok;
}

// SchalterEMailDatei has two uses: not being empty makes the button visible, and its content is
// the target opened here.
void TToolsZeileEingCtrl::EMailDatei()
{
    if (oToolsZeileEingFkt)
        oToolsZeileEingFkt->SendeEMail(SchalterEMailDatei);
}

// Does nothing when the web service object does not exist.
void TToolsZeileEingFkt::SendeEMail(const QString& Adresse)
{
    if (oWebSS)
        oWebSS->Go2Internet(Adresse);
}

// --- Insert question ---------------------------------------------------------------------

TToolsFrageEinfuegenForm::TToolsFrageEinfuegenForm(QWidget* owner) : ThpForm(owner, false)
{
    setObjectName(QStringLiteral("ToolsFrageEinfuegenForm"));
    werkzeugRahmen(this);
    setWindowTitle(QString::fromUtf8("Einfügen von QSOs"));
    Label1 = erzeugeKomponente<QLabel>(this, nullptr, QStringLiteral("Label1"), QRect(12, 10, 436, 34));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label2 = erzeugeKomponente<QLabel>(this, nullptr, QStringLiteral("Label2"), QRect(12, 48, 436, 16));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setText(QStringLiteral("QSO existiert bereits im Ziellogbuch"));
    // The order of the captions fixes the answers: the button at index i returns i + 1, so
    // "überspringen" at index 2 answers 3. Moving an entry changes what the callers' numbers mean.
    static const char* const captions[7] = {"überschreiben", "alle überschreiben", "überspringen",
                                            "alle überspringen", "hinzufügen", "alle hinzufügen", "abbrechen"};
    // Two columns of paired answers, the way out below them.
    for (int i = 0; i < 7; ++i) {
        // The first six fill three rows of two: index 3 gets column 1 and row 1, so its corner is
        // at 234, 108. Index 6 goes alone into row 3.
        const int spalte = i < 6 ? i % 2 : 0;
        const int zeile = i < 6 ? i / 2 : 3;
        const QRect r(12 + spalte * 222, 74 + zeile * 34, 214, 28);
        ThpBitBtn* b = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("Button%1").arg(i + 1), r);
        b->setText(QString::fromUtf8(captions[i]));
        // Seven answers side by side read as buttons only with their frames.
        b->SethpnichtFlat(true);
        // The index is captured by value, since the loop variable is gone when the button is
        // pressed. Execute reads gewaehlt; done only ends the modal run.
        b->OnClick = [this, i] {
            gewaehlt = i + 1;
            done(i + 1);
        };
        knoepfe[i] = b;
    }
    // The loop put the last button on the left at 12; it is moved here to the right column of the
    // same row.
    knoepfe[6]->setGeometry(QRect(234, 74 + 3 * 34, 214, 28));
    // Four rows of 34 below the start at 74, plus 6, make a height of 216; the last button ends at
    // 204.
    setzeClientGroesse(this, 460, 74 + 4 * 34 + 6);
    verketteTabOrder(this);
    erzeugungsMuster(this, false, true);
}

void TToolsFrageEinfuegenCtrl::Init(QWidget* owner, const QString& frage)
{
    aowner = owner;
    Frage = frage;
}

int TToolsFrageEinfuegenCtrl::Execute()
{
    TToolsFrageEinfuegenForm f(aowner);
    rec.l1_s = Frage;
    f.Label1->setText(rec.l1_s);
    // The run reports its own failure; the button pressed answers.
    (void)f.ShowTransparentModal(aowner);
    // Only a pressed button answers: a window closed otherwise (its close
    // result would read as "alle überschreiben") answers 0.
    const int mr = f.gewaehlt;
    if (mr < 1 || mr > 7)
        return 0;
    rec.l1_s = f.Label1->text();
    return mr;
}

// --- Facade ---------------------------------------------------------------------------------
//
// A tool dialog that cannot be made or filled is shown once here, as a
// handler's failure is, and answers as not confirmed: its caller (often
// another dialog, such as the notes editor) goes on; a cancelled dialog
// stays silent.

bool TToolsFkt::EingabeZeile(const QString& caption, const QString& aufforderung, QString& text,
                             const QString& EMaildatei, bool SendeZeichenKeyer, std::uint8_t KeyerSchema,
                             int maxZeichen, const QString& AuswahlKennung)
{
    // Becomes true as the very last step, so a cancel or an exception on the way leaves both the
    // answer false and the caller's text untouched.
    bool ok = false;
    guarded(nullptr, [&] {
        TToolsZeileEingCtrl c;
        c.Init(besitzer(nullptr), caption, aufforderung, text, EMaildatei, maxZeichen, AuswahlKennung);
        // Init does not take the keyer values, so they are set separately, before Execute fills
        // the form from them.
        c.SendeZeichenKeyer = SendeZeichenKeyer;
        c.KeyerSchema = KeyerSchema;
        if (!c.Execute())
            return;
        text = c.text;
        ok = true;
    });
    return ok;
}

int TToolsFkt::FrageEinfuegen(const QString& Frage)
{
    // Stays 0 when the dialog fails, the same answer as for a window closed without a button, so
    // callers have to treat 0 as no decision.
    int antwort = 0;
    guarded(nullptr, [&] {
        TToolsFrageEinfuegenCtrl c;
        c.Init(besitzer(nullptr), Frage);
        antwort = c.Execute();
    });
    return antwort;
}

bool TToolsFkt::EingabeMemo(const QString& caption, QStringList* lines, QString& text, const QString& Dateiname,
                            bool MitSpeichern, bool MitDrucken, bool MitEMail, const QString& EMailAdresse,
                            QRect* Position, const QString& hinweistext)
{
    bool ok = false;
    guarded(nullptr, [&] {
        TToolsMemoCtrl c(besitzer(nullptr), caption, lines, text, Dateiname, MitSpeichern, MitDrucken, MitEMail,
                         EMailAdresse, Position, hinweistext);
        if (!c.Execute())
            return;
        // The list is optional and may be null, the text is not. Both are overwritten only after
        // the editor was confirmed.
        if (lines)
            *lines = c.Lines;
        text = c.Text;
        ok = true;
    });
    return ok;
}

bool TToolsFkt::DoDruckDialog(int Nr, int linksr, int rechtsr, int obrand, int untrand, std::uint8_t oquer,
                              const QString& afname, int afsize, int afcolor, std::uint8_t afstyle)
{
    // The print service holds the settings this dialog works on, so without it there is nothing to
    // set and the answer is false.
    if (!oPrintSS)
        return false;
    bool ok = false;
    guarded(nullptr, [&] {
        oPrintSS->resetPageParam(true);
        TToolsDruckDialogCtrl c;
        // The colour number holds red in its lowest byte, then green, then blue: 0xFF8000 gives
        // red 0, green 128, blue 255. Zero means no colour given and is passed on as an invalid
        // QColor, not as black.
        const QColor farbe = afcolor != 0 ? QColor(afcolor & 0xff, (afcolor >> 8) & 0xff, (afcolor >> 16) & 0xff)
                                          : QColor();
        c.InitDirekt(Nr, linksr, rechtsr, obrand, untrand, oquer != 0, afname, afsize, farbe, afstyle);
        if (!c.Execute())
            return;
        // Reached only after OK: the font values now standing in the print service are passed to
        // its setFontParam. A cancelled dialog skips this step.
        oPrintSS->setFontParam(oPrintSS->DruckFName, oPrintSS->DruckFSize, oPrintSS->DruckFStyle,
                               oPrintSS->DruckFColor);
        ok = true;
    });
    return ok;
}

bool TToolsFkt::DoListeDruck(int Nr, TZDVonBis* ZDVonBis)
{
    // The period is required; without it the answer is false and no dialog appears.
    if (!ZDVonBis)
        return false;
    bool ok = false;
    guarded(nullptr, [&] {
        TToolsListeDruckCtrl c;
        // Without the set-up object the id 0 is used.
        c.setupID = oSetups ? oSetups->getSetupAllg().setupid : 0;
        c.InitDirekt(Nr, ZDVonBis);
        ok = c.Execute();
    });
    return ok;
}

void TToolsFkt::ZeigeKalkloc(QString& text)
{
    // Cleared before the dialog runs, unlike the text of EingabeZeile: after a cancel or a failure
    // the caller gets an empty string, not its old value.
    text.clear();
    guarded(nullptr, [&] {
        TToolsKalklocCtrl c;
        c.InitDirekt(nullptr);
        if (c.Execute())
            text = c.suebernahme;
    });
}

} // namespace melvok
