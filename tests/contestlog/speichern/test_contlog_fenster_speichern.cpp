// The log window's save road and keys, driven as an operator does: typed
// fields, Enter, function keys and the pick lists.
#include "fenster_speichern_fixture.h"
#include "../leseausfall.h"
#include "../schreibausnahme.h"

#include "contest/rules/contlogalle.h"
#include "contestlog/ergebnishaken.h"
#include "contestlog/speichern/qsospeichern.h"
#include "refdata/baender.h"
#include "refdata/dbcall.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpedit.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <array>

namespace melvok::contestlogtest {
namespace {

// A protocol line of the stored record, as the results library will write it.
// mitDatum: with the QSO's date, which the window's opening needs to keep the
// line (it cuts the file to the last week).
class ProtokollHaken {
public:
    explicit ProtokollHaken(bool mitDatum = false)
    {
        installAdifZeile([mitDatum](bool, const TContestRec&, TdbContest&, TdbContest& q) {
            return QStringLiteral("<CALL:%1>%2 %3<TIME_ON:6>%4 <STX:3>%5 <EOR>")
                .arg(q.clCALL().size())
                .arg(q.clCALL())
                .arg(mitDatum ? QStringLiteral("<QSO_DATE:8>%1 ")
                                    .arg(ToDates::DateToDateString(q.clDatum(), QStringLiteral("yyyymmdd")))
                              : QString())
                .arg(QStringLiteral("%1%2%3")
                         .arg(q.clZeit() / 3600, 2, 10, QLatin1Char('0'))
                         .arg(q.clZeit() / 60 % 60, 2, 10, QLatin1Char('0'))
                         .arg(q.clZeit() % 60, 2, 10, QLatin1Char('0')))
                .arg(q.cllfdNummer(), 3, 10, QLatin1Char('0'));
        });
    }
    ~ProtokollHaken() { installAdifZeile({}); }
};

QString protokoll()
{
    QFile f(protokollPfad());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

TEST_F(FensterSpeichernTest, SaveStoresTheRowWritesTheProtocolAndPreparesTheNext)
{
    ProtokollHaken haken;
    oeffne('s');
    ASSERT_TRUE(fenster->eCall->isVisibleTo(fenster.get()));
    tippe(fenster->eCall, QStringLiteral("qa1qrp"));
    tippe(fenster->eRSTr2, QStringLiteral("12"));
    EXPECT_EQ(protokoll(), QString()) << "the protocol is untouched until the first save";
    const int qsoVorher = fenster->sitzung().wagQSO();
    fenster->btnSpeichernaClick(nullptr);

    ASSERT_EQ(anzahlQSOs(), 1);
    EXPECT_TRUE(fenster->letzteSpeicherAntwort()) << "the save answers that it stored the QSO";
    TdbContest q(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(), eTreiberSQLite);
    ASSERT_TRUE(q.FindeCall(QStringLiteral("QA1QRP")));
    EXPECT_EQ(q.clZeit(), 12 * 3600 + 34 * 60);
    EXPECT_EQ(q.cllfdNummer(), 1);
    EXPECT_TRUE(q.clRSTs().startsWith(QStringLiteral("599001"))) << q.clRSTs().toStdString();
    EXPECT_TRUE(q.clRSTr().startsWith(QStringLiteral("599012"))) << q.clRSTr().toStdString();
    EXPECT_EQ(fenster->sitzung().wagQSO(), qsoVorher + 1);

    EXPECT_TRUE(protokoll().contains(QStringLiteral("<CALL:6>QA1QRP <TIME_ON:6>123400 <STX:3>001 <EOR>")))
        << protokoll().toStdString();
    EXPECT_EQ(fenster->sitzung().tfprot().size(), 1);

    // The next row: empty call, serial 2 prepared.
    EXPECT_TRUE(fenster->eCall->text().isEmpty());
    EXPECT_EQ(fenster->sitzung().aktlfdnummer(), 2);
    EXPECT_TRUE(fenster->eRSTs2->text().contains(QStringLiteral("002")) || fenster->lRSTs2_->text().contains("002"))
        << fenster->eRSTs2->text().toStdString();
    bild(QStringLiteral("speichern_naechste_zeile"));
}

TEST_F(FensterSpeichernTest, FailedSaveKeepsTheRowShowsAnErrorAndChangesNoTotal)
{
    ProtokollHaken haken;
    oeffne('s');
    ToSetupContest c = *oSetups->getContest();
    c.NaechsteLfdNr = 7;
    oSetups->setContest(c);
    const QString tabelle =
        ToDatContest::TabellenName(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer());
    SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserContest);
    ASSERT_NE(db, nullptr);
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON ") + tabelle
                       + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disk full'); END")),
              0);
    tippe(fenster->eCall, QStringLiteral("qa1qrp"));
    tippe(fenster->eRSTr2, QStringLiteral("7"));
    const int qsoVorher = fenster->sitzung().wagQSO();
    fenster->btnSpeichernaClick(nullptr);

