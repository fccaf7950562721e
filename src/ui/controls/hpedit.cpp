// ThpEdit: values, picture masks, the reading rules and the event plumbing.
#include "ui/controls/hpedit.h"

#include "core/services/programmfkt.h"
#include "core/text/hpstrings.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/forms/hpform.h"
#include "ui/forms/winskal.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>

#include <bit>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace melvok {

namespace {

constexpr QChar hpeStrichNull = QChar(216);

QString hpeOhneStrichNull(const QString& s)
{
    QString t = s;
    t.replace(hpeStrichNull, u'0');
    return t;
}

// Blanks and NULs at both ends removed (a NUL at the start counts as blank).
QString hpeOhneRandBlanks(const QString& s)
{
    qsizetype a = 0;
    qsizetype e = s.size();
    while (a < e && (s.at(a) == u' ' || s.at(a) == QChar(0)))
        ++a;
    while (e > a && (s.at(e - 1) == u' ' || s.at(e - 1) == QChar(0)))
        --e;
    return s.mid(a, e - a);
}

// Trailing blanks removed: a number typed with a blank after it is still
// that number (a frequency "7050 " must not be saved as 0).
QString hpeOhneEndBlanks(const QString& s)
{
    qsizetype e = s.size();
    while (e > 0 && s.at(e - 1) == u' ')
        --e;
    return s.left(e);
}

// A number in standard notation (sign, digits, a "." as decimal point),
// leading blanks skipped.
bool hpeLeseStandard(const QString& s, double& r)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    const QString t = s.mid(i);
    bool ziffer = false;
    for (QChar c : t)
        ziffer = ziffer || c.isDigit();
    if (!ziffer)
        return false;
    bool ok = false;
    r = QLocale::c().toDouble(t, &ok);
    return ok;
}

} // namespace

ThpEdit::ThpEdit(QWidget* owner) : QLineEdit(owner)
{
    setMaxLength(255);
    // Every write of the text runs this: the handler runs as guarded()
    // runs it, and the field's window, which guarded() needs only for a
    // failure, is looked up only then.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!OnChange)
            return;
        std::exception_ptr fehler;
        try {
            OnChange(this);
            return;
        } catch (...) {
            fehler = std::current_exception();
        }
        guarded(fensterForm(), [&fehler] { std::rethrow_exception(fehler); });
    });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (FCharCase == ecNormal)
            return;
        const QString neu = FCharCase == ecUpperCase ? t.toUpper() : t.toLower();
        if (neu != t) {
            const int pos = cursorPosition();
            setText(neu);
            setCursorPosition(pos);
        }
    });
}

ThpEdit::~ThpEdit() = default;

void ThpEdit::trace(const char* op, int einaus) const
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(QStringLiteral("ThpEdit.") + QString::fromLatin1(op)
                                     + (einaus == 1 ? QStringLiteral(" in ") : QStringLiteral(" out "))
                                     + objectName(),
                                 einaus);
}

// --- Properties --------------------------------------------------------------

void ThpEdit::SetPictureMask(const QString& mask)
{
    QString m = mask.left(255);
    m.replace(u'9', u'#');
    FPictureMask = m;
}

void ThpEdit::SetAlignment(Qt::Alignment a)
{
    if (a == fAlignment)
        return;
    fAlignment = a;
    setAlignment(a | Qt::AlignVCenter);
}

void ThpEdit::SetCharCase(TEditCharCase c)
{
    FCharCase = c;
    if (c == ecUpperCase)
        setText(text().toUpper());
    else if (c == ecLowerCase)
        setText(text().toLower());
}

// --- Writing -------------------------------------------------------------------

