// ThpEdit's extras: the selection list and its file, the document, link
// and action buttons, the label hint, and the completion of short dates
// and times.
#include "ui/controls/hpedit.h"

#include "core/dates/hpdates.h"
#include "services/network/weboop.h"
#include "core/text/cp1252.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/hpform.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStyle>
#include <QStyleOption>

#include <cmath>
#include <utility>

namespace melvok {

namespace {

// Holds the one file chooser shared by all fields. Being a local static it is built on the first
// call, so setting or asking for it works at any point of the program's start.
TDokumentWahl& hpeDokumentWahl()
{
    static TDokumentWahl wahl;
    return wahl;
}

// The cap AddAuswahl keeps; LoadAuswahl takes over a file's lines without applying it.
constexpr int hpeMaxAuswahl = 20;

// The selection list: shown only while it is dropped down, so typing
// always goes to the field; its keys reach the field's key handlers.
class TAuswahlBox final : public QComboBox {
public:
    // The field is both Qt parent and m_feld: it owns the box and deletes it, so the plain pointer
    // stays valid as long as the box lives.
    TAuswahlBox(ThpEdit* feld) : QComboBox(feld), m_feld(feld) {}
    std::function<void()> OnZugeklappt;
    // Closing the popup hides the whole box too, which uncovers the line edit below it. The
    // callback runs last, when the box is already gone, and brings the drop-down button back.
    void hidePopup() override
    {
        QComboBox::hidePopup();
        hide();
        if (OnZugeklappt)
            OnZugeklappt();
    }

protected:
    // Runs the field's handlers before the box acts on the key, key down first and key press
    // second, each able to swallow it with 0 or NUL. Any other change a handler makes to the key
    // is not passed on: the box gets the original event.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_feld->OnKeyDown) {
            int key = e->key();
            m_feld->OnKeyDown(m_feld, key, e->modifiers());
            if (key == 0)
                return;
        }
        if (m_feld->OnKeyPress && !e->text().isEmpty()) {
            QChar c = e->text().at(0);
            m_feld->OnKeyPress(m_feld, c);
            if (c.isNull())
                return;
        }
        QComboBox::keyPressEvent(e);
    }

private:
    ThpEdit* m_feld;
};

// The grey placeholder; a click on it hands the focus to the field.
class TLabelHint final : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> OnKlick;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        if (OnKlick)
            OnKlick();
    }
};

// Splits a list file into lines, whatever its line ends. "\r\n" has to be replaced before the lone
// '\r', or each Windows line end would become two breaks. The piece after a final break is
// dropped: "a\r\nb\r\n" becomes "a\nb\n", splits into "a", "b" and "", and returns two lines.
// Blank lines further up stay, and an empty text gives no lines.
QStringList hpeZeilen(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList z = t.split(u'\n');
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

} // namespace

// Replaces the chooser for all fields at once. An empty function takes it out again, and
// dokButtonKlick then treats each click as cancelled.
void setzeEditDokumentWahl(TDokumentWahl wahl) { hpeDokumentWahl() = std::move(wahl); }

// --- Side buttons --------------------------------------------------------------------