    EXPECT_EQ(anzahlQSOs(), 0);
    EXPECT_FALSE(fenster->letzteSpeicherAntwort());
    EXPECT_TRUE(fenster->letzteSpeicherAntwort().grund.contains(QStringLiteral("nicht gespeichert")))
        << "the refusal's reason, as told: " << fenster->letzteSpeicherAntwort().grund.toStdString();
    EXPECT_EQ(fenster->eCall->text().toUpper(), QStringLiteral("QA1QRP")) << "the row stays as typed";
    EXPECT_EQ(fenster->eRSTr2->text(), QStringLiteral("7"));
    EXPECT_EQ(fenster->sitzung().wagQSO(), qsoVorher);
    EXPECT_EQ(oSetups->getContest()->NaechsteLfdNr, 7) << "the preset serial still waits for a stored QSO";
    EXPECT_TRUE(protokoll().isEmpty());
    ASSERT_FALSE(antworten->anfragen.empty());
    EXPECT_TRUE(antworten->anfragen.back().text.contains(QStringLiteral("nicht gespeichert")));
}

// The QSO is committed before its protocol line is written: a protocol file
// that cannot be written (here a folder stands where the file goes) leaves
// the QSO stored and says so in one message; the kept line goes into the
// file with the next save that can write it.
TEST_F(FensterSpeichernTest, AProtocolLineThatCannotBeWrittenIsSaidOnceAndTheQSOStaysStored)
{
    ProtokollHaken haken;
    oeffne('s');
    ASSERT_TRUE(QDir().mkpath(protokollPfad()));
    tippe(fenster->eCall, QStringLiteral("qa1qrp"));
    tippe(fenster->eRSTr2, QStringLiteral("12"));
    antworten->anfragen.clear();
    fenster->btnSpeichernaClick(nullptr);

    EXPECT_EQ(anzahlQSOs(), 1) << "the QSO is stored";
    EXPECT_TRUE(fenster->letzteSpeicherAntwort()) << "stored, whatever the work after the store met";
    ASSERT_EQ(antworten->anfragen.size(), 1u) << "one message";
    const QString text = antworten->anfragen.front().text;
    EXPECT_TRUE(text.contains(QStringLiteral("Das QSO ist im Log gespeichert"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(protokollPfad()))) << text.toStdString();
    EXPECT_TRUE(fenster->eCall->text().isEmpty()) << "the next row is prepared";

    ASSERT_TRUE(QDir().rmdir(protokollPfad()));
    antworten->anfragen.clear();
    tippe(fenster->eCall, QStringLiteral("dl1ab"));
    tippe(fenster->eRSTr2, QStringLiteral("13"));
    fenster->btnSpeichernaClick(nullptr);
    EXPECT_EQ(anzahlQSOs(), 2);
    for (const TDialogAnfrage& a : antworten->anfragen)
        ADD_FAILURE() << "no message expected: " << a.text.toStdString();
    EXPECT_TRUE(protokoll().contains(QStringLiteral("<CALL:6>QA1QRP "))) << protokoll().toStdString();
    EXPECT_TRUE(protokoll().contains(QStringLiteral("<CALL:5>DL1AB "))) << protokoll().toStdString();
}

// The protocol file that cannot be written outlasts the session: what the
// operator stores meanwhile reaches the file later, also after the log was
// closed.
class ProtokollNachtragTest : public FensterSpeichernTest {
protected:
    void speichere(const QString& call, const QString& nr)
    {
        tippe(fenster->eCall, call);
        tippe(fenster->eRSTr2, nr);
        fenster->btnSpeichernaClick(nullptr);
    }
    // The log window opened again on the same log.
    void oeffneWieder()
    {
        fenster = TContestLogStd::initDirekt(nullptr, 0);
        fenster->resize(1200, 800);
        fenster->show();
        QApplication::processEvents();
    }
    // The calls of the file's lines, in the file's order.
    static std::string protokollCalls()
    {
        QStringList calls;
        for (const QString& z : protokoll().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            calls << z.section(QLatin1Char(' '), 0, 0);
        return calls.join(QLatin1Char(' ')).toStdString();
    }
    QStringList gesagt() const
    {
        QStringList texte;
        for (const TDialogAnfrage& a : antworten->anfragen)
            texte << a.art + QStringLiteral(": ") + a.text;
        return texte;
    }
    // Closes the window and gives the one message the closing said (a
    // failure, and an empty text, when it said none or more).
    QString schliesseMitEinerMeldung()
    {
        antworten->anfragen.clear();
        fenster->close();
        fenster.reset();
        if (antworten->anfragen.size() == 1)
            return antworten->anfragen.front().text;
        ADD_FAILURE() << "one message expected:\n" << gesagt().join(QStringLiteral("\n---\n")).toStdString();
        return {};
    }
};

// The QSOs stored while a folder stands where the file goes: each save names
// the file system's reason; the closing says once how many lines the file
// lacks; the next opening, with the file writable again, writes them, in the
// order the QSOs were stored, and a QSO stored then follows them. No line is
// written twice, and an opening with nothing missing writes nothing.
TEST_F(ProtokollNachtragTest, LinesMissingAtTheCloseAreWrittenAtTheNextOpeningInOrderOnce)
{
    ProtokollHaken haken(true);
    oeffne('s');
    ASSERT_TRUE(QDir().mkpath(protokollPfad()));
    antworten->anfragen.clear();
    speichere(QStringLiteral("dl1ab"), QStringLiteral("12"));
    speichere(QStringLiteral("dl2cd"), QStringLiteral("13"));
    ASSERT_EQ(anzahlQSOs(), 2);
    ASSERT_EQ(antworten->anfragen.size(), 2u) << gesagt().join(QStringLiteral("\n---\n")).toStdString();
    for (const TDialogAnfrage& a : antworten->anfragen)
        // Qt's words for a file whose name is a folder's.
        EXPECT_TRUE(a.text.endsWith(QStringLiteral("\n\nFilename refers to a directory"))) << a.text.toStdString();

    const QString schliessen = schliesseMitEinerMeldung();
    EXPECT_TRUE(schliessen.contains(QString::fromUtf8("fehlen noch 2 Zeilen gespeicherter QSOs")))
        << schliessen.toStdString();
    EXPECT_TRUE(schliessen.contains(QDir::toNativeSeparators(protokollPfad()))) << schliessen.toStdString();
    EXPECT_TRUE(schliessen.contains(QString::fromUtf8("beim nächsten Öffnen eines Logs nachgetragen")))
        << schliessen.toStdString();

    ASSERT_TRUE(QDir().rmdir(protokollPfad()));
    antworten->anfragen.clear();
    oeffneWieder();
    EXPECT_EQ(protokollCalls(), "<CALL:5>DL1AB <CALL:5>DL2CD");
    speichere(QStringLiteral("dl3ef"), QStringLiteral("14"));
    fenster->close();
    fenster.reset();
    const QString vorher = protokoll();
    oeffneWieder();
    EXPECT_EQ(protokollCalls(), "<CALL:5>DL1AB <CALL:5>DL2CD <CALL:5>DL3EF");
    EXPECT_EQ(protokoll(), vorher) << "nothing missing: the opening writes nothing";
    EXPECT_TRUE(antworten->anfragen.empty()) << gesagt().join(QStringLiteral("\n---\n")).toStdString();
}

// A closing that cannot store the log's totals and leaves protocol lines
// missing says both in its one message.
TEST_F(ProtokollNachtragTest, AClosingThatFailsAndLeavesLinesMissingSaysBothInOneMessage)
{
    ProtokollHaken haken(true);
    oeffne('s');
    ASSERT_TRUE(QDir().mkpath(protokollPfad()));
    speichere(QStringLiteral("dl1ab"), QStringLiteral("12"));
    ASSERT_EQ(anzahlQSOs(), 1);
    SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserContest);
    ASSERT_NE(db, nullptr);
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE ON ")
                       + ToDatContest::TabellenName(eContestKopf, 0)
                       + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disk full'); END")),
              0);
    const QString text = schliesseMitEinerMeldung();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Das Log konnte beim Schließen nicht mit seinen Summen")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("fehlen noch eine Zeile gespeicherter QSOs"))) << text.toStdString();
}

// Whatever fails after the store, the row is prepared anew: a throw while
// the call database learns the stored QSO is told once, the QSO stays
// stored, and the row no longer holds it, so a second Enter stores nothing.
TEST_F(FensterSpeichernTest, AThrowWhileTheCallDatabaseLearnsLeavesTheRowEmpty)
{
    oeffne('s');
    fenster->timerzeitTimer(nullptr); // the clock's second
    TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_NE(calls.getDB(), nullptr);
    SchreibAusnahme naht(1, calls.getDB()->SqLiteTreiber->connection());
    tippe(fenster->eCall, QStringLiteral("qa1qrp"));
    QWidget* letztes = nullptr;
    for (int i = 0; i < 12 && anzahlQSOs() == 0; ++i) {
        letztes = QApplication::focusWidget();
        ASSERT_NE(letztes, nullptr);
        if (letztes == fenster->eRSTr2)
            QTest::keyClicks(letztes, QStringLiteral("12"));
        QTest::keyClick(letztes, Qt::Key_Return);
    }
    ASSERT_EQ(anzahlQSOs(), 1);
    EXPECT_EQ(naht.getroffen(), 1) << "the call database's write threw";
    // Told once, as an error (the call check's notices aside).
    EXPECT_EQ(std::count_if(antworten->anfragen.begin(), antworten->anfragen.end(),
                            [](const TDialogAnfrage& a) { return a.art == QLatin1String("hpFehler"); }),
              1);
    EXPECT_TRUE(fenster->eCall->text().isEmpty()) << "the row no longer holds the stored QSO";
    EXPECT_EQ(fenster->sitzung().aktlfdnummer(), 2) << "the next serial is prepared";

    // Enter again where the store was asked for, and on the call field.
    for (QWidget* w : {letztes, static_cast<QWidget*>(fenster->eCall)}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    EXPECT_EQ(anzahlQSOs(), 1) << "nothing is stored twice";
}

// The save tail's own messages are said even when a later step of the tail
// throws: the protocol line that could not be written is told (once), ahead
// of the failure that followed it, and the row is prepared anew.
TEST_F(FensterSpeichernTest, ACollectedMessageIsToldWhenALaterStepThrows)
{
    ProtokollHaken haken;
    oeffne('s');
    ASSERT_TRUE(QDir().mkpath(protokollPfad()));
    TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_NE(calls.getDB(), nullptr);
    tippe(fenster->eCall, QStringLiteral("qa1qrp"));
    tippe(fenster->eRSTr2, QStringLiteral("12"));
    antworten->anfragen.clear();
    {
        SchreibAusnahme naht(1, calls.getDB()->SqLiteTreiber->connection());
        EXPECT_THROW(fenster->btnSpeichernaClick(nullptr), EDBError);
        EXPECT_EQ(naht.getroffen(), 1) << "the call database's write threw";
    }
    EXPECT_EQ(anzahlQSOs(), 1) << "the QSO is stored";
    const QString erwartet = protokollNichtGeschrieben(protokollPfad(), 1, fenster->sitzung().protokollGrund());
    EXPECT_EQ(std::count_if(antworten->anfragen.begin(), antworten->anfragen.end(),
                            [&](const TDialogAnfrage& a) { return a.text == erwartet; }),
              1)
        << "the protocol's message is told once";
    EXPECT_TRUE(fenster->eCall->text().isEmpty()) << "the next row is prepared";

    // Nothing collected waits for the next save: it says nothing again.
    ASSERT_TRUE(QDir().rmdir(protokollPfad()));
    antworten->anfragen.clear();
    tippe(fenster->eCall, QStringLiteral("dl1ab"));
    tippe(fenster->eRSTr2, QStringLiteral("13"));
    fenster->btnSpeichernaClick(nullptr);
    EXPECT_EQ(anzahlQSOs(), 2);
    for (const TDialogAnfrage& a : antworten->anfragen)
        ADD_FAILURE() << "no message expected: " << a.text.toStdString();
}

// The typed row says what the import's closing notice says of a value the
// rules do not take as given: a refused DOK, a locator of a broken length
// and an unknown US state each show as a hint in the partner label when
// their field is left, with no message window; the focus moves on, Enter
// stores the QSO as typed, and the hint stays with the stored QSO's call.
// A 7-character locator is stored with the distance of its first six.
TEST_F(FensterSpeichernTest, RowNamesValuesTheRulesDoNotTakeAndStoresThemAsTyped)
{
    struct Fall {
        const char* name;
        char typ;
        std::uint8_t teilnahmeart;
        // The received fields 2 to 4 as typed (nullptr: not typed).
        std::array<const char*, 3> werte;
        int hinweisFeld; // 0..2: the field whose value is named
        const char* hinweis;
    };
    const Fall faelle[] = {
        {"DOK contest (Bayern-Ost, 2 m)", 'U', 5, {"1234", "JN68", nullptr}, 0, "DOK 1234 nicht gewertet"},
        {"DOK contest, a DOK of a wrong form", 'U', 5, {"m29", "JN68", nullptr}, 0, "DOK M29 nicht gewertet"},
        {"locator contest (mobile contest)", 'm', 0, {"00123", "jn58td1", nullptr}, 1,
         "Locator „JN58TD1“ als JN58TD gewertet"},
        {"US state contest (IPARC)", 'Z', 0, {"7", "IPA", "xx"}, 2, "US-Staat XX nicht gewertet"},
        {"DOK and locator both named", 'U', 5, {"1234", "jn68td1", nullptr}, 1,
         "DOK 1234 nicht gewertet; Locator „JN68TD1“ als JN68TD gewertet"},
    };
    // The label's whole text (its tooltip when cut to fit), and a label that
    // runs into no control beside it on its line.
    auto partner = [&] {
        const QLabel* l = fenster->lqsopartner;
        for (QObject* o : l->parentWidget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w != l && w != fenster->lcallname && w->isVisible() && w->x() > l->x()) {
                EXPECT_FALSE(w->geometry().intersects(l->geometry())) << w->objectName().toStdString();
            }
        }
        return l->toolTip().isEmpty() ? l->text() : l->toolTip();
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.reset();
        {
            ToSetupEigDaten e = *oSetups->getEigDaten();
            e.EigLoc = QStringLiteral("JO40HD");
            oSetups->setEigDaten(e);
        }
        oeffne(f.typ, true, f.teilnahmeart);
        fenster->timerzeitTimer(nullptr); // the clock's second
        const std::array<ThpEdit*, 3> felder{fenster->eRSTr2, fenster->eRSTr3, fenster->eRSTr4};
        for (size_t i = 0; i < 3; ++i)
            ASSERT_EQ(felder[i]->isVisibleTo(fenster.get()), f.werte[i] != nullptr) << i;
        const QString hinweis = QString::fromUtf8(f.hinweis);
        antworten->anfragen.clear();
        tippe(fenster->eCall, QStringLiteral("dl2ab"));
        bool benannt = false;
        for (int i = 0; i < 12 && anzahlQSOs() == 0; ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            const auto feld = std::find(felder.begin(), felder.end(), w);
            const int n = feld == felder.end() ? -1 : int(feld - felder.begin());
            if (n >= 0 && f.werte[size_t(n)]) {
                auto* e = felder[size_t(n)];
                QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(e, Qt::Key_Delete);
                QTest::keyClicks(e, QString::fromUtf8(f.werte[size_t(n)]));
            }
            QTest::keyClick(w, Qt::Key_Return);
            if (n == f.hinweisFeld && anzahlQSOs() == 0) {
                // Left with Enter: named, and the caret has moved on.
                EXPECT_EQ(partner(), hinweis);
                EXPECT_TRUE(fenster->lqsopartner->isVisible());
                EXPECT_NE(QApplication::focusWidget(), w) << "the typing goes on";
                benannt = true;
            }
        }
        ASSERT_EQ(anzahlQSOs(), 1) << "Enter stores the QSO";
        EXPECT_EQ(benannt, f.hinweisFeld < 2 && f.werte[size_t(f.hinweisFeld) + 1] != nullptr)
            << "named when the field is left before the last one";
        for (const TDialogAnfrage& a : antworten->anfragen)
            EXPECT_NE(a.art, QStringLiteral("hpAchtung")) << a.text.toStdString();
        EXPECT_TRUE(antworten->anfragen.empty() || std::none_of(antworten->anfragen.begin(), antworten->anfragen.end(),
                                                                 [&](const TDialogAnfrage& a) {
                                                                     return a.text.contains(hinweis);
                                                                 }))
            << "no window says it";
        // The stored QSO's hint, with its call, in the next row.
        EXPECT_TRUE(fenster->eCall->text().isEmpty());
        EXPECT_EQ(partner(), QStringLiteral("DL2AB: ") + hinweis);
        EXPECT_TRUE(fenster->lqsopartner->isVisible());

        TdbContest q(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(),
                     eTreiberSQLite);
        ASSERT_TRUE(q.FindeCall(QStringLiteral("DL2AB")));
        const QString typed = QString::fromUtf8(f.werte[size_t(f.hinweisFeld)]).toUpper();
        EXPECT_TRUE(q.clRSTr().contains(typed)) << "stored as typed: " << q.clRSTr().toStdString();
        if (f.typ == 'U' && f.hinweisFeld == 1) {
            EXPECT_EQ(q.clLOC(), QStringLiteral("JN68TD1"));
            EXPECT_GT(q.clkm(), 0);
        }
        if (f.typ == 'm') {
            EXPECT_EQ(q.clLOC(), QStringLiteral("JN58TD1"));
            EXPECT_EQ(q.clkm(), fenster->contlogalle()->GetContEntf(QStringLiteral("JN58TD"), *fenster->KopfTabelle()));
            EXPECT_GT(q.clkm(), 300);
        }
        if (f.typ == 'U') {
            EXPECT_TRUE(q.clDOK().trimmed().isEmpty()) << "no DOK counted: " << q.clDOK().toStdString();
        }
        if (f.typ == 'Z') {
            EXPECT_TRUE(q.clUSStaat().trimmed().isEmpty()) << q.clUSStaat().toStdString();
        }
        bild(QStringLiteral("wert_hinweis_%1%2").arg(QChar::fromLatin1(f.typ)).arg(f.hinweisFeld));

        // The next QSO with values the rules take: the hint goes.
        tippe(fenster->eCall, QStringLiteral("dl3cd"));
        for (int i = 0; i < 12 && anzahlQSOs() == 1; ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            const auto feld = std::find(felder.begin(), felder.end(), w);
            const int n = feld == felder.end() ? -1 : int(feld - felder.begin());
            if (n >= 0 && f.werte[size_t(n)]) {
                const std::array<const char*, 3> gut{f.typ == 'U' ? "U05" : f.werte[0],
                                                     f.typ == 'm' ? "JN58TD" : (f.typ == 'U' ? "JN68" : f.werte[1]),
                                                     "CA"};
                QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w, Qt::Key_Delete);
                QTest::keyClicks(w, QString::fromLatin1(gut[size_t(n)]));
            }
            QTest::keyClick(w, Qt::Key_Return);
        }
        ASSERT_EQ(anzahlQSOs(), 2);
        EXPECT_EQ(fenster->lqsopartner->text(), QStringLiteral("QSO-Partner"));
        EXPECT_TRUE(fenster->lqsopartner->toolTip().isEmpty());
    }
}