void ThpEdit::SetValue(const QString& s)
{
    QString t = s;
    if (MitNull)
        t.replace(u'0', hpeStrichNull);
    // Where the text stood, the field holds t: no need to ask it again.
    const bool leer = setzeTextWennAnders(t) ? t.isEmpty() : text().isEmpty();
    if (leer && !LeerErlaubt) {
        ClearAuswahl();
    } else if (FAuswahlbox) {
        AddAuswahl(text());
        const int i = FAuswahlbox->findText(text(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (i >= 0)
            FAuswahlbox->setCurrentIndex(i);
    }
}

void ThpEdit::SetValue(QChar c) { setzeTextWennAnders(c.isNull() ? QString() : QString(c)); }

// Setting a line edit's text lays it out again even when the text stays the
// same. The same text is set only where it would change more than the
// layout: the caret not at the end, a selection, undo steps or the modified
// flag, all of which a set text resets.
bool ThpEdit::setzeTextWennAnders(const QString& t)
{
    if (stehtSchon(t))
        return true;
    setText(t);
    return false;
}

bool ThpEdit::stehtSchon(const QString& t) const { return text() == t && unberuehrt(t.size()); }

bool ThpEdit::unberuehrt(qsizetype n) const
{
    return cursorPosition() == int(n) && !hasSelectedText() && !isUndoAvailable() && !isRedoAvailable()
           && !isModified();
}

bool ThpEdit::KorrekturAendertNichts(const QString& gelesen, const QString& neu) const
{
    // Without slashed zeros the text read is the field's text itself.
    return !MitNull && !FAuswahlbox && neu == gelesen && (LeerErlaubt || !neu.isEmpty()) && unberuehrt(neu.size());
}
void ThpEdit::SetValue(char c) { SetValue(c == 0 ? QChar() : QChar::fromLatin1(c)); }

void ThpEdit::Leeren()
{
    // (With undo or redo steps, clear() marks where the next typed step
    // begins; with the focus it tells the input method.)
    if (text().isEmpty() && !isUndoAvailable() && !isRedoAvailable() && !hasFocus())
        return;
    clear();
}

QString ThpEdit::vorgabeMaske(hpeditdatatype typ, bool ganzzahl)
{
    if (ganzzahl)
        return typ == dtByte ? QStringLiteral("###") : QStringLiteral("########");
    return QStringLiteral("########.##");
}

void ThpEdit::defaultMaske(bool ganzzahl)
{
    if (FPictureMask.isEmpty())
        FPictureMask = vorgabeMaske(FDataType, ganzzahl);
}

std::optional<QString> ThpEdit::RealText(long double v) const
{
    if (FDataType != dtReal && FDataType != dtSingle)
        return std::nullopt;
    return realForm(static_cast<double>(v), FPictureMask.isEmpty() ? vorgabeMaske(FDataType, false) : FPictureMask);
}

QString ThpEdit::realForm(double v, const QString& maske) const
{
    // The value by its bits: 0 and -0 are told from each other.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    for (const RealForm& e : realFormen)
        if (e.bits == bits && e.maske == maske)
            return e.text;
    if (realFormen.size() >= 8)
        realFormen.erase(realFormen.begin());
    realFormen.push_back({bits, maske, oStrings->__Form(maske, v).trimmed()});
    return realFormen.back().text;
}

void ThpEdit::schreibeZahl(long double v, bool ganzzahl)
{
    defaultMaske(ganzzahl);
    const QString t = ganzzahl ? oStrings->__LongIntForm(FPictureMask, static_cast<std::int32_t>(v)).trimmed()
                               : realForm(static_cast<double>(v), FPictureMask);
    setzeTextWennAnders(t);
}

void ThpEdit::SetValue(std::uint8_t v) { SetValue(static_cast<std::int32_t>(v)); }
void ThpEdit::SetValue(std::uint16_t v) { SetValue(static_cast<std::int32_t>(v)); }

void ThpEdit::SetValue(std::int32_t v)
{
    switch (FDataType) {
    case dtInteger:
    case dtLongint:
        schreibeZahl(v, true);
        break;
    case dtWord:
        schreibeZahl(static_cast<std::uint16_t>(v), true);
        break;
    case dtByte:
        schreibeZahl(static_cast<std::uint8_t>(v), true);
        break;
    case dtReal:
    case dtSingle:
    case dtDouble:
    case dtExtended:
        SetValue(static_cast<long double>(v));
        break;
    case dtString:
    case dtChar:
        break;
    }
}

void ThpEdit::SetValue(const TReal48& v) { SetValue(static_cast<long double>(v.toDouble())); }
void ThpEdit::SetValue(float v) { SetValue(static_cast<long double>(v)); }
void ThpEdit::SetValue(double v) { SetValue(static_cast<long double>(v)); }

void ThpEdit::SetValue(long double v)
{
    switch (FDataType) {
    case dtInteger:
    case dtLongint:
    case dtWord:
    case dtByte:
        SetValue(static_cast<std::int32_t>(std::llround(v)));
        break;
    case dtReal:
    case dtSingle:
        schreibeZahl(v, false);
        break;
    case dtDouble:
    case dtExtended: {
        // The write cache keeps a value being written again from
        // reformatting the text while it still shows that value. Once the
        // user has edited the text, the value is shown again.
        const bool gleich = FDataType == dtDouble ? static_cast<double>(v) == altdouble : v == altextended;
        if (start && gleich && FPictureMask == altpicturemask && text() == alttext)
            break;
        defaultMaske(false);
        const QString t = realForm(static_cast<double>(v), FPictureMask);
        if (FDataType == dtDouble)
            setzeTextWennAnders(t);
        else if (t != text())
            setText(t);
        if (FDataType == dtDouble)
            altdouble = static_cast<double>(v);
        else
            altextended = v;
        altpicturemask = FPictureMask;
        alttext = text();
        start = true;
        break;
    }
    case dtString:
    case dtChar:
        break;
    }
}

// --- Reading ----------------------------------------------------------------------

std::int16_t ThpEdit::GetValue(QString& s) const
{
    s = MitNull ? hpeOhneStrichNull(text()) : text();
    return 0;
}

std::int16_t ThpEdit::GetValue(QChar& c) const
{
    const QString t = hpeOhneRandBlanks(text());
    c = t.isEmpty() ? QChar() : t.at(0);
    return 0;
}

std::int16_t ThpEdit::GetValue(char& c) const
{
    QChar q;
    GetValue(q);
    c = q.isNull() ? char(0) : static_cast<char>(q.toLatin1());
    return 0;
}

std::int32_t ThpEdit::LeseGanzzahl(const QString& text)
{
    return oStrings ? oStrings->StrToInt_(hpeOhneEndBlanks(text)) : 0;
}

namespace {

// The usual texts of a real field: digits, then a "," or "." and digits
// (or a "," alone at the end), nothing else. They read as the general rule
// below reads them, without its copies and locale look-ups: each part is
// converted to the nearest double, as QLocale converts it.
std::optional<double> hpeLeseEinfacheZahl(const QString& text)
{
    constexpr qsizetype kMax = 32;
    const qsizetype n = text.size();
    if (n == 0 || n > kMax)
        return std::nullopt;
    char a[kMax];
    qsizetype trenner = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            a[i] = char(c);
        } else if ((c == u',' || c == u'.') && trenner < 0 && i > 0) {
            trenner = i;
            a[i] = '.';
        } else {
            return std::nullopt;
        }
    }
    // A point at the end is left to the general rule.
    if (trenner == n - 1 && text.at(trenner) == u'.')
        return std::nullopt;
    double r = 0;
    auto lies = [&r](const char* von, const char* bis) {
        const auto [ende, fehler] = std::from_chars(von, bis, r, std::chars_format::fixed);
        return fehler == std::errc() && ende == bis;
    };
    if (trenner < 0 || text.at(trenner) == u'.' || trenner == n - 1) {
        // Digits, digits with a decimal point, or digits and a "," that
        // goes: one number in standard notation.
        const qsizetype laenge = trenner == n - 1 ? n - 1 : n;
        if (!lies(a, a + laenge))
            return std::nullopt;
        return r;
    }
    // Digits, a comma, digits: the whole part, and "0." with the fraction.
    if (!lies(a, a + trenner))
        return std::nullopt;
    const double ganz = r;
    char* const bruch = a + trenner - 1;
    bruch[0] = '0';
    bruch[1] = '.';
    if (!lies(bruch, a + n))
        return std::nullopt;
    return ganz + r;
}

} // namespace