ThpBitBtn* ThpEdit::neuerFeldButton(const char* bildName, int glyphen, ThpBitBtnKind kind)
{
    // The field owns the button as its Qt parent. The explicit hide keeps it from appearing along
    // with the field; callers show it themselves and place it through Anpassung. NoFocus keeps the
    // focus in the field when the button is clicked.
    auto* b = new ThpBitBtn(this);
    b->hide();
    b->setText(QString());
    b->SetLayout(blGlyphLeft);
    b->SetMargin(-1);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->SethpKindXv5(kind);
    b->move(b->x(), 0);
    if (TFormBildressourcen* store = TBildressourcenFkt::Allg()) {
        const int g = 12;
        const QPixmap normal = store->Bild(QString::fromLatin1(bildName), g, g);
        // Two glyphs form one strip, normal on the left and disabled on the right. The strip is
        // sized in device pixels but painted in logical ones, so its pixel ratio must be set
        // before the painter starts. With a 24 pixel picture of ratio 2 the strip is 48 pixels
        // wide, and the grey half drawn at x = 12 starts at pixel 24.
        if (!normal.isNull() && glyphen == 2) {
            QStyleOption opt;
            const QPixmap grau = QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &opt);
            QPixmap beide(normal.width() * 2, normal.height());
            beide.setDevicePixelRatio(normal.devicePixelRatio());
            beide.fill(Qt::transparent);
            QPainter p(&beide);
            p.drawPixmap(0, 0, normal);
            p.drawPixmap(g, 0, grau);
            p.end();
            b->SetGlyph(beide);
            b->SetNumGlyphs(2);
        } else if (!normal.isNull()) {
            b->SetGlyph(normal);
            b->SetNumGlyphs(1);
        }
    }
    return b;
}

// Fills only handlers that are still empty, so one the program assigned earlier stays, and a
// second call for another extra changes nothing. With such an own handler in place, the layout or
// repaint done by the default one does not happen through that event.
void ThpEdit::bereiteFeldVor(bool mitTastenHandler)
{
    if (!OnResize)
        OnResize = [this](QObject*) { Anpassung(); };
    InitEnterExit();
    if (!OnClick)
        OnClick = [this](QObject* s) { eonclick(s); };
    if (!OnChange)
        OnChange = [this](QObject* s) { eonchange(s); };
    // Hides the action button as soon as a key goes down. The pointer is tested on each key
    // because this handler is also installed for the document button alone, and it outlives a
    // deleted action button.
    if (mitTastenHandler && !OnKeyDown)
        OnKeyDown = [this](QObject*, int&, Qt::KeyboardModifiers) {
            if (FBtnExecute)
                FBtnExecute->hide();
        };
}

// Places whatever extras exist and can be repeated at any time. It has to run after a button is
// shown, hidden or deleted, since the right text margin follows from which buttons are hidden at
// that moment. The action button is placed before the document button, whose position is taken
// from it.
void ThpEdit::Anpassung()
{
    const int w = width();
    const int h = height();
    // A font set in pixels reports a point size of -1, which makes this negative; the buttons then
    // keep their own size.
    const int schrift = int(std::lrint(font().pointSizeF() * 0.8));
    int rechtsBelegt = 0;
    if (FAuswahlbox)
        FAuswahlbox->setGeometry(-2, -2, w, FAuswahlbox->sizeHint().height());
    if (FBtnAuswahlbox) {
        QFont f = FBtnAuswahlbox->font();
        if (schrift > 0)
            f.setPointSize(schrift);
        FBtnAuswahlbox->setFont(f);
        const int bw = skaliert(18);
        FBtnAuswahlbox->setGeometry(w - bw - 3, 0, bw, h - 3);
        // isHidden asks whether the button itself was hidden, so the margin is also right while
        // the field's window is not on screen yet.
        if (!FBtnAuswahlbox->isHidden())
            rechtsBelegt = std::max(rechtsBelegt, bw + 3);
    }
    if (FBtnExecute) {
        QFont f = FBtnExecute->font();
        if (schrift > 0)
            f.setPointSize(schrift);
        FBtnExecute->setFont(f);
        const int bw = skaliert(18);
        FBtnExecute->setGeometry(w - bw - 3, 0, bw, h - 2);
        if (!FBtnExecute->isHidden())
            rechtsBelegt = std::max(rechtsBelegt, bw + 3);
    }
    if (FBtnDoc) {
        const int bw = skaliert(19);
        // The document button sits 3 pixels left of the action button, or of the field's right
        // edge without one. For a field 200 wide and unscaled widths, the action button starts at
        // 200 - 18 - 3 = 179, the document button at 179 - 3 - 19 = 157, and the margin becomes
        // 200 - 157 = 43. The drop-down and action buttons share one place, hence the maximum and
        // not a sum.
        const int rechts = (FBtnExecute ? FBtnExecute->x() : w) - 3;
        FBtnDoc->setGeometry(rechts - bw, 0, bw, h - 2);
        if (!FBtnDoc->isHidden())
            rechtsBelegt = std::max(rechtsBelegt, w - FBtnDoc->x());
    }
    // The text ends before the buttons, so nothing typed runs under them.
    // Setting the margins relays out the field's parents and repaints it,
    // also when they stay as they are: only a change is set.
    QMargins m = textMargins();
    m.setRight(rechtsBelegt);
    if (m != textMargins())
        setTextMargins(m);
    if (FLabelhint) {
        FLabelhint->adjustSize();
        FLabelhint->move((w - FLabelhint->width()) / 2, (h - FLabelhint->height()) / 2);
    }
}

