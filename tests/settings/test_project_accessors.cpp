// The plain accessors of the project records: every row of the accessor
// list names a field of the record it serves, reads and writes exactly that
// field for the kinds it serves and nothing for the others, and a name the
// list does not know is an error the caller sees.
#include "project_fixture.h"

#include "settings/projectfelder.h"

#include <QComboBox>
#include <cstring>
#include <vector>

namespace melvok::projecttest {
namespace {

// GoogleTest traces and messages need an owning std::string here, since the list's names are
// string views and need not end in a zero byte.
std::string accStd(std::string_view v) { return std::string(v); }
// Passing the length explicitly keeps the conversion inside the view, which has no promised
// terminator.
QString accQ(std::string_view v) { return QString::fromLatin1(v.data(), qsizetype(v.size())); }

// The field of a record table that starts at off, looking into the nested
// logbook definition and entry defaults; nullptr when no field starts there.
const RecFeld* feldAn(std::span<const RecFeld> t, int off)
{
    for (const RecFeld& f : t) {
        // The test is half-open: a field at 10 with 4 bytes covers 10 to 13, and 14 belongs to the
        // next one.
        if (off < f.off || off >= f.off + f.bytes)
            continue;
        // Nested tables count from their own start, so the offset is made relative before
        // descending. With LL at 100, offset 104 is looked up as 4 in the logbook table.
        if (f.name == "LL")
            return feldAn(kLLogbuchFelder, off - f.off);
        if (f.name == "LogVorgabe")
            return feldAn(kLogVorgabeFelder, off - f.off);
        // The first field that covers the offset settles the search. An offset into its middle
        // yields nullptr, which is how a row pointing a few bytes off gets caught.
        return f.off == off ? &f : nullptr;
    }
    return nullptr;
}

// Bytes a row occupies in the record. The tests compare it with the field table and use it to
// bound the region a setter may touch, so a new multi-byte type needs its own case here.
int breite(const ProjaccDef& d)
{
    switch (d.typ) {
    case ProjaccTyp::Int16:
    case ProjaccTyp::UInt16: return 2;
    case ProjaccTyp::Int32: return 4;
    case ProjaccTyp::Double: return 8;
    // A text field is a length byte followed by width characters, so a width of 8 takes 9 bytes.
    case ProjaccTyp::Str: return d.width + 1;
    // Bool, NegBool, Byte, Int8 and Char all end here with one byte.
    default: return 1;
    }
}

// Maps the accessor type to the coarser kind of the field table. A negated bool is still a Bool
// field, and the integer types share Int, so their sizes are told apart by breite alone.
RecFeldArt art(const ProjaccDef& d)
{
    switch (d.typ) {
    case ProjaccTyp::Bool:
    case ProjaccTyp::NegBool: return RecFeldArt::Bool;
    case ProjaccTyp::Double: return RecFeldArt::Double;
    case ProjaccTyp::Str: return RecFeldArt::Text;
    case ProjaccTyp::Char: return RecFeldArt::Char;
    default: return RecFeldArt::Int;
    }
}

// The offset a row uses in a record of kind k, by the kind rules of the list.
int offsetFuer(const ProjaccDef& d, enumProject k)
{
    // A row flagged kProjaccNurArt0 is served by eProjectProject alone among these kinds; the
    // others get -1 even though the row has an offset. Without the flag offP is passed on, which
    // may itself be negative.
    if (istProjectArt0_11(k))
        return (d.flags & kProjaccNurArt0) && k != eProjectProject ? -1 : d.offP;
    if (k == eProjectAuswertung)
        return d.offE;
    // Same pattern for labels: kProjaccLabel3 limits the row to eProjectLabel, so a template gets
    // -1.
    if (istLabelArt(k))
        return (d.flags & kProjaccLabel3) && k != eProjectLabel ? -1 : d.offL;
    return -1;
}

// Copies the raw bytes of whichever record the object holds, so the copy stays unchanged while
// setters write to the live record. One of the three pointers must be set, because the label
// record is taken without a check when the other two are null.
std::vector<char> bild(TdbProject& p)
{
    const char* b = p.neuRecProject ? reinterpret_cast<const char*>(p.neuRecProject.get())
                    : p.neuRecAuswertung ? reinterpret_cast<const char*>(p.neuRecAuswertung.get())
                                         : reinterpret_cast<const char*>(p.neuRecLabel.get());
    // The size must be picked in the same order as the pointer above, or the copy would run over
    // the wrong length.
    const size_t n = p.neuRecProject ? sizeof(TRecProject)
                     : p.neuRecAuswertung ? sizeof(TAuswertung)
                                          : sizeof(TRecLabel);
    return std::vector<char>(b, b + n);
}

} // namespace

// Checks the list against the field tables without creating a project, so a wrong offset, width or
// type shows up here before the read and write test depends on it.
TEST(ProjectAccessorList, EveryRowNamesAFieldOfItsRecordWithTheRowsWidthAndKind)
{
    // The order project, evaluation, label must match the offsets collected per row below, as one
    // index r selects from both arrays.
    const std::span<const RecFeld> tabelle[3] = {kRecProjectFelder, kAuswertungFelder, kRecLabelFelder};
    for (const ProjaccDef& d : projaccZeilen()) {
        SCOPED_TRACE(accStd(d.getter));
        const int off[3] = {d.offP, d.offE, d.offL};
        ASSERT_TRUE(off[0] >= 0 || off[1] >= 0 || off[2] >= 0) << "serves no record";
        for (int r = 0; r < 3; ++r) {
            if (off[r] < 0)
                continue;
            const RecFeld* f = feldAn(tabelle[r], off[r]);
            // ASSERT stops the test here because the next checks dereference f.
            ASSERT_NE(f, nullptr) << "record " << r << ": no field starts at " << off[r];
            EXPECT_EQ(f->bytes, breite(d)) << accStd(f->name);
            EXPECT_EQ(f->art, art(d)) << accStd(f->name);
        }
    }
}

TEST(ProjectAccessorList, EveryGetterAndSetterNameResolvesToItsRow)
{
    for (const ProjaccDef& d : projaccZeilen()) {
        EXPECT_TRUE(TdbProjectBase::kenntAccessor(accQ(d.getter))) << accStd(d.getter);
        // An empty setter marks a read-only row, which has just the getter name to resolve.
        if (!d.setter.empty()) {
            EXPECT_TRUE(TdbProjectBase::kenntAccessor(accQ(d.setter))) << accStd(d.setter);
        }
    }
}

// Runs each writable row against five kinds through the by-name interface and compares the whole
// record before and after. What the accessor should do comes from offsetFuer, an independent
// restatement of the kind rules, so a rule changed in the code must be changed there too.
TEST_F(ProjectFixture, EveryAccessorReadsAndWritesOnlyItsField)
{
    // Projects and labels appear with two kinds each, because the flags kProjaccNurArt0 and
    // kProjaccLabel3 make a row behave differently within one family.
    for (enumProject k : {eProjectProject, eProjectProjectTemp, eProjectAuswertung, eProjectLabel,
                          eProjectLabelVorlage}) {
        SCOPED_TRACE(int(k));
        auto p = neu(k);
        p->Clear();
        char* rec = p->neuRecProject ? reinterpret_cast<char*>(p->neuRecProject.get())
                    : p->neuRecAuswertung ? reinterpret_cast<char*>(p->neuRecAuswertung.get())
                                          : reinterpret_cast<char*>(p->neuRecLabel.get());
        for (const ProjaccDef& d : projaccZeilen()) {
            if (d.setter.empty())
                continue;
            SCOPED_TRACE(accStd(d.setter));
            const int off = offsetFuer(d, k);
            // An evaluation hands these getters on to the current project.
            const bool deleg = k == eProjectAuswertung && (d.flags & kProjaccDeleg);
            // Taken anew for each row, since values written by earlier rows stay in the record.
            const std::vector<char> vorher = bild(*p);
            const QString g = accQ(d.getter), st = accQ(d.setter);
            // Starts false so that the final check proves the getter set it.
            bool ok = false;
            switch (d.typ) {
            case ProjaccTyp::Bool:
            case ProjaccTyp::NegBool: {
                // True is stored as 0xFF for a plain bool and as 0 for a negated one. Both sides
                // of the comparison are char, so its signedness does not matter.
                const char an = d.typ == ProjaccTyp::Bool ? char(0xFF) : char(0);
                // The setter returns true even for a kind without the field: the result tells that
                // name and type are known, not that something was stored.
                ASSERT_TRUE(p->setBool(st, true));
                if (off >= 0) {
                    EXPECT_EQ(rec[off], an);
                    EXPECT_TRUE(p->getBool(g, &ok));
                    rec[off] = d.typ == ProjaccTyp::Bool ? char(1) : char(0); // older data: any non-zero byte
                    EXPECT_TRUE(p->getBool(g));
                    p->setBool(st, false);
                    EXPECT_EQ(rec[off], d.typ == ProjaccTyp::Bool ? char(0) : char(0xFF));
                    EXPECT_FALSE(p->getBool(g));
                } else {
                    const bool v = p->getBool(g, &ok);
                    // A kind without the field reads false. For a delegated getter the value comes
                    // from the current project, so nothing is demanded of it.
                    EXPECT_TRUE(deleg || !v);
                }
                break;
            }
            case ProjaccTyp::Byte:
            case ProjaccTyp::Int8:
            case ProjaccTyp::Int16:
            case ProjaccTyp::UInt16:
            case ProjaccTyp::Int32: {
                // The values expose wrong sign handling: 0xA5 must come back as 165, not -91, and
                // -5 and -1234 must stay negative.
                const std::int32_t w = d.typ == ProjaccTyp::Byte    ? 0xA5
                                       : d.typ == ProjaccTyp::Int8  ? -5
                                       : d.typ == ProjaccTyp::Int16 ? -1234
                                                                    : 0x12345678;
                ASSERT_TRUE(p->setInt(st, w));
                if (off >= 0) {
                    EXPECT_EQ(p->getInt(g, &ok), w);
                    // The low byte lies first, so -1234 (0xFB2E) must show 0x2E at the offset. The
                    // casts keep a signed char from comparing as negative.
                    EXPECT_EQ(std::uint8_t(rec[off]), std::uint8_t(w & 0xFF));
                    // For four bytes the highest one is checked too: 0x12345678 has 0x12 at offset
                    // 3, which a 16-bit store would miss.
                    if (breite(d) == 4) {
                        EXPECT_EQ(std::uint8_t(rec[off + 3]), 0x12);
                    }
                } else {
                    const std::int32_t v = p->getInt(g, &ok);
                    EXPECT_TRUE(deleg || v == 0);
                }
                break;
            }
            case ProjaccTyp::Double:
                ASSERT_TRUE(p->setDouble(st, 2.5));
                if (off >= 0) {
                    double v = 0;
                    // Copying the bytes avoids reading a double through a pointer that may not be
                    // aligned for it.
                    std::memcpy(&v, rec + off, sizeof v);
                    EXPECT_EQ(v, 2.5);
                }
                // There is no exception for delegation here, nor for Char below: without a field
                // the result must be the empty value.
                EXPECT_EQ(p->getDouble(g, &ok), off >= 0 ? 2.5 : 0.0);
                break;
            case ProjaccTyp::Str: {
                // 260 characters exceed the 255 that a length byte can express, so the text has to
                // be cut whatever the field's width.
                const QString lang = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(10);
                ASSERT_TRUE(p->setStr(st, lang));
                if (off >= 0) {
                    EXPECT_EQ(std::uint8_t(rec[off]), d.width); // cut to the field's width
                    EXPECT_EQ(p->getStr(g, &ok), lang.left(d.width));
                } else {
                    const QString v = p->getStr(g, &ok);
                    EXPECT_TRUE(deleg || v.isEmpty());
                }
                break;
            }
            case ProjaccTyp::Char:
                ASSERT_TRUE(p->setChar(st, QLatin1Char('Q')));
                if (off >= 0) {
                    EXPECT_EQ(rec[off], 'Q');
                }
                EXPECT_EQ(p->getChar(g, &ok), off >= 0 ? QLatin1Char('Q') : QChar(0));
                break;
            }
            // Every type must report success, including where the kind lacks the field; an empty
            // value from a known name is not an error.
            EXPECT_TRUE(ok);
            // Nothing but the field changed.
            const std::vector<char> nachher = bild(*p);
            // The last condition matters for rows without a field: with off -1 and width 4 the
            // excluded range would end at 3 and bytes 0 to 2 would go unchecked.
            for (size_t i = 0; i < nachher.size(); ++i)
                if (int(i) < off || int(i) >= off + breite(d) || off < 0) {
                    ASSERT_EQ(nachher[i], vorher[i]) << "byte " << i;
                }
        }
    }
    // Known names used on kinds that do not serve them must stay silent, so no message may have
    // piled up over all rows.
    EXPECT_TRUE(meldungen.texte.isEmpty()) << meldungen.texte.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProjectFixture, AnUnknownAccessorNameIsReportedNotReadAsEmpty)
{
    auto p = neu(eProjectProject);
    p->Clear();
    // Starts true so that the failed lookup has to clear it.
    bool gefunden = true;
    EXPECT_FALSE(p->getBool(QStringLiteral("stabn5m"), &gefunden));
    EXPECT_FALSE(gefunden);
    EXPECT_FALSE(p->setInt(QStringLiteral("setGibtEsNicht"), 1));
    // A known name of another type is refused the same way.
    EXPECT_EQ(p->getInt(QStringLiteral("exportdatei"), &gefunden), 0);
    EXPECT_FALSE(gefunden);
    EXPECT_FALSE(p->setStr(QStringLiteral("setStabn2m"), QStringLiteral("x")));
    // One message per refused call so far, in call order, so index 2 belongs to the exportdatei
    // read. ASSERT guards the indexing that follows.
    ASSERT_EQ(meldungen.texte.size(), 4);
    EXPECT_TRUE(meldungen.texte[0].contains(QLatin1String("stabn5m")));
    EXPECT_TRUE(meldungen.texte[2].contains(QLatin1String("exportdatei")));
    // A read-only accessor has no setter name.
    EXPECT_FALSE(p->setStr(QStringLiteral("LogbuchProgramm"), QStringLiteral("x")));
}

// Covers the typed methods rather than the by-name calls, looking into the record where the stored
// form differs from the value passed.
TEST_F(ProjectFixture, NamedAccessorsServeTheirKinds)
{
    auto p = neu(eProjectProject);
    p->Clear();
    p->setStabn3c(true);
    EXPECT_TRUE(p->stabn3c());
    EXPECT_EQ(std::uint8_t(p->neuRecProject->stabn3c), 255);
    p->setStabnLog7(true); // read from stabLog7
    EXPECT_EQ(std::uint8_t(p->neuRecProject->stabLog7), 255);
    p->setOnlineLognurletzte(true); // stored negated
    EXPECT_EQ(p->neuRecProject->nOnlineLognurletzte, 0);
    p->setExportnach(4);
    EXPECT_EQ(p->exportnach(), 4);
    p->setDName(QStringLiteral("Diplom")); // an evaluation's field: a project ignores it
    EXPECT_TRUE(p->DName().isEmpty());

    auto e = neu(eProjectAuswertung);
    e->Clear();
    e->setDName(QStringLiteral("Diplom"));
    EXPECT_EQ(e->DName(), QStringLiteral("Diplom"));
    // The same accessor served the project above; here it must reach the field of the evaluation
    // record.
    e->setExportnach(3);
    EXPECT_EQ(e->neuRecAuswertung->exportnach, 3);

    auto l = neu(eProjectLabelVorlage);
    l->Clear();
    // 12.25 has an exact binary form, so comparing for equality is sound.
    l->setvhoehe(12.25);
    EXPECT_EQ(l->vhoehe(), 12.25);
    l->SetVersatzH(-3);
    EXPECT_EQ(l->VersatzH(), -3);
    l->setQSOAnzahl(7); // logbook values: of the label kinds only kind 3
    EXPECT_EQ(l->QSOAnzahl(), 0);
}

// A per-mode setting is spread over separate fields, one per layout mode. Each write is checked in
// its own field, and for some settings a neighbouring mode must stay zero.
TEST_F(ProjectFixture, PerModeSettingsUseTheFieldOfTheirMode)
{
    auto p = neu(eProjectProject);
    p->Clear();
    TRecProject& r = *p->neuRecProject;
    p->setSplittervh_unten(true, eLELayoutPapier);
    EXPECT_EQ(r.splittervh_untenPapier, 255);
    EXPECT_EQ(r.splittervh_untenStd, 0);
    EXPECT_TRUE(p->splittervh_unten(eLELayoutPapier));
    EXPECT_FALSE(p->splittervh_unten(eLELayoutStd));
    r.LEEingabeUntenXPress = 1; // older data
    EXPECT_TRUE(p->LEEingabeunten(eLELayoutXPress));
    p->setLEEingabeunten(false, eLELayoutXPress);
    EXPECT_EQ(r.LEEingabeUntenXPress, 0);
    p->setexternauto(7, eLELayoutStd);
    EXPECT_EQ(r.externautoStd, 7);
    // The by-name read takes the base name without a mode suffix; the mode argument picks the
    // field.
    EXPECT_EQ(p->getModeByte(QStringLiteral("externauto"), eLELayoutStd), 7);
    p->setexternclusternichtschliessen(3, eLELayoutXPress);
    EXPECT_EQ(r.externclusternichtschliessenXPress, 3);
    EXPECT_EQ(r.externclusternichtschliessenOnline, 0);
    // Another mode value reads the empty value and stores nothing.
    const enumLELayoutMode fremd = enumLELayoutMode(5);
    // r refers to the live record, so a real copy is needed for the comparison after the two
    // writes.
    const TRecProject vorher = r;
    p->setexternauto(9, fremd);
    p->setSplittervh_unten(true, fremd);
    EXPECT_EQ(std::memcmp(&vorher, &r, sizeof r), 0);
    EXPECT_EQ(p->externauto(fremd), 0);
    // An unsupported mode is ignored silently, unlike an unknown name, which is reported just
    // below.
    EXPECT_TRUE(meldungen.texte.isEmpty());
    // The lookup is case-sensitive: the capital A makes this a different name.
    EXPECT_EQ(p->getModeByte(QStringLiteral("externAuto"), eLELayoutStd), 0);
    EXPECT_EQ(meldungen.texte.size(), 1); // the misspelt name is reported

    auto e = neu(eProjectAuswertung);
    e->Clear();
    EXPECT_FALSE(e->splittervh_unten(eLELayoutPapier));
    EXPECT_EQ(e->externauto(eLELayoutStd), 0);
}

// The ten splitter arrays have near-identical names, so each getter and setter pair is tied to the
// offset of its array to reveal crossed wiring.
TEST_F(ProjectFixture, EachSplitterArrayHasItsOwnAccessors)
{
    auto p = neu(eProjectProject);
    p->Clear();
    using G = std::uint16_t (TdbProjectBase::*)(enumLEFenster, enumLELayoutMode);
    using S = void (TdbProjectBase::*)(int, enumLEFenster, enumLELayoutMode);
    struct Fall {
        G get;
        S set;
        std::size_t off;
    };
    const Fall faelle[] = {
        {&TdbProjectBase::getSplitterrechts1, &TdbProjectBase::setsplitterrechts1, offsetof(TRecProject, splitterrechts1)},
        {&TdbProjectBase::getSplitterrechts2, &TdbProjectBase::setsplitterrechts2, offsetof(TRecProject, splitterrechts2)},
        {&TdbProjectBase::getSplitterrechtsv1, &TdbProjectBase::setsplitterrechtsv1, offsetof(TRecProject, splitterrechtsv1)},
        {&TdbProjectBase::getSplitterrechtsv2, &TdbProjectBase::setsplitterrechtsv2, offsetof(TRecProject, splitterrechtsv2)},
        {&TdbProjectBase::getsplitterunten1, &TdbProjectBase::setsplitterunten1, offsetof(TRecProject, splitterunten1)},
        {&TdbProjectBase::getsplitterunten2, &TdbProjectBase::setsplitterunten2, offsetof(TRecProject, splitterunten2)},
        {&TdbProjectBase::getsplitterunten3, &TdbProjectBase::setsplitterunten3, offsetof(TRecProject, splitterunten3)},
        {&TdbProjectBase::getsplitteruntenv1, &TdbProjectBase::setsplitteruntenv1, offsetof(TRecProject, splitteruntenv1)},
        {&TdbProjectBase::getsplitteruntenv2, &TdbProjectBase::setsplitteruntenv2, offsetof(TRecProject, splitteruntenv2)},
        {&TdbProjectBase::getsplitteruntenv3, &TdbProjectBase::setsplitteruntenv3, offsetof(TRecProject, splitteruntenv3)},
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(p->neuRecProject.get());
    // Raised before use, giving 1001 to 1010. Distinct values keep a getter wired to another array
    // from passing by chance.
    int wert = 1000;
    for (const Fall& f : faelle) {
        ++wert;
        SCOPED_TRACE(wert);
        const TRecProject vorher = *p->neuRecProject;
        (p.get()->*f.set)(wert + 0x10000, efStat, eLELayoutStd); // low 16 bits; efStat has the code 2
        EXPECT_EQ((p.get()->*f.get)(efStat, eLELayoutStd), wert);
        // The efStat entry for this mode is the second 16-bit slot, low byte first: 1001 is stored
        // as 0xE9 at offset 2 and 0x03 at offset 3.
        EXPECT_EQ(bytes[f.off + 2] | bytes[f.off + 3] << 8, wert);
        // Only that entry of that array changed.
        int anders = 0;
        for (size_t i = 0; i < sizeof(TRecProject); ++i)
            anders += reinterpret_cast<const unsigned char*>(&vorher)[i] != bytes[i];
        // Both bytes of every test value are non-zero, so writing over a zero entry uses up the
        // two permitted differences and leaves none for another place.
        EXPECT_LE(anders, 2);
        // The other mode has its own slot and must not see the value.
        EXPECT_EQ((p.get()->*f.get)(efStat, eLELayoutPapier), 0);
        (p.get()->*f.set)(5, efEingabe, eLELayoutStd); // the entry window has no splitter entry
        EXPECT_EQ((p.get()->*f.get)(efEingabe, eLELayoutStd), 0);
    }
}

// Covers whole-list access and single columns. Column numbers count from 1 while the arrays count
// from 0.
TEST_F(ProjectFixture, EvaluationListsUnderTheirOwnNames)
{
    auto e = neu(eProjectAuswertung);
    e->Clear();
    TarrByteMaxDBBlock a{};
    a[0] = 4;
    a[51] = 9;
    e->setGesperrtSpaltenIndexe(a);
    EXPECT_EQ(e->neuRecAuswertung->GesperrtSpaltenIndexe[51], 9);
    TarrByteMaxDBBlock b{};
    EXPECT_TRUE(e->GesperrtSpaltenIndexe(b));
    EXPECT_EQ(b[0], 4);
    EXPECT_TRUE(e->setEingereichtSpalte(3, 77));
    // Storing the same value again returns false: the result means that something changed.
    EXPECT_FALSE(e->setEingereichtSpalte(3, 77));
    // Column 0 lies below the first valid number and is refused.
    EXPECT_FALSE(e->setVorauswahlSpalte_(0, 1));
    TarrSmallIntMaxDBBlock w{};
    EXPECT_TRUE(e->EingereichtSpalten_(w));
    // Column 3 is found at index 2.
    EXPECT_EQ(w[2], 77);
    w[0] = -5;
    e->setVorauswahlSpalten(w);
    std::int16_t v0 = 0;
    std::memcpy(&v0, &e->neuRecAuswertung->VorauswahlSpalten[0], sizeof v0);
    EXPECT_EQ(v0, -5);

    auto p = neu(eProjectProject);
    p->Clear();
    // A marker value, so that an untouched result can be told from one filled with zeros.
    b[0] = 42;
    EXPECT_FALSE(p->AuswahlSpaltenIndexe(b)); // other kinds leave the result
    EXPECT_EQ(b[0], 42);
    EXPECT_FALSE(p->setGesperrtSpalte(1, 5));
}

// First the nine remembered item indexes with their save and restore, then the static helpers for
// the group field, which work on a combo box or a string list.
TEST_F(ProjectFixture, SelectedItemIndexesAndTheGroupFieldChoice)
{
    auto p = neu(eProjectAuswertung);
    using G = std::int32_t (TdbProject::*)() const;
    using S = void (TdbProject::*)(std::int32_t);
    const std::pair<G, S> paare[] = {
        {&TdbProject::getLogitemindex, &TdbProject::setLogitemindex},
        {&TdbProject::getLog2itemindex, &TdbProject::setLog2itemindex},
        {&TdbProject::getQsoitemindex, &TdbProject::setQsoitemindex},
        {&TdbProject::getQso2itemindex, &TdbProject::setQso2itemindex},
        {&TdbProject::getLogVorauswahlitemindex, &TdbProject::setLogVorauswahlitemindex},
        {&TdbProject::getLogAuswahlitemindex, &TdbProject::setLogAuswahlitemindex},
        {&TdbProject::getLogEingereichtitemindex, &TdbProject::setLogEingereichtitemindex},
        {&TdbProject::getLogBestaetigtitemindex, &TdbProject::setLogBestaetigtitemindex},
        {&TdbProject::getLogGesperrtitemindex, &TdbProject::setLogGesperrtitemindex},
    };
    // The pairs receive 10 to 18, all different, so two accessors sharing one variable would be
    // noticed.
    int i = 10;
    for (const auto& [g, s] : paare)
        (p.get()->*s)(i++);
    p->SaveLogIndexe();
    // Overwriting after the save makes sure the later values can come only from the saved copy.
    for (const auto& [g, s] : paare)
        (p.get()->*s)(-1);
    for (const auto& [g, s] : paare)
        EXPECT_EQ((p.get()->*g)(), -1);
    p->ResetLogIndexe();
    i = 10;
    for (const auto& [g, s] : paare)
        EXPECT_EQ((p.get()->*g)(), i++);
    // Clear resets to 0, not to the -1 used above for no selection.
    p->Clear();
    for (const auto& [g, s] : paare)
        EXPECT_EQ((p.get()->*g)(), 0);

    // A Qt widget needs an existing QApplication, so this test relies on one having been created
    // before it runs.
    QComboBox box;
    box.addItems({QStringLiteral("Call"), QStringLiteral("DOK"), QStringLiteral("DXCC")});
    TdbProject::SetGruppenFeldItemIndex(&box, 1);
    EXPECT_EQ(TdbProject::GetGruppenFeldItemIndex(&box), 1);
    EXPECT_EQ(TdbProject::GetGruppenFeldCaption(&box, 2), QStringLiteral("DXCC"));
    // With three entries index 3 is the first one out of range and gives an empty caption.
    EXPECT_TRUE(TdbProject::GetGruppenFeldCaption(&box, 3).isEmpty());
    // An index beyond the entries leaves the box without a selection, which reads back as -1 and
    // not as the earlier 1.
    TdbProject::SetGruppenFeldItemIndex(&box, 7);
    EXPECT_EQ(TdbProject::GetGruppenFeldItemIndex(&box), -1);
    EXPECT_EQ(TdbProject::GetGruppenFeldItemIndex(nullptr), -1);
    EXPECT_EQ(TdbProject::GetGruppenFeldCaption(QStringList{QStringLiteral("a")}, 0), QStringLiteral("a"));
    EXPECT_TRUE(TdbProject::GetGruppenFeldCaption(QStringList{}, 0).isEmpty());
}

// The band filter changes what a project reads without touching the record: switches of an unused
// band read true whatever is stored.
TEST_F(ProjectFixture, SwitchesOfABandTheBandTableDoesNotUseReadTrue)
{
    auto p = neu(eProjectProject);
    p->Clear();
    EXPECT_FALSE(p->stabn33c()); // every band used: the stored switch
    // Removes the filter when the test scope ends, even on an early exit, because an installed
    // filter would otherwise stay active for later tests. It is declared before the installation
    // so that it covers it.
    struct Zurueck {
        ~Zurueck() { installProjectMitband(nullptr); }
    } zurueck;
    // Rejects the single code x. The checks show it governs the 33c names, including stabcln33c
    // and statalle33c, while 1p25m and 2m keep their stored false.
    installProjectMitband([](QChar code) { return code != QLatin1Char('x'); });
    EXPECT_TRUE(p->stabn33c());
    EXPECT_TRUE(p->stabcln33c());
    EXPECT_TRUE(p->getBool(QStringLiteral("statalle33c")));
    EXPECT_FALSE(p->stabn1p25m());
    EXPECT_FALSE(p->stabn2m());
    EXPECT_EQ(p->neuRecProject->stabn33c, 0); // nothing is written
    auto l = neu(eProjectLabel);
    l->Clear();
    EXPECT_FALSE(l->stabn33c()); // other kinds still read the empty value
    // Without the filter the stored false shows again, so the true was computed on reading. The
    // guard later repeats this same call.
    installProjectMitband(nullptr);
    EXPECT_FALSE(p->stabn33c());
}

} // namespace melvok::projecttest
