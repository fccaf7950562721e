/*
 * Checks the lines of a finished contest file with googletest assertions, one independent function
 * for each of three formats. Each takes the lines without their line ends, tests the fixed first
 * line and then walks down the list. Conditions that later steps depend on are fatal and end the
 * checker at once, while the others are recorded and the walk goes on. A fatal failure leaves only
 * the checker, so the calling test continues after it.
 */
#pragma once
// Test-side checkers of the written files against the public format rules:
// Cabrillo 3.0 (tags, category values, QSO template fields) and REG1TEST
// (sections, key lines, 15 fields per record, the record count), and the
// STF rule that every QSO line has the fields its QsoOrder line names.

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace melvok::formatetest {

inline void pruefeCabrillo(const QStringList& z, bool hoerer = false)
{
    ASSERT_FALSE(z.isEmpty());
    EXPECT_EQ(z.first(), QStringLiteral("START-OF-LOG: 3.0"));
    EXPECT_EQ(z.last(), QStringLiteral("END-OF-LOG:"));
    static const QSet<QString> tags{
        "START-OF-LOG", "END-OF-LOG", "CALLSIGN", "CONTEST", "CATEGORY-ASSISTED", "CATEGORY-BAND", "CATEGORY-MODE",
        "CATEGORY-OPERATOR", "CATEGORY-POWER", "CATEGORY-STATION", "CATEGORY-TIME", "CATEGORY-TRANSMITTER",
        "CATEGORY-OVERLAY", "CERTIFICATE", "CLAIMED-SCORE", "CLUB", "CREATED-BY", "EMAIL", "GRID-LOCATOR",
        "LOCATION", "NAME", "ADDRESS", "ADDRESS-CITY", "ADDRESS-STATE-PROVINCE", "ADDRESS-POSTALCODE",
        "ADDRESS-COUNTRY", "OPERATORS", "OFFTIME", "SOAPBOX", "QSO", "X-QSO"};
    // Only tags listed here have their values checked; a listed tag with an empty value fails.
    static const QHash<QString, QSet<QString>> werte{
        {"CATEGORY-OPERATOR", {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}},
        {"CATEGORY-ASSISTED", {"ASSISTED", "NON-ASSISTED"}},
        {"CATEGORY-BAND", {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "6M", "4M", "2M", "222", "432", "902",
                           "1.2G", "2.3G", "3.4G", "5.7G", "10G", "24G", "47G", "75G", "123G", "134G", "241G",
                           "LIGHT", "VHF-3-BAND", "VHF-FM-ONLY"}},
        {"CATEGORY-MODE", {"CW", "DIGI", "FM", "RTTY", "SSB", "MIXED"}},
        {"CATEGORY-POWER", {"HIGH", "LOW", "QRP"}},
        {"CATEGORY-STATION", {"FIXED", "MOBILE", "PORTABLE", "ROVER", "ROVER-LIMITED", "ROVER-UNLIMITED",
                              "EXPEDITION", "HQ", "SCHOOL", "DISTRIBUTED"}},
        {"CATEGORY-TRANSMITTER", {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"}},
        {"CATEGORY-TIME", {"6-HOURS", "8-HOURS", "12-HOURS", "24-HOURS"}}};
    static const QSet<QString> baender{"1800", "3500", "7000", "14000", "21000", "28000", "50", "70", "144", "222",
                                       "432", "902", "1.2G", "2.3G", "3.4G", "5.7G", "10G", "24G", "47G", "75G",
                                       "123G", "134G", "241G", "LIGHT"};
    // The anchors are needed because hasMatch also accepts a match in the middle of a text.
    static const QRegularExpression zahl(QStringLiteral("^\\d+$"));
    static const QRegularExpression datum(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    static const QRegularExpression zeit(QStringLiteral("^\\d{4}$"));
    for (const QString& zeile : z) {
        // The first colon ends the tag, so the value may contain further colons. A line without
        // one, or with nothing before it, ends the check.
        const qsizetype p = zeile.indexOf(QLatin1Char(':'));
        ASSERT_GT(p, 0) << zeile.toStdString();
        const QString tag = zeile.left(p);
        EXPECT_TRUE(tags.contains(tag)) << zeile.toStdString();
        EXPECT_EQ(zeile, zeile.toUpper()) << zeile.toStdString();
        const QString wert = zeile.mid(p + 1).trimmed();
        if (werte.contains(tag)) {
            EXPECT_TRUE(werte[tag].contains(wert)) << zeile.toStdString();
        }
        if (tag == u"CLAIMED-SCORE") {
            EXPECT_TRUE(zahl.match(wert).hasMatch()) << zeile.toStdString();
        }
        if (tag != u"QSO")
            continue;
        // Columns may be padded with several blanks, so empty parts are dropped. An exchange of
        // more than one word gives extra fields, which is why ten is a minimum.
        const QStringList f = wert.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // freq mo date time call-sent rst exch call-rcvd rst exch (listener:
        // freq mo date time call rst exch call2 rst exch).
        ASSERT_GE(f.size(), 10) << zeile.toStdString();
        // A frequency in kHz such as 14025 passes as a plain number; the set is needed for names
        // such as 1.2G or LIGHT.
        EXPECT_TRUE(baender.contains(f[0]) || zahl.match(f[0]).hasMatch()) << zeile.toStdString();
        EXPECT_TRUE(QSet<QString>({"CW", "PH", "FM", "RY", "DG"}).contains(f[1])) << zeile.toStdString();
        EXPECT_TRUE(datum.match(f[2]).hasMatch()) << zeile.toStdString();
        EXPECT_TRUE(zeit.match(f[3]).hasMatch()) << zeile.toStdString();
        (void)hoerer;
    }
}

inline void pruefeEDI(const QStringList& z)
{
    ASSERT_FALSE(z.isEmpty());
    EXPECT_EQ(z.first(), QStringLiteral("[REG1TEST;1]"));
    static const QRegularExpression schluessel(QStringLiteral("^[A-Z][A-Za-z0-9]{4}="));
    static const QRegularExpression kopfZahl(QStringLiteral("^\\[QSORecords;(\\d+)\\]$"));
    static const QRegularExpression tag(QStringLiteral("^\\d{6}$"));
    int i = 1;
    // Stops at the section line or at the end of the list; the assertion after the loop tells the
    // two apart.
    for (; i < z.size() && z[i] != u"[Remarks]"; ++i)
        EXPECT_TRUE(schluessel.match(z[i]).hasMatch()) << z[i].toStdString();
    ASSERT_LT(i, z.size()) << "no [Remarks] section";
    for (; i < z.size() && !z[i].startsWith(u"[QSORecords;"); ++i) {
    }
    ASSERT_LT(i, z.size()) << "no [QSORecords;n] line";
    const auto m = kopfZahl.match(z[i]);
    ASSERT_TRUE(m.hasMatch()) << z[i].toStdString();
    const int n = m.captured(1).toInt();
    // Everything after the count line is taken as a record. With 10 lines and the count line at
    // index 7, n must be 10 - 7 - 1 = 2, so an empty line at the end would count too.
    EXPECT_EQ(n, z.size() - i - 1) << "records written";
    for (++i; i < z.size(); ++i) {
        // Empty fields are kept here, since unused columns still have their semicolons: 14
        // semicolons make 15 fields.
        const QStringList f = z[i].split(QLatin1Char(';'));
        EXPECT_EQ(f.size(), 15) << z[i].toStdString();
        EXPECT_TRUE(tag.match(f.value(0)).hasMatch()) << z[i].toStdString();
    }
}

// Every QSO line between QsoList and EndQSOList has as many fields as the
// QsoOrder line names.
inline void pruefeSTF(const QStringList& z)
{
    ASSERT_FALSE(z.isEmpty());
    EXPECT_EQ(z.first(), QStringLiteral("STF1"));
    EXPECT_EQ(z.last(), QStringLiteral("ENDQSOLIST"));
    // Stays -1 until a QSOORDER line is read, so a QSO line that comes before it fails the
    // comparison.
    int felder = -1;
    bool inListe = false;
    for (const QString& zeile : z) {
        EXPECT_EQ(zeile, zeile.toUpper());
        // The keyword itself is not a field: QSOORDER with three names splits into 4 parts and
        // gives 3.
        if (zeile.startsWith(u"QSOORDER"))
            felder = int(zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts).size()) - 1;
        // The order of these tests keeps both marker lines out of the count: the end marker clears
        // the flag before the comparison, and QSOLIST sets it only afterwards.
        if (zeile == u"ENDQSOLIST")
            inListe = false;
        if (inListe) {
            EXPECT_EQ(zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), felder) << zeile.toStdString();
        }
        if (zeile == u"QSOLIST")
            inListe = true;
    }
    // Fails when there was no QSOORDER line or when it named no field.
    EXPECT_GT(felder, 0);
}

} // namespace melvok::formatetest