double ThpEdit::LeseZahl(const QString& text)
{
    if (const std::optional<double> einfach = hpeLeseEinfacheZahl(text))
        return *einfach;
    return LeseZahlAllgemein(text);
}

double ThpEdit::LeseZahlAllgemein(const QString& text)
{
    const QString t = hpeOhneEndBlanks(text);
    for (QChar c : t)
        if (!(c == u' ' || c == u',' || c == u'-' || c == u'.' || c.isDigit()))
            return 0;
    QString s = t;
    if (s.endsWith(u','))
        s.chop(1);
    const qsizetype komma = s.indexOf(u',');
    double r = 0;
    if (komma < 0)
        return hpeLeseStandard(s, r) ? r : 0;
    // Before the comma a number in standard notation (empty or malformed
    // counts as 0), after it the digits of the fraction; a leading minus
    // makes the whole value negative.
    const QString vorn = s.left(komma);
    const QString hinten = s.mid(komma + 1);
    for (QChar c : hinten)
        if (!c.isDigit())
            return 0;
    double ganz = 0;
    if (!hpeLeseStandard(vorn, ganz))
        ganz = 0;
    double bruch = 0;
    if (!hinten.isEmpty())
        bruch = QLocale::c().toDouble(QStringLiteral("0.") + hinten);
    const bool negativ = vorn.trimmed().startsWith(u'-');
    const double betrag = std::fabs(ganz) + bruch;
    return negativ ? -betrag : betrag;
}

