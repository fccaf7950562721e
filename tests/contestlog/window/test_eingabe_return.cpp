// The entry row walked with Return where the operator types date and time:
// the walk from the time field into an empty date field asks for nothing on
// the way, so the date typed there is the row's; a row saved by Return
// hands the caret to the call field, in listener and operating logs.
#include "../definitionslog_fixture.h"

#include "contestlog/window/contlogstd.h"

#include <QApplication>
#include <QTest>

namespace melvok::contestlogtest {
namespace {

class EingabeReturnTest : public DefinitionsLogTest {
protected:
    // A new log of the contest 'U' in category kategorie, reports typed,
    // date and time typed by hand; the row's fields empty.
    void oeffneKategorie(std::uint8_t kategorie)
    {
        fenster.reset();
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', kategorie, [](TContestKopf& k) {
            k.RSTs_vorgeben = 1;
            k.RSTr_vorgeben = 1;
            k.DatumAuto = 0;
            k.ZeitAuto = 0;
        }));
        ASSERT_NO_FATAL_FAILURE(oeffne());
        antworten->anfragen.clear();
    }
    // The call typed, then Return in every field up to the time field; a
    // listener log's second call is typed on the way.
    void bisZurZeit(const QString& call)
    {
        tippeCall(call);
        for (int i = 0; i < 12 && QApplication::focusWidget() != fenster->GetZeitEdit(); ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            if (w == fenster->eCall2)
                QTest::keyClicks(w, QStringLiteral("DL5BB"));
            QTest::keyClick(w, Qt::Key_Return);
        }
        ASSERT_EQ(QApplication::focusWidget(), fenster->GetZeitEdit());
    }
    // Text typed over the focused field's, then Return.
    static void tippe(const QString& text)
    {
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Return);
    }
    // Text typed into the focused field as it was entered, then Return.
    static void tippeNurTasten(const QString& text)
    {
        QWidget* w = QApplication::focusWidget();
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Return);
    }
    // The messages shown so far, their texts.
    std::vector<std::string> meldungen() const
    {
        std::vector<std::string> l;
        for (const TDialogAnfrage& a : antworten->anfragen)
            l.push_back(a.text.toStdString());
        return l;
    }
    std::string fokus() const
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : std::string("(none)");
    }
    std::vector<std::pair<std::string, std::string>> gespeichert() const
    {
        std::vector<std::pair<std::string, std::string>> v;
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
            v.emplace_back(q.clCALL().toStdString(), ToDates::DateToDateString(q.clDatum(), PicDatum).toStdString()
                                                         + " " + ToDates::TimeToTimeString(q.clZeit(), PicZeit).toStdString());
        return v;
    }
};

TEST_F(EingabeReturnTest, TheDateTypedAfterTheTimeIsTakenAndTheSavedRowHandsTheCaretToTheCall)
{
    struct Fall {
        std::uint8_t kategorie;
        const char* name;
    };
    for (const Fall f : {Fall{11, "C-SWL: VHF"}, Fall{7, "A-SWL: KW80 (CW)"}, Fall{1, "operating, 80 m CW"}}) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(oeffneKategorie(f.kategorie));
        ASSERT_TRUE(fenster->GetDatumEdit()->text().isEmpty());
        const QString tag = start.date().toString(QStringLiteral("dd.MM.yyyy"));

        // Return on the time field walks on into the empty date field; no
        // message stands in the way (its window would take the date's keys).
        ASSERT_NO_FATAL_FAILURE(bisZurZeit(QStringLiteral("DK1AA")));
        tippe(QStringLiteral("06:31"));
        EXPECT_EQ(meldungen(), std::vector<std::string>());
        EXPECT_EQ(fokus(), fenster->GetDatumEdit()->objectName().toStdString());
        EXPECT_EQ(fenster->eCall->text(), QStringLiteral("DK1AA"));
        // The date typed there is stored by its first Return, and the call
        // field takes the next call.
        tippe(tag);
        EXPECT_EQ(gespeichert(), (std::vector<std::pair<std::string, std::string>>{
                                     {"DK1AA", tag.toStdString() + " 06:31:00"}}));
        EXPECT_EQ(fokus(), "eCall");

        // With the date kept from the last QSO, Return on the time field
        // already saves, and the caret waits in the call field.
        ASSERT_NO_FATAL_FAILURE(bisZurZeit(QStringLiteral("DL3CC")));
        tippe(QStringLiteral("06:32"));
        EXPECT_EQ(gespeichert().size(), 2u);
        EXPECT_EQ(fokus(), "eCall");
        EXPECT_TRUE(fenster->eCall->text().isEmpty());
        EXPECT_EQ(meldungen(), std::vector<std::string>());
    }
}

