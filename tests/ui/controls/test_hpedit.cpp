// The typed entry field: reading and writing by data type, picture masks,
// the 6-byte real, slashed zeros, characters, the write cache; typed into
// with the keyboard.
#include "feld_fixture.h"
#include "formstest.h"
#include "aufzeichnendedialoge.h"

#include "core/hooks.h"
#include "core/text/hpstrings.h"
#include "ui/controls/hpedit.h"

#include <QTest>

#include <stdexcept>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

namespace melvok {
namespace {

using EditFixture = FeldFixture;

TEST_F(EditFixture, RealTypesReadByTheNumberRule)
{
    struct Fall {
        const char* text;
        double wert;
    };
    const Fall faelle[] = {
        {"12,5", 12.5}, {"12,", 12}, {"1.5", 1.5}, {"-1,5", -1.5}, {"7,0500", 7.05},
        {"1 5", 0}, {"abc", 0}, {"", 0}, {" 1.5", 1.5}, {"-,5", -0.5}, {"12,5,1", 0},
        {"1e5", 0}, {"-", 0},
        // Trailing blanks, as typed, do no harm (a frequency "7050 " is 7050).
        {"7050 ", 7050}, {"12,5  ", 12.5},
    };
    ThpEdit e(nullptr);
    for (hpeditdatatype t : {dtSingle, dtDouble, dtExtended, dtReal}) {
        e.SetDataType(t);
        for (const Fall& f : faelle) {
            e.setText(QString::fromUtf8(f.text));
            double d = -99;
            float s = -99;
            long double x = -99;
            TReal48 r;
            switch (t) {
            case dtSingle: e.GetValueX(s); d = s; break;
            case dtDouble: e.GetValueX(d); break;
            case dtExtended: e.GetValueX(x); d = double(x); break;
            default: e.GetValueX(r); d = r.toDouble(); break;
            }
            EXPECT_NEAR(d, f.wert, 1e-6) << f.text << " type " << int(t);
        }
    }
}

// The usual texts of a real field (digits with a "," or "." between or a
// "," at the end) take a short way: it must give the very bits the general
// rule gives, for every length of whole part and fraction and for leading
// and trailing zeros; the rest goes the general way.
TEST(EditZahl, UsualTextsReadToTheBitsOfTheGeneralRule)
{
    std::uint64_t zustand = 0x2545F4914F6CDD1DULL;
    auto ziffern = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i) {
            zustand ^= zustand << 13;
            zustand ^= zustand >> 7;
            zustand ^= zustand << 17;
            s += QChar(u'0' + char16_t(zustand % 10));
        }
        return s;
    };
    auto gleich = [](const QString& t) {
        const double kurz = ThpEdit::LeseZahl(t);
        const double allgemein = ThpEdit::LeseZahlAllgemein(t);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(kurz), std::bit_cast<std::uint64_t>(allgemein)) << t.toStdString();
    };
    for (int vorn = 1; vorn <= 12; ++vorn) {
        for (int hinten = 0; hinten <= 19; ++hinten) {
            for (int k = 0; k < 25; ++k) {
                const QString v = ziffern(vorn), h = ziffern(hinten);
                gleich(v + QLatin1Char(',') + h);
                if (hinten > 0)
                    gleich(v + QLatin1Char('.') + h);
                else
                    gleich(v);
            }
        }
    }
    const char* faelle[] = {"0",     "00,5",   "0,0",    "14,025", "14.025",   "3,5",     "7,0500",   "1,",
                            "1.",    ",5",     ".5",     "1,2,3",  "1.2.3",    "1,2.3",   " 1,5",     "1,5 ",
                            "-1,5",  "1e5",    "12a",    "",       "99999999999999999999999999999999,9",
                            "123456789012345678901234567890123", "0,00000000000000000000000000000001"};
    for (const char* f : faelle)
        gleich(QString::fromLatin1(f));
}