std::int16_t ThpEdit::GetValueX(std::uint8_t& v) const
{
    // A text out of the type's range is unreadable (0), not its low bits.
    const std::int32_t i = LeseGanzzahl(text());
    v = (i >= 0 && i <= 255) ? static_cast<std::uint8_t>(i) : 0;
    return 0;
}

std::int16_t ThpEdit::GetValueX(std::uint16_t& v) const
{
    const std::int32_t i = LeseGanzzahl(text());
    v = (i >= 0 && i <= 65535) ? static_cast<std::uint16_t>(i) : 0;
    return 0;
}

std::int16_t ThpEdit::GetValueX(std::int32_t& v) const
{
    v = LeseGanzzahl(text());
    return 0;
}

std::int16_t ThpEdit::GetValueX(TReal48& v)
{
    v = TReal48::fromDouble(LeseZahl(text()));
    return 0;
}

std::int16_t ThpEdit::GetValueX(float& v)
{
    v = static_cast<float>(LeseZahl(text()));
    return 0;
}

std::int16_t ThpEdit::GetValueX(double& v)
{
    v = LeseZahl(text());
    altdouble = v;
    alttext = text();
    return 0;
}

std::int16_t ThpEdit::GetValueX(long double& v)
{
    v = LeseZahl(text());
    altextended = v;
    alttext = text();
    return 0;
}

// --- The 6-byte real -----------------------------------------------------------------

TReal48 TReal48::fromDouble(double v)
{
    TReal48 r;
    if (v == 0 || std::isnan(v))
        return r;
    const bool negativ = v < 0;
    int exp2 = 0;
    const double m = std::frexp(std::fabs(v), &exp2); // 0.5 <= m < 1
    int e = exp2 + 128;
    std::uint64_t bruch = static_cast<std::uint64_t>(std::llround((2 * m - 1) * 549755813888.0));
    if (bruch >= (std::uint64_t(1) << 39)) {
        bruch = 0;
        ++e;
    }
    if (e <= 0)
        return r;
    if (e > 255 || std::isinf(v)) {
        e = 255;
        bruch = (std::uint64_t(1) << 39) - 1;
    }
    r.b[0] = static_cast<std::uint8_t>(e);
    for (int i = 1; i <= 5; ++i) {
        r.b[i] = static_cast<std::uint8_t>(bruch & 0xFF);
        bruch >>= 8;
    }
    if (negativ)
        r.b[5] |= 0x80;
    return r;
}

double TReal48::toDouble() const
{
    if (b[0] == 0)
        return 0;
    std::uint64_t bruch = 0;
    for (int i = 5; i >= 1; --i)
        bruch = (bruch << 8) | (i == 5 ? (b[i] & 0x7F) : b[i]);
    const double m = 1.0 + static_cast<double>(bruch) / 549755813888.0;
    const double v = std::ldexp(m, int(b[0]) - 129);
    return (b[5] & 0x80) ? -v : v;
}

// --- Hooks ---------------------------------------------------------------------------

void ThpEdit::repaintButtons()
{
    for (ThpBitBtn* b : {FBtnAuswahlbox.data(), FBtnDoc.data(), FBtnExecute.data()})
        if (b)
            b->update();
}

void ThpEdit::eonenter(QObject*)
{
    trace("eonenter", 1);
    repaintButtons();
    if (FLabelhint) {
        FLabelhint->hide();
        setToolTip(labelhintvisible ? FLabelhint->text() : QString());
    }
    trace("eonenter", 2);
}

