// The accessors of the project records: one table of the plain settings
// (name, setter name, type, width, offset per record kind) and the few
// accessors with logic of their own.

#include "core/services/files/verzeichnisse.h"
#include "core/text/hpstrings.h"
#include "settings/projectbase.h"

#include <QHash>
#include <cstring>
#include <vector>

namespace melvok {

namespace {

enum class ProjaccTyp : std::uint8_t { Bool, NegBool, Byte, Int32, Int16, UInt16, Int8, Double, Str, Char };

enum : std::uint8_t {
    kProjaccDeleg = 1,   // an evaluation answers with the current logbook project's value
    kProjaccNurArt0 = 2, // project kind 0 only (not the temporary kind 11)
    kProjaccLabel3 = 4,  // of the label kinds only kind 3
};

struct ProjaccDef {
    QString getter;
    QString setter;
    ProjaccTyp typ;
    int width;  // characters of a text field
    int offP;   // offset in a project record (kinds 0 and 11), -1 none
    int offE;   // ... in an evaluation
    int offL;   // ... in a label layout
    std::uint8_t flags;
};

QString projaccSetterName(const QString& getter)
{
    if (getter == QLatin1String("_stab1p2c"))
        return QStringLiteral("set_stab1p2c");
    if (getter == QLatin1String("_statalle1_2c"))
        return QStringLiteral("set_Statalle1_2c");
    if (getter == QLatin1String("statallebaender"))
        return QStringLiteral("setStatalleBaender");
    return QStringLiteral("set") + getter.left(1).toUpper() + getter.mid(1);
}

constexpr int kLLinP = 29;
constexpr int kLLinE = 505;
constexpr int kLLinL = 102;

struct ProjaccTabelle {
    std::vector<ProjaccDef> defs;
    QHash<QString, int> index;

    void add(const QString& g, const QString& s, ProjaccTyp t, int w, int p, int e, int l, std::uint8_t f = 0)
    {
        defs.push_back({g, s, t, w, p, e, l, f});
    }
    void addP(const QString& g, ProjaccTyp t, int off, std::uint8_t f = 0, int w = 0)
    {
        add(g, projaccSetterName(g), t, w, off, -1, -1, f);
    }
    void schalter(const QString& prefix, const QStringList& namen, int off, std::uint8_t f)
    {
        for (int i = 0; i < namen.size(); ++i)
            addP(prefix + namen[i], ProjaccTyp::Bool, off + i, f);
    }

