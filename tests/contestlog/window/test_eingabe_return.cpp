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

} // namespace
} // namespace melvok::contestlogtest