void ThpEdit::eonexit(QObject*)
{
    trace("eonexit", 1);
    if (FAuswahlbox)
        FAuswahlbox->hide();
    if (FBtnAuswahlbox && FAuswahlbox && FAuswahlbox->count() > 1)
        FBtnAuswahlbox->show();
    if (FBtnExecute)
        FBtnExecute->show();
    repaintButtons();
    trace("eonexit", 2);
}

void ThpEdit::InitEnterExit()
{
    if (!OnEnter)
        OnEnter = [this](QObject* s) { eonenter(s); };
    if (!OnExit)
        OnExit = [this](QObject* s) { eonexit(s); };
}

void ThpEdit::SetEditParent(QWidget* neu)
{
    if (neu != parentWidget()) {
        const bool sichtbar = !isHidden();
        setParent(neu);
        setVisible(sichtbar);
    }
    Anpassung();
}

IhpBitBtn* ThpEdit::btndoc() const { return FBtnDoc.data(); }
IhpBitBtn* ThpEdit::btnexecute() const { return FBtnExecute.data(); }
IhpBitBtn* ThpEdit::btnauswahlbox() const { return FBtnAuswahlbox.data(); }

// --- Event plumbing -------------------------------------------------------------------

void ThpEdit::zurueckAusPopup()
{
    if (hasFocus())
        return;
    setFocus(Qt::OtherFocusReason);
    // A value taken from the field's popup is no entering by a key: the
    // caret stays behind it, as the value was written.
    deselect();
}

bool ThpEdit::MarkiertBeimEintritt(Qt::FocusReason grund)
{
    return grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason || grund == Qt::ShortcutFocusReason
           || grund == Qt::OtherFocusReason;
}

void ThpEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // The line edit selects by itself for the keys only; the program's own
    // moves (after Return, after a message) enter the field the same way.
    if (MarkiertBeimEintritt(e->reason()) && inputMask().isEmpty() && !hasSelectedText())
        selectAll();
    if (OnEnter)
        guarded(fensterForm(), [this] { OnEnter(this); });
}

void ThpEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // The field's own drop-down list taking the focus is no leaving.
    if (e->reason() == Qt::PopupFocusReason)
        return;
    for (QWidget* w = QApplication::focusWidget(); w && FAuswahlbox; w = w->parentWidget())
        if (w == FAuswahlbox)
            return;
    if (OnExit)
        guarded(fensterForm(), [this] { OnExit(this); });
}

void ThpEdit::keyPressEvent(QKeyEvent* e)
{
    if (OnKeyDown) {
        int key = e->key();
        guarded(fensterForm(), [&] { OnKeyDown(this, key, e->modifiers()); });
        if (key == 0) {
            e->accept();
            return;
        }
    }
    if (OnKeyPress && !e->text().isEmpty()) {
        QChar c = e->text().at(0);
        guarded(fensterForm(), [&] { OnKeyPress(this, c); });
        if (c.isNull()) {
            e->accept();
            return;
        }
        if (c != e->text().at(0)) {
            QKeyEvent ersatz(e->type(), e->key(), e->modifiers(), QString(c));
            QLineEdit::keyPressEvent(&ersatz);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void ThpEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (OnClick)
        guarded(fensterForm(), [this] { OnClick(this); });
}

void ThpEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    if (OnDblClick)
        guarded(fensterForm(), [this] { OnDblClick(this); });
}

void ThpEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    if (OnResize)
        guarded(fensterForm(), [this] { OnResize(this); });
}

void ThpEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        const bool an = !testAttribute(Qt::WA_Disabled);
        if (FBtnAuswahlbox && FBtnAuswahlbox->testAttribute(Qt::WA_Disabled) == an)
            FBtnAuswahlbox->setEnabled(an);
        if (FLabelhint)
            FLabelhint->setVisible(text().isEmpty() && labelhintvisible && an);
    }
}

// (Every change of the text asks for it: the window's meta-object answers
// without the run-time type look-up.)
ThpForm* ThpEdit::fensterForm() const { return qobject_cast<ThpForm*>(window()); }

int ThpEdit::skaliert(int breite)
{
    return oWinskal ? oWinskal->Wert2ScreenX(breite, nullptr, false, eFontFaktorWidth, nullptr) : breite;
}

} // namespace melvok