TEST_F(EditFixture, IntegerTypesReadWholeNumbersInTheirRange)
{
    struct Fall {
        hpeditdatatype typ;
        const char* text;
        std::int64_t wert;
    };
    const Fall faelle[] = {
        {dtInteger, "123", 123}, {dtInteger, "  -42", -42}, {dtInteger, "$FF", 255},
        {dtInteger, "0x10", 16}, {dtInteger, "12a", 0}, {dtInteger, "9999999999", 0},
        {dtLongint, "2147483647", 2147483647}, {dtLongint, "", 0}, {dtInteger, "1,5", 0},
        // Trailing blanks do no harm.
        {dtLongint, "15 ", 15},
        // Out of the type's range: unreadable, not the low bits.
        {dtWord, "65535", 65535}, {dtWord, "70000", 0}, {dtWord, "-1", 0},
        {dtByte, "255", 255}, {dtByte, "256", 0}, {dtByte, "7 ", 7},
    };
    ThpEdit e(nullptr);
    for (const Fall& f : faelle) {
        e.SetDataType(f.typ);
        e.setText(QString::fromUtf8(f.text));
        std::int64_t v = -99;
        if (f.typ == dtWord) {
            std::uint16_t w = 1;
            e.GetValueX(w);
            v = w;
        } else if (f.typ == dtByte) {
            std::uint8_t b = 1;
            e.GetValueX(b);
            v = b;
        } else {
            std::int32_t i = 1;
            e.GetValueX(i);
            v = i;
        }
        EXPECT_EQ(v, f.wert) << f.text;
    }
}

TEST_F(EditFixture, NumbersAreWrittenThroughThePictureMask)
{
    ThpEdit e(nullptr);
    e.SetPictureMask(QStringLiteral("999"));
    EXPECT_EQ(e.PictureMask(), QStringLiteral("###"));

    ThpEdit b(nullptr);
    b.SetDataType(dtByte);
    b.SetValue(std::uint8_t(5));
    EXPECT_EQ(b.PictureMask(), QStringLiteral("###"));
    EXPECT_EQ(b.text(), QStringLiteral("5"));

    ThpEdit i(nullptr);
    i.SetDataType(dtInteger);
    i.SetValue(std::int32_t(-1234));
    EXPECT_EQ(i.PictureMask(), QStringLiteral("########"));
    EXPECT_EQ(i.text(), QStringLiteral("-1234"));
    i.SetPictureMask(QStringLiteral("###"));
    i.SetValue(std::int32_t(12345));
    EXPECT_EQ(i.text(), QStringLiteral("***"));

    ThpEdit w(nullptr);
    w.SetDataType(dtWord);
    w.SetValue(std::uint16_t(65535));
    EXPECT_EQ(w.text(), QStringLiteral("65535"));

    ThpEdit f(nullptr);
    f.SetDataType(dtSingle);
    f.SetPictureMask(QStringLiteral("#####,####"));
    f.SetValue(7.05f);
    EXPECT_EQ(f.text(), QStringLiteral("7,0500"));
    float zurueck = 0;
    f.GetValueX(zurueck);
    EXPECT_FLOAT_EQ(zurueck, 7.05f);

    ThpEdit r(nullptr);
    r.SetDataType(dtReal);
    r.SetValue(TReal48::fromDouble(3.25));
    EXPECT_EQ(r.PictureMask(), QStringLiteral("########.##"));
    EXPECT_EQ(r.text(), QStringLiteral("3.25"));

    // A character field takes no numbers.
    ThpEdit c(nullptr);
    c.SetDataType(dtChar);
    c.setText(QStringLiteral("A"));
    c.SetValue(std::int32_t(5));
    c.SetValue(2.5);
    EXPECT_EQ(c.text(), QStringLiteral("A"));
}

// RealText answers the text a write of the number puts into the field,
// without writing; the types whose writes keep a cache or take no real
// number answer nothing.
TEST_F(EditFixture, RealTextIsTheTextAWriteShows)
{
    const long double werte[] = {0, 3.5, 7.025, 7.0255, 14, 144.05, -1.25, 123456789.125, 1e12};
    for (hpeditdatatype t : {dtSingle, dtReal}) {
        for (const char* maske : {"", "#####,####", "99.9"}) {
            ThpEdit e(nullptr);
            e.SetDataType(t);
            if (*maske)
                e.SetPictureMask(QString::fromLatin1(maske));
            for (long double v : werte) {
                const std::optional<QString> vorher = e.RealText(v);
                ASSERT_TRUE(vorher.has_value());
                e.SetValue(v);
                EXPECT_EQ(*vorher, e.text()) << int(t) << " " << maske << " " << double(v);
            }
        }
    }
    for (hpeditdatatype t : {dtString, dtChar, dtInteger, dtWord, dtByte, dtLongint, dtDouble, dtExtended}) {
        ThpEdit e(nullptr);
        e.SetDataType(t);
        EXPECT_FALSE(e.RealText(2.5).has_value()) << int(t);
        EXPECT_TRUE(e.PictureMask().isEmpty()) << "asking sets no mask";
    }
}

