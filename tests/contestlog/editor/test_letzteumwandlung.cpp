// The kept last conversion of the entry row: a changed text, picture or
// value converts again; only an unchanged key answers from what was kept.
#include "contestlog/editor/letzteumwandlung.h"

#include <gtest/gtest.h>

namespace melvok {

TEST(LetzteUmwandlung, ConvertsAgainWhenTextOrPictureChanges)
{
    TLetzteUmwandlung<int> lesen;
    int aufrufe = 0;
    auto laenge = [&](const QString& text, const QString& bild) {
        return lesen(text, bild, [&] {
            ++aufrufe;
            return int(text.size() * 100 + bild.size());
        });
    };
    const QString a = QStringLiteral("12:00"), b = QStringLiteral("12:00:00"), p = QStringLiteral("hh:mm");
    struct Fall {
        QString text, bild;
        int wert, aufrufe;
    };
    const Fall faelle[] = {
        {a, p, 505, 1},                            // first: converted
        {a, p, 505, 1},                            // same key: kept
        {QStringLiteral("12:00"), p, 505, 1},      // an equal text of its own: kept
        {b, p, 805, 2},                            // other text
        {b, QStringLiteral("hh:mm:ss"), 808, 3},   // other picture
        {a, p, 505, 4},                            // back to the first: converted again
        {QString(), p, 5, 5},                      // an empty text is a text too
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((f.text + QLatin1Char('|') + f.bild).toStdString());
        EXPECT_EQ(laenge(f.text, f.bild), f.wert);
        EXPECT_EQ(aufrufe, f.aufrufe);
    }
}

TEST(LetzteUmwandlung, ShowsAgainWhenValueOrPictureChanges)
{
    TLetzteDarstellung<int> zeigen;
    int aufrufe = 0;
    auto text = [&](int wert, const QString& bild) {
        return zeigen(wert, bild, [&] {
            ++aufrufe;
            return bild + QString::number(wert);
        });
    };
    const QString p = QStringLiteral("hh:mm");
    EXPECT_EQ(text(0, p), QStringLiteral("hh:mm0")); // zero is a value, not "nothing kept"
    EXPECT_EQ(text(0, p), QStringLiteral("hh:mm0"));
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(text(60, p), QStringLiteral("hh:mm60"));
    EXPECT_EQ(text(60, QStringLiteral("hh")), QStringLiteral("hh60"));
    EXPECT_EQ(text(0, p), QStringLiteral("hh:mm0"));
    EXPECT_EQ(aufrufe, 4);
}

} // namespace melvok
