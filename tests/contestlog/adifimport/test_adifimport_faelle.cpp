// The exchange split against tables of records as other loggers and the
// program's own export write them (data/contestlog/adif/): in
// austausch_faelle.tsv each row's values were drawn first and then written
// in a logger's form, so the expected fields are the drawn QSO's, not any
// reading of the record; austausch_geschrieben.tsv holds records written by
// hand in the same columns, each a form an operator reads one way only (the
// report in front, a member number of a report's shape, values of several
// words, a tag beside the text, a tag the rules refuse, the export's empty
// field, a tag's value again away from its field, a comma or a tab, a
// station abroad's locator, which is never a DOK, and a side whose layout
// has no exchange field);
// austausch_eigener_export.tsv holds records of a file under the program's
// own export header, read as the export wrote them.
// Columns: side, form, the three kinds, the three captions ("|"), the header
// code the DOK check judges by (a character's number), the import dialog's
// assignment, the record, the expected fields ("|"), the notice ("silent",
// "names X" or empty: not checked) and "any order" where two fields take
// the two values alike.
#include "contest/contest_globals.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "core/globals.h"
#include "globals_setzen.h"
#include "refdata/refdata_globals.h"
#include "services/services_globals.h"
#include "storage/storage_globals.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace melvok {
// (A namespace of its own: the other tests of the import share one unity
// source with this one.)
namespace austauschtabelle {
namespace {

struct Fall {
    int zeile = 0;
    bool empfangen = true;
    QString form;
    std::array<std::int32_t, 3> arten{};
    std::array<QString, 3> captions;
    QChar dokCode;
    QString dialog;
    QString satz;
    std::array<QString, 3> felder;
    QString hinweis;
    bool beliebigeReihe = false;
};

std::vector<Fall> leseFaelle(const char* datei)
{
    std::vector<Fall> r;
    QFile f(QStringLiteral(MELVOK_TEST_DATA_DIR "/contestlog/adif/") + QLatin1String(datei));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    int zeile = 0;
    while (!f.atEnd()) {
        const QString text = QString::fromUtf8(f.readLine()).chopped(1);
        ++zeile;
        if (text.startsWith(u'#') || text.isEmpty())
            continue;
        const QStringList s = text.split(u'\t');
        EXPECT_EQ(s.size(), 10) << "line " << zeile;
        if (s.size() != 10)
            continue;
        Fall c;
        c.zeile = zeile;
        c.empfangen = s[0] == u"received";
        c.form = s[1];
        const QStringList arten = s[2].split(u',');
        const QStringList captions = s[3].split(u'|');
        const QStringList felder = s[7].split(u'|');
        EXPECT_TRUE(arten.size() == 3 && captions.size() == 3 && felder.size() == 3) << "line " << zeile;
        for (qsizetype i = 0; i < 3 && i < arten.size() && i < captions.size() && i < felder.size(); ++i) {
            c.arten[std::size_t(i)] = arten[i].toInt();
            c.captions[std::size_t(i)] = captions[i].trimmed().toUpper();
            c.felder[std::size_t(i)] = felder[i];
        }
        if (const int code = s[4].toInt(); code != 0)
            c.dokCode = QChar(char16_t(code));
        c.dialog = s[5];
        // (A tab inside a record is written as the two characters \ and t.)
        c.satz = s[6];
        c.satz.replace(QLatin1String("\\t"), QLatin1String("\t"));
        c.hinweis = s[8];
        c.beliebigeReihe = s[9] == u"any order";
        r.push_back(std::move(c));
    }
    return r;
}

// Two values that say the same for an operator: trimmed and without case, a
// number by its value, a field of a four-character locator by its square.
bool gleichWert(const QString& ist, const QString& soll, std::int32_t art)
{
    QString a = ist.trimmed().toUpper(), b = soll.trimmed().toUpper();
    static const QRegularExpression zahl(QStringLiteral("^[0-9]+$"));
    if (zahl.match(a).hasMatch() && zahl.match(b).hasMatch()) {
        while (a.size() > 1 && a.front() == u'0')
            a.remove(0, 1);
        while (b.size() > 1 && b.front() == u'0')
            b.remove(0, 1);
    }
    if (art == eRSTLoc4)
        return a.left(4) == b.left(4);
    return a == b;
}

bool gleichFelder(const std::array<QString, 3>& ist, const Fall& c)
{
    auto gleichAn = [&](std::size_t i, std::size_t j) { return gleichWert(ist[i], c.felder[j], c.arten[j]); };
    if (gleichAn(0, 0) && gleichAn(1, 1) && gleichAn(2, 2))
        return true;
    if (!c.beliebigeReihe)
        return false;
    // Two values two fields take alike may stand either way round.
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = i + 1; j < 3; ++j) {
            const std::size_t k = 3 - i - j;
            if (gleichAn(i, j) && gleichAn(j, i) && gleichAn(k, k))
                return true;
        }
    return false;
}

// The notice: "silent" has no line but a form hint; "names X" one line
// that names X and no other but form hints.
bool gleichHinweis(const QStringList& hinweise, const QString& soll)
{
    if (soll.isEmpty())
        return true;
    QStringList zeilen;
    for (const QString& h : hinweise)
        if (!h.contains(QStringLiteral(" gewertet")) || h.contains(QStringLiteral("keinem Feld")))
            zeilen << h;
    if (soll == u"silent")
        return zeilen.isEmpty();
    if (!soll.startsWith(QStringLiteral("names ")))
        return false;
    const QString x = soll.mid(6).trimmed().toUpper();
    // The value named behind the text it stands in, or as the tag's value.
    const QRegularExpression nennt(QStringLiteral("(: |, |^\\S+ )") + QRegularExpression::escape(x)
                                   + QStringLiteral("( |,)"));
    return zeilen.size() == 1 && nennt.match(zeilen.front().toUpper()).hasMatch();
}

class AdifAustauschFaelle : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({installCoreGlobals, installServicesGlobals, installStorageGlobals,
                                         installRefdataGlobals, installContestGlobals});
    }
    static void TearDownTestSuite() { freeGlobals(); }
};