TEST_F(FensterSpeichernTest, WholeQSOTestAtMidnightPasses)
{
    oeffne('s');
    fenster->timerzeitTimer(nullptr); // the clock's second
    tippe(fenster->eCall, QStringLiteral("qa1qrp"));
    fenster->EditorInQSO();
    (void)fenster->sitzung().dbcontestQSO()->setclZeit(0);
    EXPECT_TRUE(fenster->PruefeQSO()) << fenster->sitzung().dbcontestQSO()->clDatum() << " "
                                      << fenster->sitzung().dbcontestQSO()->clCALL().toStdString() << " "
                                      << fenster->lqsopartner->text().toStdString();
}

TEST_F(FensterSpeichernTest, EnterWalksTheRowAndSkipsHiddenExchangeFields)
{
    oeffne('9', false); // received serial in field 2, field 3 hidden; time typed
    ASSERT_FALSE(fenster->eRSTr3->isVisibleTo(fenster.get()));
    fenster->eRSTr2->setFocus();
    QTest::keyClick(fenster->eRSTr2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fenster->GetZeitEdit()) << "Enter in the last exchange field to the time";
    QTest::keyClick(fenster->GetZeitEdit(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fenster->GetDatumEdit());
    // From the call field Enter goes on in tab order.
    fenster->eCall->setFocus();
    QTest::keyClick(fenster->eCall, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), fenster->eCall);
}