    ProjaccTabelle()
    {
        using T = ProjaccTyp;
        const QStringList baender = {QStringLiteral("3c"), QStringLiteral("6c"), QStringLiteral("9c"),
                                     QStringLiteral("13c"), QStringLiteral("23c"), QStringLiteral("70c_"),
                                     QStringLiteral("2m"), QStringLiteral("6m"), QStringLiteral("10m"),
                                     QStringLiteral("12m"), QStringLiteral("15m"), QStringLiteral("17m"),
                                     QStringLiteral("20m"), QStringLiteral("30m"), QStringLiteral("40m"),
                                     QStringLiteral("80m"), QStringLiteral("160m"), QStringLiteral("2189m")};
        const QStringList modi = {QStringLiteral("cw"), QStringLiteral("ssb"), QStringLiteral("am"),
                                  QStringLiteral("fm"), QStringLiteral("rtty"), QStringLiteral("amtor"),
                                  QStringLiteral("pactor"), QStringLiteral("fax"), QStringLiteral("atv"),
                                  QStringLiteral("sstv"), QStringLiteral("sonstige"), QStringLiteral("psk"),
                                  QStringLiteral("packet")};
        const QStringList diplome = {QStringLiteral("dxcc"), QStringLiteral("wae"), QStringLiteral("DOK"),
                                     QStringLiteral("iota"), QStringLiteral("cq"), QStringLiteral("state"),
                                     QStringLiteral("loc")};
        // First switch set: an evaluation reads the current project's.
        const std::uint8_t D = kProjaccDeleg;
        schalter(QStringLiteral("stabn"), baender, 3115, D);
        schalter(QStringLiteral("stabn"), modi, 3133, D);
        schalter(QStringLiteral("stabn"), diplome, 4822, D);
        addP(QStringLiteral("stabnspecial"), T::Bool, 4878, D);
        addP(QStringLiteral("_stab1p2c"), T::Bool, 4879, D);
        schalter(QStringLiteral("stabn"), {QStringLiteral("LDK"), QStringLiteral("ITU"), QStringLiteral("County"),
                                           QStringLiteral("Log1"), QStringLiteral("Log2"), QStringLiteral("Log3"),
                                           QStringLiteral("Log4"), QStringLiteral("Log5"), QStringLiteral("Log6")},
                 10881, D);
        addP(QStringLiteral("stabeinzelmodizeigen"), T::Bool, 11832, D);
        addP(QStringLiteral("stab0p6c"), T::Bool, 12469, D);
        schalter(QStringLiteral("stabn"), {QStringLiteral("Log7"), QStringLiteral("Log8"), QStringLiteral("Log9"),
                                           QStringLiteral("Log10")},
                 12918, D);
        addP(QStringLiteral("stabncall"), T::Bool, 14126, D);
        addP(QStringLiteral("stabn4m"), T::Bool, 14257, D);
        addP(QStringLiteral("stabn60m"), T::Bool, 14378, D);
        addP(QStringLiteral("stabn630m"), T::Bool, 14381, D);
        addP(QStringLiteral("stabn33c"), T::Bool, 14570, D);
        addP(QStringLiteral("stabn1p25m"), T::Bool, 14571, D);
        addP(QStringLiteral("stab8m"), T::Bool, 14668, D);
        // Second switch set.
        schalter(QStringLiteral("stabcln"), baender, 4839, 0);
        schalter(QStringLiteral("stabcln"), modi, 4857, 0);
        schalter(QStringLiteral("stabcln"), diplome, 4870, 0);
        addP(QStringLiteral("stabcl1p2c"), T::Bool, 4880);
        addP(QStringLiteral("stabclncall"), T::Bool, 14127);
        addP(QStringLiteral("stabcln4m"), T::Bool, 14258);
        addP(QStringLiteral("stabcln60m"), T::Bool, 14379);
        addP(QStringLiteral("stabcln630m"), T::Bool, 14382);
        addP(QStringLiteral("stabcln33c"), T::Bool, 14568);
        addP(QStringLiteral("stabcln1p25m"), T::Bool, 14569);
        addP(QStringLiteral("stabcl8m"), T::Bool, 14669);
        // Third switch set.
        addP(QStringLiteral("_statalle1_2c"), T::Bool, 10890);
        schalter(QStringLiteral("statalle"), baender, 10891, 0);
        addP(QStringLiteral("statallebaender"), T::Bool, 10909);
        schalter(QStringLiteral("statalle"), modi, 10910, 0);
        addP(QStringLiteral("statalledxcc"), T::Bool, 10923);
        addP(QStringLiteral("statallemodi"), T::Bool, 10924);
        schalter(QStringLiteral("statalle"),
                 {QStringLiteral("DOK"), QStringLiteral("cq"), QStringLiteral("iota"), QStringLiteral("cont"),
                  QStringLiteral("LDK"), QStringLiteral("ITU"), QStringLiteral("special"), QStringLiteral("loc"),
                  QStringLiteral("wae"), QStringLiteral("state"), QStringLiteral("County"), QStringLiteral("Log1"),
                  QStringLiteral("Log2"), QStringLiteral("Log3"), QStringLiteral("Log4"), QStringLiteral("Log5"),
                  QStringLiteral("Log6")},
                 10925, 0);
        addP(QStringLiteral("statalleeinzelmodizeigen"), T::Bool, 11441);
        addP(QStringLiteral("statalle0_6c"), T::Bool, 12470);
        schalter(QStringLiteral("statalle"), {QStringLiteral("Log7"), QStringLiteral("Log8"), QStringLiteral("Log9"),
                                              QStringLiteral("Log10")},
                 12922, 0);
        addP(QStringLiteral("statalle4m"), T::Bool, 14256);
        addP(QStringLiteral("statalle60m"), T::Bool, 14380);
        addP(QStringLiteral("statalle630m"), T::Bool, 14383);
        addP(QStringLiteral("statalle33c"), T::Bool, 14572);
        addP(QStringLiteral("statalle1p25m"), T::Bool, 14573);
        addP(QStringLiteral("statalle8m"), T::Bool, 14670);

        // DXCC statistics.
        const QStringList dxcc = {QStringLiteral("Band1"), QStringLiteral("Band2"), QStringLiteral("Mode"),
                                  QStringLiteral("Dip1"), QStringLiteral("Dip2"), QStringLiteral("Sonst"),
                                  QStringLiteral("Druck")};
        for (int i = 0; i < dxcc.size(); ++i)
            addP(QStringLiteral("DXCCSetup") + dxcc[i], T::Byte, 4829 + i);
        addP(QStringLiteral("DXCCSetupQSLr"), T::Str, 12567, 0, 10);

        // Window positions and entry-screen values.
        add(QStringLiteral("Prefposx"), QStringLiteral("setPrefposx"), T::Int32, 0, 3171, -1, -1, D);
        add(QStringLiteral("PrefPosy"), QStringLiteral("setPrefPosy"), T::Int32, 0, 3175, -1, -1, D);
        addP(QStringLiteral("stabposx"), T::Int32, 3146);
        addP(QStringLiteral("stabposy"), T::Int32, 3150);
        addP(QStringLiteral("stab2posx"), T::Int32, 3154);
        addP(QStringLiteral("stab2posy"), T::Int32, 3158);
        addP(QStringLiteral("stab2page"), T::Byte, 3162);
        addP(QStringLiteral("stab3posx"), T::Int32, 3163);
        addP(QStringLiteral("stab3posy"), T::Int32, 3167);
        add(QStringLiteral("letop"), QStringLiteral("setLETop"), T::Int32, 0, 12471, -1, -1);
        add(QStringLiteral("leleft"), QStringLiteral("setLELeft"), T::Int32, 0, 12475, -1, -1);
        add(QStringLiteral("lewidth"), QStringLiteral("setLEWidth"), T::Int32, 0, 14189, -1, -1);
        addP(QStringLiteral("weitDatenleft"), T::Int32, 11433);
        addP(QStringLiteral("weitDatentop"), T::Int32, 11437);
        add(QStringLiteral("leletztelfdnr"), QStringLiteral("setleLetztelfdnr"), T::Int32, 0, 12482, -1, -1);
        addP(QStringLiteral("letzteletempremarks"), T::Str, 14292, 0, 20);
        addP(QStringLiteral("LEbtnKlein"), T::Byte, 4838);
        addP(QStringLiteral("splittervh_rechts"), T::Bool, 12837);
        addP(QStringLiteral("LEScaleFelder"), T::NegBool, 14387);
        addP(QStringLiteral("LEScaleListe"), T::NegBool, 14388);
        addP(QStringLiteral("LEScaleAndere"), T::NegBool, 14389);
        addP(QStringLiteral("LEScaleSpeichern"), T::Bool, 14390);
        addP(QStringLiteral("LEScaleIRoh"), T::Int16, 14391);
        addP(QStringLiteral("Logcheckart"), T::Byte, 4837);
        addP(QStringLiteral("abgleichnachimport"), T::Bool, 4877);
        addP(QStringLiteral("andereLogVorgabe"), T::Str, 11198, 0, 30);
        addP(QStringLiteral("statversion"), T::Str, 12694, 0, 20);
        addP(QStringLiteral("QSLLabelPapier"), T::Str, 14193, 0, 30);
        addP(QStringLiteral("QSLLabelEMail"), T::Str, 14224, 0, 30);
        add(QStringLiteral("qsllabeltypEMailPapier"), QStringLiteral("setqsllabeltypEMailPapier"), T::Bool, 0, 14255,
            -1, -1);
        addP(QStringLiteral("ExternADIFLogSperren"), T::Bool, 14409);
        add(QStringLiteral("QSOFelderFavoritenTexthint"), QStringLiteral("setQSOFelderFavoritenTexthint"), T::Bool, 0,
            3237 + 1540, -1, -1, kProjaccNurArt0);

        // Export settings: project and evaluation, each on its own record.
        auto ex = [&](const QString& g, const QString& s, T t, int w, int p, int e) { add(g, s, t, w, p, e, -1); };
        ex(QStringLiteral("Exportart"), QStringLiteral("setExportart"), T::Byte, 0, 3114, 10103);
        ex(QStringLiteral("exportnach"), QStringLiteral("setExportnach"), T::Byte, 0, 14313, 12042);
        ex(QStringLiteral("exportdatei"), QStringLiteral("setExportdatei"), T::Str, 255, 10942, 10104);
        ex(QStringLiteral("exportletztvon"), QStringLiteral("setExportletztvon"), T::Int32, 0, 12439, 10779);
        ex(QStringLiteral("exportletztbis"), QStringLiteral("setExportletztbis"), T::Int32, 0, 12443, 10783);
        ex(QStringLiteral("exportqslsr"), QStringLiteral("setExportqslsr"), T::Str, 10, 12447, 10787);
        ex(QStringLiteral("exportqslsszuY"), QStringLiteral("setExportqslsszuY"), T::Str, 10, 12458, 10798);
        ex(QStringLiteral("exportqslsszuN"), QStringLiteral("setExportqslsszuN"), T::Str, 2, 14384, 12104);
        ex(QStringLiteral("sexportqslnicht"), QStringLiteral("setSexportqslnicht"), T::Str, 4, 12561, 10814);
        ex(QStringLiteral("exportstationcallsignzusatz"), QStringLiteral("setExportStationcallsignZusatz"), T::Str, 3,
           14574, 12109);
        ex(QStringLiteral("exportqsls_std"), QStringLiteral("setExportqsls_std"), T::Bool, 0, 11432, 10360);
        ex(QStringLiteral("exportqslcomment"), QStringLiteral("setExportqslcomment"), T::Bool, 0, 12479, 10809);
        ex(QStringLiteral("exportqslcomment2"), QStringLiteral("setExportqslcomment2"), T::Bool, 0, 12480, 10810);
        ex(QStringLiteral("exportqslcomment3"), QStringLiteral("setExportqslcomment3"), T::Bool, 0, 12566, 10812);
        ex(QStringLiteral("exportqslcomment4"), QStringLiteral("setExportqslcomment4"), T::Bool, 0, 14647, 12115);
        ex(QStringLiteral("exportfskrtty"), QStringLiteral("setExportfskrtty"), T::Bool, 0, 12481, 10811);
        ex(QStringLiteral("exportendzeit"), QStringLiteral("setExportendzeit"), T::Bool, 0, 14259, 12040);
        ex(QStringLiteral("bexportqslnicht"), QStringLiteral("setBexportqslnicht"), T::Bool, 0, 14582, 12113);
        ex(QStringLiteral("exportstationcallsign"), QStringLiteral("setExportStationcallsign"), T::Bool, 0, 14393,
           12108);
        ex(QStringLiteral("exportft4varasubmode"), QStringLiteral("setExportft4varasubmode"), T::NegBool, 0, 14583,
           12114);
        ex(QStringLiteral("_exportqslnicht"), QStringLiteral("set_exportqslnicht"), T::Char, 0, 12555, 10813);
        ex(QStringLiteral("cexportnormalsent"), QStringLiteral("setcexportnormalsent"), T::Char, 0, 14263, 12041);

        // Web log services, fixed fields.
        addP(QStringLiteral("eqslnurneu"), T::Bool, 12549);
        add(QStringLiteral("opfotosnurneu"), QStringLiteral("setopfotosnurneu"), T::Bool, 0, 14578, -1, -1);
        add(QStringLiteral("qslfotosnurneu"), QStringLiteral("setqslfotosnurneu"), T::Bool, 0, 14579, -1, -1);
        addP(QStringLiteral("eqslhintergrundbilder"), T::Bool, 14345);
        addP(QStringLiteral("eqslhintergrundimport"), T::Bool, 14346);
        addP(QStringLiteral("OnlineLogbearbeiten"), T::Bool, 14187);
        addP(QStringLiteral("OnlineLognichtanzeigen"), T::Bool, 14567);
        addP(QStringLiteral("OnlineLognurletzte"), T::NegBool, 14188);
        add(QStringLiteral("lotwwebbrow"), QStringLiteral("setlotwwebbrow"), T::Bool, 0, 12661, -1, -1);
        add(QStringLiteral("lotwtqsllocation"), QStringLiteral("setlotwtqsllocation"), T::Str, 20, 12673, -1, -1);
        add(QStringLiteral("lotwtqslpw"), QStringLiteral("setlotwtqslpw"), T::Str, 14, 14531, -1, -1);
        add(QStringLiteral("eqslordner"), QStringLiteral("seteqslordner"), T::Str, 10, 12578, -1, -1, D);

        // Logbook definition values: projects, the evaluation, label kind 3.
        const std::uint8_t L3 = kProjaccLabel3;
        auto ll = [&](const QString& g, const QString& s, T t, int w, int off) {
            add(g, s, t, w, kLLinP + off, kLLinE + off, kLLinL + off, L3);
        };
        ll(QStringLiteral("LogbuchAnzahl"), QStringLiteral("setLogbuchAnzahl"), T::Int32, 0, 2129);
        ll(QStringLiteral("QSOAnzahl"), QStringLiteral("setQSOAnzahl"), T::Int32, 0, 2125);
        ll(QStringLiteral("LogbuchProgramm"), QString(), T::Str, 20, 2104);
        ll(QStringLiteral("DateiTyp"), QString(), T::Byte, 0, 1984);
        ll(QStringLiteral("ImportDatei"), QString(), T::Str, 255, 0);

        // Counters of projects and label layouts.
        add(QStringLiteral("lfdNummer"), QStringLiteral("setlfdNummer"), T::Int32, 0, 3110, -1, 3183);
        add(QStringLiteral("DSAnzahl"), QStringLiteral("setDSAnzahl"), T::Int32, 0, 3106, -1, 3179);
        add(QStringLiteral("LBlockgroesse"), QString(), T::Int32, 0, 3102, -1, 3175);

        // Label layouts.
        auto lb = [&](const QString& g, const QString& s, T t, int w, int off) { add(g, s, t, w, -1, -1, off); };
        lb(QStringLiteral("Gruppe"), QStringLiteral("setGruppe"), T::Str, 10, 8);
        lb(QStringLiteral("_Etikette"), QStringLiteral("set_Etikette"), T::Str, 30, 40);
        lb(QStringLiteral("_Karte"), QStringLiteral("set_Karte"), T::Str, 30, 71);
        lb(QStringLiteral("EMailBetreff"), QStringLiteral("setEMailBetreff"), T::Str, 30, 3245);
        lb(QStringLiteral("ausricht"), QStringLiteral("setausricht"), T::Byte, 0, 3187);
        lb(QStringLiteral("EMailTyp"), QStringLiteral("setEMailTyp"), T::Byte, 0, 3241);
        lb(QStringLiteral("EMailBildgroesse"), QStringLiteral("setEMailBildgroesse"), T::Byte, 0, 3242);
        lb(QStringLiteral("EMailBildtyp"), QStringLiteral("setEMailBildtyp"), T::Byte, 0, 3243);
        lb(QStringLiteral("EMailBildqualitaet"), QStringLiteral("setEMailBildqualitaet"), T::Byte, 0, 3244);
        lb(QStringLiteral("EMailFeld"), QStringLiteral("setEMailFeld"), T::Byte, 0, 3276);
        lb(QStringLiteral("nEMailSpeichern"), QStringLiteral("setnEMailSpeichern"), T::Byte, 0, 3277);
        lb(QStringLiteral("nEMailAbfrage"), QStringLiteral("setnEMailAbfrage"), T::Byte, 0, 3278);
        lb(QStringLiteral("nEMailDialog"), QStringLiteral("setnEMailDialog"), T::Byte, 0, 3279);
        lb(QStringLiteral("EMailspeichernkeineMail"), QStringLiteral("setEMailspeichernkeineMail"), T::Byte, 0, 3280);
        lb(QStringLiteral("EMailgroesse"), QStringLiteral("setEMailGroesse"), T::Byte, 0, 3281);
        lb(QStringLiteral("EMailOrdner"), QStringLiteral("setEMailOrdner"), T::Byte, 0, 3300);
        lb(QStringLiteral("EMailTextkopie"), QStringLiteral("setEMailTextKopie"), T::Byte, 0, 3301);
        lb(QStringLiteral("BestaetigungJeder"), QStringLiteral("setBestaetigungJeder"), T::Bool, 0, 3188);
        lb(QStringLiteral("BestaetigungErster"), QStringLiteral("setBestaetigungErster"), T::Bool, 0, 3236);
        lb(QStringLiteral("druckorient"), QStringLiteral("setdruckorient"), T::Bool, 0, 3189);
        lb(QStringLiteral("benutzerformat"), QStringLiteral("setbenutzerformat"), T::Bool, 0, 3234);
        lb(QStringLiteral("nichtanzeigen"), QStringLiteral("setnichtanzeigen"), T::Bool, 0, 3237);
        lb(QStringLiteral("einedruckdatei"), QStringLiteral("seteinedruckdatei"), T::Bool, 0, 3240);
        lb(QStringLiteral("nqy3kompatibel"), QStringLiteral("setnqy3kompatibel"), T::Bool, 0, 3235);
        lb(QStringLiteral("druckqualitaet"), QStringLiteral("setdruckqualitaet"), T::Int16, 0, 3190);
        lb(QStringLiteral("papiergroesse"), QStringLiteral("setpapiergroesse"), T::Int16, 0, 3192);
        lb(QStringLiteral("schacht"), QStringLiteral("setschacht"), T::Int16, 0, 3216);
        lb(QStringLiteral("yresolution"), QStringLiteral("setyresolution"), T::Int16, 0, 3238);
        lb(QStringLiteral("vhoehe"), QStringLiteral("setvhoehe"), T::Double, 0, 3194);
        lb(QStringLiteral("vbreite"), QStringLiteral("setvbreite"), T::Double, 0, 3202);
        lb(QStringLiteral("VersatzH"), QStringLiteral("SetVersatzH"), T::Int8, 0, 3297);
        lb(QStringLiteral("VersatzV"), QStringLiteral("SetVersatzV"), T::Int8, 0, 3298);
        add(QStringLiteral("RefNotiz"), QStringLiteral("setRefNotiz"), T::Int32, 0, -1, 220, 3210);

        // Evaluations.
        auto ev = [&](const QString& g, const QString& s, T t, int w, int off) { add(g, s, t, w, -1, off, -1); };
        ev(QStringLiteral("DName"), QStringLiteral("setDName"), T::Str, 100, 10363);
        ev(QStringLiteral("DMName"), QStringLiteral("setDMName"), T::Str, 100, 10464);
        ev(QStringLiteral("DMStrasse"), QStringLiteral("setDMStrasse"), T::Str, 100, 10565);
        ev(QStringLiteral("DMOrt"), QStringLiteral("setDMOrt"), T::Str, 100, 10666);
        ev(QStringLiteral("DLinien"), QStringLiteral("setDLinien"), T::Bool, 0, 10767);
        ev(QStringLiteral("DSchriftart"), QStringLiteral("setDSchriftart"), T::Bool, 0, 10768);
        ev(QStringLiteral("DGCR"), QStringLiteral("setDGCR"), T::Bool, 0, 10769);
        ev(QStringLiteral("DBereich"), QStringLiteral("setDBereich"), T::Byte, 0, 10770);
        ev(QStringLiteral("DBereichVon"), QStringLiteral("setDBereichVon"), T::Int32, 0, 10771);
        ev(QStringLiteral("DBereichBis"), QStringLiteral("setDBereichBis"), T::Int32, 0, 10775);
        ev(QStringLiteral("RefFilterOrig"), QStringLiteral("setRefFilterOrig"), T::Int32, 0, 210);
        ev(QStringLiteral("RefLBProject"), QStringLiteral("setRefLBProject"), T::Int32, 0, 214);
        ev(QStringLiteral("Mark"), QStringLiteral("setMark"), T::Char, 0, 218);
        ev(QStringLiteral("Kennz"), QStringLiteral("setKennz"), T::Char, 0, 219);
        ev(QStringLiteral("FilterEig"), QStringLiteral("setFilterEig"), T::Char, 0, 224);
        ev(QStringLiteral("checkQSOLE_schnell"), QStringLiteral("setcheckQSOLE_schnell"), T::Bool, 0, 10361);
        ev(QStringLiteral("checkQSOLE_voll"), QStringLiteral("setcheckQSOLE_voll"), T::Bool, 0, 12107);
        ev(QStringLiteral("Ergebnis"), QStringLiteral("setErgebnis"), T::Byte, 0, 10362);
        const QStringList listen = {QStringLiteral("Vorauswahl"), QStringLiteral("Auswahl"),
                                    QStringLiteral("Eingereicht"), QStringLiteral("Bestaetigt"),
                                    QStringLiteral("Gesperrt")};
        for (int k = 0; k < 5; ++k) {
            ev(listen[k] + QStringLiteral("Anzahl"), QStringLiteral("set") + listen[k] + QStringLiteral("Anzahl"),
               T::Int32, 0, 485 + 4 * k);
            ev(listen[k] + QStringLiteral("AktSchluessel"),
               QStringLiteral("set") + listen[k] + QStringLiteral("AktSchluessel"), T::Byte, 0, 9578 + k);
        }

        for (int i = 0; i < int(defs.size()); ++i) {
            index.insert(defs[size_t(i)].getter, i);
            if (!defs[size_t(i)].setter.isEmpty())
                index.insert(defs[size_t(i)].setter, i);
        }
    }
};

const ProjaccTabelle& projaccTabelle()
{
    static const ProjaccTabelle t;
    return t;
}

const ProjaccDef* projaccFinde(const QString& name)
{
    const ProjaccTabelle& t = projaccTabelle();
    const auto it = t.index.constFind(name);
    return it == t.index.constEnd() ? nullptr : &t.defs[size_t(*it)];
}

bool projaccIstSetter(const ProjaccDef& d, const QString& name) { return !d.setter.isEmpty() && d.setter == name; }

template <typename V>
V projaccLies(const char* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename V>
void projaccSchreib(char* p, V v)
{
    std::memcpy(p, &v, sizeof v);
}

QString projaccText(const char* p, int w)
{
    const int n = qMin(int(std::uint8_t(p[0])), w);
    return fromCp1252(p + 1, n);
}

void projaccSetzeText(char* p, int w, const QString& s)
{
    const QByteArray b = toCp1252(s).left(w);
    std::memset(p, 0, size_t(w) + 1);
    p[0] = char(b.size());
    std::memcpy(p + 1, b.constData(), size_t(b.size()));
}

} // namespace

bool TdbProjectBase::kenntAccessor(const QString& name) { return projaccFinde(name) != nullptr; }

int TdbProjectBase::kindOffset(const void* vd) const
{
    const auto& d = *static_cast<const ProjaccDef*>(vd);
    if (istProjectArt0_11(Typ)) {
        if ((d.flags & kProjaccNurArt0) && Typ != eProjectProject)
            return -1;
        return d.offP;
    }
    if (Typ == eProjectAuswertung)
        return d.offE;
    if (istLabelArt(Typ)) {
        if ((d.flags & kProjaccLabel3) && Typ != eProjectLabel)
            return -1;
        return d.offL;
    }
    return -1;
}

namespace {
template <typename R>
R projaccGet(const char* base, int off, const ProjaccDef& d);

template <>
bool projaccGet<bool>(const char* base, int off, const ProjaccDef& d)
{
    const bool b = base[off] != 0;
    return d.typ == ProjaccTyp::NegBool ? !b : b;
}
template <>
std::int32_t projaccGet<std::int32_t>(const char* base, int off, const ProjaccDef& d)
{
    const char* p = base + off;
    switch (d.typ) {
    case ProjaccTyp::Byte: return std::uint8_t(*p);
    case ProjaccTyp::Int8: return std::int8_t(*p);
    case ProjaccTyp::Int16: return projaccLies<std::int16_t>(p);
    case ProjaccTyp::UInt16: return projaccLies<std::uint16_t>(p);
    case ProjaccTyp::Int32: return projaccLies<std::int32_t>(p);
    case ProjaccTyp::Bool: return *p != 0 ? 1 : 0;
    case ProjaccTyp::NegBool: return *p == 0 ? 1 : 0;
    default: return 0;
    }
}
} // namespace

bool TdbProjectBase::getBool(const QString& name)
{
    const ProjaccDef* d = projaccFinde(name);
    if (!d || (d->typ != ProjaccTyp::Bool && d->typ != ProjaccTyp::NegBool))
        return false;
    TdbProjectBase* obj = this;
    if ((d->flags & kProjaccDeleg) && Typ == eProjectAuswertung && !projaccIstSetter(*d, name))
        obj = aktProjectFuerAuswertung();
    const int off = obj ? obj->kindOffset(d) : -1;
    return off >= 0 && projaccGet<bool>(obj->neuBytes(), off, *d);
}

void TdbProjectBase::setBool(const QString& name, bool b)
{
    const ProjaccDef* d = projaccFinde(name);
    if (!d || (d->typ != ProjaccTyp::Bool && d->typ != ProjaccTyp::NegBool))
        return;
    const int off = kindOffset(d);
    if (off < 0)
        return;
    const bool gespeichert = d->typ == ProjaccTyp::NegBool ? !b : b;
    neuBytes()[off] = gespeichert ? char(0xFF) : char(0);
}

std::int32_t TdbProjectBase::getInt(const QString& name)
{
    const ProjaccDef* d = projaccFinde(name);
    if (!d)
        return 0;
    TdbProjectBase* obj = this;
    if ((d->flags & kProjaccDeleg) && Typ == eProjectAuswertung && !projaccIstSetter(*d, name))
        obj = aktProjectFuerAuswertung();
    const int off = obj ? obj->kindOffset(d) : -1;
    return off >= 0 ? projaccGet<std::int32_t>(obj->neuBytes(), off, *d) : 0;
}

void TdbProjectBase::setInt(const QString& name, std::int32_t i)
{
    const ProjaccDef* d = projaccFinde(name);
    if (!d || d->setter.isEmpty())
        return;
    const int off = kindOffset(d);
    if (off < 0)
        return;
    char* p = neuBytes() + off;
    switch (d->typ) {
    case ProjaccTyp::Byte:
    case ProjaccTyp::Int8: *p = char(std::uint8_t(i)); break;
    case ProjaccTyp::Int16:
    case ProjaccTyp::UInt16: projaccSchreib<std::uint16_t>(p, std::uint16_t(i)); break;
    case ProjaccTyp::Int32: projaccSchreib<std::int32_t>(p, i); break;
    default: break;
    }
}

double TdbProjectBase::getDouble(const QString& name)
{
    const ProjaccDef* d = projaccFinde(name);
    const int off = d && d->typ == ProjaccTyp::Double ? kindOffset(d) : -1;
    return off >= 0 ? projaccLies<double>(neuBytes() + off) : 0.0;
}

void TdbProjectBase::setDouble(const QString& name, double v)
{
    const ProjaccDef* d = projaccFinde(name);
    const int off = d && d->typ == ProjaccTyp::Double ? kindOffset(d) : -1;
    if (off >= 0)
        projaccSchreib<double>(neuBytes() + off, v);
}

QString TdbProjectBase::getStr(const QString& name)
{
    const ProjaccDef* d = projaccFinde(name);
    if (!d || d->typ != ProjaccTyp::Str)
        return QString();
    TdbProjectBase* obj = this;
    if ((d->flags & kProjaccDeleg) && Typ == eProjectAuswertung && !projaccIstSetter(*d, name))
        obj = aktProjectFuerAuswertung();
    const int off = obj ? obj->kindOffset(d) : -1;
    return off >= 0 ? projaccText(obj->neuBytes() + off, d->width) : QString();
}

void TdbProjectBase::setStr(const QString& name, const QString& s)
{
    const ProjaccDef* d = projaccFinde(name);
    if (!d || d->typ != ProjaccTyp::Str || d->setter.isEmpty())
        return;
    const int off = kindOffset(d);
    if (off >= 0)
        projaccSetzeText(neuBytes() + off, d->width, s);
}

QChar TdbProjectBase::getChar(const QString& name)
{
    const ProjaccDef* d = projaccFinde(name);
    const int off = d && d->typ == ProjaccTyp::Char ? kindOffset(d) : -1;
    return off >= 0 ? oStrings->hpAnsichar2Char(neuBytes()[off]) : QChar(0);
}

void TdbProjectBase::setChar(const QString& name, QChar c)
{
    const ProjaccDef* d = projaccFinde(name);
    const int off = d && d->typ == ProjaccTyp::Char ? kindOffset(d) : -1;
    if (off >= 0)
        neuBytes()[off] = oStrings->Char2hpAnsichar(c);
}

// --- Accessors with logic of their own -------------------------------------

void TdbProjectBase::setLBlockgroesse(std::int32_t i)
{
    // A length outside the block would size a later write past the record.
    if (neuRecProject && i >= 0 && i <= kProjectBlock)
        neuRecProject->LBlockGroesse = i;
    else if (neuRecLabel && i >= 0 && i <= kLabelBlock)
        neuRecLabel->LBlockGroesse = i;
}

std::int16_t TdbProjectBase::LEScaleI()
{
    if (!istProjectArt0_11(Typ))
        return 0;
    const std::int16_t v = std::int16_t(getInt(QStringLiteral("LEScaleIRoh")));
    return v == 0 ? 100 : v;
}

void TdbProjectBase::setLEScaleI(std::int16_t i) { setInt(QStringLiteral("setLEScaleIRoh"), i); }

QString TdbProjectBase::SNotiz() const
{
    if (!neuRecNotiz)
        return QString();
    // A stored length beyond the block reads no further than the block.
    const int n = qBound(0, int(neuRecNotiz->Laenge), kNotizBlock);
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s.append(oStrings->hpAnsichar2Char(neuRecNotiz->LBB[i]));
    return s;
}

void TdbProjectBase::setSNotiz(const QString& s)
{
    if (!neuRecNotiz)
        return;
    const int n = int(qMin<qsizetype>(s.size(), kNotizBlock));
    for (int i = 0; i < n; ++i)
        neuRecNotiz->LBB[i] = oStrings->Char2hpAnsichar(s[i]);
    neuRecNotiz->Laenge = n;
}

std::uint8_t TdbProjectBase::LEFenster2byte(enumLEFenster e)
{
    switch (e) {
    case efLog: return 1;
    case efStat: return 2;
    case efCluster: return 3;
    case efKarte: return 4;
    case efSat: return 5;
    case efNone: return 6;
    case efRunde: return 7;
    case efWeitere: return 8;
    case efQuickCheck: return 9;
    case efSchnelleingabe: return 10;
    case efWebBrowserHaupt1: return 11;
    case efWebBrowserHaupt2: return 13;
    case efEingabe: return 0;
    }
    return 6;
}

enumLEFenster TdbProjectBase::Byte2LEFenster(std::uint8_t b)
{
    static const enumLEFenster t[14] = {efNone, efLog, efStat, efCluster, efKarte, efSat, efNone,
                                        efRunde, efWeitere, efQuickCheck, efSchnelleingabe, efWebBrowserHaupt1,
                                        efNone, efWebBrowserHaupt2};
    return b < 14 ? t[b] : efNone;
}

namespace {
// Offset of a per-mode byte: Std, then the Papier and XPress bytes of the
// group whose Online byte is at gruppe (Papier = gruppe + 1).
int projaccModeOffset(int std, int online, enumLELayoutMode m)
{
    switch (m) {
    case eLELayoutStd: return std;
    case eLELayoutPapier: return online + 1;
    case eLELayoutXPress: return online + 2;
    }
    return -1;
}
} // namespace

enumLELayoutMode TdbProjectBase::aktlbmode()
{
    if (!istProjectArt0_11(Typ))
        return eLELayoutStd;
    const std::uint8_t b = std::uint8_t(neuBytes()[14291]);
    return b == 2 ? eLELayoutPapier : (b == 3 ? eLELayoutXPress : eLELayoutStd);
}

void TdbProjectBase::setaktlbmode(enumLELayoutMode e)
{
    if (istProjectArt0_11(Typ))
        neuBytes()[14291] = char(e == eLELayoutPapier ? 2 : (e == eLELayoutXPress ? 3 : 0));
}

enumLEFenster TdbProjectBase::LEAnzeige(int bereich, enumLELayoutMode lbmode)
{
    static const int std_[5] = {4836, 12236, 12715, 12237, 12716};
    if (!istProjectArt0_11(Typ) || bereich < 0 || bereich > 4)
        return efNone;
    const int off = projaccModeOffset(std_[bereich], 14267 + 3 * bereich, lbmode);
    return off < 0 ? efNone : Byte2LEFenster(std::uint8_t(neuBytes()[off]));
}

void TdbProjectBase::setLEAnzeige(int bereich, enumLEFenster fenster, enumLELayoutMode lbmode)
{
    static const int std_[5] = {4836, 12236, 12715, 12237, 12716};
    if (!istProjectArt0_11(Typ) || bereich < 0 || bereich > 4)
        return;
    const int off = projaccModeOffset(std_[bereich], 14267 + 3 * bereich, lbmode);
    if (off >= 0)
        neuBytes()[off] = char(LEFenster2byte(fenster));
}

bool TdbProjectBase::LEFenstereng(enumLELayoutMode lbmode)
{
    if (!istProjectArt0_11(Typ) || lbmode > eLELayoutXPress)
        return true;
    return neuBytes()[14629 + int(lbmode)] == 0;
}

void TdbProjectBase::setLEFenstereng(bool b, enumLELayoutMode lbmode)
{
    if (istProjectArt0_11(Typ) && lbmode <= eLELayoutXPress)
        neuBytes()[14629 + int(lbmode)] = b ? char(0) : char(0xFF);
}

namespace {
int projaccModeFeld(const QString& name, enumLELayoutMode m)
{
    if (name == QLatin1String("splittervh_unten"))
        return projaccModeOffset(12438, 14282, m);
    if (name == QLatin1String("LEEingabeunten"))
        return projaccModeOffset(14262, 14285, m);
    if (name == QLatin1String("externauto"))
        return projaccModeOffset(14128, 14264, m);
    if (name == QLatin1String("externclusternichtschliessen"))
        return projaccModeOffset(14260, 14288, m);
    return -1;
}

int projaccSplitterFeld(const QString& feld)
{
    static const QHash<QString, int> t = {
        {QStringLiteral("splitterrechts1"), 12238}, {QStringLiteral("splitterunten1"), 12278},
        {QStringLiteral("splitterunten2"), 12318},  {QStringLiteral("splitteruntenv1"), 12358},
        {QStringLiteral("splitteruntenv2"), 12398}, {QStringLiteral("splitterrechts2"), 12717},
        {QStringLiteral("splitterunten3"), 12757},  {QStringLiteral("splitteruntenv3"), 12797},
        {QStringLiteral("splitterrechtsv1"), 12838}, {QStringLiteral("splitterrechtsv2"), 12878}};
    return t.value(feld, -1);
}
} // namespace

std::uint8_t TdbProjectBase::getModeByte(const QString& name, enumLELayoutMode lbmode)
{
    const int off = istProjectArt0_11(Typ) ? projaccModeFeld(name, lbmode) : -1;
    return off < 0 ? 0 : std::uint8_t(neuBytes()[off]);
}

void TdbProjectBase::setModeByte(const QString& name, std::uint8_t b, enumLELayoutMode lbmode)
{
    const int off = istProjectArt0_11(Typ) ? projaccModeFeld(name, lbmode) : -1;
    if (off >= 0)
        neuBytes()[off] = char(b);
}

std::uint16_t TdbProjectBase::getSplitter(const QString& feld, enumLEFenster fenster, enumLELayoutMode lbmode)
{
    const int base = projaccSplitterFeld(feld);
    const int code = LEFenster2byte(fenster);
    if (!istProjectArt0_11(Typ) || base < 0 || lbmode != eLELayoutStd || code < 1 || code > 20)
        return 0;
    return projaccLies<std::uint16_t>(neuBytes() + base + 2 * (code - 1));
}

void TdbProjectBase::setSplitter(const QString& feld, int wert, enumLEFenster fenster, enumLELayoutMode lbmode)
{
    const int base = projaccSplitterFeld(feld);
    const int code = LEFenster2byte(fenster);
    if (!istProjectArt0_11(Typ) || base < 0 || lbmode != eLELayoutStd || code < 1 || code > 20)
        return;
    projaccSchreib<std::uint16_t>(neuBytes() + base + 2 * (code - 1), std::uint16_t(wert));
}

std::uint16_t TdbProjectBase::getsplitterobenunten_(enumLELayoutMode lbmode)
{
    // Read only under the newer window look, which is off.
    (void)lbmode;
    return 0;
}

void TdbProjectBase::setsplitterobenunten_(int wert, enumLELayoutMode lbmode)
{
    if (istProjectArt0_11(Typ) && lbmode == eLELayoutStd)
        projaccSchreib<std::uint16_t>(neuBytes() + 14580, std::uint16_t(wert));
}

QString TdbProjectBase::getStabEinzelModi(int index)
{
    if (Typ == eProjectAuswertung) {
        TdbProjectBase* p = aktProjectFuerAuswertung();
        return p ? p->getStabEinzelModi(index) : QString();
    }
    if (!istProjectArt0_11(Typ) || index < 1 || index > 30)
        return QString();
    return projaccText(neuBytes() + 11833 + 13 * (index - 1), 12);
}

void TdbProjectBase::setStabEinzelModi(int index, const QString& s)
{
    if (istProjectArt0_11(Typ) && index >= 1 && index <= 30)
        projaccSetzeText(neuBytes() + 11833 + 13 * (index - 1), 12, s);
}

QString TdbProjectBase::getStatalleEinzelModi(int index)
{
    if (!istProjectArt0_11(Typ) || index < 1 || index > 30)
        return QString();
    return projaccText(neuBytes() + 11442 + 13 * (index - 1), 12);
}

void TdbProjectBase::setStatalleEinzelModi(int index, const QString& s)
{
    if (istProjectArt0_11(Typ) && index >= 1 && index <= 30)
        projaccSetzeText(neuBytes() + 11442 + 13 * (index - 1), 12, s);
}

QString TdbProjectBase::exportnachadresse()
{
    if (istProjectArt0_11(Typ))
        return projaccText(neuBytes() + 14314, 30) + projaccText(neuBytes() + 14347, 30);
    if (Typ == eProjectAuswertung)
        return projaccText(neuBytes() + 12043, 60);
    return QString();
}

void TdbProjectBase::setExportnachAdresse(const QString& s)
{
    if (istProjectArt0_11(Typ)) {
        projaccSetzeText(neuBytes() + 14314, 30, s.left(30));
        projaccSetzeText(neuBytes() + 14347, 30, s.mid(30, 30));
    } else if (Typ == eProjectAuswertung) {
        projaccSetzeText(neuBytes() + 12043, 60, s);
    }
}

QString TdbProjectBase::drucker()
{
    if (!istLabelArt(Typ))
        return QString();
    return projaccText(neuBytes() + 3218, 15) + projaccText(neuBytes() + 3282, 14);
}

void TdbProjectBase::setdrucker(const QString& s)
{
    if (!istLabelArt(Typ))
        return;
    projaccSetzeText(neuBytes() + 3218, 15, s.left(15));
    projaccSetzeText(neuBytes() + 3282, 14, s.mid(15, 14));
}

QString TdbProjectBase::ExternADIFStationCall(std::uint8_t Nr)
{
    if (!istProjectArt0_11(Typ))
        return QString();
    static const int off[3] = {14394, 14584, 14599};
    QString r;
    if (Nr >= 1 && Nr <= 3) {
        r = projaccText(neuBytes() + off[Nr - 1], 14);
    } else if (Nr >= 4 && Nr <= 6 && oVerzeichnisse) {
        const QString key = QStringLiteral("EXASC") + QString::number(Nr) + QString::number(autore());
        oVerzeichnisse->FindePrim(key, QString(), r);
    }
    if (r.isEmpty())
        r = projaccText(neuBytes() + off[0], 14);
    return r;
}

void TdbProjectBase::setExternADIFStationCall(std::uint8_t Nr, const QString& s)
{
    static const int off[3] = {14394, 14584, 14599};
    if (istProjectArt0_11(Typ) && Nr >= 1 && Nr <= 3)
        projaccSetzeText(neuBytes() + off[Nr - 1], 14, s);
}

namespace {
// Services 3..7 (ClubLog, QRZ, DCL, 4, 5): entry k = e - 3, or -1.
int projaccWebK(enumExternWebdb e) { return (e >= eExternWebDBClubLog && e <= eExternWebDB5) ? int(e) - 3 : -1; }

struct ProjaccWebText {
    int off;
    int width;
};

// Text fields of the first three services, -1 where a service has none.
ProjaccWebText projaccWebText(const QString& art, enumExternWebdb e)
{
    struct Zeile {
        const char* art;
        ProjaccWebText t[3];
    };
    static const Zeile z[] = {
        {"call", {{12528, 20}, {12631, 20}, {14129, 14}}},
        {"passwort", {{12507, 20}, {12610, 20}, {14144, 11}}},
        {"spezial", {{12486, 20}, {12589, 20}, {14156, 20}}},
        {"qsosince", {{-1, 0}, {12662, 10}, {-1, 0}}},
        {"nicht", {{12556, 4}, {12656, 4}, {14182, 4}}},
    };
    if (e > eExternWebDBOnlineLog)
        return {-1, 0};
    for (const auto& zeile : z)
        if (art == QLatin1String(zeile.art))
            return zeile.t[e];
    return {-1, 0};
}

// Byte of a service in webdbexportProgrammende (and the group of three in ...Wann).
int projaccWebByte(enumExternWebdb e)
{
    switch (e) {
    case eExternWebDBEQSL: return 5;
    case eExternWebDBLotW: return 6;
    case eExternWebDBOnlineLog: return 7;
    case eExternWebDBBildertausch: return 8;
    default: return projaccWebK(e);
    }
}
} // namespace

QString TdbProjectBase::webdbcall(enumExternWebdb e)
{
    if (!istProjectArt0_11(Typ))
        return QString();
    const int k = projaccWebK(e);
    if (k >= 0)
        return projaccText(neuBytes() + 14410 + 9 * k, 8) + projaccText(neuBytes() + 14614 + 3 * k, 2)
               + projaccText(neuBytes() + 14632 + 3 * k, 2);
    const ProjaccWebText t = projaccWebText(QStringLiteral("call"), e);
    return t.off < 0 ? QString() : projaccText(neuBytes() + t.off, t.width);
}

void TdbProjectBase::setwebdbcall(enumExternWebdb e, const QString& s)
{
    if (!istProjectArt0_11(Typ))
        return;
    const int k = projaccWebK(e);
    if (k >= 0) {
        projaccSetzeText(neuBytes() + 14410 + 9 * k, 8, s.left(8));
        projaccSetzeText(neuBytes() + 14614 + 3 * k, 2, s.mid(8, 2));
        projaccSetzeText(neuBytes() + 14632 + 3 * k, 2, s.mid(10, 2));
        return;
    }
    const ProjaccWebText t = projaccWebText(QStringLiteral("call"), e);
    if (t.off >= 0)
        projaccSetzeText(neuBytes() + t.off, t.width, s);
}

#define PROJACC_WEBTEXT(GET, SET, ART)                                                                                \
    QString TdbProjectBase::GET(enumExternWebdb e)                                                                    \
    {                                                                                                                 \
        const ProjaccWebText t = projaccWebText(QStringLiteral(ART), e);                                              \
        return (!istProjectArt0_11(Typ) || t.off < 0) ? QString() : projaccText(neuBytes() + t.off, t.width);        \
    }                                                                                                                 \
    void TdbProjectBase::SET(enumExternWebdb e, const QString& s)                                                     \
    {                                                                                                                 \
        const ProjaccWebText t = projaccWebText(QStringLiteral(ART), e);                                              \
        if (istProjectArt0_11(Typ) && t.off >= 0)                                                                     \
            projaccSetzeText(neuBytes() + t.off, t.width, s);                                                         \
    }

PROJACC_WEBTEXT(webdbpasswort, setwebdbpasswort, "passwort")
PROJACC_WEBTEXT(webdbspezial, setwebdbspezial, "spezial")
PROJACC_WEBTEXT(webdbqsosince, setwebdbqsosince, "qsosince")
#undef PROJACC_WEBTEXT

std::int32_t TdbProjectBase::webdbletztdatum(enumExternWebdb e)
{
    static const int off[3] = {12550, 12652, 14178};
    if (!istProjectArt0_11(Typ))
        return 0;
    const int k = projaccWebK(e);
    if (k >= 0)
        return projaccLies<std::int32_t>(neuBytes() + 14470 + 4 * k);
    return e <= eExternWebDBOnlineLog ? projaccLies<std::int32_t>(neuBytes() + off[e]) : 0;
}

void TdbProjectBase::setwebdbletztdatum(enumExternWebdb e, std::int32_t i)
{
    static const int off[3] = {12550, 12652, 14178};
    if (!istProjectArt0_11(Typ))
        return;
    const int k = projaccWebK(e);
    if (k >= 0)
        projaccSchreib<std::int32_t>(neuBytes() + 14470 + 4 * k, i);
    else if (e <= eExternWebDBOnlineLog)
        projaccSchreib<std::int32_t>(neuBytes() + off[e], i);
}

QString TdbProjectBase::webdbexportnicht_(enumExternWebdb e)
{
    if (Typ == eProjectAuswertung) {
        if (e == eExternWebDBEQSL)
            return projaccText(neuBytes() + 10827, 4);
        if (e == eExternWebDBLotW)
            return projaccText(neuBytes() + 10832, 4);
        return QString();
    }
    if (!istProjectArt0_11(Typ))
        return QString();
    const int k = projaccWebK(e);
    if (k >= 0)
        return oStrings->char2str(neuBytes()[14465 + k]) + projaccText(neuBytes() + 14648 + 4 * k, 3);
    const ProjaccWebText t = projaccWebText(QStringLiteral("nicht"), e);
    return t.off < 0 ? QString() : projaccText(neuBytes() + t.off, t.width);
}

void TdbProjectBase::setwebdbexportnicht_(enumExternWebdb e, const QString& s)
{
    if (Typ == eProjectAuswertung) {
        if (e == eExternWebDBEQSL)
            projaccSetzeText(neuBytes() + 10827, 4, s);
        else if (e == eExternWebDBLotW)
            projaccSetzeText(neuBytes() + 10832, 4, s);
        return;
    }
    if (!istProjectArt0_11(Typ))
        return;
    const int k = projaccWebK(e);
    if (k >= 0) {
        neuBytes()[14465 + k] = s.isEmpty() ? char(0) : oStrings->Char2hpAnsichar(s[0]);
        projaccSetzeText(neuBytes() + 14648 + 4 * k, 3, s.mid(1, 3));
        return;
    }
    const ProjaccWebText t = projaccWebText(QStringLiteral("nicht"), e);
    if (t.off >= 0)
        projaccSetzeText(neuBytes() + t.off, t.width, s);
}

namespace {
int projaccSentOffset(int typ, enumExternWebdb e)
{
    if (typ == eProjectAuswertung)
        return e <= eExternWebDBOnlineLog ? 12037 + int(e) : -1;
    if (!istProjectArt0_11(typ))
        return -1;
    if (e <= eExternWebDBOnlineLog)
        return 14696 + int(e);
    const int k = projaccWebK(e);
    return k >= 0 ? 14455 + k : -1;
}

int projaccAutoOffset(enumExternWebdb e)
{
    static const int off[3] = {14261, 14500, 14177};
    if (e <= eExternWebDBOnlineLog)
        return off[e];
    const int k = projaccWebK(e);
    return k >= 0 ? 14460 + k : -1;
}
} // namespace

QChar TdbProjectBase::webdbexportsent(enumExternWebdb e)
{
    const int off = projaccSentOffset(Typ, e);
    return off < 0 ? QChar(0) : oStrings->hpAnsichar2Char(neuBytes()[off]);
}

void TdbProjectBase::setwebdbexportsent(enumExternWebdb e, QChar c)
{
    const int off = projaccSentOffset(Typ, e);
    if (off >= 0)
        neuBytes()[off] = oStrings->Char2hpAnsichar(c);
}

enumWebdbauto TdbProjectBase::webdbauto(enumExternWebdb e)
{
    const int off = istProjectArt0_11(Typ) ? projaccAutoOffset(e) : -1;
    if (off < 0)
        return eWebdbAutoNicht;
    switch (std::uint8_t(neuBytes()[off])) {
    case 1:
    case 255: return eWebdbAutoEingabeImport;
    case 2: return eWebdbAutoEingabe;
    case 3: return eWebdbAutoImport;
    default: return eWebdbAutoNicht;
    }
}

void TdbProjectBase::setwebdbauto(enumExternWebdb e, enumWebdbauto a)
{
    const int off = istProjectArt0_11(Typ) ? projaccAutoOffset(e) : -1;
    if (off < 0)
        return;
    static const char code[4] = {0, 2, 3, 1};
    neuBytes()[off] = code[a];
}

bool TdbProjectBase::webdbprogrammende(enumExternWebdb e, int wo)
{
    const int b = projaccWebByte(e);
    if (!istProjectArt0_11(Typ) || b < 0 || wo < 1 || wo > 3)
        return false;
    const std::uint8_t v = std::uint8_t(neuBytes()[14490 + b]);
    return v <= 7 && (v >> (wo - 1)) & 1u;
}

void TdbProjectBase::setwebdbProgrammende(enumExternWebdb e, int wo, bool b)
{
    const int i = projaccWebByte(e);
    if (!istProjectArt0_11(Typ) || i < 0 || wo < 1 || wo > 3)
        return;
    const bool jetzt = webdbprogrammende(e, wo);
    char& v = neuBytes()[14490 + i];
    const int bit = 1 << (wo - 1);
    if (b && !jetzt)
        v = char(std::uint8_t(v) + bit);
    else if (!b && jetzt)
        v = char(std::uint8_t(v) - bit);
}

std::uint8_t TdbProjectBase::webdbprogrammendeWann(enumExternWebdb e, int wo)
{
    const int i = projaccWebByte(e);
    if (!istProjectArt0_11(Typ) || i < 0 || wo < 1 || wo > 3)
        return 0;
    return std::uint8_t(neuBytes()[14501 + 3 * i + wo - 1]);
}

void TdbProjectBase::setwebdbProgrammendeWann(enumExternWebdb e, int wo, int b)
{
    const int i = projaccWebByte(e);
    if (istProjectArt0_11(Typ) && i >= 0 && wo >= 1 && wo <= 3)
        neuBytes()[14501 + 3 * i + wo - 1] = char(std::uint8_t(b < 0 ? 0 : b));
}

bool TdbProjectBase::getSpaltenIndexe(int liste, TarrByteMaxDBBlock& a)
{
    if (Typ != eProjectAuswertung || liste < 0 || liste > 4)
        return false;
    std::memcpy(a, neuBytes() + 225 + 52 * liste, 52);
    return true;
}

void TdbProjectBase::setSpaltenIndexe(int liste, const TarrByteMaxDBBlock& a)
{
    if (Typ == eProjectAuswertung && liste >= 0 && liste <= 4)
        std::memcpy(neuBytes() + 225 + 52 * liste, a, 52);
}

bool TdbProjectBase::getSpalten(int liste, TarrSmallIntMaxDBBlock& a)
{
    if (Typ != eProjectAuswertung || liste < 0 || liste > 4)
        return false;
    std::memcpy(a, neuBytes() + 9583 + 104 * liste, 104);
    return true;
}

void TdbProjectBase::setSpalten(int liste, const TarrSmallIntMaxDBBlock& a)
{
    if (Typ == eProjectAuswertung && liste >= 0 && liste <= 4)
        std::memcpy(neuBytes() + 9583 + 104 * liste, a, 104);
}

bool TdbProjectBase::setSpalte(int liste, int index, std::int16_t wert)
{
    if (Typ != eProjectAuswertung || liste < 0 || liste > 4 || index < 1 || index > 52)
        return false;
    char* p = neuBytes() + 9583 + 104 * liste + 2 * (index - 1);
    if (projaccLies<std::int16_t>(p) == wert)
        return false;
    projaccSchreib<std::int16_t>(p, wert);
    return true;
}

bool TdbProjectBase::QSOFelderFavoriten(TarrByteMaxDBBlock& a)
{
    if (Typ != eProjectProject)
        return false;
    std::memcpy(a, neuRecProject->LogVorgabe.qsofelderfavoriten, 52);
    return true;
}

void TdbProjectBase::setQSOFelderFavoriten(const TarrByteMaxDBBlock& a)
{
    if (Typ == eProjectProject)
        std::memcpy(neuRecProject->LogVorgabe.qsofelderfavoriten, a, 52);
}

bool TdbProjectBase::getLBB(char* block)
{
    if (!neuRecLabel || !block)
        return false;
    std::memcpy(block, neuRecLabel->LBB, kLabelBlock);
    return true;
}

void TdbProjectBase::setLBB(const char* block)
{
    if (neuRecLabel && block)
        std::memcpy(neuRecLabel->LBB, block, kLabelBlock);
}

void TdbProjectBase::clearLBB()
{
    if (neuRecLabel)
        std::memset(neuRecLabel->LBB, 0, kLabelBlock);
}

} // namespace melvok