// Return on an empty time field of an empty row walks on into the date
// field without a word; the date's own Return then names the time and sends
// the caret back to it, and the time typed there stores the row.
TEST_F(EingabeReturnTest, AnEmptyTimeIsNamedByTheDatesReturn)
{
    for (const std::uint8_t kategorie : {std::uint8_t(11), std::uint8_t(7), std::uint8_t(1)}) {
        SCOPED_TRACE("category " + std::to_string(kategorie));
        ASSERT_NO_FATAL_FAILURE(oeffneKategorie(kategorie));
        ASSERT_NO_FATAL_FAILURE(bisZurZeit(QStringLiteral("DK1AA")));
        tippe(QString());
        EXPECT_EQ(meldungen(), std::vector<std::string>());
        EXPECT_EQ(fokus(), fenster->GetDatumEdit()->objectName().toStdString());
        tippe(start.date().toString(QStringLiteral("dd.MM.yyyy")));
        ASSERT_EQ(meldungen().size(), 1u);
        EXPECT_EQ(meldungen().front().rfind("Zeit fehlt", 0), 0u) << meldungen().front();
        EXPECT_EQ(fokus(), fenster->GetZeitEdit()->objectName().toStdString());
        EXPECT_TRUE(gespeichert().empty());
        tippe(QStringLiteral("06:31"));
        EXPECT_EQ(gespeichert().size(), 1u);
        EXPECT_EQ(fokus(), "eCall");
    }
}

// QSOs typed after the contest with keys alone: Return walks into the time
// field, which shows the time kept from the last QSO selected, so the time
// typed replaces it; the date kept from the first QSO is stored again.
TEST_F(EingabeReturnTest, TimesTypedOverTheKeptOneAreStoredAsTyped)
{
    for (const std::uint8_t kategorie : {std::uint8_t(1), std::uint8_t(5)}) {
        SCOPED_TRACE("category " + std::to_string(kategorie));
        ASSERT_NO_FATAL_FAILURE(oeffneKategorie(kategorie));
        const QString tag = start.date().toString(QStringLiteral("dd.MM.yyyy"));
        const std::pair<const char*, const char*> qsos[] = {{"DK1AA", "0631"}, {"DL3CC", "0635"}, {"DL5EE", "0640"}};
        std::vector<std::pair<std::string, std::string>> erwartet;
        for (const auto& [call, zeit] : qsos) {
            SCOPED_TRACE(call);
            ASSERT_NO_FATAL_FAILURE(bisZurZeit(QString::fromLatin1(call)));
            tippeNurTasten(QString::fromLatin1(zeit));
            if (erwartet.empty())
                tippeNurTasten(tag);
            const std::string z(zeit);
            erwartet.emplace_back(call, tag.toStdString() + " " + z.substr(0, 2) + ":" + z.substr(2) + ":00");
            EXPECT_EQ(gespeichert(), erwartet);
            EXPECT_EQ(fokus(), "eCall");
        }
        EXPECT_EQ(meldungen(), std::vector<std::string>());
    }
}

// A field entered by Return shows its value selected and keeps it on the
// next Return; a click into a field places the caret where it was clicked.
TEST_F(EingabeReturnTest, AKeptValueEnteredByReturnIsSelectedAndAClickPlacesTheCaret)
{
    ASSERT_NO_FATAL_FAILURE(oeffneKategorie(1));
    const QString tag = start.date().toString(QStringLiteral("dd.MM.yyyy"));
    ASSERT_NO_FATAL_FAILURE(bisZurZeit(QStringLiteral("DK1AA")));
    tippeNurTasten(QStringLiteral("0631"));
    tippeNurTasten(tag);
    ASSERT_EQ(gespeichert().size(), 1u);

    // The kept time, entered by Return, is selected; Return keeps it.
    ASSERT_NO_FATAL_FAILURE(bisZurZeit(QStringLiteral("DL3CC")));
    ThpEdit* zeit = fenster->GetZeitEdit();
    EXPECT_EQ(zeit->selectedText(), QStringLiteral("06:31"));
    QTest::keyClick(zeit, Qt::Key_Return);
    EXPECT_EQ(gespeichert().size(), 2u);
    EXPECT_EQ(gespeichert().back().second, tag.toStdString() + " 06:31:00");

    // A click into the kept date puts the caret where it was clicked, the
    // text not selected; Return there keeps the date and stores the QSO.
    ASSERT_NO_FATAL_FAILURE(bisZurZeit(QStringLiteral("DL5EE")));
    ThpEdit* datum = fenster->GetDatumEdit();
    ASSERT_EQ(datum->text(), tag);
    QPoint stelle;
    for (int x = 0; x < datum->width() && stelle.isNull(); ++x)
        if (datum->cursorPositionAt(QPoint(x, datum->height() / 2)) == 3)
            stelle = QPoint(x, datum->height() / 2);
    ASSERT_FALSE(stelle.isNull());
    QTest::mouseClick(datum, Qt::LeftButton, Qt::NoModifier, stelle);
    ASSERT_EQ(QApplication::focusWidget(), datum);
    EXPECT_FALSE(datum->hasSelectedText());
    EXPECT_EQ(datum->cursorPosition(), 3);
    QTest::keyClick(datum, Qt::Key_Return);
    EXPECT_EQ(gespeichert().size(), 3u);
    EXPECT_EQ(gespeichert().back().second, tag.toStdString() + " 06:31:00");
    EXPECT_EQ(meldungen(), std::vector<std::string>());
}


