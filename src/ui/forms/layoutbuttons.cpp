// ToLayoutBasis: the button pictures by kind and the restyling of the
// buttons of a container.
#include "ui/forms/layoutbasis.h"

#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"

#include <QWidget>

namespace melvok {

namespace {

ThpBitBtnKind wirksameKind(const IhpBitBtn& t) { return t.hpKindXv5() == bkCustom ? t.hpKind() : t.hpKindXv5(); }

// The picture the store holds under name, given to the button as its normal
// picture; a name the store lacks leaves the button unchanged.
void gibBild(IhpBitBtn* t, const QString& name)
{
    TFormBildressourcen* store = TBildressourcenFkt::Allg();
    if (!t || !store)
        return;
    const QPixmap bild = store->Bild(name);
    if (!bild.isNull())
        t->SetImageNormal(bild);
}

} // namespace

void ToLayoutBasis::AnpassungEinButtonXv5(IhpBitBtn* t, bool blau, ThpForm* hpForm)
{
    // hpForm serves the newer look only; blau the contrast schemes only.
    (void)hpForm;
    if (!t)
        return;
    const ThpBitBtnKind kind = wirksameKind(*t);
    if (!TBildressourcenFkt::Allg())
        return;
    const TBitBtnKindBild* zeile = BitBtnKindZeile(kind);
    if (!zeile)
        return;
    // bkHome and bkGHome keep the close pictures of their rows: the home
    // pictures and the caption "&Startseite" belong to the newer layout,
    // which is never on. bkLupe with hpVirtSchrift would take the newer
    // look's path, which is off as well: it keeps its row.
    const QString normal = QString::fromLatin1(zeile->bild);
    const bool kontrast = Farbschema() == eFarbschemaKontrastXV5 || Farbschema() == eFarbschemaKontrastXV7;
    if (!kontrast)
        gibBild(t, normal);
    else // the grey twin, or the blue one when asked for
        gibBild(t, normal + (blau ? QLatin1Char('b') : QLatin1Char('g')));
}

void ToLayoutBasis::AnpassungButtonsXv5(QWidget* f, ThpForm* ff)
{
    if (!f)
        return;
    auto* form = qobject_cast<ThpForm*>(f);
    std::vector<QWidget*> liste;
    if (form) {
        for (const auto& c : form->components())
            if (c)
                liste.push_back(c.data());
    } else {
        for (QObject* o : f->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
                liste.push_back(w);
    }
    for (QWidget* w : liste) {
        if (auto* b = dynamic_cast<IhpBitBtn*>(w))
            AnpassungEinButtonXv5(b, false, ff);
        if (auto* h = dynamic_cast<IhpHole*>(w))
            AnpassungEinButtonXv5(h->btn(), false, ff);
        if (auto* d = dynamic_cast<IhpDatum*>(w))
            AnpassungEinButtonXv5(d->btn_(), false, ff);
        if (auto* e = dynamic_cast<IhpEdit*>(w)) {
            AnpassungEinButtonXv5(e->btndoc(), false, ff);
            if (IhpBitBtn* run = e->btnexecute()) {
                if (form && run->hpKindXv5() == bkKUebernahme)
                    AnpassungEinButtonXv5(run, false, ff);
                else
                    gibBild(run, e->btndoc() ? QStringLiteral("imgbtndoc14") : QStringLiteral("imgbtninternet14"));
            }
            AnpassungEinButtonXv5(e->btnauswahlbox(), false, ff);
        }
        // Menu pictures come from the themed path only (never here).
    }
}

void ToLayoutBasis::changebtn(ThpForm* f, QWidget* tp, int imageheight, bool mitmuster, int fontsize)
{
    // imageheight serves the image-collection path, which this program
    // lacks; f scales its spacing there.
    (void)imageheight;
    if (!tp)
        return;
    std::vector<QWidget*> kinder;
    for (QObject* o : tp->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            kinder.push_back(w);
    for (QWidget* w : kinder) {
        if (auto* b = dynamic_cast<IhpBitBtn*>(w)) {
            if (mitmuster)
                b->Setzeigehauptuntergrund_startseiten(eButtonUntergrund_AllePSeitenhell);
            if (fontsize > 0)
                setzeSchriftGroesse(w, fontsize);
            bool mitBezug = false;
            TColor bezug = 0;
            if (dynamic_cast<TPanel*>(tp) || dynamic_cast<IFarbPanel*>(tp)) {
                bezug = farbe(tp);
                mitBezug = true;
            }
            if (mitmuster) {
                const TColor hg = oSetups ? oSetups->HintergrundColor_gc(false) : 0;
                bezug = oGrafik ? oGrafik->GetColorProzent_gc(hg, 30) : ToGrafik().GetColorProzent_gc(hg, 30);
                mitBezug = true;
            }
            if (mitBezug)
                setzeSchriftfarbe(w, oGrafik ? oGrafik->GetColorSchwarzWeiss_gc(bezug, 0)
                                             : ToGrafik().GetColorSchwarzWeiss_gc(bezug, 0));
            // The image-name variants by text colour need the program's
            // right-hand image collection, which this program does not have.
        }
        changebtn(f, w, imageheight, mitmuster, fontsize);
    }
}

QString ToLayoutBasis::CheckImagenameRechts(const TBildListe* imagecollectionrechts, TBildListe* images,
                                            bool imagesVirtuell, const QString& name)
{
    if (!imagecollectionrechts)
        return {};
    const int strich = name.indexOf(QLatin1Char('\\'));
    const QString hinten = strich >= 0 ? name.mid(strich + 1) : QString();
    const bool inSammlung = imagecollectionrechts->IndexOf(name) >= 0;
    const bool hintenInSammlung = strich >= 0 && imagecollectionrechts->IndexOf(hinten) >= 0;
    if (!inSammlung && !hintenInSammlung)
        return {};
    if (!images)
        return {};
    if (!imagesVirtuell || images->IndexOf(name) >= 0)
        return name;
    if (strich >= 0 && images->IndexOf(hinten) >= 0)
        return hinten;
    // The virtual list takes the picture by the name the collection knows.
    const QString quelle = inSammlung ? name : hinten;
    images->Add(quelle, imagecollectionrechts->Bild(imagecollectionrechts->IndexOf(quelle)));
    if (images->IndexOf(name) >= 0)
        return name;
    return images->IndexOf(hinten) >= 0 ? hinten : QString();
}

} // namespace melvok