// A field keeps the texts of the last few real numbers it wrote: each
// write, again or after others, after a change of mask and for 0 and -0,
// shows what the mask makes of the number afresh.
TEST_F(EditFixture, RealWritesShowTheMasksTextAfresh)
{
    const double folge[] = {3.5, 7, 14, 21, 28, 3.5, 0.0, -0.0, 0.0, -1.25, 50, 144.3, 432.1, 1296, 2320, 3400,
                            10368, 3.5, 7, 1e12, -0.0, 7.0255};
    for (hpeditdatatype t : {dtSingle, dtReal, dtDouble, dtExtended}) {
        ThpEdit e(nullptr);
        e.SetDataType(t);
        for (const char* maske : {"########.##", "#####,####", "########.##", "99.9"}) {
            e.SetPictureMask(QString::fromLatin1(maske));
            for (double v : folge) {
                // The value of a single-precision field is the float's.
                const double w = t == dtSingle ? double(float(v)) : v;
                const QString frisch = oStrings->__Form(e.PictureMask(), w).trimmed();
                if (t == dtSingle)
                    e.SetValue(float(v));
                else
                    e.SetValue(v);
                EXPECT_EQ(e.text(), frisch) << int(t) << " " << maske << " " << v;
                if (t == dtSingle || t == dtReal) {
                    EXPECT_EQ(e.RealText(w), frisch) << int(t) << " " << maske << " " << v;
                }
            }
        }
    }
}

// A failing change handler is shown once and ends the modal run of the
// window the field sits in, also where the window's class has no
// meta-object of its own.
TEST_F(EditFixture, AFailingChangeHandlerEndsTheRunOfItsWindow)
{
    struct OhneMetaObjekt : ThpForm {
        using ThpForm::ThpForm;
    };
    testsupport::AufzeichnendeDialoge dialoge;
    installUserDialogs(&dialoge);
    OhneMetaObjekt f(nullptr, false);
    auto* e = new ThpEdit(&f);
    e->OnChange = [](QObject*) { throw std::runtime_error("kaputt"); };
    ModalTreiber treiber([e](ThpForm&) { e->setText(QStringLiteral("x")); });
    EXPECT_EQ(f.ShowTransparentModal(nullptr), mrNone);
    EXPECT_FALSE(treiber.zeitUeberschritten);
    EXPECT_EQ(dialoge.fehler, QStringList{QStringLiteral("kaputt")});
    installUserDialogs(nullptr);
}

// Outside a modal run (here a field without a window) a failing change
// handler is shown with its message, once per change, and the field keeps
// the text that was written; a handler that does not fail runs once per
// change and shows nothing.
TEST_F(EditFixture, AFailingChangeHandlerIsShownOncePerChange)
{
    struct Fall {
        std::function<void()> wurf;
        QString meldung;
    };
    const Fall faelle[] = {
        {[] { throw std::runtime_error("kaputt"); }, QStringLiteral("kaputt")},
        {[] { throw 7; }, QStringLiteral("Unbekannter Fehler")},
        {[] {}, QString()},
    };
    for (const Fall& fall : faelle) {
        testsupport::AufzeichnendeDialoge dialoge;
        installUserDialogs(&dialoge);
        ThpEdit e(nullptr);
        int aufrufe = 0;
        QString gesehen;
        e.OnChange = [&](QObject* s) {
            ++aufrufe;
            gesehen = static_cast<ThpEdit*>(s)->text();
            fall.wurf();
        };
        e.setText(QStringLiteral("a"));
        e.setText(QStringLiteral("a"));
        e.SetValue(QStringLiteral("b"));
        EXPECT_EQ(aufrufe, 2) << fall.meldung.toStdString();
        EXPECT_EQ(gesehen, QStringLiteral("b")) << fall.meldung.toStdString();
        EXPECT_EQ(e.text(), QStringLiteral("b")) << fall.meldung.toStdString();
        const QStringList erwartet = fall.meldung.isEmpty() ? QStringList() : QStringList{fall.meldung, fall.meldung};
        EXPECT_EQ(dialoge.fehler, erwartet);
        installUserDialogs(nullptr);
    }
}