// With the name and QTH fields shown (F9), Return after the QTH goes to the
// time field before the QSO is stored, as Return after the exchange does
// without them, so each QSO takes the time typed for it. The next QSO
// starts with both fields empty: walked with Return it is stored without
// the last station's name and QTH.
TEST_F(EingabeReturnTest, WithNameAndQTHShownReturnPassesTheTimeAndTheNextQSOStartsWithoutThem)
{
    ASSERT_NO_FATAL_FAILURE(oeffneKategorie(5));
    QTest::keyClick(fenster->eCall, Qt::Key_F9);
    ASSERT_TRUE(fenster->eName->isVisibleTo(fenster.get()));
    ASSERT_TRUE(fenster->eQTH->isVisibleTo(fenster.get()));
    const QString tag = start.date().toString(QStringLiteral("dd.MM.yyyy"));
    const struct {
        const char* call;
        const char* name; // typed into the name field (none: Return only)
        const char* qth;
        const char* zeit;
    } qsos[] = {{"DL2NGO", "Hans-Jörg", "München", "06:31"}, {"DK4ABC", nullptr, nullptr, "06:35"}};
    // Letters beyond ASCII typed as a keyboard sends them: each with its text.
    auto tasten = [](QWidget* w, const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    std::vector<std::pair<std::string, std::string>> erwartet;
    for (const auto& qso : qsos) {
        SCOPED_TRACE(qso.call);
        EXPECT_TRUE(fenster->eName->text().isEmpty()) << fenster->eName->text().toStdString();
        EXPECT_TRUE(fenster->eQTH->text().isEmpty()) << fenster->eQTH->text().toStdString();
        tippeCall(QString::fromLatin1(qso.call));
        bool qthVerlassen = false;
        for (int i = 0; i < 12 && QApplication::focusWidget() != fenster->GetZeitEdit(); ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            if (w == fenster->eName && qso.name)
                tasten(w, QString::fromUtf8(qso.name));
            if (w == fenster->eQTH && qso.qth)
                tasten(w, QString::fromUtf8(qso.qth));
            qthVerlassen = w == fenster->eQTH;
            QTest::keyClick(w, Qt::Key_Return);
            ASSERT_EQ(gespeichert(), erwartet) << "stored before the time was typed";
        }
        EXPECT_TRUE(qthVerlassen);
        ASSERT_EQ(fokus(), fenster->GetZeitEdit()->objectName().toStdString());
        tippeNurTasten(QString::fromLatin1(qso.zeit));
        if (erwartet.empty())
            tippeNurTasten(tag);
        erwartet.emplace_back(qso.call, tag.toStdString() + " " + qso.zeit + ":00");
        EXPECT_EQ(gespeichert(), erwartet);
    }
    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    ASSERT_TRUE(q.FindeCall(QStringLiteral("DL2NGO")));
    EXPECT_EQ(q.clName(), QString::fromUtf8("Hans-Jörg"));
    EXPECT_EQ(q.clQTH(), QString::fromUtf8("München"));
    ASSERT_TRUE(q.FindeCall(QStringLiteral("DK4ABC")));
    EXPECT_TRUE(q.clName().isEmpty()) << q.clName().toStdString();
    EXPECT_TRUE(q.clQTH().isEmpty()) << q.clQTH().toStdString();
    EXPECT_EQ(meldungen(), std::vector<std::string>());
}

} // namespace
} // namespace melvok::contestlogtest