// A QSO typed after the fact: Enter on the date field without a readable
// date names it and keeps the row (Enter used to walk on without a word);
// completed there, the same Enter stores the QSO.
TEST_F(FensterSpeichernTest, EnterOnAMissingDateNamesItAndKeepsTheRow)
{
    oeffne('s', false);
    ThpEdit* datum = fenster->GetDatumEdit();
    ThpEdit* zeit = fenster->GetZeitEdit();
    ASSERT_TRUE(datum->isVisibleTo(fenster.get()));
    tippe(fenster->eCall, QStringLiteral("dl1ab"));
    tippe(fenster->eRSTr2, QStringLiteral("12"));
    // Each field emptied and typed while it has the focus (leaving the time
    // field empty fills it with 00:00).
    for (ThpEdit* e : {zeit, datum}) {
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Delete);
        if (e == zeit)
            QTest::keyClicks(e, QStringLiteral("12:34"));
    }
    QTest::keyClick(datum, Qt::Key_Return);

    EXPECT_EQ(anzahlQSOs(), 0);
    ASSERT_EQ(antworten->anfragen.size(), 1u);
    EXPECT_TRUE(antworten->anfragen[0].text.contains(QStringLiteral("Datum fehlt")))
        << antworten->anfragen[0].text.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), datum);
    EXPECT_EQ(fenster->eCall->text().toUpper(), QStringLiteral("DL1AB"));

    antworten->anfragen.clear();
    QTest::keyClicks(datum, QStringLiteral("13.12.2026"));
    QTest::keyClick(datum, Qt::Key_Return);
    ASSERT_EQ(anzahlQSOs(), 1);
    EXPECT_TRUE(antworten->anfragen.empty());
    EXPECT_TRUE(fenster->eCall->text().isEmpty());
    TdbContest q(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(), eTreiberSQLite);
    ASSERT_TRUE(q.FindeCall(QStringLiteral("DL1AB")));
    EXPECT_EQ(q.clZeit(), 12 * 3600 + 34 * 60);
}

TEST_F(FensterSpeichernTest, HashInTheCallFieldAppendsPortableAndActsAsEnter)
{
    oeffne('9');
    tippe(fenster->eCall, QStringLiteral("qa1qrp"));
    QTest::keyClick(fenster->eCall, Qt::Key_NumberSign);
    EXPECT_TRUE(fenster->eCall->text().endsWith(QStringLiteral("/p"))) << fenster->eCall->text().toStdString();
    EXPECT_FALSE(fenster->eCall->text().contains(QLatin1Char('#')));
    EXPECT_NE(QApplication::focusWidget(), fenster->eCall);
}

