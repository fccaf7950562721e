#pragma once
// A log window over a log made from a contest's own definition: the
// station of the tests (DL1ABC, DOK U12, JN68AB), the prefixes OE, SP and
// 4X, every question answered yes, and a fixed clock half an hour into the
// contest. The tests that compare the window's figures with a recount over
// several contests build on it.

#include "checks/contlogfenster_fixture.h"

#include "contest/definitions/contestfkt.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTest>
#include <QTimeZone>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace melvok::contestlogtest {

class DefinitionsLogTest : public ContLogFensterTest {
protected:
    void SetUp() override
    {
        ContLogFensterTest::SetUp();
        installUserDialogs(&jaDialoge);
        ToSetupEigDaten eig = *oSetups->getEigDaten();
        eig.EigLoc = "JN68AB";
        eig.VDOK = "U12";
        eig.Name_ = QStringLiteral("Otto");
        oSetups->setEigDaten(eig);
        oSetups->GlobCall_ = "DL1ABC";
        for (const char* p : {"OE", "SP", "4X"})
            legePraefixAn(p, p, p == std::string("4X") ? "AS" : "EU");
    }
    // A prefix of the entity dxcc on the continent, in the prefix table.
    static void legePraefixAn(const char* praefix, const char* dxcc, const char* kontinent)
    {
        TdbPrefix t(ePrefix, eTreiberSQLite);
        t.Clear();
        t.SetPrefix(QString::fromLatin1(praefix));
        t.SetDXCC(QString::fromLatin1(dxcc));
        t.SetContinent(QString::fromLatin1(kontinent));
        t.SetIstPref(QLatin1Char('J'));
        ASSERT_TRUE(t.Add(eDBAddStd)) << praefix;
    }
    void TearDown() override
    {
        fenster.reset();
        if (oDates)
            oDates->setClock(nullptr);
        uhr.reset();
        ContLogFensterTest::TearDown();
    }

    // A log of contest typ in category kategorie, its definition from the
    // contest's own block; the clock half an hour into the contest. kopfAendern,
    // when given, changes the header before it is stored.
    void neuesLogDerDefinition(char typ, std::uint8_t kategorie,
                               const std::function<void(TContestKopf&)>& kopfAendern = {})
    {
        TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
        kopf.Clear();
        kopf.neuRecContestKopf.typ = typ;
        kopf.neuRecContestKopf.Name = QStringLiteral("Testlog");
        kopf.neuRecContestKopf.Call = "DL1ABC";
        kopf.neuRecContestKopf.DOK = "U12";
        kopf.neuRecContestKopf.Teilnahmeart = kategorie;
        kopf.neuRecContestKopf.DatumAuto = true;
        kopf.neuRecContestKopf.ZeitAuto = true;
        kopf.neuRecContestKopf.RSTs_vorgeben = 1;
        kopf.neuRecContestKopf.stdeigenbau_ukwrstsnichtsperren = 255; // from district U
        if (kopfAendern)
            kopfAendern(kopf.neuRecContestKopf);
        ASSERT_TRUE(kopf.Add(eDBAddStd));
        logNr = kopf.neuRecContestKopf.Nummer;
        qsoTyp = kopf.GetQSOTyp();
        TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
        zus.Clear();
        zus.neuRecContestKopfZus.Nummer = logNr;
        ASSERT_TRUE(zus.Add(eDBAddStd));
        ASSERT_TRUE(kopf.FindeNr(logNr));
        oContestFkt->InitContestRec(rec, kopf, char16_t(typ), true, 1);
        oModulContestFkt->SetAktContest(logNr, rec);
        // A contest without a fixed date runs on the clock's day.
        QDate tag = QDate::fromString(rec.DatumVon.str(), QStringLiteral("dd.MM.yyyy"));
        if (!tag.isValid())
            tag = QDate(2026, 4, 18);
        const QTime zeit = QTime::fromString(rec.zeitvon.str().left(5), QStringLiteral("hh:mm"));
        start = QDateTime(tag, zeit.isValid() ? zeit : QTime(12, 0), QTimeZone::utc()).addSecs(30 * 60);
        stelleUhrAuf(0);
    }
    // The clock sekunden after the start the log was made with.
    void stelleUhrAuf(int sekunden)
    {
        const QDateTime t = start.addSecs(sekunden);
        uhr = std::make_unique<FixedDateClock>(t.date(), t.time(), QTimeZone::utc());
        oDates->setClock(uhr.get());
    }

    // The call typed, then Enter walks the row as an operator walks it, at
    // most schritte fields; in the exchange fields the value is typed over
    // what the window offers. weiter, when given, can stop the walk early
    // (a write that was refused).
    void gehZeileDurch(const QString& call, const QString& feld2, const QString& feld3, int schritte,
                       const std::function<bool()>& weiter = {})
    {
        gehZeileDurch(
            call,
            [&](QWidget* w) -> std::optional<QString> {
                if (w == fenster->eRSTr2)
                    return feld2;
                if (w == fenster->eRSTr3)
                    return feld3;
                return std::nullopt;
            },
            schritte, weiter);
    }
    // The same with the text for each field the walk meets given by wert
    // (none: the field is left as the window offers it).
    void gehZeileDurch(const QString& call, const std::function<std::optional<QString>(QWidget*)>& wert,
                       int schritte, const std::function<bool()>& weiter = {})
    {
        fenster->timerzeitTimer(nullptr);
        tippeCall(call);
        for (int i = 0; i < schritte && !fenster->eCall->text().isEmpty() && (!weiter || weiter()); ++i) {
            QWidget* w = QApplication::focusWidget();
            if (!w) {
                fenster->activateWindow();
                (void)QTest::qWaitForWindowActive(fenster.get());
                w = QApplication::focusWidget();
            }
            ASSERT_NE(w, nullptr);
            if (const std::optional<QString> t = wert(w)) {
                QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w, Qt::Key_Delete);
                QTest::keyClicks(w, *t);
            }
            QTest::keyClick(w, Qt::Key_Return);
        }
    }

    JaNeinDialoge jaDialoge;
    QDateTime start;
    std::unique_ptr<FixedDateClock> uhr;
};

} // namespace melvok::contestlogtest