// Shows the hint only in an empty, enabled field whose hint is switched on. The tool tip repeats
// the hint's text, so it can still be read once the field is filled; with the hint off the tool
// tip is cleared.
void ThpEdit::eonchange(QObject*)
{
    repaintButtons();
    if (FLabelhint) {
        const bool an = !testAttribute(Qt::WA_Disabled);
        FLabelhint->setVisible(text().isEmpty() && labelhintvisible && an);
        setToolTip(!FLabelhint->text().isEmpty() && labelhintvisible ? FLabelhint->text() : QString());
    }
}

void ThpEdit::eonclick(QObject*) { repaintButtons(); }

// --- Selection list -----------------------------------------------------------------------

QStringList ThpEdit::AuswahlEintraege() const
{
    QStringList l;
    if (FAuswahlbox)
        for (int i = 0; i < FAuswahlbox->count(); ++i)
            l << FAuswahlbox->itemText(i);
    return l;
}

// Puts s at the top of the list, creating the hidden box on first use. A text already listed moves
// up instead of appearing twice; the comparison respects case, so "Abc" and "abc" are two entries.
// Blank text is ignored unless LeerErlaubt is set.
void ThpEdit::AddAuswahl(const QString& s)
{
    if (s.trimmed().isEmpty() && !LeerErlaubt)
        return;
    if (!FAuswahlbox) {
        auto* box = new TAuswahlBox(this);
        box->hide();
        box->setFont(font());
        box->setPalette(palette());
        box->setFrame(false);
        box->setFocusPolicy(Qt::NoFocus);
        box->move(-2, -2);
        box->OnZugeklappt = [this] {
            if (FBtnAuswahlbox && FAuswahlbox && FAuswahlbox->count() > 1)
                FBtnAuswahlbox->show();
        };
        // textActivated comes only from the user's choice, also when the current entry is chosen
        // again, so filling the list by program never writes into the field.
        connect(box, &QComboBox::textActivated, this, [this](const QString& t) {
            setText(t);
            zurueckAusPopup();
        });
        FAuswahlbox = box;
        bereiteFeldVor(false);
    }
    QSignalBlocker stumm(FAuswahlbox.data());
    const int i = FAuswahlbox->findText(s, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // The number of entries stays the same here, so the button and the layout need no update.
    if (i >= 0) {
        FAuswahlbox->removeItem(i);
        FAuswahlbox->insertItem(0, s);
        FAuswahlbox->setCurrentIndex(0);
        return;
    }
    FAuswahlbox->insertItem(0, s);
    // The oldest entry falls out at the bottom: a new text on 20 entries makes 21, and the last
    // one goes. Only one is removed per call, so a longer list loaded from a file keeps its
    // length.
    if (FAuswahlbox->count() > hpeMaxAuswahl)
        FAuswahlbox->removeItem(FAuswahlbox->count() - 1);
    aktualisiereAuswahlButton();
}

// Matches the drop-down button to the list: it is created at the second entry and hidden again
// when fewer than two are left. Anpassung comes last because the text margin depends on that.
void ThpEdit::aktualisiereAuswahlButton()
{
    if (FAuswahlbox && FAuswahlbox->count() > 1) {
        if (!FBtnAuswahlbox) {
            FBtnAuswahlbox = neuerFeldButton("HPBAUSWAHL", 1, bkKAuswahl);
            FBtnAuswahlbox->setEnabled(!testAttribute(Qt::WA_Disabled));
            FBtnAuswahlbox->OnClick = [this] { auswahlButtonKlick(); };
        }
        FBtnAuswahlbox->show();
        QSignalBlocker stumm(FAuswahlbox.data());
        FAuswahlbox->setCurrentIndex(0);
    } else if (FBtnAuswahlbox) {
        FBtnAuswahlbox->hide();
    }
    Anpassung();
}

// The box takes the button's place while it is open: it must be visible before its popup opens,
// and hidePopup later hides it and brings the button back if there are still two or more entries.
// Without a list the click goes to the action button.
void ThpEdit::auswahlButtonKlick()
{
    if (FAuswahlbox) {
        FAuswahlbox->show();
        FAuswahlbox->raise();
        if (FBtnAuswahlbox)
            FBtnAuswahlbox->hide();
        FAuswahlbox->showPopup();
    } else if (FBtnExecute) {
        executeButtonKlick();
    }
}

void ThpEdit::ClearAuswahl()
{
    // A field without a list is left unpainted (completing a field's text
    // clears its list each time).
    const bool hatteListe = FAuswahlbox || FBtnAuswahlbox;
    // Nothing to delete and nothing to lay out: without side buttons and
    // label hint the layout below only takes back a right text margin.
    if (!hatteListe && !FBtnExecute && !FBtnDoc && !FLabelhint && textMargins().right() == 0)
        return;
    // Deleting the widgets sets both QPointers to null, so Anpassung skips them and takes back the
    // margin. Deleting an absent one does nothing.
    delete FAuswahlbox.data();
    delete FBtnAuswahlbox.data();
    Anpassung();
    if (hatteListe)
        update();
}

// Replaces the list with the file's lines. If the file is missing or does not open, the present
// entries stay, but sorting and the visible row count still apply to them. A file without a byte
// order mark is read as Windows-1252. The encoding found is kept for SaveAuswahl.
void ThpEdit::LoadAuswahl(const QString& s, int dropdowncount, bool sorted)
{
    QFile datei(s);
    if (QFile::exists(s) && datei.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = datei.readAll();
        QString text;
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            FAuswahlKodierung = AuswahlKodierung::Utf8Bom;
            text = QString::fromUtf8(bytes.mid(3));
        } else if (bytes.startsWith("\xFF\xFE")) {
            FAuswahlKodierung = AuswahlKodierung::Utf16LeBom;
            QStringDecoder d(QStringDecoder::Utf16LE);
            text = d(bytes.mid(2));
        } else if (bytes.startsWith("\xFE\xFF")) {
            FAuswahlKodierung = AuswahlKodierung::Utf16BeBom;
            QStringDecoder d(QStringDecoder::Utf16BE);
            text = d(bytes.mid(2));
        } else {
            FAuswahlKodierung = AuswahlKodierung::Ansi;
            text = fromCp1252(bytes);
        }
        // The blank entry only serves to have AddAuswahl create the box, and it is cleared right
        // after. Without LeerErlaubt the call would return early and FAuswahlbox could still be
        // null below. The flag stays set, so the field accepts blank entries from now on.
        LeerErlaubt = true;
        AddAuswahl(QString());
        QSignalBlocker stumm(FAuswahlbox.data());
        FAuswahlbox->clear();
        FAuswahlbox->addItems(hpeZeilen(text));
    }
    if (FAuswahlbox) {
        // Sorting comes before the button update, which makes the first entry of the final order
        // the current one.
        if (sorted)
            FAuswahlbox->model()->sort(0);
        FAuswahlbox->setMaxVisibleItems(std::max(1, dropdowncount));
        aktualisiereAuswahlButton();
    }
}

