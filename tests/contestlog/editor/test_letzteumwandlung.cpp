// The kept last conversion of the entry row: a changed text, picture or
// value converts again; only an unchanged key answers from what was kept.
// The kept last write of a row field into the buffer holds only while the
// row's texts, the switches and the buffer's entries all stand still.
#include "contestlog/editor/letzteumwandlung.h"
#include "contestlog/editor/zeilenmerk.h"

#include <QStringList>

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

// Several keys kept: keys taking turns answer from what was kept, each with
// its own result; a key beyond the kept ones pushes out the oldest, which
// converts again when it comes back.
TEST(LetzteUmwandlung, KeepsSeveralKeysAndDropsTheOldest)
{
    TLetzteUmwandlung<QString, 3> bericht;
    QStringList umgewandelt;
    auto lies = [&](const char* mode, const QString& bild = QString()) {
        const QString m = QString::fromLatin1(mode);
        return bericht(m, bild, [&] {
            umgewandelt << m + bild;
            return QStringLiteral("599 ") + m + bild;
        });
    };
    struct Fall {
        const char* mode;
        QString bild;
        bool neu;
    };
    const Fall faelle[] = {
        {"CW", {}, true},  {"SSB", {}, true},  {"CW", {}, false}, {"SSB", {}, false},
        {"CW", QStringLiteral("x"), true},     // same text, other picture: a key of its own
        {"CW", {}, false}, {"FT8", {}, true},  // a fourth key: the oldest (CW) goes
        {"SSB", {}, false}, {"CW", QStringLiteral("x"), false},
        {"CW", {}, true},                      // converted again, pushing out SSB
        {"SSB", {}, true}, {"FT8", {}, false}, // SSB pushed out CW|x, not FT8
        {"", {}, true},                        // an empty text is a text too
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.mode) + '|' + f.bild.toStdString());
        const qsizetype vorher = umgewandelt.size();
        EXPECT_EQ(lies(f.mode, f.bild), QStringLiteral("599 ") + QString::fromLatin1(f.mode) + f.bild);
        EXPECT_EQ(umgewandelt.size(), vorher + (f.neu ? 1 : 0));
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

TEST(ZeilenFeldMerk, HoldsOnlyWhileTextsSwitchesAndEntriesStandStill)
{
    using Merk = TZeilenFeldMerk<2, 2>;
    Merk merk;
    const Merk::Texte texte{QStringLiteral("QA1QRP"), QStringLiteral("599")};
    const QByteArray rsts("599001"), rstr("599");
    EXPECT_FALSE(merk.gilt(texte, 1, {rsts, rstr})) << "nothing kept yet";
    merk.merke(texte, 1, {rsts, rstr});
    struct Fall {
        const char* name;
        Merk::Texte texte;
        std::uint32_t schalter;
        QByteArray eintrag1, eintrag2;
        bool gilt;
    };
    const Fall faelle[] = {
        {"all as kept", texte, 1, rsts, rstr, true},
        {"a text of its own, equal", {QStringLiteral("QA1QRP"), QStringLiteral("599")}, 1, rsts, rstr, true},
        {"first text changed", {QStringLiteral("QA1QRQ"), QStringLiteral("599")}, 1, rsts, rstr, false},
        {"second text changed", {QStringLiteral("QA1QRP"), QStringLiteral("59")}, 1, rsts, rstr, false},
        {"a text emptied", {QString(), QStringLiteral("599")}, 1, rsts, rstr, false},
        {"switch changed", texte, 0, rsts, rstr, false},
        {"first entry changed in the buffer", texte, 1, QByteArray("599002"), rstr, false},
        {"second entry gone from the buffer", texte, 1, rsts, QByteArray(), false},
        // Windows-1252 bytes: an umlaut and its capital differ in one bit.
        {"a high byte changed", texte, 1, rsts, QByteArray("59\xE4"), false},
        {"entry grown by a blank", texte, 1, rsts, rstr + ' ', false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(merk.gleicheEingabe(f.texte, f.schalter), f.texte == texte && f.schalter == 1);
        EXPECT_EQ(merk.gilt(f.texte, f.schalter, {f.eintrag1, f.eintrag2}), f.gilt);
    }
    // The entries kept are copies: the buffer the views came from may move on.
    QByteArray puffer = rsts;
    Merk kopie;
    kopie.merke(texte, 0, {puffer, rstr});
    puffer[0] = '4';
    EXPECT_TRUE(kopie.gilt(texte, 0, {rsts, rstr}));
    kopie.vergiss();
    EXPECT_FALSE(kopie.gilt(texte, 0, {rsts, rstr}));
}

} // namespace melvok