TEST_F(EditFixture, SixByteRealHasTheLegacyLayout)
{
    EXPECT_EQ(TReal48::fromDouble(0).b, (std::array<std::uint8_t, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(TReal48::fromDouble(1).b, (std::array<std::uint8_t, 6>{0x81, 0, 0, 0, 0, 0}));
    EXPECT_EQ(TReal48::fromDouble(-1.5).b, (std::array<std::uint8_t, 6>{0x81, 0, 0, 0, 0, 0xC0}));
    EXPECT_EQ(TReal48::fromDouble(0.5).b, (std::array<std::uint8_t, 6>{0x80, 0, 0, 0, 0, 0}));
    for (double v : {7.05, -12345.678, 1e-30, 1.7e38, 3.0})
        EXPECT_NEAR(TReal48::fromDouble(v).toDouble(), v, std::fabs(v) * 1e-11) << v;
    // Beyond the range: the largest magnitude; below it: 0.
    EXPECT_GT(TReal48::fromDouble(1e300).toDouble(), 1e38);
    EXPECT_EQ(TReal48::fromDouble(1e-300).toDouble(), 0.0);
}

TEST_F(EditFixture, SlashedZerosCharactersAndText)
{
    ThpEdit e(nullptr);
    e.MitNull = true;
    e.SetValue(QStringLiteral("100"));
    EXPECT_EQ(e.text(), QStringLiteral("1ØØ"));
    QString t;
    e.GetValue(t);
    EXPECT_EQ(t, QStringLiteral("100"));
    hpstring<2> kurz;
    e.GetValue(kurz);
    EXPECT_EQ(kurz.str(), QStringLiteral("10"));

    ThpEdit c(nullptr);
    c.SetValue(QChar(u'x'));
    EXPECT_EQ(c.text(), QStringLiteral("x"));
    c.SetValue(QChar());
    EXPECT_TRUE(c.text().isEmpty());
    QChar z = u'?';
    c.GetValue(z);
    EXPECT_TRUE(z.isNull());
    c.setText(QStringLiteral("  x "));
    c.GetValue(z);
    EXPECT_EQ(z, QChar(u'x'));
    c.setText(QString(QChar(0)) + QStringLiteral(" y"));
    char a = 0;
    c.GetValueX(a);
    EXPECT_EQ(a, 'y');
}

// The write cache keeps a value written again from reformatting the text
// while the field still shows that value; once the user has typed over it,
// the value is shown again.
TEST_F(EditFixture, WriteCacheShowsTheValueAgainAfterTheUserEdited)
{
    for (hpeditdatatype typ : {dtDouble, dtExtended}) {
        ThpEdit e(nullptr);
        e.SetDataType(typ);
        e.show();
        auto schreibe = [&](double v) {
            if (typ == dtDouble)
                e.SetValue(v);
            else
                e.SetValue(static_cast<long double>(v));
        };
        schreibe(7.05);
        EXPECT_EQ(e.text(), QStringLiteral("7.05"));
        e.selectAll();
        QTest::keyClicks(&e, QStringLiteral("8"));
        EXPECT_EQ(e.text(), QStringLiteral("8"));
        schreibe(7.05);
        EXPECT_EQ(e.text(), QStringLiteral("7.05")) << int(typ);
        schreibe(7.06);
        EXPECT_EQ(e.text(), QStringLiteral("7.06"));
        // A value read from the typed text and written back leaves the text
        // as typed.
        e.selectAll();
        QTest::keyClicks(&e, QStringLiteral("9,5"));
        double d = 0;
        long double x = 0;
        if (typ == dtDouble)
            e.GetValueX(d);
        else
            e.GetValueX(x);
        schreibe(9.5);
        EXPECT_EQ(e.text(), QStringLiteral("9,5"));
    }
}

// Writing the text a field already shows leaves it as any write does: the
// caret at the end, nothing selected, no undo step, not modified, and no
// change signalled.
TEST_F(EditFixture, WritingTheSameTextAgainLeavesTheFieldAsAWriteDoes)
{
    struct Fall {
        const char* was;
        std::function<void(ThpEdit&)> vorher;
    };
    const Fall faelle[] = {
        {"untouched", [](ThpEdit&) {}},
        {"caret moved", [](ThpEdit& e) { e.setCursorPosition(1); }},
        {"selection", [](ThpEdit& e) { e.setSelection(0, 2); }},
        {"typed and put back", [](ThpEdit& e) {
             QTest::keyClick(&e, Qt::Key_Backspace);
             QTest::keyClicks(&e, QStringLiteral("C"));
         }},
    };
    for (const Fall& f : faelle) {
        ThpEdit e(nullptr);
        e.show();
        e.SetValue(QStringLiteral("ABC"));
        f.vorher(e);
        ASSERT_EQ(e.text(), QStringLiteral("ABC")) << f.was;
        int geaendert = 0;
        e.OnChange = [&](QObject*) { ++geaendert; };
        e.SetValue(QStringLiteral("ABC"));
        EXPECT_EQ(e.text(), QStringLiteral("ABC")) << f.was;
        EXPECT_EQ(e.cursorPosition(), 3) << f.was;
        EXPECT_FALSE(e.hasSelectedText()) << f.was;
        EXPECT_FALSE(e.isUndoAvailable()) << f.was;
        EXPECT_FALSE(e.isModified()) << f.was;
        EXPECT_EQ(geaendert, 0) << f.was;
        // A number written as the text it shows keeps its text as well.
        e.SetDataType(dtSingle);
        e.SetValue(7.05f);
        const QString zahl = e.text();
        e.setCursorPosition(0);
        e.SetValue(7.05f);
        EXPECT_EQ(e.text(), zahl) << f.was;
        EXPECT_EQ(e.cursorPosition(), int(zahl.size())) << f.was;
    }
}

// Emptying leaves the field as clear() does, also where it skips the clear:
// the same text, caret, undo and redo steps, modified flag and signals, and
// the same steps once the user types and undoes afterwards.
TEST_F(EditFixture, EmptyingLeavesTheFieldAsAClearDoes)
{
    struct Fall {
        const char* was;
        std::function<void(ThpEdit&)> vorher;
    };
    const Fall faelle[] = {
        {"empty", [](ThpEdit&) {}},
        {"empty and marked modified", [](ThpEdit& e) { e.setModified(true); }},
        {"emptied by a write", [](ThpEdit& e) {
             e.SetValue(QStringLiteral("AB"));
             e.SetValue(QString());
         }},
        {"typed and deleted", [](ThpEdit& e) {
             QTest::keyClicks(&e, QStringLiteral("A"));
             QTest::keyClick(&e, Qt::Key_Backspace);
         }},
        {"selected whole and deleted", [](ThpEdit& e) {
             QTest::keyClicks(&e, QStringLiteral("AB"));
             e.selectAll();
             QTest::keyClick(&e, Qt::Key_Backspace);
         }},
        {"typed and undone", [](ThpEdit& e) {
             QTest::keyClicks(&e, QStringLiteral("AB"));
             e.undo();
         }},
        {"text", [](ThpEdit& e) { e.SetValue(QStringLiteral("ABC")); }},
        {"text with a selection", [](ThpEdit& e) {
             e.SetValue(QStringLiteral("ABC"));
             e.setSelection(1, 1);
         }},
    };
    struct Stand {
        QString text;
        int caret;
        bool undo, redo, modified, auswahl;
        int signale;
        bool operator==(const Stand&) const = default;
    };
    auto stand = [](const ThpEdit& e, int signale) {
        return Stand{e.text(),         e.cursorPosition(), e.isUndoAvailable(), e.isRedoAvailable(),
                     e.isModified(),   e.hasSelectedText(), signale};
    };
    for (const Fall& f : faelle) {
        ThpEdit a(nullptr), b(nullptr);
        f.vorher(a);
        f.vorher(b);
        int sa = 0, sb = 0;
        QObject::connect(&a, &QLineEdit::textChanged, [&] { ++sa; });
        QObject::connect(&a, &QLineEdit::cursorPositionChanged, [&] { ++sa; });
        QObject::connect(&b, &QLineEdit::textChanged, [&] { ++sb; });
        QObject::connect(&b, &QLineEdit::cursorPositionChanged, [&] { ++sb; });
        a.Leeren();
        b.clear();
        EXPECT_TRUE(stand(a, sa) == stand(b, sb)) << f.was;
        QTest::keyClicks(&a, QStringLiteral("XY"));
        QTest::keyClicks(&b, QStringLiteral("XY"));
        for (int i = 0; i < 4; ++i) {
            a.undo();
            b.undo();
            EXPECT_TRUE(stand(a, sa) == stand(b, sb)) << f.was << ", undo " << i;
        }
        a.redo();
        b.redo();
        EXPECT_TRUE(stand(a, sa) == stand(b, sb)) << f.was << ", redo";
    }
}

TEST_F(EditFixture, TypedFrequencyWithTrailingBlankIsKept)
{
    ThpEdit e(nullptr);
    e.SetDataType(dtSingle);
    e.SetPictureMask(QStringLiteral("#####,####"));
    e.show();
    QTest::keyClicks(&e, QStringLiteral("7050 "));
    float f = 0;
    e.GetValueX(f);
    EXPECT_FLOAT_EQ(f, 7050.0f);
    e.SetValue(f);
    EXPECT_EQ(e.text(), QStringLiteral("7050,0000"));
}

TEST_F(EditFixture, EnterAndExitHooksOnlyWhereNoHandlerIsSet)
{
    ThpForm f;
    auto* a = new ThpEdit(&f);
    auto* b = new ThpEdit(&f);
    b->move(0, 30);
    int eigene = 0;
    a->OnExit = [&](QObject*) { ++eigene; };
    a->InitEnterExit();
    b->InitEnterExit();
    EXPECT_TRUE(a->OnEnter && b->OnEnter && b->OnExit);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    a->setFocus();
    b->setFocus();
    EXPECT_EQ(eigene, 1);
}

// A field entered by a key or by the program's own move shows its whole
// text selected, so that typing replaces it; a click, a popup closing and
// the window coming back leave the caret where it stood.
TEST_F(EditFixture, AFieldEnteredOtherThanByTheMouseShowsItsTextSelected)
{
    struct Fall {
        Qt::FocusReason grund;
        const char* name;
        bool markiert;
    };
    const Fall faelle[] = {
        {Qt::TabFocusReason, "Tab", true},
        {Qt::BacktabFocusReason, "Backtab", true},
        {Qt::ShortcutFocusReason, "Shortcut", true},
        {Qt::OtherFocusReason, "the program's move", true},
        {Qt::MouseFocusReason, "Mouse", false},
        {Qt::PopupFocusReason, "Popup", false},
        {Qt::ActiveWindowFocusReason, "ActiveWindow", false},
        {Qt::MenuBarFocusReason, "MenuBar", false},
    };
    ThpForm f;
    auto* a = new ThpEdit(&f);
    auto* b = new ThpEdit(&f);
    b->move(0, 30);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        a->setFocus(Qt::MouseFocusReason);
        b->setText(QStringLiteral("07:12"));
        b->setCursorPosition(2);
        b->setFocus(fall.grund);
        ASSERT_TRUE(b->hasFocus());
        EXPECT_EQ(b->selectedText(), fall.markiert ? QStringLiteral("07:12") : QString());
        if (!fall.markiert) {
            EXPECT_EQ(b->cursorPosition(), 2);
        }
        // Typing replaces what is selected.
        QTest::keyClicks(b, QStringLiteral("0715"));
        EXPECT_EQ(b->text(), fall.markiert ? QStringLiteral("0715") : QStringLiteral("070715:12"));
    }
}

} // namespace
} // namespace melvok