void ThpEdit::SaveAuswahl(const QString& s)
{
    // An empty list, or one with a single blank entry, writes nothing, so an existing file keeps
    // its content.
    if (!FAuswahlbox || FAuswahlbox->count() == 0)
        return;
    if (FAuswahlbox->count() == 1 && FAuswahlbox->itemText(0).trimmed().isEmpty())
        return;
    // Each entry ends with a line break, the last one too; hpeZeilen drops the empty piece behind
    // it when the file is read again.
    QString text;
    for (const QString& z : AuswahlEintraege())
        text += z + QStringLiteral("\r\n");
    QByteArray bytes;
    switch (FAuswahlKodierung) {
    case AuswahlKodierung::Ansi:
        bytes = toCp1252(text);
        break;
    case AuswahlKodierung::Utf8Bom:
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        break;
    case AuswahlKodierung::Utf16LeBom: {
        // The encoder writes no byte order mark by default, so it is put in front by hand;
        // LoadAuswahl needs it to recognise the encoding.
        QStringEncoder e(QStringEncoder::Utf16LE);
        bytes = QByteArray("\xFF\xFE") + QByteArray(e(text));
        break;
    }
    case AuswahlKodierung::Utf16BeBom: {
        QStringEncoder e(QStringEncoder::Utf16BE);
        bytes = QByteArray("\xFE\xFF") + QByteArray(e(text));
        break;
    }
    }
    // Written beside the old file and renamed over it; a failure leaves the
    // old file and is not reported.
    QSaveFile datei(s);
    if (!datei.open(QIODevice::WriteOnly))
        return;
    // A short write is cancelled before the commit, so a half-written list never replaces the old
    // file.
    if (datei.write(bytes) != bytes.size()) {
        datei.cancelWriting();
        return;
    }
    (void)datei.commit();
}