TEST_F(FensterSpeichernTest, F7WithTwoModesTogglesAndEscOnTheBandListOnlyClosesIt)
{
    oeffne('9'); // CW and SSB
    const QString vorher = fenster->aktMode().str();
    fenster->eCall->setFocus();
    QTest::keyClick(fenster->eCall, Qt::Key_F7);
    EXPECT_NE(fenster->aktMode().str(), vorher);
    EXPECT_FALSE(fenster->listmode->isVisible());
    QTest::keyClick(fenster->eCall, Qt::Key_F7);
    EXPECT_EQ(fenster->aktMode().str(), vorher);

    tippe(fenster->eCall, QStringLiteral("QA1QRP"));
    QTest::keyClick(fenster->eCall, Qt::Key_F8);
    ASSERT_TRUE(fenster->listband->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), fenster->listband);
    bild(QStringLiteral("bandliste"));
    QTest::keyClick(fenster->listband, Qt::Key_Escape);
    EXPECT_FALSE(fenster->listband->isVisible());
    EXPECT_EQ(fenster->eCall->text(), QStringLiteral("QA1QRP")) << "Esc on the band list keeps the row";
    EXPECT_EQ(QApplication::focusWidget(), fenster->eCall);
}

TEST_F(FensterSpeichernTest, F7WithFourModesOpensTheListAndEscThereClearsTheRow)
{
    oeffne('o'); // SSB, CW, FM, DIGITAL
    tippe(fenster->eCall, QStringLiteral("QA1QRP"));
    QTest::keyClick(fenster->eCall, Qt::Key_F7);
    ASSERT_TRUE(fenster->listmode->isVisible());
    QTest::keyClick(fenster->listmode, Qt::Key_Escape);
    EXPECT_FALSE(fenster->listmode->isVisible());
    EXPECT_TRUE(fenster->eCall->text().isEmpty()) << "Esc on the mode list clears the row";
}

TEST_F(FensterSpeichernTest, DigitalEntryTakesTheSubModeOrDigital)
{
    oeffne('o');
    auto waehle = [&](const QString& emode) {
        fenster->emode->setText(emode);
        QTest::keyClick(fenster->eCall, Qt::Key_F7);
        const auto treffer = fenster->listmode->findItems(QStringLiteral("DIGITAL"), Qt::MatchExactly);
        EXPECT_EQ(treffer.size(), 1);
        if (treffer.isEmpty())
            return;
        fenster->listmode->setCurrentItem(treffer.first());
        QTest::keyClick(fenster->listmode, Qt::Key_Return);
    };
    fenster->eCall->setFocus();
    waehle(QStringLiteral("FT8"));
    EXPECT_EQ(fenster->aktMode().str(), QStringLiteral("FT8"));
    fenster->eCall->setFocus();
    waehle(QStringLiteral("SSB"));
    // "DIGITAL" does not fit the QSO's mode: the digital entry is "DIGI",
    // as the window opens on it, never "DIGITAL" cut.
    EXPECT_EQ(fenster->aktMode().str(), QStringLiteral("DIGI"));
    EXPECT_EQ(fenster->emode->text(), QStringLiteral("DIGI"));
}

// Bayern-Ost on 2 m: the 4-character locator is a part of the exchange (and
// a multiplier). A locator cut short is named on Enter, nothing is stored,
// the row stays as typed with the caret in the locator field; completed
// there, the same Enter stores the QSO with its locator.
TEST_F(FensterSpeichernTest, LocatorCutShortIsNamedAndTheCompletedOneSaves)
{
    oeffne('U', true, 5);
    fenster->timerzeitTimer(nullptr); // the clock's second
    ASSERT_TRUE(fenster->eRSTr3->isVisibleTo(fenster.get()));
    tippe(fenster->eCall, QStringLiteral("dl2ab"));
    // Enter walks the row to the locator; the DOK typed on the way.
    for (int i = 0; i < 6 && QApplication::focusWidget() != fenster->eRSTr3; ++i) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (w == fenster->eRSTr2)
            QTest::keyClicks(w, QStringLiteral("u05"));
        QTest::keyClick(w, Qt::Key_Return);
    }
    ASSERT_EQ(QApplication::focusWidget(), fenster->eRSTr3);

    for (const char* teil : {"j", "jn", "jn6"}) {
        SCOPED_TRACE(teil);
        antworten->anfragen.clear();
        QTest::keyClick(fenster->eRSTr3, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(fenster->eRSTr3, Qt::Key_Delete);
        QTest::keyClicks(fenster->eRSTr3, QString::fromLatin1(teil));
        QTest::keyClick(fenster->eRSTr3, Qt::Key_Return);

        EXPECT_EQ(anzahlQSOs(), 0);
        EXPECT_EQ(fenster->eCall->text().toUpper(), QStringLiteral("DL2AB"));
        EXPECT_EQ(fenster->eRSTr2->text().toUpper(), QStringLiteral("U05"));
        EXPECT_EQ(fenster->eRSTr3->text().toUpper(), QString::fromLatin1(teil).toUpper());
        EXPECT_EQ(QApplication::focusWidget(), fenster->eRSTr3);
        ASSERT_EQ(antworten->anfragen.size(), 1u);
        EXPECT_TRUE(antworten->anfragen[0].text.contains(QString::fromUtf8("Locator unvollständig")))
            << antworten->anfragen[0].text.toStdString();
    }
    bild(QStringLiteral("locator_zu_kurz"));

    antworten->anfragen.clear();
    QTest::keyClick(fenster->eRSTr3, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fenster->eRSTr3, QStringLiteral("jn69"));
    QTest::keyClick(fenster->eRSTr3, Qt::Key_Return);
    ASSERT_EQ(anzahlQSOs(), 1);
    TdbContest q(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(), eTreiberSQLite);
    ASSERT_TRUE(q.FindeCall(QStringLiteral("DL2AB")));
    EXPECT_EQ(q.clLOC(), QStringLiteral("JN69"));
    EXPECT_TRUE(q.clRSTr().contains(QStringLiteral("U05"))) << q.clRSTr().toStdString();
    EXPECT_TRUE(fenster->eCall->text().isEmpty());
    EXPECT_TRUE(antworten->anfragen.empty());
}

