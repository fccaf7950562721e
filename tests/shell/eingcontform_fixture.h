#pragma once
// Fixture of the set-up window: the controller's fixture with the window
// foundation, the controls and the real window behind execute; a window
// built for one run without the modal show (for the checks), the modal
// run itself through the modal runner, scripted answers, and a fake
// results service that records jobs and drivers.

#include "eingcont_fixture.h"
#include "bilder_ordner.h"
#include "formstest.h"

#include "services/screen/screenoop.h"
#include "core/text/hpstrings.h"
#include "globals_setzen.h"
#include "shell/druckcontest.h"
#include "shell/eingcontform.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/forms_globals.h"
#include "services/services_globals.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

namespace melvok::shelltest {

// Records the jobs and the drivers in their order. The list drivers
// answer as the results service's do when they wrote their list; the done
// message goes to the message dialogs as the results service's does.
struct FakeErgebnisse : TDruckContestErgebnisse {
    QStringList protokoll;
    bool druckerOk = true;
    bool dateiOk = true;
    QString kopfName; // the header's name when the file was asked for
    QStringList captions; // the print caption the file and each driver got
    bool InitDrucker(enumDruckContest job) override
    {
        protokoll << QStringLiteral("InitDrucker %1").arg(int(job));
        return druckerOk;
    }
    bool InitDatei(enumDruckContest job, TdbContest& dbKopf, char16_t, const TContestRec& rec) override
    {
        protokoll << QStringLiteral("InitDatei %1").arg(int(job));
        captions << rec.Druckcaption.str();
        TContestKopf k{};
        dbKopf.getRecKopf(k);
        TdbContest t(eContestKopf, 0, eTreiberSQLite);
        if (t.FindeNr(k.Nummer))
            t.getRecKopf(k);
        else
            k = TContestKopf{};
        kopfName = k.Name.str();
        return dateiOk;
    }
    void setEnglisch(bool e) override { protokoll << (e ? QStringLiteral("englisch") : QStringLiteral("deutsch")); }
    void FertigMeldung() override
    {
        protokoll << QStringLiteral("Fertig");
        if (oMessages)
            oMessages->hpHinweis(QString(), QStringLiteral("Dateiausgabe:"),
                                 QStringLiteral("Datei wurde erstellt: log"), false);
    }
    void NeueSeite() override { protokoll << QStringLiteral("Seite"); }
    void Entferne_Drucker() override { protokoll << QStringLiteral("EndeDrucker"); }
    void Entferne_Datei(const TContestRec&) override { protokoll << QStringLiteral("EndeDatei"); }
    void DruckeDeckblatt(const TContestRec& rec, const TZeitraumVonBis&, TdbContest&, TdbContest&) override
    {
        protokoll << QStringLiteral("Deckblatt");
        captions << rec.Druckcaption.str();
    }
    bool DruckeQSOListe(const TContestRec& rec, const TZeitraumVonBis&, TdbContest&, char16_t, bool, bool,
                        const QStringList&, TdbContest&) override
    {
        protokoll << QStringLiteral("QSOListe");
        captions << rec.Druckcaption.str();
        return false;
    }
    bool DruckeBandListe(const TContestRec& rec, const TZeitraumVonBis&, TdbContest&, TdbContest&) override
    {
        protokoll << QStringLiteral("BandListe");
        captions << rec.Druckcaption.str();
        return false;
    }
    bool DruckeMultiListe(const TContestRec& rec, TdbContest&) override
    {
        protokoll << QStringLiteral("MultiListe");
        captions << rec.Druckcaption.str();
        return false;
    }
};

class EingContFormTest : public EingContTest {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals, installRefdataGlobals,
            installContestGlobals, installFormsGlobals, installControlsGlobals
        });
        installiereSchriftErsatz();
    }

    void SetUp() override
    {
        EingContTest::SetUp();
        oStrings->setRegistryOrdner(ordner + QStringLiteral("reg"), ordner + QStringLiteral("regm"));
        installEingContStdFenster();
        schrift(9);
        ToSetupEigDaten eig = *oSetups->getEigDaten();
        eig.Name_ = "Otto";
        eig.VStrasse = "Weg 1";
        eig.VEMail = "otto@example.org";
        eig.VLand = "Deutschland";
        oSetups->setEigDaten(eig);
    }
    void TearDown() override
    {
        form.reset();
        ctrl.reset();
        installModalRunner({});
        installDruckContestErgebnisse(nullptr);
        oStrings->setRegistryOrdner(QString(), QString());
        EingContTest::TearDown();
    }

    static void schrift(int groesse)
    {
        const_cast<ToSetupLayout*>(oSetups->getLayout())->FontSize = groesse;
    }

    // The window of one run, filled as execute fills it, not shown modally.
    TEingContestStdForm& fenster(char16_t typ, std::uint8_t wie, std::int32_t nr = 0, bool beimEnde = false)
    {
        form.reset();
        ctrl.reset();
        if (wie != 0) {
            EXPECT_TRUE(kopf->FindeNr(nr));
            if (!kopfZus->FindeNr(nr))
                kopfZus->Clear();
        }
        oContestFkt->InitContestRec(rec, *kopf, typ, wie != 0, wie);
        ctrl = std::make_unique<TEingContStdCtrl>(typ, *kopf, *kopfZus, rec);
        ctrl->wie = wie;
        ctrl->beimEnde = beimEnde;
        form = std::make_unique<TEingContestStdForm>(wie, *ctrl, beimEnde);
        ctrl->Form = form.get();
        TEingContStdCtrlRec r;
        TEingContStdCtrlZusatzRec rz;
        ctrl->InitDatenRec(r);
        form->DatenInForm(r);
        ctrl->InitDatenRecZusatz(rz);
        form->DatenInFormZusatz(rz);
        TEingContStdCtrl::GibDatenRecFrei(r);
        return *form;
    }

    // Every entry a check asks for, filled in; the DOK left as the window
    // has it unless mitDOK.
    static void vollstaendig(TEingContestStdForm& f, bool mitDOK = true)
    {
        f.eName->SetValue(QStringLiteral("Bayern-Ost"));
        f.ePLZ->SetValue(QStringLiteral("94032"));
        f.eOrt->SetValue(QStringLiteral("Passau"));
        f.ecname->SetValue(QStringLiteral("Otto"));
        f.eStrasse->SetValue(QStringLiteral("Weg 1"));
        f.eEMail->SetValue(QStringLiteral("otto@example.org"));
        f.eLoc->SetValue(QStringLiteral("JN68AB"));
        if (mitDOK)
            f.eDOK->SetValue(QStringLiteral("U12"));
        f.eCall_->SetValue(QStringLiteral("DL1ABC"));
        f.eDatumvon->SetValue(QStringLiteral("18.10.2025"));
        f.eDatumbis->SetValue(QStringLiteral("19.10.2025"));
        f.rZeitUTC->setChecked(true);
        if (f.eteilnahmeart->ItemIndex() < 0 && !f.eteilnahmeart->Items().isEmpty())
            f.eteilnahmeart->SetItemIndex(0);
    }

    // A new log stored through the window with every entry made, then those
    // eingaben makes.
    std::int32_t neuesLog(char16_t typ, const std::function<void(TEingContestStdForm&)>& eingaben = {})
    {
        SkriptAntworten antworten({}, mrYes);
        ModalTreiber treiber([&eingaben](ThpForm& tf) {
            auto& f = dynamic_cast<TEingContestStdForm&>(tf);
            vollstaendig(f);
            if (eingaben)
                eingaben(f);
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        EXPECT_FALSE(lauf(typ, 0));
        return gespeicherterKopf(-1).Nummer;
    }

    static QString bilderOrdner() { return testsupport::fensterBilderOrdner(QStringLiteral("shell")); }

    std::unique_ptr<TEingContStdCtrl> ctrl;
    std::unique_ptr<TEingContestStdForm> form;
};

} // namespace melvok::shelltest