// Adds the pieces between semicolons one by one, each on top of the one before: on an empty list
// "a;b;c" ends as c, b, a. Empty pieces in the middle are left to AddAuswahl and its LeerErlaubt
// rule, an empty last piece is never passed on.
void ThpEdit::LoadAuswahlListe_(const QString& s)
{
    QString rest = s;
    qsizetype i;
    while ((i = rest.indexOf(u';')) >= 0) {
        AddAuswahl(rest.left(i));
        rest = rest.mid(i + 1);
    }
    if (!rest.isEmpty())
        AddAuswahl(rest);
}

// Joins the entries top first; with aut off, s is left untouched.
void ThpEdit::SaveAuswahlListe(bool aut, QString& s) const
{
    const QString r = AuswahlEintraege().join(u';');
    if (aut)
        s = r;
}

// --- Document, link and action buttons --------------------------------------------------------

void ThpEdit::ShowBtnDoc(bool vis)
{
    // Repainting and layout run only if something changed, so repeated calls with the same vis
    // cost nothing.
    bool geaendert = false;
    if (vis) {
        if (!FBtnDoc) {
            FBtnDoc = neuerFeldButton("HPBDOC3", 1, bkKDocAuswahl);
            FBtnDoc->SetLayout(blGlyphTop);
            FBtnDoc->setToolTip(QStringLiteral("Dokument suchen"));
            FBtnDoc->OnClick = [this] { dokButtonKlick(); };
            bereiteFeldVor(true);
            geaendert = true;
        }
        if (FBtnDoc->isHidden()) {
            FBtnDoc->show();
            geaendert = true;
        }
    } else if (FBtnDoc) {
        // Switching off deletes the button rather than hiding it; the next call with vis on builds
        // a new one. The handlers installed by bereiteFeldVor remain.
        delete FBtnDoc.data();
        geaendert = true;
    }
    if (geaendert) {
        update();
        Anpassung();
    }
}