// With the reports typed (the set-up's "59(9) fest vorgeben" off), a report
// field the operator empties leaves an empty report and every exchange field
// in its place, the sent side as the received one: the own DOK (on 2 m with
// the own locator) stays the sent exchange, under its caption and in the
// stored text. A typed report is stored as before.
TEST_F(FensterSpeichernTest, AnEmptiedReportKeepsTheExchangeInItsPlaceOnBothSides)
{
    struct Fall {
        const char* name;
        std::uint8_t kategorie;
        const char* rapport; // the report the row offers
    };
    const Fall faelle[] = {{"A 80m-KW (CW)", 1, "599"}, {"C 2m - VHF (SSB)", 5, "59 "}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffne('U', true, fall.kategorie, [](TContestKopf& k) {
            k.DOK = QStringLiteral("U12");
            k.RSTs_vorgeben = 1;
            k.RSTr_vorgeben = 1;
        });
        fenster->timerzeitTimer(nullptr); // the clock's second
        ASSERT_TRUE(fenster->eRSTs1->isVisibleTo(fenster.get()));
        ASSERT_TRUE(fenster->eRSTr1->isVisibleTo(fenster.get()));
        const bool ukw = fall.kategorie == 5;
        const QString locS = fenster->AktContestRec().sDrittRSTs.str();
        ASSERT_EQ(locS.size(), ukw ? 4 : 0);
        const QString austauschS = ukw ? QStringLiteral("U12/") + locS : QStringLiteral("U12");
        const QString rapport = QString::fromLatin1(fall.rapport);
        auto leere = [](ThpEdit* e) {
            e->setFocus();
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Delete);
        };
        // A QSO typed with Enter through the row; leer: the report field
        // emptied on the way (the sent one is emptied before the walk).
        auto qso = [&](const char* call, const char* dok, ThpEdit* leer) {
            const int vorher = anzahlQSOs();
            tippe(fenster->eCall, QString::fromLatin1(call));
            if (leer == fenster->eRSTs1) {
                leere(fenster->eRSTs1);
                QTest::keyClick(fenster->eRSTs1, Qt::Key_Tab);
                // The field left: the report stays empty, the own exchange
                // stays under its caption.
                EXPECT_TRUE(fenster->eRSTs1->text().trimmed().isEmpty()) << fenster->eRSTs1->text().toStdString();
                EXPECT_EQ(fenster->lRSTs2_->text(), austauschS);
                EXPECT_EQ(fenster->sitzung().dbcontestQSO()->clRSTs(), QStringLiteral("   ") + austauschS);
                fenster->eCall->setFocus();
            }
            for (int i = 0; i < 12 && anzahlQSOs() == vorher; ++i) {
                QWidget* w = QApplication::focusWidget();
                ASSERT_NE(w, nullptr);
                if (w == fenster->eRSTr1 && leer == fenster->eRSTr1)
                    leere(fenster->eRSTr1);
                if (w == fenster->eRSTr2)
                    QTest::keyClicks(w, QString::fromLatin1(dok));
                if (w == fenster->eRSTr3)
                    QTest::keyClicks(w, QStringLiteral("jn59"));
                QTest::keyClick(w, Qt::Key_Return);
            }
            ASSERT_EQ(anzahlQSOs(), vorher + 1) << call;
        };
        ASSERT_NO_FATAL_FAILURE(qso("dl2ab", "c12", fenster->eRSTs1));
        ASSERT_NO_FATAL_FAILURE(qso("dl3cd", "c13", fenster->eRSTr1));
        ASSERT_NO_FATAL_FAILURE(qso("dl4ef", "c14", nullptr));

        const QString locR = ukw ? QStringLiteral("/JN59") : QString();
        const struct {
            const char* call;
            QString gesendet, empfangen;
        } erwartet[] = {
            {"DL2AB", QStringLiteral("   ") + austauschS, rapport + QStringLiteral("C12") + locR},
            {"DL3CD", rapport + austauschS, QStringLiteral("   C13") + locR},
            {"DL4EF", rapport + austauschS, rapport + QStringLiteral("C14") + locR},
        };
        TdbContest q(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(),
                     eTreiberSQLite);
        for (const auto& e : erwartet) {
            SCOPED_TRACE(e.call);
            ASSERT_TRUE(q.FindeCall(QString::fromLatin1(e.call)));
            EXPECT_EQ(q.clRSTs(), e.gesendet);
            EXPECT_EQ(q.clRSTr(), e.empfangen);
            EXPECT_EQ(q.clDOK().trimmed(), e.empfangen.mid(3, 3));
        }
        EXPECT_TRUE(antworten->anfragen.empty());
        fenster.reset();
    }
}

TEST_F(FensterSpeichernTest, AltQTogglesTheQSLFlagAndF9TheNameFields)
{
    oeffne('9');
    fenster->eCall->setFocus();
    fenster->aktqsls = 'Y';
    QTest::keyClick(fenster->eCall, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(fenster->aktqsls, 'N');
    EXPECT_EQ(fenster->lQSLs->text(), QStringLiteral("&QSL senden: nein"));
    QTest::keyClick(fenster->eCall, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(fenster->aktqsls, 'Y');

    if (fenster->btnNameqtha->isVisibleTo(fenster.get())) {
        const bool qth = fenster->eQTH->isVisibleTo(fenster.get());
        QTest::keyClick(fenster->eCall, Qt::Key_F9);
        EXPECT_NE(fenster->eQTH->isVisibleTo(fenster.get()), qth);
        EXPECT_EQ(fenster->eName->isVisibleTo(fenster.get()), !qth);
    }
}

// Alt with a key the window handles does the window's work only: no field
// of the row gets the letter or digit (the keypad digits move the caret to
// the exchange fields).
TEST_F(FensterSpeichernTest, AltKeysTheWindowHandlesTypeNothing)
{
    oeffne('U', true, 5);
    ASSERT_TRUE(fenster->eRSTr3->isVisibleTo(fenster.get()));
    struct Fall {
        const char* name;
        ThpEdit* feld;
        Qt::Key taste;
        Qt::KeyboardModifiers mods;
        QWidget* fokusDanach;
    };
    const Fall faelle[] = {
        {"Alt+Q in the call field", fenster->eCall, Qt::Key_Q, Qt::AltModifier, fenster->eCall},
        {"Alt+Q in the locator field", fenster->eRSTr3, Qt::Key_Q, Qt::AltModifier, fenster->eRSTr3},
        {"Alt+keypad 1 in the call field", fenster->eCall, Qt::Key_1, Qt::AltModifier | Qt::KeypadModifier,
         fenster->eRSTr2},
        {"Alt+keypad 2 in the DOK field", fenster->eRSTr2, Qt::Key_2, Qt::AltModifier | Qt::KeypadModifier,
         fenster->eRSTr3},
        {"Alt+2, the locator caption's letter", fenster->eCall, Qt::Key_2, Qt::AltModifier, fenster->eRSTr3},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fenster->btnCleara1Click(nullptr);
        tippe(fenster->eCall, QStringLiteral("dl2ab"));
        tippe(fenster->eRSTr2, QStringLiteral("u05"));
        tippe(fenster->eRSTr3, QStringLiteral("jn69"));
        const char qslVorher = fenster->aktqsls;
        fall.feld->setFocus();
        QTest::keyClick(fall.feld, fall.taste, fall.mods);
        EXPECT_EQ(fenster->eCall->text().toUpper(), QStringLiteral("DL2AB"));
        EXPECT_EQ(fenster->eRSTr2->text().toUpper(), QStringLiteral("U05"));
        EXPECT_EQ(fenster->eRSTr3->text().toUpper(), QStringLiteral("JN69"));
        EXPECT_EQ(QApplication::focusWidget(), fall.fokusDanach);
        EXPECT_EQ(fenster->aktqsls != qslVorher, fall.taste == Qt::Key_Q) << "Alt+Q toggles the QSL flag";
    }
}

} // namespace
} // namespace melvok::contestlogtest