std::string zeile(const std::array<QString, 3>& x) { return (x[0] + u'|' + x[1] + u'|' + x[2]).toStdString(); }

// Every row of a table: the first failures with their records, then the
// failures counted by form. eigenerExport: the records stand in a file of
// the program's own export.
void pruefeTabelle(const char* datei, std::size_t zeilen, bool eigenerExport = false)
{
    const std::vector<Fall> faelle = leseFaelle(datei);
    // (A table cut short passes no row it lost.)
    ASSERT_EQ(faelle.size(), zeilen);
    std::map<std::string, std::pair<int, int>> formen; // failed, read
    int fehler = 0;
    for (const Fall& c : faelle) {
        const std::optional<AdifSatz> satz = leseAdifSatz(c.satz + QStringLiteral(" <EOR>"));
        ASSERT_TRUE(satz) << "line " << c.zeile;
        const QStringList liste = c.dialog.isEmpty() ? QStringList() : QStringList{c.dialog};
        TAdifSatzWerte werte(*satz, liste.isEmpty() ? nullptr : &liste, eigenerExport);
        QStringList hinweise;
        std::array<QString, 3> ist;
        if (c.empfangen) {
            const std::array<TAdifEmpfWert, 3> e = adifEmpfangsWerte(werte, c.arten, c.captions, c.dokCode, &hinweise);
            for (std::size_t i = 0; i < 3; ++i)
                ist[i] = e[i].wert;
        } else {
            ist = adifSendeWerte(werte, c.arten, c.dokCode, &hinweise, &c.captions);
        }
        const bool gut = gleichFelder(ist, c) && gleichHinweis(hinweise, c.hinweis);
        std::pair<int, int>& n = formen[(c.empfangen ? "received " : "sent ") + c.form.toStdString()];
        ++n.second;
        if (gut)
            continue;
        ++n.first;
        if (++fehler <= 40)
            ADD_FAILURE() << "line " << c.zeile << " (" << c.form.toStdString() << "): " << c.satz.toStdString()
                          << (c.dialog.isEmpty() ? std::string() : "  dialog: " + c.dialog.toStdString())
                          << "\n  kinds " << c.arten[0] << "," << c.arten[1] << "," << c.arten[2] << " captions "
                          << zeile(c.captions) << "\n  expected: " << zeile(c.felder) << "  "
                          << c.hinweis.toStdString() << "\n  got:      " << zeile(ist) << "  "
                          << hinweise.join(QStringLiteral(" // ")).toStdString();
    }
    if (fehler > 0) {
        std::string t;
        for (const auto& [form, n] : formen)
            if (n.first > 0)
                t += "\n  " + std::to_string(n.first) + " of " + std::to_string(n.second) + ": " + form;
        ADD_FAILURE() << fehler << " of " << faelle.size() << " records failed; by form:" << t;
    }
}

TEST_F(AdifAustauschFaelle, EveryRecordOfTheTableGivesTheFieldsItWasMadeFrom)
{
    pruefeTabelle("austausch_faelle.tsv", 8058);
}

TEST_F(AdifAustauschFaelle, TheWrittenFormsGiveTheFieldsAnOperatorReads)
{
    pruefeTabelle("austausch_geschrieben.tsv", 193);
}

// In a file of the program's own export the exchange reads as the export
// wrote it, also where another logger's record of the same text means
// other values; a record whose values the log's fields do not take that
// way (another layout's export) reads as another logger's.
TEST_F(AdifAustauschFaelle, TheProgramsOwnExportReadsAsItWasWritten)
{
    pruefeTabelle("austausch_eigener_export.tsv", 22, true);
}

} // namespace
} // namespace austauschtabelle
} // namespace melvok