void ThpEdit::ShowBtnExecute(bool vis, bool executeextern, const TEditEvent& onexecute, TEditCharCase acharcase)
{
    bool geaendert = false;
    if (vis) {
        // Mode and handler are taken over on each call with vis on, while picture, tool tip and
        // character case are set only when the button is created.
        FExecuteExtern = executeextern;
        FOnExecute = onexecute;
        if (!FBtnExecute) {
            if (executeextern) {
                FBtnExecute = neuerFeldButton("HPBHOLE", 2, bkKUebernahme);
            } else {
                FBtnExecute = neuerFeldButton("HPBLINK", 1, bkKWeblink);
                FBtnExecute->setToolTip(QStringLiteral("Dokument oder Webseite öffnen"));
            }
            FBtnExecute->OnClick = [this] { executeButtonKlick(); };
            SetCharCase(acharcase);
            bereiteFeldVor(true);
            geaendert = true;
        }
        // This also brings back a button that the key handler hid while the user was typing.
        if (FBtnExecute->isHidden()) {
            FBtnExecute->show();
            geaendert = true;
        }
    } else if (FBtnExecute) {
        delete FBtnExecute.data();
        geaendert = true;
    }
    if (geaendert) {
        update();
        Anpassung();
    }
}

void ThpEdit::dokButtonKlick()
{
    // An empty answer, from a cancelled choice or because no chooser is installed, leaves the
    // field's text as it is.
    const TDokumentWahl& wahl = hpeDokumentWahl();
    const QString datei = wahl ? wahl(this) : QString();
    if (!datei.isEmpty())
        setText(datei);
}

void ThpEdit::executeButtonKlick()
{
    // In this mode the click belongs to the caller's handler alone, which receives the button as
    // Sender, not the field. The text is not looked at.
    if (FExecuteExtern) {
        if (FOnExecute)
            FOnExecute(FBtnExecute.data());
        return;
    }
    // The working directory is noted before the call and set again after it, so opening an address
    // cannot leave the program in another folder.
    const QString ordner = QDir::currentPath();
    QString t = text();
    if (!t.isEmpty()) {
        // Works on a copy: slashed zeros become plain ones for the address, "AØ1" turning into
        // "A01", while the field goes on showing them.
        t.replace(QChar(216), u'0');
        // Addresses only go to the web service, which opens web and mail
        // addresses (and folders) and nothing else: a field's text never
        // starts a program. A bare "www." address is taken as https.
        if (t.toUpper().startsWith(QLatin1String("WWW.")))
            t.prepend(QStringLiteral("https://"));
        if (t.contains(u'@') && !t.toUpper().contains(QLatin1String("MAILTO")))
            t.prepend(QStringLiteral("mailto:"));
        if (oWebSS)
            oWebSS->Go2Internet(t);
    }
    QDir::setCurrent(ordner);
}

// --- Label hint --------------------------------------------------------------------------------