namespace melvok::contestlogtest {
namespace {

// The whole road from the keyboard: a call typed, Return through the row,
// the QSO stored, and the next row prepared.
class FensterSpeichernGroesse : public FensterSpeichernTest, public ::testing::WithParamInterface<int> {};

TEST_P(FensterSpeichernGroesse, ReturnThroughTheRowSavesAndPreparesTheNextQSO)
{
    ProtokollHaken haken;
    schriftgroesse(GetParam());
    oeffne('s');
    fenster->timerzeitTimer(nullptr); // the clock's second
    const QString baendQSO = fenster->lqso_->text();
    tippe(fenster->eCall, QStringLiteral("qa1qrp"));
    for (int i = 0; i < 12 && anzahlQSOs() == 0; ++i) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        if (f == fenster->eRSTr2)
            QTest::keyClicks(f, QStringLiteral("12"));
        QTest::keyClick(f, Qt::Key_Return);
    }
    ASSERT_EQ(anzahlQSOs(), 1);

    TdbContest q(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(), eTreiberSQLite);
    ASSERT_TRUE(q.FindeCall(QStringLiteral("QA1QRP")));
    EXPECT_EQ(q.clZeit(), 12 * 3600 + 34 * 60);
    EXPECT_EQ(q.cllfdNummer(), 1);
    EXPECT_TRUE(q.clRSTs().startsWith(QStringLiteral("599001"))) << q.clRSTs().toStdString();
    EXPECT_TRUE(q.clRSTr().startsWith(QStringLiteral("599012"))) << q.clRSTr().toStdString();
    EXPECT_GT(q.clPkt(), 0);
    EXPECT_TRUE(protokoll().contains(QStringLiteral("<CALL:6>QA1QRP <TIME_ON:6>123400 <STX:3>001 <EOR>")));
    EXPECT_NE(fenster->lqso_->text(), baendQSO) << "the score panel counts the QSO";
    EXPECT_EQ(fenster->BrowLogbuch->GetCurrentDatRef(), q.getWorkRefNr()) << "the list stands on the new QSO";
    EXPECT_TRUE(fenster->eCall->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), fenster->eCall);
    EXPECT_EQ(fenster->sitzung().aktlfdnummer(), 2);
    bild(QStringLiteral("nach_return"));
}

INSTANTIATE_TEST_SUITE_P(Schrift, FensterSpeichernGroesse, ::testing::Values(9, 12));

TEST_F(FensterSpeichernTest, LeavingTheLastFieldByMouseChecksWithoutSaving)
{
    oeffne('s');
    fenster->timerzeitTimer(nullptr);
    tippe(fenster->eCall, QStringLiteral("qa1qrp"));
    tippe(fenster->eRSTr2, QStringLiteral("12"));
    // The last field of the row left by a click, not by Return.
    QWidget* letztes = fenster->eRSTr3->isVisibleTo(fenster.get()) ? fenster->eRSTr3 : fenster->eRSTr2;
    letztes->setFocus();
    QTest::mouseClick(fenster->eCall, Qt::LeftButton);
    fenster->eCall->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(anzahlQSOs(), 0);
    EXPECT_EQ(fenster->eCall->text().toUpper(), QStringLiteral("QA1QRP"));
}

// Alt with a key the window handles does its work only: the focused field
// never gets the letter or digit.
} // namespace
} // namespace melvok::contestlogtest

namespace melvok::contestlogtest {
namespace {

// Messages answered by a real window, which takes the focus while it is
// open, as the message window does; installed for its lifetime.
class FensterAntworten : public TAntwortGeber {
public:
    FensterAntworten() : vorher(antwortGeber()) { installAntwortGeber(this); }
    ~FensterAntworten() override { installAntwortGeber(vorher); }
    FensterAntworten(const FensterAntworten&) = delete;
    FensterAntworten& operator=(const FensterAntworten&) = delete;
    std::optional<int> Antwort(const TDialogAnfrage& anfrage) override
    {
        texte.push_back(anfrage.text);
        QDialog d;
        d.resize(200, 80);
        QTimer::singleShot(0, &d, &QDialog::accept);
        d.exec();
        return mrOk;
    }
    std::vector<QString> texte;
    TAntwortGeber* vorher;
};

// A duplicate warning shown on the way from the call to the DOK: the DOK
// filled in from the earlier QSO is selected when the row is back, so the
// DOK the operator types replaces it (it used to be appended: "B12B12",
// stored and counted as a new multiplier).
TEST_F(FensterSpeichernTest, ADOKFilledInUnderADuplicateWarningIsReplacedByTheTypedOne)
{
    oeffne('U', true, 1);
    fenster->timerzeitTimer(nullptr); // the clock's second
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    FensterAntworten meldungen;
    auto eingabe = [&](const char* call, const char* dok) {
        tippe(fenster->eCall, QString::fromLatin1(call));
        QTest::keyClick(fenster->eCall, Qt::Key_Return);
        // The desktop gives the window its focus back when a message closes.
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        QWidget* w = QApplication::focusWidget();
        EXPECT_EQ(w, fenster->eRSTr2) << "Enter walks from the call to the DOK";
        if (w != fenster->eRSTr2)
            return;
        QTest::keyClicks(w, QString::fromLatin1(dok));
        EXPECT_EQ(fenster->eRSTr2->text().toUpper(), QString::fromLatin1(dok).toUpper());
        QTest::keyClick(w, Qt::Key_Return);
    };
    eingabe("dl3ab", "b12");
    ASSERT_EQ(anzahlQSOs(), 1);
    EXPECT_TRUE(meldungen.texte.empty());
    eingabe("dl3ab", "b12");
    EXPECT_FALSE(meldungen.texte.empty()) << "the duplicate is warned of in a window";
    ASSERT_EQ(anzahlQSOs(), 2);
    TdbContest q(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(), eTreiberSQLite);
    int qsos = 0;
    for (bool da = q.Erste(1, eDBLimitCache); da; da = q.Naechste(false, true), ++qsos)
        EXPECT_EQ(q.clDOK().trimmed(), QStringLiteral("B12"));
    EXPECT_EQ(qsos, 2);
}

// A points rule that cannot read what it scores by: of the QSOs with the
// log's own DOK only the first scores, which the rule reads from the log.
// That read fails inside the save (in the driver, right after the QSO's
// insert): the save fails whole, said once with the reason, the row keeps
// what was typed and nothing is stored, where the QSO used to be stored
// with the point the failed read gave it. Once the log reads again, the
// same row is stored with the rule's score.
TEST_F(FensterSpeichernTest, ASaveWhosePointsCannotBeReadIsRefusedOnceAndKeepsTheRow)
{
    oeffne('U', true, 1);
    fenster->timerzeitTimer(nullptr); // the clock's second
    oModulContestFkt->aktdbContestKopf->neuRecContestKopf.DOK = QStringLiteral("U01");
    auto eingabe = [&](const char* call, const char* dok) {
        tippe(fenster->eCall, QString::fromLatin1(call));
        tippe(fenster->eRSTr2, QString::fromLatin1(dok));
        QTest::keyClick(fenster->eRSTr2, Qt::Key_Return);
    };
    auto punkte = [&](const char* call) {
        TdbContest q(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(),
                     eTreiberSQLite);
        return q.FindeCall(QString::fromLatin1(call)) ? int(q.clPkt()) : -1;
    };
    eingabe("dl1aa", "u01");
    ASSERT_EQ(anzahlQSOs(), 1);
    ASSERT_EQ(punkte("DL1AA"), 1) << "the own DOK's first QSO scores";
    const std::int64_t punkteVorher = fenster->sitzung().wagPunkte();
    antworten->anfragen.clear();

    {
        SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserContest);
        ASSERT_NE(db, nullptr);
        LeseAusfall ausfall(*db, ToDatContest::TabellenName(oModulContestFkt->aktdbContestKopf->GetQSOTyp(),
                                                            oModulContestFkt->aktKopfNummer()));
        ausfall.scharfNachSchreiben();
        eingabe("dl2bb", "u01");
        EXPECT_EQ(ausfall.getroffen(), 1) << "the rule's read of the log failed";
    }
    EXPECT_EQ(anzahlQSOs(), 1) << "nothing is stored";
    ASSERT_EQ(antworten->anfragen.size(), 1u) << "one message";
    const QString text = antworten->anfragen.front().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Das QSO wurde nicht gespeichert (Punkte nicht ermittelbar)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("konnte nicht gelesen werden"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("not authorized"))) << text.toStdString();
    EXPECT_EQ(fenster->eCall->text(), QStringLiteral("DL2BB")) << "the row stays as typed";
    EXPECT_EQ(fenster->eRSTr2->text(), QStringLiteral("U01"));
    EXPECT_EQ(fenster->sitzung().wagPunkte(), punkteVorher);

