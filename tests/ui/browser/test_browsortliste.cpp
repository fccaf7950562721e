// The sort menu's items, headings and columns, the selected entry's marks,
// an entry's caption, and the views a set offers.
#include "ui/browser/browsortliste.h"

#include "ui/forms/spaltenmenue.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace melvok {
namespace {

QStringList texte(const QMenu& m)
{
    QStringList r;
    for (const QAction* a : m.actions())
        r << (a->isEnabled() ? a->text() : QStringLiteral("<h>") + a->text());
    return r;
}

TEST(BrowSortListe, GroupedEntriesGetTheirHeadings)
{
    QMenu m;
    QList<QAction*> geklickt;
    auto klick = [&geklickt](QAction* a) { geklickt << a; };
    browSortMenueAdd(&m, QStringLiteral("Call"), QStringLiteral("A01"), klick);
    browSortMenueAdd(&m, QStringLiteral("Name"), QStringLiteral("A02"), klick);
    browSortMenueAdd(&m, QStringLiteral("DOK"), QStringLiteral("B01"), klick);
    EXPECT_EQ(texte(m), QStringList({"<h>Hauptfelder", "Call", "Name", "<h>Zusatzfelder", "DOK"}));
    // A later A entry gets a heading of its own, since the last one is B's.
    browSortMenueAdd(&m, QStringLiteral("QTH"), QStringLiteral("A03"), klick);
    EXPECT_EQ(texte(m).mid(5), QStringList({"<h>Hauptfelder", "QTH"}));
    EXPECT_EQ(browMenueTag(m.actions().at(6)), 3);
    EXPECT_EQ(browMenueTag(m.actions().at(5)), 0);
    m.actions().at(4)->trigger();
    ASSERT_EQ(geklickt.size(), 1);
    EXPECT_EQ(geklickt.first()->text(), QStringLiteral("DOK"));
}

TEST(BrowSortListe, HeadingOnlyAfterAHeadingOfAnotherGroup)
{
    QMenu m;
    browSortMenueAdd(&m, QStringLiteral("Datum"), QString(), {}); // no heading in the menu
    browSortMenueAdd(&m, QStringLiteral("Call"), QStringLiteral("A01"), {});
    EXPECT_EQ(texte(m), QStringList({"Datum", "Call"}));
    QAction* fremd = m.addAction(QStringLiteral("Sonstiges"));
    fremd->setEnabled(false); // a last disabled item with another caption
    browSortMenueAdd(&m, QStringLiteral("DOK"), QStringLiteral("B01"), {});
    EXPECT_EQ(m.actions().size(), 4);
    EXPECT_TRUE(browIstGruppenUeberschrift(QStringLiteral("GEGENSTATION")));
    EXPECT_FALSE(browIstGruppenUeberschrift(QStringLiteral("BEMERKUNGEN")));
    EXPECT_TRUE(browGruppenUeberschrift(QLatin1Char('G')).isEmpty());
}

TEST(BrowSortListe, EveryTenthEntryStartsAColumn)
{
    TSpaltenMenue m(nullptr);
    for (int i = 1; i <= 25; ++i)
        browSortMenueAdd(&m, QStringLiteral("Eintrag %1").arg(i), QString(), {});
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(barBreak(m.actions().at(i)), i == 10 || i == 20) << i;
    EXPECT_EQ(MenueSpalten(&m), std::vector<int>({10, 10, 5}));

    // Opened, the menu shows the items as three columns.
    m.popup(QPoint(0, 0));
    ASSERT_NE(m.Raster(), nullptr);
    m.hide();
}

TEST(BrowSortListe, MarksFollowTheSelectedEntry)
{
    QMenu m;
    // The numbers of a grouped list run on across the letters.
    for (const char* c : {"A01", "A02", "B03"})
        browSortMenueAdd(&m, QString::fromLatin1(c).toLower(), QString::fromLatin1(c), {});
    QString caption;
    // Grouped: by tag; headings (tag 0) never carry a mark.
    EXPECT_EQ(browSortMenueMarkieren(&m, 3, true, &caption), 4);
    EXPECT_EQ(caption, QStringLiteral("b03"));
    EXPECT_TRUE(m.actions().at(4)->isChecked());
    EXPECT_FALSE(m.actions().at(1)->isChecked());
    EXPECT_EQ(browSortMenueIndex(&m, true), 3);
    EXPECT_EQ(browSortMenueMarkieren(&m, 0, true), -1);
    EXPECT_EQ(browSortMenueIndex(&m, true), 0);

    QMenu u;
    for (const char* c : {"Name", "Datum"})
        browSortMenueAdd(&u, QString::fromLatin1(c), QString(), {});
    EXPECT_EQ(browSortMenueMarkieren(&u, 1, false, &caption), 1);
    EXPECT_EQ(caption, QStringLiteral("Datum"));
    EXPECT_EQ(browSortMenueIndex(&u, false), 1);
}

TEST(BrowSortListe, CaptionOfAnEntry)
{
    const QStringList ungruppiert = {"Name", "Datum"};
    EXPECT_EQ(browSortListItem(ungruppiert, 1, false, nullptr), QStringLiteral("Datum"));
    EXPECT_EQ(browSortListItem(ungruppiert, 2, false, nullptr), QString());

    // Grouped lines made without a menu; a caption with a "(" of its own is
    // read from the end.
    const QStringList gruppiert = {"Call(A01)", "Land (DXCC)(B02)", "QTH(A03)"};
    EXPECT_EQ(browSortListItem(gruppiert, 2, true, nullptr), QStringLiteral("Land (DXCC)"));
    EXPECT_EQ(browSortListItem(gruppiert, 3, true, nullptr), QStringLiteral("QTH"));
    QString caption, code;
    browSortZeileLesen(QStringLiteral("Call(A01)"), caption, code);
    EXPECT_EQ(caption, QStringLiteral("Call"));
    EXPECT_EQ(code, QStringLiteral("A01"));

    QMenu m;
    browSortMenueAdd(&m, QStringLiteral("Call"), QStringLiteral("A01"), {});
    browSortMenueAdd(&m, QStringLiteral("DOK"), QStringLiteral("B02"), {});
    EXPECT_EQ(browSortListItem({"x", "y", "z"}, 2, true, &m), QStringLiteral("DOK"));
}

TEST(BrowSortListe, ViewsOfASet)
{
    const unsigned dreiAnsichten = 1u << 0 | 1u << 1 | 1u << 2;
    EXPECT_EQ(browAnsichtListe(dreiAnsichten, false, {}, {}, {}),
              QStringList({"Liste", "Details", "Miniaturansicht"}));
    EXPECT_EQ(browAnsichtListe(dreiAnsichten, true, {}, {}, {}), QStringList({"Details"}));
    EXPECT_EQ(browAnsichtListe(1u << 0 | 1u << 3, false, QStringLiteral("Balken"), {}, {}),
              QStringList({"Details", "Balken"}));
    EXPECT_EQ(browAnsichtName(2, {}, {}, {}), QStringLiteral("Miniaturansicht"));
}

TEST(BrowSortListe, WhatAPickDoes)
{
    TBrowSortWechselLage l;
    l.aktKey = 2;
    l.keyNr = 2;
    // The selected entry again, same range, on the data grid: nothing to do.
    TBrowSortWechsel w = browSortWechsel(l);
    EXPECT_FALSE(w.nichts);
    EXPECT_FALSE(w.umsortieren);
    EXPECT_FALSE(w.bereichNeu);
    l.low = QStringLiteral("U");
    EXPECT_TRUE(browSortWechsel(l).bereichNeu);
    l.keyNr = 3;
    EXPECT_TRUE(browSortWechsel(l).umsortieren);
    // Key 9 of "XVCI" always re-sorts.
    l.aktKey = l.keyNr = 9;
    l.sqlTabelle = QStringLiteral("XVCI");
    EXPECT_TRUE(browSortWechsel(l).umsortieren);
    l.sqlTabelle = QStringLiteral("XVKK");
    EXPECT_FALSE(browSortWechsel(l).umsortieren);
    // Key 0: nothing at all.
    l.keyNr = 0;
    EXPECT_TRUE(browSortWechsel(l).nichts);

    // The string grid stops on the same key, unless it is key 9 of the
    // record file "XVCI".
    TBrowSortWechselLage s;
    s.sqlListe = false;
    s.aktKey = s.keyNr = 9;
    EXPECT_TRUE(browSortWechsel(s).nichts);
    s.isam = true;
    s.treiberName = QStringLiteral("XVCI");
    EXPECT_TRUE(browSortWechsel(s).umsortieren);
    s.keyNr = 1;
    s.isam = false;
    EXPECT_TRUE(browSortWechsel(s).umsortieren);
}

TEST(BrowSortListe, ColumnTitleToSortEntry)
{
    std::uint8_t col2key[50] = {};
    col2key[0] = 5; // first column sorts by key 5
    col2key[2] = 2;
    const auto keyVon = [](int i) { return i == 0 ? 5 : i == 1 ? 2 : 0; };
    EXPECT_EQ(browCol2KeyVis(true, true, 0, col2key, 2, keyVon), 0);  // string grid: acol + 1
    EXPECT_EQ(browCol2KeyVis(true, false, 1, col2key, 2, keyVon), 0); // data grid: acol
    EXPECT_EQ(browCol2KeyVis(true, false, 3, col2key, 2, keyVon), 1);
    EXPECT_EQ(browCol2KeyVis(true, false, 2, col2key, 2, keyVon), -1); // column without a key
    EXPECT_EQ(browCol2KeyVis(true, false, 0, col2key, 2, keyVon), -1);
    EXPECT_EQ(browCol2KeyVis(false, false, 1, col2key, 2, keyVon), -1); // not "Details"
    EXPECT_EQ(browCol2KeyVis(true, true, 50, col2key, 2, keyVon), -1);
}

} // namespace
} // namespace melvok