void ThpEdit::showLabelHint(bool v, const QString& caption, ThpForm* labelhintform)
{
    // Switching off keeps the label for later use. Clearing labelhintvisible is what stops
    // eonchange from showing it again when the field becomes empty.
    if (!v) {
        if (FLabelhint)
            FLabelhint->hide();
        labelhintvisible = false;
        return;
    }
    if (!FLabelhint) {
        auto* l = new TLabelHint(this);
        l->setAutoFillBackground(true);
        l->setCursor(Qt::IBeamCursor);
        l->setFrameShape(QFrame::NoFrame);
        // The label lies over the field and would take the click. It hides itself and passes the
        // focus on with the mouse reason, so the field does not select its text as it would when
        // entered by a key.
        l->OnKlick = [this] {
            FLabelhint->hide();
            setFocus(Qt::MouseFocusReason);
        };
        FLabelhint = l;
        bereiteFeldVor(false);
    }
    QFont f = font();
    // One point smaller than the field's font. A font set in pixels reports -1 and is used
    // unchanged, since a point size must be above 0.
    if (f.pointSizeF() > 1)
        f.setPointSizeF(f.pointSizeF() - 1);
    FLabelhint->setFont(f);
    QPalette p = FLabelhint->palette();
    p.setColor(QPalette::WindowText, QColor(128, 128, 128));
    // The label fills its background with the field's own base colour, so it blends in with the
    // field.
    p.setColor(QPalette::Window, palette().color(QPalette::Base));
    FLabelhint->setPalette(p);
    labelhint_ = caption;
    labelhint_.remove(u'&');
    FLabelhint->setText(labelhint_);
    FLabelhint->setVisible(text().isEmpty() && !testAttribute(Qt::WA_Disabled));
    Labelhintform = labelhintform;
    labelhintvisible = true;
    Anpassung();
}

// Brings an existing hint in line with the field's present size, state, font and base colour. The
// grey text colour from showLabelHint is not set again, as it stays in the label's palette.
void ThpEdit::AktualisiereLabelHint()
{
    if (!FLabelhint)
        return;
    Anpassung();
    eonchange(this);
    QFont f = font();
    if (f.pointSizeF() > 1)
        f.setPointSizeF(f.pointSizeF() - 1);
    FLabelhint->setFont(f);
    QPalette p = FLabelhint->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Base));
    FLabelhint->setPalette(p);
}

// --- Completion ---------------------------------------------------------------------------------

// The first 255 characters of t, as t.left(255) gives them; a text no
// longer than that is passed on as it stands, without a copy.
namespace {
// The result refers either to t or to gekuerzt, so both must outlive it; gekuerzt is only storage
// lent by the caller and stays empty for short texts. A text of 300 characters is cut to 255
// there.
const QString& hpeBis255(const QString& t, QString& gekuerzt)
{
    if (t.size() <= 255)
        return t;
    gekuerzt = t.left(255);
    return gekuerzt;
}
} // namespace

// The entry row completes date and time on every read, and they are
// mostly complete already: a completion that gives back the text as it
// stands, in a field its write would leave alone, writes nothing.
void ThpEdit::KorrekturDatumEingabe(QString* danach)
{
    QString t;
    GetValue(t);
    // Without the date object nothing is completed: the field stays as typed and the caller still
    // gets its text.
    if (!oDates) {
        if (danach)
            *danach = t;
        return;
    }
    QString gekuerzt;
    const QString neu = oDates->VervollstaendigeDatum(hpeBis255(t, gekuerzt), false);
    // The comparison uses the full text as read, not the shortened one. After it t is no longer
    // needed and can be moved out.
    if (KorrekturAendertNichts(t, neu)) {
        if (danach)
            *danach = std::move(t);
        return;
    }
    schreibeKorrektur(neu, danach);
}

void ThpEdit::KorrekturZeitEingabe(QString* danach)
{
    QString t;
    GetValue(t);
    QString gekuerzt;
    // A static function does the work here, so unlike the date completion this one needs no object
    // to exist.
    const QString neu = ToDates::VervollstaendigeUhrzeit(hpeBis255(t, gekuerzt));
    if (KorrekturAendertNichts(t, neu)) {
        if (danach)
            *danach = std::move(t);
        return;
    }
    schreibeKorrektur(neu, danach);
}

void ThpEdit::schreibeKorrektur(const QString& neu, QString* danach)
{
    // SetValue may show zeros as slashed ones, so the caller's value is read back through
    // GetValue, which turns them into "0" when MitNull is on, and is not simply copied from neu.
    SetValue(neu);
    // The write's change handlers may have written the field again.
    if (danach)
        GetValue(*danach);
}

} // namespace melvok