    antworten->anfragen.clear();
    fenster->eRSTr2->setFocus();
    QTest::keyClick(fenster->eRSTr2, Qt::Key_Return);
    EXPECT_EQ(anzahlQSOs(), 2);
    EXPECT_EQ(punkte("DL2BB"), 0) << "a later QSO with the own DOK scores nothing";
    EXPECT_TRUE(antworten->anfragen.empty());
}

// A call database that is no database: typing calls (each looked up there
// for its name and DOK) and storing them (each learned there) says so
// once, with its file and reason, where every look-up and every QSO's
// learning used to open windows of their own. The QSOs are stored.
TEST_F(FensterSpeichernTest, ADamagedCallDatabaseIsSaidOnceWhileQSOsAreTypedAndStored)
{
    const QString calls = ToSQLiteDriverListe::DateiVoll(eTreiberTabUserCalls);
    oSQLiteDriverListe->SchliesseConnection(eTreiberTabUserCalls);
    {
        QFile datei(calls);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(datei.write(QByteArray(16384, '\x5a')), 16384);
    }
    oeffne('U', true, 1);
    fenster->timerzeitTimer(nullptr); // the clock's second
    antworten->anfragen.clear();
    int nr = 0;
    for (const char* call : {"dl1aa", "dl2bb", "dl3cc"}) {
        tippe(fenster->eCall, QString::fromLatin1(call));
        QTest::keyClick(fenster->eCall, Qt::Key_Return);
        tippe(fenster->eRSTr2, QStringLiteral("b%1").arg(++nr, 2, 10, QLatin1Char('0')));
        QTest::keyClick(fenster->eRSTr2, Qt::Key_Return);
    }
    EXPECT_EQ(anzahlQSOs(), 3);
    QStringList texte;
    for (const TDialogAnfrage& a : antworten->anfragen)
        texte << a.art + QStringLiteral(": ") + a.text;
    ASSERT_EQ(texte.size(), 1) << texte.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(texte[0].contains(QString::fromUtf8("Die Call-Datenbank „%1“ kann nicht gelesen werden")
                                      .arg(QDir::toNativeSeparators(calls))))
        << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("file is not a database"))) << texte[0].toStdString();
}

TEST_F(FensterSpeichernTest, TypingADOKAsksAtMostOnce)
{
    oeffne('W'); // received field 2 is the DOK
    tippe(fenster->eCall, QStringLiteral("DL1XYZ"));
    tippe(fenster->eRSTr2, QStringLiteral("J12"));
    int dok = 0;
    for (const auto& a : antworten->anfragen)
        if (a.text == QStringLiteral("Fehler bei DOK-Angabe"))
            ++dok;
    EXPECT_LE(dok, 1) << "typing the field must not ask on every key";
}

// A serial counted per band goes with the band: after a band change the
// sent exchange carries the new band's next number, and the QSO saved there
// is stored with it.
TEST_F(FensterSpeichernTest, BandChangeSendsTheNewBandsSerial)
{
    oeffne(5, true, 9); // a multi-transmitter category: serials per band
    const char erstes = fenster->aktBand();
    auto gesendet = [&] { return fenster->sitzung().dbcontestQSO()->clRSTs().mid(3, 3); };
    auto waehleBand = [&](char band) {
        fenster->eCall->setFocus();
        QTest::keyClick(fenster->eCall, Qt::Key_F8);
        ASSERT_TRUE(fenster->listband->isVisible());
        const QString name = oBaender->Code2BandName(QChar::fromLatin1(band), false);
        const auto treffer = fenster->listband->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << name.toStdString();
        fenster->listband->setCurrentItem(treffer.front());
        QTest::keyClick(fenster->listband, Qt::Key_Return);
        ASSERT_EQ(fenster->aktBand(), band);
    };
    tippe(fenster->eCall, QStringLiteral("DL1ABC"));
    tippe(fenster->eRSTr2, QStringLiteral("5"));
    fenster->btnSpeichernaClick(nullptr);
    ASSERT_EQ(anzahlQSOs(), 1);
    EXPECT_EQ(gesendet(), QStringLiteral("002"));

    char anderes = 0;
    const TContestRec& rec = fenster->AktContestRec();
    for (int i = 1; i <= 100 && !anderes; ++i)
        if (rec.BandArray[i] != 0 && char(rec.BandArray[i]) != erstes)
            anderes = char(rec.BandArray[i]);
    ASSERT_NE(anderes, 0);
    ASSERT_NO_FATAL_FAILURE(waehleBand(anderes));
    EXPECT_EQ(fenster->sitzung().aktnraufband(), 1);
    EXPECT_EQ(gesendet(), QStringLiteral("001"));
    ASSERT_NO_FATAL_FAILURE(waehleBand(erstes));
    EXPECT_EQ(gesendet(), QStringLiteral("002"));

    ASSERT_NO_FATAL_FAILURE(waehleBand(anderes));
    tippe(fenster->eCall, QStringLiteral("DL2XYZ"));
    tippe(fenster->eRSTr2, QStringLiteral("7"));
    fenster->btnSpeichernaClick(nullptr);
    ASSERT_EQ(anzahlQSOs(), 2);
    TdbContest q(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), oModulContestFkt->aktKopfNummer(), eTreiberSQLite);
    ASSERT_TRUE(q.FindeCall(QStringLiteral("DL2XYZ")));
    EXPECT_EQ(q.clNrAufBand(), 1);
    EXPECT_EQ(q.clRSTs().mid(3, 3), QStringLiteral("001")) << q.clRSTs().toStdString();
}

} // namespace
} // namespace melvok::contestlogtest
