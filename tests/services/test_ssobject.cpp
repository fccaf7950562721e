/*
 * Exercises the message broadcast of Tssobject and the classes around it. ssMeldunganAlle posts
 * one TssMeldungEvent to each top-level window that has a native window; the event waits in Qt's
 * queue until sendPostedEvents or waitms lets it through, and MeldungsFenster records what
 * arrives. The other tests follow text through TProtSS and check which windows offeneFenster
 * lists.
 */
#include "core/services/ssobject.h"

#include "core/dates/hpdates.h"
#include "core/hooks.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace melvok;

namespace h5_ssobject_test {

// Holds copies of the values, since Qt deletes a posted event once it is delivered.
struct Empfangen {
    std::uint32_t meldung;
    std::uint32_t wp;
    std::int32_t lp;
    QString text;
};

class MeldungsFenster : public QWidget {
public:
    std::vector<Empfangen> empfangen;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == TssMeldungEvent::eventType()) {
            auto* m = static_cast<TssMeldungEvent*>(e);
            empfangen.push_back({m->meldung(), m->wParam(), m->lParam(), m->text()});
            return true;
        }
        // Other events must go on to QWidget, or showing and painting would stop working.
        return QWidget::event(e);
    }
};

} // namespace h5_ssobject_test
using namespace h5_ssobject_test;

TEST(Tssobject, StartsWithClearedFields)
{
    Tssobject o;
    EXPECT_FALSE(o.sstest);
    EXPECT_EQ(o.commerror, 0);
}

TEST(Tssobject, MeldungReachesEveryShownWindowOnlyAfterTheSenderReturns)
{
    MeldungsFenster gezeigt1, gezeigt2, nieGezeigt;
    gezeigt1.show();
    gezeigt2.show();
    ASSERT_NE(gezeigt1.internalWinId(), 0u);
    // internalWinId() merely reads the handle; winId() would create the native window and spoil
    // the test.
    ASSERT_EQ(nieGezeigt.internalWinId(), 0u);

    Tssobject o;
    o.ssMeldunganAlle(ssMeldungDownloadFertig, 1, 0, QString());
    // Posted, not sent: nothing has arrived yet.
    EXPECT_TRUE(gezeigt1.empfangen.empty());
    // No event loop runs in the test, so the queue is emptied by hand.
    QCoreApplication::sendPostedEvents();

    for (auto* w : {&gezeigt1, &gezeigt2}) {
        ASSERT_EQ(w->empfangen.size(), 1u);
        EXPECT_EQ(w->empfangen[0].meldung, 33227u);
        EXPECT_EQ(w->empfangen[0].wp, 1u);
        EXPECT_EQ(w->empfangen[0].lp, 0);
        EXPECT_TRUE(w->empfangen[0].text.isEmpty());
    }
    // A window whose native window was never made gets nothing, and the
    // walk does not make it.
    EXPECT_TRUE(nieGezeigt.empfangen.empty());
    EXPECT_EQ(nieGezeigt.internalWinId(), 0u);
}

TEST(Tssobject, MeldungCarriesACopyOfTheText)
{
    MeldungsFenster w;
    w.show();
    Tssobject o;
    {
        auto text = std::make_unique<QString>(QStringLiteral("Datei geladen"));
        o.ssMeldunganAlle(ssMeldungDownloadFertig, 0, 7, *text);
        // QString shares its data between copies until one is changed. fill() gives the sender's
        // string data of its own, and the text in the waiting event must stay as it was.
        text->fill(u'x'); // the sender's text changes and goes away
    }
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(w.empfangen.size(), 1u);
    EXPECT_EQ(w.empfangen[0].text, QStringLiteral("Datei geladen"));
    EXPECT_EQ(w.empfangen[0].lp, 7);
    EXPECT_EQ(w.empfangen[0].wp, 0u);
}

TEST(Tssobject, WaitmsKeepsPostedEventsFlowing)
{
    MeldungsFenster w;
    w.show();
    ToDates dates;
    ToDates* alt = oDates;
    // Points at a local object, so the old pointer is put back before the test ends and dates is
    // destroyed.
    oDates = &dates;
    Tssobject o;
    o.ssMeldunganAlle(5, 0, 0, QString());
    // Nothing else here empties the queue, so the message can arrive only if waitms handles events
    // while it waits.
    o.waitms(20);
    oDates = alt;
    EXPECT_EQ(w.empfangen.size(), 1u);
}

#include "core/services/files/protoop.h"

namespace h5_ssobject_test {
// ProtFile ends in the virtual ssProt, which is overridden here to record each call.
class MitschreibProt : public TProtSS {
public:
    void ssProt(const QString& s, bool erzwingen) override
    {
        texte.append(s);
        flags.push_back(erzwingen);
    }
    QStringList texte;
    std::vector<bool> flags;
};
} // namespace h5_ssobject_test
using namespace h5_ssobject_test;

TEST(TProtSS, ProtFileHandsTextAndFlagOnUnchanged)
{
    MitschreibProt p;
    // An empty text is passed on too, not dropped.
    p.ProtFile(QString(), true);
    p.ProtFile(QStringLiteral("Zeile"), false);
    EXPECT_EQ(p.texte, (QStringList{QString(), QStringLiteral("Zeile")}));
    EXPECT_EQ(p.flags, (std::vector<bool>{true, false}));
    TProtSS basis;
    basis.ProtFile(QStringLiteral("geht nirgendwohin"), true); // the base keeps nothing
}

TEST(Tssobject, WindowListForTheLowerLayersHoldsOnlyMadeTopLevelWindows)
{
    // The walk installServicesGlobals() gives the storage layer (which
    // knows no widgets) for its index-build notices.
    QWidget gemacht, nieGemacht;
    // A child has a parent and so is no top-level window.
    QWidget kind(&gemacht);
    // Creates the native window without showing the widget: being made is enough for the list.
    gemacht.winId();
    const QList<QObject*> fenster = offeneFenster();
    EXPECT_TRUE(fenster.contains(&gemacht));
    EXPECT_FALSE(fenster.contains(&nieGemacht));
    EXPECT_FALSE(fenster.contains(&kind));
    // The walk makes no native window.
    EXPECT_EQ(nieGemacht.internalWinId(), 0u);
}
